#include "controls/DataItemControlRules.h"

#include <cmath>

namespace DataItemRules
{
bool ReadsAsNumber(const QString& text, double* value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    const double v = t.toDouble(&ok); // QString::toDouble always uses the C locale
    if (!ok || !std::isfinite(v))
        return false;
    if (value)
        *value = v;
    return true;
}

bool ValidateText(const DataItemLimits& l, const QString& text, QString& ErrMsg)
{
    ErrMsg.clear();
    const bool empty = text.isEmpty();
    if (!l.AllowBlank && empty) {
        ErrMsg = QStringLiteral("May not be blank");
        return false;
    }
    double number = 0;
    if (!l.AllowZero && !empty && ReadsAsNumber(text, &number) && number == 0) {
        ErrMsg = QStringLiteral("May not be zero");
        return false;
    }
    if (l.MinLen > 0 && !empty && text.size() < l.MinLen) {
        ErrMsg = QStringLiteral("Must be at least %1 characters long").arg(l.MinLen);
        return false;
    }
    if (l.MaxLen > 0 && !empty && text.size() > l.MaxLen) {
        ErrMsg = QStringLiteral("May not be longer than %1 characters").arg(l.MaxLen);
        return false;
    }
    if (!l.AllowedChars.isEmpty()) {
        for (const QChar c : text) {
            if (!l.AllowedChars.contains(c, Qt::CaseSensitive)) {
                ErrMsg = QStringLiteral("Invalid character '") + c + QStringLiteral("'");
                return false;
            }
        }
    }
    if (l.BoundsCheck && !empty) {
        // A text that is no number cannot lie inside a numeric range.
        if (!ReadsAsNumber(text, &number) || number < l.BoundsMin || number > l.BoundsMax) {
            ErrMsg = QStringLiteral("Outside allowed range");
            return false;
        }
    }
    return true;
}

QString CleanText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0x201C || u == 0x201D)
            out += QLatin1Char('"');
        else if (u == 0x2026)
            out += QStringLiteral("...");
        else if (u < 128)
            out += c;
    }
    return out;
}

double MaxDouble(double a, double b)
{
    return a > b ? a : b;
}
}
