#include "shared/modKavloUtilities.h"

#include "shared/modAdoUtilities.h"

#include "shared/LinkSafeFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>


namespace {

QString g_dataPath;

QString normalized(const QString& path) { return QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')); }

// The entry of the folder with that name, found without regard to letter case.
QFileInfo entryNoCase(const QString& folder, const QString& name)
{
    const QFileInfo exact(folder + QLatin1Char('/') + name);
    if (exact.exists() || exact.isSymLink())
        return exact;
    const QDir dir(folder);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return QFileInfo(folder + QLatin1Char('/') + entry);
    return exact;
}

}  // namespace

namespace modKavloUtilities {

QString ProgramFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString ProgramName()
{
    if (QCoreApplication::instance() && !QCoreApplication::applicationName().isEmpty())
        return QCoreApplication::applicationName();
    return QStringLiteral("KAVLO");
}

QString DataPath()
{
    if (g_dataPath.isEmpty())
        g_dataPath = ProgramFolder();
    return g_dataPath;
}

void SetDataPath(const QString& path) { g_dataPath = path; }

QString DataFolderProblem(const QString& path, bool tidy)
{
    if (path.isEmpty())
        return QStringLiteral("no folder was given");
    QString folder = normalized(path);
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QFileInfo info(folder);
    if (!info.exists())
        return QStringLiteral("the folder does not exist");
    if (!info.isDir())
        return QStringLiteral("it is not a folder");
    // A compaction interrupted at start-up left the data under another name: it comes back first.
    if (tidy)
        modAdoUtilities::RecoverInterruptedCompaction(folder + QStringLiteral("/KAVLO.mdb"));
    for (const char* file : {"KAVLO.mdb", "DD_Dsp.mdb"}) {
        const QFileInfo entry = entryNoCase(folder, QLatin1String(file));
        if (!entry.exists() || entry.isDir())
            return QStringLiteral("it does not hold the file ") + QLatin1String(file);
    }
    for (const char* sub : {"Attachments", "Map", "Icons"})
        if (!entryNoCase(folder, QLatin1String(sub)).isDir())
            return QStringLiteral("it does not hold the folder ") + QLatin1String(sub);

    if (!tidy) {
        const QFileInfo temp(folder + QStringLiteral("/Temp"));
        if (!info.isWritable() || (temp.exists() && (temp.isSymLink() || !temp.isDir())))
            return QStringLiteral("KAVLO cannot write in it (it is read-only for you)");
        return {};
    }
    // Temp is removed only when it is a folder of its own inside the data folder; a link there is
    // left alone, and the test below then fails on it.
    const QString temp = folder + QStringLiteral("/Temp");
    const QFileInfo tempInfo(temp);
    if (tempInfo.isDir() && !tempInfo.isSymLink()) {
        QString ignored;  // what cannot go now is left to the next start
        LinkSafeFiles::RemoveFolder(temp, ignored);
    }

    QDir dir(folder);
    if (!dir.mkdir(QStringLiteral("Temp")) || !dir.rmdir(QStringLiteral("Temp")))
        return QStringLiteral("KAVLO cannot write in it (it is read-only for you)");
    return {};
}

bool IsValidDataFolder(const QString& path) { return DataFolderProblem(path).isEmpty(); }

}  // namespace modKavloUtilities
