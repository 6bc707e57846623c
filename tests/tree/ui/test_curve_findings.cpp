// A compliance finding picked in the tree's results draws the check's limit curves over the curve
// being edited, and unpicking it takes them away.
#include <gtest/gtest.h>

#include <QCheckBox>

#include "TreeProgramFixture.h"
#include "TreeUiFixture.h"
#include "curves/ui/CurveEditor.h"
#include "platform/canvas/PlotSurface.h"
#include "platform/grid/FlexGrid.h"
#include "shell/clsAccessRights.h"
#include "shell/clsActionMgr.h"
#include "tree/ui/CompliancePane.h"
#include "tree/ui/TreeViewOpener.h"
#include "tree/ui/frmTreeView.h"

namespace {

class CurveFindingTest : public TreeProgramTest
{
protected:
    void SetUp() override
    {
        TreeProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        window->AccessRights()->AddAccessRight("Certifier");
    }
};

bool AnyPixelOf(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)) == colour)
                return true;
    return false;
}

}  // namespace

TEST_F(CurveFindingTest, AFindingsLimitCurvesAreDrawnOverTheCurve)
{
    PickRecordWhenAsked(dialogs, "CertificationID = 3");
    window->ActionMgr()->DoClick("FileOpenCertification");
    auto* view = dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(0);
    for (int row = 0; row < view->Tree()->Rows() && view->FindNode("RFFundamentalCurve", "TxFundamentalCurveID = 3") < 0;
         ++row)
        if (view->GetFirstChildNode(row) >= 0)
            view->ExpandSubtree(row);
    const int node = view->FindNode("RFFundamentalCurve", "TxFundamentalCurveID = 3");
    ASSERT_GE(node, 0);
    view->Tree()->SetRow(node);
    ctlSpectralCurveEditor* ed = view->SpectralCurveEditor();
    ASSERT_EQ(view->CurrentEditorKind(), QStringLiteral("SpectralCurve"));
    // The land mobile mask of the VHF check, for this curve's requested mode.
    view->ShowCompliance(true, "Certification", "CertificationID = 3");
    CompliancePane* pane = view->ComplianceResultsPane();
    ASSERT_NE(pane, nullptr);
    emit pane->ComplianceCheckSelected(1);
    ASSERT_FALSE(ed->CplCurves().empty());
    EXPECT_EQ(ed->ComplianceCheckID(), 1);
    EXPECT_TRUE(ed->chkLogScale->isChecked());
    EXPECT_TRUE(AnyPixelOf(ed->picCurves->Image(ed->picCurves->WidthTwips(), ed->picCurves->HeightTwips()),
                           QColor(0, 0, 255)))
        << "the limit curve is drawn in blue";
    emit pane->ComplianceCheckUnselected();
    EXPECT_TRUE(ed->CplCurves().empty());
    EXPECT_FALSE(ed->chkLogScale->isChecked());

    // Closing the findings takes their limits off the curve shown.
    emit pane->ComplianceCheckSelected(1);
    ASSERT_FALSE(ed->CplCurves().empty());
    view->ShowCompliance(false);
    EXPECT_TRUE(ed->CplCurves().empty());
}
