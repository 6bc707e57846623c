/*
 * Builds, reads and checks emission designators: four characters of bandwidth, in which a unit
 * letter stands for the decimal point, followed by one character each for modulation, nature of
 * the signal and information. ScanBandwidth finds where the bandwidth part ends, and both
 * CodeToBandwidth and ValidateEmissionDesignator rest on it. BandwidthToCode goes the other way,
 * from hertz to the four characters. The entry lists are built on first use and handed out by
 * reference.
 */
#include "controls/modEmissionDesignator.h"

#include <algorithm>
#include <cmath>

namespace modEmissionDesignator
{
const QStringList& ModulationTypes()
{
    static const QStringList l{"Unmodulated", "Amplitude Modulated", "Frequency Modulated", "Phase Modulated",
                               "Amplitude and Angle Modulated", "Pulse", "Combination", "Other"};
    return l;
}

// The first character of each entry is its code. ModulationDescription compares just that
// character, here and in PulseEntries, so an entry must never be empty.
const QStringList& AmplitudeEntries()
{
    static const QStringList l{"A - Double-sideband",
                               "H - Single sideband, full carrier",
                               "R - Single-sideband , reduced or variable-level carrier",
                               "J - Single-sideband, suppressed carrier",
                               "B - Independent sidebands",
                               "C - Vestigial sideband"};
    return l;
}

const QStringList& PulseEntries()
{
    static const QStringList l{"P - Sequence of unmodulated pulses",
                               "K - Modulated in amplitude",
                               "L - Modulated in width/duration",
                               "M - Modulated in position/phase",
                               "Q - Carrier is angle-modulated during the period of the pulses",
                               "V - Combination of the foregoing or is produced by other means"};
    return l;
}

// Searches the two lists first, then the codes that stand alone. Case matters, and an unknown
// character gives a null string.
QString ModulationDescription(QChar c)
{
    for (const QStringList* l : {&AmplitudeEntries(), &PulseEntries()})
        for (const QString& e : *l)
            if (e.at(0) == c)
                return e;
    switch (c.unicode()) {
    case 'N': return QStringLiteral("N - Emission of unmodulated carrier");
    case 'F': return QStringLiteral("F - Frequency Modulated");
    case 'G': return QStringLiteral("G - Phase Modulated");
    case 'D': return QStringLiteral("D - Amplitude and Angle Modulated");
    case 'W': return QStringLiteral("W - Cases not covered");
    case 'X': return QStringLiteral("X - Cases not otherwise covered");
    default: return QString();
    }
}

const QVector<NatureRow>& NatureRows()
{
    static const QVector<NatureRow> rows{
        {"0", "No modulating signal"},
        {"1", "A single channel containing quantized or digital information w/out the use of a modulating "
              "subcarrier.  Excludes time-division multiplex"},
        {"2", "A single channel containing quantized or digital information with the use of a modulating subcarrier"},
        {"3", "A single channel containing analog information"},
        {"7", "Two or more channels containing quantized or digital information"},
        {"8", "Two or more channels containing analog information"},
        {"9", "Composite system with one or more channels containing quantized or digital information, together "
              "with one or more channels containing  analog information"},
        {"X", "Cases not otherwise covered"},
    };
    return rows;
}

const QStringList& InformationEntries()
{
    static const QStringList l{"N - No information to be transmitted",
                               "A - Telegraphy - for aural reception",
                               "B - Telegraphy - automatic reception",
                               "C - Facsimile",
                               "D - Data transmission, telemetry, telecommand",
                               "E - Telephone (including sound broadcasting)",
                               "F - Television (video)",
                               "W - Combination of the above",
                               "X - Cases not otherwise covered"};
    return l;
}

// Returns the 1-based position just after the bandwidth part, so 5 means that all four characters
// fit. "16K0F3E" passes 16, the K at position 3 and the 0, and returns 5; "16KF" stops at the F
// and returns 4. letterPos receives the position of the unit letter, or 0 if there is none.
int ScanBandwidth(const QString& text, int* letterPos)
{
    const QString t = text.toUpper();
    const QString letters = QString::fromLatin1(UnitLetters);
    // Gives a null character past the fourth position or the end of the text, which stops both
    // digit loops.
    auto at = [&](int pos) { return pos <= 4 && pos <= t.size() ? t.at(pos - 1) : QChar(); };
    int pos = 1;
    if (letterPos)
        *letterPos = 0;
    // isDigit also accepts digits of other scripts, so the second test keeps to ASCII.
    while (at(pos).isDigit() && at(pos).unicode() < 128)
        ++pos;
    const QChar c = at(pos);
    if (!c.isNull() && letters.contains(c)) {
        if (letterPos)
            *letterPos = pos;
        ++pos;
        while (at(pos).isDigit() && at(pos).unicode() < 128)
            ++pos;
    }
    return pos;
}

namespace {
// Half up, as the Radio Regulations' examples round (180.5 kHz is 181K); the small allowance keeps a
// value written with a 5 in decimal (2.675) from falling below its half in binary.
long long RoundHalfUp(double x)
{
    return static_cast<long long>(std::floor(x + 0.5 + 1e-9 * std::max(1.0, x)));
}
}  // namespace

// Scales the value to between 1 and 1000, rounds it to three digits and puts the unit letter where
// the decimal point was. 12500 Hz becomes 12.5 with k at 2, then the digits 125, then "12K5".
QString BandwidthToCode(double v)
{
    if (!std::isfinite(v))
        return QString();  // no code stands for an endless bandwidth
    const QString sign = v < 0 ? QStringLiteral("-") : QString();
    v = std::fabs(v);
    const QString letters = QString::fromLatin1(UnitLetters);
    // Below one hertz the letter leads and three digits follow (0.002 Hz is H002, 0.1 Hz H100): the
    // first character is never a zero, except in the unmodulated 0H00.
    if (v < 1) {
        // 0.25 Hz gives 250 and so "H250", while 0.0004 Hz rounds to nothing and is written as
        // "0H00".
        const long long thousandths = RoundHalfUp(v * 1000);
        if (thousandths == 0)
            return QStringLiteral("0H00");
        if (thousandths < 1000)
            return (sign + QLatin1Char('H') + QStringLiteral("%1").arg(thousandths, 3, 10, QLatin1Char('0'))).left(4);
        // Rounding reached a full hertz, as 0.9996 does, so the code below writes it as "1H00".
        v = 1;
    }
    // Counts units from 1, in the order of UnitLetters; each division by 1000 moves on to the next
    // letter.
    int k = 1;
    while (v >= 1000) {
        v /= 1000;
        ++k;
    }
    // Three significant digits, the letter in place of the decimal point.
    int decimals = v >= 100 ? 0 : v >= 10 ? 1 : 2;
    long long digits = RoundHalfUp(v * std::pow(10.0, decimals));
    if (digits >= 1000) {  // rounded up into the next decade: 9.996 is 10.0, 999.6 is 1.00 of the next unit
        if (decimals == 0) {
            ++k;
            decimals = 2;
        } else {
            --decimals;
        }
        digits = 100;
    }
    const QChar letter = k <= letters.size() ? letters.at(k - 1) : QLatin1Char('.');
    QString text = QString::number(digits);
    // There are always three digits here, so with no decimals the letter goes at the end, as in
    // "181K".
    text.insert(text.size() - decimals, letter);
    return (sign + text).left(4);
}

// Returns hertz and sets unitIndex to the 1-based place of the unit letter. "16K0F3E" is cut to
// "16K0", read as 16.0 with index 2, and gives 16000. Without a letter the digits count as hertz.
double CodeToBandwidth(const QString& designator, int& unitIndex)
{
    const QString t = designator.toUpper();
    int letterPos = 0;
    const int end = ScanBandwidth(t, &letterPos);
    QString part = t.left(end - 1);
    QChar unit = QLatin1Char('H');
    if (letterPos > 0) {
        unit = part.at(letterPos - 1);
        part[letterPos - 1] = QLatin1Char('.');
    }
    const int k = QString::fromLatin1(UnitLetters).indexOf(unit) + 1;
    double value = 0;
    // A letter without digits, or no bandwidth at all, gives 0, but unitIndex is still set.
    if (!part.isEmpty() && part != QLatin1String(".")) {
        bool ok = false;
        value = part.toDouble(&ok);
        if (!ok)
            value = 0;
    }
    unitIndex = k;
    return value * std::pow(1000.0, k - 1);
}

QStringList SplitDisallowed(const QString& joined)
{
    // Splitting an empty text would yield one empty entry rather than an empty list.
    if (joined.isEmpty())
        return {};
    return joined.split(QLatin1Char('|'));
}

bool IsDisallowed(const QString& designator, const QStringList& disallowed)
{
    for (const QString& e : disallowed)
        if (e.compare(designator, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Checks from left to right and reports the first failure only. Each length test comes before the
// character it protects is read, so a text that ends early gets the message of its first missing
// part.
bool ValidateEmissionDesignator(const QString& EmDes, bool TxRadar, const QStringList& disallowed, QString& ErrMsg)
{
    ErrMsg.clear();
    const QString t = EmDes.toUpper();
    auto fail = [&](const char* msg) {
        ErrMsg = QString::fromLatin1(msg);
        return false;
    };
    if (ScanBandwidth(t) != 5)
        return fail("Invalid Necessary Bandwidth");
    if (t.size() < 5 || !QString::fromLatin1(ModulationChars).contains(t.at(4)))
        return fail("Invalid Type of Modulation.");
    // An N in the modulation place is accepted only if the whole designator is the unmodulated
    // one; the text is upper-cased first, so "0h00n0n" passes.
    if (t.at(4) == QLatin1Char('N') && t != QLatin1String(Unmodulated))
        return fail("Unmodulated must be 0H00N0N.");
    if (t.size() < 6 || !QString::fromLatin1(NatureChars).contains(t.at(5)))
        return fail("Invalid Nature of signals");
    if (TxRadar && t.at(5) == QLatin1Char('X'))
        return fail("Invalid Nature of signals for a transmitting radar");
    if (t.size() < 7 || !QString::fromLatin1(InformationChars).contains(t.at(6)))
        return fail("Invalid Type of Information.");
    if (t.size() > 7)
        return fail("Too long.");
    // Comes last, so only a well-formed designator can be reported as a duplicate.
    if (IsDisallowed(t, disallowed)) {
        ErrMsg = DuplicateMessage;
        return false;
    }
    return true;
}
}
