/*
 * Drives the grid editor and its window against a real database, comparing what the grid shows
 * with what the tables hold afterwards. Rows are named by SQL key, such as TxID = 6, because row
 * numbers shift with sorting, adding and deleting. The row dialog is modal, so its answer is
 * registered with dialogs.OnModal before the click or call that opens it, and it runs inside that
 * call. Reported texts are collected by TakeMessages, which a test reads both to check an expected
 * refusal and to show that nothing was reported.
 */
#include "../EditorFixture.h"
#include "../RecordEditorTyping.h"
#include "KeptSizeOpenings.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "controls/ui/DataItemControl.h"
#include "controls/ui/StdUnits2.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/frmGridEditor.h"
#include "editors/ui/frmRecordEditor.h"
#include "editors/ui/frmRecordEditorWindowSize.h"
#include "platform/core/VbError.h"
#include "platform/db/Field.h"
#include "platform/grid/FlexGrid.h"
#include "shared/IniFile.h"

namespace {

// Holds the editor under test. The dictionary, connection, access rights and dialog answers it is
// given come from the base fixture, so a test can change them after the editor is open.
class GridEditorTest : public EditorTest
{
protected:
    // Everything the listing depends on is set before ShowRecord, which reads the rows.
    // SetReadOnly(false) is needed because a new editor starts read-only, and an empty filter
    // lists all seven transmitters.
    void Open(const QString& filter = QString())
    {
        editor = std::make_unique<ctlGridEditor>();
        editor->SetDD_Dsp(dd.get());
        editor->SetConnection(data);
        editor->SetAccessRights(&rights);
        editor->SetEntity(QStringLiteral("Transmitter"));
        editor->SetListViewName(QStringLiteral("Transmitter"));
        editor->SetFilter(filter);
        editor->SetReadOnly(false);
        editor->ShowRecord();
    }
    // Starts at row 1 to pass over the heading. The keys come in listing order, so comparing them
    // checks the sort as well as the set of rows.
    QStringList Keys()
    {
        QStringList keys;
        for (int r = 1; r < editor->Grid()->Rows(); ++r)
            keys << editor->RowSqlKey(r);
        return keys;
    }
    // A key that is not listed leaves the current row as it was and fails nothing here.
    void Select(const QString& key)
    {
        for (int r = 1; r < editor->Grid()->Rows(); ++r)
            if (editor->RowSqlKey(r) == key)
                editor->SetGridRow(r);
    }
    // The record editor dialog, when the grid editor opens it: types `text` into the item's
    // control, then confirms (or cancels); records the dialog's title.
    void AnswerRecordEditor(const QString& field, const QString& text, bool confirm)
    {
        // The handler runs after this method has returned, so field, text and confirm are captured
        // by copy; references to them would dangle.
        dialogs.OnModal(QStringLiteral("frmRecordEditor"), [=, this](QObject* dialog) {
            auto* form = qobject_cast<frmRecordEditor*>(dialog);
            form->show();
            dialogTitle = form->Title();
            ctlRecordEditor* ed = form->Editor();
            if (!field.isEmpty()) {
                const int row = ed->RowOfField(field);
                ed->Grid()->Select(row, 2);
                // The control is fetched only after the row is set, since CurrentDataControl
                // answers for the current row.
                ed->SetGridRow(row);
                auto* control = qobject_cast<DataItemControl*>(ed->CurrentDataControl());
                if (control && qobject_cast<QLineEdit*>(control->ValueBox())) {
                    auto* box = qobject_cast<QLineEdit*>(control->ValueBox());
                    // With the old value selected, the first key typed replaces it instead of
                    // adding to it.
                    box->selectAll();
                    QTest::keyClicks(box, text);
                }
            }
            if (confirm)
                form->OK();
            else
                form->Cancel();
            return confirm ? ModalAccepted : ModalRejected;
        });
    }
    int RowOf(const QString& key)
    {
        for (int r = 1; r < editor->Grid()->Rows(); ++r)
            if (editor->RowSqlKey(r) == key)
                return r;
        return -1;
    }
    std::unique_ptr<ctlGridEditor> editor;
    // Kept here because the dialog may be gone by the time the test looks at its title.
    QString dialogTitle;
};

TEST_F(GridEditorTest, ListsRowsThroughTheListViewAndKeepsTheSelection)
{
    // Three of the seven transmitters match, few enough to check the order, the count and the
    // edges of the grid.
    Open(QStringLiteral("TxManufacturer = 'Tactica Communications'"));
    EXPECT_EQ(Keys(), QStringList({"TxID = 5", "TxID = 3", "TxID = 4"}));   // by nomenclature
    EXPECT_EQ(editor->RecordCount(), 3);
    EXPECT_EQ(editor->RecordCountLabel()->text(), QStringLiteral("3 rows"));
    EXPECT_EQ(editor->SelectedSqlKey(), QStringLiteral("TxID = 5"));
    EXPECT_EQ(editor->LogicalRecordName(), QStringLiteral("Transmitter"));
    FlexGrid* g = editor->Grid();
    // The key column is in the grid but hidden: it is there to be found by name without being
    // shown.
    EXPECT_TRUE(g->ColHidden(g->ColIndex(QStringLiteral("TxID"))));
    EXPECT_EQ(g->TextMatrix(0, g->ColIndex(QStringLiteral("TxNomenclature"))), QStringLiteral("Nomenclature"));

    // A preselected key is current after the listing; the same key again is refused, as a
    // keyed set refuses it.
    editor->SetSelectedSqlKey(QStringLiteral("TxID = 4"));
    try {
        editor->SetSelectedSqlKey(QStringLiteral("TxID = 4"));
        ADD_FAILURE() << "a key held already was taken again";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number(), 457);
    }
    editor->ShowRecord();
    EXPECT_EQ(editor->SelectedSqlKey(), QStringLiteral("TxID = 4"));

    // GridRow ignores rows that hold no data.
    for (int row : {0, 4, 99})
        editor->SetGridRow(row);
    // Row 0 is the heading and the three records fill rows 1 to 3, so 4 is the first row past the
    // end. None of the three calls moves the selection.
    EXPECT_EQ(editor->SelectedSqlKey(), QStringLiteral("TxID = 4"));
}

TEST_F(GridEditorTest, AListViewRowWithoutAHiddenStateIsNotListedButStillSorts)
{
    // A dictionary whose list view may leave ColHidden unset, with the nomenclature row unset.
    const ConnectionPtr dict = dd->Connection();
    // One column text serves both tables. INSERT ... SELECT * matches columns by position, so the
    // two must have the same order for the values to land where they belong.
    const QString columns = QStringLiteral(
        " (ListViewName TEXT(64) NOT NULL, DisplayOrder LONG NOT NULL, FieldName TEXT(255) NOT NULL, HeaderName "
        "TEXT(100), ColDataType TEXT(32), ColFormat TEXT(64), ColComboList TEXT(255), ColHidden YESNO, Sort TEXT(16), "
        "CONSTRAINT pk PRIMARY KEY (ListViewName, DisplayOrder))");
    // The list view table is rebuilt with a ColHidden that accepts Null: its rows are parked in a
    // second table, the old one is dropped and created anew, and the rows are put back. Dropping
    // it before the copy would lose them.
    dict->Execute(QStringLiteral("CREATE TABLE KeptListView") + columns);
    dict->Execute(QStringLiteral("INSERT INTO KeptListView SELECT * FROM DD_Dsp_ListView"));
    dict->Execute(QStringLiteral("DROP TABLE DD_Dsp_ListView"));
    dict->Execute(QStringLiteral("CREATE TABLE DD_Dsp_ListView") + columns);
    dict->Execute(QStringLiteral("INSERT INTO DD_Dsp_ListView SELECT * FROM KeptListView"));
    // Done before Open, because the listing reads the list view.
    dict->Execute(QStringLiteral("UPDATE DD_Dsp_ListView SET ColHidden = NULL WHERE ListViewName = 'Transmitter' "
                                 "AND FieldName = 'TxNomenclature'"));
    Open(QStringLiteral("TxManufacturer = 'Tactica Communications'"));
    EXPECT_EQ(TakeMessages(), QStringList());
    FlexGrid* g = editor->Grid();
    // An index of -1 means that the column is not in the grid at all, unlike TxID below, which is
    // there but hidden.
    EXPECT_EQ(g->ColIndex(QStringLiteral("TxNomenclature")), -1);
    EXPECT_GE(g->ColIndex(QStringLiteral("TxManufacturer")), 0);
    EXPECT_TRUE(g->ColHidden(g->ColIndex(QStringLiteral("TxID"))));
    EXPECT_EQ(Keys(), QStringList({"TxID = 5", "TxID = 3", "TxID = 4"}));   // still by nomenclature
}

TEST_F(GridEditorTest, ListingGivesTheGridTheFocus)
{
    // Shown beside another control that has the focus, the listing hands the keys to the rows.
    QWidget window;
    auto* elsewhere = new QLineEdit(&window);
    // This first listing happens before the window is shown; the one after the focus has gone
    // elsewhere is the one tested.
    Open();
    editor->setParent(&window);
    editor->move(0, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A widget has the keyboard focus only in the active window, so without this the focus check
    // below could not hold.
    QApplication::setActiveWindow(&window);
    elsewhere->setFocus();
    ASSERT_TRUE(elsewhere->hasFocus());
    editor->ShowRecord();
    EXPECT_TRUE(editor->Grid()->hasFocus());
    // The editor belongs to the fixture's unique_ptr. Were it still a child of window, the
    // window's destructor would delete it and the pointer would delete it a second time.
    editor->setParent(nullptr);
}

TEST_F(GridEditorTest, EntityWithoutItemsSaysSo)
{
    // Built by hand instead of through Open, so that entity, list view and filter stay unset.
    editor = std::make_unique<ctlGridEditor>();
    editor->SetDD_Dsp(dd.get());
    editor->SetConnection(data);
    editor->ShowRecord();
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Entity or ItemList properties not set in module ShowRecord.")});
    EXPECT_EQ(editor->RecordCount(), 0);
}

TEST_F(GridEditorTest, ReadOnlyAndAllowFlagsFollowEachOther)
{
    editor = std::make_unique<ctlGridEditor>();
    // A new editor is read-only until told otherwise.
    EXPECT_TRUE(editor->ReadOnly());
    editor->SetReadOnly(false);
    // Turning read-only off grants all three permissions together.
    EXPECT_TRUE(editor->AllowAdd() && editor->AllowModify() && editor->AllowDelete());
    editor->SetAllowModify(false);
    editor->SetAllowDelete(false);
    // Adding is still allowed, and one permission left is enough not to be read-only. It takes the
    // loss of the third to make ReadOnly true again.
    EXPECT_FALSE(editor->ReadOnly());
    editor->SetAllowAdd(false);
    EXPECT_TRUE(editor->ReadOnly());
}

TEST_F(GridEditorTest, DeleteRemovesTheRowItsDependantsAndClassesAtOnce)
{
    // Gives the transmitter a stored class, so that the count of 0 checked for Field_Supp below
    // shows a real removal.
    data->Execute(QStringLiteral("insert into Field_Supp (TableName, SqlKey, LogicalRecordSqlKey, FieldName, Class) "
                                 "values ('Transmitter', 'TxID = 7', 'TxID = 7', 'TxModel', 3)"));
    Open();
    Select(QStringLiteral("TxID = 7"));
    QString deletedKey;
    // The signal hands over the deleted row's recordset, from which its key can still be made
    // although the row is gone from the table.
    QObject::connect(editor.get(), &ctlGridEditor::RowDeleted, [&](const RecordsetPtr& rs) {
        deletedKey = dd->MakeSqlKey(QStringLiteral("Transmitter"), rs);
    });
    editor->DeleteRow();
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(deletedKey, QStringLiteral("TxID = 7"));
    struct Case { const char* sql; QString stored; };
    // The first four cases cover the row itself, its rows in two dependent tables and its class.
    // The last one guards the other way: a frequency of transmitter 6 must survive, which a delete
    // without the right key condition would not allow.
    const Case cases[] = {
        {"select count(*) from Transmitter where TxID = 7", "0"},
        {"select count(*) from TxFreq where TxID = 7", "0"},
        {"select count(*) from StationTransmitter where TxID = 7", "0"},
        {"select count(*) from Field_Supp where SqlKey = 'TxID = 7'", "0"},
        {"select count(*) from TxFreq where TxID = 6", "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Stored(QString::fromLatin1(c.sql)), c.stored) << c.sql;
    // Seven rows were listed and one was deleted.
    EXPECT_EQ(editor->RecordCount(), 6);
    EXPECT_TRUE(editor->RecordChanged());
    // Another row becomes current after the delete, so the selection is not left empty.
    EXPECT_NE(editor->SelectedSqlKey(), QString());
}

TEST_F(GridEditorTest, ApprovedRecordIsNotDeletedByANonCertifier)
{
    Open();
    Select(QStringLiteral("TxID = 1"));
    // Transmitter 1 is approved, and the rights given so far do not include the certifier's.
    EXPECT_FALSE(editor->HasWriteAccess());
    editor->DeleteRow();
    const QStringList messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1);
    // The name of the subroutine comes first and the reason follows after an empty line; the test
    // leaves the reason open.
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Error in subroutine DeleteRow.\r\n\r\n")));
    EXPECT_EQ(Stored(QStringLiteral("select count(*) from Transmitter where TxID = 1")), QStringLiteral("1"));
    // The dependent row is checked too: a refusal that came after the dependants were deleted
    // would leave the record half removed.
    EXPECT_EQ(Stored(QStringLiteral("select count(*) from TxFreq where TxID = 1")), QStringLiteral("1"));
    EXPECT_FALSE(editor->RecordChanged());

    // The editor holds a pointer to this rights object, so the added right counts at once, without
    // a new listing.
    rights.AddAccessRight(clsAccessRights::Certifier());
    EXPECT_TRUE(editor->HasWriteAccess());
}

TEST_F(GridEditorTest, MoveNeedsAnOrdinalFieldAndANeighbour)
{
    Open();
    EXPECT_FALSE(editor->MoveRow(1));   // no ordinal field
    // From here a refusal can no longer come from a missing ordinal field, so the next check is
    // about the neighbour alone. A negative step moves up, a positive one down.
    editor->SetOrdinalField(QStringLiteral("TxID"));
    editor->SetGridRow(1);
    EXPECT_FALSE(editor->MoveRow(-1));  // nothing above the first row
}

TEST_F(GridEditorTest, ModifyStoresTheConfirmedRowAndKeepsItSelected)
{
    Open();
    Select(QStringLiteral("TxID = 6"));
    // Registered before the click below, since the dialog opens and is answered while the click is
    // being handled.
    AnswerRecordEditor(QStringLiteral("TxModel"), QStringLiteral("SKT-6-500"), true);
    RecordsetPtr modified;
    // Keeps the recordset from the signal so that its content can be compared once the click has
    // returned. A null pointer there means that the signal never came.
    QObject::connect(editor.get(), &ctlGridEditor::RowModified,
                     [&](const RecordsetPtr& rs, const RecordsetPtr&, bool&) { modified = rs; });
    QTest::mouseClick(editor->ModifyButton(), Qt::LeftButton);
    EXPECT_EQ(TakeMessages(), QStringList());
    // An editable row is titled with Edit and the entity; a row that may only be viewed gets a
    // title that begins with Display.
    EXPECT_EQ(dialogTitle, QStringLiteral("Edit Transmitter"));
    EXPECT_EQ(Stored(QStringLiteral("select TxModel from Transmitter where TxID = 6")), QStringLiteral("SKT-6-500"));
    EXPECT_EQ(editor->SelectedSqlKey(), QStringLiteral("TxID = 6"));
    ASSERT_TRUE(modified);
    EXPECT_EQ(CStr(modified->Fields("TxModel").Value()), QStringLiteral("SKT-6-500"));
    EXPECT_TRUE(editor->RecordChanged());
}

// A row opened and confirmed as it was shown keeps the defaults the dialog filled in, without a
// stamp; a value the user typed is stamped.
TEST_F(GridEditorTest, ARowConfirmedAsShownIsStoredWithItsDefaultsAndNotStamped)
{
    // Empties the field in the database before the listing, so that the dialog finds nothing there
    // and fills in the default.
    data->Execute(QStringLiteral("update Transmitter set CoordinationID = Null where TxID = 6"));
    // The stamp is read after that update, so any later difference comes from the editor.
    const QString stamp = Stored(QStringLiteral("select Timestamp from Transmitter where TxID = 6"));
    Open();
    Select(QStringLiteral("TxID = 6"));
    // An empty field name makes the handler type nothing: it only confirms.
    AnswerRecordEditor(QString(), QString(), true);
    QTest::mouseClick(editor->ModifyButton(), Qt::LeftButton);
    EXPECT_EQ(TakeMessages(), QStringList());
    // The default has been stored although nobody typed it, while the stamp in the next check is
    // unchanged.
    EXPECT_EQ(Stored(QStringLiteral("select CoordinationID from Transmitter where TxID = 6")), QStringLiteral("J/F 12"));
    EXPECT_EQ(Stored(QStringLiteral("select Timestamp from Transmitter where TxID = 6")), stamp);

    // Transmitter 6 is still current after the first edit, so it need not be selected again. This
    // answer takes the place of the earlier one for the same dialog.
    AnswerRecordEditor(QStringLiteral("TxModel"), QStringLiteral("SKT-6-500"), true);
    QTest::mouseClick(editor->ModifyButton(), Qt::LeftButton);
    EXPECT_EQ(TakeMessages(), QStringList());
    EXPECT_EQ(Stored(QStringLiteral("select TxModel from Transmitter where TxID = 6")), QStringLiteral("SKT-6-500"));
    EXPECT_NE(Stored(QStringLiteral("select Timestamp from Transmitter where TxID = 6")), stamp);
}

TEST_F(GridEditorTest, AnEditOfARowAnotherProgramStoredMeanwhileStaysInTheDialog)
{
    Open();
    Select(QStringLiteral("TxID = 6"));
    bool stayed = false;
    QString shown;
    // AnswerRecordEditor does not fit here: the other program has to store between the edit and
    // the OK, and the dialog has to be looked at after OK.
    dialogs.OnModal(QStringLiteral("frmRecordEditor"), [&](QObject* dialog) {
        auto* form = qobject_cast<frmRecordEditor*>(dialog);
        form->show();
        ctlRecordEditor* ed = form->Editor();
        // The edit is put straight into the record being edited; how it is typed does not matter
        // to this test.
        ed->DataRecord()->Fields(QStringLiteral("TxModel")).SetValue(QStringLiteral("Mine"));
        {
            // A second connection to the same database file plays the other program. It is closed
            // before OK, so that the editor meets a finished change and not an open one.
            db::Connection other;
            other.Open(QStringLiteral("Data Source=") + folder.filePath("KAVLO.mdb") + QStringLiteral(";"));
            // The stamp changes along with the model, as it would when another editor stored the
            // row.
            other.Execute("update Transmitter set TxModel = 'Theirs', Timestamp = '2030-01-02 03:04:05' where TxID = 6");
            other.Close();
        }
        form->OK();
        // OK on a refused edit leaves the dialog visible, so this tells a refusal from a store. It
        // has to be read before Cancel, which closes the dialog.
        stayed = form->isVisible();
        shown = CStr(ed->DataRecord()->Fields(QStringLiteral("TxModel")).Value());
        form->Cancel();
        return ModalRejected;
    });
    // False because the dialog ended in Cancel: the refused edit was never stored.
    EXPECT_FALSE(editor->ModifyRow());
    EXPECT_TRUE(stayed);
    // The user's own value is still in the dialog and has not been replaced by the stored one.
    EXPECT_EQ(shown, QStringLiteral("Mine"));
    const QStringList messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("This Transmitter was changed by another user or program "
                                                           "since you opened it")));
    EXPECT_EQ(Stored(QStringLiteral("select TxModel from Transmitter where TxID = 6")), QStringLiteral("Theirs"));
}

TEST_F(GridEditorTest, ApprovedRowOpensReadOnlyAndStoresNothing)
{
    Open();
    Select(QStringLiteral("TxID = 1"));
    // The button says that the row can only be looked at before anyone presses it.
    EXPECT_EQ(editor->ModifyButton()->text(), QStringLiteral("&View"));
    const QString before = Stored(QStringLiteral("select Timestamp from Transmitter where TxID = 1"));
    AnswerRecordEditor(QString(), QString(), false);
    // Viewing counts as no modification, so the result is false and the stored stamp checked below
    // stays the same.
    EXPECT_FALSE(editor->ModifyRow());
    EXPECT_TRUE(dialogTitle.startsWith(QStringLiteral("Display ")));
    EXPECT_EQ(Stored(QStringLiteral("select Timestamp from Transmitter where TxID = 1")), before);
    EXPECT_FALSE(editor->RecordChanged());
}

TEST_F(GridEditorTest, NewRowIsWrittenOnlyWhenConfirmed)
{
    Open();
    // Stored returns text, so the counts are compared as strings.
    const QString count = Stored(QStringLiteral("select count(*) from Transmitter"));
    // Cancelled: nothing stored, nothing changed.
    AnswerRecordEditor(QStringLiteral("TxNomenclature"), QStringLiteral("NEW-1"), false);
    QTest::mouseClick(editor->AddButton(), Qt::LeftButton);
    EXPECT_EQ(Stored(QStringLiteral("select count(*) from Transmitter")), count);
    EXPECT_FALSE(editor->RecordChanged());
    // The listing is back at its seven rows: the cancelled row leaves no trace in the grid either.
    EXPECT_EQ(editor->RecordCount(), 7);

    // Confirmed: stored with a fresh key and the fixed defaults, listed and current.
    AnswerRecordEditor(QStringLiteral("TxNomenclature"), QStringLiteral("NEW-2"), true);
    RecordsetPtr added;
    QObject::connect(editor.get(), &ctlGridEditor::RowAdded,
                     [&](const RecordsetPtr& rs, const RecordsetPtr&, bool&) { added = rs; });
    QTest::mouseClick(editor->AddButton(), Qt::LeftButton);
    EXPECT_EQ(TakeMessages(), QStringList());
    // Only the nomenclature was typed, so this value comes from the defaults for a new row.
    EXPECT_EQ(Stored(QStringLiteral("select Approved from Transmitter where TxNomenclature = 'NEW-2'")),
              QStringLiteral("Unapproved"));
    EXPECT_EQ(editor->RecordCount(), 8);
    ASSERT_TRUE(added);
    // The new key is not known beforehand. It is made from the recordset that the signal delivered
    // and compared with the key of the current row.
    EXPECT_EQ(editor->SelectedSqlKey(), dd->MakeSqlKey(QStringLiteral("Transmitter"), added));
    EXPECT_TRUE(editor->RecordChanged());
}

TEST_F(GridEditorTest, NewEditsTheNewRowWhateverRowWasCurrent)
{
    Open();
    // Transmitter 6 is the row that a misdirected edit would change, so its name is remembered and
    // checked after the cancelled and the confirmed addition.
    const QString before = Stored(QStringLiteral("select TxNomenclature from Transmitter where TxID = 6"));
    // Cancelled while another row was current: the new row goes, the current one stays as it was.
    Select(QStringLiteral("TxID = 6"));
    AnswerRecordEditor(QStringLiteral("TxNomenclature"), QStringLiteral("NEW-1"), false);
    QTest::mouseClick(editor->AddButton(), Qt::LeftButton);
    EXPECT_EQ(TakeMessages(), QStringList());
    EXPECT_EQ(Stored(QStringLiteral("select TxNomenclature from Transmitter where TxID = 6")), before);
    EXPECT_EQ(editor->RecordCount(), 7);
    // After a cancelled addition the row that was current before is current again.
    EXPECT_EQ(editor->SelectedSqlKey(), QStringLiteral("TxID = 6"));

    // Confirmed: the typed name lands in the new row, which is current.
    AnswerRecordEditor(QStringLiteral("TxNomenclature"), QStringLiteral("NEW-2"), true);
    QTest::mouseClick(editor->AddButton(), Qt::LeftButton);
    EXPECT_EQ(TakeMessages(), QStringList());
    EXPECT_EQ(Stored(QStringLiteral("select TxNomenclature from Transmitter where TxID = 6")), before);
    const QString added = Stored(QStringLiteral("select TxID from Transmitter where TxNomenclature = 'NEW-2'"));
    // The key is looked up by the typed name, which shows at once that the name went into a row of
    // its own and that this row is current.
    EXPECT_EQ(editor->SelectedSqlKey(), QStringLiteral("TxID = ") + added);
    EXPECT_EQ(editor->RecordCount(), 8);
}

TEST_F(GridEditorTest, MoveExchangesTheTwoOrdinalsInTheDatabase)
{
    // A move writes to two rows. With the certifier's right, the approval of either one cannot
    // block it.
    rights.AddAccessRight(clsAccessRights::Certifier());
    Open(QStringLiteral("TxManufacturer = 'Tactica Communications'"));
    editor->SetOrdinalField(QStringLiteral("CoordinationID"));
    // The ordinal field was set after Open had listed the rows, so the list is read again with it
    // in place.
    editor->ShowRecord();
    Select(QStringLiteral("TxID = 5"));   // first row
    // Nothing lies above the first row, so the button for moving up is disabled.
    EXPECT_FALSE(editor->UpButton()->isEnabled());
    ASSERT_TRUE(editor->MoveRow(1));
    EXPECT_EQ(TakeMessages(), QStringList());
    // The listing was 5, 3, 4. Moving 5 down by one gives it ordinal 2 and gives 3, its former
    // neighbour, ordinal 1; both are read from the database, not from the grid.
    EXPECT_EQ(Stored(QStringLiteral("select CoordinationID from Transmitter where TxID = 5")), QStringLiteral("2"));
    EXPECT_EQ(Stored(QStringLiteral("select CoordinationID from Transmitter where TxID = 3")), QStringLiteral("1"));
    // The selection follows the record to its new place instead of staying on the row number.
    EXPECT_EQ(editor->SelectedSqlKey(), QStringLiteral("TxID = 5"));
}

TEST_F(GridEditorTest, NewOrdinalsNeverRepeatOneInUse)
{
    Open();
    editor->SetOrdinalField(QStringLiteral("TxID"));
    // TxID holds 1 to 7 here; a gap does not make the next ordinal collide with the largest.
    data->Execute(QStringLiteral("delete from Transmitter where TxID = 3"));
    editor->ShowRecord();
    // Six rows are left, so counting them and adding one would give 7, which is in use. One more
    // than the largest ordinal gives 8.
    EXPECT_EQ(editor->NextOrdinal(), 8);
}

TEST_F(GridEditorTest, FindSearchesVisibleCellsDownwardWithoutWrapping)
{
    Open(QStringLiteral("TxManufacturer = 'Tactica Communications'"));
    // startRow is the current row before the search; found is the row that FindText returns, which
    // is the current one when nothing matches.
    struct Case { const char* text; bool fromStart; int startRow; int found; };
    // Listed: RPT-160, VTR-150, VTR-450 (by nomenclature).
    const Case cases[] = {
        {"vtr", true, 1, 2},            // upper-cased, from the first data row
        {"vtr", false, 2, 3},           // from the row after the current one
        {"vtr", false, 3, 3},           // nothing below the last: stays, no wrap
        {"Nomenclature", true, 2, 2},   // a heading alone is not found
        {"tactica", true, 3, 1},
    };
    for (const Case& c : cases) {
        // Set for the searches from the start too, because a search without a match answers with
        // the current row. That is why the heading case expects 2.
        editor->SetGridRow(c.startRow);
        EXPECT_EQ(editor->FindText(QString::fromLatin1(c.text), c.fromStart), c.found) << c.text << c.startRow;
    }
}

TEST_F(GridEditorTest, AnEmptySearchTextFindsTheFirstVisibleCellThatHoldsText)
{
    Open(QStringLiteral("TxManufacturer = 'Tactica Communications'"));
    FlexGrid* g = editor->Grid();
    // The first data row shows nothing at all: an empty search passes over it.
    for (int c = 0; c < g->Cols(); ++c)
        g->SetTextMatrix(1, c, QString());
    // Row 1 has been blanked in every column, so row 2 is the first one left with any text.
    EXPECT_EQ(editor->FindText(QString(), true), 2);
    // The expected column is worked out from the grid: the first one in row 2 that is neither
    // hidden nor empty. The loop has no upper limit and relies on row 2 showing some text.
    EXPECT_EQ(g->Col(), [g] {
        int c = 0;
        while (g->ColHidden(c) || g->TextMatrix(2, c).isEmpty())
            ++c;
        return c;
    }());
}

TEST_F(GridEditorTest, PickModeReturnsTheDoubleClickedRow)
{
    frmGridEditor form;
    form.SetDD_Dsp(dd.get());
    form.SetConnection(data);
    form.SetAccessRights(&rights);
    // The named configuration brings the cancel button and the title, which are checked before
    // anything else is set.
    form.SetConfigName(QStringLiteral("PlatformPickList"));
    EXPECT_TRUE(form.ShowCancelButton());
    EXPECT_EQ(form.Title(), QStringLiteral("Select Platform"));
    // The entity and the list view are set after the configuration, so this pick list shows
    // transmitters under the title it was given above.
    form.SetEntity(QStringLiteral("Transmitter"));
    form.SetListViewName(QStringLiteral("Transmitter"));
    form.SetFilter(QString());
    form.Setup();
    form.show();
    ASSERT_GT(form.RecordCount(), 1);
    EXPECT_EQ(form.OKButton()->text(), QStringLiteral("&OK"));
    EXPECT_TRUE(form.CancelButton()->isVisible());
    FlexGrid* g = form.Editor()->Grid();
    // The second data row is used, so that returning the row that is current on opening would not
    // pass.
    const int row = g->FixedRows() + 1;
    const QString expected = form.Editor()->RowSqlKey(row);
    // This handler is a trap: should the double-click open the row for editing, the test fails
    // here.
    dialogs.OnModal(QStringLiteral("frmRecordEditor"), [](QObject*) -> int {
        ADD_FAILURE() << "no row editor opens in pick mode";
        return ModalRejected;
    });
    // A double-click on the row, as the grid reports it.
    g->SetRow(row);
    // The grid counts its fixed rows and the model does not: with one fixed row, grid row 2 is
    // model row 1. visualRect answers in viewport coordinates, hence the click goes to the
    // viewport and not to the grid.
    const QRect cell = g->visualRect(g->model()->index(row - g->FixedRows(), 1));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Canceled());
    EXPECT_EQ(form.SelectedSqlKey(), expected);
}

// The row picked from a library is deleted by another program on the same data folder before
// OK: the pick is refused in words, the list stays open showing what is stored, and another row is
// then taken as before.
TEST_F(GridEditorTest, APickOfARowAnotherProgramDeletedTakesNothingAndListsWhatIsStored)
{
    // The station type list is filtered by a ToaID, so an existing one is taken from the table
    // instead of being written into the test.
    const QString toa = Stored("select min(ToaID) from StationType");
    // Each case names the pick list, the table its rows are deleted from, and the words by which
    // the message calls such a row, which differ from the table name: StationType is called
    // Diagram Station Type.
    struct Case {
        const char* config;
        const char* table;
        const char* word;
        QString filter;
    } cases[] = {
        {"AntennaTypeCodePickList", "AntennaType", "Antenna Type", QString()},
        {"StationTypePickList", "StationType", "Diagram Station Type", "ToaID = " + toa},
        {"RecommendationPickList", "Recommendation", "Recommendation", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        frmGridEditor form;
        form.SetMemoryMode(false);
        form.SetDD_Dsp(dd.get());
        form.SetConnection(data);
        form.SetAccessRights(&rights);
        form.SetConfigName(QString::fromUtf8(c.config));
        form.SetMinimumRows(0);
        form.SetFilter(c.filter);
        form.Setup();
        const int listed = form.RecordCount();
        // One row is deleted and another is taken afterwards, so at least two are needed.
        ASSERT_GT(listed, 1);
        FlexGrid* g = form.Editor()->Grid();
        form.Editor()->SetGridRow(g->FixedRows());
        const QString key = form.SelectedSqlKey();
        ASSERT_FALSE(key.isEmpty());
        // The key read from the window doubles as the where clause, so exactly the row about to be
        // picked is deleted, after it was listed.
        OtherProgramStores({QStringLiteral("delete from ") + c.table + QStringLiteral(" where ") + key});
        form.OK();
        EXPECT_NE(form.result(), int(QDialog::Accepted)) << "the list stays open";
        EXPECT_EQ(TakeMessages(), QStringList({QStringLiteral("This ") + c.word +
                                               QStringLiteral(" was deleted by another user or program since this "
                                                              "list was read, so it was not taken.\r\n\r\nThe list "
                                                              "now shows what is stored: choose again.")}));
        // The list has been read again after the refusal: it is short of the deleted row and no
        // other.
        EXPECT_EQ(form.RecordCount(), listed - 1);
        // The same row number now holds a different record, since the one picked first is gone.
        form.Editor()->SetGridRow(g->FixedRows());
        const QString other = form.SelectedSqlKey();
        form.OK();
        EXPECT_TRUE(TakeMessages().isEmpty());
        EXPECT_EQ(form.result(), int(QDialog::Accepted));
        EXPECT_FALSE(form.Canceled());
        // The key returned is that of the second pick; nothing of the refused one is left.
        EXPECT_EQ(form.SelectedSqlKey(), other);
    }
}

// Select Station Type by keys: Alt+S, a type's name, Enter finds it and keeps the dialog open
// (never choosing the first type, which was current before the search); Enter again goes on
// finding; Enter in the list then chooses the row found.
TEST_F(GridEditorTest, PickModeEnterInTheSearchBoxFindsAndOKTakesOnlyTheRowFound)
{
    frmGridEditor form;
    form.SetMemoryMode(false);
    form.SetDD_Dsp(dd.get());
    form.SetConnection(data);
    form.SetAccessRights(&rights);
    form.SetConfigName(QStringLiteral("StationTypePickList"));
    form.SetAllowTopSecret(false);
    form.SetMinimumRows(0);
    form.Setup();
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ctlGridEditor* editor = form.Editor();
    FlexGrid* g = editor->Grid();
    ASSERT_GT(form.RecordCount(), 2);
    // The type that is current on opening. Choosing it on Enter would be the wrong outcome that
    // the checks in the loop rule out.
    const QString first = editor->RowSqlKey(g->Row());
    int fixed = -1;
    // Stops at the first row whose key holds 'Fixed'. The quotes are part of the search, so a
    // longer type name that merely contains the word does not match.
    for (int r = g->FixedRows(); r < g->Rows() && fixed < 0; ++r)
        if (editor->RowSqlKey(r).contains(QLatin1String("'Fixed'")))
            fixed = r;
    // Were it the first row, finding it could not be told from never having searched.
    ASSERT_GT(fixed, g->FixedRows()) << "the type searched for is not the first";
    // Sent to the window and not to the box, so that the shortcut itself has to bring the focus
    // there.
    QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), editor->FindBox());
    QTest::keyClicks(editor->FindBox(), QStringLiteral("Fixed"));
    // The second round shows that Enter does not turn into OK once something has been found: the
    // window stays open on the same row.
    for (int enter = 1; enter <= 2; ++enter) {
        SCOPED_TRACE(enter);
        QTest::keyClick(editor->FindBox(), Qt::Key_Return);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(g->Row(), fixed);
        EXPECT_NE(editor->RowSqlKey(g->Row()), first);
    }
    EXPECT_FALSE(form.OKButton()->isDefault()) << "Enter in the search box is Find First's";
    // Moving the focus to the list is what gives OK back its role as default button, and the Enter
    // sent next relies on that.
    g->setFocus();
    EXPECT_TRUE(form.OKButton()->isDefault()) << "out of the search box Enter is OK again";
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Canceled());
    // The key of the row found, not that of the type which was current at first.
    EXPECT_EQ(form.SelectedSqlKey(), editor->RowSqlKey(fixed));
}

TEST_F(GridEditorTest, EscInPickModeIsCancelWithItsSteps)
{
    frmGridEditor form;
    form.SetDD_Dsp(dd.get());
    form.SetConnection(data);
    form.SetAccessRights(&rights);
    form.SetConfigName(QStringLiteral("PlatformPickList"));
    form.SetEntity(QStringLiteral("Transmitter"));
    form.SetListViewName(QStringLiteral("Transmitter"));
    form.Setup();
    form.show();
    (void)QTest::qWaitForWindowExposed(&form);
    // A size of its own lets the check below tell a width stored on Escape from one kept earlier.
    form.resize(610, 410);
    // Measured while the window is still open, frame included, because the kept size is that of
    // the whole window.
    const QSize outer = form.frameGeometry().size();
    form.Editor()->Grid()->setFocus();
    QTest::keyClick(form.Editor()->Grid(), Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.Canceled());
    IniFile ini;
    ini.SectionName(frmGridEditor::WindowSizeSection(form.Title()));
    // The width is kept as pixels times 15, so an outer width of 610 is written as 9150. Finding
    // it shows that Escape stores the size just as closing by button does.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Width"), QString()), QString::number(outer.width() * 15));
}

TEST_F(GridEditorTest, EditingWindowHasOneCloseButton)
{
    frmGridEditor form;
    form.SetDD_Dsp(dd.get());
    form.SetConnection(data);
    form.SetAccessRights(&rights);
    form.SetConfigName(QStringLiteral("PlatformPickList"));
    // Set after the configuration, which turns the cancel button on, so that this setting wins.
    form.SetShowCancelButton(false);
    form.SetEntity(QStringLiteral("Transmitter"));
    form.SetListViewName(QStringLiteral("Transmitter"));
    form.Setup();
    form.show();
    // With nothing to cancel, the remaining button only closes the window and is labelled so.
    EXPECT_EQ(form.OKButton()->text(), QStringLiteral("&Close"));
    EXPECT_FALSE(form.CancelButton()->isVisible());
    // The brackets of the caption are dropped, because an INI file marks its section headings with
    // brackets.
    EXPECT_EQ(frmGridEditor::WindowSizeSection(QStringLiteral("Select [Tx] Type")),
              QStringLiteral("GridEditor_Select Tx Type"));
}

}  // namespace

namespace {

TEST_F(GridEditorTest, EditorWindowsKeepTheirSizePerCaption)
{
    IniFile ini;
    // Reads both entries as one text, height first, and leaves ini pointing at the section it
    // read.
    auto kept = [&](const QString& section) {
        ini.SectionName(section);
        return ini.ReadString(QStringLiteral("Height"), QString()) + QLatin1Char('x') +
               ini.ReadString(QStringLiteral("Width"), QString());
    };
    // The title is set before Setup, since the section a size is kept under is made from it and
    // Setup is where the size comes back.
    auto openGrid = [&](frmGridEditor& form) {
        form.SetDD_Dsp(dd.get());
        form.SetConnection(data);
        form.SetAccessRights(&rights);
        form.SetEntity(QStringLiteral("Transmitter"));
        form.SetListViewName(QStringLiteral("Transmitter"));
        form.SetTitle(QStringLiteral("Select [Tx] Type"));
        form.Setup();
    };
    // Two sizes are needed: the inner one is what a reopened window must have again, the outer one
    // is what the settings hold.
    QSize closedAt, outer;
    {
        frmGridEditor form;
        openGrid(form);
        form.show();
        form.resize(640, 420);
        closedAt = form.size();
        outer = form.frameGeometry().size();
        form.OK();
    }
    // Both sides put the height first. Each number is the outer size in pixels times 15, so an
    // outer height of 450 would read 6750.
    EXPECT_EQ(kept(QStringLiteral("GridEditor_Select Tx Type")),
              QStringLiteral("%1x%2").arg(outer.height() * 15).arg(outer.width() * 15));
    {
        frmGridEditor form;
        openGrid(form);
        EXPECT_EQ(form.size(), closedAt);
    }
    // A kept size as large as the screen is neither applied nor replaced by a fitted height.
    ini.SectionName(QStringLiteral("GridEditor_Select Tx Type"));
    // Divided by 15 this is a height of more than 66,000 pixels. The width kept earlier stays
    // valid, so the height alone must lead to the refusal.
    ini.WriteString(QStringLiteral("Height"), QStringLiteral("999999"));
    {
        frmGridEditor form;
        // Taken before Setup, so it is the size the window was designed with.
        const QSize designed = form.size();
        openGrid(form);
        EXPECT_EQ(form.size(), designed);
    }

    // The record editor window, keyed by its own caption.
    Open();
    Select(QStringLiteral("TxID = 6"));
    QList<QSize> shown;
    // One handler answers both openings below. It notes the size on arrival and only then resizes,
    // so the second entry shows what was kept from the first.
    dialogs.OnModal(QStringLiteral("frmRecordEditor"), [&](QObject* dialog) {
        auto* form = qobject_cast<frmRecordEditor*>(dialog);
        shown << form->size();
        form->resize(600, 380);
        form->Cancel();
        return ModalRejected;
    });
    // Called twice on the same row: the first call leaves a kept size behind, the second opens
    // with it.
    editor->ModifyRow();
    editor->ModifyRow();
    ASSERT_EQ(shown.size(), 2);
    // The width comes back; the height is fitted to the items again.
    EXPECT_EQ(shown[1].width(), 600);
    // The height of 380 set in the handler is not brought back: both openings show the same fitted
    // height.
    EXPECT_EQ(shown[1].height(), shown[0].height());
}

TEST_F(GridEditorTest, AKeptSizeThatIsNoNumberIsFittedToTheRowsInstead)
{
    // Opens a window under a fixed caption and returns its size after Setup. It is neither shown
    // nor closed by a button, so the two calls differ just in what the settings hold.
    auto openedSize = [&] {
        frmGridEditor form;
        form.SetDD_Dsp(dd.get());
        form.SetConnection(data);
        form.SetAccessRights(&rights);
        form.SetEntity(QStringLiteral("Transmitter"));
        form.SetListViewName(QStringLiteral("Transmitter"));
        form.SetTitle(QStringLiteral("Hand Edited"));
        form.Setup();
        return form.size();
    };
    // Nothing has been kept under this caption yet, so this is the size fitted to the rows.
    const QSize fitted = openedSize();
    IniFile ini;
    ini.SectionName(QStringLiteral("GridEditor_Hand Edited"));
    ini.WriteString(QStringLiteral("Height"), QStringLiteral("tall"));
    ini.WriteString(QStringLiteral("Width"), QStringLiteral("wide"));
    EXPECT_EQ(openedSize(), fitted);
}

TEST_F(GridEditorTest, AnEditorWindowOpenedAgainHasTheSameInsideWhateverFrameItsKindShows)
{
    // Restores and saves a plain dialog under one section over several openings. A size that was
    // saved with the frame and restored without it, or the reverse, would drift from one opening
    // to the next.
    const QList<QSize> sizes =
        testsupport::SizesOverOpenings([](QDialog& d) { EditorWindowSize::Restore(d, QStringLiteral("GridEditor_Probe")); },
                                       [](QDialog& d) { EditorWindowSize::Save(d, QStringLiteral("GridEditor_Probe")); });
    EXPECT_EQ(sizes[1], sizes[0]);
    EXPECT_EQ(sizes[2], sizes[0]);
}

TEST_F(GridEditorTest, AHostsRowsAreListedInsteadOfTheBuiltSelect)
{
    // As the main window opens the selected records of a query window.
    editor = std::make_unique<ctlGridEditor>();
    editor->SetDD_Dsp(dd.get());
    editor->SetConnection(data);
    editor->SetAccessRights(&rights);
    editor->SetEntity(QStringLiteral("Transmitter"));
    editor->SetListViewName(QStringLiteral("Transmitter"));
    // The rows come from a recordset made by the host and no filter is set, so a select built by
    // the editor would list all seven transmitters instead of two.
    editor->SetDataRecord(Rows(QStringLiteral("select * from Transmitter where TxID in (1, 6) order by TxID")));
    editor->ShowRecord();
    EXPECT_EQ(TakeMessages(), QStringList());
    EXPECT_EQ(Keys(), QStringList({"TxID = 1", "TxID = 6"}));
    FlexGrid* g = editor->Grid();
    // The heading shows that the list view still shapes the grid, though it did not supply the
    // rows.
    EXPECT_EQ(g->TextMatrix(0, g->ColIndex(QStringLiteral("TxNomenclature"))), QStringLiteral("Nomenclature"));
    EXPECT_TRUE(g->ColHidden(g->ColIndex(QStringLiteral("TxID"))));
}

}  // namespace

namespace {

TEST_F(GridEditorTest, AListingTheDatabaseRefusesSaysWhyAndWhere)
{
    editor = std::make_unique<ctlGridEditor>();
    editor->SetDD_Dsp(dd.get());
    editor->SetConnection(data);
    editor->SetEntity(QStringLiteral("Transmitter"));
    editor->SetListViewName(QStringLiteral("Transmitter"));
    // A field that no table has makes the database itself refuse the select.
    editor->SetFilter(QStringLiteral("NoSuchField = 1"));
    editor->ShowRecord();
    const QStringList messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1);
    // The database's own words come first here and the name of the subroutine last, the other way
    // round from the message of DeleteRow.
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("\r\n\r\nError in subroutine ShowRecord."))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("NoSuchField")));
    EXPECT_EQ(editor->RecordCount(), 0);
}

}  // namespace

namespace {

// An optional value with units, cleared in the row's editor, is stored as Null.
TEST_F(GridEditorTest, AnOptionalUnitsValueClearedInARowIsStoredAsNull)
{
    editor = std::make_unique<ctlGridEditor>();
    editor->SetDD_Dsp(dd.get());
    editor->SetConnection(data);
    editor->SetAccessRights(&rights);
    // The entity is called Power while its rows are stored in TxPower, the table queried at the
    // end.
    editor->SetEntity(QStringLiteral("Power"));
    editor->SetFilter(QStringLiteral("PowerID = 6"));
    editor->SetReadOnly(false);
    editor->ShowRecord();
    ASSERT_EQ(Keys(), QStringList({"PowerID = 6"}));
    dialogs.OnModal(QStringLiteral("frmRecordEditor"), [](QObject* dialog) {
        auto* form = qobject_cast<frmRecordEditor*>(dialog);
        form->show();
        ctlRecordEditor* ed = form->Editor();
        const int row = ed->RowOfField(QStringLiteral("PowerLowerLimit"));
        ed->Grid()->Select(row, 2);
        ed->SetGridRow(row);
        // A value with units has a control of its own, whose text box is reached through ValueBox.
        auto* units = qobject_cast<StdUnits2*>(ed->CurrentDataControl());
        if (units) {
            units->ValueBox()->setFocus();
            units->ValueBox()->selectAll();
            // With the whole text selected, one Delete empties the box.
            QTest::keyClick(units->ValueBox(), Qt::Key_Delete);
        }
        form->OK();
        return ModalAccepted;
    });
    QTest::mouseClick(editor->ModifyButton(), Qt::LeftButton);
    EXPECT_EQ(TakeMessages(), QStringList());
    // Stored writes a Null as <null>, which tells it apart from an empty text or a zero.
    EXPECT_EQ(Stored(QStringLiteral("select PowerLowerLimit from TxPower where PowerID = 6")), QStringLiteral("<null>"));
    // The neighbouring value in the same row is unchanged by the clearing.
    EXPECT_EQ(Stored(QStringLiteral("select Power from TxPower where PowerID = 6")), QStringLiteral("400"));
}

}  // namespace

// The host's own check of a row, in its dialog: a value it refuses keeps the dialog open with the
// host's words and stores nothing; the value it accepts is stored, on Modify and on New.
TEST_F(GridEditorTest, AValueTheHostsRowCheckRefusesIsNotStored)
{
    Open();
    QStringList keysSeen;
    // The check gets the edited record and the key of its row. Returning false refuses the row,
    // with message holding the words to show and field naming the item at fault.
    editor->SetRowCheck([&](const RecordsetPtr& edited, const QString& rowKey, QString& message, QString& field) {
        keysSeen << rowKey;
        for (const char* name : {"TxModel", "TxNomenclature"})
            if (NzStr(edited->Fields(QLatin1String(name)).Value()) == QLatin1String("BAD")) {
                message = QStringLiteral("BAD will not do.");
                field = QLatin1String(name);
                return false;
            }
        return true;
    });
    // Both cases go through the same steps; add decides which button opens the dialog. Each one
    // types into a different field, so the check is seen to look at both.
    struct Case {
        const char* what;
        bool add;
        const char* field;
        const char* stored;   // what the accepted value is looked up by
    } cases[] = {{"Modify", false, "TxModel", "select TxModel from Transmitter where TxID = 6"},
                 {"New", true, "TxNomenclature", "select TxNomenclature from Transmitter where TxNomenclature = 'GOOD-1'"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, because the list of keys is compared as a whole.
        keysSeen.clear();
        Select(QStringLiteral("TxID = 6"));
        bool stayedOpen = false;
        QStringList said;
        QString storedWhileOpen;
        dialogs.OnModal(QStringLiteral("frmRecordEditor"), [&](QObject* dialog) {
            auto* form = qobject_cast<frmRecordEditor*>(dialog);
            form->show();
            TypeIntoRecordEditor(*form, QLatin1String(c.field), QStringLiteral("BAD"));
            QTest::mouseClick(form->OKButton(), Qt::LeftButton);
            stayedOpen = form->isVisible();
            // Taken while the dialog is still open, so that the check after the click sees only
            // messages that came later.
            said = TakeMessages();
            // Counted between the two presses of OK: a refused value must not be in the table even
            // for the time the dialog stays open.
            storedWhileOpen = Stored(QStringLiteral("select count(*) from Transmitter where TxModel = 'BAD' or "
                                                    "TxNomenclature = 'BAD'"));
            TypeIntoRecordEditor(*form, QLatin1String(c.field), QStringLiteral("GOOD-1"));
            QTest::mouseClick(form->OKButton(), Qt::LeftButton);
            // A dialog that has closed after the second OK accepted the value; one still visible
            // refused it again and is reported as rejected.
            return form->isVisible() ? ModalRejected : ModalAccepted;
        });
        if (c.add)
            QTest::mouseClick(editor->AddButton(), Qt::LeftButton);
        else
            QTest::mouseClick(editor->ModifyButton(), Qt::LeftButton);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(said, QStringList{"BAD will not do."});
        EXPECT_EQ(storedWhileOpen, QStringLiteral("0"));
        // The check runs once for each press of OK, so two keys are seen in each case. For a new
        // row the key is empty both times: the refused attempt has not given it one.
        EXPECT_EQ(keysSeen, (QStringList{c.add ? QString() : QStringLiteral("TxID = 6"),
                                         c.add ? QString() : QStringLiteral("TxID = 6")}));
        EXPECT_EQ(TakeMessages(), QStringList());
        EXPECT_EQ(Stored(QString::fromLatin1(c.stored)), QStringLiteral("GOOD-1"));
    }
}
