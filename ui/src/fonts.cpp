// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fonts.hpp"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <array>
#include <cmath>

namespace sunrise::ui {
namespace {

// What the window writes: Russian letters of both cases, digits and Latin.
constexpr std::array<QStringView, 4> kSamples = {
    u"абвгдеёжзийклмнопрстуфхцчшщъыьэюя", u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", u"0123456789",
    u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"};

struct FaceMetrics {
  QStringView family;     // the metric-compatible face, asked for first
  QStringView twin;       // the face whose widths it shares
  QFont::StyleHint hint;  // what stands in when neither is there
  bool bold;
  bool italic;
  // Each sample's advance in the face, in ems, rounded up.
  std::array<double, kSamples.size()> sampleEms;
};

constexpr FaceMetrics kFaces[] = {
    {u"Liberation Serif",
     u"Times New Roman",
     QFont::Serif,
     true,
     false,
     {18.704, 25.298, 5.000, 31.058}},
    {u"Liberation Serif",
     u"Times New Roman",
     QFont::Serif,
     true,
     true,
     {18.418, 24.576, 5.000, 29.392}},
    {u"Liberation Sans", u"Arial", QFont::SansSerif, false, false, {19.013, 23.739, 5.562, 30.341}},
};

// Widths are compared at a size where hinting rounds nothing away.
constexpr int kProbePixels = 1000;
// QFont's stretch: 100 is the face as drawn.
constexpr int kAsDrawn = 100;
constexpr int kNarrowest = 50;
// A stand-in face may need a condensed face first and then a further step.
constexpr int kFittingSteps = 4;
// Widths within a thousandth are the same widths.
constexpr double kSameWidth = 0.999;

// How far the font must shrink for the widest sample to take its room (1 when
// none is wider).
double widthRatio(const QFont& probe, const FaceMetrics& face) {
  const QFontMetricsF metrics(probe);
  double ratio = 1;
  for (std::size_t i = 0; i < kSamples.size(); ++i) {
    const double advance = metrics.horizontalAdvance(kSamples[i].toString());
    if (advance > 0) ratio = std::min(ratio, face.sampleEms[i] * kProbePixels / advance);
  }
  return ratio;
}

// How the window asks for a face, found once per face and run, since the fonts
// installed do not change while the program runs.
struct FaceRequest {
  // By its own name alone where it is installed: a second name would make Qt
  // gather the stand-ins for every glyph up front, not just for a glyph the
  // face lacks.
  bool byNameAlone = false;
  int stretch = 0;  // 0 until found
};

// The stretch a stand-in face needs (measuring takes glyphs at a thousand pixels).
int stretchFor(const FaceMetrics& face, const QFont& font) {
  // The face asked for, or its twin, has the widths by its making.
  const QString matched = QFontInfo(font).family();
  if (matched == face.family || matched == face.twin) return kAsDrawn;
  QFont probe = font;
  probe.setPixelSize(kProbePixels);
  int stretch = kAsDrawn;
  for (int step = 0; step < kFittingSteps; ++step) {
    const double ratio = widthRatio(probe, face);
    if (ratio >= kSameWidth) break;
    stretch = std::max(kNarrowest, static_cast<int>(std::floor(stretch * ratio)));
    probe.setStretch(stretch);
  }
  return stretch;
}

void askFor(QFont& font, const FaceMetrics& face, bool byNameAlone) {
  if (byNameAlone)
    font.setFamily(face.family.toString());
  else
    font.setFamilies({face.family.toString(), face.twin.toString()});
}

FaceRequest requestFor(Face which, QFont font) {
  static std::array<FaceRequest, std::size(kFaces)> known{};
  FaceRequest& request = known[static_cast<std::size_t>(which)];
  if (request.stretch != 0) return request;
  const FaceMetrics& face = kFaces[static_cast<std::size_t>(which)];
  askFor(font, face, true);
  if (QFontInfo(font).family() == face.family) return request = {true, kAsDrawn};
  askFor(font, face, false);
  return request = {false, stretchFor(face, font)};
}

}  // namespace

QFont windowFont(Face which, double points) {
  const FaceMetrics& face = kFaces[static_cast<std::size_t>(which)];
  QFont font;
  font.setStyleHint(face.hint);
  font.setBold(face.bold);
  font.setItalic(face.italic);
  // Sized first: the face is matched at a size the window then draws with.
  font.setPointSizeF(points);
  const FaceRequest request = requestFor(which, font);
  askFor(font, face, request.byNameAlone);
  if (request.stretch != kAsDrawn) font.setStretch(request.stretch);
  return font;
}

}  // namespace sunrise::ui
