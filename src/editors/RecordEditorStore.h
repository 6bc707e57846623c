#pragma once
// Stores one row confirmed in the record editor, as a whole or not at all: its field
// classifications, the approved-record guard, the row, the logical record's overall
// classification, its timestamp, its status log row, then the broadcasts to other windows.
#include <QString>
#include <QStringList>

#include <optional>

#include "dictionary/DictionarySeams.h"
#include "shared/ListedRows.h"

class clsDD_Dsp;
class clsActionMgr;

// Steps whose services live in other subsystems. The defaults use the dictionary (roll-up and
// timestamp) and the action bus; the status rows wait for the status log's own service.
class RecordStoreServices
{
public:
    virtual ~RecordStoreServices() = default;
    // The logical record's overall classification after a class change.
    virtual void RollUpClassification(const QString& logicalRecord, const QString& logicalRecordSqlKey);
    // Timestamp of the versioned logical record's top row (GMT, whole seconds), and its
    // "MODIFIED BY" status row.
    virtual void UpdateTimestamp(const QString& logicalRecord, const QString& logicalRecordSqlKey);
    // Status rows 6 "APPROVED BY" and 7 "UNAPPROVED BY".
    virtual void AddStatus(const QString& logicalRecord, const QString& logicalRecordSqlKey, int code);
    // The actions told to other windows after the store.
    virtual void Broadcast(const QString& action, const QString& info1, const QString& info2);

    clsDD_Dsp* dd = nullptr;
    clsActionMgr* actionMgr = nullptr;
};

struct RecordStoreRequest
{
    clsDD_Dsp* dd = nullptr;
    RecordsetPtr dataRecord;            // positioned on the edited row, pending edit
    RecordsetPtr suppFieldData;         // the row's Field_Supp rows, pending batch; may be null
    bool supportClassification = true;
    QString entity;
    QString tableName;
    QString logicalRecordName;
    QString logicalRecordSqlKey;
    // The row's own key, where known: a row of the record deleted alone is then named so.
    QString sqlKey;
    bool recordChanged = false;
    // The row's changes are only the values the editor filled in when it showed the row (its
    // defaults): they are written to the row alone, with no timestamp, status row or broadcast,
    // which belong to a change of the user's.
    bool filledOnly = false;
    bool classificationChanged = false;
    // The dialog was opened without write access (an approved record and no certifier included).
    bool readOnly = false;
    // The user; one who is not a certifier may not change a record stored as approved.
    const AccessRightsView* accessRights = nullptr;
    // The logical record's Timestamp when the row was read for this edit (none: not compared).
    // A record stored since by another user or program is not stored over.
    std::optional<QString> readTimestamp;
    // The row itself as read for this edit (none: not compared). One that another user or program
    // changed or deleted since is not stored over: nothing is written, and readRowState receives
    // how it stands, for the caller to show the row as stored and say so (without it the store says
    // so itself). Only values the showing filled in are dropped without a word.
    std::optional<ListedRows::Row> readRow;
    ListedRows::State* readRowState = nullptr;
};

namespace RecordEditorStore {

// Status code of a change of the row's Approved field: 6, 7, or 0 (unchanged, or no such field).
int ApprovalStatusCode(const RecordsetPtr& record);
// The row was stored as approved (its Approved field's original value).
bool StoredAsApproved(const RecordsetPtr& record);
// The request writes only what the showing filled in: the row alone, nothing stamped or told.
bool RowOnly(const RecordStoreRequest& request);
// Such a row of a record stored by another user or program since it was read: the filled-in
// values are dropped (nothing of the user's is lost) and nothing is written.
bool DropFillsChangedElsewhere(const RecordStoreRequest& request);

// Stores the row. False (after one message, nothing written) when the guard refuses or a step
// fails; the whole store is rolled back then.
bool Store(const RecordStoreRequest& request, RecordStoreServices& services);

QString GuardMessage(const QString& entity);

// Whether another user or program stored the record since the edit read it; asked inside the
// store's transaction, so the answer holds for the store.
bool ChangedSinceRead(const RecordStoreRequest& request);
// The refusal of such a store, in the user's words; the edits stay where the user made them.
QString ChangedSinceReadMessage(const RecordStoreRequest& request);

}  // namespace RecordEditorStore
