// Super and child logical records over the demo data: which records a certification, test case
// or compliance check uses, which records use a record, shared and approved use, legacy
// certifications, child-table joins and list views.
#include "test_logical_fixture.h"

#include "dictionary/RecordsetAccess.h"

#include <algorithm>

namespace {

// Sorts as text, so "10" comes before "2", and the expected lists are written in that order. The
// list is taken by value, which leaves the caller's own order alone.
QStringList SortedNames(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

}  // namespace

TEST_F(DemoDictionaryTest, ChildRecordsOfASuperRecordAreListedOnce)
{
    // A certification without stations or stages, for the case in which the relations exist but
    // lead to no rows.
    Data("insert into Certification (CertificationID, Agency, System, Stage, Approved) "
         "values (9, 'AF', 'No stations yet', 1, 'Unapproved')");
    struct Case {
        const char* superKind;
        const char* superKey;
        const char* childKind;
        QStringList keys;
    } cases[] = {
        // Transmitter 1 hangs at three stations of certification 1, twice at one of them.
        {"Certification", "CertificationID = 1", "Transmitter", {"TxID = 1"}},
        {"Certification", "CertificationID = 3", "Transmitter", {"TxID = 3", "TxID = 4", "TxID = 5"}},
        {"Certification", "CertificationID = 3", "Receiver", {"RxID = 3", "RxID = 4", "RxID = 5"}},
        // Stage locations and station locations together; location 8 is named by both.
        {"Certification", "CertificationID = 1", "Location",
         {"LocationID = 1", "LocationID = 2", "LocationID = 3", "LocationID = 4"}},
        {"Certification", "CertificationID = 3", "Location", {"LocationID = 6", "LocationID = 7", "LocationID = 8"}},
        {"Certification", "CertificationID = 9", "Transmitter", {}},
        {"TestCase", "TestCaseID = 2", "Certification", {"CertificationID = 3"}},
        {"Transmitter", "TxID = 1", "Certification", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.superKey) + " " + c.childKind);
        // Sorting sets the order aside here but keeps repeats, so a child listed twice would still
        // fail the comparison.
        EXPECT_EQ(SortedNames(dd->GetChildLogicalRecordSqlKeys(c.superKind, c.superKey, c.childKind, data)), c.keys);
    }
    // A pair of kinds with no road between them gives no recordset at all, where the variant
    // returning keys gives an empty list. A caller has to test the pointer before reading.
    EXPECT_FALSE(dd->GetChildLogicalRecords("Transmitter", "TxID = 1", "Certification", data, false));
    // The id names the record by its contents, that is name, approval, time and coordination id,
    // and not by its number TxID.
    EXPECT_EQ(dd->GetChildLogicalRecordSqlIds("Certification", "CertificationID = 1", "Transmitter", data),
              QStringList{"TxNomenclature = 'MRL-7000' and Approved = 'Approved' and "
                          "Timestamp = #3/11/2025 2:20:05 PM# and CoordinationID = 'J/F 12'"});

    // The same rows for several super records at once, their keys listed in a table.
    Data("create table TmpSuperKeys (SqlKey TEXT(255))");
    Data("insert into TmpSuperKeys (SqlKey) values ('CertificationID = 1')");
    Data("insert into TmpSuperKeys (SqlKey) values ('CertificationID = 4')");
    // Transmitter 1 comes from certification 1, as in the cases above, and 6 and 7 from
    // certification 4. The result is one recordset for both, without telling which super record a
    // row belongs to in this check.
    EXPECT_EQ(SortedNames(Column(dd->GetChildLogicalRecordsOfTempTable("Certification", "TmpSuperKeys", "Transmitter",
                                                                   data, false),
                            "TxID")),
              (QStringList{"1", "6", "7"}));
    EXPECT_EQ(SortedNames(Column(dd->GetChildLogicalRecordsOfTempTable("Certification", "TmpSuperKeys", "Location", data,
                                                                   false),
                            "LocationID")),
              (QStringList{"1", "10", "2", "3", "4", "9"}));
    // The table now holds keys of two kinds. The two certification keys match no test case and do
    // no harm, so the answer is that of test case 1 alone.
    Data("insert into TmpSuperKeys (SqlKey) values ('TestCaseID = 1')");
    EXPECT_EQ(Column(dd->GetChildLogicalRecordsOfTempTable("TestCase", "TmpSuperKeys", "Certification", data, false),
                     "CertificationID"),
              QStringList{"1"});
    // The table name is put into the query as a name, so text that carries a condition along has
    // to be refused.
    EXPECT_THROW(dd->GetChildLogicalRecordsOfTempTable("Certification", "TmpSuperKeys where 1=1 or SqlKey",
                                                       "Transmitter", data, false),
                 VbError);
    // A super key that is no key text never reaches the query.
    EXPECT_THROW(dd->GetChildLogicalRecordSqlKeys("Certification", "CertificationID = 1 or 1 = 1", "Transmitter", data),
                 VbError);
    // The failures above reach the caller as exceptions and are not shown to the user as well.
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(DemoDictionaryTest, ChildRecordsOfEverySuperRecordAtOnceKeepEachRecordsOrder)
{
    // A station keyed before the others that names a transmitter the later stations name too,
    // and a location by both roads: the order is the stations', then their links', not the keys'.
    Data("insert into Stations (StationID, CertificationID, Name) values (50, 3, 'First')");
    Data("insert into StationTransmitter (StationID, TxID) values (50, 3)");
    Data("insert into StationLocation (StationID, LocationID) values (50, 1)");
    // The child table is listed beside the child kind because the keys are built from a table's
    // rows, while the query goes by kind.
    const struct {
        const char* superKind;
        const char* superTable;
        const char* childKind;
        const char* childTable;
    } cases[] = {
        {"Certification", "Certification", "Transmitter", "Transmitter"},
        {"Certification", "Certification", "Receiver", "Receiver"},
        {"Certification", "Certification", "Antenna", "Antenna"},
        {"Certification", "Certification", "Location", "Location"},
        {"TestCase", "TestCase", "Certification", "Certification"},
        {"ComplianceCheck", "ComplianceCheck", "StdCurve", "StdCurve"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.superKind) + " " + c.childKind);
        // Each super record's rows from the roads in turn, a row met again left out.
        QHash<QString, QStringList> all;
        // The result is a list of recordsets, one for each road, such as stages and stations for
        // locations. They have to be read in the given order, since that order decides where a
        // child first appears.
        for (RecordsetPtr road : dd->GetChildLogicalRecordsOfAll(c.superKind, c.childKind, data)) {
            for (; !ddrs::AtEnd(road); ddrs::MoveNext(road)) {
                // ParentKey says which super record a row belongs to. The reference creates the
                // list when a parent is met for the first time, so rows of different parents may
                // be mixed.
                QStringList& keys = all[ddrs::Text(road, QStringLiteral("ParentKey"))];
                const QString key = dd->MakeSqlKey(c.childTable, road);
                // A child met again, at another station or by the other road, keeps its first
                // place. This mirrors what the call for a single super record returns.
                if (!keys.contains(key))
                    keys << key;
            }
            ddrs::Close(road);
        }
        // Counts the super records compared, so that an empty table cannot pass as agreement.
        int records = 0;
        RecordsetPtr supers = ddrs::OpenReadOnly(data, QStringLiteral("select * from ") + c.superTable);
        for (; !ddrs::AtEnd(supers); ddrs::MoveNext(supers), ++records) {
            const QString superKey = dd->MakeSqlKey(c.superTable, supers);
            SCOPED_TRACE(superKey.toStdString());
            // From "CertificationID = 1" the field name CertificationID is taken and its value
            // read from the row, giving "1", the form in which ParentKey is stored above. A super
            // record without children is missing from the hash and yields an empty list, which is
            // what the single call must return too. Nothing is sorted, so the order is compared as
            // well.
            EXPECT_EQ(all.value(CStr(ddrs::Value(supers, clsDD_Dsp::ExtractFieldNameFromSqlKey(superKey, 1)))),
                      dd->GetChildLogicalRecordSqlKeys(c.superKind, superKey, c.childKind, data));
        }
        ddrs::Close(supers);
        EXPECT_GT(records, 0);
    }
    // For kinds without a road this call gives an empty list, in contrast to the empty pointer of
    // GetChildLogicalRecords.
    EXPECT_TRUE(dd->GetChildLogicalRecordsOfAll("Transmitter", "Certification", data).isEmpty());
}

TEST_F(DemoDictionaryTest, SuperRecordsSharedAndApprovedUse)
{
    EXPECT_EQ(Column(dd->GetParentLogicalRecords("Transmitter", "TxID = 1", data), "CertificationID"),
              QStringList{"1"});
    // Transmitter 1 stands at several stations, but all of them belong to certification 1. Sharing
    // is counted by super records and not by stations.
    EXPECT_FALSE(dd->IsShared("Transmitter", "TxID = 1", data));
    // Certification 2 (newer than 1) puts transmitter 1 at one of its stations as well.
    Data("insert into StationTransmitter (StationTransmitterID, StationID, TxID) values (900, 201, 1)");
    // The newer certification 2 comes first; the order is by age and not by key.
    EXPECT_EQ(Column(dd->GetParentLogicalRecords("Transmitter", "TxID = 1", data), "CertificationID"),
              (QStringList{"2", "1"}));
    EXPECT_TRUE(dd->IsShared("Transmitter", "TxID = 1", data));

    // The last case shows that a recommendation has no kind above it that uses it: the record is
    // returned as its own parent.
    struct Case {
        const char* kind;
        const char* key;
        const char* column;
        QStringList parents;   // newest first
    } cases[] = {
        {"Location", "LocationID = 8", "CertificationID", {"3"}},
        {"Location", "LocationID = 4", "CertificationID", {"1"}},
        {"Certification", "CertificationID = 3", "TestCaseID", {"2"}},
        {"Recommendation", "RecommendationID = 3", "RecommendationID", {"3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Column(dd->GetParentLogicalRecords(c.kind, c.key, data), c.column), c.parents);
    }
    // Nothing uses a table of allocation as a child, so there is no recordset, and the question of
    // sharing is answered with no instead of an error.
    EXPECT_FALSE(dd->GetParentLogicalRecords("TableOfAllocation", "ToaID = 1", data));
    EXPECT_FALSE(dd->IsShared("TableOfAllocation", "ToaID = 1", data));

    // Certification 1 is approved, 2 is not; certification 4 (unapproved) alone uses location 9.
    struct Approved {
        const char* kind;
        const char* key;
        const char* skip;
        bool used;
    } approved[] = {
        {"Transmitter", "TxID = 1", "", true},
        {"Transmitter", "TxID = 1", "CertificationID = 1", false},
        {"Transmitter", "TxID = 1", "CertificationID = 2", true},
        {"Location", "LocationID = 9", "", false},
        {"Recommendation", "RecommendationID = 1", "", true},
        {"Recommendation", "RecommendationID = 1", "RecommendationID = 1", false},
        {"Recommendation", "RecommendationID = 3", "", false},
        {"TableOfAllocation", "ToaID = 1", "", false},
    };
    for (const Approved& c : approved) {
        SCOPED_TRACE(std::string(c.key) + " skip " + c.skip);
        // The skipped key takes one super record out of the question. Transmitter 1 is now used by
        // 1 and 2: skipping the approved 1 leaves the unapproved 2 and gives false, while skipping
        // 2 leaves 1 and gives true. A recommendation counts as its own user, so skipping it
        // leaves nothing.
        EXPECT_EQ(dd->IsUsedInApprovedLogicalRecord(c.kind, c.key, data, c.skip), c.used);
    }
    EXPECT_TRUE(TakeMessages().isEmpty());

    // Here a malformed key is reported in a message and an empty pointer comes back, while the
    // child functions above throw. Callers of the two directions have to handle failure
    // differently.
    EXPECT_FALSE(dd->GetParentLogicalRecords("Transmitter", "TxID = 1 or 1 = 1", data));
    const QStringList shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith("Error getting Certifications using Transmitter with SqlKey TxID = 1 or "
                                         "1 = 1\r\n\r\nThe key text"));
}

TEST_F(DemoDictionaryTest, TopRowOfAChildRowAndLegacyCertifications)
{
    // The search goes upwards, from station 201 to the certification that owns it.
    RecordsetPtr top = dd->GetLogicalRecordByChildSqlKey("Certification", "Stations", "StationID = 201", data, false);
    EXPECT_EQ(Column(top, "CertificationID"), QStringList{"2"});
    // A station location lies two levels below the certification. It must lead to the same top row
    // as station 101 one level below, so the two answers are compared with each other.
    EXPECT_EQ(dd->GetLogicalRecordSqlKeyByChildSqlKey("Certification", "StationLocation", "StationLocationID = 1", data),
              dd->GetLogicalRecordSqlKeyByChildSqlKey("Certification", "Stations", "StationID = 101", data));
    // The number of a frequency row is not known here, so it is looked up through its transmitter
    // 5, and the way back must end at that same transmitter.
    EXPECT_EQ(dd->GetLogicalRecordSqlKeyByChildSqlKey("Transmitter", "TxFreq",
                                                      "TxFreqID = " + Column(Rows("select TxFreqID from TxFreq "
                                                                                  "where TxID = 5"),
                                                                             "TxFreqID")
                                                                          .first(),
                                                      data),
              "TxID = 5");
    // A child row that belongs to no top row is a failure for the caller.
    EXPECT_THROW(dd->GetLogicalRecordSqlKeyByChildSqlKey("Certification", "Stations", "StationID = 9999", data),
                 VbError);

    // A record is legacy when a certification with legacy data uses it, not just when it is that
    // certification. Transmitter 1 and location 4 belong to certification 1 and count; location 9
    // belongs to certification 4 and does not.
    struct Case {
        const char* kind;
        const char* key;
        bool legacy;
    } cases[] = {
        {"Certification", "CertificationID = 1", true},
        {"Certification", "CertificationID = 3", false},
        {"Transmitter", "TxID = 1", true},
        {"Location", "LocationID = 4", true},
        {"Location", "LocationID = 9", false},
        {"StdCurve", "StdCurveID = 1", false},
    };
    // This row makes certification 1 a legacy one and has to be in place before the cases run.
    Data("insert into LegacyData (LegacyDataID, CertificationID, Source) values (1, 1, 'old system')");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(dd->IsPartOfLegacyRecord(c.kind, c.key), c.legacy);
    }
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(DemoDictionaryTest, ChildTableJoinsAndRows)
{
    // The two tables have no direct relation, so the join goes through StationLocation, which the
    // caller does not name. Each step is put in parentheses and becomes the left side of the next.
    EXPECT_EQ(dd->GetChildJoinSql("Stations", "Location"),
              "((Stations inner join StationLocation on Stations.StationID = StationLocation.StationID) inner join "
              "Location on StationLocation.LocationID = Location.LocationID)");
    EXPECT_EQ(dd->GetChildJoinSql("Certification", "Stations"),
              "(Certification inner join Stations on Certification.CertificationID = Stations.CertificationID)");
    EXPECT_EQ(Column(dd->GetChildRecords("Certification", "CertificationID = 1", "Stations", data, false), "StationID"),
              (QStringList{"101", "102", "103"}));
    EXPECT_EQ(SortedNames(dd->GetChildRecordSqlKeys("Stations", "StationID = 303", "Location", data)),
              QStringList{"LocationID = 8"});
    // Naming the relation that would be used anyway changes nothing; the name matters once two
    // relations join the same tables, as below.
    EXPECT_EQ(dd->GetChildRecordSqlKeys("Certification", "CertificationID = 2", "Stations", data,
                                        "Certification-Stations"),
              (QStringList{"StationID = 201", "StationID = 202"}));
    // The parentheses in this key would close the condition around it and add another, so it has
    // to be refused before the query is built.
    EXPECT_THROW(dd->GetChildRecordSqlKeys("Certification", "CertificationID = 2) or (1 = 1", "Stations", data),
                 VbError);

    // A relation named by the caller is used even when the dictionary lists another one first.
    Dict("insert into DD_Dsp_Relation (JoinName, Table1, Table2) values ('Certification-Stations-Agency', "
         "'Certification', 'Stations')");
    // This relation gets two pairs of fields, where the existing one has a single pair. The second
    // pair in the join text is what tells which of the two was used.
    Dict("insert into DD_Dsp_Relation_Fields (JoinName, Field1, Field2) values ('Certification-Stations-Agency', "
         "'CertificationID', 'CertificationID')");
    Dict("insert into DD_Dsp_Relation_Fields (JoinName, Field1, Field2) values ('Certification-Stations-Agency', "
         "'Agency', 'Name')");
    // The joins asked for above may have left the old relations in memory; without this call the
    // new one might not be found.
    dd->ClearAllCaches();
    EXPECT_EQ(dd->GetChildJoinSql("Certification", "Stations", "Certification-Stations-Agency"),
              "(Certification inner join Stations on Certification.CertificationID = Stations.CertificationID and "
              "Certification.Agency = Stations.Name)");

    RecordsetPtr view = dd->GetListViewInfo("Antenna");
    ASSERT_TRUE(view);
    // The order is checked on the values as read, since a sort in the test would hide a wrong one.
    QStringList order = Column(view, "DisplayOrder");
    EXPECT_FALSE(order.isEmpty());
    // Compares as numbers, because as text "10" would come before "2" and a right order would look
    // wrong.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end(), [](const QString& a, const QString& b) {
        return a.toInt() < b.toInt();
    }));
    // The apostrophe must be taken as part of the name and not end the text in the query. An
    // unknown view gives an open recordset without rows, so a caller can read on without testing
    // for an empty pointer.
    RecordsetPtr none = dd->GetListViewInfo("Operator's view");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->IsEOF());
    EXPECT_TRUE(TakeMessages().isEmpty());
}
