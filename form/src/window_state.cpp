// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/window_state.hpp"

namespace sunrise::form {
// Keeps a window's texts, visibility flags and picture positions in arrays, so that a command can
// work on a window held in memory. Each accessor turns its enumerator into a slot with index() and
// reads or writes that slot alone. Both constructors and the assignment call renewFieldViews()
// after fields_ has its new contents. fieldStrings() copies the fields of any WindowState by
// casting 0 to kFieldCount - 1, so the Field values must run from zero without gaps.
FieldStrings fieldStrings(const WindowState& window) {
  FieldStrings strings;
  for (std::size_t i = 0; i < kFieldCount; ++i)
    strings[i] = window.fieldText(static_cast<Field>(i));
  return strings;
}

MemoryWindowState::MemoryWindowState() {
  fields_[index(Field::TwilightAltitude)].assign(kInitialTwilightCorrection);
  renewFieldViews();
  toolTips_[index(Label::TwilightDurations)].assign(kInitialDurationsToolTip);
  labelVisible_.fill(true);
  // Must follow the fill, which would otherwise make this label visible again.
  labelVisible_[index(Label::ReportStatus)] = false;
  pictureVisible_[index(Picture::DayStrip)] = true;
  pictureVisible_[index(Picture::ReportButton)] = true;
  pictureTop_.fill(0);
  pictureTop_[index(Picture::ReportButton)] = kReportPictureInitialTopTwips;
  pictureTop_[index(Picture::ReportStandIn)] = kReportPictureInitialTopTwips;
}

MemoryWindowState::MemoryWindowState(const MemoryWindowState& other)
    : WindowState(other),
      onFieldChanged(other.onFieldChanged),
      fields_(other.fields_),
      labels_(other.labels_),
      toolTips_(other.toolTips_),
      labelVisible_(other.labelVisible_),
      pictureVisible_(other.pictureVisible_),
      pictureTop_(other.pictureTop_),
      greetingTimerEnables_(other.greetingTimerEnables_) {
  renewFieldViews();
}

// Takes the same members as the copy constructor's list; a new member needs a line in both, or
// copies lose it.
MemoryWindowState& MemoryWindowState::operator=(const MemoryWindowState& other) {
  onFieldChanged = other.onFieldChanged;
  fields_ = other.fields_;
  labels_ = other.labels_;
  toolTips_ = other.toolTips_;
  labelVisible_ = other.labelVisible_;
  pictureVisible_ = other.pictureVisible_;
  pictureTop_ = other.pictureTop_;
  greetingTimerEnables_ = other.greetingTimerEnables_;
  renewFieldViews();
  return *this;
}

std::string MemoryWindowState::fieldText(Field field) const {
  return std::string(fields_[index(field)].view());
}

// The view points into fields_, so it holds only until that field's text changes or the window is
// gone. The string parameter is left unused.
std::string_view MemoryWindowState::fieldTextView(Field field, std::string&) const {
  return fields_[index(field)].view();
}

std::string MemoryWindowState::labelText(Label label) const {
  return std::string(labels_[index(label)].view());
}
void MemoryWindowState::setLabelText(Label label, std::string_view text) {
  labels_[index(label)].assign(text);
}
// Swap first, then clear: the label gets the new text and the caller's buffer gets the old one,
// which is emptied. In the other order the label would end up empty.
void MemoryWindowState::takeLabelText(Label label, text::TextBuffer& text) {
  labels_[index(label)].swap(text);
  text.clear();
}
void MemoryWindowState::setLabelToolTip(Label label, std::string_view text) {
  toolTips_[index(label)].assign(text);
}
void MemoryWindowState::setLabelVisible(Label label, bool visible) {
  labelVisible_[index(label)] = visible;
}
void MemoryWindowState::setPictureVisible(Picture picture, bool visible) {
  pictureVisible_[index(picture)] = visible;
}
void MemoryWindowState::setPictureTopTwips(Picture picture, int twips) {
  pictureTop_[index(picture)] = twips;
}
std::string MemoryWindowState::labelToolTip(Label label) const {
  return std::string(toolTips_[index(label)].view());
}

}  // namespace sunrise::form
