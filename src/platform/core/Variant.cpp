/*
 * Converts values between numbers, dates and text, and reports failures as numbered VbError
 * exceptions. Most numeric conversions go through toNumber, which reads text with parseNumber
 * first and TextToDate later. Dates are handled as UTC QDateTime values or as serials, the days
 * counted from ZeroDate with the time of day as fraction. Date text is tried against two fixed
 * forms by quick readers before the general parser sees it. The string functions at the end count
 * positions from 1. No state is kept between calls, so there is no required order.
 */
#include "Variant.h"

#include <charconv>
#include <cmath>
#include <limits>

// Throws on every path, which is why toNumber and CStr can end with this call and no return value.
// A number not listed keeps its value in the exception but gets the general message.
void RaiseVbError(long number)
{
    switch (number) {
    case VbError::InvalidCall: throw VbError(number, QStringLiteral("Invalid procedure call or argument"));
    case VbError::Overflow: throw VbError(number, QStringLiteral("Overflow"));
    case VbError::TypeMismatch: throw VbError(number, QStringLiteral("Type mismatch"));
    case VbError::InvalidUseOfNull: throw VbError(number, QStringLiteral("Invalid use of Null"));
    case VbError::DuplicateKey:
        throw VbError(number, QStringLiteral("This key is already associated with an element of this collection"));
    default: throw VbError(number, QStringLiteral("Application-defined or object-defined error"));
    }
}

namespace {

bool isDateType(const Variant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QDateTime || id == QMetaType::QDate || id == QMetaType::QTime;
}

// Brings the three date types to one form. The date and clock time are kept and only relabelled as
// UTC, so 10:00 local becomes 10:00 UTC with no shift of hours. A bare time is placed on ZeroDate,
// which makes its serial a pure fraction. An invalid value is passed on as it is.
QDateTime toDateTime(const Variant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::QDate: return MakeDateTime(v.toDate());
    case QMetaType::QTime: return MakeDateTime(ZeroDate(), v.toTime());
    default: {
        const QDateTime dt = v.toDateTime();
        return dt.isValid() ? MakeDateTime(dt.date(), dt.time()) : dt;
    }
    }
}

bool isText(const Variant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
}

bool isWhite(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// A whole text read as a number (blanks around it allowed), as the conversions and IsNumeric
// accept it. False when any other character is present.
bool parseNumber(const QString& text, double* out)
{
    QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    // "&H1F" gives 31 and "&O17" gives 15. A bare "&H" is too short for this branch and fails
    // below for lack of a digit.
    if (s.size() > 2 && s[0] == u'&' && (s[1] == u'H' || s[1] == u'h' || s[1] == u'O' || s[1] == u'o')) {
        bool ok = false;
        const qlonglong n = s.mid(2).toLongLong(&ok, (s[1] == u'H' || s[1] == u'h') ? 16 : 8);
        if (ok && out)
            *out = double(n);
        return ok;
    }
    int i = 0;
    if (s[i] == u'+' || s[i] == u'-')
        ++i;
    bool digits = false;
    while (i < s.size() && s[i].isDigit()) { ++i; digits = true; }
    if (i < s.size() && s[i] == u'.') {
        ++i;
        while (i < s.size() && s[i].isDigit()) { ++i; digits = true; }
    }
    if (!digits)
        return false;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
            ++i;
        bool exp = false;
        while (i < s.size() && s[i].isDigit()) { ++i; exp = true; }
        if (!exp)
            return false;
    }
    if (i != s.size())
        return false;
    // Whole numbers of up to 15 digits (keys, counts: most numbers read from text) are exact as
    // doubles: summed here, without the general conversion.
    const qsizetype sign = (s[0] == u'+' || s[0] == u'-') ? 1 : 0;
    // The loop stops at a point, an exponent or a digit of another script, and k then falls short
    // of the end, so the text goes on to the readers below. "-120" sums to 120 and is negated at
    // the end.
    if (s.size() - sign <= 15) {
        qint64 whole = 0;
        qsizetype k = sign;
        for (; k < s.size() && s[k] >= u'0' && s[k] <= u'9'; ++k)
            whole = whole * 10 + (s[k].unicode() - u'0');
        if (k == s.size()) {
            if (out)
                *out = s[0] == u'-' ? -double(whole) : double(whole);
            return true;
        }
    }
    // Other decimals: the characters are checked above, so the text is plain ASCII and the
    // standard reader (correctly rounded, as the general conversion) takes it; whatever it
    // refuses (out of range) is left to the general conversion.
    if (s.size() < 64) {
        char ascii[64];
        // std::from_chars accepts a leading minus but no plus, so the plus is left out of the
        // copy.
        const qsizetype from = s[0] == u'+' ? 1 : 0;
        bool plain = true;  // other scripts' digits pass the check above, but not the readers
        for (qsizetype k = from; k < s.size(); ++k) {
            plain = plain && s[k].unicode() < 128;
            ascii[k - from] = char(s[k].unicode());
        }
        double d = 0;
        const auto [end, error] = std::from_chars(ascii, ascii + (s.size() - from), d);
        if (plain && error == std::errc() && end == ascii + (s.size() - from)) {
            if (out)
                *out = d;
            return true;
        }
    }
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (ok && out)
        *out = d;
    return ok;
}

// Empty counts as 0 and Null raises. Text is tried as a number, then as True or False, then as a
// date, so "1/1/1900" gives 2, its days from ZeroDate. Whatever fits none of these raises a type
// mismatch.
double toNumber(const Variant& v)
{
    if (IsEmpty(v))
        return 0;
    if (IsNull(v))
        RaiseVbError(VbError::InvalidUseOfNull);
    switch (v.metaType().id()) {
    // True is -1, not 1, and the text "True" below gives the same value.
    case QMetaType::Bool: return v.toBool() ? -1 : 0;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return double(v.toLongLong());
    case QMetaType::Double: case QMetaType::Float: return v.toDouble();
    case QMetaType::QDateTime: case QMetaType::QDate: case QMetaType::QTime:
        return DateToSerial(toDateTime(v));
    default: break;
    }
    if (isText(v)) {
        const QString s = v.toString();
        double d = 0;
        if (parseNumber(s, &d))
            return d;
        const QString t = s.trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return -1;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return 0;
        const QDateTime dt = TextToDate(t);
        if (dt.isValid())
            return DateToSerial(dt);
    }
    RaiseVbError(VbError::TypeMismatch);
}

}  // namespace

double RoundHalfEven(double d) { return std::nearbyint(d); }  // default FE_TONEAREST: halves to even

QString NumberToText(double d)
{
    if (std::isnan(d) || std::isinf(d))
        return QString::number(d);
    // Negative zero also compares equal to 0, so it is shown without a minus sign.
    if (d == 0)
        return QStringLiteral("0");
    // Fifteen significant digits hide the rounding noise of binary fractions: 0.1 + 0.2 is shown
    // as "0.3".
    QString s = QString::number(d, 'g', 15);
    // QString writes "1e+20"; the program's form is "1E+20".
    const int e = s.indexOf(u'e');
    // The sign is split off so that leading zeros can be cut, down to two digits, and is then
    // always written: "1.5e-07" becomes "1.5E-07".
    if (e >= 0) {
        QString mant = s.left(e);
        QString exp = s.mid(e + 1);
        const bool neg = exp.startsWith(u'-');
        if (exp.startsWith(u'+') || exp.startsWith(u'-'))
            exp.remove(0, 1);
        while (exp.size() > 2 && exp.startsWith(u'0'))
            exp.remove(0, 1);
        s = mant + QStringLiteral("E") + (neg ? u'-' : u'+') + exp;
    }
    return s;
}

// The day with serial 0; 1 is 31 December 1899.
QDate ZeroDate() { return QDate(1899, 12, 30); }

// In UTC no hour is skipped or repeated by daylight saving, so each day has the 86400000
// milliseconds that the serial conversions divide and multiply by.
QDateTime MakeDateTime(const QDate& date, const QTime& time) { return QDateTime(date, time, Qt::UTC); }

double DateToSerial(const QDateTime& dt)
{
    // 18:00 on 28 December 1899 gives days -2 and frac 0.75, hence the serial -2.75.
    const double days = double(ZeroDate().daysTo(dt.date()));
    const double frac = dt.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the zero date the fraction counts away from zero, as the original serials do.
    return days < 0 ? days - frac : days + frac;
}

QDateTime SerialToDate(double serial)
{
    // A number of days beyond any calendar (1e308, an infinity) is no date: converting it to
    // a whole number of days would be undefined.
    if (!std::isfinite(serial) || std::fabs(serial) > 1e9)
        return QDateTime();
    // Truncating, not flooring, mirrors DateToSerial: -2.75 splits into -2 and 0.75, which is
    // 18:00 on 28 December 1899. Flooring would give day -3. Between -1 and 1 the sign is lost, so
    // -0.5 and 0.5 both mean noon on ZeroDate.
    const double whole = std::trunc(serial);
    const double frac = std::fabs(serial - whole);
    // Rounding to milliseconds removes the small error of the binary fraction. A fraction that
    // rounds up to 86400000 carries into the next day through addMSecs.
    const qint64 ms = qint64(std::llround(frac * 86400000.0));
    QDateTime dt = MakeDateTime(ZeroDate().addDays(qint64(whole)));
    return dt.addMSecs(ms);
}

QString DateToText(const QDateTime& dt)
{
    if (!dt.isValid())
        return QString();
    // Built by hand rather than by argument substitution: lists and searches format every date
    // they show.
    const QDate d = dt.date();
    const QTime t = dt.time();
    // An int year takes at most 11 characters with its sign, so the longest text is 29 characters
    // and fits.
    char16_t out[32];
    int at = 0;
    // Digits come out lowest first, so they are collected and then copied in reverse. minDigits
    // pads with zeros: 7 with 2 gives "07". The do loop makes a value of 0 still write one digit.
    const auto add = [&out, &at](int value, int minDigits) {
        if (value < 0) {
            out[at++] = u'-';
            value = -value;
        }
        char16_t digits[12];
        int n = 0;
        do {
            digits[n++] = char16_t(u'0' + value % 10);
            value /= 10;
        } while (value > 0 || n < minDigits);
        while (n > 0)
            out[at++] = digits[--n];
    };
    const bool midnight = t.hour() == 0 && t.minute() == 0 && t.second() == 0;
    // Midnight is shown as a date alone and a time on ZeroDate as a time alone. ZeroDate at
    // midnight still shows "12/30/1899", so a valid date never gives an empty text. Milliseconds
    // are not looked at.
    if (d != ZeroDate() || midnight) {
        int y = 0, m = 0, day = 0;
        d.getDate(&y, &m, &day);
        add(m, 1);
        out[at++] = u'/';
        add(day, 1);
        out[at++] = u'/';
        // Four digits from year 1 on, so that the readers (which window a two-digit year) read
        // back the year written.
        add(y, y >= 0 ? 4 : 1);
        if (midnight)
            return QString(reinterpret_cast<const QChar*>(out), at);
        out[at++] = u' ';
    }
    // Hours 0 and 12 are both shown as 12, and 15 as 3.
    const int h = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    add(h, 1);
    out[at++] = u':';
    add(t.minute(), 2);
    out[at++] = u':';
    add(t.second(), 2);
    out[at++] = u' ';
    out[at++] = t.hour() < 12 ? u'A' : u'P';
    out[at++] = u'M';
    return QString(reinterpret_cast<const QChar*>(out), at);
}

namespace {

// The stored form's digits, for any character type.
template <typename Char>
bool readStoredParts(const Char* c, int size, int parts[6])
{
    // The widths add up to 14 digits and the separators to 5, so this one check keeps all indexes
    // in the loop within the text.
    if (size != 19)
        return false;
    static const int widths[6] = {4, 2, 2, 2, 2, 2};
    static const char separators[6] = {'-', '-', ' ', ':', ':', 0};
    int at = 0;
    for (int p = 0; p < 6; ++p) {
        parts[p] = 0;
        for (int i = 0; i < widths[p]; ++i, ++at) {
            // A negative char, such as a byte above 127, turns into a very large unsigned value
            // and is refused as no digit.
            const unsigned u = unsigned(c[at]);
            if (u < '0' || u > '9')
                return false;
            parts[p] = parts[p] * 10 + int(u - '0');
        }
        // The position moves past a separator only where one is expected; the 0 after the seconds
        // stops the read at the end of the text.
        if (separators[p] && unsigned(c[at++]) != unsigned(separators[p]))
            return false;
    }
    // The digits may still form an impossible date such as 30 February. parts has been overwritten
    // by then, so callers use it only when the result is true.
    return QDate::isValid(parts[0], parts[1], parts[2]) && QTime::isValid(parts[3], parts[4], parts[5]);
}

template <typename Char>
void writeStoredParts(const int parts[6], Char* out)
{
    static const int widths[6] = {4, 2, 2, 2, 2, 2};
    static const char separators[6] = {'-', '-', ' ', ':', ':', 0};
    int at = 0;
    for (int p = 0; p < 6; ++p) {
        int value = parts[p];
        // Fills each field from its last digit backwards, with leading zeros: 7 becomes "07".
        // Digits beyond the width would be dropped, so the values must be non-negative and fit, as
        // DateToIso makes sure for the year.
        for (int i = widths[p] - 1; i >= 0; --i, value /= 10)
            out[at + i] = Char('0' + value % 10);
        at += widths[p];
        if (separators[p])
            out[at++] = Char(separators[p]);
    }
}

} // namespace

bool ReadStoredDate(const char* text, int size, int parts[6])
{
    return readStoredParts(text, size, parts);
}

// Exactly 19 characters are written, with no terminating NUL.
void WriteStoredDate(const int parts[6], char out[19])
{
    writeStoredParts(parts, out);
}

QString DateToIso(const QDateTime& dt)
{
    if (!dt.isValid())
        return QString();
    // Written by hand: every stored or compared date passes here, and the formatter's calendar
    // machinery costs more than the query that reads the row.
    int parts[6];
    dt.date().getDate(&parts[0], &parts[1], &parts[2]);
    // A year outside 0 to 9999 does not fit the four-digit field and goes to Qt's formatter
    // instead.
    if (parts[0] < 0 || parts[0] > 9999)
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QTime t = dt.time();
    parts[3] = t.hour();
    parts[4] = t.minute();
    parts[5] = t.second();
    char16_t out[19];
    writeStoredParts(parts, out);
    return QString(reinterpret_cast<const QChar*>(out), 19);
}

namespace {

// Reads "h:mm[:ss] [AM|PM]" or "HH:MM[:SS]" at the start of s. Returns false on anything else.
bool readTime(const QString& s, QTime* out)
{
    QString t = s.trimmed();
    int ampm = 0;
    // The marker is cut off before the split, since it would otherwise make the last number
    // unreadable. Without a marker the hour is taken on the 24-hour clock.
    if (t.endsWith(QLatin1String("AM"), Qt::CaseInsensitive)) { ampm = 1; t.chop(2); }
    else if (t.endsWith(QLatin1String("PM"), Qt::CaseInsensitive)) { ampm = 2; t.chop(2); }
    t = t.trimmed();
    const QStringList parts = t.split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    // Seconds that are not given stay 0.
    int v[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        QString p = parts[i];
        if (i == 2) {
            const int dot = p.indexOf(u'.');  // fractions of a second are dropped
            if (dot >= 0)
                p = p.left(dot);
        }
        v[i] = p.toInt(&ok);
        if (!ok || p.isEmpty())
            return false;
    }
    if (ampm) {
        if (v[0] < 1 || v[0] > 12)
            return false;
        // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
        v[0] = v[0] % 12 + (ampm == 2 ? 12 : 0);
    }
    const QTime time(v[0], v[1], v[2]);
    if (!time.isValid())
        return false;
    *out = time;
    return true;
}

bool readDate(const QString& s, QDate* out)
{
    // The separator decides the order of the fields: slashes mean month first, dashes year first.
    const QChar sep = s.contains(u'/') ? u'/' : u'-';
    const QStringList p = s.split(sep);
    if (p.size() != 3)
        return false;
    bool ok1, ok2, ok3;
    const int a = p[0].toInt(&ok1), b = p[1].toInt(&ok2), c = p[2].toInt(&ok3);
    if (!ok1 || !ok2 || !ok3)
        return false;
    QDate d = sep == u'/' ? QDate(c, a, b) : QDate(a, b, c);  // M/D/YYYY or YYYY-MM-DD
    if (sep == u'-' && p[0].size() != 4)
        return false;
    if (sep == u'/' && p[2].size() != 4 && p[2].size() != 2)
        return false;
    // Two-digit years below 30 fall in the 2000s and the others in the 1900s: 29 is 2029 and 30 is
    // 1930. The date built above took the year literally and is replaced here.
    if (sep == u'/' && p[2].size() == 2)
        d = QDate(c < 30 ? 2000 + c : 1900 + c, a, b);
    if (!d.isValid())
        return false;
    *out = d;
    return true;
}

// The stored form, read without the general parser: every stored date read or computed in a
// statement passes here.
bool readStoredForm(const QString& text, QDateTime* result)
{
    int p[6];
    if (!readStoredParts(text.utf16(), int(text.size()), p))
        return false;
    *result = MakeDateTime(QDate(p[0], p[1], p[2]), QTime(p[3], p[4], p[5]));
    return true;
}

// The shown form exactly as DateToText writes it for a four-digit year ("M/D/YYYY" or
// "M/D/YYYY h:mm:ss AM"), read without the general parser: exchange files carry every date so.
// False, for the general parser to decide, on anything else or on an impossible date or time.
template <typename Char>
bool readShownForm(const Char* c, qsizetype n, QDateTime* result)
{
    qsizetype at = 0;
    // Takes up to maxDigits digits and fails if another digit follows, so "123/4/2020" is not read
    // as month 12.
    const auto number = [&](int minDigits, int maxDigits, int* out) {
        int digits = 0, value = 0;
        while (at < n && digits < maxDigits && c[at] >= u'0' && c[at] <= u'9') {
            value = value * 10 + (c[at++] - u'0');
            ++digits;
        }
        *out = value;
        return digits >= minDigits && (at >= n || c[at] < u'0' || c[at] > u'9');
    };
    // The position moves on even when the character differs; that does no harm, because a false
    // result ends the reading.
    const auto expect = [&](char16_t ch) { return at < n && c[at++] == ch; };
    int month = 0, day = 0, year = 0;
    if (!number(1, 2, &month) || !expect(u'/') || !number(1, 2, &day) || !expect(u'/') || !number(4, 4, &year))
        return false;
    const QDate date(year, month, day);
    if (!date.isValid())
        return false;
    if (at == n) {
        *result = MakeDateTime(date, QTime(0, 0));
        return true;
    }
    int hour = 0, minute = 0, second = 0;
    // The test that exactly two characters remain comes before c[at] and c[at + 1] are looked at,
    // which keeps both within the text.
    if (!expect(u' ') || !number(1, 2, &hour) || !expect(u':') || !number(2, 2, &minute) || !expect(u':') ||
        !number(2, 2, &second) || !expect(u' ') || at + 2 != n || c[at + 1] != u'M' ||
        (c[at] != u'A' && c[at] != u'P') || hour < 1 || hour > 12)
        return false;
    const QTime time(hour % 12 + (c[at] == u'P' ? 12 : 0), minute, second);
    if (!time.isValid())
        return false;
    *result = MakeDateTime(date, time);
    return true;
}

bool readShownForm(const QString& text, QDateTime* result)
{
    return readShownForm(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), result);
}

} // namespace

// Accepts only the two fixed forms, without surrounding blanks. On false the result is left
// untouched, and other spellings are for TextToDate.
bool ReadPlainDate(const char* text, qsizetype size, QDateTime* result)
{
    int p[6];
    if (size == 19 && readStoredParts(text, 19, p)) {
        *result = MakeDateTime(QDate(p[0], p[1], p[2]), QTime(p[3], p[4], p[5]));
        return true;
    }
    // As unsigned values, the bytes of a multi-byte UTF-8 character compare above '9' and fail the
    // digit tests.
    return readShownForm(reinterpret_cast<const unsigned char*>(text), size, result);
}

// Gives an invalid QDateTime, not an exception, when the text is no date; callers test isValid.
// The quick readers want an exact match, so a text with blanks around it goes to the general part.
QDateTime TextToDate(const QString& text)
{
    QDateTime stored;
    if (readStoredForm(text, &stored) || readShownForm(text, &stored))
        return stored;
    QString s = text.trimmed();
    if (s.isEmpty())
        return QDateTime();
    // The ISO form with a "T" between date and time is thereby split at the blank like the others.
    s.replace(u'T', u' ');
    const int space = s.indexOf(u' ');
    QDate d;
    QTime t(0, 0);
    const QString first = space < 0 ? s : s.left(space);
    if (readDate(first, &d)) {
        // Once the first word is a date, the rest must be a time, so "1/2/2020 abc" is refused as
        // a whole.
        if (space >= 0 && !readTime(s.mid(space + 1), &t))
            return QDateTime();
        return MakeDateTime(d, t);
    }
    // The whole text is used here, not just its first word, so that "3:15 PM" keeps its marker.
    // The time lands on ZeroDate.
    if (readTime(s, &t))
        return MakeDateTime(ZeroDate(), t);
    return QDateTime();
}

// Empty gives an empty text, but Null raises, so a value that may be Null has to be tested first.
// True becomes "True" here, although it counts as -1 in toNumber.
QString CStr(const Variant& v)
{
    if (IsEmpty(v))
        return QString();
    if (IsNull(v))
        RaiseVbError(VbError::InvalidUseOfNull);
    switch (v.metaType().id()) {
    case QMetaType::QString: return v.toString();
    case QMetaType::Int: return QString::number(v.toInt());  // keys and counts: no conversion search
    case QMetaType::LongLong: return QString::number(v.toLongLong());
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double: case QMetaType::Float: return NumberToText(v.toDouble());
    case QMetaType::QDateTime: case QMetaType::QDate: case QMetaType::QTime: return DateToText(toDateTime(v));
    default: break;
    }
    if (v.canConvert<QString>())
        return v.toString();
    RaiseVbError(VbError::TypeMismatch);
}

qint32 CLng(const Variant& v)
{
    // Rounding comes before the range check: 2147483647.4 still fits, while 2147483647.5 goes to
    // the even 2147483648 and overflows. Halves go to even, so 2.5 gives 2 and 3.5 gives 4. The
    // check must precede the cast, since casting a double that is out of range is undefined.
    const double d = RoundHalfEven(toNumber(v));
    if (d < -2147483648.0 || d > 2147483647.0)
        RaiseVbError(VbError::Overflow);
    return qint32(d);
}

qint16 CInt(const Variant& v)
{
    // The same order as in CLng: 32767.4 fits and 32767.5 overflows.
    const double d = RoundHalfEven(toNumber(v));
    if (d < -32768.0 || d > 32767.0)
        RaiseVbError(VbError::Overflow);
    return qint16(d);
}

double CDbl(const Variant& v)
{
    // Most numbers are stored as doubles already; they need no conversion.
    if (v.metaType().id() == QMetaType::Double)
        return *static_cast<const double*>(v.constData());
    return toNumber(v);
}

bool CBool(const Variant& v)
{
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool();
    // A date value is refused here, though toNumber would turn it into a serial. Text goes on to
    // toNumber, so "False" and "0" give false.
    if (isDateType(v))
        RaiseVbError(VbError::TypeMismatch);
    return toNumber(v) != 0;
}

QDateTime CDate(const Variant& v)
{
    if (IsNull(v))
        RaiseVbError(VbError::InvalidUseOfNull);
    if (IsEmpty(v))
        return MakeDateTime(ZeroDate());
    if (isDateType(v))
        return toDateTime(v);
    if (isText(v)) {
        // Text is tried as a date before it is tried as a number, the reverse of toNumber. "45000"
        // is no date, so it is read as a serial and gives 15 March 2023. A number too large for
        // SerialToDate returns an invalid date without raising.
        const QDateTime dt = TextToDate(v.toString());
        if (dt.isValid())
            return dt;
        double d = 0;
        if (parseNumber(v.toString(), &d))
            return SerialToDate(d);
        RaiseVbError(VbError::TypeMismatch);
    }
    return SerialToDate(toNumber(v));
}

// Narrower than CDate: a number, or a text such as "45000", is not called a date although CDate
// converts it.
bool IsDate(const Variant& v)
{
    if (isDateType(v))
        return true;
    return isText(v) && TextToDate(v.toString()).isValid();
}

bool IsNumeric(const Variant& v)
{
    if (IsEmpty(v))
        return true;
    if (IsNull(v) || isDateType(v))
        return false;
    // Only the shape matters, so no output is passed. The texts "True" and "1/1/1900" are not
    // numeric here, although toNumber gives them a value.
    if (isText(v))
        return parseNumber(v.toString(), nullptr);
    switch (v.metaType().id()) {
    case QMetaType::Bool: case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong: case QMetaType::Char:
    case QMetaType::SChar: case QMetaType::UChar:
        return true;
    default: return false;
    }
}

// Reads the number a text starts with and ignores the rest, so "12 34 abc" gives 1234 and "abc"
// gives 0 without an error. Values that are not text go through toNumber and can raise.
double Val(const Variant& v)
{
    if (IsNull(v))
        RaiseVbError(VbError::InvalidUseOfNull);
    if (!isText(v) && !IsEmpty(v))
        return toNumber(v);
    const QString s = v.toString();
    // Blanks anywhere inside the number are skipped, as the original reader does.
    QString digits;
    int i = 0;
    auto skip = [&] { while (i < s.size() && isWhite(s[i])) ++i; };
    skip();
    if (i + 1 < s.size() && s[i] == u'&') {
        const QChar k = s[i + 1].toUpper();
        const int base = k == u'H' ? 16 : (k == u'O' ? 8 : 0);
        if (base) {
            i += 2;
            qlonglong n = 0;
            for (; i < s.size(); ++i) {
                if (isWhite(s[i])) continue;
                const int dv = s[i].isDigit() ? s[i].digitValue()
                             : (base == 16 && s[i].toUpper() >= u'A' && s[i].toUpper() <= u'F')
                                   ? s[i].toUpper().unicode() - 'A' + 10 : -1;
                // The first character that is no digit of the base ends the number: "&HFFz" gives
                // 255 and "&O78" gives 7.
                if (dv < 0 || dv >= base) break;
                n = n * base + dv;
            }
            return double(n);
        }
    }
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        digits += s[i++];
    bool dot = false, any = false;
    for (; i < s.size(); ++i) {
        if (isWhite(s[i])) continue;
        if (s[i].isDigit()) { digits += s[i]; any = true; continue; }
        // A second point ends the number, so "1.2.3" gives 1.2.
        if (s[i] == u'.' && !dot) { dot = true; digits += u'.'; continue; }
        break;
    }
    if (any && i < s.size() && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        int j = i + 1;
        QString exp = QStringLiteral("e");
        while (j < s.size() && isWhite(s[j])) ++j;
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            exp += s[j++];
        bool expDigits = false;
        for (; j < s.size(); ++j) {
            if (isWhite(s[j])) continue;
            if (!s[j].isDigit()) break;
            exp += s[j];
            expDigits = true;
        }
        // The exponent is kept apart until a digit of it is found; "5 east" therefore stays 5 and
        // does not become an unreadable "5e".
        if (expDigits)
            digits += exp;
    }
    if (!any)
        return 0;
    return digits.toDouble();
}

// Only the space character is removed; tabs and line ends stay, unlike with QString::trimmed.
QString Trim(const QString& s) { return RTrim(LTrim(s)); }

QString LTrim(const QString& s)
{
    int i = 0;
    while (i < s.size() && s[i] == u' ') ++i;
    return s.mid(i);
}

QString RTrim(const QString& s)
{
    int n = s.size();
    while (n > 0 && s[n - 1] == u' ') --n;
    return s.left(n);
}

QString UCase(const QString& s) { return s.toUpper(); }
QString LCase(const QString& s) { return s.toLower(); }

QString Left(const QString& s, int length)
{
    // QString::left returns the whole text for a negative length, so the error has to be raised
    // here. A length beyond the end gives the whole text.
    if (length < 0)
        RaiseVbError(VbError::InvalidCall);
    return s.left(length);
}

QString Right(const QString& s, int length)
{
    if (length < 0)
        RaiseVbError(VbError::InvalidCall);
    return s.right(length);
}

QString Mid(const QString& s, int start, int length)
{
    if (start < 1)
        RaiseVbError(VbError::InvalidCall);
    if (start > s.size())
        return QString();
    // start counts from 1 and QString from 0: start 2 and length 3 of "ABCDE" give "BCD". A
    // negative length means up to the end.
    return length < 0 ? s.mid(start - 1) : s.mid(start - 1, length);
}

int Len(const QString& s) { return int(s.size()); }

int InStr(int start, const QString& s1, const QString& s2, VbCompareMethod compare)
{
    if (start < 1)
        RaiseVbError(VbError::InvalidCall);
    // This test comes before the one for an empty s2, so searching an empty s1 gives 0 even for an
    // empty s2.
    if (start > s1.size())
        return 0;
    if (s2.isEmpty())
        return start;
    // start is moved to Qt's count from 0 and the result back to 1: "b" in "abcabc" from 3 is
    // found at index 4 and gives 5.
    const qsizetype at = s1.indexOf(s2, start - 1, compare == vbTextCompare ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return at < 0 ? 0 : int(at) + 1;
}

int InStr(const QString& s1, const QString& s2, VbCompareMethod compare) { return InStr(1, s1, s2, compare); }
