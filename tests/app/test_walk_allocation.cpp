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

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTabBar>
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

// A key pressed and released at the focused control as an X server sends it: Qt's key and
// modifiers, the key's keysym as the native key and its keycode as the scan code.
struct XKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    quint32 keysym;
    quint32 keycode;
};
const XKey kTab{Qt::Key_Tab, Qt::NoModifier, 0xff09, 23};
const XKey kShiftTab{Qt::Key_Backtab, Qt::ShiftModifier, 0xfe20, 23};   // ISO_Left_Tab
const XKey kCtrlTab{Qt::Key_Tab, Qt::ControlModifier, 0xff09, 23};
const XKey kCtrlShiftTab{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0xfe20, 23};
const XKey kCtrlPageDown{Qt::Key_PageDown, Qt::ControlModifier, 0xff56, 117};
const XKey kCtrlPageUp{Qt::Key_PageUp, Qt::ControlModifier, 0xff55, 112};

void Press(const XKey& k)
{
    QWidget* to = QApplication::focusWidget();
    ASSERT_TRUE(to);
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, k.key, k.modifiers, k.keycode, k.keysym, 0, QString());
        QApplication::sendEvent(type == QEvent::KeyPress ? to : QApplication::focusWidget(), &event);
    }
    QApplication::processEvents();
}

QString FocusName()
{
    QWidget* w = QApplication::focusWidget();
    return w ? QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName() : QStringLiteral("(none)");
}

}  // namespace

// Tools, TOA... by keys alone: Tab leaves every grid for the next control, Ctrl+Tab and
// Ctrl+Page Down (with their Shift and Page Up forms) turn the pages from wherever the focus is,
// and Tab reaches every button of the page and of the window.
TEST_F(WalkAllocation, TheEditorIsWorkedByKeys)
{
    window->AccessRights()->AddAccessRight(clsAccessRights::Certifier());
    int editors = 0;
    dialogs.OnModal("frmTOA", [&](QObject* d) {
        auto* w = static_cast<frmTOA*>(d);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QTabWidget* tabs = w->Tabs();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            const QString where = tabs->tabText(tab);
            SCOPED_TRACE(where.toStdString());
            tabs->setCurrentIndex(tab);
            QApplication::processEvents();
            // Every grid of the page lets Tab and Shift+Tab out.
            for (FlexGrid* grid : tabs->currentWidget()->findChildren<FlexGrid*>()) {
                if (!grid->isVisible())
                    continue;
                for (const XKey* k : {&kTab, &kShiftTab}) {
                    grid->setFocus(Qt::OtherFocusReason);
                    EXPECT_EQ(QApplication::focusWidget(), grid);
                    Press(*k);
                    QWidget* now = QApplication::focusWidget();
                    Check(now && now != grid && !grid->isAncestorOf(now),
                          where + QStringLiteral(": Tab stays in grid ") + grid->objectName());
                    EXPECT_EQ(tabs->currentIndex(), tab);
                    // A grid editor's rows are followed by the buttons that act on them.
                    auto* editor = qobject_cast<ctlGridEditor*>(grid->parentWidget());
                    if (k == &kTab && editor && editor->AddButton()->isVisible()) {
                        EXPECT_EQ(now, editor->AddButton()) << FocusName().toStdString();
                    }
                }
                // The page keys turn the page from within the grid.
                const int count = tabs->count();
                for (const auto& [k, step] : {std::pair{&kCtrlTab, 1}, {&kCtrlShiftTab, -1}, {&kCtrlPageDown, 1},
                                              {&kCtrlPageUp, -1}}) {
                    tabs->setCurrentIndex(tab);
                    QApplication::processEvents();
                    grid->setFocus(Qt::OtherFocusReason);
                    Press(*k);
                    EXPECT_EQ(tabs->currentIndex(), (tab + step + count) % count) << FocusName().toStdString();
                    // The focus goes along into the page shown.
                    QWidget* now = QApplication::focusWidget();
                    EXPECT_TRUE(now && tabs->currentWidget()->isAncestorOf(now)) << FocusName().toStdString();
                }
                tabs->setCurrentIndex(tab);
                QApplication::processEvents();
            }
            // Tab from the page's tabs goes round every button shown and enabled, and back.
            QSet<QWidget*> reached;
            tabs->tabBar()->setFocus(Qt::TabFocusReason);
            for (int i = 0; i < 200 && !(i > 0 && QApplication::focusWidget() == tabs->tabBar()); ++i) {
                reached.insert(QApplication::focusWidget());
                Press(kTab);
            }
            Check(QApplication::focusWidget() == tabs->tabBar(), where + QStringLiteral(": Tab comes back to the tabs"));
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                if (b->isVisible() && b->isEnabled())
                    Check(reached.contains(b), where + QStringLiteral(": no key reaches ") + b->text());
            EXPECT_TRUE(reached.contains(w->CheckButton()));
            EXPECT_TRUE(reached.contains(w->CancelButton()));
            // The band and palette grids offer no move their rows cannot make.
            for (int e : {0, 4}) {
                ctlGridEditor* editor = w->Editor(e);
                if (!editor->isVisible())
                    continue;
                editor->SetGridRow(editor->Grid()->FixedRows() + 1);
                EXPECT_FALSE(editor->UpButton()->isEnabled() || editor->DownButton()->isEnabled());
            }
            // Ctrl+Tab from a button below the tabs turns the page too.
            w->CheckButton()->setFocus(Qt::TabFocusReason);
            Press(kCtrlTab);
            EXPECT_EQ(tabs->currentIndex(), (tab + 1) % tabs->count());
        }
        w->CancelButton()->click();
        ++editors;
        return int(ModalRejected);
    });
    window->ActionMgr()->DoClick("ToolsToa");
    EXPECT_EQ(editors, 1);
    for (const QString& e : NewErrorMessages())
        ADD_FAILURE() << e.toStdString();
    Finish();
}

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
        // Band 2 (30 - 88 MHz) given an upper edge past that of band 3 (88 - 108 MHz): its dialog
        // refuses it in words naming both, in the units the grid shows, and stays open.
        for (int r = bands->Grid()->FixedRows(); r < bands->Grid()->Rows(); ++r)
            if (bands->Grid()->TextMatrix(r, bands->Grid()->ColIndex("AllocationSeq")) == "2")
                bands->SetGridRow(r);
        Said();
        QStringList refusal;
        bool refusedOpen = false;
        dialogs.OnModal("frmRecordEditor", [&](QObject* o) {
            auto* form = static_cast<frmRecordEditor*>(o);
            form->show();
            ctlRecordEditor* ed = form->Editor();
            ed->Grid()->Select(ed->RowOfField("HighFreq"), 2);
            ed->SetGridRow(ed->RowOfField("HighFreq"));
            if (auto* box = ed->CurrentDataControl() ? ed->CurrentDataControl()->findChild<QLineEdit*>("txtValue") : nullptr) {
                box->selectAll();
                QTest::keyClicks(box, "120");
            }
            form->OK();
            refusedOpen = form->isVisible();
            refusal = Said();
            form->Cancel();
            return int(ModalRejected);
        });
        bands->ModifyButton()->click();
        EXPECT_TRUE(refusedOpen);
        EXPECT_EQ(refusal, QStringList{"Band 2 cannot end at 120.0000 MHz: that is past the upper edge of band 3, 108.0000 "
                                       "MHz, and bands may not overlap. Give band 2 an upper edge below 108.0000 MHz, or "
                                       "first move the upper edge of band 3."});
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
