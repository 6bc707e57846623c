// The table painter of the print document.
#include "platform/print/PrintTable.h"

#include <QRegularExpression>

namespace print {

namespace {
constexpr double CellPad = 60;   // twips of room around a cell's text

QString CellText(const PrintTable& table, size_t r, size_t c)
{
    const QStringList& cells = table.rows[r];
    return c < size_t(cells.size()) ? cells[int(c)] : QString();
}

// The lines of a wrapped cell: words go onto a line while they fit; a word wider than the cell
// is cut at the cell's edge.
QStringList WrapLines(const PrintDoc& doc, const QString& text, double width)
{
    QStringList lines;
    for (const QString& paragraph : text.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (line.isEmpty() || doc.TextWidth(candidate) <= width) {
                line = candidate;
            } else {
                lines << line;
                line = word;
            }
        }
        lines << line;
    }
    return lines;
}

double RowHeight(const PrintDoc& doc, const PrintTable& table, size_t r, double lineHeight)
{
    double height = lineHeight + CellPad;
    if (table.wordWrap) {
        for (size_t c = 0; c < table.columnWidths.size(); ++c) {
            const int n = int(WrapLines(doc, CellText(table, r, c), table.columnWidths[c] - 2 * CellPad).size());
            height = qMax(height, n * lineHeight + CellPad);
        }
    }
    return qMax(height, table.minRowHeight);
}

void DrawRow(PrintDoc& doc, const PrintTable& table, size_t r, double y, double height)
{
    const bool bold = r < table.boldRows.size() ? table.boldRows[r] : doc.FontBold();
    const bool oldBold = doc.FontBold();
    doc.SetFontBold(bold);
    const double right = doc.PageWidth() - doc.MarginRight();
    double x = doc.MarginLeft();
    for (size_t c = 0; c < table.columnWidths.size() && x < right; ++c) {
        const double w = qMin(table.columnWidths[c], right - x);
        const QStringList lines = table.wordWrap ? WrapLines(doc, CellText(table, r, c), w - 2 * CellPad)
                                                 : QStringList{CellText(table, r, c)};
        double lineY = y + CellPad / 2;
        for (QString text : lines) {
            // Clip the text to its cell, as the grid does on screen.
            while (!text.isEmpty() && doc.TextWidth(text) > w - 2 * CellPad)
                text.chop(1);
            doc.SetCurrentX(x + CellPad);
            doc.SetCurrentY(lineY);
            if (!text.isEmpty())
                doc.PrintText(text);
            lineY += doc.TextHeight();
        }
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
    const double lineHeight = doc.TextHeight();
    const size_t headings = size_t(qMax(0, qMin(table.headingRows, int(table.rows.size()))));
    double y = doc.CurrentY();
    int pages = 0;
    auto bottom = [&] { return doc.PageHeight() - doc.MarginBottom(); };
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const double rowHeight = RowHeight(doc, table, r, lineHeight);
        const bool firstOnPage = y <= doc.MarginTop() + 0.5;
        if (y + rowHeight > bottom() && !firstOnPage) {
            doc.NewPage();
            ++pages;
            y = doc.MarginTop();
            if (r >= headings) {
                for (size_t h = 0; h < headings; ++h) {
                    const double headingHeight = RowHeight(doc, table, h, lineHeight);
                    DrawRow(doc, table, h, y, headingHeight);
                    y += headingHeight;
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
