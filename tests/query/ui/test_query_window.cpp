// The query window: a query over a record type runs into the results grid with the list view's
// columns; highlighted rows survive a re-run by their keys; a query that finds nothing says so.
#include "QueryWindowFixture.h"

#include <QLabel>
#include <QTabWidget>
#include <QTableView>


TEST_F(QueryWindow, RunShowsTheRecordsTheConditionsSelect)
{
    EXPECT_EQ(window->LogicalRecordName(), "Certification");
    EXPECT_EQ(window->Builder()->Core()->MainTable(), "Certification");
    StationName(QStringLiteral("$$"), QStringLiteral("a"));
    window->DoQuery();
    EXPECT_EQ(window->Tabs()->currentIndex(), 1);
    const QString expected = Keys(QStringLiteral(
        "select distinct CertificationID from Stations where Name like '%a%' order by 1"));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(ShownKeys().join(u','), expected);
    EXPECT_EQ(window->RecordCountLabel()->text(),
              QStringLiteral("Total records found: %1").arg(expected.split(u',').size()));
    // The key column is there but hidden; the list view's headings are shown.
    EXPECT_TRUE(window->ResultsGrid()->isColumnHidden(0));
    EXPECT_EQ(window->ResultHeader(1), "Classification");
    EXPECT_EQ(window->ResultHeader(2), "Agency");
}

TEST_F(QueryWindow, HighlightedRowsStayHighlightedAcrossARerun)
{
    window->DoQuery();
    QTableView* grid = window->ResultsGrid();
    ASSERT_GE(window->ResultRowCount(), 3);
    grid->selectRow(2);
    const QString key = QStringLiteral("CertificationID = ") + window->ResultText(2, 0);
    EXPECT_EQ(window->LogicalRecordSqlKey(), key);
    EXPECT_EQ(window->SelectCountLabel()->text(), "Highlighted records: 1");

    // Another certification sorts first now; the highlight follows the record, not the row.
    data->Execute(QStringLiteral("update Certification set Agency = '0 First' where CertificationID = ") +
                  window->ResultText(window->ResultRowCount() - 1, 0));
    window->RefreshQuery();
    EXPECT_EQ(window->HighlightedSqlKeys(), QStringList{key});
    EXPECT_EQ(window->LogicalRecordSqlKey(), key);

    window->HighlightAll();
    EXPECT_EQ(window->HighlightedCount(), window->ResultRowCount());
}

TEST_F(QueryWindow, AQueryThatFindsNothingSaysSoAndReturnsToTheBuilder)
{
    StationName(QStringLiteral("=="), QStringLiteral("no station has this name"));
    window->DoQuery();
    EXPECT_EQ(window->Tabs()->currentIndex(), 0);
    ASSERT_FALSE(dialogs.Shown().isEmpty());
    EXPECT_EQ(dialogs.Shown().last().text, "No records found.");
    EXPECT_EQ(window->RecordCountLabel()->text(), "Total records found: 0");
    EXPECT_EQ(window->ResultColumnCount(), 0);   // no headings over an empty grid

    // A query that cannot run (a geographic selection without an area) runs nothing.
    window->Builder()->Core()->ClearConditionList();
    window->Builder()->Core()->InsertCondition()->ConditionType = clsQueryCondition::ctGeoSelect;
    window->DoQuery();
    EXPECT_EQ(window->Tabs()->currentIndex(), 0);
    EXPECT_TRUE(dialogs.Shown().last().text.contains("no area")) << dialogs.Shown().last().text.toStdString();
    EXPECT_EQ(window->ResultRowCount(), 0);
}

TEST_F(QueryWindow, AConditionItsFieldCannotTakeRunsNothingAndSaysWhich)
{
    // Without the letter typed for a number, the run would list every certification.
    window->DoQuery();
    ASSERT_GT(window->ResultRowCount(), 1);
    QueryBuilderCore& core = *window->Builder()->Core();
    AddFieldTo(core, QStringLiteral("General Information"), QStringLiteral("Certification"),
               QStringLiteral("NumberOfUnits"), QStringLiteral("=="), {QStringLiteral("a")});
    window->Tabs()->setCurrentIndex(0);
    dialogs.ClearShown();
    window->DoQuery();
    EXPECT_EQ(window->Tabs()->currentIndex(), 0);
    EXPECT_EQ(window->ResultRowCount(), 0);
    ASSERT_FALSE(dialogs.Shown().isEmpty());
    const QString told = dialogs.Shown().last().text;
    EXPECT_TRUE(told.contains(QStringLiteral("Condition 1 (")) && told.contains(QStringLiteral("Number of Units")) &&
                told.contains(QStringLiteral("cannot be run: \"a\" is not a number.")))
        << told.toStdString();
    EXPECT_EQ(core.ConditionCount(), 1) << "the condition stays in the list";
}

TEST_F(QueryWindow, AQueryFileReadInPartFeedsNoOutput)
{
    // A window that showed records loads a file whose second test the dictionary does not know:
    // its first test alone would find records the file never asked for.
    window->DoQuery();
    ASSERT_GT(window->ResultRowCount(), 0);
    const QStringList found = ShownKeys();
    const QString path = folder.filePath(QStringLiteral("part.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[KAVLO Query]\nMainTable=Certification\nPrimaryFields=CertificationID\nConditionCount=3\n"
            "[Condition1]\nType=1\nEntity=Station\nTableName=Stations\nFieldName=Name\nOperator=$$\n"
            "ValueCount=1\nValue1=a\nTexts1=a\n[Condition2]\nType=2\n"
            "[Condition3]\nType=1\nEntity=Certification\nTableName=Certification\nFieldName=CertificationID\n"
            "Operator==\nValueCount=1\nValue1=1\n");
    f.close();
    window->Tabs()->setCurrentIndex(0);
    dialogs.ClearShown();
    const QString title = window->windowTitle();
    // Loaded for the user, the file is refused with the load error and nothing of it is taken:
    // the window keeps its name and title and its query, which finds what it found.
    EXPECT_FALSE(window->LoadQueryFile(path));
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_EQ(dialogs.Shown().last().title, QStringLiteral("Query - Load Error"));
    EXPECT_EQ(window->Builder()->Core()->ConditionCount(), 0);
    EXPECT_EQ(window->windowTitle(), title);
    EXPECT_EQ(window->Builder()->Core()->QueryName(), window->QueryName());
    EXPECT_NE(window->QueryName(), QStringLiteral("part"));
    window->DoQuery();
    EXPECT_EQ(ShownKeys(), found);

    // Loaded for the run that follows, the query kept in the file's place feeds nothing: print,
    // export, compliance, compare and delete all take the highlighted rows, and there are none.
    window->Tabs()->setCurrentIndex(0);
    dialogs.ClearShown();
    EXPECT_FALSE(window->LoadQueryFile(path, true));
    EXPECT_TRUE(dialogs.Shown().isEmpty());
    EXPECT_EQ(window->windowTitle(), title);
    window->DoQuery();
    window->HighlightAll();
    EXPECT_EQ(window->ResultRowCount(), 0);
    EXPECT_TRUE(window->HighlightedSqlKeys().isEmpty());
    EXPECT_EQ(window->Tabs()->currentIndex(), 0);
    ASSERT_FALSE(dialogs.Shown().isEmpty());
    EXPECT_TRUE(dialogs.Shown().last().text.contains(QStringLiteral("was not read whole and is not run")))
        << dialogs.Shown().last().text.toStdString();
    // Said in the file's name: the window's own name says nothing of the file.
    EXPECT_EQ(dialogs.Shown().last().title, QStringLiteral("part.txt"));
}
