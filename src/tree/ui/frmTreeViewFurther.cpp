// Commands that add several child records at once or through a dialog: trunking assignments and
// the locations of a certification stage.
#include <QApplication>

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/ctlRecordEditor.h"
#include "editors/ui/frmMultiRecordEditor.h"
#include "platform/db/Connection.h"
#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"
#include "shell/clsActionMgr.h"
#include "tree/TreeDelete.h"
#include "platform/grid/FlexGrid.h"
#include "tree/ui/frmAddMultipleHarmonics.h"
#include "tree/ui/frmSelectStage.h"
#include "tree/ui/frmTreeView.h"
#include "platform/db/DbError.h"

void frmTreeView::AddMultipleTrunkingAssignments()
{
    // The assignments belong to the trunking information, whichever of its nodes is current.
    const int row = EnclosingNode(CurrentRow(), QStringLiteral("Trunking Information"));
    if (!IsValidNode(row) || !m_DD_Dsp)
        return;
    const QString key = GetNodeSqlKey(row);
    const QString lr = GetNodeLogicalRecordName(row);
    const QString lrKey = GetNodeLogicalRecordSqlKey(row);
    QString refusal;
    if (!TreeDelete::MayChange(*m_DD_Dsp, m_Connection, m_AccessRights, QStringLiteral("Assignment"), lr, lrKey,
                               refusal)) {
        Dialogs().MsgBox(refusal, vbExclamation);
        return;
    }
    RecordsetPtr rows = ddrs::Open(m_Connection, QStringLiteral("select * from TrunkingAssignments where ") + key,
                                   db::adOpenKeyset, db::adLockOptimistic);
    frmMultiRecordEditor dialog(this);
    dialog.SetDD_Dsp(m_DD_Dsp);
    dialog.SetEntity(QStringLiteral("Assignment"));
    dialog.SetDataRecords(rows);
    dialog.SetForeignSqlKey(key);
    dialog.SetAccessRights(m_AccessRights);
    dialog.SetLogicalRecordName(lr);
    dialog.SetLogicalRecordSqlKey(lrKey);
    dialog.SetAllowTopSecret(m_ctlRecordEditor && m_ctlRecordEditor->AllowTopSecret());
    dialog.SetColumnHeadings(QStringLiteral("|Relinquished/Used|Low Freq|Upper Freq|Serial #|Relinquish Date"));
    dialog.Setup();
    Dialogs().RunModal(&dialog);
    const bool classChanged = dialog.ClassificationChanged();
    const bool changed = classChanged || dialog.DataChanged();
    ddrs::Close(rows);
    if (!changed)
        return;
    try {
        if (classChanged)
            m_DD_Dsp->CalcAppSecurity(lr, lrKey, m_Connection);
        m_DD_Dsp->UpdateTimestamp(lr, lrKey, Variant(), true);
    } catch (const std::exception& e) {
        Dialogs().MsgBox(db::ReasonOf(e), vbExclamation);
    }
    RebuildKeepingShape(row, 99);
    // The rows just added stand open under the node.
    ExpandNode(row);
    if (m_ActionMgr) {
        m_ActionMgr->DoClick(QStringLiteral("BroadcastLogicalRecordRenamed"), Variant(lr), Variant(lrKey));
        m_ActionMgr->DoClick(QStringLiteral("HiClassification"));
    }
    emit DataChanged();
}

bool frmTreeView::AddStageLocation(bool existing, bool fromMap, const QString& fieldNames, const QString& fieldValues)
{
    const int row = CurrentRow();
    if (!IsValidNode(row) || !m_DD_Dsp)
        return false;
    const QString entity = GetNodeEntity(row);
    int stage = -1;
    bool newStage = false;
    if (entity == QLatin1String("Certification Stage")) {
        stage = row;
    } else if (entity == QLatin1String("Location Information")) {
        const QString certKey = GetNodeSqlKey(row);
        QString chosen;
        {
            frmSelectStage dialog(this);
            dialog.SetStage(CStr(ddrs::Scalar(m_Connection, QStringLiteral("select Stage from Certification where ") + certKey)));
            Dialogs().RunModal(&dialog);
            if (dialog.Canceled())
                return false;
            chosen = dialog.Stage();
        }
        auto lookUp = [&] {
            const Variant id = ddrs::Scalar(m_Connection, QStringLiteral("select CertificationStageID from CertificationStage where ") +
                                                              certKey + QStringLiteral(" and Stage = ") +
                                                              modAdoUtilities::SqlLiteral(Variant(chosen)));
            return IsNumeric(id) ? QStringLiteral("CertificationStageID = ") + CStr(id) : QString();
        };
        QString stageKey = lookUp();
        if (stageKey.isEmpty()) {
            // The new stage and its first location are kept or lost together. It is made for the
            // location: the location's stamp is its stamp, and one given up leaves none.
            m_Connection->BeginTrans();
            newStage = true;
            const int made = AddChildNode(row, QStringLiteral("Certification Stage"), QString(), QStringLiteral("Stage"),
                                          chosen, false, false, 99, {}, true);
            if (made < 0) {
                m_Connection->RollbackTrans();
                return false;
            }
            m_pendingStamps.remove(PendingStampKey(GetNodeEntity(made), GetNodeSqlKey(made)));
            stageKey = lookUp();
        }
        // The stages are the node's children, loaded when it is first opened.
        ExpandNode(row);
        stage = FindNode(QStringLiteral("Certification Stage"), stageKey);
        if (!IsValidNode(stage)) {
            if (newStage)
                m_Connection->RollbackTrans();
            Dialogs().MsgBox(QStringLiteral("Stage ") + chosen +
                                 QStringLiteral(" of this certification is not shown in the tree, so no location "
                                                "was added.  Nothing was changed."),
                             vbExclamation);
            return false;
        }
    } else {
        return false;
    }
    SelectNode(stage, -1);
    const QString stageKey = GetNodeSqlKey(stage);
    int added = -1;
    if (existing) {
        // The pick list must not hold the database: the new stage is committed first and goes
        // again below when nothing is chosen.
        if (newStage)
            m_Connection->CommitTrans();
        if (AddExistingRecord(QStringLiteral("Stage Location"), fromMap))
            added = CurrentRow();
    } else {
        added = AddChildNodeToCurrent(QStringLiteral("Stage Location"), QString(), fieldNames, fieldValues, 99, true);
        if (newStage) {
            if (added < 0) {
                m_Connection->RollbackTrans();
                RemoveNode(stage);
                return false;
            }
            m_Connection->CommitTrans();
        }
    }
    // A location the user may still give up takes the stage made for it along.
    if (newStage && IsValidNode(added) && IsNewNode(added))
        m_stagesMadeFor.insert(PendingStampKey(GetNodeEntity(added), GetNodeSqlKey(added)), stageKey);
    stage = FindNode(QStringLiteral("Certification Stage"), stageKey);
    if (IsValidNode(stage) && !IsValidNode(GetFirstChildNode(stage))) {
        // Nothing came under it: a stage made for this goes without a trace.
        DeleteNode(stage, true, !newStage);
        return false;
    }
    return IsValidNode(stage);
}

void frmTreeView::AddMultipleHarmonics(int node)
{
    // From any node of a transmitter's branch (a frequency, its other nomenclatures) the
    // harmonics go to that transmitter.
    node = EnclosingNode(node, QStringLiteral("Transmitter"));
    if (!IsValidNode(node) || !m_DD_Dsp)
        return;
    const QString key = GetNodeSqlKey(node);
    QString refusal;
    if (!TreeDelete::MayChange(*m_DD_Dsp, m_Connection, m_AccessRights, QStringLiteral("Harmonic"),
                               GetNodeLogicalRecordName(node), GetNodeLogicalRecordSqlKey(node), refusal)) {
        Dialogs().MsgBox(refusal, vbExclamation);
        return;
    }
    bool classChanged = false;
    {
        frmAddMultipleHarmonics dialog(this);
        dialog.SetSqlKey(key);
        dialog.SetConnection(m_Connection);
        dialog.SetDD_Dsp(m_DD_Dsp);
        dialog.Setup();
        Dialogs().RunModal(&dialog);
        // Nothing written, nothing to stamp or log.
        if (dialog.Canceled() || !dialog.Written())
            return;
        classChanged = dialog.ClassificationChanged();
    }
    RefreshChildEntityNodes(node, QStringLiteral("Harmonic"));
    try {
        if (classChanged)
            m_DD_Dsp->CalcAppSecurity(QStringLiteral("Transmitter"), key, m_Connection);
        m_DD_Dsp->UpdateTimestamp(QStringLiteral("Transmitter"), key, Variant(), true);
    } catch (const std::exception& e) {
        Dialogs().MsgBox(db::ReasonOf(e), vbExclamation);
    }
    if (m_ActionMgr) {
        m_ActionMgr->DoClick(QStringLiteral("BroadcastLogicalRecordRenamed"), Variant(QStringLiteral("Transmitter")),
                             Variant(key));
        if (classChanged)
            m_ActionMgr->DoClick(QStringLiteral("HiClassification"));
    }
}

void frmTreeView::RefreshChildEntityNodes(int node, const QString& entity)
{
    RecordsetPtr info = m_DD_Dsp ? m_DD_Dsp->GetEntityInfo(entity, true) : nullptr;
    const QString parent = info && !ddrs::AtEnd(info) ? ddrs::Text(info, QStringLiteral("ParentEntity")) : QString();
    ddrs::Close(info);
    if (!IsValidNode(node) || parent.isEmpty() || parent != GetNodeEntity(node)) {
        QApplication::beep();
        return;
    }
    const QString key = GetNodeSqlKey(node);
    // Every place that shows the record with its children loaded gets them afresh, from the
    // bottom up so that rows above stay where they are.
    for (int b = m_grdTree->Rows() - 1; b >= m_grdTree->FixedRows(); --b) {
        if (!IsValidNode(b) || !IsNodeEntityAndKey(b, parent, key))
            continue;
        if (b + 1 < m_grdTree->Rows() && GetNodeLabel(b + 1) == WaitLabel())
            continue;
        for (int c = GetLastChildNode(b); IsValidNode(c);) {
            const int previous = GetPreviousSiblingNode(c);
            if (GetNodeEntity(c) == entity)
                RemoveNode(c);
            c = previous;
        }
        LoadChildEntityNodes(b, entity, 99);
    }
}
