// Transmitter page: filter employed, spread spectrum and the emission bandwidth table computed
// from the fundamental curves of the transmitter's modulations.
#include "reports/ApplicationItems.h"

#include "reports/ReportValues.h"
#include "shared/modAdoUtilities.h"

#include <cmath>

namespace apppage {

// Reads from the recordset's current row to its end and neither rewinds nor releases it, so the
// caller positions it before and frees it after. The kind is a name stem: "TxFundamental" makes
// the table name "TxFundamentalCurvePt", from which ReadCurvePoint builds the id field
// "TxFundamentalCurvePtID". No rows give an empty curve.
std::vector<CurvePoint> ReadCurvePoints(Page& page, const QString& kind, const RecordsetPtr& points)
{
    const QString table = kind + QStringLiteral("CurvePt");
    std::vector<CurvePoint> curve;
    for (; !points->IsEOF(); points->MoveNext())
        curve.push_back(ReadCurvePoint(page, table, points));
    return curve;
}

// Turns the current row into a point without moving the recordset. Value and Offset can be missing
// independently, so number and level count just when hasLevel is set, and offset just when
// hasOffset is.
CurvePoint ReadCurvePoint(Page& page, const QString& table, const RecordsetPtr& points)
{
    CurvePoint p;
    p.id = CDbl(points->Fields(table + QStringLiteral("ID")).Value());
    const Page::FormattedNumber& value = page.NumberByValue(table, QStringLiteral("Value"), points);
    p.value = value.text;
    p.hasLevel = value.isNumber;
    p.number = value.number;
    // The level is the value rounded to one decimal, while number keeps full precision. A value of
    // -19.96 has the level -20 but the number -19.96, and it is number that CurveWidth compares
    // when it looks for a partner.
    p.level = RoundHalfEven(p.number * 10) / 10;
    const Page::FormattedNumber& offset = page.NumberByValue(table, QStringLiteral("Offset"), points);
    p.hasOffset = offset.isNumber;
    p.offset = offset.number;
    p.offsetUnit = offset.parts.unit;
    return p;
}

// Groups the rows of one query by curve id, so that a curve's points can be had later without a
// query of their own. The query has to deliver the curve id beside the point columns, and the
// order it sorts in is the order in which Of hands the points out.
CurvePointsByCurve::CurvePointsByCurve(Page& page, const QString& kind, const QString& sql)
    : m_curveId(kind + QStringLiteral("CurveID"))
{
    const QString table = kind + QStringLiteral("CurvePt");
    RecordsetPtr points = page.Rows(sql);
    for (; !points->IsEOF(); points->MoveNext()) {
        const Variant curve = points->Fields(m_curveId).Value();
        // A row without a curve id is dropped. Ids become integers here and again in Of, so the
        // point rows and the curve rows may deliver them as different numeric types.
        if (!IsNull(curve) && !IsEmpty(curve))
            m_points[curve.toLongLong()].push_back(ReadCurvePoint(page, table, points));
    }
    modAdoUtilities::ReleaseRecordset(points);
}

// Finds the points of the curve row the recordset stands on. The result refers into this object,
// or to a shared empty list when the id is null or has no points, so callers need no null check
// but must not keep it longer than the object.
const std::vector<CurvePoint>& CurvePointsByCurve::Of(const RecordsetPtr& curves) const
{
    static const std::vector<CurvePoint> none;
    const Variant id = curves->Fields(m_curveId).Value();
    if (IsNull(id) || IsEmpty(id))
        return none;
    const auto found = m_points.find(id.toLongLong());
    return found == m_points.end() ? none : found->second;
}

// Works out the width at point i from its own offset and that of the first other point at the same
// level; i must be a valid index. Without an offset at point i it returns false and leaves width
// untouched. Offsets -4 and 6 give 10; -4 without a partner gives 8 for an emission and -8 for a
// selectivity line.
bool CurveWidth(const std::vector<CurvePoint>& points, size_t i, double level, bool fundamental, double& width)
{
    if (!points[i].hasOffset)
        return false;
    double partner = 0;
    for (const CurvePoint& p : points) {
        // Point i lies at its own level and would otherwise be found as its own partner.
        if (!p.hasLevel || p.id == points[i].id)
            continue;
        // For an emission the sign is ignored on both sides, so -20 pairs with 20. A selectivity
        // level has to come in without a minus sign to find a partner: 20 pairs with a point at
        // -20 or at 20.
        if (fundamental ? std::fabs(level) == std::fabs(p.number) : level == std::fabs(p.number)) {
            partner = p.offset;
            break;
        }
    }
    const double own = points[i].offset;
    if (partner != 0)
        width = std::fabs(own) + std::fabs(partner);
    else
        // An emission's bandwidth is a magnitude, wherever its one point lies; a selectivity
        // line keeps the side its offset names.
        width = fundamental ? 2 * std::fabs(own) : own + own;
    return true;
}

// Prints the filter short or in full, depending on page.whole: "(U) Cavity" is cut to its first
// four characters, "(U) ", or wrapped with its remainder sent to the overflow page. The item
// closes 650 below its top in both cases, so a long text does not push the next item down.
void FilterEmployed(RadioPage& page)
{
    const double top = page.Y();
    page.Label(500, top, QStringLiteral("10.  FILTER EMPLOYED"));
    page.Bold(false);
    if (Given(page.equipment, QStringLiteral("TxFilterType"), true) && !page.whole) {
        // Only the class mark: nothing is wrapped, so nothing goes on to the overflow page.
        page.PrintAt(500, top + 200, page.Own(QStringLiteral("TxFilterType")).trimmed().left(4));
    } else if (Given(page.equipment, QStringLiteral("TxFilterType"), true)) {
        const QString t = page.Own(QStringLiteral("TxFilterType"));
        const Marked parts = SplitMarker(t.trimmed());
        page.SetX(500);
        page.SetY(top + 200);
        page.Print(parts.marker);
        qint32 y = qint32(top + 200);
        page.form.CountingLines = false;
        // Cleared first, because the value is read back after the wrap and one left by an earlier
        // text would be mistaken for this one's.
        page.form.MemoToPrint = 0;
        page.form.PrintWrappedText(qint32(page.X()), y, t.trimmed(), 50, QStringLiteral("Transmitter"), page.classIndex, 2, 0);
        const QString rest = WrappedPart(t);
        const qint32 stop = page.form.MemoToPrint;
        // The stop position is used as counting from one: at 51 the overflow entry goes on with
        // rest.mid(50). The marker is put in front again because the continuation stands apart
        // from the line that carried it.
        if (stop > 0 && stop != rest.size()) {
            page.OverflowNote(4000, top);
            page.AddOverflow(10, QString(), QStringLiteral("FILTER EMPLOYED"),
                             QStringLiteral("Cont. ") + parts.marker + rest.mid(stop - 1), false);
        }
    }
    page.doc.SetFontName(QStringLiteral("Arial"));
    page.doc.SetFontSize(8);
    page.doc.SetFillStyle(1);
    page.CloseItem(top + 650, Page::Half, 500);
}

// Draws both boxes empty, since the answer is known once EmissionBandwidth has walked the
// modulations. The returned y is the top of the boxes and has to be handed to that function so its
// cross lands inside one: a heading at 3000 returns 3300.
double SpreadSpectrumBoxes(RadioPage& page)
{
    const double labelY = page.Y();
    page.Label(500, labelY, QStringLiteral("11.  SPREAD SPECTRUM"));
    const double top = labelY + 300;
    page.Box(1400, top);
    page.Box(2600, top);
    page.Label(1800, top + 100, QStringLiteral("a.  YES"));
    page.Label(3100, top + 100, QStringLiteral("b.  NO"));
    page.SetY(top + 350);
    page.HalfRule(page.Y());
    return top;
}

namespace {

// An index into these levels is also the index into BandwidthRowY and into the captions of
// EmissionBandwidth, so the three have to change together. Values sit 50 above their captions: row
// 1 prints at 4950 beside a caption at 5000.
const double BandwidthLevels[] = {-3, -20, -40, -60};
const double BandwidthRowY[] = {4650, 4950, 5250, 5550};
const double BandwidthBottom = 6100;

// The comparison is exact: -20 gives row 1, while -19.9 gives -1, which means the table has no row
// for it.
int LevelRow(double level)
{
    for (int i = 0; i < 4; ++i)
        if (level == BandwidthLevels[i])
            return i;
    return -1;
}

// Item 12's walk over the designators, the modulations below them and their fundamental curves.
// The transmitter's curves and their points are read once, not once per modulation and curve.
class BandwidthWalk {
public:
    explicit BandwidthWalk(RadioPage& page) : m_page(page) {}

    // Goes from the designators to their modulations and on to the curves, moving the cursors of
    // recordsets that the page shares with other items. Without designators it returns at once and
    // spread stays false, which EmissionBandwidth shows as a cross at NO. Run it once per object,
    // as m_columns is not reset.
    void Run()
    {
        RecordsetPtr designators = m_page.designators;
        if (!designators || designators->RecordCount() <= 0)
            return;
        ChildRows& modulations = m_page.Modulations();
        const QString join = QStringLiteral("(((Transmitter Tx inner join TxFreq Freq on Tx.TXID = Freq.TXID) "
                                            "inner join TXEmDes ED on Freq.TxFreqID = ED.TxFreqID) "
                                            "inner join TXModulations MD on ED.TxEmDesID = MD.TxEmDesID) "
                                            "inner join TxFundamentalCurve C on MD.ModID = C.ModID");
        // The curve id settles the order within a modulation and thereby which curves get the two
        // columns on the page.
        ChildRows curves(m_page, QStringLiteral("select C.* from ") + join + QStringLiteral(" where Tx.TXID = ") + m_page.id +
                                     QStringLiteral(" ORDER BY C.TxFundamentalCurveID"),
                         QStringLiteral("ModID"));
        // Each curve's points by value from the highest; a point without a value has no level,
        // so where it falls does not matter.
        const CurvePointsByCurve points(m_page, QStringLiteral("TxFundamental"),
                                        QStringLiteral("select P.* from (") + join +
                                            QStringLiteral(") inner join TxFundamentalCurvePt P on C.TxFundamentalCurveID = "
                                                           "P.TxFundamentalCurveID where Tx.TXID = ") +
                                            m_page.id +
                                            QStringLiteral(" ORDER BY P.TxFundamentalCurveID, P.Value DESC, "
                                                           "P.TxFundamentalCurvePtID"));
        // The points are local to Run, so this pointer may be followed just until Run returns.
        m_points = &points;
        for (designators->MoveFirst(); !designators->IsEOF(); designators->MoveNext()) {
            const QList<long>& own = modulations.Of(designators->Fields(QStringLiteral("TxEmDesID")).Value());
            if (!own.isEmpty())
                m_page.Bold(false);
            for (long position : own) {
                // Modulation reads whatever row is current, so the cursor is placed first. These
                // positions belong to this ChildRows and fit no other recordset.
                modulations.rows->SetAbsolutePosition(position);
                Modulation(designators, modulations.rows, curves);
            }
        }
    }

    bool spread = false;

private:
    const std::vector<CurvePoint>& Points(const RecordsetPtr& curves) const { return m_points->Of(curves); }

    // Notes spread spectrum first, even for a modulation without curves, then places its curves.
    // Columns are counted by curve over the whole walk: if the first modulation has three curves,
    // two fill the page and the third goes to the overflow page, as do the curves of later
    // modulations.
    void Modulation(const RecordsetPtr& designators, const RecordsetPtr& modulations, ChildRows& curveRows)
    {
        const Variant ss = modulations->Fields(QStringLiteral("TxSpreadSpectrum")).Value();
        if (!IsNull(ss) && !IsEmpty(ss) && CBool(ss)) {
            spread = true;
            m_page.AddOverflow(11, QString(), QStringLiteral("SPREAD SPECTRUM"),
                               QStringLiteral("Modulation ") + m_page.Format(QStringLiteral("TxEmDes"), QStringLiteral("EmDes"), designators) +
                                   QStringLiteral(" is Spread Spectrum"));
        }
        // Taken before the loop raises m_columns. The measured or calculated cross comes from the
        // modulation's first curve, and just when that curve gets a column on the page.
        const bool onPage = m_columns < 2;
        m_page.form.NextItemLetter(0);
        const QList<long>& own = curveRows.Of(modulations->Fields(QStringLiteral("ModID")).Value());
        const RecordsetPtr& curves = curveRows.rows;
        if (!own.isEmpty() && onPage) {
            curves->SetAbsolutePosition(own.first());
            MarkMeasuredOrCalculated(curves);
        }
        for (long position : own) {
            curves->SetAbsolutePosition(position);
            // A curve beyond the two columns goes to the overflow page with the rest of its modulation.
            if (m_columns < 2)
                PageCurve(modulations, curves);
            else
                OverflowCurve(modulations, curves);
            ++m_columns;
        }
    }

    // A curve without points crosses nothing. Both columns share the two boxes, so a measured and
    // a calculated modulation on the page cross both. The coordinates must match the boxes
    // EmissionBandwidth draws.
    void MarkMeasuredOrCalculated(const RecordsetPtr& curves)
    {
        if (!Points(curves).empty() && Given(curves, QStringLiteral("MsrCalc"), true)) {
            const QString how = SplitMarker(m_page.Format(QStringLiteral("TxFundamentalCurve"), QStringLiteral("MsrCalc"), curves).trimmed()).rest;
            if (Same(how, "Measured"))
                m_page.Cross(9100, 4150);
            else if (Same(how, "Calculated"))
                m_page.Cross(7400, 4150);
        }
    }

    QString CurveMarker(const RecordsetPtr& curves)
    {
        return SplitMarker(m_page.Format(QStringLiteral("TxFundamentalCurve"), QStringLiteral("CurveType"), curves)).marker;
    }

    // The row found by LevelRow picks the height, and the column count picks x. OccBW belongs to
    // the modulation, so when two of its curves are on the page it is printed in both columns.
    void PageCurve(const RecordsetPtr& modulations, const RecordsetPtr& curves)
    {
        const double x = m_columns == 0 ? 7000 : 9000;
        const QString marker = CurveMarker(curves);
        WalkCurveLevels(Points(curves), true, LevelRow, [&](int row, const QString&, const QString& width) {
            m_page.Value(x, BandwidthRowY[row], marker + width);
            return true;
        });
        if (NonZero(modulations, QStringLiteral("OccBW")))
            m_page.Value(x, BandwidthBottom - 250, m_page.Format(QStringLiteral("TxModulations"), QStringLiteral("OccBW"), modulations));
    }

    // The overflow page has neither row captions nor boxes, so a line spells out its level before
    // the marker and width, and the measured or calculated state is written as text. The order
    // stays that of the table: levels first, the occupied bandwidth last.
    void OverflowCurve(const RecordsetPtr& modulations, const RecordsetPtr& curves)
    {
        const QString name = QStringLiteral("EMISSION BANDWIDTH");
        const QString marker = CurveMarker(curves);
        const QString how = Given(curves, QStringLiteral("MsrCalc"), true)
                                ? m_page.Format(QStringLiteral("TxFundamentalCurve"), QStringLiteral("MsrCalc"), curves)
                                : QString();
        WalkCurveLevels(Points(curves), true, LevelRow, [&](int, const QString& value, const QString& width) {
            const NumberUnit level = ValueParts(value);
            m_page.AddOverflow(12, m_page.form.NextItemLetter(-1), name, level.number + u' ' + level.unit + u' ' + marker + width);
            return true;
        });
        if (!how.isEmpty())
            m_page.AddOverflow(12, m_page.form.NextItemLetter(-1), name, how);
        if (NonZero(modulations, QStringLiteral("OccBW")))
            m_page.AddOverflow(12, m_page.form.NextItemLetter(-1), name,
                               QStringLiteral("OC-BW  ") +
                                   m_page.Format(QStringLiteral("TxModulations"), QStringLiteral("OccBW"), modulations));
    }

    const CurvePointsByCurve* m_points = nullptr;
    RadioPage& m_page;
    int m_columns = 0;
};

} // namespace

// Draws the empty table first and then lets BandwidthWalk fill it at fixed coordinates. spreadTop
// must be the value SpreadSpectrumBoxes returned, because item 11 gets its cross here.
void EmissionBandwidth(RadioPage& page, double spreadTop)
{
    const double labelY = page.Y();
    page.Label(6100, labelY, QStringLiteral("12.  EMISSION BANDWIDTH"));
    page.Box(7400, 4150);
    page.Box(9100, 4150);
    page.Label(7800, 4200, QStringLiteral("CALCULATED"));
    page.Label(9500, 4200, QStringLiteral("MEASURED"));
    page.RightRule(4600);
    const char* rows[] = {"a.  -3 dB ", "b.  -20 dB", "c.  -40 dB", "d.  -60 dB", "e. OC-BW"};
    for (int i = 0; i < 5; ++i) {
        page.Label(6100, 4700 + 300 * i, QLatin1String(rows[i]));
        page.RightRule(4900 + 300 * i);
    }
    BandwidthWalk walk(page);
    walk.Run();
    // Item 11's mark: YES when any modulation walked is spread spectrum.
    page.Bold(true);
    if (walk.spread) {
        page.Cross(1400, spreadTop);
        page.OverflowNote(4000, 5000);
    } else {
        page.Cross(2600, spreadTop);
    }
    page.SetX(6100);
    // This is the height of the table's last rule, 4900 + 300 * 4 = 6100, whatever the walk
    // printed.
    page.SetY(BandwidthBottom);
    page.Bold(true);
}

} // namespace apppage
