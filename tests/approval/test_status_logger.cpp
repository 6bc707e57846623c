// The status log of certifications on a copy of the demo data: which events add a row, which
// move the newest one, the Ord of rows that share a second, and which comments stay editable.
#include "TestPaths.h"
#include "approval/clsStatusLogger.h"
#include "platform/core/VbError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Drives clsStatusLogger against a private copy of the demo database and reads the log back as
// lines of text. The logger needs a connection and an agency code before events are added;
// AddStatus then inserts a row or moves the newest one, and the comment calls find their row by
// key and time. Certification 2 starts empty and takes most of the writes, while the log of
// certification 1 is compared before and after to show that it was not touched.
QDateTime At(const char* iso) { return TextToDate(QString::fromLatin1(iso)); }

class StatusLoggerTest : public ::testing::Test
{
protected:
    // Every test gets its own folder and database file, so a test may delete rows or even drop the
    // table without affecting the others.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath("KAVLO.mdb");
        ASSERT_TRUE(QFile::copy(testsupport::BinaryDir() + "/data/KAVLO.demo.mdb", path));
        // QFile::copy carries the permissions of the source over, so a read-only demo file would
        // give a copy that cannot be written.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        data = std::make_shared<db::Connection>();
        data->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";");
        // Certification 2 starts with an empty log.
        data->Execute("delete from CertificationStatusLog where CertificationID = 2");
        logger.SetConnection(data);
        logger.SetAgencyCode("DARE");
    }
    // The connection is closed here, before the temporary folder is removed together with the
    // database file in it.
    void TearDown() override { data->Close(); }

    // The log of certification 2 as "time|Ord|Status|Agency|Description", in print order.
    QStringList Log(int id = 2)
    {
        QStringList rows;
        RecordsetPtr rs = data->Execute(QStringLiteral("select * from CertificationStatusLog where CertificationID = %1 "
                                                       "order by Timestamp, Ord")
                                            .arg(id));
        for (; !rs->IsEOF(); rs->MoveNext()) {
            // Null is printed as "<null>" so that it differs from an empty description, which
            // leaves nothing after the last bar.
            const Variant d = rs->Fields("Description").Value();
            rows << DateToIso(CDate(rs->Fields("Timestamp").Value())) + "|" + CStr(rs->Fields("Ord").Value()) + "|" +
                        CStr(rs->Fields("Status").Value()) + "|" + CStr(rs->Fields("Agency").Value()) + "|" +
                        (IsNull(d) ? QStringLiteral("<null>") : CStr(d));
        }
        return rows;
    }

    // Members are destroyed in reverse order, so declaring the folder first keeps it in place
    // until the logger and the connection are gone.
    QTemporaryDir folder;
    ConnectionPtr data;
    clsStatusLogger logger;
};

// One call of AddStatus. The agency is not an argument of that call but is set on the logger
// beforehand.
struct Event {
    const char* agency;
    int code;
    const char* description;
    const char* time;
};

TEST_F(StatusLoggerTest, EventsAddOrMoveRows)
{
    struct Case {
        const char* name;
        std::vector<Event> events;
        // The whole log expected after the last event, so a surplus row fails the case as well as
        // a wrong one.
        QStringList rows;
    };
    // An event that repeats the agency, status and description of the newest row moves that row;
    // otherwise a row is added. Ord counts on within one second: a row moved from 10:00:00 to
    // 09:00:00, where Ord 1 is taken, gets Ord 2. A row moved to a free second keeps its Ord, so
    // the approval with Ord 2 still has 2 at 10:07:00.
    const Case cases[] = {
        {"first row", {{"DARE", 3, "", "2025-01-01 10:00:00"}}, {"2025-01-01 10:00:00|1|MODIFIED BY|DARE|"}},
        {"two events in one second",
         {{"DARE", 3, "", "2025-01-01 10:00:00"}, {"DARE", 6, "", "2025-01-01 10:00:00"}},
         {"2025-01-01 10:00:00|1|MODIFIED BY|DARE|", "2025-01-01 10:00:00|2|APPROVED BY|DARE|"}},
        {"repeated event moves the newest row",
         {{"DARE", 3, "", "2025-01-01 10:00:00"}, {"DARE", 3, "", "2025-01-01 10:05:00"}},
         {"2025-01-01 10:05:00|1|MODIFIED BY|DARE|"}},
        {"repeat at the same second keeps its Ord",
         {{"DARE", 3, "", "2025-01-01 10:00:00"}, {"DARE", 6, "", "2025-01-01 10:00:00"},
          {"DARE", 6, "", "2025-01-01 10:07:00"}},
         {"2025-01-01 10:00:00|1|MODIFIED BY|DARE|", "2025-01-01 10:07:00|2|APPROVED BY|DARE|"}},
        {"an event in between gives a new row",
         {{"DARE", 3, "", "2025-01-01 10:00:00"}, {"DARE", 8, "looks fine", "2025-01-01 10:01:00"},
          {"DARE", 3, "", "2025-01-01 10:02:00"}},
         {"2025-01-01 10:00:00|1|MODIFIED BY|DARE|", "2025-01-01 10:01:00|1|COMMENT BY|DARE|looks fine",
          "2025-01-01 10:02:00|1|MODIFIED BY|DARE|"}},
        {"another agency gives a new row",
         {{"DARE", 3, "", "2025-01-01 10:00:00"}, {"AF", 3, "", "2025-01-01 10:05:00"}},
         {"2025-01-01 10:00:00|1|MODIFIED BY|DARE|", "2025-01-01 10:05:00|1|MODIFIED BY|AF|"}},
        {"another description gives a new row",
         {{"DARE", 8, "one", "2025-01-01 10:00:00"}, {"DARE", 8, "two", "2025-01-01 10:00:00"}},
         {"2025-01-01 10:00:00|1|COMMENT BY|DARE|one", "2025-01-01 10:00:00|2|COMMENT BY|DARE|two"}},
        {"an earlier time moves the newest row back",
         {{"DARE", 3, "", "2025-01-01 10:00:00"}, {"DARE", 3, "", "2024-12-31 09:00:00"}},
         {"2024-12-31 09:00:00|1|MODIFIED BY|DARE|"}},
        {"moved back onto an older row's second, it counts on",
         {{"DARE", 1, "", "2025-01-01 09:00:00"}, {"DARE", 3, "", "2025-01-01 10:00:00"},
          {"DARE", 3, "", "2025-01-01 09:00:00"}},
         {"2025-01-01 09:00:00|1|CREATED BY|DARE|", "2025-01-01 09:00:00|2|MODIFIED BY|DARE|"}},
        {"a new row at an older row's second counts on",
         {{"DARE", 1, "", "2025-01-01 09:00:00"}, {"DARE", 3, "", "2025-01-01 10:00:00"},
          {"DARE", 8, "late", "2025-01-01 09:00:00"}},
         {"2025-01-01 09:00:00|1|CREATED BY|DARE|", "2025-01-01 09:00:00|2|COMMENT BY|DARE|late",
          "2025-01-01 10:00:00|1|MODIFIED BY|DARE|"}},
        {"an unknown code stores an empty status",
         {{"DARE", 10, "", "2025-01-01 10:00:00"}}, {"2025-01-01 10:00:00|1||DARE|"}},
    };
    for (const Case& c : cases) {
        // Without this the last row of one case would be the newest row of the next, and a first
        // event could move it instead of adding a row.
        data->Execute("delete from CertificationStatusLog where CertificationID = 2");
        for (const Event& e : c.events) {
            logger.SetAgencyCode(e.agency);
            logger.AddStatus("Certification", "CertificationID = 2", e.code, e.description, Variant(At(e.time)));
        }
        EXPECT_EQ(Log(), c.rows) << c.name;
    }
}

TEST_F(StatusLoggerTest, OnlyCertificationsAreLoggedAndNowIsWholeSeconds)
{
    const QStringList before = Log(1);
    // The record name is compared with regard to case, so "certification" is passed over just like
    // another table, without an exception.
    for (const char* record : {"Transmitter", "certification", "Antenna"})
        logger.AddStatus(record, "CertificationID = 1", 3, "", Variant());
    EXPECT_EQ(Log(1), before);

    // The stored time has its fraction cut off and can lie before the moment of the call:
    // 10:00:00.900 is stored as 10:00:00. One second of slack covers that.
    const QDateTime from = Utilities::GmtNow().addSecs(-1);
    // An empty Variant in place of a time makes the logger take the current GMT time.
    logger.AddStatus("Certification", "CertificationID = 2", 8, "now", Variant());
    RecordsetPtr rs = data->Execute("select Timestamp from CertificationStatusLog where CertificationID = 2");
    ASSERT_FALSE(rs->IsEOF());
    const QDateTime stored = CDate(rs->Fields("Timestamp").Value());
    EXPECT_EQ(stored.time().msec(), 0);
    // ISO texts have a fixed width with the largest unit first, so comparing them as strings
    // compares the times.
    EXPECT_GE(DateToIso(stored), DateToIso(from));
    EXPECT_LE(DateToIso(stored), DateToIso(Utilities::GmtNow().addSecs(1)));
}

TEST(StatusLoggerCodes, StatusTexts)
{
    // The position in the array is the code. Codes 0 and 10 lie just outside the named ones and
    // give an empty text, as -1 does below.
    const char* texts[] = {"",           "CREATED BY",  "DELETED BY",    "MODIFIED BY", "IMPORTED BY",
                           "EXPORTED BY", "APPROVED BY", "UNAPPROVED BY", "COMMENT BY",  "COMPLIANCE CHECK", ""};
    for (int code = 0; code <= 10; ++code)
        EXPECT_EQ(clsStatusLogger::StatusCodeString(code), QString::fromLatin1(texts[code])) << code;
    EXPECT_EQ(clsStatusLogger::StatusCodeString(-1), "");
}

TEST_F(StatusLoggerTest, KeyClausesThatAreNoKeysReachNoSql)
{
    const QStringList before = Log(1);
    // A key clause must be one field set equal to one number. An added condition, a second
    // statement, a subquery and an empty clause are each refused by all four calls.
    for (const char* key : {"CertificationID = 1 or 1 = 1", "CertificationID = 1; delete from Certification",
                            "CertificationID = (select 1)", ""}) {
        EXPECT_THROW(logger.AddStatus("Certification", key, 8, "x", Variant()), VbError) << key;
        // Certification 1 has a comment at this time in the demo data, so a clause that got
        // through would have a real row to act on.
        EXPECT_THROW(logger.DeleteStatus("Certification", key, At("2025-09-10 09:00:00")), VbError) << key;
        EXPECT_THROW(logger.UpdateStatus("Certification", key, At("2025-09-10 09:00:00"), "x"), VbError) << key;
        EXPECT_THROW(logger.IsEditableStatus("Certification", key, At("2025-09-10 09:00:00")), VbError) << key;
    }
    // The record name is checked as well as the key, because the name of the log table is formed
    // from it.
    EXPECT_THROW(logger.DeleteStatus("Certification where 1 = 1 --", "CertificationID = 1", At("2025-09-10 09:00:00")),
                 VbError);
    // A key of another table is refused with the reason before any SQL.
    const std::function<void()> calls[] = {
        [&] { logger.AddStatus("Certification", "StationID = 1", 8, "x", Variant()); },
        [&] { logger.DeleteStatus("Certification", "StationID = 1", At("2025-09-10 09:00:00")); },
        [&] { logger.UpdateStatus("Certification", "StationID = 1", At("2025-09-10 09:00:00"), "x"); },
        [&] { logger.IsEditableStatus("Certification", "StationID = 1", At("2025-09-10 09:00:00")); },
    };
    for (const auto& call : calls) {
        try {
            call();
            // Reached only when the call returns normally; the failure is recorded and the loop
            // goes on to the remaining calls.
            ADD_FAILURE() << "a key of another table was used";
        } catch (const VbError& e) {
            // The text is checked too, since a VbError raised for some other reason would
            // otherwise pass for the refusal.
            EXPECT_TRUE(e.Description().contains("StationID is no field of CertificationStatusLog"))
                << e.Description().toStdString();
        }
    }
    EXPECT_EQ(Log(1), before);
    // A quote in a description is stored as typed.
    logger.AddStatus("Certification", "CertificationID = 2", 8, "it's done; 'quoted'", Variant(At("2025-01-01 10:00:00")));
    // The single quotes would end an SQL literal early if the text were put into the statement
    // unescaped.
    EXPECT_EQ(Log(), QStringList{"2025-01-01 10:00:00|1|COMMENT BY|DARE|it's done; 'quoted'"});
}

TEST_F(StatusLoggerTest, WhichCommentsStayEditable)
{
    const char* comment = "2025-01-01 10:00:00";
    struct Case {
        const char* commentAgency;
        int laterCode;     // 0: nothing later
        const char* askedAt;
        bool editable;
    };
    // Later rows with codes 3, 7, 8 and 9 leave the comment open, while 1, 2, 4, 5 and 6 seal it.
    // A comment of another agency is not editable even with nothing after it, and asking one
    // second off finds no comment.
    const Case cases[] = {
        {"DARE", 0, comment, true},
        {"DARE", 3, comment, true},  {"DARE", 7, comment, true},  {"DARE", 8, comment, true},
        {"DARE", 9, comment, true},  {"DARE", 5, comment, false}, {"DARE", 4, comment, false},
        {"DARE", 1, comment, false}, {"DARE", 2, comment, false}, {"DARE", 6, comment, false},
        {"AF", 0, comment, false},   {"DARE", 0, "2025-01-01 10:00:01", false},
    };
    for (const Case& c : cases) {
        data->Execute("delete from CertificationStatusLog where CertificationID = 2");
        logger.SetAgencyCode(c.commentAgency);
        logger.AddStatus("Certification", "CertificationID = 2", 8, "note", Variant(At(comment)));
        if (c.laterCode) {
            logger.SetAgencyCode("AF");  // sealing does not depend on who sealed
            logger.AddStatus("Certification", "CertificationID = 2", c.laterCode, "", Variant(At("2025-02-01 00:00:00")));
        }
        // The answer depends on the logger's current agency, so it is set back after the AF rows;
        // otherwise the AF comment would be asked about by its own agency.
        logger.SetAgencyCode("DARE");
        EXPECT_EQ(logger.IsEditableStatus("Certification", "CertificationID = 2", At(c.askedAt)), c.editable)
            << c.commentAgency << " later " << c.laterCode << " at " << c.askedAt;
    }
    // A row that is no comment is never editable.
    data->Execute("delete from CertificationStatusLog where CertificationID = 2");
    logger.AddStatus("Certification", "CertificationID = 2", 3, "", Variant(At(comment)));
    EXPECT_FALSE(logger.IsEditableStatus("Certification", "CertificationID = 2", At(comment)));
    // The demo's own comment on certification 1 is sealed by its later approval.
    EXPECT_FALSE(logger.IsEditableStatus("Certification", "CertificationID = 1", At("2025-09-10 09:00:00")));
}

TEST_F(StatusLoggerTest, EditAndDeleteReachOnlyTheCommentAtThatTime)
{
    const QDateTime t = At("2025-01-01 10:00:00");
    logger.AddStatus("Certification", "CertificationID = 2", 3, "", Variant(t));
    // This comment shares its second with the row above and gets Ord 2, so time alone does not
    // single it out; edit and delete must also look at the status.
    logger.AddStatus("Certification", "CertificationID = 2", 8, "first", Variant(t));
    logger.AddStatus("Certification", "CertificationID = 2", 8, "other", Variant(At("2025-01-02 10:00:00")));
    const QStringList certification1 = Log(1);
    // The comment of the next day is a later row but not a sealing one, so the first comment is
    // still open.
    EXPECT_TRUE(logger.IsEditableStatus("Certification", "CertificationID = 2", t));

    logger.UpdateStatus("Certification", "CertificationID = 2", t, "it's changed");
    // Only the description changes: time, Ord and agency stay, and so do the other row of that
    // second and the later comment.
    EXPECT_EQ(Log(), (QStringList{"2025-01-01 10:00:00|1|MODIFIED BY|DARE|", "2025-01-01 10:00:00|2|COMMENT BY|DARE|it's changed",
                                  "2025-01-02 10:00:00|1|COMMENT BY|DARE|other"}));
    logger.DeleteStatus("Certification", "CertificationID = 2", t);
    // The comment with Ord 2 is gone and the row with Ord 1 at the same second remains.
    EXPECT_EQ(Log(), (QStringList{"2025-01-01 10:00:00|1|MODIFIED BY|DARE|", "2025-01-02 10:00:00|1|COMMENT BY|DARE|other"}));
    EXPECT_EQ(Log(1), certification1);
}

TEST_F(StatusLoggerTest, FailuresGoToTheCaller)
{
    clsStatusLogger unconnected;
    // With no connection set, the call throws a VbError and does not quietly drop the event.
    EXPECT_THROW(unconnected.AddStatus("Certification", "CertificationID = 2", 3, "", Variant()), VbError);
    data->Execute("drop table CertificationStatusLog");
    EXPECT_ANY_THROW(logger.AddStatus("Certification", "CertificationID = 2", 3, "", Variant()));
    // A failed read must not be reported as "not editable", so the question throws as well. The
    // exception type is left open because the error arises from the database here.
    EXPECT_ANY_THROW(logger.IsEditableStatus("Certification", "CertificationID = 2", At("2025-01-01 10:00:00")));
}

}  // namespace
