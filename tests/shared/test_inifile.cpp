// Settings file: reading and writing values, quotes, the read limit and long values.
#include "shared/IniFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

namespace {

// Gives each test an empty temporary folder and an IniFile set to a file in it. The file itself
// does not exist until a test writes it.
class IniFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ini.FileName(dir.filePath(QStringLiteral("test.ini")));
        ini.SectionName(QStringLiteral("Section"));
    }
    // Gives the bytes as they stand, for tests that compare line ends or text that is not UTF-8. A
    // file that cannot be opened gives an empty result, just like an empty one.
    QByteArray fileBytes() const
    {
        QFile f(ini.FileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Writes past the IniFile, the way another program or an editor would. The file is closed on
    // return, so the next read finds all the bytes.
    void setFileBytes(const QByteArray& bytes) const
    {
        QFile f(ini.FileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Decodes as UTF-8, which replaces bytes that are not valid, so this suits only tests whose
    // text is.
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
    // WriteString tells whether the value reads back the same, not whether it was stored. The
    // value with blanks around it is stored as given, but reads back trimmed, so the result is
    // false. Likewise 300 characters are all in the file while a read gives the first 255. A value
    // holding quotes gets an outer pair of single quotes, of which a read strips just that pair. A
    // line break becomes a blank, as the rest would otherwise be a line of its own.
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
    // Both the section and the key are asked for in other letters than the file has.
    EXPECT_EQ(other.ReadString(QStringLiteral("compatibleTxRxColor"), QString()), QStringLiteral("12648384"));
    other.SectionName(QStringLiteral("Other"));
    EXPECT_EQ(other.ReadString(QStringLiteral("CompatibleTxRxColor"), QStringLiteral("d")), QStringLiteral("d"));
    // A write under another spelling replaces the value, it adds no second key.
    // ... and keeps the key as the file spells it.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("COMPATIBLETXRXCOLOR"), QStringLiteral("1")));
    // One equals sign in the whole file means one key line, so the second write replaced the
    // first.
    EXPECT_EQ(fileText().count(QStringLiteral("=")), 1);
    EXPECT_TRUE(fileText().contains(QStringLiteral("CompatibleTxrxColor=1"))) << fileText().toStdString();
}

TEST_F(IniFileTest, HandWrittenValuesAreTrimmedAndUnquoted)
{
    QFile f(ini.FileName());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One case to a line: a matching pair of quotes goes, a lone or unmatched quote stays as part
    // of the value, and blanks and tabs around names and values are dropped, also inside the
    // brackets of a header. The second section repeats the key a, which must not be mixed up with
    // the first.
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

TEST_F(IniFileTest, EveryKindOfLineEndEndsALine)
{
    // A file written with lone carriage returns reads as the same file written with LF or CR LF;
    // keys added to it end their lines as its own lines do.
    for (const char* ending : {"\r\n", "\n", "\r"}) {
        const QByteArray end(ending);
        // Percent-encoding makes the bare line end visible in a failure message.
        SCOPED_TRACE(end.toPercentEncoding().toStdString());
        setFileBytes("[A]" + end + "K=1" + end + "[B]" + end + "K=2" + end);
        ini.SectionName(QStringLiteral("A"));
        EXPECT_EQ(ini.ReadString(QStringLiteral("K"), QString()), QStringLiteral("1"));
        ini.SectionName(QStringLiteral("B"));
        EXPECT_EQ(ini.ReadString(QStringLiteral("K"), QString()), QStringLiteral("2"));
        EXPECT_EQ(ini.SectionNames(), (QStringList{"A", "B"}));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("L"), QStringLiteral("3")));
        // The section is the last one, so the new key goes to the end of the file, closed with the
        // same line end.
        EXPECT_EQ(fileBytes(), "[A]" + end + "K=1" + end + "[B]" + end + "K=2" + end + "L=3" + end);
    }
}

// A file that a Windows editor saved with a UTF-8 byte-order mark reads as the same file without
// it, and a write keeps the mark where it stood.
TEST_F(IniFileTest, AByteOrderMarkIsNoPartOfTheFirstLine)
{
    const QByteArray bom("\xEF\xBB\xBF");
    setFileBytes(bom + "[A]\r\nK=1\r\n");
    EXPECT_EQ(ini.SectionNames(), (QStringList{"A"}));
    ini.SectionName(QStringLiteral("A"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("K"), QString()), QStringLiteral("1"));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("L"), QStringLiteral("2")));
    // The mark stands once, at the very start, and the new line takes the CR LF of the others.
    EXPECT_EQ(fileBytes(), bom + "[A]\r\nK=1\r\nL=2\r\n");
}

// What a reader never sees is told: a key given again (in any letters) after its first line, and
// every key under a second header of the same section. The first of each is the one read.
TEST_F(IniFileTest, KeysAReaderNeverSeesAreTold)
{
    setFileBytes("[A]\nK=1\nk=2\nL=3\n[B]\nK=4\n[a]\nM=5\nK=6\n");
    ini.SectionName(QStringLiteral("A"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("K"), QString()), QStringLiteral("1"));
    // The key is in the file, but under the second header of the section, where a read does not
    // look.
    EXPECT_EQ(ini.ReadString(QStringLiteral("M"), QStringLiteral("none")), QStringLiteral("none"));
    // Listed in file order and in the file's own spelling: k repeats K, then come both keys under
    // [a]. That K is listed although it carries the same name as the key that is read.
    EXPECT_EQ(ini.UnreadKeys(), (QStringList{"k", "M", "K"}));
    EXPECT_EQ(ini.HeaderCount(), 2);
    // K and L are counted. The repeated k and the keys under the second header are not.
    EXPECT_EQ(ini.KeyCount(), 2);
    ini.SectionName(QStringLiteral("B"));
    EXPECT_TRUE(ini.UnreadKeys().isEmpty());
    EXPECT_EQ(ini.HeaderCount(), 1);
    ini.SectionName(QStringLiteral("C"));
    EXPECT_EQ(ini.HeaderCount(), 0);
    // A write to the section goes to its first header, which keeps its place.
    ini.SectionName(QStringLiteral("A"));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("N"), QStringLiteral("7")));
    // The new key follows L, the last line of the first block, and not the last line of the file.
    EXPECT_EQ(fileBytes(), "[A]\nK=1\nk=2\nL=3\nN=7\n[B]\nK=4\n[a]\nM=5\nK=6\n");
}

TEST_F(IniFileTest, LongValuesArePiecesOfEightyCharacters)
{
    // The rows run in order on one file, each overwriting the value of the row before, so a
    // shorter value also has to clear the pieces of a longer one.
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
        // 200 characters make pieces of 80, 80 and 40, while exactly 80 fit into one and 81 need a
        // second.
        ASSERT_TRUE(ini.WriteBigString(QStringLiteral("Geometry"), value));
        QStringList keys;
        for (const QString& line : fileText().split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("Geometry_")))
                keys << line.section(QLatin1Char('='), 0, 0);
        EXPECT_EQ(keys, c.keys);
        // An empty value is stored as one empty piece, but reads back as the default, just as if
        // it had not been written.
        EXPECT_EQ(ini.ReadBigString(QStringLiteral("Geometry"), QStringLiteral("dflt")),
                  c.length ? value : QStringLiteral("dflt"));
    }
    // Each piece is wrapped twice. A read strips the outer single quotes, and the inner double
    // quotes then still guard blanks at the ends of the piece.
    EXPECT_TRUE(fileText().contains(QStringLiteral("Geometry_1='\"\"'")));
}

TEST_F(IniFileTest, LongValuesKeepBlanksAndQuotesAtPieceEnds)
{
    // The first part is 20 characters long and the blanks add 60, so the first piece ends in
    // blanks exactly at 80. The second piece then begins with a quote and ends in blanks, so both
    // kinds of edge are met.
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
    // The section was written as Section, so erasing also goes by name without regard to case.
    ini.SectionName(QStringLiteral("section"));
    EXPECT_TRUE(ini.EraseSection());
    EXPECT_EQ(ini.ReadString(QStringLiteral("a"), QStringLiteral("gone")), QStringLiteral("gone"));
    EXPECT_FALSE(fileText().contains(QStringLiteral("[Section]")));
    ini.SectionName(QStringLiteral("Keep"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("b"), QString()), QStringLiteral("2"));
    ini.SectionName(QStringLiteral("NotThere"));
    // Erasing what is not there counts as success: the section is absent afterwards either way.
    EXPECT_TRUE(ini.EraseSection());
}

TEST_F(IniFileTest, AWriteThatCannotBeMadeReportsFalse)
{
    IniFile nowhere;
    nowhere.FileName(dir.filePath(QStringLiteral("no/such/folder/test.ini")));
    nowhere.SectionName(QStringLiteral("S"));
    // The folders on the way are not created for the file, so the write fails, and the read below
    // falls back to its default.
    EXPECT_FALSE(nowhere.WriteString(QStringLiteral("a"), QStringLiteral("1")));
    EXPECT_FALSE(nowhere.WriteBigString(QStringLiteral("a"), QStringLiteral("1")));
    EXPECT_EQ(nowhere.ReadString(QStringLiteral("a"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST_F(IniFileTest, AFailedWriteLeavesTheFileWhole)
{
    ASSERT_TRUE(ini.WriteString(QStringLiteral("a"), QStringLiteral("1")));
    const QString before = fileText();
    // The file itself stays writable. What the folder no longer allows is creating or renaming
    // files in it.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool wrote = ini.WriteString(QStringLiteral("a"), QStringLiteral("2"));
    // The rights come back before any check can end the test, so that the temporary folder can be
    // removed.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (wrote)
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_EQ(fileText(), before);
    EXPECT_EQ(ini.ReadString(QStringLiteral("a"), QString()), QStringLiteral("1"));
}

TEST_F(IniFileTest, AWriteKeepsTheBytesOfEveryOtherLine)
{
    // Latin-1 text, line ends of both kinds and a last line without one, as hand editing leaves them.
    const QByteArray before = "; caf\xe9 \xff\r\n[Other]\r\nName=Jos\xe9\r\n[Section]\nK=old\nZ=\xfe\xfe";
    // The write is a function so that each row can change the file in its own way. It gets an
    // IniFile already set to [Section].
    struct Case {
        const char* what;
        std::function<bool(IniFile&)> write;
        QByteArray after;
    };
    // A replaced line keeps its own line end, here LF. An added one ends in CR LF, as the first
    // lines of this file do, and the last line, which had no end, is closed the same way first. A
    // new section gets a blank line before its header. The long value leaves K alone, since its
    // pieces are keys of their own. Erasing [Other] takes its header and its line, but not the
    // comment above.
    const Case cases[] = {
        {"replace", [](IniFile& i) { return i.WriteString("K", "new"); },
         "; caf\xe9 \xff\r\n[Other]\r\nName=Jos\xe9\r\n[Section]\nK=new\nZ=\xfe\xfe"},
        {"add a key", [](IniFile& i) { return i.WriteString("New", "1"); },
         "; caf\xe9 \xff\r\n[Other]\r\nName=Jos\xe9\r\n[Section]\nK=old\nZ=\xfe\xfe\r\nNew=1\r\n"},
        {"add a section",
         [](IniFile& i) {
             i.SectionName("Fresh");
             // QString reads these two bytes as UTF-8, one letter, and it is written as UTF-8 even
             // though the older text in the file is not.
             return i.WriteString("A", "\xc3\xa9");
         },
         "; caf\xe9 \xff\r\n[Other]\r\nName=Jos\xe9\r\n[Section]\nK=old\nZ=\xfe\xfe\r\n\r\n[Fresh]\r\nA=\xc3\xa9\r\n"},
        {"long value", [](IniFile& i) { return i.WriteBigString("K", QString(90, 'x')); },
         "; caf\xe9 \xff\r\n[Other]\r\nName=Jos\xe9\r\n[Section]\nK=old\nZ=\xfe\xfe\r\nK_1='\"" + QByteArray(80, 'x') +
             "\"'\r\nK_2='\"" + QByteArray(10, 'x') + "\"'\r\n"},
        {"erase another section",
         [](IniFile& i) {
             i.SectionName("Other");
             return i.EraseSection();
         },
         "; caf\xe9 \xff\r\n[Section]\nK=old\nZ=\xfe\xfe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setFileBytes(before);
        // A new object for each row, as two of the writes change the section name and would
        // otherwise hand that on to the next row.
        IniFile i;
        i.FileName(ini.FileName());
        i.SectionName("Section");
        EXPECT_TRUE(c.write(i));
        EXPECT_EQ(fileBytes(), c.after);
    }
}

TEST_F(IniFileTest, OnlyARegularFileIsRead)
{
    // A FIFO would block the reader until someone writes to it; a folder has no lines.
    const QString fifo = dir.filePath(QStringLiteral("fifo.ini"));
    // The third row of the mode digits grants others nothing; the test itself can read and write
    // the FIFO, so missing rights are not what stops the calls below.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder.ini"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& path : {fifo, folder}) {
        SCOPED_TRACE(path.toStdString());
        IniFile other;
        other.FileName(path);
        other.SectionName(QStringLiteral("Startup"));
        EXPECT_EQ(other.ReadString(QStringLiteral("a"), QStringLiteral("d")), QStringLiteral("d"));
        EXPECT_EQ(other.ReadBigString(QStringLiteral("a"), QStringLiteral("d")), QStringLiteral("d"));
        EXPECT_FALSE(other.WriteString(QStringLiteral("a"), QStringLiteral("1")));
    }
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    // The path is still a FIFO, so the refused write did not put a regular file in its place
    // either.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(IniFileTest, AVeryLongValueRoundTrips)
{
    QString value;
    // 640000 characters make 8000 pieces, each on its own line.
    for (int i = 0; i < 8000 * 80; ++i)
        value += QChar(QLatin1Char('a' + i % 26));
    ASSERT_TRUE(ini.WriteBigString(QStringLiteral("Big"), value));
    // A second key makes the next write work on a file where the pieces are not the last lines.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("After"), QStringLiteral("1")));
    EXPECT_EQ(ini.ReadBigString(QStringLiteral("Big"), QString()), value);
    ASSERT_TRUE(ini.WriteBigString(QStringLiteral("Big"), QStringLiteral("short")));
    EXPECT_EQ(ini.ReadBigString(QStringLiteral("Big"), QString()), QStringLiteral("short"));
    // The short value fits into Big_1, so the other 7999 pieces have to be gone.
    EXPECT_FALSE(fileText().contains(QStringLiteral("Big_2")));
}

// Random damage to settings files: reading never fails, and a write keeps the lines it does not
// touch, reads back and is repeatable. Fixed seed, bounded in time.
TEST_F(IniFileTest, DamagedFilesFuzz)
{
    // The starting texts are an ordinary file, one with a repeated section, empty names and broken
    // headers, and one with a byte-order mark, bytes that are not UTF-8 and a header cut off at
    // the end.
    const QByteArray seeds[] = {
        "[Startup]\r\nCompactDb=False\r\nConnectString=Provider=x;Data Source=%DBPath%;\r\n",
        "; c\n[Section]\nK='q\"\nZq_1=\"abc\"\n[Section]\nK=2\n[ s ]\n=\n[\n]\n",
        "\xef\xbb\xbf[Section]\r\nA = ' x ' \r\n\xff\xfe=\xc3\r\n[Next",
    };
    QRandomGenerator random(20261217);
    const char alphabet[] = "[]=;'\" \t\r\nZqKs_1\xff\xc3\xa9";
    QElapsedTimer timer;
    timer.start();
    // The time limit may end the loop early on a slow machine, but a given round has the same text
    // on each run, as the numbers are drawn in the same order.
    for (int round = 0; round < 400 && timer.elapsed() < 2000; ++round) {
        QByteArray text = seeds[round % std::size(seeds)];
        // One to eleven edits, since the upper bound is left out.
        for (int edits = random.bounded(1, 12); edits > 0; --edits) {
            // The position may lie one past the last byte. An insert then appends, and the other
            // two edits do nothing. The added one also keeps the range from being empty when the
            // text is.
            const int at = random.bounded(int(text.size()) + 1);
            // The last byte of the array is the closing zero of the literal and is left out.
            const char c = alphabet[random.bounded(int(sizeof alphabet - 1))];
            switch (random.bounded(3)) {
            case 0: text.insert(at, c); break;
            case 1: if (at < text.size()) text.remove(at, 1); break;
            default: if (at < text.size()) text[at] = c; break;
            }
        }
        // Prints the damaged text in a form from which the exact bytes can be recovered.
        SCOPED_TRACE(text.toPercentEncoding().toStdString());
        setFileBytes(text);
        // The results are not compared: it is enough that the reads return, also for an empty key.
        for (const char* key : {"K", "A", "Zq_1", ""})
            ini.ReadString(QString::fromLatin1(key), QString());
        ini.ReadBigString(QStringLiteral("Zq"), QString());
        const QString value = QStringLiteral("v%1").arg(round);
        ASSERT_TRUE(ini.WriteString(QStringLiteral("Zq9"), value));
        EXPECT_EQ(ini.ReadString(QStringLiteral("Zq9"), QString()), value);
        const QByteArray written = fileBytes();
        // Every line that is not the written key's is still there, in order, byte for byte.
        qsizetype from = 0;
        // Lines end at CR LF, LF or a lone CR.
        for (const QByteArray& bare : QByteArray(text).replace("\r\n", "\n").replace('\r', '\n').split('\n')) {
            // Such a line may be the one the write replaces, so it need not survive. The
            // comparison is in capitals because keys match without regard to case.
            if (bare.trimmed().toUpper().startsWith("ZQ9"))
                continue;
            // The search goes on from the end of the last match, so a line that has moved ahead of
            // its predecessor counts as lost.
            const qsizetype found = written.indexOf(bare, from);
            ASSERT_GE(found, 0) << "lost: " << bare.toPercentEncoding().toStdString();
            from = found + bare.size();
        }
        // Writing the same value again must leave the file byte for byte the same, without a
        // second key or one more line end.
        ASSERT_TRUE(ini.WriteString(QStringLiteral("Zq9"), value));
        EXPECT_EQ(fileBytes(), written);
    }
}

TEST_F(IniFileTest, EveryReadSeesTheFileAsItStandsAndASnapshotReadsItOnce)
{
    // The file is parsed once and kept; whatever changes it, at once and without changing its
    // size, is seen by the next read.
    IniFile other;
    other.FileName(ini.FileName());
    other.SectionName(QStringLiteral("Section"));
    // A dash stands for a key that was not found, so it cannot be mistaken for an empty value.
    const auto read = [](const IniFile& f, const char* key) { return f.ReadString(QString::fromLatin1(key), QStringLiteral("-")); };
    ASSERT_TRUE(ini.WriteString(QStringLiteral("K"), QStringLiteral("one")));
    EXPECT_EQ(read(other, "K"), QStringLiteral("one"));
    // The new value has as many letters as the old, so the size of the file cannot give the change
    // away.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("K"), QStringLiteral("two")));
    EXPECT_EQ(read(other, "K"), QStringLiteral("two"));
    EXPECT_EQ(read(ini, "K"), QStringLiteral("two"));
    setFileBytes("[Section]\nK=six\n");
    EXPECT_EQ(read(other, "K"), QStringLiteral("six"));
    EXPECT_EQ(other.KeyCount(), 1);
    EXPECT_EQ(other.SectionNames(), QStringList{QStringLiteral("Section")});

    // A snapshot keeps its reading; its writes go to the file as it stands and are read back.
    const IniFile snapshot = other.Snapshot();
    // Again 16 bytes, as with six, and the snapshot must not notice.
    setFileBytes("[Section]\nK=ten\n");
    EXPECT_EQ(read(snapshot, "K"), QStringLiteral("six"));
    // The snapshot is constant, so the write goes through a copy, which starts from the same
    // reading.
    IniFile writer = snapshot;
    ASSERT_TRUE(writer.WriteString(QStringLiteral("L"), QStringLiteral("new")));
    EXPECT_EQ(read(writer, "L"), QStringLiteral("new"));
    // The write moved the copy on to the present file: it now sees ten, where the snapshot it came
    // from read six.
    EXPECT_EQ(read(writer, "K"), QStringLiteral("ten"));
    EXPECT_EQ(read(other, "L"), QStringLiteral("new"));
}

}  // namespace
