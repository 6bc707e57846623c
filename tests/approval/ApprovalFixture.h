#pragma once
// The approval tests' data folder: the security tests' fixture (a fresh demo data folder, the
// dictionary object with the status logger, scripted dialogs, demo certifications by name) with
// the units converter joined to the dictionary, a chosen user, and the status log read back.
#include "../security/SecurityFixture.h"

#include "controls/frmUnitsConverter.h"
#include "shared/UtilitiesDetail.h"
#include "shell/DictionaryUnitsLink.h"

class ApprovalTest : public SecurityTest
{
protected:
    void SetUp() override
    {
        SecurityTest::SetUp();
        link = std::make_unique<DictionaryUnitsLink>(*dd, converter);
        logger.SetAgencyCode(QStringLiteral("DARE"));
        Utilities::detail::SetTimeZoneBiasMinutes(-300);
    }
    void TearDown() override
    {
        Utilities::detail::SetTimeZoneBiasMinutes(std::nullopt);
        link.reset();
        SecurityTest::TearDown();
    }
    void AsReviewEngineer() { rights.AddAccessRight(clsAccessRights::ReviewEngineer()); }
    void AsCertifier()
    {
        rights.AddAccessRight(clsAccessRights::ReviewEngineer());
        rights.AddAccessRight(clsAccessRights::Certifier());
    }
    // The certification's log as "Status|Agency|Description", oldest first.
    QStringList LogOf(const QString& key)
    {
        QStringList rows;
        RecordsetPtr rs = Rows(QStringLiteral("select Status, Agency, Description from CertificationStatusLog where ") + key +
                               QStringLiteral(" order by Timestamp, Ord"));
        for (; !rs->IsEOF(); rs->MoveNext())
            rows << CStr(rs->Fields(0).Value()) + "|" + CStr(rs->Fields(1).Value()) + "|" +
                        (IsNull(rs->Fields(2).Value()) ? QString() : CStr(rs->Fields(2).Value()));
        return rows;
    }
    // The recommendations as "Ord|Comment|class letter", by Ord.
    QStringList Recommendations(const QString& key)
    {
        QStringList rows;
        RecordsetPtr rs = Rows(QStringLiteral("select ApprovalCommentID, Ord, Comment from ApprovalComment where ") + key +
                               QStringLiteral(" order by Ord"));
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const QString level = Stored(QStringLiteral("select Class from Field_Supp where TableName = 'ApprovalComment' "
                                                        "and SqlKey = 'ApprovalCommentID = ") +
                                         CStr(rs->Fields(0).Value()) + QStringLiteral("'"));
            rows << CStr(rs->Fields(1).Value()) + "|" + CStr(rs->Fields(2).Value()) + "|" + level;
        }
        return rows;
    }

    frmUnitsConverter converter;
    std::unique_ptr<DictionaryUnitsLink> link;
};
