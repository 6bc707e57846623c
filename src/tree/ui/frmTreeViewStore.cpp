// Storing the pending edits of the editor pane before the node is left, and the security
// information that every certification must carry.
#include "tree/ui/DiagramPane.h"
#include "tree/ui/frmTreeView.h"

#include <QApplication>
#include <QKeyEvent>

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/ctlRecordEditor.h"
#include "platform/db/DbError.h"
#include "platform/grid/FlexGrid.h"
#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"
#include "shell/clsActionMgr.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shell/clsAccessRights.h"
#include "shell/clsActionMgr.h"
#include "tree/TreeDelete.h"
#include "tree/TreeRecordChecks.h"
#include "tree/TreeStore.h"
#include "tree/TreeViewRules.h"

namespace {
QString InternalError(const QString& description)
{
    return QStringLiteral("Internal error in frmTreeView.StoreChanges.\r\n\r\n") + description;
}
}  // namespace

bool frmTreeView::StoreChanges()
{
    bool result = true;
    try {
        if (m_CurrentEditorKind == QLatin1String("RecordEditor")) {
            RecordsetPtr record = m_ctlRecordEditor->DataRecord();
            if (record && ddrs::IsOpen(record))
                result = StoreRecordEditor();
        } else if (m_CurrentEditorKind == QLatin1String("SpectralCurve")) {
            result = StoreCurveEditor();
        } else if (m_CurrentEditorKind == QLatin1String("Diagram") && m_diagram) {
            // The diagram stores its layout (a station moved) when asked, as on leaving it.
            result = m_diagram->Validate();
        } else if (m_CurrentEditorKind == QLatin1String("GridEditor")) {
            // The grid editor stores its own rows; only the node's colour follows their classes.
            const int node = CurrentRow();
            if (m_ctlGridEditor->ClassificationChanged() && IsValidNode(node))
                m_grdTree->SetCell(FlexGrid::CellBackColor, node, colLabel,
                                   Variant(modKavloUtilities::ClassLetterToColor(
                                       m_ctlGridEditor->EntityHighestClassification())));
        }
    } catch (const std::exception& e) {
        Dialogs().MsgBox(InternalError(db::ReasonOf(e)), vbExclamation);
        return false;
    }
    const int current = CurrentRow();
    if (result && IsValidNode(current)) {
        // A new record kept: its addition is stamped now, unless its store stamped it.
        if (IsNewNode(current))
            ApplyPendingStamp(current);
        SetNodeCellText(current, colNewNode, QStringLiteral("False"));
    }
    return result;
}

bool frmTreeView::StoreRecordEditor()
{
    ctlRecordEditor* ed = m_ctlRecordEditor;
    RecordsetPtr record = ed->DataRecord();
    ed->SimulateLostFocus();
    QString message;
    bool valid = ed->Validate(message);
    const bool changed = ed->RecordChanged();
    const int current = CurrentRow();
    // A record made by File, New that nobody changed has nothing to store and is not judged: it
    // goes when its window closes.
    if (m_newRecordUnstored && !changed && !ed->ClassificationChanged())
        valid = true;
    if (valid && changed) {
        TreeRecordChecks checks(*m_DD_Dsp, *m_services, m_AccessRights && m_AccessRights->IsCertifier());
        const bool isNew = IsNewNode(current);
        valid = checks.ValidateBeforeStore(ed->Entity(), ed->LogicalRecordName(), record, isNew, message);
    }
    if (!ed->ReadOnly() && !valid) {
        const bool newWithMenu = IsNewNode(current) && NodeHasMenuArrow(current);
        const QString text = message + QStringLiteral("\r\n\r\n") +
                             (newWithMenu ? QStringLiteral("Click Cancel to abandon and delete this node.")
                                          : QStringLiteral("Click Cancel to abandon changes."));
        if (Dialogs().MsgBox(text, vbExclamation | vbOKCancel) == vbCancel) {
            if (newWithMenu) {
                // The new record is abandoned: it goes with its node (its own row, not a join row).
                const QString kind = m_CurrentEditorKind;
                ed->DoReset();
                DeleteAbandonedNode(current);
                HideEditor(kind);
                TabOutOfEditor();
                return false;
            }
            ed->DoReset();
            TabOutOfEditor();
            return true;
        }
        // Back at the item refused, the focus in its control for the user to correct it.
        QWidget* item = ed->CurrentDataControl();
        (item && item->isVisible() ? item : static_cast<QWidget*>(ed))->setFocus();
        return false;
    }

    RecordStoreRequest r;
    r.dd = m_DD_Dsp;
    r.dataRecord = record;
    r.suppFieldData = ed->SuppFieldData();
    r.supportClassification = true;
    r.entity = ed->Entity();
    r.tableName = ed->DataRecordTableName();
    r.logicalRecordName = ed->LogicalRecordName();
    r.logicalRecordSqlKey = ed->LogicalRecordSqlKey();
    r.recordChanged = changed;
    // What the showing filled in (an approval block from the settings, the dictionary's defaults)
    // is the row's, not the user's: alone, it is stored without a stamp.
    r.filledOnly = changed && !ed->ChangedByUser();
    r.classificationChanged = ed->ClassificationChanged();
    r.readOnly = ed->ReadOnly();
    r.accessRights = m_AccessRights;
    r.readTimestamp = ed->ReadTimestamp();
    const bool anything = r.recordChanged || r.classificationChanged;
    if (!anything) {
        if (r.suppFieldData && ddrs::IsOpen(r.suppFieldData))
            r.suppFieldData->UpdateBatch();
        if (r.entity == QLatin1String("Modulation"))
            EvaluateModulationWarnings(record);
        return true;
    }
    // Refresh the nodes of the row once it is stored; the broadcasts arrive inside the store.
    const QString table = r.tableName;
    const QString key = ed->SqlKey();
    QString failure;
    TreeStoreRequest request{r, [&] { ApplyFieldChangeDefaults(current, record); }};
    const auto refreshNodes = [&] {
        ed->RecordUpdated();
        for (int row = 0; row < m_grdTree->Rows(); ++row) {
            if (!IsNodeTableAndKey(row, table, key))
                continue;
            if (r.recordChanged)
                RefreshNodeLabel(row, GetNodeEntity(row), record);
            if (r.classificationChanged)
                m_grdTree->SetCell(FlexGrid::CellBackColor, row, colLabel,
                                   Variant(modKavloUtilities::ClassificationBackgroundColor(
                                       GetNodeHiClassification(GetNodeEntity(row), key))));
        }
        if (r.recordChanged && r.entity == QLatin1String("Station")) {
            const int links = FindNodeByEntity(QStringLiteral("Links"));
            for (int c = GetFirstChildNode(links); IsValidNode(c); c = GetNextSiblingNode(c)) {
                QString t;
                RefreshNodeLabel(c, QStringLiteral("Link"), OpenNodeRecordset(c, false, t));
            }
        }
    };
    bool changedElsewhere = false;
    if (!TreeStore::Store(request, *m_services, failure, refreshNodes, &changedElsewhere)) {
        if (!changedElsewhere) {
            Dialogs().MsgBox(InternalError(failure), vbExclamation);
            return false;
        }
        // Said now: a record found gone is not said again when the next node shows.
        if (RecordGone(false))
            m_goneSaid = true;
        // As with a record that fails its checks: OK keeps the edits on screen, Cancel drops them
        // and shows what is stored now.
        if (Dialogs().MsgBox(failure + QStringLiteral("\r\n\r\nClick Cancel to abandon your changes."),
                             vbExclamation | vbOKCancel) == vbCancel) {
            ShowStoredRecord(current);
            ShowStoredStamp(r.logicalRecordName, r.logicalRecordSqlKey);
            TabOutOfEditor();
            return true;
        }
        ed->setFocus();
        return false;
    }
    // The stored row is read again, so that "Last Modified" shows the time it was just stamped.
    try {
        // Only a recordset of the one row: read again, it stays on its row.
        if (r.recordChanged && ddrs::IsOpen(record) && record->RecordCount() == 1 &&
            ddrs::HasField(record, QStringLiteral("Timestamp")) && record->EditMode() == db::adEditNone) {
            record->Requery();
            ed->RefreshDataItem(QStringLiteral("Timestamp"));
        }
    } catch (const std::exception&) {
        // The store succeeded; only the shown time stays as it was read.
    }
    if (r.entity == QLatin1String("Modulation"))
        EvaluateModulationWarnings(record);
    // A row whose key was edited (an antenna type's code, say) is found by its new key from now
    // on: the nodes, the window's record and the editor follow it, and the editor reads it again.
    if (FollowChangedKey(current, table, key, record))
        return true;
    // The store rolls the classification up into the record's top row and stamps it there: a
    // top row on show is read again, so its overall classification and Last Modified are those
    // stored (and the next store does not take its own stamp for another user's).
    if (ed->DataRecord() == record && key.compare(ed->LogicalRecordSqlKey(), Qt::CaseInsensitive) == 0 &&
        ddrs::IsOpen(record)) {
        record->Requery();
        if (!record->IsEOF())
            ed->ShowRecordAgain();
    }
    emit DataChanged();
    return true;
}

void frmTreeView::ShowStoredRecord(int row)
{
    ctlRecordEditor* ed = m_ctlRecordEditor;
    QString table;
    RecordsetPtr stored;
    try {
        if (IsValidNode(row))
            stored = OpenNodeRecordset(row, false, table);
    } catch (const std::exception&) {
        stored.reset();   // unreadable now: the values first read are shown instead
    }
    if (!stored || ddrs::AtEnd(stored)) {
        // Deleted meanwhile (already said): the values the editor was given come back.
        ddrs::Close(stored);
        ed->DoReset();
        return;
    }
    const QString entity = ed->Entity();
    ed->DoReset();
    ReleaseRecordEditorRecord();
    GiveRecordEditorRecord(row, entity, stored, table);
    ed->ShowRecordAgain();
}

void frmTreeView::ShowStoredStamp(const QString& logicalRecordName, const QString& logicalRecordSqlKey)
{
    // Every window and the main window's record box read the record's names again (a record
    // another program deleted has none left to read).
    try {
        if (!m_DD_Dsp || !m_DD_Dsp->IsLogicalRecordStored(logicalRecordName, logicalRecordSqlKey))
            return;
    } catch (const std::exception&) {
        return;
    }
    if (m_ActionMgr)
        m_ActionMgr->DoClick(QStringLiteral("BroadcastLogicalRecordRenamed"), Variant(logicalRecordName),
                             Variant(logicalRecordSqlKey));
    else
        RefreshLogicalRecordNodes(logicalRecordName, logicalRecordSqlKey);
}

void frmTreeView::TabOutOfEditor()
{
    QWidget* focus = window()->focusWidget();
    if (!focus || !m_dataPane->isAncestorOf(focus))
        return;
    // The window's tab order, from the editor pane on: the first control of this window outside
    // the pane that takes the Tab key (the chain goes round the whole window, so the tree comes
    // at the latest).
    QWidget* next = Utilities::NextTabStop(m_dataPane, true, [this](const QWidget* w) {
        return !isAncestorOf(w) || m_dataPane->isAncestorOf(w);
    });
    (next ? next : static_cast<QWidget*>(m_grdTree))->setFocus(Qt::TabFocusReason);
}

bool frmTreeView::FollowChangedKey(int row, const QString& table, const QString& oldKey, const RecordsetPtr& record)
{
    QString newKey;
    try {
        if (!ddrs::IsOpen(record) || record->IsEOF() || record->IsBOF())
            return false;
        newKey = m_DD_Dsp->MakeSqlKey(table, record);
    } catch (const std::exception&) {
        return false;
    }
    if (newKey.isEmpty() || newKey.compare(oldKey, Qt::CaseInsensitive) == 0)
        return false;
    try {
        // The node's own key, as the tree wrote it: it finds the row unless its fields changed.
        if (modAdoUtilities::QueryRecordCount(m_Connection, QStringLiteral("select * from ") + table +
                                                                QStringLiteral(" where ") + oldKey) > 0)
            return false;
    } catch (const std::exception&) {
        return false;
    }
    for (int r = 0; r < m_grdTree->Rows(); ++r) {
        if (IsNodeTableAndKey(r, table, oldKey))
            SetNodeCellText(r, colSqlKey, newKey);
        if (NodeCellText(r, colLogicalRecordSqlKey).compare(oldKey, Qt::CaseInsensitive) == 0)
            SetNodeCellText(r, colLogicalRecordSqlKey, newKey);
        if (NodeCellText(r, colParentLogicalRecordSqlKey).compare(oldKey, Qt::CaseInsensitive) == 0)
            SetNodeCellText(r, colParentLogicalRecordSqlKey, newKey);
    }
    if (m_LogicalRecordSqlKey.compare(oldKey, Qt::CaseInsensitive) == 0)
        m_LogicalRecordSqlKey = newKey;
    if (m_SelectedSqlKey.compare(oldKey, Qt::CaseInsensitive) == 0)
        m_SelectedSqlKey = newKey;
    if (IsValidNode(row) && m_CurrentEditorKind == QLatin1String("RecordEditor")) {
        const EditorItem item = CurrentEditorItem();
        SetupRecordEditor(row, GetNodeEntity(row));
        RestoreEditorItem(item);
    }
    UpdateCaption();
    // Told again under the new key: the store told the rename under the old one, which finds
    // no row any more (the main window's record box lost the name).
    if (m_ActionMgr && m_LogicalRecordSqlKey == newKey)
        m_ActionMgr->DoClick(QStringLiteral("BroadcastLogicalRecordRenamed"), Variant(m_LogicalRecordName), Variant(newKey));
    emit DataChanged();
    return true;
}

void frmTreeView::NoteRecordStored(const QString& logicalRecordName, const QString& logicalRecordSqlKey)
{
    // Every store of a change of the user's tells the record's windows; values a look filled in
    // and records the dictionary asks for tell nobody, and keep nothing.
    if (m_newRecordUnstored && !m_makingMissingRecord && logicalRecordName == m_LogicalRecordName &&
        logicalRecordSqlKey.compare(m_LogicalRecordSqlKey, Qt::CaseInsensitive) == 0)
        m_newRecordUnstored = false;
}

void frmTreeView::GiveUpUnstoredNewRecord(clsDD_Dsp* dd)
{
    if (!m_newRecordUnstored || !dd || !m_Connection || m_RootTableName.isEmpty())
        return;
    m_newRecordUnstored = false;
    // The record goes with what the dictionary made for it, as a deleted node's record goes; one
    // another program deleted meanwhile needs nothing.
    try {
        if (!dd->IsLogicalRecordStored(m_LogicalRecordName, m_LogicalRecordSqlKey))
            return;
        QList<QPair<QString, QString>> removed;
        TreeDeleteServices().CascadeDeleteRecord(*dd, m_Connection, m_RootTableName, m_LogicalRecordSqlKey, removed);
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QStringLiteral("The new record nobody stored could not be deleted.\r\n\r\n") +
                             db::ReasonOf(e),
                         vbExclamation);
    } catch (...) {
        // The dictionary refused the deletion and has said why; the record stays as it is.
    }
}

void frmTreeView::EvaluateModulationWarnings(const RecordsetPtr& record)
{
    const TreeViewRules::ModulationWarnings w = TreeViewRules::EvaluateModulation(record);
    if (!w.pulse.isEmpty())
        m_PendingPulseWarning = w.pulse;
    if (!w.hopping.isEmpty())
        m_PendingHoppingWarning = w.hopping;
}

bool frmTreeView::CheckSecurityInformation()
{
    if (m_RootEntity != QLatin1String("Certification") && m_RootEntity != QLatin1String("TestCase"))
        return true;
    const int node = FindNodeByEntity(QStringLiteral("Certification"));
    if (!IsValidNode(node))
        return true;
    RecordsetPtr cert = m_services->GetLogicalRecordBySqlKey(GetNodeSqlKey(node), QStringLiteral("Certification"), false);
    if (!cert || ddrs::AtEnd(cert))
        return true;
    bool hasDcs = false;
    if (ddrs::HasField(cert, QStringLiteral("CertificationID")))
        hasDcs = !IsNull(ddrs::Scalar(m_Connection, QStringLiteral("select CertificationID from CertificationDCS where CertificationID = ") +
                                                        SqlLiteral(ddrs::Value(cert, QStringLiteral("CertificationID")))));
    if (TreeViewRules::SecurityInformationComplete(cert, hasDcs))
        return true;
    if (Dialogs().MsgBox(TreeViewRules::SecurityInformationQuestion(), vbExclamation | vbYesNo) != vbYes)
        return true;
    const int security = FindNodeByEntity(QStringLiteral("Security Information"));
    if (IsValidNode(security))
        DoNodeClick(security, colLabel, false);
    m_grdTree->setFocus();
    return false;
}
