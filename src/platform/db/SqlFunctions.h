#pragma once
// The functions of Jet SQL that SQLite lacks, registered on every connection, and the pattern
// matching of Like, shared with the recordset's Filter and Find.
#include "platform/core/Variant.h"

struct sqlite3;

namespace db {

void RegisterJetFunctions(sqlite3* db);

// Jet's Like, without regard to case: "*" and "%" any run, "?" and "_" one character, "#" one
// digit, "[abc]", "[a-z]", "[!abc]" one character of (not of) a set.
bool JetLike(const QString& value, const QString& pattern);

// Format(value, format) of queries: named formats ("Short Date", "Fixed", "Yes/No", ...) and
// custom date ("yyyy-mm-dd hh:nn:ss") and number ("#,##0.00", "000") formats.
QString FormatValue(const Variant& value, const QString& format);

}  // namespace db
