// The three general information sheets on the demo data: captions, boxes, crosses, values, slot
// lists, the geographic areas of the stages and what goes to the Data Overflow Page.
#include "ReportFixture.h"

#include "PdfRead.h"
#include "platform/db/Connection.h"

#include <algorithm>

namespace {

// Prints demo certifications through frmPrinter and checks the drawn texts and lines by page and
// coordinate. Most tests call Print with a system name and a flag for the sheet, find that sheet
// with PageWith, compare places on it and read what did not fit from the PrintOverflow table
// through Overflow. Print replaces the fixture's form, which the other helpers read, so they have
// to run after it, and test data has to be changed before it. The stage areas test skips Print and
// calls the printing routine directly on the fixture's form.
class GeneralInfoPagesTest : public ReportFixture {
protected:
    // The printout of the certification with that system name, with the page boxes asked for.
    void Print(const QString& system, const std::function<void(frmPrinter&)>& flags)
    {
        // A new form for each call keeps the pages of one printout out of the next, which matters
        // where a test prints several times in a loop.
        form = std::make_unique<frmPrinter>();
        form->SetConnection(conn);
        form->SetDD_Dsp(dd.get());
        form->SetItemControls(controls.get());
        RecordsetPtr id = Query("select CertificationID from Certification where System = " +
                                modAdoUtilities::SqlLiteral(Variant(system)));
        // A fatal assertion ends this helper, not the test that called it. For an unknown system
        // name CreatePages is never reached, and the caller's own check of the page number has to
        // stop the test.
        ASSERT_FALSE(id->IsEOF());
        form->SetLogicalRecordName("Certification");
        form->SetLogicalRecordSqlKey("CertificationID = " + CStr(id->Fields(QStringLiteral("CertificationID")).Value()));
        form->Setup();
        flags(*form);
        form->CreatePages("1494");
    }
    // The first page whose texts include that one.
    int PageWith(const QString& text)
    {
        // Pages count from 1, which leaves 0 free to mean that no page has the text. Callers check
        // for a number above 0 before they look at the page.
        for (int p = 1; p <= form->vsPrinter().PageCount(); ++p)
            if (FindText(TextsOn(form->vsPrinter(), p), text))
                return p;
        return 0;
    }
    // Reads the table and not the printed overflow page, so a test sees the rows as stored, before
    // columns and wrapping. The order by ItemKey lets tests address rows by index; an item without
    // rows gives an empty list.
    QStringList Overflow(int itemNum)
    {
        QStringList rows;
        RecordsetPtr rs = Query("select ItemData from PrintOverflow where ItemNum = " + QString::number(itemNum) +
                                " order by ItemKey");
        for (; !rs->IsEOF(); rs->MoveNext())
            rows << CStr(rs->Fields(QStringLiteral("ItemData")).Value());
        return rows;
    }
    // A cross is the two diagonals of a box: for 9700, 3850, 10100, 4250 one line runs from (9700,
    // 3850) to (10100, 4250), the other from (10100, 3850) to (9700, 4250). A single stroke does
    // not count.
    bool Crossed(int page, double x1, double y1, double x2, double y2)
    {
        return HasLine(form->vsPrinter(), page, x1, y1, x2, y2) && HasLine(form->vsPrinter(), page, x2, y1, x1, y2);
    }
    struct At {
        const char* text;
        double x, y;
    };
    // Coordinates are compared exactly, without tolerance. A text that is not found ends the
    // helper and leaves the remaining places unchecked, while a wrong coordinate is reported and
    // the loop goes on.
    void ExpectPlaces(int page, std::initializer_list<At> places)
    {
        const auto texts = TextsOn(form->vsPrinter(), page);
        for (const At& a : places) {
            SCOPED_TRACE(a.text);
            const DrawnText* t = FindText(texts, QString::fromUtf8(a.text));
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->x, a.x);
            EXPECT_EQ(t->y, a.y);
        }
    }
};

TEST_F(GeneralInfoPagesTest, OrganisationsSheetPlacesItsItemsAndSendsTheSecondLocationToTheOverflowPage)
{
    Print("Coastal Tactical Radio Network", [](frmPrinter& f) { f.KyePage = true; });
    const int page = PageWith("1. APPLICATION TITLE");
    ASSERT_GT(page, 0);
    ExpectPlaces(page, {{"TO", 490, 1700},
                        {"FROM", 6050, 1700},
                        {"1. APPLICATION TITLE", 490, 2900},
                        {"2. SYSTEM NOMENCLATURE", 490, 3300},
                        {"3. STAGE OF ALLOCATION", 490, 3750},
                        {"d. STAGE 4", 10200, 3850},
                        {"OPERATIONAL", 10200, 4050},
                        {"4. FREQUENCY REQUIREMENTS", 490, 4350},
                        {"a. FREQUENCY(IES)", 640, 4550},
                        {"b. EMISSION DESIGNATORS", 640, 4850},
                        {"5. TARGET STARTING DATE FOR SUBSEQUENT STAGES", 490, 5200},
                        {"6. EXTENT OF USE", 490, 6000},
                        {"7. GEOGRAPHICAL AREA FOR", 490, 6350},
                        {"8. NUMBER OF UNITS", 490, 7750},
                        {"10. OTHER J/F 12 APPLICATION ID(S) TO BE", 490, 8750},
                        {"11. IS THERE ANY OPERATIONAL REQUIREMENT AS DESCRIBED IN", 6100, 8750},
                        {"12. NAMES AND TELEPHONE NUMBERS", 490, 9900},
                        {"13. REMARKS", 490, 11000}});
    // Each y is a horizontal rule across the form, from x 440 to 11810. The trace puts the y into
    // the failure message, which would otherwise be the same for each pass.
    for (double y : {1300, 2850, 3250, 3700, 4350, 5150, 5600, 5950, 6300, 6650, 7000, 7350, 7700, 8000, 8350, 8700,
                     9850, 10150, 10900}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(HasLine(form->vsPrinter(), page, 440, y, 11810, y));
    }
    // Stage 4 is crossed, no other stage.
    EXPECT_TRUE(Crossed(page, 9700, 3850, 10100, 4250));
    EXPECT_FALSE(Crossed(page, 7600, 3850, 8000, 4250));
    // The first stage-4 location stands in its row; the second is on the overflow page.
    const QStringList areas = Overflow(7);
    ASSERT_EQ(areas.size(), 1);
    EXPECT_TRUE(areas[0].startsWith("Stage 4 ")) << areas[0].toStdString();
    EXPECT_TRUE(areas[0].contains("Hill 402"));
    EXPECT_TRUE(areas[0].endsWith(" Single Point - Lat/Lon  "));
    // Searched in a loop because the place and just a part of the text are known: the location
    // starts at x 2000 on the stage 4 line at y 7400.
    bool located = false;
    for (const DrawnText& t : TextsOn(form->vsPrinter(), page))
        located |= t.x == 2000 && t.y == 7400 && t.text.contains("Coastal operating area");
    EXPECT_TRUE(located);
    EXPECT_TRUE(FindText(TextsOn(form->vsPrinter(), page), "(See Data Overflow Page)"));
    EXPECT_GT(PageWith("KYE DATA OVERFLOW PAGE"), page);
}

TEST_F(GeneralInfoPagesTest, FrequenciesFillThreeSlotsAndTheFourthGoesToTheOverflowPage)
{
    // The backbone's four accepted frequencies and its one emission designator.
    Print("Ridgeline Microwave Backbone", [](frmPrinter& f) { f.KyePage = true; });
    const int page = PageWith("a. FREQUENCY(IES)");
    ASSERT_GT(page, 0);
    const auto texts = TextsOn(form->vsPrinter(), page);
    QStringList inSlots;
    // The slots start 3000 apart on the line at y 4550. Matching their exact places keeps the
    // caption, which stands on the same line at x 640, out of the count.
    for (const DrawnText& t : texts)
        if ((t.x == 2500 || t.x == 5500 || t.x == 8500) && t.y == 4550)
            inSlots << t.text;
    ASSERT_EQ(inSlots.size(), 3);
    EXPECT_TRUE(inSlots[0].contains("6755")) << inSlots[0].toStdString();
    EXPECT_EQ(Overflow(4).size(), 1);
    const DrawnText* note = nullptr;
    // The same note also serves other items, such as the stage areas, so x 10100 picks the one
    // meant here. Its expected y of 4350 is the line of the item 4 caption, 200 above the slots.
    for (const DrawnText& t : texts)
        if (t.text == "(See Data Overflow Page)" && t.x == 10100)
            note = &t;
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->y, 4350);
    EXPECT_EQ(note->size, 6);
    int designators = 0;
    // Each comparison adds 0 or 1. A total of 1 shows that the designator is not printed again for
    // each of the four frequencies.
    for (const DrawnText& t : texts)
        designators += t.y == 4850 && t.x >= 3100 && t.text.contains("28M0D7W");
    EXPECT_EQ(designators, 1);
}

TEST_F(GeneralInfoPagesTest, EveryPrintedFrequencyCarriesTheClassOfTheModeItIsReadFrom)
{
    // The radar's mode marks its frequency C; the transmitter's frequency row is unclassified (and
    // the transmitter's own pages print it so). The three sheets and the full record print's
    // selected frequencies and modes read the mode.
    struct Case {
        const char* name;
        std::function<void(frmPrinter&)> flags;
        const char* pageText;
    };
    const Case cases[] = {{"regulator", [](frmPrinter& f) { f.DARE = true; }, "4. FREQUENCY REQUIREMENTS"},
                          {"organisation", [](frmPrinter& f) { f.KyePage = true; }, "a. FREQUENCY(IES)"},
                          {"coordination", [](frmPrinter& f) { f.FCPage = true; }, "a.  FREQUENCY(IES)"},
                          {"full record", [](frmPrinter& f) { f.FullPrint = true; }, "SELECTED FREQUENCIES"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Print("Harbor Approach Surveillance Radar", c.flags);
        const int page = PageWith(QString::fromLatin1(c.pageText));
        ASSERT_GT(page, 0);
        // Counts the frequencies looked at, since the loop would pass without checking anything if
        // the page held none. The filter takes a text with any class in its brackets: (U) 2800.000
        // gets through and then fails the comparison with (C).
        int marked = 0;
        for (const DrawnText& t : TextsOn(form->vsPrinter(), page))
            if (t.text.startsWith("(") && t.text.contains("2800.000")) {
                EXPECT_TRUE(t.text.startsWith("(C) 2800.000")) << t.text.toStdString();
                ++marked;
            }
        EXPECT_GT(marked, 0);
    }
}

TEST_F(GeneralInfoPagesTest, ForeignCoordinationSheetPlacesItsItems)
{
    Print("Ridgeline Microwave Backbone", [](frmPrinter& f) { f.FCPage = true; });
    const int page = PageWith("1. APPLICATION TITLE");
    ASSERT_GT(page, 0);
    ExpectPlaces(page, {{"1. APPLICATION TITLE", 500, 1850},
                        {"2.  SYSTEM NOMENCLATURE ", 500, 2200},
                        {"3.  STAGE OF ALLOCATION ", 500, 2650},
                        {"a.  STAGE 1", 3700, 2750},
                        {"OPERATIONAL", 9500, 2950},
                        {"4. FREQUENCY REQUIREMENTS", 500, 3250},
                        {"a.  FREQUENCY(IES)", 700, 3450},
                        {"b.  EMISSION DESIGNATORS", 700, 3750},
                        {"5.  PROPOSED OPERATING LOCATIONS OUTSIDE US&P", 500, 4050}});
    // Stage 3 is crossed.
    EXPECT_TRUE(Crossed(page, 7300, 2650, 7600, 2950));
    // The boxes below the locations keep their heights.
    const auto pageTexts = TextsOn(form->vsPrinter(), page);  // kept while purpose points into it
    const DrawnText* purpose = FindText(pageTexts, "6.  PURPOSE OF SYSTEM, OPERATIONAL AND SYSTEM CONCEPTS");
    ASSERT_NE(purpose, nullptr);
    // Places are relative to item 6, so the check holds wherever the locations above let it start.
    // With item 6 at 5000, item 7 is expected at 5950, item 9 at 7250, items 10 and 11 side by
    // side at 8200 and item 13 at 9100.
    ExpectPlaces(page, {{"7.  INFORMATION TRANSFER REQUIREMENTS", 500, purpose->y + 950},
                        {"9.  REPLACEMENT INFORMATION", 500, purpose->y + 2250},
                        {"10.  LINE DIAGRAM     ", 500, purpose->y + 3200},
                        {"11.  SPACE SYSTEMS", 6200, purpose->y + 3200},
                        {"13.  REMARKS", 500, purpose->y + 4100}});
    EXPECT_TRUE(FindText(TextsOn(form->vsPrinter(), page), "None"));
    // The remarks' marker stands on the caption line behind the caption; the first remark two
    // steps of 200 below it.
    const DrawnText* remarks = FindText(pageTexts, "13.  REMARKS");
    ASSERT_TRUE(remarks);
    // The same marker can belong to another item, so the search is limited to those right of the
    // caption and not above it. One drawn too low can still be found, and the comparison of y then
    // reports it.
    const auto marker = std::find_if(pageTexts.begin(), pageTexts.end(), [&](const DrawnText& t) {
        return t.text == "(U) " && t.x > remarks->x + 100 && t.y >= remarks->y;
    });
    ASSERT_NE(marker, pageTexts.end());
    EXPECT_EQ(marker->y, remarks->y);
    const auto first = std::find_if(pageTexts.begin(), pageTexts.end(), [&](const DrawnText& t) {
        return t.text.startsWith("Path") && t.y > remarks->y;
    });
    ASSERT_NE(first, pageTexts.end());
    EXPECT_EQ(first->y, remarks->y + 400);
}

TEST_F(GeneralInfoPagesTest, RegulatorsSheetListsEveryRequestedModeAndBreaksItsSheets)
{
    // Enough modes on one link equipment that the remarks run over the sheet.
    RecordsetPtr le = Query("select m.LinkEqID from RequestedModes m join LinkEquipments e on e.LinkEqID = m.LinkEqID "
                            "join Couplings c on c.CouplingID = e.CouplingID join Links l on l.LinkID = c.LinkID "
                            "join Stations s on s.StationID = l.TxStationID join Certification t on "
                            "t.CertificationID = s.CertificationID where t.System = 'Coastal Tactical Radio Network'");
    ASSERT_FALSE(le->IsEOF());
    const QString linkEq = CStr(le->Fields(QStringLiteral("LinkEqID")).Value());
    // Twelve modes with low frequencies from 30 to 41 and Accepted 0. As none of them is accepted,
    // they reach the remarks only if the sheet lists requested modes regardless of that mark.
    for (int i = 0; i < 12; ++i)
        conn->Execute("insert into RequestedModes (LinkEqID, TxFreqID, TxEmDesID, PowerID, LowFreq, HighFreq, InBand, "
                      "Accepted) values (" + linkEq + ", 0, 0, 0, " + QString::number(30 + i) + ", 0, 1, 0)");
    Print("Coastal Tactical Radio Network", [](frmPrinter& f) { f.DARE = true; });
    const int page = PageWith("18.  REMARKS ");
    ASSERT_GT(page, 0);
    ExpectPlaces(page, {{"1.  APPLICATION TITLE", 490, 1800},
                        {"3.  STAGE OF ALLOCATION ", 490, 2500},
                        {"4. FREQUENCY REQUIREMENTS", 490, 3100},
                        {"5.  PURPOSE OF SYSTEM, OPERATIONAL AND SYSTEM CONCEPTS", 490, 3900},
                        {"(WARTIME USE)", 6500, 3900},
                        {"8.  TARGET DATE FOR", 490, 5700},
                        {"12.  NUMBER OF UNITS  ", 490, 8300},
                        {"13.  GEOGRAPHICAL AREA FOR", 490, 8550},
                        {"14.  LINE DIAGRAM         ", 440, 9900},
                        {"16.  TYPES OF SERVICE(S) FOR STAGE 4", 440, 10250},
                        {"18.  REMARKS ", 490, 11050}});
    EXPECT_TRUE(Crossed(page, 9300, 2500, 9600, 2800));
    // No remarks line below the sheet's limit; the rest follows on a sheet of its own kind.
    int lines = 0, lastSheet = page;
    // The remarks may run on, so the search goes from the first sheet to the last page. Pages are
    // visited in rising order, which leaves lastSheet at the highest page with a remarks line.
    for (int p = page; p <= form->vsPrinter().PageCount(); ++p)
        for (const DrawnText& t : TextsOn(form->vsPrinter(), p))
            if (t.x == 440 && (t.text.startsWith("TX ") || t.text.startsWith(" RX") || t.text.startsWith("RX"))) {
                ++lines;
                lastSheet = p;
                EXPECT_LT(t.y, 12888) << t.text.toStdString();
            }
    EXPECT_GE(lines, 20);
    ASSERT_GT(lastSheet, page);
    EXPECT_TRUE(FindText(TextsOn(form->vsPrinter(), lastSheet), "DARE GENERAL INFORMATION"));
    // Item 13's second stage-4 location goes to the overflow page under its own number.
    EXPECT_EQ(Overflow(13).size(), 1);
}

TEST_F(GeneralInfoPagesTest, LongAddressesAndContactsGoOnToTheOverflowPageInOrder)
{
    // The phrase has 19 characters with its trailing space, so twenty of them make 379 after
    // trimming, more than the column's 200. The part that is kept holds ten full repeats, 190
    // characters, and ends with the next "Building 7".
    const QString words = QString("Building 7 Room 12 ").repeated(20).trimmed();
    conn->Execute("update Certification set ToAddress = '" + words + "' where System = 'Ridgeline Microwave Backbone'");
    RecordsetPtr cert = Query("select CertificationID from Certification where System = 'Ridgeline Microwave Backbone'");
    const QString id = CStr(cert->Fields(QStringLiteral("CertificationID")).Value());
    conn->Execute("delete from PointOfContact where CertificationID = " + id);
    for (const char* contact : {"A. First, (555) 0100", "B. Second, (555) 0101", "C. Third, (555) 0102",
                                "D. Fourth, (555) 0103"})
        conn->Execute("insert into PointOfContact values (" + id + ", '" + contact + "')");
    Print("Ridgeline Microwave Backbone", [](frmPrinter& f) { f.KyePage = true; });
    // The address is cut after five lines and goes on, under its name, on the overflow page.
    const QStringList address = Overflow(1);
    ASSERT_EQ(address.size(), 1);
    EXPECT_TRUE(address[0].startsWith("TO: Cont. ")) << address[0].toStdString();
    // The row holds the rest of the stored address (the column keeps 200 characters).
    const QString rest = address[0].mid(QString("TO: Cont. (U) ").size());
    // Needed before the comparison below, because endsWith accepts an empty string: a row with
    // nothing after its 14-character prefix would pass.
    EXPECT_FALSE(rest.isEmpty());
    EXPECT_TRUE(words.left(200).trimmed().endsWith(rest)) << address[0].toStdString();
    // Two contacts of one line each fill the box down to 10700; the others go whole, in order.
    const QStringList contacts = Overflow(12);
    ASSERT_EQ(contacts.size(), 2);
    EXPECT_TRUE(contacts[0].startsWith("Cont. ") && contacts[0].contains("C. Third"));
    EXPECT_TRUE(contacts[1].contains("D. Fourth"));
    const int page = PageWith("12. NAMES AND TELEPHONE NUMBERS");
    int shown = 0;
    for (const DrawnText& t : TextsOn(form->vsPrinter(), page))
        shown += t.y > 10000 && t.y < 10700 && t.text.contains("(555)");
    EXPECT_EQ(shown, 2);
}

TEST_F(GeneralInfoPagesTest, StageAreasPrintTheFirstLocationOfEachStageAndOverflowTheRest)
{
    // Stage 2 one location, stage 3 two, stage 4 five (one missing row among them).
    RecordsetPtr cert = UseCertification("Ridgeline Microwave Backbone");
    const QString id = CStr(cert->Fields(QStringLiteral("CertificationID")).Value());
    // The locations go first because the subquery finds them through the certification's stages.
    // With the stages deleted already it would match nothing, and the old locations would stay
    // behind.
    conn->Execute("delete from StageLocation where CertificationStageID in (select CertificationStageID from "
                  "CertificationStage where CertificationID = " + id + ")");
    conn->Execute("delete from CertificationStage where CertificationID = " + id);
    // Each entry is a stage row's key, its stage number and the locations in the order they are
    // inserted. The first of each list is the one expected on the sheet; 9999 is the location that
    // does not exist.
    const struct {
        int stageRow, stage;
        std::vector<int> locations;
    } stages[] = {{901, 2, {1}}, {902, 3, {2, 3}}, {903, 4, {4, 5, 9999, 6, 7}}, {904, 1, {9}}};
    int key = 9000;
    for (const auto& s : stages) {
        conn->Execute(QString("insert into CertificationStage values (%1, %2, %3)").arg(s.stageRow).arg(id).arg(s.stage));
        for (int loc : s.locations)
            conn->Execute(QString("insert into StageLocation (StageLocationID, CertificationStageID, LocationID) "
                                  "values (%1, %2, %3)").arg(++key).arg(s.stageRow).arg(loc));
    }
    conn->Execute("DELETE FROM PrintOverflow");
    RecordsetPtr overflow = Query("select * from PrintOverflow");
    qint32 certId = id.toInt();
    form->vsPrinter().SetFontSize(8);
    // Runs the routine alone and hands it the open recordset on PrintOverflow, emptied above so
    // that the rows counted come from this call. 7400 is where the stage 4 line is expected; stage
    // 3 stands 350 higher at 7050 and stage 2 650 higher at 6750.
    form->PrintStageGeographicAreas(certId, "KYELoc", overflow, 7400);
    const QStringList rows = Overflow(7);
    ASSERT_EQ(rows.size(), 4);   // one of stage 3, three of stage 4 (the missing location adds none)
    EXPECT_TRUE(rows[0].startsWith("Stage 3 "));
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(rows[i].startsWith("Stage 4 ")) << rows[i].toStdString();
    const auto texts = TextsOn(form->vsPrinter(), 1);
    // Locations are counted by their column at x 2000. Four stages give three of them, because
    // stage 1 gets no line there although it has a location. The two notes belong to stages 3 and
    // 4, which have more than one location.
    int printed = 0, notes = 0;
    for (const DrawnText& t : texts) {
        printed += t.x == 2000;
        notes += t.text == "(See Data Overflow Page)";
    }
    EXPECT_EQ(printed, 3);
    EXPECT_EQ(notes, 2);
    // Stage 2 sits 50 below its caption, stages 3 and 4 level with theirs.
    ExpectPlaces(1, {{"(U) Fort Carver, (U) CO - ", 2000, 6750},
                     {"(U) Eagle Ridge, (U) CO - ", 2000, 7050},
                     {"(U) Front Range corridor, (U) CO - ", 2000, 7400}});
}

} // namespace
