#pragma once
// Reads the rows of a Jet select one at a time, in the statement's order, without holding them:
// for a pass over a large result that keeps only what it makes of each row. Values come as a
// read-only recordset's fields give them; a computed column of stored dates gives dates.
// Every failure throws DbError.
//
//     db::RowReader rows(conn, "SELECT Name FROM Item");
//     while (rows.Next()) use(rows.Value(0));
#include "platform/db/Recordset.h"

#include <QString>
#include <memory>

struct sqlite3_stmt;

namespace db {

class RowReader {
public:
    RowReader(const ConnectionPtr& connection, const QString& jetSelect);
    ~RowReader();
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    bool Next();  // moves to the next row; false after the last
    int Count() const;  // the columns
    Variant Value(int column) const;  // of the current row

private:
    struct Row;
    ConnectionPtr m_conn;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
    std::unique_ptr<Row> m_row;
};

}  // namespace db
