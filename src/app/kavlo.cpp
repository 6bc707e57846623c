// KAVLO: the main program. The main window's start-up does the work; an unattended run (/N, /Q)
// answers every dialog with its default and reports it on the error output instead of waiting.
#include "editors/ui/ctlGridEditorPickList.h"
#include "editors/ui/DictionaryEditorWindows.h"
#include "editors/ui/frmGridCopyOptions.h"
#include "shared/DialogScripted.h"
#include "shared/ui/QtDialogService.h"
#include "shell/CommandLine.h"
#include "shell/ui/MDIFrmMain.h"
#include "tree/ui/TreeViewOpener.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KAVLO"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));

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
        TreeViewOpener::Install(window);
        window.DictionaryMade = [](clsDD_Dsp& dd) { DictionaryEditorWindows::Install(dd); };
        // Every grid's copy keys offer the copy options, not only after a grid editor was made.
        frmGridCopyOptions::Install();
        ctlGridEditorPickList::Install();
        if (window.Load(arguments))
            result = app.exec();
        else if (window.Canceled())
            result = 1;
    }
    SetDialogs(nullptr);
    return result;
}
