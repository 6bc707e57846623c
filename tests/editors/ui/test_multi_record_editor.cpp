/*
 * Drives the multi-record editor dialog through its grid, buttons and keys, and checks both what
 * it shows and what reaches the database. A test usually opens the assignments of one trunking
 * parent, types into the record editor for the current row, then leaves that row by selecting
 * another, pressing a button or closing the window. Leaving is the moment that matters: it stores,
 * refuses or gives up the edits. Results are read back with separate queries, so a value that is
 * only on screen cannot pass for a stored one. Parent 1 starts with four assignments and parent 2
 * with none.
 */
#include "../EditorFixture.h"
#include "OtherWriter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "controls/ui/DataItemControl.h"
#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcClassification.h"
#include "editors/ui/frmGridCopyOptions.h"
#include "editors/ui/frmMultiRecordEditor.h"
#include "platform/db/Field.h"
#include "platform/grid/FlexGrid.h"

namespace {

// Holds the dialog under test and the helpers that open it, type into it and read its cells. Grid
// row 0 is the heading row, so record rows count from 1. On opening parent 1, row 1 shows
// assignment 1 (AR 240117) and row 4 shows assignment 4 (AR 198806).
class MultiRecordEditorTest : public EditorTest
{
protected:
    // The assignments of trunking row `trunkingId`, as the record tree opens them.
    void Open(int trunkingId, const QString& headings = QStringLiteral("|Relinquished/Used|Low Freq"))
    {
        // The program installs the grid-copy dialog at start-up.
        frmGridCopyOptions::Install();
        form = std::make_unique<frmMultiRecordEditor>();
        // The same condition selects the rows to show and is handed over as the foreign key, which
        // is how a row added later comes to belong to this parent.
        const QString parentKey = QStringLiteral("TrunkingID = %1").arg(trunkingId);
        records = Rows(QStringLiteral("select * from TrunkingAssignments where ") + parentKey);
        form->SetDD_Dsp(dd.get());
        form->SetEntity(QStringLiteral("Assignment"));
        form->SetDataRecords(records);
        form->SetForeignSqlKey(parentKey);
        form->SetAccessRights(&rights);
        form->SetLogicalRecordName(QStringLiteral("Certification"));
        form->SetLogicalRecordSqlKey(QStringLiteral("CertificationID = 1"));
        form->SetColumnHeadings(headings);
        // The setters come first because opening a parent without rows inserts one straight away,
        // and that row needs the parent key.
        form->Setup();
        form->show();
        // The ASSERT macros return from the current function, so a failure here ends Open() but
        // not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // Drops whatever opening reported, so that a later TakeMessages() returns only what the
        // test itself caused.
        TakeMessages();
    }
    // Looks the column up by field name, so the tests do not depend on where the dialog places a
    // field.
    int Col(const char* field) { return form->Grid()->ColIndex(QString::fromLatin1(field)); }
    QString Cell(int row, const char* field) { return form->Grid()->TextMatrix(row, Col(field)); }
    // Enters text into the current row's record as a user would, by key events on the value box.
    // The text stays an unsaved edit; the caller must leave the row or press a button to have it
    // stored.
    void Type(const char* field, const QString& text)
    {
        ctlRecordEditor* editor = form->Editor();
        editor->Grid()->Select(editor->RowOfField(QString::fromLatin1(field)), 2);
        // Making the field's row current in the editor is what puts its control in
        // CurrentDataControl(), which is read next.
        editor->SetGridRow(editor->RowOfField(QString::fromLatin1(field)));
        auto* control = qobject_cast<DataItemControl*>(editor->CurrentDataControl());
        ASSERT_TRUE(control);
        auto* box = qobject_cast<QLineEdit*>(control->ValueBox());
        ASSERT_TRUE(box);
        // With the old value selected, the first key replaces it instead of adding to it. Typing
        // an empty string would send no key at all, so clearing the box takes a Delete.
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, text);
    }
    QString Serial(int id)
    {
        return Stored(QStringLiteral("SELECT AgencySerialNumber FROM TrunkingAssignments WHERE TrunkingAssignmentID = %1")
                          .arg(id));
    }

    // Each Open() replaces the dialog. The assignment builds the new one before the old one is
    // destroyed, so a test that needs the old window gone first must call reset() itself.
    std::unique_ptr<frmMultiRecordEditor> form;
    RecordsetPtr records;
};

}  // namespace

// The opener's heading string starts with a bar, so its first, empty piece falls to the hidden
// column 0 and "Relinquished/Used" lands in column 1. Only two headings are given, yet column 3
// must still have a text of its own.
TEST_F(MultiRecordEditorTest, ListsEveryRowWithHeadingsFromTheOpenerThenLabels)
{
    Open(1);
    FlexGrid* grid = form->Grid();
    // One heading row and the four assignments.
    ASSERT_EQ(grid->Rows(), 5);
    EXPECT_TRUE(grid->ColHidden(0));
    EXPECT_EQ(grid->TextMatrix(0, 1), QStringLiteral("Relinquished/Used"));
    EXPECT_EQ(grid->TextMatrix(0, 2), QStringLiteral("Low Freq"));
    EXPECT_FALSE(grid->TextMatrix(0, 3).isEmpty());
    EXPECT_EQ(Cell(1, "AgencySerialNumber"), QStringLiteral("AR 240117"));
    EXPECT_EQ(Cell(4, "AgencySerialNumber"), QStringLiteral("AR 198806"));
    EXPECT_FALSE(form->DataChanged());
    EXPECT_TRUE(form->DeleteButton()->isEnabled());
}

// The record tree's headings name the assignment items in the dictionary's order: each stands
// over its own item's values.
TEST_F(MultiRecordEditorTest, TheTreesHeadingsStandOverTheirValues)
{
    Open(1, QStringLiteral("|Relinquished/Used|Low Freq|Upper Freq|Serial #|Relinquish Date"));
    FlexGrid* grid = form->Grid();
    struct Case { const char* heading; const char* field; };
    for (const Case& c : {Case{"Relinquished/Used", "AssignmentType"}, Case{"Low Freq", "FreqLow"},
                          Case{"Upper Freq", "FreqHi"}, Case{"Serial #", "AgencySerialNumber"},
                          Case{"Relinquish Date", "ReqlinquishmentDate"}}) {
        SCOPED_TRACE(c.heading);
        const int col = Col(c.field);
        // Column 0 is the hidden one, so a field with a visible heading has to lie beyond it.
        ASSERT_GT(col, 0);
        EXPECT_EQ(grid->TextMatrix(0, col), QString::fromLatin1(c.heading));
        EXPECT_FALSE(grid->ColHidden(col));
    }
    EXPECT_EQ(Cell(1, "AgencySerialNumber"), QStringLiteral("AR 240117"));
    EXPECT_EQ(Cell(1, "AssignmentType"), QStringLiteral("Used"));
    EXPECT_EQ(Cell(4, "AssignmentType"), QStringLiteral("Relinquished"));
}

// The buttons are as wide as the Delete caption needs, however narrow; the grid's columns fit
// their headings and values, so no heading is cut.
TEST_F(MultiRecordEditorTest, ButtonsFitTheirCaptionAndColumnsTheirContents)
{
    Open(1, QStringLiteral("|Relinquished/Used|Low Freq|Upper Freq|Serial #|Relinquish Date"));
    const int captionPx = form->fontMetrics().horizontalAdvance(form->DeleteButton()->text());
    // Scales with the screen and truncates: at 96 dpi, 200 * 96 / 1440 gives 13 pixels. The
    // tolerance of 2 below absorbs such rounding.
    const int marginPx = 200 * form->logicalDpiY() / 1440;
    for (QPushButton* b : {form->AddButton(), form->DeleteButton(), form->OKButton()}) {
        SCOPED_TRACE(b->text().toStdString());
        EXPECT_NEAR(b->width(), captionPx + marginPx, 2);
    }
    FlexGrid* grid = form->Grid();
    const QFontMetrics fm(grid->font());
    for (int col = 1; col < grid->Cols(); ++col) {
        if (grid->ColHidden(col))
            continue;
        SCOPED_TRACE(grid->TextMatrix(0, col).toStdString());
        // Starts at row 0 so that the headings are measured along with the values.
        for (int row = 0; row < grid->Rows(); ++row)
            EXPECT_GE(grid->columnWidth(col), fm.horizontalAdvance(grid->TextMatrix(row, col)));
    }
}

// A click on a heading sorts the rows; the editor shows the record of the row then current. A
// row shown with edits that cannot be stored keeps the order and the user on it.
TEST_F(MultiRecordEditorTest, AHeadingSortsTheRowsOnceTheRowShownIsStored)
{
    Open(1);
    FlexGrid* grid = form->Grid();
    const int serial = Col("AgencySerialNumber");
    // Clicks the middle of a heading. The position is relative to the header's viewport, and the
    // viewport is also the widget that takes the mouse events.
    const auto clickHeading = [&](int col) {
        QHeaderView* header = grid->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };
    const auto serials = [&] {
        QStringList shown;
        for (int r = 1; r < grid->Rows(); ++r)
            shown << grid->TextMatrix(r, serial);
        return shown;
    };
    clickHeading(serial);
    // AR 198806 moves from the last row to the first; the other three keep their order behind it.
    EXPECT_EQ(serials(), (QStringList{"AR 198806", "AR 240117", "AR 240118", "AR 240119"}));
    // The recordset has to follow the sort: its current record must be the one in the grid's
    // current row.
    EXPECT_EQ(form->DataRecords()->Fields("AgencySerialNumber").Value().toString(), grid->TextMatrix(grid->Row(), serial));

    // After the sort, row 1 is AR 198806, so the blank typed next goes into assignment 4, not
    // assignment 1.
    const int shown = grid->Row();
    ASSERT_EQ(shown, 1);
    Type("AgencySerialNumber", QString());
    TakeMessages();
    clickHeading(serial);
    // The blank shows in the grid at its old place, while the count further down proves that it
    // never reached the table.
    EXPECT_EQ(serials(), (QStringList{"", "AR 240117", "AR 240118", "AR 240119"})) << "an invalid row keeps the order";
    EXPECT_EQ(grid->Row(), shown);
    EXPECT_EQ(TakeMessages().size(), 1) << "told once why";
    EXPECT_EQ(Stored("SELECT Count(*) FROM TrunkingAssignments WHERE TrunkingID = 1 AND "
                     "(AgencySerialNumber IS NULL OR AgencySerialNumber = '')"),
              QStringLiteral("0"));
}

// Selecting another grid row is enough to store the edits; no button is needed. The move itself
// must also succeed, so row 2 ends up current.
TEST_F(MultiRecordEditorTest, LeavingAChangedRowStoresIt)
{
    Open(1);
    Type("AgencySerialNumber", QStringLiteral("AR 999"));
    form->Grid()->Select(2, 1);
    EXPECT_EQ(Serial(1), QStringLiteral("AR 999"));
    EXPECT_EQ(Cell(1, "AgencySerialNumber"), QStringLiteral("AR 999"));
    EXPECT_TRUE(form->DataChanged());
    EXPECT_EQ(form->Grid()->Row(), 2);
}

// Follows a blank serial number through two refusals, first on changing rows and then on OK, until
// a valid text lets the dialog close.
TEST_F(MultiRecordEditorTest, AnInvalidRowIsNeitherStoredNorLeft)
{
    Open(1);
    Type("AgencySerialNumber", QString());
    form->Grid()->Select(2, 1);
    // Taking the messages also empties the list, so the check after the OK click sees a new
    // refusal and not this one again.
    EXPECT_FALSE(TakeMessages().isEmpty());
    // The selection of row 2 was requested but is undone, because the row shown could not be
    // stored.
    EXPECT_EQ(form->Grid()->Row(), 1);
    EXPECT_EQ(Serial(1), QStringLiteral("AR 240117"));
    // The refused blank is shown again, so OK is refused too until the text is corrected.
    QTest::mouseClick(form->OKButton(), Qt::LeftButton);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(TakeMessages().isEmpty());
    EXPECT_EQ(Serial(1), QStringLiteral("AR 240117"));
    Type("AgencySerialNumber", QStringLiteral("AR 1"));
    QTest::mouseClick(form->OKButton(), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Serial(1), QStringLiteral("AR 1"));
}

// Add has to store the row shown before it inserts anything. When that is refused, neither the
// grid nor the table gains a row: still 5 grid rows and 4 records.
TEST_F(MultiRecordEditorTest, AddLeavesNoInvalidRowBehind)
{
    Open(1);
    Type("AgencySerialNumber", QString());
    QTest::mouseClick(form->AddButton(), Qt::LeftButton);
    EXPECT_FALSE(TakeMessages().isEmpty());
    EXPECT_EQ(form->Grid()->Rows(), 5);
    EXPECT_EQ(form->Grid()->Row(), 1);
    EXPECT_EQ(Serial(1), QStringLiteral("AR 240117"));
    EXPECT_EQ(Stored("SELECT Count(*) FROM TrunkingAssignments WHERE TrunkingID = 1"), QStringLiteral("4"));
}

// The copy repeats the first row's serial number, so AR 240117 is then found twice under parent 1.
// The highest key was 4, so the new row takes 5.
TEST_F(MultiRecordEditorTest, AddCopiesTheFirstRowWithANewKeyAndTheParentKey)
{
    Open(1);
    QTest::mouseClick(form->AddButton(), Qt::LeftButton);
    ASSERT_EQ(form->Grid()->Rows(), 6);
    EXPECT_EQ(Stored("SELECT Count(*) FROM TrunkingAssignments WHERE TrunkingID = 1 AND AgencySerialNumber = 'AR 240117'"),
              QStringLiteral("2"));
    EXPECT_EQ(Stored("SELECT Max(TrunkingAssignmentID) FROM TrunkingAssignments"), QStringLiteral("5"));
    EXPECT_TRUE(form->DataChanged());
}

// The other writer inserts the very key the dialog would take next. With a highest key of 4, the
// other program's row gets 5 under parent 1, and the dialog must move on to 6 for its own row
// under parent 2.
TEST_F(MultiRecordEditorTest, AddNeverTakesTheKeyOfARowAnotherProgramIsStoring)
{
    const int max = Stored("SELECT Max(TrunkingAssignmentID) FROM TrunkingAssignments").toInt();
    OtherWriter other(folder.filePath("KAVLO.mdb"),
                      {QStringLiteral("INSERT INTO TrunkingAssignments (TrunkingAssignmentID, TrunkingID) "
                                      "VALUES (%1, 1)")
                           .arg(max + 1)},
                      300);
    Open(2);   // a parent without rows: opening adds one at once
    EXPECT_EQ(other.Finish(), "");
    // The heading row and the one row added on opening; the other program's row belongs to parent
    // 1 and is not listed.
    EXPECT_EQ(form->Grid()->Rows(), 2);
    EXPECT_EQ(Stored(QStringLiteral("SELECT TrunkingID FROM TrunkingAssignments WHERE TrunkingAssignmentID = %1")
                         .arg(max + 1)),
              "1");
    EXPECT_EQ(Stored(QStringLiteral("SELECT TrunkingID FROM TrunkingAssignments WHERE TrunkingAssignmentID = %1")
                         .arg(max + 2)),
              "2");
}

// While another program holds the file, OK and Add each fail with a message and leave the dialog
// open with the edit intact, so that a later OK can still store it.
TEST_F(MultiRecordEditorTest, AFileAnotherProgramHoldsKeepsTheUserOnTheRowWithTheReason)
{
    Open(1);
    // A short timeout makes the dialog's attempts give up while the other writer still holds the
    // file; with a long one they could outlast it and succeed.
    data->SetBusyTimeout(50);
    Type("AgencySerialNumber", QStringLiteral("AR 999"));
    {
        // The writer gets no statements, so it holds the file without changing it. The block makes
        // sure it is gone before the last OK click.
        OtherWriter other(folder.filePath("KAVLO.mdb"), {}, 1000);
        QTest::mouseClick(form->OKButton(), Qt::LeftButton);
        QTest::mouseClick(form->AddButton(), Qt::LeftButton);
        const QStringList messages = TakeMessages();
        // Exactly one message for each of the two clicks.
        ASSERT_EQ(messages.size(), 2);
        for (const QString& m : messages)
            EXPECT_TRUE(m.contains("in use by another user or program")) << m.toStdString();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->Grid()->Rows(), 5);
        EXPECT_EQ(other.Finish(), "");
    }
    // Once the other program is done, the row goes in.
    QTest::mouseClick(form->OKButton(), Qt::LeftButton);
    EXPECT_EQ(Serial(1), QStringLiteral("AR 999"));
}

// The row is in the table as soon as the dialog is open, so DataChanged() is already true before
// the user has done anything.
TEST_F(MultiRecordEditorTest, OpeningAParentWithoutRowsInsertsOne)
{
    Open(2);
    EXPECT_EQ(form->Grid()->Rows(), 2);
    EXPECT_EQ(Stored("SELECT Count(*) FROM TrunkingAssignments WHERE TrunkingID = 2"), QStringLiteral("1"));
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_TRUE(form->DataChanged());
}

TEST_F(MultiRecordEditorTest, DeleteAsksFirstThenRemovesRowAndItsClassifications)
{
    // Stores a classification tied to assignment 4 through its SqlKey text, under the same logical
    // record key that Open() gives the dialog. It must exist before the deletion to show that it
    // goes with the row.
    data->Execute("INSERT INTO Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) VALUES "
                  "('TrunkingAssignments', 'TrunkingAssignmentID = 4', 'AgencySerialNumber', 'CertificationID = 1', 2)");
    Open(1);
    form->Grid()->Select(4, 1);
    // The answer is set before the click, because the question comes up and is answered while the
    // click is being handled.
    dialogs.Answer(vbNo);
    QTest::mouseClick(form->DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(Serial(4), QStringLiteral("AR 198806"));
    dialogs.Answer(vbYes);
    QTest::mouseClick(form->DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(Serial(4), QStringLiteral("<none>"));
    EXPECT_EQ(Stored("SELECT Class FROM Field_Supp WHERE SqlKey = 'TrunkingAssignmentID = 4'"), QStringLiteral("<none>"));
    EXPECT_EQ(form->Grid()->Rows(), 4);
    // The deleted row was the last one, so the row above it becomes current: 3 of the 3 that
    // remain.
    EXPECT_EQ(form->Grid()->Row(), 3);
    EXPECT_TRUE(form->ClassificationChanged());
}

// The second Open() makes a new dialog object, so the size has to be kept somewhere that outlives
// the first one.
TEST_F(MultiRecordEditorTest, KeepsItsSizeAcrossOpenings)
{
    Open(1);
    form->resize(700, 520);
    const QSize kept = form->size();
    QTest::mouseClick(form->OKButton(), Qt::LeftButton);
    ASSERT_FALSE(form->isVisible());
    Open(1);
    EXPECT_EQ(form->size(), kept);
}

TEST_F(MultiRecordEditorTest, AClickStoresTheRowShownAndCtrlCOffersTheGridCopy)
{
    Open(1);
    Type("AgencySerialNumber", QStringLiteral("AR 777"));
    // Emits the grid's signal directly. The current row does not change here, which shows that a
    // click stores the edits even when it does not lead to another row.
    emit form->Grid()->Click();
    EXPECT_EQ(Serial(1), QStringLiteral("AR 777"));
    EXPECT_EQ(TakeMessages(), QStringList());

    QStringList opened;
    // Answers the copy dialog as cancelled, so that each key press returns, and notes its name.
    // The list is cleared before each key, so its size tells whether that key opened the dialog.
    dialogs.OnModal(QStringLiteral("frmGridCopyOptions"), [&](QObject* d) {
        opened << d->objectName();
        return ModalRejected;
    });
    // Ctrl with C, X or Insert opens the copy dialog. Adding Shift, or leaving Ctrl out, must not.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool opens;
    } cases[] = {{Qt::Key_C, Qt::ControlModifier, true},
                 {Qt::Key_X, Qt::ControlModifier, true},
                 {Qt::Key_Insert, Qt::ControlModifier, true},
                 {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, false},
                 {Qt::Key_C, Qt::NoModifier, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.key)) + " " + std::to_string(int(c.modifiers)));
        opened.clear();
        QTest::keyClick(form->Grid(), c.key, c.modifiers);
        EXPECT_EQ(opened.size(), c.opens ? 1 : 0);
    }
}

// Esc and the close box leave as OK does, but the shown row's unsaved edits and the class picked
// on it are given up; a row added and never left goes again, and the opener hears of nothing.
TEST_F(MultiRecordEditorTest, EscAndTheCloseBoxGiveUpTheShownRowAndARowJustAdded)
{
    const QString classes = QStringLiteral("SELECT Count(*) FROM Field_Supp WHERE TableName = 'TrunkingAssignments'");
    const QString assignments = QStringLiteral("SELECT Count(*) FROM TrunkingAssignments");
    // Counted once, before the first round. Each of the eight rounds must bring the tables back to
    // these numbers, so a row left behind by one round also fails the ones after it.
    const QString classesBefore = Stored(classes);
    const QString assignmentsBefore = Stored(assignments);
    enum class Step { Edit, Add, AddAndEdit, EmptyParent };
    for (const Step step : {Step::Edit, Step::Add, Step::AddAndEdit, Step::EmptyParent})
        for (const bool esc : {true, false}) {
            SCOPED_TRACE(std::to_string(int(step)) + (esc ? " Esc" : " close box"));
            // Parent 2 covers the row that opening inserts by itself. It is treated like one added
            // by the button: given up with the dialog, and DataChanged() is false again.
            Open(step == Step::EmptyParent ? 2 : 1);
            if (step == Step::Add || step == Step::AddAndEdit)
                QTest::mouseClick(form->AddButton(), Qt::LeftButton);
            // The plain Add round leaves the new row untouched, which shows that it is removed
            // even without edits: from 4 rows to 5 and back to 4.
            if (step != Step::Add) {
                Type("AgencySerialNumber", QStringLiteral("AR 999"));
                qv7dcClassification* chooser = form->Editor()->ClassificationChooser();
                ASSERT_TRUE(chooser->isVisible());
                // Emits the chooser's signal in place of a user's pick, so that there is a class
                // to give up as well as a text.
                emit chooser->UserChangedValue(chooser, "U", "C");
            }
            if (esc) {
                QApplication::setActiveWindow(form.get());
                // Esc goes to the widget that has the focus, as a real key press would, and to the
                // dialog itself if none has it.
                QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
                QTest::keyClick(focus, Qt::Key_Escape);
            } else {
                form->close();
            }
            EXPECT_FALSE(form->isVisible());
            // The result is Accepted on these ways out too, so an opener learns whether anything
            // was stored from DataChanged() and ClassificationChanged(), not from the result.
            EXPECT_EQ(form->result(), int(QDialog::Accepted));
            EXPECT_EQ(TakeMessages(), QStringList());
            EXPECT_FALSE(form->DataChanged());
            EXPECT_FALSE(form->ClassificationChanged());
            EXPECT_EQ(Stored(assignments), assignmentsBefore);
            EXPECT_EQ(Stored(classes), classesBefore);
            EXPECT_EQ(Stored("SELECT Count(*) FROM TrunkingAssignments WHERE AgencySerialNumber = 'AR 999'"), "0");
            EXPECT_EQ(Serial(1), QStringLiteral("AR 240117"));
        }
}

// What was stored when a row was left stays, the opener is told so, and the size is kept; only
// the edits of the row then shown are given up.
TEST_F(MultiRecordEditorTest, EscKeepsTheRowsLeftEarlierAndTellsTheOpener)
{
    for (const bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "close box");
        Open(1);
        // The two rounds use different sizes, 720 and 740 wide, so the second cannot pass on the
        // size kept by the first. The serial numbers differ for the same reason.
        form->resize(720 + (esc ? 0 : 20), 540);
        const QSize kept = form->size();
        Type("AgencySerialNumber", esc ? QStringLiteral("AR 901") : QStringLiteral("AR 902"));
        // Leaving row 1 stores its edit, which must survive the Esc that follows.
        form->Grid()->Select(2, 1);
        QTest::mouseClick(form->AddButton(), Qt::LeftButton);   // stored when added ...
        form->Grid()->Select(3, 1);                              // ... and kept once left
        // This edit belongs to the row shown when the dialog closes, so it alone is given up and
        // assignment 3 keeps AR 240119.
        Type("AgencySerialNumber", QStringLiteral("AR 555"));
        if (esc)
            QTest::keyClick(form.get(), Qt::Key_Escape);
        else
            form->close();
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(form->DataChanged());
        EXPECT_EQ(TakeMessages(), QStringList());
        EXPECT_EQ(Serial(1), esc ? QStringLiteral("AR 901") : QStringLiteral("AR 902"));
        EXPECT_EQ(Serial(3), QStringLiteral("AR 240119"));
        // The added row stays and the table is not reset between rounds: 4 + 1 gives 5 after Esc,
        // and 5 + 1 gives 6 after the close box.
        EXPECT_EQ(Stored("SELECT Count(*) FROM TrunkingAssignments WHERE TrunkingID = 1"), esc ? "5" : "6");
        Open(1);
        EXPECT_EQ(form->size(), kept);
        QTest::mouseClick(form->OKButton(), Qt::LeftButton);
    }
}

// Esc in a value box: with nothing typed the first Esc leaves, as the window's Esc does; a typed
// value is taken back first, shown unchanged, and the next Esc leaves. Nothing is stored.
TEST_F(MultiRecordEditorTest, EscInAValueBoxLeavesOrTakesBackWhatWasTyped)
{
    const QString stored = QStringLiteral("SELECT FreqLow FROM TrunkingAssignments WHERE TrunkingAssignmentID = 1");
    const QString before = Stored(stored);
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "a value typed" : "nothing typed");
        Open(1);
        form->Grid()->Select(1, 1);
        ctlRecordEditor* editor = form->Editor();
        editor->Grid()->Select(editor->RowOfField(QStringLiteral("FreqLow")), 2);
        editor->SetGridRow(editor->RowOfField(QStringLiteral("FreqLow")));
        auto* units = qobject_cast<StdUnits2*>(editor->CurrentDataControl());
        ASSERT_TRUE(units);
        // A widget gets the keyboard focus only in the active window, so the window is activated
        // before setFocus().
        QApplication::setActiveWindow(form.get());
        units->ValueBox()->setFocus();
        const QString shown = units->Text();
        if (typed) {
            QTest::keyClicks(units->ValueBox(), "9");
            // Makes sure the key really changed the value; otherwise finding the old text after
            // Esc would prove nothing.
            ASSERT_NE(units->Text(), shown);
            QTest::keyClick(units->ValueBox(), Qt::Key_Escape);
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(units->Text(), shown);
            // Taking the value back must also clear the changed mark and restore the colour of an
            // unmodified box, not just the text.
            EXPECT_FALSE(units->UserChanged());
            EXPECT_EQ(units->BoxColour(1), units->UnmodifiedColor());
        }
        // This is the first Esc when nothing was typed and the second when something was; in both
        // cases it must close the dialog.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key_Escape);
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(form->DataChanged());
        EXPECT_EQ(TakeMessages(), QStringList());
        EXPECT_EQ(Stored(stored), before);
    }
}

// Opened, the dialog has the keys in the first value of the row it shows, with no change made:
// its first stored assignment, or the row it added to an empty list.
TEST_F(MultiRecordEditorTest, OpensWithTheKeysInTheShownRowsFirstValue)
{
    for (int trunkingId : {1, 2}) {
        SCOPED_TRACE(trunkingId);
        // Destroys the previous dialog before the next one opens, so that the old window cannot
        // hold the activation or the focus.
        form.reset();
        Open(trunkingId);
        form->activateWindow();
        // QApplication::focusWidget() reports only the active window's focus, so the test waits
        // for activation and then lets pending events run before asking.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QApplication::processEvents();
        ctlRecordEditor* editor = form->Editor();
        EXPECT_EQ(editor->GridRow(), editor->RowOfField(QStringLiteral("AssignmentType")));
        QWidget* control = editor->CurrentDataControl();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(control && control->isVisible());
        // The focus may sit on a box inside the control, so any descendant of it counts.
        EXPECT_TRUE(focus && control->isAncestorOf(focus)) << (focus ? focus->objectName().toStdString() : "(none)");
        // Placing the focus must not count as an edit; otherwise a row merely looked at would be
        // taken for a changed one.
        EXPECT_FALSE(editor->RecordChanged());
    }
}
