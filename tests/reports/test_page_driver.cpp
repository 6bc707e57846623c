// The page driver: a certification printout in its order of sections, with its contents rows and
// table of contents; the single-equipment road; the table of contents on its own.
#include "ReportFixture.h"

#include "platform/db/Connection.h"

namespace {

// Drives frmPrinter::CreatePages against the test database and checks the document it leaves
// behind: which page procedures ran, in what order, and what text stands on the pages. A recorder
// hooked into frmPrinter fills calls, which the tests compare with their expected sections, while
// PageText reads the drawn pages back. For a certification the record name and key are set first,
// then Setup runs, then the boxes are ticked and CreatePages is called. A single piece of
// equipment goes without Setup, and the last test fills TmpIndex by hand and calls
// Print1494IndexPage directly.
struct Call {
    QString procedure;
    QStringList args;
    int page;
};

class PageDriverTest : public ReportFixture {
protected:
    void SetUp() override
    {
        // NewForm hands conn, dd and controls from the base fixture to the form, so the base SetUp
        // comes first.
        ReportFixture::SetUp();
        form = NewForm();
        // The recorder belongs to the class, not to one form, so calls also collects what a second
        // form made within the same test prints.
        frmPrinter::SetPageProcedureRecorder([this](frmPrinter& f, const QString& p, const QStringList& a) {
            // The page is read while the recorder runs, so it is the page that was current at the
            // moment of the call, not the one the procedure ended on.
            calls.push_back({p, a, f.vsPrinter().CurrentPage()});
        });
    }
    void TearDown() override
    {
        // The recorder holds this fixture's pointer. Left installed, it would push into the calls
        // of a destroyed fixture when a later test prints.
        frmPrinter::SetPageProcedureRecorder(nullptr);
        ReportFixture::TearDown();
    }
    // A fresh form, as an opener makes it.
    std::unique_ptr<frmPrinter> NewForm()
    {
        auto f = std::make_unique<frmPrinter>();
        f->SetConnection(conn);
        f->SetDD_Dsp(dd.get());
        f->SetItemControls(controls.get());
        // The left and right edges of the page frame, so a rule across the page is 11825 - 415 =
        // 11410 wide.
        f->BorderLeft = 415;
        f->BorderRight = 11825;
        return f;
    }
    // Names in the order of the calls, repeats included: three transmitters give three equal
    // entries. A test that wants sections has to collapse them, one that wants quantities counts
    // them.
    QStringList Procedures() const
    {
        QStringList list;
        for (const Call& c : calls)
            list << c.procedure;
        return list;
    }
    // Joins the texts in the order they were drawn, with a space between them. A phrase that was
    // drawn as two texts is therefore found only if its halves follow each other. Pages count from
    // 1.
    QString PageText(int page)
    {
        QStringList texts;
        for (const DrawnText& t : TextsOn(form->vsPrinter(), page))
            texts << t.text;
        return texts.join(" ");
    }
    // Works on the member form, so a test that wants a fresh document assigns form = NewForm()
    // before calling this. Setup comes last because it checks the key and throws on one it does
    // not accept.
    void Certification(const QString& key)
    {
        form->SetLogicalRecordName("Certification");
        form->SetLogicalRecordSqlKey(key);
        form->Setup();
    }
    std::vector<Call> calls;
};

TEST_F(PageDriverTest, EveryBoxInItsOrderThenTheContents)
{
    Certification("CertificationID = 1");
    form->KyePage = form->FCPage = form->TXPages = form->RXPages = form->AntPages = form->DARE = true;
    form->FullPrint = form->SummAll = form->CertofSS = form->PrintStatusLog = form->PrintDiagram = true;
    form->PrintFreqList = true;
    // The frequency list control the program installs prints its own page.
    QString listedKey;
    // Like the recorder, this hook belongs to the class. It captures the local listedKey by
    // reference, so it must not outlive the test.
    frmPrinter::SetFrequencyListPrinter([&listedKey](frmPrinter&, const QString& sqlKey, print::PrintDoc& doc) {
        listedKey = sqlKey;
        doc.NewPage();
        doc.PrintText(QStringLiteral("Frequency list stand-in"));
    });
    form->CreatePages("1494");
    // Removed straight after the run, before an ASSERT can leave the test early with the hook
    // still pointing at listedKey.
    frmPrinter::SetFrequencyListPrinter(nullptr);
    EXPECT_EQ(listedKey, "CertificationID = 1");
    const QStringList order = Procedures();
    ASSERT_FALSE(order.isEmpty());
    // Sections in their fixed order, each piece of equipment once.
    QStringList sections;
    // Only neighbouring repeats collapse: A A B becomes A B, but A B A stays as three entries. A
    // section that is taken up again later therefore fails the comparison.
    for (const QString& p : order)
        if (sections.isEmpty() || sections.last() != p)
            sections << p;
    EXPECT_EQ(sections, (QStringList{"PrintGeneralInfoPage", "PrintForeignCoordinationPage", "PrintTransmitterPages",
                                     "PrintReceiverPages", "PrintAntennaPages", "PrintDarePage", "PrintDetail",
                                     "PrintTransmitterRecord", "PrintReceiverRecord", "PrintAntennaRecord",
                                     "PrintSummary", "PrintCertificationOfSpectrumSupport", "PrintStatusLogPage",
                                     "PrintLineDiagram"}));
    EXPECT_EQ(calls.front().args, (QStringList{"UNCLASSIFIED", "1", "0"}));
    // The expected number comes from the data. Distinct matters because a transmitter used at two
    // stations has two StationTransmitter rows but is printed once.
    const long transmitters = modAdoUtilities::QueryRecordCount(
        conn, "select distinct StationTransmitter.TXID from StationTransmitter inner join Stations on "
              "Stations.StationID = StationTransmitter.StationID where Stations.CertificationID = 1");
    EXPECT_EQ(order.count("PrintTransmitterPages"), transmitters);
    // Without this, a certification with no transmitters would pass the count above as 0 equal to
    // 0.
    EXPECT_GT(transmitters, 0);

    // Page 1 is the security page; the table of contents closes the printout and lists the
    // sections in the order they were printed.
    EXPECT_TRUE(PageText(1).contains("SECURITY SUMMARY & SPECIAL HANDLING REQUIREMENTS"));
    const int last = form->vsPrinter().PageCount();
    const QString toc = PageText(last);
    EXPECT_TRUE(toc.contains("Table of Contents For"));
    const QStringList listed{"Security Page", "Kye Page", "Foreign Coordination Page", "1494 Transmitter Pages",
                             "DARE Page", "ALSO:", "Certification of Spectrum Support Page", "Line Diagram",
                             "Frequency List"};
    // Each search starts one past the previous hit, the first at -1 + 1 = 0, so a title counts
    // only if it stands after the one before it.
    int at = -1;
    for (const QString& s : listed) {
        const int i = int(toc.indexOf(s, at + 1));
        EXPECT_GT(i, at) << s.toStdString();
        // A missing title gives -1 and fails the check above. Keeping the larger value, 40 rather
        // than -1 for example, lets the remaining titles still be checked from the last good
        // position.
        at = qMax(at, i);
    }
    EXPECT_TRUE(toc.contains(frmPrinter::VersionText()));
    EXPECT_TRUE(PageText(last - 1).contains("Frequency list stand-in"));
    // The work table is gone; the document is left open for the report window.
    EXPECT_FALSE(modAdoUtilities::QueryIsValid("TmpIndex", conn));
    EXPECT_EQ(form->LegacyType, "None");
}

TEST_F(PageDriverTest, NoBoxStillPrintsSecurityPageAndContents)
{
    Certification("CertificationID = 1");
    form->PrintStatusLog = false;
    form->CreatePages("FRP");
    // The security page and the contents do not pass through the recorder: two pages are printed
    // and calls stays empty.
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(form->vsPrinter().PageCount(), 2);
    EXPECT_TRUE(PageText(2).contains("Security Page"));
    // A second run on a fresh form after a failure leaves no trace of the first.
    conn->Execute("create table TmpIndex (PageType TEXT(50))");
    auto again = NewForm();
    again->SetLogicalRecordName("Certification");
    again->SetLogicalRecordSqlKey("CertificationID = 1");
    again->Setup();
    again->CreatePages("FRP");
    EXPECT_EQ(again->vsPrinter().PageCount(), 2);
}

TEST_F(PageDriverTest, OverflowRowsOfAPageGetTheirOverflowPage)
{
    // The coastal network has two locations at stage 4: the second goes to the overflow page.
    Certification("CertificationID = 3");
    form->KyePage = true;
    form->CreatePages("1494");
    bool found = false;
    // Both texts must be on the same page. The location on the main page, or an overflow page
    // without it, does not count.
    for (int p = 1; p <= form->vsPrinter().PageCount(); ++p)
        found |= PageText(p).contains("KYE DATA OVERFLOW PAGE") && PageText(p).contains("Hill 402");
    EXPECT_TRUE(found);
}

TEST_F(PageDriverTest, SingleEquipmentPrintsItselfAndStops)
{
    // The id is taken from the data, so the test does not depend on a particular receiver being
    // stored.
    RecordsetPtr rx = Query("select RxID from Receiver order by RxID");
    ASSERT_FALSE(rx->IsEOF());
    form->SetLogicalRecordName("Receiver");
    form->SetLogicalRecordSqlKey("RxID = " + CStr(rx->Fields("RxID").Value()));
    // DARE and FullPrint are ticked as well, to show that they have no effect when the record is a
    // single receiver: the one recorded call is PrintReceiverRecord.
    form->RXPages = form->DARE = form->FullPrint = true;
    form->CreatePages(QString());
    EXPECT_EQ(Procedures(), QStringList{"PrintReceiverRecord"});
    // Only the first two arguments are compared; the rest are left open.
    EXPECT_EQ(calls.front().args.mid(0, 2), (QStringList{"Receiver", "2000"}));
    EXPECT_EQ(calls.front().page, 2);
    EXPECT_TRUE(PageText(2).contains("RECEIVER EQUIPMENT CHARACTERISTICS"));
    // The printed number runs one behind the document's own: page 2 of the document reads PAGE 1.
    EXPECT_TRUE(PageText(2).contains("PAGE    1"));

    // A key that names no record: the message names the record kind, nothing else is printed.
    auto missing = NewForm();
    missing->SetLogicalRecordName("Antenna");
    missing->SetLogicalRecordSqlKey("AntID = 999999");
    missing->AntPages = true;
    missing->CreatePages(QString());
    ASSERT_TRUE(dialogs.Last());
    EXPECT_EQ(dialogs.Last()->text, "Invalid Antenna ID");
}

TEST_F(PageDriverTest, StatusLogOnlyWithRowsAndOutlinesBeforeTheDarePage)
{
    Certification("CertificationID = 2");
    form->PrintStatusLog = true;
    form->CreatePages("FRP");
    ASSERT_EQ(Procedures(), QStringList{"PrintStatusLogPage"});
    EXPECT_EQ(calls.front().args.first(), "3");
    EXPECT_EQ(calls.front().args.last(), "CONFIDENTIAL");
    EXPECT_TRUE(PageText(form->vsPrinter().PageCount()).contains("Status Log"));

    // The same certification without its rows: the box stays ticked, so the missing rows alone
    // must keep the page and its contents line away.
    conn->Execute("delete from CertificationStatusLog where CertificationID = 2");
    // The recorder goes on adding to the same list across forms, so the first run's call has to go
    // before emptiness can be tested.
    calls.clear();
    form = NewForm();
    Certification("CertificationID = 2");
    form->PrintStatusLog = true;
    form->CreatePages("FRP");
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(PageText(form->vsPrinter().PageCount()).contains("Status Log"));

    // With the DARE page asked for, the boxes of the pages before it are outlines only.
    form = NewForm();
    Certification("CertificationID = 1");
    form->TXPages = form->DARE = true;
    form->CreatePages("1494");
    // Counts the rectangles of a page, filled ones first and outlined ones second. It reads the
    // member form when called, so it follows a later assignment to form.
    auto filledOn = [&](int page) {
        int filled = 0, outlined = 0;
        for (const print::PrintOp& op : form->vsPrinter().Page(page).ops)
            if (op.kind == print::PrintOp::Rect)
                (op.filled ? filled : outlined)++;
        return std::pair{filled, outlined};
    };
    EXPECT_EQ(filledOn(2).first, 0);
    // Shows that the page does have boxes; otherwise zero filled ones would prove nothing.
    EXPECT_GT(filledOn(2).second, 0);
    const int toc = form->vsPrinter().PageCount();
    // The outlines end with the pages before the DARE page: the contents page has filled boxes
    // again.
    EXPECT_GT(filledOn(toc).first, 0);
    EXPECT_EQ(form->vsPrinter().FillStyle(), 0);
}

// The officials' texts fill a certification's empty approval fields on the pages only: whatever
// the selection, the printout stores nothing in the record.
TEST_F(PageDriverTest, APrintoutStoresNothingInTheCertification)
{
    // Timestamp is read along with the six texts, so a write that touches only the time stamp is
    // noticed too.
    const QString columns = "RecommendationsPreamble, RecommendingAuthorityName, RecommendingAuthorityTitle, "
                            "ApprovingAuthorityName, ApprovingAuthorityTitle, ApprovalStatement, Timestamp";
    // With the six fields emptied first, a text filled in and stored by the printout would show up
    // as a changed value.
    conn->Execute("update Certification set RecommendationsPreamble = Null, RecommendingAuthorityName = Null, "
                  "RecommendingAuthorityTitle = Null, ApprovingAuthorityName = Null, ApprovingAuthorityTitle = Null, "
                  "ApprovalStatement = Null where CertificationID = 2");
    // Queries the row afresh on each call. Null is written out as a word so that it differs from a
    // stored empty text.
    const auto stored = [&] {
        const RecordsetPtr row = Query("select " + columns + " from Certification where CertificationID = 2");
        QStringList values;
        for (int i = 0; i < row->Fields().Count(); ++i)
            values << (IsNull(row->Fields(i).Value()) ? QString("Null") : CStr(row->Fields(i).Value()));
        return values.join(" | ");
    };
    const QString before = stored();
    EXPECT_TRUE(before.startsWith("Null | Null | Null | Null | Null | Null | ")) << before.toStdString();
    for (const bool everything : {false, true}) {
        SCOPED_TRACE(everything ? "every box" : "the status log alone");
        form = NewForm();
        Certification("CertificationID = 2");
        form->PrintStatusLog = true;
        form->KyePage = form->FCPage = form->TXPages = form->RXPages = form->AntPages = form->DARE = everything;
        form->FullPrint = form->SummAll = form->CertofSS = everything;
        form->CreatePages("1494");
        if (everything) {
            QStringList pages;
            for (int p = 1; p <= form->vsPrinter().PageCount(); ++p)
                pages << PageText(p);
            // Proves that this run did print the officials' texts; an unchanged record would
            // otherwise say little.
            EXPECT_TRUE(pages.join(" ").contains("Approving Authority")) << "the pages show the officials' texts";
        }
        // The form is destroyed before the comparison, so a write made while it closes would be
        // caught as well.
        form.reset();
        EXPECT_EQ(stored().toStdString(), before.toStdString());
    }
}

TEST_F(PageDriverTest, KeysThatAreNoKeysNeverReachTheDatabase)
{
    for (const char* key : {"CertificationID = 1; drop table Certification", "", "1 = 1 or CertificationID = 1"}) {
        SCOPED_TRACE(key);
        auto f = NewForm();
        f->SetLogicalRecordName("Certification");
        f->SetLogicalRecordSqlKey(key);
        // Only Setup is inside the expectation, so a throw from one of the setters would fail the
        // test. The refusal comes before CreatePages is reached.
        EXPECT_THROW(f->Setup(), std::exception);
    }
    EXPECT_TRUE(modAdoUtilities::QueryIsValid("Certification", conn));
}

TEST_F(PageDriverTest, ContentsListsSectionsEquipmentAndUnnumberedPages)
{
    Certification("CertificationID = 1");
    // CreatePages normally opens the document and makes the work table; here both are done by hand
    // because only the contents page is called.
    form->vsPrinter().StartDoc();
    conn->Execute("create table TmpIndex (PageType TEXT(50), SystemName TEXT(105), AppTitle TEXT(105), "
                  "OverallSecurity TEXT(1), EqNomen TEXT(100), PageNo INTEGER, EqClass TEXT(12))");
    struct Row { const char* type; const char* system; const char* nomen; int page; const char* cls; };
    // Two rows share a PageType and must give one section line with two equipment lines below it.
    // Page 0 marks the entries without a page number.
    const Row rows[] = {{"Security Page", "(U) Ridgeline", "", 1, ""},
                        {"1494 Transmitter Pages", "", "(U) TX-ONE", 2, "UNCLASSIFIED"},
                        {"1494 Transmitter Pages", "", "(U) TX-TWO", 4, "SECRET"},
                        {"Status Log", "(U) Ridgeline", "", 0, ""},
                        {"Full Record Print", "", "", 6, ""},
                        {"Line Diagram", "(U) Ridgeline", "", 0, ""}};
    // All five values go into one arg call, which replaces the markers in a single pass, so a
    // percent sign and digit inside a value would not be taken for a marker. AppTitle and
    // OverallSecurity stay Null.
    for (const Row& r : rows)
        conn->Execute(QString("insert into TmpIndex (PageType, SystemName, EqNomen, PageNo, EqClass) values (%1, %2, %3, %4, %5)")
                          .arg(modAdoUtilities::SqlLiteral(Variant(QString(r.type))),
                               modAdoUtilities::SqlLiteral(Variant(QString(r.system))),
                               modAdoUtilities::SqlLiteral(Variant(QString(r.nomen))), QString::number(r.page),
                               modAdoUtilities::SqlLiteral(Variant(QString(r.cls)))));
    form->Print1494IndexPage();
    const auto texts = TextsOn(form->vsPrinter(), form->vsPrinter().PageCount());
    // A text that is not found gives -1, so the position checks fail instead of reading through a
    // null pointer.
    auto y = [&](const char* text) {
        const DrawnText* t = FindText(texts, text);
        return t ? t->y : -1.0;
    };
    EXPECT_EQ(y("Table of Contents For"), 1460);
    // Section lines step by 450 and equipment lines by 225: 3035 here, 3485 for the transmitter
    // section, 3710 and 3935 for its equipment, 4385 for ALSO:, then 4835, 5285 and 5735.
    EXPECT_EQ(y("Security Page"), 2585 + 450);
    EXPECT_EQ(y("1494 Transmitter Pages"), y("Security Page") + 450);
    EXPECT_EQ(y("(U) TX-ONE"), y("1494 Transmitter Pages") + 225);
    EXPECT_EQ(y("(U) TX-TWO"), y("(U) TX-ONE") + 225);
    EXPECT_EQ(y("ALSO:"), y("(U) TX-TWO") + 450);
    EXPECT_EQ(y("Status Log"), y("ALSO:") + 450);
    EXPECT_EQ(y("Full Record Print"), y("Status Log") + 450);
    EXPECT_EQ(y("Line Diagram"), y("Full Record Print") + 450);
    // Three entries follow the heading, yet it must be drawn once and not again before each of
    // them.
    int also = 0;
    for (const DrawnText& t : texts)
        also += t.text == "ALSO:" ? 1 : 0;
    EXPECT_EQ(also, 1);
    const DrawnText* secret = FindText(texts, "SECRET");
    ASSERT_TRUE(secret);
    EXPECT_EQ(secret->x, 9000);
    // The section line of an equipment section carries no page number; its equipment lines do.
    for (const DrawnText& t : texts)
        if (t.x == 700 && t.y == y("1494 Transmitter Pages"))
            ADD_FAILURE() << "page number on the section line: " << t.text.toStdString();
}

} // namespace
