#pragma once
// The parts of the start-up that need no window: the data folder, the connection text, the clock
// check, the menu names of DD_Dsp_Action rows, the caption and the single running instance.
#include "platform/core/Variant.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <memory>

namespace StartupLogic {

// The data folder: "/D" when it passes the data-folder check, unless the program folder's INI
// names one (Startup/DataPath, "$APPPATH" = the program folder); a folder that fails the check
// gives the program folder. dateOfComplianceCheck receives ExportDates/DateOfComplianceCheck of
// the INI of the folder chosen before the final check. problem receives, when the folder chosen
// cannot be used either, the message that names the folder the user asked for and what is wrong
// with it ("" when the chosen folder can be used).
QString ChooseDataFolder(const QString& commandLineFolder, const QString& programFolder,
                         QString* dateOfComplianceCheck = nullptr, QString* problem = nullptr);
// The data folder the program folder's INI names (Startup/DataPath of programName + ".ini",
// fallback when missing, "$APPPATH" = the program folder), with "/" separators and no trailing
// one; nothing is checked. The upgrade wizard reads an installation's folder by this rule too.
QString ConfiguredDataFolder(const QString& programFolder, const QString& fallback, const QString& programName);
QString DataFolderMessage(const QString& folder, const QString& problem);
// Whether the data database can carry the start-up: SQLite's quick check finds no damage and the
// tables and columns the start-up reads are there. "" when it can, else the message that says
// what is wrong. Never throws.
QString DataDatabaseProblem(const ConnectionPtr& connection);
// Adds the indexes that the compliance checks' joins of stations to lines and links need to a data
// file made before they were part of its schema; one that cannot be written is left as it is.
void EnsureJoinIndexes(const ConnectionPtr& connection);
// The line an unattended import writes on its standard output: how many records of the file's
// kind it skipped because the data database held them already (the upgrade wizard reports it).
QString AlreadyPresentLine(int count);
// The count of the last such line of a program's output; -1 when it has none.
int AlreadyPresentCount(const QString& output);
// The line, written before it, of how many records of the file's kind the import added or
// replaced, and its count in a program's output (-1 when it has none).
QString AddedOrReplacedLine(int count);
int AddedOrReplacedCount(const QString& output);
// The line, written after them, of the records of the kind skipped for another reason (the data
// database holding a newer version, say), so that every record of the file is counted on one of
// the three; and its count in a program's output (-1 when it has none).
QString SkippedOtherwiseLine(int count);
int SkippedOtherwiseCount(const QString& output);
// The query file "/Q" names: the path as given when such a file exists; a bare name (no folder)
// that is none is looked for in the data folder's User/Query, also with ".txt" added when it does
// not end in it. The path as given when nothing is found there either.
QString QueryFileOfCommandLine(const QString& given, const QString& dataFolder);
// Deletes every file in the folder KAVLOTMP of tempFolder, where earlier viewer copies were left;
// sub-folders stay, and files that cannot be deleted stay without a word. A KAVLOTMP that is a
// link, or a folder of another user in a shared temporary folder, is left alone.
void EmptyViewerCopyFolder(const QString& tempFolder);
// Startup/ConnectString with every "%DBPath%" replaced by the data folder's KAVLO.mdb (the name as the file has it).
QString ConnectString(const QString& dataFolder, const QString& configured);
// The clock warning when the latest timestamp lies more than one hour after now (GMT); "" when
// there is nothing to warn about.
QString ClockWarning(const Variant& latestTimestamp, const QDateTime& gmtNow);
QString ClockWarningTitle();
// The menu array a DD_Dsp_Action row names, and the item index in it; "" for a row whose
// Level0Ord is Null.
QString MenuArrayName(const Variant& level0, const Variant& level1, const Variant& level2, const Variant& level3,
                      int* index);
// 1 "UNCLASSIFIED" .. 4 "TOP SECRET"; other levels "UNCLASSIFIED".
QString ClassificationName(int level);
// "** N **" + 10 blanks + "KAVLO" + 10 blanks + "** N **".
QString CaptionForLevel(int level);

// One running program per user. Holds a lock file in the given folder (by default the user's
// runtime or temporary folder) for as long as the object lives.
class SingleInstance
{
public:
    explicit SingleInstance(const QString& folder = QString());
    ~SingleInstance();
    // True when no other running program holds the lock (this one then holds it).
    bool TryAcquire();
    // Notes, beside the lock, that this program's start is in progress: until it notes its data
    // folder, a second start says so instead of naming a folder the start may never work on.
    void NoteStarting();
    // Notes, beside the lock, the data folder this program works on once it has started, so that
    // a second start can tell the user which one is running. Only the holder of the lock writes.
    void SetDataFolder(const QString& folder);
    // The data folder the running program noted; "" when it noted none (yet).
    QString RunningDataFolder() const;
    // The program holding the lock noted that it is still starting.
    bool StartInProgress() const;
    // "KAVLO is already running", naming the running program's data folder when it noted one, or
    // saying that another start is in progress.
    QString RefusalMessage() const;
    static QString AlreadyRunningMessage() { return QStringLiteral("KAVLO is already running"); }

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_infoPath;
    bool m_wroteInfo = false;
};

}  // namespace StartupLogic
