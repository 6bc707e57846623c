// The application form pages of a certification's transmitters, receivers and antennas: the form's
// layout, the values in their boxes, what overflows to the data overflow page, and the marking.
#include "ReportFixture.h"

#include "platform/db/Connection.h"

namespace {

// One expected text and the point where it must be drawn, in the page's own units.
struct Placed {
    const char* text;
    double x, y;
};

// Tests drive the form in two ways: Print makes a whole printout, Page draws one equipment page on
// its own. The other helpers read back what that left, either the drawing operations of the form's
// document or the rows of PrintOverflow.
class ApplicationPagesTest : public ReportFixture {
protected:
    // The whole printout of a certification with the chosen application form pages.
    void Print(const QString& system, bool tx, bool rx, bool ant)
    {
        // The record is chosen before Setup, the kinds of page after it and right before
        // CreatePages. A system name that is not in the table leaves the key without a number,
        // since Id then answers an empty string.
        form->SetLogicalRecordName("Certification");
        form->SetLogicalRecordSqlKey("CertificationID = " + Id("Certification", "CertificationID", "System", system));
        form->Setup();
        form->TXPages = tx;
        form->RXPages = rx;
        form->AntPages = ant;
        form->CreatePages("1494");
    }
    // Answers the id as text, ready to be joined into SQL. Of several rows with the same name the
    // first one the query returns counts; no row gives an empty string.
    QString Id(const QString& table, const QString& idField, const QString& nameField, const QString& name)
    {
        RecordsetPtr rs = Query("select " + idField + " from " + table + " where " + nameField + " = " +
                                modAdoUtilities::SqlLiteral(Variant(name)));
        return rs->IsEOF() ? QString() : CStr(rs->Fields(idField).Value());
    }
    // One page of one piece of equipment of the Ridgeline certification, drawn on page 1 as the
    // page driver calls it; its overflow rows stay in the table.
    void Page(const QString& table, const QString& name)
    {
        // Any table name other than Transmitter and Receiver is taken for the antenna, here and in
        // the choice of the print call below.
        const QString idField = table == "Transmitter" ? "TxID" : table == "Receiver" ? "RxID" : "AntID";
        const QString nameField = table == "Transmitter" ? "TxNomenclature" : table == "Receiver" ? "RxNomenclature" : "AntNomenclature";
        // No printout is started here, so the form is told by hand which certification the page
        // belongs to. Equipment is looked up by its own name, not through that certification.
        form->CertificationId = Variant(Id("Certification", "CertificationID", "System", "Ridgeline Microwave Backbone").toInt());
        RecordsetPtr rs = Query("select * from " + table + " where " + nameField + " = " + modAdoUtilities::SqlLiteral(Variant(name)));
        // A failed ASSERT leaves this helper but not the test that called it: the test goes on and
        // reads a page that was not drawn.
        ASSERT_FALSE(rs->IsEOF());
        if (table == "Transmitter")
            form->PrintTransmitterPages(rs);
        else if (table == "Receiver")
            form->PrintReceiverPages(rs);
        else
            form->PrintAntennaPages(rs);
        // The form must have left its line counting mode by the time the page is finished.
        EXPECT_FALSE(form->CountingLines);
    }
    // The overflow rows in their order as "num letter|name|data".
    QStringList Overflow()
    {
        // The letter follows the number directly, so item 19 with letter a would read "19a|...",
        // and a row without a letter "19|...". The filters of the tests look for the number right
        // before the bar and so pick rows without a letter.
        QStringList rows;
        for (RecordsetPtr rs = Query("select * from PrintOverflow order by ItemKey"); !rs->IsEOF(); rs->MoveNext())
            rows << QString("%1%2|%3|%4")
                        .arg(CLng(rs->Fields("ItemNum").Value()))
                        .arg(NzStr(rs->Fields("ItemLetter").Value()))
                        .arg(NzStr(rs->Fields("ItemName").Value()))
                        .arg(NzStr(rs->Fields("ItemData").Value()));
        return rows;
    }
    std::vector<DrawnText> Texts(int page = 1) { return TextsOn(form->vsPrinter(), page); }
    // Text and position must match exactly, trailing blanks of the text included. A text drawn in
    // several pieces is not found as a whole.
    bool Has(const QString& text, double x, double y, int page = 1)
    {
        for (const DrawnText& t : Texts(page))
            if (t.text == text && t.x == x && t.y == y)
                return true;
        return false;
    }
    // An answer box of the form is a square with sides of 300, given by its upper left corner:
    // 1400, 5250 stands for a box that ends at 1700, 5550.
    bool HasRect(double x1, double y1, int page = 1)
    {
        for (const print::PrintOp& op : form->vsPrinter().Page(page).ops)
            if (op.kind == print::PrintOp::Rect && op.x1 == x1 && op.y1 == y1 && op.x2 == x1 + 300 && op.y2 == y1 + 300)
                return true;
        return false;
    }
    // An X is two diagonals of the 300 box, both drawn from the top down. HasLine compares the
    // ends in their order, so a diagonal drawn from the bottom up would not count.
    bool Crossed(double x, double top, int page = 1)
    {
        return HasLine(form->vsPrinter(), page, x, top, x + 300, top + 300) &&
               HasLine(form->vsPrinter(), page, x + 300, top, x, top + 300);
    }
    // Removes the equipment's child rows, so that its page shows the bare form.
    void StripChildren()
    {
        // One name serves a transmitter and a receiver, each with an id of its own in its own
        // table. The equipment rows themselves stay, so their names and other fields still print.
        const QString tx = Id("Transmitter", "TxID", "TxNomenclature", "MRL-7000");
        const QString rx = Id("Receiver", "RxID", "RxNomenclature", "MRL-7000");
        const QString ant = Id("Antenna", "AntID", "AntNomenclature", "VHP-6");
        for (const char* t : {"TxInstallation", "TxRemark", "TxPower", "TxSpuriousEmCurve", "TxHarmonicCurve", "TxFreq"})
            conn->Execute(QString("delete from %1 where TxID = %2").arg(t, tx));
        for (const char* t : {"RxInstallation", "RxRemark", "RxFreq"})
            conn->Execute(QString("delete from %1 where RxID = %2").arg(t, rx));
        conn->Execute("delete from AntRemark where AntID = " + ant);
        // Unlike the deletions above, this one has no condition and empties the links of all
        // equipment. The antenna page then finds no use as transmitting or receiving antenna.
        conn->Execute("delete from LinkEquipments");
    }
};

// With no child rows no list fills its box, so the positions below are those of the empty form.
// Items further down can move when the ones above them hold more, which is why the children are
// removed first.
TEST_F(ApplicationPagesTest, BareTransmitterPageDrawsTheWholeForm)
{
    StripChildren();
    Page("Transmitter", "MRL-7000");
    // A choice of labels from top to bottom of both columns. Blanks inside and after a text belong
    // to it: "a.  -3 dB " ends in one and "24.  REMARKS  " in two, and without them Has would not
    // find the text.
    const Placed labels[] = {
        {"1.  NOMENCLATURE, MANUFACTURER'S MODEL NO.", 500, 1500}, {"3.  TRANSMITTER INSTALLATION", 500, 2050},
        {"5.  TUNING RANGE", 500, 2600}, {"7.  RF CHANNELING CAPABILITY", 500, 3100},
        {"9.  FREQUENCY TOLERANCE", 500, 3650}, {"10.  FILTER EMPLOYED", 500, 4200},
        {"11.  SPREAD SPECTRUM", 500, 4950}, {"a.  YES", 1800, 5350}, {"b.  NO", 3100, 5350},
        {"13.  MAXIMUM BIT RATE", 500, 5700}, {"14.  MODULATION TECHNIQUES AND CODING", 500, 6250},
        {"16.  PRE-EMPHASIS", 500, 6800}, {"a.  YES", 1800, 7200}, {"b.  NO", 3100, 7200},
        {"19.  POWER", 500, 7550}, {"a.  MEAN", 600, 7850}, {"b.  PEP", 600, 8250}, {"c.  CARRIER", 600, 8650},
        {"20.  OUTPUT DEVICE", 500, 9050}, {"22.  SPURIOUS LEVEL", 500, 9600},
        {"23.  FCC TYPE ACCEPTANCE NO.", 500, 10150}, {"2. MANUFACTURER'S NAME", 6100, 1500},
        {"4.  TRANSMITTER TYPE", 6100, 2000}, {"6.  METHOD OF TUNING", 6100, 2550},
        {"8.  EMISSION DESIGNATORS", 6100, 3100}, {"12.  EMISSION BANDWIDTH", 6100, 3650},
        {"CALCULATED", 7800, 4200}, {"MEASURED", 9500, 4200}, {"a.  -3 dB ", 6100, 4700}, {"b.  -20 dB", 6100, 5000},
        {"c.  -40 dB", 6100, 5300}, {"d.  -60 dB", 6100, 5600}, {"e. OC-BW", 6100, 5900},
        {"15. MAXIMUM MODULATION FREQUENCY", 6100, 6200}, {"17.  DEVIATION RATIO", 6100, 6750},
        // Without designators item 17 is 250 high.
        {"18.  PULSE CHARACTERISTICS", 6100, 7100}, {"a.  RATE", 6100, 7450}, {"e.  COMP RATIO", 6100, 8850},
        {"21.  HARMONIC LEVEL", 6100, 9200}, {"a.    ", 6200, 9500}, {"c.    ", 6200, 10100},
        {"24.  REMARKS  ", 500, 10800},
    };
    for (const Placed& p : labels) {
        SCOPED_TRACE(p.text);
        EXPECT_TRUE(Has(p.text, p.x, p.y));
    }
    // Rules of the left column run from the page border at 415 to the middle line at 5925, those
    // of the right column from there to the border at 11825. The two columns have rows of
    // different height, hence two lists.
    const double halfRules[] = {3000, 3550, 4100, 4850, 5600, 6150, 6700, 7450, 7750, 8150, 8550, 8950, 9500, 10050};
    for (double y : halfRules) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(HasLine(form->vsPrinter(), 1, 415, y, 5925, y));
    }
    const double rightRules[] = {3000, 3550, 4600, 4900, 5200, 5500, 5800, 6100, 6650, 7000, 7350, 8750, 9100, 9400, 10000};
    for (double y : rightRules) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(HasLine(form->vsPrinter(), 1, 5925, y, 11825, y));
    }
    // These three cross both columns; the last, at 10600, closes the two columns above the
    // remarks, and the middle line ends on it.
    for (double y : {1950, 2500, 10600})
        EXPECT_TRUE(HasLine(form->vsPrinter(), 1, 415, y, 11825, y)) << y;
    EXPECT_TRUE(HasLine(form->vsPrinter(), 1, 5925, 1410, 5925, 10600));
    // The first entry names std::pair because the element type is deduced from it; the bare braces
    // after it could not be deduced alone. Each box stands left of and above its answer: the box
    // at 1400, 5250 ends at 1700, and "a.  YES" begins at 1800, 5350.
    for (auto [x, y] : {std::pair{1400, 5250}, {2600, 5250}, {7400, 4150}, {9100, 4150}, {1400, 7100}, {2600, 7100}})
        EXPECT_TRUE(HasRect(x, y)) << x << "," << y;
    // Nothing spread spectrum: the NO box of item 11 carries the X.
    EXPECT_TRUE(Crossed(2600, 5250));
    // The YES box must stay empty as well, since a form with both boxes crossed would pass the
    // check above.
    EXPECT_FALSE(Crossed(1400, 5250));
    EXPECT_TRUE(Overflow().isEmpty());
}

// Follows the same steps as the transmitter page, with the receiver's own rows. Its middle line
// starts at 1400 instead of 1410, and as HasLine compares numbers exactly, positions cannot be
// carried over from one page to the other.
TEST_F(ApplicationPagesTest, BareReceiverPageDrawsTheWholeForm)
{
    StripChildren();
    Page("Receiver", "MRL-7000");
    // The labels of item 15 show a text set on two lines: "THE FREQUENCY" stands 200 below "c.
    // EITHER ABOVE OR BELOW" and 100 further right.
    const Placed labels[] = {
        {"1.  NOMENCLATURE, MANUFACTURER'S MODEL NO.", 500, 1500}, {"3.  RECEIVER INSTALLATION", 500, 2050},
        {"5.  TUNING RANGE", 500, 2600}, {"7.  RF CHANNELING CAPABILITY", 500, 3100},
        {"9.  FREQUENCY TOLERANCE", 500, 3650}, {"10.  IF SELECTIVITY", 500, 4200}, {"1st", 2500, 4200},
        {"3rd", 4900, 4200}, {"a.  -3 dB", 700, 4650}, {"c.  -60 dB", 700, 5450}, {"12.  IF FREQUENCY", 500, 5850},
        {"a.  1st", 700, 6150}, {"c.  3rd", 700, 6750}, {"15. OSCILLATOR TUNED", 500, 7050},
        {"a.  ABOVE TUNED FREQUENCY", 700, 7350}, {"c.  EITHER ABOVE OR BELOW", 700, 7950}, {"THE FREQUENCY", 800, 8150},
        {"18.  DE-EMPHASIS", 500, 8550}, {"a. YES", 1875, 8950}, {"b. NO", 3375, 8950},
        {"19.  IMAGE REJECTION", 500, 9350}, {"2.  MANUFACTURER'S NAME", 6100, 1500}, {"4.  RECEIVER TYPE", 6100, 2000},
        {"6.  METHOD OF TUNING", 6100, 2550}, {"8.  EMISSION DESIGNATORS", 6100, 3100},
        {"11.  RF SELECTIVITY", 6100, 3650}, {"CALCULATED", 7100, 3950}, {"MEASURED", 9600, 3950},
        {"d.  Preselection Type", 6250, 5350}, {"13. MAXIMUM POST DETECTION FREQUENCY", 6100, 5900},
        {"14. MINIMUM POST DETECTION FREQUENCY", 6100, 6450}, {"16. MAXIMUM BIT RATE", 6100, 7000},
        {"17.  SENSITIVITY", 6100, 7550}, {"b.  CRITERIA", 6200, 8250}, {"d.  NOISE TEMP", 6200, 9150},
        {"20.  SPURIOUS REJECTION", 6100, 9500},
        // With neither rejection line the remarks stand 400 below the left column's end.
        {"21.  REMARKS  ", 500, 10500},
    };
    for (const Placed& p : labels) {
        SCOPED_TRACE(p.text);
        EXPECT_TRUE(Has(p.text, p.x, p.y));
    }
    for (double y : {4450, 4850, 5250, 5750, 6050, 6350, 6650, 6950, 7250, 7550, 7850, 8450, 9250})
        EXPECT_TRUE(HasLine(form->vsPrinter(), 1, 415, y, 5925, y)) << y;
    for (double y : {3000, 3550, 4200, 4550, 4900, 5250, 5800, 6350, 6900, 7450, 7800, 8150, 8700, 9050, 9400})
        EXPECT_TRUE(HasLine(form->vsPrinter(), 1, 5925, y, 11825, y)) << y;
    // These upright lines part the IF selectivity table of item 10 into its columns. A column head
    // starts 300 right of its line: "1st" at 2500 behind 2200, "3rd" at 4900 behind 4600. The
    // lines end at 5750, on the rule above item 12.
    for (double x : {2200, 3400, 4600})
        EXPECT_TRUE(HasLine(form->vsPrinter(), 1, x, 4100, x, 5750)) << x;
    // One rule closes both columns at 10100, and the middle line ends on it, so the remarks below
    // have the whole width.
    EXPECT_TRUE(HasLine(form->vsPrinter(), 1, 415, 10100, 11825, 10100));
    EXPECT_TRUE(HasLine(form->vsPrinter(), 1, 5925, 1400, 5925, 10100));
    for (auto [x, y] : {std::pair{6600, 3850}, {9100, 3850}, {1500, 8850}, {3000, 8850}})
        EXPECT_TRUE(HasRect(x, y)) << x << "," << y;
    EXPECT_TRUE(Overflow().isEmpty());
}

// The antenna form has its first item across the whole page and starts its two columns below it,
// at the rule at 1850. Scan and blanking data fill the right column, gain and beamwidth the left.
TEST_F(ApplicationPagesTest, BareAntennaPageDrawsTheWholeForm)
{
    StripChildren();
    Page("Antenna", "VHP-6");
    const Placed labels[] = {
        {"1.  ", 500, 1500}, {"a.  TRANSMITTING", 1800, 1600}, {"b.  RECEIVING", 4800, 1600},
        {"c.  TRANSMITTING AND RECEIVING", 7800, 1600}, {"2.  NOMENCLATURE, MANUFACTURER'S MODEL NO.", 500, 1950},
        {"4.  FREQUENCY RANGE", 500, 2600}, {"6.  POLARIZATION", 500, 3250}, {"8.  GAIN", 500, 3900},
        {"a.  MAIN BEAM", 700, 4200}, {"b.  1st MAJOR SIDE LOBE", 700, 4750}, {"9.  BEAMWIDTH", 500, 5300},
        {"a.  HORIZONTAL", 700, 5600}, {"b.  VERTICAL", 700, 6150}, {"3.  MANUFACTURER'S NAME", 6100, 1950},
        {"5.  TYPE", 6100, 2450}, {"7.  SCAN CHARACTERISTICS", 6100, 2800}, {"a.  TYPE", 6200, 3100},
        {"b.  VERTICAL SCAN", 6200, 3450}, {"(1) Max Elev", 6400, 3800}, {"(2) Min Elev", 6400, 4150},
        {"(3) Scan Rate", 6400, 4500}, {"c. HORIZONTAL SCAN", 6200, 4850}, {"(1) Sector Scanned ", 6400, 5200},
        {"(2) Scan Rate ", 6400, 5550}, {"d. SECTOR BLANKING   ", 6200, 5900}, {"(1) YES", 9200, 6000},
        {"(2) NO", 11000, 6000}, {"10.  REMARKS", 500, 6650},
    };
    for (const Placed& p : labels) {
        SCOPED_TRACE(p.text);
        EXPECT_TRUE(Has(p.text, p.x, p.y));
    }
    // Labels are bold, the blanking answers beside their boxes are not.
    const auto texts = TextsOn(form->vsPrinter(), 1);
    for (auto [text, bold] : {std::pair{"d. SECTOR BLANKING   ", true}, {"(1) YES", false}, {"(2) NO", false},
                              {"10.  REMARKS", true}}) {
        SCOPED_TRACE(text);
        const DrawnText* t = FindText(texts, text);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->bold, bold);
    }
    // In order these are the left column's rules, the right column's and the two that cross the
    // page. Rows of the right column are mostly 350 high, so moving one of them means moving every
    // later number of that list.
    for (double y : {2500, 3150, 3800, 4100, 4650, 5200, 5500, 6050})
        EXPECT_TRUE(HasLine(form->vsPrinter(), 1, 415, y, 5925, y)) << y;
    for (double y : {2350, 2700, 3000, 3350, 3700, 4050, 4400, 4750, 5100, 5450, 5800})
        EXPECT_TRUE(HasLine(form->vsPrinter(), 1, 5925, y, 11825, y)) << y;
    for (double y : {1850, 6600})
        EXPECT_TRUE(HasLine(form->vsPrinter(), 1, 415, y, 11825, y)) << y;
    // The middle line runs 20 past the rule at 6600; the exact comparison needs 6620 here.
    EXPECT_TRUE(HasLine(form->vsPrinter(), 1, 5925, 1850, 5925, 6620));
    // The first three boxes belong to the use of the antenna in item 1, the last two to the
    // answers on sector blanking in item 7.
    for (auto [x, y] : {std::pair{1400, 1500}, {4400, 1500}, {7400, 1500}, {8800, 5900}, {10500, 5900}})
        EXPECT_TRUE(HasRect(x, y)) << x << "," << y;
    // Without link equipments no coupling counts: the antenna is used neither way.
    for (double x : {1400, 4400, 7400})
        EXPECT_FALSE(Crossed(x, 1500)) << x;
    EXPECT_TRUE(Overflow().isEmpty());
}


// The heading of each page of the printout, in page order.
QStringList Headings(const print::PrintDoc& doc)
{
    // Entry i belongs to page i + 1. A page with neither heading adds an empty string instead of
    // being left out, so that indexOf(...) + 1 is a page number, and 0 when nothing is found.
    QStringList out;
    for (int p = 1; p <= doc.PageCount(); ++p) {
        QString heading;
        // The first word names the equipment and " OF" is put behind it for an overflow page:
        // "TRANSMITTER" and "TRANSMITTER OF". The comparison of whole list entries keeps the two
        // apart.
        for (const print::PrintOp& op : doc.Page(p).ops)
            if (op.kind == print::PrintOp::Text &&
                (op.text.endsWith("EQUIPMENT CHARACTERISTICS") || op.text.endsWith("DATA OVERFLOW PAGE")))
                heading = op.text.section(' ', 0, 0) + (op.text.endsWith("PAGE") ? " OF" : "");
        out << heading;
    }
    return out;
}

// Runs the complete printout of each certification in the demo data and compares its pages with
// what the station links say should be there, then reads the class marking of each equipment page
// back from the drawn texts.
TEST_F(ApplicationPagesTest, EveryDemoCertificationPrintsItsEquipmentPagesMarkedAsTheirData)
{
    const QStringList levels{"UNCLASSIFIED", "CONFIDENTIAL", "SECRET", "TOP SECRET"};
    for (RecordsetPtr certs = Query("select * from Certification order by CertificationID"); !certs->IsEOF(); certs->MoveNext()) {
        const QString system = CStr(certs->Fields("System").Value());
        const QString id = CStr(certs->Fields("CertificationID").Value());
        SCOPED_TRACE(system.toStdString());
        // Each certification gets a form of its own, so that pages, settings and the chosen record
        // of the one before cannot show up in this printout. The connection and the dictionary are
        // shared by all of them.
        form = std::make_unique<frmPrinter>();
        form->SetConnection(conn);
        form->SetDD_Dsp(dd.get());
        form->SetItemControls(controls.get());
        // The list of dialogs is emptied first so that one shown for an earlier certification is
        // not held against this one. Any dialog during the printout fails the test with its text.
        dialogs.ClearShown();
        Print(system, true, true, true);
        for (const DialogRecord& r : dialogs.Shown())
            ADD_FAILURE() << r.text.toStdString();
        // One page per transmitter, receiver and antenna, in that order, each followed by its
        // overflow page when something overflowed.
        auto count = [&](const QString& link, const QString& field) {
            // Counts different pieces of equipment, not links: a transmitter that stands at two
            // stations of the certification has two link rows but is expected on one page.
            return int(Query("select distinct " + link + "." + field + " from " + link + " inner join Stations on Stations.StationID = " +
                             link + ".StationID where Stations.CertificationID = " + id)
                           ->RecordCount());
        };
        QStringList expected;
        for (int i = count("StationTransmitter", "TXID"); i > 0; --i)
            expected << "TRANSMITTER";
        for (int i = count("StationReceiver", "RXID"); i > 0; --i)
            expected << "RECEIVER";
        for (int i = count("StationAntenna", "AntID"); i > 0; --i)
            expected << "ANTENNA";
        QStringList seen = Headings(form->vsPrinter());
        // Pages that are neither equipment nor overflow pages left empty strings in the list; they
        // have no part in the comparison.
        seen.removeAll(QString());
        QStringList pages = seen;
        for (QString& h : pages)
            h.remove(" OF");
        pages.removeDuplicates();
        QStringList equipment;
        // Overflow pages are taken out because the expected list holds none: whether equipment
        // gets one depends on how much its data holds.
        for (const QString& h : seen)
            if (!h.endsWith(" OF"))
                equipment << h;
        EXPECT_EQ(equipment, expected);
        // Marking: every equipment and overflow page names its class at its top and foot, and
        // no value on it carries a higher class marker.
        for (int p = 1; p <= form->vsPrinter().PageCount(); ++p) {
            const std::vector<DrawnText> texts = Texts(p);
            // Pages of other kinds, which the printout may also contain, are passed over; the
            // rules on head and foot marking are checked for these two headings alone.
            const bool equipmentPage = std::any_of(texts.begin(), texts.end(), [](const DrawnText& t) {
                return t.text.endsWith("EQUIPMENT CHARACTERISTICS") || t.text.endsWith("DATA OVERFLOW PAGE");
            });
            if (!equipmentPage)
                continue;
            int top = 0, foot = 0;
            // Levels count from 1 for unclassified to 4 for top secret, and 0 means that no
            // marking was found. The whole text must be a level name, so "TOP SECRET" does not
            // count as "SECRET". A level name between y 1000 and 14000 is neither head nor foot.
            for (const DrawnText& t : texts) {
                const int level = int(levels.indexOf(t.text)) + 1;
                if (level > 0 && t.y < 1000)
                    top = level;
                if (level > 0 && t.y > 14000)
                    foot = level;
            }
            // Comparing head and foot alone would accept a page with neither, as both would be 0.
            EXPECT_GT(top, 0) << "page " << p;
            EXPECT_EQ(top, foot) << "page " << p;
            for (const DrawnText& t : texts) {
                // A marker is a class letter in brackets at the start of a text or behind a blank,
                // with a blank after it. "(S) 12 dB" gives index 2 and so level 3: fine on a page
                // headed SECRET, a failure on one headed CONFIDENTIAL, which is 2. A text may hold
                // several markers, and each is compared.
                static const QRegularExpression marker("(?:^|\\s)\\(([UCST])\\) ");
                for (auto it = marker.globalMatch(t.text); it.hasNext();) {
                    const int level = int(QString("UCST").indexOf(it.next().captured(1))) + 1;
                    EXPECT_LE(level, top) << "page " << p << ": " << t.text.toStdString();
                }
            }
        }
        // When a printout is over, the stored table must hold no overflow rows from it.
        EXPECT_EQ(Query("select * from PrintOverflow")->RecordCount(), 0);
    }
}

// A value with its unit or criterion, a frequency with its class, carries one marker: the higher.
TEST_F(ApplicationPagesTest, EveryValueCarriesOneMarker)
{
    for (RecordsetPtr certs = Query("select System from Certification order by CertificationID"); !certs->IsEOF();
         certs->MoveNext()) {
        const QString system = CStr(certs->Fields("System").Value());
        SCOPED_TRACE(system.toStdString());
        form = std::make_unique<frmPrinter>();
        form->SetConnection(conn);
        form->SetDD_Dsp(dd.get());
        form->SetItemControls(controls.get());
        // Differs from the test before: the flag is switched on before the pages are made, and
        // Print leaves it as it is.
        form->DARE = true;
        Print(system, true, true, true);
        const QStringList inside = MarkersInsideValues(form->vsPrinter());
        EXPECT_TRUE(inside.isEmpty()) << inside.join("\n").toStdString();
        // The search for doubled markers covers every certification. The checks from here on name
        // values of one radar and would fail for the others.
        if (system != "Harbor Approach Surveillance Radar")
            continue;
        // Collects the texts of the whole printout in page and drawing order, so a value is found
        // wherever its page falls.
        QStringList texts;
        for (int p = 1; p <= form->vsPrinter().PageCount(); ++p)
            for (const DrawnText& t : Texts(p))
                texts << t.text;
        // The receiver's tolerance and its unit; its detection criterion behind the value's marker.
        EXPECT_TRUE(texts.contains("(U) 100 Parts per million"));
        // The number with its marker is a text of its own, and the criterion is drawn apart from
        // it. The next check therefore joins all texts and folds runs of blanks, which makes "(U)
        // 0.9 Probability of Detection" appear in one piece.
        EXPECT_TRUE(texts.contains("(U) 0.9"));
        const QString all = texts.join(" ").simplified();
        EXPECT_TRUE(all.contains("(U) 0.9 Probability of Detection")) << all.toStdString();
        // The radar's mode holds its frequency as confidential, its transmitter frequency does not.
        EXPECT_TRUE(all.contains("Peak, (C) 2800.000 MHz (U) 3M00P0N")) << all.toStdString();
    }
}

// The printout keeps its overflow rows to itself: a row left in the stored table is neither
// printed nor removed, and the next printout on the connection starts without the last one's.
TEST_F(ApplicationPagesTest, APrintoutKeepsItsOverflowRowsApartFromTheStoredTable)
{
    const QString tx = Id("Transmitter", "TxID", "TxNomenclature", "MRL-7000");
    // One installation fits its box, so three added ones are sure to give the transmitter an
    // overflow page.
    for (const char* place : {"Hangar 1", "Hangar 2", "Hangar 3"})
        conn->Execute("insert into TxInstallation (TxID, TxInstallation) values (" + tx + ", '" + place + "')");
    // The planted row has an item number and name like a real one. If the printout read the stored
    // table, its data would turn up among the drawn texts.
    conn->Execute("insert into PrintOverflow (ItemNum, ItemName, ItemData) values (5, 'TUNING RANGE', 'left behind')");
    // The second round has the same connection but a new form. Overflow rows kept from the first
    // would print again and raise the count of installations above 3.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        form = std::make_unique<frmPrinter>();
        form->SetConnection(conn);
        form->SetDD_Dsp(dd.get());
        form->SetItemControls(controls.get());
        Print("Ridgeline Microwave Backbone", true, false, false);
        const QStringList headings = Headings(form->vsPrinter());
        // With no such page indexOf gives -1 and the sum 0, which the next line turns into a
        // failure.
        const int page = int(headings.indexOf("TRANSMITTER OF")) + 1;
        ASSERT_GT(page, 0);
        int installations = 0;
        for (int p = 1; p <= form->vsPrinter().PageCount(); ++p)
            for (const DrawnText& t : Texts(p)) {
                EXPECT_NE(t.text, "left behind") << "page " << p;
                // Counts over all pages, since the installations may be split between the
                // equipment page and its overflow page.
                installations += t.text.contains("Hangar ") ? 1 : 0;
            }
        EXPECT_EQ(installations, 3);
    }
    RecordsetPtr stored = Query("select ItemData from PrintOverflow");
    ASSERT_EQ(stored->RecordCount(), 1);
    EXPECT_EQ(NzStr(stored->Fields("ItemData").Value()), "left behind");
}

// The page must take its marking from the data it shows. One field is raised to top secret while
// the certification's own marking is left alone, and the page must then say TOP SECRET at its
// head.
TEST_F(ApplicationPagesTest, TopSecretDataMarksItsPageAboveAStaleCertificationMarking)
{
    // The certification still says unclassified; one model number is top secret.
    const QString tx = Id("Transmitter", "TxID", "TxNomenclature", "MRL-7000");
    // The class of a single field is kept in a row of its own, found by table, record key and
    // field name. Class 4 here is what prints as (T).
    conn->Execute("insert into Field_Supp (TableName, SqlKey, FieldName, Class, LogicalRecordSqlKey) values "
                  "('Transmitter', 'TxID = " + tx + "', 'TxModel', 4, 'TxID = " + tx + "')");
    Print("Ridgeline Microwave Backbone", true, false, false);
    const QStringList headings = Headings(form->vsPrinter());
    const int page = int(headings.indexOf("TRANSMITTER")) + 1;
    ASSERT_GT(page, 0);
    EXPECT_TRUE(Has("TOP SECRET", 2200, 700, page));
    bool modelMarked = false;
    // The marker is drawn as a text of its own, trailing blank included, and the model number
    // after it separately.
    for (const DrawnText& t : Texts(page))
        modelMarked |= t.text == "(T) ";
    EXPECT_TRUE(modelMarked);
}

// A transmitter whose every list holds more than its box: the first rows print, the rest become
// overflow rows, and each box says so once.
TEST_F(ApplicationPagesTest, TransmitterListsOverflowToTheirRows)
{
    const QString tx = Id("Transmitter", "TxID", "TxNomenclature", "MRL-7000");
    // The designators are hung on the transmitter's first frequency, so their order in box 8 does
    // not depend on the ranges added below.
    const QString freq = CStr(Query("select min(TxFreqID) as F from TxFreq where TxID = " + tx)->Fields("F").Value());
    // Adds 7300 to 7350 MHz and 7400 to 7450 MHz in steps of 500 kHz. The values exceed 32 bits,
    // hence the doubles, and format 'f' without decimals writes all digits instead of an exponent.
    for (int i = 1; i <= 2; ++i)
        conn->Execute(QString("insert into TxFreq (TxID, FixedFreqInd, LowTuned, HighTuned, TuningIncr) values "
                              "(%1, 0, %2, %3, 500000)").arg(tx).arg(7200e6 + i * 100e6, 0, 'f', 0).arg(7250e6 + i * 100e6, 0, 'f', 0));
    for (const char* des : {"1M00F3E", "2M00G7W", "3M00D7W", "3m00d7w", "9K00A3E"})
        conn->Execute(QString("insert into TxEmDes (TxFreqID, EmDes) values (%1, '%2')").arg(freq, des));
    for (const char* place : {"Rooftop cabinet", "  ", "Tower base shelter"})
        conn->Execute(QString("insert into TxInstallation (TxID, TxInstallation) values (%1, '%2')").arg(tx, place));
    // Eight times 11 characters and "Systems" make a name of 95, too long for the box of item 2.
    conn->Execute("update Transmitter set TxManufacturer = '" + QString("Northfield ").repeated(8) + "Systems' where TxID = " + tx);
    // The power type is stored in lower case, and its overflow row must still end in "Mean".
    conn->Execute("insert into TxPower (TxID, PowerType, Power) values (" + tx + ", 'm', 2)");
    for (int factor : {2, 3, 4, 5})
        conn->Execute(QString("insert into TxHarmonicCurve (TxID, Factor, CurveType) values (%1, %2, 'Harmonic')").arg(tx).arg(factor));
    Page("Transmitter", "MRL-7000");
    const QStringList rows = Overflow();
    // The number is tied to the start of the row and to the bar after it; otherwise "2" would also
    // pick the rows of items 21 and 24.
    auto itemRows = [&](const QString& prefix) { return rows.filter(QRegularExpression("^" + prefix + "\\|")); };
    // Both filled places added above are expected here, so the box itself is taken by an
    // installation stored before them.
    EXPECT_EQ(itemRows("3").size(), 2);   // the blank installation takes no place
    EXPECT_EQ(itemRows("5").size(), 1);
    EXPECT_EQ(itemRows("7").size(), 1);
    EXPECT_TRUE(itemRows("7").value(0).endsWith("kHz Increments")) << itemRows("7").value(0).toStdString();
    // Designators in order: 1M00F3E 28M0D7W 2M00G7W print; 3M00D7W and 9K00A3E overflow, the copy in
    // other case folds.
    ASSERT_EQ(itemRows("8").size(), 2);
    EXPECT_TRUE(itemRows("8").at(0).endsWith("3M00D7W"));
    EXPECT_TRUE(itemRows("8").at(1).endsWith("9K00A3E"));
    ASSERT_EQ(itemRows("2").size(), 1);
    EXPECT_TRUE(itemRows("2").at(0).startsWith("2|MANUFACTURER'S NAME|(U) "));
    EXPECT_EQ(itemRows("19").size(), 1);
    EXPECT_TRUE(itemRows("19").at(0).endsWith(" Mean"));
    // The box holds three harmonics and the rest must overflow. The count is read from the table
    // because the transmitter may have harmonics of its own besides the four added.
    const long harmonics = Query("select * from TxHarmonicCurve where TxID = " + tx)->RecordCount();
    EXPECT_EQ(itemRows("21").size(), harmonics - 3);
    // Notes do not share one position: some stand on the label's line, as at 2050 for item 3,
    // others on a line below, as at 3300 for item 8, whose label is at 3100.
    const std::pair<double, double> notes[] = {{4000, 2050}, {4000, 2600}, {4000, 3100}, {10000, 3300},
                                               {9500, 1500}, {4500, 7550}, {9500, 10800}};
    for (auto [x, y] : notes) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_TRUE(Has("(See Data Overflow Page)", x, y));
    }
}

// Three installations: the first one stored prints (not the alphabetically first), the other two
// become overflow rows in the order they were stored; the transmitter page notes them on the
// label's line, the receiver page does not.
TEST_F(ApplicationPagesTest, FurtherInstallationsOverflowWithANoteOnTheTransmitterPageOnly)
{
    // Without this an installation already in the data would take the box, and all three added
    // ones would overflow.
    StripChildren();
    for (const bool tx : {true, false}) {
        SCOPED_TRACE(tx ? "transmitter" : "receiver");
        const QString table = tx ? "TxInstallation" : "RxInstallation";
        const QString id = tx ? Id("Transmitter", "TxID", "TxNomenclature", "MRL-7000")
                              : Id("Receiver", "RxID", "RxNomenclature", "MRL-7000");
        // In alphabetical order "Annex" would come first, so a sorted list would print the wrong
        // place. The table and its text field have the same name, which is why %1 appears twice in
        // the statement.
        for (const char* place : {"Tower base shelter", "Rooftop cabinet", "Annex"})
            conn->Execute(QString("insert into %1 (%2, %1) values (%3, '%4')")
                              .arg(table, tx ? "TxID" : "RxID", id, place));
        // Both rounds draw on page 1 and share the overflow table. Emptying the table and starting
        // a new document keeps the transmitter's rows and texts out of the receiver's check.
        conn->Execute("delete from PrintOverflow");
        form->vsPrinter().StartDoc();
        Page(tx ? "Transmitter" : "Receiver", "MRL-7000");
        QStringList item;
        bool noted = false;
        for (const DrawnText& t : Texts()) {
            // The bounds take in the inside of item 3 in the left column. The label's own line at
            // 2050 is left out, so a note there does not mix with the value.
            if (t.y > 2050 && t.y < 2500 && t.x < 5925)
                item << t.text;
            noted |= t.text == "(See Data Overflow Page)" && t.y == 2050;
        }
        // Marker and value may be drawn as separate texts; joined without a blank they give the
        // value as it is read.
        EXPECT_EQ(item.join("").toStdString(), "(U) Tower base shelter");
        // The first check looks for a note anywhere on the label's line, the second at its exact
        // place. On the receiver page both must find nothing.
        EXPECT_EQ(noted, tx);
        EXPECT_EQ(Has("(See Data Overflow Page)", 4000, 2050), tx);
        const QString name = tx ? "TRANSMITTER INSTALLATION(S)" : "RECEIVER INSTALLATION(S)";
        EXPECT_EQ(Overflow().filter(QRegularExpression("^3\\|")).join("\n").toStdString(),
                  ("3|" + name + "|(U) Rooftop cabinet\n3|" + name + "|(U) Annex").toStdString());
    }
}

// A range without units of its own takes those of the range before; a box says "(See Data
// Overflow Page)" for every row it cannot hold, even one that adds no overflow row.
TEST_F(ApplicationPagesTest, RangesCarryTheirUnitsAndBoxesMarkEveryRowTheyCannotHold)
{
    StripChildren();
    const QString tx = Id("Transmitter", "TxID", "TxNomenclature", "MRL-7000");
    // The first range is 30 to 88 MHz in steps of 25 kHz. The second has neither ends nor
    // increment, and the third runs from 0 to 10 MHz in steps of 5 kHz.
    const char* rows[] = {"0, 30000000, 88000000, 25000", "0, null, null, null", "0, 0, 10000000, 5000"};
    for (const char* r : rows)
        conn->Execute(QString("insert into TxFreq (TxID, FixedFreqInd, LowTuned, HighTuned, TuningIncr) values (%1, %2)")
                          .arg(tx, r));
    const QString freq = CStr(Query("select min(TxFreqID) as F from TxFreq where TxID = " + tx)->Fields("F").Value());
    // Only three of these differ, as case does not count. The fourth still meets a full box.
    for (const char* des : {"1M00F3E", "2M00G7W", "3M00D7W", "3m00d7w"})
        conn->Execute(QString("insert into TxEmDes (TxFreqID, EmDes) values (%1, '%2')").arg(freq, des));
    Page("Transmitter", "MRL-7000");
    QStringList line;
    // Takes the texts from 3400 on in the line at 2800, within item 5. They must end in MHz
    // although the second range has nulls for both its ends.
    for (const DrawnText& t : Texts())
        if (t.y == 2800 && t.x >= 3400 && t.x < 5925)
            line << t.text;
    EXPECT_TRUE(line.join("").endsWith(" MHz")) << line.join("|").toStdString();
    // The third range is the single overflow row. Items 7 and 8 add none, yet both must carry the
    // note, which shows that it follows from the full box and not from the row.
    const QStringList overflow = Overflow();
    EXPECT_EQ(overflow.filter(QRegularExpression("^5\\|")).size(), 1);
    EXPECT_EQ(overflow.filter(QRegularExpression("^7\\|")).size(), 0) << "a range from 0 has no increment row";
    EXPECT_EQ(overflow.filter(QRegularExpression("^8\\|")).size(), 0) << "the fourth designator repeats the third";
    EXPECT_TRUE(Has("(See Data Overflow Page)", 4000, 3100)) << "item 7";
    EXPECT_TRUE(Has("(See Data Overflow Page)", 10000, 3300)) << "item 8";
}

// A bandwidth is read from the two points of a curve at the same level. With one point alone its
// offset is doubled, and for a point below the carrier the sign must be dropped.
TEST_F(ApplicationPagesTest, EmissionBandwidthOfAOneSidedPointIsAMagnitude)
{
    // The fundamental curve's -3 dB point lies 5 kHz below the carrier and has no partner above it.
    const QString curve = CStr(Query("select P.TxFundamentalCurveID from TxFundamentalCurvePt P where P.Offset = 14000000")
                                   ->Fields("TxFundamentalCurveID").Value());
    // A level is stored as a power ratio: 0.501187 is 10 to the power -0.3, so -3 dB. The offset
    // is in Hz, and twice -5000 gives -10 kHz, to be printed as 10 kHz.
    conn->Execute("update TxFundamentalCurvePt set Offset = -5000, Value = 0.501187 where Offset = 14000000 and "
                  "TxFundamentalCurveID = " + curve);
    Page("Transmitter", "MRL-7000");
    QStringList row;
    // The line of the -3 dB bandwidth under CALCULATED; exactly one text may start at this point.
    for (const DrawnText& t : Texts())
        if (t.x == 7000 && t.y == 4650)
            row << t.text;
    ASSERT_EQ(row.size(), 1) << row.join("|").toStdString();
    EXPECT_TRUE(row.first().endsWith(" 10 kHz")) << row.first().toStdString();
    EXPECT_FALSE(row.first().contains(u'-')) << row.first().toStdString();
}

// Nomenclature and model: one text when they are the same, the nomenclature and a note when
// both do not fit; nothing cut without a note.
TEST_F(ApplicationPagesTest, NomenclatureAndModelFitOrOverflow)
{
    // The field printed is a piece that the value line must contain, not the whole line, and
    // overflow says whether a note and a row are expected. A proxy of 1 makes the text longer by "
    // - Proxy".
    struct Case { const char* name; const char* nomenclature; const char* model; int proxy; const char* printed; bool overflow; };
    const Case cases[] = {
        {"fits", "MRL-7000", "MRL-7000/6G", 0, "MRL-7000/6G", false},
        {"same apart from case", "MRL-7000", "mrl-7000  ", 1, "mrl-7000", false},
        {"too long", "MRL-7000 MICROWAVE RADIO TERMINAL", "MRL-7000/6G-HIGH-CAPACITY-VARIANT", 0, "MRL-7000", true},
        // The same text once, but " - Proxy" makes it longer than the line.
        {"same and too long", "MRL-7000 MICROWAVE RADIO TERMINAL WITH LONG NAMES", "MRL-7000 MICROWAVE RADIO TERMINAL WITH LONG NAMES",
         1, "MRL-7000", true},
    };
    const QString tx = Id("Transmitter", "TxID", "TxNomenclature", "MRL-7000");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases change the same transmitter row and draw on page 1, so rows and texts of the
        // case before are cleared first.
        conn->Execute("delete from PrintOverflow");
        conn->Execute(QString("update Transmitter set TxNomenclature = '%1', TxModel = '%2', Proxy = %3 where TxID = %4")
                          .arg(c.nomenclature, c.model)
                          .arg(c.proxy)
                          .arg(tx));
        form->vsPrinter().StartDoc();
        // The page is looked up by the nomenclature just written, as the old name no longer exists
        // in the long cases.
        Page("Transmitter", c.nomenclature);
        bool printed = false, noted = false;
        for (const DrawnText& t : Texts())
            if (t.y == 1700) {
                // The value stands at 1700, 200 below its label. A note on either of the two lines
                // counts.
                printed |= t.text.contains(c.printed);
                noted |= t.text == "(See Data Overflow Page)";
            } else if (t.y == 1500) {
                noted |= t.text == "(See Data Overflow Page)";
            }
        EXPECT_TRUE(printed);
        EXPECT_EQ(noted, c.overflow);

        const QStringList rows = Overflow().filter(QRegularExpression("^1\\|"));
        EXPECT_EQ(rows.size(), c.overflow ? 1 : 0);
        if (c.overflow) {
            // When both do not fit, the nomenclature stays on the page and the model alone goes to
            // the overflow row, with its own marker.
            EXPECT_EQ(rows.at(0), QString("1|NOMENCLATURE, MANUFACTURER'S MODEL NO.|(U) ") + c.model);
        }
    }
}

// Receiver rules mended: the preselection type prints without an RF curve; a 0 in the adjacent
// channel and spurious rejection lists prints as the level it is.
TEST_F(ApplicationPagesTest, ReceiverPrintsPreselectionAndZeroRejections)
{
    const QString rx = Id("Receiver", "RxID", "RxNomenclature", "MRL-7000");
    // No receiver has an RF curve after this, so the preselection type cannot come from a branch
    // that needs one.
    conn->Execute("delete from RFSelectCurve");
    conn->Execute("update Receiver set RxPreselectionType = 'Cavity filter' where RxID = " + rx);
    // The zeros go to every sensitivity of every frequency of this receiver, so it does not matter
    // which of them the page picks.
    conn->Execute("update Sensitivity set RxAdjacentChannelSelect = 0, RxSpuriousReject = 0 where RxFreqID in "
                  "(select RxFreqID from RxFreq where RxID = " + rx + ")");
    Page("Receiver", "MRL-7000");
    EXPECT_TRUE(Has("(U) Cavity filter", 7100, 5550));
    EXPECT_TRUE(Has("ADJACENT CHANNEL SELECTIVITY(S) :  ", 500, 10900));
    bool zeroAdjacent = false, zeroSpurious = false;
    // A stored 0 is a level like any other: it prints with its marker, its digits and its unit.
    for (const DrawnText& t : Texts()) {
        // The whole text is compared: an empty value, or a bare 0 without marker, decimals or
        // unit, does not pass.
        zeroAdjacent |= t.x == 4000 && t.y == 10900 && t.text == "(U) 0.000 dB";
        zeroSpurious |= t.x == 6100 && t.y == 9750 && t.text == "(U) 0.000 dB";
    }
    EXPECT_TRUE(zeroAdjacent);
    EXPECT_TRUE(zeroSpurious);
}

// Remarks that fit print under the label; one that starts too low, and every one after it, goes
// whole to the overflow page; a long one spills its rest.
TEST_F(ApplicationPagesTest, RemarksFitSpillOrGoWhole)
{
    const QString tx = Id("Transmitter", "TxID", "TxNomenclature", "MRL-7000");
    conn->Execute("delete from TxRemark where TxID = " + tx);
    // Nineteen times "word " is 95 characters, one full line. Six such lines make 570, or 569
    // after the trim, before the marker is put in front.
    const QString longText = QString("word ").repeated(19 * 6).trimmed();   // some seven lines of 95
    // The order matters: a short remark, one that uses up the room, then one that would fit if
    // room were left. Ord is written from 1 so that they are printed in this order.
    const QString remarks[] = {"First remark.", longText, "Short one."};
    for (int i = 0; i < 3; ++i)
        conn->Execute(QString("insert into TxRemark (TxID, Ord, Remark) values (%1, %2, '%3')").arg(tx).arg(i + 1).arg(remarks[i]));
    Page("Transmitter", "MRL-7000");
    bool first = false;
    // The first line of remarks is 200 below the label at 10800.
    for (const DrawnText& t : Texts())
        first |= t.y == 11000 && t.text.startsWith("First");
    EXPECT_TRUE(first);
    // The long remark still finds its lines; the short one after it starts too low and goes whole.
    EXPECT_EQ(Overflow().filter(QRegularExpression("^24\\|")), QStringList{"24|REMARKS|(U) Short one."});

    // A first remark longer than the lines left spills its rest; every later remark goes whole.
    conn->Execute(QString("update TxRemark set Remark = '%1' where TxID = %2 and Ord = 1").arg(QString("word ").repeated(19 * 12).trimmed(), tx));
    // Rows and page of the first part are still there and would add to the three rows expected
    // below.
    conn->Execute("delete from PrintOverflow");
    form->vsPrinter().StartDoc();
    Page("Transmitter", "MRL-7000");
    // The first remark now has 228 words, 1139 characters, and gives one row with its rest, which
    // starts with the marker again. The other two follow whole, in their order, although the last
    // is short.
    const QStringList spilled = Overflow().filter(QRegularExpression("^24\\|"));
    ASSERT_EQ(spilled.size(), 3) << spilled.join("\n").toStdString();
    EXPECT_TRUE(spilled.at(0).startsWith("24|REMARKS|(U) word"));
    EXPECT_EQ(spilled.at(1), "24|REMARKS|(U) " + longText);
    EXPECT_EQ(spilled.at(2), "24|REMARKS|(U) Short one.");
}

} // namespace
