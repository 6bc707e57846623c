#include "upgrade/InstallationCheck.h"

#include "shared/Utilities.h"
#include "shared/modKavloUtilities.h"
#include "shell/CommandLine.h"
#include "shell/StartupLogic.h"
#include "upgrade/ProgramVersion.h"
#include "upgrade/TransferKinds.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace InstallationCheck {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// The database or folder in the program folder, else in the data folder.
bool InEitherFolder(const QString& programFolder, const QString& dataFolder, const QString& name, bool folder)
{
    for (const QString& where : {programFolder, dataFolder}) {
        const QString entry = EntryNoCase(where, name);
        if (!entry.isEmpty() && (folder ? QFileInfo(entry).isDir() : QFileInfo(entry).isFile()))
            return true;
    }
    return false;
}
}  // namespace

QString ProgramFile(const QString& folder)
{
    return Utilities::WithTrailingBackslash(folder.trimmed()) + QStringLiteral("kavlo");
}

QString EntryNoCase(const QString& folder, const QString& name)
{
    const QFileInfo exact(QDir(folder).filePath(name));
    if (exact.exists())
        return exact.filePath();
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return QDir(folder).filePath(entry);
    return {};
}

QString ProgramFolderProblem(const QString& given, const QString& which, QString& dataFolder)
{
    const QString folder = given.trimmed();
    if (folder.isEmpty())
        return QStringLiteral("Path to ") + which + QStringLiteral(" KAVLO folder not specified.");
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("Folder for ") + which + QStringLiteral(" KAVLO does not exist.");
    const QString program = ProgramFile(folder);
    if (!QFileInfo(program).isFile())
        return QStringLiteral("kavlo does not exist in the specified ") + which + QStringLiteral(" KAVLO folder.") +
               kCrLf + kCrLf + QStringLiteral("NOTE: You must specify the old and new PROGRAM folders; not the data folders.") +
               QStringLiteral("The program folders are usually in /opt.");
    if (TransferKinds::CompareVersionStrings(ProgramVersion::GetProgramVersion(program), QStringLiteral("2.0.0.0")) < 0)
        return QStringLiteral("The Database Upgrade Wizard does not support versions of KAVLO ") +
               QStringLiteral("prior to version 2.0.  If you have data ") +
               QStringLiteral("you need to transfer from then, please contact the Help Desk.");
    // KAVLO's own rule: Startup/DataPath of its program folder's INI, "$APPPATH" by default.
    const QString data = StartupLogic::ConfiguredDataFolder(folder, QStringLiteral("$APPPATH"), QStringLiteral("KAVLO"));
    dataFolder = Utilities::WithTrailingBackslash(data);
    if (!InEitherFolder(folder, data, QStringLiteral("KAVLO.mdb"), false))
        return QStringLiteral("KAVLO.MDB does not exist in the specified ") + which + QStringLiteral(" KAVLO data folder.");
    if (!InEitherFolder(folder, data, QStringLiteral("DD_Dsp.mdb"), false))
        return QStringLiteral("DD_DSP.MDB does not exist in the specified ") + which + QStringLiteral(" KAVLO data folder.");
    if (!InEitherFolder(folder, data, QStringLiteral("Attachments"), true))
        return QStringLiteral("Attachments folder does not exist in specified ") + which +
               QStringLiteral(" KAVLO data folder.");
    // KAVLO started on this installation must find a data folder it can use, or it would work
    // on another one; the check only looks.
    const QString problem = modKavloUtilities::DataFolderProblem(data, false);
    if (!problem.isEmpty())
        return QStringLiteral("The data folder ") + QDir::toNativeSeparators(data) + QStringLiteral(" of the ") + which +
               QStringLiteral(" KAVLO cannot be used: ") + problem + QLatin1Char('.');
    return {};
}

QString CommandLineProblem(const QString& path)
{
    if (path != path.trimmed())
        return QStringLiteral("it begins or ends with a blank");
    for (const QString& word : path.split(QLatin1Char(' ')))
        if (CommandLine::IsOptionWord(word))
            return QStringLiteral("its part \"") + word + QStringLiteral("\" reads as a switch of KAVLO");
    return {};
}

bool IsSameOrInside(const QString& path, const QString& folder)
{
    const QString p = QFileInfo(path).canonicalFilePath();
    const QString f = QFileInfo(folder).canonicalFilePath();
    if (p.isEmpty() || f.isEmpty())
        return false;
    return p == f || p.startsWith(Utilities::WithTrailingBackslash(f));
}

}  // namespace InstallationCheck
