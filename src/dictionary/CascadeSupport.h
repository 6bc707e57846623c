#pragma once
// Small pieces shared by the roll-up, version and cascade members of the dictionary object.
#include <QString>

#include "dictionary/DictionarySeams.h"
#include "platform/db/Connection.h"

// One transaction (a savepoint when the caller has one open) that rolls back unless committed.
class CascadeTransaction
{
public:
    explicit CascadeTransaction(const ConnectionPtr& connection) : m_connection(connection)
    {
        m_connection->BeginTrans();
    }
    ~CascadeTransaction()
    {
        if (!m_done) {
            try {
                m_connection->RollbackTrans();
            } catch (...) {
            }
        }
    }
    CascadeTransaction(const CascadeTransaction&) = delete;
    CascadeTransaction& operator=(const CascadeTransaction&) = delete;
    void Commit()
    {
        m_connection->CommitTrans();
        m_done = true;
    }

private:
    ConnectionPtr m_connection;
    bool m_done = false;
};

// A file or folder name that stays inside the folder it is joined to (LinkSafeFiles::IsPlainName
// of the trimmed name).
bool CascadePlainName(const QString& name);
