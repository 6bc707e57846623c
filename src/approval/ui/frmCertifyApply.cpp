// Applying the approval window's changes, the question before closing, and Close.
#include "approval/ui/frmCertify.h"

#include "approval/ApprovalApply.h"
#include "platform/core/VbError.h"
#include "platform/grid/FlexGrid.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/ui/GridUtilities.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QPushButton>

bool frmCertify::Apply()
{
    if (m_readOnly || !m_cmdApply->isEnabled())
        return false;
    CWaitCursor wait;
    wait.SetCursor(11);
    ApprovalInput input;
    input.approve = m_chkApprove->isChecked();
    input.readTimestamp = m_readTimestamp;
    for (int r = m_grdModes->FixedRows(); r < m_grdModes->Rows(); ++r) {
        const ApprovalModeRow& m = ModeAt(r);
        input.modes.push_back({m.reqModeId, m.accepted, m.accLow, m.accHigh, m.accPower});
    }
    for (const ApprovalLocationRow& l : m_locations)
        input.locations.push_back({l.stageLocationId, l.stationLocationId, l.accepted});
    for (int r = 0; r < m_grdComments->Rows(); ++r)
        input.recommendations.push_back({m_grdComments->TextMatrix(r, 0), RecommendationLetter(r)});
    ApprovalResult result;
    try {
        result = ApplyApproval(*m_dd, m_connection, m_sqlKey, input);
    } catch (const VbError& e) {
        wait.Restore();
        Dialogs().MsgBox(e.Description() + QStringLiteral("\r\n\r\nNothing was changed."), vbCritical,
                         QStringLiteral("Error in module frmCertify.cmdApply_Click"));
        return false;
    }
    if (!result.stored) {
        wait.Restore();
        if (!result.refusal.isEmpty())
            Dialogs().MsgBox(result.refusal, vbExclamation);
        return false;
    }
    if (result.classificationChanged)
        Broadcast(QStringLiteral("HiClassification"));
    Broadcast(QStringLiteral("BroadcastLogicalRecordRenamed"), QStringLiteral("Certification"), m_sqlKey);
    SetCaption();
    m_classPicks.Clear();
    SetCanceled(false);
    wait.Restore();
    if (result.braces)
        Dialogs().MsgBox(QStringLiteral("WARNING: One or more of the Recommendations has a brace character ({}). "
                                        "Did you forget to substitute the actual agency for '{agency}'?"),
                         vbInformation);
    return true;
}

bool frmCertify::OfferToApply()
{
    if (!m_cmdApply->isEnabled() || m_readOnly)
        return true;
    return OfferToSavePending([this] { return Apply(); });
}

void frmCertify::CloseWindow()
{
    // A refused or failed Apply has said why; the window stays open with the changes it shows.
    if (!OfferToApply())
        return;
    Leave();
}

void frmCertify::Leave()
{
    Utilities::SaveGridColumnOrder(m_grdModes, QStringLiteral("CertifyModesGrid"));
    accept();
}

void frmCertify::closeEvent(QCloseEvent* event)
{
    // The window manager's close box and Alt+F4 leave as Close and Esc do, with the same
    // question: nothing is stored unasked.
    if (!isVisible()) {
        event->accept();
        return;
    }
    event->ignore();
    CloseWindow();
    if (!isVisible())
        event->accept();
}

void frmCertify::reject()
{
    // Esc is the way out, as Close is: pending changes are stored only when the user says Yes.
    CloseWindow();
}
