// Remark blocks: cut off into the data overflow page on application forms, carried on "Cont. "
// pages in the full record print; and the support-certificate table's page break.
#include "ReportFixture.h"

namespace {
// Builds n words of nine letters each, numbered from remark000 and joined by single blanks. A
// word's number is the count of words before it, so the first word of a cut-off rest shows how
// much was printed. The equal length holds up to n = 1000.
QString Words(int n)
{
    QStringList w;
    for (int i = 0; i < n; ++i)
        w << QString("remark%1").arg(i, 3, 10, QChar('0'));
    return w.join(' ');
}
} // namespace

TEST_F(ReportFixture, ApplicationFormRemarksOverflowIntoOneRow)
{
    // In the first case nine words go on a line and two lines are allowed, so remark000 to
    // remark017 are used up and the rest opens with remark018. The rest has to carry the
    // classification mark again, as in "(S) remark018".
    struct Case { const char* kind; QString text; int maxLines; int itemNum; QString rest; };
    // Nine words of nine letters fill a line of 95 characters.
    const Case cases[] = {
        {"TxRemark", "(S) " + Words(40), 2, 24, "(S) remark018"},
        {"RxRemark", "(C) " + Words(40), 1, 21, "(C) remark009"},
        {"AntRemark", "(U) " + Words(40), 3, 10, "(U) remark027"},
        {"KYERemark", "(U) " + Words(40), 1, 13, "(U) remark009"},
        // A rest that starts at the text's last character still counts.
        {"TxRemark", "(U) " + QString(100, 'x') + " b", 2, 24, "(U) b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.maxLines));
        // Emptied for each case, so that the single row counted below can only come from this
        // case.
        conn->Execute("delete from PrintOverflow");
        RecordsetPtr rows = Query("select * from PrintOverflow");
        bool overflowed = false;
        form->vsPrinter().StartDoc();
        form->PrintRemarks(0, 3000, c.text, 1, QString::fromLatin1(c.kind), c.maxLines, rows, overflowed);
        EXPECT_TRUE(overflowed);
        // Queried afresh instead of looking at rows, so the row must really have reached the
        // table.
        RecordsetPtr stored = Query("select * from PrintOverflow");
        ASSERT_EQ(stored->RecordCount(), 1);
        EXPECT_EQ(CLng(stored->Fields("ItemNum").Value()), c.itemNum);
        EXPECT_EQ(CStr(stored->Fields("ItemLetter").Value()), "");
        EXPECT_EQ(CStr(stored->Fields("ItemName").Value()), "REMARKS");
        // Only the start is compared, because the stored text runs on to the remark's last word.
        EXPECT_TRUE(CStr(stored->Fields("ItemData").Value()).startsWith(c.rest));
        // A remark with a line limit is cut off where it stands and must not open another page.
        EXPECT_EQ(form->vsPrinter().PageCount(), 1);
        EXPECT_EQ(form->vsPrinter().FontName(), "Arial");
    }
    // A remark that fits adds nothing.
    conn->Execute("delete from PrintOverflow");
    RecordsetPtr rows = Query("select * from PrintOverflow");
    bool overflowed = false;
    form->PrintRemarks(0, 3000, "(U) short", 1, "TxRemark", 2, rows, overflowed);
    EXPECT_FALSE(overflowed);
    EXPECT_EQ(Query("select * from PrintOverflow")->RecordCount(), 0);
}

TEST_F(ReportFixture, FullRecordRemarksContinueOnNewPages)
{
    conn->Execute("delete from PrintOverflow");
    RecordsetPtr rows = Query("select * from PrintOverflow");
    bool overflowed = false;
    const QString text = "(C) " + Words(900);
    // The limit of 0 stands for no cut-off here: the text flows on over new pages and neither the
    // flag nor the overflow table is touched.
    form->PrintRemarks(0, 12000, text, 2, "DetailRemark", 0, rows, overflowed);
    EXPECT_FALSE(overflowed);
    const print::PrintDoc& d = form->vsPrinter();
    // Without this the loop from page 2 would pass with nothing checked if the remark stayed on
    // one page.
    ASSERT_GE(d.PageCount(), 3);
    for (int p = 2; p <= d.PageCount(); ++p) {
        SCOPED_TRACE(p);
        const auto texts = TextsOn(d, p);
        const DrawnText* cont = FindText(texts, "Cont. ");
        ASSERT_TRUE(cont);
        EXPECT_EQ(cont->x, 500);
        // The mark is expected again on each continuation page, so that no page of the remark goes
        // without its classification.
        const DrawnText* mark = FindText(texts, "(C) ");
        ASSERT_TRUE(mark);
        EXPECT_EQ(mark->x, 600);
    }
    // Every word printed once, none lost between the pages.
    int words = 0;
    // This relies on each word being drawn as a text of its own; a line drawn in one piece would
    // count only once.
    for (int p = 1; p <= d.PageCount(); ++p)
        for (const DrawnText& t : TextsOn(d, p))
            words += t.text.startsWith("remark");
    EXPECT_EQ(words, 900);
    EXPECT_EQ(Query("select * from PrintOverflow")->RecordCount(), 0);
}

TEST_F(ReportFixture, SupportCertificateTableBreakClosesThePage)
{
    form->LineTXNomen = 1500;
    form->LineSL = 9000;
    form->PageClassLevel = 3;
    qint32 y = 12000;
    // The result is the line position on the new page, while SaveMaxY keeps the position reached
    // on the old one. The closing note and rules stand 300 below that, at 12300.
    EXPECT_EQ(form->AdvanceLine(y, "CertAM", 3, false), 2700);
    EXPECT_EQ(form->SaveMaxY, 12000);
    EXPECT_EQ(form->PageNumber, 2);
    const print::PrintDoc& d = form->vsPrinter();
    ASSERT_EQ(d.PageCount(), 2);
    const auto first = TextsOn(d, 1);
    const DrawnText* note = FindText(first, "(Continued on next page)");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->x, 4000);
    EXPECT_EQ(note->y, 12300);
    EXPECT_TRUE(HasLine(d, 1, 1500, 12300, 1500, 3025));
    EXPECT_TRUE(HasLine(d, 1, 415, 12300, 11825, 12300));
    EXPECT_TRUE(FindText(first, "Classification"));   // the certificate footer
    EXPECT_TRUE(FindText(TextsOn(d, 2), "SECRET"));
    // With the section header switched on, the "Cert" break resumes at 3200, which is 500 lower
    // than the 2700 of the "CertAM" break above.
    form->PrintCertSecHeader = true;
    y = 12500;
    EXPECT_EQ(form->AdvanceLine(y, "Cert", 3, false), 3200);
}
