/*
 * Exercises the table view form from its generated SQL up to what a user sees, clicks and copies.
 * One test compares the query text with no form or database. The others share a fixture that opens
 * the form over the fixture's database and dictionary, then read the grid, send mouse and key
 * events, and check the form's result afterwards. Some tests also change state that outlives the
 * form, namely the time zone bias, the copy handler, the clipboard and the ini file, so two of
 * them put back what they replaced.
 */
#include "../EditorFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>

#include "editors/ui/frmDisplayTableView.h"
#include "editors/ui/frmGridCopyOptions.h"
#include "platform/db/Field.h"
#include "platform/grid/FlexGrid.h"
#include "shared/IniFile.h"
#include "shared/Utilities.h"
#include "shared/UtilitiesDetail.h"
#include "shared/ui/modKavloUtilitiesUi.h"

namespace {

using Column = GridEditorListView::Column;

Column Col(const char* field, const char* header, const char* sort = "", bool hidden = false, const char* type = "")
{
    Column c;
    c.fieldName = QString::fromLatin1(field);
    c.headerName = QString::fromLatin1(header);
    c.sort = QString::fromLatin1(sort);
    c.hidden = hidden;
    c.colDataType = QString::fromLatin1(type);
    return c;
}

// BuildQuery is called without a form, so plain column lists are enough input. The expected texts
// fix that the alias is the field name and never the heading ("Own heading" still gives "B as
// [B]"), that hidden columns are selected too, and that "order by" is left out when no column has
// a sort.
TEST(TableViewQuery, SelectsEveryColumnAtItsPlaceWithTheSortColumnsInOrder)
{
    struct Case {
        const char* name;
        QList<Column> columns;
        int bias;
        const char* sql;
    };
    // The bias is in minutes and touches only timestamp columns. A whole number of hours is added
    // in hours, so -300 becomes 'h', -5; 330 is not divisible by 60, so it stays in minutes as
    // 'n', 330. The bias of 2 in the last case changes nothing, as no column there is a timestamp.
    const Case cases[] = {
        {"sorted and hidden", {Col("A", "First", "ASC"), Col("B", "Own heading", "", true)}, 0,
         "select A as [A], B as [B] from T v1 order by A ASC"},
        {"timestamp in local time", {Col("F", "When", "", false, "kavloTimestamp")}, -300,
         "select DateAdd('h', -5, v1.F) as [F] from T v1"},
        {"timestamp in a half-hour zone", {Col("F", "When", "", false, "kavloTimestamp")}, 330,
         "select DateAdd('n', 330, v1.F) as [F] from T v1"},
        {"two sort columns", {Col("A", "a", "DESC"), Col("B", "b"), Col("C", "c", "ASC")}, 2,
         "select A as [A], B as [B], C as [C] from T v1 order by A DESC, C ASC"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frmDisplayTableView::BuildQuery(c.columns, QStringLiteral("T"), c.bias), QString::fromLatin1(c.sql))
            << c.name;
}

class TableViewTest : public EditorTest
{
protected:
    // The setters come before Setup, which needs the connection, dictionary, table and list view
    // to fill the grid. Calling Open again destroys the previous form, so a grid pointer taken
    // earlier must not be used afterwards.
    void Open(const QString& table, const QString& listView, bool pickMode)
    {
        form = std::make_unique<frmDisplayTableView>();
        form->SetConnection(data);
        form->SetDD_Dsp(dd.get());
        form->SetTableName(table);
        form->SetListView(listView);
        form->SetPickMode(pickMode);
        form->Setup();
        form->show();
    }
    // Severity and message are put between the quotes as they are, so neither may contain an
    // apostrophe.
    void AddResult(const char* severity, const QString& message)
    {
        data->Execute(QStringLiteral("insert into ComplianceResult (LogicalRecordSqlKey, ComplianceCheckID, Entity, "
                                     "CplSqlKey, Severity, Message) values ('TxID = 1', 1, 'Transmitter', 'TxID = 1', '") +
                      QString::fromLatin1(severity) + QStringLiteral("', '") + message + QStringLiteral("')"));
    }
    std::unique_ptr<frmDisplayTableView> form;
};

// In a zone of half hours the grid shows the local time the status log and the record ids show.
TEST_F(TableViewTest, TimestampsShowOneLocalTimeInHalfHourZones)
{
    const QDateTime stored = QDateTime::fromString(QStringLiteral("2024-01-10 10:05:00"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The stored 10:05 plus 330 minutes is 15:35, and minus 210 minutes is 06:35. The negative
    // case shows that the half hour is also right west of Greenwich.
    for (const auto& [minutes, shown] : {std::pair{330, "2024-01-10 15:35:00"}, {-210, "2024-01-10 06:35:00"}}) {
        SCOPED_TRACE(minutes);
        // Set before Open, because the grid's times are worked out while the form is being set up.
        Utilities::detail::SetTimeZoneBiasMinutes(minutes);
        Open(QStringLiteral("Recommendation"), QStringLiteral("Recommendation"), false);
        EXPECT_EQ(form->Grid()->TextMatrix(1, 4), QString::fromLatin1(shown));
        EXPECT_EQ(Utilities::GmtToLocal(stored).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QString::fromLatin1(shown));
        form.reset();
    }
    // Clears the override, which would otherwise carry over into later tests. The loop uses EXPECT
    // rather than ASSERT, so a mismatch still reaches this line.
    Utilities::detail::SetTimeZoneBiasMinutes(std::nullopt);
}

TEST_F(TableViewTest, ShowsTheRowsOfATableByItsListView)
{
    Open(QStringLiteral("Recommendation"), QStringLiteral("Recommendation"), false);
    FlexGrid* g = form->Grid();
    // The count includes hidden column 0, and the four rows are the heading plus three records.
    // ASSERT stops the test before cells that do not exist are read.
    ASSERT_EQ(g->Cols(), 5);
    ASSERT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("Name"));
    EXPECT_EQ(g->TextMatrix(0, 4), QStringLiteral("Last Modified"));
    EXPECT_TRUE(g->ColHidden(0));
    EXPECT_FALSE(g->ColHidden(1));
    // Sorted by name; the timestamps in local time.
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("Fixed-satellite coordination"));
    EXPECT_EQ(g->TextMatrix(3, 1), QStringLiteral("Radar blanking"));
    const QDateTime stored = QDateTime::fromString(QStringLiteral("2024-01-10 10:05:00"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The expected text goes through GmtToLocal, so this holds in whatever zone the test runs.
    EXPECT_EQ(g->TextMatrix(1, 4), Utilities::GmtToLocal(stored).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    EXPECT_EQ(g->Editable(), FlexGrid::EditNone);
    EXPECT_EQ(g->SelectionMode(), FlexGrid::SelectByRow);

    // One OK at the bottom right, no Cancel.
    EXPECT_EQ(form->OKButton()->text(), QStringLiteral("&OK"));
    EXPECT_FALSE(form->CancelButton()->isVisible());
    // QRect::right() is x + width - 1, so adding 1 gives the button's true edge; the 8 is the
    // margin to the form's border.
    EXPECT_EQ(form->OKButton()->geometry().right() + 1 + 8, form->width());
    QTest::mouseClick(form->OKButton(), Qt::LeftButton);
    EXPECT_FALSE(form->Canceled());
    EXPECT_FALSE(form->isVisible());
    IniFile ini;
    ini.SectionName(QStringLiteral("FormSizes"));
    EXPECT_FALSE(ini.ReadString(QStringLiteral("frmDisplayTableViewWidth"), QString()).isEmpty());
}

TEST_F(TableViewTest, PickModeReturnsTheChosenRow)
{
    Open(QStringLiteral("Recommendation"), QStringLiteral("Recommendation"), true);
    EXPECT_TRUE(form->CancelButton()->isVisible());
    EXPECT_EQ(form->CancelButton()->x() - form->OKButton()->geometry().right() - 1, 8);
    FlexGrid* g = form->Grid();
    // Sort by name descending through the heading, then choose the last row.
    g->Sort(1, FlexGrid::SortGenericDescending);
    // Descending order puts the alphabetically first name in row 3, where the query's own order
    // has "Radar blanking". The check on DataRecord therefore fails if the chosen row is looked up
    // by its unsorted position.
    g->SetRow(3);
    QTest::mouseClick(form->OKButton(), Qt::LeftButton);
    EXPECT_FALSE(form->Canceled());
    EXPECT_EQ(CStr(form->DataRecord()->Fields(QStringLiteral("Name")).Value()),
              QStringLiteral("Fixed-satellite coordination"));

    Open(QStringLiteral("Recommendation"), QStringLiteral("Recommendation"), true);
    form->show();
    // Makes the width differ from the one the form opened with, so a size saved earlier at that
    // width cannot satisfy the check below.
    form->resize(form->width() - 31, form->height());
    const int width = form->frameGeometry().width();
    // Esc from the grid is Cancel with its steps: the size is kept.
    QTest::keyClick(form->Grid(), Qt::Key_Escape);
    EXPECT_TRUE(form->Canceled());
    EXPECT_FALSE(form->isVisible());
    IniFile ini;
    ini.SectionName(QStringLiteral("FormSizes"));
    // The ini holds the frame width times 15, so a frame 600 wide is stored as 9000.
    EXPECT_EQ(ini.ReadString(QStringLiteral("frmDisplayTableViewWidth"), QString()).trimmed().toInt(), width * 15);
}

TEST_F(TableViewTest, MessageColumnRowsGrowToTheirText)
{
    AddResult("Error", QStringLiteral("Short."));
    // Forty repeats of 15 characters give 600, meant to need more height than the short message in
    // row 1.
    AddResult("Warning", QStringLiteral("a long message ").repeated(40));
    Open(QStringLiteral("ComplianceResult"), QStringLiteral("ComplianceResult"), false);
    FlexGrid* g = form->Grid();
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(0, 1), QStringLiteral("Reported At"));
    EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("Error"));
    EXPECT_GT(g->RowHeight(2), g->RowHeight(1));

    // An empty table shows its heading row alone.
    data->Execute(QStringLiteral("delete from ComplianceResult"));
    Open(QStringLiteral("ComplianceResult"), QStringLiteral("ComplianceResult"), true);
    EXPECT_EQ(form->Grid()->Rows(), 1);
    // With no record to choose, OK still closes the form as accepted; DataRecord is not read here.
    QTest::mouseClick(form->OKButton(), Qt::LeftButton);
    EXPECT_FALSE(form->Canceled());
}

TEST_F(TableViewTest, CopyKeysOpenTheCopyOptionsWithCtrlAlone)
{
    Open(QStringLiteral("Recommendation"), QStringLiteral("Recommendation"), false);
    int opened = 0;
    // The handler captures local variables by reference, so it must be replaced before this test
    // returns; the Install call at the end does that.
    modKavloUtilities::SetGridCopyOptionsHandler([&](QWidget* grid) {
        EXPECT_EQ(grid, form->Grid());
        ++opened;
    });
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool opens;
    };
    const Case cases[] = {
        {Qt::Key_C, Qt::ControlModifier, true},
        {Qt::Key_X, Qt::ControlModifier, true},
        {Qt::Key_Insert, Qt::ControlModifier, true},
        {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, false},
        {Qt::Key_C, Qt::ControlModifier | Qt::AltModifier, false},
        {Qt::Key_C, Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        opened = 0;
        QTest::keyClick(form->Grid(), c.key, c.modifiers);
        EXPECT_EQ(opened, c.opens ? 1 : 0) << c.key << " " << int(c.modifiers);
    }
    EXPECT_EQ(form->Grid()->Rows(), 4);  // X removes nothing
    frmGridCopyOptions::Install();
}

TEST_F(TableViewTest, CopyOptionsDecideWhatTheClipboardHolds)
{
    // Cancel leaves the clipboard as it was; "Entire grid" copies every row, not the current cell.
    Open(QStringLiteral("Recommendation"), QStringLiteral("Recommendation"), false);
    frmGridCopyOptions::Install();
    form->Grid()->SetRow(1);
    form->Grid()->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    dialogs.OnModal(QStringLiteral("frmGridCopyOptions"), [](QObject* dialog) {
        static_cast<frmGridCopyOptions*>(dialog)->CancelButton()->click();
        return ModalRejected;
    });
    QTest::keyClick(form->Grid(), Qt::Key_C, Qt::ControlModifier);
    // Proves that the dialog really opened. Without it, the unchanged clipboard would also pass if
    // the key had done nothing.
    ASSERT_NE(dialogs.Last(), nullptr);
    EXPECT_EQ(dialogs.Last()->kind, QStringLiteral("Modal"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    dialogs.OnModal(QStringLiteral("frmGridCopyOptions"), [](QObject* dialog) {
        auto* copy = static_cast<frmGridCopyOptions*>(dialog);
        copy->SetEntireGrid(true);
        copy->OKButton()->click();
        return ModalAccepted;
    });
    QTest::keyClick(form->Grid(), Qt::Key_C, Qt::ControlModifier);
    const QString text = QGuiApplication::clipboard()->text();
    // Two carriage returns separate three lines, which fits the three records with no heading line
    // and no return after the last. Copying only the current cell would give none.
    EXPECT_EQ(text.count(QLatin1Char('\r')), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Radar blanking"))) << text.toStdString();
}

TEST_F(TableViewTest, ColumnTheTableLacksGoesBackToTheOpener)
{
    // The steps of Open are written out so that only Setup stands inside the throw check; an
    // exception from a setter would fail the test instead.
    form = std::make_unique<frmDisplayTableView>();
    form->SetConnection(data);
    form->SetDD_Dsp(dd.get());
    form->SetTableName(QStringLiteral("Recommendation"));
    form->SetListView(QStringLiteral("ComplianceResult"));
    EXPECT_ANY_THROW(form->Setup());
}

}  // namespace
