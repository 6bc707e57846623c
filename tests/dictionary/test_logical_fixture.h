#pragma once
// The dictionary over a copy of the demo data database (certifications, equipment, stations,
// test cases, a table of allocation), for the logical-record tests.
#include "DictionaryFixture.h"

#include <QFile>

#include "TestPaths.h"

class DemoDictionaryTest : public DictionaryTest
{
protected:
    void SetUp() override
    {
        DictionaryTest::SetUp();
        if (HasFatalFailure())
            return;
        dd.reset();
        data->Close();
        const QString target = folder.filePath(QStringLiteral("KAVLO.mdb"));
        ASSERT_TRUE(QFile::remove(target));
        ASSERT_TRUE(QFile::copy(testsupport::BinaryDir() + QStringLiteral("/data/KAVLO.demo.mdb"), target));
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        data->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + target +
                   QStringLiteral(";Persist Security Info=False"));
        dd = std::make_unique<clsDD_Dsp>();
        ASSERT_TRUE(dd->SetConnection(data));
    }

    // The rows of a query on the data database, read-only.
    RecordsetPtr Rows(const QString& sql)
    {
        auto rs = std::make_shared<db::Recordset>();
        rs->Open(sql, data, db::adOpenStatic, db::adLockReadOnly, db::adCmdText);
        return rs;
    }
};
