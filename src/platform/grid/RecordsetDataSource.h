#pragma once
// The grid's binding to a row set of the database layer: one column per field (keyed by the
// field's name), one row per record. Reading leaves the row set on the record it was on; edits
// written back through a kept binding are stored with Update, and a refused store keeps the
// grid's old value.
#include "platform/grid/GridDataSource.h"

#include <memory>

namespace db {
class Recordset;
}

class RecordsetDataSource : public GridDataSource {
public:
    explicit RecordsetDataSource(std::shared_ptr<db::Recordset> recordset);

    int RowCount() const override;
    int ColumnCount() const override;
    QString ColumnName(int column) const override;
    int ColumnType(int column) const override;
    Variant Value(int row, int column) const override;
    bool SetValue(int row, int column, const Variant& value) override;
    Variant RowKey(int row) const override;
    void BeginRead() override;
    void EndRead() override;

    // The grid data type of a field type of the database layer.
    static int GridType(int fieldType);

private:
    bool MoveTo(int row) const;
    std::shared_ptr<db::Recordset> rs_;
    Variant saved_;
};
