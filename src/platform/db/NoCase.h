#pragma once
// The letter case the database ignores: its text columns compare A-Z without regard to case and
// every other character as it stands. A program-side look-up of values the database also
// compares (lookup rows, names kept in a table) keys them this way, so that the program and the
// database never disagree on which values are one.
#include <QString>

namespace db {

inline QString NoCaseKey(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(char16_t(c.unicode() + 32));
    return out;
}

}  // namespace db
