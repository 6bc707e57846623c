// Format(value, format) as queries use it.
#include "SqlFunctions.h"

#include <QLocale>
#include <cmath>

namespace db {

namespace {

const char* const kMonths[] = {"January", "February", "March", "April", "May", "June", "July",
                               "August", "September", "October", "November", "December"};
// Monday comes first because QDate::dayOfWeek() counts from Monday = 1.
const char* const kDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// The first telling character decides: 0 or # means a number pattern, a date letter a date
// pattern. "yyyy-mm" is true at its y, "#,##0" false at its #. Quoted and backslashed characters
// do not count, and a pattern with no telling character is treated as a number pattern.
bool isDateFormat(const QString& f)
{
    bool quoted = false;
    for (int i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (c == u'"') { quoted = !quoted; continue; }
        if (quoted) continue;
        if (c == u'\\') { ++i; continue; }
        if (c == u'0' || c == u'#')
            return false;
        const QChar l = c.toLower();
        if (l == u'y' || l == u'm' || l == u'd' || l == u'h' || l == u'n' || l == u's' || l == u'q' || l == u'w')
            return true;
    }
    return false;
}

// Length of the run of one letter from i, in either case. Only the pattern's side is lowered, so c
// must already be lower case.
int runOf(const QString& f, int i, QChar c)
{
    int n = 0;
    while (i + n < f.size() && f[i + n].toLower() == c) ++n;
    return n;
}

// Walks the pattern once. The length of a letter's run picks the form (d, dd, ddd, dddd), quoted
// and backslashed text is copied without its marks, and any character without a meaning goes out
// unchanged.
QString formatDate(const QDateTime& dt, const QString& f)
{
    QString out;
    const QDate d = dt.date();
    const QTime t = dt.time();
    // Tells minutes from months: in "hh:mm" the m run follows an hour and means minutes, in
    // "mm/dd" it means the month. The next m run clears it.
    bool afterHour = false;
    // Looked for ahead of the walk, since the marker usually stands after the hour it changes.
    const bool twelve = f.contains(QLatin1String("AM/PM"), Qt::CaseInsensitive) ||
                        f.contains(QLatin1String("A/P"), Qt::CaseInsensitive);
    for (int i = 0; i < f.size();) {
        const QChar c = f[i];
        const QChar l = c.toLower();
        if (c == u'"') {
            // A quote that is never closed takes the rest of the pattern as text.
            const int end = int(f.indexOf(u'"', i + 1));
            out += f.mid(i + 1, (end < 0 ? f.size() : end) - i - 1);
            i = end < 0 ? int(f.size()) : end + 1;
            continue;
        }
        if (c == u'\\' && i + 1 < f.size()) { out += f[i + 1]; i += 2; continue; }
        // Tested before the single letters, or the M of the marker would be read as a month. The
        // case of its first letter sets the case of the output.
        if (f.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            const bool upper = f[i].isUpper();
            QString s = t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            out += upper ? s : s.toLower();
            i += 5;
            continue;
        }
        if (f.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
            QString s = t.hour() < 12 ? QStringLiteral("A") : QStringLiteral("P");
            out += f[i].isUpper() ? s : s.toLower();
            i += 3;
            continue;
        }
        const int n = runOf(f, i, l);
        if (l == u'y') {
            // A lone y is the day of the year, not a short year: 1 February gives 32.
            if (n >= 4) { out += QString::number(d.year()); i += 4; }
            else if (n >= 2) { out += QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0')); i += 2; }
            else { out += QString::number(d.dayOfYear()); i += 1; }
            continue;
        }
        if (l == u'm') {
            // Three or more m's name the month even after an hour.
            if (afterHour && n <= 2) {
                out += n == 2 ? QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0')) : QString::number(t.minute());
            } else if (n >= 4) out += QLatin1String(kMonths[d.month() - 1]);
            else if (n == 3) out += QLatin1String(kMonths[d.month() - 1]).left(3);
            else if (n == 2) out += QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
            else out += QString::number(d.month());
            i += std::min(n, 4);
            afterHour = false;
            continue;
        }
        if (l == u'd') {
            if (n >= 4) out += QLatin1String(kDays[d.dayOfWeek() - 1]);
            else if (n == 3) out += QLatin1String(kDays[d.dayOfWeek() - 1]).left(3);
            else if (n == 2) out += QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
            else out += QString::number(d.day());
            i += std::min(n, 4);
            continue;
        }
        if (l == u'h') {
            int h = t.hour();
            // On the twelve-hour clock 0 and 12 both show as 12, and 13 as 1.
            if (twelve) { h %= 12; if (h == 0) h = 12; }
            out += n >= 2 ? QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')) : QString::number(h);
            i += std::min(n, 2);
            afterHour = true;
            continue;
        }
        if (l == u'n') {
            out += n >= 2 ? QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0')) : QString::number(t.minute());
            i += std::min(n, 2);
            continue;
        }
        if (l == u's') {
            out += n >= 2 ? QStringLiteral("%1").arg(t.second(), 2, 10, QLatin1Char('0')) : QString::number(t.second());
            i += std::min(n, 2);
            continue;
        }
        // May: (5 - 1) / 3 + 1 = 2, the second quarter.
        if (l == u'q') { out += QString::number((d.month() - 1) / 3 + 1); ++i; continue; }
        if (l == u'w') {
            // Two w's give QDate's ISO week number, one the weekday counted from Sunday = 1:
            // Sunday is 7 % 7 + 1 = 1, Monday 1 % 7 + 1 = 2.
            if (n >= 2) out += QString::number(d.weekNumber());
            else out += QString::number(d.dayOfWeek() % 7 + 1);
            i += std::min(n, 2);
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

// Picks the section for the sign, splits it into prefix, digit pattern and suffix, rounds the
// value to the decimals the pattern has room for, and then trims, pads and groups the digits as
// text.
QString formatNumber(double v, QString f)
{
    // Sections: positive;negative;zero.
    const QStringList sections = f.split(u';');
    // A negative section shows the sign in its own way, such as brackets, so the value is made
    // positive and no minus is added later. An empty section falls back to the first one, minus
    // included.
    bool negativeSection = false;
    if (v < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        f = sections[1];
        v = -v;
        negativeSection = true;
    } else if (v == 0 && sections.size() > 2 && !sections[2].isEmpty()) {
        f = sections[2];
    } else {
        f = sections[0];
    }
    // The body is one unbroken run of 0, #, point and comma. Whatever ends it starts the suffix,
    // and digit marks after that are plain text.
    QString prefix, suffix, body;
    bool inBody = false, bodyDone = false, percent = false;
    for (int i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (c == u'"') {
            const int end = int(f.indexOf(u'"', i + 1));
            const QString lit = f.mid(i + 1, (end < 0 ? f.size() : end) - i - 1);
            (inBody || bodyDone ? suffix : prefix) += lit;
            if (inBody) { inBody = false; bodyDone = true; }
            // Stops on the closing quote itself; the loop's own step moves past it.
            i = end < 0 ? int(f.size()) : end;
            continue;
        }
        if (c == u'\\' && i + 1 < f.size()) {
            (inBody || bodyDone ? suffix : prefix) += f[++i];
            if (inBody) { inBody = false; bodyDone = true; }
            continue;
        }
        if (!bodyDone && (c == u'0' || c == u'#' || c == u'.' || c == u',')) {
            inBody = true;
            body += c;
            continue;
        }
        // The sign is noted here but still written out as text with the prefix or suffix.
        if (c == u'%') percent = true;
        if (inBody) { inBody = false; bodyDone = true; }
        (bodyDone ? suffix : prefix) += c;
    }
    if (percent)
        v *= 100;
    const int dot = int(body.indexOf(u'.'));
    const QString intPart = dot < 0 ? body : body.left(dot);
    const QString fracPart = dot < 0 ? QString() : body.mid(dot + 1);
    const bool grouping = intPart.contains(u',');
    const int minInt = int(intPart.count(u'0'));
    const int maxFrac = int(fracPart.count(u'0') + fracPart.count(u'#'));
    // Zeros are digits that must show, # digits only those needed: 1.5 under "0.0#" is first
    // written "1.50" and then loses its last zero, giving "1.5".
    const int minFrac = int(fracPart.count(u'0'));
    const bool negative = v < 0;
    double a = std::fabs(v);
    const double scale = std::pow(10.0, maxFrac);
    // The tiny addend lifts halves that binary storage leaves just short: 1.005 * 100 is
    // 100.49999999999999, and still becomes 101, so 1.01.
    a = std::floor(a * scale + 0.5 + 1e-9) / scale;  // halves away from zero, as Format rounds
    QString digits = QString::number(a, 'f', maxFrac);
    QString ip = digits, fp;
    const int d2 = int(digits.indexOf(u'.'));
    if (d2 >= 0) { ip = digits.left(d2); fp = digits.mid(d2 + 1); }
    while (fp.size() > minFrac && fp.endsWith(u'0')) fp.chop(1);
    // Without a 0 before the point a zero whole part vanishes: 0.5 under "#.##" gives ".5".
    if (ip == u"0" && minInt == 0) ip.clear();
    while (ip.size() < minInt) ip.prepend(u'0');
    if (grouping) {
        // Works from the right so that the places still to come do not shift: 1234567 gets its
        // commas at 4 and then at 1.
        for (int k = int(ip.size()) - 3; k > 0; k -= 3) ip.insert(k, u',');
    }
    QString num = ip;
    if (!fp.isEmpty() || (dot >= 0 && minFrac > 0)) num += u'.' + fp;
    else if (dot >= 0 && fracPart.isEmpty()) num += u'.';
    // A value that rounds to zero loses its minus: -0.001 under "0.00" gives "0.00". The minus
    // stands before the prefix, as in "-$5".
    const bool showMinus = negative && !negativeSection && (a != 0);
    return (showMinus ? QStringLiteral("-") : QString()) + prefix + num + suffix;
}

}  // namespace

// Null and Empty give an empty string whatever the format. After that the order of the tests
// matters: named formats first, then date patterns, then number patterns.
QString FormatValue(const Variant& value, const QString& format)
{
    if (IsNull(value) || IsEmpty(value))
        return QString();
    const QString f = format;
    const QString lf = f.toLower();
    const int id = value.metaType().id();
    const bool isDateValue = id == QMetaType::QDateTime || id == QMetaType::QDate || id == QMetaType::QTime;
    if (f.isEmpty())
        return CStr(value);
    // Names must be matched before isDateFormat sees them: "Standard" holds an s and would pass
    // for a date pattern.
    if (lf == u"general date") return DateToText(CDate(value));
    if (lf == u"long date") return formatDate(CDate(value), QStringLiteral("dddd, mmmm d, yyyy"));
    if (lf == u"medium date") return formatDate(CDate(value), QStringLiteral("d-mmm-yy"));
    if (lf == u"short date") return formatDate(CDate(value), QStringLiteral("m/d/yyyy"));
    if (lf == u"long time") return formatDate(CDate(value), QStringLiteral("h:nn:ss AM/PM"));
    if (lf == u"medium time") return formatDate(CDate(value), QStringLiteral("hh:nn AM/PM"));
    if (lf == u"short time") return formatDate(CDate(value), QStringLiteral("hh:nn"));
    if (lf == u"general number") return NumberToText(CDbl(value));
    // -1234.5 takes the second section and becomes "($1,234.50)".
    if (lf == u"currency") return formatNumber(CDbl(value), QStringLiteral("$#,##0.00;($#,##0.00)"));
    if (lf == u"fixed") return formatNumber(CDbl(value), QStringLiteral("0.00"));
    if (lf == u"standard") return formatNumber(CDbl(value), QStringLiteral("#,##0.00"));
    if (lf == u"percent") return formatNumber(CDbl(value), QStringLiteral("0.00%"));
    if (lf == u"yes/no") return CDbl(value) != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
    if (lf == u"true/false") return CDbl(value) != 0 ? QStringLiteral("True") : QStringLiteral("False");
    if (lf == u"on/off") return CDbl(value) != 0 ? QStringLiteral("On") : QStringLiteral("Off");
    if (isDateFormat(f)) {
        // Numbers are let through to CDate as well; text that is neither a date nor a number comes
        // back unformatted.
        if (!isDateValue && !IsDate(value) && !IsNumeric(value))
            return CStr(value);
        return formatDate(CDate(value), f);
    }
    if (!IsNumeric(value))
        return CStr(value);
    return formatNumber(CDbl(value), f);
}

}  // namespace db
