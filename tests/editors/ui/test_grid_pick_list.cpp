/*
 * Exercises ctlGridEditorPickList, a control that shows one field of a table row and stores
 * another. The fixture configures it from the data dictionary for the standard curves, and helpers
 * type into its text box or script the modal grid editor it opens for picking. Tests then compare
 * text, value, painted colour and signals along both routes, typing and picking. Later tests cover
 * filters, stored properties, layout, the control inside a generic item, every chooser in the
 * dictionary and the logical record picker that uses such lists.
 */
#include "../EditorFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "controls/ui/ctlGenericDataItem.h"
#include "controls/ui/frmGenericMemoBox.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/ctlGridEditorPickList.h"
#include "editors/ui/frmGridEditor.h"
#include "editors/ui/frmPickLogicalRecord.h"
#include "platform/grid/FlexGrid.h"

namespace {

// The colours hold red in the lowest byte and blue in the highest, and the last is a system
// colour. The tests expect red for refused text, blue for a value the user typed or picked, and
// window text for a value set from code.
constexpr quint32 kRed = 0xFF, kBlue = 0xFF0000, kWindowText = 0x80000008;

class GridPickListTest : public EditorTest
{
protected:
    void SetUp() override
    {
        // The base comes first because the control is configured from its dictionary and
        // connection.
        EditorTest::SetUp();
        ctlGridEditorPickList::Install();
        pick = std::make_unique<ctlGridEditorPickList>();
        pick->resize(400, 26);
        pick->show();
        // The standard curves: shown by name, stored by id.
        dd->SetupGridEditorPickListControl(pick.get(), QStringLiteral("StdCurvePickList"), data);
        pick->setLabel(QStringLiteral("Curve"));
    }
    void TearDown() override
    {
        // The control works on the dictionary and connection of the base fixture, so it goes
        // before they are taken down.
        pick.reset();
        EditorTest::TearDown();
    }
    // Sends real key events, so the text passes through the same checks as a user's typing. Empty
    // text needs clear, because typing no keys would leave the selected text where it is.
    void Type(const QString& text)
    {
        pick->TextBox()->setFocus();
        pick->TextBox()->selectAll();
        if (text.isEmpty())
            pick->TextBox()->clear();
        else
            QTest::keyClicks(pick->TextBox(), text);
    }
    // Answers the pick dialog: chooses the row with that key (or cancels); records what the
    // dialog offered.
    void AnswerPick(const QString& key, bool confirm = true)
    {
        // The handler runs when the control opens its dialog, after this method has returned, so
        // key and confirm are captured by value. What it sees is kept in members for the test to
        // check afterwards.
        dialogs.OnModal(QStringLiteral("frmGridEditor"), [=, this](QObject* dialog) {
            auto* form = qobject_cast<frmGridEditor*>(dialog);
            form->show();
            // A visible Cancel button is taken as the sign that the grid editor was opened for
            // picking.
            offeredPickMode = form->CancelButton()->isVisible();
            offeredTitle = form->Title();
            ctlGridEditor* editor = form->Editor();
            // Read before the loop below moves the current row, so that it holds the row the
            // dialog opened on.
            startKey = editor->SelectedSqlKey();
            offeredRows = editor->RecordCount();
            // Starts after the heading rows. An empty key selects the first listed row, and a key
            // that no row has leaves the starting row selected.
            for (int r = editor->Grid()->FixedRows(); r < editor->Grid()->Rows(); ++r)
                if (editor->RowSqlKey(r) == key || (key.isEmpty() && r == editor->Grid()->FixedRows()))
                    editor->SetGridRow(r);
            if (confirm)
                form->OK();
            else
                form->Cancel();
            return confirm ? ModalAccepted : ModalRejected;
        });
    }

    std::unique_ptr<ctlGridEditorPickList> pick;
    bool offeredPickMode = false;
    QString offeredTitle, startKey;
    // Stays at -1 until a dialog has been answered, which differs from a dialog that offered no
    // rows.
    int offeredRows = -1;
};

TEST_F(GridPickListTest, DictionaryRowConfiguresTheTableAndFields)
{
    EXPECT_EQ(pick->Table(), QStringLiteral("StdCurve"));
    EXPECT_EQ(pick->ReturnField(), QStringLiteral("Name"));
    EXPECT_EQ(pick->BoundField(), QStringLiteral("StdCurveID"));
    EXPECT_TRUE(pick->PickOnly());
    EXPECT_EQ(pick->ChooseString(), QStringLiteral("Select Standard Curve"));
    EXPECT_EQ(pick->Version(), QStringLiteral("1.0_Wox"));
    EXPECT_EQ(pick->DataRecordSet()->RecordCount(), 2);

    // A name without a dictionary row warns and leaves the configuration alone.
    pick->setConfigName(QStringLiteral("NoSuchPickList"));
    // Reading the first message with value(0) yields an empty string when there is none, so the
    // check fails instead of reading past the end.
    EXPECT_TRUE(TakeMessages().value(0).startsWith(
        QStringLiteral("Error getting GridEditorPickList information for NoSuchPickList.")));
    EXPECT_EQ(pick->Table(), QStringLiteral("StdCurve"));
}

TEST_F(GridPickListTest, TypedTextIsCheckedAgainstTheList)
{
    struct Case {
        const char* name;
        bool pickOnly;
        bool allowBlank;
        const char* table;   // nullptr: the configured table
        const char* typed;
        bool valid;
        const char* message;  // start of the message when invalid
    };
    // Letters match in either case, but the whole name is needed: a mere beginning is refused. The
    // quote must give the ordinary refusal and not the message about an unreadable list, which
    // shows that it does not break the search.
    const Case cases[] = {
        {"a listed name", true, true, nullptr, "Fixed service 6 GHz emission mask", true, ""},
        {"case of the letters", true, true, nullptr, "FIXED SERVICE 6 GHZ EMISSION MASK", true, ""},
        {"no listed name", true, true, nullptr, "Fixed service", false, "Not in valid list"},
        {"a quote in the text", true, true, nullptr, "O'Brien", false, "Not in valid list"},
        {"rows that cannot be read", true, true, "NoSuchTable", "Fixed service 6 GHz emission mask", false,
         "The list could not be read"},
        {"blanks where one is required", true, false, nullptr, "   ", false, "May Not Be Blank"},
        {"blanks allowed", true, true, nullptr, "   ", true, ""},
        {"any text without pick only", false, true, nullptr, "Fixed service", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Repeated for each case because one of them replaces the table, and the next must start
        // from the dictionary's configuration again.
        dd->SetupGridEditorPickListControl(pick.get(), QStringLiteral("StdCurvePickList"), data);
        pick->setPickOnly(c.pickOnly);
        pick->setAllowBlank(c.allowBlank);
        if (c.table)
            pick->setTable(QString::fromLatin1(c.table));
        pick->setText(QString());
        // The spies are created after the set-up, so they count only the signals that typing and
        // checking raise.
        QSignalSpy errors(pick.get(), &DataItemControl::UserError);
        QSignalSpy fine(pick.get(), &DataItemControl::UserNoError);
        Type(QString::fromLatin1(c.typed));
        QString msg;
        EXPECT_EQ(pick->IsValid(msg), c.valid) << msg.toStdString();
        EXPECT_EQ(pick->PaintedColor(), c.valid ? kBlue : kRed);
        if (c.valid) {
            EXPECT_TRUE(msg.isEmpty());
            EXPECT_GT(fine.count(), 0);
        } else {
            EXPECT_TRUE(msg.startsWith(QString::fromLatin1(c.message))) << msg.toStdString();
            ASSERT_GT(errors.count(), 0);
            // The message given by the last error signal is the same text that IsValid returns.
            EXPECT_EQ(errors.last().at(1).toString(), msg);
        }
    }
}

TEST_F(GridPickListTest, TextLongerThanItsColumnMatchesTheRowItBeginsWith)
{
    // The typed text is cut to the column's size before the search, wherever the rows stand.
    const QString full(100, QLatin1Char('N'));  // as long as the column allows
    // The new row's name fills the column completely: 100 letters under the key 5.
    data->Execute(QStringLiteral("insert into StdCurve (StdCurveID, Name) values (5, '") + full + QStringLiteral("')"));
    // Runs the search from both starting positions, on a row and after a failed search, since a
    // leftover position must not decide whether the text is found.
    for (bool onARow : {true, false}) {
        SCOPED_TRACE(onARow);
        if (onARow)
            pick->setValue(1);  // the rows sit on a row, as after any lookup
        else
            Type(QStringLiteral("no such curve"));  // a search that found nothing
        // 104 characters are typed. Cut to the column's 100 they equal the stored name, so the
        // value becomes 5.
        Type(full + QStringLiteral("tail"));
        QString msg;
        EXPECT_TRUE(pick->IsValid(msg));
        EXPECT_EQ(msg, QString());
        EXPECT_EQ(pick->Value().toString(), QStringLiteral("5"));
    }
    // The cut works in one direction only: text shorter than the name does not match the row that
    // begins with it.
    Type(QStringLiteral("N"));
    QString msg;
    EXPECT_FALSE(pick->IsValid(msg));
    EXPECT_EQ(msg, QStringLiteral("Not in valid list"));
}

TEST_F(GridPickListTest, LeavingTheTextCommitsOrPutsTheAcceptedTextBack)
{
    pick->setValue(1);
    EXPECT_EQ(pick->Text(), QStringLiteral("Land mobile 12.5 kHz emission mask"));
    EXPECT_EQ(pick->PaintedColor(), kWindowText);
    // Created after setValue, so only changes made by the user are counted.
    QSignalSpy changed(pick.get(), &DataItemControl::UserChangedValue);

    Type(QStringLiteral("Nowhere"));
    // Losing the focus on unlisted text restores the last accepted text and reports no change.
    pick->SimulateLostFocus();
    EXPECT_EQ(pick->Text(), QStringLiteral("Land mobile 12.5 kHz emission mask"));
    EXPECT_EQ(changed.count(), 0);

    Type(QStringLiteral("Fixed service 6 GHz emission mask"));
    // No loss of focus is simulated here; by the time the value has been read, the change is
    // already committed and reported once.
    EXPECT_EQ(pick->Value().toString(), QStringLiteral("2"));
    ASSERT_EQ(changed.count(), 1);
    // For typed text the signal's second and third arguments are the old and the new text.
    EXPECT_EQ(changed.at(0).at(1).toString(), QStringLiteral("Land mobile 12.5 kHz emission mask"));
    EXPECT_EQ(changed.at(0).at(2).toString(), QStringLiteral("Fixed service 6 GHz emission mask"));
    EXPECT_TRUE(pick->UserChanged());

    // Esc goes back to the accepted text.
    Type(QStringLiteral("Nowhere"));
    QTest::keyClick(pick->TextBox(), Qt::Key_Escape);
    EXPECT_EQ(pick->Text(), QStringLiteral("Fixed service 6 GHz emission mask"));

    // Without pick only the value is the typed text, listed or not.
    pick->setPickOnly(false);
    Type(QStringLiteral("Any curve at all"));
    EXPECT_EQ(pick->Value().toString(), QStringLiteral("Any curve at all"));
}

TEST_F(GridPickListTest, ValueShowsItsRowOrItselfWhenNoRowHasIt)
{
    // No row has this value, so it is shown as it stands and painted as refused. An empty value
    // just below gives empty text.
    pick->setValue(QStringLiteral("999"));
    EXPECT_EQ(pick->Text(), QStringLiteral("999"));
    EXPECT_EQ(pick->PaintedColor(), kRed);
    pick->setValue(QString());
    EXPECT_EQ(pick->Text(), QString());
    pick->setValue(2);
    EXPECT_EQ(pick->Text(), QStringLiteral("Fixed service 6 GHz emission mask"));
    // A new text is checked as it changes and again as it is set; the same text only once.
    QSignalSpy fine(pick.get(), &DataItemControl::UserNoError);
    pick->setText(QStringLiteral("Land mobile 12.5 kHz emission mask"));
    EXPECT_EQ(fine.count(), 2);
    EXPECT_EQ(pick->PaintedColor(), kWindowText);
    pick->setText(QStringLiteral("Land mobile 12.5 kHz emission mask"));
    EXPECT_EQ(fine.count(), 3);
    // Puts the rows on the second curve, so both sides of the next comparison read the same
    // record.
    pick->setValue(2);
    EXPECT_EQ(pick->GetValueByFieldName(QStringLiteral("Entities")),
              pick->DataRecordSet()->Fields(QStringLiteral("Entities")).Value().toString());
    // An unknown field gives an empty string.
    EXPECT_EQ(pick->GetValueByFieldName(QStringLiteral("NoSuchField")), QString());
    // The rows are only read, and a shown field they lack finds no row, not the current one.
    EXPECT_EQ(pick->DataRecordSet()->LockType(), db::adLockReadOnly);
    pick->setReturnField(QStringLiteral("NoSuchField"));
    EXPECT_EQ(pick->GetBoundValue(QStringLiteral("anything")), QString());
}

TEST_F(GridPickListTest, PickThroughTheGridEditorReturnsTheKey)
{
    pick->setValue(1);
    QSignalSpy changed(pick.get(), &DataItemControl::UserChangedValue);
    AnswerPick(QStringLiteral("StdCurveID = 2"));
    EXPECT_TRUE(pick->PickList());
    EXPECT_TRUE(offeredPickMode);
    EXPECT_EQ(offeredTitle, QStringLiteral("Select Standard Curve"));
    EXPECT_EQ(offeredRows, 2);
    EXPECT_EQ(startKey, QStringLiteral("StdCurveID = 1"));  // the dialog starts on the shown row
    EXPECT_EQ(pick->Text(), QStringLiteral("Fixed service 6 GHz emission mask"));
    EXPECT_EQ(pick->PaintedColor(), kBlue);
    EXPECT_TRUE(pick->UserChanged());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(1).toString(), QStringLiteral("Land mobile 12.5 kHz emission mask"));
    // After a pick the last argument is the row's key, whereas after typing it is the new text.
    // The old value is reported as text in both cases.
    EXPECT_EQ(changed.at(0).at(2).toString(), QStringLiteral("2"));
    EXPECT_EQ(pick->Value().toString(), QStringLiteral("2"));
    EXPECT_EQ(pick->GetValueByFieldName(QStringLiteral("StdCurveID")), QStringLiteral("2"));

    // A cancelled dialog changes nothing.
    changed.clear();
    // The handler moves the dialog to the first curve before cancelling, so a control that took
    // over the dialog's current row regardless would fail here.
    AnswerPick(QStringLiteral("StdCurveID = 1"), false);
    EXPECT_FALSE(pick->PickList());
    EXPECT_EQ(pick->Text(), QStringLiteral("Fixed service 6 GHz emission mask"));
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(GridPickListTest, PickedRowIsTheValueWhenAnotherRowShowsTheSameText)
{
    // Curve 3 has the same name as curve 2, so the text alone cannot tell them apart.
    data->Execute(QStringLiteral("insert into StdCurve (StdCurveID, Name, Entities, Approved) "
                                 "values (3, 'Fixed service 6 GHz emission mask', 'Transmitter', 'Unapproved')"));
    AnswerPick(QStringLiteral("StdCurveID = 3"));
    ASSERT_TRUE(pick->PickList());
    // The picked row has to be remembered; looking the value up again by its text could return 2.
    EXPECT_EQ(pick->Value().toString(), QStringLiteral("3"));
}

TEST_F(GridPickListTest, DisabledButtonShowsTheTextReadOnly)
{
    pick->setValue(1);
    pick->setControlEnabled(false);
    // Only the text box is disabled. The button stays usable so that long text can still be read
    // in full.
    EXPECT_FALSE(pick->TextBox()->isEnabled());
    EXPECT_TRUE(pick->PickListButton()->isEnabled());
    EXPECT_TRUE(pick->ClassificationCombo()->isEnabled());
    bool shown = false;
    dialogs.OnModal(QStringLiteral("frmGenericMemoBox"), [&](QObject* dialog) {
        auto* box = qobject_cast<frmGenericMemoBox*>(dialog);
        shown = true;
        EXPECT_TRUE(box->ReadOnly());
        EXPECT_EQ(box->Text(), QStringLiteral("Land mobile 12.5 kHz emission mask"));
        EXPECT_EQ(box->windowTitle(), pick->CaptionLabel()->text());
        return ModalAccepted;
    });
    // Turns the wrong dialog into a test failure, in case the disabled control still offers the
    // list.
    dialogs.OnModal(QStringLiteral("frmGridEditor"), [](QObject*) {
        ADD_FAILURE() << "a disabled control opens no pick dialog";
        return ModalRejected;
    });
    QStringList order;
    QObject::connect(pick.get(), &DataItemControl::Click, [&] { order << "Click"; });
    QObject::connect(pick.get(), &ctlGridEditorPickList::PickListClick, [&] { order << "PickListClick"; });
    QTest::mouseClick(pick->PickListButton(), Qt::LeftButton);
    EXPECT_TRUE(shown);
    // The general Click comes before the control's own PickListClick.
    EXPECT_EQ(order, QStringList({"Click", "PickListClick"}));
}

TEST_F(GridPickListTest, DisabledInsideADisabledWindowItStaysDisabledWhenTheWindowComesBack)
{
    QWidget window;
    pick->setParent(&window);
    window.show();
    window.setEnabled(false);
    // The text box already counts as disabled because of its window, so the control has to keep
    // this request itself. If it looked only at the current state, enabling the window would
    // enable the box as well.
    pick->setControlEnabled(false);
    window.setEnabled(true);
    EXPECT_FALSE(pick->TextBox()->isEnabled());
    pick->setControlEnabled(true);
    EXPECT_TRUE(pick->TextBox()->isEnabled());
    // A widget deletes its children when it is destroyed. Without this the window would delete the
    // control, and the fixture's unique_ptr would delete it a second time.
    pick->setParent(nullptr);
}

TEST_F(GridPickListTest, FiltersNarrowTheRowsAtTheNextReopening)
{
    // The conditions are separated by bars and numbered from 0, so Filter(1) is the second one and
    // Filter(2) lies past the end and is empty. The statement joins them with and.
    pick->setFilters(QStringLiteral("StdCurveID > 0|Name like 'Fixed*'"));
    EXPECT_EQ(pick->Filter(1), QStringLiteral("Name like 'Fixed*'"));
    EXPECT_EQ(pick->Filter(2), QString());
    EXPECT_EQ(pick->Rows().Statement(false),
              QStringLiteral("select * from StdCurve where StdCurveID > 0 and Name like 'Fixed*'"));
    // Setting filters does not touch the rows already open; InitTable reads them again. Only one
    // of the two curves passes both conditions, so the other name is no longer valid.
    pick->InitTable();
    EXPECT_EQ(pick->DataRecordSet()->RecordCount(), 1);
    Type(QStringLiteral("Land mobile 12.5 kHz emission mask"));
    QString msg;
    EXPECT_FALSE(pick->IsValid(msg));
    pick->setFilters(QString());
    // Without filters the statement has no where clause at all, and the argument true adds
    // distinct.
    EXPECT_EQ(pick->Rows().Statement(true), QStringLiteral("select distinct * from StdCurve"));
}

TEST_F(GridPickListTest, StoredPropertiesComeBackAndAnEmptyBoundFieldFollowsTheReturnField)
{
    PropertyBag bag;
    pick->setBoundField(QString());
    pick->setFilters(QStringLiteral("StdCurveID > 0"));
    pick->setAllowAdd(true);
    pick->WriteProperties(bag);
    // The empty bound field is left out of the bag. When it is read back, the copy therefore
    // answers with its return field, Name.
    EXPECT_FALSE(bag.Contains(QStringLiteral("BoundField")));
    EXPECT_FALSE(bag.Contains(QStringLiteral("AllowDelete")));  // defaults are not written

    ctlGridEditorPickList copy;
    copy.ReadProperties(bag);
    EXPECT_EQ(copy.Table(), QStringLiteral("StdCurve"));
    EXPECT_EQ(copy.Filters(), QStringLiteral("StdCurveID > 0"));
    EXPECT_EQ(copy.ReturnField(), QStringLiteral("Name"));
    EXPECT_EQ(copy.BoundField(), QStringLiteral("Name"));
    EXPECT_TRUE(copy.PickOnly());
    EXPECT_TRUE(copy.AllowAdd());
    EXPECT_EQ(copy.ChooseString(), QStringLiteral("Select Standard Curve"));
    EXPECT_EQ(copy.Label(), QStringLiteral("Curve"));
}

TEST_F(GridPickListTest, LayoutKeepsTheButtonBesideTheTextBox)
{
    pick->resize(600, 40);
    QLineEdit* box = pick->TextBox();
    QPushButton* button = pick->PickListButton();
    const int gap = TwipsToPixels(50);
    pick->setMaxLen(5);
    // The box is made one character wider than the limit: six letters for a maximum length of 5.
    EXPECT_EQ(box->width(), pick->fontMetrics().horizontalAdvance(QStringLiteral("XXXXXX")));
    // The right edge of a QRect is x + width - 1, so 1 is added to get the first pixel after the
    // box.
    EXPECT_EQ(button->x(), box->geometry().right() + 1 + gap);
    EXPECT_LE(button->geometry().right(), pick->width() - 1);
    pick->setMaxLen(0);
    // A maximum length of 0 means no limit, and the box takes the room that is left beside the
    // button.
    EXPECT_GT(box->width(), pick->fontMetrics().horizontalAdvance(QStringLiteral("XXXXXX")));
    EXPECT_LE(button->geometry().right(), pick->width() - 1);
    EXPECT_GE(box->x(), pick->CaptionLabel()->geometry().right());

    pick->setClassificationVisible(false);
    // With the classification combo hidden, the box begins one gap before the end of the caption.
    EXPECT_EQ(box->x(), pick->CaptionLabel()->geometry().right() + 1 - gap);
    pick->setLabelVisible(false);
    EXPECT_EQ(pick->height(), pick->RecommendedHeight());
    EXPECT_EQ(box->x(), 0);
}

TEST_F(GridPickListTest, WithoutItsCaptionTheButtonStillShowsInsideTheControl)
{
    // As the compliance check editor's helper lists stand: no caption, no classification.
    pick->setLabelVisible(false);
    pick->setClassificationVisible(false);
    for (const short maxLen : {short(0), short(5)}) {
        SCOPED_TRACE(maxLen);
        pick->setMaxLen(maxLen);
        pick->resize(300, pick->RecommendedHeight());
        QPushButton* button = pick->PickListButton();
        EXPECT_TRUE(pick->rect().contains(button->geometry())) << button->x() << "+" << button->width();
        if (maxLen == 0) {
            // Only the unlimited box stretches to fill the control; with a limit of 5 the button
            // follows the short box instead.
            EXPECT_EQ(button->geometry().right(), pick->width() - 1);
        }
        EXPECT_EQ(pick->TextBox()->x(), 0);
        EXPECT_EQ(button->x(), pick->TextBox()->geometry().right() + 1 + TwipsToPixels(50));
    }
}

TEST_F(GridPickListTest, ATooNarrowControlStillPlacesItsPartsWithNoNegativeWidth)
{
    // Narrower than its caption, combo and button need: the widths that come out negative are
    // 0, and every part is placed anew (none keeps its place from the wider layout).
    pick->setLabel(QStringLiteral("A rather long caption"));
    pick->resize(600, 40);
    QLineEdit* box = pick->TextBox();
    QPushButton* button = pick->PickListButton();
    // The button's place in the wide layout is kept to show afterwards that it really moved.
    const int wideButton = button->x();
    pick->resize(TwipsToPixels(600), 40);
    EXPECT_EQ(box->width(), 0);
    EXPECT_EQ(pick->CaptionLabel()->width(), 0);
    EXPECT_NE(button->x(), wideButton);
    // Position and distance still follow the usual rule with a box of width 0: the button stands
    // one gap after it.
    EXPECT_EQ(button->x(), box->x() + box->width() + TwipsToPixels(50));
}

TEST_F(GridPickListTest, GenericDataItemShowsItForItsControlType)
{
    ctlGenericDataItem item;
    item.resize(400, 26);
    item.setControlType(QStringLiteral("GRIDEDITORPICKLIST"));
    auto* child = qobject_cast<ctlGridEditorPickList*>(item.CurrentControl());
    ASSERT_NE(child, nullptr);
    // Connection and dictionary are set before the configuration name, because that name is looked
    // up in the dictionary to find the table and fields.
    item.setDbConnection(data);
    item.setDD_Dsp(dd.get());
    item.setConfigName(QStringLiteral("StdCurvePickList"));
    EXPECT_EQ(child->Table(), QStringLiteral("StdCurve"));
    item.setValue(2);
    EXPECT_EQ(item.Text(), QStringLiteral("Fixed service 6 GHz emission mask"));
    QSignalSpy changed(&item, &ctlGenericDataItem::UserChangedValue);
    AnswerPick(QStringLiteral("StdCurveID = 1"));
    EXPECT_TRUE(item.PickList());
    EXPECT_EQ(item.Text(), QStringLiteral("Land mobile 12.5 kHz emission mask"));
    // The child's change is passed on by the generic item exactly once.
    EXPECT_EQ(changed.count(), 1);

}

// Every chooser of the dictionary lists rows on the demo data, its return and bound fields are
// columns of those rows, and its dialog offers them (the platforms' chooser lists the rows a
// host hands it, so it has none of its own).
TEST_F(GridPickListTest, ChoosersListRowsOnTheDemoData)
{
    RecordsetPtr items = std::make_shared<db::Recordset>();
    // The union gathers the lists marked as pick lists and those that items refer to, and drops
    // duplicate names, so each chooser is tried once.
    items->Open(QStringLiteral("select GridEditorPickListName from DD_Dsp_GridEditorPickList_EN where GePlIsPickList "
                               "and GridEditorPickListName <> 'PlatformPickList' union select GePickListRef from "
                               "DD_Dsp_Item where ControlType = 'GRIDEDITORPICKLIST'"),
                dd->Connection(), db::adOpenStatic, db::adLockReadOnly, db::adCmdText);
    int lists = 0;
    for (; !items->IsEOF(); items->MoveNext()) {
        const QString name = items->Fields(0).Value().toString();
        SCOPED_TRACE(name.toStdString());
        ctlGridEditorPickList list;
        dd->SetupGridEditorPickListControl(&list, name, data);
        RecordsetPtr rows = list.DataRecordSet();
        ASSERT_TRUE(list.Rows().RowsOpen()) << list.Rows().LastError().toStdString();
        // Stands after the check that the rows opened, so even this list's statement must be
        // readable; only the checks that need rows are skipped.
        if (name == QLatin1String("ComplianceCheckPickList"))
            continue;  // the demo data hold no compliance checks
        ASSERT_GT(rows->RecordCount(), 0);
        rows->MoveFirst();
        const QString shown = list.GetValueByFieldName(list.ReturnField());
        EXPECT_FALSE(shown.isEmpty());
        // Goes from a row's shown text back to its stored value, which works only if both fields
        // are columns of the list.
        EXPECT_FALSE(list.GetBoundValue(shown).isEmpty());
        // Its chooser lists the rows too, and the first one picked is a value of the list.
        AnswerPick(QString());
        EXPECT_TRUE(list.PickList());
        EXPECT_TRUE(offeredPickMode);
        EXPECT_GT(offeredRows, 0);
        QString msg;
        EXPECT_TRUE(list.InPickList(msg)) << msg.toStdString();
        EXPECT_FALSE(list.Value().toString().isEmpty());
        ++lists;
    }
    // Guards against a pass that proves nothing: if the query returned no names, the loop would
    // not run and the checks inside it could not fail.
    EXPECT_GE(lists, 6);
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(GridPickListTest, LogicalRecordPickerNarrowsByThePickListChain)
{
    // Supplies everything the picker needs before Setup, which runs the whole chain of pick
    // dialogs, so the scripted answer must be registered by then.
    const auto prepare = [this](frmPickLogicalRecord& picker, const QString& filter) {
        picker.SetConnection(data);
        picker.SetDD_Dsp(dd.get());
        picker.SetLogicalRecordName(QStringLiteral("StdCurve"));
        picker.SetPickListName(QStringLiteral("StdCurvePickList"));
        picker.SetFilter(filter);
    };
    frmPickLogicalRecord picker;
    prepare(picker, QStringLiteral("StdCurveID <> 1"));
    AnswerPick(QStringLiteral("StdCurveID = 2"));
    picker.Setup();
    EXPECT_FALSE(picker.Canceled());
    // Of the two curves the filter excludes the first, so the dialog offers one.
    EXPECT_EQ(offeredRows, 1);  // the pick list sees the condition gathered so far
    // The key of the picked row is appended to the starting condition with and, while
    // LogicalRecordSqlKey holds only the key itself.
    EXPECT_EQ(picker.Condition(), QStringLiteral("StdCurveID <> 1 and StdCurveID = 2"));
    EXPECT_EQ(picker.PickCount(), 1);
    EXPECT_EQ(picker.LogicalRecordSqlKey(), QStringLiteral("StdCurveID = 2"));

    frmPickLogicalRecord cancelled;
    prepare(cancelled, QString());
    AnswerPick(QStringLiteral("StdCurveID = 2"), false);
    cancelled.Setup();
    EXPECT_TRUE(cancelled.Canceled());
    EXPECT_EQ(cancelled.PickCount(), 0);

    // A pick list without rows ends the set-up with a message, not cancelled.
    frmPickLogicalRecord empty;
    prepare(empty, QStringLiteral("StdCurveID < 0"));
    // Empties the message list, so that the check below sees only what this picker reports.
    TakeMessages();
    empty.Setup();
    // An empty list is told apart from a cancelled dialog: nothing is picked in either case, but
    // only the user's cancelling sets Canceled.
    EXPECT_FALSE(empty.Canceled());
    EXPECT_EQ(empty.PickCount(), 0);
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("There are no existing StdCurves to choose from.")});
}

}  // namespace
