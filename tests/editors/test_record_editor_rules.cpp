#include <gtest/gtest.h>

#include "editors/RecordEditorRules.h"

using namespace RecordEditorRules;

TEST(RecordEditorRules, DataControlOfEachControlType)
{
    const struct { const char* type; const char* control; } cases[] = {
        {"EDITBOX", "qv7dcTextBox1"},          {" memobox ", "ctlGenericMemoBox1"},
        {"EMDES", "ctlEmissionDesignator1"},   {"ATTACHMENT", "ctlAttachment1"},
        {"PickList", "qv7dcPickList1"},        {"DBPICKLIST", "qv7dcDBPickList1"},
        {"FIXEDDBPICKLIST", "qv7dcDBPickList1"}, {"GRIDEDITORPICKLIST", "ctlGridEditorPickList1"},
        {"STDUNITS2", "sutStdUnits2"},         {"CHECKBOX", "qv7dcTextBox1"},
        {"", "qv7dcTextBox1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataControlNameFor(QString::fromLatin1(c.type)), QString::fromLatin1(c.control)) << c.type;
}

TEST(RecordEditorRules, HierarchyPrefixByPlaceInTheConstraints)
{
    EXPECT_EQ(HierarchyPrefix(false, false), QString());
    EXPECT_EQ(HierarchyPrefix(true, false), QStringLiteral("      "));
    EXPECT_EQ(HierarchyPrefix(false, true), QStringLiteral("+ "));
    EXPECT_EQ(HierarchyPrefix(true, true), QStringLiteral("+    "));
}

TEST(RecordEditorRules, ValuesDifferWithNullOnlyEqualToNull)
{
    const struct { Variant value, original; bool differ; } cases[] = {
        {Null(), Null(), false},
        {Null(), Empty(), false},
        {Null(), QString(), true},
        {QString(), Null(), true},
        {QStringLiteral("A"), QStringLiteral("A"), false},
        {QStringLiteral("A"), QStringLiteral("B"), true},
        {10, 10.0, false},
        {10, 10.5, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValuesDiffer(c.value, c.original), c.differ) << CStr(c.value).toStdString();
}

TEST(RecordEditorRules, ValueColumnTakesTheRestButAtLeast300)
{
    EXPECT_EQ(ValueColumnWidth(7695, 2000, 300, 700, 1, 255), 7695 - 3000 - 5 - 255);
    EXPECT_EQ(ValueColumnWidth(2000, 2000, 300, 700, 1, 255), 300);
}

TEST(RecordEditorRules, WindowSizeSectionDropsBrackets)
{
    EXPECT_EQ(WindowSizeSection("Edit Location"), QStringLiteral("RecordEditor_Edit Location"));
    EXPECT_EQ(WindowSizeSection("Edit [A]"), WindowSizeSection("Edit A"));
}

TEST(RecordEditorRules, DialogHeightFromItemsCappedBelowTheScreen)
{
    // 10 items, a 350 high button, a client area 400 twips lower than the outer height.
    DialogPlacement p = PlaceDialog(10, 16000, 5560, 5160, 350);
    EXPECT_EQ(p.height, 6090);
    EXPECT_EQ(p.top, (15500 - 6090) / 2);
    p = PlaceDialog(200, 16000, 5560, 5160, 350);
    EXPECT_EQ(p.height, 15500);
    EXPECT_EQ(p.top, 0);
}

TEST(RecordEditorRules, DuplicateConditionNegatesTheWholeKey)
{
    EXPECT_EQ(DuplicateCondition("Name = 'A'", "K1 = 1 and K2 = 2"),
              QStringLiteral("Name = 'A' and not (K1 = 1 and K2 = 2)"));
}

TEST(RecordEditorRules, ClassLettersAndLevels)
{
    const char* letters[] = {"U", "C", "S", "T"};
    for (int level = 1; level <= 4; ++level) {
        EXPECT_EQ(ClassLevel(QString::fromLatin1(letters[level - 1])), level);
        EXPECT_EQ(ClassLetter(level), QString::fromLatin1(letters[level - 1]));
    }
    EXPECT_EQ(ClassLevel("X"), 0);
    EXPECT_EQ(ClassLevel(""), 0);
    EXPECT_EQ(ClassLetter(5), QString());
}

TEST(RecordEditorRules, SqlKeyPartsBackFromTheirLiterals)
{
    const QList<SqlKeyPart> parts = SplitSqlKey("TrunkingID = 3 and Name = 'A and B''s' and Freq = 1.5 and X = NULL");
    ASSERT_EQ(parts.size(), 4);
    const struct { const char* field; Variant value; } expected[] = {
        {"TrunkingID", qlonglong(3)}, {"Name", QStringLiteral("A and B's")}, {"Freq", 1.5}, {"X", Null()}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(parts[i].field, QString::fromLatin1(expected[i].field));
        EXPECT_EQ(IsNull(parts[i].value), IsNull(expected[i].value)) << i;
        if (!IsNull(expected[i].value)) {
            EXPECT_EQ(parts[i].value, expected[i].value) << i;
        }
    }
    EXPECT_TRUE(SplitSqlKey("").isEmpty());
}
