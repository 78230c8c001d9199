#include "report/year_data.hpp"

#include "app/observer_input.hpp"
#include "core/checked.hpp"
#include "report/report_days.hpp"

namespace sunrise::report {
namespace {

using app::Field;

// A twilight's cosine below this: the Sun never sinks that far below the horizon.
constexpr double kAllNightCos = -1.0;
constexpr std::int16_t kNoSummerHour = 0;

// The computation keeps its clock values as whole numbers in doubles; one
// that is not a small whole number is no time at all.
std::optional<ClockReading> reading(double hour, double minute) {
  const std::optional<std::int16_t> h = core::toInt16(hour);
  const std::optional<std::int16_t> m = core::toInt16(minute);
  if (!h || !m || *h != hour || *m != minute) return std::nullopt;
  return ClockReading{*h, *m};
}

TwilightRecord twilight(TwilightState state, double dawnHour, double dawnMinute, double duskHour,
                        double duskMinute, double span) {
  TwilightRecord t;
  t.state = state;
  if (state != TwilightState::Shown) return t;
  t.dawn = reading(dawnHour, dawnMinute);
  t.dusk = reading(duskHour, duskMinute);
  t.minutes = span;
  return t;
}

// The loop switches the summer field as the report does; the year data
// leaves it as the user typed it.
class KeptSummerField {
 public:
  explicit KeptSummerField(app::WindowState& w) : w_(w), text_(w.fieldText(Field::Text11)) {}
  ~KeptSummerField() { w_.setFieldText(Field::Text11, text_); }
  KeptSummerField(const KeptSummerField&) = delete;
  KeptSummerField& operator=(const KeptSummerField&) = delete;

 private:
  app::WindowState& w_;
  std::string text_;
};

}  // namespace

std::array<TwilightState, 3> twilightStates(const core::SolarDayResult& r) {
  // Once a twilight lasts all night, the deeper ones do not happen at all.
  std::array<TwilightState, 3> states{};
  TwilightState next = TwilightState::Shown;
  const double cosines[] = {r.civilCos, r.nauticalCos, r.astroCos};
  for (std::size_t i = 0; i < states.size(); ++i) {
    const TwilightState state =
        next == TwilightState::Shown && cosines[i] < kAllNightCos ? TwilightState::AllNight : next;
    if (state != TwilightState::Shown) next = TwilightState::None;
    states[i] = state;
  }
  return states;
}

DayRecord dayRecord(const ReportDay& day) {
  const core::SolarDayResult& r = day.result;
  DayRecord record;
  record.year = day.date.year;
  record.month = core::toInt16(day.date.month).value_or(0);
  record.day = core::toInt16(day.date.day).value_or(0);
  record.utcOffset = day.utcOffset;
  record.summerTime = day.summerTime;
  record.kind = core::dayKind(r.riseCos);
  record.declination = r.sunriseDeclination;
  if (record.kind != core::DayKind::Normal) return record;

  record.sunrise = reading(r.riseHour, r.riseMinute);
  record.sunset = reading(r.setHour, r.setMinute);
  const std::array<TwilightState, 3> states = twilightStates(r);
  record.civil = twilight(states[0], r.civilDawnHour, r.civilDawnMinute, r.civilDuskHour,
                          r.civilDuskMinute, r.civilSpan);
  record.nautical = twilight(states[1], r.nauticalDawnHour, r.nauticalDawnMinute,
                             r.nauticalDuskHour, r.nauticalDuskMinute, r.nauticalSpan);
  record.astronomical = twilight(states[2], r.astroDawnHour, r.astroDawnMinute, r.astroDuskHour,
                                 r.astroDuskMinute, r.astroSpan);
  record.dayLength = reading(r.dayLengthHours, r.dayLengthMinutes);
  record.azimuth = r.sunriseAzimuth;
  return record;
}

YearData computeYearData(app::CommandContext& context) {
  YearData data;
  // The fields a running report reads must not change under it.
  if (context.reportRunning) {
    data.outcome = YearOutcome::Refused;
    return data;
  }
  app::WindowState& w = context.window;
  const KeptSummerField kept(w);
  const std::optional<app::ObserverInput> input = app::readObserverInput(w, app::Command::Report);
  if (!input) return data;
  if (!app::checkLeapYear(w, *input)) {
    data.outcome = YearOutcome::NotLeapYear;
    return data;
  }
  forEachReportDay(w, *input, nullptr,
                   [&](const ReportDay& day) { data.days.push_back(dayRecord(day)); });
  data.outcome = YearOutcome::Computed;
  return data;
}

std::optional<DayRecord> computeCalculateRecord(app::CommandContext& context) {
  app::WindowState& w = context.window;
  const std::optional<app::ObserverInput> input =
      app::readObserverInput(w, app::Command::Calculate);
  if (!input) return std::nullopt;
  core::SolarDayResult r{};
  const core::DayKind kind =
      core::computeDay(r, input->position(), input->day, input->month, input->year);
  DayRecord record = dayRecord(ReportDay{r, core::calendarDate(r.julianDate),
                                         input->zoneNumber + input->summerHour,
                                         input->summerHour != kNoSummerHour});
  // The command stops at a polar date before the declination is found.
  if (kind != core::DayKind::Normal) record.declination.reset();
  return record;
}

}  // namespace sunrise::report
