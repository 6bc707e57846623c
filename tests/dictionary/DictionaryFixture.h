#pragma once
// A fresh data folder for each test: copies of the built dictionary (DD_Dsp.mdb) and of the empty
// data database (as KAVLO.mdb), a dictionary object connected to them, and a scripted dialog
// service that records the messages shown.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/DialogScripted.h"

#include "QtPrint.h"

class DictionaryTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a statement (Jet SQL) on the dictionary or the data database.
    void Dict(const QString& sql);
    void Data(const QString& sql);
    // A recordset on the data database, for updates (keyset, optimistic).
    RecordsetPtr DataRows(const QString& sql);
    RecordsetPtr DictRows(const QString& sql);
    // The texts of every message box shown so far (and forgets them).
    QStringList TakeMessages();

    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    DialogService* previousDialogs = nullptr;
    ConnectionPtr data;
    std::unique_ptr<clsDD_Dsp> dd;
};

// Values of one column of every row of a recordset, as texts.
QStringList Column(const RecordsetPtr& rs, const QString& field);
