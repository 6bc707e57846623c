/*
 * Converts between serials, plain day counts and Qt dates. Range checks and hour arithmetic work
 * on the plain count, because a negative serial does not grow evenly with time.
 */
#include "controls/UnitsDates.h"

#include "controls/StdUnitsConvert.h"

#include <cmath>

namespace StdUnits {
namespace {
constexpr double kMinLinear = -657434.0;   // 1 January 100
constexpr double kEndLinear = 2958466.0;   // 1 January 10000
const QDate kEpoch(1899, 12, 30);
}  // namespace

double SerialToLinear(double serial) {
    // The serial -1.25 is day -1 plus a quarter, so -0.75: six in the morning of 29 December 1899.
    // LinearToSerial takes -0.75 back to -1.25.
    if (serial >= 0) return serial;
    const double day = std::trunc(serial);
    return day + std::fabs(serial - day);
}

double LinearToSerial(double linear) {
    if (linear >= 0) return linear;
    const double day = std::floor(linear);
    const double frac = linear - day;
    return frac == 0 ? day : day - frac;
}

bool IsSerialInRange(double serial) {
    const double l = SerialToLinear(serial);
    return l >= kMinLinear && l < kEndLinear;
}

double AddHours(double serial, double hours) {
    if (!IsSerialInRange(serial)) throw ConversionError("date out of range");
    const double l = SerialToLinear(serial) + hours / 24.0;
    // Written as a negation so that a NaN, which fails both comparisons, throws too.
    if (!(l >= kMinLinear && l < kEndLinear)) throw ConversionError("date out of range");
    return LinearToSerial(l);
}

QDateTime SerialToDateTime(double serial) {
    const double l = SerialToLinear(serial);
    const double day = std::floor(l);
    qint64 ms = qint64(std::llround((l - day) * 86400000.0));
    QDate d = kEpoch.addDays(qint64(day));
    // Rounding can reach a full 24 hours, which QTime cannot hold, so it becomes midnight of the
    // next day.
    if (ms >= 86400000) {
        d = d.addDays(1);
        ms -= 86400000;
    }
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(int(ms)), Qt::UTC);
}

double DateTimeToSerial(const QDateTime& dt) {
    const double day = double(kEpoch.daysTo(dt.date()));
    return LinearToSerial(day + dt.time().msecsSinceStartOfDay() / 86400000.0);
}

double DateToSerial(const QDate& d) { return double(kEpoch.daysTo(d)); }

}  // namespace StdUnits
