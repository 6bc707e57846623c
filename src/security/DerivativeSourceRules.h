#pragma once
// The checks of the derivative classification source dialog, in the order OK runs them: the
// message of the first that fails, "" when the source may be taken.
#include <QDate>
#include <QString>

namespace DerivativeSourceRules {
QString Check(const QDate& date, const QString& title, const QString& organization);
}
