// SqlKeys and SqlIds: writing them from rows, reading them apart, checking key texts from
// outside, the lookups and converters over the demo data.
#include "test_logical_fixture.h"

#include "dictionary/SqlKeyText.h"
#include "platform/core/Variant.h"
#include "shared/Utilities.h"

namespace {

// Writes the type next to the value, so that the number 12 and the text "12" do not compare as
// equal in the tests.
QString Shown(const Variant& v)
{
    // Null is handled before the switch, so it gets its own mark and cannot be confused with an
    // empty text, which shows as "<text >".
    if (IsNull(v))
        return QStringLiteral("<Null>");
    // The named types are the ones the readers are expected to return. Anything else, such as an
    // integer, shows as "<other 12>" and fails the comparison.
    switch (v.metaType().id()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("<bool True>") : QStringLiteral("<bool False>");
    case QMetaType::Double: return QStringLiteral("<double ") + NumberToText(v.toDouble()) + u'>';
    case QMetaType::QDateTime: return QStringLiteral("<date ") + DateToText(v.toDateTime()) + u'>';
    case QMetaType::QString: return QStringLiteral("<text ") + v.toString() + u'>';
    default: return QStringLiteral("<other ") + v.toString() + u'>';
    }
}

}  // namespace

TEST(SqlKeyReaders, PartsAreReadByPositionAndByName)
{
    // Holds every kind of literal the readers know. The System value contains both " and " and " =
    // " inside its quotes, plus a doubled quote, so simply splitting the text at separators would
    // give wrong parts.
    const QString id = QStringLiteral(
        "Agency = 'AF' and System = 'Sand and = Sea''s' and Stage = 12 and Baseline = True and Proxy = False and "
        "Timestamp = #9/15/2025 3:00:00 PM# and CoordinationID = NULL and Level = -1.5");
    // Positions count from 1. Both 0 and 9, one past the last of the eight parts, give an empty
    // text and an empty field name, not an error.
    struct Case {
        int n;
        const char* field;
        const char* value;
    } cases[] = {
        {1, "Agency", "<text AF>"},
        {2, "System", "<text Sand and = Sea's>"},
        {3, "Stage", "<double 12>"},
        {4, "Baseline", "<bool True>"},
        {5, "Proxy", "<bool False>"},
        {6, "Timestamp", "<date 9/15/2025 3:00:00 PM>"},
        {7, "CoordinationID", "<Null>"},
        {8, "Level", "<double -1.5>"},
        {9, "", "<text >"},
        {0, "", "<text >"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // The SqlId and SqlKey readers share one text format, so both have to give the same answer
        // for the same text.
        EXPECT_EQ(Shown(clsDD_Dsp::ExtractValueFromSqlId(id, c.n)), c.value);
        EXPECT_EQ(Shown(clsDD_Dsp::ExtractValueFromSqlKey(id, c.n)), c.value);
        EXPECT_EQ(clsDD_Dsp::ExtractFieldNameFromSqlId(id, c.n), c.field);
        EXPECT_EQ(clsDD_Dsp::ExtractFieldNameFromSqlKey(id, c.n), c.field);
        // The two rows outside the range have no field name, so there is nothing to look up by
        // name.
        if (*c.field) {
            EXPECT_EQ(Shown(clsDD_Dsp::ExtractValueFromSqlIdByName(id, c.field)), c.value);
        }
    }
    // A name is matched whole: "Stag" is no field of the text, "Sys" not the System.
    EXPECT_EQ(Shown(clsDD_Dsp::ExtractValueFromSqlKeyByName(id, "Stag")), "<text >");
    // The longer name comes first on purpose: a search for the bare text "Stage" would stop at
    // StageID and return 4.
    EXPECT_EQ(Shown(clsDD_Dsp::ExtractValueFromSqlKeyByName("StageID = 4 and Stage = 2", "Stage")), "<double 2>");
    EXPECT_EQ(Shown(clsDD_Dsp::ExtractValueFromSqlKey("", 1)), "<text >");
    EXPECT_EQ(clsDD_Dsp::ExtractFieldNameFromSqlKey("", 1), "");
}

TEST(SqlKeyReaders, AliasVersionlessAndDisplayFormsKeepQuotedSeparatorsWhole)
{
    // Approved is both a field name and a value here, and "Sand and Sea" contains the separator. A
    // plain text replacement would damage either one.
    const QString id = QStringLiteral(
        "Agency = 'AF' and Approved = 'Approved' and System = 'Sand and Sea' and Timestamp = #1/2/2025 4:05:06 AM# "
        "and Stage = 2 and CoordinationID = 'J/F 12'");
    // The alias goes in front of field names only; the quoted value 'Approved' stays as it is.
    EXPECT_EQ(clsDD_Dsp::AddAliasToSqlKey(id, "Cert"),
              "Cert.Agency = 'AF' and Cert.Approved = 'Approved' and Cert.System = 'Sand and Sea' and "
              "Cert.Timestamp = #1/2/2025 4:05:06 AM# and Cert.Stage = 2 and Cert.CoordinationID = 'J/F 12'");
    EXPECT_EQ(clsDD_Dsp::AddAliasToSqlKey("", "Cert"), "");
    // Approved, Timestamp and CoordinationID are the version parts that get dropped. The remaining
    // parts keep their order and are joined again without a stray "and".
    EXPECT_EQ(clsDD_Dsp::ConvertSqlIdToVersionlessSqlId(id), "Agency = 'AF' and System = 'Sand and Sea' and Stage = 2");
    EXPECT_EQ(clsDD_Dsp::ConvertSqlIdToVersionlessSqlId("TxNomenclature = 'AN/1'"), "TxNomenclature = 'AN/1'");
    // With nothing but version parts the result is empty, so a caller has to expect an id that
    // names no field.
    EXPECT_EQ(clsDD_Dsp::ConvertSqlIdToVersionlessSqlId("Approved = 'Approved' and Timestamp = #1/1/2025#"), "");

    clsDD_Dsp dd;
    // The id holds the time in GMT and the display form shows local time. Converting the expected
    // value the same way keeps the test independent of the machine's time zone.
    const QString local = DateToText(Utilities::GmtToLocal(MakeDateTime(QDate(2025, 1, 2), QTime(4, 5, 6))));
    EXPECT_EQ(dd.SqlIdToDisplayId(id), "AF - Approved - Sand and Sea - " + local + " - 2 - J/F 12");
    // NULL is shown as an empty part but keeps its separators, which is why two of them stand next
    // to each other.
    EXPECT_EQ(dd.SqlIdToDisplayId("Baseline = True and Name = NULL and Seq = 3"), "True -  - 3");
}

TEST(SqlKeyRebuild, OutsideTextsAreRebuiltOrRefused)
{
    // Accepted texts come back in one standard form: single spaces, True/False in that spelling,
    // and dates written month first. Digits are kept as typed, so 007 and a 20-digit number are
    // not changed by a conversion. In 'a'' the doubled quote stands for one quote character, so
    // the text is never closed, while '''' is a complete text holding a single quote. 1E999 is
    // refused because no double can hold it.
    struct Case {
        const char* text;
        const char* rebuilt;   // nullptr: refused
    } cases[] = {
        {"CertificationID = 12", "CertificationID = 12"},
        {"", ""},
        {"AllocationSeq = 2 and ToaID = 1", "AllocationSeq = 2 and ToaID = 1"},
        {"System = 'O''Hare and = more' and Stage = 3", "System = 'O''Hare and = more' and Stage = 3"},
        {"Timestamp = #9/15/2025 3:00:00 PM# and Approved = 'Approved'",
         "Timestamp = #9/15/2025 3:00:00 PM# and Approved = 'Approved'"},
        {"Timestamp = #2025-09-15 15:00:00#", "Timestamp = #9/15/2025 3:00:00 PM#"},
        {"CoordinationID = NULL and Baseline = True and Proxy = false", "CoordinationID = NULL and Baseline = True and Proxy = False"},
        {"CertificationID=12  and  Stage =  -1.5E3", "CertificationID = 12 and Stage = -1.5E3"},
        {"CertificationID = 1 or 1 = 1", nullptr},
        {"CertificationID = 1; delete from Certification", nullptr},
        {"CertificationID = 1)", nullptr},
        {"CertificationID = (select max(CertificationID) from Certification)", nullptr},
        {"System = 'open", nullptr},
        {"System = 'a' or 'b' = 'b'", nullptr},
        {"System = 'a''", nullptr},
        {"Cert.CertificationID = 1", nullptr},
        {"[CertificationID] = 1", nullptr},
        {"CertificationID = 0x10", nullptr},
        {"CertificationID", nullptr},
        {"CertificationID = ", nullptr},
        {"Timestamp = #not a date#", nullptr},
        {"Timestamp = #1/1/2025# or #1/1/2025# = #1/1/2025#", nullptr},
        {"CertificationID = 1 and", nullptr},
        {"CertificationID = 1 andStage = 2", nullptr},
        {"   ", nullptr},
        // Constants and operators are no field names; a field is named once.
        {"True = True", nullptr},
        {"null = NULL", nullptr},
        {"Select = 1", nullptr},
        {"CertificationID = 1 and Not = 2", nullptr},
        {"CertificationID = 1 and certificationid = 2", nullptr},
        {"Stage = 1E999", nullptr},
        // Whole numbers of any length, and the longest reserved word against a longer name.
        {"CertificationID = 007 and Stage = -12", "CertificationID = 007 and Stage = -12"},
        {"CertificationID = 12345678901234567890", "CertificationID = 12345678901234567890"},
        {"CertificationID = -", nullptr},
        {"CertificationID = 1-2", nullptr},
        {"DISTINCTROW = 1", nullptr},
        {"DistinctRows = 1", "DistinctRows = 1"},
        {"System = ''''", "System = ''''"},
    };
    QString message;
    // Built from pieces and kept out of the table, because the cases are C strings and would end
    // at the NUL. The message shows the character as [U+0000], so it stays readable.
    EXPECT_FALSE(clsDD_Dsp::RebuildKeyText(QStringLiteral("System = 'a") + QChar(0) + QStringLiteral("b'"), &message));
    EXPECT_EQ(message, QStringLiteral("The key text \"System = 'a[U+0000]b'\" cannot be used: it holds a NUL character "
                                      "(U+0000)."));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Returns the rebuilt text, or no value when the input is refused. An empty input counts
        // as accepted and gives an empty text, so test for a value and not for emptiness.
        const std::optional<QString> rebuilt = clsDD_Dsp::RebuildKeyText(QString::fromUtf8(c.text), &message);
        if (c.rebuilt) {
            ASSERT_TRUE(rebuilt.has_value()) << message.toStdString();
            EXPECT_EQ(*rebuilt, c.rebuilt);
        } else {
            EXPECT_FALSE(rebuilt.has_value()) << rebuilt.value_or("").toStdString();
            // Only the start is compared: the refused text in quotes, followed by the reason,
            // which differs from case to case.
            EXPECT_TRUE(message.startsWith(QStringLiteral("The key text \"") + c.text + "\" cannot be used: "))
                << message.toStdString();
        }
    }
}

TEST(SqlKeyRebuild, LengthAndNumberOfFieldsAreBounded)
{
    // A chain as long as the one that once overran the translator's stack.
    QString chain = QStringLiteral("a = 1");
    // Grows the text to at least 134144 characters, about twice the limit of 65536.
    while (chain.size() < 131 * 1024)
        chain += QStringLiteral(" and a = 1");
    QString message;
    EXPECT_FALSE(clsDD_Dsp::RebuildKeyText(chain, &message));
    // The chain also repeats the field `a`, which is a reason for refusal too. Getting the length
    // message shows that the size is checked before the parts are.
    EXPECT_TRUE(message.contains("is longer than 65536 characters")) << message.left(300).toStdString();
    // The message must quote only a piece of the text, or it would be as long as the input.
    EXPECT_LT(message.size(), 400);

    // Writes n parts with different names, "F0 = 0 and F1 = 1" for n = 2, so the rule against
    // naming a field twice does not interfere.
    const auto fields = [](int n) {
        QStringList parts;
        for (int i = 0; i < n; ++i)
            parts << QStringLiteral("F%1 = %1").arg(i);
        return parts.join(QStringLiteral(" and "));
    };
    // The limit itself is still accepted and one more is refused. Both texts have only a few
    // thousand characters, so the length limit plays no part.
    EXPECT_TRUE(clsDD_Dsp::RebuildKeyText(fields(sqlkey::MaxParts)));
    EXPECT_FALSE(clsDD_Dsp::RebuildKeyText(fields(sqlkey::MaxParts + 1), &message));
    EXPECT_TRUE(message.endsWith("it names more than 255 fields.")) << message.toStdString();
}

TEST_F(DemoDictionaryTest, KeyOfATableNamesOnlyItsColumns)
{
    // A key may name key columns or id fields of the table, in any letter case. Other names are
    // refused even when they are well formed, such as StationID for Certification.
    struct Case {
        const char* table;
        const char* key;
        const char* refusal;   // nullptr: accepted
    } cases[] = {
        {"Certification", "CertificationID = 1", nullptr},
        {"Certification", "certificationid = 1", nullptr},
        {"Certification", "Agency = 'AF' and Stage = 3", nullptr},   // a SqlId names id fields
        {"TxRemark", "Ord = 1 and TxID = 2", nullptr},
        {"Certification", "StationID = 101", "StationID is no field of Certification."},
        {"Certification", "Level = 1", "Level is no field of Certification."},
        {"Certification", "True = True", "True is a reserved word"},
        {"Certification", "", "An empty key text names no record."},
        {"Certification; drop table Stations", "CertificationID = 1", "is no table name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        try {
            // Stricter than RebuildKeyText: an empty text passes there but is refused here, as it
            // would not pick out a record. The table name is checked as well.
            const QString key = dd->CheckedTableKey(c.table, c.key, data);
            // Reached only when nothing was thrown, so the case must be one that expects
            // acceptance.
            EXPECT_EQ(c.refusal, nullptr) << key.toStdString();
        } catch (const VbError& e) {
            // Has to come before the text comparison, which would otherwise be given a null
            // pointer when a key is refused unexpectedly.
            ASSERT_NE(c.refusal, nullptr) << e.Description().toStdString();
            EXPECT_EQ(e.Number(), VbError::InvalidCall);
            EXPECT_TRUE(e.Description().contains(c.refusal)) << e.Description().toStdString();
        }
    }
}

TEST_F(DemoDictionaryTest, KeyCheckFollowsTheTablesColumnsAfterAChange)
{
    // The columns are read once per schema: a column added later is known at the next check.
    EXPECT_THROW(dd->CheckedTableKey("TxRemark", "Extra = 1", data), VbError);
    // The refused check above has already read the columns without Extra. The next check can only
    // pass if the change of schema makes them be read again.
    Data("alter table TxRemark add column Extra long");
    EXPECT_EQ(dd->CheckedTableKey("TxRemark", "Extra = 1", data), "Extra = 1");
    // The columns known before the change must still be accepted after it.
    EXPECT_EQ(dd->CheckedTableKey("TxRemark", "Ord = 1 and TxID = 2", data), "Ord = 1 and TxID = 2");
}

TEST_F(DemoDictionaryTest, TextInANumericKeyColumnIsRefusedNotWrittenAsSql)
{
    // A stored row whose whole-number key column holds text (the column's affinity lets it).
    Data("insert into TxRemark (TxID, Ord, Remark) values (2, '1 or 1=1', 'forged')");
    // Found by its Remark, because the text in Ord makes a search by number unreliable.
    RecordsetPtr row = Rows("select * from TxRemark where Remark = 'forged'");
    ASSERT_FALSE(row->IsEOF());
    try {
        // Values of number columns are written without quotes, so this text would become part of
        // the condition: "Ord = 1 or 1=1" matches every row. MakeSqlKey therefore has to throw
        // instead of returning a key.
        const QString key = dd->MakeSqlKey("TxRemark", row);
        ADD_FAILURE() << "key written: " << key.toStdString();
    } catch (const VbError& e) {
        // The error is a type mismatch, not the invalid call used for malformed key texts, because
        // the fault lies in the stored value.
        EXPECT_EQ(e.Number(), VbError::TypeMismatch);
        EXPECT_EQ(e.Description(), "The value \"1 or 1=1\" is not a number, but its column has the type adInteger.");
    }
    // A number kept as text is still written as that number.
    Data("update TxRemark set Ord = ' 7' where Remark = 'forged'");
    // The row is read again, since the earlier recordset was fetched before the update.
    row = Rows("select * from TxRemark where Remark = 'forged'");
    // The text ' 7' is written as the number 7, without its leading space. What counts is whether
    // the text is a number, not how it is stored.
    EXPECT_EQ(dd->MakeSqlKey("TxRemark", row), "Ord = 7 and TxID = 2");
}

TEST_F(DemoDictionaryTest, KeysAndIdsAreWrittenFromRows)
{
    RecordsetPtr cert = Rows("select * from Certification where CertificationID = 1");
    EXPECT_EQ(dd->MakeSqlKey("Certification", cert), "CertificationID = 1");
    EXPECT_EQ(dd->MakeSqlKeyInteger("Certification", cert), 1);
    // Id fields come in an order of their own, starting with Agency and System, and not sorted by
    // name as key fields are. Texts are quoted and dates stand between # signs.
    const QString id = "Agency = 'AF' and System = 'Ridgeline Microwave Backbone' and Stage = 3 and "
                       "Approved = 'Approved' and Timestamp = #9/15/2025 3:00:00 PM# and CoordinationID = 'J/F 12'";
    EXPECT_EQ(dd->MakeLogicalRecordSqlId("Certification", cert), id);
    EXPECT_EQ(dd->MakeVersionlessLogicalRecordSqlId("Certification", cert),
              "Agency = 'AF' and System = 'Ridgeline Microwave Backbone' and Stage = 3");
    // For Certification the similar and the versionless id are the same text.
    EXPECT_EQ(dd->MakeSimilarLogicalRecordSqlId("Certification", cert),
              dd->MakeVersionlessLogicalRecordSqlId("Certification", cert));
    // Drops the Timestamp alone, while Approved and CoordinationID stay. The versionless form
    // leaves out all three.
    EXPECT_EQ(dd->MakeTimestamplessLogicalRecordSqlId("Certification", cert),
              "Agency = 'AF' and System = 'Ridgeline Microwave Backbone' and Stage = 3 and "
              "Approved = 'Approved' and CoordinationID = 'J/F 12'");
    // The list names the fields to leave out, not the ones to keep: System and Stage are missing
    // from the result and the other four remain.
    EXPECT_EQ(dd->MakePartialLogicalRecordSqlId("Certification", cert, "System|Stage"),
              "Agency = 'AF' and Approved = 'Approved' and Timestamp = #9/15/2025 3:00:00 PM# and "
              "CoordinationID = 'J/F 12'");

    // Several key fields come in field-name order, whatever the column order.
    RecordsetPtr band = Rows("select ToaID, AllocationSeq, LowFreq from AllocationFrequency where AllocationSeq = 2");
    // The query returns ToaID first, yet AllocationSeq leads the key. A fixed order means that the
    // same row gives the same key text whichever query fetched it.
    EXPECT_EQ(dd->MakeSqlKey("AllocationFrequency", band), "AllocationSeq = 2 and ToaID = 1");
    EXPECT_EQ(dd->MakeKeySelectList("AllocationFrequency", "a."), "a.AllocationSeq, a.ToaID");

    // A Boolean id field is written True/False and read back as a Boolean.
    RecordsetPtr tc = Rows("select * from TestCase where TestCaseID = 1");
    // Checks the writer and the reader together: the Boolean must not turn into a number or a
    // quoted text on the way.
    const QString tcId = dd->MakeLogicalRecordSqlId("TestCase", tc);
    EXPECT_TRUE(tcId.contains(" and Baseline = True and ")) << tcId.toStdString();
    EXPECT_EQ(Shown(clsDD_Dsp::ExtractValueFromSqlIdByName(tcId, "Baseline")), "<bool True>");

    // Nothing to name: no row, or a row at its end.
    RecordsetPtr none = Rows("select * from Certification where CertificationID = -1");
    // A recordset without rows and a null pointer are treated alike: an empty id, with no error
    // and no message.
    EXPECT_EQ(dd->MakeLogicalRecordSqlId("Certification", none), "");
    EXPECT_EQ(dd->MakeLogicalRecordSqlId("Certification", nullptr), "");

    // SpHandCode is selected for Certification along with the key, although MakeSqlKey above does
    // not write it. In the combined list it comes last, after the id fields.
    EXPECT_EQ(dd->MakeKeySelectList("Certification", "c."), "c.CertificationID, c.SpHandCode");
    EXPECT_EQ(dd->MakeKeyAndIdSelectList("Transmitter", ""), "TxID, TxNomenclature, Approved, Timestamp, CoordinationID");
    EXPECT_EQ(dd->MakeKeyAndIdSelectList("Certification", "x."),
              "x.CertificationID, x.Agency, x.System, x.Stage, x.Approved, x.Timestamp, x.CoordinationID, x.SpHandCode");
    // An unknown record type gives an empty list and, as the next check shows, no message.
    EXPECT_EQ(dd->MakeKeyAndIdSelectList("NoSuchRecord", ""), "");
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(DemoDictionaryTest, QuotesAndSeparatorsInValuesSurviveTheRoundTrip)
{
    // Puts a quote, the word "and" and an equals sign into one value, and makes another part Null.
    // These are the characters that also structure an SqlId.
    Data("update Certification set System = 'Operator''s Sand and Sea = 1', CoordinationID = Null "
         "where CertificationID = 2");
    RecordsetPtr cert = Rows("select * from Certification where CertificationID = 2");
    const QString id = dd->MakeLogicalRecordSqlId("Certification", cert);
    EXPECT_TRUE(id.contains("System = 'Operator''s Sand and Sea = 1' and Stage = 2")) << id.toStdString();
    // A Null part is written as NULL and not left out, so the number and order of the parts stay
    // the same.
    EXPECT_TRUE(id.endsWith(" and CoordinationID = NULL")) << id.toStdString();
    EXPECT_EQ(Shown(clsDD_Dsp::ExtractValueFromSqlIdByName(id, "System")), "<text Operator's Sand and Sea = 1>");
    // Stage is still the third field, so the separators inside the System value were not counted
    // as the start of new parts.
    EXPECT_EQ(clsDD_Dsp::ExtractFieldNameFromSqlId(id, 3), "Stage");

    // Only the lookup by SqlId turns NULL parts into is-NULL conditions.
    EXPECT_EQ(dd->ConvertLogicalRecordSqlIdToSqlKey(id, "Certification", data), "CertificationID = 2");
    // Converting the key back gives exactly the starting id, including the doubled quote and the
    // NULL part.
    EXPECT_EQ(dd->ConvertLogicalRecordSqlKeyToSqlId("CertificationID = 2", "Certification", data), id);
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(DemoDictionaryTest, TableWithoutKeyFieldsIsNamedByAllItsFields)
{
    Data("insert into ComplianceResult (LogicalRecordSqlKey, ComplianceCheckID, Entity, CplSqlKey, Severity, "
         "Message, ErrorFlag) values ('CertificationID = 1', 7, 'Station', 'StationID = 101', 'Warning', Null, 1)");
    // Only three columns are selected, and the key below has just these three. Without key fields,
    // the key is made from the fields of the recordset and not from those of the table.
    RecordsetPtr row = Rows("select LogicalRecordSqlKey, ComplianceCheckID, Message from ComplianceResult");
    const QString key = dd->MakeSqlKey("ComplianceResult", row);
    // The first value is itself a key text. Its quotes keep the inner "CertificationID = 1" from
    // being read as a separate part.
    EXPECT_EQ(key, "LogicalRecordSqlKey = 'CertificationID = 1' and ComplianceCheckID = 7 and Message = NULL");
    // "= NULL" matches nothing, so the row is not found by that key.
    RecordsetPtr found = Rows("select * from ComplianceResult where " + key);
    EXPECT_TRUE(found->IsEOF());
}

TEST_F(DemoDictionaryTest, LookupsRefuseMalformedKeysAndReportMissingRows)
{
    // The plain success case comes first, so the failures below can be put down to their keys and
    // not to the data or the connection.
    RecordsetPtr row = dd->GetLogicalRecordBySqlKey("CertificationID = 3", "Certification", data, false);
    ASSERT_TRUE(row);
    EXPECT_EQ(CStr(row->Fields("System").Value()), "Coastal Tactical Radio Network");

    // The messages share one start that repeats the key as given; the reason follows after an
    // empty line. For a missing field only the shared start is compared.
    struct Case {
        const char* key;
        const char* messageStart;
    } cases[] = {
        {"CertificationID = 1 or 1 = 1",
         "Unable to retrieve logical record Certification with SqlKey of CertificationID = 1 or 1 = 1.\r\n\r\n"
         "The key text \"CertificationID = 1 or 1 = 1\" cannot be used: "},
        {"", "Unable to retrieve logical record Certification with SqlKey of .\r\n\r\nAn empty key text"},
        {"NoSuchField = 1", "Unable to retrieve logical record Certification with SqlKey of NoSuchField = 1.\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A refused key gives back no recordset and one message; the error does not reach the
        // caller as an exception.
        EXPECT_FALSE(dd->GetLogicalRecordBySqlKey(c.key, "Certification", data, false));
        const QStringList shown = TakeMessages();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().startsWith(c.messageStart)) << shown.first().toStdString();
    }
    // A well-formed key that matches no row gives an empty id and stays silent.
    EXPECT_EQ(dd->ConvertLogicalRecordSqlKeyToSqlId("CertificationID = 99", "Certification", data), "");
    EXPECT_TRUE(TakeMessages().isEmpty());

    // The opposite direction is not silent: an SqlId that matches no row also gives an empty text,
    // but with a message from the converter.
    EXPECT_EQ(dd->ConvertLogicalRecordSqlIdToSqlKey("Agency = 'XX'", "Certification", data), "");
    QStringList shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith("Error converting SqlId (Agency = 'XX') to an SqlKey for logical record "
                                         "Certification in routine ConvertLogicalRecordSqlIdToSqlKey\r\n\r\n"));

    // A failed lookup shows its own message first.
    EXPECT_EQ(dd->ConvertLogicalRecordSqlIdToSqlKey("Agency = 'X' or 1 = 1", "Certification", data), "");
    shown = TakeMessages();
    // A malformed SqlId is reported twice, first by the lookup that refuses it and then by the
    // converter that called it. An id that merely finds no row gives only the second message.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.at(0).startsWith("Unable to retrieve logical record Certification"));
    EXPECT_TRUE(shown.at(1).startsWith("Error converting SqlId ("));
}
