/*
 * Rewrites old column declarations inside a SQLite file while keeping its records. A small scanner
 * walks a stored CREATE TABLE statement and swaps single type words, leaving every other character
 * as written, and both upgrades build their new statements with it. The text upgrade edits the
 * stored statements in place, while the key upgrade copies each table into a newly declared one.
 * Each works in its own transaction and rolls back when a step fails. At opening, the text upgrade
 * runs first and the key upgrade then reads the schema as that left it; a process-wide set
 * remembers schemas that needed neither.
 */
#include "platform/db/SchemaUpgrade.h"

#include <sqlite3.h>

#include <QList>
#include <QMutex>
#include <QSet>
#include <functional>
#include <QStringList>

namespace db {

namespace {

// The word is compared whole and without regard to case, so a type such as MEMOS does not match
// MEMO.
struct Retype {
    const char* word;
    const char* replacement;
};
// A type word holding "TEXT" or "CHAR" gives text affinity; these keep the layer's type.
constexpr Retype kRetypes[] = {{"MEMO", "LONGTEXT"}, {"STRING", "TEXT"}};

// A cursor over a statement's text that knows just enough SQL to step over comments and quoted
// parts, so that brackets, commas and type words inside them are not taken for syntax.
class Scanner
{
public:
    // Keeps a reference and no copy: the string must outlive the scanner and stay unchanged while
    // it is in use.
    explicit Scanner(const QString& s) : t(s) {}

    bool atEnd() const { return i >= t.size(); }
    // At the end this gives a null character, which equals none of the characters tested for, so
    // callers can compare without checking the end first.
    QChar peek() const { return atEnd() ? QChar() : t[i]; }

    // Blanks and comments.
    void skipBlank()
    {
        while (!atEnd()) {
            if (peek().isSpace()) {
                ++i;
            } else if (t.mid(i, 2) == QLatin1String("--")) {
                const qsizetype nl = t.indexOf(QLatin1Char('\n'), i);
                // A comment that is never closed runs to the end of the text, so the loop still
                // ends.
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
        // Returns false without moving when no quote starts here. A quote that is never closed
        // takes the rest of the text and still counts as skipped.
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
                // Doubling keeps a quote open for the three quote characters but not for brackets:
                // "a""b" is one name, whereas [a] ends at its first closing bracket.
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

// Tells a table constraint from a column at the start of a definition. Only bare words are passed
// with content; a column quoted as "check" arrives here as an empty name and is rightly taken for
// a column.
bool IsConstraintWord(const QString& w)
{
    for (const char* k : {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"})
        if (w.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

namespace {

// A pending replacement, positioned in the original statement and not in the partly edited one.
struct Edit {
    qsizetype at, length;
    QString replacement;
};

// Calls edit(name token as written, bare name, type word) for each column definition of a
// CREATE TABLE statement; a replacement it returns takes the type word's place.
QString EditColumnTypes(const QString& createTable,
                        const std::function<QString(const QString&, const QString&, const QString&)>& edit)
{
    QList<Edit> edits;
    // A virtual table's arguments belong to its module, not to SQLite's column types.
    if (createTable.simplified().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive))
        return createTable;
    Scanner s(createTable);
    // Up to the opening bracket of the column list (names before it may be quoted).
    while (!s.atEnd() && s.peek() != u'(') {
        s.skipBlank();
        // Every character outside quotes is passed one by one, so a bracket within a quoted table
        // name does not count as the start of the column list.
        if (!s.skipQuoted() && !s.atEnd() && s.peek() != u'(')
            ++s.i;
    }
    if (s.atEnd())
        return createTable;
    ++s.i;
    // Set at the start of the list and after each comma at depth 1: these are the places where a
    // column or a table constraint begins.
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
            // The token keeps its quotes, so a caller can put it straight into another statement;
            // the name is the same without them, for comparing.
            const QString nameToken = createTable.mid(nameAt, s.i - nameAt);
            if (!IsConstraintWord(name)) {
                if (name.isEmpty() && nameToken.size() >= 2)
                    name = nameToken.mid(1, nameToken.size() - 2);
                s.skipBlank();
                const qsizetype at = s.i;
                // Only the first word after the name is taken, and it may be empty or the start of
                // a constraint: in "Id PRIMARY KEY" it is PRIMARY. The callback has to return an
                // empty string for words it does not know.
                const QString type = s.word();
                const QString replacement = edit(nameToken, name, type);
                if (!replacement.isEmpty())
                    edits.append({at, type.size(), replacement});
            }
            continue;
        }
        s.skipBlank();
        if (s.atEnd() || s.skipQuoted())
            continue;
        const QChar c = s.peek();
        ++s.i;
        // Depth keeps nested commas apart: in "Price DECIMAL(10,2), Note MEMO" the comma between
        // 10 and 2 is at depth 2 and starts nothing, the one after the bracket is at depth 1 and
        // starts Note. The list ends when depth returns to 0.
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (c == u',' && depth == 1)
            definitionStart = true;
    }
    QString result = createTable;
    // Applied from the last to the first, because a replacement of another length would shift the
    // positions of all edits behind it.
    for (qsizetype k = edits.size() - 1; k >= 0; --k)
        result.replace(edits[k].at, edits[k].length, edits[k].replacement);
    return result;
}

}  // namespace

// "[Note] MEMO, Code STRING(5)" becomes "[Note] LONGTEXT, Code TEXT(5)", and columns receives
// [Note] and Code. The list is added to and not cleared first.
QString WithTextAffinity(const QString& createTable, QStringList* columns)
{
    return EditColumnTypes(createTable, [&](const QString& nameToken, const QString&, const QString& type) {
        for (const Retype& r : kRetypes)
            if (type.compare(QLatin1String(r.word), Qt::CaseInsensitive) == 0) {
                if (columns)
                    *columns << nameToken;
                return QString::fromLatin1(r.replacement);
            }
        return QString();
    });
}

// The column is given without quotes and compared without regard to case. The replacement must be
// exactly INTEGER, since SQLite makes a primary key the row's own key only under that word: "Id
// LONG PRIMARY KEY" becomes "Id INTEGER PRIMARY KEY".
QString WithRowidKey(const QString& createTable, const QString& column)
{
    return EditColumnTypes(createTable, [&](const QString&, const QString& name, const QString& type) {
        return name.compare(column, Qt::CaseInsensitive) == 0 && type.compare(QLatin1String("LONG"), Qt::CaseInsensitive) == 0
                   ? QStringLiteral("INTEGER")
                   : QString();
    });
}

namespace {
// Whether the upgrade found anything to change (or could not tell).
bool upgradeTextColumns(sqlite3* db);
bool upgradeKeyColumns(sqlite3* db);
}  // namespace

void UpgradeTextColumns(sqlite3* db) { upgradeTextColumns(db); }

namespace {
// Returns false only when no declaration needs changing. Success and failure both give true, so
// that UpgradeSchema does not remember the schema as settled in either case.
bool upgradeTextColumns(sqlite3* db)
{
    struct Table {
        QString name, sql;
        QStringList columns;
    };
    QList<Table> tables;
    sqlite3_stmt* q = nullptr;
    // The LIKE tests are only a coarse filter: they also find a table that merely has MEMO in a
    // column's name. WithTextAffinity decides, and a statement it returns unchanged is dropped
    // below.
    if (sqlite3_prepare_v2(db,
                           "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND "
                           "(sql LIKE '%MEMO%' OR sql LIKE '%STRING%')",
                           -1, &q, nullptr) != SQLITE_OK) {
        sqlite3_finalize(q);
        return true;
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
        return false;

    // Only the declarations change, so the stored records stay valid as they are: the statements
    // are rewritten in place and the schema's version moves on so every connection rereads it.
    int defensive = 1;
    // The value -1 only reads the present setting into the variable. Defensive mode has to be off
    // for the write to sqlite_master, and the setting read here is put back at the end on every
    // path.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
    // Takes the write lock at once. On a read-only or locked file this fails before anything is
    // changed, and the whole block is skipped.
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) {
        int version = 0;
        // Read inside the transaction, so no other connection can move the version on between this
        // and the new value written below.
        ok = sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &q, nullptr) == SQLITE_OK &&
             sqlite3_step(q) == SQLITE_ROW;
        if (ok)
            version = sqlite3_column_int(q, 0);
        sqlite3_finalize(q);
        ok = ok && sqlite3_exec(db, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (ok && sqlite3_prepare_v2(db, "UPDATE sqlite_master SET sql = ?1 WHERE type = 'table' AND name = ?2", -1,
                                     &q, nullptr) == SQLITE_OK) {
            // After a failure the remaining tables are still bound and reset, but not stepped.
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
        // A version of 41 becomes 42. Connections compare this number with the one their parsed
        // schema came from, and without the step they would go on using the old declarations.
        const QByteArray bump = "PRAGMA schema_version = " + QByteArray::number(version + 1);
        ok = ok && sqlite3_exec(db, bump.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        // Run whether or not the steps before it worked, so that the connection is not left with a
        // writable schema.
        sqlite3_exec(db, "PRAGMA writable_schema = OFF", nullptr, nullptr, nullptr);
        // Under the new declarations a number written as text stays text.
        for (const Table& t : std::as_const(tables)) {
            // The table's name comes bare from sqlite_master and needs quoting here; the column
            // names were kept as written in the statement and carry their own quotes.
            const QString table = QLatin1Char('"') + QString(t.name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                                  QLatin1Char('"');
            for (const QString& column : t.columns) {
                // A new declaration does not convert values already stored: an integer 7 stays one
                // until it is written again, here as '7'. Null, text and blobs are not touched.
                // Both names are filled in by one call, so a "%2" inside the table's name is not
                // replaced in turn.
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
    return true;
}
}  // namespace

namespace {

bool Exec(sqlite3* db, const QString& sql)
{
    return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Makes a bare name usable in a statement: a"b becomes "a""b".
QString Quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// The first column of every row, as text. A statement that cannot be prepared gives an empty list;
// value(0) of that is a null string, which equals neither "0" nor "ok", so the checks built on it
// fail instead of passing.
QStringList Column(sqlite3* db, const QString& sql, const QString& bind = QString())
{
    QStringList values;
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &q, nullptr) == SQLITE_OK) {
        const QByteArray b = bind.toUtf8();
        // A null string means the statement has no parameter; an empty one that is not null is
        // still bound.
        if (!bind.isNull())
            sqlite3_bind_text(q, 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(q) == SQLITE_ROW)
            values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
    }
    sqlite3_finalize(q);
    return values;
}

}  // namespace

void UpgradeKeyColumns(sqlite3* db) { upgradeKeyColumns(db); }

namespace {
// Collects all the tables to convert before the first write. Returns false only when there are
// none; a file that was converted, refused or failed gives true.
bool upgradeKeyColumns(sqlite3* db)
{
    struct Table {
        QString name, key, sql;
        QStringList companions;  // its indexes and triggers
    };
    QList<Table> tables;
    // Every candidate table with its key columns, read in one pass: asked table by table, each
    // look-up would read the whole schema again, and this runs at every open.
    struct Candidate {
        QString name, sql;
        QStringList keys;
    };
    QList<Candidate> candidates;
    {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db,
                               "SELECT m.name, m.sql, p.name || '|' || p.type FROM sqlite_master AS m, "
                               "pragma_table_info(m.name) AS p WHERE m.type = 'table' AND "
                               "m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND m.sql LIKE '%LONG%' AND p.pk > 0",
                               -1, &q, nullptr) != SQLITE_OK) {
            sqlite3_finalize(q);
            return true;
        }
        {
            const auto text = [q](int col) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, col))); };
            while (sqlite3_step(q) == SQLITE_ROW) {
                const QString name = text(0);
                // The rows of one table follow each other, since the column list is looked up for
                // each table in turn, so comparing with the last candidate is enough to group
                // them.
                if (candidates.isEmpty() || candidates.back().name != name)
                    candidates.append({name, text(1), {}});
                candidates.back().keys << text(2);
            }
        }
        sqlite3_finalize(q);
    }
    for (const Candidate& candidate : std::as_const(candidates)) {
        const QString& name = candidate.name;
        const QString& sql = candidate.sql;
        // Such a table has no row key of its own that the column could become.
        if (sql.contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive))
            continue;
        const QStringList& keys = candidate.keys;
        // A key over two columns cannot be the row's own key. Each entry reads like "Id|LONG": the
        // part behind the bar is the declared type, the part before it the name.
        if (keys.size() != 1 || keys[0].section(u'|', 1).compare(QLatin1String("LONG"), Qt::CaseInsensitive) != 0)
            continue;
        const QString key = keys[0].section(u'|', 0, 0);
        const QString upgraded = WithRowidKey(sql, key);
        if (upgraded == sql)
            continue;
        // A key that is no whole number (or Null) cannot be a row's own key: the file stays as it is.
        if (Column(db, QStringLiteral("SELECT count(*) FROM %1 WHERE typeof(%2) <> 'integer'").arg(Quoted(name), Quoted(key)))
                .value(0) != QLatin1String("0"))
            return true;
        // The statements of indexes and triggers are saved now, because dropping the old table
        // removes them with it. Those without a statement belong to constraints, and SQLite makes
        // them again with the new table.
        tables.append({name, key, upgraded,
                       Column(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = ?1 AND type IN "
                                                 "('index', 'trigger') AND sql IS NOT NULL"),
                              name)});
    }
    if (tables.isEmpty())
        return false;

    // Each table is rebuilt as a copy that takes the old one's place, all in one transaction: the
    // whole file is converted or none of it. The old table steps aside under another name without
    // views being rewritten to follow it, so they name the new table.
    if (!Exec(db, QStringLiteral("BEGIN IMMEDIATE")))
        return true;
    // Remembered so that the connection gets its own setting back after the rebuild.
    const QString legacy = Column(db, QStringLiteral("PRAGMA legacy_alter_table")).value(0);
    bool ok = Exec(db, QStringLiteral("PRAGMA legacy_alter_table = ON"));
    // One name serves all tables, because each old table is dropped before the next one is
    // renamed. It is already quoted.
    const QString old = QStringLiteral("\"KavloKeyUpgradeOld\"");
    for (const Table& t : std::as_const(tables)) {
        // The order matters: the rename frees the name for the new table, and the drop comes only
        // after the copy. SELECT * fits because the new statement differs in one type word, so
        // number and order of columns are the same.
        ok = ok && Exec(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(Quoted(t.name), old)) &&
             Exec(db, t.sql) && Exec(db, QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(Quoted(t.name), old)) &&
             Exec(db, QStringLiteral("DROP TABLE %1").arg(old));
        // Only after the drop are the names of the old indexes and triggers free again. Creating
        // them last also keeps the triggers from firing on the copied rows.
        for (const QString& companion : t.companions)
            ok = ok && Exec(db, companion);
        if (!ok)
            break;
    }
    Exec(db, QStringLiteral("PRAGMA legacy_alter_table = %1").arg(legacy == QLatin1String("1") ? 1 : 0));
    // The rebuilt file has to pass SQLite's own check before the commit; any other answer leads to
    // the rollback.
    ok = ok && Column(db, QStringLiteral("PRAGMA quick_check")).value(0) == QLatin1String("ok") &&
         Exec(db, QStringLiteral("COMMIT"));
    if (!ok)
        Exec(db, QStringLiteral("ROLLBACK"));
    return true;
}
}  // namespace

void UpgradeSchema(sqlite3* db)
{
    // The whole schema as it stands: kinds, names and statements, in the file's order.
    QString schema;
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master", -1, &q, nullptr) == SQLITE_OK)
        while (sqlite3_step(q) == SQLITE_ROW)
            for (int i = 0; i < 3; ++i) {
                schema += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, i)));
                // The separator keeps neighbouring values apart, so that "ab" and "c" do not read
                // the same as "a" and "bc". An object without a statement adds an empty part.
                schema += QChar(0);
            }
    sqlite3_finalize(q);
    // Shared by all connections of the process. The lock covers only the look-up and the
    // insertion, not the upgrades, so two openings may search the same schema at once, which costs
    // time but changes no result.
    static QMutex mutex;
    static QSet<QString> current;
    {
        QMutexLocker lock(&mutex);
        if (!schema.isEmpty() && current.contains(schema))
            return;
    }
    // Both are called before their results are combined, so the second runs whatever the first
    // returned.
    const bool text = upgradeTextColumns(db);
    const bool keys = upgradeKeyColumns(db);
    // A file just converted is not remembered under its old schema; its new one is searched at the
    // next opening and kept then. An empty text, from a new file or a failed query, is never kept.
    if (!text && !keys && !schema.isEmpty()) {
        QMutexLocker lock(&mutex);
        // Once 64 schemas are known, further ones are simply searched at each opening.
        if (current.size() < 64)
            current.insert(schema);
    }
}

}  // namespace db
