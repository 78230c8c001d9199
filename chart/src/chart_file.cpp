// SPDX-License-Identifier: GPL-3.0-or-later
#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QSvgGenerator>
#include <array>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "chart/year_chart.hpp"
#include "files/whole_file.hpp"

namespace sunrise::chart {
namespace {

constexpr std::size_t kSvgNumberBytes = 32;
constexpr int kSvgDigits = 6;
constexpr double kTen = 10;
constexpr std::int64_t kDecimalBase = 10;

// Turns a computed year into a picture's bytes and hands them to the file writer. The name's
// suffix picks SVG or PNG, and both are painted by the same routine at the same size. The picture
// is built in memory before the path is touched, so a name with another suffix is refused without
// any writing.
QByteArray pngBytes(const ChartYear& year, std::optional<QDate> today) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  chartImage(year, kChartFileSize, today).save(&buffer, "PNG");
  return buffer.data();
}

std::thread startThread(const std::function<void()>& work) {
  return std::thread(work);
}

// A rectangle no chart draws, off the picture.
const QRectF kSvgMarker(-7654.5, -7654.5, 0.25, 0.25);

// A number as Qt's text stream writes it by default: six significant digits
// (printf's %g), a value exactly halfway between two of them rounded away
// from zero, where the standard library's rounding takes the even one. Any
// number, by the library.
void appendAnySvgNumber(std::string& out, double value) {
  if (value == 0) value = 0;  // no "-0"
  // A seven-digit decimal ending in 5 is a double only with at most ten
  // decimals (5^10 of its digits' ten million).
  constexpr int kMostHalfwayDecimals = 10;
  constexpr int kExactPowers = 22;  // 10^22, the last power of ten a double holds
  std::array<char, kSvgNumberBytes> text{};
  char* const begin = text.data();
  char* const end = begin + text.size();
  // "d.dddddde+XX": the value's seven digits, correctly rounded.
  const char* const last =
      std::to_chars(begin, end, std::fabs(value), std::chars_format::scientific, kSvgDigits).ptr;
  if (begin[kSvgDigits + 1] == '5') {
    double digits = begin[0] - '0';
    for (int k = 2; k <= kSvgDigits + 1; ++k) digits = digits * kTen + (begin[k] - '0');
    int exponent = 0;
    const char* const mark = begin + kSvgDigits + 2;  // 'e'
    std::from_chars(mark + 1 + (mark[1] == '+' ? 1 : 0), last, exponent);
    const int decimals = kSvgDigits - exponent;
    bool halfway = false;
    if (decimals >= 0 && decimals <= kMostHalfwayDecimals) {
      // Exactly those digits: the product rounds to them and lost nothing.
      const double scale = std::pow(kTen, decimals);
      const double product = std::fabs(value) * scale;
      halfway = product == digits && std::fma(std::fabs(value), scale, -product) == 0;
    } else if (decimals < 0 && decimals >= -kExactPowers) {
      halfway = std::fma(digits, std::pow(kTen, -decimals), -std::fabs(value)) == 0;
    }
    if (halfway) value = std::nextafter(value, value < 0 ? -HUGE_VAL : HUGE_VAL);
  }
  out.append(begin, std::to_chars(begin, end, value, std::chars_format::general, kSvgDigits).ptr);
}

// The same, the chart's numbers (1e-4 to a million) by integer digits: the
// value's six leading digits from its exact product with a power of ten.
void appendSvgNumber(std::string& out, double value) {
  constexpr double kFastFrom = 1e-4;
  constexpr double kFastBelow = 1e6;
  constexpr std::array<double, kSvgDigits + 5> kPowers = {1,   1e1, 1e2, 1e3, 1e4, 1e5,
                                                          1e6, 1e7, 1e8, 1e9, 1e10};
  const double a = std::fabs(value);
  if (!(a >= kFastFrom && a < kFastBelow)) return appendAnySvgNumber(out, value);
  const double lowest = kPowers[kSvgDigits - 1];
  const double highest = kPowers[kSvgDigits];
  // a * 10^(5 - e), the leading digit's power e, exactly as product + rest.
  int e = static_cast<int>(std::floor(std::log10(a)));
  double product = 0;
  double rest = 0;
  const auto scale = [&] {
    const int m = kSvgDigits - 1 - e;
    if (m >= 0) {
      product = a * kPowers[static_cast<std::size_t>(m)];
      rest = std::fma(a, kPowers[static_cast<std::size_t>(m)], -product);
    } else {
      product = a / kPowers[static_cast<std::size_t>(-m)];
      rest = -std::fma(product, kPowers[static_cast<std::size_t>(-m)], -a) /
             kPowers[static_cast<std::size_t>(-m)];
    }
  };
  scale();
  if (product + rest < lowest) {
    --e;
    scale();
  } else if (product + rest >= highest) {
    ++e;
    scale();
  }
  const double whole = std::floor(product);
  auto n = static_cast<std::int64_t>(whole) + ((product - (whole + 0.5)) + rest >= 0 ? 1 : 0);
  if (n >= static_cast<std::int64_t>(highest)) {
    n /= kDecimalBase;
    ++e;
  }
  if (e >= kSvgDigits) return appendAnySvgNumber(out, value);  // "1e+06"
  std::array<char, kSvgDigits> digits{};
  for (int k = kSvgDigits - 1; k >= 0; --k) {
    digits[static_cast<std::size_t>(k)] = static_cast<char>('0' + n % kDecimalBase);
    n /= kDecimalBase;
  }
  int count = kSvgDigits;
  while (count > 1 && digits[static_cast<std::size_t>(count - 1)] == '0') --count;
  if (value < 0) out += '-';
  if (e >= 0) {
    const int before = e + 1;
    out.append(digits.data(), static_cast<std::size_t>(std::min(count, before)));
    if (count < before) out.append(static_cast<std::size_t>(before - count), '0');
    if (count > before) {
      out += '.';
      out.append(digits.data() + before, static_cast<std::size_t>(count - before));
    }
  } else {
    out += "0.";
    out.append(static_cast<std::size_t>(-e - 1), '0');
    out.append(digits.data(), static_cast<std::size_t>(count));
  }
}

// A rectangle as Qt's generator writes it with no pen.
void appendSvgRect(std::string& out, const QRectF& r) {
  out += "<rect x=\"";
  appendSvgNumber(out, r.x());
  out += "\" y=\"";
  appendSvgNumber(out, r.y());
  out += "\" width=\"";
  appendSvgNumber(out, r.width());
  out += "\" height=\"";
  appendSvgNumber(out, r.height());
  out += "\"/>\n";
}

// Lower case makes "year.2011.SVG" give "svg"; a name without a dot gives an empty suffix, which
// matches neither format.
QString suffixOf(const QString& path) {
  return QFileInfo(path).suffix().toLower();
}

}  // namespace

std::error_code threadsCannotStart(int count, const ThreadStart& start) {
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
  const std::function<void()> wait = [&] {
    std::unique_lock lock(mutex);
    released.wait(lock, [&] { return release; });
  };
  std::vector<std::thread> started;
  started.reserve(static_cast<std::size_t>(count));
  std::error_code failed;
  for (int i = 0; i < count; ++i) {
    try {
      started.push_back(start ? start(wait) : startThread(wait));
    } catch (const std::system_error& error) {
      failed = error.code();
      break;
    }
  }
  {
    const std::lock_guard lock(mutex);
    release = true;
  }
  released.notify_all();
  for (std::thread& thread : started) thread.join();
  return failed;
}

namespace {

QByteArray chartSvgPainted(const ChartYear& year, std::optional<QDate> today,
                           const RectsPainter& drawRects) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(kChartFileSize);
  svg.setViewBox(QRect(QPoint(0, 0), kChartFileSize));
  svg.setTitle(chartTitle(year));
  QPainter painter(&svg);
  paintYearChart(painter, kChartFileSize, year, today, drawRects);
  painter.end();
  return buffer.data();
}

}  // namespace

QByteArray chartSvgThroughQt(const ChartYear& year, std::optional<QDate> today) {
  return chartSvgPainted(year, today, {});
}

QByteArray chartSvg(const ChartYear& year, std::optional<QDate> today) {
  // Qt's generator writes each of the bands' thousands of rectangles number
  // by number through a text stream, most of the file's cost. Each run goes
  // through it as one marker rectangle instead, for the run's style, and the
  // run's own elements, written here in the generator's very form, replace
  // the marker afterwards.
  std::vector<std::string> runs;
  const RectsPainter drawRects = [&runs](QPainter& painter, const QList<QRectF>& rects) {
    if (rects.isEmpty()) return;
    painter.drawRect(kSvgMarker);
    std::string& run = runs.emplace_back();
    for (const QRectF& r : rects) appendSvgRect(run, r.normalized());
  };
  const QByteArray painted = chartSvgPainted(year, today, drawRects);
  std::string marker;
  appendSvgRect(marker, kSvgMarker);
  QByteArray out;
  out.reserve(painted.size() + static_cast<qsizetype>(runs.size() * marker.size()));
  qsizetype from = 0;
  for (const std::string& run : runs) {
    const qsizetype at = painted.indexOf(marker.c_str(), from);
    if (at < 0) break;
    out.append(painted.constData() + from, at - from);
    out.append(run.data(), static_cast<qsizetype>(run.size()));
    from = at + static_cast<qsizetype>(marker.size());
  }
  out.append(painted.constData() + from, painted.size() - from);
  return out;
}

bool isChartFileName(const QString& path) {
  const QString suffix = suffixOf(path);
  return suffix == QLatin1String("svg") || suffix == QLatin1String("png");
}

files::Written writeChartFile(const QString& path, const ChartYear& year,
                              std::optional<QDate> today, const files::WriteHooks& hooks,
                              const ThreadStart& start) {
  const QString suffix = suffixOf(path);
  QByteArray bytes;
  if (suffix == QLatin1String("svg")) {
    bytes = chartSvg(year, today);
  } else if (suffix == QLatin1String("png")) {
    if (const std::error_code failed = threadsCannotStart(kRasterPoolThreads, start)) {
      return core::unexpected(
          files::FileProblem{failed.value(), "the threads that draw a PNG cannot start (" +
                                                 failed.message() + "); an SVG needs none"});
    }
    bytes = pngBytes(year, today);
  } else {
    return core::unexpected(files::FileProblem{0, "the file name must end in .svg or .png"});
  }
  return files::writeWholeFile(path, bytes, hooks);
}

}  // namespace sunrise::chart
