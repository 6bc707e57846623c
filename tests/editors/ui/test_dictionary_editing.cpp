/*
 * Edits the data dictionary through its own editor windows, as a user does: an Alt right-click in
 * a grid or record editor, or a request to the dictionary, opens a modal window on a dictionary
 * row. The tests register a handler by window name before the step that opens it; the handler
 * types, stores or cancels, and notes what it saw for checks made after the window closes. What
 * was written is then read back over the dictionary's own connection. The /E switch and the user's
 * access rights decide what opens and what may be changed.
 */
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
    // The base set-up comes first, because the windows are installed into the dictionary it makes.
    void SetUp() override
    {
        EditorTest::SetUp();
        DictionaryEditorWindows::Install(*dd);
    }
    void TearDown() override
    {
        // The command line and preferences lie outside the fixture, so the switch is turned off
        // again or it would carry over into later tests.
        SwitchE(false);
        EditorTest::TearDown();
    }
    static void SwitchE(bool on)
    {
        modKavloUtilities::detail::SetCommandLine(on ? QStringLiteral("kavlo.exe /E") : QStringLiteral("kavlo.exe"));
        // The preferences are loaded again after the command line changes, so that the new switch
        // takes effect.
        modKavloUtilities::LoadPreferences();
    }
    // Opens the agencies grid. The editor gets its dictionary, connection, rights and
    // configuration before ShowRecord lists the rows.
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
        // The clicks are aimed by the place of a cell, so the window has to be on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        // One test clicks row 1 while row 2 is current, so at least two rows are needed. The
        // pending messages are shown on failure, as they may say why the list is short.
        ASSERT_GT(editor->RecordCount(), 1) << TakeMessages().join(QStringLiteral("|")).toStdString();
    }
    void AltRightClickOnRow(int row)
    {
        FlexGrid* g = editor->Grid();
        // Grid rows count the fixed rows and model rows do not: with one fixed row, grid row 1 is
        // model row 0. The rectangle is in viewport coordinates, so the click goes to the
        // viewport.
        const QRect cell = g->visualRect(g->model()->index(row - g->FixedRows(), 0));
        QTest::mouseClick(g->viewport(), Qt::RightButton, Qt::AltModifier, cell.center());
    }
    // Types the text into the item's box of the record editor, as the user does.
    static QLineEdit* TypeInto(ctlRecordEditor* ed, const QString& field, const QString& text)
    {
        const int row = ed->RowOfField(field);
        // A click on the row: the row its control was last shown on counts as another one.
        if (ed->Grid()->Row() == row)
            ed->SetGridRow(row == 1 ? 2 : 1);
        ed->Grid()->Select(row, 2);
        ed->SetGridRow(row);
        // qobject_cast gives null for a null pointer or another type, so a missing control,
        // another kind of control and a box that is no line edit all end in the failure below.
        auto* control = qobject_cast<DataItemControl*>(ed->CurrentDataControl());
        auto* box = control ? qobject_cast<QLineEdit*>(control->ValueBox()) : nullptr;
        if (!box) {
            ADD_FAILURE() << "no text box for " << field.toStdString();
            return nullptr;
        }
        box->setFocus();
        box->selectAll();
        // The old text is deleted first, so an empty text given here leaves the box empty. The box
        // is returned for callers that check how much of the typing it took.
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
        return box;
    }
    // Opens a row for the dictionary to display. The check is an EXPECT because an ASSERT can only
    // be used in a function returning void; a caller still gets the recordset when it is empty.
    RecordsetPtr DictionaryRow(const QString& sql)
    {
        auto row = std::make_shared<db::Recordset>();
        row->Open(sql, dd->Connection(), db::adOpenKeyset, db::adLockReadOnly, db::adCmdText);
        EXPECT_FALSE(row->IsEOF()) << sql.toStdString();
        return row;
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
    // Row 2 is made current and row 1 clicked, so a click that merely selected would show in the
    // check of the row.
    editor->SetGridRow(2);
    int opened = 0;
    // Should the window open after all, it is counted and rejected, and the test fails on the
    // count.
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
    // Registers how the next record editor window is answered. The new title is captured by value
    // because the handler runs after this function has returned; seen is captured by reference so
    // the test can read it.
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
            // A read-only window is cancelled without typing, so the title given for that case
            // must not turn up in the dictionary.
            if (!seen.readOnly) {
                const int row = ed->RowOfField(QStringLiteral("GePlTitle"));
                ed->Grid()->Select(row, 2);
                ed->SetGridRow(row);
                auto* control = qobject_cast<DataItemControl*>(ed->CurrentDataControl());
                auto* box = control ? qobject_cast<QLineEdit*>(control->ValueBox()) : nullptr;
                if (!box) {
                    ADD_FAILURE() << "no text box for GePlTitle";
                    // Cancels even on failure, so the modal window does not stay open.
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
    // The stored title is still the old one, which shows that neither the opening nor the cancel
    // wrote it.
    EXPECT_EQ(Dictionary(select), QStringLiteral("Agencies"));

    // A certifier changes it; the editor takes the configuration again and lists anew.
    rights.AddAccessRight(clsAccessRights::Certifier());
    // Clears what the first window left, so the checks below speak of the second one.
    seen = {};
    answer(QStringLiteral("Agency List"));
    AltRightClickOnRow(1);
    EXPECT_FALSE(seen.readOnly);
    // Message boxes raised by the store or by the editor's new listing would show up here.
    EXPECT_EQ(TakeMessages(), QStringList());
    EXPECT_EQ(Dictionary(select), QStringLiteral("Agency List"));
    // A reload that lost its configuration would leave the grid without its rows or with another
    // name.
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
    // The item's row is made current before the click, by the same two calls that put its control
    // in place elsewhere.
    ed->Grid()->Select(row, 2);
    ed->SetGridRow(row);
    QString title, field;
    // The editor under test was opened with show(), so this handler answers the second window of
    // the same class, the one the click opens on the dictionary's row.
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
    // The row is the one describing the item under the mouse, not the transmitter's data.
    EXPECT_EQ(field, QStringLiteral("TxModel"));
    EXPECT_EQ(TakeMessages(), QStringList());
}

TEST_F(DictionaryEditingTest, ListedKindsOpenInTheGridEditorWindowOnTheirRow)
{
    // A read-only recordset is enough: it says which row to open on, and the windows do the
    // editing.
    auto row = std::make_shared<db::Recordset>();
    row->Open(QStringLiteral("select * from DD_Dsp_ListView where ListViewName = 'Transmitter' order by DisplayOrder"),
              dd->Connection(), db::adOpenKeyset, db::adLockReadOnly, db::adCmdText);
    ASSERT_FALSE(row->IsEOF());
    row->MoveNext();
    // cancelShown starts as true and the counts as 0, so the checks below fail if the window never
    // opens.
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
        // Taking the messages here counts the refusal and leaves none for the check after the
        // window closes.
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
    // The window lists the whole table and not just the Transmitter's columns, and the count also
    // shows that no row was deleted.
    EXPECT_EQ(Dictionary(QStringLiteral("select count(*) from DD_Dsp_ListView")),
              QString::number(seen.rows));
    // Rows of the dictionary's own tables are named by their entity's name fields.
    EXPECT_TRUE(seen.selected.startsWith(QStringLiteral("ListViewName = '"))) << seen.selected.toStdString();
    EXPECT_TRUE(seen.selected.contains(QStringLiteral(" and DisplayOrder = "))) << seen.selected.toStdString();
}

TEST_F(DictionaryEditingTest, ACertifierChangesTheDictionarysListedRowsInItsGridWindow)
{
    // The right is given to the rights object the request points at, so the windows opened below
    // see it.
    rights.AddAccessRight(clsAccessRights::Certifier());
    GridEditorRequest request;
    // The request takes the dictionary's connection, not the one to the user's data, since the
    // rows to edit are the dictionary's.
    request.connection = dd->Connection();
    request.accessRights = &rights;
    request.configName = QStringLiteral("DD_Dsp_ListViewGrid");
    const QString count = QStringLiteral("select count(*) from DD_Dsp_ListView");
    const QString before = Dictionary(count);
    dialogs.OnModal(QStringLiteral("frmGridEditor"), [&](QObject* dialog) {
        auto* form = qobject_cast<frmGridEditor*>(dialog);
        form->show();
        form->Editor()->SetGridRow(1);
        // After the delete another row moves up to be the first. It is made current again so that
        // ModifyRow works on a row known to exist.
        form->Editor()->DeleteRow();
        // The row now first is changed through the record editor window.
        form->Editor()->SetGridRow(1);
        // Registered inside the grid window's handler, as the record editor opens from within it
        // when ModifyRow runs.
        dialogs.OnModal(QStringLiteral("frmRecordEditor"), [&](QObject* inner) {
            auto* editorForm = qobject_cast<frmRecordEditor*>(inner);
            editorForm->show();
            ctlRecordEditor* ed = editorForm->Editor();
            const int row = ed->RowOfField(QStringLiteral("HeaderName"));
            ed->Grid()->Select(row, 2);
            ed->SetGridRow(row);
            auto* control = qobject_cast<DataItemControl*>(ed->CurrentDataControl());
            auto* box = control ? qobject_cast<QLineEdit*>(control->ValueBox()) : nullptr;
            // A missing box is not reported here; the search for the renamed header at the end
            // would fail instead.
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
    // RunGridEditor is called on a local set of windows, so this test does not go through
    // DisplayDictionary.
    DictionaryEditorWindows windows(*dd);
    windows.RunGridEditor(request);
    EXPECT_EQ(TakeMessages(), QStringList());
    // One row fewer than before: the delete went through, and the change of the header added none.
    EXPECT_EQ(Dictionary(count), QString::number(before.toInt() - 1));
    EXPECT_EQ(Dictionary(QStringLiteral("select count(*) from DD_Dsp_ListView where HeaderName = 'Renamed'")),
              QStringLiteral("1"));
}

// The list-view editor a picker opens shows the picker's own row, stays on the row saved, and
// adds a column of the list.
TEST_F(DictionaryEditingTest, TheListViewEditorOpensAndStaysOnItsRowAndAddsAColumn)
{
    rights.AddAccessRight(clsAccessRights::Certifier());
    RecordsetPtr row = DictionaryRow(
        QStringLiteral("select * from DD_Dsp_ListView where ListViewName = 'Transmitter' order by DisplayOrder"));
    // Moves past the first column of the list, so an editor that merely opened on the first
    // Transmitter row would give the wrong key.
    row->MoveNext();
    // The expected key is written out in the form SelectedSqlKey gives it: both key fields, the
    // name quoted and the order not.
    const QString key = QStringLiteral("ListViewName = 'Transmitter' and DisplayOrder = ") +
                        CStr(row->Fields(QStringLiteral("DisplayOrder")).Value());
    const QString count = QStringLiteral("select count(*) from DD_Dsp_ListView");
    const QString before = Dictionary(count);
    // Collects the selected key three times: on opening, after a change and after an added row.
    QStringList selected;
    dialogs.OnModal(QStringLiteral("frmGridEditor"), [&](QObject* dialog) {
        auto* form = qobject_cast<frmGridEditor*>(dialog);
        form->show();
        selected << form->SelectedSqlKey();
        dialogs.OnModal(QStringLiteral("frmRecordEditor"), [&](QObject* inner) {
            auto* editorForm = qobject_cast<frmRecordEditor*>(inner);
            editorForm->show();
            // HeaderName is not part of the key, so the row keeps its key and the selection has to
            // stay on it after the save.
            TypeInto(editorForm->Editor(), QStringLiteral("HeaderName"), QStringLiteral("Renamed"));
            editorForm->OK();
            return ModalAccepted;
        });
        EXPECT_TRUE(form->Editor()->ModifyRow());
        selected << form->SelectedSqlKey();
        // A second handler is registered before NewRow, because the new row needs its key fields
        // typed and not just a header.
        dialogs.OnModal(QStringLiteral("frmRecordEditor"), [&](QObject* inner) {
            auto* editorForm = qobject_cast<frmRecordEditor*>(inner);
            editorForm->show();
            TypeInto(editorForm->Editor(), QStringLiteral("ListViewName"), QStringLiteral("Transmitter"));
            // The order 999 gives the new row a key that is easy to find again, both in the
            // selection and in the table.
            TypeInto(editorForm->Editor(), QStringLiteral("DisplayOrder"), QStringLiteral("999"));
            TypeInto(editorForm->Editor(), QStringLiteral("FieldName"), QStringLiteral("TxModel"));
            editorForm->OK();
            return ModalAccepted;
        });
        form->Editor()->NewRow();
        selected << form->SelectedSqlKey();
        form->OK();
        return ModalAccepted;
    });
    dd->DisplayDictionary(row, QStringLiteral("DD_Dsp_ListView"));
    EXPECT_EQ(TakeMessages(), QStringList());
    // The first two keys are equal since the change left the selection where it was; the third is
    // the added row, which the grid moves to.
    EXPECT_EQ(selected, (QStringList{key, key, QStringLiteral("ListViewName = 'Transmitter' and DisplayOrder = 999")}));
    EXPECT_EQ(Dictionary(count), QString::number(before.toInt() + 1));
    EXPECT_EQ(Dictionary(QStringLiteral("select FieldName from DD_Dsp_ListView where ListViewName = 'Transmitter' "
                                        "and DisplayOrder = 999")),
              QStringLiteral("TxModel"));
}

// A dictionary row the record editor cannot store keeps it open with the user's edits and says
// why in words: a name another row has, a pick list that does not exist. A text stops at the
// length of its column.
TEST_F(DictionaryEditingTest, ARowThatCannotBeStoredKeepsTheEditorOpenWithItsEdits)
{
    // With the write role given, the refusals below come from the values typed and not from
    // missing rights.
    rights.AddAccessRight(clsAccessRights::Certifier());
    const struct {
        const char* what;
        const char* kind;
        const char* select;
        const char* field;
        const char* refused;
        const char* message;
        const char* accepted;
    } cases[] = {
        {"an entity's name another has", "DD_Dsp_Entity", "select * from DD_Dsp_Entity where Entity = 'Transmitter'",
         "Entity", "Receiver",
         "The dictionary holds a row of DD_Dsp_Entity with Entity \"Receiver\" already. Give this row another "
         "Entity, or Cancel.",
         "Transmitter Renamed"},
        {"a pick list that does not exist", "DD_Dsp_Item",
         "select * from DD_Dsp_Item where ParentEntity = 'Transmitter' and FieldName = 'TxRadarComm'", "PickListRef",
         "NoSuchPickList",
         "Pick List Ref: the dictionary has no pick list named \"NoSuchPickList\". Name one that exists, or leave it "
         "empty.",
         "YesNoPickList"},
    };
    // Each case makes one refused attempt and one accepted attempt in the same window, then looks
    // at what was stored.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordsetPtr row = DictionaryRow(QString::fromLatin1(c.select));
        const QString table = QString::fromLatin1(c.kind);
        const QString field = QString::fromLatin1(c.field);
        struct {
            bool stayed = false;
            QString kept, other;
            QStringList messages;
            int maxTyped = 0;
        } seen;
        dialogs.OnModal(QStringLiteral("frmRecordEditor"), [&](QObject* dialog) {
            auto* form = qobject_cast<frmRecordEditor*>(dialog);
            form->show();
            ctlRecordEditor* ed = form->Editor();
            // The box stops at the column's length while typing.
            if (QLineEdit* box = TypeInto(ed, field, QString(300, u'x')))
                seen.maxTyped = int(box->text().size());
            // A second edit that has nothing wrong with it. It has to survive the refusal and be
            // stored together with the corrected value.
            TypeInto(ed, QStringLiteral("TooltipRef"), QStringLiteral("KeptTooltip"));
            TypeInto(ed, field, QString::fromLatin1(c.refused));
            form->OK();
            // OK hides the window and sets a result when it succeeds, so a visible window with
            // result 0 is one that has not been accepted.
            seen.stayed = form->isVisible() && form->result() == 0;
            // The messages are taken before the second attempt, so the check after the window
            // closes sees only what the accepted store may raise.
            seen.messages = TakeMessages();
            // Read from the record and not from the box, to show that the edit is kept in the data
            // the next OK will store.
            seen.kept = CStr(form->DataRecord()->Fields(QStringLiteral("TooltipRef")).Value());
            TypeInto(ed, field, QString::fromLatin1(c.accepted));
            form->OK();
            return ModalAccepted;
        });
        dd->DisplayDictionary(row, table);
        EXPECT_TRUE(seen.stayed);
        EXPECT_EQ(seen.messages, QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(seen.kept, QStringLiteral("KeptTooltip"));
        // Typing 300 characters must leave 64 in the box: the length is held back while typing, so
        // an overlong text never reaches the store.
        EXPECT_EQ(seen.maxTyped, 64) << "both columns are TEXT(64)";
        EXPECT_EQ(TakeMessages(), QStringList());
        // Exactly one row has the tooltip, so the kept edit was written once, to the row being
        // edited.
        EXPECT_EQ(Dictionary(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where TooltipRef = "
                                                                                              "'KeptTooltip'")),
                  QStringLiteral("1"));
    }
    // These two read the corrected field itself, which shows that the value typed after the
    // refusal is the one stored.
    EXPECT_EQ(Dictionary(QStringLiteral("select count(*) from DD_Dsp_Entity where Entity = 'Transmitter Renamed'")),
              QStringLiteral("1"));
    EXPECT_EQ(Dictionary(QStringLiteral("select PickListRef from DD_Dsp_Item where ParentEntity = 'Transmitter' and "
                                        "FieldName = 'TxRadarComm'")),
              QStringLiteral("YesNoPickList"));
}

}  // namespace
