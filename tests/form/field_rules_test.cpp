// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/field_rules.hpp"

#include <gtest/gtest.h>

namespace sunrise::form {
namespace {

// What typing could put into each field, as the window's filters and limits
// let it in; the command line refuses the rest.
TEST(FieldRules, TextsTypingCouldMake) {
  const struct {
    Field field;
    const char* text;
    bool typed;
  } cases[] = {
      {Field::Day, "31", true},
      {Field::Day, "", true},
      {Field::Day, "031", false},
      {Field::Day, "-1", false},
      {Field::Day, "3a", false},
      {Field::Month, "12", true},
      {Field::Year, "0800", true},
      {Field::Year, "10000", false},
      {Field::Year, "\xef\xbc\x95", false},  // a full-width 5
      {Field::LatitudeDegrees, "90", true},
      {Field::LatitudeDegrees, "1e4", false},
      {Field::LongitudeDegrees, "180", true},
      {Field::LongitudeDegrees, "1800", false},
      {Field::LatitudeMinutes, "5.5", false},
      {Field::LongitudeMinutes,
       "\xc2\xa0"
       "5",
       false},  // a non-breaking space
      {Field::ZoneNumber, "-12", true},
      {Field::ZoneNumber, "123456789", true},  // no length limit
      {Field::ZoneNumber, "+3", false},
      {Field::ZoneNumber, "nan", false},
      {Field::LatitudeLetter, "S", true},
      {Field::LatitudeLetter, "E", false},
      {Field::LatitudeLetter, "n", false},  // the filter puts in the upper case
      {Field::LongitudeLetter, "W", true},
      {Field::LongitudeLetter, "WE", false},
      {Field::SummerHour, "1", true},
      {Field::SummerHour, "0", false},
      {Field::TwilightAltitude, "-7", true},
      {Field::TwilightAltitude, "76", true},  // the chain refuses it
      {Field::TwilightAltitude, "-6.", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(couldBeTyped(c.field, c.text), c.typed)
        << static_cast<int>(c.field) << " \"" << c.text << "\"";
  }
}

}  // namespace
}  // namespace sunrise::form
