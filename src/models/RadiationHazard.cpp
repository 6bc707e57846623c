/*
 * Works out how far from an antenna the main beam exceeds two exposure criteria, and which stored
 * mode reaches furthest by that measure. RadHazNumbersOf holds the shared arithmetic:
 * CalcRadiationHazard turns its numbers into a worded assessment, while WorstCaseRadHazInputs runs
 * it for each usable database row and keeps the inputs of the greatest distance. Those inputs are
 * in the order CalcRadiationHazard takes them. The frequency limits appear both in RadHazNumbers
 * and in the branches of the assessment, so the two must change together.
 */
#include "models/RadiationHazard.h"

#include "controls/StdUnitsCore.h"
#include "models/ModelArithmetic.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/DialogService.h"

#include <algorithm>
#include <cmath>

namespace RadiationHazard {

namespace {

// The text the units control shows for a value stored and shown in the same units.
QString RadHazUnitsText(double value, int kind, int units)
{
    // View and core are local and live for one conversion, so no state passes from one text to the
    // next. The kind and units are set before the value they describe.
    StdUnitsHiddenView view;
    StdUnitsCore core(&view);
    view.Attach(&core);
    core.InitNewInstance();
    core.SetKindProperty(kind);
    core.SetProgrammerUnits(units);
    core.SetDefaultDisplayUnits(units);
    core.SetValue(value);
    core.SimulateLostFocus();
    return core.Text();
}

constexpr int kDistanceKind = 4;
constexpr int kMeters = 8;
constexpr int kPowerDensityKind = 24;
constexpr int kMilliwattsPerCm2 = 126;

}  // namespace

// The pieces meet at their limits: 900 / f² is 100 at 3 MHz and 1 at 30 MHz, and f / 300 is 1 at
// 300 MHz and 5 at 1500 MHz. In between, 10 MHz gives 9 and 600 MHz gives 2.
double AnsiCriterion(double f)
{
    if (f <= 3)
        return 100;
    if (f <= 30)
        return 900 / (f * f);
    if (f <= 300)
        return 1;
    if (f <= 1500)
        return f / 300;
    return 5;
}

namespace {

// The numbers of the assessment: criterion, density at the aperture and the two distances.
struct RadHazNumbers {
    // f is in MHz, S and sSurf in mW/cm², and d1 and d3 in metres. The distances are raw values,
    // computed even at frequencies where a criterion does not apply; use the two functions below
    // when comparing modes.
    double f, S, sSurf, d1, d3;
    // The distances as the result reports them: 0 where a standard does not apply.
    double Reported1() const { return f > 100000 || f < 10 ? 0 : d1; }
    // The lower limit here is 0.3 MHz against 10 MHz for the other distance, so a mode at 5 MHz
    // reports 0 for the first and d3 for the second.
    double Reported3() const { return f > 100000 || f < 0.3 ? 0 : d3; }
};

// Works in milliwatts and centimetres, so that densities come out in mW/cm², and turns only the
// final distances into metres. For 1000 W at 3 GHz with a gain of 1000, lambda is 10 cm, A about
// 14469 cm², sSurf about 276 and rn about 723 cm; with S = 5 that makes d1 about 38 m and d3 about
// 54 m.
RadHazNumbers RadHazNumbersOf(double P, double F, double G)
{
    using modModels::Div;
    RadHazNumbers n;
    const double pm = P * 1000;
    n.f = F / 1000000;
    n.S = AnsiCriterion(n.f);
    // Speed of light in centimetres over a frequency in MHz. A frequency of 0 passes through
    // AnsiCriterion and is stopped by this division.
    const double lambda = Div(30000, n.f);
    const double A = Div(lambda * G * lambda, 6.9115);
    n.sSurf = Div(pm * 4, A);
    const double rn = Div(A, lambda * 2);
    // Density falls with the square of distance from its value sSurf at rn, so the criterion is
    // met at rn times the root of the ratio. Dividing by 100 turns centimetres into metres.
    n.d1 = modModels::Sqr(n.sSurf / 10) * rn / 100;
    n.d3 = modModels::Sqr(Div(n.sSurf, n.S)) * rn / 100;
    return n;
}

}  // namespace

modModels::VariantArray CalcRadiationHazard(double P, double F, double G)
{
    const RadHazNumbers n = RadHazNumbersOf(P, F, G);
    const double f = n.f, S = n.S, sSurf = n.sSurf, d1 = n.d1, d3 = n.d3;
    // Element 0 stays empty so that the positions match the numbering 1 to 3. The distances go in
    // first and are set to 0 below on grounds of frequency alone, not of density.
    modModels::VariantArray out{Variant(), Variant(), d1, d3};
    QString text;
    if (f > 100000) {
        text = QStringLiteral("Neither the 29 CFR 1910.97 or ANSI C95.1 standards apply above 100 GHz.");
        out[2] = 0;
        out[3] = 0;
    } else if (f < 0.3) {
        text = QStringLiteral("Neither the 29 CFR 1910.97 or ANSI C95.1 standards apply below 300 KHz.");
        out[2] = 0;
        out[3] = 0;
    } else if (f < 10) {
        out[2] = 0;
        text = sSurf > S
                   ? QStringLiteral("The CFR 1910.97 Criterion does not apply below 10 MHz, however the subject system is "
                                    "expected to generate power densities in excess of the ANSI standard C95.1 criterion "
                                    "of %2 mW/cm2 out to a distance of %3 meters from the antenna in the main beam.")
                   : QStringLiteral("The CFR 1910.97 Criterion does not apply below 10 MHz, and it is not expected to "
                                    "produce power densities in excess of the ANSI standard C95.1 criterion of %2 mW/cm2.");
    } else if (sSurf > 10 && sSurf > S)
        text = QStringLiteral("The subject system is expected to produce power densities in excess of both the 10 mW/cm2 "
                              "criterion of 29 CFR 1910.97 as far as %1 meters from the antenna in the mainbeam, and the "
                              "ANSI standard C95.1 criterion of %2 mW/cm2 as far as %3 meters.");
    else if (sSurf > 10)
        text = QStringLiteral("The subject system is expected to produce power densities in excess of the 10 mW/cm2 "
                              "criterion of 29 CFR 1910.97 as far as %1 meters from the antenna in the mainbeam, but it is "
                              "not expected to produce power densities in excess of the ANSI standard C95.1 criterion of "
                              "%2 mW/cm2.");
    else if (sSurf > S)
        text = QStringLiteral("The subject system is not expected to generate power densities in excess of the 10 mW/cm2 "
                              "criterion of 29 CFR 1910.97.  However, it is expected to generate power densities in excess "
                              "of the ANSI standard C95.1 criterion of %2 mW/cm2 out to a distance of %3 meters from the "
                              "antenna in the main beam.");
    else
        text = QStringLiteral("The subject system is not expected to produce power densities in excess of either the 10 "
                              "mW/cm2 criterion of 29 CFR 1910.97, or the ANSI standard C95.1 criterion of %2 mW/cm2");
    // Plain replacements, not QString::arg: the texts hold the placeholders literally.
    text.replace(QStringLiteral("%1"), RadHazUnitsText(d1, kDistanceKind, kMeters));
    // Replacing a placeholder that the chosen text lacks does nothing, so all three replacements
    // can run for every branch.
    text.replace(QStringLiteral("%3"), RadHazUnitsText(d3, kDistanceKind, kMeters));
    text.replace(QStringLiteral("%2"), RadHazUnitsText(S, kPowerDensityKind, kMilliwattsPerCm2));
    out[1] = text;
    return out;
}

modModels::VariantArray WorstCaseRadHazInputs(const ConnectionPtr& data, const QString& sqlKey, bool certify,
                                              bool readOnly)
{
    // Element 0 is unused, and the empty texts remain unless a mode gives a distance above 0.
    modModels::VariantArray worst{Variant(), QString(), QString(), QString()};
    double worstDistance = 0;
    int complete = 0;
    int incomplete = 0;
    // Both forms yield the names LowFreq, HighFreq and Power, so the loop below reads either
    // result the same way.
    QString sql = certify ? QStringLiteral("select rm.AcceptedLowFreq as LowFreq, rm.AcceptedHighFreq as HighFreq, "
                                           "rm.AcceptedPower as Power, ")
                          : QStringLiteral("select rm.LowFreq, rm.HighFreq, p.Power, ");
    // The outer joins keep modes without a power or modulation row; these then count as incomplete
    // instead of vanishing. A mode with several modulation rows comes back once for each.
    sql += QStringLiteral(
        "p.PowerType, rm.TxEmDesID, tx.TxRadarComm, ant.AntMainBeamGain, md.PulseRepRate, md.PulseWidth "
        "from (((((((((RequestedModes rm "
        "inner join LinkEquipments le on le.LinkEqID = rm.LinkEqID) "
        "inner join Couplings c on c.CouplingID = le.CouplingID) "
        "inner join StationTransmitter st on st.StationTransmitterID = c.TransmitterID) "
        "inner join Stations s1 on s1.StationID = st.StationID) "
        "inner join Transmitter tx on tx.TxID = st.TxID) "
        "inner join StationAntenna sa on sa.StationAntennaID = c.TxAntennaID) "
        "inner join Stations s2 on s2.StationID = sa.StationID) "
        "inner join Antenna ant on ant.AntID = sa.AntID) "
        "left outer join TxPower p on p.PowerID = rm.PowerID) "
        "left outer join TxModulations md on md.TxEmDesID = rm.TxEmDesID "
        "where s1.% and s2.%");
    if (certify)
        sql += QStringLiteral(" and rm.Accepted = True");
    // The key is a condition the program made itself (a SqlKey), not a user's text.
    sql.replace(u'%', sqlKey);
    RecordsetPtr rs = data->Execute(sql);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        auto value = [&](const char* name) { return rs->Fields(QString::fromLatin1(name)).Value(); };
        const Variant frequency = value("LowFreq");
        const Variant gain = value("AntMainBeamGain");
        const Variant power = value("Power");
        const QString powerType = NzStr(value("PowerType"));
        // Stays Null unless one of the branches below finds a fitting power, so one test further
        // down catches each kind of gap.
        Variant usable = Null();
        if (NzStr(value("TxRadarComm")) == QLatin1String("R")) {
            const Variant width = value("PulseWidth");
            const Variant rate = value("PulseRepRate");
            // Average power is peak power times the share of time the pulse is on: a width of
            // 0.000001 s, a rate of 1000 per second and 1000000 W give 1000 W.
            if (powerType == QLatin1String("P") && !IsNull(width) && !IsNull(rate) && !IsNull(power))
                usable = CDbl(width) * CDbl(rate) * CDbl(power);
        } else if (!IsNull(power) && powerType != QLatin1String("P"))
            usable = power;
        if (IsNull(usable) || IsNull(frequency) || IsNull(gain) || IsEmpty(frequency) || IsEmpty(gain)) {
            ++incomplete;
            continue;
        }
        double distance = 0;
        try {
            // The distances alone: the assessment's text is not needed to compare the modes.
            const RadHazNumbers n = RadHazNumbersOf(CDbl(usable), CDbl(frequency), CDbl(gain));
            // The larger distance stands for the mode. Outside the range of both criteria it is 0,
            // which still counts as complete.
            distance = std::max(n.Reported1(), n.Reported3());
        } catch (const VbError&) {
            // A stored value outside the formulas' domain (a frequency or gain of 0, a negative
            // power or gain) cannot be assessed: the mode counts as incomplete.
            ++incomplete;
            continue;
        }
        ++complete;
        // The strict comparison keeps the first of equal modes: distances of 12, 30 and 30 leave
        // the second in place.
        if (distance > worstDistance) {
            worstDistance = distance;
            worst = {Variant(), usable, frequency, gain};
        }
    }
    rs->Close();
    if (incomplete > 0)
        Dialogs().MsgBox(
            QStringLiteral(
                "One or more modes are missing antenna main beam gain or the information needed to calculate average "
                "power.  Either Power, Pulse Repetition Rate, Pulse Width, or Antenna Main Beam Gain is missing.  It is "
                "also possible that Power is present, but it is the wrong type.  (Radars require Peak Power while "
                "communications systems require Mean or Carrier Power.)  Worst case Radiation Hazard will be calculated "
                "from the remaining modes that do have all the needed information."),
            vbInformation);
    // Exactly one complete mode adds no note here, as there was nothing to choose between.
    QString note;
    if (complete > 1)
        note = QStringLiteral("The inputs on the next screen are taken from the mode that produces the worst case "
                              "radiation hazard.");
    else if (complete == 0)
        note = QStringLiteral("There are no modes in this record with all the needed information, therefore the inputs "
                              "on the next screen are blank.");
    if (certify) {
        // The blank line is added only when a first paragraph exists, so the message does not open
        // with empty lines.
        if (!note.isEmpty())
            note += QStringLiteral("\r\n\r\n");
        note += QStringLiteral("Only Accepted Modes (box checked in the Accepted column) are used as inputs.");
        // A read-only record can't hold unsaved changes, so the reminder is left out.
        if (!readOnly)
            note += QStringLiteral("  If you made changes, did you click Apply?");
    }
    if (!note.isEmpty())
        Dialogs().MsgBox(note, vbInformation);
    return worst;
}

}  // namespace RadiationHazard
