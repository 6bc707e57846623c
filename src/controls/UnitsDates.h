#pragma once
// Date-time serials as the units control holds them: days since 30 December 1899, the time of
// day as the fraction (before 1899 the fraction still counts forward from midnight).
#include <QDateTime>

namespace StdUnits {

// The serial as a plain count of days (continuous across zero), and back.
double SerialToLinear(double serial);
double LinearToSerial(double linear);
// True for serials within the years 100 to 9999.
bool IsSerialInRange(double serial);
// Adds hours as date arithmetic; throws ConversionError outside the years 100 to 9999.
double AddHours(double serial, double hours);

// Whole-millisecond conversions (no time zone: the serial's own wall time).
QDateTime SerialToDateTime(double serial);
double DateTimeToSerial(const QDateTime& dt);
double DateToSerial(const QDate& d);

}  // namespace StdUnits
