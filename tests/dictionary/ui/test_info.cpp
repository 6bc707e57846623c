// The dictionary-row dialog over a stand-in record editor: which rows it shows, what OK, Cancel
// and an invalid row do.
#include "../DictionaryFixture.h"

#include <QLabel>
#include <QPushButton>

#include "dictionary/ui/frmDD_Dsp_Info.h"

namespace {

// Plays the embedded editor without any real input fields. ShowRecord keeps the recordset it is
// given, and SimulateLostFocus applies the scripted edit to that same object, so the change lands
// in the dialog's own rows.
class EditorStub : public EmbeddedRecordEditor
{
public:
    QLabel* widget = new QLabel;   // becomes the dialog's child
    QString language = "EN";
    RecordsetPtr shown;
    QString entity;
    bool valid = true;
    bool changed = false;
    std::function<void(const RecordsetPtr&)> edit;

    QWidget* Widget() override { return widget; }
    void SetShowCancelButton(bool) override {}
    QString LanguageCode() const override { return language; }
    void SetLanguageCode(const QString& code) override { language = code; }
    void ShowRecord(clsDD_Dsp*, const AccessRightsView*, const QString& e, const RecordsetPtr& record,
                    const RecordsetPtr&) override
    {
        entity = e;
        shown = record;
    }
    // Here the edit arrives as a user's last entry would, when the field loses focus. It is
    // skipped at the end of the recordset, where there is no current row to write to.
    void SimulateLostFocus() override
    {
        if (edit && shown && !shown->IsEOF()) {
            edit(shown);
            changed = true;
        }
    }
    bool Validate(QString& message) override
    {
        if (!valid)
            message = "Label is required.";
        return valid;
    }
    bool RecordChanged() const override { return changed; }
};

}  // namespace

TEST_F(DictionaryTest, InfoDialogShowsTheRowAndSavesOnOk)
{
    EditorStub editor;
    editor.edit = [](const RecordsetPtr& rs) { rs->Fields("LabelRef").SetValue(QString("EditedRef")); };
    RecordsetPtr entity = DictRows("select * from DD_Dsp_Entity where Entity = 'Certification'");

    frmDD_Dsp_Info info(&editor);
    info.SetDD_Dsp(dd.get());
    info.SetWhat("DD_Dsp_Entity");
    // Starts at a count no recordset can have, so a handler that never ran is noticed.
    int shownRows = -1;
    dialogs.OnModal("frmDD_Dsp_Info", [&](QObject* dialog) {
        auto* form = static_cast<frmDD_Dsp_Info*>(dialog);
        shownRows = int(form->Rows()->RecordCount());
        editor.valid = false;
        form->OkButton()->click();     // invalid: the message, and the dialog stays
        editor.valid = true;
        form->OkButton()->click();
        // Returns the result the form itself reached, so the second OK must really have accepted
        // it.
        return form->result();
    });
    info.DisplayInfo(entity);
    EXPECT_EQ(shownRows, 1);
    EXPECT_EQ(editor.entity, "DD_Dsp_Entity");
    EXPECT_FALSE(info.Canceled());
    // Exactly one message: the first OK was refused, the second passed without complaint.
    EXPECT_EQ(TakeMessages(), QStringList{"Label is required."});
    RecordsetPtr after = DictRows("select LabelRef from DD_Dsp_Entity where Entity = 'Certification'");
    EXPECT_EQ(CStr(after->Fields(0).Value()), "EditedRef");

    // An empty item recordset shows the whole table; Cancel writes nothing.
    RecordsetPtr none = DictRows("select * from DD_Dsp_Entity where Entity = 'nobody'");
    // The save above left this flag set. Clearing it starts the second run as an unchanged record,
    // while the new edit would leave a value that is easy to find if Cancel stored it.
    editor.changed = false;
    editor.edit = [](const RecordsetPtr& rs) { rs->Fields("LabelRef").SetValue(QString("Dropped")); };
    dialogs.OnModal("frmDD_Dsp_Info", [&](QObject* dialog) {
        auto* form = static_cast<frmDD_Dsp_Info*>(dialog);
        shownRows = int(form->Rows()->RecordCount());
        form->CancelButton()->click();
        return int(ModalRejected);
    });
    info.DisplayInfo(none);
    // The recordset passed in has no rows, so more than one row here can only come from the whole
    // table.
    EXPECT_GT(shownRows, 1);
    EXPECT_TRUE(info.Canceled());
    // Counts over the whole table, because the dialog had all rows to write to.
    after = DictRows("select count(*) from DD_Dsp_Entity where LabelRef = 'Dropped'");
    EXPECT_EQ(CLng(after->Fields(0).Value()), 0);
}
