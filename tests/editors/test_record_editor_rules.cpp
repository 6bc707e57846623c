/*
 * Checks the plain functions behind the record editor: the control names, prefixes, widths and
 * window places they work out, how they compare values, and the SQL keys they build and split.
 * Several tests run a table of inputs against expected results, so a new case is usually one more
 * row. The test of filled-in fields needs a recordset and builds it from appended fields, without
 * a connection. None of the tests opens a window.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "editors/RecordEditorRules.h"
#include "platform/db/Recordset.h"

using namespace RecordEditorRules;

TEST(RecordEditorRules, DataControlOfEachControlType)
{
    // The type is matched without regard to case or surrounding blanks: " memobox " finds the memo
    // box. CHECKBOX and an empty type both end at the plain text box.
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
    // The blanks count in these comparisons: six without the plus, one after a plus alone, four
    // after it when both flags are set.
    EXPECT_EQ(HierarchyPrefix(false, false), QString());
    EXPECT_EQ(HierarchyPrefix(true, false), QStringLiteral("      "));
    EXPECT_EQ(HierarchyPrefix(false, true), QStringLiteral("+ "));
    EXPECT_EQ(HierarchyPrefix(true, true), QStringLiteral("+    "));
}

TEST(RecordEditorRules, ValuesDifferWithNullOnlyEqualToNull)
{
    // Null equals Null and Empty but not an empty string, in either order, so clearing a text to
    // "" differs from Null. Numbers compare by value across types: 10 equals 10.0.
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

// What a record's show put into blank fields is no change of the user's; anything else is.
TEST(RecordEditorRules, ChangesBeyondWhatTheShowFilledInAreTheUsers)
{
    using Step = std::function<void(db::Recordset&)>;
    const Step none = [](db::Recordset&) {};
    const Step fillTitle = [](db::Recordset& rs) { rs.Fields("Title").SetValue(QStringLiteral("Filled")); };
    const struct {
        const char* name;
        Step show, user;
        bool users;
    } cases[] = {
        {"nothing changed", none, none, false},
        {"the show filled a blank field", fillTitle, none, false},
        {"the user changed the filled value",
         fillTitle, [](db::Recordset& rs) { rs.Fields("Title").SetValue(QStringLiteral("Typed")); }, true},
        {"the user emptied the filled field again",
         fillTitle, [](db::Recordset& rs) { rs.Fields("Title").SetValue(Null()); }, false},
        {"the user changed another field",
         fillTitle, [](db::Recordset& rs) { rs.Fields("Name").SetValue(QStringLiteral("Other")); }, true},
        {"the user changed a field the show did not fill",
         none, [](db::Recordset& rs) { rs.Fields("Name").SetValue(QStringLiteral("Other")); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rs = std::make_shared<db::Recordset>();
        rs->Fields().Append("Name", db::adVarWChar, 40);
        rs->Fields().Append("Title", db::adVarWChar, 40);
        rs->Open();
        rs->AddNew();
        rs->Fields("Name").SetValue(QStringLiteral("Stored"));
        // Update makes this a stored row; a row still being added would count as changed whatever
        // its fills.
        rs->Update();
        FieldValues fills;
        // The snapshot has to come before the show, since NoteFills finds the fills by setting it
        // against the record afterwards. Title is still blank in it.
        const FieldValues before = ValuesOf(rs);
        c.show(*rs);
        NoteFills(before, rs, fills);
        c.user(*rs);
        EXPECT_EQ(ChangedBeyondFills(rs, fills), c.users);
    }
    // A row being added is the user's own, filled or not.
    auto added = std::make_shared<db::Recordset>();
    added->Fields().Append("Name", db::adVarWChar, 40);
    added->Open();
    added->AddNew();
    EXPECT_TRUE(ChangedBeyondFills(added, {}));
}

TEST(RecordEditorRules, ValueColumnTakesTheRestButAtLeast300)
{
    // The other widths take 2000 + 300 + 700 = 3000, which leaves 7695 - 3000 - 5 - 255 = 4435. In
    // the second case the same sum is -1260, so the floor of 300 applies.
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
    // The height stops at 15500, 500 below the screen's 16000, and centring within those 15500
    // then gives a top of 0.
    EXPECT_EQ(p.height, 15500);
    EXPECT_EQ(p.top, 0);
}

TEST(RecordEditorRules, DuplicateConditionNegatesTheWholeKey)
{
    // NOT binds tighter than AND, so the parentheses matter: without them a row with K1 = 1 and K2
    // = 3 would be passed over although its key differs.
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
    // Unknown letters and an empty text give level 0, and a level past 4 gives an empty letter.
    EXPECT_EQ(ClassLevel("X"), 0);
    EXPECT_EQ(ClassLevel(""), 0);
    EXPECT_EQ(ClassLetter(5), QString());
}

TEST(RecordEditorRules, SqlKeyPartsBackFromTheirLiterals)
{
    // The Name literal holds both an "and" and a doubled quote, so splitting at each "and" would
    // give five parts instead of four.
    const QList<SqlKeyPart> parts = SplitSqlKey("TrunkingID = 3 and Name = 'A and B''s' and Freq = 1.5 and X = NULL");
    ASSERT_EQ(parts.size(), 4);
    const struct { const char* field; Variant value; } expected[] = {
        {"TrunkingID", qlonglong(3)}, {"Name", QStringLiteral("A and B's")}, {"Freq", 1.5}, {"X", Null()}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(parts[i].field, QString::fromLatin1(expected[i].field));
        // For the NULL part this check decides alone; the values are compared only where one is
        // expected.
        EXPECT_EQ(IsNull(parts[i].value), IsNull(expected[i].value)) << i;
        if (!IsNull(expected[i].value)) {
            EXPECT_EQ(parts[i].value, expected[i].value) << i;
        }
    }
    // An empty key gives no parts, not one part with an empty field.
    EXPECT_TRUE(SplitSqlKey("").isEmpty());
}
