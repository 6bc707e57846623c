// The print document's state, pages and display lists.
#include "platform/print/PrintDoc.h"

#include <QStringList>

namespace print {

PrintDoc::PrintDoc()
{
    m_headerFont.size = 10;
}

PrintDoc::~PrintDoc() = default;

double PrintDoc::PageWidth() const
{
    return m_orientation == 1 ? PaperHeight : PaperWidth;
}

double PrintDoc::PageHeight() const
{
    return m_orientation == 1 ? PaperWidth : PaperHeight;
}

void PrintDoc::SetOrientation(int orientation)
{
    // Any value but 1 counts as portrait, so the comparisons with 1 elsewhere are enough.
    m_orientation = orientation == 1 ? 1 : 0;
    // A page with nothing on it yet takes the new orientation at once.
    if (m_started && m_overlay == 0 && !m_pages.empty() && m_pages.back().ops.empty()) {
        PrintPage& p = m_pages.back();
        p.orientation = m_orientation;
        p.width = PageWidth();
        p.height = PageHeight();
    }
}

namespace {
// A text margin replaces the margin only when it is a measure.
bool SetMeasure(double& margin, const QString& text)
{
    // ParseMeasure gives -1 for text that is no measure, so zero is still accepted as a margin.
    const double v = ParseMeasure(text);
    if (v < 0)
        return false;
    margin = v;
    return true;
}
} // namespace

bool PrintDoc::SetMarginLeft(const QString& m) { return SetMeasure(m_marginLeft, m); }
bool PrintDoc::SetMarginTop(const QString& m) { return SetMeasure(m_marginTop, m); }
bool PrintDoc::SetMarginRight(const QString& m) { return SetMeasure(m_marginRight, m); }
bool PrintDoc::SetMarginBottom(const QString& m) { return SetMeasure(m_marginBottom, m); }

PrintPage PrintDoc::NewPageRecord() const
{
    PrintPage p;
    p.orientation = m_orientation;
    p.width = PageWidth();
    p.height = PageHeight();
    FinishPage(p);
    return p;
}

// Runs when a page is begun and again when NewPage or EndDoc leaves it, so a header or margin set
// while the page is being laid out still reaches it. A stamped page keeps its header, footer and
// header font but still takes the margins.
void PrintDoc::FinishPage(PrintPage& page) const
{
    if (!page.headerStamped) {
        page.header = m_header;
        page.footer = m_footer;
        page.headerFont = m_headerFont;
    }
    page.marginLeft = m_marginLeft;
    page.marginTop = m_marginTop;
    page.marginRight = m_marginRight;
    page.marginBottom = m_marginBottom;
}

void PrintDoc::StampHeaderFooter(int first, int last)
{
    // The range is cut to the pages there are; a first beyond last changes nothing.
    for (int page = qMax(1, first); page <= qMin(last, PageCount()); ++page) {
        PrintPage& p = m_pages[size_t(page - 1)];
        p.header = m_header;
        p.footer = m_footer;
        p.headerFont = m_headerFont;
        p.headerStamped = true;
    }
}

void PrintDoc::StartDoc()
{
    // Starting again throws away the pages of the document before.
    m_pages.clear();
    m_overlay = 0;
    m_started = true;
    m_pages.push_back(NewPageRecord());
    m_x = m_marginLeft;
    m_y = m_marginTop;
    // Called last, when the new page is already counted and the position is at its top-left
    // margins.
    if (m_pageHook)
        m_pageHook(PageCount());
}

void PrintDoc::NewPage()
{
    // This also holds after EndDoc: a new document begins and the finished pages are dropped.
    if (!m_started) {
        StartDoc();
        return;
    }
    // Must come before the hook, or CurrentPage would still name the page drawn over.
    EndOverlay();
    FinishPage(m_pages.back());
    m_pages.push_back(NewPageRecord());
    m_x = m_marginLeft;
    m_y = m_marginTop;
    if (m_pageHook)
        m_pageHook(PageCount());
}

bool PrintDoc::DropLastPage()
{
    if (!m_started || m_overlay > 0 || m_pages.size() < 2)
        return false;
    // The position stays as it was; what is drawn next goes onto the page before.
    m_pages.pop_back();
    return true;
}

void PrintDoc::EndDoc()
{
    if (!m_started)
        return;
    EndOverlay();
    FinishPage(m_pages.back());
    // The pages are kept, so they can still be counted, read and replayed.
    m_started = false;
}

int PrintDoc::CurrentPage() const
{
    if (m_overlay > 0)
        return m_overlay;
    return int(m_pages.size());
}

bool PrintDoc::StartOverlay(int page)
{
    // A refused page number leaves the current target as it was.
    if (page < 1 || page > PageCount())
        return false;
    m_overlay = page;
    return true;
}

void PrintDoc::EndOverlay()
{
    m_overlay = 0;
}

// Where drawing goes: the page drawn over, else the last one. The pointer holds only until m_pages
// changes, as adding a page may move them all.
PrintPage* PrintDoc::Target()
{
    if (m_pages.empty())
        StartDoc();
    return m_overlay > 0 ? &m_pages[size_t(m_overlay - 1)] : &m_pages.back();
}

void PrintDoc::Add(PrintOp op)
{
    // Fetched even when discarding, since this is what starts the document on the first drawing.
    PrintPage* page = Target();
    if (!m_discard)
        page->ops.push_back(std::move(op));
}

double PrintDoc::TextWidth(const QString& text) const
{
    return print::TextWidth(m_font, text);
}

double PrintDoc::TextHeight() const
{
    return LineHeight(m_font);
}

void PrintDoc::PrintText(const QString& text)
{
    PrintOp op;
    op.kind = PrintOp::Text;
    op.x1 = m_x;
    op.y1 = m_y;
    op.text = text;
    op.font = m_font;
    op.color = m_textColor;
    const double w = TextWidth(text);
    Add(std::move(op));
    m_x += w;
}

void PrintDoc::PrintParagraph(const QString& text)
{
    const double line = TextHeight();
    const double right = PageWidth() - m_marginRight;
    const double bottom = PageHeight() - m_marginBottom;
    auto emitLine = [&](const QString& s) {
        // The second test lets a line too tall for the page print at the top margin; without it
        // such a line would leave an empty page behind.
        if (m_y + line > bottom && m_y > m_marginTop)
            NewPage();
        if (!s.isEmpty())
            PrintText(s);
        // Only the first line starts at the caller's x, say after a label; the wrap test below
        // counts from m_x for that reason.
        m_x = m_marginLeft;
        m_y += line;
    };
    QString norm = text;
    // "\r\n" goes first, otherwise each such pair would become two breaks and add an empty line.
    norm.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QStringList paragraphs = norm.split(u'\n');
    for (const QString& para : paragraphs) {
        const QStringList words = para.split(u' ');
        QString current;
        for (const QString& w : words) {
            const QString candidate = current.isEmpty() ? w : current + u' ' + w;
            // A line takes at least one word, so a word wider than the space is not split but runs
            // past the right margin.
            if (!current.isEmpty() && m_x + TextWidth(candidate) > right) {
                emitLine(current);
                current = w;
            } else {
                current = candidate;
            }
        }
        // Prints what is left of the paragraph. An empty one still moves y down a line, so a text
        // ending in a line break adds a blank line.
        emitLine(current);
    }
}

void PrintDoc::DrawLine(double x1, double y1, double x2, double y2)
{
    PrintOp op;
    op.kind = PrintOp::Line;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    // No colour is set, so lines keep PrintOp's black whatever the text colour is.
    op.penWidth = m_penWidth;
    Add(std::move(op));
}

void PrintDoc::DrawRectangle(double x1, double y1, double x2, double y2)
{
    PrintOp op;
    op.kind = PrintOp::Rect;
    // Sorted, so the corners may be given in any order and (x1, y1) is the top left.
    op.x1 = qMin(x1, x2);
    op.y1 = qMin(y1, y2);
    op.x2 = qMax(x1, x2);
    op.y2 = qMax(y1, y2);
    op.color = m_fillColor;
    op.filled = m_fillStyle == 0;
    op.penWidth = m_penWidth;
    Add(std::move(op));
}

void PrintDoc::DrawPicture(const QImage& picture, double x, double y, double width, double height)
{
    if (picture.isNull())
        return;
    // One negative measure is enough for both to be replaced.
    if (width < 0 || height < 0) {
        // Its own size: pixels at the picture's resolution (screen resolution when it has none).
        const double dpiX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() * 0.0254 : 96;
        const double dpiY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() * 0.0254 : 96;
        // 192 pixels at 96 to the inch give 192 * 1440 / 96 = 2880 twips, two inches.
        width = picture.width() * 1440.0 / dpiX;
        height = picture.height() * 1440.0 / dpiY;
    }
    PrintOp op;
    op.kind = PrintOp::Picture;
    op.x1 = x;
    op.y1 = y;
    op.x2 = x + width;
    op.y2 = y + height;
    op.picture = picture;
    Add(std::move(op));
}

} // namespace print
