/*
 * Gives tool buttons keyboard focus and a visible frame for it. MakeTabStops puts one shared event
 * filter on the buttons, and the filter takes over the paint event of the focused one.
 */
#include "map/ui/MapToolFocus.h"

#include <QAction>
#include <QEvent>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

#include "platform/mapkit/ui/MapPainter.h"

namespace MapToolFocus {

namespace {

// Paints the button as the style does, then the frame over it while it has the focus.
class FocusFramePainter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* button = qobject_cast<QToolButton*>(watched);
        // While m_painting is set, a nested paint event goes through untouched, so the filter
        // cannot re-enter itself.
        if (!button || event->type() != QEvent::Paint || !button->hasFocus() || m_painting)
            return false;
        m_painting = true;
        // The cast reaches event(), which is protected in QToolButton but public in QObject. The
        // direct call also bypasses the event filters.
        static_cast<QObject*>(button)->event(event);
        m_painting = false;
        QPainter painter(button);
        mapkit::DrawFocusFrame(painter, button->rect(), button->palette());
        // True ends the delivery; otherwise the button would paint again over the frame.
        return true;
    }

private:
    bool m_painting = false;
};

}  // namespace

void MakeTabStops(QToolBar* bar)
{
    // The bar is the parent, so Qt deletes the filter with it.
    auto* painter = new FocusFramePainter(bar);
    for (QAction* action : bar->actions()) {
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        // Separators and other widgets on the bar are passed over.
        if (!button)
            continue;
        // TabFocus leaves mouse clicks out, so a click does not move the focus to the button.
        button->setFocusPolicy(Qt::TabFocus);
        button->installEventFilter(painter);
    }
}

}  // namespace MapToolFocus
