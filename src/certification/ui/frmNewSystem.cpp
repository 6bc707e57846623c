#include "frmNewSystem.h"

#include "certification/NewCertification.h"
#include "platform/core/VbError.h"
#include "platform/db/Connection.h"
#include "shared/DialogService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmNewSystem::frmNewSystem(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNewSystem"));
    setWindowTitle(QStringLiteral("New Certification Application"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_txtSystem = new QLineEdit(this);
    m_txtSystem->setMaxLength(100);
    auto* name = new QLabel(QStringLiteral("System &name:"), this);
    name->setBuddy(m_txtSystem);
    form->addRow(name, m_txtSystem);
    layout->addLayout(form);

    auto* trunking = new QGroupBox(this);
    auto* tl = new QFormLayout(trunking);
    m_chkTrunking = new QCheckBox(QStringLiteral("&Trunking?"), trunking);
    m_txtRepeaters = new QLineEdit(trunking);
    m_cboTrunkingSystem = new QComboBox(trunking);
    tl->addRow(m_chkTrunking);
    tl->addRow(QStringLiteral("Number of &Repeater Stations:"), m_txtRepeaters);
    tl->addRow(QStringLiteral("Choose from Trunking Te&mplates"), m_cboTrunkingSystem);
    layout->addWidget(trunking);
    connect(m_chkTrunking, &QCheckBox::toggled, this, &frmNewSystem::TrunkingToggled);

    auto* stage = new QGroupBox(QStringLiteral("S&tage"), this);
    auto* sl = new QVBoxLayout(stage);
    const char* captions[] = {"&1 - Conceptual", "&2 - Experimental", "&3 - Developmental", "&4 - Operational"};
    for (int i = 0; i < 4; ++i) {
        m_stages[size_t(i)] = new QRadioButton(QString::fromLatin1(captions[i]), stage);
        sl->addWidget(m_stages[size_t(i)]);
    }
    layout->addWidget(stage);

    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    m_ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("C&ancel"), QDialogButtonBox::RejectRole);
    connect(m_ok, &QPushButton::clicked, this, &frmNewSystem::Accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
    TrunkingToggled(false);
}

void frmNewSystem::Setup(const ConnectionPtr& connection, clsDD_Dsp* dd, const QString& agencyCode)
{
    m_connection = connection;
    m_dd = dd;
    m_agency = agencyCode;
    m_stages[0]->setChecked(true);
}

void frmNewSystem::TrunkingToggled(bool on)
{
    m_txtRepeaters->setEnabled(on);
    m_cboTrunkingSystem->setEnabled(on);
    m_txtRepeaters->setText(on ? QStringLiteral("1") : QString());
    if (!on)
        return;
    m_stages[3]->setChecked(true);
    m_cboTrunkingSystem->clear();
    m_templateSqlIds.clear();
    try {
        for (const NewCertification::TrunkingTemplate& t : NewCertification::TrunkingTemplates(*m_dd, *m_connection)) {
            m_templateSqlIds << t.sqlId;
            m_cboTrunkingSystem->addItem(t.display);
        }
    } catch (const VbError& e) {
        Dialogs().MsgBox(e.Description(), vbExclamation);
    }
    if (m_templateSqlIds.isEmpty()) {
        m_chkTrunking->setChecked(false);
        m_chkTrunking->setEnabled(false);
        Dialogs().MsgBox(QStringLiteral("There are no Predefined Trunking Systems Available"), vbInformation);
        return;
    }
    m_cboTrunkingSystem->setCurrentIndex(0);
}

void frmNewSystem::Accept()
{
    int icon = 0;
    const QString problem = NewCertification::NameProblem(m_txtSystem->text(), &icon);
    if (!problem.isEmpty()) {
        Dialogs().MsgBox(problem, icon);
        return;
    }
    int stage = 0;
    for (int i = 0; i < 4; ++i)
        if (m_stages[size_t(i)]->isChecked())
            stage = i + 1;
    if (stage == 0) {
        Dialogs().MsgBox(QStringLiteral("Please select a Stage!"), vbInformation);
        return;
    }
    const QString system = NewCertification::CleanName(m_txtSystem->text());
    m_txtSystem->setText(system);
    if (m_chkTrunking->isChecked()) {
        int repeaters = 0;
        if (!NewCertification::ParseRepeaterCount(m_txtRepeaters->text(), &repeaters)) {
            Dialogs().MsgBox(QStringLiteral("The number of repeater stations must be a whole number of 0 or more."),
                             vbExclamation);
            return;
        }
        NewCertification::Cloner* cloner = NewCertification::InstalledCloner();
        const int index = m_cboTrunkingSystem->currentIndex();
        if (!cloner) {
            Dialogs().MsgBox(NewCertification::ClonerMissingMessage(), vbInformation);
            return;
        }
        if (index < 0 || index >= m_templateSqlIds.size())
            return;
        m_key = NewCertification::CreateFromTemplate(*m_dd, m_connection, *cloner, m_templateSqlIds[index], m_agency,
                                                     system, stage, repeaters);
        if (!m_key.isEmpty())
            accept();
        return;
    }
    try {
        if (NewCertification::Exists(*m_connection, m_agency, system, stage)) {
            const QString shown = QStringList{m_agency, system, QString::number(stage)}.join(QStringLiteral(" - "));
            if (Dialogs().MsgBox(QStringLiteral("Certification ") + shown + QStringLiteral(" already exists!\r\n\r\n"
                                                                                   "Do you want to create another version "
                                                                                   "of this Certification?"),
                                 vbYesNo, QStringLiteral("KAVLO")) != vbYes)
                return;
        }
    } catch (const VbError& e) {
        Dialogs().MsgBox(e.Description(), vbExclamation);
        return;
    }
    m_key = NewCertification::CreatePlain(*m_dd, m_connection, m_agency, system, stage);
    if (!m_key.isEmpty())
        accept();
}
