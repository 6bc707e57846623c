#pragma once
// What a test does in an editor as its user does: finds the part of a control that takes the
// typing, and chooses an entry of a list by its first letter.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QTest>
#include <QWidget>

#include "editors/ui/ctlRecordEditor.h"
#include "platform/grid/FlexGrid.h"

// The first visible, enabled widget of a kind inside the control (the control itself when it is one).
template <typename W>
W* Part(QWidget* control)
{
    if (auto* self = qobject_cast<W*>(control))
        return self;
    for (W* w : control ? control->findChildren<W*>() : QList<W*>())
        if (w->isVisible() && w->isEnabled())
            return w;
    return nullptr;
}

// The entry of the list that begins with the key, chosen as the user does: the key typed into the
// list finds the entry and drops the list down, which is then closed. The entry's text (empty
// when there is no list).
inline QString ChooseByKey(QComboBox* combo, Qt::Key key)
{
    if (!combo)
        return QString();
    combo->setFocus();
    QTest::keyClick(combo, key);
    QApplication::processEvents();
    if (combo->view()->isVisible())
        combo->hidePopup();
    return combo->currentText();
}

// Types into the control's value box what the user types: the old text selected and replaced.
// False when the control shows no box to type into.
inline bool Type(QWidget* control, const QString& text)
{
    QLineEdit* box = Part<QLineEdit>(control);
    if (!box)
        return false;
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    return true;
}

// The record editor's item entered as the user enters it: its value cell chosen, the text typed
// over what its box shows. False when the editor has no such item or no box to type into.
inline bool TypeIntoItem(ctlRecordEditor* editor, const QString& field, const QString& text)
{
    const int row = editor->RowOfField(field);
    if (row <= 0)
        return false;
    editor->Grid()->Select(row, 2);
    QApplication::processEvents();
    return Type(editor->CurrentDataControl(), text);
}
