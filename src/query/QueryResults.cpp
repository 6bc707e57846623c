// The display SELECT of the query window's results and the SqlKey of a result row.
#include "query/QueryResults.h"

#include "dictionary/clsDD_Dsp.h"
#include "editors/GridEditorListView.h"
#include "query/QueryBuilderCore.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"

namespace QueryResults {

namespace {

// Names from the dictionary go into the statement as they stand; anything else is refused.
bool IsPlainName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name)
        if (!c.isLetterOrNumber() && c != u'_')
            return false;
    return true;
}

} // namespace

QString BuildDisplaySql(QueryBuilderCore& builder, const QString& logicalRecord, QString& error)
{
    namespace lv = GridEditorListView;
    error.clear();
    clsDD_Dsp* dd = builder.DD_Dsp();
    if (!dd) {
        error = QStringLiteral("The data dictionary is not available.");
        return {};
    }
    for (const QueryConditionPtr& c : builder.Conditions())
        if (c->ConditionType == clsQueryCondition::ctGeoSelect) {
            error = QStringLiteral("Geographic selections are not available yet: the query was not run.");
            return {};
        }
    lv::Query query;
    query.table = builder.MainTable();
    lv::KeyFields(*dd, query.table, query.keyFields, query.keyTypes);
    const QList<lv::Column> columns = lv::ReadListView(*dd, logicalRecord);
    if (!IsPlainName(query.table) || query.keyFields.isEmpty() || columns.isEmpty()) {
        error = QStringLiteral("Records of the type ") + logicalRecord + QStringLiteral(" cannot be listed.");
        return {};
    }
    query.timeZoneBiasHours = Utilities::TimeZoneBiasHours();
    bool coordinates = false;
    QStringList items, order;
    for (const lv::Column& c : columns) {
        if (!IsPlainName(c.fieldName)) {
            error = QStringLiteral("The list of ") + logicalRecord + QStringLiteral(" names a column that cannot be shown.");
            return {};
        }
        if (!coordinates && (c.colDataType == QLatin1String("kavloLat") || c.colDataType == QLatin1String("kavloLon"))) {
            query.coordinateUnits = lv::CoordinateUnits(builder.DbConnection());
            coordinates = true;
        }
        items << lv::SelectItem(c, query);
        const QString sort = c.sort.trimmed().toUpper();
        if (sort == QLatin1String("ASC") || sort == QLatin1String("DESC"))
            order << QStringLiteral("v1.") + c.fieldName + u' ' + sort;
    }
    const QString where = builder.BuildSQL();
    if (!builder.SqlError().isEmpty()) {
        error = builder.SqlError();
        return {};
    }
    QString sql = QStringLiteral("select ") + items.join(QStringLiteral(", ")) + QStringLiteral(" from ") +
                  query.table + QStringLiteral(" v1");
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where;
    if (!order.isEmpty())
        sql += QStringLiteral(" order by ") + order.join(QStringLiteral(", "));
    return sql;
}

QString RowSqlKey(const QStringList& keyFields, const QStringList& keyTypes, const QList<Variant>& values)
{
    QStringList parts;
    for (int i = 0; i < keyFields.size(); ++i)
        parts << keyFields.at(i) + QStringLiteral(" = ") +
                     modAdoUtilities::SqlLiteralByAdoType(values.value(i), keyTypes.value(i));
    return parts.join(QStringLiteral(" and "));
}

} // namespace QueryResults
