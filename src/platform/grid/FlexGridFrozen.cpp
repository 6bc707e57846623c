// FlexGrid: the fixed and frozen columns stay at the left while the other columns scroll across,
// and the frozen rows at the top while the others scroll down. The view scrolls as usual; the
// cells that stay (and the columns' part of the heading) are drawn again over the edge, and
// positions there are taken as theirs.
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
// The width of the frame that shows the grid has the keys.
constexpr int kFocusMarkPx = 2;
} // namespace

void FlexGrid::SetFrozenRows(int rows)
{
    frozenRows_ = std::max(0, rows);
    viewport()->update();
}

void FlexGrid::SetFrozenCols(int cols)
{
    frozenCols_ = std::max(0, cols);
    viewport()->update();
    header_->viewport()->update();
}

int FlexGrid::StayCols() const
{
    return std::min(model_->FixedCols() + frozenCols_, Cols());
}

int FlexGrid::FrozenWidth() const
{
    const int stay = model_->FixedCols() + frozenCols_;
    if (stay <= 0 || stay >= Cols())
        return 0;
    int width = 0;
    for (int c = 0; c < stay; ++c)
        if (!header_->isSectionHidden(c))
            width += header_->sectionSize(c);
    // Columns as wide as the window would leave nothing to scroll into view: they scroll.
    return width < viewport()->width() ? width : 0;
}

int FlexGrid::FrozenShift() const
{
    const int offset = horizontalOffset();
    return offset > 0 && FrozenWidth() > 0 ? offset : 0;
}

int FlexGrid::FrozenHeight() const
{
    if (frozenRows_ <= 0 || frozenRows_ >= model_->rowCount())
        return 0;
    int height = 0;
    for (int r = 0; r < frozenRows_; ++r)
        if (!isRowHidden(r))
            height += rowHeight(r);
    return height < viewport()->height() ? height : 0;
}

int FlexGrid::FrozenShiftY() const
{
    const int offset = verticalOffset();
    return offset > 0 && FrozenHeight() > 0 ? offset : 0;
}

QRect FlexGrid::ShownPart(const QModelIndex& index, const QRect& rect) const
{
    if (!index.isValid() || (rowSpan(index.row(), index.column()) <= 1 && columnSpan(index.row(), index.column()) <= 1))
        return rect;
    QRect shown = viewport()->rect();
    if (index.row() >= frozenRows_ && FrozenShiftY() > 0)
        shown.setTop(FrozenHeight());
    if (index.column() >= StayCols() && FrozenShift() > 0)
        shown.setLeft(FrozenWidth());
    return rect.intersected(shown);
}

int FlexGrid::ColumnAtPx(int x) const
{
    const int shift = FrozenShift();
    if (shift > 0 && x >= 0 && x < FrozenWidth())
        return columnAt(x - shift);
    return columnAt(x);
}

int FlexGrid::RowAtPx(int y) const
{
    const int shift = FrozenShiftY();
    if (shift > 0 && y >= 0 && y < FrozenHeight())
        return rowAt(y - shift);
    return rowAt(y);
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
    QPoint p = pos;
    const int shift = FrozenShift();
    if (shift > 0 && p.x() >= 0 && p.x() < FrozenWidth())
        p.rx() -= shift;
    const int shiftY = FrozenShiftY();
    if (shiftY > 0 && p.y() >= 0 && p.y() < FrozenHeight())
        p.ry() -= shiftY;
    return QTableView::indexAt(p);
}

QRect FlexGrid::visualRect(const QModelIndex& index) const
{
    QRect r = QTableView::visualRect(index);
    if (!r.isValid())
        return r;
    // A cell (or merged block) starting among the columns or rows that stay shows where it
    // would unscrolled.
    const int shift = FrozenShift();
    if (shift > 0 && r.left() + shift < FrozenWidth())
        r.translate(shift, 0);
    const int shiftY = FrozenShiftY();
    if (shiftY > 0 && r.top() + shiftY < FrozenHeight())
        r.translate(0, shiftY);
    return r;
}

void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    const int width = FrozenWidth();
    const int height = FrozenHeight();
    if ((width <= 0 && height <= 0) || !index.isValid()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    const int across = horizontalScrollBar()->value();
    const int down = verticalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (width > 0) {
        const int left = header_->sectionPosition(index.column());
        if (left < width)
            horizontalScrollBar()->setValue(across);   // a cell that stays is always in view across
        else if (left - horizontalScrollBar()->value() < width)
            horizontalScrollBar()->setValue(left - width);   // the others show right of them, not under
    }
    if (height > 0) {
        const QHeaderView* rows = verticalHeader();
        const int top = rows->sectionPosition(index.row());
        if (top < height) {
            verticalScrollBar()->setValue(down);
        } else if (top - rows->offset() < height) {
            // Scrolled by whole rows: the top row is the lowest that leaves the frozen rows'
            // height above the cell; the scroll bar counts the rows that show.
            int first = index.row();
            while (first > 0 && top - rows->sectionPosition(first) < height)
                --first;
            int value = 0;
            for (int r = 0; r < first; ++r)
                value += isRowHidden(r) ? 0 : 1;
            verticalScrollBar()->setValue(value);
        }
    }
}

QRegion FlexGrid::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region = QTableView::visualRegionForSelection(selection);
    if (FrozenShift() > 0)
        region += QRect(0, 0, FrozenWidth(), viewport()->height());
    if (FrozenShiftY() > 0)
        region += QRect(0, 0, viewport()->width(), FrozenHeight());
    return region;
}

void FlexGrid::paintEvent(QPaintEvent* event)
{
    painted_ = true;
    QTableView::paintEvent(event);
    if (FrozenShift() > 0 || FrozenShiftY() > 0)
        PaintFrozen(event);
    PaintFocusMark();
}

QRect FlexGrid::FocusMarkRect() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return {};
    QRect mark;
    QRect shown = viewport()->rect();
    if (selectionMode_ == SelectByRow || selectionMode_ == SelectListBox) {
        for (int c = 0; c < Cols(); ++c)
            if (!isColumnHidden(c))
                mark |= visualRect(model_->index(current.row(), c));
    } else {
        // A current cell in a hidden column is marked at the shown cell the arrows start from.
        const int col = ShownColFrom(current.column());
        if (col < 0)
            return {};
        mark = visualRect(model_->index(current.row(), col));
        // A cell scrolled beneath the columns that stay is marked where it shows, right of them.
        if (col >= StayCols() && FrozenShift() > 0)
            shown.setLeft(FrozenWidth());
    }
    if (current.row() >= frozenRows_ && FrozenShiftY() > 0)
        shown.setTop(FrozenHeight());
    return mark.intersected(shown);
}

void FlexGrid::PaintFocusMark()
{
    // The grid that has the keys says so: a frame round its current cell (its current row where
    // it selects whole rows), drawn over the selection in the text colour so that it shows on a
    // highlighted cell as on a plain one. An open editor shows the keys by its own cursor.
    if (!HasKeys())
        return;
    const QRect mark = FocusMarkRect();
    if (mark.width() < 4 || mark.height() < 4)
        return;
    QPainter painter(viewport());
    QPen pen(palette().color(QPalette::Active, QPalette::Text), kFocusMarkPx);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(mark).adjusted(kFocusMarkPx / 2.0, kFocusMarkPx / 2.0, -kFocusMarkPx / 2.0, -kFocusMarkPx / 2.0));
}

int FlexGrid::ShownColFrom(int col) const
{
    int shown = col;
    while (shown < Cols() && isColumnHidden(shown))
        ++shown;
    if (shown < Cols())
        return shown;
    for (shown = col; shown >= 0 && isColumnHidden(shown);)
        --shown;
    return shown;
}

bool FlexGrid::HasKeys() const
{
    return isEnabled() && (hasFocus() || viewport()->hasFocus()) && !IsEditing();
}

void FlexGrid::PaintFrozen(QPaintEvent* event)
{
    QPainter painter(viewport());
    const int rowCount = model_->rowCount();
    const int cols = Cols();
    if (rowCount <= 0 || cols <= 0)
        return;
    const int height = FrozenShiftY() > 0 ? FrozenHeight() : 0;
    const int width = FrozenShift() > 0 ? FrozenWidth() : 0;
    std::vector<int> frozenRows;
    if (height > 0)
        for (int r = 0; r < std::min(frozenRows_, rowCount); ++r)
            frozenRows.push_back(r);
    // The frozen rows across the top first, then the columns that stay down the left over them,
    // so the corner they share is drawn last.
    if (height > 0) {
        const QRect area = event->rect().intersected(QRect(0, 0, viewport()->width(), height));
        int first = columnAt(std::max(area.left(), 0));
        int last = columnAt(area.right());
        if (first < 0)
            first = 0;
        if (last < 0)
            last = cols - 1;
        PaintFrozenCells(painter, area, frozenRows, first, last);
    }
    if (width > 0) {
        const QRect area = event->rect().intersected(QRect(0, 0, width, viewport()->height()));
        std::vector<int> rows;
        int first = rowAt(std::max(area.top(), height));
        int last = rowAt(area.bottom());
        if (last < 0)
            last = rowCount - 1;
        if (first >= 0)
            for (int r = first; r <= last; ++r)
                rows.push_back(r);
        rows.insert(rows.end(), frozenRows.begin(), frozenRows.end());
        PaintFrozenCells(painter, area, rows, 0, StayCols() - 1);
    }
}

void FlexGrid::PaintFrozenCells(QPainter& painter, const QRect& area, const std::vector<int>& rows, int fromCol,
                                int toCol)
{
    if (area.isEmpty() || rows.empty() || fromCol > toCol)
        return;
    painter.save();
    painter.setClipRect(area);
    painter.fillRect(area, viewport()->palette().brush(viewport()->backgroundRole()));
    QStyleOptionViewItem base;
    initViewItemOption(&base);
    base.palette.setCurrentColorGroup(!isEnabled()       ? QPalette::Disabled
                                      : isActiveWindow() ? QPalette::Active
                                                         : QPalette::Inactive);
    const QPen linePen(QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &base, this))), 1,
                       gridStyle());
    const QModelIndex current = currentIndex();
    const bool focus = hasFocus() || viewport()->hasFocus();
    const int fixedRows = model_->FixedRows();
    std::vector<QPoint> drawn;   // merged blocks are drawn once, by their top left cell
    for (const int r : rows) {
        if (isRowHidden(r))
            continue;
        for (int c = fromCol; c <= toCol; ++c) {
            if (isColumnHidden(c))
                continue;
            int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
            model_->MergedRange(r + fixedRows, c, row1, col1, row2, col2);
            const QPoint anchor(std::max(row1 - fixedRows, 0), col1);
            if (std::find(drawn.begin(), drawn.end(), anchor) != drawn.end())
                continue;
            drawn.push_back(anchor);
            const QModelIndex idx = model_->index(anchor.x(), anchor.y());
            const QRect rect = visualRect(idx);
            if (!idx.isValid() || !rect.isValid() || !rect.intersects(area))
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
    painter.restore();
}

int FlexGrid::FrozenEdgeAt(int x) const
{
    const int grip = std::max(kGripPx, header_->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, header_));
    for (int c = StayCols() - 1; c >= 0; --c) {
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
    const int fixed = std::min(grid_->StayCols(), count());
    for (int c = 0; c < fixed; ++c) {
        if (isSectionHidden(c))
            continue;
        painter.save();
        paintSection(&painter, QRect(sectionPosition(c), 0, sectionSize(c), viewport()->height()), c);
        painter.restore();
    }
}

} // namespace grid
