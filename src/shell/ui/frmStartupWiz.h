#pragma once
// The start-up wizards that offer a first action: frmStartupWiz (certifications) and
// frmManStartupWiz (equipment, for the agency "MAN"). Either switches itself off for good through
// "Do not show this again" (Startup/ShowStartupWizard).
#include "platform/dialog/DialogBase.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

class StartupWizardBase : public DialogBase
{
    Q_OBJECT

public:
    // Reads Startup/ShowStartupWizard; a wizard that is switched off is Canceled at once.
    virtual QString StartupAction() const = 0;

    QCheckBox* chkDoNotShow = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

public slots:
    void cmdOK_Click() { finish(false); }
    void cmdCancel_Click() { finish(true); }

protected:
    StartupWizardBase(const QString& name, const QString& cancelCaption, QWidget* parent);
    void reject() override { cmdCancel_Click(); }
    QRadioButton* option(QLayout* layout, const char* name, const QString& caption);
    QLayout* m_options = nullptr;

private:
    void finish(bool canceled);
};

class frmStartupWiz : public StartupWizardBase
{
    Q_OBJECT

public:
    explicit frmStartupWiz(QWidget* parent = nullptr);
    QString StartupAction() const override;

    QRadioButton *optFileNewCertification, *optFileOpenCertification, *optFileImport, *optFileNewQuery;
};

class frmManStartupWiz : public StartupWizardBase
{
    Q_OBJECT

public:
    explicit frmManStartupWiz(QWidget* parent = nullptr);
    QString StartupAction() const override;

    QRadioButton *optFileNewTransmitter, *OptFileNewReceiver, *optFileNewAntenna, *optFileOpenTransmitter,
        *optFileOpenReceiver, *optFileOpenAntenna, *optFileImport, *optFileNewQuery;
    QRadioButton *optFileNewAntennaLinear, *optFileNewAntennaAperture, *optFileNewAntennaPhasedArray;

private:
    void updateKinds();
};
