// The policy library: which policies concern a set of bands, the checks of an edited policy, and
// the add, change and delete as stored.
#include "ApprovalFixture.h"

#include "approval/PolicyLibrary.h"
#include "approval/RecommendationLibrary.h"

// Checks band overlap and the edit rules on plain values, then stores policies and filters
// recommendations in the fixture's database. In a band passed to these functions a high end of 0
// means a single frequency. The recommendation filter is an SQL condition that
// PrepareRecommendationBands returns for use in a later query, and DropRecommendationBands ends
// its use.
TEST(PolicyLibrary, PoliciesConcernOverlappingBands)
{
    // One range and one single frequency, with a gap between them: 201 to 499 falls into the gap
    // and is not listed, while 50 to 100 touches the first band at 100 and is.
    const std::vector<PolicyBand> bands = {{100, 200}, {500, 0}};
    struct Case {
        const char* name;
        // An empty optional is a bound the policy does not have, which is different from the 0
        // used in bands.
        std::optional<double> low, high;
        bool listed;
    } cases[] = {
        {"no band", std::nullopt, std::nullopt, true},
        {"150 to 600", 150.0, 600.0, true},
        {"single 500", 500.0, std::nullopt, true},
        {"201 to 499", 201.0, 499.0, false},
        {"up to the band's low end", 50.0, 100.0, true},
        {"high without low", std::nullopt, 500.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PolicyRow p;
        p.low = c.low;
        p.high = c.high;
        EXPECT_EQ(PolicyConcernsBands(p, bands), c.listed);
    }
}

TEST(PolicyLibrary, EditChecks)
{
    EXPECT_EQ(CheckPolicyEdit(200.0, 100.0, "x"), "High Frequency must be greater than Low Frequency.");
    EXPECT_EQ(CheckPolicyEdit(std::nullopt, 100.0, "x"), "Low Frequency is required if a High Frequency is specified.");
    // Equal bounds are accepted, as the next check shows, so the empty text is the only thing left
    // to refuse.
    EXPECT_EQ(CheckPolicyEdit(100.0, 100.0, ""), "Policy is required.");
    EXPECT_EQ(CheckPolicyEdit(100.0, 100.0, "x"), "");
    EXPECT_EQ(CheckPolicyEdit(std::nullopt, std::nullopt, "x"), "");
}

TEST_F(ApprovalTest, PoliciesAreStoredAtOnce)
{
    // Clearing the table lets the count of listed policies below depend on the added one alone.
    data->Execute("delete from Policy");
    PolicyRow p;
    p.policy = "Use directional antennas.";
    p.low = 6000000000.0;
    p.high = 7000000000.0;
    // AddPolicy writes the new id back into p, and the later queries, ModifyPolicy and
    // DeletePolicy rely on it.
    AddPolicy(*dd, data, p);
    EXPECT_GT(p.id, 0);
    const QString where = " from Policy where PolicyID = " + QString::number(p.id);
    EXPECT_EQ(Stored("select Reference is Null" + where), "1");
    std::vector<PolicyRow> listed = LoadPolicies(data, {{6500000000.0, 0}});
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].policy, "Use directional antennas.");
    EXPECT_TRUE(LoadPolicies(data, {{100, 200}}).empty());

    p.reference = "";
    p.low.reset();
    p.high.reset();
    ModifyPolicy(data, p);
    EXPECT_EQ(Stored("select Reference" + where), "");
    // Each "is Null" test counts 1, so 2 means that both cleared bounds were stored as Null and
    // not as 0.
    EXPECT_EQ(Stored("select (LowFreq is Null) + (HighFreq is Null)" + where), "2");
    DeletePolicy(data, p);
    EXPECT_EQ(Stored("select count(*)" + where), "0");
}

TEST_F(ApprovalTest, RecommendationsLibraryListsRowsMeetingTheBands)
{
    data->Execute("delete from Recommendation");
    data->Execute("insert into Recommendation (RecommendationID, Name, Recommendation, LowFreq, HighFreq) values "
                  "(1, 'a', 'band', 100, 200)");
    data->Execute("insert into Recommendation (RecommendationID, Name, Recommendation, LowFreq, HighFreq) values "
                  "(2, 'b', 'no band', 5, Null)");
    struct Case {
        const char* name;
        double low, high;
        bool listed;
    } cases[] = {
        {"150 to 170", 150, 170, true}, {"200 to 300", 200, 300, true}, {"single 100", 100, 0, true},
        {"201 to 300", 201, 300, false}, {"50 to 250 covers it", 50, 250, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bands are prepared again for each case without a drop in between, so a new call has to
        // replace the earlier bands. If "single 100" stayed in force, row 1 would wrongly be
        // listed for 201 to 300.
        const QString filter = PrepareRecommendationBands(data, {{c.low, c.high}});
        EXPECT_EQ(Stored("select count(*) from Recommendation where RecommendationID = 1 and " + filter),
                  c.listed ? "1" : "0");
        EXPECT_EQ(Stored("select count(*) from Recommendation where RecommendationID = 2 and " + filter), "1");
    }
    DropRecommendationBands(data);
    // Without bands there is no condition at all, so a caller must not append the result after an
    // "and".
    EXPECT_TRUE(PrepareRecommendationBands(data, {}).isEmpty());
    EXPECT_EQ(RecommendationSqlKeyOf(data, "band"), "RecommendationID = 1");
    EXPECT_EQ(RecommendationSqlKeyOf(data, "not in the library"), "");
    EXPECT_EQ(RecommendationTextOf(data, "RecommendationID = 1"), std::optional<QString>("band"));
    // An unknown key gives no value, which a caller can tell from an empty recommendation text.
    EXPECT_FALSE(RecommendationTextOf(data, "RecommendationID = 99").has_value());
}
