/*
 * Lets a test plant or inspect the ini file as raw text and also read it through IniFile, both by
 * the name IniFile gives. The data path is shared by the whole process, so SetUp sets it and
 * TearDown clears it.
 */
#pragma once
// A fresh, empty data folder for each test, made the program's data folder for its length.
#include "shared/IniFile.h"
#include "shared/modKavloUtilities.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { modKavloUtilities::SetDataPath(dir.path()); }
    void TearDown() override { modKavloUtilities::SetDataPath(QString()); }

    // An ini file that cannot be opened, such as one not yet written, gives empty text.
    QString iniText() const
    {
        QFile f(IniFile().FileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    void writeIni(const QByteArray& text) const
    {
        QFile f(IniFile().FileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QString read(const QString& section, const QString& key, const QString& def = QStringLiteral("<none>")) const
    {
        IniFile ini;
        ini.SectionName(section);
        return ini.ReadString(key, def);
    }

    QTemporaryDir dir;
};
