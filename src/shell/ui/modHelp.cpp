/*
 * Finds the help file and opens it in the viewer, falling back step by step: a page that cannot be
 * shown leads to the contents, and only when those fail too does the user get a message.
 */
#include "shell/ui/modHelp.h"

#include "platform/help/HelpViewer.h"
#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"

#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace modHelp {

QString HelpFileIn(const QString& programFolder, const QString& dataFolder)
{
    const QString beside = programFolder + QStringLiteral("/Help/index.html");
    const QString inData = dataFolder + QStringLiteral("/Help/index.html");
    // An empty data folder is ruled out first, since "/Help/index.html" alone would point at the
    // root of the drive.
    if (!QFileInfo::exists(beside) && !dataFolder.isEmpty() && QFileInfo::exists(inData))
        return inData;
    return beside;
}

QString DefaultHelpFile()
{
    return HelpFileIn(modKavloUtilities::ProgramFolder(), modKavloUtilities::DataPath());
}

bool ShowHelpContents(QWidget* owner, const QString& helpFile)
{
    const QFileInfo file(helpFile.isEmpty() ? DefaultHelpFile() : helpFile);
    if (KavloHelp::ShowPage(owner, file.path(), file.fileName()))
        return true;
    Dialogs().MsgBox(QStringLiteral("The help file ") + file.filePath() + QStringLiteral(" cannot be found."),
                     vbOKOnly | vbExclamation);
    return false;
}

bool ShowHelpPage(QWidget* owner, const QString& helpFile, const QString& page)
{
    const QFileInfo file(helpFile.isEmpty() ? DefaultHelpFile() : helpFile);
    if (!page.isEmpty() && KavloHelp::ShowPage(owner, file.path(), page))
        return true;
    // The resolved path is handed on, so the contents come from the same folder as the page that
    // was tried.
    return ShowHelpContents(owner, file.filePath());
}

void InstallF1(QWidget* owner, const QString& helpFile)
{
    // Turns null when the widget is destroyed, so a later F1 passes no owner instead of a dangling
    // pointer. An empty helpFile is resolved at each key press, not here.
    QPointer<QWidget> guard(owner);
    KavloHelp::InstallF1([guard, helpFile](const QString& page) { ShowHelpPage(guard, helpFile, page); });
}

}  // namespace modHelp
