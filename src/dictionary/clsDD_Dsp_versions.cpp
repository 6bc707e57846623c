// Versions, timestamps and approval: stamping a record and the super records that use it,
// the versions of one record side by side, the older versions nothing uses, approving and
// unapproving a record (with the children a super record uses) and the approval texts.
#include "dictionary/clsDD_Dsp.h"

#include "dictionary/CascadeSupport.h"
#include "dictionary/RecordsetAccess.h"
#include "platform/db/Recordset.h"
#include "shared/DialogService.h"
#include "shared/GeneralSettings.h"
#include "shared/Utilities.h"

namespace {

// Serves both as the column name and as the value stored in it, so comparing Text(row, kApproved)
// with kApproved asks whether the column Approved holds "Approved".
const QString kApproved = QStringLiteral("Approved");

// Stamps are kept to the second, so 10:15:30.750 becomes 10:15:30. With fractions left in, a time
// could differ from the stamp text made from it.
QDateTime WholeSecond(const QDateTime& t)
{
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

// A record that was never stamped gives "". The texts are compared with > in VersionStamp, so
// their form must sort in order of time.
QString StampText(const Variant& stored)
{
    return IsNull(stored) || IsEmpty(stored) ? QString() : DateToIso(CDate(stored));
}

QString ApprovedText(const RecordsetPtr& row)
{
    try {
        return ddrs::Text(row, kApproved);
    } catch (const VbError&) {
        return QString();   // a record without the column is never approved
    }
}

// Without a rights object nobody counts as a certifier.
bool IsCertifier(const AccessRightsView* rights)
{
    return rights && rights->IsCertifier();
}

// Other windows hear of the changes once they are stored.
void BroadcastRenamed(ActionBroadcaster* actions, const QList<std::pair<QString, QString>>& renamed)
{
    if (actions)
        for (const auto& [name, key] : renamed)
            actions->Broadcast(QStringLiteral("BroadcastLogicalRecordRenamed"), name, key);
}

}  // namespace

void clsDD_Dsp::VersionApprovalRefused(const QString& logicalRecord) const
{
    Dialogs().MsgBox(QStringLiteral("Internal logic error.  A non-Certifier attempted to change the Timestamp of an "
                                    "Approved ") +
                         logicalRecord + QStringLiteral(".  Nothing was changed.") + QStringLiteral("\r\n\r\n") +
                         QStringLiteral("Please report this error to the Help Desk.  Be prepared to explain the steps "
                                        "you performed leading up to this error.  Thank you."),
                     vbCritical, QStringLiteral("Internal Logic Error"));
}

// True means there is no objection, not that something was written: a kind without versions
// returns true at once. False comes only from a refused approval check; a missing record raises an
// error instead.
bool clsDD_Dsp::UpdateTimestamp(const QString& logicalRecord, const QString& sqlKey, const Variant& time,
                                bool checkApproval)
{
    if (!IsVersioned(logicalRecord))
        return true;
    // An Empty time stands for the current GMT time. Both sources are cut to whole seconds before
    // they are compared with stored stamps.
    const QDateTime stamp = IsEmpty(time) ? WholeSecond(Utilities::GmtNow()) : WholeSecond(CDate(time));
    StampChain chain(*this);
    CascadeTransaction transaction(m_data);
    if (!VersionStamp(logicalRecord, sqlKey, stamp, checkApproval))
        return false;   // refused: the transaction rolls back whatever the chain wrote
    transaction.Commit();
    return true;
}

// Stamps one record and then calls itself for each super record that uses it, until a kind has no
// versioned super record. Rows written earlier stay written if a later one is refused, so the
// caller must hold a transaction and leave it uncommitted on false.
bool clsDD_Dsp::VersionStamp(const QString& logicalRecord, const QString& sqlKey, const QDateTime& stamp,
                             bool checkApproval)
{
    RecordsetPtr row = RollupTopRow(sqlKey, logicalRecord, m_data, true);
    if (ddrs::AtEnd(row)) {
        ddrs::Close(row);
        throw VbError(3021, QStringLiteral("No ") + logicalRecord + QStringLiteral(" with ") + sqlKey + ".");
    }
    const QString stored = StampText(ddrs::Value(row, QStringLiteral("Timestamp")));
    // Built from the requested time, not the time finally written. Two paths to the same super
    // record therefore meet the same key even if its stamp was moved on by a second.
    const QString chainKey = OwnStampKey(logicalRecord, row, DateToIso(stamp));
    if (m_stampChain && m_stampChain->contains(chainKey)) {
        ddrs::Close(row);
        return true;   // stamped with this time already by this store, its super records with it
    }
    // A record's stamps only grow, and every store by another program moves them on, also within
    // the same second: a stamp never comes back, so a program that read the record before always
    // sees that someone stored it since. Over this program's own later or equal stamp nothing is
    // written: its own store stands for this one.
    const QString requested = DateToIso(stamp);
    // True only when the stamp now in the row was written by this program, as noted in
    // m_ownWritten.
    const bool ours = !stored.isEmpty() && m_ownWritten.contains(OwnStampKey(logicalRecord, row, stored));
    QDateTime written = stamp;
    // With 10:00:05 stored, a request for 10:00:09 is written as it is. A request for 10:00:05
    // becomes 10:00:06 if another program wrote the stored stamp, and writes nothing if this
    // program did.
    const bool write = stored.isEmpty() || requested > stored || !ours;
    if (write && !stored.isEmpty() && requested <= stored)
        written = WholeSecond(CDate(Variant(stored))).addSecs(1);
    if (write) {
        // Refused before anything is written: only a certifier may change an approved record.
        if (checkApproval && !IsCertifier(m_accessRights) && ApprovedText(row) == kApproved) {
            ddrs::Close(row);
            VersionApprovalRefused(logicalRecord);
            return false;
        }
        ddrs::Assign(ddrs::FieldOf(row, QStringLiteral("Timestamp")), written);
        row->Update();
        // A store of this program that read the record before this stamp still finds it as it
        // left it.
        m_ownStamps.insert(OwnStampKey(logicalRecord, row, stored), DateToIso(written));
        // m_ownStamps links the stamp before to the stamp after, for ChangedSinceRead to follow.
        // This set marks the new stamp itself as ours, for the test above on the next store.
        m_ownWritten.insert(OwnStampKey(logicalRecord, row, DateToIso(written)));
    } else {
        // Nothing was written, so the status entry below reports the time that is really in the
        // record.
        written = CDate(Variant(stored));
    }
    // Entered before the super records are visited, so a path leading back to this record finds it
    // done and stops.
    if (m_stampChain)
        m_stampChain->insert(chainKey);
    ddrs::Close(row);
    if (m_statusLogger)
        m_statusLogger->AddStatus(logicalRecord, sqlKey, 3, QString(), written);

    const QString superKind = GetSuperLogicalRecordName(logicalRecord);
    if (superKind.isEmpty() || !IsVersioned(superKind))
        return true;
    const QString superTable = LogicalRecordToBaseTablename(superKind);
    RecordsetPtr supers = RollupParentRecords(logicalRecord, sqlKey, m_data, false);
    if (!supers)
        return true;
    // The keys are collected and the recordset closed before the recursion, which opens and
    // updates rows of this same super table.
    QStringList keys;
    for (; !ddrs::AtEnd(supers); ddrs::MoveNext(supers))
        keys << MakeSqlKey(superTable, supers);
    ddrs::Close(supers);
    // The requested stamp is passed up, not the one written here: each super record compares it
    // with its own stored stamp, and the chain keys stay comparable.
    for (const QString& key : keys)
        if (!VersionStamp(superKind, key, stamp, checkApproval))
            return false;
    return true;
}

// The key is rebuilt from the row instead of taken from the caller, so differently written keys
// for the same record meet in one entry. The line breaks keep the kind, the key and the stamp from
// running together.
QString clsDD_Dsp::OwnStampKey(const QString& logicalRecord, const RecordsetPtr& topRow, const QString& from)
{
    return logicalRecord + QLatin1Char('\n') + MakeSqlKey(LogicalRecordToBaseTablename(logicalRecord), topRow) +
           QLatin1Char('\n') + from;
}

// No value means there is nothing to compare later: a kind without versions, an empty key or no
// such row. An empty text is different: the record exists but was never stamped.
std::optional<QString> clsDD_Dsp::RecordTimestamp(const QString& logicalRecord, const QString& sqlKey)
{
    if (!IsVersioned(logicalRecord) || sqlKey.isEmpty())
        return std::nullopt;
    RecordsetPtr row = RollupTopRow(sqlKey, logicalRecord, m_data, false);
    std::optional<QString> stamp;
    if (!ddrs::AtEnd(row))
        stamp = StampText(ddrs::Value(row, QStringLiteral("Timestamp")));
    ddrs::Close(row);
    return stamp;
}

// Tells a store by someone else from this program's own stores, which also move the stamp on.
// Kinds without versions and empty keys are never reported as changed.
bool clsDD_Dsp::ChangedSinceRead(const QString& logicalRecord, const QString& sqlKey, const QString& readStamp)
{
    if (!IsVersioned(logicalRecord) || sqlKey.isEmpty())
        return false;
    RecordsetPtr row = RollupTopRow(sqlKey, logicalRecord, m_data, false);
    // A record that is gone counts as changed; RefusalIfChangedSinceRead then finds out which of
    // the two messages applies.
    if (ddrs::AtEnd(row)) {
        ddrs::Close(row);
        return true;
    }
    const QString stored = StampText(ddrs::Value(row, QStringLiteral("Timestamp")));
    // From the stamp read, follow this program's own stamps; reaching the stored one means
    // nobody else wrote in between.
    QString at = readStamp;
    QSet<QString> seen;
    bool changed = false;
    // Say the record was read at 10:00:00 and this program stored it at 10:00:04 and 10:00:09. The
    // walk goes from 00 to 04 to 09, and if 09 is stored, nothing changed. If 10:00:12 is stored
    // instead, 09 has no link onward and the record counts as changed.
    while (at != stored) {
        const QString key = OwnStampKey(logicalRecord, row, at);
        const auto next = m_ownStamps.constFind(key);
        // The seen test ends the walk should the links ever form a circle; without it the loop
        // could run forever.
        if (next == m_ownStamps.constEnd() || seen.contains(key)) {
            changed = true;
            break;
        }
        seen.insert(key);
        at = *next;
    }
    ddrs::Close(row);
    return changed;
}

// An empty result means the store may go ahead; any other text is the message to show. A caller
// that has no stamp from reading is not held up.
QString clsDD_Dsp::RefusalIfChangedSinceRead(const QString& logicalRecord, const QString& sqlKey,
                                             const std::optional<QString>& readStamp)
{
    if (!readStamp || !ChangedSinceRead(logicalRecord, sqlKey, *readStamp))
        return QString();
    // A record no longer stored cannot be opened again: the user is told it is gone.
    if (!IsLogicalRecordStored(logicalRecord, sqlKey))
        return DeletedElsewhereMessage(logicalRecord);
    return ChangedSinceReadMessage(logicalRecord);
}

// Doubt counts as stored: an empty key, a kind without a top table or a failing lookup all return
// true. Only a lookup that works and finds no row gives false, so the user is not told without
// evidence that a record was deleted.
bool clsDD_Dsp::IsLogicalRecordStored(const QString& logicalRecord, const QString& sqlKey)
{
    if (sqlKey.isEmpty() || TopTableOf(logicalRecord).isEmpty())
        return true;
    try {
        RecordsetPtr row = RollupTopRow(sqlKey, logicalRecord, m_data, false);
        const bool stored = row && !ddrs::AtEnd(row);
        ddrs::Close(row);
        return stored;
    } catch (const std::exception&) {
        // A key that cannot be read names no record this could tell about.
        return true;
    }
}

QString clsDD_Dsp::DeletedElsewhereMessage(const QString& logicalRecord)
{
    // A newer version saved elsewhere replaces the one read, which is then gone as well.
    return QStringLiteral("This ") + RecordWord(logicalRecord) +
           QStringLiteral(" was deleted by another user or program since you opened it (or replaced by a newer "
                          "version), so your changes were not stored.") +
           QStringLiteral("\r\n\r\nNote what you need and close its window; to make your changes again, open "
                          "the newer version if there is one.");
}

// Speaks of one row within a record, so it uses the display name of the given table, or the word
// "row" if there is none.
QString clsDD_Dsp::RowDeletedElsewhereMessage(const QString& logicalRecord, const QString& table)
{
    const QString what = LogicalRecordTablenameToDisplayName(logicalRecord, table);
    return QStringLiteral("This ") + (what.isEmpty() ? QStringLiteral("row") : what) +
           QStringLiteral(" was deleted by another user or program since you opened it, so your changes were not "
                          "stored.") +
           QStringLiteral("\r\n\r\nYour changes are still shown: note what you need, then click Cancel.");
}

QString clsDD_Dsp::GoneMessage(const QString& logicalRecord, bool windowOpen)
{
    QString text = QStringLiteral("This ") + RecordWord(logicalRecord) +
                   QStringLiteral(" was deleted by another user or program: it is no longer in the database.");
    if (windowOpen)
        text += QStringLiteral("\r\n\r\nClose its window.");
    return text;
}

// Falls back to the internal kind name, so a message built with it has no gap where the dictionary
// knows no display name.
QString clsDD_Dsp::RecordWord(const QString& logicalRecord)
{
    QString what = LogicalRecordTablenameToDisplayName(logicalRecord, LogicalRecordToBaseTablename(logicalRecord));
    return what.isEmpty() ? logicalRecord : what;
}

QString clsDD_Dsp::ChangedSinceReadMessage(const QString& logicalRecord)
{
    const QString what = RecordWord(logicalRecord);
    return QStringLiteral("This ") + what +
           QStringLiteral(" was changed by another user or program since you opened it, so your changes were not "
                          "stored.") +
           QStringLiteral("\r\n\r\nYour changes are still shown: note what you need, then open the record again to "
                          "see the other changes before you make yours again.");
}

// Returns the ids of a for which b holds another version of the same record. If a has version 1 of
// two records and b has version 2 of the first and version 1 of the second, only the first is
// returned. The same version on both sides is no conflict.
QStringList clsDD_Dsp::CheckForVersionConflicts(const QStringList& a, const QStringList& b)
{
    QStringList conflicts;
    for (const QString& x : a) {
        const QString v = ConvertSqlIdToVersionlessSqlId(x);
        for (const QString& y : b) {
            if (y != x && ConvertSqlIdToVersionlessSqlId(y) == v) {
                // One conflicting version is enough, and the break keeps x from being added again
                // for a further version in b.
                conflicts << x;
                break;
            }
        }
    }
    return conflicts;
}

// Returns the statement from the word "from" onward, so the caller puts its own beginning in
// front, as GetOlderLogicalRecords does. An unknown kind or one without id fields raises an error,
// since the rows could not be matched to their other versions.
QString clsDD_Dsp::GetSqlToRetrieveOlderLogicalRecords(const QString& logicalRecord)
{
    const QString table = LogicalRecordToBaseTablename(logicalRecord);
    if (table.isEmpty())
        throw VbError(VbError::InvalidCall, QStringLiteral("No top table for logical record ") + logicalRecord + ".");
    RecordsetPtr ids = GetLogicalRecordIdFields(logicalRecord);
    if (!ids)
        throw VbError(VbError::InvalidCall, QStringLiteral("No id fields for logical record ") + logicalRecord + ".");
    QStringList match;
    for (; !ddrs::AtEnd(ids); ddrs::MoveNext(ids)) {
        const QString field = ddrs::Text(ids, QStringLiteral("FieldName")).trimmed();
        // The timestamp is what tells versions apart. If it had to match too, each row would be
        // compared only with versions of its own age and none would ever be older.
        if (field == QLatin1String("Timestamp"))
            continue;
        // A later approved version makes both approved and unapproved rows old, but a later
        // unapproved version makes only unapproved rows old. So the newest approved version stays
        // out of the result while a newer draft exists.
        if (field == kApproved)
            match << QStringLiteral("((mt.Approved = t2.Approved) or (mt.Approved = 'Unapproved' and t2.Approved = "
                                    "'Approved'))");
        else
            match << QStringLiteral("mt.") + field + QStringLiteral(" = t2.") + field;
    }
    ddrs::Close(ids);
    // The inner query finds the newest stamp among the versions that match the outer row. Of three
    // matching versions stamped on three successive days, the first two are selected.
    QString sql = QStringLiteral("from @1 mt where Timestamp < (select max(Timestamp) from @1 t2 where @2)");
    sql.replace(QStringLiteral("@2"), match.join(QStringLiteral(" and ")));
    sql.replace(QStringLiteral("@1"), table);

    // Leaves out equipment still linked to a station of a certification. For a Transmitter, %1 is
    // StationTransmitter, %2 is Transmitter and %3, used in every place the key occurs, is TxID.
    auto byStation = [](const QString& link, const QString& eqp, const QString& key) {
        return QStringLiteral(" and %3 not in (select distinct Eqp.%3 from ((Certification Cert inner join Stations "
                              "Stn on Cert.CertificationID = Stn.CertificationID) inner join %1 Lnk on Stn.StationID "
                              "= Lnk.StationID) inner join %2 Eqp on Lnk.%3 = Eqp.%3)")
            .arg(link, eqp, key);
    };
    // Each branch adds the places where that kind can still be in use. A Location can be used by a
    // certification stage or by a station, so it gets two conditions and must pass both. A kind
    // without a branch is selected by its age alone.
    if (logicalRecord == QLatin1String("Certification"))
        sql += QStringLiteral(" and CertificationID not in (select distinct CertificationID from TestCaseCertification)");
    else if (logicalRecord == QLatin1String("Transmitter"))
        sql += byStation(QStringLiteral("StationTransmitter"), QStringLiteral("Transmitter"), QStringLiteral("TxID"));
    else if (logicalRecord == QLatin1String("Receiver"))
        sql += byStation(QStringLiteral("StationReceiver"), QStringLiteral("Receiver"), QStringLiteral("RxID"));
    else if (logicalRecord == QLatin1String("Antenna"))
        sql += byStation(QStringLiteral("StationAntenna"), QStringLiteral("Antenna"), QStringLiteral("AntID"));
    else if (logicalRecord == QLatin1String("Location"))
        sql += QStringLiteral(" and LocationID not in (select distinct Eqp.LocationID from ((Certification Cert inner "
                              "join CertificationStage CertStage on Cert.CertificationID = CertStage.CertificationID) "
                              "inner join StageLocation Lnk on CertStage.CertificationStageID = "
                              "Lnk.CertificationStageID) inner join Location Eqp on Lnk.LocationID = Eqp.LocationID)") +
               byStation(QStringLiteral("StationLocation"), QStringLiteral("Location"), QStringLiteral("LocationID"));
    else if (logicalRecord == QLatin1String("StdCurve"))
        sql += QStringLiteral(" and StdCurveID not in (select distinct Eqp.StdCurveID from (ComplianceCheck Chk inner "
                              "join ComplianceCheckStdCurve Lnk on Chk.ComplianceCheckID = Lnk.ComplianceCheckID) "
                              "inner join StdCurve Eqp on Lnk.StdCurveID = Eqp.StdCurveID)");
    return sql;
}

// The rows can be edited only with forUpdate, which opens a keyset with optimistic locking;
// otherwise the recordset is read-only.
RecordsetPtr clsDD_Dsp::GetOlderLogicalRecords(const QString& logicalRecord, const ConnectionPtr& connection,
                                               bool forUpdate)
{
    const QString sql = QStringLiteral("select * ") + GetSqlToRetrieveOlderLogicalRecords(logicalRecord);
    return forUpdate ? ddrs::Open(connection, sql, db::adOpenKeyset, db::adLockOptimistic)
                     : ddrs::OpenReadOnly(connection, sql);
}

// Returns true only if the approval state really changed. A record already in the wanted state is
// not stamped or logged, its children are left alone, and the result is false without a message.
bool clsDD_Dsp::ApproveOrUnapproveLogicalRecord(bool approve, const QString& logicalRecord, const QString& sqlKey,
                                                const ConnectionPtr& connection, ActionBroadcaster* actions)
{
    if (!IsCertifier(m_accessRights)) {
        Dialogs().MsgBox(QStringLiteral("Only a Certifier may ") +
                             (approve ? QStringLiteral("approve") : QStringLiteral("unapprove")) +
                             QStringLiteral(" a record.  Nothing was changed."),
                         vbExclamation, MessageTitle());
        return false;
    }
    QList<std::pair<QString, QString>> renamed;
    bool changed = false;
    {
        StampChain chain(*this);
        CascadeTransaction transaction(connection);
        // The approval is written through connection, but the stamps go through m_data. When these
        // are two connections each needs its own transaction, or a refusal would undo only one
        // half.
        std::unique_ptr<CascadeTransaction> dataTransaction;
        if (connection != m_data)
            dataTransaction = std::make_unique<CascadeTransaction>(m_data);
        RecordsetPtr row = RollupTopRow(sqlKey, logicalRecord, connection, true);
        if (ddrs::AtEnd(row)) {
            ddrs::Close(row);
            throw VbError(3021, QStringLiteral("No ") + logicalRecord + QStringLiteral(" with ") + sqlKey + ".");
        }
        const bool isApproved = ddrs::Text(row, kApproved) == kApproved;
        if (approve != isApproved) {
            const QDateTime stamp = WholeSecond(Utilities::GmtNow());
            ddrs::Assign(ddrs::FieldOf(row, kApproved), approve ? kApproved : QStringLiteral("Unapproved"));
            // The officials are filled in before Update, so they are stored in the same write as
            // the approval.
            if (approve && logicalRecord == QLatin1String("Certification"))
                ApplyCertificationApprovalDefaults(row);
            row->Update();
            // Closed before VersionStamp, which opens and updates the same record through a
            // recordset of its own.
            ddrs::Close(row);
            // Leaving here commits neither transaction, so the approval just written is taken back
            // together with the stamps.
            if (!VersionStamp(logicalRecord, sqlKey, stamp, true))
                return false;
            if (m_statusLogger)
                m_statusLogger->AddStatus(logicalRecord, sqlKey, approve ? 6 : 7, QString(), stamp);
            renamed.append({logicalRecord, sqlKey});
            changed = true;
            // Only approval is passed down; after unapproving a record its children keep the state
            // they had.
            if (approve)
                VersionApproveChildren(logicalRecord, sqlKey, connection, renamed);
        }
        ddrs::Close(row);
        if (dataTransaction)
            dataTransaction->Commit();
        transaction.Commit();
    }
    BroadcastRenamed(actions, renamed);
    return changed;
}

// Approves the children alone: the record named by sqlKey does not get its own Approved column
// changed, though its stamp can move as a super record of theirs. The result is true if at least
// one child was newly approved.
bool clsDD_Dsp::ApproveLogicalRecordChildren(const QString& logicalRecord, const QString& sqlKey,
                                             const ConnectionPtr& connection, ActionBroadcaster* actions)
{
    if (!IsCertifier(m_accessRights)) {
        Dialogs().MsgBox(QStringLiteral("Only a Certifier may approve a record.  Nothing was changed."), vbExclamation,
                         MessageTitle());
        return false;
    }
    QList<std::pair<QString, QString>> renamed;
    bool changed = false;
    {
        StampChain chain(*this);
        CascadeTransaction transaction(connection);
        std::unique_ptr<CascadeTransaction> dataTransaction;
        if (connection != m_data)
            dataTransaction = std::make_unique<CascadeTransaction>(m_data);
        // If a child is refused, an exception leaves this block before the commits, so children
        // approved earlier in the loop are rolled back too.
        changed = VersionApproveChildren(logicalRecord, sqlKey, connection, renamed);
        if (dataTransaction)
            dataTransaction->Commit();
        transaction.Commit();
    }
    BroadcastRenamed(actions, renamed);
    return changed;
}

// Does the shared work for both approving methods and opens no transaction itself; the caller must
// hold one. Each child it approves is added to renamed, to be broadcast after the commit.
bool clsDD_Dsp::VersionApproveChildren(const QString& logicalRecord, const QString& sqlKey,
                                       const ConnectionPtr& connection, QList<std::pair<QString, QString>>& renamed)
{
    // Only these three kinds pass their approval on to children; for the rest, false means there
    // was nothing to do.
    if (logicalRecord != QLatin1String("Certification") && logicalRecord != QLatin1String("ComplianceCheck") &&
        logicalRecord != QLatin1String("TestCase"))
        return false;
    QDateTime stamp = WholeSecond(Utilities::GmtNow());
    // The child kinds are read into a list first, so their recordset is closed before the children
    // of each kind are opened and updated.
    QStringList kinds;
    RecordsetPtr names = GetChildLogicalRecordNames(logicalRecord);
    for (; !ddrs::AtEnd(names); ddrs::MoveNext(names))
        kinds << ddrs::Text(names, QStringLiteral("NextLogicalRecordName"));
    ddrs::Close(names);
    bool any = false;
    for (const QString& kind : kinds) {
        RecordsetPtr rows = RollupChildRecords(logicalRecord, sqlKey, kind, connection, true);
        for (; rows && !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
            // Children already approved keep their stamp and use up no second. With a start at
            // 12:00:00 and three children, the second of them approved before, the times asked for
            // are 12:00:00 and 11:59:59.
            if (ddrs::Text(rows, kApproved) == kApproved)
                continue;
            ddrs::Assign(ddrs::FieldOf(rows, kApproved), kApproved);
            rows->Update();
            const QString key = MakeSqlKey(kind, rows);
            // Thrown rather than returned, because false already means that no child was approved
            // and the caller would go on to commit.
            if (!VersionStamp(kind, key, stamp, true))
                throw VbError(VbError::InvalidCall, QStringLiteral("The approval was refused."));
            if (m_statusLogger)
                m_statusLogger->AddStatus(kind, key, 6, QString(), stamp);
            // Each further child gets a time one second earlier.
            stamp = stamp.addSecs(-1);
            renamed.append({kind, key});
            any = true;
        }
        ddrs::Close(rows);
    }
    return any;
}

// Changes the row only in memory: the caller must call Update afterwards, as
// ApproveOrUnapproveLogicalRecord does. Each setting's key is also the name of the column it
// fills.
bool clsDD_Dsp::ApplyCertificationApprovalDefaults(const RecordsetPtr& certification)
{
    bool filled = false;
    for (const GeneralSettings::TextSetting& official : GeneralSettings::OfficialsSettings()) {
        const QString column = QString::fromLatin1(official.key);
        // Only Null counts as not filled in. An official already entered is kept, and so is an
        // empty text.
        if (!IsNull(ddrs::Value(certification, column)))
            continue;
        ddrs::Assign(ddrs::FieldOf(certification, column), GeneralSettings::ReadOfficial(column));
        filled = true;
    }
    return filled;
}
