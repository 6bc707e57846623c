#pragma once
// Errors of the database layer.
//
// Every failure of an operation (a bad SQL text, a missing table or field, a write the recordset
// does not allow, a locked or full database) is thrown as a db::DbError, which the calling
// procedure's error handler catches:
//
//     try { rs->Open(sql, conn, db::adOpenKeyset, db::adLockOptimistic, db::adCmdText); ... }
//     catch (const db::DbError& e) { ... e.Number() ... e.Description() ... }
//
// Number() is the number the program tests where it names one (3026 disk full, 3045/3356 in
// use, ...), otherwise one of the stable numbers below. The Connection also keeps the last error
// it raised (Connection::LastError). DbError derives from VbError (and so std::runtime_error), so
// a handler that catches VbError catches database errors too.
#include "platform/core/VbError.h"

namespace db {

enum ErrorNumber : long {
    errNoCurrentRecord = 3021,      // BOF or EOF, or the current row was deleted
    errDuplicateValue = 3022,       // a unique index or primary key would be violated
    errDiskFull = 3026,
    errFileInUse = 3045,            // the file is locked by another user
    errFileNotFound = 3024,
    errTableNotFound = 3078,
    errSyntax = 3075,               // a statement that cannot be translated or prepared
    errNotUpdatable = 3251,         // the lock type or the source does not allow the operation
    errItemNotFound = 3265,         // no field of that name or position
    errNullNotAllowed = 3314,
    errExclusiveInUse = 3356,       // the file is opened exclusively elsewhere
    errCanceled = 3059,             // a running statement was interrupted (Connection::Interrupt)
    errObjectClosed = 3704,
    errObjectOpen = 3705,
    errRowNotFound = 3640,          // the row to write back changed or disappeared
    errTransaction = 3246,          // commit or rollback without a transaction
    errNotPermitted = 3112,         // refused by the layer's authorizer
    errNoSuchColumn = 3061,         // a name in the statement is no column
    errDatabaseExists = 3204,
    errFieldTooSmall = 3163,        // a text longer than the field's size
    errTypeMismatch = 13,
    errProvider = -2147467259,      // any other failure of the engine
};

class DbError : public VbError {
public:
    DbError(long number, const QString& description, const QString& reason = QString())
        : VbError(number, description), m_reason(reason) {}
    // The engine's own reason ("constraint failed", "database is locked") without the statement
    // or file it was running on, which the description names for whoever looks into it.
    QString Reason() const { return m_reason.isEmpty() ? Description() : m_reason; }

private:
    QString m_reason;
};

// What a user is told of a failure: a database error's reason, without its statement.
inline QString ReasonOf(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const DbError*>(&e))
        return db->Reason();
    if (const auto* vb = dynamic_cast<const VbError*>(&e))
        return vb->Description();
    return QString::fromUtf8(e.what());
}

}  // namespace db
