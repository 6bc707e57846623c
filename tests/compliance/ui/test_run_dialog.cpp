// Running the checks of a certification from the "Compliance" dialog as a user does: the
// mandatory category stays chosen, the run leaves its findings (each once) and its totals, the
// status log tells of it, and the main window shows the findings beside the tree.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <utility>
#include <QListWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "ComplianceUiFixture.h"
#include "RecordingWaitWindow.h"
#include "compliance/ui/frmCompliance.h"
#include "compliance/ui/frmComplianceAdvanced.h"
#include "compliance/ui/frmComplianceCheckEditor.h"
#include "controls/ui/qv7dcGenericDBPickList.h"
#include "RecordingWaitWindow.h"
#include "editors/ui/frmGridCopyOptions.h"
#include "editors/ui/frmGridEditor.h"
#include "platform/grid/FlexGrid.h"
#include "shared/IniFile.h"
#include "shared/ui/modKavloUtilitiesUi.h"
#include "tree/ui/CompliancePane.h"

namespace {

class RunDialogTest : public ComplianceUiTest
{
protected:
    // Setup comes last, once the connection, the rights and the record are in place. A test that
    // wants print mode sets it before calling this, so that Setup already finds it.
    void prepare(frmCompliance& d)
    {
        d.SetConnection(window->Connection());
        d.SetDD_Dsp(window->DD_Dsp());
        d.SetAccessRights(window->AccessRights());
        d.SetLogicalRecordName("Certification");
        d.SetLogicalRecordSqlKey(kCert);
        d.Setup();
    }
    // Returns nullptr when no entry has exactly this text, which the tests use to tell that a
    // category is absent. Calls that go on to use the item directly rely on the entry being there.
    static QListWidgetItem* item(QListWidget* list, const QString& name)
    {
        const auto found = list->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
};

}  // namespace

TEST_F(RunDialogTest, MandatoryCategoryStaysChosenAndTheRunLeavesItsFindings)
{
    startAs();
    frmCompliance d;
    prepare(d);
    ASSERT_NE(item(d.grdSelectedCategories(), "Zz Stations"), nullptr) << "mandatory by rule";
    ASSERT_NE(item(d.grdAvailableCategories(), "Zz Targets"), nullptr);
    EXPECT_EQ(item(d.grdSelectedCategories(), "Zz Stations")->toolTip(), "Mandatory Category");

    // The mandatory one cannot be taken out.
    d.grdSelectedCategories()->setCurrentItem(item(d.grdSelectedCategories(), "Zz Stations"));
    EXPECT_FALSE(d.cmdUnselect()->isEnabled());
    // Unselect is called directly although its button is disabled: the rule must hold in the
    // method too, not just in the button's state.
    d.Unselect();
    EXPECT_NE(item(d.grdSelectedCategories(), "Zz Stations"), nullptr);
    d.UnselectAll();
    EXPECT_NE(item(d.grdSelectedCategories(), "Zz Stations"), nullptr);

    // Only our two categories: the demo's own rule set stays out of the counts.
    for (int i = d.grdSelectedCategories()->count() - 1; i >= 0; --i)
        if (!d.grdSelectedCategories()->item(i)->text().startsWith("Zz")) {
            // The loop runs from the last row down, because Unselect takes the current row out of
            // the list and the rows after it move up. Counting upwards would skip the entry that
            // follows each removed one.
            d.grdSelectedCategories()->setCurrentRow(i);
            d.Unselect();
        }
    d.grdAvailableCategories()->setCurrentItem(item(d.grdAvailableCategories(), "Zz Targets"));
    d.Select();
    // Each entry carries the number of checks in its category as user data. The label must show
    // the sum over all chosen entries, so a category with 1 check adds 1 to it.
    int chosen = 0;
    for (int i = 0; i < d.grdSelectedCategories()->count(); ++i)
        chosen += d.grdSelectedCategories()->item(i)->data(Qt::UserRole).toInt();
    EXPECT_EQ(item(d.grdSelectedCategories(), "Zz Targets")->data(Qt::UserRole).toInt(), 1);
    EXPECT_EQ(d.lblChecksSelected()->text(), "Total selected checks: " + QString::number(chosen));
    // Counting a quote followed by Zz finds the start of each quoted name: 'Zz Stations' and 'Zz
    // Targets' give 2.
    EXPECT_EQ(d.SelectedCategoriesSql().count("'Zz"), 2);

    // A finding of another certification, planted before the run. The run must clear it away, so
    // that afterwards no row belongs to a record other than CertificationID = 2.
    run("insert into ComplianceResult (LogicalRecordSqlKey, ComplianceCheckID, Entity, CplSqlKey, Severity, Message) "
        "values ('CertificationID = 1', 9101, 'Station', 'StationID = 101', 'NOTE', 'left from before')");
    // Read before the run, since the log may already hold entries for this certification; the run
    // must add exactly one.
    const QString logBefore = stored("select count(*) from CertificationStatusLog where CertificationID = 2");
    d.RunOrLeave();
    EXPECT_EQ(stored("select count(*) from ComplianceResult where LogicalRecordSqlKey <> 'CertificationID = 2'"), "0");
    EXPECT_EQ(stored("select count(*) from ComplianceResult where ComplianceCheckID = 9101"), "1");
    // The planted row had the same check but StationID = 101, so 201 shows that this finding was
    // made by the run itself.
    EXPECT_EQ(stored("select CplSqlKey from ComplianceResult where ComplianceCheckID = 9101"), "StationID = 201");
    EXPECT_EQ(stored("select CplSqlKey from ComplianceResult where ComplianceCheckID = 9102"), "StationID = 202");
    // Duplicates would make the two counts differ: two equal rows give 1 distinct row against 2
    // stored ones.
    EXPECT_EQ(stored("select count(*) from (select distinct CplSqlKey, ComplianceCheckID, Severity from ComplianceResult) as d"),
              stored("select count(*) from ComplianceResult"));
    EXPECT_TRUE(d.lblResults()->text().startsWith("Results: ")) << d.lblResults()->text().toStdString();
    EXPECT_TRUE(d.lblResults()->text().contains(" FAILUREs, ")) << d.lblResults()->text().toStdString();
    EXPECT_EQ(d.cmdApply()->text(), "View &Results...");
    EXPECT_EQ(stored("select count(*) from CertificationStatusLog where CertificationID = 2").toInt(),
              logBefore.toInt() + 1);
    EXPECT_TRUE(stored("select top 1 Description from CertificationStatusLog where CertificationID = 2 "
                       "order by [Timestamp] desc, Ord desc")
                    .startsWith("In categories "));

    // A move makes the dialog ready again.
    d.grdAvailableCategories()->setCurrentRow(0);
    // The available list may be empty by now; with nothing to move, this step is left out.
    if (d.grdAvailableCategories()->count() > 0) {
        d.Select();
        EXPECT_EQ(d.lblResults()->text(), "NOT CHECKED");
        EXPECT_EQ(d.cmdApply()->text(), "&Run Checks");
    }
    // Leaving through CloseDialog counts as cancelled even though a run has been made; View
    // Results is the way out that does not.
    d.CloseDialog();
    EXPECT_TRUE(d.Canceled());
}

// Cancel pressed while a check's statement runs stops the run there: the checks that ran keep
// their findings, the dialog shows their counts, and the stopped check leaves nothing.
TEST_F(RunDialogTest, CancelWhileACheckRunsKeepsTheChecksThatRan)
{
    startAs();
    // Last in the run: a subquery over seven copies of the stations, far longer than any test.
    QStringList copies, names;
    // The copies are joined without any condition between them, so n stations give n to the power
    // of 7 combinations: 10 stations already make 10,000,000. The subquery could end early only at
    // a row whose joined names equal 'none'.
    for (int i = 1; i <= 7; ++i) {
        copies << QStringLiteral("Stations s%1").arg(i);
        names << QStringLiteral("s%1.Name").arg(i);
    }
    const QString slow = "exists (select 1 from " + copies.join(", ") + " where " + names.join(" & ") + " = 'none')";
    // The order number 9999 puts this check behind the others. Its severity is FAILURE, so had it
    // left a finding, the count of FAILUREs below would not be 0.
    addCheck(9103, "Slow", "Zz Stations", 9999, "Station", slow.toUtf8().constData(), "FAILURE", "Slow.");
    // Cancel is pressed once every check before the slow one has reported.
    struct CancelInTheLastCheck : testsupport::ScopedRecordingWait {
        // Taken from WaitInit; WaitCancelled needs it to know when just one step is left.
        int total = 0;
        // True from an UpdateWait until the next WaitCancelled. It separates the poll that
        // directly follows a finished step from the later polls, made while a statement is
        // running.
        bool afterUpdate = false;
        bool WaitInit(int t, const QString& m1, const QString& m2, bool hidden) override
        {
            total = t;
            return ScopedRecordingWait::WaitInit(t, m1, m2, hidden);
        }
        bool UpdateWait(int current, const QString& m1, const QString& m2) override
        {
            afterUpdate = true;
            return ScopedRecordingWait::UpdateWait(current, m1, m2);
        }
        bool WaitCancelled() override
        {
            // Reads the flag and clears it in one go. The first poll after an update gives false
            // here, so the run is not stopped between two checks; the next poll without an update
            // in between gives true.
            const bool polled = !std::exchange(afterUpdate, false);
            // With a total of 3, two updates must have been recorded before Cancel counts as
            // pressed, which leaves the third check as the running one. A total of 1 or less never
            // cancels.
            return polled && total > 1 && updates.size() >= total - 1;
        }
    } wait;
    // The dialog is declared after the wait object and so is destroyed before it; the recording
    // wait is in place for the dialog's whole life.
    frmCompliance d;
    prepare(d);
    for (int i = d.grdSelectedCategories()->count() - 1; i >= 0; --i)
        if (!d.grdSelectedCategories()->item(i)->text().startsWith("Zz")) {
            d.grdSelectedCategories()->setCurrentRow(i);
            d.Unselect();
        }
    const QString logBefore = stored("select count(*) from CertificationStatusLog where CertificationID = 2");
    // Reading the messages also empties the record, so the next call returns just what the run
    // itself showed.
    messages();
    d.RunOrLeave();
    EXPECT_EQ(messages().join(" | "), "");
    EXPECT_EQ(stored("select count(*) from ComplianceResult where ComplianceCheckID = 9101"), "1");
    EXPECT_EQ(stored("select count(*) from ComplianceResult where ComplianceCheckID = 9103"), "0");
    // The one WARNING is the finding of check 9101, which ran before the slow one.
    EXPECT_EQ(d.lblResults()->text(), "Results: 0 FAILUREs, 1 WARNINGs, 0 NOTEs");
    EXPECT_EQ(d.cmdApply()->text(), "View &Results...");
    // A run stopped halfway is logged as well, with one entry like a full run.
    EXPECT_EQ(stored("select count(*) from CertificationStatusLog where CertificationID = 2").toInt(),
              logBefore.toInt() + 1);
}

TEST_F(RunDialogTest, ComplianceCommandShowsTheFindingsBesideTheTree)
{
    startAs();
    frmTreeView* view = open(kCert);
    ASSERT_NE(view, nullptr);
    // The command opens the dialog modally, so whatever the user would do in it has to happen
    // inside this handler, which must be set before DoClick.
    dialogs.OnModal("frmCompliance", [](QObject* o) {
        auto* d = qobject_cast<frmCompliance*>(o);
        d->SelectAll();
        // The same method serves the button in both of its states: the first call runs the checks,
        // the second, with the button now reading View Results, leaves the dialog.
        d->RunOrLeave();
        d->RunOrLeave();  // View Results...
        // The handler's result is what the command sees as the dialog's answer, so it is derived
        // from Canceled() to agree with the dialog's own state.
        return d->Canceled() ? ModalRejected : ModalAccepted;
    });
    window->ActionMgr()->DoClick("FileCompliance");
    EXPECT_TRUE(view->ShowingCompliance());
    ASSERT_NE(view->ComplianceResultsPane(), nullptr);
    EXPECT_TRUE(view->ComplianceResultsPane()->isVisible());
    EXPECT_EQ(view->ComplianceResultsPane()->LogicalRecordSqlKey(), kCert);
    // Every category of the demo's rule set ran; each finding stands once.
    EXPECT_EQ(stored("select count(*) from (select distinct LogicalRecordSqlKey, Entity, CplSqlKey, ComplianceCheckID, "
                     "Severity from ComplianceResult) as d"),
              stored("select count(*) from ComplianceResult"));

    // Closing the dialog closes the pane.
    dialogs.OnModal("frmCompliance", [](QObject* o) {
        qobject_cast<frmCompliance*>(o)->CloseDialog();
        return ModalRejected;
    });
    // The pane was showing before this second click, so it is the cancelled dialog that takes it
    // away.
    window->ActionMgr()->DoClick("FileCompliance");
    EXPECT_FALSE(view->ShowingCompliance());
}

TEST_F(RunDialogTest, ChecksListRunsEachCheckAndRefusesDeletingAnApprovedCheck)
{
    startAs();
    // Approved and in the second category, with order number 7: this is the check that a user who
    // is no certifier may view but not delete.
    addCheck(9103, "Approved target", "Zz Targets", 7, "Station", "[Stations.SID] = 'Target'", "NOTE", "Noted.",
             "Approved");
    frmComplianceAdvanced list;
    list.SetConnection(window->Connection());
    list.SetDD_Dsp(window->DD_Dsp());
    list.SetAccessRights(window->AccessRights());
    list.SetLogicalRecordName("Certification");
    list.SetLogicalRecordSqlKey(kCert);
    // The categories are handed to the list directly, without the run dialog that otherwise opens
    // it.
    list.SetCategories({"Zz Stations", "Zz Targets"});
    list.Setup();
    EXPECT_EQ(list.windowTitle(), "Compliance Checks on Certifications");
    EXPECT_EQ(list.StatusOf("Low antenna"), "NOT CHECKED");
    {
        // Ctrl+C offers the copy options (with their warning on classified cells); the grid itself
        // copies nothing.
        int opened = 0;
        // Only a call for this list's own grid is counted: the comparison adds 1 for it and 0 for
        // any other widget.
        modKavloUtilities::SetGridCopyOptionsHandler([&](QWidget* g) { opened += g == list.grdChecks(); });
        QGuiApplication::clipboard()->setText("before");
        QTest::keyClick(list.grdChecks(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
        // The usual handler goes back in before the block ends, because the one set above refers
        // to the local variable opened, which ends with the block.
        frmGridCopyOptions::Install();
    }
    // The statuses appear one by one, each as its check finishes (in Order: 9102, 9101, 9103).
    struct StatusesAtEachStep : testsupport::ScopedRecordingWait {
        // Must be set before DoCompliance is called, since UpdateWait reads the statuses through
        // it without a test for null.
        frmComplianceAdvanced* list = nullptr;
        QStringList seen;
        bool UpdateWait(int current, const QString& m1, const QString& m2) override
        {
            // The three names are joined in the order the checks run, so each step fills the next
            // place from the left. "FAILURE,," after the first step also shows that the run
            // blanked the other two, which read "NOT CHECKED" before it.
            seen << QStringList{list->StatusOf("Target station"), list->StatusOf("Low antenna"),
                                list->StatusOf("Approved target")}.join(",");
            return ScopedRecordingWait::UpdateWait(current, m1, m2);
        }
    };
    {
        StatusesAtEachStep wait;
        wait.list = &list;
        list.DoCompliance();
        EXPECT_EQ(wait.seen, QStringList({"FAILURE,,", "FAILURE,WARNING,", "FAILURE,WARNING,NOTE"}));
    }
    EXPECT_EQ(list.StatusOf("Low antenna"), "WARNING");
    EXPECT_EQ(list.StatusOf("Target station"), "FAILURE");
    EXPECT_EQ(list.StatusOf("Approved target"), "NOTE");
    EXPECT_TRUE(list.ResultsSummary().startsWith("In categories Zz Stations,Zz Targets: 1 FAILUREs, 1 WARNINGs, 1 NOTEs"))
        << list.ResultsSummary().toStdString();
    EXPECT_TRUE(list.cmdViewResults()->isEnabled());

    // Not a certifier: the approved check stays.
    list.FindText("APPROVED TARGET", true);
    EXPECT_FALSE(list.cmdDelete()->isEnabled());
    EXPECT_EQ(list.cmdEdit()->text(), "Vi&ew...");
    messages();
    // Called past the disabled button: the method has to refuse by itself, with a message, and
    // leave the row stored.
    list.DeleteCurrentCheck();
    EXPECT_EQ(messages(), QStringList{"May not delete this Compliance Check."});
    EXPECT_EQ(stored("select count(*) from ComplianceCheck where ComplianceCheckID = 9103"), "1");

    // An unapproved check goes with its curve links.
    run("insert into ComplianceCheckStdCurve (ComplianceCheckStdCurveID, ComplianceCheckID, StdCurveID) values (9101, 9101, 1)");
    list.FindText("LOW ANTENNA", true);
    list.DeleteCurrentCheck();
    EXPECT_EQ(stored("select count(*) from ComplianceCheck where ComplianceCheckID = 9101"), "0");
    EXPECT_EQ(stored("select count(*) from ComplianceCheckStdCurve where ComplianceCheckID = 9101"), "0");
    // After a deletion the earlier results can no longer be viewed from the list.
    EXPECT_FALSE(list.cmdViewResults()->isEnabled());
}

TEST_F(RunDialogTest, AForgedConditionRunsNothingAndCountsAsASyntaxError)
{
    startAs();
    // Only our categories: no rule of the demo makes its own mandatory here.
    run("delete from ComplianceMandatoryCategory where Categories <> 'Zz Stations'");
    // Two quotes inside the SQL literal stand for one, so the stored condition reads
    // [Stations.SID] = 'x'); drop table Stations; -- with a closing bracket and a second statement
    // after a complete comparison.
    run("update ComplianceCheck set Category = 'Zz Forged', Test = "
        "'[Stations.SID] = ''x''); drop table Stations; --' where ComplianceCheckID = 9101");
    // Counted before the run; the same count afterwards shows that the table is still there with
    // all its rows.
    const QString stations = stored("select count(*) from Stations");
    frmCompliance d;
    prepare(d);
    d.grdAvailableCategories()->setCurrentItem(item(d.grdAvailableCategories(), "Zz Forged"));
    // The category under test is chosen first, and the loop then takes out everything else. The
    // single result row expected below therefore belongs to this one check.
    d.Select();
    for (int i = d.grdSelectedCategories()->count() - 1; i >= 0; --i)
        if (d.grdSelectedCategories()->item(i)->text() != "Zz Forged") {
            d.grdSelectedCategories()->setCurrentRow(i);
            d.Unselect();
        }
    d.RunOrLeave();
    EXPECT_EQ(stored("select count(*) from Stations"), stations);
    EXPECT_EQ(stored("select count(*) from ComplianceResult"), "1");
    EXPECT_EQ(stored("select Severity from ComplianceResult"), "SYNTAX ERROR");
    // The fourth count is there because it is 1; the cancelled run above, which had no syntax
    // error, ends its text after the NOTEs.
    EXPECT_EQ(d.lblResults()->text(), "Results: 0 FAILUREs, 0 WARNINGs, 0 NOTEs, 1 SYNTAX ERRORs");
    EXPECT_EQ(d.cmdApply()->text(), "&Run Checks") << "only syntax errors: nothing to view";
}

TEST_F(RunDialogTest, SyncTranslatesThePseudoCodeOfTheStoredChecks)
{
    startAs({clsAccessRights::Certifier()});
    // Only the pseudo code is changed here, so the stored Test does not match it until the command
    // has run. The translation keeps the part between IF and THEN as the condition.
    run("update ComplianceCheck set PseudoCode = 'IF [Stations.AntennaHeight] < 12 THEN FAIL' "
        "where ComplianceCheckID = 9101");
    messages();
    window->ActionMgr()->DoClick("MaintenanceSyncComplianceChecks");
    const QStringList shown = messages();
    // An assertion that ends the test, because the next line reads the first message.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].endsWith(" Compliance Check records updated.")) << shown[0].toStdString();
    EXPECT_EQ(stored("select Test from ComplianceCheck where ComplianceCheckID = 9101"), "[Stations.AntennaHeight] < 12");
}

TEST_F(RunDialogTest, AdvancedHandsOverToTheChecksListAndPrintModeEndsInPrint)
{
    startAs();
    frmCompliance d;
    prepare(d);
    QStringList listed;
    // The list exists for this test only while the handler runs, so its categories are copied out
    // for the checks that follow. Running and then viewing the results is the way out that the run
    // dialog must take as not cancelled.
    dialogs.OnModal("frmComplianceAdvanced", [&listed](QObject* o) {
        auto* list = qobject_cast<frmComplianceAdvanced*>(o);
        listed = list->Categories();
        list->DoCompliance();
        list->ViewResults();
        return ModalAccepted;
    });
    d.Advanced();
    EXPECT_TRUE(listed.contains("Zz Stations"));
    EXPECT_FALSE(d.Canceled()) << "View Results... in the list";
    EXPECT_NE(stored("select count(*) from ComplianceResult where ComplianceCheckID = 9101"), "0");

    frmCompliance printing;
    // Print mode is set before prepare, so the dialog is set up in it: the close button reads
    // Cancel and the Advanced button is hidden.
    printing.SetPrintMode(true);
    prepare(printing);
    EXPECT_EQ(printing.cmdClose()->text(), "&Cancel");
    EXPECT_FALSE(printing.cmdAdvanced()->isVisibleTo(&printing));
    printing.RunOrLeave();
    EXPECT_EQ(printing.cmdApply()->text(), "&Print");
    // The first call ran the checks and turned the button into Print; this one leaves the dialog,
    // and Canceled() being false tells the caller to go on.
    printing.RunOrLeave();
    EXPECT_FALSE(printing.Canceled());
}

TEST_F(RunDialogTest, CertificationComplianceWithNoSelectedNodeChecksTheWindowsRecord)
{
    startAs();
    frmTreeView* view = open(kCert);
    ASSERT_NE(view, nullptr);
    // A withdrawn selection leaves the window without a selected record.
    view->SetSelectedEntity(QString());
    view->SetSelectedSqlKey(QString());
    // Filled while the dialog is open, to see which record the command handed to it.
    QString name, key;
    dialogs.OnModal("frmCompliance", [&](QObject* o) {
        auto* d = qobject_cast<frmCompliance*>(o);
        name = d->LogicalRecordName();
        key = d->LogicalRecordSqlKey();
        d->CloseDialog();
        return ModalRejected;
    });
    // Drops the record of what opening the window showed, so that the list compared below holds
    // just what the command brings up.
    dialogs.ClearShown();
    window->ActionMgr()->DoClick("CertificationCompliance");
    // With both the selected entity and its key emptied, the command falls back to the record the
    // window was opened for.
    EXPECT_EQ(name, "Certification");
    EXPECT_EQ(key, kCert);
    EXPECT_EQ(shownTexts(), QStringList{"frmCompliance"}) << "no message before the dialog";
}

TEST_F(RunDialogTest, ChecksWithoutACategoryAreListedWithAnEmptyNameAndLoggedAsNothing)
{
    startAs();
    frmCompliance d;
    prepare(d);
    // The demo's check without a category.
    QListWidgetItem* none = item(d.grdAvailableCategories(), "");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->data(Qt::UserRole).toInt(), 1);
    d.grdAvailableCategories()->setCurrentItem(none);
    d.Select();
    EXPECT_EQ(d.SelectedCategoriesSql().count("''"), 1);
    d.RunOrLeave();
    const QString logged = stored("select top 1 Description from CertificationStatusLog where CertificationID = 2 "
                                  "order by [Timestamp] desc, Ord desc");
    EXPECT_TRUE(logged.startsWith("In categories ")) << logged.toStdString();
    // The summary has the form "In categories A,B: counts". A comma directly before the colon
    // means that the last name was logged as nothing, with no placeholder in its stead.
    EXPECT_TRUE(logged.contains(",: ")) << logged.toStdString();
    EXPECT_FALSE(logged.contains("category)")) << logged.toStdString();
}

// New mandatory rules rebuild the lists: the results of the earlier selection no longer stand,
// so the dialog is ready to run again.
TEST_F(RunDialogTest, NewMandatoryRulesLeaveNoResultsToView)
{
    startAs({clsAccessRights::Certifier()});
    frmCompliance d;
    prepare(d);
    ASSERT_TRUE(d.cmdMandatory()->isVisibleTo(&d));
    d.SelectAll();
    d.RunOrLeave();
    ASSERT_EQ(d.cmdApply()->text(), "View &Results...");
    ASSERT_TRUE(d.lblResults()->text().startsWith("Results: ")) << d.lblResults()->text().toStdString();
    // The user takes every rule away in the grid editor and leaves it with OK.
    dialogs.OnModal("frmGridEditor", [this](QObject* o) {
        run("delete from ComplianceMandatoryCategory");
        qobject_cast<frmGridEditor*>(o)->OKButton()->click();
        return ModalAccepted;
    });
    d.cmdMandatory()->click();
    // SelectAll had chosen every category, yet none is left: the rebuild starts from the mandatory
    // rules alone and drops the user's own choice.
    EXPECT_EQ(d.grdSelectedCategories()->count(), 0);
    EXPECT_EQ(d.cmdApply()->text(), "&Run Checks");
    // With no category chosen there is nothing to run, so the button has its first text back but
    // stays disabled.
    EXPECT_FALSE(d.cmdApply()->isEnabled());
    EXPECT_EQ(d.cmdClose()->text(), "&Close");
    // The rebuilt dialog puts "Results: " before the words, while a move between the lists leaves
    // a bare "NOT CHECKED".
    EXPECT_EQ(d.lblResults()->text(), "Results: NOT CHECKED");
}

namespace {

// Brings the list to the state it has when opened for a certification, with Setup called last. "Zz
// New" is among the categories because the tests add their checks there, and a check of an
// unlisted category would not appear.
void PrepareList(frmComplianceAdvanced& list, MDIFrmMain& window, const QString& key)
{
    list.SetConnection(window.Connection());
    list.SetDD_Dsp(window.DD_Dsp());
    list.SetAccessRights(window.AccessRights());
    list.SetLogicalRecordName("Certification");
    list.SetLogicalRecordSqlKey(key);
    list.SetCategories({"Zz Stations", "Zz New"});
    list.Setup();
}

}  // namespace

// A new check that Test stored stays stored when the editor is then cancelled: the list shows it.
TEST_F(RunDialogTest, ChecksListShowsANewCheckStoredByTestAndThenCancelled)
{
    startAs();
    frmComplianceAdvanced list;
    PrepareList(list, *window, kCert);
    // A name that is not in the list has no status, so "NOT CHECKED" further down proves that the
    // row was added by the reload.
    ASSERT_EQ(list.StatusOf("Zz tried"), QString());
    dialogs.OnModal("frmComplianceCheckEditor", [](QObject* o) {
        auto* e = qobject_cast<frmComplianceCheckEditor*>(o);
        e->gtbName()->setText("Zz tried");
        e->gdbplCategory()->setText("Zz New");
        // The entity is chosen by the data of its entry, not by the shown text or a fixed
        // position.
        e->gplEntityName()->setCurrentIndex(e->gplEntityName()->findData("Station"));
        e->rtbTest()->setPlainText("[Stations.AntennaHeight] > 100000");
        e->rtbMsg()->setPlainText("Too high.");
        // TestCheck is what stores the new check; Cancel after it closes the editor but does not
        // take the row back.
        e->TestCheck();
        e->Cancel();
        return int(ModalRejected);
    });
    messages();
    list.cmdAdd()->click();
    EXPECT_EQ(stored("select count(*) from ComplianceCheck where Name = 'Zz tried'"), "1");
    EXPECT_EQ(list.StatusOf("Zz tried"), "NOT CHECKED");
    // The column is looked up by its key, so the test does not depend on the column order. A
    // result of -1 ends the test at the assertion before the grid is read with it.
    const int nameCol = [&] {
        for (int c = 0; c < list.grdChecks()->Cols(); ++c)
            if (list.grdChecks()->ColKey(c) == "Name")
                return c;
        return -1;
    }();
    ASSERT_GE(nameCol, 0);
    EXPECT_EQ(list.grdChecks()->TextMatrix(list.grdChecks()->Row(), nameCol), "Zz tried") << "the new check is current";

    // Cancelled without a Test: nothing stored, nothing reloaded.
    dialogs.OnModal("frmComplianceCheckEditor", [](QObject* o) {
        qobject_cast<frmComplianceCheckEditor*>(o)->Cancel();
        return int(ModalRejected);
    });
    const int rows = list.grdChecks()->Rows();
    list.cmdAdd()->click();
    EXPECT_EQ(list.grdChecks()->Rows(), rows);
}

// A reload after the check editor keeps the Word wrap box's word: ticked, a long message still
// wraps into a row as high as its lines, and Status shows "NOT CHECKED" whole; unticked, no row wraps.
TEST_F(RunDialogTest, ChecksListReloadedAfterTheEditorKeepsItsRowsFitted)
{
    startAs();
    QString longMessage;
    for (int i = 0; i < 12; ++i)
        longMessage += QStringLiteral("The antenna of this station stands too close to the shore line. ");
    addCheck(9104, "Zz shore", "Zz Stations", 7, "Station", "[Stations.AntennaHeight] < 0", "NOTE",
             longMessage.toUtf8().constData());
    frmComplianceAdvanced list;
    PrepareList(list, *window, kCert);
    list.show();
    FlexGrid* g = list.grdChecks();
    // Looks the row up anew on each call, since a reload may move it, and starts below the fixed
    // header rows. It returns -1 for a missing name or column, hence the assertions before a row's
    // height is read.
    const auto rowOf = [&](const QString& name) {
        int nameCol = -1;
        for (int c = 0; c < g->Cols(); ++c)
            if (g->ColKey(c) == "Name")
                nameCol = c;
        for (int r = g->FixedRows(); nameCol >= 0 && r < g->Rows(); ++r)
            if (g->TextMatrix(r, nameCol) == name)
                return r;
        return -1;
    };
    // Adds a check through the editor the way that makes the list reload: stored by Test, then
    // cancelled. Each call needs a new name, as finding that name in the grid is the proof of the
    // reload. The messages shown on the way are dropped.
    const auto testThenCancel = [&](const char* name) {
        dialogs.OnModal("frmComplianceCheckEditor", [name](QObject* o) {
            auto* e = qobject_cast<frmComplianceCheckEditor*>(o);
            e->gtbName()->setText(name);
            e->gdbplCategory()->setText("Zz New");
            e->gplEntityName()->setCurrentIndex(e->gplEntityName()->findData("Station"));
            e->rtbTest()->setPlainText("[Stations.AntennaHeight] > 100000");
            e->rtbMsg()->setPlainText("Too high.");
            e->TestCheck();
            e->Cancel();
            return int(ModalRejected);
        });
        list.cmdAdd()->click();
        messages();
    };
    list.chkWordWrap()->setChecked(true);
    ASSERT_GE(rowOf("Zz shore"), 1);
    // The height before the reload is the measure for the one after it. The short message of "Low
    // antenna" gives the height to compare with.
    const int wrapped = g->RowHeight(rowOf("Zz shore"));
    ASSERT_GT(wrapped, g->RowHeight(rowOf("Low antenna")) * 2) << "the long message wraps";

    testThenCancel("Zz tried");
    ASSERT_GE(rowOf("Zz tried"), 1) << "the list was reloaded";
    EXPECT_TRUE(g->WordWrap());
    EXPECT_EQ(g->RowHeight(rowOf("Zz shore")), wrapped);
    // Column 0 holds the status; it must be at least as wide as the text drawn in the grid's own
    // font.
    EXPECT_GE(g->columnWidth(0), QFontMetrics(g->font()).horizontalAdvance("NOT CHECKED"));
    EXPECT_EQ(list.StatusOf("Zz shore"), "NOT CHECKED");

    list.chkWordWrap()->setChecked(false);
    // Measured with the box unticked and before the second reload, which must not change it.
    const int unwrapped = g->RowHeight(rowOf("Zz shore"));
    testThenCancel("Zz tried again");
    ASSERT_GE(rowOf("Zz tried again"), 1);
    EXPECT_FALSE(g->WordWrap());
    EXPECT_EQ(g->RowHeight(rowOf("Zz shore")), unwrapped);
}

TEST_F(RunDialogTest, ChecksListTakesAStoredSizeOnlyWhereTheScreenHoldsIt)
{
    startAs();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // A size is taken only when both sides are smaller than the screen's. On a screen of 1920 by
    // 1080, 1880 by 1040 is taken, while 1880 by 1080 and 1920 by 1040 are refused for the one
    // side that equals the screen.
    struct Case {
        int width, height;  // pixels
        bool taken;
    } cases[] = {
        {screen.width() - 40, screen.height() - 40, true},
        {screen.width() + 300, screen.height() + 300, false},
        {screen.width() - 40, screen.height(), false},
        {screen.width(), screen.height() - 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.width).arg(c.height).toStdString());
        IniFile ini;
        ini.SectionName("ComplianceChecksAdvanced");
        // The file holds 15 times the pixels: a height of 1040 is written as 15600.
        ASSERT_TRUE(ini.WriteString("Height", QString::number(c.height * 15)));
        ASSERT_TRUE(ini.WriteString("Width", QString::number(c.width * 15)));
        ASSERT_TRUE(ini.WriteString("WordWrap", "0"));
        // The size must be stored before this line, because the list takes it up while it is
        // constructed; no Setup follows.
        frmComplianceAdvanced list;
        EXPECT_EQ(list.size() == QSize(c.width, c.height), c.taken);
        EXPECT_LT(list.height(), screen.height());
    }
    // Removes the sizes written above, so that a list opened later does not start with them.
    IniFile ini;
    ini.SectionName("ComplianceChecksAdvanced");
    ini.EraseSection();
}

// The run dialog and the checks list keep their size on every way out: View Results (or Print)
// and Advanced as well as Close.
TEST_F(RunDialogTest, TheDialogsKeepTheirSizeOnEveryWayOut)
{
    startAs();
    // A missing entry reads as an empty text and so as 0, which makes a size that was never
    // written fail the comparisons below.
    const auto storedSize = [](const QString& section, const QString& height, const QString& width) {
        IniFile ini;
        ini.SectionName(section);
        return QSize(ini.ReadString(width, QString()).trimmed().toInt(), ini.ReadString(height, QString()).trimmed().toInt());
    };
    const auto erase = [](const QString& section) {
        IniFile ini;
        ini.SectionName(section);
        ini.EraseSection();
    };
    const QString ways[] = {"View Results", "Advanced", "Close"};
    for (const QString& way : ways) {
        SCOPED_TRACE(way.toStdString());
        // Cleared for each way out, or the size kept by the previous pass would hide a way that
        // stores nothing.
        erase("FormSizes");
        frmCompliance d;
        prepare(d);
        d.resize(620, 430);
        if (way == "View Results") {
            d.RunOrLeave();
            ASSERT_EQ(d.cmdApply()->text(), "View &Results...");
            d.RunOrLeave();
        } else if (way == "Advanced") {
            dialogs.OnModal("frmComplianceAdvanced", [](QObject* o) {
                qobject_cast<frmComplianceAdvanced*>(o)->CloseDialog();
                return int(ModalRejected);
            });
            d.Advanced();
        } else {
            d.CloseDialog();
        }
        // The dialog still exists here, so the size must have been written on leaving and not on
        // destruction.
        const QSize size = storedSize("FormSizes", "frmComplianceHeight", "frmComplianceWidth");
        // 620 by 430 pixels are stored as 9300 by 6450. The comparison allows more, in case the
        // dialog does not shrink to the size asked for.
        EXPECT_GE(size.width(), 620 * 15) << size.width();
        EXPECT_GE(size.height(), 430 * 15) << size.height();
    }
    erase("FormSizes");

    for (const bool view : {true, false}) {
        SCOPED_TRACE(view);
        erase("ComplianceChecksAdvanced");
        frmComplianceAdvanced list;
        PrepareList(list, *window, kCert);
        list.resize(700, 450);
        if (view)
            list.ViewResults();
        else
            list.CloseDialog();
        // Here the match is exact: 700 by 450 pixels give 10500 by 6750.
        EXPECT_EQ(storedSize("ComplianceChecksAdvanced", "Height", "Width"), QSize(700 * 15, 450 * 15));
    }
    erase("ComplianceChecksAdvanced");
}
