#pragma once
// A row that a list dialog read and later stores, deletes or hands back: whether it is still
// stored as the list read it, and the user's words when it is not. Another user or program on
// the same data folder may have changed or deleted it meanwhile; a store over it would undo
// their change or write nothing, and a pick of it would hand back a row that is gone.
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace ListedRows {

using Values = QList<QPair<QString, Variant>>;   // column, value as read

struct Row {
    QString table;
    // The row's key as read. Without one (a list that holds no key), the row is found by every
    // value read, and a row changed elsewhere cannot be told from one deleted.
    Values key;
    // The row's other stored columns as read. Where they hold the table's Timestamp, it alone
    // tells whether the row changed.
    Values values;
};

// The row `rs` stands on as it was read (its values before any pending edit): keyed by those of
// `keyFields` it holds, with its Timestamp where it holds one, else every other column.
Row RowAsRead(const QString& table, const RecordsetPtr& rs, const QStringList& keyFields);

enum class State { AsRead, Changed, Gone };

// Ask it inside the store's transaction, so that the answer holds for the store.
State StateOf(const ConnectionPtr& connection, const Row& row);

enum class Use { Store, Delete, Pick, Open };

// Why the store, deletion, pick or opening did not take place, in the user's words ("" for AsRead). A list
// whose opener reads the picked row as stored now refuses a pick only of a row gone. `what` names the row
// ("Policy", "Manufacturer"); `keyed` is whether the list knew the row's key; `listShown` whether
// the list is still shown, read again, for the user to go on in.
QString Refusal(State state, Use use, const QString& what, bool keyed, bool listShown = true);

}  // namespace ListedRows
