/*
 * Points the program's data path at the built data folder for the length of a test and puts the
 * former path back afterwards. The records are opened from a copy in a temporary folder, so what a
 * test writes goes away with it.
 */
#pragma once
// A fresh copy of the demo records with the built data folder's icons, for the stations palette.
#include "TestPaths.h"
#include "platform/db/Connection.h"
#include "shared/modKavloUtilities.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class PaletteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previous = modKavloUtilities::DataPath();
        modKavloUtilities::SetDataPath(testsupport::BinaryDir() + "/data");
        const QString path = folder.filePath("KAVLO.mdb");
        ASSERT_TRUE(QFile::copy(testsupport::BinaryDir() + "/data/KAVLO.demo.mdb", path));
        // QFile::copy carries the source's permissions over, and a read-only copy would refuse the
        // tests' changes.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        data->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";");
    }
    void TearDown() override
    {
        data->Close();
        modKavloUtilities::SetDataPath(previous);
    }
    static QString Icon(const char* name) { return testsupport::BinaryDir() + "/data/Icons/" + name; }

    QString previous;
    QTemporaryDir folder;
    std::shared_ptr<db::Connection> data = std::make_shared<db::Connection>();
};
