// The walk's look at a curve node: the editor shows the points the curve's rows hold.
#include "ProgramWalk.h"

#include <cmath>

#include "curves/CurvePlotRules.h"
#include "curves/OffsetLevelCurve.h"
#include "curves/ui/CurveEditor.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/grid/FlexGrid.h"

// Compares the points the curve editor's grid displays with the rows its key selects from the
// point table the dictionary names for that curve. Both sides are gathered as pairs of offset and
// value and sorted by offset before they are compared, so neither the query's row order nor the
// grid's matters. The last check is that showing the curve did not mark it as changed.
void ProgramWalk::CheckCurveEditor(ctlSpectralCurveEditor* editor, const QString& where)
{
    ASSERT_NE(editor, nullptr);
    // Without a key there is no condition to select rows by, so such an editor is passed over and
    // not counted in curveNodes.
    if (editor->SqlKey().isEmpty())
        return;
    ++curveNodes;
    RecordsetPtr info = window->DD_Dsp()->GetCurveInfo(editor->CurveConfigName());
    ASSERT_TRUE(info && !ddrs::AtEnd(info)) << where.toStdString();
    const QString pointTable = ddrs::Text(info, "PointTableName");
    RecordsetPtr rows = ddrs::OpenReadOnly(window->Connection(),
                                           "select Offset, Value from " + pointTable + " where " + editor->SqlKey());
    QList<QPair<double, double>> stored, shown;
    // Stored values are raw and the grid's are in dB, so they are converted here.
    for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows))
        stored.append({CDbl(ddrs::Value(rows, "Offset")), clsSpectralCurve::RawTodB(CDbl(ddrs::Value(rows, "Value")))});
    FlexGrid* grid = editor->grdPoints;
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
        const double o = CDbl(grid->Cell(FlexGrid::CellData, r, 0)), v = CDbl(grid->Cell(FlexGrid::CellData, r, 1));
        // Grid rows with a blank value are not points and would upset the count.
        if (!CurvePlot::IsBlank(v))
            shown.append({o, v});
    }
    const auto byOffset = [](const QPair<double, double>& a, const QPair<double, double>& b) { return a.first < b.first; };
    std::sort(stored.begin(), stored.end(), byOffset);
    std::sort(shown.begin(), shown.end(), byOffset);
    // Stops here on unequal counts, because the loop below indexes both lists by the size of one.
    ASSERT_EQ(shown.size(), stored.size()) << where.toStdString();
    for (int i = 0; i < stored.size(); ++i) {
        EXPECT_DOUBLE_EQ(shown[i].first, stored[i].first) << where.toStdString();
        EXPECT_NEAR(shown[i].second, stored[i].second, 1E-9) << where.toStdString();
    }
    EXPECT_FALSE(editor->CurveChanged()) << where.toStdString() << ": showing a curve changes nothing";
}
