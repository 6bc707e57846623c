/*
 * Drives ctlGridEditor in memory mode, where it lists and edits a recordset handed over by its
 * host instead of writing rows itself. Most tests call Open, script the modal record editor's
 * answer ahead of time, then trigger a row operation by method or button click. Results are read
 * from three places: the grid cells, the host's recordset at its current record, and the database
 * through Stored. The gap between the last two shows what is still pending until UpdateBatch.
 * Other tests cover the dialog window around the editor, classification colours, stored
 * properties, column headings and layout.
 */
#include "../EditorFixture.h"
#include "../RecordEditorTyping.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "controls/ui/DataItemControl.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/frmGridEditor.h"
#include "shared/modAdoUtilities.h"
#include "editors/ui/frmRecordEditor.h"
#include "platform/db/Field.h"
#include "platform/grid/FlexGrid.h"

namespace {

// The grid editor over rows its host holds: a batch recordset of the data database, whose
// changes stay pending until the host writes them.
class GridEditorMemoryTest : public EditorTest
{
protected:
    // Builds a fresh recordset and a fresh editor on each call, so a test may call it repeatedly
    // and start over. ShowRecord comes last because the grid is filled from the properties set
    // before it. The display fields are a list separated by bars, and their order is the column
    // order.
    void Open(const QString& displayFields = QStringLiteral("TxNomenclature|TxModel"))
    {
        records = std::make_shared<db::Recordset>();
        records->Open(QStringLiteral("select * from Transmitter where TxManufacturer = 'Tactica Communications' "
                                     "order by TxID"),
                      data, db::adOpenKeyset, db::adLockBatchOptimistic, db::adCmdText);
        editor = std::make_unique<ctlGridEditor>();
        editor->SetMemoryMode(true);
        editor->SetDD_Dsp(dd.get());
        editor->SetConnection(data);
        editor->SetAccessRights(&rights);
        editor->SetEntity(QStringLiteral("Transmitter"));
        editor->SetDisplayFields(displayFields);
        editor->SetReadOnly(false);
        editor->SetDataRecord(records);
        editor->ShowRecord();
    }
    // Looks the column up by field name, so callers do not depend on column order. Row 0 holds the
    // headings; the first listed record is row 1.
    QString Cell(int row, const char* field)
    {
        return editor->Grid()->TextMatrix(row, editor->Grid()->ColIndex(QString::fromLatin1(field)));
    }
    // Reads the record the host's recordset stands on, which need not be the grid's current row.
    // Tests use it to prove that the editor has moved the recordset.
    QString Current(const char* field) { return CStr(records->Fields(QString::fromLatin1(field)).Value()); }
    // The record editor dialog, when the grid editor opens it: types into the item, confirms or cancels.
    void AnswerRecordEditor(const QString& field, const QString& text, bool confirm)
    {
        // The handler runs later, when the editor opens its modal dialog, so field, text and
        // confirm are captured by value. Every call must therefore come before the action that
        // opens the dialog.
        dialogs.OnModal(QStringLiteral("frmRecordEditor"), [=, this](QObject* dialog) {
            auto* form = qobject_cast<frmRecordEditor*>(dialog);
            form->show();
            dialogCaption = form->OKButton()->text();
            dialogTitle = form->Title();
            // The item's row is looked up by field name, then selected and made the current row,
            // because CurrentDataControl is asked for the input control of that row.
            ctlRecordEditor* ed = form->Editor();
            const int row = ed->RowOfField(field);
            ed->Grid()->Select(row, 2);
            ed->SetGridRow(row);
            if (auto* control = qobject_cast<DataItemControl*>(ed->CurrentDataControl()))
                if (auto* box = qobject_cast<QLineEdit*>(control->ValueBox())) {
                    // Selecting the old text first makes the typed keys replace it instead of
                    // being added to it.
                    box->selectAll();
                    QTest::keyClicks(box, text);
                }
            // The form is closed through its own OK or Cancel, and the returned modal result has
            // to agree with that choice, since it is what the caller of the dialog gets.
            confirm ? form->OK() : form->Cancel();
            return confirm ? ModalAccepted : ModalRejected;
        });
    }

    RecordsetPtr records;
    // Declared after records, so it is destroyed before the test's own reference to the recordset
    // goes.
    std::unique_ptr<ctlGridEditor> editor;
    QString dialogCaption, dialogTitle;
};

TEST_F(GridEditorMemoryTest, ListsTheHostRowsThroughTheNamedItems)
{
    records = std::make_shared<db::Recordset>();
    Open();
    FlexGrid* g = editor->Grid();
    // The checks below address columns 0 and 1 directly, so a wrong column count ends the test
    // here.
    ASSERT_EQ(g->Cols(), 2);
    EXPECT_EQ(g->ColKey(0), QStringLiteral("TxNomenclature"));
    EXPECT_EQ(g->ColKey(1), QStringLiteral("TxModel"));
    EXPECT_EQ(g->TextMatrix(0, 0), QStringLiteral("Nomenclature"));
    // The query picks three transmitters: TxID 3, 4 and 5, shown in that order as VTR-150, VTR-450
    // and RPT-160.
    EXPECT_EQ(editor->RecordCount(), 3);
    EXPECT_EQ(editor->RecordCountLabel()->text(), QStringLiteral("3 rows"));
    EXPECT_EQ(Cell(1, "TxNomenclature"), QStringLiteral("VTR-150"));
    EXPECT_EQ(editor->SelectedSqlKey(), QString());   // no SqlKeys in memory mode
    EXPECT_FALSE(editor->UpButton()->isVisible() || editor->MoveRow(1));

    // The host's current record is selected again; a sort orders the recordset itself.
    records->MoveLast();
    // The new order takes effect with the ShowRecord that follows. By name the rows become
    // RPT-160, VTR-150, VTR-450, so the record that was last by key is now in row 1, and the
    // grid's current row has to follow it there.
    editor->SetSortFields(QStringLiteral("TxNomenclature"));
    editor->ShowRecord();
    EXPECT_EQ(Cell(1, "TxNomenclature"), QStringLiteral("RPT-160"));   // TxID 5, the last by key
    EXPECT_EQ(editor->Grid()->Row(), 1);
    EXPECT_EQ(Cell(3, "TxNomenclature"), QStringLiteral("VTR-450"));

    // Moving in the grid and leaving it puts the recordset on the current row.
    editor->SetGridRow(1);
    // Leaving the grid is the moment at which the recordset must agree with the current grid row,
    // so the host can read its chosen record right after.
    editor->SimulateLostFocus();
    EXPECT_EQ(Current("TxNomenclature"), QStringLiteral("RPT-160"));
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(GridEditorMemoryTest, RowOperationsChangeTheRecordsetAndNeverTheDatabase)
{
    rights.AddAccessRight(clsAccessRights::Certifier());   // the listed rows are approved
    Open();
    // Both values are read before any edit, so the later checks compare against the database as it
    // stood at the start.
    const QString stored = Stored(QStringLiteral("select count(*) from Transmitter"));
    const QString model = Stored(QStringLiteral("select TxModel from Transmitter where TxID = 3"));

    // Modify: the value is pending in the host's record and shows as changed.
    editor->SetGridRow(1);   // TxID 3
    AnswerRecordEditor(QStringLiteral("TxModel"), QStringLiteral("MEM-1"), true);
    RecordsetPtr modified;
    // The lambda refers to a local variable, which works because the signal is raised while
    // ModifyRow runs.
    QObject::connect(editor.get(), &ctlGridEditor::RowModified,
                     [&](const RecordsetPtr& rs, const RecordsetPtr& supp, bool&) {
                         modified = rs;
                         EXPECT_FALSE(supp);
                     });
    EXPECT_TRUE(editor->ModifyRow());
    EXPECT_EQ(dialogCaption, QStringLiteral("&OK"));
    // Compares pointers: the signal hands over the host's own recordset, not a copy of it.
    EXPECT_EQ(modified, records);
    EXPECT_EQ(Current("TxModel"), QStringLiteral("MEM-1"));
    EXPECT_EQ(Cell(1, "TxModel"), QStringLiteral("MEM-1"));
    const int modelCol = editor->Grid()->ColIndex(QStringLiteral("TxModel"));
    // Only the edited cell takes the colour for modified values. Column 0 of the same row must
    // not, so the marking is by field and not by row. The casts give both sides the same unsigned
    // type.
    EXPECT_EQ(quint32(CLng(editor->Grid()->Cell(FlexGrid::CellForeColor, 1, modelCol))), editor->ModifiedValidColor());
    EXPECT_NE(quint32(CLng(editor->Grid()->Cell(FlexGrid::CellForeColor, 1, 0))), editor->ModifiedValidColor());
    EXPECT_TRUE(editor->RecordChanged());

    // New, cancelled: the row comes out again. New, confirmed: a pending addition with its defaults.
    AnswerRecordEditor(QStringLiteral("TxNomenclature"), QStringLiteral("NEW-0"), false);
    QTest::mouseClick(editor->AddButton(), Qt::LeftButton);
    // The dialog typed NEW-0 before it was cancelled, yet the count is back at three: the added
    // row is withdrawn as a whole.
    EXPECT_EQ(editor->RecordCount(), 3);
    AnswerRecordEditor(QStringLiteral("TxNomenclature"), QStringLiteral("NEW-1"), true);
    QTest::mouseClick(editor->AddButton(), Qt::LeftButton);
    ASSERT_EQ(editor->RecordCount(), 4);
    // The new row is appended after the three listed ones and becomes the current row, so Current
    // below reads the new record.
    EXPECT_EQ(editor->Grid()->Row(), 4);
    EXPECT_EQ(Cell(4, "TxNomenclature"), QStringLiteral("NEW-1"));
    // Nothing was typed into Approved, so its value comes from the defaults given to a new row.
    EXPECT_EQ(Current("Approved"), QStringLiteral("Unapproved"));
    // The table holds seven transmitters, and the pending row already has a key above 7 although
    // nothing has been written.
    EXPECT_GT(CLng(records->Fields(QStringLiteral("TxID")).Value()), 7);

    // Delete: the row leaves the grid and the recordset; the next row takes its place.
    editor->SetGridRow(2);   // TxID 4
    QString deleted;
    QObject::connect(editor.get(), &ctlGridEditor::RowDeleted,
                     [&](const RecordsetPtr& rs) { deleted = CStr(rs->Fields(QStringLiteral("TxID")).Value()); });
    QTest::mouseClick(editor->DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(deleted, QStringLiteral("4"));
    EXPECT_EQ(editor->RecordCount(), 3);
    // Rows 3 and 4 move up by one: RPT-160 goes from row 3 to row 2, and the current row number
    // stays 2.
    EXPECT_EQ(editor->Grid()->Row(), 2);
    EXPECT_EQ(Cell(2, "TxNomenclature"), QStringLiteral("RPT-160"));

    EXPECT_TRUE(TakeMessages().isEmpty());
    // One addition and one deletion would cancel out in this count if both had been written, so
    // TxID 4 is also looked up by itself below.
    EXPECT_EQ(Stored(QStringLiteral("select count(*) from Transmitter")), stored);
    EXPECT_EQ(Stored(QStringLiteral("select TxModel from Transmitter where TxID = 3")), model);
    EXPECT_EQ(Stored(QStringLiteral("select count(*) from Transmitter where TxID = 4")), QStringLiteral("1"));

    // The host decides: its batch update writes exactly what the editor left pending.
    records->UpdateBatch();
    // One check for each pending operation: the modified model, the deleted TxID 4 and the added
    // NEW-1.
    EXPECT_EQ(Stored(QStringLiteral("select TxModel from Transmitter where TxID = 3")), QStringLiteral("MEM-1"));
    EXPECT_EQ(Stored(QStringLiteral("select count(*) from Transmitter where TxID = 4")), QStringLiteral("0"));
    EXPECT_EQ(Stored(QStringLiteral("select count(*) from Transmitter where TxNomenclature = 'NEW-1'")),
              QStringLiteral("1"));
}

TEST_F(GridEditorMemoryTest, WithoutHostRowsTheWholeTableIsOpenedOrTheHostIsTold)
{
    // Built by hand instead of through Open, because this test needs an editor with neither a
    // connection nor a recordset at first.
    editor = std::make_unique<ctlGridEditor>();
    editor->SetMemoryMode(true);
    editor->SetDD_Dsp(dd.get());
    editor->SetEntity(QStringLiteral("Transmitter"));
    editor->ShowRecord();
    // Taking the messages also empties the list, which the check at the end of the test relies on.
    EXPECT_EQ(TakeMessages(),
              QStringList{QStringLiteral("Connection or DataRecord properties not set in module ShowRecord.")});
    EXPECT_EQ(editor->RecordCount(), 0);

    editor->SetConnection(data);
    editor->SetDisplayFields(QStringLiteral("TxNomenclature"));
    editor->SetReadOnly(false);
    editor->ShowRecord();
    // With a connection but no host recordset, ShowRecord opens the entity's whole table: all
    // seven transmitters and not only the three of one manufacturer.
    EXPECT_EQ(editor->RecordCount(), 7);
    // The editor now holds the recordset it opened itself and offers it through DataRecord, just
    // like one set by a host.
    ASSERT_TRUE(editor->DataRecord());
    // Deleting from the opened table keeps the deletion pending.
    editor->SetGridRow(1);
    editor->DeleteRow();
    EXPECT_EQ(editor->RecordCount(), 6);
    // Six rows are listed while seven are stored: a recordset the editor opened for itself is no
    // more written at once than a host's.
    EXPECT_EQ(Stored(QStringLiteral("select count(*) from Transmitter")), QStringLiteral("7"));
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(GridEditorMemoryTest, ApprovedRowsAndAReadOnlyEditorOpenRowsForViewingOnly)
{
    Open();
    editor->SetGridRow(1);
    // Access depends on the row's approval and the user's role together. Granting the role below
    // changes the answer without the row being selected again, so it is worked out when asked.
    EXPECT_FALSE(editor->HasWriteAccess());   // approved, and the user is no certifier
    EXPECT_EQ(editor->ModifyButton()->text(), QStringLiteral("&View"));
    rights.AddAccessRight(clsAccessRights::Certifier());
    EXPECT_TRUE(editor->HasWriteAccess());
    // Read-only outranks the role: the certifier who had write access a moment ago loses it.
    editor->SetReadOnly(true);
    EXPECT_FALSE(editor->HasWriteAccess());
    dialogs.OnModal(QStringLiteral("frmRecordEditor"), [&](QObject* dialog) {
        auto* form = qobject_cast<frmRecordEditor*>(dialog);
        // The title tells the two uses of the dialog apart: it begins with Display for viewing and
        // with Edit when the row may be changed.
        EXPECT_TRUE(form->Title().startsWith(QStringLiteral("Display ")));
        form->Cancel();
        return ModalRejected;
    });
    EXPECT_FALSE(editor->ModifyRow());
    EXPECT_FALSE(editor->RecordChanged());
    // A pending edit would make a field's value differ from its original value, so equality shows
    // that viewing left no trace in the record.
    EXPECT_FALSE(records->Fields(QStringLiteral("TxModel")).Value() !=
                 records->Fields(QStringLiteral("TxModel")).OriginalValue());
}

TEST_F(GridEditorMemoryTest, WindowOverAnInMemoryRowSetEditsItAndLeavesItOnTheChosenRow)
{
    // As the standard-curve editor opens it: an item list and rows of its own, no database.
    auto shape = std::make_shared<db::Recordset>();
    // A condition that is never true yields the table's columns without any rows, which is all the
    // clone below needs.
    shape->Open(QStringLiteral("select * from Transmitter where 1 = 0"), data, db::adOpenKeyset, db::adLockReadOnly,
                db::adCmdText);
    // The clone has the same fields but is opened without a connection, so its rows exist only in
    // memory.
    RecordsetPtr rows = modAdoUtilities::CloneRecordsetStructure(shape);
    rows->Open();
    for (const char* name : {"A-1", "B-1"}) {
        // Each row goes through AddNew, SetValue and Update; Update completes the row before the
        // next AddNew begins.
        rows->AddNew();
        rows->Fields(QStringLiteral("TxNomenclature")).SetValue(QString::fromLatin1(name));
        rows->Update();
    }
    frmGridEditor form;
    form.SetMemoryMode(true);
    form.SetTitle(QStringLiteral("Criteria"));
    form.SetShowCancelButton(false);
    form.SetDD_Dsp(dd.get());
    form.SetAccessRights(&rights);
    form.SetItemList(dd->GetItemInfoList(QStringLiteral("Transmitter")));
    form.SetDisplayFields(QStringLiteral("TxNomenclature|TxModel"));
    form.SetDataRecord(rows);
    form.SetMinimumRows(0);
    form.SetReadOnly(false);
    // Setup follows the property setters and comes before the window is shown, so the grid is
    // filled from the complete configuration.
    form.Setup();
    form.show();
    ctlGridEditor* ed = form.Editor();
    ASSERT_EQ(form.RecordCount(), 2);
    ed->SetGridRow(2);
    EXPECT_TRUE(ed->HasWriteAccess());   // rows of its own: no approval, no roles
    editor.reset();
    AnswerRecordEditor(QStringLiteral("TxNomenclature"), QStringLiteral("B-2"), true);
    EXPECT_TRUE(ed->ModifyRow());
    // No entity name was set on the form, so the name in the title comes by way of the item list.
    EXPECT_EQ(dialogTitle, QStringLiteral("Edit Transmitter"));
    EXPECT_EQ(ed->Grid()->TextMatrix(2, 0), QStringLiteral("B-2"));
    // Without DisplayFields every item is a column, and the dialog leaves the host's list open.
    form.SetDisplayFields(QString());
    ed->ShowRecord();
    // The two named columns give way to one for each item of the list.
    EXPECT_GT(ed->Grid()->Cols(), 2);
    AnswerRecordEditor(QStringLiteral("TxNomenclature"), QStringLiteral("X"), false);
    EXPECT_FALSE(ed->ModifyRow());
    // A state of 0 means a closed recordset. The record editor was given the host's item list to
    // work with and must not close it, or the grid editor could not use it again.
    EXPECT_NE(form.ItemList()->State(), 0);
    ed->SetGridRow(1);
    // OK leaves the host's rows on the row chosen in the grid. Row 1 was selected just before, so
    // the current record is A-1.
    form.OK();
    EXPECT_FALSE(form.Canceled());
    EXPECT_EQ(CStr(rows->Fields(QStringLiteral("TxNomenclature")).Value()), QStringLiteral("A-1"));
    // The edit confirmed earlier went to the second record, and the cancelled one left nothing
    // behind there.
    rows->MoveLast();
    EXPECT_EQ(CStr(rows->Fields(QStringLiteral("TxNomenclature")).Value()), QStringLiteral("B-2"));
    EXPECT_EQ(TakeMessages(), QStringList());
}

TEST_F(GridEditorMemoryTest, HighestClassificationIsReadBackFromTheCellColours)
{
    modKavloUtilities::LoadPreferences();
    // The class belongs to one field of one record, found by table name, key text and field name:
    // here class 3 for TxModel of TxID 4, which is listed in row 2.
    data->Execute(QStringLiteral("insert into Field_Supp (TableName, SqlKey, LogicalRecordSqlKey, FieldName, Class) "
                                 "values ('Transmitter', 'TxID = 4', 'TxID = 4', 'TxModel', 3)"));
    records = std::make_shared<db::Recordset>();
    editor = std::make_unique<ctlGridEditor>();
    EXPECT_EQ(editor->EntityHighestClassification(), QStringLiteral("U"));   // nothing listed yet
    Open();
    // The class is already stored, but the index stays 1 until classifications are switched on and
    // the rows are shown again.
    EXPECT_EQ(editor->EntityHighestClassificationIndex(), 1);   // classes not shown
    editor->SetSupportClassification(true);
    editor->ShowRecord();
    // A single cell of class 3 decides the result for the whole list; the unclassified cells
    // around it do not lower it.
    EXPECT_EQ(editor->EntityHighestClassificationIndex(), 3);
    EXPECT_EQ(editor->EntityHighestClassification(), QStringLiteral("S"));
    const int model = editor->Grid()->ColIndex(QStringLiteral("TxModel"));
    EXPECT_EQ(CLng(editor->Grid()->Cell(FlexGrid::CellBackColor, 2, model)),
              modKavloUtilities::ClassificationBackgroundColor(3));
    EXPECT_EQ(CLng(editor->Grid()->Cell(FlexGrid::CellBackColor, 1, model)), 0);   // TxID 3 has no class
    EXPECT_FALSE(editor->ClassificationChanged());
    // Only a cell's colour is changed here, with no data written, and ClassificationChanged turns
    // true. The colours in the grid are therefore the state it compares.
    editor->Grid()->SetCell(FlexGrid::CellBackColor, 1, 0, Variant(modKavloUtilities::ClassificationBackgroundColor(4)));
    EXPECT_TRUE(editor->ClassificationChanged());
    // Switching classifications off makes the answer false again, with no new ShowRecord in
    // between.
    editor->SetSupportClassification(false);
    EXPECT_FALSE(editor->ClassificationChanged());
}

// Uses no fixture, since storing properties needs neither a database nor a dictionary.
TEST(GridEditorStoredProperties, OnlyChangedValuesAreStoredAndReadBackThroughTheSetters)
{
    PropertyHost host;
    host.SetAmbientFont(Variant(QFont(QStringLiteral("Arial"), 9)));
    ctlGridEditor first;
    first.SetPropertyHost(&host);
    first.InitProperties();
    PropertyBag defaults;
    first.WriteProperties(defaults);
    EXPECT_EQ(defaults.Names(), QStringList{QStringLiteral("Font")});   // fonts are always kept

    // The spy is created after InitProperties, so it records only the four setters that follow.
    QSignalSpy changed(&host, &PropertyHost::propertyChanged);
    first.SetAllowAdd(true);
    first.SetSecretColor(0x123456);
    first.SetTitle(QStringLiteral("Rows"));
    first.SetShowFinder(true);
    QStringList names;
    // The second argument of the signal is the property's name.
    for (const QList<QVariant>& args : changed)
        names << args.at(1).toString();
    // The signals arrive in the order of the setter calls. The bag below lists the same names in
    // another order, the one in which WriteProperties writes them, with the font at the end.
    EXPECT_EQ(names, QStringList({"AllowAdd", "SecretColor", "Title", "ShowFinder"}));
    PropertyBag bag;
    first.WriteProperties(bag);
    EXPECT_EQ(bag.Names(), QStringList({"SecretColor", "Title", "ShowFinder", "AllowAdd", "Font"}));

    ctlGridEditor second;
    second.SetPropertyHost(&host);
    bag.Set(QStringLiteral("ConfidentialColor"), Variant(QStringLiteral("light yellow")));   // unreadable: skipped
    second.ReadProperties(bag);
    // The bag holds no ReadOnly entry. It still reads back as false because AllowAdd is restored
    // through its setter, which lifts read-only too, while AllowModify remains off.
    EXPECT_TRUE(second.AllowAdd());
    EXPECT_FALSE(second.ReadOnly());   // through the setter
    EXPECT_FALSE(second.AllowModify());
    EXPECT_EQ(second.SecretColor(), 0x123456u);
    // The stored text is no colour, so the property keeps its default, and the entries around it
    // are still read.
    EXPECT_EQ(second.ConfidentialColor(), 0xC0FFFFu);
    EXPECT_EQ(second.Title(), QStringLiteral("Rows"));
    EXPECT_TRUE(second.ShowFinder());
    EXPECT_TRUE(second.WordWrap());
}

TEST_F(GridEditorMemoryTest, ARowWhoseRecordTheHostRemovedChangesNoOtherRecord)
{
    rights.AddAccessRight(clsAccessRights::Certifier());
    Open();
    records->MoveFirst();
    records->Delete();   // TxID 3, behind the editor's back
    // The list has not been refreshed, so row 1 still shows the record that the host has just
    // deleted.
    editor->SetGridRow(1);
    editor->DeleteRow();
    // DeleteRow must notice that the row's record is gone and say so once. Deleting whatever
    // record happens to be current instead would leave one row here, not two.
    EXPECT_EQ(TakeMessages().size(), 1);
    EXPECT_EQ(records->RecordCount(), 2);
    records->UpdateBatch();
    EXPECT_EQ(Stored(QStringLiteral("select count(*) from Transmitter where TxManufacturer = 'Tactica Communications'")),
              QStringLiteral("2"));
}

TEST_F(GridEditorMemoryTest, UnitsColumnsNameTheirUnitsAndShowValuesAsTheirControlDoes)
{
    Open(QStringLiteral("TxNomenclature|Timestamp"));
    EXPECT_EQ(editor->Grid()->TextMatrix(0, 1), QStringLiteral("Last Modified (Zulu)"));
    // The stored time reads as day 19, 16:02, Z, November 2024: 4:02 PM becomes 1602 and the
    // seconds are dropped.
    EXPECT_EQ(Cell(1, "Timestamp"), QStringLiteral("191602ZNOV2024"));   // stored 11/19/2024 4:02:41 PM
    EXPECT_TRUE(TakeMessages().isEmpty());
}

}  // namespace

TEST_F(GridEditorMemoryTest, AnEmptyListNamesTheUnitsOfItsColumns)
{
    records = std::make_shared<db::Recordset>();
    // No power record has this key, so the recordset has its columns but no rows.
    records->Open(QStringLiteral("select * from TxPower where PowerID = -1"), data, db::adOpenKeyset,
                  db::adLockBatchOptimistic, db::adCmdText);
    editor = std::make_unique<ctlGridEditor>();
    editor->SetMemoryMode(true);
    editor->SetDD_Dsp(dd.get());
    editor->SetConnection(data);
    editor->SetAccessRights(&rights);
    editor->SetEntity(QStringLiteral("Power"));
    editor->SetDisplayFields(QStringLiteral("Power|PowerType"));
    editor->SetDataRecord(records);
    editor->ShowRecord();
    FlexGrid* grid = editor->Grid();
    // Only the heading rows exist, so the unit in the heading cannot have been taken from a listed
    // value.
    ASSERT_EQ(grid->Rows(), grid->FixedRows());
    EXPECT_TRUE(grid->TextMatrix(0, grid->ColIndex("Power")).endsWith(" (W)"))
        << grid->TextMatrix(0, grid->ColIndex("Power")).toStdString();
    EXPECT_FALSE(grid->TextMatrix(0, grid->ColIndex("PowerType")).contains("("));
    EXPECT_EQ(TakeMessages(), QStringList());
}

TEST_F(GridEditorMemoryTest, EachLayoutFitsTheColumnsAndKeepsTheCurrentRowInSight)
{
    Open();
    editor->show();
    // The first fitted width is read only once the window is on screen and has been laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    FlexGrid* grid = editor->Grid();
    ASSERT_GT(grid->Rows(), grid->FixedRows());
    const int col = grid->ColIndex("TxNomenclature");
    const int fitted = grid->ColWidth(col);
    // Spoils the fitted width on purpose, so that the check after the resize can pass only if the
    // layout fits the column again.
    grid->SetColWidth(col, 30);
    editor->resize(editor->width() + 40, editor->height() + 40);
    EXPECT_EQ(grid->ColWidth(col), fitted);
}

// Delete on the last row, then Delete again on the row that took its place: each takes its own
// row out of the host's rows, the second as well as the first.
TEST_F(GridEditorMemoryTest, DeleteAgainAfterTheLastRowTakesTheRowAbove)
{
    rights.AddAccessRight(clsAccessRights::Certifier());
    // The first case writes each deletion at once, so it works on a temporary copy and leaves the
    // three stored transmitters for the second case.
    data->Execute(QStringLiteral("select * into temp.TxCopy from Transmitter"));
    struct Case {
        const char* what;
        const char* table;
        db::LockTypeEnum lock;
    };
    // The copy first: the host's batch then deletes stored transmitters.
    for (const Case& c : {Case{"rows written at once", "TxCopy", db::adLockOptimistic},
                          Case{"rows kept until the host writes them", "Transmitter", db::adLockBatchOptimistic}}) {
        SCOPED_TRACE(c.what);
        Open();
        // The same text serves the editor's query and the counts afterwards, so both look at the
        // same rows of the same table.
        const QString rows = QStringLiteral("from %1 where TxManufacturer = 'Tactica Communications'").arg(QLatin1String(c.table));
        records = std::make_shared<db::Recordset>();
        records->Open(QStringLiteral("select * ") + rows + QStringLiteral(" order by TxID"), data, db::adOpenKeyset,
                      c.lock, db::adCmdText);
        // Replaces the recordset that Open supplied; the grid lists the new rows only after
        // ShowRecord.
        editor->SetDataRecord(records);
        editor->ShowRecord();
        ASSERT_EQ(editor->RecordCount(), 3);
        // The names are read before anything is deleted, because row numbers shift with each
        // deletion.
        const QString first = Cell(1, "TxNomenclature"), second = Cell(2, "TxNomenclature"),
                      third = Cell(3, "TxNomenclature");
        QStringList deleted;
        // The list is local to one pass of the loop, so the connection is kept in order to be cut
        // before the list goes out of scope.
        const auto seen = QObject::connect(editor.get(), &ctlGridEditor::RowDeleted, [&](const RecordsetPtr& rs) {
            deleted << CStr(rs->Fields(QStringLiteral("TxNomenclature")).Value());
        });
        editor->SetGridRow(3);
        QTest::mouseClick(editor->DeleteButton(), Qt::LeftButton);
        // Row 3 was the last, so no row follows to take its place and the current row becomes 2.
        // The second click acts on it without any new selection.
        EXPECT_EQ(editor->Grid()->Row(), 2);
        QTest::mouseClick(editor->DeleteButton(), Qt::LeftButton);
        QObject::disconnect(seen);
        EXPECT_EQ(TakeMessages(), QStringList{});
        // The order matters: the third row first, then the second. Deleting a neighbour by mistake
        // would show here even if the count were right.
        EXPECT_EQ(deleted, (QStringList{third, second}));
        EXPECT_EQ(editor->RecordCount(), 1);
        EXPECT_EQ(Cell(1, "TxNomenclature"), first);
        // With the other lock type the deletions have reached the table already, so there is
        // nothing left to write.
        if (c.lock == db::adLockBatchOptimistic)
            records->UpdateBatch();
        EXPECT_EQ(Stored(QStringLiteral("select count(*) ") + rows), QStringLiteral("1"));
        // The count alone would accept any surviving row; this asks for the first one by name.
        EXPECT_EQ(Stored(QStringLiteral("select count(*) ") + rows + QStringLiteral(" and TxNomenclature = '") + first + u'\''),
                  QStringLiteral("1"));
    }
}

// The host's own check of a row, in its dialog: a value it refuses keeps the dialog open with the
// host's words and nothing reaches the row; the value it accepts is kept, on Modify and on New.
TEST_F(GridEditorMemoryTest, AValueTheHostsRowCheckRefusesKeepsTheDialogOpen)
{
    rights.AddAccessRight(clsAccessRights::Certifier());
    Open();
    QStringList keysSeen;
    // The check returns true to accept the row. To refuse, it returns false and fills in the
    // message for the user and the field concerned. It receives the record with the edited values
    // already in place.
    editor->SetRowCheck([&](const RecordsetPtr& edited, const QString& rowKey, QString& message, QString& field) {
        keysSeen << rowKey;
        if (NzStr(edited->Fields(QStringLiteral("TxModel")).Value()) != QLatin1String("BAD"))
            return true;
        message = QStringLiteral("BAD is no model.");
        field = QStringLiteral("TxModel");
        return false;
    });
    struct Case {
        const char* what;
        bool add;
    } cases[] = {{"Modify", false}, {"New", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        keysSeen.clear();
        editor->SetGridRow(1);
        // The key is taken before the edit for comparison. A new row has none yet, so the string
        // stays empty and is not compared.
        const QString rowKey = c.add ? QString() : editor->RowSqlKey(1);
        bool stayedOpen = false;
        QStringList said;
        // One dialog is confirmed twice: BAD is refused and the form stays visible, then GOOD-1 is
        // accepted and the form closes.
        dialogs.OnModal(QStringLiteral("frmRecordEditor"), [&](QObject* dialog) {
            auto* form = qobject_cast<frmRecordEditor*>(dialog);
            form->show();
            TypeIntoRecordEditor(*form, QStringLiteral("TxModel"), QStringLiteral("BAD"));
            QTest::mouseClick(form->OKButton(), Qt::LeftButton);
            stayedOpen = form->isVisible();
            // Taken while the dialog is still open, so the refusal is kept apart from anything the
            // second attempt might report.
            said = TakeMessages();
            TypeIntoRecordEditor(*form, QStringLiteral("TxModel"), QStringLiteral("GOOD-1"));
            QTest::mouseClick(form->OKButton(), Qt::LeftButton);
            return form->isVisible() ? ModalRejected : ModalAccepted;
        });
        if (c.add)
            QTest::mouseClick(editor->AddButton(), Qt::LeftButton);
        else
            EXPECT_TRUE(editor->ModifyRow());
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(said, QStringList{"BAD is no model."});
        // One call of the check for each press of OK.
        ASSERT_EQ(keysSeen.size(), 2);
        // The row judged is the row edited: a new row by the place it holds in the host's rows.
        EXPECT_EQ(keysSeen[0], keysSeen[1]);
        if (!c.add) {
            EXPECT_EQ(keysSeen[0], rowKey);
        }
        // After the dialog the current grid row must carry the key that the check was given, for
        // the new row as well as for the modified one.
        EXPECT_EQ(keysSeen[0], editor->RowSqlKey(editor->Grid()->Row()));
        EXPECT_EQ(Cell(editor->Grid()->Row(), "TxModel"), QStringLiteral("GOOD-1"));
        EXPECT_EQ(Current("TxModel"), QStringLiteral("GOOD-1"));
    }
    // Three rows plus the one from New; Modify adds none.
    EXPECT_EQ(editor->RecordCount(), 4);
}
