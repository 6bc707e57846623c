#pragma once
// A shapefile layer (the main file, its index and its dBASE table) held in memory: features in file
// order, numbered from 1 (the "Gid"), columns found by name without regard to case. Files from
// outside are checked against their sizes before shapelib reads them, and their counts are capped,
// so a damaged or hostile file ends in a message, not a crash. Saving writes new files beside the
// old ones and renames them into place; Z and M values read as 2D.
#include <QList>
#include <QString>
#include <QVariant>

#include "platform/mapkit/Geometry.h"

namespace mapkit {

enum atColumnDataType { atGeometry = 1, atInteger = 3, atDouble = 5, atLogical = 7, atChar = 8 };

struct ColumnDef {
    QString name;
    int type = atChar;
    int size = 0;        // bytes of a text or number column in the table (texts are UTF-8)
    int precision = 0;
    int scale = 0;       // decimals of a number column
};

struct Feature {
    GeometryPtr geometry;
    QVariantList values;   // one per attribute column; a Null value is QVariant::fromValue(nullptr)
};

// What an outside file may hold at most.
struct ShapeLimits {
    qint64 maxFileBytes = qint64(1) << 31;
    int maxFeatures = 5'000'000;
    int maxPartsPerFeature = 1'000'000;
    qint64 maxPoints = 20'000'000;   // over the whole layer
    int maxColumns = 255;
};

class ShapeLayer
{
public:
    // Writes an empty layer of the kit geometry type (a rectangle layer is a polygon file) with
    // the attribute columns; the columns "GID" and "Geometry" are the kit's and need no entry.
    static bool Create(const QString& shpPath, int geometryType, const QList<ColumnDef>& columns, QString& error);

    bool Open(const QString& shpPath, QString& error, const ShapeLimits& limits = ShapeLimits());
    bool IsValid() const { return m_valid; }
    QString Path() const { return m_path; }
    int GeometryType() const { return m_geometryType; }

    const QList<ColumnDef>& Columns() const { return m_columns; }
    // The attribute column of that name (any case), or -1.
    int ColumnIndex(const QString& name) const;

    int FeatureCount() const { return int(m_features.size()); }
    Feature& FeatureAt(int index) { return m_features[index]; }
    const Feature& FeatureAt(int index) const { return m_features[index]; }
    // The value of a column by name: "Gid" gives the feature number, "Geometry" nothing.
    QVariant Value(int index, const QString& column) const;
    void Append(const Feature& feature) { m_features.append(feature); }
    void Remove(int index) { m_features.removeAt(index); }
    void Clear() { m_features.clear(); }

    // Writes the layer as it stands in memory.
    bool Save(QString& error) const;

private:
    QString m_path;
    bool m_valid = false;
    int m_geometryType = atEmpty;
    int m_shapeType = 0;
    QList<ColumnDef> m_columns;
    QList<Feature> m_features;
};

}  // namespace mapkit
