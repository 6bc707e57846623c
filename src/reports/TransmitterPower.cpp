// Transmitter page: power, output device, spurious level (left column) and harmonic level (right
// column).
#include "reports/ApplicationItems.h"

#include "reports/ReportValues.h"
#include "shared/modAdoUtilities.h"

namespace apppage {

// Prints items 19, 20 and 22 down the left column, each placed from the one above it by fixed
// steps, so changing the height of one moves those below. The first power of a kind goes into its
// row and further ones to the overflow page.
void PowerItems(RadioPage& page)
{
    // Item 19.
    const double y19 = page.Y() + 100;
    page.Label(500, y19, QStringLiteral("19.  POWER"));
    const char* captions[] = {"a.  MEAN", "b.  PEP", "c.  CARRIER"};
    for (int i = 0; i < 3; ++i) {
        page.HalfRule(y19 + 200 + 400 * i);
        page.Label(600, y19 + 300 + 400 * i, QLatin1String(captions[i]));
    }
    page.HalfRule(y19 + 1400);
    RecordsetPtr power = page.Rows(QStringLiteral("SELECT * FROM TXPower WHERE [TXID] = ") + page.id +
                                   QStringLiteral(" ORDER BY PowerID"));
    // Counts the records of each kind, indexed like the captions: 0 mean, 1 peak, 2 carrier. Zero
    // means the row is still free, and more than one means something spilled over and the note is
    // due.
    int counters[3] = {0, 0, 0};
    const char* words[] = {" Mean", " Peak", " Carrier"};
    for (; !power->IsEOF(); power->MoveNext()) {
        const QString type = reportvalue::Text(power->Fields(QStringLiteral("PowerType")).Value()).trimmed().toUpper();
        const int k = type == u"M" ? 0 : type == u"P" ? 1 : type == u"C" ? 2 : -1;
        if (k < 0)
            continue;
        QString text = page.Format(QStringLiteral("TxPower"), QStringLiteral("Power"), power);
        // A lower limit turns the value into a range with the limit in front: a limit of 10 and a
        // power of 50 print as "10 - 50", each with whatever Format adds to it.
        if (NonZero(power, QStringLiteral("PowerLowerLimit")))
            text = page.Format(QStringLiteral("TxPower"), QStringLiteral("PowerLowerLimit"), power) + QStringLiteral(" - ") + text;
        // In the order of PowerID the first record of a kind gets the row. On the overflow page
        // there is no row caption, so the kind's word is added behind the value.
        if (counters[k] == 0)
            page.Value(1700, y19 + 300 + 400 * k, text);
        else
            page.AddOverflow(19, k == 2 ? QStringLiteral("c") : QString(), QStringLiteral("POWER"),
                             text + QLatin1String(words[k]));
        ++counters[k];
    }
    modAdoUtilities::ReleaseRecordset(power);
    if (counters[0] > 1 || counters[1] > 1 || counters[2] > 1)
        page.OverflowNote(4500, y19);
    page.Bold(true);

    // Item 20.
    const double y20 = y19 + 1500;
    page.Label(500, y20, QStringLiteral("20.  OUTPUT DEVICE"));
    if (Given(page.equipment, QStringLiteral("TxOutputDevice"), true))
        page.Value(500, y20 + 200, page.Own(QStringLiteral("TxOutputDevice")));
    page.HalfRule(y20 + 450);

    // Item 22: the first spurious curve's level at offset 0.
    const double y22 = y20 + 550;
    page.Label(500, y22, QStringLiteral("22.  SPURIOUS LEVEL"));
    RecordsetPtr curves = page.Rows(QStringLiteral("select * from TxSpuriousEmCurve where [TxID] = ") + page.id +
                                    QStringLiteral(" ORDER BY TxSpuriousEmCurveID"));
    // Later curves are not tried: if the first one has no point at offset 0, the value line stays
    // blank.
    if (!curves->IsEOF()) {
        const QString marker =
            SplitMarker(page.Format(QStringLiteral("TxSpuriousEmCurve"), QStringLiteral("CurveType"), curves)).marker;
        RecordsetPtr points = page.Rows(QStringLiteral("select * from TxSpuriousEmCurvePt where [TxSpuriousEmCurveID] = ") +
                                        Literal(curves, QStringLiteral("TxSpuriousEmCurveID")));
        if (points->RecordCount() > 0) {
            // The point id breaks ties, so among points with the same offset the one with the
            // lowest id is printed.
            points->SetSort(QStringLiteral("Offset, TxSpuriousEmCurvePtID"));
            for (points->MoveFirst(); !points->IsEOF(); points->MoveNext()) {
                // A point without an offset is treated as lying at 0. Points with a negative
                // offset sort before 0, so the loop has to pass them: with offsets -5, 0 and 5 the
                // second point is printed and the search ends.
                if (!HasValue(points, QStringLiteral("Offset")) || CDbl(points->Fields(QStringLiteral("Offset")).Value()) == 0) {
                    page.Value(500, y22 + 200,
                               marker + page.Format(QStringLiteral("TxSpuriousEmCurvePt"), QStringLiteral("Value"), points));
                    break;
                }
            }
        }
        modAdoUtilities::ReleaseRecordset(points);
    }
    modAdoUtilities::ReleaseRecordset(curves);
    page.Bold(true);
    page.SetY(y22 + 450);
    page.HalfRule(page.Y());
    page.SetX(500);
}

namespace {
// The formatted level of the harmonic curve's first point at offset 0, "" when it has none.
QString HarmonicLevelText(RadioPage& page, const RecordsetPtr& curves)
{
    RecordsetPtr points = page.Rows(QStringLiteral("select * from TxHarmonicCurvePt where  TxHarmonicCurvePt.TxHarmonicCurveID = ") +
                                    Literal(curves, QStringLiteral("TxHarmonicCurveID")) +
                                    QStringLiteral(" and TxHarmonicCurvePt.Offset = 0 ORDER BY TxHarmonicCurvePtID"));
    QString level;
    for (; !points->IsEOF(); points->MoveNext()) {
        double offset = 0;
        // The query has already asked for offset 0, but the formatted offset must read as the
        // number 0 as well. A row whose formatted offset holds no number is passed over.
        if (ReadNumber(ValueParts(page.Format(QStringLiteral("TxHarmonicCurvePt"), QStringLiteral("Offset"), points)).number,
                       offset) &&
            offset == 0) {
            level = page.Format(QStringLiteral("TxHarmonicCurvePt"), QStringLiteral("Value"), points);
            break;
        }
    }
    modAdoUtilities::ReleaseRecordset(points);
    return level;
}
} // namespace

// Shows the first three harmonic curves in rows a to c and lists the rest on the overflow page,
// going through one recordset without a rewind. item18Y is the height the item is measured from:
// if it is the heading of item 18, adding 2100 starts this one 100 below that item's closing rule.
void HarmonicLevel(RadioPage& page, double item18Y)
{
    // The joins return a curve once for each station the transmitter is linked to, and distinct
    // folds these together. Without it one harmonic could take up several of the three rows.
    // Sorting by Factor puts the lowest factors on the page.
    RecordsetPtr curves = page.Rows(
        QStringLiteral("select distinct TxHarmonicCurve.* from ((( Certification "
                       "inner join Stations on Certification.CertificationID = Stations.CertificationID) "
                       "inner join StationTransmitter on Stations.StationID = StationTransmitter.StationID) "
                       "inner join Transmitter on StationTransmitter.TxID = Transmitter.TxID) "
                       "inner join TxHarmonicCurve on Transmitter.TxID = TxHarmonicCurve.TxID "
                       "where TXHarmonicCurve.TxID = ") +
        page.id + QStringLiteral(" ORDER BY Factor, TxHarmonicCurveID"));
    const double y21 = item18Y + 2100;
    page.Label(6100, y21, QStringLiteral("21.  HARMONIC LEVEL"));
    page.RightRule(y21 + 200);
    const char* captions[] = {"a.    ", "b.    ", "c.    "};
    // Reads the curve row that is current at the moment of the call, so it has to be called before
    // MoveNext.
    auto marker = [&] {
        return SplitMarker(page.Format(QStringLiteral("TxHarmonicCurve"), QStringLiteral("CurveType"), curves)).marker;
    };
    for (int n = 0; n < 3; ++n) {
        const double rowY = y21 + 300 + 300 * n;
        page.Label(6200, rowY, QLatin1String(captions[n]));
        page.Bold(false);
        if (!curves->IsEOF()) {
            const QString level = HarmonicLevelText(page, curves);
            // A curve without a level leaves its row blank but still uses it up. Rows follow the
            // position in the recordset, not the factor's value.
            if (!level.isEmpty())
                page.Value(8000, rowY, QStringLiteral("  ") + marker() + level);
            curves->MoveNext();
        }
        page.Bold(true);
        if (n < 2)
            page.RightRule(rowY + 200);
    }
    page.SetY(y21 + 1200);
    // The cursor now stands on the fourth curve if there is one, and the overflow loop carries on
    // from there.
    if (!curves->IsEOF()) {
        page.OverflowNote(9500, y21 + 1400);
        for (; !curves->IsEOF(); curves->MoveNext()) {
            const QString level = HarmonicLevelText(page, curves);
            // The factor is written out because the overflow page has no row to imply it. Unlike
            // on the page, a curve without a level still gets its line, made of the marker and the
            // factor.
            page.AddOverflow(21, QString(), QStringLiteral("HARMONIC LEVEL"),
                             marker() + page.Format(QStringLiteral("TxHarmonicCurve"), QStringLiteral("Factor"), curves) +
                                 QStringLiteral("   ") + (level.isEmpty() ? QString() : QStringLiteral("  ") + level));
        }
    }
    modAdoUtilities::ReleaseRecordset(curves);
}

} // namespace apppage
