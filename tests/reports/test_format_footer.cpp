// Field formatting over the demo data, the class of a block of rows, the footer with its
// declassification lines, and the KYE header's certification data.
#include "ReportFixture.h"

namespace {
// Names handed to UseCertification to pick the record under test. Harbor is CertificationID 2 with
// number 12/9034 and has a preparation date; Ridgeline has number 12/8812 and no such date, which
// the empty-date check relies on.
const QString Harbor = QStringLiteral("Harbor Approach Surveillance Radar");
const QString Ridgeline = QStringLiteral("Ridgeline Microwave Backbone");
} // namespace

TEST_F(ReportFixture, FormatFieldAsTheEditorShowsItWithItsClassPrefix)
{
    struct Case { const char* table; const char* field; const char* expected; };
    const Case cases[] = {
        {"Certification", "System", "(U) Harbor Approach Surveillance Radar"},
        {"Certification", "SysDescript", "(C) A primary surveillance radar with 60 nautical mile range providing approach control for the naval air facility."},
        {"Certification", "DateOfPreparation", "(U) 6/10/2025"},    // the units word "date" is dropped
        {"Certification", "Agency", "N"},                          // an item without classification
        {"Certification", "Stage", "(U) 2 - Experimental"},        // pick-list text, not the code
        {"Certification", "WarEmergencyUse", "(U) Yes"},
    };
    RecordsetPtr c = UseCertification(Harbor);
    // The key made from the current record is what ties a field to its class row in Field_Supp, so
    // it must come from the same record as the value.
    const QString key = dd->MakeSqlKey("Certification", c);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.field);
        EXPECT_EQ(CStr(form->FormatField2(k.table, k.field, key, c)), QString::fromLatin1(k.expected));
        // The overload with an output argument must replace what the string held; starting from
        // "stale" would expose text that is left alone or appended to.
        QString out = "stale";
        form->FormatField2(k.table, k.field, key, c, out);
        EXPECT_EQ(out, QString::fromLatin1(k.expected));
    }
    // A field that does not match its table raises a message box, so an empty list shows that the
    // names above were all accepted.
    EXPECT_TRUE(dialogs.Shown().isEmpty());

    // Empty values: no prefix; a units field keeps its units word; an empty date prints nothing.
    RecordsetPtr ridge = UseCertification(Ridgeline);
    EXPECT_EQ(CStr(form->FormatField2("Certification", "DateOfPreparation", dd->MakeSqlKey("Certification", ridge), ridge)), "");
    // The NULL is stored before the query below, so the recordset is opened on the changed row.
    conn->Execute("update RequestedModes set LowFreq = NULL where ReqModeID = 1");
    RecordsetPtr mode = Query("select * from RequestedModes where ReqModeID = 1");
    EXPECT_EQ(CStr(form->FormatField2("RequestedModes", "LowFreq", dd->MakeSqlKey("RequestedModes", mode), mode)), "MHz");
    EXPECT_EQ(form->ItemInfoTable(), "RequestedModes");   // the list of the last table stays loaded
}

TEST_F(ReportFixture, FieldNotOfTheTableIsReportedAndPrintsEmpty)
{
    RecordsetPtr c = UseCertification(Harbor);
    const Variant v = form->FormatField2("Certification", "NoSuchField", "CertificationID = 2", c);
    // The failed lookup returns an Empty Variant, which is distinct from a Variant holding an
    // empty string.
    EXPECT_TRUE(IsEmpty(v));
    ASSERT_EQ(dialogs.Shown().size(), 1);
    const DialogRecord& box = dialogs.Shown().first();
    EXPECT_EQ(box.kind, "MsgBox");
    EXPECT_EQ(box.Icon(), vbCritical);
    // Only the start of the message is compared, because the text after "Rec.Source: " depends on
    // the recordset's source.
    EXPECT_TRUE(box.text.startsWith("aFieldName and aTableName do not match in frmPrinter.FormatField2\r\n"
                                    "aTableName: Certification\r\naFieldName: NoSuchField\r\n"
                                    "SqlKey:     CertificationID = 2\r\nRec.Source: "));
}

TEST_F(ReportFixture, HighestClassOfRemarkRowsRanksTopSecretHighest)
{
    struct Case { std::vector<int> classes; const char* letter; };
    // Each number is the class of one remark row in Ord order. The highest stands last in {1, 4}
    // and first in {4, 3}, so taking simply the first or the last row's class would fail.
    const Case cases[] = {{{1, 1}, "U"}, {{2, 1}, "C"}, {{3, 2}, "S"}, {{1, 4}, "T"}, {{4, 3}, "T"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        // Clears the classes stored by the previous case; otherwise its rows would remain beside
        // the new ones under the same keys.
        conn->Execute("delete from Field_Supp where TableName = 'CertificationRemark'");
        RecordsetPtr rows = Query("select * from CertificationRemark where CertificationID = 1 order by Ord");
        // The loop below indexes the classes by row, so a differing row count would read past the
        // vector or leave a class unused.
        ASSERT_EQ(rows->RecordCount(), long(c.classes.size()));
        size_t i = 0;
        for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext(), ++i)
            conn->Execute("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) values "
                          "('CertificationRemark', " +
                          modAdoUtilities::SqlLiteral(Variant(dd->MakeSqlKey("CertificationRemark", rows))) +
                          ", 'Remark', 'CertificationID = 1', " + QString::number(c.classes[i]) + ")");
        form->SetDD_Dsp(dd.get());   // forgets the cached classes
        EXPECT_EQ(form->GetHighestClassOfRows(rows, "Remark", "CertificationRemark"), QString::fromLatin1(c.letter));
        // The helper leaves the recordset at its end, so a caller that wants to read the rows
        // again must call MoveFirst.
        EXPECT_TRUE(rows->IsEOF());
    }
}

TEST_F(ReportFixture, DowngradingFooterWithDeclassificationLines)
{
    UseCertification(Harbor);
    // No page header is printed here, so the class name that the footer shows is set by hand.
    form->PageClassName = "CONFIDENTIAL";
    print::PrintDoc& d = form->vsPrinter();
    // A size and a name unlike the footer's own, so the checks after the call prove that the
    // footer sets its font itself and leaves 8 point Arial behind.
    d.SetFontSize(8.5);
    d.SetFontName("Courier New");
    form->PrintFooter("KYE", "", 2, false);
    EXPECT_EQ(d.FontSize(), 8);
    EXPECT_EQ(d.FontName(), "Arial");
    const auto texts = TextsOn(d, 1);
    struct Expect { const char* text; double x, y; };
    const Expect expected[] = {
        {"DOWNGRADING INSTRUCTIONS", 490, 13450},
        {"Declassify On: DEX5", 700, 13750},
        {"Derived From : 20250115, Harbor Point Air Facility Security Classification Guide, Naval Air Facility Harbor Point", 700, 13950},
        {"Classified By: Commander, Naval Air Facility Harbor Point, 1.4a", 700, 14150},
        {"J/F 12/9034", 9500, 13600},
        {"CLASSIFICATION", 9000, 14200},
        {"CONFIDENTIAL", 9500, 14450},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.text);
        const DrawnText* t = FindText(texts, QString::fromLatin1(e.text));
        // Stops the test when a text is missing, since the lines below dereference the pointer.
        ASSERT_TRUE(t);
        EXPECT_EQ(t->x, e.x);
        EXPECT_EQ(t->y, e.y);
        // Colon plus blank picks out the three declassification lines; the headings, the number
        // and the class name contain none.
        if (QString::fromLatin1(e.text).contains(": ")) {
            EXPECT_FALSE(t->bold);   // the declassification lines are not bold
        }
    }
    // The rule across the page lies at y 13400, 50 units above the footer's heading.
    EXPECT_TRUE(HasLine(d, 1, 440, 13400, 11810, 13400));
    EXPECT_FALSE(FindText(texts, frmPrinter::FormDesignation()));   // not an application form
}

TEST_F(ReportFixture, SeveralOrIncompleteSourcesPrintEachLine)
{
    UseCertification(Harbor);
    // A second source for the same certification, with no date or organization and with blanks
    // around its title, to cover several sources and missing parts at once.
    conn->Execute("insert into CertificationDCS (CertificationDcsID, CertificationID, DCSDate, DCSTitle, DCSOrganization) "
                  "values (90, 2, NULL, ' Second guide ', NULL)");
    form->PrintDeclassificationBlock(8900);
    QStringList lines;
    for (const DrawnText& t : TextsOn(form->vsPrinter(), 1))
        if (t.text.startsWith("Derived From"))
            lines << t.text;
    // Two sources give three lines: the "Multiple Sources" line first, then one for each source.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "Derived From : Multiple Sources");
    // Missing parts print as nothing but their commas stay, and the title is trimmed. The line is
    // searched for anywhere in the list, so the order of the sources is not fixed here.
    EXPECT_TRUE(lines.contains("Derived From : , Second guide, "));

    // In a narrow box the long lines wrap at their blanks, indented, and keep every word.
    form->vsPrinter().NewPage();
    form->vsPrinter().SetCurrentY(13000);
    form->PrintDeclassificationBlock(5000);
    QStringList words;
    // Reading page 2 alone keeps the wide block drawn on page 1 out of the collected words.
    for (const DrawnText& t : TextsOn(form->vsPrinter(), 2)) {
        SCOPED_TRACE(t.text.toStdString());
        EXPECT_TRUE(t.x == 700 || t.x == 900);
        // A line must end 60 units before the box's right edge, at 4940 here, which leaves an
        // indented line at 900 a width of 4040. Trimming keeps a blank left at the break from
        // counting as width.
        EXPECT_LE(t.x + print::TextWidth(form->vsPrinter().Font(), t.text.trimmed()), 5000 - 60);
        words << t.text.split(' ', Qt::SkipEmptyParts);
    }
    RecordsetPtr dcs = Query("select DCSTitle from CertificationDCS where CertificationID = 2 and DCSTitle like 'Harbor%'");
    ASSERT_FALSE(dcs->IsEOF());
    // The title may be split over several drawn lines, so it is compared word by word. Its last
    // word can carry the comma that separates it from the organization.
    for (const QString& word : CStr(dcs->Fields("DCSTitle").Value()).split(' ', Qt::SkipEmptyParts))
        EXPECT_TRUE(words.contains(word) || words.contains(word + ',')) << word.toStdString();
}

TEST_F(ReportFixture, ClassificationFooterByPageKind)
{
    // The flags say whether the application number and the form designation are expected. A nameX
    // of -1 is no position but a mark that the place is worked out from the label's width.
    struct Case { const char* kind; const char* className; const char* label; double nameX; bool number; bool form; };
    const Case cases[] = {
        {"TX", "SECRET", "CLASSIFICATION", 3750, true, true},
        {"Detail", "CONFIDENTIAL", "CLASSIFICATION", 3300, false, false},
        {"ANTOF", "TOP SECRET", "CLASSIFICATION", -1, true, true},   // right after the label
        {"Antenna", "UNCLASSIFIED", "CLASSIFICATION", 3300, false, false},
        {"", "UNCLASSIFIED", "Classification", 3300, false, false},   // "Certification" is a certificate kind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        UseCertification(Ridgeline);
        frmPrinter& f = *form;
        // Starts a new document for each case, so that page 1 holds this case's footer and not
        // texts of the one before.
        f.vsPrinter().StartDoc();
        f.PageClassName = c.className;
        f.PrintFooter(QString::fromLatin1(c.kind), "", 1, false);
        const auto texts = TextsOn(f.vsPrinter(), 1);
        const DrawnText* label = FindText(texts, QString::fromLatin1(c.label));
        const DrawnText* name = FindText(texts, QString::fromLatin1(c.className));
        ASSERT_TRUE(label && name);
        EXPECT_EQ(name->y, 14550);
        // For the marked case the label starts at 700 and the name follows directly, so its x is
        // 700 plus the label's width in bold 8 point Arial. Text widths can be fractional, hence
        // the tolerance in the comparison below.
        const double nameX = c.nameX < 0 ? 700 + print::TextWidth({"Arial", 8, true}, "CLASSIFICATION") : c.nameX;
        EXPECT_NEAR(name->x, nameX, 0.01);
        // Comparing presence with the flag checks both ways: the number must appear for TX and
        // ANTOF and must be absent for the other kinds.
        EXPECT_EQ(FindText(texts, "J/F 12/8812") != nullptr, c.number);
        EXPECT_EQ(FindText(texts, frmPrinter::FormDesignation()) != nullptr, c.form);
        EXPECT_TRUE(FindText(texts, frmPrinter::VersionText()));
        // True for the empty kind alone, whose footer writes its headings in mixed case.
        if (!*c.kind) {
            EXPECT_TRUE(FindText(texts, "Downgrading Instructions"));
        }
    }
}

TEST_F(ReportFixture, KyeHeaderShowsDateAndApplicationNumber)
{
    UseCertification(Harbor);
    // Class 3 is stored for the date, so its prefix must turn from (U) into (S); a lookup with a
    // wrong key would miss this row.
    conn->Execute("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) values "
                  "('Certification', 'CertificationID = 2', 'DateOfPreparation', 'CertificationID = 2', 3)");
    // Setting the dictionary again drops the classes already cached, so the row just inserted is
    // read.
    form->SetDD_Dsp(dd.get());
    EXPECT_EQ(form->PrintPageHeader("KYE", 3), 1882);
    const auto texts = TextsOn(form->vsPrinter(), 1);
    const DrawnText* date = FindText(texts, "(S) 6/10/2025");   // found with the certification's key
    ASSERT_TRUE(date);
    EXPECT_EQ(date->x, 7600);
    EXPECT_EQ(date->y, 900);
    const DrawnText* number = FindText(texts, "J/F 12/9034");
    ASSERT_TRUE(number);
    EXPECT_EQ(number->x, 9500);
    EXPECT_EQ(number->y, 700);
    EXPECT_TRUE(FindText(texts, "KYE GENERAL INFORMATION"));

    // The compliance form's KYE head: the same box and number, no date, no page number or title
    // (the page is counted all the same).
    form->SetProfile(FrameProfile::Compliance());
    form->vsPrinter().NewPage();
    // Taken before the header call, because PrintPageHeader itself advances the page number, by
    // one, even when it prints none.
    const qint32 counted = form->PageNumber;
    // The height returned is the same 1882 as with the full header, although less is printed.
    EXPECT_EQ(form->PrintPageHeader("KYE", 3), 1882);
    const auto reduced = TextsOn(form->vsPrinter(), 2);
    EXPECT_TRUE(FindText(reduced, "J/F 12/9034"));
    EXPECT_TRUE(FindText(reduced, "DATE"));
    EXPECT_FALSE(FindText(reduced, "(S) 6/10/2025"));
    EXPECT_FALSE(FindText(reduced, "KYE GENERAL INFORMATION"));
    EXPECT_FALSE(FindText(reduced, "PAGE   "));
    EXPECT_EQ(form->PageNumber, counted + 1);
}

// A field's control is set up once and then takes each row's value: every row prints as if its
// control had been set up for it alone, blanks and classes included, and nothing of one row's value
// stays for the next.
TEST_F(ReportFixture, FieldSetUpOnceFormatsEveryRowAsAFreshSetUp)
{
    struct Case { const char* table; std::vector<const char*> fields; };
    const Case cases[] = {
        {"TxFreq", {"FixedFreqInd", "FixedFreq", "LowTuned", "HighTuned", "NumFreqs", "FreqBlockingIndicator"}},
        {"TxEmDes", {"EmDes", "NecessaryBW", "DigitizedSpectrumCode", "ExplainInformationType"}},
        {"RequestedModes", {"LowFreq", "HighFreq", "JustificationForOutOfBand"}},
    };
    // A blank between values, and a class on one row only, whose value another row shows too: a
    // value shown again keeps each row's own class.
    conn->Execute("update TxFreq set LowTuned = NULL where TxFreqID = (select min(TxFreqID) from TxFreq)");
    // Gives the lowest row that has a HighTuned the value of the highest such row. Two rows then
    // show the same number, but the insert below classes only the highest one, so a result
    // remembered by value must not carry the (S) prefix along.
    conn->Execute("update TxFreq set HighTuned = (select HighTuned from TxFreq where TxFreqID = (select max(TxFreqID) "
                  "from TxFreq where HighTuned is not null)) where TxFreqID = (select min(TxFreqID) from TxFreq where "
                  "HighTuned is not null)");
    RecordsetPtr last = Query("select * from TxFreq where TxFreqID = (select max(TxFreqID) from TxFreq where HighTuned is not null)");
    conn->Execute("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) values ('TxFreq', " +
                  modAdoUtilities::SqlLiteral(Variant(dd->MakeSqlKey("TxFreq", last))) + ", 'HighTuned', 'TxID = 1', 3)");
    // The reference: the shared control of the field's type set up anew for every value.
    struct SharedOnly : ItemControlSet {
        // Overrides only the lookup by control type, so fields of one type share a control and
        // each value needs a new set-up.
        ReportItemControls controls;
        QObject* Control(const QString& controlType) override { return controls.Control(controlType); }
    } shared;
    // A separate form over the same data, so nothing the tested form remembers can reach the
    // expected texts. It is declared after the control set it points to and is therefore destroyed
    // first.
    frmPrinter single;
    single.SetConnection(conn);
    single.SetDD_Dsp(dd.get());
    single.SetItemControls(&shared);
    bool classed = false;
    for (const Case& k : cases) {
        RecordsetPtr rows = Query(QStringLiteral("select * from %1").arg(QLatin1String(k.table)));
        ASSERT_FALSE(rows->IsEOF());
        // The second pass brings back each value after the other rows have been shown, so
        // remembered results are compared as well as first ones.
        for (int pass = 0; pass < 2; ++pass) {
            for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
                const QString key = dd->MakeSqlKey(k.table, rows);
                for (const char* field : k.fields) {
                    SCOPED_TRACE(QStringLiteral("%1.%2 %3").arg(QLatin1String(k.table), QLatin1String(field), key).toStdString());
                    const QString expected = CStr(single.FormatField2(k.table, field, key, rows));
                    EXPECT_EQ(CStr(form->FormatField2(k.table, field, key, rows)), expected);
                    classed = classed || expected.startsWith("(S) ");
                }
            }
        }
    }
    // Proves that the row with class 3 was met; without this the comparison could pass with no (S)
    // prefix ever printed.
    EXPECT_TRUE(classed);
    EXPECT_TRUE(dialogs.Shown().isEmpty());
}

// The form remembers how a set-up control showed each stored value; a value changed in the data
// prints as the data now holds it, and the old value, when it comes back, as before.
TEST_F(ReportFixture, ValueChangedInTheDataPrintsAsItNowStands)
{
    // The values written below are never NULL, so this query keeps finding the same row and the
    // key made from it stays valid.
    const QString sql = QStringLiteral("select * from TxFreq where TxFreqID = (select min(TxFreqID) from TxFreq "
                                       "where LowTuned is not null)");
    RecordsetPtr row = Query(sql);
    ASSERT_FALSE(row->IsEOF());
    // Going through a 64-bit integer writes the id as plain digits, without the decimals or
    // exponent a double might bring into the SQL text.
    const QString id = QString::number(qint64(CDbl(row->Fields("TxFreqID").Value())));
    const QString key = dd->MakeSqlKey("TxFreq", row);
    // Builds new controls and a new form on each call, so its text depends on the stored data
    // alone and can serve as the reference.
    const auto fresh = [&](const RecordsetPtr& rs) {
        ReportItemControls controls;
        frmPrinter single;
        single.SetConnection(conn);
        single.SetDD_Dsp(dd.get());
        single.SetItemControls(&controls);
        return CStr(single.FormatField2("TxFreq", "LowTuned", key, rs));
    };
    // Twice, so that the second time comes from what the control showed.
    const QString first = CStr(form->FormatField2("TxFreq", "LowTuned", key, row));
    EXPECT_EQ(CStr(form->FormatField2("TxFreq", "LowTuned", key, row)), first);
    struct Case { const char* value; bool sameAsFirst; };
    // A null value means that the original is written back, and only then must the text equal the
    // first one again.
    const Case cases[] = {{"2450000000", false}, {"12500", false}, {nullptr, true}};
    // Read before the first update, since the last case needs the original to restore it.
    const Variant original = row->Fields("LowTuned").Value();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "original");
        conn->Execute("update TxFreq set LowTuned = " + (c.value ? QString::fromLatin1(c.value) : CStr(original)) +
                      " where TxFreqID = " + id);
        // Queries again after the update, so that the recordset handed to both forms holds the
        // changed value.
        RecordsetPtr now = Query(sql);
        const QString text = CStr(form->FormatField2("TxFreq", "LowTuned", key, now));
        EXPECT_EQ(text, fresh(now));
        // Agreement with the fresh form alone would not show that the text changed; this requires
        // a different text for both new values and the first text once the original is back.
        EXPECT_EQ(text == first, c.sameAsFirst) << text.toStdString();
    }
}
