// Receiver page: oscillator, de-emphasis, image rejection and the intermodulation and adjacent
// channel lines (left column); post-detection frequencies, bit rate, sensitivity and spurious
// rejection (right column); the closing rule and the column divider.
#include "reports/ApplicationItems.h"

#include "reports/ReportValues.h"
#include "shared/modAdoUtilities.h"

namespace apppage {

namespace {

// Returns one row per sensitivity of each frequency of the receiver, so a value shared by several
// frequencies comes back several times; ValueLine drops the repeats.
QString SensitivitySql(const RadioPage& page)
{
    return QStringLiteral("select Sensitivity.* from (Receiver inner join RXFreq on Receiver.RXID = RXFreq.RXID) "
                          "inner join Sensitivity on RXFreq.RxFreqID = Sensitivity.RxFreqID where Receiver.RXID = ") +
           page.id;
}

// A line of up to three distinct values of one sensitivity field, sorted ascending, the rest to the
// overflow page. Returns the y below the line: `top` + 200 when no label was printed.
double ValueLine(RadioPage& page, const RecordsetPtr& rows, double top, const QString& field, const QString& label,
                 int item, const QString& name, bool skipZero)
{
    // Sorting on the printed field puts equal values next to each other, which lets a single
    // `last` catch every repeat; unsorted, 40, 60, 40 would print 40 twice.
    rows->SetSort(field + QStringLiteral(", SensID"));
    const double lineY = top + 200;
    bool labelled = false;
    bool overflowed = false;
    bool haveLast = false;   // no value before the first: a first 0 prints too
    double last = 0;
    int k = 1;
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
        if (!HasValue(rows, field))
            continue;
        const double value = CDbl(rows->Fields(field).Value());
        // With skipZero, rows of 0, 40, 40, 60, 80 and 90 print 40, 60 and 80 at x 4000, 6000 and
        // 8000, and 90 goes to the overflow page.
        if ((skipZero && value == 0) || (haveLast && value == last))
            continue;
        // The label waits for the first value that qualifies, so a field that is empty in every
        // row leaves no caption behind.
        if (!labelled) {
            page.Label(500, lineY, label);
            page.Bold(false);
            labelled = true;
        }
        last = value;
        haveLast = true;
        const QString text = page.Format(QStringLiteral("Sensitivity"), field, rows);
        // k counts distinct values, not rows, so skipped rows leave no gap in the three columns.
        if (k <= 3)
            page.Value(4000 + 2000 * (k - 1), lineY, text);
        else {
            overflowed = true;
            page.AddOverflow(item, QString(), name, text);
        }
        ++k;
    }
    page.Bold(true);
    if (!labelled)
        return lineY;
    // A printed line moves on 600 from `top`, or 800 when the overflow note was written.
    double y = lineY;
    if (overflowed) {
        page.Value(9800, lineY, QStringLiteral("(See Data Overflow Page)"));
        y += 200;
    }
    return y + 400;
}

} // namespace

// Prints the left column by fixed offsets from t: item 15 at t, item 18 at t + 1500, item 19 at t
// + 2300. Sets page.leftEnd to t + 3050, which ReceiverRightItems reads for its closing rule, so
// this has to run first. Returns the y below the two lines under the columns.
double ReceiverLeftItems(RadioPage& page)
{
    // Item 15.
    const double t = page.Y() + 100;
    page.Label(500, t, QStringLiteral("15. OSCILLATOR TUNED"));
    page.Label(3500, t, QStringLiteral("1st"));
    page.Label(4300, t, QStringLiteral("2nd"));
    page.Label(5100, t, QStringLiteral("3rd"));
    page.HalfRule(t + 200);
    const char* rows[] = {"a.  ABOVE TUNED FREQUENCY", "b.  BELOW TUNED FREQUENCY", "c.  EITHER ABOVE OR BELOW"};
    const char* words[] = {"Above", "Below", "Either"};
    const QString tuned = reportvalue::Text(page.equipment->Fields(QStringLiteral("RxOscillatorTunedInd")).Value());
    for (int i = 0; i < 3; ++i) {
        page.Label(700, t + 300 + 300 * i, QLatin1String(rows[i]));
        // Row c continues on a second line at t + 1100, so it gets no rule here; the one at t +
        // 1400 closes it.
        if (i < 2)
            page.HalfRule(t + 500 + 300 * i);
        // The stored word picks the row: "Below" puts the class marker and an X on row b at t +
        // 600, and a word that matches none of the three leaves all rows unmarked.
        if (Same(tuned, words[i]))
            page.Value(3500, t + 300 + 300 * i,
                       SplitMarker(page.Own(QStringLiteral("RxOscillatorTunedInd"))).marker + QStringLiteral(" X"));
    }
    page.Label(800, t + 1100, QStringLiteral("THE FREQUENCY"));
    page.HalfRule(t + 1400);
    for (double x : {3400, 4200, 5000})
        page.Line(x, t - 100, x, t + 1400);

    // Item 18: two boxes no field fills.
    const double u = t + 1500;
    page.Label(500, u, QStringLiteral("18.  DE-EMPHASIS"));
    page.Box(1500, u + 300);
    page.Box(3000, u + 300);
    page.Label(1875, u + 400, QStringLiteral("a. YES"));
    page.Label(3375, u + 400, QStringLiteral("b. NO"));
    page.HalfRule(u + 700);

    // Item 19.
    const double v = u + 800;
    page.Label(500, v, QStringLiteral("19.  IMAGE REJECTION"));
    if (NonZero(page.equipment, QStringLiteral("RxImageReject")))
        page.Value(3500, v + 200, page.Own(QStringLiteral("RxImageReject")));
    page.leftEnd = v + 750;
    page.Bold(true);

    // The two lines below the columns.
    RecordsetPtr sens = page.Rows(SensitivitySql(page));
    // Without rows neither line prints: each leaves 200 below where it started.
    double y = page.leftEnd + 400;
    if (sens->RecordCount() > 0) {
        // Both calls use the same recordset, each sorting it afresh, and the second starts at the
        // y the first returned. Zero is left out of the intermodulation line but prints in the
        // adjacent channel line.
        const double a = ValueLine(page, sens, page.leftEnd, QStringLiteral("RxIntermodReject"),
                                   QStringLiteral("INTERMOD REJECTION :"), 22, QStringLiteral("INTERMOD REJECTION"), true);
        y = ValueLine(page, sens, a, QStringLiteral("RxAdjacentChannelSelect"),
                      QStringLiteral("ADJACENT CHANNEL SELECTIVITY(S) :  "), 23, QStringLiteral("ADJACENT CHANNEL SELECTIVITY"),
                      false);
    }
    modAdoUtilities::ReleaseRecordset(sens);
    return y;
}

// Prints the right column by fixed offsets, then rules off both columns. Needs page.leftEnd from
// ReceiverLeftItems, and reads page.designators for items 17 and 20 before releasing it; a null or
// empty recordset leaves the grid and labels without values.
void ReceiverRightItems(RadioPage& page)
{
    // Items 13, 14 and 16, one band each.
    const double t1 = page.Y() + 100;
    // One band of the right column: zeroPrints decides whether a stored 0 is shown, as for the bit
    // rate, or leaves the band blank, as for the two frequencies.
    struct Band {
        const char* label;
        const char* field;
        bool zeroPrints;
    };
    const Band bands[] = {{"13. MAXIMUM POST DETECTION FREQUENCY", "RxMaxPostDetectionFreq", false},
                          {"14. MINIMUM POST DETECTION FREQUENCY", "RxMinPostDetectionFreq", false},
                          {"16. MAXIMUM BIT RATE", "RxMaxBitRate", true}};
    for (int i = 0; i < 3; ++i) {
        const double top = t1 + 550 * i;
        page.Label(6100, top, QLatin1String(bands[i].label));
        const QString field = QLatin1String(bands[i].field);
        if (bands[i].zeroPrints ? HasValue(page.equipment, field) : NonZero(page.equipment, field))
            page.Value(7700, top + 200, page.Own(field));
        page.Bold(true);
        page.RightRule(top + 450);
    }

    // Item 17's grid and item 20's label.
    const double s = t1 + 1650;
    page.Label(6100, s, QStringLiteral("17.  SENSITIVITY"));
    const char* rows[] = {"a.  SENSITIVITY", "b.  CRITERIA", "c.  NOISE FIG", "d.  NOISE TEMP"};
    // Each label sits 100 below the rule above it. Row b is 550 high where the others are 350,
    // which leaves the criteria room to wrap.
    const double rowY[] = {s + 350, s + 700, s + 1250, s + 1600};
    for (double dy : {250, 600, 1150, 1500, 1850})
        page.RightRule(s + dy);
    for (int i = 0; i < 4; ++i)
        page.Label(6200, rowY[i], QLatin1String(rows[i]));
    page.Label(6100, s + 1950, QStringLiteral("20.  SPURIOUS REJECTION"));
    const double valuesY = s + 2200;

    // Item 17's values: the first row with data fills it, later rows go to the overflow page.
    const QString table = QStringLiteral("Sensitivity");
    RecordsetPtr rows17 = page.designators;
    const char* fields[] = {"PerfCrit", "PerfVal", "Sensitivity", "NoiseFigure", "NoiseTemp"};
    // Tests the five grid fields of the current row. A row that carries only RxSpuriousReject must
    // not take the grid; item 20 picks it up below.
    auto hasData = [&] {
        for (const char* f : fields)
            if (HasValue(rows17, QLatin1String(f)))
                return true;
        return false;
    };
    auto text = [&](const char* field) { return page.Format(table, QLatin1String(field), rows17); };
    bool filled = false;
    bool overflowed = false;
    if (rows17 && rows17->RecordCount() > 0) {
        // The order in which the rows arrive decides which one fills the grid. Item 20 sorts the
        // same recordset, so its sort has to come after this loop.
        for (rows17->MoveFirst(); !rows17->IsEOF(); rows17->MoveNext()) {
            if (!hasData())
                continue;
            if (!filled) {
                filled = true;
                page.Bold(false);
                if (NonZero(rows17, QStringLiteral("Sensitivity")))
                    page.Value(7700, rowY[0], text("Sensitivity"));
                // Sets the start of the criteria for a row without PerfVal: x is then 7700 and the
                // text begins at 7750. With a value, the criteria follow from where page.Value
                // left the print position.
                page.SetX(7700);
                page.SetY(rowY[1]);
                // The criterion names what the value measures: one marker, in front of the value.
                const QString value = HasValue(rows17, QStringLiteral("PerfVal")) ? text("PerfVal") : QString();
                const QString criteria = HasValue(rows17, QStringLiteral("PerfCrit")) ? text("PerfCrit") : QString();
                // The marker is worked out over both texts, then printed before the value, whose
                // own marker is stripped. Only when there is no value does it go in front of the
                // criteria, at the Print below.
                const QString marker = reportvalue::MarkerOf(reportvalue::OneMarker({value, criteria}));
                if (!value.isEmpty())
                    page.Value(7700, rowY[1], marker + SplitMarker(value).rest);
                if (!criteria.isEmpty()) {
                    const Marked parts = SplitMarker(criteria.trimmed());
                    page.SetX(page.X() + 50);
                    page.SetY(rowY[1]);
                    page.Bold(false);
                    page.Print(value.isEmpty() ? marker : QString());
                    // The compliance form writes the criteria's mark alone.
                    qint32 y = qint32(rowY[1]);
                    if (page.whole)
                        page.form.PrintWrappedText(qint32(page.X()), y, parts.rest.trimmed(), 50,
                                                   QStringLiteral("SensMemo"), page.classIndex, 0, 0);
                    // Arial 8 is set again so that the noise rows do not depend on the font the
                    // wrapped text ended with.
                    page.doc.SetFontName(QStringLiteral("Arial"));
                    page.doc.SetFontSize(8);
                }
                if (HasValue(rows17, QStringLiteral("NoiseFigure")))
                    page.Value(7700, rowY[2], text("NoiseFigure"));
                if (HasValue(rows17, QStringLiteral("NoiseTemp")))
                    page.Value(7700, rowY[3], text("NoiseTemp"));
                continue;
            }
            overflowed = true;
            // Each later row with data adds four overflow rows, a to d, with a blank for a missing
            // field so that no letter is skipped. Three rows with data fill the grid once and add
            // eight overflow rows.
            page.AddOverflow(17, QStringLiteral("a"), QStringLiteral("SENSITIVITY"),
                             NonZero(rows17, QStringLiteral("Sensitivity")) ? text("Sensitivity") : QStringLiteral(" "));
            QString criteria = QStringLiteral(" ");
            if (Given(rows17, QStringLiteral("PerfCrit"), true)) {
                const QString value = HasValue(rows17, QStringLiteral("PerfVal")) ? text("PerfVal") : QString();
                // An overflow row has a single text, so value and criteria are joined here under
                // one marker.
                criteria = reportvalue::OneMarker({value, text("PerfCrit")});
            }
            page.AddOverflow(17, QStringLiteral("b"), QStringLiteral("CRITERIA"), criteria);
            page.AddOverflow(17, QStringLiteral("c"), QStringLiteral("NOISE FIGURE"),
                             HasValue(rows17, QStringLiteral("NoiseFigure")) ? text("NoiseFigure") : QStringLiteral(" "));
            page.AddOverflow(17, QStringLiteral("d"), QStringLiteral("NOISE TEMP"),
                             HasValue(rows17, QStringLiteral("NoiseTemp")) ? text("NoiseTemp") : QStringLiteral(" "));
        }
    }
    if (overflowed)
        page.OverflowNote(9500, s);
    page.Bold(true);

    // Item 20's values.
    bool overflowed20 = false;
    if (rows17 && rows17->RecordCount() > 0) {
        // Brings equal values together, so comparing with `last` is enough. Values 0, 0, 60, 70
        // and 80 print 0, 60 and 70 at x 6100, 8100 and 10100, and 80 goes to the overflow page.
        rows17->SetSort(QStringLiteral("RxSpuriousReject, SensID"));
        bool haveLast = false;   // no value before the first: a first 0 prints too
        double last = 0;
        int n = 0;
        for (rows17->MoveFirst(); !rows17->IsEOF(); rows17->MoveNext()) {
            if (!HasValue(rows17, QStringLiteral("RxSpuriousReject")))
                continue;
            const double value = CDbl(rows17->Fields(QStringLiteral("RxSpuriousReject")).Value());
            if (haveLast && value == last)
                continue;
            last = value;
            haveLast = true;
            const QString t = text("RxSpuriousReject");
            if (n < 3)
                page.Value(6100 + 2000 * n, valuesY, t);
            else {
                overflowed20 = true;
                page.AddOverflow(20, QString(), QStringLiteral("SPURIOUS REJECTION"), t);
            }
            ++n;
        }
    }
    // Released only after item 20, since rows17 was taken from it; code that needs the designators
    // has to run before this point.
    modAdoUtilities::ReleaseRecordset(page.designators);
    if (overflowed20)
        page.OverflowNote(9100, valuesY - 300);
    page.Bold(true);

    // Closing rule across both columns and the column divider.
    const double end = qMax(page.leftEnd, valuesY + 300);
    // The longer column sets the end. When both start at the same y, the right one ends 4250 below
    // it and the left one 3150, so the right decides.
    page.FullRule(end);
    page.Line(5925, 1400, 5925, end);
}

} // namespace apppage
