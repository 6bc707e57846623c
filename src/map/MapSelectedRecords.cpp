/*
 * Turns a hit table of layer names and location IDs into the rows of a grid, and grid positions
 * back into keys and full records. FillSelectedRecordsGridFromTempTable has SelectedRecordsSql
 * write the statement, then pairs the result's fields with the list view's columns by position
 * alone. Both sides come from SelectedItems, so its items and columns must stay in step, and extra
 * fields must follow the listed ones. The grid then holds the open recordset, and GridRowSqlKey
 * and SelectedLogicalRecords move that recordset's current record to read key values.
 */
#include "map/MapSelectedRecords.h"

#include "dictionary/clsDD_Dsp.h"
#include "editors/GridEditorListView.h"
#include "editors/KeyedRecords.h"
#include "platform/core/VbError.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"

namespace MapSelectedRecords {

namespace {

namespace lv = GridEditorListView;

// Case is ignored, so a dictionary entry spelled KAVLOCLASS is still taken as kavloClass.
bool SelectedIs(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Names from the dictionary go into the statement as they stand; anything else is refused.
bool SelectedPlainName(const QString& name)
{
    return lv::IsPlainName(name);
}

// The select items of the list view: local times, the record's classification (for the kinds
// whose fields carry classes), the plain fields. columns receives one entry per item.
QStringList SelectedItems(clsDD_Dsp& dd, const QString& logicalRecord, const QString& baseTable,
                          int timeZoneBiasMinutes, QList<Column>* columns, QStringList* order)
{
    static const QStringList classed{QStringLiteral("Location"), QStringLiteral("Transmitter"),
                                     QStringLiteral("Receiver"), QStringLiteral("Antenna")};
    lv::Query query;
    query.table = baseTable;
    lv::KeyFields(dd, baseTable, query.keyFields, query.keyTypes);
    query.timeZoneBiasMinutes = timeZoneBiasMinutes;
    QStringList items;
    for (const lv::Column& c : lv::ReadListView(dd, logicalRecord)) {
        // One bad name stops the whole list: leaving the column out quietly would hide a mistake
        // in the dictionary.
        if (!SelectedPlainName(c.fieldName))
            throw VbError(VbError::InvalidCall, QStringLiteral("The list of ") + logicalRecord +
                                                    QStringLiteral(" names a column that cannot be shown."));
        QString item;
        if (SelectedIs(c.colDataType, "kavloTimestamp")) {
            item = lv::SelectItem(c, query);
        } else if (SelectedIs(c.colDataType, "kavloClass")) {
            // The skip comes before the item, the column and the sort entry are added, so all
            // three leave the column out together.
            if (!classed.contains(logicalRecord, Qt::CaseInsensitive))
                continue;   // the kind has no field classes: no column, so headers stay on their columns
            // For a record without Field_Supp rows max(Class) is Null; joining '' to it gives an
            // empty text, which val turns into 0. The subselect finds the record by the key
            // expression built from the base table's key fields.
            item = QStringLiteral("(select val(max(Class) & '') from Field_Supp where LogicalRecordSqlKey = ") +
                   lv::KeyExpression(query.keyFields, query.keyTypes) + QStringLiteral(") as Class");
        } else {
            item = QStringLiteral("v1.") + c.fieldName;
        }
        items << item;
        // Filled by position, so the values must keep the order of Column's members. Dates and
        // local timestamps both set the dates flag.
        if (columns)
            columns->append({SelectedIs(c.colDataType, "kavloClass") ? QStringLiteral("Class") : c.fieldName,
                             c.headerName, c.colFormat, c.colComboList,
                             SelectedIs(c.colDataType, "flexDTDate") || SelectedIs(c.colDataType, "kavloTimestamp"),
                             c.hidden});
        // The entry uses the bare field name without "v1.": City with sort "desc" gives "City
        // desc". In a certification's union the order by has to name result columns, not a table
        // alias of one branch.
        const QString sort = c.sort.trimmed();
        if (order && !sort.isEmpty())
            *order << c.fieldName + u' ' + sort;
    }
    return items;
}

// Writes one half of the certification union. The joins below spell out their aliases, so n must
// be "1" with "Station" and "2" with "Stage"; any other pairing would select from aliases the
// joins do not define.
QString SelectedCertificationBranch(const QStringList& items, const QString& n, const QString& stationOrStage,
                                    const QString& hitTable)
{
    const QString c = QStringLiteral("C") + n, loc = QStringLiteral("Loc") + n;
    // The items are written for alias v1 and are moved to this branch's certification alias,
    // wherever it stands in the joined text: for n = "1", "v1.Name" becomes "C1.Name". The
    // location's own fields follow the listed items, in the same order in both branches, as a
    // union matches columns by position.
    QString select = QStringLiteral("select ") + items.join(QStringLiteral(", ")).replace(QStringLiteral("v1."), c + u'.') +
                     QStringLiteral(", 'Location' as TableName, ") + loc + QStringLiteral(".StateCountry, ") + loc +
                     QStringLiteral(".City, ") + loc + QStringLiteral(".LocationType, ") + loc + QStringLiteral(".LayerName, ") +
                     loc + QStringLiteral(".LocationID from ");
    if (stationOrStage == QLatin1String("Station"))
        select += QStringLiteral("(((Certification C1 inner join Stations Stn on C1.CertificationID = Stn.CertificationID) "
                                 "inner join StationLocation StnLoc on Stn.StationID = StnLoc.StationID) "
                                 "inner join Location Loc1 on StnLoc.LocationID = Loc1.LocationID) ");
    else
        select += QStringLiteral("(((Certification C2 inner join CertificationStage CertStage on C2.CertificationID = "
                                 "CertStage.CertificationID) inner join StageLocation StageLoc on "
                                 "CertStage.CertificationStageID = StageLoc.CertificationStageID) "
                                 "inner join Location Loc2 on StageLoc.LocationID = Loc2.LocationID) ");
    // A hit is the pair of layer and LocationID, so both must match.
    select += QStringLiteral("inner join ") + hitTable + QStringLiteral(" geom on ") + loc +
              QStringLiteral(".LayerName = geom.TmpLayerName and ") + loc +
              QStringLiteral(".LocationID = geom.TmpLocationID");
    return select;
}

}  // namespace

QString LocationTypeComboList()
{
    // Entries are divided by "|", each with its stored value between "#" and ";": a stored P is
    // shown as Polygon.
    return QStringLiteral("#C;Single Point|#R;Center Point and Radius|#P;Polygon|#L;Line|#G;Geostationary Satellite|"
                          "#S;Non-geostationary Satellite");
}

QString SelectedRecordsSql(clsDD_Dsp& dd, const QString& logicalRecord, const QString& hitTable,
                           int timeZoneBiasMinutes)
{
    QStringList order;
    if (logicalRecord == QLatin1String("Location")) {
        const QString base = dd.LogicalRecordToBaseTablename(logicalRecord);
        const QStringList items = SelectedItems(dd, logicalRecord, base, timeZoneBiasMinutes, nullptr, &order);
        QString sql = QStringLiteral("select ") + items.join(QStringLiteral(", ")) + QStringLiteral(", '") + base +
                      QStringLiteral("' as TableName from ") + base + QStringLiteral(" v1 inner join ") + hitTable +
                      QStringLiteral(" geom on v1.LocationID = geom.TmpLocationID and v1.LayerName = geom.TmpLayerName");
        if (!order.isEmpty())
            sql += QStringLiteral(" order by ") + order.join(QStringLiteral(", "));
        return sql;
    }
    if (logicalRecord == QLatin1String("Certification")) {
        const QStringList items =
            SelectedItems(dd, logicalRecord, QStringLiteral("Certification"), timeZoneBiasMinutes, nullptr, &order);
        // A plain union drops equal rows, so a location reached through both a station and a stage
        // is listed once for the certification. The order by stands after the second branch and
        // sorts the combined result.
        QString sql = SelectedCertificationBranch(items, QStringLiteral("1"), QStringLiteral("Station"), hitTable) +
                      QStringLiteral(" union ") +
                      SelectedCertificationBranch(items, QStringLiteral("2"), QStringLiteral("Stage"), hitTable);
        if (!order.isEmpty())
            sql += QStringLiteral(" order by ") + order.join(QStringLiteral(", "));
        return sql;
    }
    // The kind is compared with its exact spelling; the empty text tells the caller that it has no
    // statement.
    return QString();
}

bool FillSelectedRecordsGridFromTempTable(clsDD_Dsp& dd, const ConnectionPtr& connection,
                                          const QString& logicalRecord, const QString& hitTable, int mode,
                                          Grid& grid, QString& message, bool* missingTable)
{
    // Cleared first, so that an early return never leaves the columns or rows of an earlier fill
    // behind.
    grid = Grid{};
    message.clear();
    if (missingTable)
        *missingTable = false;
    // A select that searched no layer left no table: said in the user's words, before any SQL.
    if (!modAdoUtilities::QueryIsValid(hitTable, connection)) {
        if (missingTable)
            *missingTable = true;
        message = QStringLiteral("Be sure at least one layer is checked in the 'Select' column!");
        return false;
    }
    try {
        const int bias = Utilities::TimeZoneBiasMinutes();
        const QString sql = SelectedRecordsSql(dd, logicalRecord, hitTable, bias);
        if (sql.isEmpty())
            throw VbError(VbError::InvalidCall, QStringLiteral("Records of the type ") + logicalRecord +
                                                    QStringLiteral(" are not shown on the map."));
        QList<Column> listed;
        const QString base = dd.LogicalRecordToBaseTablename(logicalRecord);
        SelectedItems(dd, logicalRecord, base, bias, &listed, nullptr);
        RecordsetPtr rows = modAdoUtilities::NewRecordset();
        rows->Open(sql, connection, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
        // No match is a success: the grid stays empty, with null rows and no columns.
        if (rows->IsEOF()) {
            rows->Close();
            return true;
        }
        for (int i = 0; i < rows->Fields().Count(); ++i) {
            // Fields past the list view's columns are those the statement added. With 5 listed
            // columns a certification gives 11 fields: 0 to 4 take their listed settings, 5
            // (TableName) to 10 (LocationID) take the field name as header, and those two are
            // hidden.
            Column c = i < listed.size() ? listed[i] : Column{};
            // The name comes from the result, so the key finds the field even where the statement
            // renamed it.
            c.key = rows->Fields(i).Name();
            if (i >= listed.size())
                c.header = c.key;
            if (c.key == QLatin1String("LocationID") || c.key == QLatin1String("TableName"))
                c.hidden = true;
            if (c.key == QLatin1String("LocationType"))
                c.comboList = LocationTypeComboList();
            grid.columns << c;
        }
        grid.rows = rows;
        // Mode 1 is the query mode, where a single hit is not taken as chosen; one row in mode 2
        // sets the flag.
        grid.chooseSingle = rows->RecordCount() == 1 && mode != 1;
        return true;
    } catch (const std::exception& e) {
        // Drops columns already added, so a failure gives a message and an empty grid, never a
        // half-filled one.
        grid = Grid{};
        message = QString::fromUtf8(e.what());
        return false;
    }
}

QString GridRowSqlKey(clsDD_Dsp& dd, const QString& baseTable, const RecordsetPtr& rows, long position)
{
    // State 0 is a closed recordset. With 3 records the positions 1 to 3 are valid, while 0 and 4
    // give an empty key.
    if (!rows || rows->State() == 0 || position < 1 || position > rows->RecordCount())
        return QString();
    // Moves the current record of the caller's recordset and leaves it there.
    rows->SetAbsolutePosition(position);
    return dd.MakeSqlKey(baseTable, rows);
}

RecordsetPtr SelectedLogicalRecords(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& baseTable,
                                    const RecordsetPtr& rows, const QList<long>& positions, bool readWrite)
{
    QStringList keys, types;
    lv::KeyFields(dd, baseTable, keys, types);
    QList<QList<Variant>> keyRows;
    for (long position : positions) {
        // Positions outside the rows are passed over, so fewer records than positions can be asked
        // for; with null rows none are.
        if (!rows || position < 1 || position > rows->RecordCount())
            continue;
        rows->SetAbsolutePosition(position);
        QList<Variant> values;
        // Read by name in the order of KeyFields, so rows must contain each key field of
        // baseTable.
        for (const QString& k : keys)
            values << rows->Fields(k).Value();
        keyRows << values;
    }
    return KeyedRecords::Open(dd, connection, baseTable, keyRows, readWrite);
}

}  // namespace MapSelectedRecords
