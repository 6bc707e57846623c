#pragma once
// The program-wide formatter of stored quantities: single values, record fields, geographic
// coordinates, locations and location geometries become display text in the user's preferred
// units, through one units control without a window. Also converts distances between
// kilometres and degrees.
#include "controls/StdUnitsCore.h"
#include "platform/core/Variant.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

// One units configuration (a row of PreferredUnits).
struct UnitsConfiguration {
    QString Label;
    QString Kind;          // a kind name
    QString StoredUnits;   // a units name
    QString DisplayUnits;  // a units name
    int SignificantDigits = 0;
};

// What the converter reads of one dictionary item of an entity.
struct UnitsItemInfo {
    QString FieldName;
    QString FieldName2;
    QString StdUnitsRef;
    bool AllowBlank = true;
    bool AllowZero = true;
    Variant DefaultValue;
};

// What the converter reads of a location geometry (degrees; x the longitude, y the latitude).
struct LocationGeometryInfo {
    int GeometryType = 0;  // 0 empty, 1 point, 2 line string, 3 circle, 4 box, 5 polygon
    int PointCount = 0;
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
    double CentroidX = 0, CentroidY = 0;
};

// The dictionary and map services the converter calls; the shared dictionary implements them.
class UnitsConverterServices {
public:
    virtual ~UnitsConverterServices() = default;
    // The configuration with that label, or none.
    virtual std::optional<UnitsConfiguration> GetStdUnitsInfo(const QString& label) = 0;
    // The units items of an entity.
    virtual QList<UnitsItemInfo> GetItemInfoList(const QString& entity) = 0;
    // The geometry of a Location row (fields by name); an empty geometry when there is none.
    virtual LocationGeometryInfo GetLocationRecordGeometry(const QVariantMap& location) = 0;
};

class frmUnitsConverter {
public:
    frmUnitsConverter();

    UnitsConverterServices* DD_Dsp() const { return dd_; }
    void SetDD_Dsp(UnitsConverterServices* dd) { dd_ = dd; }
    // The hidden units control; read its results before calling the converter again.
    StdUnitsCore* Converter() { return &control_; }
    void Reset();

    QString FieldToDisplayString(const QList<UnitsItemInfo>& items, const QString& fieldName,
                                 const QVariantMap& record, QString& abbreviation);
    QString DataToDisplayString(const Variant& value, const QString& configuration, QString& abbreviation);
    // A bound of an item of that configuration as the item takes it: for a latitude and
    // longitude pair the bound holds for both values, the latitude's never past a pole, and the
    // text shows the two as the pair's boxes do.
    QString BoundToDisplayString(const Variant& value, const QString& configuration, QString& abbreviation);
    QString ConvertDataToDisplayString(const Variant& value, const QString& configuration, int displayUnits);
    QString LocationToDisplayString(const QVariantMap& location, bool shortForm);
    // No value (a null text) for a geometry type outside 0 to 5.
    QString GeometryToDisplayString(const LocationGeometryInfo& geometry);
    QString CoordinatesToDisplayString(double latitude, double longitude);

    static double KmToLonDeg(double km, double latitude);
    static double KmToLatDeg(double km);
    static double LonDegToKm(double degrees, double latitude);
    static double LatDegToKm(double degrees);

    // Applies a configuration to a units control as the dictionary does.
    static void SetupStdUnitsControl(StdUnitsCore& control, const std::optional<UnitsConfiguration>& config);

private:
    QString TwoValuedText();
    void SetupItem(const UnitsItemInfo& item, const QVariantMap& record);

    StdUnitsHiddenView view_;
    StdUnitsCore control_;
    UnitsConverterServices* dd_ = nullptr;
    std::optional<UnitsConfiguration> geoCoordinatesUnits_;
    std::optional<QList<UnitsItemInfo>> stageLocationItems_;
};
