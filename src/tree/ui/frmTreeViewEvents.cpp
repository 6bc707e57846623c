// Node classification, the record events of the dictionary, the broadcasts of the command bus,
// and the tree grid's mouse and keys.
#include "tree/ui/DiagramPane.h"
#include "tree/ui/frmTreeView.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QTimer>
#include <utility>

#include "curves/ui/CurveEditor.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/grid/FlexGrid.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/modKavloUtilitiesUi.h"
#include "shell/clsAccessRights.h"
#include "shell/clsActionMgr.h"
#include "shell/clsFormMgr.h"
#include "tree/TreeNodeMenu.h"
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
            RebuildKeepingShape(row, NodeLevel(row) + 1);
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
        const EditorItem item = CurrentEditorItem();
        DoNodeClick(current, colLabel, true);
        RestoreEditorItem(item);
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

// A command is this window's when it owns it, or when nobody does and this is the active window.
bool frmTreeView::IsCommandTarget(const clsAction& action) const
{
    if (action.Owner() == Handle())
        return true;
    if (action.Owner() != 0)
        return false;
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    return sub && sub->mdiArea() ? sub->mdiArea()->currentSubWindow() == sub : isActiveWindow();
}

void frmTreeView::m_ActionMgr_ActionInvoked(const clsAction& action)
{
    const QString name = action.Name;
    if (name == QLatin1String("BroadcastLogicalRecordRenamed")) {
        NoteRecordStored(CStr(action.Info1), CStr(action.Info2));
        RefreshLogicalRecordNodes(CStr(action.Info1), CStr(action.Info2));
    } else if (name == QLatin1String("BroadcastPreferencesChange")) {
        m_ctlSpectralCurveEditor->ReadIniFileSettings();
        ReadDragAndDropSetting();
        // An open window takes the new font and colours at once, as a new one would.
        modKavloUtilities::ApplyScreenFont(this, true);
        modKavloUtilities::ApplyClassificationColors(this, true);
        modKavloUtilities::ApplyStateColors(this, true);
    }
    // While the diagram is shown in this window it runs its own commands.
    if (m_CurrentEditorKind == QLatin1String("Diagram") && m_diagram && m_diagram->isVisible() &&
        (IsCommandTarget(action) || action.Owner() == m_diagram->Handle()) &&
        m_diagram->RunCommand(name))
        return;
    // The tree's own commands (owned by this window) are handled with the commands, menus and
    // clipboard of the window.
    HandleCommandAction(action);
}

// ---- Mouse and keys ---------------------------------------------------------------------------

void frmTreeView::SetupMouseAndKeys()
{
    // Moves without a button count too: they show the hand and lock the selection.
    m_grdTree->viewport()->setMouseTracking(true);
    connect(m_grdTree, &FlexGrid::BeforeMouseDown, this,
            [this](int button, int shift, double, double, bool& cancel) { OnTreeBeforeMouseDown(button, shift, cancel); });
    connect(m_grdTree, &FlexGrid::MouseDown, this,
            [this](int button, int shift, double, double) { OnTreeMouseDown(button, shift); });
    connect(m_grdTree, &FlexGrid::MouseUp, this, [this](int, int, double, double) { EndMouseDown(); });
    connect(m_grdTree, &FlexGrid::MouseMove, this,
            [this](int button, int shift, double, double) { OnTreeMouseMove(button, shift); });
    connect(m_grdTree, &FlexGrid::KeyDown, this, [this](int& code, int shift) { OnTreeKeyDown(code, shift); });
    connect(m_grdTree, &FlexGrid::DblClick, this, [this] { OnTreeDblClick(); });
    connect(m_grdTree, &FlexGrid::BeforeSelChange, this, [this](int, int, int newRowSel, int, bool& cancel) {
        if (m_SelectionLocked && newRowSel != m_MouseDownRow)
            cancel = true;
    });
}

void frmTreeView::OnTreeBeforeMouseDown(int, int, bool& cancel)
{
    // A press while an earlier one is still handled (its dialog or wait window is open).
    if (m_MouseDownInProgress) {
        QApplication::beep();
        cancel = true;
        return;
    }
    m_MouseDownRow = m_grdTree->MouseRow();
    m_copyableRow = -1;
    // The edits of the node being left are stored first; a refusal keeps the node.
    m_pressStored = false;
    if (!StoreCurrentEditor())
        cancel = true;
    else
        m_pressStored = true;
}

void frmTreeView::OnTreeMouseDown(int button, int shift)
{
    m_MouseDownInProgress = true;
    m_RightClicked = false;
    m_DictionaryRequested = false;
    const bool alt = shift & 4;
    if (modKavloUtilities::AllowEditDictionary() && alt && button == 2) {
        m_DictionaryRequested = true;
    } else {
        m_RightClicked = button == 2;
        m_ShiftClicked = shift & 1;
    }
    // A left press on another node leaves its selection to the grid, within this press. A press
    // on the selected node selects it again (so that Shift opens its whole subtree), and so does
    // a dictionary request on any node. A right press selects the node under the mouse, the
    // selected one too, with its dialogs held back, and then pops up the node's menu. A press
    // where there is no node leaves the node selected before: nothing is selected then.
    const int row = m_MouseDownRow;
    try {
        if (!IsValidNode(row)) {
            DoNodeClick(-1, m_grdTree->MouseCol(), true);
        } else if (m_RightClicked) {
            DoNodeClick(row, m_grdTree->MouseCol(), true);
            if (IsValidNode(CurrentRow()))
                ShowNodeMenu(CurrentRow());
        } else if (m_DictionaryRequested || row == m_grdTree->Row()) {
            // The grid's own row: after a press beside the nodes it is no longer the selected
            // node, and the grid sees no change of row in a press on it.
            DoNodeClick(row, m_grdTree->MouseCol(), false);
        }
    } catch (const std::exception&) {
        // A failed selection leaves the tree as it is; the press ends here.
    }
    // The flags last for the handling of this press, including the selection the grid makes.
    QTimer::singleShot(0, this, [this] { EndMouseDown(); });
}

void frmTreeView::EndMouseDown()
{
    m_MouseDownInProgress = false;
    m_pressStored = false;
    m_RightClicked = false;
    m_ShiftClicked = false;
    m_DictionaryRequested = false;
}

void frmTreeView::OnTreeMouseMove(int button, int)
{
    const int over = m_grdTree->MouseRow();
    if (modKavloUtilities::ShowTreeNodeData())
        m_grdTree->setToolTip(IsValidNode(over) ? GetNodeCellsText(over) : QString());
    if (!m_AllowDragAndDrop) {
        m_SelectionLocked = true;
        return;
    }
    if (button == 1) {
        // The left button held: the node of the press stays selected. Away from the hand the
        // selection is locked; with the hand shown, leaving the row starts the drag (the
        // clipboard commands start it), after which the pointer is the default again.
        SelectNode(m_MouseDownRow, -1);
        if (m_grdTree->MousePointer() != FlexGrid::PointerHand)
            m_SelectionLocked = true;
        else if (over != m_MouseDownRow)
            m_grdTree->SetMousePointer(FlexGrid::PointerDefault);
        return;
    }
    m_SelectionLocked = false;
    if (button != 0)
        return;
    if (over != m_MouseDownRow) {
        if (m_grdTree->MousePointer() != FlexGrid::PointerDefault)
            m_grdTree->SetMousePointer(FlexGrid::PointerDefault);
        return;
    }
    if (m_grdTree->MousePointer() == FlexGrid::PointerHand)
        return;
    // Whether the node can be copied is asked once per row, not at every move over it.
    if (m_copyableRow != m_MouseDownRow) {
        m_copyableRow = m_MouseDownRow;
        m_copyableAnswer = IsValidNode(m_MouseDownRow) && IsCopyable(m_MouseDownRow);
    }
    if (m_copyableAnswer)
        m_grdTree->SetMousePointer(FlexGrid::PointerHand);
}

void frmTreeView::OnTreeKeyDown(int& keyCode, int shift)
{
    // Only Enter, Space, the page keys and the arrows move through the tree; the clipboard and
    // menu keys are the commands'.
    if (keyCode != 13 && (keyCode < 32 || keyCode > 40))
        return;
    const int key = TreeNodeMenu::QtKeyOf(keyCode);
    using TreeNodeMenu::KeyTarget;
    const int current = CurrentRow();
    int target = current;
    bool suppressDialogs = true;
    switch (TreeNodeMenu::KeyEffect(key, shift & 1, shift & 2, shift & 4)) {
    case KeyTarget::NextNode:
        target = GetNextNode(current, false);
        break;
    case KeyTarget::PreviousNode:
        target = GetPreviousNode(current, false);
        break;
    case KeyTarget::FirstRow:
        target = m_grdTree->Rows() > 0 ? 0 : -1;
        break;
    case KeyTarget::LastRow:
        target = m_grdTree->Rows() - 1;
        break;
    case KeyTarget::Expand:
        if (IsValidNode(current))
            ExpandNode(current);
        break;
    case KeyTarget::ExpandSubtree:
        if (IsValidNode(current))
            ExpandSubtree(current);
        break;
    case KeyTarget::Collapse:
        if (IsValidNode(current))
            m_grdTree->SetIsCollapsed(current, FlexGrid::OutlineCollapsed);
        break;
    case KeyTarget::Open:
        suppressDialogs = false;
        break;
    default:
        return;
    }
    if (!IsValidNode(target))
        return;
    keyCode = 0;
    if (StoreCurrentEditor())
        DoNodeClick(target, colLabel, suppressDialogs);
}

void frmTreeView::OnTreeDblClick()
{
    const int row = CurrentRow();
    if (!IsValidNode(row) || !IsValidNode(GetFirstChildNode(row)))
        return;
    if (!IsNodeExpanded(row))
        ExpandNode(row);
    else
        m_grdTree->SetIsCollapsed(row, FlexGrid::OutlineCollapsed);
}
