#pragma once
// The full rows of a table for a list of keys, as the query and map windows hand on the records
// a user chose: the key values pass through "Tmp_Query", a table of the connection's own that is
// dropped before this returns, on every path, so nothing is left in the data file and no other
// connection meets it.
#include <QList>
#include <QString>

#include "platform/core/Variant.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

class clsDD_Dsp;

namespace KeyedRecords {

// The rows of `table` whose keys are given (one list per row, values in the order of the table's
// key fields by name), updatable with readWrite. Throws (nothing left behind) on failure, VbError
// for a table whose names cannot stand in a statement.
RecordsetPtr Open(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& table,
                  const QList<QList<Variant>>& keyRows, bool readWrite);

}  // namespace KeyedRecords
