// The standard-curve dialog's preview: the points of the curve for typed symbol values.
#include "StdCurveFixture.h"

#include "curves/StdCurveChecks.h"
#include "curves/StdCurvePreview.h"
#include "platform/core/VbError.h"

namespace {

// Builds curve previews from typed segment rows and checks the drawn points, the rows asked for
// and the failures. A test hands segments to Build, which passes on the rows and formulas held by
// the fixture. Where a value is lacking, the preview adds a row for it and draws nothing; Type
// fills that row, and another Build with the same segments gets further. The rows carry the state
// between calls, so the order of Build and Type matters.
QStringList Segment(const QString& xLow, const QString& xHigh, const QString& y)
{
    // The upper bound is exclusive, so neighbouring segments can share an edge such as 100 without
    // both holding it.
    return {xLow, "<=", "Fd", "<", xHigh, "dB", "<=", y, "FAILURE"};
}

std::vector<std::pair<double, double>> CurvePoints(const clsSpectralCurve& c)
{
    std::vector<std::pair<double, double>> points;
    for (int i = 1; i <= c.OffsetsCount(); ++i)
        points.emplace_back(CDbl(c.Offsets(i)), CDbl(c.Values(i)));
    return points;
}

class StdCurvePreviewTest : public StdCurveTest {
protected:
    StdCurvePreview::Result Build(const std::vector<QStringList>& segments, const QString& entity)
    {
        return StdCurvePreview::Build(segments, entity, StdCurvePreview::CurveInfo(*dd, entity), rows, formulas);
    }
    QStringList Names() const
    {
        QStringList names;
        for (const PreviewVariable& v : rows)
            names << v.name;
        return names;
    }
    // Fills in a row that an earlier Build added; a name without a row changes nothing.
    void Type(const QString& name, const QString& value)
    {
        for (PreviewVariable& v : rows)
            if (v.name == name)
                v.value = value;
    }
    std::vector<PreviewVariable> rows;
    StdCurveFormulas formulas;
};

TEST_F(StdCurvePreviewTest, RangesGiveTwoPointsJustInsideAndSingleFrequenciesOne)
{
    // Two ranges give two points each and the segment from 300 to 300 gives one, five in all.
    const auto result = Build({Segment("0", "100", "-Fd/10"), Segment("100", "200", "-20"), Segment("300", "300", "-50")},
                              QStringLiteral("RFFundamentalCurve"));
    ASSERT_EQ(result.outcome, StdCurvePreview::Outcome::Drawn);
    const auto points = CurvePoints(result.curve);
    ASSERT_EQ(points.size(), 5u);
    EXPECT_DOUBLE_EQ(points[0].first, 1e-8);
    // The level is taken at the shifted offset: -Fd/10 at 1e-8 is -1e-9.
    EXPECT_DOUBLE_EQ(points[0].second, -1e-9);
    EXPECT_DOUBLE_EQ(points[1].first, 100 - 1e-8);
    EXPECT_NEAR(points[1].second, -10, 1e-6);
    EXPECT_DOUBLE_EQ(points[2].first, 100 + 1e-8);  // the step at 100 stays a step
    EXPECT_DOUBLE_EQ(points[2].second, -20);
    EXPECT_DOUBLE_EQ(points[4].first, 300);
    // Fd is the axis of the curve, so no row asks for it.
    EXPECT_TRUE(rows.empty());
}

TEST_F(StdCurvePreviewTest, MissingValuesGetRowsAndTheCurveWaitsForThem)
{
    // HBW is half of the typed BW, and a function call is asked for with its argument evaluated.
    const std::vector<QStringList> segments{Segment("0", "HBW", "DbAtFd(2*Fc)-3"),
                                            Segment("HBW", "infinite", "infinite")};
    auto result = Build(segments, QStringLiteral("RFFundamentalCurve"));
    EXPECT_EQ(result.outcome, StdCurvePreview::Outcome::Empty);
    // DbAtFd has no row yet, because its argument 2*Fc cannot be evaluated before Fc is typed.
    EXPECT_EQ(Names(), (QStringList{"BW", "Fc"}));
    Type("BW", "10");
    Type("Fc", "1");
    result = Build(segments, QStringLiteral("RFFundamentalCurve"));
    EXPECT_EQ(result.outcome, StdCurvePreview::Outcome::Empty);
    EXPECT_EQ(Names(), (QStringList{"BW", "Fc", "DbAtFd(2)"}));
    Type("DbAtFd(2)", "-7");
    result = Build(segments, QStringLiteral("RFFundamentalCurve"));
    ASSERT_EQ(result.outcome, StdCurvePreview::Outcome::Drawn);
    const auto points = CurvePoints(result.curve);
    ASSERT_EQ(points.size(), 4u);
    // The typed -7 for DbAtFd(2), less 3.
    EXPECT_DOUBLE_EQ(points[0].second, -10);
    EXPECT_DOUBLE_EQ(points[1].first, 5 - 1e-8);
    EXPECT_DOUBLE_EQ(points[2].first, 5 + 1e-8);
    EXPECT_DOUBLE_EQ(points[2].second, 300);  // "infinite" as a level
    // An infinite upper bound becomes 1.79e307, where a shift of 1e-8 is far below the precision
    // of a double.
    EXPECT_DOUBLE_EQ(points[3].first, 1.79e307);
}

TEST_F(StdCurvePreviewTest, AHarmonicCurveAsksForItsCarrierAndHarmonicNumberFirst)
{
    const std::vector<QStringList> segments{Segment("0", "100", "-30")};
    EXPECT_EQ(Build(segments, QStringLiteral("Harmonic")).outcome, StdCurvePreview::Outcome::Empty);
    // The segment uses no symbol, so these rows come from the entity alone.
    EXPECT_EQ(Names(), (QStringList{"Fx", "Fc"}));  // each inserted at the top
    Type("Fx", "2");
    Type("Fc", "1000");
    const auto result = Build(segments, QStringLiteral("Harmonic"));
    ASSERT_EQ(result.outcome, StdCurvePreview::Outcome::Drawn);
    EXPECT_EQ(CDbl(result.curve.Factor), 2.0);
}

TEST_F(StdCurvePreviewTest, TextThatIsNoNumberAndEvaluationFailuresAreReported)
{
    // The row is there before Build runs, so its text is read as a value instead of being asked
    // for.
    rows = {{"Bn", "ten"}};
    EXPECT_THROW(Build({Segment("0", "Bn", "-3")}, QStringLiteral("RFFundamentalCurve")), VbError);
    rows.clear();
    try {
        Build({Segment("0", "100", "log(-1)")}, QStringLiteral("RFFundamentalCurve"));
        FAIL() << "no error";
    } catch (const VbError& e) {
        EXPECT_FALSE(e.Description().isEmpty());
    }
    // A formula that does not compile leaves the preview empty without a word.
    EXPECT_EQ(Build({Segment("0", "100+", "-3")}, QStringLiteral("RFFundamentalCurve")).outcome,
              StdCurvePreview::Outcome::Empty);
}

}  // namespace
