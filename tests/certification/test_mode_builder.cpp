/*
 * Checks the way from a table of allocation to the rows a user can select. BuildAllocatedBands
 * joins band rows and their codes, CutFrequency cuts a transmitter frequency at the limits of
 * those bands, and PlaceModes sets the stored modes into the pieces and offers what is left. The
 * helpers build frequencies and stored modes whose ids agree, since a mode is placed by its ids as
 * well as by its limits. Most tests feed the result of one step into the next, so a fault in the
 * cutting can also show up in the placing.
 */
#include "certification/ModeBuilder.h"

#include <gtest/gtest.h>

using namespace LinkModes;

namespace {

constexpr double MHz = 1e6;

// 100-200 PRI, 200-300 SEC, 400-500 PRI (the bands in MHz).
AllocatedBands ExampleBands()
{
    // A code row is matched to a band by the band's upper limit: 300 MHz with "S" makes 200-300
    // secondary.
    return BuildAllocatedBands({{100 * MHz, 200 * MHz}, {200 * MHz, 300 * MHz}, {400 * MHz, 500 * MHz}},
                               {{200 * MHz, "P"}, {300 * MHz, "S"}, {500 * MHz, "P"}});
}

// A tunable range in Hz. Its 1 MHz default bandwidth fits every example band, so the neighbours
// matter only when a test passes a wider one.
TxFrequency Tuned(qint64 id, double low, double high, double bandwidth = 1 * MHz)
{
    TxFrequency f;
    f.txFreqId = id;
    f.lowTuned = low;
    f.highTuned = high;
    f.txEmDesId = 7;
    f.emission = "1M00F3E";
    f.necessaryBandwidth = bandwidth;
    return f;
}

// A single frequency. The emission id and the bandwidth keep their defaults, so a test that needs
// them must set them itself.
TxFrequency Fixed(qint64 id, double freq)
{
    TxFrequency f;
    f.txFreqId = id;
    f.fixed = true;
    f.fixedFreq = freq;
    f.emission = "Unknown";
    return f;
}

// CutFrequency appends to the list it is given; starting from an empty one leaves just the pieces
// of this frequency. Without a callback there is no one to ask about the bands around.
std::vector<FrequencyEntry> Cut(const AllocatedBands& bands, const TxFrequency& f, const AdjacentBandsStatus& adj = {})
{
    std::vector<FrequencyEntry> out;
    CutFrequency(bands, f, adj, out);
    return out;
}

// Bands join only if one ends exactly where the next begins and both have the same code: 100-200
// and 200-300, both "P", become 100-300. Overlapping bands stay as they are, and a band without a
// code row reads as allocated. "P" wins over "S" on the same limit, whichever comes first.
TEST(AllocatedBands, MergeOnlyTouchingBandsOfOneCode)
{
    struct Case {
        const char* name;
        std::vector<BandRow> bands;
        std::vector<PrimarySecondaryRow> codes;
        AllocatedBands expected;
    } cases[] = {
        {"equal codes touch", {{100, 200}, {200, 300}}, {{200, "P"}, {300, "P"}}, {{100, 300, kPrimary}}},
        {"codes differ", {{100, 200}, {200, 300}}, {{200, "P"}, {300, "S"}}, {{100, 200, kPrimary}, {200, 300, kSecondary}}},
        {"overlap stays apart", {{100, 200}, {150, 250}}, {}, {{100, 200, kAllocated}, {150, 250, kAllocated}}},
        {"P and S on one edge read P", {{100, 200}}, {{200, "S"}, {200, "P"}}, {{100, 200, kPrimary}}},
        {"only S reads SEC", {{100, 200}}, {{200, "S"}}, {{100, 200, kSecondary}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AllocatedBands got = BuildAllocatedBands(c.bands, c.codes);
        // Must stop the test on a difference, since the loop below indexes both lists by the size
        // of one.
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].low, c.expected[i].low);
            EXPECT_EQ(got[i].high, c.expected[i].high);
            EXPECT_EQ(got[i].code, c.expected[i].code);
        }
    }
}

// The pieces cover the whole range without holes, the gaps between bands included: 150-450 MHz
// gives 150-200, 200-300, 300-400 as not allocated, and 400-450. A fixed frequency gives one piece
// with a high limit of 0 and takes the lower band on a shared edge. A tuned entry lacking its
// upper limit gives no piece at all.
TEST(CutFrequency, TunedRangesAreCutAtTheBandLimits)
{
    const AllocatedBands bands = ExampleBands();
    struct Piece {
        double low, high;
        QString code;
    };
    struct Case {
        const char* name;
        TxFrequency f;
        std::vector<Piece> pieces;
    } cases[] = {
        {"across bands and gap", Tuned(1, 150 * MHz, 450 * MHz),
         {{150 * MHz, 200 * MHz, kPrimary}, {200 * MHz, 300 * MHz, kSecondary}, {300 * MHz, 400 * MHz, kNotAllocated},
          {400 * MHz, 450 * MHz, kPrimary}}},
        {"inside one band", Tuned(1, 120 * MHz, 180 * MHz), {{120 * MHz, 180 * MHz, kPrimary}}},
        {"below the first band", Tuned(1, 50 * MHz, 150 * MHz), {{50 * MHz, 100 * MHz, kNotAllocated}, {100 * MHz, 150 * MHz, kPrimary}}},
        {"above the last band", Tuned(1, 450 * MHz, 600 * MHz), {{450 * MHz, 500 * MHz, kPrimary}, {500 * MHz, 600 * MHz, kNotAllocated}}},
        {"fixed on a shared edge", Fixed(2, 200 * MHz), {{200 * MHz, 0, kPrimary}}},
        {"fixed in a gap", Fixed(2, 350 * MHz), {{350 * MHz, 0, kNotAllocated}}},
        {"tuned without a range", Tuned(1, 0, 0), {}},
        {"tuned without its upper limit", Tuned(1, 150 * MHz, 0), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = Cut(bands, c.f);
        ASSERT_EQ(got.size(), c.pieces.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].low, c.pieces[i].low);
            EXPECT_EQ(got[i].high, c.pieces[i].high);
            EXPECT_EQ(got[i].code, c.pieces[i].code);
        }
    }
    EXPECT_EQ(Cut({}, Tuned(1, 100, 200)).size(), 1u);  // nothing allocated: one piece "No"
}

TEST(CutFrequency, ANarrowBandAsksTheBandsAround)
{
    // Counts the calls, because the code alone would not show whether the question was put more
    // than once.
    int asked = 0;
    // The band 100-200 MHz is 1 Hz narrower than this bandwidth, so the band cannot decide alone.
    // The callback gets the piece widened by half the bandwidth on each side: 150-180 MHz becomes
    // 99,999,999.5 to 230,000,000.5 Hz.
    const auto got = Cut(ExampleBands(), Tuned(1, 150 * MHz, 180 * MHz, 100 * MHz + 1),
                         [&](double lowEdge, double highEdge, double pieceLow, double pieceHigh, double, double, double) {
                             ++asked;
                             EXPECT_DOUBLE_EQ(lowEdge, pieceLow - (100 * MHz + 1) / 2);
                             EXPECT_DOUBLE_EQ(highEdge, pieceHigh + (100 * MHz + 1) / 2);
                             return kSecondary;
                         });
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(got.size(), 1u);
    // The answer of the callback becomes the code of the piece, in place of the one for a band
    // that is too narrow.
    EXPECT_EQ(got[0].code, kSecondary);
}

// The fixed ids are those of power 10 and of the frequency Tuned(1, ...) with emission 7. Change
// them in one place only and the mode no longer finds its piece.
StoredMode Stored(qint64 id, double low, double high, bool inBand, const QString& ps)
{
    StoredMode m;
    m.reqModeId = id;
    m.powerId = 10;
    m.txFreqId = 1;
    m.txEmDesId = 7;
    m.lowFreq = low;
    m.highFreq = high;
    m.inBand = inBand;
    m.primarySecondary = ps;
    return m;
}

TEST(PlaceModes, StoredModesSitInsideTheirPieces)
{
    const AllocatedBands bands = ExampleBands();
    std::vector<FrequencyEntry> entries = Cut(bands, Tuned(1, 150 * MHz, 450 * MHz));
    // Appends to the four pieces already cut, so there are five entries for the placing.
    CutFrequency(bands, Fixed(2, 350 * MHz), {}, entries);
    const std::vector<PowerEntry> powers = {{10, "10 Mean", 0}, {11, "50 Peak", 0}};

    ModeLayout none = PlaceModes(powers, entries, {}, bands);
    // With nothing stored, every power is offered with every piece: 2 x 5 = 10.
    EXPECT_EQ(none.available.size(), 10u);
    EXPECT_TRUE(none.selected.empty());

    ModeLayout one = PlaceModes(powers, entries, {Stored(5, 220 * MHz, 250 * MHz, true, "S")}, bands);
    ASSERT_EQ(one.selected.size(), 1u);
    EXPECT_EQ(one.selected[0].code, kSecondary);
    EXPECT_EQ(one.selected[0].reqModeId, 5);
    // Only power 10 loses its 200-300 piece, which comes back as two remainders: 10 - 1 + 2 = 11.
    EXPECT_EQ(one.available.size(), 11u);  // 200-300 became 200-220 and 250-300
    // The first row is the untouched 150-200 piece, so the two remainders come next, in order of
    // frequency.
    EXPECT_EQ(one.available[1].key.highFreq, 220 * MHz);
    EXPECT_EQ(one.available[2].key.lowFreq, 250 * MHz);
    EXPECT_FALSE(one.inBandMismatch || one.bandLimitMismatch);

    // Touching stored modes leave no gap row; a stored mode at a piece's end leaves none there.
    ModeLayout touching = PlaceModes({powers[0]}, entries,
                                     {Stored(5, 200 * MHz, 250 * MHz, true, "S"), Stored(6, 250 * MHz, 300 * MHz, true, "S")}, bands);
    EXPECT_EQ(touching.selected.size(), 2u);
    // One power has five pieces; 200-300 is filled completely by the two modes and four remain.
    EXPECT_EQ(touching.available.size(), 4u);

    // The table changed: a primary stored mode on a secondary piece, and one reaching past its piece.
    ModeLayout changed = PlaceModes({powers[0]}, entries,
                                    {Stored(5, 220 * MHz, 250 * MHz, true, "P"), Stored(6, 250 * MHz, 320 * MHz, true, "S")}, bands);
    EXPECT_TRUE(changed.inBandMismatch);
    // 250-320 MHz crosses the upper limit of its piece at 300 MHz.
    EXPECT_TRUE(changed.bandLimitMismatch);
    EXPECT_EQ(changed.selected.size(), 1u);

    // The third argument changes the ending: false asks for Apply, true only explains how the
    // mismatch comes about.
    const QString both = MismatchMessage(true, true, false);
    EXPECT_TRUE(both.startsWith("There are Selected Modes in this combination of equipments whose In-band"));
    EXPECT_TRUE(both.endsWith("click Apply to bring this record into compliance with the FAT."));
    EXPECT_TRUE(MismatchMessage(false, true, true).endsWith("This occurs when the FAT is changed after this record is built."));
    EXPECT_TRUE(MismatchMessage(false, false, false).isEmpty());
}

TEST(PlaceModes, StoredOutOfBandOnANarrowBandIsNoMismatch)
{
    const AllocatedBands bands = {{100, 200, kPrimary}};
    TxFrequency f = Fixed(1, 150);
    // Fixed leaves this unset, and the stored mode carries 7; they must agree for the mode to be
    // placed on this frequency.
    f.txEmDesId = 7;
    f.necessaryBandwidth = 150;
    const std::vector<FrequencyEntry> entries = Cut(bands, f);
    // The 150 wide emission does not fit the 100 wide band. The rest of the test means something
    // only if the piece has this code.
    ASSERT_EQ(entries[0].code, kTooNarrow);
    StoredMode m = Stored(5, 150, 0, false, "");
    const ModeLayout got = PlaceModes({{10, "10", 0}}, entries, {m}, bands);
    ASSERT_EQ(got.selected.size(), 1u);
    // A band that is too narrow counts as out of band, which is what the mode was stored as, so
    // the two agree although 150 lies within 100-200.
    EXPECT_FALSE(got.inBandMismatch);
    // A single frequency has no remainder to offer once it is selected.
    EXPECT_TRUE(got.available.empty());
}

} // namespace
