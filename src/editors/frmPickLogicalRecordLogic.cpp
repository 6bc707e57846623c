/*
 * Builds the SQL behind the logical-record picker. NarrowingCondition starts from the request's
 * filter and adds, joined by "and", a condition for each group of rows that is not to be offered;
 * ListSql puts the resulting text into the listing statement for the record type's top table. Rows
 * are compared through their key texts, so keys have to be built in the same form throughout. The
 * relations between records come from PickLogicalRecordServices, whose defaults return nothing and
 * so leave nothing out.
 */
#include "editors/frmPickLogicalRecordLogic.h"

#include "dictionary/clsDD_Dsp.h"
#include "editors/GridEditorListView.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"

RecordsetPtr PickLogicalRecordServices::GetChildLogicalRecords(const QString&, const QString&, const QString&,
                                                               const ConnectionPtr&)
{
    return nullptr;
}

QStringList PickLogicalRecordServices::GetChildRecordSqlKeys(const QString&, const QString&, const QString&,
                                                             const ConnectionPtr&)
{
    return {};
}

namespace frmPickLogicalRecordLogic {

namespace {

QString Join(const QString& w, const QString& part)
{
    // An empty condition so far must not leave a leading " and " in the statement.
    return w.isEmpty() ? part : w + QStringLiteral(" and ") + part;
}

QString ValueText(const Variant& v)
{
    // Null and Empty become an empty text before CStr is reached.
    return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
}

}  // namespace

// The row must be on a record. Key fields with the values 5 and 2 give "A = 5 and B = 2"; the
// field order and the spacing matter, because NarrowingCondition compares these texts as they
// stand.
QString MakeSqlKey(const QStringList& keyFields, const RecordsetPtr& row)
{
    QStringList parts;
    for (const QString& k : keyFields)
        parts << k + QStringLiteral(" = ") + modAdoUtilities::SqlLiteral(row->Fields(k).Value());
    return parts.join(QStringLiteral(" and "));
}

// Without the three version fields the condition fits each stored version of the record, whatever
// its approval or time.
QString MakeVersionlessLogicalRecordSqlId(const QStringList& idFields, const RecordsetPtr& row)
{
    if (!row || row->IsEOF() || row->IsBOF())
        return QString();
    static const QString versionFields = QStringLiteral("Approved|Timestamp|CoordinationID");
    QStringList parts;
    for (const QString& f : idFields) {
        if (versionFields.contains(f, Qt::CaseInsensitive))
            continue;
        parts << f + QStringLiteral(" = ") + modAdoUtilities::SqlLiteral(row->Fields(f).Value());
    }
    return parts.join(QStringLiteral(" and "));
}

QStringList IdFields(clsDD_Dsp& dd, const QString& logicalRecord)
{
    QStringList names;
    RecordsetPtr rs = dd.GetLogicalRecordIdFields(logicalRecord);
    // No recordset gives an empty list, as does one without rows.
    if (!rs)
        return names;
    for (; !rs->IsEOF(); rs->MoveNext())
        names << ValueText(rs->Fields(QStringLiteral("FieldName")).Value());
    rs->Close();
    return names;
}

QString NarrowingCondition(const PickLogicalRecordRequest& r, PickLogicalRecordServices& services)
{
    // The request's dictionary is used without a test, so the caller must have set it.
    clsDD_Dsp& dd = *r.dd;
    const QString table = dd.LogicalRecordToBaseTablename(r.logicalRecordName);
    QStringList keyFields, keyTypes;
    GridEditorListView::KeyFields(dd, table, keyFields, keyTypes);
    QString w = r.filter;

    // Other versions of the records the parent uses; the used version itself stays offered.
    if (!r.parentLogicalRecordName.isEmpty()) {
        // For each record the parent uses, all its versions are read and the keys of the others
        // collected. If version 7 is used and 5, 7 and 9 are stored, 5 and 9 go into the "not in"
        // list and 7 stays out of it.
        const QStringList idFields = IdFields(dd, r.logicalRecordName);
        RecordsetPtr used = services.GetChildLogicalRecords(r.parentLogicalRecordName, r.parentLogicalRecordSqlKey,
                                                            r.logicalRecordName, r.connection);
        QStringList values;
        QString field;
        for (; used && !used->IsEOF(); used->MoveNext()) {
            const QString key = MakeSqlKey(keyFields, used);
            // The record about to be replaced is passed over, so its other versions stay on offer:
            // picking one of them is how a version is exchanged.
            if (key == r.replacedSqlKey)
                continue;
            // One field name serves the whole value list, so this form fits tables whose key is a
            // single field.
            field = GridEditorListView::ExtractFieldNameFromSqlKey(key);
            auto versions = std::make_shared<db::Recordset>();
            versions->Open(QStringLiteral("select * from ") + table + QStringLiteral(" where ") +
                               MakeVersionlessLogicalRecordSqlId(idFields, used),
                           r.connection, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
            for (; !versions->IsEOF(); versions->MoveNext())
                if (MakeSqlKey(keyFields, versions) != key)
                    values << modAdoUtilities::SqlLiteral(versions->Fields(field).Value());
            versions->Close();
        }
        if (used)
            used->Close();
        // An empty list would give "not in ()", which is not valid SQL; the two lists below are
        // guarded for the same reason.
        if (!values.isEmpty())
            w = Join(w, field + QStringLiteral(" not in (") + values.join(QLatin1Char(',')) + QLatin1Char(')'));
    }

    // Rows already related to the parent row.
    if (!r.parentTableName.isEmpty()) {
        const QStringList keys =
            services.GetChildRecordSqlKeys(r.parentTableName, r.parentRecordSqlKey, table, r.connection);
        QStringList values;
        for (const QString& key : keys)
            if (key != r.replacedSqlKey)
                values << modAdoUtilities::SqlLiteral(GridEditorListView::ExtractValueFromSqlKey(key));
        // keys.first() exists here, since a value can only have come from a key.
        if (!values.isEmpty())
            w = Join(w, GridEditorListView::ExtractFieldNameFromSqlKey(keys.first()) + QStringLiteral(" not in (") +
                            values.join(QLatin1Char(',')) + QLatin1Char(')'));
    }

    if (!r.excludedSqlKeys.isEmpty()) {
        QStringList values;
        // These keys are left out without an exception for the replaced one.
        for (const QString& key : r.excludedSqlKeys)
            values << modAdoUtilities::SqlLiteral(GridEditorListView::ExtractValueFromSqlKey(key));
        w = Join(w, GridEditorListView::ExtractFieldNameFromSqlKey(r.excludedSqlKeys.first()) +
                        QStringLiteral(" not in (") + values.join(QLatin1Char(',')) + QLatin1Char(')'));
    }

    // The replaced record itself is not offered again: "ID = 5" becomes "ID <> 5".
    if (!r.replacedSqlKey.isEmpty())
        w = Join(w, QString(r.replacedSqlKey).replace(QStringLiteral(" = "), QStringLiteral(" <> ")));
    return w;
}

QString ListSql(const PickLogicalRecordRequest& r, const QString& where)
{
    clsDD_Dsp& dd = *r.dd;
    GridEditorListView::Query q;
    q.table = dd.LogicalRecordToBaseTablename(r.logicalRecordName);
    QStringList keyTypes;
    GridEditorListView::KeyFields(dd, q.table, q.keyFields, keyTypes);
    q.languageCode = dd.LanguageCode();
    q.timeZoneBiasMinutes = Utilities::TimeZoneBiasMinutes();
    const QList<GridEditorListView::Column> columns = GridEditorListView::ReadListView(dd, r.logicalRecordName);
    // The coordinate units are looked up on the connection only if some column needs them, and
    // once is enough for the whole list.
    for (const auto& c : columns)
        if (c.colDataType.startsWith(QLatin1String("kavloL"), Qt::CaseInsensitive)) {
            q.coordinateUnits = GridEditorListView::CoordinateUnits(r.connection);
            break;
        }
    return GridEditorListView::PickerSelect(columns, q, r.logicalRecordName, where);
}

}  // namespace frmPickLogicalRecordLogic
