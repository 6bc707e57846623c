#include "shared/ui/GridUtilities.h"

#include "shared/IniFile.h"
#include "shared/ui/modKavloUtilitiesUi.h"

#include "platform/core/Variant.h"
#include "platform/grid/FlexGrid.h"

#include <QStringList>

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
    // Only an order that names every movable column once is applied; anything else (an edited
    // or outdated file) leaves the grid as it is.
    QStringList keys, expected;
    for (int n = grid->FixedCols(); n < grid->Cols(); ++n) {
        keys << NumberToText(Val(ini.ReadString(QStringLiteral("Column") + QString::number(n), QString())));
        expected << grid->ColKey(n);
    }
    QStringList sortedKeys = keys, sortedExpected = expected;
    sortedKeys.sort();
    sortedExpected.sort();
    if (sortedKeys != sortedExpected)
        return;
    for (int n = grid->FixedCols(); n < grid->Cols(); ++n) {
        const int col = grid->ColIndex(keys[n - grid->FixedCols()]);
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

void OfferGridCopy(FlexGrid* grid)
{
    if (!grid)
        return;
    QObject::connect(grid, &FlexGrid::KeyDown, grid, [grid](int& keyCode, int shift) {
        if (shift == 2 && (keyCode == 67 || keyCode == 88 || keyCode == 45)) {
            ShowGridCopyOptions(grid);
            keyCode = 0;
        }
    });
}

}  // namespace modKavloUtilities
