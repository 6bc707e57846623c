#pragma once
// What the grid binds to: a table of named columns and rows of values, optionally writable.
// The database layer's row sets reach the grid through an adapter of this interface, so the grid
// itself depends on no database.
#include "platform/core/Variant.h"

#include <QString>

class GridDataSource {
public:
    virtual ~GridDataSource() = default;
    virtual int RowCount() const = 0;
    virtual int ColumnCount() const = 0;
    virtual QString ColumnName(int column) const = 0;
    // The grid data type of the column (the classic Variant type numbers: 2 int16, 3 int32,
    // 5 double, 7 date, 8 text, 11 Boolean; 0 when unknown).
    virtual int ColumnType(int column) const { return 0; }
    virtual Variant Value(int row, int column) const = 0;
    // Writes an edited value back; False when refused (the grid then keeps the old value).
    virtual bool SetValue(int row, int column, const Variant& value) { return false; }
    // An identity of the row kept in the grid's row data (a bookmark).
    virtual Variant RowKey(int row) const { return row; }
    // Around a fill of the grid: a source with a current row keeps it.
    virtual void BeginRead() {}
    virtual void EndRead() {}
};
