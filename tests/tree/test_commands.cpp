#include "../editors/EditorFixture.h"

#include "tree/TreeCommands.h"

namespace {

TEST(TreeCommandTable, ActionsMapToTheirCommands)
{
    using TreeCommands::Kind;
    struct Case
    {
        const char* action;
        Kind kind;
        const char* entity;
        Variant values;
    };
    const Case cases[] = {
        {"TransmitterAddFixedFreq", Kind::AddChild, "Frequency", true},
        {"TransmitterAddTunedFreq", Kind::AddChild, "Frequency", false},
        {"StationAddLocationNew", Kind::AddChild, "Station Location", QStringLiteral("C")},
        {"CertificationAddTrunking", Kind::AddOnce, "Trunking Information", Variant()},
        {"TransmitterRemove", Kind::Delete, "", Variant()},
        {"ReferenceDelete", Kind::Delete, "", Variant()},
        {"StationDelete", Kind::StationDelete, "", Variant()},
        {"CertificationLinksSummary", Kind::LinksSummary, "", Variant()},
        {"ReferencesExisting", Kind::AddExistingReference, "", Variant()},
        {"ReferenceShowReferenced", Kind::ShowReferenced, "", Variant()},
    };
    for (const Case& c : cases) {
        const TreeCommands::Command* cmd = TreeCommands::Find(QString::fromLatin1(c.action));
        ASSERT_NE(cmd, nullptr) << c.action;
        EXPECT_EQ(cmd->kind, c.kind) << c.action;
        EXPECT_EQ(cmd->entity, QString::fromLatin1(c.entity)) << c.action;
        EXPECT_EQ(cmd->fieldValues, c.values) << c.action;
    }
    // Names compare exactly; menu names carry no command.
    EXPECT_EQ(TreeCommands::Find("transmitterremove"), nullptr);
    EXPECT_EQ(TreeCommands::Find("Station"), nullptr);
    EXPECT_EQ(TreeCommands::ActionNames().removeDuplicates(), 0);
}

class TreeLinkCheck : public EditorTest
{
};

TEST_F(TreeLinkCheck, LinksOfTheCertificationAreCounted)
{
    const TreeCommands::LinkCheck none = TreeCommands::CheckLinks(data, "CertificationID = 99");
    EXPECT_EQ(none.links, 0);
    const TreeCommands::LinkCheck two = TreeCommands::CheckLinks(data, "CertificationID = 2");
    EXPECT_EQ(two.links, 1);
    EXPECT_LE(two.complete, two.links);
}

}  // namespace
