// The first page of a printout: the classification, the record's names or the notice that they
// are classified, the cover text of the class and the special handling.
#include "ComplianceWalkStub.h"
#include "PdfRead.h"
#include "ReportFixture.h"

#include "platform/db/Connection.h"

#include <QSet>

namespace {

// Gives the form a cover folder of its own with two small files. Each file's text names the file,
// so a test can tell from the page which cover was picked.
class SecurityPageTest : public ReportFixture {
protected:
    void SetUp() override
    {
        // Has to run first, since the next line already uses the form.
        ReportFixture::SetUp();
        form->CoverFolder = cover.path();
        for (const char* file : {"UnclassifiedCover.txt", "SecretCover.txt"}) {
            QFile f(cover.filePath(file));
            // A failed assertion in SetUp keeps the test body from running, so no test goes on
            // with a cover file lacking.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("Cover of ") + file);
        }
    }
    // Reads the current page only. Tests that print several times call NewPage before each pass,
    // so that texts of an earlier pass are not found again.
    std::vector<DrawnText> Page() { return TextsOn(form->vsPrinter(), form->vsPrinter().CurrentPage()); }
    QTemporaryDir cover;
};

TEST_F(SecurityPageTest, CertificationNamesClassCoverAndSpecialHandling)
{
    UseCertification("Ridgeline Microwave Backbone");
    conn->Execute("update Certification set SpHandCode = 'D' where System = 'Ridgeline Microwave Backbone'");
    // Selected again after the update, so that the form works from the row with the new code.
    UseCertification("Ridgeline Microwave Backbone");
    // Two classes meet on this page. The argument SECRET gives the heading, level 3 and the SECRET
    // cover, while the overall classification comes from the record and is UNCLASSIFIED.
    form->PrintSecuritySummary(form->vsPrinter(), "SECRET");
    form->PrintSpecialHandling("S");
    const auto texts = Page();
    const DrawnText* cls = FindText(texts, "SECRET");
    ASSERT_TRUE(cls);
    EXPECT_EQ(cls->x, 1200);
    EXPECT_EQ(cls->y, 600);
    EXPECT_EQ(form->PageClassLevel, 3);
    EXPECT_TRUE(FindText(texts, "SECURITY SUMMARY & SPECIAL HANDLING REQUIREMENTS"));
    EXPECT_TRUE(FindText(texts, "The System Name is : "));
    EXPECT_TRUE(FindText(texts, "UNCLASSIFIED")) << "overall classification from AppSecurity 'U'";
    const DrawnText* coverText = FindText(texts, "Cover of SecretCover.txt");
    ASSERT_TRUE(coverText);
    EXPECT_EQ(coverText->x, 500);
    EXPECT_EQ(coverText->y, 4500);
    const DrawnText* handling = FindText(texts, "The Application Level Special Handling is : D");
    ASSERT_TRUE(handling);
    EXPECT_EQ(handling->y, 5000);
    // Joined because the looked-up sentence may be only a part of a drawn text, or be spread over
    // several.
    QString all;
    for (const DrawnText& t : texts)
        all += t.text;
    const bool lookedUp = all.contains("Distribution limited to the owning agency");
    EXPECT_TRUE(lookedUp);
    EXPECT_TRUE(HasLine(form->vsPrinter(), 1, 415, 2500, 11825, 2500));
    EXPECT_TRUE(HasLine(form->vsPrinter(), 1, 415, 4000, 11825, 4000));
}

TEST_F(SecurityPageTest, SpecialHandlingByCode)
{
    struct Case {
        const char* code;   // nullptr: Null
        const char* line;   // the first special-handling line, or nullptr for none
    };
    // Null and an empty code both count as no special handling and say so. A code without an
    // entry, such as Z, prints no special handling line at all. The single quote is such a code
    // too, and would also end a string literal early if it were put into a statement unescaped.
    const Case cases[] = {{nullptr, "No Application Level Special Handling"},
                          {"", "No Application Level Special Handling"},
                          {"B", "The Application Level Special Handling is : B"},
                          {"Z", nullptr},
                          {"'", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code ? c.code : "Null");
        form->vsPrinter().NewPage();
        // The code goes through SqlLiteral so that the quote can be stored, while NULL has to be
        // written as a bare keyword.
        conn->Execute(QString("update Certification set SpHandCode = ") +
                      (c.code ? modAdoUtilities::SqlLiteral(Variant(QString(c.code))) : QString("NULL")) +
                      " where CertificationID = 1");
        UseCertification("Ridgeline Microwave Backbone");
        form->PrintSpecialHandling("U");
        const auto texts = Page();
        if (c.line)
            EXPECT_TRUE(FindText(texts, c.line));
        else
            for (const DrawnText& t : texts)
                EXPECT_FALSE(t.text.contains("Special Handling")) << t.text.toStdString();
        // The page level line is expected only together with the application level "No" line, 500
        // below it. Its position is taken relative to that line, wherever that one falls.
        if (c.line && QString(c.line).startsWith("No")) {
            const DrawnText* page = FindText(texts, "No Page Level Special Handling");
            ASSERT_TRUE(page);
            EXPECT_EQ(page->x, 2700);
            EXPECT_EQ(page->y, FindText(texts, c.line)->y + 500);
        }
    }
    // The work table stays, once and empty.
    EXPECT_TRUE(modAdoUtilities::QueryIsValid("rptSecPge", conn));
    // Five passes have used the table by now, so rows left behind by one of them would show here.
    EXPECT_EQ(modAdoUtilities::QueryRecordCount(conn, "select * from rptSecPge"), 0);
}

TEST_F(SecurityPageTest, TitleOnlyForKyeUsersAndCoverOnlyForKnownLetters)
{
    UseCertification("Ridgeline Microwave Backbone");
    for (bool kye : {false, true}) {
        SCOPED_TRACE(kye);
        form->vsPrinter().NewPage();
        form->KyeLogin = kye;
        form->PrintSecuritySummary(form->vsPrinter(), "UNCLASSIFIED");
        // Comparing with kye checks both directions: the title must be absent for the first pass
        // and present for the second.
        EXPECT_EQ(FindText(Page(), "The Application Title is : ") != nullptr, kye);
    }
    // An unknown letter and an empty one must both leave the page without a cover text.
    for (const char* letter : {"X", ""}) {
        form->vsPrinter().NewPage();
        form->PrintCoverText(letter);
        for (const DrawnText& t : Page())
            EXPECT_FALSE(t.text.startsWith("Cover of"));
    }
}

TEST_F(SecurityPageTest, OneTransmitterAndAMissingOne)
{
    // Takes whichever transmitter has the lowest TxID, so the test does not depend on a fixed key.
    RecordsetPtr tx = Query("select TxID from Transmitter order by TxID");
    ASSERT_FALSE(tx->IsEOF());
    const QString id = CStr(tx->Fields("TxID").Value());
    form->SetLogicalRecordName("Transmitter");
    // The key is a complete SQL condition, column name included, and not just a value.
    form->SetLogicalRecordSqlKey("TxID = " + id);
    form->PrintSecuritySummary(form->vsPrinter(), "CONFIDENTIAL");
    auto texts = Page();
    bool nomenclature = false;
    // Whether the name may be shown depends on the record, which the test does not choose, so
    // either the nomenclature line or the notice in its place is accepted.
    for (const DrawnText& t : texts)
        nomenclature |= t.text.startsWith("The nomenclature of the Transmitter is: ") ||
                        t.text == "*** Nomenclature is classified.  See rest of report. ***";
    EXPECT_TRUE(nomenclature);
    const DrawnText* overall = FindText(texts, "The overall classification of this Transmitter is :     ");
    ASSERT_TRUE(overall);
    EXPECT_EQ(overall->y, 2200);
    EXPECT_TRUE(FindText(texts, "CONFIDENTIAL"));

    form->vsPrinter().NewPage();
    // A key without a record must still give the page its heading, but not the guidance line.
    form->SetLogicalRecordSqlKey("TxID = 999999");
    form->PrintSecuritySummary(form->vsPrinter(), "UNCLASSIFIED");
    texts = Page();
    EXPECT_TRUE(FindText(texts, "SECURITY SUMMARY & SPECIAL HANDLING REQUIREMENTS"));
    EXPECT_FALSE(FindText(texts, "Refer to your Security Manual for further guidance."));
}

// Numbered words of about `kilobytes` kB: each can be looked for in the printout.
QStringList NumberedWords(const QString& stem, int kilobytes)
{
    QStringList words;
    int size = 0;
    // Counts one blank per word, so the size is that of the joined text. A one-letter stem gives
    // words of six characters, seven with the blank: for 5 kB the loop ends after 715 words, at
    // 5005. The five digits keep the words equally long and stop one from being the beginning of
    // another.
    for (int i = 1; size < kilobytes * 1000; ++i) {
        words << stem + QString::number(i).rightJustified(5, u'0');
        size += int(words.last().size()) + 1;
    }
    return words;
}

TEST_F(SecurityPageTest, LongDeclassificationTextsGoOnOverPagesOfTheirOwnAndEveryWordLands)
{
    // Instructions without a date, an authority and a reason, each of that size; the printout
    // holds every word, none below the foot of its box, and its pages grow with the text.
    int pagesBefore = 0;
    for (int kilobytes : {5, 10, 100}) {
        SCOPED_TRACE(kilobytes);
        // The three stems keep the texts apart, so a word of one text can't stand in for a lost
        // word of another.
        const QStringList declass = NumberedWords("d", kilobytes), author = NumberedWords("a", kilobytes),
                          reason = NumberedWords("r", kilobytes);
        // The texts can be put between plain quotes here because they consist of letters, digits
        // and blanks only.
        conn->ExecuteNative(QString("update Certification set DeclassInstructions = '%1', DeclassDate = NULL, "
                                    "OrigClassAuthor = '%2', ReasonforClass = '%3', SpHandCode = 'D' where "
                                    "CertificationID = 2")
                                .arg(declass.join(' '), author.join(' '), reason.join(' ')));
        // The Security page alone; the Full Record Print, whose certification part prints the
        // texts too; the compliance report, which opens with the same page.
        enum Printout { SecurityPage, FullRecordPrint, ComplianceReport };
        for (Printout printout : {SecurityPage, FullRecordPrint, ComplianceReport}) {
            SCOPED_TRACE(int(printout));
            // The two longer printouts run for the middle size only, which makes five printouts in
            // all.
            if (printout != SecurityPage && kilobytes != 10)
                continue;
            std::unique_ptr<frmPrinter> f;
            if (printout == ComplianceReport) {
                // The walk is set on the class and not on an object, so it outlives this report
                // and is taken back after CreatePages.
                frmCompChkRpt::SetComplianceWalk(FilingWalk({}));
                f = std::make_unique<frmCompChkRpt>();
            } else {
                f = std::make_unique<frmPrinter>();
            }
            // A new form for each printout, so that its pages hold this printout alone. It does
            // not come from the fixture's form and needs the connection, dictionary, controls and
            // converter handed to it.
            f->SetConnection(conn);
            f->SetDD_Dsp(dd.get());
            f->SetItemControls(controls.get());
            f->SetUnitsConverter(&converter);
            f->CoverFolder = cover.path();
            f->SetLogicalRecordName("Certification");
            f->SetLogicalRecordSqlKey("CertificationID = 2");
            f->Setup();
            // FullPrint and Compliance decide between the three printouts and are set before
            // CreatePages builds the pages.
            f->FullPrint = printout != SecurityPage;
            f->Compliance = printout == ComplianceReport;
            f->CreatePages("FRP");
            frmCompChkRpt::SetComplianceWalk(nullptr);
            // A reference into the form f, so it is valid only as long as f lives, that is to the
            // end of this pass.
            const print::PrintDoc& doc = f->vsPrinter();
            // The block's lines, on the Security page and on the pages that carry it on: none
            // below its box (the border there, the classification line on its own pages).
            QStringList blockTexts;
            int ownPages = 0;
            for (int p = 1; p <= doc.PageCount(); ++p) {
                const auto texts = TextsOn(doc, p);
                // A page that carries the block on is known by "(continued)" in its heading. Pages
                // with neither heading, such as the rest of a full record print, are passed over.
                const bool ownPage = FindText(texts, "DOWNGRADING INSTRUCTIONS (continued)") != nullptr;
                if (!ownPage && !FindText(texts, "DOWNGRADING INSTRUCTIONS"))
                    continue;
                ownPages += ownPage;
                for (const DrawnText& t : texts) {
                    // The block's lines are told from the other texts by their left edge, 700 for
                    // a line with its label and 900 for the indented ones. Bold texts are left
                    // out.
                    if (!(t.x == 700 || t.x == 900) || t.bold)
                        continue;
                    blockTexts << t.text;
                    // The 200 allows for the height of the line below its y. On the Security page
                    // a line may therefore start between 13750 and 14700, on a continuation page
                    // between 1400 and 14200.
                    EXPECT_LE(t.y + 200, ownPage ? 14400 : 14900) << "page " << p << ": " << t.text.left(40).toStdString();
                    EXPECT_GE(t.y, ownPage ? 1400 : 13750) << "page " << p << ": " << t.text.left(40).toStdString();
                }
            }
            // Even the 5 kB texts must not fit the Security page's box; otherwise the continuation
            // pages would go unchecked.
            EXPECT_GT(ownPages, 0);
            // Joined with a blank so that the last word of one line and the first of the next stay
            // two words. Splitting at commas too lets a word match when a comma follows it.
            const QStringList inBlock = blockTexts.join(' ').split(QRegularExpression("[\\s,]+"), Qt::SkipEmptyParts);
            const QSet<QString> blockWords(inBlock.begin(), inBlock.end());
            // Lost words are counted, so that a failure gives one number and not a message for
            // each of thousands of words.
            int missing = 0;
            for (const QStringList* words : {&declass, &author, &reason})
                for (const QString& w : *words)
                    missing += !blockWords.contains(w);
            EXPECT_EQ(missing, 0);
            EXPECT_TRUE(blockWords.contains("Instruction")) << "the special handling line follows the texts";
            if (printout == SecurityPage) {
                // And so they stand in the PDF.
                const QString pdf = dir.filePath("long.pdf");
                // The drawn texts above only show what the document holds. Writing the file and
                // reading it back shows that the words get into the PDF as well.
                ASSERT_TRUE(doc.WritePdf(pdf));
                const QStringList printed =
                    testsupport::PdfText(pdf).split(QRegularExpression("[\\s,]+"), Qt::SkipEmptyParts);
                const QSet<QString> seen(printed.begin(), printed.end());
                int unseen = 0;
                for (const QStringList* words : {&declass, &author, &reason})
                    for (const QString& w : *words)
                        unseen += !seen.contains(w);
                EXPECT_EQ(unseen, 0);
                // Only the Security page printouts are compared with each other: 10 kB must take
                // more pages than 5 kB, and 100 kB more than 10 kB.
                EXPECT_GT(doc.PageCount(), pagesBefore);
                pagesBefore = doc.PageCount();
            }
        }
    }
}

TEST_F(SecurityPageTest, DeclassificationTextTypedOverLinesPrintsEachLineOnItsOwn)
{
    // Forty lines, broken as Windows, Unix and old Mac files break them, one blank line among them:
    // more than the Security page's box holds, so the rest goes on over a page of its own.
    QString instructions;
    const char* breaks[] = {"\r\n", "\n", "\r"};
    for (int i = 1; i <= 40; ++i) {
        if (i > 1)
            instructions += QString(QLatin1String(breaks[i % 3])).repeated(i == 20 ? 2 : 1);
        instructions += QString("Line %1 of the authority, WORDEND%1.").arg(i, 2, 10, QChar('0'));
    }
    conn->ExecuteNative(QString("update Certification set DeclassInstructions = %1, DeclassDate = NULL where "
                                "CertificationID = 2")
                            .arg(modAdoUtilities::SqlLiteral(Variant(instructions))));
    form->SetLogicalRecordName("Certification");
    form->SetLogicalRecordSqlKey("CertificationID = 2");
    form->Setup();
    form->CreatePages("FRP");
    const print::PrintDoc& doc = form->vsPrinter();
    QStringList starts;
    bool onOwnPage = false;
    for (int p = 1; p <= doc.PageCount(); ++p) {
        const auto texts = TextsOn(doc, p);
        const bool ownPage = FindText(texts, "DOWNGRADING INSTRUCTIONS (continued)") != nullptr;
        if (!ownPage && !FindText(texts, "DOWNGRADING INSTRUCTIONS"))
            continue;
        for (const DrawnText& t : texts) {
            // The breaks must be turned into separate printed lines; no break character may be
            // left inside a drawn text.
            EXPECT_FALSE(t.text.contains('\n') || t.text.contains('\r')) << t.text.toStdString();
            // Anchored at the start, so the wrapped remainder of a line is not counted as a line.
            // The label is optional because only the first typed line follows it.
            const auto m = QRegularExpression("^(Declassify On: )?Line (\\d\\d) ").match(t.text);
            if (!m.hasMatch())
                continue;
            // The captured length is 0 when the label is absent, which selects the indented
            // position 900.
            EXPECT_EQ(t.x, m.capturedLength(1) ? 700 : 900) << t.text.toStdString();
            starts << m.captured(2);
            onOwnPage |= ownPage;
        }
    }
    QStringList expected;
    for (int i = 1; i <= 40; ++i)
        expected << QString::number(i).rightJustified(2, '0');
    // Comparing whole lists catches a lost, a repeated and a misplaced line alike. The blank line
    // has no number and adds no entry.
    EXPECT_EQ(starts, expected) << "every typed line starts a printed line, once, in order";
    EXPECT_TRUE(onOwnPage);
    // Read back, no line's last word runs into the next line's first.
    const QString pdf = dir.filePath("lines.pdf");
    ASSERT_TRUE(doc.WritePdf(pdf));
    const QString printed = testsupport::PdfText(pdf);
    // Shows first that the words can be read at all; on an empty text the next check would pass
    // without proving anything.
    EXPECT_TRUE(printed.contains("WORDEND01.")) << printed.toStdString();
    // Fails if anything but white space directly follows the full stop that ends a typed line.
    EXPECT_FALSE(printed.contains(QRegularExpression("WORDEND\\d\\d\\.\\S"))) << printed.toStdString();
}

} // namespace
