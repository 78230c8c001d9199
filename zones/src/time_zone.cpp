// SPDX-License-Identifier: GPL-3.0-or-later
#include "zones/time_zone.hpp"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTime>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

namespace sunrise::zones {
namespace {

constexpr double kSecondsPerHour = 3600.0;
// The database's names are short; a longer text is none of them.
constexpr std::size_t kMaxNameLength = 64;
constexpr char kPartSeparator = '/';
// The years QDateTime reckons with a zone's rules for certain. The Gregorian
// calendar repeats every 400 years, weekdays included, so a year beyond them
// is asked as the year of the same place in the cycle within them.
constexpr double kFirstAskedYear = 1;
constexpr double kLastAskedYear = 9999;
constexpr double kCalendarCycleYears = 400;
constexpr int kNoon = 12;
constexpr qint64 kSecondsPerDay = 86400;
constexpr qint64 kSecondsPerHourWhole = 3600;
constexpr qint64 kJulianDayOf1970 = 2440588;
// A year's changes are read with this many days either side.
constexpr int kYearMarginDays = 2;
// Where Qt reads the database on this system, newest first.
constexpr const char* kDatabaseFolders[] = {"/usr/share/zoneinfo", "/usr/lib/zoneinfo"};

bool isNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '+';
}

// Parts of name characters joined by single slashes: no "." or "..", no
// absolute path, nothing but a name.
bool isZoneName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  bool partStarted = false;
  for (const char c : name) {
    if (c == kPartSeparator) {
      if (!partStarted) return false;
      partStarted = false;
    } else if (isNameCharacter(c)) {
      partStarted = true;
    } else {
      return false;
    }
  }
  return partStarted;
}

int askedYear(double year) {
  if (year < kFirstAskedYear) {
    year = kFirstAskedYear +
           std::fmod(std::fmod(year - kFirstAskedYear, kCalendarCycleYears) + kCalendarCycleYears,
                     kCalendarCycleYears);
  } else if (year > kLastAskedYear) {
    const double cycleStart = kLastAskedYear + 1 - kCalendarCycleYears;
    year = cycleStart + std::fmod(year - cycleStart, kCalendarCycleYears);
  }
  return static_cast<int>(year);
}

double hours(int seconds) {
  return seconds / kSecondsPerHour;
}

// Qt's own UTC zone has no daylight offset and gives its invalid marker
// (the lowest int) for it: no summer hour.
int daylightSeconds(const QTimeZone::OffsetData& data) {
  return data.daylightTimeOffset == std::numeric_limits<int>::min() ? 0 : data.daylightTimeOffset;
}

// The offsets in force, seconds.
struct Offsets {
  int offset = 0;
  int standard = 0;
};

// A change of a zone's offsets: its instant, seconds from 1970 UTC, what it
// brings and the days (from 1970) its wall time falls on before and after it.
struct Change {
  qint64 atSeconds = 0;
  Offsets to;
  qint64 firstDay = 0;
  qint64 lastDay = 0;
};

qint64 dayOf(qint64 seconds) {
  return seconds >= 0 ? seconds / kSecondsPerDay
                      : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
}

Offsets offsetsOf(const QTimeZone::OffsetData& data) {
  return {data.offsetFromUtc, data.standardTimeOffset};
}

// One year's changes of a zone, from two days before it to two days after,
// taken from Qt once: after the database's last transition Qt reads the
// zone's rule again for every instant it is asked about.
struct ZoneYear {
  int year = 0;
  Offsets first;  // in force at the span's start
  std::vector<Change> changes;
  // Each span's middle as Qt gives it on its own. Qt's list of changes can
  // miss those where it passes from the database's transitions to the zone's
  // rule (2038 for some zones).
  bool complete = true;
};

ZoneYear zoneYear(const QTimeZone& zone, int year) {
  ZoneYear y;
  y.year = year;
  const QDateTime start(QDate(year, 1, 1).addDays(-kYearMarginDays), QTime(0, 0), QTimeZone::utc());
  const QDateTime end(QDate(year + 1, 1, 1).addDays(kYearMarginDays), QTime(0, 0),
                      QTimeZone::utc());
  y.first = offsetsOf(zone.offsetData(start));
  Offsets before = y.first;
  QDateTime from = start;
  const QTimeZone::OffsetDataList changes = zone.transitions(start, end);
  for (qsizetype i = 0; i <= changes.size(); ++i) {
    const QDateTime to = i < changes.size() ? changes[i].atUtc : end;
    const Offsets middle = offsetsOf(zone.offsetData(from.addSecs(from.secsTo(to) / 2)));
    if (middle.offset != before.offset || middle.standard != before.standard) y.complete = false;
    if (i == changes.size()) break;
    const qint64 at = to.toSecsSinceEpoch();
    const Offsets after = offsetsOf(changes[i]);
    y.changes.push_back({at, after, dayOf(at + std::min(before.offset, after.offset)),
                         dayOf(at + std::max(before.offset, after.offset))});
    before = after;
    from = to;
  }
  return y;
}

// The offsets in force at a date's local noon from the year's changes; none
// on the date of a change, where Qt's own reading of the local time decides.
std::optional<Offsets> noonOffsets(const ZoneYear& y, const QDate& date) {
  if (!y.complete) return std::nullopt;
  const qint64 day = date.toJulianDay() - kJulianDayOf1970;
  const qint64 noon = day * kSecondsPerDay + kNoon * kSecondsPerHourWhole;
  Offsets now = y.first;
  for (const Change& change : y.changes) {
    if (day >= change.firstDay && day <= change.lastDay) return std::nullopt;
    if (change.atSeconds + now.offset > noon) break;
    now = change.to;
  }
  return now;
}

class SystemTimeZone final : public core::TimeZoneRules {
 public:
  SystemTimeZone(QTimeZone zone, std::string name)
      : zone_(std::move(zone)), name_(std::move(name)) {}

  core::ZoneHours atLocalNoon(const core::CalendarDate& date) const override {
    const int year = askedYear(date.year);
    const QDate day(year, static_cast<int>(date.month), static_cast<int>(date.day));
    std::optional<Offsets> offsets;
    // Qt's own fixed zones (UTC) have no changes to list.
    if (zone_.hasTransitions()) {
      if (!year_ || year_->year != year) year_ = zoneYear(zone_, year);
      offsets = noonOffsets(*year_, day);
    }
    if (!offsets) {
      const QDateTime noon(day, QTime(kNoon, 0), zone_);
      offsets = Offsets{noon.offsetFromUtc(), zone_.standardTimeOffset(noon)};
    }
    const int offset = offsets->offset;
    const int standard = offsets->standard + negativeSummerSeconds(year);
    return {hours(offset), hours(offset - standard)};
  }

  std::string name() const override { return name_; }

 private:
  // The database writes Dublin's winter as a summer time of minus one hour
  // from the Irish standard time of summer. For the typed zone to hold in
  // winter, the lowest such hour of the year lowers the standard offset.
  int negativeSummerSeconds(int year) const {
    if (cachedYear_ == year) return negativeSummer_;
    const QDateTime start(QDate(year, 1, 1), QTime(0, 0), QTimeZone::utc());
    const QDateTime end(QDate(year + 1, 1, 1), QTime(0, 0), QTimeZone::utc());
    int lowest = std::min(0, daylightSeconds(zone_.offsetData(start)));
    for (const QTimeZone::OffsetData& change : zone_.transitions(start, end)) {
      lowest = std::min(lowest, daylightSeconds(change));
    }
    cachedYear_ = year;
    negativeSummer_ = lowest;
    return lowest;
  }

  QTimeZone zone_;
  std::string name_;
  mutable std::optional<ZoneYear> year_;
  mutable std::optional<int> cachedYear_;
  mutable int negativeSummer_ = 0;
};

}  // namespace

std::unique_ptr<core::TimeZoneRules> findTimeZone(std::string_view name) {
  if (!isZoneName(name)) return nullptr;
  const QByteArray id(name.data(), static_cast<qsizetype>(name.size()));
  // Qt takes a name it finds no file for as a POSIX rule ("None" would be
  // UTC); only the database's own zones, the old names among them, count.
  const QString fileName = QString::fromLatin1(id);
  const bool inDatabase =
      QTimeZone::isTimeZoneIdAvailable(id) ||
      std::any_of(std::begin(kDatabaseFolders), std::end(kDatabaseFolders),
                  [&](const char* folder) {
                    return QFileInfo(QDir(QLatin1String(folder)), fileName).isFile();
                  });
  if (!inDatabase) return nullptr;
  QTimeZone zone(id);
  if (!zone.isValid()) return nullptr;
  return std::make_unique<SystemTimeZone>(std::move(zone), std::string(name));
}

SummerRule summerRule(std::string_view text) {
  SummerRule rule;
  if (text == core::kLastSundaysRule) return rule;
  if (text == core::kNoSummerRule) {
    rule.clock.rule = core::ClockRule::TypedSummer;
    return rule;
  }
  const bool wholeClock = text.starts_with(core::kZoneClockRulePrefix);
  rule.zone = findTimeZone(wholeClock ? text.substr(core::kZoneClockRulePrefix.size()) : text);
  if (!rule.zone) {
    rule.clock.unknownRule = std::string(text);
    return rule;
  }
  rule.clock.rule = wholeClock ? core::ClockRule::ZoneClock : core::ClockRule::ZoneSummer;
  rule.clock.zone = rule.zone.get();
  return rule;
}

std::string summerRuleText(const core::DayClock& clock) {
  if (clock.unknownRule) return {};
  const std::string zone = clock.zone ? clock.zone->name() : std::string();
  switch (clock.rule) {
    case core::ClockRule::LastSundays:
      return std::string(core::kLastSundaysRule);
    case core::ClockRule::TypedSummer:
      return std::string(core::kNoSummerRule);
    case core::ClockRule::ZoneSummer:
      return zone;
    case core::ClockRule::ZoneClock:
      return zone.empty() ? zone : std::string(core::kZoneClockRulePrefix) + zone;
  }
  return {};
}

std::vector<std::string> timeZoneNames() {
  std::vector<std::string> names;
  for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) {
    const std::string name = id.toStdString();
    if (findTimeZone(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace sunrise::zones
