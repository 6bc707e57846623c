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
// failure throws DbError; a refused row leaves the table as it was. The inserter keeps prepared
// statements between rows: the connection must outlive it.
#include "platform/core/Variant.h"
#include "platform/db/Field.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

struct sqlite3_stmt;

namespace db {

class Connection;

class TableInserter {
public:
    // columns: names of the table's columns (any case); an unknown table or column throws.
    TableInserter(Connection& connection, const QString& table, const QStringList& columns,
                  const QString& database = QStringLiteral("main"));
    ~TableInserter();
    TableInserter(const TableInserter&) = delete;
    TableInserter& operator=(const TableInserter&) = delete;

    // values: one per column, in the order given to the constructor.
    qint64 Insert(const QList<Variant>& values) { return insert(values, true); }
    // The same for values that Converted gave already.
    qint64 InsertConverted(const QList<Variant>& values) { return insert(values, false); }
    const QStringList& Columns() const { return m_columns; }
    // The column's index in Columns() (any case), or -1.
    int IndexOf(const QString& column) const;
    // The column's type (DataTypeEnum), and a value converted to it as Insert converts it
    // (a value that cannot be throws DbError).
    int TypeOf(int column) const { return m_defs[size_t(column)].type; }
    Variant Converted(int column, const Variant& value) const;

private:
    qint64 insert(const QList<Variant>& values, bool convert);
    void releaseHeld();  // gives every kept statement back

    Connection& m_conn;
    QString m_quotedTable;
    QStringList m_columns;
    QStringList m_quotedColumns;
    std::vector<FieldDef> m_defs;
    QHash<QString, int> m_index;             // case-folded name -> index
    QHash<QByteArray, QString> m_statements;  // given-columns mask -> INSERT text
    // The statements of the last inserts by their masks, kept for the next ones of the same
    // columns (at most kHeld).
    static constexpr int kHeld = 16;
    QHash<QByteArray, sqlite3_stmt*> m_held;
};

}  // namespace db
