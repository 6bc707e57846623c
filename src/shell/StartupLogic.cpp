#include "shell/StartupLogic.h"

#include "shared/IniFile.h"
#include "shared/modKavloUtilities.h"

#include <QDir>
#include <QStandardPaths>

namespace StartupLogic {

QString ChooseDataFolder(const QString& commandLineFolder, const QString& programFolder,
                         QString* dateOfComplianceCheck)
{
    const QString app = QStringLiteral("$APPPATH");
    QString folder = !commandLineFolder.isEmpty() && modKavloUtilities::IsValidDataFolder(commandLineFolder)
                         ? commandLineFolder
                         : app;
    IniFile programIni;
    programIni.FileName(programFolder + QLatin1Char('/') + modKavloUtilities::ProgramName() + QStringLiteral(".ini"));
    programIni.SectionName(QStringLiteral("Startup"));
    folder = programIni.ReadString(QStringLiteral("DataPath"), folder);
    if (folder == app)
        folder = programFolder;
    folder = QDir::fromNativeSeparators(folder);
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    IniFile folderIni;
    folderIni.FileName(folder + QLatin1Char('/') + modKavloUtilities::ProgramName() + QStringLiteral(".ini"));
    folderIni.SectionName(QStringLiteral("ExportDates"));
    if (dateOfComplianceCheck)
        *dateOfComplianceCheck = folderIni.ReadString(QStringLiteral("DateOfComplianceCheck"), QString());
    if (!modKavloUtilities::IsValidDataFolder(folder))
        folder = programFolder;
    return folder;
}

QString ConnectString(const QString& dataFolder, const QString& configured)
{
    QString text = configured;
    return text.replace(QStringLiteral("%DBPath%"), dataFolder + QStringLiteral("/KAVLO.mdb"), Qt::CaseSensitive);
}

QString ClockWarningTitle() { return QStringLiteral("Incorrect computer Date, Time, or Timezone"); }

QString ClockWarning(const Variant& latestTimestamp, const QDateTime& gmtNow)
{
    if (IsEmpty(latestTimestamp) || IsNull(latestTimestamp))
        return {};
    QDateTime t = CDate(latestTimestamp);
    if (!t.isValid())
        return {};
    // Stored timestamps are GMT; compare them as such.
    t = QDateTime(t.date(), t.time(), Qt::UTC);
    if (t <= gmtNow.toUTC().addSecs(3600))
        return {};
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("WARNING: There is at least one record in the database with a date/time of ") +
           DateToText(t) + QStringLiteral(" GMT, ") +
           QStringLiteral("which is more recent than the current date/time of your computer.") + crlf + crlf +
           QStringLiteral("This could be caused by an invalid date or time setting on your computer, ") +
           QStringLiteral("or an invalid timezone setting.") + crlf + crlf +
           QStringLiteral("Please exit KAVLO and check these settings in the Windows Control Panel.");
}

QString MenuArrayName(const Variant& level0, const Variant& level1, const Variant& level2, const Variant& level3,
                      int* index)
{
    const auto given = [](const Variant& v) { return !IsEmpty(v) && !IsNull(v); };
    const auto text = [](const Variant& v) { return QString::number(CLng(v)); };
    if (!given(level0))
        return {};
    int at = 0;
    QString name;
    if (!given(level1)) {
        name = QStringLiteral("mnu");
        at = CLng(level0);
    } else if (!given(level2)) {
        name = QStringLiteral("mnu") + text(level0);
        at = CLng(level1);
    } else if (!given(level3)) {
        name = QStringLiteral("mnu") + text(level0) + QLatin1Char('_') + text(level1);
        at = CLng(level2);
    } else {
        name = QStringLiteral("mnu") + text(level0) + QLatin1Char('_') + text(level1) + QLatin1Char('_') + text(level2);
        at = CLng(level3);
    }
    if (index)
        *index = at;
    return name;
}

QString ClassificationName(int level)
{
    switch (level) {
    case 2:
        return QStringLiteral("CONFIDENTIAL");
    case 3:
        return QStringLiteral("SECRET");
    case 4:
        return QStringLiteral("TOP SECRET");
    default:
        return QStringLiteral("UNCLASSIFIED");
    }
}

QString CaptionForLevel(int level)
{
    const QString n = ClassificationName(level);
    const QString gap(10, QLatin1Char(' '));
    return QStringLiteral("** ") + n + QStringLiteral(" **") + gap + QStringLiteral("KAVLO") + gap +
           QStringLiteral("** ") + n + QStringLiteral(" **");
}

SingleInstance::SingleInstance(const QString& folder)
{
    QString dir = folder;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    m_lock = std::make_unique<QLockFile>(dir + QStringLiteral("/kavlo.lock"));
    m_lock->setStaleLockTime(0);
}

bool SingleInstance::TryAcquire()
{
    if (m_lock->isLocked())
        return true;
    // A lock left by a program that ended without removing it counts as stale (its process is
    // gone), and tryLock takes it over.
    return m_lock->tryLock(0);
}

}  // namespace StartupLogic
