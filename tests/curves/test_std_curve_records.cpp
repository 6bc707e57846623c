// Record curves read by key, result rows, the link key and the engine's decibel arithmetic.
#include "StdCurveFixture.h"
#include "curves/OffsetLevelCurve.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"

#include <bit>
#include <cstdint>

// Reads stored curves by key text, writes result rows through a recordset, derives a link key and
// checks the decibel functions. The curve and row tests work on the fixture's demo database: they
// change it with SQL, call the engine, then compare objects or count rows. The arithmetic test
// needs no database and compares exact doubles.
TEST_F(StdCurveTest, RecordCurveByKey)
{
    struct Case { bool peak; std::vector<std::pair<double, double>> points; };
    // Asking for a peak puts one more {0, 0} in front of the four points read without it, even
    // though the record already has a point at offset 0. Offset 0 then occurs twice and the count
    // is five.
    const Case cases[] = {
        {true, {{0, 0}, {0, 0}, {5600, -30}, {12500, -50}, {25000, -70}}},
        {false, {{0, 0}, {5600, -30}, {12500, -50}, {25000, -70}}},
    };
    for (const Case& k : cases) {
        const auto c = curve.GetCurveObjectBySqlKey(QStringLiteral("RFFundamentalCurve"),
                                                    QStringLiteral("TxFundamentalCurveID = 3"), k.peak);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->Entity(), QStringLiteral("RFFundamentalCurve"));
        EXPECT_EQ(c->DareCurveType(), QStringLiteral("RFSPCT"));
        EXPECT_EQ(CStr(c->MsrCalc), QStringLiteral("C"));
        EXPECT_EQ(CDbl(c->Factor), 1);
        EXPECT_EQ(CDbl(c->Constant), 0);
        EXPECT_EQ(c->Classification, QStringLiteral("U"));
        EXPECT_EQ(c->AssumedPeakAdded, k.peak);
        ASSERT_EQ(c->ValuesCount(), int(k.points.size()));
        // Offsets and Values are numbered from 1, the expected points from 0.
        for (int i = 1; i <= c->ValuesCount(); ++i) {
            EXPECT_EQ(CDbl(c->Offsets(i)), k.points[i - 1].first);
            EXPECT_NEAR(CDbl(c->Values(i)), k.points[i - 1].second, 1e-9);
        }
    }
    // A header stored without Factor and Constant (Null) gives empty ones: a single-value curve.
    data->Execute(
        QStringLiteral("update TxFundamentalCurve set Factor = NULL, Constant = NULL where TxFundamentalCurveID = 3"));
    const auto single = curve.GetCurveObjectBySqlKey(QStringLiteral("RFFundamentalCurve"),
                                                     QStringLiteral("TxFundamentalCurveID = 3"), false);
    ASSERT_TRUE(single);
    EXPECT_TRUE(IsEmpty(single->Factor));
    EXPECT_TRUE(IsEmpty(single->Constant));
    // An empty key gives no curve and no exception, unlike the malformed keys below, which throw.
    EXPECT_EQ(curve.GetCurveObjectBySqlKey(QStringLiteral("RFFundamentalCurve"), QString(), true), nullptr);
    // Key texts from stored rows reach SQL only as keys of the header table.
    for (const char* bad : {"TxFundamentalCurveID = 3 or 1 = 1", "NoSuchField = 3", "TxFundamentalCurveID = 3; drop"})
        EXPECT_THROW(curve.GetCurveObjectBySqlKey(QStringLiteral("RFFundamentalCurve"), QString::fromLatin1(bad), true),
                     VbError)
            << bad;
}

TEST_F(StdCurveTest, ResultRowsAndLinkKey)
{
    // The condition False copies the columns without rows. Message is dropped before it is added
    // again because the name must be free, and the table must have its final shape before the
    // recordset opens on it.
    data->Execute(QStringLiteral("select * into TmpCC1 from ComplianceResult where False"));
    data->Execute(QStringLiteral("alter table TmpCC1 drop column Message"));
    data->Execute(QStringLiteral("alter table TmpCC1 add column Message MEMO"));
    RecordsetPtr rs = std::make_shared<db::Recordset>();
    // Rows are added through this recordset, so it is opened with a keyset cursor and optimistic
    // locking instead of the forward-only, read-only pair used for plain reading.
    rs->Open(QStringLiteral("TmpCC1"), data, db::adOpenKeyset, db::adLockOptimistic, db::adCmdTable);
    // Severity 2 is stored as the text WARNING and severity 0, in the next call, as empty text.
    // The last argument goes to ErrorFlag independently of the severity: the row with severity 0
    // has it set.
    clsStdSpectralCurve::AddResultRow(rs, QStringLiteral("CertID = 1"), QStringLiteral("Link"), QStringLiteral("LinkID = 1"),
                                      7, 2, QStringLiteral("too wide"), false);
    clsStdSpectralCurve::AddResultRow(rs, QStringLiteral("CertID = 1"), QStringLiteral("Link"), QString(), 7, 0,
                                      QStringLiteral("passed"), true);
    // The writing recordset is released first; the counts then read the table through queries of
    // their own.
    modAdoUtilities::ReleaseRecordset(rs);
    EXPECT_EQ(modAdoUtilities::QueryRecordCount(
                  data, QStringLiteral("select * from TmpCC1 where Severity = 'WARNING' and ComplianceCheckID = 7 "
                                       "and ErrorFlag = False and Message = 'too wide'")),
              1);
    EXPECT_EQ(modAdoUtilities::QueryRecordCount(data, QStringLiteral("select * from TmpCC1 where Severity = '' and ErrorFlag = True")), 1);

    RecordsetPtr mode = modAdoUtilities::NewRecordset();
    mode->Open(QStringLiteral("select * from RequestedModes where ReqModeID = 1"), data, db::adOpenForwardOnly,
               db::adLockReadOnly, db::adCmdText);
    // The expected link is looked up through link equipment 1 and its coupling, so the test relies
    // on no fixed LinkID.
    const Variant link = modAdoUtilities::ScalarQuery(
        data, QStringLiteral("select Couplings.LinkID from Couplings inner join LinkEquipments on "
                             "Couplings.CouplingID = LinkEquipments.CouplingID where LinkEqID = 1"));
    EXPECT_EQ(curve.GetLinkSqlKey(mode), QStringLiteral("LinkID = ") + CStr(link));
}

TEST(StdCurveArithmetic, DecibelsRoundTo14Digits)
{
    const double missing = clsStdSpectralCurve::MissingValue();
    // The marker is the negative double nearest to zero. Comparing bits tells it from 0, which a
    // comparison with a tolerance would not.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(missing), 0x8000000000000001ULL);
    struct Case { double (*f)(double); double x; double expected; };
    // Results keep 14 significant digits: 10^0.3 gives 1.9952623149689. The logarithm of 0 or of a
    // negative number is the missing marker, and ratios are held between 1E-30 and 1E+30, so 400
    // dB gives 1E+30 instead of 1E+40. RatioTodB rounds the logarithm before multiplying by 10.
    const Case cases[] = {
        {clsStdSpectralCurve::Log10r, 1000, 3},          {clsStdSpectralCurve::Log10r, 2, 0.30102999566398},
        {clsStdSpectralCurve::Log10r, 0, missing},       {clsStdSpectralCurve::Log10r, -5, missing},
        {clsStdSpectralCurve::dBToRatio, 3, 1.9952623149689}, {clsStdSpectralCurve::dBToRatio, 400, 1E+30},
        {clsStdSpectralCurve::dBToRatio, -450, 1E-30},   {clsStdSpectralCurve::RatioTodB, 0.5, 10 * -0.30102999566398},
        {clsStdSpectralCurve::Pow10r, 0.3, 1.9952623149689},
    };
    // Exact equality works for the marker too, since it is an ordinary number and not a NaN.
    for (const Case& k : cases)
        EXPECT_EQ(k.f(k.x), k.expected) << k.x;
}
