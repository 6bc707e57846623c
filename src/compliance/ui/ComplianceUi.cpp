/*
 * Answers whether the user is a certifier, shows a check's SQL in a modal text box, and links a
 * running set of checks to a wait window. RunProgress owns that window and hands the runner small
 * functions that update it and poll it for Cancel.
 */
#include "compliance/ui/ComplianceUi.h"

#include "compliance/clsComplianceCheck.h"
#include "controls/ui/frmGenericMemoBox.h"
#include "dictionary/clsDD_Dsp.h"
#include "shared/DialogService.h"
#include "shared/clsWaitWindow.h"
#include "shell/clsAccessRights.h"

namespace ComplianceUi {

bool IsCertifier(const clsAccessRights* rights, const clsDD_Dsp* dd)
{
    // Rights that are given decide alone, even when they say no; the dictionary's are asked only
    // when rights is null.
    if (rights)
        return rights->IsCertifier();
    return dd && dd->AccessRights() && dd->AccessRights()->IsCertifier();
}

void DisplaySql(clsComplianceCheck& check, QWidget* owner)
{
    check.SetSqlViewer([owner](const QString& title, const QString& text) {
        frmGenericMemoBox box(owner);
        box.setTitle(title);
        box.setText(text);
        box.setReadOnly(true);
        box.setShowBeautify(true);
        Dialogs().RunModal(&box);
    });
    check.DisplaySql();
}

RunProgress::RunProgress() : m_wait(std::make_unique<clsWaitWindow>()) {}

RunProgress::~RunProgress()
{
    Close();
}

void RunProgress::Open(qint32 total)
{
    m_wait->CreateWaitWindow(1, total, QString(), QString(), kRunTitle);
}

compliance::ComplianceRunner::Progress RunProgress::Callback(bool showTotals)
{
    // The returned function holds the bare window pointer, so it must not be called after this
    // RunProgress is destroyed.
    clsWaitWindow* wait = m_wait.get();
    return [wait, showTotals](qint32 position, qint32, const QString& line1, const QString& line2) {
        return showTotals ? wait->UpdateWaitWindow(position, line1, line2)
                          : wait->UpdateWaitWindow(position, kRunTitle, QString());
    };
}

compliance::ComplianceRunner::CancelCheck RunProgress::CancelCheck()
{
    clsWaitWindow* wait = m_wait.get();
    return [wait] { return wait->PollCanceled(); };
}

void RunProgress::Close()
{
    m_wait->CloseWaitWindow();
}

}  // namespace ComplianceUi
