#include "platform/db/SchemaUpgrade.h"

#include <sqlite3.h>

#include <QList>
#include <QStringList>

namespace db {

namespace {

struct Retype {
    const char* word;
    const char* replacement;
};
// A type word holding "TEXT" or "CHAR" gives text affinity; these keep the layer's type.
constexpr Retype kRetypes[] = {{"MEMO", "LONGTEXT"}, {"STRING", "TEXT"}};

class Scanner
{
public:
    explicit Scanner(const QString& s) : t(s) {}

    bool atEnd() const { return i >= t.size(); }
    QChar peek() const { return atEnd() ? QChar() : t[i]; }

    // Blanks and comments.
    void skipBlank()
    {
        while (!atEnd()) {
            if (peek().isSpace()) {
                ++i;
            } else if (t.mid(i, 2) == QLatin1String("--")) {
                const qsizetype nl = t.indexOf(QLatin1Char('\n'), i);
                i = nl < 0 ? t.size() : nl + 1;
            } else if (t.mid(i, 2) == QLatin1String("/*")) {
                const qsizetype end = t.indexOf(QLatin1String("*/"), i + 2);
                i = end < 0 ? t.size() : end + 2;
            } else {
                break;
            }
        }
    }

    // A quoted name or text starting here, skipped whole (a doubled quote stays inside).
    bool skipQuoted()
    {
        const QChar c = peek();
        QChar close;
        if (c == u'\'' || c == u'"' || c == u'`')
            close = c;
        else if (c == u'[')
            close = u']';
        else
            return false;
        ++i;
        while (!atEnd()) {
            if (t[i] == close) {
                if (close != u']' && i + 1 < t.size() && t[i + 1] == close) {
                    i += 2;
                    continue;
                }
                ++i;
                return true;
            }
            ++i;
        }
        return true;
    }

    // A bare word (letters, digits, "_", "$") starting here; empty when none.
    QString word()
    {
        const qsizetype from = i;
        while (!atEnd() && (peek().isLetterOrNumber() || peek() == u'_' || peek() == u'$'))
            ++i;
        return t.mid(from, i - from);
    }

    const QString& t;
    qsizetype i = 0;
};

bool IsConstraintWord(const QString& w)
{
    for (const char* k : {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"})
        if (w.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

QString WithTextAffinity(const QString& createTable, QStringList* columns)
{
    struct Edit {
        qsizetype at, length;
        QString replacement;
    };
    QList<Edit> edits;
    // A virtual table's arguments belong to its module, not to SQLite's column types.
    if (createTable.simplified().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive))
        return createTable;
    Scanner s(createTable);
    // Up to the opening bracket of the column list (names before it may be quoted).
    while (!s.atEnd() && s.peek() != u'(') {
        s.skipBlank();
        if (!s.skipQuoted() && !s.atEnd() && s.peek() != u'(')
            ++s.i;
    }
    if (s.atEnd())
        return createTable;
    ++s.i;
    bool definitionStart = true;
    int depth = 1;
    while (!s.atEnd() && depth > 0) {
        if (definitionStart) {
            definitionStart = false;
            s.skipBlank();
            const qsizetype nameAt = s.i;
            QString name;
            if (!s.skipQuoted())
                name = s.word();
            const QString nameToken = createTable.mid(nameAt, s.i - nameAt);
            if (!IsConstraintWord(name)) {
                s.skipBlank();
                const qsizetype at = s.i;
                const QString type = s.word();
                for (const Retype& r : kRetypes)
                    if (type.compare(QLatin1String(r.word), Qt::CaseInsensitive) == 0) {
                        edits.append({at, type.size(), QString::fromLatin1(r.replacement)});
                        if (columns)
                            *columns << nameToken;
                    }
            }
            continue;
        }
        s.skipBlank();
        if (s.atEnd() || s.skipQuoted())
            continue;
        const QChar c = s.peek();
        ++s.i;
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (c == u',' && depth == 1)
            definitionStart = true;
    }
    QString result = createTable;
    for (qsizetype k = edits.size() - 1; k >= 0; --k)
        result.replace(edits[k].at, edits[k].length, edits[k].replacement);
    return result;
}

void UpgradeTextColumns(sqlite3* db)
{
    struct Table {
        QString name, sql;
        QStringList columns;
    };
    QList<Table> tables;
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND "
                           "(sql LIKE '%MEMO%' OR sql LIKE '%STRING%')",
                           -1, &q, nullptr) != SQLITE_OK) {
        sqlite3_finalize(q);
        return;
    }
    while (sqlite3_step(q) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
        const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 1)));
        QStringList columns;
        const QString upgraded = WithTextAffinity(sql, &columns);
        if (upgraded != sql)
            tables.append({name, upgraded, columns});
    }
    sqlite3_finalize(q);
    if (tables.isEmpty())
        return;

    // Only the declarations change, so the stored records stay valid as they are: the statements
    // are rewritten in place and the schema's version moves on so every connection rereads it.
    int defensive = 1;
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) {
        int version = 0;
        ok = sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &q, nullptr) == SQLITE_OK &&
             sqlite3_step(q) == SQLITE_ROW;
        if (ok)
            version = sqlite3_column_int(q, 0);
        sqlite3_finalize(q);
        ok = ok && sqlite3_exec(db, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (ok && sqlite3_prepare_v2(db, "UPDATE sqlite_master SET sql = ?1 WHERE type = 'table' AND name = ?2", -1,
                                     &q, nullptr) == SQLITE_OK) {
            for (const Table& t : std::as_const(tables)) {
                const QByteArray s = t.sql.toUtf8(), n = t.name.toUtf8();
                sqlite3_bind_text(q, 1, s.constData(), int(s.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(q, 2, n.constData(), int(n.size()), SQLITE_TRANSIENT);
                ok = ok && sqlite3_step(q) == SQLITE_DONE;
                sqlite3_reset(q);
            }
        } else {
            ok = false;
        }
        sqlite3_finalize(q);
        const QByteArray bump = "PRAGMA schema_version = " + QByteArray::number(version + 1);
        ok = ok && sqlite3_exec(db, bump.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_exec(db, "PRAGMA writable_schema = OFF", nullptr, nullptr, nullptr);
        // Under the new declarations a number written as text stays text.
        for (const Table& t : std::as_const(tables)) {
            const QString table = QLatin1Char('"') + QString(t.name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                                  QLatin1Char('"');
            for (const QString& column : t.columns) {
                const QByteArray update = QStringLiteral("UPDATE %1 SET %2 = CAST(%2 AS TEXT) WHERE typeof(%2) IN "
                                                         "('integer', 'real')")
                                              .arg(table, column)
                                              .toUtf8();
                ok = ok && sqlite3_exec(db, update.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
            }
        }
        ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, defensive, nullptr);
}

}  // namespace db
