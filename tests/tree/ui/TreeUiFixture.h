#pragma once
// What the tree window tests share: answering File, Open's record picker with one record.
#include <QPushButton>
#include <QTest>

#include "editors/ui/frmPickLogicalRecord.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"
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

// A stored value, read afresh: "<none>" for no row or Null.
inline QString StoredValue(const ConnectionPtr& data, const QString& sql)
{
    const Variant v = modAdoUtilities::ScalarQuery(data, sql);
    return IsNull(v) || IsEmpty(v) ? QStringLiteral("<none>") : CStr(v);
}

// The texts of the message boxes shown since the last call.
inline QStringList TakeMessageTexts(ScriptedDialogs& dialogs)
{
    QStringList list;
    for (const auto& r : dialogs.Shown())
        if (r.kind == QLatin1String("MsgBox"))
            list << r.text;
    dialogs.ClearShown();
    return list;
}
