#pragma once
// Brings the declared column types of a database file written by an earlier version up to date
// when it is opened: text columns that SQLite stored as numbers, and keys kept in an index of
// their own. Internal to the database layer.
#include <QString>
#include <QStringList>

struct sqlite3;

namespace db {

// The CREATE TABLE statement with each column declared by a type word that the layer reads as
// text but SQLite stores with numeric affinity (MEMO, STRING) declared by one that keeps text
// as text. The same text when nothing needs it. columns receives the names of the columns
// changed, as written in the statement.
QString WithTextAffinity(const QString& createTable, QStringList* columns = nullptr);

// Rewrites the declarations of such columns in every table of db, in one transaction. A value
// the old declaration had already turned into a number is kept as the text of that number
// ("007" stored as 7 stays "7"), so every value of a text column is text again. A file that
// cannot be written (read-only, locked) is left as it is: it is tried again at the next opening.
void UpgradeTextColumns(sqlite3* db);

// The CREATE TABLE statement with column `column` declared INTEGER where it is declared LONG; the
// same text otherwise.
QString WithRowidKey(const QString& createTable, const QString& column);

// Declares the single whole-number key of each table that declares it LONG as INTEGER, so that
// SQLite keeps it as the row's own key instead of in an index beside the rows: every look-up by
// key and every join on it reads one tree instead of two. Each table is rebuilt with its indexes
// and triggers, all in one transaction. A file with a key that is no whole number, or that cannot
// be written, is left as it is (and tried again at the next opening).
void UpgradeKeyColumns(sqlite3* db);

// Both upgrades, at every opening of a file. What they look for is in the schema alone: a
// schema that needed neither, once, is known in this process and not searched again.
void UpgradeSchema(sqlite3* db);

}  // namespace db
