// The results pane's copy keys: Ctrl alone with C, X or Insert opens the grid-copy options for the
// findings grid; the findings stay as they were.
#include <gtest/gtest.h>

#include <QTest>

#include "ComplianceUiFixture.h"
#include "compliance/ui/ctlComplianceChecksDisplay.h"
#include "editors/ui/frmGridCopyOptions.h"
#include "platform/grid/FlexGrid.h"

// The pane is filled straight from a literal select of two findings, so no check has to run first.
TEST_F(ComplianceUiTest, ResultsPaneCopyKeysOpenTheGridCopyOptions)
{
    startAs();
    ctlComplianceChecksDisplay pane;
    pane.SetComplianceResults(window->Connection()->Execute(
        "select 'FAILURE' as Severity, 2 as ComplianceCheckID, 'Cat' as Category, 'B' as Name, 'fail b' as Message "
        "union all select 'NOTE', 1, 'Cat', 'A', 'note a'"));
    pane.show();
    FlexGrid* g = pane.Grid();
    const int rows = g->Rows();
    ASSERT_GT(rows, 0);
    g->setFocus();
    const FlexGrid* copied = nullptr;
    int opened = 0;
    // The handler stands in for the user while the dialog is open: it notes which grid the dialog
    // was given, then rejects it, so no copy option is carried out.
    dialogs.OnModal("frmGridCopyOptions", [&](QObject* o) {
        copied = static_cast<frmGridCopyOptions*>(o)->Grid();
        ++opened;
        return ModalRejected;
    });
    // Ctrl+Shift+C and plain C are the counter-cases: the modifiers must be Ctrl and nothing else.
    struct Key { Qt::Key key; Qt::KeyboardModifiers modifiers; bool opens; } keys[] = {
        {Qt::Key_C, Qt::ControlModifier, true},
        {Qt::Key_X, Qt::ControlModifier, true},
        {Qt::Key_Insert, Qt::ControlModifier, true},
        {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, false},
        {Qt::Key_C, Qt::NoModifier, false},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(std::to_string(k.key) + " " + std::to_string(int(k.modifiers)));
        // Both are reset for each key, or the grid noted for Ctrl+C would still satisfy the check
        // for Ctrl+X.
        opened = 0;
        copied = nullptr;
        QTest::keyClick(g, k.key, k.modifiers);
        EXPECT_EQ(opened, k.opens ? 1 : 0);
        if (k.opens) {
            EXPECT_EQ(copied, g);
        }
    }
    EXPECT_EQ(g->Rows(), rows);
}
