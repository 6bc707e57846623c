// Relation paths through the record trees of the built dictionary and the join texts along them.
#include "DictionaryFixture.h"

TEST_F(DictionaryTest, PathsAndInnerJoinsFollowTheRecordTrees)
{
    struct Case {
        const char* main;
        const char* query;
        const char* alias;
        QStringList path;
        const char* join;
    } cases[] = {
        {"Stations", "Stations", "", {"Stations"}, "Stations"},
        {"Certification", "Stations", "T", {"Certification", "Stations"},
         "(Certification as T0 inner join Stations as T1 on T0.CertificationID = T1.CertificationID)"},
        // Down from a certification into a transmitter it uses.
        {"Certification", "Transmitter", "", {"Certification", "Stations", "StationTransmitter", "Transmitter"},
         "(((Certification inner join Stations on Certification.CertificationID = Stations.CertificationID) inner join "
         "StationTransmitter on Stations.StationID = StationTransmitter.StationID) inner join Transmitter on "
         "StationTransmitter.TxID = Transmitter.TxID)"},
        // Up from an emission to the certification.
        {"TxEmDes", "Certification", "",
         {"TxEmDes", "TxFreq", "Transmitter", "StationTransmitter", "Stations", "Certification"},
         "(((((TxEmDes inner join TxFreq on TxFreq.TxFreqID = TxEmDes.TxFreqID) inner join Transmitter on "
         "Transmitter.TxID = TxFreq.TxID) inner join StationTransmitter on Transmitter.TxID = StationTransmitter.TxID) "
         "inner join Stations on Stations.StationID = StationTransmitter.StationID) inner join Certification on "
         "Certification.CertificationID = Stations.CertificationID)"},
        // The main table below the query table of one record: the path runs from the query table.
        {"Stations", "Certification", "", {"Certification", "Stations"},
         "(Certification inner join Stations on Certification.CertificationID = Stations.CertificationID)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.main) + " -> " + c.query);
        EXPECT_EQ(dd->JoinTables(c.main, c.query), c.path);
        EXPECT_EQ(dd->JoinSql(c.main, c.query, c.alias), c.join);
    }
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(DictionaryTest, TablesWithoutPathRaiseTheNoPathErrorAndLeaveNoRetryMark)
{
    struct Case {
        const char* main;
        const char* query;
    } cases[] = {
        {"Trunking", "Stations"},           // side by side under one top table
        {"StdCurveSegment", "TxFreq"},      // unrelated records
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.main);
        try {
            dd->JoinSql(c.main, c.query);
            ADD_FAILURE() << "no error";
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number(), 0x80040200L);
            EXPECT_TRUE(e.Description().startsWith("Error in clsDD_Dsp.JoinTables.  No relation path from table "))
                << e.Description().toStdString();
        }
        // The next request behaves normally.
        EXPECT_EQ(dd->JoinTables("Stations", "Certification"), (QStringList{"Certification", "Stations"}));
    }
}

TEST_F(DictionaryTest, OuterJoinsOfSeveralPathsShareTheirCommonTables)
{
    EXPECT_EQ(dd->ComplexJoinSql("Certification", {"Certification"}), "Certification");
    EXPECT_EQ(dd->ComplexJoinSql("Certification", {"Stations", "StationTransmitter", "CertificationStage", "Stations"}),
              "(((Certification left outer join Stations on Certification.CertificationID = Stations.CertificationID) "
              "left outer join StationTransmitter on Stations.StationID = StationTransmitter.StationID) left outer join "
              "CertificationStage on Certification.CertificationID = CertificationStage.CertificationID)");
    // A second branch below a table already left behind joins a copy of it.
    EXPECT_EQ(dd->ComplexJoinSql("Certification", {"StationTransmitter", "StationReceiver"}),
              "((((Certification left outer join Stations on Certification.CertificationID = Stations.CertificationID) "
              "left outer join StationTransmitter on Stations.StationID = StationTransmitter.StationID) left outer join "
              "Stations as B1 on Certification.CertificationID = B1.CertificationID) left outer join StationReceiver on "
              "B1.StationID = StationReceiver.StationID)");
    EXPECT_TRUE(TakeMessages().isEmpty());
}
