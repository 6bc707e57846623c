#pragma once
// The data of a check-box matrix: the records of a left table as rows, those of a top table as
// columns, and a matrix table with one row per set pair (in value mode with the cell's text in a
// field of its own). Cells are found by their keys; key values are kept as read, so that a band's
// upper edge (a double) goes back into the matrix table exactly.
#include "platform/db/Recordset.h"
#include "platform/core/Variant.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class GenericMatrixData {
public:
    struct Line {
        QString key;              // the key values joined by "|"
        QList<Variant> keyValues; // as read
        QString label;
        QString description;      // empty when the line has none
    };

    QStringList TopKeyFields, LeftKeyFields, TopMatrixKeyFields, LeftMatrixKeyFields, TopLabelFields, LeftLabelFields;
    QString TopDescField, LeftDescField, TopTitle, LeftTitle, MatrixFieldName;
    QString TopDelimiter = QStringLiteral(" - ");
    QString LeftDelimiter = QStringLiteral(" - ");
    bool ReadOnly = false;
    RecordsetPtr TopRecordSet, LeftRecordSet, MatrixRecordSet;

    // Builds rows, columns and cells from the record sets; matrix rows whose left or top record
    // is gone are deleted unless ReadOnly (kept, not shown, when it is).
    void Load();

    const QList<Line>& Rows() const { return m_rows; }
    const QList<Line>& Columns() const { return m_columns; }
    // The cell's text: "" unset; check-box mode "1" for a checked cell.
    QString Cell(int row, int col) const { return m_cells.value(row).value(col); }
    bool IsSet(int row, int col) const { return !Cell(row, col).isEmpty(); }
    bool RowHasSet(int row) const;
    bool ColumnHasSet(int col) const;

    // Sets or clears a cell (check-box mode: any non-empty value checks it) and writes its
    // matrix row at once. Nothing when ReadOnly; False when the write failed.
    bool SetCell(int row, int col, const QString& value);

    // Selection mode: each cell set exactly when its row and its column are both marked.
    void ApplySelection(const QList<bool>& markedRows, const QList<bool>& markedColumns);

    // The joining rule: values of the fields of the current record, the separator put only
    // after a text that is not empty.
    static QString Join(db::Recordset& rs, const QStringList& fields, const QString& separator);

private:
    QList<Line> ReadLines(const RecordsetPtr& rs, const QStringList& keys, const QStringList& labels,
                          const QString& descField, const QString& title, const QString& delimiter) const;
    bool FindMatrixRow(int row, int col) const;
    bool WriteCell(int row, int col);

    QList<Line> m_rows, m_columns;
    QHash<QString, int> m_rowOf, m_colOf;
    QList<QStringList> m_cells;
};
