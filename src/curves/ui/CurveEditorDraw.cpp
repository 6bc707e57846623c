// The curve editor's plot: axes, ticks, labels and caption in the linear or the two-sided log
// layout, the record curve as the items and the grid hold it, the limit curves of the chosen
// compliance check and, for the power-adjusted and analog checks, the record curve converted for
// the transmitter. Nothing here raises an error to the host: what cannot be drawn is left out.
#include "curves/ui/CurveEditor.h"

#include <QCheckBox>
#include <QLabel>
#include <cmath>

#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcTextBox.h"
#include "curves/OffsetLevelCurve.h"
#include "curves/ui/CurvePlotting.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/canvas/PlotSurface.h"
#include "platform/core/VbError.h"
#include "platform/grid/FlexGrid.h"


namespace {
const QColor kLimit(0, 0, 255);
const QColor kConverted(0, 255, 0);
const QColor kSelected(255, 0, 255);
const QColor kClamp(255, 255, 0);
const QColor kRed(255, 0, 0);
// Stands both for an offset no point matches and for a selected index past the points. It must not
// be negative, because PlotCurve takes a negative index to mean a curve other than the record
// curve.
constexpr int kNoSelection = 999999;

bool OneOf(qint32 id, std::initializer_list<qint32> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
}  // namespace

bool ctlSpectralCurveEditor::IsPowerAdjustedCheck() const
{
    // This list and the one in IsAnalogCheck share no id, so at most one of the two conversions
    // applies to a check.
    return OneOf(m_complianceCheckID, {1738, 1800, 1801, 1802, 1803, 1804});
}

bool ctlSpectralCurveEditor::IsAnalogCheck() const
{
    return OneOf(m_complianceCheckID, {1736, 1795, 1796, 1797, 1798, 1799});
}

print::FontSpec ctlSpectralCurveEditor::PlotFont(bool bold) const
{
    print::FontSpec f;
    f.name = font().family();
    // Qt gives a point size of -1 for a font set in pixels; 9 points stand in then.
    f.size = font().pointSizeF() > 0 ? font().pointSizeF() : 9;
    f.bold = bold;
    return f;
}

CurvePlot::Axes ctlSpectralCurveEditor::AxesNow() const { return m_axes; }

void ctlSpectralCurveEditor::DrawCurve()
{
    // isHidden is true only after an explicit hide, so a plot whose window is not shown yet is
    // still drawn.
    if (picCurves->isHidden())
        return;
    picCurves->Clear();
    // The rulers were placed for the previous drawing, so they are taken away before the mapping
    // can change.
    linHorzRuler->hide();
    linVertRuler->hide();
    lblRulerX->hide();
    lblRulerY->hide();
    // The two axis lines stand on the plot whatever is drawn on them.
    const QColor axis = palette().color(QPalette::WindowText);
    picCurves->Line(m_axes.hx1, m_axes.hy, m_axes.hx2, m_axes.hy, axis);
    picCurves->Line(m_axes.vx, m_axes.vy1, m_axes.vx, m_axes.vy2, axis);
    // Without an Fx text or an open dictionary row the plot keeps just its two axis lines.
    if (gtbFreqFactor->Text().isEmpty() || !IsInfoOpen())
        return;
    // The tick labels are read from this converter later, so it must have the units of the scale
    // item before DrawLayout runs.
    sutFreqConverter->SetDefaultDisplayUnits(sutScale->Units());
    // A new curve, so the added peak, the sorting and the mirroring below leave the grid and the
    // items alone.
    std::unique_ptr<clsSpectralCurve> curve = BuildCurveFromEditor();
    if (!curve)
        return;
    try {
        if (InfoFlag(QStringLiteral("PeakValueAssumed"))) {
            // Points count from 1, so the assumed peak goes in after the last one: with three
            // points it becomes number 4, at offset 0. The sorting below then moves it to its
            // place.
            const int n = curve->OffsetsCount() + 1;
            curve->SetOffsets(n, 0.0);
            curve->SetValues(n, InfoNumber(QStringLiteral("DefaultPeakValue"), 0));
            curve->AssumedPeakAdded = true;
        }
        bool offsetsGiven = true;
        for (int i = 1; i <= curve->OffsetsCount(); ++i)
            offsetsGiven = offsetsGiven && !IsNull(curve->Offsets(i));
        // A maximum level has no offset to order or mirror.
        if (offsetsGiven) {
            // The curve may have just gained a peak at its end, so it is marked unsorted before it
            // is sorted.
            curve->SetSorted(false);
            curve->SortCurve();
        }
        // Decided after sorting and before mirroring, while the first offset is still one the user
        // gave. With a constant present, a first offset of 0 or 5 makes the curve one-sided, and
        // -5 does not.
        const bool oneSided = curve->OffsetsCount() > 0 && !IsNull(curve->Constant) && !IsEmpty(curve->Constant) &&
                              !IsNull(curve->Offsets(1)) && CDbl(curve->Offsets(1)) >= 0;
        if (offsetsGiven)
            curve->ReflectCurve();
        double selOffset = kNoSelection, selValue = 0;
        if (IsDataRow(grdPoints->Row())) {
            selOffset = RowOffset(grdPoints->Row());
            selValue = RowValue(grdPoints->Row());
        }
        // Sorting and mirroring move the points, so the grid row number is of no use here; the
        // current point is found again by its exact offset and value. The first match wins, and
        // the index kept counts from 0: a match at point 3 gives 2.
        int selected = kNoSelection;
        for (int i = 1; i <= curve->OffsetsCount() && selected == kNoSelection; ++i) {
            const Variant o = curve->Offsets(i), v = curve->Values(i);
            if (!IsNull(o) && !IsNull(v) && CDbl(o) == selOffset && CDbl(v) == selValue)
                selected = i - 1;
        }
        const QColor fg = palette().color(QPalette::WindowText);
        CurvePlotting::DrawLevelTitle(*picCurves, m_axes, InfoText(QStringLiteral("YLabel")), PlotFont(true), fg);
        DrawLayout(*curve, selected, oneSided, chkLogScale->isChecked());
    } catch (const std::exception& e) {
        CurvePlotting::ReportDrawError(m_drawErrorHandler, e);
    }
}

// Sets the level and offset mappings first, since the ticks, the record curve and the limit curves
// are all placed through them. The limit curves come last and so lie over the record curve.
void ctlSpectralCurveEditor::DrawLayout(clsSpectralCurve& curve, int selected, bool oneSided, bool log)
{
    const QColor fg = palette().color(QPalette::WindowText);
    const print::FontSpec font = PlotFont();
    const bool fkFocus = FkHasFocus();
    // Only the log layout with the Fk item in focus shifts the curves, by the saved constant.
    const double shift = log && fkFocus ? m_savedFreqConstant : 0;

    m_vmap = CurvePlot::MapLevels(m_axes, InfoNumber(QStringLiteral("YLowerDb"), -100),
                                  InfoNumber(QStringLiteral("YUpperDb"), 0));
    // The range for values starts as the whole level axis and is then narrowed to the bounds of
    // the gain item, never widened. Y grows downwards, so the top moves only to a larger y and the
    // bottom only to a smaller one.
    m_valueBottomY = CurvePlot::Nearest(m_axes.vy2);
    m_valueTopY = CurvePlot::Nearest(m_axes.vy1);
    if (sutGain->isVisibleTo(this) && sutGain->BoundsCheck()) {
        // A level lies at zeroDbY minus level times yScale. With zeroDbY 500 and yScale 20, an
        // upper bound of -10 gives y 700, so an axis top at 500 moves down to 700.
        const double yMin = m_vmap.zeroDbY - sutGain->ConvertValue(sutGain->BoundsMin(), sutGain->ProgrammerUnits(), 29, 2) * m_vmap.yScale;
        const double yMax = m_vmap.zeroDbY - sutGain->ConvertValue(sutGain->BoundsMax(), sutGain->ProgrammerUnits(), 29, 2) * m_vmap.yScale;
        // With a negative yScale the lower bound is the one higher on the plot, so the two change
        // places.
        const double top = m_vmap.yScale < 0 ? yMin : yMax;
        const double bottom = m_vmap.yScale < 0 ? yMax : yMin;
        if (top > m_valueTopY)
            m_valueTopY = CurvePlot::Nearest(top);
        if (bottom < m_valueBottomY)
            m_valueBottomY = CurvePlot::Nearest(bottom);
    }
    const double span = sutScale->Value();
    m_hmap = log ? CurvePlot::MapLog(m_axes, m_leftOffset, span, true) : CurvePlot::MapLinear(m_axes, m_leftOffset, span);
    CurvePlotting::DrawLevelAxis(*picCurves, m_axes, m_vmap, font, fg, log);

    const QString relativeTo = InfoText(QStringLiteral("PeakRelativeTo"));
    const bool fkVisible = sutFreqConstant->isVisibleTo(this);
    QString centre = CurvePlot::EditorCentreText(gtbFreqFactor->Text(), relativeTo, log, fkVisible && !fkFocus);
    if (centre.isEmpty())
        centre = QStringLiteral("0");
    const CurvePlotting::Extent extent = CurvePlotting::DrawCentre(*picCurves, m_axes, m_hmap, centre, font, fg);
    // Each label is made by putting the value into the converter item and reading its text back,
    // so every call overwrites what the item held.
    const auto label = [this](double t) {
        sutFreqConverter->SetValue(t);
        return sutFreqConverter->Text();
    };
    if (log) {
        CurvePlotting::DrawDecadeTicks(*picCurves, m_axes, m_hmap, label, extent, font, fg);
    } else {
        // A tenth of the span is rounded the way the item displays it and converted back, so the
        // ticks fall on values that can be labelled exactly. If 0.3333 shows as 0.33, the step is
        // 0.33. A text that is no plain number gives step 0.
        sutFreqConverter->SetValue(span / 10);
        bool ok = false;
        const double shown = sutFreqConverter->Text().toDouble(&ok);
        const double step = ok ? sutFreqConverter->ConvertValue(shown, sutFreqConverter->Units(),
                                                                sutFreqConverter->ProgrammerUnits(), 2)
                               : 0;
        CurvePlotting::DrawLinearTicks(*picCurves, m_axes, m_hmap, step, label, extent, font, fg);
    }
    lblHorzAxis->setText(CurvePlot::EditorCaption(gtbFreqFactor->Text(), relativeTo, fkVisible));
    lblHorzAxis->adjustSize();
    if (log) {
        // A log scale cannot reach offset 0, so one line on each side marks where the gap around
        // the centre ends.
        for (double d : {CurvePlot::kLogGap, -CurvePlot::kLogGap}) {
            const double x = CurvePlot::Nearest(m_hmap.zeroOffsetX + d);
            picCurves->Line(x, m_axes.vy1, x, m_axes.vy2, fg, true);
        }
    }

    // For these two kinds of check the record curve is not drawn as entered; DrawLimitCurves draws
    // its converted form instead, when it meets the fundamental limit curve.
    if (!IsPowerAdjustedCheck() && !IsAnalogCheck())
        PlotCurve(curve, selected, oneSided, fg, kSelected, kClamp, shift);
    DrawLimitCurves(shift);
}

void ctlSpectralCurveEditor::ReadTransmitterPower()
{
    if (m_logicalRecordSqlKey.isEmpty() || !m_dd)
        return;
    // The key is appended as it stands, so it must be a complete condition, column name included.
    RecordsetPtr rs = ddrs::OpenReadOnly(m_dd->DataConnection(),
                                         QStringLiteral("select * from TxPower where ") + m_logicalRecordSqlKey);
    // No row or a null power gives 0, which DrawLimitCurves takes as nothing to convert. If
    // several rows match, the first one counts.
    const bool found = rs && !ddrs::AtEnd(rs) && !IsNull(ddrs::Value(rs, QStringLiteral("Power")));
    m_transmitterPower = found ? CDbl(ddrs::Value(rs, QStringLiteral("Power"))) : 0;
    ddrs::Close(rs);
}

void ctlSpectralCurveEditor::DrawLimitCurves(double shift)
{
    for (const std::shared_ptr<clsSpectralCurve>& limit : m_cplCurves) {
        if (!limit)
            continue;
        try {
            // The converted record curve is drawn before its limit curve, so the limit lies on top
            // where they cross.
            if (limit->Entity() == QLatin1String("RFFundamentalCurve")) {
                if (IsPowerAdjustedCheck()) {
                    ReadTransmitterPower();
                    if (m_transmitterPower > 0)
                        DrawSecondCurve(m_transmitterPower);
                } else if (IsAnalogCheck()) {
                    ReadTransmitterPower();
                    if (m_transmitterPower > 0 && m_dd)
                        DrawSecondAnalogCurve(m_transmitterPower, m_dd->DataConnection(), m_parentSqlKey);
                }
            }
            // A harmonic limit is drawn flat at its last level: -20, -40, -60 becomes -60
            // throughout. The last value is taken before the loop starts writing.
            if (limit->Entity() == QLatin1String("Harmonic") && limit->ValuesCount() > 0) {
                const Variant last = limit->Values(limit->ValuesCount());
                for (int i = 1; i <= limit->ValuesCount(); ++i)
                    limit->SetValues(i, last);
                limit->ReflectCurve();
            }
            // Index -1 keeps limit curves out of the points recorded for the mouse.
            PlotCurve(*limit, -1, false, kLimit, kSelected, kClamp, shift);
        } catch (const std::exception& e) {
            // The drawing stops at its first error, as an untrapped error would end it.
            CurvePlotting::ReportDrawError(m_drawErrorHandler, e);
            return;
        }
    }
}

void ctlSpectralCurveEditor::DrawSecondCurve(double power)
{
    if (picCurves->isHidden())
        return;
    std::unique_ptr<clsSpectralCurve> copy = BuildCurveFromEditor();
    if (!copy || copy->OffsetsCount() == 0)
        return;
    // The levels are adjusted before mirroring, so both halves show converted values.
    copy->SortCurve();
    copy->AdjustCurve(power);
    copy->ReflectCurve();
    PlotCurve(*copy, -1, false, kConverted, kRed, kClamp, chkLogScale->isChecked() && FkHasFocus() ? m_savedFreqConstant : 0);
}

void ctlSpectralCurveEditor::DrawSecondAnalogCurve(double power, const ConnectionPtr& connection,
                                                   const QString& parentSqlKey)
{
    if (picCurves->isHidden() || !connection || parentSqlKey.isEmpty())
        return;
    // The key follows the table name and its dot directly, so it must begin with a bare column
    // name of TxFundamentalCurve.
    RecordsetPtr rs = ddrs::OpenReadOnly(
        connection, QStringLiteral("select  TxModulations.* from TxModulations  inner join TxFundamentalCurve ") +
                        QStringLiteral("on TxModulations.ModID = TxFundamentalCurve.ModID  where  TxFundamentalCurve.") +
                        parentSqlKey);
    const bool found = rs && !ddrs::AtEnd(rs) && !IsNull(ddrs::Value(rs, QStringLiteral("TxEmDesID")));
    // The id is copied out before the recordset closes; the conversion below needs only the number
    // and the connection.
    const qint32 emDesID = found ? CLng(ddrs::Value(rs, QStringLiteral("TxEmDesID"))) : 0;
    ddrs::Close(rs);
    // A fundamental curve without a modulation row has nothing to convert.
    if (!found)
        return;
    std::unique_ptr<clsSpectralCurve> copy = BuildCurveFromEditor();
    if (!copy || copy->OffsetsCount() == 0)
        return;
    copy->SortCurve();
    copy->AdjustAnalogCurveSpecial(connection, emDesID, power);
    copy->ReflectCurve();
    PlotCurve(*copy, -1, false, kConverted, kRed, kClamp, chkLogScale->isChecked() && FkHasFocus() ? m_savedFreqConstant : 0);
}

void ctlSpectralCurveEditor::PlotCurve(const clsSpectralCurve& curve, int selected, bool oneSided, const QColor& line,
                                       const QColor& selectedColour, const QColor& clampColour, double shift)
{
    CurvePlotting::CurveStyle style;
    style.line = line;
    style.selected = selectedColour;
    style.clamp = clampColour;
    style.selectedIndex = selected;
    style.oneSided = oneSided;
    style.peakAssumed = InfoFlag(QStringLiteral("PeakValueAssumed"));
    // The curve's own constant only decides whether it is shifted; the distance comes from the Fk
    // item as it reads now. A curve without a constant stays in place.
    style.linearShift = IsNull(curve.Constant) || IsEmpty(curve.Constant) ? 0 : sutFreqConstant->Value();
    style.logShift = shift;
    style.lowerDb = InfoNumber(QStringLiteral("YLowerDb"), -100);
    style.upperDb = InfoNumber(QStringLiteral("YUpperDb"), 0);
    // Only the record curve (the one with a selection) records its points for the mouse.
    if (selected < 0) {
        CurvePlotting::PlotCurve(*picCurves, curve, m_axes, m_hmap, m_vmap, style, nullptr);
        return;
    }
    // The marks replace the earlier list as a whole, so the recorded points match the record curve
    // last plotted. This also happens with no point selected, as kNoSelection is positive.
    QList<CurvePlotting::Mark> marks;
    CurvePlotting::PlotCurve(*picCurves, curve, m_axes, m_hmap, m_vmap, style, &marks);
    m_plottedPoints.clear();
    for (const CurvePlotting::Mark& m : marks)
        m_plottedPoints.append({m.x, m.y, m.offset, m.value});
}
