// Text rules of the dictionary object that need no database.
#include <gtest/gtest.h>

#include "dictionary/DictionaryText.h"

using namespace ddtext;

TEST(DictionaryText, SplitAtTokenSkipsQuotesAndBrackets)
{
    const QStringList ops = {" = ", " < ", " <= ", " > ", " >= ", " <> ", " != ", " IN ", " LIKE "};
    struct Case {
        const char* text;
        int token;
        const char* left;
        const char* right;
    } cases[] = {
        {"Power >= 3", 4, "Power", "3"},
        {"Power <= 3", 2, "Power", "3"},
        {"'a = b' = x", 0, "'a = b'", "x"},
        {"\"(x\" in (1, 2)", 7, "\"(x\"", "(1, 2)"},
        {"MID([a = b],1,2) like x", 8, "MID([a = b],1,2)", "x"},
        {"[x] != 'y'", 6, "[x]", "'y'"},
        {"Bare", -1, "Bare", ""},
        {"(a = (b) = c", 0, "(a = (b)", "c"},  // "(" closes at the first ")", no nesting
    };
    for (const Case& c : cases) {
        const TokenSplit s = SplitAtToken(QString::fromLatin1(c.text), ops);
        EXPECT_EQ(s.token, c.token) << c.text;
        EXPECT_EQ(s.left, QString::fromLatin1(c.left)) << c.text;
        EXPECT_EQ(s.right, QString::fromLatin1(c.right)) << c.text;
    }
    EXPECT_EQ(SplitAllAtToken("[a,b],'1,2',3", ","), QStringList({"[a,b]", "'1,2'", "3"}));
}

TEST(DictionaryText, FindMatchingBracketCountsNesting)
{
    EXPECT_EQ(FindMatchingBracket("(a (b) c) d", 0), 8);
    EXPECT_EQ(FindMatchingBracket("((a)", 0), -1);
}

TEST(DictionaryText, ValueForms)
{
    EXPECT_EQ(TextForm(3.0), "3");
    EXPECT_EQ(TextForm(2.5), "2.5");
    EXPECT_EQ(TextForm(true), "True");
    EXPECT_EQ(TextForm(QString(" x ")), " x ");
    EXPECT_EQ(TextForm(Null()), "");
    EXPECT_DOUBLE_EQ(NumericForm(QString(" 12abc")), 12.0);
    EXPECT_DOUBLE_EQ(NumericForm(QString("abc")), 0.0);
    EXPECT_DOUBLE_EQ(NumericForm(true), -1.0);
    EXPECT_TRUE(TruthValue(QString("tRuE")));
    EXPECT_FALSE(TruthValue(QString("0")));
    EXPECT_TRUE(TruthValue(QString("2.5")));
    EXPECT_FALSE(TruthValue(Variant()));
    EXPECT_THROW(TruthValue(QString("")), VbError);
    EXPECT_THROW(TruthValue(QString("AR")), VbError);
}

TEST(DictionaryText, SqlLiteralsAndKeys)
{
    EXPECT_EQ(SqlLiteral(QString("Operator's")), "'Operator''s'");
    EXPECT_EQ(SqlLiteral(Null()), "NULL");
    EXPECT_EQ(SqlLiteral(12), "12");
    EXPECT_EQ(SqlLiteral(QDateTime(QDate(2005, 3, 4), QTime(13, 2, 3))), "#3/4/2005 1:02:03 PM#");

    const QString key = "Name = 'Rock and Roll' and ID = 3";
    EXPECT_EQ(KeyParts(key), QStringList({"Name = 'Rock and Roll'", "ID = 3"}));
    EXPECT_EQ(AddAliasToSqlKey(key, "T"), "T.Name = 'Rock and Roll' and T.ID = 3");
    EXPECT_EQ(AddAliasToSqlKey("", "T"), "");
    EXPECT_EQ(KeyPartValue("Name = 'It''s'").toString(), "It's");
    EXPECT_TRUE(IsNull(KeyPartValue("X = NULL")));
    EXPECT_DOUBLE_EQ(KeyPartValue("ID = 12").toDouble(), 12.0);
}

TEST(DictionaryText, ListEntries)
{
    EXPECT_EQ(RemoveFirstTwoEntries("a|b|c|d|e"), "c|d|e");
    EXPECT_EQ(RemoveThirdAndFourthEntries("a|b|c|d|e"), "a|b|e");
    EXPECT_EQ(RemoveThirdAndFourthEntries("a|b|c"), "a|b");
    EXPECT_EQ(RemoveFirstTwoEntries("a"), "");
}

TEST(DictionaryText, StyleSheetNames)
{
    struct Case {
        const char* file;
        bool accepted;
        const char* record;
        const char* src;
        const char* tar;
    } cases[] = {
        {"KAVLO_Certification_5_0_To_5_1.xsl", true, "Certification", "5.0", "5.1"},
        {"readme.txt", false, "", "", ""},
        {"KAVLO_Certification_Halvren_5_0_To_5_1.xsl", false, "", "", ""},
        {"KAVLO_Certification_5_0_To_5_1_To_5_2.xsl", false, "", "", ""},
        {"KAVLO_Certification_5_0_To_5_1.XSL", true, "Certification", "5.0", "5.1.XSL"},
        {"KAVLO_Std_Curve_1_0_To_2_0.xsl", true, "Std", "Curve.1.0", "2.0"},
    };
    for (const Case& c : cases) {
        const XmlVersionName v = ParseXmlVersionFileName(QString::fromLatin1(c.file));
        EXPECT_EQ(v.accepted, c.accepted) << c.file;
        if (!c.accepted)
            continue;
        EXPECT_EQ(v.topLogicalRecord, QString::fromLatin1(c.record)) << c.file;
        EXPECT_EQ(v.srcVersion, QString::fromLatin1(c.src)) << c.file;
        EXPECT_EQ(v.tarVersion, QString::fromLatin1(c.tar)) << c.file;
    }
}

TEST(DictionaryText, VersionsCompareAsNumbers)
{
    EXPECT_GT(CompareVersions("10.0", "5.1"), 0);
    EXPECT_LT(CompareVersions("5.1", "5.10"), 0);
    EXPECT_EQ(CompareVersions("5.0", "5"), 0);
}
