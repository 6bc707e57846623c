#pragma once
// The generated map data the map benchmarks share: 10,000 points and circles spread over a box
// of 20 by 10 degrees, and a synthetic coastline of 100,000 vertices.
#include <QList>
#include <cmath>

#include "platform/mapkit/Geometry.h"

inline constexpr int kBenchMapLocations = 10000;

inline QList<mapkit::GeometryPtr> BenchMapFeatures()
{
    QList<mapkit::GeometryPtr> features;
    for (int i = 0; i < kBenchMapLocations; ++i) {
        const double x = -110 + 20.0 * (i % 100) / 100, y = 30 + 10.0 * (i / 100) / 100;
        auto g = mapkit::Geometry::New();
        if (i % 2) {
            g->MakeEllipse(x, y, 0.05, 0.04, 360, 25);
        } else {
            g->SetType(mapkit::atPoint);
            g->AddPoint(x, y);
        }
        features.append(g);
    }
    return features;
}

inline mapkit::GeometryPtr BenchMapCoastline()
{
    auto line = mapkit::Geometry::New(mapkit::atLine);
    for (int i = 0; i < 100000; ++i) {
        const double t = i / 100000.0;
        line->AddPoint(-120 + 40 * t, 35 + 2 * std::sin(t * 400));
    }
    return line;
}
