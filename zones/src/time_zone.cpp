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

class SystemTimeZone final : public app::TimeZoneRules {
 public:
  SystemTimeZone(QTimeZone zone, std::string name)
      : zone_(std::move(zone)), name_(std::move(name)) {}

  app::ZoneHours atLocalNoon(const core::CalendarDate& date) const override {
    const int year = askedYear(date.year);
    const QDateTime noon(QDate(year, static_cast<int>(date.month), static_cast<int>(date.day)),
                         QTime(kNoon, 0), zone_);
    const int offset = noon.offsetFromUtc();
    const int standard = zone_.standardTimeOffset(noon) + negativeSummerSeconds(year);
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
  mutable std::optional<int> cachedYear_;
  mutable int negativeSummer_ = 0;
};

}  // namespace

std::unique_ptr<app::TimeZoneRules> findTimeZone(std::string_view name) {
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
  if (text == app::kLastSundaysRule) return rule;
  if (text == app::kNoSummerRule) {
    rule.clock.rule = app::ClockRule::TypedSummer;
    return rule;
  }
  rule.zone = findTimeZone(text);
  if (!rule.zone) {
    rule.clock.unknownRule = std::string(text);
    return rule;
  }
  rule.clock.rule = app::ClockRule::ZoneSummer;
  rule.clock.zone = rule.zone.get();
  return rule;
}

}  // namespace sunrise::zones
