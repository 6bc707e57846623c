/*
 * Fetches full rows for a list of keys by joining the table to a temporary one that holds the key
 * values. The key field names are obtained first, then an empty key table is created, filled in
 * one transaction and joined on every key field. The key table's name is fixed, so a call begins
 * by dropping whatever the connection still has under it.
 */
#include "editors/KeyedRecords.h"

#include "editors/GridEditorListView.h"
#include "platform/core/VbError.h"
#include "shared/modAdoUtilities.h"

namespace KeyedRecords {

namespace {

const QString kKeyTable = QStringLiteral("Tmp_Query");

// Drops the key table when the call ends, however it ends.
struct KeyedRecordsDrop {
    ConnectionPtr connection;
    ~KeyedRecordsDrop() { modAdoUtilities::DropTable(kKeyTable, connection); }
};

}  // namespace

RecordsetPtr Open(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& table,
                  const QList<QList<Variant>>& keyRows, bool readWrite)
{
    QStringList keys, types;
    if (!GridEditorListView::PlainKeyFields(dd, table, keys, types))
        throw VbError(VbError::InvalidCall, QStringLiteral("Records of the table ") + table +
                                                QStringLiteral(" cannot be listed."));
    modAdoUtilities::DropTable(kKeyTable, connection);
    // Declared before the CREATE, so a failure in any later step still drops the table.
    const KeyedRecordsDrop drop{connection};
    // No value differs from itself, and a Null comparison is not true either, so this copies the
    // key columns but no rows.
    connection->ExecuteNative(QStringLiteral("CREATE TEMP TABLE ") + kKeyTable + QStringLiteral(" AS SELECT ") +
                              keys.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table +
                              QStringLiteral(" WHERE ") + keys.first() + QStringLiteral(" <> ") + keys.first());
    // The stored key values, never texts a grid shows; one transaction for many rows.
    connection->BeginTrans();
    try {
        auto tmp = std::make_shared<db::Recordset>();
        tmp->Open(kKeyTable, connection, db::adOpenKeyset, db::adLockOptimistic, db::adCmdTable);
        for (const QList<Variant>& row : keyRows) {
            tmp->AddNew();
            for (int i = 0; i < keys.size(); ++i)
                tmp->Fields(keys.at(i)).SetValue(row.value(i));
            tmp->Update();
        }
        tmp->Close();
        connection->CommitTrans();
    } catch (...) {
        connection->RollbackTrans();
        throw;
    }
    // Keys A and B give "t1.A = t2.A and t1.B = t2.B". A key listed twice returns its row twice,
    // and a Null key value matches nothing.
    QStringList join;
    for (const QString& k : keys)
        join << QStringLiteral("t1.") + k + QStringLiteral(" = t2.") + k;
    auto records = std::make_shared<db::Recordset>();
    records->Open(QStringLiteral("select t1.* from ") + table + QStringLiteral(" t1, ") + kKeyTable +
                      QStringLiteral(" t2 where ") + join.join(QStringLiteral(" and ")),
                  connection, readWrite ? db::adOpenKeyset : db::adOpenForwardOnly,
                  readWrite ? db::adLockOptimistic : db::adLockReadOnly, db::adCmdText);
    return records;
}

}  // namespace KeyedRecords
