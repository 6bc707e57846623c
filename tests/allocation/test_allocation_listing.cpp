// The allocation viewer's listing table.
#include "ToaFixture.h"

#include "allocation/AllocationListing.h"

// Follows the listing table HelpFreqAllocTable from the check of its key to the queries over it,
// on a fresh copy of the demo data. CheckedKey passes a plain ToaID condition and turns one with
// further SQL into an empty string. Prepare takes the checked key and answers true when it has
// built the listing, false when the one that stands is still current. Query and the counts read
// what Prepare filled, so it has to run first.
TEST_F(ToaTest, ListingIsBuiltOncePerTableVersion)
{
    const QString key = AllocationListing::CheckedKey(data, QStringLiteral("ToaID = %1").arg(demoToaId));
    ASSERT_EQ(key, QStringLiteral("ToaID = %1").arg(demoToaId));
    EXPECT_TRUE(AllocationListing::CheckedKey(data, "ToaID = 1 or 1=1").isEmpty());
    EXPECT_TRUE(AllocationListing::Prepare(data, key));
    EXPECT_FALSE(AllocationListing::Prepare(data, key));
    // Every row is an allocated station class of a rule of the table, in a band of the table.
    EXPECT_GT(Count("HelpFreqAllocTable"), 0);
    // LFreq is LowFreq over a million: 30000000 goes with 30.
    EXPECT_EQ(Count("HelpFreqAllocTable where LFreq * 1000000 <> LowFreq and LowFreq <> 0"), 0);
    EXPECT_EQ(Count("HelpFreqAllocTable where PrimarySecondary not in ('PRI', 'SEC', '')"), 0);
    // A new version is listed anew.
    data->Execute(QStringLiteral("update TableOfAllocation set Timestamp = #1/2/2030# where ToaID = %1").arg(demoToaId));
    EXPECT_TRUE(AllocationListing::Prepare(data, key));
}

TEST_F(ToaTest, HiddenGroupsFoldTheirRows)
{
    const QString key = AllocationListing::CheckedKey(data, QStringLiteral("ToaID = %1").arg(demoToaId));
    AllocationListing::Prepare(data, key);
    struct Case {
        const char* name;
        // The flags hide, in order, the bands, the station classes and the station types.
        AllocationListing::Shown shown;
        QStringList headings;
    };
    const Case cases[] = {
        {"all", {false, false, false},
         {"LowFreq", "HighFreq", "Low Freq (MHz)", "High Freq (MHz)", "Radio Service", "PRI/SEC", "Stn Class Code",
          "Station Class", "FROM Station", "TO Station"}},
        {"types hidden (the default)", {},
         {"LowFreq", "HighFreq", "Low Freq (MHz)", "High Freq (MHz)", "Radio Service", "PRI/SEC", "Stn Class Code",
          "Station Class"}},
        {"classes and types hidden", {false, true, true},
         {"LowFreq", "HighFreq", "Low Freq (MHz)", "High Freq (MHz)", "Radio Service", "PRI/SEC"}},
        {"only services", {true, true, true}, {"Radio Service"}},
    };
    // The cases go from most columns to fewest, so no case may have more rows than the one before;
    // -1 means there is none yet.
    long previous = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AllocationListing::Headings(c.shown), c.headings);
        RecordsetPtr rs = AllocationListing::Query(data, c.shown);
        EXPECT_EQ(rs->Fields().Count(), c.headings.size());
        const long rows = rs->RecordCount();
        if (previous >= 0) {
            EXPECT_LE(rows, previous);
        }
        previous = rows;
    }
    // previous now holds the last case's rows, one for each service.
    EXPECT_EQ(previous, Count("(select distinct RadioService from HelpFreqAllocTable)"));
}
