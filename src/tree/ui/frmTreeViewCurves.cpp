// The curve editor in the tree's editor pane: a "SpectralCurve" node's curve loaded into it, the
// edited curve stored when the node is left, and the limit curves of a compliance finding drawn
// over it.
#include "tree/ui/frmTreeView.h"

#include <QStackedWidget>
#include <QTimer>

#include "compliance/clsComplianceCheck.h"
#include "curves/ui/CurveEditor.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/RecordEditorStore.h"
#include "platform/grid/FlexGrid.h"
#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"
#include "shell/clsAccessRights.h"
#include "shell/clsActionMgr.h"
#include "tree/TreeCurves.h"
#include "tree/TreeRecordServices.h"
#include "tree/TreeViewRules.h"
#include "tree/ui/CompliancePane.h"

void frmTreeView::SetupCurveEditor(int row, const QString& entity)
{
    ctlSpectralCurveEditor* ed = m_ctlSpectralCurveEditor;
    ed->Clear();
    ed->SetDD_Dsp(m_DD_Dsp);
    ed->SetEntity(entity);
    ed->SetSqlKey(GetNodeSqlKey(row));
    RecordsetPtr info = m_DD_Dsp->GetEntityInfo(entity);
    const QString configName = info && !ddrs::AtEnd(info) ? ddrs::Text(info, QStringLiteral("EditorExtra")) : QString();
    const std::unique_ptr<clsSpectralCurve> curve =
        TreeCurves::LoadSpectralCurve(*m_DD_Dsp, m_Connection, configName, ed->SqlKey());
    ed->SetCurve(curve.get());
    ed->SetLogicalRecordName(GetNodeLogicalRecordName(row));
    ed->SetLogicalRecordSqlKey(GetNodeLogicalRecordSqlKey(row));
    const int parent = GetParentNode(row);
    ed->SetParentSqlKey(IsValidNode(parent) ? GetNodeSqlKey(parent) : QString());
    ed->SetReadOnly(IsReadOnlyByApproval(row));
    ed->Setup();
    m_curveReadTimestamp = m_DD_Dsp->RecordTimestamp(ed->LogicalRecordName(), ed->LogicalRecordSqlKey());
    ed->setVisible(true);
    if (ed->ReadOnly())
        m_StatusText = TreeViewRules::ReadOnlyStatus(m_StatusText);
}

bool frmTreeView::StoreCurveEditor()
{
    ctlSpectralCurveEditor* ed = m_ctlSpectralCurveEditor;
    ed->SimulateLostFocus();
    QString message;
    const bool valid = ed->ReadOnly() || ed->Validate(message);
    const int current = CurrentRow();
    if (!valid) {
        const bool newWithMenu = IsNewNode(current) && NodeHasMenuArrow(current);
        const QString text = message + QStringLiteral("\r\n\r\n") +
                             (newWithMenu ? QStringLiteral("Click Cancel to abandon changes and delete this node.")
                                          : QStringLiteral("Click Cancel to abandon changes."));
        if (Dialogs().MsgBox(text, vbExclamation | vbOKCancel) == vbCancel) {
            if (newWithMenu) {
                DeleteAbandonedNode(current);
                HideEditor(QStringLiteral("SpectralCurve"));
                return false;
            }
            ShowStoredCurve(current, true);
            return true;
        }
        ed->setFocus();
        return false;
    }
    if (!ed->CurveChanged())
        return true;
    if (ed->ReadOnly())
        throw std::runtime_error(RecordEditorStore::GuardMessage(ed->Entity()).toStdString());
    // Another program's store since the curve was shown is not overwritten: as with a record,
    // OK keeps the edits on screen, Cancel drops them.
    const QString changed =
        m_DD_Dsp->RefusalIfChangedSinceRead(ed->LogicalRecordName(), ed->LogicalRecordSqlKey(), m_curveReadTimestamp);
    if (!changed.isEmpty()) {
        // Said now: a record found gone is not said again when the next node shows.
        if (RecordGone(false))
            m_goneSaid = true;
        if (Dialogs().MsgBox(changed + QStringLiteral("\r\n\r\nClick Cancel to abandon your changes."),
                             vbExclamation | vbOKCancel) == vbCancel) {
            // The curve as it is stored now, read again (and a later store judged against that),
            // and the record's names with the other program's stamp.
            const QString lr = ed->LogicalRecordName(), lrKey = ed->LogicalRecordSqlKey();
            ShowStoredCurve(current, true);
            ShowStoredStamp(lr, lrKey);
            return true;
        }
        ed->setFocus();
        return false;
    }
    const QString oldKey = ed->SqlKey();
    QString key = oldKey;
    const std::unique_ptr<clsSpectralCurve> curve = ed->CurveToStore();
    bool stored = false;
    try {
        stored = TreeCurves::StoreSpectralCurve(*m_DD_Dsp, m_Connection, *curve, key, ed->ParentSqlKey(),
                                                ed->LogicalRecordSqlKey());
    } catch (...) {
        // Rolled back: the store reports it, and the user stays with the edits on screen.
        ed->setFocus();
        throw;
    }
    if (!stored) {
        // A curve of no entity is not stored, silently, and needs nothing. Any other refusal was
        // said and wrote nothing: the user stays with the edits on screen.
        if (curve->Entity().isEmpty())
            return true;
        ed->setFocus();
        return false;
    }
    const QString table = ed->DataRecordTableName();
    const qint32 colour = modKavloUtilities::ClassLetterToColor(ed->Classification());
    for (int row = 0; row < m_grdTree->Rows(); ++row) {
        if (!IsNodeTableAndKey(row, table, oldKey))
            continue;
        SetNodeCellText(row, colSqlKey, key);
        QString t;
        RefreshNodeLabel(row, GetNodeEntity(row), OpenNodeRecordset(row, false, t));
        m_grdTree->SetCell(FlexGrid::CellBackColor, row, colLabel, Variant(colour));
    }
    ed->SetSqlKey(key);
    ed->SetCurve(curve.get());
    ed->Setup();
    const QString lr = ed->LogicalRecordName(), lrKey = ed->LogicalRecordSqlKey();
    m_services->RollUpClassification(lr, lrKey);
    m_services->UpdateTimestamp(lr, lrKey);
    if (m_ActionMgr) {
        for (const auto& b : m_services->TakeBroadcasts())
            m_ActionMgr->DoClick(b.first, Variant(b.second.first), Variant(b.second.second));
        m_ActionMgr->DoClick(QStringLiteral("BroadcastLogicalRecordRenamed"), Variant(lr), Variant(lrKey));
        m_ActionMgr->DoClick(QStringLiteral("HiClassification"), Variant(QString()), Variant(QString()));
    }
    emit DataChanged();
    return true;
}

void frmTreeView::ShowStoredCurve(int row, bool leaving)
{
    ctlSpectralCurveEditor* ed = m_ctlSpectralCurveEditor;
    const QString table = ed->DataRecordTableName(), key = ed->SqlKey();
    if (table.isEmpty() || key.isEmpty()) {
        // Never stored: the curve the editor was given is all there is.
        ed->Setup();
        return;
    }
    bool stored = true;
    try {
        stored = CLng(modAdoUtilities::ScalarQuery(m_Connection, QStringLiteral("select count(*) from ") + table +
                                                                     QStringLiteral(" where ") +
                                                                     m_DD_Dsp->CheckedTableKey(table, key, m_Connection))) > 0;
    } catch (const std::exception&) {
        stored = true;  // unreadable now: the curve is read as it can be, and the store says the rest
    }
    if (stored) {
        if (IsValidNode(row))
            SetupCurveEditor(row, GetNodeEntity(row));
        return;
    }
    // Another program deleted the curve: nothing is left to show or ask about, and its nodes go
    // as when this window deletes one. A node being left goes once the tree has moved on, so
    // that the row the user chose stays where it is.
    HideEditor(QStringLiteral("SpectralCurve"));
    if (leaving)
        QTimer::singleShot(0, this, [this, table, key] { RemoveNodesOfRow(table, key); });
    else
        RemoveNodesOfRow(table, key);
}

void frmTreeView::RemoveNodesOfRow(const QString& table, const QString& key)
{
    const int current = CurrentRow();
    const bool currentGoes = IsValidNode(current) && IsNodeTableAndKey(current, table, key);
    const int parent = currentGoes ? GetParentNode(current) : -1;
    const QString parentEntity = GetNodeEntity(parent), parentKey = GetNodeSqlKey(parent), path = NodePath(parent);
    for (int r = m_grdTree->Rows() - 1; r >= 0; --r)
        if (IsValidNode(r) && IsNodeTableAndKey(r, table, key))
            RemoveNode(r);
    if (!currentGoes)
        return;
    // The node above the one that went is shown in its place.
    int above = FindNodeByPath(parentEntity, parentKey, path);
    if (!IsValidNode(above))
        above = FindNode(parentEntity, parentKey);
    if (IsValidNode(above))
        DoNodeClick(above, colLabel, true);
}

void frmTreeView::CurveComplianceSelected(qint32 complianceCheckID)
{
    ctlSpectralCurveEditor* ed = m_ctlSpectralCurveEditor;
    if (!ed || m_dataPane->currentWidget() != ed)
        return;
    const std::unique_ptr<clsSpectralCurve> curve = ed->Curve();
    if (curve->OffsetsCount() == 0)
        return;
    const CompliancePane* pane = ComplianceResultsPane();
    clsComplianceCheck check;
    check.SetDD_Dsp(m_DD_Dsp);
    check.SetConnection(m_Connection);
    if (pane) {
        check.SetLogicalRecordName(pane->LogicalRecordName());
        check.SetLogicalRecordSqlKey(pane->LogicalRecordSqlKey());
    }
    CurveList limits;
    if (check.SetComplianceSqlKey(QStringLiteral("ComplianceCheckID = ") + QString::number(complianceCheckID)))
        for (auto& c : check.MakeCplCurvesGivenRecordCurve(*curve, ed->SqlKey()))
            limits.push_back(std::shared_ptr<clsSpectralCurve>(std::move(c)));
    ed->SetCplCurves(&limits);
    ed->SetComplianceCheckID(complianceCheckID);
    ed->DrawCurve();
}

void frmTreeView::CurveComplianceUnselected()
{
    ctlSpectralCurveEditor* ed = m_ctlSpectralCurveEditor;
    if (!ed || m_dataPane->currentWidget() != ed)
        return;
    ed->SetCplCurves(nullptr);
    ed->DrawCurve();
}
