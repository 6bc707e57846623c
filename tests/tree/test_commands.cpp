/*
 * Checks the rules behind the tree's menu commands: which command an action name stands for, how
 * the links of a certification are counted, and what is worked out before a station is put into a
 * certification. The table of actions is tested without a database. The other tests run on the
 * demo data and add rows of their own where it lacks a case. The station rules cover equipment
 * present in another version, and a free place and name in the diagram.
 */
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
        // The value handed to the new record can be all that separates two actions: fixed and
        // tuned frequencies share kind and entity and differ in true and false.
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
        // Ends the test on an unknown name, since the pointer is used right after.
        ASSERT_NE(cmd, nullptr) << c.action;
        EXPECT_EQ(cmd->kind, c.kind) << c.action;
        EXPECT_EQ(cmd->entity, QString::fromLatin1(c.entity)) << c.action;
        EXPECT_EQ(cmd->fieldValues, c.values) << c.action;
    }
    // Names compare exactly; menu names carry no command.
    EXPECT_EQ(TreeCommands::Find("transmitterremove"), nullptr);
    EXPECT_EQ(TreeCommands::Find("Station"), nullptr);
    // removeDuplicates returns how many entries it took out, so 0 means that no action name occurs
    // twice.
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
    // A text that is no key counts nothing; each field is one of the stations'.
    EXPECT_EQ(TreeCommands::CheckLinks(data, "CertificationID = 99 or 1 = 1").links, 0);
    // One field named twice is no key either, so the links of certification 2 must not be counted.
    EXPECT_EQ(TreeCommands::CheckLinks(data, "CertificationID = 99 and CertificationID = 2").links, 0);
    // Station 201 belongs to certification 2, so naming both must count the same links as naming
    // the station alone.
    EXPECT_EQ(TreeCommands::CheckLinks(data, "CertificationID = 2 and StationID = 201").links,
              TreeCommands::CheckLinks(data, "StationID = 201").links);
}

class StationRules : public EditorTest
{
};

TEST_F(StationRules, OtherVersionsOfTheStationsEquipmentInTheTargetAreListed)
{
    // Certification 4 gets a newer version of the radar transmitter that station 201 uses.
    data->Execute("insert into Transmitter (TxID, TxNomenclature, Approved, Timestamp, CoordinationID, Proxy, "
                  "TxRadarComm) select 50, TxNomenclature, Approved, '2026-04-01 10:00:00', CoordinationID, Proxy, "
                  "TxRadarComm from Transmitter where TxID = 2");
    // Station 401 belongs to certification 4, so this row brings transmitter 50 into that
    // certification. It shares its name with transmitter 2 but has another key and time stamp,
    // which makes it another version.
    data->Execute("insert into StationTransmitter (StationTransmitterID, StationID, TxID) values (99, 401, 50)");
    struct Case
    {
        const char* certification;
        const char* station;
        bool conflict;
    };
    // The first key is the certification that would receive the station, the second the station
    // itself. Sharing the very same record is no conflict; only a different version of it is.
    const Case cases[] = {
        {"CertificationID = 4", "StationID = 201", true},   // another version of TxID 2
        {"CertificationID = 2", "StationID = 201", false},  // the very same records
        {"CertificationID = 1", "StationID = 201", false},  // nothing in common
        {"CertificationID = 2", "StationID = 401", true},   // and the other way round
    };
    for (const Case& c : cases) {
        const QString lines = TreeCommands::CheckStationVersionConflicts(*dd, data, c.certification, c.station);
        EXPECT_EQ(!lines.isEmpty(), c.conflict) << c.certification << " " << c.station << ": " << lines.toStdString();
        if (c.conflict) {
            EXPECT_TRUE(lines.startsWith("Transmitter: SR-2700")) << lines.toStdString();
            // Listed without its version parts: approval, time stamp and coordination id.
            for (const char* part : {"pproved", "/2025", "/2026", "J/F 12"})
                EXPECT_FALSE(lines.contains(part)) << part << " in " << lines.toStdString();
            // One conflict gives one line, with no line break after it.
            EXPECT_EQ(lines.count("\r\n"), 0);
        }
    }
}

TEST_F(StationRules, FreeStationPlaceAndNameInACertification)
{
    struct Case
    {
        const char* name;
        QList<std::tuple<const char*, int, int>> stations;  // name, left, top
        const char* base;
        const char* wantName;
        int left, top;
    };
    QList<std::tuple<const char*, int, int>> all;
    // Fills the whole grid: 4 rows from 3840 to 8970 and 8 columns from 1710 to 13680, which makes
    // 32 stations, all named S.
    for (int top = 3840; top <= 8970; top += 1710)
        for (int left = 1710; left <= 13680; left += 1710)
            all.append({"S", left, top});
    // An empty certification gives left 0, not the first cell at 1710. A station at 1700, 3900 is
    // close enough to take the cell at 1710, 3840, so 3420 is next. Names compare without regard
    // to case: Tower and tower1 are taken, which leaves Tower2. With every cell taken, the place
    // falls back to the first column of the last row.
    const Case cases[] = {
        {"no stations", {}, "Tower", "Tower", 0, 3840},
        {"first cell taken", {{"A", 1710, 3840}}, "Tower", "Tower", 3420, 3840},
        {"near the first cell", {{"A", 1700, 3900}}, "Tower", "Tower", 3420, 3840},
        {"far from every cell", {{"A", 1200, 1500}}, "A", "A1", 1710, 3840},
        {"names taken", {{"Tower", 1710, 5550}, {"tower1", 3420, 5550}}, "Tower", "Tower2", 1710, 3840},
        {"every cell taken", all, "S", "S1", 1710, 8970},
    };
    // Counts on through all the cases, so no station number is used twice.
    int id = 9000;
    for (const Case& c : cases) {
        // Removes the stations of the previous case, which would otherwise take cells and names in
        // this one.
        data->Execute("delete from Stations where CertificationID = 99");
        for (const auto& [name, left, top] : c.stations)
            data->Execute(QString("insert into Stations (StationID, CertificationID, Name, [Left], [Top]) values "
                                  "(%1, 99, '%2', %3, %4)")
                              .arg(++id)
                              .arg(name)
                              .arg(left)
                              .arg(top));
        const TreeCommands::StationPlace p =
            TreeCommands::FindFreeStationPosition(data, 99, QString::fromLatin1(c.base));
        EXPECT_EQ(p.name, c.wantName) << c.name;
        EXPECT_EQ(p.left, c.left) << c.name;
        EXPECT_EQ(p.top, c.top) << c.name;
    }
    // The station being placed does not stand in its own way.
    data->Execute("delete from Stations where CertificationID = 99");
    data->Execute("insert into Stations (StationID, CertificationID, Name, [Left], [Top]) values (42, 99, 'Mast', 1710, 3840)");
    // The last argument leaves station 42 out of the search. It is the only one there, so the
    // result is that of an empty certification: left 0 and the name without a number.
    const TreeCommands::StationPlace own = TreeCommands::FindFreeStationPosition(data, 99, "Mast", "StationID = 42");
    EXPECT_EQ(own.name, "Mast");
    EXPECT_EQ(own.left, 0);
}

}  // namespace
