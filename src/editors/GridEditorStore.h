#pragma once
// What the grid editor writes to the data database: ordinal exchanges and deletes with their
// dependants, each as one transaction, refused before anything is written when the user may not
// change the record (entity write roles, approved record without the certifier's right).
#include <QString>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/ListedRows.h"

class clsAccessRights;
class clsDD_Dsp;
class RecordStoreServices;

namespace GridEditorStore {

struct Target {
    clsDD_Dsp* dd = nullptr;
    ConnectionPtr connection;
    const clsAccessRights* accessRights = nullptr;
    QString tableName;
    QString logicalRecordName;
    QString baseTableName;
};

// Certifier, or the entity's write roles and a record not approved.
bool MayWrite(const Target& target, const QString& logicalRecordSqlKey);
QString RefusalMessage(const Target& target);

// Exchanges the positions of two rows as one transaction: each takes the other's stored ordinal
// (`ordinal` and `otherOrdinal` where the two hold no two distinct values), through a value no
// row holds, so an ordinal that is part of the key is never held twice; the rows' classes follow
// their keys. movedKey receives the first row's key afterwards.
bool ExchangeOrdinals(const Target& target, const QString& logicalRecordSqlKey, const QString& ordinalField,
                      const QString& rowKey, int ordinal, const QString& otherKey, int otherOrdinal,
                      QString& movedKey, QString& message);

// The key of the logical record's top row that holds the row (the row's own key for a top row).
QString LogicalRecordSqlKey(const Target& target, const QString& rowKey);
// The same for a new row, not stored yet: a row that holds the record's key fields names the
// record by them.
QString NewRowLogicalRecordSqlKey(const Target& target, const RecordsetPtr& record, const QString& rowKey);

// The class rows of a row not stored yet: none, whatever a row once stored under the same key
// left behind; changes held until the store's batch update.
RecordsetPtr NewRowSuppFieldData(const Target& target);

// Stores a new row (a pending addition in `record`) with its class rows as one transaction: the
// row, then the write check on the logical record that now holds it (refused: rolled back, nothing
// kept), the class rows, the roll-up and the timestamp. rowKey receives the new row's SqlKey.
// A row of a record that another program deleted meanwhile is refused first: message then holds
// the user's words for it and *recordGone is set.
bool StoreNewRow(const Target& target, const RecordsetPtr& record, const RecordsetPtr& suppFieldData,
                 bool classificationChanged, QString& rowKey, QString& message,
                 RecordStoreServices* services = nullptr, bool* recordGone = nullptr);

// Deletes the row's dependants (by the relations that cascade), the row's and their class rows
// and the row, then rolls up the record's classification and stamps it. Given the row as the list
// read it, a row another user or program changed or deleted since is left as it is: *refused then
// receives how it stands (and message the user's words).
bool DeleteRow(const Target& target, const QString& logicalRecordSqlKey, const QString& rowKey, QString& message,
               RecordStoreServices* services = nullptr, const ListedRows::Row* asListed = nullptr,
               ListedRows::State* refused = nullptr);

}  // namespace GridEditorStore
