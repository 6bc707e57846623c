// The walk of a certification's row dialogs by keys and buttons, as the user goes: Enter in the
// value box saves the row (or says, in the user's words, why it cannot), and Up and Down put the
// remarks in another order with their classes.
#include "ProgramWalk.h"

#include "controls/ui/qv7dcClassification.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/ctlRecordEditor.h"
#include "editors/ui/frmRecordEditor.h"
#include "platform/grid/FlexGrid.h"
#include "shared/modAdoUtilities.h"
#include "tree/ui/frmTreeView.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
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
        if (auto* combo = qobject_cast<QComboBox*>(stage); combo && combo->view()->isVisible())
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

}  // namespace
