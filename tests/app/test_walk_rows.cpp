// The walk of a certification's row dialogs by keys and buttons, as the user goes: Enter in the
// value box saves the row (or says, in the user's words, why it cannot), Up and Down put the
// remarks in another order with their classes, and each row dialog opens with the keys in its
// first value that may be edited, from where Tab goes round the places that take them.
#include "ProgramWalk.h"

#include "XKeys.h"
#include "allocation/clsToaWorkspace.h"
#include "allocation/ui/frmTOA.h"
#include "controls/ui/qv7dcClassification.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/ctlRecordEditor.h"
#include "editors/ui/frmRecordEditor.h"
#include "platform/grid/FlexGrid.h"
#include "shared/modAdoUtilities.h"
#include "shell/clsAccessRights.h"
#include "tree/ui/frmTreeView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

class WalkRows : public ProgramWalk
{
protected:
    void SetUp() override
    {
        certifier = false;
        ProgramWalk::SetUp();
    }
    QString stored(const QString& sql)
    {
        const Variant v = modAdoUtilities::ScalarQuery(window->Connection(), sql);
        return IsNull(v) || IsEmpty(v) ? QStringLiteral("<none>") : CStr(v);
    }
    // The value box of an item, entered as the user clicks into it.
    static QWidget* enter(ctlRecordEditor* editor, const char* field)
    {
        editor->Grid()->Select(editor->RowOfField(field), 2);
        QApplication::processEvents();
        QWidget* control = editor->CurrentDataControl();
        QWidget* box = control ? control->findChild<QLineEdit*>() : nullptr;
        if (auto* combo = control ? control->findChild<QComboBox*>() : nullptr; combo && !box)
            box = combo;
        if (box)
            box->setFocus();
        QApplication::processEvents();
        return box;
    }
    // A key pressed where the focus is, as the keyboard does.
    static void press(Qt::Key key)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
        QApplication::processEvents();
    }

    // A row dialog as the user meets it: how it opens and where the keys go in it.
    struct RowDialog {
        const char* where;
        const char* title;
        // Where the keys stand as it opens, then after each Tab, until they are back there.
        QStringList round;
        // Typed as it opens (a Space, letters, digits), and the first value it then shows; none
        // for a value chosen from a list.
        const char* keys;
        const char* typed;
    };
    // Where the keys stand, as the user sees it: an item's value ("Remark"), a button of it
    // ("Remark ..."), both shown over the item's row; the grid with its cursor on a shown item and
    // no control over it ("grid at Remark"); a button of the dialog by its caption ("Save").
    // Anything else is named by what it is.
    static QString keysAt(frmRecordEditor* form)
    {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return QStringLiteral("(nowhere)");
        ctlRecordEditor* editor = form->Editor();
        FlexGrid* grid = editor->Grid();
        if (focus == grid) {
            const int row = grid->Row();
            if (row < grid->FixedRows() || row >= grid->Rows() || grid->RowHidden(row))
                return QStringLiteral("grid without an item");
            if (editor->CurrentDataControl() && editor->CurrentDataControl()->isVisible())
                return QStringLiteral("grid under a control");
            return QStringLiteral("grid at ") + grid->TextMatrix(row, 4);
        }
        if (focus == editor->Description())
            return QStringLiteral("description");
        QWidget* control = editor->CurrentDataControl();
        if (control && control->isAncestorOf(focus)) {
            const int row = editor->GridRow();
            const QString field = row > 0 ? grid->TextMatrix(row, 4) : QStringLiteral("no item");
            if (!focus->isVisible() || grid->Row() != row || grid->RowHidden(row))
                return field + QStringLiteral(" unseen");
            return qobject_cast<QAbstractButton*>(focus) ? field + QStringLiteral(" ...") : field;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(focus); button && form->isAncestorOf(button))
            return button->text().remove(QLatin1Char('&'));
        return QString::fromLatin1(focus->metaObject()->className()) + QLatin1Char(' ') + focus->objectName();
    }
    // Checks the dialog the grid editor opened against what the user should meet, then cancels it.
    void checkRowDialog(frmRecordEditor* form, const RowDialog& c)
    {
        form->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form; }));
        EXPECT_EQ(form->windowTitle(), c.title);
        ASSERT_FALSE(c.round.isEmpty());
        EXPECT_EQ(keysAt(form), c.round.first());
        if (c.keys) {
            // Typing goes into the value and Space types a blank: nothing else takes them.
            for (const char key : std::string(c.keys))
                testsupport::XKeyClick(Qt::Key(QChar::fromLatin1(key).toUpper().unicode()), Qt::NoModifier,
                                       QString(QChar::fromLatin1(key)));
            EXPECT_TRUE(form->isVisible());
            auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            EXPECT_EQ(box ? box->text() : QStringLiteral("(no value box)"), QString::fromLatin1(c.typed));
        }
        QStringList round{keysAt(form)};
        for (int i = 1; i < c.round.size(); ++i) {
            testsupport::XKeyClick(Qt::Key_Tab);
            round << keysAt(form);
        }
        EXPECT_EQ(round.join(" > "), c.round.join(" > "));
        QTest::mouseClick(form->CancelButton(), Qt::LeftButton);
        EXPECT_FALSE(form->isVisible());
    }
};

TEST_F(WalkRows, EnterInAStageRowsValueSavesItOrSaysWhyNot)
{
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 5");
    ASSERT_NE(view, nullptr) << shownTexts().join(" | ").toStdString();
    ClickNode(view, view->FindNodeByEntity("Stage Start Dates"));
    ASSERT_EQ(view->CurrentEditorKind(), "GridEditor");
    Said();
    QStringList saidInside;
    bool closed = false;
    dialogs.OnModal("frmRecordEditor", [&](QObject* d) {
        auto* form = qobject_cast<frmRecordEditor*>(d);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        CheckWindow(form, "Stage Start Dates, New");
        ctlRecordEditor* editor = form->Editor();
        // A date typed, Enter: the stage is still the row's stand-in.
        QWidget* date = enter(editor, "StartDate");
        EXPECT_NE(date, nullptr);
        QTest::keyClicks(date, "3/1/2026");
        press(Qt::Key_Return);
        saidInside = Said();
        // The stage chosen from its list by its first letter, back to the date, Enter.
        QWidget* stage = enter(editor, "Stage");
        EXPECT_NE(stage, nullptr);
        press(Qt::Key_2);
        // The list the letter dropped down is closed, which takes its entry (the box typed into
        // is the list's own text field).
        auto* combo = qobject_cast<QComboBox*>(stage);
        if (!combo && stage)
            combo = qobject_cast<QComboBox*>(stage->parentWidget());
        if (combo && combo->view()->isVisible())
            combo->hidePopup();
        enter(editor, "StartDate");
        press(Qt::Key_Return);
        closed = !form->isVisible();
        if (!closed) {
            form->Cancel();
            return int(ModalRejected);
        }
        return int(ModalAccepted);
    });
    QTest::mouseClick(view->GridEditor()->AddButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(saidInside, QStringList{"Please give the new row its Stage: \"99\" only holds its place until you do."});
    EXPECT_TRUE(closed);
    EXPECT_EQ(Said(), QStringList{});
    EXPECT_EQ(stored("select count(*) from StageStart where CertificationID = 5"), "1");
    EXPECT_EQ(stored("select StartDate from StageStart where CertificationID = 5 and Stage = 2"), "3/1/2026");
    Finish();
}

TEST_F(WalkRows, RemarksMoveUpAndDownWithTheirClasses)
{
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 5");
    ASSERT_NE(view, nullptr) << shownTexts().join(" | ").toStdString();
    ClickNode(view, view->FindNodeByEntity("Remarks"));
    ASSERT_EQ(view->CurrentEditorKind(), "GridEditor");
    ctlGridEditor* grid = view->GridEditor();
    // Two remarks added as the user adds them, the first one confidential.
    for (const char* remark : {"First remark", "Second remark"}) {
        dialogs.OnModal("frmRecordEditor", [&](QObject* d) {
            auto* form = qobject_cast<frmRecordEditor*>(d);
            form->show();
            EXPECT_TRUE(QTest::qWaitForWindowActive(form));
            ctlRecordEditor* editor = form->Editor();
            QWidget* box = enter(editor, "Remark");
            EXPECT_NE(box, nullptr);
            QTest::keyClicks(box, remark);
            if (QLatin1String(remark) == QLatin1String("First remark")) {
                editor->Grid()->Select(editor->RowOfField("Remark"), 1);
                QApplication::processEvents();
                QComboBox* classes = editor->ClassificationChooser()->Combo();
                classes->setFocus();
                QTest::keyClick(classes, Qt::Key_C);
            }
            QTest::mouseClick(form->OKButton(), Qt::LeftButton);
            return int(form->isVisible() ? ModalRejected : ModalAccepted);
        });
        QTest::mouseClick(grid->AddButton(), Qt::LeftButton);
        QApplication::processEvents();
    }
    Said();
    const QString classed = "select Remark from CertificationRemark where CertificationID = 5 and Ord = "
                            "(select val(mid(SqlKey, instr(SqlKey, 'Ord = ') + 6)) from Field_Supp "
                            "where TableName = 'CertificationRemark')";
    ASSERT_EQ(stored(classed), "First remark");
    const auto listed = [&] {
        QStringList texts;
        for (int r = grid->Grid()->FixedRows(); r < grid->Grid()->Rows(); ++r)
            texts << grid->Grid()->TextMatrix(r, grid->Grid()->ColIndex("Remark"));
        return texts.join(" / ");
    };
    ASSERT_EQ(listed(), "First remark / Second remark");
    grid->SetGridRow(grid->Grid()->FixedRows());
    QTest::mouseClick(grid->DownButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Said(), QStringList{});
    EXPECT_EQ(listed(), "Second remark / First remark");
    EXPECT_EQ(grid->GridRow(), grid->Grid()->FixedRows() + 1);
    EXPECT_EQ(stored(classed), "First remark");
    QTest::mouseClick(grid->UpButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Said(), QStringList{});
    EXPECT_EQ(listed(), "First remark / Second remark");
    EXPECT_EQ(stored(classed), "First remark");
    Finish();
}

// Each row dialog of a certification, for a new row and for a stored one, opens with the keys in
// the value of its first item that may be edited: typing goes into it, a Space types a blank
// (pressing no button), and a new row's stand-in is replaced by what is typed, where a stored value
// is added to. Tab goes round the values, the grid, Save and Cancel, and back into the first value,
// passing by the item's description.
TEST_F(WalkRows, EachRowDialogOpensWithTheKeysInItsFirstValue)
{
    struct Case {
        const char* record;
        const char* node;
        bool add;  // New, else Modify on the first row
        RowDialog dialog;
    };
    const QStringList remarkRound{"Remark", "Remark ...", "grid at Remark", "Save", "Cancel", "Remark"};
    const QStringList contactRound{"PointOfContact", "PointOfContact ...", "grid at PointOfContact", "Save", "Cancel",
                                   "PointOfContact"};
    const QStringList stageRound{"Stage", "StartDate", "grid at StartDate", "Save", "Cancel", "Stage"};
    const Case cases[] = {
        {"CertificationID = 2", "Remarks", true, {"a new remark", "Edit Remark", remarkRound, " x", " x"}},
        {"CertificationID = 2", "Remarks", false,
         {"a stored remark", "Edit Remark", remarkRound, " x",
          "Replaces the radar removed in 2019; same site and antenna tower. x"}},
        // A new contact's stand-in is replaced.
        {"CertificationID = 2", "Points of Contact", true,
         {"a new contact", "Edit Point of Contact", contactRound, " x", " x"}},
        {"CertificationID = 2", "Points of Contact", false,
         {"a stored contact", "Edit Point of Contact", contactRound, " x",
          "Lt. Cmdr. J. Okafor, NAF Harbor Point Air Operations, (757) 555-0188 x"}},
        {"CertificationID = 2", "Stage Start Dates", true,
         {"a new stage start", "Edit Stage Start", stageRound, nullptr, nullptr}},
        {"CertificationID = 2", "Stage Start Dates", false,
         {"a stored stage start", "Edit Stage Start", stageRound, nullptr, nullptr}},
    };
    const auto database = DatabaseText();
    QString open;
    frmTreeView* view = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog.where);
        if (open != c.record) {
            window->ActionMgr()->DoClick("FileCloseAll");
            view = OpenRecord("FileOpenCertification", c.record);
            open = c.record;
        }
        ASSERT_NE(view, nullptr) << shownTexts().join(" | ").toStdString();
        ClickNode(view, view->FindNodeByEntity(c.node));
        ASSERT_EQ(view->CurrentEditorKind(), "GridEditor");
        ctlGridEditor* grid = view->GridEditor();
        int opened = 0;
        dialogs.OnModal("frmRecordEditor", [&](QObject* d) {
            ++opened;
            auto* form = qobject_cast<frmRecordEditor*>(d);
            checkRowDialog(form, c.dialog);
            return int(ModalRejected);
        });
        if (!c.add)
            grid->SetGridRow(grid->Grid()->FixedRows());
        QAbstractButton* button = c.add ? grid->AddButton() : grid->ModifyButton();
        EXPECT_TRUE(button->isVisible() && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(opened, 1);
    }
    window->ActionMgr()->DoClick("FileCloseAll");
    // Cancel stored nothing.
    EXPECT_EQ(DatabaseText(), database);
    Finish();
}

// The band dialog of a table of allocation (Tools, TOA..., Bands) opens with the keys in its first
// value that may be edited, and Tab passes by the lower edge the editor works out.
TEST_F(WalkRows, TheBandDialogOpensWithTheKeysInItsFirstValue)
{
    window->AccessRights()->AddAccessRight(clsAccessRights::Certifier());
    const QStringList round{"AllocationSeq", "HighFreq", "grid at HighFreq", "OK", "Cancel", "AllocationSeq"};
    struct Case {
        bool add;
        RowDialog dialog;
    } cases[] = {
        {true, {"a new band", "Edit Allocation Frequency", round, "2", "552"}},
        {false, {"a stored band", "Edit Allocation Frequency", round, "2", "12"}},
    };
    int editors = 0;
    dialogs.OnModal("frmTOA", [&](QObject* d) {
        auto* w = static_cast<frmTOA*>(d);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        w->Tabs()->setCurrentIndex(ToaTabBands);
        QApplication::processEvents();
        ctlGridEditor* bands = w->Editor(4);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.dialog.where);
            int opened = 0;
            dialogs.OnModal("frmRecordEditor", [&](QObject* o) {
                ++opened;
                checkRowDialog(static_cast<frmRecordEditor*>(o), c.dialog);
                return int(ModalRejected);
            });
            if (!c.add)
                bands->SetGridRow(bands->Grid()->FixedRows());
            QAbstractButton* button = c.add ? bands->AddButton() : bands->ModifyButton();
            EXPECT_TRUE(button->isVisible() && button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(opened, 1);
        }
        w->CancelButton()->click();
        ++editors;
        return int(ModalRejected);
    });
    window->ActionMgr()->DoClick("ToolsToa");
    EXPECT_EQ(editors, 1);
    Finish();
}

// A new stage row opens in its Stage, which holds the row's stand-in: Tab passes it on to the date
// without putting anything in its place, and Save then asks for the stage, with the keys back in
// it, where a digit chooses one and Save stores the row.
TEST_F(WalkRows, ANewRowsStandInStaysAsTheKeysPassItsList)
{
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 5");
    ASSERT_NE(view, nullptr) << shownTexts().join(" | ").toStdString();
    ClickNode(view, view->FindNodeByEntity("Stage Start Dates"));
    ASSERT_EQ(view->CurrentEditorKind(), "GridEditor");
    Said();
    QStringList said;
    QString stage, shown, keysThen;
    dialogs.OnModal("frmRecordEditor", [&](QObject* d) {
        auto* form = qobject_cast<frmRecordEditor*>(d);
        form->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form; }));
        EXPECT_EQ(keysAt(form), "Stage");
        testsupport::XKeyClick(Qt::Key_Tab);
        EXPECT_EQ(keysAt(form), "StartDate");
        QTest::keyClicks(QApplication::focusWidget(), "3/1/2026");
        stage = CStr(form->DataRecord()->Fields("Stage").Value());
        shown = form->Editor()->Grid()->TextMatrix(form->Editor()->RowOfField("Stage"), 2);
        testsupport::XKeyClick(Qt::Key_Return);
        said = Said();
        EXPECT_TRUE(form->isVisible());
        // The keys are back in the stage, where its first digit chooses it and Enter takes it.
        keysThen = keysAt(form);
        testsupport::XKeyClick(Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
        if (QWidget* list = QApplication::activePopupWidget())
            QTest::keyClick(list->focusWidget() ? list->focusWidget() : list, Qt::Key_Return);
        QApplication::processEvents();
        testsupport::XKeyClick(Qt::Key_Tab);
        testsupport::XKeyClick(Qt::Key_Return);
        const bool open = form->isVisible();
        if (open)
            form->Cancel();
        return int(open ? ModalRejected : ModalAccepted);
    });
    QTest::mouseClick(view->GridEditor()->AddButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(stage, "99");
    EXPECT_EQ(shown, "99");
    EXPECT_EQ(said, QStringList{"Please give the new row its Stage: \"99\" only holds its place until you do."});
    EXPECT_EQ(keysThen, "Stage");
    EXPECT_EQ(Said(), QStringList{});
    EXPECT_EQ(stored("select count(*) from StageStart where CertificationID = 5"), "1");
    EXPECT_EQ(stored("select StartDate from StageStart where CertificationID = 5 and Stage = 3"), "3/1/2026");
    Finish();
}

}  // namespace
