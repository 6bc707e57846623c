// Cascade modify: one value of one column changed everywhere the dictionary's relations carry
// it, transitively on both sides. Rows are replaced (a copy with the new value, the old row
// deleted), so key columns can change too; the whole change is one transaction, so a row whose
// copy cannot be stored is never lost.
#include "dictionary/clsDD_Dsp.h"

#include "dictionary/CascadeSupport.h"
#include "dictionary/DictionaryText.h"
#include "dictionary/RecordsetAccess.h"
#include "platform/db/Recordset.h"

bool clsDD_Dsp::CascadeModify(const QString& table, const QString& column, const Variant& oldValue,
                              const Variant& newValue, const ConnectionPtr& connection, const QString& logicalRecord)
{
    QSet<QString> visited;
    try {
        CascadeTransaction transaction(connection);
        if (!CascadeModifyStep(table, column, oldValue, newValue, connection, logicalRecord, visited))
            return false;   // the step has told the user; nothing stays changed
        transaction.Commit();
        return true;
    } catch (const VbError& e) {
        ShowError(QStringLiteral("Error doing cascade modify of field ") + column + QStringLiteral(" at table ") + table +
                  QStringLiteral(".\r\n\r\n") + e.Description());
        return false;
    }
}

bool clsDD_Dsp::CascadeModifyStep(const QString& table, const QString& column, const Variant& oldValue,
                                  const Variant& newValue, const ConnectionPtr& connection,
                                  const QString& logicalRecord, QSet<QString>& visited)
{
    try {
        // The tables above first.
        for (const CascadeRelation& rel : CascadeRelationsOf(table, false)) {
            const QString key = rel.joinName.toUpper();
            if (visited.contains(key))
                continue;
            visited.insert(key);
            for (const auto& [f1, f2] : rel.fields)
                if (f2.compare(column, Qt::CaseInsensitive) == 0 &&
                    !CascadeModifyStep(rel.table1, f1, oldValue, newValue, connection, logicalRecord, visited))
                    return false;
        }
        if (logicalRecord.isEmpty() || TablenameToLogicalRecordName(table) == logicalRecord) {
            RecordsetPtr rows = ddrs::Open(connection,
                                           QStringLiteral("select * from ") + table + QStringLiteral(" where ") +
                                               column + QStringLiteral(" = ") + ddtext::SqlLiteral(oldValue),
                                           db::adOpenKeyset, db::adLockOptimistic);
            for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
                RecordsetPtr copy = ddrs::Open(connection,
                                               QStringLiteral("select * from ") + table +
                                                   QStringLiteral(" where 'x' = 'y'"),
                                               db::adOpenKeyset, db::adLockOptimistic);
                copy->AddNew();
                for (int i = 0; i < ddrs::FieldCount(rows); ++i) {
                    const db::Field& f = ddrs::FieldAt(rows, i);
                    ddrs::Assign(ddrs::FieldOf(copy, ddrs::NameOf(f)), ddrs::ValueOf(f));
                }
                ddrs::Assign(ddrs::FieldOf(copy, column), newValue);
                // The old row goes first (its key may be the one the copy keeps); the enclosing
                // transaction brings it back if the copy cannot be stored.
                rows->Delete();
                copy->Update();
                ddrs::Close(copy);
            }
            ddrs::Close(rows);
        }
        // Then the tables below.
        for (const CascadeRelation& rel : CascadeRelationsOf(table, true)) {
            const QString key = rel.joinName.toUpper();
            if (visited.contains(key))
                continue;
            visited.insert(key);
            for (const auto& [f1, f2] : rel.fields)
                if (f1.compare(column, Qt::CaseInsensitive) == 0 &&
                    !CascadeModifyStep(rel.table2, f2, oldValue, newValue, connection, logicalRecord, visited))
                    return false;
        }
        return true;
    } catch (const VbError& e) {
        ShowError(QStringLiteral("Error doing cascade modify of field ") + column + QStringLiteral(" at table ") + table +
                  QStringLiteral(".\r\n\r\n") + e.Description());
        return false;
    }
}
