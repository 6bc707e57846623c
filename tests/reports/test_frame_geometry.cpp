// Line advance, page frame, captions, page header and wrapped text, as geometry on the page.
#include "ReportFixture.h"

#include <QSet>

#include <array>

namespace {

// A started one-page document with the borders and page number set by hand. The table tests build
// a new one for each case, because page count, drawn operations, font and page number all stay in
// the form and would carry over into the next case.
struct Frame {
    frmPrinter form;
    Frame()
    {
        form.BorderLeft = 415;
        form.BorderRight = 11825;
        // A header that numbers its page raises this before printing it, so such a header shows 2
        // and one without a number leaves 1. The header checks tell the two apart by this value.
        form.PageNumber = 1;
        form.vsPrinter().StartDoc();
    }
    print::PrintDoc& doc() { return form.vsPrinter(); }
};

} // namespace

TEST(FrameLines, AdvanceLineByPageKind)
{
    // The force flag does not mean the same for each kind: TX at 5000 breaks when forced, while
    // Sens at 14000 and KYEMemo at 20000 merely move down a line.
    struct Case { const char* kind; qint32 y; bool force; qint32 expected; bool breaks; };
    // The rows probe both sides of a limit where a kind has one: TOC stays at 13825 and breaks at
    // 13826, cert stays at 11999 and breaks at 12000. The step depends on the kind too: 225 for
    // Detail, 200 for cert, 100 for Sens, and none for TOC and KYELoc, which hand back the y they
    // got.
    const Case cases[] = {
        {"Sens", 14000, true, 14100, false},
        {"Detail", 13600, false, 13825, false},
        {"Detail", 13650, false, 1500, true},        // the header of a Detail page ends at 1500
        {"TOC", 13825, false, 13825, false},
        {"TOC", 13826, false, 1500, true},
        {"KYELoc", 5000, false, 5000, false},
        {"DARELoc", 5000, false, 5225, false},
        {"KYE", 13001, false, 1800, true},
        {"KYEMemo", 20000, true, 20225, false},
        {"Footer", 20000, false, 20225, false},
        {"cert", 11999, false, 12199, false},
        {"cert", 12000, false, 2700, true},
        {"CertOF", 14000, false, 14225, false},
        {"TX", 5000, true, 1500, true},
        {"TxRemark", 13375, false, 13600, false},    // section kind: up to its bottom limit
        {"TxRemark", 13400, false, 1500, true},
        {"FCOF", 11000, false, 11225, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.y));
        Frame f;
        // A break draws a footer and a header on the way, so a font is set beforehand to show that
        // the caller gets its name, size and weight back.
        f.doc().SetFontName("Courier New");
        f.doc().SetFontSize(9);
        f.doc().SetFontBold(true);
        qint32 y = c.y;
        const qint32 r = f.form.AdvanceLine(y, QString::fromLatin1(c.kind), 1, c.force);
        EXPECT_EQ(r, c.expected);
        // The new position comes back twice, as the return value and through the y argument, and
        // the two must agree because a caller may go on with either.
        EXPECT_EQ(y, r);
        EXPECT_EQ(f.doc().PageCount(), c.breaks ? 2 : 1);
        EXPECT_EQ(f.form.ANewPage, c.breaks);
        // The caller's font survives.
        EXPECT_EQ(f.doc().FontName(), "Courier New");
        EXPECT_EQ(f.doc().FontSize(), 9);
        EXPECT_TRUE(f.doc().FontBold());
    }
}

// A break inside a section has to tell the reader that the section goes on, and has to move the
// section's remembered top to the new page. With the old top kept, SectionTopY would still refer
// to a place on the page before.
TEST(FrameLines, SectionBreakWritesContinuedMarkAndResetsSectionTop)
{
    Frame f;
    // Must be set before the advance, since the mark is written during the break itself.
    f.form.ContinuationMark = true;
    qint32 y = 13800;
    const qint32 r = f.form.AdvanceLine(y, "Transmitter", 1, false);
    ASSERT_EQ(f.doc().PageCount(), 2);
    const auto texts = TextsOn(f.doc(), 2);
    const DrawnText* cont = FindText(texts, "(Cont.)");
    ASSERT_TRUE(cont);
    EXPECT_EQ(cont->x, 500);
    EXPECT_EQ(cont->y, r);
    EXPECT_EQ(f.form.SectionTopY, r);
    // The returned y is the mark's own line, while the document's current position is already one
    // line of 225 below it. The two are not interchangeable after such a break.
    EXPECT_EQ(f.doc().CurrentY(), r + 225);
    // The old page got its footer before the break.
    EXPECT_TRUE(FindText(TextsOn(f.doc(), 1), "CLASSIFICATION"));
}

TEST(FrameLines, BorderAndLabels)
{
    Frame f;
    f.doc().SetFontBold(true);
    f.form.DrawPageBorder();
    // Drawing the border leaves bold switched off, unlike a line advance, which restores the font.
    // Code that needs bold after the border has to set it again.
    EXPECT_FALSE(f.doc().FontBold());
    // Left, top, right and bottom edge in turn. The sides follow BorderLeft and BorderRight, and
    // the frame runs from y 600 down to 14900.
    for (auto [x1, y1, x2, y2] : {std::array<double, 4>{415, 600, 415, 14900}, {415, 600, 11825, 600},
                                  {11825, 600, 11825, 14900}, {415, 14900, 11825, 14900}})
        EXPECT_TRUE(HasLine(f.doc(), 1, x1, y1, x2, y2));

    // 3600 is the x of the colon, which is drawn as a text of its own so that colons line up
    // whatever the caption's length. The second call passes 0 there and gets no colon.
    f.form.PrintLabel(700, 2000, 3600, "Frequency", true, true, 10);
    f.form.PrintLabel(700, 2300, 0, "Plain", false, false, 8);
    const auto& ops = f.doc().Page(1).ops;
    // These point into the page's own list of operations, so nothing more may be drawn until the
    // checks below are done.
    std::vector<const print::PrintOp*> texts;
    for (const auto& op : ops)
        if (op.kind == print::PrintOp::Text)
            texts.push_back(&op);
    ASSERT_EQ(texts.size(), 3u);   // caption, " :", second caption without a colon
    EXPECT_TRUE(texts[0]->font.underline && texts[0]->font.bold);
    EXPECT_EQ(texts[1]->text, " :");
    EXPECT_EQ(texts[1]->x1, 3600);
    // Only the caption is underlined. The underline is dropped before the colon is drawn, while
    // bold stays on for both.
    EXPECT_FALSE(texts[1]->font.underline);
    EXPECT_TRUE(texts[1]->font.bold);
    EXPECT_EQ(texts[2]->text, "Plain");
    // A label does not restore the font: what remains is the weight and size of the last one
    // printed, here plain and 8.
    EXPECT_FALSE(f.doc().FontBold());
    EXPECT_EQ(f.doc().FontSize(), 8);
}

TEST(FramePageHeader, PositionsByPageKind)
{
    struct Case {
        const char* kind;
        int classLevel;
        const char* className; double nameX, nameY;
        const char* number; double numberX, numberY;   // number empty: none printed
        const char* title; double titleX, titleY;
        double ruleY, returned;
    };
    // The returned y, where the body may start, lies 100 below the rule, except for KYEOF, which
    // leaves 250 (1300 to 1550). Levels 1 to 4 select the four class names, and 0 and 5, outside
    // that range, fall back to UNCLASSIFIED.
    const Case cases[] = {
        {"DARE", 3, "SECRET", 4700, 900, "2", 10000, 900, "DARE GENERAL INFORMATION", 4000, 1400, 1700, 1800},
        {"FC", 2, "CONFIDENTIAL", 4700, 900, "2", 10000, 900, "FOREIGN COORDINATION GENERAL INFORMATION", 4000, 1400, 1700, 1800},
        {"KYEOF", 1, "UNCLASSIFIED", 2200, 700, "2", 10000, 700, "KYE DATA OVERFLOW PAGE", 4000, 1050, 1300, 1550},
        {"DAREMemo", 4, "TOP SECRET", 2200, 700, "2", 10000, 700, "DARE DATA OVERFLOW PAGE", 4000, 1200, 1500, 1600},
        {"tx", 0, "UNCLASSIFIED", 2200, 700, "2", 9000, 700, "TRANSMITTER EQUIPMENT CHARACTERISTICS", 4000, 1100, 1400, 1500},
        {"AntRemark", 5, "UNCLASSIFIED", 2200, 700, "2", 9000, 700, "ANTENNA DATA OVERFLOW PAGE", 4000, 1100, 1400, 1500},
        {"Compliance", 1, "UNCLASSIFIED", 2200, 700, "2", 9000, 700, "COMPLIANCE CHECK REPORT", 4135, 1100, 1400, 1500},
        {"TOC", 3, "SECRET", 2200, 700, "", 0, 0, "", 0, 0, 1000, 1100},
        {"DetailRemark", 1, "UNCLASSIFIED", 2200, 700, "", 0, 0, "", 0, 0, 1000, 1100},
        {"Legacy", 1, "", 0, 0, "", 0, 0, "", 0, 0, 900, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Frame f;
        f.form.SetLogicalRecordName("Transmitter");
        f.doc().SetFontName("Courier New");
        f.doc().SetFontSize(9);
        const qint32 y = f.form.PrintPageHeader(QString::fromLatin1(c.kind), c.classLevel);
        EXPECT_EQ(y, c.returned);
        EXPECT_EQ(f.doc().FontName(), "Courier New");
        EXPECT_EQ(f.doc().FontSize(), 9);
        const auto texts = TextsOn(f.doc(), 1);
        // An empty string in the table starts with a zero character, so the Legacy row, which
        // names no class, skips these checks.
        if (*c.className) {
            const DrawnText* name = FindText(texts, QString::fromLatin1(c.className));
            ASSERT_TRUE(name);
            EXPECT_EQ(name->x, c.nameX);
            EXPECT_EQ(name->y, c.nameY);
            EXPECT_EQ(f.form.PageClassName, c.className);
        }
        // The stored level is derived from the name that was chosen, not copied from the argument:
        // after a call with 0 or 5 it is the index of "U".
        EXPECT_EQ(f.form.PageClassLevel, frmPrinter::ClassIndex(f.form.PageClassName.left(1)));
        const DrawnText* page = FindText(texts, "PAGE   ");
        EXPECT_EQ(page != nullptr, *c.number != 0);
        if (page) {
            EXPECT_EQ(page->x, c.numberX);
            EXPECT_EQ(page->y, c.numberY);
            EXPECT_TRUE(FindText(texts, QString::fromLatin1(c.number)));
            EXPECT_EQ(f.form.PageNumber, 2);
        } else {
            EXPECT_EQ(f.form.PageNumber, 1);
        }
        if (*c.title) {
            const DrawnText* title = FindText(texts, QString::fromLatin1(c.title));
            ASSERT_TRUE(title);
            EXPECT_EQ(title->x, c.titleX);
            EXPECT_EQ(title->y, c.titleY);
        }
        EXPECT_TRUE(HasLine(f.doc(), 1, 415, c.ruleY, 11825, c.ruleY));
    }
}

// The title is centred by its character count, and one of more than 90 characters is set in a band
// with room to wrap. The system lengths 68 and 69 sit on either side of that limit.
TEST(FramePageHeader, RecordTitleOfFullRecordAndSummaryPages)
{
    struct Case { int systemLength; double x; bool band; };
    // "FULL RECORD PRINT FOR " is 22 characters; the editor's longest system (105) starts its text
    // inside the frame.
    const Case cases[] = {{68, 950, false}, {69, 1995, true}, {10, (14000 - 110 * 52) / 2, false}, {105, 415 - 240, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.systemLength);
        Frame f;
        f.form.SetLogicalRecordName("Certification");
        // A record set built in memory, without a connection: the field is declared before
        // opening, then one row is added and updated. The header takes the system's name from this
        // row.
        auto rs = std::make_shared<db::Recordset>();
        rs->Fields().Append("System", db::adVarWChar, 255);
        rs->Open();
        rs->AddNew();
        // Words, as a system name has them, so that a long title wraps.
        QString system;
        // The loop adds whole words until the length is reached or passed, and the cut below makes
        // it exact. For 10 it builds "Wordy1 Wordy2 " and keeps "Wordy1 Wor".
        for (int i = 1; system.size() < c.systemLength; ++i)
            system += QStringLiteral("Wordy%1 ").arg(i);
        rs->Fields("System").SetValue(system.left(c.systemLength));
        rs->Update();
        f.form.CertificationRow = rs;
        f.form.PrintPageHeader("Detail", 1);
        bool band = false;
        // The band is recognised by its rectangle from y 1000 to 1620, since the title's text
        // alone would not show whether it was drawn.
        for (const auto& op : f.doc().Page(1).ops)
            band |= op.kind == print::PrintOp::Rect && op.y1 == 1000 && op.y2 == 1620;
        EXPECT_EQ(band, c.band);
        const auto texts = TextsOn(f.doc(), 1);
        const DrawnText* first = nullptr;
        for (const auto& t : texts)
            if (t.text.startsWith("FULL"))
                first = &t;
        ASSERT_TRUE(first);
        EXPECT_EQ(first->x, c.x + 300);
        EXPECT_EQ(first->y, 1100);
        const QStringList faults = TextsOutsideTheirBoxes(f.doc(), 1);
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    }
    // The title is left out while one piece of equipment prints.
    Frame f;
    f.form.SetLogicalRecordName("Receiver");
    // No CertificationRow is set on this form, so the header has to manage without a system name
    // here.
    EXPECT_EQ(f.form.PrintPageHeader("Summary", 1), 1500);
    EXPECT_TRUE(FindText(TextsOn(f.doc(), 1), "PAGE   "));
}

// Counting is a dry run of the wrapper: it returns the number of lines and must neither move y nor
// draw, so that a caller can measure a text before deciding where to put it.
TEST(FrameWrappedText, CountsAndWraps)
{
    struct Case { const char* text; int width; const char* kind; int maxLines; int count; };
    // A word fits while the characters on the line, its own length and 1 stay below the width. In
    // the last row "one two " holds 8, so "three" (8 + 5 + 1 = 14) wraps; "four" (6 + 4 + 1 = 11)
    // and "five" (5 + 4 + 1 = 10) wrap as well, and "six" (5 + 3 + 1 = 9) fits: 3 advances.
    const Case cases[] = {
        {"abcd efgh ij", 10, "Detail", 0, 1},          // second word does not fit: one advance
        {"abcd efgh ij", 10, "DAREMemo", 0, 2},        // and the closing advance
        {"word", 40, "Detail", 0, 1},                   // no closing advance, still one line
        {"word", 40, "DAREMemo", 0, 1},                 // the closing advance
        {"abcd efghijkl\r\nmn", 10, "Detail", 0, 3},    // wrap at a line break adds 3
        {"(s) secret words", 40, "Detail", 0, 1},       // a lower-case mark is a mark
        {"one two three four five six", 10, "Detail", 1, 3},   // a count ignores maximum lines
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Frame f;
        f.form.CountingLines = true;
        qint32 y = 3000;
        const double count = f.form.PrintWrappedText(500, y, QString::fromLatin1(c.text), c.width,
                                                     QString::fromLatin1(c.kind), 1, c.maxLines);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(y, 3000);
        EXPECT_TRUE(f.doc().Page(1).ops.empty());
    }
}

TEST(FrameWrappedText, PrintsLinesCutsAndCarriesAcrossPages)
{
    {
        SCOPED_TRACE("first line only");
        Frame f;
        qint32 y = 3000;
        // The mark is taken off the text and not drawn by the wrapper here, so the one text on the
        // page is "abcd ".
        f.form.PrintWrappedText(500, y, "(S) abcd efgh ijkl mnop", 10, "Detail", 1, 1);
        const auto texts = TextsOn(f.doc(), 1);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "abcd ");
        EXPECT_EQ(texts[0].x, 500);
        // A position counted from 1 in the text without its mark: "abcd " fills 1 to 5, so the
        // rest begins at 6. A caller printing the rest must not count the mark.
        EXPECT_EQ(f.form.MemoToPrint, 6);   // "efgh" starts the rest
        EXPECT_FALSE(f.form.ContinuationMark);
    }
    {
        SCOPED_TRACE("lines at the kind's line height");
        Frame f;
        qint32 y = 3000;
        const double end = f.form.PrintWrappedText(700, y, "aaaa bbbb cccc", 10, "DAREMemo", 1, 0);
        const auto texts = TextsOn(f.doc(), 1);
        // "bbbb" does not fit (5 + 4 + 1 = 10) and starts the second line; "cccc" follows it.
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0].x, 700);
        EXPECT_EQ(texts[0].y, 3000);
        EXPECT_EQ(texts[1].x, 700);
        EXPECT_EQ(texts[1].y, 3225);
        // The x of a later word on a line depends on the measured width of what stands before it,
        // so only its direction is checked.
        EXPECT_GT(texts[2].x, 700);
        EXPECT_EQ(texts[2].y, 3225);
        EXPECT_EQ(end, 3000 + 2 * 225);   // and the closing advance
        EXPECT_EQ(y, end);
        // Zero means that the whole text was printed and nothing is left for another call.
        EXPECT_EQ(f.form.MemoToPrint, 0);
    }
    {
        SCOPED_TRACE("page break by count on a KYE remark, the mark printed again");
        Frame f;
        qint32 y = 3000;   // (13000 - 3000) / 225 - 2 = 42 lines fit
        QString text;
        for (int i = 0; i < 60; ++i)
            text += QString("line%1\r\n").arg(i);
        // Trimming removes the last line break, which would otherwise add an advance after line59.
        f.form.PrintWrappedText(700, y, "(C) " + text.trimmed(), 60, "KYERemark", 2, 0);
        ASSERT_EQ(f.doc().PageCount(), 2);
        const auto second = TextsOn(f.doc(), 2);
        EXPECT_TRUE(FindText(second, "KYE DATA OVERFLOW PAGE"));
        const DrawnText* mark = FindText(second, "(C) ");
        ASSERT_TRUE(mark);
        // The repeated mark goes to its own column at 500, left of the text's 700, on the first
        // text line of the new page.
        EXPECT_EQ(mark->x, 500);
        EXPECT_EQ(mark->y, 1600);
        // The numbering starts at 0 and the first line needs no advance, so the 42 counted lines
        // bring the text to line42, the 43rd printed.
        EXPECT_TRUE(FindText(TextsOn(f.doc(), 1), "line42"));   // printed, then the page breaks
        EXPECT_FALSE(FindText(TextsOn(f.doc(), 1), "line43"));
        EXPECT_TRUE(FindText(second, "line59"));
    }
}

// A captioned field is measured before it is written. If it does not fit, caption, mark and text
// all move to the next page, so that a caption is not left alone at the foot.
TEST(FrameWrappedText, MemoFieldMovesToANewPageWhenItDoesNotFit)
{
    Frame f;
    // Seven words fit a line of 40 (30 + 4 + 1 = 35, while an eighth makes 40), so 60 words take
    // nine lines. Eight advances of 225 from 13400 would reach 15200, below the frame's foot at
    // 14900.
    QString text = "(U) " + QString("word ").repeated(60).trimmed();
    QString caption = "Remarks";
    QString kind = "Detail";
    int level = 1;
    const qint32 y = f.form.PrintMemoField(13400, 1000, text, 40, level, 700, 3600, caption, false, false, kind, true, 0);
    ASSERT_EQ(f.doc().PageCount(), 2);
    const auto second = TextsOn(f.doc(), 2);
    const DrawnText* label = FindText(second, "Remarks");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->x, 700);
    EXPECT_TRUE(FindText(second, "(U) "));
    EXPECT_GT(y, label->y);
    // Fits easily: stays on the page, caption and mark where asked.
    Frame g;
    QString shortText = "(S) short value";
    const qint32 y2 = g.form.PrintMemoField(3000, 1000, shortText, 40, level, 700, 3600, caption, false, false, kind, true, 0);
    EXPECT_EQ(g.doc().PageCount(), 1);
    const auto texts = TextsOn(g.doc(), 1);
    ASSERT_TRUE(FindText(texts, "(S) "));
    EXPECT_EQ(FindText(texts, "(S) ")->x, 1000);
    // The text starts 300 to the right of the x passed for the mark, which leaves the mark its own
    // space.
    EXPECT_EQ(FindText(texts, "short ")->x, 1300);
    EXPECT_EQ(y2, 3000);   // Detail: no closing advance
}

namespace {

// The texts of a page in drawing order.
QStringList PageWords(const print::PrintDoc& doc, int page)
{
    QStringList out;
    // The wrapper draws a word together with the space after it, so the texts are trimmed to
    // compare equal to the bare words.
    for (const DrawnText& t : TextsOn(doc, page))
        out << t.text.trimmed();
    return out;
}

} // namespace

TEST(FrameWrappedText, PageTurnedByTheAdvanceTakesTheRestOfTheText)
{
    // Twenty words wrapped two to a line from near the bottom, then ten lines of their own: the
    // advance turns the page, and the page it begins holds everything that follows.
    Frame f;
    QStringList words;
    for (int i = 0; i < 20; ++i)
        words << QString("word%1").arg(i, 2, 10, QChar('0'));
    QString text = words.join(' ');
    for (int i = 0; i < 10; ++i)
        text += QString("\r\nline%1").arg(i);
    // Word pairs stand at 13000, 13225, 13450 and 13675, which is word00 to word07. From 13675 a
    // Detail advance breaks, so word08 is the first on the new page.
    qint32 y = 13000;
    f.form.PrintWrappedText(700, y, text, 20, "Detail", 1, 0);
    ASSERT_EQ(f.doc().PageCount(), 2);
    const QStringList second = PageWords(f.doc(), 2);
    for (int i = 8; i < 20; ++i)
        EXPECT_TRUE(second.contains(words[i])) << words[i].toStdString();
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(second.contains(QString("line%1").arg(i))) << i;
    EXPECT_FALSE(PageWords(f.doc(), 1).contains("word08"));
}

TEST(FrameWrappedText, OwnPageBreakCountsWholeLines)
{
    // On the compliance form (55.33 lines of "Detail" fit under 1600) the wrapper's own break
    // comes after 55 lines; a 56th would pass the limit, whose advance stays on the page in hand
    // and would write over its top.
    frmPrinter form;
    form.SetProfile(FrameProfile::Compliance());
    form.BorderLeft = 415;
    form.BorderRight = 11825;
    form.PageNumber = 1;
    form.vsPrinter().StartDoc();
    QStringList lines;
    for (int i = 0; i < 120; ++i)
        lines << QString("line%1").arg(i);
    qint32 y = 3000;   // (14050 - 3000) / 225 - 2 = 47.1: 47 lines, then the wrapper's own break
    form.PrintWrappedText(700, y, lines.join("\r\n"), 40, "Detail", 1, 0);
    // The 120 lines divide into 48 on the first page (line0 to line47), 55 on the second (line48
    // to line102) and the remaining 17 on the third.
    ASSERT_EQ(form.vsPrinter().PageCount(), 3);
    const auto second = TextsOn(form.vsPrinter(), 2);
    QStringList shown;
    // Holds the y of each line seen so far. A y that turns up twice means that one line was
    // written on top of another, which the page count alone would not reveal.
    QSet<double> rows;
    for (const DrawnText& t : second) {
        if (!t.text.startsWith("line"))
            continue;
        shown << t.text;
        EXPECT_FALSE(rows.contains(t.y)) << "written over at " << t.y;
        rows.insert(t.y);
    }
    ASSERT_EQ(shown.size(), 55);
    EXPECT_EQ(shown.first(), "line48");
    EXPECT_EQ(shown.last(), "line102");
    EXPECT_TRUE(PageWords(form.vsPrinter(), 3).contains("line103"));
}

// A text's final word must obey the line limit like the others. When it would need a line beyond
// the limit it is left undrawn and reported as the rest, under both profiles.
TEST(FrameWrappedText, LastWordOnTheLastAllowedLineStaysForTheRest)
{
    for (const FrameProfile* profile : {&FrameProfile::Report(), &FrameProfile::Compliance()}) {
        // This compares addresses, so it relies on Report() handing out the same object at each
        // call.
        SCOPED_TRACE(profile == &FrameProfile::Report() ? "report" : "compliance");
        Frame f;
        f.form.SetProfile(*profile);
        qint32 y = 3000;
        // "efghij" needs 5 + 6 + 1 = 12 of a width of 10 and would have to open a second line, but
        // only one is allowed. The wrapper stops before the advance, which is why y stays at 3000.
        const double end = f.form.PrintWrappedText(500, y, "abcd efghij", 10, "Detail", 1, 1);
        EXPECT_EQ(end, 3000);
        EXPECT_EQ(y, 3000);
        EXPECT_EQ(f.form.MemoToPrint, 6);   // "efghij" is the rest
        EXPECT_EQ(PageWords(f.doc(), 1), QStringList{"abcd"});
    }
}
