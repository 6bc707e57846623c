/*
 * Shows a print document as a column of pages on a grey desk, scrolled in pixels while the pages
 * are measured in twips. Scale links the two units, and PageTop stacks the pages with it; scroll
 * ranges, page lookup and painting all build on these two. Changes of document or zoom go through
 * Refresh, which sets the scroll bars before it asks for a repaint. Painting hands each page in
 * view to the document's own RenderPage, so the preview shows the ops that printing replays.
 */
#include "platform/print/ui/PrintPreview.h"

#include "platform/print/PrintDoc.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <cmath>

namespace print {

namespace {
constexpr int Gap = 12;   // pixels between pages and around them
}

PrintPreview::PrintPreview(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    viewport()->setPalette(pal);
    // The sideways range depends on the pages in view, so it is worked out again whenever the view
    // moves up or down.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &PrintPreview::UpdateHorizontalRange);
}

void PrintPreview::SetDocument(const PrintDoc* doc)
{
    // Later paints and scrolls read the document through this pointer, so it must stay alive while
    // shown. Null empties the view.
    m_doc = doc;
    Refresh();
}

void PrintPreview::SetZoom(double percent)
{
    m_zoom = qBound(5.0, percent, 800.0);
    m_mode = ZoomPercentage;
    Refresh();
}

void PrintPreview::SetZoomMode(int mode)
{
    // An unknown mode falls back to the percentage, and m_zoom keeps its last value through the
    // fitting modes.
    m_mode = (mode >= ZoomPercentage && mode <= ZoomWholePage) ? mode : ZoomPercentage;
    Refresh();
}

double PrintPreview::Scale() const
{
    // Pixels per twip: at 96 dpi and 50 percent, a page 12240 twips wide takes 408 pixels.
    const double screen = logicalDpiX() / 1440.0;
    if (!m_doc || m_mode == ZoomPercentage)
        return screen * m_zoom / 100.0;
    // The first page sets the scale for all in the fitting modes. The qMax below keeps the scale
    // above zero in a tiny viewport.
    const double w = m_doc->PageCount() > 0 ? m_doc->Page(1).width : PaperWidth;
    const double h = m_doc->PageCount() > 0 ? m_doc->Page(1).height : PaperHeight;
    const double byWidth = qMax(1, viewport()->width() - 2 * Gap) / w;
    if (m_mode == ZoomPageWidth)
        return byWidth;
    return qMin(byWidth, qMax(1, viewport()->height() - 2 * Gap) / h);
}

int PrintPreview::PageFitWidth() const
{
    // In the fitting modes the scale itself comes from the viewport's width, so there is no width
    // to ask for, and 0 says so.
    if (m_mode != ZoomPercentage)
        return 0;
    const double s = Scale();
    double page = PaperWidth * s;
    if (m_doc)
        for (int n = 1; n <= m_doc->PageCount(); ++n)
            page = qMax(page, m_doc->Page(n).width * s);
    // The page, the desk around it, its shadow, the frame and the scroll bar beside it.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return int(std::ceil(page)) + 2 * Gap + 3 + 2 * frameWidth() + scrollBar;
}

double PrintPreview::PageTop(int page) const
{
    // One page past the last gives the height of the whole column, which UpdateScrollBars uses.
    // Pages 1000 pixels high start at 12, 1024 and 2036.
    double y = Gap;
    const double s = Scale();
    for (int n = 1; n < page && m_doc && n <= m_doc->PageCount(); ++n)
        y += m_doc->Page(n).height * s + Gap;
    return y;
}

int PrintPreview::PreviewPage() const
{
    if (!m_doc || m_doc->PageCount() == 0)
        return 0;
    const int top = verticalScrollBar()->value();
    // The page in view is the first whose successor starts more than a gap below the view's top.
    // With pages 1000 pixels high, a scroll value of 1012 gives page 2.
    for (int n = 1; n <= m_doc->PageCount(); ++n)
        if (PageTop(n + 1) > top + Gap)
            return n;
    return m_doc->PageCount();
}

void PrintPreview::SetPreviewPage(int page)
{
    if (!m_doc || m_doc->PageCount() == 0)
        return;
    page = qBound(1, page, m_doc->PageCount());
    verticalScrollBar()->setValue(int(PageTop(page)) - Gap);
}

void PrintPreview::Refresh()
{
    UpdateScrollBars();
    viewport()->update();
}

void PrintPreview::UpdateScrollBars()
{
    const int count = m_doc ? m_doc->PageCount() : 0;
    const double height = PageTop(count + 1);
    verticalScrollBar()->setRange(0, qMax(0, int(height) - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(40);
    // Called directly because a new range need not change the vertical value, and then no signal
    // comes.
    UpdateHorizontalRange();
}

void PrintPreview::UpdateHorizontalRange()
{
    // The pages in view set how far the view scrolls sideways: a portrait page among landscape
    // ones does not scroll on into the empty desk beside it. The band is the whole widget's
    // height, which the horizontal bar's showing does not change, so that its showing never
    // changes the pages counted.
    const double s = Scale();
    const int top = verticalScrollBar()->value();
    const int bottom = top + height();
    double widest = 0;
    double y = Gap;
    // Walks the pages in the layout of PageTop, adding up heights from the first page but taking
    // widths only from those that reach into the band.
    for (int n = 1; m_doc && n <= m_doc->PageCount() && y < bottom; ++n) {
        const PrintPage& page = m_doc->Page(n);
        if (y + page.height * s > top)
            widest = qMax(widest, page.width * s);
        y += page.height * s + Gap;
    }
    if (widest <= 0)
        widest = PaperWidth * s;
    horizontalScrollBar()->setRange(0, qMax(0, int(std::ceil(widest)) + 2 * Gap - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void PrintPreview::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The viewport's size enters both ranges and, in the fitting modes, the scale.
    UpdateScrollBars();
}

void PrintPreview::paintEvent(QPaintEvent* event)
{
    if (!m_doc)
        return;
    QPainter p(viewport());
    const double s = Scale();
    const int dx = horizontalScrollBar()->value();
    const int dy = verticalScrollBar()->value();
    const QRect visible = event->rect();
    for (int n = 1; n <= m_doc->PageCount(); ++n) {
        const PrintPage& page = m_doc->Page(n);
        const QRectF box(Gap - dx, PageTop(n) - dy, page.width * s, page.height * s);
        // Pages run downwards, so those above the area to repaint are skipped and the first one
        // below it ends the loop.
        if (box.bottom() < visible.top())
            continue;
        if (box.top() > visible.bottom())
            break;
        p.fillRect(box.translated(3, 3), QColor(64, 64, 64));
        p.fillRect(box, Qt::white);
        p.save();
        // The clip is set in pixels, before the transform moves the origin to the page's corner
        // and makes one unit a twip, as RenderPage expects. Restoring brings back pixels for the
        // next page.
        p.setClipRect(box);
        p.translate(box.topLeft());
        p.scale(s, s);
        m_doc->RenderPage(p, n);
        p.restore();
    }
}

} // namespace print
