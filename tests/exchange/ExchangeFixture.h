#pragma once
// A fresh copy of the demo data folder per test (databases, empty template, the demo records'
// attachment files), with a dictionary object and the status logger over it, and helpers that
// find demo records by name and read back what an export wrote.
#include "approval/clsStatusLogger.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "exchange/ExportRun.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/zip/ZipArchive.h"
#include "shared/DialogScripted.h"
#include "shared/modKavloUtilities.h"
#include "TestFiles.h"
#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class ExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        folder = tmp.filePath(QStringLiteral("data"));
        QDir().mkpath(folder);
        ASSERT_TRUE(testsupport::CopyDemoDatabases(folder));
        ASSERT_TRUE(QFile::copy(testsupport::BinaryDir() + QStringLiteral("/data/Kavlo_Empty.mdb"),
                                folder + QStringLiteral("/Kavlo_Empty.mdb")));
        const QString attachments = testsupport::SourceDir() + QStringLiteral("/data/demo/attachments");
        for (const QString& id : QDir(attachments).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QDir(folder).mkpath(QStringLiteral("Attachments/") + id);
            for (const QString& f : QDir(attachments + u'/' + id).entryList(QDir::Files))
                QFile::copy(attachments + u'/' + id + u'/' + f, folder + QStringLiteral("/Attachments/") + id + u'/' + f);
        }
        previousDataPath = modKavloUtilities::DataPath();
        modKavloUtilities::SetDataPath(folder);
        data = std::make_shared<db::Connection>();
        data->Open(QStringLiteral("Data Source=") + folder + QStringLiteral("/KAVLO.mdb;"));
        dd = std::make_unique<clsDD_Dsp>();
        ASSERT_TRUE(dd->SetConnection(data));
        dd->SetAgencyCode(QStringLiteral("AF"));
        logger.SetConnection(data);
        logger.SetAgencyCode(QStringLiteral("AF"));
        dd->SetStatusLogger(&logger);
    }
    void TearDown() override
    {
        dd.reset();
        data->Close();
        modKavloUtilities::SetDataPath(previousDataPath);
    }

    // The top row of the certification with this system name.
    RecordsetPtr Certification(const QString& system)
    {
        return ddrs::OpenReadOnly(data, QStringLiteral("select * from Certification where System = ") +
                                            clsDD_Dsp::SqlLiteral(system));
    }
    QString CertificationKey(const QString& system)
    {
        RecordsetPtr rs = Certification(system);
        const QString key = dd->MakeSqlKey(QStringLiteral("Certification"), rs);
        ddrs::Close(rs);
        return key;
    }
    long Count(const ConnectionPtr& c, const QString& sql) { return CLng(ddrs::Scalar(c, sql)); }
    // The exchange file of one demo certification (written into the test's folder).
    QString ExportOf(const QString& system, bool purgeReplace = false)
    {
        return ExportOfKind(QStringLiteral("Certification"),
                            QStringLiteral("select * from Certification where System = ") + clsDD_Dsp::SqlLiteral(system),
                            purgeReplace, QStringLiteral("cert.kvl"));
    }
    // The exchange file of the records of a kind that the query selects.
    QString ExportOfKind(const QString& kind, const QString& select, bool purgeReplace = false,
                         const QString& name = QString())
    {
        const QString target = tmp.filePath(name.isEmpty() ? kind + QStringLiteral(".kvl") : name);
        ExportRun run(*dd, data, folder);
        ExportRequest request;
        request.logicalRecordName = kind;
        request.records = ddrs::OpenReadOnly(data, select);
        request.target = target;
        request.description = QStringLiteral("Test export");
        request.purgeReplace = purgeReplace;
        request.marking = QStringLiteral("UNCLASSIFIED");
        QString error;
        EXPECT_EQ(run.Run(request, error), ExportRun::Outcome::Written) << error.toStdString();
        ddrs::Close(request.records);
        return target;
    }
    // Moves the test to a data folder with nothing but the empty template's rows (the export of
    // a demo record is then imported there).
    void FreshDataFolder()
    {
        // A folder of its own each time, so that a test may start afresh more than once.
        const QString fresh = tmp.filePath(QStringLiteral("fresh%1").arg(++freshFolders));
        QDir().mkpath(fresh);
        const QString demo = tmp.filePath(QStringLiteral("data"));
        for (const auto& [from, to] : {std::pair{"DD_Dsp.mdb", "DD_Dsp.mdb"}, {"Kavlo_Empty.mdb", "Kavlo_Empty.mdb"},
                                       {"Kavlo_Empty.mdb", "KAVLO.mdb"}}) {
            QFile::copy(demo + u'/' + QLatin1String(from), fresh + u'/' + QLatin1String(to));
            QFile::setPermissions(fresh + u'/' + QLatin1String(to), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        dd.reset();
        data->Close();
        folder = fresh;
        modKavloUtilities::SetDataPath(folder);
        data = std::make_shared<db::Connection>();
        data->Open(QStringLiteral("Data Source=") + folder + QStringLiteral("/KAVLO.mdb;"));
        dd = std::make_unique<clsDD_Dsp>();
        ASSERT_TRUE(dd->SetConnection(data));
        dd->SetAgencyCode(QStringLiteral("AF"));
        logger.SetConnection(data);
        dd->SetStatusLogger(&logger);
    }
    // The text of one member of an archive.
    QByteArray Member(const QString& archive, const QString& name)
    {
        ziparchive::Reader reader;
        QString error;
        if (!reader.Open(archive, error))
            return QByteArray();
        const QString out = tmp.filePath(QStringLiteral("member"));
        QDir().mkpath(out);
        if (!reader.Extract(name, out, true, error))
            return QByteArray();
        QFile f(out + u'/' + name.section(u'/', -1));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir tmp;
    QString folder;
    QString previousDataPath;
    int freshFolders = 0;
    ConnectionPtr data;
    std::unique_ptr<clsDD_Dsp> dd;
    clsStatusLogger logger;
    ScopedScriptedDialogs dialogs;
};
