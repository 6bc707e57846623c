#pragma once
// Text helpers of the dictionary object that need no database: the scanning rules of the
// constraint language, the value forms it compares, key texts, "|"-lists and style-sheet names.
#include <QString>
#include <QStringList>
#include "platform/core/Variant.h"

namespace ddtext {

// Position of the ")" that closes the "(" at `open` (nesting counted, quotes ignored); -1 if none.
int FindMatchingBracket(const QString& text, int open);

// Result of cutting a text at the first of several tokens.
struct TokenSplit {
    int token = -1;    // index into the token list; -1 when none was found
    QString left;      // text before the token (the whole text when none)
    QString right;     // text after it
};

// Cuts `text` at the leftmost token found outside quotes ('...', "...") and brackets
// ((...), [...], {...}); the tokens are tried in list order, without regard to case.
// A mark opens and the first of its own closing marks closes; marks inside are not counted.
TokenSplit SplitAtToken(const QString& text, const QStringList& tokens);
// All pieces of `text` cut at `token` by the same rules (commas of a function's arguments).
QStringList SplitAllAtToken(const QString& text, const QString& token);

// Value forms of the constraint language.
QString TextForm(const Variant& value);        // text unchanged; numbers, Booleans, dates as text
double NumericForm(const Variant& value);      // the number a text begins with; True is -1
bool TruthValue(const Variant& value);         // throws VbError 13 ("Type mismatch") on other text
// True when the value holds a number (not a text, Boolean, date).
bool IsNumber(const Variant& value);
bool IsText(const Variant& value);

// SQL literal of a value by its own type: NULL, #date#, 'text' (quotes doubled), plain text.
QString SqlLiteral(const Variant& value);
// Quotes a name of a table or field for SQL: [name].
QString QuoteIdentifier(const QString& name);
// The condition "column = literal" of a filter or WHERE clause.
inline QString Eq(const QString& column, const QString& value)
{
    return column + QStringLiteral(" = ") + SqlLiteral(value);
}
// The blank line between the parts of a message.
inline const QString kCrLf2 = QStringLiteral("\r\n\r\n");

// The parts of a key text, cut at " and " outside single-quoted literals.
QStringList KeyParts(const QString& key);
// Every part prefixed by alias + "."; "" stays "".
QString AddAliasToSqlKey(const QString& key, const QString& alias);
// The value of one key part (text after "= "): 'text', #date#, NULL or a number.
Variant KeyPartValue(const QString& part);

// "|"-list helpers.
QString RemoveFirstTwoEntries(const QString& list);
QString RemoveThirdAndFourthEntries(const QString& list);

// A style-sheet file name taken apart: KAVLO_<record>_<src>_To_<tar>.xsl.
struct XmlVersionName {
    bool accepted = false;
    QString topLogicalRecord;
    QString srcVersion;
    QString tarVersion;
};
XmlVersionName ParseXmlVersionFileName(const QString& fileName);
// Compares two dotted versions part by part as whole numbers over the parts of b: -1, 0 or 1
// ("10.0" after "5.1", "6" equal to "6.0.0"; 6.2.101.7 equal to 6.2.101, its fourth part playing
// no role).
int CompareVersions(const QString& a, const QString& b);

}  // namespace ddtext
