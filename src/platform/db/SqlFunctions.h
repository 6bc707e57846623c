#pragma once
// The functions of Jet SQL that SQLite lacks, registered on every connection, and the pattern
// matching of Like, shared with the recordset's Filter and Find.
#include "platform/core/Variant.h"

struct sqlite3;

namespace db {

void RegisterJetFunctions(sqlite3* db);

// Jet's Like, without regard to case: "%" any run and "_" one character; in a pattern without
// them, "*" any run, "?" one character and "#" one digit; in both, "[abc]", "[a-z]", "[!abc]"
// one character of (not of) a set, so "[%]" is a plain "%".
bool JetLike(const QString& value, const QString& pattern);

// Format(value, format) of queries: named formats ("Short Date", "Fixed", "Yes/No", ...) and
// custom date ("yyyy-mm-dd hh:nn:ss") and number ("#,##0.00", "000") formats.
QString FormatValue(const Variant& value, const QString& format);

}  // namespace db
