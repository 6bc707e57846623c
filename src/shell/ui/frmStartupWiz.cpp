/*
 * Builds two option dialogs on one base and turns the checked radio button into the name of a
 * command. The base constructor lays out the frame, the check box and the buttons but leaves the
 * option box empty; each derived constructor then fills it through option(). OK and Cancel both
 * end in finish(), which stores the setting, marks the dialog and closes it. StartupAction reads
 * the live buttons, so it must be asked while the dialog exists, and it does not look at the
 * canceled state itself.
 */
#include "shell/ui/frmStartupWiz.h"

#include "shared/IniFile.h"
#include "shared/ui/UtilitiesUi.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

StartupWizardBase::StartupWizardBase(const QString& name, const QString& cancelCaption, QWidget* parent)
    : DialogBase(parent)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("KAVLO"));
    // The title bar is asked for without a close button, which leaves the two buttons and Escape
    // as ways out; Escape arrives at cmdCancel_Click through reject().
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    // Stays empty here: the derived constructors run after this one and add their options to it.
    m_options = new QVBoxLayout(group);
    layout->addWidget(group);
    chkDoNotShow = new QCheckBox(QStringLiteral("Do not &show this again"), this);
    chkDoNotShow->setObjectName(QStringLiteral("chkDoNotShow"));
    layout->addWidget(chkDoNotShow);
    auto* buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(cancelCaption, this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &StartupWizardBase::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &StartupWizardBase::cmdCancel_Click);

    Utilities::RestoreFormSize(this);
    IniFile ini;
    ini.SectionName(QStringLiteral("Startup"));
    // A key that is not there reads as "True", so the wizard shows by default. Case does not
    // matter, but other words do: "true" shows it, while "1" or "yes" counts as switched off.
    if (ini.ReadString(QStringLiteral("ShowStartupWizard"), QStringLiteral("True"))
            .compare(QLatin1String("True"), Qt::CaseInsensitive) != 0) {
        // The derived constructor still runs after this and builds its options. Hiding does not
        // prevent a later show, so a caller has to test the canceled state before it opens the
        // dialog.
        SetCanceled(true);
        hide();
    }
}

// Adding the button to the layout moves it under the widget that owns the layout, which then
// deletes it; the pointers kept in the members own nothing. The shared parent also makes the
// buttons of one box exclude each other.
QRadioButton* StartupWizardBase::option(QLayout* layout, const char* name, const QString& caption)
{
    auto* b = new QRadioButton(caption, this);
    b->setObjectName(QLatin1String(name));
    layout->addWidget(b);
    return b;
}

// The check box is saved on Cancel as well as on OK, so ticking it and canceling still switches
// the wizard off. The stored value is the reverse of the tick: ticked writes "False".
void StartupWizardBase::finish(bool canceled)
{
    IniFile ini;
    ini.SectionName(QStringLiteral("Startup"));
    ini.WriteString(QStringLiteral("ShowStartupWizard"),
                    chkDoNotShow->isChecked() ? QStringLiteral("False") : QStringLiteral("True"));
    Utilities::SaveFormSize(this);
    // Set before done(), whose signals may run code that asks for it. done() is called directly
    // because reject() leads back here through cmdCancel_Click.
    SetCanceled(canceled);
    done(canceled ? QDialog::Rejected : QDialog::Accepted);
}

frmStartupWiz::frmStartupWiz(QWidget* parent)
    : StartupWizardBase(QStringLiteral("frmStartupWiz"), QStringLiteral("C&ancel"), parent)
{
    optFileNewCertification = option(m_options, "optFileNewCertification", QStringLiteral("&Create a new Certification Application"));
    optFileOpenCertification = option(m_options, "optFileOpenCertification", QStringLiteral("&Edit an existing Certification record"));
    optFileImport = option(m_options, "optFileImport", QStringLiteral("&Import data"));
    optFileNewQuery = option(m_options, "optFileNewQuery", QStringLiteral("&Query the database"));
    // One option is checked from the start, so OK has a choice to act on even when the user
    // touches nothing.
    optFileOpenCertification->setChecked(true);
}

QString frmStartupWiz::StartupAction() const
{
    if (optFileNewCertification->isChecked())
        return QStringLiteral("FileNewCertification");
    if (optFileOpenCertification->isChecked())
        return QStringLiteral("FileOpenCertification");
    if (optFileImport->isChecked())
        return QStringLiteral("FileImport");
    // Reached when none of the three above is checked, which leaves the query option; it is not
    // tested itself.
    return QStringLiteral("FileNewQuery");
}

frmManStartupWiz::frmManStartupWiz(QWidget* parent)
    : StartupWizardBase(QStringLiteral("frmManStartupWiz"), QStringLiteral("Cancel"), parent)
{
    optFileNewTransmitter = option(m_options, "optFileNewTransmitter", QStringLiteral("&Create a new Transmitter"));
    OptFileNewReceiver = option(m_options, "OptFileNewReceiver", QStringLiteral("Create a new &Receiver"));
    optFileNewAntenna = option(m_options, "optFileNewAntenna", QStringLiteral("Create a ne&w Antenna"));
    auto* kinds = new QGroupBox(this);
    auto* kindLayout = new QHBoxLayout(kinds);
    // The antenna kinds have a group of their own, so picking a kind does not clear the choice
    // among the main options.
    auto* kindGroup = new QButtonGroup(this);
    optFileNewAntennaLinear = option(kindLayout, "optFileNewAntennaLinear", QStringLiteral("&Linear"));
    optFileNewAntennaAperture = option(kindLayout, "optFileNewAntennaAperture", QStringLiteral("&Aperture"));
    optFileNewAntennaPhasedArray = option(kindLayout, "optFileNewAntennaPhasedArray", QStringLiteral("&Phased Array"));
    for (QRadioButton* b : {optFileNewAntennaLinear, optFileNewAntennaAperture, optFileNewAntennaPhasedArray})
        kindGroup->addButton(b);
    optFileNewAntennaAperture->setChecked(true);
    // Added at this point so that the kinds stand directly below "Create a new Antenna"; the order
    // of these calls is the order on screen.
    m_options->addWidget(kinds);
    optFileOpenTransmitter = option(m_options, "optFileOpenTransmitter", QStringLiteral("&Edit an existing Transmitter record"));
    optFileOpenReceiver = option(m_options, "optFileOpenReceiver", QStringLiteral("E&dit an existing Receiver record"));
    optFileOpenAntenna = option(m_options, "optFileOpenAntenna", QStringLiteral("Edit an existing Ante&nna record"));
    optFileImport = option(m_options, "optFileImport", QStringLiteral("&Import data"));
    optFileNewQuery = option(m_options, "optFileNewQuery", QStringLiteral("&Query the database"));
    auto* mainGroup = new QButtonGroup(this);
    for (QRadioButton* b : {optFileNewTransmitter, OptFileNewReceiver, optFileNewAntenna, optFileOpenTransmitter,
                            optFileOpenReceiver, optFileOpenAntenna, optFileImport, optFileNewQuery}) {
        mainGroup->addButton(b);
        // All the main options are connected, not just the antenna one, because a click on another
        // option has to disable the kinds again.
        connect(b, &QRadioButton::clicked, this, &frmManStartupWiz::updateKinds);
    }
    optFileNewTransmitter->setChecked(true);
    // setChecked does not emit clicked, so the first state of the kinds has to be set by hand:
    // disabled, since the transmitter option is checked.
    updateKinds();
}

// A disabled kind keeps its check mark, so a user who returns to the antenna option finds the
// earlier kind still chosen.
void frmManStartupWiz::updateKinds()
{
    for (QRadioButton* b : {optFileNewAntennaLinear, optFileNewAntennaAperture, optFileNewAntennaPhasedArray})
        b->setEnabled(optFileNewAntenna->isChecked());
}

QString frmManStartupWiz::StartupAction() const
{
    if (optFileNewTransmitter->isChecked())
        return QStringLiteral("FileNewTransmitter");
    if (OptFileNewReceiver->isChecked())
        return QStringLiteral("FileNewReceiver");
    // The kind counts only inside this branch. With Linear checked but the receiver option chosen,
    // the result is "FileNewReceiver", because the check mark of a disabled kind is never
    // consulted.
    if (optFileNewAntenna->isChecked()) {
        if (optFileNewAntennaLinear->isChecked())
            return QStringLiteral("FileNewAntennaLinear");
        if (optFileNewAntennaAperture->isChecked())
            return QStringLiteral("FileNewAntennaAperture");
        if (optFileNewAntennaPhasedArray->isChecked())
            return QStringLiteral("FileNewAntennaPhasedArray");
        return {};
    }
    if (optFileOpenTransmitter->isChecked())
        return QStringLiteral("FileOpenTransmitter");
    if (optFileOpenReceiver->isChecked())
        return QStringLiteral("FileOpenReceiver");
    if (optFileOpenAntenna->isChecked())
        return QStringLiteral("FileOpenAntenna");
    if (optFileImport->isChecked())
        return QStringLiteral("FileImport");
    return QStringLiteral("FileNewQuery");
}
