#pragma once
// Inside of recordsets: the rows shared by a recordset and its clones, and each one's view.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include "JetParser.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

struct sqlite3_stmt;

namespace db {

// One row's edit state. Its values are in RecordsetData's cells, its values before an edit in
// RecordsetData::originals.
struct Row {
    qint8 status = adRecUnmodified;  // adRecNew / adRecModified / adRecDeleted while a batch change is pending
    bool deleted = false;            // gone from every view
    bool pending = false;            // a batch change not yet written
};

// Rows and their values live in blocks of 64 KB: no allocation per row, nothing moved when
// rows are added. Blocks of closed recordsets are kept for the next fetch (up to a bound):
// fresh memory costs far more to touch than memory that is reused.
constexpr size_t kBlockBytes = 65536;
void* TakeBlock();
void GiveBlock(void* block);

// One value, 16 bytes: numbers and dates in place, texts and anything else by index into
// the recordset's lists. A Variant is made only when a value is asked for.
struct Cell {
    enum Kind : quint8 { Empty, Null, Int, LongLong, Double, Bool, Date, Text, Other };
    union {
        qint64 i;
        double d;
        qint64 ms;  // a date: milliseconds since 1970 (UTC, as all dates here are held)
        quint32 index;
    };
    Kind kind;
};
static_assert(sizeof(Cell) == 16);

// The cells of the rows, width() each, rows of a block by a power of two.
class CellBlocks {
public:
    CellBlocks() = default;
    CellBlocks(const CellBlocks&) = delete;
    CellBlocks& operator=(const CellBlocks&) = delete;
    CellBlocks(CellBlocks&& other) noexcept { swap(other); }
    CellBlocks& operator=(CellBlocks&& other) noexcept
    {
        CellBlocks gone;
        gone.swap(other);
        swap(gone);
        return *this;
    }
    ~CellBlocks() { release(); }

    void reset(size_t width);  // empty, for rows of width cells
    // Room for one more row, its cells Empty (or as they come when the caller writes them all).
    Cell* addRow(bool clear = true);
    Cell* row(size_t r) { return m_blocks[r >> m_shift] + (r & m_mask) * m_width; }
    const Cell* row(size_t r) const { return m_blocks[r >> m_shift] + (r & m_mask) * m_width; }

private:
    void release();
    void swap(CellBlocks& other) noexcept
    {
        std::swap(m_blocks, other.m_blocks);
        std::swap(m_width, other.m_width);
        std::swap(m_shift, other.m_shift);
        std::swap(m_mask, other.m_mask);
        std::swap(m_rows, other.m_rows);
    }
    std::vector<Cell*> m_blocks;
    size_t m_width = 1;
    size_t m_shift = 0;
    size_t m_mask = 0;
    size_t m_rows = 0;
};

// The rows of a recordset, in order of reading (then of adding).
class RowList {
public:
    RowList() = default;
    RowList(const RowList&) = delete;
    RowList& operator=(const RowList&) = delete;
    RowList(RowList&& other) noexcept { swap(other); }
    RowList& operator=(RowList&& other) noexcept
    {
        RowList gone;
        gone.swap(other);
        swap(gone);
        return *this;
    }
    ~RowList() { clear(); }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    Row& operator[](size_t i) { return m_blocks[i >> kShift][i & kMask]; }
    const Row& operator[](size_t i) const { return m_blocks[i >> kShift][i & kMask]; }
    Row& back() { return (*this)[m_size - 1]; }
    Row& emplace_back()
    {
        if ((m_size >> kShift) == m_blocks.size())
            m_blocks.push_back(static_cast<Row*>(TakeBlock()));
        Row* r = ::new (static_cast<void*>(&(*this)[m_size])) Row();
        ++m_size;
        return *r;
    }
    void clear()
    {
        for (size_t i = 0; i < m_size; ++i)
            (*this)[i].~Row();
        for (Row* b : m_blocks)
            GiveBlock(b);
        m_blocks.clear();
        m_size = 0;
    }

    template <typename List, typename Item>
    struct Iter {
        List* list;
        size_t i;
        Item& operator*() const { return (*list)[i]; }
        Iter& operator++()
        {
            ++i;
            return *this;
        }
        bool operator!=(const Iter& o) const { return i != o.i; }
    };
    Iter<RowList, Row> begin() { return {this, 0}; }
    Iter<RowList, Row> end() { return {this, m_size}; }
    Iter<const RowList, const Row> begin() const { return {this, 0}; }
    Iter<const RowList, const Row> end() const { return {this, m_size}; }

private:
    static constexpr size_t kShift = 14;
    static constexpr size_t kMask = (size_t(1) << kShift) - 1;
    static_assert((size_t(1) << kShift) * sizeof(Row) <= kBlockBytes);
    void swap(RowList& other) noexcept
    {
        std::swap(m_blocks, other.m_blocks);
        std::swap(m_size, other.m_size);
    }
    std::vector<Row*> m_blocks;
    size_t m_size = 0;
};

// The rows of one column by their text, for criteria filters that ask for "column = 'text'":
// ASCII texts by their lower case; every other value but Null is kept aside, to be examined
// whatever the filter asks for.
struct TextIndex {
    QHash<QString, std::vector<int>> rows;
    std::vector<int> others;
};

struct RecordsetData {
    std::vector<FieldDef> defs;
    RowList rows;
    CellBlocks cells;
    std::vector<QString> texts;   // Text cells point here; equal texts read share an entry
    std::vector<Variant> others;  // Other cells point here
    // The values of edited rows as read (or as last written): a row absent is as read.
    std::unordered_map<int, std::vector<Variant>> originals;
    ConnectionPtr conn;
    QString source;       // as the caller gave it
    QString sql;          // the SQLite text fetched
    QList<Variant> values;  // bound to its numbered parameters
    // What each item of the statement's SELECT list names (table or alias, all its columns or
    // one); empty when that is not known.
    QList<JetSelectItem> selectSources;
    bool fabricated = false;
    int version = 0;      // bumped when rows appear or disappear
    QHash<QString, QStringList> keyColumns;  // "db.table" -> its primary key columns
    // How rows are written back, worked out once per set of fields: the base tables with their
    // fields, each column's quoted name, the key condition and the statements' texts.
    struct WriteTarget {
        QString db, table, quotedTable;
        std::vector<int> fields, keyFields;
        QString where, readBack;
    };
    std::vector<WriteTarget> writeTargets;
    std::vector<QString> quotedColumns;
    size_t writePlanFor = size_t(-1);
    QHash<QString, QString> insertTexts;  // target and which fields have values -> INSERT text
    // Each field's name as spelled, and each other spelling asked for, -> the field that name
    // finds, made for namesFor fields.
    QHash<QString, int> names;
    size_t namesFor = size_t(-1);

    // Built on first use by a filter, dropped whenever a value changes or rows are added.
    std::unordered_map<size_t, TextIndex> textIndexes;

    size_t width() const { return defs.size(); }
    Q_ALWAYS_INLINE Variant value(int row, size_t field) const { return unpack(cells.row(size_t(row))[field]); }
    void setValue(int row, size_t field, const Variant& v)
    {
        dropIndexes();
        cells.row(size_t(row))[field] = pack(v);
    }
    void dropIndexes()
    {
        if (!textIndexes.empty())
            textIndexes.clear();
    }
    const TextIndex& textIndex(size_t field);
    std::vector<Variant> copyValues(int row) const
    {
        std::vector<Variant> v;
        v.reserve(width());
        for (size_t f = 0; f < width(); ++f)
            v.push_back(value(row, f));
        return v;
    }
    void setValues(int row, const std::vector<Variant>& v)
    {
        for (size_t f = 0; f < v.size(); ++f)
            setValue(row, f, v[f]);
    }
    // The value as read (or as last written), while an edit may have changed the row's values.
    Variant orig(int row, size_t field) const
    {
        const auto it = originals.find(row);
        return it == originals.end() ? value(row, field) : it->second[field];
    }
    void keepOriginal(int row)
    {
        if (!originals.count(row))
            originals.emplace(row, copyValues(row));
    }
    void acceptValues(int row) { originals.erase(row); }
    // Appends a row of Null values; returns its index.
    int appendRow()
    {
        dropIndexes();
        if (rows.empty())
            clearRows();
        rows.emplace_back();
        Cell* c = cells.addRow();
        for (size_t f = 0; f < width(); ++f)
            c[f].kind = Cell::Null;
        return int(rows.size()) - 1;
    }
    void clearRows()
    {
        dropIndexes();
        rows.clear();
        cells.reset(width());
        texts.clear();
        others.clear();
        originals.clear();
    }

    Q_ALWAYS_INLINE Variant unpack(const Cell& c) const
    {
        switch (c.kind) {
        case Cell::Empty: return Variant();
        case Cell::Null: return nullValue();
        case Cell::Int: return Variant(int(c.i));
        case Cell::LongLong: return Variant(qlonglong(c.i));
        case Cell::Double: return Variant(c.d);
        case Cell::Bool: return Variant(c.i != 0);
        case Cell::Date: return Variant(QDateTime::fromMSecsSinceEpoch(c.ms, Qt::UTC));
        case Cell::Text: return Variant(texts[c.index]);
        case Cell::Other: break;
        }
        return others[c.index];
    }
    // Null as a copy: making one anew goes through the engine's general constructor each time.
    static const Variant& nullValue()
    {
        static const Variant null = Null();
        return null;
    }
    // A cell that gives back exactly v.
    Cell pack(const Variant& v);
};

// What a prepared statement's columns are, worked out on its first run and kept with it by the
// connection: each later run of the statement needs only its rows. When the engine prepares the
// statement anew (a schema change, an attached file), its columns are worked out again.
struct StatementColumns {
    int prepared = 0;             // the statement's count of being prepared anew, when described
    std::vector<FieldDef> defs;   // as the statement alone tells them
    std::vector<int> types;       // the type each column is read as; adEmpty for a computed one
    // The fields as a recordset names them, for the SELECT items they were last named for, and
    // the field each of their names finds.
    bool named = false;
    QList<JetSelectItem> namedFor;
    std::vector<FieldDef> namedDefs;
    QHash<QString, int> names;
};

// Each field's name as spelled -> the field that name finds (see FieldList::IndexOf).
QHash<QString, int> FieldNames(const std::vector<FieldDef>& defs);

struct Recordset::View {
    std::vector<int> rows;  // row indices in view order
    long pos = 0;           // -1 BOF, rows.size() EOF
    int seen = 0;           // data version the view was built from
    jet::NodePtr filter;    // criteria filter
    int filterGroup = adFilterNone;
    std::vector<std::pair<int, bool>> sortKeys;  // field, descending
    int onDeleted = -1;     // the row deleted while current, until the next move
};

// The field a column of a criteria text names (its full name first, then its last part), or -1.
int CriteriaField(const RecordsetData& data, const jet::Node& column);
// The rows that may pass a criteria filter, in order, when the filter can be answered from the
// text indexes: a chain of ANDs over terms that compare a column with a literal or ask whether a
// column is Null, one of them "column = 'ASCII text'". Such terms cannot fail on any row's value,
// so examining only these rows gives the view and the errors that examining every row gives.
// False when the filter is of another form.
bool IndexedCandidates(RecordsetData& data, const jet::Node& filter, std::vector<int>& rows);

// Comparison of two values as criteria and sorts compare them: numbers numerically, dates as
// dates, texts without regard to case. *unknown is set when either is Null.
int CompareValues(const Variant& a, const Variant& b, bool* unknown);
// The columns of a prepared statement, as the engine describes them (names, types, base columns).
std::shared_ptr<StatementColumns> DescribeColumns(sqlite3_stmt* s, sqlite3* db);
// A value converted to what a field of this type holds (text -> date for a date field, ...).
Variant CoerceToField(const Variant& v, const FieldDef& def);
// The value of column col of the statement's current row, as a field of def's type holds it.
Variant ColumnValue(sqlite3_stmt* stmt, int col, int adoType);
// Gives each column the table or alias its SELECT item named, as far as the items tell.
void AssignQualifiers(const QList<JetSelectItem>& sources, std::vector<FieldDef>& defs);

}  // namespace db
