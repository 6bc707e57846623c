// The STATIONS section: every station of the certification with its transmitters, receivers
// and antennas; the Full Record Print adds antenna height, pointing angle and locations.
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

#include <QHash>

using reportvalue::Blank;
using reportvalue::Text;

namespace {

// One row of the table below holds all that differs between the kinds, so a single query builder
// and a single print loop serve all three. The texts are literals and are never freed.
struct StationEquipmentKind {
    const char* heading;
    // A prefix for three aliases in the query: "t" becomes t1 for Stations, t2 for the link table
    // and t3 for the equipment table.
    const char* alias;
    const char* link;
    const char* table;
    // The column must bear this name in both the link table and the equipment table, as the join
    // compares the two under the one name.
    const char* key;
    const char* nomenclature;
};

// The order is part of the printout, and the print loop treats the entries before index 2
// differently from the antennas at index 2. Adding or moving an entry means changing that test,
// the size of `pieces` and both loop limits.
const StationEquipmentKind StationEquipment[] = {
    {"Transmitters", "t", "StationTransmitter", "Transmitter", "TxID", "TxNomenclature"},
    {"Receivers", "r", "StationReceiver", "Receiver", "RxID", "RxNomenclature"},
    {"Antennas", "a", "StationAntenna", "Antenna", "AntID", "AntNomenclature"},
};

// Every piece of the kind at every station of the condition's certification, by station and
// then by the piece's key, with the id of its station.
QString StationEquipmentQuery(const StationEquipmentKind& k, const QString& aliasedCondition)
{
    const QString a = QLatin1String(k.alias);
    // The arguments fill the markers in rising order of their numbers: %2, %3, %4, then %11, %12,
    // %13. For transmitters this gives "Stations t1 inner join StationTransmitter t2", joined to
    // "Transmitter t3" on t2.TxID = t3.TxID. The condition is appended afterwards, so a percent
    // sign in it is not mistaken for a marker.
    return QStringLiteral("select %12.StationId as PrintStationID, %13.* from ((Stations %11 inner join %2 %12 on "
                          "%11.StationID = %12.StationId) inner join %3 %13 on %12.%4 = %13.%4) where ")
               .arg(QLatin1String(k.link), QLatin1String(k.table), QLatin1String(k.key), a + u'1', a + u'2', a + u'3') +
           aliasedCondition + QStringLiteral(" order by ") + a + QStringLiteral("2.StationId, ") + a +
           QStringLiteral("3.") + QLatin1String(k.key);
}

// A station's id as the lists key it; -1 where it has none.
qint64 StationListId(const Variant& v)
{
    // The -1 stands for a blank id, so rows with blank ids all gather under one key; callers for
    // whom that would be a false match must test for blank themselves.
    return Blank(v) ? -1 : qint64(CDbl(v));
}

} // namespace

void frmPrinter::PrintStationsSummary(int classIndex, qint32& y)
{
    PrintStations(classIndex, y, false);
}

void frmPrinter::PrintStationsDetail(int classIndex, qint32& y)
{
    PrintStations(classIndex, y, true);
}

// Reads the equipment and, for the detailed form, the locations of all stations into tables keyed
// by station id, then walks the stations once and prints from those tables. This takes a fixed
// handful of queries instead of several per station. The position comes back through y.
void frmPrinter::PrintStations(int classIndex, qint32& y, bool detail)
{
    print::PrintDoc& d = m_doc;
    const QString K = detail ? QStringLiteral("Detail") : QStringLiteral("Summary");
    const int X = classIndex;
    RecordsetPtr& stations = StationRows;
    // Without stations nothing is drawn, not even the title bar, and y is unchanged.
    if (!stations || stations->RecordCount() <= 0)
        return;
    stations->MoveFirst();
    const auto label = [&](qint32 x, qint32 colon, const QString& text, bool bold, bool second = false) {
        PrintLabel(x, y, colon, text, bold, second, 10);
    };
    y = CheckPageBreak(y, X, 1, K);
    if (!ANewPage)
        AdvanceLine(y, K, X);
    d.SetFillColor(BackColor);
    // The filled bar is drawn before its title, or it would cover the text.
    d.DrawRectangle(BorderLeft, y, BorderRight, y + 450);
    PrintCenteredTitle(11000, y, 12, QStringLiteral("STATIONS"));
    AdvanceLine(y, K, X);
    AdvanceLine(y, K, X);
    // Each kind of equipment, and the locations, are read for all stations at once.
    struct StationPiece {
        QString nomenclature;
        bool proxy = false;
    };
    // The alias s1 must match the "Stations s1" written in both location queries below.
    const QString condition = clsDD_Dsp::AddAliasToSqlKey(CheckedKey(LogicalRecordSqlKey()), QStringLiteral("s1"));
    QHash<qint64, QList<StationPiece>> pieces[3];
    for (int k = 0; k < 3; ++k) {
        const StationEquipmentKind& kind = StationEquipment[k];
        // The condition's alias is the kind's prefix and "1", the same name the query gives to
        // Stations; for receivers both are r1.
        RecordsetPtr rows = reportvalue::OpenRows(StationEquipmentQuery(kind, clsDD_Dsp::AddAliasToSqlKey(
                                                                                  CheckedKey(LogicalRecordSqlKey()),
                                                                                  QLatin1String(kind.alias) + u'1')),
                                                  m_connection, db::adLockReadOnly);
        for (; !rows->IsEOF(); rows->MoveNext()) {
            const QString key = m_dd->MakeSqlKey(QLatin1String(kind.table), rows);
            const Variant proxy = rows->Fields(QStringLiteral("Proxy")).Value();
            // PrintStationID is the column that the query adds to tell whose piece the row is.
            // Pieces are appended as read, so each station's list keeps the query's order by key.
            // The text is formatted now, because the rows are released before printing starts.
            pieces[k][StationListId(rows->Fields(QStringLiteral("PrintStationID")).Value())]
                << StationPiece{CStr(FormatField2(QLatin1String(kind.table), QLatin1String(kind.nomenclature), key, rows)),
                                !Blank(proxy) && CBool(proxy)};
        }
        modAdoUtilities::ReleaseRecordset(rows);
    }
    RecordsetPtr allPlaces, allLocations;
    QHash<qint64, long> locationRow;
    if (detail) {
        // The order of these rows decides the order in which a station's locations print.
        allPlaces = reportvalue::OpenRows(
            QStringLiteral("select sl.* from StationLocation sl inner join Stations s1 on s1.StationID = sl.StationID "
                           "where ") +
                condition + QStringLiteral(" order by sl.StationID, sl.StationLocationID"),
            m_connection, db::adLockReadOnly);
        // Selecting by "in" and not by a join gives each location one row, even when several
        // stations share it.
        allLocations = reportvalue::OpenRows(
            QStringLiteral("select * from Location where LocationID in (select sl.LocationID from StationLocation sl "
                           "inner join Stations s1 on s1.StationID = sl.StationID where ") +
                condition + QStringLiteral(")"),
            m_connection, db::adLockReadOnly);
        // Row positions count from 1, as SetAbsolutePosition expects. If LocationID 40 is in the
        // third row, the table holds 3 for 40, and the print loop goes straight to that row.
        long position = 1;
        for (; !allLocations->IsEOF(); allLocations->MoveNext(), ++position)
            locationRow.insert(StationListId(allLocations->Fields(QStringLiteral("LocationID")).Value()), position);
    }
    QHash<qint64, QList<long>> placeRows;
    // The recordset is opened only for the detailed form, so the summary leaves the table empty.
    // Rows 1 and 2 of station 5 and row 3 of station 8 give 5 the list 1, 2 and 8 the list 3.
    if (allPlaces) {
        long position = 1;
        for (; !allPlaces->IsEOF(); allPlaces->MoveNext(), ++position)
            placeRows[StationListId(allPlaces->Fields(QStringLiteral("StationID")).Value())] << position;
    }
    while (!stations->IsEOF()) {
        const QString stationKey = m_dd->MakeSqlKey(QStringLiteral("Stations"), stations);
        const qint64 stationId = StationListId(stations->Fields(QStringLiteral("StationID")).Value());
        // The lambda uses this station's key and the current row, so it is valid only until the
        // rows move on.
        const auto formatted = [&](const char* column) {
            return CStr(FormatField2(QStringLiteral("Stations"), QLatin1String(column), stationKey, stations));
        };
        AdvanceLine(y, K, X);
        label(2000, 3600, QStringLiteral("Station Name"), true);
        const Variant data = stations->Fields(QStringLiteral("Data")).Value();
        label(4000, 0, formatted("Name") + (!Blank(data) && !CBool(data) ? QStringLiteral(" - Generic") : QString()), false);
        if (detail) {
            const std::pair<const char*, const char*> extras[] = {{"AntennaHeight", "Antenna Height"},
                                                                  {"MinPointAngle", "Min. Point Angle"}};
            for (const auto& [column, text] : extras) {
                if (IsNull(stations->Fields(QLatin1String(column)).Value()))
                    continue;
                AdvanceLine(y, K, X);
                label(2500, 4600, QLatin1String(text), true);
                label(5000, 0, formatted(column), false);
            }
            const QList<long> places = placeRows.value(stationId);
            if (!places.isEmpty()) {
                allPlaces->SetAbsolutePosition(places.first());
                if (Compliance) {
                    ComplianceTitle = QStringLiteral("Stations");
                    PrintComplianceResults(QStringLiteral("LocationID = ") + Text(allPlaces->Fields(QStringLiteral("LocationID")).Value()));
                }
                y = CheckPageBreak(y, X, 1, K);
                if (!ANewPage)
                    AdvanceLine(y, K, X);
                label(2500, 0, QStringLiteral("Station Locations"), true, true);
                for (const long place : places) {
                    allPlaces->SetAbsolutePosition(place);
                    const Variant locationId = allPlaces->Fields(QStringLiteral("LocationID")).Value();
                    // A blank id is sent straight to the end of the table, so that it cannot match
                    // a row stored under -1. An id with no location row ends there too, and the
                    // place is skipped.
                    const auto at = Blank(locationId) ? locationRow.constEnd() : locationRow.constFind(StationListId(locationId));
                    if (at != locationRow.constEnd()) {
                        // PrintLocation is handed the recordset and no id, so the wanted row must
                        // be made current first.
                        allLocations->SetAbsolutePosition(*at);
                        AdvanceLine(y, K, X);
                        PrintLocation(allLocations, y, X, QStringLiteral("DetailAccLocs"));
                        const Variant added = allPlaces->Fields(QStringLiteral("AddedByCertifier")).Value();
                        if (!Blank(added) && CBool(added)) {
                            AdvanceLine(y, K, X);
                            label(3000, 5100, QStringLiteral("Added By Certifier A"), true);
                            label(5500, 0, QStringLiteral("Yes"), false);
                        }
                    }
                }
                AdvanceLine(y, K, X);
            }
        }
        for (int k = 0; k < 3; ++k) {
            const StationEquipmentKind& kind = StationEquipment[k];
            // A station with no pieces of the kind gets an empty list and so no heading.
            const QList<StationPiece> rows = pieces[k].value(stationId);
            if (!rows.isEmpty()) {
                y = CheckPageBreak(y, X, 2, K);
                if (k < 2 || !ANewPage)
                    AdvanceLine(y, K, X);
                label(2500, 0, QLatin1String(kind.heading), true, true);
                for (const StationPiece& piece : rows) {
                    AdvanceLine(y, K, X);
                    label(3000, 4600, QStringLiteral("Nomenclature"), true);
                    label(5000, 0, piece.nomenclature, false);
                    // Only a proxy gets a line; a blank or false flag was stored as false and
                    // prints nothing.
                    if (piece.proxy) {
                        AdvanceLine(y, K, X);
                        label(3000, 4600, QStringLiteral("Proxy"), true);
                        label(5000, 0, QStringLiteral("Yes"), false);
                    }
                }
            }
        }
        LoadItemInfoForTable(QStringLiteral("Certification"));
        // The station's row is left here, so any read of its fields or use of `formatted` has to
        // come earlier in the loop.
        stations->MoveNext();
        AdvanceLine(y, K, X);
        AdvanceLine(y, K, X);
        Rule(y);
    }
    modAdoUtilities::ReleaseRecordset(allPlaces);
    modAdoUtilities::ReleaseRecordset(allLocations);
    // Only the detailed form moves the section's top to the end of the stations; the summary
    // leaves the shared value alone.
    if (detail)
        SectionTopY = y;
}
