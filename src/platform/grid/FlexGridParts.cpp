/*
 * Draws and edits the grid's body cells, paints the fixed rows as a heading of several lines, and
 * lets the host supply drag data on demand. The model counts fixed rows first, so the cell code
 * adds FixedRows() to a view row before asking the model, while the heading uses model rows from 0
 * directly. The place of a lone check box comes from one shared calculation, used both to draw it
 * and to move mouse events, so the two must change together. Editors hold a list's codes beside
 * its texts: cells are loaded and stored by code, while the user sees the text.
 */
#include "platform/grid/FlexGridParts.h"
#include "platform/grid/FlexGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace grid {

FlexGridDragData::FlexGridDragData(FlexGrid* grid) : grid_(grid) {}

namespace {
constexpr int kIndentPx = 16;
constexpr int kButtonPx = 9;
}

FlexGridDelegate::FlexGridDelegate(FlexGrid* grid)
    : QStyledItemDelegate(grid)
    , grid_(grid)
{
}

// Zero also means "treat as a plain cell": ButtonRect, paint and editorEvent all branch on it, so
// a row at level 0 gets no button.
int FlexGridDelegate::Indent(const QModelIndex& index) const
{
    const FlexGridModel* m = grid_->GridModel();
    if (!m->HasOutline() || index.column() != m->outlineCol)
        return 0;
    // View rows leave out the fixed rows: with 2 fixed rows, view row 0 is model row 2.
    const int row = index.row() + m->FixedRows();
    const int level = m->RowAt(row).level;
    return level > 0 ? level * kIndentPx : 0;
}

QRect FlexGridDelegate::ButtonRect(const QRect& cellRect, const QModelIndex& index) const
{
    const int indent = Indent(index);
    if (indent == 0)
        return {};
    // The button is centred in the last indentation step, just before the text. For a cell at left
    // 100 and level 2, the indent is 32 and x is 100 + 32 - 16 + 3 = 119, with the text area
    // starting at 132.
    const int x = cellRect.left() + indent - kIndentPx + (kIndentPx - kButtonPx) / 2;
    const int y = cellRect.top() + (cellRect.height() - kButtonPx) / 2;
    return QRect(x, y, kButtonPx, kButtonPx);
}

namespace {
// The horizontal offset from the style's place of a lone check box to the one its alignment asks for.
int CheckShift(const QStyleOptionViewItem& opt, const QRect& styleRect)
{
    // Only a box with neither text nor icon beside it is moved; otherwise the style's layout of
    // the whole item stands.
    if (!(opt.features & QStyleOptionViewItem::HasCheckIndicator) || !opt.text.isEmpty() || !opt.icon.isNull())
        return 0;
    // Resolves left and right for the layout direction first, so the tests below deal with sides
    // as seen on screen.
    const Qt::Alignment h = QStyle::visualAlignment(opt.direction, opt.displayAlignment) & Qt::AlignHorizontal_Mask;
    const int margin = styleRect.left() - opt.rect.left();
    // In a cell at left 0 and 100 wide, a 13 pixel box the style puts at 3 belongs at 43, so the
    // shift is 40.
    if (h & Qt::AlignHCenter)
        return opt.rect.left() + (opt.rect.width() - styleRect.width()) / 2 - styleRect.left();
    // Mirrors the style's left margin on the right side. With the same cell and box, the shift is
    // 99 - 3 - 15 = 81, which leaves 3 pixels free at the right.
    if (h & Qt::AlignRight)
        return opt.rect.right() - margin - styleRect.right();
    return 0;
}
}

QRect FlexGridDelegate::CheckRect(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    // Fills the copy with the cell's text, icon, alignment and check state; CheckShift depends on
    // these, so this must come before it.
    initStyleOption(&opt, index);
    if (!(opt.features & QStyleOptionViewItem::HasCheckIndicator))
        return {};
    const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    const QRect r = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, opt.widget);
    return r.translated(CheckShift(opt, r), 0);
}

// Takes one of three paths: a plain cell goes to the base class, a cell whose lone check box is
// moved is drawn in two steps, and an indented cell gets its background, its shifted content and
// then its button.
void FlexGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& whole, const QModelIndex& index) const
{
    // A merged block taller or wider than the view is laid out in the part of it that shows.
    QStyleOptionViewItem option = whole;
    option.rect = grid_->ShownPart(index, whole.rect);
    if (option.rect.isEmpty())
        return;
    const int indent = Indent(index);
    if (indent == 0) {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        const QRect styleRect = (opt.features & QStyleOptionViewItem::HasCheckIndicator)
            ? style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, opt.widget) : QRect();
        const int shift = styleRect.isValid() ? CheckShift(opt, styleRect) : 0;
        // No box, or a box already in its place, needs nothing beyond the standard painting.
        if (shift == 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The cell is drawn without its check box, which then goes where the alignment puts it.
        QStyleOptionViewItem cell = opt;
        // Without this the style would draw a second box at its own place.
        cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, opt.widget);
        QStyleOptionViewItem check = opt;
        check.rect = styleRect.translated(shift, 0);
        check.state &= ~QStyle::State_HasFocus;
        // The primitive takes its look from the state flags, not from checkState, so the value is
        // translated here.
        check.state |= opt.checkState == Qt::Checked ? QStyle::State_On
            : opt.checkState == Qt::PartiallyChecked ? QStyle::State_NoChange : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, opt.widget);
        return;
    }
    const FlexGridModel* m = grid_->GridModel();
    const int row = index.row() + m->FixedRows();
    // The background covers the whole cell; the text and picture start after the indentation.
    const QVariant back = index.data(Qt::BackgroundRole);
    // A selected cell skips the fill, which leaves its background to the selection drawing.
    if (back.canConvert<QColor>() && !(option.state & QStyle::State_Selected))
        painter->fillRect(option.rect, back.value<QColor>());
    QStyleOptionViewItem shifted = option;
    // Moves only the left edge; the right edge stays, so the content loses width instead of
    // running into the next cell.
    shifted.rect.setLeft(option.rect.left() + indent);
    QStyledItemDelegate::paint(painter, shifted, index);
    if (m->HasChildren(row)) {
        const QRect b = ButtonRect(option.rect, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->setBrush(option.palette.color(QPalette::Base));
        // An outline one pixel wide extends a pixel past the rectangle given to drawRect, so the
        // size is reduced by one to stay within the 9 pixel square.
        painter->drawRect(b.adjusted(0, 0, -1, -1));
        painter->setPen(option.palette.color(QPalette::Text));
        const int cy = b.center().y();
        const int cx = b.center().x();
        painter->drawLine(b.left() + 2, cy, b.right() - 2, cy);
        // The horizontal bar alone reads as a minus for an open row; the vertical bar makes it a
        // plus for a collapsed one.
        if (m->RowAt(row).collapsed)
            painter->drawLine(cx, b.top() + 2, cx, b.bottom() - 2);
        painter->restore();
    }
}

QSize FlexGridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // The base class measures the content without the indentation, so a column sized to its
    // contents would cut off indented text.
    s.rwidth() += Indent(index);
    return s;
}

QWidget* FlexGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    const FlexGridModel* m = grid_->GridModel();
    const Column& column = m->ColAt(index.column());
    // A list of just "..." is not a set of choices, so such a column gets the line editor.
    if (!column.comboList.isEmpty() && column.comboList != QLatin1String("...")) {
        const ComboList list = ComboList::Parse(column.comboList);
        auto* combo = new QComboBox(parent);
        combo->setEditable(list.editable);
        combo->addItems(list.texts);
        // Keeps each code as the data of the item with the same position, where the loading and
        // storing code looks it up.
        for (int i = 0; i < list.codes.size(); ++i)
            combo->setItemData(i, list.codes[i]);
        return combo;
    }
    auto* line = new QLineEdit(parent);
    line->setFrame(false);
    // A mask set on the grid takes precedence over the column's own.
    const QString mask = grid_->EditMask().isEmpty() ? column.editMask : grid_->EditMask();
    if (!mask.isEmpty())
        line->setInputMask(ToInputMask(mask));
    return line;
}

void FlexGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // The cell holds the code, so the search goes by item data and not by the text shown. An
        // editable list shows a value it does not contain as it is.
        const int i = combo->findData(text);
        if (i >= 0)
            combo->setCurrentIndex(i);
        else if (combo->isEditable())
            combo->setEditText(text);
        return;
    }
    SetEditorText(editor, text);
}

void FlexGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // A translated list stores the code of the text chosen; a text typed into an editable
        // list is stored as typed.
        const int i = combo->findText(combo->currentText());
        model->setData(index, i >= 0 ? combo->itemData(i).toString() : combo->currentText(), Qt::EditRole);
        return;
    }
    model->setData(index, EditorText(editor), Qt::EditRole);
}

void FlexGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    QRect r = option.rect;
    // Starts the editor after the indentation, so the expand button stays uncovered.
    r.setLeft(r.left() + Indent(index));
    editor->setGeometry(r);
}

bool FlexGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    // A click toggles the check box where it is drawn: the event is moved to the style's place of it.
    const auto type = event->type();
    // Only the unindented path of paint moves the box, so only there do mouse positions need
    // translating.
    if (Indent(index) == 0
        && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick)) {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        if (opt.features & QStyleOptionViewItem::HasCheckIndicator) {
            const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
            const QRect r = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, opt.widget);
            if (const int shift = CheckShift(opt, r); shift != 0) {
                auto* me = static_cast<QMouseEvent*>(event);
                const QPointF p = me->position();
                // Outside the drawn box the click must not reach the style's place of it.
                const QPointF moved = QRectF(r.translated(shift, 0)).contains(p) ? p - QPointF(shift, 0)
                                                                                 : QPointF(-1e6, -1e6);
                // Only the local position differs; the type, buttons, modifiers and global
                // position are those of the real event.
                QMouseEvent shifted(type, moved, me->scenePosition(), me->globalPosition(), me->button(),
                                    me->buttons(), me->modifiers(), me->pointingDevice());
                const bool done = QStyledItemDelegate::editorEvent(&shifted, model, option, index);
                // The caller looks at the original event, so the result of handling the copy is
                // carried back to it.
                event->setAccepted(shifted.isAccepted());
                return done;
            }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// Gives the value setModelData would store: the code for a listed text, the text itself when it is
// not in the list. Any other kind of editor yields a null string.
QString FlexGridDelegate::EditorText(QWidget* editor)
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        return line->text();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const int i = combo->findText(combo->currentText());
        return i >= 0 ? combo->itemData(i).toString() : combo->currentText();
    }
    return {};
}

// The counterpart of EditorText: a combo box takes the text as a code first. When no item has that
// code, the text goes to the edit field, which has an effect only in an editable combo box.
void FlexGridDelegate::SetEditorText(QWidget* editor, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const int i = combo->findData(text);
        if (i >= 0)
            combo->setCurrentIndex(i);
        else
            combo->setEditText(text);
    }
}

QVariant FlexGridDragData::retrieveData(const QString& mimeType, QMetaType type) const
{
    // The host is asked only while the grid still exists, for a format that was announced but
    // holds no bytes, and once per format. Reading as QByteArray makes the emptiness test
    // independent of the type requested.
    if (grid_ && hasFormat(mimeType) && !asked_.contains(mimeType)
        && QMimeData::retrieveData(mimeType, QMetaType::fromType<QByteArray>()).toByteArray().isEmpty()) {
        // Recorded before the signal, so a handler that reads the same format does not set off
        // another request.
        asked_.insert(mimeType);
        // The host fills the data object it was handed: that is this one.
        emit grid_->OLESetData(const_cast<FlexGridDragData*>(this), mimeType);
    }
    // Reads again after the signal, so data the host has just put in reaches this same request.
    return QMimeData::retrieveData(mimeType, type);
}

FlexGridHeader::FlexGridHeader(FlexGrid* grid)
    : QHeaderView(Qt::Horizontal, grid)
    , grid_(grid)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

int FlexGridHeader::FixedRowHeight(int row) const
{
    const FlexGridModel* m = grid_->GridModel();
    if (!m->ValidRow(row))
        return 0;
    const int h = m->RowAt(row).height;
    // A negative height stands for the grid's default; 0 is kept and gives a row with no height.
    return h >= 0 ? h : grid_->DefaultRowHeightPx();
}

// Adds up the heights above the row, so passing the number of rows gives the total height, as
// sizeHint does. With heights 20 and 17, row 1 starts at 20 and FixedRowTop(2) is 37.
int FlexGridHeader::FixedRowTop(int row) const
{
    int y = 0;
    for (int r = 0; r < row; ++r)
        y += FixedRowHeight(r);
    return y;
}

int FlexGridHeader::FixedRowAt(int y) const
{
    const int fixed = grid_->GridModel()->FixedRows();
    int top = 0;
    for (int r = 0; r < fixed; ++r) {
        const int h = FixedRowHeight(r);
        // The lower edge belongs to the next row: with a first row 20 high, y = 19 is row 0 and y
        // = 20 is row 1. A row of height 0 is never hit.
        if (y >= top && y < top + h)
            return r;
        top += h;
    }
    return -1;
}

QSize FlexGridHeader::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    // The model may hold fewer rows than its fixed count, so the smaller number is used.
    s.setHeight(FixedRowTop(std::min(grid_->GridModel()->FixedRows(), grid_->GridModel()->Rows())));
    return s;
}

// Called for one column at a time, it draws that column's cell in every fixed row from top to
// bottom.
void FlexGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const FlexGridModel* m = grid_->GridModel();
    const int fixed = std::min(m->FixedRows(), m->Rows());
    const QPalette pal = palette();
    painter->save();
    for (int r = 0; r < fixed; ++r) {
        QRect cell(rect.left(), rect.top() + FixedRowTop(r), rect.width(), FixedRowHeight(r));
        // A merged heading is drawn over its whole block; each section paints its own part.
        int r1, c1, r2, c2;
        m->MergedRange(r, logicalIndex, r1, c1, r2, c2);
        const bool lastOfBlock = c2 == logicalIndex;
        if (c1 != c2) {
            // Measured from this section's own place (a fixed column's is not its scrolled one).
            const int left = rect.left() - (sectionPosition(logicalIndex) - sectionPosition(c1));
            const int right = rect.left() + (sectionPosition(c2) + sectionSize(c2) - sectionPosition(logicalIndex));
            cell = QRect(left, cell.top(), right - left, cell.height());
        }
        // Limits drawing to this section's strip, so a merged block's text is assembled across its
        // sections without painting over a neighbour.
        painter->setClipRect(QRect(rect.left(), cell.top(), rect.width(), cell.height()));
        const Cell& c = m->CellAt(r, logicalIndex);
        // Colours are chosen from general to specific: the palette, then the model's fixed
        // colours, then the cell's own.
        QColor back = m->backColorFixed != NoColor ? ToQColor(m->backColorFixed) : pal.color(QPalette::Button);
        QColor fore = m->foreColorFixed != NoColor ? ToQColor(m->foreColorFixed) : pal.color(QPalette::ButtonText);
        const QFont font = m->CellFont(r, logicalIndex);
        if (c.extra) {
            if (c.extra->backColor != NoColor)
                back = ToQColor(c.extra->backColor);
            if (c.extra->foreColor != NoColor)
                fore = ToQColor(c.extra->foreColor);
        }
        painter->fillRect(cell, back);
        painter->setPen(pal.color(QPalette::Mid));
        if (lastOfBlock)
            painter->drawLine(cell.topRight(), cell.bottomRight());
        painter->drawLine(cell.bottomLeft(), cell.bottomRight());
        painter->setPen(fore);
        painter->setFont(font);
        QRect textRect = cell.adjusted(3, 1, -3, -1);
        // The arrow appears only in the lowest fixed row of the sorted column.
        if (r == fixed - 1 && logicalIndex == grid_->sortCol_ && (grid_->explorerBar_ & FlexGrid::ExplorerSortShow)
            && grid_->sortOrder_ != FlexGrid::SortNone) {
            // The sort direction, as a small triangle at the right.
            const bool up = grid_->sortOrder_ % 2 == 1;
            const int cx = cell.right() - 8;
            const int cy = cell.center().y();
            QPolygon tri;
            if (up)
                tri << QPoint(cx - 4, cy + 2) << QPoint(cx + 4, cy + 2) << QPoint(cx, cy - 2);
            else
                tri << QPoint(cx - 4, cy - 2) << QPoint(cx + 4, cy - 2) << QPoint(cx, cy + 2);
            painter->setBrush(fore);
            painter->drawPolygon(tri);
            // Keeps the text clear of the triangle; sectionSizeFromContents adds the same 14
            // pixels, so change both together.
            textRect.setRight(textRect.right() - 14);
        }
        // A negative alignment means the cell has none of its own, and it falls back to left and
        // vertically centred.
        int flags = c.extra && c.extra->alignment >= 0 ? c.extra->alignment : int(Qt::AlignVCenter | Qt::AlignLeft);
        if (m->wordWrap)
            flags |= Qt::TextWordWrap;
        painter->drawText(textRect, flags, c.text);
        painter->setClipping(false);
    }
    painter->restore();
}

QSize FlexGridHeader::sectionSizeFromContents(int logicalIndex) const
{
    const FlexGridModel* m = grid_->GridModel();
    int w = 0;
    const int fixed = std::min(m->FixedRows(), m->Rows());
    // Each heading in its own font: a bold heading is wider than the grid's font measures it.
    for (int r = 0; r < fixed; ++r)
        w = std::max(w, QFontMetrics(m->CellFont(r, logicalIndex)).horizontalAdvance(m->CellAt(r, logicalIndex).text) + 8);
    if (logicalIndex == grid_->sortCol_ && (grid_->explorerBar_ & FlexGrid::ExplorerSortShow))
        w += 14;
    return QSize(w, FixedRowTop(fixed));
}

} // namespace grid
