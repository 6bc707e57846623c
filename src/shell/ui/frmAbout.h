#pragma once
// The about box (modal) and the splash (modeless, without buttons) in one window; the help
// viewer and the system information dialog.
#include "platform/dialog/DialogBase.h"

class QLabel;
class QPushButton;
class QTextBrowser;

class frmAbout : public DialogBase
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);
    // 0: the splash, shown without waiting; 1: the modal about box.
    void Display(int mode);

    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblProgname = nullptr;
    QLabel* lblProgDate = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblCopyright = nullptr;
    QLabel* lblDataFolder = nullptr;
    QLabel* lblComplChecks = nullptr;
    QLabel* lbl_red_book_version = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;

    // "Compliance Checks: " + the stored date up to and including its first blank; "" when that
    // leaves nothing after the colon.
    static QString ComplianceChecksText(const QString& dateOfComplianceCheck);

public slots:
    void cmdSysInfo_Click();
};

// "System Information": the machine, Qt and SQLite versions and the data folder.
class frmSystemInfo : public DialogBase
{
    Q_OBJECT

public:
    explicit frmSystemInfo(QWidget* parent = nullptr);
    static QString Text();
};
