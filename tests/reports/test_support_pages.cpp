// The support certificate, the status log and the line diagram on the demo data: headings and
// marking on every page, the accepted-mode table with its continuation pages, the sections in
// order, the log's landscape pages, and the diagram's picture.
#include "PdfRead.h"
#include "ReportFixture.h"

#include "platform/db/Connection.h"

#include <QImage>

namespace {

class SupportPagesTest : public ReportFixture {
protected:
    void Print(const QString& system, const std::function<void(frmPrinter&)>& flags)
    {
        form = std::make_unique<frmPrinter>();
        form->SetConnection(conn);
        form->SetDD_Dsp(dd.get());
        form->SetItemControls(controls.get());
        form->SetLogicalRecordName("Certification");
        form->SetLogicalRecordSqlKey("CertificationID = " + IdOf(system));
        form->Setup();
        flags(*form);
        form->CreatePages(QString());
    }
    QString IdOf(const QString& system)
    {
        RecordsetPtr id = Query("select CertificationID from Certification where System = " +
                                modAdoUtilities::SqlLiteral(Variant(system)));
        return id->IsEOF() ? QString("0") : CStr(id->Fields(QStringLiteral("CertificationID")).Value());
    }
    // The pages that carry a text.
    std::vector<int> PagesWith(const QString& text)
    {
        std::vector<int> pages;
        for (int p = 1; p <= form->vsPrinter().PageCount(); ++p)
            if (FindText(TextsOn(form->vsPrinter(), p), text))
                pages.push_back(p);
        return pages;
    }
    QString PageText(int page)
    {
        QStringList texts;
        for (const DrawnText& t : TextsOn(form->vsPrinter(), page))
            texts << t.text;
        return texts.join(" | ");
    }
    // Accepted modes added to the first link equipment of a certification.
    void AddAcceptedModes(const QString& system, int count)
    {
        RecordsetPtr le = Query("select m.LinkEqID, m.TxFreqID, m.TxEmDesID, m.PowerID from RequestedModes m join "
                                "LinkEquipments e on e.LinkEqID = m.LinkEqID join Couplings c on c.CouplingID = "
                                "e.CouplingID join Links l on l.LinkID = c.LinkID join Stations s on s.StationID = "
                                "l.TxStationID where s.CertificationID = " + IdOf(system) + " order by m.ReqModeID");
        ASSERT_FALSE(le->IsEOF());
        auto v = [&](const char* n) { return CStr(le->Fields(QLatin1String(n)).Value()); };
        for (int i = 0; i < count; ++i)
            conn->Execute("insert into RequestedModes (LinkEqID, TxFreqID, TxEmDesID, PowerID, LowFreq, HighFreq, "
                          "InBand, Accepted, AcceptedLowFreq, AcceptedHighFreq, AcceptedPower) values (" +
                          v("LinkEqID") + ", " + v("TxFreqID") + ", " + v("TxEmDesID") + ", " + v("PowerID") + ", " +
                          QString::number(150e6 + i * 25e3, 'f', 0) + ", 0, 1, 1, " +
                          QString::number(150e6 + i * 25e3, 'f', 0) + ", 0, 5)");
    }
};

TEST(SupportPageLists, MergeCommaListsAddsOnlyMissingWholeCodes)
{
    const struct {
        const char* list;
        const char* additions;
        bool added;
        const char* result;
    } cases[] = {
        {"FB,FX", "FX", false, "FB,FX"},
        {"FB, FX", "fx,FB", false, "FB, FX"},
        {"FX", "F", true, "FX,F"},
        {"FB,FX", "ML,FB", true, "FB,FX,ML"},
        {"FB", " ML", true, "FB, ML"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list + std::string(" + ") + c.additions);
        QString result = "unset";
        EXPECT_EQ(frmPrinter::MergeCommaLists(c.list, c.additions, result), c.added);
        EXPECT_EQ(result, QString(c.result));
    }
    EXPECT_EQ(frmPrinter::MaxOfThree(1, 3, 2), 3);
    EXPECT_EQ(frmPrinter::MaxOfThree(-5, -7, -6), -5);
}

TEST_F(SupportPagesTest, CertificateCarriesItsHeadingMarkingAndPageNumberOnEveryPage)
{
    AddAcceptedModes("Coastal Tactical Radio Network", 40);
    Print("Coastal Tactical Radio Network", [](frmPrinter& f) { f.CertofSS = true; });
    const std::vector<int> pages = PagesWith("CERTIFICATION OF SPECTRUM SUPPORT");
    ASSERT_GE(pages.size(), 3u);
    int number = 0;
    for (int p : pages) {
        SCOPED_TRACE(p);
        const auto texts = TextsOn(form->vsPrinter(), p);
        const DrawnText* form44 = FindText(texts, "FORM DARE-44");
        ASSERT_NE(form44, nullptr);
        EXPECT_EQ(form44->x, 700);
        EXPECT_EQ(form44->y, 700);
        // The certification is confidential: heading and footer say so.
        int marks = 0;
        for (const DrawnText& t : texts)
            marks += t.text == "CONFIDENTIAL";
        EXPECT_EQ(marks, 2);
        EXPECT_TRUE(FindText(texts, "Page " + QString::number(++number)));
        EXPECT_TRUE(FindText(texts, "Distribution IRAC  SPS  FAS"));
    }
    // The table goes on under its title "- cont." with the column heads.
    const QString second = PageText(pages[1]);
    EXPECT_TRUE(second.contains("OPERATING CHARACTERISTICS FOR WHICH SUPPORT IS CERTIFIED - cont."));
    EXPECT_TRUE(second.contains("Transmitter Nomenclature/"));
    EXPECT_TRUE(PageText(pages[0]).contains("(Continued on next page)"));
    // The sections follow in their order.
    int last = 0;
    for (const char* section : {"Section 2: CERTIFICATION LOCATIONS", "Section 3: SOURCE DOCUMENTS",
                                "Section 4: SPS RECOMMENDATIONS", "Section 5: DARE CERTIFICATION"}) {
        SCOPED_TRACE(section);
        const std::vector<int> at = PagesWith(section);
        ASSERT_EQ(at.size(), 1u);
        EXPECT_GE(at[0], last);
        last = at[0];
    }
    EXPECT_TRUE(PageText(last).contains("Original signature on file"));
}

TEST_F(SupportPagesTest, AcceptedModesOfEveryContinuationPageAreSetAtEightPoints)
{
    // Forty modes on the first transmitter carry the table over; the other transmitters' groups
    // start on a continuation page.
    AddAcceptedModes("Coastal Tactical Radio Network", 40);
    Print("Coastal Tactical Radio Network", [](frmPrinter& f) { f.CertofSS = true; });
    const std::vector<int> pages = PagesWith("CERTIFICATION OF SPECTRUM SUPPORT");
    ASSERT_GE(pages.size(), 2u);
    int groupsOnContinuation = 0, checked = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(pages[i]);
        const auto texts = TextsOn(form->vsPrinter(), pages[i]);
        const bool continued = FindText(texts, "OPERATING CHARACTERISTICS FOR WHICH SUPPORT IS CERTIFIED - cont.") ||
                               PageText(pages[i]).contains(" - cont.");
        if (!continued)
            continue;
        const DrawnText* locations = FindText(texts, "Section 2: CERTIFICATION LOCATIONS");
        for (const DrawnText& t : texts) {
            // The table's values: frequencies, designators and powers between its top and the
            // next section.
            if (t.y < 3500 || (locations && t.y >= locations->y) || t.y >= 12000)
                continue;
            if (t.x == form->LineFreq + 50 || t.x == form->LineED + 50 || t.x == form->LinePower + 50) {
                EXPECT_LE(t.size, 8) << t.text.toStdString();
                ++checked;
            }
            groupsOnContinuation += t.x == 465;
        }
    }
    EXPECT_GT(checked, 0);
    EXPECT_GT(groupsOnContinuation, 0) << "a transmitter group starts on a continuation page";
}

// Every text of the certificate and the status log stays in its box: the department lines left of
// the classification box, a high power in its column, a long official's title in its box, the
// derivative source in the downgrading box; the form's texts keep their places.
TEST_F(SupportPagesTest, TextsStayInsideTheirBoxes)
{
    const QString system = "Harbor Approach Surveillance Radar";
    conn->Execute("update RequestedModes set Accepted = 1, AcceptedLowFreq = LowFreq, AcceptedHighFreq = HighFreq, "
                  "AcceptedPower = (select Power from TxPower p where p.PowerID = RequestedModes.PowerID)");
    conn->Execute("update Certification set RecommendingAuthorityTitle = 'Chairman, Spectrum Planning "
                  "Subcommittee, Regional Board' where CertificationID = " + IdOf(system));
    Print(system, [](frmPrinter& f) {
        f.CertofSS = true;
        f.PrintStatusLog = true;
    });
    const std::vector<int> pages = PagesWith("CERTIFICATION OF SPECTRUM SUPPORT");
    ASSERT_FALSE(pages.empty());
    for (int p = 1; p <= form->vsPrinter().PageCount(); ++p) {
        SCOPED_TRACE(p);
        const QStringList faults = TextsOutsideTheirBoxes(form->vsPrinter(), p);
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    }
    const auto texts = TextsOn(form->vsPrinter(), pages[0]);
    QString first;
    for (const DrawnText& t : texts)
        first += t.text;
    EXPECT_TRUE(first.contains("(C) 1300000 W")) << first.toStdString();
    EXPECT_TRUE(first.contains("Chairman, Spectrum Planning Subcommittee, Regional Board")) << first.toStdString();
    const DrawnText* line = FindText(texts, "DARE SPECTRUM AND FREQUENCY");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(std::pair(line->x, line->y), std::pair(2325.0, 900.0));
    EXPECT_LT(line->size, 10);
    EXPECT_EQ(FindText(texts, "ADMINISTRATION")->size, 10);
}

// A value of the accepted-mode table carries the class stored for it: the confidential
// designator of Dismounted Teams' second mode.
TEST_F(SupportPagesTest, AcceptedModesAreMarkedAtTheirOwnClass)
{
    Print("Coastal Tactical Radio Network", [](frmPrinter& f) { f.CertofSS = true; });
    QStringList texts;
    for (int p = 1; p <= form->vsPrinter().PageCount(); ++p)
        for (const DrawnText& t : TextsOn(form->vsPrinter(), p))
            texts << t.text.trimmed();
    EXPECT_TRUE(texts.contains("(C) 8K10F1E")) << texts.join(" | ").toStdString();
    EXPECT_FALSE(texts.contains("(U) 8K10F1E"));
}

TEST_F(SupportPagesTest, FirstPageHeadingAndTableLayout)
{
    Print("Coastal Tactical Radio Network", [](frmPrinter& f) { f.CertofSS = true; });
    const std::vector<int> pages = PagesWith("CERTIFICATION OF SPECTRUM SUPPORT");
    ASSERT_FALSE(pages.empty());
    const int p = pages[0];
    const auto texts = TextsOn(form->vsPrinter(), p);
    const struct {
        const char* text;
        double x, y;
    } places[] = {{"DEPARTMENT OF RADIO AFFAIRS", 2400, 700},
                  {"Recipient Agency", 600, 1850},
                  {"Stage of Review", 9500, 1850},
                  {"Section 1:  OPERATING CHARACTERISTICS FOR WHICH SUPPORT IS CERTIFIED", 3000, 2600},
                  {"Transmitter Nomenclature/", 500, 3050},
                  {"Frequency (MHz)", 4200, 3050},
                  {"Transmitter Station", 500, 3250},
                  {"(Stage 4)", 9350, 3250}};
    for (const auto& c : places) {
        SCOPED_TRACE(c.text);
        const DrawnText* t = FindText(texts, c.text);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->x, c.x);
        EXPECT_EQ(t->y, c.y);
    }
    for (double y : {1700, 1750, 2450, 2500, 3010, 3450}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(HasLine(form->vsPrinter(), p, 415, y, 11825, y));
    }
    // The first group's nomenclature and station stand at the table's left.
    bool nomenclature = false;
    for (const DrawnText& t : texts)
        nomenclature |= t.y == 3500 && t.text.contains("VTR-150");
    EXPECT_TRUE(nomenclature);
    // Column lines from the table's end up to the heads; none at the page's edge.
    for (double x : {4150, 6400, 8050, 9300}) {
        bool found = false;
        for (const print::PrintOp& op : form->vsPrinter().Page(p).ops)
            found |= op.kind == print::PrintOp::Line && op.x1 == x && op.x2 == x && op.y2 == 3025;
        EXPECT_TRUE(found) << x;
    }
    for (const print::PrintOp& op : form->vsPrinter().Page(p).ops)
        EXPECT_FALSE(op.kind == print::PrintOp::Line && op.x1 == 0 && op.x2 == 0);
}

// Section 2 read back from the PDF: the stage locations (the first one not added by the
// certifier) are set in the type of the station rows below them, one size down the column.
TEST_F(SupportPagesTest, CertificationLocationsShareOneTypeSize)
{
    Print("Coastal Tactical Radio Network", [](frmPrinter& f) { f.CertofSS = true; });
    const std::vector<int> pages = PagesWith("Section 2: CERTIFICATION LOCATIONS");
    ASSERT_EQ(pages.size(), 1u);
    const QString pdf = dir.filePath("certificate.pdf");
    ASSERT_TRUE(form->vsPrinter().WritePdf(pdf));
    const auto words = testsupport::PdfWords(pdf, pages[0]);
    double top = 0, bottom = 0;
    for (const auto& w : words) {
        if (w.text == "Location" && top == 0)
            top = w.yMax;
        if (w.text == "SOURCE")
            bottom = w.yMin;
    }
    ASSERT_GT(bottom, top);
    // Word heights in points by the column they stand in: station names and locations.
    std::vector<double> stations, locations;
    for (const auto& w : words)
        if (w.yMin > top && w.yMax < bottom && w.text != "Yes")
            (w.xMin * 20 >= form->LineFreq + 1000 ? locations : stations).push_back(w.yMax - w.yMin);
    ASSERT_FALSE(stations.empty());
    ASSERT_GT(locations.size(), stations.size());
    for (double h : locations)
        EXPECT_NEAR(h, stations.front(), 0.05);
    // The first location row is a stage location with no station beside it.
    const auto first = std::min_element(words.begin(), words.end(), [&](const auto& a, const auto& b) {
        const auto key = [&](const testsupport::PdfWord& w) { return w.yMin > top && w.yMax < bottom ? w.yMin : 1e9; };
        return key(a) < key(b);
    });
    EXPECT_GE(first->xMin * 20, form->LineFreq + 1000);
}

TEST_F(SupportPagesTest, HiddenStationsLeaveTheirNamesOutOfTheTableOnly)
{
    Print("Coastal Tactical Radio Network", [](frmPrinter& f) {
        f.CertofSS = true;
        f.HideStations = true;
    });
    const std::vector<int> pages = PagesWith("CERTIFICATION OF SPECTRUM SUPPORT");
    ASSERT_FALSE(pages.empty());
    const QString first = PageText(pages[0]);
    EXPECT_FALSE(first.contains("VTR-150"));
    // Section 2 still names the stations of its locations.
    EXPECT_TRUE(first.contains("Hill 402 Repeater"));
}

TEST_F(SupportPagesTest, NoAcceptedModeAndNoDocumentPrintNone)
{
    RecordsetPtr cert = UseCertification("Harbor Approach Surveillance Radar");
    conn->Execute("update Certification set SPSDocketNum = Null where System = 'Harbor Approach Surveillance Radar'");
    conn->Execute("delete from CertificationReference where CertificationID = " +
                  CStr(cert->Fields(QStringLiteral("CertificationID")).Value()));
    conn->Execute("delete from CertificationAttachment where CertificationID = " +
                  CStr(cert->Fields(QStringLiteral("CertificationID")).Value()));
    Print("Harbor Approach Surveillance Radar", [](frmPrinter& f) { f.CertofSS = true; });
    const std::vector<int> pages = PagesWith("CERTIFICATION OF SPECTRUM SUPPORT");
    ASSERT_FALSE(pages.empty());
    const auto texts = TextsOn(form->vsPrinter(), pages[0]);
    EXPECT_TRUE(FindText(texts, "Frequency (MHz)"));
    int nones = 0;
    for (int p : pages)
        for (const DrawnText& t : TextsOn(form->vsPrinter(), p))
            nones += t.text == "None" && t.x == 4000;
    EXPECT_GE(nones, 2);   // the table and the source documents
    // The table's "None" stands first, bold like the section titles; the other sections' are regular.
    std::vector<DrawnText> shown;
    for (const DrawnText& t : texts)
        if (t.text == "None" && t.x == 4000)
            shown.push_back(t);
    ASSERT_GE(shown.size(), 2u);
    std::sort(shown.begin(), shown.end(), [](const DrawnText& a, const DrawnText& b) { return a.y < b.y; });
    EXPECT_TRUE(shown[0].bold);
    EXPECT_EQ(shown[0].size, 9);
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_FALSE(shown[i].bold) << shown[i].y;
        EXPECT_EQ(shown[i].size, 9);
    }
    EXPECT_FALSE(modAdoUtilities::QueryIsValid("TmpAM", conn));
    EXPECT_FALSE(modAdoUtilities::QueryIsValid("TmpSource", conn));
}

TEST_F(SupportPagesTest, StatusLogPagesAreLandscapeWithHeadsPageNumbersAndMarking)
{
    const QString id = IdOf("Ridgeline Microwave Backbone");
    conn->Execute("delete from CertificationStatusLog where CertificationID = " + id);
    const QString longText = QString("word ").repeated(200).trimmed();
    for (int i = 0; i < 40; ++i)
        conn->Execute(QString("insert into CertificationStatusLog (CertificationID, Timestamp, Ord, Status, Agency, "
                              "Description) values (%1, '2024-01-01 10:%2:00', %5, 'MODIFIED BY', %3, %4)")
                          .arg(id)
                          .arg(i, 2, 10, QChar('0'))
                          .arg(i % 2 ? "Null" : "'AR'")
                          .arg(i == 36 ? "'" + longText + "'" : QString("Null"))
                          .arg(i));
    Print("Ridgeline Microwave Backbone", [](frmPrinter& f) { f.PrintStatusLog = true; });
    const std::vector<int> pages = PagesWith("KAVLO STATUS LOG");
    ASSERT_EQ(pages.size(), 2u);
    for (size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        const int p = pages[i];
        EXPECT_EQ(form->vsPrinter().Page(p).orientation, 1);
        const auto texts = TextsOn(form->vsPrinter(), p);
        EXPECT_TRUE(FindText(texts, "Page  " + QString::number(i + 1)));
        EXPECT_TRUE(FindText(texts, "Date/Time Stamp (GMT)"));
        int marks = 0;
        for (const DrawnText& t : texts)
            marks += t.text == "UNCLASSIFIED" && ((t.x == 500 && t.y == 300) || (t.x == 13000 && t.y == 11500));
        EXPECT_EQ(marks, 2);
        for (const DrawnText& t : texts)
            if (t.text != "UNCLASSIFIED") {
                EXPECT_LE(t.y, 11200) << t.text.toStdString();
            }
    }
    // 37 one-line rows on the first page; the long description goes on under the next heads.
    int rows = 0;
    for (const DrawnText& t : TextsOn(form->vsPrinter(), pages[0]))
        rows += t.x == 4000 && t.text == "MODIFIED BY";
    EXPECT_EQ(rows, 37);
    int words = 0;
    for (const DrawnText& t : TextsOn(form->vsPrinter(), pages[1]))
        words += t.x == 8000 && t.text.startsWith("word");
    EXPECT_GE(words, 1);
    // Every word of it, once.
    int printed = 0;
    for (const int p : pages)
        for (const DrawnText& t : TextsOn(form->vsPrinter(), p))
            printed += int(t.text.count("word"));
    EXPECT_EQ(printed, 200);
}

// A system name of the editor's full length stays whole inside the frame on every page of every
// box: it wraps in the status log's heading and in the contents' heading, as it does in the full
// record's title and its box, and in a general information sheet's row it is set smaller, or, of
// letters too wide for one line even so, wrapped within its row, above the row's rule.
TEST_F(SupportPagesTest, LongSystemNameStaysWholeInsideTheFrameOnEveryPage)
{
    const QString id = IdOf("Harbor Approach Surveillance Radar");
    const auto nameOf = [](const std::function<QString(int)>& word) {
        QStringList words;
        for (int i = 1; words.join(' ').size() < 105; ++i)
            words << word(i);
        return words.join(' ').left(105).trimmed();
    };
    const struct {
        const char* what;
        QString name;
    } cases[] = {
        {"words", nameOf([](int i) { return QString("Word%1").arg(i); })},
        {"wide letters", nameOf([](int) { return QString("WMWMWMWMWM"); })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString& name = c.name;
        ASSERT_GE(name.size(), 100);
        conn->Execute("update Certification set System = " + modAdoUtilities::SqlLiteral(Variant(name)) +
                      " where CertificationID = " + id);
        Print(name, [](frmPrinter& f) {
            f.KyePage = f.FCPage = f.TXPages = f.RXPages = f.AntPages = f.DARE = true;
            f.FullPrint = f.SummAll = f.CertofSS = f.PrintStatusLog = true;
        });
        const QString part = name.left(4);
        for (int p = 1; p <= form->vsPrinter().PageCount(); ++p) {
            SCOPED_TRACE(p);
            for (const QString& fault : TextsOutsideTheirBoxes(form->vsPrinter(), p))
                EXPECT_FALSE(fault.contains(part, Qt::CaseInsensitive)) << fault.toStdString();
        }
        // In each general information sheet's row the name reads whole, between the row's rules.
        int rows = 0;
        for (int p = 1; p <= form->vsPrinter().PageCount(); ++p) {
            const print::PrintPage& page = form->vsPrinter().Page(p);
            const auto caption = std::find_if(page.ops.begin(), page.ops.end(), [](const print::PrintOp& op) {
                return op.kind == print::PrintOp::Text && op.text.contains("SYSTEM NOMENCLATURE");
            });
            if (caption == page.ops.end())
                continue;
            SCOPED_TRACE(p);
            ++rows;
            double above = 0, below = page.height;
            for (const print::PrintOp& op : page.ops)
                if (op.kind == print::PrintOp::Line && op.y1 == op.y2 && op.x1 < caption->x1 && op.x2 > 6000) {
                    if (op.y1 <= caption->y1)
                        above = std::max(above, op.y1);
                    else
                        below = std::min(below, op.y1);
                }
            QString shown;
            for (const print::PrintOp& op : page.ops)
                if (op.kind == print::PrintOp::Text && op.y1 >= above && op.y1 < below && &op != &*caption &&
                    op.x1 > caption->x1) {
                    shown += op.text;
                    EXPECT_LE(op.y1 + print::LineHeight(op.font) * 0.8, below) << op.text.toStdString();
                }
            EXPECT_TRUE(QString(shown).remove(' ').endsWith(QString(name).remove(' '))) << shown.toStdString();
        }
        EXPECT_EQ(rows, 3) << "the organisation's, the foreign coordination and the regulator's page";
        // On the support certificate the name stays in its box: what follows keeps its place.
        const std::vector<int> support = PagesWith("CERTIFICATION OF SPECTRUM SUPPORT");
        ASSERT_FALSE(support.empty());
        const auto texts = TextsOn(form->vsPrinter(), support.front());
        const DrawnText* section = FindText(texts, "Section 1:  OPERATING CHARACTERISTICS FOR WHICH SUPPORT IS CERTIFIED");
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->y, 2600);
        for (const QString& fault : TextsOutsideTheirBoxes(form->vsPrinter(), support.front()))
            ADD_FAILURE() << fault.toStdString();
        const std::vector<int> log = PagesWith("KAVLO STATUS LOG");
        const std::vector<int> contents = PagesWith("Table of Contents For");
        ASSERT_FALSE(log.empty());
        ASSERT_EQ(contents.size(), 1u);
        for (const int p : {log.front(), contents.front()}) {
            SCOPED_TRACE(p);
            // The heading's lines read as the name, in its order, above the column heads.
            QString heading;
            double below = 0;
            for (const DrawnText& t : TextsOn(form->vsPrinter(), p)) {
                if (t.text.contains(part)) {
                    heading += ' ' + t.text;
                    below = std::max(below, t.y);
                }
            }
            EXPECT_TRUE(heading.simplified().endsWith(name)) << heading.toStdString();
            const auto texts = TextsOn(form->vsPrinter(), p);
            const DrawnText* heads = FindText(texts, p == contents.front() ? "Section/Report" : "Date/Time Stamp (GMT)");
            ASSERT_NE(heads, nullptr);
            EXPECT_GT(heads->y, below) << "the column heads stay below the name";
        }
    }
}

// The bottom of a full record or summary page's header: its closing rule (0 on other pages).
double HeaderRuleOf(const print::PrintPage& page, size_t& at)
{
    // The header ends with the first rule across the frame after the page number.
    at = 0;
    while (at < page.ops.size() && !(page.ops[at].kind == print::PrintOp::Text && page.ops[at].text.startsWith("PAGE")))
        ++at;
    bool title = false;
    for (; at < page.ops.size(); ++at) {
        const print::PrintOp& op = page.ops[at];
        title = title || (op.kind == print::PrintOp::Text && op.text.contains("PRINT"));
        if (op.kind == print::PrintOp::Line && op.y1 == op.y2 && op.x1 == 415 && op.x2 == 11825)
            return title ? op.y1 : 0;
    }
    return 0;
}

// A system name long enough for a title of two lines makes the full record and summary pages'
// header taller: what goes on from the page before (a link block's column line, a station's
// place) starts below that header, where under a one-line title it stays as it always was.
TEST_F(SupportPagesTest, WhatGoesOnUnderATitleOfTwoLinesStartsBelowTheHeader)
{
    const QString id = IdOf("Harbor Approach Surveillance Radar");
    QStringList words;
    for (int i = 1; words.join(' ').size() < 105; ++i)
        words << QString("Word%1").arg(i);
    const QString longName = words.join(' ').left(105).trimmed();
    const QString shortName = "Harbor Approach Surveillance Radar";
    // As stored, the link block goes on on a new page; with a description of many typed lines
    // the page breaks fall elsewhere, one of them before a station's place.
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines << QString("line%1").arg(i);
    const struct {
        QString name;
        bool typedDescription;
    } cases[] = {{shortName, false}, {longName, false}, {shortName, true}, {longName, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + (c.typedDescription ? ", typed description" : ""));
        conn->Execute("update Certification set System = " + modAdoUtilities::SqlLiteral(Variant(c.name)) +
                      (c.typedDescription ? ", SysDescript = " + modAdoUtilities::SqlLiteral(Variant(lines.join('\n'))) : QString()) +
                      " where CertificationID = " + id);
        Print(c.name, [](frmPrinter& f) { f.FullPrint = f.SummAll = true; });
        const print::PrintDoc& doc = form->vsPrinter();
        int titled = 0, carried = 0;
        for (int p = 1; p <= doc.PageCount(); ++p) {
            SCOPED_TRACE(p);
            size_t at = 0;
            const double rule = HeaderRuleOf(doc.Page(p), at);
            if (rule == 0)
                continue;
            ++titled;
            EXPECT_EQ(rule, c.name == longName ? 1625 : 1400);
            for (size_t j = at + 1; j < doc.Page(p).ops.size(); ++j) {
                const print::PrintOp& op = doc.Page(p).ops[j];
                if (op.kind == print::PrintOp::Line && op.x1 == op.x2) {
                    // A column line meets the rule: it starts at most the pen's width above it,
                    // under a one-line title at the place it always had.
                    const double top = std::min(op.y1, op.y2);
                    EXPECT_GE(top, rule - op.penWidth) << "the line at x " << op.x1;
                    if (top < rule) {
                        ++carried;
                        EXPECT_EQ(top, rule - 10);
                    }
                } else {
                    EXPECT_GE(op.y1, rule) << op.text.toStdString();
                }
            }
        }
        EXPECT_GE(titled, 4);
        if (!c.typedDescription) {
            EXPECT_GE(carried, 1) << "a link block goes on on a new page";
        }
    }
}

TEST_F(SupportPagesTest, StatusLogDescriptionKeepsTheLinesItWasTypedOn)
{
    const QString id = IdOf("Ridgeline Microwave Backbone");
    conn->Execute("delete from CertificationStatusLog where CertificationID = " + id);
    struct Row { const char* description; QStringList lineStarts; };
    const Row rows[] = {{"First line\r\nSecond line\nThird line", {"First", "Second", "Third"}},
                        {"(C) A classified\r\ncomment", {"(C) ", "comment"}},
                        {"One line only", {"One"}}};
    for (int i = 0; i < 3; ++i)
        conn->Execute(QString("insert into CertificationStatusLog (CertificationID, Timestamp, Ord, Status, Agency, "
                              "Description) values (%1, '2024-01-01 10:0%2:00', %2, 'COMMENT', 'AR', %3)")
                          .arg(id)
                          .arg(i)
                          .arg(modAdoUtilities::SqlLiteral(Variant(QString(rows[i].description)))));
    Print("Ridgeline Microwave Backbone", [](frmPrinter& f) { f.PrintStatusLog = true; });
    const std::vector<int> pages = PagesWith("KAVLO STATUS LOG");
    ASSERT_EQ(pages.size(), 1u);
    const auto texts = TextsOn(form->vsPrinter(), pages[0]);
    std::vector<double> rowYs;
    for (const DrawnText& t : texts)
        if (t.x == 4000 && t.text == "COMMENT")
            rowYs.push_back(t.y);
    ASSERT_EQ(rowYs.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].description);
        // The texts that start a line of the description, line by line from the row's y.
        QStringList starts;
        const double bottom = i < 2 ? rowYs[size_t(i) + 1] : 11500;
        for (double y = rowYs[size_t(i)]; y < bottom; y += 200) {
            const DrawnText* first = nullptr;
            for (const DrawnText& t : texts)
                if (t.y == y && t.x >= 8000 && (!first || t.x < first->x))
                    first = &t;
            if (first)
                starts << first->text.trimmed().section(' ', 0, 0) + (first->text.startsWith("(C)") ? " " : "");
        }
        EXPECT_EQ(starts, rows[i].lineStarts);
        // The rule 250 below the last line.
        const double rule = rowYs[size_t(i)] + 200 * double(rows[i].lineStarts.size() - 1) + 250;
        EXPECT_TRUE(HasLine(form->vsPrinter(), pages[0], 415, rule, 15440, rule));
    }
}

TEST_F(SupportPagesTest, LineDiagramDrawsStationsLinksAndLeavesOutWhatItCannotPlace)
{
    // A second self link on the same station and a link without a position are left out.
    conn->Execute("insert into Links (LinkID, LineID, TxStationID, RxStationID, KnobLeft, KnobTop) "
                  "values (900, 900, 303, 303, -1, 0)");
    conn->Execute("update Stations set Left = Null where StationID = 304");
    Print("Coastal Tactical Radio Network", [](frmPrinter& f) { f.PrintDiagram = true; });
    const QImage& picture = form->DiagramPicture;
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), 1041);
    EXPECT_EQ(picture.height(), 768);
    // The line between the two repeaters (stations at 4200 and 8400, 5100) is drawn.
    const int y = (5100 + 607) / 15;
    int dark = 0;
    for (int x = (4200 + 1300) / 15; x < 8400 / 15 - 2; ++x)
        dark += qGray(picture.pixel(x, y)) < 128;
    EXPECT_GT(dark, 100);
    // Nothing is drawn far from every station.
    for (int x = 900; x < 1040; x += 7)
        EXPECT_EQ(picture.pixel(x, 50), QColor(Qt::white).rgb());
}

} // namespace
