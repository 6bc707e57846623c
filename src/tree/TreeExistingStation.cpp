#include "tree/TreeExistingStation.h"

#include <QStringList>

#include "dictionary/RecordsetAccess.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace TreeExistingStation {
namespace {

// The station's join rows of one kind of equipment, numbered from 0 in the order the station's
// joined query meets them, with the equipment's nomenclature (Null for none).
QString Numbered(const char* join, const char* table, const char* key, const char* name)
{
    return QStringLiteral("SELECT j.StationID AS StationID, row_number() OVER (PARTITION BY j.StationID ORDER BY "
                          "j.rowid) - 1 AS Pos, e.%4 AS N FROM %1 j LEFT JOIN %2 e ON e.%3 = j.%3")
        .arg(QLatin1String(join), QLatin1String(table), QLatin1String(key), QLatin1String(name));
}

}  // namespace

PlatformTable::PlatformTable(const ConnectionPtr& data) : m_data(data)
{
    // The joined query of every station with its transmitters, receivers and antennas runs the
    // transmitters outermost and the antennas innermost, a row for each combination, and each row
    // adds its TX, RX and ANT lines in that order when they are new. So a line first turns up in
    // the row of its first occurrence with the other kinds at their first rows: transmitter i at
    // row i * receivers * antennas, receiver j at row j * antennas, antenna k at row k (a station
    // without receivers or antennas still has one row for them). The lines are ordered by that
    // row and their place in it, grouped once over the join tables rather than walked per row.
    const QString lines =
        QStringLiteral("WITH tx AS (") + Numbered("StationTransmitter", "Transmitter", "TxID", "TxNomenclature") +
        QStringLiteral("), rx AS (") + Numbered("StationReceiver", "Receiver", "RxID", "RxNomenclature") +
        QStringLiteral("), ant AS (") + Numbered("StationAntenna", "Antenna", "AntID", "AntNomenclature") +
        QStringLiteral("), nr AS (SELECT StationID, count(*) AS C FROM StationReceiver GROUP BY StationID), "
                       "na AS (SELECT StationID, count(*) AS C FROM StationAntenna GROUP BY StationID), "
                       "lines AS ("
                       "SELECT tx.StationID AS StationID, 'TX: ' || tx.N AS Line, min(tx.Pos) * "
                       "max(coalesce(nr.C, 0), 1) * max(coalesce(na.C, 0), 1) AS At, 0 AS Slot FROM tx "
                       "LEFT JOIN nr ON nr.StationID = tx.StationID LEFT JOIN na ON na.StationID = tx.StationID "
                       "WHERE tx.N IS NOT NULL GROUP BY tx.StationID, Line "
                       "UNION ALL SELECT rx.StationID, 'RX: ' || rx.N AS Line, min(rx.Pos) * "
                       "max(coalesce(na.C, 0), 1), 1 FROM rx LEFT JOIN na ON na.StationID = rx.StationID "
                       "WHERE rx.N IS NOT NULL GROUP BY rx.StationID, Line "
                       "UNION ALL SELECT ant.StationID, 'ANT: ' || ant.N AS Line, min(ant.Pos), 2 FROM ant "
                       "WHERE ant.N IS NOT NULL GROUP BY ant.StationID, Line) ");
    m_data->ExecuteNative(
        QStringLiteral("DROP TABLE IF EXISTS temp.tmpPlatforms; "
                       "CREATE TEMP TABLE tmpPlatforms AS ") +
        lines +
        QStringLiteral("SELECT s.StationID AS StationID, s.Name AS Name, "
                       "coalesce(eq.Equipments, '') AS Equipments, c.CertificationID AS CertificationID, "
                       "c.AppSecurity AS AppSecurity, c.Agency AS Agency, c.System AS System, c.Stage AS Stage, "
                       "c.Approved AS Approved, c.Timestamp AS Timestamp, c.CoordinationID AS CoordinationID, "
                       "c.Proxy AS Proxy "
                       "FROM Certification c JOIN Stations s ON c.CertificationID = s.CertificationID "
                       "LEFT JOIN (SELECT StationID, group_concat(Line, char(13, 10)) AS Equipments FROM "
                       "(SELECT * FROM lines ORDER BY StationID, At, Slot) GROUP BY StationID) eq "
                       "ON eq.StationID = s.StationID"));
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
