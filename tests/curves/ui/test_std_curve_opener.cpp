// The main window opens a standard-curve record in the standard-curve dialog.
#include "../../shell/ui/ShellUiFixture.h"

#include <QPushButton>

#include "curves/ui/StdCurveForm.h"
#include "curves/ui/StdCurveOpener.h"
#include "curves/ui/frmStdCurve.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/grid/FlexGrid.h"

namespace {

class StdCurveOpenerTest : public MainWindowTest {};

TEST_F(StdCurveOpenerTest, AStandardCurveRecordOpensInTheDialog)
{
    loginAs("DARE");
    ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
    StdCurveOpener::Install(*window);
    // The dictionary names the dialog as the editor of standard curves.
    RecordsetPtr entity = window->DD_Dsp()->GetEntityInfo(QStringLiteral("StdCurve"));
    ASSERT_FALSE(ddrs::AtEnd(entity));
    const QString editor = ddrs::Text(entity, QStringLiteral("Editor"));
    // The opener is fetched further down with value(), which yields a default-constructed entry
    // for an absent key, so the test has to stop here when nothing is registered under the
    // editor's name.
    ASSERT_TRUE(window->RecordEditorOpeners.contains(editor)) << editor.toStdString();

    // Both results are copied out while the dialog is open and compared after the opener returns.
    // If the handler never runs, -1 stays and the comparison with 2 fails.
    qint32 shownID = -1;
    int segmentRows = 0;
    dialogs.OnModal(QStringLiteral("frmStdCurve"), [&](QObject* o) {
        auto* d = qobject_cast<frmStdCurve*>(o);
        shownID = d->CurveID();
        // One grid row is left out of the count, so the expected 3 segments mean a grid of 4 rows.
        segmentRows = d->Form().grdSegments->Rows() - 1;
        d->Form().cmdCancel->click();
        EXPECT_TRUE(d->Canceled());
        return ModalRejected;
    });
    window->RecordEditorOpeners.value(editor)(*window, QStringLiteral("StdCurve"), QStringLiteral("StdCurveID = 2"));
    EXPECT_EQ(shownID, 2);
    EXPECT_EQ(segmentRows, 3);
}

}  // namespace
