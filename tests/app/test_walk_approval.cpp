// The approval window as a review engineer and a certifier meet it on the demo certifications: a
// policy added to the library through its edit dialog, taken as a recommendation, and the window
// closed from its title bar or with Esc, which ask as Close does and store nothing on No; and
// with a second program changing the libraries and the certification meanwhile.
#include "ProgramWalk.h"
#include "PressEscape.h"

#include "approval/ui/frmCertify.h"
#include "approval/ui/frmEditPolicies.h"
#include "approval/ui/frmPolicies.h"
#include "controls/ui/StdUnits2.h"
#include "controls/ui/ctlGenericMemoBox.h"
#include "controls/ui/qv7dcTextBox.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/frmGridEditor.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "shell/clsAccessRights.h"
#include "tree/ui/frmTreeView.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using WalkApproval = ProgramWalk;

// Plays the user in the approval window by registering, per window class name, a callback that
// runs while that modal window is up. Each test first opens a certification, reads the stored
// values it will compare against, registers its callbacks and only then clicks the "Operating
// Characteristics" node, which brings up the approval window. Library and edit windows opened from
// there run their own callbacks nested inside the outer one. The click returns once all of that is
// over, so the checks after it read counters, recorded messages and the database in their final
// state.
TEST_F(WalkApproval, APolicyIsAddedAndTakenAndClosingFromTheTitleBarStoresNothingUnasked)
{
    window->AccessRights()->AddAccessRight(clsAccessRights::ReviewEngineer());
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(0);
    // Returns the first field of the first row as text, so each query passed in has to yield a
    // row.
    const auto stored = [this](const QString& sql) {
        return CStr(window->Connection()->Execute(sql)->Fields(0).Value());
    };
    const QString comments = stored("select count(*) from ApprovalComment where CertificationID = 2");
    // An expectation inside a callback that never ran would pass unnoticed, so each callback
    // counts its runs and the counts are checked after the click.
    int edits = 0, libraries = 0, approvals = 0;
    dialogs.OnModal("frmEditPolicies", [&](QObject* d) {
        auto* e = static_cast<frmEditPolicies*>(d);
        e->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(e));
        CheckDialogSize(e);
        // A box squeezed below one text line of its own font fails here, even though it still
        // counts as visible.
        for (QWidget* f : std::initializer_list<QWidget*>{e->ReferenceBox(), e->LowFreqBox(), e->HighFreqBox(),
                                                          e->PolicyBox()})
            EXPECT_TRUE(f->isVisible() && f->height() >= f->fontMetrics().height()) << f->metaObject()->className();
        QTest::keyClicks(e->ReferenceBox()->ValueBox(), "Walk 1");
        // The frequencies are typed in a unit a million times larger than the stored one: 100 here
        // is read back from the table as 100000000, and 30000 as 30000000000.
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
        // The edit dialog's callback runs to its end inside this click, so the next line already
        // finds the new policy in the current row, with its text in column 4.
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
        // Taking the policy has to leave a pending change; without one, closing would have nothing
        // to ask about.
        EXPECT_TRUE(w->ApplyButton()->isEnabled());
        // The window manager's close box: the question of Close, No stores nothing and leaves.
        dialogs.Answer(vbNo);
        // The question comes up during this call, so its answer has to be queued beforehand.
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
    // Looks for the question anywhere among the recorded dialogs, since the nested windows are
    // recorded there too.
    EXPECT_TRUE(std::any_of(dialogs.Shown().begin(), dialogs.Shown().end(),
                            [](const auto& r) { return r.text == "Changes not saved.  Save now?"; }));
    // The policy stays in the library although No was answered: that answer drops only the
    // recommendation taken from it, which the unchanged comment count below confirms.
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
    // Gives mode 11 a narrowed power that a wrong store could overwrite. It has to come before the
    // snapshot, or the comparison would differ by this very update.
    window->Connection()->Execute("update RequestedModes set AcceptedPower = 25 where ReqModeID = 11");
    // Both passes compare with this one snapshot, so the second also notices anything the first
    // left behind.
    const std::map<QString, QString> before = DatabaseText();
    struct Case {
        const char* name;
        bool untick;
    } cases[] = {{"a mode unticked", true}, {"nothing pending", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting leftOpen as true makes the check after the click fail if the callback never
        // runs.
        bool leftOpen = true, pending = false;
        // Registered anew in each pass because it captures leftOpen and pending, which live only
        // for that pass.
        dialogs.OnModal("frmCertify", [&](QObject* d) {
            auto* w = static_cast<frmCertify*>(d);
            w->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
            FlexGrid* g = w->ModesGrid();
            if (c.untick) {
                for (int r = g->FixedRows(); r < g->Rows(); ++r)
                    if (w->ModeAt(r).reqModeId == 11) {
                        // Grid rows count the fixed heading rows and model rows do not: with one
                        // fixed row, grid row 3 is model row 2.
                        const QModelIndex cell = g->model()->index(r - g->FixedRows(), w->ModesCol(ApprovalColumns::Accepted));
                        g->model()->setData(cell, Qt::Unchecked, Qt::CheckStateRole);
                    }
                // An answer is queued only where a question is expected; a question in the other
                // case shows up in the list compared below.
                dialogs.Answer(vbNo);
            }
            // Read before Esc, while the window still holds its pending state.
            pending = w->ApplyButton()->isEnabled();
            g->setFocus();
            return testsupport::PressEscape(w, &leftOpen);
        });
        // Without this, the question recorded in the first pass would count against the second,
        // which expects none.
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
        // Comparing whole lists also catches a question asked twice.
        EXPECT_EQ(asked, c.untick ? QStringList({"Changes not saved.  Save now?"}) : QStringList());
        EXPECT_TRUE(DatabaseText() == before) << "nothing stored";
    }
    for (const QString& e : NewErrorMessages())
        ADD_FAILURE() << e.toStdString();
    Finish();
}

// A second program on the same data folder changes the library and the certification while the
// approval window shows them: a policy it changed since the list was read is not stored over, a
// recommendation it deleted is not taken (no empty recommendation), and Close with Yes after it
// stored the certification keeps the window open with the change; No then leaves.
TEST_F(WalkApproval, TheLibrariesAndCloseRefuseWhatAnotherProgramChangedMeanwhile)
{
    window->AccessRights()->AddAccessRight(clsAccessRights::ReviewEngineer());
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(0);
    const auto stored = [this](const QString& sql) {
        return CStr(window->Connection()->Execute(sql)->Fields(0).Value());
    };
    window->Connection()->Execute("insert into Policy (PolicyID, Policy, Reference) values (900, 'Walk policy', 'R1')");
    window->Connection()->Execute("insert into Recommendation (RecommendationID, Name, Recommendation) values (900, "
                                  "'Walk', 'Walk recommendation')");
    // Opens its own connection to the data file for each statement, so the change reaches the
    // database without passing through the window's connection.
    const auto otherProgram = [this](const QString& sql) {
        db::Connection other;
        other.Open(QStringLiteral("Data Source=") + folder + QStringLiteral("/KAVLO.mdb;"));
        other.Execute(sql);
        other.Close();
    };
    const QString comments = stored("select count(*) from ApprovalComment where CertificationID = 2");
    const QString stamp = stored("select Timestamp from Certification where CertificationID = 2");
    QStringList said;
    // Moves the message boxes recorded so far into said and clears the record, so each is counted
    // once and in order. The numbered checks at the end depend on it being called after each step.
    const auto takeSaid = [&] {
        for (const DialogRecord& r : dialogs.Shown())
            if (r.kind == "MsgBox")
                said << r.text;
        dialogs.ClearShown();
    };
    dialogs.OnModal("frmEditPolicies", [&](QObject* d) {
        auto* e = static_cast<frmEditPolicies*>(d);
        e->SetPolicy("Walk policy, mine");
        e->OkButton()->click();
        return int(ModalAccepted);
    });
    dialogs.OnModal("frmPolicies", [&](QObject* d) {
        auto* p = static_cast<frmPolicies*>(d);
        p->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(p));
        FlexGrid* g = p->Grid();
        // Column 0 holds the policy's ID. If no row matches, the selection stays where it was and
        // the check below reports it.
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0) == "900")
                g->SetRow(r);
        EXPECT_EQ(g->TextMatrix(g->Row(), 0), "900");
        // The timing matters: the list has already read R1, and the edit dialog has not yet been
        // opened.
        otherProgram("update Policy set Reference = 'R2' where PolicyID = 900");
        p->ModifyButton()->click();
        takeSaid();
        EXPECT_EQ(g->TextMatrix(g->Row(), 3), "R2") << "the list shows what is stored";
        p->CancelButton()->click();
        return int(ModalRejected);
    });
    dialogs.OnModal("frmGridEditor", [&](QObject* d) {
        auto* library = static_cast<frmGridEditor*>(d);
        library->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(library));
        ctlGridEditor* rows = library->Editor();
        for (int r = rows->Grid()->FixedRows(); r < rows->Grid()->Rows(); ++r)
            if (rows->RowSqlKey(r) == "RecommendationID = 900")
                rows->SetGridRow(r);
        EXPECT_EQ(rows->SelectedSqlKey(), "RecommendationID = 900");
        // Deleted after the list has read the row, so OK is pressed on a recommendation that is
        // still shown but no longer stored.
        otherProgram("delete from Recommendation where RecommendationID = 900");
        library->OKButton()->click();
        EXPECT_TRUE(library->isVisible()) << "the list stays open";
        takeSaid();
        // The refused OK left the list open, so Cancel is needed to leave it.
        library->CancelButton()->click();
        return int(ModalRejected);
    });
    bool stayedOpen = false;
    dialogs.OnModal("frmCertify", [&](QObject* d) {
        auto* w = static_cast<frmCertify*>(d);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        const int recommendations = w->CommentsGrid()->Rows();
        w->PolicyButton()->click();
        w->RecommendationButton()->click();
        EXPECT_EQ(w->CommentsGrid()->Rows(), recommendations) << "nothing taken";
        // Neither refusal may leave a pending change. This also ensures that the enabled Apply
        // button seen later comes from the tick changed below.
        EXPECT_FALSE(w->ApplyButton()->isEnabled());
        FlexGrid* g = w->ModesGrid();
        const QModelIndex cell = g->model()->index(0, w->ModesCol(ApprovalColumns::Accepted));
        // Flips whatever state the first mode has, so there is a real change to store whether it
        // was ticked or not.
        g->model()->setData(cell, w->ModeAt(g->FixedRows()).accepted ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        // Gives the certification a different timestamp from the one it had when the window
        // opened, which makes the store after Yes be refused.
        otherProgram("update Certification set Timestamp = '2031-03-04 05:06:07' where CertificationID = 2");
        dialogs.Answer(vbYes);
        w->CloseButton()->click();
        takeSaid();
        // Taken between the two Close clicks: the refused store must keep both the window and its
        // unsaved change.
        stayedOpen = w->isVisible() && w->ApplyButton()->isEnabled();
        dialogs.Answer(vbNo);
        w->CloseButton()->click();
        EXPECT_FALSE(w->isVisible());
        takeSaid();
        return int(ModalAccepted);
    });
    const int row = view->FindNodeByEntity("Operating Characteristics");
    ASSERT_GE(row, 0);
    ClickNode(view, row);
    EXPECT_TRUE(stayedOpen);
    // Stops the test on a wrong count, since the lines below index up to said[4]. The five are the
    // policy refusal, the recommendation refusal, the first Close question, the refused store and
    // the second Close question.
    ASSERT_EQ(said.size(), 5) << said.join(" | ").toStdString();
    EXPECT_TRUE(said[0].startsWith("This Policy was changed by another user or program since this list was read"));
    EXPECT_TRUE(said[1].startsWith("This Recommendation was deleted by another user or program since this list was "
                                   "read, so it was not taken."));
    EXPECT_EQ(said[2], "Changes not saved.  Save now?");
    EXPECT_TRUE(said[3].startsWith("This Certification was changed by another user or program since you opened it"));
    EXPECT_EQ(said[4], "Changes not saved.  Save now?");
    // The original text with the reference R2 shows that the other program's change survived and
    // "Walk policy, mine" was not written over it.
    EXPECT_EQ(stored("select Policy & '|' & Reference from Policy where PolicyID = 900"), "Walk policy|R2");
    EXPECT_EQ(stored("select count(*) from ApprovalComment where CertificationID = 2"), comments);
    EXPECT_NE(stored("select Timestamp from Certification where CertificationID = 2"), stamp);
    for (const QString& e : NewErrorMessages())
        ADD_FAILURE() << e.toStdString();
    Finish();
}
