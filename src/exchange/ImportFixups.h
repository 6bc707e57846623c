#pragma once
// What the copy of an import changes in the rows it writes: the import time in DateOfImport,
// manufacturers and antenna types the data database does not know yet added to their tables, two
// old codes converted, and the necessary bandwidth derived from the emission designator.
#include "dictionary/DictionarySeams.h"
#include "platform/core/Variant.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class clsDD_Dsp;
class TreeCopyRows;

class ImportFixups
{
public:
    ImportFixups(clsDD_Dsp& dd, ConnectionPtr target, const QDateTime& importTime);

    // The field and table adjustments of one copied row `to` (its source row `from`). Throws on a
    // value that cannot be converted.
    void AdjustRow(const QString& table, const RecordsetPtr& from, TreeCopyRows& to);

    // The bandwidth of an emission designator in Hz (its first four characters), Null for Null or
    // an empty text. Throws VbError 13 when they hold no number.
    static Variant EmDesBandwidthHz(const Variant& designator);

    // Names and codes added, in the order of adding (kept only for a review engineer).
    QStringList NewManufacturers() const { return m_newManufacturers; }
    QStringList NewAntennaTypes() const { return m_newAntennaTypes; }

private:
    // The columns of a table that the fix-ups look at, found once per table.
    struct Columns
    {
        QList<int> importDates, manufacturers, sids, antennaTypes;
    };
    const Columns& columnsOf(const TreeCopyRows& to);
    void manufacturer(const Variant& value);
    void antennaType(const Variant& code, const Variant& antType);
    bool reviewEngineer() const;

    clsDD_Dsp& m_dd;
    ConnectionPtr m_target;
    QDateTime m_importTime;
    QHash<QString, Columns> m_columns;
    QSet<QString> m_knownManufacturers, m_knownAntennaTypes;  // case-folded
    QStringList m_newManufacturers, m_newAntennaTypes;
};
