#pragma once
// The texts a pick list shows for its stored values (True shown as "Yes"), read once per list
// from the dictionary: the record operations show values as the record editors show them.
#include <QHash>
#include <QString>
#include <QStringList>

class clsDD_Dsp;

class PickListTexts
{
public:
    explicit PickListTexts(clsDD_Dsp& dd) : m_dd(dd) {}
    // The shown text of the stored value's text in the list; the value's text itself when the
    // list is unknown or does not hold it. Stored values compare without regard to case.
    QString Shown(const QString& listName, const QString& stored);

private:
    struct List
    {
        QStringList values, shown;
    };
    const List& Of(const QString& listName);

    clsDD_Dsp& m_dd;
    QHash<QString, List> m_lists;
};
