/*
 * Fills a database with generated certifications whose rows find each other by fixed ID ranges
 * rather than by lookup. Add comes first: AddModes builds on its links and station transmitters,
 * and AddEquipmentDetail on its stations and transmitters. AddOverflowingTransmitter stands apart,
 * with a certification and station of its own. These four each open and commit one transaction,
 * while CurvePoints only builds SQL text and the other helpers run inside the caller's
 * transaction. Changing a start number in one function means changing it wherever another computes
 * the same ID.
 */
#pragma once
// A large certification for the benchmarks: 200 stations on a grid, 400 links (a line of two
// opposite links for each station and its neighbour), and 50 transmitters shared by the stations.
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "BenchLinks.h"

#include <QString>
#include <QStringList>

#include <cmath>

namespace LargeCertification {

constexpr int kCert = 5000;
// Station IDs are 50000 to 50199. The ranges for station transmitters, receivers and antennas
// start at 60000, 61000 and 62000, so up to 1,000 stations fit before they meet.
constexpr int kStations = 200;
constexpr int kLinks = 400;
// The number of transmitters, and also of receivers and antennas, numbered 9000 to 9049 in each
// table. With 200 stations each one is used by four.
constexpr int kEquipment = 50;

inline void Add(const ConnectionPtr& c)
{
    c->BeginTrans();
    c->Execute(QStringLiteral("insert into Certification (CertificationID, SPSDocketNum, Approved, AppSecurity, "
                              "SpHandCode, Timestamp) values (%1, '26/9999', 'Unapproved', 'U', 'A', "
                              "'2026-01-01 00:00:00')")
                   .arg(kCert));
    // Marker %1 occurs three times, so the ID also names the equipment: 9000 becomes BENCH-9000
    // and M-9000.
    for (int e = 0; e < kEquipment; ++e)
        c->Execute(QStringLiteral("insert into Transmitter (TxID, TxNomenclature, TxModel, Approved, Timestamp) "
                                  "values (%1, 'BENCH-%1', 'M-%1', 'Unapproved', '2026-01-01 00:00:00')")
                       .arg(9000 + e));
    // Ten rows of twenty stations, 1710 units apart. Station 45 is in row 2 and column 5, so Top
    // is 3420 and Left 8550; its name is padded to "Station 045".
    for (int s = 0; s < kStations; ++s) {
        const int id = 50000 + s;
        c->Execute(QStringLiteral("insert into Stations (StationID, CertificationID, Name, SID, Data, Top, Left) "
                                  "values (%1, %2, 'Station %3', 'Fixed', 1, %4, %5)")
                       .arg(id)
                       .arg(kCert)
                       .arg(s, 3, 10, QLatin1Char('0'))
                       .arg((s / 20) * 1710)
                       .arg((s % 20) * 1710));
        // The ID has the same offset as the station's, which AddModes relies on. Station 50073
        // gets row 60073 and, as 73 % 50 is 23, transmitter 9023.
        c->Execute(QStringLiteral("insert into StationTransmitter (StationTransmitterID, StationID, TxID) "
                                  "values (%1, %2, %3)")
                       .arg(60000 + s)
                       .arg(id)
                       .arg(9000 + s % kEquipment));
    }
    AddBenchLinks(c, 50000, kStations, kLinks, 70000, 80000);
    c->CommitTrans();
}

// Also the step between the mode IDs of neighbouring links in AddModes, which keeps them unique.
constexpr int kModesPerLink = 5;

// The link structure under the links: one coupling and one link equipment per link, five
// requested modes on each (2,000 in all, land mobile VHF and fixed 6 GHz alternately, on the
// demo's frequencies, powers and emission designators), and one station class per link.
inline void AddModes(const ConnectionPtr& c)
{
    c->BeginTrans();
    for (int l = 0; l < kLinks; ++l) {
        const int link = 80000 + l;
        // The transmitting station is read back from the link rather than worked out again, so
        // AddBenchLinks alone decides the direction. Add must therefore have run on this
        // connection's database.
        const int txStation = CStr(c->Execute(QStringLiteral("select TxStationID from Links where LinkID = %1").arg(link))
                                       ->Fields(0)
                                       .Value())
                                  .toInt();
        // TransmitterID refers to the StationTransmitter row, not to the TxID: a link sent from
        // station 50073 gets 60073.
        c->Execute(QStringLiteral("insert into Couplings (CouplingID, LinkID, TransmitterID, TxAntennaID) values (%1, %2, %3, 0)")
                       .arg(90000 + l)
                       .arg(link)
                       .arg(60000 + (txStation - 50000)));
        // Marker %1 fills both columns, so the link equipment has the same number as its coupling.
        c->Execute(QStringLiteral("insert into LinkEquipments (LinkEqID, CouplingID, ReceiverID, RxAntennaID) values (%1, %1, 0, 0)")
                       .arg(90000 + l));
        // Links with even l are land mobile, the others fixed; the choice sets service, station
        // class, frequencies and the demo rows the modes refer to.
        const bool mobile = l % 2 == 0;
        // Selecting from Links supplies the LineID without working it out here; if the link did
        // not exist, no row would be added and no error raised.
        c->Execute(QStringLiteral("insert into SelStnClasses (LineID, LinkID, RadioService, StationClassCode) "
                                  "select LineID, LinkID, '%1', '%2' from Links where LinkID = %3")
                       .arg(mobile ? QStringLiteral("Land Mobile") : QStringLiteral("Fixed"),
                            mobile ? QStringLiteral("FB") : QStringLiteral("FX"))
                       .arg(link));
        for (int m = 0; m < kModesPerLink; ++m) {
            // Mobile modes advance by 1,250 Hz from one to the next across all links: l = 2 and m
            // = 3 give 150,000,000 + 12,500 * 13 / 10 = 150,016,250 Hz. Fixed links all use the
            // same five frequencies, 6,700 to 6,704 MHz.
            const double low = mobile ? 150000000.0 + 12500.0 * (l * kModesPerLink + m) / 10 : 6700000000.0 + 1000000.0 * m;
            // For l = 2 and m = 3 the mode ID is 100013. Four of the five modes are single
            // frequencies, with LowFreq equal to HighFreq; the fifth spans 25 kHz. Frequencies are
            // written as whole hertz with 'f' and 0 decimals, because the default format keeps six
            // significant digits and would turn 150016250 into 1.50016e+08.
            c->Execute(QStringLiteral("insert into RequestedModes (ReqModeID, LinkEqID, TxFreqID, TxEmDesID, PowerID, LineID, "
                                      "RadioService, LowFreq, HighFreq, InBand, PrimarySecondary) select %1, %2, %3, %4, %5, "
                                      "LineID, '%6', %7, %8, 1, 'P' from Links where LinkID = %9")
                           .arg(100000 + l * kModesPerLink + m)
                           .arg(90000 + l)
                           .arg(mobile ? 3 : 1)
                           .arg(mobile ? 3 : 1)
                           .arg(mobile ? 3 : 1)
                           .arg(mobile ? QStringLiteral("Land Mobile") : QStringLiteral("Fixed"))
                           .arg(QString::number(low, 'f', 0))
                           .arg(QString::number(m == 4 ? low + 25000 : low, 'f', 0))
                           .arg(link));
        }
    }
    c->CommitTrans();
}

// The application form data of the certification's equipment: 50 receivers and 50 antennas on
// the stations beside the transmitters, and for each piece of equipment realistic child rows:
// 10 frequency rows, 10 designators (each with a modulation and a 40-point fundamental curve,
// on a receiver a sensitivity with a 40-point IF curve), 3 harmonic curves, an RF curve on every
// receiver frequency, installations, powers and 5 remarks.
constexpr int kFrequencies = 10;
// Even, so that each level has a point on both sides: 20 pairs.
constexpr int kCurvePoints = 40;

// One curve's points from 0 dB down in 2 dB steps (stored as power ratios), mirrored offsets.
inline QString CurvePoints(const QString& table, const QString& curveField, qint64 curve, double sign)
{
    QStringList rows;
    for (int p = 0; p < kCurvePoints; ++p) {
        // Integer division puts points 2k and 2k + 1 on the same level. The extra 1 moves the
        // second pair from -2 to -3 dB, so the curve has a point exactly there; the last pair is
        // at -38 dB.
        const double db = -2.0 * (p / 2) - (p == 2 || p == 3 ? 1 : 0);   // 0, 0, -3, -3, -4, ...
        // With sign 1 the ratio falls below one, so -3 dB is stored as about 0.501; with sign -1
        // the same level is stored as its inverse, about 1.995.
        const double ratio = std::pow(10.0, sign * db / 10);
        // Even points lie below the centre and odd ones above it: -12500, 12500, -25000, 25000 and
        // so on to 250000. No point has offset 0.
        const double offset = (p % 2 == 0 ? -1 : 1) * 12500.0 * (p / 2 + 1);
        // 17 significant digits are enough for a double to be read back from text unchanged.
        rows << QStringLiteral("(%1, %2, %3)").arg(curve).arg(ratio, 0, 'g', 17).arg(offset, 0, 'f', 0);
    }
    // All points go into one insert with many value groups, which spares a statement for each of
    // the 40.
    return QStringLiteral("insert into ") + table + QStringLiteral(" (") + curveField + QStringLiteral(", Value, Offset) values ") +
           rows.join(QLatin1Char(','));
}

// Table and column names are put in as text, so callers must pass real names. Marker %4 sets both
// Ord and the number in the remark, 1 to 5.
inline void AddRemarks(const ConnectionPtr& c, const QString& table, const QString& idField, int id)
{
    for (int r = 1; r <= 5; ++r)
        c->ExecuteNative(QStringLiteral("insert into %1 (%2, Ord, Remark) values (%3, %4, 'Remark %4 of the equipment: "
                                        "operated only under the coordination agreed with the frequency manager.')")
                             .arg(table, idField)
                             .arg(id)
                             .arg(r));
}

// A transmitter's frequencies, designators, modulations and curves; IDs from `base`.
inline void AddTransmitterDetail(const ConnectionPtr& c, int tx, qint64 base, int frequencies, int designators)
{
    // Tuning ranges are 500 kHz wide and start 1 MHz apart: f = 3 covers 153 to 153.5 MHz. With
    // 2,000 rows the last starts at 2,149 MHz.
    for (int f = 0; f < frequencies; ++f)
        c->ExecuteNative(QStringLiteral("insert into TxFreq (TxFreqID, TxID, FixedFreqInd, LowTuned, HighTuned, TuningIncr) "
                                        "values (%1, %2, 0, %3, %4, 25000)")
                             .arg(base + f)
                             .arg(tx)
                             .arg(QString::number(150e6 + f * 1e6, 'f', 0), QString::number(150.5e6 + f * 1e6, 'f', 0)));
    // Designators are dealt to the frequencies in turn, so `frequencies` must not be 0 when there
    // are designators. With 10 of each, every frequency gets one; with 500 over 2,000, only the
    // first 500 do.
    for (int d = 0; d < designators; ++d) {
        // The same number serves as the ID of the designator, its modulation and its fundamental
        // curve, each in its own table, which is why the inserts below can use %1 for both the ID
        // and the parent.
        const qint64 id = base + d;
        c->ExecuteNative(QStringLiteral("insert into TxEmDes (TxEmDesID, TxFreqID, EmDes) values (%1, %2, '%3K00F3E')")
                             .arg(id)
                             .arg(base + d % frequencies)
                             .arg(10 + d));
        c->ExecuteNative(QStringLiteral("insert into TxModulations (ModID, TxEmDesID, ModulationType, MaxModFreq, AngleMaxMod, "
                                        "DeviationRatio, OccBW, TxSpreadSpectrum) values (%1, %1, '%2', 3000, 3000, 1.67, 11000, 0)")
                             .arg(id)
                             .arg(d % 3 == 0 ? QStringLiteral("A") : QStringLiteral("D")));
        c->ExecuteNative(QStringLiteral("insert into TxFundamentalCurve (TxFundamentalCurveID, ModID, CurveType, MsrCalc) "
                                        "values (%1, %1, 'Fundamental', 'M')")
                             .arg(id));
        // Sign 1 stores transmitter levels as ratios of one or less.
        c->ExecuteNative(CurvePoints(QStringLiteral("TxFundamentalCurvePt"), QStringLiteral("TxFundamentalCurveID"), id, 1));
    }
    // Factors 2, 3 and 4. These curves get no points.
    for (int h = 0; h < 3; ++h)
        c->ExecuteNative(QStringLiteral("insert into TxHarmonicCurve (TxHarmonicCurveID, TxID, Factor, CurveType) "
                                        "values (%1, %2, %3, 'Harmonic')")
                             .arg(base + h)
                             .arg(tx)
                             .arg(h + 2));
    for (const char* type : {"M", "P", "C"})
        c->ExecuteNative(QStringLiteral("insert into TxPower (TxID, PowerType, Power) values (%1, '%2', 25)").arg(tx).arg(QLatin1String(type)));
    c->ExecuteNative(QStringLiteral("insert into TxInstallation (TxID, TxInstallation) values (%1, 'Equipment shelter')").arg(tx));
    AddRemarks(c, QStringLiteral("TxRemark"), QStringLiteral("TxID"), tx);
}

// Receivers and antennas reuse the transmitters' numbers 9000 to 9049 in their own tables. The
// transmitters must already exist, as this only adds rows beneath them.
inline void AddEquipmentDetail(const ConnectionPtr& c)
{
    c->BeginTrans();
    for (int e = 0; e < kEquipment; ++e) {
        const int id = 9000 + e;
        c->ExecuteNative(QStringLiteral("insert into Receiver (RxID, RxNomenclature, RxCommModel, RxManufacturer, RxType, "
                                        "RxPreselectionType, Timestamp) values (%1, 'BENCH-RX-%1', 'R-%1', 'Bench Radio Works', "
                                        "'Superheterodyne', 'Cavity filter', '2026-01-01 00:00:00')")
                             .arg(id));
        c->ExecuteNative(QStringLiteral("insert into Antenna (AntID, AntNomenclature, AntCommModel, AntManufacturer, "
                                        "Timestamp) values (%1, 'BENCH-ANT-%1', 'A-%1', 'Bench Antenna Works', "
                                        "'2026-01-01 00:00:00')")
                             .arg(id));
        // Each transmitter has a block of 100 IDs: e = 3 uses 1000300 to 1000309. More than 100
        // frequencies or designators each would run into the next block.
        AddTransmitterDetail(c, id, 1000000 + qint64(e) * 100, kFrequencies, kFrequencies);
        for (int f = 0; f < kFrequencies; ++f) {
            // Receivers have blocks of 100 as well, and this one number identifies the frequency,
            // its sensitivity and both its curves: e = 3 and f = 4 give 2000304.
            const qint64 freq = 2000000 + qint64(e) * 100 + f;
            c->ExecuteNative(QStringLiteral("insert into RxFreq (RxFreqID, RxID, FixedFreqInd, LowTuned, HighTuned, TuningIncr) "
                                            "values (%1, %2, 0, %3, %4, 25000)")
                                 .arg(freq)
                                 .arg(id)
                                 .arg(QString::number(150e6 + f * 1e6, 'f', 0), QString::number(150.5e6 + f * 1e6, 'f', 0)));
            // For f = 4 the designator is 14K00F3E and the three rejection values are 64, 54 and
            // 74, so rows can be told apart on the page.
            c->ExecuteNative(QStringLiteral("insert into Sensitivity (SensID, RxFreqID, EmDes, Sensitivity, RxIntermodReject, "
                                            "RxAdjacentChannelSelect, RxSpuriousReject) values (%1, %1, '%2K00F3E', -110, %3, %4, %5)")
                                 .arg(freq)
                                 .arg(10 + f)
                                 .arg(60 + f)
                                 .arg(50 + f)
                                 .arg(70 + f));
            c->ExecuteNative(QStringLiteral("insert into IfSelectCurve (IFSelectCurveID, SensID, CurveType, MsrCalc, Constant) "
                                            "values (%1, %1, 'IF Selectivity', 'M', 10700000)")
                                 .arg(freq));
            // Sign -1 stores the levels of receiver curves as ratios of one or more, the inverse
            // of the transmitter's.
            c->ExecuteNative(CurvePoints(QStringLiteral("IFSelectCurvePt"), QStringLiteral("IFSelectCurveID"), freq, -1));
            c->ExecuteNative(QStringLiteral("insert into RfSelectCurve (RFSelectCurveID, RxFreqID, CurveType, MsrCalc) "
                                            "values (%1, %1, 'RF Selectivity', 'C')")
                                 .arg(freq));
            c->ExecuteNative(CurvePoints(QStringLiteral("RFSelectCurvePt"), QStringLiteral("RFSelectCurveID"), freq, -1));
        }
        AddRemarks(c, QStringLiteral("RxRemark"), QStringLiteral("RxID"), id);
        AddRemarks(c, QStringLiteral("AntRemark"), QStringLiteral("AntID"), id);
    }
    // Station s gets the receiver and antenna with the same number as its transmitter, so four
    // stations share each complete set.
    for (int s = 0; s < kStations; ++s) {
        c->ExecuteNative(QStringLiteral("insert into StationReceiver (StationReceiverID, StationID, RxID) values (%1, %2, %3)")
                             .arg(61000 + s)
                             .arg(50000 + s)
                             .arg(9000 + s % kEquipment));
        c->ExecuteNative(QStringLiteral("insert into StationAntenna (StationAntennaID, StationID, AntID) values (%1, %2, %3)")
                             .arg(62000 + s)
                             .arg(50000 + s)
                             .arg(9000 + s % kEquipment));
    }
    c->CommitTrans();
}

// One transmitter of its own certification whose every list overflows: 2,000 frequency rows and
// 500 designators.
constexpr int kOverflowCert = 5001;
// Outside 9000 to 9049, so the loops over the shared equipment do not touch it.
constexpr int kOverflowTx = 9900;

// Needs no rows from Add. Its station 59000 and station transmitter 69000 lie beyond the ranges
// used for the large certification.
inline void AddOverflowingTransmitter(const ConnectionPtr& c)
{
    c->BeginTrans();
    c->ExecuteNative(QStringLiteral("insert into Certification (CertificationID, SPSDocketNum, Approved, AppSecurity, SpHandCode, "
                                    "Timestamp) values (%1, '26/9998', 'Unapproved', 'U', 'A', '2026-01-01 00:00:00')")
                         .arg(kOverflowCert));
    c->ExecuteNative(QStringLiteral("insert into Stations (StationID, CertificationID, Name, SID, Data) values "
                                    "(59000, %1, 'Overflow station', 'Fixed', 1)")
                         .arg(kOverflowCert));
    c->ExecuteNative(QStringLiteral("insert into Transmitter (TxID, TxNomenclature, TxModel, TxManufacturer, Timestamp) values "
                                    "(%1, 'BENCH-OVERFLOW', 'O-1', 'Bench Radio Works', '2026-01-01 00:00:00')")
                         .arg(kOverflowTx));
    c->ExecuteNative(QStringLiteral("insert into StationTransmitter (StationTransmitterID, StationID, TxID) values (69000, 59000, %1)")
                         .arg(kOverflowTx));
    // IDs start at 5000000, clear of the blocks from 1000000 and 2000000, and run to 5001999 for
    // the frequencies. The 500 designators bring 500 curves and so 20,000 curve points.
    AddTransmitterDetail(c, kOverflowTx, 5000000, 2000, 500);
    c->CommitTrans();
}

} // namespace LargeCertification
