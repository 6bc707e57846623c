/*
 * Checks the rules behind the tree's context menus and keys, then the reading of the record facts
 * those rules work on. The rule tests need no database: they fill NodeFacts by hand, pass them to
 * Prepare and compare the resulting states as one line of text, or pass a key with its modifiers
 * to KeyEffect. The last test uses the editor fixture's data to see that ReadRecordFacts sets the
 * same facts from stored rows.
 */
#include "../editors/EditorFixture.h"

#include "tree/TreeNodeMenu.h"

namespace {

using TreeNodeMenu::KeyTarget;
using TreeNodeMenu::MenuStates;
using TreeNodeMenu::NodeFacts;

// "Action=1" / "Action=0" for the enabled states, "*Action" for pressed ones, sorted.
QString Describe(const MenuStates& s)
{
    QStringList out;
    for (const auto& [a, v] : s.enabled)
        out << a + (v ? "=1" : "=0");
    // Only actions that are pressed are written; one present with a false value leaves no trace in
    // the text.
    for (const auto& [a, v] : s.pressed)
        if (v)
            out << '*' + a;
    // Sorting frees the expected texts from the order of the containers and puts the starred
    // entries first, since '*' sorts before letters.
    out.sort();
    // With no actions at all the text is "disabled " with its trailing blank, which is how the
    // expected strings for such nodes are written.
    return (s.usable ? QStringLiteral("usable ") : QStringLiteral("disabled ")) + out.join(' ');
}

// Starts from an ordinary node: its menu is named after its entity, its parent is an unapproved
// record, the tree's root is a certification and a station may carry equipment. Cases that need
// other facts change them afterwards.
NodeFacts Node(const char* entity, bool approved, bool certifier, bool hasParent = true, bool parentApproved = false)
{
    NodeFacts n;
    n.entity = QString::fromLatin1(entity);
    n.menuName = n.entity;
    n.approved = approved;
    n.isCertifier = certifier;
    n.hasParent = hasParent;
    n.parentApproved = parentApproved;
    n.rootEntity = QStringLiteral("Certification");
    n.stationData = true;
    return n;
}

TEST(TreeNodeMenuRules, StatesFollowApprovalCertifierAndParent)
{
    struct Case
    {
        NodeFacts node;
        const char* expected;
    };
    // The missing station data alone turns the three equipment entries off; the record is a draft,
    // so deleting and renaming stay enabled.
    NodeFacts generic = Node("Station", false, false);
    generic.stationData = false;
    // The two references differ only in referenceToCert. It decides whether the menu is usable and
    // the referenced certification can be shown; deleting stays off in both, as the record is
    // approved and the user no certifier.
    NodeFacts reference = Node("Reference", true, false);
    reference.referenceToCert = false;
    NodeFacts referenceToCert = Node("Reference", true, false);
    referenceToCert.referenceToCert = true;
    // Homodyne switches off adding a receiver IF stage even though the record is a draft, while
    // deleting stays enabled.
    NodeFacts homodyne = Node("Sensitivity", false, false);
    homodyne.homodyne = true;
    NodeFacts link = Node("Link", false, false);
    // This link is approved and its user a certifier, so editing and deleting stay enabled as for
    // the draft link. The couplings make the difference in LinkView.
    NodeFacts linkWithCouplings = Node("Link", true, true);
    linkWithCouplings.linkHasCouplings = true;
    // Without a menu name there is nothing to open, whatever the rights: the result is disabled
    // and holds no actions.
    NodeFacts noMenu = Node("Power", false, false);
    noMenu.menuName.clear();
    // A transmitter at the root of its own window has no parent, so remove and replace are off
    // although nothing is approved.
    NodeFacts transmitterWindow = Node("Transmitter", false, false, false);
    transmitterWindow.rootEntity = QStringLiteral("Transmitter");
    // Own approval and parent approval act separately. A draft transmitter under an approved
    // station gets its adds as 1 but remove and replace as 0; an approved one under a draft
    // station gets the reverse. The Linear case has both approved and still gets 1 for remove and
    // replace, because the user is a certifier.
    const Case cases[] = {
        // Draft record, any user: everything the record allows.
        {Node("Station", false, false),
         "usable StationAddAnt=1 StationAddRx=1 StationAddTx=1 StationDelete=1 StationGeneric=1 StationRename=1"},
        // Approved record: a non-certifier gets a disabled station menu, a certifier a full one.
        {Node("Station", true, false),
         "disabled StationAddAnt=1 StationAddRx=1 StationAddTx=1 StationDelete=0 StationGeneric=0 StationRename=0"},
        {Node("Station", true, true),
         "usable StationAddAnt=1 StationAddRx=1 StationAddTx=1 StationDelete=1 StationGeneric=1 StationRename=1"},
        // A generic station: pressed, no equipment menus whatever the approval.
        {generic, "usable *StationGeneric StationAddAnt=0 StationAddRx=0 StationAddTx=0 StationDelete=1 "
                  "StationGeneric=1 StationRename=1"},
        // Transmitter under an approved station: adds follow its own record, remove follows the parent.
        {Node("Transmitter", false, false, true, true),
         "usable TransmitterAddFixedFreq=1 TransmitterAddHarmonic=1 TransmitterAddMultipleHarmonics=1 "
         "TransmitterAddPower=1 TransmitterAddSpuriousEm=1 TransmitterAddTunedFreq=1 TransmitterRemove=0 "
         "TransmitterReplace=0"},
        {Node("Transmitter", true, false, true, false),
         "usable TransmitterAddFixedFreq=0 TransmitterAddHarmonic=0 TransmitterAddMultipleHarmonics=0 "
         "TransmitterAddPower=0 TransmitterAddSpuriousEm=0 TransmitterAddTunedFreq=0 TransmitterRemove=1 "
         "TransmitterReplace=1"},
        // The window's own equipment record: nothing to remove it from.
        {transmitterWindow,
         "usable TransmitterAddFixedFreq=1 TransmitterAddHarmonic=1 TransmitterAddMultipleHarmonics=1 "
         "TransmitterAddPower=1 TransmitterAddSpuriousEm=1 TransmitterAddTunedFreq=1 TransmitterRemove=0 "
         "TransmitterReplace=0"},
        {Node("Linear", true, true, true, true), "usable AntennaRemove=1 AntennaReplace=1"},
        {Node("Station Location", false, false, true, true), "usable LocationRemove=0"},
        {Node("Certification", true, false),
         "usable CertificationAddLegacyData=0 CertificationAddStation=0 CertificationAddTrunking=0 CertificationDelete=1"},
        {reference, "disabled ReferenceDelete=0 ReferenceShowReferenced=0"},
        {referenceToCert, "usable ReferenceDelete=0 ReferenceShowReferenced=1"},
        {homodyne, "usable EmStageSensitivityAddRxIf=0 EmStageSensitivityDelete=1"},
        {link, "usable LinkDelete=1 LinkEdit=1 LinkView=0"},
        {linkWithCouplings, "usable LinkDelete=1 LinkEdit=1 LinkView=1"},
        {Node("Diagram", true, false), "usable Certification=1 CertificationLinkMode=0 CertificationStationsPalette=1"},
        {Node("Frequency", true, false), "disabled "},
        {noMenu, "disabled "},
    };
    // The entity alone would not tell a failing case, since Station and Transmitter occur several
    // times; approval and certifier are printed too.
    for (const Case& c : cases)
        EXPECT_EQ(Describe(TreeNodeMenu::Prepare(c.node)), QString::fromLatin1(c.expected))
            << c.node.entity.toStdString() << " approved " << c.node.approved << " certifier " << c.node.isCertifier;
}

TEST(TreeNodeMenuRules, KeysOfTheTree)
{
    struct Case
    {
        int key;
        bool shift, ctrl, alt;
        KeyTarget target;
    };
    // The modifiers must match as a whole. F10 opens the menu with Shift, but not alone and not
    // with Ctrl+Shift. Insert pastes with Shift, while Ctrl+Insert shares the MenuArrow result
    // with plain Delete and Alt+Down. Ctrl+Down goes to the last row, as plain PageDown does.
    const Case cases[] = {
        {Qt::Key_C, false, true, false, KeyTarget::Copy},
        {Qt::Key_C, true, true, false, KeyTarget::None},  // Ctrl+Shift+C is no copy
        {Qt::Key_X, false, true, false, KeyTarget::Cut},
        {Qt::Key_V, false, true, false, KeyTarget::Paste},
        {Qt::Key_V, false, false, false, KeyTarget::None},
        {Qt::Key_Insert, true, false, false, KeyTarget::Paste},
        {Qt::Key_Insert, false, true, false, KeyTarget::MenuArrow},
        {Qt::Key_Delete, false, false, false, KeyTarget::MenuArrow},
        {Qt::Key_Menu, false, false, false, KeyTarget::MenuKey},
        {Qt::Key_F10, true, false, false, KeyTarget::MenuKey},
        {Qt::Key_F10, false, false, false, KeyTarget::None},
        {Qt::Key_F10, true, true, false, KeyTarget::None},
        {Qt::Key_Down, false, false, true, KeyTarget::MenuArrow},
        {Qt::Key_Down, false, true, false, KeyTarget::LastRow},
        {Qt::Key_Down, false, false, false, KeyTarget::NextNode},
        {Qt::Key_Up, false, true, false, KeyTarget::FirstRow},
        {Qt::Key_PageDown, false, false, false, KeyTarget::LastRow},
        {Qt::Key_Right, true, false, false, KeyTarget::ExpandSubtree},
        {Qt::Key_Left, false, false, false, KeyTarget::Collapse},
        {Qt::Key_Space, false, false, false, KeyTarget::Open},
        {Qt::Key_A, false, false, false, KeyTarget::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TreeNodeMenu::KeyEffect(c.key, c.shift, c.ctrl, c.alt), c.target) << c.key;
}

class TreeNodeMenuData : public EditorTest
{
};

TEST_F(TreeNodeMenuData, RecordFactsComeFromTheDatabase)
{
    // Node sets stationData to true, so the false expected below can only come from reading
    // station 202.
    NodeFacts station = Node("Station", false, false);
    TreeNodeMenu::ReadRecordFacts(*dd, data, "Stations", "StationID = 202", station);
    EXPECT_FALSE(CBool(station.stationData));
    NodeFacts reference = Node("Reference", false, false);
    TreeNodeMenu::ReadRecordFacts(*dd, data, "CertificationReference", "ReferenceID = 2", reference);
    EXPECT_TRUE(CBool(reference.referenceToCert));
    NodeFacts link = Node("Link", false, false);
    TreeNodeMenu::ReadRecordFacts(*dd, data, "Links", "LinkID = 1", link);
    EXPECT_TRUE(link.linkHasCouplings);
    data->Execute("delete from Couplings where LinkID = 1");
    // Reads into the same object again: the true left by the first read has to be overwritten once
    // the couplings are gone.
    TreeNodeMenu::ReadRecordFacts(*dd, data, "Links", "LinkID = 1", link);
    EXPECT_FALSE(link.linkHasCouplings);
    // A key that is no key of the table reads nothing (its "or" would find other links' couplings).
    ASSERT_NE(Stored("select count(*) from Couplings"), "0");
    // Couplings of other links still exist, as checked just above, so a key passed on as a plain
    // condition would find them and turn the fact true.
    TreeNodeMenu::ReadRecordFacts(*dd, data, "Links", "LinkID = 1 or 1 = 1", link);
    EXPECT_FALSE(link.linkHasCouplings);
    const QStringList menus = TreeNodeMenu::AllNodeMenus(*dd);
    EXPECT_TRUE(menus.contains("Station"));
    // The menu list must name Antenna once, without duplicates.
    EXPECT_EQ(menus.count("Antenna"), 1);
}

}  // namespace
