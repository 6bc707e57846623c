// The Jet functions registered on every SQLite connection.
#include "SqlFunctions.h"

#include <QDateTime>
#include <cmath>
#include <sqlite3.h>
#include <vector>

namespace db {

namespace {

// Every SQLite integer arrives as LongLong, whatever its size; sum relies on this to recognise
// whole numbers. Dates arrive as plain text, because SQLite has no type for them.
Variant fromValue(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return Variant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return Variant(sqlite3_value_double(v));
    case SQLITE_TEXT:
        // The length is passed along, so a text with a zero character inside is not cut off there.
        return Variant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
    case SQLITE_BLOB:
        return Variant(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    default: return Null();
    }
}

// The way back from a Variant to SQLite. Null and Empty both become NULL, and a Bool becomes 1 or
// 0.
void setResult(sqlite3_context* ctx, const Variant& r)
{
    if (IsNull(r) || IsEmpty(r)) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (r.metaType().id()) {
    case QMetaType::Bool: sqlite3_result_int(ctx, r.toBool() ? 1 : 0); return;
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::UInt:
        sqlite3_result_int64(ctx, r.toLongLong());
        return;
    case QMetaType::Double: {
        const double d = r.toDouble();
        // Catches results that left the range of a double in any of the functions: jet_exp(1000)
        // is infinite and ends the statement with this error instead of storing a value.
        if (std::isnan(d) || std::isinf(d)) {
            sqlite3_result_error(ctx, "Overflow", -1);
            return;
        }
        sqlite3_result_double(ctx, d);
        return;
    }
    case QMetaType::QDateTime: {
        const QByteArray iso = DateToIso(r.toDateTime()).toUtf8();
        // The byte array is gone when this returns, so SQLite is told to make its own copy.
        sqlite3_result_text(ctx, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QByteArray t = r.toString().toUtf8();
        sqlite3_result_text(ctx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

using Args = std::vector<Variant>;
using Fn = Variant (*)(const Args&);

// One row of the function table. SQLite holds a pointer to it for as long as the function is
// registered, so a Def has to live as long as the connections do.
struct Def {
    const char* name;
    int nArg;         // -1: any
    bool nullIn;      // a Null first argument gives Null
    Fn fn;
};

// The shared entry point: SQLite passes the Def given at registration as user data, and that
// selects the function to run.
void call(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const Def* def = static_cast<const Def*>(sqlite3_user_data(ctx));
    Args args;
    args.reserve(size_t(argc));
    for (int i = 0; i < argc; ++i)
        args.push_back(fromValue(argv[i]));
    // Looks at the first argument only. A Null further back reaches the function, which must deal
    // with it.
    if (def->nullIn && !args.empty() && IsNull(args[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    // The caller is SQLite's C code, which an exception must not pass through; a VbError becomes
    // the statement's error, with its description as the message.
    try {
        setResult(ctx, def->fn(args));
    } catch (const VbError& e) {
        const QByteArray msg = e.Description().toUtf8();
        sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
    }
}

// For functions where a Null in any position gives Null, which the nullIn flag does not cover.
bool anyNull(const Args& a)
{
    for (const Variant& v : a)
        if (IsNull(v))
            return true;
    return false;
}

// Moves the wanted digits in front of the point, rounds there and moves them back: 0.125 to two
// digits is rounded as 12.5.
double roundTo(double x, int digits)
{
    const double scale = std::pow(10.0, digits);
    return RoundHalfEven(x * scale) / scale;
}

// Gives whole results back as integers: 3.0 becomes 3, while 3.5 stays a double. The limit lies
// below 2^53, up to which a double holds every whole number exactly; larger, infinite and
// undefined values stay doubles.
Variant numeric(double d)
{
    if (d == std::trunc(d) && std::fabs(d) < 9e15)
        return Variant(qlonglong(d));
    return Variant(d);
}

// Reads Null as an empty text, for arguments where Null is allowed.
QString text(const Variant& v) { return IsNull(v) ? QString() : CStr(v); }

// The interval's case does not matter, and a fraction of n is cut off towards zero: 1.9 adds 1 and
// -1.9 adds -1. An unknown interval raises an error.
QDateTime addInterval(const QString& interval, double n, const QDateTime& dt)
{
    const QString i = interval.toLower();
    const qint64 k = qint64(std::trunc(n));
    if (i == u"yyyy") return dt.addYears(int(k));
    if (i == u"q") return dt.addMonths(int(k * 3));
    // Qt moves a day the target month lacks to that month's last day: 31 January plus one month is
    // the end of February.
    if (i == u"m") return dt.addMonths(int(k));
    if (i == u"y" || i == u"d" || i == u"w") return dt.addDays(k);
    if (i == u"ww") return dt.addDays(k * 7);
    if (i == u"h") return dt.addSecs(k * 3600);
    if (i == u"n") return dt.addSecs(k * 60);
    if (i == u"s") return dt.addSecs(k);
    RaiseVbError(VbError::InvalidCall);
}

// Mostly counts the boundaries between the two dates and not the time elapsed: from 31 December to
// 1 January is one year under "yyyy". The result is negative when b lies before a.
qint64 dateDiff(const QString& interval, const QDateTime& a, const QDateTime& b)
{
    const QString i = interval.toLower();
    if (i == u"yyyy") return b.date().year() - a.date().year();
    // Numbers the quarters through: November 2023 is 2023 * 4 + 3 = 8095 and February 2024 is 2024
    // * 4 + 0 = 8096, one quarter apart.
    if (i == u"q") return (b.date().year() * 4 + (b.date().month() - 1) / 3) - (a.date().year() * 4 + (a.date().month() - 1) / 3);
    if (i == u"m") return (b.date().year() * 12 + b.date().month()) - (a.date().year() * 12 + a.date().month());
    if (i == u"y" || i == u"d") return a.date().daysTo(b.date());
    // Whole weeks of seven days from a, unlike "ww" below: 13 days give 1.
    if (i == u"w") return a.date().daysTo(b.date()) / 7;
    if (i == u"ww") {
        // Sundays crossed.
        auto sundayIndex = [](const QDate& d) { return (QDate(1899, 12, 31).daysTo(d) - (QDate(1899, 12, 31).daysTo(d) % 7 + 7) % 7) / 7; };
        // 31 December 1899 was a Sunday, so the index grows by one on every Sunday. Saturday to
        // the next day gives 1, Sunday to the Saturday after it gives 0. The inner remainder is
        // kept positive so that earlier dates round down as well.
        return sundayIndex(b.date()) - sundayIndex(a.date());
    }
    const qint64 secA = MakeDateTime(ZeroDate()).secsTo(a);
    const qint64 secB = MakeDateTime(ZeroDate()).secsTo(b);
    // Division rounding down. Plain division rounds towards zero and would put the hours just
    // before and just after the base date into one: -1 / 3600 is 0, but here it is -1.
    auto fl = [](qint64 x, qint64 d) { return x >= 0 ? x / d : -((-x + d - 1) / d); };
    // Counts full hours passed on the clock: 10:59:59 to 11:00:00 gives 1, 10:00:00 to 10:59:59
    // gives 0.
    if (i == u"h") return fl(secB, 3600) - fl(secA, 3600);
    if (i == u"n") return fl(secB, 60) - fl(secA, 60);
    if (i == u"s") return secB - secA;
    RaiseVbError(VbError::InvalidCall);
}

qint64 datePart(const QString& interval, const QDateTime& d)
{
    const QString i = interval.toLower();
    if (i == u"yyyy") return d.date().year();
    if (i == u"q") return (d.date().month() - 1) / 3 + 1;
    if (i == u"m") return d.date().month();
    if (i == u"y") return d.date().dayOfYear();
    if (i == u"d") return d.date().day();
    // Qt counts Monday as 1 and Sunday as 7; the remainder turns this into Sunday 1 to Saturday 7.
    if (i == u"w") return d.date().dayOfWeek() % 7 + 1;
    // Weeks start on Sunday, and week 1 is the one holding 1 January. In 2024 that day is a
    // Monday, so the offset is 1: 6 January gives (6 + 1 - 1) / 7 + 1 = 1, and Sunday the 7th
    // gives 7 / 7 + 1 = 2.
    if (i == u"ww") return (d.date().dayOfYear() + (QDate(d.date().year(), 1, 1).dayOfWeek() % 7) - 1) / 7 + 1;
    if (i == u"h") return d.time().hour();
    if (i == u"n") return d.time().minute();
    if (i == u"s") return d.time().second();
    RaiseVbError(VbError::InvalidCall);
}

// A text in the stored date form "YYYY-MM-DD HH:MM:SS".
bool isStoredDate(const Variant& v)
{
    if (v.metaType().id() != QMetaType::QString)
        return false;
    const QString s = v.toString();
    // The length is tested first, which keeps the positions behind it in range, and the parse
    // comes last, so ordinary texts are turned down cheaply.
    return s.size() == 19 && s[4] == u'-' && s[7] == u'-' && s[10] == u' ' && s[13] == u':' && TextToDate(s).isValid();
}

// The sign is 1 to add and -1 to subtract. Two integers stay an integer; any other pair is
// computed as doubles, so 1 and 2.5 give 3.5.
Variant sum(const Variant& x, const Variant& y, int sign)
{
    const bool ints = x.metaType().id() == QMetaType::LongLong && y.metaType().id() == QMetaType::LongLong;
    if (ints)
        return Variant(x.toLongLong() + sign * y.toLongLong());
    return Variant(CDbl(x) + sign * CDbl(y));
}

// Rounds where a cast would cut off, so 7.6 counts as 8. The limit stays just below 2^63, beyond
// which the cast to a 64-bit integer has no defined result.
qlonglong wholeOf(const Variant& v)
{
    const double d = RoundHalfEven(CDbl(v));
    if (std::fabs(d) > 9.2e18)
        RaiseVbError(VbError::Overflow);
    return qlonglong(d);
}

// SQL name, argument count, Null rule and body of each function. Rows with a false third value see
// Null arguments themselves. jet_int rounds down and jet_fix towards zero: -2.5 gives -3 and -2.
const Def kDefs[] = {
    {"jet_sgn", 1, true, [](const Args& a) { const double d = CDbl(a[0]); return Variant(qlonglong(d > 0 ? 1 : d < 0 ? -1 : 0)); }},
    {"jet_int", 1, true, [](const Args& a) { return numeric(std::floor(CDbl(a[0]))); }},
    {"jet_fix", 1, true, [](const Args& a) { return numeric(std::trunc(CDbl(a[0]))); }},
    {"jet_round", -1, true, [](const Args& a) {
         const int digits = a.size() > 1 ? CLng(a[1]) : 0;
         if (digits < 0) RaiseVbError(VbError::InvalidCall);
         const double r = roundTo(CDbl(a[0]), digits);
         // Without digits a whole result becomes an integer; with digits it stays a double even
         // when it is whole.
         return digits == 0 ? numeric(r) : Variant(r);
     }},
    {"jet_val", 1, false, [](const Args& a) { return IsNull(a[0]) ? Variant(0.0) : numeric(Val(a[0])); }},
    {"jet_str", 1, true, [](const Args& a) {
         // A number that is not negative gets a blank in the place of the sign: 5 gives " 5".
         const double d = CDbl(a[0]);
         return Variant((d >= 0 ? QStringLiteral(" ") : QString()) + NumberToText(d));
     }},
    {"jet_cstr", 1, false, [](const Args& a) { return Variant(CStr(a[0])); }},
    {"jet_clng", 1, false, [](const Args& a) { return Variant(qlonglong(CLng(a[0]))); }},
    {"jet_cint", 1, false, [](const Args& a) { return Variant(qlonglong(CInt(a[0]))); }},
    {"jet_cdbl", 1, false, [](const Args& a) { return Variant(CDbl(a[0])); }},
    {"jet_cbool", 1, false, [](const Args& a) { return Variant(CBool(a[0])); }},
    {"jet_cdate", 1, false, [](const Args& a) { return Variant(CDate(a[0])); }},
    {"jet_len", 1, true, [](const Args& a) { return Variant(qlonglong(CStr(a[0]).size())); }},
    {"jet_left", 2, true, [](const Args& a) { return Variant(Left(CStr(a[0]), CLng(a[1]))); }},
    {"jet_right", 2, true, [](const Args& a) { return Variant(Right(CStr(a[0]), CLng(a[1]))); }},
    {"jet_mid", -1, true, [](const Args& a) {
         return Variant(Mid(CStr(a[0]), CLng(a[1]), a.size() > 2 ? CLng(a[2]) : -1));
     }},
    {"jet_instr", -1, false, [](const Args& a) {
         // InStr([start,] s1, s2 [, compare]); text comparison unless told binary (0).
         const bool withStart = a.size() >= 3;
         const int start = withStart ? CLng(a[0]) : 1;
         const Variant& s1 = a[withStart ? 1 : 0];
         const Variant& s2 = a[withStart ? 2 : 1];
         // Tested here and not by the table's flag, because the first argument may be the start
         // position.
         if (IsNull(s1) || IsNull(s2)) return Null();
         const VbCompareMethod cmp = a.size() >= 4 && CLng(a[3]) == 0 ? vbBinaryCompare : vbTextCompare;
         return Variant(qlonglong(InStr(start, CStr(s1), CStr(s2), cmp)));
     }},
    {"jet_ucase", 1, true, [](const Args& a) { return Variant(UCase(CStr(a[0]))); }},
    {"jet_lcase", 1, true, [](const Args& a) { return Variant(LCase(CStr(a[0]))); }},
    {"jet_trim", 1, true, [](const Args& a) { return Variant(Trim(CStr(a[0]))); }},
    {"jet_ltrim", 1, true, [](const Args& a) { return Variant(LTrim(CStr(a[0]))); }},
    {"jet_rtrim", 1, true, [](const Args& a) { return Variant(RTrim(CStr(a[0]))); }},
    {"jet_format", -1, false, [](const Args& a) { return Variant(FormatValue(a[0], a.size() > 1 ? text(a[1]) : QString())); }},
    {"jet_now", 0, false, [](const Args&) {
         // Milliseconds are dropped, so the value holds whole seconds only.
         const QDateTime now = QDateTime::currentDateTime();
         return Variant(MakeDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
     }},
    {"jet_date", 0, false, [](const Args&) { return Variant(MakeDateTime(QDate::currentDate())); }},
    {"jet_time", 0, false, [](const Args&) {
         const QTime t = QTime::currentTime();
         return Variant(MakeDateTime(ZeroDate(), QTime(t.hour(), t.minute(), t.second())));
     }},
    {"jet_dateadd", 3, false, [](const Args& a) {
         if (anyNull(a)) return Null();
         return Variant(addInterval(CStr(a[0]), CDbl(a[1]), CDate(a[2])));
     }},
    {"jet_datediff", 3, false, [](const Args& a) {
         if (anyNull(a)) return Null();
         return Variant(qlonglong(dateDiff(CStr(a[0]), CDate(a[1]), CDate(a[2]))));
     }},
    {"jet_datepart", 2, false, [](const Args& a) {
         if (anyNull(a)) return Null();
         return Variant(qlonglong(datePart(CStr(a[0]), CDate(a[1]))));
     }},
    {"jet_dateserial", 3, false, [](const Args& a) {
         if (anyNull(a)) return Null();
         const int y = CInt(a[0]), m = CInt(a[1]), d = CInt(a[2]);
         // Counting on from 1 January lets months and days outside their range carry over: month
         // 14 of 2024 is February 2025, and day 0 of March 2024 is 29 February.
         const QDate base = QDate(y, 1, 1).addMonths(m - 1).addDays(d - 1);
         return Variant(MakeDateTime(base));
     }},
    {"jet_datevalue", 1, true, [](const Args& a) { return Variant(MakeDateTime(CDate(a[0]).date())); }},
    {"jet_year", 1, true, [](const Args& a) { return Variant(qlonglong(CDate(a[0]).date().year())); }},
    {"jet_month", 1, true, [](const Args& a) { return Variant(qlonglong(CDate(a[0]).date().month())); }},
    {"jet_day", 1, true, [](const Args& a) { return Variant(qlonglong(CDate(a[0]).date().day())); }},
    {"jet_hour", 1, true, [](const Args& a) { return Variant(qlonglong(CDate(a[0]).time().hour())); }},
    {"jet_minute", 1, true, [](const Args& a) { return Variant(qlonglong(CDate(a[0]).time().minute())); }},
    {"jet_second", 1, true, [](const Args& a) { return Variant(qlonglong(CDate(a[0]).time().second())); }},
    {"jet_weekday", 1, true, [](const Args& a) { return Variant(qlonglong(CDate(a[0]).date().dayOfWeek() % 7 + 1)); }},
    {"jet_log", 1, true, [](const Args& a) {
         const double d = CDbl(a[0]);
         // Raised here, since std::log would give minus infinity or no number at all.
         if (d <= 0) RaiseVbError(VbError::InvalidCall);
         return Variant(std::log(d));
     }},
    {"jet_exp", 1, true, [](const Args& a) { return Variant(std::exp(CDbl(a[0]))); }},
    {"jet_sqr", 1, true, [](const Args& a) {
         const double d = CDbl(a[0]);
         if (d < 0) RaiseVbError(VbError::InvalidCall);
         return Variant(std::sqrt(d));
     }},
    {"jet_chr", 1, true, [](const Args& a) { return Variant(QString(QChar(char16_t(CLng(a[0]))))); }},
    {"jet_asc", 1, true, [](const Args& a) {
         const QString s = CStr(a[0]);
         // An empty text has no first character to read.
         if (s.isEmpty()) RaiseVbError(VbError::InvalidCall);
         return Variant(qlonglong(s[0].unicode()));
     }},
    {"jet_space", 1, true, [](const Args& a) { return Variant(QString(std::max(0, int(CLng(a[0]))), u' ')); }},
    {"jet_replace", 3, true, [](const Args& a) {
         QString s = CStr(a[0]);
         const QString find = text(a[1]);
         // Qt finds an empty search text at every position, so the text is returned as it is. A
         // Null search text counts as empty too.
         if (find.isEmpty()) return Variant(s);
         return Variant(s.replace(find, text(a[2])));
     }},
    {"jet_strcomp", -1, false, [](const Args& a) {
         // The table allows any number of arguments for this function, so the count is checked
         // before they are read.
         if (a.size() < 2 || a.size() > 3) RaiseVbError(VbError::InvalidCall);
         if (IsNull(a[0]) || IsNull(a[1])) return Null();
         const bool text = a.size() == 3 && CLng(a[2]) == 1;
         // The comparison may return any negative or positive number; the next line brings it to
         // -1, 0 or 1. Case is ignored only when the third argument is 1.
         const int c = QString::compare(CStr(a[0]), CStr(a[1]), text ? Qt::CaseInsensitive : Qt::CaseSensitive);
         return Variant(qlonglong(c < 0 ? -1 : c > 0 ? 1 : 0));
     }},
    {"jet_isnumeric", 1, false, [](const Args& a) { return Variant(IsNumeric(a[0])); }},
    {"jet_isdate", 1, false, [](const Args& a) { return Variant(IsDate(a[0])); }},
    {"jet_cat", 2, false, [](const Args& a) {
         // Null only when both sides are Null; otherwise a Null side counts as empty, so 'a'
         // joined with Null is 'a'.
         if (IsNull(a[0]) && IsNull(a[1])) return Null();
         return Variant(text(a[0]) + text(a[1]));
     }},
    {"jet_div", 2, false, [](const Args& a) {
         if (anyNull(a)) return Null();
         const double y = CDbl(a[1]);
         // Tested before dividing, because a double divided by zero gives infinity and no
         // exception.
         if (y == 0) throw VbError(11, QStringLiteral("Division by zero"));
         return Variant(CDbl(a[0]) / y);
     }},
    {"jet_idiv", 2, false, [](const Args& a) {
         if (anyNull(a)) return Null();
         // Both sides are rounded before the division: 7.6 by 2 is 8 / 2 = 4. The quotient itself
         // is cut off towards zero, so -7 by 2 gives -3.
         const qlonglong x = wholeOf(a[0]), y = wholeOf(a[1]);
         if (y == 0) throw VbError(11, QStringLiteral("Division by zero"));
         return Variant(x / y);
     }},
    {"jet_mod", 2, false, [](const Args& a) {
         if (anyNull(a)) return Null();
         // Rounded as in jet_idiv, and the result takes the sign of the first number: 10 and 3.6
         // give 10 % 4 = 2, -7 and 3 give -1.
         const qlonglong x = wholeOf(a[0]), y = wholeOf(a[1]);
         if (y == 0) throw VbError(11, QStringLiteral("Division by zero"));
         return Variant(x % y);
     }},
    {"jet_add", 2, false, [](const Args& a) {
         if (anyNull(a)) return Null();
         // The order of the tests decides the meaning of plus. Two texts that are no dates are
         // joined, so '1' and '2' give '12'; a stored date and a number give a date; everything
         // else is added as numbers.
         const bool t0 = a[0].metaType().id() == QMetaType::QString, t1 = a[1].metaType().id() == QMetaType::QString;
         if (t0 && t1 && !isStoredDate(a[0]) && !isStoredDate(a[1]))
             return Variant(a[0].toString() + a[1].toString());
         if (isStoredDate(a[0]) && !t1)
             return Variant(SerialToDate(DateToSerial(CDate(a[0])) + CDbl(a[1])));
         if (isStoredDate(a[1]) && !t0)
             return Variant(SerialToDate(CDbl(a[0]) + DateToSerial(CDate(a[1]))));
         return sum(a[0], a[1], 1);
     }},
    {"jet_sub", 2, false, [](const Args& a) {
         if (anyNull(a)) return Null();
         // Two dates give a plain number, the difference of their serials; a date less a number
         // gives a date again.
         if (isStoredDate(a[0]) && isStoredDate(a[1]))
             return Variant(DateToSerial(CDate(a[0])) - DateToSerial(CDate(a[1])));
         if (isStoredDate(a[0]) && a[1].metaType().id() != QMetaType::QString)
             return Variant(SerialToDate(DateToSerial(CDate(a[0])) - CDbl(a[1])));
         return sum(a[0], a[1], -1);
     }},
    {"jet_pow", 2, false, [](const Args& a) {
         if (anyNull(a)) return Null();
         // A result that is infinite or no number, such as 0 to the power of -1, is reported by
         // setResult.
         return Variant(std::pow(CDbl(a[0]), CDbl(a[1])));
     }},
};

// like(pattern, value[, escape]) replaces SQLite's LIKE with Jet's rules.
void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // SQLite turns "x LIKE y" into like(y, x), so the pattern is the first argument here, while
    // JetLike takes it second.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString pattern = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]));
    const QString value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])), sqlite3_value_bytes(argv[1]));
    Q_UNUSED(argc);
    sqlite3_result_int(ctx, JetLike(value, pattern) ? 1 : 0);
}

// First and Last of a group: the value of the group's first and last row.
struct FirstLast {
    // A copy owned by the aggregate, released when it is replaced or in firstLastFinal.
    sqlite3_value* value;
    // SQLite hands out this memory filled with zeros and runs no constructor, so false and a null
    // pointer are the starting state and the struct has to stay a plain one.
    bool set;
};

void firstStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* s = static_cast<FirstLast*>(sqlite3_aggregate_context(ctx, sizeof(FirstLast)));
    if (s && !s->set) {
        // The argument is valid only during this call, so a copy is kept. Later rows of the group
        // find the flag set and change nothing.
        s->value = sqlite3_value_dup(argv[0]);
        s->set = true;
    }
}

void lastStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* s = static_cast<FirstLast*>(sqlite3_aggregate_context(ctx, sizeof(FirstLast)));
    if (!s)
        return;
    // Releases the previous row's copy; on the first row the pointer is null, which SQLite
    // accepts.
    sqlite3_value_free(s->value);
    s->value = sqlite3_value_dup(argv[0]);
    s->set = true;
}

void firstLastFinal(sqlite3_context* ctx)
{
    // A size of 0 asks for the existing memory without making any, so a group without rows gives a
    // null pointer and the result is Null.
    auto* s = static_cast<FirstLast*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || !s->set) {
        sqlite3_result_null(ctx);
        return;
    }
    // SQLite copies the value into the result, so the aggregate's own copy can be released after
    // this, but not before.
    sqlite3_result_value(ctx, s->value);
    sqlite3_value_free(s->value);
}

// DateAdd of whole hours, minutes or seconds to a date in the stored form: lists add the time zone's
// bias to every timestamp they show, so this usual case skips the general conversions. Any other
// call takes the general way, with the same result.
void dateAddToStored(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // The types are tested before the lengths, because asking for the bytes of a number would
    // convert it to text. One byte means a one-letter interval, 19 the length of the stored form.
    if (argc == 3 && sqlite3_value_type(argv[0]) == SQLITE_TEXT && sqlite3_value_type(argv[1]) == SQLITE_INTEGER &&
        sqlite3_value_type(argv[2]) == SQLITE_TEXT && sqlite3_value_bytes(argv[0]) == 1 &&
        sqlite3_value_bytes(argv[2]) == 19) {
        qint64 unit = 0;
        switch (sqlite3_value_text(argv[0])[0]) {
        case 'h': case 'H': unit = 3600; break;
        case 'n': case 'N': unit = 60; break;
        case 's': case 'S': unit = 1; break;
        default: break;
        }
        // The bound on n keeps the sum below far inside 64 bits: a thousand million hours are
        // 3.6e12 seconds.
        const qint64 n = sqlite3_value_int64(argv[1]);
        int p[6];
        if (unit != 0 && n > -1000000000 && n < 1000000000 &&
            ReadStoredDate(reinterpret_cast<const char*>(sqlite3_value_text(argv[2])), 19, p)) {
            if (n == 0) {  // no bias: the date as it stands
                sqlite3_result_value(ctx, argv[2]);
                return;
            }
            // Seconds of the day moved on; whole days carried into the date.
            const qint64 seconds = p[3] * 3600 + p[4] * 60 + p[5] + n * unit;
            // Rounded down, so going back past midnight lands on the day before: 00:30:00 less one
            // hour is -1800 seconds, which gives day -1 and a rest of 84600, or 23:30:00.
            const qint64 days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
            const qint64 rest = seconds - days * 86400;
            // The calendar is needed only when the day changes.
            if (days != 0)
                QDate(p[0], p[1], p[2]).addDays(days).getDate(&p[0], &p[1], &p[2]);
            p[3] = int(rest / 3600);
            p[4] = int(rest / 60 % 60);
            p[5] = int(rest % 60);
            // The stored form has four digits for the year; a date outside that range goes to the
            // general function.
            if (p[0] >= 0 && p[0] <= 9999) {
                char out[19];
                WriteStoredDate(p, out);
                sqlite3_result_text(ctx, out, 19, SQLITE_TRANSIENT);
                return;
            }
        }
    }
    // Reached by everything not answered above: other intervals, fractions, Null, and texts that
    // are no stored date.
    call(ctx, argc, argv);
}

}  // namespace

void RegisterJetFunctions(sqlite3* db)
{
    // Must be a reference: the address of each table row goes to SQLite, and that of a loop copy
    // would soon be invalid.
    for (const Def& d : kDefs) {
        const int flags = SQLITE_UTF8 | ((d.fn && QByteArray(d.name).startsWith("jet_now")) ? 0 : 0);
        // The clock functions may give another value at each call. The rest depend on their
        // arguments alone, which lets SQLite evaluate a call with constant arguments once instead
        // of for every row.
        const bool deterministic = qstrcmp(d.name, "jet_now") != 0 && qstrcmp(d.name, "jet_date") != 0 &&
                                   qstrcmp(d.name, "jet_time") != 0;
        sqlite3_create_function_v2(db, d.name, d.nArg, flags | (deterministic ? SQLITE_DETERMINISTIC : 0),
                                   const_cast<Def*>(&d), qstrcmp(d.name, "jet_dateadd") == 0 ? &dateAddToStored : &call,
                                   nullptr, nullptr, nullptr);
    }
    // SQLite's LIKE operator calls the function of this name, so registering it changes the
    // operator for the whole connection; the form with three arguments is the one used with
    // ESCAPE.
    sqlite3_create_function_v2(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &likeFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "like", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &likeFunction, nullptr, nullptr, nullptr);
    // Aggregates leave the plain function empty and give a step and a final one; both share the
    // final step, since they differ only in which row's value they keep.
    sqlite3_create_function_v2(db, "jet_first", 1, SQLITE_UTF8, nullptr, nullptr, &firstStep, &firstLastFinal, nullptr);
    sqlite3_create_function_v2(db, "jet_last", 1, SQLITE_UTF8, nullptr, nullptr, &lastStep, &firstLastFinal, nullptr);
}

}  // namespace db
