// The transfer run: kind by kind, the old KAVLO exports the kind's records into the transfer file
// and the new KAVLO imports that file, each started unattended and waited for.
#include "upgrade/TamblinWizard.h"

#include "platform/db/Connection.h"
#include "platform/db/FileLookup.h"
#include "shared/DialogService.h"
#include "shared/GeneralSettings.h"
#include "shared/IniFile.h"
#include "shared/Utilities.h"
#include "shell/StartupLogic.h"
#include "upgrade/InstallationCheck.h"
#include "upgrade/ProgramVersion.h"
#include "upgrade/clssecuritycheck.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {
const QString kCompactKey = QStringLiteral("CompactDb");

// Compaction off in both installations for the run; the texts read are written back when the
// object goes, whatever way the run ends.
class CompactionOff
{
public:
    // Both folders must end in a separator, since the file name is appended directly. They must
    // also differ, which RunProblem checks beforehand: with one folder given twice, the second
    // read would keep the "False" just written, and the destructor would leave that behind.
    CompactionOff(const QString& oldData, const QString& newData)
    {
        for (const QString& folder : {oldData, newData}) {
            IniFile ini;
            ini.FileName(folder + QStringLiteral("KAVLO.ini"));
            ini.SectionName(QStringLiteral("Startup"));
            // The old text is kept before the key is overwritten. A missing key is kept as "True",
            // so the destructor writes it out as "True".
            m_kept.append({ini.FileName(), ini.ReadString(kCompactKey, QStringLiteral("True"))});
            ini.WriteString(kCompactKey, QStringLiteral("False"));
        }
    }
    ~CompactionOff()
    {
        IniFile ini;
        ini.SectionName(QStringLiteral("Startup"));
        for (const auto& [file, text] : m_kept) {
            ini.FileName(file);
            ini.WriteString(kCompactKey, text);
        }
    }
    // A copy would write the old texts back when it goes, possibly while the run still needs
    // compaction off.
    CompactionOff(const CompactionOff&) = delete;
    CompactionOff& operator=(const CompactionOff&) = delete;

private:
    // Pairs of ini file and the text its key held, in the order they were changed.
    QList<std::pair<QString, QString>> m_kept;
};

// The agency both programs are run as must exist in each data database, or the old program would
// export (and log the export in its records) what the new one then refuses to import.
QString AgencyProblem(const QString& dataFolder, const QString& which)
{
    // The data folder may come with a trailing separator; it is taken off because the ini path
    // below adds its own and ConnectString is given the bare folder.
    QString folder = dataFolder;
    while (folder.endsWith(u'/'))
        folder.chop(1);
    IniFile ini;
    ini.FileName(folder + QStringLiteral("/KAVLO.ini"));
    ini.SectionName(QStringLiteral("Startup"));
    const QString database = db::Connection::DataSourceOf(StartupLogic::ConnectString(
        folder, ini.ReadString(QStringLiteral("ConnectString"), QLatin1String(GeneralSettings::kDefaultConnectString))));
    // A database that cannot be read here is left to the program, which says why.
    if (db::FileTableHasText(database, QStringLiteral("Agency"), QStringLiteral("Agency"),
                                         QStringLiteral("DARE"))
            .value_or(true))
        return {};
    // The text says that nothing was transferred, which holds because TransferRecords asks for
    // both installations before it starts the first kind.
    return QStringLiteral("The agency DARE does not exist in the data database ") + QDir::toNativeSeparators(database) +
           QStringLiteral(" of the ") + which +
           QStringLiteral(" KAVLO. The wizard runs both KAVLO programs as DARE: add the agency DARE there, then "
                          "start the transfer again. Nothing was transferred.");
}

// The transfer file holds records in clear: it goes when a kind ends, however it ends.
class TransferFileGuard
{
public:
    explicit TransferFileGuard(const QString& file) : m_file(file) {}
    // Also runs on the early returns of TransferKind. When there is no file, the removal just
    // fails and its result is not looked at.
    ~TransferFileGuard() { QFile::remove(m_file); }
    TransferFileGuard(const TransferFileGuard&) = delete;
    TransferFileGuard& operator=(const TransferFileGuard&) = delete;

private:
    QString m_file;
};

// A time limit as the user reads it: "8 hours", "90 minutes", "45 seconds".
QString DurationText(qint64 seconds)
{
    // Adds the "s" for every number but 1: "1 hour", "2 hours".
    const auto plural = [](qint64 n, const char* unit) {
        return QString::number(n) + u' ' + QLatin1String(unit) + (n == 1 ? QString() : QStringLiteral("s"));
    };
    // The largest unit that divides the time evenly is taken, so nothing is rounded: 28800 gives
    // "8 hours", 5400 leaves 1800 over an hour and gives "90 minutes", 45 gives "45 seconds".
    if (seconds % 3600 == 0)
        return plural(seconds / 3600, "hour");
    if (seconds % 60 == 0)
        return plural(seconds / 60, "minute");
    return plural(seconds, "second");
}

// Why a started KAVLO did not do its part, from how it ended.
QString RunFailure(const QString& which, const Utilities::RunResult& run, qint64 limitSeconds)
{
    // The order of the tests decides the message: a run marked both timed out and crashed is
    // reported as timed out. The exit code and the error output are considered after these three
    // cases.
    if (run.timedOut)
        return QStringLiteral("the ") + which + QStringLiteral(" KAVLO program was still running after ") +
               DurationText(limitSeconds) + QStringLiteral(" and was stopped.");
    if (!run.started)
        return QStringLiteral("the ") + which + QStringLiteral(" KAVLO program could not be started (") + run.errorOutput +
               QStringLiteral(").");
    if (run.crashed)
        return QStringLiteral("the ") + which + QStringLiteral(" KAVLO program stopped unexpectedly.");
    // The last line that is not blank is taken as the reason, cut to 400 characters. Without such
    // a line the exit code has to do.
    QString last;
    for (const QString& line : run.errorOutput.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            last = line.trimmed();
    if (last.isEmpty())
        return QStringLiteral("the ") + which + QStringLiteral(" KAVLO program ended with exit code ") +
               QString::number(run.exitCode) + QLatin1Char('.');
    return QStringLiteral("the ") + which + QStringLiteral(" KAVLO program reported: ") + last.left(400);
}
}  // namespace

// Reads the ini file anew at each call. The note is written just when the limit is cut down, so a
// caller must clear its text beforehand.
qint64 TamblinWizard::ProgramTimeLimitSeconds(QString* note) const
{
    // Generous: a large import runs for hours. A text that is no whole number above 0 counts
    // as missing; a larger one than the most is the most, and the note says so.
    constexpr qint64 kDefault = 8 * 3600;
    constexpr qint64 kMost = 10LL * 24 * 3600;
    IniFile ini;
    ini.FileName(Utilities::WithTrailingBackslash(m_programFolder) + QStringLiteral("tamblin.ini"));
    ini.SectionName(QStringLiteral("Transfer"));
    const QString text = ini.ReadString(QStringLiteral("ProgramTimeLimitSeconds"), QString::number(kDefault)).trimmed();
    // Takes a plus sign and leading zeros, so "+0900" is 900; "0", "-5", "1.5" and an empty text
    // do not match and give the default.
    static const QRegularExpression whole(QStringLiteral("^\\+?0*[1-9][0-9]*$"));
    if (!whole.match(text).hasMatch())
        return kDefault;
    bool ok = false;
    // A row of digits too long for 64 bits makes ok false. It has passed the pattern, so it can
    // only be too large and falls through to the most, like 864001 does.
    const qint64 seconds = text.toLongLong(&ok);
    if (ok && seconds <= kMost)
        return seconds;
    if (note)
        *note = QStringLiteral("ProgramTimeLimitSeconds in tamblin.ini asks for ") + text.left(40) +
                QStringLiteral(" seconds, more than the most a KAVLO may run; 864000 seconds (10 days) were taken.");
    return kMost;
}

// Goes from the folders to the command line paths, the query files and the running program, and
// returns the first problem found. It starts no KAVLO, so a refusal leaves both installations as
// they were.
QString TamblinWizard::RunProblem(const QString& oldData, const QString& newData) const
{
    const QString oldFolder = oldPath.trimmed();
    const QString newFolder = newPath.trimmed();
    // Two folders that each lie in or equal the other are the same one; this test works both ways
    // because one program folder inside the other is no reason to refuse here.
    if (InstallationCheck::IsSameOrInside(oldFolder, newFolder) && InstallationCheck::IsSameOrInside(newFolder, oldFolder))
        return QStringLiteral("The old and the new KAVLO program folders are the same installation.");
    if (InstallationCheck::IsSameOrInside(oldData, newData) && InstallationCheck::IsSameOrInside(newData, oldData))
        return QStringLiteral("The old and the new KAVLO use the same data folder ") + QDir::toNativeSeparators(newData) +
               QLatin1Char('.');
    const QString queryFolder = Utilities::WithTrailingBackslash(m_programFolder);
    // One query file stands for all of them, as they lie in the same folder; the transfer file is
    // the other path handed over.
    const QStringList paths{queryFolder + QStringLiteral("All Transmitters.txt"), TransferFileIn(newData)};
    for (const QString& path : paths) {
        const QString why = InstallationCheck::CommandLineProblem(path);
        if (!why.isEmpty())
            return QStringLiteral("The path ") + QDir::toNativeSeparators(path) +
                   QStringLiteral(" cannot be handed to KAVLO on its command line: ") + why + QLatin1Char('.');
    }
    // The old version has a say in the query file's name, so the names checked here are built from
    // the same values as in TransferRecords. A change to one place must be made in the other.
    const QString oldVersion = ProgramVersion::GetProgramVersion(InstallationCheck::ProgramFile(oldFolder));
    const bool withCertifications = chosen[TransferKinds::Certifications];
    for (int k = 0; k < TransferKinds::KindCount; ++k) {
        if (!chosen[k])
            continue;
        const QString name = TransferKinds::QueryFileName(TransferKinds::Kind(k), unapprovedOnly, withCertifications, oldVersion);
        if (!QFileInfo(queryFolder + name).isFile())
            return QStringLiteral("The query file \"") + name + QStringLiteral("\" is missing in ") +
                   QDir::toNativeSeparators(m_programFolder) + QLatin1Char('.');
    }
    // The object goes when this method returns, so it is no longer held when TransferRecords
    // starts the first program.
    StartupLogic::SingleInstance instance;
    if (!instance.TryAcquire())
        return QStringLiteral("KAVLO is running. Close it, then start the transfer again.");
    return {};
}

// Checks everything first, then runs the chosen kinds one after the other. False means that no
// kind was started; true says nothing about success, which stands in the outcomes.
bool TamblinWizard::TransferRecords()
{
    // Cleared before the checks, so a refused run does not leave the results of the previous one
    // to be reported.
    m_outcomes.clear();
    m_ranToEnd = false;
    m_limitNote.clear();
    QString oldData, newData;
    if (!CheckOldFolder(oldData))
        return false;
    if (!CheckNewFolder(newData))
        return false;
    m_oldDataFolder = oldData;
    m_newDataFolder = newData;
    QString problem = RunProblem(oldData, newData);
    // Each agency check runs only while no problem is known, so the user gets one message, the
    // first that applies.
    if (problem.isEmpty())
        problem = AgencyProblem(oldData, QStringLiteral("old"));
    if (problem.isEmpty())
        problem = AgencyProblem(newData, QStringLiteral("new"));
    if (!problem.isEmpty()) {
        Message(problem);
        return false;
    }
    clssecuritycheck check;
    // The order matters: the file is made inside the test folder, and the folder can be removed
    // only once the file is gone. The first step that fails ends the test.
    if (check.Check_create_folder(newData) != 0 || check.Check_create_file(newData) != 0 ||
        check.Check_delete_file(newData) != 0 || check.Check_delete_folder(newData) != 0) {
        Message(QStringLiteral("You must be able to create and delete both files and folders in ") +
                QDir::toNativeSeparators(newData));
        return false;
    }

    const QString oldProgram = InstallationCheck::ProgramFile(oldPath);
    const QString newProgram = InstallationCheck::ProgramFile(newPath);
    const QString transferFile = TransferFileIn(newData);
    const QString queryFolder = Utilities::WithTrailingBackslash(m_programFolder);
    // The caption is changed for each kind and put back after the last.
    const QString savedCaption = caption;
    const QString oldVersion = ProgramVersion::GetProgramVersion(oldProgram);
    // Called for its note alone; TransferKind reads the limit itself for each kind.
    ProgramTimeLimitSeconds(&m_limitNote);
    {
        // Made after all the refusals, so a refused run changes no ini file. The block ends its
        // life before the run is declared finished.
        CompactionOff compaction(oldData, newData);
        const bool withCertifications = chosen[TransferKinds::Certifications];
        // Kinds run in enum order, certifications first.
        for (int k = 0; k < TransferKinds::KindCount; ++k) {
            if (!chosen[k])
                continue;
            const auto kind = TransferKinds::Kind(k);
            caption = TransferKinds::Caption(kind);
            // Calling an empty std::function would throw, so a wizard without a listener is
            // allowed for.
            if (onCaption)
                onCaption(caption);
            const QString queryFile =
                queryFolder + TransferKinds::QueryFileName(kind, unapprovedOnly, withCertifications, oldVersion);
            // A failed kind does not stop the loop; the next one starts with a clean transfer
            // file.
            m_outcomes.append(TransferKind(kind, oldProgram, newProgram, queryFile, transferFile));
        }
    }
    caption = savedCaption;
    if (onCaption)
        onCaption(caption);
    m_ranToEnd = true;
    return true;
}

// An outcome starts as Failed, so the early returns for failures set just the reason. The status
// changes at two places: no file after a good export, and a good import.
TamblinWizard::KindOutcome TamblinWizard::TransferKind(TransferKinds::Kind kind, const QString& oldProgram,
                                                       const QString& newProgram, const QString& queryFile,
                                                       const QString& transferFile) const
{
    KindOutcome outcome;
    outcome.kind = kind;
    TransferFileGuard guard(transferFile);
    // A file left by an earlier run is never imported.
    if (QFileInfo(transferFile).exists() || QFileInfo(transferFile).isSymLink()) {
        // exists() is false for a link whose target is gone, hence the separate link test.
        // Removing a link leaves its target alone.
        if (!QFile::remove(transferFile)) {
            outcome.reason = QStringLiteral("the transfer file ") + QDir::toNativeSeparators(transferFile) +
                             QStringLiteral(" left by an earlier run cannot be deleted.");
            return outcome;
        }
    }
    // In seconds, handed on as milliseconds: the default 28800 becomes 28800000. Export and import
    // each get the whole limit, so one kind may take up to twice as long.
    const qint64 limit = ProgramTimeLimitSeconds();
    const Utilities::RunResult exported = Utilities::RunAndWait(
        oldProgram, {QStringLiteral("/L"), QStringLiteral("DARE"), QStringLiteral("/Q"), queryFile, QStringLiteral("/X"),
                     transferFile},
        4, limit * 1000);
    if (!exported.Succeeded()) {
        outcome.reason = RunFailure(QStringLiteral("old"), exported, limit);
        return outcome;
    }
    // Looked at after the export has succeeded: a program that ended well and wrote no file had no
    // records to export, which is not a failure.
    const QFileInfo file(transferFile);
    if (!file.exists() && !file.isSymLink()) {
        outcome.status = KindOutcome::NothingToMove;
        return outcome;
    }
    // A link or a folder in the file's place is refused before the new program is started on it.
    if (file.isSymLink() || !file.isFile()) {
        outcome.reason = QStringLiteral("the old KAVLO program left no regular transfer file.");
        return outcome;
    }
    const Utilities::RunResult imported = Utilities::RunAndWait(
        newProgram, {QStringLiteral("/L"), QStringLiteral("DARE"), transferFile, QStringLiteral("/N")}, 4, limit * 1000,
        true);
    if (!imported.Succeeded()) {
        outcome.reason = RunFailure(QStringLiteral("new"), imported, limit);
        return outcome;
    }
    outcome.status = KindOutcome::Moved;
    // The three counts are read from what the import printed; they stay -1 for a kind that did not
    // get this far.
    outcome.alreadyPresent = StartupLogic::AlreadyPresentCount(imported.output);
    outcome.moved = StartupLogic::AddedOrReplacedCount(imported.output);
    outcome.skippedOtherwise = StartupLogic::SkippedOtherwiseCount(imported.output);
    return outcome;
}
