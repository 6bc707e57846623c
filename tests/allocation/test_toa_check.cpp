// The consistency check of a table of allocation, read from the working tables.
#include "ToaFixture.h"

#include "allocation/ToaCheck.h"

TEST_F(ToaTest, DemoTablePassesEveryCheck)
{
    clsToaWorkspace& w = Open();
    const auto sections = ToaCheck::Run(w);
    ASSERT_TRUE(sections);
    // The fourteen checks of the table's rules, then the bands' edges and numbers.
    ASSERT_EQ(sections->size(), 15u);
    EXPECT_EQ(sections->back().heading, QStringLiteral("Checking for bands that overlap or share a number."));
    for (const ToaCheck::Section& s : *sections)
        EXPECT_TRUE(s.rows.isEmpty()) << s.heading.toStdString() << ": " << s.rows.join(" | ").toStdString();
    // Nothing of the check stays behind.
    EXPECT_EQ(Count("sqlite_temp_master where name = 'TmpToa_Check'"), 0);
}

TEST_F(ToaTest, EachFindingOfAFaultyTable)
{
    clsToaWorkspace& w = Open();
    w.Run("insert into TmpToa_StationPalette (ToaID, PaletteType, PaletteIconFilename, DisplayOrder) values (0, 'Unused', 'u.bmp', 99)");
    w.Run("insert into TmpToa_StationType (ToaID, StationType, PaletteType, StationIconFilename, GenericIconFilename) "
          "select 0, 'Lonely', PaletteType, 'l.bmp', 'lg.bmp' from TmpToa_StationPalette where DisplayOrder = "
          "(select min(DisplayOrder) from TmpToa_StationPalette)");
    w.Run("insert into TmpToa_RadioService (ToaID, RadioService) values (0, 'Nothing')");
    w.Run("insert into TmpToa_StationClass (ToaID, StationClassCode, Name, Description) values (0, 'ABC', 'ABC Long code', 'd')");
    w.Run("insert into TmpToa_StationClass (ToaID, StationClassCode, Name, Description) values (0, 'QQ', null, 'd')");
    w.Run("update TmpToa_StationClass set Name = 'FX Fixed' where StationClassCode = 'FX'");
    const auto sections = ToaCheck::Run(w);
    ASSERT_TRUE(sections);
    const auto rowsOf = [&](int check) { return (*sections)[check - 1].rows; };
    EXPECT_EQ(rowsOf(1), QStringList{"Unused"});
    EXPECT_EQ(rowsOf(2), QStringList{"Lonely"});
    EXPECT_EQ(rowsOf(4), QStringList{"Nothing"});
    EXPECT_EQ(rowsOf(5), QStringList{"Nothing"});
    EXPECT_EQ(rowsOf(9), (QStringList{"ABC: ABC Long code (d)", "QQ:  (d)"}));
    EXPECT_EQ(rowsOf(13), QStringList{"Nothing"});
    // A name that repeats its code is found for codes of any length; a missing name is marked.
    const QStringList named = rowsOf(14);
    EXPECT_TRUE(named.contains("ABC: ABC Long code (d)"));
    EXPECT_TRUE(named.contains("QQ: <MISSING> (d)"));
    EXPECT_TRUE(std::any_of(named.begin(), named.end(), [](const QString& r) { return r.startsWith("FX: FX Fixed ("); }));
    const QStringList text = ToaCheck::Paragraphs(*sections);
    EXPECT_TRUE(text.contains("    Unused"));
    EXPECT_TRUE(text.contains(ToaCheck::Good()));
}

TEST_F(ToaTest, PrimarySecondaryChecks)
{
    clsToaWorkspace& w = Open();
    // A (service, band) with an allocated class but no mark; a mark without any class.
    const QVariant pair = Scalar("select RadioService from TmpToa_AllocationRadioService");
    const QVariant high = Scalar("select HighFreq from TmpToa_AllocationRadioService where RadioService = '" + pair.toString() + "'");
    w.Run("delete from TmpToa_AllocationRadioService where RadioService = '" + pair.toString() + "' and HighFreq = " +
          QString::number(high.toDouble(), 'g', 17));
    w.Run("insert into TmpToa_AllocationRadioService (ToaID, AllocationSeq, RadioService, LowFreq, HighFreq, PrimarySecondary) "
          "values (0, 0, 'Nothing', 1, 2, 'S')");
    const auto sections = ToaCheck::Run(w);
    ASSERT_TRUE(sections);
    EXPECT_EQ((*sections)[9].rows, QStringList{pair.toString() + ", " + NumberToText(high.toDouble())});
    EXPECT_EQ((*sections)[10].rows, QStringList{"Nothing, 1 - 2"});
}

TEST_F(ToaTest, CancelEndsTheCheckWithoutAReportAndLeavesNoTableOfItsOwn)
{
    // Before check 6 makes its table of pairs, and after (during check 7).
    for (const int cancelAt : {6, 8}) {
        SCOPED_TRACE(cancelAt);
        clsToaWorkspace& w = Open();
        w.DropTxStationTypeRadioService();
        const long before = WorkingTables();
        int asked = 0;
        const auto sections = ToaCheck::Run(w, [&](int step, const QString&) {
            ++asked;
            return step == cancelAt;
        });
        EXPECT_FALSE(sections);
        EXPECT_EQ(Count("sqlite_temp_master where name = 'TmpToa_Check'"), 0);
        EXPECT_EQ(Count("sqlite_temp_master where name = 'TmpToa_TxStationTypeRadioService'"), 0);
        EXPECT_EQ(WorkingTables(), before);
        EXPECT_FALSE(w.TxStationTypeRadioServiceRecordSet);
        EXPECT_GT(asked, cancelAt - 2);
    }
}

TEST_F(ToaTest, CancelOnceThePairsOfCheckTenAreBuiltEndsTheRunThere)
{
    // The demo table passes every check, so each check asks once; check 10 asks a second time
    // once its table of pairs stands.
    clsToaWorkspace& w = Open();
    QList<int> steps;
    const auto sections = ToaCheck::Run(w, [&](int step, const QString& line) {
        steps << step;
        return step == 11 && steps.count(11) == 2 && line.startsWith("Checking for allocated bands without");
    });
    EXPECT_FALSE(sections);
    EXPECT_EQ(steps.count(11), 2);
    EXPECT_EQ(steps.last(), 11);
    EXPECT_EQ(Count("sqlite_temp_master where name = 'TmpToa_Check'"), 0);
}
