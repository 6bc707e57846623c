/*
 * Tests the text rules of data item controls and the list helpers of pick lists as plain
 * functions, without a window. Most tests are tables of cases run through one loop, so a new case
 * is one more row. For validation a row pairs a set of limits with a text, the verdict and the
 * exact message; the other tables give an input and its result. The built-in lists and the
 * splitting are checked by single calls.
 */
#include <gtest/gtest.h>

#include "controls/DataItemControlRules.h"
#include "controls/qv7dcPickListLists.h"

namespace
{
struct RuleCase
{
    const char* name;
    DataItemLimits limits;
    QString text;
    bool valid;
    QString message;
};

// Starts from the default limits and lets the caller change only those its case is about, so every
// other rule keeps its default.
DataItemLimits L(auto&& set)
{
    DataItemLimits l;
    set(l);
    return l;
}

TEST(DataItemRules, ValidationMessagesInTheirOrder)
{
    const DataItemLimits digits = L([](DataItemLimits& l) { l.AllowedChars = "0123456789"; });
    const DataItemLimits abc = L([](DataItemLimits& l) { l.AllowedChars = "ABC"; });
    const DataItemLimits noBlank = L([](DataItemLimits& l) { l.AllowBlank = false; });
    const DataItemLimits noZero = L([](DataItemLimits& l) { l.AllowZero = false; });
    const DataItemLimits lengths = L([](DataItemLimits& l) { l.MinLen = 3; l.MaxLen = 5; });
    // Both bounds belong to the range: 1 and 10 pass, 0.5 and 10.5 do not.
    const DataItemLimits bounds = L([](DataItemLimits& l) { l.BoundsCheck = true; l.BoundsMin = 1; l.BoundsMax = 10; });
    // Several limits at once, to show which rule speaks first. "00" is zero, too short and below
    // 5, and is reported as zero; "ab" is too short and has characters outside the set, and is
    // reported for its length.
    const DataItemLimits all = L([](DataItemLimits& l) {
        l.AllowZero = false; l.MinLen = 3; l.AllowedChars = "0"; l.BoundsCheck = true; l.BoundsMin = 5; l.BoundsMax = 6;
    });
    const RuleCase cases[] = {
        {"blank allowed passes every rule", all, "", true, ""},
        {"blank refused", noBlank, "", false, "May not be blank"},
        {"zero", noZero, "0", false, "May not be zero"},
        {"zero with decimals", noZero, "0.0", false, "May not be zero"},
        {"double zero", noZero, "00", false, "May not be zero"},
        {"ten is no zero", noZero, "10", true, ""},
        {"text is no zero", noZero, "abc", true, ""},
        {"empty is no zero", noZero, "", true, ""},
        {"too short", lengths, "ab", false, "Must be at least 3 characters long"},
        {"too long", lengths, "abcdef", false, "May not be longer than 5 characters"},
        {"length fits", lengths, "abcd", true, ""},
        {"character outside set", digits, "12a4", false, "Invalid character 'a'"},
        {"case counts", abc, "a", false, "Invalid character 'a'"},
        {"lower bound passes", bounds, "1", true, ""},
        {"upper bound passes", bounds, "10", true, ""},
        {"above range", bounds, "10.5", false, "Outside allowed range"},
        {"below range", bounds, "0.5", false, "Outside allowed range"},
        {"text that is no number is outside", bounds, "abc", false, "Outside allowed range"},
        {"first failing rule wins", all, "00", false, "May not be zero"},
        {"length before characters", all, "ab", false, "Must be at least 3 characters long"},
    };
    for (const RuleCase& c : cases) {
        // Starts with a leftover text, so a valid case passes only if ValidateText clears the
        // message.
        QString msg = "stale";
        EXPECT_EQ(DataItemRules::ValidateText(c.limits, c.text, msg), c.valid) << c.name;
        EXPECT_EQ(msg, c.message) << c.name;
    }
}

TEST(DataItemRules, CleaningKeepsSevenBitCharacters)
{
    // Typographic quotes and the ellipsis have plain equivalents and are replaced; accented
    // letters are dropped, not turned into their base letter.
    const struct { QString in; QString out; } cases[] = {
        {QString::fromUtf8("\u201Cquoted\u201D"), "\"quoted\""},
        {QString::fromUtf8("wait\u2026"), "wait..."},
        {QString::fromUtf8("caf\u00E9"), "caf"},
        {QString::fromUtf8("\u00E9\u00E8x"), "x"},
        {QString::fromUtf8("a\u00E9\u00FCb"), "ab"},
        {"plain 123", "plain 123"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataItemRules::CleanText(c.in), c.out) << c.in.toStdString();
}

TEST(PickListLists, SplitKeepsEmptyEntries)
{
    using namespace qv7dcPickListLists;
    EXPECT_EQ(Split("", "|"), QStringList{""});
    EXPECT_EQ(Split("a|b|", "|"), (QStringList{"a", "b", ""}));
    EXPECT_EQ(Split("a||b", "|"), (QStringList{"a", "", "b"}));
    // The separator may be longer than one character and is matched as a whole.
    EXPECT_EQ(Split("a--b", "--"), (QStringList{"a", "b"}));
    EXPECT_EQ(Join({"a", "", "b"}), "a||b");
}

TEST(PickListLists, BuiltInListsByItemName)
{
    using namespace qv7dcPickListLists;
    // The part before the dot and the case of the name do not matter. The display list and the
    // code list run in parallel, so "Sunday" stands for code "0".
    EXPECT_EQ(DefaultList("Schedule.day_of_week").split('|').first(), "Sunday");
    EXPECT_EQ(DefaultListXlat("DAY_OF_WEEK").split('|').first(), "0");
    EXPECT_EQ(DefaultListXlat("x.Cls"), "U|C|S|T");
    EXPECT_EQ(DefaultList("NET_CONNECTION_TYPE"), DefaultListXlat("NET_CONNECTION_TYPE"));
    EXPECT_EQ(DefaultList("Other"), "");
}

TEST(PickListLists, LookUpPrefersCodesAndNeedsBothLists)
{
    using namespace qv7dcPickListLists;
    const QStringList display{"Unclassified", "Confidential", "Secret"};
    const QStringList codes{"U", "C", "Secret"};
    // The codes are searched first: "Secret" at 0 in the display list and at 2 in the codes gives
    // 2. "Confidential" is no code and is found at 1 in the display list. With one code against
    // three display texts nothing is found, and "c" fails because case counts.
    const struct { QString shown; QStringList display, codes; int index; } cases[] = {
        {"C", display, codes, 1},
        {"Confidential", display, codes, 1},
        {"Secret", {"Secret", "X", "Y"}, {"A", "B", "Secret"}, 2}, // code wins over display
        {"Secret", display, {"U"}, -1},                             // code list too short
        {"x", display, codes, -1},
        {"", {}, {}, -1},
        {"c", display, codes, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LookUp(c.shown, c.display, c.codes), c.index) << c.shown.toStdString();
}

}
