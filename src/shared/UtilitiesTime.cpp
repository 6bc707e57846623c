#include "shared/Utilities.h"
#include "shared/UtilitiesDetail.h"

#include <QTimeZone>

#include <cmath>
#include <optional>

namespace {
std::optional<int> g_biasMinutes;  // fixed at the first request of the run

QDateTime shifted(const QDateTime& value, int minutes)
{
    if (!value.isValid())
        return value;
    // Calendar arithmetic on the plain date and time, free of the local zone's own rules.
    const QDateTime plain(value.date(), value.time(), Qt::UTC);
    const QDateTime moved = plain.addSecs(qint64(minutes) * 60);
    switch (value.timeSpec()) {
    case Qt::TimeZone:
        return QDateTime(moved.date(), moved.time(), value.timeZone());
    case Qt::OffsetFromUTC:
        return QDateTime(moved.date(), moved.time(), Qt::OffsetFromUTC, value.offsetFromUtc());
    default:
        return QDateTime(moved.date(), moved.time(), value.timeSpec());
    }
}
}  // namespace

namespace Utilities {

namespace detail {
int BiasMinutes(const QTimeZone& zone, const QDateTime& utcNow)
{
    return zone.offsetFromUtc(utcNow) / 60;
}

void SetTimeZoneBiasMinutes(std::optional<int> minutes) { g_biasMinutes = minutes; }
}  // namespace detail

int TimeZoneBiasMinutes()
{
    if (!g_biasMinutes)
        g_biasMinutes = detail::BiasMinutes(QTimeZone::systemTimeZone(), QDateTime::currentDateTimeUtc());
    return *g_biasMinutes;
}

int TimeZoneBiasHours()
{
    const double hours = TimeZoneBiasMinutes() / 60.0;
    return int(std::nearbyint(hours));  // the default rounding mode rounds halves to even
}

QString GmtToLocalSql(const QString& expression, int biasMinutes)
{
    if (biasMinutes % 60 == 0)
        return QStringLiteral("DateAdd('h', ") + QString::number(biasMinutes / 60) + QStringLiteral(", ") + expression +
               QLatin1Char(')');
    return QStringLiteral("DateAdd('n', ") + QString::number(biasMinutes) + QStringLiteral(", ") + expression +
           QLatin1Char(')');
}

QDateTime LocalToGmt(const QDateTime& local) { return shifted(local, -TimeZoneBiasMinutes()); }

QDateTime GmtToLocal(const QDateTime& gmt) { return shifted(gmt, TimeZoneBiasMinutes()); }

QDateTime GmtNow()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Whole seconds, as stored timestamps hold them.
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()),
                     Qt::UTC);
}

}  // namespace Utilities
