#pragma once
// The import run without its dialog: one exchange file unpacked into the data folder's Temp,
// loaded into a fresh import database, upgraded step by step through the version style sheets,
// its header checked and shown, and its records handed to purge and replace or to the import
// list. A hostile file is refused before anything reaches the data database, the data folder or
// the INI file; every end removes the Temp folder.
#include "dictionary/DictionarySeams.h"
#include "map/GeometryRepair.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>

class clsDD_Dsp;
class ImportList;
namespace ziparchive {
class Reader;
}

class ImportRun
{
public:
    ImportRun(clsDD_Dsp& dd, ConnectionPtr data);

    // Unattended: no questions; the list is applied as proposed.
    void SetNoPrompt(bool noPrompt) { m_noPrompt = noPrompt; }
    void SetCertifier(bool certifier) { m_certifier = certifier; }
    // The run's wait windows: the unpacking's and the loader's progress with their Cancel, and
    // the upgrade steps' (the program shows them; tests leave them off).
    void SetShowProgress(bool show) { m_showProgress = show; }
    // The program version (major.minor.revision) the file is compared with.
    void SetProgramVersion(const QString& version) { m_programVersion = version; }
    QString ProgramVersion() const { return m_programVersion; }
    // Shows the list and lets the user apply it; True when the user cancelled. Without it (and
    // under NoPrompt) the list is applied as proposed.
    std::function<bool(ImportList& list)> showList;
    // The progress of the load and the list build (True cancels).
    std::function<bool(const QString& line, long position, long total)> progress;
    // The end of an apply's progress (the list's, see ImportList::progressEnd).
    std::function<void()> progressEnd;
    // The Cancel of the apply's progress (see ImportList::cancelVisible).
    std::function<void(bool visible)> cancelVisible;
    // The list of locations whose map data file the archive lacks, with the import database they
    // are in: True when the user cancels the import. Without it such a file is not imported.
    std::function<bool(const ConnectionPtr& import, const QList<MissingGeometryRow>& rows)> askMissing;

    // Runs the import of one file. Returns False when the run ended early (a message, a refusal
    // or a cancelled question; see Canceled).
    bool Run(const QString& file);
    bool Canceled() const { return m_canceled; }
    // The run went through to its clean-up: its records were applied, or the list or the
    // geometry check ended it there (the dialog closes; the tuning-method fix has run).
    bool Completed() const { return m_completed; }
    // Records of the file's kind the list skipped as already present (0 after purge and replace).
    int AlreadyPresent() const { return m_alreadyPresent; }
    // Records of the file's kind the list added or replaced; -1 when not counted (purge and replace).
    int AddedOrReplaced() const { return m_addedOrReplaced; }
    // Records of the file's kind the list skipped for another reason (0 after purge and replace).
    int SkippedOtherwise() const { return m_skippedOtherwise; }
    // What purge and replace of a location file did, in a sentence; "" after any other road.
    QString PurgeOutcome() const { return m_purgeOutcome; }
    QString LogicalRecordName() const { return m_logicalRecordName; }
    // The description shown before the import (for tests).
    QString DescriptionText() const { return m_descriptionText; }

    // Version texts compared part by part as whole numbers over the parts of b, a part a lacks
    // as 0 (5.0 before 5.0.5; 6.2.101.7 equal to 6.2.101, a part beyond b's playing no role):
    // -1, 0 or 1. What tells a file newer than the program and finds its upgrade step.
    static int CompareVersions(const QString& a, const QString& b);
    // Why the version of a file's header is none, in the user's words; "" for whole numbers
    // separated by dots (the header's blanks around it are no part of it).
    static QString VersionRefusal(const QString& version);
    // The next upgrade step for a file of the kind at `version` ("4.1" read as "5.0"): False when
    // the file is newer than the program (after its message), older with no style sheet to take
    // it further, or a step failed. Otherwise the style sheet (empty when none is due) and its
    // target.
    bool TransformImportFile(const QString& logicalRecord, QString& version, QString& target, QString& sheet);
    // Converts the document by the style sheet in place; False after the error report.
    static bool ApplyXslt(const QString& document, const QString& sheet, const QString& fileName);

private:
    bool load(const QString& document, QString& version, bool& stepped);
    QString refusal() const;
    QString shownClassification() const;
    void cleanup();
    // False when a geometry this import brought could not be put on the map.
    bool storeGeometries(ziparchive::Reader* archive);
    // The includes replaced by their files' text; False after one message: the pass's own for
    // an error on the way, "Error retrieving Location geometries from import file." for a file
    // it could not get.
    bool retrieveIncludes(const ConnectionPtr& connection, ziparchive::Reader* archive);

    clsDD_Dsp& m_dd;
    ConnectionPtr m_data;
    ConnectionPtr m_import;
    bool m_noPrompt = false;
    bool m_certifier = false;
    bool m_showProgress = false;
    bool m_canceled = false;
    bool m_completed = false;
    int m_alreadyPresent = 0;
    int m_addedOrReplaced = -1;
    int m_skippedOtherwise = 0;
    QString m_purgeOutcome;
    QString m_programVersion;
    QString m_logicalRecordName;
    QString m_descriptionText;
    QString m_dataFolder, m_temp;
    // Header values of the last pass.
    QString m_fileType, m_version, m_description, m_highestClassification;
    qint32 m_topRecordCount = 0;
    QDateTime m_exportDate;
    bool m_purgeReplace = false;
    // The data database's rows still waiting for the map before the import (LocationID to the
    // hash of its GML): a row of these that still fails is not this import's.
    QHash<qint32, size_t> m_waitingBefore;
};
