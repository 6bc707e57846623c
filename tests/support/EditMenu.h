#pragma once
// Chooses an entry of a text box's own context menu as its user does: a right click on the box
// (on the text area of a text edit) asks for the menu, and a click on the entry closes the menu and
// does what the entry says.
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QTest>

namespace testsupport {

// False when no menu came or it held no enabled entry of that caption (its text before a tab).
inline bool ChooseFromEditMenu(QWidget* box, const QString& caption)
{
    QWidget* target = box;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(box))
        target = area->viewport();
    const QPoint at = target->rect().center();
    QContextMenuEvent ask(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &ask);
    const QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    QPointer<QAction> entry;
    for (QAction* a : menu->actions())
        if (a->text().section(QLatin1Char('\t'), 0, 0) == caption)
            entry = a;
    const bool chosen = entry && entry->isEnabled();
    // The menu goes before the entry acts, as it does for a click, and the box has the focus back
    // (which the offscreen platform leaves to its window's activation).
    menu->hide();
    QApplication::processEvents();
    if (!box->hasFocus() && box->window()->isVisible()) {
        box->window()->activateWindow();
        (void)QTest::qWaitForWindowActive(box->window(), 1000);
    }
    if (chosen && entry)
        entry->trigger();
    if (menu)
        menu->close();
    QApplication::processEvents();
    return chosen;
}

}  // namespace testsupport
