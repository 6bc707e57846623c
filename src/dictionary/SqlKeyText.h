#pragma once
// Key texts (SqlKeys and SqlIds): "Field = literal" parts joined by " and ". The readers here take
// a text apart without touching a database; `Rebuild` checks a text that came from outside
// (stored rows, clipboard, script arguments, exchange files) and writes it again from its parts,
// so that only field names and literals of the known forms ever reach SQL.
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/core/Variant.h"

namespace sqlkey {

// The parts of a key text, cut at " and " outside single-quoted literals; "" has no parts.
QStringList Parts(const QString& key);
// The field name of a part: the text before its first "=", without surrounding blanks.
QString FieldNameOf(const QString& part);
// The value of a part (the text from the second character after its first "="):
// 'text' gives the text with doubled quotes made single, #date# a date, NULL Null, True and
// False Booleans, anything else its leading number as a double (0 when it has none).
Variant ValueOf(const QString& part);

// The SqlId as a caption names it to its user: a Boolean part (a test case's "Baseline = False")
// is left out when False and reads as its field's name when True; the other parts stay as they are.
// For shown texts only: a stored display id keeps every part.
QString WithBooleansAsWords(const QString& sqlId);

// A key names at most as many fields as a table can have columns, each once; its text is at most
// as long as a memo value.
inline constexpr int MaxParts = 255;
inline constexpr int MaxLength = 65536;

// The text checked and written again part by part in the writer's form ("Field = literal",
// " and " between parts), or nothing when it is not a key text; `message` then says why.
// Field names must be plain names (letters, digits, "_"), no reserved word, each named once;
// literals must be 'text' (inner quotes doubled), #date#, NULL, True, False or a plain decimal
// number. "" stays "".
std::optional<QString> Rebuild(const QString& key, QString* message = nullptr);

// The key as a condition: a part whose value is NULL becomes "Field is NULL"; a text value that
// reads " = NULL" stays a text.
QString NullsAsIsNull(const QString& key);
// The key without the parts of the named fields (compared without regard to case).
QString WithoutFields(const QString& key, const QStringList& fields);

}  // namespace sqlkey
