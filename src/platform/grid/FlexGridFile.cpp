// FlexGrid: clip text of the selection, and the whole grid saved to a file and loaded back.
#include "platform/grid/FlexGrid.h"
#include "platform/grid/FlexGridParts.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

using namespace grid;

namespace {
// Turns the selection into separated text and back, and streams the whole grid to a file and in
// again. The clip methods work on the stored text of the block GetSelection reports and share one
// pair of separators. SaveGrid and LoadGrid are two halves of one layout: the stream carries no
// field names, so a value must be read in the order and integer width in which it was written.
// LoadGrid fills local vectors first, then rebuilds the model with redraw off.
const QByteArray kMagic("KAVLO-GRID");
constexpr qint32 kVersion = 2;   // 2: cells keep their own alignment
// Limits that a file from elsewhere cannot push the grid past.
constexpr qint32 kMaxRows = 10'000'000;
constexpr qint32 kMaxCols = 10'000;
// Tested against a 64-bit product: 10,000,000 rows and 10,000 columns each pass their own limit,
// but their 100,000,000,000 cells would overflow 32 bits. At the most rows, 20 columns is the
// widest grid accepted.
constexpr qint64 kMaxCells = 200'000'000;

// The first character parts columns, the second parts rows. A string too short for one of them
// leaves that one at its default, so "," gives commas between columns and carriage returns between
// rows.
QChar ColSeparator(const QString& s) { return s.size() >= 1 ? s[0] : QLatin1Char('\t'); }
QChar RowSeparator(const QString& s) { return s.size() >= 2 ? s[1] : QLatin1Char('\r'); }
} // namespace

// Takes the stored text, not what DisplayText makes of it, so codes and dates come out
// unformatted. Separators stand only between cells: a 2 by 2 block gives a, tab, b, return, c,
// tab, d.
QString FlexGrid::Clip() const
{
    int r1, c1, r2, c2;
    GetSelection(r1, c1, r2, c2);
    if (!model_->ValidCell(r1, c1) || !model_->ValidCell(r2, c2))
        return {};
    const QChar colSep = ColSeparator(clipSeparators_);
    const QChar rowSep = RowSeparator(clipSeparators_);
    QString out;
    for (int r = r1; r <= r2; ++r) {
        if (r > r1)
            out += rowSep;
        for (int c = c1; c <= c2; ++c) {
            if (c > c1)
                out += colSep;
            out += model_->CellAt(r, c).text;
        }
    }
    return out;
}

// Selected cells the text does not reach keep what they hold. With a 2 by 2 block, "a\tb\tc\rd"
// under the default separators writes a and b, drops c, writes d below a and leaves the fourth
// cell alone.
void FlexGrid::SetClip(const QString& text)
{
    int r1, c1, r2, c2;
    GetSelection(r1, c1, r2, c2);
    if (!model_->ValidCell(r1, c1))
        return;
    const QStringList lines = text.split(RowSeparator(clipSeparators_));
    // The text fills the selected block from its top left; what does not fit is dropped.
    const int lastRow = std::max(r2, r1);
    for (int i = 0; i < lines.size() && r1 + i < Rows() && r1 + i <= lastRow; ++i) {
        const QStringList cells = lines[i].split(ColSeparator(clipSeparators_));
        for (int j = 0; j < cells.size() && c1 + j < Cols() && c1 + j <= std::max(c2, c1); ++j)
            model_->CellAt(r1 + i, c1 + j).text = cells[j];
    }
    // The loop writes the cells directly, so the view hears of the whole block once instead of
    // once a cell.
    model_->CellsChanged(r1, c1, r2, c2);
}

bool FlexGrid::SaveGrid(const QString& path) const
{
    // Written to a temporary file and moved into place, so a failure leaves no half-written file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    // Pins how Qt encodes strings and variants; LoadGrid sets the same version, whatever Qt the
    // program is built with.
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << kVersion;
    out << qint32(Rows()) << qint32(Cols()) << qint32(FixedRows()) << qint32(FixedCols());
    out << qint32(model_->outlineCol) << qint32(model_->MergeCells()) << model_->wordWrap;
    for (int c = 0; c < Cols(); ++c) {
        const Column& col = model_->ColAt(c);
        out << col.key << qint32(col.dataType) << col.format << col.comboList << col.editMask << col.hidden
            << col.merge << qint32(ColWidth(c)) << qint32(col.alignment) << col.data;
    }
    for (int r = 0; r < Rows(); ++r) {
        const grid::Row& row = model_->RowAt(r);
        out << row.data << qint32(row.level) << row.collapsed << row.hidden
            << qint32(row.height < 0 ? -1 : PixelsToTwipsY(row.height));
        for (int c = 0; c < Cols(); ++c) {
            const grid::Cell& cell = row.cells[std::size_t(c)];
            // The flag tells the reader whether the optional block follows; without it the next
            // cell's text would be read as part of this one.
            out << cell.text << bool(cell.extra);
            if (cell.extra) {
                const CellExtra& x = *cell.extra;
                out << x.data << x.backColor << x.foreColor << qint8(x.bold) << qint8(x.italic) << qint32(x.check)
                    << x.picture << qint32(x.alignment);
            }
        }
    }
    // Leaving without commit discards the temporary file, so an earlier file at this path stays.
    if (out.status() != QDataStream::Ok)
        return false;
    return file.commit();
}

bool FlexGrid::LoadGrid(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_0);
    QByteArray magic;
    qint32 version = 0, rows = 0, cols = 0, fixedRows = 0, fixedCols = 0, outlineCol = 0, merge = 0;
    bool wrap = false;
    in >> magic >> version;
    if (magic != kMagic || version < 1 || version > kVersion)
        return false;
    in >> rows >> cols >> fixedRows >> fixedCols >> outlineCol >> merge >> wrap;
    if (in.status() != QDataStream::Ok || rows < 0 || cols < 0 || rows > kMaxRows || cols > kMaxCols
        || qint64(rows) * cols > kMaxCells || fixedRows < 0 || fixedRows > rows || fixedCols < 0 || fixedCols > cols)
        return false;

    // Everything is read before the grid changes, so a damaged file leaves the grid as it was.
    std::vector<Column> columns(std::size_t(cols), Column{});
    std::vector<qint32> widths(static_cast<std::size_t>(cols));
    for (int c = 0; c < cols; ++c) {
        Column& col = columns[std::size_t(c)];
        qint32 type = 0, alignment = -1;
        in >> col.key >> type >> col.format >> col.comboList >> col.editMask >> col.hidden >> col.merge
            >> widths[std::size_t(c)] >> alignment >> col.data;
        col.dataType = type;
        col.alignment = alignment;
    }
    std::vector<grid::Row> data;
    // The row count comes from the file and is not yet backed by data, so at most a million rows
    // are reserved ahead; beyond that the vector grows as rows are really read.
    data.reserve(std::size_t(std::min(rows, 1'000'000)));
    std::vector<qint32> heights;
    for (int r = 0; r < rows && in.status() == QDataStream::Ok; ++r) {
        grid::Row row;
        qint32 level = 0, height = -1;
        in >> row.data >> level >> row.collapsed >> row.hidden >> height;
        row.level = std::max(level, 0);
        heights.push_back(height);
        row.cells.resize(std::size_t(cols));
        for (int c = 0; c < cols && in.status() == QDataStream::Ok; ++c) {
            grid::Cell& cell = row.cells[std::size_t(c)];
            bool hasExtra = false;
            in >> cell.text >> hasExtra;
            if (hasExtra) {
                CellExtra& x = cell.Extra();
                qint8 bold = -1, italic = -1;
                qint32 check = 0, alignment = -1;
                in >> x.data >> x.backColor >> x.foreColor >> bold >> italic >> check >> x.picture;
                // Version 1 has no alignment here. Reading one would shift the values after it; -1
                // stays and means the cell has none of its own.
                if (version >= 2)
                    in >> alignment;
                x.alignment = std::max(alignment, qint32(-1));
                x.bold = bold;
                x.italic = italic;
                x.check = CheckState(std::clamp(check, 0, 2));
            }
        }
        data.push_back(std::move(row));
    }
    if (in.status() != QDataStream::Ok || int(data.size()) != rows)
        return false;

    const bool wasRedraw = Redraw();
    SetRedraw(false);
    // Dropping the old rows first spares SetCols from resizing cells that are about to go, and
    // takes their levels out of the model's outline count.
    model_->SetRows(0);
    model_->SetFixedRows(0);
    model_->SetCols(cols);
    for (int c = 0; c < cols; ++c)
        model_->ColAt(c) = columns[std::size_t(c)];
    model_->SetRows(rows);
    for (int r = 0; r < rows; ++r) {
        grid::Row& target = model_->RowAt(r);
        target = std::move(data[std::size_t(r)]);
        // The level goes in through SetLevel from 0, because that call counts outline rows by the
        // change it sees. Left at its loaded value, the row would never be counted.
        const int level = target.level;
        target.level = 0;
        model_->SetLevel(r, level);
        target.height = heights[std::size_t(r)] < 0 ? -1 : TwipsToPixelsY(heights[std::size_t(r)]);
    }
    // These follow the rows and columns: SetFixedCols clamps to the columns present, and
    // SetFixedRows would add rows if there were too few.
    model_->SetFixedRows(fixedRows);
    model_->SetFixedCols(fixedCols);
    model_->outlineCol = outlineCol;
    model_->SetMergeCells(merge);
    SetWordWrap(wrap);
    for (int c = 0; c < cols; ++c)
        model_->ColAt(c).width = widths[std::size_t(c)] < 0 ? -1 : TwipsToPixelsX(widths[std::size_t(c)]);
    // Switched on even for a grid that was suspended, then suspended again, so the caller's later
    // SetRedraw(true) still has something to end.
    SetRedraw(true);
    if (!wasRedraw)
        SetRedraw(false);
    return true;
}
