#include "records/RecordCompare.h"

#include <QStringList>

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/clsWaitWindow.h"
#include "shared/modAdoUtilities.h"

namespace {

bool CompareHasRow(const RecordsetPtr& rs)
{
    return rs && !ddrs::AtEnd(rs);
}

// The database's text order: letters compared without regard to case (ASCII, as its NOCASE).
int NoCaseCompare(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'a' && x <= u'z')
            x = char16_t(x - 32);
        if (y >= u'a' && y <= u'z')
            y = char16_t(y - 32);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// A supplementary relation chain ends here: the dictionary's relations may loop.
constexpr int kSupplementaryDepth = 8;

}  // namespace

RecordCompare::RecordCompare(clsDD_Dsp& dd, ConnectionPtr source, ConnectionPtr target)
    : m_dd(dd), m_source(std::move(source)), m_target(std::move(target))
{
}

RecordCompare::~RecordCompare() = default;

QString RecordCompare::CellValueText(const Variant& value)
{
    return IsNull(value) || IsEmpty(value) ? QString() : CStr(value);
}

int RecordCompare::CompareKeyValues(const Variant& a, const Variant& b)
{
    const bool aNull = IsNull(a) || IsEmpty(a);
    const bool bNull = IsNull(b) || IsEmpty(b);
    if (aNull || bNull)
        return aNull && bNull ? 0 : (aNull ? -1 : 1);
    const bool text = a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString;
    if (!text) {
        bool okA = false, okB = false;
        const double x = a.toDouble(&okA), y = b.toDouble(&okB);
        if (okA && okB)
            return x < y ? -1 : (x > y ? 1 : 0);
    }
    return NoCaseCompare(CellValueText(a), CellValueText(b));
}

bool RecordCompare::Compare(const QString& logicalRecordName, const QString& sourceSqlId, const QString& targetSqlId,
                            clsWaitWindow* wait)
{
    m_lines.clear();
    m_stop = false;
    m_logicalRecordName = logicalRecordName;
    m_wait = wait;
    RecordsetPtr source = m_dd.GetLogicalRecordBySqlId(sourceSqlId, logicalRecordName, m_source, false);
    RecordsetPtr target = m_dd.GetLogicalRecordBySqlId(targetSqlId, logicalRecordName, m_target, false);
    if (!CompareHasRow(source) || !CompareHasRow(target)) {
        ddrs::Close(source);
        ddrs::Close(target);
        return false;
    }
    RecordsetPtr entity = m_dd.GetEntityInfo(m_dd.LogicalRecordToEntityName(logicalRecordName));
    if (m_wait)
        m_wait->CreateWaitWindow(1, 10, QStringLiteral("Comparing records..."), QString(), QString());
    if (CompareHasRow(entity))
        CompareEntity(entity, source, target, 0);
    if (m_wait)
        m_wait->CloseWaitWindow();
    ddrs::Close(entity);
    ddrs::Close(source);
    ddrs::Close(target);
    return true;
}

void RecordCompare::CompareEntity(const RecordsetPtr& entity, const RecordsetPtr& source, const RecordsetPtr& target,
                                  int parentLevel)
{
    if (m_stop)
        return;
    if (m_wait && (m_wait->PollCanceled() || m_wait->Canceled())) {
        m_stop = true;
        Line cancel;
        cancel.kind = CanceledLine;
        cancel.label = QStringLiteral("*** Comparison Canceled ***");
        m_lines << cancel;
        return;
    }
    const int level = parentLevel + 1;
    const qsizetype at = m_lines.size();
    Line line;
    line.kind = EntityLine;
    line.level = level;
    line.label = QLatin1Char('[') + ddrs::Text(entity, QStringLiteral("Label")) + QLatin1Char(']');
    m_lines << line;
    if (m_wait)
        m_wait->UpdateWaitWindow(level);
    CompareItems(entity, source, target, level);
    CompareChildEntities(entity, source, target, level);
    if (m_lines.size() == at + 1) {
        m_lines.removeAt(at);
        return;
    }
    const QString name = ddrs::Text(entity, QStringLiteral("Entity"));
    Line& kept = m_lines[at];
    kept.sourceMissing = !CompareHasRow(source);
    kept.targetMissing = !CompareHasRow(target);
    if (!kept.sourceMissing)
        kept.source = m_dd.GetEntityInstanceName(name, source);
    if (!kept.targetMissing)
        kept.target = m_dd.GetEntityInstanceName(name, target);
}

void RecordCompare::AddItem(const QString& label, const RecordsetPtr& source, const RecordsetPtr& target,
                            const QString& field, int level, const QString& field2)
{
    const bool hasSource = CompareHasRow(source), hasTarget = CompareHasRow(target);
    const auto text = [](const RecordsetPtr& rows, bool has, const QString& name) {
        return has && ddrs::HasField(rows, name) ? CellValueText(ddrs::Value(rows, name)) : QString();
    };
    const QString a = text(source, hasSource, field), b = text(target, hasTarget, field);
    const QString a2 = field2.isEmpty() ? QString() : text(source, hasSource, field2);
    const QString b2 = field2.isEmpty() ? QString() : text(target, hasTarget, field2);
    // An item of two fields (latitude and longitude) differs when either does.
    const bool equal = hasSource && hasTarget ? a == b && a2 == b2
                                              : (hasSource ? a.isEmpty() && a2.isEmpty()
                                                           : (hasTarget ? b.isEmpty() && b2.isEmpty() : true));
    if (equal)
        return;
    // Its row shows both fields on each side, in the order its label names them (the second
    // first: "Latitude / Longitude"), so that a change in one of them is seen.
    const auto shown = [&](const QString& first, const QString& second) {
        return field2.isEmpty() || (first.isEmpty() && second.isEmpty()) ? first
                                                                         : second + QStringLiteral(" / ") + first;
    };
    Line line;
    line.kind = ItemLine;
    line.level = level + 1;
    line.label = label.isEmpty() ? field : label;
    line.source = shown(a, a2);
    line.target = shown(b, b2);
    line.sourceMissing = !hasSource;
    line.targetMissing = !hasTarget;
    m_lines << line;
}

void RecordCompare::CompareItems(const RecordsetPtr& entity, const RecordsetPtr& source, const RecordsetPtr& target,
                                 int level)
{
    const QString name = ddrs::Text(entity, QStringLiteral("Entity"));
    const QString table = ddrs::Text(entity, QStringLiteral("TableName"));
    RecordsetPtr items = m_dd.GetItemInfoList(name);
    for (; CompareHasRow(items); ddrs::MoveNext(items))
        AddItem(ddrs::Text(items, QStringLiteral("Label")), source, target,
                ddrs::Text(items, QStringLiteral("FieldName")), level, ddrs::Text(items, QStringLiteral("FieldName2")));
    ddrs::Close(items);
    RecordsetPtr relations = m_dd.GetLogicalRecordSupplementalRelations(m_logicalRecordName, table);
    for (; CompareHasRow(relations); ddrs::MoveNext(relations)) {
        if (IsNull(ddrs::Value(relations, QStringLiteral("Fields"))))
            continue;
        const QString suppTable = ddrs::Text(relations, QStringLiteral("SuppTableName"));
        const QStringList fields = ddrs::Text(relations, QStringLiteral("Fields")).split(QLatin1Char('|'), Qt::SkipEmptyParts);
        RecordsetPtr entities = m_dd.TableNameToEntities(suppTable);
        for (; CompareHasRow(entities); ddrs::MoveNext(entities)) {
            const QString suppEntity = ddrs::Text(entities, QStringLiteral("Entity"));
            for (const QString& field : fields) {
                RecordsetPtr item = m_dd.GetItemInfo(suppEntity, suppTable, field, true);
                if (CompareHasRow(item))
                    AddItem(ddrs::Text(item, QStringLiteral("Label")), source, target, field, level);
                ddrs::Close(item);
            }
        }
        ddrs::Close(entities);
    }
    ddrs::Close(relations);
    if (table.compare(QLatin1String("Location"), Qt::CaseInsensitive) == 0)
        CompareGeometry(source, target, level);
}

QString RecordCompare::LocationGml(const RecordsetPtr& location) const
{
    QString gml;
    MapGeometryStore* store = m_dd.MapGeometry();
    LocationGeometrySource* geometries = store ? store->GeometrySource() : nullptr;
    if (geometries && CompareHasRow(location) && !geometries->LocationGml(location, QString(), QString(), QString(), gml))
        gml.clear();
    return gml;
}

void RecordCompare::CompareGeometry(const RecordsetPtr& source, const RecordsetPtr& target, int level)
{
    // Two locations that differ only on the map differ all the same.
    if (LocationGml(source) == LocationGml(target))
        return;
    UnitsFormatter* units = m_dd.GetUnitsFormatter();
    const auto shown = [units](const RecordsetPtr& location) {
        if (!CompareHasRow(location))
            return QStringLiteral("Empty");
        return units ? units->GeometryToDisplayString(location) : QString();
    };
    Line line;
    line.kind = ItemLine;
    line.level = level + 1;
    line.label = QStringLiteral("Geometry");
    line.source = shown(source);
    line.target = shown(target);
    m_lines << line;
}

void RecordCompare::AddSupplementaryJoins(const QString& table, const QString& alias, QString& join, QString& columns,
                                          QStringList& order, int& counter, int depth)
{
    if (depth > kSupplementaryDepth)
        return;
    RecordsetPtr relations = m_dd.GetLogicalRecordSupplementalRelations(m_logicalRecordName, table);
    for (; CompareHasRow(relations); ddrs::MoveNext(relations)) {
        const QString suppTable = ddrs::Text(relations, QStringLiteral("SuppTableName"));
        const QString suppAlias = QStringLiteral("s") + QString::number(++counter);
        QStringList conditions;
        RecordsetPtr pairs = m_dd.GetRelationFields(ddrs::Text(relations, QStringLiteral("JoinName")));
        for (; CompareHasRow(pairs); ddrs::MoveNext(pairs))
            conditions << alias + QStringLiteral(".[") + ddrs::Text(pairs, QStringLiteral("Field1")) +
                              QStringLiteral("] = ") + suppAlias + QStringLiteral(".[") +
                              ddrs::Text(pairs, QStringLiteral("Field2")) + QLatin1Char(']');
        ddrs::Close(pairs);
        if (conditions.isEmpty())
            continue;
        join = QLatin1Char('(') + join + QStringLiteral(" left outer join ") + suppTable + QLatin1Char(' ') + suppAlias +
               QStringLiteral(" on ") + conditions.join(QStringLiteral(" and ")) + QLatin1Char(')');
        const QStringList fields =
            ddrs::Text(relations, QStringLiteral("Fields")).split(QLatin1Char('|'), Qt::SkipEmptyParts);
        for (const QString& field : fields) {
            columns += QStringLiteral(", ") + suppAlias + QStringLiteral(".[") + field + QLatin1Char(']');
            order << suppAlias + QStringLiteral(".[") + field + QLatin1Char(']');
        }
        AddSupplementaryJoins(suppTable, suppAlias, join, columns, order, counter, depth + 1);
    }
    ddrs::Close(relations);
}

RecordsetPtr RecordCompare::ChildRows(const RecordsetPtr& child, const QString& parentTable, const RecordsetPtr& parent,
                                      const ConnectionPtr& connection)
{
    if (!CompareHasRow(parent))
        return nullptr;
    const QString childTable = ddrs::Text(child, QStringLiteral("TableName"));
    const QString parentKey = clsDD_Dsp::AddAliasToSqlKey(m_dd.MakeSqlKey(parentTable, parent), parentTable);
    QString join = m_dd.GetChildJoinSql(parentTable, childTable);
    if (join.isEmpty())
        return nullptr;
    QString columns;
    QStringList order;
    int counter = 0;
    AddSupplementaryJoins(childTable, childTable, join, columns, order, counter, 1);
    for (const QString& field :
         ddrs::Text(child, QStringLiteral("SortFields")).split(QLatin1Char('|'), Qt::SkipEmptyParts))
        order << childTable + QLatin1Char('.') + field.trimmed() + QStringLiteral(" ASC");
    QString sql = QStringLiteral("select ") + childTable + QStringLiteral(".*") + columns + QStringLiteral(" from ") +
                  join + QStringLiteral(" where ") + parentKey;
    const QString filterField = ddrs::Text(child, QStringLiteral("TableFilterField"));
    if (!filterField.isEmpty())
        sql += QStringLiteral(" and ") + childTable + QLatin1Char('.') + filterField + QStringLiteral(" = ") +
               modAdoUtilities::SqlLiteral(ddrs::Value(child, QStringLiteral("TableFilterValue")));
    if (!order.isEmpty())
        sql += QStringLiteral(" order by ") + order.join(QStringLiteral(", "));
    return ddrs::OpenReadOnly(connection, sql);
}

int RecordCompare::CompareRowKeys(const QStringList& sortFields, const RecordsetPtr& source, const RecordsetPtr& target)
{
    const bool s = CompareHasRow(source), t = CompareHasRow(target);
    if (!s && !t)
        return 0;
    if (!t)
        return -1;
    if (!s)
        return 1;
    for (const QString& field : sortFields) {
        if (!ddrs::HasField(source, field) || !ddrs::HasField(target, field))
            return 0;
        const int order = CompareKeyValues(ddrs::Value(source, field), ddrs::Value(target, field));
        if (order != 0)
            return order;
    }
    return 0;
}

void RecordCompare::CompareChildEntities(const RecordsetPtr& entity, const RecordsetPtr& source,
                                         const RecordsetPtr& target, int level)
{
    if (m_stop || (!CompareHasRow(source) && !CompareHasRow(target)))
        return;
    const QString name = ddrs::Text(entity, QStringLiteral("Entity"));
    if (name == QLatin1String("Links"))
        return;
    const QString table = ddrs::Text(entity, QStringLiteral("TableName"));
    RecordsetPtr children = m_dd.GetAllChildEntities(name);
    // Each child entity's own row, read before any is compared.
    QList<RecordsetPtr> childEntities;
    for (; CompareHasRow(children); ddrs::MoveNext(children)) {
        RecordsetPtr info = m_dd.GetEntityInfo(ddrs::Text(children, QStringLiteral("Entity")), true);
        if (CompareHasRow(info))
            childEntities << info;
    }
    for (const RecordsetPtr& child : std::as_const(childEntities)) {
        if (m_stop)
            break;
        const QString childTable = ddrs::Text(child, QStringLiteral("TableName"));
        RecordsetPtr s, t;
        if (childTable.compare(table, Qt::CaseInsensitive) == 0) {
            s = CompareHasRow(source) ? ddrs::CloneOf(source) : nullptr;
            t = CompareHasRow(target) ? ddrs::CloneOf(target) : nullptr;
            if (s)
                ddrs::MoveFirst(s);
            if (t)
                ddrs::MoveFirst(t);
        } else {
            s = ChildRows(child, table, source, m_source);
            t = ChildRows(child, table, target, m_target);
        }
        QStringList sortFields;
        for (const QString& field :
             ddrs::Text(child, QStringLiteral("SortFields")).split(QLatin1Char('|'), Qt::SkipEmptyParts))
            sortFields << field.trimmed();
        while (!m_stop && (CompareHasRow(s) || CompareHasRow(t))) {
            const int order = CompareRowKeys(sortFields, s, t);
            if (order < 0) {
                CompareEntity(child, s, nullptr, level);
                ddrs::MoveNext(s);
            } else if (order == 0) {
                CompareEntity(child, s, t, level);
                ddrs::MoveNext(s);
                ddrs::MoveNext(t);
            } else {
                CompareEntity(child, nullptr, t, level);
                ddrs::MoveNext(t);
            }
        }
        ddrs::Close(s);
        ddrs::Close(t);
    }
    for (RecordsetPtr& child : childEntities)
        ddrs::Close(child);
    ddrs::Close(children);
}
