// A second program on the same data folder for the map window's store of an edited location:
// it reads the location as the map window does when it opens, then stores a point at the
// latitude and longitude given, as OK of Display/Edit in Map does for a certifier.
// Arguments: the data folder, the location's key, the latitude, the longitude. Exit code 0 when
// the location was stored.
#include "SecondProgram.h"
#include "dictionary/clsDD_Dsp.h"
#include "map/MapLocationStore.h"
#include "map/modRuroDozUtilities.h"
#include "platform/db/Connection.h"
#include "shared/modKavloUtilities.h"
#include "shell/clsAccessRights.h"

int main(int argc, char** argv)
{
    return RunSecondProgram(argc, argv, 4, [](const QStringList& args) {
        modKavloUtilities::SetDataPath(args[1]);
        auto data = std::make_shared<db::Connection>();
        data->Open(QStringLiteral("Data Source=") + args[1] + QStringLiteral("/KAVLO.mdb;"));
        clsDD_Dsp dd;
        if (!dd.SetConnection(data))
            return 3;
        clsAccessRights rights;
        rights.AddAccessRight(QStringLiteral("Certifier"));
        dd.SetAccessRights(&rights);
        const QString key = args[2];
        const std::optional<QString> stamp = dd.RecordTimestamp(QStringLiteral("Location"), key);
        RecordsetPtr row = dd.GetLogicalRecordBySqlKey(key, QStringLiteral("Location"), data, false);
        if (!row || row->IsEOF())
            return 5;
        QString label;
        const LocationGeometryPtr shown = modRuroDozUtilities::GetLocationRecordGeometry(row, label, true);
        const QString layer = row->Fields(QStringLiteral("LayerName")).Value().toString();
        row->Close();
        clsLocationGeometry point;
        point.GeometryType(clsLocationGeometry::Point);
        point.AltaGeometry()->SetY(args[3].toDouble());
        point.AltaGeometry()->SetX(args[4].toDouble());
        const MapLocationStore::StoreContext context{&dd, data, &rights, nullptr};
        const auto result = MapLocationStore::StoreEditedLocation(context, key, layer, point.Gml(), layer,
                                                                  shown ? shown->Gml() : QString(), stamp);
        return result == MapLocationStore::StoreResult::Stored ? 0 : 6;
    });
}
