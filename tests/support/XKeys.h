#pragma once
// Keys as an X server delivers them to the program: each to the widget that has the keyboard (the
// open popup menu, else the focus widget, else the active window), the modifier keys pressed and
// released around the key with the modifier state X reports (a modifier's own press carries the
// state before it, its release the state with it), every event with the key's keysym as its native
// key, and the context-menu key preceded by the keyboard context-menu event the X platform sends
// ahead of it. Shortcuts (menu letters, the window's access keys) see each press first, as they do
// when the key comes from the screen.
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QWidget>

namespace testsupport {

namespace xkeys_detail {

inline quint32 Keysym(Qt::Key key, const QString& text)
{
    switch (key) {
    case Qt::Key_Alt: return 0xffe9;
    case Qt::Key_Shift: return 0xffe1;
    case Qt::Key_Control: return 0xffe3;
    case Qt::Key_Menu: return 0xff67;
    case Qt::Key_Tab: return 0xff09;
    case Qt::Key_Backtab: return 0xfe20;
    case Qt::Key_Return: return 0xff0d;
    case Qt::Key_Escape: return 0xff1b;
    case Qt::Key_Left: return 0xff51;
    case Qt::Key_Up: return 0xff52;
    case Qt::Key_Right: return 0xff53;
    case Qt::Key_Down: return 0xff54;
    case Qt::Key_Home: return 0xff50;
    case Qt::Key_End: return 0xff57;
    case Qt::Key_Delete: return 0xffff;
    case Qt::Key_Insert: return 0xff63;
    default: break;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return 0xffbe + quint32(key - Qt::Key_F1);
    // A Latin-1 character's keysym is its own code (a letter's is its small form).
    return text.size() == 1 ? text.at(0).unicode() : 0;
}

inline QWidget* Receiver()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    return QApplication::activeWindow();
}

inline void Send(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers state, const QString& text)
{
    QWidget* to = Receiver();
    if (!to)
        return;
    if (type == QEvent::KeyPress && key == Qt::Key_Menu) {
        const QPoint at = to->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, to->mapToGlobal(at), state);
        QApplication::sendEvent(to, &menu);
        to = Receiver();
        if (!to)
            return;
    }
    QKeyEvent event(type, key, state, 0, Keysym(key, text), 0, text);
    QSpontaneKeyEvent::setSpontaneous(&event);
    // A press goes to the shortcuts first, as from the screen.
    if (type == QEvent::KeyPress && qt_sendShortcutOverrideEvent(to, event.timestamp(), key, state, text))
        return;
    qApp->notify(to, &event);
}

}  // namespace xkeys_detail

// One key with its modifiers, pressed and released as X delivers it. `text` is what the key
// types (its small letter for a letter, whatever modifiers are held, as X reports it).
inline void XKeyClick(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString())
{
    using namespace xkeys_detail;
    Qt::KeyboardModifiers state;
    const struct {
        Qt::KeyboardModifier modifier;
        Qt::Key key;
    } held[] = {{Qt::ControlModifier, Qt::Key_Control}, {Qt::AltModifier, Qt::Key_Alt}, {Qt::ShiftModifier, Qt::Key_Shift}};
    for (const auto& h : held)
        if (modifiers & h.modifier) {
            Send(QEvent::KeyPress, h.key, state, QString());
            state |= h.modifier;
        }
    Send(QEvent::KeyPress, key, state, text);
    Send(QEvent::KeyRelease, key, state, text);
    for (int i = 2; i >= 0; --i)
        if (modifiers & held[i].modifier) {
            Send(QEvent::KeyRelease, held[i].key, state, QString());
            state &= ~held[i].modifier;
        }
    QApplication::processEvents();
}

}  // namespace testsupport
