// Node selection and the editor pane: which editor a node shows, its set-up with the read-only
// rule, the broadcast of the selection, the status text; opening a node's record.
#include "tree/ui/frmTreeView.h"

#include <QApplication>
#include <QLabel>
#include <QStackedWidget>

#include "certification/LinkEditorDialogs.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "curves/ui/CurveEditor.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/frmGridEditor.h"
#include "editors/ui/ctlRecordEditor.h"
#include "platform/grid/FlexGrid.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shell/clsAccessRights.h"
#include "shell/clsActionMgr.h"
#include "tree/TreeViewRules.h"
#include "tree/ui/ApprovalOpeners.h"
#include "tree/ui/DiagramPane.h"
#include "tree/ui/SecurityInformationOpener.h"
#include "platform/core/MissingService.h"
#include "platform/db/DbError.h"

bool frmTreeView::IsReadOnlyByApproval(int row) const
{
    return IsNodeApproved(row) && !(m_AccessRights && m_AccessRights->IsCertifier());
}

void frmTreeView::SendStatus(const QString& text)
{
    if (m_ActionMgr)
        m_ActionMgr->DoClick(QStringLiteral("Status"), Variant(text));
}

void frmTreeView::EditSecurityInformation(const QString& certificationSqlKey, bool readOnly)
{
    const SecurityInformationOpener::Opener& open = SecurityInformationOpener::Installed();
    if (!open)
        return;
    if (open({this, m_Connection, m_DD_Dsp, m_ActionMgr, certificationSqlKey, readOnly}))
        emit DataChanged();
}

void frmTreeView::DoNodeClick(int row, int column, bool suppressDialogs)
{
    CWaitCursor wait;
    wait.SetCursor(11);
    try {
        m_StatusText = ReadyText();
        if (!m_PendingHoppingWarning.isEmpty()) {
            const QString text = m_PendingHoppingWarning;
            m_PendingHoppingWarning.clear();
            wait.Restore();
            Dialogs().MsgBox(text, vbExclamation);
        }
        if (!m_PendingPulseWarning.isEmpty()) {
            const QString text = m_PendingPulseWarning;
            m_PendingPulseWarning.clear();
            wait.Restore();
            Dialogs().MsgBox(text, vbExclamation);
        }
        // The menu a node popped up leaves the menu bar when another node is selected.
        if (m_ActionMgr) {
            const bool suppressed = m_ActionMgr->SuppressRefreshMenuBar();
            m_ActionMgr->SetSuppressRefreshMenuBar(true);
            HideNodeMenus();
            ShowWindowMenus();
            PrepareWindowMenu();
            m_ActionMgr->SetSuppressRefreshMenuBar(suppressed);
            if (!suppressed)
                m_ActionMgr->RefreshMenuBar();
        }
        SelectNode(row, column);
        if (m_DictionaryRequested) {
            // Alt and the right button: the dictionary row of the node's entity.
            m_DictionaryRequested = false;
            if (IsValidNode(row)) {
                RecordsetPtr info = m_DD_Dsp->GetEntityInfo(GetNodeEntity(row));
                wait.Restore();
                m_DD_Dsp->DisplayDictionary(info, QStringLiteral("DD_Dsp_Entity"));
                ddrs::Close(info);
            }
        }
        if (m_ShiftClicked)
            ExpandSubtree(row);

        const bool valid = IsValidNode(row);
        const QString entity = valid ? GetNodeEntity(row) : QString();
        // A record another program deleted has nothing to show: the window says so instead.
        bool gone = false;
        if (valid) {
            wait.Restore();
            gone = RecordGone();
            wait.SetCursor(11);
        }
        const QString kind = valid && !gone ? TreeViewRules::EditorKind(GetNodeTreeViewEditor(row)) : QString();
        const QString extra = valid ? GetNodeEditorExtra(row) : QString();
        if (kind != m_CurrentEditorKind)
            HideEditor(m_CurrentEditorKind);

        if (kind == QLatin1String("RecordEditor")) {
            m_dataPane->setCurrentWidget(m_ctlRecordEditor);
            SetupRecordEditor(row, entity);
        } else if (kind == QLatin1String("GridEditor")) {
            m_dataPane->setCurrentWidget(m_ctlGridEditor);
            SetupGridEditor(row, entity, extra);
            wait.Restore();
            Utilities::TrySetFocus(m_grdTree);
        } else if (kind == QLatin1String("SpectralCurve")) {
            m_dataPane->setCurrentWidget(m_ctlSpectralCurveEditor);
            SetupCurveEditor(row, entity);
        } else if (kind == QLatin1String("Diagram") ||
                   kind == QLatin1String("GridEditorModal") || TreeViewRules::IsDialogKind(kind)) {
            if (kind == QLatin1String("Diagram")) {
                m_StatusText += QStringLiteral("Click on stations or links.");
                // The links the diagram draws stand in the tree as well, loaded and open.
                const QString key = GetNodeSqlKey(row);
                const int links = FindNodeByEntity(QStringLiteral("Links"));
                if (IsValidNode(links)) {
                    ExpandSubtree(links);
                    const int moved = FindNode(entity, key);
                    if (IsValidNode(moved))
                        row = moved;
                }
            }
            // A link or coupling opens the link editor once the click is done.
            const bool linkEditor = kind == QLatin1String("Link") && InstalledLinkEditorDialogs();
            const bool security =
                kind == QLatin1String("Security Information") && SecurityInformationOpener::Installed();
            // The approval and status log windows of a certification, once installed.
            const ApprovalOpeners::Opener* approvalWindow =
                kind == QLatin1String("Operating Characteristics") && ApprovalOpeners::OperatingCharacteristics()
                    ? &ApprovalOpeners::OperatingCharacteristics()
                : kind == QLatin1String("Certification Status Log") && ApprovalOpeners::StatusLog()
                    ? &ApprovalOpeners::StatusLog()
                    : nullptr;
            if (kind == QLatin1String("GridEditorModal")) {
                // The node's rows in their own modal grid editor, also when dialogs wait for a click.
                frmGridEditor form(this);
                form.SetDD_Dsp(m_DD_Dsp);
                form.SetConnection(m_Connection);
                form.SetActionMgr(m_ActionMgr);
                form.SetAccessRights(m_AccessRights);
                form.SetConfigName(extra);
                form.SetFilter(GetNodeSqlKey(row));
                form.SetReadOnly(IsReadOnlyByApproval(row));
                form.Setup();
                wait.Restore();
                Dialogs().RunModal(&form);
                m_dataPane->setCurrentWidget(m_emptyPane);
            } else if (approvalWindow) {
                if (!suppressDialogs) {
                    const ApprovalOpeners::Request request{this, m_Connection, m_DD_Dsp, m_ActionMgr, m_AccessRights,
                                                           GetNodeLogicalRecordSqlKey(row), AllowTopSecret(),
                                                           IsReadOnlyByApproval(row)};
                    const QString entity = GetNodeEntity(row);
                    const QString nodeKey = GetNodeSqlKey(row);
                    QMetaObject::invokeMethod(
                        this,
                        [this, approvalWindow, request, entity, nodeKey] {
                            if (!(*approvalWindow)(request))
                                return;
                            // The node takes the class colour of what was stored.
                            const int node = FindNode(entity, nodeKey);
                            if (IsValidNode(node))
                                m_grdTree->SetCell(FlexGrid::CellBackColor, node, colLabel,
                                                   Variant(modKavloUtilities::ClassificationBackgroundColor(
                                                       GetNodeHiClassification(entity, nodeKey))));
                            emit DataChanged();
                        },
                        Qt::QueuedConnection);
                }
                m_dataPane->setCurrentWidget(m_emptyPane);
            } else if (linkEditor) {
                // Only a left click on the label opens it: the keys and the menu mark do not.
                if (!suppressDialogs && column != colMenuArrow)
                    QMetaObject::invokeMethod(this, [this] { EditLink(); }, Qt::QueuedConnection);
                m_dataPane->setCurrentWidget(m_emptyPane);
            } else if (security) {
                // A click or Enter on the node opens the dialog once it is done, on the node's
                // certification; moving onto the node opens nothing.
                if (!suppressDialogs) {
                    const QString key = GetNodeLogicalRecordSqlKey(row);
                    const bool readOnly = IsReadOnlyByApproval(row);
                    QMetaObject::invokeMethod(
                        this, [this, key, readOnly] { EditSecurityInformation(key, readOnly); },
                        Qt::QueuedConnection);
                }
                m_dataPane->setCurrentWidget(m_emptyPane);
            }
            // The program installs the diagram and the dialogs of these nodes at start-up.
            else if (kind != QLatin1String("Diagram") || !ShowDiagram(row)) {
                MissingService::Report(QStringLiteral("the editor of the tree node kind ") + kind);
                m_dataPane->setCurrentWidget(m_emptyPane);
            } else {
                Utilities::TrySetFocus(m_grdTree);
            }
        } else if (!kind.isEmpty()) {
            // "Special" and unknown kinds show nothing.
            QApplication::beep();
            m_dataPane->setCurrentWidget(m_emptyPane);
        } else {
            m_dataPane->setCurrentWidget(m_emptyPane);
        }

        m_CurrentEditorKind = kind;
        if (valid)
            ShowNodeFindings(entity, GetNodeSqlKey(row));
        m_SelectedEntity = entity;
        if (!entity.isEmpty()) {
            m_SelectedSqlKey = GetNodeSqlKey(row);
            if (NodeLevel(row) <= 2) {
                m_TopBranchRow = 0;
            } else {
                int r = GetParentNode(row);
                while (IsValidNode(r) && NodeLevel(r) > 2)
                    r = GetParentNode(r);
                m_TopBranchRow = r;
            }
        } else {
            m_SelectedSqlKey.clear();
        }
        if (m_ActionMgr)
            m_ActionMgr->DoClick(QStringLiteral("BroadcastSelectedEntityChange"), Variant(m_LogicalRecordSqlKey),
                                 Variant(m_SelectedEntity), Variant(m_SelectedSqlKey));
        // The node's menu stands on the menu bar while the node is selected.
        QString menu;
        if (valid && m_ActionMgr && PrepareNodeMenu(row, menu, true))
            m_ActionMgr->ShowAction(menu);
        if (!(valid && entity == QLatin1String("Diagram")))
            SendStatus(m_StatusText);
    } catch (const std::exception& e) {
        wait.Restore();
        Dialogs().MsgBox(QStringLiteral("Internal error in frmTreeView.DoNodeClick.\r\n\r\n") + db::ReasonOf(e),
                         vbExclamation);
    }
}

void frmTreeView::ReleaseRecordEditorRecord()
{
    ctlRecordEditor* ed = m_ctlRecordEditor;
    if (ed->DataRecord()) {
        modAdoUtilities::CloseRecordset(ed->DataRecord());
        modAdoUtilities::CloseRecordset(ed->SuppFieldData());
        ed->SetDataRecord(nullptr);
        ed->SetSuppFieldData(nullptr);
    }
}

void frmTreeView::GiveRecordEditorRecord(int row, const QString& entity, const RecordsetPtr& record,
                                         const QString& table)
{
    ctlRecordEditor* ed = m_ctlRecordEditor;
    ed->SetEntity(entity);
    ed->SetDataRecord(record);
    ed->SetDataRecordTableName(table);
    ed->SetSqlKey(GetNodeSqlKey(row));
    ed->SetSuppFieldData(m_services->GetSuppFieldDataByEntity(entity, ed->SqlKey()));
    ed->SetLogicalRecordName(GetNodeLogicalRecordName(row));
    ed->SetLogicalRecordSqlKey(GetNodeLogicalRecordSqlKey(row));
}

void frmTreeView::SetupRecordEditor(int row, const QString& entity)
{
    ctlRecordEditor* ed = m_ctlRecordEditor;
    // The editor's previous record is given up before the next one is shown.
    ReleaseRecordEditorRecord();
    QString table;
    RecordsetPtr record = OpenNodeRecordset(row, false, table);
    GiveRecordEditorRecord(row, entity, record, table);
    bool readOnly = clsDD_Dsp::IsVersioned(ed->LogicalRecordName()) && IsReadOnlyByApproval(row);
    if (!readOnly) {
        RecordsetPtr info = m_DD_Dsp->GetEntityInfo(entity);
        const QString access = info && !ddrs::AtEnd(info) ? ddrs::Text(info, QStringLiteral("WriteAccess")) : QString();
        readOnly = !(m_AccessRights && m_AccessRights->HasAccess(access));
    }
    ed->SetReadOnly(readOnly);
    ed->ShowRecord();
    ed->setVisible(true);
    if (readOnly)
        m_StatusText = TreeViewRules::ReadOnlyStatus(m_StatusText);
    QString menu;
    if (m_ActionMgr && PrepareNodeMenu(row, menu, true)) {
        m_ActionMgr->ShowAction(menu);
        m_StatusText += QStringLiteral("Right-click node for options.  ");
    }
}

frmTreeView::EditorItem frmTreeView::CurrentEditorItem() const
{
    const int row = CurrentRow();
    if (m_CurrentEditorKind != QLatin1String("RecordEditor") || !IsValidNode(row))
        return {};
    return {GetNodeEntity(row), GetNodeSqlKey(row), m_ctlRecordEditor->GridCurrentField()};
}

void frmTreeView::RestoreEditorItem(const EditorItem& item)
{
    const int row = CurrentRow();
    if (item.field.isEmpty() || m_CurrentEditorKind != QLatin1String("RecordEditor") || !IsValidNode(row) ||
        GetNodeEntity(row) != item.entity || GetNodeSqlKey(row).compare(item.sqlKey, Qt::CaseInsensitive) != 0)
        return;
    m_ctlRecordEditor->SetGridCurrentField(item.field);
}

void frmTreeView::SetupGridEditor(int row, const QString& entity, const QString& extra)
{
    ctlGridEditor* ed = m_ctlGridEditor;
    ed->SetDD_Dsp(m_DD_Dsp);
    ed->SetConnection(m_Connection);
    ed->SetActionMgr(m_ActionMgr);
    ed->SetAccessRights(m_AccessRights);
    ed->SetConfigName(extra);
    ed->SetFilter(GetNodeSqlKey(row));
    ed->SetShowFinder(false);
    ed->SetSmallButtons(false);
    // Beside the rows, so that the pane's height goes to the rows.
    ed->SetButtonsRight(true);
    // The node's entity names the rights needed to write the rows it lists.
    RecordsetPtr info = m_DD_Dsp->GetEntityInfo(entity);
    const QString access = info && !ddrs::AtEnd(info) ? ddrs::Text(info, QStringLiteral("WriteAccess")) : QString();
    const bool mayWrite = m_AccessRights && m_AccessRights->HasAccess(access);
    ed->SetReadOnly(IsReadOnlyByApproval(row) || !mayWrite);
    ed->ShowRecord();
    ed->setVisible(true);
}

void frmTreeView::HideEditor(const QString& kind)
{
    if (kind == QLatin1String("RecordEditor")) {
        if (m_ctlRecordEditor->DataRecord()) {
            modAdoUtilities::CloseRecordset(m_ctlRecordEditor->DataRecord());
            modAdoUtilities::CloseRecordset(m_ctlRecordEditor->SuppFieldData());
            m_ctlRecordEditor->SetDataRecord(nullptr);
            m_ctlRecordEditor->SetSuppFieldData(nullptr);
            m_ctlRecordEditor->Clear();
        }
    } else if (kind == QLatin1String("SpectralCurve")) {
        m_ctlSpectralCurveEditor->Clear();
        m_ctlSpectralCurveEditor->hide();
    } else if (kind == QLatin1String("GridEditor")) {
        m_ctlGridEditor->Clear();
    } else if (kind == QLatin1String("Diagram") && m_diagram) {
        m_diagram->Deactivate();
        // The diagram hides the certification menu as it leaves; the certification's tree keeps it.
        if (m_ActionMgr && m_RootEntity == QLatin1String("Certification"))
            m_ActionMgr->ShowAction(QStringLiteral("Certification"));
    }
    m_dataPane->setCurrentWidget(m_emptyPane);
    m_CurrentEditorKind.clear();
}

RecordsetPtr frmTreeView::OpenNodeRecordset(int row, bool useJoinRow, QString& tableName)
{
    QString key;
    if (useJoinRow && !GetNodeJoinTableName(row).isEmpty()) {
        tableName = GetNodeJoinTableName(row);
        key = GetNodeJoinSqlKey(row);
    } else {
        tableName = GetNodeTableName(row);
        key = GetNodeSqlKey(row);
    }
    if (key.isEmpty() || tableName.isEmpty())
        return nullptr;
    // Node keys were made by MakeSqlKey from the rows read: field names and literals only.
    RecordsetPtr rs = modAdoUtilities::NewRecordset();
    rs->Open(QStringLiteral("select * from ") + tableName + QStringLiteral(" where ") + key, m_Connection,
             db::adOpenKeyset, db::adLockOptimistic);
    return rs;
}

RecordsetPtr frmTreeView::OpenSensitivityReceiver(int row)
{
    const QString key = GetNodeSqlKey(row);
    if (key.isEmpty())
        return nullptr;
    RecordsetPtr rs = modAdoUtilities::NewRecordset();
    rs->Open(QStringLiteral("select r.* from (Sensitivity as s inner join RxFreq as f ON S.RxFreqID = f.RxFreqID) ") +
                 QStringLiteral("Inner Join Receiver as r on r.RxID = f.RxID ") + QStringLiteral("Where s.") + key,
             m_Connection, db::adOpenKeyset, db::adLockOptimistic);
    return rs;
}

bool frmTreeView::StoreCurrentEditor()
{
    if (m_CurrentEditorKind == QLatin1String("Diagram") && m_diagram)
        return m_diagram->Validate();
    if (m_CurrentEditorKind != QLatin1String("RecordEditor") && m_CurrentEditorKind != QLatin1String("GridEditor") &&
        m_CurrentEditorKind != QLatin1String("SpectralCurve"))
        return true;
    return StoreChanges();
}

void frmTreeView::OnGridBeforeRowColChange(int oldRow, int, int newRow, int, bool& cancel)
{
    if (m_selectingNode || oldRow == newRow)
        return;
    // Leaving a node stores its pending edits first; a refusal keeps the node. A press that
    // stored them as it began has had its answer: the row change it makes asks nothing again.
    if (m_pressStored && m_MouseDownInProgress) {
        m_pressStored = false;
        return;
    }
    if (!StoreCurrentEditor())
        cancel = true;
}

void frmTreeView::OnGridAfterRowColChange(int oldRow, int, int newRow, int newCol)
{
    if (m_selectingNode || oldRow == newRow)
        return;
    m_noCurrentRow = false;
    // A press on another node is a click on it: its dialog opens as it does on a second click.
    // Moving onto a node with the keys, or a right click, opens nothing.
    const bool clicked = m_MouseDownInProgress && newRow == m_MouseDownRow && !m_RightClicked;
    DoNodeClick(newRow, newCol, !clicked);
}

void frmTreeView::OnGridBeforeCollapse(int row, int state, bool&)
{
    if (state == FlexGrid::OutlineExpanded)
        LoadExpandedNodeChildren(row);
}
