#pragma once
// The rectangle around the highlighted features of the map window and the views the window zooms
// to from it. Empty it is inverted (XMin 180, YMin 90, XMax -180, YMax -90), so the first feature
// sets all four sides.
#include <optional>

#include "platform/mapkit/Geometry.h"

struct MapBox {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool operator==(const MapBox&) const = default;
};

class MapSelectionExtent
{
public:
    MapSelectionExtent() { Clear(); }

    void Clear() { m_box = {180, 90, -180, -90}; }
    // Widens each side independently to take in the box.
    void Extend(const MapBox& box);
    // Widens by the geometry's bounding values; a geometry without points changes nothing.
    void Extend(const mapkit::Geometry& geometry);
    const MapBox& Box() const { return m_box; }

    // "Current Selection": the extent itself, or nothing for an empty or flat extent.
    std::optional<MapBox> ZoomToSelection() const;
    // Nothing highlighted since it was emptied.
    bool IsEmpty() const { return m_box.xMin > m_box.xMax || m_box.yMin > m_box.yMax; }
    // After a select: the smallest view that holds both the current view and the extent, or
    // nothing when that is flat; the extent itself keeps bounding the selection alone. A single
    // point outside the view is centred in a view of the same size instead (widening to it could
    // make a view of half the world); one inside leaves the view as it is.
    std::optional<MapBox> ZoomToIncludeSelection(const MapBox& currentView) const;

private:
    MapBox m_box;
};
