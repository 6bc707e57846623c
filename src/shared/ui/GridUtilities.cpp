#include "shared/ui/GridUtilities.h"

#include "shared/IniFile.h"
#include "shared/ui/modKavloUtilitiesUi.h"

#include "platform/core/Variant.h"
#include "platform/grid/FlexGrid.h"

#include <QFontMetrics>
#include <algorithm>

namespace Utilities {

void SaveGridColumnOrder(FlexGrid* grid, const QString& sectionName)
{
    if (!grid)
        return;
    IniFile ini;
    ini.SectionName(sectionName);
    if (!ini.WriteString(QStringLiteral("TotalColumns"), QString::number(grid->Cols())))
        return;
    for (int n = grid->FixedCols(); n < grid->Cols(); ++n)
        if (!ini.WriteString(QStringLiteral("Column") + QString::number(n), grid->ColKey(n)))
            return;
}

void RestoreGridColumnOrder(FlexGrid* grid, const QString& sectionName)
{
    if (!grid)
        return;
    IniFile ini;
    ini.SectionName(sectionName);
    bool ok = false;
    const int total = ini.ReadString(QStringLiteral("TotalColumns"), QStringLiteral("-1")).trimmed().toInt(&ok);
    if (!ok || total != grid->Cols())
        return;
    // Column by column: after step n the positions up to n hold the stored order. A key that no
    // column has ends the restore and leaves the moves made so far.
    for (int n = grid->FixedCols(); n < grid->Cols(); ++n) {
        const QString key = NumberToText(Val(ini.ReadString(QStringLiteral("Column") + QString::number(n), QString())));
        const int col = grid->ColIndex(key);
        if (col < 0)
            return;
        grid->SetColPosition(col, n);
    }
}

}  // namespace Utilities

namespace modKavloUtilities {

void ScrollGridToRow(FlexGrid* grid, int row, int col)
{
    if (!grid)
        return;
    while (row >= grid->Rows() && row > 0)
        --row;
    if (row >= grid->FixedRows() && row < grid->Rows())
        grid->ShowCell(row, col);
}

void RaiseRowsToTheirLines(FlexGrid* grid, int col)
{
    if (!grid || col < 0)
        return;
    const int lineHeight = grid->PixelsToTwipsY(QFontMetrics(grid->font()).lineSpacing());
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
        const QString text = grid->TextMatrix(r, col);
        if (text.isEmpty())
            continue;
        int r1 = r, c1 = col, r2 = r, c2 = col;
        grid->GetMergedRange(r, col, r1, c1, r2, c2);
        const int lines = int(text.count(QLatin1Char('\r'))) + 1;
        const int need = lines * lineHeight / std::max(1, r2 - r1 + 1) + 24;
        if (grid->RowHeight(r) < need)
            grid->SetRowHeight(r, need);
    }
}

}  // namespace modKavloUtilities
