/*
 * Copies a logical record from the source database to the target by way of a scratch database,
 * giving the copy a new identity. DoClone drives the run: each record is copied into scratch,
 * stripped of what a new version must not carry and given its new id, and with deepClone the
 * records it uses follow recursively. The scratch rows then go to the target in one transaction.
 * Cancel or a missing source ends the run with false, while errors travel as exceptions to
 * DoClone, which undoes the work and shows the message. DoClone sets up the scratch connection and
 * the id sets the other steps share.
 */
#include "records/RecordClone.h"

#include <stdexcept>

#include "dictionary/RecordsetAccess.h"
#include "dictionary/SqlKeyText.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/Utilities.h"
#include "shared/clsWaitWindow.h"
#include "shared/modAdoUtilities.h"

namespace {

const QString kCloneCrLf2 = QStringLiteral("\r\n\r\n");

// A step of the clone that failed: the message box's title names the step.
struct CloneFailure : std::runtime_error
{
    CloneFailure(const QString& where, const std::string& what) : std::runtime_error(what), title(where) {}
    // DoClone reads this through a dynamic_cast when it shows the message; an exception of another
    // type gets the title of DoClone itself.
    QString title;
};

QString CloneTitle(const char* procedure)
{
    return QStringLiteral("ERROR in module frmClone.") + QLatin1String(procedure);
}

// The identity fields a clone writes into its copy, by logical record.
QStringList CloneIdFields(const QString& logicalRecordName)
{
    // SetTargetIdFields takes each name both as a part of the new sql id and as a column of the
    // copied row, so the spelling has to suit both.
    static const QHash<QString, QStringList> fields{
        {"Certification", {"Agency", "System", "Stage", "Approved", "Timestamp", "CoordinationID"}},
        {"Transmitter", {"TxNomenclature", "Approved", "Timestamp", "CoordinationID"}},
        {"Receiver", {"RxNomenclature", "Approved", "Timestamp", "CoordinationID"}},
        {"Antenna", {"AntNomenclature", "Approved", "Timestamp", "CoordinationID"}},
        {"Location", {"StateCountry", "City", "Approved", "Timestamp"}},
        {"ComplianceCheck", {"Approved", "Timestamp"}},
        {"StdCurve", {"Approved", "Timestamp"}},
        {"TableOfAllocation", {"Approved", "Timestamp"}},
        {"Recommendation", {"Approved", "Timestamp"}},
        // A test case's id names its approval too: the new version is unapproved like every other.
        {"TestCase", {"Baseline", "Approved", "Timestamp"}},
    };
    // A record that is not in the table gives an empty list, and its copy then keeps the id fields
    // of its source.
    return fields.value(logicalRecordName);
}

}  // namespace

RecordClone::RecordClone(clsDD_Dsp& dd, ConnectionPtr source, ConnectionPtr target)
    : m_dd(dd), m_source(source), m_target(target), m_engine(dd, source, target)
{
    TreeDeepCopy::Settings settings;
    settings.copyTitle = CloneTitle("DoClone");
    settings.recordTitle = CloneTitle("CopyLogicalRecord");
    settings.recordMessage = QStringLiteral("Error copying logical record ");
    settings.classificationsTitle = CloneTitle("CopyLogicalRecordSuppFieldData");
    settings.skipMissingAttachmentFiles = true;
    // The wait window names each table while its rows are copied in (Cancel read there) and back.
    settings.copyingIn = [this](const QString& table) {
        // False tells the engine to stop. Without a wait window the copy always goes on. The
        // callbacks read m_wait when they are called, not when the settings are made.
        return !m_wait || !(m_wait->UpdateWaitWindow(m_wait->Count(), QStringLiteral("#"), QStringLiteral("Table ") + table) ||
                            m_wait->Canceled());
    };
    // The answer of the window is ignored here: these calls come while the target's transaction is
    // open, after the Cancel button has been hidden.
    settings.copyingBack = [this](const QString& table) {
        if (m_wait)
            m_wait->UpdateWaitWindow(m_wait->Count(), QStringLiteral("#"), QStringLiteral("Table ") + table);
    };
    settings.copyingClassifications = [this] {
        if (m_wait)
            m_wait->UpdateWaitWindow(m_wait->Count() + 1, QStringLiteral("Copying item classifications..."), QString());
    };
    m_engine.SetSettings(settings);
}

// Derives the id of a new version by rewriting the parts that mark a version or its owner and
// leaving the rest in place and order. For example, Stage = 2 and Approved = 'Approved' becomes
// Stage = 2 and Approved = 'Unapproved'. A part the old id lacks is not added. The result may
// already be in use, which is for FreeSqlId to settle.
QString RecordClone::MakeNewLogicalRecordSqlId(const QString& sqlId, const QString& agency, const QDateTime& timestamp)
{
    QDateTime time = timestamp;
    if (!time.isValid()) {
        time = Utilities::GmtNow();
        // Drops the milliseconds, so 10:15:30.250 becomes 10:15:30 and the times FreeSqlId reaches
        // by adding seconds are whole as well. A valid timestamp from the caller is used as it is.
        time = time.addMSecs(-time.time().msec());
    }
    QStringList parts = sqlkey::Parts(sqlId);
    for (QString& part : parts) {
        const QString field = sqlkey::FieldNameOf(part);
        if (field.compare(QLatin1String("Timestamp"), Qt::CaseInsensitive) == 0)
            part = QStringLiteral("Timestamp = ") + modAdoUtilities::SqlLiteral(Variant(time));
        else if (field.compare(QLatin1String("Approved"), Qt::CaseInsensitive) == 0)
            part = QStringLiteral("Approved = 'Unapproved'");
        else if (field.compare(QLatin1String("Agency"), Qt::CaseInsensitive) == 0)
            part = QStringLiteral("Agency = ") + modAdoUtilities::SqlLiteral(Variant(agency));
        else if (field.compare(QLatin1String("Baseline"), Qt::CaseInsensitive) == 0)
            part = QStringLiteral("Baseline = False");
    }
    return parts.join(QStringLiteral(" and "));
}

// Finds an id that is neither in the taken set nor in the target database by moving its Timestamp.
// If the ids for 10:00:00 and 10:00:01 are both used, the first two tries fail and the third
// returns the one for 10:00:02.
QString RecordClone::FreeSqlId(const QString& logicalRecordName, const QString& sqlId, const QSet<QString>& taken)
{
    const Variant stamp = clsDD_Dsp::ExtractValueFromSqlIdByName(sqlId, QStringLiteral("Timestamp"));
    QDateTime time = IsNull(stamp) || IsEmpty(stamp) || CStr(stamp).isEmpty() ? QDateTime() : CDate(stamp);
    QString candidate = sqlId;
    // Each try moves the time on a second; a day of taken seconds means something else is wrong.
    for (int attempt = 0; attempt < 86400; ++attempt) {
        // Ids given out earlier in the same run are not yet in the target, so the query below
        // cannot find them; the set is what keeps two new copies apart. It is looked at first and
        // spares the query on a match.
        bool used = taken.contains(candidate);
        if (!used) {
            RecordsetPtr found = m_dd.GetLogicalRecordBySqlId(candidate, logicalRecordName, m_target, false);
            used = found && !ddrs::AtEnd(found);
            ddrs::Close(found);
        }
        // An id without a valid time comes back after the first try even when it is used, since
        // there is nothing to move.
        if (!used || !time.isValid())
            return candidate;
        time = time.addSecs(1);
        QStringList parts = sqlkey::Parts(candidate);
        for (QString& part : parts)
            if (sqlkey::FieldNameOf(part).compare(QLatin1String("Timestamp"), Qt::CaseInsensitive) == 0)
                part = QStringLiteral("Timestamp = ") + modAdoUtilities::SqlLiteral(Variant(time));
        candidate = parts.join(QStringLiteral(" and "));
    }
    return candidate;
}

// Moves the wait window on by one step as well as asking it, so each call counts as progress.
// Without a window the run cannot be cancelled.
bool RecordClone::Canceled(const QString& message1, const QString& message2)
{
    if (!m_wait)
        return false;
    return m_wait->UpdateWaitWindow(m_wait->Count() + 1, message1, message2) || m_wait->Canceled();
}

// Returns true once the copy is committed. Cancel and a missing source give false silently, a
// failure gives false after its message. The target id is taken as given and its timestamp is not
// moved here, so the caller has to choose a free one beforehand.
bool RecordClone::DoClone(const QString& logicalRecordName, const QString& sourceSqlId, const QString& targetSqlId)
{
    CWaitCursor pointer;
    pointer.SetCursor(11);
    if (m_wait)
        m_wait->CreateWaitWindow(1, 10, QStringLiteral("Copying to temporary database..."), QString(), QString());
    TreeDeepCopy::Settings settings = m_engine.GetSettings();
    settings.classificationsMessage =
        QStringLiteral("Error copying supplemental field data for logical record ") + logicalRecordName;
    m_engine.SetSettings(settings);
    m_cloned.clear();
    // Starts with the id of the top record, so that no record taken along is given the same one.
    // Ids of all kinds share this set; a match between two kinds merely moves a timestamp on. The
    // keys in m_cloned, by contrast, carry the kind.
    m_targetIds = {targetSqlId};
    // CloneUsedRecords takes its time from this id at every depth, so the whole family of copies
    // starts from one timestamp.
    m_topTimestampSqlId = targetSqlId;
    m_topScratchKey.clear();
    bool ok = false;
    bool inTransaction = false;
    try {
        m_scratch = m_engine.OpenScratch();
        ok = !Canceled(QStringLiteral("Copying to temporary database..."));
        if (ok)
            ok = CloneLogicalRecord(logicalRecordName, sourceSqlId, targetSqlId, true);
        // The last point at which Cancel is heard. The step is set to 6 outright, whatever number
        // the records copied so far have reached.
        if (ok && m_wait)
            ok = !(m_wait->UpdateWaitWindow(6, QStringLiteral("Rekeying..."), QString()) || m_wait->Canceled());
        if (ok) {
            // Has to wait until every record has had its fix-ups, and has to come before the copy
            // back, which would otherwise carry the leftover classifications into the target.
            DropClassificationsOfRemovedData();
            if (m_wait) {
                m_wait->CancelButtonVisible(false);
                m_wait->UpdateWaitWindow(7, QStringLiteral("Copying rekeyed data to database..."), QString());
            }
            const QString topTable = m_dd.LogicalRecordToBaseTablename(logicalRecordName);
            const QString scratchKey = m_topScratchKey;

            m_target->BeginTrans();
            inTransaction = true;
            m_engine.CopyBack(QString());
            // Rows get their final keys in the copy back, so the scratch key no longer finds the
            // record in the target and has to be translated first. An empty result is treated as a
            // failure and rolls everything back.
            const QString key = m_engine.NewRowKey(topTable, scratchKey);
            if (key.isEmpty())
                throw CloneFailure(CloneTitle("DoClone"), "The copy of the record was not found.");
            // The security calculation and the status entry are made before the commit, so they
            // stand or fall with the copied rows.
            m_dd.CalcAppSecurity(logicalRecordName, key, m_target);
            if (logicalRecordName == QLatin1String("Certification") && m_dd.StatusLogger())
                m_dd.StatusLogger()->AddStatus(
                    logicalRecordName, key, 1, QStringLiteral("Cloned from ") + m_dd.SqlIdToDisplayId(sourceSqlId),
                    clsDD_Dsp::ExtractValueFromSqlIdByName(targetSqlId, QStringLiteral("Timestamp")));
            m_target->CommitTrans();
            // Cleared right after the commit, so that an exception from the next call does not
            // lead to a rollback of a transaction that has already ended.
            inTransaction = false;
            // Inside a caller's transaction the rows may still go: the files go with them.
            m_target->AfterRollback(m_engine.CopiedFilesRemover());
        }
    } catch (const std::exception& e) {
        if (inTransaction) {
            try {
                m_target->RollbackTrans();
            } catch (const std::exception&) {
                // the message below tells the first failure
            }
        }
        // Copied files are not covered by the database rollback and have to be removed separately.
        m_engine.RemoveCopiedFiles();
        pointer.Restore();
        const auto* failure = dynamic_cast<const CloneFailure*>(&e);
        Dialogs().MsgBox(QStringLiteral("Error cloning record.") + kCloneCrLf2 + QString::fromUtf8(e.what()),
                         vbExclamation, failure ? failure->title : CloneTitle("DoClone"));
        ok = false;
    }
    // Reached after success, Cancel and failure alike, so the scratch database and the wait window
    // do not outlast the run.
    m_engine.CloseScratch();
    m_scratch.reset();
    if (m_wait)
        m_wait->CloseWaitWindow();
    return ok;
}

// Copies one record into scratch and, with deepClone, everything it uses through mutual recursion
// with CloneUsedRecords. The top flag marks the record the user asked for; records taken along
// pass false, which changes what DoFixups clears.
bool RecordClone::CloneLogicalRecord(const QString& logicalRecordName, const QString& sourceSqlId,
                                     const QString& targetSqlId, bool top)
{
    // Remembered so that the records nested below do not use up the progress steps: entered at 2,
    // the count rises during the copy and is set back to 2 at the end.
    const int element = m_wait ? m_wait->Count() : 0;
    if (Canceled(QStringLiteral("Copying ") + logicalRecordName + QStringLiteral("'s...")))
        return false;
    // Entered before the copy is made, so that a chain of used records leading back to this one
    // finds it here and stops instead of recursing without end.
    m_cloned.insert(logicalRecordName + QLatin1Char('|') + sourceSqlId);
    bool ok = false;
    try {
        const QString topTable = m_dd.LogicalRecordToBaseTablename(logicalRecordName);
        RecordsetPtr row = m_dd.GetLogicalRecordBySqlId(sourceSqlId, logicalRecordName, m_source, false);
        // A source that is gone ends the run without a message of its own.
        ok = row && !ddrs::AtEnd(row);
        // The copy keeps the source's keys until the copy back: it is found by them (its id
        // fields may read differently once copied, a Null stored as an empty text).
        const QString scratchKey = ok ? m_dd.MakeSqlKey(topTable, row) : QString();
        ok = ok && m_engine.CopyRecord(logicalRecordName, topTable, row, m_scratch, 1);
        ddrs::Close(row);
        if (ok) {
            // Kept for the top record only; a nested call would otherwise overwrite the key
            // DoClone needs after the copy back.
            if (top)
                m_topScratchKey = scratchKey;
            DoFixups(logicalRecordName, scratchKey, sourceSqlId, top);
            SetTargetIdFields(logicalRecordName, scratchKey, targetSqlId);
            if (deepClone)
                ok = CloneUsedRecords(logicalRecordName, sourceSqlId);
        }
    } catch (const CloneFailure&) {
        // Passed on unchanged through all levels of the recursion, so the message title names the
        // step that failed first. Other exceptions are given this method's title below.
        throw;
    } catch (const std::exception& e) {
        throw CloneFailure(CloneTitle("CloneLogicalRecord"), e.what());
    }
    if (m_wait)
        m_wait->UpdateWaitWindow(element);
    return ok && !(m_wait && m_wait->Canceled());
}

// Looks up the used records in the source database, not in the copy, and clones each under a new
// id. Names and ids are read into lists and the recordsets closed before the recursion starts, so
// none stays open across the nested copies.
bool RecordClone::CloneUsedRecords(const QString& logicalRecordName, const QString& sourceSqlId)
{
    const QDateTime time = CDate(clsDD_Dsp::ExtractValueFromSqlIdByName(m_topTimestampSqlId, QStringLiteral("Timestamp")));
    const QString sourceKey = m_dd.ConvertLogicalRecordSqlIdToSqlKey(sourceSqlId, logicalRecordName, m_source);
    RecordsetPtr kinds = m_dd.GetChildLogicalRecordNames(logicalRecordName);
    QStringList childKinds;
    for (; !ddrs::AtEnd(kinds); ddrs::MoveNext(kinds))
        childKinds << ddrs::Text(kinds, QStringLiteral("NextLogicalRecordName")).trimmed();
    ddrs::Close(kinds);
    for (const QString& childKind : std::as_const(childKinds)) {
        if (childKind == QLatin1String("Location") || childKind.isEmpty())
            continue;  // locations are shared, never cloned
        RecordsetPtr rows = m_dd.GetChildLogicalRecords(logicalRecordName, sourceKey, childKind, m_source, false);
        QStringList ids;
        for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows))
            ids << m_dd.MakeLogicalRecordSqlId(childKind, rows);
        ddrs::Close(rows);
        for (const QString& childId : std::as_const(ids)) {
            if (m_cloned.contains(childKind + QLatin1Char('|') + childId))
                continue;  // used twice, copied once
            // Records that differed only in Timestamp would now all get the same id. With two such
            // receivers and a run time of 12:00:00, the first takes 12:00:00 and the second is
            // moved to 12:00:01.
            const QString target =
                FreeSqlId(childKind, MakeNewLogicalRecordSqlId(childId, m_dd.AgencyCode(), time), m_targetIds);
            // Recorded before the nested call, so that records further down cannot be given the
            // same id.
            m_targetIds.insert(target);
            // A record taken along that was not copied (Cancel, or its row is gone) ends the run
            // as the record itself would: unsuccessful, and without a message of its own.
            if (!CloneLogicalRecord(childKind, childId, target, false))
                return false;
        }
    }
    return true;
}

// Removes from the scratch copy what belongs to the old version's results or approval; the source
// rows stay as they are. Only test cases and certifications need this, other kinds leave
// unchanged. A failure is rethrown with this step's title.
void RecordClone::DoFixups(const QString& logicalRecordName, const QString& scratchKey, const QString& sourceSqlId,
                           bool top)
{
    try {
        if (logicalRecordName == QLatin1String("TestCase")) {
            RecordsetPtr copy = m_dd.GetLogicalRecordBySqlKey(scratchKey, logicalRecordName, m_scratch, true);
            if (!copy || ddrs::AtEnd(copy))
                throw std::runtime_error("The copy was not found.");
            const QString key = scratchKey;
            ddrs::Assign(ddrs::FieldOf(copy, QStringLiteral("Results")), Null());
            ddrs::Assign(ddrs::FieldOf(copy, QStringLiteral("PassFail")), Null());
            copy->Update();
            ddrs::Close(copy);
            // A new run of the test case starts without the results of the old one.
            ddrs::Execute(m_scratch, QStringLiteral("delete from TestCaseResult where ") + key);
            return;
        }
        if (logicalRecordName != QLatin1String("Certification"))
            return;
        const QString key = scratchKey;
        // The copy's own references and attachments go when the user did not ask for them, the
        // reference to its source with them.
        if (top && !cloneReferences) {
            ddrs::Execute(m_scratch, QStringLiteral("delete from CertificationReference where ") + key);
        } else {
            // Certifications taken along come here whatever cloneReferences says, so they keep
            // their references and gain one to their source. Likewise cloneAttachments below
            // applies to the top record alone.
            const QString sourceKey = m_dd.ConvertLogicalRecordSqlIdToSqlKey(sourceSqlId, logicalRecordName, m_source);
            qint32 highest = 1;
            m_dd.AddReferenceToCert(key, sourceKey, m_scratch, highest);
        }
        if (top && !cloneAttachments)
            ddrs::Execute(m_scratch, QStringLiteral("delete from CertificationAttachment where ") + key);

        QStringList cleared{"SPSDocketNum", "DareNum", "IracNum", "SpsAgendaNum", "SpsAgendaItemNum", "FasNum",
                            "EpsNum", "RecommendingAuthorityName", "RecommendingAuthorityTitle",
                            "RecommendingDateSigned", "ApprovingAuthorityName", "ApprovingAuthorityTitle",
                            "ApprovingDateSigned", "ApprovingComment"};
        // The record cloned itself also loses its approval texts and submittal: the new version
        // is approved and submitted afresh. The records a deep clone takes along keep theirs.
        if (top)
            cleared << QStringList{"RecommendationsPreamble", "ApprovalStatement", "SubmittalDate", "CssSPSDocketNum"};
        // The join puts the assignment between the names and the last one is added after it:
        // DareNum and IracNum alone would give "set DareNum = Null, IracNum = Null where" and the
        // key.
        ddrs::Execute(m_scratch, QStringLiteral("update Certification set ") +
                                     cleared.join(QStringLiteral(" = Null, ")) + QStringLiteral(" = Null where ") + key);

        // Puts the key in place of the sign: with the key CertificationID = 7, Cert.@ becomes
        // Cert.CertificationID = 7. The alias is needed because Stations, joined in the same
        // query, has a CertificationID too.
        const auto withKey = [&](QString sql) { return sql.replace(QLatin1Char('@'), key); };
        // Takes back the acceptance of requested modes, which hang five tables below the
        // certification: stations, links, couplings, equipment, modes. The outer join keeps links
        // that have no receiving station, so their modes are reset as well.
        ddrs::Execute(m_scratch,
                      withKey(QStringLiteral(
                          "update RequestedModes set Accepted = False, AcceptedLowFreq = Null, AcceptedHighFreq = Null, "
                          "AcceptedPower = Null where Accepted = True and LinkEqID in (select LinkEquip.LinkEqID from "
                          "((((Certification Cert inner join Stations TxStn on Cert.CertificationID = "
                          "TxStn.CertificationID) inner join Links Link on TxStn.StationID = Link.TxStationID) left "
                          "outer join Stations RxStn on Link.RxStationID = RxStn.StationID) inner join Couplings "
                          "Coupling on Link.LinkID = Coupling.LinkID) inner join LinkEquipments LinkEquip on "
                          "Coupling.CouplingID = LinkEquip.CouplingID where Cert.@ )")));
        // Opened updatable because the rows are deleted through this recordset, by the
        // dictionary's cascade rather than by a plain delete. Having no such rows is normal and
        // skips the call.
        RecordsetPtr added = ddrs::Open(
            m_scratch,
            withKey(QStringLiteral("select * from StageLocation where AddedByCertifier = True and CertificationStageID "
                                   "in (select CertificationStageID from CertificationStage where "
                                   "CertificationStage.@ )")),
            db::adOpenKeyset, db::adLockOptimistic);
        if (!ddrs::AtEnd(added) && !m_dd.CascadeDeleteRecords(QStringLiteral("StageLocation"), added, true))
            throw std::runtime_error("The stage locations the certifier added could not be removed.");
        ddrs::Close(added);
        // Locations the certifier did not add stay in the copy and only lose their acceptance.
        // Station locations are treated in the same two steps below.
        ddrs::Execute(m_scratch,
                      withKey(QStringLiteral("update StageLocation set Accepted = False where Accepted = True and "
                                             "CertificationStageID in (select CertificationStageID from "
                                             "CertificationStage where CertificationStage.@ )")));
        ddrs::Execute(m_scratch, withKey(QStringLiteral("delete from StationLocation where AddedByCertifier = True and "
                                                        "StationID in (select StationID from Stations where "
                                                        "Stations.@ )")));
        ddrs::Execute(m_scratch, withKey(QStringLiteral("update StationLocation set Accepted = False where Accepted = "
                                                        "True and StationID in (select StationID from Stations where "
                                                        "Stations.@ )")));
    } catch (const std::exception& e) {
        throw CloneFailure(CloneTitle("DoFixups"), e.what());
    }
}

// Gives the scratch row its new identity. The row is found by the source's key, which still holds
// in scratch; the new id would not find it before this step has run.
void RecordClone::SetTargetIdFields(const QString& logicalRecordName, const QString& scratchKey,
                                    const QString& targetSqlId)
{
    RecordsetPtr copy = m_dd.GetLogicalRecordBySqlKey(scratchKey, logicalRecordName, m_scratch, true);
    if (!copy || ddrs::AtEnd(copy))
        throw std::runtime_error("The copy was not found in the temporary database.");
    for (const QString& field : CloneIdFields(logicalRecordName)) {
        const Variant value = clsDD_Dsp::ExtractValueFromSqlIdByName(targetSqlId, field);
        // Empty means the id has no such part, and the copy then keeps the source's value. A field
        // the record does not have is passed over too.
        if (IsEmpty(value) || !ddrs::HasField(copy, field))
            continue;
        m_dd.SetFieldValue(ddrs::FieldOf(copy, field), value, true);
    }
    copy->Update();
    ddrs::Close(copy);
}

void RecordClone::DropClassificationsOfRemovedData()
{
    // The fix-ups removed rows and cleared fields: their classifications go with them, so that
    // the copy is never marked for data it no longer holds.
    RecordsetPtr classes = ddrs::Open(m_scratch, QStringLiteral("select * from Field_Supp"), db::adOpenKeyset,
                                      db::adLockOptimistic);
    QStringList gone;
    for (; !ddrs::AtEnd(classes); ddrs::MoveNext(classes)) {
        const QString table = ddrs::Text(classes, QStringLiteral("TableName"));
        const QString field = ddrs::Text(classes, QStringLiteral("FieldName"));
        const QString key = ddrs::Text(classes, QStringLiteral("SqlKey"));
        bool keep = true;
        try {
            // Table name and key come from the classification row and are put into the statement
            // as text, so both are checked before the query is built. An exception from either
            // check drops the classification.
            const QString checked = clsDD_Dsp::CheckedTableKey(m_scratch, m_engine.KnownTable(table), key);
            RecordsetPtr row = ddrs::OpenReadOnly(m_scratch, QStringLiteral("select * from ") + table +
                                                                 QStringLiteral(" where ") + checked);
            // A classification goes when its row is gone or its field is Null. Since DoFixups
            // clears DareNum, for example, the one for Certification and DareNum is deleted here.
            // A field name the row does not have leaves it in place.
            if (ddrs::AtEnd(row))
                keep = false;
            else if (ddrs::HasField(row, field))
                keep = !IsNull(ddrs::Value(row, field));
            ddrs::Close(row);
        } catch (const std::exception&) {
            keep = false;  // a classification of no row of a known table belongs to nothing copied
        }
        if (!keep)
            classes->Delete();
    }
    ddrs::Close(classes);
}
