/*
 * Writes, changes and deletes rows of a certification's status log, and decides whether a comment
 * may still be edited. Each operation first derives the table name and a checked key clause, then
 * works on the rows of that key. Rows are placed by Timestamp and, within one time, by Ord, which
 * counts up from 1; AddStatus keeps that numbering free of collisions. The connection and the
 * agency code are shared state and must be set beforehand: without a connection the operations
 * throw, and the agency code is both stored in new rows and compared with old ones.
 */
#include "approval/clsStatusLogger.h"

#include "dictionary/SqlKeyText.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"

#include <QRegularExpression>

namespace {

// Must equal what StatusCodeString gives for CommentBy: AddStatus stores that text, and the edit,
// delete and editability conditions search for this one.
const QString kCommentBy = QStringLiteral("COMMENT BY");

// The log table of a logical record: its name followed by "StatusLog". Only plain names reach SQL.
QString LogTable(const QString& logicalRecord)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(logicalRecord).hasMatch())
        throw VbError(VbError::InvalidCall, QStringLiteral("'") + logicalRecord +
                                                QStringLiteral("' is not the name of a logical record."));
    return logicalRecord + QStringLiteral("StatusLog");
}

// Hands back the same reference it was given, so the null test can be placed right inside a call.
const ConnectionPtr& Checked(const ConnectionPtr& connection)
{
    if (!connection)
        throw VbError(VbError::InvalidCall, QStringLiteral("The status log has no connection."));
    return connection;
}

// The caller's key clause, checked as a key of the log table and written again from its parts.
QString KeyCondition(const QString& table, const QString& sqlKey, const ConnectionPtr& connection)
{
    return clsDD_Dsp::CheckedTableKey(Checked(connection), table, sqlKey);
}

// Date and Text turn values into SQL literals, quoting included, so callers add no quotes of their
// own.
QString Date(const QDateTime& time) { return modAdoUtilities::SqlLiteral(Variant(time)); }
QString Text(const QString& text) { return modAdoUtilities::SqlLiteral(Variant(text)); }

// A text column compared exactly; Null matches nothing.
bool SameText(const Variant& value, const QString& text)
{
    return !IsNull(value) && !IsEmpty(value) && CStr(value) == text;
}

// Compares the ISO text of both times rather than the date values; Null or Empty equals no time.
bool SameTime(const Variant& value, const QDateTime& time)
{
    return !IsNull(value) && !IsEmpty(value) && DateToIso(CDate(value)) == DateToIso(time);
}

// For an update the recordset is a keyset with optimistic locking, because AddStatus changes its
// current row or appends to it. Reading alone gets by with a forward-only, read-only one.
RecordsetPtr Query(const ConnectionPtr& connection, const QString& sql, bool forUpdate)
{
    auto rs = std::make_shared<db::Recordset>();
    rs->SetCursorLocation(db::adUseClient);
    rs->Open(sql, Checked(connection), forUpdate ? db::adOpenKeyset : db::adOpenForwardOnly,
             forUpdate ? db::adLockOptimistic : db::adLockReadOnly, db::adCmdText);
    return rs;
}

qint32 MaxOrdAt(const ConnectionPtr& connection, const QString& table, const QString& key, const QDateTime& time)
{
    const Variant v = modAdoUtilities::ScalarQuery(
        connection, QStringLiteral("select max(Ord) from ") + table + QStringLiteral(" where ") + key +
                        QStringLiteral(" and Timestamp = ") + Date(time));
    // max() over no rows is Null. Returning 0 lets callers add 1 and begin at Ord 1 for a time
    // that holds no row yet.
    return IsNull(v) || IsEmpty(v) ? 0 : CLng(v);
}

}  // namespace

QString clsStatusLogger::StatusCodeString(qint32 statusCode)
{
    switch (statusCode) {
    case CreatedBy: return QStringLiteral("CREATED BY");
    case DeletedBy: return QStringLiteral("DELETED BY");
    case ModifiedBy: return QStringLiteral("MODIFIED BY");
    case ImportedBy: return QStringLiteral("IMPORTED BY");
    case ExportedBy: return QStringLiteral("EXPORTED BY");
    case ApprovedBy: return QStringLiteral("APPROVED BY");
    case UnapprovedBy: return QStringLiteral("UNAPPROVED BY");
    case CommentBy: return QStringLiteral("COMMENT BY");
    case ComplianceCheck: return QStringLiteral("COMPLIANCE CHECK");
    // An unknown code is not refused: AddStatus would store its row with an empty status text.
    default: return QString();
    }
}

void clsStatusLogger::AddStatus(const QString& logicalRecord, const QString& sqlKey, int statusCode,
                                const QString& description, const Variant& timestamp)
{
    // Returns before the key and the connection are looked at, so a call for another logical
    // record succeeds even with no connection set.
    if (logicalRecord != QLatin1String("Certification"))
        return;
    const QString table = LogTable(logicalRecord);
    const QString key = KeyCondition(table, sqlKey, m_connection);
    const QString text = StatusCodeString(statusCode);
    // The clock's time through its text form: whole seconds.
    const QDateTime time = IsEmpty(timestamp) ? TextToDate(DateToText(Utilities::GmtNow())) : CDate(timestamp);

    // Fetches just the rows sharing the latest time. Sorted by Ord, the last of them is the newest
    // event, which is why MoveLast follows.
    RecordsetPtr newest = Query(m_connection,
                                QStringLiteral("select * from ") + table + QStringLiteral(" where ") + key +
                                    QStringLiteral(" and Timestamp = (select max(Timestamp) from ") + table +
                                    QStringLiteral(" where ") + key + QStringLiteral(") order by Ord"),
                                true);
    // Holds for an empty log and for a time later than the newest row, where no Ord can be taken
    // yet.
    qint32 ord = 1;
    // Only a time before the newest row's can meet older rows; a later one is free.
    bool beforeNewest = false;
    if (!newest->IsEOF()) {
        newest->MoveLast();
        const Variant newestTime = newest->Fields(QStringLiteral("Timestamp")).Value();
        const qint32 newestOrd = CLng(newest->Fields(QStringLiteral("Ord")).Value());
        const bool sameTime = SameTime(newestTime, time);
        // ISO texts of this form sort in time order, so comparing them as strings is enough. A
        // Null newest time counts as neither the same nor later.
        beforeNewest = !sameTime && !IsNull(newestTime) && DateToIso(time) < DateToIso(CDate(newestTime));
        // Example: the newest row is at 10:00:00 with Ord 2, and another event in that second gets
        // Ord 3.
        if (sameTime)
            ord = newestOrd + 1;
        // All three texts must match exactly. A stored Null equals nothing, not even an empty
        // description, so such a row is followed by a new one.
        if (SameText(newest->Fields(QStringLiteral("Status")).Value(), text) &&
            SameText(newest->Fields(QStringLiteral("Agency")).Value(), m_agencyCode) &&
            SameText(newest->Fields(QStringLiteral("Description")).Value(), description)) {
            // The same event again: the newest row follows it. Moved to an earlier time that
            // already holds a row with its Ord, it takes the next Ord there instead of colliding.
            if (!sameTime) {
                // Example: the newest row has Ord 1 at 10:05 and moves to 10:00, where Ords 1 and
                // 2 exist; there is 2, so it becomes 3. If the highest Ord there is below its own,
                // the row keeps its number. For a later time there is 0 and nothing needs
                // renumbering.
                const qint32 there = beforeNewest ? MaxOrdAt(m_connection, table, key, time) : 0;
                if (there >= newestOrd)
                    newest->Fields(QStringLiteral("Ord")).SetValue(Variant(there + 1));
                newest->Fields(QStringLiteral("Timestamp")).SetValue(Variant(time));
                newest->Update();
            }
            // When the time is the same too, this is reached without any write: the event is
            // already logged.
            modAdoUtilities::ReleaseRecordset(newest);
            return;
        }
    }
    // Counting goes on after the rows already at an earlier time.
    if (beforeNewest)
        ord = MaxOrdAt(m_connection, table, key, time) + 1;

    // The recordset opened for the newest rows also takes the new one, so no insert statement is
    // needed.
    newest->AddNew();
    // Writes each part of the key clause into its column: "CertificationID = 5" sets
    // CertificationID to 5, so the new row is found again under the same clause.
    for (const QString& part : sqlkey::Parts(key))
        newest->Fields(sqlkey::FieldNameOf(part)).SetValue(sqlkey::ValueOf(part));
    newest->Fields(QStringLiteral("Timestamp")).SetValue(Variant(time));
    newest->Fields(QStringLiteral("Ord")).SetValue(Variant(ord));
    newest->Fields(QStringLiteral("Agency")).SetValue(Variant(m_agencyCode));
    newest->Fields(QStringLiteral("Status")).SetValue(Variant(text));
    newest->Fields(QStringLiteral("Description")).SetValue(Variant(description));
    newest->Update();
    modAdoUtilities::ReleaseRecordset(newest);
}

bool clsStatusLogger::IsEditableStatus(const QString& logicalRecord, const QString& sqlKey, const QDateTime& timestamp)
{
    const QString table = LogTable(logicalRecord);
    const QString key = KeyCondition(table, sqlKey, m_connection);
    // Of several rows at that time, the own comment is the one asked about.
    RecordsetPtr rows = Query(m_connection,
                              QStringLiteral("select Status, Agency from ") + table + QStringLiteral(" where ") + key +
                                  QStringLiteral(" and Timestamp = ") + Date(timestamp) + QStringLiteral(" order by Ord"),
                              false);
    bool ownComment = false;
    // Stops at the first match, since one own comment at that time is enough. Rows of other
    // agencies and other events in the same second are passed over.
    for (; !rows->IsEOF() && !ownComment; rows->MoveNext())
        ownComment = SameText(rows->Fields(QStringLiteral("Status")).Value(), kCommentBy) &&
                     SameText(rows->Fields(QStringLiteral("Agency")).Value(), m_agencyCode);
    modAdoUtilities::ReleaseRecordset(rows);
    if (!ownComment)
        return false;
    // Only a strictly later event seals the comment; one in the same second does not.
    // Modifications, withdrawn approvals, compliance checks and further comments are absent from
    // the list and leave it editable.
    return !modAdoUtilities::RecordExists(
        m_connection, table,
        key + QStringLiteral(" and Timestamp > ") + Date(timestamp) +
            QStringLiteral(" and Status in ('EXPORTED BY', 'IMPORTED BY', 'CREATED BY', 'DELETED BY', 'APPROVED BY')"));
}

// The agency and later events are tested by IsEditableStatus, not by this statement. When no
// comment exists at that time, the update matches no row and ends without an error.
void clsStatusLogger::UpdateStatus(const QString& logicalRecord, const QString& sqlKey, const QDateTime& timestamp,
                                   const QString& description)
{
    const QString table = LogTable(logicalRecord);
    const QString key = KeyCondition(table, sqlKey, m_connection);
    // Only the comment at that time: another event logged in the same second keeps its text.
    Checked(m_connection)->Execute(QStringLiteral("update ") + table + QStringLiteral(" set Description = ") + Text(description) +
                          QStringLiteral(" where ") + key + QStringLiteral(" and Timestamp = ") + Date(timestamp) +
                          QStringLiteral(" and Status = ") + Text(kCommentBy));
}

// The status condition spares other events of the same second. Remaining rows keep their Ord:
// after deleting 2 from 1, 2, 3 the next event at that time still gets 4, as new numbers come from
// the highest Ord and not from a row count.
void clsStatusLogger::DeleteStatus(const QString& logicalRecord, const QString& sqlKey, const QDateTime& timestamp)
{
    const QString table = LogTable(logicalRecord);
    const QString key = KeyCondition(table, sqlKey, m_connection);
    Checked(m_connection)->Execute(QStringLiteral("delete from ") + table + QStringLiteral(" where ") + key +
                          QStringLiteral(" and Timestamp = ") + Date(timestamp) + QStringLiteral(" and Status = ") +
                          Text(kCommentBy));
}
