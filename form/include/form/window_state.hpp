// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The part of the main window that the commands read and write. The Qt window
// implements it; tests and the command-line tool use MemoryWindowState.
// Texts are UTF-8.

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "text/text_buffer.hpp"

namespace sunrise::form {

// The parts by what they hold; form_names.hpp gives each its form name.
enum class Field {
  Day,
  Month,
  Year,
  LatitudeDegrees,
  LongitudeDegrees,
  ZoneNumber,
  LatitudeMinutes,
  LongitudeMinutes,
  LatitudeLetter,   // N or S
  LongitudeLetter,  // E or W
  SummerHour,
  TwilightAltitude,  // of the civil twilight, -6 or -7
  Count
};

enum class Label {
  SunriseOrMessage,  // a check's or a regime's message takes the sunrise line
  Sunset,
  DayLength,
  Culmination,
  SunriseDeclination,
  SunriseAzimuth,
  JulianDate,
  CivilDawn,  // or a regime's name
  CivilDusk,
  NauticalDawn,
  NauticalDusk,
  AstronomicalDawn,
  AstronomicalDusk,
  TwilightDurations,
  ReportStatus,
  // Above the result lines: what the day's figures need said beside them.
  Notes,
  // Below the result lines, empty under the default choice: the line naming
  // the method and height of eye chosen, and the Moon's lines.
  Method,
  Moon,
  Count
};

enum class Picture {
  DayStrip,
  NightStrip,
  TwilightRegime,  // fills the emptied twilight column
  ReportButton,
  ReportStandIn,  // stands where the report button was after a regime
  Count
};

inline constexpr std::size_t kFieldCount = static_cast<std::size_t>(Field::Count);
inline constexpr std::size_t kLabelCount = static_cast<std::size_t>(Label::Count);
inline constexpr std::size_t kPictureCount = static_cast<std::size_t>(Picture::Count);

// The result lines in the order the panel shows them, the left column first:
// the sunrise line (or a message) leads. The batch prints them in this order.
inline constexpr Label kResultLabels[] = {Label::SunriseOrMessage,   Label::Sunset,
                                          Label::DayLength,          Label::Culmination,
                                          Label::SunriseDeclination, Label::SunriseAzimuth,
                                          Label::JulianDate,         Label::CivilDawn,
                                          Label::CivilDusk,          Label::NauticalDawn,
                                          Label::NauticalDusk,       Label::AstronomicalDawn,
                                          Label::AstronomicalDusk,   Label::TwilightDurations};

// The fields as the window's rows show them, left to right: date, latitude,
// longitude, corrections. Batch lines and fuzz inputs give texts in this order.
inline constexpr Field kFieldsInRows[] = {Field::Day,
                                          Field::Month,
                                          Field::Year,
                                          Field::LatitudeDegrees,
                                          Field::LatitudeMinutes,
                                          Field::LatitudeLetter,
                                          Field::LongitudeDegrees,
                                          Field::LongitudeMinutes,
                                          Field::LongitudeLetter,
                                          Field::ZoneNumber,
                                          Field::SummerHour,
                                          Field::TwilightAltitude};

// Initial look of the window that the commands care about.
inline constexpr std::string_view kInitialTwilightCorrection = "-6";
inline constexpr std::string_view kInitialDurationsToolTip =
    "Продолжительность сумерек гражданских/навигационных/астрономических в минутах";
inline constexpr int kReportPictureInitialTopTwips = 2880;
inline constexpr int kReportPictureMovedTopTwips = 120;

// The twelve field texts, indexed by Field.
using FieldTexts = std::array<std::string_view, kFieldCount>;
// The same texts held apart from any window.
using FieldStrings = std::array<std::string, kFieldCount>;
inline FieldTexts viewsOf(const FieldStrings& strings) {
  FieldTexts views;
  for (std::size_t i = 0; i < kFieldCount; ++i) views[i] = strings[i];
  return views;
}
// A window's label texts, indexed by Label.
using LabelBuffers = std::array<text::TextBuffer, kLabelCount>;

class WindowState {
 public:
  virtual ~WindowState() = default;

  virtual std::string fieldText(Field field) const = 0;
  // The same text without a copy where the window keeps it as UTF-8; otherwise
  // it is copied into scratch. Valid until the field or scratch changes.
  virtual std::string_view fieldTextView(Field field, std::string& scratch) const {
    scratch = fieldText(field);
    return scratch;
  }
  // All twelve at once, without a copy, where the window keeps them as UTF-8;
  // null where it does not (then fieldTextView copies each into scratch). The
  // views follow the fields: a write to a field changes its view.
  virtual const FieldTexts* fieldTextViews() const { return nullptr; }
  // Like typing: the window's change handling (range warnings) runs.
  virtual void setFieldText(Field field, std::string_view text) = 0;

  virtual std::string labelText(Label label) const = 0;
  virtual void setLabelText(Label label, std::string_view text) = 0;
  // The same for a text built in a buffer, which is left empty; a window that
  // keeps such buffers may take this one instead of copying it.
  virtual void takeLabelText(Label label, text::TextBuffer& text) {
    setLabelText(label, text.view());
    text.clear();
  }
  // The labels' own texts, to be written in place, where the window shows them
  // as they stand (the memory window); null where each text must be handed
  // over with setLabelText or takeLabelText.
  virtual LabelBuffers* labelBuffers() { return nullptr; }
  virtual void setLabelToolTip(Label label, std::string_view text) = 0;
  virtual void setLabelVisible(Label label, bool visible) = 0;

  virtual void setPictureVisible(Picture picture, bool visible) = 0;
  virtual void setPictureTopTwips(Picture picture, int twips) = 0;

  // Timer2: the greeting after a report.
  virtual void enableGreetingTimer() = 0;
};

// The twelve texts of a window's fields, copied.
FieldStrings fieldStrings(const WindowState& window);

// In-memory window, starting as the real one does.
class MemoryWindowState final : public WindowState {
 public:
  MemoryWindowState();
  // A copy's field views are of its own fields.
  MemoryWindowState(const MemoryWindowState& other);
  MemoryWindowState& operator=(const MemoryWindowState& other);
  ~MemoryWindowState() override = default;

  std::string fieldText(Field field) const override;
  std::string_view fieldTextView(Field field, std::string& scratch) const override;
  const FieldTexts* fieldTextViews() const override { return &fieldViews_; }
  // Inline, as the batch sets all twelve for every line.
  void setFieldText(Field field, std::string_view text) override {
    fields_[index(field)].assign(text);
    fieldViews_[index(field)] = fields_[index(field)].view();
    if (onFieldChanged) onFieldChanged(field, text);
  }
  // The same for a text followed by readable padding (the batch's lines).
  [[gnu::always_inline]] void setFieldText(Field field, text::PaddedText text) {
    fieldViews_[index(field)] = fields_[index(field)].assign(text);
    if (onFieldChanged) onFieldChanged(field, text.text);
  }
  std::string labelText(Label label) const override;
  void setLabelText(Label label, std::string_view text) override;
  void takeLabelText(Label label, text::TextBuffer& text) override;
  LabelBuffers* labelBuffers() override { return &labels_; }
  void setLabelToolTip(Label label, std::string_view text) override;
  void setLabelVisible(Label label, bool visible) override;
  void setPictureVisible(Picture picture, bool visible) override;
  void setPictureTopTwips(Picture picture, int twips) override;
  void enableGreetingTimer() override { ++greetingTimerEnables_; }

  std::string labelToolTip(Label label) const;
  // The texts as kept, for readers that print them; valid until the next write.
  // Each is a text::TextBuffer's, which text::copyWords may read.
  // Inline, as the batch prints two dozen of them for every line.
  std::string_view fieldTextView(Field field) const { return fields_[index(field)].view(); }
  std::string_view labelTextView(Label label) const { return labels_[index(label)].view(); }
  std::string_view labelToolTipView(Label label) const { return toolTips_[index(label)].view(); }
  bool labelVisible(Label label) const { return labelVisible_[index(label)]; }
  bool pictureVisible(Picture picture) const { return pictureVisible_[index(picture)]; }
  int pictureTopTwips(Picture picture) const { return pictureTop_[index(picture)]; }
  int greetingTimerEnables() const { return greetingTimerEnables_; }

  // Called after every write of a field's text, as the window's change event.
  std::function<void(Field, std::string_view)> onFieldChanged;

 private:
  template <class E>
  static constexpr std::size_t index(E e) {
    return static_cast<std::size_t>(e);
  }
  void renewFieldViews() {
    for (std::size_t i = 0; i < kFieldCount; ++i) fieldViews_[i] = fields_[i].view();
  }

  // A member added here is copied in the copy operations too.
  std::array<text::TextBuffer, kFieldCount> fields_;
  FieldTexts fieldViews_;  // of fields_, renewed at each write
  LabelBuffers labels_;
  std::array<text::TextBuffer, kLabelCount> toolTips_;
  std::array<bool, kLabelCount> labelVisible_{};
  std::array<bool, kPictureCount> pictureVisible_{};
  std::array<int, kPictureCount> pictureTop_{};
  int greetingTimerEnables_ = 0;
};

}  // namespace sunrise::form
