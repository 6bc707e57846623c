#pragma once
// The security tests' data folder: the editors' fixture (a fresh demo data folder, a dictionary
// object, a user whose roles the test chooses, scripted dialogs) with the status logger set, and
// the demo certifications found by their system names.
#include "../editors/EditorFixture.h"

#include "approval/clsStatusLogger.h"

class SecurityTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        logger.SetConnection(data);
        dd->SetStatusLogger(&logger);
    }
    void TearDown() override
    {
        if (dd)
            dd->SetStatusLogger(nullptr);
        EditorTest::TearDown();
    }
    // "CertificationID = n" of the demo certification with that system name.
    QString CertKey(const QString& system)
    {
        return QStringLiteral("CertificationID = ") +
               Stored(QStringLiteral("select CertificationID from Certification where System = '") + system +
                      QStringLiteral("'"));
    }
    QString HarborRadar() { return CertKey(QStringLiteral("Harbor Approach Surveillance Radar")); }
    QString CoastalRadio() { return CertKey(QStringLiteral("Coastal Tactical Radio Network")); }
    QString PolarStation() { return CertKey(QStringLiteral("Polar Ground Station C-band Terminal")); }
    void ExecuteUpdate(const QString& sql) { data->Execute(sql); }
    QString Id(const QString& key) { return key.mid(key.indexOf(u'=') + 2); }

    clsStatusLogger logger;
};
