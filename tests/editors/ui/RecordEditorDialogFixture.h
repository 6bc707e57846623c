#pragma once
// The record editor dialog on a transmitter of the demo data, opened as the grid editor's row
// store opens it, with helpers to make an item's row active and type into its control.
#include "../EditorFixture.h"

#include <QLineEdit>
#include <QTest>

#include <memory>

#include "controls/ui/DataItemControl.h"
#include "editors/ui/ctlRecordEditor.h"
#include "editors/ui/frmRecordEditor.h"
#include "platform/db/Field.h"
#include "platform/grid/FlexGrid.h"
#include "shared/modAdoUtilities.h"

class RecordEditorDialogTest : public EditorTest
{
protected:
    // Transmitter txId in a fresh dialog, set up as the grid editor's row store opens it.
    void Open(int txId, bool readOnly = false)
    {
        OpenRow(QStringLiteral("Transmitter"), QStringLiteral("Transmitter"),
                QStringLiteral("SELECT * FROM Transmitter WHERE TxID = %1").arg(txId), readOnly);
    }
    // The first row the select gives, of the entity's table, in a fresh dialog set up likewise.
    void OpenRow(const QString& entity, const QString& table, const QString& select, bool readOnly = false)
    {
        form = std::make_unique<frmRecordEditor>();
        record = Rows(select);
        key = dd->MakeSqlKey(table, record);
        supp = dd->GetSuppFieldData(table, key);
        form->SetDD_Dsp(dd.get());
        form->SetAccessRights(&rights);
        form->SetEntity(entity);
        // Only some of the entity's items, in their order, as a grid editor gives its display fields.
        if (!itemFields.isEmpty()) {
            RecordsetPtr all = dd->GetItemInfoList(entity);
            RecordsetPtr items = modAdoUtilities::CloneRecordsetStructure(all);
            items->Open();
            for (all->MoveFirst(); !all->IsEOF(); all->MoveNext()) {
                if (!itemFields.contains(CStr(all->Fields("FieldName").Value())))
                    continue;
                items->AddNew();
                for (int i = 0; i < all->Fields().Count(); ++i)
                    items->Fields(all->Fields(i).Name()).SetValue(all->Fields(i).Value());
                items->Update();
            }
            items->MoveFirst();
            form->SetItemList(items);
        }
        form->SetOKButtonCaption(QStringLiteral("&Save"));
        form->SetSqlKey(key);
        form->SetLogicalRecordSqlKey(key);
        form->SetLogicalRecordName(table);
        form->SetDataRecord(record);
        form->SetSupportClassification(true);
        form->SetSuppFieldData(supp);
        form->SetReadOnly(readOnly);
        form->SetDataRecordTableName(table);
        form->SetSupportNulls(true);
        form->SetTitle(QStringLiteral("Edit ") + entity);
        form->Setup();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    ctlRecordEditor* Editor() { return form->Editor(); }
    int Row(const char* field) { return Editor()->RowOfField(QString::fromLatin1(field)); }
    QString Cell(const char* field, int col = 2) { return Editor()->Grid()->TextMatrix(Row(field), col); }
    qint32 ValueColor(const char* field)
    {
        return CLng(Editor()->Grid()->Cell(FlexGrid::CellForeColor, Row(field), 2));
    }
    // Makes the item's row active and types into the control laid over its value cell.
    DataItemControl* Activate(const char* field)
    {
        Editor()->Grid()->Select(Row(field), 2);
        Editor()->SetGridRow(Row(field));
        return qobject_cast<DataItemControl*>(Editor()->CurrentDataControl());
    }
    void Type(const char* field, const QString& text)
    {
        DataItemControl* control = Activate(field);
        ASSERT_TRUE(control) << field;
        ASSERT_TRUE(control->isVisible()) << field;
        auto* box = qobject_cast<QLineEdit*>(control->ValueBox());
        ASSERT_TRUE(box) << field;
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, text);
    }
    QString Model() { return Stored("SELECT TxModel FROM Transmitter WHERE TxID = 6"); }

    std::unique_ptr<frmRecordEditor> form;
    RecordsetPtr record, supp;
    QString key;
    // The items the dialog shows when not every one of the entity's.
    QStringList itemFields;
};
