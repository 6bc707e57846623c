// The database generator of the build: SQL files run in the order given, an attached
// database readable under its name, and on any error a message with file and line and no
// database left behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "SqliteReader.h"
#include "TestPaths.h"

namespace datatest {
namespace {

class MkdbTool : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString Write(const QString& name, const QByteArray& text)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }

    // Runs the tool; returns its exit code and keeps its error output.
    int Run(const QStringList& args)
    {
        QProcess p;
        p.start(testsupport::BinaryDir() + "/data/kavlo_mkdb", args);
        if (!p.waitForFinished(30000))
            return -1;
        m_stderr = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    QTemporaryDir m_dir;
    QString m_stderr;
};

TEST_F(MkdbTool, RunsFilesInOrderAndReadsAttachedDatabases)
{
    const QString a = Write("a.sql", "-- schema\nCREATE TABLE T (ID LONG PRIMARY KEY, Name TEXT(10));\n"
                                     "INSERT INTO T VALUES (1, 'one'); /* trailing */\n");
    const QString b = Write("b.sql", "INSERT INTO T SELECT ID + 1, Name || ';x' FROM T;\n\n-- done\n");
    const QString first = m_dir.filePath("first.db");
    ASSERT_EQ(Run({"--out", first, a, b}), 0) << m_stderr.toStdString();
    {
        SqliteReader db(first.toStdString());
        auto rows = db.Rows("SELECT ID, Name FROM T ORDER BY ID");
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(*rows[1][1], "one;x");  // a ';' inside a literal does not split the statement
    }

    const QString c = Write("c.sql", "CREATE TABLE Copy AS SELECT name FROM src.sqlite_master WHERE type = 'table';\n");
    const QString second = m_dir.filePath("second.db");
    ASSERT_EQ(Run({"--out", second, "--attach", "src=" + first, c}), 0) << m_stderr.toStdString();
    SqliteReader db(second.toStdString());
    EXPECT_EQ(db.Rows("SELECT name FROM Copy").size(), 1u);

    // The attached source is read-only: writing to it fails the build and leaves it as it was.
    const QString d = Write("d.sql", "INSERT INTO src.T VALUES (9, 'nine');\n");
    EXPECT_NE(Run({"--out", m_dir.filePath("third.db"), "--attach", "src=" + first, d}), 0);
    EXPECT_TRUE(m_stderr.contains("d.sql:1:")) << m_stderr.toStdString();
    EXPECT_EQ(SqliteReader(first.toStdString()).Rows("SELECT * FROM T").size(), 2u);
}

TEST_F(MkdbTool, FailureNamesFileAndLineAndLeavesNoDatabase)
{
    struct Case {
        const char* name;
        const char* text;
        const char* location;
    };
    const Case cases[] = {
        {"missing_table.sql", "CREATE TABLE T (ID LONG);\n\n-- next\nINSERT INTO Nope VALUES (1);\n", "missing_table.sql:4:"},
        {"syntax.sql", "CREATE TABLE T (ID LONG);\nCREATE TABLE U (ID LONG,\n  Name TEXT(5) NOT NOT NULL);\n", "syntax.sql:3:"},
        {"key.sql", "CREATE TABLE T (ID LONG PRIMARY KEY);\nINSERT INTO T VALUES (1);\nINSERT INTO T VALUES (1);\n", "key.sql:3:"},
    };
    for (const auto& c : cases) {
        const QString sql = Write(c.name, c.text);
        const QString out = m_dir.filePath(QString(c.name) + ".db");
        Write(QString(c.name) + ".db", "stale");  // an older output must not survive a failed build
        EXPECT_NE(Run({"--out", out, sql}), 0) << c.name;
        EXPECT_TRUE(m_stderr.contains(c.location)) << c.name << ": " << m_stderr.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << c.name;
        EXPECT_FALSE(QFile::exists(out + ".part")) << c.name;
    }
}

TEST_F(MkdbTool, RefusesAMissingAttachmentOrInput)
{
    const QString a = Write("a.sql", "SELECT 1;\n");
    EXPECT_NE(Run({"--out", m_dir.filePath("x.db"), "--attach", "d=" + m_dir.filePath("none.db"), a}), 0);
    EXPECT_TRUE(m_stderr.contains("none.db")) << m_stderr.toStdString();
    EXPECT_NE(Run({"--out", m_dir.filePath("y.db"), m_dir.filePath("absent.sql")}), 0);
    EXPECT_TRUE(m_stderr.contains("absent.sql")) << m_stderr.toStdString();
    EXPECT_FALSE(QFile::exists(m_dir.filePath("x.db")));
    EXPECT_FALSE(QFile::exists(m_dir.filePath("y.db")));
}

}  // namespace
}  // namespace datatest
