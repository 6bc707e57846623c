#pragma once
// A fresh database file per test, built with the database layer from SQL the test gives.
#include "platform/db/Connection.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class DbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("KAVLO.mdb"));
        db::Connection::CreateDatabase(path);
        conn = std::make_shared<db::Connection>();
        conn->Open(connectString());
    }
    QString connectString() const
    {
        return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path + QLatin1Char(';');
    }
    void exec(const QString& sqliteSql) { conn->ExecuteNative(sqliteSql); }

    QTemporaryDir dir;
    QString path;
    ConnectionPtr conn;
};
