// The station types a station's kind offers in the name dialog, the first choice, and which names
// a station may be given.
#include "certification/StationNaming.h"
#include "shared/StationRules.h"

#include <gtest/gtest.h>

using namespace StationNaming;

TEST(StationNaming, KindsWithSeveralTypesOfferThem)
{
    const std::vector<StationType> types = {{"Radar - Land", "Radar"}, {"Radar-Air", "Radar"}, {"Radar-Sea", "Radar"},
                                            {"Fixed", "Fixed"},        {"Land", "Land"},       {"Land Mobile", "Land"},
                                            {"METAIDS Ground", "METAIDS"}, {"METAIDS Sonde", "METAIDS"}};
    struct Case {
        const char* sid;
        QStringList captions;
        int preselected;
    };
    const Case cases[] = {
        {"Radar", {"Land", "Airborne", "Ship"}, 0},       // a dropped kind: Land first
        {"Radar-Sea", {"Land", "Airborne", "Ship"}, 2},   // the station's own type
        {"Land Mobile", {"Land", "Land Mobile"}, 1},
        {"Fixed", {}, -1},                                // a single type: no choice
        {"METAIDS Ground", {}, -1},                       // never for METAIDS kinds
        {"Unknown Type", {}, -1},                         // a type the table lacks
        {"", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sid);
        int preselected = 99;
        QStringList captions;
        for (const TypeOption& o : TypeOptions(types, c.sid, &preselected))
            captions << o.caption;
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(preselected, c.preselected);
    }
    EXPECT_EQ(TypeOptions(types, "Radar", nullptr)[0].type, "Radar - Land");
}

TEST(StationNaming, NamesMustBeGivenAndFree)
{
    using StationRules::NamedStation;
    const std::vector<NamedStation> stations = {{1, "North Relay"}, {2, "South Relay"}};
    const QString taken =
        QStringLiteral("A station with this name already exists under this system.\r\nPlease enter a different name.");
    struct Case {
        const char* name;
        qint64 id;
        QString problem;
    };
    const Case cases[] = {
        {"", 1, "Please enter a station name."},
        {"SOUTH relay", 1, taken},
        {"north RELAY", 1, ""}, // its own name in another letter case
        {"East Relay", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StationRules::NameRefusal(c.name, c.id, stations), c.problem);
    }

    // The diagram names a new station "alpha" beside "Alpha": each may keep its own name exactly,
    // but neither may take the other's in any letter case.
    const std::vector<NamedStation> pair = {{1, "Alpha"}, {2, "alpha"}};
    const Case kept[] = {
        {"alpha", 2, ""},
        {"Alpha", 1, ""},
        {"ALPHA", 2, taken},
        {"alpha", 1, taken},
        {"Alpha", 2, taken},
    };
    for (const Case& c : kept) {
        SCOPED_TRACE(std::string(c.name) + " for " + std::to_string(c.id));
        EXPECT_EQ(StationRules::NameRefusal(c.name, c.id, pair), c.problem);
    }
}
