#pragma once
// What the logical-record picker offers: the narrowing condition gathered from its opener's
// properties and the listing statement over the record type's top table.
#include <QString>
#include <QStringList>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

class clsDD_Dsp;

// The relations between records that the picker asks about. The defaults know none (no record
// is left out for a parent); the program's relation services replace them.
class PickLogicalRecordServices
{
public:
    virtual ~PickLogicalRecordServices() = default;
    // The top-table rows of `childLogicalRecord` that the parent record uses (read-only), or nullptr.
    virtual RecordsetPtr GetChildLogicalRecords(const QString& parentLogicalRecord, const QString& parentSqlKey,
                                                const QString& childLogicalRecord, const ConnectionPtr& connection);
    // SqlKeys of the child table's rows related to the parent row.
    virtual QStringList GetChildRecordSqlKeys(const QString& parentTable, const QString& parentSqlKey,
                                              const QString& childTable, const ConnectionPtr& connection);
};

struct PickLogicalRecordRequest {
    ConnectionPtr connection;
    clsDD_Dsp* dd = nullptr;
    QString logicalRecordName;
    QString parentLogicalRecordName;
    QString parentLogicalRecordSqlKey;
    QString parentTableName;
    QString parentRecordSqlKey;
    QStringList excludedSqlKeys;
    QString replacedSqlKey;
    QString filter;
};

namespace frmPickLogicalRecordLogic {

// K = literal for each key field of the row, joined by " and ".
QString MakeSqlKey(const QStringList& keyFields, const RecordsetPtr& row);
// The same over the id fields, leaving out Approved, Timestamp and CoordinationID; "" without a row.
QString MakeVersionlessLogicalRecordSqlId(const QStringList& idFields, const RecordsetPtr& row);
QStringList IdFields(clsDD_Dsp& dd, const QString& logicalRecord);

// The condition (without "where") that the request's narrowing properties give.
QString NarrowingCondition(const PickLogicalRecordRequest& request, PickLogicalRecordServices& services);
// The listing statement over the top table with that condition.
QString ListSql(const PickLogicalRecordRequest& request, const QString& where);

}  // namespace frmPickLogicalRecordLogic
