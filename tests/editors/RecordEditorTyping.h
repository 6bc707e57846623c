#pragma once
// Typing into the record editor dialog as the user does: the item's row chosen, its value box
// cleared and the text typed.
#include <QLineEdit>
#include <QTest>

#include "controls/ui/DataItemControl.h"
#include "editors/ui/ctlRecordEditor.h"
#include "editors/ui/frmRecordEditor.h"
#include "platform/grid/FlexGrid.h"

inline void TypeIntoRecordEditor(frmRecordEditor& form, const QString& field, const QString& text)
{
    ctlRecordEditor* ed = form.Editor();
    const int row = ed->RowOfField(field);
    ed->Grid()->Select(row, 2);
    ed->SetGridRow(row);
    if (auto* control = qobject_cast<DataItemControl*>(ed->CurrentDataControl()))
        if (auto* box = qobject_cast<QLineEdit*>(control->ValueBox())) {
            box->selectAll();
            QTest::keyClicks(box, text);
        }
}
