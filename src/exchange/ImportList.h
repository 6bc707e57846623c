#pragma once
// The import list without its window: the rows of an import database's records compared with the
// data database, and the apply of their decisions. The apply prunes the import database (skipped
// records, identical dependents), then writes the data database in one transaction: the replaced
// records deleted whole, every remaining row copied under new keys with its references rewritten
// and its fix-ups, classification rows, status rows and recomputed markings. Attachment files are
// extracted from the archive (ImportAttachments) and copied into the data folder; a failure or
// Cancel before the commit rolls the rows back and removes the files, so the data database and
// folder stay as they were. Once the rows are committed their files stay.
#include "dictionary/DictionarySeams.h"
#include "exchange/ImportCompare.h"
#include "exchange/ImportListRows.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class clsDD_Dsp;
class TreeDeepCopy;
namespace ziparchive {
class Reader;
}

class ImportList
{
public:
    ImportList(clsDD_Dsp& dd, ConnectionPtr source, ConnectionPtr target, const QString& logicalRecordName);

    // The exchange file's archive (nothing for a plain document) and the folder the import
    // database stands in (attachments and geometry files are staged there).
    void SetArchive(ziparchive::Reader* archive) { m_archive = archive; }
    void SetStagingFolder(const QString& folder) { m_staging = folder; }

    // Progress: the first line, position and total; True asks to cancel (honoured where the
    // apply can still stop).
    std::function<bool(const QString& line, long position, long total)> progress;
    // Called when a phase of the apply that has a bar of its own ends, and when the apply ends,
    // however it ends: the progress shown for it is done.
    std::function<void()> progressEnd;
    // Shows or hides the progress window's Cancel: hidden while the records are copied, which
    // cannot be stopped half-way.
    std::function<void(bool visible)> cancelVisible;
    // The title of the progress window a phase opens, by its first line: the windows of the
    // skipping and of the deletion of replaced records carry the program's name ("" here), the
    // others "Import".
    static QString ProgressTitle(const QString& line);

    // Builds the rows from the top records of the import database. False when the build was
    // stopped (Canceled).
    bool Setup();
    bool Canceled() const { return m_canceled; }
    ImportListRows& Rows() { return m_rows; }
    const ImportListRows& Rows() const { return m_rows; }
    QString LogicalRecordName() const { return m_logicalRecordName; }
    ConnectionPtr SourceConnection() const { return m_source; }
    clsDD_Dsp& DD_Dsp() const { return m_dd; }

    // Applies the decisions. False after the message "Error importing data." (titled
    // "ERROR in module frmImportList.DoApply"), or after the one message of a geometry file that
    // could not be taken up ("KVL file is corrupt ..." or the one naming the file); then nothing
    // of the data database or folder changed. Runs at most once.
    bool DoApply();
    bool Applied() const { return m_applied; }
    // Records of the file's own kind skipped because the data database holds them already (the
    // same key and version, whatever else a copy changed without a new timestamp).
    int AlreadyPresent() const;
    // Records of the file's own kind the apply added or replaced.
    int AddedOrReplaced() const;
    // Records of the file's kind skipped for another reason (the data database holding a newer
    // version, a rule of the list): with the two counts above, every record of the kind.
    int SkippedOtherwise() const;
    QDateTime ImportTime() const { return m_importTime; }
    QStringList NewManufacturers() const { return m_newManufacturers; }
    QStringList NewAntennaTypes() const { return m_newAntennaTypes; }

    // The tables of a kind and of the kinds it uses, as the dictionary names them.
    static QStringList TablesOfKindAndChildren(clsDD_Dsp& dd, const QString& logicalRecordName);

private:
    bool step(const QString& line, long position, long total);
    void phaseEnd();
    void skipPasses();
    void stageFiles();
    void requireArchiveFile();
    void deleteReplaced();
    void writeOutcomes(const TreeDeepCopy& copy);
    void reportNewEntries();

    clsDD_Dsp& m_dd;
    ConnectionPtr m_source, m_target;
    QString m_logicalRecordName;
    ziparchive::Reader* m_archive = nullptr;
    QString m_staging;
    ImportListRows m_rows;
    ImportKeyMap m_keyMap;
    bool m_canceled = false;
    bool m_applied = false;
    QDateTime m_importTime;
    QStringList m_newManufacturers, m_newAntennaTypes;
    QStringList m_stagedIcons;  // files staged to go into Icons after the commit
};
