// The results pane as the user reads it: findings worst first with their headings, the selection
// and its events, and the pane beside a certification's tree with Prev, Next and X.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "ComplianceUiFixture.h"
#include "compliance/ui/ctlComplianceChecksDisplay.h"
#include "platform/grid/FlexGrid.h"
#include "tree/ui/CompliancePane.h"

namespace {

// Builds recordsets straight from literal selects, so most tests here can feed a pane without
// storing findings in a table. The test with the tree is the exception: it inserts into
// ComplianceResult because the view gathers those findings itself.
class ResultsPaneTest : public ComplianceUiTest
{
protected:
    // A recordset of findings in the host's order.
    RecordsetPtr findings(const QStringList& rows)
    {
        QStringList selects;
        // The first row's aliases name the columns for the whole union, so later rows list bare
        // values in that same order. A single row gets no "union all" and may therefore end in a
        // where clause, which is how a recordset with columns but no rows is made.
        for (const QString& r : rows)
            selects << "select " + r;
        return window->Connection()->Execute(selects.join(" union all "));
    }
};

}  // namespace

TEST_F(ResultsPaneTest, ShowsFindingsWorstFirstAndSelectsTheFirst)
{
    startAs();
    ctlComplianceChecksDisplay pane;
    // The spy must exist before the results are set, because the pane selects a finding while
    // loading them.
    QSignalSpy selected(&pane, &CompliancePane::ComplianceCheckSelected);
    pane.SetComplianceResults(findings({
        "'NOTE' as Severity, 1 as ComplianceCheckID, 'Cat' as Category, 'A' as Name, 'note a' as Message",
        "'FAILURE', 2, 'Cat', 'B', 'fail b'",
        "'REQUIRED VALUE MISSING', 3, 'Cat', 'C', 'missing c'",
        "'SYNTAX ERROR', 4, 'Cat', 'D', 'broken d'",
        "'', 5, 'Cat', 'E', 'not shown'",
    }));
    FlexGrid* g = pane.Grid();
    // Each finding takes a heading row and a message row, with a blank row between findings but
    // none after the last: 4 * 3 - 1 = 11 rows, headings at 0, 3, 6 and 9. The fifth finding has
    // an empty severity and gets no rows. Syntax errors come after the notes.
    const QStringList expected{"FAILURE   Cat: B", "fail b", "", "FAILURE   Cat: C", "missing c", "",
                               "NOTE   Cat: A", "note a", "", "SYNTAX ERROR   Cat: D", "broken d"};
    // A wrong row count stops the test here, before the loop reads rows that may not exist.
    ASSERT_EQ(g->Rows(), expected.size());
    for (int r = 0; r < expected.size(); ++r)
        EXPECT_EQ(g->TextMatrix(r, 1), expected[r]) << r;
    EXPECT_TRUE(CBool(g->Cell(FlexGrid::CellFontBold, 0, 1)));
    EXPECT_EQ(CLng(g->Cell(FlexGrid::CellForeColor, 3, 1)), 255);  // "REQUIRED VALUE MISSING" reads as a failure
    // One selection for the whole load, and it is check 2, the first after sorting, not check 1,
    // which the recordset lists first.
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0][0].toInt(), 2);
    EXPECT_TRUE(pane.cmdEdit()->isEnabled());

    // The second finding's message row selects it; a separator unselects.
    QSignalSpy unselected(&pane, &CompliancePane::ComplianceCheckUnselected);
    // Row 4 is 3 * 1 + 1, the second finding's message; the current row becomes that finding's
    // heading, 3.
    pane.SelectFinding(4);
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(selected.last()[0].toInt(), 3);
    QSignalSpy edit(&pane, &CompliancePane::EditComplianceCheck);
    pane.cmdEdit()->click();
    ASSERT_EQ(edit.size(), 1);
    EXPECT_EQ(edit[0][0].toInt(), 3);
    // Row 5 is the blank row after the second finding.
    pane.SelectFinding(5);
    EXPECT_EQ(unselected.size(), 1);
    EXPECT_FALSE(pane.cmdEdit()->isEnabled());
    // A row beyond the 11 counts as no finding, and the event is raised again although nothing was
    // selected.
    pane.SelectFinding(99);
    EXPECT_EQ(unselected.size(), 2);

    // No findings: nothing selected, Edit stays off.
    QSignalSpy later(&pane, &CompliancePane::ComplianceCheckSelected);
    // The where clause leaves no rows. A fresh spy is used so that the selections made above don't
    // count.
    pane.SetComplianceResults(findings({"'NOTE' as Severity, 1 as ComplianceCheckID, 'C' as Category, 'A' as Name, "
                                        "'m' as Message where 1 = 0"}));
    EXPECT_EQ(g->Rows(), 0);
    EXPECT_EQ(later.size(), 0);
    EXPECT_FALSE(pane.cmdEdit()->isEnabled());
}

TEST_F(ResultsPaneTest, FindingsStandBesideTheTreeAndPrevNextStepThroughTheirNodes)
{
    startAs();
    frmTreeView* view = open(kCert);
    ASSERT_NE(view, nullptr);
    // Two stations get findings, and station 202 gets two of them with different severities, so
    // both the stepping between nodes and the order within one node can be seen.
    run("insert into ComplianceResult (LogicalRecordSqlKey, ComplianceCheckID, Entity, CplSqlKey, Severity, Message) "
        "values ('CertificationID = 2', 9101, 'Station', 'StationID = 201', 'WARNING', 'Low')");
    run("insert into ComplianceResult (LogicalRecordSqlKey, ComplianceCheckID, Entity, CplSqlKey, Severity, Message) "
        "values ('CertificationID = 2', 9102, 'Station', 'StationID = 202', 'FAILURE', 'Target')");
    run("insert into ComplianceResult (LogicalRecordSqlKey, ComplianceCheckID, Entity, CplSqlKey, Severity, Message) "
        "values ('CertificationID = 2', 9101, 'Station', 'StationID = 202', 'NOTE', 'Note on the target')");
    view->ShowCompliance(true, "Certification", kCert);
    window->FormMgr()->ActivateForm(view);
    // The cast gives null if the view holds some other kind of pane.
    auto* pane = dynamic_cast<ctlComplianceChecksDisplay*>(view->ComplianceResultsPane());
    ASSERT_NE(pane, nullptr) << "the program's pane is installed";
    ASSERT_TRUE(view->ShowingCompliance());
    EXPECT_TRUE(pane->isVisible());

    // Activation moved to the first node with findings; Next goes on to the second.
    const auto shownNode = [&] { return view->GetNodeSqlKey(view->CurrentRow()); };
    // The test does not depend on which station the tree puts first; it remembers where it started
    // and expects Next to reach the other.
    const QStringList order{"StationID = 201", "StationID = 202"};
    ASSERT_TRUE(order.contains(shownNode())) << shownNode().toStdString();
    const int first = order.indexOf(shownNode());
    // The node's status says how to step through its findings, after what it says of the node.
    EXPECT_TRUE(view->StatusText().startsWith(frmTreeView::ReadyText())) << view->StatusText().toStdString();
    EXPECT_TRUE(view->StatusText().endsWith("Click Next or Prev to view compliance messages.  "))
        << view->StatusText().toStdString();
    EXPECT_TRUE(CBool(view->Tree()->Cell(FlexGrid::CellFontItalic, view->CurrentRow(), frmTreeView::colLabel)));
    pane->cmdNext()->click();
    const QString second = shownNode();
    EXPECT_NE(second, order[first]);
    // The rows are checked only when Next has led to station 202. Headings show the check's
    // category and name, not the inserted message, and the second heading is at row 3, after
    // heading, message and separator.
    if (second == "StationID = 202") {
        // The target's findings: the failure above the note.
        EXPECT_EQ(pane->Grid()->TextMatrix(0, 1), "FAILURE   Zz Targets: Target station");
        EXPECT_EQ(pane->Grid()->TextMatrix(3, 1), "NOTE   Zz Stations: Low antenna");
    }
    messages();
    // The view already stands on the second of two nodes with findings, so going on has to end in
    // the message.
    pane->cmdNext()->click();
    pane->cmdNext()->click();
    EXPECT_TRUE(messages().contains("Bottom of tree."));
    pane->cmdPrev()->click();
    EXPECT_TRUE(order.contains(shownNode()));

    pane->cmdClose()->click();
    EXPECT_FALSE(view->ShowingCompliance());
    EXPECT_FALSE(pane->isVisible());
}

TEST_F(ResultsPaneTest, AClickOnASeparatorLeavesNoRowCurrentOrHighlighted)
{
    startAs();
    ctlComplianceChecksDisplay pane;
    pane.resize(400, 300);
    // The pane is sized and shown so that its cells have real positions for the mouse to hit.
    pane.show();
    pane.SetComplianceResults(findings({
        "'WARNING' as Severity, 7 as ComplianceCheckID, 'Cat' as Category, 'A' as Name, 'first' as Message",
        "'WARNING', 8, 'Cat', 'B', 'second'",
    }));
    FlexGrid* g = pane.Grid();
    ASSERT_EQ(g->Rows(), 5);
    const auto clickRow = [g](int row) {
        // Grid row numbers include the fixed rows but the model's do not, hence the subtraction.
        const QRect cell = g->visualRect(g->model()->index(row - g->FixedRows(), 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QApplication::processEvents();
    };
    // A finding shows as selected by its message row's colours (0: the grid's own).
    const auto highlighted = [g](int messageRow) {
        const qint32 back = CLng(g->Cell(FlexGrid::CellBackColor, messageRow, 1));
        return back != 0 && back != g->BackColor();
    };

    // The second finding's message: its heading is current and its message highlighted.
    QSignalSpy unselected(&pane, &CompliancePane::ComplianceCheckUnselected);
    clickRow(4);
    EXPECT_EQ(g->Row(), 3);
    EXPECT_TRUE(highlighted(4));
    EXPECT_FALSE(highlighted(1));

    // The separator between them: nothing current, nothing highlighted or selected.
    clickRow(2);
    // The spy was set before the click on row 4, so this also shows that choosing a finding raises
    // no unselect.
    EXPECT_EQ(unselected.size(), 1);
    EXPECT_EQ(g->Row(), -1);
    // Qt keeps its own current index and selection, which a mouse press can set apart from the
    // grid's row, so both are checked too.
    EXPECT_FALSE(g->selectionModel()->currentIndex().isValid());
    EXPECT_FALSE(g->selectionModel()->hasSelection());
    for (int r : {1, 4})
        EXPECT_FALSE(highlighted(r)) << r;
    EXPECT_FALSE(pane.cmdEdit()->isEnabled());
}

TEST_F(ResultsPaneTest, SpaceSelectsTheFindingOfTheCurrentRow)
{
    startAs();
    ctlComplianceChecksDisplay pane;
    pane.resize(300, 80);
    pane.SetComplianceResults(findings({
        "'WARNING' as Severity, 7 as ComplianceCheckID, 'Cat' as Category, 'A' as Name, 'first' as Message",
        "'WARNING', 8, 'Cat', 'B', 'second'",
    }));
    // Created after loading, so the automatic selection of the first finding is not counted.
    QSignalSpy selected(&pane, &CompliancePane::ComplianceCheckSelected);
    pane.Grid()->SetRow(4);
    int key = Qt::Key_Space;
    // The key travels by reference, so a handler can set it to 0 to consume it. Emitting the
    // signal directly needs neither focus nor a visible pane.
    emit pane.Grid()->KeyDown(key, 0);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0][0].toInt(), 8);
    EXPECT_EQ(pane.Grid()->Row(), 3);
    EXPECT_EQ(key, 0) << "the pane took the key";
}

TEST_F(ResultsPaneTest, UpAndDownScrollByTheSmallChangeAndWithShiftByTheLarge)
{
    startAs();
    ctlComplianceChecksDisplay pane;
    pane.resize(300, 160);
    pane.show();
    QStringList rows{"'WARNING' as Severity, 1 as ComplianceCheckID, 'Cat' as Category, 'A' as Name, "
                     "'a message long enough to wrap over several lines of the narrow pane, and then some more "
                     "words' as Message"};
    // Every %1 takes the same number: k = 2 gives 'NOTE', 2, 'Cat', 'N2', 'note 2'. The warning
    // sorts above these notes, so row 1 is the long, wrapped message.
    for (int k = 2; k <= 8; ++k)
        rows << QStringLiteral("'NOTE', %1, 'Cat', 'N%1', 'note %1'").arg(k);
    pane.SetComplianceResults(findings(rows));
    // The layout has to settle before the scroll range and viewport height are read.
    QApplication::processEvents();
    FlexGrid* g = pane.Grid();
    QScrollBar* bar = g->verticalScrollBar();
    const int large = pane.LargeChange();
    const int small = pane.SmallChange();
    // There must be room for one small and one large step; otherwise clamping would spoil the
    // exact sums below.
    ASSERT_GT(bar->maximum(), large + small) << "the findings are taller than the view";
    EXPECT_LE(large, g->viewport()->height() / 2);
    // Integer division with a floor of one: a large change of 57 gives 5, and one of 7 gives 1
    // instead of 0, which would not scroll at all.
    EXPECT_EQ(small, std::max(large / 10, 1));
    // The small change moves the view by less than a row, so a wrapped message is read line by line.
    EXPECT_LT(small, g->rowHeight(1));

    g->setFocus();
    EXPECT_EQ(bar->value(), 0);
    QTest::keyClick(g, Qt::Key_Up);
    EXPECT_EQ(bar->value(), 0) << "clamped to the top";
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(bar->value(), small);
    QTest::keyClick(g, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(bar->value(), small + large);
    QTest::keyClick(g, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(bar->value(), small);
    // The keys scroll the view only: the selected finding stays.
    EXPECT_EQ(g->Row(), 0);
    for (int k = 0; k < 200; ++k)
        QTest::keyClick(g, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(bar->value(), bar->maximum()) << "clamped to the bottom";
}

TEST_F(ResultsPaneTest, ThePaneTakesItsHostsFontWithItsCloseButtonBold)
{
    startAs();
    QWidget host;
    host.setFont(QFont(QStringLiteral("Arial"), 14));
    // The host owns the pane and deletes it when it goes out of scope. The pane is given no font
    // itself, so what it shows is inherited.
    auto* pane = new ctlComplianceChecksDisplay(&host);
    host.resize(400, 300);
    host.show();
    pane->resize(380, 280);
    QApplication::processEvents();
    for (QWidget* w : std::initializer_list<QWidget*>{pane, pane->cmdPrev(), pane->cmdNext(), pane->cmdEdit(),
                                                      pane->lblResults(), pane->Grid()})
        EXPECT_EQ(w->font().pointSize(), 14) << w->objectName().toStdString();
    // Making the button bold must not cost it the inherited size.
    EXPECT_EQ(pane->cmdClose()->font().pointSize(), 14);
    EXPECT_TRUE(pane->cmdClose()->font().bold());
    // Prev, Edit and Next stay equally wide, each as wide as its caption needs in that font.
    EXPECT_EQ(pane->cmdPrev()->width(), pane->cmdEdit()->width());
    EXPECT_EQ(pane->cmdNext()->width(), pane->cmdEdit()->width());
    EXPECT_GE(pane->cmdEdit()->width(), pane->cmdEdit()->fontMetrics().horizontalAdvance("Edit..."));
}
