// The station sections of the report form: the station part of a Full Record Print (every
// station with its site data, locations and equipment, the certification's legacy frequencies or
// requested modes, then a page for each distinct piece of equipment) and the nomenclature lines
// of one station's transmitters, receivers and antennas.
#include "reports/RecordPage.h"
#include "reports/ReportValues.h"
#include "reports/ReportWalk.h"
#include "reports/StationEquipment.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

#include <algorithm>
#include <utility>

namespace {

// The id of the station the rows stand on, as a number for the queries; empty when they stand on none.
QString StationDetailId(const RecordsetPtr& stations)
{
    // The order of the tests matters: a missing or closed recordset must be ruled out before its
    // position is asked for.
    if (!stations || stations->State() == 0 || stations->IsEOF() || stations->IsBOF())
        return QString();
    const Variant v = stations->Fields(QStringLiteral("StationID")).Value();
    if (reportvalue::Blank(v))
        return QString();
    // The value passes through a whole number so that the text joined into a query has no
    // decimals: 12.0 becomes "12".
    return QString::number(qint64(CDbl(v)));
}

// Calls `each` for every piece of the kind at the station, in the query's order, with its row,
// its nomenclature line and its record's highest class level; returns how many there were.
template <class Each>
int ForEachStationPiece(frmPrinter& form, const stationequipment::Kind& kind, const QString& stationId, Each each)
{
    // The id goes into the query text, so without one no query is built and the count is zero.
    if (stationId.isEmpty())
        return 0;
    clsDD_Dsp* dd = form.DD_Dsp();
    const QString word = QLatin1String(kind.word);
    RecordsetPtr rows = reportvalue::OpenRows(stationequipment::Query(kind, stationId), form.Connection(), db::adLockReadOnly);
    int count = 0;
    // The count goes up in the loop step, after the callback has run, so it ends as the number of
    // rows handed over.
    for (; !rows->IsEOF(); rows->MoveNext(), ++count) {
        // The key names the logical record of the current row; the class level and the formatted
        // nomenclature are both looked up by it.
        const QString key = dd->MakeSqlKey(word, rows);
        const int level = dd->GetHiClassificationOfLogicalRecord(word, key);
        const QString line = stationequipment::NomenclatureLine(
            frmPrinter::ClassLetter(level), CStr(form.FormatField2(word, QLatin1String(kind.nomenclature), key, rows)));
        // The callback gets the open recordset itself, standing on the current row. It may read
        // the row but must not move or release the rows, or this loop would skip pieces or lose
        // its place.
        each(rows, line, level);
    }
    modAdoUtilities::ReleaseRecordset(rows);
    return count;
}

} // namespace

QString frmPrinter::StationDisplayName(const RecordsetPtr& stations)
{
    const QString key = m_dd->MakeSqlKey(QStringLiteral("Stations"), stations);
    const Variant data = stations->Fields(QStringLiteral("Data")).Value();
    // The suffix needs a Data value that is present and false. A blank Data is not taken as false
    // and gives the plain name.
    return CStr(FormatField2(QStringLiteral("Stations"), QStringLiteral("Name"), key, stations)) +
           (!reportvalue::Blank(data) && !CBool(data) ? QStringLiteral(" - Generic") : QString());
}

void frmPrinter::PrintTransmitters(qint32& y, const QString& kind)
{
    // Each line is printed first and the position moved afterwards, so y ends one step past the
    // last transmitter, and stays where it was when there are none.
    ForEachStationPiece(*this, stationequipment::Transmitters, StationDetailId(StationRows),
                        [&](const RecordsetPtr&, const QString& line, int level) {
                            PrintLabel(600, y, 0, line, false, false, 10);
                            AdvanceLine(y, kind, level);
                        });
}

void frmPrinter::PrintReceivers(qint32& lineY, const QString& printType)
{
    // The order is the reverse of the transmitters': the position moves first, then the line
    // prints, so lineY ends on the last receiver's line and not below it.
    const int count = ForEachStationPiece(*this, stationequipment::Receivers, StationDetailId(StationRows),
                                          [&](const RecordsetPtr&, const QString& line, int level) {
                                              AdvanceLine(lineY, printType, level);
                                              PrintLabel(600, lineY, 0, line, false, false, 10);
                                          });
    // A station without receivers still moves one line down.
    if (count == 0)
        AdvanceLine(lineY, printType);
}

void frmPrinter::PrintAntennas(qint32& y, qint32 startY, const QString& kind)
{
    MakeEquipmentList();
    // These rows stay open for the whole walk because every antenna found is added through them;
    // they are released only after the last one.
    RecordsetPtr list = reportvalue::OpenRows(QStringLiteral("select * from ") + stationequipment::ListTable(), m_connection);
    bool first = true;
    ForEachStationPiece(*this, stationequipment::Antennas, StationDetailId(StationRows),
                        [&](const RecordsetPtr& row, const QString& line, int level) {
                            // The position jumps to startY only once a first antenna turns up. A
                            // station without antennas therefore leaves y as the caller passed it.
                            if (first)
                                y = startY;
                            first = false;
                            PrintLabel(6600, y, 0, line, false, false, 10);
                            AddToEquipmentList(list, stationequipment::Entry(stationequipment::Antennas,
                                                                             recordpage::RecordPage::IdOf(row, QStringLiteral("AntID"))));
                            AdvanceLine(y, kind, level);
                        });
    modAdoUtilities::ReleaseRecordset(list);
}

// Prints the stations first and collects their equipment on a list while doing so, then the legacy
// frequencies if legacyDataId is not 0 or else the requested modes, then the footer, and last the
// equipment pages. The list must live until those pages are done, so it is a local of the whole
// method. The station rows are walked through the form's own recordset and set back to the first
// row afterwards.
qint32 frmPrinter::PrintStationDetail(qint32 y, qint32 legacyDataId, int classIndex, const RecordsetPtr& tmpIndex)
{
    RecordPageProcedure(QStringLiteral("PrintStationDetail"), {QString::number(legacyDataId), QString::number(classIndex)});
    const QString K = QStringLiteral("Detail");
    // The run's class: an equipment record's class raises it, nothing lowers it below the
    // printout's, so a later page never reads less than what it shows.
    int X = CertificationLevel(classIndex);
    // X is captured by reference, so a class raised later by a piece of equipment is used by every
    // following advance without passing it on.
    const auto advance = [&]() { AdvanceLine(y, K, X); };
    const auto caption = [&](qint32 x, qint32 tabX, const QString& text, bool second) {
        PrintLabel(x, y, tabX, text, true, second, 10);
    };
    const auto value = [&](qint32 x, const QString& text) { PrintLabel(x, y, 0, text, false, false, 10); };
    // 1 The equipment list, dropped also when a page fails.
    reportwalk::EquipmentList list(m_connection);
    // 2
    RecordsetPtr& stations = StationRows;
    // `stations` is another name for the form's StationRows, so each move here moves the form's
    // cursor too; StationDetailId and StationDisplayName depend on that position. The state is
    // tested before the count, as a closed recordset cannot be counted.
    if (stations && stations->State() != 0 && stations->RecordCount() > 0) {
        stations->MoveFirst();
        y = CheckPageBreak(y, X, 1, K);
        // The extra line is left out when NewPage is set, so the caption does not start with a gap
        // at the head of a page.
        if (!NewPage)
            advance();
        caption(1500, 0, QStringLiteral("Stations"), true);
        for (; !stations->IsEOF(); stations->MoveNext()) {
            const QString stationId = StationDetailId(stations);
            const QString stationKey = m_dd->MakeSqlKey(QStringLiteral("Stations"), stations);
            advance();
            y = CheckPageBreak(y, X, 1, K);
            const QString displayName = StationDisplayName(stations);
            // The memo printer works on copies of the name, the caption and the kind, so
            // displayName is still unchanged for the compliance title below.
            QString name = displayName;
            m_doc.SetFontBold(false);
            QString nameCaption = QStringLiteral("Station Name");
            QString memoKind = K;
            // The text starts at x 4500, and the same 4500 goes into the width calculation;
            // changing one without the other would make the name wrap at the wrong place.
            y = PrintMemoField(y, 4500, name, MemoWidthToBorder(name, 4500, 95), X, 2000, 4100, nameCaption, true, false,
                               memoKind, true, 0);
            ComplianceTitle = QStringLiteral("Link: ") + displayName;
            if (Compliance)
                PrintComplianceResults(QStringLiteral("StationID = ") + stationId);
            const std::pair<const char*, const char*> site[] = {
                {"SiteElevation", "Site Elevation"}, {"AntennaHeight", "Antenna Height"}, {"MinPointAngle", "Min. Point Angle"}};
            for (const auto& [column, text] : site) {
                // Only a Null column is left out, together with its line. A stored 0 is a value
                // and gets its caption, so a station at elevation 0 still shows the elevation.
                if (IsNull(stations->Fields(QLatin1String(column)).Value()))
                    continue;
                advance();
                caption(2500, 4600, QLatin1String(text), false);
                value(5000, CStr(FormatField2(QStringLiteral("Stations"), QLatin1String(column), stationKey, stations)));
            }
            const QString pointType = reportvalue::Text(stations->Fields(QStringLiteral("PointToPointFlag")).Value()).trimmed();
            // The flag is compared trimmed and without regard to case, so "p " prints as Point to
            // Point and "m" as Point to Multipoint. With another value neither the caption nor a
            // blank line appears.
            if (pointType.compare(u"P", Qt::CaseInsensitive) == 0 || pointType.compare(u"M", Qt::CaseInsensitive) == 0) {
                advance();
                caption(2500, 4600, QStringLiteral("Point Type"), false);
                value(5000, pointType.compare(u"P", Qt::CaseInsensitive) == 0 ? QStringLiteral("Point to Point")
                                                                              : QStringLiteral("Point to Multipoint"));
            }
            // Locations; one whose row is gone is skipped.
            RecordsetPtr places = reportvalue::OpenRows(
                QStringLiteral("select * from StationLocation where StationID = ") + stationId, m_connection, db::adLockReadOnly);
            // The heading and the closing line belong to this test, so a station with no location
            // rows leaves no trace of the block.
            if (!places->IsEOF()) {
                y = CheckPageBreak(y, X, 1, K);
                if (!NewPage)
                    advance();
                caption(2500, 0, QStringLiteral("Station Locations"), true);
                for (; !places->IsEOF(); places->MoveNext()) {
                    const Variant locationId = places->Fields(QStringLiteral("LocationID")).Value();
                    // A link without a location id is passed over before the id is converted to a
                    // number for the query.
                    if (reportvalue::Blank(locationId))
                        continue;
                    RecordsetPtr location = reportvalue::OpenRows(
                        QStringLiteral("select * from Location where LocationID = ") + QString::number(qint64(CDbl(locationId))),
                        m_connection, db::adLockReadOnly);
                    if (!location->IsEOF()) {
                        // The line is advanced only once the location's row is known to exist, so
                        // a link without one leaves no empty line.
                        advance();
                        PrintLocation(location, y, X, QStringLiteral("DetailAccLocs"));
                        const Variant added = places->Fields(QStringLiteral("AddedByCertifier")).Value();
                        // The blank test must stay in front of the conversion; a blank flag counts
                        // as not added.
                        if (!reportvalue::Blank(added) && CBool(added)) {
                            advance();
                            caption(3000, 5100, QStringLiteral("Added By Certifier C"), false);
                            value(5500, QStringLiteral("Yes"));
                        }
                    }
                    modAdoUtilities::ReleaseRecordset(location);
                }
                advance();
            }
            modAdoUtilities::ReleaseRecordset(places);
            // Equipment, each piece marked with its record's class and put on the list.
            for (const stationequipment::Kind* kind :
                 {&stationequipment::Transmitters, &stationequipment::Receivers, &stationequipment::Antennas}) {
                // The heading waits for the first piece. A kind the station does not have prints
                // no heading and takes no space, and the flag starts anew for each kind.
                bool headed = false;
                ForEachStationPiece(*this, *kind, stationId, [&](const RecordsetPtr& row, const QString& line, int level) {
                    if (!headed) {
                        advance();
                        caption(2500, 0, QLatin1String(kind->heading), true);
                        headed = true;
                    }
                    // The class is raised before the advance, so the line and what follows are
                    // already handled at the piece's level. It never falls back: starting at 1,
                    // pieces of level 3 and then 2 leave X at 3, for the later stations as well.
                    X = std::max(X, level);
                    advance();
                    value(3000, line);
                    // The entry joins the kind with the piece's id, read from the column that the
                    // kind names. The list filled here is what the equipment pages after the
                    // stations are made from.
                    list.Add(stationequipment::Entry(*kind, recordpage::RecordPage::IdOf(row, QLatin1String(kind->idField))));
                });
            }
            // Two advances leave a free line between the station's last entry and the rule that
            // closes it.
            advance();
            advance();
            Rule(y);
        }
        // 3
        stations->MoveFirst();
    }
    // 4
    if (legacyDataId != 0)
        y = PrintLegacyFrequencies(legacyDataId, y, K, X);
    else
        y = PrintLinkModes(y, K, X, QStringLiteral("Requested"));
    // 5
    if (y > 1700)
        PrintFooter(K, QString(), X, false);
    // 6 Each equipment page at its own record's class.
    PrintEquipmentPages(y, legacyDataId, tmpIndex, 0);
    // 7 The list goes with `list`.
    return y;
}
