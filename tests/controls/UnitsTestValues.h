#pragma once
// Values the units tests write their expectations in.
#include "controls/UnitsDates.h"

#include <QDateTime>

namespace unitstest {

// The serial number of a moment in UTC.
inline double Serial(int y, int mo, int d, int h = 0, int mi = 0)
{
    return StdUnits::DateTimeToSerial(QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC));
}

// Degrees, minutes and seconds in radians.
inline double Rad(double deg, double min = 0, double sec = 0) { return (deg + min / 60 + sec / 3600) * 0.017453292519943278; }

}  // namespace unitstest
