// The table painter of the print document.
#include "platform/print/PrintTable.h"

namespace print {

namespace {
constexpr double CellPad = 60;   // twips of room around a cell's text

void DrawRow(PrintDoc& doc, const PrintTable& table, size_t r, double y, double height)
{
    const QStringList& cells = table.rows[r];
    const bool bold = r < table.boldRows.size() ? table.boldRows[r] : doc.FontBold();
    const bool oldBold = doc.FontBold();
    doc.SetFontBold(bold);
    const double right = doc.PageWidth() - doc.MarginRight();
    double x = doc.MarginLeft();
    for (size_t c = 0; c < table.columnWidths.size() && x < right; ++c) {
        const double w = qMin(table.columnWidths[c], right - x);
        QString text = c < size_t(cells.size()) ? cells[int(c)] : QString();
        // Clip the text to its cell, as the grid does on screen.
        while (!text.isEmpty() && doc.TextWidth(text) > w - 2 * CellPad)
            text.chop(1);
        doc.SetCurrentX(x + CellPad);
        doc.SetCurrentY(y + CellPad / 2);
        if (!text.isEmpty())
            doc.PrintText(text);
        if (table.gridLines)
            doc.DrawLine(x, y, x, y + height);
        x += w;
    }
    if (table.gridLines) {
        doc.DrawLine(x, y, x, y + height);
        doc.DrawLine(doc.MarginLeft(), y, x, y);
        doc.DrawLine(doc.MarginLeft(), y + height, x, y + height);
    }
    doc.SetFontBold(oldBold);
}
} // namespace

int RenderTable(PrintDoc& doc, const PrintTable& table)
{
    if (!doc.Started() && doc.PageCount() == 0)
        doc.StartDoc();
    const double rowHeight = doc.TextHeight() + CellPad;
    const size_t headings = size_t(qMax(0, qMin(table.headingRows, int(table.rows.size()))));
    double y = doc.CurrentY();
    int pages = 0;
    auto bottom = [&] { return doc.PageHeight() - doc.MarginBottom(); };
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const bool firstOnPage = y <= doc.MarginTop() + 0.5;
        if (y + rowHeight > bottom() && !firstOnPage) {
            doc.NewPage();
            ++pages;
            y = doc.MarginTop();
            if (r >= headings) {
                for (size_t h = 0; h < headings; ++h) {
                    DrawRow(doc, table, h, y, rowHeight);
                    y += rowHeight;
                }
            }
        }
        DrawRow(doc, table, r, y, rowHeight);
        y += rowHeight;
    }
    doc.SetCurrentX(doc.MarginLeft());
    doc.SetCurrentY(y);
    return pages;
}

} // namespace print
