// The stations palette of a table of allocation: its buttons and pictures on the demo data, how a
// chosen kind colours the others, and the radio services a link may carry.
#include "PaletteFixture.h"
#include "certification/StationsPaletteData.h"
#include "shared/modKavloUtilities.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace StationsPalette;

using StationsPaletteTest = PaletteTest;

TEST_F(StationsPaletteTest, LoadsButtonsAndPicturesOfOneTable)
{
    const StationsPaletteData palette = Load(*data, "ToaID = 1");
    // Asserted, because first() and last() below must not be called on an empty list.
    ASSERT_EQ(palette.buttons.size(), 11);
    EXPECT_EQ(palette.buttons.first(), "Fixed");
    EXPECT_EQ(palette.buttons.last(), "METAIDS Radiosonde");
    EXPECT_FALSE(palette.rules.empty());
    struct Case {
        const char* key;
        QString file;
    };
    const Case cases[] = {
        {"Radar", Icon("Radar.ico")},
        {"Land Mobile", Icon("LandMobile.ico")},
        {"Land Mobile-Grey", Icon("LandMobile-Grey.ico")},
        {"No Such Type", Icon("Unknown.ico")},
        {"", Icon("Unknown.ico")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(palette.ImageFile(c.key), c.file);
    }
    // The key has to be exactly a table's key. Extra text after the number, as in "ToaID = 1 or
    // 1=1", gives no buttons at all and does not fall back to table 1.
    for (const char* key : {"NO TOA FOUND", "ToaID = 1 or 1=1", ""}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Load(*data, key).buttons.isEmpty());
    }
}

TEST_F(StationsPaletteTest, IconNamesStayInsideTheIconFolder)
{
    // A path that leaves the folder, a file that is not there and an empty name all end at the
    // unknown picture.
    for (const char* name : {"../KAVLO.demo.mdb", "..", "/etc/passwd", "C:\\x.ico", "Missing.ico", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(IconFile(name), Icon("Unknown.ico"));
    }
    EXPECT_EQ(IconFile("Fixed.ico"), Icon("Fixed.ico"));
}

TEST(StationsPaletteColors, ChosenKindColoursTheOthers)
{
    // Small distinct numbers, so a result names the colour used. With A chosen, C, which transmits
    // to A, gets 1; B, linked both ways, gets 3; D, with no rule, gets 4.
    const PaletteColors k{1, 2, 3, 4, 0x00F0F0F0};
    auto rule = [](const char* tx, const char* rx) { return PaletteRule{tx, rx, tx, rx, "R", "C", "N"}; };
    const QStringList buttons = {"A", "B", "C", "D"};
    // The mask clears one bit in each of the three low bytes. None of those bits is set in 3, so
    // the value here stays 3.
    const qint32 darkened = qint32(3 & 0xFFBFBFBF);
    struct Case {
        const char* name;
        std::vector<PaletteRule> rules;
        int selected;
        std::vector<qint32> want;
    };
    const Case cases[] = {
        {"rx, tx and both ways", {rule("A", "B"), rule("C", "A"), rule("B", "A")}, 0, {0x00F0F0F0, 3, 1, 4}},
        {"rule to itself", {rule("A", "A")}, 0, {darkened, 4, 4, 4}},
        {"no rule", {rule("B", "C")}, 0, {0x00F0F0F0, 4, 4, 4}},
        {"nothing chosen", {rule("A", "B")}, -1, {4, 4, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ButtonColors(buttons, c.rules, c.selected, k), c.want);
    }
}

TEST(StationsPaletteColors, HintsListEachServiceAndClassOnce)
{
    // The first two rules differ in station type but share service and class, so they give one
    // line; the third has another class and gets its own.
    const std::vector<PaletteRule> rules = {
        {"Radar-Land", "Aircraft", "Radar", "Aircraft", "RN", "RL", "Radionavigation land"},
        {"Radar-Sea", "Aircraft", "Radar", "Aircraft", "RN", "RL", "Radionavigation land"},
        {"Radar-Sea", "Aircraft", "Radar", "Aircraft", "RN", "RS", "Radar sea"},
    };
    EXPECT_EQ(HintLines(rules, "Radar", "Aircraft"),
              (QStringList{"RN/RL - Radionavigation land", "RN/RS - Radar sea"}));
    // Direction counts: the rules run from Radar to Aircraft, so the reverse finds none and gives
    // the refusal as its single line.
    EXPECT_EQ(HintLines(rules, "Aircraft", "Radar"), QStringList{"Linking from Aircraft to Radar not allowed"});
}
