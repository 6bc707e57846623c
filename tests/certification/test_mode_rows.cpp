/*
 * Checks the mode-row functions on small in-memory lists, and the text shown for a link's status.
 * The row tests build their lists with Row and pass them to MergeContiguousModes or SplitBand,
 * which change the list in place. ExpectSpans then compares the frequency edges in order; it looks
 * at nothing else, so codes and justifications have checks of their own. A high edge of 0 marks a
 * row for one fixed frequency: {200, 0} is 200 by itself. The last test needs no rows: it gives
 * LinkStatusMessage a code and a window state and checks the wording that comes back.
 */
#include "certification/LinkStatusText.h"
#include "certification/ModeRows.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace LinkModes;

namespace {

// The first three key numbers are the same in all rows made here, so two such rows can differ in
// key by their edges alone, and whether they merge turns on edges and codes.
ModeRow Row(double low, double high, const QString& code, const QString& cls = QString(), const QString& just = QString())
{
    ModeRow r;
    r.key = {1, 2, 3, low, high};
    r.code = code;
    r.justificationClass = cls;
    r.justification = just;
    return r;
}

struct ModeSpan {
    double low, high;
};

void ExpectSpans(const ModeRows& rows, const std::vector<ModeSpan>& spans)
{
    // A wrong count ends this helper before the loop could read past the shorter list. The
    // assertion returns from the helper, not from the calling test, which goes on to its next
    // case.
    ASSERT_EQ(rows.size(), spans.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The doubles are compared exactly, so an edge must come through a merge or split
        // unchanged, not merely close.
        EXPECT_EQ(rows[i].key.lowFreq, spans[i].low) << "row " << i;
        EXPECT_EQ(rows[i].key.highFreq, spans[i].high) << "row " << i;
    }
}

TEST(MergeContiguousModes, TouchingModesBecomeOne)
{
    struct Case {
        const char* name;
        ModeRows rows;
        // Equals the rows before less the rows after: three bands that close up into 100-400 give
        // 2.
        int removed;
        std::vector<ModeSpan> after;
    } cases[] = {
        {"two bands, one code", {Row(100, 200, kPrimary), Row(200, 300, kPrimary)}, 1, {{100, 300}}},
        {"two bands, two codes", {Row(100, 200, kPrimary), Row(200, 300, kSecondary)}, 0, {{100, 200}, {200, 300}}},
        {"band then its top", {Row(100, 200, kPrimary), Row(200, 0, kPrimary)}, 1, {{100, 200}}},
        {"fixed low becomes the band", {Row(500, 600, kSecondary), Row(100, 0, kPrimary), Row(100, 200, kPrimary)}, 1,
         {{500, 600}, {100, 200}}},
        {"band PRI, fixed top SEC", {Row(100, 200, kPrimary), Row(200, 0, kSecondary)}, 1, {{100, 200}}},
        {"band SEC, fixed top PRI", {Row(100, 200, kSecondary), Row(200, 0, kPrimary)}, 0, {{100, 200}, {200, 0}}},
        {"three in one pass, any order", {Row(300, 400, kPrimary), Row(100, 200, kPrimary), Row(200, 300, kPrimary)}, 2,
         {{100, 400}}},
        {"digits differ, numbers compare", {Row(900000, 1000000, kPrimary), Row(1000000, 1100000, kPrimary)}, 1,
         {{900000, 1100000}}},
        // "Bn" shows as "No": the codes compare as shown, in either order.
        {"Bn band, No band", {Row(100, 200, "Bn"), Row(200, 300, kNotAllocated)}, 1, {{100, 300}}},
        {"No band, Bn band", {Row(100, 200, kNotAllocated), Row(200, 300, "Bn")}, 1, {{100, 300}}},
        {"No, Bn, No across the grid", {Row(300, 400, kNotAllocated), Row(100, 200, kNotAllocated), Row(200, 300, "Bn")}, 2,
         {{100, 400}}},
        {"Bn band, PRI band", {Row(100, 200, "Bn"), Row(200, 300, kPrimary)}, 0, {{100, 200}, {200, 300}}},
    };
    // Taken by non-const reference because the merge edits c.rows itself; the spans checked next
    // are those it leaves behind.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MergeContiguousModes(c.rows), c.removed);
        ExpectSpans(c.rows, c.after);
    }
}

TEST(MergeContiguousModes, TheSurvivorKeepsItsOwnCode)
{
    // The two codes differ as stored but match as shown, so the rows merge. The first row must
    // keep the text "Bn" and not take over its neighbour's code.
    ModeRows rows = {Row(100, 200, "Bn"), Row(200, 300, kNotAllocated)};
    ASSERT_EQ(MergeContiguousModes(rows), 1);
    EXPECT_EQ(rows[0].code, "Bn");
}

TEST(MergeContiguousModes, TheHigherClassifiedJustificationWins)
{
    // Class and text move together: the S row's pair replaces the C row's, though the C row is the
    // one that survives.
    ModeRows rows = {Row(100, 200, kNotAllocated, "C", "mine"), Row(200, 300, kNotAllocated, "S", "theirs")};
    MergeContiguousModes(rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].justification, "theirs");
    EXPECT_EQ(rows[0].justificationClass, "S");

    // With equal classes there is nothing higher to take over, so the first row's own text stays.
    rows = {Row(100, 200, kNotAllocated, "S", "mine"), Row(200, 300, kNotAllocated, "S", "theirs")};
    MergeContiguousModes(rows);
    EXPECT_EQ(rows[0].justification, "mine");
}

TEST(SplitBand, RowsAfterASplit)
{
    // One allocated band, 225 to 300. Its low edge counts as inside, as the fixed 225 below turns
    // primary, while 400 lies outside it.
    const AllocatedBands bands = {{225, 300, kPrimary}};
    struct Case {
        const char* name;
        double split;
        // Adds a fixed row between the two halves of an inside split. At either end of the band a
        // fixed row comes out even when this is false, since there is no second band to cut off.
        bool fixed;
        std::vector<ModeSpan> rows;
    } cases[] = {
        {"inside", 300, false, {{225, 300}, {300, 400}}},
        {"inside, fixed", 300, true, {{225, 300}, {300, 0}, {300, 400}}},
        {"at the low end", 225, false, {{225, 0}, {225, 400}}},
        {"at the high end", 400, false, {{225, 400}, {400, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built afresh for each case, because SplitBand changes the list it is given.
        ModeRows rows = {Row(225, 400, kNotAllocated, "C", "why")};
        SplitBand(rows, 0, c.split, c.fixed, bands);
        ExpectSpans(rows, c.rows);
        for (const ModeRow& r : rows)
            EXPECT_EQ(r.key.powerId, 1);
    }

    // An in-band fixed part loses the band's justification; the band copied from it carries its state.
    ModeRows rows = {Row(225, 400, kNotAllocated, "C", "why")};
    // 225 is in the allocated band, so row 0, the fixed part, becomes primary and its
    // justification is emptied. Row 1 still reaches up to 400 but shows the same code.
    SplitBand(rows, 0, 225, true, bands);
    EXPECT_EQ(rows[0].code, kPrimary);
    EXPECT_TRUE(rows[0].justification.isEmpty());
    EXPECT_EQ(rows[1].code, kPrimary);
    // An out-of-band fixed part keeps it.
    rows = {Row(225, 400, kNotAllocated, "C", "why")};
    // The split is at the high end, so the fixed part follows the band and is row 1.
    SplitBand(rows, 0, 400, false, bands);
    EXPECT_EQ(rows[1].code, kNotAllocated);
    EXPECT_EQ(rows[1].justification, "why");

    // The low end is accepted with the last argument true and refused with it false. 400.1 lies
    // past the high edge and is refused even with true.
    EXPECT_TRUE(SplitFrequencyValid(225, 400, 225, true));
    EXPECT_FALSE(SplitFrequencyValid(225, 400, 225, false));
    EXPECT_FALSE(SplitFrequencyValid(225, 400, 400.1, true));
}

TEST(LinkStatusText, StepsAndReminders)
{
    using namespace LinkStatusText;
    struct Case {
        const char* name;
        int code;
        WindowState state;
        const char* lastLine;
    } cases[] = {
        {"no modes, one radio service", 2, {true, false, false}, "  6.  If there are more equipment combinations, go to Step 1."},
        {"radio service missing, reverse and list", 3, {true, true, false}, "  9.  Go to Step 2 for the next Radio Service."},
        {"radio service missing, list only", 3, {false, true, false}, "  8.  Go to Step 1 for the next Radio Service."},
        {"valid, one service", 0, {false, false, false},
         "    2.  Enter Coupling Loss for each combination of Transmitter and Transmitting antenna?"},
        {"valid, all", 0, {false, true, true},
         "    4.  Enter Spectral Power Density for each combination of Transmitter and Transmitting antenna?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = LinkStatusMessage(c.code, "Validity.", c.state, false);
        // The last line's step number depends on the steps before it, so a step lost or added
        // higher up shows here too: for code 3, setting the first flag moves the last step from 8
        // to 9.
        EXPECT_EQ(text.split("\r\n").last(), QString::fromUtf8(c.lastLine));
    }
    EXPECT_EQ(LinkStatusMessage(1, "No class.", {}, false), "No class.  Click the Select Radio Service / Station Class button.");
    // With the last argument true the validity text comes back alone, although all three flags are
    // set.
    EXPECT_EQ(LinkStatusMessage(0, "Link is valid.", {true, true, true}, true), "Link is valid.");
    EXPECT_TRUE(LinkStatusMessage(3, "x", {false, true, false}, false).contains("  7.  If there are more equipment combinations for the Radio Service, go to Step 2."));
}

} // namespace
