// Transmitter page: filter employed, spread spectrum and the emission bandwidth table computed
// from the fundamental curves of the transmitter's modulations.
#include "reports/ApplicationItems.h"

#include "reports/ReportValues.h"
#include "shared/modAdoUtilities.h"

#include <cmath>

namespace apppage {

std::vector<CurvePoint> ReadCurvePoints(Page& page, const QString& kind, const RecordsetPtr& points)
{
    const QString table = kind + QStringLiteral("CurvePt");
    const QString idField = table + QStringLiteral("ID");
    std::vector<CurvePoint> curve;
    for (; !points->IsEOF(); points->MoveNext()) {
        CurvePoint p;
        p.id = CDbl(points->Fields(idField).Value());
        p.value = page.FormatByValue(table, QStringLiteral("Value"), points);
        p.hasLevel = ReadNumber(ValueParts(p.value).number, p.number);
        p.level = RoundHalfEven(p.number * 10) / 10;
        const NumberUnit offset = ValueParts(page.FormatByValue(table, QStringLiteral("Offset"), points));
        p.hasOffset = ReadNumber(offset.number, p.offset);
        p.offsetUnit = offset.unit;
        curve.push_back(p);
    }
    return curve;
}

bool CurveWidth(const std::vector<CurvePoint>& points, size_t i, double level, bool fundamental, double& width)
{
    if (!points[i].hasOffset)
        return false;
    double partner = 0;
    for (const CurvePoint& p : points) {
        if (!p.hasLevel || p.id == points[i].id)
            continue;
        if (fundamental ? std::fabs(level) == std::fabs(p.number) : level == std::fabs(p.number)) {
            partner = p.offset;
            break;
        }
    }
    const double own = points[i].offset;
    width = partner != 0 ? std::fabs(own) + std::fabs(partner) : own + own;
    return true;
}

void FilterEmployed(RadioPage& page)
{
    const double top = page.Y();
    page.Label(500, top, QStringLiteral("10.  FILTER EMPLOYED"));
    page.Bold(false);
    if (Given(page.equipment, QStringLiteral("TxFilterType"), true)) {
        const QString t = page.Own(QStringLiteral("TxFilterType"));
        const Marked parts = SplitMarker(t.trimmed());
        page.SetX(500);
        page.SetY(top + 200);
        page.Print(parts.marker);
        qint32 y = qint32(top + 200);
        page.form.CountingLines = false;
        page.form.MemoToPrint = 0;
        page.form.PrintWrappedText(qint32(page.X()), y, t.trimmed(), 50, QStringLiteral("Transmitter"), page.classIndex, 2, 0);
        const QString rest = WrappedPart(t);
        const qint32 stop = page.form.MemoToPrint;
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

const double BandwidthLevels[] = {-3, -20, -40, -60};
const double BandwidthRowY[] = {4650, 4950, 5250, 5550};
const double BandwidthBottom = 6100;

int LevelRow(double level)
{
    for (int i = 0; i < 4; ++i)
        if (level == BandwidthLevels[i])
            return i;
    return -1;
}

// Item 12's walk over the designators, the modulations below them and their fundamental curves.
class BandwidthWalk {
public:
    explicit BandwidthWalk(RadioPage& page) : m_page(page) {}

    void Run()
    {
        RecordsetPtr designators = m_page.designators;
        if (!designators || designators->RecordCount() <= 0)
            return;
        for (designators->MoveFirst(); !designators->IsEOF(); designators->MoveNext()) {
            RecordsetPtr modulations = m_page.Rows(QStringLiteral("SELECT * FROM TXModulations WHERE TxEmDesID = ") +
                                                   Literal(designators, QStringLiteral("TxEmDesID")) +
                                                   QStringLiteral(" ORDER BY ModID"));
            if (modulations->RecordCount() > 0)
                m_page.Bold(false);
            for (; !modulations->IsEOF(); modulations->MoveNext())
                Modulation(designators, modulations);
            modulations->Close();
        }
    }

    bool spread = false;

private:
    void Modulation(const RecordsetPtr& designators, const RecordsetPtr& modulations)
    {
        const Variant ss = modulations->Fields(QStringLiteral("TxSpreadSpectrum")).Value();
        if (!IsNull(ss) && !IsEmpty(ss) && CBool(ss)) {
            spread = true;
            m_page.AddOverflow(11, QString(), QStringLiteral("SPREAD SPECTRUM"),
                               QStringLiteral("Modulation ") + m_page.Format(QStringLiteral("TxEmDes"), QStringLiteral("EmDes"), designators) +
                                   QStringLiteral(" is Spread Spectrum"));
        }
        const bool onPage = m_columns < 2;
        m_page.form.NextItemLetter(0);
        RecordsetPtr curves = m_page.Rows(QStringLiteral("SELECT * FROM TxFundamentalCurve WHERE [ModID] = ") +
                                          Literal(modulations, QStringLiteral("ModID")) +
                                          QStringLiteral(" ORDER BY TxFundamentalCurveID"));
        if (curves->RecordCount() > 0 && onPage)
            MarkMeasuredOrCalculated(curves);
        for (; !curves->IsEOF(); curves->MoveNext()) {
            // A curve beyond the two columns goes to the overflow page with the rest of its modulation.
            if (m_columns < 2)
                PageCurve(modulations, curves);
            else
                OverflowCurve(modulations, curves);
            ++m_columns;
        }
        curves->Close();
    }

    RecordsetPtr Points(const RecordsetPtr& curves)
    {
        RecordsetPtr points = m_page.Rows(QStringLiteral("SELECT * FROM TxFundamentalCurvePt WHERE  [TxFundamentalCurveID] = ") +
                                          Literal(curves, QStringLiteral("TxFundamentalCurveID")));
        if (points->RecordCount() > 0) {
            points->SetSort(QStringLiteral("Value DESC, TxFundamentalCurvePtID"));
            points->MoveFirst();
        }
        return points;
    }

    void MarkMeasuredOrCalculated(const RecordsetPtr& curves)
    {
        RecordsetPtr points = Points(curves);
        if (points->RecordCount() > 0 && Given(curves, QStringLiteral("MsrCalc"), true)) {
            const QString how = SplitMarker(m_page.Format(QStringLiteral("TxFundamentalCurve"), QStringLiteral("MsrCalc"), curves).trimmed()).rest;
            if (Same(how, "Measured"))
                m_page.Cross(9100, 4150);
            else if (Same(how, "Calculated"))
                m_page.Cross(7400, 4150);
        }
        points->Close();
    }

    QString CurveMarker(const RecordsetPtr& curves)
    {
        return SplitMarker(m_page.Format(QStringLiteral("TxFundamentalCurve"), QStringLiteral("CurveType"), curves)).marker;
    }

    void PageCurve(const RecordsetPtr& modulations, const RecordsetPtr& curves)
    {
        const double x = m_columns == 0 ? 7000 : 9000;
        const QString marker = CurveMarker(curves);
        RecordsetPtr points = Points(curves);
        WalkCurveLevels(m_page, QStringLiteral("TxFundamental"), points, LevelRow, [&](int row, const QString&, const QString& width) {
            m_page.Value(x, BandwidthRowY[row], marker + width);
            return true;
        });
        points->Close();
        if (NonZero(modulations, QStringLiteral("OccBW")))
            m_page.Value(x, BandwidthBottom - 250, m_page.Format(QStringLiteral("TxModulations"), QStringLiteral("OccBW"), modulations));
    }

    void OverflowCurve(const RecordsetPtr& modulations, const RecordsetPtr& curves)
    {
        const QString name = QStringLiteral("EMISSION BANDWIDTH");
        const QString marker = CurveMarker(curves);
        const QString how = Given(curves, QStringLiteral("MsrCalc"), true)
                                ? m_page.Format(QStringLiteral("TxFundamentalCurve"), QStringLiteral("MsrCalc"), curves)
                                : QString();
        RecordsetPtr points = Points(curves);
        WalkCurveLevels(m_page, QStringLiteral("TxFundamental"), points, LevelRow, [&](int, const QString& value, const QString& width) {
            const NumberUnit level = ValueParts(value);
            m_page.AddOverflow(12, m_page.form.NextItemLetter(-1), name, level.number + u' ' + level.unit + u' ' + marker + width);
            return true;
        });
        points->Close();
        if (!how.isEmpty())
            m_page.AddOverflow(12, m_page.form.NextItemLetter(-1), name, how);
        if (NonZero(modulations, QStringLiteral("OccBW")))
            m_page.AddOverflow(12, m_page.form.NextItemLetter(-1), name,
                               QStringLiteral("OC-BW  ") +
                                   m_page.Format(QStringLiteral("TxModulations"), QStringLiteral("OccBW"), modulations));
    }

    RadioPage& m_page;
    int m_columns = 0;
};

} // namespace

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
    page.SetY(BandwidthBottom);
    page.Bold(true);
}

} // namespace apppage
