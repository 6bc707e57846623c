// Editing one dictionary row in place, in the editor the dictionary assigns to its kind.
#include "dictionary/clsDD_Dsp.h"

#include "dictionary/DictionaryText.h"
#include "dictionary/RecordsetAccess.h"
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
                key = MakeSqlKey(table, row);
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
