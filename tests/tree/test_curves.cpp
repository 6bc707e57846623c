/*
 * Stores spectral curves through TreeCurves into the test database, then checks the rows written
 * and what loading them gives back. Harmonic builds each curve in memory, and PointKeys lists the
 * keys of a stored curve's points so that a test can tell whether they were replaced. The key
 * string passed to the store decides the target: empty asks for a new curve and comes back filled
 * in, while a given key rewrites that curve. The tests rely on curve 1 being in the database with
 * one point.
 */
#include "../editors/EditorFixture.h"

#include <cmath>

#include "curves/OffsetLevelCurve.h"
#include "tree/TreeCurves.h"

namespace {

// Passed twice when a new curve is stored, and the new row then has TxID 1. The tests that store
// over curve 1 pass an empty string in its first place.
const QString kLogical = QStringLiteral("TxID = 1");

class TreeCurvesTest : public EditorTest
{
protected:
    // Each pair is an offset and its level. An empty list gives a curve without points, and a Null
    // level is passed on as it is, so both cases can be tried on the store.
    clsSpectralCurve Harmonic(const QList<std::pair<Variant, Variant>>& points, const QString& cls = "U")
    {
        clsSpectralCurve c;
        c.SetEntity(QStringLiteral("Harmonic"));
        c.Factor = 4;
        c.Constant = Null();
        c.MsrCalc = QStringLiteral("C");
        c.Classification = cls;
        for (int i = 0; i < points.size(); ++i) {
            // Points are numbered from 1 and the list from 0, so the first pair becomes point 1.
            c.SetOffsets(i + 1, points[i].first);
            c.SetValues(i + 1, points[i].second);
        }
        return c;
    }
    // Joins the point keys in ascending order with commas, so two sets compare as plain strings. A
    // curve without points gives an empty string.
    QString PointKeys(const QString& headerKey)
    {
        QStringList keys;
        for (RecordsetPtr rs = Rows("select TxHarmonicCurvePtID from TxHarmonicCurvePt where TxHarmonicCurveID = " +
                                    headerKey + " order by TxHarmonicCurvePtID");
             !rs->IsEOF(); rs->MoveNext())
            keys << CStr(rs->Fields(0).Value());
        return keys.join(',');
    }
};

TEST_F(TreeCurvesTest, LevelsAreStoredAsRatiosAndReadBackInDb)
{
    struct Case {
        double dB;
        double stored;
        double loaded;
    };
    // The stored ratio is 10 to the power dB / 10, so -30 is stored as 0.001. It is held between
    // 1e-30 and 1e30: 400 dB would be 1e40, is stored as 1e30 and so reads back as 300.
    const Case cases[] = {{0, 1, 0}, {10, 10, 10}, {-30, 0.001, -30}, {400, 1e30, 300}, {-400, 1e-30, -300}};
    QList<std::pair<Variant, Variant>> points;
    for (int i = 0; i < int(std::size(cases)); ++i)
        points.append({Variant(double(i * 1000)), Variant(cases[i].dB)});
    clsSpectralCurve curve = Harmonic(points);

    QString key;
    ASSERT_TRUE(TreeCurves::StoreSpectralCurve(*dd, data, curve, key, kLogical, kLogical)) << TakeMessages().join('|').toStdString();
    ASSERT_TRUE(key.startsWith("TxHarmonicCurveID = ")) << key.toStdString();
    const QString id = key.section('=', 1).trimmed();
    EXPECT_EQ(Stored("select TxID from TxHarmonicCurve where " + key), "1");
    EXPECT_EQ(Stored("select CurveType from TxHarmonicCurve where " + key), "TXHARM");

    // Ordering by key returns the points in the order they were stored, which lets the loop match
    // them to the cases one by one.
    RecordsetPtr rs = Rows("select Value from TxHarmonicCurvePt where TxHarmonicCurveID = " + id +
                           " order by TxHarmonicCurvePtID");
    for (const Case& c : cases) {
        ASSERT_FALSE(rs->IsEOF());
        // Dividing by the expected value makes the tolerance relative. An absolute 1e-9 would
        // accept almost anything in place of 1e-30.
        EXPECT_NEAR(CDbl(rs->Fields(0).Value()) / c.stored, 1.0, 1e-9) << c.dB;
        rs->MoveNext();
    }

    auto loaded = TreeCurves::LoadSpectralCurve(*dd, data, "HarmonicCurve", key);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Entity(), "Harmonic");
    EXPECT_EQ(loaded->DareCurveType(), "TXHARM");
    EXPECT_EQ(CDbl(loaded->Factor), 4);
    EXPECT_TRUE(IsNull(loaded->Constant));
    EXPECT_EQ(CStr(loaded->MsrCalc), "C");
    EXPECT_EQ(loaded->Classification, "U");
    ASSERT_EQ(loaded->OffsetsCount(), int(std::size(cases)));
    for (int i = 0; i < loaded->OffsetsCount(); ++i) {
        EXPECT_NEAR(CDbl(loaded->Values(i + 1)), cases[i].loaded, 1e-9);
        EXPECT_EQ(CDbl(loaded->Offsets(i + 1)), i * 1000);
    }
}

TEST_F(TreeCurvesTest, EmptyKeyLoadsNothingAndNullLevelLoadsEmpty)
{
    EXPECT_FALSE(TreeCurves::LoadSpectralCurve(*dd, data, "HarmonicCurve", QString()));
    // This is the only point of curve 1. Its missing level must load as Null in a point that is
    // still there, neither as 0 nor as a dropped point.
    data->Execute("update TxHarmonicCurvePt set Value = Null where TxHarmonicCurvePtID = 1");
    auto c = TreeCurves::LoadSpectralCurve(*dd, data, "HarmonicCurve", "TxHarmonicCurveID = 1");
    ASSERT_TRUE(c);
    ASSERT_EQ(c->OffsetsCount(), 1);
    EXPECT_TRUE(IsNull(c->Values(1)));
}

TEST_F(TreeCurvesTest, StoreReplacesPointsWithNewKeysAndRewritesCurveType)
{
    // A foreign type is planted first, so that reading TXHARM afterwards proves the store writes
    // the column on an existing row too.
    data->Execute("update TxHarmonicCurve set CurveType = 'OTHER' where TxHarmonicCurveID = 1");
    QString key = "TxHarmonicCurveID = 1";
    const QString before = PointKeys("1");
    ASSERT_TRUE(TreeCurves::StoreSpectralCurve(*dd, data, Harmonic({{0, -60.0}, {100, -70.0}}), key, "", kLogical));
    EXPECT_EQ(key, "TxHarmonicCurveID = 1");
    EXPECT_EQ(Stored("select CurveType from TxHarmonicCurve where TxHarmonicCurveID = 1"), "TXHARM");
    const QString first = PointKeys("1");
    EXPECT_EQ(first.count(',') + 1, 2);
    EXPECT_FALSE(first.contains(before));
    // The same points again still get new keys: the rows are replaced, not compared and kept.
    ASSERT_TRUE(TreeCurves::StoreSpectralCurve(*dd, data, Harmonic({{0, -60.0}, {100, -70.0}}), key, "", kLogical));
    EXPECT_NE(PointKeys("1"), first);
    // A curve without points is accepted and clears the ones stored before.
    ASSERT_TRUE(TreeCurves::StoreSpectralCurve(*dd, data, Harmonic({}), key, "", kLogical));
    EXPECT_EQ(PointKeys("1"), "");
}

TEST_F(TreeCurvesTest, ClassificationIsKeptOnCurveTypeAndReadAsHighest)
{
    QString key = "TxHarmonicCurveID = 1";
    const QString supp = "select count(*) from Field_Supp where TableName = 'TxHarmonicCurve' and SqlKey = '" + key + "'";
    struct Step {
        QString letter;
        QString rows;
        QString loaded;
    };
    // The steps build on each other. S adds the class row, an empty letter leaves it so S is
    // loaded again, U removes it, and C adds one again.
    const Step steps[] = {{"S", "1", "S"}, {"", "1", "S"}, {"U", "0", "U"}, {"C", "1", "C"}};
    for (const Step& s : steps) {
        ASSERT_TRUE(TreeCurves::StoreSpectralCurve(*dd, data, Harmonic({{0, -60.0}}, s.letter), key, "", kLogical));
        EXPECT_EQ(Stored(supp), s.rows) << s.letter.toStdString();
        EXPECT_EQ(TreeCurves::LoadSpectralCurve(*dd, data, "HarmonicCurve", key)->Classification, s.loaded);
    }
}

TEST_F(TreeCurvesTest, PointWithoutLevelIsRefusedAndOldPointsStay)
{
    QString key = "TxHarmonicCurveID = 1";
    const QString before = PointKeys("1");
    // The first point is valid and only the second lacks a level, so unchanged keys show that
    // nothing was replaced before the refusal.
    EXPECT_FALSE(TreeCurves::StoreSpectralCurve(*dd, data, Harmonic({{0, -60.0}, {100, Null()}}), key, "", kLogical));
    EXPECT_EQ(TakeMessages().size(), 1);
    EXPECT_EQ(PointKeys("1"), before);

    // A curve without an entity is refused as well, but silently, unlike the missing level, which
    // gives one message.
    clsSpectralCurve noEntity = Harmonic({{0, -60.0}});
    noEntity.SetEntity(QString());
    EXPECT_FALSE(TreeCurves::StoreSpectralCurve(*dd, data, noEntity, key, "", kLogical));
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(PointKeys("1"), before);
}

}  // namespace
