// The STATIONS section: every station of the certification with its transmitters, receivers
// and antennas; the Full Record Print adds antenna height, pointing angle and locations.
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

using reportvalue::Blank;
using reportvalue::Text;

namespace {

struct StationEquipmentKind {
    const char* heading;
    const char* alias;
    const char* link;
    const char* table;
    const char* key;
    const char* nomenclature;
};

const StationEquipmentKind StationEquipment[] = {
    {"Transmitters", "t", "StationTransmitter", "Transmitter", "TxID", "TxNomenclature"},
    {"Receivers", "r", "StationReceiver", "Receiver", "RxID", "RxNomenclature"},
    {"Antennas", "a", "StationAntenna", "Antenna", "AntID", "AntNomenclature"},
};

QString StationEquipmentQuery(const StationEquipmentKind& k, const QString& stationId)
{
    const QString a = QLatin1String(k.alias);
    return QStringLiteral("select %13.* from ((Stations %11 inner join %2 %12 on %11.StationID = %12.StationId) "
                          "inner join %3 %13 on %12.%4 = %13.%4) where %11.StationID = ")
               .arg(QLatin1String(k.link), QLatin1String(k.table), QLatin1String(k.key), a + u'1', a + u'2', a + u'3') +
           stationId + QStringLiteral(" order by ") + a + QStringLiteral("3.") + QLatin1String(k.key);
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

void frmPrinter::PrintStations(int classIndex, qint32& y, bool detail)
{
    print::PrintDoc& d = m_doc;
    const QString K = detail ? QStringLiteral("Detail") : QStringLiteral("Summary");
    const int X = classIndex;
    RecordsetPtr& stations = StationRows;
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
    d.DrawRectangle(BorderLeft, y, BorderRight, y + 450);
    PrintCenteredTitle(11000, y, 12, QStringLiteral("STATIONS"));
    AdvanceLine(y, K, X);
    AdvanceLine(y, K, X);
    while (!stations->IsEOF()) {
        const QString stationKey = m_dd->MakeSqlKey(QStringLiteral("Stations"), stations);
        const QString stationId = modAdoUtilities::SqlLiteral(stations->Fields(QStringLiteral("StationID")).Value());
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
            RecordsetPtr places = reportvalue::OpenRows(QStringLiteral("select * from StationLocation where StationID = ") +
                                                            stationId + QStringLiteral(" order by StationLocationID"),
                                                        m_connection, db::adLockReadOnly);
            if (!places->IsEOF()) {
                if (Compliance) {
                    ComplianceTitle = QStringLiteral("Stations");
                    PrintComplianceResults(QStringLiteral("LocationID = ") + Text(places->Fields(QStringLiteral("LocationID")).Value()));
                }
                y = CheckPageBreak(y, X, 1, K);
                if (!ANewPage)
                    AdvanceLine(y, K, X);
                label(2500, 0, QStringLiteral("Station Locations"), true, true);
                for (; !places->IsEOF(); places->MoveNext()) {
                    RecordsetPtr location = reportvalue::OpenRows(
                        QStringLiteral("select * from Location where LocationID = ") +
                            modAdoUtilities::SqlLiteral(places->Fields(QStringLiteral("LocationID")).Value()),
                        m_connection, db::adLockReadOnly);
                    if (!location->IsEOF()) {
                        AdvanceLine(y, K, X);
                        PrintLocation(location, y, X, QStringLiteral("DetailAccLocs"));
                        const Variant added = places->Fields(QStringLiteral("AddedByCertifier")).Value();
                        if (!Blank(added) && CBool(added)) {
                            AdvanceLine(y, K, X);
                            label(3000, 5100, QStringLiteral("Added By Certifier A"), true);
                            label(5500, 0, QStringLiteral("Yes"), false);
                        }
                    }
                    modAdoUtilities::ReleaseRecordset(location);
                }
                AdvanceLine(y, K, X);
            }
            modAdoUtilities::ReleaseRecordset(places);
        }
        for (int k = 0; k < 3; ++k) {
            const StationEquipmentKind& kind = StationEquipment[k];
            RecordsetPtr rows = reportvalue::OpenRows(StationEquipmentQuery(kind, stationId), m_connection, db::adLockReadOnly);
            if (!rows->IsEOF()) {
                y = CheckPageBreak(y, X, 2, K);
                if (k < 2 || !ANewPage)
                    AdvanceLine(y, K, X);
                label(2500, 0, QLatin1String(kind.heading), true, true);
                for (; !rows->IsEOF(); rows->MoveNext()) {
                    const QString key = m_dd->MakeSqlKey(QLatin1String(kind.table), rows);
                    AdvanceLine(y, K, X);
                    label(3000, 4600, QStringLiteral("Nomenclature"), true);
                    label(5000, 0,
                          CStr(FormatField2(QLatin1String(kind.table), QLatin1String(kind.nomenclature), key, rows)), false);
                    const Variant proxy = rows->Fields(QStringLiteral("Proxy")).Value();
                    if (!Blank(proxy) && CBool(proxy)) {
                        AdvanceLine(y, K, X);
                        label(3000, 4600, QStringLiteral("Proxy"), true);
                        label(5000, 0, QStringLiteral("Yes"), false);
                    }
                }
            }
            modAdoUtilities::ReleaseRecordset(rows);
        }
        LoadItemInfoForTable(QStringLiteral("Certification"));
        stations->MoveNext();
        AdvanceLine(y, K, X);
        AdvanceLine(y, K, X);
        Rule(y);
    }
    if (detail)
        SectionTopY = y;
}
