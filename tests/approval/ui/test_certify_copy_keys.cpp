// The copy keys of the approval window's grids and of the policy library: Ctrl alone with C, X or
// Insert opens the grid-copy options for the grid the key was pressed in, and removes nothing.
#include "../ApprovalFixture.h"

#include <QTest>

#include "approval/ui/frmCertify.h"
#include "approval/ui/frmPolicies.h"
#include "editors/ui/frmGridCopyOptions.h"
#include "platform/grid/FlexGrid.h"

namespace {

class CertifyCopyKeysTest : public ApprovalTest
{
protected:
    void SetUp() override
    {
        ApprovalTest::SetUp();
        frmGridCopyOptions::Install();  // as the program does at start-up
        dialogs.OnModal("frmGridCopyOptions", [this](QObject* o) {
            auto* form = static_cast<frmGridCopyOptions*>(o);
            copiedFrom << (form->Grid() ? form->Grid()->objectName() : QString());
            return ModalRejected;
        });
    }
    // Presses every copy key (and two that are not) in the grid; the grids the dialog opened for.
    void PressCopyKeys(FlexGrid* grid)
    {
        ASSERT_NE(grid, nullptr);
        struct Key { Qt::Key key; Qt::KeyboardModifiers modifiers; bool opens; } keys[] = {
            {Qt::Key_C, Qt::ControlModifier, true},
            {Qt::Key_X, Qt::ControlModifier, true},
            {Qt::Key_Insert, Qt::ControlModifier, true},
            {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, false},
            {Qt::Key_X, Qt::ControlModifier | Qt::AltModifier, false},
        };
        const int rows = grid->Rows();
        for (const Key& k : keys) {
            SCOPED_TRACE(grid->objectName().toStdString() + " " + std::to_string(k.key) + " " +
                         std::to_string(int(k.modifiers)));
            copiedFrom.clear();
            QTest::keyClick(grid, k.key, k.modifiers);
            EXPECT_EQ(copiedFrom, k.opens ? QStringList{grid->objectName()} : QStringList{});
        }
        EXPECT_EQ(grid->Rows(), rows);  // Ctrl+X copies and cuts nothing
    }

    QStringList copiedFrom;
};

}  // namespace

TEST_F(CertifyCopyKeysTest, ModesLocationsAndRecommendationsOpenTheCopyOptions)
{
    AsCertifier();
    auto w = std::make_unique<frmCertify>();
    w->SetConnection(data);
    w->SetDD_Dsp(dd.get());
    w->SetUnitsConverter(&converter);
    w->SetAccessRights(&rights);
    w->SetLogicalRecordSqlKey(CoastalRadio());
    ASSERT_TRUE(w->Setup());
    w->show();
    for (FlexGrid* g : {w->ModesGrid(), w->LocationsGrid(), w->CommentsGrid()}) {
        g->setFocus();
        PressCopyKeys(g);
    }
}

TEST_F(CertifyCopyKeysTest, ThePolicyLibraryOpensTheCopyOptions)
{
    auto w = std::make_unique<frmPolicies>();
    w->SetConnection(data);
    w->SetDD_Dsp(dd.get());
    w->SetBands({{155000000, 0}});
    w->SetReadWrite(true);
    ASSERT_TRUE(w->Setup());
    PressCopyKeys(w->Grid());
}
