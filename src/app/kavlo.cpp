// KAVLO: the main program. The main window's start-up does the work; an unattended run (/N, /Q,
// a script given with /S) answers every dialog with its default and reports it on the error output instead of waiting,
// and ends with 1 when it did not do what it was asked.
#include "app/ProgramWindows.h"
#include "platform/core/ProgramVersionMark.h"
#include "shared/DialogScripted.h"
#include "shared/ui/QtDialogService.h"
#include "shell/CommandLine.h"
#include "shell/ui/KavloApplication.h"
#include "shell/ui/MDIFrmMain.h"
#include "shell/ui/ProgramIcon.h"

#include <QTextStream>

namespace {
// Why an unattended run that ended before its work stopped: the last warning it would have
// shown (a refused login, a data folder it cannot use), else the last message.
QString UnattendedStopReason(const QList<DialogRecord>& shown)
{
    QString last;
    for (auto it = shown.crbegin(); it != shown.crend(); ++it) {
        if (it->kind != QLatin1String("MsgBox"))
            continue;
        if (it->Icon() == vbCritical || it->Icon() == vbExclamation)
            return it->text;
        if (last.isEmpty())
            last = it->text;
    }
    return last.isEmpty() ? QStringLiteral("KAVLO ended before it did what was asked.") : last;
}
}  // namespace

// The one version of the program, set in the build; the file carries it for the upgrade wizard.
KAVLO_DEFINE_VERSION_MARK(KAVLO_VERSION)

int main(int argc, char** argv)
{
    KavloApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KAVLO"));
    QApplication::setApplicationVersion(QStringLiteral(KAVLO_VERSION));
    QApplication::setWindowIcon(ProgramIcon::Icon());

    const QStringList arguments = app.arguments().mid(1);
    QtDialogService interactive;
    ScriptedDialogs unattended;
    unattended.SetWarnOnShow(true);
    // A script given with /S runs unattended too, up to its end; a program it leaves open then
    // shows the user's boxes again.
    const CommandLine commandLine = CommandLine::Parse(CommandLine::Join(arguments));
    const bool unattendedRun = commandLine.Unattended();
    if (unattendedRun)
        SetDialogs(&unattended);
    else
        SetDialogs(&interactive);

    int result = 0;
    {
        MDIFrmMain window;
        window.SetInteractiveDialogs(&interactive);
        ProgramWindows::Install(window);
        if (window.Load(arguments))
            result = app.exec();
        else if (window.Canceled())
            result = 1;
        // The program that started an unattended run learns from the exit code whether it did
        // what was asked, and why not from the last line of the error output.
        QString reason = window.UnattendedFailure();
        if (reason.isEmpty() && result != 0 && unattendedRun)
            reason = UnattendedStopReason(unattended.Shown());
        if (!reason.isEmpty()) {
            // Said once: the box that gave the reason may already stand last on the output.
            const QString line = OutputLine(reason);
            if (!unattendedRun || unattended.Shown().isEmpty() || OutputLine(unattended.Shown().last().text) != line)
                QTextStream(stderr) << line << Qt::endl;
            result = 1;
        }
    }
    SetDialogs(nullptr);
    return result;
}
