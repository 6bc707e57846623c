#pragma once
// The rows a query found, for the results grid. The keys of every row are read at once, in
// display order, so the count and the highlight by key are known from the start; the shown
// columns are read a page at a time when rows come into view (or all at once for output).
#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <vector>

#include "platform/db/Connection.h"
#include "query/QueryResults.h"

class QueryResultsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int PageRows = 200;

    explicit QueryResultsModel(QObject* parent = nullptr);
    ~QueryResultsModel() override;

    // Empties the results.
    void Clear();
    // Reads the keys of the rows the query finds; the shown columns follow on demand. Throws the
    // database layer's errors (the model is then empty).
    void Load(const ConnectionPtr& connection, const QueryResults::DisplayQuery& query);
    // Reads every row not read yet.
    void FetchAll();
    // Reads the rows from row on, `pages` pages of them, in as few statements as that allows.
    void ReadAhead(int row, int pages);
    // Reads every unread row from row to the last, in one pass over the result.
    void ReadToEnd(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The text the grid shows in a cell (rows and columns count from 0).
    QString Text(int row, int column) const;
    QString Header(int column) const;
    QString ColumnName(int column) const;
    bool ColumnHidden(int column) const;
    // The number of rows whose shown columns have been read.
    int RowsRead() const { return m_rowsRead; }
    // Why the last read of shown columns failed ("" when it did not).
    QString FetchError() const { return m_fetchError; }

    const QueryResults::DisplayQuery& Query() const { return m_query; }
    // The stored key values of a row, in key-field order.
    QList<Variant> KeyValues(int row) const;
    // The SqlKey of a row, from its stored key values.
    QString RowSqlKey(int row) const;
    // A short text that tells rows apart by their key values (cheaper than the SqlKey, for
    // finding rows again after a re-run).
    QString KeyIdentity(int row) const;

private:
    // Reads the unread pages from firstPage to lastPage, up to pagesPerStatement neighbours at a time.
    void FetchPages(int firstPage, int lastPage, int pagesPerStatement) const;
    void ReadClasses(int firstRow, int lastRow) const;
    // Sets the class columns of the read rows from firstRow to lastRow from classes (by upper-case
    // SqlKey, as ReadClasses and ReadToEnd read them).
    void ApplyClasses(const QHash<QString, Variant>& classes, int firstRow, int lastRow) const;

    ConnectionPtr m_connection;
    QueryResults::DisplayQuery m_query;
    int m_rows = 0;
    std::vector<Variant> m_keys;                  // m_rows x key-field count
    mutable std::vector<QStringList> m_cells;     // shown texts per row, empty until read
    mutable std::vector<bool> m_pageRead;
    mutable int m_rowsRead = 0;
    mutable QString m_fetchError;
};
