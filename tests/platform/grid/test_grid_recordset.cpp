/*
 * Builds a small record set in memory, binds it to a grid and checks both directions: fields and
 * records appear as columns and rows, and a cell edit is written back to its record.
 */
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/RecordsetDataSource.h"

#include <gtest/gtest.h>

namespace {
// Returns three records with the second one current, so a binding that moves the record set's
// position is noticed.
std::shared_ptr<db::Recordset> Fabricated()
{
    auto rs = std::make_shared<db::Recordset>();
    rs->Fields().Append("ID", db::adInteger);
    rs->Fields().Append("Name", db::adVarWChar, 50);
    rs->Fields().Append("Active", db::adBoolean);
    rs->Open();
    const QVariantList rows[] = {{1, "one", true}, {2, "two", false}, {3, "three", true}};
    for (const QVariantList& row : rows) {
        rs->AddNew();
        for (int c = 0; c < 3; ++c)
            rs->Fields(c).SetValue(row[c]);
        rs->Update();
    }
    rs->MoveFirst();
    rs->MoveNext();
    return rs;
}
} // namespace

TEST(GridRecordset, BindsFieldsAndRowsAndKeepsTheCurrentRecord)
{
    auto rs = Fabricated();
    RecordsetDataSource source(rs);
    FlexGrid grid;
    grid.SetFixedCols(0);
    grid.SetDataSource(&source, true);
    // Three records and the heading row.
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.ColKey(1), "Name");
    EXPECT_EQ(grid.ColIndex("Active"), 2);
    EXPECT_EQ(grid.ColDataType(0), grid::TypeLong);
    EXPECT_EQ(grid.ColDataType(2), grid::TypeBoolean);
    EXPECT_EQ(grid.TextMatrix(3, 1), "three");
    EXPECT_EQ(grid.ValueMatrix(2, 2).toBool(), false);
    EXPECT_EQ(rs->Fields("Name").Value().toString(), "two") << "the row set stays on its record";

    // An edit in the kept binding reaches the record.
    ASSERT_TRUE(grid.model()->setData(grid.model()->index(0, 1), "uno", Qt::EditRole));
    // Model row 0 is grid row 1, the first record, while the second may still be current, so move
    // there before reading.
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields("Name").Value().toString(), "uno");
}
