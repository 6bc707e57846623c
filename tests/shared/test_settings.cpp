// General settings and the preferences held in memory.
#include "SettingsFixture.h"

#include "shared/GeneralSettings.h"
#include "shared/modKavloUtilitiesDetail.h"

#include <QObject>

using namespace GeneralSettings;

namespace {

class GeneralSettingsTest : public SettingsTest {};

TEST_F(GeneralSettingsTest, EmptyFileGivesEveryDefault)
{
    struct Case { const char* key; bool value; };
    // The order must be that of DialogBooleans, since the loop compares position by position. A
    // setting added there needs a row here at the same place.
    const Case expected[] = {{kLargeIcons, true}, {kCompactDb, true}, {kAutoItemSelector, true},
                             {kShowStartupWizard, true}, {kShowDisclaimer, true}, {kShowRuler, false},
                             {kUseMouse, false}, {kAllowDragAndDrop, false}, {kExportXmlSchema, false},
                             {kWarnOnLaunch, true}};
    // ASSERT and not EXPECT: with unequal sizes the loop would index past the end of the shorter
    // table.
    ASSERT_EQ(DialogBooleans().size(), std::size(expected));
    for (size_t i = 0; i < DialogBooleans().size(); ++i) {
        EXPECT_STREQ(DialogBooleans()[i].key, expected[i].key);
        EXPECT_EQ(ReadBool(DialogBooleans()[i]), expected[i].value) << expected[i].key;
    }
    EXPECT_EQ(ITUPath(), QString());
    EXPECT_EQ(ReadOfficial(QStringLiteral("ApprovingAuthorityTitle")), QStringLiteral("Deputy Associate Administrator"));
    // The names the dialog shows are the ones an approval fills in.
    EXPECT_EQ(ReadOfficial(QStringLiteral("RecommendingAuthorityName")), QStringLiteral("Recommending Authority"));
    EXPECT_EQ(ReadOfficial(QStringLiteral("ApprovingAuthorityName")), QStringLiteral("Approving Authority"));
    // The placeholder in braces comes back as it is. Reading does not fill it in.
    EXPECT_TRUE(ReadOfficial(QStringLiteral("ApprovalStatement")).contains(QStringLiteral("Stage {Stage} spectrum")));
    EXPECT_EQ(iniText(), QString()) << "reading never creates a key";
}

// Two rules are at work. The usual reader takes 1, -1 and yes as true, while the strict one
// accepts just the word true in any case. Both keys get the same text, so a difference in the
// result comes from the reader alone.
TEST_F(GeneralSettingsTest, BooleanReadersFollowTheirRule)
{
    struct Case { QByteArray text; bool usual; bool trueTextOnly; };
    const Case cases[] = {{"true", true, true}, {"TRUE", true, true}, {"1", true, false}, {"-1", true, false},
                          {"0", false, false}, {"False", false, false}, {"yes", true, false}};
    for (const Case& c : cases) {
        writeIni("[Startup]\nShowDisclaimer=" + c.text + "\nCompactDb=" + c.text + "\n");
        // The positions 1 and 4 rest on the order checked in EmptyFileGivesEveryDefault.
        // Reordering the table would make these lines test other settings.
        EXPECT_EQ(ReadBool(DialogBooleans()[1]), c.usual) << c.text.constData();       // CompactDb
        EXPECT_EQ(ReadBool(DialogBooleans()[4]), c.trueTextOnly) << c.text.constData();  // ShowDisclaimer
    }
}

TEST_F(GeneralSettingsTest, OfficialsLongTextsRoundTrip)
{
    // 190 letters and " end" make 194 characters, long enough to be split over several numbered
    // keys. The key ending in _3 proves that at least three parts were written, and the distinct
    // ending shows that the last one is read back.
    const QString preamble = QString(190, QLatin1Char('p')) + QStringLiteral(" end");
    ASSERT_TRUE(WriteOfficial(QStringLiteral("RecommendationsPreamble"), preamble));
    ASSERT_TRUE(WriteOfficial(QStringLiteral("ApprovingAuthorityName"), QStringLiteral("A. Person")));
    EXPECT_EQ(ReadOfficial(QStringLiteral("RecommendationsPreamble")), preamble);
    EXPECT_TRUE(iniText().contains(QStringLiteral("RecommendationsPreamble_3=")));
    EXPECT_EQ(ReadOfficial(QStringLiteral("ApprovingAuthorityName")), QStringLiteral("A. Person"));
}

TEST_F(GeneralSettingsTest, Resets)
{
    // The layer list names Roads, an empty entry and Rivers. The gap must not stop the reset
    // before it reaches Rivers. MapLayer_Other has a section but is not in the list, so it has to
    // survive.
    writeIni("[Map]\nLayerCount=3\nZoom=2\n[MapLayers]\nLayer1=Roads\nLayer2=\nLayer3=Rivers\n"
             "[MapLayer_Roads]\nColor=1\n[MapLayer_Rivers]\nColor=2\n[MapLayer_Other]\nColor=3\n"
             "[MapZooms]\nz=1\n[FatGrid]\nTotalColumns=3\n[ViewLinkGrid]\nColumn1=2\n[GeneralScreen]\nInvalidColor=1\n"
             "[Startup]\nDataPath=x\n");
    RestoreMapDefaults();
    for (const char* s : {"Map", "MapLayers", "MapLayer_Roads", "MapLayer_Rivers", "MapZooms"})
        EXPECT_FALSE(iniText().contains(QLatin1Char('[') + QLatin1String(s) + QLatin1Char(']'))) << s;
    EXPECT_TRUE(iniText().contains(QStringLiteral("[MapLayer_Other]")));
    RestoreGridDefaults();
    EXPECT_FALSE(iniText().contains(QStringLiteral("[FatGrid]")));
    EXPECT_FALSE(iniText().contains(QStringLiteral("[ViewLinkGrid]")));
    EXPECT_TRUE(EraseScreenSettings());
    EXPECT_FALSE(iniText().contains(QStringLiteral("GeneralScreen")));
    // After all three resets a section that belongs to none of them must still hold its value.
    EXPECT_EQ(read(QStringLiteral("Startup"), QStringLiteral("DataPath")), QStringLiteral("x"));
}

class PreferencesTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // Sets an empty command line, so that the switches the test program was started with
        // cannot change the preferences.
        modKavloUtilities::detail::SetCommandLine(QString());
    }
    void TearDown() override
    {
        // The override is process-wide state. It is withdrawn before the base cleans up, in the
        // reverse order of SetUp, so that it does not reach later tests.
        modKavloUtilities::detail::SetCommandLine(std::nullopt);
        SettingsTest::TearDown();
    }
};

TEST_F(PreferencesTest, NoFileGivesTheDefaults)
{
    using namespace modKavloUtilities;
    // The getters answer from memory, so each change of the file or the command line needs a new
    // LoadPreferences before it shows.
    LoadPreferences();
    EXPECT_FALSE(ShowQueryViewSql());
    EXPECT_FALSE(ShowTreeNodeData());
    EXPECT_FALSE(AllowEditDictionary());
    EXPECT_FALSE(AllowTestCases());
    EXPECT_EQ(ClassificationBackgroundColor(1), -2147483643);
    EXPECT_EQ(ClassificationBackgroundColor(2), 12648447);
    EXPECT_EQ(ClassificationBackgroundColor(3), 12632319);
    EXPECT_EQ(ClassificationBackgroundColor(4), 16777152);
    EXPECT_EQ(UnmodifiedColor(), -2147483640);
    EXPECT_EQ(InvalidColor(), 255);
    EXPECT_EQ(ModifiedValidColor(), 16711680);
    EXPECT_EQ(CompatibleTxColor(), 16777152);
    EXPECT_EQ(CompatibleRxColor(), 12648447);
    EXPECT_EQ(IncompatibleColor(), 14737632);
    EXPECT_EQ(CompatibleTxRxColor(), 12648384);
    EXPECT_EQ(InvalidLegacyDataColor(), 16744703);
    EXPECT_EQ(ScreenFontText(), QLatin1String(kDefaultScreenFont));
}

TEST_F(PreferencesTest, FileValuesCommandLineAndFactoryDefaults)
{
    using namespace modKavloUtilities;
    // Each value differs from its default or tests a special reading: TRUE and 1 both switch an
    // option on, and letters cannot be read as a colour. The font text has a colon, angle brackets
    // and a comma, and must come back unchanged.
    writeIni("[debug]\nShowQueryViewSql=TRUE\nAllowTestCases=1\nAllowEditDictionary=0\n"
             "[GeneralScreen]\nCompatibleTxrxColor=42\nTopSecretBackgroundColor=7\nInvalidColor=letters\n"
             "ScreenFont=Name:<Courier>,Size:10\n");
    LoadPreferences();
    EXPECT_TRUE(ShowQueryViewSql());
    EXPECT_TRUE(AllowTestCases());
    EXPECT_FALSE(AllowEditDictionary());
    EXPECT_EQ(CompatibleTxRxColor(), 42);
    EXPECT_EQ(ClassificationBackgroundColor(4), 7);
    EXPECT_EQ(InvalidColor(), 255);  // not a number: the default
    EXPECT_EQ(ScreenFontText(), QStringLiteral("Name:<Courier>,Size:10"));

    // Only the whole switch allows dictionary editing.
    for (const char* line : {"/EXPORT", "kavlo /d /home/user/edata", "/e"}) {
        detail::SetCommandLine(QLatin1String(line));
        LoadPreferences();
        EXPECT_EQ(AllowEditDictionary(), QLatin1String(line) == QLatin1String("/e")) << line;
    }
    // The loop ends with /e still set, so it is cleared before the next load.
    detail::SetCommandLine(QString());

    ASSERT_TRUE(EraseScreenSettings());
    // Erasing changes only the file. The old colours stay in memory until this load replaces them
    // with the defaults.
    LoadPreferences();
    EXPECT_EQ(CompatibleTxRxColor(), 12648384);
    EXPECT_EQ(ClassificationBackgroundColor(4), 16777152);
    EXPECT_EQ(ScreenFontText(), QLatin1String(kDefaultScreenFont));
    EXPECT_TRUE(ShowQueryViewSql()) << "Debug values stay";
}

// A control with the state colour members.
QObject* coloredControl(QObject* parent)
{
    // The parent owns the new object and deletes it, so callers keep plain pointers. Setting a
    // property that the class does not declare creates a dynamic one, which is enough for the
    // object to count as having that colour.
    auto* c = new QObject(parent);
    for (const char* name : {"UnmodifiedColor", "ModifiedValidColor", "InvalidColor"})
        c->setProperty(name, 0);
    return c;
}

TEST_F(PreferencesTest, StateColorsReachEveryControlThatHasThem)
{
    QObject form;
    auto* plain = new QObject(&form);  // a label or button: no colour members
    auto* direct = coloredControl(&form);
    auto* container = new QObject(&form);
    auto* nested = coloredControl(container);
    // The colours go in the order unmodified, invalid, modified valid. With false as the last
    // argument only direct children are reached, so the nested control keeps its 0. The second
    // call passes true and reaches it through the container.
    modKavloUtilities::SetStateColors(&form, 1, 2, 3, false);
    EXPECT_EQ(direct->property("UnmodifiedColor").toInt(), 1);
    EXPECT_EQ(direct->property("InvalidColor").toInt(), 2);
    EXPECT_EQ(direct->property("ModifiedValidColor").toInt(), 3);
    EXPECT_EQ(nested->property("UnmodifiedColor").toInt(), 0);
    // Setting the property blindly would have created it here. That it is still invalid shows that
    // objects without the member are skipped.
    EXPECT_FALSE(plain->property("UnmodifiedColor").isValid());
    modKavloUtilities::SetStateColors(&form, 4, 5, 6, true);
    EXPECT_EQ(nested->property("UnmodifiedColor").toInt(), 4);
    EXPECT_EQ(nested->property("InvalidColor").toInt(), 5);
    EXPECT_EQ(nested->property("ModifiedValidColor").toInt(), 6);

    QObject classified;
    // Only the third of the four colours has a matching property. It receives 13, and the missing
    // TopSecretColor is not created.
    classified.setProperty("SecretColor", 0);
    modKavloUtilities::SetClassificationColors(&classified, 11, 12, 13, 14);
    EXPECT_EQ(classified.property("SecretColor").toInt(), 13);
    EXPECT_FALSE(classified.property("TopSecretColor").isValid());
}

}  // namespace
