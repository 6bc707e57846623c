#pragma once
// Writes many rows into one table without a recordset: one prepared INSERT for each set of
// columns given a value, values bound, nothing read back. For bulk work (loading an exchange
// file, a printout's work rows) where a recordset's bookkeeping per row costs more than the
// insert itself.
//
//     db::TableInserter rows(*conn, "PrintOverflow", {"ItemNum", "ItemData"});
//     rows.Insert({Variant(3), Variant(QStringLiteral("text"))});  // the new row's rowid
//
// Values are converted to the column's type as a recordset field converts them; a Null or Empty
// value leaves its column out, so it takes the column's default, as AddNew/Update does. Every
// failure throws DbError; a refused row leaves the table as it was. The inserter keeps its
// statements from row to row and gives them back to the connection when it goes: the connection
// must outlive it (it may be closed before).
#include "platform/core/Variant.h"
#include "platform/db/Field.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Connection;
class Recordset;

// A text held as its UTF-8 bytes, as a reader of a file has it: a value that only goes into the
// database needs no string of its own. InsertConverted binds it as the text it spells.
struct Utf8Text {
    QByteArray bytes;
};

class TableInserter {
public:
    // columns: names of the table's columns (any case); an unknown table or column throws.
    // database: the schema that holds the table; empty, the table that a statement naming it
    // alone reaches (a temporary table before a stored one of the same name).
    TableInserter(Connection& connection, const QString& table, const QStringList& columns,
                  const QString& database = QStringLiteral("main"));
    // As above, for the columns of an open recordset over the table, in its order, taken as its
    // fields describe them: no statement describes them again.
    TableInserter(Connection& connection, const QString& table, Recordset& columns,
                  const QString& database = QStringLiteral("main"));
    ~TableInserter();
    TableInserter(const TableInserter&) = delete;
    TableInserter& operator=(const TableInserter&) = delete;

    // values: one per column, in the order given to the constructor.
    qint64 Insert(const QList<Variant>& values);
    // As Insert, the values bound as they are, not converted again (values Convert gave, or ones
    // to be stored exactly as given, as literals in an INSERT would store them).
    qint64 InsertConverted(const QList<Variant>& values);
    const QStringList& Columns() const { return m_columns; }
    // The column's index in Columns() (any case), or -1.
    int IndexOf(const QString& column) const;
    // The value as Insert stores it in that column (Null for Null or Empty), so that a caller
    // collecting a row can tell at once which values the column refuses: throws DbError then.
    Variant Convert(int column, const Variant& value) const;
    // As Convert of the text the UTF-8 bytes spell; a text the column takes as it stands comes
    // back as a Utf8Text of the same bytes.
    Variant ConvertUtf8(int column, QByteArrayView utf8) const;
    // The column's type (DataTypeEnum).
    int TypeOf(int column) const { return m_defs[size_t(column)].type; }
    // The most characters a text column takes; 0 for a column of another type or without a limit.
    long TextLimit(int column) const;

private:
    void name(const QString& table, const QString& database);
    qint64 insert(const QList<Variant>& values, bool convert);
    sqlite3_stmt* statementFor(const QByteArray& mask, const QString& text);
    void releaseStatements();
    Connection& m_conn;
    QString m_quotedTable;
    QStringList m_columns;
    QStringList m_quotedColumns;
    std::vector<FieldDef> m_defs;
    QHash<QString, int> m_index;             // case-folded name -> index
    QHash<QByteArray, QString> m_statements;  // given-columns mask -> INSERT text
    QByteArray m_mask;                         // the row's, made in place
    QByteArray m_lastMask;                     // the last row's, and its entry
    QHash<QByteArray, QString>::const_iterator m_lastText = m_statements.constEnd();
    QHash<QByteArray, sqlite3_stmt*> m_kept;   // given-columns mask -> its prepared INSERT
    sqlite3* m_keptFor = nullptr;              // the engine connection they were prepared on
    sqlite3_stmt* m_lastKept = nullptr;        // the last row's, for the mask below
    QByteArray m_lastKeptMask;
    // The texts bound to the row being stored (a vector's growth moves them, not their bytes).
    std::vector<QByteArray> m_texts;
};

}  // namespace db

Q_DECLARE_METATYPE(db::Utf8Text)
