// The station sections of the report form: the nomenclature lines of one station's equipment,
// and the station part of a Full Record Print with its legacy frequencies or link modes and one
// page per distinct piece of equipment.
#include "PdfRead.h"
#include "ReportFixture.h"

#include "platform/db/Connection.h"

#include <QHash>

namespace {

// Prints station sections into the form's in-memory printer and reads the drawn texts back by
// page, column and height. Most tests first call BeginCertification, which sets the form on a
// record, draws its first page and opens the index that PrintStationDetail takes. They then call
// one print method and check the y it hands back, the texts, and the tables it fills, such as
// TmpEquip and CompChkTmp. Test rows go in through Exec before the printing, because the sections
// read the database as they print.
class StationSectionsTest : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        RecordPageProcedures();
    }
    // Takes the first column of the first row, by way of a double, and gives 0 for an empty
    // result. A misspelt name therefore does not stop a test here; it shows later, as a key of 0
    // that matches nothing.
    int Id(const QString& sql)
    {
        const RecordsetPtr rs = Query(sql);
        return rs->IsEOF() ? 0 : int(CDbl(rs->Fields(0).Value()));
    }
    int CertificationIdOf(const QString& system)
    {
        return Id("select CertificationID from Certification where System = " + modAdoUtilities::SqlLiteral(Variant(system)));
    }
    // The form on the certification's first page, as the page driver leaves it before a section.
    void BeginCertification(int certificationId)
    {
        const QString key = QString("CertificationID = %1").arg(certificationId);
        // Record name and key are set before Setup, the same order the support page tests use.
        form->SetLogicalRecordName("Certification");
        form->SetLogicalRecordSqlKey(key);
        form->Setup();
        form->CertificationId = Variant(certificationId);
        // The record's highest class is worked out before the header, because PrintPageHeader
        // takes it as an argument.
        form->HighLevel = dd->GetHiClassificationOfLogicalRecord("Certification", key);
        form->KyeLogin = true;
        form->DrawPageBorder();
        form->PrintPageHeader("Detail", form->HighLevel);
        index = OpenTmpIndex();
    }
    // Every text of every page, in order, with its page.
    struct PageText {
        int page;
        DrawnText text;
    };
    // A copy of what is drawn so far, so it has to be taken again after further printing. Printer
    // pages count from 1.
    std::vector<PageText> AllTexts()
    {
        std::vector<PageText> out;
        for (int p = 1; p <= form->vsPrinter().PageCount(); ++p)
            for (const DrawnText& t : TextsOn(form->vsPrinter(), p))
                out.push_back({p, t});
        return out;
    }
    // Compares the whole text, blanks included, and gives the first hit in page order, or null.
    // The pointer leads into the caller's vector and is good only until that vector is refilled.
    const PageText* Find(const std::vector<PageText>& texts, const QString& text)
    {
        for (const PageText& t : texts)
            if (t.text.text == text)
                return &t;
        return nullptr;
    }
    // A negative x, the default, counts the text in any column. With x = 3000 the same words
    // standing in another column are left out.
    int Count(const std::vector<PageText>& texts, const QString& text, double x = -1)
    {
        int n = 0;
        for (const PageText& t : texts)
            n += t.text.text == text && (x < 0 || t.text.x == x);
        return n;
    }
    // Sorted by key, so the order in which the pieces were listed does not matter. TmpEquip must
    // exist when this runs.
    QStringList ListEntries()
    {
        QStringList out;
        for (RecordsetPtr rs = Query("select TmpEQ from TmpEquip order by TmpEQ"); !rs->IsEOF(); rs->MoveNext())
            out << CStr(rs->Fields(0).Value());
        return out;
    }

    // Opened by BeginCertification and null until then; a test that hands it to PrintStationDetail
    // must call that first.
    RecordsetPtr index;
};

TEST_F(StationSectionsTest, EquipmentLinesOfOneStation)
{
    // Transmitter 4 is made SECRET by its nomenclature, transmitter 3 is CONFIDENTIAL by one of
    // its emission designators: each line carries its record's letter, not its field's.
    Exec("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) values "
         "('Transmitter', 'TxID = 4', 'TxNomenclature', 'TxID = 4', 3)");
    // A station with no equipment at all, for the "none" case of the three print methods.
    Exec("insert into Stations (StationID, CertificationID, Name, Data) values (990, 3, 'Empty Post', 1)");
    struct Case {
        const char* station;
        QStringList transmitters, receivers, antennas;
        QStringList entries;
    };
    // The last list is what TmpEquip holds after all three calls: antenna keys alone, nothing of
    // the transmitters or receivers printed before. Empty Post expects an empty list although the
    // round before left two keys, so entries must not carry over from one station to the next.
    const Case cases[] = {
        {"Patrol Vehicles", {"(S)  VTR-450", "(C)  VTR-150"}, {"(U)  VTR-450", "(U)  VTR-150"},
         {"(U)  COL-450", "(U)  WHP-150"}, {"AntID = 3", "AntID = 4"}},
        {"Empty Post", {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.station);
        // A fresh page for each station lets both rounds use the same heights without reading each
        // other's texts.
        form->vsPrinter().NewPage();
        const int page = form->vsPrinter().CurrentPage();
        // The print methods take no station argument; they work on the current row of StationRows,
        // so it is set before them.
        form->StationRows = Query("select * from Stations where Name = " + modAdoUtilities::SqlLiteral(Variant(QString(c.station))));
        // Transmitters: printed, then a line down; none leave y alone.
        qint32 y = 3000;
        form->PrintTransmitters(y, "Detail");
        // Two transmitters end at 3000 + 2 * 225 = 3450; none leave 3000.
        EXPECT_EQ(y, 3000 + 225 * c.transmitters.size());
        // Receivers: a line down, then printed; none still move one line.
        qint32 lineY = 6000;
        form->PrintReceivers(lineY, "Detail");
        // Two receivers stand at 6225 and 6450 and y ends on the last of them, 6450; none still
        // give 6225. The template argument is needed because size() is a qsizetype and the literal
        // 1 an int.
        EXPECT_EQ(lineY, 6000 + 225 * std::max<qsizetype>(1, c.receivers.size()));
        // Antennas: from their own start y in the right column; none leave y where it was.
        qint32 a = 9000;
        form->PrintAntennas(a, 10000, "Detail");
        // Two antennas end at 10000 + 450 = 10450. With none, the start y of 10000 is not taken
        // over and the 9000 passed in stays.
        EXPECT_EQ(a, c.antennas.isEmpty() ? 9000 : 10000 + 225 * c.antennas.size());
        ASSERT_TRUE(TableExists("TmpEquip"));
        EXPECT_EQ(ListEntries(), c.entries);

        QStringList tx, rx, ant;
        for (const DrawnText& t : TextsOn(form->vsPrinter(), page)) {
            EXPECT_FALSE(t.bold) << t.text.toStdString();
            // The start heights 3000, 6000 and 10000 lie far enough apart to tell the three lists
            // by position. Transmitters and receivers share the column at 600, so only the height
            // separates them.
            if (t.x == 600 && t.y >= 3000 && t.y < 6000)
                tx << t.text;
            else if (t.x == 600 && t.y > 6000 && t.y < 9000)
                rx << t.text;
            else if (t.x == 6600 && t.y >= 10000)
                ant << t.text;
        }
        // The query's own order: compared as sets.
        const auto sorted = [](QStringList l) {
            // Sorts a copy, so tx, rx and ant keep their drawing order, which the first() checks
            // below rely on.
            l.sort();
            return l;
        };
        EXPECT_EQ(sorted(tx), sorted(c.transmitters));
        EXPECT_EQ(sorted(rx), sorted(c.receivers));
        EXPECT_EQ(sorted(ant), sorted(c.antennas));
        const std::vector<DrawnText> texts = TextsOn(form->vsPrinter(), page);
        if (!rx.isEmpty()) {
            const DrawnText* first = FindText(texts, rx.first());
            ASSERT_TRUE(first);
            // The move down comes before the first receiver, so 6000 becomes 6225; the first
            // antenna below stands at its start y itself.
            EXPECT_EQ(first->y, 6225);
        }
        if (!ant.isEmpty()) {
            const DrawnText* first = FindText(texts, ant.first());
            ASSERT_TRUE(first);
            EXPECT_EQ(first->y, 10000);
        }
    }
}

TEST_F(StationSectionsTest, StationPartListsStationsModesAndOnePagePerPiece)
{
    // The harbour radar: a station with its site and location, and a generic target station.
    const int cert = CertificationIdOf("Harbor Approach Surveillance Radar");
    const int radar = Id("select StationID from Stations where Name = 'Harbor Point ASR'");
    // The flag 'M' is what should print as "Point to Multipoint" beside "Point Type".
    Exec("update Stations set PointToPointFlag = 'M' where Name = 'Harbor Point ASR'");
    Exec("insert into ComplianceCheck (ComplianceCheckID, Name, Category) values (960, 'Site check', 'Station')");
    // The finding is tied both to the certification and, through CplSqlKey, to this one station,
    // so it can be filed under the station's title.
    Exec(QString("insert into ComplianceResult (LogicalRecordSqlKey, ComplianceCheckID, CplSqlKey, Severity, Message) "
                 "values ('CertificationID = %1', 960, 'StationID = %2', 'NOTE', 'Site noted')").arg(cert).arg(radar));
    Exec("update StationLocation set AddedByCertifier = 1 where StationID = (select StationID from Stations where "
         "Name = 'Harbor Point ASR')");
    // The findings are filed in CompChkTmp during the printing, so the table is made before it.
    MakeCompChkTmp();
    BeginCertification(cert);
    form->Compliance = true;
    const qint32 y = form->PrintStationDetail(1600, 0, 1, index);
    const std::vector<PageText> texts = AllTexts();

    const struct {
        const char* text;
        double x;
    } placed[] = {{"Stations", 1500},          {"Station Name", 2000},     {"Site Elevation", 2500},
                  {"Antenna Height", 2500},    {"Min. Point Angle", 2500}, {"Point Type", 2500},
                  {"Point to Multipoint", 5000}, {"Station Locations", 2500}, {"Added By Certifier C", 3000},
                  {"Transmitters", 2500},      {"Receivers", 2500},        {"Antennas", 2500},
                  {"(C)  SR-2700", 3000},      {"(U)  SR-2700", 3000},     {"(U)  SRA-27", 3000},
                  {"Selected Modes", 1500}};
    // Find gives the first occurrence, so it is that one which must stand on page 1 in the given
    // column. The two blanks after a class letter are part of the text.
    for (const auto& p : placed) {
        SCOPED_TRACE(p.text);
        const PageText* t = Find(texts, p.text);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->text.x, p.x);
        EXPECT_EQ(t->page, 1);
    }
    // The generic station's name is followed by " - Generic", word by word from x 4800.
    const PageText* target = Find(texts, "Approach ");
    ASSERT_TRUE(target);
    EXPECT_EQ(target->text.x, 4800);
    bool generic = false;
    for (const PageText& t : texts)
        generic = generic || (t.text.text == "Generic" && t.text.y == target->text.y);
    EXPECT_TRUE(generic);
    // The station's findings are filed under its link title.
    RecordsetPtr filed = Query("select compchk_title, compchk_msg from CompChkTmp where compchk_msg = 'Site noted'");
    ASSERT_FALSE(filed->IsEOF());
    EXPECT_EQ(CStr(filed->Fields(0).Value()), "Link: (C) Harbor Point ASR");
    EXPECT_FALSE(Find(texts, "Legacy Data"));
    // Then the link information of the requested modes, and a page for each piece.
    EXPECT_TRUE(Find(texts, "STATION INFORMATION"));
    // The whole list is compared, so an additional call, a repeated one or another order fails
    // too.
    EXPECT_EQ(RecordCalls(), (QStringList{"PrintTransmitterRecord Transmitter", "PrintReceiverRecord Receiver",
                                          "PrintAntennaRecord Antenna"}));
    EXPECT_GT(y, 1600);
    // The separate calls in the test above leave TmpEquip behind; the full station part must drop
    // it when it is done.
    EXPECT_FALSE(TableExists("TmpEquip"));
    // The stations are left on their first row.
    ASSERT_FALSE(form->StationRows->IsEOF());
    const RecordsetPtr first = Query(QString("select StationID from Stations where CertificationID = %1").arg(cert));
    EXPECT_EQ(CDbl(form->StationRows->Fields("StationID").Value()), CDbl(first->Fields(0).Value()));
}

TEST_F(StationSectionsTest, PiecesAtSeveralStationsGetOnePageAtTheirOwnClass)
{
    // Certification 3's vehicles and teams share transmitter, receiver and antenna VTR-150/WHP-150.
    const int cert = 3;
    Exec("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) values "
         "('Transmitter', 'TxID = 4', 'TxNomenclature', 'TxID = 4', 2)");
    BeginCertification(cert);
    form->PrintStationDetail(1600, 0, 1, index);
    const std::vector<PageText> texts = AllTexts();
    // Column 3000 is that of the stations' equipment lines, which keeps the nomenclature on the
    // equipment's own pages out of the count.
    EXPECT_EQ(Count(texts, "(C)  VTR-150", 3000), 2);   // the transmitter at both stations
    EXPECT_EQ(Count(texts, "(U)  VTR-150", 3000), 2);   // and the receiver
    // VTR-150 is listed at two stations but gets one record: RPT-160, VTR-450 and VTR-150 make
    // three calls.
    EXPECT_EQ(RecordCalls().count("PrintTransmitterRecord Transmitter"), 3);
    EXPECT_EQ(RecordCalls().count("PrintReceiverRecord Receiver"), 3);
    EXPECT_EQ(RecordCalls().count("PrintAntennaRecord Antenna"), 3);
    // Every page of a transmitter reads its record's own class, from its first page to the next
    // record's.
    QHash<QString, QString> classOf;
    for (const char* nomen : {"RPT-160", "VTR-450", "VTR-150"}) {
        const RecordsetPtr tx = Query(QString("select TxID from Transmitter where TxNomenclature = '%1'").arg(nomen));
        classOf[nomen] = frmPrinter::ClassificationName(
            dd->GetHiClassificationOfLogicalRecord("Transmitter", "TxID = " + CStr(tx->Fields(0).Value())));
    }
    // Fixed names for two of the records make sure that the classes really differ. If they were
    // all alike, a page that kept the class of the record before it would go unnoticed.
    EXPECT_EQ(classOf["VTR-450"], "CONFIDENTIAL");
    EXPECT_EQ(classOf["RPT-160"], "UNCLASSIFIED");
    // Kept from page to page: a page with no nomenclature at (2000, 1600) continues the record
    // named last.
    QString record;
    int checked = 0;
    for (int p = 1; p <= form->vsPrinter().PageCount(); ++p) {
        const std::vector<DrawnText> page = TextsOn(form->vsPrinter(), p);
        if (!FindText(page, "TRANSMITTER EQUIPMENT CHARACTERISTICS"))
            continue;
        for (const DrawnText& t : page)
            if (t.x == 2000 && t.y == 1600)
                for (const auto& [nomen, cls] : classOf.asKeyValueRange())
                    if (t.text.endsWith(u' ' + nomen))
                        record = nomen;
        SCOPED_TRACE(QString("page %1, %2").arg(p).arg(record).toStdString());
        // The first transmitter page must name its record. With an empty name, classOf[record]
        // would quietly add an empty class and the checks below would compare against that.
        ASSERT_FALSE(record.isEmpty());
        // The lambda runs only when the check fails, and then lists the page's texts with their
        // positions.
        EXPECT_TRUE(FindText(page, classOf[record])) << [&] {
            std::string out;
            for (const DrawnText& t : page)
                out += QString("%1 %2 %3|").arg(t.x).arg(t.y).arg(t.text).toStdString();
            return out;
        }();
        for (const QString& other : {QString("UNCLASSIFIED"), QString("CONFIDENTIAL"), QString("SECRET")})
            if (other != classOf[record]) {
                EXPECT_FALSE(FindText(page, other));
            }
        ++checked;
    }
    // Three transmitters need at least a page each; this also catches a loop that found no
    // transmitter page to check.
    EXPECT_GE(checked, 3);
    EXPECT_FALSE(TableExists("TmpEquip"));
}

TEST_F(StationSectionsTest, LegacyFrequenciesOrTheRequestedModes)
{
    const int cert = 3;
    Exec(QString("insert into LegacyData (LegacyDataID, CertificationID, Source) values (900, %1, 'Import')").arg(cert));
    // Legacy data with no LegacyFreq rows, for the second half of the test.
    Exec("insert into LegacyData (LegacyDataID, CertificationID, Source) values (901, 1, 'Import')");
    // One fixed frequency and one tuned range, so that both kinds of line are printed.
    Exec("insert into LegacyFreq (LegacyFreqID, LegacyDataID, FixedFreq, FixedFreqInd) values (11, 900, 150000000, 1)");
    Exec("insert into LegacyFreq (LegacyFreqID, LegacyDataID, LowTuned, HighTuned, FixedFreqInd) "
         "values (12, 900, 225000000, 400000000, 0)");
    Exec("insert into LegacyEmDes (LegacyDataID, EmDes) values (900, '16K0F3E')");
    Exec("insert into ComplianceCheck (ComplianceCheckID, Name, Category) values (950, 'Legacy band', 'Frequency')");
    // The finding belongs to frequency 12, the tuned range, and must be filed when that row is
    // printed.
    Exec(QString("insert into ComplianceResult (LogicalRecordSqlKey, ComplianceCheckID, CplSqlKey, Severity, Message) "
                 "values ('CertificationID = %1', 950, 'LegacyFreqID = 12', 'WARNING', 'Outside the band')").arg(cert));
    MakeCompChkTmp();
    BeginCertification(cert);
    form->Compliance = true;
    qint32 y = form->PrintLegacyFrequencies(900, 2000, "Detail", 1);
    std::vector<PageText> texts = AllTexts();
    const struct {
        const char* text;
        double x;
    } placed[] = {{"Legacy Data", 1500},      {"Legacy Frequencies", 2000},          {"Fixed Frequency:", 2500},
                  {"Tuned Frequency", 2500}, {"Legacy Emission Designators", 2000}, {"Emission Designator", 2500}};
    for (const auto& p : placed) {
        SCOPED_TRACE(p.text);
        const PageText* t = Find(texts, p.text);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->text.x, p.x);
        EXPECT_TRUE(t->text.bold);
    }
    bool emission = false;
    // endsWith allows for text in front of the designator, such as a class mark.
    for (const PageText& t : texts)
        emission = emission || (t.text.text.endsWith("16K0F3E") && t.text.x == 5000);
    EXPECT_TRUE(emission);
    // The two outputs exclude each other: where legacy frequencies are printed, the modes are not.
    EXPECT_FALSE(Find(texts, "Selected Modes"));
    EXPECT_GT(y, 2000);
    RecordsetPtr filed = Query("select compchk_msg from CompChkTmp");
    ASSERT_FALSE(filed->IsEOF());
    EXPECT_EQ(CStr(filed->Fields(0).Value()), "Outside the band");

    // Legacy data without frequencies: the requested modes instead, and all of them.
    form->vsPrinter().NewPage();
    const int page = form->vsPrinter().CurrentPage();
    y = form->PrintLegacyFrequencies(901, 2000, "Detail", 1);
    texts = AllTexts();
    const PageText* heading = Find(texts, "Selected Modes");
    ASSERT_TRUE(heading);
    // Find searches from page 1, but the first call printed no such heading, so the first hit has
    // to be on the new page.
    EXPECT_EQ(heading->page, page);
    EXPECT_FALSE(Find(texts, "Accepted Modes"));
}

TEST_F(StationSectionsTest, LinkModesChoiceKeepsAcceptedModesOnly)
{
    // Of certification 3's modes one is made unaccepted; the harbour radar has none accepted.
    Exec("update RequestedModes set Accepted = 0 where ReqModeID = 9");
    // Counts modes by the entry each leaves in the column at 10000: PRI, SEC, Yes or a text that
    // opens with a bracket.
    const auto modeLines = [&](int page) {
        int n = 0;
        for (const DrawnText& t : TextsOn(form->vsPrinter(), page))
            n += t.x == 10000 && (t.text == "PRI" || t.text == "SEC" || t.text == "Yes" || t.text.startsWith('['));
        return n;
    };
    BeginCertification(3);
    qint32 y = 2000;
    const int first = form->vsPrinter().CurrentPage();
    y = form->PrintLinkModes(y, "Detail", 1, "Requested");
    int requested = 0;
    // The table may run over several pages, so all pages from the first one on are added up. The
    // sum is taken before the accepted modes are printed, or they would be counted as well.
    for (int p = first; p <= form->vsPrinter().PageCount(); ++p)
        requested += modeLines(p);
    form->vsPrinter().NewPage();
    const int second = form->vsPrinter().CurrentPage();
    form->PrintLinkModes(2000, "Detail", 1, "Accepted");
    int accepted = 0;
    for (int p = second; p <= form->vsPrinter().PageCount(); ++p)
        accepted += modeLines(p);
    // Without this, a change that left the table empty would show only as a puzzling -1 in the
    // next check.
    EXPECT_GT(requested, 0);
    EXPECT_EQ(accepted, requested - 1);
    std::vector<DrawnText> texts = TextsOn(form->vsPrinter(), second);
    EXPECT_TRUE(FindText(texts, "Accepted Modes"));

    BeginCertification(CertificationIdOf("Harbor Approach Surveillance Radar"));
    // BeginCertification draws a border and header on the current page, so the new page comes
    // after it. That page starts blank, and anything found on it would come from PrintLinkModes.
    form->vsPrinter().NewPage();
    const int pages = form->vsPrinter().PageCount();
    // With no accepted mode there is no heading, no new page and no move down: the y of 3000 comes
    // back as it was.
    EXPECT_EQ(form->PrintLinkModes(3000, "Detail", 1, "Accepted"), 3000);
    EXPECT_EQ(form->vsPrinter().PageCount(), pages);
    EXPECT_TRUE(TextsOn(form->vsPrinter(), pages).empty());
}

TEST_F(StationSectionsTest, PdfWordsStandInTheirColumnsInsideTheBorder)
{
    BeginCertification(3);
    form->PrintStationDetail(1600, 0, 1, index);
    const QString pdf = dir.filePath("stations.pdf");
    ASSERT_TRUE(form->vsPrinter().WritePdf(pdf));
    const auto words = testsupport::PdfWords(pdf, 1);
    const struct {
        const char* word;
        double x;
    } placed[] = {{"Stations", 1500}, {"Transmitters", 2500}, {"Receivers", 2500}, {"Antennas", 2500}};
    for (const auto& p : placed) {
        SCOPED_TRACE(p.word);
        bool found = false;
        for (const auto& w : words)
            if (w.text == p.word) {
                found = true;
                // The PDF measures in points and the form in twips, 20 to the point: "Stations" at
                // 1500 is 75 points from the left. The tolerance of 40 twips is 2 points, and each
                // occurrence of the word on the page has to meet it.
                EXPECT_NEAR(w.xMin * 20, p.x, 40);
            }
        // Without this, a word missing from the PDF would pass, as the position check runs only on
        // a match.
        EXPECT_TRUE(found);
    }
    // Nothing on any page runs past the right border.
    for (int p = 1; p <= testsupport::PdfPageCount(pdf); ++p)
        for (const auto& w : testsupport::PdfWords(pdf, p)) {
            SCOPED_TRACE(QString("page %1: %2").arg(p).arg(w.text).toStdString());
            // 11825 is the right end of the page frame; one point is allowed beyond it, so a word
            // may reach 11845 twips, or 592.25 points.
            EXPECT_LE(w.xMax * 20, 11825 + 20);
        }
}

} // namespace
