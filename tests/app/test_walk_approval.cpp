// The approval window as a review engineer and a certifier meet it on the demo certifications: a
// policy added to the library through its edit dialog, taken as a recommendation, and the window
// closed from its title bar or with Esc, which ask as Close does and store nothing on No.
#include "ProgramWalk.h"
#include "PressEscape.h"

#include "approval/ui/frmCertify.h"
#include "approval/ui/frmEditPolicies.h"
#include "approval/ui/frmPolicies.h"
#include "controls/ui/StdUnits2.h"
#include "controls/ui/ctlGenericMemoBox.h"
#include "controls/ui/qv7dcTextBox.h"
#include "platform/grid/FlexGrid.h"
#include "shell/clsAccessRights.h"
#include "tree/ui/frmTreeView.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using WalkApproval = ProgramWalk;

TEST_F(WalkApproval, APolicyIsAddedAndTakenAndClosingFromTheTitleBarStoresNothingUnasked)
{
    window->AccessRights()->AddAccessRight(clsAccessRights::ReviewEngineer());
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(0);
    const auto stored = [this](const QString& sql) {
        return CStr(window->Connection()->Execute(sql)->Fields(0).Value());
    };
    const QString comments = stored("select count(*) from ApprovalComment where CertificationID = 2");
    int edits = 0, libraries = 0, approvals = 0;
    dialogs.OnModal("frmEditPolicies", [&](QObject* d) {
        auto* e = static_cast<frmEditPolicies*>(d);
        e->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(e));
        CheckDialogSize(e);
        for (QWidget* f : std::initializer_list<QWidget*>{e->ReferenceBox(), e->LowFreqBox(), e->HighFreqBox(),
                                                          e->PolicyBox()})
            EXPECT_TRUE(f->isVisible() && f->height() >= f->fontMetrics().height()) << f->metaObject()->className();
        QTest::keyClicks(e->ReferenceBox()->ValueBox(), "Walk 1");
        QTest::keyClicks(e->LowFreqBox()->findChild<QLineEdit*>("txtValue"), "100");
        QTest::keyClicks(e->HighFreqBox()->findChild<QLineEdit*>("txtValue"), "30000");
        QTest::keyClicks(e->PolicyBox()->ValueBox(), "Walk policy for every band.");
        QTest::mouseClick(e->OkButton(), Qt::LeftButton);
        ++edits;
        return int(ModalAccepted);
    });
    dialogs.OnModal("frmPolicies", [&](QObject* d) {
        auto* p = static_cast<frmPolicies*>(d);
        p->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(p));
        CheckHeadings(p, "Policies");
        p->AddButton()->click();
        EXPECT_EQ(p->Grid()->TextMatrix(p->Grid()->Row(), 4), "Walk policy for every band.");
        p->OkButton()->click();
        ++libraries;
        return int(ModalAccepted);
    });
    dialogs.OnModal("frmCertify", [&](QObject* d) {
        auto* w = static_cast<frmCertify*>(d);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        w->PolicyButton()->click();
        EXPECT_TRUE(w->ApplyButton()->isEnabled());
        // The window manager's close box: the question of Close, No stores nothing and leaves.
        dialogs.Answer(vbNo);
        w->close();
        EXPECT_FALSE(w->isVisible());
        ++approvals;
        return int(ModalAccepted);
    });
    const int row = view->FindNodeByEntity("Operating Characteristics");
    ASSERT_GE(row, 0);
    ClickNode(view, row);
    EXPECT_EQ(approvals, 1);
    EXPECT_EQ(libraries, 1);
    EXPECT_EQ(edits, 1);
    EXPECT_TRUE(std::any_of(dialogs.Shown().begin(), dialogs.Shown().end(),
                            [](const auto& r) { return r.text == "Changes not saved.  Save now?"; }));
    EXPECT_EQ(stored("select Reference & '|' & LowFreq & '|' & HighFreq from Policy where Policy = 'Walk policy for "
                     "every band.'"),
              "Walk 1|100000000|30000000000");
    EXPECT_EQ(stored("select count(*) from ApprovalComment where CertificationID = 2"), comments);
    for (const QString& e : NewErrorMessages())
        ADD_FAILURE() << e.toStdString();
    Finish();
}

// Esc in the approval window is its way out, as Close is: with a mode unticked it asks, No leaves
// without storing anything (the certifier's narrowed power and the recommendations stay as
// they were); with nothing pending it closes at once.
TEST_F(WalkApproval, EscAsksAsCloseDoesAndNoStoresNothing)
{
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 3");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(0);
    window->Connection()->Execute("update RequestedModes set AcceptedPower = 25 where ReqModeID = 11");
    const std::map<QString, QString> before = DatabaseText();
    struct Case {
        const char* name;
        bool untick;
    } cases[] = {{"a mode unticked", true}, {"nothing pending", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool leftOpen = true, pending = false;
        dialogs.OnModal("frmCertify", [&](QObject* d) {
            auto* w = static_cast<frmCertify*>(d);
            w->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
            FlexGrid* g = w->ModesGrid();
            if (c.untick) {
                for (int r = g->FixedRows(); r < g->Rows(); ++r)
                    if (w->ModeAt(r).reqModeId == 11) {
                        const QModelIndex cell = g->model()->index(r - g->FixedRows(), w->ModesCol(ApprovalColumns::Accepted));
                        g->model()->setData(cell, Qt::Unchecked, Qt::CheckStateRole);
                    }
                dialogs.Answer(vbNo);
            }
            pending = w->ApplyButton()->isEnabled();
            g->setFocus();
            return testsupport::PressEscape(w, &leftOpen);
        });
        dialogs.ClearShown();
        const int row = view->FindNodeByEntity("Operating Characteristics");
        ASSERT_GE(row, 0);
        ClickNode(view, row);
        EXPECT_EQ(pending, c.untick);
        EXPECT_FALSE(leftOpen);
        QStringList asked;
        for (const DialogRecord& r : dialogs.Shown())
            if (r.kind == "MsgBox")
                asked << r.text;
        EXPECT_EQ(asked, c.untick ? QStringList({"Changes not saved.  Save now?"}) : QStringList());
        EXPECT_TRUE(DatabaseText() == before) << "nothing stored";
    }
    for (const QString& e : NewErrorMessages())
        ADD_FAILURE() << e.toStdString();
    Finish();
}
