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

}  // namespace GeometryEditing
