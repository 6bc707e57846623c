#pragma once
// The main window's area of document windows. Its own key handling would bring another document
// window to the front behind the form manager's back (Ctrl+Tab), even from inside a modal dialog
// over it: here a key never switches windows while a modal window is up or when it goes to
// another top-level window, and Ctrl+Tab (Ctrl+Shift+Tab back) in the main window asks for the
// switch, which the main window makes through the form manager.
#include <QMdiArea>

class DocumentArea : public QMdiArea
{
    Q_OBJECT

public:
    explicit DocumentArea(QWidget* parent = nullptr);

    // True when a key pressed on that widget may act on the document windows: no modal window is
    // up and the widget is in the main window.
    bool KeysReachDocuments(const QObject* receiver) const;

signals:
    // Ctrl+Tab (+1) or Ctrl+Shift+Tab (-1) in the main window.
    void SwitchRequested(int direction);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};
