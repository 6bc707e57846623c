// The data overflow page: values that did not fit their boxes, under their item's heading, in the
// item's columns, sub-item rows and wrapped long texts.
#include "ReportFixture.h"

#include "platform/db/Connection.h"

#include <QRegularExpression>
#include <QSet>
#include <map>

namespace {

// Fills PrintOverflow with rows made by the tests, prints them through PrintDataOverflowPage and
// checks where the texts land. A Row is one record to insert; Fill replaces the table's contents
// with a list of them, and Print prints what the table then holds and returns how many pages that
// added. The form stays the same through a test, so the pages of several prints add up: the first
// print starts on page 2, and the result of a later one is looked up on the last page.
struct Row {
    int item;
    const char* letter;
    const char* name;
    QString data;
};

class OverflowPageTest : public ReportFixture {
protected:
    // The old rows are removed first, so a second Fill does not add to the first. ItemKey is not
    // supplied here, yet Print sorts by it within an item, so the order of an item's values rests
    // on the keys the table gives them.
    void Fill(const std::vector<Row>& rows)
    {
        conn->Execute("DELETE * FROM [PrintOverflow]");
        conn->BeginTrans();
        for (const Row& r : rows)
            conn->Execute("insert into PrintOverflow (ItemNum, ItemLetter, ItemTag, ItemName, ItemData) values (" +
                          QString::number(r.item) + ", " + modAdoUtilities::SqlLiteral(Variant(QString(r.letter))) +
                          ", '', " + modAdoUtilities::SqlLiteral(Variant(QString(r.name))) + ", " +
                          modAdoUtilities::SqlLiteral(Variant(r.data)) + ")");
        conn->CommitTrans();
    }
    int Print(const QString& kind)
    {
        const int before = form->vsPrinter().PageCount();
        RecordsetPtr rows = Query("SELECT * FROM PrintOverflow ORDER BY ItemNum, ItemKey, ItemLetter, ItemTag");
        form->PrintDataOverflowPage(rows, kind, 1);
        return form->vsPrinter().PageCount() - before;
    }
    std::vector<DrawnText> Texts(int page) { return TextsOn(form->vsPrinter(), page); }
};

TEST_F(OverflowPageTest, OneValueAndThreeColumns)
{
    Fill({{5, "", "EMISSION DESIGNATORS", "(U) 16K0F3E"}});
    EXPECT_EQ(Print("TX"), 1);
    auto texts = Texts(2);
    const DrawnText* heading = FindText(texts, "5. EMISSION DESIGNATORS");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->x, 500);
    EXPECT_EQ(heading->y, 1600);
    const DrawnText* value = FindText(texts, "(U) 16K0F3E");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->x, 700);
    EXPECT_EQ(value->y, 1800);
    EXPECT_TRUE(FindText(texts, "TRANSMITTER DATA OVERFLOW PAGE"));

    std::vector<Row> seven;
    for (int i = 1; i <= 7; ++i)
        seven.push_back({5, "", "EMISSION DESIGNATORS", QString("(U) V%1").arg(i)});
    Fill(seven);
    Print("TX");
    // This replaces the texts that heading and value point into, so neither may be used from here
    // on.
    texts = Texts(form->vsPrinter().PageCount());
    const double xs[] = {700, 4200, 7700};
    // Values run across before they run down, three to a row. V5 has index 4: column 4 % 3 = 1
    // gives x 4200, and row 4 / 3 = 1 gives y 1800 + 225 = 2025. V7 opens the third row at x 700,
    // y 2250.
    for (int i = 1; i <= 7; ++i) {
        SCOPED_TRACE(i);
        const DrawnText* t = FindText(texts, QString("(U) V%1").arg(i));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->x, xs[(i - 1) % 3]);
        EXPECT_EQ(t->y, 1800 + ((i - 1) / 3) * 225);
    }
}

// The page that overflowed already carries its footer: the overflow page starts without drawing
// a second one over it.
TEST_F(OverflowPageTest, ThePageThatOverflowedKeepsOneFooter)
{
    const auto footers = [this](int page) {
        int n = 0;
        for (const DrawnText& t : Texts(page))
            n += t.text.startsWith(QStringLiteral("KAVLO ver.")) ? 1 : 0;
        return n;
    };
    form->PrintFooter(QStringLiteral("TX"), QStringLiteral("J/F 12/1"), 1, false);
    const int page = form->vsPrinter().CurrentPage();
    // Makes sure the footer is there beforehand, so that the same count after Print shows that
    // none was added.
    ASSERT_EQ(footers(page), 1);
    Fill({{5, "", "EMISSION DESIGNATORS", "(U) 16K0F3E"}});
    EXPECT_EQ(Print("TX"), 1);
    EXPECT_EQ(footers(page), 1);
    EXPECT_EQ(footers(page + 1), 0);   // the driver closes the overflow page with its footer
}

TEST_F(OverflowPageTest, SubItemsRepeatsAndItemsByName)
{
    // Transmitter item 18: five labelled sub-items per set, two sets side by side, a third below.
    std::vector<Row> rows;
    for (int set = 1; set <= 3; ++set)
        for (const char* l : {"a", "b", "c", "d", "e"})
            rows.push_back({18, l, "PULSE CHARACTERISTICS", QString("(U) %1%2").arg(l).arg(set)});
    // Item 11 prints a repeated value once.
    rows.push_back({11, "", "FREQUENCY TOLERANCE", "(U) 5 PPM"});
    rows.push_back({11, "", "FREQUENCY TOLERANCE", "(U) 5 ppm"});
    Fill(rows);
    Print("TX");
    const auto texts = Texts(2);
    int labels = 0;
    for (const DrawnText& t : texts)
        labels += t.text == "a. RATE" ? 1 : 0;
    EXPECT_EQ(labels, 2) << "one block of labels per two sets";
    const DrawnText* a1 = FindText(texts, "(U) a1");
    const DrawnText* a2 = FindText(texts, "(U) a2");
    const DrawnText* a3 = FindText(texts, "(U) a3");
    const DrawnText* e1 = FindText(texts, "(U) e1");
    ASSERT_TRUE(a1 && a2 && a3 && e1);
    EXPECT_EQ(a1->x, 3500);
    EXPECT_EQ(a2->x, 7000);
    EXPECT_EQ(a2->y, a1->y);
    // Sub-item e is four lines below a, 4 * 225 = 900 units. Item 11 sorts before item 18 and
    // takes space above it, so heights are compared with each other and not with fixed values.
    EXPECT_EQ(e1->y, a1->y + 4 * 225);
    EXPECT_EQ(a3->x, 3500);
    EXPECT_GT(a3->y, e1->y);
    int tolerance = 0;
    // The prefix fits both spellings, PPM and ppm, so a count of 1 shows that values differing
    // just in case are taken as repeats.
    for (const DrawnText& t : texts)
        tolerance += t.text.startsWith("(U) 5 ") ? 1 : 0;
    EXPECT_EQ(tolerance, 1);

    Fill({{4, "a", "FREQUENCIES", "(U) 100 MHz"}, {4, "b", "FREQUENCY BANDS", "(U) 2-3 GHz"}});
    Print("KYE");
    const auto kye = Texts(form->vsPrinter().PageCount());
    EXPECT_TRUE(FindText(kye, "4. FREQUENCIES"));
    EXPECT_TRUE(FindText(kye, "4. FREQUENCY BANDS"));
}

TEST_F(OverflowPageTest, ItemsThatDoNotFitContinueOnANewPage)
{
    // At three columns and 225 a row, the 100 designators alone need 34 rows, or 7650 units,
    // before the second item begins.
    std::vector<Row> rows;
    for (int i = 1; i <= 100; ++i)
        rows.push_back({5, "", "EMISSION DESIGNATORS", QString("(U) ED%1").arg(i)});
    for (int i = 1; i <= 100; ++i)
        rows.push_back({7, "", "POWER", QString("(U) P%1").arg(i)});
    Fill(rows);
    const int pages = Print("TX");
    ASSERT_GE(pages, 2);
    bool continued = false;
    for (int p = 3; p <= form->vsPrinter().PageCount(); ++p)
        for (const DrawnText& t : Texts(p))
            continued |= t.text == " (continued)";
    EXPECT_TRUE(continued);
    // Every value printed exactly once.
    int printed = 0;
    for (int p = 2; p <= form->vsPrinter().PageCount(); ++p)
        for (const DrawnText& t : Texts(p))
            printed += t.text.startsWith("(U) ED") || t.text.startsWith("(U) P") ? 1 : 0;
    EXPECT_EQ(printed, 200);
}

TEST_F(OverflowPageTest, LongRemarkWrapsOverPagesInCourier)
{
    QString remark = "(U) ";
    for (int i = 0; i < 1500; ++i)
        remark += QString("word%1 ").arg(i);
    Fill({{24, "a", "REMARKS", remark}});
    const int pages = Print("TX");
    EXPECT_GE(pages, 2);
    int prefixes = 0;
    bool cont = false;
    bool courier = false;
    QString all;
    double column = -1;  // where the first line of the text starts, right of its prefix
    std::map<std::pair<int, double>, double> lineStart;  // (page, y): where the line's text starts
    for (int p = 2; p <= form->vsPrinter().PageCount(); ++p)
        for (const print::PrintOp& op : form->vsPrinter().Page(p).ops) {
            if (op.kind != print::PrintOp::Text)
                continue;
            // The added space separates the operations, so a word drawn in two pieces stays in two
            // pieces and fails the whole-word check below.
            all += op.text + " ";
            if (op.font.name == "Courier New" && op.text.contains("ord")) {
                // A line can be drawn in several operations, so the smallest x for a page and y is
                // kept as its start. Searching for "ord" also takes in a piece that has lost its
                // first letter.
                const auto line = lineStart.find({p, op.y1});
                if (line == lineStart.end() || op.x1 < line->second)
                    lineStart[{p, op.y1}] = op.x1;
                if (column < 0)
                    column = op.x1;
            }
            if (op.text == "(U) ") {
                ++prefixes;
                EXPECT_EQ(op.x1, 800);
            }
            cont |= op.text == "Cont.";
            courier |= op.font.name == "Courier New" && op.text.contains("word1");
        }
    EXPECT_GE(prefixes, pages);
    EXPECT_GT(column, 800);
    // Every line of the text, on every page, starts in that column.
    for (const auto& [line, x] : lineStart)
        EXPECT_EQ(x, column) << "page " << line.first << ", y " << line.second;
    EXPECT_TRUE(cont);
    EXPECT_TRUE(courier);
    EXPECT_TRUE(all.contains("word0") && all.contains("word1499"));
    // Every word reaches the paper whole, also the one that starts a page after a wrap.
    const QStringList printed = all.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    // The set compares whole words. A search in the joined text would find word1 inside word10 and
    // hide that it is missing.
    const QSet<QString> words(printed.begin(), printed.end());
    for (int i = 0; i < 1500; ++i)
        if (!words.contains(QString("word%1").arg(i)))
            ADD_FAILURE() << "word" << i << " is not printed whole";
    // The remark is drawn in Courier New, so the font has to be set back for whatever is printed
    // next.
    EXPECT_EQ(form->vsPrinter().FontName(), "Arial");
}

} // namespace
