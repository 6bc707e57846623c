/*
 * Turns a stored value into its display text by its position in two parallel lists, which Of loads
 * from the dictionary on first use and keeps for later calls.
 */
#include "records/PickListTexts.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"

const PickListTexts::List& PickListTexts::Of(const QString& listName)
{
    const QString key = listName.toUpper();
    auto found = m_lists.constFind(key);
    if (found != m_lists.constEnd())
        return *found;
    // An unknown list is kept as an empty entry too, so Shown hands back the stored text and the
    // dictionary is not asked again.
    List list;
    RecordsetPtr info = m_dd.GetPickListInfo(listName);
    if (info && !ddrs::AtEnd(info)) {
        list.values = ddrs::Text(info, QStringLiteral("PlValues")).split(QLatin1Char('|'));
        list.shown = ddrs::Text(info, QStringLiteral("PlDisplayStrings")).split(QLatin1Char('|'));
    }
    ddrs::Close(info);
    return *m_lists.insert(key, list);
}

QString PickListTexts::Shown(const QString& listName, const QString& stored)
{
    if (listName.isEmpty() || stored.isEmpty())
        return stored;
    const List& list = Of(listName);
    for (qsizetype i = 0; i < list.values.size() && i < list.shown.size(); ++i)
        if (list.values[i].compare(stored, Qt::CaseInsensitive) == 0)
            return list.shown[i];
    return stored;
}
