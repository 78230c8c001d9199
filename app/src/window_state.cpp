/*
 * Keeps texts, visibility and picture positions in arrays with one slot per enum value. The
 * constructor sets the starting look, and each later call reads or writes the slot of the item it
 * names.
 */
#include "app/window_state.hpp"

namespace sunrise::app {
namespace {
// There is no range check: Count is one past the last slot and must not be passed.
template <class E>
constexpr std::size_t at(E e) {
  return static_cast<std::size_t>(e);
}

}  // namespace

MemoryWindowState::MemoryWindowState() {
  fields_[at(Field::TwilightAltitude)].assign(kInitialTwilightCorrection);
  toolTips_[at(Label::TwilightDurations)].assign(kInitialDurationsToolTip);
  // The fill comes first because it would overwrite the exception below.
  labelVisible_.fill(true);
  labelVisible_[at(Label::ReportStatus)] = false;
  pictureVisible_[at(Picture::DayStrip)] = true;
  pictureVisible_[at(Picture::ReportButton)] = true;
  pictureTop_.fill(0);
  pictureTop_[at(Picture::ReportButton)] = kReportPictureInitialTopTwips;
  pictureTop_[at(Picture::ReportStandIn)] = kReportPictureInitialTopTwips;
}

std::string MemoryWindowState::fieldText(Field field) const {
  return std::string(fields_[at(field)].view());
}

// The view points into the stored text, so scratch stays unused.
std::string_view MemoryWindowState::fieldTextView(Field field, std::string&) const {
  return fields_[at(field)].view();
}

std::string MemoryWindowState::labelText(Label label) const {
  return std::string(labels_[at(label)].view());
}
void MemoryWindowState::setLabelText(Label label, std::string_view text) {
  labels_[at(label)].assign(text);
}
// Swaps buffers instead of copying; the caller gets the label's old buffer back, emptied.
void MemoryWindowState::takeLabelText(Label label, TextBuffer& text) {
  labels_[at(label)].swap(text);
  text.clear();
}
void MemoryWindowState::setLabelToolTip(Label label, std::string_view text) {
  toolTips_[at(label)].assign(text);
}
void MemoryWindowState::setLabelVisible(Label label, bool visible) {
  labelVisible_[at(label)] = visible;
}
void MemoryWindowState::setPictureVisible(Picture picture, bool visible) {
  pictureVisible_[at(picture)] = visible;
}
void MemoryWindowState::setPictureTopTwips(Picture picture, int twips) {
  pictureTop_[at(picture)] = twips;
}
std::string MemoryWindowState::labelToolTip(Label label) const {
  return std::string(toolTips_[at(label)].view());
}

}  // namespace sunrise::app
