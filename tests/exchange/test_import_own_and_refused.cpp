// The program's own exports import whole, and a version that is none is refused before anything
// reaches the data folder.
#include "ImportRunFixture.h"

#include "exchange/ExchangeFormat.h"
#include "exchange/ImportList.h"
#include "exchange/ImportRun.h"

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

// A file's version is whole numbers separated by dots, the blanks around it no part of it; any
// other text is refused naming it, with or without style sheets that would take it further, and
// a version newer than the program's in any of its parts is refused as newer.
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
        {"<Version>" + program.toUtf8() + ".1</Version>", newer},
        {"<Version>" + next + "</Version>", newer},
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
