#pragma once
// The map selection of a geographic condition: the layers searched ("|" between layer names), the
// drawn geometry (GML) and the words that describe it.
#include <QString>

class clsGeoselectData
{
public:
    QString Layers;
    QString Geometry;
    QString GeometryDescription;

    // Three fields, each followed by "|"; the "|" between layer names travels as "_+_".
    QString Serialize() const;
    // Reads the three fields from the front of s and removes them. False (s unchanged) when the
    // text ends early.
    bool Unserialize(QStringView& s);
};
