// Recordsets: opening, fetching, closing and moving.
#include "Recordset.h"

#include "Connection.h"
#include "JetSql.h"
#include "RecordsetData.h"

#include <sqlite3.h>

namespace db {

namespace {

QDateTime parseStoredDate(const char* s, int n)
{
    // The stored form "YYYY-MM-DD HH:MM:SS" is read directly; anything else goes the long way.
    auto dig = [&](int i, int count, int* out) {
        int v = 0;
        for (int k = 0; k < count; ++k) {
            const char c = s[i + k];
            if (c < '0' || c > '9')
                return false;
            v = v * 10 + (c - '0');
        }
        *out = v;
        return true;
    };
    int y, mo, d, h = 0, mi = 0, se = 0;
    if ((n == 19 || n == 10) && s[4] == '-' && s[7] == '-' && dig(0, 4, &y) && dig(5, 2, &mo) && dig(8, 2, &d) &&
        (n == 10 || (s[10] == ' ' && s[13] == ':' && s[16] == ':' && dig(11, 2, &h) && dig(14, 2, &mi) && dig(17, 2, &se)))) {
        const QDate date(y, mo, d);
        const QTime time(h, mi, se);
        if (date.isValid() && time.isValid())
            return MakeDateTime(date, time);
    }
    return TextToDate(QString::fromUtf8(s, n));
}

bool isoDates(const std::vector<Row>& rows, int col)
{
    bool any = false;
    for (const Row& r : rows) {
        const Variant& v = r.values[size_t(col)];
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

}  // namespace

Variant ColumnValue(sqlite3_stmt* stmt, int col, int adoType)
{
    const int t = sqlite3_column_type(stmt, col);
    if (t == SQLITE_NULL)
        return Null();
    switch (adoType) {
    case adInteger: case adSmallInt: case adUnsignedTinyInt: case adTinyInt:
        if (t == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(stmt, col);
            if (v >= INT_MIN && v <= INT_MAX)
                return Variant(int(v));
            return Variant(qlonglong(v));
        }
        break;
    case adBigInt:
        if (t == SQLITE_INTEGER)
            return Variant(qlonglong(sqlite3_column_int64(stmt, col)));
        break;
    case adDouble: case adSingle: case adCurrency: case adNumeric: case adDecimal:
        if (t == SQLITE_INTEGER || t == SQLITE_FLOAT)
            return Variant(sqlite3_column_double(stmt, col));
        break;
    case adBoolean:
        if (t == SQLITE_INTEGER || t == SQLITE_FLOAT)
            return Variant(sqlite3_column_double(stmt, col) != 0);
        break;
    case adDate:
        if (t == SQLITE_TEXT) {
            const QDateTime dt = parseStoredDate(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)), sqlite3_column_bytes(stmt, col));
            if (dt.isValid())
                return Variant(dt);
        } else if (t == SQLITE_FLOAT || t == SQLITE_INTEGER) {
            return Variant(SerialToDate(sqlite3_column_double(stmt, col)));
        }
        break;
    default: break;
    }
    switch (t) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, col);
        if (v >= INT_MIN && v <= INT_MAX)
            return Variant(int(v));
        return Variant(qlonglong(v));
    }
    case SQLITE_FLOAT: return Variant(sqlite3_column_double(stmt, col));
    case SQLITE_BLOB:
        return Variant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, col)), sqlite3_column_bytes(stmt, col)));
    default:
        return Variant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)), sqlite3_column_bytes(stmt, col)));
    }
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
        }
    } catch (const DbError& e) {
        connection->Raise(e.Number(), e.Description());
    }
    auto data = std::make_shared<RecordsetData>();
    data->conn = connection;
    data->source = source;
    data->sql = sql;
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
    sqlite3* db = conn.Handle();
    sqlite3_stmt* s = conn.Prepare(sql);
    const int n = sqlite3_column_count(s);
    std::vector<FieldDef> defs(static_cast<size_t>(n));
    std::vector<bool> computed(static_cast<size_t>(n), false);
    for (int i = 0; i < n; ++i) {
        FieldDef& d = defs[size_t(i)];
        d.name = QString::fromUtf8(sqlite3_column_name(s, i));
        const char* decl = sqlite3_column_decltype(s, i);
        const char* tab = sqlite3_column_table_name(s, i);
        const char* col = sqlite3_column_origin_name(s, i);
        const char* dbn = sqlite3_column_database_name(s, i);
        if (decl) {
            TypeFromDeclared(QString::fromUtf8(decl), d);
        } else {
            computed[size_t(i)] = true;
        }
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
    }
    // A name that several columns share is qualified by each one's table, as "Table.Column".
    for (int i = 0; i < n; ++i) {
        FieldDef& d = defs[size_t(i)];
        bool shared = false;
        for (int j = 0; j < n; ++j)
            shared = shared || (j != i && defs[size_t(j)].name.compare(d.name, Qt::CaseInsensitive) == 0);
        if (shared && !d.baseTable.isEmpty())
            d.name = d.baseTable + u'.' + d.name;
    }
    std::vector<int> types(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        types[size_t(i)] = computed[size_t(i)] ? adEmpty : defs[size_t(i)].type;
    std::vector<Row> rows;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        Row& r = rows.emplace_back();
        r.values.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            r.values.push_back(ColumnValue(s, i, types[size_t(i)]));
    }
    if (rc != SQLITE_DONE) {
        conn.Release(s);
        conn.Raise(rc, sql);
    }
    conn.Release(s);
    // A computed column takes its type from its values.
    for (int i = 0; i < n; ++i) {
        if (!computed[size_t(i)])
            continue;
        FieldDef& d = defs[size_t(i)];
        int type = adVarWChar;
        long size = 255;
        for (const Row& r : rows) {
            const Variant& v = r.values[size_t(i)];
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
        if (type == adVarWChar && isoDates(rows, i)) {
            // Date functions and aggregates of dates give the stored date form.
            type = adDate;
            size = 8;
            for (Row& r : rows) {
                Variant& v = r.values[size_t(i)];
                if (!IsNull(v)) {
                    const QByteArray b = v.toString().toLatin1();
                    v = Variant(parseStoredDate(b.constData(), int(b.size())));
                }
            }
        }
        d.type = type;
        d.definedSize = size;
        d.precision = type == adInteger ? 10 : type == adDouble ? 15 : 255;
        d.numericScale = 255;
    }
    m_data->defs = std::move(defs);
    m_data->rows = std::move(rows);
}

void Recordset::Open()
{
    requireClosed();
    if (m_data->defs.empty())
        throw DbError(errObjectClosed, QStringLiteral("The recordset has no fields to open."));
    m_data->fabricated = true;
    m_data->rows.clear();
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
    data->defs = m_data->defs;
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
    const int row = currentRow();
    return m_data->rows[size_t(row)].values[size_t(field)];
}

Variant Recordset::originalValue(int field) const
{
    const int row = currentRow();
    return m_data->rows[size_t(row)].orig(size_t(field));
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

}  // namespace db
