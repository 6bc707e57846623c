// The query commands of the main window: File, New Query opens a named query window with the
// field finder; a highlighted result opens in its tree; the record tree's referenced-certification
// command has a query window to open.
#include "../../shell/ui/ShellUiFixture.h"

#include "query/ui/QueryWindowOpener.h"
#include "query/ui/ctlQueryBuilder.h"
#include "query/ui/frmQuery.h"
#include "shared/modAdoUtilities.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTableView>
#include "shell/clsActionMgr.h"
#include "shell/clsFormMgr.h"
#include "tree/ReferencedCert.h"

namespace {

// File, New Query (the finder is cancelled), then the record type, and run.
frmQuery* RunNewQuery(MDIFrmMain& main, const QString& record)
{
    main.ActionMgr()->DoClick("FileNewQuery");
    auto* query = dynamic_cast<frmQuery*>(main.FormMgr()->CurrentForm());
    if (query) {
        query->SetLogicalRecordName(record);
        query->Setup();
        query->DoQuery();
    }
    return query;
}

} // namespace

TEST_F(MainWindowTest, NewQueryWindowsAreNamedInTurnAndOfferTheFinder)
{
    loginAs("DARE");
    ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
    QueryWindowOpener::Install(*window);
    int finders = 0;
    dialogs.OnModal("frmDataItemFinder", [&finders](QObject*) {
        ++finders;
        return int(ModalRejected);
    });
    clsActionMgr& mgr = *window->ActionMgr();
    mgr.DoClick("FileNewQuery");
    mgr.DoClick("FileNewQuery");
    EXPECT_EQ(finders, 2);
    QStringList names;
    for (ManagedForm* f : window->FormMgr()->Forms())
        if (f->FormName() == QLatin1String("frmQuery"))
            names << f->QueryName();
    EXPECT_EQ(names, (QStringList{"Unnamed1", "Unnamed2"}));
    auto* current = dynamic_cast<frmQuery*>(window->FormMgr()->CurrentForm());
    ASSERT_NE(current, nullptr);
    // The cancelled finder left no condition behind.
    EXPECT_EQ(current->Builder()->Core()->ConditionCount(), 0);
    EXPECT_TRUE(static_cast<bool>(ReferencedCert::QueryWindow()));

    // Closing the first lets the next new query take its name again.
    ManagedForm* first = window->FormMgr()->FindFormByNameAndLogicalRecordSqlKey("frmQuery", QString(), "Unnamed1");
    ASSERT_NE(first, nullptr);
    window->FormMgr()->CloseForm(first, false);
    mgr.DoClick("FileNewQuery");
    EXPECT_EQ(window->FormMgr()->CurrentForm()->QueryName(), "Unnamed1");
    ReferencedCert::SetQueryWindowOpener({});
}

TEST_F(MainWindowTest, AHighlightedResultOpensInItsTreeOrItsEditor)
{
    loginAs("DARE");
    ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
    QueryWindowOpener::Install(*window);
    QStringList opened;
    window->CreateTreeView = [&opened](MDIFrmMain&, const MDIFrmMain::TreeViewRequest& r) -> ManagedForm* {
        opened << QStringLiteral("tree ") + r.rootEntity + QStringLiteral(": ") + r.logicalRecordSqlKey;
        return nullptr;
    };
    dialogs.OnModal("frmDataItemFinder", [](QObject*) { return int(ModalRejected); });
    clsActionMgr& mgr = *window->ActionMgr();

    struct Case {
        const char* record;
        const char* action;
        const char* opens;   // what opens, before the key
    } const cases[] = {
        {"Certification", "QueryHighlightedEditTreeView", "tree Certification: CertificationID = "},
        {"Transmitter", "QueryHighlightedEdit", "tree Transmitter: TxID = "},   // its editor is the tree
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        mgr.DoClick("FileNewQuery");
        auto* query = dynamic_cast<frmQuery*>(window->FormMgr()->CurrentForm());
        ASSERT_NE(query, nullptr);
        query->SetLogicalRecordName(QString::fromLatin1(c.record));
        query->Setup();
        query->DoQuery();
        ASSERT_GT(query->ResultsGrid()->model()->rowCount(), 0);
        // Nothing highlighted: nothing opens.
        opened.clear();
        mgr.DoClick(c.action);
        EXPECT_TRUE(opened.isEmpty());
        query->ResultsGrid()->selectRow(0);
        mgr.DoClick(c.action);
        const QString expected = QString::fromLatin1(c.opens) + query->ResultText(0, 0);
        EXPECT_EQ(opened, QStringList{expected});
        // A double click on the highlighted row opens it the same way.
        opened.clear();
        emit query->ResultsGrid()->doubleClicked(query->ResultsGrid()->model()->index(0, 1));
        EXPECT_EQ(opened, QStringList{expected});
    }
    // An antenna opens on the entity of its type code, as the tree shows antennas.
    frmQuery* antennas = RunNewQuery(*window, "Antenna");
    ASSERT_NE(antennas, nullptr);
    ASSERT_GT(antennas->ResultsGrid()->model()->rowCount(), 1);
    for (int row = 0; row < antennas->ResultsGrid()->model()->rowCount(); ++row) {
        const QString id = antennas->ResultText(row, 0);
        const QString type = CStr(modAdoUtilities::ScalarQuery(window->Connection(),
                                                               "select AntType from Antenna where AntID = " + id));
        const QString entity = type == "01" ? "Aperture" : type == "40" ? "Linear" : "PhasedArray";
        SCOPED_TRACE(id.toStdString());
        antennas->ResultsGrid()->clearSelection();
        antennas->ResultsGrid()->selectRow(row);
        // The entity's own editor is the tree as well: both commands root it at that entity.
        for (const char* action : {"QueryHighlightedEditTreeView", "QueryHighlightedEdit"}) {
            opened.clear();
            mgr.DoClick(action);
            EXPECT_EQ(opened, QStringList{"tree " + entity + ": AntID = " + id}) << action;
        }
    }
}

// The record commands open a query window on the highlighted record: all its versions, or the
// certifications that use it; a second run activates the window of the first.
TEST_F(MainWindowTest, AHighlightedRecordOpensTheQueryOfItsVersionsOrItsCertifications)
{
    loginAs("DARE");
    ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
    QueryWindowOpener::Install(*window);
    dialogs.OnModal("frmDataItemFinder", [](QObject*) { return int(ModalRejected); });
    clsActionMgr& mgr = *window->ActionMgr();
    frmQuery* source = RunNewQuery(*window, "Transmitter");
    ASSERT_NE(source, nullptr);
    ASSERT_GT(source->ResultsGrid()->model()->rowCount(), 0);
    source->ResultsGrid()->selectRow(0);

    struct Case {
        const char* action;
        const char* namePrefix;
        const char* record;   // of the opened window
    } const cases[] = {
        {"QueryHighlightedShowSimilarVersions", "Similar versions of [Transmitter] ", "Transmitter"},
        {"QueryHighlightedShowUsingCerts", "Certifications using [Transmitter] ", "Certification"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        window->FormMgr()->ActivateForm(source);
        const int before = window->FormMgr()->Forms().size();
        mgr.DoClick(c.action);
        auto* opened = dynamic_cast<frmQuery*>(window->FormMgr()->CurrentForm());
        ASSERT_NE(opened, nullptr);
        ASSERT_NE(opened, source) << shownTexts().join(" | ").toStdString();
        EXPECT_EQ(window->FormMgr()->Forms().size(), before + 1);
        EXPECT_TRUE(opened->QueryName().startsWith(c.namePrefix)) << opened->QueryName().toStdString();
        EXPECT_EQ(opened->LogicalRecordName(), c.record);
        EXPECT_GT(opened->Builder()->Core()->ConditionCount(), 0);
        if (QLatin1String(c.record) == QLatin1String("Transmitter")) {
            EXPECT_GT(opened->ResultsGrid()->model()->rowCount(), 0);   // at least the highlighted one
        }
        // Again on the same record: the same window comes forward.
        window->FormMgr()->ActivateForm(source);
        mgr.DoClick(c.action);
        EXPECT_EQ(window->FormMgr()->CurrentForm(), opened);
        EXPECT_EQ(window->FormMgr()->Forms().size(), before + 1);
    }
    ReferencedCert::SetQueryWindowOpener({});
}

// On the results, the main window's highlighted-record commands follow the highlighted rows, and
// the right mouse button opens their menu where a row is highlighted.
TEST_F(MainWindowTest, HighlightedRowsEnableTheirCommandsAndTheirMenu)
{
    loginAs("DARE");
    ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
    QueryWindowOpener::Install(*window);
    dialogs.OnModal("frmDataItemFinder", [](QObject*) { return int(ModalRejected); });
    clsActionMgr& mgr = *window->ActionMgr();
    frmQuery* query = RunNewQuery(*window, "Transmitter");
    ASSERT_NE(query, nullptr);
    ASSERT_GE(query->ResultRowCount(), 2);
    QWidget* viewport = query->ResultsGrid()->viewport();
    const auto rightClick = [viewport] {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)),
                            Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &release);
    };
    EXPECT_FALSE(mgr.Enabled("QueryHighlighted"));
    EXPECT_TRUE(mgr.Enabled("QueryGrid"));
    rightClick();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    query->ResultsGrid()->selectRow(1);
    EXPECT_TRUE(mgr.Enabled("QueryHighlighted"));
    EXPECT_TRUE(mgr.Enabled("QueryHighlightedReplace"));
    EXPECT_FALSE(mgr.Enabled("QueryHighlightedCompare"));
    EXPECT_EQ(query->SelectCountLabel()->text(), "Highlighted records: 1");
    rightClick();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    popup->close();

    // Another window takes over: the results commands go with the query window.
    mgr.DoClick("FileNewQuery");
    EXPECT_NE(mgr.GetAction("QueryGridExport")->Owner(), query->Handle());

    // Display/Edit names the editor it opens, where it opens one.
    struct Case {
        const char* record;
        int rows;
        const char* caption;
    } const cases[] = {
        {"Transmitter", 1, "Display/Edit..."},   // its editor is the tree: Edit in TreeView opens it
        {"Location", 2, "Display/Edit in Map..."},   // its editor is the map
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        frmQuery* other = RunNewQuery(*window, QString::fromLatin1(c.record));
        ASSERT_NE(other, nullptr);
        ASSERT_GE(other->ResultRowCount(), c.rows);
        other->ResultsGrid()->selectionModel()->select(
            QItemSelection(other->ResultsGrid()->model()->index(0, 0),
                           other->ResultsGrid()->model()->index(c.rows - 1, other->ResultColumnCount() - 1)),
            QItemSelectionModel::ClearAndSelect);
        ActionControl* menu = mgr.GetAction("QueryHighlightedEdit")->Menu;
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->Captions().last(), QLatin1String(c.caption));
    }
    ReferencedCert::SetQueryWindowOpener({});
}
