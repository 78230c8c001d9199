// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's layout: where each part stands, its size, colour, caption
// and tooltip, in twips from the client area's top-left corner. Behaviour is
// in main_window.cpp.

#include <QRgb>
#include <QStringView>
#include <string_view>

#include "form/form_names.hpp"
#include "form/window_state.hpp"
#include "ui/twips.hpp"

namespace sunrise::ui::layout {

namespace form_name = form::form_name;

using form::Field;
using form::Label;

// The client area: 692 x 449 pixels, fixed.
inline constexpr int kClientWidthTwips = 10380;
inline constexpr int kClientHeightTwips = 6735;

inline constexpr QStringView kWindowTitle = u"Devuvidizi dedodor \"Зюйдар - 2008\"";

inline constexpr double kTitlePoints = 15.75;
// The fields: a plain sans serif at the size of the classic 8-point dialog
// font, narrow enough for four digits in a field 33 pixels wide.
inline constexpr double kFieldPoints = 8.25;

inline constexpr QRgb kDarkBlue = qRgb(0, 0, 192);
inline constexpr QRgb kNavy = qRgb(0, 0, 128);
inline constexpr QRgb kVeryDarkRed = qRgb(64, 0, 0);
inline constexpr QRgb kTeal = qRgb(0, 128, 128);
inline constexpr QRgb kDarkRed = qRgb(128, 0, 0);
inline constexpr QRgb kBrown = qRgb(128, 64, 0);

// The twelve input fields, all of one size.
inline constexpr int kFieldWidthTwips = 495;
inline constexpr int kFieldHeightTwips = 285;
struct FieldItem {
  Field field;
  Place place;
};
inline constexpr FieldItem kFieldItems[] = {
    {Field::Day, {5040, 960}},
    {Field::Month, {7200, 960}},
    {Field::Year, {9480, 960}},
    {Field::LatitudeDegrees, {5040, 1320}},
    {Field::LatitudeMinutes, {7200, 1320}},
    {Field::LatitudeLetter, {9480, 1320}},
    {Field::LongitudeDegrees, {5040, 1680}},
    {Field::LongitudeMinutes, {7200, 1680}},
    {Field::LongitudeLetter, {9480, 1680}},
    {Field::ZoneNumber, {5040, 2040}},
    {Field::SummerHour, {7200, 2040}},
    {Field::TwilightAltitude, {9480, 2040}},
};

// Tab order; the Calculate button follows the latitude degrees.
inline constexpr Field kTabOrderBeforeCommand[] = {Field::Day, Field::Month, Field::Year,
                                                   Field::LatitudeDegrees};
inline constexpr Field kTabOrderAfterCommand[] = {Field::LongitudeDegrees, Field::ZoneNumber,
                                                  Field::LatitudeMinutes,  Field::LongitudeMinutes,
                                                  Field::LatitudeLetter,   Field::LongitudeLetter,
                                                  Field::SummerHour,       Field::TwilightAltitude};

inline constexpr Place kCalculateButtonPlace{4583, 5640};
inline constexpr int kCalculateButtonWidthTwips = 1215;
inline constexpr int kCalculateButtonHeightTwips = 375;
inline constexpr QStringView kCalculateButtonText = u"Вычислить";

// Captions that never change.
struct CaptionItem {
  std::string_view name;
  QStringView text;
  Place place;
  QStringView toolTip;
};
inline constexpr CaptionItem kCaptionItems[] = {
    {form_name::kDatePrompt, u"Введите дату", {240, 975}, {}},
    {form_name::kDayCaption, u"день", {4200, 975}, {}},
    {form_name::kMonthCaption, u"месяц", {6240, 975}, {}},
    {form_name::kYearCaption, u"год", {8880, 975}, {}},
    {form_name::kLatitudeDegreesCaption, u"градусы", {3960, 1335}, {}},
    {form_name::kLatitudeMinutesCaption, u"минуты", {6120, 1335}, {}},
    {form_name::kLatitudeLetterCaption, u"N, S", {8760, 1335}, {}},
    {form_name::kLongitudePrompt, u"Введите долготу", {240, 1680}, {}},
    {form_name::kLongitudeDegreesCaption, u"градусы", {3960, 1680}, {}},
    {form_name::kLongitudeMinutesCaption, u"минуты", {6120, 1680}, {}},
    {form_name::kLongitudeLetterCaption, u"E, W", {8760, 1680}, {}},
    {form_name::kCorrectionsPrompt,
     u"Введите поправки",
     {240, 2040},
     u"Введите № часового пояса, летнее время 1 час и поправку высоты Солнца для сумерек -7 или "
     u"-6"},
    {form_name::kZoneCaption, u"№ пояса", {3960, 2040}, u"Номер часового пояса"},
    {form_name::kSummerHourCaption, u"летнее время", {5640, 2040}, u"Летом +1 к № часового пояса"},
    {form_name::kTwilightAltitudeCaption,
     u"сумерки",
     {8400, 2040},
     u"Для расчета сумерек можно ввести -7 или -6 градусов"},
};

inline constexpr QStringView kTitleText = u"Dirive dadarev i zorari Razozo";
inline constexpr Place kTitlePlace{2925, 240};

inline constexpr QStringView kLinkText = u"Введите широту";
inline constexpr Place kLinkPlace{240, 1335};
inline constexpr QStringView kLinkToolTip =
    u"Зайдите в Зюйдар на страничку с координатами городов!";

// The result lines: two columns of seven, and the report's status line.
struct ResultItem {
  Label label;
  Place place;
  QRgb colour;
  std::string_view toolTip;  // UTF-8, as the commands write it
};
inline constexpr ResultItem kResultItems[] = {
    {Label::SunriseOrMessage, {720, 3000}, kDarkBlue, {}},
    {Label::Sunset, {720, 3330}, kDarkBlue, {}},
    {Label::DayLength, {720, 3675}, kNavy, {}},
    {Label::Culmination, {720, 4005}, kNavy, {}},
    {Label::SunriseDeclination, {720, 4350}, kNavy, "Склонение на момент восхода Солнца"},
    {Label::SunriseAzimuth, {720, 4680}, kNavy, {}},
    {Label::JulianDate,
     {720, 5025},
     kNavy,
     "Юлианская дата на полдень Гринвича и порядковый день в году"},
    {Label::CivilDawn, {5640, 3000}, kVeryDarkRed, {}},
    {Label::CivilDusk, {5640, 3330}, kVeryDarkRed, {}},
    {Label::NauticalDawn, {5640, 3675}, kVeryDarkRed, {}},
    {Label::NauticalDusk, {5640, 4005}, kVeryDarkRed, {}},
    {Label::AstronomicalDawn, {5640, 4350}, kVeryDarkRed, {}},
    {Label::AstronomicalDusk, {5640, 4680}, kVeryDarkRed, {}},
    {Label::TwilightDurations, {5640, 5025}, kVeryDarkRed, form::kInitialDurationsToolTip},
};
// Below the result lines, in a band the window grows by only while they hold
// text: the line naming the choice of method, then the Moon's lines. What
// stands below the band moves down with it.
inline constexpr Place kMethodLinePlace{720, 5355};
inline constexpr int kBelowResultsGapTwips = 105;
inline constexpr Place kStatusPlace{240, 3480};  // the report status line
// The commands' messages: in the blank band between the fields and the result
// lines, which it never covers.
inline constexpr Place kMessagePlace{240, 2520};
// How long a message stays when no command follows it.
inline constexpr int kMessageShownMs = 10000;
// The notes, in the same band: two lines' room, from the prompts' edge to as
// far from the window's other edge; a message hides them while it stands.
inline constexpr Place kNotesPlace{240, 2415};
inline constexpr int kNotesWidthTwips = kClientWidthTwips - 2 * kNotesPlace.left;

// Below the left column, over the Calculate button's row: the chosen zone's
// hours where they are not the typed ones.
inline constexpr Place kZoneHoursPlace{720, 5355};

inline constexpr Place kDatePlace{1320, 5760};
inline constexpr Place kClockPlace{7080, 5760};

inline constexpr QStringView kGreeting = u"Желаю удачи!";
// Where a saved year's records went.
inline constexpr QStringView kWrittenText = u"Файл записан: ";
// A setting the window could not keep in the settings file.
inline constexpr QStringView kSettingNotStoredText = u"Настройка не записана: ";

// The pictures.
inline constexpr Place kStripPlace{960, 4080};      // the day and night strips
inline constexpr Place kPenguinsPlace{6600, 3480};  // the twilight regime picture
inline constexpr Place kReportPicturePlace{
    7800, form::kReportPictureInitialTopTwips};        // the report button and its stand-in
inline constexpr Place kAboutPlace{240, 6000};         // the about button
inline constexpr Place kAboutPressedPlace{120, 6000};  // pressed
inline constexpr Place kExitPlace{9480, 6000};         // the exit button
inline constexpr Place kExitPressedPlace{9360, 6000};  // pressed
inline constexpr Place kPortraitPlace{0, 0};           // the portrait

inline constexpr QStringView kReportToolTip = u"Расчет данных до конца года с записью в файл";
inline constexpr QStringView kAboutToolTip = u"Справка \"О программе\"";
inline constexpr QStringView kExitToolTip = u"Сход с борта";

// The notice block at the bottom centre: two rows of two labels each.
inline constexpr int kNoticeFirstRowTopTwips = 6240;
inline constexpr int kNoticeSecondRowTopTwips = 6480;
inline constexpr int kNoticeGapTwips = 90;
inline constexpr QStringView kNoticeProgram = u"Программа";
inline constexpr QStringView kNoticeName = u"\"Зюйдар - 2008\"";
inline constexpr QStringView kCopyright = u"© ";
inline constexpr QStringView kAuthorMailToolTip = u"E-mail автора программы: ";

}  // namespace sunrise::ui::layout
