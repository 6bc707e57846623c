#pragma once
// The controls a record editor lays over its grid that the user sees now, each named with the
// height it stands at: none while no item is being edited.
#include <QList>
#include <QPushButton>
#include <QStringList>

#include "controls/ui/qv7dcClassification.h"
#include "editors/ui/ctlRecordEditor.h"

inline QStringList ControlsShownOverGrid(const ctlRecordEditor* ed)
{
    QList<QWidget*> hosted{ed->ClassificationChooser(), ed->ModelButton()};
    for (const char* name : {"qv7dcTextBox1", "ctlGenericMemoBox1", "ctlEmissionDesignator1", "ctlAttachment1",
                             "qv7dcPickList1", "qv7dcDBPickList1", "ctlGridEditorPickList1", "sutStdUnits2"})
        hosted << ed->DataControl(QString::fromLatin1(name));
    QStringList shown;
    for (QWidget* w : hosted)
        if (w && w->isVisible())
            shown << w->objectName() + QStringLiteral(" at ") + QString::number(w->y());
    return shown;
}
