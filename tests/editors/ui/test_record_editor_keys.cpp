// The record editor's keys as the user presses them in its dialog: Shift and an arrow move from
// every hosted control (the class chooser included) and change nothing; a key typed on an item
// that may not be edited goes nowhere; Esc in an open pick list gives up what was picked there; a
// new row's stand-in is selected when the keys bring the focus to it; Shift+Tab from the first
// item leaves the editor at once; the dialog opens with the keys in its first value that may be
// edited, and the item's description takes them only when clicked.
#include "RecordEditorDialogFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcClassification.h"
#include "controls/ui/qv7dcPickList.h"
#include "ShownEditorControls.h"

namespace {

class RecordEditorKeysTest : public RecordEditorDialogTest
{
protected:
    void Activated()
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // The part of the item's control that takes the keys, with the focus in it.
    QWidget* FocusValue(const QString& field)
    {
        ctlRecordEditor* ed = Editor();
        ed->SimulateLostFocus();
        ed->ShowRecord();
        const int row = ed->RowOfField(field);
        ed->Grid()->Select(row, 2);
        ed->SetGridRow(row);
        QWidget* control = ed->CurrentDataControl();
        if (!control || !control->isVisible() || !control->property("Enabled").toBool())
            return nullptr;
        QWidget* part = nullptr;
        if (auto* d = qobject_cast<DataItemControl*>(control))
            part = d->ValueBox();
        else if (auto* u = qobject_cast<StdUnits2*>(control))
            part = u->ValueBox();
        if (part) {
            part->setFocus();
            QApplication::processEvents();
        }
        return part;
    }
    // The visible row after (step 1) or before (-1) the given one; the row itself when none.
    int NextVisible(int row, int step)
    {
        FlexGrid* g = Editor()->Grid();
        for (int r = row + step; r >= 1 && r < g->Rows(); r += step)
            if (!g->RowHidden(r))
                return r;
        return row;
    }
    // Every value and class the grid shows, and the record's pending state.
    QStringList Shown()
    {
        FlexGrid* g = Editor()->Grid();
        QStringList cells;
        for (int r = 1; r < g->Rows(); ++r)
            cells << g->TextMatrix(r, 4) + QLatin1Char('=') + g->TextMatrix(r, 1) + QLatin1Char('|') + g->TextMatrix(r, 2);
        cells << QStringLiteral("edit mode %1").arg(int(record->EditMode()));
        return cells;
    }
};

struct Table {
    const char* entity;
    const char* table;
    const char* select;
};
const Table kTables[] = {
    {"Transmitter", "Transmitter", "SELECT * FROM Transmitter WHERE TxID = 6"},
    {"Emission Designator", "TxEmDes", "SELECT * FROM TxEmDes ORDER BY 1"},
    {"Attachment", "CertificationAttachment", "SELECT * FROM CertificationAttachment ORDER BY 1"},
    {"Station", "Stations", "SELECT * FROM Stations ORDER BY StationID"},
};

}  // namespace

// Shift+Down and Shift+Up move to the next or the item before from the value of every kind of
// control the editor hosts, and from the class chooser; Shift+Right moves on within the row.
// Not one of them changes a value or a class, nor marks the record changed.
TEST_F(RecordEditorKeysTest, ShiftAndAnArrowMoveFromEveryHostedControlAndChangeNothing)
{
    QStringList kinds;
    bool classChooserSeen = false;
    for (const Table& t : kTables) {
        SCOPED_TRACE(t.entity);
        OpenRow(QString::fromLatin1(t.entity), QString::fromLatin1(t.table), QString::fromLatin1(t.select));
        Activated();
        FlexGrid* grid = Editor()->Grid();
        Editor()->SimulateLostFocus();
        Editor()->ShowRecord();
        const QStringList before = Shown();
        for (int row = 1; row < grid->Rows(); ++row) {
            if (grid->RowHidden(row))
                continue;
            const QString field = grid->TextMatrix(row, 4);
            SCOPED_TRACE(field.toStdString());
            for (const char* where : {"value", "class"}) {
                const bool inClass = where == std::string("class");
                SCOPED_TRACE(where);
                // Shift+Right from the class goes on to the value; from a value to the units,
                // which is the units control's own choice of units.
                const std::vector<Qt::Key> keys =
                    inClass ? std::vector<Qt::Key>{Qt::Key_Down, Qt::Key_Up, Qt::Key_Right}
                            : std::vector<Qt::Key>{Qt::Key_Down, Qt::Key_Up};
                for (const Qt::Key key : keys) {
                    SCOPED_TRACE(key == Qt::Key_Down ? "Shift+Down" : key == Qt::Key_Up ? "Shift+Up" : "Shift+Right");
                    QWidget* part = FocusValue(field);
                    if (!part)
                        break;  // an item that takes no focus
                    kinds << QString::fromLatin1(Editor()->CurrentDataControl()->metaObject()->className());
                    if (inClass) {
                        qv7dcClassification* chooser = Editor()->ClassificationChooser();
                        if (!chooser->isVisible())
                            break;
                        QTest::keyClick(part, Qt::Key_Left, Qt::ShiftModifier);
                        QApplication::processEvents();
                        ASSERT_TRUE(chooser->Combo()->hasFocus());
                        ASSERT_EQ(grid->Col(), 1);
                        part = chooser->Combo();
                        classChooserSeen = true;
                    }
                    QTest::keyClick(part, key, Qt::ShiftModifier);
                    QApplication::processEvents();
                    const int lands = key == Qt::Key_Down ? NextVisible(row, 1) : key == Qt::Key_Up ? NextVisible(row, -1) : row;
                    EXPECT_EQ(Editor()->GridRow(), lands);
                    EXPECT_EQ(grid->Row(), lands);
                    if (key == Qt::Key_Right) {
                        EXPECT_EQ(grid->Col(), 2);
                        EXPECT_TRUE(Editor()->CurrentDataControl()->isAncestorOf(QApplication::focusWidget()));
                    }
                    Editor()->SimulateLostFocus();
                    EXPECT_EQ(Shown(), before);
                    EXPECT_FALSE(Editor()->RecordChanged());
                    EXPECT_FALSE(Editor()->ClassificationChanged());
                }
            }
        }
        EXPECT_EQ(TakeMessages(), QStringList());
        form.reset();
    }
    kinds.removeDuplicates();
    for (const char* kind : {"qv7dcTextBox", "qv7dcPickList", "qv7dcGenericDBPickList", "ctlGridEditorPickList",
                             "ctlGenericMemoBox", "ctlEmissionDesignator", "ctlAttachment", "StdUnits2"})
        EXPECT_TRUE(kinds.contains(QString::fromLatin1(kind))) << kind << " in " << kinds.join(", ").toStdString();
    EXPECT_TRUE(classChooserSeen);
}

// The user's class pick is kept as the keys move on from the chooser: Shift+Down and Shift+Up
// never step the class the user chose.
TEST_F(RecordEditorKeysTest, AClassPickedStaysAsShiftAndAnArrowMoveOn)
{
    Open(6);
    Activated();
    const struct {
        Qt::Key key;
        const char* lands;
    } cases[] = {{Qt::Key_Down, "TxManufacturer"}, {Qt::Key_Up, "TxNomenclature"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lands);
        QWidget* part = FocusValue(QStringLiteral("TxModel"));
        ASSERT_TRUE(part);
        QTest::keyClick(part, Qt::Key_Left, Qt::ShiftModifier);
        qv7dcClassification* chooser = Editor()->ClassificationChooser();
        ASSERT_TRUE(chooser->Combo()->hasFocus());
        QTest::keyClick(chooser->Combo(), Qt::Key_C);
        EXPECT_EQ(Cell("TxModel", 1), QStringLiteral("C"));
        QTest::keyClick(chooser->Combo(), c.key, Qt::ShiftModifier);
        QApplication::processEvents();
        EXPECT_EQ(Editor()->GridRow(), Row(c.lands));
        EXPECT_EQ(Cell("TxModel", 1), QStringLiteral("C"));
        EXPECT_EQ(dd->GetFieldClassification(QStringLiteral("TxModel"), supp), QStringLiteral("C"));
        // A second press moves on again, the class still as picked.
        QTest::keyClick(QApplication::focusWidget(), c.key == Qt::Key_Down ? Qt::Key_Up : Qt::Key_Down,
                        Qt::ShiftModifier);
        QApplication::processEvents();
        EXPECT_EQ(Editor()->GridRow(), Row("TxModel"));
        EXPECT_EQ(Cell("TxModel", 1), QStringLiteral("C"));
        supp->CancelBatch();
    }
}

// A click on the value of an item that may not be edited, then typing: the keys go nowhere,
// neither into another item (a letter once moved to the next item whose value began with it,
// where the rest was typed) nor into the record.
TEST_F(RecordEditorKeysTest, KeysTypedOnAnItemThatMayNotBeEditedGoNowhere)
{
    Open(6);
    Activated();
    FlexGrid* grid = Editor()->Grid();
    const QStringList before = Shown();
    for (const char* field : {"Approved", "Timestamp"}) {
        SCOPED_TRACE(field);
        const QModelIndex index = grid->model()->index(Row(field) - grid->FixedRows(), 2);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        QApplication::processEvents();
        ASSERT_EQ(Editor()->GridRow(), Row(field));
        ASSERT_TRUE(Editor()->CurrentDataControl());
        ASSERT_FALSE(Editor()->CurrentDataControl()->property("Enabled").toBool());
        // The first letters of other items' values, and digits.
        for (const QString& keys : {QStringLiteral("S1"), QStringLiteral("sk9"), QStringLiteral("938")}) {
            SCOPED_TRACE(keys.toStdString());
            QTest::keyClicks(QApplication::focusWidget(), keys);
            QApplication::processEvents();
            EXPECT_EQ(Editor()->GridRow(), Row(field));
            EXPECT_EQ(grid->Row(), Row(field));
        }
        Editor()->SimulateLostFocus();
        EXPECT_EQ(Shown(), before);
        EXPECT_FALSE(Editor()->RecordChanged());
    }
}

// Esc in a pick list's open list gives up the entry a typed letter or the arrows picked there,
// as Esc gives up typing in a text value: the value stays, nothing is applied, and the next Esc
// is the window's. Enter in the open list takes the entry, the arrows' included.
TEST_F(RecordEditorKeysTest, EscInAnOpenPickListGivesUpWhatWasPickedThere)
{
    struct Case {
        const char* name;
        std::vector<Qt::Key> inList;  // after the letter opened the list
        Qt::Key closing;
        int takes;                    // entry taken: -1 none, else the index from the letter's
    } cases[] = {
        {"letter, Esc", {}, Qt::Key_Escape, -1},
        {"letter, Down, Esc", {Qt::Key_Down}, Qt::Key_Escape, -1},
        {"letter, Enter", {}, Qt::Key_Return, 0},
        {"letter, Down, Enter", {Qt::Key_Down}, Qt::Key_Return, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(6);
        Activated();
        QWidget* part = FocusValue(QStringLiteral("TxTuneMethod"));
        auto* list = qobject_cast<qv7dcPickList*>(Editor()->CurrentDataControl());
        ASSERT_TRUE(part && list);
        const QString was = list->Combo()->currentText();
        // The first entry of its letter, followed by another entry, neither of them the value.
        int letterEntry = -1;
        for (int i = 0; i + 1 < list->ListCount() && letterEntry < 0; ++i) {
            const QString entry = list->ListItem(i);
            bool first = !entry.isEmpty();
            for (int j = 0; j < i && first; ++j)
                first = list->ListItem(j).left(1).compare(entry.left(1), Qt::CaseInsensitive) != 0;
            if (first && entry != was && list->ListItem(i + 1) != was && !list->ListItem(i + 1).isEmpty())
                letterEntry = i;
        }
        ASSERT_GE(letterEntry, 0) << list->List().toStdString();
        const QString letter = list->ListItem(letterEntry).left(1);
        QTest::keyClicks(part, letter);
        QTRY_VERIFY(QApplication::activePopupWidget());
        EXPECT_EQ(list->Combo()->currentText(), list->ListItem(letterEntry));
        for (Qt::Key key : c.inList)
            QTest::keyClick(list->Combo()->view(), key);
        QTest::keyClick(list->Combo()->view(), c.closing);
        QTRY_VERIFY(!list->IsDroppedDown());
        QTest::qWait(20);  // the list is seen closed at the next tick
        QApplication::processEvents();
        EXPECT_TRUE(form->isVisible());
        const QString expected = c.takes < 0 ? was : list->ListItem(letterEntry + c.takes);
        EXPECT_EQ(list->Combo()->currentText(), expected);
        if (c.takes < 0) {
            EXPECT_FALSE(Editor()->RecordChanged());
            EXPECT_FALSE(Editor()->ResetButton()->isEnabled());
            // Nothing left to give up: Esc is the window's, which stores nothing.
            // The keys come back to the box from the list's own window.
            Activated();
            list->Combo()->setFocus();
            QTest::keyClick(list->Combo(), Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_FALSE(form->isVisible());
            EXPECT_TRUE(form->Canceled());
            EXPECT_EQ(record->EditMode(), db::adEditNone);
        } else {
            Editor()->SimulateLostFocus();
            EXPECT_EQ(Cell("TxTuneMethod"), expected);
            EXPECT_TRUE(Editor()->RecordChanged());
        }
        form.reset();
    }
}

// A new row's text value that holds only its stand-in is selected whole when the keys bring the
// focus to it (Tab, Shift+Tab, Shift and an arrow), so that typing replaces it; a value of the
// user's keeps the cursor at its end, as before.
TEST_F(RecordEditorKeysTest, TheKeysBringingTheFocusToAStandInSelectIt)
{
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* value;
        const char* stored;
    } cases[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, "EDIT ME", "KB"},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, "EDIT ME", "KB"},
        {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier, "EDIT ME", "KB"},
        {"Shift+Up", Qt::Key_Up, Qt::ShiftModifier, "EDIT ME", "KB"},
        {"Tab to a value of the user's", Qt::Key_Tab, Qt::NoModifier, "Harmonic 3", "Harmonic 3KB"},
        {"Shift+Up to a value of the user's", Qt::Key_Up, Qt::ShiftModifier, "Harmonic 3", "Harmonic 3KB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(6);
        Activated();
        // The units item stands between two text items: the keys go forward into the one after
        // it, back into the one before.
        const bool forward = c.key == Qt::Key_Tab || c.key == Qt::Key_Down;
        const char* into = forward ? "FccAcceptanceNum" : "TxOutputDevice";
        ASSERT_EQ(NextVisible(Row("SuppressionOfHarmonic"), forward ? 1 : -1), Row(into));
        record->Fields(into).SetValue(QString::fromLatin1(c.value));
        QWidget* part = FocusValue(QStringLiteral("SuppressionOfHarmonic"));
        ASSERT_TRUE(part);
        QTest::keyClick(part, c.key, c.mods);
        QApplication::processEvents();
        ASSERT_EQ(Editor()->GridRow(), Row(into));
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(box);
        QTest::keyClicks(box, QStringLiteral("KB"));
        Editor()->SimulateLostFocus();
        EXPECT_EQ(CStr(record->Fields(into).Value()), QString::fromLatin1(c.stored));
        form.reset();
    }
}

// Shift+Tab from the value of the first item leaves the editor for the control before it in one
// press, the value committed and no control left shown over the grid.
TEST_F(RecordEditorKeysTest, ShiftTabFromTheFirstItemLeavesTheEditorAtOnce)
{
    Open(6);
    Activated();
    FlexGrid* grid = Editor()->Grid();
    for (const char* typed : {"", "SKT-6A"}) {
        SCOPED_TRACE(typed);
        QWidget* part = FocusValue(QStringLiteral("TxNomenclature"));
        ASSERT_TRUE(part);
        ASSERT_EQ(Row("TxNomenclature"), 1);
        if (*typed) {
            qobject_cast<QLineEdit*>(part)->selectAll();
            QTest::keyClicks(part, QString::fromLatin1(typed));
        }
        QTest::keyClick(part, Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && focus != grid && !Editor()->isAncestorOf(focus))
            << (focus ? focus->objectName().toStdString() : "(none)");
        EXPECT_EQ(ControlsShownOverGrid(Editor()), QStringList{});
        EXPECT_EQ(grid->Row(), 1);
        if (*typed) {
            EXPECT_EQ(CStr(record->Fields("TxNomenclature").Value()), QString::fromLatin1(typed));
        }
    }
}

// Opened, the dialog has the keys in the value of its first item that may be edited, past the
// items this user may not edit: typing goes into it (a Space as a blank), a stored value is added
// to, a new row's stand-in replaced. With no item to edit, or a row only shown, the grid has them
// with its cursor on the first item and no control over it, and what is typed goes nowhere.
TEST_F(RecordEditorKeysTest, TheDialogOpensWithTheKeysInTheFirstValueThatMayBeEdited)
{
    struct Case {
        const char* name;
        QStringList items;      // the items shown; none for every item
        bool readOnly;
        const char* standIn;    // the first value a new row's stand-in, in place of the stored one
        const char* keysAt;     // the item whose value has the keys, or "grid at" the item
        const char* typed;      // the value after " x" is typed
    } cases[] = {
        {"every item", {}, false, nullptr, "TxNomenclature", "SKT-6 x"},
        {"a new row's stand-in", {}, false, "EDIT ME", "TxNomenclature", " x"},
        {"items this user may not edit first", {"Approved", "Timestamp", "CoordinationID"}, false, nullptr,
         "CoordinationID", "J/F 12 x"},
        {"no item this user may edit", {"Approved", "Timestamp"}, false, nullptr, "grid at Approved", nullptr},
        {"a row only shown", {}, true, nullptr, "grid at TxNomenclature", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        itemFields = c.items;
        form.reset();
        data->Execute(QStringLiteral("UPDATE Transmitter SET TxNomenclature = '%1' WHERE TxID = 6")
                          .arg(QString::fromLatin1(c.standIn ? c.standIn : "SKT-6")));
        Open(6, c.readOnly);
        Activated();
        QApplication::processEvents();
        FlexGrid* grid = Editor()->Grid();
        QWidget* focus = QApplication::focusWidget();
        const QString before = CStr(record->Fields("TxNomenclature").Value());
        if (QString::fromLatin1(c.keysAt).startsWith(QLatin1String("grid at "))) {
            EXPECT_EQ(focus, grid);
            EXPECT_EQ(QStringLiteral("grid at ") + Editor()->GridCurrentField(), QString::fromLatin1(c.keysAt));
            EXPECT_EQ(ControlsShownOverGrid(Editor()), QStringList{});
            QTest::keyClicks(grid, QStringLiteral(" x"));
            QApplication::processEvents();
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(ControlsShownOverGrid(Editor()), QStringList{});
            EXPECT_EQ(CStr(record->Fields("TxNomenclature").Value()), before);
            EXPECT_FALSE(Editor()->RecordChanged());
            continue;
        }
        ASSERT_EQ(Editor()->GridRow(), Row(c.keysAt));
        QWidget* control = Editor()->CurrentDataControl();
        ASSERT_TRUE(control && control->isVisible());
        EXPECT_TRUE(focus && control->isAncestorOf(focus)) << (focus ? focus->objectName().toStdString() : "(none)");
        if (!c.typed)
            continue;
        auto* box = qobject_cast<QLineEdit*>(focus);
        ASSERT_TRUE(box);
        QTest::keyClicks(box, QStringLiteral(" x"));
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));
    }
}

// The item's description is read, not typed in: Tab from the grid goes on to Save, never into
// it. Clicked into, it has the keys, which select in it, and its text is copied.
TEST_F(RecordEditorKeysTest, TheDescriptionTakesTheKeysOnlyWhenClickedIntoIt)
{
    Open(6);
    Activated();
    QPlainTextEdit* description = Editor()->Description();
    ASSERT_FALSE(description->toPlainText().isEmpty());
    FlexGrid* grid = Editor()->Grid();
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
        grid->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(grid->hasFocus());
        // On past the buttons and back to the grid.
        QStringList stops;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QApplication::processEvents();
            stops << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("(none)"));
        }
        EXPECT_FALSE(stops.contains(description->objectName())) << stops.join(" > ").toStdString();
    }
    const QString text = description->toPlainText();
    QTest::mouseClick(description->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    QApplication::processEvents();
    EXPECT_TRUE(description->hasFocus());
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(description, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(description->textCursor().hasSelection());
    QTest::keyClick(description, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    EXPECT_EQ(description->toPlainText(), text);
    EXPECT_EQ(Model(), QStringLiteral("SKT-6-400"));
}

// The editor given the focus as a whole (its dialog after a refused row, the tree's Rename) hands
// it on to the part being edited: the value of the item open, the class chooser when its class
// cell is, the grid when no item is. The editor itself never holds the keys.
TEST_F(RecordEditorKeysTest, GivenTheFocusTheEditorHandsItToThePartBeingEdited)
{
    Open(6);
    Activated();
    struct Case {
        const char* name;
        int col;  // the cell of TxModel entered; 0 for no item open
        const char* part;
    } cases[] = {
        {"a value open", 2, "value"},
        {"a class cell open", 1, "class"},
        {"no item open", 0, "grid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor()->SimulateLostFocus();
        if (c.col) {
            Editor()->Grid()->Select(Row("TxModel"), c.col);
            QApplication::processEvents();
        }
        form->OKButton()->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        Editor()->setFocus();
        QApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        EXPECT_NE(focus, Editor());
        QString part = QStringLiteral("other: ") + focus->objectName();
        if (focus == Editor()->Grid())
            part = QStringLiteral("grid");
        else if (Editor()->ClassificationChooser()->isAncestorOf(focus))
            part = QStringLiteral("class");
        else if (Editor()->CurrentDataControl() && Editor()->CurrentDataControl()->isAncestorOf(focus))
            part = QStringLiteral("value");
        EXPECT_EQ(part, QString::fromLatin1(c.part));
        EXPECT_EQ(Editor()->GridRow(), c.col ? Row("TxModel") : 0);
    }
}
