/*
 * Turns a set of top records and the child kinds below them into one packed exchange file, and
 * refuses targets that belong to the program. Run checks the request, makes the work folder,
 * writes the documents, packs them and swaps the result in; one cleanup at its end serves success,
 * cancel and failure alike. exportRecords descends kind by kind, and a temporary key table per
 * kind carries the selection from a parent to its children. The keys gathered on the way become
 * status rows at the end. m_work, m_keyTables and the local packed name what is still to be
 * removed.
 */
#include "exchange/ExportRun.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "exchange/ExchangeStream.h"
#include "exchange/ExchangeWriter.h"
#include "exchange/ExportSchema.h"
#include "platform/core/VbError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/zip/ZipArchive.h"
#include "shared/IniFile.h"
#include "shared/LinkSafeFiles.h"
#include "shared/Utilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <filesystem>
#include <stdexcept>

namespace {

// A kind's name goes into a table name: letters, digits and "_" only.
QString ExportKeyTable(const QString& logicalRecord)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    if (!plain.match(logicalRecord).hasMatch())
        throw std::runtime_error(("\"" + logicalRecord + "\" is not the name of a kind of record.").toStdString());
    // A table name cannot be bound as a parameter, so it is joined into the SQL text and has to
    // pass the pattern first. A kind named Abc gets tmpexp_Abc.
    return QStringLiteral("tmpexp_") + logicalRecord;
}

void ExportDropKeyTable(const ConnectionPtr& data, const QString& table)
{
    try {
        // The temp. prefix limits the drop to the connection's temporary schema, so a table of the
        // same name in the database itself is left alone. Run also calls this after its own
        // handlers, where an exception would reach the caller.
        data->ExecuteNative(QStringLiteral("DROP TABLE IF EXISTS temp.") + table);
    } catch (const std::exception&) {
        // A table that cannot be dropped goes with the connection; it is private to it.
    }
}

}  // namespace

QString ExportRun::TargetRefusal(const QString& target, const QString& dataFolder, const QStringList& kept)
{
    QStringList own = kept;
    own << db::Connection::OpenDatabaseFiles() << IniFile::DefaultFileName();
    // Just the folder itself is listed, not its subfolders.
    if (!dataFolder.isEmpty())
        for (const QFileInfo& f : QDir(dataFolder).entryInfoList({QStringLiteral("*.mdb"), QStringLiteral("*.ini")},
                                                                QDir::Files | QDir::Hidden | QDir::System))
            own << f.absoluteFilePath();
    const QFileInfo wanted(target);
    const std::filesystem::path targetPath(QFile::encodeName(wanted.absoluteFilePath()).constData());
    std::error_code ec;
    const bool targetExists = std::filesystem::exists(targetPath, ec);
    // A target not there yet can still be the name of a journal SQLite would read as one.
    const QString targetName = wanted.absoluteDir().canonicalPath() + QLatin1Char('/') + wanted.fileName();
    for (const QString& file : std::as_const(own)) {
        if (file.isEmpty())
            continue;
        // The empty suffix stands for the file itself, the others for SQLite's side files. For
        // a.mdb the candidates are a.mdb, a.mdb-journal, a.mdb-wal and a.mdb-shm.
        for (const char* companion : {"", "-journal", "-wal", "-shm"}) {
            const QFileInfo candidate(file + QLatin1String(companion));
            bool same = false;
            if (targetExists) {
                // This compares the files on disk, so a link or a second path to the same file
                // matches. An error, as for a candidate that cannot be examined, counts as no
                // match.
                same = std::filesystem::equivalent(
                    targetPath, std::filesystem::path(QFile::encodeName(candidate.absoluteFilePath()).constData()), ec);
                same = same && !ec;
            } else if (*companion) {
                // With no target on disk there are only names to compare. The folder part is
                // canonical on both sides, so reaching the folder through a link does not hide a
                // match.
                same = targetName == candidate.absoluteDir().canonicalPath() + QLatin1Char('/') + candidate.fileName();
            }
            if (same)
                return QStringLiteral("The file ") + QDir::toNativeSeparators(wanted.absoluteFilePath()) +
                       QStringLiteral(" is one of the files the program works with (a database, the settings or the "
                                      "query being run); an export never replaces it. Choose another file.");
        }
    }
    return QString();
}

ExportRun::ExportRun(clsDD_Dsp& dd, ConnectionPtr data, const QString& dataFolder)
    : m_dd(dd), m_data(std::move(data)), m_dataFolder(dataFolder)
{
}

bool ExportRun::exportRecords(const QString& logicalRecord, const RecordsetPtr& rows, ExchangeStream& out,
                              ExchangeWriter& writer)
{
    const QString keyTable = ExportKeyTable(logicalRecord);
    const QString base = m_dd.LogicalRecordToBaseTablename(logicalRecord);
    if (base.isEmpty())
        throw std::runtime_error(("The kind of record " + logicalRecord + " has no top table.").toStdString());
    ExportDropKeyTable(m_data, keyTable);
    // NOCASE makes the column compare its keys without regard to ASCII letter case. The name is
    // noted once the table exists, for Run to drop if something below throws.
    m_data->ExecuteNative(QStringLiteral("CREATE TEMP TABLE ") + keyTable + QStringLiteral(" (SqlKey TEXT(255) COLLATE NOCASE)"));
    m_keyTables << keyTable;
    const bool any = rows && !ddrs::NoRows(rows);
    if (any) {
        // The keys go in a few statements, as text literals.
        QStringList values;
        // Does nothing on an empty batch, so the closing call sends no statement when the number
        // of keys is an exact multiple of 500.
        const auto insert = [&] {
            if (!values.isEmpty())
                m_data->ExecuteNative(QStringLiteral("INSERT INTO temp.") + keyTable + QStringLiteral(" (SqlKey) VALUES ") +
                                      values.join(QLatin1Char(',')));
            values.clear();
        };
        for (ddrs::MoveFirst(rows); !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
            const QString key = m_dd.MakeSqlKey(base, rows);
            // SQLite does not enforce the declared length of 255, so it is checked here.
            if (key.size() > 255)
                throw std::runtime_error(("The key " + key.left(60) + "... is too long to be exported.").toStdString());
            values << QLatin1Char('(') + clsDD_Dsp::SqlLiteral(key) + QLatin1Char(')');
            // 1200 keys go in as three statements of 500, 500 and 200; the last comes from the
            // insert() after the loop.
            if (values.size() >= 500)
                insert();
            // This runs for every kind, so rows of child kinds are gathered along with the top
            // ones and get status rows too.
            m_exported.push_back({logicalRecord, key});
        }
        insert();
        // The loop left the cursor past the last row; the writer gets it back at the first.
        ddrs::MoveFirst(rows);
    }
    // The callbacks are optional, and calling an empty std::function throws, hence the tests here
    // and before end().
    if (begin)
        begin(logicalRecord, any ? int(rows->RecordCount()) : 0);
    out.WriteLine(QStringLiteral("  <LogRec_") + logicalRecord + QLatin1Char('>'));
    writer.progress = step;
    // An empty set writes just the opening and closing tags and does not count as cancelled. The
    // closing tag is written after a cancel as well.
    bool cancelled = any && writer.WriteRecordXml(logicalRecord, base, rows, 2);
    out.WriteLine(QStringLiteral("  </LogRec_") + logicalRecord + QLatin1Char('>'));
    if (end)
        end();

    if (!cancelled) {
        // The names are copied and the recordset closed before descending, so no such list stays
        // open across the recursion. The descent ends where a kind has no children, so the
        // dictionary's child kinds must not form a circle. A kind without rows still goes on to
        // its children, with an empty key table as their selection.
        RecordsetPtr kinds = m_dd.GetChildLogicalRecordNames(logicalRecord);
        QStringList childKinds;
        for (; kinds && !ddrs::AtEnd(kinds); ddrs::MoveNext(kinds))
            childKinds << ddrs::Text(kinds, QStringLiteral("NextLogicalRecordName"));
        ddrs::Close(kinds);
        for (const QString& child : childKinds) {
            if (cancelled)
                break;
            RecordsetPtr childRows =
                m_dd.GetChildLogicalRecordsOfTempTable(logicalRecord, keyTable, child, m_data, false);
            cancelled = exportRecords(child, childRows, out, writer);
            ddrs::Close(childRows);
        }
    }
    // Dropped only now: the child kinds' selection reads it.
    ExportDropKeyTable(m_data, keyTable);
    m_keyTables.removeAll(keyTable);
    return cancelled;
}

// Run calls this inside its transaction, so that a failed replacement takes the rows back. Every
// row carries the same moment as the file's ExportDate. Without a logger nothing is recorded and
// the export goes on.
void ExportRun::writeStatusRows()
{
    StatusLoggerView* logger = m_dd.StatusLogger();
    if (!logger)
        return;
    for (const auto& [kind, key] : m_exported)
        logger->AddStatus(kind, key, 5, QString(), Variant(m_moment));
}

ExportRun::Outcome ExportRun::Run(const ExportRequest& request, QString& error)
{
    // The getters report on the last run, so what an earlier run left is cleared before the first
    // check can fail.
    error.clear();
    m_skipped.clear();
    m_exported.clear();
    m_work.clear();
    m_failedWhileWriting = false;
    QDateTime now = Utilities::GmtNow();
    // Rebuilding the time from hour, minute and second drops the milliseconds: 14:03:27.518
    // becomes 14:03:27.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    m_moment = now;

    const QString shared = m_dataFolder + QStringLiteral("/Temp");
    QString packed;        // the temporary file beside the target
    Outcome outcome = Outcome::Failed;
    bool inTransaction = false;
    try {
        if (!request.records || ddrs::NoRows(request.records))
            throw std::runtime_error("There is no record to export.");
        const QFileInfo target(request.target);
        // Tested before anything is created, so a refused target leaves nothing on disk to clean
        // up.
        const QString own = TargetRefusal(request.target, m_dataFolder, request.keptFiles);
        if (!own.isEmpty())
            throw std::runtime_error(own.toStdString());
        if (!target.absoluteDir().exists())
            throw std::runtime_error(("The folder " + QDir::toNativeSeparators(target.absolutePath()) +
                                      " does not exist.").toStdString());
        // The shared Temp folder is never emptied: the record copy and the import work there too.
        if (QFileInfo(shared).isSymLink() || (QFileInfo::exists(shared) && !QFileInfo(shared).isDir()))
            throw std::runtime_error(("The folder " + QDir::toNativeSeparators(shared) +
                                      " is no folder of the data folder's own; nothing is written there.").toStdString());
        // The result is not looked at: if the folder is still missing, making the working folder
        // inside it fails next and reports it.
        QDir().mkpath(shared);
        {
            QTemporaryDir own(shared + QStringLiteral("/Export-XXXXXX"));
            if (!own.isValid())
                throw std::runtime_error(("No working folder could be made in " + QDir::toNativeSeparators(shared) +
                                          ".").toStdString());
            // The folder has to outlive this object, so its automatic removal is turned off. From
            // here on m_work stands for it, and the cleanup at the end of Run removes it.
            own.setAutoRemove(false);
            m_work = own.path();
        }
        QDir(m_work).mkpath(QStringLiteral("Attachments"));
        QDir(m_work).mkpath(QStringLiteral("Icons"));

        {
            QFile readMe(m_work + QLatin1Char('/') + ExchangeFormat::kReadMe);
            if (!readMe.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                readMe.write(ExchangeFormat::ReadMeText(request.marking, m_moment)) < 0)
                throw std::runtime_error(("ReadMe.txt could not be written: " + readMe.errorString()).toStdString());
        }
        bool cancelled = false;
        // Shared by the schema and the record writer, so both work from the same table
        // information.
        ExchangeTableCache cache(m_dd);
        if (request.writeSchema) {
            ExportSchema schema(m_dd, cache);
            schema.progress = schemaProgress;
            cancelled = schema.WriteSchema(m_work + QLatin1Char('/') + ExchangeFormat::kSchema,
                                           request.logicalRecordName);
        }

        if (!cancelled) {
            ExchangeStream out;
            QString streamError;
            if (!out.Create(m_work + QLatin1Char('/') + ExchangeFormat::kDocument, streamError))
                throw std::runtime_error(("export.xml could not be written: " + streamError).toStdString());
            ExchangeFormat::Header header;
            header.topLogicalRecordName = request.logicalRecordName;
            header.topRecordCount = qint32(request.records->RecordCount());
            header.exportDate = m_moment;
            header.description = request.description;
            header.highestClassification = request.marking;
            header.purgeReplace = request.purgeReplace;
            ExchangeFormat::WriteFrameStart(out, request.cover, header);
            ExchangeWriter writer(m_dd, cache, m_data, out, m_dataFolder, m_work);
            writer.SetGeometrySource(m_geometry);
            // Each map layer is opened and indexed once for the whole export.
            const LocationGeometryBatch layers(m_geometry);
            // The flag tells a failure among the records from one before or after them; the
            // exception then goes on to the handlers below.
            try {
                cancelled = exportRecords(request.logicalRecordName, request.records, out, writer);
            } catch (...) {
                m_failedWhileWriting = true;
                throw;
            }
            // Reached after a cancel as well, but not after a failure, which leaves the list
            // empty.
            m_skipped = writer.Skipped();
            ExchangeFormat::WriteFrameEnd(out);
            if (!out.Close(streamError))
                throw std::runtime_error(("export.xml could not be written: " + streamError).toStdString());
        }

        if (cancelled) {
            outcome = Outcome::Cancelled;
        } else {
            {
                // A rename cannot cross file systems, so the packed file is made in the target's
                // own folder. For out.zip its name looks like .out.zip-aB3xYz.
                QTemporaryFile beside(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                                      QStringLiteral("-XXXXXX"));
                if (!beside.open())
                    throw std::runtime_error(("The file " + QDir::toNativeSeparators(request.target) +
                                              " cannot be written: " + beside.errorString()).toStdString());
                // The file must stay when this object goes. While packed is not empty, the cleanup
                // below deletes the file it names.
                beside.setAutoRemove(false);
                packed = beside.fileName();
            }
            QString packError;
            if (!ziparchive::PackFolder(m_work, packed, {ExchangeFormat::kReadMe}, packError, packProgress,
                                        request.packLevel))
                throw std::runtime_error(packError.toStdString());
            // The rows are written before the rename and committed after it. If writing them or
            // renaming fails, the rollback takes them back and the old target is still in place.
            m_data->BeginTrans();
            inTransaction = true;
            writeStatusRows();
            std::error_code ec;
            std::filesystem::rename(QFile::encodeName(packed).constData(),
                                    QFile::encodeName(target.absoluteFilePath()).constData(), ec);
            if (ec)
                throw std::runtime_error(("The file " + QDir::toNativeSeparators(request.target) +
                                          " could not be replaced: " + QString::fromStdString(ec.message()))
                                             .toStdString());
            // The temporary name has become the target, so there is nothing left under it for the
            // cleanup to delete.
            packed.clear();
            m_data->CommitTrans();
            inTransaction = false;
            outcome = Outcome::Written;
        }
    } catch (const VbError& e) {
        error = e.Description();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    if (inTransaction) {
        try {
            m_data->RollbackTrans();
        } catch (const std::exception&) {
            // The transaction is gone with the error that ended it.
        }
    }
    // Each normal return of exportRecords takes its name off this list, so names remain only when
    // an exception cut it short.
    for (const QString& table : std::as_const(m_keyTables))
        ExportDropKeyTable(m_data, table);
    m_keyTables.clear();
    if (!packed.isEmpty())
        QFile::remove(packed);
    // Empty when the run failed before the folder was made. The path is kept afterwards, so
    // WorkFolder() still returns it.
    if (!m_work.isEmpty()) {
        QString ignored;
        LinkSafeFiles::RemoveFolder(m_work, ignored);  // never follows a link planted there
        QDir().rmdir(shared);                           // only when nothing else is kept there
    }
    return outcome;
}
