#pragma once
// Tells a text box's own undo apart from typing. The undo the box's shortcut or its context
// menu's Undo asks for runs while Undoing() is True, so the box's owner, hearing of the changed
// text, can take back an edit the user undid, where the same text typed again stays an edit. A
// redo goes forward again: typing like any other.
#include <QObject>

class QContextMenuEvent;
class QWidget;

namespace Utilities {

class BoxUndo : public QObject
{
public:
    // box is a QLineEdit, a QPlainTextEdit or an editable QComboBox, and owns the watcher. The
    // watcher hands the undo key on to the box itself, so it is made before any filter of the box
    // that must see that key too (a box's filters run newest first).
    explicit BoxUndo(QWidget* box);
    bool Undoing() const { return m_undoing; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Undo();
    // The box's own menu is asked for (an editable combo has none).
    bool OwnMenu(const QObject* watched, const QContextMenuEvent* event) const;
    // The box's own menu, whose Undo runs as Undo does.
    void ShowMenu(QContextMenuEvent* event);

    QWidget* m_box;
    bool m_undoing = false;
};

}  // namespace Utilities
