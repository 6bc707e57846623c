#pragma once
// What View Link and the links summary do alike with their grids: filling them from the rows of
// the stored modes, keeping the hidden bandwidth column beside "Em. Des.", sorting by it from
// the designator's header, the initial sort over every column, and the copy keys.
#include "certification/LinkModeViews.h"

#include <QString>
#include <QStringList>

class FlexGrid;
class LinkModeTexts;
class QWidget;
class clsDD_Dsp;

namespace LinkViewGrid {

// Lays the grid out afresh: one header row, the columns keyed by their index, read-only, whole
// rows selected, sorting and moving by the headers, wrapped text.
void Setup(FlexGrid* grid, const QStringList& headers, const QString& bandwidthKey);
// Writes the rows below the header, each cell into the column of its key; a cell with a level
// takes its classification colour.
void Fill(FlexGrid* grid, const std::vector<LinkModeViews::Row>& rows, int firstRow = 1);
// Puts the bandwidth column immediately left of the designator column.
void KeepBandwidthBesideDesignator(FlexGrid* grid, const QString& bandwidthKey, const QString& designatorKey);
// Orders the rows ascending on every shown column of the grid and the hidden bandwidth column,
// from the leftmost to the rightmost (in the columns' present order); cells that both read as
// numbers compare as numbers.
void SortRows(std::vector<LinkModeViews::Row>& rows, const FlexGrid* grid, const QString& bandwidthKey);
// Wires the designator header to sort by the bandwidth (alternating, first ascending) and the
// copy keys to the grid-copy dialog.
void Connect(FlexGrid* grid, const QString& bandwidthKey, const QString& designatorKey);
// Opens the frequency allocation table viewer at the low end of the frequency shown in the
// current data row's column of that key (no start frequency without a data row).
void OpenAllocationTable(QWidget* parent, const FlexGrid* grid, const QString& frequencyKey, LinkModeTexts& texts,
                         const ConnectionPtr& connection, clsDD_Dsp* dd, const QString& toaSqlKey);

// The pixel size of a grid that shows every visible column and row, in twips.
int ContentWidth(const FlexGrid* grid);
int ContentHeight(const FlexGrid* grid);

}  // namespace LinkViewGrid
