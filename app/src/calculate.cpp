/*
 * Takes one calculation from the field texts to filled labels and pictures. calculate reads and
 * checks the input, computes the day into a fresh result, then either shows a polar regime and
 * stops, or writes the result lines and lets the twilight check replace some of them. That check
 * must come last, because it overwrites labels that writeResultLines has just filled. The steps
 * share nothing but the result, the input and the window.
 */
#include "app/calculate.hpp"

#include "app/number_text.hpp"
#include "core/day_computation.hpp"
#include "core/day_events.hpp"

namespace sunrise::app {
namespace {

using core::SolarDayResult;

namespace text {
constexpr std::string_view kJulianDate = "Юлианская дата ";
constexpr std::string_view kDurations = "Продолжительность сумерек  ";
constexpr std::string_view kDurationsTwoTip =
    "Продолжительность гражданских / навигационных сумерек";
constexpr std::string_view kDurationsCivilTip = "Продолжительность гражданских сумерек";
constexpr std::string_view kDayLength = "Долгота дня ";
constexpr std::string_view kCulmination = "Кульминация в ";
constexpr std::string_view kSunrise = "Восход солнца в ";
constexpr std::string_view kSunset = "Заход солнца в ";
constexpr std::string_view kDeclination = "Склонение Солнца ";
constexpr std::string_view kAzimuth = "Азимут восхода ";
constexpr std::string_view kDegrees = " град";
constexpr std::string_view kEast = " E";
constexpr std::string_view kCivilDawn = "Начало гражданских сумерек в ";
constexpr std::string_view kCivilDusk = "Конец гражданских сумерек в ";
constexpr std::string_view kNauticalDawn = "Начало навигационных сумерек в ";
constexpr std::string_view kNauticalDusk = "Конец навигационных сумерек в ";
constexpr std::string_view kAstroDawn = "Начало астрономических сумерек в ";
constexpr std::string_view kAstroDusk = "Конец астрономических сумерек в ";
constexpr std::string_view kAstroAllNight = "Астрономические сумерки всю ночь!";
constexpr std::string_view kNauticalAllNight = "Навигационные сумерки всю ночь !";
constexpr std::string_view kPolarNight = "Полярная ночь!";
constexpr std::string_view kPolarDay = "Полярный день!";
constexpr std::string_view kTwilightNight = "Сумеречная ночь!";
constexpr std::string_view kWhiteTwilightDay = "Белый сумеречный день!";
constexpr std::string_view kWhiteNights = "Белые ночи!";
constexpr std::string_view kTwilightDay = "Сумеречный день!";
constexpr std::string_view kBlankLine = " ";
}  // namespace text

constexpr double kPaddedMinuteBelow = 10.0;
constexpr double kTwilightNightLow = -12.0;
constexpr double kCivilAllNight = -6.0;

// Labels the polar results and the report empty; Label1 is written separately.
constexpr Label kResultLinesBelowFirst[] = {
    Label::Label23, Label::Label9,  Label::Label8, Label::Label12, Label::Label13,
    Label::Label2,  Label::Label3,  Label::Label4, Label::Label5,  Label::Label6,
    Label::Label7,  Label::Label14, Label::Label37};

// Writes the twilight lines as if the Sun reached every twilight altitude, then overwrites those
// it does not reach. The nautical correction follows the astronomical one because it must also
// clear the message the latter leaves in Label6.
void writeResultLines(CommandContext& context, const ObserverInput& input,
                      const SolarDayResult& r) {
  WindowState& w = context.window;
  const std::string_view sep = context.decimalSeparator;
  auto number = [&](double v) { return formatNumber(v, sep); };
  auto clock = [&](std::string_view prefix, double hour, double minute) {
    return clockLine(prefix, hour, minute, sep);
  };

  w.setLabelText(Label::Label14, std::string(text::kJulianDate) + number(r.julianDate) + " ( " +
                                     number(r.dayOfYear) + " )");
  std::string durations = std::string(text::kDurations) + number(r.civilSpanMinutes) + " / " +
                          number(r.nauticalSpanMinutes);
  // The third number appears only for a positive astronomical span: 35, 45 and 50 give "35 / 45 /
  // 50", while 35, 45 and 0 give "35 / 45". Both branches set the tooltip, since the label would
  // otherwise keep the one from an earlier run.
  if (r.astroSpanMinutes > 0) {
    w.setLabelText(Label::Label37, durations + " / " + number(r.astroSpanMinutes));
    w.setLabelToolTip(Label::Label37, kInitialDurationsToolTip);
  } else {
    w.setLabelText(Label::Label37, durations);
    w.setLabelToolTip(Label::Label37, text::kDurationsTwoTip);
  }
  w.setLabelText(Label::Label8, clock(text::kDayLength, r.dayLengthHours, r.dayLengthMinutes));
  w.setLabelText(Label::Label9, clock(text::kCulmination, r.culminationHour, r.culminationMinute));
  w.setLabelText(Label::Label1, clock(text::kSunrise, r.riseHour, r.riseMinute));
  w.setLabelText(Label::Label23, clock(text::kSunset, r.setHour, r.setMinute));
  w.setLabelText(Label::Label12, std::string(text::kDeclination) + number(r.sunriseDeclination) +
                                     std::string(text::kDegrees));
  // The latitude letter is printed as typed, so N and 60 read "N 60 град E".
  w.setLabelText(Label::Label13, std::string(text::kAzimuth) + input.latitudeLetter + " " +
                                     number(r.sunriseAzimuth) + std::string(text::kDegrees) +
                                     std::string(text::kEast));
  w.setLabelText(Label::Label2, clock(text::kCivilDawn, r.civilDawnHour, r.civilDawnMinute));
  w.setLabelText(Label::Label3, clock(text::kCivilDusk, r.civilDuskHour, r.civilDuskMinute));
  w.setLabelText(Label::Label4,
                 clock(text::kNauticalDawn, r.nauticalDawnHour, r.nauticalDawnMinute));
  w.setLabelText(Label::Label5,
                 clock(text::kNauticalDusk, r.nauticalDuskHour, r.nauticalDuskMinute));
  w.setLabelText(Label::Label6, clock(text::kAstroDawn, r.astroDawnHour, r.astroDawnMinute));
  w.setLabelText(Label::Label7, clock(text::kAstroDusk, r.astroDuskHour, r.astroDuskMinute));

  const core::DayEvents events = core::eventsByTwilightHours(r);
  if (!events[core::Twilight::Astronomical].dusk.occurs()) {
    w.setLabelText(Label::Label6, text::kAstroAllNight);
    w.setLabelText(Label::Label7, text::kBlankLine);
  }
  if (!events[core::Twilight::Nautical].dusk.occurs()) {
    // Replaces the durations written above: without nautical dusk only the civil span is left to
    // show.
    w.setLabelText(Label::Label37, std::string(text::kDurations) + number(r.civilSpanMinutes));
    w.setLabelToolTip(Label::Label37, text::kDurationsCivilTip);
    w.setLabelText(Label::Label4, text::kNauticalAllNight);
    w.setLabelText(Label::Label5, "");
    w.setLabelText(Label::Label6, "");
  }
}

}  // namespace

// Only the minute is padded: hour 7 and minute 5 give "7 час 05 мин". The zero goes in before the
// number because appendNumber never pads.
std::string clockLine(std::string_view prefix, double hour, double minute,
                      std::string_view decimalSeparator) {
  std::string line(prefix);
  appendNumber(line, hour, decimalSeparator);
  line += " час ";
  if (minute < kPaddedMinuteBelow) line += '0';
  appendNumber(line, minute, decimalSeparator);
  line += " мин";
  return line;
}

// Label1 is not in the list, so a message written there before the call survives it.
void clearResultLines(WindowState& window) {
  for (Label label : kResultLinesBelowFirst) window.setLabelText(label, "");
}

// Decides by the cosine for sunrise: if the Sun crosses the horizon, nothing is touched. Otherwise
// the Sun either stays below, which is polar night, or the day counts as polar day. Each of the
// four pictures is set for both cases, so what an earlier run showed does not matter; Image7 was
// already hidden while the input was read. True tells calculate to stop, which keeps the cleared
// lines empty.
bool checkPolarRegime(WindowState& w, const SolarDayResult& r) {
  const core::Occurrence sunrise = core::sunOccurrence(r.riseCos);
  if (sunrise == core::Occurrence::Occurs) return false;
  const bool night = sunrise == core::Occurrence::SunStaysBelow;
  w.setLabelText(Label::Label1, night ? text::kPolarNight : text::kPolarDay);
  w.setPictureVisible(Picture::Image2, night);
  w.setPictureVisible(Picture::Image1, !night);
  w.setPictureVisible(Picture::Image8, !night);
  w.setPictureVisible(Picture::Image9, night);
  clearResultLines(w);
  return true;
}

// The first matching branch wins, and the lines stay as written when none does. With declination
// and latitude in the same hemisphere, an altitude of -12.5 matches nothing, -12 up to just below
// -6 is a twilight night, and -6 or higher means white nights. In opposite hemispheres the
// altitude must be 0 or lower, and the civil duration then chooses: 20 minutes gives the white
// twilight day, 0 the plain one.
void checkTwilightRegimes(WindowState& w, const SolarDayResult& r, double latitude) {
  const core::Hemispheres relation = core::hemispheres(r.sunriseDeclination, latitude);
  const bool same = relation == core::Hemispheres::Same;
  const bool opposite = relation == core::Hemispheres::Opposite;
  const double alt = r.regimeAltitude;

  std::string_view regime;
  if (same && kTwilightNightLow <= alt && alt < kCivilAllNight) {
    regime = text::kTwilightNight;
  } else if (opposite && alt <= 0 && r.civilDurationMinutes > 0) {
    regime = text::kWhiteTwilightDay;
  } else if (same && alt >= kCivilAllNight) {
    regime = text::kWhiteNights;
  } else if (opposite && alt <= 0 && r.civilDurationMinutes <= 0) {
    regime = text::kTwilightDay;
  } else {
    return;
  }
  // The regime's name takes the place of the civil dawn line, so the other twilight lines and
  // their durations are emptied with it. Sunrise, sunset, day length and culmination stay.
  w.setLabelText(Label::Label2, regime);
  w.setPictureVisible(Picture::Image1, false);
  w.setPictureVisible(Picture::Image2, false);
  w.setPictureVisible(Picture::Image8, false);
  w.setPictureVisible(Picture::Image7, true);
  w.setPictureVisible(Picture::Image9, true);
  for (Label label : {Label::Label3, Label::Label4, Label::Label5, Label::Label6, Label::Label7,
                      Label::Label37}) {
    w.setLabelText(label, "");
  }
}

// The refusal comes before any write to the window, so a running report keeps its status line in
// Label38 and its pictures.
CalculateOutcome calculate(CommandContext& context) {
  if (context.reportRunning) return CalculateOutcome::Refused;
  WindowState& w = context.window;
  w.setLabelText(Label::Label38, "");
  const std::optional<ObserverInput> input = readObserverInput(w, Command::Calculate);
  // Label1 already holds the message here; the lines below it still show the previous run.
  if (!input) return CalculateOutcome::InputRejected;

  // Every run starts from zero, so no result depends on an earlier one.
  SolarDayResult result{};
  core::computeDay(result, input->position(), input->day, input->month, input->year);
  if (checkPolarRegime(w, result)) return CalculateOutcome::Polar;
  writeResultLines(context, *input, result);
  checkTwilightRegimes(w, result, input->latitude);
  return CalculateOutcome::Shown;
}

}  // namespace sunrise::app
