/*
 * Turns a list of (offset, level) pairs into a clsSpectralCurve and back, so tests can compare
 * whole curves with one EXPECT_EQ.
 */
#pragma once
// Small builders for curves in tests.
#include "curves/OffsetLevelCurve.h"

#include <utility>
#include <vector>

using Points = std::vector<std::pair<double, double>>;

inline clsSpectralCurve MakeCurve(const Points& points, const QString& dareType = {}, bool log10 = false)
{
    clsSpectralCurve c;
    c.SetDareCurveType(dareType);
    c.SetInterpolateOnLog10XScale(log10);
    c.Factor = 1.0;
    c.Constant = 0.0;
    int i = 0;
    for (const auto& [x, v] : points) {
        // The curve's points count from 1, so the index goes up before the first write.
        ++i;
        c.SetOffsets(i, x);
        c.SetValues(i, v);
    }
    return c;
}

inline Points PointsOf(const clsSpectralCurve& c)
{
    Points p;
    for (int i = 1; i <= c.ValuesCount(); ++i)
        p.emplace_back(CDbl(c.Offsets(i)), CDbl(c.Values(i)));
    return p;
}
