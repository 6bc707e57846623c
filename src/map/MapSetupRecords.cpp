/*
 * Turns the records a map window is opened on into the hit table TmpMapSetup. MakeSetupHitTable
 * first collects the record keys as SQL literals, from a key text, a recordset or both, then loads
 * them into the helper table Tmp_Map and fills TmpMapSetup by joining that with the location
 * tables. SetupHits reads the result back, so it belongs after a call that returned true, on the
 * same connection.
 */
#include "map/MapSetupRecords.h"

#include "dictionary/clsDD_Dsp.h"
#include "editors/GridEditorListView.h"
#include "platform/core/VbError.h"
#include "shared/modAdoUtilities.h"

namespace MapSetupRecords {

namespace {

// The insert statements below spell this name and that of kSetupTable out in their SQL text, so
// renaming either means changing those too.
const QString kKeyTable = QStringLiteral("Tmp_Map");

// One statement per few hundred key rows.
void SetupInsertKeys(const ConnectionPtr& connection, const QStringList& keys, const QList<QStringList>& rows)
{
    // Keeps single statements to a bounded length: 1000 rows go out as 400, 400 and 200. With no
    // rows the loop sends nothing.
    constexpr int kRowsPerStatement = 400;
    for (int from = 0; from < rows.size(); from += kRowsPerStatement) {
        QStringList values;
        for (int i = from; i < std::min(int(rows.size()), from + kRowsPerStatement); ++i)
            values << u'(' + rows[i].join(QStringLiteral(", ")) + u')';
        connection->ExecuteNative(QStringLiteral("INSERT INTO ") + kKeyTable + QStringLiteral(" (") +
                                  keys.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ") +
                                  values.join(QStringLiteral(", ")));
    }
}

// A key value as a literal both dialects read alike: numbers and texts only.
QString SetupLiteral(const Variant& value, const QString& adoType)
{
    // Thrown while the keys are still being collected, so a date key stops the work before any
    // table is dropped or made.
    if (adoType == QLatin1String("adDate") || adoType == QLatin1String("adDBTimeStamp"))
        throw VbError(VbError::InvalidCall, QStringLiteral("The map is not opened on records keyed by dates."));
    return modAdoUtilities::SqlLiteralByAdoType(value, adoType);
}

}  // namespace

bool MakeSetupHitTable(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& logicalRecord,
                       const QString& sqlKey, const RecordsetPtr& records)
{
    // The kind is settled first, because the SQL at the end knows only the key columns
    // CertificationID and LocationID.
    const bool certification = logicalRecord == QLatin1String("Certification");
    if (!certification && logicalRecord != QLatin1String("Location"))
        throw VbError(VbError::InvalidCall, QStringLiteral("Records of the type ") + logicalRecord +
                                                QStringLiteral(" are not shown on the map."));
    const QString base = dd.LogicalRecordToBaseTablename(logicalRecord);
    // Parallel lists: types[i] is the ADO type of keys[i]. Each row built below follows the same
    // order, which the column list of the INSERT relies on.
    QStringList keys, types;
    if (!GridEditorListView::PlainKeyFields(dd, base, keys, types))
        throw VbError(VbError::InvalidCall, QStringLiteral("The keys of ") + base + QStringLiteral(" cannot be read."));

    QList<QStringList> rows;
    if (!sqlKey.isEmpty()) {
        const QString checked = dd.CheckedTableKey(base, sqlKey, connection);
        QStringList row;
        for (int i = 0; i < keys.size(); ++i)
            row << SetupLiteral(clsDD_Dsp::ExtractValueFromSqlKeyByName(checked, keys[i]), types[i]);
        rows << row;
    }
    // A closed recordset and an empty one, where BOF and EOF are both true, are passed over, since
    // MoveFirst needs a record to move to. The loop moves the caller's own cursor and leaves it at
    // EOF.
    if (records && records->State() != 0 && !(records->IsBOF() && records->IsEOF())) {
        for (records->MoveFirst(); !records->IsEOF(); records->MoveNext()) {
            QStringList row;
            for (int i = 0; i < keys.size(); ++i)
                row << SetupLiteral(records->Fields(keys[i]).Value(), types[i]);
            rows << row;
        }
    }
    // Returns before any table is touched, so a TmpMapSetup from an earlier call is not replaced.
    // After false the caller should not read hits.
    if (rows.isEmpty())
        return false;

    // Removes a leftover key table, which would make the CREATE fail. The guard stands before the
    // CREATE so that the table is also dropped when a later statement throws.
    modAdoUtilities::DropTable(kKeyTable, connection);
    MapGeoSelect::HitTableGuard drop(connection, {kKeyTable});
    // A key is not unequal to itself, and a null comparison is not true either, so the SELECT
    // returns no rows. The result is an empty table whose key columns are taken from the base
    // table.
    connection->ExecuteNative(QStringLiteral("CREATE TEMP TABLE ") + kKeyTable + QStringLiteral(" AS SELECT ") +
                              keys.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + base +
                              QStringLiteral(" WHERE ") + keys.first() + QStringLiteral(" <> ") + keys.first());
    SetupInsertKeys(connection, keys, rows);
    MapGeoSelect::MakeHitTable(connection, kSetupTable, true);
    // UNION without ALL removes duplicates: a location reached through both a station and a stage
    // of one certification gives one row, and so does a certification that came in both by sqlKey
    // and by the recordset.
    if (certification) {
        // A location reached through a station and a stage is listed once.
        connection->Execute(
            QStringLiteral("insert into TmpMapSetup (TmpLayerName, TmpLocationID) "
                           "select Loc.LayerName, Loc.LocationID from ((Tmp_Map t inner join Stations Stn on "
                           "t.CertificationID = Stn.CertificationID) inner join StationLocation StnLoc on "
                           "Stn.StationID = StnLoc.StationID) inner join Location Loc on StnLoc.LocationID = "
                           "Loc.LocationID where not Loc.LayerName is null "
                           "union select Loc2.LayerName, Loc2.LocationID from ((Tmp_Map t2 inner join "
                           "CertificationStage CertStage on t2.CertificationID = CertStage.CertificationID) inner "
                           "join StageLocation StageLoc on CertStage.CertificationStageID = "
                           "StageLoc.CertificationStageID) inner join Location Loc2 on StageLoc.LocationID = "
                           "Loc2.LocationID where not Loc2.LayerName is null"));
    } else {
        // The IN test lists a location once even if its key was inserted twice. Unlike the branch
        // above, this keeps locations without a layer name; SetupHits leaves them out.
        connection->Execute(QStringLiteral("insert into TmpMapSetup (TmpLayerName, TmpLocationID) select "
                                           "LayerName, LocationID from Location where LocationID in "
                                           "(select LocationID from Tmp_Map)"));
    }
    return true;
}

QList<MapGeoSelect::Hit> SetupHits(const ConnectionPtr& connection)
{
    QList<MapGeoSelect::Hit> hits;
    for (const MapGeoSelect::Hit& h : MapGeoSelect::ReadHits(connection, kSetupTable))
        if (!h.layer.isEmpty())
            hits << h;
    return hits;
}

}  // namespace MapSetupRecords
