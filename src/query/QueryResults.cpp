// The display SELECT of the query window's results and the SqlKey of a result row.
#include "query/QueryResults.h"

#include <QSet>
#include <algorithm>

#include "dictionary/clsDD_Dsp.h"
#include "editors/GridEditorListView.h"
#include "map/MapGeoSelect.h"
#include "query/QueryBuilderCore.h"
#include "query/clsGeoselectData.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"

namespace QueryResults {

namespace {

// Names from the dictionary go into the statement as they stand; anything else is refused.
using GridEditorListView::IsPlainName;

// The builder's stand-in for a condition's hit table, as its SQL names it.
QString GeoSubquery(const QString& table, int index)
{
    // The text must equal what the builder's SQL holds character for character, since it is found
    // by plain replacement. The closing bracket belongs to the match: without it, index 1 would
    // also be found at the start of index 12.
    return QStringLiteral("(select TmpLocationID from ") + table + QString::number(index) + u')';
}

// Runs every geographic condition of the builder (with run) and puts its hits into the where
// text; without run the statement names the hit tables, for reading.
bool PrepareGeoSelects(QueryBuilderCore& builder, QString& where, bool run, const GeoSelectFunction& geoSelect,
                       QString& error)
{
    const ConnectionPtr connection = builder.DbConnection();
    QStringList tables;
    QList<const clsQueryCondition*> conditions;
    // The two lists run in step: tables[i] is the hit table of conditions[i]. The bare pointers
    // are owned by the builder's list, which must not change until the loop below is done.
    for (const QueryConditionPtr& c : builder.Conditions())
        if (c->ConditionType == clsQueryCondition::ctGeoSelect && c->GeoselectIndex > 0) {
            tables << QStringLiteral("TmpMapQuery") + QString::number(c->GeoselectIndex);
            conditions << c.get();
        }
    // For reading, only the table name inside each subquery is exchanged, so this path needs no
    // connection.
    if (!run) {
        for (const clsQueryCondition* c : conditions)
            where.replace(GeoSubquery(QStringLiteral("pqtTmpTable"), c->GeoselectIndex),
                          GeoSubquery(QStringLiteral("TmpMapQuery"), c->GeoselectIndex));
        return true;
    }
    // Tested before the connection, so a query without geographic conditions does not fail here
    // for want of one.
    if (conditions.isEmpty())
        return true;
    if (!connection) {
        error = QStringLiteral("The data database is not available.");
        return false;
    }
    // The hit tables are the connection's own and go on every path out of here.
    MapGeoSelect::HitTableGuard drop(connection, tables);
    try {
        for (int i = 0; i < conditions.size(); ++i) {
            const clsQueryCondition* c = conditions[i];
            const bool ok = geoSelect ? geoSelect(connection, c->GeoselectData, tables[i], error)
                                      : GeoSelectOnMap(connection, c->GeoselectData, tables[i], error);
            // When a later condition fails, where already carries the number lists of the earlier
            // ones, so it is of no use to the caller after False.
            if (!ok)
                return false;
            // The numbers the hit table holds; an empty table is a subquery that gives none, so
            // that a negated condition keeps every record.
            QSet<qint32> seen;
            QList<qint32> ids;
            if (modAdoUtilities::QueryIsValid(tables[i], connection))
                for (const MapGeoSelect::Hit& h : MapGeoSelect::ReadHits(connection, tables[i]))
                    if (!seen.contains(h.locationId)) {
                        seen.insert(h.locationId);
                        ids << h.locationId;
                    }
            // Sorted and without repeats, the list does not depend on the order of the hits: 7, 3,
            // 7 gives "(3, 7)". The subquery's brackets go with it, so the list brings its own.
            std::sort(ids.begin(), ids.end());
            QStringList numbers;
            for (qint32 id : ids)
                numbers << QString::number(id);
            where.replace(GeoSubquery(QStringLiteral("pqtTmpTable"), c->GeoselectIndex),
                          numbers.isEmpty() ? QStringLiteral("(select LocationID from Location where 1 = 0)")
                                            : u'(' + numbers.join(QStringLiteral(", ")) + u')');
        }
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

// Declared ahead because PrepareDisplayQuery calls it before its definition further down.
bool PrepareDisplayQueryRun(QueryBuilderCore& builder, const QString& logicalRecord, DisplayQuery& query,
                            QString& error, bool run, const GeoSelectFunction& geoSelect);

} // namespace

bool GeoSelectOnMap(const ConnectionPtr& connection, const clsGeoselectData& selection, const QString& table,
                    QString& error)
{
    return ::MapGeoSelect::SelectForQuery(connection, selection.Layers, selection.Geometry, table, error);
}

bool PrepareDisplayQuery(QueryBuilderCore& builder, const QString& logicalRecord, DisplayQuery& query,
                         QString& error, const GeoSelectFunction& geoSelect)
{
    return PrepareDisplayQueryRun(builder, logicalRecord, query, error, true, geoSelect);
}

namespace {

// Both public entries come through here and differ in run. The table and key fields are handed to
// query last, so after False they are empty, while columns, items, order or where may be partly
// filled.
bool PrepareDisplayQueryRun(QueryBuilderCore& builder, const QString& logicalRecord, DisplayQuery& query,
                            QString& error, bool run, const GeoSelectFunction& geoSelect)
{
    namespace lv = GridEditorListView;
    error.clear();
    // Items and order are appended to below, so a query object used before must start empty.
    query = DisplayQuery{};
    clsDD_Dsp* dd = builder.DD_Dsp();
    if (!dd) {
        error = QStringLiteral("The data dictionary is not available.");
        return false;
    }
    lv::Query select;
    select.table = builder.MainTable();
    lv::KeyFields(*dd, select.table, select.keyFields, select.keyTypes);
    query.columns = lv::ReadListView(*dd, logicalRecord);
    // A type without key fields is refused too: KeySql would have nothing to select, and RowsSql
    // nothing to find a row by.
    bool plain = IsPlainName(select.table) && !select.keyFields.isEmpty() && !query.columns.isEmpty();
    for (const QString& k : select.keyFields)
        plain = plain && IsPlainName(k);
    if (!plain) {
        error = QStringLiteral("Records of the type ") + logicalRecord + QStringLiteral(" cannot be listed.");
        return false;
    }
    // The bias, like the coordinate units below, has to be in select before SelectItem is handed
    // it with a column.
    select.timeZoneBiasMinutes = Utilities::TimeZoneBiasMinutes();
    bool coordinates = false;
    for (const lv::Column& c : query.columns) {
        if (!IsPlainName(c.fieldName)) {
            error = QStringLiteral("The list of ") + logicalRecord + QStringLiteral(" names a column that cannot be shown.");
            return false;
        }
        // The units are read at most once, at the first latitude or longitude column, and not at
        // all for a list without one.
        if (!coordinates && (c.colDataType == QLatin1String("kavloLat") || c.colDataType == QLatin1String("kavloLon"))) {
            select.coordinateUnits = lv::CoordinateUnits(builder.DbConnection());
            coordinates = true;
        }
        // A dictionary-string column of a query lists the field itself: its kind only makes the
        // column text.
        if (c.colDataType.compare(QLatin1String("kavloDDString"), Qt::CaseInsensitive) == 0)
            query.items << c.fieldName;
        else
            query.items << lv::SelectItem(c, select);
        // The sort word goes into the statement, so only these two are let through: " desc" on a
        // field Name gives "v1.Name DESC", and other text leaves the column unsorted. Columns sort
        // in list view order, the first one leading.
        const QString sort = c.sort.trimmed().toUpper();
        if (sort == QLatin1String("ASC") || sort == QLatin1String("DESC"))
            query.order << QStringLiteral("v1.") + c.fieldName + u' ' + sort;
    }
    // SqlError is read after BuildSQL and decides alone; an empty text without an error is a query
    // with no condition.
    query.where = builder.BuildSQL();
    if (!builder.SqlError().isEmpty()) {
        error = builder.SqlError();
        return false;
    }
    // This has to follow BuildSQL, as it replaces the subqueries inside the text built there.
    if (!PrepareGeoSelects(builder, query.where, run, geoSelect, error))
        return false;
    query.table = select.table;
    query.keyFields = select.keyFields;
    query.keyTypes = select.keyTypes;
    return true;
}

} // namespace

QString BuildDisplaySql(QueryBuilderCore& builder, const QString& logicalRecord, QString& error)
{
    // The empty geoSelect is not called, because without run the hit tables are only named.
    DisplayQuery query;
    return PrepareDisplayQueryRun(builder, logicalRecord, query, error, false, {}) ? query.Sql() : QString();
}

namespace {

// The alias v1 is fixed here, and the items, keys and order terms are written with it. An empty
// where or order leaves out its whole clause.
QString Statement(const QStringList& items, const QString& table, const QString& where, const QStringList& order)
{
    QString sql = QStringLiteral("select ") + items.join(QStringLiteral(", ")) + QStringLiteral(" from ") + table +
                  QStringLiteral(" v1");
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where;
    if (!order.isEmpty())
        sql += QStringLiteral(" order by ") + order.join(QStringLiteral(", "));
    return sql;
}

} // namespace

QString DisplayQuery::Sql() const
{
    return Statement(items, table, where, order);
}

QString DisplayQuery::KeySql() const
{
    QStringList keys, byKey;
    for (int i = 0; i < keyFields.size(); ++i) {
        keys << QStringLiteral("v1.") + keyFields.at(i) + QStringLiteral(" as ") + KeyAlias(i);
        byKey << QStringLiteral("v1.") + keyFields.at(i);
    }
    // The key fields are added to a copy, so order stays as Sql needs it. Sorting by Name with the
    // key ID gives "order by v1.Name ASC, v1.ID".
    return Statement(keys, table, where, QStringList(order) << byKey);
}

QString DisplayQuery::KeyAlias(int i)
{
    // Counts from 0 but names from 1: KeyAlias(0) is "kavloKey1". The alias keeps a key apart from
    // a shown column of the same field.
    return QStringLiteral("kavloKey") + QString::number(i + 1);
}

bool DisplayQuery::IsRecordClass(int column) const
{
    return column >= 0 && column < columns.size() &&
           columns.at(column).colDataType.compare(QLatin1String("kavloClass"), Qt::CaseInsensitive) == 0;
}

QString DisplayQuery::ClassSql(const QStringList& sqlKeys) const
{
    QStringList literals;
    for (const QString& key : sqlKeys)
        literals << modAdoUtilities::SqlLiteral(Variant(key));
    // An empty "in ()" is not valid SQL; "in (Null)" is, and matches no row.
    if (literals.isEmpty())
        literals << QStringLiteral("Null");
    // Appending '' turns a Null maximum into an empty text, which val reads as 0; val itself does
    // not take Null.
    return QStringLiteral("select LogicalRecordSqlKey, val(max(Class) & '') as Class from Field_Supp "
                          "where LogicalRecordSqlKey in (") +
           literals.join(QStringLiteral(", ")) + QStringLiteral(") group by LogicalRecordSqlKey");
}

QStringList DisplayQuery::RowItems() const
{
    // Relies on items holding one entry per column. Class items are replaced and not removed, so
    // column i stays at position i and key i follows at columns.size() + i.
    QStringList all = items;
    for (int i = 0; i < columns.size(); ++i)
        if (IsRecordClass(i))
            all[i] = QStringLiteral("Null as ") + columns.at(i).fieldName;
    for (int i = 0; i < keyFields.size(); ++i)
        all << QStringLiteral("v1.") + keyFields.at(i) + QStringLiteral(" as ") + KeyAlias(i);
    return all;
}

QString DisplayQuery::AllRowsSql() const
{
    return Statement(RowItems(), table, where, {});
}

QString DisplayQuery::AllClassSql() const
{
    // Every record of the kind: the SqlKeys that begin with the first key field, one range of the
    // column's index rather than a key text built for each row found. Records the query did not
    // find are read too, and left unused.
    const QString first = keyFields.value(0) + QStringLiteral(" =");
    // "!" is the character right after the blank, so for a first key field ID the range from "ID =
    // " up to "ID =!" takes in the keys that begin with "ID = ".
    return QStringLiteral("select LogicalRecordSqlKey, val(max(Class) & '') as Class from Field_Supp "
                          "where LogicalRecordSqlKey >= ") +
           modAdoUtilities::SqlLiteral(Variant(first + u' ')) + QStringLiteral(" and LogicalRecordSqlKey < ") +
           modAdoUtilities::SqlLiteral(Variant(first + u'!')) + QStringLiteral(" group by LogicalRecordSqlKey");
}

// Rows are picked by key alone: the query's own where is not repeated and no order is given, so
// the caller places the rows by their key columns.
QString DisplayQuery::RowsSql(const QList<QList<Variant>>& keys) const
{
    const QStringList all = RowItems();
    QStringList terms;
    // A single key field gets one list: the keys 4 and 9 give "v1.ID in (4, 9)".
    if (keyFields.size() == 1) {
        QStringList literals;
        for (const QList<Variant>& row : keys)
            literals << modAdoUtilities::SqlLiteralByAdoType(row.value(0), keyTypes.value(0));
        if (!literals.isEmpty())
            terms << QStringLiteral("v1.") + keyFields.at(0) + QStringLiteral(" in (") +
                         literals.join(QStringLiteral(", ")) + u')';
    } else {
        // Several key fields must match together, row by row: (1, 2) and (3, 4) give "(v1.A = 1
        // and v1.B = 2) or (v1.A = 3 and v1.B = 4)". A list per field would also find (1, 4).
        for (const QList<Variant>& row : keys) {
            QStringList parts;
            for (int i = 0; i < keyFields.size(); ++i)
                parts << QStringLiteral("v1.") + keyFields.at(i) + QStringLiteral(" = ") +
                             modAdoUtilities::SqlLiteralByAdoType(row.value(i), keyTypes.value(i));
            terms << u'(' + parts.join(QStringLiteral(" and ")) + u')';
        }
    }
    // No rows asked for: a condition that holds for none.
    return Statement(all, table, terms.isEmpty() ? QStringLiteral("1 = 0") : terms.join(QStringLiteral(" or ")), {});
}

// Gives texts such as "A = 1 and B = 2", without the alias v1. The order of keyFields is part of
// the text, so the same record with its fields in another order yields a different key.
QString RowSqlKey(const QStringList& keyFields, const QStringList& keyTypes, const QList<Variant>& values)
{
    QStringList parts;
    for (int i = 0; i < keyFields.size(); ++i)
        parts << keyFields.at(i) + QStringLiteral(" = ") +
                     modAdoUtilities::SqlLiteralByAdoType(values.value(i), keyTypes.value(i));
    return parts.join(QStringLiteral(" and "));
}

} // namespace QueryResults
