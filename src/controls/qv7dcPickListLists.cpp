/*
 * Turns pick-list text into entries and back, and translates between an entry's display string and
 * its code. Each built-in row pairs two "|"-separated strings, and once they are split the
 * position of an entry ties its display string to its code. ShownText and TextOfShown both rest on
 * LookUp, and a text that matches nothing passes through them unchanged. No state is kept between
 * calls.
 */
#include "controls/qv7dcPickListLists.h"

namespace qv7dcPickListLists
{
QStringList Split(const QString& text, const QString& separator)
{
    // QString::split with an empty separator would cut between the characters, so the whole text
    // is kept as one entry.
    if (separator.isEmpty())
        return {text};
    return text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString Join(const QStringList& list)
{
    return list.join(QLatin1Char('|'));
}

namespace
{
struct BuiltIn { const char* name; const char* list; const char* codes; };

// The index is shared, so both strings of a row need the same number of entries in the same order:
// "Hourly" and "H" both stand at 2.
const BuiltIn kLists[] = {
    {"CLS", "Unclassified|Confidential|Secret|Top Secret", "U|C|S|T"},
    {"CLSSPECIALHANDLING",
     "B - Releasable to soil country and NATO; otherwise not releasable outside US Gov't|"
     "E - Not releasable outside the US Government|"
     "F - Not releasable to foreign nationals and not releasable outside US Gov't|"
     "H - Releasable to soil country otherwise not releasable outside US Gov't|"
     "J - Contingency Assignment - contains unified commander comments only; not releasable to foreign "
     "nationals unless formally coordinated",
     "B|E|F|H|J"},
    {"FREQUENCY_OF_UPDATE", "Weekly|Daily|Hourly|on Request", "W|D|H|R"},
    {"DAY_OF_WEEK", "Sunday|Monday|Tuesday|Wednesday|Thursday|Friday|Saturday", "0|1|2|3|4|5|6"},
    {"NET_CONNECTION_TYPE", "SIPRNET|STU-III/Dialup", "SIPRNET|STU-III/Dialup"},
    {"DATA_TYPE", "Freq. Assignments/Proposals|SARS|Interference Reports", "F|S|I"},
    {"DISTRIBUTION_TYPE", "Open|Limited|Closed", "O|L|C"},
    {"RECORD_SOURCE", "ARFA/MRFL|Canada|FCC|FRRS|GMF|ITU|Mexico|Radio Astronomy",
     "ARFA/MRFL|Canada|FCC|FRRS|GMF|ITU|Mexico|Radio Astronomy"},
    {"RECORD_TYPE", "Permanent Assignments|Permanent Proposals|Temporary Assignments|Temporary Proposals",
     "Permanent Assignments|Permanent Proposals|Temporary Assignments|Temporary Proposals"},
};

const BuiltIn* Find(const QString& dataItemName)
{
    // "A.CLS" finds CLS, but "A.B.CLS" looks for "B.CLS" and finds nothing. The key alone is
    // upper-cased, so names in the table must be in capitals.
    const int dot = dataItemName.indexOf(QLatin1Char('.'));
    const QString key = (dot < 0 ? dataItemName : dataItemName.mid(dot + 1)).toUpper();
    for (const BuiltIn& b : kLists)
        if (key == QLatin1String(b.name))
            return &b;
    return nullptr;
}
}

QString DefaultList(const QString& dataItemName)
{
    const BuiltIn* b = Find(dataItemName);
    return b ? QString::fromLatin1(b->list) : QString();
}

QString DefaultListXlat(const QString& dataItemName)
{
    const BuiltIn* b = Find(dataItemName);
    return b ? QString::fromLatin1(b->codes) : QString();
}

int LookUp(const QString& shown, const QStringList& display, const QStringList& codes)
{
    // The comparison minds letter case, and of equal entries the first one counts.
    const int i = codes.indexOf(shown);
    if (i >= 0 && i < display.size())
        return i;
    const int j = display.indexOf(shown);
    if (j >= 0 && j < codes.size())
        return j;
    return -1;
}

QString ShownText(const QString& text, const QStringList& display, const QStringList& codes, bool displayXlat)
{
    const int i = LookUp(text, display, codes);
    if (i < 0)
        return text;
    return displayXlat ? codes[i] : display[i];
}

QString TextOfShown(const QString& shown, const QStringList& display, const QStringList& codes, bool displayXlat)
{
    const int i = LookUp(shown, display, codes);
    // With codes shown "Daily" answers "D"; otherwise it stays "Daily".
    return i >= 0 && displayXlat ? codes[i] : shown;
}
}
