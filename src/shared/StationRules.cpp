/*
 * Decides whether a station may take a new name or type, and answers with the message to show or
 * with an empty string when nothing stands against it. The name check works in memory on a list
 * the caller passes in, which StationsOf can read beforehand. The type check asks the database
 * itself: once for the station's links, then once per link for the pair of types. Nothing here
 * writes, so storing the name or type is left to the caller.
 */
#include "shared/StationRules.h"

#include "platform/core/Variant.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"

#include <QStringList>

namespace StationRules {

namespace {

QString Text(db::Recordset& rs, const char* field)
{
    return CStr(modAdoUtilities::FieldValueNullToDefault(rs.Fields(QLatin1String(field)), false));
}

QString Number(qint64 value)
{
    return QString::number(value);
}

}  // namespace

std::vector<NamedStation> StationsOf(const ConnectionPtr& data, qint64 certificationId)
{
    std::vector<NamedStation> out;
    RecordsetPtr rs =
        data->Execute(QStringLiteral("select StationID, Name from Stations where CertificationID = ") + Number(certificationId));
    for (; !rs->IsEOF(); rs->MoveNext())
        out.push_back({qint64(CDbl(rs->Fields(QStringLiteral("StationID")).Value())), Text(*rs, "Name")});
    modAdoUtilities::ReleaseRecordset(rs);
    return out;
}

QString NameRefusal(const QString& trimmedName, qint64 stationId, const std::vector<NamedStation>& stations)
{
    // Only an empty name is caught, so the caller must have trimmed it: a name of blanks would
    // pass.
    if (trimmedName.isEmpty())
        return QStringLiteral("Please enter a station name.");
    // This has to come before the search for duplicates. With station 1 "Alpha" and station 2
    // "ALPHA", station 1 may keep "Alpha", but changing it to "alpha" is refused because of
    // station 2.
    for (const NamedStation& s : stations)
        if (s.stationId == stationId && s.name == trimmedName)
            return QString();
    // The station's own entry is skipped, so it may change the letter case of its name when no
    // other station has that name. An id that is not in the list is checked against every entry.
    for (const NamedStation& s : stations)
        if (s.stationId != stationId && s.name.toUpper() == trimmedName.toUpper())
            return QStringLiteral("A station with this name already exists under this system.\r\nPlease enter a different name.");
    return QString();
}

QString TypeRefusal(const ConnectionPtr& data, qint64 stationId, const QString& stationName, const QString& newType,
                    qint64 toaId)
{
    // Without a table of allocation there is no rule to keep.
    if (toaId <= 0)
        return QString();
    // Each link of the station with the other end's name and type, this end first as it transmits.
    RecordsetPtr rs = data->Execute(
        QStringLiteral("select Link.TxStationID, Link.RxStationID, TxStation.Name as TxName, TxStation.SID as TxSid, "
                       "RxStation.Name as RxName, RxStation.SID as RxSid from (Links Link inner join Stations "
                       "TxStation on Link.TxStationID = TxStation.StationID) inner join Stations RxStation on "
                       "Link.RxStationID = RxStation.StationID where Link.TxStationID = ") +
        Number(stationId) + QStringLiteral(" or Link.RxStationID = ") + Number(stationId) +
        QStringLiteral(" order by Link.LinkID"));
    QStringList refused;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // The database still holds the old type, so the new one is put in at whichever end is this
        // station. For station 5 with the new type B, a link to a station of type C asks for the
        // pair B, C, and a link from that station asks for C, B. A link from the station to itself
        // takes B at both ends.
        const bool transmits = qint64(CDbl(rs->Fields(QStringLiteral("TxStationID")).Value())) == stationId;
        const bool receives = qint64(CDbl(rs->Fields(QStringLiteral("RxStationID")).Value())) == stationId;
        const QString tx = transmits ? newType : Text(*rs, "TxSid");
        const QString rx = receives ? newType : Text(*rs, "RxSid");
        const bool allowed = modAdoUtilities::RecordExists(
            data, QStringLiteral("StationTypeLink"),
            QStringLiteral("ToaID = ") + Number(toaId) + QStringLiteral(" and TxStationType = ") +
                modAdoUtilities::SqlLiteral(tx) + QStringLiteral(" and RxStationType = ") +
                modAdoUtilities::SqlLiteral(rx));
        // The loop goes on after a refusal, so the message names every link in the way, each as "
        // Alpha to Beta (B to C)".
        if (!allowed)
            refused << QStringLiteral("  ") + (transmits ? stationName : Text(*rs, "TxName")) + QStringLiteral(" to ") +
                           (receives ? stationName : Text(*rs, "RxName")) + QStringLiteral(" (") + tx +
                           QStringLiteral(" to ") + rx + QLatin1Char(')');
    }
    modAdoUtilities::ReleaseRecordset(rs);
    // A station without links ends here too, so it may take any type.
    if (refused.isEmpty())
        return QString();
    return stationName + QStringLiteral(" cannot be of the type ") + newType +
           QStringLiteral(" while it has these links, which the table of allocation does not allow for that type:\r\n") +
           refused.join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\n\r\nDelete those links first, or keep its type.");
}

}  // namespace StationRules
