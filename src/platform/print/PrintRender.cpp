// Replaying the print document's pages on painters, paged devices and PDF files.
#include "platform/print/HeaderText.h"
#include "platform/print/PrintDoc.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace print {

namespace {

// Widths and end points are in twips, as the painter is already scaled. The flat cap ends a line
// exactly at its end points, where Qt's default square cap would run on by half the pen's width.
// The pen is black whatever op.color says; that colour serves texts and filled rectangles.
QPen LinePen(const PrintOp& op)
{
    QPen pen(Qt::black);
    pen.setWidthF(op.penWidth);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

double BlockHeight(const HeaderPart& part, const FontSpec& font)
{
    double h = 0;
    for (const HeaderLine& line : part.lines) {
        double lh = 0;
        FontSpec f = font;
        for (const HeaderRun& r : line.runs) {
            f.size = r.size;
            lh = qMax(lh, LineHeight(f));
        }
        // A line without runs still counts with the base font's height, as in DrawPart, so blank
        // lines keep their space.
        if (line.runs.isEmpty()) {
            lh = LineHeight(font);
        }
        h += lh;
    }
    return h;
}

// Draws one part of a header or footer: left (0), centre (1) or right (2) between the margins.
void DrawPart(QPainter& p, const HeaderPart& part, int align, const FontSpec& font, double left,
              double right, double top)
{
    // Each line takes two passes: the first finds its width, height and greatest ascent, the
    // second draws. Runs of different sizes thus share one baseline: with ascents of 150 and 300,
    // both are drawn at y + 300.
    double y = top;
    for (const HeaderLine& line : part.lines) {
        double width = 0, lh = 0, ascent = 0;
        FontSpec f = font;
        for (const HeaderRun& r : line.runs) {
            f.size = r.size;
            f.bold = r.bold;
            width += TextWidth(f, r.text);
            lh = qMax(lh, LineHeight(f));
            ascent = qMax(ascent, Ascent(f));
        }
        if (line.runs.isEmpty())
            lh = LineHeight(font);
        const int a = line.centred ? 1 : align;
        double x = a == 0 ? left : a == 1 ? (left + right - width) / 2 : right - width;
        for (const HeaderRun& r : line.runs) {
            f.size = r.size;
            f.bold = r.bold;
            p.setFont(DrawFont(f, PlainText(r.text)));
            p.drawText(QPointF(x, y + ascent), r.text);
            x += TextWidth(f, r.text);
        }
        y += lh;
    }
}

void DrawHeaderFooter(QPainter& p, const PrintPage& page, int number)
{
    const double left = page.marginLeft;
    const double right = page.width - page.marginRight;
    p.setPen(Qt::black);
    if (!page.header.isEmpty()) {
        const auto parts = ParseHeaderText(page.header, page.headerFont, number);
        for (int i = 0; i < 3; ++i) {
            const double h = BlockHeight(parts[i], page.headerFont);
            // The block is centred in the top margin: a margin of 1440 and a block of 480 give a
            // top of 480. A block higher than the margin starts at the page's edge, not above it.
            DrawPart(p, parts[i], i, page.headerFont, left, right, qMax(0.0, (page.marginTop - h) / 2));
        }
    }
    if (!page.footer.isEmpty()) {
        const auto parts = ParseHeaderText(page.footer, page.headerFont, number);
        for (int i = 0; i < 3; ++i) {
            const double h = BlockHeight(parts[i], page.headerFont);
            const double top = page.height - page.marginBottom + qMax(0.0, (page.marginBottom - h) / 2);
            DrawPart(p, parts[i], i, page.headerFont, left, right, top);
        }
    }
}

} // namespace

// Pages count from 1, and a number out of range draws nothing. The caller scales the painter so
// that one unit is a twip; save and restore give it back its own pen, font and transform.
void PrintDoc::RenderPage(QPainter& p, int number) const
{
    if (number < 1 || number > PageCount())
        return;
    const PrintPage& page = m_pages[size_t(number - 1)];
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // A font change costs the PDF engine a look-up; most texts share the font of the one before.
    const FontSpec* font = nullptr;
    bool fontPlain = false;
    for (const PrintOp& op : page.ops) {
        switch (op.kind) {
        case PrintOp::Text: {
            p.setPen(op.color);
            const bool plain = PlainText(op.text);
            // The pointer refers into page.ops, which does not change during the loop. The plain
            // flag is compared too, because one FontSpec stands for two QFonts, shaped and plain.
            if (!font || !(*font == op.font) || plain != fontPlain) {
                p.setFont(DrawFont(op.font, plain));
                font = &op.font;
                fontPlain = plain;
            }
            // An op's y1 is the top of its text, but drawText wants the baseline, hence the
            // ascent.
            p.drawText(QPointF(op.x1, op.y1 + Ascent(op.font)), op.text);
            break;
        }
        case PrintOp::Line:
            p.setPen(LinePen(op));
            p.drawLine(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2));
            break;
        case PrintOp::Rect:
            p.setPen(LinePen(op));
            p.setBrush(op.filled ? QBrush(op.color) : QBrush(Qt::NoBrush));
            p.drawRect(QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2)));
            p.setBrush(Qt::NoBrush);
            break;
        case PrintOp::Picture:
            p.drawImage(QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2)), op.picture);
            break;
        }
    }
    DrawHeaderFooter(p, page, number);
    p.restore();
}

bool PrintDoc::RenderPages(QPagedPaintDevice& device, int first, int last, QString* error) const
{
    // An empty document leaves first at 1 and last at 0: the loop is skipped, and the device still
    // gets the one blank page that begin opens, in the document's own orientation.
    first = qMax(1, first);
    last = qMin(PageCount(), last);
    auto layoutOf = [](int orientation) {
        return QPageLayout(QPageSize(QPageSize::Letter),
                           orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0));
    };
    const int firstOrientation = first <= last ? m_pages[size_t(first - 1)].orientation : m_orientation;
    // A layout applies to pages begun after it is set, so it comes before begin here and before
    // newPage in the loop.
    device.setPageLayout(layoutOf(firstOrientation));
    QPainter p;
    if (!p.begin(&device)) {
        if (error)
            *error = QStringLiteral("The printer or file cannot be written.");
        return false;
    }
    for (int n = first; n <= last; ++n) {
        const PrintPage& page = m_pages[size_t(n - 1)];
        if (n > first) {
            device.setPageLayout(layoutOf(page.orientation));
            if (!device.newPage()) {
                if (error)
                    *error = QStringLiteral("The printer or file cannot take another page.");
                p.end();
                return false;
            }
        }
        // Scaling multiplies onto the current transform, so it is reset first. At 600 dpi the
        // factor is 600 / 1440, and 1440 twips become 600 device units.
        p.resetTransform();
        p.scale(device.logicalDpiX() / 1440.0, device.logicalDpiY() / 1440.0);
        RenderPage(p, n);
    }
    if (!p.end()) {
        if (error)
            *error = QStringLiteral("The printer or file could not be finished.");
        return false;
    }
    return true;
}

bool PrintDoc::WritePdf(const QString& path, QString* error) const
{
    // QSaveFile writes to a temporary file and replaces the one at path only on commit, so a
    // failed print leaves an earlier file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    {
        // The inner block destroys the writer before the file is committed. At 1440 dpi one device
        // unit is one twip, so RenderPages scales by 1.
        QPdfWriter writer(&file);
        writer.setResolution(1440);
        writer.setCreator(QStringLiteral("KAVLO"));
        if (!RenderPages(writer, 1, qMax(1, PageCount()), error)) {
            file.cancelWriting();
            return false;
        }
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace print
