// Editing one dictionary row in place, in the editor the dictionary assigns to its kind.
#include "dictionary/clsDD_Dsp.h"

#include "dictionary/DictionaryText.h"
#include "dictionary/RecordsetAccess.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

namespace {

QStringList ConditionFields(const QString& kind)
{
    if (kind == QLatin1String("DD_Dsp_Item"))
        return {QStringLiteral("ParentEntity"), QStringLiteral("TableName"), QStringLiteral("FieldName")};
    if (kind == QLatin1String("DD_Dsp_Entity"))
        return {QStringLiteral("Entity")};
    if (kind == QLatin1String("DD_Dsp_SpectralCurve"))
        return {QStringLiteral("CurveName")};
    if (kind == QLatin1String("DD_Dsp_DbPickList"))
        return {QStringLiteral("DbPickListName")};
    if (kind == QLatin1String("DD_Dsp_GridEditorPickList"))
        return {QStringLiteral("GridEditorPickListName")};
    if (kind == QLatin1String("DD_Dsp_Model"))
        return {QStringLiteral("ModelName")};
    if (kind == QLatin1String("DD_Dsp_ModelInput"))
        return {QStringLiteral("ModelName"), QStringLiteral("ModelInputSeq")};
    if (kind == QLatin1String("DD_Dsp_ModelOutput"))
        return {QStringLiteral("ModelName"), QStringLiteral("ModelOutputSeq")};
    return {};
}


// The SqlKey by which the dictionary's editors name the row handed in.
QString DictionaryRowKey(clsDD_Dsp& dd, const QString& kind, const QString& table, const RecordsetPtr& row)
{
    RecordsetPtr keys = dd.TableNameToKeyFields(table);
    const bool described = !ddrs::NoRows(keys);
    ddrs::Close(keys);
    if (described)
        return dd.MakeSqlKey(table, row);
    // The dictionary's own tables have no key rows: their rows are named by the entity's name
    // fields, as the grid editor names the rows it lists.
    QStringList fields;
    if (RecordsetPtr entity = dd.GetEntityInfo(kind, true)) {
        if (!ddrs::AtEnd(entity))
            fields = ddrs::Text(entity, QStringLiteral("NameField")).split(QLatin1Char('|'), Qt::SkipEmptyParts);
        ddrs::Close(entity);
    }
    QStringList parts;
    for (const QString& field : std::as_const(fields)) {
        if (!ddrs::HasField(row, field))
            return dd.MakeSqlKey(table, row);
        parts << field + QStringLiteral(" = ") + dd.SqlLiteral(ddrs::Value(row, field));
    }
    return parts.isEmpty() ? dd.MakeSqlKey(table, row) : parts.join(QStringLiteral(" and "));
}

// The label the record editor shows for a column of the row, the column's name without one.
QString ItemLabel(clsDD_Dsp& dd, const QString& kind, const QString& column)
{
    QString label;
    if (RecordsetPtr item = dd.GetItemInfo(kind, dd.EntityToTableName(kind), column, true)) {
        if (!ddrs::AtEnd(item) && ddrs::HasField(item, QStringLiteral("Label")))
            label = ddrs::Text(item, QStringLiteral("Label"));
        ddrs::Close(item);
    }
    return label.isEmpty() ? column : label;
}

// Why the edited dictionary row may not be stored, in the user's words; "" when it may: its
// identity must stay its own (originalCondition finds the row as it was handed in) and every pick
// list it names must exist.
QString DictionaryRowProblem(clsDD_Dsp& dd, const QString& kind, const QString& table, const RecordsetPtr& row,
                             const QString& originalCondition)
{
    const QString quotedTable = ddtext::QuoteIdentifier(table);
    const QString condition = dd.DictionaryRowCondition(kind, row);
    if (!condition.isEmpty() && condition != originalCondition &&
        ddrs::Exists(dd.Connection(), QStringLiteral("select * from ") + quotedTable + QStringLiteral(" where (") +
                                       condition + QStringLiteral(")") +
                                       (originalCondition.isEmpty()
                                            ? QString()
                                            : QStringLiteral(" and not (") + originalCondition + QStringLiteral(")")))) {
        QStringList values, fields;
        for (const QString& field : ConditionFields(kind)) {
            fields << field;
            values << field + QStringLiteral(" \"") + ddrs::Text(row, field) + QLatin1Char('"');
        }
        return QStringLiteral("The dictionary holds a row of ") + table + QStringLiteral(" with ") +
               values.join(QStringLiteral(", ")) + QStringLiteral(" already. Give this row another ") +
               fields.join(QStringLiteral(", ")) + QStringLiteral(", or Cancel.");
    }
    // Each kind of pick list a row can name, by the column that names it.
    const struct {
        const char* column;
        const char* table;
        const char* nameField;
        const char* what;
    } references[] = {
        {"PickListRef", "DD_Dsp_PickList", "PickListName", "pick list"},
        {"DbPickListRef", "DD_Dsp_DbPickList", "DbPickListName", "database pick list"},
        {"GePickListRef", "DD_Dsp_GridEditorPickList", "GridEditorPickListName", "grid editor pick list"},
    };
    for (const auto& r : references) {
        const QString column = QLatin1String(r.column);
        if (!ddrs::HasField(row, column))
            continue;
        const QString name = ddrs::Text(row, column);
        if (name.isEmpty())
            continue;
        const QString lists = QLatin1String(r.table) + QLatin1Char('_') + dd.LanguageCode();
        if (!ddrs::Exists(dd.Connection(), QStringLiteral("select * from ") + ddtext::QuoteIdentifier(lists) +
                                            QStringLiteral(" where ") + ddtext::QuoteIdentifier(QLatin1String(r.nameField)) +
                                            QStringLiteral(" = ") + dd.SqlLiteral(Variant(name))))
            return ItemLabel(dd, kind, column) + QStringLiteral(": the dictionary has no ") + QLatin1String(r.what) +
                   QStringLiteral(" named \"") + name + QStringLiteral("\". Name one that exists, or leave it empty.");
    }
    return QString();
}

}  // namespace

QString clsDD_Dsp::DictionaryTableOf(const QString& kind) const
{
    if (kind == QLatin1String("DD_Dsp_DbPickList") || kind == QLatin1String("DD_Dsp_GridEditorPickList"))
        return kind + QLatin1Char('_') + m_languageCode;
    return kind;
}

QString clsDD_Dsp::DictionaryRowCondition(const QString& kind, const RecordsetPtr& row) const
{
    QStringList terms;
    for (const QString& field : ConditionFields(kind))
        terms << ddtext::QuoteIdentifier(field) + QStringLiteral(" = ") + SqlLiteral(ddrs::Value(row, field));
    return terms.join(QStringLiteral(" and "));
}

void clsDD_Dsp::DisplayDictionary(const RecordsetPtr& row, const QString& kindIn)
{
    QString kind = kindIn;
    QString table, editor, config;
    try {
        RecordsetPtr entity = GetEntityInfo(kind, true);
        if (entity) {
            table = ddrs::Text(entity, QStringLiteral("TableName"));
            editor = ddrs::Text(entity, QStringLiteral("Editor"));
            if (editor == QLatin1String("Tree View"))
                editor = ddrs::Text(entity, QStringLiteral("TreeViewEditor"));
            config = ddrs::Text(entity, QStringLiteral("EditorExtra"));
            ddrs::Close(entity);
        } else if (RecordsetPtr grid = GetGridEditorPickListInfo(kind + QStringLiteral("Grid"), true)) {
            kind = ddrs::Text(grid, QStringLiteral("GePlEntity"));
            table = EntityToTableName(kind);
            if (table.isEmpty())
                table = kind;
            editor = QStringLiteral("GridEditor");
            config = kindIn + QStringLiteral("Grid");
            ddrs::Close(grid);
        } else {
            table = kind;
            editor = QStringLiteral("RecordEditor");
        }

        QString condition, key;
        if (row && !ddrs::AtEnd(row) && !ddrs::AtStart(row)) {
            if (kind == QLatin1String("DD_Dsp_DbPickList") || kind == QLatin1String("DD_Dsp_GridEditorPickList"))
                table = DictionaryTableOf(kind);
            condition = DictionaryRowCondition(kind, row);
            try {
                key = DictionaryRowKey(*this, kind, table, row);
            } catch (const VbError&) {
                key.clear();
            }
        }

        if (m_editors && editor == QLatin1String("GridEditor")) {
            GridEditorRequest request;
            request.connection = m_dictionary;
            request.accessRights = m_accessRights;
            request.configName = config;
            request.selectedSqlKey = key;
            m_editors->RunGridEditor(request);
        } else if (m_editors && editor == QLatin1String("RecordEditor") && !condition.isEmpty()) {
            // Only a row found again by its condition is shown; without one there is nothing to edit.
            RecordsetPtr rs = ddrs::Open(m_dictionary,
                                         QStringLiteral("select * from ") + ddtext::QuoteIdentifier(table) +
                                             QStringLiteral(" where ") + condition,
                                         db::adOpenKeyset, db::adLockOptimistic);
            RecordEditorRequest request;
            // Stored on Save, so that a row that cannot be stored leaves the editor open with
            // the user's edits and says why in words.
            request.store = [this, kind, table, rs, condition](QString& message) {
                message = DictionaryRowProblem(*this, kind, table, rs, condition);
                if (!message.isEmpty())
                    return false;
                if (rs->EditMode() != db::adEditInProgress && rs->EditMode() != db::adEditAdd)
                    return true;
                try {
                    rs->Update();
                } catch (const std::exception& e) {
                    message = QStringLiteral("The row could not be saved: ") + db::ReasonOf(e);
                    return false;
                }
                return true;
            };
            request.dataRecord = rs;
            request.accessRights = m_accessRights;
            request.entity = kind;
            request.tableName = table;
            request.title = QStringLiteral("Display/Edit ") + kind;
            request.supportNulls = m_supportNulls;
            if (!ddrs::AtEnd(rs) && m_editors->RunRecordEditor(request) &&
                (rs->EditMode() == db::adEditInProgress || rs->EditMode() == db::adEditAdd))
                rs->Update();
            ddrs::Close(rs);
        }
    } catch (const VbError& e) {
        ShowError(QStringLiteral("Unable to edit the dictionary row of ") + kindIn + QStringLiteral(".\r\n\r\n") +
                  e.Description());
    }
    ClearAllCaches();
}
