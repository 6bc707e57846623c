// The report frame under its two profiles, the certification printout's and the compliance
// report's: where a line advance breaks, whether the break starts a page and draws the border,
// what header and footer draw, the compliance title, the wrapper's differences, and each page
// writer that only a caller outside the compliance report reaches.
#include "ReportFixture.h"

#include "reports/ComplianceReportForm.h"

#include <functional>

namespace {

struct ProfileFrame {
    frmPrinter form;
    explicit ProfileFrame(const FrameProfile& profile)
    {
        form.SetProfile(profile);
        form.BorderLeft = 415;
        form.BorderRight = 11825;
        form.PageNumber = 1;
        form.vsPrinter().StartDoc();
    }
    print::PrintDoc& doc() { return form.vsPrinter(); }
    // The page frame's left edge drawn on that page.
    bool Framed(int page) { return HasLine(doc(), page, 415, 600, 415, 14900); }
    QString Texts(int page)
    {
        QStringList out;
        for (const DrawnText& t : TextsOn(doc(), page))
            out << t.text;
        return out.join(u'|');
    }
};

const FrameProfile& ProfileNamed(const char* name)
{
    return QByteArray(name) == "compliance" ? FrameProfile::Compliance() : FrameProfile::Report();
}

} // namespace

TEST(FrameProfiles, LineAdvanceBreaksByProfileAndKind)
{
    struct Case {
        const char* profile;
        const char* kind;
        qint32 y;
        bool force;
        qint32 expectedY;
        bool broke;      // ANewPage
        bool newPage;    // a second page was started
        bool border;     // the page the writing went on is framed
        bool footer;     // a classification footer stands on the first page
    };
    const Case cases[] = {
        {"report", "Detail", 13600, false, 13825, false, false, false, false},
        {"compliance", "Detail", 13825, false, 14050, false, false, false, false},
        {"report", "Compliance", 13825, false, 1500, true, true, true, true},
        {"compliance", "Compliance", 13825, false, 14050, false, false, false, false},
        // Under the rule below the system's title (its line, and the trailing line of its text).
        {"compliance", "compliance", 14050, false, 1725, true, true, true, true},
        {"compliance", "Compliance", 2000, true, 1725, true, true, true, true},
        // The walk's kinds stay on the page in hand; their header draws nothing.
        {"compliance", "Detail", 14000, false, 1100, true, false, false, false},
        {"compliance", "Transmitter", 3000, true, 1500, true, false, false, false},
        {"report", "Transmitter", 3000, true, 1500, true, true, true, true},
        // Cert breaks of the compliance form stay on the page; the report form's turn it.
        {"compliance", "Cert", 12000, false, 2700, true, false, false, false},
        {"report", "Cert", 12000, false, 2700, true, true, true, false},
        {"compliance", "Cert", 11999, false, 12199, false, false, false, false},
        // Every other break of the compliance form draws footer and header on the page in hand
        // (the application pages' footer is the version line alone there); the report form
        // turns the page.
        {"compliance", "TX", 5000, true, 1500, true, false, false, false},
        {"report", "TX", 5000, true, 1500, true, true, true, true},
        {"compliance", "KYE", 13001, false, 1800, true, false, false, true},
        {"compliance", "DetailRemark", 13900, false, 1100, true, false, false, false},
        {"compliance", "TxRemark", 13900, false, 1500, true, false, false, false},
        // A Security text long enough to pass the foot goes on over a new framed page.
        {"compliance", "Security", 13900, false, 1100, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " " + c.kind + " " + std::to_string(c.y) + (c.force ? " forced" : ""));
        ProfileFrame f(ProfileNamed(c.profile));
        f.form.CertificationRow = nullptr;
        qint32 y = c.y;
        f.form.AdvanceLine(y, QString::fromLatin1(c.kind), 1, c.force);
        EXPECT_EQ(y, c.expectedY);
        EXPECT_EQ(f.form.ANewPage, c.broke);
        EXPECT_EQ(f.doc().PageCount(), c.newPage ? 2 : 1);
        EXPECT_EQ(f.Framed(f.doc().PageCount()), c.border);
        EXPECT_EQ(f.Texts(1).contains("CLASSIFICATION"), c.footer) << f.Texts(1).toStdString();
    }
}

TEST(FrameProfiles, MemoFieldTurnsThePageOnlyForComplianceOnTheComplianceForm)
{
    // A text of three lines under its caption, started where it no longer fits.
    struct Case { const char* profile; const char* kind; int pages; bool framed; };
    const Case cases[] = {{"compliance", "Compliance", 2, true},
                          {"compliance", "compliance", 2, true},
                          {"compliance", "Detail", 1, false},
                          {"compliance", "TxRemark", 1, false},
                          {"report", "TxRemark", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " " + c.kind);
        ProfileFrame f(ProfileNamed(c.profile));
        f.form.CertificationRow = nullptr;
        QString text = QStringLiteral("(U) first\nsecond\nthird"), caption = QStringLiteral("Description:"),
                kind = QString::fromLatin1(c.kind);
        int level = 1;
        f.form.PrintMemoField(13800, 900, text, 100, level, 600, 0, caption, false, true, kind, true, 0);
        EXPECT_EQ(f.doc().PageCount(), c.pages);
        EXPECT_EQ(f.Framed(f.doc().PageCount()), c.framed);
        EXPECT_TRUE(f.Texts(f.doc().PageCount()).contains("third")) << f.Texts(f.doc().PageCount()).toStdString();
    }
}

TEST(FrameProfiles, RemarksWriteTheirMarkAloneOnTheComplianceForm)
{
    // y, the remark, and what the compliance form writes: the mark at x 500 (not when it is
    // blank), and after a section remark's break on the page in hand "Cont. " and the mark.
    struct Case { qint32 y; const char* kind; const char* remark; QStringList texts; };
    const Case cases[] = {
        {3000, "DetailRemark", "(C) the remark of a record", {"(C) "}},
        {3000, "TxRemark", "(C) the remark of a record", {"(C) "}},
        {3000, "DetailRemark", "    an unmarked remark", {}},
        {13500, "DetailRemark", "(S) the remark of a record", {"Cont. ", "(S) "}},
        {13500, "DetailRemark", "    an unmarked remark", {"Cont. ", "    "}},
        {13500, "TxRemark", "(S) the remark of a record", {"(S) "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + " " + c.kind + " " + c.remark);
        ProfileFrame f(FrameProfile::Compliance());
        f.form.CertificationRow = nullptr;
        RecordsetPtr none;
        bool overflowed = false;
        f.form.vsPrinter().SetFontName("Arial");
        f.form.PrintRemarks(0, c.y, QString::fromLatin1(c.remark), 1, QString::fromLatin1(c.kind), 2, none, overflowed);
        EXPECT_EQ(f.doc().PageCount(), 1);
        EXPECT_FALSE(overflowed);
        QStringList written;
        for (const DrawnText& t : TextsOn(f.doc(), 1)) {
            EXPECT_FALSE(t.text.contains("remark")) << t.text.toStdString();
            if (t.x == 500)
                written << t.text;
        }
        EXPECT_EQ(written, c.texts);
        EXPECT_EQ(f.doc().FontName(), "Arial");
    }
}

TEST(FrameProfiles, PageTestOfTheWalkStaysOnThePageOnTheComplianceForm)
{
    struct Case { const char* profile; qint32 y; qint32 expected; bool broke; int pages; };
    const Case cases[] = {
        {"compliance", 13599, 13599, false, 1},
        {"compliance", 13600, 1325, true, 1},   // the Detail header leaves 1100, one line below
        {"report", 13375, 1325 + 400, true, 2},   // the report form's Detail header is titled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " " + std::to_string(c.y));
        ProfileFrame f(ProfileNamed(c.profile));
        EXPECT_EQ(f.form.CheckPageBreak(c.y, 1, 2, "Detail"), c.expected);
        EXPECT_EQ(f.form.ANewPage, c.broke);
        EXPECT_EQ(f.doc().PageCount(), c.pages);
    }
}

TEST_F(ReportFixture, ComplianceHeaderIsTitledByTheSystemAndNumbersAtTenThousand)
{
    struct Case { const char* profile; QString system; qint32 titleX; bool band; };
    const Case cases[] = {
        // The memo writer sets its text 300 right of the x the centring gives.
        {"compliance", QString(), 4275 + 300, false},            // the suffix alone: (25 + 20) x 110 = 4950
        {"compliance", QString(30, u'A'), 2570 + 300, false},    // 56 characters
        {"compliance", QString(70, u'A'), 2120 + 300, true},     // 96 characters, wrapped on two lines
        {"report", QStringLiteral("Ridgeline"), 4135, false},    // the fixed title
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " system of " + std::to_string(c.system.size()));
        form = std::make_unique<frmPrinter>();
        form->SetProfile(ProfileNamed(c.profile));
        form->SetConnection(conn);
        form->SetDD_Dsp(dd.get());
        form->SetItemControls(controls.get());
        form->BorderLeft = 415;
        form->BorderRight = 11825;
        form->vsPrinter().StartDoc();
        form->CertificationRow = Query("select * from Certification where CertificationID = 1");
        form->CertificationRow->Fields("System").SetValue(c.system.isEmpty() ? Null() : Variant(c.system));
        form->SetLogicalRecordName("Classification");
        form->PageNumber = 0;
        form->vsPrinter().SetFontItalic(true);
        form->vsPrinter().SetFontSize(9);
        const qint32 y = form->PrintPageHeader("Compliance", 3);
        const auto texts = TextsOn(form->vsPrinter(), 1);
        const bool compliance = QByteArray(c.profile) == "compliance";
        const DrawnText* page = FindText(texts, "PAGE   ");
        ASSERT_TRUE(page);
        EXPECT_EQ(page->x, compliance ? 10000 : 9000);
        ASSERT_TRUE(FindText(texts, "1"));
        ASSERT_TRUE(FindText(texts, "SECRET"));
        EXPECT_EQ(form->PageClassLevel, 3);
        // The first word of the title stands where the centring puts it.
        const QString first = compliance ? (c.system.isEmpty() ? "-" : c.system.left(90).section(' ', 0, 0))
                                         : "COMPLIANCE CHECK REPORT";
        const DrawnText* title = nullptr;
        for (const DrawnText& t : texts)
            if (t.text.startsWith(first.left(5)) && t.y >= 1000)
                title = title ? title : &t;
        ASSERT_TRUE(title) << first.toStdString();
        EXPECT_EQ(title->x, c.titleX);
        EXPECT_EQ(HasLine(form->vsPrinter(), 1, 415, 1620, 11825, 1620) || [&] {
            for (const print::PrintOp& op : form->vsPrinter().Page(1).ops)
                if (op.kind == print::PrintOp::Rect && op.y2 == 1620)
                    return true;
            return false;
        }(), c.band);
        EXPECT_GT(y, 1400);
        // The caller's font is back.
        EXPECT_TRUE(form->vsPrinter().FontItalic());
        EXPECT_EQ(form->vsPrinter().FontSize(), 9);
    }
}

TEST(FrameProfiles, ComplianceHeaderOfTheOtherPageKindsDrawsNothing)
{
    // Kind, the y handed back, whether the page counter moves and the fill colour is set, and
    // the texts written (none: nothing is drawn at all).
    struct Case { const char* kind; qint32 returned; bool counted; bool filled; const char* texts; };
    const Case cases[] = {
        {"TX", 1500, true, true, ""},          {"tx", 1500, true, true, ""},
        {"Transmitter", 1500, true, true, ""}, {"RX", 1500, true, true, ""},
        {"ANT", 1500, true, true, ""},         {"AntRemark", 1500, true, true, ""},
        {"RXOF", 1500, true, true, ""},        {"Detail", 1100, false, false, ""},
        {"DetailMemo", 1100, false, false, ""}, {"", 1100, false, true, ""},
        {"Legacy", 1000, false, false, ""},    {"Unknown", 1100, false, true, ""},
        {"DAREOF", 1600, true, true, ""},      {"FCMemo", 1600, true, true, ""},
        {"KYEOF", 1550, true, true, ""},
        // The reduced heads that still write.
        {"TXOF", 1500, true, true, "PAGE   |2|TRANSMITTER DATA OVERFLOW PAGE"},
        {"TxRemark", 1500, true, true, "PAGE   |2|TRANSMITTER DATA OVERFLOW PAGE"},
        {"Summary", 1500, true, false, "PAGE   |2"},
        {"DARE", 1800, true, false, "APPLICATION FOR|SPECTRUM REVIEW|CLASSIFICATION|SECRET"},
        {"FC", 1800, true, false, "APPLICATION FOR FOREIGN|SPECTRUM SUPPORT|CLASSIFICATION|SECRET"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ProfileFrame f(FrameProfile::Compliance());
        f.form.SetLogicalRecordName("Transmitter");
        const QColor before(1, 2, 3);
        f.doc().SetFillColor(before);
        EXPECT_EQ(f.form.PrintPageHeader(QString::fromLatin1(c.kind), 3), c.returned);
        if (*c.texts)
            EXPECT_EQ(f.Texts(1), c.texts);
        else
            EXPECT_TRUE(f.doc().Page(1).ops.empty()) << f.Texts(1).toStdString();
        EXPECT_EQ(f.form.PageNumber, c.counted ? 2 : 1);
        EXPECT_EQ(f.doc().FillColor(), c.filled ? f.form.BackColor : before);
        EXPECT_EQ(f.form.PageClassName, "SECRET");
    }
}

TEST(FrameProfiles, FootersByProfileAndKind)
{
    struct Case {
        const char* profile;
        const char* kind;
        bool classification;   // the caption over the classification name
        bool certLine;         // the line at x 8000 above a Cert footer
        bool designation;      // the application form's designation line
    };
    const Case cases[] = {
        {"report", "Detail", true, false, false},
        {"compliance", "Detail", false, false, false},          // the version line only
        {"compliance", "DetailMemo", false, false, false},
        {"compliance", "Compliance", true, false, false},
        {"report", "Cert", true, true, false},
        {"compliance", "Cert", false, false, false},              // downgrading and distribution only
        {"compliance", "CertAM", false, false, false},
        {"report", "DARE", true, false, true},
        {"compliance", "DARE", true, false, false},
        {"report", "TX", true, false, true},
        {"compliance", "TX", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " " + c.kind);
        ProfileFrame f(ProfileNamed(c.profile));
        f.form.PageClassName = "CONFIDENTIAL";
        f.form.PrintFooter(QString::fromLatin1(c.kind), QString(), 2, false);
        const QString texts = f.Texts(1);
        EXPECT_EQ(texts.contains("CLASSIFICATION") || texts.contains("Classification"), c.classification)
            << texts.toStdString();
        EXPECT_EQ(texts.contains("CONFIDENTIAL"), c.classification);
        EXPECT_EQ(HasLine(f.doc(), 1, 8000, 12800, 8000, 14400), c.certLine);
        EXPECT_EQ(texts.contains(frmPrinter::FormDesignation()), c.designation);
        EXPECT_TRUE(texts.contains(frmPrinter::VersionText()));
    }
}

TEST(FrameProfiles, WrapperTrailingLineAndLimitsByProfile)
{
    struct Case { const char* profile; const char* kind; qint32 y; qint32 expectedY; int pages; };
    const Case cases[] = {
        // One short line: the compliance form adds a trailing line to "Compliance" texts.
        {"report", "Compliance", 3000, 3000, 1},
        {"compliance", "Compliance", 3000, 3225, 1},
        {"report", "Detail", 3000, 3000, 1},
        {"compliance", "Detail", 3000, 3000, 1},
        // Three lines from near the bottom: the compliance limit leaves room the report's does not.
        {"compliance", "Compliance", 13200, 13875, 1},
        {"report", "Compliance", 13200, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " " + c.kind + " " + std::to_string(c.y));
        ProfileFrame f(ProfileNamed(c.profile));
        qint32 y = c.y;
        const QString text = c.y > 13000 ? QStringLiteral("first\nsecond\nthird") : QStringLiteral("one line");
        f.form.PrintWrappedText(600, y, text, 40, QString::fromLatin1(c.kind), 1, 0);
        EXPECT_EQ(f.doc().PageCount(), c.pages);
        if (c.pages == 1) {
            EXPECT_EQ(y, c.expectedY);
        }
    }
}

TEST_F(ReportFixture, WritersOnlyOthersReachPrintUnderTheComplianceProfile)
{
    auto fresh = [&] {
        auto f = std::make_unique<frmCompChkRpt>();
        f->SetConnection(conn);
        f->SetDD_Dsp(dd.get());
        f->SetItemControls(controls.get());
        f->SetLogicalRecordName("Certification");
        f->SetLogicalRecordSqlKey("CertificationID = 1");
        f->Setup();
        f->BorderLeft = 415;
        f->BorderRight = 11825;
        f->PageNumber = 1;
        f->CertificationId = Variant(1);
        f->vsPrinter().StartDoc();
        return f;
    };
    const QString system = CStr(Query("select System from Certification where CertificationID = 1")->Fields("System").Value());
    struct Writer {
        const char* name;
        std::function<void(frmCompChkRpt&)> call;
        const char* shows;
    };
    const Writer writers[] = {
        {"PrintDarePage", [](frmCompChkRpt& f) { f.PrintDarePage(0); }, "18.  REMARKS"},
        {"PrintTransmitterPages",
         [&](frmCompChkRpt& f) { f.PrintTransmitterPages(Query("select * from Transmitter order by TxID")); },
         "TUNING RANGE"},
        {"PrintReceiverPages", [&](frmCompChkRpt& f) { f.PrintReceiverPages(Query("select * from Receiver order by RxID")); },
         "RECEIVER INSTALLATION"},
        {"PrintAntennaPages", [&](frmCompChkRpt& f) { f.PrintAntennaPages(Query("select * from Antenna order by AntID")); },
         "FREQUENCY RANGE"},
        {"PrintDataOverflowPage",
         [&](frmCompChkRpt& f) {
             conn->Execute("DELETE * FROM [PrintOverflow]");
             conn->Execute("insert into PrintOverflow (ItemNum, ItemLetter, ItemTag, ItemName, ItemData) values "
                           "(13, '', '', 'REMARKS', '(U) an overflowing remark')");
             f.PrintDataOverflowPage(Query("SELECT * FROM PrintOverflow ORDER BY ItemNum"), "TX", 1);
         },
         "an overflowing remark"},
        {"PrintRemarks",
         [](frmCompChkRpt& f) {
             RecordsetPtr none;
             bool overflowed = false;
             f.PrintRemarks(0, 3000, "(U) a remark of the record", 1, "DetailRemark", 0, none, overflowed);
         },
         "(U) "},
        {"PrintCossHeader", [](frmCompChkRpt& f) { f.PrintCossHeader(2); }, "CONFIDENTIAL"},
        {"PrintGeographicAreas",
         [&](frmCompChkRpt& f) {
             conn->Execute("DELETE FROM PrintOverflow");
             RecordsetPtr overflow = Query("select * from PrintOverflow");
             qint32 id = 1;
             f.PrintGeographicAreas(id, "DARELoc", overflow, 7400);
         },
         "Front Range"},
        {"OverflowPageBreak", [](frmCompChkRpt& f) { f.OverflowPageBreak("TXOF"); }, "TRANSMITTER DATA OVERFLOW PAGE"},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        auto f = fresh();
        w.call(*f);
        QStringList texts;
        for (int p = 1; p <= f->vsPrinter().PageCount(); ++p)
            for (const DrawnText& t : TextsOn(f->vsPrinter(), p))
                texts << t.text;
        EXPECT_TRUE(texts.join(u' ').contains(QString::fromLatin1(w.shows))) << texts.join(u'|').toStdString();
        EXPECT_FALSE(modAdoUtilities::QueryIsValid("TmpFreq", conn)) << "no frequency table is left behind";
    }
    EXPECT_EQ(frmPrinter::MaxOfThree(2, 9, 4), 9);
    Q_UNUSED(system);
}
