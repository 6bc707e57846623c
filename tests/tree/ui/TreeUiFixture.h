#pragma once
// What the tree window tests share: answering File, Open's record picker with one record.
#include <QTest>

#include "editors/ui/frmPickLogicalRecord.h"
#include "platform/grid/FlexGrid.h"
#include "shared/DialogScripted.h"

// The next record picker chooses the record of that SqlKey and is confirmed with OK.
inline void PickRecordWhenAsked(ScriptedDialogs& dialogs, const QString& key)
{
    dialogs.OnModal("frmPickLogicalRecord", [key](QObject* d) {
        auto* picker = qobject_cast<frmPickLogicalRecord*>(d);
        for (int r = 0; r < picker->Grid()->Rows(); ++r) {
            picker->Grid()->SetRow(r);
            if (picker->LogicalRecordSqlKey() == key)
                break;
        }
        QTest::mouseClick(picker->OKButton(), Qt::LeftButton);
        return ModalAccepted;
    });
}
