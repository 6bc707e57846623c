// Tamblin: moves the records of an old KAVLO installation into a new one by running both KAVLO
// programs unattended. With /Q it runs at once from its command line and shows no window.
#include "platform/core/ProgramVersionMark.h"
#include "shared/ui/QtDialogService.h"
#include "upgrade/ui/frmMain.h"

#include <QApplication>
#include <QStringList>

KAVLO_DEFINE_VERSION_MARK("1.2.0.4")

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tamblin"));
    QApplication::setApplicationVersion(QStringLiteral("1.2.0.4"));
    QtDialogService dialogs;
    SetDialogs(&dialogs);
    int result = 0;
    {
        frmMain window(QCoreApplication::applicationDirPath());
        if (window.Load(app.arguments().mid(1).join(QLatin1Char(' ')))) {
            window.show();
            result = app.exec();
        } else {
            result = window.QuietExitCode();
        }
    }
    SetDialogs(nullptr);
    return result;
}
