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

inline void Activate(QMdiSubWindow* frame)
{
    if (frame && frame->mdiArea())
        frame->mdiArea()->setActiveSubWindow(frame);
}

inline QObject* Window(QMdiSubWindow* frame, const QWidget* window)
{
    return frame ? static_cast<QObject*>(frame) : const_cast<QWidget*>(window);
}

} // namespace MdiChildWindow
