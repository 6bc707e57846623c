/*
 * Gives a frequency its in-band code from a sorted band list, and converts codes, mode keys and
 * power figures. InBandStatus can answer "Bn", but StoredInBandCode never does, so a fresh code
 * has to pass through InBandText before the two are compared. No function here keeps state between
 * calls.
 */
#include "certification/LinkModes.h"

#include "platform/core/Variant.h"

#include <QStringList>

namespace LinkModes {

QString InBandStatus(const AllocatedBands& bands, double freq, double necessaryBandwidth)
{
    for (const AllocatedBand& band : bands) {
        // Passing only bands that end below freq makes the first band reaching it decide: with
        // 100-200 and 200-300, a freq of 200 takes the code of 100-200. This relies on the
        // ascending order.
        if (band.high < freq)
            continue;
        // The first band that reaches freq starts above it, so freq lies in a gap and no later
        // band can hold it.
        if (freq < band.low)
            return kNotAllocated;
        if (band.high - band.low < necessaryBandwidth)
            return kTooNarrow;
        return band.code;
    }
    return kNotAllocated;
}

QString InBandText(const QString& code)
{
    return code == kTooNarrow ? kNotAllocated : code;
}

QString InBandToolTip(const QString& code)
{
    if (code == kTooNarrow)
        return QStringLiteral("Allocated but Necessary Bandwidth is wider than allocated band.");
    if (code == kNotAllocated)
        return QStringLiteral("Band not allocated.");
    if (code == kPrimary)
        return QStringLiteral("Band is allocated for Primary use.");
    if (code == kSecondary)
        return QStringLiteral("Band is allocated for Secondary use.");
    if (code == kAllocated)
        return QStringLiteral("Band is allocated.");
    return QString();
}

QString StoredInBandCode(bool inBand, const QString& primarySecondary)
{
    if (!inBand)
        return kNotAllocated;
    if (primarySecondary == QLatin1String("P"))
        return kPrimary;
    if (primarySecondary == QLatin1String("S"))
        return kSecondary;
    return kAllocated;
}

std::optional<double> Eirp(qint64 powerId, double power, std::optional<double> couplingLoss, double gain)
{
    const double loss = couplingLoss.value_or(1.0);
    // Testing loss here also keeps the division defined. Power 10, loss 2 and gain 4 give 20;
    // without a coupling loss they give 40.
    if (powerId == 0 || power <= 0 || loss <= 0 || gain <= 0)
        return std::nullopt;
    return power / loss * gain;
}

QString HzText(double hz)
{
    return NumberToText(hz);
}

QString ModeKey::ToText() const
{
    return QStringList{QString::number(powerId), QString::number(txFreqId), QString::number(txEmDesId),
                       HzText(lowFreq), HzText(highFreq)}
        .join(QLatin1Char('|'));
}

bool ModeKey::Parse(const QString& text, ModeKey* key)
{
    const QStringList parts = text.split(QLatin1Char('|'));
    if (parts.size() != 5)
        return false;
    // Filled apart from the caller's key, which is assigned only after all five fields have read
    // as numbers.
    ModeKey k;
    bool ok[5] = {};
    k.powerId = parts[0].trimmed().toLongLong(&ok[0]);
    k.txFreqId = parts[1].trimmed().toLongLong(&ok[1]);
    k.txEmDesId = parts[2].trimmed().toLongLong(&ok[2]);
    k.lowFreq = parts[3].trimmed().toDouble(&ok[3]);
    k.highFreq = parts[4].trimmed().toDouble(&ok[4]);
    for (bool b : ok)
        if (!b)
            return false;
    *key = k;
    return true;
}

} // namespace LinkModes
