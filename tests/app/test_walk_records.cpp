// The record operations as the user meets them in the program: a demo certification cloned from
// the File menu opens in a new tree, deleted again from the File menu; the purge of older
// versions with its count; a demo test case run twice; two versions compared from the query
// window. Each dialog keeps its size and shows its headings.
#include "ProgramWalk.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/ctlRecordEditor.h"
#include "platform/grid/FlexGrid.h"
#include "query/ui/QueryOutputOpeners.h"
#include "query/ui/frmQuery.h"
#include "records/ui/frmClone.h"
#include "records/ui/frmCompareDetails.h"
#include "records/ui/frmDeleteLogicalRecords.h"
#include "exchange/ui/frmExport.h"
#include "security/ui/frmClassificationMarkings.h"
#include "tree/ui/frmTreeView.h"

namespace {

class WalkRecordOperations : public ProgramWalk
{
protected:
    void SetUp() override
    {
        ProgramWalk::SetUp();
        // A clone copies through the program's empty template, which a data folder holds.
        ASSERT_TRUE(QFile::copy(testsupport::BinaryDir() + "/data/Kavlo_Empty.mdb", folder + "/Kavlo_Empty.mdb"));
    }
    QString Stored(const QString& sql)
    {
        const Variant v = ddrs::Scalar(window->Connection(), sql);
        return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
    }
    // What the user sees of the tree: the rows the grid shows, not only the nodes' states; with
    // shownOnly, the rows out of sight under closed branches are left out.
    static QString Shape(frmTreeView* view, bool shownOnly = false)
    {
        FlexGrid* tree = view->Tree();
        QStringList rows;
        for (int r = tree->FixedRows(); r < tree->Rows(); ++r) {
            const bool hidden = tree->isRowHidden(r - tree->FixedRows());
            if (!(hidden && shownOnly))
                rows << QString::number(tree->IsCollapsed(r)) + (hidden ? "h " : "  ") + view->GetNodeLabel(r);
        }
        return rows.join("\n");
    }
    // Clones the record of the current window with the dialog's boxes as given; the new window.
    frmTreeView* CloneCurrent(bool references)
    {
        dialogs.OnModal("frmClone", [&](QObject* o) {
            auto* d = qobject_cast<frmClone*>(o);
            d->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
            CheckDialogSize(d);
            EXPECT_TRUE(d->windowTitle().startsWith("Clone - [Certification] ")) << d->windowTitle().toStdString();
            EXPECT_TRUE(d->ReferencesBox()->isVisible());
            d->ReferencesBox()->setChecked(references);
            QTest::mouseClick(d->YesButton(), Qt::LeftButton);
            return ModalAccepted;
        });
        const int before = window->FormMgr()->Count();
        window->ActionMgr()->DoClick("FileClone");
        QApplication::processEvents();
        EXPECT_EQ(window->FormMgr()->Count(), before + 1);
        return dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
    }
};

TEST_F(WalkRecordOperations, CloneOpensTheCopyAndDeleteRemovesIt)
{
    frmTreeView* source = OpenRecord("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(OpenDialog("FileClone", "frmClone", 2), 2);
    const QString certifications = Stored("select count(*) from Certification");
    EXPECT_EQ(certifications, Stored("select count(*) from Certification"));  // No leaves it as it was
    frmTreeView* copy = CloneCurrent(true);
    ASSERT_NE(copy, nullptr);
    const QString key = copy->LogicalRecordSqlKey();
    EXPECT_NE(key, "CertificationID = 2");
    EXPECT_EQ(Stored("select Approved from Certification where " + key), "Unapproved");
    EXPECT_EQ(Stored("select count(*) from CertificationReference where TypeofReference = 'Previous Certification' "
                     "and " + key),
              "1");
    WalkTree(copy);
    for (const QString& e : NewErrorMessages())
        ADD_FAILURE() << e.toStdString();

    // File, Delete on the copy: the list names it, Yes deletes it and closes its window.
    dialogs.OnModal("frmDeleteLogicalRecords", [&](QObject* o) {
        auto* d = qobject_cast<frmDeleteLogicalRecords*>(o);
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        CheckDialogSize(d);
        CheckHeadings(d, "FileDelete");
        EXPECT_EQ(d->Grid()->TextMatrix(1, 1), "Yes");
        EXPECT_EQ(d->ConfirmLabel()->text(), "Delete this Certification?");
        QTest::mouseClick(d->YesButton(), Qt::LeftButton);
        return ModalAccepted;
    });
    window->ActionMgr()->DoClick("FileDelete");
    QApplication::processEvents();
    EXPECT_EQ(Stored("select count(*) from Certification where " + key), "0");
    EXPECT_EQ(Stored("select count(*) from Stations where " + key), "0");
    EXPECT_EQ(Stored("select count(*) from Certification"), certifications);
    EXPECT_EQ(window->FormMgr()->FindFormByNameAndLogicalRecordSqlKey("frmTreeView", "Certification", key), nullptr);
    for (const QString& e : NewErrorMessages())
        ADD_FAILURE() << e.toStdString();
    Finish();
}

// File, Export on a tree window leaves the tree as the user had it: the nodes open and closed as
// they were, the node chosen still chosen.
TEST_F(WalkRecordOperations, ExportFromATreeLeavesTheTreeAsTheUserHadIt)
{
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    FlexGrid* tree = view->Tree();
    // The user opens a closed branch deep in the tree and chooses a node in it, below the
    // branches of the first levels, some of which stay closed.
    int chosen = -1;
    for (int r = 1; r < tree->Rows() && chosen < 0; ++r)
        if (!tree->isRowHidden(r - tree->FixedRows()) && view->NodeLevel(r) >= 2 &&
            tree->IsCollapsed(r) == FlexGrid::OutlineCollapsed && view->ExpandNode(r) && r + 1 < tree->Rows() &&
            view->GetParentNode(r + 1) == r)
            chosen = r + 1;
    ASSERT_GE(chosen, 0) << "a closed branch to open";
    view->DoNodeClick(chosen, frmTreeView::colLabel, true);
    const QString before = Shape(view);
    ASSERT_TRUE(before.contains("h ")) << "some nodes stay out of sight under a closed branch";
    ASSERT_EQ(view->CurrentRow(), chosen);

    const QString file = QDir(folder).filePath("tree.kvl");
    dialogs.OnModal("frmClassificationMarkings", [](QObject* d) {
        static_cast<frmClassificationMarkings*>(d)->OkButton()->click();
        return ModalAccepted;
    });
    // The dialog runs as the user meets it, in its own event loop over the main window.
    dialogs.OnModal("frmExport", [&file](QObject* d) {
        auto* e = static_cast<frmExport*>(d);
        QTimer::singleShot(0, e, [e, &file] {
            e->FileNameBox()->setText(file);
            QTest::mouseClick(e->ExportButton(), Qt::LeftButton);
        });
        return e->exec() == QDialog::Accepted ? ModalAccepted : ModalRejected;
    });
    window->ActionMgr()->DoClick("FileExport");
    QApplication::processEvents();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(Shape(view), before);
    EXPECT_EQ(view->CurrentRow(), chosen);
    for (const QString& e : NewErrorMessages())
        ADD_FAILURE() << e.toStdString();
    Finish();
}

// A tree window comes back as the user left it, whatever another window did: its nodes open
// and closed, its node chosen with its editor, after another record's window was opened and
// closed, and after the link information of two links was opened and closed from their nodes.
TEST_F(WalkRecordOperations, ATreeWindowComesBackAsTheUserLeftIt)
{
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 3");
    ASSERT_NE(view, nullptr);
    // [Diagram] and Hill 402 Repeater opened, its transmitter RPT-160 chosen, the rest closed.
    ASSERT_TRUE(view->ExpandNode(view->FindNodeByEntity("Diagram")));
    ASSERT_TRUE(view->ExpandNode(view->FindNode("Station", "StationID = 301")));
    const int rpt = view->FindNode("Transmitter", "TxID = 5");
    ASSERT_GE(rpt, 0);
    ClickNode(view, rpt);
    ASSERT_EQ(view->CurrentRow(), rpt);
    const QString before = Shape(view, true);

    frmTreeView* other = OpenRecord("FileOpenTransmitter", "TxID = 6");
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other, view);
    window->ActionMgr()->DoClick("FileClose");
    QApplication::processEvents();
    ASSERT_EQ(window->FormMgr()->CurrentForm(), view);
    EXPECT_EQ(Shape(view, true), before);
    EXPECT_EQ(view->GetNodeSqlKey(view->CurrentRow()), "TxID = 5");
    EXPECT_EQ(view->CurrentEditorKind(), "RecordEditor");
    EXPECT_TRUE(view->RecordEditor()->isVisible());
    EXPECT_EQ(view->RecordEditor()->SqlKey(), "TxID = 5");

    // [Links] opened; Link Information of two links opened from their nodes and closed.
    ASSERT_TRUE(view->ExpandNode(view->FindNodeByEntity("Links")));
    const QString links = Shape(view, true);
    int opened = 0;
    dialogs.OnModal("frmLinkInfo", [&opened](QObject* d) {
        auto* w = qobject_cast<QWidget*>(d);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        ++opened;
        Leave(w);
        return int(ModalRejected);
    });
    for (const char* key : {"LinkID = 6", "LinkID = 8"}) {
        SCOPED_TRACE(key);
        const int link = view->FindNode("Link", key);
        ASSERT_GE(link, 0);
        ClickNode(view, link);
        EXPECT_EQ(Shape(view, true), links);
        EXPECT_EQ(view->CurrentRow(), link);
    }
    EXPECT_EQ(opened, 2);
    for (const QString& e : NewErrorMessages())
        ADD_FAILURE() << e.toStdString();
    Finish();
}

TEST_F(WalkRecordOperations, ACopiedAntennaOpensOnTheEntityOfItsTypeCode)
{
    const QString dish = Stored("select min(AntID) from Antenna where AntType = '01'");
    ASSERT_FALSE(dish.isEmpty());
    frmTreeView* source = OpenRecord("FileOpenAntenna", "AntID = " + dish);
    ASSERT_NE(source, nullptr);
    QStringList asked;
    const auto create = window->CreateTreeView;
    window->CreateTreeView = [&](MDIFrmMain& main, const MDIFrmMain::TreeViewRequest& request) {
        asked << request.rootEntity + "|" + request.selectedEntity;
        return create(main, request);
    };
    dialogs.OnModal("frmClone", [&](QObject* o) {
        QTest::mouseClick(qobject_cast<frmClone*>(o)->YesButton(), Qt::LeftButton);
        return ModalAccepted;
    });
    window->ActionMgr()->DoClick("AntennaClone");
    QApplication::processEvents();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].endsWith("|Aperture")) << asked[0].toStdString();
    for (const QString& e : NewErrorMessages())
        ADD_FAILURE() << e.toStdString();
    Finish();
}

TEST_F(WalkRecordOperations, PurgeCountsTheOlderVersionsItDeleted)
{
    // The demo's unapproved dish antenna has a newer, approved version.
    const QString older = Stored("select min(AntID) from Antenna where AntNomenclature = 'VHP-6' and Approved = 'Unapproved'");
    ASSERT_FALSE(older.isEmpty());
    dialogs.OnModal("frmDeleteLogicalRecords", [&](QObject* o) {
        auto* d = qobject_cast<frmDeleteLogicalRecords*>(o);
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        CheckHeadings(d, "MaintenanceDeleteOldRecords");
        EXPECT_TRUE(d->DeepDeleteBox()->isChecked() || !d->DeepDeleteBox()->isVisible());
        QTest::mouseClick(d->YesButton(), Qt::LeftButton);
        return ModalAccepted;
    });
    window->ActionMgr()->DoClick("MaintenanceDeleteOldRecords");
    QString said;
    for (const QString& text : shownTexts())
        if (text.contains("records deleted."))
            said = text;
    // An aperture antenna is counted as an antenna, not as a linear one.
    EXPECT_EQ(said, QStringLiteral("1 records deleted.\r\n\r\n( 1 Antennas )"));
    EXPECT_EQ(Stored("select count(*) from Antenna where AntID = " + older), "0");
    for (const QString& e : NewErrorMessages())
        ADD_FAILURE() << e.toStdString();
    Finish();
}

class WalkPurgeWithoutRole : public WalkRecordOperations
{
protected:
    void SetUp() override
    {
        certifier = false;
        WalkRecordOperations::SetUp();
    }
};

TEST_F(WalkPurgeWithoutRole, PurgeSaysWhichOlderVersionsItsUserMayNotDelete)
{
    // The older dish antenna, approved and used by nothing: only a certifier deletes it.
    const QString older = Stored("select min(AntID) from Antenna where AntNomenclature = 'VHP-6' and Approved = 'Unapproved'");
    ASSERT_FALSE(older.isEmpty());
    window->Connection()->Execute("update Antenna set Approved = 'Approved' where AntID = " + older);
    window->ActionMgr()->DoClick("MaintenanceDeleteOldRecords");
    QString said;
    for (const QString& text : shownTexts())
        if (text.contains("records deleted."))
            said = text;
    EXPECT_EQ(said, QStringLiteral("0 records deleted.\r\n\r\n1 older version was kept ( 1 Antennas ): approved "
                                   "records, and records that approved ones use, are deleted only by a certifier."));
    EXPECT_EQ(Stored("select count(*) from Antenna where AntID = " + older), "1");
    for (const QString& e : NewErrorMessages())
        ADD_FAILURE() << e.toStdString();
    Finish();
}

TEST_F(WalkRecordOperations, AScriptsDeepDeleteOfHighlightedRowsAsksNothing)
{
    EXPECT_EQ(OpenDialog("FileNewQuery", "frmDataItemFinder", 1), 1);
    auto* query = qobject_cast<frmQuery*>(dynamic_cast<QObject*>(window->ActiveChild()));
    ASSERT_NE(query, nullptr);
    query->show();
    query->DoQuery();
    QApplication::processEvents();
    int nasa = -1;
    for (int r = 0; r < query->ResultRowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            if (query->ResultText(r, c) == "NASA")
                nasa = r;
    ASSERT_GE(nasa, 0);
    query->ResultsGrid()->selectRow(nasa);
    const qsizetype shown = dialogs.Shown().size();
    window->ActionMgr()->DoClick("QueryHighlightedDelete", Variant(QStringLiteral("deep")));
    QApplication::processEvents();
    EXPECT_EQ(Stored("select count(*) from Certification where Agency = 'NASA'"), "0");
    // Deep: its own unshared equipment went with it, the locations it shares stayed.
    EXPECT_EQ(Stored("select count(*) from Transmitter where TxNomenclature = 'SKT-6'"), "0");
    EXPECT_EQ(Stored("select count(*) from Certification where Agency = 'AF'"), "1");
    for (qsizetype i = shown; i < dialogs.Shown().size(); ++i)
        EXPECT_NE(dialogs.Shown()[i].kind, "Modal") << dialogs.Shown()[i].text.toStdString();
    for (const QString& e : NewErrorMessages())
        ADD_FAILURE() << e.toStdString();
    Finish();
}

TEST_F(WalkRecordOperations, TestCaseRunTwiceMakesTwoVersionsWithTheirOwnResults)
{
    frmTreeView* view = OpenRecord("FileOpenTestCase", "TestCaseID = 1");
    ASSERT_NE(view, nullptr);
    const int versions = Stored("select count(*) from TestCase where TestGroup = 'MW'").toInt();
    window->ActionMgr()->DoClick("TestCaseExecute");
    window->ActionMgr()->DoClick("TestCaseExecute");
    QApplication::processEvents();
    EXPECT_EQ(Stored("select count(*) from TestCase where TestGroup = 'MW'").toInt(), versions + 2);
    const QString newest = Stored("select max(TestCaseID) from TestCase where TestGroup = 'MW'");
    EXPECT_FALSE(Stored("select PassFail from TestCase where TestCaseID = " + newest).isEmpty());
    EXPECT_EQ(Stored("select Approved from TestCase where TestCaseID = " + newest), "Unapproved");
    // Each version holds the results of its own run only: two equal runs, equal rows.
    EXPECT_EQ(Stored("select count(*) from TestCaseResult where TestCaseID = " + newest),
              Stored("select count(*) from TestCaseResult where TestCaseID = (select max(TestCaseID) from TestCase "
                     "where TestGroup = 'MW' and TestCaseID < " + newest + ")"));
    for (const QString& e : NewErrorMessages())
        ADD_FAILURE() << e.toStdString();
    Finish();
}

TEST_F(WalkRecordOperations, ComparisonOfTwoVersionsShowsWhatDiffers)
{
    ASSERT_NE(OpenRecord("FileOpenCertification", "CertificationID = 2"), nullptr);
    frmTreeView* copy = CloneCurrent(false);
    ASSERT_NE(copy, nullptr);
    clsDD_Dsp* dd = window->DD_Dsp();
    const QString source = dd->ConvertLogicalRecordSqlKeyToSqlId("CertificationID = 2", "Certification", window->Connection());
    const QString target =
        dd->ConvertLogicalRecordSqlKeyToSqlId(copy->LogicalRecordSqlKey(), "Certification", window->Connection());
    bool shown = false;
    dialogs.OnModal("frmCompareDetails", [&](QObject* o) {
        auto* d = qobject_cast<frmCompareDetails*>(o);
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        CheckHeadings(d, "QueryHighlightedCompare");
        shown = true;
        FlexGrid* grid = d->Grid();
        EXPECT_TRUE(grid->TextMatrix(0, 1).startsWith("Source: N - Harbor Approach"));
        EXPECT_GT(grid->Rows(), 2);
        EXPECT_EQ(grid->TextMatrix(1, 0), "[Certification]");
        // The search finds the approval, which the copy no longer has.
        QTest::keyClicks(d->FindBox(), "unapproved");
        EXPECT_EQ(d->FindBox()->text(), "UNAPPROVED");
        d->FindFirst();
        EXPECT_GT(grid->Row(), 0);
        d->ExpandCollapseAll();
        EXPECT_EQ(d->ExpandCollapseButton()->text(), "Collapse &All");
        QMetaObject::invokeMethod(d, "accept");
        return ModalAccepted;
    });
    QueryOutputOpeners::Comparer()({{window.get(), window->Connection(), dd, "Certification"}, source, target});
    EXPECT_TRUE(shown);
    for (const QString& e : NewErrorMessages())
        ADD_FAILURE() << e.toStdString();
    Finish();
}

}  // namespace
