// General helpers: texts, brackets, tokens, paths, numbers, paragraphs, fonts and validation.
#include "shared/Utilities.h"
#include "shared/modKavloUtilities.h"

#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Utilities;

namespace {

TEST(Texts, TextBetween)
{
    const QString t = QStringLiteral("Name:<Arial>,CharSet:0");
    EXPECT_EQ(TextBetween(t, QStringLiteral("Name:<"), QStringLiteral(">")), QStringLiteral("Arial"));
    // An empty end mark means the rest of the text, so "CharSet:" yields "0". An empty start mark,
    // as in the next call, means from the beginning, here up to the first colon.
    EXPECT_EQ(TextBetween(t, QStringLiteral("CharSet:"), QString()), QStringLiteral("0"));
    EXPECT_EQ(TextBetween(t, QString(), QStringLiteral(":")), QStringLiteral("Name"));
    EXPECT_EQ(TextBetween(t, QStringLiteral("Size:"), QStringLiteral(",")), QString());
    // The only comma stands before "CharSet:", so the end mark is looked for behind the start mark
    // alone, and a missing end mark gives an empty text instead of the rest.
    EXPECT_EQ(TextBetween(t, QStringLiteral("CharSet:"), QStringLiteral(",")), QString());
}

TEST(Texts, Brackets)
{
    // Positions count from 1 and -1 means no match. In "f(a(b)c)d" the bracket at 2 passes over
    // the inner pair at 4 and 6 and closes at 8. "<a)" closes at 3, so the closing bracket need
    // not be of the opening one's kind, and a position beyond the text, 5 in "x", gives -1.
    struct Case { const char* text; int pos; int match; };
    const Case cases[] = {{"f(a(b)c)d", 2, 8}, {"(a", 1, -1}, {"<a)", 1, 3}, {"[a[b]](", 1, 6}, {"x", 5, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(FindMatchingBracket(QString::fromLatin1(c.text), c.pos), c.match) << c.text;
    EXPECT_EQ(BracketedText(QStringLiteral("IIF(A(1), B)"), 1, QLatin1Char('(')), QStringLiteral("A(1), B"));
    // The number is where the search for an opening bracket begins, not the bracket's own place:
    // from 5 the next one is at 6 and encloses "1", while from 1 it is the outer one at 4.
    EXPECT_EQ(BracketedText(QStringLiteral("IIF(A(1), B)"), 5, QLatin1Char('(')), QStringLiteral("1"));
    // A bracket that is never closed gives the same empty result as no bracket at all.
    EXPECT_EQ(BracketedText(QStringLiteral("no (end"), 1, QLatin1Char('(')), QString());
    EXPECT_EQ(BracketedText(QStringLiteral("none"), 1, QLatin1Char('(')), QString());
}

TEST(Texts, SplitAtToken)
{
    // The index tells which token was found, counted from 0 in the list; it is -1 if the text was
    // not split.
    struct Case { QString text; QStringList tokens; int index; QString left; QString right; };
    // The leftmost token in the text wins, ignoring case and whatever its place in the list: " AND
    // " at index 1 beats " OR ". At the same place the list order decides, so "<" takes "a<=b"
    // before "<=" can and leaves "=b". The comma inside F(a, b) is passed over, yet the bracket
    // that opens "(a(b),c)" does not protect the comma within it. A token that ends the text, as
    // in "ab,", does not split it.
    const Case cases[] = {
        {QStringLiteral("A = 'x = y'"), {QStringLiteral("=")}, 0, QStringLiteral("A "), QStringLiteral(" 'x = y'")},
        {QStringLiteral("F(a, b), c"), {QStringLiteral(",")}, 0, QStringLiteral("F(a, b)"), QStringLiteral(" c")},
        {QStringLiteral("(a(b),c)"), {QStringLiteral(",")}, 0, QStringLiteral("(a(b)"), QStringLiteral("c)")},
        {QStringLiteral("x and y or z"), {QStringLiteral(" OR "), QStringLiteral(" AND ")}, 1, QStringLiteral("x"),
         QStringLiteral("y or z")},
        {QStringLiteral("a<=b"), {QStringLiteral("<"), QStringLiteral("<=")}, 0, QStringLiteral("a"), QStringLiteral("=b")},
        {QStringLiteral("ab,"), {QStringLiteral(",")}, -1, QStringLiteral("L"), QStringLiteral("R")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The preset values show that a failed split leaves both outputs as the caller had them.
        QString left = QStringLiteral("L"), right = QStringLiteral("R");
        EXPECT_EQ(SplitAtToken(c.text, c.tokens, left, right), c.index);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
    }
}

TEST(Texts, Replacing)
{
    // The arguments are search text, replacement and source. Case is ignored, so "AB" is the first
    // hit and the "ab" after it stays.
    EXPECT_EQ(ReplaceFirst(QStringLiteral("ab"), QStringLiteral("x"), QStringLiteral("cABab")), QStringLiteral("cxab"));
    // Replacing goes on until no search text is left: "aaaa" becomes "aa" and then "a". A single
    // pass would stop at "aa".
    EXPECT_EQ(ReplaceAll(QStringLiteral("aa"), QStringLiteral("a"), QStringLiteral("aaaa")), QStringLiteral("a"));
    EXPECT_EQ(RemoveAll(QStringLiteral("a-b-c"), QStringLiteral("-")), QStringLiteral("abc"));
    EXPECT_EQ(ReplaceAll(QStringLiteral("x"), QStringLiteral("y"), QString()), QString());
    // A replacement holding the search text ends, each original occurrence replaced once.
    EXPECT_EQ(ReplaceAll(QStringLiteral("'"), QStringLiteral("''"), QStringLiteral("O'Brien's")),
              QStringLiteral("O''Brien''s"));
    // "xA" holds "a" once case is ignored, so this too needs the single pass; repeated passes
    // would find a new hit in each replacement and never finish.
    EXPECT_EQ(ReplaceAll(QStringLiteral("a"), QStringLiteral("xA"), QStringLiteral("banana")),
              QStringLiteral("bxAnxAnxA"));
    const QString big(100000, QLatin1Char('q'));
    EXPECT_EQ(ReplaceAll(QStringLiteral("q"), QStringLiteral("qq"), big).size(), 200000);
}

TEST(Texts, SmallOnes)
{
    EXPECT_EQ(AfterFirstDot(QStringLiteral("T.Field.x")), QStringLiteral("Field.x"));
    // Without a dot the whole text comes back, not an empty one.
    EXPECT_EQ(AfterFirstDot(QStringLiteral("Field")), QStringLiteral("Field"));
    EXPECT_TRUE(IsTrueText(QStringLiteral("tRuE")));
    EXPECT_FALSE(IsTrueText(QStringLiteral("1")));
    struct Case { const char* text; int level; };
    // A longer text is accepted, as "Conf" shows, but a lower-case letter or an empty text falls
    // to level 0.
    for (const Case& c : {Case{"U", 1}, Case{"Conf", 2}, Case{"S", 3}, Case{"T", 4}, Case{"u", 0}, Case{"", 0}})
        EXPECT_EQ(ClassificationLetterToLevel(QString::fromLatin1(c.text)), c.level) << c.text;
}

TEST(Paths, SplitAndClean)
{
    // The folder keeps its closing separator and ends at the last one of either kind, so
    // "/data/sub\Query.txt" splits after the backslash. The extension begins at the first dot of
    // the name: "Query.old.txt" gives "Query" and "old.txt".
    struct Case { QString path; QString folder; QString name; QString ext; };
    const Case cases[] = {
        {QStringLiteral("C:\\Data\\Query.old.txt"), QStringLiteral("C:\\Data\\"), QStringLiteral("Query"), QStringLiteral("old.txt")},
        {QStringLiteral("/data/sub\\Query.txt"), QStringLiteral("/data/sub\\"), QStringLiteral("Query"), QStringLiteral("txt")},
        {QStringLiteral("Query"), QString(), QStringLiteral("Query"), QString()},
    };
    for (const Case& c : cases) {
        QString folder, name, ext;
        SplitPath(c.path, folder, name, ext);
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(ext, c.ext);
    }
    // The tab and the reserved characters are dropped without a substitute, both slashes among
    // them. A whole path therefore goes through CleanPathFileName, which leaves the folder's
    // separators alone.
    EXPECT_EQ(CleanFileName(QStringLiteral("a\tb:c?d<>\"/\\|*e")), QStringLiteral("abcde"));
    EXPECT_EQ(CleanPathFileName(QStringLiteral("/x/a:b.txt")), QStringLiteral("/x/ab.txt"));
    // A slash is what gets added here, whatever the name says; a backslash already at the end is
    // kept and nothing follows it.
    EXPECT_EQ(WithTrailingBackslash(QStringLiteral("/x")), QStringLiteral("/x/"));
    EXPECT_EQ(WithTrailingBackslash(QStringLiteral("C:\\x\\")), QStringLiteral("C:\\x\\"));
    EXPECT_EQ(WithTrailingBackslash(QString()), QStringLiteral("/"));
    QTemporaryDir dir;
    EXPECT_FALSE(FileExists(dir.path()));
    QFile f(dir.filePath(QStringLiteral("a.txt")));
    // The check below needs the file on disk, so the test ends here if it cannot be created.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(FileExists(dir.filePath(QStringLiteral("a.txt"))));
    EXPECT_FALSE(FileExists(QString()));
}

TEST(Numbers, SmallOnes)
{
    EXPECT_EQ(IsNonZero(-1), 1);
    EXPECT_EQ(IsNonZero(0), 0);
    EXPECT_TRUE(IsChecked(1));
    EXPECT_FALSE(IsChecked(2));
    // The low 16 bits are read as a signed number: FFFF is -1, not 65535.
    EXPECT_EQ(LowWord(0x1234FFFF), -1);
    EXPECT_EQ(MaxLong(-3, 2), 2);
    EXPECT_EQ(MinLong(-3, 2), -3);
    EXPECT_TRUE(IsArrayDimensioned(QVariantList{1, 2}));
    // A list without elements counts as not dimensioned, just like a value that is no list.
    EXPECT_FALSE(IsArrayDimensioned(QVariantList{}));
    EXPECT_FALSE(IsArrayDimensioned(QStringLiteral("text")));
    EXPECT_EQ(modKavloUtilities::ArrayLength(QVariant(QStringList{QStringLiteral("a"), QStringLiteral("b")})), 2);
    EXPECT_EQ(modKavloUtilities::ArrayLength(QVariant(5)), 0);
    EXPECT_EQ(ByteArrayToText(TextToByteArray(QStringLiteral("Abc"))), QStringLiteral("Abc"));
}

TEST(Numbers, VectorAngle)
{
    constexpr double pi = std::numbers::pi;
    // The rise comes first, as with atan2, but angles run from 0 up to 2 pi: (-1, 0) is 3 pi / 2
    // where atan2 gives -pi / 2. The zero vector is taken as pointing straight up, pi / 2, where
    // atan2 gives 0.
    struct Case { int dy, dx; double angle; };
    for (const Case& c : {Case{0, 1, 0}, Case{1, 1, pi / 4}, Case{0, -1, pi}, Case{-1, 0, 3 * pi / 2},
                          Case{1, 0, pi / 2}, Case{0, 0, pi / 2}, Case{-1, -1, 5 * pi / 4}})
        EXPECT_NEAR(modKavloUtilities::VectorAngle(c.dy, c.dx), c.angle, 1e-12) << c.dy << "," << c.dx;
}

TEST(System, ErrorText)
{
    EXPECT_TRUE(SystemErrorText(5).endsWith(QStringLiteral("Dec: 5\tHex: 5")));
    EXPECT_FALSE(SystemErrorText(5).startsWith(QStringLiteral("(No such error)")));
    // An unknown number still gives a text: the notice comes first, then a blank line.
    EXPECT_TRUE(SystemErrorText(987654).startsWith(QStringLiteral("(No such error)\r\n\r\n")));
    // The hexadecimal form shows the 32-bit pattern, so -1 reads FFFFFFFF without a sign.
    EXPECT_TRUE(SystemErrorText(-1).endsWith(QStringLiteral("Hex: FFFFFFFF")));
}

TEST(Files, Paragraphs)
{
    QTemporaryDir dir;
    // Lines of a paragraph are joined, each with a blank before it, which is why the result starts
    // with one. CR, LF and CR LF all end a line. A line that is empty or holds only blanks closes
    // the paragraph with two line breaks, and an indented line first starts a new line, even at
    // the top of the file.
    struct Case { QByteArray content; QString expected; };
    const Case cases[] = {
        {"First\r\nsecond\r\n\r\n", QStringLiteral(" First second\r\n\r\n")},
        {" Indented\rnext\n  \nlast", QStringLiteral("\r\n Indented next\r\n\r\n last")},
        {"", QString()},
    };
    for (const Case& c : cases) {
        QFile f(dir.filePath(QStringLiteral("p.txt")));
        // Every case writes the same file, so the earlier content has to go first; closing it then
        // brings the new bytes to disk before they are read.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        f.close();
        EXPECT_EQ(modKavloUtilities::ReadTextFileAsParagraphs(f.fileName()), c.expected) << c.content.constData();
    }
    EXPECT_EQ(modKavloUtilities::ReadTextFileAsParagraphs(dir.filePath(QStringLiteral("none.txt"))), QString());
}

TEST(Fonts, TextForm)
{
    const QString arial = QStringLiteral(
        "Name:<Arial>,CharSet:0,Size:9,Weight:400,Bold:False,Italic:False,StrikeThrough:False,Underline:False");
    FontSpec f{QStringLiteral("Arial"), 0, 9, 400};
    EXPECT_EQ(FontToText(f), arial);
    EXPECT_EQ(TextToFont(arial), f);
    FontSpec g{QStringLiteral("Courier New"), 2, 8.25, 700, true, true, true, true};
    EXPECT_EQ(FontToText(g), QStringLiteral("Name:<Courier New>,CharSet:2,Size:8.25,Weight:700,Bold:True,"
                                            "Italic:True,StrikeThrough:True,Underline:True"));
    EXPECT_EQ(TextToFont(FontToText(g)), g);
    // The parts may come in any order and True in any case. Missing numbers become 0, except that
    // bold without a weight gives 700.
    const FontSpec h = TextToFont(QStringLiteral("Bold:true,Name:<Tahoma>"));
    EXPECT_EQ(h, (FontSpec{QStringLiteral("Tahoma"), 0, 0, 700, true}));
    EXPECT_EQ(FontDescription(g).left(13), QStringLiteral("Courier New, "));
    EXPECT_TRUE(FontDescription(g).endsWith(QStringLiteral(", bold, italic, strikethru, underline")));
}

TEST(Validation, TextControlRules)
{
    // An empty message stands for a text that passes.
    struct Case { QVariantMap rules; QString text; QString message; };
    const auto m = [](std::initializer_list<std::pair<QString, QVariant>> l) {
        QVariantMap r;
        for (const auto& [k, v] : l)
            r[k] = v;
        return r;
    };
    // Blank means empty, so a single space passes. Zero is judged by value: "0.00" and "-0" fail,
    // while "0a" is no number. MinLen lets an empty text through, MaxLen 0 sets no limit,
    // AllowedChars minds the case, and both bounds belong to the range. The last two cases fix the
    // order: blank is reported before length and bounds, zero before length.
    const Case cases[] = {
        {m({{"AllowBlank", false}}), QString(), QStringLiteral("May not be blank")},
        {m({{"AllowBlank", false}}), QStringLiteral(" "), QString()},
        {m({{"AllowZero", false}}), QStringLiteral("0"), QStringLiteral("May not be zero")},
        {m({{"AllowZero", false}}), QStringLiteral("0.00"), QStringLiteral("May not be zero")},
        {m({{"AllowZero", false}}), QStringLiteral("-0"), QStringLiteral("May not be zero")},
        {m({{"AllowZero", false}}), QStringLiteral("0a"), QString()},
        {m({{"AllowZero", false}}), QString(), QString()},
        {m({{"MinLen", 3}}), QString(), QString()},
        {m({{"MinLen", 3}}), QStringLiteral("ab"), QStringLiteral("Must be at least 3 characters long")},
        {m({{"MaxLen", 5}}), QStringLiteral("abcdef"), QStringLiteral("May not be longer than 5 characters")},
        {m({{"MaxLen", 0}}), QStringLiteral("abcdef"), QString()},
        {m({{"AllowedChars", "0123456789."}}), QStringLiteral("12a4"), QStringLiteral("Invalid character 'a'")},
        {m({{"AllowedChars", "abc"}}), QStringLiteral("A"), QStringLiteral("Invalid character 'A'")},
        {m({{"BoundsCheck", true}, {"BoundsMin", 1.0}, {"BoundsMax", 10.0}}), QStringLiteral("1"), QString()},
        {m({{"BoundsCheck", true}, {"BoundsMin", 1.0}, {"BoundsMax", 10.0}}), QStringLiteral("10"), QString()},
        {m({{"BoundsCheck", true}, {"BoundsMin", 1.0}, {"BoundsMax", 10.0}}), QStringLiteral("10.5"),
         QStringLiteral("Outside allowed range")},
        {m({{"BoundsCheck", true}, {"BoundsMin", 1.0}, {"BoundsMax", 10.0}}), QStringLiteral("x"),
         QStringLiteral("Outside allowed range")},
        // A text that is no number fails even where 0 would lie inside the range.
        {m({{"BoundsCheck", true}, {"BoundsMin", -5.0}, {"BoundsMax", 5.0}}), QStringLiteral("x"),
         QStringLiteral("Outside allowed range")},
        {m({{"AllowBlank", false}, {"MinLen", 3}, {"BoundsCheck", true}}), QString(), QStringLiteral("May not be blank")},
        {m({{"AllowZero", false}, {"MaxLen", 1}}), QStringLiteral("00"), QStringLiteral("May not be zero")},
    };
    for (const Case& c : cases) {
        QObject control;
        // The rules become dynamic properties of a plain object. A rule the case leaves out is not
        // set at all, so the validator's own defaults apply to it.
        for (auto it = c.rules.begin(); it != c.rules.end(); ++it)
            control.setProperty(it.key().toLatin1().constData(), it.value());
        control.setProperty("Text", c.text);
        // The preset text shows that a passing check clears the message rather than leaving an old
        // one.
        QString message = QStringLiteral("stale");
        EXPECT_EQ(ValidateTextControl(&control, message), c.message.isEmpty()) << c.text.toStdString();
        EXPECT_EQ(message, c.message) << c.text.toStdString();
    }
}

}  // namespace
