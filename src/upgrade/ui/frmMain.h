#pragma once
// The upgrade wizard's one window: the old and the new KAVLO program folders, the kinds of record
// to move and the approval choice; OK checks, asks and runs the transfer. The work is the
// wizard's (TamblinWizard); the window binds its controls to it.
#include "upgrade/TamblinWizard.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmMain : public QWidget
{
    Q_OBJECT

public:
    // programFolder: Tamblin's own folder.
    explicit frmMain(const QString& programFolder, QWidget* parent = nullptr);

    // Start-up with the command line (the text after the program's name). True when the window
    // is to be shown; false in quiet mode, which has run and set QuietExitCode.
    bool Load(const QString& commandLineText);
    int QuietExitCode() const { return m_quietExitCode; }

    TamblinWizard& Wizard() { return m_wizard; }

    // The window's parts, by the names the wizard's description uses.
    QLineEdit* txtOldPath = nullptr;
    QLineEdit* txtNewPath = nullptr;
    QPushButton* cmdOldPathBrowse = nullptr;
    QPushButton* cmdNewPathBrowse = nullptr;
    QCheckBox* chkCertification = nullptr;
    QCheckBox* chkTransmitter = nullptr;
    QCheckBox* chkLocation = nullptr;
    QCheckBox* chkReceiver = nullptr;
    QCheckBox* chkComplianceCheck = nullptr;
    QCheckBox* chkAntenna = nullptr;
    QRadioButton* optUnapprovedOnly = nullptr;
    QRadioButton* optApprovedAndUnapproved = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click() { close(); }
    void cmdHelp_Click();
    void cmdOldPathBrowse_Click();
    void cmdNewPathBrowse_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Window to wizard and back.
    void ToWizard();
    void FromWizard();
    void Browse(QLineEdit* box, const QString& title, bool oldFolder);

    TamblinWizard m_wizard;
    int m_quietExitCode = 0;
};
