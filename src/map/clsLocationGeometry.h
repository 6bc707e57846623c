#pragma once
// The geometry of one Location: the system's own geometry type paired with the kit geometry that
// carries the coordinates (degrees, x the longitude), its form in a map layer, and its GML text,
// the one text form of a geometry wherever one is stored or compared.
#include <QString>
#include <memory>

#include "platform/mapkit/Geometry.h"

class clsLocationGeometry
{
public:
    // The own type codes.
    enum { Empty = 0, Point = 1, LineString = 2, Circle = 3, Box = 4, LinearRing = 5 };

    clsLocationGeometry();

    int GeometryType() const { return m_type; }
    // A new code starts a fresh kit geometry of its kit type; the current code changes nothing.
    void GeometryType(int code);
    void ToolmodeGeometryType(int toolMode) { GeometryType(ToolmodeToGeometryType(toolMode)); }
    int AltaGeometryType() const { return m_geometry->Type(); }
    void AltaGeometryType(int kitType) { GeometryType(AltaTypeToGeometryType(kitType, m_type)); }
    int AltaLayerGeometryType() const { return GeometryTypeToAltaLayerType(m_type); }

    // The held kit geometry itself (not a copy), so an editor changes it in place.
    mapkit::GeometryPtr AltaGeometry() const { return m_geometry; }
    void AltaGeometry(const mapkit::GeometryPtr& geometry) { AltaLayerGeometry(geometry); }
    // A box as its closed five-point ring; other codes the held geometry; nullptr outside 0 to 5.
    mapkit::GeometryPtr AltaLayerGeometry() const;
    void AltaLayerGeometry(const mapkit::GeometryPtr& geometry);

    QString Gml() const;
    // Reads a GML text. A text that is no XML (or is refused) gives an empty geometry; a malformed
    // coordinate throws VbError and leaves this object as it was.
    void Gml(const QString& text);
    bool PolyNonZero() const;

    QString GmlMargin() const { return m_margin; }
    void GmlMargin(const QString& text) { m_margin = text; }
    QString GmlIndent() const { return m_indent; }
    void GmlIndent(const QString& text) { m_indent = text; }
    QString GmlNl() const { return m_nl; }
    void GmlNl(const QString& text) { m_nl = text; }

    std::shared_ptr<clsLocationGeometry> Clone() const;
    // Indexes from 1. Reports a failure ("Error in module clsLocationGeometry...") and leaves the
    // out values as they were.
    void ExtractPointFromGeometry(int partIndex, int pointIndex, double& latitude, double& longitude) const;
    static bool IsGeometryCompatibleWithLayer(int code, int layerGeometryType);

    static int AltaTypeToGeometryType(int kitType, int context);
    static int GeometryTypeToAltaType(int code);
    static int GeometryTypeToAltaLayerType(int code);
    static int ToolmodeToGeometryType(int toolMode);

    // The writer, for a kit geometry with this object's code as context (also used for parts).
    static QString WriteGml(const mapkit::Geometry& geometry, int context, const QString& margin,
                            const QString& indent, const QString& nl, int depth);
    // The reader: a new geometry from the text (see Gml write).
    static std::shared_ptr<clsLocationGeometry> ParseGml(const QString& text);
    // The reader for texts from outside that must go onto the map as they stand: the geometry
    // when the reader understands every part of the text, otherwise nullptr with the reason in
    // why (in the user's words). Refused are texts the lenient reader would read into another
    // shape: elements it passes over, a point without coordinates or with several, a box not
    // of two corners, a coordinate of more or fewer than two numbers, and a MultiGeometry whose
    // members a layer cannot hold as one geometry.
    static std::shared_ptr<clsLocationGeometry> ReadWholeGml(const QString& text, QString& why);
    // The longest GML text the reader takes, in characters.
    static qint64 MaxGmlLength();

private:
    int m_type = Empty;
    mapkit::GeometryPtr m_geometry;
    QString m_margin;
    QString m_indent;
    QString m_nl;
};

using LocationGeometryPtr = std::shared_ptr<clsLocationGeometry>;
