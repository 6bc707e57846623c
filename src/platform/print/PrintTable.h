#pragma once
// A grid's cells flowed into a print document: rows go down from the current y between the
// margins, a row that would pass the bottom margin starts a new page, and the heading rows are
// repeated at the top of every page. Columns wider than the page are cut at the right margin.
#include "platform/print/PrintDoc.h"

#include <QStringList>
#include <vector>

namespace print {

struct PrintTable {
    std::vector<double> columnWidths;      // twips
    std::vector<QStringList> rows;         // cell texts, row by row
    int headingRows = 0;                   // the first rows, repeated on every page
    std::vector<bool> boldRows;            // per row; missing = the document's font
    bool gridLines = true;
    // Wrapped cells: a cell's text breaks at blanks (a word wider than its cell within the word)
    // onto further lines of its row, and each row is as high as its tallest cell. Otherwise a
    // cell's text is cut at its right edge.
    bool wordWrap = false;
    double minRowHeight = 0;               // twips; rows are never lower
};

// Draws the table at the document's left margin from its current y; afterwards the current y
// is below the last row and the current x at the left margin. Returns the pages started. A
// wrapped cell whose text would need more than a page shows what fits on one, ending in "...".
int RenderTable(PrintDoc& doc, const PrintTable& table);

// Each column as wide as its widest text in the document's font (the bold rows bold), with room
// on either side.
void SizeColumnsToTexts(const PrintDoc& doc, PrintTable& table, double padding = 200);
// Narrows the widest columns to one common width so that all fit into `available` twips; the
// narrow ones keep theirs. When even that cannot be done every column is narrowed in proportion.
void FitColumns(std::vector<double>& widths, double available);
// Columns sized to their texts and, where they are wider in all than the page between its
// margins, fitted to it with their texts wrapped: every text printed whole.
void FitTableToPage(const PrintDoc& doc, PrintTable& table);

} // namespace print
