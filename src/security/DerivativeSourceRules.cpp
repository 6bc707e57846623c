#include "security/DerivativeSourceRules.h"

namespace DerivativeSourceRules {

QString Check(const QDate& date, const QString& title, const QString& organization)
{
    if (date.isNull())
        return QStringLiteral("Derivative Classification Source Date is required.");
    // The organization is asked for before the title, although the title comes first on the form.
    if (organization.trimmed().isEmpty())
        return QStringLiteral("Derivative Classification Source Organization is required.");
    if (title.trimmed().isEmpty())
        return QStringLiteral("Derivative Classification Source Title is required.");
    return {};
}

}  // namespace DerivativeSourceRules
