/*
 * Edits one policy in a modal dialog: a reference, an optional frequency band and the policy text.
 * The caller fills the boxes through the setters, runs the dialog, asks Canceled() and reads the
 * entries back through the getters. OK takes in pending typing, lets CheckPolicyEdit judge the
 * entries and closes the dialog only when that gives no message. Storing the policy is left to the
 * caller.
 */
#include "approval/ui/frmEditPolicies.h"

#include "approval/PolicyLibrary.h"
#include "controls/StdUnitsCatalog.h"
#include "controls/ui/StdUnits2.h"
#include "controls/ui/ctlGenericMemoBox.h"
#include "controls/ui/qv7dcTextBox.h"
#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/modKavloUtilitiesUi.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Both ends of the band are set up alike: the value goes in and out in hertz while the display
// starts in megahertz, so 156800000 appears as 156.8.
void SetupPolicyFrequency(StdUnits2* box, const QString& label)
{
    box->SetKind(StdUnits::ukFrequency);
    box->SetProgrammerUnits(StdUnits::suHz);
    box->SetDefaultDisplayUnits(StdUnits::suMHz);
    box->SetLabel(label);
    box->SetAllowBlank(true);
    // A box the caller never fills must read as "no value", which is what a new policy starts
    // with.
    box->SetValue(box->BlankValue());
}

// Turns a blank or undefined box into nullopt, so that an open end stays distinct from a real 0
// Hz.
std::optional<double> PolicyFrequencyOf(const StdUnits2* box)
{
    const double v = box->Value();
    if (v == box->BlankValue() || StdUnits::IsUndefined(v))
        return std::nullopt;
    return v;
}

}  // namespace

frmEditPolicies::frmEditPolicies(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmEditPolicies"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_txtRef = new qv7dcTextBox(this);
    m_txtRef->setLabel(QStringLiteral("&Reference"));
    m_txtRef->setClassificationVisible(false);
    m_txtRef->setValueWidth(22);
    m_stdLowFreq = new StdUnits2(this);
    SetupPolicyFrequency(m_stdLowFreq, QStringLiteral("&Low Frequency"));
    m_stdHighFreq = new StdUnits2(this);
    SetupPolicyFrequency(m_stdHighFreq, QStringLiteral("&High Frequency"));
    m_ctlPolicy = new ctlGenericMemoBox(this);
    m_ctlPolicy->setLabel(QStringLiteral("&Policy"));
    m_ctlPolicy->setClassificationVisible(false);
    m_ctlPolicy->setValueWidth(43);
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    // Push buttons in a QDialog are auto-default, so Enter in a field would otherwise press one of
    // them.
    m_cmdOK->setAutoDefault(false);
    m_cmdCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_txtRef);
    layout->addWidget(m_stdLowFreq);
    layout->addWidget(m_stdHighFreq);
    layout->addWidget(m_ctlPolicy);
    layout->addLayout(buttons);
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { Ok(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    // Esc is Cancel wherever the focus is: a units box would otherwise take it to put its text
    // back, and the dialog could not be left from the keyboard.
    SetCancelButton(m_cmdCancel);
    modKavloUtilities::ApplyScreenFont(this);
    modKavloUtilities::ApplyStateColors(this);
}

QString frmEditPolicies::Reference() const { return m_txtRef->Text(); }
void frmEditPolicies::SetReference(const QString& text) { m_txtRef->setText(text); }
std::optional<double> frmEditPolicies::LowFreq() const { return PolicyFrequencyOf(m_stdLowFreq); }
std::optional<double> frmEditPolicies::HighFreq() const { return PolicyFrequencyOf(m_stdHighFreq); }
// Reverses PolicyFrequencyOf: nullopt is written as the box's own blank value and comes back as
// nullopt.
void frmEditPolicies::SetLowFreq(const std::optional<double>& hz) { m_stdLowFreq->SetValue(hz ? *hz : m_stdLowFreq->BlankValue()); }
void frmEditPolicies::SetHighFreq(const std::optional<double>& hz) { m_stdHighFreq->SetValue(hz ? *hz : m_stdHighFreq->BlankValue()); }
QString frmEditPolicies::Policy() const { return m_ctlPolicy->Text(); }
void frmEditPolicies::SetPolicy(const QString& text) { m_ctlPolicy->setText(text); }

void frmEditPolicies::Ok()
{
    // What is still being typed counts, as when the user had left the box.
    m_txtRef->SimulateLostFocus();
    m_stdLowFreq->SimulateLostFocus();
    m_stdHighFreq->SimulateLostFocus();
    m_ctlPolicy->SimulateLostFocus();
    // The getters may be read only after all four boxes have taken in their typing; otherwise the
    // check would judge older entries.
    const QString message = CheckPolicyEdit(LowFreq(), HighFreq(), Policy());
    if (!message.isEmpty()) {
        Dialogs().MsgBox(message, vbInformation);
        // The dialog stays open with the entries as typed, so the user can correct them.
        return;
    }
    // Callers decide by Canceled(), so the flag must be right before accept() ends the modal run.
    SetCanceled(false);
    accept();
}

void frmEditPolicies::reject()
{
    SetCanceled(true);
    DialogBase::reject();
}
