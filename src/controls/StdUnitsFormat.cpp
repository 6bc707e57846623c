/*
 * Turns stored numbers into the texts and colours a units box shows. ValueToString picks the text
 * for one value by its units, and TwoValuesToString does so for a latitude and longitude shown as
 * one text. Most numeric texts go through FormatNumber, which splits a pattern into sections,
 * breaks the chosen one into tokens and fills in digits already rounded in decimal form. Blank
 * values give an empty text and leave the caller's colour alone, while undefined ones give a fixed
 * word in the invalid colour. Dates outside the supported range throw ConversionError, so callers
 * of ValueToString must be ready to catch it.
 */
#include "controls/StdUnitsFormat.h"

#include "controls/StdUnitsCatalog.h"
#include "controls/StdUnitsConvert.h"
#include "controls/StdUnitsParse.h"
#include "controls/UnitsDates.h"
#include "platform/corvane/Corvane.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace StdUnits {
namespace {

// Comma only switches grouping on and is not printed where it stands; a comma wanted as text must
// be quoted or escaped, which makes it a Literal.
enum class Item { Literal, Zero, Hash, Point, Comma, ExpPlus, ExpMinus, Percent };
struct Token {
    Item kind;
    QString text;  // literal text; "E" or "e" for an exponent
};

// Cuts a pattern at each semicolon outside quotes. Backslashes and quotes stay in the pieces
// because Tokenize needs them to tell literals from placeholders. There is at least one section,
// even for an empty pattern, so a caller may read the first unchecked.
QList<QStringList> SplitSections(const QString& pattern) {
    QStringList sections{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == '\\' && i + 1 < pattern.size()) {
            sections.back() += c;
            sections.back() += pattern[++i];
            continue;
        }
        if (c == '"') quoted = !quoted;
        if (c == ';' && !quoted) {
            sections.append(QString());
            continue;
        }
        sections.back() += c;
    }
    return {sections};
}

// An E counts as an exponent only when a sign follows it; otherwise it is plain text, like any
// other character without a meaning here.
QList<Token> Tokenize(const QString& p) {
    QList<Token> out;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == '\\' && i + 1 < p.size()) out.append({Item::Literal, QString(p[++i])});
        else if (c == '"') {
            const qsizetype e = p.indexOf('"', i + 1);
            // A quoted run becomes one literal without its quotes; if the closing quote is
            // missing, it runs to the end of the pattern.
            out.append({Item::Literal, p.mid(i + 1, (e < 0 ? p.size() : e) - i - 1)});
            i = e < 0 ? p.size() : e;
        } else if (c == '0') out.append({Item::Zero, {}});
        else if (c == '#') out.append({Item::Hash, {}});
        else if (c == '.') out.append({Item::Point, {}});
        else if (c == ',') out.append({Item::Comma, {}});
        else if (c == '%') out.append({Item::Percent, {}});
        else if ((c == 'E' || c == 'e') && i + 1 < p.size() && (p[i + 1] == '+' || p[i + 1] == '-')) {
            out.append({p[i + 1] == '+' ? Item::ExpPlus : Item::ExpMinus, QString(c)});
            ++i;
        } else out.append({Item::Literal, QString(c)});
    }
    return out;
}

// |v| rounded half away from zero to `places` decimals, as decimal digits.
void Decimal(double v, int places, QString& intPart, QString& fracPart) {
    // to_chars writes the shortest digits that read back as the same double, so rounding works on
    // the number as a person would write it: 2.675 to two places gives 2.68, although the binary
    // value lies slightly below. The longest finite double in fixed form needs fewer than 400
    // characters.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed);
    const std::string s(buf, r.ptr);
    const size_t dot = s.find('.');
    std::string ip = dot == std::string::npos ? s : s.substr(0, dot);
    std::string fp = dot == std::string::npos ? "" : s.substr(dot + 1);
    if (int(fp.size()) > places) {
        const bool up = fp[size_t(places)] >= '5';
        fp.resize(size_t(places));
        if (up) {
            // Integer and decimal digits are joined so that a carry can cross the point: 9.96 to
            // one place becomes 99, then 100, and is split again into 10 and 0.
            std::string all = ip + fp;
            int i = int(all.size()) - 1;
            while (i >= 0 && all[size_t(i)] == '9') all[size_t(i--)] = '0';
            // All digits were nines, so the number grows by one digit; the split below counts from
            // the right and gives that digit to the integer part.
            if (i < 0) all.insert(all.begin(), '1');
            else ++all[size_t(i)];
            ip = all.substr(0, all.size() - fp.size());
            fp = all.substr(all.size() - fp.size());
        }
    }
    while (int(fp.size()) < places) fp += '0';
    intPart = QString::fromStdString(ip);
    fracPart = QString::fromStdString(fp);
}

// Counts from the right, so 1234567 becomes 1,234,567. Padding zeros already in the text are
// grouped as well.
QString Group(const QString& digits) {
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Works in two passes over the tokens: the first learns how many digits the section wants, the
// second writes them among the literals. withSign is false when the section was chosen for the
// sign and has to show it itself.
QString FormatSection(double v, const QString& section, bool withSign) {
    const QList<Token> toks = Tokenize(section);
    // decZeros is the position of the last 0 after the point, not a count of zeros: "0.0#0" gives
    // 3, so all three decimals are kept.
    int intZeros = 0, decZeros = 0, decAll = 0, expZeros = 0, expIndex = -1;
    bool point = false, grouping = false, percent = false, anyInt = false;
    for (int i = 0; i < toks.size(); ++i) {
        const Item k = toks[i].kind;
        if (k == Item::ExpPlus || k == Item::ExpMinus) expIndex = i;
        const bool digit = k == Item::Zero || k == Item::Hash;
        if (expIndex >= 0 && i > expIndex) {
            if (k == Item::Zero) ++expZeros;
        } else if (k == Item::Point) point = true;
        else if (digit && point) { ++decAll; if (k == Item::Zero) decZeros = decAll; }
        else if (digit) { anyInt = true; if (k == Item::Zero) ++intZeros; }
        else if (k == Item::Comma && anyInt && !point) grouping = true;
        else if (k == Item::Percent) percent = true;
    }
    // Scaled before rounding, so the decimals apply to the percentage: 0.125 under "0.0%" gives
    // 12.5%.
    if (percent) v *= 100;
    int exponent = 0;
    if (expIndex >= 0 && v != 0) {
        // The mantissa gets as many integer digits as the pattern has zeros before the point, at
        // least one: 12345 under "00.0E+00" gives 12.3E+03.
        const int lead = std::max(1, intZeros > 0 ? intZeros : 1);
        exponent = int(std::floor(std::log10(std::fabs(v)))) - (lead - 1);
        double m = std::fabs(v) / std::pow(10.0, exponent);
        QString ip, fp;
        // A trial rounding, because it can add a digit: 9.996 under "0.00E+00" would round to
        // 10.00, so the exponent goes up by one and the result is 1.00E+01.
        Decimal(m, decAll, ip, fp);
        if (ip.size() > lead) { ++exponent; }
        v = (v < 0 ? -1 : 1) * std::fabs(v) / std::pow(10.0, exponent);
    }
    QString ip, fp;
    // Rounds to the most decimals the pattern allows; trailing zeros are then dropped back to the
    // last 0 placeholder, so 12.5 under "0.0###" shows 12.5.
    Decimal(v, decAll, ip, fp);
    while (fp.size() > decZeros && fp.endsWith('0')) fp.chop(1);
    // A lone zero before the point shows only if a 0 placeholder asks for it: 0.5 gives .50 under
    // "#.00" and 0.50 under "0.00".
    if (ip == "0") ip.clear();
    while (ip.size() < intZeros) ip.prepend('0');
    if (grouping) ip = Group(ip);
    // Judged on the rounded digits, so that -0.001 under "0.00" reads 0.00 without a minus sign.
    const bool zero = !std::any_of(ip.begin(), ip.end(), [](QChar c) { return c >= '1' && c <= '9'; }) &&
                      !std::any_of(fp.begin(), fp.end(), [](QChar c) { return c >= '1' && c <= '9'; });

    QString out = withSign && v < 0 && !zero ? QStringLiteral("-") : QString();
    // The first placeholder on each side of the point writes all the digits of that side, and the
    // later ones write nothing. A number longer than its pattern therefore loses no integer
    // digits.
    bool intDone = false, decDone = false;
    for (int i = 0; i < toks.size(); ++i) {
        const Token& t = toks[i];
        // The exponent's digits were written together with its E, so only literals are still taken
        // from here on.
        if (expIndex >= 0 && i > expIndex) {
            if (t.kind == Item::Zero || t.kind == Item::Hash) continue;
            out += t.kind == Item::Literal ? t.text : QString();
            continue;
        }
        switch (t.kind) {
            case Item::Literal: out += t.text; break;
            case Item::Percent: out += '%'; break;
            case Item::Comma: break;
            case Item::Point: out += '.'; break;
            case Item::Zero:
            case Item::Hash: {
                bool afterPoint = false;
                for (int j = 0; j < i; ++j) afterPoint = afterPoint || toks[j].kind == Item::Point;
                if (!afterPoint && !intDone) { out += ip; intDone = true; }
                else if (afterPoint && !decDone) { out += fp; decDone = true; }
                break;
            }
            case Item::ExpPlus:
            case Item::ExpMinus: {
                if (!intDone) { out += ip; intDone = true; }
                out += t.text;
                // "E+" shows the sign of the exponent either way, "E-" only when it is negative.
                if (exponent < 0) out += '-';
                else if (t.kind == Item::ExpPlus) out += '+';
                QString e = QString::number(std::abs(exponent));
                while (e.size() < expZeros) e.prepend('0');
                out += e;
                break;
            }
        }
    }
    if (!intDone && !decDone && !point && expIndex < 0 && decAll == 0 && !anyInt) return out;
    return out;
}

// Rounds to the nearest second before any field is read, so a serial that falls just short of
// 12:00:00 does not show as 11:59:59. The year is checked again afterwards because the last half
// second of 9999 rounds into the year 10000.
QDateTime WholeSeconds(double serial) {
    if (!IsSerialInRange(serial)) throw ConversionError("date out of range");
    QDateTime dt = SerialToDateTime(serial);
    const int ms = dt.time().msec();
    dt = dt.addMSecs(ms >= 500 ? 1000 - ms : -ms);
    if (dt.date().year() > 9999) throw ConversionError("date out of range");
    return dt;
}

const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QString ShortDate(const QDateTime& d) { return d.toString("M/d/yyyy"); }
// Twelve-hour clock: hours 0 and 12 both read 12, the first with AM and the second with PM, and 13
// reads 1 PM.
QString LongTime(const QDateTime& d) {
    const int h = d.time().hour();
    return QStringLiteral("%1:%2 %3")
        .arg(h % 12 == 0 ? 12 : h % 12)
        .arg(d.toString("mm:ss"), h < 12 ? "AM" : "PM");
}
// Gives a dash and three digits, such as -005 for 5 January; callers put the year in front.
QString DayOfYear(const QDateTime& d) { return FormatNumber(d.date().dayOfYear(), "\\-000"); }
// The zone as ISO 8601 writes it: "+02", "-05", and "+05:30" for a zone off the whole hour.
QString Zone(double hours) {
    // The sign comes from the total minutes, not the whole hours, so an offset of -0.5 hours reads
    // -00:30.
    const int minutes = int(std::lround(hours * 60));
    const int whole = std::abs(minutes);
    QString text = QString(minutes < 0 ? QLatin1Char('-') : QLatin1Char('+')) + QString::number(whole / 60).rightJustified(2, QLatin1Char('0'));
    if (whole % 60 != 0) text += QLatin1Char(':') + QString::number(whole % 60).rightJustified(2, QLatin1Char('0'));
    return text;
}

// Negative counts are taken as none, since callers subtract from a box width that may be small.
QString Repeat(const char* s, int n) { return QString::fromLatin1(s).repeated(std::max(n, 0)); }

// An explicit display format wins over fixed decimals, and those over significant digits; with
// none of them set the general form is used. Whichever it was, the text is then read back and
// given more decimals while it is too far from the value.
QString NumberText(const Settings& s, double value) {
    // Most texts never need the limit: it is asked for once, when one does.
    std::optional<int> known;
    const auto limitOf = [&] {
        if (!known) known = s.CharLimit();
        return *known;
    };
    int places = s.decimalPlaces;
    QString text;
    if (!s.displayFormat.isEmpty()) text = FormatNumber(value, s.displayFormat);
    else if (s.decimalPlaces >= 0) {
        const QString pattern = s.decimalPlaces == 0 ? Repeat("#", limitOf() - 1) + "0"
                                                     : Repeat("#", limitOf() - 2 - s.decimalPlaces) + "0." + Repeat("0", s.decimalPlaces);
        text = FormatNumber(value, pattern);
    } else if (s.significantDigits <= 0) text = GeneralText(value);
    else {
        // i counts the digits before the point and z the zeros right after it. With four
        // significant digits, 123.4 has i = 3 and gets one decimal, while 0.00123 has z = 2 and
        // gets six: 0.001230.
        int i = 0, z = 0;
        if (value != 0) {
            for (double a = std::fabs(value); a >= 1 && i < 400; a /= 10) ++i;
            for (double a = std::fabs(value); a < 0.1 && z < 400; a *= 10) ++z;
        }
        // Never below zero, so integer digits are not rounded away: 12345 with three significant
        // digits still shows 12345.
        places = std::max(s.significantDigits - i + z, 0);
        const QString pattern = Repeat("#", std::max(i - 1, 0)) + (places == 0 ? QString("0") : "0." + Repeat("0", places));
        text = FormatNumber(value, pattern);
    }
    // The allowed error is relative to the value. With 1234.5678 and a displayError of 0.0001 the
    // tolerance is about 0.12, so 1235 is refused and 1234.6 accepted. With a displayError of 0
    // only an exact read-back or the width limit ends the loop.
    const double tolerance = std::fabs(value) * s.displayError;
    while (std::fabs(value - ReadNumber(text)) > tolerance && places < limitOf() - 2) {
        ++places;
        text = FormatNumber(value, Repeat("#", limitOf() - 2 - places) + "0." + Repeat("0", places));
    }
    return text;
}

// Common start of the coordinate texts: radians in, signed seconds of arc out. Callers take the
// letter from the sign and the digits from the magnitude.
double ToSeconds(double radians) { return ConvertGeoCoordinate(radians, suGeoRadians, suGeoSeconds, 2); }

}  // namespace

// Sections stand for positive, negative and zero. The negative one receives the magnitude and
// shows the sign its own way: -5 under "0;(0)" gives (5). A missing or empty section falls back to
// the first, with a minus sign where needed. The choice is made before rounding.
QString FormatNumber(double value, const QString& pattern) {
    const QStringList sections = SplitSections(pattern).front();
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty()) return FormatSection(-value, sections[1], false);
    if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty()) return FormatSection(0, sections[2], false);
    return FormatSection(value, sections[0], true);
}

// Keeps 15 significant digits, which hides binary noise: 0.1 + 0.2 reads 0.3. Plain notation
// serves exponents from -5 to 14; beyond that it writes forms such as 1E+15 or 1.2E-06.
QString GeneralText(double v) {
    if (v == 0) return QStringLiteral("0");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14E", v);
    const QString s = QString::fromLatin1(buf);
    const qsizetype e = s.indexOf('E');
    QString mant = s.left(e);
    const int exp = s.mid(e + 1).toInt();
    const bool neg = mant.startsWith('-');
    if (neg) mant.remove(0, 1);
    QString digits = mant.left(1) + mant.mid(2);
    while (digits.size() > 1 && digits.endsWith('0')) digits.chop(1);
    QString out;
    if (exp < -5 || exp >= 15) {
        out = digits.left(1) + (digits.size() > 1 ? "." + digits.mid(1) : QString()) + "E" + (exp < 0 ? "-" : "+") +
              QString::number(std::abs(exp)).rightJustified(2, '0');
    } else if (exp < 0) {
        out = "0." + QString(-exp - 1, '0') + digits;
    } else {
        if (digits.size() <= exp + 1) out = digits + QString(exp + 1 - digits.size(), '0');
        else out = digits.left(exp + 1) + "." + digits.mid(exp + 1);
    }
    return neg ? "-" + out : out;
}

QString DisplayLatOrLon(const Settings& st, double value, int flag) {
    if (IsBlank(value)) return {};
    try {
        double s = ToSeconds(value);
        const QString letter = flag == 0 ? (s >= 0 ? "N" : "S") : flag == 1 ? (s > 0 ? "E" : "W") : "";
        s = std::fabs(s);
        if (st.allowFractionalSeconds) s = RoundEven(s);
        // Minutes come from the rounded seconds so that 60 seconds never appear: 3599.7 gives 60
        // minutes, thus 1 degree 0 minutes, and the remainder of -0.3 then rounds to 0.
        const double m = std::floor(RoundEven(s) / 60);
        const double r = s - 60 * m;
        const double deg = std::floor(m / 60), min = m - 60 * deg;
        QString secText;
        if (st.allowFractionalSeconds) {
            quint32 colour = 0;
            Settings plain = st;
            secText = ValueToString(plain, r, 0, 2, colour);
        } else secText = QString::number(qint64(RoundEven(r)));
        return QStringLiteral("%1 %2'%3\"%4").arg(qint64(deg)).arg(qint64(min)).arg(secText, letter);
    } catch (...) {
        return QStringLiteral("Error");
    }
}

// Rounds to a whole second first, so the minutes stay below 60.00 after formatting. For example
// 163845 seconds is 2730.75 minutes, shown as 45 30.75N for a latitude.
QString DisplayDecimalMinutes(double value, int flag) {
    if (IsBlank(value)) return {};
    const double s = ToSeconds(value);
    const double t = RoundEven(std::fabs(s)) / 60;
    const double deg = std::trunc(t / 60);
    const double min = t - 60 * deg;
    const QString letter = flag == 0 ? (s >= 0 ? "N" : "S") : flag == 1 ? (s >= 0 ? "E" : "W") : "";
    return QString::number(qint64(deg)) + " " + FormatNumber(min, "0.00") + letter;
}

// Packs degrees, minutes and seconds without separators, as in 453015N1220509W. A blank half is
// left out, so one coordinate alone still shows.
QString DisplayCompressedLatLon(double latitude, double longitude) {
    auto part = [](double v, const char* degPattern, const char* pos, const char* neg) {
        const double s = ToSeconds(v);
        // Rounding to whole seconds before the integer divisions lets a carry reach minutes and
        // degrees.
        const qint64 n = qint64(RoundEven(std::fabs(s)));
        return FormatNumber(double(n / 3600), degPattern) + FormatNumber(double((n / 60) % 60), "00") +
               FormatNumber(double(n % 60), "00") + (s >= 0 ? pos : neg);
    };
    QString text = IsBlank(latitude) ? QString() : part(latitude, "00", "N", "S");
    if (IsBlank(longitude)) return text;
    return text + part(longitude, "000", "E", "W");
}

QString DisplayUtm(int spheroid, double latitude, double longitude) {
    if (IsBlank(latitude) || IsBlank(longitude)) return {};
    // The library call takes longitude with west positive, the reverse of the sign used here.
    double lat = latitude, lonWest = -longitude, northing = 0, easting = 0, g = 0, k = 0;
    int zone = 0, hemi = 0, status = 0;
    char letter[2] = {0, 0};
    Corvane::lat_lon_to_utm("N", spheroid, lat, lonWest, northing, easting, zone, g, k, hemi, letter, status);
    if (status != 0) return QStringLiteral("Error");
    return FormatNumber(zone, "00") + QLatin1String(letter) + " " + FormatNumber(easting, "#") + " " +
           FormatNumber(northing, "#");
}

QString DisplayMilGrid(int spheroid, double latitude, double longitude, int units) {
    if (IsBlank(latitude) || IsBlank(longitude)) return {};
    int precision = units == suMilGrid100Meter ? 0 : 1, status = 0;
    double lat = latitude, lonWest = -longitude;
    char grid[14] = {};
    Corvane::lat_lon_to_mil_grid("N", spheroid, lat, lonWest, precision, grid, status);
    if (status != 0) return QStringLiteral("Error");
    // The length is bounded by the buffer, so a grid text that fills it without a terminator is
    // still read correctly.
    return QString::fromLatin1(grid, qsizetype(strnlen(grid, sizeof grid)));
}

// The value must already be in the given units, except that suLatLon and suDecimalMinutes take
// radians. The flag is 0 for a latitude and 1 for a longitude, which decides the letter.
QString ValueToString(const Settings& s, double value, int units, int flag, quint32& colour) {
    if (IsUndefined(value)) {
        colour = s.invalidColor;
        return QStringLiteral("undefined");
    }
    if (IsBlank(value)) return {};
    colour = s.userChanged ? s.modifiedValidColor : s.unmodifiedColor;
    switch (units) {
        case suFeet_Inches: {
            // Rounds to a hundredth of an inch (1/1200 foot) before splitting, so 5.99999 feet
            // reads 6' 0.00" and not 5' 12.00".
            const double v = RoundEven(value * 1200) / 1200;
            const double feet = std::trunc(v);
            return FormatNumber(feet, "0' ") + FormatNumber((v - feet) * 12, "0.00\\\"");
        }
        case suSignedDecimalDegrees:
        case suGeoSeconds:
        case suGeoRadians: return FormatNumber(value, "0.0###");
        case suDecimalDegrees: {
            const QString letter = flag == 0 ? (value >= 0 ? "N" : "S") : flag == 1 ? (value >= 0 ? "E" : "W") : "";
            return FormatNumber(std::fabs(value), "0.0###") + letter;
        }
        case suDecimalMinutes: return DisplayDecimalMinutes(value, flag);
        case suLatLon: return DisplayLatOrLon(s, value, flag);
        case suDate: return ShortDate(WholeSeconds(value));
        case suDayOfYearDate: {
            const QDateTime d = WholeSeconds(value);
            return d.toString("yyyy") + DayOfYear(d);
        }
        case suJulianDate: return FormatNumber(value, "0");
        case suLocalTime: return LongTime(WholeSeconds(value));
        // After the rounding to whole seconds the seconds are cut off: 12:34:50 reads 1234Z.
        case suZuluTime: return WholeSeconds(value).toString("HHmm").toUpper() + "Z";
        case suIso8601Time: {
            // The value is UTC but is shown as local time with its offset: 14:00 at two hours
            // ahead reads 16:00:00+02. An undefined result of the shift is raised as the same
            // error as other dates out of range.
            const double local = ConvertDateTime(value, suUtcTime, suLocalTime, s.timeZoneHours);
            if (IsUndefined(local)) throw ConversionError("date out of range");
            return WholeSeconds(local).toString("HH:mm:ss") + Zone(s.timeZoneHours);
        }
        case suUtcTime: return WholeSeconds(value).toString("HH:mm:ss") + "Z";
        case suLocalDateTime: {
            const QDateTime d = WholeSeconds(value);
            return ShortDate(d) + " " + LongTime(d);
        }
        case suZuluDateTime: {
            const QDateTime d = WholeSeconds(value);
            // Day, hour and minute come first, then month and year, as in 051430ZMAR2024; the
            // month names are upper-cased here.
            return (d.toString("ddHHmm") + "Z" + kMonths[d.date().month() - 1] + d.toString("yyyy")).toUpper();
        }
        case suIso8601DateTime: {
            // The shift is made on date and time together, so the day may change: 23:00 UTC at two
            // hours ahead shows 01:00 of the next day.
            const double local = ConvertDateTime(value, suUtcDateTime, suLocalDateTime, s.timeZoneHours);
            if (IsUndefined(local)) throw ConversionError("date out of range");
            return WholeSeconds(local).toString("yyyy-MM-dd HH:mm:ss") + Zone(s.timeZoneHours);
        }
        case suUtcDateTime: return WholeSeconds(value).toString("yyyy-MM-dd HH:mm:ss") + "Z";
        case suDayOfYearDateTime: {
            const QDateTime d = WholeSeconds(value);
            return d.toString("yyyy") + DayOfYear(d) + d.toString(" HH:mm:ss") + "Z";
        }
        default: return NumberText(s, value);
    }
}

// One undefined coordinate makes the whole text undefined. The colour is left alone only when both
// are blank; with one blank, the UTM and grid forms are empty while the compressed form shows the
// other.
QString TwoValuesToString(const Settings& s, double latitude, double longitude, int units, quint32& colour) {
    if (IsUndefined(latitude) || IsUndefined(longitude)) {
        colour = s.invalidColor;
        return QStringLiteral("undefined");
    }
    if (!IsBlank(latitude) || !IsBlank(longitude)) colour = s.userChanged ? s.modifiedValidColor : s.unmodifiedColor;
    switch (units) {
        case suCompressedLatLon: return DisplayCompressedLatLon(latitude, longitude);
        case suUtm: return DisplayUtm(s.spheroidCode, latitude, longitude);
        case suMilGrid10Meter:
        case suMilGrid100Meter: return DisplayMilGrid(s.spheroidCode, latitude, longitude, units);
        default: return QStringLiteral("error: TwoValuesToString");
    }
}

}  // namespace StdUnits
