// Symbol values of standard-curve formulas for a demo requested mode, and missing-item reports.
#include "StdCurveFixture.h"
#include "curves/OffsetLevelCurve.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"

#include <bit>
#include <cstdint>

namespace {

// Asks the engine for single symbols, functions and field references of requested mode 1 and
// checks either the number or the report of what is missing. Tests change demo rows with SQL, open
// the mode, and pass it with a record curve, a curve key and a carrier to the engine. A lookup
// without data returns a marker value and leaves the item, its entity and its key in the engine,
// to be read before that engine's next lookup.
bool IsMissing(double v) { return std::bit_cast<std::uint64_t>(v) == 0x8000000000000001ULL; }

// Demo requested mode 1 (power row 1, emission designator 1, link equipment 1) with the record
// curve of the pulse radar modulation 2.
const char* kCurveKey = "TxFundamentalCurveID = 2";

}  // namespace

class StdCurveSymbols : public StdCurveTest {
protected:
    // Opens the row anew at each call. It has to be called after a case's updates, so that a
    // changed PowerID or TxEmDesID is in the row the engine gets.
    RecordsetPtr Mode()
    {
        RecordsetPtr mode = modAdoUtilities::NewRecordset();
        mode->Open(QStringLiteral("select * from RequestedModes where ReqModeID = 1"), data, db::adOpenForwardOnly,
                   db::adLockReadOnly, db::adCmdText);
        return mode;
    }
    // A straight-line curve with 0 dB at the carrier and -40 dB at 1 MHz on either side, so that
    // 500 kHz reads -20.
    clsSpectralCurve Curve()
    {
        clsSpectralCurve c;
        c.SetEntity(QStringLiteral("RFFundamentalCurve"));
        c.SetInterpolateOnLog10XScale(false);
        c.Factor = 1.0;
        c.Constant = 0.0;
        const double points[3][2] = {{-1000000, -40}, {0, 0}, {1000000, -40}};
        for (int i = 0; i < 3; ++i) {
            c.SetOffsets(i + 1, points[i][0]);
            c.SetValues(i + 1, points[i][1]);
        }
        return c;
    }
};

TEST_F(StdCurveSymbols, ValuesAndMissingReports)
{
    // The expected key is read before any case changes the data, through link equipment 1 and its
    // coupling.
    const QString link = QStringLiteral("LinkID = ")
                         + CStr(modAdoUtilities::ScalarQuery(
                             data, QStringLiteral("select Couplings.LinkID from Couplings inner join LinkEquipments on "
                                                  "Couplings.CouplingID = LinkEquipments.CouplingID where LinkEqID = 1")));
    // A null item means that a number is expected and value is compared; otherwise value is
    // ignored and the report is checked against item and entity.
    struct Case {
        const char* name;
        QStringList sql;
        const char* symbol;
        double value;         // when expected
        const char* item;     // when missing
        const char* entity;
    };
    // Power of type P answers PX but not PZ or PY: a peak power is reported as missing where
    // carrier or mean power is wanted, and is not converted.
    const QString peak = QStringLiteral("update TxPower set PowerType = 'P', Power = 1000 where PowerID = 1");
    // Pulse times are stored in seconds and returned in microseconds: a width of 0.000001 gives T
    // = 1. Rise is 0.1 and fall 0.2 microseconds, and both TR and TF return the shorter, 0.1.
    const QString radar = QStringLiteral("update TxModulations set RadarType = 1, PulseWidth = 0.000001, PulseRepRate = "
                                         "1000, PulseRiseTime = 0.0000001, PulseFallTime = 0.0000002 where ModID = 2");
    // A stored 0 for a rise time or sub pulse width counts as missing, not as zero. RadarType 7
    // takes T from SubPulseWidth, so 0.000002 s gives 2. Without MaxRangeFreqHop, BS is the
    // distance between the hop limits, 150 - 100 = 50. A compression ratio of 100 lowers PT by 10
    // log10(100) = 20 dB. DBATBN reads the record curve at the necessary bandwidth: 500000 gives
    // -20. A power type of lower-case p is not accepted as P.
    const Case cases[] = {
        {"power", {}, "W", 1, nullptr, nullptr},
        {"no power row", {QStringLiteral("update RequestedModes set PowerID = 0")}, "W", 0, "Power", "Link"},
        {"carrier of peak", {peak}, "PZ", 0, "Carrier Power", "Power"},
        {"mean of peak", {peak}, "PY", 0, "Mean Power", "Power"},
        {"peak", {peak}, "PX", 1000, nullptr, nullptr},
        {"peak of mean", {}, "PX", 0, "Peak Envelope Power (Carrier Power)", "Power"},
        {"lower-case p", {QStringLiteral("update TxPower set PowerType = 'p' where PowerID = 1")}, "PP", 0,
         "Peak Power", "Power"},
        {"carrier of mean", {}, "PZ", 1, nullptr, nullptr},
        {"pulse width", {radar}, "T", 1, nullptr, nullptr},
        {"rise is the shorter edge", {radar}, "TR", 0.1, nullptr, nullptr},
        {"fall is the shorter edge", {radar}, "TF", 0.1, nullptr, nullptr},
        {"rise 0", {radar, QStringLiteral("update TxModulations set PulseRiseTime = 0 where ModID = 2")}, "TR", 0,
         "Pulse Rise Time", "Modulation"},
        {"coded sub pulse",
         {QStringLiteral("update TxModulations set RadarType = 7, PulseWidth = NULL, SubPulseWidth = 0.000002 where ModID = 2")},
         "T", 2, nullptr, nullptr},
        {"coded sub pulse 0",
         {QStringLiteral("update TxModulations set RadarType = 7, SubPulseWidth = 0 where ModID = 2")}, "T", 0,
         "Sub Pulse Width", "Modulation"},
        {"repetition rate", {radar}, "PRR", 1000, nullptr, nullptr},
        {"hop range",
         {QStringLiteral("update TxModulations set MaxRangeFreqHop = NULL, LowFreqHop = 100, HighFreqHop = 150 where ModID = 2")},
         "BS", 50, nullptr, nullptr},
        {"no hop data",
         {QStringLiteral("update TxModulations set MaxRangeFreqHop = NULL, LowFreqHop = NULL, HighFreqHop = NULL where ModID = 2")},
         "BS", 0, "Maximum Range Frequency Hop", "Modulation"},
        {"radar level", {radar, peak}, "PT", 0, nullptr, nullptr},
        {"radar level, compressed",
         {radar, peak, QStringLiteral("update TxModulations set RadarType = 2, PulseCompRatio = 100 where ModID = 2")},
         "PT", -20, nullptr, nullptr},
        {"radar level, CW", {QStringLiteral("update TxModulations set RadarType = 5 where ModID = 2")}, "PT", 0,
         "Radar type (FM Pulsed, Non-FM Pulsed, or Coded Pulsed)", "Modulation"},
        {"spurious class, duty 10", {radar, peak, QStringLiteral("update TxModulations set PulseDutyCycle = 10 where ModID = 2")},
         "XRSECA", 55, nullptr, nullptr},
        {"spurious class, low duty",
         {radar, QStringLiteral("update TxPower set PowerType = 'P', Power = 100 where PowerID = 1"),
          QStringLiteral("update TxModulations set PulseDutyCycle = 9.99 where ModID = 2")},
         "XRSECA", 50, nullptr, nullptr},
        {"necessary bandwidth", {QStringLiteral("update TxEmDes set NecessaryBW = 25000 where TxEmDesID = 1")}, "BN",
         25000, nullptr, nullptr},
        {"half bandwidth", {QStringLiteral("update TxEmDes set NecessaryBW = 25000 where TxEmDesID = 1")}, "HBW", 12500,
         nullptr, nullptr},
        {"no emission designator", {QStringLiteral("update RequestedModes set TxEmDesID = 0")}, "BN", 0,
         "Emission Designator", "Link"},
        {"level at bandwidth", {QStringLiteral("update TxEmDes set NecessaryBW = 500000 where TxEmDesID = 1")}, "DBATBN",
         -20, nullptr, nullptr},
        {"carrier", {}, "FC", 6755000000.0, nullptr, nullptr},
    };
    for (const Case& k : cases) {
        data->BeginTrans();
        // The statements run in list order, so a later one can override an earlier: radar sets
        // RadarType to 1 and the compressed case then sets it to 2.
        for (const QString& sql : k.sql)
            data->Execute(sql);
        // A new engine per case, so that no report left by an earlier case can satisfy the checks.
        clsStdSpectralCurve engine;
        engine.SetConnection(data);
        engine.SetDD_Dsp(dd.get());
        clsSpectralCurve c = Curve();
        const auto v = engine.SymbolValue(QString::fromLatin1(k.symbol), Mode(), c, QString::fromLatin1(kCurveKey),
                                          6755000000.0);
        // The rollback comes before the assertion, which leaves the test when it fails; the
        // transaction is closed by then. The result and the engine's report do not depend on the
        // restored rows.
        data->RollbackTrans();
        ASSERT_TRUE(v.has_value()) << k.name;
        if (k.item) {
            // The marker differs from 0 by less than any practical tolerance, so it is recognised
            // by its bits.
            EXPECT_TRUE(IsMissing(*v)) << k.name << " gave " << *v;
            EXPECT_EQ(engine.MissingItem(), QString::fromLatin1(k.item)) << k.name;
            EXPECT_EQ(engine.MissingItemEntity(), QString::fromLatin1(k.entity)) << k.name;
            // The link key is the one key looked up beforehand; for the other entities the item
            // and the entity are checked.
            if (QString::fromLatin1(k.entity) == u"Link") {
                EXPECT_EQ(engine.MissingItemSqlKey(), link) << k.name;
            }
        } else {
            // The tolerance is relative above 1 and absolute below: 6755000000 may be off by about
            // 6.8, and 0.1 by 1e-9.
            EXPECT_NEAR(*v, k.value, 1e-9 * std::max(1.0, std::fabs(k.value))) << k.name;
        }
    }
}

TEST_F(StdCurveSymbols, AveragePowerAndFunctions)
{
    // Average power is peak power times repetition rate times pulse width. Modulation 1 gives 1000
    // * 1000 * 0.000001 = 1 and modulation 99 gives 1000 * 500 * 0.000004 = 2. Both belong to
    // emission designator 1, so the maximum is 2.
    data->Execute(QStringLiteral("update TxPower set PowerType = 'P', Power = 1000 where PowerID = 1"));
    data->Execute(QStringLiteral("update TxModulations set PulseRepRate = 1000, PulseWidth = 0.000001 where ModID = 1"));
    data->Execute(QStringLiteral("insert into TxModulations (ModID, TxEmDesID, PulseRepRate, PulseWidth) values (99, 1, 500, 0.000004)"));
    clsStdSpectralCurve engine;
    engine.SetConnection(data);
    engine.SetDD_Dsp(dd.get());
    clsSpectralCurve c = Curve();
    const RecordsetPtr mode = Mode();
    EXPECT_NEAR(*engine.SymbolValue(QStringLiteral("MAXAVGPOWER"), mode, c, QString::fromLatin1(kCurveKey), 1), 2, 1e-12);
    // The limit of 1.5 rules out the 2 of modulation 99 and leaves 1.
    EXPECT_NEAR(engine.GetMaxAvgPowerLessThan(mode, 1.5), 1, 1e-12);
    // No average lies below 0.5, which is reported as missing data. The key names the emission
    // designator, whose modulations were searched, and not a single modulation.
    EXPECT_TRUE(IsMissing(engine.GetMaxAvgPowerLessThan(mode, 0.5)));
    EXPECT_EQ(engine.MissingItem(), QStringLiteral("Modulation PRF and Pulse Width"));
    EXPECT_EQ(engine.MissingItemSqlKey(), QStringLiteral("TxEmDesID = 1"));
    // An unknown symbol gives an empty optional, which differs from a known symbol without data:
    // that one returns the marker.
    EXPECT_FALSE(engine.SymbolValue(QStringLiteral("NOSUCH"), mode, c, QString::fromLatin1(kCurveKey), 1).has_value());

    EXPECT_DOUBLE_EQ(engine.EvalDbAtFd(-500000, mode, c, QString::fromLatin1(kCurveKey)), -20);
    EXPECT_DOUBLE_EQ(engine.EvalDbAtFd(500000, mode, c, QString::fromLatin1(kCurveKey)), -20);
    // The points stay as they are, so the refusal below comes from the entity alone.
    c.SetEntity(QStringLiteral("Harmonic"));
    try {
        engine.EvalFdAtDb(-3, mode, c, QString::fromLatin1(kCurveKey));
        // This failure does not leave the test, so the key check at the end still runs.
        ADD_FAILURE();
    } catch (const VbError& e) {
        EXPECT_EQ(e.Description(), QStringLiteral("Illegal use of FdAtDb() function."));
    }
    // Curve keys reach SQL only as keys of the fundamental-curve table.
    EXPECT_THROW(engine.SymbolValue(QStringLiteral("PRR"), mode, c, QStringLiteral("1 = 1"), 1), VbError);
}

TEST_F(StdCurveSymbols, FrequencyToleranceAndFieldReferences)
{
    // The transmitter is reached from link equipment 1 through its coupling and station
    // transmitter. The updates below must change that very row, since the engine gets the
    // tolerance from the mode's own transmitter.
    const QString txOfMode = QStringLiteral(
        "select Transmitter.TxID from ((Transmitter inner join StationTransmitter on Transmitter.TxID = "
        "StationTransmitter.TxID) inner join Couplings on StationTransmitter.StationTransmitterID = "
        "Couplings.TransmitterID) inner join LinkEquipments on Couplings.CouplingID = LinkEquipments.CouplingID "
        "where LinkEquipments.LinkEqID = 1");
    const QString txID = CStr(modAdoUtilities::ScalarQuery(data, txOfMode));
    struct Case { const char* unit; const char* tolerance; double value; bool missing; };
    // With ppm the tolerance is a share of the frequency, 100 * 2 / 1000000 = 0.0002; with Hz it
    // is taken as it stands. A Null in either field makes the pair missing.
    const Case cases[] = {{"ppm", "2", 0.0002, false}, {"ppm", "NULL", 0, true}, {"NULL", "2", 0, true}, {"Hz", "5", 5, false}};
    for (const Case& k : cases) {
        data->BeginTrans();
        // With HighFreq at 0, LowFreq is the base of the ppm value. The carrier passed below is 1,
        // which would give 0.000002, so the result also shows that the carrier is not used.
        data->Execute(QStringLiteral("update RequestedModes set HighFreq = 0, LowFreq = 100 where ReqModeID = 1"));
        // NULL must reach the SQL without quotes; in quotes it would be stored as a four-letter
        // unit.
        data->Execute(QStringLiteral("update Transmitter set TxFreqTolUnit = %1, TxFreqTolerance = %2 where TxID = %3")
                          .arg(QString::fromLatin1(k.unit) == u"NULL" ? QStringLiteral("NULL")
                                                                      : u'\'' + QString::fromLatin1(k.unit) + u'\'',
                               QString::fromLatin1(k.tolerance), txID));
        clsStdSpectralCurve engine;
        engine.SetConnection(data);
        engine.SetDD_Dsp(dd.get());
        clsSpectralCurve c = Curve();
        const double v = *engine.SymbolValue(QStringLiteral("FREQTOL"), Mode(), c, QString::fromLatin1(kCurveKey), 1);
        data->RollbackTrans();
        if (k.missing) {
            EXPECT_TRUE(IsMissing(v)) << k.unit << k.tolerance;
            EXPECT_EQ(engine.MissingItem(), QStringLiteral("Frequency Stability and Units"));
        } else {
            EXPECT_NEAR(v, k.value, 1e-15) << k.unit;
        }
    }

    // The transactions are rolled back, so this engine and the mode opened below see the demo's
    // stored frequency of 6755000000 again.
    clsStdSpectralCurve engine;
    engine.SetConnection(data);
    engine.SetDD_Dsp(dd.get());
    clsSpectralCurve c = Curve();
    const RecordsetPtr mode = Mode();
    // A field reference is passed with an underscore between table and field; the report of a
    // missing one shows a dot instead.
    EXPECT_EQ(engine.GetFieldReferenceValue(mode, c, QString::fromLatin1(kCurveKey), QStringLiteral("RequestedModes_LowFreq")),
              6755000000.0);
    // The tolerance is read straight from the transmitter found above, so the check also proves
    // that the engine gets from the mode to the same transmitter.
    const double tolerance = CDbl(modAdoUtilities::ScalarQuery(
        data, QStringLiteral("select TxFreqTolerance from Transmitter where TxID = ") + txID));
    EXPECT_EQ(engine.GetFieldReferenceValue(mode, c, QString::fromLatin1(kCurveKey),
                                            QStringLiteral("Transmitter_TxFreqTolerance")),
              tolerance);
    // Anything the dictionary does not describe is missing, with the reference as the item.
    for (const char* rest : {"RequestedModes", "NoSuchTable_LowFreq", "RequestedModes_NoSuchField",
                             "RequestedModes_LowFreq,1", "RequestedModes_LowFreq from RequestedModes;--"}) {
        // The last two texts begin with a valid reference and go on after it. The text has to
        // match as a whole, so they give the marker and not the value of LowFreq.
        const double v = engine.GetFieldReferenceValue(mode, c, QString::fromLatin1(kCurveKey), QString::fromLatin1(rest));
        EXPECT_TRUE(IsMissing(v)) << rest;
        EXPECT_EQ(engine.MissingItem(), QString::fromLatin1(rest).replace(u'_', u'.'));
        // With no row of their own to point to, these reports carry the key and the entity of the
        // record curve.
        EXPECT_EQ(engine.MissingItemSqlKey(), QString::fromLatin1(kCurveKey));
        EXPECT_EQ(engine.MissingItemEntity(), QStringLiteral("RFFundamentalCurve"));
    }
    // Missing references are reported through the engine alone; no dialog may appear on the way.
    EXPECT_TRUE(dialogs.Shown().isEmpty());
}
