#pragma once
// The part of the main window that the commands read and write. The Qt window
// implements it; tests and the command-line tool use MemoryWindowState.
// Texts are UTF-8.

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "app/text_buffer.hpp"

namespace sunrise::app {

enum class Field {
  Text1,   // day
  Text2,   // month
  Text3,   // year
  Text4,   // latitude degrees
  Text5,   // longitude degrees
  Text6,   // zone number
  Text7,   // latitude minutes
  Text8,   // longitude minutes
  Text9,   // latitude letter
  Text10,  // longitude letter
  Text11,  // summer-time hour
  Text12,  // civil twilight altitude
  Count
};

enum class Label {
  Label1,   // sunrise, or a message
  Label23,  // sunset
  Label8,   // day length
  Label9,   // culmination
  Label12,  // declination at sunrise
  Label13,  // azimuth of sunrise
  Label14,  // Julian date
  Label2,   // civil twilight begins, or a regime's name
  Label3,
  Label4,
  Label5,
  Label6,
  Label7,
  Label37,  // twilight durations
  Label38,  // report status line
  Count
};

enum class Picture { Image1, Image2, Image7, Image8, Image9, Count };

inline constexpr std::size_t kFieldCount = static_cast<std::size_t>(Field::Count);
inline constexpr std::size_t kLabelCount = static_cast<std::size_t>(Label::Count);
inline constexpr std::size_t kPictureCount = static_cast<std::size_t>(Picture::Count);

// The fields as the window's rows show them, left to right: date, latitude,
// longitude, corrections. Batch lines and fuzz inputs give texts in this order.
inline constexpr Field kFieldsInRows[] = {
    Field::Text1, Field::Text2, Field::Text3,  Field::Text4, Field::Text7,  Field::Text9,
    Field::Text5, Field::Text8, Field::Text10, Field::Text6, Field::Text11, Field::Text12};

std::string_view fieldName(Field field);
std::string_view labelName(Label label);
std::string_view pictureName(Picture picture);

// Initial look of the window that the commands care about.
inline constexpr std::string_view kInitialTwilightCorrection = "-6";
inline constexpr std::string_view kInitialDurationsToolTip =
    "Продолжительность сумерек гражданских/навигационных/астрономических в минутах";
inline constexpr int kReportPictureInitialTopTwips = 2880;
inline constexpr int kReportPictureMovedTopTwips = 120;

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
  // Like typing: the window's change handling (range warnings) runs.
  virtual void setFieldText(Field field, std::string_view text) = 0;

  virtual std::string labelText(Label label) const = 0;
  virtual void setLabelText(Label label, std::string_view text) = 0;
  virtual void setLabelToolTip(Label label, std::string_view text) = 0;
  virtual void setLabelVisible(Label label, bool visible) = 0;

  virtual void setPictureVisible(Picture picture, bool visible) = 0;
  virtual void setPictureTopTwips(Picture picture, int twips) = 0;

  // Timer2: the greeting after a report.
  virtual void enableGreetingTimer() = 0;
};

// In-memory window, starting as the real one does.
class MemoryWindowState final : public WindowState {
 public:
  MemoryWindowState();

  std::string fieldText(Field field) const override;
  std::string_view fieldTextView(Field field, std::string& scratch) const override;
  void setFieldText(Field field, std::string_view text) override;
  std::string labelText(Label label) const override;
  void setLabelText(Label label, std::string_view text) override;
  void setLabelToolTip(Label label, std::string_view text) override;
  void setLabelVisible(Label label, bool visible) override;
  void setPictureVisible(Picture picture, bool visible) override;
  void setPictureTopTwips(Picture picture, int twips) override;
  void enableGreetingTimer() override { ++greetingTimerEnables_; }

  std::string labelToolTip(Label label) const;
  // The texts as kept, for readers that print them; valid until the next write.
  std::string_view fieldTextView(Field field) const;
  std::string_view labelTextView(Label label) const;
  std::string_view labelToolTipView(Label label) const;
  bool labelVisible(Label label) const;
  bool pictureVisible(Picture picture) const;
  int pictureTopTwips(Picture picture) const;
  int greetingTimerEnables() const { return greetingTimerEnables_; }

  // Called after every write of a field's text, as the window's change event.
  std::function<void(Field, std::string_view)> onFieldChanged;

 private:
  std::array<TextBuffer, kFieldCount> fields_;
  std::array<TextBuffer, kLabelCount> labels_;
  std::array<TextBuffer, kLabelCount> toolTips_;
  std::array<bool, kLabelCount> labelVisible_{};
  std::array<bool, kPictureCount> pictureVisible_{};
  std::array<int, kPictureCount> pictureTop_{};
  int greetingTimerEnables_ = 0;
};

}  // namespace sunrise::app
