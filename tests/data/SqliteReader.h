/*
 * Opens one SQLite file read-only and runs queries on it, handing back complete result sets as
 * text. The connection lives as long as the object, and errors in opening, preparing or stepping
 * are thrown as std::runtime_error. Since a statement is finished before its rows are returned,
 * callers can run further queries while looping over a result.
 */
#pragma once
// A small read-only view of one SQLite database for the consistency tests: every value
// comes back as optional text, Null as nullopt.
#include <sqlite3.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace datatest {

using Cell = std::optional<std::string>;
using Row = std::vector<Cell>;

class SqliteReader {
public:
    explicit SqliteReader(const std::string& path)
    {
        if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // The message belongs to the handle, so it is copied before closing. The handle is
            // closed here because a throwing constructor never reaches the destructor.
            std::string msg = "cannot open " + path + ": " + sqlite3_errmsg(m_db);
            sqlite3_close(m_db);
            m_db = nullptr;
            throw std::runtime_error(msg);
        }
    }
    ~SqliteReader() { sqlite3_close(m_db); }
    SqliteReader(const SqliteReader&) = delete;
    SqliteReader& operator=(const SqliteReader&) = delete;

    // Rows of a query; the values bound to "?" in order.
    std::vector<Row> Rows(const std::string& sql, const std::vector<std::string>& params = {}) const
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error("SQL error: " + std::string(sqlite3_errmsg(m_db)) + " in: " + sql);
        // SQLite numbers parameters from 1, so params[0] goes to the first "?".
        for (size_t i = 0; i < params.size(); ++i)
            sqlite3_bind_text(st, static_cast<int>(i + 1), params[i].c_str(), -1, SQLITE_TRANSIENT);
        std::vector<Row> rows;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            Row row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const unsigned char* t = sqlite3_column_text(st, c);
                row.push_back(t ? Cell(reinterpret_cast<const char*>(t)) : std::nullopt);
            }
            rows.push_back(std::move(row));
        }
        // Taken before finalizing, as later calls on the connection can replace the message.
        std::string err = sqlite3_errmsg(m_db);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            throw std::runtime_error("SQL error: " + err + " in: " + sql);
        return rows;
    }

    bool HasTable(const std::string& name) const
    {
        return !Rows("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", {name})
                    .empty();
    }

private:
    sqlite3* m_db = nullptr;
};

// An SQL identifier in double quotes, inner quotes doubled.
inline std::string Ident(const std::string& name)
{
    // For example, a"b becomes "a""b".
    std::string q = "\"";
    for (char c : name) {
        q += c;
        if (c == '"')
            q += '"';
    }
    return q + "\"";
}

}  // namespace datatest
