// Tamblin: moves the records of an old KAVLO installation into a new one by running both KAVLO
// programs unattended. With /Q it runs at once from its command line and shows no window: what
// it would show goes to the error output, and the exit code says whether every kind moved.
#include "platform/core/ProgramVersionMark.h"
#include "shared/DialogScripted.h"
#include "shared/ui/QtDialogService.h"
#include "upgrade/TamblinCommandLine.h"
#include "upgrade/ui/frmMain.h"

#include <QApplication>
#include <QStringList>

KAVLO_DEFINE_VERSION_MARK("1.2.0.4")

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tamblin"));
    QApplication::setApplicationVersion(QStringLiteral("1.2.0.4"));
    const QString commandLine = app.arguments().mid(1).join(QLatin1Char(' '));
    // A scripted run has nobody to click a box away: it would wait for ever.
    QtDialogService interactive;
    ScriptedDialogs quiet;
    quiet.SetWarnOnShow(true);
    if (TamblinCommandLine::Parse(commandLine).quiet)
        SetDialogs(&quiet);
    else
        SetDialogs(&interactive);
    int result = 0;
    {
        frmMain window(QCoreApplication::applicationDirPath());
        if (window.Load(commandLine)) {
            window.show();
            result = app.exec();
        } else {
            result = window.QuietExitCode();
        }
    }
    SetDialogs(nullptr);
    return result;
}
