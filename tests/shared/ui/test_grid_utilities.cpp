// Grid column arrangement kept between runs, and scrolling a row into view.
#include "shared/IniFile.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/GridUtilities.h"

#include "platform/grid/FlexGrid.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class GridUtilitiesTest : public ::testing::Test
{
protected:
    void SetUp() override { modKavloUtilities::SetDataPath(dir.path()); }
    void TearDown() override { modKavloUtilities::SetDataPath(QString()); }

    // A grid with one fixed column and data columns keyed 10, 20, 30, 40 in that order.
    static void shape(FlexGrid& grid)
    {
        grid.SetCols(5);
        grid.SetFixedCols(1);
        grid.SetRows(2);
        for (int c = 1; c < 5; ++c)
            grid.SetColKey(c, QString::number(c * 10));
    }
    static QStringList keys(const FlexGrid& grid)
    {
        QStringList k;
        for (int c = 0; c < grid.Cols(); ++c)
            k << grid.ColKey(c);
        return k;
    }
    QTemporaryDir dir;
};

TEST_F(GridUtilitiesTest, ColumnOrderRoundTrips)
{
    FlexGrid saved;
    shape(saved);
    saved.SetColPosition(4, 1);  // 40 moved to the front
    saved.SetColPosition(3, 2);
    const QStringList arranged = keys(saved);
    Utilities::SaveGridColumnOrder(&saved, QStringLiteral("FatGrid"));
    IniFile ini;
    ini.SectionName(QStringLiteral("FatGrid"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("TotalColumns"), QString()), QStringLiteral("5"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Column0"), QStringLiteral("none")), QStringLiteral("none"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Column1"), QString()), arranged[1]);

    FlexGrid restored;
    shape(restored);
    Utilities::RestoreGridColumnOrder(&restored, QStringLiteral("FatGrid"));
    EXPECT_EQ(keys(restored), arranged);

    FlexGrid wider;  // a column more since the save: default order stays
    shape(wider);
    wider.SetCols(6);
    wider.SetColKey(5, QStringLiteral("50"));
    const QStringList defaults = keys(wider);
    Utilities::RestoreGridColumnOrder(&wider, QStringLiteral("FatGrid"));
    EXPECT_EQ(keys(wider), defaults);

    // The columns move one by one: a key no column has (or a value that is no number) ends the
    // restore, and the moves made before it stay.
    for (const char* second : {"99", "x", ""}) {
        SCOPED_TRACE(second);
        ini.WriteString(QStringLiteral("Column1"), QStringLiteral("30"));
        ini.WriteString(QStringLiteral("Column2"), QLatin1String(second));
        FlexGrid edited;
        shape(edited);
        Utilities::RestoreGridColumnOrder(&edited, QStringLiteral("FatGrid"));
        EXPECT_EQ(keys(edited), (QStringList{edited.ColKey(0), "30", "10", "20", "40"}));
    }
}

TEST_F(GridUtilitiesTest, ScrollToRow)
{
    FlexGrid grid;
    grid.SetCols(2);
    grid.SetFixedRows(1);
    grid.SetRows(10);
    grid.resize(200, 80);
    grid.show();
    modKavloUtilities::ScrollGridToRow(&grid, 25, 1);
    EXPECT_LE(grid.TopRow(), 9);
    EXPECT_GE(grid.BottomRow(), 9);
    FlexGrid onlyFixed;
    onlyFixed.SetRows(1);
    onlyFixed.SetFixedRows(1);
    modKavloUtilities::ScrollGridToRow(&onlyFixed, 0, 0);  // nothing to do, nothing raised
}

}  // namespace
