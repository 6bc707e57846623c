// The printout of the builder's condition list, on a printer that writes PDF: a time stamp, the
// query's title, one line per condition in the list's words, more pages without the title; the
// corrections message first; nothing after a cancelled printer dialog.
#include "../QueryFixture.h"
#include "BuilderCommands.h"

#include "PdfRead.h"

#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

#include "platform/print/ui/Printers.h"
#include "query/ui/ctlQueryBuilder.h"
#include "shell/clsAction.h"
#include "shell/clsActionMgr.h"

namespace {

// Drives a ctlQueryBuilder through the action manager, as a click on "QueryPrint" would, and reads
// back the PDF left at pdf. The printer is the one print::CurrentPrinter() hands out, so what
// SetUp changes on it has to be put back in TearDown.
class QueryPrintout : public QueryTest {
protected:
    void SetUp() override
    {
        QueryTest::SetUp();
        control = std::make_unique<ctlQueryBuilder>();
        control->SetDD_Dsp(dd.get());
        control->SetDbConnection(data);
        control->Core()->SetQueryName(QStringLiteral("Stations by name"));
        AddBuilderCommands(actions);
        control->SetActionMgr(&actions);
        control->Activate();
        pdf = folder.filePath(QStringLiteral("conditions.pdf"));
        QPrinter& printer = print::CurrentPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    }
    void TearDown() override
    {
        QPrinter& printer = print::CurrentPrinter();
        // The printer outlives the test. Orientation is changed by the landscape test alone, but
        // putting it back here restores it however that test ends.
        printer.setOutputFileName(QString());
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPageOrientation(QPageLayout::Portrait);
        // The control was given dd and data, which come from the base fixture, so it goes before
        // the base tears down.
        control.reset();
        QueryTest::TearDown();
    }
    void Station(const QString& op, const QString& value) { AddStationName(*control->Core(), *dd, op, value); }
    void Marker(qint32 type)
    {
        QueryBuilderCore* core = control->Core();
        // The row equal to the count is one past the last condition, so the inserted connective
        // ends up at the end of the list.
        core->SelectRow(core->ConditionCount());
        core->InsertCondition()->ConditionType = type;
    }
    QStringList Lines() const
    {
        QStringList lines;
        // Expected text comes from the core's own display strings, so the tests compare the
        // printout with the list and not with wording fixed here.
        for (const QueryConditionPtr& c : control->Core()->Conditions())
            lines << control->Core()->ConditionToDisplayString(*c);
        return lines;
    }
    // The printed lines of a page, blanks at either end of a line dropped.
    QStringList Printed(int page) const
    {
        QStringList lines;
        for (const QString& l : testsupport::PdfText(pdf, page, page).split(u'\n', Qt::SkipEmptyParts)) {
            // simplified() also shrinks runs of blanks inside a line to one, so expected lines
            // must go through it too before they are compared.
            const QString t = l.simplified();
            if (!t.isEmpty())
                lines << t;
        }
        return lines;
    }
    void AcceptPrinterDialog()
    {
        dialogs.OnModal("PrintDialog", [](QObject*) { return int(ModalAccepted); });
    }

    clsActionMgr actions;
    std::unique_ptr<ctlQueryBuilder> control;
    QString pdf;
};

} // namespace

TEST_F(QueryPrintout, OneConditionPrintsStampTitleAndItsLine)
{
    Station(QStringLiteral("$$"), QStringLiteral("North"));
    AcceptPrinterDialog();
    actions.DoClick("QueryPrint");
    ASSERT_EQ(testsupport::PdfPageCount(pdf), 1) << "no PDF written";
    const QStringList lines = Printed(1);
    ASSERT_EQ(lines.size(), 3) << lines.join(" | ").toStdString();
    // Just the shape of the stamp is checked, since its value changes from run to run.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d\d/\d\d/\d{4} \d\d:\d\d:\d\d$)")).match(lines[0]).hasMatch())
        << lines[0].toStdString();
    EXPECT_EQ(lines[1], "Query: Stations by name");
    EXPECT_EQ(lines[2], Lines().value(0).simplified());
    // The stamp stands near the right margin, the title in the middle of the page.
    const auto words = testsupport::PdfWords(pdf, 1);
    ASSERT_FALSE(words.empty());
    EXPECT_NEAR(words.front().yMin, 72, 6) << "one inch from the top";
    // A letter page is 612 points wide, so the stamp's first word, the date, must start between
    // 318 and 468 points.
    EXPECT_LT(words.front().xMin, 612 - 144);
    EXPECT_GT(words.front().xMin, 612 - 144 - 150);
    // One record means the printer dialog alone was shown: a query that needed no correction
    // brings no message.
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_EQ(dialogs.Shown()[0].kind, "Modal");
}

TEST_F(QueryPrintout, ALongListGoesOnOnPagesWithoutTitle)
{
    // 90 stations with 89 connectives between them, Or before odd numbers and And before even
    // ones, make 179 conditions, too many for one page.
    for (int i = 0; i < 90; ++i) {
        if (i > 0)
            Marker(i % 2 ? clsQueryCondition::ctOr : clsQueryCondition::ctAnd);
        Station(QStringLiteral("=="), QStringLiteral("Station %1").arg(i, 3, 10, QChar(u'0')));
    }
    // Printing corrects the query first, so the expected lines are taken after the same
    // validation.
    control->Core()->ValidateQuery();
    const QStringList expected = Lines();
    AcceptPrinterDialog();
    actions.DoClick("QueryPrint");
    const int pages = testsupport::PdfPageCount(pdf);
    ASSERT_GE(pages, 2);
    // Drops the stamp and the title, which stand on the first page ahead of the conditions.
    QStringList printed = Printed(1).mid(2);
    for (int page = 2; page <= pages; ++page) {
        SCOPED_TRACE(page);
        const QStringList lines = Printed(page);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_FALSE(lines[0].startsWith("Query: "));
        const auto words = testsupport::PdfWords(pdf, page);
        EXPECT_NEAR(words.front().yMin, 72, 6) << "the page starts one inch from the top";
        // A first word at the left margin also shows that the stamp, which stands at the right, is
        // not repeated.
        EXPECT_NEAR(words.front().xMin, 72, 2);
        printed << lines;
    }
    QStringList simplified;
    for (const QString& l : expected)
        simplified << l.simplified();
    // Comparing the joined pages as one list catches a line lost, doubled or out of order at a
    // page break.
    EXPECT_EQ(printed, simplified);
}

TEST_F(QueryPrintout, CorrectionsAreToldBeforeThePrinterDialogAndCancelPrintsNothing)
{
    Station(QStringLiteral("$$"), QStringLiteral("North"));
    Marker(clsQueryCondition::ctAnd);   // a connective at the end is taken away
    std::vector<QString> order;
    // Stands in for the user pressing Cancel, and notes that the printer dialog was reached.
    dialogs.OnModal("PrintDialog", [&](QObject*) {
        order.push_back(QStringLiteral("printer"));
        return int(ModalRejected);
    });
    actions.DoClick("QueryPrint");
    ASSERT_FALSE(dialogs.Shown().isEmpty());
    const DialogRecord& box = dialogs.Shown().first();
    EXPECT_EQ(box.kind, "MsgBox");
    EXPECT_EQ(box.text, "Automatic corrections have been made to your Query.");
    EXPECT_EQ(box.title, "Query - Corrections Made");
    EXPECT_EQ(box.Icon(), vbInformation);
    EXPECT_EQ(order.size(), 1u);
    EXPECT_EQ(dialogs.Shown().size(), 2) << "no message after the cancel";
    EXPECT_FALSE(QFile::exists(pdf));
    // The correction outlasts the cancelled print: of the two conditions the station stays and the
    // trailing connective is gone.
    EXPECT_EQ(control->Core()->ConditionCount(), 1);
    EXPECT_EQ(control->ConditionsList()->count(), 1) << "the list shows the corrected query";
}

TEST_F(QueryPrintout, APrinterThatFailsIsReported)
{
    Station(QStringLiteral("$$"), QStringLiteral("North"));
    // Replaces the path from SetUp with one in a directory that does not exist, so the printer
    // cannot open its output.
    print::CurrentPrinter().setOutputFileName(folder.filePath(QStringLiteral("no such folder/conditions.pdf")));
    AcceptPrinterDialog();
    actions.DoClick("QueryPrint");
    ASSERT_FALSE(dialogs.Shown().isEmpty());
    const DialogRecord& box = dialogs.Shown().last();
    EXPECT_EQ(box.title, "Query - Print Error");
    EXPECT_EQ(box.Icon(), vbExclamation);
    EXPECT_FALSE(box.text.isEmpty());
}

TEST_F(QueryPrintout, LandscapePagePrintsAcross)
{
    Station(QStringLiteral("$$"), QStringLiteral("North"));
    print::CurrentPrinter().setPageOrientation(QPageLayout::Landscape);
    AcceptPrinterDialog();
    actions.DoClick("QueryPrint");
    const QSizeF size = testsupport::PdfPageSize(pdf, 1);
    EXPECT_GT(size.width(), size.height());
    EXPECT_EQ(Printed(1).value(1), "Query: Stations by name");
}

// The base size gives the page's longer side 80 lines: the height of a portrait page, the width
// of a landscape one; never under 8 points.
TEST(QueryPrintoutSize, BaseFontSize)
{
    // Width and height are in twips, 20 to the point. The points are the side read, divided by 80
    // and then by 20, rounded with halves to even: 15840 gives 198 twips or 9.9 points, so 10;
    // 30000 gives 18.75, so 19; 4320 gives 2.7, which the lower limit lifts to 8.
    struct Case {
        double width, height;
        bool landscape;
        int points;
    } const cases[] = {
        {12240, 15840, false, 10},   // letter, portrait: 198 twips a line
        {15840, 12240, true, 10},    // letter, landscape
        {30000, 20000, false, 12},   // portrait reads the height: 250 twips, 12.5 rounds to even
        {30000, 20000, true, 19},    // landscape reads the width: 375 twips
        {2880, 4320, false, 8},      // a small page still prints at 8 points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(ctlQueryBuilder::QueryPrintFontSize(c.width, c.height, c.landscape), c.points);
    }
}
