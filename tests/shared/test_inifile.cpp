// Settings file: reading and writing values, quotes, the read limit and long values.
#include "shared/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ini.FileName(dir.filePath(QStringLiteral("test.ini")));
        ini.SectionName(QStringLiteral("Section"));
    }
    QString fileText() const
    {
        QFile f(ini.FileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir dir;
    IniFile ini;
};

TEST_F(IniFileTest, ValuesRoundTripAsTheyShould)
{
    struct Case { QString value; bool readsBack; QString readAs; QString storedLine; };
    const QString long300(300, QLatin1Char('x'));
    const Case cases[] = {
        {QStringLiteral("plain"), true, QStringLiteral("plain"), QStringLiteral("K=plain")},
        {QStringLiteral("It's fine"), true, QStringLiteral("It's fine"), QStringLiteral("K='It's fine'")},
        {QStringLiteral("\"quoted\""), true, QStringLiteral("\"quoted\""), QStringLiteral("K='\"quoted\"'")},
        {QStringLiteral("  padded "), false, QStringLiteral("padded"), QStringLiteral("K=  padded ")},
        {long300, false, long300.left(255), QStringLiteral("K=") + long300},
        {QString(), true, QString(), QStringLiteral("K=")},
        {QStringLiteral("two\nlines"), false, QStringLiteral("two lines"), QStringLiteral("K=two lines")},
        {QStringLiteral("Ünïcödé"), true, QStringLiteral("Ünïcödé"), QStringLiteral("K=Ünïcödé")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(ini.WriteString(QStringLiteral("K"), c.value), c.readsBack);
        EXPECT_EQ(ini.ReadString(QStringLiteral("K"), QStringLiteral("dflt")), c.readAs);
        EXPECT_TRUE(fileText().split(QLatin1Char('\n')).contains(c.storedLine)) << fileText().toStdString();
    }
}

TEST_F(IniFileTest, NamesMatchWithoutCaseAndMissingKeysGiveTheDefault)
{
    EXPECT_EQ(ini.ReadString(QStringLiteral("Missing"), QStringLiteral("dflt")), QStringLiteral("dflt"));  // no file
    ASSERT_TRUE(ini.WriteString(QStringLiteral("CompatibleTxrxColor"), QStringLiteral("12648384")));
    IniFile other;
    other.FileName(ini.FileName());
    other.SectionName(QStringLiteral("SECTION"));
    EXPECT_EQ(other.ReadString(QStringLiteral("compatibleTxRxColor"), QString()), QStringLiteral("12648384"));
    other.SectionName(QStringLiteral("Other"));
    EXPECT_EQ(other.ReadString(QStringLiteral("CompatibleTxRxColor"), QStringLiteral("d")), QStringLiteral("d"));
    // A write under another spelling replaces the value, it adds no second key.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("COMPATIBLETXRXCOLOR"), QStringLiteral("1")));
    EXPECT_EQ(fileText().count(QStringLiteral("=")), 1);
}

TEST_F(IniFileTest, HandWrittenValuesAreTrimmedAndUnquoted)
{
    QFile f(ini.FileName());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("; comment\r\n[ section ]\r\n  a =  'x y'  \r\nb=\"q\r\nc='mixed\"\r\nd= \t spaced\t\r\n[Next]\r\na=other\r\n");
    f.close();
    EXPECT_EQ(ini.ReadString(QStringLiteral("a"), QString()), QStringLiteral("x y"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("b"), QString()), QStringLiteral("\"q"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("c"), QString()), QStringLiteral("'mixed\""));
    EXPECT_EQ(ini.ReadString(QStringLiteral("d"), QString()), QStringLiteral("spaced"));
    // A write keeps the rest of the file.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("e"), QStringLiteral("new")));
    EXPECT_TRUE(fileText().contains(QStringLiteral("; comment")));
    ini.SectionName(QStringLiteral("Next"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("a"), QString()), QStringLiteral("other"));
}

TEST_F(IniFileTest, LongValuesArePiecesOfEightyCharacters)
{
    struct Case { int length; QStringList keys; };
    const Case cases[] = {
        {80, {QStringLiteral("Geometry_1")}},
        {81, {QStringLiteral("Geometry_1"), QStringLiteral("Geometry_2")}},
        {200, {QStringLiteral("Geometry_1"), QStringLiteral("Geometry_2"), QStringLiteral("Geometry_3")}},
        {100, {QStringLiteral("Geometry_1"), QStringLiteral("Geometry_2")}},  // after the 200: pieces 3 go
        {0, {QStringLiteral("Geometry_1")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        QString value;
        for (int i = 0; i < c.length; ++i)
            value += QChar(QLatin1Char('a' + i % 26));
        ASSERT_TRUE(ini.WriteBigString(QStringLiteral("Geometry"), value));
        QStringList keys;
        for (const QString& line : fileText().split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("Geometry_")))
                keys << line.section(QLatin1Char('='), 0, 0);
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(ini.ReadBigString(QStringLiteral("Geometry"), QStringLiteral("dflt")),
                  c.length ? value : QStringLiteral("dflt"));
    }
    EXPECT_TRUE(fileText().contains(QStringLiteral("Geometry_1='\"\"'")));
}

TEST_F(IniFileTest, LongValuesKeepBlanksAndQuotesAtPieceEnds)
{
    const QString value = QStringLiteral("  starts with blanks") + QString(60, QLatin1Char(' '))
                          + QStringLiteral("'ends' \"here\"  ");
    ASSERT_TRUE(ini.WriteBigString(QStringLiteral("Preamble"), value));
    EXPECT_EQ(ini.ReadBigString(QStringLiteral("Preamble"), QString()), value);
    EXPECT_EQ(ini.ReadBigString(QStringLiteral("NeverWritten"), QStringLiteral("dflt")), QStringLiteral("dflt"));
}

TEST_F(IniFileTest, EraseSectionRemovesOnlyThatSection)
{
    ASSERT_TRUE(ini.WriteString(QStringLiteral("a"), QStringLiteral("1")));
    ini.SectionName(QStringLiteral("Keep"));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("b"), QStringLiteral("2")));
    ini.SectionName(QStringLiteral("section"));
    EXPECT_TRUE(ini.EraseSection());
    EXPECT_EQ(ini.ReadString(QStringLiteral("a"), QStringLiteral("gone")), QStringLiteral("gone"));
    EXPECT_FALSE(fileText().contains(QStringLiteral("[Section]")));
    ini.SectionName(QStringLiteral("Keep"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("b"), QString()), QStringLiteral("2"));
    ini.SectionName(QStringLiteral("NotThere"));
    EXPECT_TRUE(ini.EraseSection());
}

TEST_F(IniFileTest, AWriteThatCannotBeMadeReportsFalse)
{
    IniFile nowhere;
    nowhere.FileName(dir.filePath(QStringLiteral("no/such/folder/test.ini")));
    nowhere.SectionName(QStringLiteral("S"));
    EXPECT_FALSE(nowhere.WriteString(QStringLiteral("a"), QStringLiteral("1")));
    EXPECT_FALSE(nowhere.WriteBigString(QStringLiteral("a"), QStringLiteral("1")));
    EXPECT_EQ(nowhere.ReadString(QStringLiteral("a"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST_F(IniFileTest, AFailedWriteLeavesTheFileWhole)
{
    ASSERT_TRUE(ini.WriteString(QStringLiteral("a"), QStringLiteral("1")));
    const QString before = fileText();
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool wrote = ini.WriteString(QStringLiteral("a"), QStringLiteral("2"));
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (wrote)
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_EQ(fileText(), before);
    EXPECT_EQ(ini.ReadString(QStringLiteral("a"), QString()), QStringLiteral("1"));
}

}  // namespace
