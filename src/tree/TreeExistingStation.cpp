#include "tree/TreeExistingStation.h"

#include <QStringList>

#include "dictionary/RecordsetAccess.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace TreeExistingStation {
namespace {

// One kind of equipment of the station as distinct lines, in SQLite's own dialect.
QString EquipmentLines(const char* prefix, const char* join, const char* table, const char* key, const char* name)
{
    return QStringLiteral("SELECT line FROM (SELECT '%1: ' || e.%5 AS line FROM %2 j JOIN %3 e ON e.%4 = j.%4 "
                          "WHERE j.StationID = s.StationID AND e.%5 IS NOT NULL GROUP BY line ORDER BY min(j.rowid))")
        .arg(QLatin1String(prefix), QLatin1String(join), QLatin1String(table), QLatin1String(key), QLatin1String(name));
}

}  // namespace

PlatformTable::PlatformTable(const ConnectionPtr& data) : m_data(data)
{
    const QString lines = EquipmentLines("TX", "StationTransmitter", "Transmitter", "TxID", "TxNomenclature") +
                          QStringLiteral(" UNION ALL ") +
                          EquipmentLines("RX", "StationReceiver", "Receiver", "RxID", "RxNomenclature") +
                          QStringLiteral(" UNION ALL ") +
                          EquipmentLines("ANT", "StationAntenna", "Antenna", "AntID", "AntNomenclature");
    m_data->ExecuteNative(
        QStringLiteral("DROP TABLE IF EXISTS temp.tmpPlatforms; "
                       "CREATE TEMP TABLE tmpPlatforms AS SELECT s.StationID AS StationID, s.Name AS Name, "
                       "coalesce((SELECT group_concat(line, char(13, 10)) FROM (") +
        lines +
        QStringLiteral(")), '') AS Equipments, c.CertificationID AS CertificationID, c.AppSecurity AS AppSecurity, "
                       "c.Agency AS Agency, c.System AS System, c.Stage AS Stage, c.Approved AS Approved, "
                       "c.Timestamp AS Timestamp, c.CoordinationID AS CoordinationID, c.Proxy AS Proxy "
                       "FROM Certification c JOIN Stations s ON c.CertificationID = s.CertificationID"));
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
