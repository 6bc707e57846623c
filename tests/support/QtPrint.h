#pragma once
// Qt texts in a failing test's messages as text, not as bytes: one definition for every test
// (sources compiled together in one batch see it once).
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "{" << l.join(" ; ").toStdString() << "}";
}
