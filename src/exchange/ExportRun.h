#pragma once
// The export run without its dialog: from a set of top records of one kind to an exchange file.
// It works in a private folder made fresh inside the data folder's Temp (removed afterwards,
// links never followed), writes ReadMe.txt and export.xml (the records of the kind and of every
// child kind they use), packs the folder into a temporary file beside the target and only then
// replaces the target, so a cancel or failure leaves an existing file as it was. The
// "EXPORTED BY" rows of the exported certifications are written once the file is packed, in one
// transaction with the replacement. The key tables "tmpexp_" + kind are temporary tables of the
// data connection, dropped on every path.
#include "dictionary/DictionarySeams.h"
#include "exchange/ExchangeFormat.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class clsDD_Dsp;
class ExchangeStream;
class ExchangeWriter;

struct ExportRequest {
    QString logicalRecordName;
    RecordsetPtr records;        // the top records, all of them exported, from the first
    QString target;              // the exchange file
    QString description;
    bool purgeReplace = false;
    QString marking;             // the classification marking of the export
    QString cover;               // the cover text (may span lines)
    bool writeSchema = false;    // also export.xsd
    QStringList keptFiles;       // files the target must not be besides the program's own (the query run)
    int packLevel = ExchangeFormat::kPackLevel;  // the deflate level, 1 to 9
};

class ExportRun {
public:
    ExportRun(clsDD_Dsp& dd, ConnectionPtr data, const QString& dataFolder);

    void SetGeometrySource(LocationGeometrySource* source) { m_geometry = source; }
    // Progress of the records of one kind: begin(kind, total), then step(position), True to
    // cancel; end() when the kind is written. Without them nothing is shown and nothing cancels.
    std::function<void(const QString& logicalRecord, int total)> begin;
    std::function<bool(long position)> step;
    std::function<void()> end;
    // The schema's progress, once per kind: True cancels the export.
    std::function<bool(const QString& logicalRecord)> schemaProgress;
    // The packing of the written files into the exchange file: bytes packed of all.
    std::function<void(qint64 done, qint64 total)> packProgress;

    enum class Outcome { Written, Cancelled, Failed };
    // Writes the file. Failed: error says why, in the user's words.
    Outcome Run(const ExportRequest& request, QString& error);
    // The last run failed while it wrote the records of a kind (not before them, nor in packing).
    bool FailedWhileWriting() const { return m_failedWhileWriting; }

    // Why target may not be written, "" when it may: it is (or is the journal of) one of the data
    // folder's databases or settings, a database the program holds open, the INI file or one of
    // kept. The files themselves are compared, so another name or a link for one is refused too.
    static QString TargetRefusal(const QString& target, const QString& dataFolder,
                                 const QStringList& kept = QStringList());

    // The moment written as ExportDate and into the status rows (GMT, whole seconds).
    QDateTime ExportMoment() const { return m_moment; }
    // Files not copied, each with its record.
    QStringList Skipped() const { return m_skipped; }
    // The work folder of the last run (removed when the run ends).
    QString WorkFolder() const { return m_work; }

private:
    bool exportRecords(const QString& logicalRecord, const RecordsetPtr& rows, ExchangeStream& out,
                       ExchangeWriter& writer);
    void writeStatusRows();

    clsDD_Dsp& m_dd;
    ConnectionPtr m_data;
    QString m_dataFolder;
    QString m_work;
    LocationGeometrySource* m_geometry = nullptr;
    QDateTime m_moment;
    QStringList m_skipped;
    QList<std::pair<QString, QString>> m_exported;   // kind, SqlKey of each top row written
    QStringList m_keyTables;                          // open temporary key tables
    bool m_failedWhileWriting = false;
};
