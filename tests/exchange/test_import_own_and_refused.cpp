// The program's own exports import whole, and a version that is none is refused before anything
// reaches the data folder.
#include "ImportRunFixture.h"

#include "exchange/ExchangeFormat.h"
#include "exchange/ImportList.h"
#include "exchange/ImportLoad.h"
#include "exchange/ImportRun.h"
#include "shared/Utilities.h"

namespace {

// The rows of each table of a kind's own records (not of its child kinds) in a database.
QMap<QString, long> RowsOfKind(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& kind)
{
    QMap<QString, long> rows;
    RecordsetPtr tables = dd.GetAllLogicalRecordTableNames();
    for (; !ddrs::AtEnd(tables); ddrs::MoveNext(tables))
        if (const QString table = ddrs::Text(tables, QStringLiteral("TableName"));
            ddrs::Text(tables, QStringLiteral("LogicalRecordName")) == kind && dd.TablenameToLogicalRecordName(table) == kind)
            rows[table] = CLng(ddrs::Scalar(connection, QStringLiteral("select count(*) from ") + table));
    ddrs::Close(tables);
    return rows;
}

std::string Texts(const QMap<QString, long>& rows)
{
    QStringList out;
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        out << it.key() + u'=' + QString::number(it.value());
    return out.join(u' ').toStdString();
}

// Every date of the kind's own tables as the database stores it, by table and column, in order
// (the date of the import aside, which the import sets).
QMap<QString, QStringList> DatesOfKind(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& kind)
{
    QMap<QString, QStringList> dates;
    for (const QString& table : RowsOfKind(dd, connection, kind).keys()) {
        RecordsetPtr values = ddrs::OpenReadOnly(connection, QStringLiteral("select * from ") + table);
        QList<int> dated;
        for (int i = 0; i < values->Fields().Count(); ++i)
            if (ImportLoad::IsDateType(values->Fields(i).Type()) &&
                values->Fields(i).Name() != QLatin1String("DateOfImport"))
                dated << i;
        for (; !ddrs::AtEnd(values); ddrs::MoveNext(values))
            for (const int i : std::as_const(dated))
                if (const Variant v = values->Fields(i).Value(); !IsNull(v))
                    dates[table + u'.' + values->Fields(i).Name()] << DateToIso(CDate(v));
        ddrs::Close(values);
    }
    for (QStringList& list : dates)
        list.sort();
    return dates;
}

std::string Texts(const QMap<QString, QStringList>& dates)
{
    QStringList out;
    for (auto it = dates.cbegin(); it != dates.cend(); ++it)
        out << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    return out.join(u'\n').toStdString();
}

}  // namespace

// Each demo certification exported alone, and all of each kind of equipment and all locations,
// import into an empty data folder with every row they hold and without a warning: no rule of the
// import refuses or drops what the program writes.
TEST_F(ImportRunTest, TheProgramsOwnExportsImportWhole)
{
    struct File {
        QString kind, path;
        QMap<QString, long> rows;  // of the kind's tables, in the demo
    };
    QList<File> files;
    for (const char* kind : {"Transmitter", "Receiver", "Antenna", "Location"}) {
        const QString k = QLatin1String(kind);
        files.append({k, ExportOfKind(k, QStringLiteral("select * from ") + dd->LogicalRecordToBaseTablename(k)),
                      RowsOfKind(*dd, data, k)});
    }
    QStringList systems;
    RecordsetPtr certifications = ddrs::OpenReadOnly(data, QStringLiteral("select System from Certification"));
    for (; !ddrs::AtEnd(certifications); ddrs::MoveNext(certifications))
        systems << ddrs::Text(certifications, QStringLiteral("System"));
    ddrs::Close(certifications);
    ASSERT_GE(systems.size(), 5);
    QStringList certificationFiles;
    for (int i = 0; i < systems.size(); ++i)
        certificationFiles << ExportOfKind(QStringLiteral("Certification"),
                                           QStringLiteral("select * from Certification where System = ") +
                                               clsDD_Dsp::SqlLiteral(systems[i]),
                                           false, QStringLiteral("cert%1.kvl").arg(i));
    const QMap<QString, long> certificationRows = RowsOfKind(*dd, data, QStringLiteral("Certification"));

    const auto imported = [&](const QString& path) {
        dialogs.ClearShown();
        const bool ok = Import(path);
        for (const DialogRecord& r : dialogs.Shown())
            EXPECT_TRUE(r.Icon() != vbCritical && r.Icon() != vbExclamation) << Told();
        return ok;
    };
    for (const File& f : std::as_const(files)) {
        SCOPED_TRACE(f.kind.toStdString());
        FreshDataFolder();
        ASSERT_TRUE(imported(f.path)) << Told();
        EXPECT_EQ(Texts(RowsOfKind(*dd, data, f.kind)), Texts(f.rows));
    }
    // The certifications one by one into one data folder: together they are the demo's.
    FreshDataFolder();
    for (int i = 0; i < certificationFiles.size(); ++i) {
        SCOPED_TRACE(systems[i].toStdString());
        ASSERT_TRUE(imported(certificationFiles[i])) << Told();
    }
    EXPECT_EQ(Texts(RowsOfKind(*dd, data, QStringLiteral("Certification"))), Texts(certificationRows));
}

// Every date the program's own exports write, of every kind of record, comes back as it was:
// dates at midnight and with a time, the time alone, the first and the last day the fields hold.
TEST_F(ImportRunTest, EveryDateOfTheProgramsOwnExportsComesBackAsItWas)
{
    for (const char* change :
         {"update Certification set DeclassDate = '0001-01-01 00:00:00', SubmittalDate = '1899-12-30 13:02:03' "
          "where CertificationID = 1",
          "update Certification set TargetDateTermination = '9999-12-31 23:59:59', DowngradeDate = "
          "'1899-12-30 00:00:00', DateOfPreparation = '2024-02-29 12:00:00' where CertificationID = 2",
          "update CertificationAttachment set DateofAttachment = '2024-02-29 00:00:01'"})
        ddrs::Execute(data, QLatin1String(change));
    struct File {
        QString kind, path;
        QMap<QString, QStringList> dates;   // of the kind's tables, in the demo
    };
    // The runs log their own steps in the status log, at the time they run: those rows are theirs.
    const QString start = DateToIso(Utilities::GmtNow().addSecs(-1));
    const auto ownDates = [&](const QString& kind) {
        QMap<QString, QStringList> dates = DatesOfKind(*dd, data, kind);
        if (dates.contains(QStringLiteral("CertificationStatusLog.Timestamp")))
            dates[QStringLiteral("CertificationStatusLog.Timestamp")].removeIf(
                [&](const QString& date) { return date >= start; });
        return dates;
    };
    QList<File> files;
    for (const char* kind : {"Certification", "Transmitter", "Receiver", "Antenna", "Location"}) {
        const QString k = QLatin1String(kind);
        QMap<QString, QStringList> dates = ownDates(k);
        files.append({k, ExportOfKind(k, QStringLiteral("select * from ") + dd->LogicalRecordToBaseTablename(k)),
                      dates});
    }
    EXPECT_EQ(files.first().dates.value(QStringLiteral("Certification.SubmittalDate")).first(),
              QStringLiteral("1899-12-30 13:02:03"));
    for (const File& f : std::as_const(files)) {
        SCOPED_TRACE(f.kind.toStdString());
        FreshDataFolder();
        dialogs.ClearShown();
        ASSERT_TRUE(Import(f.path)) << Told();
        EXPECT_EQ(Texts(ownDates(f.kind)), Texts(f.dates));
    }
}

// A file's version is whole numbers separated by dots, the blanks around it no part of it; any
// other text is refused naming it, with or without style sheets that would take it further. A
// version newer than the program's in one of the program's parts is refused as newer; a part
// beyond them plays no role.
TEST_F(ImportRunTest, AVersionThatIsNoneIsRefusedNamingItAndEveryPartCounts)
{
    FreshDataFolder();
    const QString program = ExchangeFormat::VersionText(ExchangeFormat::CurrentVersion());
    const QString sheets = tmp.filePath(QStringLiteral("XSLT"));
    QDir().mkpath(sheets);
    {
        // A sheet from 0.1 would take a version read as 0 up to the program's.
        QFile f(sheets + QStringLiteral("/KAVLO_Certification_0_1_To_") + QString(program).replace(u'.', u'_') +
                QStringLiteral(".xsl"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(StyleSheet(VersionTemplate(program.toUtf8())));
    }
    const QByteArray record = Cert("21", "Versioned");
    const QByteArray current = "<Version>" + program.toUtf8() + "</Version>";
    const auto file = [&](const QByteArray& version) {
        const QString path = Document(record);
        QFile doc(path);
        doc.open(QIODevice::ReadOnly);
        QByteArray text = doc.readAll();
        doc.close();
        text.replace(current, version);
        doc.open(QIODevice::WriteOnly | QIODevice::Truncate);
        doc.write(text);
        return path;
    };
    const QString newer = QStringLiteral("Cannot import an export from a new version of KAVLO into an older version.");
    const QByteArray major = program.section(u'.', 0, 0).toUtf8(), minor = program.section(u'.', 0, 1).toUtf8();
    const QByteArray next = QByteArray::number(major.toInt() + 1);
    const QByteArray revisionAfter = QByteArray::number(program.section(u'.', 2, 2).toInt() + 1);
    const struct {
        QByteArray version;  // the whole element, or "" for none
        QString told;        // the first message; "" when the file is imported
    } cases[] = {
        {"<Version>a</Version>", QStringLiteral("The file's header gives the version \"a\", which is no version")},
        {"<Version></Version>", QStringLiteral("The file's header gives no version")},
        {"", QStringLiteral("The file's header gives no version")},
        {"<Version>" + minor + "a</Version>",
         QStringLiteral("The file's header gives the version \"%1a\", which is no version").arg(QString::fromUtf8(minor))},
        {"<Version>" + minor + ".</Version>",
         QStringLiteral("The file's header gives the version \"%1.\", which is no version").arg(QString::fromUtf8(minor))},
        {"<Version>.5.1</Version>", QStringLiteral("The file's header gives the version \".5.1\", which is no version")},
        {"<Version>5..1</Version>", QStringLiteral("The file's header gives the version \"5..1\", which is no version")},
        {"<Version>-5.1</Version>", QStringLiteral("The file's header gives the version \"-5.1\", which is no version")},
        {"<Version>5.1&#x2028;0</Version>",
         QStringLiteral("The file's header gives the version \"5.1[U+2028]0\", which is no version")},
        {"<Version> " + program.toUtf8() + " </Version>", QString()},
        {"<Version>\r\n    " + program.toUtf8() + "\r\n  </Version>", QString()},
        {"<Version>" + program.toUtf8() + ".0</Version>", QString()},
        {"<Version>" + minor + "</Version>", QString()},
        {"<Version>" + program.toUtf8() + ".1</Version>", QString()},
        {"<Version>" + program.toUtf8() + ".1.7</Version>", QString()},
        {"<Version>" + minor + "." + revisionAfter + "</Version>", newer},
        {"<Version>" + minor + "." + revisionAfter + ".0.1</Version>", newer},
        {"<Version>" + next + "</Version>", newer},
        {"<Version>5.1&#xA;0</Version>", QStringLiteral("The file's header gives the version \"5.1[U+000A]0\", which is no version")},
    };
    for (const bool withSheets : {false, true}) {
        dd->SetXsltFolder(withSheets ? sheets : tmp.filePath(QStringLiteral("none")));
        dd->ClearAllCaches();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.version.toStdString() + (withSheets ? " with style sheets" : ""));
            const QString before = State();
            dialogs.ClearShown();
            const bool ok = Import(file(c.version));
            if (c.told.isEmpty()) {
                EXPECT_TRUE(ok) << Told();
                ddrs::Execute(data, QStringLiteral("delete from Certification"));
                continue;
            }
            EXPECT_FALSE(ok);
            ASSERT_FALSE(dialogs.Shown().isEmpty());
            const QString told = dialogs.Shown().first().text;
            if (c.told == newer) {
                EXPECT_TRUE(told.startsWith(newer)) << Told();
            } else {
                EXPECT_EQ(dialogs.Shown().size(), 1) << Told();
                EXPECT_TRUE(told.startsWith(QStringLiteral("The import file is refused.\r\n\r\n") + c.told)) << Told();
                EXPECT_TRUE(told.endsWith(QStringLiteral("Nothing was imported."))) << Told();
            }
            EXPECT_EQ(State().toStdString(), before.toStdString());
            EXPECT_EQ(Rows(QStringLiteral("select count(*) from Certification")), 0);
        }
    }
}

// A line whose links the file leaves out (its wrapper left out, or left empty) is a row the
// clean-up before the copy would drop with its radio services: the file is refused naming the
// row and its certification, and nothing is stored.
TEST_F(ImportRunTest, ALineWhoseLinksTheFileLeavesOutIsRefusedNamingItAndItsCertification)
{
    const QByteArray document = CertificationOneDocument();
    ASSERT_FALSE(document.isEmpty());
    FreshDataFolder();
    const QByteArray line = "<Rec_Lines id=\"Lines_2\"";
    const qsizetype at = document.indexOf(line);
    const qsizetype start = document.indexOf("<Rel_Lines-Links>", at);
    const qsizetype end = document.indexOf("</Rel_Lines-Links>", start);
    ASSERT_TRUE(at >= 0 && start > at && end > start);
    const qsizetype wrapperEnd = end + qsizetype(strlen("</Rel_Lines-Links>"));
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"the wrapper left out", QByteArray(document).remove(start, wrapperEnd - start)},
        {"the wrapper left empty", QByteArray(document).replace(start, wrapperEnd - start,
                                                                 "<Rel_Lines-Links>\r\n</Rel_Lines-Links>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = State();
        dialogs.ClearShown();
        EXPECT_FALSE(Import(Repacked(c.text)));
        ASSERT_EQ(dialogs.Shown().size(), 1) << Told();
        const QString told = dialogs.Shown().first().text;
        EXPECT_TRUE(told.startsWith(QStringLiteral("The import file is refused.\r\n\r\nA Lines row of the file (LineID = 2, "
                                                   "in the Certification AF - Ridgeline Microwave Backbone")))
            << Told();
        EXPECT_TRUE(told.endsWith(QStringLiteral(") has no Links row of the file with its LineID, and the record cannot "
                                                 "hold it without one.")))
            << Told();
        EXPECT_EQ(State().toStdString(), before.toStdString());
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from Certification")), 0);
    }
    // As the program writes it, the certification arrives with both its lines.
    ASSERT_TRUE(Import(Repacked(document))) << Told();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Lines")), 2);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SelRadioSrvc")), 2);
}

// A number field's text is a number the field can hold, as the program writes numbers (an empty
// element stays Null): any other text, or a number beyond the field's range or with a fraction in
// a whole-number field, refuses the file naming the record and the field.
TEST_F(ImportRunTest, ANumberFieldHoldsANumberTheFieldCanHoldOrTheFileIsRefused)
{
    const QByteArray document = CertificationOneDocument();
    ASSERT_FALSE(document.isEmpty());
    const QString fraction = QStringLiteral("a number, written with a point before its fraction (as in 1250000.5)");
    const QString whole = QStringLiteral("a whole number from -2147483648 to 2147483647");
    const struct {
        const char* field;
        QByteArray text;
        QString holds;   // what the refusal says the field holds; "" when the file imports
        const char* stored;   // then: the value stored, as text ("" for Null)
    } cases[] = {
        {"EstInitialCost", "1850000a", fraction, ""},
        {"EstInitialCost", "a1850000", fraction, ""},
        {"EstInitialCost", "lots", fraction, ""},
        {"EstInitialCost", "1,850,000", fraction, ""},
        {"EstInitialCost", "1850000,5", fraction, ""},
        {"EstInitialCost", "\xEF\xBC\x91\xEF\xBC\x98\xEF\xBC\x95\xEF\xBC\x90", fraction, ""},   // fullwidth 1850
        {"EstInitialCost", "   ", fraction, ""},
        {"EstInitialCost", "1e400", fraction, ""},
        {"EstInitialCost", "0x10", fraction, ""},
        {"EstInitialCost", "True", fraction, ""},
        {"EstInitialCost", "1/2/2020", fraction, ""},
        {"NumberOfUnits", "6a", whole, ""},
        {"NumberOfUnits", "six", whole, ""},
        {"NumberOfUnits", "99999999999", whole, ""},
        {"NumberOfUnits", "2147483648", whole, ""},
        {"NumberOfUnits", "6.7", whole, ""},
        {"NumberOfUnits", "6.0", whole, ""},
        {"NumberOfUnits", "6E+0", whole, ""},
        {"NumberOfUnits", "--6", whole, ""},
        {"EstInitialCost", "1850000.5", QString(), "1850000.5"},
        {"EstInitialCost", "-1.5E+20", QString(), "-1.5E+20"},
        {"EstInitialCost", " 1850000 ", QString(), "1850000"},
        {"EstInitialCost", "", QString(), ""},
        {"NumberOfUnits", "-2147483648", QString(), "-2147483648"},
        {"NumberOfUnits", "", QString(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " \"" + c.text.toStdString() + "\"");
        FreshDataFolder();
        const QByteArray text = WithElement(document, "<Rec_Certification", c.field, c.text);
        const QString before = State();
        dialogs.ClearShown();
        const bool ok = Import(Repacked(text));
        if (!c.holds.isEmpty()) {
            EXPECT_FALSE(ok);
            ASSERT_EQ(dialogs.Shown().size(), 1) << Told();
            const QString told = dialogs.Shown().first().text;
            EXPECT_TRUE(told.startsWith(QStringLiteral("The Certification.") + QLatin1String(c.field) + QStringLiteral(" \"") +
                                        QuotedText(QString::fromUtf8(c.text)) +
                                        QStringLiteral("\" (Certification record 1 of the file, named \"AF - Ridgeline "
                                                       "Microwave Backbone")))
                << Told();
            EXPECT_TRUE(told.endsWith(QStringLiteral(" is no number the field can hold: it holds ") + c.holds +
                                      QStringLiteral(". Nothing was imported.")))
                << Told();
            EXPECT_EQ(State().toStdString(), before.toStdString());
            continue;
        }
        ASSERT_TRUE(ok) << Told();
        const Variant value = ddrs::Scalar(data, QStringLiteral("select %1 from Certification").arg(QLatin1String(c.field)));
        EXPECT_EQ((IsNull(value) ? QString() : CStr(value)).toStdString(), c.stored);
    }
}

// A date field's text is a date as the program writes dates or in ISO form (an empty element
// stays Null), in every row of the record: any other text refuses the file naming the record,
// the field and the text, and nothing is stored; a record's stamp, which may not be left empty
// either, says what it is there for.
TEST_F(ImportRunTest, ADateFieldHoldsADateTheProgramReadsOrTheFileIsRefused)
{
    const QByteArray document = CertificationOneDocument();
    ASSERT_FALSE(document.isEmpty());
    const QString forms = QStringLiteral(" is no date the field can hold: it holds a date written month/day/year, as "
                                         "3/4/2005 or 3/4/2005 1:02:03 PM, or year-month-day, as 2005-03-04 13:02:03, "
                                         "in the years 1 to 9999. Nothing was imported.");
    const QString stamp = QStringLiteral(" is no date and time the import can read (as the program writes them, for "
                                         "example 1/2/2020 3:04:05 AM), and it is what tells the record's versions "
                                         "apart. Nothing was imported.");
    const struct {
        const char* row;   // the start tag of the row
        const char* table;
        const char* field;
        QByteArray text;
        QString told;   // the end of the refusal; "" when the file imports
        const char* stored;   // then: the value stored, in ISO form ("" for Null)
    } cases[] = {
        {"<Rec_Certification", "Certification", "SubmittalDate", "someday", forms, ""},
        {"<Rec_Certification", "Certification", "SubmittalDate", "2/30/2020", forms, ""},
        {"<Rec_Certification", "Certification", "SubmittalDate", "1/1/10000", forms, ""},
        {"<Rec_Certification", "Certification", "SubmittalDate", "3/4/2005 25:00:00 PM", forms, ""},
        {"<Rec_Certification", "Certification", "SubmittalDate", "4/2/20\xE2\x80\x8B" "25", forms, ""},
        {"<Rec_Certification", "Certification", "SubmittalDate", "45749", forms, ""},
        {"<Rec_Certification", "Certification", "RecommendingDateSigned", "9/10/25", forms, ""},
        {"<Rec_CertificationAttachment", "CertificationAttachment", "DateofAttachment", "13/45/2020", forms, ""},
        {"<Rec_Certification", "Certification", "Timestamp", "someday", stamp, ""},
        {"<Rec_Certification", "Certification", "Timestamp", "", stamp, ""},
        {"<Rec_Certification", "Certification", "SubmittalDate", "2025-04-03", QString(), "2025-04-03 00:00:00"},
        {"<Rec_Certification", "Certification", "SubmittalDate", "4/3/2025 4:05:06 PM", QString(), "2025-04-03 16:05:06"},
        {"<Rec_Certification", "Certification", "SubmittalDate", "", QString(), ""},
        {"<Rec_CertificationAttachment", "CertificationAttachment", "DateofAttachment", "2025-04-02T16:41:00",
         QString(), "2025-04-02 16:41:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.field + " \"" + c.text.toStdString() + "\"");
        FreshDataFolder();
        const QByteArray text = WithElement(document, c.row, c.field, c.text);
        const QString before = State();
        dialogs.ClearShown();
        const bool ok = Import(Repacked(text));
        if (!c.told.isEmpty()) {
            EXPECT_FALSE(ok);
            ASSERT_EQ(dialogs.Shown().size(), 1) << Told();
            const QString told = dialogs.Shown().first().text;
            EXPECT_TRUE(told.startsWith(QStringLiteral("The ") + QLatin1String(c.table) + u'.' + QLatin1String(c.field) +
                                        QStringLiteral(" \"") + QuotedText(QString::fromUtf8(c.text)) +
                                        QStringLiteral("\" (Certification record 1 of the file, named \"AF - Ridgeline "
                                                       "Microwave Backbone")))
                << Told();
            EXPECT_TRUE(told.endsWith(c.told)) << Told();
            EXPECT_EQ(State().toStdString(), before.toStdString());
            continue;
        }
        ASSERT_TRUE(ok) << Told();
        const Variant value =
            ddrs::Scalar(data, QStringLiteral("select %1 from %2").arg(QLatin1String(c.field), QLatin1String(c.table)));
        EXPECT_EQ((IsNull(value) ? QString() : DateToIso(CDate(value))).toStdString(), c.stored);
    }
}

// A header field given twice is refused by name, whichever of its values comes first, as a row's
// field given twice is; nothing is stored.
TEST_F(ImportRunTest, AHeaderFieldGivenTwiceIsRefusedByName)
{
    const QByteArray document = CertificationOneDocument();
    ASSERT_FALSE(document.isEmpty());
    FreshDataFolder();
    const QByteArray program = ExchangeFormat::VersionText(ExchangeFormat::CurrentVersion()).toUtf8();
    // Each header line of the file given again, before or after itself, with a value of its own.
    const struct {
        const char* field;
        QByteArray other;
    } cases[] = {
        {"Version", "9.0"},
        {"Version", program},
        {"FileType", "KAVLO Export File"},
        {"TopLogicalRecordName", "Certification"},
        {"TopRecordCount", "7"},
        {"ExportDate", "1/2/2020"},
        {"Description", "Another"},
        {"HighestClassification", "SECRET"},
        {"PurgeReplace", "True"},
    };
    for (const auto& c : cases)
        for (const bool before : {true, false}) {
            SCOPED_TRACE(std::string(c.field) + (before ? " given again before" : " given again after"));
            const QByteArray name = c.field;
            const qsizetype at = document.indexOf("  <" + name + ">");
            const qsizetype end = document.indexOf("\r\n", at) + 2;
            ASSERT_TRUE(at >= 0 && end > at);
            const QByteArray again = "  <" + name + ">" + c.other + "</" + name + ">\r\n";
            const QByteArray text = QByteArray(document).insert(before ? at : end, again);
            const QString state = State();
            dialogs.ClearShown();
            EXPECT_FALSE(Import(Repacked(text)));
            ASSERT_EQ(dialogs.Shown().size(), 1) << Told();
            EXPECT_EQ(dialogs.Shown().first().text,
                      QStringLiteral("The file's header gives the field ") + QLatin1String(c.field) +
                          QStringLiteral(" twice. Nothing was imported."));
            EXPECT_EQ(State().toStdString(), state.toStdString());
        }
    // A PurgeReplace other than True or False says so, naming it as the file holds it.
    for (const char* word : {"Maybe", "1", "Yes", "", "True&#xA0;", "Tr&#x200B;ue"}) {
        SCOPED_TRACE(word);
        const QString state = State();
        dialogs.ClearShown();
        EXPECT_FALSE(Import(Repacked(WithElement(document, "<KAVLO", "PurgeReplace", word))));
        ASSERT_EQ(dialogs.Shown().size(), 1) << Told();
        const QString shown = QString::fromUtf8(word).replace(QStringLiteral("&#xA0;"), QStringLiteral("[U+00A0]"))
                                  .replace(QStringLiteral("&#x200B;"), QStringLiteral("[U+200B]"));
        EXPECT_EQ(dialogs.Shown().first().text, QStringLiteral("The file's header field PurgeReplace holds \"") + shown +
                                                    QStringLiteral("\", which is neither True nor False. Nothing was "
                                                                   "imported."));
        EXPECT_EQ(State().toStdString(), state.toStdString());
    }
}

// The map's rule for a layer name holds for every location that names a layer, also for one the
// file gives no geometry (a polygon kept by its coordinates alone), and names the character by
// its own code. An empty Geometry element is no geometry, as one left out is.
TEST_F(ImportRunTest, ALayerNameTheMapRefusesIsRefusedAlsoWhereTheLocationHasNoGeometry)
{
    const QByteArray document = CertificationOneDocument();
    ASSERT_FALSE(document.isEmpty());
    // Fort Carver, made a location of its coordinates alone on a layer, its Geometry element as
    // given (none when empty).
    const auto located = [&](const QByteArray& layer, const QByteArray& geometry) {
        QByteArray text = WithElement(document, "<Rec_Location id=\"Location_1\"", "LocationType", "P");
        const qsizetype at = text.indexOf("<Rec_Location id=\"Location_1\"");
        const qsizetype end = text.indexOf("    </Rec_Location>", at);
        EXPECT_TRUE(at >= 0 && end > at);
        return text.insert(end, "      <LayerName>" + layer + "</LayerName>\r\n" +
                                    (geometry.isEmpty() ? QByteArray() : "      " + geometry + "\r\n"));
    };
    const struct {
        const char* name;
        QByteArray layer;
        QByteArray geometry;
        QString told;   // "" when it imports
    } cases[] = {
        {"a line feed", "Demo&#xA;Sites", "", QStringLiteral("it holds a control character (U+000A)")},
        {"a carriage return", "Demo&#xD;Sites", "", QStringLiteral("it holds a control character (U+000D)")},
        {"a line separator", "Demo&#x2028;Sites", "", QStringLiteral("it holds a line separator (U+2028)")},
        {"a line feed, with an empty geometry", "Demo&#xA;Sites", "<Geometry></Geometry>",
         QStringLiteral("it holds a control character (U+000A)")},
        {"a plain name without a geometry", "Demo Sites", "", QString()},
        {"a plain name with an empty geometry", "Demo Sites", "<Geometry></Geometry>", QString()},
        {"a plain name with a geometry of blanks", "Demo Sites", "<Geometry>\r\n   </Geometry>", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreshDataFolder();
        const QString before = State();
        dialogs.ClearShown();
        const bool ok = Import(Repacked(located(c.layer, c.geometry)));
        if (c.told.isEmpty()) {
            ASSERT_TRUE(ok) << Told();
            EXPECT_EQ(Rows(QStringLiteral("select count(*) from Location where City = 'Fort Carver' and LocationType = "
                                          "'P' and LayerName = 'Demo Sites' and Geometry is null")),
                      1);
            continue;
        }
        EXPECT_FALSE(ok);
        ASSERT_EQ(dialogs.Shown().size(), 1) << Told();
        const QString told = dialogs.Shown().first().text;
        EXPECT_TRUE(told.startsWith(QStringLiteral("The import was refused: these locations cannot be put on the map as "
                                                   "they stand.")))
            << Told();
        EXPECT_TRUE(told.contains(QStringLiteral("Fort Carver")) && told.contains(QStringLiteral("its map layer name is "
                                                                                                "refused")))
            << Told();
        EXPECT_TRUE(told.contains(c.told)) << Told();
        EXPECT_EQ(State().toStdString(), before.toStdString());
    }
}
