// SPDX-License-Identifier: GPL-3.0-or-later
#include "gpx/event_marks.hpp"

#include <QByteArray>
#include <QXmlStreamWriter>

namespace sunrise::gpx {
namespace {

// Builds a voyage's GPX document in memory, one wpt element for each record in the order given.
// Position, time and type come from the record, the name and description from the row voyageRows
// makes of it, so one index walks both lists and they must match in order. The stream writer
// escapes the text and encodes it as UTF-8.
constexpr int kPositionPlaces = 6;  // about 0.1 m

QString fixed(double degrees) {
  // The 'f' form never falls into an exponent such as 1e-05, which GPX's decimal type does not
  // allow.
  return QString::number(degrees, 'f', kPositionPlaces);
}

QString utf8(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

std::string voyageGpx(const std::vector<voyage::VoyageRecord>& records,
                      std::string_view separator) {
  const std::vector<voyage::VoyageRow> rows = voyage::voyageRows(records, separator);
  QByteArray out;
  QXmlStreamWriter xml(&out);
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(2);
  xml.writeStartDocument();
  xml.writeDefaultNamespace(QStringLiteral("http://www.topografix.com/GPX/1/1"));
  xml.writeStartElement(QStringLiteral("gpx"));
  xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
  xml.writeAttribute(QStringLiteral("creator"), QStringLiteral("sunrise"));
  for (std::size_t i = 0; i < records.size(); ++i) {
    const voyage::VoyageRecord& r = records[i];
    const voyage::VoyageRow& row = rows[i];
    const voyage::RecordFields f = voyage::recordFields(r);
    xml.writeStartElement(QStringLiteral("wpt"));
    xml.writeAttribute(QStringLiteral("lat"), fixed(r.where.latitude));
    xml.writeAttribute(QStringLiteral("lon"), fixed(r.where.longitude));
    // The records' minute, with the seconds GPX's time wants.
    QString time = utf8(f.utc);
    // Goes in before the last character, the zone letter: 2026-06-16T05:30Z becomes
    // 2026-06-16T05:30:00Z.
    time.insert(time.size() - 1, QStringLiteral(":00"));
    xml.writeTextElement(QStringLiteral("time"), time);
    xml.writeTextElement(QStringLiteral("name"), utf8(row.event));
    // One arg call fills the three places in a single pass, so a % within a value is not taken for
    // a place.
    xml.writeTextElement(QStringLiteral("desc"),
                         QStringLiteral("Судовое время %1 %2, зона %3")
                             .arg(utf8(row.shipTime), utf8(row.shipDay), utf8(row.zone)));
    xml.writeTextElement(QStringLiteral("type"), utf8(f.state.empty() ? f.event : f.state));
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndDocument();
  return out.toStdString();
}

}  // namespace sunrise::gpx
