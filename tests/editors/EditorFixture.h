#pragma once
// A fresh copy of the demo data folder for each test (dictionary and demo records), a dictionary
// object on it, a user without roles, and a scripted dialog service that records messages.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "TestFiles.h"
#include "TestPaths.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/DialogScripted.h"
#include "shared/modKavloUtilities.h"
#include "shell/clsAccessRights.h"

#include "QtPrint.h"

class EditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(testsupport::CopyDemoDatabases(folder.path()));
        previousDialogs = SetDialogs(&dialogs);
        previousDataPath = modKavloUtilities::DataPath();
        modKavloUtilities::SetDataPath(folder.path());
        data = std::make_shared<db::Connection>();
        data->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + folder.filePath("KAVLO.mdb"));
        dd = std::make_unique<clsDD_Dsp>();
        ASSERT_TRUE(dd->SetConnection(data));
        dd->SetAccessRights(&rights);
    }
    void TearDown() override
    {
        dd.reset();
        if (data)
            data->Close();
        modKavloUtilities::SetDataPath(previousDataPath);
        SetDialogs(previousDialogs);
    }

    RecordsetPtr Rows(const QString& sql)
    {
        auto rs = std::make_shared<db::Recordset>();
        rs->Open(sql, data, db::adOpenKeyset, db::adLockOptimistic, db::adCmdText);
        return rs;
    }
    // A stored value, read afresh from the database.
    QString Stored(const QString& sql)
    {
        RecordsetPtr rs = Rows(sql);
        if (rs->IsEOF())
            return QStringLiteral("<none>");
        const Variant v = rs->Fields(0).Value();
        return IsNull(v) ? QStringLiteral("<null>") : CStr(v);
    }
    // Another program on the same data folder stores: its own connection runs the statements.
    void OtherProgramStores(const QStringList& statements)
    {
        db::Connection other;
        other.Open(QStringLiteral("Data Source=") + folder.filePath("KAVLO.mdb") + QStringLiteral(";"));
        for (const QString& sql : statements)
            other.Execute(sql);
        other.Close();
    }
    QStringList TakeMessages()
    {
        QStringList texts;
        for (const DialogRecord& r : dialogs.Shown())
            if (r.kind == QLatin1String("MsgBox"))
                texts << r.text;
        dialogs.ClearShown();
        return texts;
    }

    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    DialogService* previousDialogs = nullptr;
    QString previousDataPath;
    ConnectionPtr data;
    std::unique_ptr<clsDD_Dsp> dd;
    clsAccessRights rights;
};
