// The walk by keys, as an X server delivers them: within the query window with the menu bar each
// letter leads to one command, the letter of a box reaches the box, and the menu bar takes the
// first Alt+letter once a window was closed by its keys.
#include "ProgramWalk.h"
#include "XKeys.h"
#include "../query/ui/FinderAnswers.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>

#include "controls/ui/ctlGenericDataItem.h"
#include "platform/grid/FlexGrid.h"
#include "query/ui/ctlQueryBuilder.h"
#include "query/ui/frmQuery.h"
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
    QMenu* MenuOf(const char* action) const
    {
        for (QAction* a : window->menuBar()->actions())
            if (a->menu() && a->menu()->objectName() == QLatin1String(action))
                return a->menu();
        return nullptr;
    }
};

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
