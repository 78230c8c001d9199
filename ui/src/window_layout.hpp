#pragma once
// The main window's layout: where each part stands, its size, colour, caption
// and tooltip, in twips from the client area's top-left corner. Behaviour is
// in main_window.cpp.

#include <QRgb>
#include <QStringView>
#include <string_view>

#include "app/window_state.hpp"

namespace sunrise::ui::layout {

using app::Field;
using app::Label;

// The client area: 692 x 449 pixels, fixed.
inline constexpr int kClientWidthTwips = 10380;
inline constexpr int kClientHeightTwips = 6735;

inline constexpr QStringView kWindowName = u"Form1";
inline constexpr QStringView kWindowTitle = u"Devuvidizi dedodor \"Зюйдар - 2008\"";

inline constexpr double kTitlePoints = 15.75;
// The fields: a plain sans serif at the size of the classic 8-point dialog
// font, narrow enough for four digits in a field 33 pixels wide.
inline constexpr QStringView kFieldFontFamily = u"Arial";
inline constexpr double kFieldPoints = 8.25;

inline constexpr QRgb kDarkBlue = qRgb(0, 0, 192);
inline constexpr QRgb kNavy = qRgb(0, 0, 128);
inline constexpr QRgb kVeryDarkRed = qRgb(64, 0, 0);
inline constexpr QRgb kTeal = qRgb(0, 128, 128);
inline constexpr QRgb kDarkRed = qRgb(128, 0, 0);
inline constexpr QRgb kBrown = qRgb(128, 64, 0);

struct Place {
  int left;  // twips
  int top;   // twips
};

// The twelve input fields, all of one size.
inline constexpr int kFieldWidthTwips = 495;
inline constexpr int kFieldHeightTwips = 285;
struct FieldItem {
  Field field;
  Place place;
};
inline constexpr FieldItem kFieldItems[] = {
    {Field::Text1, {5040, 960}},  {Field::Text2, {7200, 960}},   {Field::Text3, {9480, 960}},
    {Field::Text4, {5040, 1320}}, {Field::Text7, {7200, 1320}},  {Field::Text9, {9480, 1320}},
    {Field::Text5, {5040, 1680}}, {Field::Text8, {7200, 1680}},  {Field::Text10, {9480, 1680}},
    {Field::Text6, {5040, 2040}}, {Field::Text11, {7200, 2040}}, {Field::Text12, {9480, 2040}},
};

// Tab order; Command1 follows the latitude degrees.
inline constexpr Field kTabOrderBeforeCommand[] = {Field::Text1, Field::Text2, Field::Text3,
                                                   Field::Text4};
inline constexpr Field kTabOrderAfterCommand[] = {Field::Text5,  Field::Text6, Field::Text7,
                                                  Field::Text8,  Field::Text9, Field::Text10,
                                                  Field::Text11, Field::Text12};

inline constexpr Place kCommand1Place{4583, 5640};
inline constexpr int kCommand1WidthTwips = 1215;
inline constexpr int kCommand1HeightTwips = 375;
inline constexpr QStringView kCommand1Text = u"Вычислить";

// Captions that never change.
struct CaptionItem {
  QStringView name;
  QStringView text;
  Place place;
  QStringView toolTip;
};
inline constexpr CaptionItem kCaptionItems[] = {
    {u"Label16", u"Введите дату", {240, 975}, {}},
    {u"Label17", u"день", {4200, 975}, {}},
    {u"Label18", u"месяц", {6240, 975}, {}},
    {u"Label19", u"год", {8880, 975}, {}},
    {u"Label21", u"градусы", {3960, 1335}, {}},
    {u"Label22", u"минуты", {6120, 1335}, {}},
    {u"Label27", u"N, S", {8760, 1335}, {}},
    {u"Label24", u"Введите долготу", {240, 1680}, {}},
    {u"Label25", u"градусы", {3960, 1680}, {}},
    {u"Label26", u"минуты", {6120, 1680}, {}},
    {u"Label28", u"E, W", {8760, 1680}, {}},
    {u"Label29",
     u"Введите поправки",
     {240, 2040},
     u"Введите № часового пояса, летнее время 1 час и поправку высоты Солнца для сумерек -7 или "
     u"-6"},
    {u"Label35", u"№ пояса", {3960, 2040}, u"Номер часового пояса"},
    {u"Label34", u"летнее время", {5640, 2040}, u"Летом +1 к № часового пояса"},
    {u"Label36", u"сумерки", {8400, 2040}, u"Для расчета сумерек можно ввести -7 или -6 градусов"},
};

inline constexpr QStringView kTitleName = u"Label15";
inline constexpr QStringView kTitleText = u"Dirive dadarev i zorari Razozo";
inline constexpr Place kTitlePlace{2925, 240};

inline constexpr QStringView kLinkName = u"Label20";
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
    {Label::Label1, {720, 3000}, kDarkBlue, {}},
    {Label::Label23, {720, 3330}, kDarkBlue, {}},
    {Label::Label8, {720, 3675}, kNavy, {}},
    {Label::Label9, {720, 4005}, kNavy, {}},
    {Label::Label12, {720, 4350}, kNavy, "Склонение на момент восхода Солнца"},
    {Label::Label13, {720, 4680}, kNavy, {}},
    {Label::Label14,
     {720, 5025},
     kNavy,
     "Юлианская дата на полдень Гринвича и порядковый день в году"},
    {Label::Label2, {5640, 3000}, kVeryDarkRed, {}},
    {Label::Label3, {5640, 3330}, kVeryDarkRed, {}},
    {Label::Label4, {5640, 3675}, kVeryDarkRed, {}},
    {Label::Label5, {5640, 4005}, kVeryDarkRed, {}},
    {Label::Label6, {5640, 4350}, kVeryDarkRed, {}},
    {Label::Label7, {5640, 4680}, kVeryDarkRed, {}},
    {Label::Label37, {5640, 5025}, kVeryDarkRed, app::kInitialDurationsToolTip},
};
inline constexpr Place kStatusPlace{240, 3480};  // Label38

inline constexpr QStringView kDateName = u"Label11";
inline constexpr Place kDatePlace{1320, 5760};
inline constexpr QStringView kClockName = u"Label10";
inline constexpr Place kClockPlace{7080, 5760};

inline constexpr QStringView kGreeting = u"Желаю удачи!";

// The pictures.
inline constexpr Place kStripPlace{960, 4080};      // Image1, Image2
inline constexpr Place kPenguinsPlace{6600, 3480};  // Image7
inline constexpr Place kReportPicturePlace{7800,
                                           app::kReportPictureInitialTopTwips};  // Image8, Image9
inline constexpr Place kAboutPlace{240, 6000};                                   // Image3
inline constexpr Place kAboutPressedPlace{120, 6000};                            // Image6
inline constexpr Place kExitPlace{9480, 6000};                                   // Image4
inline constexpr Place kExitPressedPlace{9360, 6000};                            // Image5
inline constexpr Place kPortraitPlace{0, 0};                                     // Image10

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
