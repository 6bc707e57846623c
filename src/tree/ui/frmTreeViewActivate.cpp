// Activation (rebuild the tree, select the last node again, take the tree's actions) and
// deactivation (give them back).
#include "tree/ui/frmTreeView.h"

#include <QPushButton>

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/ctlRecordEditor.h"
#include "platform/grid/FlexGrid.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"
#include "shell/clsAccessRights.h"
#include "shell/MainWindowLogic.h"
#include "shell/clsActionMgr.h"
#include "tree/TreeViewRules.h"
#include "platform/db/DbError.h"

namespace {
// The actions a tree window owns while it is active: its commands and the menus of its nodes.
const QStringList& OwnedActions()
{
    static const QStringList names = QStringLiteral(
        "FileClose FileSave CertificationAddTrunking CertificationAddStation CertificationAddStationNew "
        "CertificationAddStationExisting CertificationAddStationRepeater CertificationLinksSummary LocationInfo "
        "LocationInfoAddNew LocationInfoGetExisting LocationInfoAddFromMap Location LocationRemove Station "
        "StationRename StationDelete StationGeneric StationAddLocation StationAddLocationNew "
        "StationAddLocationExisting StationAddLocationFromMap StationAddTx StationAddTxNew StationAddTxExisting "
        "StationAddRx StationAddRxNew StationAddRxExisting StationAddAnt StationAddAntNew StationAddAntAperture "
        "StationAddAntLinear StationAddAntPhasedArray StationAddAntByAntTypeCode StationAddAntExisting Links "
        "LinksAdd LinksSummary Link LinkEdit LinkView LinkDelete Trunking TrunkingAssignmentAdd TrunkingDelete "
        "Assignment AssignmentDelete Transmitter TransmitterAddPower TransmitterAddFixedFreq "
        "TransmitterAddTunedFreq TransmitterAddHarmonic TransmitterAddSpuriousEm TransmitterRemove "
        "TransmitterReplace Receiver ReceiverAddFixedFreq ReceiverAddTunedFreq ReceiverRemove ReceiverReplace "
        "Frequency FrequencyAddEmDes FrequencyDelete RxFreq RxFreqAddEmStageSensitivity RxFreqAddRfSelectivity "
        "RxFreqDelete EmStageSensitivity EmStageSensitivityAddRxIf EmStageSensitivityDelete EmDes "
        "EmDesAddModulation EmDesDelete Modulation ModulationDelete Harmonic HarmonicDelete TxSpuriousEm "
        "TxSpuriousEmDelete Antenna AntennaRemove AntennaReplace IfSelectivity IfSelectivityDelete RfSelectivity "
        "RfSelectivityDelete Power PowerDelete Attachments AttachmentsAdd Attachment AttachmentDelete "
        "AttachmentView References ReferencesAddNew ReferencesExisting Reference ReferenceDelete "
        "ReferenceShowReferenced TestCase TestCaseCertification CertificationAddLegacyData LegacyDataAddFreq "
        "LegacyDataAddEmDes LegacyDataDelete LegacyFreqDelete LegacyEmDesDelete TransmitterAddMultipleHarmonics "
        "TrunkingAddMultipleAssignments").split(QLatin1Char(' '));
    return names;
}
}  // namespace

void frmTreeView::ShowWindowMenus()
{
    if (!m_ActionMgr)
        return;
    if (m_RootEntity == QLatin1String("Certification")) {
        m_ActionMgr->ShowAction(QStringLiteral("Certification"));
        m_ActionMgr->ShowAction(QStringLiteral("CertificationItu"));
    } else if (m_RootEntity == QLatin1String("Transmitter") || m_RootEntity == QLatin1String("Receiver") ||
               m_RootEntity == QLatin1String("Antenna")) {
        m_ActionMgr->ShowAction(m_RootEntity);
    }
}

void frmTreeView::PrepareWindowMenu()
{
    if (!m_ActionMgr || !IsValidNode(0))
        return;
    static const QStringList owners{"Certification", "Transmitter", "Receiver", "Antenna"};
    if (!owners.contains(m_RootEntity))
        return;
    QString menu;
    if (GetNodeMenuName(0).compare(m_RootEntity, Qt::CaseInsensitive) == 0)
        PrepareNodeMenu(0, menu, true);
}

bool frmTreeView::Validate()
{
    if (!StoreChanges())
        return false;
    return CheckSecurityInformation();
}

bool frmTreeView::RecordGone(bool say)
{
    if (m_LogicalRecordSqlKey.isEmpty() || !m_services)
        return false;
    bool gone = false;
    try {
        RecordsetPtr root = m_services->GetLogicalRecordBySqlKey(m_LogicalRecordSqlKey, m_LogicalRecordName, false);
        gone = !root || ddrs::AtEnd(root);
        ddrs::Close(root);
    } catch (const std::exception&) {
        return false;  // unreadable now: the editors report what goes wrong
    }
    if (!gone) {
        m_goneSaid = false;
        return false;
    }
    if (say && !m_goneSaid) {
        m_goneSaid = true;
        CWaitCursor normal;
        normal.SetCursor(0);
        Dialogs().MsgBox(m_DD_Dsp->GoneMessage(m_LogicalRecordName, true), vbExclamation);
    }
    return true;
}

void frmTreeView::ActivateForm()
{
    // Shown again: a record found gone is said again.
    m_goneSaid = false;
    // The tree windows' commands come back as this window left them (all of them, the first
    // time), before the tree and its editor set the ones that depend on what they show.
    if (m_ActionMgr) {
        if (m_ownActionsPutAway)
            m_ActionMgr->RestoreEnabled(m_ownActionStates);
        else if (!m_ownActionsTaken)
            m_ActionMgr->EnableActionsOnlyOf(QStringLiteral("frmTreeView"));
        m_ownActionsPutAway = false;
        m_ownActionsTaken = true;
    }
    // The tree is rebuilt from the database; its branches come back open and closed as the user
    // left them, with the node chosen where it stood, whatever happened meanwhile elsewhere.
    const TreeShape shape = CaptureShape();
    const QString chosenPath = NodePath(CurrentRow());
    // The record editor comes back at the item where the user left it.
    const EditorItem left = CurrentEditorItem();
    LoadForm();
    // The rebuild forgets which nodes are new: records still waiting for their stamp get it now.
    ApplyAllPendingStamps();
    CWaitCursor wait;
    wait.SetCursor(11);
    QString entity = TreeViewRules::MapRootEntity(m_RootEntity);
    m_LogicalRecordName = m_services->EntityToLogicalRecordName(entity);
    clsActionMgr* am = m_ActionMgr;
    if (am) {
        am->DoClick(QStringLiteral("Status"), Variant(QStringLiteral("Loading ") + m_RootEntity +
                                                      QStringLiteral("...please wait.")));
        am->SetSuppressRefreshMenuBar(true);
        am->ConfigActionsForUser(QStringLiteral("frmTreeView"));
        // The nodes' popup menus stay off the menu bar until a node's menu is popped up.
        HideNodeMenus();
        const bool testCases = modKavloUtilities::AllowTestCases();
        // The actions of roles show to their roles only, in a tree window as everywhere; the
        // maintenance commands wait for every document window to be closed.
        MainWindowLogic::HideActionsOfOtherRoles(*am, m_AccessRights);
        for (const char* a : {"FileNewTestCase", "FileOpenTestCase", "FileOpenScript"})
            am->SetVisible(QLatin1String(a), testCases);
        am->DisableAction(QStringLiteral("Maintenance"));
        ShowWindowMenus();
        if (m_RootEntity == QLatin1String("Transmitter") || m_RootEntity == QLatin1String("Receiver") ||
            m_RootEntity == QLatin1String("Antenna")) {
            am->DisableAction(m_RootEntity + QStringLiteral("Remove"));
            am->DisableAction(m_RootEntity + QStringLiteral("Replace"));
        }
        for (const char* a : {"EditCut", "EditCopy", "EditPaste", "ToolsTOA"})
            am->DisableAction(QLatin1String(a));
        for (const char* a : {"FileExport", "FileClose", "FileCloseAll", "FileSave", "FileClone", "FileCompliance",
                              "FileDelete"})
            am->EnableAction(QLatin1String(a));
        static const QStringList printable{"Certification", "Transmitter", "Receiver", "Antenna"};
        am->SetEnabled(QStringLiteral("FilePrint"), printable.contains(m_LogicalRecordName));
        for (const QString& name : OwnedActions())
            am->TakeOwnership(name, Handle());
        am->SetSuppressRefreshMenuBar(false);
        am->RefreshMenuBar();
        am->DoClick(QStringLiteral("HiClassification"));
        am->DoClick(QStringLiteral("Status"), Variant(m_StatusText));
    }
    RecordsetPtr entityInfo = m_DD_Dsp->GetEntityInfo(entity);
    m_RootTableName = entityInfo && !ddrs::AtEnd(entityInfo) ? ddrs::Text(entityInfo, QStringLiteral("TableName")) : QString();
    const bool certifier = m_AccessRights && m_AccessRights->IsCertifier();
    if (am && !certifier && m_services->IsUsedInApprovedLogicalRecord(m_LogicalRecordName, m_LogicalRecordSqlKey, QString()))
        am->DisableAction(QStringLiteral("FileDelete"));
    RecordsetPtr root = m_services->GetLogicalRecordBySqlKey(m_LogicalRecordSqlKey, m_LogicalRecordName, false);
    // Another program may have deleted the record since the window showed it.
    const bool gone = !m_LogicalRecordSqlKey.isEmpty() && (!root || ddrs::AtEnd(root));
    QString approved;
    if (root && !ddrs::AtEnd(root) && ddrs::HasField(root, QStringLiteral("Approved")))
        approved = ddrs::Text(root, QStringLiteral("Approved"));
    if (am && !certifier && approved == QLatin1String("Approved")) {
        // Deleting an approved record is changing it: the certifier's alone.
        am->DisableAction(QStringLiteral("FileDelete"));
        am->DisableAction(QStringLiteral("FileSave"));
    }
    if (root && !ddrs::AtEnd(root) && ddrs::HasField(root, QStringLiteral("AntType")))
        entity = TreeViewRules::RefineAntennaEntity(entity, ddrs::Text(root, QStringLiteral("AntType")));
    // A press that led here is over: the rebuilt tree's selections are no clicks.
    m_MouseDownInProgress = false;

    for (const char* kind : {"RecordEditor", "SpectralCurve", "Diagram", "GridEditor"})
        HideEditor(QLatin1String(kind));
    LayoutComplianceResults();
    m_grdTree->SetRedraw(false);
    m_noCurrentRow = true;
    m_grdTree->SetRows(0);
    m_ctlRecordEditor->Clear();
    try {
        LoadRootNode(-1, entity, root, m_LogicalRecordSqlKey, m_InitialLoadDepth);
    } catch (const std::exception& e) {
        m_grdTree->SetRedraw(true);
        Dialogs().MsgBox(QStringLiteral("The tree of this record could not be loaded completely.\r\n\r\n") +
                             db::ReasonOf(e),
                         vbExclamation);
    }
    root.reset();

    const bool shaped = !shape.isEmpty();
    try {
        LoadShape(shape);
    } catch (const std::exception&) {
    }
    if (!m_SelectedEntity.isEmpty() && !m_SelectedSqlKey.isEmpty()) {
        try {
            // Without a tree before, the branch of the node to select is opened whole.
            if (!shaped && m_TopBranchRow != 0)
                ExpandSubtree(m_TopBranchRow);
        } catch (const std::exception&) {
        }
        try {
            // A record shown in several places is selected where the user had chosen it.
            int row = FindNodeByPath(m_SelectedEntity, m_SelectedSqlKey, chosenPath);
            if (!IsValidNode(row))
                row = FindNode(m_SelectedEntity, m_SelectedSqlKey);
            if (IsValidNode(row)) {
                if (!shaped)
                    ExpandNode(row);
                DoNodeClick(row, colLabel, true);
            }
        } catch (const std::exception&) {
        }
    }
    if (CurrentRow() < 0 && IsValidNode(0))
        DoNodeClick(0, colLabel, true);
    RestoreEditorItem(left);
    // What showing the node opened closes again where the user had it closed.
    try {
        ApplyShape(shape);
    } catch (const std::exception&) {
    }
    m_grdTree->AutoSize(colLabel);
    m_grdTree->SetRedraw(true);
    ShowFirstFinding();
    UpdateCaption();
    SendStatus(ReadyText());
    m_cmdClose->raise();
    if (gone) {
        // Said by the node shown above, unless no node could be shown.
        wait.Restore();
        RecordGone();
    }
    if (m_RootEntity == QLatin1String("Table Of Allocation")) {
        wait.Restore();
        Dialogs().MsgBox(QStringLiteral("WARNING.  Avoid expanding all nodes in a TOA, as it will require 15 minutes or more."),
                         vbOKOnly | vbInformation);
    }
    m_grdTree->setFocus();
}

void frmTreeView::DeactivateForm()
{
    // The diagram goes with its window, and its stations palette with it.
    if (m_diagram && m_CurrentEditorKind == QLatin1String("Diagram"))
        HideEditor(QStringLiteral("Diagram"));
    HideNodeMenus();
    if (m_ActionMgr) {
        clsActionMgr* am = m_ActionMgr;
        am->ReleaseAllOwnership(Handle());
        for (const char* a : {"FileExport", "FileClose", "FileSave", "FilePrint", "FileClone", "FileDelete",
                              "FileCompliance"})
            am->DisableAction(QLatin1String(a));
        for (const char* a : {"TransmitterRemove", "TransmitterReplace", "ReceiverRemove", "ReceiverReplace",
                              "AntennaRemove", "AntennaReplace"})
            am->EnableAction(QLatin1String(a));
        if (am->GetAction(m_RootEntity))
            am->HideAction(m_RootEntity);
        // No tree window is in front now: its commands cannot act, so scripts find them not
        // enabled. What this window had comes back with it.
        m_ownActionStates = am->EnabledStatesOnlyOf(QStringLiteral("frmTreeView"));
        m_ownActionsPutAway = true;
        am->DisableActionsOnlyOf(QStringLiteral("frmTreeView"));
        SendStatus(QString());
    }
}
