/*
 * Passes a long text and its button choices to the dialog service and keeps the answer. The static
 * helper wraps this in a settings key, read before the dialog and written after it.
 */
#include "shared/frmMessageBox.h"

#include "shared/DialogService.h"
#include "shared/GeneralSettings.h"
#include "shared/IniFile.h"
#include "shared/Utilities.h"

void frmMessageBox::Show()
{
    LongTextOptions options;
    options.title = m_title;
    options.text = m_message;
    options.showOk = m_showOk;
    options.showCancel = m_showCancel;
    options.showDoNotShow = m_doNotShowVisible;
    options.doNotShow = m_doNotShowAgain;
    const LongTextResult result = Dialogs().LongText(options);
    m_canceled = result.canceled;
    m_doNotShowAgain = result.doNotShowAgain;
}

bool frmMessageBox::ShowUnlessSuppressed(const QString& title, const QString& message, const QString& section,
                                         const QString& key, bool showCancel)
{
    IniFile ini;
    ini.SectionName(section);
    if (!Utilities::IsTrueText(ini.ReadString(key, QStringLiteral("True"))))
        return false;
    frmMessageBox box;
    box.Title(title);
    box.Message(message);
    box.ShowCancel(showCancel);
    box.DoNotShowVisible(true);
    box.Show();
    // The key means "show" and the box means "do not show", hence the negation. It is written
    // after Cancel too.
    ini.WriteString(key, GeneralSettings::BoolText(!box.DoNotShowAgain()));
    return box.Canceled();
}
