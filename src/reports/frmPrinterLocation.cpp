// The location block (place, type and the coordinates or orbit of its type) and the geographic
// areas of the certification's stages, which print their locations with it.
#include "reports/ReportKinds.h"
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "controls/frmUnitsConverter.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

#include <cmath>

using reportvalue::Blank;
using reportvalue::Text;

namespace {

// Prints one location as a place line followed by lines that depend on its type, and prints the
// locations of stages 1 to 4 under a heading for each stage. PrintLocation reads only the
// LocationID of the given row, fetches the Location row itself and takes its x positions, page
// bottom and line height from the layout that the kind selects. Its y is the caller's variable,
// and when a location was found the document's current Y ends at the same value.
// PrintStageGeographicAreas reads the position back from the document after each location and
// returns the final y.
struct LocationLayout {
    QString kind;
    int placeX, captionX, colonX, geometryX, valueX, bottom, lineHeight;
};

LocationLayout LocationLayoutOf(const QString& given, int lineFreq)
{
    if (reportkind::Is(given, "Summary"))
        return {QStringLiteral("Summary"), 2000, 2500, 4600, 4500, 5000, 13600, 225};
    if (reportkind::Is(given, "DetailAccLocs"))
        return {QStringLiteral("Detail"), 3000, 3500, 5600, 5500, 6000, 13825, 225};
    if (reportkind::Is(given, "Cert"))
        return {QStringLiteral("CertLoc"), lineFreq + 1000, 2500, 4600, 4500, 5000, 12000, 200};
    return {QStringLiteral("Detail"), 2000, 2500, 4600, 4500, 5000, 13825, 225};
}

// An unknown code gives an empty name, which PrintLocation takes as a sign to add nothing to the
// place line.
QString LocationTypeName(const QString& code)
{
    const QString c = code.trimmed().toUpper();
    return c == u"C"   ? QStringLiteral("Single Point")
           : c == u"R" ? QStringLiteral("Center Point and Radius")
           : c == u"P" ? QStringLiteral("Polygon")
           : c == u"L" ? QStringLiteral("Line")
           : c == u"G" ? QStringLiteral("Geosynchronous Satellite")
           : c == u"S" ? QStringLiteral("Non-Geostationary Satellite")
                       : QString();
}

} // namespace

void frmPrinter::PrintLocation(const RecordsetPtr& rows, qint32& y, int classIndex, const QString& kind)
{
    print::PrintDoc& d = m_doc;
    const Variant locationId = rows->Fields(QStringLiteral("LocationID")).Value();
    // 1 Compliance key: only the stage locations file under their own key.
    const bool ownKey = reportkind::IsAny(kind, {"Detail", "Summary"});
    const QString complianceKey = ownKey ? QStringLiteral("LocationID = ") + Text(locationId) : QString();
    // 2 Layout and the row.
    const LocationLayout lay = LocationLayoutOf(kind, LineFreq);
    RecordsetPtr loc = reportvalue::OpenRows(QStringLiteral("select * from Location where [LocationID] = ") +
                                                 modAdoUtilities::SqlLiteral(locationId),
                                             m_connection, db::adLockReadOnly);
    // Without a Location row nothing is printed and y keeps its value.
    if (loc->IsEOF()) {
        modAdoUtilities::ReleaseRecordset(loc);
        return;
    }
    const QString key = m_dd->MakeSqlKey(QStringLiteral("Location"), loc);
    const auto field = [&](const char* name) { return loc->Fields(QLatin1String(name)).Value(); };
    const auto formatted = [&](const char* name) {
        return CStr(FormatField2(QStringLiteral("Location"), QLatin1String(name), key, loc));
    };
    const auto latitudeFirst = [&](const char* name) {
        return CStr(FormatLatitudeFirst(QStringLiteral("Location"), QLatin1String(name), key, loc));
    };
    // label and advance use the caller's y by reference, so a label lands on the line of the
    // latest step. Captions pass a colon position, values pass 0.
    const auto label = [&](qint32 x, qint32 colon, const QString& text) { PrintLabel(x, y, colon, text, false, false, 10); };
    const auto advance = [&]() { AdvanceLine(y, lay.kind, classIndex); };

    QString place;
    if (!Blank(field("City"))) {
        place = formatted("City");
        if (!IsNull(field("StateCountry")))
            place += QStringLiteral(", ") + formatted("StateCountry");
    } else if (!Blank(field("StateCountry"))) {
        place = formatted("StateCountry");
    }

    // 3 The place's own page check.
    d.SetFontBold(false);
    // While this flag is set, PrintWrappedText serves for its line count. It works on countY, a
    // copy, so that measuring leaves y alone; the flag must be cleared before the place is really
    // printed.
    CountingLines = true;
    if (!place.trimmed().isEmpty()) {
        qint32 countY = y;
        const int needed = int(PrintWrappedText(lay.placeX + 300, countY, place.trimmed(), 70, lay.kind, classIndex));
        // Two lines are held back. In a Summary at 12700, (13600 - 12700) / 225 - 2 leaves 2
        // lines, so a place that needs three moves to a new page.
        const int free = int(std::nearbyint(double(lay.bottom - d.CurrentY()) / lay.lineHeight - 2));
        if (free < needed) {
            // The footer belongs to the page being left, so it has to come before NewPage and
            // before the page number is raised.
            PrintFooter(lay.kind, QString(), classIndex, false);
            if (lay.kind == u"CertLoc")
                ++PageNumber;
            d.NewPage();
            DrawPageBorder();
            // CertLoc pages carry the header from PrintCossHeader, whose result becomes the
            // section's top; with PrintCertSecHeader set, 3200 replaces it. Other kinds go on at
            // the position BelowHeader gives.
            if (lay.kind == u"CertLoc") {
                d.SetCurrentY(PrintCossHeader(classIndex, 0, 0, 0));
                SectionTopY = qint32(d.CurrentY());
                if (PrintCertSecHeader) {
                    d.SetCurrentY(3200);
                    SectionTopY = 3200;
                }
            } else {
                PrintPageHeader(lay.kind, classIndex);
                d.SetCurrentY(BelowHeader(1600));
            }
            y = qint32(d.CurrentY());
        }
    }
    // 4, 5 Type.
    CountingLines = false;
    const QString typeCode = Text(field("LocationType")).trimmed().toUpper();
    const QString typeText = formatted("LocationType");
    const QString typeMarker = typeText.left(4);
    // CertLoc shows its type here on the place line, because the type lines further down are
    // skipped for it.
    if (lay.kind == u"CertLoc" && !LocationTypeName(typeCode).isEmpty())
        place += QStringLiteral("     ") + typeMarker + LocationTypeName(typeCode);
    // 6 Place line.
    d.SetCurrentX(lay.placeX);
    d.SetCurrentY(y);
    d.PrintText(place.left(4));
    qint32 placeY = y;
    PrintWrappedText(lay.placeX + 300, placeY, place.trimmed(), 70, lay.kind, classIndex);
    d.SetCurrentY(placeY);
    // 7, 8
    if (Compliance)
        PrintComplianceResults(complianceKey);
    // PrintComplianceResults is given no y, so the position is read back from the document after
    // it; otherwise the type lines could print over the results.
    y = qint32(d.CurrentY());
    // 9 Type lines.
    if (lay.kind != u"CertLoc") {
        advance();
        label(lay.captionX, lay.colonX, QStringLiteral("Location Type"));
        label(lay.valueX, 0, typeText);
        const auto line = [&](const QString& caption, const QString& value) {
            advance();
            label(lay.captionX, lay.colonX, caption);
            label(lay.valueX, 0, value);
        };
        if (typeCode == u"C") {
            // The position without its blank and seven-character unit; a shorter one prints whole.
            const QString position = latitudeFirst("Longitude");
            line(QStringLiteral("Lat/Lon"), position.size() > 8 ? position.left(position.size() - 8) : position);
        } else if (typeCode == u"R") {
            line(QStringLiteral("Lat/Lon"), latitudeFirst("Longitude"));
            line(QStringLiteral("Radius"), formatted("Radius"));
        } else if (typeCode == u"P") {
            advance();
        } else if (typeCode == u"L") {
            advance();
            LocationGeometryInfo geometry;
            frmUnitsConverter fallback;
            // A local converter serves when the form has none. If the one in use has no DD_Dsp,
            // geometry keeps its default value and is still turned into text.
            frmUnitsConverter* converter = m_unitsConverter ? m_unitsConverter : &fallback;
            if (converter->DD_Dsp()) {
                QVariantMap row;
                for (int i = 0; i < loc->Fields().Count(); ++i)
                    row.insert(loc->Fields(i).Name(), loc->Fields(i).Value());
                geometry = converter->DD_Dsp()->GetLocationRecordGeometry(row);
            }
            label(lay.geometryX, 0, typeMarker + converter->GeometryToDisplayString(geometry));
            advance();
        } else if (typeCode == u"G") {
            line(QStringLiteral("Lat/Lon"), formatted("GeostationaryLongitude"));
        } else if (typeCode == u"S") {
            const std::pair<const char*, const char*> orbit[] = {{"Apogee", "Apogee"},
                                                                 {"Perigee", "Perigee"},
                                                                 {"EquatorialInclination", "Equatorial Inclination"},
                                                                 {"PeriodOfOrbit", "Period Of Orbit"}};
            for (const auto& [column, caption] : orbit) {
                const Variant v = field(column);
                // Blank is tested before CDbl, and zero counts as not given: Apogee 800 with
                // Perigee 0 prints the Apogee line without a Perigee line.
                if (!Blank(v) && CDbl(v) > 0)
                    line(QLatin1String(caption), formatted(column));
            }
            if (!IsNull(field("LayerName")))
                line(QStringLiteral("Layer Name"), formatted("LayerName"));
        }
    }
    // 10
    d.SetCurrentY(y);
    modAdoUtilities::ReleaseRecordset(loc);
}

qint32 frmPrinter::PrintStageGeographicAreas(const QString& sqlKey, qint32 y, const QString& kind, int classIndex)
{
    print::PrintDoc& d = m_doc;
    for (int n = 1; n <= 4; ++n) {
        // The checked key follows straight after "Certification.", so it has to begin with a bare
        // column name: "CertificationID = 5" reads "Certification.CertificationID = 5" in the
        // query.
        RecordsetPtr rows = reportvalue::OpenRows(
            QStringLiteral("select Location.* from (((Certification "
                           "inner join CertificationStage on CertificationStage.CertificationID = Certification.CertificationID) "
                           "inner join StageLocation on CertificationStage.CertificationStageID = StageLocation.CertificationStageID) "
                           "inner join Location on StageLocation.LocationID = Location.LocationID) where Certification.") +
                CheckedKey(sqlKey) + QStringLiteral(" and [CertificationStage.Stage] = '") + QString::number(n) + u'\'',
            m_connection, db::adLockReadOnly);
        // A stage without locations gets no heading and leaves y as it was.
        if (rows->IsEOF()) {
            modAdoUtilities::ReleaseRecordset(rows);
            continue;
        }
        // The opened recordset is sorted here, and MoveFirst then puts the cursor on the first row
        // of the new order.
        rows->SetSort(QStringLiteral("StateCountry, LocationID"));
        rows->MoveFirst();
        d.SetFontName(QStringLiteral("Arial"));
        d.SetFontSize(12);
        d.SetFontBold(true);
        d.SetCurrentX(3800);
        d.SetCurrentY(y);
        d.PrintText(QStringLiteral("GEOGRAPHIC AREAS FOR STAGE ") + QString::number(n));
        d.SetFontSize(10);
        AdvanceLine(y, kind, classIndex);
        for (; !rows->IsEOF(); rows->MoveNext()) {
            AdvanceLine(y, kind, classIndex);
            PrintLocation(rows, y, classIndex, kind);
            y = qint32(d.CurrentY());
        }
        AdvanceLine(y, kind, classIndex);
        AdvanceLine(y, kind, classIndex);
        // PrintLocation formats fields of the Location table, so the item information of
        // Certification is loaded again before the next stage or the caller goes on.
        LoadItemInfoForTable(QStringLiteral("Certification"));
        modAdoUtilities::ReleaseRecordset(rows);
    }
    return y;
}
