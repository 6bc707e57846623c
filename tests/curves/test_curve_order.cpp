// Sorting, mirroring, the assumed peak and point reduction.
#include "CurveHelpers.h"
#include "shared/DialogScripted.h"

#include <gtest/gtest.h>

TEST(CurveOrder, SortFollowsTheStepRules)
{
    struct Case { const char* name; QString dare; QString entity; Points in; Points out; int beeps; };
    // A step is two or more points at one offset. For emissions the level falls away from the
    // centre, so the higher point comes first on the right and last on the left; selectivity
    // curves go the other way round. Steps at offset 0 come out in reverse input order.
    const Case cases[] = {
        {"emission, right step", "RFSPCT", {}, {{10, -40}, {10, -20}, {5, 0}}, {{5, 0}, {10, -20}, {10, -40}}, 0},
        {"emission, left step", "TXHARM", {}, {{-10, -20}, {-10, -40}}, {{-10, -40}, {-10, -20}}, 0},
        {"selectivity, right step", "IFSEL", {}, {{10, -20}, {10, -40}}, {{10, -40}, {10, -20}}, 0},
        {"type decides before entity", "RXIMAG", "RFFundamentalCurve", {{10, -20}, {10, -40}},
         {{10, -40}, {10, -20}}, 0},
        {"entity when no type", {}, "PowerDensityCurve", {{10, -40}, {10, -20}}, {{10, -20}, {10, -40}}, 0},
        {"centre steps reverse", "RFSPCT", {}, {{0, -1}, {0, -2}, {0, -3}}, {{0, -3}, {0, -2}, {0, -1}}, 0},
        {"unknown order keeps ties, beeps", "X", "Y", {{3, 1}, {1, -5}, {1, -1}, {1, -9}},
         {{1, -5}, {1, -1}, {1, -9}, {3, 1}}, 1},
    };
    for (const Case& k : cases) {
        // Opened anew for each case, so that the number of beeps belongs to that case alone.
        ScopedScriptedDialogs dialogs;
        clsSpectralCurve c = MakeCurve(k.in, k.dare);
        c.SetEntity(k.entity);
        c.SortCurve();
        EXPECT_EQ(PointsOf(c), k.out) << k.name;
        EXPECT_TRUE(c.Sorted());
        EXPECT_EQ(dialogs.Shown().size(), k.beeps) << k.name;
    }
}

TEST(CurveOrder, SortedCurveIsLeftAlone)
{
    clsSpectralCurve c = MakeCurve({{2, 0}, {1, 0}}, QStringLiteral("RFSPCT"));
    c.SortCurve();
    // The second SortCurve trusts the mark and returns at once, which leaves 50 in front of 2.
    c.SetOffsets(1, 50.0);  // an existing item: still marked sorted
    c.SortCurve();
    EXPECT_EQ(PointsOf(c), (Points{{50, 0}, {2, 0}}));
}

TEST(CurveOrder, ReflectAndAssumedPeak)
{
    clsSpectralCurve c = MakeCurve({{10, -30}, {0, 0}, {5, -3}}, QStringLiteral("RFSPCT"));
    c.ReflectCurve();
    EXPECT_EQ(PointsOf(c), (Points{{-10, -30}, {-5, -3}, {0, 0}, {5, -3}, {10, -30}}));
    // The point at 0 was not doubled by the first call, and a second call finds both sides present
    // and adds nothing.
    c.ReflectCurve();
    EXPECT_EQ(c.ValuesCount(), 5);

    struct Case { QString dare; Points in; int count; };
    const Case cases[] = {{"RFSPCT", {{10, -3}}, 2}, {"IFSEL", {{10, -3}}, 2},
                          {"RFSPCT", {{0, 0}, {10, -3}}, 2}, {"TXHARM", {{10, -3}}, 1}};
    for (const Case& k : cases) {
        clsSpectralCurve p = MakeCurve(k.in, k.dare);
        p.AddAssumedPeak();
        EXPECT_EQ(p.ValuesCount(), k.count) << k.dare.toStdString();
        // The flag is set even when no point was added, as for TXHARM or a curve that already has
        // a point at 0. It records that the question was settled.
        EXPECT_TRUE(p.AssumedPeakAdded);
        p.AddAssumedPeak();
        EXPECT_EQ(p.ValuesCount(), k.count);
    }
}

TEST(CurveOrder, PointReduction)
{
    const Points flat = {{-20, -40}, {-10, -40}, {-5, -40}, {0, 0}, {5, -40}, {10, -40}, {20, -40}};
    EXPECT_EQ(PointsOf(MakeCurve(flat, QStringLiteral("RFSPCT")).EliminateExtraPoints()),
              (Points{{-20, -40}, {-5, -40}, {0, 0}, {5, -40}, {10, -40}, {20, -40}}));
    const Points three = {{3, -1}, {1, -2}, {2, -3}};
    // No point can be dropped from these three, but the result still comes back sorted.
    EXPECT_EQ(PointsOf(MakeCurve(three, QStringLiteral("RFSPCT")).EliminateExtraPoints()),
              (Points{{1, -2}, {2, -3}, {3, -1}}));
    EXPECT_EQ(PointsOf(MakeCurve(three, QStringLiteral("RFSPCT")).EliminateSawtoothPoints()),
              (Points{{1, -2}, {2, -3}, {3, -1}}));
    // The sort order of the curve itself decides which level of a step stays.
    clsSpectralCurve saw = MakeCurve({{10, -20}, {10, -40}, {20, -60}, {30, -60}}, QStringLiteral("RFSPCT"));
    // The reduction returns a new curve and leaves saw with both levels at 10; otherwise the
    // second call could not find -40.
    EXPECT_EQ(PointsOf(saw.EliminateSawtoothPoints()), (Points{{10, -20}, {20, -60}, {30, -60}}));
    saw.SetValueSortOrder(-1);
    EXPECT_EQ(PointsOf(saw.EliminateSawtoothPoints()), (Points{{10, -40}, {20, -60}, {30, -60}}));
}

TEST(CurveOrder, LongCurveSortsInOrder)
{
    Points in;
    for (int i = 20000; i > 0; --i)
        in.emplace_back(i % 7 == 0 ? i - 1 : i, -double(i % 13));
    clsSpectralCurve c = MakeCurve(in, QStringLiteral("RFSPCT"));
    c.SortCurve();
    const Points out = PointsOf(c);
    for (size_t i = 1; i < out.size(); ++i) {
        // ASSERT ends the test at the first wrong pair; EXPECT could report thousands.
        ASSERT_LE(out[i - 1].first, out[i].first);
        if (out[i - 1].first == out[i].first) {
            ASSERT_GE(out[i - 1].second, out[i].second);  // emission: falling away from the centre
        }
    }
}
