// The power flux density that a transmitter in space gives on the ground, by elevation angle.
#include "curves/OffsetLevelCurve.h"
#include "curves/MathParserDetail.h"
#include "curves/StdCurveValues.h"
#include "curves/StdCurveEngine.h"
#include "dictionary/clsDD_Dsp.h"
#include "shared/modAdoUtilities.h"

#include <cmath>

using stdcurve::Blank;

namespace {

// Altitudes must be in kilometres wherever they are combined with this radius.
constexpr double kEarthRadiusKm = 6378;

// Division of doubles by zero gives infinity or NaN without an error, so the callers test for it
// and raise VB error 11 here.
[[noreturn]] void RaiseArithmetic(const char* what)
{
    throw VbError(11, QStringLiteral("Division by zero: %1").arg(QLatin1String(what)));
}

// Computes the arcsine in radians as atan(x / sqrt(1 - x²)). For x = 0.5, d is 0.75 and the result
// is about 0.5236, or 30 degrees.
double ArcSin(double x)
{
    // At x = 1 or beyond, d is 0 or negative. The negated comparison also catches NaN.
    const double d = 1 - x * x;
    if (!(d > 0))
        RaiseArithmetic("the arcsine of 1 or more");
    return std::atan(x / std::sqrt(d));
}

}  // namespace

// Gives the distance in kilometres from a point on the ground to a satellite at altitude alt, seen
// at elevation el in degrees, by the law of sines. At 35800 km and elevation 0 it is about 41693
// km, and at elevation 90 it is the altitude itself.
double clsStdSpectralCurve::CalcRange(double alt, double el)
{
    // Straight overhead the triangle collapses and both sines below come to about 0, so their
    // quotient would be useless.
    if (el == 90)
        return alt;
    const double elRad = mathparser::kPi * el / 180;
    // This is the angle at the satellite. Altitude 0 at elevation 0 makes the argument exactly 1,
    // and ArcSin raises.
    const double nadir = ArcSin(kEarthRadiusKm * std::cos(elRad) / (kEarthRadiusKm + alt));
    // The angle at the ground point is 90 degrees plus the elevation, which leaves this for the
    // angle at the Earth's centre.
    const double central = mathparser::kPi / 2 - nadir - elRad;
    if (std::sin(nadir) == 0)
        RaiseArithmetic("no angle at the satellite");
    return kEarthRadiusKm * std::sin(central) / std::sin(nadir);
}

// Builds 19 points, one for each 5 degrees of elevation from 0 to 90, with the flux density in dB
// as value. Power density and gain are plain ratios, not dB.
clsSpectralCurve clsStdSpectralCurve::GeneratePfdCurve(double altitudeMeters, double spdWattsPerHz, double gainRatio,
                                                       double refBwHz)
{
    clsSpectralCurve curve;
    curve.SetEntity(QStringLiteral("PowerFluxDensityCurve"));
    curve.SetPeakMethod(QStringLiteral("Absolute"));
    curve.CurveConfigName = QStringLiteral("PowerFluxDensityCurve");
    // The offsets are elevation angles that start at 0, which has no logarithm.
    curve.SetInterpolateOnLog10XScale(false);
    const double altKm = altitudeMeters / 1000;
    // Power or gain that is not positive gives a curve without points instead of an error. This
    // comes before the bandwidth test, so that case does not raise even for a bandwidth of 0.
    if (!(spdWattsPerHz > 0) || !(gainRatio > 0))
        return curve;
    const double spdDb = 10 * Log10r(spdWattsPerHz);
    const double gainDb = 10 * Log10r(gainRatio);
    if (refBwHz == 0)
        RaiseArithmetic("a reference bandwidth of 0");
    const double bwK = refBwHz / 1000;
    double el = 0;
    for (int i = 1; i <= 19; ++i) {
        const double r = CalcRange(altKm, el);
        curve.SetOffsets(i, el);
        // The constant is 4π times 1000: r² in km² needs a factor of 10⁶ to become m², and bwK is
        // already divided by 1000. With r = 41693 and 4000 Hz the spreading term is about 127.4
        // dB, so -60 dB of power density and 30 dB of gain give about -157.4 dB.
        curve.SetValues(i, spdDb - 10 * Log10r(r * r * 12566.37061435916 / bwK) + gainDb);
        el += 5;
    }
    // The loop fills the offsets in rising order, so the curve can be marked as sorted.
    curve.SetSorted(true);
    return curve;
}

// Returns 0 with a curve, or 4 with the missing item set for Report. The last outcome is kept by
// link equipment and by coupling, so repeated calls for the same one need no new queries.
qint32 clsStdSpectralCurve::GetPfdCurveForLinkEquipment(qint32 linkEqID, std::unique_ptr<clsSpectralCurve>& curve,
                                                        QString& couplingSqlKey)
{
    if (linkEqID != pfdLinkEqID_) {
        pfdLinkEqID_ = linkEqID;
        const QString id = QString::number(linkEqID);
        RecordsetPtr rs = OpenRows(QStringLiteral("select Couplings.* from Couplings inner join LinkEquipments on "
                                                  "Couplings.CouplingID = LinkEquipments.CouplingID where "
                                                  "LinkEquipments.LinkEqID = ")
                                   + id);
        if (rs->IsEOF())
            throw VbError(3021, QStringLiteral("No current record: no coupling for LinkEqID = ") + id);
        const qint32 couplingID = CLng(rs->Fields(QStringLiteral("CouplingID")).Value());
        // The queries below use the link equipment only to reach its coupling, so another
        // equipment on the same coupling can share the curve.
        if (couplingID != pfdCouplingID_) {
            pfdCouplingID_ = couplingID;
            pfdCouplingSqlKey_ = SqlKeyOf(QStringLiteral("Couplings"), rs);
            // The outcome stays 4 until power density, altitude and gain have all been found. The
            // old curve is dropped at once so that it cannot be returned for the new coupling.
            pfdOutcome_ = 4;
            pfdCurve_.reset();
            const Variant spd = rs->Fields(QStringLiteral("SpectralPowerDensity")).Value();
            modAdoUtilities::ReleaseRecordset(rs);
            if (Blank(spd)) {
                pfdMissingItem_ = QStringLiteral("Spectral Power Density");
            } else {
                rs = OpenRows(
                    QStringLiteral("select IIF(Location.LocationType = 'G',35800000,IIF(Location.LocationType = "
                                   "'S',Location.Perigee,NULL)) as AltitudeMeters from ((((Location inner join "
                                   "StationLocation on Location.LocationID = StationLocation.LocationID) inner join "
                                   "Stations on StationLocation.StationID = Stations.StationID) inner join Links on "
                                   "Stations.StationID = Links.TxStationID) inner join Couplings on Links.LinkID = "
                                   "Couplings.LinkID) inner join LinkEquipments on Couplings.CouplingID = "
                                   "LinkEquipments.CouplingID where Location.LocationType in ('G','S') and "
                                   "LinkEquipments.LinkEqID = ")
                    + id);
                // Other location types are filtered out by the query, so they arrive here as no
                // row and are reported as a missing altitude.
                const Variant alt = rs->IsEOF() ? Variant() : rs->Fields(QStringLiteral("AltitudeMeters")).Value();
                modAdoUtilities::ReleaseRecordset(rs);
                if (Blank(alt)) {
                    pfdMissingItem_ = QStringLiteral("Satellite Altitude");
                } else {
                    rs = OpenRows(QStringLiteral("select Antenna.* from ((Antenna inner join StationAntenna on "
                                                 "StationAntenna.AntID = Antenna.AntID) inner join Couplings on "
                                                 "Couplings.TxAntennaID = StationAntenna.StationAntennaID) inner join "
                                                 "LinkEquipments on LinkEquipments.CouplingID = Couplings.CouplingID "
                                                 "where LinkEquipments.LinkEqID = ")
                                  + id);
                    const Variant gain =
                        rs->IsEOF() ? Variant() : rs->Fields(QStringLiteral("AntMainBeamGain")).Value();
                    modAdoUtilities::ReleaseRecordset(rs);
                    if (Blank(gain)) {
                        pfdMissingItem_ = QStringLiteral("Antenna Main Beam Gain");
                    } else {
                        pfdCurve_ = std::make_shared<clsSpectralCurve>(
                            GeneratePfdCurve(CDbl(alt), CDbl(spd), CDbl(gain), 4000));
                        pfdOutcome_ = 0;
                    }
                }
            }
        }
        modAdoUtilities::ReleaseRecordset(rs);
    }
    // Set again on each call, also when the outcome was kept, because other tests such as
    // TestAntenna write the same members in between.
    if (pfdOutcome_ == 4) {
        missingItem_ = pfdMissingItem_;
        missingItemEntity_ = QStringLiteral("Coupling");
        missingItemSqlKey_ = pfdCouplingSqlKey_;
    }
    // The caller owns the curve it receives, while pfdCurve_ stays behind for the next call.
    curve = (pfdOutcome_ == 0 && pfdCurve_) ? std::make_unique<clsSpectralCurve>(pfdCurve_->CopyCurve()) : nullptr;
    couplingSqlKey = pfdCouplingSqlKey_;
    return pfdOutcome_;
}
