#pragma once
// The clone engine as a new certification takes it: a predefined trunked system copied, its
// references and attachments with it, nothing it uses copied; inside the new certification's
// transaction.
#include "certification/NewCertification.h"
#include "records/RecordClone.h"
#include "shared/clsWaitWindow.h"

class TrunkingCloner : public NewCertification::Cloner
{
public:
    TrunkingCloner(clsDD_Dsp& dd, ConnectionPtr connection) : m_dd(dd), m_connection(std::move(connection)) {}
    bool Clone(const QString& sourceSqlId, const QString& targetSqlId) override
    {
        RecordClone clone(m_dd, m_connection, m_connection);
        clone.cloneReferences = true;
        clone.cloneAttachments = true;
        // The copy shows its progress as every clone does.
        clsWaitWindow wait;
        clone.SetWaitWindow(&wait);
        return clone.DoClone(QStringLiteral("Certification"), sourceSqlId, targetSqlId);
    }

private:
    clsDD_Dsp& m_dd;
    ConnectionPtr m_connection;
};
