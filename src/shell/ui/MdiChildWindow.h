#pragma once
// What every document window of the main window does with the frame it lives in: it shows and
// activates the frame, and the frame stands for it; outside a frame (tests) the window itself.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace MdiChildWindow {

inline bool IsVisible(const QMdiSubWindow* frame, const QWidget* window)
{
    return frame ? frame->isVisible() : window->isVisible();
}

// Document windows open maximised.
inline void Show(QMdiSubWindow* frame, QWidget* window)
{
    if (frame)
        frame->showMaximized();
    else
        window->show();
}

// A window coming to the front is shown maximised, as it opened: the frame area keeps the other
// frames at the size they had before they were first maximised, which may be no more than a
// title bar.
inline void Activate(QMdiSubWindow* frame)
{
    if (!frame || !frame->mdiArea())
        return;
    frame->mdiArea()->setActiveSubWindow(frame);
    if (!frame->isMaximized())
        frame->showMaximized();
}

inline QObject* Window(QMdiSubWindow* frame, const QWidget* window)
{
    return frame ? static_cast<QObject*>(frame) : const_cast<QWidget*>(window);
}

} // namespace MdiChildWindow
