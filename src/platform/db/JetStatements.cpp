// Statements of Jet SQL other than SELECT: INSERT, UPDATE, DELETE and the DDL.
#include "DbError.h"
#include "JetSelect.h"
#include "JetSql.h"

#include <QHash>
#include <QMutex>

namespace db::jet {

namespace {

// Quotes each part by itself: d.T must become two names joined by a dot, not one name with a dot
// in it.
QString qualified(Parser& p)
{
    QStringList q;
    for (const QString& part : p.qualifiedName())
        q << QuoteName(part);
    return q.join(u'.');
}

// Returns a complete INSERT, except for a SELECT without a column list: then it returns the SELECT
// alone and leaves the target in st, because the columns are matched by name and that cannot be
// done from the text.
QString insertStatement(Parser& p, JetStatement& st)
{
    p.expect("INTO");
    const QStringList target = p.qualifiedName();
    if (p.peek().is("IN"))
        p.fail(QStringLiteral("INSERT INTO another database file (IN) is not supported"));
    QStringList q;
    for (const QString& part : target)
        q << QuoteName(part);
    QString sql = QStringLiteral("INSERT INTO ") + q.join(u'.');
    bool columns = false;
    // An opening bracket can start a column list or a bracketed SELECT; the token after it tells
    // them apart before anything is consumed.
    if (p.peek().op("(") && !p.peek(1).is("SELECT")) {
        p.next();
        QStringList cols;
        do {
            QStringList name = p.qualifiedName();
            cols << QuoteName(name.last());
        } while (p.acceptOp(","));
        p.expectOp(")");
        sql += QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + u')';
        columns = true;
    }
    if (p.accept("VALUES")) {
        p.expectOp("(");
        QStringList values;
        do {
            values << Emit(*p.Expression());
        } while (p.acceptOp(","));
        p.expectOp(")");
        return sql + QStringLiteral(" VALUES (") + values.join(QStringLiteral(", ")) + u')';
    }
    const bool paren = p.acceptOp("(");
    const QString select = SelectStatement(p, nullptr);
    if (paren)
        p.expectOp(")");
    if (!columns) {
        st.kind = JetStatement::InsertSelect;
        st.table = target.join(u'.');
        return select;
    }
    return sql + u' ' + select;
}

// Reads each left side as a name and takes the = itself, since an expression would swallow Name =
// 5 whole as a comparison.
QString setList(Parser& p, QString* qualifier)
{
    QStringList sets;
    do {
        const QStringList lhs = p.qualifiedName();
        // The first qualified column decides the table: T.Name and d.T.Name both give T.
        // Qualifiers after it are not looked at.
        if (qualifier && qualifier->isEmpty() && lhs.size() > 1)
            *qualifier = lhs[lhs.size() - 2];
        p.expectOp("=");
        sets << QuoteName(lhs.last()) + QStringLiteral(" = ") + Emit(*p.Expression());
    } while (p.acceptOp(","));
    return sets.join(QStringLiteral(", "));
}

QString updateStatement(Parser& p)
{
    auto from = ParseTableExpr(p);
    p.expect("SET");
    QString qualifier;
    const QString sets = setList(p, &qualifier);
    QString where;
    if (p.accept("WHERE"))
        where = Emit(*p.Expression());
    if (!from->left)
        return QStringLiteral("UPDATE ") + from->sql + QStringLiteral(" SET ") + sets +
               (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
    // A join: the table whose columns are set is updated; the others join in through FROM.
    std::vector<const FromNode*> tables;
    QStringList conditions;
    bool outer = false;
    from->Flatten(tables, conditions, outer);
    // The join conditions are about to move into WHERE, where an outer join would lose its
    // unmatched rows, so only inner joins can be rewritten this way.
    if (outer)
        p.fail(QStringLiteral("UPDATE over an outer join is not supported"));
    // Without a qualifier, or with one that matches no table, the first table is the target.
    // RefName is the alias if there is one, so a table with an alias is matched by that alone.
    const FromNode* target = tables.front();
    for (const FromNode* t : tables)
        if (!qualifier.isEmpty() && t->RefName().compare(qualifier, Qt::CaseInsensitive) == 0)
            target = t;
    if (target->name.isEmpty())
        p.fail(QStringLiteral("UPDATE of a derived table is not supported"));
    // The target stays out of FROM; listed there, it would be a second, independent instance of
    // the table.
    QStringList others;
    for (const FromNode* t : tables)
        if (t != target)
            others << t->sql;
    if (!where.isEmpty())
        conditions << where;
    // Apart from quoting, UPDATE A INNER JOIN B ON A.ID = B.ID SET A.X = B.Y becomes UPDATE A SET
    // X = B.Y FROM B WHERE A.ID = B.ID. Neither list can be empty, since a join brings at least
    // two tables and one condition.
    return QStringLiteral("UPDATE ") + target->sql + QStringLiteral(" SET ") + sets + QStringLiteral(" FROM ") +
           others.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

QString deleteStatement(Parser& p)
{
    QString qualifier;
    if (!p.peek().is("FROM")) {
        // DELETE *, DELETE t.*, or a list of columns: all name the rows of one table.
        do {
            if (p.acceptOp("*"))
                continue;
            const QStringList name = p.qualifiedName();
            // Only the first name counts. In DELETE Name FROM a join it is a column and matches no
            // table, which leaves the first table as the target.
            if (qualifier.isEmpty())
                qualifier = name.first();
            if (p.acceptOp("."))
                p.expectOp("*");
        } while (p.acceptOp(","));
    }
    p.expect("FROM");
    auto from = ParseTableExpr(p);
    QString where;
    if (p.accept("WHERE"))
        where = Emit(*p.Expression());
    if (!from->left)
        return QStringLiteral("DELETE FROM ") + from->sql + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
    std::vector<const FromNode*> tables;
    QStringList conditions;
    bool outer = false;
    from->Flatten(tables, conditions, outer);
    const FromNode* target = tables.front();
    for (const FromNode* t : tables)
        if (!qualifier.isEmpty() && t->RefName().compare(qualifier, Qt::CaseInsensitive) == 0)
            target = t;
    if (target->name.isEmpty())
        p.fail(QStringLiteral("DELETE from a derived table is not supported"));
    // SQLite's DELETE takes one table, so the join moves into a subquery that yields the rowids to
    // delete. A row that joins to several others appears there more than once, which does not
    // matter to IN, and outer joins can stay. The rowids are read through RefName, because an
    // alias hides the table's name. All texts go in with one arg call, so a %1 inside the SQL is
    // not replaced in turn.
    return QStringLiteral("DELETE FROM %1 WHERE rowid IN (SELECT %2.rowid FROM %3%4)")
        .arg(QuoteName(target->name), QuoteName(target->RefName()), from->Emit(),
             where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
}

// A column definition: name type [(n[,m])] and its constraints.
struct ColumnDef {
    QString name;
    QString type;
    bool counter = false;
    QStringList constraints;  // SQLite text
    // Kept apart from constraints, because columnSql decides how the key is written.
    bool primaryKey = false;
};

ColumnDef columnDef(Parser& p)
{
    ColumnDef c;
    c.name = p.identifier();
    QString type = p.identifier();
    if (type.compare(QLatin1String("DOUBLE"), Qt::CaseInsensitive) == 0)
        p.accept("PRECISION");
    // -1 stands for not given; ColumnType then leaves the length out.
    int size = -1, scale = -1;
    if (p.acceptOp("(")) {
        size = p.next().text.toInt();
        if (p.acceptOp(","))
            scale = p.next().text.toInt();
        p.expectOp(")");
    }
    c.type = JetSql::ColumnType(type, size, scale, &c.counter);
    if (c.type.isEmpty())
        p.fail(QStringLiteral("unknown column type %1").arg(type));
    // Constraints may come in any order. The loop ends at the first token that starts none of them
    // and leaves it to the caller.
    for (;;) {
        if (p.accept("CONSTRAINT")) {
            // The constraint's name is read and dropped; the constraint itself follows in the next
            // round.
            p.identifier();
            continue;
        }
        if (p.accept("NOT")) { p.expect("NULL"); c.constraints << QStringLiteral("NOT NULL"); continue; }
        if (p.accept("NULL")) continue;
        if (p.accept("PRIMARY")) { p.expect("KEY"); c.primaryKey = true; continue; }
        if (p.accept("UNIQUE")) { c.constraints << QStringLiteral("UNIQUE"); continue; }
        // SQLite requires brackets round a default that is an expression, and takes them round a
        // plain value too.
        if (p.accept("DEFAULT")) { c.constraints << QStringLiteral("DEFAULT (") + Emit(*p.Expression()) + u')'; continue; }
        if (p.accept("REFERENCES")) {
            QString ref = QStringLiteral("REFERENCES ") + qualified(p);
            if (p.acceptOp("(")) {
                QStringList cols;
                do { cols << QuoteName(p.identifier()); } while (p.acceptOp(","));
                p.expectOp(")");
                ref += u'(' + cols.join(QStringLiteral(", ")) + u')';
            }
            c.constraints << ref;
            continue;
        }
        break;
    }
    return c;
}

QString nameList(Parser& p)
{
    p.expectOp("(");
    QStringList cols;
    do {
        QString col = QuoteName(p.identifier());
        if (p.accept("DESC")) col += QStringLiteral(" DESC");
        else p.accept("ASC");
        cols << col;
    } while (p.acceptOp(","));
    p.expectOp(")");
    return u'(' + cols.join(QStringLiteral(", ")) + u')';
}

QString columnSql(const ColumnDef& c, bool pkHere)
{
    QString s = QuoteName(c.name) + u' ' + c.type;
    // SQLite allows AUTOINCREMENT only on an INTEGER PRIMARY KEY, so this form replaces both the
    // type and the key. A counter outside the key keeps the plain INTEGER.
    if (c.counter && pkHere)
        s = QuoteName(c.name) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    else if (pkHere || c.primaryKey)
        s += QStringLiteral(" PRIMARY KEY");
    for (const QString& k : c.constraints)
        s += u' ' + k;
    return s;
}

QString createTable(Parser& p)
{
    const QString table = qualified(p);
    p.expectOp("(");
    std::vector<ColumnDef> cols;
    QStringList tableConstraints;
    QStringList pkColumns;
    do {
        if (p.accept("CONSTRAINT"))
            p.identifier();
        if (p.accept("PRIMARY")) {
            p.expect("KEY");
            p.expectOp("(");
            // The names stay unquoted here so that they can be compared with the column names
            // below; they are quoted when the constraint is written.
            do { pkColumns << p.identifier(); } while (p.acceptOp(","));
            p.expectOp(")");
            continue;
        }
        if (p.accept("UNIQUE")) {
            tableConstraints << QStringLiteral("UNIQUE ") + nameList(p);
            continue;
        }
        if (p.accept("FOREIGN")) {
            p.expect("KEY");
            QString fk = QStringLiteral("FOREIGN KEY ") + nameList(p);
            p.expect("REFERENCES");
            fk += QStringLiteral(" REFERENCES ") + qualified(p);
            if (p.peek().op("("))
                fk += u' ' + nameList(p);
            tableConstraints << fk;
            continue;
        }
        cols.push_back(columnDef(p));
    } while (p.acceptOp(","));
    p.expectOp(")");
    // A counter that is the whole key becomes SQLite's auto-increment key.
    bool counterKey = false;
    // In a key of several columns, such as (ID, Nr), a counter cannot be SQLite's auto-increment
    // key. It stays a plain INTEGER there and the key becomes a table constraint.
    if (pkColumns.size() == 1)
        for (const ColumnDef& c : cols)
            if (c.counter && c.name.compare(pkColumns[0], Qt::CaseInsensitive) == 0)
                counterKey = true;
    QStringList defs;
    for (const ColumnDef& c : cols) {
        bool pkHere = counterKey && c.name.compare(pkColumns[0], Qt::CaseInsensitive) == 0;
        if (c.counter && pkColumns.isEmpty())
            pkHere = true;
        defs << columnSql(c, pkHere);
    }
    // A counter key is already written with its column; a second PRIMARY KEY would make SQLite
    // refuse the table.
    if (!pkColumns.isEmpty() && !counterKey) {
        QStringList q;
        for (const QString& k : pkColumns)
            q << QuoteName(k);
        tableConstraints.prepend(QStringLiteral("PRIMARY KEY (") + q.join(QStringLiteral(", ")) + u')');
    }
    // SQLite wants the columns before the first table constraint, even where the Jet text mixed
    // them.
    defs << tableConstraints;
    return QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (") + defs.join(QStringLiteral(", ")) + u')';
}

QString createIndex(Parser& p, bool unique)
{
    const QString name = qualified(p);
    p.expect("ON");
    const QString table = qualified(p);
    const QString cols = nameList(p);
    if (p.accept("WITH")) {
        // PRIMARY makes the index unique; DISALLOW NULL / IGNORE NULL have no SQLite counterpart
        // that changes results, and are dropped.
        do {
            // Options follow one another without commas, up to the end of the text or a semicolon.
            if (p.accept("PRIMARY")) unique = true;
            else if (p.accept("DISALLOW") || p.accept("IGNORE")) p.expect("NULL");
            else p.fail(QStringLiteral("unknown index option"));
        } while (!p.atEnd() && !p.peek().op(";"));
    }
    return QStringLiteral("CREATE %1INDEX %2 ON %3 %4").arg(unique ? QStringLiteral("UNIQUE ") : QString(), name, table, cols);
}

QString alterTable(Parser& p)
{
    const QString table = qualified(p);
    if (p.accept("ADD")) {
        if (p.peek().is("CONSTRAINT") || p.peek().is("PRIMARY"))
            p.fail(QStringLiteral("ALTER TABLE ... ADD CONSTRAINT is not supported"));
        p.accept("COLUMN");
        const ColumnDef c = columnDef(p);
        // Tested after columnDef, since only the parsed type shows a counter. SQLite cannot add a
        // PRIMARY KEY column to an existing table.
        if (c.counter || c.primaryKey)
            p.fail(QStringLiteral("adding a key or counter column to an existing table is not supported"));
        return QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN ") + columnSql(c, false);
    }
    if (p.accept("DROP")) {
        if (p.peek().is("CONSTRAINT"))
            p.fail(QStringLiteral("ALTER TABLE ... DROP CONSTRAINT is not supported"));
        p.accept("COLUMN");
        return QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" DROP COLUMN ") + QuoteName(p.identifier());
    }
    p.fail(QStringLiteral("ALTER TABLE ... ALTER COLUMN is not supported"));
}

}  // namespace

JetStatement TranslateStatement(const QString& text)
{
    const std::vector<Token> tokens = Tokenize(text);
    Parser p(tokens);
    p.source = text;
    JetStatement st;
    if (p.peek().is("SELECT")) {
        QString into;
        st.sql = SelectStatement(p, &into);
        // With a target the statement fills a table instead of giving rows to the caller, so
        // returnsRows stays false.
        if (!into.isEmpty()) {
            st.kind = JetStatement::SelectInto;
            st.table = into;
        } else {
            st.returnsRows = true;
        }
    } else if (p.peek().op("(") && p.peek(1).is("SELECT")) {
        // The outer brackets are dropped from the SQL and INTO is refused inside them. After the
        // closing bracket only a semicolon may follow, so a UNION there fails.
        p.next();
        st.sql = SelectStatement(p, nullptr);
        p.expectOp(")");
        st.returnsRows = true;
    } else if (p.accept("INSERT")) {
        st.sql = insertStatement(p, st);
    } else if (p.accept("UPDATE")) {
        st.sql = updateStatement(p);
    } else if (p.accept("DELETE")) {
        st.sql = deleteStatement(p);
    } else if (p.accept("CREATE")) {
        if (p.accept("TABLE")) st.sql = createTable(p);
        else if (p.accept("UNIQUE")) { p.expect("INDEX"); st.sql = createIndex(p, true); }
        else if (p.accept("INDEX")) st.sql = createIndex(p, false);
        else p.fail(QStringLiteral("CREATE of this kind is not supported"));
    } else if (p.accept("DROP")) {
        if (p.accept("TABLE")) {
            st.sql = QStringLiteral("DROP TABLE ") + qualified(p);
        } else if (p.accept("INDEX")) {
            st.sql = QStringLiteral("DROP INDEX ") + qualified(p);
            // An SQLite index is found by its own name, so the table after ON is read and dropped.
            if (p.accept("ON"))
                qualified(p);
        } else {
            p.fail(QStringLiteral("DROP of this kind is not supported"));
        }
    } else if (p.accept("ALTER")) {
        p.expect("TABLE");
        st.sql = alterTable(p);
    } else {
        p.fail(QStringLiteral("statement not supported"));
    }
    // One closing semicolon is allowed. A text such as SELECT ...; DELETE ... fails at the next
    // test instead of losing its second statement unnoticed.
    p.acceptOp(";");
    if (!p.atEnd())
        p.fail(QStringLiteral("unexpected text after the statement"));
    return st;
}

}  // namespace db::jet
