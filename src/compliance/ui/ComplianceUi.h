#pragma once
// Small pieces the compliance windows share: whether the user is a certifier, and the wait
// window a run reports its progress to.
#include <QString>
#include <memory>

#include "compliance/ComplianceRun.h"

class clsAccessRights;
class clsComplianceCheck;
class clsDD_Dsp;
class clsWaitWindow;
class QWidget;

namespace ComplianceUi {

inline const QString kRunTitle = QStringLiteral("KAVLO Compliance Checks Running");

// The given rights, else the dictionary's.
bool IsCertifier(const clsAccessRights* rights, const clsDD_Dsp* dd);

// Shows the check's readable SQL in the long-text dialog, read-only, with its Beautify button.
void DisplaySql(clsComplianceCheck& check, QWidget* owner);

// A wait window with a Cancel button for a run of `total` checks; the returned progress shows
// each check's position and the two lines and reports Cancel. The window closes with the object.
class RunProgress
{
public:
    RunProgress();
    ~RunProgress();
    void Open(qint32 total);
    compliance::ComplianceRunner::Progress Callback(bool showTotals);
    // Whether Cancel was pressed, asked from inside a running statement.
    compliance::ComplianceRunner::CancelCheck CancelCheck();
    void Close();

private:
    std::unique_ptr<clsWaitWindow> m_wait;
};

}  // namespace ComplianceUi
