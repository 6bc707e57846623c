#pragma once
// Values as the program handles them: a Variant is a QVariant; Empty is an invalid QVariant,
// Null holds nullptr. The conversions follow the rules of the original run time where the
// program relies on them; an impossible conversion throws VbError (see VbError.h).
//
// Text forms are fixed, whatever the machine's locale: numbers use "." and no grouping; dates are
// written "M/D/YYYY" at midnight, "M/D/YYYY h:mm:ss AM|PM" otherwise, and the time alone when the
// date part is empty (the zero date 12/30/1899); readers accept that form and ISO
// ("YYYY-MM-DD HH:MM:SS", the form dates are stored in).
//
// A date value is a wall-clock date and time without a zone, as the program has always kept
// them: a QDateTime with Qt::UTC as its time spec (MakeDateTime), so that no time-zone rule or
// daylight-saving gap ever shifts it. Every date this file and the database layer give back is of
// that kind; CDate turns a date of any other spec into it (keeping its date and time of day).
#include "platform/core/VbError.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

using Variant = QVariant;

inline Variant Empty() { return QVariant(); }
inline Variant Null() { return QVariant::fromValue(nullptr); }
inline bool IsEmpty(const Variant& v) { return !v.isValid(); }
inline bool IsNull(const Variant& v) { return v.isValid() && v.metaType().id() == QMetaType::Nullptr; }

// Compare modes of InStr and text comparisons.
enum VbCompareMethod { vbBinaryCompare = 0, vbTextCompare = 1 };

// --- conversions -----------------------------------------------------------------------------
// Empty converts to "" / 0 / False; Null raises 94; a text that is not a number raises 13;
// a number outside the target's range raises 6. CLng and CInt round halves to even. True
// converts to -1 as in the original run time (the database keeps Yes/No as 1 and 0; read back,
// such a field's value is a bool).
QString CStr(const Variant& v);
// The value's text; Null and Empty give an empty text.
inline QString NzStr(const Variant& v) { return IsNull(v) || IsEmpty(v) ? QString() : CStr(v); }
qint32 CLng(const Variant& v);
qint16 CInt(const Variant& v);
double CDbl(const Variant& v);
bool CBool(const Variant& v);
QDateTime CDate(const Variant& v);  // dates, date texts (see above) and serial numbers

// The leading number of a text: blanks are skipped, "." is the decimal point, "&H"/"&O" prefixes
// are read, and reading stops at the first character that cannot continue the number.
double Val(const Variant& v);
bool IsNumeric(const Variant& v);
bool IsDate(const Variant& v);

// --- texts (1-based positions) ---------------------------------------------------------------
QString Trim(const QString& s);
QString LTrim(const QString& s);
QString RTrim(const QString& s);
QString UCase(const QString& s);
QString LCase(const QString& s);
QString Left(const QString& s, int length);
QString Right(const QString& s, int length);
QString Mid(const QString& s, int start, int length = -1);  // length < 0: to the end
int Len(const QString& s);
// InStr(start, s1, s2, compare): position of s2 in s1 from start, 0 when absent.
int InStr(int start, const QString& s1, const QString& s2, VbCompareMethod compare = vbBinaryCompare);
int InStr(const QString& s1, const QString& s2, VbCompareMethod compare = vbBinaryCompare);

// --- fixed text forms ------------------------------------------------------------------------
QString NumberToText(double d);            // up to 15 significant digits, "." decimal, no grouping
QString DateToText(const QDateTime& dt);   // the US-English form described above
QString DateToIso(const QDateTime& dt);    // "YYYY-MM-DD HH:MM:SS"
// The stored form "YYYY-MM-DD HH:MM:SS" as 19 Latin-1 characters, read into year, month, day, hour,
// minute and second and written back, for code that reads or computes many stored dates. Reading
// is false for any other text or an impossible date; writing takes years 0 to 9999.
bool ReadStoredDate(const char* text, int size, int parts[6]);
void WriteStoredDate(const int parts[6], char out[19]);
// Reads the US-English form or ISO; an invalid QDateTime when the text is neither.
QDateTime TextToDate(const QString& text);
// The two forms TextToDate reads first and most texts are in, the stored one and the shown one
// with a four-digit year, read from their Latin-1 or UTF-8 bytes as TextToDate reads their text.
// False for any other text, which TextToDate may still read.
bool ReadPlainDate(const char* text, qsizetype size, QDateTime* result);
// A date value (see above) from its date and time of day.
QDateTime MakeDateTime(const QDate& date, const QTime& time = QTime(0, 0));
// The zero date: the date part of a time-only value.
QDate ZeroDate();
// Day serial of a date (days since the zero date, time as the fraction) and back.
double DateToSerial(const QDateTime& dt);
QDateTime SerialToDate(double serial);

// Banker's rounding to a whole number (halves to even).
double RoundHalfEven(double d);
