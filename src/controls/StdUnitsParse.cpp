/*
 * Turns typed text into numeric values, and decides whether a typed text is acceptable at all.
 * ConvertStringToValue runs IsValidString first and then StringToValue, which strips a typed
 * abbreviation, applies multiplier letters and picks a reader by units. Failures inside the
 * readers travel as ConversionError; IsValidString turns them into false and ConvertStringToValue
 * into Undefined(). The units argument is both input and output, because the text itself may name
 * other units. Positions in the helpers count from 1, so 0 can mean "not found".
 */
#include "controls/StdUnitsParse.h"

#include "controls/StdUnitsCatalog.h"
#include "controls/StdUnitsConvert.h"
#include "controls/UnitsDates.h"
#include "platform/corvane/Corvane.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <utility>
#include <vector>

namespace StdUnits {
namespace {

// The order carries the meaning: a letter's place gives its offset in hours. Y is first and gives
// -12, Z is thirteenth and gives 0, M is last and gives +12. J is absent, and only upper case is
// listed.
const QString kZoneLetters = QStringLiteral("YXWVUTSRQPONZABCDEFGHIKLM");

// A character outside the list gives 0, the same as Z, so callers test IsZoneLetter first.
int ZoneOffset(QChar c) {
    const int p = int(kZoneLetters.indexOf(c));
    return p < 0 ? 0 : p + 1 - 13;
}
bool IsZoneLetter(QChar c) { return kZoneLetters.contains(c); }

// Characters 1-based, as the reading rules are written.
QString SubText(const QString& s, int start, int len = -1) { return s.mid(std::max(start, 1) - 1, len); }

// Takes the text by value, so the caller's copy stays as it was. The position must lie within 1
// and the text's length.
QString ReplaceAt(QString s, int pos, QChar c) {
    s[pos - 1] = c;
    return s;
}

}  // namespace

// Follows the current floating-point rounding mode; under the default mode halves go to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4.
double RoundEven(double v) { return std::nearbyint(v); }

// The order of the set decides, not the order in the text: the first set character that occurs
// anywhere wins. With the set " :" the text "12:30 15" gives 6, the space, although the colon
// stands at 3.
int FindAnyChar(const QString& text, const QString& set) {
    for (QChar c : set) {
        const qsizetype p = text.indexOf(c);
        if (p >= 0) return int(p + 1);
    }
    return 0;
}

// An empty first delimiter means from the start, an empty second means to the end, and a delimiter
// that does not occur gives an empty text. "2024-03-05 10:00" between "-" and " " gives "03-05".
QString TextBetween(const QString& text, const QString& first, const QString& second) {
    int p = 1;
    if (!first.isEmpty()) {
        const qsizetype f = text.indexOf(first);
        if (f < 0) return {};
        p = int(f + 1);
    }
    const int start = p + int(first.size());
    int end = int(text.size()) + 1;
    if (!second.isEmpty()) {
        // The search runs from the start of the text, not from behind the first delimiter, so the
        // second one may be found ahead of the first. That order throws below.
        const qsizetype e = text.indexOf(second);
        if (e < 0) return {};
        end = int(e + 1);
    }
    if (end < start) throw ConversionError("delimiters out of order");
    return SubText(text, start, end - start);
}

// An empty text passes, so callers that need content must test for it themselves.
bool AllCharsIn(const QString& text, const QString& set) {
    return std::all_of(text.begin(), text.end(), [&](QChar c) { return set.contains(c); });
}

// Reads the leading number and ignores whatever follows it, so "12N" gives 12. Blanks are dropped
// before the scan, even between digits: "1 234" gives 1234. A text that does not begin with a
// number gives 0 rather than an error, and only an overflowing number throws.
double ReadNumber(const QString& text) {
    std::string s;
    for (QChar c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c.unicode() < 128 ? char(c.unicode()) : '?';
    size_t i = 0;
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) num += s[i++];
    bool digits = false, point = false;
    while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || (s[i] == '.' && !point))) {
        if (s[i] == '.') point = true;
        else digits = true;
        num += s[i++];
    }
    if (!digits) return 0;
    // D is taken as an exponent mark like E, and is rewritten as "e" for strtod: "1D3" gives 1000.
    // A mark without digits after it is left out, so "12E" stays 12, which matters for a
    // longitude's hemisphere letter.
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        size_t j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
        const size_t k = j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) exp += s[j++];
        if (j > k) num += exp;
    }
    const double v = std::strtod(num.c_str(), nullptr);
    if (!std::isfinite(v)) throw ConversionError("overflow");
    return v;
}

// Changes units only when an abbreviation from the item's list occurs in the text. The match
// ignores case and may sit anywhere; its first occurrence is cut out and the remainder trimmed.
void StripTypedUnits(const Settings& s, QString& text, int& units) {
    // An empty text holds no abbreviation.
    if (s.unitsList.isEmpty() || text.isEmpty()) return;
    // The longest abbreviations are tried first: a shorter one may be part of a longer one.
    std::vector<std::pair<int, QString>> order;
    order.reserve(size_t(s.unitsList.size()));
    for (int u : s.unitsList) order.emplace_back(u, UnitsToAbbr(u));
    // The sort is stable, so abbreviations of equal length keep the order of unitsList and the
    // earlier entry wins.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
    for (const auto& [u, abbr] : order) {
        // An empty abbreviation would match at position 0 of any text and end the search with the
        // wrong units.
        if (abbr.isEmpty()) continue;
        const qsizetype p = text.indexOf(abbr, 0, Qt::CaseInsensitive);
        if (p < 0) continue;
        units = u;
        text = (text.left(p) + text.mid(p + abbr.size())).trimmed();
        return;
    }
}

// Returns radians, with south and west negative. Flag 0 reads a latitude and 1 a longitude; any
// other flag takes no hemisphere letter and keeps a typed minus sign. Blank text gives
// BlankValue().
double ParseDegMinSec(const QString& input, int flag, bool keepMinuteFraction) {
    QString text = input;
    if (text.trimmed().isEmpty()) return BlankValue();
    int k = flag == 0 ? FindAnyChar(text, "NSns") : flag == 1 ? FindAnyChar(text, "EWew") : 0;
    QChar hemisphere;
    if (k > 0) {
        hemisphere = text[k - 1].toUpper();
        text[k - 1] = ' ';
    } else {
        // Without a letter a latitude is north and a longitude is west, so an unsigned longitude
        // comes out negative. An east longitude needs an E or a leading plus sign.
        hemisphere = flag == 0 ? QChar('N') : flag == 1 ? QChar('W') : QChar();
    }
    text = text.trimmed();
    // A minus sign typed without a hemisphere letter means south or west, as typed.
    bool negative = false;
    if (k == 0 && text.startsWith('-')) {
        negative = true;
        text = text.mid(1).trimmed();
        if (flag == 0 || flag == 1) {
            hemisphere = flag == 0 ? QChar('S') : QChar('W');
            negative = false;
        }
    } else if (k == 0 && flag == 1 && text.startsWith('+')) {
        hemisphere = QChar('E');
        text = text.mid(1).trimmed();
    }
    const int sep = FindAnyChar(text, " :'\"");
    const int len = int(text.size());
    double deg, min, sec;
    // A text without separators is packed and is cut from the right: two characters of seconds,
    // two of minutes, the rest degrees. "1203045" gives 120, 30 and 45, and "3045" gives 0
    // degrees, 30 minutes, 45 seconds. Three characters or fewer are degrees alone.
    if (len > 3 && sep == 0) {
        deg = RoundEven(ReadNumber(SubText(text, 1, len - 4)));
        min = RoundEven(ReadNumber(SubText(text, std::max(len - 3, 1), 2)));
        sec = ReadNumber(SubText(text, std::max(len - 1, 1), 2));
    } else {
        QString rest;
        const int k1 = FindAnyChar(text, " :");
        if (k1 == 0) deg = ReadNumber(text);
        else {
            deg = ReadNumber(text.left(k1 - 1));
            rest = SubText(text, k1 + 1).trimmed();
        }
        QString secText;
        const int k2 = FindAnyChar(rest, "' :");
        if (k2 == 0) min = ReadNumber(rest);
        else {
            min = ReadNumber(rest.left(k2 - 1));
            secText = SubText(rest, k2 + 1).trimmed();
        }
        // Missing parts read as 0, because ReadNumber gives 0 for an empty text.
        sec = RoundEven(ReadNumber(secText));
        deg = RoundEven(deg);
        // Decimal-minutes input must keep its fraction: "45:30.5" is 163830 seconds with it, but
        // 163800 when the minutes are rounded to 30.
        if (!keepMinuteFraction) min = RoundEven(min);
    }
    double total = (deg * 60 + min) * 60 + sec;
    if (hemisphere == 'S' || hemisphere == 'W' || negative) total = -total;
    return ConvertGeoCoordinate(total, suGeoSeconds, suGeoRadians, flag);
}

// Takes the time out first and reads what is left as a date. A time alone succeeds and gives only
// the day fraction, so "1:30" gives 0.0625. On failure it returns false and leaves serial
// untouched.
bool ReadDateTime(const QString& input, double& serial) {
    QString text = input.simplified();
    static const QRegularExpression timeRe(
        R"((\d{1,2}):(\d{1,2})(?::(\d{1,2}(?:\.\d*)?))?\s*([AaPp])?([Mm])?(?![A-Za-z]))");
    double dayFraction = 0;
    const auto m = timeRe.match(text);
    if (m.hasMatch()) {
        int h = m.captured(1).toInt();
        const int mi = m.captured(2).toInt();
        const double se = m.captured(3).isEmpty() ? 0.0 : m.captured(3).toDouble();
        const QString ap = m.captured(4).toLower();
        // An "m" without an "a" or "p" before it is refused. After that, 12 AM becomes hour 0, and
        // PM adds 12 to hours below 12, so 12 PM stays 12.
        if (!m.captured(5).isEmpty() && ap.isEmpty()) return false;
        if (ap == "p" && h < 12) h += 12;
        if (ap == "a" && h == 12) h = 0;
        if (h > 23 || mi > 59 || se >= 60) return false;
        dayFraction = (h * 3600 + mi * 60 + se) / 86400.0;
        text = (text.left(m.capturedStart()) + ' ' + text.mid(m.capturedEnd())).simplified();
    }
    if (text.isEmpty()) {
        if (!m.hasMatch()) return false;
        serial = dayFraction;
        return true;
    }
    static const QRegularExpression splitRe(R"([-/ ,.]+)");
    const QStringList parts = text.split(splitRe, Qt::SkipEmptyParts);
    static const QStringList months = {"jan", "feb", "mar", "apr", "may", "jun",
                                       "jul", "aug", "sep", "oct", "nov", "dec"};
    struct Tok { bool number; int value; int digits; };
    QList<Tok> toks;
    for (const QString& p : parts) {
        bool ok = false;
        const int n = p.toInt(&ok);
        // The digit count is kept with the number because it later tells a year from a day: three
        // or four digits in first place mean a year. Longer numbers are not taken as numbers and
        // end in refusal.
        if (ok && p.size() <= 4) {
            toks.append({true, n, int(p.size())});
            continue;
        }
        const QString l = p.toLower();
        static const QStringList fullNames = QStringLiteral(
            "january february march april may june july august september october november december").split(' ');
        int month = -1;
        for (int i = 0; i < 12 && month < 0; ++i)
            if (l.size() >= 3 && fullNames[i].startsWith(l)) month = i + 1;
        if (month < 0 && l.size() == 3) month = int(months.indexOf(l)) + 1;
        // Covers both ways of finding no month, -1 from the prefix search and 0 from the list
        // lookup.
        if (month <= 0) return false;
        toks.append({false, month, 0});
    }
    // One- and two-digit years turn at 30: 29 becomes 2029 and 30 becomes 1930. Longer years are
    // taken as written.
    auto year = [](const Tok& t) { return t.digits <= 2 ? (t.value < 30 ? 2000 + t.value : 1900 + t.value) : t.value; };
    int y = 0, mo = 0, d = 0;
    const int thisYear = QDate::currentDate().year();
    if (toks.size() == 3) {
        // A month name settles the order. With numbers alone, a first number of three or more
        // digits is a year, as in 2024/3/5; otherwise the month comes first, unless only the
        // second number can be a month. So 5/6/2024 is May 6, and 13/5/2024 is May 13.
        if (!toks[1].number) { d = toks[0].value; mo = toks[1].value; y = year(toks[2]); }
        else if (!toks[0].number) { mo = toks[0].value; d = toks[1].value; y = year(toks[2]); }
        else if (toks[0].digits >= 3) { y = toks[0].value; mo = toks[1].value; d = toks[2].value; }
        else if (toks[0].value > 12 && toks[1].value <= 12) { d = toks[0].value; mo = toks[1].value; y = year(toks[2]); }
        else { mo = toks[0].value; d = toks[1].value; y = year(toks[2]); }
        // A month name in third place after two numbers is not an accepted order.
        if (!toks[2].number && toks[1].number && toks[0].number) return false;
    } else if (toks.size() == 2) {
        // Two parts are either a month and a year, which gets day 1, or a month and a day, which
        // gets the current year.
        if (toks[0].number && toks[0].digits >= 3) { y = toks[0].value; mo = toks[1].value; d = 1; }
        else if (!toks[0].number && toks[1].digits >= 3) { mo = toks[0].value; y = toks[1].value; d = 1; }
        else if (!toks[1].number) { d = toks[0].value; mo = toks[1].value; y = thisYear; }
        else if (!toks[0].number) { mo = toks[0].value; d = toks[1].value; y = thisYear; }
        else { mo = toks[0].value; d = toks[1].value; y = thisYear; }
    } else {
        return false;
    }
    const QDate date(y, mo, d);
    // QDate refuses days the month does not have, such as February 30, so the branches above need
    // not check ranges.
    if (!date.isValid() || y < 100 || y > 9999) return false;
    serial = LinearToSerial(DateToSerial(date) + dayFraction);
    return true;
}

// Rewrites the typed forms into text that ReadDateTime understands, and holds back the zone offset
// and the day of the year until a serial exists. The steps depend on their order: the zone is
// removed from the tail before dashes are searched, and the day of the year before the short and
// eight-digit forms are tested.
double ParseDateTime(QString text, int units, double) {
    double hours = 0, days = 0;
    if (!IsInRange(units, 54, 56)) {
        if (text.size() > 2) {
            // These are the last three characters, enough for a sign with one or two digits. For
            // "10:30+5" the tail is "0+5", p is 6, the offset is 5 and "10:30" remains.
            const QString tail = SubText(text, int(text.size()) - 2);
            qsizetype rel = tail.indexOf('-');
            if (rel < 0) rel = tail.indexOf('+');
            if (rel >= 0) {
                const int p = int(text.size()) - 2 + int(rel);
                // A signed tail is a zone offset after a time, never the day of a bare date.
                if (IsInRange(units, 57, 60) || text.left(p - 1).contains(':')) {
                    hours = RoundEven(ReadNumber(SubText(text, p)));
                    text = text.left(p - 1);
                }
            }
        }
        const QString tr = text.trimmed();
        const bool amPm = tr.size() >= 2 && (tr.right(2).compare("AM", Qt::CaseInsensitive) == 0 ||
                                             tr.right(2).compare("PM", Qt::CaseInsensitive) == 0);
        // M is also a zone letter, so a text ending in AM or PM must not lose its last letter. A
        // numeric offset other than zero takes precedence over a letter.
        if (hours == 0 && !text.isEmpty() && IsZoneLetter(text.back()) && !amPm) {
            hours = ZoneOffset(text.back());
            text = ReplaceAt(text, int(text.size()), ' ');
        }
    }
    QString d = TextBetween(text, "-", " ");
    if (d.isEmpty()) d = TextBetween(text, "-", "");
    if (!d.isEmpty()) {
        // The part after the last dash that has something after it (one scan, not one copy per dash).
        const qsizetype last = d.size() >= 2 ? d.lastIndexOf('-', d.size() - 2) : -1;
        if (last >= 0) d = d.mid(last + 1);
        if (d.size() == 3) {
            // A last part of three characters is a day of the year, counted from 1. "2024-060
            // 10:00" gives 59 days to add; the text becomes "2024-01  10:00", which reads as
            // January 1, and the sum is February 29.
            days = RoundEven(std::max(ReadNumber(d) - 1, 0.0));
            const qsizetype at = text.indexOf("-" + d);
            if (at >= 0) text.replace(at, 4, "    ");
            if (text.indexOf(' ') == 4) text.replace(4, 3, "-01");
        }
    }
    text = text.trimmed();
    // This is reached when only a day of the year was typed: "-060" leaves nothing here and then
    // counts from January 1 of the current year.
    if (text.isEmpty()) text = "1-Jan-" + QString::number(QDate::currentDate().year());
    // Completes bare digits to a time: "9" becomes "9:00", "14" becomes "14:00", "93" and "930"
    // become "9:30", "123" becomes "12:30" and "0930" becomes "09:30". A leading pair above 24
    // cannot be an hour, so only its first digit is taken as one.
    if (IsInRange(units, 57, 60) && text.size() < 5 && FindAnyChar(text, kZoneLetters + "-:/ ") == 0) {
        const int n = int(text.size());
        if (n == 1) text += ":00";
        else if (n == 2) text = ReadNumber(text) <= 24 ? text + ":00" : text.left(1) + ":" + text.mid(1, 1) + "0";
        else if (n == 3) text = ReadNumber(text.left(2)) > 24 ? text.left(1) + ":" + text.mid(1) : text.left(2) + ":" + text.mid(2) + "0";
        else if (n == 4) text = text.left(2) + ":" + text.mid(2);
    }
    if (text.size() > 7 && AllCharsIn(text.left(8), "0123456789")) {
        const QString rest = text.mid(8);
        // Digits five and six tell the order. In "20240305" they are 03, a possible month, so the
        // year leads; in "03152024" they are 20, so it is month, day, year, and becomes
        // "2024/03/15".
        if (ReadNumber(text.mid(4, 2)) > 12)
            text = text.mid(4, 4) + "/" + text.left(2) + "/" + text.mid(2, 2) + rest;
        else
            text = text.left(4) + "/" + text.mid(4, 2) + "/" + text.mid(6, 2) + rest;
    }
    double serial = 0;
    if (!ReadDateTime(text, serial)) throw ConversionError("not a date");
    // The offset is subtracted to get from zone time to UTC: 10:30 at +5 becomes 5:30.
    if (hours != 0) serial = AddHours(serial, -hours);
    if (days != 0) serial = AddHours(serial, days * 24);
    return serial;
}

// Returns the value in the units that units holds on return. Forms that carry both coordinates
// return the longitude and put the latitude in second; other forms leave second alone. The flag is
// only read. Blank input gives BlankValue() before units can change.
double StringToValue(const Settings& s, const QString& input, int& units, int& flag, double& second) {
    QString text = input.trimmed();
    if (text.isEmpty()) return BlankValue();
    StripTypedUnits(s, text, units);

    // Multiplier letters of the units' group.
    struct Letters { int lo, hi; const char* letters; int result[5]; };
    // The ranges do not overlap, so at most one group applies. A letter's place in the string
    // picks the entry in result: for units 1 to 5, a K is at index 1 and gives units 2.
    static const Letters groups[] = {
        {1, 5, "HKMGT", {1, 2, 3, 4, 5}},
        {21, 27, "WKMG", {22, 23, 24, 25}},
        {99, 104, "PKM", {99, 100, 101}},
        {105, 109, "$KMBT", {105, 106, 107, 108, 109}},
        {89, 98, "KMGT", {90, 91, 92, 93}},
    };
    for (const auto& g : groups) {
        if (!IsInRange(units, g.lo, g.hi)) continue;
        // Letter by letter: the upper-case form of a whole text can be longer than the text.
        const QString set = QString::fromLatin1(g.letters);
        int p = 0, letter = -1;
        for (int i = 0; i < set.size() && p == 0; ++i)
            for (int j = 0; j < text.size(); ++j)
                if (text[j].toUpper() == set[i]) {
                    p = j + 1;
                    letter = i;
                    break;
                }
        bool found = false;
        if (p > 0) {
            units = g.result[letter];
            // The letter is blanked rather than removed, so the other characters keep their
            // positions; ReadNumber skips the blank.
            text = ReplaceAt(text, p, ' ');
            found = true;
        }
        if (g.lo == 89) {
            if (found) {
                const qsizetype b = text.indexOf('B');
                // Here case matters: capital B means bytes and small b bits. "5MB" first gets 91
                // from the M and then 96, while "5Mb" stays at 91.
                if (b >= 0) { units += 5; text[b] = ' '; }
                const qsizetype sb = text.indexOf('b');
                if (sb >= 0) text[sb] = ' ';
            } else {
                const qsizetype b = text.indexOf('B');
                if (b >= 0) { units = suBytesPerSecond; text[b] = ' '; }
                const qsizetype sb = text.indexOf('b');
                if (sb >= 0) { units = suBitsPerSecond; text[sb] = ' '; }
            }
        }
        break;
    }

    // Date-time groups ("171823ZMAR1997").
    if (IsInRange(units, 61, 65)) {
        text = text.toUpper();
        const qsizetype am = text.indexOf("AM");
        // Back in lower case, these letters are no longer taken for zone letters, which are upper
        // case only.
        if (am >= 0) text.replace(am, 2, "am");
        const qsizetype pm = text.indexOf("PM");
        if (pm >= 0) text.replace(pm, 2, "pm");
        int pos = 0;
        if (text.size() >= 7 && IsZoneLetter(text[6])) pos = 7;
        if (text.size() >= 6 && IsZoneLetter(text[5])) pos = 6;
        if (FindAnyChar(text, "+-:/") > 0) pos = 0;
        if (pos > 0 && pos < text.size()) {
            units = suZuluDateTime;
            text = text.left(2) + "-" + SubText(text, pos + 1, 3) + "-" + SubText(text, pos + 4) + " " + SubText(text, 3, 2) + ":" +
                   SubText(text, 5, 2) + text[pos - 1];
        }
    }

    const double def = ReadNumber(text);
    switch (units) {
        case suFeet_Inches: {
            const qsizetype a = text.indexOf('\'');
            if (a < 0) return def;
            // 5'6" gives 5 + 6 / 12 = 5.5 feet; without a foot mark the whole number counts as
            // feet.
            return ReadNumber(text.left(a)) + ReadNumber(text.mid(a + 1)) / 12;
        }
        case suDecimalDegrees: {
            // A hemisphere letter decides the sign; without one a latitude is as typed and a
            // longitude is west unless typed with a minus sign.
            if (flag == 0) {
                if (text.contains('S', Qt::CaseInsensitive)) return -std::fabs(def);
                if (text.contains('N', Qt::CaseInsensitive)) return std::fabs(def);
                return def;
            }
            if (flag == 1) {
                if (text.contains('E', Qt::CaseInsensitive)) return std::fabs(def);
                if (text.contains('W', Qt::CaseInsensitive)) return -std::fabs(def);
                return text.trimmed().startsWith('-') ? def : -def;
            }
            return def;
        }
        case suDecimalMinutes: return ParseDegMinSec(text, flag, true);
        case suLatLon: return ParseDegMinSec(text, flag);
        case suCompressedLatLon: {
            // The text is split just behind the latitude's letter: "453015N0751530W" gives
            // "453015N" and "0751530W". Without such a letter the first six characters are the
            // latitude.
            const int k = FindAnyChar(text, "NSns");
            if (k > 0) {
                second = ParseDegMinSec(text.left(k), 0);
                return ParseDegMinSec(SubText(text, k + 1), 1);
            }
            if (text.size() > 6) {
                second = ParseDegMinSec(text.left(6), 0);
                return ParseDegMinSec(SubText(text, 7), 1);
            }
            // A short text without letters can only be a latitude.
            second = ParseDegMinSec(text, 0);
            return BlankValue();
        }
        case suUtm: {
            int zone = int(RoundEven(ReadNumber(text.left(2))));
            // The byte array is a named local so that the pointer from constData() stays valid
            // during the call.
            const QByteArray band = SubText(text, 3, 1).toLatin1();
            double easting = 0, northing = 0;
            const qsizetype s1 = text.indexOf(' ');
            if (s1 >= 0) {
                const qsizetype s2 = text.indexOf(' ', s1 + 1);
                if (s2 < 0) easting = ReadNumber(text.mid(s1 + 1));
                else {
                    easting = ReadNumber(text.mid(s1 + 1, s2 - s1 - 1));
                    northing = ReadNumber(text.mid(s2 + 1));
                }
            }
            int spheroid = s.spheroidCode, status = 0;
            double lat = 0, lonWest = 0;
            Corvane::utm_to_lat_lon("N", spheroid, band.constData(), easting, northing, zone, lat, lonWest, status);
            second = lat;
            // The sign of the returned longitude depends on the flag: it is turned round for flag
            // 1 and handed on as received otherwise.
            return flag == 1 ? -lonWest : lonWest;
        }
        case suMilGrid10Meter:
        case suMilGrid100Meter: {
            int precision = units == suMilGrid10Meter ? 1 : 0, spheroid = s.spheroidCode, status = 0;
            double lat = 0, lonWest = 0;
            const QByteArray grid = text.toLatin1();
            Corvane::mil_grid_to_lat_lon("N", spheroid, grid.constData(), precision, lat, lonWest, status);
            second = lat;
            return flag == 1 ? -lonWest : lonWest;
        }
        default:
            if (IsInRange(units, 54, 65) && units != suJulianDate) return ParseDateTime(text, units, s.timeZoneHours);
            return def;
    }
}

// Gives the largest absolute value for a latitude or longitude in the given units, or -1 where no
// limit applies. In seconds that is 90 * 3600 = 324000 and 180 * 3600 = 648000. Other geographic
// units use the radian limits, which suits text forms such as suLatLon that are parsed to radians.
double CoordinateLimit(int units, int coordinateFlag) {
    if (!IsGeoCoordinateUnits(units) || (coordinateFlag != 0 && coordinateFlag != 1)) return -1;
    const bool latitude = coordinateFlag == 0;
    if (units == suSignedDecimalDegrees || units == suDecimalDegrees) return latitude ? 90 : 180;
    if (units == suGeoSeconds) return latitude ? 324000 : 648000;
    return latitude ? 1.570796326794895 : 3.14159265358979;
}

// Works on copies of the units and flag, so a check never changes the caller's state. It tests the
// characters, then parses, then tests ranges, and does not throw ConversionError to the caller.
bool IsValidString(const Settings& s, const QString& input, int unitsIn, int flagIn) {
    try {
        int units = unitsIn, flag = flagIn;
        if (input.trimmed().isEmpty() && !s.allowBlank) return false;
        QString text = input;
        // The abbreviation must go first: its letters need not be in the allowed set, and it may
        // change the units that choose that set.
        StripTypedUnits(s, text, units);
        QString allowed = QStringLiteral("01234567890+- .");
        if (units == suInches) allowed += '"';
        else if (units == suFeet) allowed += '\'';
        else if (units == suFeet_Inches) allowed += "'\"";
        else if (units == suDecimalDegrees) allowed += flag == 0 ? "NSns" : flag == 1 ? "EWew" : "";
        else if (units == suDecimalMinutes) allowed += flag == 0 ? "NSns:. " : flag == 1 ? "EWew:. " : "";
        else if (units == suLatLon) {
            // Seconds take a decimal point only where fractional seconds are allowed.
            if (!s.allowFractionalSeconds) allowed.remove('.');
            if (flag == 0 || flag == 1) allowed += flag == 0 ? "NSns'\":" : "EWew'\":";
        } else if (units == suCompressedLatLon) allowed += "NSnsEWew";
        else if (units == suUtm) allowed += "CDEFGHIJKLMNOPQRSTUVWXcdefghijklmnopqrstuvwx";
        else if (units == suMilGrid10Meter || units == suMilGrid100Meter)
            allowed += "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghjklmnpqrstuvwxyz";
        else if (IsDateTimeUnits(units)) allowed += kZoneLetters + kZoneLetters.toLower() + "Jj/:";
        else if (IsInRange(units, 99, 101)) allowed += "PpKkMm";
        else if (IsCostUnits(units)) allowed += "$KkMmBbTt";
        else allowed += "E";  // a grouping comma is refused: "1,000" is not one
        if (IsFrequencyUnits(units)) allowed += "HKMGThkmgt";
        if (IsPowerUnits(units)) allowed += "WKMGwkmg";
        if (IsBitrateUnits(units)) allowed += "KMGTkmgtBb";
        if (!AllCharsIn(text, allowed)) return false;
        const QString trimmed = text.trimmed();
        // A date of digits alone needs eight of them, the length ParseDateTime can split into
        // year, month and day.
        if (units == suDate && !trimmed.isEmpty() && trimmed.size() <= 7 && AllCharsIn(trimmed, "0123456789"))
            return false;

        double second = BlankValue();
        double value = StringToValue(s, text, units, flag, second);
        if (std::isnan(value)) return false;
        bool result = true;
        if (IsGeoCoordinateUnits(units) && !IsBlank(value)) {
            const double limit = CoordinateLimit(units, flag);
            // With boundsCheck off, this range decides for a longitude; with it on, the item's own
            // bounds decide instead.
            if (limit >= 0) result = std::fabs(value) <= limit;
            // A latitude beyond a pole is no place on the earth, whatever bounds the item gives.
            if (flag == 0 && !result) return false;
        }
        if (!IsBlank(value)) {
            int logUnits = -1;
            if (IsPowerUnits(units)) logUnits = suDbM;
            else if (IsSpectralPDUnits(units)) logUnits = suDbWPerHz;
            else if (IsGainUnits(units)) logUnits = suDecibels;
            // Power, spectral density and gain must also be expressible on their logarithmic
            // scale, so a value whose conversion comes out undefined is refused whatever units it
            // was typed in.
            if (logUnits >= 0 && IsUndefined(ConvertValueOrThrow(value, units, logUnits, 2, s.timeZoneHours)))
                return false;
        }
        // Bounds and the zero test apply in programmerUnits, so the conversion must come before
        // them.
        value = ConvertValueOrThrow(value, units, s.programmerUnits, flag, s.timeZoneHours);
        if (s.boundsCheck && (!s.allowBlank || !IsBlank(value)))
            result = s.boundsMin <= value && value <= s.boundsMax;
        // Zero is refused even when it lies within the bounds.
        if (value == 0 && !s.allowZero) return false;
        return result;
    } catch (const ConversionError&) {
        return false;
    }
}

// Writes units and second only after the text has passed the check, so a text that fails it leaves
// them as they were. The result is in the typed units and is not converted to programmerUnits.
double ConvertStringToValue(const Settings& s, const QString& text, int& units, int& flag, double& second) {
    if (!IsValidString(s, text, units, flag)) return Undefined();
    try {
        return StringToValue(s, text, units, flag, second);
    } catch (const ConversionError&) {
        return Undefined();
    }
}

}  // namespace StdUnits
