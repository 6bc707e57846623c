#pragma once
// A fresh copy of the demo data folder per test (dictionary, demo records with the demo
// compliance checks, a User folder for the run log), a dictionary object with a status logger,
// and a scripted dialog service that records what was shown.
#include "TestFiles.h"
#include "TestPaths.h"
#include "approval/clsStatusLogger.h"
#include "compliance/clsComplianceCheck.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/DialogScripted.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "QtPrint.h"

class ComplianceTest : public ::testing::Test
{
protected:
    struct Rights : AccessRightsView {
        bool certifier = false;
        bool IsCertifier() const override { return certifier; }
        bool IsReviewEngineer() const override { return false; }
    };

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(testsupport::CopyDemoDatabases(folder.path()));
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("User")));
        previousDataPath = modKavloUtilities::DataPath();
        modKavloUtilities::SetDataPath(folder.path());
        data = std::make_shared<db::Connection>();
        data->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + folder.filePath("KAVLO.mdb"));
        dd = std::make_unique<clsDD_Dsp>();
        ASSERT_TRUE(dd->SetConnection(data));
        logger.SetConnection(data);
        logger.SetAgencyCode(QStringLiteral("AF"));
        dd->SetStatusLogger(&logger);
        dd->SetAccessRights(&rights);
    }
    void TearDown() override
    {
        dd.reset();
        if (data)
            data->Close();
        modKavloUtilities::SetDataPath(previousDataPath);
    }

    // An evaluator on the data folder, for the record `recordKey` of a certification.
    std::unique_ptr<clsComplianceCheck> Evaluator(const QString& recordKey = QStringLiteral("CertificationID = 3"))
    {
        auto check = std::make_unique<clsComplianceCheck>();
        check->SetDD_Dsp(dd.get());
        check->SetConnection(data);
        check->SetLogicalRecordSqlKey(recordKey);
        return check;
    }
    // A check given field by field, as the editor sets it.
    static void Define(clsComplianceCheck& check, const QString& entity, const QString& qualifying, const QString& test,
                       const QString& severity = QStringLiteral("FAILURE"), qint32 id = 900,
                       const QString& name = QStringLiteral("Test check"))
    {
        check.SetComplianceCheckID(id);
        check.SetName(name);
        check.SetLogicalRecordName(QStringLiteral("Certification"));
        check.SetEntityName(entity);
        check.SetQualifyingConditions(qualifying);
        check.SetTest(test);
        check.SetSeverity(severity);
        check.SetMessage(QStringLiteral("Finding of ") + name);
    }
    Variant Scalar(const QString& sql) { return modAdoUtilities::ScalarQuery(data, sql); }
    qint32 Count(const QString& sql) { return CLng(Scalar(sql)); }
    // The findings as "Entity|CplSqlKey|Severity" in a stable order.
    QStringList Findings(const QString& where = QString())
    {
        QStringList list;
        auto rs = std::make_shared<db::Recordset>();
        rs->Open(QStringLiteral("select Entity, CplSqlKey, Severity from ComplianceResult") +
                     (where.isEmpty() ? QString() : QStringLiteral(" where ") + where) +
                     QStringLiteral(" order by Entity, CplSqlKey, Severity"),
                 data, db::adOpenForwardOnly, db::adLockReadOnly);
        for (; !rs->IsEOF(); rs->MoveNext())
            list << CStr(rs->Fields(0).Value()) + u'|' + CStr(rs->Fields(1).Value()) + u'|' + CStr(rs->Fields(2).Value());
        rs->Close();
        return list;
    }
    // Temporary result tables left in the database.
    qint32 LeftoverTables()
    {
        qint32 n = 0;
        for (int i = 0; i < 30; ++i)
            n += modAdoUtilities::QueryIsValid(QStringLiteral("TmpCC") + QString::number(i), data) ? 1 : 0;
        return n;
    }

    QTemporaryDir folder;
    ScopedScriptedDialogs dialogs;
    QString previousDataPath;
    ConnectionPtr data;
    std::unique_ptr<clsDD_Dsp> dd;
    clsStatusLogger logger;
    Rights rights;
};
