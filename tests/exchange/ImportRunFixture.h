#pragma once
// The import run on a copy of the demo data folder: a run of one file (through the list, or
// unattended), what it told the user, and the state an import may change (every table's rows,
// the data folder's files, the INI file), with small exchange documents and archives made to order.
#include "ExchangeFixture.h"

#include "exchange/ExchangeFormat.h"
#include "exchange/ImportList.h"
#include "exchange/ImportListRows.h"
#include "exchange/ImportRun.h"
#include "map/modRuroDozUtilities.h"
#include "shared/IniFile.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QRegularExpression>

#include <functional>

class ImportRights : public AccessRightsView {
public:
    bool certifier = false;
    bool reviewEngineer = false;
    bool IsCertifier() const override { return certifier; }
    bool IsReviewEngineer() const override { return reviewEngineer; }
};

class ImportRunTest : public ExchangeTest {
protected:
    bool Import(const QString& file, bool noPrompt = true,
                const std::function<void(ImportListRows&)>& change = {})
    {
        dd->SetAccessRights(&rights);
        ImportRun run(*dd, data);
        run.SetNoPrompt(noPrompt);
        run.SetCertifier(rights.certifier);
        run.SetShowProgress(showProgress);
        run.progress = progress;
        run.showList = [&](ImportList& list) {
            if (beforeApply)
                beforeApply(list);
            if (change)
                change(list.Rows());
            lastRows = list.Rows();
            const bool applied = list.DoApply();
            lastRows = list.Rows();
            if (afterApply)
                afterApply();
            return !applied;
        };
        const bool ok = run.Run(file);
        description = run.DescriptionText();
        purgeOutcome = run.PurgeOutcome();
        return ok;
    }
    long Rows(const QString& sql) { return Count(data, sql); }
    // What the run told the user, for a failure's report.
    std::string Told() const
    {
        QStringList texts;
        for (const DialogRecord& r : dialogs.Shown())
            texts << r.title + QStringLiteral(": ") + r.text;
        return texts.join(u'\n').toStdString();
    }
    // What an import may change: every table's rows, the data folder's files, the INI file (without
    // its remembered export dates, for a run that fails after the file's header was taken).
    QString State(bool withExportDates = true)
    {
        QStringList parts;
        RecordsetPtr tables = ddrs::OpenReadOnly(
            data, QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
        for (; !ddrs::AtEnd(tables); ddrs::MoveNext(tables)) {
            const QString t = ddrs::Text(tables, QStringLiteral("name"));
            parts << t + u'=' + QString::number(Count(data, QStringLiteral("select count(*) from ") + t));
        }
        ddrs::Close(tables);
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (!f.contains(QLatin1String("/Temp/")) && !f.endsWith(QLatin1String(".mdb")) &&
                !f.endsWith(QLatin1String("-journal")) && QFileInfo(f) != QFileInfo(IniFile::DefaultFileName()))
                parts << QDir(folder).relativeFilePath(f);
        }
        QFile ini(IniFile::DefaultFileName());
        if (ini.open(QIODevice::ReadOnly)) {
            QString text = QString::fromUtf8(ini.readAll());
            if (!withExportDates)
                text.remove(QRegularExpression(QStringLiteral("\\[ExportDates\\][^\\[]*")));
            if (withExportDates || !text.trimmed().isEmpty())
                parts << QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
        }
        return parts.join(u'\n');
    }
    // A plain exchange document of one certification, its record text given.
    QString Document(const QByteArray& records, const QByteArray& extraHeader = QByteArray(),
                     const QByteArray& kind = "Certification")
    {
        const QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<KAVLO>\r\n"
                               "  <FileType>KAVLO Export File</FileType>\r\n  <Version>" +
                               ExchangeFormat::VersionText(ExchangeFormat::CurrentVersion()).toUtf8() +
                               "</Version>\r\n  <TopLogicalRecordName>" + kind +
                               "</TopLogicalRecordName>\r\n  <TopRecordCount>1</TopRecordCount>\r\n" + extraHeader +
                               "  <LogRec_" + kind + ">\r\n" + records + "  </LogRec_" + kind + ">\r\n</KAVLO>\r\n";
        const QString path = tmp.filePath(QStringLiteral("doc%1.xml").arg(++documents));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(doc);
        return path;
    }
    // A style sheet that copies the document, with the templates given.
    static QByteArray StyleSheet(const QByteArray& templates)
    {
        return "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
               "<xsl:template match=\"@*|node()\"><xsl:copy><xsl:apply-templates select=\"@*|node()\"/></xsl:copy>"
               "</xsl:template>\n" + templates + "</xsl:stylesheet>\n";
    }
    static QByteArray VersionTemplate(const QByteArray& version)
    {
        return "<xsl:template match=\"Version\"><Version>" + version + "</Version></xsl:template>\n";
    }
    // The document's header made to name another version; its new text.
    static QByteArray SetVersion(const QString& document, const QByteArray& version)
    {
        QFile doc(document);
        doc.open(QIODevice::ReadOnly);
        QByteArray text = doc.readAll();
        doc.close();
        const QByteArray program = ExchangeFormat::VersionText(ExchangeFormat::CurrentVersion()).toUtf8();
        text.replace("<Version>" + program + "</Version>", "<Version>" + version + "</Version>");
        doc.open(QIODevice::WriteOnly | QIODevice::Truncate);
        doc.write(text);
        return text;
    }
    static QByteArray Cert(const QByteArray& id, const QByteArray& system, const QByteArray& inner = QByteArray())
    {
        return "    <Rec_Certification>\r\n      <CertificationID>" + id + "</CertificationID>\r\n      <System>" + system +
               "</System>\r\n      <Agency>AF</Agency>\r\n      <Stage>4</Stage>\r\n      <CoordinationID>J/F 12</CoordinationID>\r\n"
               "      <Approved>Unapproved</Approved>\r\n"
               "      <Timestamp>1/2/2020 3:04:05 AM</Timestamp>\r\n" + inner + "    </Rec_Certification>\r\n";
    }

    // An exchange archive: the document and members beside it.
    QString Archive(const QString& document, const QList<QPair<QString, QByteArray>>& members)
    {
        const QString pack = tmp.filePath(QStringLiteral("pack%1").arg(++documents));
        QDir().mkpath(pack);
        QFile::copy(document, pack + u'/' + ExchangeFormat::kDocument);
        for (const auto& [name, text] : members) {
            QDir().mkpath(QFileInfo(pack + u'/' + name).path());
            QFile f(pack + u'/' + name);
            f.open(QIODevice::WriteOnly);
            f.write(text);
        }
        const QString archive = tmp.filePath(QStringLiteral("file%1.kvl").arg(documents));
        QString error;
        EXPECT_TRUE(ziparchive::PackFolder(pack, archive, {ExchangeFormat::kDocument}, error)) << error.toStdString();
        return archive;
    }
    // A location file of one location on the layer Sites, whose geometry is the member g.gml.
    QString LocationFile(const QByteArray& id, const QByteArray& city, const QByteArray& gml,
                         const QByteArray& header = QByteArray())
    {
        const QByteArray location =
            "    <Rec_Location>\r\n      <LocationID>" + id + "</LocationID>\r\n      <LocationType>C</LocationType>\r\n"
            "      <StateCountry>ZZ</StateCountry>\r\n      <City>" + city + "</City>\r\n"
            "      <Approved>Unapproved</Approved>\r\n      <Timestamp>1/2/2020 3:04:05 AM</Timestamp>\r\n"
            "      <LayerName>Sites</LayerName>\r\n      <Geometry xmlns:xi=\"http://www.w3.org/2001/XInclude\">"
            "<xi:include href=\"g.gml\" parse=\"text\"/></Geometry>\r\n    </Rec_Location>\r\n";
        return Archive(Document(location, header, "Location"), {{QStringLiteral("g.gml"), gml}});
    }
    // The type of the location's feature on the layer Sites (0 none).
    int OnTheMap(qint32 id)
    {
        QString label;
        return modRuroDozUtilities::GetGeometryInMapDb(QStringLiteral("Sites"), id, label, 0, true)->GeometryType();
    }
    // The demo certification with a second attachment and its file, exported.
    QString ExportWithTwoAttachments()
    {
        ddrs::Execute(data, QStringLiteral("insert into CertificationAttachment (CertificationAttachmentID, "
                                           "CertificationID, FileName) select 900, CertificationID, 'Second.txt' from "
                                           "CertificationAttachment where CertificationAttachmentID = 1"));
        QDir().mkpath(folder + QStringLiteral("/Attachments/900"));
        QFile second(folder + QStringLiteral("/Attachments/900/Second.txt"));
        EXPECT_TRUE(second.open(QIODevice::WriteOnly));
        second.write("second");
        second.close();
        return ExportOf(QStringLiteral("Ridgeline Microwave Backbone"));
    }
    // Folders an earlier record of the numbers 1 to 200 left behind, each with a file.
    void PlantStaleAttachmentFolders()
    {
        for (int id = 1; id <= 200; ++id) {
            QDir().mkpath(folder + QStringLiteral("/Attachments/%1").arg(id));
            QFile stale(folder + QStringLiteral("/Attachments/%1/stale.txt").arg(id));
            ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
            stale.write("an earlier record's file");
        }
    }
    // Checks that the folder of every attachment row holds its row's file alone; the rows seen.
    int ExpectEachAttachmentFolderHoldsItsFileOnly()
    {
        RecordsetPtr rows = ddrs::OpenReadOnly(
            data, QStringLiteral("select CertificationAttachmentID, FileName from CertificationAttachment where FileName <> ''"));
        int seen = 0;
        for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows), ++seen) {
            const QString id = ddrs::Text(rows, QStringLiteral("CertificationAttachmentID"));
            SCOPED_TRACE(id.toStdString());
            EXPECT_EQ(QDir(folder + QStringLiteral("/Attachments/") + id).entryList(QDir::Files),
                      QStringList{ddrs::Text(rows, QStringLiteral("FileName"))});
        }
        ddrs::Close(rows);
        return seen;
    }
    // The data database's attachment numbers, in order.
    QStringList AttachmentIds()
    {
        QStringList ids;
        RecordsetPtr rows = ddrs::OpenReadOnly(data, QStringLiteral("select CertificationAttachmentID from "
                                                                    "CertificationAttachment order by 1"));
        for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows))
            ids << ddrs::Text(rows, QStringLiteral("CertificationAttachmentID"));
        ddrs::Close(rows);
        return ids;
    }
    // The document of the demo's certification 1 as the program exports it, to be changed and
    // packed again with the archive's other members (see Repacked).
    QByteArray CertificationOneDocument()
    {
        certificationOne = ExportOf(QStringLiteral("Ridgeline Microwave Backbone"));
        return Member(certificationOne, ExchangeFormat::kDocument);
    }
    // The export of certification 1 with the document's text in place of its own.
    QString Repacked(const QByteArray& text)
    {
        ziparchive::Reader reader;
        QString error;
        EXPECT_TRUE(reader.Open(certificationOne, error)) << error.toStdString();
        const QString pack = tmp.filePath(QStringLiteral("repack%1").arg(++documents));
        QDir().mkpath(pack);
        for (const QString& name : reader.Members()) {
            if (name != ExchangeFormat::kDocument) {
                EXPECT_TRUE(reader.Extract(name, pack, false, error)) << error.toStdString();
            }
        }
        reader.Close();
        QFile f(pack + u'/' + ExchangeFormat::kDocument);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        const QString archive = tmp.filePath(QStringLiteral("repacked%1.kvl").arg(documents));
        EXPECT_TRUE(ziparchive::PackFolder(pack, archive, {ExchangeFormat::kDocument}, error)) << error.toStdString();
        return archive;
    }
    // The text with the first element `name` after `from` (its start tag and text, up to its end
    // tag) given the content `content`; fails when there is none.
    static QByteArray WithElement(QByteArray text, const QByteArray& from, const QByteArray& name,
                                  const QByteArray& content)
    {
        const qsizetype at = text.indexOf(from);
        const qsizetype start = text.indexOf("<" + name + ">", at);
        const qsizetype end = text.indexOf("</" + name + ">", start);
        EXPECT_TRUE(at >= 0 && start > at && end > start) << name.toStdString();
        if (at < 0 || start < at || end < start)
            return text;
        const qsizetype inner = start + name.size() + 2;
        return text.replace(inner, end - inner, content);
    }
    QStringList Messages() const
    {
        QStringList out;
        for (const DialogRecord& r : dialogs.Shown())
            out << r.text;
        return out;
    }

    // The attachment rows of a certification whose file stands in the store, under the row's
    // number and read-only as every attached file is; each missing or writable one fails.
    int StoredAttachments(const QString& certificationId)
    {
        int stored = 0;
        RecordsetPtr rows = ddrs::OpenReadOnly(
            data, QStringLiteral("select * from CertificationAttachment where CertificationID = ") + certificationId);
        for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
            const QString name = ddrs::Text(rows, QStringLiteral("FileName"));
            if (name.isEmpty())
                continue;
            const QFileInfo file(folder + QStringLiteral("/Attachments/") +
                                 ddrs::Text(rows, QStringLiteral("CertificationAttachmentID")) + u'/' + name);
            EXPECT_TRUE(file.exists()) << name.toStdString();
            EXPECT_FALSE(file.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther))
                << name.toStdString() << " is writable";
            ++stored;
        }
        ddrs::Close(rows);
        return stored;
    }

    ImportRights rights;
    std::function<void(ImportList&)> beforeApply;   // what the list holds before the user applies
    std::function<void()> afterApply;
    bool showProgress = false;   // the run's wait windows (a test installs a recording library)
    std::function<bool(const QString& line, long position, long total)> progress;   // the run's bars
    ImportListRows lastRows;
    QString description;
    QString purgeOutcome;
    int documents = 0;
    QString certificationOne;   // the export CertificationOneDocument made
};

