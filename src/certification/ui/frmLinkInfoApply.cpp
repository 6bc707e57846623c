// The link information window: pending changes, Apply, the link status and the re-check against
// the table of allocation.
#include "certification/ui/frmLinkInfo.h"

#include "certification/LinkStatusText.h"
#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcClassification.h"
#include "platform/grid/FlexGrid.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"
#include "shell/clsActionMgr.h"

#include <QComboBox>
#include <QPushButton>

using namespace LinkModes;

// The enabled state of Apply serves as the record that something is pending, so code that switches
// the button also decides whether the user is asked here. True lets the caller go on and false
// holds it back; the Close button's handler keeps the window open on false.
bool frmLinkInfo::SavePendingChanges()
{
    if (!m_cmdApply->isEnabled() || m_readOnly)
        return true;
    return OfferToSavePending([this] { return ApplyChanges(); });
}

// Gathers the window's state into one request, asks what must be asked, writes, and then refreshes
// the window. Each false return comes before SetNothingPending, so an Apply that was stopped or
// failed still counts as pending.
bool frmLinkInfo::ApplyChanges()
{
    if (m_readOnly)
        return false;
    // The rows are checked and copied into the request below, so the box's text must be in its row
    // first.
    StoreJustification();
    for (const ModeRow& row : m_selected) {
        if (row.IsOutOfBand() && row.justification.isEmpty()) {
            Dialogs().MsgBox(QStringLiteral("Must give justification for out-of-band frequency ") + FrequencyText(row.key),
                             vbExclamation, QStringLiteral("Justification Missing"));
            return false;
        }
    }
    // A receiver box without entries goes into the combination as -1, because its index member
    // starts at 0 and would otherwise pass for a first entry.
    LinkEditor::ApplyRequest request;
    request.link = m_link;
    // The combination whose modes the grids show.
    request.combination = CombinationOf(m_txIndex, m_txAntIndex, m_cboRX->count() ? m_rxIndex : -1,
                                        m_cboRXAnt->count() ? m_rxAntIndex : -1);
    request.radioService = m_radioService;
    auto value = [](StdUnits2* u) {
        // Enter can run Apply while the cursor is still in the box, so the lost-focus handling is
        // run by hand before the value is read.
        u->SimulateLostFocus();
        return u->Value() == u->BlankValue() ? Null() : Variant(u->Value());
    };
    request.coupling.couplingLoss = value(m_sutCouplingLoss);
    request.coupling.couplingLossClass = m_qv7dcCouplingLossClass->Text();
    request.coupling.spectralPowerDensity = value(m_sutSpectralPowerDensity);
    request.coupling.spectralPowerDensityClass = m_qv7dcSpectralPowerDensityClass->Text();
    request.selected = m_selected;
    // Questions come before anything is written, decided on the modes as this Apply leaves them.
    if (m_store->PointToPointFlagMissing(request))
        request.pointToPointFlag =
            Dialogs().MsgBox(QStringLiteral("Is this link part of a point-to-multipoint system?  If you click No, "
                                            "point-to-point will be assumed."),
                             vbQuestion | vbYesNo) == vbYes
                ? QStringLiteral("M")
                : QStringLiteral("P");
    LinkEditor::ApplyResult result;
    {
        // The inner block ends this object's life before the message boxes below open.
        CWaitCursor wait;
        wait.SetCursor();
        if (!m_store->Apply(request, &result))
            return false;
    }
    if (m_actionMgr) {
        if (result.classificationChanged)
            m_actionMgr->DoClick(QStringLiteral("HiClassification"));
        m_actionMgr->DoClick(QStringLiteral("BroadcastLogicalRecordRenamed"), Variant(QStringLiteral("Certification")),
                             Variant(m_certKey));
    }
    // A slot connected directly runs here, before the window's own refresh and while the edits
    // still count as pending.
    emit m_events.LinkModesSaved(m_linkId);
    UpdateLinkStatus();
    LoadCoupling();
    const int row = m_grdRadioService->Row();
    // The grid may have no current row, and m_viewed is indexed with it below.
    const bool rowCurrent = row >= 0 && row < m_grdRadioService->Rows();
    if (!m_selected.empty()) {
        QString text = QStringLiteral("Coupling and Modes saved.");
        if (result.merged > 0)
            text += QStringLiteral("\r\n\r\nNote: ") + QString::number(result.merged) +
                    QStringLiteral(" Selected Modes were merged into other modes and deleted because they were contiquous.");
        if (rowCurrent)
            m_viewed[std::size_t(row)] = 2;
        Dialogs().MsgBox(text, vbInformation);
    } else {
        // With no modes left, the service is validated afresh: a result of 0 marks the row 2
        // (viewed), any other result marks it 0.
        if (rowCurrent)
            m_viewed[std::size_t(row)] =
                modKavloUtilities::ValidateLinkRadioService(Variant(m_linkId), m_radioService, m_connection) == 0 ? 2 : 0;
        Dialogs().MsgBox(QStringLiteral("WARNING: No Coupling or Modes saved because no Modes were selected."), vbInformation);
    }
    ShowRadioServiceMarks();
    // Comes after LoadCoupling, so that nothing the reload does to the boxes leaves Apply on.
    SetNothingPending();
    return true;
}

void frmLinkInfo::ShowLinkStatus()
{
    QString validity;
    const int code = modKavloUtilities::ValidateLink(Variant(m_linkId), m_connection, validity);
    LinkStatusText::WindowState state;
    state.reverseLinkEnabled = m_cmdReverseLink->isEnabled();
    state.radioServiceListEnabled = m_grdRadioService->isEnabled();
    state.spectralPowerDensityVisible = m_link.satelliteTx;
    Dialogs().MsgBox(LinkStatusText::LinkStatusMessage(code, validity, state, m_readOnly), vbInformation,
                     QStringLiteral("Link Status"));
}

// Runs three checks in turn and deletes what each one finds, once the user agrees. False means
// that the user cancelled or a deletion failed, and the remaining checks are then not run.
bool frmLinkInfo::RecheckAgainstAllocationTable()
{
    if (m_readOnly)
        return true;
    bool deleted = false;
    for (int check = 1; check <= 3; ++check) {
        // Each check is asked only when its turn comes, so it sees the link as the earlier
        // deletions left it.
        const LinkEditor::RecheckFinding finding = check == 1   ? m_store->InvalidRadioServices(m_link)
                                                   : check == 2 ? m_store->InvalidStationClasses(m_link)
                                                                : m_store->InvalidSelectedModes(m_link);
        if (finding.Empty())
            continue;
        if (Dialogs().MsgBox(finding.message, vbOKCancel | vbExclamation, finding.title) != vbOK)
            return false;
        // The number tells the store what to delete, so it must stay in step with the order of the
        // checks above.
        if (!m_store->DeleteInvalid(check, m_link))
            return false;
        deleted = true;
    }
    if (deleted && m_actionMgr)
        m_actionMgr->DoClick(QStringLiteral("BroadcastLogicalRecordRenamed"), Variant(QStringLiteral("Certification")),
                             Variant(m_certKey));
    return true;
}
