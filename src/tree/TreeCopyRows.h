#pragma once
// The rows a deep copy writes into one table of the target, one at a time: each starts with every
// column unset (Null, its default), takes values as a new recordset row takes them, and is stored
// through one prepared INSERT per table, without being read back.
#include "dictionary/DictionarySeams.h"
#include "platform/core/Variant.h"
#include "platform/db/TableInserter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class clsDD_Dsp;

class TreeCopyRows
{
public:
    // Throws for a table the target lacks.
    TreeCopyRows(clsDD_Dsp& dd, const ConnectionPtr& target, const QString& table);
    ~TreeCopyRows();
    TreeCopyRows(const TreeCopyRows&) = delete;
    TreeCopyRows& operator=(const TreeCopyRows&) = delete;

    const QString& Table() const { return m_table; }
    const QStringList& Columns() const { return m_inserter->Columns(); }
    // The column's index (any case), or -1.
    int IndexOf(const QString& column) const { return m_inserter->IndexOf(column); }
    bool Has(const QString& column) const { return IndexOf(column) >= 0; }

    // Starts the next row: every column unset.
    void Clear();
    // The row's value; Null while unset (and for a column the table lacks, by name).
    Variant Value(int column) const { return m_values[column]; }
    Variant Value(const QString& column) const;
    // As a field's assignment: converted to the column's type; a value that cannot be throws.
    void Assign(int column, const Variant& value);
    // As clsDD_Dsp::SetFieldValue with Nulls supported: a blank becomes Null or the type's blank,
    // an unchanged value is left alone, and a failure is shown and leaves the column as it was.
    void SetFieldValue(int column, const Variant& value);
    // Stores the row (unset columns take their defaults); throws when the database refuses it.
    qint64 Store();
    // The row's values in column order, and a row of such values stored.
    const QList<Variant>& Values() const { return m_values; }
    qint64 Store(const QList<Variant>& values);

private:
    bool nullable(int column);

    clsDD_Dsp& m_dd;
    QString m_table;
    RecordsetPtr m_shape;  // the table's fields, for what the dictionary says of them
    std::unique_ptr<db::TableInserter> m_inserter;
    QList<Variant> m_values;
    std::vector<signed char> m_nullable;  // -1 not yet asked
};
