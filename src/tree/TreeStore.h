#pragma once
// The store of the record edited in the tree's editor pane, as one transaction: the approval
// guard before anything is written, the per-field classifications, the consequences of changed
// equipment, the row, the overall classification, the timestamp and the status row. The
// broadcasts to other windows follow the commit. A row changed only by the values its showing
// filled in is written alone: no stamp, no status row, no broadcast.
#include <QString>
#include <functional>

#include "tree/TreeRecordServices.h"

struct TreeStoreRequest
{
    RecordStoreRequest record;   // the edited row, its classifications, entity, table, logical record
    // The values that follow from the stored ones (written by itself when it changes one), run
    // after the row is written, inside the store's transaction.
    std::function<void()> afterRowUpdate;
};

namespace TreeStore {

// The guard's refusal: the record is read-only by approval (or stored as approved and the user
// is no certifier) and something would be written.
bool Refused(const RecordStoreRequest& request);
// Stores the row. False when the guard refuses (nothing written) or a step fails (everything
// rolled back); the message tells why. What the equipment change deleted is told after the commit.
// afterCommit runs between the commit and the broadcasts (the window's own node refresh, which the
// broadcasts' refresh then brings up to date). A record that another user or program stored since
// it was read is refused before anything is written: changedElsewhere (when given) is set and the
// message is the one for the user.
bool Store(const TreeStoreRequest& request, TreeRecordServices& services, QString& message,
           const std::function<void()>& afterCommit = {}, bool* changedElsewhere = nullptr);

}  // namespace TreeStore
