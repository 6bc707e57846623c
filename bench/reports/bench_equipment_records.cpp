// How fast the equipment record pages of a large certification print: 200 stations, 50
// transmitters, 50 receivers and 50 antennas each at four stations. Per transmitter 3
// frequencies of 2 designators, each with a fully filled modulation and a 20-point fundamental
// curve, 2 harmonic and 1 spurious curve and 5 remarks; per receiver 3 frequencies, each with an IF
// and an RF curve. Goals: the equipment pages with their curve pictures, laid out and written to
// PDF, under 3 s; one transmitter on its own under 0.1 s.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "../support/DemoDataBench.h"
#include "../support/GuiBenchmarkMain.h"
#include "../support/LargeCertification.h"
#include "reports/frmPrinter.h"
#include "reports/ui/ReportItemControls.h"
#include "reports/ui/frmPictureMaker.h"

namespace {

// With 50 of each kind the ids run from 9000 to 9049, 9100 to 9149 and 9200 to 9249. The
// transmitters are already in the data that LargeCertification adds, so the first number must
// agree with it; the receivers and antennas are created below.
constexpr int kFirstTx = 9000;   // the large certification's transmitters
constexpr int kFirstRx = 9100;
constexpr int kFirstAnt = 9200;

// Writes the points of one curve. The key column is the table's name with ID added, and the
// offsets lie around zero in steps of 1000000: 6 points run from -3000000 to 2000000, with values
// falling from 0 to -15. nextId is the caller's counter and moves on by one for each point, so
// that curves sharing a point table never get the same id.
void AddCurvePoints(const ConnectionPtr& c, const QString& table, const QString& curveField, int curve, int& nextId,
                    int points)
{
    for (int p = 0; p < points; ++p)
        c->Execute(QStringLiteral("insert into %1 (%1ID, %2, Offset, Value) values (%3, %4, %5, %6)")
                       .arg(table, curveField)
                       .arg(nextId++)
                       .arg(curve)
                       .arg((p - points / 2) * 1000000)
                       .arg(-3 * p));
}

// Goes through the equipment by number and gives transmitter, receiver and antenna `e` their
// stations, curves and frequencies. Each parent row keeps its id in a local constant, because the
// rows below it refer to it.
void AddEquipmentRecords(const ConnectionPtr& c)
{
    c->BeginTrans();
    // One counter serves the rows of all tables but the points, which have their own. An equipment
    // number takes 44 ids from the first and 186 from the second, so with 50 of them the first
    // ends near 202200, far below the start of the points.
    int id = 200000;
    int point = 1000000;
    const int stations = LargeCertification::kStations;
    for (int e = 0; e < LargeCertification::kEquipment; ++e) {
        const int tx = kFirstTx + e, rx = kFirstRx + e, ant = kFirstAnt + e;
        c->Execute(QStringLiteral("insert into Receiver (RxID, RxNomenclature, Approved, Timestamp, RxTuneMethod) "
                                  "values (%1, 'BENCH-RX-%1', 'Unapproved', '2026-01-01 00:00:00', 'Synthesizer')")
                       .arg(rx));
        c->Execute(QStringLiteral("insert into Antenna (AntID, AntNomenclature, Approved, Timestamp, AntType) "
                                  "values (%1, 'BENCH-ANT-%1', 'Unapproved', '2026-01-01 00:00:00', '01')")
                       .arg(ant));
        // Steps through the stations by the number of equipments, which puts each receiver and
        // antenna at four of the 200 stations: number 7 goes to stations 50007, 50057, 50107 and
        // 50157. The transmitters get no station rows here.
        for (int s = e; s < stations; s += LargeCertification::kEquipment) {
            c->Execute(QStringLiteral("insert into StationReceiver (StationReceiverID, StationID, RxID) values (%1, %2, %3)")
                           .arg(id++).arg(50000 + s).arg(rx));
            c->Execute(QStringLiteral("insert into StationAntenna (StationAntennaID, StationID, AntID) values (%1, %2, %3)")
                           .arg(id++).arg(50000 + s).arg(ant));
        }
        // The order number starts at 1 and also appears in the text, which tells the remarks apart
        // on the printed page.
        for (int r = 0; r < 5; ++r)
            c->Execute(QStringLiteral("insert into TxRemark (TxID, Ord, Remark) values (%1, %2, "
                                      "'Remark %2 of the transmitter, long enough to take a line of its own.')")
                           .arg(tx).arg(r + 1));
        // The first two rounds write harmonic curves with the factors 2 and 3, the third a
        // spurious curve with factor 1 and a constant. Both kinds hang directly on the
        // transmitter.
        for (int h = 0; h < 3; ++h) {
            const int curve = id++;
            const bool spurious = h == 2;
            c->Execute(spurious ? QStringLiteral("insert into TxSpuriousEmCurve (TxSpuriousEmCurveID, TxID, CurveType, "
                                                 "MsrCalc, Factor, Constant) values (%1, %2, 'TXSPUR', 'M', 1, 50000000)")
                                      .arg(curve).arg(tx)
                                : QStringLiteral("insert into TxHarmonicCurve (TxHarmonicCurveID, TxID, CurveType, "
                                                 "MsrCalc, Factor, Constant) values (%1, %2, 'TXHARM', 'M', %3, 0)")
                                      .arg(curve).arg(tx).arg(h + 2));
            // The point table and the name of its curve column have to be chosen by the same
            // condition as the curve above, or the points would refer to a curve of the other
            // kind.
            AddCurvePoints(c, spurious ? QStringLiteral("TxSpuriousEmCurvePt") : QStringLiteral("TxHarmonicCurvePt"),
                           spurious ? QStringLiteral("TxSpuriousEmCurveID") : QStringLiteral("TxHarmonicCurveID"), curve,
                           point, 6);
        }
        // Three tuning ranges that do not overlap: 136000000 to 144000000, then 146000000 to
        // 154000000, then 156000000 to 164000000.
        for (int f = 0; f < 3; ++f) {
            const int freq = id++;
            c->Execute(QStringLiteral("insert into TxFreq (TxFreqID, TxID, LowTuned, HighTuned, TuningIncr, NumFreqs) "
                                      "values (%1, %2, %3, %4, 12500, 100)")
                           .arg(freq).arg(tx).arg(136000000 + f * 10000000).arg(144000000 + f * 10000000));
            // Each designator starts a chain of its own: the designator refers to the frequency,
            // the modulation to the designator, and the fundamental curve to the modulation. The
            // rows are written from the top down, so the id referred to is always known.
            for (int d = 0; d < 2; ++d) {
                const int emDes = id++;
                c->Execute(QStringLiteral("insert into TxEmDes (TxEmDesID, TxFreqID, EmDes, NecessaryBW, "
                                          "ExplainNatureOfSignal, ExplainModulationType, ExplainInformationType) "
                                          "values (%1, %2, '16K0F3E', 16000, 'Analogue', 'Frequency modulation', 'Voice')")
                               .arg(emDes).arg(freq));
                const int mod = id++;
                // Values are matched to columns by position alone, so a column added to the list
                // needs its value at the same place in the long row of numbers.
                c->Execute(QStringLiteral(
                               "insert into TxModulations (ModID, TxEmDesID, ModulationType, MsrCalc, TxSpreadSpectrum, "
                               "SpreadSpecType, SpreadSpecChipRate, SpreadSpecProcGain, PseudorandomCodePeriod, "
                               "CodeRepRate, AmpModIndex, CarrierSuppressFactor, AngleDevRatio, AngleMaxMod, "
                               "AnglePeakFreqDev, DeviationRatio, PeakFreqDeviationIndex, MaxModFreq, LowestModFreq, "
                               "RmsFreqDeviation, RmsFreqDeviationCode, RmsModulationIndex, OccBW, InfoDataRate, "
                               "DigModType, DigBitRate, DigPeakDev, DigPulseFormat, NumDigStates, FmCwFreqDev, "
                               "FreqHopRate, FreqHopDwellTime, FreqHopPulsesPerDwell, NumFreqHopSets, NumFreqPerHopSet, "
                               "LowFreqHop, HighFreqHop, MaxRangeFreqHop, RadarGain, RadarLowFreq, RadarHighFreq, "
                               "PulseWidth, PulseRepRate, PulseRiseTime, PulseFallTime, PulseDutyCycle, PulseBitRate, "
                               "PulseCompRatio, PulseCompDev, PulseModWidth, PulsePeakDev, PulseDurationLowerLimit, "
                               "PulseDurationUpperLimit, PrrLowerLimit, PrrUpperLimit, JustifyShortRiseTime, SubPulse) "
                               "values (%1, %2, 'FM', 'M', 1, 2, 1000000, 20, 0.001, 1000, 0.5, 10, 2, 3000, 5000, 2, 1, "
                               "3000, 300, 2000, 'A', 1.5, 16000, 9600, 1, 9600, 4000, 'NRZ', 4, 5000, 100, 0.01, 2, 4, "
                               "10, 136000000, 144000000, 8000000, 10, 136000000, 144000000, 0.000001, 1000, "
                               "0.0000001, 0.0000001, 0.001, 9600, 10, 1000, 0.000001, 500, 0.000001, 0.00001, 500, "
                               "2000, 'Short rise time needed for range resolution.', 2)")
                               .arg(mod).arg(emDes));
                const int fundamental = id++;
                c->Execute(QStringLiteral("insert into TxFundamentalCurve (TxFundamentalCurveID, ModID, CurveType, "
                                          "MsrCalc) values (%1, %2, 'RFSPCT', 'M')")
                               .arg(fundamental).arg(mod));
                // The fundamental curves make up the bulk of the points: six curves of 20 points,
                // 120 of the 186 that each equipment number adds.
                AddCurvePoints(c, QStringLiteral("TxFundamentalCurvePt"), QStringLiteral("TxFundamentalCurveID"),
                               fundamental, point, 20);
            }
        }
        // The receivers have fixed frequencies instead of ranges: 140000000, 141000000 and
        // 142000000.
        for (int f = 0; f < 3; ++f) {
            const int freq = id++;
            c->Execute(QStringLiteral("insert into RxFreq (RxFreqID, RxID, FixedFreq, FixedFreqInd) values (%1, %2, %3, 1)")
                           .arg(freq).arg(rx).arg(140000000 + f * 1000000));
            const int sens = id++;
            c->Execute(QStringLiteral("insert into Sensitivity (SensID, RxFreqID, EmDes, Sensitivity, NecessaryBW, "
                                      "PerfCrit, PerfVal) values (%1, %2, '16K0F3E', -110, 16000, 'SINAD', 12)")
                           .arg(sens).arg(freq));
            // The IF curve belongs to the sensitivity row and the RF curve further down to the
            // frequency itself, so the two take different parent ids.
            const int ifCurve = id++;
            c->Execute(QStringLiteral("insert into IFSelectCurve (IFSelectCurveID, SensID, CurveType, MsrCalc, Constant) "
                                      "values (%1, %2, 'IFSEL', 'M', 10700000)")
                           .arg(ifCurve).arg(sens));
            AddCurvePoints(c, QStringLiteral("IFSelectCurvePt"), QStringLiteral("IFSelectCurveID"), ifCurve, point, 8);
            const int rfCurve = id++;
            c->Execute(QStringLiteral("insert into RfSelectCurve (RFSelectCurveID, RxFreqID, CurveType, MsrCalc) "
                                      "values (%1, %2, 'RFSEL', 'M')")
                           .arg(rfCurve).arg(freq));
            AddCurvePoints(c, QStringLiteral("RFSelectCurvePt"), QStringLiteral("RFSelectCurveID"), rfCurve, point, 8);
        }
    }
    // Everything above becomes visible in one commit, which spares a commit for each of the many
    // thousand small inserts.
    c->CommitTrans();
}

// Builds the data at the first call and keeps it for the rest of the process. Both benchmarks call
// this before their loop, so the building is in neither figure.
DemoDataBench& EquipmentData()
{
    static DemoDataBench* d = [] {
        auto* data = new DemoDataBench;
        LargeCertification::Add(data->connection);
        AddEquipmentRecords(data->connection);
        data->MakeDictionary();
        return data;
    }();
    return *d;
}

// Where the PDFs go: KAVLO_BENCH_PDF_DIR keeps them for a look or a comparison of two builds.
QString PdfPath(const QTemporaryDir& dir, const QString& name)
{
    // An unset variable reads as empty, and the PDF then goes to the temporary directory, which is
    // removed with its contents when the benchmark ends. In a directory that is kept, each
    // iteration writes over the file of the one before.
    const QString keep = qEnvironmentVariable("KAVLO_BENCH_PDF_DIR");
    return (keep.isEmpty() ? dir.path() : keep) + u'/' + name;
}

// The curve pictures: the picture maker's (white without a curve display) or none at all.
void UsePictureMaker(bool maker)
{
    // The hook is static, so it stays set for whatever prints next. Both benchmarks therefore
    // clear it when they end.
    if (!maker) {
        frmPrinter::SetCurvePictureMaker(nullptr);
        return;
    }
    // The function captures nothing and takes connection and dictionary from the form that asks,
    // so it works for every form made in the loops. A new picture maker is made for each curve,
    // and its cost is part of the time measured.
    frmPrinter::SetCurvePictureMaker([](frmPrinter& form, const QString& configuration, const QString& curveKey,
                                        const QString&, const QString&, const QString&, int width, int height) {
        frmPictureMaker picture;
        picture.SetConnection(form.Connection());
        picture.SetDD_Dsp(form.DD_Dsp());
        return picture.MakeCurvePicture(configuration, curveKey, width, height);
    });
}

// Every equipment page of the certification, as the Full Record Print lays them out, to PDF.
void BM_EquipmentPagesToPdf(benchmark::State& state)
{
    // This benchmark lays out the pages itself and does not go through CreatePages, so that
    // equipment alone is measured. The argument switches the curve pictures on or off, and the
    // difference between the two figures is what the pictures cost.
    DemoDataBench& d = EquipmentData();
    UsePictureMaker(state.range(0) != 0);
    QTemporaryDir dir;
    ReportItemControls controls;
    int pages = 0;
    for (auto _ : state) {
        frmPrinter form;
        form.SetConnection(d.connection);
        form.SetDD_Dsp(d.dd.get());
        form.SetItemControls(&controls);
        form.SetLogicalRecordName(QStringLiteral("Classification"));
        // Borders and login flag are set by hand, since neither Setup nor CreatePages is called on
        // this form.
        form.BorderLeft = 415;
        form.BorderRight = 11825;
        form.KyeLogin = true;
        form.vsPrinter().StartDoc();
        const char* tables[] = {"Transmitter", "Receiver", "Antenna"};
        const char* ids[] = {"TxID", "RxID", "AntID"};
        // The three arrays run in parallel: `k` picks the table, its key column and its first id
        // together, so an entry added to one needs its partner in the others and a higher bound in
        // the loop.
        const int first[] = {kFirstTx, kFirstRx, kFirstAnt};
        for (int k = 0; k < 3; ++k)
            for (int e = 0; e < LargeCertification::kEquipment; ++e) {
                // Each record is fetched with a query of its own inside the timing. For k = 1 and
                // e = 4 it reads the Receiver with RxID 9104.
                auto row = std::make_shared<db::Recordset>();
                row->Open(QStringLiteral("select * from %1 where [%2] = %3")
                              .arg(QLatin1String(tables[k]), QLatin1String(ids[k]))
                              .arg(first[k] + e),
                          d.connection, db::adOpenKeyset, db::adLockReadOnly, db::adCmdText);
                // Every record starts on a page of its own. Border and header are drawn here for
                // that first page, before the record is printed below them.
                form.vsPrinter().NewPage();
                form.DrawPageBorder();
                form.PrintPageHeader(k == 0 ? QStringLiteral("TX") : QLatin1String(tables[k]), 1);
                qint32 y = 0;
                if (k == 0)
                    form.PrintTransmitterRecord(row, QStringLiteral("Transmitter"), y, 1, 0, nullptr, y);
                else if (k == 1)
                    form.PrintReceiverRecord(row, QStringLiteral("Receiver"), y, 1, 0, nullptr, y);
                else
                    form.PrintAntennaRecord(row, QStringLiteral("Antenna"), y, 1, Variant(0), nullptr);
                // Drawn after the record, with the class level that the form holds by then.
                form.PrintFooter(QLatin1String(tables[k]), QString(), form.PageClassLevel, false);
            }
        pages = form.vsPrinter().PageCount();
        // The file name depends on the argument, so the run without pictures does not write over
        // the one with them.
        if (!form.vsPrinter().WritePdf(
                PdfPath(dir, QStringLiteral("equipment-%1.pdf").arg(state.range(0) != 0 ? "pictures" : "none"))))
            state.SkipWithError("the PDF was not written");
    }
    state.counters["pages"] = pages;
    // Leaves no picture maker behind for the benchmark that runs next.
    UsePictureMaker(false);
}
BENCHMARK(BM_EquipmentPagesToPdf)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// One transmitter printed on its own, as Print on a query window does, to PDF.
void BM_OneTransmitterToPdf(benchmark::State& state)
{
    // Unlike the benchmark above, this one names a single record by its key and leaves the layout
    // to CreatePages. The first transmitter stands for all of them, since each gets the same
    // number of remarks, curves and frequencies.
    DemoDataBench& d = EquipmentData();
    UsePictureMaker(true);
    QTemporaryDir dir;
    ReportItemControls controls;
    int pages = 0;
    for (auto _ : state) {
        // A new form for each iteration, so that no pages of the previous printout are counted and
        // setting up the form is part of the time.
        frmPrinter form;
        form.SetConnection(d.connection);
        form.SetDD_Dsp(d.dd.get());
        form.SetItemControls(&controls);
        form.SetLogicalRecordName(QStringLiteral("Transmitter"));
        form.SetLogicalRecordSqlKey(QStringLiteral("TxID = %1").arg(kFirstTx));
        form.TXPages = true;
        form.CreatePages(QString());
        pages = form.vsPrinter().PageCount();
        if (!form.vsPrinter().WritePdf(PdfPath(dir, QStringLiteral("one.pdf"))))
            state.SkipWithError("the PDF was not written");
    }
    state.counters["pages"] = pages;
    UsePictureMaker(false);
}
// Ten iterations instead of three, as a single transmitter is a far shorter job than the whole
// set.
BENCHMARK(BM_OneTransmitterToPdf)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
