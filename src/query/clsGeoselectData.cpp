/*
 * Turns the three selection texts into escaped fields and back, in the order layers, geometry,
 * description.
 */
#include "query/clsGeoselectData.h"

#include "query/QueryText.h"

QString clsGeoselectData::Serialize() const
{
    return QueryText::Escape(Layers) + u'|' + QueryText::Escape(Geometry) + u'|' +
           QueryText::Escape(GeometryDescription) + u'|';
}

bool clsGeoselectData::Unserialize(QStringView& s)
{
    QueryText::Reader r(s);
    // Locals hold the fields until all three are read, so a failure alters no member.
    QString layers, geometry, description;
    if (!r.TakeText(layers) || !r.TakeText(geometry) || !r.TakeText(description))
        return false;
    Layers = layers;
    Geometry = geometry;
    GeometryDescription = description;
    s = r.Rest();
    return true;
}
