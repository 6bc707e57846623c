// The query window: a query over a record type runs into the results grid with the list view's
// columns; highlighted rows survive a re-run by their keys; a query that finds nothing says so.
#include "../QueryFixture.h"

#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>

#include "query/ui/ctlQueryBuilder.h"
#include "query/ui/frmQuery.h"

namespace {

class QueryWindow : public QueryTest {
protected:
    void SetUp() override
    {
        QueryTest::SetUp();
        window = std::make_unique<frmQuery>();
        window->SetConnection(data);
        window->SetDD_Dsp(dd.get());
        window->SetQueryName(QStringLiteral("Unnamed1"));
        window->Setup();
    }
    void TearDown() override
    {
        window.reset();
        QueryTest::TearDown();
    }
    // A station-name test on the window's builder, as its inputs fill one.
    void StationName(const QString& op, const QString& value)
    {
        QueryBuilderCore* core = window->Builder()->Core();
        core->SelectRow(core->ConditionCount());
        QueryConditionPtr c = core->InsertCondition();
        c->ConditionType = clsQueryCondition::ctField;
        c->Entity = c->DisplayEntity = QStringLiteral("Station");
        c->TableName = QStringLiteral("Stations");
        c->FieldName = QStringLiteral("Name");
        c->Operator = op;
        c->ItemInfo = dd->GetItemInfo(c->Entity, c->TableName, c->FieldName, true);
        QueryBuilderCore::SizeValueLists(*c);
        c->SetValues(1, value);
        c->SetTexts(1, value);
    }
    QStringList ShownKeys() const
    {
        QStringList keys;
        for (int r = 0; r < window->ResultsGrid()->rowCount(); ++r)
            keys << window->ResultsGrid()->item(r, 0)->text();
        keys.sort();
        return keys;
    }

    std::unique_ptr<frmQuery> window;
};

} // namespace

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
    QTableWidget* grid = window->ResultsGrid();
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Agency");
}

TEST_F(QueryWindow, HighlightedRowsStayHighlightedAcrossARerun)
{
    window->DoQuery();
    QTableWidget* grid = window->ResultsGrid();
    ASSERT_GE(grid->rowCount(), 3);
    grid->selectRow(2);
    const QString key = QStringLiteral("CertificationID = ") + grid->item(2, 0)->text();
    EXPECT_EQ(window->LogicalRecordSqlKey(), key);
    EXPECT_EQ(window->SelectCountLabel()->text(), "Highlighted records: 1");

    // Another certification sorts first now; the highlight follows the record, not the row.
    data->Execute(QStringLiteral("update Certification set Agency = '0 First' where CertificationID = ") +
                  grid->item(grid->rowCount() - 1, 0)->text());
    window->RefreshQuery();
    EXPECT_EQ(window->HighlightedSqlKeys(), QStringList{key});
    EXPECT_EQ(window->LogicalRecordSqlKey(), key);

    window->HighlightAll();
    EXPECT_EQ(window->HighlightedCount(), grid->rowCount());
}

TEST_F(QueryWindow, AQueryThatFindsNothingSaysSoAndReturnsToTheBuilder)
{
    StationName(QStringLiteral("=="), QStringLiteral("no station has this name"));
    window->DoQuery();
    EXPECT_EQ(window->Tabs()->currentIndex(), 0);
    ASSERT_FALSE(dialogs.Shown().isEmpty());
    EXPECT_EQ(dialogs.Shown().last().text, "No records found.");
    EXPECT_EQ(window->RecordCountLabel()->text(), "Total records found: 0");

    // A query that cannot run (a geographic selection waits for the map) runs nothing.
    window->Builder()->Core()->ClearConditionList();
    window->Builder()->Core()->InsertCondition()->ConditionType = clsQueryCondition::ctGeoSelect;
    window->DoQuery();
    EXPECT_EQ(window->Tabs()->currentIndex(), 0);
    EXPECT_TRUE(dialogs.Shown().last().text.contains("not available")) << dialogs.Shown().last().text.toStdString();
    EXPECT_EQ(window->ResultsGrid()->rowCount(), 0);
}
