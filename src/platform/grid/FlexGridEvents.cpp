// FlexGrid: mouse, keys, focus, editing, scrolling and drag and drop as the host's events.
#include "platform/grid/FlexGrid.h"
#include "platform/grid/FlexGridParts.h"
#include "platform/core/KeyCodes.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

using namespace grid;

namespace {
FlexGrid::CopyKeysHandler& copyKeysHandler()
{
    static FlexGrid::CopyKeysHandler handler;
    return handler;
}
}  // namespace

void FlexGrid::SetCopyKeysHandler(CopyKeysHandler handler) { copyKeysHandler() = std::move(handler); }

int FlexGrid::ShiftOf(Qt::KeyboardModifiers modifiers)
{
    return KeyCodes::ShiftState(modifiers);
}

int FlexGrid::KeyCodeOf(const QKeyEvent* event)
{
    return KeyCodes::KeyCode(event->key(), event->modifiers());
}

namespace {
int ButtonOf(Qt::MouseButtons buttons)
{
    int b = 0;
    if (buttons & Qt::LeftButton)
        b |= 1;
    if (buttons & Qt::RightButton)
        b |= 2;
    if (buttons & Qt::MiddleButton)
        b |= 4;
    return b;
}
} // namespace

QPointF FlexGrid::TwipsOf(const QPoint& gridPos) const
{
    return QPointF(gridPos.x() * 1440.0 / logicalDpiX(), gridPos.y() * 1440.0 / logicalDpiY());
}

void FlexGrid::MouseCell(const QPoint& pos, bool inHeader)
{
    if (inHeader) {
        mouseRow_ = header_->FixedRowAt(pos.y());
        mouseCol_ = HeadingColumnAtPx(pos.x());
        return;
    }
    const int r = RowAtPx(pos.y());
    const int c = ColumnAtPx(pos.x());
    mouseRow_ = r < 0 ? -1 : r + FixedRows();
    mouseCol_ = c;
}

bool FlexGrid::MouseEvent(QEvent* event, bool inHeader)
{
    auto* me = static_cast<QMouseEvent*>(event);
    const QPoint pos = me->position().toPoint();
    QWidget* source = inHeader ? header_->viewport() : viewport();
    const QPointF twips = TwipsOf(source->mapTo(this, pos));
    const int shift = ShiftOf(me->modifiers());
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        MouseCell(pos, inHeader);
        bool cancel = false;
        emit BeforeMouseDown(ButtonOf(me->button()), shift, twips.x(), twips.y(), cancel);
        if (cancel)
            return true;
        if (inHeader)
            userResizing_ = header_->cursor().shape() == Qt::SplitHCursor;
        emit MouseDown(ButtonOf(me->button()), shift, twips.x(), twips.y());
        pressPos_ = QPoint(mouseRow_, mouseCol_);
        clickArmed_ = true;
        if (!inHeader && me->button() == Qt::LeftButton && ToggleNodeAt(pos))
            return true;
        return false;
    }
    case QEvent::MouseMove:
        MouseCell(pos, inHeader);
        emit MouseMove(ButtonOf(me->buttons()), shift, twips.x(), twips.y());
        return false;
    case QEvent::MouseButtonRelease:
        MouseCell(pos, inHeader);
        userResizing_ = false;
        emit MouseUp(ButtonOf(me->button()), shift, twips.x(), twips.y());
        if (clickArmed_ && pressPos_ == QPoint(mouseRow_, mouseCol_))
            emit Click();
        clickArmed_ = false;
        return false;
    case QEvent::MouseButtonDblClick:
        MouseCell(pos, inHeader);
        emit DblClick();
        return false;
    default:
        return false;
    }
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    const bool inViewport = watched == viewport();
    const bool inHeader = watched == header_->viewport();
    // A heading event passed on for a fixed column has been seen already.
    if ((inViewport || inHeader) && !forwarding_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (inViewport)
                selAsked_ = false;
            if (MouseEvent(event, inHeader))
                return true;
            if (inHeader && HeadingMouse(event))
                return true;
            break;
        default:
            break;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    selAsked_ = false;
    int code = KeyCodeOf(event);
    if (code != 0 || event->key() != 0) {
        const int shift = ShiftOf(event->modifiers());
        emit KeyDown(code, shift);
        if (code == 0 && KeyCodeOf(event) != 0) {
            event->accept();
            return;
        }
        if (shift == 2 && (code == 'C' || code == 'X' || code == 45)) {
            event->accept();
            if (copyKeys_ && copyKeysHandler())
                copyKeysHandler()(this);
            return;
        }
    }
    const QString text = event->text();
    if (!text.isEmpty() && text[0].unicode() >= 32 && text[0].unicode() != 127) {
        int ascii = text[0].unicode();
        const int typed = ascii;
        emit KeyPress(ascii);
        if (ascii == 0) {
            event->accept();
            return;
        }
        if (ascii != typed) {
            // The host replaced the character (an upper-case letter for a lower-case one, say).
            QKeyEvent replaced(event->type(), event->key(), event->modifiers(), QString(QChar(ascii)),
                               event->isAutoRepeat(), ushort(event->count()));
            QTableView::keyPressEvent(&replaced);
            event->setAccepted(replaced.isAccepted());
            return;
        }
    }
    // Space ticks or clears the box of the current cell, or of the current row in a grid that
    // selects whole rows, as a click on it does.
    if (event->key() == Qt::Key_Space && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !IsEditing()) {
        if (const QModelIndex box = CheckCell(); box.isValid()) {
            ToggleCheck(box);
            event->accept();
            return;
        }
    }
    // Ctrl with Tab, Page Down or Page Up turns the page of the tabs around the grid: the grid
    // walks no cells on them.
    if ((event->modifiers() & Qt::ControlModifier) && !(event->modifiers() & Qt::AltModifier) &&
        (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab || event->key() == Qt::Key_PageDown ||
         event->key() == Qt::Key_PageUp)) {
        event->ignore();
        return;
    }
    // The arrows and the page keys start from the shown cell the frame marks when the current
    // cell is in a hidden column (a host's hidden key columns), where the view would not move.
    switch (event->key()) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Left: case Qt::Key_Right:
    case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home: case Qt::Key_End:
        if (col_ >= 0 && row_ >= model_->FixedRows() && isColumnHidden(col_)) {
            if (const int shown = ShownColFrom(col_); shown >= 0 && shown != col_)
                SetCol(shown);
        }
        break;
    default:
        break;
    }
    // The grid puts nothing on the clipboard by itself: its owner offers the copy options, and a
    // Cancel there must leave the clipboard as it was.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void FlexGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() != QEvent::FontChange)
        return;
    // Bold and italic cells are drawn in the grid's font with their style: a new font (the
    // user's screen font, say) reaches them too, and the rows take its height.
    model_->font = font();
    verticalHeader()->setDefaultSectionSize(DefaultRowHeightPx());
    // The heading rows drawn at the default height take the new font's height too.
    header_->setFixedHeight(header_->FixedRowTop(std::min(FixedRows(), Rows())));
    viewport()->update();
}

void FlexGrid::keyReleaseEvent(QKeyEvent* event)
{
    int code = KeyCodeOf(event);
    emit KeyUp(code, ShiftOf(event->modifiers()));
    if (code == 0 && KeyCodeOf(event) != 0) {
        event->accept();
        return;
    }
    QTableView::keyReleaseEvent(event);
}

void FlexGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    viewport()->update();   // the frame that shows the keys
    if (!focusWithin_) {
        focusWithin_ = true;
        emit GotFocus();
    }
}

void FlexGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
    QWidget* now = QApplication::focusWidget();
    if (now && isAncestorOf(now))
        return;
    if (focusWithin_) {
        focusWithin_ = false;
        emit LostFocus();
    }
}

// ---- editing --------------------------------------------------------------------------------------

void FlexGrid::SetEditable(int mode)
{
    editable_ = mode;
    model_->editable = mode != EditNone;
    switch (mode) {
    case EditKbd: setEditTriggers(AnyKeyPressed | EditKeyPressed); break;
    case EditKbdMouse: setEditTriggers(AnyKeyPressed | EditKeyPressed | DoubleClicked | SelectedClicked); break;
    default: setEditTriggers(NoEditTriggers); break;
    }
}

bool FlexGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (state() == EditingState || !index.isValid())
        return QTableView::edit(index, trigger, event);
    // A click on a check box the user may tick ticks it, on the row already selected as on any
    // other: it opens no editor, so the host's refusal of edits does not stand in its way.
    if (event && IsCheckable(index)
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
            || event->type() == QEvent::MouseButtonDblClick)
        && QTableView::edit(index, NoEditTriggers, event))
        return true;
    const bool wouldEdit = (model_->flags(index) & Qt::ItemIsEditable)
        && (trigger == AllEditTriggers || (editTriggers() & trigger));
    if (!wouldEdit)
        return QTableView::edit(index, trigger, event);
    const int row = index.row() + FixedRows();
    bool cancel = false;
    emit BeforeEdit(row, index.column(), cancel);
    if (cancel)
        return false;
    const bool started = QTableView::edit(index, trigger, event);
    if (started)
        editor_ = indexWidget(index);
    return started;
}

void FlexGrid::EditCell()
{
    const QModelIndex idx = IndexOf(row_, col_);
    if (!idx.isValid())
        return;
    // An edit started by the program opens also where the user may not start one.
    const bool was = model_->editable;
    model_->editable = true;
    edit(idx, AllEditTriggers, nullptr);
    model_->editable = was;
}

bool FlexGrid::IsCheckable(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = model_->flags(index);
    return index.isValid() && (flags & Qt::ItemIsUserCheckable) && (flags & Qt::ItemIsEnabled)
        && index.data(Qt::CheckStateRole).isValid();
}

QModelIndex FlexGrid::CheckCell() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || IsCheckable(current))
        return current;
    if (selectionMode_ != SelectByRow)
        return {};
    for (int c = 0; c < Cols(); ++c) {
        const QModelIndex cell = model_->index(current.row(), c);
        if (!isColumnHidden(c) && IsCheckable(cell))
            return cell;
    }
    return {};
}

void FlexGrid::ToggleCheck(const QModelIndex& box)
{
    const bool ticked = box.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    model_->setData(box, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

bool FlexGrid::IsEditing() const { return editor_ != nullptr && state() == EditingState; }

QString FlexGrid::EditText() const
{
    return editor_ ? FlexGridDelegate::EditorText(editor_) : Text();
}

void FlexGrid::SetEditText(const QString& text)
{
    if (editor_)
        FlexGridDelegate::SetEditorText(editor_, text);
}

void FlexGrid::FinishEditing(bool commit)
{
    if (!editor_)
        return;
    QWidget* editor = editor_;
    if (commit) {
        commitData(editor);
        if (validationFailed_) {
            validationFailed_ = false;
            return;
        }
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    } else {
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
}

void FlexGrid::commitData(QWidget* editor)
{
    const QModelIndex idx = currentIndex();
    const int row = idx.row() + FixedRows();
    const int col = idx.column();
    // A host that answers ValidateEdit with a message box takes the focus from the editor, which
    // then asks to commit and close again: that second request waits for the first answer.
    if (validating_)
        return;
    bool cancel = false;
    validating_ = true;
    emit ValidateEdit(row, col, cancel);
    validating_ = false;
    if (cancel) {
        // The editor stays open with the text the user typed.
        validationFailed_ = true;
        return;
    }
    const QString before = model_->Text(row, col);
    QTableView::commitData(editor);
    emit AfterEdit(row, col);
    if (model_->MergeCells() != MergeNever && model_->Text(row, col) != before)
        UpdateSpans();
}

void FlexGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (validating_)
        return;
    if (validationFailed_) {
        validationFailed_ = false;
        editor->setFocus();
        return;
    }
    QTableView::closeEditor(editor, hint);
    if (editor == editor_)
        editor_ = nullptr;
}

void FlexGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (dx != 0 && FrozenWidth() > 0) {
        // The fixed columns do not move with the rest: their strip and where it was moved to
        // are drawn again.
        const int strip = FrozenWidth() + std::abs(dx);
        viewport()->update(QRect(0, 0, strip, viewport()->height()));
        header_->viewport()->update(QRect(0, 0, strip, header_->viewport()->height()));
    }
    if (dy != 0 && FrozenHeight() > 0)
        viewport()->update();   // the frozen rows were moved with the rest: all is drawn again
    else if (spansApplied_)
        viewport()->update();   // a merged block's text moves within it to stay in view
    const int top = TopRow();
    const int left = LeftCol();
    if (top != lastTop_ || left != lastLeft_) {
        const int oldTop = lastTop_;
        const int oldLeft = lastLeft_;
        lastTop_ = top;
        lastLeft_ = left;
        emit AfterScroll(oldTop, oldLeft, top, left);
    }
}

// ---- drag and drop --------------------------------------------------------------------------------

void FlexGrid::SetOLEDropMode(int mode)
{
    setAcceptDrops(mode != 0);
    viewport()->setAcceptDrops(mode != 0);
}

namespace {
// The drop action of an effect the host chose, among those the drag's source allows.
Qt::DropAction ActionOf(int effect, Qt::DropActions possible)
{
    if ((effect & FlexGrid::DropCopy) && (possible & Qt::CopyAction))
        return Qt::CopyAction;
    if ((effect & FlexGrid::DropMove) && (possible & Qt::MoveAction))
        return Qt::MoveAction;
    return Qt::IgnoreAction;
}

// What a drop does unless the host says otherwise: a copy where the source allows one.
int DefaultEffect(Qt::DropActions possible)
{
    return (possible & Qt::MoveAction) && !(possible & Qt::CopyAction) ? FlexGrid::DropMove : FlexGrid::DropCopy;
}
} // namespace

void FlexGrid::OLEDrag()
{
    auto* data = new FlexGridDragData(this);
    int effects = DropCopy;
    emit OLEStartDrag(data, effects);
    Qt::DropActions actions;
    if (effects & DropCopy)
        actions |= Qt::CopyAction;
    if (effects & DropMove)
        actions |= Qt::MoveAction;
    if (!actions || data->formats().isEmpty()) {
        delete data;
        return;
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    const Qt::DropAction done = drag->exec(actions, (effects & DropCopy) ? Qt::CopyAction : Qt::MoveAction);
    emit OLECompleteDrag(done == Qt::CopyAction ? DropCopy : done == Qt::MoveAction ? DropMove : DropNone);
}

void FlexGrid::SetMousePointer(int pointer)
{
    static constexpr std::pair<int, Qt::CursorShape> kShapes[] = {
        {PointerArrow, Qt::ArrowCursor}, {PointerCross, Qt::CrossCursor}, {PointerIBeam, Qt::IBeamCursor},
        {PointerSize, Qt::SizeAllCursor}, {PointerSizeNESW, Qt::SizeBDiagCursor}, {PointerSizeNS, Qt::SizeVerCursor},
        {PointerSizeNWSE, Qt::SizeFDiagCursor}, {PointerSizeWE, Qt::SizeHorCursor}, {PointerUpArrow, Qt::UpArrowCursor},
        {PointerHourglass, Qt::WaitCursor}, {PointerNoDrop, Qt::ForbiddenCursor}, {PointerArrowHourglass, Qt::BusyCursor},
        {PointerArrowQuestion, Qt::WhatsThisCursor}, {PointerSizeAll, Qt::SizeAllCursor}, {PointerHand, Qt::PointingHandCursor},
    };
    mousePointer_ = pointer;
    for (const auto& [value, shape] : kShapes) {
        if (value == pointer) {
            viewport()->setCursor(shape);
            return;
        }
    }
    viewport()->unsetCursor();
}

void FlexGrid::dragEnterEvent(QDragEnterEvent* event)
{
    // The enter is always taken, so that the moves follow; each move decides the effect.
    dragMoveEvent(event);
    event->accept();
}

void FlexGrid::dragMoveEvent(QDragMoveEvent* event)
{
    const QPoint pos = event->position().toPoint();
    MouseCell(pos, false);
    const QPointF twips = TwipsOf(viewport()->mapTo(this, pos));
    int effect = DefaultEffect(event->possibleActions());
    emit OLEDragOver(event->mimeData(), effect, ButtonOf(event->buttons()), ShiftOf(event->modifiers()), twips.x(),
                     twips.y(), event->type() == QEvent::DragEnter ? 0 : 2);
    const Qt::DropAction action = ActionOf(effect, event->possibleActions());
    event->setDropAction(action);
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->accept();
}

void FlexGrid::dropEvent(QDropEvent* event)
{
    const QPoint pos = event->position().toPoint();
    MouseCell(pos, false);
    const QPointF twips = TwipsOf(viewport()->mapTo(this, pos));
    int effect = ActionOf(DropCopy | DropMove, event->dropAction()) == Qt::MoveAction ? DropMove : DropCopy;
    emit OLEDragDrop(event->mimeData(), effect, ButtonOf(event->buttons()), ShiftOf(event->modifiers()), twips.x(),
                     twips.y());
    const Qt::DropAction action = ActionOf(effect, event->possibleActions());
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}
