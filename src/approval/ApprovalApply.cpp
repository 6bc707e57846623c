/*
 * Stores the approval window's input against a certification after checking the user's rights
 * against the stored approval state. ApplyApproval first asks IsCertificationApproved for that
 * state and ApprovalRefusal for the rights, and opens a CascadeTransaction only when neither stops
 * it. Ids in the input are looked up among the rows that belong to this certification, and an
 * unknown one throws through MissingRow. Commit comes last, so a return or exception before it
 * leaves the transaction uncommitted.
 */
#include "approval/ApprovalApply.h"

#include "dictionary/CascadeSupport.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"

#include <QSet>

namespace {

// Empty is turned into Null first, so both kinds of missing value reach SqlLiteral as the same
// thing.
QString ApplyLiteral(const Variant& v) { return modAdoUtilities::SqlLiteral(IsEmpty(v) ? Null() : v); }
// Zero counts as known here; only Null and Empty do not.
bool ApplyKnown(const Variant& v) { return !IsNull(v) && !IsEmpty(v); }

// The keys of the rows a query lists.
QSet<qint64> ApplyKeys(const ConnectionPtr& connection, const QString& sql)
{
    // Callers only ask whether an id is in the set. A query without rows gives an empty set, which
    // makes MissingRow throw for the first id looked up.
    QSet<qint64> keys;
    RecordsetPtr rs = connection->Execute(sql);
    // The key must be the query's first column, since only field 0 is read.
    for (; !rs->IsEOF(); rs->MoveNext())
        keys.insert(qint64(CDbl(rs->Fields(0).Value())));
    modAdoUtilities::ReleaseRecordset(rs);
    return keys;
}

// Callers rely on this not returning: it stands between the membership test and the update of that
// row.
[[noreturn]] void MissingRow(const QString& table, const Variant& id)
{
    throw VbError(3021, QStringLiteral("Missing ") + table + QStringLiteral(" row with ID = ") + CStr(id));
}

}  // namespace

// Pass the stored approval state, not the requested one. Without rights the answer is read-only in
// both states; a review engineer who is no certifier gets false for an unapproved certification
// and true for an approved one.
bool ApprovalReadOnly(bool approved, const AccessRightsView* rights)
{
    if (!rights)
        return true;
    return approved ? !rights->IsCertifier() : !rights->IsReviewEngineer();
}

// The answer rests on the approved argument and dd's rights alone; the connection and the key are
// not consulted, so the caller must read the stored state first.
QString ApprovalRefusal(clsDD_Dsp& dd, const ConnectionPtr&, const QString&, bool approved)
{
    if (!ApprovalReadOnly(approved, dd.AccessRights()))
        return QString();
    return approved ? QStringLiteral("Only a Certifier may change an approved certification.  Nothing was changed.")
                    : QStringLiteral("Only a Review Engineer or a Certifier may change this certification.  "
                                     "Nothing was changed.");
}

bool IsCertificationApproved(const ConnectionPtr& connection, const QString& certificationSqlKey)
{
    const QString key = clsDD_Dsp::CheckedTableKey(connection, QStringLiteral("Certification"), certificationSqlKey);
    const Variant v = modAdoUtilities::ScalarQuery(connection, QStringLiteral("select Approved from Certification where ") + key);
    // Null, Empty or any other text counts as not approved, and the comparison is case-sensitive.
    return ApplyKnown(v) && CStr(v) == QLatin1String("Approved");
}

// A result with stored false and an empty refusal means that the dictionary has already told the
// user why. Callers must also expect exceptions.
ApprovalResult ApplyApproval(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& certificationSqlKey,
                             const ApprovalInput& input)
{
    ApprovalResult result;
    // This condition text is reused on Certification, Stations, CertificationStage and
    // ApprovalComment, so it must be valid in each of those tables.
    const QString key = clsDD_Dsp::CheckedTableKey(connection, QStringLiteral("Certification"), certificationSqlKey);
    // Another program may have deleted the certification since the window read it.
    if (!dd.IsLogicalRecordStored(QStringLiteral("Certification"), key)) {
        result.refusal = dd.DeletedElsewhereMessage(QStringLiteral("Certification"));
        return result;
    }
    const bool approved = IsCertificationApproved(connection, key);
    const AccessRightsView* rights = dd.AccessRights();
    result.refusal = ApprovalRefusal(dd, connection, key, approved);
    if (!result.refusal.isEmpty())
        return result;
    // The first check lets a review engineer edit an unapproved certification; this one stops the
    // same user from approving it (approved false, input.approve true).
    if (input.approve != approved && !(rights && rights->IsCertifier())) {
        result.refusal = QStringLiteral("Only a Certifier may ") +
                         (input.approve ? QStringLiteral("approve") : QStringLiteral("unapprove")) +
                         QStringLiteral(" a certification.  Nothing was changed.");
        return result;
    }
    const Variant certificationId = clsDD_Dsp::ExtractValueFromSqlKey(key, 1);
    // Not run by itself: it is embedded as a subquery in the mode and station location lookups
    // below.
    const QString stations = QStringLiteral("select StationID from Stations where ") + key;

    // Opened before the timestamp check, so that the comparison and the writes that depend on it
    // share one transaction.
    CascadeTransaction transaction(connection);
    result.refusal = dd.RefusalIfChangedSinceRead(QStringLiteral("Certification"), key, input.readTimestamp);
    if (!result.refusal.isEmpty())
        return result;
    // Requested modes: only those of this certification's links.
    const QSet<qint64> modes = ApplyKeys(
        connection, QStringLiteral("select RequestedModes.ReqModeID from ((Links inner join Couplings on Links.LinkID = "
                                   "Couplings.LinkID) inner join LinkEquipments on Couplings.CouplingID = "
                                   "LinkEquipments.CouplingID) inner join RequestedModes on LinkEquipments.LinkEqID = "
                                   "RequestedModes.LinkEqID where Links.TxStationID in (") +
                        stations + QLatin1Char(')'));
    for (const ApprovalInput::Mode& m : input.modes) {
        if (!modes.contains(m.reqModeId))
            MissingRow(QStringLiteral("RequestedModes"), Variant(m.reqModeId));
        // The accepted values are written even when the mode is not accepted; the flag does not
        // clear them.
        connection->Execute(QStringLiteral("update RequestedModes set Accepted = ") + (m.accepted ? "1" : "0") +
                            QStringLiteral(", AcceptedLowFreq = ") + ApplyLiteral(m.accLow) +
                            QStringLiteral(", AcceptedHighFreq = ") + ApplyLiteral(m.accHigh) +
                            QStringLiteral(", AcceptedPower = ") + ApplyLiteral(m.accPower) +
                            QStringLiteral(" where ReqModeID = ") + QString::number(m.reqModeId));
    }
    // Locations: the stage locations of the certification's stages, the station locations of its stations.
    const QSet<qint64> stageLocations = ApplyKeys(
        connection, QStringLiteral("select StageLocationID from StageLocation where CertificationStageID in (select "
                                   "CertificationStageID from CertificationStage where ") +
                        key + QLatin1Char(')'));
    const QSet<qint64> stationLocations = ApplyKeys(
        connection, QStringLiteral("select StationLocationID from StationLocation where StationID in (") + stations +
                        QLatin1Char(')'));
    for (const ApprovalInput::Location& l : input.locations) {
        // The stage id wins when both are known; an entry with neither is skipped without an
        // error.
        const bool stage = ApplyKnown(l.stageLocationId);
        const Variant id = stage ? l.stageLocationId : l.stationLocationId;
        if (!ApplyKnown(id))
            continue;
        const QString table = stage ? QStringLiteral("StageLocation") : QStringLiteral("StationLocation");
        if (!(stage ? stageLocations : stationLocations).contains(qint64(CDbl(id))))
            MissingRow(table, id);
        // The table name also forms the key column: accepted stage location 12 gives "update
        // StageLocation set Accepted = 1 where StageLocationID = 12".
        connection->Execute(QStringLiteral("update ") + table + QStringLiteral(" set Accepted = ") +
                            (l.accepted ? "1" : "0") + QStringLiteral(" where ") + table + QStringLiteral("ID = ") +
                            QString::number(qint64(CDbl(id))));
    }
    // Recommendations, rewritten whole with their classifications.
    connection->Execute(QStringLiteral("delete from ApprovalComment where ") + key);
    // The comments get new ids below, so classifications stored for the old ones must go too. The
    // TableName condition spares the record's classifications in other tables.
    connection->Execute(QStringLiteral("delete from Field_Supp where LogicalRecordSqlKey = ") +
                        modAdoUtilities::SqlLiteral(Variant(key)) + QStringLiteral(" and TableName = 'ApprovalComment'"));
    for (std::size_t r = 0; r < input.recommendations.size(); ++r) {
        const ApprovalInput::Recommendation& rec = input.recommendations[r];
        // Skipped rows still use up their number: texts "A", empty, "B" are stored with Ord 1 and
        // 3, which keeps their grid positions.
        if (rec.text.isEmpty())
            continue;
        // The id is fetched before the insert because the classification below has to name the
        // same row.
        const qint32 id = dd.GetNextKey(QStringLiteral("ApprovalComment"));
        connection->Execute(QStringLiteral("insert into ApprovalComment (ApprovalCommentID, CertificationID, Comment, Ord) "
                                           "values (") +
                            QString::number(id) + QStringLiteral(", ") + ApplyLiteral(certificationId) +
                            QStringLiteral(", ") + modAdoUtilities::SqlLiteral(Variant(rec.text)) + QStringLiteral(", ") +
                            QString::number(r + 1) + QLatin1Char(')'));
        // No letter means "U", and "U" is stored as the absence of a classification, which the
        // delete above has already brought about.
        const QString letter = rec.letter.isEmpty() ? QStringLiteral("U") : rec.letter;
        if (letter != QLatin1String("U") &&
            !dd.SetFieldClassification(connection, QStringLiteral("ApprovalComment"), QStringLiteral("Comment"), key,
                                       QStringLiteral("ApprovalCommentID = ") + QString::number(id), letter))
            throw VbError(VbError::InvalidCall, QStringLiteral("The classification of a recommendation could not be stored."));
        if (rec.text.contains(QLatin1Char('{')) || rec.text.contains(QLatin1Char('}')))
            result.braces = true;
    }
    // Called only when the state really changes. A fresh result is returned on failure so that a
    // braces flag set above does not escape with a store that never happened.
    if (input.approve != approved &&
        !dd.ApproveOrUnapproveLogicalRecord(input.approve, QStringLiteral("Certification"), key, connection, nullptr))
        return ApprovalResult{};   // the dictionary said why
    // Runs after the recommendations' classifications are written, so it can take them into
    // account. Its result is passed on to the caller and is not a sign of failure.
    result.classificationChanged = dd.CalcAppSecurity(QStringLiteral("Certification"), key, connection);
    // Must stay after RefusalIfChangedSinceRead, which needs the timestamp as it was before this
    // store.
    if (!dd.UpdateTimestamp(QStringLiteral("Certification"), key, Variant(), true))
        return ApprovalResult{};   // the dictionary said why
    transaction.Commit();
    // Set only after Commit has returned, so an exception there cannot leave a result that claims
    // success.
    result.stored = true;
    return result;
}
