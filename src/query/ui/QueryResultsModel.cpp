// The results grid's rows: every key at once, the shown columns a page at a time.
#include "query/ui/QueryResultsModel.h"

#include "platform/db/Recordset.h"
#include "platform/db/RowReader.h"
#include "platform/grid/FlexGridModel.h"

namespace {

QString PlainText(const Variant& v)
{
    return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
}

// The text of a value as its column shows it: a code of a "#code;text" value list as its text,
// a value with a format in that format. list is the column's value list, parsed once by the
// caller for all its cells.
QString ShownText(const Variant& v, const GridEditorListView::Column& column, const grid::ComboList* list = nullptr)
{
    if (IsNull(v) || IsEmpty(v))
        return {};
    QString text = CStr(v);
    if (column.colComboList.startsWith(u'#'))
        text = list ? list->TextOf(text) : grid::ComboList::Parse(column.colComboList).TextOf(text);
    else if (!column.colFormat.isEmpty())
        text = grid::FormatValue(v, column.colFormat);
    return text;
}

// One key value in a row's identity: whole numbers without the detour through VB's rules.
QString IdentityPart(const Variant& v)
{
    const int type = v.metaType().id();
    return type == QMetaType::Int || type == QMetaType::LongLong ? QString::number(v.toLongLong()) : PlainText(v);
}

// The value lists of the columns that show a "#code;text" list, parsed once for all their cells.
std::vector<grid::ComboList> ValueLists(const QueryResults::DisplayQuery& query)
{
    std::vector<grid::ComboList> lists(static_cast<size_t>(query.columns.size()));
    for (int c = 0; c < query.columns.size(); ++c)
        if (query.columns.at(c).colComboList.startsWith(u'#'))
            lists[size_t(c)] = grid::ComboList::Parse(query.columns.at(c).colComboList);
    return lists;
}

// The current row's values, of a recordset or of a row reader.
Variant ValueAt(db::Recordset& rs, int column) { return rs.Fields(column).Value(); }
Variant ValueAt(const db::RowReader& rows, int column) { return rows.Value(column); }

// The shown texts of the current row of a statement of the query's RowItems.
template <typename Rows>
QStringList RowTexts(Rows& rs, const QueryResults::DisplayQuery& query, const std::vector<grid::ComboList>& lists)
{
    const int columns = int(query.columns.size());
    QStringList texts;
    texts.reserve(columns);
    for (int c = 0; c < columns; ++c)
        texts << ShownText(ValueAt(rs, c), query.columns.at(c), &lists[size_t(c)]);
    return texts;
}

// The identity (as KeyIdentity) of the current row of a statement of the query's RowItems.
template <typename Rows>
QString RowIdentity(Rows& rs, const QueryResults::DisplayQuery& query)
{
    const int columns = int(query.columns.size());
    QString identity;
    for (int i = 0; i < query.keyFields.size(); ++i) {
        if (i > 0)
            identity += QChar(0x1f);
        identity += IdentityPart(ValueAt(rs, columns + i));
    }
    return identity;
}

} // namespace

QueryResultsModel::QueryResultsModel(QObject* parent) : QAbstractTableModel(parent) {}

QueryResultsModel::~QueryResultsModel() = default;

void QueryResultsModel::Clear()
{
    beginResetModel();
    m_connection.reset();
    m_query = QueryResults::DisplayQuery{};
    m_rows = 0;
    m_keys.clear();
    m_cells.clear();
    m_pageRead.clear();
    m_rowsRead = 0;
    m_fetchError.clear();
    endResetModel();
}

void QueryResultsModel::Load(const ConnectionPtr& connection, const QueryResults::DisplayQuery& query)
{
    Clear();
    std::vector<Variant> keys;
    const int width = int(query.keyFields.size());
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(query.KeySql(), connection, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
    if (rs->RecordCount() > 0)
        keys.reserve(size_t(rs->RecordCount()) * size_t(width));
    for (; !rs->IsEOF(); rs->MoveNext())
        for (int i = 0; i < width; ++i)
            keys.push_back(rs->Fields(i).Value());
    rs->Close();

    beginResetModel();
    m_connection = connection;
    m_query = query;
    m_keys = std::move(keys);
    m_rows = width > 0 ? int(m_keys.size() / size_t(width)) : 0;
    m_cells.assign(size_t(m_rows), QStringList());
    m_pageRead.assign(size_t((m_rows + PageRows - 1) / PageRows), false);
    endResetModel();
}

void QueryResultsModel::FetchAll()
{
    ReadToEnd(0);
}

void QueryResultsModel::ReadToEnd(int row)
{
    if (row < 0 || row >= m_rows)
        return;
    const int firstPage = row / PageRows, lastPage = int(m_pageRead.size()) - 1;
    int unread = 0;
    for (int page = firstPage; page <= lastPage; ++page)
        unread += m_pageRead[size_t(page)] ? 0 : 1;
    if (unread == 0)
        return;
    // A few pages are read by key; the pass reads every row and every class of the kind.
    if (unread <= 16) {
        FetchPages(firstPage, lastPage, 16);
        return;
    }
    // One statement without an order (no sort of the whole result again): each row is placed by
    // its key. A row the keys do not know (added since they were read) is passed over.
    // A single whole-number key, the usual kind, is looked up as a number.
    const int width = int(m_query.keyFields.size());
    const auto wholeNumber = [](const Variant& v) {
        const int type = v.metaType().id();
        return type == QMetaType::Int || type == QMetaType::LongLong;
    };
    bool numeric = width == 1;
    for (int r = firstPage * PageRows; numeric && r < m_rows; ++r)
        numeric = wholeNumber(m_keys[size_t(r)]);
    QHash<qint64, int> rowOfNumber;
    QHash<QString, int> rowOf;
    (numeric ? rowOfNumber.reserve(unread * PageRows) : rowOf.reserve(unread * PageRows));
    for (int page = firstPage; page <= lastPage; ++page)
        if (!m_pageRead[size_t(page)])
            for (int r = page * PageRows, end = std::min(m_rows, r + PageRows); r < end; ++r)
                if (m_cells[size_t(r)].isEmpty()) {
                    if (numeric)
                        rowOfNumber.insert(m_keys[size_t(r)].toLongLong(), r);
                    else
                        rowOf.insert(KeyIdentity(r), r);
                }
    const int keyColumn = int(m_query.columns.size());
    const auto rowOfRecord = [&](const db::RowReader& rows) {
        if (!numeric)
            return rowOf.value(RowIdentity(rows, m_query), -1);
        const Variant key = rows.Value(keyColumn);
        return wholeNumber(key) ? rowOfNumber.value(key.toLongLong(), -1) : -1;
    };
    // A row gone since the keys were read, or a pass that fails, leaves its rows empty rather than
    // failing again page by page.
    for (int page = firstPage; page <= lastPage; ++page)
        m_pageRead[size_t(page)] = true;
    try {
        // Row by row: the pass keeps only the shown texts, never the whole result a second time.
        db::RowReader rows(m_connection, m_query.AllRowsSql());
        const std::vector<grid::ComboList> lists = ValueLists(m_query);
        while (rows.Next()) {
            const int row = rowOfRecord(rows);
            if (row < 0 || !m_cells[size_t(row)].isEmpty())
                continue;
            m_cells[size_t(row)] = RowTexts(rows, m_query, lists);
            ++m_rowsRead;
        }
        bool classColumn = false;
        for (int c = 0; c < m_query.columns.size(); ++c)
            classColumn = classColumn || m_query.IsRecordClass(c);
        if (classColumn) {
            QHash<QString, Variant> classes;
            db::RowReader classRows(m_connection, m_query.AllClassSql());
            while (classRows.Next())
                classes.insert(PlainText(classRows.Value(0)).toUpper(), classRows.Value(1));
            ApplyClasses(classes, firstPage * PageRows, m_rows - 1);
        }
    } catch (const std::exception& e) {
        m_fetchError = QString::fromUtf8(e.what());
    }
}

void QueryResultsModel::ReadAhead(int row, int pages)
{
    if (row < 0 || row >= m_rows || pages < 1)
        return;
    const int first = row / PageRows;
    FetchPages(first, std::min(first + pages, int(m_pageRead.size())) - 1, pages);
}

void QueryResultsModel::FetchPages(int firstPage, int lastPage, int pagesPerStatement) const
{
    // Neighbouring unread pages are read by one statement, up to a bounded number of pages at a
    // time so that no statement grows without bound.
    for (int page = firstPage; page <= lastPage;) {
        if (m_pageRead[size_t(page)]) {
            ++page;
            continue;
        }
        int end = page;
        while (end + 1 <= lastPage && end + 1 - page < pagesPerStatement && !m_pageRead[size_t(end + 1)])
            ++end;
        const int firstRow = page * PageRows;
        const int lastRow = std::min(m_rows, (end + 1) * PageRows) - 1;
        for (int p = page; p <= end; ++p)
            m_pageRead[size_t(p)] = true;   // a page that fails stays empty rather than failing again
        page = end + 1;

        QList<QList<Variant>> keys;
        QHash<QString, int> rowOf;
        for (int row = firstRow; row <= lastRow; ++row) {
            keys << KeyValues(row);
            rowOf.insert(KeyIdentity(row), row);
        }
        try {
            auto rs = std::make_shared<db::Recordset>();
            rs->Open(m_query.RowsSql(keys), m_connection, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
            const std::vector<grid::ComboList> lists = ValueLists(m_query);
            for (; !rs->IsEOF(); rs->MoveNext()) {
                const int row = rowOf.value(RowIdentity(*rs, m_query), -1);
                if (row < 0 || !m_cells[size_t(row)].isEmpty())
                    continue;
                m_cells[size_t(row)] = RowTexts(*rs, m_query, lists);
                ++m_rowsRead;
            }
            rs->Close();
            ReadClasses(firstRow, lastRow);
        } catch (const std::exception& e) {
            // The rows stay empty; the count and keys stand, and the window may report the reason.
            m_fetchError = QString::fromUtf8(e.what());
        }
    }
}

void QueryResultsModel::ReadClasses(int firstRow, int lastRow) const
{
    QList<int> classColumns;
    for (int c = 0; c < m_query.columns.size(); ++c)
        if (m_query.IsRecordClass(c))
            classColumns << c;
    if (classColumns.isEmpty())
        return;
    QStringList keys;
    for (int row = firstRow; row <= lastRow; ++row)
        keys << RowSqlKey(row);
    QHash<QString, Variant> classes;
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(m_query.ClassSql(keys), m_connection, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
    for (; !rs->IsEOF(); rs->MoveNext())
        classes.insert(PlainText(rs->Fields(0).Value()).toUpper(), rs->Fields(1).Value());
    rs->Close();
    ApplyClasses(classes, firstRow, lastRow);
}

void QueryResultsModel::ApplyClasses(const QHash<QString, Variant>& classes, int firstRow, int lastRow) const
{
    QList<int> classColumns;
    QList<grid::ComboList> lists;
    QStringList unclassified;   // the text of class 0, the same for every record without one
    for (int c = 0; c < m_query.columns.size(); ++c)
        if (m_query.IsRecordClass(c)) {
            classColumns << c;
            lists << grid::ComboList::Parse(m_query.columns.at(c).colComboList);
            unclassified << ShownText(Variant(0), m_query.columns.at(c), &lists.last());
        }
    // Whole-number keys, the usual kind, are written straight into the SqlKey's form.
    static const QStringList wholeNumberTypes = {QStringLiteral("adInteger"), QStringLiteral("adSmallInt"),
                                                 QStringLiteral("adBigInt"), QStringLiteral("adTinyInt"),
                                                 QStringLiteral("adUnsignedTinyInt")};
    const int width = int(m_query.keyFields.size());
    QStringList prefixes;
    for (int i = 0; i < width && wholeNumberTypes.contains(m_query.keyTypes.value(i)); ++i)
        prefixes << ((i > 0 ? QStringLiteral(" AND ") : QString()) + m_query.keyFields.at(i) + QStringLiteral(" = ")).toUpper();
    const auto upperSqlKey = [&](int row) {
        if (prefixes.size() == width) {
            QString key;
            for (int i = 0; i < width; ++i) {
                const Variant& v = m_keys[size_t(row) * size_t(width) + size_t(i)];
                const int type = v.metaType().id();
                if (type != QMetaType::Int && type != QMetaType::LongLong)
                    return RowSqlKey(row).toUpper();
                key += prefixes.at(i) + QString::number(v.toLongLong());
            }
            return key;
        }
        return RowSqlKey(row).toUpper();
    };
    for (int row = firstRow; row <= lastRow; ++row) {
        QStringList& texts = m_cells[size_t(row)];
        if (texts.isEmpty())
            continue;
        const auto found = classes.isEmpty() ? classes.cend() : classes.constFind(upperSqlKey(row));
        for (int i = 0; i < classColumns.size(); ++i)
            texts[classColumns[i]] = found == classes.cend()
                                         ? unclassified.at(i)
                                         : ShownText(found.value(), m_query.columns.at(classColumns[i]), &lists[i]);
    }
}

int QueryResultsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int QueryResultsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_query.columns.size());
}

QVariant QueryResultsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return Text(index.row(), index.column());
}

QVariant QueryResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return Header(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

QString QueryResultsModel::Text(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_query.columns.size())
        return {};
    const int page = row / PageRows;
    if (!m_pageRead[size_t(page)])
        FetchPages(page, page, 5);
    return m_cells[size_t(row)].value(column);
}

QString QueryResultsModel::Header(int column) const
{
    return column >= 0 && column < m_query.columns.size() ? m_query.columns.at(column).headerName : QString();
}

QString QueryResultsModel::ColumnName(int column) const
{
    return column >= 0 && column < m_query.columns.size() ? m_query.columns.at(column).fieldName : QString();
}

bool QueryResultsModel::ColumnHidden(int column) const
{
    return column >= 0 && column < m_query.columns.size() && m_query.columns.at(column).hidden;
}

QList<Variant> QueryResultsModel::KeyValues(int row) const
{
    QList<Variant> values;
    const size_t width = size_t(m_query.keyFields.size());
    if (row < 0 || row >= m_rows)
        return values;
    for (size_t i = 0; i < width; ++i)
        values << m_keys[size_t(row) * width + i];
    return values;
}

QString QueryResultsModel::RowSqlKey(int row) const
{
    if (row < 0 || row >= m_rows)
        return {};
    return QueryResults::RowSqlKey(m_query.keyFields, m_query.keyTypes, KeyValues(row));
}

QString QueryResultsModel::KeyIdentity(int row) const
{
    if (row < 0 || row >= m_rows)
        return {};
    const size_t width = size_t(m_query.keyFields.size());
    QString identity;
    for (size_t i = 0; i < width; ++i) {
        if (i > 0)
            identity += QChar(0x1f);
        identity += IdentityPart(m_keys[size_t(row) * width + i]);
    }
    return identity;
}
