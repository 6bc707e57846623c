// FlexGrid: the fixed columns stay at the left while the other columns scroll across. The view
// scrolls as usual; the fixed columns' cells (and their part of the heading) are drawn again over
// the left edge, and positions there are taken as the fixed columns'.
#include "platform/grid/FlexGrid.h"
#include "platform/grid/FlexGridParts.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

using namespace grid;

namespace {
// A press this close right of the fixed columns still takes the last one's edge, to size it.
constexpr int kGripPx = 3;
} // namespace

int FlexGrid::FrozenWidth() const
{
    const int fixed = model_->FixedCols();
    if (fixed <= 0 || fixed >= Cols())
        return 0;
    int width = 0;
    for (int c = 0; c < fixed; ++c)
        if (!header_->isSectionHidden(c))
            width += header_->sectionSize(c);
    // Fixed columns as wide as the window would leave nothing to scroll into view: they scroll.
    return width < viewport()->width() ? width : 0;
}

int FlexGrid::FrozenShift() const
{
    const int offset = horizontalOffset();
    return offset > 0 && FrozenWidth() > 0 ? offset : 0;
}

int FlexGrid::ColumnAtPx(int x) const
{
    const int shift = FrozenShift();
    if (shift > 0 && x >= 0 && x < FrozenWidth())
        return columnAt(x - shift);
    return columnAt(x);
}

int FlexGrid::HeadingColumnAtPx(int x) const
{
    const int shift = FrozenShift();
    if (shift > 0 && x >= 0 && x < FrozenWidth())
        return header_->logicalIndexAt(x - shift);
    return header_->logicalIndexAt(x);
}

int FlexGrid::HeadingLeftPx(int col) const
{
    const int shift = FrozenShift();
    const int x = header_->sectionViewportPosition(col);
    return shift > 0 && header_->sectionPosition(col) < FrozenWidth() ? x + shift : x;
}

QModelIndex FlexGrid::indexAt(const QPoint& pos) const
{
    const int shift = FrozenShift();
    if (shift > 0 && pos.x() >= 0 && pos.x() < FrozenWidth())
        return QTableView::indexAt(QPoint(pos.x() - shift, pos.y()));
    return QTableView::indexAt(pos);
}

QRect FlexGrid::visualRect(const QModelIndex& index) const
{
    QRect r = QTableView::visualRect(index);
    const int shift = FrozenShift();
    // A cell (or merged block) starting among the fixed columns shows where it would unscrolled.
    if (shift > 0 && r.isValid() && r.left() + shift < FrozenWidth())
        r.translate(shift, 0);
    return r;
}

void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    const int width = FrozenWidth();
    if (width <= 0 || !index.isValid()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    const int across = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    const int left = header_->sectionPosition(index.column());
    if (left < width) {
        // A fixed cell is always in view across; only the rows scroll.
        horizontalScrollBar()->setValue(across);
        return;
    }
    // The others come into view right of the fixed columns, not under them.
    if (left - horizontalScrollBar()->value() < width)
        horizontalScrollBar()->setValue(left - width);
}

QRegion FlexGrid::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region = QTableView::visualRegionForSelection(selection);
    if (FrozenShift() > 0)
        region += QRect(0, 0, FrozenWidth(), viewport()->height());
    return region;
}

void FlexGrid::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (FrozenShift() > 0)
        PaintFrozen(event);
}

void FlexGrid::PaintFrozen(QPaintEvent* event)
{
    const int width = FrozenWidth();
    const QRect area = event->rect().intersected(QRect(0, 0, width, viewport()->height()));
    const int fixed = std::min(model_->FixedCols(), Cols());
    if (area.isEmpty() || fixed <= 0)
        return;
    QPainter painter(viewport());
    painter.setClipRect(area);
    painter.fillRect(area, viewport()->palette().brush(viewport()->backgroundRole()));
    const int first = rowAt(area.top());
    if (first < 0)
        return;
    int last = rowAt(area.bottom());
    if (last < 0)
        last = model_->rowCount() - 1;
    QStyleOptionViewItem base;
    initViewItemOption(&base);
    base.palette.setCurrentColorGroup(!isEnabled()       ? QPalette::Disabled
                                      : isActiveWindow() ? QPalette::Active
                                                         : QPalette::Inactive);
    const QPen linePen(QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &base, this))), 1,
                       gridStyle());
    const QModelIndex current = currentIndex();
    const bool focus = hasFocus() || viewport()->hasFocus();
    std::vector<QPoint> drawn;   // merged blocks are drawn once
    for (int r = first; r <= last; ++r) {
        if (isRowHidden(r))
            continue;
        for (int c = 0; c < fixed; ++c) {
            if (isColumnHidden(c))
                continue;
            const QRect rect = visualRect(model_->index(r, c));
            if (!rect.isValid() || std::find(drawn.begin(), drawn.end(), rect.topLeft()) != drawn.end())
                continue;
            drawn.push_back(rect.topLeft());
            const QModelIndex idx = indexAt(rect.topLeft());
            if (!idx.isValid())
                continue;
            QStyleOptionViewItem opt = base;
            opt.rect = rect;
            if (selectionModel()->isSelected(idx))
                opt.state |= QStyle::State_Selected;
            if (focus && idx == current)
                opt.state |= QStyle::State_HasFocus;
            style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &opt, &painter, this);
            itemDelegateForIndex(idx)->paint(&painter, opt, idx);
            if (showGrid()) {
                painter.save();
                painter.setPen(linePen);
                painter.drawLine(rect.right() + 1, rect.top(), rect.right() + 1, rect.bottom() + 1);
                painter.drawLine(rect.left(), rect.bottom() + 1, rect.right() + 1, rect.bottom() + 1);
                painter.restore();
            }
        }
    }
}

int FlexGrid::FrozenEdgeAt(int x) const
{
    const int grip = std::max(kGripPx, header_->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, header_));
    for (int c = std::min(model_->FixedCols(), Cols()) - 1; c >= 0; --c) {
        if (header_->isSectionHidden(c))
            continue;
        const int right = header_->sectionPosition(c) + header_->sectionSize(c);
        if (std::abs(x - right) <= grip)
            return header_->sectionResizeMode(c) == QHeaderView::Interactive ? c : -1;
    }
    return -1;
}

bool FlexGrid::HeadingMouse(QEvent* event)
{
    // The heading finds sections and their edges by scrolled position and takes no drag left of
    // its start, so over the fixed columns the grid sizes them itself and passes presses on at
    // the fixed column's scrolled place.
    auto* me = static_cast<QMouseEvent*>(event);
    const int shift = FrozenShift();
    const int x = qRound(me->position().x());
    const bool overFixed = shift > 0 && x < FrozenWidth() + kGripPx;
    switch (event->type()) {
    case QEvent::MouseMove:
        if (sizingCol_ >= 0) {
            header_->resizeSection(sizingCol_, std::max(header_->minimumSectionSize(), sizingWidth_ + x - sizingFrom_));
            return true;
        }
        if (me->buttons() != Qt::NoButton)
            return headingPressFrozen_;
        if (!overFixed)
            return false;
        if (FrozenEdgeAt(x) >= 0)
            header_->setCursor(Qt::SplitHCursor);
        else
            header_->unsetCursor();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        headingPressFrozen_ = overFixed;
        if (!overFixed)
            return false;
        if (me->button() == Qt::LeftButton && event->type() == QEvent::MouseButtonPress && FrozenEdgeAt(x) >= 0) {
            sizingCol_ = FrozenEdgeAt(x);
            sizingFrom_ = x;
            sizingWidth_ = header_->sectionSize(sizingCol_);
            userResizing_ = true;
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (sizingCol_ >= 0) {
            sizingCol_ = -1;
            userResizing_ = false;
            headingPressFrozen_ = false;
            return true;
        }
        if (!headingPressFrozen_)
            return false;
        if (me->buttons() == Qt::NoButton)
            headingPressFrozen_ = false;
        break;
    default:
        return false;
    }
    QMouseEvent shifted(me->type(), me->position() - QPointF(shift, 0), me->scenePosition(), me->globalPosition(),
                        me->button(), me->buttons(), me->modifiers(), me->pointingDevice());
    forwarding_ = true;
    QCoreApplication::sendEvent(header_->viewport(), &shifted);
    forwarding_ = false;
    event->setAccepted(shifted.isAccepted());
    return true;
}

namespace grid {

void FlexGridHeader::paintEvent(QPaintEvent* event)
{
    QHeaderView::paintEvent(event);
    if (grid_->FrozenShift() <= 0)
        return;
    const QRect area = event->rect().intersected(QRect(0, 0, grid_->FrozenWidth(), viewport()->height()));
    if (area.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setClipRect(area);
    painter.fillRect(area, palette().brush(QPalette::Button));
    const int fixed = std::min(grid_->GridModel()->FixedCols(), count());
    for (int c = 0; c < fixed; ++c) {
        if (isSectionHidden(c))
            continue;
        painter.save();
        paintSection(&painter, QRect(sectionPosition(c), 0, sectionSize(c), viewport()->height()), c);
        painter.restore();
    }
}

} // namespace grid
