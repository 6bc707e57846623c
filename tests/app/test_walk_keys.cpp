// The walk by keys, as an X server delivers them: within the query window with the menu bar each
// letter leads to one command, the letter of a box reaches the box, and the menu bar takes the
// first Alt+letter once a window was closed by its keys; in the preferences Tab leaves the used-in
// list, a page hidden from the user's role is reached by no key and every units the units list
// offers is taken; in the link information each label's letter reaches its box; a grid that has
// the keys shows it.
#include "ProgramWalk.h"
#include "LabelLetters.h"
#include "XKeys.h"
#include "../query/ui/FinderAnswers.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTabBar>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>

#include "certification/ui/frmLinkInfo.h"
#include "controls/ui/StdUnits2.h"
#include "controls/ui/ctlGenericDataItem.h"
#include "platform/grid/FlexGrid.h"
#include "query/ui/ctlQueryBuilder.h"
#include "query/ui/frmQuery.h"
#include "shared/ui/frmPreferences.h"
#include "shell/clsAccessRights.h"
#include "shell/clsActionMgr.h"
#include "shell/clsFormMgr.h"
#include "tree/ui/CompliancePane.h"
#include "tree/ui/frmTreeView.h"

using testsupport::XKeyClick;

namespace {

class WalkKeys : public ProgramWalk
{
protected:
    void SetUp() override
    {
        ProgramWalk::SetUp();
        if (HasFatalFailure())
            return;
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // A new query; its item finder chooses the item of the entity and field (left with Esc when
    // none is given).
    frmQuery* OpenQuery(const QString& entity = {}, const QString& field = {})
    {
        pickEntity = entity;
        pickField = field;
        if (entity.isEmpty())
            dialogs.OnModal("frmDataItemFinder", [this](QObject* d) { return Escape(d, "frmDataItemFinder"); });
        else
            AnswerFinder(dialogs, &pickEntity, &pickField);
        window->ActionMgr()->DoClick("FileNewQuery");
        auto* query = qobject_cast<frmQuery*>(dynamic_cast<QObject*>(window->ActiveChild()));
        if (query) {
            query->show();
            QApplication::processEvents();
        }
        // The keys back on the main window, as the dialog service gives them back once the
        // program's own dialog has gone (the scripted one here leaves that to the test).
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get());
        return query;
    }
    QString pickEntity, pickField;
    // Runs the preferences as Edit, Preferences opens them, with `visit` on the dialog shown.
    void Preferences(const std::function<void(frmPreferences*)>& visit)
    {
        bool shown = false;
        dialogs.OnModal("frmPreferences", [&](QObject* d) {
            auto* w = static_cast<frmPreferences*>(d);
            ShowActive(w);
            shown = true;
            visit(w);
            if (w->isVisible())
                w->reject();
            return w->Canceled() ? int(ModalRejected) : int(ModalAccepted);
        });
        window->ActionMgr()->DoClick("EditPreferences");
        EXPECT_TRUE(shown);
    }
    static int UnitsRow(frmPreferences* w, const QString& label)
    {
        for (int r = 1; r < w->UnitsGrid()->Rows(); ++r)
            if (w->UnitsGrid()->TextMatrix(r, 5) == label)
                return r;
        return -1;
    }
    QString Stored(const QString& sql) const { return CStr(window->Connection()->Execute(sql)->Fields(0).Value()); }
    QMenu* MenuOf(const char* action) const
    {
        for (QAction* a : window->menuBar()->actions())
            if (a->menu() && a->menu()->objectName() == QLatin1String(action))
                return a->menu();
        return nullptr;
    }
};

// The frame that shows a grid has the keys: pixels of the text colour along its current row's top.
bool ShowsTheKeys(FlexGrid* grid)
{
    int col = grid->Col();
    while (col < grid->Cols() && grid->ColHidden(col))
        ++col;
    const QRect row = grid->visualRect(grid->model()->index(grid->Row() - grid->FixedRows(), col));
    const QImage image = grid->viewport()->grab().toImage();
    const QColor ink = grid->palette().color(QPalette::Active, QPalette::Text);
    int n = 0;
    for (int x = row.left() + 2; x < row.right() - 2; ++x)
        n += image.valid(x, row.top() + 1) && QColor(image.pixel(x, row.top() + 1)) == ink ? 1 : 0;
    return n > row.width() / 2;
}

}  // namespace

TEST_F(WalkKeys, InTheQueryWindowEachLetterLeadsToOneCommand)
{
    // Alone, and with a record's window behind it.
    for (const bool behind : {false, true}) {
        SCOPED_TRACE(behind ? "a record's window behind" : "alone");
        if (behind) {
            ASSERT_NE(OpenRecord("FileOpenCertification", "CertificationID = 2"), nullptr);
        }
        frmQuery* query = OpenQuery();
        ASSERT_NE(query, nullptr);
        for (int tab = 0; tab < query->Tabs()->count(); ++tab) {
            query->Tabs()->setCurrentIndex(tab);
            QApplication::processEvents();
            CheckAccessKeys("query window, " + query->Tabs()->tabText(tab).remove('&'));
        }
        window->ActionMgr()->DoClick("FileCloseAll");
    }
    Finish();
}

TEST_F(WalkKeys, TheQueryBuildersLettersReachTheirBoxes)
{
    frmQuery* query = OpenQuery("Station", "Name");
    ASSERT_NE(query, nullptr);
    query->Tabs()->setCurrentIndex(0);
    query->NameBox()->setFocus();
    QApplication::processEvents();
    ctlGenericDataItem* expression = query->Builder()->ValueInput();
    ASSERT_TRUE(expression->isVisible());
    ASSERT_TRUE(expression->isEnabled());
    XKeyClick(Qt::Key_X, Qt::AltModifier, "x");
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && expression->isAncestorOf(focus))
        << (focus ? focus->metaObject()->className() : "(none)");
    // Alt+E is the Edit menu's.
    XKeyClick(Qt::Key_E, Qt::AltModifier, "e");
    EXPECT_EQ(QApplication::activePopupWidget(), MenuOf("mnu1"));
    XKeyClick(Qt::Key_Escape);
    XKeyClick(Qt::Key_Escape);
    Finish();
}

// The reporter's keys: a window closed with its Close button's letter, then Alt+T, Down three
// times: the Tools menu is open on its fourth entry at the first Alt+T.
TEST_F(WalkKeys, AfterAWindowClosedByItsKeysTheFirstAltLetterOpensTheMenu)
{
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    view->Tree()->setFocus();
    QApplication::processEvents();
    XKeyClick(Qt::Key_O, Qt::AltModifier, "o");
    // A button's letter clicks it as a short press does.
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->FormMgr()->Count() == 0; }))
        << "the Close button's letter closes the window";
    XKeyClick(Qt::Key_T, Qt::AltModifier, "t");
    QMenu* tools = MenuOf("mnu33");
    ASSERT_EQ(QApplication::activePopupWidget(), tools);
    for (int i = 0; i < 3; ++i)
        XKeyClick(Qt::Key_Down);
    ASSERT_NE(tools->activeAction(), nullptr);
    EXPECT_EQ(tools->actions().indexOf(tools->activeAction()), 3) << tools->activeAction()->text().toStdString();
    XKeyClick(Qt::Key_Escape);
    XKeyClick(Qt::Key_Escape);
    Finish();
}

// With a compliance run's findings below the tree, each node's letters (its menu, its editor,
// the findings' buttons) still lead to one command each.
TEST_F(WalkKeys, WithTheFindingsBesideTheTreeEachLetterLeadsToOneCommand)
{
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    // A finding of a compliance run on one station; the pane shows it below the tree.
    window->Connection()->Execute(
        "insert into ComplianceResult (LogicalRecordSqlKey, ComplianceCheckID, Entity, CplSqlKey, Severity, Message) "
        "select 'CertificationID = 2', min(ComplianceCheckID), 'Station', 'StationID = 201', 'WARNING', 'Low' "
        "from ComplianceCheck");
    view->ShowCompliance(true, "Certification", "CertificationID = 2");
    window->FormMgr()->ActivateForm(view);
    ASSERT_TRUE(view->ShowingCompliance());
    QApplication::processEvents();
    ASSERT_TRUE(view->ComplianceResultsPane()->isVisible());
    WalkTree(view);
    Finish();
}

// The window in front, the caption, the record in the status bar, the Window menu's tick and the
// window the commands work on are one and the same: Ctrl+Tab and Ctrl+F6 in a modal dialog
// (Security Information over Harbor, with Regional open behind) move no window behind it, and
// Ctrl+Tab and Ctrl+Shift+Tab in the main window, or a window the platform brings forward, switch
// them all together, as the Window menu does.
TEST_F(WalkKeys, KeysInADialogMoveNoWindowBehindItAndTheWindowInFrontIsTheCurrentOne)
{
    frmTreeView* regional = OpenRecord("FileOpenCertification", "CertificationID = 5");
    frmTreeView* harbor = OpenRecord("FileOpenCertification", "CertificationID = 2");
    ASSERT_TRUE(regional && harbor && regional != harbor);
    QMenu* windows = MenuOf("mnu34");
    ASSERT_NE(windows, nullptr);
    const auto inFront = [&](frmTreeView* view, const char* system, const char* other) {
        EXPECT_EQ(window->FormMgr()->CurrentForm(), view);
        EXPECT_EQ(window->ActiveChild(), view);
        EXPECT_EQ(window->MdiArea()->currentSubWindow(), view->Window());
        EXPECT_TRUE(window->windowTitle().contains(system)) << window->windowTitle().toStdString();
        EXPECT_TRUE(window->SecurityText().contains(system)) << window->SecurityText().toStdString();
        EXPECT_FALSE(window->SecurityText().contains(other));
        QStringList ticked;
        for (QAction* a : windows->actions())
            if (a->isChecked())
                ticked << a->text();
        ASSERT_EQ(ticked.size(), 1);
        EXPECT_TRUE(ticked[0].contains(system)) << ticked[0].toStdString();
        EXPECT_EQ(window->GetCurrentLogicalRecordSqlKey(), view->LogicalRecordSqlKey());
    };
    const char* harborName = "Harbor Approach Surveillance Radar";
    const char* regionalName = "Regional Trunked Land Mobile System";
    inFront(harbor, harborName, regionalName);

    int pagesTurned = 0;
    bool opened = false;
    dialogs.OnModal("frmSecurityInformation", [&](QObject* d) {
        auto* dialog = qobject_cast<QWidget*>(d);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        QApplication::setActiveWindow(dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        opened = true;
        auto* tabs = dialog->findChild<QTabWidget*>();
        const int page = tabs ? tabs->currentIndex() : -1;
        // The keys go where the user's do: to the control the dialog gave the focus.
        if (QWidget* own = dialog->focusWidget())
            own->setFocus();
        else if (tabs)
            tabs->currentWidget()->nextInFocusChain()->setFocus();
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_F6}) {
            SCOPED_TRACE(key == Qt::Key_Tab ? "Ctrl+Tab in the dialog" : "Ctrl+F6 in the dialog");
            XKeyClick(key, Qt::ControlModifier);
            QApplication::processEvents();
            EXPECT_TRUE(dialog->isVisible());
            inFront(harbor, harborName, regionalName);
        }
        pagesTurned = tabs && tabs->currentIndex() != page ? 1 : 0;
        dialog->hide();
        return ModalRejected;
    });
    const int node = harbor->FindNodeByEntity("Security Information");
    ASSERT_GE(node, 0);
    harbor->Tree()->setFocus();
    harbor->Tree()->SetRow(node);
    QApplication::processEvents();
    XKeyClick(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened; }));
    // The dialog's own pages take the key instead.
    EXPECT_EQ(pagesTurned, 1);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QApplication::processEvents();
    inFront(harbor, harborName, regionalName);

    // In the main window the keys switch the windows through the Window menu's road.
    harbor->Tree()->setFocus();
    XKeyClick(Qt::Key_Tab, Qt::ControlModifier);
    QApplication::processEvents();
    inFront(regional, regionalName, harborName);
    XKeyClick(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::processEvents();
    inFront(harbor, harborName, regionalName);
    // A window the platform itself brings forward becomes the current one with all the rest.
    window->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(regional->Window()));
    QApplication::processEvents();
    inFront(regional, regionalName, harborName);
    Finish();
}

TEST_F(WalkKeys, TabLeavesThePreferencesUsedInListAndEachGridShowsTheKeys)
{
    Preferences([&](frmPreferences* w) {
        w->Tabs()->setCurrentIndex(w->Tabs()->indexOf(w->UnitsGrid()->parentWidget()));
        FlexGrid* units = w->UnitsGrid();
        FlexGrid* usedIn = w->UsedInList();
        units->setFocus(Qt::TabFocusReason);
        units->Select(UnitsRow(w, "Frequency"), 5);
        QApplication::processEvents();
        EXPECT_TRUE(ShowsTheKeys(units));
        ASSERT_GT(usedIn->Rows(), 1) << "the frequency is used by many items";
        XKeyClick(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), usedIn);
        EXPECT_TRUE(ShowsTheKeys(usedIn));
        EXPECT_FALSE(ShowsTheKeys(units)) << "the grid left shows no frame";
        // Tab goes on out of the list, Shift+Tab comes back to it and on back to the units.
        XKeyClick(Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        EXPECT_NE(next, usedIn);
        EXPECT_FALSE(usedIn->isAncestorOf(next));
        XKeyClick(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), usedIn);
        XKeyClick(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(QApplication::focusWidget() == units || units->isAncestorOf(QApplication::focusWidget()));
    });
    Finish();
}

TEST_F(WalkKeys, APageTheRoleMayNotSeeIsReachedByNoKey)
{
    for (const bool reviewer : {false, true}) {
        SCOPED_TRACE(reviewer ? "a review engineer" : "without the role");
        if (reviewer)
            window->AccessRights()->AddAccessRight("ReviewEngineer");
        Preferences([&](frmPreferences* w) {
            QTabWidget* tabs = w->Tabs();
            QWidget* officials = w->OfficialEdit("RecommendingAuthorityName")->parentWidget();
            const int page = tabs->indexOf(officials);
            ASSERT_GE(page, 0);
            QSet<int> reached;
            // Every page key from a control of the page shown, and the arrows on the tab strip,
            // twice round the pages each way.
            const struct {
                Qt::Key key;
                Qt::KeyboardModifiers modifiers;
            } keys[] = {{Qt::Key_Tab, Qt::ControlModifier}, {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
                        {Qt::Key_PageDown, Qt::ControlModifier}, {Qt::Key_PageUp, Qt::ControlModifier}};
            for (const auto& k : keys) {
                tabs->setCurrentIndex(1);
                w->CheckBox("Toolbar", "LargeIcons")->setFocus(Qt::TabFocusReason);
                for (int i = 0; i < 2 * tabs->count(); ++i) {
                    XKeyClick(k.key, k.modifiers);
                    reached << tabs->currentIndex();
                }
            }
            for (const Qt::Key arrow : {Qt::Key_Right, Qt::Key_Left}) {
                tabs->setCurrentIndex(0);
                tabs->tabBar()->setFocus(Qt::TabFocusReason);
                for (int i = 0; i < 2 * tabs->count(); ++i) {
                    XKeyClick(arrow);
                    reached << tabs->currentIndex();
                }
            }
            EXPECT_EQ(reached.size(), reviewer ? tabs->count() : tabs->count() - 1) << "the keys turn the pages";
            EXPECT_EQ(reached.contains(page), reviewer);
            EXPECT_EQ(officials->isEnabled(), reviewer) << "its boxes take no typing";
            EXPECT_EQ(w->OfficialEdit("RecommendingAuthorityName")->isEnabled(), reviewer);
        });
    }
    Finish();
}

// Each units the Units cell's list offers is taken when the cell is left and stored by OK, the
// gains' isotropic units as the others.
TEST_F(WalkKeys, EveryUnitsTheUnitsListOffersIsTakenAndStored)
{
    struct Case {
        const char* label;
        const char* picked;
        const char* shown;
        const char* stored;
    };
    const Case cases[] = {
        {"Antenna Gain", "bels", "Bi", "suBelsIsotropic"},
        {"Bandwidth/Selectivity", "megahertz", "MHz", "suMHz"},
        {"Duration", "minutes", "min", "suMinutes"},
        {"Pulse Duration", "seconds", "s", "suSeconds"},
    };
    Preferences([&](frmPreferences* w) {
        w->Tabs()->setCurrentIndex(w->Tabs()->indexOf(w->UnitsGrid()->parentWidget()));
        FlexGrid* grid = w->UnitsGrid();
        grid->setFocus(Qt::TabFocusReason);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.label);
            const int row = UnitsRow(w, c.label);
            ASSERT_GE(row, 1);
            grid->Select(row, 5);
            XKeyClick(Qt::Key_Right);
            ASSERT_EQ(grid->Col(), 6);
            auto* list = grid->findChild<QComboBox*>();
            ASSERT_TRUE(list && grid->IsEditing()) << "the Units cell opens its list";
            const int entry = list->findText(c.picked);
            ASSERT_GE(entry, 0);
            list->setCurrentIndex(entry);
            // Left for the cell before: the pick is taken.
            XKeyClick(Qt::Key_Left);
            EXPECT_EQ(grid->TextMatrix(row, 6), c.shown);
            EXPECT_TRUE(grid->TextMatrix(row, 8).endsWith(QLatin1Char(' ') + QLatin1String(c.shown)))
                << grid->TextMatrix(row, 8).toStdString();
        }
        w->Button("cmdOK")->click();
    });
    for (const Case& c : cases)
        EXPECT_EQ(Stored(QStringLiteral("select DisplayUnits from PreferredUnits where Label = '") + c.label + "'"), c.stored)
            << c.label;
    Finish();
}

// In the link information window each label's letter puts the focus in the box it names (the
// coupling loss's value, not the class beside it), and a list of modes shows when it has the keys.
TEST_F(WalkKeys, TheLinkInformationsLettersReachTheirBoxesAndItsListShowsTheKeys)
{
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 3");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(0);
    int opened = 0;
    dialogs.OnModal("frmLinkInfo", [&](QObject* d) {
        auto* w = static_cast<frmLinkInfo*>(d);
        ShowActive(w);
        ++opened;
        EXPECT_EQ(testsupport::LabelLettersThatMissTheirControls(w), QStringList());
        XKeyClick(Qt::Key_O, Qt::AltModifier, "o");
        auto* loss = w->findChild<StdUnits2*>("sutCouplingLoss");
        EXPECT_TRUE(loss && loss->isAncestorOf(QApplication::focusWidget())) << "Alt+O is the coupling loss's";
        // The selected modes' list, reached by Tab, shows that it has the keys; left, it does not.
        auto* selected = w->findChild<FlexGrid*>("grdSelectedModes");
        for (int i = 0; i < 40 && QApplication::focusWidget() != selected; ++i)
            XKeyClick(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), selected);
        EXPECT_GT(selected->Rows(), 1);
        if (QApplication::focusWidget() == selected && selected->Rows() > 1) {
            EXPECT_TRUE(ShowsTheKeys(selected));
            XKeyClick(Qt::Key_Tab);
            EXPECT_FALSE(ShowsTheKeys(selected));
        }
        w->findChild<QPushButton*>("cmdClose")->click();
        return int(ModalAccepted);
    });
    view->ExpandSubtree(view->FindNodeByEntity("Links"));
    const int link = view->FindNode("Link", "LinkID = 6");
    ASSERT_GE(link, 0);
    ClickNode(view, link);
    EXPECT_EQ(opened, 1);
    Finish();
}
