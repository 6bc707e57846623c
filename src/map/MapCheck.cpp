// The map check: Location rows whose feature is missing or of the wrong kind, and features of the
// location layers that no Location row owns. It changes nothing.
#include <QSet>

#include "dictionary/RecordsetAccess.h"
#include "map/MapLayerFiles.h"
#include "map/modRuroDozUtilities.h"
#include "platform/core/Variant.h"
#include "platform/core/VbError.h"
#include "platform/db/Recordset.h"
#include "shared/DialogService.h"
#include "shared/IniFile.h"
#include "shared/clsWaitWindow.h"

namespace modRuroDozUtilities {

namespace {

// The location layers of the map settings, in their order.
QStringList CheckLocationLayers()
{
    IniFile ini = IniFile().Snapshot();
    ini.SectionName(QStringLiteral("Map"));
    // The text is read as a number and held between 0 and 10000, so "-3" gives no layers and an
    // absurd count cannot keep the loop running for long.
    const int count = std::clamp(int(Val(ini.ReadString(QStringLiteral("LayerCount"), QStringLiteral("0")))), 0, 10000);
    QStringList layers;
    for (int i = 1; i <= count; ++i) {
        ini.SectionName(QStringLiteral("MapLayers"));
        const QString name = ini.ReadString(QStringLiteral("Layer") + QString::number(i), QString());
        // A gap in the numbering is skipped and the later layers are still read.
        if (name.isEmpty())
            continue;
        ini.SectionName(QStringLiteral("MapLayer_") + name);
        // Only layers marked selectable count as location layers, and the text must be exactly
        // "True".
        if (ini.ReadString(QStringLiteral("SelectableEnabled"), QStringLiteral("False")) == QLatin1String("True"))
            layers << name;
    }
    return layers;
}

}  // namespace

// Works in two passes. The first goes through the Location rows, compares each named layer's
// feature with the row and gathers the LocationIDs. The second goes through the features of the
// location layers and looks their IDs up in that set.
void CheckMapDatabase(const ConnectionPtr& connection)
{
    clsWaitWindow wait;
    try {
        RecordsetPtr rows = ddrs::Open(connection, QStringLiteral("Location"), 0, 1, true);
        wait.CreateWaitWindow(1, int(rows->RecordCount()), QStringLiteral("Checking for missing Location geometries..."),
                              QString(), QString());
        // One session serves both passes, so a layer opened for a row is at hand again for the
        // orphan pass. It is not saved anywhere here.
        MapLayerSession session;
        QSet<qint32> ids;
        bool canceled = false;
        for (int position = 1; !ddrs::AtEnd(rows) && !canceled; ddrs::MoveNext(rows), ++position) {
            const QVariant id = ddrs::Value(rows, QStringLiteral("LocationID"));
            // The ID is gathered even for rows without a layer. A feature therefore counts as
            // owned when some row has its LocationID, whichever layer that row names.
            if (!IsNull(id))
                ids.insert(CLng(id));
            const QString layer = ddrs::Text(rows, QStringLiteral("LayerName"));
            if (!layer.isEmpty()) {
                const int expected = LocationTypeToGeometryType(ddrs::Text(rows, QStringLiteral("LocationType")));
                QString label;
                const LocationGeometryPtr g = GetLocationRecordGeometry(rows, label, false, &session);
                // A row whose GML never reached its layer is out of step too, whatever its type.
                const QString gml = ddrs::Text(rows, QStringLiteral("Geometry"));
                // Text starting with "<xi:include" does not count as GML that waits to be added.
                const bool waiting = !gml.isEmpty() && !gml.startsWith(QLatin1String("<xi:include"));
                // No geometry at all reads as type 0. The kind is compared as well as the
                // presence, so a row of type "C" whose layer holds a line for it is reported too.
                if ((g ? g->GeometryType() : 0) != expected || waiting)
                    Dialogs().MsgBox(QStringLiteral("Location ") + ddrs::Text(rows, QStringLiteral("StateCountry")) +
                                         QStringLiteral(", ") + ddrs::Text(rows, QStringLiteral("City")) +
                                         QStringLiteral(" has an empty, missing, or incorrect geometry in map layer ") + layer,
                                     vbOKOnly);
            }
            canceled = wait.UpdateWaitWindow(position);
        }
        ddrs::Close(rows);
        wait.CloseWaitWindow();
        // Stopping here matters: after a canceled first pass the set is incomplete, and the second
        // would report features as orphaned whose rows had simply not been read.
        if (canceled)
            return;
        for (const QString& name : CheckLocationLayers()) {
            QString error;
            mapkit::ShapeLayer* layer = session.Open(name, error);
            // A layer that cannot be opened is reported, and the check goes on with the next one.
            if (!layer) {
                Dialogs().MsgBox(QStringLiteral("The map layer ") + name + QStringLiteral(" could not be checked.\r\n\r\n") +
                                     error,
                                 vbExclamation);
                continue;
            }
            // Each layer gets its own wait window, counted by its features.
            wait.CreateWaitWindow(1, layer->FeatureCount(), QStringLiteral("Checking for orphaned geometries..."),
                                  QString(), QString());
            for (int i = 0; i < layer->FeatureCount() && !canceled; ++i) {
                if (!ids.contains(MapFeatureLocationId(*layer, i)))
                    Dialogs().MsgBox(QStringLiteral("Geometry labeled ") + NzStr(layer->Value(i, QStringLiteral("Label"))) +
                                         QStringLiteral(" in layer ") + name + QStringLiteral(" is orphaned."),
                                     vbOKOnly);
                // Progress counts from 1 while the feature index counts from 0.
                canceled = wait.UpdateWaitWindow(i + 1);
            }
            wait.CloseWaitWindow();
            // Leaves the loop over the layers; the inner loop ends by its own condition.
            if (canceled)
                break;
        }
    } catch (const std::exception& e) {
        // The check changes nothing: it ends with its message, and the program goes on.
        wait.CloseWaitWindow();
        const auto* vb = dynamic_cast<const VbError*>(&e);
        Dialogs().MsgBox(QStringLiteral("Error checking the map database.\r\n\r\n") +
                             (vb ? vb->Description() : QString::fromStdString(e.what())),
                         vbExclamation, QStringLiteral("Error in module modRuroDozUtilities.CheckMapDatabase"));
    }
}

}  // namespace modRuroDozUtilities
