// New station names and the link rules of a table of allocation, with the explanation of a refusal.
#include "certification/DiagramRules.h"

#include <gtest/gtest.h>

using namespace DiagramRules;

// Each case gives a wanted name, the names already taken and the result. A free name comes back
// untouched; a taken one has its trailing number raised until the result is free.
TEST(DiagramRules, NewStationsGetTheFirstFreeName)
{
    struct Case {
        const char* name;
        QStringList taken;
        const char* want;
    };
    // When a number is raised, the space before it goes too: "Radar 9" becomes "Radar10", while a
    // name without a number goes on with 2. Case counts, so "radar" is free beside "Radar". The
    // last two cases need more than six digits and more than 16 signed bits.
    const Case cases[] = {
        {"Repeater", {}, "Repeater"},
        {"Repeater", {"Repeater"}, "Repeater2"},
        {"Repeater", {"Repeater2", "Repeater"}, "Repeater3"},
        {"Radar 9", {"Radar 9"}, "Radar10"},
        {"Radar 5", {"Radar 5"}, "Radar6"},
        {"123", {"123"}, "124"},
        {"radar", {"Radar"}, "radar"},
        {"Stn 999999", {"Stn 999999"}, "Stn1000000"},
        {"Fixed 32767", {"Fixed 32767"}, "Fixed32768"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UniqueStationName(QString::fromLatin1(c.name), c.taken), QString::fromLatin1(c.want));
    }
}

TEST(DiagramRules, RefusedLinksExplainWhatMayBeLinked)
{
    // Each rule reads transmitter, then receiver. The messages list the types in the order of
    // these rules.
    const std::vector<LinkRule> rules = {
        {"Fixed", "Fixed"}, {"Fixed", "Land"}, {"Land", "Fixed"}, {"Aircraft", "Land"}, {"Ship", "Fixed"}};
    const QString br = QStringLiteral("\r\n\r\n");
    const QString tail = QStringLiteral("Try again by clicking the transmitting end of a link.");
    struct Case {
        const char* tx;
        const char* rx;
        bool allowed;
        QString message;
    };
    // A refusal names who may transmit to the receiver, then where the transmitter may link, then
    // where the receiver may link. Land to Land has no third part because both ends are the same
    // type.
    const Case cases[] = {
        {"Fixed", "Land", true, ""},
        {"Land", "Land", false,
         "Link from Land to Land not allowed." + br + "You may draw a link from Fixed, or Aircraft to Land." + br +
             "You may draw a link from Land to Fixed." + br + tail},
        {"Aircraft", "Fixed", false,
         "Link from Aircraft to Fixed not allowed." + br + "You may draw a link from Fixed, Land, or Ship to Fixed." +
             br + "You may draw a link from Aircraft to Land." + br + "You may draw a link from Fixed to Fixed, or Land." +
             br + tail},
        {"Radar", "Target", false,
         "Link from Radar to Target not allowed." + br + "Target may not be on the receiving end of any link." + br +
             "Radar may not be on the transmitting end of any link." + br +
             "Target may not be on the transmitting end of any link." + br + tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tx) + " to " + c.rx);
        // The old text proves that an allowed link clears the message instead of leaving it as it
        // was.
        QString message = QStringLiteral("stale");
        EXPECT_EQ(IsLinkAllowed(rules, c.tx, c.rx, &message), c.allowed);
        EXPECT_EQ(message, c.message);
    }
    // Ship stands only on the transmitting side of a rule, which is enough; Target stands in none.
    EXPECT_TRUE(CanTransmit(rules, "Ship"));
    EXPECT_FALSE(CanTransmit(rules, "Target"));
}
