// The table painter of the print document.
#include "platform/print/PrintTable.h"

#include <QRegularExpression>

#include <algorithm>
#include <numeric>

namespace print {

namespace {
// Widths lose it twice, once on each side of the text; heights gain it once, half above and half
// below the lines.
constexpr double CellPad = 60;   // twips of room around a cell's text

// Rows may be shorter than the column list; the cells they lack read as empty.
QString CellText(const PrintTable& table, size_t r, size_t c)
{
    const QStringList& cells = table.rows[r];
    return c < size_t(cells.size()) ? cells[int(c)] : QString();
}

// The length of the longest start of text that is no wider than width. A visible character is
// wider than a tenth of a twip per point of no font used here, so no more than that many are
// measured, whatever the text's length.
qsizetype FittingLength(const PrintDoc& doc, const QString& text, double width)
{
    // The cap follows from the width: 1000 twips allow at most 101 characters to be measured. A
    // negative width counts as 0 here.
    qsizetype lo = 0, hi = std::min<qsizetype>(text.size(), qsizetype(std::max(width, 0.0) / 10) + 1);
    if (doc.TextWidth(text.left(hi)) <= width)
        return hi;
    // Halving keeps one rule: lo characters fit, hi do not. Ten characters of 100 twips in a width
    // of 450 try 5, 2, 3 and 4, and end with 4.
    while (hi - lo > 1) {
        const qsizetype mid = (lo + hi) / 2;
        (doc.TextWidth(text.left(mid)) <= width ? lo : hi) = mid;
    }
    // A cut between the two halves of a surrogate pair would leave a broken character, so the
    // first half goes too. The result can be 0.
    if (lo > 0 && text.at(lo - 1).isHighSurrogate())
        --lo;
    return lo;
}

// The lines of a wrapped cell, at most maxLines: words go onto a line while they fit; a word
// wider than the cell goes on in pieces that fit. A text cut short ends in "...".
QStringList WrapLines(const PrintDoc& doc, const QString& text, double width, int maxLines)
{
    QStringList lines;
    bool cut = false;
    // Returns false once a line had to be refused, and cut then ends the loops around it. Exactly
    // maxLines lines with nothing after them do not count as cut.
    const auto add = [&](const QString& line) {
        if (lines.size() < maxLines)
            lines << line;
        else
            cut = true;
        return !cut;
    };
    // The pair \r\n stands first in the pattern so that it makes one break, not two. An empty
    // paragraph still adds an empty line, while runs of blanks between words shrink to one.
    for (const QString& paragraph : text.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")))) {
        QString line;
        for (QString word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (doc.TextWidth(candidate) <= width) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty() && !add(line))
                break;
            while (doc.TextWidth(word) > width) {
                // Taking at least one character keeps the loop moving where not even one fits the
                // cell.
                const qsizetype n = std::max<qsizetype>(FittingLength(doc, word, width), 1);
                if (!add(word.left(n)))
                    break;
                word.remove(0, n);
            }
            // The break above leaves only the piece loop; this one ends the paragraph's words.
            if (cut)
                break;
            line = word;
        }
        if (cut || !add(line))
            break;
    }
    // Twelve letters of 100 twips in a width of 500 with two lines allowed give pieces of five and
    // five, and the last two are refused. With dots of 100 each, the second line is then chopped
    // to two letters plus "...". Where nothing fits beside them, the dots stand alone.
    if (cut && !lines.isEmpty()) {
        QString& last = lines.last();
        while (!last.isEmpty() && doc.TextWidth(last + QStringLiteral("...")) > width)
            last.chop(1);
        last += QStringLiteral("...");
    }
    return lines;
}

// A cell's lines in the row's font (the caller has set it).
QStringList CellLines(const PrintDoc& doc, const PrintTable& table, size_t r, size_t c, double width, int maxLines)
{
    const QString text = CellText(table, r, c);
    if (table.wordWrap)
        return WrapLines(doc, text, width - 2 * CellPad, maxLines);
    // Clipped to its cell, as the grid does on screen.
    return {text.left(FittingLength(doc, text, width - 2 * CellPad))};
}

// Sets the row's font on the document for the object's life.
struct RowFont {
    // Rows past the end of boldRows keep the document's setting. RowHeight and DrawRow both use
    // this, so a row is measured in the font it is drawn in; the destructor restores the old
    // setting on every way out.
    RowFont(PrintDoc& doc, const PrintTable& table, size_t r) : doc(doc), old(doc.FontBold())
    {
        doc.SetFontBold(r < table.boldRows.size() ? table.boldRows[r] : old);
    }
    ~RowFont() { doc.SetFontBold(old); }
    PrintDoc& doc;
    bool old;
};

// The width each column is drawn with: cut at the right margin.
std::vector<double> DrawnWidths(const PrintDoc& doc, const PrintTable& table)
{
    // With 9360 twips between the margins, three columns of 4000 become 4000, 4000 and 1360.
    // Columns that would start at or past the margin are dropped, so the result can be shorter
    // than columnWidths, and callers loop over the result.
    std::vector<double> widths;
    const double right = doc.PageWidth() - doc.MarginRight();
    double x = doc.MarginLeft();
    for (size_t c = 0; c < table.columnWidths.size() && x < right; ++c) {
        widths.push_back(qMin(table.columnWidths[c], right - x));
        x += widths.back();
    }
    return widths;
}

double RowHeight(PrintDoc& doc, const PrintTable& table, size_t r, const std::vector<double>& widths,
                 double lineHeight, int maxLines)
{
    // One line is the least: at a line height of 230 a row is 290 high, and three wrapped lines
    // make 750. Without wrapping the texts cannot change the height, so the row's font is not
    // needed.
    double height = lineHeight + CellPad;
    if (table.wordWrap) {
        const RowFont font(doc, table, r);
        for (size_t c = 0; c < widths.size(); ++c) {
            const int n = int(CellLines(doc, table, r, c, widths[c], maxLines).size());
            height = qMax(height, n * lineHeight + CellPad);
        }
    }
    return qMax(height, table.minRowHeight);
}

// Breaks the cells into lines again, so widths and maxLines must be those given to RowHeight, or
// the texts would not match the height.
void DrawRow(PrintDoc& doc, const PrintTable& table, size_t r, const std::vector<double>& widths, double y,
             double height, int maxLines)
{
    const RowFont font(doc, table, r);
    double x = doc.MarginLeft();
    for (size_t c = 0; c < widths.size(); ++c) {
        double lineY = y + CellPad / 2;
        for (const QString& text : CellLines(doc, table, r, c, widths[c], maxLines)) {
            doc.SetCurrentX(x + CellPad);
            doc.SetCurrentY(lineY);
            if (!text.isEmpty())
                doc.PrintText(text);
            // Empty lines are not printed but still move down, which keeps blank lines inside a
            // cell.
            lineY += doc.TextHeight();
        }
        if (table.gridLines)
            doc.DrawLine(x, y, x, y + height);
        x += widths[c];
    }
    // The loop drew the left edge of each column; x now stands at the right end of the last one,
    // where the closing edge goes.
    if (table.gridLines) {
        doc.DrawLine(x, y, x, y + height);
        doc.DrawLine(doc.MarginLeft(), y, x, y);
        doc.DrawLine(doc.MarginLeft(), y + height, x, y + height);
    }
}
} // namespace

int RenderTable(PrintDoc& doc, const PrintTable& table)
{
    // Only a document neither started nor holding pages is started here; otherwise the table goes
    // on from the current position.
    if (!doc.Started() && doc.PageCount() == 0)
        doc.StartDoc();
    const double lineHeight = doc.TextHeight();
    const std::vector<double> widths = DrawnWidths(doc, table);
    const size_t headings = size_t(qMax(0, qMin(table.headingRows, int(table.rows.size()))));
    auto bottom = [&] { return doc.PageHeight() - doc.MarginBottom(); };
    // A row is never taller than a page below the heading rows.
    const auto linesIn = [&](double height) { return qMax(1, int((height - CellPad) / lineHeight)); };
    const double body = bottom() - doc.MarginTop();
    double headingsHeight = 0;
    // Each heading row may fill at most half the body, and what all of them take is kept free of
    // the other rows' limit. A body of 12960 with headings of 290 and lines of 230 leaves (12670 -
    // 60) / 230, so 54 lines.
    for (size_t h = 0; h < headings; ++h)
        headingsHeight += RowHeight(doc, table, h, widths, lineHeight, linesIn(body / 2));
    const int maxLines = linesIn(body - headingsHeight);
    double y = doc.CurrentY();
    int pages = 0;
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const int rowLines = r < headings ? linesIn(body / 2) : maxLines;
        const double rowHeight = RowHeight(doc, table, r, widths, lineHeight, rowLines);
        // A row already at the top of a page is drawn there even if too high, since a new page
        // would give it no more room and leave this one blank. Half a twip allows for rounding.
        const bool firstOnPage = y <= doc.MarginTop() + 0.5;
        if (y + rowHeight > bottom() && !firstOnPage) {
            doc.NewPage();
            ++pages;
            y = doc.MarginTop();
            // A heading row that itself moves to a new page gets no repeated headings, as it is
            // still being drawn in its own turn.
            if (r >= headings) {
                for (size_t h = 0; h < headings; ++h) {
                    const double headingHeight = RowHeight(doc, table, h, widths, lineHeight, linesIn(body / 2));
                    DrawRow(doc, table, h, widths, y, headingHeight, linesIn(body / 2));
                    y += headingHeight;
                }
            }
        }
        DrawRow(doc, table, r, widths, y, rowHeight, rowLines);
        y += rowHeight;
    }
    doc.SetCurrentX(doc.MarginLeft());
    doc.SetCurrentY(y);
    return pages;
}

void SizeColumnsToTexts(const PrintDoc& doc, PrintTable& table, double padding)
{
    size_t columns = 0;
    for (const QStringList& row : table.rows)
        columns = std::max(columns, size_t(row.size()));
    table.columnWidths.assign(columns, 0);
    // The document is const here, so boldness is set on a copy of its font rather than through
    // RowFont. Padding has to cover CellPad on both sides, 120 twips, for the widest text to fit
    // its own cell.
    FontSpec font = doc.Font();
    for (size_t r = 0; r < table.rows.size(); ++r) {
        font.bold = r < table.boldRows.size() ? table.boldRows[r] : doc.FontBold();
        const QStringList& row = table.rows[r];
        for (size_t c = 0; c < size_t(row.size()); ++c)
            table.columnWidths[c] = std::max(table.columnWidths[c], TextWidth(font, row[int(c)]));
    }
    for (double& w : table.columnWidths)
        w += padding;
}

void FitColumns(std::vector<double>& widths, double available)
{
    // From the narrowest column up, the room left is shared evenly among the columns not yet
    // passed. Widths of 1000, 3000 and 8000 in 9000 try 3000, 4000 and 5000; only 5000 is no more
    // than its column, so it is the cap and the widths become 1000, 3000 and 5000.
    std::vector<double> sorted = widths;
    std::sort(sorted.begin(), sorted.end());
    double below = 0;   // the columns narrower than the cap
    double cap = -1;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const double candidate = (available - below) / double(sorted.size() - i);
        if (candidate <= sorted[i]) {
            cap = candidate;
            break;
        }
        below += sorted[i];
    }
    // No cap was found because all columns fit, or there is no room at all; the widths stay.
    if (cap <= 0)
        return;
    // Below 400 twips the cap gives way to one common factor: 100, 900 and 2000 in 600 have a cap
    // of 250, so each is multiplied by 0.2 to 20, 180 and 400.
    if (cap < 400) {
        const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
        for (double& w : widths)
            w *= available / total;
        return;
    }
    for (double& w : widths)
        w = std::min(w, cap);
}

void FitTableToPage(const PrintDoc& doc, PrintTable& table)
{
    SizeColumnsToTexts(doc, table);
    const double available = doc.PageWidth() - doc.MarginLeft() - doc.MarginRight();
    if (std::accumulate(table.columnWidths.begin(), table.columnWidths.end(), 0.0) > available) {
        FitColumns(table.columnWidths, available);
        // Narrowed columns no longer hold their texts on one line; without wrapping, RenderTable
        // would clip them. A table that fits keeps the setting it came with.
        table.wordWrap = true;
    }
}

} // namespace print
