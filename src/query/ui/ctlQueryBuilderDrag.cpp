// ctlQueryBuilder: dragging a condition to another place in the list or into another query
// window, the Delete and Insert keys and the right-click menu of the list, and the clicks on the
// summary of a frequency or map condition.
#include "query/ui/ctlQueryBuilder.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>

#include "platform/clipboard/Clipboard.h"
#include "shell/clsActionMgr.h"

namespace {

ctlQueryBuilder::DragRunner& Runner()
{
    static ctlQueryBuilder::DragRunner runner;
    return runner;
}

// The list row (from 1) under a point of the list's viewport; 0 below the last row.
int RowAt(const QListWidget* list, const QPoint& pos)
{
    const QModelIndex index = list->indexAt(pos);
    return index.isValid() ? index.row() + 1 : 0;
}

}  // namespace

void ctlQueryBuilder::SetDragRunner(DragRunner runner) { Runner() = std::move(runner); }

QMimeData* ctlQueryBuilder::ConditionDragData() const
{
    const QueryConditionPtr c = m_core->Condition(m_core->CurrentCondition());
    if (!c)
        return nullptr;
    auto* data = new QMimeData;
    Clipboard::SetText(data, c->Serialize(), ConditionFormat());
    return data;
}

Qt::DropAction ctlQueryBuilder::DragOverAction(const QMimeData* data, int row, Qt::KeyboardModifiers keys) const
{
    if (!m_core->Enabled() || !Clipboard::HasFormat(data, ConditionFormat()) || !m_core->IsConditionRow(row))
        return Qt::IgnoreAction;
    // Dropping a condition on itself or on the row above it would leave the order as it was.
    const int source = m_dragSource ? int(m_core->Conditions().indexOf(m_dragSource)) + 1 : 0;
    if (source > 0 && (row == source || row + 1 == source))
        return Qt::IgnoreAction;
    // Ctrl alone copies; with another key held as well the condition moves.
    return (keys & ~Qt::KeypadModifier) == Qt::ControlModifier ? Qt::CopyAction : Qt::MoveAction;
}

bool ctlQueryBuilder::DropCondition(const QMimeData* data, int row)
{
    if (DragOverAction(data, row, Qt::NoModifier) == Qt::IgnoreAction)
        return false;
    m_core->SimulateLostFocus();
    m_core->SelectRow(row);   // the dropped condition goes after this row
    return InsertConditionText(Clipboard::GetText(data, ConditionFormat()));
}

void ctlQueryBuilder::CompleteDrag(Qt::DropAction action)
{
    const QueryConditionPtr source = m_dragSource;
    m_dragSource.reset();
    const int position = source ? int(m_core->Conditions().indexOf(source)) + 1 : 0;
    if (action != Qt::MoveAction || position < 1)
        return;
    int current = m_core->CurrentCondition();
    m_core->RemoveCondition(position);
    if (current >= position)
        --current;
    m_core->RefreshConditionList();
    if (m_core->IsConditionRow(current))
        m_core->SelectRow(current);
    SyncList();
    m_core->UpdateInputControls();
    m_core->RefreshActionStates();
}

void ctlQueryBuilder::StartConditionDrag()
{
    m_dragArmed = false;
    QMimeData* data = ConditionDragData();
    if (!data)
        return;
    m_dragSource = m_core->Condition(m_core->CurrentCondition());
    auto* drag = new QDrag(m_list);
    drag->setMimeData(data);
    if (!Runner()) {
        CompleteDrag(drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction));   // Qt disposes of the drag
        return;
    }
    const Qt::DropAction action = Runner()(*drag);
    drag->deleteLater();
    CompleteDrag(action);
}

bool ctlQueryBuilder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_special) {
        if (event->type() == QEvent::FontChange)
            m_special->setFixedWidth(m_special->fontMetrics().horizontalAdvance(m_special->text()) + 24);
        return QWidget::eventFilter(watched, event);
    }
    if (watched == m_specialText) {
        if (event->type() == QEvent::MouseButtonRelease && m_specialText->isEnabled())
            EditSpecialCondition();
        return QWidget::eventFilter(watched, event);
    }
    if (watched == m_list) {
        // The keys go through the commands, which act only while this builder owns them.
        // Ctrl+Insert offers the copy options as Ctrl+C does (where it is no copy key itself).
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::ControlModifier &&
                !QKeySequence(QKeySequence::Copy).matches(QKeySequence(key->keyCombination())))
                ShowConditionsCopyOptions();
        }
        if (event->type() == QEvent::KeyRelease && m_actions &&
            !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Delete)
                m_actions->DoClick(QStringLiteral("QueryConditionDelete"));
            else if (key == Qt::Key_Insert)
                m_actions->DoClick(QStringLiteral("QueryConditionInsert"));
        }
        return QWidget::eventFilter(watched, event);
    }
    if (watched != m_list->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        m_dragArmed = e->button() == Qt::LeftButton && RowAt(m_list, e->position().toPoint()) > 0;
        m_dragStart = e->position().toPoint();
        break;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint pos = e->position().toPoint();
        if (m_dragArmed && e->buttons() == Qt::LeftButton && !m_dragSource && m_core->Enabled() &&
            (pos - m_dragStart).manhattanLength() >= QApplication::startDragDistance()) {
            const int row = RowAt(m_list, m_dragStart);
            if (m_core->IsConditionRow(row)) {
                m_core->SimulateLostFocus();
                SelectCondition(row);
                StartConditionDrag();
                return true;
            }
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        m_dragArmed = false;
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::RightButton)
            break;
        // The conditions menu, with its commands' states as they stand now.
        const QPointF pos = e->position();
        emit m_core->QueryRightClick(2, int(e->modifiers() >> 25), pos.x(), pos.y());
        m_core->RefreshActionStates();
        if (m_actions)
            m_actions->PopupMenu(window(), QStringLiteral("QueryCondition"));
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        const Qt::DropAction action =
            DragOverAction(e->mimeData(), RowAt(m_list, e->position().toPoint()), e->modifiers());
        if (action == Qt::IgnoreAction) {
            // Entering must be taken for the moves over other rows to arrive.
            if (event->type() == QEvent::DragEnter && Clipboard::HasFormat(e->mimeData(), ConditionFormat()))
                e->accept();
            else
                e->ignore();
            e->setDropAction(Qt::IgnoreAction);
        } else {
            e->setDropAction(action);
            e->accept();
        }
        return true;
    }
    case QEvent::DragLeave:
        return true;
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        const int row = RowAt(m_list, e->position().toPoint());
        const Qt::DropAction action = DragOverAction(e->mimeData(), row, e->modifiers());
        if (action != Qt::IgnoreAction && DropCondition(e->mimeData(), row)) {
            e->setDropAction(action);
            e->accept();
        } else {
            e->setDropAction(Qt::IgnoreAction);
            e->ignore();
        }
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
