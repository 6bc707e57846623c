/*
 * Runs the emission designator functions over tables of cases, with no fixture or shared state.
 * Validation takes the designator from left to right and reports the first rule it breaks, with
 * the disallowed list consulted for a designator that is otherwise valid. Bandwidths in hertz are
 * turned into four-character codes and read back, and the scan that finds where a bandwidth ends
 * is tested by itself.
 */
#include <gtest/gtest.h>

#include "controls/modEmissionDesignator.h"

#include <limits>

using namespace modEmissionDesignator;

TEST(EmissionDesignator, ChecksInTheirOrder)
{
    const QStringList disallowed = SplitDisallowed("16K0F3E|6K00A3E");
    // The bandwidth must fill the first four characters: 1K5F3E has three before the F and fails.
    // 16K0F lacks two symbols, but just the first one missing is named. 5M00PXN passes or fails by
    // the radar flag alone, and the disallowed list matches in either letter case.
    const struct { QString emdes; bool radar; QStringList dis; QString message; } cases[] = {
        {"0H00N0N", false, {}, ""},
        {"1K00N0N", false, {}, "Unmodulated must be 0H00N0N."},
        {"0H00N3E", false, {}, "Unmodulated must be 0H00N0N."},
        {"1234A3E", false, {}, ""},
        {"H123A3E", false, {}, ""},
        {"12k5f3e", false, {}, ""},
        {"1K5F3E", false, {}, "Invalid Necessary Bandwidth"},
        {"1HK2A3E", false, {}, "Invalid Necessary Bandwidth"},
        {"", false, {}, "Invalid Necessary Bandwidth"},
        {"12K5", false, {}, "Invalid Type of Modulation."},
        {"12K5Z3E", false, {}, "Invalid Type of Modulation."},
        {"16K0F4E", false, {}, ""},
        {"16K0FYE", false, {}, "Invalid Nature of signals"},
        {"16K0F", false, {}, "Invalid Nature of signals"},
        {"5M00PXN", false, {}, ""},
        {"5M00PXN", true, {}, "Invalid Nature of signals for a transmitting radar"},
        {"16K0F3Z", false, {}, "Invalid Type of Information."},
        {"16K0F3", false, {}, "Invalid Type of Information."},
        {"16K0F3EN", false, {}, "Too long."},
        {"16K0F3E", false, disallowed, DuplicateMessage},
        {"16k0f3e", false, disallowed, DuplicateMessage},
        {"16K0F3E", false, SplitDisallowed("16k0f3e"), DuplicateMessage},
        {"16K0F3X", false, disallowed, ""},
        {"16K0F3E", false, SplitDisallowed(""), ""},
    };
    for (const auto& c : cases) {
        // The old text must be replaced even on success, and the result is true exactly when the
        // message is empty.
        QString msg = "stale";
        EXPECT_EQ(ValidateEmissionDesignator(c.emdes, c.radar, c.dis, msg), c.message.isEmpty())
            << c.emdes.toStdString();
        EXPECT_EQ(msg, c.message) << c.emdes.toStdString();
    }
}

TEST(EmissionDesignator, BandwidthToCode)
{
    // Codes keep three significant digits, with the unit letter in place of the decimal point.
    // Rounding can move to the next unit, as 999.5 becomes 1K00. 2675 must give 2K68 although
    // 2.675 in binary lies just below the half.
    const struct { double hz; const char* code; } cases[] = {
        // the Radio Regulations' table of examples
        {0.002, "H002"},   {0.1, "H100"},       {25.3, "25H3"},       {400, "400H"},
        {2400, "2K40"},    {6000, "6K00"},      {12500, "12K5"},      {180400, "180K"},
        {180500, "181K"},  {180700, "181K"},    {1.25e6, "1M25"},     {2e6, "2M00"},
        {10e6, "10M0"},    {202e6, "202M"},     {5.65e9, "5G65"},
        // rounding into the next decade or unit, halves up
        {0, "0H00"},       {3, "3H00"},         {9.996, "10H0"},      {150, "150H"},
        {999.6, "1K00"},   {16000, "16K0"},     {99960, "100K"},      {2.7e9, "2G70"},
        {12.25, "12H3"},   {150.5, "151H"},     {999.5, "1K00"},      {0.9996, "1H00"},
        {0.004, "H004"},   {0.0004, "0H00"},    {12540, "12K5"},      {2675, "2K68"},
        // what no code can express is refused later by the check
        {-5, "-5H0"},      {1e15, "1.00"},      {1e300, "1.00"},
        // no code stands for an endless or unknown bandwidth
        {std::numeric_limits<double>::infinity(), ""}, {std::numeric_limits<double>::quiet_NaN(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BandwidthToCode(c.hz), c.code) << c.hz;
}

TEST(EmissionDesignator, CodeToBandwidth)
{
    // Units count H, K, M and G from 1, and 1 also stands for no letter. Reading is more lenient
    // than validation: 1K5F3E still gives 1500, and text without a leading number gives 0.
    const struct { const char* text; double hz; int unit; } cases[] = {
        {"12K5F3E", 12500, 2}, {"1234A3E", 1234, 1}, {"H123", 0.123, 1}, {"F3E", 0, 1},
        {"1m25", 1.25e6, 3},   {"2G70", 2.7e9, 4},   {"12K5", 12500, 2},  {"1K5F3E", 1500, 2},
    };
    for (const auto& c : cases) {
        int unit = 0;
        EXPECT_DOUBLE_EQ(CodeToBandwidth(c.text, unit), c.hz) << c.text;
        EXPECT_EQ(unit, c.unit) << c.text;
    }
    int unit = 0;
    // The way back cannot restore lost digits: 12540 becomes 12K5, which reads as 12500.
    EXPECT_DOUBLE_EQ(CodeToBandwidth(BandwidthToCode(12540), unit), 12500);
}

TEST(EmissionDesignator, BandwidthScanEnd)
{
    // Both positions count from 1. The end is the first character after the bandwidth, so 12K5F3E
    // gives 5 with its letter at 3. A second unit letter stops the scan, as in 1HK2, and letter 0
    // means none was found.
    const struct { const char* text; int end; int letter; } cases[] = {
        {"12K5F3E", 5, 3}, {"1234A", 5, 0}, {"1K5F3E", 4, 2}, {"1HK2", 3, 2}, {"F3E", 1, 0}, {"", 1, 0},
    };
    for (const auto& c : cases) {
        int letter = -1;
        EXPECT_EQ(ScanBandwidth(c.text, &letter), c.end) << c.text;
        EXPECT_EQ(letter, c.letter) << c.text;
    }
}
