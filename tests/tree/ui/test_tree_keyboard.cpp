// The record tree window by keys alone, as an X server delivers them: Tab, Shift+Tab and F6
// between the tree and the editor beside it, the node's menu by its keys (placed at the node),
// and the keys back on the tree after a command's dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QStackedWidget>
#include <QTest>

#include "TreeProgramFixture.h"
#include "TreeUiFixture.h"
#include "ShownEditorControls.h"
#include "XKeys.h"
#include "editors/ui/ctlRecordEditor.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/frmGridEditor.h"
#include "platform/grid/FlexGrid.h"
#include "shell/clsActionMgr.h"
#include "shell/ui/QtActionControls.h"
#include "tree/ui/TreeViewOpener.h"
#include "tree/ui/frmTreeView.h"

using testsupport::XKeyClick;

namespace {

class TreeKeyboardTest : public TreeProgramTest
{
protected:
    void SetUp() override
    {
        TreeProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    frmTreeView* open(const char* action, const QString& key, bool expandAll = true)
    {
        PickRecordWhenAsked(dialogs, key);
        window->ActionMgr()->DoClick(action);
        auto* view = dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
        if (view) {
            if (expandAll)
                view->ExpandSubtree(0);
            view->Tree()->setFocus();
        }
        QApplication::processEvents();
        dialogs.ClearShown();
        return view;
    }
    // The node made current as the keys make it, with the keys on the tree.
    static void select(frmTreeView* view, int row)
    {
        ASSERT_GE(row, 0);
        view->Tree()->SetRow(row);
        view->Tree()->setFocus();
        QApplication::processEvents();
    }
    static QWidget* pane(frmTreeView* view) { return view->findChild<QStackedWidget*>("Data"); }
    static bool inPane(frmTreeView* view)
    {
        QWidget* focus = QApplication::focusWidget();
        return focus && pane(view)->isAncestorOf(focus);
    }
    static bool onTree(frmTreeView* view) { return QApplication::focusWidget() == view->Tree(); }
    static QString focusName()
    {
        QWidget* f = QApplication::focusWidget();
        return f ? QString::fromLatin1(f->metaObject()->className()) + ":" + f->objectName() : QStringLiteral("(none)");
    }
    QMenu* menuOf(const char* action) const
    {
        clsAction* a = window->ActionMgr()->GetAction(action);
        auto* control = a ? dynamic_cast<QtActionControl*>(a->Menu) : nullptr;
        return control && control->Action() ? control->Action()->menu() : nullptr;
    }
};

}  // namespace

TEST_F(TreeKeyboardTest, TabShiftTabAndF6GoBetweenTheTreeAndTheEditorBeside)
{
    const struct {
        const char* open;
        const char* key;
        const char* entity;
        const char* nodeKey;  // "" for the entity's first node
        const char* editor;
    } cases[] = {
        {"FileOpenCertification", "CertificationID = 2", "General Information", "", "RecordEditor"},
        {"FileOpenCertification", "CertificationID = 2", "Remarks", "", "GridEditor"},
        {"FileOpenTransmitter", "TxID = 1", "RFFundamentalCurve", "TxFundamentalCurveID = 1", "SpectralCurve"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entity);
        frmTreeView* view = open(c.open, c.key);
        ASSERT_NE(view, nullptr);
        const int row = *c.nodeKey ? view->FindNode(c.entity, c.nodeKey) : view->FindNodeByEntity(c.entity);
        select(view, row);
        ASSERT_EQ(view->CurrentEditorKind(), c.editor);
        ASSERT_TRUE(onTree(view)) << focusName().toStdString();

        // Tab: into the editor, the node staying current; on through the window's controls and
        // round to the tree again, never leaving the window.
        XKeyClick(Qt::Key_Tab);
        EXPECT_TRUE(inPane(view)) << focusName().toStdString();
        EXPECT_EQ(view->CurrentRow(), row);
        int presses = 1;
        bool inside = true;
        while (!onTree(view) && presses < 400 && inside) {
            XKeyClick(Qt::Key_Tab);
            ++presses;
            inside = QApplication::focusWidget() && view->isAncestorOf(QApplication::focusWidget());
        }
        EXPECT_TRUE(inside) << focusName().toStdString();
        EXPECT_TRUE(onTree(view)) << "after " << presses << " Tab keys";
        EXPECT_EQ(view->CurrentRow(), row);

        // Shift+Tab goes the other way round: off the tree, into the editor soon after.
        XKeyClick(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_FALSE(onTree(view));
        for (int i = 0; i < 3 && !inPane(view); ++i)
            XKeyClick(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(inPane(view)) << focusName().toStdString();

        // F6 (and Shift+F6) from the editor to the tree and back.
        XKeyClick(Qt::Key_F6);
        EXPECT_TRUE(onTree(view)) << focusName().toStdString();
        XKeyClick(Qt::Key_F6);
        EXPECT_TRUE(inPane(view)) << focusName().toStdString();
        XKeyClick(Qt::Key_F6, Qt::ShiftModifier);
        EXPECT_TRUE(onTree(view)) << focusName().toStdString();
        EXPECT_EQ(view->CurrentRow(), row);

        // The tree keeps its arrows.
        XKeyClick(Qt::Key_Down);
        EXPECT_EQ(view->CurrentRow(), view->GetNextNode(row, false));
        EXPECT_TRUE(onTree(view));
        window->ActionMgr()->DoClick("FileCloseAll");
    }
}

// Shift+Tab from the record editor's first item that takes the focus goes back to the tree in
// one press, its value committed and no control left shown over the editor's grid.
TEST_F(TreeKeyboardTest, ShiftTabFromTheEditorsFirstItemIsOnTheTreeAtOnce)
{
    for (const char* entity : {"General Information", "Transmitter"}) {
        SCOPED_TRACE(entity);
        frmTreeView* view = entity == std::string("Transmitter") ? open("FileOpenTransmitter", "TxID = 6")
                                                                : open("FileOpenCertification", "CertificationID = 2");
        ASSERT_NE(view, nullptr);
        const int row = view->FindNodeByEntity(entity);
        select(view, row);
        ASSERT_EQ(view->CurrentEditorKind(), "RecordEditor");
        XKeyClick(Qt::Key_Tab);
        ASSERT_TRUE(inPane(view)) << focusName().toStdString();
        auto* editor = pane(view)->findChild<ctlRecordEditor*>();
        ASSERT_TRUE(editor);
        QWidget* control = editor->CurrentDataControl();
        ASSERT_TRUE(control && control->isAncestorOf(QApplication::focusWidget())) << focusName().toStdString();
        XKeyClick(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(onTree(view)) << focusName().toStdString();
        EXPECT_EQ(ControlsShownOverGrid(editor), QStringList{});
        EXPECT_EQ(view->CurrentRow(), row);
        window->ActionMgr()->DoClick("FileCloseAll");
    }
}

TEST_F(TreeKeyboardTest, TheNodeMenuKeysOpenTheNodesMenuJustBelowTheNode)
{
    frmTreeView* view = open("FileOpenCertification", "CertificationID = 2", false);
    ASSERT_NE(view, nullptr);
    const struct {
        const char* entity;
        const char* menu;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"Links", "Links", Qt::Key_Down, Qt::AltModifier},
        {"Links", "Links", Qt::Key_Menu, Qt::NoModifier},
        {"Links", "Links", Qt::Key_F10, Qt::ShiftModifier},
        {"Diagram", "Certification", Qt::Key_Menu, Qt::NoModifier},
        {"Location Information", "LocationInfo", Qt::Key_F10, Qt::ShiftModifier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entity) + " " + QKeySequence(c.key | c.modifiers).toString().toStdString());
        const int row = view->FindNodeByEntity(c.entity);
        select(view, row);
        // The mouse stands far from the node.
        QCursor::setPos(window->mapToGlobal(QPoint(window->width() - 5, window->height() - 5)));
        XKeyClick(c.key, c.modifiers);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup, menuOf(c.menu));
        EXPECT_EQ(view->CurrentRow(), row);
        // The record's own menu stays on the menu bar beside the node's.
        EXPECT_TRUE(window->ActionMgr()->Visible("Certification"));
        const QModelIndex label = view->Tree()->model()->index(row, frmTreeView::colLabel);
        const QRect node(view->Tree()->viewport()->mapToGlobal(view->Tree()->visualRect(label).topLeft()),
                         view->Tree()->visualRect(label).size());
        // Just below the node, at its left.
        EXPECT_LE(std::abs(popup->geometry().top() - node.bottom()), 3)
            << popup->geometry().top() << " node " << node.bottom();
        EXPECT_LE(std::abs(popup->geometry().left() - node.left()), 3)
            << popup->geometry().left() << " node " << node.left();
        // One menu: Esc closes it and nothing else is open.
        XKeyClick(Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        view->Tree()->setFocus();
    }
}

TEST_F(TreeKeyboardTest, AfterACommandsDialogTheKeysAreOnTheTreeOnTheNodeItMadeOrLeftCurrent)
{
    frmTreeView* view = open("FileOpenCertification", "CertificationID = 2", false);
    ASSERT_NE(view, nullptr);
    // Add New Station, given from the record editor of General Information: the new station is
    // current and the tree has the keys.
    select(view, view->FindNodeByEntity("General Information"));
    XKeyClick(Qt::Key_F6);
    ASSERT_TRUE(inPane(view)) << focusName().toStdString();
    dialogs.OnModal("frmGridEditor", [](QObject* d) {
        auto* form = qobject_cast<frmGridEditor*>(d);
        ctlGridEditor* editor = form->Editor();
        for (int r = editor->Grid()->FixedRows(); r < editor->Grid()->Rows(); ++r)
            if (editor->RowSqlKey(r).contains("'Radar-Land'"))
                editor->SetGridRow(r);
        form->OK();
        return ModalAccepted;
    });
    window->ActionMgr()->DoClick("CertificationAddStationNew");
    const int station = view->CurrentRow();
    ASSERT_EQ(view->GetNodeEntity(station), "Station");
    EXPECT_TRUE(view->GetNodeLabel(station).contains("Radar")) << view->GetNodeLabel(station).toStdString();
    EXPECT_TRUE(onTree(view)) << focusName().toStdString();
    XKeyClick(Qt::Key_Up);
    EXPECT_EQ(view->CurrentRow(), view->GetPreviousNode(station, false));

    // Esc in the nomenclature of Add New Transmitter: the station stays current, the keys on the tree.
    select(view, station);
    dialogs.OnModal("frmNomenclature", [](QObject*) { return ModalRejected; });
    window->ActionMgr()->DoClick("StationAddTxNew");
    EXPECT_EQ(view->CurrentRow(), station);
    EXPECT_TRUE(onTree(view)) << focusName().toStdString();
    XKeyClick(Qt::Key_Down);
    EXPECT_NE(view->CurrentRow(), station);
}
