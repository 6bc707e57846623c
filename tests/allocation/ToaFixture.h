#pragma once
// A fresh copy of the demo data folder per test, with a dictionary object and a workspace on the
// demo's table of allocation ('J/F 12'), found by its coordination id.
#include "allocation/clsToaWorkspace.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"
#include "shared/DialogScripted.h"
#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "QtPrint.h"

class ToaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        OpenDemo();
    }
    // The demo databases copied afresh, for a case that must not see the one before it.
    void FreshDemo()
    {
        toa.reset();
        dd.reset();
        data->Close();
        for (const char* f : {"KAVLO.mdb", "DD_Dsp.mdb"})
            ASSERT_TRUE(QFile::remove(folder.filePath(QLatin1String(f))));
        OpenDemo();
    }
    void OpenDemo()
    {
        ASSERT_TRUE(testsupport::CopyDemoDatabases(folder.path()));
        data = std::make_shared<db::Connection>();
        data->Open(QStringLiteral("Data Source=") + folder.filePath(QStringLiteral("KAVLO.mdb")) + u';');
        dd = std::make_unique<clsDD_Dsp>();
        ASSERT_TRUE(dd->SetConnection(data));
        demoToaId = Scalar("select ToaID from TableOfAllocation where CoordinationID = 'J/F 12'").toInt();
        ASSERT_GT(demoToaId, 0);
    }
    void TearDown() override
    {
        toa.reset();
        dd.reset();
        data->Close();
    }
    // The workspace on the demo table, copied into working tables, recordsets open.
    clsToaWorkspace& Open(qint32 toaId = 0)
    {
        toa = std::make_unique<clsToaWorkspace>(data, dd.get());
        EXPECT_TRUE(toa->SetToaSqlKey(QStringLiteral("ToaID = ") + QString::number(toaId ? toaId : demoToaId)));
        toa->MakeWorkingCopies();
        toa->OpenWorkingRecordSets();
        return *toa;
    }
    QVariant Scalar(const QString& sql)
    {
        RecordsetPtr rs = data->Execute(sql);
        return rs->IsEOF() ? QVariant() : rs->Fields(0).Value();
    }
    long Count(const QString& sql) { return Scalar(QStringLiteral("select count(*) from ") + sql).toInt(); }
    // The texts of the message boxes shown since the last call.
    QStringList TakeMessages()
    {
        QStringList texts;
        for (const DialogRecord& r : dialogs.Shown())
            if (r.kind == QLatin1String("MsgBox"))
                texts << r.text;
        dialogs.ClearShown();
        return texts;
    }
    // The temporary tables of the program's connection whose names begin "TmpToa_".
    long WorkingTables() { return Count("sqlite_temp_master where type = 'table' and Left(name, 7) = 'TmpToa_'"); }

    QTemporaryDir folder;
    ScopedScriptedDialogs dialogs;
    ConnectionPtr data;
    std::unique_ptr<clsDD_Dsp> dd;
    std::unique_ptr<clsToaWorkspace> toa;
    qint32 demoToaId = 0;
};
