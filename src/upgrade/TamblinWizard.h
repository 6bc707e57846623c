#pragma once
// The upgrade wizard's work behind its window (and in its quiet mode, without one): Tamblin's
// command line, the installation checks, the transfer run that starts the old KAVLO to export
// each chosen kind and the new KAVLO to import it, and the deletion of the old program folder.
// Messages go through the dialog service with the title "KavloTamblin".
#include "upgrade/TransferKinds.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

class TamblinWizard
{
public:
    // How one chosen kind ended.
    struct KindOutcome {
        enum Status { Moved, NothingToMove, Failed };
        TransferKinds::Kind kind = TransferKinds::Certifications;
        Status status = Failed;
        QString reason;  // for Failed
        int alreadyPresent = -1;  // for Moved: records the new database held already; -1 unknown
        int moved = -1;           // for Moved: records the new database took in; -1 unknown
        int skippedOtherwise = -1;  // for Moved: records skipped for another reason (a newer version); -1 unknown
    };

    // programFolder: the folder of Tamblin's program file (its query files lie there).
    explicit TamblinWizard(const QString& programFolder);

    static QString Title() { return QStringLiteral("KavloTamblin"); }
    static QString BaseCaption() { return QStringLiteral("KAVLO Database Upgrade Wizard"); }

    // The window's values: the two program folders, the kinds, the approval choice.
    QString oldPath;
    QString newPath;
    std::array<bool, TransferKinds::KindCount> chosen{true, true, true, true, true, false};
    bool unapprovedOnly = true;
    bool quiet = false;
    bool deleteOldFolderRequest = false;

    // The window's caption; the run sets each kind's caption through onCaption.
    QString caption;
    std::function<void(const QString&)> onCaption;

    // Start-up: the new folder defaults to the folder above Tamblin's, then the command line.
    void Load(const QString& commandLineText);
    void ParseCommandLine(const QString& commandLineText);
    // Quiet mode: the run, "/K" handled, the closing message; the program's exit code.
    int RunQuiet();

    bool CheckProgramFolder(const QString& folder, const QString& which, QString& dataFolder);
    bool CheckOldFolder(QString& dataFolder) { return CheckProgramFolder(oldPath, QStringLiteral("old"), dataFolder); }
    bool CheckNewFolder(QString& dataFolder) { return CheckProgramFolder(newPath, QStringLiteral("new"), dataFolder); }

    // True when the run got past its checks and went on to the kinds (see Outcomes()).
    bool TransferRecords();
    const QList<KindOutcome>& Outcomes() const { return m_outcomes; }
    // No chosen kind failed in the last run.
    bool AllTransferred() const;
    // "All transfers completed." or the message that names the kinds that failed.
    QString CompletionMessage() const;
    // Shows CompletionMessage with the icon that fits.
    void ShowCompletion() const;
    // One line per kind of the last run, as a quiet run writes them on the standard output: how
    // many records moved, how many were skipped as already present and how many otherwise
    // ("nothing moved" when the new database held every one), nothing to move, or failed and why.
    QStringList ReportLines() const;

    // Deletes the old program folder, unless that would delete more than an old program folder
    // (then it says why and keeps it).
    void DeleteOldFolder();
    // No installer start-up entry exists on this platform: the switch is accepted and does nothing.
    void RemoveInstallerRunValue() {}

    QString ProgramFolder() const { return m_programFolder; }
    // How long a started KAVLO may run before it is ended and its kind counts as failed: the
    // key "ProgramTimeLimitSeconds" of section "Transfer" in "tamblin.ini" beside the wizard,
    // 8 hours when missing or not a whole number of seconds above 0; a larger one than 10 days is
    // 10 days, and note then says so.
    qint64 ProgramTimeLimitSeconds(QString* note = nullptr) const;
    // The transfer file of a new data folder.
    static QString TransferFileIn(const QString& newDataFolder);

private:
    void Message(const QString& text) const;
    // Refusals beyond the installation checks: same installation, paths KAVLO would not receive
    // whole, missing query files, a KAVLO running. "" when none applies.
    QString RunProblem(const QString& oldData, const QString& newData) const;
    KindOutcome TransferKind(TransferKinds::Kind kind, const QString& oldProgram, const QString& newProgram,
                             const QString& queryFile, const QString& transferFile) const;

    QString m_programFolder;
    QString m_oldDataFolder;
    QString m_newDataFolder;
    QList<KindOutcome> m_outcomes;
    QString m_limitNote;   // the time limit asked for was above the most (said with the outcome)
    bool m_ranToEnd = false;
};
