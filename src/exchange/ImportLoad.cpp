#include "exchange/ImportLoad.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "exchange/ExchangeFormat.h"
#include "exchange/clsXmlSaxContentHandler.h"
#include "platform/db/Recordset.h"
#include "platform/xml/SaxReader.h"
#include "platform/zip/ZipArchive.h"
#include "shared/DialogService.h"
#include "shared/clsWaitWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>
#include <stdexcept>

namespace ImportLoad {

ConnectionPtr MakeImportDatabase(clsDD_Dsp& dd, const QString& templatePath, const QString& folder)
{
    const QString path = folder + QLatin1Char('/') + ImportDatabaseName();
    QFile::remove(path);
    if (!QFile::copy(templatePath, path))
        throw std::runtime_error(("The empty database " + QDir::toNativeSeparators(templatePath) +
                                  " could not be copied to " + QDir::toNativeSeparators(path) + ".").toStdString());
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    auto connection = std::make_shared<db::Connection>();
    connection->Open(QStringLiteral("Data Source=") + path + QLatin1Char(';'));
    connection->SetScratch();
    QStringList tables{QStringLiteral("Field_Supp")};
    RecordsetPtr rs = ddrs::OpenReadOnly(dd.Connection(),
                                         QStringLiteral("select distinct TableName from DD_Dsp_LogicalRecord_Tables "
                                                        "where TableName <> '' and TableName is not null"));
    for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs))
        tables << ddrs::Text(rs, QStringLiteral("TableName"));
    ddrs::Close(rs);
    connection->BeginTrans();
    for (const QString& table : tables) {
        bool hasRows = false;
        try {
            hasRows = CLng(ddrs::Scalar(connection, QStringLiteral("select count(*) from ") + table)) > 0;
        } catch (const std::exception&) {
            // A table the template lacks holds nothing to remove.
        }
        if (hasRows)
            ddrs::Execute(connection, QStringLiteral("delete from ") + table);
    }
    connection->CommitTrans();
    return connection;
}

bool ExtractDocument(ziparchive::Reader& archive, const QString& folder, bool showProgress, QString& error,
                     qint64 showFrom)
{
    clsWaitWindow wait;
    if (showProgress)
        archive.SetProgress([window = ExchangeFormat::ZipProgressWindow(
                                 wait, QStringLiteral("KAVLO Import UnZIP Progress"),
                                 QStringLiteral("Unpacking the import file..."), true, showFrom)](
                                const QString&, qint64 done, qint64 total) mutable { return window(done, total); });
    bool ok = archive.Extract(ExchangeFormat::kDocument, folder, true, error);
    archive.SetProgress({});
    wait.CloseWaitWindow();
    // The member is found whatever its letter case ("Export.xml" too) and lands under the
    // archive's spelling: the run reads it under the one name it knows.
    const QString spelled = archive.Spelling(ExchangeFormat::kDocument).section(QLatin1Char('/'), -1);
    if (ok && spelled != ExchangeFormat::kDocument) {
        const QString document = folder + QLatin1Char('/') + ExchangeFormat::kDocument;
        if (!QFile::rename(folder + QLatin1Char('/') + spelled, document)) {
            error = QStringLiteral("The file's document %1 could not be unpacked.").arg(QuotedText(spelled, 100));
            ok = false;
        }
    }
    return ok;
}

bool Load(const QString& documentPath, clsXmlSaxContentHandler& handler, const xml::SaxLimits& limits)
{
    xml::SaxReader reader(limits);
    handler.SetSaxReaderControl(&reader);
    // A value the loader joins from several elements is held to the reader's cap too.
    clsXmlSaxContentHandler::Limits handlerLimits = handler.GetLimits();
    handlerLimits.maxValueLength = limits.maxTextLength;
    handler.SetLimits(handlerLimits);
    const ConnectionPtr connection = handler.Connection();
    // A large document's rows go in faster when the import database's plain indexes are made
    // once they are all in; for a small one, dropping and making them costs more than it saves.
    constexpr qint64 kDeferIndexesFrom = 1 << 20;
    QStringList indexes;
    if (connection) {
        connection->BeginTrans();
        if (QFileInfo(documentPath).size() >= kDeferIndexesFrom)
            indexes = connection->DropPlainIndexes();
    }
    xml::ParseError error;
    const bool ok = reader.ParseFile(documentPath, handler, error);
    handler.SetSaxReaderControl(nullptr);
    if (connection) {
        // What was stored before a stop stays; the import run discards a cancelled database.
        connection->MakeIndexes(indexes);
        connection->CommitTrans();
    }
    if (!ok) {
        // The refusal shows alone: the progress window does not stay behind it.
        handler.CloseProgress();
        clsXmlSaxErrorHandler::fatalError(error);
    }
    return ok;
}

QString KeyRefusal(const QString& table, const QString& field, const QString& record)
{
    return QStringLiteral("The file holds keys of ") + table + QStringLiteral(".") + field +
           QStringLiteral(" that are empty or not whole numbers from 1 to 2147483646 (the key counter needs room "
                          "above them)") +
           (record.isEmpty() ? QString() : QStringLiteral("; the first is in ") + record) + QLatin1Char('.');
}

bool IsKeyInRange(const Variant& value)
{
    if (IsNull(value) || IsEmpty(value))
        return false;
    bool whole = false;
    const qlonglong n = value.toLongLong(&whole);
    whole = whole && value.toDouble() == double(n);
    return whole && n >= 1 && n < std::numeric_limits<qint32>::max();
}

}  // namespace ImportLoad
