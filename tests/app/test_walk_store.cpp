// The walk's store: one item of each kind of control changed as the user changes it, stored by
// leaving the node, read back from the database and shown again.
#include "ProgramWalk.h"

#include "EditorInput.h"
#include "OtherWriter.h"

#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcClassification.h"
#include "controls/ui/qv7dcGenericDBPickList.h"
#include "controls/ui/frmGenericDBPickList.h"
#include "controls/ui/frmNomenclature.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/ctlRecordEditor.h"
#include "platform/core/Variant.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"
#include "shared/ui/QtDialogService.h"
#include "shell/clsAccessRights.h"
#include "tree/ui/frmTreeView.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QToolBar>
#include <QPushButton>
#include <QTest>
#include <optional>
#include <utility>

namespace {

// Acts on the main window with keys, clicks and menu commands, then compares what the editor
// shows, what the database holds and what was said on the way. A change goes from an item's
// control into the editor and is stored by leaving the node, by Save or by closing the window; the
// tests then query the table directly instead of trusting the grid. The scripted dialogs object is
// shared by these steps, so answers and handlers are set before the click that needs them, and its
// log is read from a noted position. Snapshots are likewise taken before the first change.
std::optional<QString> Typed(QWidget* control, const QString& text)
{
    // An empty optional means the control took no typing, which the caller can tell from a chosen
    // text that happens to be empty.
    return Type(control, text) ? std::optional<QString>(text) : std::nullopt;
}

// Message boxes shown as the program shows them, modal and taking the focus, each answered by a
// mouse click on the button its answer names; every other dialog goes on to the scripted service.
class ShownMessageBoxes : public DialogService
{
public:
    // SetDialogs installs this object and hands back the service it displaces, kept for the
    // destructor. Calls are passed on to next, which is given separately and must outlive this
    // object.
    explicit ShownMessageBoxes(DialogService& next) : m_next(next), m_previous(SetDialogs(this)) {}
    // Puts the displaced service back, so instances must end in the reverse order of their making,
    // as locals in a scope do.
    ~ShownMessageBoxes() override { SetDialogs(m_previous); }
    // A copy would run the destructor a second time and reinstall the displaced service while the
    // first object is still in use.
    ShownMessageBoxes(const ShownMessageBoxes&) = delete;
    ShownMessageBoxes& operator=(const ShownMessageBoxes&) = delete;

    // Answers are used up first in, first out, one per box. A box that comes with none queued gets
    // its default button.
    void Answer(QMessageBox::StandardButton button) { m_answers.push_back(button); }
    const QStringList& Texts() const { return m_texts; }
    // Hands over the texts and leaves the list empty, so the next reading covers just the boxes
    // shown since.
    QStringList TakeTexts() { return std::exchange(m_texts, {}); }

    // The call that shows the box blocks until the box is closed, so the click has to be arranged
    // beforehand: a timer ticks in the box's own event loop, finds the box and presses the button.
    // The text is recorded first, whatever the answer turns out to be.
    int MsgBox(const QString& text, int flags, const QString& title) override
    {
        m_texts << text;
        const QMessageBox::StandardButton button = m_answers.empty() ? QMessageBox::NoButton : m_answers.takeFirst();
        // The callback holds this local by reference. That holds good because the timer lives
        // until after the box has returned, and its destruction ends the ticking.
        QTimer timer;
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [&timer, button] {
            // A tick that comes before the box is up and active does nothing and leaves the work
            // to a later one. Clicking earlier would close the box before it had taken the focus
            // from the window below, and that loss of focus is what this class is there to bring
            // about.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isActiveWindow())
                return;
            // Stopped before the click, so that no further tick can press a button in a box that
            // follows.
            timer.stop();
            // Both lookups give null when the box has no such button; the escape button then
            // closes it, so an answer that does not fit the box cannot leave it open.
            QAbstractButton* target = button == QMessageBox::NoButton ? box->defaultButton() : box->button(button);
            if (!target)
                target = box->escapeButton();
            QTest::mouseClick(target, Qt::LeftButton);
        });
        timer.start();
        // Noted before the box appears, since afterwards the active window would be the box
        // itself.
        QWidget* active = QApplication::activeWindow();
        // The real service shows the box here; the scripted one would answer without any window
        // taking the focus.
        QtDialogService shown;
        const int answer = shown.MsgBox(text, flags, title);
        // The window the box came over is active again, its focus back where it was, as the
        // window system gives it back once the box is gone.
        if (active) {
            active->activateWindow();
            if (!QTest::qWaitForWindowActive(active))
                ADD_FAILURE() << "the window is not active again after the box";
        }
        return answer;
    }
    LongTextResult LongText(const LongTextOptions& o) override { return m_next.LongText(o); }
    QString OpenFile(FileDialogOptions& o) override { return m_next.OpenFile(o); }
    QString SaveFile(FileDialogOptions& o) override { return m_next.SaveFile(o); }
    QString ChooseFolder(const QString& t, const QString& s) override { return m_next.ChooseFolder(t, s); }
    bool ChooseColor(qint32& c, const QString& t) override { return m_next.ChooseColor(c, t); }
    bool ChooseFont(DialogFont& f, const QString& t) override { return m_next.ChooseFont(f, t); }
    QString InputBox(const QString& p, const QString& t, const QString& d, bool* ok) override
    {
        return m_next.InputBox(p, t, d, ok);
    }
    // Dialogs run as forms still reach the handlers registered on the next service, so real
    // message boxes and scripted forms can be mixed in one test.
    int RunModal(QObject* dialog) override { return m_next.RunModal(dialog); }

private:
    // The service that calls are forwarded to; held by reference and not owned.
    DialogService& m_next;
    // The service that was installed before this one, kept just to be put back.
    DialogService* m_previous;
    QList<QMessageBox::StandardButton> m_answers;
    QStringList m_texts;
};

// One left click in the middle of a cell of a grid, as the user clicks it.
void ClickCell(FlexGrid* grid, int row, int col)
{
    // The model counts rows from the first one below the fixed rows: with one fixed row, grid row
    // 5 is model row 4. The column is passed on unchanged.
    const QModelIndex index = grid->model()->index(row - grid->FixedRows(), col);
    // A row scrolled out of view has its rectangle outside the viewport, where the click would
    // miss it, so this must come before visualRect is asked.
    grid->scrollTo(index);
    // Item views take mouse events on their viewport, and visualRect is given in the viewport's
    // coordinates.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    QApplication::processEvents();
}

class WalkStore : public ProgramWalk
{
protected:
    // Reads one column of certification 2 past the editor, through the window's connection. The
    // field name goes into the SQL as it stands, so it must be a column of Certification; tests on
    // another record bring their own query.
    Variant stored(const QString& field)
    {
        return modAdoUtilities::ScalarQuery(window->Connection(),
                                            "select " + field + " from Certification where CertificationID = 2");
    }
};

// Runs a table of cases over one open record: open the item's control, enter a change, go to
// another node to store it, come back and compare. The record is not reset between cases, so each
// works on what the former ones stored; Title is used twice, first for its value and last for its
// class.
TEST_F(WalkStore, OneItemOfEachKindIsStoredAsEnteredAndShownAgain)
{
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr) << shownTexts().join(" | ").toStdString();
    const int general = view->FindNodeByEntity("General Information");
    // Serves just as a place to go, since leaving General Information is what triggers the store.
    const int other = view->FindNodeByEntity("Spectrum Support");
    ASSERT_GE(general, 0);
    ASSERT_GE(other, 0);
    // Fetched once and used for the whole loop, which relies on the view keeping this editor as
    // nodes change. The check of Entity in each pass shows that it has loaded the right node.
    ctlRecordEditor* editor = view->RecordEditor();

    struct Case {
        const char* kind;
        const char* field;
        int column;  // 2: the value, 1: the classification letter
        // Enters the change into the control shown; returns the text the user chose, if any;
        // nothing when the control offers no way to enter it.
        std::function<std::optional<QString>(QWidget* control)> enter;
        // The stored value and the text shown again, against what was chosen.
        std::function<void(const Variant& stored, const QString& shown, const QString& chosen)> check;
    };
    // Both former values are read before any case runs, because the checks that use them ask
    // whether the stored value has changed.
    const Variant oldSpHand = stored("SpHandCode");
    const Variant oldCost = stored("EstInitialCost");
    const std::vector<Case> cases = {
        {"text", "Title", 2, [](QWidget* c) { return Typed(c, "Walked radar"); },
         [](const Variant& s, const QString& shown, const QString&) {
             EXPECT_EQ(CStr(s), "Walked radar");
             EXPECT_EQ(shown, "Walked radar");
         }},
        {"pick list", "Stage", 2, [](QWidget* c) { return ChooseByKey(c->findChild<QComboBox*>("cboCombo"), Qt::Key_3); },
         [this](const Variant& s, const QString& shown, const QString& chosen) {
             // Without this, an empty choice could match an empty stored text and the two
             // comparisons below would pass on nothing.
             EXPECT_FALSE(chosen.isEmpty());
             // The column holds a code while the user chose a text, so the code is translated
             // through the pick list before the two are compared.
             EXPECT_EQ(PickListText("StagePickList", s), chosen);
             EXPECT_EQ(shown, chosen);
         }},
        {"Yes/No", "WarEmergencyUse", 2,
         [](QWidget* c) { return ChooseByKey(c->findChild<QComboBox*>("cboCombo"), Qt::Key_N); },
         [this](const Variant& s, const QString& shown, const QString& chosen) {
             // No is stored as zero; the number is checked apart from the word the list and the
             // grid show.
             EXPECT_EQ(CLng(s), 0) << "stored " << CStr(s).toStdString();
             Check(chosen == "No", "Yes/No list offers \"" + chosen + "\"");
             Check(shown == "No", "Yes/No item shows \"" + shown + "\"");
         }},
        {"database pick list", "SpHandCode", 2,
         [this](QWidget* c) -> std::optional<QString> {
             auto* box = qobject_cast<qv7dcGenericDBPickList*>(c);
             // An ASSERT macro returns without a value, which a lambda with a result cannot do, so
             // the check is an EXPECT followed by an explicit return.
             EXPECT_NE(box, nullptr) << c->metaObject()->className();
             if (!box)
                 return std::nullopt;
             QString chosen;
             // Registered before the button is clicked, because that click runs the picker. The
             // handler writes into chosen by reference, and the text is there when the click
             // returns.
             dialogs.OnModal("frmGenericDBPickList", [this, &chosen](QObject* d) {
                 auto* picker = qobject_cast<frmGenericDBPickList*>(d);
                 picker->show();
                 EXPECT_TRUE(QTest::qWaitForWindowExposed(picker));
                 CheckDialogSize(picker);
                 CheckHeadings(picker, "Special Handling picker");
                 FlexGrid* grid = picker->Grid();
                 // The row after the current one (or the first).
                 int row = grid->Row() + 1 < grid->Rows() ? grid->Row() + 1 : grid->FixedRows();
                 // With one fixed row and four rows in all, row 2 leads to row 3, and row 3 goes
                 // back to row 1. Moving off the current row is what gives the later comparison
                 // with the old code something to find.
                 grid->SetRow(row);
                 // Taken from the first column after the fixed ones, before OK closes the picker.
                 chosen = grid->TextMatrix(row, grid->FixedCols());
                 QTest::mouseClick(picker->OKButton(), Qt::LeftButton);
                 return ModalAccepted;
             });
             QTest::mouseClick(box->PickListButton(), Qt::LeftButton);
             return chosen;
         },
         [this, oldSpHand](const Variant& s, const QString& shown, const QString& chosen) {
             EXPECT_FALSE(CStr(s).isEmpty());
             EXPECT_NE(CStr(s), CStr(oldSpHand)) << "chosen " << chosen.toStdString();
             // The user reads what the code means, not the code.
             const Variant meaning = modAdoUtilities::ScalarQuery(
                 window->Connection(), "select SpHand from SpHand where SpHandCode = " + modAdoUtilities::SqlLiteral(s));
             // The expected text is looked up from the stored code and not taken from the picker's
             // row, so the check covers the way back from code to meaning.
             EXPECT_EQ(shown, CStr(meaning));
         }},
        {"units", "EstInitialCost", 2, [](QWidget* c) { return Typed(c, "1500"); },
         [this, oldCost](const Variant& s, const QString& shown, const QString&) {
             // The stored number is asked to have changed and to be positive, not to equal 1500;
             // the typed figure is looked for in the shown text instead.
             EXPECT_NE(CDbl(s), CDbl(oldCost));
             EXPECT_GT(CDbl(s), 0.0);
             // Commas are taken out first, so "1,500.00" becomes "1500.00" and passes.
             Check(QString(shown).remove(',').startsWith("1500"),
                   "Estimated Initial Cost typed 1500 shows \"" + shown + "\"");
         }},
        {"date", "TargetDateActivation", 2, [](QWidget* c) { return Typed(c, "3/4/2027"); },
         [this](const Variant& s, const QString& shown, const QString&) {
             // The text of a stored date may come in either form, both meaning 4 March 2027; the
             // shown text is held to the year alone.
             EXPECT_TRUE(CStr(s).startsWith("2027-03-04") || CStr(s).startsWith("3/4/2027")) << CStr(s).toStdString();
             Check(shown.contains("2027"), "the date shows \"" + shown + "\"");
         }},
        {"memo", "SysDescript", 2, [](QWidget* c) { return Typed(c, "Walked description"); },
         [](const Variant& s, const QString& shown, const QString&) {
             EXPECT_EQ(CStr(s), "Walked description");
             // A prefix is enough here, where the stored text above has to match exactly.
             EXPECT_TRUE(shown.startsWith("Walked description")) << shown.toStdString();
         }},
        {"classification", "Title", 1,
         [](QWidget* c) { return ChooseByKey(qobject_cast<qv7dcClassification*>(c)->Combo(), Qt::Key_C); },
         [this](const Variant&, const QString& shown, const QString& chosen) {
             // The class is not in the Title column, so the stored value passed in is ignored and
             // the letter is asked from the data dictionary by table, key and field.
             const QString letter = window->DD_Dsp()->GetSingleFieldClassification("Certification",
                                                                                   "CertificationID = 2", "Title");
             EXPECT_FALSE(chosen.isEmpty());
             // The list's entries are longer texts that begin with their letter, while the grid's
             // class column shows the letter alone.
             EXPECT_TRUE(chosen.startsWith(letter)) << "stored " << letter.toStdString() << ", chosen "
                                                    << chosen.toStdString();
             EXPECT_EQ(shown, letter);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.field);
        // Needed in the first pass, where no node has been chosen yet; later passes already end on
        // this node.
        view->Tree()->SetRow(general);
        QApplication::processEvents();
        ASSERT_EQ(editor->Entity(), "General Information");
        const int row = editor->RowOfField(c.field);
        // Row 0 is no item's row, so a result of zero or less means the field is not shown in this
        // node.
        ASSERT_GT(row, 0);
        // Selecting the cell is what brings up its control: column 1 the class chooser, column 2
        // the control for the value.
        editor->Grid()->Select(row, c.column);
        QApplication::processEvents();
        QWidget* control = c.column == 1 ? static_cast<QWidget*>(editor->ClassificationChooser())
                                         : editor->CurrentDataControl();
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->isVisible()) << "no editor opens on the value";
        const std::optional<QString> chosen = c.enter(control);
        // The case is noted as failed, yet the node is still left, so that the next one starts
        // from a fresh selection.
        if (!chosen) {
            Check(false, QString("%1 (%2): no value box to type into").arg(c.kind, c.field));
            view->Tree()->SetRow(other);
            QApplication::processEvents();
            continue;
        }
        // Leaving the node stores it.
        const qsizetype before = dialogs.Shown().size();
        view->Tree()->SetRow(other);
        QApplication::processEvents();
        // A refused store says so and keeps the node.
        for (qsizetype i = before; i < dialogs.Shown().size(); ++i)
            ADD_FAILURE() << "leaving the node: " << dialogs.Shown()[i].text.toStdString() << " (at "
                          << editor->Grid()->TextMatrix(editor->GridRow(), 0).toStdString() << ")";
        NewErrorMessages();
        view->Tree()->SetRow(general);
        QApplication::processEvents();
        // The row is looked up again because the node has been loaded anew; both readings are
        // taken after the return, so neither can be a leftover of the typing.
        c.check(stored(c.field), editor->Grid()->TextMatrix(editor->RowOfField(c.field), c.column), *chosen);
    }
    Finish();
}

// Saves with the menu command and stays on the node, so the shown values have to be refreshed by
// the store itself and not by loading the node again.
TEST_F(WalkStore, AStoredClassificationShowsInTheOverallClassificationAtOnce)
{
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr) << shownTexts().join(" | ").toStdString();
    view->Tree()->SetRow(view->FindNodeByEntity("General Information"));
    QApplication::processEvents();
    ctlRecordEditor* editor = view->RecordEditor();
    ASSERT_EQ(editor->Entity(), "General Information");
    // Looks the row up at every call, so the same lambda serves before and after the store.
    const auto shown = [editor](const char* field) { return editor->Grid()->TextMatrix(editor->RowOfField(field), 2); };
    const QString overallBefore = shown("AppSecurity"), modifiedBefore = shown("Timestamp");
    editor->Grid()->Select(editor->RowOfField("Title"), 1);
    QApplication::processEvents();
    // ChooseByKey gives the text it chose, so an empty result means the key chose nothing and the
    // rest would prove nothing.
    ASSERT_FALSE(ChooseByKey(editor->ClassificationChooser()->Combo(), Qt::Key_S).isEmpty());
    window->ActionMgr()->DoClick("FileSave");
    QApplication::processEvents();
    // The user classed Title alone; the S in AppSecurity is worked out by the store.
    EXPECT_EQ(CStr(stored("AppSecurity")), "S");
    EXPECT_EQ(shown("AppSecurity"), PickListText("SecurityPickList", stored("AppSecurity")));
    EXPECT_NE(shown("AppSecurity"), overallBefore);
    // The store writes a new stamp, and the editor has to show it without a reload.
    EXPECT_NE(shown("Timestamp"), modifiedBefore);
    // A second change stores without taking the first store's stamp for another user's.
    editor->Grid()->Select(editor->RowOfField("SysDescript"), 1);
    QApplication::processEvents();
    ASSERT_FALSE(ChooseByKey(editor->ClassificationChooser()->Combo(), Qt::Key_C).isEmpty());
    // A store taken for a conflict would bring up a dialog, so anything logged from here on counts
    // as a failure.
    const qsizetype before = dialogs.Shown().size();
    window->ActionMgr()->DoClick("FileSave");
    QApplication::processEvents();
    for (qsizetype i = before; i < dialogs.Shown().size(); ++i)
        ADD_FAILURE() << "second store: " << dialogs.Shown()[i].text.toStdString();
    NewErrorMessages();
    Finish();
}

// For each command: create the record, type into one item, close the window to store it, query the
// row, then open it again. The key, table and record name are read while the window is open, since
// they are what finds the row once it is gone.
TEST_F(WalkStore, EveryKindOfFileNewIsCreatedEditedStoredAndReopened)
{
    // Given before the first command, so that the whole table runs with this right.
    window->AccessRights()->AddAccessRight("ReviewEngineer");
    struct Case {
        const char* action;
        const char* typed;  // the nomenclature typed, "" for the commands that name the record
        const char* openAction;  // "" where no File, Open command lists the kind
        const char* field;       // an item the user edits
        const char* text;
    };
    const Case cases[] = {
        {"FileNewTransmitter", "Walk TX-7", "FileOpenTransmitter", "TxModel", "WALK-7"},
        {"FileNewReceiver", "Walk RX-7", "FileOpenReceiver", "RxCommModel", "WALK-7"},
        {"FileNewAntennaLinear", "Walk whip 7", "FileOpenAntenna", "AntCommModel", "WALK-7"},
        {"FileNewAntennaAperture", "Walk dish 7", "FileOpenAntenna", "AntCommModel", "WALK-7"},
        {"FileNewAntennaPhasedArray", "Walk array 7", "FileOpenAntenna", "AntCommModel", "WALK-7"},
        {"FileNewPolicy", "", "", "Reference", "WALK-7"},
        {"FileNewRecommendation", "", "", "Recommendation", "Walked recommendation"},
        {"FileNewAntennaType", "", "", "Code", "WLK"},
        {"FileNewAntennaScanType", "", "", "Code", "W"},
        {"FileNewTestCase", "", "FileOpenTestCase", "Categories", "Walked category"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Set again in every pass because it types that case's name. It holds the case by
        // reference, which is good for as long as the pass runs.
        dialogs.OnModal("frmNomenclature", [&c](QObject* d) {
            auto* dialog = qobject_cast<frmNomenclature*>(d);
            dialog->NomenclatureBox()->setText(c.typed);
            QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
            return ModalAccepted;
        });
        // Noted before the command, so that the check after closing covers creating, typing and
        // storing alike.
        const qsizetype before = dialogs.Shown().size();
        window->ActionMgr()->DoClick(c.action);
        QApplication::processEvents();
        // The form manager hands out its forms by a common base; the cast gives null when the
        // current form is not a record's tree window, and the assertion then ends the test.
        auto* view = dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
        ASSERT_NE(view, nullptr);
        const QString logicalRecord = view->LogicalRecordName();
        const QString key = view->LogicalRecordSqlKey();
        const QString table = window->DD_Dsp()->LogicalRecordToBaseTablename(logicalRecord);
        ASSERT_EQ(view->CurrentEditorKind(), "RecordEditor");
        ASSERT_TRUE(TypeIntoItem(view->RecordEditor(), c.field, c.text));

        // Closing the window stores the record.
        const int windows = window->FormMgr()->Count();
        window->ActionMgr()->DoClick("FileClose");
        QApplication::processEvents();
        for (qsizetype i = before; i < dialogs.Shown().size(); ++i)
            if (dialogs.Shown()[i].kind == QLatin1String("MsgBox"))
                ADD_FAILURE() << "said: " << dialogs.Shown()[i].text.toStdString();
        // A window that stays open has not stored its record, and the steps below would read and
        // reopen the wrong thing.
        ASSERT_EQ(window->FormMgr()->Count(), windows - 1) << "the window stays open";
        const auto value = [&](const QString& field) {
            return CStr(modAdoUtilities::ScalarQuery(window->Connection(),
                                                     "select " + field + " from " + table + " where " + key));
        };
        EXPECT_EQ(value(c.field), c.text);
        // Every default the editor showed is stored with it.
        RecordsetPtr items = window->DD_Dsp()->GetItemInfoList(window->DD_Dsp()->LogicalRecordToEntityName(logicalRecord));
        // The list may be null when the entity has no items; the loop is then passed over.
        for (; items && !items->IsEOF(); items->MoveNext()) {
            const QString field = CStr(items->Fields("FieldName").Value());
            const Variant shown = items->Fields("DefaultValue").Value();
            // Items without a default, and items whose column belongs to another table, are left
            // out: the query below reads from the record's base table, where a foreign column
            // would not be found. Table names are compared without regard to case.
            if (!IsNull(shown) && !CStr(shown).isEmpty() &&
                CStr(items->Fields("TableName").Value()).compare(table, Qt::CaseInsensitive) == 0) {
                // The column has to hold something, not the default's very text, as the stored
                // form may differ from the shown one.
                EXPECT_FALSE(value(field).isEmpty()) << field.toStdString() << " shows " << CStr(shown).toStdString();
            }
        }
        // Asked first because not every table in the list need have this column, and selecting an
        // absent one would fail.
        if (ddrs::HasField(window->Connection()->Execute("select * from " + table + " where " + key), "CoordinationID")) {
            EXPECT_EQ(value("CoordinationID"), "J/F 12");
        }

        // Opened again, it shows what was typed.
        if (*c.openAction)
            view = OpenRecord(c.openAction, key);
        else
            window->openTreeView(logicalRecord, logicalRecord, key, QString(), QString());
        // Fetched again for both ways of opening, since the direct call leaves view pointing at
        // the window closed above.
        view = dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->LogicalRecordSqlKey(), key);
        QApplication::processEvents();
        EXPECT_EQ(view->RecordEditor()->Grid()->TextMatrix(view->RecordEditor()->RowOfField(c.field), 2), c.text);
        window->ActionMgr()->DoClick("FileClose");
        QApplication::processEvents();
        NewErrorMessages();
    }
    Finish();
}

// An entry File, New makes for the user to fill in is the user's once stored: closed untouched it
// leaves nothing behind, so the next File, New is no duplicate; while its window is open, File,
// New again brings that window back; edited and stored it is one row, stamped, and then it is
// what the next File, New finds in the way.
TEST_F(WalkStore, EveryFileNewEntryClosedUntouchedLeavesNothing)
{
    // Given once, ahead of the loop, so that each File, New below runs with this right.
    window->AccessRights()->AddAccessRight("ReviewEngineer");
    struct Case {
        const char* action;
        const char* table;
        const char* named;       // the condition that finds the entry by the name the command gives
        const char* field;       // an item the user edits
        const char* text;
        const char* duplicate;   // the message of File, New over a stored entry of that name
    };
    const Case cases[] = {
        {"FileNewAntennaType", "AntennaType", "AntennaTypeCode = 'EDIT ME'", "Code", "KPT",
         "A record with AntennaType 'EDIT ME' already exists."},
        {"FileNewAntennaScanType", "AntennaScanType", "AntennaScanType = 'EDIT ME'", "Code", "K",
         "A record with AntennaScanType 'EDIT ME' already exists."},
        {"FileNewTestCase", "TestCase", "TestGroup = 'X'", "Categories", "Kept category",
         "A record with Thread 'X' already exists."},
        {"FileNewPolicy", "Policy", "Policy = 'EDIT ME'", "Reference", "KEPT-1",
         "A record with Policy 'EDIT ME' already exists."},
        {"FileNewRecommendation", "Recommendation", "Name = 'EDIT ME'", "Recommendation", "Kept recommendation",
         "A record with Recommendation 'EDIT ME' already exists."},
    };
    // Names the tables whose text is new or differs from the earlier snapshot. If Policy read "a"
    // before and "a b" now while TestCase stayed the same, the result is "Policy"; an empty result
    // means no difference was found, and a failure prints the tables to look at.
    const auto changedTables = [](const std::map<QString, QString>& before, const std::map<QString, QString>& after) {
        QStringList changed;
        for (const auto& [table, rows] : after)
            if (!before.count(table) || before.at(table) != rows)
                changed << table;
        return changed.join(", ").toStdString();
    };
    // Counts rows by a condition, so "found once" and "not doubled" can be checked with the same
    // call.
    const auto count = [this](const QString& table, const QString& where) {
        return CLng(modAdoUtilities::ScalarQuery(window->Connection(), "select count(*) from " + table + " where " + where));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Reads off what was said earlier, so that the checks below see just this pass's messages.
        Said();
        // Taken before the command, because the command already writes a row, as the count of 1
        // below shows.
        const std::map<QString, QString> before = DatabaseText();
        window->ActionMgr()->DoClick(c.action);
        QApplication::processEvents();
        auto* view = dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(count(c.table, c.named), 1);
        // File, New again while the entry is being made shows it again.
        window->ActionMgr()->DoClick(c.action);
        QApplication::processEvents();
        // The cast brings both sides to the same base type, so this compares the window object
        // itself: a second window on the same record would not pass.
        EXPECT_EQ(window->FormMgr()->CurrentForm(), static_cast<ManagedForm*>(view));
        EXPECT_EQ(window->FormMgr()->Count(), 1);
        EXPECT_EQ(count(c.table, c.named), 1);
        EXPECT_EQ(Said().join(" | "), "");
        // Closed untouched: nothing is left, not even a stamp.
        window->ActionMgr()->DoClick("FileClose");
        QApplication::processEvents();
        EXPECT_EQ(window->FormMgr()->Count(), 0);
        EXPECT_EQ(Said().join(" | "), "");
        // Comparing the text of the whole database also catches a row or stamp left in some other
        // table than the entry's own.
        EXPECT_EQ(changedTables(before, DatabaseText()), "");

        // The next File, New is no duplicate; edited and stored, the entry is kept, once.
        const QString from = DateToIso(Utilities::GmtNow().addSecs(-1));
        window->ActionMgr()->DoClick(c.action);
        QApplication::processEvents();
        // The pointer from the first round belongs to a window that is closed by now, so it has to
        // be fetched again.
        view = dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(Said().join(" | "), "");
        const QString key = view->LogicalRecordSqlKey();
        const QString logicalRecord = window->DD_Dsp()->TablenameToLogicalRecordName(c.table);
        // A Null stamp counts as not stamped. The query runs at the call, so the lambda can be
        // defined before the entry is stored.
        const auto stampedSince = [&] {
            const Variant stamp = modAdoUtilities::ScalarQuery(
                window->Connection(), QString("select Timestamp from %1 where %2").arg(c.table, key));
            return !IsNull(stamp) && DateToIso(CDate(stamp)) >= from;
        };
        EXPECT_TRUE(view->HoldsUnstoredNewRecord());
        // Save stores nothing of it as it stands: it is not judged and stays nobody's.
        window->ActionMgr()->DoClick("FileSave");
        // Unchanged by the Save: without an edit the entry keeps its unstored state, and closing
        // could still take it away.
        EXPECT_TRUE(view->HoldsUnstoredNewRecord());
        EXPECT_EQ(Said().join(" | "), "");
        ASSERT_EQ(view->CurrentEditorKind(), "RecordEditor");
        // This edit is what turns the entry into one worth keeping; the same Save that did nothing
        // above now stores it.
        ASSERT_TRUE(TypeIntoItem(view->RecordEditor(), c.field, c.text));
        window->ActionMgr()->DoClick("FileSave");
        window->ActionMgr()->DoClick("FileClose");
        QApplication::processEvents();
        EXPECT_EQ(Said().join(" | "), "");
        // The edited item is not the one that names the entry: with Code set to "KPT",
        // AntennaTypeCode = 'EDIT ME' still finds the row.
        EXPECT_EQ(count(c.table, c.named), 1);
        EXPECT_EQ(CStr(modAdoUtilities::ScalarQuery(window->Connection(),
                                                    QString("select %1 from %2 where %3").arg(c.field, c.table, key))),
                  c.text);
        // The stamp is looked for just in kinds of record that are versioned.
        if (clsDD_Dsp::IsVersioned(logicalRecord)) {
            EXPECT_TRUE(stampedSince());
        }
        // A stored entry of that name is in the way of the next File, New, as any stored record.
        window->ActionMgr()->DoClick(c.action);
        QApplication::processEvents();
        EXPECT_EQ(Said().join(" | "), c.duplicate);
        // The command is refused with its message before any window opens, and the count below
        // shows that no second row was made.
        EXPECT_EQ(window->FormMgr()->Count(), 0);
        EXPECT_EQ(count(c.table, c.named), 1);
    }
    // A new query window closed untouched stores nothing either.
    const std::map<QString, QString> before = DatabaseText();
    window->ActionMgr()->DoClick("FileNewQuery");
    QApplication::processEvents();
    ASSERT_EQ(window->FormMgr()->Count(), 1);
    window->ActionMgr()->DoClick("FileClose");
    QApplication::processEvents();
    EXPECT_EQ(window->FormMgr()->Count(), 0);
    EXPECT_EQ(changedTables(before, DatabaseText()), "");
    NewErrorMessages();
    Finish();
}

}  // namespace

// WalkStore is still visible here, after the unnamed namespace has closed, because its names reach
// to the end of the translation unit.
TEST_F(WalkStore, AClassPickedInACellAndTakenBackWithEscStoresNothing)
{
    // The user opens the class cell, picks C, thinks better of it and presses Esc: the cell shows
    // its class again, and closing the window stores nothing (no class, no stamp, no log row).
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr) << shownTexts().join(" | ").toStdString();
    view->Tree()->SetRow(view->FindNodeByEntity("General Information"));
    QApplication::processEvents();
    ctlRecordEditor* editor = view->RecordEditor();
    ASSERT_EQ(editor->Entity(), "General Information");
    const auto scalar = [this](const QString& sql) { return CStr(modAdoUtilities::ScalarQuery(window->Connection(), sql)); };
    // Lists the stored classes of the record and its parts, one text per row with the columns
    // joined by bars. The fixed order matters, since the two lists are compared position by
    // position and the same rows in another order would look like a change.
    const auto classes = [this] {
        QStringList rows;
        RecordsetPtr rs = window->Connection()->Execute("select TableName, SqlKey, FieldName, Class from Field_Supp where "
                                                        "LogicalRecordSqlKey = 'CertificationID = 2' order by TableName, "
                                                        "SqlKey, FieldName");
        for (; !rs->IsEOF(); rs->MoveNext())
            rows << CStr(rs->Fields(0).Value()) + "|" + CStr(rs->Fields(1).Value()) + "|" + CStr(rs->Fields(2).Value()) +
                        "|" + CStr(rs->Fields(3).Value());
        return rows;
    };
    // Holds the query, not its result, so that the same count can be taken before and after.
    const QString logRows = "select count(*) from CertificationStatusLog where CertificationID = 2";
    const QStringList classesBefore = classes();
    const QString stampBefore = CStr(stored("Timestamp")), logBefore = scalar(logRows);
    const int row = editor->RowOfField("Title");
    const QString letter = editor->Grid()->TextMatrix(row, 1);
    editor->Grid()->Select(row, 1);
    QApplication::processEvents();
    qv7dcClassification* chooser = editor->ClassificationChooser();
    ASSERT_TRUE(chooser->isVisible());
    // Picks a letter other than the one shown, S for C and C for anything else. Choosing the same
    // one again would change nothing, and Esc would have nothing to take back.
    ASSERT_FALSE(ChooseByKey(chooser->Combo(), letter == "C" ? Qt::Key_S : Qt::Key_C).isEmpty());
    // Shows that the pick had already reached the grid before Esc, so the next comparison tests a
    // real undoing.
    EXPECT_NE(editor->Grid()->TextMatrix(row, 1), letter);
    // Esc has to reach the chooser's own list, so the focus is put there first, wherever the
    // choice left it.
    chooser->Combo()->setFocus();
    QTest::keyClick(chooser->Combo(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(editor->Grid()->TextMatrix(row, 1), letter);
    const int windows = window->FormMgr()->Count();
    const qsizetype before = dialogs.Shown().size();
    // Closing stores pending changes, so a pick that Esc had cleared from the cell alone would
    // still come out here.
    window->ActionMgr()->DoClick("FileClose");
    QApplication::processEvents();
    for (qsizetype i = before; i < dialogs.Shown().size(); ++i)
        ADD_FAILURE() << "closing: " << dialogs.Shown()[i].text.toStdString();
    ASSERT_EQ(window->FormMgr()->Count(), windows - 1) << "the window stays open";
    EXPECT_EQ(classes(), classesBefore);
    EXPECT_EQ(CStr(stored("Timestamp")), stampBefore);
    EXPECT_EQ(scalar(logRows), logBefore);
    NewErrorMessages();
    Finish();
}

TEST_F(WalkStore, ARefusedStoreIsSaidOncePerAttemptWithTheNextCellOpen)
{
    // Another program stores the cost comment while this one has General Information open; here the
    // user changes System Essentiality, clicks the row below (its cell editor opens with the focus),
    // clicks Save on the toolbar and cancels the refusal; then clicks [Remarks]. The refusal is a
    // real box that takes the focus from the open cell.
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 4");
    ASSERT_NE(view, nullptr) << shownTexts().join(" | ").toStdString();
    window->activateWindow();
    // Qt reports a focus widget just for an active window, and the checks of the open cell below
    // depend on it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ClickNode(view, view->FindNodeByEntity("General Information"));
    ctlRecordEditor* editor = view->RecordEditor();
    ASSERT_EQ(editor->Entity(), "General Information");
    // Turns Null into empty text, so a column without a value can be read before and after and
    // compared.
    const auto scalar = [this](const QString& field) {
        const Variant v = modAdoUtilities::ScalarQuery(window->Connection(),
                                                       "select " + field + " from Certification where CertificationID = 4");
        return IsNull(v) ? QString() : CStr(v);
    };
    const QString essentiality = scalar("SystemEssentiality");
    // Writes to the database file from outside the window's connection, with a new stamp, after
    // the record was opened. The editor therefore still holds the old stamp, which is what makes
    // the user's store a conflict.
    OtherWriter other(folder + "/KAVLO.mdb",
                      {"update Certification set SystemCostComment = 'Theirs', Timestamp = '2030-01-02 03:04:05' "
                       "where CertificationID = 4"},
                      0);
    // The other write has to be complete before the user's change begins, or the conflict would
    // depend on timing.
    ASSERT_EQ(other.Finish(), "");
    const int row = editor->RowOfField("SystemEssentiality");
    ASSERT_GT(row, 0);
    ClickCell(editor->Grid(), row, 2);
    ASSERT_EQ(editor->GridRow(), row);
    ASSERT_TRUE(Type(editor->CurrentDataControl(), "Ours"));
    // The typing in the row above is still unstored when this second cell opens.
    ClickCell(editor->Grid(), row + 1, 2);
    ASSERT_EQ(editor->GridRow(), row + 1);
    QWidget* next = editor->CurrentDataControl();
    ASSERT_TRUE(next && next->isVisible());
    // Sets the stage for the test: the focus must be inside the open cell, so that the box takes
    // it away and gives it back. Without this the test could pass without touching the case it is
    // about.
    ASSERT_TRUE(next->isAncestorOf(QApplication::focusWidget()));
    NewErrorMessages();

    // Installed this late so that the steps above run with the scripted service; from here to the
    // end of the test message boxes are real.
    ShownMessageBoxes boxes(dialogs);
    // The action is found by its object name, and the toolbar's widget for it takes a true mouse
    // click, focus changes included, where a call of the command would bring none.
    QAction* save = window->Toolbar()->findChild<QAction*>("Save");
    ASSERT_NE(save, nullptr);
    // Queued before the click, because the box may be up and waiting while the click is still
    // being handled.
    boxes.Answer(QMessageBox::Cancel);
    QTest::mouseClick(window->Toolbar()->widgetForAction(save), Qt::LeftButton);
    // Gives a second box set off by the returning focus time to appear, so that the count of one
    // below means something.
    QTest::qWait(200);
    QStringList said = boxes.TakeTexts();
    ASSERT_EQ(said.size(), 1) << said.join(" | ").toStdString();
    EXPECT_TRUE(said.first().contains("was changed by another user or program")) << said.first().toStdString();

    // No box is expected now. Two answers are queued all the same, so that boxes that do come are
    // cancelled and show up in the texts, instead of being met with their default button.
    boxes.Answer(QMessageBox::Cancel);
    boxes.Answer(QMessageBox::Cancel);
    const int remarks = view->FindNodeByEntity("Remarks");
    ClickNode(view, remarks);
    QTest::qWait(200);
    said = boxes.TakeTexts();
    EXPECT_EQ(said, QStringList{}) << said.join(" | ").toStdString();
    // The earlier Cancel gave up the change, so nothing is left to hold the user on the node.
    EXPECT_EQ(view->CurrentRow(), remarks);
    // The other program's comment stands and the user's "Ours" was not written over the former
    // value.
    EXPECT_EQ(scalar("SystemCostComment"), "Theirs");
    EXPECT_EQ(scalar("SystemEssentiality"), essentiality);
    NewErrorMessages();
    Finish();
}

// A date typed into an item that its box shows as invalid, then another node clicked: the user is
// told in words naming the item; OK goes back to it with the typing in its box, Cancel abandons
// the typing and moves on. Nothing of it is stored, and the record is not stamped.
TEST_F(WalkStore, ATypedValueItsBoxRefusesIsRefusedInWordsAndNeitherStoredNorStamped)
{
    struct Case {
        const char* cert;
        const char* entity;
        const char* key;  // the node's row; nullptr for the certification's own
        const char* table;
        const char* field;
        const char* label;
    };
    // One case edits the certification's own row, the other a row of a table below it; in both,
    // the stamp and the log watched are the certification's.
    const Case cases[] = {
        {"CertificationID = 4", "General Information", nullptr, "Certification", "TargetDateApproval", "Target Approval Date"},
        {"CertificationID = 1", "Attachment", "CertificationAttachmentID = 1", "CertificationAttachment", "DateofAttachment",
         "Date Attached"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        frmTreeView* view = OpenRecord("FileOpenCertification", c.cert);
        ASSERT_NE(view, nullptr) << shownTexts().join(" | ").toStdString();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Opens the branches from the root down, so that a node lying under a closed one can be
        // clicked.
        view->ExpandSubtree(0);
        const int node = c.key ? view->FindNode(c.entity, c.key) : view->FindNodeByEntity(c.entity);
        ASSERT_GE(node, 0);
        // The condition that finds the edited row. In the second case it is
        // CertificationAttachmentID = 1, while the stamp and the log are looked up by
        // CertificationID = 1.
        const QString rowKey = c.key ? QString::fromLatin1(c.key) : QString::fromLatin1(c.cert);
        const auto scalar = [&](const QString& sql) {
            const Variant v = modAdoUtilities::ScalarQuery(window->Connection(), sql);
            // Null gets a text of its own, so a change from Null to empty text would show in the
            // comparison.
            return IsNull(v) ? QStringLiteral("(Null)") : CStr(v);
        };
        // Takes the item's value, the certification's stamp and its number of log rows together,
        // so one comparison shows whether a refused value left any trace.
        const auto state = [&] {
            return QStringList{
                scalar("select " + QString::fromLatin1(c.field) + " from " + c.table + " where " + rowKey),
                scalar(QStringLiteral("select Timestamp from Certification where ") + c.cert),
                scalar(QStringLiteral("select count(*) from CertificationStatusLog where ") + c.cert)};
        };
        const QStringList before = state();
        ClickNode(view, node);
        ctlRecordEditor* editor = view->RecordEditor();
        const int row = editor->RowOfField(c.field);
        ASSERT_GT(row, 0);
        ClickCell(editor->Grid(), row, 2);
        ASSERT_EQ(editor->GridRow(), row);
        QWidget* box = QApplication::focusWidget();
        // The typing goes to whatever has the focus, so this makes sure that it is a box inside
        // the item's control. A new case needs an item whose focus lands in a line edit, as the
        // cast below relies on it.
        ASSERT_TRUE(box && editor->CurrentDataControl()->isAncestorOf(box));
        // Selected first, so that the typing replaces the old date instead of being added to it.
        static_cast<QLineEdit*>(box)->selectAll();
        // No date however it is read: there is no month 13 or 45, and no day 45.
        QTest::keyClicks(box, "13/45/2020");
        NewErrorMessages();
        // Emptied here, so that the texts read after the click hold just the refusal.
        dialogs.ClearShown();

        // OK: back at the item, the typing in its box.
        const int other = view->FindNodeByEntity("Remarks");
        // Set before the click, since the question is asked while the click is being handled.
        dialogs.Answer(vbOK);
        ClickNode(view, other);
        QStringList said = shownTexts();
        ASSERT_EQ(said.size(), 1) << said.join(" | ").toStdString();
        EXPECT_TRUE(said[0].startsWith(QString::fromLatin1(c.label) + " is invalid.")) << said[0].toStdString();
        EXPECT_TRUE(said[0].contains("\"13/45/2020\"")) << said[0].toStdString();
        // The tree stays on the node although another was clicked: the refusal stops the move as
        // well as the store.
        EXPECT_EQ(view->CurrentRow(), node);
        EXPECT_EQ(editor->GridRow(), row);
        auto* units = qobject_cast<StdUnits2*>(editor->CurrentDataControl());
        ASSERT_NE(units, nullptr);
        EXPECT_EQ(units->ValueBox()->text(), "13/45/2020");
        EXPECT_EQ(QApplication::focusWidget(), units->ValueBox()) << "the user goes back to the item";
        EXPECT_EQ(state(), before);

        // Cancel: the typing is given up and the node left.
        dialogs.ClearShown();
        dialogs.Answer(vbCancel);
        // The same click again, so the second refusal shows that OK had kept the typing as an open
        // change.
        ClickNode(view, other);
        said = shownTexts();
        ASSERT_EQ(said.size(), 1) << said.join(" | ").toStdString();
        EXPECT_TRUE(said[0].startsWith(QString::fromLatin1(c.label) + " is invalid.")) << said[0].toStdString();
        EXPECT_EQ(view->CurrentRow(), other);
        EXPECT_EQ(state(), before);
        ClickNode(view, node);
        // Coming back loads the node from the database, so the abandoned text must be gone from
        // the grid too.
        EXPECT_NE(editor->Grid()->TextMatrix(row, 2), "13/45/2020");
        NewErrorMessages();
        Leave(view);
    }
    Finish();
}
