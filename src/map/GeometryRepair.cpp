/*
 * Clears Location rows whose Geometry text begins with an xi:include element.
 * RepairCorruptGeometryLocations works in one transaction and two passes: rows without a layer are
 * cleared unasked, then rows with a layer are described by MissingGeometryRows and put to the
 * caller's ask function. Its answer decides whether both passes are kept or both undone.
 */
#include "map/GeometryRepair.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "map/modRuroDozUtilities.h"
#include "platform/core/Variant.h"
#include "platform/core/VbError.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"

namespace modRuroDozUtilities {

namespace {

// The Like in the queries only narrows the rows: depending on the database it may ignore letter
// case, while this comparison of the first 11 characters is exact.
bool RepairIsInclude(const RecordsetPtr& rows)
{
    return ddrs::Text(rows, QStringLiteral("Geometry")).left(11) == QLatin1String("<xi:include");
}

}  // namespace

// Reads from the present position to the end and leaves the recordset there, so a caller that
// still needs its place passes a clone.
QList<MissingGeometryRow> MissingGeometryRows(clsDD_Dsp& dd, const RecordsetPtr& rows)
{
    QList<MissingGeometryRow> list;
    for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
        MissingGeometryRow r;
        auto text = [&](const char* field) { return ddrs::Text(rows, QLatin1String(field)); };
        r.sqlId = dd.MakeLogicalRecordSqlId(QStringLiteral("Location"), rows);
        r.sqlKey = dd.MakeSqlKey(QStringLiteral("Location"), rows);
        r.locationId = CLng(ddrs::Value(rows, QStringLiteral("LocationID")));
        // Looked up by the key just made, so sqlKey has to be filled first.
        r.classification = dd.GetHiClassificationOfLogicalRecord(QStringLiteral("Location"), r.sqlKey);
        r.approval = text("Approved");
        r.stateCountry = text("StateCountry");
        r.city = text("City");
        r.latitude = text("Latitude");
        r.longitude = text("Longitude");
        r.radius = text("Radius");
        r.geostationary = text("GeostationaryLongitude");
        r.inclination = text("EquatorialInclination");
        r.period = text("PeriodOfOrbit");
        r.locationType = text("LocationType");
        r.layerName = text("LayerName");
        r.geometry = text("Geometry");
        list.append(r);
    }
    return list;
}

bool RepairCorruptGeometryLocations(clsDD_Dsp& dd, const ConnectionPtr& connection, const MissingGeometryAsk& ask)
{
    if (dd.LogicalRecordToBaseTablename(QStringLiteral("Location")).isEmpty())
        return false;
    bool open = false;
    try {
        const QString select = QStringLiteral("select * from Location where Geometry Like '<xi:include%' And ");
        connection->BeginTrans();
        open = true;
        // The brackets matter: And binds tighter than Or in SQL, so without them rows with an
        // empty LayerName would be selected whatever their Geometry.
        RecordsetPtr loose = ddrs::Open(connection, select + QStringLiteral("(LayerName Is Null Or LayerName = '')"), 1, 3);
        for (; !ddrs::AtEnd(loose); ddrs::MoveNext(loose)) {
            if (!RepairIsInclude(loose))
                continue;
            ddrs::FieldOf(loose, QStringLiteral("Geometry")).SetValue(Null());
            loose->Update();
        }
        ddrs::Close(loose);
        RecordsetPtr listed =
            ddrs::Open(connection, select + QStringLiteral("LayerName Is Not Null And LayerName <> ''"), 1, 3);
        QList<MissingGeometryRow> rows;
        // The clone is read to its end so that the loop below can still walk through listed. The
        // prefix test matches RepairIsInclude, which keeps the rows asked about the same as the
        // rows changed.
        for (const MissingGeometryRow& r : MissingGeometryRows(dd, ddrs::CloneOf(listed)))
            if (r.geometry.left(11) == QLatin1String("<xi:include"))
                rows.append(r);
        if (!rows.isEmpty()) {
            // A true answer stops the repair, and so does a missing ask function. The rollback
            // also restores the rows without a layer that were cleared above.
            if (!ask || ask(rows, false)) {
                ddrs::Close(listed);
                connection->RollbackTrans();
                return false;
            }
            for (; !ddrs::AtEnd(listed); ddrs::MoveNext(listed)) {
                if (!RepairIsInclude(listed))
                    continue;
                ddrs::FieldOf(listed, QStringLiteral("Geometry")).SetValue(Null());
                ddrs::FieldOf(listed, QStringLiteral("LayerName")).SetValue(Null());
                listed->Update();
            }
        }
        ddrs::Close(listed);
        connection->CommitTrans();
        return true;
    } catch (const std::exception& e) {
        // Set only once BeginTrans has succeeded; if that call itself throws, there is nothing to
        // roll back.
        if (open)
            connection->RollbackTrans();
        const auto* vb = dynamic_cast<const VbError*>(&e);
        ReportError(QStringLiteral("RepairCorruptGeometryLocations"),
                    QStringLiteral("Error repairing corrupt location geometries."),
                    vb ? vb->Description() : QString::fromStdString(e.what()));
        return false;
    }
}

}  // namespace modRuroDozUtilities
