// The full-record pages of transmitters, receivers and antennas: the Full Record Print driver's
// one page per distinct piece of equipment, a piece printed on its own, curve blocks with their
// pictures and findings, markings, and the modulation sections' rows.
#include "PdfRead.h"
#include "ReportFixture.h"

#include "platform/db/Connection.h"

namespace {

struct PictureCall {
    QString configuration, curveKey, recordName, recordKey, complianceKey;
};

class RecordPagesTest : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        RecordPageProcedures();
        frmPrinter::SetCurvePictureMaker([this](frmPrinter&, const QString& configuration, const QString& curveKey,
                                                const QString& recordName, const QString& recordKey,
                                                const QString& complianceKey, int w, int h) {
            pictures.push_back({configuration, curveKey, recordName, recordKey, complianceKey});
            QImage image(w / 10, h / 10, QImage::Format_RGB32);
            image.fill(Qt::white);
            return image;
        });
    }
    void TearDown() override
    {
        frmPrinter::SetCurvePictureMaker(nullptr);
        ReportFixture::TearDown();
    }
    void MakeTmpIndex() { index = OpenTmpIndex(); }
    // A report form of its own, with an empty document, for one record page.
    void NewForm()
    {
        form = std::make_unique<frmPrinter>();
        form->SetConnection(conn);
        form->SetDD_Dsp(dd.get());
        form->SetUnitsConverter(&converter);
        form->SetItemControls(controls.get());
        form->BorderLeft = 415;
        form->BorderRight = 11825;
        form->vsPrinter().StartDoc();
    }
    void AddFinding(const QString& recordKey, const QString& cplKey, int checkId = 900)
    {
        Exec(QString("insert into ComplianceCheck (ComplianceCheckID, Name, Category) values (%1, 'Check %1', 'Cat')")
                 .arg(checkId));
        Exec("insert into ComplianceResult (LogicalRecordSqlKey, ComplianceCheckID, CplSqlKey, Severity, Message) values (" +
             modAdoUtilities::SqlLiteral(Variant(recordKey)) + ", " + QString::number(checkId) + ", " +
             modAdoUtilities::SqlLiteral(Variant(cplKey)) + ", 'Error', 'Found on " + cplKey + "')");
    }
    // One equipment record printed on its own, as Print on a query window does.
    void PrintAlone(const QString& word, const QString& key)
    {
        form->SetLogicalRecordName(word);
        form->SetLogicalRecordSqlKey(key);
        form->TXPages = word == "Transmitter";
        form->RXPages = word == "Receiver";
        form->AntPages = word == "Antenna";
        form->CreatePages(QString());
    }
    // The Full Record Print (or the Summary Print) of a certification on a report form of its own.
    void PrintCertification(const QString& certificationId, bool summary)
    {
        form = std::make_unique<frmPrinter>();
        form->SetConnection(conn);
        form->SetDD_Dsp(dd.get());
        form->SetUnitsConverter(&converter);
        form->SetItemControls(controls.get());
        form->KyeLogin = true;
        form->SetLogicalRecordName("Certification");
        form->SetLogicalRecordSqlKey("CertificationID = " + certificationId);
        form->Setup();
        form->FullPrint = !summary;
        form->SummAll = summary;
        form->CreatePages("FRP");
    }
    void FullRecordPrint(int certificationId, bool compliance)
    {
        form->SetLogicalRecordName("Certification");
        form->SetLogicalRecordSqlKey(QString("CertificationID = %1").arg(certificationId));
        form->Setup();
        form->FullPrint = true;
        form->Compliance = compliance;
        form->CreatePages("FRP");
    }
    QString PageText(int page)
    {
        QStringList texts;
        for (const DrawnText& t : TextsOn(form->vsPrinter(), page))
            texts << t.text;
        return texts.join(" ");
    }
    int PageWith(const QString& text, int from = 1)
    {
        for (int p = from; p <= form->vsPrinter().PageCount(); ++p)
            if (FindText(TextsOn(form->vsPrinter(), p), text))
                return p;
        return 0;
    }
    bool HasFilledBandAt(int page, double y)
    {
        for (const print::PrintOp& op : form->vsPrinter().Page(page).ops)
            if (op.kind == print::PrintOp::Rect && op.y1 == y && op.y2 == y + 450 && op.x1 == 415 && op.x2 == 11825)
                return true;
        return false;
    }

    std::vector<PictureCall> pictures;
    RecordsetPtr index;
};

TEST_F(RecordPagesTest, MarkersCurveBlocksAndLetters)
{
    const std::pair<const char*, const char*> markers[] = {
        {"U", "(UNCLASSIFIED)"}, {"c", "(CONFIDENTIAL)"}, {"S", "(SECRET)"}, {"T", ""}, {"X", ""}, {"", ""}};
    for (const auto& [letter, marker] : markers) {
        SCOPED_TRACE(letter);
        EXPECT_EQ(frmPrinter::ClassMarker(letter), marker);
    }
    form->NextItemLetter(0);
    for (int i = 0; i < 26; ++i)
        form->NextItemLetter(-1);
    EXPECT_EQ(form->NextItemLetter(-1), "{");
    form->NextItemLetter(2);
    EXPECT_EQ(form->NextItemLetter(-1), "c");

    struct Block {
        double points;
        qint32 y;
        qint32 height;
        bool breaks;
    };
    const Block blocks[] = {{0, 2000, 3400, false},  {11, 2000, 3400, false}, {12, 2000, 3200, false},
                            {13, 2000, 3400, false}, {20, 2000, 4800, false}, {4, 10400, 3400, false},
                            {4, 10500, 3400, true}};
    for (const Block& b : blocks) {
        SCOPED_TRACE(QString("%1 points at %2").arg(b.points).arg(b.y).toStdString());
        const int pages = form->vsPrinter().PageCount();
        qint32 y = b.y;
        EXPECT_EQ(form->ReserveCurveBlock(b.points, y, "Transmitter"), b.height);
        EXPECT_EQ(form->vsPrinter().PageCount(), pages + (b.breaks ? 1 : 0));
        if (b.breaks)
            EXPECT_LT(y, 2000);
        else
            EXPECT_EQ(y, b.y);
    }
}

TEST_F(RecordPagesTest, FullRecordPrintGivesEachDistinctPieceOnePage)
{
    // Certification 3 holds transmitters 5, 4, 3, receivers 5, 4, 3 and antennas 7, 3, 4, some at
    // several stations.
    MakeCompChkTmp();
    AddFinding("CertificationID = 3", "TxID = 4");
    AddFinding("CertificationID = 3", "TxHarmonicCurveID = 4", 901);
    FullRecordPrint(3, true);
    EXPECT_EQ(RecordCalls(), (QStringList{"PrintTransmitterRecord Transmitter", "PrintTransmitterRecord Transmitter",
                                          "PrintTransmitterRecord Transmitter", "PrintReceiverRecord Receiver",
                                          "PrintReceiverRecord Receiver", "PrintReceiverRecord Receiver",
                                          "PrintAntennaRecord Antenna", "PrintAntennaRecord Antenna",
                                          "PrintAntennaRecord Antenna"}));
    EXPECT_FALSE(TableExists("TmpEquip"));
    // Transmitters by descending id text, each page beginning at y 1600 with its nomenclature.
    int page = 1;
    for (const char* nomen : {"RPT-160", "VTR-450", "VTR-150"}) {
        SCOPED_TRACE(nomen);
        const int next = page;
        for (page = next + 1; page <= form->vsPrinter().PageCount(); ++page)
            if (FindText(TextsOn(form->vsPrinter(), page), "Nomenclature:"))
                break;
        ASSERT_LE(page, form->vsPrinter().PageCount());
        const auto texts = TextsOn(form->vsPrinter(), page);
        const DrawnText* caption = FindText(texts, "Nomenclature:");
        EXPECT_EQ(caption->x, 600);
        EXPECT_EQ(caption->y, 1600);
        EXPECT_TRUE(PageText(page).contains("TRANSMITTER EQUIPMENT CHARACTERISTICS"));
        EXPECT_TRUE(PageText(page).contains(nomen));
    }
    EXPECT_GT(PageWith("RECEIVER EQUIPMENT CHARACTERISTICS", page), page);
    EXPECT_GT(PageWith("ANTENNA EQUIPMENT CHARACTERISTICS", page), page);
    // The findings of the record and of its curve are in the report, with the record's page.
    const int report = PageWith("COMPLIANCE CHECK REPORT");
    ASSERT_GT(report, 0);
    const QString reportText = PageText(report);
    EXPECT_TRUE(reportText.contains("Transmitter: ")) << reportText.toStdString();
    EXPECT_TRUE(reportText.contains("Harmonic Curve"));
    // The harmonic curve with findings is drawn with the limit curves of that check.
    bool withLimits = false;
    for (const PictureCall& c : pictures)
        withLimits = withLimits || (c.curveKey == "TxHarmonicCurveID = 4" && c.complianceKey == "ComplianceCheckID = 901" &&
                                    c.recordKey == "CertificationID = 3");
    EXPECT_TRUE(withLimits);
    // Every page carries one footer and the certification's class at least.
    for (int p = 2; p <= form->vsPrinter().PageCount(); ++p)
        EXPECT_TRUE(PageText(p).contains(form->HighLevelName)) << p << " " << form->HighLevelName.toStdString();
}

TEST_F(RecordPagesTest, TransmitterOnItsOwnShowsCurvesAndItsFooter)
{
    PrintAlone("Transmitter", "TxID = 3");
    ASSERT_EQ(RecordCalls(), QStringList{"PrintTransmitterRecord Transmitter"});
    const int first = PageWith("TRANSMITTER EQUIPMENT CHARACTERISTICS");
    ASSERT_GT(first, 0);
    const auto firstTexts = TextsOn(form->vsPrinter(), first);  // kept while nomen points into it
    const DrawnText* nomen = FindText(firstTexts, "Nomenclature:");
    ASSERT_TRUE(nomen);
    EXPECT_EQ(nomen->y, 1600);
    // Both harmonic curves, each with its picture beside the point table.
    int harmonic = 0;
    for (const PictureCall& c : pictures)
        harmonic += c.configuration == "HarmonicCurve";
    EXPECT_EQ(harmonic, 2);
    EXPECT_EQ(form->FooterDrawnOnPage, form->vsPrinter().CurrentPage());
    for (const print::PrintOp& op : form->vsPrinter().Page(first).ops)
        if (op.kind == print::PrintOp::Picture) {
            EXPECT_EQ(op.x1, 6600);
            EXPECT_EQ(op.x2 - op.x1, 4000);
            EXPECT_EQ(op.y2 - op.y1, 3000);
        }
}

TEST_F(RecordPagesTest, StandAloneTransmitterPrintsItsCurves)
{
    Exec("insert into Transmitter (TxID, TxNomenclature) values (900, 'LONE-1')");
    Exec("insert into TxHarmonicCurve (TxHarmonicCurveID, TxID, CurveType, MsrCalc, Factor) values (900, 900, 'TXHARM', 'M', 2)");
    for (int i = 0; i < 4; ++i)
        Exec(QString("insert into TxHarmonicCurvePt (TxHarmonicCurvePtID, TxHarmonicCurveID, Offset, Value) values "
                     "(%1, 900, %2, %3)").arg(900 + i).arg(i * 1000000).arg(-10 * i));
    PrintAlone("Transmitter", "TxID = 900");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].curveKey, "TxHarmonicCurveID = 900");
    const int page = PageWith("TRANSMITTER EQUIPMENT CHARACTERISTICS");
    const QString text = PageText(page);
    EXPECT_TRUE(text.contains("HARMONIC CURVE")) << text.toStdString();
    EXPECT_TRUE(text.contains("(UNCLASSIFIED)"));
}

// Each frequency shows its own emission designators, each designator its own modulations and
// fundamental curves, in the order the tables give them, however the rows were entered.
TEST_F(RecordPagesTest, ChildRowsFollowTheirOwnParents)
{
    Exec("insert into Transmitter (TxID, TxNomenclature) values (901, 'TWO-FREQ-1')");
    Exec("insert into TxFreq (TxFreqID, TxID, FixedFreq, FixedFreqInd) values (901, 901, 150000000, 1)");
    Exec("insert into TxFreq (TxFreqID, TxID, FixedFreq, FixedFreqInd) values (902, 901, 160000000, 1)");
    // designator, its frequency, its fundamental curve
    struct Row { int id; int freq; const char* emDes; };
    const Row rows[] = {{901, 901, "16K0F3E"}, {902, 902, "25K0F3E"}, {903, 901, "11K2F3E"}};
    for (const Row& r : rows) {
        Exec(QString("insert into TxEmDes (TxEmDesID, TxFreqID, EmDes) values (%1, %2, '%3')").arg(r.id).arg(r.freq).arg(r.emDes));
        Exec(QString("insert into TxModulations (ModID, TxEmDesID, MsrCalc) values (%1, %1, 'M')").arg(r.id));
        Exec(QString("insert into TxFundamentalCurve (TxFundamentalCurveID, ModID, CurveType, MsrCalc) values "
                     "(%1, %1, 'RFSPCT', 'M')").arg(r.id));
        for (int i = 0; i < 2; ++i)
            Exec(QString("insert into TxFundamentalCurvePt (TxFundamentalCurvePtID, TxFundamentalCurveID, Offset, Value) "
                         "values (%1, %2, %3, %4)").arg(r.id * 10 + i).arg(r.id).arg(i * 1000000).arg(-10 * i));
    }
    PrintAlone("Transmitter", "TxID = 901");
    std::vector<QString> curves;
    for (const PictureCall& c : pictures)
        if (c.configuration == "RFFundamentalCurve")
            curves.push_back(c.curveKey);
    EXPECT_EQ(curves, (std::vector<QString>{"TxFundamentalCurveID = 901", "TxFundamentalCurveID = 903",
                                             "TxFundamentalCurveID = 902"}));
    QString all;
    for (int page = 1; page <= form->vsPrinter().PageCount(); ++page)
        all += PageText(page) + u' ';
    const char* const order[] = {"150", "16K0F3E", "11K2F3E", "160", "25K0F3E"};
    qsizetype at = all.indexOf("Fixed Frequency:");
    ASSERT_GE(at, 0);
    for (const char* text : order) {
        SCOPED_TRACE(text);
        const qsizetype next = all.indexOf(QLatin1String(text), at);
        EXPECT_GT(next, at) << all.toStdString();
        at = std::max(at, next);
    }
}

TEST_F(RecordPagesTest, TopSecretRecordAndCurveKeepTheirMarking)
{
    Exec("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) values "
         "('Transmitter', 'TxID = 3', 'TxNomenclature', 'TxID = 3', 4)");
    Exec("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) values "
         "('TxHarmonicCurve', 'TxHarmonicCurveID = 4', 'CurveType', 'TxID = 3', 4)");
    MakeTmpIndex();
    form->SetLogicalRecordName("Transmitter");
    form->SetLogicalRecordSqlKey("TxID = 3");
    form->DrawPageBorder();
    form->PrintPageHeader("TX", 4);
    qint32 y = 0;
    form->PrintTransmitterRecord(Query("select * from Transmitter where TxID = 3"), "Transmitter", 2000, 4, 0, index, y);
    index->Requery();
    ASSERT_FALSE(index->IsEOF());
    EXPECT_EQ(CStr(index->Fields("EqClass").Value()), "TOP SECRET");
    EXPECT_EQ(CStr(index->Fields("PageType").Value()), "Detail Transmitters");
    EXPECT_EQ(CStr(index->Fields("AppTitle").Value()).left(1), " ");
    bool marked = false;
    for (int p = 1; p <= form->vsPrinter().PageCount(); ++p)
        marked = marked || PageText(p).contains("(TOP SECRET)");
    EXPECT_TRUE(marked);
}

TEST_F(RecordPagesTest, CurvePictureFindsItsFindingsWhateverTheCase)
{
    form->CertificationId = Variant(2);
    AddFinding("CertificationID = 2", "RfSelectCurveID = 2", 905);
    form->PrintCurvePicture("RFSelectCurveID = 2", "RFSelectCurve", 6600, 2000, true);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].complianceKey, "ComplianceCheckID = 905");
    EXPECT_EQ(pictures[0].recordKey, "CertificationID = 2");
    // No findings: a beep and the curve alone; the flag off: the curve alone and no beep.
    form->PrintCurvePicture("RFSelectCurveID = 1", "RFSelectCurve", 6600, 2000, true);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_TRUE(pictures[1].complianceKey.isEmpty());
    ASSERT_TRUE(dialogs.Last());
    EXPECT_EQ(dialogs.Last()->kind, "Beep");
    const auto shown = dialogs.Shown().size();
    form->PrintCurvePicture("RFSelectCurveID = 2", "RFSelectCurve", 6600, 2000, false);
    EXPECT_TRUE(pictures[2].complianceKey.isEmpty());
    EXPECT_EQ(dialogs.Shown().size(), shown);
    // The picture's top edge is 100 below the y given.
    const auto& ops = form->vsPrinter().Page(1).ops;
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops.back().kind, print::PrintOp::Picture);
    EXPECT_EQ(ops.back().y1, 2100);
}

TEST_F(RecordPagesTest, OrganisationRowsOnlyWithTheOrganisationLogin)
{
    for (bool kye : {false, true}) {
        SCOPED_TRACE(kye);
        form = std::make_unique<frmPrinter>();
        form->SetConnection(conn);
        form->SetDD_Dsp(dd.get());
        form->SetItemControls(controls.get());
        form->BorderLeft = 415;
        form->BorderRight = 11825;
        form->vsPrinter().StartDoc();
        form->KyeLogin = kye;
        form->SetLogicalRecordName("Transmitter");
        form->SetLogicalRecordSqlKey("TxID = 1");
        form->DrawPageBorder();
        form->PrintPageHeader("TX", 1);
        qint32 y = 0;
        form->PrintTransmitterRecord(Query("select * from Transmitter where TxID = 1"), "Transmitter", 2000, 1, 0,
                                     nullptr, y);
        QString all;
        for (int p = 1; p <= form->vsPrinter().PageCount(); ++p)
            all += PageText(p);
        EXPECT_EQ(all.contains("Other Nomenclature:"), kye);
        EXPECT_EQ(all.contains("Remark(s)"), kye);
        EXPECT_EQ(all.contains("Upper Limit:"), kye);
        EXPECT_EQ(all.contains("Power:"), !kye);
        EXPECT_TRUE(all.contains("FREQUENCIES"));
        EXPECT_TRUE(all.contains("EMISSION DESIGNATORS"));
    }
}

// The installations print in the order they were stored, not in the alphabetical order of the
// table's key.
TEST_F(RecordPagesTest, InstallationsPrintInTheirStoredOrder)
{
    const QStringList stored = {"Tower base shelter", "Rooftop cabinet", "Annex"};
    for (bool tx : {true, false}) {
        SCOPED_TRACE(tx ? "transmitter" : "receiver");
        const QString word = tx ? "Transmitter" : "Receiver";
        const QString idField = tx ? "TxID" : "RxID";
        const QString table = tx ? "TxInstallation" : "RxInstallation";
        Exec(QString("insert into %1 (%2, %3) values (910, 'ORDER-1')").arg(word, idField, tx ? "TxNomenclature" : "RxNomenclature"));
        for (const QString& place : stored)
            Exec(QString("insert into %1 (%2, %1) values (910, '%3')").arg(table, idField, place));
        NewForm();
        form->KyeLogin = true;
        form->SetLogicalRecordName(word);
        form->SetLogicalRecordSqlKey(idField + " = 910");
        form->DrawPageBorder();
        form->PrintPageHeader(tx ? "TX" : "Receiver", 1);
        const RecordsetPtr row = Query(QString("select * from %1 where %2 = 910").arg(word, idField));
        qint32 y = 0;
        if (tx)
            form->PrintTransmitterRecord(row, word, 2000, 1, 0, nullptr, y);
        else
            form->PrintReceiverRecord(row, word, 2000, 1, 0, nullptr, y);
        QStringList printed;
        for (int p = 1; p <= form->vsPrinter().PageCount(); ++p)
            for (const DrawnText& t : TextsOn(form->vsPrinter(), p))
                for (const QString& place : stored)
                    if (t.x == 6600 && t.text.endsWith(place))
                        printed << place;
        EXPECT_EQ(printed.join(" | ").toStdString(), stored.join(" | ").toStdString());
    }
}

// A date stored as a blank text reads as no date: the import date is left out as when it is
// Null, and the last modification prints its time zone alone where the page prints it always.
TEST_F(RecordPagesTest, BlankStoredDatesReadAsNoDate)
{
    struct Page {
        const char* word;
        const char* idField;
        const char* kind;
        const char* lastMod;   // the value after "Date/Time Last Mod.:", "" for none
    };
    for (const Page& page : {Page{"Transmitter", "TxID", "TX", ""}, Page{"Receiver", "RxID", "Receiver", " (GMT)"},
                             Page{"Antenna", "AntID", "Antenna", " (GMT)"}}) {
        SCOPED_TRACE(page.word);
        Exec(QString("update %1 set DateOfImport = ' ', Timestamp = '' where %2 = 1").arg(page.word, page.idField));
        NewForm();
        form->SetLogicalRecordName(page.word);
        form->SetLogicalRecordSqlKey(QString("%1 = 1").arg(page.idField));
        form->DrawPageBorder();
        form->PrintPageHeader(page.kind, 1);
        const RecordsetPtr row = Query(QString("select * from %1 where %2 = 1").arg(page.word, page.idField));
        qint32 y = 0;
        if (QByteArray(page.word) == "Transmitter")
            form->PrintTransmitterRecord(row, page.word, 2000, 1, 0, nullptr, y);
        else if (QByteArray(page.word) == "Receiver")
            form->PrintReceiverRecord(row, page.word, 2000, 1, 0, nullptr, y);
        else
            form->PrintAntennaRecord(row, "", 2000, 1, Variant(0), nullptr);
        const auto texts = TextsOn(form->vsPrinter(), 1);
        const DrawnText* imported = FindText(texts, "Date of Import:");
        const DrawnText* modified = FindText(texts, "Date/Time Last Mod.:");
        ASSERT_TRUE(imported && modified);
        QStringList importValue, modValue;
        for (const DrawnText& t : texts) {
            if (t.y == imported->y && t.x == 2500)
                importValue << t.text;
            if (t.y == modified->y && t.x == 8700)
                modValue << t.text;
        }
        EXPECT_EQ(importValue.join("|").toStdString(), "");
        EXPECT_EQ(modValue.join("|").toStdString(), page.lastMod);
    }
}

TEST_F(RecordPagesTest, AntennaPageLayout)
{
    form->SetLogicalRecordName("Antenna");
    form->SetLogicalRecordSqlKey("AntID = 1");
    form->DrawPageBorder();
    form->PrintPageHeader("Antenna", 1);
    const qint32 end = form->PrintAntennaRecord(Query("select * from Antenna where AntID = 1"), "", 2000, 1, Variant(0),
                                                nullptr);
    EXPECT_GT(end, 1600);
    const auto texts = TextsOn(form->vsPrinter(), 1);
    struct At {
        const char* text;
        double x;
    };
    for (const At& a : {At{"Nomenclature:", 600}, At{"Manufacturer:", 6600}, At{"DARE Approval Status:", 600},
                        At{"Coordination ID:", 6600}, At{"Model Name:", 600}, At{"Antenna Type:", 6600},
                        At{"Lower Frequency Limit:", 600}, At{"Polarization:", 600}, At{"Horizontal:", 600},
                        At{"Vertical:", 6600}, At{"Main Beam:", 600}}) {
        SCOPED_TRACE(a.text);
        const DrawnText* t = FindText(texts, a.text);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->x, a.x);
        EXPECT_TRUE(t->bold);
    }
    EXPECT_EQ(FindText(texts, "Nomenclature:")->y, 1600);
    // Each band is a filled box across the page, its title centred in Arial bold 12 pt.
    for (const char* band : {"FREQUENCIES", "ANTENNA CHARACTERISTICS", "BEAMWIDTH", "SCAN CHARACTERISTICS", "GAIN"}) {
        SCOPED_TRACE(band);
        const DrawnText* t = FindText(texts, band);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->size, 12);
        EXPECT_TRUE(HasFilledBandAt(1, t->y));
    }
    // The first row's divider runs from y 1400; the page printed on its own closes with its footer.
    // Rows are two lines from rule to rule; the first one's divider runs from y 1400.
    EXPECT_TRUE(HasLine(form->vsPrinter(), 1, 6500, 1400, 6500, 2050));
    EXPECT_TRUE(HasLine(form->vsPrinter(), 1, 415, 2050, 11825, 2050));
    EXPECT_EQ(form->FooterDrawnOnPage, form->vsPrinter().CurrentPage());
}

TEST_F(RecordPagesTest, ReceiverPageRowsAndCurves)
{
    form->SetLogicalRecordName("Receiver");
    form->SetLogicalRecordSqlKey("RxID = 1");
    form->DrawPageBorder();
    form->PrintPageHeader("Receiver", 1);
    qint32 y = 0;
    form->PrintReceiverRecord(Query("select * from Receiver where RxID = 1"), "Receiver", 2000, 1, 0, nullptr, y);
    QString all;
    for (int p = 1; p <= form->vsPrinter().PageCount(); ++p)
        all += PageText(p) + " ";
    for (const char* text : {"Nomenclature:", "Homodyne:", "Tuning Range:", "Tuning Increment:", "Freq. Stability:",
                             "EMISSION DESIGNATORS", "Sensitivities", "Em. Designator: ", "Perf. Crit.:",
                             "RF SELECTIVITY CURVE", "Atten.", "Offset (Fo)"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(all.contains(text));
    }
    bool rf = false;
    for (const PictureCall& c : pictures)
        rf = rf || (c.configuration == "RFSelectCurve" && c.curveKey == "RFSelectCurveID = 1");
    EXPECT_TRUE(rf);
}

TEST_F(RecordPagesTest, ModulationSectionsRulesAndBreaks)
{
    // A modulation row without any of the sections' fields still takes six line steps.
    Exec("insert into TxModulations (ModID, TxEmDesID) values (900, 1)");
    RecordsetPtr empty = Query("select * from TxModulations where ModID = 900");
    form->DrawPageBorder();
    form->PrintPageHeader("Transmitter", 1);
    form->SectionTopY = 3000;
    qint32 y = 4000;
    y = form->PrintSpreadSpectrumSection(empty, y);
    EXPECT_EQ(y, 4225);
    EXPECT_TRUE(HasLine(form->vsPrinter(), 1, 415, 4225, 11825, 4225));
    EXPECT_TRUE(HasLine(form->vsPrinter(), 1, 6500, 3000, 6500, 4225));
    y = form->PrintDigitalModSection(empty, y);
    y = form->PrintAngleModSection(empty, y);
    y = form->PrintPulseModSection(empty, y);
    y = form->PrintFreqHoppingSection(empty, y);
    EXPECT_EQ(y, 4000 + 6 * 225);

    // Rows of the sections, each with its captions, values and closing rule.
    struct Row {
        const char* set;
        const char* caption;
        double captionX;
        qint32 endY;   // after the five sections, from y 4000
    };
    const Row rows[] = {
        {"InfoDataRate = 5", "Information Data Rate:", 6600, 4000 + 7 * 225},
        {"SpreadSpecChipRate = 5, InfoDataRate = 5", "Spread Spectrum Chip Rate:", 600, 4000 + 8 * 225},
        {"DigBitRate = 9600", "Digital Bit Rate:", 6600, 4000 + 7 * 225},
        {"AngleDevRatio = 2", "Deviation Ratio:", 600, 4000 + 7 * 225},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.caption);
        Exec(QString("update TxModulations set %1 where ModID = 900").arg(r.set));
        form->vsPrinter().NewPage();
        const int page = form->vsPrinter().CurrentPage();
        qint32 at = 4000;
        RecordsetPtr m = Query("select * from TxModulations where ModID = 900");
        for (auto section : {&frmPrinter::PrintSpreadSpectrumSection, &frmPrinter::PrintDigitalModSection,
                             &frmPrinter::PrintAngleModSection, &frmPrinter::PrintPulseModSection,
                             &frmPrinter::PrintFreqHoppingSection})
            at = (form.get()->*section)(m, at);
        const auto pageTexts = TextsOn(form->vsPrinter(), page);  // kept while t points into it
        const DrawnText* t = FindText(pageTexts, r.caption);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->x, r.captionX);
        EXPECT_TRUE(t->bold);
        EXPECT_EQ(at, r.endY);
        Exec("update TxModulations set SpreadSpecChipRate = NULL, InfoDataRate = NULL, DigBitRate = NULL, "
             "AngleDevRatio = NULL where ModID = 900");
    }

    // A row that starts too low for its pair begins a new page with a rule at its first line.
    Exec("update TxModulations set SpreadSpecChipRate = 5 where ModID = 900");
    const int pages = form->vsPrinter().PageCount();
    qint32 low = 13500;
    low = form->PrintSpreadSpectrumSection(Query("select * from TxModulations where ModID = 900"), low);
    EXPECT_EQ(form->vsPrinter().PageCount(), pages + 1);
    EXPECT_LT(low, 3000);
}

} // namespace

namespace {

TEST_F(RecordPagesTest, PdfCaptionsAndMarkings)
{
    FullRecordPrint(1, false);
    const QString pdf = dir.filePath("frp.pdf");
    ASSERT_TRUE(form->vsPrinter().WritePdf(pdf));
    const int pages = testsupport::PdfPageCount(pdf);
    ASSERT_EQ(pages, form->vsPrinter().PageCount());
    int recordPages = 0;
    for (int p = 2; p <= pages; ++p) {
        const auto words = testsupport::PdfWords(pdf, p);
        int classWords = 0;
        int versions = 0;
        for (const auto& w : words) {
            classWords += w.text == "UNCLASSIFIED";
            versions += w.text == "KAVLO";
        }
        SCOPED_TRACE(p);
        // The class name in header and footer, and one footer.
        EXPECT_GE(classWords, 2);
        EXPECT_LE(versions, 1);
        for (const auto& w : words) {
            // A value close behind its caption may join it into one word.
            if (!w.text.startsWith("Nomenclature:"))
                continue;
            ++recordPages;
            EXPECT_NEAR(w.xMin * 20, 600, 40);
            EXPECT_NEAR(w.yMin * 20, 1600 - 60, 200);
            for (const auto& m : words) {
                if (m.text == "Manufacturer:") {
                    EXPECT_NEAR(m.xMin * 20, 6600, 40);
                }
            }
        }
    }
    EXPECT_EQ(recordPages, 3);
}

// A value with its unit, a range, a bandwidth under its designator's marker, a selected mode's
// frequency under its transmitter frequency's class: one marker each, never below its own class.
TEST_F(RecordPagesTest, EveryValueCarriesOneMarker)
{
    for (RecordsetPtr certs = Query("select CertificationID, System from Certification order by CertificationID");
         !certs->IsEOF(); certs->MoveNext()) {
        for (const bool summary : {false, true}) {
            const QString system = CStr(certs->Fields("System").Value());
            SCOPED_TRACE(system.toStdString() + (summary ? " summary" : " full"));
            PrintCertification(CStr(certs->Fields("CertificationID").Value()), summary);
            const QStringList inside = MarkersInsideValues(form->vsPrinter());
            EXPECT_TRUE(inside.isEmpty()) << inside.join("\n").toStdString();
            if (system != "Harbor Approach Surveillance Radar")
                continue;
            // The radar's mode holds its frequency as confidential, its transmitter frequency does not.
            EXPECT_GT(PageWith("(C) 2800.000 MHz"), 0) << "the SELECTED MODES line";
            if (summary)
                continue;
            // The radar's receiver: its stability with its unit, its bandwidth under one marker.
            QStringList pages;
            for (int p = 1; p <= form->vsPrinter().PageCount(); ++p)
                pages << PageText(p);
            const QString text = pages.join(" ");
            EXPECT_TRUE(text.contains("Necessary BW: (U) 3000 kHz")) << text.toStdString();
            EXPECT_TRUE(text.contains("Freq. Stability: (U) 100 Parts per million")) << text.toStdString();
        }
    }
}

// No text of the full record print or the summary leaves its box on the demo data: an
// attachment's date, explanations across both columns, long captions before their values,
// captions before their colons.
TEST_F(RecordPagesTest, EveryTextStaysInsideItsBox)
{
    for (RecordsetPtr certs = Query("select CertificationID, System from Certification order by CertificationID");
         !certs->IsEOF(); certs->MoveNext()) {
        for (const bool summary : {false, true}) {
            SCOPED_TRACE(CStr(certs->Fields("System").Value()).toStdString() + (summary ? " summary" : " full"));
            PrintCertification(CStr(certs->Fields("CertificationID").Value()), summary);
            for (int p = 1; p <= form->vsPrinter().PageCount(); ++p) {
                SCOPED_TRACE(p);
                const QStringList faults = TextsOutsideTheirBoxes(form->vsPrinter(), p);
                EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
            }
        }
    }
}

TEST_F(RecordPagesTest, LongValuesWrapInsideTheBorder)
{
    // A memo value whose column width runs past the border at its x, and a plain right-column
    // value longer than the room left of the border.
    const QString maker = "Northern Hemisphere Consolidated Radio and Microwave Communications Manufacturing";
    Exec("update Transmitter set TxManufacturer = '" + maker + "', TxOutputDevice = 'Travelling wave tube "
         "amplifier, solid state driver', TxTuneMethod = 'Microprocessor Controlled Synthesizer and Override' "
         "where TxID = 3");
    PrintAlone("Transmitter", "TxID = 3");
    const QString pdf = dir.filePath("long.pdf");
    ASSERT_TRUE(form->vsPrinter().WritePdf(pdf));
    QStringList all;
    for (int p = 1; p <= testsupport::PdfPageCount(pdf); ++p)
        for (const auto& w : testsupport::PdfWords(pdf, p)) {
            SCOPED_TRACE(QString("page %1: %2").arg(p).arg(w.text).toStdString());
            EXPECT_LE(w.xMax * 20, 11825 + 20);
            all << w.text;
        }
    // Nothing is cut off: every word is printed.
    const QString text = all.join(' ');
    for (const QString& word : (maker + " Override driver").split(' ')) {
        SCOPED_TRACE(word.toStdString());
        EXPECT_TRUE(text.contains(word));
    }
}

} // namespace

namespace {

// A transmitter whose last modulation curve ends at the page's foot: the record ends on that page,
// and no page of the printout is left holding only its frame (heading, marking and footer).
TEST_F(RecordPagesTest, NoPageOfTheFullRecordPrintHoldsOnlyItsFrame)
{
    RecordsetPtr cert = Query("select CertificationID from Certification where System = 'Polar Ground Station C-band Terminal'");
    ASSERT_FALSE(cert->IsEOF());
    FullRecordPrint(CLng(cert->Fields("CertificationID").Value()), false);
    const QString pdf = dir.filePath("polar.pdf");
    ASSERT_TRUE(form->vsPrinter().WritePdf(pdf));
    const int pages = testsupport::PdfPageCount(pdf);
    ASSERT_GT(pages, 5);
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        // Words between the page's heading band and its footer.
        QStringList body;
        for (const auto& w : testsupport::PdfWords(pdf, p))
            if (w.yMin * 20 > 1500 && w.yMax * 20 < 14300)
                body << w.text;
        EXPECT_FALSE(body.isEmpty());
    }
}

} // namespace
