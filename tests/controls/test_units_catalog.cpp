/*
 * Checks the catalog that ties unit and kind indexes to names, labels, abbreviations, examples and
 * groups. The tests go from text to index and back, and probe the edges of the index range. Name
 * and column lookups report a failure through the ok pointer when given one and throw a VbError
 * otherwise, while the searches by abbreviation or dropdown text answer 0 for a miss.
 */
#include "controls/StdUnitsCatalog.h"
#include "platform/core/VbError.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

using namespace StdUnits;

TEST(UnitsCatalog, MarkersAreTheirBitPatterns) {
    // Blank is the negative number closest to zero: the sign bit and the lowest bit are set. It
    // must stay distinct from both 0.0 and -0.0, which are real values.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(BlankValue()), 0x8000000000000001ull);
    // This lies 29 steps below the largest finite double, whose last byte is FF, so it is an
    // ordinary number that survives being written as text with 15 digits and read again.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(Undefined()), 0x7FEFFFFFFFFFFFE2ull);
    EXPECT_NE(BlankValue(), 0.0);
    EXPECT_TRUE(IsBlank(BlankValue()));
    EXPECT_FALSE(IsBlank(-0.0));
    EXPECT_EQ(QString::number(BlankValue(), 'g', 15), "-4.94065645841247e-324");
    EXPECT_TRUE(IsUndefined(QString("1.79769313486231E+308").toDouble()));
    EXPECT_EQ(Version(), "1.0_Qvn");
}

TEST(UnitsCatalog, NameLookups) {
    struct Case { QString name; bool units; int index; };
    // Outer spaces and letter case do not matter, but the whole name must match: suMicro is a miss
    // although longer names begin with it.
    const Case cases[] = {
        {" SUMHZ ", true, 3},       {"UKDATE", false, 13},        {"suMicrosecond", true, 78},
        {"suMicroseconds", true, 68}, {"suNull", true, 0},        {"suAmpsPerMeter", true, 130},
        {"ukPowerDensity", false, 24}, {"suYds", true, 14},       {"suDbM", true, 26},
        {"", true, -1},             {"suMicro", true, -1},        {"ukNothing", false, -1},
        {"|", true, -1},
    };
    for (const auto& c : cases) {
        // Starting from true shows that a miss really clears ok.
        bool ok = true;
        const int got = c.units ? NameToUnits(c.name, &ok) : NameToKind(c.name, &ok);
        EXPECT_EQ(got, c.index) << c.name.toStdString();
        EXPECT_EQ(ok, c.index >= 0) << c.name.toStdString();
        // Without ok a name that matches nothing is an invalid-argument error, never an index.
        const auto lookup = [&c] { return c.units ? NameToUnits(c.name) : NameToKind(c.name); };
        if (c.index >= 0) {
            EXPECT_EQ(lookup(), c.index);
            continue;
        }
        try {
            const int index = lookup();
            // Reached only when no error was thrown, which would otherwise pass unnoticed.
            ADD_FAILURE() << c.name.toStdString() << " gave " << index;
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number(), VbError::InvalidCall) << c.name.toStdString();
        }
    }
    // Indexes 68 and 104 share this name, and looking it up gives the lower one.
    EXPECT_EQ(UnitsToName(104), "suMicroseconds");
    EXPECT_EQ(UnitsToName(0), "suNull");
    // Name lookups by index are lenient: 130 is the last unit, and 131 or a negative kind gives
    // empty text without an error.
    EXPECT_EQ(UnitsToName(131), "");
    EXPECT_EQ(KindToName(24), "ukPowerDensity");
    EXPECT_EQ(KindToName(25), "");
    EXPECT_EQ(KindToName(-3), "");
    // Every stored name reads back to its own index except the second "suMicroseconds".
    for (int u = 0; u < UnitsCount; ++u) EXPECT_EQ(NameToUnits(UnitsToName(u)), u == 104 ? 68 : u);
    for (int k = 0; k < KindCount; ++k) EXPECT_EQ(NameToKind(KindToName(k)), k);
}

TEST(UnitsCatalog, ColumnLookups) {
    EXPECT_EQ(UnitsToDropdownName(0), "");
    EXPECT_EQ(UnitsToDropdownName(131), "");
    EXPECT_EQ(UnitsToDropdownName(13), "Feet and Inch");
    bool ok = true;
    EXPECT_EQ(UnitsToDropdownName(-1, &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_EQ(UnitsToAbbr(43), "(x, y)");
    EXPECT_EQ(UnitsToAbbr(6), "Error");
    EXPECT_EQ(UnitsToAbbr(13), "ft' in\"");
    EXPECT_EQ(KindToLabel(6), "Gain/Loss");
    // Kinds 6 and 7 share a label, so a label does not identify a kind.
    EXPECT_EQ(KindToLabel(7), "Gain/Loss");
    EXPECT_EQ(KindToLabel(19), "Concentrate");
    EXPECT_EQ(KindToLabel(0), "Label");
    EXPECT_EQ(KindToLabel(25), "");
    // Without ok, a negative index is an invalid-argument error and an index whose field would start
    // past a 32-bit position an overflow; with ok, each gives the empty text and ok false.
    const struct {
        const char* name;
        QString (*lookup)(int, bool*);
        int index;
        long error;
    } failures[] = {
        {"UnitsToDropdownName(-1)", UnitsToDropdownName, -1, VbError::InvalidCall},
        {"UnitsToAbbr(-1)", UnitsToAbbr, -1, VbError::InvalidCall},
        {"KindToLabel(-1)", KindToLabel, -1, VbError::InvalidCall},
        {"UnitsToDropdownName(165191050)", UnitsToDropdownName, 165191050, VbError::Overflow},
        {"UnitsToAbbr(306783379)", UnitsToAbbr, 306783379, VbError::Overflow},
        {"KindToLabel(178956971)", KindToLabel, 178956971, VbError::Overflow},
    };
    // The limits fit columns of 13, 7 and 12 characters per field. 165191050 times 13 is
    // 2147483650, past the largest 32-bit position 2147483647, while 165191049 times 13 is
    // 2147483637 and still fits.
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        try {
            const QString text = f.lookup(f.index, nullptr);
            ADD_FAILURE() << "gave \"" << text.toStdString() << '"';
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number(), f.error);
        }
        ok = true;
        EXPECT_EQ(f.lookup(f.index, &ok), "");
        EXPECT_FALSE(ok);
    }
    // The last index whose field still starts inside a 32-bit position is past the entries: empty.
    EXPECT_EQ(UnitsToDropdownName(165191049), "");
    // 306783378 times 7 is 2147483646, just inside the range.
    EXPECT_EQ(UnitsToAbbr(306783378), "");
}

TEST(UnitsCatalog, ReverseLookupsFindTheFieldOfTheFirstOccurrence) {
    struct Case { QString text; int abbr; };
    // The text is found inside a field, not compared with a whole one: m gives 3, which is suMHz
    // and not suMeters. A miss and an empty text both give 0, the index of suNull, so the result
    // alone cannot tell them apart.
    for (const Case& c : {Case{"km", 9}, {"m", 3}, {"W", 21}, {"dB", 26}, {"s", 19}, {"", 0}, {"zzz", 0}})
        EXPECT_EQ(AbbrToUnits(c.text), c.abbr) << c.text.toStdString();
    for (const Case& c : {Case{"hertz", 1}, {"seconds", 47}, {"local", 54}, {"Frequency", 17}, {"", 0}})
        EXPECT_EQ(DropdownNameToUnits(c.text), c.abbr) << c.text.toStdString();
}

TEST(UnitsCatalog, ExamplesAndKinds) {
    EXPECT_EQ(UnitsToExample(3), "12.34");
    EXPECT_EQ(UnitsToExample(50), "253045N0122530W");
    EXPECT_EQ(UnitsToExample(57), "13:23 or 1:23PM");
    // An index out of range falls back to the general example 12.34.
    EXPECT_EQ(UnitsToExample(-1), "12.34");
    // The order is part of the result, and it does not follow the unit numbers.
    EXPECT_EQ(KindUnits(ukGeoCoordinate), (QList<int>{47, 44, 45, 46, 49, 50, 48, 51, 52, 53}));
    // Angles are shown in degrees but handled by programs in radians, so the two unit lookups must
    // not be swapped.
    EXPECT_EQ(KindDisplayUnits(ukAngle), suDegrees);
    EXPECT_EQ(KindProgrammerUnits(ukAngle), suRadians);
    EXPECT_TRUE(KindUnits(25).isEmpty());
    for (int u : {6, 17, 35, 37}) EXPECT_TRUE(IsKindSwitching(u));
    EXPECT_FALSE(IsKindSwitching(8));
    EXPECT_TRUE(IsKindLabel(""));
    EXPECT_TRUE(IsKindLabel("power"));
    // The label must match without its colon; letter case is ignored, as power shows, and empty
    // text also counts as a label.
    EXPECT_FALSE(IsKindLabel("Gain:"));
}
