// The satellite flux-density model: the flux-density curve and the lowest limit of the standard
// curves that the frequency ranges and criteria select.
#include "ModelTestSupport.h"
#include "models/SatPowerFluxDensity.h"

#include "curves/StdCurveEngine.h"

#include <cmath>

namespace {

using SatPowerFluxDensity::GridRows;

// Feeds the flux-density model with fixed satellite figures and checks the two curves it returns:
// the flux density in slot 1 and the limit in slot 2. The fixture stores two flat limit curves and
// the criteria rows that tie them to frequency ranges, station types and a link type. FluxInputs
// packs the arguments, and the tests vary only ranges, criteria, link type and bandwidth. The
// limit is then read at two elevations, or expected to be null when nothing is selected.
modModels::VariantArray FluxInputs(double bandwidth, const GridRows& ranges, const GridRows& criteria,
                                   const QString& linkType = QStringLiteral("S-E"))
{
    // The order is positional and slot 0 stays empty, so the altitude is input 1 and the criteria
    // grid is input 7.
    return {Variant(), 35800000.0, 1e-6, 1000.0, linkType, bandwidth, QVariant::fromValue(ranges),
            QVariant::fromValue(criteria)};
}

}  // namespace

class FluxDensityTest : public ModelDemoTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the inserts below need data_.
        ModelDemoTest::SetUp();
        // Two limits per 4 kHz by elevation: the second is lower between 5 and 25 degrees.
        AddFlat(11, {{0, 90, -150}});
        // Segments include their lower edge and exclude their upper one, so 5 degrees already
        // reads -160 and 25 degrees reads -140 again.
        AddFlat(12, {{0, 5, -140}, {5, 25, -160}, {25, 90, -140}});
        // The upper frequency is exclusive and therefore stored 1 Hz higher: 7750000001 still
        // admits 7.75 GHz. Some values carry "Hz" and some do not, and both forms must be read.
        // The doubled quote stores the name O'Brien.
        for (const char* row : {"11, 11, '7250000000 Hz', '7750000001', 'Earth', 'S-E'",
                                "12, 12, '7500000000', '8000000001 Hz', 'Earth', 'S-E'",
                                "13, 12, '1000', '2001', 'O''Brien', 'S-E'"})
            data_->Execute(QStringLiteral("insert into StdCurveCriteria (StdCurveCriteriaID, StdCurveID, Criteria1, "
                                          "Criteria2, Criteria3, Criteria4) values (")
                           + QLatin1String(row) + u')');
    }
    void AddFlat(int id, std::initializer_list<std::array<double, 3>> segments)
    {
        data_->Execute(QStringLiteral("insert into StdCurve (StdCurveID, Name, Entities) values (%1, 'PFD %1', "
                                      "'PowerFluxDensityCurve')").arg(id));
        for (const auto& [lo, hi, y] : segments)
            data_->Execute(QStringLiteral("insert into StdCurveSegment (StdCurveSegmentID, StdCurveID, XLow, XLowOp, "
                                          "XVariable, XHighOp, XHigh, YVariable, YOp, Y, Severity) values (%1, %2, '%3', "
                                          "'<=', 'Fd', '<', '%4', 'dB', '<=', '%5', 'FAILURE')")
                               .arg(++segment_).arg(id).arg(lo).arg(hi).arg(y));
    }
    // Incremented before use and shared by all calls, so curve 11 gets segment 9001 and curve 12
    // gets 9002 to 9004.
    int segment_ = 9000;
};

TEST_F(FluxDensityTest, LimitIsTheLowestSelectedCurveMovedToTheReferenceBandwidth)
{
    struct Case {
        const char* name;
        GridRows ranges;
        double at2, at15;  // limit per 4 kHz at 2 and 15 degrees; NAN: no limit
    };
    // Curve 11 covers 7.25 to 7.75 GHz and curve 12 covers 7.5 to 8 GHz. Where both apply the
    // lower one counts at each elevation: -150 against -140 at 2 degrees, -160 against -150 at 15.
    // A range that only touches the start of a curve's band does not select it.
    const Case cases[] = {
        {"inside the first only", {{7.3e9, 7.4e9}}, -150, -150},
        {"both", {{7.3e9, 7.6e9}}, -150, -160},
        {"around both", {{7e9, 9e9}}, -150, -160},
        {"single frequency", {{7.6e9, Variant()}}, -150, -160},
        {"upper equal to lower", {{7.6e9, 7.6e9}}, -150, -160},
        {"ending where a range starts", {{7.0e9, 7.25e9}}, NAN, NAN},
        {"starting at an exclusive end", {{7.75e9 + 1, 7.8e9}}, -140, -160},
        {"repeated", {{7.3e9, 7.6e9}, {7.3e9, 7.6e9}}, -150, -160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (double bw : {4000.0, 40000.0}) {
            const modModels::VariantArray out =
                SatPowerFluxDensity::CalcSatPowerFluxDensity(dd_.get(), data_, FluxInputs(bw, c.ranges, {{"Earth"}}));
            ASSERT_EQ(out.size(), 3);
            const ModelCurvePtr pfd = ModelCurves::ToCurve(out.at(1));
            ASSERT_TRUE(pfd);
            const clsSpectralCurve expected = clsStdSpectralCurve::GeneratePfdCurve(35800000, 1e-6, 1000, bw);
            EXPECT_EQ(pfd->Serialize(), expected.Serialize());
            const ModelCurvePtr limit = ModelCurves::ToCurve(out.at(2));
            // NAN equals nothing, not even itself, so the cases without a limit need isnan.
            if (std::isnan(c.at2)) {
                EXPECT_FALSE(limit);
                continue;
            }
            ASSERT_TRUE(limit);
            // The limits hold per 4 kHz; in 40 kHz they rise by 10·log10(10) = 10 dB, so -150
            // becomes -140.
            const double shift = 10 * std::log10(bw / 4000);
            EXPECT_NEAR(limit->GetYValueFromCurve(2), c.at2 + shift, 1e-9);
            EXPECT_NEAR(limit->GetYValueFromCurve(15), c.at15 + shift, 1e-9);
        }
    }
}

TEST_F(FluxDensityTest, CriteriaTextsAreComparedWholeAndRangesMustBeNumbers)
{
    // The bandwidth of 4000 equals the reference of the limits, so no shift takes part here.
    const auto limitOf = [&](const GridRows& ranges, const GridRows& criteria, const QString& type) {
        return ModelCurves::ToCurve(
            SatPowerFluxDensity::CalcSatPowerFluxDensity(dd_.get(), data_, FluxInputs(4000, ranges, criteria, type)).at(2));
    };
    // 1500 to 1600 Hz lies only in the third criteria row, so a limit proves that the name with
    // the quote was matched.
    EXPECT_TRUE(limitOf({{1500, 1600}}, {{"O'Brien"}}, "S-E"));
    EXPECT_FALSE(limitOf({{1500, 1600}}, {{"O'Brien"}}, "S-S"));
    EXPECT_FALSE(limitOf({{7.3e9, 7.6e9}}, {{"Ear"}}, "S-E"));
    // Quotes inside a criterion are part of the text to compare, so this one matches no row.
    EXPECT_FALSE(limitOf({{7.3e9, 7.6e9}}, {{"' or '1'='1"}}, "S-E"));
    EXPECT_THROW(limitOf({{"1 or 1=1", 7.6e9}}, {{"Earth"}}, "S-E"), VbError);
}
