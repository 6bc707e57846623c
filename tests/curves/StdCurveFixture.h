#pragma once
// A fresh copy of the demo data folder (the built dictionary and demo database) per test, with a
// dictionary object and a standard-curve engine connected to it.
#include "curves/StdCurveEngine.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/DialogScripted.h"
#include "TestFiles.h"
#include "TestPaths.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class StdCurveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(testsupport::CopyDemoDatabases(folder.path()));
        data = std::make_shared<db::Connection>();
        data->Open(QStringLiteral("Data Source=") + folder.filePath(QStringLiteral("KAVLO.mdb")) + u';');
        dd = std::make_unique<clsDD_Dsp>();
        ASSERT_TRUE(dd->SetConnection(data));
        curve.SetConnection(data);
        curve.SetDD_Dsp(dd.get());
    }
    void TearDown() override
    {
        dd.reset();
        data->Close();
    }
    // Adds a standard curve with one segment per row of fields (XLow .. Severity).
    void AddCurve(qint32 id, const QString& entities, const std::vector<QStringList>& segments)
    {
        data->Execute(QStringLiteral("INSERT INTO StdCurve (StdCurveID, Name, Entities) VALUES (%1, 'Test %1', %2)")
                          .arg(id)
                          .arg(entities.isNull() ? QStringLiteral("NULL") : u'\'' + entities + u'\''));
        for (const QStringList& f : segments) {
            QString values;
            for (const QString& v : f)
                values += QStringLiteral(", '") + QString(v).replace(u'\'', QStringLiteral("''")) + u'\'';
            data->Execute(QStringLiteral("INSERT INTO StdCurveSegment (StdCurveSegmentID, StdCurveID, XLow, XLowOp, "
                                         "XVariable, XHighOp, XHigh, YVariable, YOp, Y, Severity) VALUES (%1, %2%3)")
                              .arg(++segmentKey)
                              .arg(id)
                              .arg(values));
        }
    }

    QTemporaryDir folder;
    ScopedScriptedDialogs dialogs;
    ConnectionPtr data;
    std::unique_ptr<clsDD_Dsp> dd;
    clsStdSpectralCurve curve;
    int segmentKey = 1000;
};
