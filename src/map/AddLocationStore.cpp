/*
 * Finds what a location can be attached to in a certification, prepares new Location rows, and
 * links a location to a station or to the certification's current stage. Records are named by SQL
 * conditions such as "LocationID = 12", which go straight into where clauses or have their number
 * taken out. An empty stage key means that the stage has no row yet: CurrentStageSqlKey returns
 * it, AttachedLocationSqlKeys finds nothing for it, and AttachLocation makes the row.
 * AttachLocation reports a failed check as a refusal text and does its writing inside
 * WriteStampedCertification.
 */
#include "map/AddLocationStore.h"

#include <QDateTime>

#include "approval/ApprovalApply.h"
#include "certification/CertificationWrite.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"
#include "tree/TreeDelete.h"

namespace AddLocationStore {

namespace {

RecordsetPtr AddLocationOpen(const ConnectionPtr& connection, const QString& sql, bool forUpdate)
{
    auto rs = std::make_shared<db::Recordset>();
    // A keyset cursor with optimistic locking is needed for AddNew and Update. Plain reading gets
    // a forward-only, read-only cursor, so such a recordset can be walked just once.
    rs->Open(sql, connection, forUpdate ? db::adOpenKeyset : db::adOpenForwardOnly,
             forUpdate ? db::adLockOptimistic : db::adLockReadOnly, db::adCmdText);
    return rs;
}

qint64 AddLocationKeyValue(const QString& sqlKey, const QString& field)
{
    // For example, "CertificationID = 42" with the field CertificationID gives 42.
    return CLng(clsDD_Dsp::ExtractValueFromSqlKeyByName(sqlKey, field));
}

}  // namespace

QList<Station> CertificationStations(const ConnectionPtr& connection, const QString& certificationSqlKey)
{
    // The key becomes part of the query's text, so it is checked first. A key that fails raises an
    // error here, and this function leaves it to its caller.
    const QString key = clsDD_Dsp::CheckedTableKey(connection, QStringLiteral("Certification"), certificationSqlKey);
    QList<Station> out;
    // The query asks for no order, so a caller must not rely on the sequence of the stations.
    RecordsetPtr rs = AddLocationOpen(connection, QStringLiteral("select StationID, Name from Stations where ") + key, false);
    for (; !rs->IsEOF(); rs->MoveNext())
        out.append({NzStr(rs->Fields(QStringLiteral("Name")).Value()),
                    qint64(CDbl(rs->Fields(QStringLiteral("StationID")).Value()))});
    return out;
}

QString CurrentStageSqlKey(const ConnectionPtr& connection, const QString& certificationSqlKey)
{
    const QString key = clsDD_Dsp::CheckedTableKey(connection, QStringLiteral("Certification"), certificationSqlKey);
    const qint64 id = AddLocationKeyValue(key, QStringLiteral("CertificationID"));
    // The certification holds a stage number, and the join finds the row with that number. If
    // certification 42 is at stage 2 and has row 7 for stage 1 and row 9 for stage 2, the result
    // is "CertificationStageID = 9".
    const Variant stage = modAdoUtilities::ScalarQuery(
        connection, QStringLiteral("select CertificationStage.CertificationStageID from CertificationStage inner join "
                                   "Certification on (CertificationStage.CertificationID = Certification.CertificationID "
                                   "and CertificationStage.Stage = Certification.Stage) where Certification.CertificationID = ") +
                        QString::number(id));
    // The current stage has no row until a first location is attached to it, so finding none is a
    // normal result and not an error.
    if (IsNull(stage) || IsEmpty(stage))
        return QString();
    return QStringLiteral("CertificationStageID = ") + QString::number(qint64(CDbl(stage)));
}

QStringList AttachedLocationSqlKeys(clsDD_Dsp& dd, const ConnectionPtr& connection, bool toStation,
                                    const QString& stageSqlKey, qint64 stationId)
{
    if (toStation) {
        // Zero or less means that no station is chosen, so there is nothing to look up.
        if (stationId <= 0)
            return {};
        return dd.GetChildRecordSqlKeys(QStringLiteral("Stations"), QStringLiteral("StationID = ") + QString::number(stationId),
                                        QStringLiteral("Location"), connection);
    }
    if (stageSqlKey.isEmpty())
        return {};
    return dd.GetChildRecordSqlKeys(QStringLiteral("CertificationStage"), stageSqlKey, QStringLiteral("Location"), connection);
}

RecordsetPtr NewLocationRow(clsDD_Dsp& dd, const ConnectionPtr& connection, QString& sqlKey)
{
    // The condition is never true, so the recordset brings the table's columns but none of its
    // rows, ready for AddNew.
    RecordsetPtr rs = AddLocationOpen(connection, QStringLiteral("select * from Location where 1 = 0"), true);
    rs->AddNew();
    const qint32 id = dd.GetNextKey(QStringLiteral("Location"));
    QDateTime now = Utilities::GmtNow();
    // Cuts the time to whole seconds: 10:15:30.750 becomes 10:15:30, and the date stays.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    rs->Fields(QStringLiteral("LocationID")).SetValue(Variant(id));
    rs->Fields(QStringLiteral("LocationType")).SetValue(Variant(QStringLiteral("C")));
    rs->Fields(QStringLiteral("Timestamp")).SetValue(Variant(now));
    // Not every Location table need have this column, so it is looked up first; setting a field
    // that is not there would fail.
    if (rs->Fields().IndexOf(QStringLiteral("Approved")) >= 0)
        rs->Fields(QStringLiteral("Approved")).SetValue(Variant(QStringLiteral("Unapproved")));
    // The caller gets the key before the row exists in the database. The row is still pending
    // here, and it is stored only when the caller fills in the rest and calls Update.
    sqlKey = QStringLiteral("LocationID = ") + QString::number(id);
    return rs;
}

QString SharedLocationWarning(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& locationSqlKey,
                              const QString& certificationSqlKey)
{
    // Without a certification there is nothing to leave out, and every parent found is listed.
    const QString current = certificationSqlKey.isEmpty()
                                ? QString()
                                : dd.ConvertLogicalRecordSqlKeyToSqlId(certificationSqlKey, QStringLiteral("Certification"),
                                                                       connection);
    RecordsetPtr parents = dd.GetParentLogicalRecords(QStringLiteral("Location"), locationSqlKey, connection);
    QStringList lines;
    // A null recordset is treated like an empty one and gives no warning.
    for (; parents && !parents->IsEOF(); parents->MoveNext()) {
        const QString sqlId = dd.MakeLogicalRecordSqlId(QStringLiteral("Certification"), parents);
        // The certification being edited is no surprise to the user, so it is skipped, as is a
        // parent without an ID. With parents A and B and A as the current one, only B is listed;
        // with A alone the result is empty, which means no warning.
        if (sqlId.isEmpty() || sqlId == current)
            continue;
        lines << QStringLiteral("    ") + dd.SqlIdToDisplayId(sqlId);
    }
    if (lines.isEmpty())
        return QString();
    return QStringLiteral("WARNING: Modifying this Location record will impact the following Certification records:") +
           QStringLiteral("\r\n\r\n") + lines.join(QStringLiteral("\r\n"));
}

bool MayChange(clsDD_Dsp& dd, const ConnectionPtr& connection, const clsAccessRights* rights, const QString& entity,
               const QString& logicalRecord, const QString& sqlKey, QString& refusal)
{
    // Uses the same check as deleting in the tree, so both places refuse a change for the same
    // reasons.
    return TreeDelete::MayChange(dd, connection, rights, entity, logicalRecord, sqlKey, refusal);
}

AttachResult AttachLocation(clsDD_Dsp& dd, const ConnectionPtr& connection, const clsAccessRights* rights,
                            const QString& certificationSqlKey, const QString& stageSqlKey, qint64 stationId,
                            const QString& locationSqlKey)
{
    AttachResult result;
    // Set at the start, so that a refused or failed call hands back the stage key it was given.
    result.stageSqlKey = stageSqlKey;
    QString key;
    QString location;
    // A malformed key raises a VbError, which is turned into a refusal the caller can show. Errors
    // from the later steps are not caught here.
    try {
        key = clsDD_Dsp::CheckedTableKey(connection, QStringLiteral("Certification"), certificationSqlKey);
        location = clsDD_Dsp::CheckedTableKey(connection, QStringLiteral("Location"), locationSqlKey);
    } catch (const VbError& e) {
        result.refusal = e.Description();
        return result;
    }
    // The approval window's rule for the certification (certifiers change approved ones, review
    // engineers the others), then the write rights of the entities.
    result.refusal = ApprovalRefusal(dd, connection, key, IsCertificationApproved(connection, key));
    if (!result.refusal.isEmpty())
        return result;
    // A station ID above zero selects the station road, here for the rights and below for the
    // table written. The two tests must stay alike, or the rights of one entity would be checked
    // for a write to the other.
    const QString entity = stationId > 0 ? QStringLiteral("Station Location") : QStringLiteral("Stage Location");
    if (!MayChange(dd, connection, rights, entity, QStringLiteral("Certification"), key, result.refusal))
        return result;
    const qint64 certificationId = AddLocationKeyValue(key, QStringLiteral("CertificationID"));
    const qint64 locationId = AddLocationKeyValue(location, QStringLiteral("LocationID"));
    // The station must belong to this certification. If station 5 belongs to certification 8,
    // attaching it under 42 counts 0 rows and is refused before anything is written.
    if (stationId > 0 &&
        CLng(modAdoUtilities::ScalarQuery(connection, QStringLiteral("select count(*) from Stations where StationID = %1 "
                                                                     "and CertificationID = %2")
                                                          .arg(stationId)
                                                          .arg(certificationId))) == 0) {
        result.refusal = QStringLiteral("The station is not one of this certification's stations.");
        return result;
    }
    // The write changes these local copies, and they reach the result only after it was stored.
    QString stageKey = stageSqlKey;
    bool changed = false;
    // Both link tables have the same shape apart from their key and parent columns, so one
    // function fills either. Each link is entered as accepted and as added by a certifier.
    const auto addLink = [&](const QString& table, const QString& idField, qint32 id, const QString& parentField,
                             qint64 parentId) {
        RecordsetPtr rs = AddLocationOpen(connection, QStringLiteral("select * from ") + table + QStringLiteral(" where 1 = 0"), true);
        rs->AddNew();
        rs->Fields(idField).SetValue(Variant(id));
        rs->Fields(parentField).SetValue(Variant(parentId));
        rs->Fields(QStringLiteral("LocationID")).SetValue(Variant(locationId));
        rs->Fields(QStringLiteral("Accepted")).SetValue(Variant(true));
        rs->Fields(QStringLiteral("AddedByCertifier")).SetValue(Variant(true));
        rs->Update();
    };
    // The link, a new stage row and the security calculation run in one callback, and its true
    // return reports success to the surrounding write. Changes that belong to attaching should
    // stay inside it.
    result.stored = WriteStampedCertification(
        dd, connection, key,
        [&] {
            if (stationId > 0) {
                addLink(QStringLiteral("StationLocation"), QStringLiteral("StationLocationID"),
                        dd.GetNextKey(QStringLiteral("StationLocation")), QStringLiteral("StationID"), stationId);
            } else {
                if (stageKey.isEmpty()) {
                    // The certification's first location for its current stage makes the stage's row.
                    const Variant stage = modAdoUtilities::ScalarQuery(
                        connection, QStringLiteral("select Stage from Certification where CertificationID = ") +
                                        QString::number(certificationId));
                    // With certification 42 at stage 2 and 9 as the next key, the row is 9, 42, 2
                    // and the key becomes "CertificationStageID = 9".
                    const qint32 stageId = dd.GetNextKey(QStringLiteral("CertificationStage"));
                    connection->Execute(QStringLiteral("insert into CertificationStage (CertificationStageID, "
                                                       "CertificationID, Stage) values (%1, %2, %3)")
                                            .arg(stageId)
                                            .arg(certificationId)
                                            .arg(CLng(stage)));
                    stageKey = QStringLiteral("CertificationStageID = ") + QString::number(stageId);
                }
                // The number is read back from the key text, so a stage just made and one passed
                // in by the caller take the same path. The stage row has to exist before this link
                // points to it.
                addLink(QStringLiteral("StageLocation"), QStringLiteral("StageLocationID"),
                        dd.GetNextKey(QStringLiteral("StageLocation")), QStringLiteral("CertificationStageID"),
                        AddLocationKeyValue(stageKey, QStringLiteral("CertificationStageID")));
            }
            // Comes after the link is written, so the calculation can take the new location into
            // account.
            changed = dd.CalcAppSecurity(QStringLiteral("Certification"), key, connection);
            return true;
        },
        QStringLiteral("The location could not be added."));
    // If nothing was stored, the caller does not receive the key of a stage row made during the
    // attempt, nor a changed classification.
    if (result.stored) {
        result.classificationChanged = changed;
        result.stageSqlKey = stageKey;
    }
    return result;
}

}  // namespace AddLocationStore
