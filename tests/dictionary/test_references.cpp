// References from a certification to an earlier one, with the classes of the copied values.
#include "test_logical_fixture.h"

namespace {

// One class to be stored for a field of certification 1 before the reference is made.
struct Classified {
    const char* field;
    int level;
};

}  // namespace

TEST_F(DemoDictionaryTest, ReferenceCopiesIdentityAndClassesOfTheEarlierCertification)
{
    // Classes move with the values: Stage and System both end up on ReferenceTitle, Agency on
    // ReferenceOrganization. In "several" the levels 2, 4 and 3 give a highest of 4. Without
    // classes the highest is 1 and no Field_Supp row is written.
    struct Case {
        const char* name;
        std::vector<Classified> source;   // classes of certification 1's fields
        int highest;
        QStringList classes;              // "column:level" of the reference's Field_Supp rows
    } cases[] = {
        {"unclassified", {}, 1, {}},
        {"secret stage", {{"Stage", 3}}, 3, {"ReferenceTitle:3"}},
        {"confidential docket", {{"SPSDocketNum", 2}}, 2, {"ReferenceIdentifier:2"}},
        {"several", {{"Agency", 2}, {"System", 4}, {"DareNum", 3}}, 4,
         {"ReferenceOrganization:2", "ReferenceSinNum:3", "ReferenceTitle:4"}},
    };
    QStringList keys;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Classes left from the case before would raise this one's result.
        Data("delete from Field_Supp");
        for (const Classified& f : c.source)
            Data(QStringLiteral("insert into Field_Supp (LogicalRecordSqlKey, SqlKey, TableName, FieldName, Class) "
                                "values ('CertificationID = 1', 'CertificationID = 1', 'Certification', '%1', %2)")
                     .arg(f.field)
                     .arg(f.level));
        qint32 highest = 0;
        // The certification that receives the reference comes first, the one referred to second.
        // The highest level comes back through the last argument, and the return value is the new
        // row's key text.
        const QString key = dd->AddReferenceToCert("CertificationID = 3", "CertificationID = 1", data, highest);
        EXPECT_TRUE(key.startsWith("ReferenceID = "));
        keys << key;
        EXPECT_EQ(highest, c.highest);
        QStringList classes;
        // SqlKey is stored as text, so the key is quoted as a literal here. Sorting by field name
        // matches the alphabetical order of the expected lists.
        RecordsetPtr rows = Rows("select FieldName, Class, LogicalRecordSqlKey from Field_Supp where "
                                 "TableName = 'CertificationReference' and SqlKey = " + clsDD_Dsp::SqlLiteral(key) +
                                 " order by FieldName");
        for (; !rows->IsEOF(); rows->MoveNext()) {
            classes << CStr(rows->Fields("FieldName").Value()) + ":" + CStr(rows->Fields("Class").Value());
            // The class rows belong to the record of certification 3, which holds the reference,
            // not to the source.
            EXPECT_EQ(CStr(rows->Fields("LogicalRecordSqlKey").Value()), "CertificationID = 3");
        }
        EXPECT_EQ(classes, c.classes);
    }

    ASSERT_EQ(keys.size(), 4);
    // Here the key texts serve directly as conditions. The order by puts the first two references
    // in the order they were made, so the second must have the next number.
    RecordsetPtr refs = Rows("select * from CertificationReference where " + keys.at(0) + " or " + keys.at(1) +
                             " order by ReferenceID");
    ASSERT_FALSE(refs->IsEOF());
    const qint32 first = CLng(refs->Fields("ReferenceID").Value());
    EXPECT_EQ(CStr(refs->Fields("TypeofReference").Value()), "Previous Certification");
    EXPECT_EQ(CLng(refs->Fields("CertificationID").Value()), 3);
    EXPECT_TRUE(CBool(refs->Fields("ReferenceToCert").Value()));
    // System and stage are both part of this text, which is why a class on either one passes to
    // the title.
    EXPECT_EQ(CStr(refs->Fields("ReferenceTitle").Value()),
              "AF - Ridgeline Microwave Backbone - 3 - Approved - J/F 12");
    EXPECT_EQ(CStr(refs->Fields("ReferenceOrganization").Value()), "AF");
    EXPECT_TRUE(IsNull(refs->Fields("ReferenceAuthor").Value()));
    EXPECT_EQ(DateToText(CDate(refs->Fields("ReferenceDate").Value())), "9/15/2025");
    refs->MoveNext();
    ASSERT_FALSE(refs->IsEOF());
    EXPECT_EQ(CLng(refs->Fields("ReferenceID").Value()), first + 1);
    EXPECT_TRUE(TakeMessages().isEmpty());

    // A source key that is no key text writes nothing.
    const QString before = CStr(data->Execute("select count(*) from CertificationReference")->Fields(0).Value());
    qint32 highest = 0;
    // The first text is a condition and not a key; the next is a proper key that finds no
    // certification. Both must throw, and the row count afterwards has to be unchanged.
    EXPECT_THROW(dd->AddReferenceToCert("CertificationID = 3", "CertificationID = 1 or 1 = 1", data, highest), VbError);
    EXPECT_THROW(dd->AddReferenceToCert("CertificationID = 3", "CertificationID = 77", data, highest), VbError);
    EXPECT_EQ(CStr(data->Execute("select count(*) from CertificationReference")->Fields(0).Value()), before);
}
