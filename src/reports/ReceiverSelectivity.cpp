// Receiver page: IF selectivity and IF frequency (left column) and RF selectivity (right column),
// bandwidths computed from the selectivity curves.
#include "reports/ApplicationItems.h"

#include "reports/ReportValues.h"
#include "shared/modAdoUtilities.h"

namespace apppage {

namespace {

// Row of a selectivity level: 3 dB, 20 dB, 60 dB.
int SelectivityRow(double level)
{
    // The levels are compared exactly: 20 gives row 1, while 6 or 20.5 gives -1, the value for a
    // level that has no row.
    return level == 3 ? 0 : level == 20 ? 1 : level == 60 ? 2 : -1;
}

// The receiver's selectivity curves of a kind ("IFSelect", "RFSelect") read once for all its
// frequencies, each frequency's by curve key, with all their points, each curve's by value from
// the lowest (a point without a value has no level, so where it falls does not matter).
struct SelectivityCurves {
    // Both queries are built around curvesFrom, which must name the frequency table F and the
    // curve table C. The frequency's id is selected again as ParentRxFreqID because C.* may bring
    // an RxFreqID of its own, as the RF curves do.
    SelectivityCurves(RadioPage& page, const QString& kind, const QString& curvesFrom)
        : curves(page,
                 QStringLiteral("select C.*, F.RxFreqID as ParentRxFreqID from ") + curvesFrom +
                     QStringLiteral(" where F.RxID = ") + page.id + QStringLiteral(" ORDER BY C.") + kind +
                     QStringLiteral("CurveID"),
                 QStringLiteral("ParentRxFreqID")),
          points(page, kind,
                 QStringLiteral("select P.* from (") + curvesFrom + QStringLiteral(") inner join ") + kind +
                     QStringLiteral("CurvePt P on C.") + kind + QStringLiteral("CurveID = P.") + kind +
                     QStringLiteral("CurveID where F.RxID = ") + page.id + QStringLiteral(" ORDER BY P.") + kind +
                     QStringLiteral("CurveID, P.Value, P.") + kind + QStringLiteral("CurvePtID"))
    {
    }
    // Of() gives the positions in rows of one frequency's curves; a caller moves rows to such a
    // position before reading the curve.
    ChildRows curves;
    // Looked up by the curve row that the recordset stands on, so the position has to be set
    // first.
    CurvePointsByCurve points;
};

// Formats CurveType just to get its marker and drops the rest of the text. It reads the current
// row of curves.
QString CurveMarkerOf(Page& page, const QString& table, const RecordsetPtr& curves)
{
    return SplitMarker(page.Format(table, QStringLiteral("CurveType"), curves)).marker;
}

// A curve that found no place on the page, written point by point for the overflow page.
void OverflowSelectivityCurve(RadioPage& page, const QString& kind, const RecordsetPtr& curves,
                              const std::vector<CurvePoint>& points, int item, const QString& name, const QString& marker)
{
    // The table name follows from the kind: "IFSelect" gives IFSelectCurve. Curves must already
    // stand on the curve being written, since MsrCalc is read from it below.
    const QString curveTable = kind + QStringLiteral("Curve");
    // Called with 0 once per curve, before the calls with -1 that letter its lines.
    page.form.NextItemLetter(0);
    WalkCurveLevels(points, false, SelectivityRow, [&](int, const QString& value, const QString& width) {
        // Item 10 gets a blank between the level and the marker; item 11 gets none.
        page.AddOverflow(item, page.form.NextItemLetter(-1), name,
                         value + (item == 10 ? QStringLiteral(" ") : QString()) + marker + width);
        return true;
    });
    // How the curve was obtained follows its levels as one more line, left out when the formatted
    // text is empty.
    const QString how = page.Format(curveTable, QStringLiteral("MsrCalc"), curves);
    if (!how.isEmpty())
        page.AddOverflow(item, page.form.NextItemLetter(-1), name, how);
}

} // namespace

// Draws item 10 and, below it, item 12, both filled in the same pass over the IF curves. It also
// opens page.frequencies, which RfSelectivity walks again and releases, so this function has to
// run first.
void Selectivity(RadioPage& page)
{
    // Item 10.
    const double y10 = page.Y();
    const double b10 = y10 + 1550;
    page.Label(500, y10, QStringLiteral("10.  IF SELECTIVITY"));
    page.Label(2500, y10, QStringLiteral("1st"));
    page.Label(3700, y10, QStringLiteral("2nd"));
    page.Label(4900, y10, QStringLiteral("3rd"));
    for (double dy : {250, 650, 1050, 1550})
        page.HalfRule(y10 + dy);
    page.Label(700, y10 + 450, QStringLiteral("a.  -3 dB"));
    page.Label(700, y10 + 850, QStringLiteral("b.  -20 dB"));
    page.Label(700, y10 + 1250, QStringLiteral("c.  -60 dB"));
    // The column rules are 1200 apart, as are the cells: curves 1 to 3 print at x = 2250, 3450 and
    // 4650, each 50 to the right of its rule.
    for (double x : {2200, 3400, 4600})
        page.Line(x, y10 - 100, x, b10);

    // The joins yield a frequency once for every station that uses the receiver; distinct brings
    // it back to one row. A receiver that no station uses gives no rows here.
    page.frequencies = page.Rows(
        QStringLiteral("select distinct RxFreq.* from ((( Certification "
                       "inner join Stations on Certification.CertificationID = Stations.CertificationID) "
                       "inner join StationReceiver on Stations.StationID = StationReceiver.StationID) "
                       "inner join Receiver on StationReceiver.RxID = Receiver.RxID) "
                       "inner join RxFreq on Receiver.RxId = RxFreq.RxID where RxFreq.RxID = ") +
        page.id + QStringLiteral(" ORDER BY RxFreq.RxFreqID"));
    // Counts curves across all frequencies, not per frequency, so the three columns may come from
    // different frequencies.
    int n = 0;
    bool overflowed = false;
    const QString table = QStringLiteral("IFSelectCurve");
    // IF curves hang on a sensitivity, so they reach their frequency through the Sensitivity
    // table.
    const SelectivityCurves selectivity(page, QStringLiteral("IFSelect"),
                                        QStringLiteral("(RXFreq F inner join Sensitivity S on F.RxFreqID = S.RxFreqID) "
                                                       "inner join IFSelectCurve C on S.SensID = C.SensID"));
    const RecordsetPtr& curves = selectivity.curves.rows;
    for (RecordsetPtr freq = page.frequencies; !freq->IsEOF(); freq->MoveNext()) {
        const QList<long>& own = selectivity.curves.Of(freq->Fields(QStringLiteral("RxFreqID")).Value());
        if (!own.isEmpty())
            page.Bold(false);
        for (long position : own) {
            // Everything below reads the current row: the points, the marker and the frequency.
            curves->SetAbsolutePosition(position);
            const std::vector<CurvePoint>& points = selectivity.points.Of(curves);
            ++n;
            const QString marker = CurveMarkerOf(page, table, curves);
            const QString frequency = marker + page.Format(table, QStringLiteral("Constant"), curves);
            // From the fourth curve on, the frequency goes to the overflow page under item 12 and
            // the levels under item 10. The frequency is written even if the curve has no points.
            if (n > 3) {
                overflowed = true;
                page.AddOverflow(12, QString(), QStringLiteral("IF FREQUENCY"), frequency);
                OverflowSelectivityCurve(page, QStringLiteral("IFSelect"), curves, points, 10, QStringLiteral("IF SELECTIVITY"), marker);
                continue;
            }
            // Item 12's rows: curves 1 to 3 print at 6100, 6400 and 6700, at the same 300 spacing
            // as the labels a, b and c drawn below.
            page.Value(2300, 6100 + 300 * (n - 1), frequency);
            if (!points.empty()) {
                // Starting from 1, the callback returns true for the first two widths and false at
                // the third, when the column's three cells are used.
                int cells = 1;
                const double x = 2250 + 1200 * (n - 1);
                WalkCurveLevels(points, false, SelectivityRow, [&](int row, const QString&, const QString& width) {
                    // Row 0 falls at y10 + 400, row 1 at 800 and row 2 at 1200, each 50 above the
                    // label of its level.
                    page.Value(x, y10 + 400 + 400 * row, marker + width);
                    return ++cells <= 3;
                });
                // The curve's marker goes in the heading line, to the right of "1st", "2nd" or
                // "3rd", and is left out for a curve without points.
                page.Value(2900 + 1200 * (n - 1), y10, marker);
            }
        }
    }
    if (overflowed)
        page.OverflowNote(700, b10 - 1200);
    // The values were printed in plain type; the labels of item 12 need bold again.
    page.Bold(true);

    // Item 12: the frequencies item 10 printed fill its rows.
    const double y12 = b10 + 100;
    page.Label(500, y12, QStringLiteral("12.  IF FREQUENCY"));
    for (double dy : {200, 500, 800, 1100})
        page.HalfRule(y12 + dy);
    page.Label(700, y12 + 300, QStringLiteral("a.  1st"));
    page.Label(700, y12 + 600, QStringLiteral("b.  2nd"));
    page.Label(700, y12 + 900, QStringLiteral("c.  3rd"));
    // Leaves the page at the last rule of item 12, which is y10 + 2750.
    page.SetY(y12 + 1100);
}

// Prints the first RF curve found and sends the others to the overflow page. It relies on the
// frequencies that Selectivity left on the page and takes its top from page.Y().
void RfSelectivity(RadioPage& page)
{
    const double y11 = page.Y();
    const double top = y11 + 200;
    page.Label(6100, y11, QStringLiteral("11.  RF SELECTIVITY"));
    // The crosses below use these same corners, so a box and its cross must be moved together.
    page.Box(6600, top);
    page.Box(9100, top);
    page.Label(7100, top + 100, QStringLiteral("CALCULATED"));
    page.Label(9600, top + 100, QStringLiteral("MEASURED"));
    for (double dy : {550, 900, 1250, 1600, 2150})
        page.RightRule(y11 + dy);
    page.Label(6250, y11 + 650, QStringLiteral("a.  -3 dB"));
    page.Label(6250, y11 + 1000, QStringLiteral("b.  -20 dB"));
    page.Label(6250, y11 + 1350, QStringLiteral("c.  -60 dB"));
    page.Label(6250, y11 + 1700, QStringLiteral("d.  Preselection Type"));

    const QString table = QStringLiteral("RFSelectCurve");
    bool firstDone = false;
    bool overflowed = false;
    RecordsetPtr freq = page.frequencies;
    // There may be no recordset or no rows, and then the form is drawn without values. MoveFirst
    // is needed because Selectivity left the cursor at the end.
    if (freq && freq->RecordCount() > 0) {
        const SelectivityCurves selectivity(page, QStringLiteral("RFSelect"),
                                            QStringLiteral("RXFreq F inner join RfSelectCurve C on F.RxFreqID = C.RxFreqID"));
        const RecordsetPtr& curves = selectivity.curves.rows;
        for (freq->MoveFirst(); !freq->IsEOF(); freq->MoveNext()) {
            for (long position : selectivity.curves.Of(freq->Fields(QStringLiteral("RxFreqID")).Value())) {
                curves->SetAbsolutePosition(position);
                const std::vector<CurvePoint>& points = selectivity.points.Of(curves);
                const QString marker = CurveMarkerOf(page, table, curves);
                if (firstDone) {
                    overflowed = true;
                    OverflowSelectivityCurve(page, QStringLiteral("RFSelect"), curves, points, 11, QStringLiteral("RF SELECTIVITY"), marker);
                    continue;
                }
                // Set before the points are looked at, so a first curve without points still takes
                // the place and later ones overflow.
                firstDone = true;
                page.Bold(false);
                // Read from the field itself instead of through page.Format, so it can be compared
                // with the bare letters C and M. Other values leave both boxes empty.
                const QString how = reportvalue::Text(curves->Fields(QStringLiteral("MsrCalc")).Value()).trimmed();
                if (Same(how, "C"))
                    page.Cross(6600, top);
                else if (Same(how, "M"))
                    page.Cross(9100, top);
                // The rows fall at y11 + 600, 950 and 1300. The widths stay at x = 9100 even when
                // the CALCULATED box is the one crossed.
                WalkCurveLevels(points, false, SelectivityRow, [&](int row, const QString&, const QString& width) {
                    page.Value(9100, y11 + 600 + 350 * row, marker + width);
                    return true;
                });
            }
        }
    }
    // The preselection type is the receiver's own: it prints whenever it is filled.
    if (Given(page.equipment, QStringLiteral("RxPreselectionType"), true))
        page.Value(7100, y11 + 1900, page.Own(QStringLiteral("RxPreselectionType")));
    if (overflowed)
        page.OverflowNote(9500, y11);
    page.Bold(true);
    // The last use of the shared frequencies: freq is the same recordset, so nothing may read
    // either of them after this.
    modAdoUtilities::ReleaseRecordset(page.frequencies);
    page.SetY(y11 + 2150);
}

} // namespace apppage
