/*
 * Takes the date, title and organization of one source in three fields and lets OK close the
 * dialog only when DerivativeSourceRules finds no objection. The accessors read and write the
 * fields directly, so there is no second copy of the values. An opener sets them before showing
 * the dialog and reads Canceled first afterwards, because the fields keep what was typed after a
 * cancel too.
 */
#include "security/ui/frmDerivativeClassSource.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/ui/StdUnits2.h"
#include "security/DerivativeSourceRules.h"
#include "security/ui/SecurityDateField.h"
#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

namespace {
// The most characters a title or organization takes as it is typed.
constexpr int kTypedText = 30;
}  // namespace

frmDerivativeClassSource::frmDerivativeClassSource(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmDerivativeClassSource"));
    setWindowTitle(QStringLiteral("Derivative Classification Source"));
    // Only a title is asked for, without a close box, so the ways out are OK, Cancel and the
    // Escape key.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_sutDCD = SecurityDateField::Make(this);
    m_sutDCD->setObjectName(QStringLiteral("sutDCD"));
    m_sutDCD->SetUnitsCaption(QStringLiteral("date"));
    m_txtDCT = new QLineEdit(this);
    m_txtDCT->setObjectName(QStringLiteral("txtDCT"));
    m_txtDCT->setMaxLength(kTypedText);
    m_txtDCO = new QLineEdit(this);
    m_txtDCO->setObjectName(QStringLiteral("txtDCO"));
    m_txtDCO->setMaxLength(kTypedText);

    auto* form = new QFormLayout;
    // The buddy makes the letter after & in the label work: Alt+T puts the cursor in the title
    // box.
    const auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    form->addRow(label(QStringLiteral("Derivative Classification Source &Date (DCD):"), m_sutDCD), m_sutDCD);
    form->addRow(label(QStringLiteral("Derivative Classification Source &Title (DCT):"), m_txtDCT), m_txtDCT);
    form->addRow(label(QStringLiteral("Derivative Classification Source Organi&zation (DCO):"), m_txtDCO), m_txtDCO);
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_cmdOK, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_cmdCancel, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(buttons);
    // The buttons act through their own clicked signals. The button box's roles only place them,
    // so OK does not close the dialog before OnOK has checked the values.
    connect(m_cmdOK, &QPushButton::clicked, this, &frmDerivativeClassSource::OnOK);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmDerivativeClassSource::reject);
    modKavloUtilities::ApplyScreenFont(this);
    modKavloUtilities::ApplyStateColors(this);
    // The date draws in colours of its own whatever the preferences are: an unchanged date in the
    // window text colour, a changed one in blue; a date it cannot read keeps the preference.
    m_sutDCD->SetUnmodifiedColor(0x80000008u);
    // The colour has its bytes in blue, green, red order, which makes 0xFF0000 blue.
    m_sutDCD->SetModifiedValidColor(0xFF0000u);
    resize(620, 170);
}

QDate frmDerivativeClassSource::DCD() const { return SecurityDateField::Date(m_sutDCD); }
void frmDerivativeClassSource::SetDCD(const QDate& date) { SecurityDateField::SetDate(m_sutDCD, date); }
QString frmDerivativeClassSource::DCT() const { return m_txtDCT->text(); }
// The limit goes along with the text; QLineEdit::setText alone would cut a title of 45 characters
// to the box's 30.
void frmDerivativeClassSource::SetDCT(const QString& text) { Utilities::SetLimitedBoxText(m_txtDCT, text, kTypedText); }
QString frmDerivativeClassSource::DCO() const { return m_txtDCO->text(); }
void frmDerivativeClassSource::SetDCO(const QString& text) { Utilities::SetLimitedBoxText(m_txtDCO, text, kTypedText); }

void frmDerivativeClassSource::OnOK()
{
    // An empty message means the three values passed. Otherwise the dialog stays open with
    // everything as typed.
    const QString message = DerivativeSourceRules::Check(DCD(), DCT(), DCO());
    if (!message.isEmpty()) {
        Dialogs().MsgBox(message, vbOKOnly);
        return;
    }
    // Set before the dialog closes, since the opener reads Canceled as soon as the modal run
    // returns.
    SetCanceled(false);
    hide();
    done(QDialog::Accepted);
}

// Cancel and Escape both end here, as QDialog turns Escape into reject.
void frmDerivativeClassSource::reject()
{
    SetCanceled(true);
    DialogBase::reject();
}
