// The query window inside the main window: its name among the other query windows, the caption
// and Window menu, the commands it owns while in front, the status text, its buttons, and the
// re-run when a record of its type is renamed.
#include "../../shell/ui/ShellUiFixture.h"
#include "../QueryFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include <functional>

#include "platform/db/Connection.h"
#include "query/ui/QueryWindowOpener.h"
#include "query/ui/ctlQueryBuilder.h"
#include "query/ui/frmQuery.h"
#include "shell/clsActionMgr.h"
#include "shell/clsFormMgr.h"
#include "tree/ReferencedCert.h"

namespace {

// Tests compare this with the Status text as a whole, so the two spaces after "Ready." matter as
// much as the words.
const QString kBuilderStatus =
    QStringLiteral("Ready.  Choose Select Record on left, enter query conditions on right, and click Run Query button.");
const QString kResultsStatus = QStringLiteral("Ready.  Click on rows to highlight.  Right-click for options.");

// Each test starts logged in with the main window running and the query opener installed. The
// dialogs are scripted through dialogs, and the actions fired are collected in invoked.
class QueryWindowInMain : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The order matters: the login comes before the start, and the opener, the action manager
        // and the listener all need the window that start brings up.
        MainWindowTest::SetUp();
        loginAs("DARE");
        ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
        QueryWindowOpener::Install(*window);
        // A finder dialog shown modally is rejected at once, as if the user had cancelled it, so
        // no test hangs waiting for input.
        dialogs.OnModal("frmDataItemFinder", [](QObject*) { return int(ModalRejected); });
        mgr = window->ActionMgr();
        // Connected only after the start, so invoked holds what the tests themselves set off and
        // none of the actions of the start-up.
        listening = QObject::connect(mgr, &clsActionMgr::ActionInvoked,
                                   [this](const clsAction& a) { invoked << a.Name; });
    }
    void TearDown() override
    {
        // The listener writes into this fixture, so it goes first; actions fired while the base
        // class takes the window down are then no longer recorded.
        QObject::disconnect(listening);
        // The opener is set through a static call and is not tied to this window. Emptying it
        // keeps one test's opener from being called in the next.
        ReferencedCert::SetQueryWindowOpener({});
        MainWindowTest::TearDown();
    }
    frmQuery* NewQuery()
    {
        // Goes through the command, as the menu would, and takes whatever form is then in front.
        // The result is null when that is not a query window, so callers assert on it before use.
        mgr->DoClick("FileNewQuery");
        return dynamic_cast<frmQuery*>(window->FormMgr()->CurrentForm());
    }
    // The status line is read from the action that carries it, not from a widget.
    QString Status() const { return CStr(mgr->GetAction("Status")->Info1); }
    QStringList MenuCaptions() const
    {
        QStringList captions;
        for (const FormMgrHost::WindowItem& item : window->FormMgr()->Items())
            captions << item.caption;
        return captions;
    }
    // Whether any result cell reads text.
    static bool Shows(frmQuery* query, const QString& text)
    {
        // A cell counts only when its whole text is equal. With no rows the answer is false, so a
        // test that expects a text to be absent first makes sure that there are rows.
        for (int r = 0; r < query->ResultRowCount(); ++r)
            for (int c = 0; c < query->ResultColumnCount(); ++c)
                if (query->ResultText(r, c) == text)
                    return true;
        return false;
    }

    clsActionMgr* mgr = nullptr;
    QMetaObject::Connection listening;
    // Action names in the order they fired. It grows through the whole test unless the test clears
    // it.
    QStringList invoked;
};

} // namespace

// Numbering starts at 2: the first window keeps the plain name, and each later one that types the
// same name gets the lowest number no open query window has.
TEST_F(QueryWindowInMain, ATypedNameTakenByAnotherQueryWindowGetsTheFirstFreeNumber)
{
    frmQuery* first = NewQuery();
    ASSERT_NE(first, nullptr);
    // With the old text selected, the first key replaces it; otherwise the letters would be added
    // to the name the window opened with. Keys are used rather than setText so that the name
    // counts as given by the user.
    first->NameBox()->selectAll();
    QTest::keyClicks(first->NameBox(), QStringLiteral("Repeaters"));
    EXPECT_EQ(first->QueryName(), "Repeaters");
    EXPECT_TRUE(first->NameGivenByUser());

    struct Case {
        const char* typed;
        const char* becomes;
    };
    // The windows stay open from one case to the next, so the order of the cases is part of the
    // test. "Repeaters" is taken by the first window, so it becomes "Repeaters2"; then both are
    // taken and it becomes "Repeaters3"; "Radars" is free and stays as typed.
    for (const Case& c : {Case{"Repeaters", "Repeaters2"}, Case{"Repeaters", "Repeaters3"}, Case{"Radars", "Radars"}}) {
        SCOPED_TRACE(c.becomes);
        frmQuery* query = NewQuery();
        ASSERT_NE(query, nullptr);
        query->NameBox()->selectAll();
        QTest::keyClicks(query->NameBox(), QString::fromLatin1(c.typed));
        EXPECT_EQ(query->QueryName(), QString::fromLatin1(c.becomes));
        // The builder's core keeps a query name as well, and the number added by the window has to
        // reach it too.
        EXPECT_EQ(query->Builder()->Core()->QueryName(), QString::fromLatin1(c.becomes));
        // The caption and the Window menu follow at once.
        const QString caption = QString::fromLatin1(c.becomes) + QStringLiteral(" Query");
        EXPECT_EQ(query->windowTitle(), caption);
        EXPECT_TRUE(MenuCaptions().contains(caption)) << MenuCaptions().join(" | ").toStdString();
    }
}

TEST_F(QueryWindowInMain, TheWindowInFrontOwnsCloseAndRunAndSaysWhatToDo)
{
    frmQuery* first = NewQuery();
    ASSERT_NE(first, nullptr);
    // Ownership is held as a window handle on the action, so comparing handles shows which window
    // a command would go to.
    EXPECT_EQ(mgr->GetAction("FileClose")->Owner(), first->Handle());
    EXPECT_EQ(mgr->GetAction("QueryRun")->Owner(), first->Handle());
    EXPECT_TRUE(mgr->Enabled("FileClose"));
    EXPECT_FALSE(mgr->Enabled("FileDelete"));
    EXPECT_EQ(Status(), kBuilderStatus);
    // The listener was connected before this window was opened, so the action must have fired
    // while it was opening.
    EXPECT_TRUE(invoked.contains("HiClassification"));

    // No condition has been added, and the run still finds records and moves to the results tab,
    // index 1.
    mgr->DoClick("QueryRun");
    EXPECT_EQ(first->Tabs()->currentIndex(), 1);
    EXPECT_EQ(Status(), kResultsStatus);
    EXPECT_GT(first->ResultRowCount(), 0);

    // Print follows the tab: the query's conditions on the builder tab, the results otherwise
    // (through the record printout the program installs).
    window->PrintRecord = [](MDIFrmMain&, const QString&, const QString&, const QString&) {};
    // Drops what opening and running fired, so that the check on the two print clicks sees only
    // what follows.
    invoked.clear();
    // A disabled Qt button ignores click(), so the command is enabled first and the button is
    // checked to have followed it.
    mgr->EnableAction("FilePrint");
    EXPECT_TRUE(first->PrintButton()->isEnabled());
    first->PrintButton()->click();
    first->Tabs()->setCurrentIndex(0);
    EXPECT_EQ(Status(), kBuilderStatus);
    mgr->EnableAction("QueryPrint");
    first->PrintButton()->click();
    // The pattern keeps the names ending in "Print" and drops whatever else fired, such as on the
    // change of tab. The order counts: the first click was made on the results tab, the second on
    // the builder tab.
    EXPECT_EQ(invoked.filter(QRegularExpression("Print$")), (QStringList{"FilePrint", "QueryPrint"}));

    // Save and Print follow the states of their commands.
    mgr->DisableAction("QuerySave");
    EXPECT_FALSE(first->SaveButton()->isEnabled());
    mgr->EnableAction("QuerySave");
    EXPECT_TRUE(first->SaveButton()->isEnabled());
    mgr->DisableAction("QueryPrint");
    EXPECT_FALSE(first->PrintButton()->isEnabled());

    // Another query window in front takes the commands over; File, Close closes it alone.
    frmQuery* second = NewQuery();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(mgr->GetAction("FileClose")->Owner(), second->Handle());
    EXPECT_FALSE(mgr->IsOwnedBy("QueryRun", first->Handle()));
    // Counted with both query windows open, so it is one less after the second closes and two less
    // after the first does too.
    const int windows = window->FormMgr()->Count();
    mgr->DoClick("FileClose");
    EXPECT_EQ(window->FormMgr()->Count(), windows - 1);
    // Closing the window in front brings the earlier one back, and the commands return to it
    // without any click on it.
    EXPECT_EQ(window->FormMgr()->CurrentForm(), static_cast<ManagedForm*>(first));
    EXPECT_EQ(mgr->GetAction("FileClose")->Owner(), first->Handle());

    // The Close button closes it too.
    first->CloseButton()->click();
    EXPECT_EQ(window->FormMgr()->Count(), windows - 2);
}

// A re-run needs three things at once: the broadcast names the query's record type, the window is
// in front, and its results tab is showing. The steps below take away one of them at a time.
TEST_F(QueryWindowInMain, ARenamedRecordRerunsOnlyTheQueryInFrontOnItsResults)
{
    frmQuery* first = NewQuery();
    ASSERT_NE(first, nullptr);
    first->DoQuery();
    // Without rows, the checks that a name is not shown would pass for the wrong reason.
    ASSERT_GT(first->ResultRowCount(), 0);
    // Counts up with each rename, giving Renamed1, Renamed2 and so on, so a text left in the grid
    // from an earlier step can't be taken for the new one.
    int renamed = 0;
    // Gives a certification a new agency; the window shows it only after a re-run.
    const auto rename = [&] {
        const QString agency = QStringLiteral("Renamed%1").arg(++renamed);
        // Written straight to the database, so the window hears of it only through the broadcast
        // or a run made by the test.
        window->Connection()->Execute(QStringLiteral("update Certification set Agency = '") + agency +
                                      QStringLiteral("' where CertificationID = 1"));
        return agency;
    };

    QString agency = rename();
    // The broadcast carries the record type as its argument. The same rename is announced twice,
    // first under the wrong type, so the second call shows that the type alone made the
    // difference.
    mgr->DoClick("BroadcastLogicalRecordRenamed", Variant(QStringLiteral("Transmitter")));
    EXPECT_FALSE(Shows(first, agency)) << "another record type";
    mgr->DoClick("BroadcastLogicalRecordRenamed", Variant(QStringLiteral("Certification")));
    EXPECT_TRUE(Shows(first, agency));

    // Run Query on the results tab runs it again.
    agency = rename();
    first->RunButton()->click();
    EXPECT_TRUE(Shows(first, agency));

    agency = rename();
    first->Tabs()->setCurrentIndex(0);
    mgr->DoClick("BroadcastLogicalRecordRenamed", Variant(QStringLiteral("Certification")));
    EXPECT_FALSE(Shows(first, agency)) << "on the builder tab";
    // Running by hand now finds the new agency, which proves that the update was stored and that
    // only the re-run had been missing.
    first->DoQuery();
    EXPECT_TRUE(Shows(first, agency));

    // Rows count from 0, so this is the second one. A re-run that fell back to the first row would
    // not pass as having kept the highlight.
    first->ResultsGrid()->selectRow(1);
    // The keys are remembered rather than the row number, since a highlight belongs to a record
    // and the grid is filled again.
    const QStringList highlighted = first->HighlightedSqlKeys();
    ASSERT_EQ(highlighted.size(), 1);
    frmQuery* second = NewQuery();
    ASSERT_NE(second, nullptr);
    // Renamed only once the second window is in front, so the broadcast reaches the first one
    // while it is behind.
    agency = rename();
    mgr->DoClick("BroadcastLogicalRecordRenamed", Variant(QStringLiteral("Certification")));
    EXPECT_FALSE(Shows(first, agency)) << "not in front";

    // Coming to the front on its results tab runs the query again and keeps the highlight.
    window->FormMgr()->ActivateForm(first);
    EXPECT_TRUE(Shows(first, agency));
    EXPECT_EQ(first->HighlightedSqlKeys(), highlighted);
}

TEST_F(QueryWindowInMain, AQueryFileReadInPartThatRunsAtOnceSaysSoInOneBox)
{
    // The second test names a field the dictionary does not describe: the query, opened and run
    // as the record tree opens a referenced certification's, says so once, naming that condition.
    const QString path = tmp.filePath(QStringLiteral("part.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Sections 1 and 3 test a field and section 2 does not, so the faulty one is the second test
    // but the third condition, and the message has to say 3. "Operator==" is the key Operator with
    // the value "=".
    f.write("[KAVLO Query]\nMainTable=Certification\nPrimaryFields=CertificationID\nConditionCount=3\n"
            "[Condition1]\nType=1\nEntity=Station\nTableName=Stations\nFieldName=Name\nOperator=$$\n"
            "ValueCount=1\nValue1=a\nTexts1=a\n[Condition2]\nType=2\n"
            "[Condition3]\nType=1\nEntity=Certification\nTableName=Certification\nFieldName=NoSuchField\n"
            "Operator==\nValueCount=1\nValue1=1\n");
    // Closing flushes the text to disk before the window opens the same path.
    f.close();
    dialogs.ClearShown();
    QueryWindowOpener::OpenQueryFile(*window, path, QStringLiteral("Referenced"), QString());
    auto* query = dynamic_cast<frmQuery*>(window->FormMgr()->CurrentForm());
    ASSERT_NE(query, nullptr);
    // Exactly one box: the failed load and the run that is held back are told together, not one
    // after the other.
    ASSERT_EQ(dialogs.Shown().size(), 1) << shownTexts().join(" | ").toStdString();
    EXPECT_TRUE(dialogs.Shown().first().text.contains(QStringLiteral("Condition 3 tests")))
        << dialogs.Shown().first().text.toStdString();
    EXPECT_TRUE(dialogs.Shown().first().text.contains(QStringLiteral("was not read whole and is not run")));
    // The title comes from the name passed to the opener, "Referenced", followed by " Query".
    EXPECT_EQ(dialogs.Shown().first().title, QStringLiteral("Referenced Query"));
    EXPECT_EQ(query->ResultRowCount(), 0);

    // Loaded for the user to look at, with no run to follow, the load says it itself.
    dialogs.ClearShown();
    // False means not read whole. Here the load has no run after it to report for it, so it must
    // show its own box.
    EXPECT_FALSE(query->LoadQueryFile(path));
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_TRUE(dialogs.Shown().first().text.contains(QStringLiteral("Condition 3 tests")));
}

// The window is described as text once, then again after each refused file, and the two must
// match. The state is made rich first, with a condition, a selection and results, so that a loss
// of any of them would show.
TEST_F(QueryWindowInMain, AQueryFileRefusedOnLoadingLeavesTheWindowAsItWas)
{
    // A certification query that found records, back on its builder tab.
    frmQuery* query = NewQuery();
    ASSERT_NE(query, nullptr);
    QueryBuilderCore* core = query->Builder()->Core();
    AddStationName(*core, *window->DD_Dsp(), QStringLiteral("$$"), QStringLiteral("a"));
    // The condition was put straight into the core, so the list has to be rebuilt before a row of
    // it can be selected.
    core->RefreshConditionList();
    query->Builder()->SelectCondition(1);
    ASSERT_EQ(query->Builder()->ConditionsList()->count(), 1);
    const auto found = [&] {
        // The first column of each row, in grid order, so a changed order counts as a difference
        // as well.
        QStringList keys;
        for (int r = 0; r < query->ResultRowCount(); ++r)
            keys << query->ResultText(r, 0);
        return keys;
    };
    query->DoQuery();
    const QStringList before = found();
    // An empty result would make the later comparisons hold whatever the loading did.
    ASSERT_FALSE(before.isEmpty());
    query->Tabs()->setCurrentIndex(0);
    const auto* older = query->findChild<QCheckBox*>(QStringLiteral("chkOlder"));
    ASSERT_NE(older, nullptr);
    // What the user sees of the window and its commands.
    const auto seen = [&] {
        // Everything is read afresh on each call and joined with a label on each line, so a
        // mismatch prints which part changed. "older 10", for example, means enabled but not
        // checked, and "QuerySave=1" means the command is enabled.
        QStringList rows;
        for (int i = 0; i < query->Builder()->ConditionsList()->count(); ++i)
            rows << query->Builder()->ConditionsList()->item(i)->text();
        QStringList commands;
        for (const char* a : {"QuerySave", "QueryPrint", "QueryConditionDelete", "QueryConditionClearAll", "QueryRun"})
            commands << QStringLiteral("%1=%2").arg(QLatin1String(a)).arg(mgr->Enabled(QLatin1String(a)));
        return QStringList{QStringLiteral("record type ") + query->LogicalRecordName(),
                           QStringLiteral("older ") + QString::number(older->isEnabled()) + QString::number(older->isChecked()),
                           QStringLiteral("title ") + query->windowTitle(),
                           QStringLiteral("name ") + query->QueryName() + u'/' + core->QueryName(),
                           QStringLiteral("menu ") + MenuCaptions().join(u','),
                           QStringLiteral("main table ") + core->MainTable() + u'/' + core->PrimaryFields(),
                           QStringLiteral("conditions ") + rows.join(u'|'),
                           QStringLiteral("current ") + QString::number(query->Builder()->ConditionsList()->currentRow()),
                           QStringLiteral("results ") + found().join(u',') + u' ' + query->RecordCountLabel()->text(),
                           QStringLiteral("buttons ") + QString::number(query->SaveButton()->isEnabled()) +
                               QString::number(query->PrintButton()->isEnabled()),
                           commands.join(u' '),
                           QStringLiteral("tab ") + QString::number(query->Tabs()->currentIndex()),
                           QStringLiteral("status ") + Status()}
            .join(u'\n')
            .toStdString();
    };
    // Taken once, before the first file. A change that one file left behind would then also show
    // up in the rounds after it.
    const std::string shown = seen();

    // The saved transmitter query damaged in each of the ways a file is refused, and one whose map
    // selection the repair would drop from a transmitter query.
    QList<QPair<QString, QByteArray>> files;
    // The list also holds entries without a reason; those are not refusals and are left out.
    for (const DamagedQuery& d : DamagedSavedQueries())
        if (d.reason)
            files.append({QString::fromUtf8(d.what), d.text});
    files.append({QStringLiteral("a map selection over transmitters"),
                  "[KAVLO Query]\nQueryName=Transmitters in an area\nMainTable=Transmitter\nPrimaryFields=TxID\n"
                  "ConditionCount=1\n[Condition1]\nType=4\nLayers=Transmitters\nGeometryDescription=An area\n"});
    const QString path = tmp.filePath(QStringLiteral("damaged.txt"));
    for (const auto& [what, text] : std::as_const(files)) {
        SCOPED_TRACE(what.toStdString());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        dialogs.ClearShown();
        // The answer is set before the click because the file dialog is shown and answered inside
        // click().
        dialogs.AnswerFile(path);
        query->LoadButton()->click();
        // Shows that the file was really asked for and picked; otherwise an untouched window would
        // prove nothing.
        ASSERT_TRUE(dialogs.AllAnswered());
        QStringList boxes;
        // The record of dialogs can hold other kinds as well, such as the file dialog, so only
        // message boxes are counted.
        for (const DialogRecord& r : dialogs.Shown())
            if (r.kind == QLatin1String("MsgBox"))
                boxes << r.title;
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Query - Load Error")}) << shownTexts().join(" | ").toStdString();
        EXPECT_EQ(seen(), shown);
    }
    // Run finds what it found before.
    dialogs.ClearShown();
    // The text comparison covers what is displayed; running again shows that the query held behind
    // it is still the old one too.
    query->RunButton()->click();
    EXPECT_EQ(found(), before) << shownTexts().join(" | ").toStdString();
    EXPECT_EQ(query->Tabs()->currentIndex(), 1);
}

// Esc closes the window as Close does, but first asks while the builder holds conditions not
// saved, and leaves the window open unless the user says Yes (No is the default, so a stray Enter
// keeps it too). The Close button and File, Close never ask.
TEST_F(QueryWindowInMain, EscAsksBeforeDroppingAnUnsavedQueryCloseAndFileCloseDoNot)
{
    // One file is shared by all cases, so their order matters: "saved" and "changed after it was
    // saved" write it, and the two "loaded" cases read it. The second writer adds its "e" only
    // after saving, so the file holds the single condition "a".
    const QString saved = tmp.filePath(QStringLiteral("Saved stations.txt"));
    const auto station = [this](frmQuery& q, const char* value) {
        AddStationName(*q.Builder()->Core(), *window->DD_Dsp(), QStringLiteral("$$"), QString::fromLatin1(value));
    };
    // An ASSERT in a lambda leaves only the lambda, so a failed save is reported but the case
    // still goes on.
    const auto save = [&saved](frmQuery& q) { ASSERT_TRUE(q.Builder()->Core()->QuerySaveToFile(saved)); };
    enum Road { Esc, CloseButton, FileClose };
    const struct Case {
        const char* what;
        std::function<void(frmQuery&)> build;
        Road road;
        int answer;   // the answer to the question when it asks one; -1: its default
        // Whether the question is expected, and whether the window is gone afterwards. A case
        // answered No has the first without the second.
        bool asks, closes;
    } cases[] = {
        {"no condition", [](frmQuery&) {}, Esc, vbNo, false, true},
        {"a condition not saved, No", [&](frmQuery& q) { station(q, "a"); }, Esc, vbNo, true, false},
        {"a condition not saved, Yes", [&](frmQuery& q) { station(q, "a"); }, Esc, vbYes, true, true},
        {"a condition not saved, the default answer", [&](frmQuery& q) { station(q, "a"); }, Esc, -1, true, false},
        {"saved", [&](frmQuery& q) { station(q, "a"); save(q); }, Esc, vbNo, false, true},
        {"changed after it was saved", [&](frmQuery& q) { station(q, "a"); save(q); station(q, "e"); }, Esc, vbNo, true,
         false},
        {"loaded, unchanged", [&](frmQuery& q) { ASSERT_TRUE(q.LoadQueryFile(saved)); }, Esc, vbNo, false, true},
        {"loaded, then cleared", [&](frmQuery& q) {
             ASSERT_TRUE(q.LoadQueryFile(saved));
             // Clearing changes the query but leaves no condition to lose, so Esc closes without a
             // question.
             q.Builder()->Core()->ConditionsClearAll();
         }, Esc, vbNo, false, true},
        {"the Close button", [&](frmQuery& q) { station(q, "a"); }, CloseButton, vbNo, false, true},
        {"File, Close", [&](frmQuery& q) { station(q, "a"); }, FileClose, vbNo, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmQuery* query = NewQuery();
        ASSERT_NE(query, nullptr);
        // Kept to look the window up in the form list after the road was taken; it is passed on
        // only if the list still holds it.
        ManagedForm* managed = query;
        c.build(*query);
        window->activateWindow();
        // Key handling depends on the active window and the focus, so the test stops here if the
        // window never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        query->NameBox()->setFocus();
        dialogs.ClearShown();
        // An answer is set only where a question is expected, so none is left over for a later
        // case. With -1 none is set, and the question gets its own default.
        if (c.asks && c.answer >= 0)
            dialogs.Answer(c.answer);
        if (c.road == Esc)
            QTest::keyClick(query->NameBox(), Qt::Key_Escape);
        else if (c.road == CloseButton)
            query->CloseButton()->click();
        else
            mgr->DoClick("FileClose");
        QStringList asked;
        for (const DialogRecord& r : dialogs.Shown())
            if (r.kind == QLatin1String("MsgBox"))
                asked << r.text;
        // The question quotes the name the window has at that moment, which differs from round to
        // round.
        const QString question = QStringLiteral("The Query \"") + query->QueryName() +
                                 QStringLiteral("\" has changes that are not saved.  Close it and lose them?");
        EXPECT_EQ(asked, c.asks ? QStringList{question} : QStringList{});
        EXPECT_EQ(window->FormMgr()->Forms().contains(managed), !c.closes);
        // A window that stayed open is closed here so that it does not stand among the windows of
        // the next case.
        if (window->FormMgr()->Forms().contains(managed))
            window->FormMgr()->CloseForm(managed, true);
        QApplication::processEvents();
    }
}
