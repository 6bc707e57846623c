// KAVLO: the main program. The main window's start-up does the work; an unattended run (/N, /Q)
// answers every dialog with its default and reports it on the error output instead of waiting.
#include "app/ProgramWindows.h"
#include "shared/DialogScripted.h"
#include "shared/ui/QtDialogService.h"
#include "shell/CommandLine.h"
#include "shell/ui/KavloApplication.h"
#include "shell/ui/MDIFrmMain.h"
#include "shell/ui/ProgramIcon.h"

int main(int argc, char** argv)
{
    KavloApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KAVLO"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    QApplication::setWindowIcon(ProgramIcon::Icon());

    const QStringList arguments = app.arguments().mid(1);
    QtDialogService interactive;
    ScriptedDialogs unattended;
    unattended.SetWarnOnShow(true);
    if (CommandLine::Parse(CommandLine::Join(arguments)).noPrompt)
        SetDialogs(&unattended);
    else
        SetDialogs(&interactive);

    int result = 0;
    {
        MDIFrmMain window;
        ProgramWindows::Install(window);
        if (window.Load(arguments))
            result = app.exec();
        else if (window.Canceled())
            result = 1;
    }
    SetDialogs(nullptr);
    return result;
}
