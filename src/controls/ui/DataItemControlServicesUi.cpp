/*
 * Stands in for the services the shell may install: opening attachments, running programs and
 * beeping. Both accessors ask DataItemControlServices::Current() at each call and turn to the
 * desktop's own means when its entry is empty, so a service installed later takes effect at the
 * next call.
 */
#include "controls/ui/DataItemControlServicesUi.h"
#include "controls/AttachmentStore.h"
#include "shared/ui/UtilitiesUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace
{
class DesktopLauncher : public IAttachmentLauncher
{
public:
    bool OpenDocument(const QString& path) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    bool OpenWith(const QString& path) override
    {
        // No program is associated with the type: the user picks one, which gets the copy's path as
        // its one argument.
        const QString program = QFileDialog::getOpenFileName(
            Utilities::DialogOwner(), QStringLiteral("Open with"),
            QStringLiteral("/usr/bin"));
        if (program.isEmpty())
            return false;
        return QProcess::startDetached(program, {path});
    }
    bool RunAndWait(const QString& program, const QStringList& arguments, const QString& workingDir) override
    {
        QProcess p;
        p.setProgram(program);
        p.setArguments(arguments);
        p.setWorkingDirectory(workingDir);
        p.start();
        if (!p.waitForStarted())
            return false;
        // The wait has no time limit, and the result tells only that the program started, not how
        // it ended. Returning earlier would destroy p, and QProcess kills a program still running
        // then.
        p.waitForFinished(-1);
        return true;
    }
    bool IsRegistrationDatabase(const QString& path) override
    {
        return AttachmentStore::IsRegistrationDatabase(path);
    }
};
}

IAttachmentLauncher& AttachmentLauncher()
{
    // Static, so the reference handed out stays valid after the call.
    static DesktopLauncher l;
    auto* p = DataItemControlServices::Current().Launcher;
    return p ? *p : l;
}

void DataItemBeep()
{
    auto& beep = DataItemControlServices::Current().Beep;
    if (beep)
        beep();
    else
        QApplication::beep();
}
