/*
 * Asks for the agency to work under and, where a role is offered, for that role's password; a
 * second dialog creates agencies. Setup has to run before the login is shown, because the
 * constructor leaves the agency list empty and the role unknown. The rules for passwords and
 * agency records sit in LoginLogic: the dialogs show the message it returns, and an empty message
 * means go on. Both dialogs set the canceled flag before they close, and the caller reads it
 * afterwards.
 */
#include "shell/ui/frmLogin.h"

#include "shared/DialogService.h"
#include "shared/IniFile.h"
#include "shared/ui/modKavloUtilitiesUi.h"
#include "shell/LoginLogic.h"
#include "shell/RolePasswords.h"
#include "shell/clsAccessRights.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmLogin::frmLogin(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Login"));
    // With CustomizeWindowHint the window gets only the parts named here: a title bar without a
    // close button, which leads the user to the dialog's own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Agency:"), this);
    cboAgency = new QComboBox(this);
    cboAgency->setObjectName(QStringLiteral("cboAgency"));
    cboAgency->setEditable(false);
    cboAgency->setMinimumWidth(280);
    label->setBuddy(cboAgency);
    row->addWidget(label);
    row->addWidget(cboAgency, 1);
    layout->addLayout(row);

    chkPrivileged = new QCheckBox(this);
    chkPrivileged->setObjectName(QStringLiteral("chkPrivileged"));
    layout->addWidget(chkPrivileged);
    auto* form = new QFormLayout;
    lblPassword = new QLabel(QStringLiteral("&Password:"), this);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    lblPassword->setBuddy(txtPassword);
    lblConfirm = new QLabel(QStringLiteral("Con&firm new password:"), this);
    txtConfirm = new QLineEdit(this);
    txtConfirm->setObjectName(QStringLiteral("txtConfirm"));
    txtConfirm->setEchoMode(QLineEdit::Password);
    lblConfirm->setBuddy(txtConfirm);
    form->addRow(lblPassword, txtPassword);
    form->addRow(lblConfirm, txtConfirm);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    cmdNewAgency = new QPushButton(QStringLiteral("C&reate Agency..."), this);
    cmdNewAgency->setObjectName(QStringLiteral("cmdNewAgency"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch(1);
    buttons->addWidget(cmdNewAgency);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    // Holds the window at the size its layout asks for, so it grows and shrinks by itself when
    // updateRoleControls shows or hides the password rows.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    connect(cmdNewAgency, &QPushButton::clicked, this, &frmLogin::cmdNewAgency_Click);
    connect(chkPrivileged, &QCheckBox::toggled, this, &frmLogin::updateRoleControls);
    modKavloUtilities::ApplyScreenFont(this);
}

// Runs again after an agency has been created, so it empties the list before filling it and takes
// the selection and the role anew from LoginLogic.
void frmLogin::Setup()
{
    m_agency.clear();
    const LoginLogic::Setup s = LoginLogic::Prepare(m_connection);
    cboAgency->clear();
    // Each entry carries its stored code as item data, which cmdOK_Click reads back. An entry
    // without a matching code gets an empty one, and the code is then worked out from the entry's
    // text.
    for (int i = 0; i < s.entries.size(); ++i)
        cboAgency->addItem(s.entries[i], s.codes.value(i));
    cboAgency->setCurrentIndex(s.selected);
    m_roleName = s.roleName;
    chkPrivileged->setText(s.roleCaption);
    chkPrivileged->setVisible(!s.roleName.isEmpty());
    // Agencies are created only where a role login is offered.
    cmdNewAgency->setVisible(!s.roleName.isEmpty());
    // Called directly because toggled fires only when the tick changes, and Setup does not touch
    // the tick.
    updateRoleControls();
}

// Three states: no role wanted shows no field, a role with a stored password shows one, and a role
// without a password yet shows the confirm field too, as the first login sets the password.
void frmLogin::updateRoleControls()
{
    // The box keeps its tick while it is hidden, so the tick counts only together with a role
    // name.
    const bool ask = !m_roleName.isEmpty() && chkPrivileged->isChecked();
    const bool first = ask && !RolePasswords::IsSet(m_roleName);
    lblPassword->setVisible(ask);
    txtPassword->setVisible(ask);
    lblConfirm->setVisible(first);
    txtConfirm->setVisible(first);
}

// A missing agency or a refused password returns early and leaves the window open; the ini entry
// and the access rights are written only after both checks have passed.
void frmLogin::cmdOK_Click()
{
    m_agency = cboAgency->currentText();
    // Cuts trailing blanks only. An entry made of nothing but blanks ends up empty and is refused
    // below, as is a list with nothing selected.
    while (m_agency.endsWith(QLatin1Char(' ')))
        m_agency.chop(1);
    if (m_agency.isEmpty()) {
        Dialogs().MsgBox(QStringLiteral("You Must Enter an Agency Name"), vbOKOnly);
        cboAgency->setFocus();
        return;
    }
    const bool role = !m_roleName.isEmpty() && chkPrivileged->isChecked();
    if (role) {
        const auto check = LoginLogic::CheckRolePassword(m_roleName, txtPassword->text(), txtConfirm->text());
        const QString message = LoginLogic::RoleCheckMessage(check, m_roleName);
        // Both fields are emptied whatever the outcome, so a refused password has to be typed
        // again. The controls are then refreshed because the check may just have stored the first
        // password, after which the confirm field is no longer wanted.
        txtPassword->clear();
        txtConfirm->clear();
        updateRoleControls();
        if (!message.isEmpty()) {
            Dialogs().MsgBox(message, vbOKOnly | vbExclamation, QStringLiteral("Login"));
            txtPassword->setFocus();
            return;
        }
        if (check == LoginLogic::RoleCheck::PasswordSet)
            Dialogs().MsgBox(LoginLogic::PasswordSetMessage(m_roleName), vbOKOnly | vbInformation, QStringLiteral("Login"));
    }
    // The code as stored, which the entry's text may not give back whole (an older code that holds " - ").
    const QString stored = cboAgency->currentData().toString();
    m_agencyCode = stored.isEmpty() ? LoginLogic::AgencyCodeOf(m_agency) : stored;
    m_kye = LoginLogic::IsKyeAgency(m_agencyCode);
    // For the code "MAN" the user's answer replaces what IsKyeAgency said; other codes keep that
    // result without a question.
    if (m_agencyCode == QLatin1String("MAN"))
        m_kye = Dialogs().MsgBox(QStringLiteral("Show Kye-only items?"), vbYesNo | vbQuestion,
                                 QStringLiteral("Kye Login?")) == vbYes;
    IniFile ini;
    ini.SectionName(QStringLiteral("Logon"));
    ini.WriteString(QStringLiteral("Agency"), m_agency);
    // The role is added first, so IsCertifier is asked of the rights as they stand with it.
    // Without a rights object the login still succeeds and no right is recorded.
    if (role && m_rights)
        m_rights->AddAccessRight(m_roleName);
    if (m_rights && m_rights->IsCertifier())
        m_rights->AddAccessRight(clsAccessRights::ReviewEngineer());
    SetCanceled(false);
    done(QDialog::Accepted);
}

void frmLogin::cmdCancel_Click()
{
    // Any answer but Yes goes back to the login with the entries untouched.
    if (Dialogs().MsgBox(QStringLiteral("Exit KAVLO?"), vbYesNo | vbQuestion) != vbYes)
        return;
    SetCanceled(true);
    done(QDialog::Rejected);
}

void frmLogin::cmdNewAgency_Click()
{
    // Only a user who proves the offered role may add agencies.
    if (m_roleName.isEmpty())
        return;
    const auto check = LoginLogic::CheckRolePassword(m_roleName, txtPassword->text(), txtConfirm->text());
    const QString message = chkPrivileged->isChecked() ? LoginLogic::RoleCheckMessage(check, m_roleName)
                                                       : QStringLiteral("Tick \"") + chkPrivileged->text() +
                                                             QStringLiteral("\" and enter its password to create an agency.");
    updateRoleControls();
    if (!message.isEmpty()) {
        Dialogs().MsgBox(message, vbOKOnly | vbExclamation, QStringLiteral("Login"));
        return;
    }
    if (check == LoginLogic::RoleCheck::PasswordSet)
        Dialogs().MsgBox(LoginLogic::PasswordSetMessage(m_roleName), vbOKOnly | vbInformation, QStringLiteral("Login"));
    // The dialog must outlive RunModal, since its canceled flag is read afterwards to tell whether
    // an agency was added.
    frmNewAgency dialog(this);
    dialog.SetConnection(m_connection);
    Dialogs().RunModal(&dialog);
    // Reads the list again so that the new agency appears in it; after a cancel the list and the
    // selection stay as they are.
    if (!dialog.Canceled())
        Setup();
}

frmNewAgency::frmNewAgency(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmNewAgency"));
    setWindowTitle(QStringLiteral("Create New Agency"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* form = new QFormLayout(this);
    txtAgency = new QLineEdit(this);
    txtAgency->setObjectName(QStringLiteral("txtAgency"));
    // The length limits in this dialog count characters and also cut text that is pasted or set by
    // code, so longer input does not reach CreateAgency.
    txtAgency->setMaxLength(60);
    txtCode = new QLineEdit(this);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtCode->setMaxLength(4);
    txtPrintName = new QLineEdit(this);
    txtPrintName->setObjectName(QStringLiteral("txtPrintName"));
    txtPrintName->setMaxLength(30);
    form->addRow(QStringLiteral("&Agency name:"), txtAgency);
    form->addRow(QStringLiteral("&Code:"), txtCode);
    form->addRow(QStringLiteral("&Print Name"), txtPrintName);
    auto* buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Ca&ncel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    form->addRow(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &frmNewAgency::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmNewAgency::cmdCancel_Click);
}

void frmNewAgency::cmdOK_Click()
{
    // Trimmed in the fields themselves, so that after a refusal the user goes on from the very
    // name and code that were checked.
    txtAgency->setText(txtAgency->text().trimmed());
    txtCode->setText(txtCode->text().trimmed());
    const QString message =
        LoginLogic::CreateAgency(m_connection, txtAgency->text(), txtCode->text(), txtPrintName->text());
    if (!message.isEmpty()) {
        // Only a message with this opening gets the warning icon; other refusals are shown plain.
        // The text has to match the wording CreateAgency returns, or a failure would lose its
        // icon.
        const bool failed = message.startsWith(QLatin1String("Error creating Agency record."));
        Dialogs().MsgBox(message, failed ? vbOKOnly | vbExclamation : vbOKOnly);
        return;
    }
    SetCanceled(false);
    done(QDialog::Accepted);
}

// Closes without a question, unlike the login's Cancel; the canceled flag makes cmdNewAgency_Click
// skip its refresh.
void frmNewAgency::cmdCancel_Click()
{
    SetCanceled(true);
    done(QDialog::Rejected);
}
