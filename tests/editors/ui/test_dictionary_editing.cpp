#include "../EditorFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "controls/ui/DataItemControl.h"
#include "editors/ui/DictionaryEditorWindows.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/frmGridEditor.h"
#include "editors/ui/frmRecordEditor.h"
#include "platform/db/Field.h"
#include "platform/grid/FlexGrid.h"
#include "shared/modKavloUtilitiesDetail.h"

namespace {

// Dictionary editing from the grid editor, through the dictionary's installed editor windows.
class DictionaryEditingTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        DictionaryEditorWindows::Install(*dd);
    }
    void TearDown() override
    {
        SwitchE(false);
        EditorTest::TearDown();
    }
    static void SwitchE(bool on)
    {
        modKavloUtilities::detail::SetCommandLine(on ? QStringLiteral("kavlo.exe /E") : QStringLiteral("kavlo.exe"));
        modKavloUtilities::LoadPreferences();
    }
    void OpenAgencies()
    {
        editor = std::make_unique<ctlGridEditor>();
        editor->SetDD_Dsp(dd.get());
        editor->SetConnection(data);
        editor->SetAccessRights(&rights);
        editor->SetConfigName(QStringLiteral("AgencyGrid"));
        editor->resize(800, 400);
        editor->ShowRecord();
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        ASSERT_GT(editor->RecordCount(), 1) << TakeMessages().join(QStringLiteral("|")).toStdString();
    }
    void AltRightClickOnRow(int row)
    {
        FlexGrid* g = editor->Grid();
        const QRect cell = g->visualRect(g->model()->index(row - g->FixedRows(), 0));
        QTest::mouseClick(g->viewport(), Qt::RightButton, Qt::AltModifier, cell.center());
    }
    QString Dictionary(const QString& sql)
    {
        auto rs = std::make_shared<db::Recordset>();
        rs->Open(sql, dd->Connection(), db::adOpenKeyset, db::adLockReadOnly, db::adCmdText);
        return rs->IsEOF() ? QStringLiteral("<none>") : CStr(rs->Fields(0).Value());
    }

    std::unique_ptr<ctlGridEditor> editor;
};

TEST_F(DictionaryEditingTest, AltRightClickDoesNothingWithoutTheSwitch)
{
    SwitchE(false);
    OpenAgencies();
    editor->SetGridRow(2);
    int opened = 0;
    dialogs.OnModal(QStringLiteral("frmRecordEditor"), [&](QObject*) {
        ++opened;
        return ModalRejected;
    });
    AltRightClickOnRow(1);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(editor->GridRow(), 2);   // not even the row is selected
}

TEST_F(DictionaryEditingTest, AltRightClickOpensTheConfigurationRowWithTheUsersRights)
{
    SwitchE(true);
    OpenAgencies();
    const QString select = QStringLiteral("select GePlTitle from DD_Dsp_GridEditorPickList_EN "
                                          "where GridEditorPickListName = 'AgencyGrid'");
    struct Seen {
        QString title, name;
        bool readOnly = false;
    } seen;
    auto answer = [&](const QString& newTitle) {
        dialogs.OnModal(QStringLiteral("frmRecordEditor"), [&, newTitle](QObject* dialog) {
            auto* form = qobject_cast<frmRecordEditor*>(dialog);
            form->show();
            seen.title = form->Title();
            seen.readOnly = form->ReadOnly();
            // Every item shown and open to editing, required ones bold, storing is "Save".
            EXPECT_EQ(form->OKButtonCaption(), QStringLiteral("&Save"));
            EXPECT_FALSE(form->Editor()->SupportHiding());
            EXPECT_FALSE(form->Editor()->SupportDisabling());
            EXPECT_TRUE(form->Editor()->SupportBolding());
            seen.name = CStr(form->DataRecord()->Fields(QStringLiteral("GridEditorPickListName")).Value());
            ctlRecordEditor* ed = form->Editor();
            if (!seen.readOnly) {
                const int row = ed->RowOfField(QStringLiteral("GePlTitle"));
                ed->Grid()->Select(row, 2);
                ed->SetGridRow(row);
                auto* control = qobject_cast<DataItemControl*>(ed->CurrentDataControl());
                auto* box = control ? qobject_cast<QLineEdit*>(control->ValueBox()) : nullptr;
                if (!box) {
                    ADD_FAILURE() << "no text box for GePlTitle";
                    form->Cancel();
                    return ModalRejected;
                }
                box->selectAll();
                QTest::keyClicks(box, newTitle);
                form->OK();
                return ModalAccepted;
            }
            form->Cancel();
            return ModalRejected;
        });
    };

    // A user without the dictionary's write role sees the row read-only; nothing is written.
    answer(QStringLiteral("Never"));
    AltRightClickOnRow(1);
    EXPECT_EQ(seen.title, QStringLiteral("Display/Edit DD_Dsp_GridEditorPickList"));
    EXPECT_EQ(seen.name, QStringLiteral("AgencyGrid"));
    EXPECT_TRUE(seen.readOnly);
    EXPECT_EQ(Dictionary(select), QStringLiteral("Agencies"));

    // A certifier changes it; the editor takes the configuration again and lists anew.
    rights.AddAccessRight(clsAccessRights::Certifier());
    seen = {};
    answer(QStringLiteral("Agency List"));
    AltRightClickOnRow(1);
    EXPECT_FALSE(seen.readOnly);
    EXPECT_EQ(TakeMessages(), QStringList());
    EXPECT_EQ(Dictionary(select), QStringLiteral("Agency List"));
    EXPECT_GT(editor->RecordCount(), 1);
    EXPECT_EQ(editor->ConfigName(), QStringLiteral("AgencyGrid"));
}

TEST_F(DictionaryEditingTest, RecordEditorOpensTheRowOfTheItemUnderTheMouse)
{
    SwitchE(true);
    frmRecordEditor form;
    RecordsetPtr record = Rows(QStringLiteral("SELECT * FROM Transmitter WHERE TxID = 6"));
    form.SetDD_Dsp(dd.get());
    form.SetAccessRights(&rights);
    form.SetEntity(QStringLiteral("Transmitter"));
    form.SetDataRecord(record);
    form.SetDataRecordTableName(QStringLiteral("Transmitter"));
    form.SetSupportClassification(false);
    form.Setup();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ctlRecordEditor* ed = form.Editor();
    const int row = ed->RowOfField(QStringLiteral("TxModel"));
    ed->Grid()->Select(row, 2);
    ed->SetGridRow(row);
    QString title, field;
    dialogs.OnModal(QStringLiteral("frmRecordEditor"), [&](QObject* dialog) {
        auto* shown = qobject_cast<frmRecordEditor*>(dialog);
        title = shown->Title();
        field = CStr(shown->DataRecord()->Fields(QStringLiteral("FieldName")).Value());
        shown->Cancel();
        return ModalRejected;
    });
    const QRect cell = ed->Grid()->visualRect(ed->Grid()->model()->index(row - ed->Grid()->FixedRows(), 0));
    QTest::mouseClick(ed->Grid()->viewport(), Qt::RightButton, Qt::AltModifier, cell.center());
    EXPECT_EQ(title, QStringLiteral("Display/Edit DD_Dsp_Item"));
    EXPECT_EQ(field, QStringLiteral("TxModel"));
    EXPECT_EQ(TakeMessages(), QStringList());
}

TEST_F(DictionaryEditingTest, ListedKindsOpenInTheGridEditorWindowOnTheirRow)
{
    auto row = std::make_shared<db::Recordset>();
    row->Open(QStringLiteral("select * from DD_Dsp_ListView where ListViewName = 'Transmitter' order by DisplayOrder"),
              dd->Connection(), db::adOpenKeyset, db::adLockReadOnly, db::adCmdText);
    ASSERT_FALSE(row->IsEOF());
    row->MoveNext();
    struct {
        QString title, selected, close;
        bool cancelShown = true;
        int rows = 0, refused = 0;
    } seen;
    dialogs.OnModal(QStringLiteral("frmGridEditor"), [&](QObject* dialog) {
        auto* form = qobject_cast<frmGridEditor*>(dialog);
        form->show();
        seen.title = form->Title();
        seen.selected = form->SelectedSqlKey();
        seen.close = form->OKButton()->text();
        seen.cancelShown = form->CancelButton()->isVisible();
        seen.rows = form->RecordCount();
        // Without the dictionary's write role no row goes.
        form->Editor()->DeleteRow();
        seen.refused = TakeMessages().size();
        form->OK();
        return ModalAccepted;
    });
    dd->DisplayDictionary(row, QStringLiteral("DD_Dsp_ListView"));
    EXPECT_EQ(TakeMessages(), QStringList());
    EXPECT_EQ(seen.title, QStringLiteral("Edit List View Column"));
    EXPECT_EQ(seen.close, QStringLiteral("&Close"));
    EXPECT_FALSE(seen.cancelShown);
    EXPECT_GT(seen.rows, 1);
    EXPECT_EQ(seen.refused, 1);
    EXPECT_EQ(Dictionary(QStringLiteral("select count(*) from DD_Dsp_ListView")),
              QString::number(seen.rows));
    // Rows of the dictionary's own tables are named by their entity's name fields.
    EXPECT_TRUE(seen.selected.startsWith(QStringLiteral("ListViewName = '"))) << seen.selected.toStdString();
    EXPECT_TRUE(seen.selected.contains(QStringLiteral(" and DisplayOrder = "))) << seen.selected.toStdString();
}

TEST_F(DictionaryEditingTest, ACertifierChangesTheDictionarysListedRowsInItsGridWindow)
{
    rights.AddAccessRight(clsAccessRights::Certifier());
    GridEditorRequest request;
    request.connection = dd->Connection();
    request.accessRights = &rights;
    request.configName = QStringLiteral("DD_Dsp_ListViewGrid");
    const QString count = QStringLiteral("select count(*) from DD_Dsp_ListView");
    const QString before = Dictionary(count);
    dialogs.OnModal(QStringLiteral("frmGridEditor"), [&](QObject* dialog) {
        auto* form = qobject_cast<frmGridEditor*>(dialog);
        form->show();
        form->Editor()->SetGridRow(1);
        form->Editor()->DeleteRow();
        // The row now first is changed through the record editor window.
        form->Editor()->SetGridRow(1);
        dialogs.OnModal(QStringLiteral("frmRecordEditor"), [&](QObject* inner) {
            auto* editorForm = qobject_cast<frmRecordEditor*>(inner);
            editorForm->show();
            ctlRecordEditor* ed = editorForm->Editor();
            const int row = ed->RowOfField(QStringLiteral("HeaderName"));
            ed->Grid()->Select(row, 2);
            ed->SetGridRow(row);
            auto* control = qobject_cast<DataItemControl*>(ed->CurrentDataControl());
            auto* box = control ? qobject_cast<QLineEdit*>(control->ValueBox()) : nullptr;
            if (box) {
                box->selectAll();
                QTest::keyClicks(box, QStringLiteral("Renamed"));
            }
            editorForm->OK();
            return ModalAccepted;
        });
        EXPECT_TRUE(form->Editor()->ModifyRow());
        form->OK();
        return ModalAccepted;
    });
    DictionaryEditorWindows windows(*dd);
    windows.RunGridEditor(request);
    EXPECT_EQ(TakeMessages(), QStringList());
    EXPECT_EQ(Dictionary(count), QString::number(before.toInt() - 1));
    EXPECT_EQ(Dictionary(QStringLiteral("select count(*) from DD_Dsp_ListView where HeaderName = 'Renamed'")),
              QStringLiteral("1"));
}

}  // namespace
