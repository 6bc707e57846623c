/*
 * Puts the questions that can stop OK and then carries an edited location into the database.
 * CheckOk, CheckPicked and ConfirmEdit write nothing and only answer whether to go on, while
 * StoreEditedLocation does the writing. No state is kept between calls: the layer and GML the
 * caller noted at the start are the baseline for every edit test, and LocationEdited makes that
 * test for both the question and the store. The store goes from cheap to costly: unchanged input,
 * rights, then a transaction with the stamp check, the row and its timestamp, and last the
 * broadcast.
 */
#include "map/MapLocationStore.h"

#include "map/MapLayerFiles.h"

#include "dictionary/DictionarySeams.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/GridEditorStore.h"
#include "map/MapGeoSelect.h"
#include "map/modRuroDozUtilities.h"
#include "platform/db/Recordset.h"
#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"

namespace MapLocationStore {

// The order of the tests decides which message the user sees, since the first failure returns. A
// polygon is judged before emptiness, and emptiness before the layer.
bool CheckOk(int mode, const clsLocationGeometry& geometry, const QString& chosenLayer)
{
    if (mode == ModeQuery) {
        QString message;
        if (!MapGeoSelect::CheckGeometryPointLimit(geometry, &message)) {
            Dialogs().MsgBox(message, vbOKOnly);
            return false;
        }
    }
    // Display and the two pick modes pass here untested; query mode gets this far only when its
    // point limit held.
    if (mode != ModeCreate && mode != ModeEdit)
        return true;
    if (geometry.GeometryType() == clsLocationGeometry::LinearRing && !geometry.PolyNonZero()) {
        Dialogs().MsgBox(QStringLiteral("ERROR: You need to have at least 3 non zero Lat and Long points for a Polygon."),
                         vbOKOnly);
        return false;
    }
    // The answer ends the check, so a location accepted without geometry is not asked for a layer.
    // No is the default button, and anything but Yes keeps the window open.
    if (geometry.GeometryType() == clsLocationGeometry::Empty)
        return Dialogs().MsgBox(QStringLiteral("WARNING: You have not specified any geometry for the location.\r\n\r\n"
                                               "If you click Yes, the Location will not appear on the map.\r\n\r\n"
                                               "Store this location without a geometry?"),
                                vbYesNo | vbQuestion | vbDefaultButton2) == vbYes;
    if (chosenLayer.isEmpty()) {
        Dialogs().MsgBox(QStringLiteral("You must select a layer for the location."), vbOKOnly);
        return false;
    }
    return true;
}

bool CheckPicked(int mode, const QString& pickedKey)
{
    if ((mode != ModePick && mode != ModePickOnly) || !pickedKey.isEmpty())
        return true;
    Dialogs().MsgBox(QStringLiteral("No location selected.  Click on a location in the Locations grid or click Cancel."),
                     vbOKOnly);
    return false;
}

bool LocationEdited(const QString& chosenLayer, const QString& gml, const QString& initialLayer,
                    const QString& initialGml)
{
    // Both comparisons are exact and by text: a layer name differing only in case, or the same
    // shape written as different GML, counts as an edit.
    return chosenLayer != initialLayer || gml != initialGml;
}

bool ConfirmEdit(const QString& chosenLayer, const QString& gml, const QString& initialLayer,
                 const QString& initialGml)
{
    if (!LocationEdited(chosenLayer, gml, initialLayer, initialGml))
        return true;
    return Dialogs().MsgBox(QStringLiteral("WARNING: You have changed the layer or geometry of this location.\r\n\r\n"
                                           "Store changes?"),
                            vbOKCancel | vbQuestion) == vbOK;
}

QString RightsRefusal()
{
    return QStringLiteral("This location is approved or you lack write access to locations: its map layer and "
                          "geometry were not changed.");
}

QString ChangedSinceRead(const StoreContext& context, const QString& locationKey,
                         const std::optional<QString>& readStamp)
{
    // An empty string means no refusal, so without a dictionary nothing is reported as changed.
    if (!context.dd)
        return QString();
    return context.dd->RefusalIfChangedSinceRead(QStringLiteral("Location"), locationKey, readStamp);
}

StoreResult StoreEditedLocation(const StoreContext& context, const QString& locationKey, const QString& chosenLayer,
                                const QString& gml, const QString& initialLayer, const QString& initialGml,
                                const std::optional<QString>& readStamp)
{
    // An empty initial layer marks a location that has no feature yet. It needs both a geometry
    // and a layer to get one: with GML but no chosen layer the result is Unchanged, with both the
    // store goes on. A location that has a feature goes on as soon as either value differs.
    const bool noFeature = initialLayer.isEmpty();
    if (noFeature ? gml.isEmpty() || chosenLayer.isEmpty()
                  : !LocationEdited(chosenLayer, gml, initialLayer, initialGml))
        return StoreResult::Unchanged;
    const GridEditorStore::Target target{context.dd, context.connection, context.rights, QStringLiteral("Location"),
                                         QStringLiteral("Location"), QStringLiteral("Location")};
    // Rights are settled before BeginTrans, so a refusal has nothing to roll back.
    if (!GridEditorStore::MayWrite(target, locationKey)) {
        Dialogs().MsgBox(RightsRefusal(), vbExclamation);
        return StoreResult::Refused;
    }
    const ConnectionPtr& connection = context.connection;
    RecordsetPtr row;
    // BeginTrans has its own try because the handler further down rolls back, and here no
    // transaction has started yet.
    try {
        connection->BeginTrans();
    } catch (const std::exception& e) {
        modRuroDozUtilities::ReportError(QStringLiteral("StoreEditedLocation"),
                                         QStringLiteral("Unable to store the location."), QString::fromUtf8(e.what()));
        return StoreResult::Failed;
    }
    bool stored = false;
    try {
        // Checked inside the transaction: nobody stores the location between the check and the write.
        const QString changed = ChangedSinceRead(context, locationKey, readStamp);
        if (!changed.isEmpty()) {
            // Rolled back before the message box, so the transaction does not stay open while the
            // user reads.
            connection->RollbackTrans();
            Dialogs().MsgBox(changed, vbExclamation);
            return StoreResult::Refused;
        }
        // The key passes the dictionary's check before it reaches SQL.
        row = context.dd->GetLogicalRecordBySqlKey(locationKey, QStringLiteral("Location"), connection, true);
        // When no row has the key, stored stays false and the transaction is rolled back as
        // Failed.
        if (row && !row->IsEOF()) {
            if (noFeature) {
                // Layer and geometry are put into the row first, as AddLocationRecord is handed
                // only the row and its LocationID.
                row->Fields(QStringLiteral("LayerName")).SetValue(Variant(MapLayerFiles::LayerSpelling(chosenLayer)));
                row->Fields(QStringLiteral("Geometry")).SetValue(Variant(gml));
                stored = modRuroDozUtilities::AddLocationRecord(row, CLng(row->Fields(QStringLiteral("LocationID")).Value()));
            } else if (gml != initialGml) {
                // Covers a new geometry with or without a new layer, since the chosen layer goes
                // along. The last branch is therefore reached only when the layer alone differs.
                stored = modRuroDozUtilities::UpdateLocationRecord(row, QStringLiteral("Geometry"), gml, chosenLayer);
            } else {
                stored = modRuroDozUtilities::UpdateLocationRecord(row, QStringLiteral("LayerName"), chosenLayer,
                                                                   QString());
            }
        }
        // The row is saved before its timestamp is renewed, and a failed timestamp clears stored
        // again, so the row's change is undone with it.
        if (stored) {
            row->Update();
            stored = context.dd->UpdateTimestamp(QStringLiteral("Location"), locationKey, Variant(), true);
        }
        modAdoUtilities::ReleaseRecordset(row);
        if (!stored) {
            connection->RollbackTrans();
            return StoreResult::Failed;
        }
        connection->CommitTrans();
    } catch (const std::exception& e) {
        if (row)
            modAdoUtilities::CloseRecordset(row);
        // A rollback that throws must not replace the first error, which is the one reported
        // below.
        try {
            connection->RollbackTrans();
        } catch (const std::exception&) {
            // The transaction ended with the failure itself.
        }
        modRuroDozUtilities::ReportError(QStringLiteral("StoreEditedLocation"),
                                         QStringLiteral("Unable to store the location."), QString::fromUtf8(e.what()));
        return StoreResult::Failed;
    }
    // Runs after the commit, so listeners that read the location again find the new values. The
    // actions pointer may be null, and then nobody is told.
    if (context.actions)
        context.actions->Broadcast(QStringLiteral("BroadcastLogicalRecordRenamed"), QStringLiteral("Location"),
                                   locationKey);
    return StoreResult::Stored;
}

}  // namespace MapLocationStore
