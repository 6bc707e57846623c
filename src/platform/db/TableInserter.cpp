// Bulk inserts into one table through prepared statements.
#include "TableInserter.h"

#include "Connection.h"
#include "DbError.h"
#include "JetParser.h"
#include "Recordset.h"
#include "RecordsetData.h"

#include <sqlite3.h>

#include <optional>

namespace db {

namespace {

// A text of digits, with a minus sign before them or not, and nothing else: the whole numbers
// a file writes for keys, counts and most measures. Up to 15 digits (exact as a double) it is
// summed here; the general conversion gives the same number.
char16_t unitAt(const QString& text, qsizetype i) { return text.at(i).unicode(); }
char16_t unitAt(QByteArrayView text, qsizetype i) { return static_cast<unsigned char>(text.at(i)); }

template <typename Text>
bool plainWholeNumberOf(const Text& text, qint64* out)
{
    const qsizetype sign = !text.isEmpty() && unitAt(text, 0) == u'-' ? 1 : 0;
    const qsizetype digits = text.size() - sign;
    if (digits < 1 || digits > 15)
        return false;
    qint64 n = 0;
    for (qsizetype i = sign; i < text.size(); ++i) {
        const char16_t c = unitAt(text, i);
        if (c < u'0' || c > u'9')
            return false;
        n = n * 10 + (c - u'0');
    }
    *out = sign ? -n : n;
    return true;
}

bool plainWholeNumber(const Variant& value, qint64* out)
{
    if (value.metaType().id() != QMetaType::QString)
        return false;
    return plainWholeNumberOf(*static_cast<const QString*>(value.constData()), out);
}

bool isTextType(int type)
{
    return type == adVarWChar || type == adVarChar || type == adChar || type == adWChar;
}

bool isLongTextType(int type)
{
    return type == adLongVarChar || type == adLongVarWChar || type == adBSTR;
}

// The length of the string the bytes of valid UTF-8 make (a character beyond the first plane
// takes two). Never more than the number of bytes: a text no longer in bytes than a column
// takes needs no count.
qsizetype utf16Length(QByteArrayView utf8)
{
    qsizetype n = 0;
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        if ((b & 0xC0) != 0x80)
            n += b >= 0xF0 ? 2 : 1;
    }
    return n;
}

// The whole number as the column stores it, as Convert gives it for its text.
std::optional<Variant> wholeNumberFor(const FieldDef& def, qint64 whole, bool negative)
{
    if (def.type == adDouble)  // "-0" is the double -0, as the general conversion reads it
        return Variant(whole == 0 && negative ? -0.0 : double(whole));
    if (def.type == adInteger && whole >= -2147483648LL && whole <= 2147483647LL)
        return Variant(int(whole));
    return std::nullopt;
}

// The date's stored form ("YYYY-MM-DD HH:MM:SS", its wall-clock date and time whatever its
// spec, as CDate takes them) added to texts; false for no date or a year the form cannot hold.
bool storedFormOf(const QDateTime& date, std::vector<QByteArray>* texts)
{
    if (!date.isValid())
        return false;
    int parts[6];
    date.date().getDate(&parts[0], &parts[1], &parts[2]);
    if (parts[0] < 0 || parts[0] > 9999)
        return false;
    const QTime time = date.time();
    parts[3] = time.hour();
    parts[4] = time.minute();
    parts[5] = time.second();
    QByteArray& t = texts->emplace_back(19, Qt::Uninitialized);
    WriteStoredDate(parts, t.data());
    return true;
}

}  // namespace

TableInserter::TableInserter(Connection& connection, const QString& table, const QStringList& columns,
                             const QString& database)
    : m_conn(connection), m_columns(columns)
{
    name(table, database);
    // The columns' types, as the engine declares them: a statement that is prepared, never run.
    const QString describe = QStringLiteral("SELECT %1 FROM %2")
                                 .arg(columns.isEmpty() ? QStringLiteral("*") : m_quotedColumns.join(QStringLiteral(", ")),
                                      m_quotedTable);
    sqlite3_stmt* s = m_conn.Prepare(describe);
    const std::shared_ptr<StatementColumns> described = DescribeColumns(s, m_conn.Handle());
    m_conn.Release(s);
    m_defs = described->defs;
    m_defs.resize(size_t(columns.size()));
}

TableInserter::TableInserter(Connection& connection, const QString& table, Recordset& columns,
                             const QString& database)
    : m_conn(connection)
{
    for (int i = 0; i < columns.Fields().Count(); ++i) {
        const Field& field = columns.Fields(i);
        FieldDef& def = m_defs.emplace_back();
        def.name = field.Name();
        def.type = field.Type();
        def.definedSize = field.DefinedSize();
        m_columns << def.name;
    }
    name(table, database);
}

void TableInserter::name(const QString& table, const QString& database)
{
    // Without a database the name is found as a statement finds it: a temporary table first.
    m_quotedTable = database.isEmpty() ? jet::QuoteName(table)
                                       : jet::QuoteName(database) + u'.' + jet::QuoteName(table);
    for (const QString& c : std::as_const(m_columns)) {
        m_quotedColumns << jet::QuoteName(c);
        m_index.insert(c.toCaseFolded(), int(m_quotedColumns.size()) - 1);
    }
}

TableInserter::~TableInserter()
{
    releaseStatements();
}

void TableInserter::releaseStatements()
{
    for (sqlite3_stmt* s : std::as_const(m_kept))
        m_conn.Release(s);
    m_kept.clear();
    m_keptFor = nullptr;
    m_lastKept = nullptr;
}

// The statement of the row's set of columns, kept from the last row with that set. Kept ones
// serve only while the connection is the same open one and its transaction, if any, still
// stands; else they go back and the connection prepares again, with its own checks (a closed
// connection, a transaction the engine ended).
sqlite3_stmt* TableInserter::statementFor(const QByteArray& mask, const QString& text)
{
    sqlite3* handle = m_conn.Handle();
    if (m_keptFor != handle || !handle || (m_conn.TransactionLevel() > 0 && sqlite3_get_autocommit(handle) != 0))
        releaseStatements();
    if (m_lastKept && m_lastKeptMask == mask)
        return m_lastKept;
    const auto kept = m_kept.constFind(mask);
    sqlite3_stmt* s = nullptr;
    if (kept != m_kept.constEnd()) {
        s = *kept;
    } else {
        s = m_conn.Prepare(text);
        m_kept.insert(mask, s);
        m_keptFor = handle;
    }
    m_lastKept = s;
    m_lastKeptMask = mask;
    return s;
}

int TableInserter::IndexOf(const QString& column) const
{
    return m_index.value(column.toCaseFolded(), -1);
}

long TableInserter::TextLimit(int column) const
{
    if (column < 0 || size_t(column) >= m_defs.size())
        return 0;
    const FieldDef& def = m_defs[size_t(column)];
    return isTextType(def.type) && def.definedSize > 0 ? long(def.definedSize) : 0;
}

Variant TableInserter::Convert(int column, const Variant& value) const
{
    if (column < 0 || size_t(column) >= m_defs.size())
        throw DbError(errItemNotFound, QStringLiteral("%1 has no column %2.").arg(m_quotedTable).arg(column));
    const FieldDef& def = m_defs[size_t(column)];
    // A value of the column's own kind converts to itself: a text that fits, a whole number into
    // a whole-number column, a number into a number column, a yes/no.
    switch (value.metaType().id()) {
    case QMetaType::QString:
        if (isTextType(def.type) &&
            (def.definedSize <= 0 || static_cast<const QString*>(value.constData())->size() <= def.definedSize))
            return value;
        if (isLongTextType(def.type))
            return value;
        break;
    case QMetaType::Int:
        if (def.type == adInteger)
            return value;
        break;
    case QMetaType::Double:
        if (def.type == adDouble || def.type == adSingle || def.type == adCurrency || def.type == adNumeric ||
            def.type == adDecimal)
            return value;
        break;
    case QMetaType::Bool:
        if (def.type == adBoolean)
            return value;
        break;
    default:
        break;
    }
    qint64 whole = 0;
    if ((def.type == adInteger || def.type == adDouble) && plainWholeNumber(value, &whole))
        if (std::optional<Variant> v = wholeNumberFor(def, whole, value.toString().startsWith(u'-')))
            return *v;
    return CoerceToField(value, def);
}

Variant TableInserter::ConvertUtf8(int column, QByteArrayView utf8) const
{
    if (column >= 0 && size_t(column) < m_defs.size()) {
        const FieldDef& def = m_defs[size_t(column)];
        if (isLongTextType(def.type) ||
            (isTextType(def.type) && (def.definedSize <= 0 || utf8.size() <= def.definedSize ||
                                      utf16Length(utf8) <= def.definedSize)))
            return QVariant::fromValue(Utf8Text{utf8.toByteArray()});
        qint64 whole = 0;
        if ((def.type == adInteger || def.type == adDouble) && plainWholeNumberOf(utf8, &whole))
            if (std::optional<Variant> v = wholeNumberFor(def, whole, utf8.startsWith('-')))
                return *v;
        // A yes/no value as a file writes it.
        if (def.type == adBoolean && (utf8 == "True" || utf8 == "False"))
            return Variant(utf8 == "True");
        // A date in one of the forms dates are written in; any other goes to the general reader.
        QDateTime date;
        if ((def.type == adDate || def.type == adDBDate || def.type == adDBTimeStamp) &&
            ReadPlainDate(utf8.data(), utf8.size(), &date))
            return Variant(date);
    }
    return Convert(column, QString::fromUtf8(utf8));
}

qint64 TableInserter::Insert(const QList<Variant>& values)
{
    return insert(values, true);
}

qint64 TableInserter::InsertConverted(const QList<Variant>& values)
{
    return insert(values, false);
}

qint64 TableInserter::insert(const QList<Variant>& values, bool convert)
{
    if (values.size() != m_columns.size())
        throw DbError(errSyntax, QStringLiteral("%1 values given for %2 columns of %3.")
                                     .arg(values.size()).arg(m_columns.size()).arg(m_quotedTable));
    QList<Variant> converted;
    if (convert) {
        converted.reserve(values.size());
        for (qsizetype i = 0; i < values.size(); ++i)
            converted << Convert(int(i), values[i]);
    }
    const QList<Variant>& row = convert ? converted : values;
    // Rows of a table mostly give the same columns as the one before: the mask is made in a
    // buffer kept from row to row, and looked up only when it differs from the last one.
    QByteArray& mask = m_mask;
    mask.resize(row.size());
    for (qsizetype i = 0; i < row.size(); ++i)
        mask.data()[i] = !IsNull(row[i]) && !IsEmpty(row[i]) ? '1' : '0';
    if (m_lastText == m_statements.constEnd() || m_lastMask != mask)
        m_lastText = m_statements.constFind(mask);
    auto& text = m_lastText;
    if (text == m_statements.constEnd()) {
        QStringList cols, marks;
        for (qsizetype i = 0; i < mask.size(); ++i)
            if (mask.at(i) == '1') {
                cols << m_quotedColumns[i];
                marks << QStringLiteral("?");
            }
        text = m_statements.insert(mask, cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_quotedTable)
                                                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                              .arg(m_quotedTable, cols.join(QStringLiteral(", ")),
                                                                   marks.join(QStringLiteral(", "))));
    }
    if (m_lastMask != mask)
        m_lastMask = mask;
    sqlite3_stmt* s = statementFor(mask, *text);
    // Texts are bound as Connection::Bind binds them, but from buffers held until the row is
    // stored, so that the engine does not copy each of them again.
    m_texts.clear();
    int parameter = 0;
    for (qsizetype i = 0; i < row.size(); ++i) {
        if (mask.at(i) != '1')
            continue;
        ++parameter;
        const int type = row[i].metaType().id();
        if (type == QMetaType::QString) {
            const QByteArray& t = m_texts.emplace_back(static_cast<const QString*>(row[i].constData())->toUtf8());
            sqlite3_bind_text(s, parameter, t.constData(), int(t.size()), SQLITE_STATIC);
        } else if (type == QMetaType::QDateTime && storedFormOf(*static_cast<const QDateTime*>(row[i].constData()), &m_texts)) {
            // The stored form written straight into bytes, as Bind writes it through a string.
            const QByteArray& t = m_texts.back();
            sqlite3_bind_text(s, parameter, t.constData(), int(t.size()), SQLITE_STATIC);
        } else if (type == qMetaTypeId<Utf8Text>()) {
            // The row's own bytes, held by the caller until the row is stored.
            const QByteArray& t = static_cast<const Utf8Text*>(row[i].constData())->bytes;
            sqlite3_bind_text(s, parameter, t.constData(), int(t.size()), SQLITE_STATIC);
        } else {
            Connection::Bind(s, parameter, row[i]);
        }
    }
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE)
        m_conn.Raise(rc, *text);
    return sqlite3_last_insert_rowid(m_conn.Handle());
}

}  // namespace db
