#pragma once
// Linking a certification that already exists: a reference from one certification to an earlier
// one. The write runs in one transaction behind the approval and write-access guard of the
// certification that receives the reference.
#include <QString>

#include "dictionary/DictionarySeams.h"

class clsAccessRights;
class clsActionMgr;
class clsDD_Dsp;

// The dictionary's steps, each inside the caller's transaction.
class TreeLinkServices
{
public:
    virtual ~TreeLinkServices() = default;
    // Writes the reference row of `target` pointing to `source` with its field classes; returns
    // its SqlKey and the highest class level copied.
    virtual QString AddReferenceToCert(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& target,
                                       const QString& source, int& highestClass);
    // True when the certification's overall classification letter changed.
    virtual bool CalcAppSecurity(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& logicalRecord,
                                 const QString& logicalRecordSqlKey);
};

namespace TreeLink {

// The picker's filter that offers every certification but the target: each "=" of its key made "<>".
QString ExcludingFilter(const QString& targetSqlKey);

struct ReferenceRequest
{
    clsDD_Dsp* dd = nullptr;
    ConnectionPtr connection;
    const clsAccessRights* accessRights = nullptr;
    clsActionMgr* actionMgr = nullptr;
    QString targetSqlKey;  // the certification that receives the reference
    QString sourceSqlKey;  // the certification picked
};

// Adds the reference; the guard first, then one transaction (the row, its classes, the
// certification's overall classification). "HiClassification" is sent after the commit when
// the classification changed. Returns the reference's SqlKey, "" after a message when refused or
// failed.
QString AddReference(const ReferenceRequest& request, TreeLinkServices& services);

}  // namespace TreeLink
