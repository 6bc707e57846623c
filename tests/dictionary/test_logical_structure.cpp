// Logical-record structure and key metadata read from the built dictionary, and the key counter
// over the demo data.
#include "test_logical_fixture.h"

namespace {

// Reads one column straight from a database with a select written in the test, through a static,
// read-only recordset. The tests use the result as the expected side of a comparison with what dd
// returns. Rows keep the order of the query, so a select without an order by gives no fixed order.
QStringList DictColumn(const ConnectionPtr& c, const QString& sql, const QString& field)
{
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(sql, c, db::adOpenStatic, db::adLockReadOnly, db::adCmdText);
    return Column(rs, field);
}

// Takes the list by value, so the caller's copy keeps its order. It is for comparing two results
// where neither query promises an order.
QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

}  // namespace

TEST_F(DemoDictionaryTest, RecordTreesAnswerParentAndChildQuestions)
{
    // Both methods take the upper record first and the lower one second, so each row must give the
    // same answer from both. A record is not related to itself, and swapping the two names turns
    // true into false, as the Certification and Transmitter rows show.
    struct Case {
        const char* parent;
        const char* child;
        bool related;
    } cases[] = {
        {"Certification", "Certification", false}, {"Transmitter", "Transmitter", false},
        {"Certification", "Transmitter", true},     {"TestCase", "Transmitter", true},
        {"TestCase", "Location", true},             {"Transmitter", "Certification", false},
        {"ComplianceCheck", "StdCurve", true},      {"ComplianceCheck", "Transmitter", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.parent) + " > " + c.child);
        EXPECT_EQ(dd->IsChildLogicalRecord(c.parent, c.child), c.related);
        EXPECT_EQ(dd->IsParentLogicalRecord(c.parent, c.child), c.related);
    }

    // The record found for a table need not carry the table's name: Stations belongs to
    // Certification, and that record's base table is Certification, not Stations. Entity names are
    // separate again: the record Antenna has the entity Linear.
    struct Names {
        const char* table;
        const char* record;
        const char* entity;   // of the record
    } names[] = {
        {"Transmitter", "Transmitter", "Transmitter"}, {"Stations", "Certification", "Certification"},
        {"Antenna", "Antenna", "Linear"},              {"Location", "Location", "Stage Location"},
        {"TableOfAllocation", "TableOfAllocation", "Table Of Allocation"},
        {"NoSuchTable", "", ""},
    };
    for (const Names& n : names) {
        SCOPED_TRACE(n.table);
        EXPECT_EQ(dd->TablenameToLogicalRecordName(n.table), n.record);
        // An unknown table gives an empty record name, so the two lookups that need a record are
        // left out for it.
        if (*n.record) {
            EXPECT_EQ(dd->LogicalRecordToEntityName(n.record), n.entity);
            EXPECT_EQ(dd->LogicalRecordToBaseTablename(n.record), n.record);
        }
    }
    EXPECT_EQ(dd->EntityToLogicalRecordName("Station"), "Certification");
    EXPECT_EQ(dd->EntityToLogicalRecordName("Linear"), "Antenna");
    // Shows that the lookups so far were silent, the unknown table included. It also empties the
    // message list, so the single message counted next belongs to the unknown entity alone.
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(dd->EntityToLogicalRecordName("No such entity"), "");
    EXPECT_EQ(TakeMessages().size(), 1);

    // A certification hangs in the test-case tree only.
    EXPECT_TRUE(dd->GetLogicalRecordParentRelation("Certification", "Certification", false)->IsEOF());
    // The last argument decides whether the test-case tree is searched. With true the parent is
    // TestCase; with false the call still returns a recordset, but an empty one.
    RecordsetPtr link = dd->GetLogicalRecordParentRelation("Certification", "Certification", true);
    EXPECT_EQ(Column(link, "LogicalRecordName"), QStringList{"TestCase"});

    const ConnectionPtr dict = dd->Connection();
    // The expected label is found by way of LabelRef in the English string table. Reading it with
    // value(0) gives an empty string if the select finds no row, where at(0) would be out of
    // range.
    EXPECT_EQ(dd->LogicalRecordTablenameToDisplayName("Certification", "Stations"),
              DictColumn(dict, "select s.ResourceString from DD_Dsp_LogicalRecord_Tables t inner join DD_Dsp_String_EN s "
                               "on t.LabelRef = s.ResourceName where t.LogicalRecordName = 'Certification' and "
                               "t.TableName = 'Stations'", "ResourceString").value(0));
    EXPECT_EQ(dd->LogicalRecordTablenameToDisplayName("Certification", "NoSuchTable"), "");
    // The select has no order by, so both sides are sorted first. A table counts as a child when
    // its ParentRelation names a relation that starts at Stations.
    EXPECT_EQ(Sorted(Column(dd->GetLogicalRecordChildRelations("Certification", "Stations"), "TableName")),
              Sorted(DictColumn(dict, "select t.TableName from DD_Dsp_Relation r inner join DD_Dsp_LogicalRecord_Tables t on "
                               "r.JoinName = t.ParentRelation where r.Table1 = 'Stations' and "
                               "t.LogicalRecordName = 'Certification'", "TableName")));
    // Here the order is part of the check. An entity belongs to the table as its main table or as
    // its join table.
    EXPECT_EQ(Column(dd->TableNameToEntities("Stations"), "Entity"),
              DictColumn(dict, "select Entity from DD_Dsp_Entity where TableName = 'Stations' or "
                               "JoinTable = 'Stations' order by DisplayOrder", "Entity"));
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(DemoDictionaryTest, KeyFieldQuestions)
{
    // A primary key field need not be a generated one: Ord is a key field of CertificationRemark
    // without being generated, while StationID in Stations is both.
    struct Case {
        const char* table;
        const char* field;
        bool primary;
        bool generated;
    } cases[] = {
        {"Stations", "StationID", true, true},
        {"Stations", "CertificationID", false, false},
        {"CertificationRemark", "Ord", true, false},
        {"AllocationFrequency", "ToaID", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.field);
        EXPECT_EQ(dd->IsPrimaryKey(c.table, c.field), c.primary);
        EXPECT_EQ(dd->IsGeneratedKey(c.table, c.field), c.generated);
    }
    // An unknown field throws instead of answering false, so a misspelt name cannot pass for an
    // ordinary field.
    EXPECT_THROW(dd->IsPrimaryKey("Stations", "NoSuchField"), VbError);

    // The parent field may have another name, as TransmitterID leads to StationTransmitterID.
    // Field names match in any letter case, and STATIONID still gives the parent in the spelling
    // StationID.
    struct Foreign {
        const char* table;
        const char* field;
        const char* parent;   // "" for none
    } foreign[] = {
        {"StationTransmitter", "StationID", "Stations.StationID"},
        {"Couplings", "TransmitterID", "StationTransmitter.StationTransmitterID"},
        {"StationTransmitter", "STATIONID", "Stations.StationID"},
        {"AllocationRadioService", "ToaID", "TableOfAllocation.ToaID"},
        {"Stations", "Name", ""},
        {"Certification", "CertificationID", ""},
    };
    for (const Foreign& f : foreign) {
        SCOPED_TRACE(std::string(f.table) + "." + f.field);
        QString table, field;
        const bool found = dd->IsGeneratedForeignKey(f.table, f.field, table, field);
        // The first character of "" is the terminating zero, so this expects a hit exactly where a
        // parent is given.
        EXPECT_EQ(found, *f.parent != 0);
        if (found) {
            EXPECT_EQ(table + "." + field, f.parent);
        }
    }

    const QStringList linkColumns = Column(dd->GetPrimaryAndForeignKeyFieldNames("Links"), "FieldName");
    for (const char* column : {"LinkID", "LineID", "TxStationID", "RxStationID"})
        EXPECT_TRUE(linkColumns.contains(column)) << column;
    EXPECT_FALSE(linkColumns.contains("KnobLeft"));
    EXPECT_EQ(Column(dd->GetDbFieldsInfoForSingleTable("CertificationRemark"), "FieldName"),
              DictColumn(dd->Connection(), "select FieldName from DD_Dsp_Field where TableName = 'CertificationRemark'",
                         "FieldName"));
    // Only the Data Source part counts: the file name and the Mode setting after it are dropped,
    // and the closing backslash stays.
    EXPECT_EQ(clsDD_Dsp::DatabaseFolder("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Data\\KAVLO.mdb;Mode=3"),
              "C:\\Data\\");
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(DemoDictionaryTest, NextKeysNeverRepeatAKeyInTheTable)
{
    // Expected keys are relative to the stored maximum. With a maximum of 40, dd gives 41 and 42,
    // the second object 43, and dd then 44.
    const qint32 max = CLng(data->Execute("select max(StationID) from Stations")->Fields(0).Value());
    clsDD_Dsp other;
    ASSERT_TRUE(other.SetConnection(data));
    // The counters must be read before the inserts below. Read later, they would already include
    // the new row, and the skip would prove nothing.
    other.InitializeMaxKeys();

    const qint32 first = dd->GetNextKey("Stations");
    EXPECT_EQ(first, max + 1);
    // Not stored yet: the counter goes on.
    EXPECT_EQ(dd->GetNextKey("stations"), max + 2);
    // Only max + 2 is stored; max + 1 was handed out but has no row. The other object must still
    // answer max + 3, so it goes past the highest stored key and does not fill the gap.
    Data(QStringLiteral("insert into Stations (StationID, CertificationID) values (%1, 1)").arg(max + 2));
    // The second object read its counters before that row: it still skips it.
    EXPECT_EQ(other.GetNextKey("Stations"), max + 3);
    Data(QStringLiteral("insert into Stations (StationID, CertificationID) values (%1, 1)").arg(max + 3));
    EXPECT_EQ(dd->GetNextKey("Stations"), max + 4);

    // A table without a whole-number key is counted from memory.
    EXPECT_EQ(dd->GetNextKey("ComplianceResult"), 1);
    EXPECT_EQ(dd->GetNextKey("ComplianceResult"), 2);
    // A single whole-number key that is not generated is checked against the table as well.
    EXPECT_GT(dd->GetNextKey("CertificationReference"), 0);
    EXPECT_TRUE(TakeMessages().isEmpty());
}
