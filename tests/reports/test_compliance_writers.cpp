// The compliance report form's own page writers, called as their flags would call them: the
// regulator's page and its stage areas, the data overflow page, the transmitter, receiver and
// antenna application pages and the certificate heading, each against the report form's page.
#include "ReportFixture.h"

#include "reports/ComplianceReportForm.h"

#include <QSet>

namespace {

// The tests compare two forms run against the same database: frmCompChkRpt, whose writers are
// under test, and frmPrinter, whose page serves as the yardstick. A test usually changes some
// rows, builds a form with Form, calls one writer, and then reads back what was drawn and what
// went to the PrintOverflow table.
class ComplianceWritersTest : public ReportFixture {
protected:
    // A form of that kind set up as its opener sets it up, on the certification with that id.
    std::unique_ptr<frmPrinter> Form(bool compliance, int certificationId = 1)
    {
        // Both kinds are held through the frmPrinter type, so a test can run the same calls on
        // either, and a compliance writer is reached through this pointer where the method is
        // virtual.
        std::unique_ptr<frmPrinter> f;
        if (compliance)
            f = std::make_unique<frmCompChkRpt>();
        else
            f = std::make_unique<frmPrinter>();
        f->SetConnection(conn);
        f->SetDD_Dsp(dd.get());
        f->SetItemControls(controls.get());
        f->SetUnitsConverter(&converter);
        f->SetLogicalRecordName("Certification");
        f->SetLogicalRecordSqlKey("CertificationID = " + QString::number(certificationId));
        f->Setup();
        // The borders are set after Setup, so whatever Setup leaves in them is replaced. The rules
        // the tests look for end at these same x values, as in "415,1700-11825,1700".
        f->BorderLeft = 415;
        f->BorderRight = 11825;
        f->PageNumber = 1;
        f->CertificationId = Variant(certificationId);
        // The document is opened here because the tests call a page writer directly, without the
        // driver that would otherwise come first.
        f->vsPrinter().StartDoc();
        return f;
    }
    // Looks up a row's key by its name, so the tests hold no key numbers for these rows. With
    // several matches the first row counts. With none the result is an empty string, which would
    // leave the SQL built from it with nothing behind its "=".
    QString Id(const QString& table, const QString& idField, const QString& nameField, const QString& name)
    {
        RecordsetPtr rs = Query("select " + idField + " from " + table + " where " + nameField + " = " +
                                modAdoUtilities::SqlLiteral(Variant(name)));
        return rs->IsEOF() ? QString() : CStr(rs->Fields(idField).Value());
    }
    // The equipment page of that row as the page driver calls it, on page 1.
    void EquipmentPage(frmPrinter& f, const QString& table, const QString& id)
    {
        // Any table name other than Transmitter or Receiver is taken as Antenna, here and in the
        // choice of writer below.
        const QString idField = table == "Transmitter" ? "TxID" : table == "Receiver" ? "RxID" : "AntID";
        RecordsetPtr rs = Query("select * from " + table + " where " + idField + " = " + id);
        // A fatal assertion ends just this helper, not the test that called it, so a missing row
        // shows up as this failure followed by failures about an empty page.
        ASSERT_FALSE(rs->IsEOF());
        if (table == "Transmitter")
            f.PrintTransmitterPages(rs);
        else if (table == "Receiver")
            f.PrintReceiverPages(rs);
        else
            f.PrintAntennaPages(rs);
    }
    // The item numbers of the rows now in PrintOverflow, in key order and with repeats. The table
    // is shared by both forms, so a test that needs the first form's rows has to read them before
    // the second form prints.
    QList<int> OverflowItems()
    {
        QList<int> items;
        for (RecordsetPtr rs = Query("select ItemNum from PrintOverflow order by ItemKey"); !rs->IsEOF(); rs->MoveNext())
            items << int(CLng(rs->Fields("ItemNum").Value()));
        return items;
    }
    // The texts stored for one item in key order. Tests compare the whole list, so a row left over
    // from an earlier run would show as an extra entry.
    QStringList OverflowData(int item)
    {
        QStringList rows;
        for (RecordsetPtr rs = Query("select ItemData from PrintOverflow where ItemNum = " + QString::number(item) +
                                     " order by ItemKey");
             !rs->IsEOF(); rs->MoveNext())
            rows << CStr(rs->Fields("ItemData").Value());
        return rows;
    }
    // The captions of a page (its bold texts) with their places, "text@x,y".
    static QSet<QString> Captions(const print::PrintDoc& doc, int page = 1)
    {
        QSet<QString> out;
        for (const DrawnText& t : TextsOn(doc, page))
            if (t.bold && !t.text.trimmed().isEmpty())
                out.insert(QString("%1@%2,%3").arg(t.text).arg(t.x).arg(t.y));
        return out;
    }
    // Rules as "x1,y1-x2,y2". The ends are kept in the order drawn, so a rule drawn from right to
    // left would be a different entry from the same rule drawn left to right.
    static QSet<QString> Lines(const print::PrintDoc& doc, int page = 1)
    {
        QSet<QString> out;
        for (const print::PrintOp& op : doc.Page(page).ops)
            if (op.kind == print::PrintOp::Line)
                out.insert(QString("%1,%2-%3,%4").arg(op.x1).arg(op.y1).arg(op.x2).arg(op.y2));
        return out;
    }
    // Texts of the whole document, page after page, repeats kept, so that a test can count how
    // often a heading was drawn.
    static QStringList AllTexts(const print::PrintDoc& doc)
    {
        QStringList out;
        for (int p = 1; p <= doc.PageCount(); ++p)
            for (const DrawnText& t : TextsOn(doc, p))
                out << t.text;
        return out;
    }
    // A class mark "(U) " and then exactly `after`.
    static bool IsMark(const QString& text, const QString& after)
    {
        return text.size() == 4 + after.size() && text.contains(QRegularExpression(R"(^\([UCST]\) )")) &&
               text.mid(4) == after;
    }
    // Finds a text by its exact coordinates, without tolerance; the first one drawn there wins.
    // The pointer leads into the vector passed in, so callers keep that vector in a local variable
    // for as long as they use the result.
    static const DrawnText* At(const std::vector<DrawnText>& texts, double x, double y)
    {
        for (const DrawnText& t : texts)
            if (t.x == x && t.y == y)
                return &t;
        return nullptr;
    }
};

TEST_F(ComplianceWritersTest, TransmitterPageWritesTheClassMarksOfItsLongValues)
{
    const QString tx = Id("Transmitter", "TxID", "TxNomenclature", "MRL-7000");
    // Twenty times ten characters less the trailing blank gives 199. The fixed words LONG NAME
    // also make it easy to spot any part of the value that reaches the page.
    const QString longText = QString("LONG NAME ").repeated(20).trimmed();
    conn->Execute(QString("update Transmitter set TxNomenclature = 'MRL-7000 %1', TxModel = 'MRL-7000/6G %1', "
                          "TxManufacturer = 'Northfield %1', TxFilterType = 'Waveguide %1' where TxID = %2")
                      .arg(longText, tx));
    auto report = Form(false);
    EquipmentPage(*report, "Transmitter", tx);
    // Read before the compliance form prints, because that run uses the same table. The check
    // below expects items 1 and 2 to be absent after it, so the report form's rows must be gone by
    // then.
    const QList<int> reportOverflow = OverflowItems();
    auto compliance = Form(true);
    EquipmentPage(*compliance, "Transmitter", tx);
    // The report form sends the long values to the overflow page; this form writes their marks.
    EXPECT_TRUE(reportOverflow.contains(1) && reportOverflow.contains(2));
    // Items 1, 2 and 10 are those whose long values this form replaces with a mark, so they may
    // leave no overflow row either.
    for (int item : {1, 2, 10})
        EXPECT_FALSE(OverflowItems().contains(item)) << item;
    const auto texts = TextsOn(compliance->vsPrinter(), 1);
    ASSERT_TRUE(At(texts, 500, 1700));
    EXPECT_TRUE(IsMark(At(texts, 500, 1700)->text, ""));    // item 1
    ASSERT_TRUE(At(texts, 6100, 1700));
    EXPECT_TRUE(IsMark(At(texts, 6100, 1700)->text, " "));   // item 2
    for (const DrawnText& t : texts) {
        EXPECT_FALSE(t.text.contains("LONG NAME")) << t.text.toStdString();
        EXPECT_NE(t.text, "(See Data Overflow Page)");
    }
    // Items 8 and 17 lose their captions; every other caption and every rule stays in its place.
    QSet<QString> expected = Captions(report->vsPrinter());
    QSet<QString> dropped;
    for (const QString& c : expected)
        if (c.startsWith("8.  EMISSION DESIGNATORS@") || c.startsWith("17.  DEVIATION RATIO@"))
            dropped.insert(c);
    // Makes sure the report form did print both captions. Without this, a report page lacking them
    // would let the comparison below pass without showing that the compliance form leaves anything
    // out.
    EXPECT_EQ(dropped.size(), 2);
    EXPECT_EQ(Captions(compliance->vsPrinter()), expected - dropped);
    EXPECT_EQ(Lines(compliance->vsPrinter()), Lines(report->vsPrinter()));
    // Item 10's mark stands where the report form writes it.
    const DrawnText* filterCaption = FindText(texts, "10.  FILTER EMPLOYED");
    ASSERT_TRUE(filterCaption);
    ASSERT_TRUE(At(texts, 500, filterCaption->y + 200));
    EXPECT_TRUE(IsMark(At(texts, 500, filterCaption->y + 200)->text, ""));
}

TEST_F(ComplianceWritersTest, TransmitterPageNamesSixRadarTypes)
{
    const QString tx = Id("Transmitter", "TxID", "TxNomenclature", "SR-2700");
    // Sets the radar type on every modulation row of this transmitter, reached through its
    // frequencies and emission designators, so it does not matter which of the rows the page
    // reads.
    const QString mods = "update TxModulations set RadarType = %1 where TxEmDesID in (select e.TxEmDesID from TxEmDes e "
                         "inner join TxFreq f on f.TxFreqID = e.TxFreqID where f.TxID = " + tx + ")";
    // A null type stands for deleting the modulation rows. The other two fields are the texts
    // expected under caption 14 on each form, where an empty string means that nothing is written.
    struct Case { const char* type; const char* compliance; const char* report; };
    // The case without rows has to stay last: it deletes the modulation rows, and the updates of
    // the other cases would then find nothing to change.
    const Case cases[] = {
        {"1", "Non-FM Pulse Radar", "Non-FM Pulse Radar"},
        {"3", "", "FM Pulse Radar with Frequency Hopping"},
        {"4", "", "Non-FM Pulse Radar with Frequency Hopping"},
        {"7", "Coded Pulse Radar", "Coded Pulse Radar"},
        {"9", "Other", "Other"},
        {nullptr, "None", "None"},   // no modulation rows at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type ? c.type : "none");
        if (c.type)
            conn->Execute(mods.arg(c.type));
        else
            conn->Execute("delete from TxModulations where TxEmDesID in (select e.TxEmDesID from TxEmDes e inner join "
                          "TxFreq f on f.TxFreqID = e.TxFreqID where f.TxID = " + tx + ")");
        for (bool compliance : {true, false}) {
            auto f = Form(compliance, 2);
            EquipmentPage(*f, "Transmitter", tx);
            const auto texts = TextsOn(f->vsPrinter(), 1);
            const DrawnText* caption = FindText(texts, "14.  MODULATION TECHNIQUES AND CODING");
            ASSERT_TRUE(caption);
            // No assertion on the pointer here, since a missing text is a valid outcome. For type
            // 3 the compliance page has nothing at this place, value is null, and the null QString
            // used instead compares equal to the expected empty one.
            const DrawnText* value = At(texts, 500, caption->y + 200);
            const QString expected = QString::fromLatin1(compliance ? c.compliance : c.report);
            EXPECT_EQ(value ? value->text : QString(), expected) << (compliance ? "compliance" : "report");
        }
    }
}

TEST_F(ComplianceWritersTest, ReceiverPageWritesMarksAndLeavesOutTwoCaptionsAndARule)
{
    const QString rx = Id("Receiver", "RxID", "RxNomenclature", "MRL-7000");
    const QString longText = QString("LONG NAME ").repeated(20).trimmed();
    conn->Execute("update Receiver set RxManufacturer = 'Northfield " + longText + "' where RxID = " + rx);
    // The criteria text is made long on all sensitivity rows of this receiver, so whichever row
    // the page takes, a value written out in full would be caught by the search for LONG NAME.
    conn->Execute("update Sensitivity set PerfCrit = 'CRITERIA " + longText + "' where RxFreqID in (select RxFreqID "
                  "from RxFreq where RxID = " + rx + ")");
    // The model to store, and the text that must follow the class mark of item 1 for it.
    struct Case { const char* model; const char* item1; };
    const Case cases[] = {
        {"MRL-7000 RECEIVER WITH A MODEL NAME FAR TOO LONG FOR ITS BOX OF FIFTY", ""},
        {"mrl-7000  ", " "},   // equal to the nomenclature but for case and blanks: one blank more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        // Changed before either form is built, so both print the same model and differ just by
        // their writers.
        conn->Execute(QString("update Receiver set RxCommModel = '%1' where RxID = %2").arg(c.model, rx));
        auto report = Form(false);
        EquipmentPage(*report, "Receiver", rx);
        auto compliance = Form(true);
        EquipmentPage(*compliance, "Receiver", rx);
        for (int item : {1, 2})
            EXPECT_FALSE(OverflowItems().contains(item)) << item;
        const auto texts = TextsOn(compliance->vsPrinter(), 1);
        ASSERT_TRUE(At(texts, 500, 1700));
        EXPECT_TRUE(IsMark(At(texts, 500, 1700)->text, c.item1)) << At(texts, 500, 1700)->text.toStdString();
        ASSERT_TRUE(At(texts, 6100, 1700));
        EXPECT_TRUE(IsMark(At(texts, 6100, 1700)->text, " "));
        for (const DrawnText& t : texts) {
            EXPECT_FALSE(t.text.contains("LONG NAME") || t.text.contains("FAR TOO LONG"))
                << t.text.toStdString();
        }
        // Captions 6 and 8 go, and the rule between them; everything else stays.
        QSet<QString> captions = Captions(report->vsPrinter());
        double tuningY = -1;
        // The loop runs over a copy because entries are removed from captions on the way, and
        // removing from a QSet while iterating over it would invalidate the iterators.
        for (const QString& caption : QSet<QString>(captions))
            if (caption.startsWith("6.  METHOD OF TUNING@") || caption.startsWith("8.  EMISSION DESIGNATORS@")) {
                captions.remove(caption);
                if (caption.startsWith("6."))
                    tuningY = caption.section(',', -1).toDouble();
            }
        // Still -1 if caption 6 was not on the report page, in which case the rule's place could
        // not be worked out.
        ASSERT_GT(tuningY, 0);
        EXPECT_EQ(Captions(compliance->vsPrinter()), captions);
        QSet<QString> lines = Lines(report->vsPrinter());
        const QString ruleAbove8 = QString("5925,%1-11825,%1").arg(tuningY + 450);
        // Removing an entry that is not in a set does nothing, so the rule's presence on the
        // report page is required first. Otherwise the comparison would not show that the
        // compliance form omits it.
        ASSERT_TRUE(lines.contains(ruleAbove8));
        lines.remove(ruleAbove8);
        EXPECT_EQ(Lines(compliance->vsPrinter()), lines);
    }
}

TEST_F(ComplianceWritersTest, AntennaPageDrawsNoLineAndWritesTheMarksOfItems2And3)
{
    const QString ant = Id("Antenna", "AntID", "AntNomenclature", "SRA-27");   // blanks sectors
    const QString longText = QString("LONG NAME ").repeated(20).trimmed();
    conn->Execute("update Antenna set AntManufacturer = 'Harbor " + longText + "' where AntID = " + ant);
    {
        // The block closes both forms before the antenna row is changed for the second part of the
        // test.
        auto report = Form(false, 2);
        EquipmentPage(*report, "Antenna", ant);
        auto compliance = Form(true, 2);
        EquipmentPage(*compliance, "Antenna", ant);
        // Shows that this antenna does give lines on the report form, so that the empty set for
        // the compliance form means something.
        EXPECT_FALSE(Lines(report->vsPrinter()).isEmpty());
        EXPECT_TRUE(Lines(compliance->vsPrinter()).isEmpty());   // no rule, divider or cross
        EXPECT_EQ(Captions(compliance->vsPrinter()), Captions(report->vsPrinter()));
        for (int item : {2, 3})
            EXPECT_FALSE(OverflowItems().contains(item)) << item;
        const auto texts = TextsOn(compliance->vsPrinter(), 1);
        // Item 2 is found through its caption, while item 3 is checked at a fixed place, 6100 by
        // 2150.
        const DrawnText* item2 = FindText(texts, "2.  NOMENCLATURE, MANUFACTURER'S MODEL NO.");
        ASSERT_TRUE(item2);
        ASSERT_TRUE(At(texts, 500, item2->y + 200));
        EXPECT_TRUE(IsMark(At(texts, 500, item2->y + 200)->text, ""));
        ASSERT_TRUE(At(texts, 6100, 2150));
        EXPECT_TRUE(IsMark(At(texts, 6100, 2150)->text, " "));
        // With a model present the nomenclature itself must stay off the page too, unlike in the
        // second part below, where there is no model.
        for (const DrawnText& t : texts)
            EXPECT_FALSE(t.text.contains("LONG NAME") || t.text.contains("SRA-27")) << t.text.toStdString();
    }
    // Without a model the nomenclature prints whole, " - Proxy" behind it.
    conn->Execute("update Antenna set AntCommModel = Null, Proxy = 1 where AntID = " + ant);
    auto compliance = Form(true, 2);
    EquipmentPage(*compliance, "Antenna", ant);
    bool whole = false;
    // One matching text is enough. The pattern is anchored at both ends, so "(U) SRA-27 - Proxy"
    // counts but a cut or longer text does not.
    for (const DrawnText& t : TextsOn(compliance->vsPrinter(), 1))
        whole |= t.text.contains(QRegularExpression(R"(^\([UCST]\) SRA-27 - Proxy$)"));
    EXPECT_TRUE(whole);
}

TEST_F(ComplianceWritersTest, RegulatorPageWritesBareCodesAndBreaksOnThePageInHand)
{
    const QString cert = Id("Certification", "CertificationID", "System", "Coastal Tactical Radio Network");
    // Takes one line of the certification, to hang the radio services on. The order by LinkID
    // makes the choice the same on each run.
    RecordsetPtr link = Query("select l.LineID, l.LinkID from Links l inner join Stations s on s.StationID = "
                              "l.TxStationID where s.CertificationID = " + cert + " order by l.LinkID");
    ASSERT_FALSE(link->IsEOF());
    const QString line = CStr(link->Fields("LineID").Value());
    // Clears the services of all lines of the certification, not just the chosen one, so that the
    // three inserted next are the complete list and the third is known to be the one that
    // overflows.
    conn->Execute("delete from SelRadioSrvc where LineID in (select l.LineID from Links l inner join Stations s on "
                  "s.StationID = l.TxStationID where s.CertificationID = " + cert + ")");
    // The names are in alphabetical order, so the expected split of two on the page and one on the
    // overflow page is the same whether they are read by name or as inserted.
    for (const char* service : {"Aeronautical", "Broadcasting", "Maritime"})
        conn->Execute(QString("insert into SelRadioSrvc values (%1, '%2')").arg(line, service));
    // Remarks enough to pass the sheet's limit.
    RecordsetPtr le = Query("select m.LinkEqID from RequestedModes m join LinkEquipments e on e.LinkEqID = m.LinkEqID "
                            "join Couplings c on c.CouplingID = e.CouplingID join Links l on l.LinkID = c.LinkID "
                            "join Stations s on s.StationID = l.TxStationID where s.CertificationID = " + cert);
    ASSERT_FALSE(le->IsEOF());
    // Twelve more modes on equipment that already has one. Their low frequencies run from 30 to
    // 41, so no two of the new rows are alike.
    for (int i = 0; i < 12; ++i)
        conn->Execute("insert into RequestedModes (LinkEqID, TxFreqID, TxEmDesID, PowerID, LowFreq, HighFreq, InBand, "
                      "Accepted) values (" + CStr(le->Fields("LinkEqID").Value()) + ", 0, 0, 0, " +
                      QString::number(30 + i) + ", 0, 1, 0)");
    auto f = Form(true, cert.toInt());
    f->PrintDarePage(0);
    // One page: the sheet break drew the footer and the next header onto it.
    EXPECT_EQ(f->vsPrinter().PageCount(), 1);
    const QStringList texts = AllTexts(f->vsPrinter());
    EXPECT_EQ(texts.count("DOWNGRADING INSTRUCTIONS"), 1);
    EXPECT_EQ(texts.count("SPECTRUM REVIEW"), 1);
    EXPECT_FALSE(Lines(f->vsPrinter()).contains("415,600-415,14900"));
    // The first two services stand bare on the page, the third goes bare to the overflow page,
    // and item 16 still says so.
    const auto page = TextsOn(f->vsPrinter(), 1);
    ASSERT_TRUE(FindText(page, "Aeronautical"));
    EXPECT_EQ(FindText(page, "Aeronautical")->x, 640);
    ASSERT_TRUE(FindText(page, "Broadcasting"));
    EXPECT_EQ(FindText(page, "Broadcasting")->x, 3000);
    EXPECT_FALSE(texts.contains("(U) Aeronautical"));
    EXPECT_EQ(OverflowData(16), QStringList{"Maritime"});
    // The same words can stand at other items as well, so the note of item 16 is recognised by its
    // place.
    const DrawnText* note = nullptr;
    for (const DrawnText& t : page)
        if (t.text == "(See Data Overflow Page)" && t.x == 4000 && t.y == 10750)
            note = &t;
    EXPECT_TRUE(note);
    for (const QString& code : OverflowData(17))
        EXPECT_FALSE(code.startsWith("(U) ")) << code.toStdString();

    // The report form marks the codes and starts a new sheet.
    auto report = Form(false, cert.toInt());
    report->PrintDarePage(0);
    EXPECT_GT(report->vsPrinter().PageCount(), 1);
    EXPECT_TRUE(AllTexts(report->vsPrinter()).contains("(U) Aeronautical"));
    // An exact list again: the bare "Maritime" row of the compliance run must have gone before
    // this one wrote its own.
    EXPECT_EQ(OverflowData(16), QStringList{"(U) Maritime"});
}

TEST_F(ComplianceWritersTest, StageAreasMakeTheNotesMovesButWriteNoNote)
{
    RecordsetPtr cert = UseCertification("Ridgeline Microwave Backbone");
    const QString id = CStr(cert->Fields(QStringLiteral("CertificationID")).Value());
    // The locations go first, because they are found through the stage rows that the next
    // statement deletes.
    conn->Execute("delete from StageLocation where CertificationStageID in (select CertificationStageID from "
                  "CertificationStage where CertificationID = " + id + ")");
    conn->Execute("delete from CertificationStage where CertificationID = " + id);
    // Row 901 is stage 2 and gets three locations; row 902 is stage 1 and gets one. This shows
    // both the overflow within a stage and the stage that is not printed.
    conn->Execute("insert into CertificationStage values (901, " + id + ", 2)");
    conn->Execute("insert into CertificationStage values (902, " + id + ", 1)");
    int key = 9000;
    for (int loc : {1, 2, 3})
        conn->Execute(QString("insert into StageLocation (StageLocationID, CertificationStageID, LocationID) values "
                              "(%1, 901, %2)").arg(++key).arg(loc));
    conn->Execute(QString("insert into StageLocation (StageLocationID, CertificationStageID, LocationID) values "
                          "(%1, 902, 9)").arg(++key));
    for (bool compliance : {true, false}) {
        SCOPED_TRACE(compliance ? "compliance" : "report");
        auto f = Form(compliance, id.toInt());
        // Emptied for each form, so that the two rows expected for item 13 come from this run
        // alone. The recordset handed to the writer is opened afterwards and so starts empty.
        conn->Execute("DELETE FROM PrintOverflow");
        RecordsetPtr overflow = Query("select * from PrintOverflow");
        qint32 certId = id.toInt();
        f->vsPrinter().SetFontSize(8);
        static_cast<frmPrinter&>(*f).PrintStageGeographicAreas(certId, "DARELoc", overflow, 9500);
        const auto texts = TextsOn(f->vsPrinter(), 1);
        // The first location on the stage 2 line; the second and third on the overflow page.
        int onPage = 0;
        for (const DrawnText& t : texts)
            if (t.x == 2000) {
                ++onPage;
                // The stage 2 line lies 650 above the y passed in: 9500 gives 8850.
                EXPECT_EQ(t.y, 9500 - 650);
            }
        EXPECT_EQ(onPage, 1);
        double lastEnd = 0;   // where the last text written ends
        // Goes through the operations in drawing order, so the value left at the end belongs to
        // the text written last, not to the one furthest right.
        for (const print::PrintOp& op : f->vsPrinter().Page(1).ops)
            if (op.kind == print::PrintOp::Text)
                lastEnd = op.x1 + print::TextWidth(op.font, op.text);
        const QStringList rows = OverflowData(13);
        ASSERT_EQ(rows.size(), 2);
        for (const QString& r : rows)
            EXPECT_TRUE(r.startsWith("Stage 2 ")) << r.toStdString();
        const bool noted = FindText(texts, "(See Data Overflow Page)") != nullptr;
        EXPECT_EQ(noted, !compliance);
        // Either way x has moved on 200 and the font is 8 pt bold again.
        EXPECT_EQ(f->vsPrinter().FontSize(), 8);
        EXPECT_TRUE(f->vsPrinter().FontBold());
        if (compliance) {
            // No note is drawn on this form, so the last text is the location, and the move of 200
            // can be measured from its end. The tolerance of 1 allows for rounding of the text
            // width.
            EXPECT_NEAR(f->vsPrinter().CurrentX(), lastEnd + 200, 1);
        }
        // The stage 1 location stands nowhere.
        for (const QString& r : rows)
            EXPECT_FALSE(r.startsWith("Stage 1"));
    }
}

TEST_F(ComplianceWritersTest, OverflowPageStaysOnThePageInHandAndPrintsLeadsOnly)
{
    // Replaces the table's content with the given rows and returns them sorted by item, as the
    // page writer's input. The number is filled in first and the three texts together in one call,
    // so a percent sign in the data is not taken for a placeholder.
    auto rowsOf = [&](const std::vector<std::tuple<int, const char*, const char*, QString>>& rows) {
        conn->Execute("DELETE * FROM [PrintOverflow]");
        for (const auto& [num, letter, name, data] : rows)
            conn->Execute(QString("insert into PrintOverflow (ItemNum, ItemLetter, ItemTag, ItemName, ItemData) values "
                                  "(%1, '%2', '', '%3', %4)")
                              .arg(num)
                              .arg(letter, name, modAdoUtilities::SqlLiteral(Variant(data))));
        return Query("SELECT * FROM PrintOverflow ORDER BY ItemNum, ItemKey, ItemLetter");
    };
    {
        SCOPED_TRACE("empty");
        auto f = Form(true);
        f->vsPrinter().SetFontName("Times New Roman");
        f->PrintDataOverflowPage(rowsOf({}), "TX", 1);
        // Without rows the writer must leave no trace: nothing drawn, and the font set just before
        // still in place.
        EXPECT_TRUE(f->vsPrinter().Page(1).ops.empty());
        EXPECT_EQ(f->vsPrinter().FontName(), "Times New Roman");
    }
    {
        SCOPED_TRACE("a TX page with a long remark and a continued one");
        auto f = Form(true);
        // The cut to 2000 applies to the repeated words, before the mark is put in front, so the
        // remark is 2004 characters long.
        const QString remark = "(U) " + QString("remark words ").repeated(160).left(2000);
        const QString continued = "Cont. (U) the rest of a remark that went on";
        f->PrintDataOverflowPage(rowsOf({{3, "", "TRANSMITTER INSTALLATION(S)", "(U) Shelter 2"},
                                         {24, "a", "REMARKS", remark},
                                         {24, "b", "REMARKS", continued}}),
                                 "TX", 1);
        EXPECT_EQ(f->vsPrinter().PageCount(), 1);
        EXPECT_FALSE(Lines(f->vsPrinter()).contains("415,600-415,14900"));   // no border
        const auto texts = TextsOn(f->vsPrinter(), 1);
        ASSERT_TRUE(FindText(texts, "TRANSMITTER DATA OVERFLOW PAGE"));
        ASSERT_TRUE(FindText(texts, "(U) Shelter 2"));
        EXPECT_EQ(FindText(texts, "(U) Shelter 2")->y, 1500 + 100 + 200);
        std::vector<const DrawnText*> leads;
        // The x of 800 picks out the leads of the two remarks. Their texts must end right after
        // the mark, including the "Cont. " of the continued one.
        for (const DrawnText& t : texts)
            if (t.x == 800)
                leads.push_back(&t);
        ASSERT_EQ(leads.size(), 2u);
        EXPECT_EQ(leads[0]->text, "(U) ");
        EXPECT_EQ(leads[1]->text, "Cont. (U) ");
        EXPECT_GT(leads[1]->y, leads[0]->y);
        for (const DrawnText& t : texts)
            EXPECT_FALSE(t.text.contains("remark words") || t.text.contains("the rest")) << t.text.toStdString();
        // Goes back to the raw operations because the font name is needed here, to show that the
        // leads are set in Courier New.
        for (const print::PrintOp& op : f->vsPrinter().Page(1).ops)
            if (op.kind == print::PrintOp::Text && op.x1 == 800) {
                EXPECT_EQ(op.font.name, "Courier New");
            }
    }
    {
        SCOPED_TRACE("bottom limits");
        std::vector<std::tuple<int, const char*, const char*, QString>> many;
        // 250 rows are meant to be more than the page can take, so that the lowest one printed
        // shows where the writer stops.
        for (int i = 0; i < 250; ++i)
            many.emplace_back(13, "", "GEOGRAPHICAL AREA FOR ", QString("Stage 4 place %1").arg(i));
        for (const char* kind : {"DARE", "Other"}) {
            SCOPED_TRACE(kind);
            auto f = Form(true);
            f->PrintDataOverflowPage(rowsOf(many), kind, 1);
            double lowest = 0;
            for (const DrawnText& t : TextsOn(f->vsPrinter(), 1))
                if (t.text.startsWith("Stage 4 place"))
                    lowest = std::max(lowest, t.y);
            // Wrapped in a QByteArray to compare the characters; two plain char pointers would be
            // compared by address. For DARE the rows must end by 13000, for the other kind they
            // must go past that but not below 14050.
            if (QByteArray(kind) == "DARE") {
                EXPECT_LE(lowest, 13000);
            } else {
                EXPECT_GT(lowest, 13000);
                EXPECT_LE(lowest, 14050);
            }
        }
    }
    {
        SCOPED_TRACE("a summary break");
        auto f = Form(true);
        f->vsPrinter().SetCurrentY(5000);
        // OverflowPageBreak is called on the compliance type, so the pointer is cast down. That is
        // valid because Form(true) built exactly that type.
        static_cast<frmCompChkRpt&>(*f).OverflowPageBreak("summary");
        // Its footer, and no header: the name goes to the hidden document, which keeps nothing.
        EXPECT_EQ(f->vsPrinter().PageCount(), 1);
        const QStringList texts = AllTexts(f->vsPrinter());
        EXPECT_TRUE(texts.contains(frmPrinter::VersionText()));
        EXPECT_FALSE(texts.contains("PAGE   "));
        EXPECT_FALSE(texts.contains(" Data Overflow Page"));
    }
}

TEST_F(ComplianceWritersTest, CertificateHeadingHasNoFrameLinesAndNoSystem)
{
    // The level passed in, then the class name and level the form must hold afterwards. Levels 0
    // and 5 both end as UNCLASSIFIED with level 1, while 2 is kept as CONFIDENTIAL.
    struct Case { int level; const char* name; int pageLevel; };
    const Case cases[] = {{0, "UNCLASSIFIED", 1}, {1, "UNCLASSIFIED", 1}, {5, "UNCLASSIFIED", 1}, {2, "CONFIDENTIAL", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        auto f = Form(true);
        // Loaded beforehand so that the last check of the loop can show that the heading leaves
        // the form's item information on the table it found there.
        f->LoadItemInfoForTable("Location");
        const qint32 y = f->PrintCossHeader(c.level, 0, 0, 0);
        EXPECT_EQ(y, 2600);
        EXPECT_EQ(f->PageClassName, c.name);
        EXPECT_EQ(f->PageClassLevel, c.pageLevel);
        EXPECT_TRUE(Lines(f->vsPrinter()).isEmpty());
        const QStringList texts = AllTexts(f->vsPrinter());
        for (const char* caption : {"FORM DARE-44", "Recipient Agency", "System", "Stage of Review", "Control Numbers"})
            EXPECT_TRUE(texts.contains(caption)) << caption;
        // Needs a certification with a system name: each text contains the empty string, so an
        // empty name would fail every text on the page.
        const QString system = CStr(f->CertificationRow->Fields("System").Value());
        for (const QString& t : texts)
            EXPECT_FALSE(t.contains(system)) << t.toStdString();
        EXPECT_EQ(f->ItemInfoTable(), "Location");
    }
    // A certification without an agency: the captions, no agency text.
    conn->Execute("update Certification set Agency = Null where CertificationID = 1");
    auto f = Form(true);
    f->PrintCossHeader(1, 0, 0, 0);
    // The agency's place is 800 by 2150. With the field null, no text at all may be drawn there,
    // not even an empty one.
    for (const DrawnText& t : TextsOn(f->vsPrinter(), 1))
        EXPECT_FALSE(t.x == 800 && t.y == 2150) << t.text.toStdString();
    // The report form's heading keeps its frame and the system.
    auto report = Form(false);
    report->PrintCossHeader(1, 0, 0, 0);
    EXPECT_TRUE(Lines(report->vsPrinter()).contains("415,1700-11825,1700"));
}

TEST_F(ComplianceWritersTest, FlagsAndThePrintoutKindSelectTheWritersOnThePageInHand)
{
    // Recording has to be on before CreatePages runs, as procedureCalls is what shows which
    // writers were reached.
    RecordPageProcedures();
    auto f = Form(true);
    f->SetLogicalRecordName("Certification");
    f->DARE = true;
    f->RXPages = true;
    f->AntPages = true;
    // The printout kind alone has to bring in the transmitter pages here, while the receiver,
    // antenna and regulator's pages come from the three flags set above.
    f->CreatePages("Transmitter");   // the transmitter pages without TXPages
    QStringList writers;
    for (const QString& call : procedureCalls)
        writers << call.section(' ', 0, 0);
    EXPECT_TRUE(writers.contains("PrintTransmitterPages"));
    EXPECT_TRUE(writers.contains("PrintReceiverPages"));
    EXPECT_TRUE(writers.contains("PrintAntennaPages"));
    EXPECT_TRUE(writers.contains("PrintDarePage"));
    // Everything is drawn onto the Security page; only it is framed.
    EXPECT_EQ(f->vsPrinter().PageCount(), 1);
    const QStringList texts = AllTexts(f->vsPrinter());
    EXPECT_TRUE(texts.contains("SECURITY SUMMARY & SPECIAL HANDLING REQUIREMENTS"));
    EXPECT_TRUE(texts.contains("18.  REMARKS "));
    EXPECT_TRUE(texts.contains("RECEIVER INSTALLATION") || texts.contains("3.  RECEIVER INSTALLATION"));

    // The print selection's flags: none of them.
    procedureCalls.clear();
    auto plain = Form(true);
    plain->CreatePages("FRP");
    for (const QString& call : procedureCalls)
        EXPECT_FALSE(call.startsWith("PrintTransmitterPages") || call.startsWith("PrintReceiverPages") ||
                     call.startsWith("PrintAntennaPages") || call.startsWith("PrintDarePage"))
            << call.toStdString();
}

} // namespace
