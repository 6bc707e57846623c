#pragma once
// The map benchmarks' Location rows: 10,000 points and circles on a grid of 100 by 100 over 20 by
// 10 degrees, the points on one layer and the circles on another, moved into the map folder.
#include <QString>

#include "map/clsLocationGeometry.h"
#include "map/modRuroDozUtilities.h"
#include "platform/db/Connection.h"

inline void InsertBenchMapLocations(const ConnectionPtr& c, int count, int firstId, const QString& sitesLayer,
                                    const QString& areasLayer)
{
    c->BeginTrans();
    for (int i = 0; i < count; ++i) {
        const double x = -110 + 20.0 * (i % 100) / 100, y = 30 + 10.0 * (i / 100) / 100;
        clsLocationGeometry g;
        if (i % 2) {
            g.GeometryType(clsLocationGeometry::Circle);
            g.AltaGeometry()->MakeEllipse(x, y, 0.05, 0.04, 360, 25);
        } else {
            g.GeometryType(clsLocationGeometry::Point);
            g.AltaGeometry()->AddPoint(x, y);
        }
        c->Execute(QStringLiteral("insert into Location (LocationID, StateCountry, City, LocationType, LayerName, "
                                  "Geometry) values (%1, 'CO', 'Place %2', '%3', '%4', '%5')")
                       .arg(firstId + i)
                       .arg(i)
                       .arg(i % 2 ? "R" : "C", i % 2 ? areasLayer : sitesLayer, g.Gml()));
    }
    c->CommitTrans();
    modRuroDozUtilities::MoveAllLocationGmlToMapDb(c);
}
