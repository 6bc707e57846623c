#pragma once
// Adding a record under a node of the record tree: the one road by which the tree's commands,
// the equipment commands, the diagram's events, paste and references write a child record. The
// record (new, or an existing one), its foreign keys to the parent, the join-table row, the
// approval of an approved parent, the timestamp and the status row are written in one
// transaction behind the guard of the parent's logical record; a failure leaves nothing written.
// The window inserts the nodes and sends its broadcasts after the commit.
#include <QString>
#include <QStringList>
#include <functional>

#include "dictionary/DictionarySeams.h"

class clsAccessRights;
class clsDD_Dsp;

namespace TreeAddChild {

struct Request
{
    clsDD_Dsp* dd = nullptr;
    ConnectionPtr connection;
    const clsAccessRights* accessRights = nullptr;
    // The parent node's cells.
    QString parentEntity;
    QString parentTable;
    QString parentSqlKey;
    QString parentLogicalRecordName;
    QString parentLogicalRecordSqlKey;
    // The child: its entity, an existing record's SqlKey ("" for a new record), the fields given
    // values ("|"-joined names and values in the same order) and whether a join row is created.
    QString entity;
    QString sqlKey;
    QString fieldNames;
    QString fieldValues;
    bool createJoinRow = true;
    // A record the user is to fill in (a new one, or one just made for this add, as a location
    // drawn on the map): its logical record is stamped when the node is first left with the
    // record kept (the window does it), so that an addition abandoned at once leaves no stamp and
    // no status row, also when it took the approval of the record it went into.
    bool stampWhenKept = false;
    // Further writes that belong to the same add; run before it commits (may throw).
    std::function<void()> inTransaction;
};

struct Result
{
    bool ok = false;
    QString tableName;
    QString sqlKey;                  // the node's SqlKey
    QString logicalRecordName;       // the record's logical record
    QString logicalRecordSqlKey;     // its own key when it is a logical record of its own
    QString joinTable;
    QString joinSqlKey;
    bool newRecord = false;
    bool changed = false;            // new, or a field took another value
    bool approvalPropagated = false;
    // The logical record named in the broadcast: the record's when changed, else the parent's.
    QString stampedName;
    QString stampedSqlKey;
    // The stamp of stampedName was left for the window to write (stampWhenKept).
    bool stampPending = false;
};

// The "|"-joined lists split; an empty text gives an empty list.
QStringList SplitList(const QString& text);

// Writes the child record; on a refusal or failure shows why (warning box) and returns ok False
// with nothing written. Runs as a savepoint inside a transaction the caller has open.
Result AddChildRecord(const Request& request);

// The message that heads a failed add.
QString NotAddedMessage();

}  // namespace TreeAddChild
