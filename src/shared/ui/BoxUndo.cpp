#include "shared/ui/BoxUndo.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

// The standard menu's Undo: a text edit's is named so, a line edit's carries only its caption
// (and, after a tab, its shortcut).
QAction* UndoAction(const QMenu* menu)
{
    const QString caption = QCoreApplication::translate("QLineEdit", "&Undo");
    for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String("edit-undo") || a->text().section(QLatin1Char('\t'), 0, 0) == caption)
            return a;
    return nullptr;
}

}  // namespace

namespace Utilities {

BoxUndo::BoxUndo(QWidget* box) : QObject(box), m_box(box)
{
    box->installEventFilter(this);
    // A text edit's menu is asked for on the area that shows its text.
    if (auto* edit = qobject_cast<QPlainTextEdit*>(box))
        edit->viewport()->installEventFilter(this);
}

void BoxUndo::Undo()
{
    const QPointer<BoxUndo> alive(this);
    m_undoing = true;
    if (auto* line = qobject_cast<QLineEdit*>(m_box))
        line->undo();
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(m_box))
        edit->undo();
    if (alive)
        m_undoing = false;
}

bool BoxUndo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == m_box &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo)) {
        // The box takes the key as it always does (a read-only one leaves it), within the undo.
        const QPointer<BoxUndo> alive(this);
        m_undoing = true;
        watched->event(event);
        if (alive)
            m_undoing = false;
        return true;
    }
    if (event->type() == QEvent::ContextMenu && OwnMenu(watched, static_cast<QContextMenuEvent*>(event))) {
        ShowMenu(static_cast<QContextMenuEvent*>(event));
        return true;
    }
    return false;
}

bool BoxUndo::OwnMenu(const QObject* watched, const QContextMenuEvent* event) const
{
    if (m_box->contextMenuPolicy() != Qt::DefaultContextMenu)
        return false; // the owner shows a menu of its own
    if (qobject_cast<QLineEdit*>(m_box))
        return watched == m_box;
    // A text edit shows its menu for a click on its text, and for the menu key wherever it is.
    if (auto* edit = qobject_cast<QPlainTextEdit*>(m_box))
        return watched == edit->viewport() || (watched == m_box && event->reason() == QContextMenuEvent::Keyboard);
    return false;
}

void BoxUndo::ShowMenu(QContextMenuEvent* event)
{
    QMenu* menu = nullptr;
    if (auto* line = qobject_cast<QLineEdit*>(m_box))
        menu = line->createStandardContextMenu();
    else
        menu = static_cast<QPlainTextEdit*>(m_box)->createStandardContextMenu(event->pos());
    // The menu as the box shows it, with an Undo of the same look that undoes through Undo.
    if (QAction* standard = UndoAction(menu)) {
        auto* undo = new QAction(standard->icon(), standard->text(), menu);
        undo->setEnabled(standard->isEnabled());
        menu->insertAction(standard, undo);
        menu->removeAction(standard);
        connect(undo, &QAction::triggered, this, &BoxUndo::Undo);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

}  // namespace Utilities
