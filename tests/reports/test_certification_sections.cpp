// The certification part of the Full Record Print and the Summary Print, the compliance report
// and the legacy full record print, on the demo data; and the rules they lay out by.
#include "ReportFixture.h"
#include "reports/CertificationPrintLogic.h"

#include <QRegularExpression>

#include <algorithm>

// Checks the certification printouts at two levels. The first three tests call the certprint
// functions directly with tables of inputs and expected results. The later ones change rows in the
// demo database through the fixture's connection, let Print lay out a whole record on the
// fixture's form, and then read the drawn texts back from its printer, by wording or by position.
// Rows, findings and the login kind must therefore be set before Print runs, because the pages are
// built inside it.
TEST(CertificationPrintLogic, PageFitAndTitlePosition)
{
    struct Fit { int y; int lines; bool fits; };
    // The cases agree with a line height of 225 and a bottom limit of 13825 that must not be
    // reached: 13599 + 1 * 225 = 13824 fits, 13600 + 225 = 13825 does not, and three lines from
    // 13149 also end at 13824. With zero lines the position itself is tested against the limit.
    const Fit fits[] = {{13599, 1, true}, {13600, 1, false}, {13824, 0, true}, {13825, 0, false}, {13149, 3, true},
                        {13150, 3, false}};
    for (const Fit& f : fits) {
        SCOPED_TRACE(testing::Message() << f.y << " + " << f.lines);
        EXPECT_EQ(certprint::FitsOnPage(f.y, f.lines), f.fits);
    }
    // The title starts at half the width less half its character count: 9000 / 2 - 18 / 2 = 4491,
    // and below 10000 / 2 - 12 / 2 = 4994.
    EXPECT_EQ(certprint::CenteredTitleX(9000, "SYSTEM INFORMATION"), 4491);
    EXPECT_EQ(certprint::CenteredTitleX(10000, "TARGET DATES"), 4994);
}

TEST(CertificationPrintLogic, FrequenciesMergeByClassAndOverlap)
{
    using certprint::FrequencyRow;
    // Builds one row in MHz. A high of 0 stands for a single frequency, so the upper text and unit
    // stay empty rather than reading "0 MHz".
    const auto f = [](const char* cls, double low, double high = 0, bool inBand = true) {
        FrequencyRow r;
        r.classLetter = QString::fromLatin1(cls);
        r.low = low;
        r.high = high;
        r.lowText = QString::number(low);
        r.lowUnit = "MHz";
        r.highText = high != 0 ? QString::number(high) : QString();
        r.highUnit = high != 0 ? "MHz" : QString();
        r.inBand = inBand;
        return r;
    };
    // The expected texts and band flags run in parallel: entry i of the merged list must match
    // texts[i] and inBand[i], so their order counts too.
    struct Case {
        const char* name;
        QList<FrequencyRow> rows;
        QStringList texts;
        QList<bool> inBand;
    };
    // Rows may come in any order of frequency, as 150-300 before 100-200 shows. Two single
    // frequencies one apart join, 100 and 101 giving 100 - 101, while two ranges one apart, ending
    // at 200 and starting at 201, stay separate. An overlap joins only neighbours of the same
    // class: U 180-300 overlaps U 100-200, but the C 150 between them keeps both entries.
    const Case cases[] = {
        {"single and range from it", {f("U", 225, 400), f("U", 225)}, {"(U) 225 MHz - 400 MHz"}, {true}},
        {"overlapping ranges", {f("U", 150, 300), f("U", 100, 200)}, {"(U) 100 MHz - 300 MHz"}, {true}},
        {"ranges one apart", {f("U", 100, 200), f("U", 201, 300)}, {"(U) 100 MHz - 200 MHz", "(U) 201 MHz - 300 MHz"},
         {true, true}},
        {"F and F + 1 widen the entry", {f("U", 101), f("U", 100)}, {"(U) 100 MHz - 101 MHz"}, {true}},
        {"one frequency, two classes", {f("U", 100), f("C", 100)}, {"(U) 100 MHz", "(C) 100 MHz"}, {true, true}},
        {"another class between keeps them apart", {f("U", 100, 200), f("C", 150), f("U", 180, 300)},
         {"(U) 100 MHz - 200 MHz", "(C) 150 MHz", "(U) 180 MHz - 300 MHz"}, {true, true, true}},
        {"out of band when any row is", {f("U", 100, 200), f("U", 150, 160, false)}, {"(U) 100 MHz - 200 MHz"}, {false}},
        {"nothing", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Flags and texts are collected into plain lists, so that a wrong number of entries fails
        // the comparison as well as a wrong entry does.
        const QList<certprint::FrequencyEntry> entries = certprint::MergeFrequencies(c.rows);
        QStringList texts;
        QList<bool> inBand;
        for (const auto& e : entries) {
            texts << e.text;
            inBand << e.inBand;
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(inBand, c.inBand);
    }
}

TEST(CertificationPrintLogic, DeclassificationCodes)
{
    using certprint::DeclassKind;
    // A permanent value of -1 means that no number could be read. The numbers are compared for
    // exemption codes only and the permanent value for permanently valuable codes only; in other
    // rows these columns are fillers.
    struct Case { const char* code; DeclassKind kind; QList<int> numbers; int permanent; };
    // After DEX each digit is an exemption of its own, so DEX15 gives 1 and 5, not 15, and the
    // letter in DEX1a5 is skipped. Lower case is accepted, and a bare prefix keeps its kind with
    // an empty list. DE25X3 gives 3, while DE25Xz has the same kind but no number.
    const Case cases[] = {{"DEX15", DeclassKind::Exemptions, {1, 5}, -1},
                          {"DEX1a5", DeclassKind::Exemptions, {1, 5}, -1},
                          {"dex", DeclassKind::Exemptions, {}, -1},
                          {"DE25X3", DeclassKind::PermanentlyValuable, {}, 3},
                          {"DE25Xz", DeclassKind::PermanentlyValuable, {}, -1},
                          {"DEOADR", DeclassKind::AgencyDetermination, {}, -1},
                          {"DEON EVENT", DeclassKind::Event, {}, -1},
                          {"DE250101", DeclassKind::PermanentlyValuable, {}, 101},
                          {"DE", DeclassKind::None, {}, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(certprint::DeclassKindOf(c.code), c.kind);
        if (c.kind == DeclassKind::Exemptions) {
            EXPECT_EQ(certprint::ExemptionNumbers(c.code), c.numbers);
        }
        if (c.kind == DeclassKind::PermanentlyValuable) {
            EXPECT_EQ(certprint::PermanentlyValuableNumber(c.code), c.permanent);
        }
    }
}

namespace {

// Holds the SQL key of the record under test in one shared member: Print sets it, and SeedFinding
// files its findings under it. A test that seeds before printing must set the key itself first.
class CertificationSectionsTest : public ReportFixture {
protected:
    // Prints the certification of that system name with the given boxes ticked.
    void Print(const QString& system, bool full, bool summary, bool compliance)
    {
        // The name is looked up to get the ID, since the form is addressed by an SQL key such as
        // "CertificationID = 1". SqlLiteral quotes the name for the statement.
        const RecordsetPtr row = Query("select CertificationID from Certification where System = " +
                                       modAdoUtilities::SqlLiteral(Variant(system)));
        // A fatal assertion in a helper returns from the helper only. The test goes on with the
        // old key and no new pages, so later failures may just follow from this one.
        ASSERT_FALSE(row->IsEOF());
        key = "CertificationID = " + CStr(row->Fields("CertificationID").Value());
        form->SetLogicalRecordSqlKey(key);
        form->Setup();
        // The boxes are set after Setup, so the values given here are the ones in force when
        // CreatePages lays out the record.
        form->FullPrint = full;
        form->SummAll = summary;
        form->Compliance = compliance;
        form->CreatePages("FRP");
    }
    QString PageText(int page)
    {
        QStringList texts;
        for (const DrawnText& t : TextsOn(form->vsPrinter(), page))
            texts << t.text;
        // Texts are joined with a blank and runs of white space collapse to one. An expected
        // phrase may thus span several drawn texts, such as a caption and the value after it, but
        // must itself be written with single blanks.
        return texts.join(" ").simplified();
    }
    QString AllText()
    {
        QStringList pages;
        for (int p = 1; p <= form->vsPrinter().PageCount(); ++p)
            pages << PageText(p);
        // Pages are parted by a line break, so a phrase cannot match across the end of one page
        // and the start of the next.
        return pages.join("\n");
    }
    // A finding of the demo's first check, stored as the checker stores it.
    void SeedFinding(const QString& cplKey, const QString& message, const char* severity = "WARNING")
    {
        // The aggregate min makes the select yield a single row however many checks exist, so one
        // call stores one finding. The logical key names the printed record and the other key the
        // record at fault, which may be a link within it.
        conn->Execute("insert into ComplianceResult (LogicalRecordSqlKey, CplSqlKey, ComplianceCheckID, Severity, Message) "
                      "select " + modAdoUtilities::SqlLiteral(Variant(key)) + ", " + modAdoUtilities::SqlLiteral(Variant(cplKey)) +
                      ", min(ComplianceCheckID), '" + severity + "', " + modAdoUtilities::SqlLiteral(Variant(message)) +
                      " from ComplianceCheck");
    }
    void ExpectNoWorkTables()
    {
        // These tables hold intermediate results of a printout and must be gone afterwards. A
        // table counts as gone when a query on it is not valid.
        for (const char* t : {"TmpFreq", "TmpSortFreq", "TmpSource", "TmpIndex"}) {
            SCOPED_TRACE(t);
            EXPECT_FALSE(modAdoUtilities::QueryIsValid(t, conn));
        }
    }
    // Every page between the security page and the contents carries the record's classification
    // in its header and footer and no class marker above it.
    void ExpectMarkedPages(const QString& className, const QString& maxLetter)
    {
        static const QRegularExpression marker(R"(\(([UCST])\))");
        // The loop leaves out the first page, which is the security page, and the last, which is
        // the contents. A printout of two pages or fewer would pass without a check.
        for (int p = 2; p < form->vsPrinter().PageCount(); ++p) {
            SCOPED_TRACE(p);
            const std::vector<DrawnText> texts = TextsOn(form->vsPrinter(), p);
            // The class name must be the whole of a drawn text to count, so a sentence that merely
            // mentions it does not. Two hits stand for header and footer.
            const auto count = std::count_if(texts.begin(), texts.end(), [&](const DrawnText& t) { return t.text == className; });
            EXPECT_GE(count, 2) << PageText(p).toStdString();
            for (const DrawnText& t : texts) {
                // One text can carry several markers, as a cell with power and power type does, so
                // each match is ranked, not just the first.
                auto it = marker.globalMatch(t.text);
                while (it.hasNext())
                    EXPECT_LE(certprint::ClassRank(it.next().captured(1)), certprint::ClassRank(maxLetter)) << t.text.toStdString();
            }
        }
    }
    QString key;
};

} // namespace

TEST_F(CertificationSectionsTest, FullRecordPrintShowsTheSectionsInOrderWithItsFindings)
{
    const RecordsetPtr link = Query("select min(LinkID) as L from Links inner join Stations on Stations.StationID = "
                                    "Links.TxStationID inner join Certification on Certification.CertificationID = "
                                    "Stations.CertificationID where Certification.System = 'Ridgeline Microwave Backbone'");
    // The findings are filed under this key now, whereas Print finds the record by name later.
    // Both must mean the same certification, or the report would not pick the findings up.
    key = "CertificationID = 1";
    SeedFinding("CertificationID = 1", "  The system needs a review.  ");
    SeedFinding("LinkID = " + CStr(link->Fields("L").Value()), "Link finding", "NOTE");
    Print("Ridgeline Microwave Backbone", true, false, true);
    const QString all = AllText();
    // The sections in their order.
    const QStringList order{"FULL RECORD PRINT FOR RIDGELINE MICROWAVE BACKBONE", "System Name (Nomenclature)",
                            "DARE Certified", "Control Numbers:", "SYSTEM INFORMATION", "TARGET DATES",
                            "Estimated Cost of the System:", "Replacement Information:", "STATIONS", "Station Name",
                            "STATION INFORMATION", "Transmitting Station:", "LINK INFORMATION", "SELECTED MODES",
                            "COMPLIANCE CHECK REPORT"};
    qsizetype at = -1;
    for (const QString& s : order) {
        // Searching from just past the previous hit proves the order, not mere presence. If a
        // title is missing, indexOf gives -1 and the maximum keeps the last good position, so the
        // titles after it are still checked from there.
        const qsizetype i = all.indexOf(s, at + 1);
        EXPECT_GT(i, at) << s.toStdString();
        at = std::max(at, i);
    }
    EXPECT_FALSE(all.contains("not available in this version")) << all.toStdString();
    EXPECT_TRUE(all.contains("(U) Yes")) << "an approved certification is DARE certified";
    // The findings: under the system name, trimmed, each pointing at the page of its record.
    const int reportPage = form->vsPrinter().PageCount() - 1;
    const QString report = PageText(reportPage);
    EXPECT_TRUE(report.contains("System Name: (U) Ridgeline Microwave Backbone")) << report.toStdString();
    EXPECT_TRUE(report.contains("The system needs a review.")) << report.toStdString();
    EXPECT_TRUE(report.contains("Link/Selected Modes")) << report.toStdString();
    static const QRegularExpression pageRef(R"(, Page: (\d+))");
    auto refs = pageRef.globalMatch(report);
    int checked = 0;
    while (refs.hasNext()) {
        const int page = refs.next().captured(1).toInt();
        // Page 1 is the security page, so no finding can point there. The check is fatal because
        // the number is used next to fetch a page.
        ASSERT_GT(page, 1);
        EXPECT_TRUE(PageText(page).contains("PAGE   " + QString::number(page)) || PageText(page).contains(QString::number(page)));
        ++checked;
    }
    // One reference for each seeded finding. Without this count the loop above would pass on a
    // report that has no references at all.
    EXPECT_EQ(checked, 2);
    // Contents: the print and the report, once each.
    const QString toc = PageText(form->vsPrinter().PageCount());
    EXPECT_EQ(toc.count("Full Record Print"), 1) << toc.toStdString();
    EXPECT_EQ(toc.count("Compliance Check Report"), 1) << toc.toStdString();
    ExpectNoWorkTables();
    ExpectMarkedPages("UNCLASSIFIED", "U");
}

TEST_F(CertificationSectionsTest, SummaryPrintFilesNoFindingsAndShowsNoDetailLines)
{
    Print("Ridgeline Microwave Backbone", false, true, false);
    const QString all = AllText();
    EXPECT_TRUE(all.contains("SUMMARY PRINT FOR RIDGELINE MICROWAVE BACKBONE"));
    EXPECT_TRUE(all.contains("STATIONS"));
    EXPECT_FALSE(all.contains("Station Locations")) << "locations are detail lines";
    EXPECT_FALSE(all.contains("COMPLIANCE CHECK REPORT"));
    EXPECT_FALSE(all.contains("Remark(s)")) << "remarks are shown to a Kye login only";
    // With the compliance box unticked the findings table must not even be created.
    EXPECT_FALSE(modAdoUtilities::QueryIsValid("CompChkTmp", conn));
    EXPECT_TRUE(PageText(form->vsPrinter().PageCount()).contains("Summary Print"));
    ExpectNoWorkTables();
}

TEST_F(CertificationSectionsTest, KyeLoginShowsItsOwnLines)
{
    // The login kind is set before printing because it decides which lines are drawn.
    dd->SetIsKyeLogin(true);
    Print("Ridgeline Microwave Backbone", true, false, false);
    const QString all = AllText();
    for (const char* line : {"Application Title", "Remark(s)", "Path profiles for both hops"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(all.contains(line)) << all.toStdString();
    }
}

// The box names its time zone also for a certification never imported.
TEST_F(CertificationSectionsTest, DateOfImportAlwaysNamesItsTimeZone)
{
    // The values are complete SQL literals, hence the quotes around the date and none around NULL.
    for (const char* stored : {"NULL", "'2025-03-04 13:02:03'"}) {
        SCOPED_TRACE(stored);
        conn->Execute(QString("update Certification set DateOfImport = %1 where CertificationID = 1").arg(stored));
        Print("Ridgeline Microwave Backbone", true, false, false);
        std::vector<DrawnText> texts;
        // The search condition is tested before the next page is read, so the loop stops with
        // texts still holding the page that shows the caption. The caption pointer taken
        // afterwards points into that list, which must stay unchanged while it is in use.
        for (int p = 1; p <= form->vsPrinter().PageCount() && !FindText(texts, "Date Of Import"); ++p)
            texts = TextsOn(form->vsPrinter(), p);
        const DrawnText* caption = FindText(texts, "Date Of Import");
        ASSERT_TRUE(caption);
        QStringList below;
        // The value is found by position: same column as the caption at 6600, no more than one
        // line of 225 below it, and not bold, which leaves captions out.
        for (const DrawnText& t : texts)
            if (t.x == 6600 && t.y > caption->y && t.y <= caption->y + 225 && !t.bold)
                below << t.text;
        ASSERT_EQ(below.size(), 1) << below.join('|').toStdString();
        // Without a date only the suffix remains, with its leading blank.
        if (QByteArray(stored) == "NULL")
            EXPECT_EQ(below[0].toStdString(), " (GMT)");
        else
            EXPECT_TRUE(below[0].contains("2025") && below[0].endsWith(" (GMT)")) << below[0].toStdString();
    }
}

TEST_F(CertificationSectionsTest, SelectedModeCellsKeepTheMarkersOfTheirValues)
{
    // The radar's mode marks its frequencies C under an unclassified transmitter frequency: the
    // cell carries one marker, the higher of the two, and a transmitter frequency classified above
    // the mode raises it. Its power is C and, here, its power type S: each keeps its own marker.
    conn->Execute("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) values "
                  "('TxPower', 'PowerID = 2', 'PowerType', 'TxID = 2', 3)");
    for (const char* expected : {"(C) 2800.000", "(S) 2800.000"}) {
        SCOPED_TRACE(expected);
        // The first pass runs with the C of the mode above the unclassified transmitter frequency.
        // The second adds class 3, shown as S, to the transmitter frequency, which then outranks
        // the mode. The power type row stored before the loop applies to both passes.
        if (QString(expected).startsWith("(S)"))
            conn->Execute("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) values "
                          "('TxFreq', 'TxFreqID = 2', 'FixedFreq', 'TxID = 2', 3)");
        // Each pass gets a new form, wired up again by hand, and cleared caches, so the second
        // printout reflects the row just inserted and its pages are not mixed with those of the
        // first.
        form = std::make_unique<frmPrinter>();
        form->SetConnection(conn);
        form->SetDD_Dsp(dd.get());
        form->SetItemControls(controls.get());
        form->SetLogicalRecordName("Certification");
        dd->ClearAllCaches();
        Print("Harbor Approach Surveillance Radar", true, false, false);
        int lines = 0;
        for (int p = 1; p <= form->vsPrinter().PageCount(); ++p) {
            const auto texts = TextsOn(form->vsPrinter(), p);
            if (!FindText(texts, "SELECTED MODES"))
                continue;
            for (const DrawnText& frequency : texts) {
                // Column 600 holds the frequencies of the mode table. The test on x keeps out the
                // same number printed elsewhere on the page.
                if (frequency.x != 600 || !frequency.text.contains("2800.000"))
                    continue;
                ++lines;
                EXPECT_EQ(frequency.text, QString(expected) + " MHz");
                // The power cell belongs to the same mode when it stands in column 7000 at exactly
                // the same height.
                const auto power = std::find_if(texts.begin(), texts.end(), [&](const DrawnText& t) {
                    return t.x == 7000 && t.y == frequency.y;
                });
                ASSERT_NE(power, texts.end());
                EXPECT_TRUE(QRegularExpression(R"(^\(C\) \S.* \(S\) \S)").match(power->text).hasMatch())
                    << power->text.toStdString();
            }
        }
        // Exactly one mode line is expected, which also proves that the checks inside the loops
        // ran.
        EXPECT_EQ(lines, 1);
    }
}

TEST_F(CertificationSectionsTest, OutOfBandModesShareFootnotesMarkedAsTheirHighestMode)
{
    // Two out-of-band modes of one equipment group with one justification.
    conn->Execute("update RequestedModes set InBand = 0, JustificationForOutOfBand = 'Needed for the trial' "
                  "where ReqModeID in (9, 10)");
    // Print takes a system name, so the way back from link 9 through its transmitting station
    // leads to the certification that owns it.
    const RecordsetPtr cert = Query("select System from ((Certification inner join Stations on Stations.CertificationID = "
                                    "Certification.CertificationID) inner join Links on Links.TxStationID = "
                                    "Stations.StationID) where Links.LinkID = 9");
    ASSERT_FALSE(cert->IsEOF());
    Print(CStr(cert->Fields("System").Value()), true, false, false);
    const QString all = AllText();
    EXPECT_EQ(all.count("[1]"), 3) << all.toStdString();  // two mode lines and the footnote
    EXPECT_TRUE(all.contains("Needed for the trial")) << all.toStdString();
    EXPECT_FALSE(all.contains("[2]"));
    ExpectNoWorkTables();
}

TEST_F(CertificationSectionsTest, LegacySkeletonPrintsItsLegacyRecordAndOneReportEntry)
{
    conn->Execute("insert into LegacyData (LegacyDataID, CertificationID, Source) values (900, 1, 'VXQ-to-KAVLO (Skeleton)')");
    // One fixed and one tuned frequency are stored, told apart by FixedFreqInd, so that both kinds
    // of line appear in the printout.
    conn->Execute("insert into LegacyFreq (LegacyFreqID, LegacyDataID, FixedFreq, FixedFreqInd) values (1, 900, 150000000, 1)");
    conn->Execute("insert into LegacyFreq (LegacyFreqID, LegacyDataID, LowTuned, HighTuned, FixedFreqInd) "
                  "values (2, 900, 225000000, 400000000, 0)");
    conn->Execute("insert into LegacyEmDes (LegacyDataID, EmDes) values (900, '16K0F3E')");
    key = "CertificationID = 1";
    SeedFinding("CertificationID = 1", "Legacy finding");
    Print("Ridgeline Microwave Backbone", true, false, true);
    const QString all = AllText();
    for (const char* line : {"Legacy Frequencies", "Fixed Frequency:", "Tuned Frequency", "Legacy Emission Designators",
                             "16K0F3E", "Overall Security", "COMPLIANCE CHECK REPORT", "Legacy finding",
                             "System Name: (U) Ridgeline Microwave Backbone"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(all.contains(line)) << all.toStdString();
    }
    // The legacy record is printed in place of the usual station sections.
    EXPECT_FALSE(all.contains("STATIONS"));
    const QString toc = PageText(form->vsPrinter().PageCount());
    EXPECT_EQ(toc.count("Compliance Check Report"), 1) << toc.toStdString();
}

TEST_F(CertificationSectionsTest, PageBreakCheckOpensAPageOnlyWhenTheLinesDoNotFit)
{
    // No full printout is made here. Border and header are drawn by hand so that there is a first
    // page to break from.
    UseCertification("Ridgeline Microwave Backbone");
    form->DrawPageBorder();
    form->PrintPageHeader("Detail", 1);
    const int pages = form->vsPrinter().PageCount();
    // Same boundary as in the page fit test: 13599 plus one line ends at 13824, so the position
    // comes back unchanged and no page is added.
    EXPECT_EQ(form->CheckPageBreak(13599, 1, 1, "Detail"), 13599);
    EXPECT_FALSE(form->ANewPage);
    EXPECT_EQ(form->vsPrinter().PageCount(), pages);
    // One unit lower the line would end at 13825. A page is added, ANewPage reports it, and the
    // returned position is near the top of the new page; a caller must go on from that value, not
    // from its old one.
    const qint32 y = form->CheckPageBreak(13600, 1, 1, "Detail");
    EXPECT_TRUE(form->ANewPage);
    EXPECT_EQ(form->vsPrinter().PageCount(), pages + 1);
    EXPECT_LT(y, 2500);
    form->PrintCenteredTitle(9000, y, 12, "SYSTEM INFORMATION");
    // The title leaves size 10 and bold set on the printer, which is what the text drawn next
    // starts with.
    EXPECT_EQ(form->vsPrinter().FontSize(), 10);
    EXPECT_TRUE(form->vsPrinter().FontBold());
    const std::vector<DrawnText> texts = TextsOn(form->vsPrinter(), pages + 1);
    const DrawnText* title = FindText(texts, "SYSTEM INFORMATION");
    ASSERT_NE(title, nullptr);
    EXPECT_DOUBLE_EQ(title->x, 4491);
}

TEST_F(CertificationSectionsTest, GridSecurityAndReferencesFollowTheirData)
{
    // DEX1z9 yields exemptions 1 and 9 with the letter skipped. Only 1 has a wording in the list.
    // The downgrade level is a single blank, and its heading is still expected.
    conn->Execute("update Certification set Approved = 'Unapproved', DeclassDate = Null, DeclassInstructions = 'DEX1z9', "
                  "DowngradeLevel = ' ' where CertificationID = 1");
    conn->Execute("update CertificationReference set TypeofReference = 'Related J12', ReferenceJ12Num = '4411' "
                  "where ReferenceID = 1");
    Print("Ridgeline Microwave Backbone", true, false, false);
    const QString all = AllText();
    // Some texts span several cells, such as the DARE line with caption, number, marker and
    // answer, which works because the page text joins them with single blanks.
    struct Line { const char* text; bool shown; };
    const Line lines[] = {
        {"DARE Certified J/F 12/8812 (U) No", true},  // unapproved: not DARE certified
        {"Security Information", true},
        {"Exempt From Automatic Declassification Because Declassification Would:", true},
        {"1 - Reveals an intelligence source, method, or activity", true},
        {"9 -", false},  // a number the list lacks is left out, not the printout
        {"Downgrading Instructions", true},
        {"Ref. J12 #", true},
        {"4411", true},
    };
    for (const Line& l : lines) {
        SCOPED_TRACE(l.text);
        EXPECT_EQ(all.contains(l.text), l.shown) << all.toStdString();
    }
    // The reference title keeps its marker, as author and organisation do.
    EXPECT_TRUE(all.contains("(U) MRL-7000 Type Acceptance Test Report")) << all.toStdString();
}

TEST_F(CertificationSectionsTest, DowngradingHeadingStandsOnItsOwnLineBelowTheDeclassification)
{
    conn->Execute("update Certification set DeclassDate = '2030-01-01', DowngradeLevel = 'C' where CertificationID = 1");
    Print("Ridgeline Microwave Backbone", true, false, false);
    for (int p = 1; p <= form->vsPrinter().PageCount(); ++p) {
        const std::vector<DrawnText> texts = TextsOn(form->vsPrinter(), p);
        const DrawnText* declassify = FindText(texts, "Declassify on");
        const DrawnText* heading = FindText(texts, "Downgrading Instructions");
        // Only a page that shows both lines can be compared, as heights on different pages mean
        // nothing to each other.
        if (!declassify || !heading)
            continue;
        // One line height of 225 lies between the two, so the heading neither overprints the
        // declassification line nor leaves a gap.
        EXPECT_DOUBLE_EQ(heading->y, declassify->y + 225);
        return;
    }
    // Reached when no page had both lines, so the test cannot pass without having compared
    // anything.
    ADD_FAILURE() << "no page shows both the declassification date and the downgrading heading";
}

TEST_F(CertificationSectionsTest, StaleOverallSecurityStillMarksPagesAtTheRecordsHighestClass)
{
    // The radar's fields are confidential while its overall security still says unclassified.
    conn->Execute("update Certification set AppSecurity = 'U' where System = 'Harbor Approach Surveillance Radar'");
    Print("Harbor Approach Surveillance Radar", true, true, false);
    // Makes sure that a confidential marker is really printed; otherwise the page check below
    // would say nothing about the stale value.
    EXPECT_TRUE(AllText().contains("(C)"));
    ExpectMarkedPages("CONFIDENTIAL", "C");
}

// A coordinate pair prints as its "Lat/Lon" caption reads, latitude first, as the approval window
// shows it: the stage's single point (Harbor Point, 36.9461 N 76.3302 W) and a centre point and
// radius (Coastal operating area, 34.65 N 76.95 W).
TEST_F(CertificationSectionsTest, LatLonLinesGiveTheLatitudeFirst)
{
    for (const char* system : {"Harbor Approach Surveillance Radar", "Coastal Tactical Radio Network"}) {
        SCOPED_TRACE(system);
        Print(system, true, false, false);
        QStringList values;
        for (int p = 1; p <= form->vsPrinter().PageCount(); ++p) {
            const std::vector<DrawnText> texts = TextsOn(form->vsPrinter(), p);
            for (const DrawnText& caption : texts) {
                if (caption.text != "Lat/Lon")
                    continue;
                // The value stands at the height of its caption, to the right of it, and begins
                // with a class marker in brackets.
                for (const DrawnText& t : texts)
                    if (t.y == caption.y && t.x > caption.x && t.text.startsWith('('))
                        values << t.text;
            }
        }
        // An empty list would make the loop below pass without a check.
        ASSERT_FALSE(values.isEmpty());
        // Degrees, minutes and seconds with N or S must come before those with E or W: 34.65 N is
        // 34 degrees 39 minutes and 76.95 W is 76 degrees 57 minutes. The pattern is open at its
        // end, so a radius may follow the pair.
        static const QRegularExpression latitudeFirst(R"(^\(U\) \d+ \d+'\d+"[NS] \d+ \d+'\d+"[EW])");
        for (const QString& v : values)
            EXPECT_TRUE(latitudeFirst.match(v).hasMatch()) << v.toStdString();
    }
}
