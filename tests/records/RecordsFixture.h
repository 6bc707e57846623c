#pragma once
// The record operations' tests: a fresh copy of the demo data folder with its empty template, a
// dictionary object on it with the status log, a user whose roles the test chooses and a scripted
// dialog service.
#include <QDir>
#include <QFile>

#include "../editors/EditorFixture.h"
#include "approval/clsStatusLogger.h"

class RecordsTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_TRUE(QFile::copy(testsupport::BinaryDir() + QStringLiteral("/data/Kavlo_Empty.mdb"),
                                folder.filePath("Kavlo_Empty.mdb")));
        logger.SetConnection(data);
        logger.SetAgencyCode(QStringLiteral("AF"));
        dd->SetStatusLogger(&logger);
        dd->SetAgencyCode(QStringLiteral("AF"));
    }
    void TearDown() override
    {
        if (dd)
            dd->SetStatusLogger(nullptr);
        EditorTest::TearDown();
    }
    // The SqlId of the demo record of the kind whose field has the value.
    QString SqlIdOf(const QString& kind, const QString& table, const QString& field, const QString& value)
    {
        RecordsetPtr rs = Rows("select * from " + table + " where " + field + " = '" + value + "'");
        return rs->IsEOF() ? QString() : dd->MakeLogicalRecordSqlId(kind, rs);
    }
    QString KeyOf(const QString& kind, const QString& sqlId)
    {
        return dd->ConvertLogicalRecordSqlIdToSqlKey(sqlId, kind, data);
    }
    // Rows of the tables a clone or deletion writes, to show that nothing changed.
    QString Snapshot()
    {
        QStringList counts;
        for (const char* t : {"Certification", "Stations", "StationTransmitter", "Links", "Lines", "RequestedModes",
                              "CertificationReference", "CertificationAttachment", "CertificationStatusLog",
                              "Transmitter", "TxFreq", "Location", "TestCase", "Field_Supp"})
            counts << Stored(QStringLiteral("select count(*) from ") + t);
        return counts.join(',');
    }
    bool TempHoldsNothing()
    {
        const QDir temp(folder.filePath("Temp"));
        return !temp.exists() || temp.isEmpty();
    }

    clsStatusLogger logger;
};
