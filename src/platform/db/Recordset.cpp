// Recordsets: opening, fetching, closing and moving.
#include "Recordset.h"

#include "Connection.h"
#include "JetSql.h"
#include "RecordsetData.h"
#include "RowReader.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

namespace db {

namespace {

// The day of the date last read in a column: dates in a table tend to come in runs of one day.
struct DayCache {
    char key[10] = {};
    qint64 days = 0;
    bool set = false;
};

// The ten characters of a stored day, compared inline: a library call per cell cost more.
Q_ALWAYS_INLINE bool sameDay(const char* a, const char* b)
{
    return qFromUnaligned<quint64>(a) == qFromUnaligned<quint64>(b) &&
           qFromUnaligned<quint16>(a + 8) == qFromUnaligned<quint16>(b + 8);
}

// The stored form "YYYY-MM-DD HH:MM:SS" (or "YYYY-MM-DD") read directly as milliseconds since
// 1970, the value MakeDateTime gives for it. False for anything else.
bool storedDateMs(const char* s, int n, qint64* ms, DayCache* cache = nullptr)
{
    if (n != 19 && n != 10)
        return false;
    const auto dg = [s](int i) { return unsigned(static_cast<unsigned char>(s[i])) - unsigned('0'); };
    qint64 days = 0;
    if (cache && cache->set && sameDay(cache->key, s)) {
        days = cache->days;
    } else {
        const unsigned y0 = dg(0), y1 = dg(1), y2 = dg(2), y3 = dg(3), m0 = dg(5), m1 = dg(6), d0 = dg(8), d1 = dg(9);
        if (s[4] != '-' || s[7] != '-' || (y0 > 9) | (y1 > 9) | (y2 > 9) | (y3 > 9) | (m0 > 9) | (m1 > 9) | (d0 > 9) | (d1 > 9))
            return false;
        const int y = int(y0 * 1000 + y1 * 100 + y2 * 10 + y3), mo = int(m0 * 10 + m1), day = int(d0 * 10 + d1);
        if (y == 0 || mo < 1 || mo > 12 || day < 1 || (day > 28 && !QDate::isValid(y, mo, day)))
            return false;
        // Days since 1970-01-01 in the proleptic Gregorian calendar, as QDate counts them.
        const int yy = mo <= 2 ? y - 1 : y;
        const int era = yy / 400;  // yy >= 0 here
        const int yoe = yy - era * 400;
        const int doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + day - 1;
        days = qint64(era) * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
        if (cache) {
            std::memcpy(cache->key, s, 10);
            cache->days = days;
            cache->set = true;
        }
    }
    int secs = 0;
    if (n == 19) {
        const unsigned h0 = dg(11), h1 = dg(12), i0 = dg(14), i1 = dg(15), s0 = dg(17), s1 = dg(18);
        if (s[10] != ' ' || s[13] != ':' || s[16] != ':' || (h0 > 9) | (h1 > 9) | (i0 > 9) | (i1 > 9) | (s0 > 9) | (s1 > 9))
            return false;
        const int h = int(h0 * 10 + h1), mi = int(i0 * 10 + i1), se = int(s0 * 10 + s1);
        if (h > 23 || mi > 59 || se > 59)
            return false;
        secs = h * 3600 + mi * 60 + se;
    }
    *ms = (days * 86400 + secs) * 1000;
    return true;
}

QDateTime parseStoredDate(const char* s, int n)
{
    qint64 ms = 0;
    if (storedDateMs(s, n, &ms))
        return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    return TextToDate(QString::fromUtf8(s, n));
}

// Equal texts of one column, converted once and kept once. Gives up on a column whose texts
// hardly repeat, so a column of unique texts costs little more than converting each.
class TextCache {
public:
    quint32 index(const char* s, int n, std::vector<QString>& texts)
    {
        if (m_off || n > kLongest)
            return add(s, n, texts);
        if (m_slots.empty())  // made on first use: most columns of a small set never need it
            m_slots.assign(64, 0);
        ++m_lookups;
        const quint64 h = hash(s, n);
        size_t slot = placeOf(h);
        for (int probes = 0; m_slots[slot] != 0; slot = (slot + 1) & m_mask) {
            // Texts made to share their places are converted each, not looked for ever longer.
            if (++probes > kProbes)
                return add(s, n, texts);
            const Entry& e = m_entries[m_slots[slot] - 1];
            if (e.hash == h && e.size == quint32(n) && same(m_bytes.data() + e.offset, s, n))
                return e.text;
        }
        return miss(s, n, h, slot, texts);
    }

    [[gnu::noinline]] static quint32 add(const char* s, int n, std::vector<QString>& texts)
    {
        return add(QString::fromUtf8(s, n), texts);
    }
    static quint32 add(const QString& text, std::vector<QString>& texts)
    {
        texts.push_back(text);
        return quint32(texts.size() - 1);
    }

private:
    [[gnu::noinline]] quint32 miss(const char* s, int n, quint64 h, size_t slot, std::vector<QString>& texts)
    {
        const quint32 i = add(s, n, texts);
        ++m_misses;
        if (m_entries.size() >= kMost || (m_misses > 256 && m_misses * 2 > m_lookups)) {
            m_off = true;
            return i;
        }
        m_entries.push_back({h, quint32(m_bytes.size()), quint32(n), i});
        m_bytes.append(s, size_t(n));
        m_slots[slot] = quint32(m_entries.size());
        if (m_entries.size() * 4 > m_slots.size())
            grow();
        return i;
    }

    static constexpr int kLongest = 64;
    static constexpr int kProbes = 32;
    static constexpr size_t kMost = 4096;
    struct Entry {
        quint64 hash;
        quint32 offset, size, text;
    };

    // Equal bytes, for the short texts kept here: compared a word at a time inline, the last word
    // overlapping, instead of a library call per lookup.
    static bool same(const char* a, const char* b, int n)
    {
        if (n >= 8) {
            int i = 0;
            for (; i + 8 < n; i += 8)
                if (qFromUnaligned<quint64>(a + i) != qFromUnaligned<quint64>(b + i))
                    return false;
            return qFromUnaligned<quint64>(a + n - 8) == qFromUnaligned<quint64>(b + n - 8);
        }
        if (n >= 4)
            return qFromUnaligned<quint32>(a) == qFromUnaligned<quint32>(b) &&
                   qFromUnaligned<quint32>(a + n - 4) == qFromUnaligned<quint32>(b + n - 4);
        for (int i = 0; i < n; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }

    static quint64 hash(const char* s, int n)
    {
        quint64 h = 0x9E3779B97F4A7C15ull ^ quint64(n);
        int i = 0;
        for (; i + 8 <= n; i += 8) {
            h = (h ^ qFromUnaligned<quint64>(s + i)) * 0x100000001B3ull;
            h ^= h >> 29;
        }
        // The last bytes read as whole words, overlapping what the loop read: a word put together
        // byte by byte in memory and read back at once stalls the load on every call.
        quint64 w = 0;
        if (i < n) {
            if (n >= 8)
                w = qFromUnaligned<quint64>(s + n - 8);
            else if (n >= 4)
                w = qFromUnaligned<quint32>(s) | (quint64(qFromUnaligned<quint32>(s + n - 4)) << 32);
            else
                w = quint64(quint8(s[0])) | quint64(quint8(s[n / 2])) << 8 | quint64(quint8(s[n - 1])) << 16;
        }
        return h ^ w;
    }

    // A text's first place: the top bits of its hash times an odd constant, which every bit of
    // the hash reaches (the bytes that differ may lie at the top of the last word).
    size_t placeOf(quint64 h) const { return size_t((h * 0x9E3779B97F4A7C15ull) >> m_shift); }

    void grow()
    {
        m_slots.assign(m_slots.size() * 2, 0);
        m_mask = m_slots.size() - 1;
        --m_shift;
        for (size_t k = 0; k < m_entries.size(); ++k) {
            size_t slot = placeOf(m_entries[k].hash);
            while (m_slots[slot] != 0)
                slot = (slot + 1) & m_mask;
            m_slots[slot] = quint32(k + 1);
        }
    }

    std::vector<quint32> m_slots;  // entry + 1, 0 when free
    size_t m_mask = 63;
    int m_shift = 58;  // 64 less the bits of a place
    std::vector<Entry> m_entries;
    std::string m_bytes;
    long m_misses = 0;
    long m_lookups = 0;
    bool m_off = false;
};

// What the reading of one column keeps from row to row.
struct ColumnCache {
    TextCache texts;
    DayCache day;
};

Q_ALWAYS_INLINE Cell makeCell(Cell::Kind kind, qint64 i = 0)
{
    Cell c;
    c.i = i;
    c.kind = kind;
    return c;
}

Q_ALWAYS_INLINE Cell integerCell(sqlite3_int64 v) { return makeCell(v >= INT_MIN && v <= INT_MAX ? Cell::Int : Cell::LongLong, v); }

Q_ALWAYS_INLINE Cell doubleCell(double v)
{
    Cell c;
    c.d = v;
    c.kind = Cell::Double;
    return c;
}

// The rare kinds of cells, kept out of the loop that reads every cell.
[[gnu::noinline]] bool otherDate(const char* text, int size, RecordsetData& data, Cell* c)
{
    const QDateTime dt = TextToDate(QString::fromUtf8(text, size));
    if (!dt.isValid())
        return false;
    *c = data.pack(Variant(dt));
    return true;
}

[[gnu::noinline]] Cell serialDate(double serial, RecordsetData& data) { return data.pack(Variant(SerialToDate(serial))); }

[[gnu::noinline]] Cell blobCell(sqlite3_value* value, RecordsetData& data)
{
    return data.pack(Variant(QByteArray(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value))));
}

// The value of a cell as a field of adoType holds it; its text, if any, goes to data.texts
// (through the column's cache when there is one). The column's value is asked of the statement
// once: each sqlite3_column_* call checks the statement and the column anew.
Q_ALWAYS_INLINE Cell readCell(sqlite3_stmt* stmt, int col, int adoType, RecordsetData& data, ColumnCache* cache)
{
    sqlite3_value* value = sqlite3_column_value(stmt, col);
    const int t = sqlite3_value_type(value);
    if (t == SQLITE_NULL)
        return makeCell(Cell::Null);
    switch (adoType) {
    case adInteger: case adSmallInt: case adUnsignedTinyInt: case adTinyInt:
        if (t == SQLITE_INTEGER)
            return integerCell(sqlite3_value_int64(value));
        break;
    case adBigInt:
        if (t == SQLITE_INTEGER)
            return makeCell(Cell::LongLong, sqlite3_value_int64(value));
        break;
    case adDouble: case adSingle: case adCurrency: case adNumeric: case adDecimal:
        if (t == SQLITE_INTEGER || t == SQLITE_FLOAT)
            return doubleCell(sqlite3_value_double(value));
        break;
    case adBoolean:
        if (t == SQLITE_INTEGER || t == SQLITE_FLOAT)
            return makeCell(Cell::Bool, sqlite3_value_double(value) != 0);
        break;
    case adDate:
        if (t == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            const int size = sqlite3_value_bytes(value);
            qint64 ms = 0;
            if (storedDateMs(text, size, &ms, cache ? &cache->day : nullptr))
                return makeCell(Cell::Date, ms);
            Cell c;
            if (otherDate(text, size, data, &c))
                return c;
        } else if (t == SQLITE_FLOAT || t == SQLITE_INTEGER) {
            return serialDate(sqlite3_value_double(value), data);
        }
        break;
    default: break;
    }
    switch (t) {
    case SQLITE_INTEGER: return integerCell(sqlite3_value_int64(value));
    case SQLITE_FLOAT: return doubleCell(sqlite3_value_double(value));
    case SQLITE_BLOB: return blobCell(value, data);
    default: {
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const int size = sqlite3_value_bytes(value);
        return makeCell(Cell::Text, cache ? cache->texts.index(text, size, data.texts) : TextCache::add(text, size, data.texts));
    }
    }
}

bool isoDates(const RecordsetData& data, size_t count, size_t col)
{
    bool any = false;
    for (size_t r = 0; r < count; ++r) {
        const Variant v = data.value(int(r), col);
        if (IsNull(v))
            continue;
        if (v.metaType().id() != QMetaType::QString)
            return false;
        const QString s = v.toString();
        if (s.size() != 19 || s[4] != u'-' || s[7] != u'-' || s[10] != u' ' || s[13] != u':' || s[16] != u':')
            return false;
        const QByteArray b = s.toLatin1();
        if (!parseStoredDate(b.constData(), int(b.size())).isValid())
            return false;
        any = true;
    }
    return any;
}

// Blocks kept for reuse, shared by all recordsets: at most 32 MB.
constexpr size_t kBlockCells = kBlockBytes / sizeof(Cell);
constexpr size_t kPooledBlocks = 512;

struct BlockPool {
    std::mutex mutex;
    std::vector<void*> blocks;
};

BlockPool& blockPool()
{
    static BlockPool* pool = new BlockPool;  // never destroyed: recordsets may outlive statics
    return *pool;
}


// A declared type read once per text: the same few types ("TEXT(50) COLLATE NOCASE", "LONG")
// come back in every recordset a printout opens.
void TypeFromDeclaredText(const char* declared, FieldDef& d)
{
    struct Known {
        int type;
        long definedSize, attributes;
        int precision, numericScale;
        bool autoIncrement;
    };
    thread_local QHash<QByteArray, Known> known;
    const QByteArray key = QByteArray::fromRawData(declared, qstrlen(declared));
    auto it = known.constFind(key);
    if (it == known.constEnd()) {
        FieldDef parsed;
        TypeFromDeclared(QString::fromUtf8(key), parsed);
        if (known.size() > 1000)
            known.clear();
        it = known.insert(QByteArray(declared), {parsed.type, parsed.definedSize, parsed.attributes, parsed.precision,
                                                parsed.numericScale, parsed.autoIncrement});
    }
    d.type = it->type;
    d.definedSize = it->definedSize;
    d.attributes |= it->attributes;
    d.precision = it->precision;
    d.numericScale = it->numericScale;
    d.autoIncrement = d.autoIncrement || it->autoIncrement;
}


// The columns of a statement that has taken its first step: as described on its first run,
// unless the engine has prepared it anew since.
std::shared_ptr<StatementColumns> KeptColumns(Connection& conn, sqlite3_stmt* s)
{
    std::shared_ptr<StatementColumns> described = conn.Columns(s);
    const int prepared = sqlite3_stmt_status(s, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (!described || described->prepared != prepared) {
        described = DescribeColumns(s, conn.Handle());
        described->prepared = prepared;
        conn.KeepColumns(s, described);
    }
    return described;
}

// The columns named as a recordset names its fields for a query of these SELECT items.
const StatementColumns& NamedColumns(StatementColumns& columns, const QList<JetSelectItem>& items)
{
    if (columns.named && columns.namedFor == items)
        return columns;
    std::vector<FieldDef> defs = columns.defs;
    const int n = int(defs.size());
    AssignQualifiers(items, defs);
    // A name that several columns share is qualified by its table, as "Table.Column"; where
    // another of them comes from the same table under another alias, by its alias ("TxStn.Name").
    for (int i = 0; i < n; ++i) {
        FieldDef& d = defs[size_t(i)];
        bool shared = false, sameTable = false;
        for (int j = 0; j < n; ++j) {
            const FieldDef& o = defs[size_t(j)];
            if (j == i || o.name.compare(d.name, Qt::CaseInsensitive) != 0)
                continue;
            shared = true;
            sameTable = sameTable || o.baseTable.compare(d.baseTable, Qt::CaseInsensitive) == 0;
        }
        if (shared && !d.baseTable.isEmpty())
            d.name = (sameTable && !d.qualifier.isEmpty() ? d.qualifier : d.baseTable) + u'.' + d.name;
    }
    columns.names = FieldNames(defs);
    columns.namedDefs = std::move(defs);
    columns.namedFor = items;
    columns.named = true;
    return columns;
}

}  // namespace

// A statement's columns as it alone tells them: names, declared types, base tables and keys.
std::shared_ptr<StatementColumns> DescribeColumns(sqlite3_stmt* s, sqlite3* db)
{
    auto described = std::make_shared<StatementColumns>();
    const int n = sqlite3_column_count(s);
    std::vector<FieldDef>& defs = described->defs;
    defs.resize(size_t(n));
    described->types.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        FieldDef& d = defs[size_t(i)];
        d.name = QString::fromUtf8(sqlite3_column_name(s, i));
        const char* decl = sqlite3_column_decltype(s, i);
        const char* tab = sqlite3_column_table_name(s, i);
        const char* col = sqlite3_column_origin_name(s, i);
        const char* dbn = sqlite3_column_database_name(s, i);
        if (decl)
            TypeFromDeclaredText(decl, d);
        if (tab && col) {
            d.baseTable = QString::fromUtf8(tab);
            d.baseColumn = QString::fromUtf8(col);
            d.baseDatabase = dbn ? QString::fromUtf8(dbn) : QStringLiteral("main");
            int notNull = 0, pk = 0, autoinc = 0;
            if (sqlite3_table_column_metadata(db, dbn, tab, col, nullptr, nullptr, &notNull, &pk, &autoinc) == SQLITE_OK) {
                d.primaryKey = pk != 0;
                d.autoIncrement = d.autoIncrement || autoinc != 0;
                if (!notNull && !pk)
                    d.attributes |= adFldIsNullable | adFldMayBeNull;
            }
            if (!d.autoIncrement)
                d.attributes |= adFldUpdatable;
        } else {
            d.attributes |= adFldIsNullable | adFldMayBeNull;
        }
        described->types[size_t(i)] = decl ? d.type : adEmpty;
    }
    return described;
}

void* TakeBlock()
{
    BlockPool& pool = blockPool();
    {
        const std::lock_guard<std::mutex> lock(pool.mutex);
        if (!pool.blocks.empty()) {
            void* b = pool.blocks.back();
            pool.blocks.pop_back();
            return b;
        }
    }
    return ::operator new(kBlockBytes);
}

void GiveBlock(void* b)
{
    BlockPool& pool = blockPool();
    {
        const std::lock_guard<std::mutex> lock(pool.mutex);
        if (pool.blocks.size() < kPooledBlocks) {
            pool.blocks.push_back(b);
            return;
        }
    }
    ::operator delete(b);
}

void CellBlocks::reset(size_t width)
{
    release();
    m_width = std::max<size_t>(width, 1);
    const size_t fit = std::max<size_t>(kBlockCells / m_width, 1);
    m_shift = 0;
    while ((size_t(2) << m_shift) <= fit)
        ++m_shift;
    m_mask = (size_t(1) << m_shift) - 1;
}

Cell* CellBlocks::addRow(bool clear)
{
    if ((m_rows >> m_shift) == m_blocks.size()) {
        // A row wider than a block (more columns than SQLite allows by default) gets its own.
        m_blocks.push_back(static_cast<Cell*>(m_width > kBlockCells ? ::operator new(m_width * sizeof(Cell)) : TakeBlock()));
    }
    Cell* r = row(m_rows++);
    if (clear)
        std::fill_n(r, m_width, makeCell(Cell::Empty));
    return r;
}

void CellBlocks::release()
{
    for (Cell* b : m_blocks) {
        if (m_width > kBlockCells)
            ::operator delete(b);
        else
            GiveBlock(b);
    }
    m_blocks.clear();
    m_rows = 0;
}

Cell RecordsetData::pack(const Variant& v)
{
    if (!v.isValid())
        return makeCell(Cell::Empty);
    const void* p = v.constData();
    switch (v.metaType().id()) {
    case QMetaType::Nullptr: return makeCell(Cell::Null);
    case QMetaType::Int: return makeCell(Cell::Int, *static_cast<const int*>(p));
    case QMetaType::LongLong: return makeCell(Cell::LongLong, *static_cast<const qlonglong*>(p));
    case QMetaType::Double: return doubleCell(*static_cast<const double*>(p));
    case QMetaType::Bool: return makeCell(Cell::Bool, *static_cast<const bool*>(p));
    case QMetaType::QString: return makeCell(Cell::Text, TextCache::add(*static_cast<const QString*>(p), texts));
    case QMetaType::QDateTime: {
        const QDateTime& dt = *static_cast<const QDateTime*>(p);
        if (dt.isValid() && dt.timeSpec() == Qt::UTC)
            return makeCell(Cell::Date, dt.toMSecsSinceEpoch());
        break;
    }
    default: break;
    }
    others.push_back(v);
    Cell c = makeCell(Cell::Other);
    c.index = quint32(others.size() - 1);
    return c;
}

Variant ColumnValue(sqlite3_stmt* stmt, int col, int adoType)
{
    // Called for each value of each row written back: one scratch set serves them all.
    thread_local RecordsetData scratch;
    const Variant v = scratch.unpack(readCell(stmt, col, adoType, scratch, nullptr));
    scratch.texts.clear();
    scratch.others.clear();
    return v;
}

Recordset::Recordset() : m_data(std::make_shared<RecordsetData>()), m_view(std::make_shared<View>()), m_fields(this) {}

Recordset::~Recordset() = default;

void Recordset::requireOpen() const
{
    if (!m_open)
        throw DbError(errObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
}

void Recordset::requireClosed() const
{
    if (m_open)
        throw DbError(errObjectOpen, QStringLiteral("Operation is not allowed when the object is open."));
}

int Recordset::State() const { return m_open ? adStateOpen : adStateClosed; }
CursorTypeEnum Recordset::CursorType() const { return m_cursorType; }
LockTypeEnum Recordset::LockType() const { return m_lockType; }
ConnectionPtr Recordset::ActiveConnection() const { return m_data->conn; }
QString Recordset::Source() const { return m_data->source; }

void Recordset::SetCursorType(CursorTypeEnum type)
{
    requireClosed();
    m_cursorType = type;
}

void Recordset::SetLockType(LockTypeEnum type)
{
    requireClosed();
    m_lockType = type;
}

const FieldDef& Recordset::def(int field) const { return m_data->defs[size_t(field)]; }

void Recordset::Open(const QString& source, const ConnectionPtr& connection, CursorTypeEnum cursorType,
                     LockTypeEnum lockType, CommandTypeEnum commandType)
{
    requireClosed();
    if (!connection || connection->State() != adStateOpen)
        throw DbError(errObjectClosed, QStringLiteral("The connection cannot be used to perform this operation. It is either closed or invalid in this context."));
    if (cursorType != adOpenUnspecified)
        m_cursorType = cursorType;
    if (lockType != adLockUnspecified)
        m_lockType = lockType;
    QString text = source.trimmed();
    bool table = commandType == adCmdTable || commandType == adCmdTableDirect;
    if (commandType == adCmdUnspecified) {
        const std::vector<jet::Token> toks = jet::Tokenize(text);
        table = toks.size() == 2 && (toks[0].kind == jet::Tok::Name || (toks[0].kind == jet::Tok::Word && !toks[0].is("SELECT")));
    }
    QString sql;
    QList<Variant> values;
    QList<JetSelectItem> selectItems;
    try {
        if (table) {
            QString name = text;
            if (name.startsWith(u'[') && name.endsWith(u']'))
                name = name.mid(1, name.size() - 2);
            sql = QStringLiteral("SELECT * FROM ") + jet::QuoteName(name);
        } else {
            const JetStatement st = JetSql::Translate(text);
            if (!st.returnsRows) {
                connection->Execute(text);  // an action query: run, the recordset stays closed
                return;
            }
            sql = st.sql;
            values = st.values;
            selectItems = st.selectItems;
        }
    } catch (const DbError& e) {
        connection->Raise(e.Number(), e.Description(), e.Reason());
    }
    auto data = std::make_shared<RecordsetData>();
    data->conn = connection;
    data->source = source;
    data->sql = sql;
    data->values = values;
    data->selectSources = selectItems;
    m_data = data;
    m_fields.rebuild(0);
    fetch(sql);
    m_fields.rebuild(int(m_data->defs.size()));
    m_cursorType = adOpenStatic;  // client-side cursors are static
    m_open = true;
    m_filter = Variant();
    m_sort.clear();
    m_view = std::make_shared<View>();
    m_view->seen = m_data->version;
    rebuildView(-1);
    m_view->pos = 0;
}

void Recordset::fetch(const QString& sql)
{
    Connection& conn = *m_data->conn;
    sqlite3_stmt* s = conn.Prepare(sql, m_data->values);
    // The first step comes before the columns are described: a statement kept from before the
    // schema changed (a table dropped and made again) is prepared anew by it.
    int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        conn.Release(s);
        conn.Raise(rc, sql);
    }
    const std::shared_ptr<StatementColumns> described = KeptColumns(conn, s);
    const StatementColumns& columns = NamedColumns(*described, m_data->selectSources);
    const int n = int(columns.types.size());
    const std::vector<int>& types = columns.types;
    std::vector<FieldDef> defs = columns.namedDefs;
    // Texts repeat a lot in real tables (kinds, codes, names): each column keeps equal texts
    // once instead of converting and storing every cell.
    std::vector<ColumnCache> caches(static_cast<size_t>(n));
    RecordsetData got;
    got.defs = std::move(defs);
    got.clearRows();
    size_t count = 0;
    for (; rc == SQLITE_ROW; rc = sqlite3_step(s)) {
        Cell* cells = got.cells.addRow(false);  // every cell is written next
        for (int i = 0; i < n; ++i)
            cells[i] = readCell(s, i, types[size_t(i)], got, &caches[size_t(i)]);
        got.rows.emplace_back();
        ++count;
    }
    if (rc != SQLITE_DONE) {
        conn.Release(s);
        conn.Raise(rc, sql);
    }
    conn.Release(s);
    // A computed column takes its type from its values.
    for (int i = 0; i < n; ++i) {
        if (types[size_t(i)] != adEmpty)
            continue;
        FieldDef& d = got.defs[size_t(i)];
        int type = adVarWChar;
        long size = 255;
        for (size_t r = 0; r < count; ++r) {
            const Variant v = got.value(int(r), size_t(i));
            if (IsNull(v))
                continue;
            switch (v.metaType().id()) {
            case QMetaType::Int: type = adInteger; size = 4; break;
            case QMetaType::LongLong: type = adBigInt; size = 8; break;
            case QMetaType::Double: type = adDouble; size = 8; break;
            case QMetaType::QByteArray: type = adLongVarBinary; size = 1073741823; break;
            default:
                if (v.toString().size() > 255) { type = adLongVarWChar; size = 536870910; }
                break;
            }
            break;
        }
        if (type == adVarWChar && isoDates(got, count, size_t(i))) {
            // Date functions and aggregates of dates give the stored date form.
            type = adDate;
            size = 8;
            for (size_t r = 0; r < count; ++r) {
                const Variant v = got.value(int(r), size_t(i));
                if (!IsNull(v)) {
                    const QByteArray b = v.toString().toLatin1();
                    got.setValue(int(r), size_t(i), Variant(parseStoredDate(b.constData(), int(b.size()))));
                }
            }
        }
        d.type = type;
        d.definedSize = size;
        d.precision = type == adInteger ? 10 : type == adDouble ? 15 : 255;
        d.numericScale = 255;
    }
    m_data->dropIndexes();
    m_data->defs = std::move(got.defs);
    m_data->names = columns.names;  // the names are the same whatever the computed columns' types
    m_data->namesFor = m_data->defs.size();
    m_data->writePlanFor = size_t(-1);  // the fields may be others now
    m_data->rows = std::move(got.rows);
    m_data->cells = std::move(got.cells);
    m_data->texts = std::move(got.texts);
    m_data->others = std::move(got.others);
}

void Recordset::Open()
{
    requireClosed();
    if (m_data->defs.empty())
        throw DbError(errObjectClosed, QStringLiteral("The recordset has no fields to open."));
    m_data->fabricated = true;
    m_data->clearRows();
    m_open = true;
    m_cursorType = adOpenStatic;
    if (m_lockType == adLockReadOnly)
        m_lockType = adLockBatchOptimistic;  // a fabricated set is there to be filled
    m_view = std::make_shared<View>();
    m_view->seen = m_data->version;
    rebuildView(-1);
}

void Recordset::Close()
{
    requireOpen();
    if (m_editMode != adEditNone)
        CancelUpdate();
    m_open = false;
    // The rows stay with any clone; this recordset keeps only the field definitions.
    auto data = std::make_shared<RecordsetData>();
    // Definitions that no clone shares are handed over instead of copied.
    data->defs = m_data.use_count() == 1 ? std::move(m_data->defs) : m_data->defs;
    data->fabricated = m_data->fabricated;
    data->conn = m_data->conn;
    data->source = m_data->source;
    m_data = data;
    m_view = std::make_shared<View>();
    m_filter = Variant();
    m_sort.clear();
}

// ---------------------------------------------------------------------------------------------
// Position

void Recordset::sync() const
{
    if (!m_open || m_view->seen == m_data->version)
        return;
    const int keep = m_view->pos >= 0 && m_view->pos < long(m_view->rows.size()) ? m_view->rows[size_t(m_view->pos)] : -1;
    const long oldPos = m_view->pos;
    rebuildView(keep);
    if (keep < 0 || m_data->rows[size_t(keep)].deleted)
        m_view->pos = std::min<long>(std::max<long>(oldPos, 0), long(m_view->rows.size()));
}

bool Recordset::IsBOF() const
{
    requireOpen();
    sync();
    if (m_view->onDeleted >= 0)
        return false;
    return m_view->rows.empty() || m_view->pos < 0;
}

bool Recordset::IsEOF() const
{
    if (m_open && m_view->seen == m_data->version && m_view->onDeleted < 0)  // nothing to catch up with
        return m_view->rows.empty() || m_view->pos >= long(m_view->rows.size());
    requireOpen();
    sync();
    if (m_view->onDeleted >= 0)
        return false;
    return m_view->rows.empty() || m_view->pos >= long(m_view->rows.size());
}

long Recordset::RecordCount() const
{
    if (!m_open)
        return -1;
    sync();
    return long(m_view->rows.size());
}

int Recordset::currentRowOrMinus() const
{
    if (!m_open)
        return -1;
    sync();
    if (m_view->onDeleted >= 0)
        return -1;
    if (m_view->pos < 0 || m_view->pos >= long(m_view->rows.size()))
        return -1;
    return m_view->rows[size_t(m_view->pos)];
}

int Recordset::currentRow() const
{
    requireOpen();
    const int r = currentRowOrMinus();
    if (r < 0)
        throw DbError(errNoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record."));
    return r;
}

void Recordset::leaveRow()
{
    if (m_editMode != adEditNone)
        Update();
}

void Recordset::setPos(long pos)
{
    m_view->onDeleted = -1;
    m_view->pos = std::clamp<long>(pos, -1, long(m_view->rows.size()));
}

void Recordset::MoveFirst()
{
    requireOpen();
    leaveRow();
    sync();
    setPos(0);
}

void Recordset::MoveLast()
{
    requireOpen();
    leaveRow();
    sync();
    setPos(m_view->rows.empty() ? 0 : long(m_view->rows.size()) - 1);
}

void Recordset::MoveNext()
{
    View& v = *m_view;
    if (m_open && m_editMode == adEditNone && v.seen == m_data->version && v.onDeleted < 0 && v.pos >= 0 &&
        v.pos < long(v.rows.size())) {  // the walk: nothing to write, nothing to catch up with
        ++v.pos;
        return;
    }
    requireOpen();
    leaveRow();
    sync();
    if (m_view->onDeleted >= 0) {  // already on the row after the deleted one
        setPos(m_view->pos);
        return;
    }
    if (IsEOF())
        throw DbError(errNoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record."));
    setPos(m_view->pos + 1);
}

void Recordset::MovePrevious()
{
    requireOpen();
    leaveRow();
    sync();
    if (m_view->onDeleted >= 0) {
        setPos(m_view->pos - 1);
        return;
    }
    if (IsBOF())
        throw DbError(errNoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record."));
    setPos(m_view->pos - 1);
}

void Recordset::Move(long count, const Variant& start)
{
    requireOpen();
    leaveRow();
    sync();
    long from = m_view->pos;
    if (!IsEmpty(start))
        SetBookmark(start), from = m_view->pos;
    if (m_view->onDeleted >= 0 && count > 0)
        --from;
    if (count == 0 && currentRowOrMinus() < 0 && m_view->onDeleted < 0)
        throw DbError(errNoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record."));
    setPos(from + count);
}

long Recordset::AbsolutePosition() const
{
    requireOpen();
    sync();
    if (m_view->rows.empty())
        return adPosUnknown;
    if (m_view->pos < 0)
        return adPosBOF;
    if (m_view->pos >= long(m_view->rows.size()))
        return adPosEOF;
    return m_view->pos + 1;
}

void Recordset::SetAbsolutePosition(long position)
{
    requireOpen();
    leaveRow();
    sync();
    if (position < 1 || position > long(m_view->rows.size()))
        throw DbError(errNoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record."));
    setPos(position - 1);
}

Variant Recordset::Bookmark() const { return Variant(currentRow()); }

void Recordset::SetBookmark(const Variant& bookmark)
{
    requireOpen();
    leaveRow();
    sync();
    bool ok = false;
    const int row = bookmark.toInt(&ok);
    if (ok) {
        for (size_t i = 0; i < m_view->rows.size(); ++i)
            if (m_view->rows[i] == row) {
                setPos(long(i));
                return;
            }
    }
    throw DbError(errNoCurrentRecord, QStringLiteral("The bookmark is invalid, or its row is not in the recordset."));
}

// ---------------------------------------------------------------------------------------------
// Values

Variant Recordset::value(int field) const
{
    // The common case first: an open set, on a row, with no change since the view was built.
    const View& v = *m_view;
    if (m_open && v.seen == m_data->version && v.onDeleted < 0 && v.pos >= 0 && v.pos < long(v.rows.size()))
        return m_data->value(v.rows[size_t(v.pos)], size_t(field));
    return m_data->value(currentRow(), size_t(field));
}

Variant Recordset::originalValue(int field) const
{
    const int row = currentRow();
    return m_data->orig(row, size_t(field));
}

int Recordset::EditMode() const
{
    requireOpen();
    return m_editMode;
}

int Recordset::Status() const
{
    const int row = currentRow();
    return m_data->rows[size_t(row)].status;
}

// --- RowReader ------------------------------------------------------------------------------

struct RowReader::Row {
    RecordsetData data;      // the texts and other values of the current row only
    std::vector<Cell> cells;
    std::vector<int> types;  // adEmpty for a computed column
    int pending = SQLITE_DONE;  // the first step, taken to describe the columns
    bool first = true;
};

RowReader::RowReader(const ConnectionPtr& connection, const QString& jetSelect)
    : m_conn(connection), m_row(std::make_unique<Row>())
{
    if (!connection || connection->State() != adStateOpen)
        throw DbError(errObjectClosed, QStringLiteral("The connection cannot be used to perform this operation. It is either closed or invalid in this context."));
    QList<Variant> values;
    try {
        const JetStatement st = JetSql::Translate(jetSelect.trimmed());
        if (!st.returnsRows)
            throw DbError(errSyntax, QStringLiteral("The statement returns no rows."));
        m_sql = st.sql;
        values = st.values;
    } catch (const DbError& e) {
        connection->Raise(e.Number(), e.Description(), e.Reason());
    }
    m_stmt = connection->Prepare(m_sql, values);
    // As in fetch: the first step prepares a statement kept from before a schema change anew.
    m_row->pending = sqlite3_step(m_stmt);
    if (m_row->pending != SQLITE_ROW && m_row->pending != SQLITE_DONE) {
        const int rc = m_row->pending;
        connection->Release(m_stmt);
        m_stmt = nullptr;
        connection->Raise(rc, m_sql);
    }
    m_row->types = KeptColumns(*connection, m_stmt)->types;
    m_row->cells.resize(m_row->types.size());
}

RowReader::~RowReader()
{
    if (m_stmt)
        m_conn->Release(m_stmt);
}

int RowReader::Count() const { return int(m_row->cells.size()); }

bool RowReader::Next()
{
    if (!m_stmt)
        return false;
    Row& row = *m_row;
    const int rc = row.first ? row.pending : sqlite3_step(m_stmt);
    row.first = false;
    if (rc != SQLITE_ROW) {
        m_conn->Release(m_stmt);
        m_stmt = nullptr;
        if (rc != SQLITE_DONE)
            m_conn->Raise(rc, m_sql);
        return false;
    }
    row.data.texts.clear();
    row.data.others.clear();
    for (size_t i = 0; i < row.cells.size(); ++i) {
        const int type = row.types[i];
        Cell c = readCell(m_stmt, int(i), type, row.data, nullptr);
        // A computed column holding the stored date form is a date, as a recordset makes it.
        if (type == adEmpty && c.kind == Cell::Text && sqlite3_column_bytes(m_stmt, int(i)) == 19) {
            qint64 ms = 0;
            if (storedDateMs(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, int(i))), 19, &ms))
                c = makeCell(Cell::Date, ms);
        }
        row.cells[i] = c;
    }
    return true;
}

Variant RowReader::Value(int column) const
{
    if (column < 0 || column >= Count())
        throw DbError(errItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    return m_row->data.unpack(m_row->cells[size_t(column)]);
}

}  // namespace db
