#pragma once
// What the model tests share: a scripted dialog service installed for one test, and numbers read
// back from the models' result texts.
#include "platform/core/Variant.h"
#include "shared/DialogScripted.h"

#include <gtest/gtest.h>

class ModelDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = SetDialogs(&dialogs_); }
    void TearDown() override { SetDialogs(previous_); }
    QStringList ShownTexts() const
    {
        QStringList texts;
        for (const DialogRecord& r : dialogs_.Shown())
            texts << r.text;
        return texts;
    }

    ScriptedDialogs dialogs_;

private:
    DialogService* previous_ = nullptr;
};

inline double ModelNumber(const QString& text)
{
    bool ok = false;
    const double d = text.toDouble(&ok);
    EXPECT_TRUE(ok) << "not a number: " << text.toStdString();
    return d;
}

inline void ExpectRelative(double actual, double expected, double relative)
{
    EXPECT_NEAR(actual, expected, std::abs(expected) * relative) << "expected " << expected;
}

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "TestFiles.h"

#include <QTemporaryDir>
#include <memory>

// A fresh copy of the demo data folder with the dictionary connected to it.
class ModelDemoTest : public ModelDialogsTest {
protected:
    void SetUp() override
    {
        ModelDialogsTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(testsupport::CopyDemoDatabases(folder_.path()));
        data_ = std::make_shared<db::Connection>();
        data_->Open(QStringLiteral("Data Source=") + folder_.filePath(QStringLiteral("KAVLO.mdb")) + u';');
        dd_ = std::make_unique<clsDD_Dsp>();
        ASSERT_TRUE(dd_->SetConnection(data_));
    }
    void TearDown() override
    {
        dd_.reset();
        data_->Close();
        ModelDialogsTest::TearDown();
    }

    QTemporaryDir folder_;
    ConnectionPtr data_;
    std::unique_ptr<clsDD_Dsp> dd_;
};
