// GMT time: the run's bias and the conversions that rest on it.
#include "shared/Utilities.h"
#include "shared/UtilitiesDetail.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace Utilities;

namespace {

// Fixes the bias for one scope and withdraws it in the destructor, so the override also ends when
// a test returns early.
struct BiasGuard
{
    explicit BiasGuard(int minutes) { Utilities::detail::SetTimeZoneBiasMinutes(minutes); }
    ~BiasGuard() { Utilities::detail::SetTimeZoneBiasMinutes(std::nullopt); }
};

QDateTime at(int y, int mo, int d, int h, int mi) { return QDateTime(QDate(y, mo, d), QTime(h, mi)); }

TEST(GmtTime, BiasOfRealZones)
{
    // The bias is the number of minutes to add to UTC. It depends on the moment as well as on the
    // zone: Berlin has 60 in January and 120 in July.
    struct Case { const char* zone; QDateTime utc; int minutes; };
    const Case cases[] = {
        {"Asia/Kolkata", QDateTime(QDate(2024, 1, 15), QTime(12, 0), Qt::UTC), 330},
        {"Europe/Berlin", QDateTime(QDate(2024, 1, 15), QTime(12, 0), Qt::UTC), 60},
        {"Europe/Berlin", QDateTime(QDate(2024, 7, 15), QTime(12, 0), Qt::UTC), 120},
        {"America/New_York", QDateTime(QDate(2024, 1, 15), QTime(12, 0), Qt::UTC), -300},
        {"Asia/Kathmandu", QDateTime(QDate(2024, 1, 15), QTime(12, 0), Qt::UTC), 345},
    };
    for (const Case& c : cases) {
        const QTimeZone zone(c.zone);
        if (!zone.isValid())
            continue;  // the machine lacks the zone data
        EXPECT_EQ(Utilities::detail::BiasMinutes(zone, c.utc), c.minutes) << c.zone;
    }
}

TEST(GmtTime, ConversionsUseTheRunsBias)
{
    // The rows cross a day, a year and the leap day 2024-02-29, in both directions. Whole hours
    // are rounded with halves going to the even number: 330 minutes are 5.5 hours and give 6, 270
    // are 4.5 and give 4, -210 are -3.5 and give -4.
    struct Case { int minutes; QDateTime gmt; QDateTime local; int hours; };
    const Case cases[] = {
        {330, at(2024, 3, 1, 10, 0), at(2024, 3, 1, 15, 30), 6},
        {120, at(2023, 12, 31, 23, 30), at(2024, 1, 1, 1, 30), 2},
        {-300, at(2024, 3, 1, 2, 0), at(2024, 2, 29, 21, 0), -5},
        {270, at(2024, 3, 1, 0, 0), at(2024, 3, 1, 4, 30), 4},
        {-210, at(2024, 3, 1, 0, 0), at(2024, 2, 29, 20, 30), -4},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so each case sets its own bias and drops it before the next.
        BiasGuard guard(c.minutes);
        EXPECT_EQ(GmtToLocal(c.gmt), c.local) << c.minutes;
        EXPECT_EQ(LocalToGmt(c.local), c.gmt) << c.minutes;
        EXPECT_EQ(LocalToGmt(GmtToLocal(c.gmt)), c.gmt);
        EXPECT_EQ(TimeZoneBiasHours(), c.hours) << c.minutes;
    }
}

TEST(GmtTime, NowIsTheUtcClock)
{
    // GmtNow cuts off the milliseconds, so at 10:00:05.700 it returns 10:00:05.000. Without the
    // second of slack that would lie before the start time and the comparison would fail.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    const QDateTime now = GmtNow();
    EXPECT_EQ(now.timeSpec(), Qt::UTC);
    EXPECT_GE(now, before);
    EXPECT_LE(now, QDateTime::currentDateTimeUtc());
    EXPECT_EQ(now.time().msec(), 0);
}

}  // namespace
