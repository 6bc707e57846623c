#include "shared/Utilities.h"

#include <QLocale>
#include <QObject>

#include <cmath>
#include <optional>

namespace {

// A member of the control, or the value a new text box has when the control lacks it.
QVariant member(const QObject* control, const char* name, const QVariant& fallback)
{
    const QVariant v = control ? control->property(name) : QVariant();
    return v.isValid() ? v : fallback;
}

// The locale's number conversion; the C form is accepted as well.
std::optional<double> toNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    double v = QLocale().toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

}  // namespace

namespace Utilities {

bool ValidateTextControl(const QObject* control, QString& message)
{
    message.clear();
    const QString text = member(control, "Text", QString()).toString();
    const bool allowBlank = member(control, "AllowBlank", true).toBool();
    const bool allowZero = member(control, "AllowZero", true).toBool();
    const int minLen = member(control, "MinLen", 0).toInt();
    const int maxLen = member(control, "MaxLen", 0).toInt();
    const QString allowedChars = member(control, "AllowedChars", QString()).toString();
    const bool boundsCheck = member(control, "BoundsCheck", false).toBool();
    const double boundsMin = member(control, "BoundsMin", 0.0).toDouble();
    const double boundsMax = member(control, "BoundsMax", 0.0).toDouble();

    if (!allowBlank && text.isEmpty()) {
        message = QStringLiteral("May not be blank");
        return false;
    }
    if (!allowZero && !text.isEmpty()) {
        const auto value = toNumber(text);
        if (value && *value == 0) {
            message = QStringLiteral("May not be zero");
            return false;
        }
    }
    if (minLen > 0 && !text.isEmpty() && text.size() < minLen) {
        message = QStringLiteral("Must be at least ") + QString::number(minLen) + QStringLiteral(" characters long");
        return false;
    }
    if (maxLen > 0 && !text.isEmpty() && text.size() > maxLen) {
        message = QStringLiteral("May not be longer than ") + QString::number(maxLen) + QStringLiteral(" characters");
        return false;
    }
    if (!allowedChars.isEmpty()) {
        for (const QChar c : text) {
            if (!allowedChars.contains(c)) {
                message = QStringLiteral("Invalid character '") + c + QLatin1Char('\'');
                return false;
            }
        }
    }
    if (!text.isEmpty() && boundsCheck) {
        // A text that is no number is outside any range (not read as 0, which could lie inside it).
        const auto value = toNumber(text);
        if (!value || *value < boundsMin || *value > boundsMax) {
            message = QStringLiteral("Outside allowed range");
            return false;
        }
    }
    return true;
}

}  // namespace Utilities
