#include "tree/TreeExistingStation.h"

#include <QStringList>

#include "dictionary/RecordsetAccess.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace TreeExistingStation {
namespace {

// Each station's distinct lines of one kind of equipment, with the kind's rank and the order in
// which the line first turns up; in SQLite's own dialect, grouped once over the whole join table
// rather than asked per station.
QString EquipmentLines(int rank, const char* prefix, const char* join, const char* table, const char* key,
                       const char* name)
{
    return QStringLiteral("SELECT j.StationID AS StationID, %1 AS Rank, '%2: ' || e.%6 AS Line, min(j.rowid) AS Seq "
                          "FROM %3 j JOIN %4 e ON e.%5 = j.%5 WHERE e.%6 IS NOT NULL GROUP BY j.StationID, Line")
        .arg(QString::number(rank), QLatin1String(prefix), QLatin1String(join), QLatin1String(table),
             QLatin1String(key), QLatin1String(name));
}

}  // namespace

PlatformTable::PlatformTable(const ConnectionPtr& data) : m_data(data)
{
    const QString lines = EquipmentLines(1, "TX", "StationTransmitter", "Transmitter", "TxID", "TxNomenclature") +
                          QStringLiteral(" UNION ALL ") +
                          EquipmentLines(2, "RX", "StationReceiver", "Receiver", "RxID", "RxNomenclature") +
                          QStringLiteral(" UNION ALL ") +
                          EquipmentLines(3, "ANT", "StationAntenna", "Antenna", "AntID", "AntNomenclature");
    m_data->ExecuteNative(
        QStringLiteral("DROP TABLE IF EXISTS temp.tmpPlatforms; "
                       "CREATE TEMP TABLE tmpPlatforms AS SELECT s.StationID AS StationID, s.Name AS Name, "
                       "coalesce(eq.Equipments, '') AS Equipments, c.CertificationID AS CertificationID, "
                       "c.AppSecurity AS AppSecurity, c.Agency AS Agency, c.System AS System, c.Stage AS Stage, "
                       "c.Approved AS Approved, c.Timestamp AS Timestamp, c.CoordinationID AS CoordinationID, "
                       "c.Proxy AS Proxy "
                       "FROM Certification c JOIN Stations s ON c.CertificationID = s.CertificationID "
                       "LEFT JOIN (SELECT StationID, group_concat(Line, char(13, 10)) AS Equipments FROM (SELECT * FROM (") +
        lines +
        QStringLiteral(") ORDER BY StationID, Rank, Seq) GROUP BY StationID) eq ON eq.StationID = s.StationID"));
}

PlatformTable::~PlatformTable()
{
    try {
        m_data->ExecuteNative(QStringLiteral("DROP TABLE IF EXISTS temp.tmpPlatforms"));
    } catch (...) {
        // A scratch table of this connection; it goes with the connection at the latest.
    }
}

RecordsetPtr PlatformTable::Rows() const
{
    return ddrs::Open(m_data,
                      QStringLiteral("select StationID, Name, Equipments, CertificationID, Proxy, AppSecurity, Agency, "
                                     "System, Stage, Approved, Timestamp, CoordinationID from tmpPlatforms "
                                     "order by Name, System, CertificationID"),
                      /*adOpenStatic*/ 3, /*adLockReadOnly*/ 1);
}

QString NodeText(qint64 stationId, qint64 certificationId)
{
    const QString cert = QStringLiteral("CertificationID = ") + QString::number(certificationId);
    return QStringList{QStringLiteral("False"),
                       QStringLiteral("Certification"),
                       QStringLiteral("Certification"),
                       cert,
                       QStringLiteral("Station"),
                       QStringLiteral("Stations"),
                       QStringLiteral("StationID = ") + QString::number(stationId),
                       QStringLiteral("Certification"),
                       cert}
        .join(QLatin1Char('|'));
}

QString ConflictWarning(const QString& conflicts)
{
    return QStringLiteral("The selected Station cannot be added to this Certification ") +
           QStringLiteral("because it contains equipments (or Locations) that are different ") +
           QStringLiteral("versions of equipments (or Locations) already part of this Certification.  ") +
           QStringLiteral("Rename or delete the conflicting equipments (or Locations) ") +
           QStringLiteral("already part of this Certification and try again.") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("The conflicting equipments (or Locations) are:") + QStringLiteral("\r\n\r\n") + conflicts;
}

}  // namespace TreeExistingStation
