#include "platform/dialog/TabPageKeys.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

namespace
{

// Sees the page keys as they travel from the focused control up to the window, when no control
// on the way took them.
class PageKeyFilter final : public QObject
{
public:
    explicit PageKeyFilter(QTabWidget* tabs) : QObject(tabs), m_tabs(tabs) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !m_tabs)
            return QObject::eventFilter(watched, event);
        const int direction = TabPageKeys::Direction(*static_cast<QKeyEvent*>(event));
        if (direction == 0 || !m_tabs->isVisible() || !m_tabs->isEnabled())
            return QObject::eventFilter(watched, event);
        Turn(direction);
        return true;
    }

private:
    void Turn(int direction)
    {
        const int count = m_tabs->count();
        const QTabBar* bar = m_tabs->tabBar();
        // The focus in the page turned away goes into the page turned to; on the tabs or a
        // control outside them it stays where it is.
        QWidget* focus = QApplication::focusWidget();
        const QWidget* old = m_tabs->currentWidget();
        const bool inPage = focus && old && (focus == old || old->isAncestorOf(focus));
        int page = m_tabs->currentIndex();
        for (int pass = 0; pass < count; ++pass) {
            page = (page + direction + count) % count;
            if (bar->isTabEnabled(page) && bar->isTabVisible(page)) {
                m_tabs->setCurrentIndex(page);
                break;
            }
        }
        // The page shown may be another than the one asked for (its window sent the user back).
        if (inPage)
            FocusFirstIn(m_tabs->currentWidget());
    }

    // The first control of the page that Tab would reach, in the window's order.
    static void FocusFirstIn(QWidget* page)
    {
        if (!page)
            return;
        for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain())
            if (page->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
        if (page->focusPolicy() & Qt::TabFocus)
            page->setFocus(Qt::TabFocusReason);
    }

    QPointer<QTabWidget> m_tabs;
};

}  // namespace

namespace TabPageKeys
{

int Direction(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers mods = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    switch (event.key()) {
    case Qt::Key_Tab:
        return mods == Qt::ControlModifier ? 1 : mods == (Qt::ControlModifier | Qt::ShiftModifier) ? -1 : 0;
    case Qt::Key_Backtab:   // Shift+Tab as the keyboard sends it
        return mods == (Qt::ControlModifier | Qt::ShiftModifier) || mods == Qt::ControlModifier ? -1 : 0;
    case Qt::Key_PageDown:
        return mods == Qt::ControlModifier ? 1 : 0;
    case Qt::Key_PageUp:
        return mods == Qt::ControlModifier ? -1 : 0;
    default:
        return 0;
    }
}

void ShowPage(QTabWidget* tabs, int index, bool shown)
{
    if (!tabs || index < 0 || index >= tabs->count())
        return;
    tabs->setTabEnabled(index, shown);
    tabs->setTabVisible(index, shown);
}

void Install(QTabWidget* tabs, QWidget* scope)
{
    auto* filter = new PageKeyFilter(tabs);
    tabs->installEventFilter(filter);
    if (scope && scope != tabs)
        scope->installEventFilter(filter);
}

}  // namespace TabPageKeys
