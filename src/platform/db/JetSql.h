#pragma once
// Translation of the program's Jet SQL texts to SQLite.
//
// The program writes its statements, and stores conditions and filters, in Jet's dialect. JetSql
// reads them with a tokenizer and an expression parser and writes the SQLite statement that does
// the same; a construct it cannot translate raises DbError (errSyntax) naming it. Translations
// are cached per text.
#include "platform/core/Variant.h"
#include "platform/db/DbError.h"

#include <QList>
#include <QString>

namespace db {

// What an item of a SELECT list names: a table or alias with all its columns ("TxStn.*") or one
// column of it ("TxStn.Name"); known is false for a bare "*".
struct JetSelectItem {
    QString qualifier;
    bool star = false;
    bool known = true;
    bool operator==(const JetSelectItem&) const = default;
};

struct JetStatement {
    enum Kind {
        Plain,         // sql is run as it stands
        SelectInto,    // SELECT ... INTO table: sql is the SELECT; the layer creates table from it
        InsertSelect,  // INSERT INTO table SELECT ... without a column list: matched by column name
    };
    Kind kind = Plain;
    QString sql;
    QString table;           // the target of SelectInto and InsertSelect
    bool returnsRows = false;  // a SELECT
    // The key values of the conditions (and of an INSERT's VALUES), taken out of sql as its
    // numbered parameters ?1, ?2...: statements that differ only in a row's key share one
    // translation and one prepared statement. Bind them before running sql.
    QList<Variant> values;
    // The items of a SELECT's list, as far as their text tells (empty for other statements).
    QList<JetSelectItem> selectItems;
};

class JetSql {
public:
    // The SQLite form of a Jet statement. Throws DbError.
    static JetStatement Translate(const QString& jetSql);
    // The SQLite form of a Jet expression (a condition, a computed column).
    static QString TranslateExpression(const QString& jetExpression);
    // SQLite declared type of a Jet column type ("TEXT", 50 -> "TEXT(50) COLLATE NOCASE").
    static QString ColumnType(const QString& jetType, int size = -1, int scale = -1, bool* counter = nullptr);
    // How many distinct texts were translated (not served from the cache) so far.
    static long TranslationCount();
};

}  // namespace db
