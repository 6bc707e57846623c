// The radiation-hazard model and the worst mode of a certification, checked against the
// aperture formulas computed here.
#include "ModelTestSupport.h"
#include "models/RadiationHazard.h"
#include "platform/db/Recordset.h"

#include <cmath>

namespace {

// Recomputes the radiation hazard of an aperture antenna and holds the model to it. HazardOf turns
// power, frequency and gain into the density at the aperture and the distances at which it has
// fallen to two limits. The first two tests check the limit table, the distances and the wording
// of the assessment. The last one runs on the demo data: it searches the modes of a certification
// for the largest distance and expects the model to pick the same one. It changes the antenna
// table at its end, so the steps that need gains come before that.
struct Hazard {
    double criterion, surface, d1, d3;
};

// λ in cm, aperture λ²G/(4π·0.55) with the model's 6.9115, density 4P/A, near-field distance A/2λ.
Hazard HazardOf(double watts, double hertz, double gain)
{
    const double mhz = hertz / 1e6;
    // The pieces meet at their edges: 900/9 = 100 at 3 MHz, 900/900 = 1 at 30 MHz, 300/300 = 1 at
    // 300 MHz and 1500/300 = 5 at 1500 MHz.
    const double s = mhz <= 3 ? 100 : mhz <= 30 ? 900 / (mhz * mhz) : mhz <= 300 ? 1 : mhz <= 1500 ? mhz / 300 : 5;
    const double lambda = 3e10 / hertz;
    const double area = lambda * lambda * gain / 6.9115;
    // Watts become milliwatts, so the density is in mW/cm².
    const double surface = 4 * watts * 1000 / area;
    const double rn = area / (2 * lambda);
    // Beyond the near field the density falls with the square of the distance, hence the roots;
    // the division by 100 turns centimetres into metres. For 100 W at 1 GHz and a gain of 100, λ
    // is 30 cm, the area 13021.8 cm², the density 30.72 and the near-field distance 217 cm. That
    // gives d1 = √3.072·2.17 = 3.80 m and, with a criterion of 3.33, d3 = 6.59 m.
    return {s, surface, std::sqrt(surface / 10) * rn / 100, std::sqrt(surface / s) * rn / 100};
}

}  // namespace

TEST(ModelsRadiationHazard, CriterionTableAtAndBetweenItsEdges)
{
    struct Case {
        double mhz, s;
    };
    // Most rows sit on an edge or close to one; 10 MHz tests the falling piece with 900/100 = 9,
    // and 600 MHz the rising one with 600/300 = 2.
    const Case cases[] = {{0.3, 100}, {3, 100}, {10, 9}, {30, 1}, {100, 1}, {300, 1},
                          {600, 2},   {1500, 5}, {1500.001, 5}, {100000, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mhz);
        EXPECT_NEAR(RadiationHazard::AnsiCriterion(c.mhz), c.s, 1e-12);
    }
}

TEST(ModelsRadiationHazard, DistancesAndAssessmentFollowTheApertureDensity)
{
    // The flags mark a standard that does not cover the frequency: its distance must then be
    // exactly 0, not the value of the formula.
    struct Case {
        double watts, hertz, gain;
        const char* begins;
        bool cfrZero, ansiZero;
    };
    // 300 kHz and 100 GHz still belong to the ANSI range, while 200 kHz and 101 GHz do not. Below
    // 10 MHz only the CFR distance drops out.
    const Case cases[] = {
        {1300, 2.8e9, 2511.886, "The subject system is expected to produce power densities in excess of both", false, false},
        {50, 163.1e6, 8.128305, "The subject system is not expected to", false, false},
        {100, 5e6, 10, "The CFR 1910.97 Criterion does not apply below 10 MHz", true, false},
        {100, 200e3, 10, "Neither the 29 CFR 1910.97 or ANSI C95.1 standards apply below 300 KHz.", true, true},
        {100, 101e9, 10, "Neither the 29 CFR 1910.97 or ANSI C95.1 standards apply above 100 GHz.", true, true},
        {1, 300e3, 1, "The CFR 1910.97 Criterion does not apply below 10 MHz", true, false},
        {1, 100e9, 1, "The subject system", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hertz);
        const Hazard h = HazardOf(c.watts, c.hertz, c.gain);
        const modModels::VariantArray out = RadiationHazard::CalcRadiationHazard(c.watts, c.hertz, c.gain);
        // Slot 0 is unused; the assessment text, the CFR distance and the ANSI distance follow.
        ASSERT_EQ(out.size(), 4);
        EXPECT_TRUE(out.at(1).toString().startsWith(QString::fromLatin1(c.begins))) << out.at(1).toString().toStdString();
        // A percent sign left in the text would mean a placeholder that was not filled.
        EXPECT_FALSE(out.at(1).toString().contains(u'%'));
        // The power density reads in the units the outputs show it in.
        EXPECT_FALSE(out.at(1).toString().contains("mw/cm2")) << out.at(1).toString().toStdString();
        if (c.cfrZero)
            EXPECT_EQ(CDbl(out.at(2)), 0);
        else
            ExpectRelative(CDbl(out.at(2)), h.d1, 1e-9);
        if (c.ansiZero)
            EXPECT_EQ(CDbl(out.at(3)), 0);
        else
            ExpectRelative(CDbl(out.at(3)), h.d3, 1e-9);
    }
    const QString none = RadiationHazard::CalcRadiationHazard(0.001, 1e9, 1).at(1).toString();
    EXPECT_TRUE(none.startsWith("The subject system is not expected to produce power densities in excess of either"));
    EXPECT_FALSE(none.endsWith(u'.'));
    // By the formulas above, a gain of 0 gives an aperture of 0 to divide by, a frequency of 0 an
    // endless wavelength, and a negative power a root of a negative number. Each must surface as
    // an error and not as a distance.
    EXPECT_THROW(RadiationHazard::CalcRadiationHazard(1, 1e9, 0), VbError);
    EXPECT_THROW(RadiationHazard::CalcRadiationHazard(1, 0, 1), VbError);
    EXPECT_THROW(RadiationHazard::CalcRadiationHazard(-1, 1e9, 1), VbError);
}

TEST_F(ModelDemoTest, WorstModeOfACertificationGivesTheInputs)
{
    // The demo radar: mean power from its peak power, pulse width and repetition rate.
    const modModels::VariantArray radar = RadiationHazard::WorstCaseRadHazInputs(data_, "CertificationID = 2", false, true);
    // Peak power times pulse width times repetition rate: 1.3 MW · 1 µs · 1000 per second = 1300
    // W.
    ExpectRelative(CDbl(radar.at(1)), 1300000 * 1e-6 * 1000, 1e-12);
    EXPECT_EQ(CDbl(radar.at(2)), 2.8e9);
    EXPECT_EQ(CDbl(radar.at(3)), 2511.886);
    EXPECT_TRUE(dialogs_.Shown().isEmpty()) << "exactly one complete mode needs no note";

    // The land-mobile certification: the mode with the largest distance, found here by brute force.
    RecordsetPtr rs = data_->Execute(
        "select rm.LowFreq, p.Power, ant.AntMainBeamGain from (((((RequestedModes rm "
        "inner join LinkEquipments le on le.LinkEqID = rm.LinkEqID) inner join Couplings c on c.CouplingID = le.CouplingID) "
        "inner join StationAntenna sa on sa.StationAntennaID = c.TxAntennaID) inner join Antenna ant on ant.AntID = sa.AntID) "
        "inner join Stations s on s.StationID = sa.StationID) left join TxPower p on p.PowerID = rm.PowerID "
        "where s.CertificationID = 3");
    double worst = 0, power = 0, gain = 0;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const Hazard h = HazardOf(CDbl(rs->Fields("Power").Value()), CDbl(rs->Fields("LowFreq").Value()),
                                  CDbl(rs->Fields("AntMainBeamGain").Value()));
        // The larger of the two distances ranks a mode. The comparison is strict, so the first of
        // equal modes is kept.
        if (std::max(h.d1, h.d3) > worst) {
            worst = std::max(h.d1, h.d3);
            power = CDbl(rs->Fields("Power").Value());
            gain = CDbl(rs->Fields("AntMainBeamGain").Value());
        }
    }
    // Without this check a query that found nothing would leave power and gain at 0 as the
    // expected values.
    ASSERT_GT(worst, 0);
    // Power and gain identify the chosen mode here; its frequency is not compared.
    const modModels::VariantArray mobile = RadiationHazard::WorstCaseRadHazInputs(data_, "CertificationID = 3", false, true);
    EXPECT_EQ(CDbl(mobile.at(1)), power);
    EXPECT_EQ(CDbl(mobile.at(3)), gain);
    ASSERT_EQ(dialogs_.Shown().size(), 1);
    EXPECT_EQ(dialogs_.Last()->text,
              "The inputs on the next screen are taken from the mode that produces the worst case radiation hazard.");

    // With certify the accepted values of the accepted modes, and the note about them.
    dialogs_.ClearShown();
    // The two flags are swapped against the calls above, which switches from requested to accepted
    // values.
    const modModels::VariantArray accepted = RadiationHazard::WorstCaseRadHazInputs(data_, "CertificationID = 3", true, false);
    EXPECT_LT(CDbl(accepted.at(1)), power) << "the demo accepts a lower power than requested";
    ASSERT_EQ(dialogs_.Shown().size(), 1);
    EXPECT_EQ(dialogs_.Last()->text,
              "The inputs on the next screen are taken from the mode that produces the worst case radiation hazard.\r\n\r\n"
              "Only Accepted Modes (box checked in the Accepted column) are used as inputs.  If you made changes, did you "
              "click Apply?");

    // A gain missing: the mode is passed over with the message, and no mode is left.
    dialogs_.ClearShown();
    // There is no where clause, so every antenna loses its gain and no mode of the certification
    // can be complete.
    data_->Execute("update Antenna set AntMainBeamGain = NULL");
    const modModels::VariantArray none = RadiationHazard::WorstCaseRadHazInputs(data_, "CertificationID = 2", false, true);
    EXPECT_EQ(none.at(1).toString(), "");
    // The order matters: first the note on the missing gain, then the one that the inputs stay
    // blank.
    ASSERT_EQ(dialogs_.Shown().size(), 2);
    EXPECT_TRUE(dialogs_.Shown().at(0).text.startsWith("One or more modes are missing antenna main beam gain"));
    EXPECT_EQ(dialogs_.Shown().at(1).text, "There are no modes in this record with all the needed information, therefore "
                                           "the inputs on the next screen are blank.");
}
