#pragma once
// The stored classifications of the fields of some tables, read in one pass, for views that
// show many rows: a field without a stored classification is level 1 (unclassified).
#include "dictionary/DictionarySeams.h"

#include <QHash>
#include <QString>
#include <QStringList>

class FieldClassifications
{
public:
    // Reads the Field_Supp rows of the tables. Throws the database's error.
    FieldClassifications(const ConnectionPtr& connection, const QStringList& tables);

    // The level 1 to 4 of the field of the row with that SqlKey ("StationID = 12").
    int Level(const QString& table, const QString& sqlKey, const QString& field) const;
    int Level(const QString& table, const char* keyField, qint64 id, const QString& field) const;
    // The highest level of a transmitter frequency's three frequency fields.
    int TxFreqLevel(qint64 txFreqId) const;

private:
    static QString KeyOf(const QString& table, const QString& sqlKey, const QString& field);
    QHash<QString, int> m_levels;
};
