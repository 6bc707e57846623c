// The compliance check report of a demo certification, built by its form with a stand-in walk:
// the Security page, then the findings in walk order on pages numbered from 1, no other page.
#include "ComplianceWalkStub.h"
#include "ReportFixture.h"
#include "ProgrammingErrors.h"

namespace {

class ComplianceReportTest : public ReportFixture {
protected:
    // The walk is set on the class and not on one report, so it outlives the report and must be
    // taken back here. WithoutAWalkTheReportCannotBeBuilt counts on finding none.
    void TearDown() override
    {
        frmCompChkRpt::SetComplianceWalk(nullptr);
        // The report goes before the base fixture is torn down, because it was handed raw pointers
        // to the fixture's dd and controls.
        report.reset();
        ReportFixture::TearDown();
    }
    // The report of the certification with that id, built as its opener builds it.
    void Build(int certificationId = 1)
    {
        // Each call starts from a fresh form, so a test may build twice after changing the data.
        // The connection, keys and flags are set before Setup and CreatePages run.
        report = std::make_unique<frmCompChkRpt>();
        report->SetConnection(conn);
        report->SetDD_Dsp(dd.get());
        report->SetItemControls(controls.get());
        report->SetLogicalRecordSqlKey("CertificationID = " + QString::number(certificationId));
        report->SetLogicalRecordName("Certification");
        report->Compliance = true;
        report->FullPrint = true;
        report->Setup();
        report->CreatePages("FRP");
    }
    // The texts of one page in drawing order, with a bar between them. A search for a phrase
    // matches only if it was drawn as one text.
    QString Page(int page)
    {
        QStringList texts;
        for (const DrawnText& t : TextsOn(report->vsPrinter(), page))
            texts << t.text;
        return texts.join(u'|');
    }
    std::unique_ptr<frmCompChkRpt> report;
};

} // namespace

TEST_F(ComplianceReportTest, SecurityPageThenTheFindingsInWalkOrder)
{
    int indexColumns = 0;
    QStringList securityRow;
    // The callback writes to locals of this test by reference. That holds because the walk runs
    // only inside Build, and it runs again in the second Build below.
    frmCompChkRpt::SetComplianceWalk(FilingWalk(
        {{"Transmitter A", "Power", "Output Power Limit", "Error", "Too strong."},
         {"Receiver B", "Frequency", "Band Edge", "Warning", "Close to the band edge."}},
        [&](frmCompChkRpt&, const RecordsetPtr& tmpIndex) {
            // The index has to be read while the walk runs: TmpIndex no longer exists once the
            // report is built, as checked further down.
            indexColumns = tmpIndex->Fields().Count();
            tmpIndex->MoveFirst();
            securityRow.clear();
            for (const char* column : {"PageType", "SystemName", "AppTitle"})
                securityRow << CStr(tmpIndex->Fields(column).Value());
        }));
    // The Security row carries the highest letter before its system and title, whatever the
    // System field's own classification; a Null system or title leaves the letter alone.
    for (const auto& [field, level] : {std::pair{"System", 2}, std::pair{"Title", 3}})
        conn->Execute(QString("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) values "
                              "('Certification', 'CertificationID = 1', '%1', 'CertificationID = 1', %2)")
                          .arg(field)
                          .arg(level));
    Build();
    // The expected texts take their letter from the report itself. With the letter S the row reads
    // "(S) Security Page", then "(S) " before the system and before the title.
    const QString prefix = "(" + report->HighLevelLetter + ") ";
    EXPECT_TRUE(report->HighLevelLetter == "S" || report->HighLevelLetter == "T") << report->HighLevelLetter.toStdString();
    const QString system = CStr(report->CertificationRow->Fields("System").Value());
    const QString title = CStr(report->CertificationRow->Fields("Title").Value());
    EXPECT_EQ(securityRow.join(u'|'),
              QStringList({prefix + "Security Page", prefix + system, prefix + title}).join(u'|'));
    print::PrintDoc& d = report->vsPrinter();
    // Asserted, not merely expected, since the checks below read page 2.
    ASSERT_EQ(d.PageCount(), 2) << Page(d.PageCount()).toStdString();
    EXPECT_TRUE(Page(1).contains("SECURITY SUMMARY & SPECIAL HANDLING REQUIREMENTS"));
    EXPECT_FALSE(Page(1).contains("Transmitter A")) << "the walk prints nothing of its own";
    EXPECT_EQ(indexColumns, 6);

    // Kept in a local for as long as the pointers found in it are used.
    const auto texts = TextsOn(d, 2);
    const DrawnText* pageWord = FindText(texts, "PAGE   ");
    ASSERT_TRUE(pageWord);
    EXPECT_EQ(pageWord->x, 10000);
    EXPECT_TRUE(FindText(texts, "1")) << "the report's pages count from 1";
    // Only the first word of the system name is looked for, in capitals: "Ridgeline Microwave
    // Backbone" would give "RIDGELINE".
    EXPECT_TRUE(Page(2).contains(system.toUpper().section(' ', 0, 0))) << Page(2).toStdString();
    // Each block: title at 600, category and name, severity, then the wrapped description.
    const DrawnText* first = FindText(texts, "Transmitter A");
    const DrawnText* second = FindText(texts, "Receiver B");
    ASSERT_TRUE(first && second);
    EXPECT_LT(first->y, second->y);
    EXPECT_EQ(first->x, 600);
    const DrawnText* category = FindText(texts, "Power Output Power Limit");
    ASSERT_TRUE(category) << "no page suffix on the compliance form: " << Page(2).toStdString();
    EXPECT_EQ(category->x, 600);
    // The lines of a block are 225 apart, so a title at y has its category at y + 225, its
    // severity at y + 450 and the caption at y + 675.
    EXPECT_EQ(category->y, first->y + 225);
    const DrawnText* severity = FindText(texts, "Severity: Error");
    ASSERT_TRUE(severity);
    EXPECT_EQ(severity->y, first->y + 450);
    const DrawnText* caption = FindText(texts, "Description:");
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->y, first->y + 675);
    // The report closes its page with one classification footer.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const DrawnText& t) { return t.text == "CLASSIFICATION"; }),
              2) << "one in the header, one in the footer";
    EXPECT_FALSE(modAdoUtilities::QueryIsValid("TmpIndex", conn));

    // With both values Null the row keeps the bare prefix in their place. The prefix of the first
    // build is reused on purpose: the letter must not have changed.
    conn->Execute("update Certification set System = Null, Title = Null where CertificationID = 1");
    Build();
    EXPECT_EQ(securityRow.join(u'|'), QStringList({prefix + "Security Page", prefix, prefix}).join(u'|'));
}

TEST_F(ComplianceReportTest, FortyFindingsRunOverPagesNumberedFromOne)
{
    frmCompChkRpt::SetComplianceWalk(FilingWalk(NumberedFindings(40)));
    Build();
    print::PrintDoc& d = report->vsPrinter();
    // The Security page and at least three report pages, so the findings cross a page break more
    // than once.
    ASSERT_GE(d.PageCount(), 4);
    QStringList order;
    for (int p = 2; p <= d.PageCount(); ++p) {
        SCOPED_TRACE(p);
        const auto texts = TextsOn(d, p);
        EXPECT_TRUE(HasLine(d, p, 415, 600, 415, 14900)) << "every report page is framed";
        // The Security page is not counted, so sheet 2 carries the number 1 and sheet 4 the number
        // 3.
        EXPECT_TRUE(FindText(texts, QString::number(p - 1)));
        for (const DrawnText& t : texts) {
            // Titles are gathered over all report pages, so a finding lost or repeated at a page
            // break shows in the count or the order below.
            if (t.text.startsWith("Transmitter "))
                order << t.text;
            EXPECT_LE(t.y, 15200);
        }
    }
    ASSERT_EQ(order.size(), 40);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(order.at(i), QString("Transmitter %1").arg(i + 1));
}

// An empty walk is a valid result: the report still gets its own page with header and footer, and
// one line in place of the blocks.
TEST_F(ComplianceReportTest, NoFindingsSaySoOnTheReportPage)
{
    frmCompChkRpt::SetComplianceWalk(FilingWalk({}));
    Build();
    ASSERT_EQ(report->vsPrinter().PageCount(), 2);
    EXPECT_FALSE(Page(2).contains("Severity:"));
    EXPECT_TRUE(Page(2).contains("CLASSIFICATION"));
    const auto texts = TextsOn(report->vsPrinter(), 2);
    const DrawnText* none = FindText(texts, "No compliance results.");
    ASSERT_TRUE(none) << Page(2).toStdString();
    EXPECT_EQ(none->x, 600);
    EXPECT_GT(none->y, 1600);
}

TEST_F(ComplianceReportTest, LegacySourceIsKnownInAnyLetterCase)
{
    // The compliance form and the certification printout read the source alike.
    struct Case { const char* source; const char* type; };
    const Case cases[] = {
        {"VXQ-to-KAVLO (Skeleton)", "VXQ-SK"},
        {"vxq-TO-kavlo (SKELETON)", "VXQ-SK"},
        {"zmwtokavlo", "ZMW"},
        {"ZMWtoKAVLO", "ZMW"},
        {"Legacy import", "VXQ"},
    };
    frmCompChkRpt::SetComplianceWalk(FilingWalk({}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // The row of the previous case is removed first, so the certification has one source at a
        // time.
        conn->Execute("delete from LegacyData where CertificationID = 1");
        conn->Execute("insert into LegacyData (CertificationID, Source) values (1, " +
                      modAdoUtilities::SqlLiteral(Variant(QString::fromLatin1(c.source))) + ")");
        Build();
        EXPECT_EQ(report->LegacyType, c.type);
        // The second reader of the same row. The two forms must come to the same type.
        frmPrinter printout;
        printout.SetConnection(conn);
        printout.SetDD_Dsp(dd.get());
        printout.SetItemControls(controls.get());
        printout.SetLogicalRecordName("Certification");
        printout.SetLogicalRecordSqlKey("CertificationID = 1");
        printout.Setup();
        printout.CreatePages("FRP");
        EXPECT_EQ(printout.LegacyType, c.type);
    }
}

TEST_F(ComplianceReportTest, WithoutAWalkTheReportCannotBeBuilt)
{
    EXPECT_FALSE(frmCompChkRpt::HasComplianceWalk());
    // Must exist before Build runs, so that the error is collected here and can be counted after
    // the throw.
    testsupport::ExpectProgrammingErrors errors;
    EXPECT_ANY_THROW(Build());
    EXPECT_EQ(errors.Reported().size(), 1);
}
