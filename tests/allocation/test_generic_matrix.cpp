// The check-box matrix's data: keys, the cells' matrix rows and the selection mode.
#include "ToaFixture.h"

#include "allocation/GenericMatrixData.h"

namespace {

// The links matrix of the editor: station types against station types.
void LinkMatrix(GenericMatrixData& m, clsToaWorkspace& w)
{
    m.LeftTitle = "Tx Station";
    m.TopTitle = "Rx Station";
    m.LeftKeyFields = m.LeftLabelFields = m.TopKeyFields = m.TopLabelFields = QStringList{"StationType"};
    m.LeftDescField = m.TopDescField = "Description";
    // A station type is called StationType in its own table but TxStationType or RxStationType in
    // a link, so the matrix side needs its own field names.
    m.LeftMatrixKeyFields = QStringList{"TxStationType"};
    m.TopMatrixKeyFields = QStringList{"RxStationType"};
    m.LeftRecordSet = w.StationTypeRecordSet;
    // Both sides list the same table. The top gets a recordset from OpenWorking, so that it need
    // not share the left side's cursor.
    m.TopRecordSet = w.OpenWorking("StationType");
    m.MatrixRecordSet = w.StationTypeLinkRecordSet;
}

}  // namespace

TEST_F(ToaTest, MatrixCellsWriteTheirRowsByKey)
{
    clsToaWorkspace& w = Open();
    GenericMatrixData m;
    LinkMatrix(m, w);
    m.Load();
    ASSERT_GT(m.Rows().size(), 1);
    EXPECT_EQ(m.Rows().size(), Count("TmpToa_StationType"));
    int set = 0;
    for (int r = 0; r < m.Rows().size(); ++r)
        for (int c = 0; c < m.Columns().size(); ++c)
            set += m.IsSet(r, c) ? 1 : 0;
    // Each link must land on a cell of its own: a link without a cell, or two links on one cell,
    // would make the two counts differ.
    EXPECT_EQ(set, Count("TmpToa_StationTypeLink"));
    // The first unset cell: checking adds its row with both key fields, clearing deletes it.
    int row = -1, col = -1;
    for (int r = 0; r < m.Rows().size() && row < 0; ++r)
        for (int c = 0; c < m.Columns().size() && row < 0; ++c)
            if (!m.IsSet(r, c))
                row = r, col = c;
    ASSERT_GE(row, 0);
    const QString where = "TmpToa_StationTypeLink where TxStationType = '" + m.Rows()[row].key + "' and RxStationType = '" +
                          m.Columns()[col].key + "'";
    // The text "1" sets a cell and an empty one clears it.
    EXPECT_TRUE(m.SetCell(row, col, "1"));
    EXPECT_EQ(Count(where), 1);
    EXPECT_TRUE(m.RowHasSet(row));
    EXPECT_TRUE(m.SetCell(row, col, QString()));
    EXPECT_EQ(Count(where), 0);
    EXPECT_TRUE(m.Rows()[row].description.startsWith("Tx Station: "));
}

TEST_F(ToaTest, MatrixDropsOnlyRowsWhoseRecordIsGone)
{
    struct Case {
        const char* name;
        bool readOnly;
        long links;   // links left of the removed type
    };
    // -1 stands for "as many as before": a read-only Load must leave the links of the removed type
    // alone, while an editable one deletes them.
    for (const Case c : {Case{"editable", false, 0}, Case{"read-only", true, -1}}) {
        SCOPED_TRACE(c.name);
        clsToaWorkspace& w = Open();
        const QString gone = Scalar("select TxStationType from TmpToa_StationTypeLink").toString();
        // One condition with "or" counts a type's link to itself once; adding up two counts would
        // take it twice.
        const long before = Count("TmpToa_StationTypeLink where TxStationType = '" + gone + "' or RxStationType = '" + gone + "'");
        ASSERT_GT(before, 0);
        w.Run("delete from TmpToa_StationType where StationType = '" + gone + "'");
        // LinkMatrix hands over the workspace's recordsets, so they are opened again after the
        // delete for Load to see that the type is gone.
        w.OpenWorkingRecordSets();
        const long total = Count("TmpToa_StationTypeLink");
        GenericMatrixData m;
        LinkMatrix(m, w);
        m.ReadOnly = c.readOnly;
        m.Load();
        const long left = Count("TmpToa_StationTypeLink where TxStationType = '" + gone + "' or RxStationType = '" + gone + "'");
        EXPECT_EQ(left, c.links < 0 ? before : c.links);
        // Links between the remaining types must survive. With 10 links, 3 of them naming the
        // removed type, the editable case ends at 10 - (3 - 0) = 7 and the read-only case at 10 -
        // (3 - 3) = 10.
        EXPECT_EQ(Count("TmpToa_StationTypeLink"), total - (before - left));
        // The cell is asked to take the opposite of its present state, so a refusal can't be
        // mistaken for nothing to do. In the editable case && stops before SetCell, and nothing is
        // written.
        EXPECT_FALSE(c.readOnly && m.SetCell(0, 0, m.IsSet(0, 0) ? QString() : "1"));
    }
}

TEST_F(ToaTest, MatrixKeysOfSeveralFieldsAndExactBandEdges)
{
    clsToaWorkspace& w = Open();
    // Station classes per band: the band's upper edge, a double, is the key.
    GenericMatrixData m;
    m.LeftKeyFields = m.LeftLabelFields = QStringList{"HighFreq"};
    m.TopKeyFields = QStringList{"StationClassCode"};
    m.TopLabelFields = QStringList{"StationClassCode", "Name"};
    m.LeftMatrixKeyFields = QStringList{"HighFreq"};
    m.TopMatrixKeyFields = QStringList{"StationClassCode"};
    m.LeftRecordSet = w.AllocationFrequencyRecordSet;
    m.TopRecordSet = w.StationClassRecordSet;
    m.MatrixRecordSet = w.AllocationStationClassRecordSet;
    const long before = Count("TmpToa_AllocationStationClass");
    m.Load();
    EXPECT_EQ(Count("TmpToa_AllocationStationClass"), before);  // nothing was orphaned
    int row = -1, col = -1;
    for (int r = 0; r < m.Rows().size() && row < 0; ++r)
        for (int c = 0; c < m.Columns().size() && row < 0; ++c)
            if (!m.IsSet(r, c))
                row = r, col = c;
    ASSERT_TRUE(m.SetCell(row, col, "1"));
    // The join compares doubles with "=", so an edge that lost digits on its way through the
    // cell's text key would leave the new row without a band.
    EXPECT_EQ(Count("TmpToa_AllocationStationClass t1 where not exists (select True from TmpToa_AllocationFrequency t2 "
                    "where t2.HighFreq = t1.HighFreq)"), 0);
    // Several label fields are joined by " - ", code first, while the key stays the code alone.
    EXPECT_EQ(m.Columns()[col].label, Scalar("select StationClassCode & ' - ' & Name from TmpToa_StationClass where "
                                             "StationClassCode = '" + m.Columns()[col].key + "'").toString());
}

TEST_F(ToaTest, MatrixSelectionModeIsTheCrossProductOfMarks)
{
    clsToaWorkspace& w = Open();
    // The links are emptied first, so that the counts below are those of the selection alone.
    w.Run("delete from TmpToa_StationTypeLink");
    w.OpenWorkingRecordSets();
    GenericMatrixData m;
    LinkMatrix(m, w);
    m.Load();
    // The columns list the same station types, so this covers cols[1] as well.
    ASSERT_GE(m.Rows().size(), 2);
    QList<bool> rows(m.Rows().size(), false), cols(m.Columns().size(), false);
    rows[0] = rows[1] = cols[0] = cols[1] = true;
    // Two marked rows by two marked columns give 4 links. With row 0 unmarked, the next call must
    // also delete, leaving 1 x 2 = 2.
    m.ApplySelection(rows, cols);
    EXPECT_EQ(Count("TmpToa_StationTypeLink"), 4);
    rows[0] = false;
    m.ApplySelection(rows, cols);
    EXPECT_EQ(Count("TmpToa_StationTypeLink"), 2);
    EXPECT_FALSE(m.IsSet(0, 0));
    EXPECT_TRUE(m.IsSet(1, 1));
}
