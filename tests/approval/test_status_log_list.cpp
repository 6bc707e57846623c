// The status log as its window lists it: local times beside the stored ones, and the comment
// operations addressed by the stored time.
#include "ApprovalFixture.h"

#include "approval/StatusLogList.h"
#include "platform/core/VbError.h"

TEST_F(ApprovalTest, StatusLogShowsLocalTimesAndKeepsTheStoredOnes)
{
    const QString key = CertKey("Ridgeline Microwave Backbone");
    data->Execute("insert into CertificationStatusLog (CertificationID, Timestamp, Ord, Status, Agency, Description) "
                  "values (1, '2025-09-20 15:00:00', 1, 'COMMENT BY', 'DARE', 'Second look')");
    const StatusLogList list = ReadStatusLog(*dd, data, "Certification", key);
    const int time = list.Column("Timestamp");
    const int description = list.Column("Description");
    ASSERT_GE(time, 0);
    ASSERT_GE(description, 0);
    std::size_t row = 0;
    while (row < list.rows.size() && list.rows[row][description] != "Second look")
        ++row;
    ASSERT_LT(row, list.rows.size());
    // 15:00 GMT with a bias of five hours west.
    EXPECT_EQ(list.rows[row][time], "9/20/2025 10:00:00 AM");
    EXPECT_EQ(DateToIso(list.storedTimes[row]), "2025-09-20 15:00:00");

    // Edit and delete address the stored row, never a converted time.
    StatusLogComments::Edit(logger, key, list.storedTimes[row], "Second look, done");
    EXPECT_EQ(Stored("select Description from CertificationStatusLog where CertificationID = 1 and "
                     "Timestamp = '2025-09-20 15:00:00'"),
              "Second look, done");
    StatusLogComments::Remove(logger, key, list.storedTimes[row]);
    EXPECT_EQ(Stored("select count(*) from CertificationStatusLog where CertificationID = 1 and "
                     "Timestamp = '2025-09-20 15:00:00'"),
              "0");
    StatusLogComments::Add(logger, key, "New remark");
    EXPECT_EQ(LogOf(key).last(), "COMMENT BY|DARE|New remark");
}

TEST_F(ApprovalTest, StatusLogRefusesAKeyThatIsNoKey)
{
    EXPECT_THROW(ReadStatusLog(*dd, data, "Certification", "CertificationID = 1 or 1=1"), VbError);
    EXPECT_THROW(ReadStatusLog(*dd, data, "Certification; drop", "CertificationID = 1"), VbError);
}
