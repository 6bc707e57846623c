// Node classification, the record events of the dictionary and the broadcasts of the command bus.
#include "tree/ui/frmTreeView.h"

#include <QMdiSubWindow>
#include <QSet>
#include <QTimer>
#include <utility>

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/grid/FlexGrid.h"
#include "shared/modAdoUtilities.h"
#include "shell/clsActionMgr.h"
#include "shell/clsFormMgr.h"
#include "tree/TreeViewRules.h"

int frmTreeView::GetNodeHiClassification(const QString& entity, const QString& sqlKey)
{
    RecordsetPtr info = m_DD_Dsp->GetEntityInfo(entity, true);
    if (!info || ddrs::AtEnd(info))
        return 1;
    const QString table = ddrs::Text(info, QStringLiteral("TableName"));
    const QString editor = ddrs::Text(info, QStringLiteral("TreeViewEditor"));
    const QString extra = ddrs::Text(info, QStringLiteral("EditorExtra"));
    if (editor.isEmpty() || editor == QLatin1String("Diagram") || editor == QLatin1String("Security Information") ||
        editor == QLatin1String("Certification Status Log"))
        return 1;
    if (editor == QLatin1String("Operating Characteristics"))
        return m_services->GetHiClassificationOfChildren(QStringLiteral("Certification"), QStringLiteral("Certification"),
                                                         sqlKey, QStringLiteral("ApprovalComment"));
    if (editor == QLatin1String("GridEditor")) {
        RecordsetPtr pick = m_DD_Dsp->GetGridEditorPickListInfo(extra, true);
        const QString gridEntity = pick && !ddrs::AtEnd(pick) ? ddrs::Text(pick, QStringLiteral("GePlEntity")) : QString();
        const QString childTable = gridEntity.isEmpty() ? QString() : m_DD_Dsp->EntityToTableName(gridEntity);
        if (childTable.isEmpty())
            return 1;
        return m_services->GetHiClassificationOfChildren(m_services->EntityToLogicalRecordName(entity), table, sqlKey,
                                                         childTable);
    }
    if (editor == QLatin1String("RecordEditor")) {
        RecordsetPtr supp = m_services->GetSuppFieldDataByEntity(entity, sqlKey);
        const int level = m_services->GetSuppFieldDataHiClassification(supp);
        ddrs::Close(supp);
        return level;
    }
    if (editor == QLatin1String("Link") && entity != QLatin1String("Coupling"))
        return m_services->GetHiClassificationOfRecordAndChildren(QStringLiteral("Certification"), table, sqlKey);
    RecordsetPtr supp = m_DD_Dsp->GetSuppFieldData(table, sqlKey);
    const int level = m_services->GetSuppFieldDataHiClassification(supp);
    ddrs::Close(supp);
    return level;
}

void frmTreeView::m_DD_Dsp_BeforeRecordDelete(const QString& tableName, const QString& sqlKey)
{
    // A deletion inside a transaction may still be rolled back: remember where the nodes were.
    const bool pending = m_Connection && m_Connection->TransactionLevel() > 0;
    for (int row = m_grdTree->Rows() - 1; row >= 0; --row)
        if (IsNodeTableAndKey(row, tableName, sqlKey) || IsNodeJoinTableAndKey(row, tableName, sqlKey)) {
            const int parent = GetParentNode(row);
            if (pending && IsValidNode(parent))
                m_removedInTransaction.append({tableName, sqlKey, GetNodeEntity(parent), GetNodeSqlKey(parent)});
            RemoveNode(row);
        }
    if (pending && !m_removedInTransaction.isEmpty() && !m_removalCheckPending) {
        m_removalCheckPending = true;
        QTimer::singleShot(0, this, [this] { CheckRemovedNodes(); });
    }
}

void frmTreeView::CheckRemovedNodes()
{
    if (m_Connection && m_Connection->TransactionLevel() > 0) {
        // Still inside the deletion (a message of it is open): look again shortly.
        QTimer::singleShot(50, this, [this] { CheckRemovedNodes(); });
        return;
    }
    m_removalCheckPending = false;
    const QList<RemovedNode> removed = std::exchange(m_removedInTransaction, {});
    if (!m_Connection || !m_loaded)
        return;
    QList<QPair<QString, QString>> parents;
    for (const RemovedNode& r : removed) {
        const QPair<QString, QString> parent{r.parentEntity, r.parentSqlKey};
        if (parents.contains(parent))
            continue;
        bool stillThere = false;
        try {
            // Node keys were made by the dictionary from the rows read: field names and literals.
            stillThere = CLng(modAdoUtilities::ScalarQuery(m_Connection, QStringLiteral("select count(*) from ") +
                                                                             r.table + QStringLiteral(" where ") +
                                                                             r.sqlKey)) > 0;
        } catch (const std::exception&) {
            stillThere = false;
        }
        if (stillThere)
            parents.append(parent);
    }
    for (const auto& [entity, key] : parents) {
        // Every node of that record, each found afresh since reloading moves the rows below it.
        QSet<int> done;
        for (int row = FindNode(entity, key); IsValidNode(row) && !done.contains(row);) {
            RemoveChildNodes(row);
            ReloadNodeChildren(row, NodeLevel(row) + 1);
            done.insert(row);
            row = -1;
            for (int r = 0; r < m_grdTree->Rows(); ++r)
                if (IsNodeEntityAndKey(r, entity, key) && !done.contains(r)) {
                    row = r;
                    break;
                }
        }
    }
    if (!parents.isEmpty())
        HighlightNodes(m_SelectedEntity, m_SelectedSqlKey);
}

void frmTreeView::RefreshLogicalRecordNodes(const QString& logicalRecordName, const QString& sqlKey)
{
    if (!m_DD_Dsp || !m_loaded)
        return;
    const QString base = m_DD_Dsp->LogicalRecordToBaseTablename(logicalRecordName);
    const int rows = m_grdTree->Rows();
    int matched = 0;
    bool rootDone = false;
    for (int row = 0; row < rows && row < m_grdTree->Rows(); ++row) {
        if (GetNodeTableName(row) == base && GetNodeSqlKey(row) == sqlKey) {
            RecordsetPtr record = m_services->GetLogicalRecordBySqlKey(sqlKey, logicalRecordName, false);
            RefreshNodeLabel(row, GetNodeEntity(row), record);
            const QString approved = record && !ddrs::AtEnd(record) && ddrs::HasField(record, QStringLiteral("Approved"))
                                         ? ddrs::Text(record, QStringLiteral("Approved"))
                                         : QString();
            if (!approved.isEmpty()) {
                SetNodeCellText(row, colApproved, approved);
                SetNodePictureKey(row, IsNodeShared(row) ? QStringLiteral("Shared") + approved : approved);
                PropagateNodePicture(row);
            }
            if (row == 0) {
                UpdateCaption();
                rootDone = true;
            }
            ++matched;
        }
        if (GetNodeEntity(row) == QLatin1String("Coupling")) {
            QString table;
            RefreshNodeLabel(row, GetNodeEntity(row), OpenNodeRecordset(row, false, table));
        }
    }
    const int current = CurrentRow();
    if (base == QLatin1String("Location") && IsValidNode(current) && m_FormMgr && m_FormMgr->CurrentForm() == this &&
        IsNodeTableAndKey(current, base, sqlKey)) {
        if (matched == 0)
            return;
        DoNodeClick(current, colLabel, true);
    }
    if (matched == 0 || rootDone || !IsValidNode(0))
        return;
    RecordsetPtr root = m_services->GetLogicalRecordBySqlKey(GetNodeSqlKey(0), GetNodeLogicalRecordName(0), false);
    RefreshNodeLabel(0, GetNodeEntity(0), root);
    UpdateCaption();
}

void frmTreeView::PropagateNodePicture(int row)
{
    const QString picture = NodePictureKey(row);
    for (int c = GetFirstChildNode(row); IsValidNode(c); c = GetNextSiblingNode(c)) {
        if (IsPlaceholder(c) || GetNodeLogicalRecordName(c) != GetNodeLogicalRecordName(row))
            continue;
        SetNodePictureKey(c, picture);
        SetNodeCellText(c, colApproved, NodeCellText(row, colApproved));
        PropagateNodePicture(c);
    }
}

void frmTreeView::m_ActionMgr_ActionInvoked(const clsAction& action)
{
    const QString name = action.Name;
    if (name == QLatin1String("BroadcastLogicalRecordRenamed")) {
        RefreshLogicalRecordNodes(CStr(action.Info1), CStr(action.Info2));
    } else if (name == QLatin1String("BroadcastPreferencesChange")) {
        ReadDragAndDropSetting();
    }
    // The tree's own commands (owned by this window) are handled with the commands, menus and
    // clipboard of the window.
    HandleCommandAction(action);
}

void frmTreeView::UpdateCaption()
{
    if (!m_DD_Dsp || m_LogicalRecordSqlKey.isEmpty())
        return;
    QString caption;
    if (IsValidNode(0)) {
        caption = GetNodeLabel(0);
    } else {
        const QString entity = TreeViewRules::MapRootEntity(m_RootEntity);
        const QString lr = m_services->EntityToLogicalRecordName(entity);
        RecordsetPtr root = m_services->GetLogicalRecordBySqlKey(m_LogicalRecordSqlKey, lr, false);
        if (root && !ddrs::AtEnd(root))
            caption = m_DD_Dsp->GetEntityInstanceName(entity, root);
    }
    if (caption.isEmpty())
        caption = m_RootEntity;
    setWindowTitle(caption);
    if (m_subWindow)
        m_subWindow->setWindowTitle(caption);
    if (m_FormMgr)
        m_FormMgr->UpdateMenuCaption(this);
}
