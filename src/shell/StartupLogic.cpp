/*
 * Settles at start-up which data folder, database and query file to use and whether this start may
 * run at all. The checks hand back their finding as text for the user, and an empty text means no
 * objection. SingleInstance combines a lock file with a note beside it: the holder of the lock
 * writes the note, and a start that failed to get the lock reads it to explain the refusal. The
 * count functions at the end write and read back labelled lines of program output, sharing one set
 * of labels.
 */
#include "shell/StartupLogic.h"

#include "shared/IniFile.h"
#include "shared/modKavloUtilities.h"
#include "platform/db/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace StartupLogic {

// The problem is set into the middle of a sentence and the full stop is added here, so it should
// come without one.
QString DataFolderMessage(const QString& folder, const QString& problem)
{
    return QStringLiteral("The data folder ") + QDir::toNativeSeparators(folder) + QStringLiteral(" cannot be used: ") +
           problem + QStringLiteral(".\r\n\r\nStart KAVLO with /D and the data folder.");
}

// Looks for DataPath in the ini file named after the program, in the program folder, and takes the
// fallback when there is no entry.
QString ConfiguredDataFolder(const QString& programFolder, const QString& fallback, const QString& programName)
{
    IniFile programIni;
    programIni.FileName(programFolder + QLatin1Char('/') + programName + QStringLiteral(".ini"));
    programIni.SectionName(QStringLiteral("Startup"));
    QString folder = programIni.ReadString(QStringLiteral("DataPath"), fallback);
    // The placeholder is resolved whether it came from the ini file or from the fallback.
    if (folder == QLatin1String("$APPPATH"))
        folder = programFolder;
    folder = QDir::fromNativeSeparators(folder);
    // Without trailing slashes the result can be compared with the program folder as text. The
    // length test keeps a bare "/" intact.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

QString ChooseDataFolder(const QString& commandLineFolder, const QString& programFolder,
                         QString* dateOfComplianceCheck, QString* problem)
{
    const QString app = QStringLiteral("$APPPATH");
    QString refusal;
    QString folder = app;
    if (!commandLineFolder.isEmpty()) {
        const QString why = modKavloUtilities::DataFolderProblem(commandLineFolder);
        if (why.isEmpty())
            folder = commandLineFolder;
        else
            refusal = DataFolderMessage(commandLineFolder, why);
    }
    // The command line folder goes in only as the fallback, so a DataPath entry in the program's
    // ini file takes precedence over it.
    folder = ConfiguredDataFolder(programFolder, folder, modKavloUtilities::ProgramName());
    IniFile folderIni;
    folderIni.FileName(folder + QLatin1Char('/') + modKavloUtilities::ProgramName() + QStringLiteral(".ini"));
    folderIni.SectionName(QStringLiteral("ExportDates"));
    if (dateOfComplianceCheck)
        *dateOfComplianceCheck = folderIni.ReadString(QStringLiteral("DateOfComplianceCheck"), QString());
    const QString why = modKavloUtilities::DataFolderProblem(folder);
    if (!why.isEmpty()) {
        // The folder the user asked for is named, not the program folder tried in its place.
        if (folder != programFolder || refusal.isEmpty())
            refusal = DataFolderMessage(folder, why);
        folder = programFolder;
    }
    if (problem)
        *problem = modKavloUtilities::IsValidDataFolder(folder) ? QString() : refusal;
    return folder;
}

// IF NOT EXISTS lets this run again on a file that already has the indexes. Each one has its own
// try, so a failure does not keep the others from being added.
void EnsureJoinIndexes(const ConnectionPtr& connection)
{
    static const char* const indexes[][3] = {
        {"Lines_Station1ID", "Lines", "Station1ID"},   {"Lines_Station2ID", "Lines", "Station2ID"},
        {"Links_TxStationID", "Links", "TxStationID"}, {"Links_RxStationID", "Links", "RxStationID"},
        {"Links_LineID", "Links", "LineID"},
    };
    if (!connection)
        return;
    for (const auto& index : indexes) {
        try {
            connection->ExecuteNative(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                                          .arg(QLatin1String(index[0]), QLatin1String(index[1]), QLatin1String(index[2])));
        } catch (const std::exception& e) {
            // Only slower without it: a read-only file or one without the table works on.
            qWarning("The index %s was not added: %s", index[0], e.what());
        }
    }
}

// The connection must not be null, as its data source is read at once for the message. Damage is
// looked for first, then the needed tables in turn, and the first finding ends the search.
QString DataDatabaseProblem(const ConnectionPtr& connection)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString name = QStringLiteral("The data database ") + QDir::toNativeSeparators(connection->DataSource());
    // The tables and columns the start-up and the login read before any window opens.
    struct Needed {
        const char* table;
        QStringList columns;
    };
    const Needed needed[] = {
        {"Agency", {QStringLiteral("Agency"), QStringLiteral("AgencyName")}},
        {"Certification", {QStringLiteral("Timestamp")}},
        {"Field_Supp", {QStringLiteral("Class")}},
        {"Transmitter", {QStringLiteral("TxTuneMethod")}},
    };
    QString what;
    try {
        const QStringList damage = connection->QuickCheck();
        if (!damage.isEmpty())
            return name + QStringLiteral(" is damaged:") + crlf + damage.join(crlf) + crlf + crlf +
                   QStringLiteral("Restore it from a backup before you start KAVLO again.");
        for (const Needed& n : needed) {
            const QString table = QLatin1String(n.table);
            RecordsetPtr rs;
            try {
                // The condition is never true, so no rows are read, yet the recordset still lists
                // the table's columns.
                rs = connection->Execute(QStringLiteral("SELECT * FROM [") + table + QStringLiteral("] WHERE 1 = 0"));
            } catch (const db::DbError& e) {
                // Only a missing table gets its own wording; other errors go on to the outer
                // handler and are reported as a database that cannot be read.
                if (e.Number() != db::errTableNotFound)
                    throw;
                what = QStringLiteral("it has no table ") + table;
                break;
            }
            for (const QString& column : n.columns)
                if (rs->Fields().IndexOf(column) < 0) {
                    what = QStringLiteral("its table ") + table + QStringLiteral(" has no column ") + column;
                    break;
                }
            rs->Close();
            // The break above leaves only the column loop; this one ends the table loop, so that a
            // later table cannot overwrite the finding.
            if (!what.isEmpty())
                break;
        }
    } catch (const std::exception& e) {
        what = QStringLiteral("it cannot be read (") + QString::fromUtf8(e.what()) + QLatin1Char(')');
    }
    if (what.isEmpty())
        return {};
    return name + QStringLiteral(" cannot be used: ") + what + QLatin1Char('.') + crlf + crlf +
           QStringLiteral("Restore it from a backup, or start KAVLO with /D and another data folder.");
}

QString QueryFileOfCommandLine(const QString& given, const QString& dataFolder)
{
    // An existing file wins as given, so a name that is found from the current folder is not
    // looked up among the saved queries.
    if (given.isEmpty() || QFileInfo(given).isFile())
        return given;
    // Text with a separator is a path and not a query name, so it is not tried in the query
    // folder.
    if (given.contains(u'/') || given.contains(u'\\') || dataFolder.isEmpty())
        return given;
    // Saved queries live in User/Query: a name alone means one of them.
    const QString folder = QDir(dataFolder).filePath(QStringLiteral("User/Query"));
    QStringList candidates{folder + u'/' + given};
    // The exact name is tried first: "Sites" looks for Sites and then Sites.txt, while "Sites.TXT"
    // gets no second ending.
    if (!given.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        candidates << folder + u'/' + given + QStringLiteral(".txt");
    for (const QString& candidate : candidates)
        if (QFileInfo(candidate).isFile())
            return candidate;
    // Nothing was found, so the caller gets back the text the user typed.
    return given;
}

void EmptyViewerCopyFolder(const QString& tempFolder)
{
    const QString folder = QDir(tempFolder).filePath(QStringLiteral("KAVLOTMP"));
    const QFileInfo info(folder);
    // A link in place of the folder is not followed, as the files removed would then lie
    // elsewhere.
    if (info.isSymLink() || !info.isDir())
        return;
#ifdef Q_OS_UNIX
    // The temp folder may be shared between users, so a folder of this name that belongs to
    // someone else is left alone.
    if (info.ownerId() != ::getuid())
        return;
#endif
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(QFile::encodeName(folder).toStdString(), error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        // A link inside goes as a link; what it points to is never touched.
        std::error_code ignored;
        // is_directory follows links, so a link to a folder needs the second test to be removed.
        // Real subfolders stay, and a file that cannot be removed is passed over.
        if (!it->is_directory(ignored) || it->is_symlink(ignored))
            std::filesystem::remove(it->path(), ignored);
    }
}

QString ConnectString(const QString& dataFolder, const QString& configured)
{
    QString text = configured;
    // Replaces each occurrence, in exactly this case: with the folder /data, "DBQ=%DBPath%"
    // becomes "DBQ=/data/KAVLO.mdb".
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
    // One hour of tolerance: at 12:00 GMT a record of 13:00 passes and one of 13:01 brings the
    // warning.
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

// The deepest level given is the index and those above it form the name: 2 alone gives "mnu" and
// 2; 2, 1 gives "mnu2" and 1; 2, 1, 3 gives "mnu2_1" and 3. The first level missing ends the path,
// whatever follows it.
QString MenuArrayName(const Variant& level0, const Variant& level1, const Variant& level2, const Variant& level3,
                      int* index)
{
    const auto given = [](const Variant& v) { return !IsEmpty(v) && !IsNull(v); };
    const auto text = [](const Variant& v) { return QString::number(CLng(v)); };
    // Without a top level there is no name, and *index is left unchanged.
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

// Levels 2 to 4 pass through; 0 or 7, for example, are looked up as 1.
QString ClassificationName(int level)
{
    // Anything that is no classified level reads as unclassified here.
    return modKavloUtilities::ClassificationName(level >= 2 && level <= 4 ? level : 1);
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
    // The caller's folder comes first, then the user's runtime folder, then the temp folder.
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    // The lock file cannot be created in a folder that does not exist.
    QDir().mkpath(dir);
    m_lock = std::make_unique<QLockFile>(dir + QStringLiteral("/kavlo.lock"));
    // Zero switches off expiry by age. With Qt's default of 30 seconds, a lock held for a whole
    // session could count as stale.
    m_lock->setStaleLockTime(0);
    m_infoPath = dir + QStringLiteral("/kavlo.lock.folder");
}

SingleInstance::~SingleInstance()
{
    // Only the note's own writer removes it, and while the lock is still held; after the release
    // it could already be the note of the next start.
    if (m_wroteInfo && m_lock->isLocked())
        QFile::remove(m_infoPath);
}

namespace {
// The note of a start not yet on its data folder; no folder's path reads so.
const QByteArray kStartingNote = QByteArrayLiteral("\x01starting");
}  // namespace

// Call it after TryAcquire has succeeded; without the lock it does nothing, so a refused start
// cannot overwrite the running program's note.
void SingleInstance::NoteStarting()
{
    if (!m_lock->isLocked())
        return;
    // QSaveFile replaces the note only on commit, so another start reads either the old note or
    // the new one, never half of one.
    QSaveFile f(m_infoPath);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(kStartingNote);
    m_wroteInfo = f.commit();
}

// Replaces the starting note with the folder's path. From then on other starts see StartInProgress
// as false and can name the folder.
void SingleInstance::SetDataFolder(const QString& folder)
{
    if (!m_lock->isLocked())
        return;
    QSaveFile f(m_infoPath);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(QDir::toNativeSeparators(folder).toUtf8());
    m_wroteInfo = f.commit();
}

// The running program's note as written; empty when there is none to believe.
static QByteArray RunningNote(const QLockFile& lock, const QString& infoPath)
{
    // A note left by a program that ended without removing it names nothing that runs.
    if (lock.isLocked() || !QFile::exists(lock.fileName()))
        return {};
    QFile f(infoPath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // A path, not a document: a note longer than any path is not one this program wrote.
    const QByteArray text = f.read(4096);
    // A full 4096 bytes may be the beginning of something longer and is dropped; up to 4095 bytes
    // are accepted.
    return text.size() >= 4096 ? QByteArray() : text;
}

bool SingleInstance::StartInProgress() const
{
    return RunningNote(*m_lock, m_infoPath) == kStartingNote;
}

QString SingleInstance::RunningDataFolder() const
{
    QString folder = QString::fromUtf8(RunningNote(*m_lock, m_infoPath)).trimmed();
    // The starting note begins with a control character, so it never passes for a folder here, and
    // neither does other text that could garble the message.
    for (const QChar c : folder)
        if (c.category() == QChar::Other_Control)
            return {};
    return folder;
}

QString SingleInstance::RefusalMessage() const
{
    // Asked first, because RunningDataFolder is empty during a start and the message would lose
    // its explanation.
    if (StartInProgress())
        return AlreadyRunningMessage() +
               QStringLiteral(": another start of KAVLO is in progress and has not opened its data folder yet.\r\n\r\n"
                              "One KAVLO runs at a time for each user: answer or close the window of that start, "
                              "then start KAVLO again.");
    const QString folder = RunningDataFolder();
    if (folder.isEmpty())
        return AlreadyRunningMessage();
    return AlreadyRunningMessage() + QStringLiteral(" on the data folder ") + folder +
           QStringLiteral(".\r\n\r\nOne KAVLO runs at a time for each user: close it, or use that window.");
}

// May be called again once the lock is held. It does not wait: while another running program holds
// the lock, the answer is false at once.
bool SingleInstance::TryAcquire()
{
    if (m_lock->isLocked())
        return true;
    // A lock left by a program that ended without removing it counts as stale (its process is
    // gone), and tryLock takes it over.
    return m_lock->tryLock(0);
}

namespace {
// Writer and reader share these labels, so a changed wording stays readable as long as both sides
// use the same one.
const QString kAlreadyPresent = QStringLiteral("Skipped as already present: ");
const QString kAddedOrReplaced = QStringLiteral("Added or replaced: ");
const QString kSkippedOtherwise = QStringLiteral("Skipped otherwise: ");

// The count of the last line of the output that begins with the label; -1 when none does.
int CountOfLine(const QString& output, const QString& label)
{
    int count = -1;
    for (const QString& line : output.split(u'\n')) {
        const QString text = line.trimmed();
        bool ok = false;
        // The rest of the line must be a number and nothing else: "Added or replaced: 12" gives
        // 12, while "Added or replaced: 12 rows" is ignored.
        const int n = text.startsWith(label) ? text.mid(label.size()).toInt(&ok) : -1;
        if (ok && n >= 0)
            count = n;
    }
    return count;
}
}  // namespace

// Each line function is undone by its count function: 5 is written as "Skipped as already present:
// 5" and read back as 5.
QString AlreadyPresentLine(int count) { return kAlreadyPresent + QString::number(count); }

int AlreadyPresentCount(const QString& output) { return CountOfLine(output, kAlreadyPresent); }

QString AddedOrReplacedLine(int count) { return kAddedOrReplaced + QString::number(count); }

int AddedOrReplacedCount(const QString& output) { return CountOfLine(output, kAddedOrReplaced); }

QString SkippedOtherwiseLine(int count) { return kSkippedOtherwise + QString::number(count); }

int SkippedOtherwiseCount(const QString& output) { return CountOfLine(output, kSkippedOtherwise); }

}  // namespace StartupLogic
