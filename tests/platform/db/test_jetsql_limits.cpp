// Jet SQL texts of any size: deep nesting is refused with a clear error, long chains translate,
// and mutated texts never bring the translator down.
#include "DbFixture.h"
#include "FuzzRun.h"

#include "platform/db/DbError.h"
#include "platform/db/JetParser.h"
#include "platform/db/JetSql.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlFunctions.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the Jet SQL translator, the Like matcher and the recordset filter on texts far longer or
// deeper than ordinary ones, and on random mixtures of SQL fragments. Repeat builds the long
// inputs and, for translations, the long expected outputs too, so both sides of a comparison grow
// by the same count. The early tests and the fuzz run work on text alone. The filter test goes
// through the database fixture, and the last test runs translated statements in a database file of
// its own. Expected refusals arrive as db::DbError.
QString Repeat(const char* text, int times) { return QString::fromLatin1(text).repeated(times); }

}  // namespace

// Covers brackets, subqueries, function calls, a bracketed table name, Exists and an ORDER BY
// term, since nesting can grow through any of these constructs. The last case has just 300 levels,
// not far above the bound of 200, while the others go into the thousands.
TEST(JetSqlLimits, DeepNestingIsRefusedWithAClearError)
{
    const QString cases[] = {
        QStringLiteral("SELECT ") + Repeat("(", 3857),  // unclosed, as a 4 KB text
        QStringLiteral("SELECT ") + Repeat("(", 20000) + QStringLiteral("1") + Repeat(")", 20000),
        QStringLiteral("SELECT ") + Repeat("(SELECT ", 5000) + QStringLiteral("1") + Repeat(")", 5000),
        QStringLiteral("SELECT * FROM ") + Repeat("(", 20000) + QStringLiteral("Item") + Repeat(")", 20000),
        QStringLiteral("SELECT * FROM Item WHERE ") + Repeat("Abs(", 20000) + QStringLiteral("1") + Repeat(")", 20000),
        QStringLiteral("SELECT * FROM Item WHERE ItemId IN (") + Repeat("SELECT ItemId FROM Item WHERE ItemId IN (", 5000),
        QStringLiteral("DELETE FROM Item WHERE Exists ") + Repeat("(SELECT * FROM Item WHERE Exists ", 5000),
        QStringLiteral("SELECT Name FROM Item ORDER BY ") + Repeat("(", 300) + QStringLiteral("Name") + Repeat(")", 300),
    };
    for (const QString& sql : cases) {
        try {
            db::JetSql::Translate(sql);
            // Reached only when Translate returns without throwing. The text is cut to 60
            // characters because the whole of it can run to tens of thousands.
            ADD_FAILURE() << "accepted " << sql.left(60).toStdString();
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.Number(), db::errSyntax);
            // Several of these texts are unclosed too, so the error number alone would not show
            // that depth was the reason for the refusal.
            EXPECT_TRUE(e.Description().contains(QStringLiteral("nested more than 200 levels deep")))
                << sql.left(60).toStdString() << " -> " << e.Description().left(200).toStdString();
            EXPECT_LT(e.Description().size(), 800);  // quotes the start of the text, not all of it
        }
    }
    // A lone expression has its own entry point, which must hold the bound as well. Only the
    // exception type is checked here.
    EXPECT_THROW(db::JetSql::TranslateExpression(Repeat("(", 100000) + QStringLiteral("1") + Repeat(")", 100000)),
                 db::DbError);
}

// The accepted side of the bound: depths below 200 must still give exact SQL.
TEST(JetSqlLimits, NestingWithinTheBoundTranslates)
{
    // Redundant brackets round a value vanish from the output, so 190 pairs round 1 leave a plain
    // SELECT 1.
    EXPECT_EQ(db::JetSql::Translate(QStringLiteral("SELECT ") + Repeat("(", 190) + QStringLiteral("1") + Repeat(")", 190)).sql,
              QStringLiteral("SELECT 1"));
    EXPECT_EQ(db::JetSql::Translate(QStringLiteral("SELECT * FROM ") + Repeat("(", 150) + QStringLiteral("Item") +
                                    Repeat(")", 150)).sql,
              QStringLiteral("SELECT * FROM \"Item\""));
    // Brackets round a subquery are part of its syntax and must survive, so here all 60 pairs come
    // back out.
    EXPECT_EQ(db::JetSql::Translate(Repeat("SELECT (", 60) + QStringLiteral("SELECT 1") + Repeat(")", 60)).sql,
              QStringLiteral("SELECT (").repeated(60) + QStringLiteral("SELECT 1") + Repeat(")", 60));
}

TEST(JetSqlLimits, LongChainsTranslateOperandByOperand)
{
    // This is 300 times the nesting bound, so a chain whose operands were counted as levels would
    // be refused.
    const int n = 60000;
    // Pairs of Jet text and the exact SQLite text expected. Left-associative operators wrap what
    // came before: Qty + 1 + 1 becomes jet_add(jet_add("Qty", 1), 1). Each minus gets its own
    // bracket, which keeps two of them from meeting as --, the start of an SQL comment. The joined
    // DELETE becomes a rowid subquery because SQLite's DELETE takes no join.
    const struct {
        QString jet;
        QString sqlite;
    } cases[] = {
        {QStringLiteral("SELECT * FROM Item WHERE ") + Repeat("Done AND ", n) + QStringLiteral("Done"),
         // A run of one connective in one bracket: the database's parser does not nest per operand.
         QStringLiteral("SELECT * FROM \"Item\" WHERE (\"Done\"") + Repeat(" AND \"Done\"", n) + QStringLiteral(")")},
        {QStringLiteral("SELECT * FROM Item WHERE ") + Repeat("NOT ", n) + QStringLiteral("Done"),
         QStringLiteral("SELECT * FROM \"Item\" WHERE ") + Repeat("(NOT ", n) + QStringLiteral("\"Done\"") + Repeat(")", n)},
        {QStringLiteral("SELECT ") + Repeat("- ", n) + QStringLiteral("Qty FROM Item"),
         QStringLiteral("SELECT ") + Repeat("(-", n) + QStringLiteral("\"Qty\"") + Repeat(")", n) + QStringLiteral(" FROM \"Item\"")},
        {QStringLiteral("SELECT Qty") + Repeat(" + 1", n) + QStringLiteral(" FROM Item"),
         QStringLiteral("SELECT ") + Repeat("jet_add(", n) + QStringLiteral("\"Qty\"") + Repeat(", 1)", n) +
             QStringLiteral(" FROM \"Item\"")},
        {QStringLiteral("SELECT Note") + Repeat(" Is Null", n) + QStringLiteral(" FROM Item"),
         QStringLiteral("SELECT ") + Repeat("(", n) + QStringLiteral("\"Note\"") + Repeat(" IS NULL)", n) +
             QStringLiteral(" FROM \"Item\"")},
        {QStringLiteral("SELECT * FROM Item") + Repeat(" INNER JOIN Kind ON Item.Kind = Kind.Kind", n),
         QStringLiteral("SELECT * FROM \"Item\"") +
             Repeat(" INNER JOIN \"Kind\" ON (\"Item\".\"Kind\" = \"Kind\".\"Kind\")", n)},
        {QStringLiteral("DELETE Item.* FROM Item") + Repeat(" INNER JOIN Kind ON Item.Kind = Kind.Kind", n),
         QStringLiteral("DELETE FROM \"Item\" WHERE rowid IN (SELECT \"Item\".rowid FROM \"Item\"") +
             Repeat(" INNER JOIN \"Kind\" ON (\"Item\".\"Kind\" = \"Kind\".\"Kind\")", n) + QStringLiteral(")")},
    };
    for (const auto& c : cases) {
        try {
            EXPECT_EQ(db::JetSql::Translate(c.jet).sql, c.sqlite) << c.jet.left(60).toStdString();
        } catch (const db::DbError& e) {
            ADD_FAILURE() << c.jet.left(60).toStdString() << ": " << e.Description().left(200).toStdString();
        }
    }
    // A joined UPDATE moves its joined tables into a FROM list after SET, and the target column
    // loses its table prefix. Only the start of the SQL is compared. The literal 'x' leaves the
    // text as ?1, so its value must turn up in st.values.
    const QString update = QStringLiteral("UPDATE Item") + Repeat(" INNER JOIN Kind ON Item.Kind = Kind.Kind", n) +
                           QStringLiteral(" SET Item.Note = 'x'");
    const db::JetStatement st = db::JetSql::Translate(update);
    EXPECT_TRUE(st.sql.startsWith(QStringLiteral("UPDATE \"Item\" SET \"Note\" = ?1 FROM \"Kind\", ")));
    EXPECT_EQ(st.values, QList<Variant>{Variant(QStringLiteral("x"))});
}

TEST(JetLikeLimits, PatternsMatchInOnePassWhateverTheirRuns)
{
    // The short rows fix the rules: case is ignored, * and % take any run including an empty one,
    // ? and _ take one character, # takes a digit, and [[] or an unclosed [ stands for the bracket
    // itself. For example, m*iss*ppi matches mississippi with the first * empty and the second
    // taking issi. In the long rows, 20 letters can be placed among 60 in about 4 x 10^15 ways,
    // too many to try in turn, and 99999 letters fall one short of 100000 required ones.
    const struct {
        QString value;
        QString pattern;
        bool matches;
    } cases[] = {
        {"Bolt", "b*", true}, {"Washer", "%ER", true}, {"nut", "N?t", true}, {"A1", "[a-c]#", true},
        {"x", "#", false}, {"[x]", "[[]x]%", true}, {"a*b", "a*%", true}, {"axb", "a*%", false},
        {"abc", "*b*", true}, {"abc", "*c", true}, {"abc", "a*", true}, {"", "*", true}, {"", "", true},
        {"a", "", false}, {"ab", "*a*b*c", false}, {"mississippi", "*sip*", true},
        {"mississippi", "m*iss*ppi", true}, {"mississippi", "m*iss*ppix", false}, {"[", "[", true},
        {"a[b", "a[b", true}, {"ab", "a**b", true}, {"aXbXc", "a*b*c", true}, {"aXbXc", "a*c*b", false},
        // runs that a search per run would take forever, or a stack per run, to settle
        {QString(60, u'a'), Repeat("*a", 20) + QStringLiteral("*b"), false},
        {QString(100000, u'a'), Repeat("*a", 100000), true},
        {QString(99999, u'a'), Repeat("*a", 100000), false},
        {QString(100000, u'a'), Repeat("%_", 100000) + QStringLiteral("%"), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::JetLike(c.value, c.pattern), c.matches) << c.value.left(20).toStdString() << " Like "
                                                                << c.pattern.left(20).toStdString();
}

using JetCriteriaLimits = DbFixture;

TEST_F(JetCriteriaLimits, AFilterOfAnyLengthPicksItsRows)
{
    // Keep this even, or the NOT case selects the opposite rows. The Is Null case needs at least
    // two repeats: the first may give True or False, and from the second on the answer is False
    // for every row.
    const int n = 100000;
    const struct {
        QString filter;
        int rows;
    } cases[] = {
        {QStringLiteral("ItemId = 9 OR ").repeated(n) + QStringLiteral("ItemId = 2"), 1},
        {QStringLiteral("ItemId > 0 AND ").repeated(n) + QStringLiteral("Qty Is Not Null"), 3},
        {QStringLiteral("NOT ").repeated(n) + QStringLiteral("Done"), 2},   // an even count of NOTs
        {QStringLiteral("Name") + QStringLiteral(" Is Null").repeated(n), 0},  // False Is Null ... is False
    };
    for (const auto& c : cases) {
        db::Recordset rs;
        // A fresh recordset for each case keeps one filter from carrying over into the next count.
        rs.Open(QStringLiteral("SELECT * FROM Item"), conn, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
        try {
            rs.SetFilter(c.filter);
            EXPECT_EQ(rs.RecordCount(), c.rows) << c.filter.left(40).toStdString();
        } catch (const db::DbError& e) {
            ADD_FAILURE() << c.filter.left(40).toStdString() << ": " << e.Description().left(200).toStdString();
        }
    }
}

TEST(JetSqlLimits, MutatedTextsTranslateOrFailCleanly)
{
    testsupport::FuzzOptions o;
    o.seeds = testsupport::LiteralsOf({QStringLiteral("tests/platform/db/test_jetsql.cpp")});
    // Fragments that open something without closing it (quotes, brackets, a comment, a call) sit
    // beside whole clauses and Like wildcards, so mixtures reach both the translator and the
    // matcher.
    o.pieces = QStringList{"(", ")", "(SELECT ", "SELECT * FROM Item", " AND ", " OR ", "NOT ", "-", "+1", " & ",
                           " INNER JOIN Kind ON a = b", " Is Null", " Like ", " IN (", " BETWEEN 1 AND ", "'", "\"",
                           "#", "[", "]", "Nz(", "IIf(", ", ", "*", "/*", "?", " UNION ", " WHERE ", " ORDER BY ",
                           "*a", "%", "_", "[!a-c]"};
    // A fixed seed value, not one drawn from the clock.
    o.seed = 18;
    testsupport::FuzzRun(o, [](const QString& text) {
        const qsizetype half = text.size() / 2;
        // The first half serves as value and the second as pattern; five characters split into two
        // and three. The result is dropped because either answer is acceptable, and only returning
        // matters.
        db::JetLike(text.left(half), text.mid(half));  // a pattern out of the text: answers, whatever it is
        EXPECT_TRUE(db::JetLike(text, QStringLiteral("*")));
        // The same text goes through the statement and the expression translator. Either outcome
        // must say something: SQL that is not empty, or an error with a description. An exception
        // of another type is not caught here.
        for (bool expression : {false, true}) {
            try {
                const QString sql = expression ? db::jet::TranslateExpressionText(text)
                                               : db::jet::TranslateStatement(text).sql;
                EXPECT_FALSE(sql.isEmpty());
            } catch (const db::DbError& e) {
                EXPECT_FALSE(e.Description().isEmpty());
            }
        }
    });
}

TEST(JetSqlLimits, ARunOfOneConnectiveRunsWithoutNestingAndMixedOnesKeepTheirMeaning)
{
    // The database's parser would overflow on a run nested once per operand; a mixed run keeps
    // the groups its operators make.
    auto conn = std::make_shared<db::Connection>();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("run.db"));
    db::Connection::CreateDatabase(file);
    conn->Open(QStringLiteral("Data Source=") + file + u';');
    conn->Execute(QStringLiteral("CREATE TABLE Item (Qty LONG)"));
    conn->Execute(QStringLiteral("INSERT INTO Item (Qty) VALUES (7)"));
    QString ors = QStringLiteral("SELECT Qty FROM Item WHERE Qty = 0");
    // With the first comparison this makes 900 operands, 0 to 899, and the stored 7 satisfies
    // exactly one of them.
    for (int i = 1; i < 900; ++i)
        ors += QStringLiteral(" OR Qty = %1").arg(i);
    RecordsetPtr rs = conn->Execute(ors);
    // Stops the test here if no row came back, as the next line reads a field of the current row.
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_EQ(rs->Fields(0).Value().toInt(), 7);
    rs->Close();
    // With Qty at 7, the second and third rows differ only in their brackets: 7 OR (1 AND 2) is
    // true, (7 OR 1) AND 2 is false. A translator that flattened mixed connectives into one run
    // would get one of them wrong.
    const struct {
        const char* where;
        bool found;
    } mixed[] = {
        {"Qty = 1 AND Qty = 2 OR Qty = 7", true},  // (1 AND 2) OR 7
        {"Qty = 7 OR Qty = 1 AND Qty = 2", true},  // 7 OR (1 AND 2)
        {"(Qty = 7 OR Qty = 1) AND Qty = 2", false},
        {"Qty = 7 AND (Qty = 1 OR Qty = 7) AND Qty > 0", true},
        {"NOT (Qty = 7 OR Qty = 1) OR Qty = 2", false},
    };
    for (const auto& m : mixed) {
        SCOPED_TRACE(m.where);
        RecordsetPtr found = conn->Execute(QStringLiteral("SELECT Qty FROM Item WHERE ") + QLatin1String(m.where));
        EXPECT_EQ(!found->IsEOF(), m.found);
        found->Close();
    }
    // The directory object was declared after the connection and so is destroyed before it.
    // Closing here releases the file first, since Windows does not delete a file that is still
    // open.
    conn->Close();
}
