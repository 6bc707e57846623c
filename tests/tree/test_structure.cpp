/*
 * Exercises the rules for building up a certification's structure: station names, trunking rows,
 * offered links, new links with their lines, and the list of existing stations. Most tests change
 * the fixture's data and read it back through the same connection. The two scratch tables,
 * tmpAvailableLink and tmpPlatforms, belong to objects that must be alive while the table is used,
 * so their tests open an inner scope and check after it that the table is gone.
 */
#include "../editors/EditorFixture.h"

#include "tree/TreeExistingStation.h"
#include "tree/TreeStructure.h"

#include <QMap>

namespace {

using TreeStructureTest = EditorTest;

TEST(TreeStructureNames, StationNameAndEquipmentFollowTheType)
{
    struct Case {
        const char* type;
        bool repeater;
        const char* name;
        bool data;
    };
    // The name is the text before the first hyphen, trimmed: "  Land  - Mobile-X" gives "Land" and
    // "-Odd" gives an empty name. Equipment is refused for a Target and for a repeater of a type
    // that otherwise carries it.
    const Case cases[] = {{"Fixed", false, "Fixed", true},          {"Radar-Land", false, "Radar", true},
                          {"  Land  - Mobile-X", false, "Land", true}, {"Target", false, "Target", false},
                          {"Land", true, "Land", false},             {"-Odd", false, "", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(TreeStructure::StationNameOfType(c.type), QString::fromLatin1(c.name)) << c.type;
        EXPECT_EQ(TreeStructure::StationCarriesEquipment(c.type, c.repeater), c.data) << c.type;
    }
}

TEST_F(TreeStructureTest, RepeatersMakeOneTrunkingRowAndCountUp)
{
    qint64 created = 0;
    // 0 stands for no trunking row. Certification 1 has to start without one for the counts below
    // to hold.
    ASSERT_EQ(TreeStructure::TrunkingIdOf(data, 1), 0);
    TreeStructure::CountRepeater(*dd, data, 1, created);
    ASSERT_GT(created, 0);
    EXPECT_EQ(TreeStructure::TrunkingIdOf(data, 1), created);
    EXPECT_EQ(Stored("select NumRepeaters from Trunking where CertificationID = 1"), "1");
    qint64 again = 0;
    TreeStructure::CountRepeater(*dd, data, 1, again);
    // The id is handed back only when a row was created. On the second call the row exists, so the
    // variable stays 0 and only NumRepeaters goes up.
    EXPECT_EQ(again, 0);
    EXPECT_EQ(Stored("select count(*) from Trunking where CertificationID = 1"), "1");
    EXPECT_EQ(Stored("select NumRepeaters from Trunking where CertificationID = 1"), "2");
    // A trunking system of the demo counts on from its own number.
    TreeStructure::CountRepeater(*dd, data, 3, again);
    EXPECT_EQ(Stored("select NumRepeaters from Trunking where CertificationID = 3"), "3");
}

// Writes each offer as transmitter>receiver, so 101>103 and 103>101 stay distinct, and sorts them
// so that the order of the offers does not matter.
QStringList Pairs(const QList<TreeStructure::LinkOffer>& offers)
{
    QStringList pairs;
    for (const auto& o : offers)
        pairs << QStringLiteral("%1>%2").arg(o.txId).arg(o.rxId);
    pairs.sort();
    return pairs;
}

TEST_F(TreeStructureTest, OfferHoldsAllowedUnlinkedDirectedPairs)
{
    // Fixed stations 101, 102, 103 with links both ways between 101-102 and 102-103.
    EXPECT_EQ(Pairs(TreeStructure::LinkOffers(data, 1, 1)), QStringList({"101>103", "103>101"}));
    // The target of the radar is generic: it receives, never transmits.
    EXPECT_TRUE(TreeStructure::LinkOffers(data, 2, 1).isEmpty());
    data->Execute("delete from Links where TxStationID = 201 and RxStationID = 202");
    // With its link deleted, the pair comes back in the direction 201 to 202 only.
    EXPECT_EQ(Pairs(TreeStructure::LinkOffers(data, 2, 1)), QStringList({"201>202"}));
    // Another table of allocation allows nothing here.
    EXPECT_TRUE(TreeStructure::LinkOffers(data, 1, 999).isEmpty());
    // A same-named pair is never offered.
    data->Execute("update Stations set Name = 'Fort Carver' where StationID = 103");
    // Stations 101 and 103 were the only unlinked pair, so the shared name leaves nothing to
    // offer.
    EXPECT_TRUE(TreeStructure::LinkOffers(data, 1, 1).isEmpty());
}

TEST_F(TreeStructureTest, ScratchListIsPrivateToTheConnectionAndGoes)
{
    // A second connection to the same database, to prove that it can't see the scratch table.
    auto other = std::make_shared<db::Connection>();
    other->Open(data->ConnectionString());
    {
        // The constructor fills the table with the same two pairs that LinkOffers gives for
        // certification 1, and leaving this scope removes it.
        TreeStructure::OfferTable table(data, 1, 1);
        EXPECT_EQ(table.Count(), 2);
        EXPECT_EQ(Stored("select count(*) from tmpAvailableLink"), "2");
        EXPECT_THROW(other->Execute("select count(*) from tmpAvailableLink"), std::exception);
    }
    EXPECT_THROW(data->Execute("select count(*) from tmpAvailableLink"), std::exception);
    other->Close();
}

TEST_F(TreeStructureTest, LinksReuseTheLineOfTheirStationsAndLeaveTheKnobUnplaced)
{
    // Both directions are added in one transaction, so the second call has to find the line the
    // first one wrote before it is committed.
    data->BeginTrans();
    const qint64 first = TreeStructure::AddLinkRows(*dd, data, 101, 103);
    const qint64 back = TreeStructure::AddLinkRows(*dd, data, 103, 101);
    data->CommitTrans();
    const QString line = Stored("select LineID from Links where LinkID = " + QString::number(first));
    EXPECT_EQ(Stored("select LineID from Links where LinkID = " + QString::number(back)), line);
    // The line keeps the station order of the link that created it, 101 then 103; the link back
    // doesn't add a second line in reverse.
    EXPECT_EQ(Stored("select count(*) from Lines where LineID = " + line + " and Station1ID = 101 and Station2ID = 103"),
              "1");
    // Both coordinates are -1 on the two new links, the value for a knob that has not been placed.
    EXPECT_EQ(Stored("select count(*) from Links where LinkID in (" + QString::number(first) + ", " +
                     QString::number(back) + ") and KnobLeft = -1 and KnobTop = -1"),
              "2");
    // The existing line of 101 and 102 is found in either order.
    const qint64 third = TreeStructure::AddLinkRows(*dd, data, 102, 101);
    EXPECT_EQ(Stored("select LineID from Links where LinkID = " + QString::number(third)), "1");
}

}  // namespace

namespace {

// Each station's equipment as the list gathers it: the rows of one joined query of stations with
// their transmitters, receivers and antennas, each row adding its "TX: ", "RX: " and "ANT: " line
// when the station's text does not hold it yet.
QMap<QString, QString> EquipmentByWalkingTheJoin(const ConnectionPtr& data)
{
    // The outer joins keep stations that have no equipment. They also multiply: two transmitters,
    // two receivers and two antennas give eight rows for one station, which is why repeated lines
    // have to be dropped.
    RecordsetPtr rs = data->Execute(
        "select c.CertificationID, s.StationID, s.Name, TxNomenclature, RxNomenclature, AntNomenclature from "
        "((((((Certification c inner join Stations s on c.CertificationID = s.CertificationID) left outer join "
        "StationTransmitter st on s.StationID = st.StationID) left outer join Transmitter t on st.TxID = t.TxID) "
        "left outer join StationReceiver sr on s.StationID = sr.StationID) left outer join Receiver r on "
        "sr.RxID = r.RxID) left outer join StationAntenna sa on s.StationID = sa.StationID) left outer join "
        "Antenna a on sa.AntID = a.AntID order by c.CertificationID, s.Name");
    QMap<QString, QString> memo;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // Looking the station up creates its entry, so one without equipment is still in the
        // result, with an empty text.
        QString& text = memo[CStr(rs->Fields("StationID").Value())];
        const std::pair<const char*, const char*> kinds[] = {
            {"TX: ", "TxNomenclature"}, {"RX: ", "RxNomenclature"}, {"ANT: ", "AntNomenclature"}};
        for (const auto& [prefix, field] : kinds) {
            const Variant v = rs->Fields(field).Value();
            // A Null name comes from an outer join that found no equipment of this kind.
            if (IsNull(v))
                continue;
            const QString line = prefix + CStr(v);
            // Line breaks around both texts make the search match whole lines; otherwise "TX: AB"
            // in the text would hide a later "TX: A".
            if (!("\r\n" + text + "\r\n").contains("\r\n" + line + "\r\n"))
                text += (text.isEmpty() ? "" : "\r\n") + line;
        }
    }
    return memo;
}

TEST_F(TreeStructureTest, PlatformListShowsEveryStationWithItsEquipmentOnceAndGoes)
{
    // Station 303 carries two transmitters and receivers; a second antenna of the same name is
    // listed once.
    data->Execute("insert into StationAntenna (StationAntennaID, StationID, AntID) values (99, 303, 4)");
    auto other = std::make_shared<db::Connection>();
    other->Open(data->ConnectionString());
    {
        // Builds tmpPlatforms on construction and drops it at the end of this scope.
        TreeExistingStation::PlatformTable table(data);
        // One row for each station, however many rows the joins give for it.
        EXPECT_EQ(Stored("select count(*) from tmpPlatforms"), Stored("select count(*) from Stations"));
        struct Case {
            const char* station;
            QStringList lines;
        };
        // The names are read from the equipment tables, so the expected lines follow the data and
        // not fixed texts.
        const QString tx4 = "TX: " + Stored("select TxNomenclature from Transmitter where TxID = 4");
        const QString tx3 = "TX: " + Stored("select TxNomenclature from Transmitter where TxID = 3");
        const QString rx4 = "RX: " + Stored("select RxNomenclature from Receiver where RxID = 4");
        const QString rx3 = "RX: " + Stored("select RxNomenclature from Receiver where RxID = 3");
        const QString ant4 = "ANT: " + Stored("select AntNomenclature from Antenna where AntID = 4");
        const QString ant3 = "ANT: " + Stored("select AntNomenclature from Antenna where AntID = 3");
        const Case cases[] = {
            {"202", {}},
            {"102", {"TX: " + Stored("select TxNomenclature from Transmitter where TxID = 1"),
                     "RX: " + Stored("select RxNomenclature from Receiver where RxID = 1"),
                     "ANT: " + Stored("select AntNomenclature from Antenna where AntID = 1")}},
            // In the order the joined rows first turn each up: the first transmitter with the
            // first receiver and both antennas, then the second receiver, then the second
            // transmitter.
            {"303", {tx4, rx4, ant4, ant3, rx3, tx3}},
        };
        for (const Case& c : cases) {
            const QString memo = Stored(QString("select Equipments from tmpPlatforms where StationID = ") + c.station);
            // Compares the whole text, so the order of the lines counts as well as their content.
            // Station 202 has an empty list and therefore an empty text.
            EXPECT_EQ(memo, c.lines.join("\r\n")) << c.station;
        }
        // Every station, as the joined rows give it.
        const QMap<QString, QString> walked = EquipmentByWalkingTheJoin(data);
        // The helper gathers the lines in plain code, which checks the table's content
        // independently for the stations the cases above leave out.
        for (auto it = walked.cbegin(); it != walked.cend(); ++it)
            EXPECT_EQ(Stored("select Equipments from tmpPlatforms where StationID = " + it.key()), it.value())
                << it.key().toStdString();
        RecordsetPtr rows = table.Rows();
        ASSERT_FALSE(rows->IsEOF());
        // The rows come sorted by name: the first holds the smallest one.
        EXPECT_EQ(CStr(rows->Fields("Name").Value()), Stored("select min(Name) from Stations"));
        EXPECT_THROW(other->Execute("select count(*) from tmpPlatforms"), std::exception);
    }
    EXPECT_THROW(data->Execute("select count(*) from tmpPlatforms"), std::exception);
    other->Close();
}

}  // namespace
