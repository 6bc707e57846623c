#pragma once
// Reading a shapefile from outside: the main file, its index and its table are checked against
// their sizes (counts, record offsets and lengths, part offsets, the table's record length) before
// shapelib reads them, and every coordinate must be finite.
#include <QList>
#include <QString>

#include "platform/mapkit/ShapeLayer.h"

namespace mapkit {

struct ShapeFileContents {
    int shapeType = 0;      // shapelib's type of the main file
    int geometryType = 0;   // the kit's
    QList<ColumnDef> columns;
    QList<Feature> features;
};

bool ReadCheckedShapeFile(const QString& shpPath, const ShapeLimits& limits, ShapeFileContents& contents,
                          QString& error);

// The file beside `path` with the same base name and that extension, found without regard to
// case (the spelling given, or in capitals, without reading the folder); the spelling given when
// there is none.
QString ShapeSibling(const QString& path, const QString& extension);

}  // namespace mapkit
