#pragma once
// A column of a recordset: its definition and its value in the current row.
#include "platform/core/Variant.h"
#include "platform/db/Enums.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace db {

class Recordset;

// What a column is. Shared by a recordset and its clones.
struct FieldDef {
    QString name;
    int type = adVariant;          // DataTypeEnum
    long definedSize = 0;
    long attributes = 0;           // FieldAttributeEnum bits
    int precision = 0;
    int numericScale = 0;
    QString baseDatabase;          // "main" or an attached alias; empty when computed
    QString baseTable;
    QString baseColumn;
    QString qualifier;             // the table or alias the SELECT list named it by ("TxStn")
    bool autoIncrement = false;
    bool primaryKey = false;
};

class Field {
public:
    QString Name() const;
    int Type() const;
    long DefinedSize() const;
    long Attributes() const;
    int Precision() const;
    int NumericScale() const;
    void SetPrecision(int precision);      // for appended fields, before the recordset opens
    void SetNumericScale(int scale);
    QString BaseTableName() const;
    QString BaseColumnName() const;
    bool IsAutoIncrement() const;

    // The value in the current row; throws DbError(errNoCurrentRecord) at BOF/EOF or on a
    // deleted row. Dates come back as QDateTime, Yes/No values as bool, Null as Null().
    Variant Value() const;
    // Changes the current row (starting an edit when none is in progress).
    void SetValue(const Variant& value);
    // The value as read from the database (or as last written by Update / UpdateBatch).
    Variant OriginalValue() const;
    int Index() const { return m_index; }

private:
    friend class Recordset;
    friend class FieldList;
    Field(Recordset* rs, int index) : m_rs(rs), m_index(index) {}
    const FieldDef& def() const;
    Recordset* m_rs;
    int m_index;
};

// The Fields collection of a recordset.
class FieldList {
public:
    int Count() const { return m_count; }
    // throws DbError(errItemNotFound)
    Field& Item(int index)
    {
        if (unsigned(index) < unsigned(m_count))
            if (Field* f = m_fields[size_t(index)].get())
                return *f;
        return itemAt(index);
    }
    // case-insensitive; throws DbError(errItemNotFound)
    Field& Item(const QString& name)
    {
        if (Field* f = keptField(name))
            return *f;
        return itemNamed(name, lookup(name));
    }
    Field& operator[](int index) { return Item(index); }
    Field& operator[](const QString& name) { return Item(name); }
    // -1 when absent. Callers read the same field by the same string row after row: the names
    // last found are kept, each as a copy so that its text cannot change or be freed while it is
    // here, and such a caller is answered by comparing where the text lies, without hashing or
    // comparing it.
    int IndexOf(const QString& name) const
    {
        if (const Field* f = keptField(name))
            return f->m_index;
        return lookup(name);
    }
    // Adds a field to a recordset that is not open (a fabricated recordset).
    // adFldUnspecified gives an updatable field that may be Null.
    void Append(const QString& name, int type, long definedSize = 0, long attributes = adFldUnspecified);

private:
    friend class Recordset;
    explicit FieldList(Recordset* rs) : m_rs(rs) {}
    void rebuild(int count);
    Field& field(int index) const;  // made on first use
    Field& itemAt(int index);
    Field& itemNamed(const QString& name, int index);
    int indexOf(const QString& name) const;
    int lookup(const QString& name) const;
    Recordset* m_rs;
    struct NameHit {
        QString name;
        Field* field = nullptr;  // the field it finds; none while the place is free
    };
    static bool sameName(const NameHit& hit, const QString& name)
    {
        return hit.field && hit.name.data_ptr().data() == name.data_ptr().data() && hit.name.size() == name.size();
    }
    // The field a name kept in one of its two places finds, else none.
    Field* keptField(const QString& name) const
    {
        const size_t slot = hitSlot(name);
        if (sameName(m_hits[slot], name))
            return m_hits[slot].field;
        if (sameName(m_hits[slot ^ 1], name))
            return m_hits[slot ^ 1].field;
        return nullptr;
    }
    // Two places for each text, chosen by where it lies; a name whose two places are taken goes
    // to any free one, where it is looked for before its text is: names that happen to share
    // their places do not push each other out.
    mutable std::array<NameHit, 32> m_hits;  // emptied whenever the fields change
    mutable quint8 m_evict = 0;              // turns through the places once all are taken
    static size_t hitSlot(const QString& name)
    {
        return size_t((quint64(quintptr(name.data_ptr().data())) * 0x9E3779B97F4A7C15ull) >> 59);
    }
    // The first m_count are the fields (null until asked for); the others stay for the next open.
    mutable std::vector<std::unique_ptr<Field>> m_fields;
    int m_count = 0;
};

// ADO type of a SQLite declared type ("TEXT(50) COLLATE NOCASE" -> adVarWChar, size 50).
void TypeFromDeclared(const QString& declared, FieldDef& def);

}  // namespace db
