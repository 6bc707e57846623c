#include "shared/ui/GridUtilities.h"

#include "shared/IniFile.h"
#include "shared/ui/modKavloUtilitiesUi.h"

#include "platform/core/Variant.h"
#include "platform/grid/FlexGrid.h"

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

}  // namespace modKavloUtilities
