#include "shell/ui/DocumentArea.h"

#include <QApplication>
#include <QKeyEvent>

DocumentArea::DocumentArea(QWidget* parent) : QMdiArea(parent) {}

bool DocumentArea::KeysReachDocuments(const QObject* receiver) const
{
    if (QApplication::activeModalWidget())
        return false;
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    return widget && widget->window() == window();
}

bool DocumentArea::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QMdiArea::eventFilter(object, event);
    // The area's own switching (on Tab and on the release of Ctrl) never runs: it would leave
    // the form manager, the caption, the status bar and the Window menu on the window left.
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (!tab || !(key->modifiers() & Qt::ControlModifier) || !KeysReachDocuments(object))
        return QAbstractScrollArea::eventFilter(object, event);
    if (event->type() == QEvent::KeyPress)
        emit SwitchRequested(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier) ? -1 : 1);
    return true;
}
