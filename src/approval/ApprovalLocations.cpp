/*
 * Loads a certification's stage and station locations, builds the location column for a list of
 * station pairs, and removes single locations. LoadApprovalLocations turns the database rows into
 * ApprovalLocationRow values, and ApprovalLocationColumn works on those in memory without further
 * queries. RemoveApprovalLocation uses the ids in such a row to choose the table, then passes its
 * delete to StampCertificationForLocation. That method checks the user's rights and runs the write
 * and the classification update through WriteStampedCertification.
 */
#include "approval/ApprovalLocations.h"

#include "approval/ApprovalApply.h"
#include "certification/CertificationWrite.h"
#include "certification/LinkModeViews.h"
#include "controls/frmUnitsConverter.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"
#include "shell/DictionaryUnitsLink.h"

#include <QSet>

namespace {

// Null and Empty read as false, so CBool sees only real values.
bool LocationFlag(const Variant& v) { return !IsNull(v) && !IsEmpty(v) && CBool(v); }
// The union query fills the id a row lacks with 0. Later code tests only for Null and Empty, so a
// 0 left in stageLocationId would make a station location look like a stage location.
Variant NullIfZero(const Variant& v) { return IsNull(v) || IsEmpty(v) || CDbl(v) == 0 ? Null() : v; }

QString ApprovalLocationsSql(const QString& key)
{
    // The union matches columns by position, so both halves must list theirs in the same order.
    // The first half takes only the stage the certification is in now and gives StationID 0. With
    // "union all", a location used by two stations yields two rows. The keys get an alias because
    // CertificationID occurs in more than one joined table.
    return QStringLiteral(
               "select 0 as StationLocationID, StageLocation.StageLocationID, 0 as StationID, StageLocation.Accepted, "
               "'' as Name, StageLocation.AddedByCertifier, Location.* from ((Certification inner join "
               "CertificationStage on Certification.CertificationID = CertificationStage.CertificationID and "
               "Certification.Stage = CertificationStage.Stage) inner join StageLocation on "
               "CertificationStage.CertificationStageID = StageLocation.CertificationStageID) inner join Location on "
               "StageLocation.LocationID = Location.LocationID where ") +
           clsDD_Dsp::AddAliasToSqlKey(key, QStringLiteral("Certification")) +
           QStringLiteral(
               " union all select StationLocation.StationLocationID, 0 as StageLocationID, Stations.StationID, "
               "StationLocation.Accepted, Stations.Name, StationLocation.AddedByCertifier, Location.* from (Stations "
               "inner join StationLocation on Stations.StationID = StationLocation.StationID) inner join Location on "
               "StationLocation.LocationID = Location.LocationID where ") +
           clsDD_Dsp::AddAliasToSqlKey(key, QStringLiteral("Stations")) + QStringLiteral(" order by Name, City, StateCountry");
}

// One side's accepted locations: the texts once each in grid order, and the highest level.
struct StationLocationList {
    QStringList texts;
    // Remains 0 when the station has no accepted location, and is the floor for the maximum.
    qint32 level = 0;
};

StationLocationList AcceptedLocationsOf(const std::vector<ApprovalLocationRow>& locations, const Variant& stationId)
{
    StationLocationList list;
    // A pair may lack a station on one side; that side then gets no texts and level 0.
    if (IsNull(stationId) || IsEmpty(stationId))
        return list;
    const qint64 id = qint64(CDbl(stationId));
    for (const ApprovalLocationRow& l : locations) {
        // Stage locations carry stationId 0, so they do not match a station with a nonzero id.
        if (l.stationId != id || !l.accepted)
            continue;
        if (!list.texts.contains(l.shortText))
            list.texts << l.shortText;
        // Raised even when the text was already listed: two accepted rows reading "Oslo" with
        // levels 1 and 2 give one text and level 2.
        list.level = std::max(list.level, l.level);
    }
    return list;
}

// Two missing stations are the same and a missing one differs from any id. CDbl is reached only
// when both are known.
bool SameStation(const Variant& a, const Variant& b)
{
    const bool nullA = IsNull(a) || IsEmpty(a);
    const bool nullB = IsNull(b) || IsEmpty(b);
    return nullA == nullB && (nullA || CDbl(a) == CDbl(b));
}

}  // namespace

std::vector<ApprovalLocationRow> LoadApprovalLocations(clsDD_Dsp& dd, const ConnectionPtr& connection,
                                                       frmUnitsConverter& converter, const QString& certificationSqlKey)
{
    const QString key = clsDD_Dsp::CheckedTableKey(connection, QStringLiteral("Certification"), certificationSqlKey);
    // All later reads use column names, so the names in the query must match those asked for
    // below.
    RecordsetPtr rs = ddrs::OpenReadOnly(connection, ApprovalLocationsSql(key));
    std::vector<ApprovalLocationRow> rows;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        ApprovalLocationRow r;
        r.locationId = qint64(CDbl(ddrs::Value(rs, QStringLiteral("LocationID"))));
        // Exactly one of these two ids is expected to survive: a station location row has 0 as its
        // StageLocationID, which becomes Null, and a stage location row the reverse.
        r.stationLocationId = NullIfZero(ddrs::Value(rs, QStringLiteral("StationLocationID")));
        r.stageLocationId = NullIfZero(ddrs::Value(rs, QStringLiteral("StageLocationID")));
        r.stationId = qint64(CDbl(ddrs::Value(rs, QStringLiteral("StationID"))));
        r.accepted = LocationFlag(ddrs::Value(rs, QStringLiteral("Accepted")));
        r.addedByCertifier = LocationFlag(ddrs::Value(rs, QStringLiteral("AddedByCertifier")));
        r.station = ddrs::Text(rs, QStringLiteral("Name"));
        const QVariantMap location = DictionaryUnitsLink::RowOf(rs);
        // The same row is formatted twice: the short form is what the location column lists, the
        // other is kept as the description.
        r.shortText = converter.LocationToDisplayString(location, true);
        r.description = converter.LocationToDisplayString(location, false);
        // A stage location has no station to classify, so its stationLevel keeps the default.
        if (r.stationId != 0)
            r.stationLevel = dd.GetCachedItemClassification(
                QStringLiteral("Stations"), QStringLiteral("StationID = ") + QString::number(r.stationId), QStringLiteral("Name"));
        // This is the highest classification within the Location record, kept apart from the level
        // of the station's name.
        r.level = dd.GetHiClassificationOfLogicalRecord(QStringLiteral("Location"),
                                                        QStringLiteral("LocationID = ") + QString::number(r.locationId));
        rows.push_back(std::move(r));
    }
    ddrs::Close(rs);
    return rows;
}

// Returns one cell for each station pair, in the same order, with the first of the pair as the Tx
// side and the second as the Rx side.
std::vector<ApprovalLocationCell> ApprovalLocationColumn(const std::vector<ApprovalLocationRow>& locations,
                                                         const std::vector<std::pair<Variant, Variant>>& stations)
{
    std::vector<ApprovalLocationCell> cells;
    cells.reserve(stations.size());
    StationLocationList tx;
    StationLocationList rx;
    // Lives outside the loop so that a row with the same stations as the one before reuses the
    // finished cell.
    ApprovalLocationCell cell;
    for (std::size_t i = 0; i < stations.size(); ++i) {
        // The test for i == 0 must come first, since it keeps stations[i - 1] from being read on
        // the first row. For the pairs (5,7), (5,7), (5,9), row 0 looks up both sides, row 1
        // neither and row 2 only the Rx side. Only neighbours are compared, so a station that
        // returns later is looked up again.
        const bool txChanged = i == 0 || !SameStation(stations[i].first, stations[i - 1].first);
        const bool rxChanged = i == 0 || !SameStation(stations[i].second, stations[i - 1].second);
        if (txChanged)
            tx = AcceptedLocationsOf(locations, stations[i].first);
        if (rxChanged)
            rx = AcceptedLocationsOf(locations, stations[i].second);
        if (txChanged || rxChanged) {
            cell.text = LinkModeViews::StationLocationLines(tx.texts, rx.texts);
            // The cell shows both sides' texts, so it takes the higher of the two levels: 1 and 3
            // give 3.
            cell.level = std::max(tx.level, rx.level);
        }
        cells.push_back(cell);
    }
    return cells;
}

// Both output pointers may be null. The refusal text is set only when the rights check fails; it
// is left untouched on every other path, including a failed store.
bool StampCertificationForLocation(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& certificationSqlKey,
                                   const std::function<void()>& write, const QString& failure, bool* classificationChanged,
                                   QString* refusal)
{
    // Cleared first, so the caller finds a defined value after a refusal as well.
    if (classificationChanged)
        *classificationChanged = false;
    const QString key = clsDD_Dsp::CheckedTableKey(connection, QStringLiteral("Certification"), certificationSqlKey);
    // The approval state is read afresh from the database, so an approval stored since the window
    // loaded counts.
    const QString why = ApprovalRefusal(dd, connection, key, IsCertificationApproved(connection, key));
    if (!why.isEmpty()) {
        if (refusal)
            *refusal = why;
        return false;
    }
    bool changed = false;
    const bool stored = WriteStampedCertification(
        dd, connection, key,
        [&] {
            // An empty function is allowed and leaves just the classification and the stamp to be
            // updated. The lambda returns true regardless, so write can report a failure only by
            // throwing.
            if (write)
                write();
            // Must follow write, so that the overall classification reflects the locations as they
            // are after it.
            changed = dd.CalcAppSecurity(QStringLiteral("Certification"), key, connection);
            return true;
        },
        failure);
    // The lambda may have set changed before the store failed, so it counts only together with
    // stored.
    if (classificationChanged)
        *classificationChanged = stored && changed;
    return stored;
}

bool RemoveApprovalLocation(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& certificationSqlKey,
                            const ApprovalLocationRow& location, bool* classificationChanged, QString* refusal)
{
    if (classificationChanged)
        *classificationChanged = false;
    QString table;
    QString condition;
    // The stage id is tested first, as in ApplyApproval, so a row with both ids is treated as a
    // stage location.
    if (!IsNull(location.stageLocationId) && !IsEmpty(location.stageLocationId)) {
        table = QStringLiteral("StageLocation");
        condition = QStringLiteral("StageLocationID = ") + modAdoUtilities::SqlLiteral(location.stageLocationId);
    } else if (!IsNull(location.stationLocationId) && !IsEmpty(location.stationLocationId)) {
        table = QStringLiteral("StationLocation");
        condition = QStringLiteral("StationLocationID = ") + modAdoUtilities::SqlLiteral(location.stationLocationId);
    } else {
        // With neither id there is nothing to delete; the caller gets false and the refusal is not
        // filled in.
        return false;
    }
    // The delete is handed over as a function, so it runs only once the rights check has passed.
    // It names the StageLocation or StationLocation row, not the Location row that it refers to.
    return StampCertificationForLocation(
        dd, connection, certificationSqlKey,
        [&] { connection->Execute(QStringLiteral("delete from ") + table + QStringLiteral(" where ") + condition); },
        QStringLiteral("The location could not be removed."), classificationChanged, refusal);
}
