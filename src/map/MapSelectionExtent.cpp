/*
 * Grows a box around the highlighted features and derives zoom views from it. Both Extend
 * overloads end in the same four comparisons, and the zoom methods leave the box as it is.
 */
#include "map/MapSelectionExtent.h"

#include <algorithm>

void MapSelectionExtent::Extend(const MapBox& box)
{
    m_box.xMin = std::min(m_box.xMin, box.xMin);
    m_box.yMin = std::min(m_box.yMin, box.yMin);
    m_box.xMax = std::max(m_box.xMax, box.xMax);
    m_box.yMax = std::max(m_box.yMax, box.yMax);
}

void MapSelectionExtent::Extend(const mapkit::Geometry& geometry)
{
    // Returns early so that the bounds of an empty geometry cannot widen the box.
    if (geometry.PointCount() == 0)
        return;
    // Normalised: a rectangle keeps its corners as drawn.
    const QRectF b = geometry.BoundingBox();
    // In a normalised QRectF top is the smaller y, hence yMin.
    Extend(MapBox{b.left(), b.top(), b.right(), b.bottom()});
}

std::optional<MapBox> MapSelectionExtent::ZoomToSelection() const
{
    if (m_box.xMax > m_box.xMin && m_box.yMax > m_box.yMin)
        return m_box;
    return std::nullopt;
}

std::optional<MapBox> MapSelectionExtent::ZoomToIncludeSelection(const MapBox& currentView) const
{
    if (m_box.xMin == m_box.xMax && m_box.yMin == m_box.yMax) {
        const double x = m_box.xMin, y = m_box.yMin;
        const double w = currentView.xMax - currentView.xMin, h = currentView.yMax - currentView.yMin;
        if (!(w > 0 && h > 0))
            return std::nullopt;
        if (x >= currentView.xMin && x <= currentView.xMax && y >= currentView.yMin && y <= currentView.yMax)
            return std::nullopt;
        // View 0..10 by 0..4 and point (20, 8) give 15..25 by 6..10.
        return MapBox{x - w / 2, y - h / 2, x + w / 2, y + h / 2};
    }
    MapSelectionExtent widened = *this;
    widened.Extend(currentView);
    return widened.ZoomToSelection();
}
