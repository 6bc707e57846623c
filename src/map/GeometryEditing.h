#pragma once
// The rules of the geometry editor that need no window: which point a grid row stands for, the
// copies of a geometry with one point or part inserted, changed or left out, storing a typed
// coordinate into a geometry, the default geometry of a picked type, and which edit buttons apply.
#include <QString>

#include "map/clsLocationGeometry.h"

namespace GeometryEditing {

// A grid row's point: part and point count from 1; point 0 means the row holds no point.
struct PartPoint {
    int part = 0;
    int point = 0;
};

// Row r (1 = the first point row) as part and point, counting through the parts in order; a row
// past the geometry's points gives (0, 0). Row 0 gives part 1, point 0.
PartPoint RowToPartPoint(const mapkit::Geometry& geometry, int row);
// The first and last grid rows of the part of row r (r itself when r holds no point).
int FirstRowOfPart(const mapkit::Geometry& geometry, int row);
int LastRowOfPart(const mapkit::Geometry& geometry, int row);

// New geometries of the source's own type, part by part; the source is not changed.
LocationGeometryPtr CopyGeometryInsertingPoint(const clsLocationGeometry& geometry, int part, int position,
                                               double lat, double lon);
LocationGeometryPtr CopyGeometryUpdatingPoint(const clsLocationGeometry& geometry, int part, int position,
                                              double lat, double lon);
LocationGeometryPtr CopyGeometryDeletingPoint(const clsLocationGeometry& geometry, int part, int position);
LocationGeometryPtr CopyGeometryDeletingPart(const clsLocationGeometry& geometry, int part);
LocationGeometryPtr CopyGeometryUpdatingPart(const clsLocationGeometry& geometry, int part,
                                             const mapkit::Geometry& newPart);

// Stores a coordinate (and a circle's radius in km) into the point; may replace the geometry by a
// new object (lines and polygons), so the caller keeps the returned one.
LocationGeometryPtr SetPointCoordinates(const LocationGeometryPtr& geometry, int part, int point, double lat,
                                        double lon, double radiusKm);

// A circle's radius in km: from its centre to the top of its box.
double CircleRadiusKm(const clsLocationGeometry& circle);
// The distance in km from (clat, clon) to (lat, lon), north and east apart on the sphere.
double DistanceKm(double clat, double clon, double lat, double lon);

// The geometry a user's pick of a type starts with (all points at 0, 0).
LocationGeometryPtr DefaultGeometryOfType(int code);

// Which of "Add", "Ins", "Del", "Part..." and "&Apply" are enabled for the current row.
struct EditButtons {
    bool add = false;
    bool insert = false;
    bool remove = false;
    bool part = false;
    bool apply = false;
    bool operator==(const EditButtons&) const = default;
};
EditButtons EnabledButtons(const clsLocationGeometry& geometry, int currentRow, bool readOnly);

// The part and polygon texts: the GML of one polygon part as the clipboard carries it, and the
// reading of such a text from outside (refused texts give an empty geometry and the reason).
QString PartToGml(const clsLocationGeometry& geometry, int part);
LocationGeometryPtr PartFromGml(const QString& text, QString& error);

// Positions taken from the map, whose view runs on beyond 180 degrees east and west: a longitude
// there is the same meridian a whole turn away, folded into -180..180 (193.6 is -166.4).
double FoldLongitude(double lon);
// A shape drawn on the map as a location can hold it: moved by whole turns of longitude so that
// every point lies between 180 W and 180 E (an unmoved copy when it does already). nullptr with the
// user's reason when no turn brings it there (it crosses the 180 degree meridian) or when it reaches
// beyond a pole.
mapkit::GeometryPtr ShapeOnTheGlobe(const mapkit::Geometry& shape, QString& refusal);
// The same for a location's geometry: the geometry itself when it lies on the globe already, a
// moved copy, or nullptr with the reason. A circle is judged by its centre (its outline moves with
// it). An empty geometry is taken as it is.
LocationGeometryPtr LocationOnTheGlobe(const LocationGeometryPtr& location, QString& refusal);

}  // namespace GeometryEditing
