// Domain rules the constraints call (point-to-point flag, modulation type, short rise time) and
// the choice of the current table of allocation, over the demo data.
#include "test_logical_fixture.h"

namespace {

// One row with the given columns, as the constraint evaluator hands a data row over.
RecordsetPtr Row(const ConnectionPtr& c, const QString& columns)
{
    // A select without a from clause gives exactly one row of constants, so a test can state just
    // the columns that a rule reads, or leave them out. The caller writes the values as SQL and
    // gives each its column name with "as".
    auto rs = std::make_shared<db::Recordset>();
    rs->Open("select " + columns, c, db::adOpenStatic, db::adLockReadOnly, db::adCmdText);
    return rs;
}

}  // namespace

TEST_F(DemoDictionaryTest, PointToPointFlagFollowsStationTypeAndBandsOfTransmittedModes)
{
    // The flag is needed when three things meet: the station is Fixed or Transport, it is the
    // transmitting end of the link, and a requested range meets one of the bands. The edges count:
    // 935000000 to 936000000 needs the flag, while 935000001 to 940999999 falls between two bands
    // and does not.
    struct Case {
        const char* sid;
        double low, high;
        bool transmitting;   // the station is the link's transmitting end
        bool needed;
    } cases[] = {
        {"Fixed", 100e6, 200e6, true, false},
        {"Transport", 940e6, 942e6, true, true},
        {"Fixed", 935000001, 940999999, true, false},   // between bands 1 and 2
        {"Fixed", 935e6, 936e6, true, true},             // touches the upper edge of band 1
        {"Fixed", 15350000000.0, 16e9, true, true},      // touches the upper edge of band 3
        {"Fixed", 21e9, 21.8e9, true, true},             // touches the lower edge of band 5
        {"Land", 940e6, 942e6, true, false},
        {"Fixed", 940e6, 942e6, false, false},           // only the receiving end
    };
    // Each case gets ids of its own, from 9001 for the station and 9501 for its partner. Rows of
    // earlier cases stay in the tables but hang at other stations and cannot change the answer.
    int id = 9000;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sid) + " " + std::to_string(c.low));
        ++id;
        const int station = id, other = id + 500;
        Data(QStringLiteral("insert into Stations (StationID, CertificationID, SID) values (%1, 1, '%2')")
                 .arg(station).arg(c.sid));
        Data(QStringLiteral("insert into Stations (StationID, CertificationID, SID) values (%1, 1, 'Fixed')").arg(other));
        // Swapping the two ends is all that makes the station a receiving one. The partner is
        // always Fixed, so in the last case a Fixed station does transmit in the band, just not
        // the one asked about.
        Data(QStringLiteral("insert into Links (LinkID, LineID, TxStationID, RxStationID) values (%1, 0, %2, %3)")
                 .arg(id).arg(c.transmitting ? station : other).arg(c.transmitting ? other : station));
        Data(QStringLiteral("insert into Couplings (CouplingID, LinkID, TransmitterID) values (%1, %1, 0)").arg(id));
        Data(QStringLiteral("insert into LinkEquipments (LinkEqID, CouplingID) values (%1, %1)").arg(id));
        // The frequencies are written as plain whole numbers, 15350000000 and not in exponent
        // form. The same id serves as the key of the mode and as its link to the equipment row.
        Data(QStringLiteral("insert into RequestedModes (ReqModeID, LinkEqID, LowFreq, HighFreq) values (%1, %1, %2, %3)")
                 .arg(id).arg(QString::number(c.low, 'f', 0), QString::number(c.high, 'f', 0)));
        EXPECT_EQ(dd->StationPointToPointFlagNeeded(QStringLiteral("StationID = %1").arg(station), data), c.needed);
    }
    // The key becomes part of a query, so text with a further condition must raise an error
    // instead of widening the search.
    EXPECT_THROW(dd->StationPointToPointFlagNeeded("StationID = 101 or 1 = 1", data), VbError);
}

TEST_F(DemoDictionaryTest, ModulationTypeAndRiseTimeRules)
{
    // Type A refuses K as fifth character: 16K0F3E has F there and passes, 16K0K7W has K and
    // fails. Type P asks for K, so 1M00K passes. 1M0 has no fifth character, which suits A, where
    // nothing is refused, but not P, where K is missing. An empty or unknown type sets no rule.
    struct Modulation {
        const char* type;
        const char* emDes;
        bool valid;
    } modulations[] = {
        // The fifth character of the designator is the modulation of the main carrier.
        {"A", "16K0F3E", true},  {"A", "16K0K7W", false}, {"A", "1M00K", false}, {"A", "1M0", true},
        {"P", "1M00F", false},   {"P", "1M00G", false},   {"P", "1M00K", true},  {"P", "1M0", false},
        {"", "1M00F", true},     {"X", "", true},
    };
    for (const Modulation& m : modulations) {
        SCOPED_TRACE(std::string(m.type) + " " + m.emDes);
        EXPECT_EQ(dd->ModulationTypeValid(Row(data, QStringLiteral("'%1' as ModulationType, '%2' as EmDes")
                                                        .arg(m.type, m.emDes))),
                  m.valid);
    }

    // How short is too short depends on the fifth character. With M a time of 5e-8 needs a reason
    // and 2e-7 does not; with P 5e-8 is still accepted and 5e-9 is not. One short time is enough,
    // whether rise or fall, and a Null time counts as not short. Radar type 5 needs no reason even
    // at 5e-9.
    struct Rise {
        const char* radarType;
        const char* emDes;
        const char* rise;
        const char* fall;
        bool needed;
    } rises[] = {
        {"5", "1M00M", "5e-9", "5e-9", false},
        {"1", "1M00M", "5e-8", "Null", true},
        {"1", "1M00M", "2e-7", "2e-7", false},
        {"1", "1M00P", "5e-8", "Null", false},
        {"1", "1M00P", "Null", "5e-9", true},
        {"8", "1M00K", "5e-9", "Null", true},
        {"", "1M00Q", "5e-8", "Null", true},
        {"2", "1M0", "5e-8", "Null", true},   // no fifth character: both thresholds apply
        {"2", "1M00M", "Null", "Null", false},
    };
    for (const Rise& r : rises) {
        SCOPED_TRACE(std::string(r.radarType) + " " + r.emDes + " " + r.rise + " " + r.fall);
        // Rise and fall go in without quotes, so that "5e-8" becomes a number and "Null" a real
        // Null; radar type and designator are quoted as text.
        EXPECT_EQ(dd->JustifyShortRiseTimeNeeded(Row(
                      data, QStringLiteral("'%1' as RadarType, '%2' as EmDes, %3 as PulseRiseTime, %4 as PulseFallTime")
                                .arg(r.radarType, r.emDes, r.rise, r.fall))),
                  r.needed);
    }
    // A row without the columns needs no justification.
    EXPECT_FALSE(dd->JustifyShortRiseTimeNeeded(Row(data, "1 as Other")));
}

TEST_F(DemoDictionaryTest, CurrentTableOfAllocationWithItsFallBacks)
{
    // The two blanks at the end belong to the message, as the second sentence follows directly.
    const char* fallBack = "WARNING: A Table of Allocation for this record was not found.  ";
    struct Toa {
        int id;
        const char* approved;
        const char* coordination;
        const char* timestamp;
    };
    // A table with the record's own coordination id comes first, and there an approved one wins
    // over an unapproved one even if older; between two approved ones the newer wins. Without one
    // of its own, the search turns to 'Kye' and 'J/F 12'. An approved Kye table is taken without a
    // message, even when a newer J/F 12 table exists, while an approved J/F 12 table brings a
    // warning.
    struct Case {
        const char* name;
        std::vector<Toa> tables;
        const char* coordination;
        const char* key;
        QStringList messages;
    } cases[] = {
        {"approved of its own", {{1, "Approved", "J/F 12", "2026-01-15 12:00:00"}}, "J/F 12", "ToaID = 1", {}},
        {"the newer approved one",
         {{1, "Approved", "NTIA", "2026-01-15 12:00:00"}, {2, "Approved", "NTIA", "2026-02-01 08:00:00"}},
         "NTIA", "ToaID = 2", {}},
        {"an approved older one beats an unapproved newer one",
         {{1, "Approved", "NTIA", "2026-01-15 12:00:00"}, {2, "Unapproved", "NTIA", "2026-02-01 08:00:00"}},
         "NTIA", "ToaID = 1", {}},
        {"only unapproved of its own", {{4, "Unapproved", "NAVY", "2026-01-15 12:00:00"}}, "NAVY", "ToaID = 4",
         {"WARNING: Using Unapproved Table of Allocation."}},
        {"approved Kye, no message",
         {{5, "Approved", "Kye", "2026-01-15 12:00:00"}, {1, "Approved", "J/F 12", "2026-01-16 12:00:00"}}, "XYZ",
         "ToaID = 5", {}},
        {"unapproved Kye", {{6, "Unapproved", "Kye", "2026-01-15 12:00:00"}}, "XYZ", "ToaID = 6",
         {QString(fallBack) + "Using Unapproved TOA with Coordination ID of 'Kye'"}},
        {"approved J/F 12 for a quoted id", {{1, "Approved", "J/F 12", "2026-01-15 12:00:00"}}, "O'Brien and 1 = 1",
         "ToaID = 1", {QString(fallBack) + "Using Approved TOA with Coordination ID of 'J/F 12'"}},
        {"unapproved J/F 12", {{7, "Unapproved", "J/F 12", "2026-01-15 12:00:00"}}, "XYZ", "ToaID = 7",
         {QString(fallBack) + "Using Unapproved TOA with Coordination ID of 'J/F 12'"}},
        {"another authority's table of the same time is not taken",
         {{1, "Approved", "NTIA", "2026-01-15 12:00:00"}, {2, "Approved", "NAVY", "2026-01-15 12:00:00"},
          {3, "Approved", "J/F 12", "2026-01-01 12:00:00"}},
         "NAVY", "ToaID = 2", {}},
        {"none at all", {}, "J/F 12", "", {"Can't find a suitable Table of Allocation."}},
    };
    // With NTIA and NAVY tables of the same timestamp, NAVY has to give ToaID 2. A lookup that
    // took the latest time and then searched by that time alone could end at ToaID 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The demo data has tables of its own, which would take part in the choice, so each case
        // starts from none.
        Data("delete from TableOfAllocation");
        for (const Toa& t : c.tables)
            Data(QStringLiteral("insert into TableOfAllocation (ToaID, ToaName, Approved, CoordinationID, Timestamp) "
                                "values (%1, 'Table %1', '%2', '%3', #%4#)")
                     .arg(t.id)
                     .arg(t.approved, t.coordination, t.timestamp));
        // The id is compared as plain text: "O'Brien and 1 = 1" neither breaks the query nor
        // matches every row, but simply finds no table of its own and falls back.
        EXPECT_EQ(dd->LatestToaSqlKey(QString::fromUtf8(c.coordination)), c.key);
        EXPECT_EQ(TakeMessages(), c.messages);
    }
    // A Null id matches no table of its own.
    EXPECT_EQ(dd->LatestToaSqlKey(Null()), QString());
    // This relies on the last case having left the table empty, so that no fallback is found
    // either. A case with tables placed after it would change the answer.
    EXPECT_EQ(TakeMessages(), QStringList{"Can't find a suitable Table of Allocation."});
}
