#pragma once
// The display and code lists of the pick list control: their text form and the built-in lists.
#include <QString>
#include <QStringList>

namespace qv7dcPickListLists
{
// Splits at every occurrence of separator, keeping empty entries: "" gives one empty entry.
QStringList Split(const QString& text, const QString& separator);
QString Join(const QStringList& list);

// The built-in lists of a data item name (the part after its first "."; any case).
QString DefaultList(const QString& dataItemName);
QString DefaultListXlat(const QString& dataItemName);

// The entry index for a shown text: codes are searched first, then display strings; an index
// counts only where both lists reach it. -1 when nothing matches.
int LookUp(const QString& shown, const QStringList& display, const QStringList& codes);

// What the list shows for a text put in: the matching entry's code (codes shown) or display
// string, else the text itself.
QString ShownText(const QString& text, const QStringList& display, const QStringList& codes, bool displayXlat);

// The text the list answers for what it shows: the matching entry's code when codes are shown,
// else what it shows.
QString TextOfShown(const QString& shown, const QStringList& display, const QStringList& codes, bool displayXlat);
}
