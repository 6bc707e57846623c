/*
 * Turns stored quantities into display text by configuring one shared hidden control, putting the
 * value in and reading the text back. Almost every formatting method overwrites the kind, units
 * and values the previous one left there, so anything needed from the control must be read before
 * the next call. Locations and geometries are assembled from these smaller conversions. The set-up
 * for coordinates and the items for stage locations are fetched from the services once and kept
 * until Reset.
 */
#include "controls/frmUnitsConverter.h"

#include "controls/StdUnitsParse.h"

#include <algorithm>

#include <cmath>

using namespace StdUnits;

namespace {
// In metres. All four conversions between kilometres and degrees share this radius, so each pair
// undoes itself.
constexpr double kPolarRadius = 6356752.0;
constexpr double kConvDegToRad = 0.017453292519943278;
constexpr double kConvRadToDeg = 57.29577951308238;

bool IsNothing(const Variant& v) { return IsEmpty(v) || IsNull(v); }

// A stored value as a Double; text must be a number.
std::optional<double> ToDouble(const Variant& v) {
    // Text is trimmed and must then be a number as a whole: " 12.5 " gives 12.5, while "12 km"
    // gives nothing.
    bool ok = false;
    const double d = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}
// The dictionary's set-up rule for the first field: a value missing from the record (nothing, or
// an empty text) where blanks are refused, or 0 where zero is refused, gives way to the item's
// default. A stored Null is a value left out on purpose and stays blank.
bool TakesDefault(const Variant& value, const UnitsItemInfo& item) {
    if (IsNothing(item.DefaultValue) || IsNull(value)) return false;
    const bool text = value.typeId() == QMetaType::QString;
    const bool blank = IsEmpty(value) || (text && value.toString().isEmpty());
    // A value missing altogether counts as blank and as zero, so either refusal brings in the
    // default. An empty text counts as blank only, and a text such as "0" counts as zero.
    const bool zero = IsEmpty(value) || (!blank && ToDouble(value) == 0.0);
    return (blank && !item.AllowBlank) || (zero && !item.AllowZero);
}
}  // namespace

frmUnitsConverter::frmUnitsConverter() : control_(&view_) {
    view_.Attach(&control_);
    control_.InitNewInstance();
    control_.SetUnitsCaption("MHz");
}

// Makes the next use ask the services again. SetDD_Dsp leaves both caches alone, so call this as
// well when the answers may have changed.
void frmUnitsConverter::Reset() {
    geoCoordinatesUnits_.reset();
    stageLocationItems_.reset();
}

void frmUnitsConverter::SetupStdUnitsControl(StdUnitsCore& c, const std::optional<UnitsConfiguration>& config) {
    // Without a configuration the control keeps its present set-up and values, which is why
    // callers blank the values themselves.
    if (!config) return;
    // Blanked before the kind and units change, so that no number from the previous use is taken
    // over into the new units.
    c.SetValue(c.BlankValue());
    c.SetValue2(c.BlankValue());
    c.SetKindProperty(NameToKind(config->Kind));
    c.SetProgrammerUnits(NameToUnits(config->StoredUnits));
    // For fixed units the display units are set to 0 and the abbreviation of the configured ones
    // becomes the caption.
    if (c.Kind() == ukFixedUnits) {
        c.SetDefaultDisplayUnits(0);
        c.SetUnitsCaption(UnitsToAbbr(NameToUnits(config->DisplayUnits)));
    } else {
        c.SetDefaultDisplayUnits(NameToUnits(config->DisplayUnits));
    }
    c.SetSignificantDigits(config->SignificantDigits == 0 ? 3 : config->SignificantDigits);
}

QString frmUnitsConverter::TwoValuedText() {
    // The second value comes first in the text; for coordinates that is the latitude before the
    // longitude.
    if (StdUnitsCore::IsTwoValuedDisplay(control_.Units())) return control_.Text2() + " " + control_.Text();
    return control_.Text();
}

void frmUnitsConverter::SetupItem(const UnitsItemInfo& item, const QVariantMap& record) {
    if (!item.StdUnitsRef.isEmpty() && dd_) SetupStdUnitsControl(control_, dd_->GetStdUnitsInfo(item.StdUnitsRef));
    // Clears what an earlier field left behind, which matters when the item names no configuration
    // and the set-up above is skipped.
    control_.SetText(QString());
    if (StdUnitsCore::IsTwoValuedDisplay(control_.Units())) control_.SetText2(QString());
    // Missing values and unreadable text both become the control's blank value.
    auto number = [&](const Variant& v) {
        return IsNothing(v) ? control_.BlankValue() : ToDouble(v).value_or(control_.BlankValue());
    };
    Variant value = record.value(item.FieldName);
    // The default serves the first field only; the second goes in as the record has it.
    if (TakesDefault(value, item)) value = item.DefaultValue;
    control_.SetValue(number(value));
    if (!item.FieldName2.isEmpty()) control_.SetValue2(number(record.value(item.FieldName2)));
}

QString frmUnitsConverter::FieldToDisplayString(const QList<UnitsItemInfo>& items, const QString& fieldName,
                                                const QVariantMap& record, QString& abbreviation) {
    abbreviation.clear();
    for (const auto& item : items) {
        // The first item with the field's name decides. If there is none, both the text and the
        // abbreviation come back empty.
        if (item.FieldName != fieldName) continue;
        SetupItem(item, record);
        const QString text = TwoValuedText();
        abbreviation = UnitsToAbbr(control_.Units());
        return text;
    }
    return {};
}

QString frmUnitsConverter::DataToDisplayString(const Variant& value, const QString& configuration,
                                               QString& abbreviation) {
    const auto config = dd_ ? dd_->GetStdUnitsInfo(configuration) : std::nullopt;
    control_.SetValue(control_.BlankValue());
    abbreviation.clear();
    SetupStdUnitsControl(control_, config);
    if (!IsNothing(value)) {
        const auto d = ToDouble(value);
        // Unreadable text returns a null string and leaves the abbreviation empty. A missing value
        // goes on to return the text of the blanked control, also without an abbreviation.
        if (!d) return {};
        control_.SetValue(*d);
        abbreviation = UnitsToAbbr(control_.Units());
    }
    return control_.Text();
}

QString frmUnitsConverter::BoundToDisplayString(const Variant& value, const QString& configuration,
                                                QString& abbreviation) {
    // Leaves the control configured and holding the bound, which the lines below rely on.
    const QString text = DataToDisplayString(value, configuration, abbreviation);
    const int stored = control_.ProgrammerUnits();
    if (!StdUnitsCore::IsTwoValuedKind(stored) || control_.Value() == control_.BlankValue()) return text;
    const double pole = StdUnits::CoordinateLimit(stored, 0);
    // The bound is already in as the longitude and is copied to the latitude, cut at the pole. In
    // degrees, a bound of 180 gives longitude 180 and latitude 90, and -180 gives -180 and -90.
    control_.SetLatitude(std::clamp(control_.Longitude(), -pole, pole));
    return TwoValuedText();
}

QString frmUnitsConverter::ConvertDataToDisplayString(const Variant& value, const QString& configuration,
                                                      int displayUnits) {
    const auto config = dd_ ? dd_->GetStdUnitsInfo(configuration) : std::nullopt;
    control_.SetValue(control_.BlankValue());
    SetupStdUnitsControl(control_, config);
    if (!IsNothing(value)) {
        const auto d = ToDouble(value);
        if (!d) return {};
        control_.SetValue(*d);
        // The caller's units replace the configured display units, so this has to come after the
        // set-up, which would overwrite them.
        control_.SetDefaultDisplayUnits(displayUnits);
    }
    return control_.Text();
}

QString frmUnitsConverter::CoordinatesToDisplayString(double latitude, double longitude) {
    // A failed lookup leaves the cache empty, so the next call asks again.
    if (!geoCoordinatesUnits_ && dd_) geoCoordinatesUnits_ = dd_->GetStdUnitsInfo("Geographic Coordinates");
    control_.SetLatitude(control_.BlankValue());
    control_.SetLongitude(control_.BlankValue());
    SetupStdUnitsControl(control_, geoCoordinatesUnits_);
    // Set after the configuration, because applying it blanks both values.
    control_.SetLatitude(latitude);
    control_.SetLongitude(longitude);
    return TwoValuedText();
}

QString frmUnitsConverter::LocationToDisplayString(const QVariantMap& location, bool shortForm) {
    if (!stageLocationItems_ && dd_) stageLocationItems_ = dd_->GetItemInfoList("Stage Location");
    const QList<UnitsItemInfo> items = stageLocationItems_.value_or(QList<UnitsItemInfo>{});
    auto text = [&](const char* field) {
        const Variant v = location.value(field);
        return IsNothing(v) ? QString() : v.toString();
    };
    QString place = text("City");
    if (!place.isEmpty()) place += ", ";
    place += text("StateCountry");
    if (shortForm) return place;

    QString abbr;
    // Besides returning the text, F puts the field's abbreviation into abbr, replacing the one
    // before.
    auto F = [&](const char* field) { return FieldToDisplayString(items, field, location, abbr); };
    const QString type = text("LocationType");
    if (type == "C") return place + ": " + F("Longitude");
    if (type == "R") {
        const QString radius = F("Radius");
        // Saved now because formatting the longitude below overwrites abbr.
        const QString radiusAbbr = abbr;
        return place + ": " + radius + " " + radiusAbbr + " around " + " " + F("Longitude");
    }
    if (type == "P" || type == "L") {
        const LocationGeometryInfo g = dd_ ? dd_->GetLocationRecordGeometry(location) : LocationGeometryInfo{};
        return place + ": (" + GeometryToDisplayString(g) + ")";
    }
    if (type == "G") return place + ": " + F("Longitude") + " geosynchronous";
    if (type == "S") {
        QString out = place + ": ";
        // Each text goes into a local before abbr is used. In a single expression the compiler
        // could read abbr before F had filled it.
        const QString apogee = F("Apogee");
        out += apogee + " " + abbr + " apogee";
        const QString perigee = F("Perigee");
        out += " " + perigee + " " + abbr + " perigee";
        const QString incl = F("EquatorialInclination");
        out += " " + incl + " " + abbr + " equatorial inclination";
        const QString period = F("PeriodOfOrbit");
        out += " " + period + " " + abbr + " per orbit";
        return out;
    }
    return place;
}

QString frmUnitsConverter::GeometryToDisplayString(const LocationGeometryInfo& g) {
    switch (g.GeometryType) {
        case 0: return QStringLiteral("Empty");
        case 1: return "Point at " + CoordinatesToDisplayString(g.CentroidY, g.CentroidX);
        case 2: return "Line of " + QString::number(g.PointCount) + " points";
        case 3: {
            // The radius is the distance from the centre to the top of the bounding box, measured
            // along latitude because a degree of longitude shrinks towards the poles. A centre at
            // 10 and a top at 11 degrees give about 110,946 metres.
            const double metres = LatDegToKm(std::fabs(g.YMax - g.CentroidY)) * 1000;
            const QString centre = CoordinatesToDisplayString(g.CentroidY, g.CentroidX);
            QString abbr;
            const QString radius = DataToDisplayString(metres, "Distance", abbr);
            return "Circle at " + centre + " radius " + radius + " " + abbr;
        }
        case 4: {
            const QString from = CoordinatesToDisplayString(g.YMin, g.XMin);
            return "Rectangle from " + from + " to " + CoordinatesToDisplayString(g.YMax, g.XMax);
        }
        case 5: return "Polygon of " + QString::number(g.PointCount) + " points";
        default: return QString();
    }
}

double frmUnitsConverter::KmToLatDeg(double km) { return km * 1000 / kPolarRadius * kConvRadToDeg; }
// A degree of longitude shrinks with the cosine of the latitude: at 60 degrees the same distance
// spans twice as many degrees as at the equator. Close to a pole the result grows without useful
// limit.
double frmUnitsConverter::KmToLonDeg(double km, double latitude) {
    return km * 1000 / (std::cos(latitude * kConvDegToRad) * kPolarRadius) * kConvRadToDeg;
}
double frmUnitsConverter::LatDegToKm(double degrees) { return degrees * kConvDegToRad * kPolarRadius / 1000; }
double frmUnitsConverter::LonDegToKm(double degrees, double latitude) {
    return degrees * kConvDegToRad * kPolarRadius * std::cos(latitude * kConvDegToRad) / 1000;
}
