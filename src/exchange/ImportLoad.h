#pragma once
// The import database and one load of a document into it. The import database is a copy of the
// empty template with the seed rows of the record tables and Field_Supp removed, so that it holds
// only the file's rows; the data database is never attached while loading, and the load runs in
// one transaction.
#include "exchange/ExchangeFormat.h"
#include "platform/db/Connection.h"
#include "platform/xml/SaxReader.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

class clsDD_Dsp;
class clsXmlSaxContentHandler;
namespace ziparchive {
class Reader;
}

namespace ImportLoad {

inline QString ImportDatabaseName() { return QStringLiteral("TempImport.mdb"); }

// Copies templatePath to folder/TempImport.mdb and empties its record tables. Throws
// std::exception with the reason.
ConnectionPtr MakeImportDatabase(clsDD_Dsp& dd, const QString& templatePath, const QString& folder);

// Unpacks the archive's document flat into folder. With showProgress, a document of showFrom bytes
// or more (one that takes a while) is unpacked under a wait window with Cancel. False with the
// reason; the archive's Canceled tells that the user cancelled.
bool ExtractDocument(ziparchive::Reader& archive, const QString& folder, bool showProgress, QString& error,
                     qint64 showFrom = ExchangeFormat::kZipWindowFrom);

// The title of the import's own messages.
inline QString ErrorTitle() { return QStringLiteral("KAVLO Import ERROR"); }

// The key check's reason: the file's keys of table.field (generated keys and the references to
// them) must be whole numbers from 1 to 2147483646, so that the key counter has room above them.
// A record of the file named ("Certification record 3 of the file") is the first that holds one.
QString KeyRefusal(const QString& table, const QString& field, const QString& record = QString());
// Whether a value is one such key.
bool IsKeyInRange(const Variant& value);

// Number columns (whole numbers, fractions) of the import database's types.
bool IsNumberType(int type);
// Whether a number column of the type takes the text of a field as the program writes numbers:
// digits with "-" before a negative one and, where the column holds fractions, a point before
// the fraction and an exponent (1.5E+20); the blanks and line ends of the layout around it; and
// a value the column can hold. Any other text (a letter, a comma, other digits) is none.
bool NumberFits(int type, QByteArrayView text);
// What a number column of the type holds, in the user's words ("a whole number from -32768 to
// 32767").
QString NumberKind(int type);

// Date columns (a date, a date with its time) of the import database's types.
bool IsDateType(int type);
// The date a field's text spells, read as the program writes dates (M/D/YYYY, M/D/YYYY h:mm:ss AM
// or PM, the time alone on the zero date) or in ISO form (YYYY-MM-DD, YYYY-MM-DD HH:MM:SS, also
// with a T before the time), with the blanks and line ends of the layout around it. Any other
// text is none: a two-digit year, a fraction of a second, a day the calendar lacks, a day serial,
// a character other than those of the forms.
bool ReadDate(QByteArrayView text, QDateTime* date);
// The forms ReadDate reads, in the user's words.
QString DateForms();

// Parses the document into the handler's import database. False after the reader's fatal error
// (reported through clsXmlSaxErrorHandler); True otherwise, also when the handler cancelled.
bool Load(const QString& documentPath, clsXmlSaxContentHandler& handler,
          const xml::SaxLimits& limits = xml::SaxLimits());

}  // namespace ImportLoad
