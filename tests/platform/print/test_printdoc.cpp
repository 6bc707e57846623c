// The print document: positions, pages, headers and PDF output, read back from the written file.
#include "PdfRead.h"
#include "platform/print/HeaderText.h"
#include "platform/print/PrintDoc.h"
#include "platform/print/PrintTable.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ui/GridPrint.h"

#include <QFile>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace print;
using namespace testsupport;

namespace {

// Compares whole words and gives the first match, or null when there is none. The pointer leads
// into the caller's vector, so it holds only while that vector lives unchanged.
const PdfWord* FindWord(const std::vector<PdfWord>& words, const QString& text)
{
    for (const PdfWord& w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

// Counts the stored drawing steps of one kind on a page; each comparison adds 0 or 1.
int CountOps(const PrintPage& page, PrintOp::Kind kind)
{
    int n = 0;
    for (const PrintOp& op : page.ops)
        n += op.kind == kind;
    return n;
}

} // namespace

TEST(PrintDoc, TextMovesXByItsWidthAndNeverBreaksThePage)
{
    // Positions are in twips, 20 to a point and 1440 to an inch. The last case prints at 15500 on
    // a page 15840 high: text placed by position stays on its page, unlike a paragraph.
    struct Case { const char* font; double size; bool bold; const char* text; double y; };
    const Case cases[] = {
        {"Arial", 10, false, "Frequency", 1000},
        {"Arial", 14, true, "TOP SECRET", 5000},
        {"Courier New", 8, false, "(S) 123.45 MHz", 14000},
        {"Arial", 10, false, "below the bottom margin", 15500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PrintDoc doc;
        doc.StartDoc();
        doc.SetFontName(QString::fromLatin1(c.font));
        doc.SetFontSize(c.size);
        doc.SetFontBold(c.bold);
        doc.SetCurrentX(500);
        doc.SetCurrentY(c.y);
        // Measured after the font is set and before printing, because TextWidth goes by the
        // document's current font and PrintText then moves X by that same width.
        const double w = doc.TextWidth(QString::fromLatin1(c.text));
        doc.PrintText(QString::fromLatin1(c.text));
        EXPECT_GT(w, 0);
        EXPECT_DOUBLE_EQ(doc.CurrentX(), 500 + w);
        EXPECT_DOUBLE_EQ(doc.CurrentY(), c.y);
        EXPECT_EQ(doc.PageCount(), 1);
        ASSERT_EQ(doc.Page(1).ops.size(), 1u);
        EXPECT_EQ(doc.Page(1).ops[0].y1, c.y);
    }
    // Bold and bigger text is wider; a monospaced face gives every character the same advance.
    FontSpec plain, bold;
    bold.bold = true;
    EXPECT_LT(TextWidth(plain, "first"), TextWidth(bold, "first"));
    // At 10 points an em is 200 twips, so 0.6 em is the 120 expected below.
    FontSpec mono{QStringLiteral("Courier New"), 10};
    EXPECT_DOUBLE_EQ(TextWidth(mono, "iiii"), TextWidth(mono, "WWWW"));
    EXPECT_NEAR(TextWidth(mono, "W"), 120, 2);   // 0.6 em of 10 points
}

TEST(PrintDoc, MarginsAsTextWithUnits)
{
    struct Case { const char* text; double twips; };
    // All results are in twips: 2.5 inches * 1440 = 3600, 36 points * 20 = 720, and a bare number
    // is twips already. Blanks around the number and its unit are allowed. An empty text, one
    // without a number and an unknown unit give -1.
    const Case cases[] = {{"2.5in", 3600}, {"2in", 2880}, {"720", 720}, {"36pt", 720}, {"2.54cm", 1440},
                          {" 1 in ", 1440}, {"abc", -1}, {"", -1}, {"3furlongs", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(ParseMeasure(QString::fromLatin1(c.text)), c.twips, 0.01);
    }
    PrintDoc doc;
    EXPECT_TRUE(doc.SetMarginLeft(QStringLiteral("2.5in")));
    // A text that can't be read returns false and leaves the margin as it was, at 1440.
    EXPECT_FALSE(doc.SetMarginTop(QStringLiteral("wide")));
    EXPECT_EQ(doc.MarginLeft(), 3600);
    EXPECT_EQ(doc.MarginTop(), 1440);
}

TEST(PrintDoc, ParagraphWrapsBetweenMarginsAndBreaksAtTheBottomMargin)
{
    PrintDoc doc;
    doc.SetMarginLeft(1000);
    doc.SetMarginRight(1000);
    doc.StartDoc();
    const QString sentence = QStringLiteral("the quick brown fox jumps over the lazy dog ");
    // 439 characters, too long for one line between the margins. Each line becomes a text step of
    // its own, which the checks below rely on when they count steps as lines.
    doc.PrintParagraph(sentence.repeated(10).trimmed());
    const PrintPage& p = doc.Page(1);
    ASSERT_GT(p.ops.size(), 2u);
    for (const PrintOp& op : p.ops) {
        // The right limit is 12240 - 1000 = 11240 twips; the half twip only allows for rounding.
        EXPECT_GE(op.x1, 1000);
        EXPECT_LE(op.x1 + TextWidth(op.font, op.text), doc.PageWidth() - 1000 + 0.5);
    }
    EXPECT_EQ(doc.CurrentX(), 1000);
    // A paragraph ends by going back to the left margin, one line below its last, so the next one
    // can follow without setting a position. The start was the top margin, 1440.
    EXPECT_NEAR(doc.CurrentY(), 1440 + p.ops.size() * doc.TextHeight(), 0.01);

    // Many paragraphs: every line stays above the bottom margin, the rest goes on new pages.
    for (int i = 0; i < 80; ++i)
        doc.PrintParagraph(QStringLiteral("line %1").arg(i));
    EXPECT_GT(doc.PageCount(), 1);
    // y1 is the top of a line, so its height is added before comparing with the bottom margin. The
    // pages before the last are checked as well, as a line could overrun on any of them.
    for (int n = 1; n <= doc.PageCount(); ++n)
        for (const PrintOp& op : doc.Page(n).ops)
            EXPECT_LE(op.y1 + doc.TextHeight(), doc.PageHeight() - doc.MarginBottom() + 0.5);
}

TEST(PrintDoc, HeaderTextPartsPageNumberAndRichTextGroups)
{
    FontSpec font;
    struct Case { const char* text; const char* left; const char* centre; const char* right; };
    // The first two bars split the text into left, centre and right; a further bar stays in the
    // right part, so a|b|c|d ends in c|d. %d becomes the page number, \line starts a new line, and
    // the other control words leave no text behind. A backslash before a brace, bar or percent
    // sign keeps it as text: 5\%d shows as 5%d, while the plain %d after the bar shows as 7.
    const Case cases[] = {
        {"Left|Page %d|Right", "Left", "Page 7", "Right"},
        {"|{\\fs30 UNCLASSIFIED\\line\\fs24\\qc KAVLO Compliance Check A}", "", "UNCLASSIFIED\nKAVLO Compliance Check A", ""},
        {"{\\fs12 V1.2}||{\\fs24 1/2/2026 , page %d\\line\\fs30 }UNCLASSIFIED", "V1.2", "", "1/2/2026 , page 7\nUNCLASSIFIED"},
        {"SECRET", "SECRET", "", ""},
        {"a|b|c|d", "a", "b", "c|d"},
        {"\\{x\\} \\| 5\\%d|%d", "{x} | 5%d", "7", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parts = ParseHeaderText(QString::fromLatin1(c.text), font, 7);
        // There are three parts even when the text has no bar, with the missing ones empty; the
        // lines below index all three.
        ASSERT_EQ(parts.size(), 3);
        EXPECT_EQ(PlainText(parts[0]), QString::fromLatin1(c.left));
        EXPECT_EQ(PlainText(parts[1]), QString::fromLatin1(c.centre));
        EXPECT_EQ(PlainText(parts[2]), QString::fromLatin1(c.right));
    }
    // A record's name in a header shows as it stands, whatever signs it holds.
    const QString name = QStringLiteral("Check {A} \\b1 | 50%d");
    const auto named = ParseHeaderText(QStringLiteral("|{\\fs24\\qc KAVLO Compliance Check ") + HeaderLiteral(name) +
                                           QStringLiteral("}|page %d"),
                                       font, 3);
    EXPECT_EQ(PlainText(named[1]), QStringLiteral("KAVLO Compliance Check ") + name);
    EXPECT_EQ(PlainText(named[2]), QStringLiteral("page 3"));
    const auto parts = ParseHeaderText(QStringLiteral("|{\\fs30 BIG\\line\\fs24\\qc small}"), font, 1);
    ASSERT_EQ(parts[1].lines.size(), 2);
    // \fs counts in half points: 30 gives 15 points and 24 gives 12. The size and the centring set
    // after \line belong to the second line.
    EXPECT_EQ(parts[1].lines[0].runs[0].size, 15);
    EXPECT_EQ(parts[1].lines[1].runs[0].size, 12);
    EXPECT_TRUE(parts[1].lines[1].centred);
}

TEST(PrintDoc, OverlayDrawsOnALaidOutPage)
{
    PrintDoc doc;
    doc.StartDoc();
    doc.NewPage();
    doc.NewPage();
    // Sends drawing to a page already laid out, with pages counted from 1. EndOverlay goes back to
    // the last page, so later printing continues there.
    ASSERT_TRUE(doc.StartOverlay(1));
    EXPECT_EQ(doc.CurrentPage(), 1);
    doc.SetCurrentX(500);
    doc.SetCurrentY(500);
    doc.PrintText(QStringLiteral("Page 1 of 3"));
    doc.EndOverlay();
    // The document has three pages, so asking for a fourth is refused and the current page stays
    // at 3.
    EXPECT_FALSE(doc.StartOverlay(4));
    EXPECT_EQ(doc.CurrentPage(), 3);
    EXPECT_EQ(doc.Page(1).ops.size(), 1u);
    EXPECT_TRUE(doc.Page(3).ops.empty());
}

TEST(PrintDoc, DiscardingDocumentKeepsPositionsButNoDrawing)
{
    PrintDoc doc;
    // Set before the document starts. The steps are not stored, yet positions and page breaks
    // still work, so a discarded run can tell how many pages a print takes.
    doc.SetDiscard(true);
    doc.StartDoc();
    doc.SetCurrentX(100);
    doc.PrintText(QStringLiteral("hidden"));
    doc.DrawLine(0, 0, 100, 100);
    doc.NewPage();
    EXPECT_EQ(doc.PageCount(), 2);
    EXPECT_TRUE(doc.Page(1).ops.empty());
    EXPECT_GT(doc.CurrentX(), 0);
}

TEST(PrintDoc, RectanglesFillByStyleAndPicturesKeepTheirSize)
{
    PrintDoc doc;
    doc.StartDoc();
    doc.SetFillColor(QColor(200, 200, 200));
    // Style 0 fills the rectangle and 1 draws its outline only. The first rectangle is given from
    // its lower right corner to its upper left, and is stored with the smaller values in x1 and
    // y1.
    doc.SetFillStyle(0);
    doc.DrawRectangle(3000, 2000, 1000, 1000);
    doc.SetFillStyle(1);
    doc.DrawRectangle(1000, 1000, 3000, 2000);
    QImage img(96, 48, QImage::Format_RGB32);
    img.fill(Qt::red);
    img.setDotsPerMeterX(3780);   // 96 dpi
    img.setDotsPerMeterY(3780);
    // Without a size the picture takes the one its resolution gives: 96 pixels at 96 dpi are one
    // inch, 1440 twips, and 48 are 720. A whole number of dots per metre is not exactly 96 dpi,
    // hence the tolerance of 1.
    doc.DrawPicture(img, 100, 200);
    // The last two numbers are a width and a height, not a corner: 100 + 4000 = 4100 and 200 +
    // 3000 = 3200.
    doc.DrawPicture(img, 100, 200, 4000, 3000);
    const auto& ops = doc.Page(1).ops;
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_TRUE(ops[0].filled);
    EXPECT_EQ(ops[0].x1, 1000);   // corners normalised
    EXPECT_EQ(ops[0].y2, 2000);
    EXPECT_FALSE(ops[1].filled);
    EXPECT_NEAR(ops[2].x2 - ops[2].x1, 1440, 1);
    EXPECT_NEAR(ops[2].y2 - ops[2].y1, 720, 1);
    EXPECT_EQ(ops[3].x2, 4100);
    EXPECT_EQ(ops[3].y2, 3200);
}

TEST(PrintDocPdf, TextLandsAtItsPositionInThePdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("pos.pdf"));
    PrintDoc doc;
    doc.StartDoc();
    struct Case { const char* word; double x, y; };
    // The file is measured in points from the top left, so 7200 twips must come back as 360.
    // Charlie starts at 415, left of the margin, and must stay there, as margins don't move text
    // placed by position.
    const Case cases[] = {{"Alpha", 1440, 1440}, {"Bravo", 7200, 7200}, {"Charlie", 415, 14500}};
    for (const Case& c : cases) {
        doc.SetCurrentX(c.x);
        doc.SetCurrentY(c.y);
        doc.PrintText(QString::fromLatin1(c.word));
    }
    doc.EndDoc();
    QString error;
    ASSERT_TRUE(doc.WritePdf(pdf, &error)) << error.toStdString();
    const auto words = PdfWords(pdf, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const PdfWord* w = FindWord(words, QString::fromLatin1(c.word));
        ASSERT_TRUE(w);
        EXPECT_NEAR(w->xMin, c.x / 20, 1.0);
        EXPECT_NEAR(w->yMin, c.y / 20, 2.0);   // the top of the text at y
        // The document's font was not changed, so a default FontSpec measures the same text.
        EXPECT_NEAR(w->xMax - w->xMin, TextWidth(FontSpec{}, QString::fromLatin1(c.word)) / 20, 1.0);
    }
}

// Plain texts are measured and drawn without shaping: they must measure as shaped text does and
// print as one word of that width; texts that shaping changes keep being shaped.
TEST(PrintDocPdf, PlainAndShapedTextsMeasureAndPrintAlike)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("shaping.pdf"));
    struct Case { QString text; bool plain; FontSpec font; };
    const FontSpec bold{QStringLiteral("Times New Roman"), 12, true};
    const FontSpec mono{QStringLiteral("Courier New"), 9};
    // None of the texts has a blank, so a plain one can be found again as a single word. Accented
    // letters held in one character count as plain; a soft hyphen, a separate combining accent and
    // the sign for less or equal do not.
    const Case cases[] = {
        {QStringLiteral("Transmitter-30dBm"), true, FontSpec{}},
        {QStringLiteral("office,fluffy"), true, bold},
        {QString::fromUtf8("Größe/Äpfel/ŒŸž"), true, mono},
        {QString::fromUtf8("Fre\u00ADquency"), false, FontSpec{}},
        {QString::fromUtf8("Re\u0301sume\u0301"), false, bold},
        {QString::fromUtf8("≤10µW"), false, FontSpec{}},
    };
    PrintDoc doc;
    doc.StartDoc();
    double y = 1440;
    for (const Case& c : cases) {
        doc.Font() = c.font;
        doc.SetCurrentX(1440);
        doc.SetCurrentY(y);
        doc.PrintText(c.text);
        // Half an inch between texts, well over the height of the largest font here, 12 points, so
        // that no two run into each other when read back.
        y += 720;
    }
    doc.EndDoc();
    QString error;
    ASSERT_TRUE(doc.WritePdf(pdf, &error)) << error.toStdString();
    const auto words = PdfWords(pdf, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // This PlainText takes a string and tells whether it can go without shaping; the one used
        // for headers takes a parsed part and gives its text.
        EXPECT_EQ(PlainText(c.text), c.plain);
        // Qt's own advance is the measure for both kinds. If the quick way differed from it, lines
        // would wrap and align differently depending on the characters they hold.
        EXPECT_DOUBLE_EQ(TextWidth(c.font, c.text), QFontMetricsF(MeasureFont(c.font)).horizontalAdvance(c.text));
        if (!c.plain)
            continue;
        const PdfWord* w = FindWord(words, c.text);
        ASSERT_TRUE(w);
        EXPECT_NEAR(w->xMax - w->xMin, TextWidth(c.font, c.text) / 20, 1.0);
    }
}

TEST(PrintDocPdf, OrientationIsKeptPerPage)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("mixed.pdf"));
    PrintDoc doc;
    doc.StartDoc();
    doc.PrintText(QStringLiteral("portrait"));
    // Takes effect with the next new page; the page already begun stays upright, as the sizes read
    // back below show.
    doc.SetOrientation(1);
    doc.NewPage();
    // Lying on its side the paper is as wide as it was high: 792 points, or 15840 twips.
    EXPECT_EQ(doc.PageWidth(), PaperHeight);
    doc.PrintText(QStringLiteral("landscape"));
    doc.SetOrientation(0);
    doc.NewPage();
    doc.PrintText(QStringLiteral("again"));
    doc.EndDoc();
    ASSERT_TRUE(doc.WritePdf(pdf));
    ASSERT_EQ(PdfPageCount(pdf), 3);
    EXPECT_EQ(PdfPageSize(pdf, 1), QSizeF(612, 792));
    EXPECT_EQ(PdfPageSize(pdf, 2), QSizeF(792, 612));
    EXPECT_EQ(PdfPageSize(pdf, 3), QSizeF(612, 792));
    EXPECT_TRUE(PdfText(pdf, 2, 2).contains(QStringLiteral("landscape")));
}

TEST(PrintDocPdf, HeaderAndFooterOnEveryPage)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("hf.pdf"));
    PrintDoc doc;
    doc.SetHeader(QStringLiteral("KAVLO|SECRET|Page %d"));
    // The empty middle part keeps its place between the bars, so the sheet number still goes to
    // the right.
    doc.SetFooter(QStringLiteral("Left foot||Sheet %d"));
    doc.StartDoc();
    for (int i = 1; i <= 3; ++i) {
        // StartDoc has already opened the first page; a NewPage there too would make four pages
        // and put the numbers out of step.
        if (i > 1)
            doc.NewPage();
        // No blank before the number, so that the body reads as one word such as Body1 and the
        // search for the page number alone can't find it.
        doc.PrintText(QStringLiteral("Body%1").arg(i));
    }
    doc.EndDoc();
    ASSERT_TRUE(doc.WritePdf(pdf));
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const auto words = PdfWords(pdf, n);
        const PdfWord* kavlo = FindWord(words, QStringLiteral("KAVLO"));
        const PdfWord* secret = FindWord(words, QStringLiteral("SECRET"));
        // The number stands in both header and footer, each time at the end of the right part, so
        // either one must end at the right margin, 612 - 72 = 540 points.
        const PdfWord* number = FindWord(words, QString::number(n));
        ASSERT_TRUE(kavlo && secret && number);
        EXPECT_NEAR(kavlo->xMin, 72, 1);                       // at the left margin
        EXPECT_NEAR((secret->xMin + secret->xMax) / 2, 306, 2);  // centred on the paper
        EXPECT_NEAR(number->xMax, 612 - 72, 1);                  // ends at the right margin
        EXPECT_LT(kavlo->yMax, 72);                              // inside the top margin
        const QString text = PdfText(pdf, n, n);
        EXPECT_TRUE(text.contains(QStringLiteral("Sheet %1").arg(n)));
        EXPECT_TRUE(text.contains(QStringLiteral("Left foot")));
    }
}

TEST(PrintDocPdf, UnwritableFileFailsAndLeavesNothing)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("missing/folder/out.pdf"));
    PrintDoc doc;
    doc.StartDoc();
    doc.PrintText(QStringLiteral("x"));
    doc.EndDoc();
    QString error;
    // WritePdf does not create the missing folders: it returns false, fills in the reason and
    // leaves no file behind.
    EXPECT_FALSE(doc.WritePdf(pdf, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST(PrintTable, RowsFlowAcrossPagesWithHeadingsRepeated)
{
    PrintDoc doc;
    doc.StartDoc();
    PrintTable t;
    t.columnWidths = {2000, 3000};
    t.headingRows = 1;
    t.rows.push_back({QStringLiteral("Freq"), QStringLiteral("Station")});
    for (int i = 1; i <= 120; ++i)
        t.rows.push_back({QString::number(i), QStringLiteral("Row %1").arg(i)});
    // Starts part way down the page, so the first page holds fewer rows than the later ones and
    // the break must follow from the space left, not from a fixed number of rows.
    doc.SetCurrentY(5000);
    // The result is the number of pages the table added, not the number it covers; the page it
    // began on is the 1 added below.
    const int started = RenderTable(doc, t);
    EXPECT_GE(started, 2);
    EXPECT_EQ(doc.PageCount(), 1 + started);
    const double bottom = doc.PageHeight() - doc.MarginBottom();
    int headings = 0, rows = 0;
    for (int n = 1; n <= doc.PageCount(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_GT(CountOps(doc.Page(n), PrintOp::Line), 0);
        for (const PrintOp& op : doc.Page(n).ops) {
            if (op.kind == PrintOp::Line) {
                EXPECT_LE(op.y2, bottom + 0.5);
            }
            if (op.kind == PrintOp::Text && op.text == u"Freq")
                ++headings;
            if (op.kind == PrintOp::Text && op.text.startsWith(u"Row "))
                ++rows;
        }
    }
    // The heading row must appear once on each page, the first included. The row count after it
    // shows that no row is lost or printed twice where a page ends.
    EXPECT_EQ(headings, doc.PageCount());
    EXPECT_EQ(rows, 120);
    EXPECT_GT(doc.CurrentY(), doc.MarginTop());
}

// The import list's print: the screen's narrow widths must not cut a text on paper; a text
// longer than its column goes on in further lines of its row, one that would need more than a
// page shows a page of it and says that it goes on.
TEST(GridPrint, PrintsEveryTextWholeWithinThePage)
{
    // A text with no blank to wrap at, so it has to be broken between letters to stay inside its
    // column.
    const QString word = QStringLiteral("Q").repeated(300);
    const QString huge = QStringLiteral("y").repeated(200000);
    const QList<QStringList> cells{{"Action", "Type", "Comparison Results"},
                                   {"Add", "Certification", "IDENTICAL record found in data"},
                                   {"Skip", "Transmitter", word},
                                   {"Add", "Antenna", huge}};
    FlexGrid grid;
    grid.SetCols(3);
    grid.SetRows(int(cells.size()));
    // The first row is fixed, which makes it the heading that the print repeats on a new page.
    grid.SetFixedRows(1);
    for (int c = 0; c < 3; ++c)
        grid.SetColWidth(c, 600);
    for (int r = 0; r < cells.size(); ++r)
        for (int c = 0; c < 3; ++c)
            grid.SetTextMatrix(r, c, cells[r][c]);
    PrintDoc doc;
    doc.SetOrientation(1);
    doc.StartDoc();
    RenderGrid(doc, grid);
    doc.EndDoc();

    QString printed;
    for (int n = 1; n <= doc.PageCount(); ++n) {
        const PrintPage& page = doc.Page(n);
        // Taken from the page itself, not the document, since each page keeps the size and margins
        // it was begun with.
        const double right = page.width - page.marginRight, bottom = page.height - page.marginBottom;
        for (const PrintOp& op : page.ops) {
            if (op.kind == PrintOp::Line) {
                EXPECT_LE(std::max(op.y1, op.y2), bottom + 0.5) << "page " << n;
            }
            if (op.kind != PrintOp::Text)
                continue;
            EXPECT_GE(op.x1, page.marginLeft);
            EXPECT_LE(op.x1 + TextWidth(op.font, op.text), right + 0.5) << op.text.left(40).toStdString();
            // Joins the pieces in the order they were drawn, cell by cell along each row, so a
            // text split over several lines comes together again.
            printed += op.text;
        }
    }
    // Blanks can be lost where a line wraps, so they are taken out here and from the expected text
    // alike.
    printed.remove(u' ');
    // Every text but the huge one whole, in order; the huge one (on a page of its own, below the
    // heading) as far as a page takes it.
    QString expected;
    // Stops before the last row. The first three must follow each other with no repeated heading
    // between them, which also means that they share the first page.
    for (int r = 0; r < cells.size() - 1; ++r)
        expected += cells[r].join(QString()).remove(u' ');
    ASSERT_TRUE(printed.startsWith(expected)) << printed.left(200).toStdString();
    QString rest = printed.mid(expected.size());
    const QString heading = cells[0].join(QString()).remove(u' ');
    // The heading is repeated if the last row began a new page. It is taken off when present, so
    // that the check does not depend on where the break fell.
    if (rest.startsWith(heading))
        rest.remove(0, heading.size());
    ASSERT_TRUE(rest.startsWith(QStringLiteral("AddAntenna"))) << rest.left(80).toStdString();
    // Add and Antenna are 3 + 7 = 10 letters; what remains is the huge text alone.
    rest.remove(0, 10);
    // The dots must be the very last thing printed. The two bounds after it show that a good part
    // of the text was printed, but not all 200000 letters.
    EXPECT_TRUE(rest.endsWith(QStringLiteral("..."))) << rest.right(40).toStdString();
    EXPECT_GT(rest.size(), 1000);
    EXPECT_LT(rest.size(), huge.size());
}
