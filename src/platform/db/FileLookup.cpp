/*
 * Answers one yes/no question from a database file over a handle of its own: the path is checked,
 * the file opened read-only, one bound query stepped once, and the step's code turned into true,
 * false or no answer. The result stays empty unless that step succeeds.
 */
#include "platform/db/FileLookup.h"

#include "platform/db/Connection.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace db {

std::optional<bool> FileTableHasText(const QString& path, const QString& table, const QString& column,
                                     const QString& text)
{
    const QString file = QString(path).replace(u'\\', u'/');
    if (!QFileInfo(file).isFile())
        return std::nullopt;
    auto quoted = [](const QString& name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; };
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(file.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    std::optional<bool> found;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(handle, Connection::kBusyTimeoutMs);
        sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_stmt* s = nullptr;
        const QByteArray sql =
            (QStringLiteral("SELECT 1 FROM ") + quoted(table) + QStringLiteral(" WHERE ") + quoted(column) +
             QStringLiteral(" = ?1 LIMIT 1"))
                .toUtf8();
        rc = sqlite3_prepare_v2(handle, sql.constData(), -1, &s, nullptr);
        if (rc == SQLITE_OK) {
            const QByteArray value = text.toUtf8();
            sqlite3_bind_text(s, 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(s);
            // A file that stays locked past the timeout, or a damaged one, gives another code: the
            // answer stays empty instead of becoming a false "not there".
            if (rc == SQLITE_ROW || rc == SQLITE_DONE)
                found = rc == SQLITE_ROW;
        }
        sqlite3_finalize(s);
    }
    // Closed outside the success branch, because a failed open usually still leaves a handle to
    // release.
    sqlite3_close_v2(handle);
    return found;
}

}  // namespace db
