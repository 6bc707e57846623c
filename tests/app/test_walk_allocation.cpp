// The tables of allocation as the program's user meets them: Tools, "TOA..." opens the editor on
// the demo table, Tools, "Frequency Allocation Table..." the viewer, and the link editor's
// button the chooser of a demo link.
#include "ProgramWalk.h"

#include "allocation/ui/ctlGenericMatrix.h"
#include "allocation/ui/frmAllocationTable.h"
#include "allocation/ui/frmSelectRadioServiceAndStationClass.h"
#include "allocation/ui/frmTOA.h"
#include "certification/ui/LinkEditorServices.h"
#include "controls/ui/qv7dcPickList.h"
#include "controls/ui/qv7dcTextBox.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/ctlRecordEditor.h"
#include "editors/ui/frmGridCopyOptions.h"
#include "editors/ui/frmRecordEditor.h"
#include "platform/grid/FlexGrid.h"
#include "shared/ui/modKavloUtilitiesUi.h"
#include "shell/clsAccessRights.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using WalkAllocation = ProgramWalk;

namespace {

// Ctrl+C in the grid opens the copy options, and the grid itself puts nothing on the clipboard.
int CopyOptionsOpened(FlexGrid* grid)
{
    int opened = 0;
    modKavloUtilities::SetGridCopyOptionsHandler([&](QWidget* g) { opened += g == grid; });
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    frmGridCopyOptions::Install();
    return opened;
}

}  // namespace

TEST_F(WalkAllocation, EditorViewerAndChooserOpenOnTheDemoTable)
{
    window->AccessRights()->AddAccessRight(clsAccessRights::Certifier());
    int editors = 0;
    dialogs.OnModal("frmTOA", [&](QObject* d) {
        auto* w = static_cast<frmTOA*>(d);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        EXPECT_FALSE(w->ToaReadOnly());
        for (int tab = 0; tab < w->Tabs()->count(); ++tab) {
            w->Tabs()->setCurrentIndex(tab);
            QApplication::processEvents();
            EXPECT_EQ(w->Tabs()->currentIndex(), tab) << w->Tabs()->tabText(tab).toStdString();
            if (ctlGenericMatrix* m = w->Matrix(tab)) {
                EXPECT_GT(m->Grid()->Rows(), 2) << w->Tabs()->tabText(tab).toStdString();
                // The headings are cells that stay in view, not fixed ones.
                EXPECT_EQ(m->Grid()->FrozenRows() * 10 + m->Grid()->FrozenCols(), 22);
                EXPECT_EQ(m->Grid()->FixedRows() + m->Grid()->FixedCols(), 0);
            }
        }
        // The header fields are the dictionary's controls, showing the stored table beside the bands.
        w->Tabs()->setCurrentIndex(ToaTabBands);
        QApplication::processEvents();
        for (DataItemControl* f : std::initializer_list<DataItemControl*>{w->NameBox(), w->DescriptionBox(),
                                                                          w->CoordinationBox(), w->ApprovalBox()}) {
            EXPECT_TRUE(f->isVisible()) << f->Label().toStdString();
            EXPECT_GE(f->height(), f->fontMetrics().height()) << f->Label().toStdString();
            EXPECT_TRUE(f->CaptionLabel()->isVisible()) << f->Label().toStdString();
        }
        // A new band asks only for its upper edge: the lower one the editor works out shows, not taken.
        ctlGridEditor* bands = w->Editor(4);
        const int bandsBefore = bands->Grid()->Rows();
        int bandDialogs = 0;
        dialogs.OnModal("frmRecordEditor", [&](QObject* o) {
            auto* form = static_cast<frmRecordEditor*>(o);
            form->show();
            ctlRecordEditor* ed = form->Editor();
            ed->Grid()->Select(ed->RowOfField("LowFreq"), 2);
            ed->SetGridRow(ed->RowOfField("LowFreq"));
            EXPECT_FALSE(ed->CurrentDataControl() && ed->CurrentDataControl()->property("Enabled").toBool())
                << "Low Frequency is typed";
            ed->Grid()->Select(ed->RowOfField("HighFreq"), 2);
            ed->SetGridRow(ed->RowOfField("HighFreq"));
            if (auto* box = ed->CurrentDataControl() ? ed->CurrentDataControl()->findChild<QLineEdit*>("txtValue") : nullptr) {
                box->selectAll();
                QTest::keyClicks(box, "400000");
            }
            form->OK();
            ++bandDialogs;
            return int(form->Canceled() ? ModalRejected : ModalAccepted);
        });
        bands->AddButton()->click();
        EXPECT_EQ(bandDialogs, 1);
        EXPECT_EQ(bands->Grid()->Rows(), bandsBefore + 1);
        for (const QString& e : NewErrorMessages())
            ADD_FAILURE() << "band dialog: " << e.toStdString();
        EXPECT_EQ(w->NameBox()->Label(), "TOA Name:");
        EXPECT_FALSE(w->NameBox()->Text().isEmpty());
        EXPECT_EQ(w->CoordinationBox()->Text(), "J/F 12");
        EXPECT_FALSE(w->ApprovalBox()->Value().toString().isEmpty());
        EXPECT_TRUE(w->RadioServiceBandsCount()->text().endsWith(" rows"));
        EXPECT_EQ(CopyOptionsOpened(w->RadioServiceBandsGrid()), 1);
        w->CancelButton()->click();
        ++editors;
        return int(ModalRejected);
    });
    window->ActionMgr()->DoClick("ToolsToa");
    EXPECT_EQ(editors, 1);
    EXPECT_EQ(OpenDialog("ToolsFreqAllocTable", "frmAllocationTable", 2), 2);
    int viewers = 0;
    dialogs.OnModal("frmAllocationTable", [&](QObject* d) {
        auto* w = static_cast<frmAllocationTable*>(d);
        w->show();
        EXPECT_EQ(CopyOptionsOpened(w->Grid()), 1);
        ++viewers;
        QMetaObject::invokeMethod(d, "reject");
        return int(ModalRejected);
    });
    window->ActionMgr()->DoClick("ToolsFreqAllocTable");
    EXPECT_EQ(viewers, 1);
    int choosers = 0;
    dialogs.OnModal("frmSelectRadioServiceAndStationClass", [&](QObject* d) {
        auto* w = static_cast<frmSelectRadioServiceAndStationClass*>(d);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        EXPECT_GT(w->Grid()->Cols(), 2);
        EXPECT_EQ(w->Grid()->TextMatrix(0, 2), "Radio Service");
        ++choosers;
        return int(ModalRejected);
    });
    LinkEditorServices::Link link;
    link.connection = window->Connection();
    link.dd = window->DD_Dsp();
    link.linkId = CLng(window->Connection()->Execute("select min(LinkID) from SelStnClasses")->Fields(0).Value());
    link.lineId = CLng(window->Connection()->Execute(QStringLiteral("select LineID from Links where LinkID = %1").arg(link.linkId))->Fields(0).Value());
    link.toaSqlKey = window->DD_Dsp()->LatestToaSqlKey(QStringLiteral("J/F 12"));
    ASSERT_NE(InstalledLinkEditorServices(), nullptr);
    EXPECT_FALSE(InstalledLinkEditorServices()->ChooseRadioServiceAndStationClass(window.get(), link));
    EXPECT_EQ(choosers, 1);
    for (const QString& e : NewErrorMessages())
        ADD_FAILURE() << e.toStdString();
    Finish();
}
