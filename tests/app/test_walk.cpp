// The walk of the real program, one test per kind of record: every record its open command
// lists, every node of its tree, every item of every editor, every grid's headings and the
// picker's size.
#include "ProgramWalk.h"
#include "TestPaths.h"

#include <QApplication>

#include "approval/ui/frmCertify.h"
#include "dictionary/RecordsetAccess.h"
#include "approval/ui/frmStatusLog.h"
#include "shell/clsAccessRights.h"
#include "shell/clsActionMgr.h"
#include "compliance/ui/frmCompliance.h"
#include "platform/grid/FlexGrid.h"
#include "query/ui/ctlQueryBuilder.h"
#include "query/ui/frmQuery.h"
#include "shared/IniFile.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include "controls/ui/qv7dcPickList.h"
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QSignalSpy>
#include <QTest>
#include "security/ui/frmClassifiedDataItems.h"
#include "security/ui/frmSecurityInformation.h"
#include "security/ui/SecurityCheckGrid.h"
#include "tree/ui/CompliancePane.h"
#include "tree/ui/frmTreeView.h"

#include <sqlite3.h>

namespace {

struct RecordKind {
    const char* action;
    int atLeast;  // records the demo data holds at least
};

void PrintTo(const RecordKind& kind, std::ostream* os) { *os << kind.action; }

// With colours of the user's own chosen in the preferences, which every pane shows.
class WalkRecords : public ProgramWalk, public ::testing::WithParamInterface<RecordKind>
{
public:
    WalkRecords() { ownColors = true; }
};

TEST_P(WalkRecords, EveryNodeShowsItsStoredValues)
{
    const RecordKind kind = GetParam();
    // Looking at the demo records writes nothing: the rules each node's record follows when it is
    // shown find the demo data in line with them, so leaving a node has nothing to store.
    sqlite3* data = window->Connection()->Handle();
    const int changesBefore = sqlite3_total_changes(data);
    const int opened = OpenEach(kind.action, [this](frmTreeView* view) { WalkTree(view); });
    EXPECT_GE(opened, kind.atLeast) << kind.action;
    EXPECT_EQ(sqlite3_total_changes(data), changesBefore) << kind.action;
    if (QString::fromLatin1(kind.action) == QLatin1String("FileOpenTransmitter")) {
        EXPECT_GT(curveNodes, 0) << "the transmitters' curves were walked";
    }
    Finish();
}

INSTANTIATE_TEST_SUITE_P(Demo, WalkRecords,
                         ::testing::Values(RecordKind{"FileOpenCertification", 5},
                                           RecordKind{"FileOpenTransmitter", 7}, RecordKind{"FileOpenReceiver", 7},
                                           RecordKind{"FileOpenAntenna", 8}, RecordKind{"FileOpenTestCase", 2}),
                         [](const auto& info) { return std::string(info.param.action).substr(8); });

// A certifier who reviews looks at every certification: the approval texts that the showing fills
// from the settings go to the rows, but nothing is stamped and no status row is written.
class WalkReviewing : public ProgramWalk
{
};

TEST_F(WalkReviewing, LookingAtEveryCertificationFillsItsApprovalTextsAndStampsNothing)
{
    window->AccessRights()->AddAccessRight("ReviewEngineer");
    const auto stamps = [this] {
        QStringList out;
        RecordsetPtr rs = ddrs::OpenReadOnly(window->Connection(), "select CertificationID, Timestamp from "
                                                                   "Certification order by CertificationID");
        for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs))
            out << CStr(ddrs::Value(rs, "CertificationID")) + " " + CStr(ddrs::Value(rs, "Timestamp"));
        return out.join(" | ");
    };
    const std::map<QString, QString> before = DatabaseText();
    const QString stampsBefore = stamps();
    EXPECT_GE(OpenEach("FileOpenCertification", [this](frmTreeView* view) { WalkTree(view); }), 5);
    EXPECT_EQ(stamps(), stampsBefore);
    for (const auto& [table, rows] : DatabaseText()) {
        if (table == QLatin1String("Certification"))
            continue;
        EXPECT_TRUE(before.count(table) && before.at(table) == rows) << table.toStdString();
    }
    EXPECT_EQ(CStr(ddrs::Scalar(window->Connection(), "select count(*) from Certification where Approved <> "
                                                      "'Approved' and RecommendingAuthorityName is null")),
              "0");
    Finish();
}

// The main window's own dialogs, each opened twice.
class WalkDialogs : public ProgramWalk
{
protected:
    void MainDialogs()
    {
        struct Case {
            const char* action;
            const char* dialog;
        };
        for (const Case& c : {Case{"ToolsDataItemFinder", "frmDataItemFinder"}, Case{"EditPreferences", "frmPreferences"},
                              Case{"FileNewCertification", "frmNewSystem"}, Case{"ToolsModels", "frmModel"}}) {
            SCOPED_TRACE(c.action);
            EXPECT_EQ(OpenDialog(c.action, c.dialog, 2), 2);
        }
    }
    // The dialogs of a certification's tree commands.
    void TreeCommandDialogs()
    {
        // A link to offer and a transmitter that may be changed.
        window->Connection()->Execute("delete from Links where TxStationID = 201 and RxStationID = 202");
        window->Connection()->Execute("update Transmitter set Approved = 'Unapproved' where TxID = 2");
        frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 2");
        ASSERT_NE(view, nullptr);
        view->ExpandSubtree(0);
        struct Case {
            const char* entity;
            const char* key;
            const char* action;
            const char* dialog;
        };
        const Case cases[] = {
            {"Certification", "", "CertificationAddStationNew", "frmGridEditor"},
            {"Certification", "", "CertificationAddStationExisting", "frmGridEditor"},
            {"Certification", "", "LinksAdd", "frmDisplayTableView"},
            {"Location Information", "", "LocationInfoAddNew", "frmSelectStage"},
            {"Transmitter", "TxID = 2", "TransmitterAddMultipleHarmonics", "frmAddMultipleHarmonics"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.action);
            const int row = *c.key ? view->FindNode(c.entity, c.key) : view->FindNodeByEntity(c.entity);
            ASSERT_GE(row, 0);
            view->Tree()->SetRow(row);
            QApplication::processEvents();
            EXPECT_EQ(OpenDialog(c.action, c.dialog, 2), 2);
            for (const QString& e : NewErrorMessages())
                ADD_FAILURE() << e.toStdString();
        }
    }
    // The link windows, print options and export of a certification.
    void LinkWindowsPrintOptionsAndExport()
    {
        frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 1");
        ASSERT_NE(view, nullptr);
        view->ExpandSubtree(0);
        struct Case {
            const char* entity;
            const char* action;
            const char* dialog;
        };
        for (const Case& c : {Case{"Link", "LinkEdit", "frmLinkInfo"}, Case{"Link", "LinkView", "frmModesGrid"},
                              Case{"Certification", "CertificationLinksSummary", "frmLinkSummary"},
                              Case{"Certification", "FilePrint", "frmPrintSelect"},
                              Case{"Certification", "FileExport", "frmExport"}}) {
            SCOPED_TRACE(c.action);
            const int row = view->FindNodeByEntity(c.entity);
            ASSERT_GE(row, 0);
            view->Tree()->SetRow(row);
            QApplication::processEvents();
            EXPECT_EQ(OpenDialog(c.action, c.dialog, 2), 2);
            for (const QString& e : NewErrorMessages())
                ADD_FAILURE() << e.toStdString();
        }
    }
};

// The same dialogs with a 12-point screen font and colours of their own chosen in the preferences.
class WalkDialogsAt12pt : public WalkDialogs
{
public:
    WalkDialogsAt12pt()
    {
        screenFontSize = 12;
        ownColors = true;
    }
};

TEST_F(WalkDialogsAt12pt, MainWindowDialogsReadWhole)
{
    MainDialogs();
    Finish();
}

TEST_F(WalkDialogsAt12pt, TreeCommandDialogsReadWhole)
{
    TreeCommandDialogs();
    Finish();
}

TEST_F(WalkDialogsAt12pt, LinkWindowsPrintOptionsAndExportReadWhole)
{
    LinkWindowsPrintOptionsAndExport();
    Finish();
}

TEST_F(WalkDialogs, OpenedTwiceTheyKeepTheirSizeAndShowTheirHeadings)
{
    MainDialogs();
    Finish();
}

TEST_F(WalkDialogs, AStoredTinySizeIsIgnored)
{
    // What a window shown at 1 x 1 pixel leaves in the settings would open the next one as small.
    struct Case {
        const char* action;
        const char* dialog;
    };
    for (const Case& c : {Case{"ToolsDataItemFinder", "frmDataItemFinder"}, Case{"EditPreferences", "frmPreferences"}}) {
        SCOPED_TRACE(c.action);
        EXPECT_EQ(OpenDialog(c.action, c.dialog, 1), 1);
        IniFile ini;
        ini.SectionName("FormSizes");
        ini.WriteString(QString(c.dialog) + "Height", " 15");
        ini.WriteString(QString(c.dialog) + "Width", " 15");
        EXPECT_EQ(OpenDialog(c.action, c.dialog, 1), 1);
    }
    Finish();
}

TEST_F(WalkDialogs, TreeCommandDialogsKeepTheirSizeAndShowTheirHeadings)
{
    TreeCommandDialogs();
    Finish();
}

TEST_F(WalkDialogs, LinkWindowsPrintOptionsAndExportKeepTheirSizeAndShowTheirHeadings)
{
    LinkWindowsPrintOptionsAndExport();
    Finish();
}

TEST_F(WalkDialogs, ImportWaitsForOpenCertificationsThenOpensItsDialog)
{
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 1");
    ASSERT_NE(view, nullptr);
    dialogs.ClearShown();
    window->ActionMgr()->DoClick("FileImport");
    ASSERT_NE(dialogs.Last(), nullptr);
    EXPECT_EQ(dialogs.Last()->text, "Please close all open Certifications before importing.");
    window->ActionMgr()->DoClick("FileCloseAll");
    QApplication::processEvents();
    EXPECT_EQ(OpenDialog("FileImport", "frmImport", 1), 1);
    for (const QString& e : NewErrorMessages())
        ADD_FAILURE() << e.toStdString();
    Finish();
}

TEST_F(WalkDialogs, SecurityInformationOpensFromTheTreeAndStores)
{
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(0);
    int shown = 0;
    int listed = 0;
    dialogs.OnModal("frmClassifiedDataItems", [&](QObject* d) {
        auto* list = static_cast<frmClassifiedDataItems*>(d);
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list));
        CheckHeadings(list, "Classified Data Items");
        EXPECT_GT(list->Items()->Rows(), 1);
        ++listed;
        return int(ModalAccepted);
    });
    dialogs.OnModal("frmSecurityInformation", [&](QObject* d) {
        auto* dialog = static_cast<frmSecurityInformation*>(d);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        CheckDialogSize(dialog);
        CheckHeadings(dialog, "Security Information");
        EXPECT_EQ(dialog->AuthorityBox()->text(), "Commander, Naval Air Facility Harbor Point");
        dialog->ListItemsButton()->click();
        // Another special handling code, stored with OK.
        SecurityCheckGrid* codes = dialog->SpecialHandling();
        for (int r = 0; r < codes->DataRows(); ++r)
            if (codes->Grid()->TextMatrix(r + 1, 1) == "C")
                codes->Tick(r, true);
        dialog->OkButton()->click();
        ++shown;
        return dialog->Canceled() ? int(ModalRejected) : int(ModalAccepted);
    });
    QSignalSpy changed(view, &frmTreeView::DataChanged);
    const int row = view->FindNodeByEntity("Security Information");
    ASSERT_GE(row, 0);
    view->Tree()->SetRow(row);
    QApplication::processEvents();
    EXPECT_EQ(shown, 0);   // moving onto the node opens nothing; one click on it from another node does
    view->Tree()->SetRow(view->FindNodeByEntity("General Information"));
    QApplication::processEvents();
    ClickNode(view, row);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(CStr(window->Connection()
                       ->Execute("select SpHandCode from Certification where CertificationID = 2")
                       ->Fields(0)
                       .Value()),
              "C");
    for (const QString& e : NewErrorMessages())
        ADD_FAILURE() << e.toStdString();
    Finish();
}

TEST_F(WalkDialogs, ApprovalAndStatusLogOpenFromTheTreeAndStore)
{
    window->AccessRights()->AddAccessRight("ReviewEngineer");
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(0);
    int approvals = 0;
    dialogs.OnModal("frmCertify", [&](QObject* d) {
        auto* w = static_cast<frmCertify*>(d);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        CheckDialogSize(w);
        CheckHeadings(w, "Approval");
        EXPECT_GT(w->ModesGrid()->Rows(), 1);
        w->AcceptAllButton()->click();
        w->ApproveBox()->click();
        w->ApplyButton()->click();
        w->CloseButton()->click();
        ++approvals;
        return int(ModalAccepted);
    });
    int logs = 0;
    dialogs.OnModal("frmStatusLog", [&](QObject* d) {
        auto* w = static_cast<frmStatusLog*>(d);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        CheckDialogSize(w);
        CheckHeadings(w, "Status Log");
        // The approval just stored is the newest row.
        const int status = w->Grid()->ColIndex("Status");
        bool approved = false;
        for (int r = 1; r < w->Grid()->Rows(); ++r)
            approved = approved || w->Grid()->TextMatrix(r, status) == "APPROVED BY";
        EXPECT_TRUE(approved);
        w->OkButton()->click();
        ++logs;
        return int(ModalAccepted);
    });
    // Each opens on one click from another node.
    for (const char* node : {"Operating Characteristics", "Certification Status Log"}) {
        const int row = view->FindNodeByEntity(node);
        ASSERT_GE(row, 0) << node;
        view->Tree()->SetRow(view->FindNodeByEntity("General Information"));
        QApplication::processEvents();
        ClickNode(view, row);
    }
    EXPECT_EQ(approvals, 1);
    EXPECT_EQ(logs, 1);
    EXPECT_EQ(CStr(window->Connection()->Execute("select Approved from Certification where CertificationID = 2")->Fields(0).Value()),
              "Approved");
    for (const QString& e : NewErrorMessages())
        ADD_FAILURE() << e.toStdString();
    Finish();
}

TEST_F(WalkDialogs, QueryWindowFindsRecordsAndShowsItsHeadings)
{
    // A record open behind the query window.
    frmTreeView* tree = OpenRecord("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(OpenDialog("FileNewQuery", "frmDataItemFinder", 1), 1);
    auto* query = qobject_cast<frmQuery*>(dynamic_cast<QObject*>(window->ActiveChild()));
    ASSERT_NE(query, nullptr);
    query->show();
    QApplication::processEvents();
    CheckHeadings(query, "FileNewQuery");
    // With no condition the query finds every certification; the results show their headings.
    query->DoQuery();
    QApplication::processEvents();
    EXPECT_GT(query->ResultsGrid()->model()->rowCount(), 0);
    CheckHeadings(query, "Query results");
    // The search finds what the grid shows; the builder's buttons answer with their dialogs.
    const QString shown = query->ResultText(0, 1);
    QTest::keyClicks(query->FindBox(), shown);
    query->FindFirstButton()->click();
    EXPECT_EQ(query->ResultsGrid()->currentIndex().row(), 0);
    query->FindNextButton()->click();
    query->Tabs()->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_TRUE(query->NameBox()->isEnabled());
    // The query's SQL reads in the long-text dialog, read-only, at the size it was left.
    EXPECT_EQ(OpenDialog("QueryViewSql", "frmGenericMemoBox", 2), 2);
    // The frequency range dialog keeps its size and shows its inputs; cancelled, it adds nothing.
    const int before = query->Builder()->Core()->ConditionCount();
    EXPECT_EQ(OpenDialog("QueryConditionFreqSelectInsert", "frmFrequencySelect", 2), 2);
    EXPECT_EQ(query->Builder()->Core()->ConditionCount(), before);
    query->LoadButton()->click();
    query->SaveButton()->click();
    query->RunButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(query->Tabs()->currentIndex(), 1);
    for (const QString& e : NewErrorMessages())
        ADD_FAILURE() << e.toStdString();

    // A saved query of a kind the record-type list does not offer (the upgrade wizard's) runs as
    // that kind, with that kind's columns, and the list shows it.
    ASSERT_TRUE(query->LoadQueryFile(testsupport::SourceDir() + "/data/tamblin/All Compliance Checks.txt"));
    query->DoQuery();
    QApplication::processEvents();
    EXPECT_EQ(query->LogicalRecordName(), "ComplianceCheck");
    EXPECT_EQ(query->RecordTypeList()->Combo()->currentText(), "Compliance Check");
    EXPECT_GT(query->ResultsGrid()->model()->rowCount(), 0);
    CheckHeadings(query, "Compliance check query results");
    for (const QString& e : NewErrorMessages())
        ADD_FAILURE() << e.toStdString();

    // Escape in the dropped record-type list closes the list, not the window; outside a list it
    // closes the window, as its Close button does.
    query->Tabs()->setCurrentIndex(0);
    QApplication::processEvents();
    QComboBox* types = query->RecordTypeList()->Combo();
    const int windows = window->FormMgr()->Count();
    types->setFocus();
    types->showPopup();
    QApplication::processEvents();
    ASSERT_TRUE(types->view()->isVisible());
    QTest::keyClick(types->view(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(types->view()->isVisible());
    EXPECT_EQ(window->FormMgr()->Count(), windows) << "Escape in the list closed the query window";
    window->activateWindow();
    query->NameBox()->setFocus();
    QApplication::processEvents();
    QTest::keyClick(query->NameBox(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(window->FormMgr()->Count(), windows - 1);
    // The record's window comes back to the front as it opened, not as a bare title bar.
    auto* frame = qobject_cast<QMdiSubWindow*>(tree->Window());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_GE(frame->height(), frame->mdiArea()->viewport()->height() - 1);
    Finish();
}

// The compliance run of the current record with every category selected, as the user starts it.
void RunEveryCategory(ScriptedDialogs& dialogs, clsActionMgr& actions)
{
    dialogs.OnModal("frmCompliance", [](QObject* o) {
        auto* d = qobject_cast<frmCompliance*>(o);
        d->SelectAll();
        d->RunOrLeave();
        d->RunOrLeave();
        return d->Canceled() ? ModalRejected : ModalAccepted;
    });
    actions.DoClick("FileCompliance");
}

TEST_F(WalkDialogs, ComplianceDialogAndTheFindingsBesideTheTree)
{
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(OpenDialog("FileCompliance", "frmCompliance", 2), 2);
    for (const QString& e : NewErrorMessages())
        ADD_FAILURE() << e.toStdString();

    // Every category run; the findings show below the tree with their headings.
    RunEveryCategory(dialogs, *window->ActionMgr());
    for (const QString& e : NewErrorMessages())
        ADD_FAILURE() << e.toStdString();
    CompliancePane* pane = view->ComplianceResultsPane();
    ASSERT_NE(pane, nullptr);
    if (view->ShowingCompliance()) {
        view->show();
        QApplication::processEvents();
        EXPECT_TRUE(pane->isVisible());
        EXPECT_GT(pane->height(), 0);
        CheckHeadings(pane, "FileCompliance");
    }
    Finish();
}

// The findings pane's "< &Prev" and "Ne&xt >" step by their letters, as by a click: Alt+X to the
// next node with findings and Alt+P back, whatever hidden menu of the menu bar has the same letter.
TEST_F(WalkDialogs, TheFindingsPaneStepsBackAndForthByItsLetters)
{
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 3");
    ASSERT_NE(view, nullptr);
    RunEveryCategory(dialogs, *window->ActionMgr());
    ASSERT_TRUE(view->ShowingCompliance());
    view->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* next = view->ComplianceResultsPane()->findChild<QPushButton*>("cmdNext");
    ASSERT_NE(next, nullptr);
    // The run shows the first node with findings; the pane's buttons hold the focus.
    const int first = view->CurrentRow();
    next->setFocus();
    const auto press = [&](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        // A button's letter presses it as a click that shows: a moment later.
        QTest::qWait(300);
        return view->CurrentRow();
    };
    dialogs.ClearShown();
    const int second = press(Qt::Key_X);
    ASSERT_GT(second, first) << "Alt+X steps to the next node with findings";
    EXPECT_EQ(press(Qt::Key_P), first) << "Alt+P steps back";
    EXPECT_EQ(press(Qt::Key_X), second) << "and Alt+X forward again";
    for (const QString& e : NewErrorMessages())
        ADD_FAILURE() << e.toStdString();
    Finish();
}

}  // namespace
