#pragma once
// Deleting the record of a tree node with everything that depends on it, and the bookkeeping
// that follows: the notice that requested modes or link equipment went with it, the repeater
// count of a trunking certification, the logical record's classification and timestamp, and the
// broadcasts to the other windows. The whole deletion is one transaction behind the approval and
// write-access guard: it is done completely or not at all.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "dictionary/DictionarySeams.h"

class clsAccessRights;
class clsActionMgr;
class clsDD_Dsp;

struct TreeDeleteRequest
{
    clsDD_Dsp* dd = nullptr;
    ConnectionPtr connection;
    const clsAccessRights* accessRights = nullptr;
    clsActionMgr* actionMgr = nullptr;     // may be null (no broadcasts)
    QString entity;                        // the node's entity: its WriteAccess applies
    QString logicalRecordName;             // the logical record of the row
    QString logicalRecordSqlKey;
    QString parentLogicalRecordName;       // the node's parent logical record, "" when none
    QString parentLogicalRecordSqlKey;
    QString tableName;                     // the row to delete
    QString sqlKey;
    // False for a record added a moment ago and abandoned before its addition was stamped: its
    // going leaves no stamp either.
    bool stamp = true;
};

// The steps that belong to the dictionary. Each runs inside the deletion's transaction.
class TreeDeleteServices
{
public:
    virtual ~TreeDeleteServices() = default;
    // Deletes the row and its dependants as the dictionary's relations say. The dictionary tells
    // the windows of each row it removes; a replacement may append them to `removed` instead,
    // and they are told after the commit.
    virtual void CascadeDeleteRecord(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& table,
                                     const QString& sqlKey, QList<QPair<QString, QString>>& removed);
    // True when the certification's overall classification letter changed.
    virtual bool CalcAppSecurity(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& logicalRecord,
                                 const QString& logicalRecordSqlKey);
    // The present GMT time as the timestamp of the logical record and the records above it.
    virtual void UpdateTimestamp(clsDD_Dsp& dd, const QString& logicalRecord, const QString& logicalRecordSqlKey);
};

namespace TreeDelete {

// The queries (whole-number key of the row put in) that find requested modes or link equipment
// depending on a row of `table`; empty for a table nothing depends on that way.
QStringList DependentModeQueries(const QString& table, const Variant& rowKeyValue);
// The key field whose value those queries take.
QString DependentModeKeyField(const QString& table);
QString DependentModesNotice();

// The user may change the logical record: a certifier, or the record is not approved; and the
// user holds the WriteAccess rights of the entity and of the logical record's entity. `message`
// says why not.
bool MayChange(clsDD_Dsp& dd, const ConnectionPtr& connection, const clsAccessRights* rights, const QString& entity,
               const QString& logicalRecord, const QString& logicalRecordSqlKey, QString& message);
// The logical record's top row is stored as approved. Throws VbError when the key is no key of
// the record's top table.
bool IsApproved(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& logicalRecord,
                const QString& logicalRecordSqlKey);
// The row of `table` named by `sqlKey` lies within the logical record named by its key (the record's
// top row, or a row joined below it). False, with the reason, otherwise: a request whose row
// belongs to another record would pass that record's guard unchecked.
bool RowBelongsTo(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& logicalRecord,
                  const QString& logicalRecordSqlKey, const QString& table, const QString& sqlKey, QString& message);

// Deletes the row named by the request and its dependants. The guard refuses first (message
// shown, nothing written); the notice is shown before anything is deleted; a failure rolls
// everything back and is reported. True when the row is gone.
bool DeleteRecordAndDependants(const TreeDeleteRequest& request, TreeDeleteServices& services);

}  // namespace TreeDelete
