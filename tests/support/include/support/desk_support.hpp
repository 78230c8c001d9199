// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "form/calculate.hpp"
#include "form/form_names.hpp"
#include "form/window_state.hpp"

namespace sunrise::form::testing {

// Lets form tests start from a window that is already filled in, run Calculate on it and read the
// panel's lines. A Desk types the worked example when it is built; a test may type over single
// fields, then calls calculate() and reads label(). The expected lines fit together: 5:19 to 21:34
// is the day length of 16 h 15 min, and dawns at 4:30 and 3:14 give the twilight durations 49 and
// 76.
struct FieldText {
  Field field;
  // Not owned; the tables here point at string literals.
  const char* text;
};

// The worked example: 15.5.2010, 55°45' N 37°37' E, zone 3, summer hour 1.
inline constexpr FieldText kWorkedExample[] = {{Field::Day, "15"},
                                               {Field::Month, "5"},
                                               {Field::Year, "2010"},
                                               {Field::LatitudeDegrees, "55"},
                                               {Field::LatitudeMinutes, "45"},
                                               {Field::LatitudeLetter, "N"},
                                               {Field::LongitudeDegrees, "37"},
                                               {Field::LongitudeMinutes, "37"},
                                               {Field::LongitudeLetter, "E"},
                                               {Field::ZoneNumber, "3"},
                                               {Field::SummerHour, "1"},
                                               {Field::TwilightAltitude, "-6"}};

// The panel's lines after Calculate with the worked example.
inline constexpr std::pair<Label, const char*> kWorkedExampleLines[] = {
    {Label::SunriseOrMessage, "Восход солнца в 5 час 19 мин"},
    {Label::Sunset, "Заход солнца в 21 час 34 мин"},
    {Label::DayLength, "Долгота дня 16 час 15 мин"},
    {Label::Culmination, "Кульминация в 13 час 27 мин"},
    {Label::SunriseDeclination, "Склонение Солнца 18,73 град"},
    {Label::SunriseAzimuth, "Азимут восхода N 55,21 град E"},
    {Label::JulianDate, "Юлианская дата 2455331,5 ( 135 )"},
    {Label::CivilDawn, "Начало гражданских сумерек в 4 час 30 мин"},
    {Label::CivilDusk, "Конец гражданских сумерек в 22 час 23 мин"},
    {Label::NauticalDawn, "Начало навигационных сумерек в 3 час 14 мин"},
    {Label::NauticalDusk, "Конец навигационных сумерек в 23 час 39 мин"},
    {Label::AstronomicalDawn, "Астрономические сумерки всю ночь!"},
    {Label::AstronomicalDusk, " "},
    {Label::TwilightDurations, "Продолжительность сумерек  49 / 76"},
    {Label::ReportStatus, ""}};

// A window with the worked example typed in, and the command context on it.
struct Desk {
  // Must stay above context, which is built from it: members are initialised in the order they are
  // declared.
  MemoryWindowState window;
  CommandContext context{window, ","};

  Desk() { type(kWorkedExample); }
  template <class Range>
  void type(const Range& texts) {
    for (const FieldText& t : texts) window.setFieldText(t.field, t.text);
  }
  // A braced list cannot be deduced as the template's Range, so calls such as type({{Field::Day,
  // "1"}}) need this overload. Fields not in the list are left as they were.
  void type(std::initializer_list<FieldText> texts) {
    for (const FieldText& t : texts) window.setFieldText(t.field, t.text);
  }
  // The form:: is needed, since a plain calculate would find this member and not the free
  // function.
  CalculateOutcome calculate() { return form::calculate(context); }
  std::string label(Label l) const { return window.labelText(l); }
};

}  // namespace sunrise::form::testing
