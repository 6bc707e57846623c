#pragma once
// A private copy of the built demo data folder for benchmarks that need the real dictionary and
// data: the two databases copied into a temporary folder, the program's data path and dialogs set,
// and the data connection open. The benchmark adds its rows, then calls MakeDictionary.
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/DialogScripted.h"
#include "shared/modKavloUtilities.h"
#include "shell/clsAccessRights.h"

struct DemoDataBench {
    QTemporaryDir dir;
    ConnectionPtr connection;
    std::unique_ptr<clsDD_Dsp> dd;
    clsAccessRights rights;
    ScriptedDialogs dialogs;

    DemoDataBench()
    {
        const QString built = QStringLiteral(KAVLO_BINARY_DIR) + QStringLiteral("/data/");
        QFile::copy(built + "DD_Dsp.mdb", dir.filePath("DD_Dsp.mdb"));
        QFile::copy(built + "KAVLO.demo.mdb", dir.filePath("KAVLO.mdb"));
        for (const char* name : {"DD_Dsp.mdb", "KAVLO.mdb"})
            QFile::setPermissions(dir.filePath(QString::fromLatin1(name)),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        modKavloUtilities::SetDataPath(dir.path());
        SetDialogs(&dialogs);
        connection = std::make_shared<db::Connection>();
        connection->Open(QStringLiteral("Data Source=") + dir.filePath("KAVLO.mdb"));
    }

    // The dictionary object over the data as it stands, with the benchmark's access rights.
    void MakeDictionary()
    {
        dd = std::make_unique<clsDD_Dsp>();
        dd->SetConnection(connection);
        dd->SetAccessRights(&rights);
    }
};
