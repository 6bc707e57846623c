/*
 * Checks how a transmitter's harmonics are loaded into three rows and saved back as curves of one
 * point each. Load reads the curves that match a filter, and Save takes those loaded rows together
 * with the wanted ones and adds, changes or deletes curves to fit. The loaded rows carry the curve
 * ids and point counts Save works from, so Load has to come first. The tests look at the tables
 * directly after a save, to see also what must stay untouched.
 */
#include "../editors/EditorFixture.h"

#include "tree/TreeHarmonics.h"

namespace {

using TreeHarmonicsTest = EditorTest;
using TreeHarmonics::Wanted;

const QString kTx = QStringLiteral("TxID = 1");

TEST_F(TreeHarmonicsTest, RowsAreAddedChangedAndDeletedAsOnePointCurves)
{
    // Transmitter 1: second and third harmonic of one point each; a fourth that the rows do not show.
    data->Execute("insert into TxHarmonicCurve (TxHarmonicCurveID, TxID, CurveType, Factor, Constant) "
                  "values (40, 1, 'TXHARM', 4, 0)");
    auto shown = TreeHarmonics::Load(*dd, data, kTx);
    EXPECT_EQ(shown[0].curveId, 1);
    EXPECT_EQ(shown[1].curveId, 2);
    // A curve id of 0 means that the row has no curve yet. The factor 4 curve just inserted does
    // not fill the third row.
    EXPECT_EQ(shown[2].curveId, 0);
    EXPECT_EQ(shown[0].points, 1);
    EXPECT_NEAR(CDbl(shown[0].ratio), 1e-6, 1e-12);

    bool classChanged = false;
    // One wanted row for each shown one, holding the tick, the ratio and the classification:
    // change the second harmonic, delete the third, add the other.
    const std::array<Wanted, 3> wanted = {Wanted{true, 0.001, "C"}, Wanted{false, Null(), "U"},
                                         Wanted{true, 0.0001, "U"}};
    ASSERT_TRUE(TreeHarmonics::Save(*dd, data, kTx, shown, wanted, classChanged)) << TakeMessages().join('|').toStdString();
    EXPECT_TRUE(classChanged);
    EXPECT_EQ(Stored("select Value from TxHarmonicCurvePt where TxHarmonicCurveID = 1"), "0.001");
    // Classification C is kept as 2 in Field_Supp, under the key of the curve and not of its
    // point.
    EXPECT_EQ(Stored("select Class from Field_Supp where TableName = 'TxHarmonicCurve' and SqlKey = "
                     "'TxHarmonicCurveID = 1' and FieldName = 'CurveType'"),
              "2");
    EXPECT_EQ(Stored("select count(*) from TxHarmonicCurve where TxHarmonicCurveID = 2"), "0");
    EXPECT_EQ(Stored("select count(*) from TxHarmonicCurvePt where TxHarmonicCurveID = 2"), "0");
    const QString other = Stored("select TxHarmonicCurveID from TxHarmonicCurve where TxID = 1 and Factor = 9");
    // Stops here if no curve was added, since the id is built into the queries that follow.
    ASSERT_NE(other, "<none>");
    EXPECT_EQ(Stored("select CurveType from TxHarmonicCurve where TxHarmonicCurveID = " + other), "TXHARM");
    EXPECT_EQ(Stored("select Constant from TxHarmonicCurve where TxHarmonicCurveID = " + other), "0");
    EXPECT_EQ(Stored("select Offset from TxHarmonicCurvePt where TxHarmonicCurveID = " + other), "0");
    EXPECT_EQ(Stored("select Value from TxHarmonicCurvePt where TxHarmonicCurveID = " + other), "0.0001");
    EXPECT_EQ(Stored("select count(*) from TxHarmonicCurve where TxHarmonicCurveID = 40"), "1");

    shown = TreeHarmonics::Load(*dd, data, kTx);
    EXPECT_EQ(shown[0].classification, "C");
    EXPECT_EQ(shown[1].curveId, 0);
    EXPECT_EQ(QString::number(shown[2].curveId), other);
}

TEST_F(TreeHarmonicsTest, RefusalsAndRowsLeftAlone)
{
    // A second point on the second harmonic: the row is shown but never written.
    data->Execute("insert into TxHarmonicCurvePt (TxHarmonicCurvePtID, TxHarmonicCurveID, Offset, Value) "
                  "values (90, 1, 1000, 0.01)");
    // The third harmonic lost its point.
    data->Execute("delete from TxHarmonicCurvePt where TxHarmonicCurveID = 2");
    auto shown = TreeHarmonics::Load(*dd, data, kTx);
    EXPECT_EQ(shown[0].points, 2);
    EXPECT_EQ(shown[1].points, 0);
    // Counted after the setup above, so it includes the extra point and leaves out the removed
    // one.
    const QString before = Stored("select count(*) from TxHarmonicCurvePt");
    bool classChanged = false;

    struct Case {
        const char* what;
        std::array<Wanted, 3> wanted;
        bool ok;
        // Points the save should add, counted from the state before the loop.
        int newPoints;
    };
    const Case cases[] = {
        {"above the bounds", {Wanted{true, 1.0, "U"}, Wanted{true, 1000.0, "U"}, Wanted{}}, false, 0},
        // A ticked row needs its value: nothing is written, and the message says so.
        {"blank rows", {Wanted{false, Null(), "U"}, Wanted{true, Null(), "S"}, Wanted{true, Null(), "U"}}, false, 0},
        {"missing point added", {Wanted{true, 0.5, "U"}, Wanted{true, 0.01, "U"}, Wanted{}}, true, 1},
    };
    // All cases share the rows loaded once above. That works because the refused cases write
    // nothing and the one that does write comes last.
    for (const Case& c : cases) {
        const bool ok = TreeHarmonics::Save(*dd, data, kTx, shown, c.wanted, classChanged);
        EXPECT_EQ(ok, c.ok) << c.what;
        EXPECT_EQ(TakeMessages().size(), c.ok ? 0 : 1) << c.what;
        EXPECT_EQ(Stored("select count(*) from TxHarmonicCurvePt"), QString::number(before.toInt() + c.newPoints))
            << c.what;
        EXPECT_FALSE(classChanged) << c.what;
    }
    EXPECT_EQ(Stored("select count(*) from TxHarmonicCurve where TxHarmonicCurveID = 1"), "1");
    // The last case asked for 0.5 and was accepted, yet the curve with two points keeps its old
    // value.
    EXPECT_EQ(Stored("select Value from TxHarmonicCurvePt where TxHarmonicCurvePtID = 1"), "1E-06");
    // The missing point was added to the existing curve 2, not to a new one.
    EXPECT_EQ(Stored("select Value from TxHarmonicCurvePt where TxHarmonicCurveID = 2"), "0.01");
}

}  // namespace
