/*
 * Builds the scratch database an import is loaded into, unpacks the import document from its
 * archive and parses it into that database. Load takes its connection from the handler and its
 * document by path, so the database has to exist and the document has to be unpacked before it
 * runs. The remaining functions hold no state: they judge whether a key, number or date text fits,
 * and word the refusals shown for those that do not. The number functions share one table of
 * ranges, so that a check and its wording agree.
 */
#include "exchange/ImportLoad.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "exchange/ExchangeFormat.h"
#include "exchange/clsXmlSaxContentHandler.h"
#include "platform/core/Variant.h"
#include "platform/db/Enums.h"
#include "platform/db/Recordset.h"
#include "platform/xml/SaxReader.h"
#include "platform/zip/ZipArchive.h"
#include "shared/DialogService.h"
#include "shared/clsWaitWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace ImportLoad {

ConnectionPtr MakeImportDatabase(clsDD_Dsp& dd, const QString& templatePath, const QString& folder)
{
    const QString path = folder + QLatin1Char('/') + ImportDatabaseName();
    // QFile::copy never overwrites, so a database left by an earlier run has to go first. If it
    // cannot be removed, the copy fails and the exception below reports it.
    QFile::remove(path);
    if (!QFile::copy(templatePath, path))
        throw std::runtime_error(("The empty database " + QDir::toNativeSeparators(templatePath) +
                                  " could not be copied to " + QDir::toNativeSeparators(path) + ".").toStdString());
    // A copy takes over the template's permissions, so a read-only template would give a database
    // that cannot be written. The owner's write right is added before the connection opens the
    // file.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    auto connection = std::make_shared<db::Connection>();
    connection->Open(QStringLiteral("Data Source=") + path + QLatin1Char(';'));
    connection->SetScratch();
    // Field_Supp is put in by hand; the other names come from the dictionary through dd's
    // connection, not from the new copy, which is why a listed table may be absent from it.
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
        // The delete stands outside the try: a missing table is passed over, but a table that has
        // rows and cannot be emptied ends the build with an exception.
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
    // The callback works on the local wait window while the archive outlives this call, so it is
    // taken off before the window goes.
    archive.SetProgress({});
    wait.CloseWaitWindow();
    // The member is found whatever its letter case ("Export.xml" too) and lands under the
    // archive's spelling: the run reads it under the one name it knows.
    const QString spelled = archive.Spelling(ExchangeFormat::kDocument).section(QLatin1Char('/'), -1);
    // Only the part after the last slash counts, because the document was unpacked flat:
    // "Data/Export.xml" lies in the folder as "Export.xml". A failed rename turns the successful
    // extraction into a failure with its own reason.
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
    // The handler holds a pointer to this local reader for the time of the parse; it is set back
    // to null right after ParseFile, before the reader goes out of scope.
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
        // From 1048576 bytes on, the indexes are dropped and their list is kept for MakeIndexes.
        // Below that the list stays empty, and there is nothing to make again.
        if (QFileInfo(documentPath).size() >= kDeferIndexesFrom)
            indexes = connection->DropPlainIndexes();
    }
    xml::ParseError error;
    const bool ok = reader.ParseFile(documentPath, handler, error);
    handler.SetSaxReaderControl(nullptr);
    // This runs after a failed parse as well, so the indexes are back and the transaction is
    // closed before the error is reported.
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

namespace {

// The range of a whole-number column's type; false for any other type.
bool WholeRange(int type, qint64& low, qint64& high)
{
    // On false, low and high stay as the caller set them.
    switch (type) {
    case db::adTinyInt: low = -128, high = 127; return true;
    case db::adUnsignedTinyInt: low = 0, high = 255; return true;
    case db::adSmallInt: low = -32768, high = 32767; return true;
    case db::adUnsignedSmallInt: low = 0, high = 65535; return true;
    case db::adInteger: low = std::numeric_limits<qint32>::min(), high = std::numeric_limits<qint32>::max(); return true;
    case db::adUnsignedInt: low = 0, high = std::numeric_limits<quint32>::max(); return true;
    case db::adBigInt: low = std::numeric_limits<qint64>::min(), high = std::numeric_limits<qint64>::max(); return true;
    default: return false;
    }
}

bool FractionType(int type)
{
    return type == db::adDouble || type == db::adSingle || type == db::adCurrency || type == db::adNumeric ||
           type == db::adDecimal;
}

bool LayoutBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The text without the blanks and line ends of the layout around it.
QByteArrayView LayoutTrimmed(QByteArrayView text)
{
    // The result is a view into the caller's bytes, not a copy, so it lives no longer than they
    // do. For a text of blanks alone the first loop runs to the end and the view is empty.
    qsizetype from = 0, to = text.size();
    while (from < to && LayoutBlank(text[from]))
        ++from;
    while (to > from && LayoutBlank(text[to - 1]))
        --to;
    return text.sliced(from, to - from);
}

bool Digit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

bool IsNumberType(int type)
{
    qint64 low = 0, high = 0;
    return WholeRange(type, low, high) || FractionType(type);
}

bool NumberFits(int type, QByteArrayView text)
{
    const QByteArrayView t = LayoutTrimmed(text);
    qsizetype i = 0;
    const bool negative = i < t.size() && t[i] == '-';
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        ++i;
    const qsizetype digitsFrom = i;
    while (i < t.size() && Digit(t[i]))
        ++i;
    qint64 low = 0, high = 0;
    if (WholeRange(type, low, high)) {
        // A whole number needs at least one digit and nothing after its digits, so "-", "12.0" and
        // "1E3" are refused for these columns.
        if (i == digitsFrom || i != t.size())
            return false;
        // Read with room to tell a number beyond the range: leading zeros add nothing.
        quint64 value = 0;
        for (qsizetype d = digitsFrom; d < i; ++d) {
            // The limit leaves room for one more digit. Without it a very long number would wrap
            // around and could come out inside the range.
            if (value > (std::numeric_limits<quint64>::max() - 9) / 10)
                return false;
            value = value * 10 + quint64(t[d] - '0');
        }
        // The magnitude is compared without negating low itself, which would overflow for the
        // 64-bit type. For adTinyInt, low is -128 and the limit becomes 127 + 1 = 128, so "-128"
        // fits and "-129" does not. Unsigned types refuse every minus sign, even in "-0".
        if (negative)
            return low < 0 && value <= quint64(-(low + 1)) + 1;
        return value <= quint64(high);
    }
    if (!FractionType(type))
        return false;
    qsizetype mantissa = i - digitsFrom;
    if (i < t.size() && t[i] == '.') {
        ++i;
        const qsizetype fractionFrom = i;
        while (i < t.size() && Digit(t[i]))
            ++i;
        mantissa += i - fractionFrom;
    }
    // Digits on both sides of the point are counted together: ".5" and "5." pass, while "." and a
    // bare sign do not.
    if (mantissa == 0)
        return false;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        if (i < t.size() && (t[i] == '-' || t[i] == '+'))
            ++i;
        const qsizetype exponentFrom = i;
        while (i < t.size() && Digit(t[i]))
            ++i;
        if (i == exponentFrom)
            return false;
    }
    if (i != t.size())
        return false;
    bool ok = false;
    // A well-formed text can still be too large for a double, as 1E400 is; that is refused here.
    // The narrower types are held to their own limits below, so 1E39 fits a double column but not
    // a single one.
    const double value = t.toByteArray().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return false;
    if (type == db::adSingle)
        return std::fabs(value) <= double(std::numeric_limits<float>::max());
    if (type == db::adCurrency)
        return std::fabs(value) <= 922337203685477.5807;
    return true;
}

QString NumberKind(int type)
{
    qint64 low = 0, high = 0;
    if (WholeRange(type, low, high))
        return QStringLiteral("a whole number from %1 to %2").arg(low).arg(high);
    return QStringLiteral("a number, written with a point before its fraction (as in 1250000.5)");
}

bool IsDateType(int type)
{
    return type == db::adDate || type == db::adDBDate || type == db::adDBTimeStamp;
}

bool ReadDate(QByteArrayView text, QDateTime* date)
{
    const QByteArrayView t = LayoutTrimmed(text);
    if (ReadPlainDate(t.data(), t.size(), date))
        return true;
    // The other forms are read as the stored or the shown one they stand for.
    char form[32];
    qsizetype size = 0;
    // A hyphen in fifth place marks the ISO forms. "2005-03-04" is completed to "2005-03-04
    // 00:00:00", and in "2005-03-04T13:02:03" the T gives way to a blank; both end at 19
    // characters.
    if (t.size() > 4 && t[4] == '-') {
        // An ISO date at midnight; an ISO date and time with a T between them.
        if (t.size() == 10) {
            std::memcpy(form, t.data(), 10);
            std::memcpy(form + 10, " 00:00:00", 9);
        } else if (t.size() == 19 && t[10] == 'T') {
            std::memcpy(form, t.data(), 19);
            form[10] = ' ';
        } else {
            return false;
        }
        size = 19;
    } else if (t.size() <= 11 && t.contains(':')) {
        // The time alone, as the program writes a time of the zero date.
        std::memcpy(form, "12/30/1899 ", 11);
        // The condition above admits at most 11 characters, so at most 22 of the 32 are used.
        // "1:02:03 PM" becomes "12/30/1899 1:02:03 PM".
        std::memcpy(form + 11, t.data(), size_t(t.size()));
        size = 11 + t.size();
    } else {
        return false;
    }
    return ReadPlainDate(form, size, date);
}

QString DateForms()
{
    return QStringLiteral("month/day/year, as 3/4/2005 or 3/4/2005 1:02:03 PM, or year-month-day, as 2005-03-04 "
                          "13:02:03, in the years 1 to 9999");
}

bool IsKeyInRange(const Variant& value)
{
    if (IsNull(value) || IsEmpty(value))
        return false;
    bool whole = false;
    const qlonglong n = value.toLongLong(&whole);
    // The comparison as doubles catches fractions: 2.5 converts to some whole number, which no
    // longer equals 2.5.
    whole = whole && value.toDouble() == double(n);
    // The bound is strict: 2147483646 is the last key taken, and 2147483647 is refused so that a
    // counter can still step above the highest key.
    return whole && n >= 1 && n < std::numeric_limits<qint32>::max();
}

}  // namespace ImportLoad
