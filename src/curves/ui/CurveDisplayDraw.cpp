// The curve display's drawing: a copy of the host's curve and the limit curves over it, in the
// linear or the (one- or two-sided) logarithmic layout, the dB range from the configuration or from
// the curves, and in print mode black on white with the axes and caption in the picture. What
// cannot be drawn (no configuration, a curve that cannot be measured) is left out; on the screen
// the axes stand all the same.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "controls/ui/StdUnits2.h"
#include "curves/ui/ctlCurveDisplay.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/canvas/PlotSurface.h"


namespace {
const QColor kDisplayLimit(0, 0, 255);
const QColor kDisplayClamp(255, 255, 0);
// Returns nullptr for a missing number, so that it stays distinct from 0. Otherwise the pointer
// leads to the caller's variable, which must live as long as the pointer is used.
const double* NumberOrNull(const Variant& v, double& store)
{
    if (IsNull(v) || IsEmpty(v))
        return nullptr;
    store = CDbl(v);
    return &store;
}
}  // namespace

print::FontSpec ctlCurveDisplay::PlotFont(bool bold) const
{
    print::FontSpec f;
    f.name = font().family();
    // A font sized in pixels reports -1 as its point size; 9 points are used then.
    f.size = font().pointSizeF() > 0 ? font().pointSizeF() : 9;
    f.bold = bold;
    return f;
}

// Sets up both unit boxes for a scale, but only when the name changes. DrawCurve calls this on
// every drawing, and a repeated setup would throw away the span the user has chosen.
void ctlCurveDisplay::ConfigureScale(const QString& scaleName)
{
    // An empty and a null QString compare equal, so the isNull test is needed to let the first
    // setup through when the name is empty.
    if (scaleName == m_scaleName && !m_scaleName.isNull())
        return;
    RecordsetPtr units = m_dd->GetStdUnitsInfo(scaleName.isEmpty() ? QStringLiteral("Bandwidth/Selectivity") : scaleName);
    for (StdUnits2* u : {sutScale, sutFreqConverter}) {
        if (units)
            m_dd->SetupStdUnitsControl(u, units);
        u->SetValue(30000);
        u->SetUnmodifiedColor(0x80000008u);
        u->SetModifiedValidColor(0xFF0000);
        // The 30000 is a starting value. With the flag cleared, DrawCurve goes on to AutoScale,
        // which replaces it.
        u->SetUserChanged(false);
        u->SetSignificantDigits(3);
    }
    // An empty, non-null string records that the setup has been done.
    m_scaleName = scaleName.isNull() ? QStringLiteral("") : scaleName;
}

// Lays out, clears, finds the configuration and then draws a working copy. Each missing piece ends
// the method early, with whatever has been drawn so far left standing.
void ctlCurveDisplay::DrawCurve()
{
    if (picCurves->isHidden() && !m_printMode)
        return;
    // A display that was never shown (the printouts' one) has had no resize event yet.
    LayoutControls();
    picCurves->Clear();
    picCurves->SetBackColor(m_printMode ? QColor(Qt::white) : palette().color(QPalette::Window));
    StopRulerTracking();
    const QColor fg = m_printMode ? QColor(Qt::black) : palette().color(QPalette::WindowText);
    const auto drawAxes = [this, &fg] {
        picCurves->Line(m_axes.hx1, m_axes.hy, m_axes.hx2, m_axes.hy, fg);
        picCurves->Line(m_axes.vx, m_axes.vy1, m_axes.vx, m_axes.vy2, fg);
    };
    // On the screen the axis lines frame the plot whatever it holds, also when nothing can be
    // drawn; the printouts' picture takes them with a curve only.
    if (!m_printMode)
        drawAxes();
    if (!m_curve || !m_dd)
        return;
    // Sorting and reflecting below change the points, so they work on a copy and leave the held
    // curve as it was set.
    clsSpectralCurve copy = m_curve->CopyCurve();
    // The curve's own configuration name comes first; without one, the entity's EditorExtra field
    // supplies it.
    QString name = copy.CurveConfigName;
    if (name.isEmpty()) {
        if (copy.Entity().isEmpty())
            return;
        RecordsetPtr entity = m_dd->GetEntityInfo(copy.Entity(), true);
        name = entity && !ddrs::AtEnd(entity) ? ddrs::Text(entity, QStringLiteral("EditorExtra")) : QString();
    }
    // Kept as a member because InfoText, InfoNumber and InfoFlag read from it, also after the
    // drawing, as minimumSizeHint does.
    m_curveInfo = m_dd->GetCurveInfo(name);
    if (!m_curveInfo || ddrs::AtEnd(m_curveInfo))
        return;
    if (m_printMode)
        drawAxes();
    const QString scaleName = InfoText(QStringLiteral("ScaleConfigName"));
    ConfigureScale(scaleName);
    // The converter follows the unit chosen in the scale box, so that ticks and ruler read in the
    // same unit.
    sutFreqConverter->SetDefaultDisplayUnits(sutScale->Units());
    const bool scaleVisible = !scaleName.isEmpty();
    // Zooming and panning need a named scale; without one their controls disappear, while the log
    // box stays.
    for (QWidget* w : {static_cast<QWidget*>(sutScale), static_cast<QWidget*>(scrScale),
                       static_cast<QWidget*>(cmdAutoScale), static_cast<QWidget*>(cmdLeft),
                       static_cast<QWidget*>(cmdRight)})
        w->setVisible(scaleVisible);
    try {
        copy.SetSorted(false);
        copy.SortCurve();
        // Must be decided after sorting, when the first offset is the lowest, and before the curve
        // is reflected. Offsets 0, 10, 20 make it one-sided, -20 to 20 do not; without a constant
        // it is not treated as one-sided.
        const bool oneSided = copy.OffsetsCount() > 0 && !IsNull(copy.Constant) && !IsEmpty(copy.Constant) &&
                              !IsNull(copy.Offsets(1)) && CDbl(copy.Offsets(1)) >= 0;
        if (m_assumeSymmetric)
            copy.ReflectCurve();
        // Runs after ConfigureScale, which may have cleared the flag, and before DrawLayout, which
        // reads the span and the left edge.
        if (!sutScale->UserChanged())
            AutoScale();
        CurvePlotting::DrawLevelTitle(*picCurves, m_axes, InfoText(QStringLiteral("YLabel")), PlotFont(true), fg);
        DrawLayout(copy, oneSided, chkLogScale->isChecked());
    } catch (const std::exception& e) {
        CurvePlotting::ReportDrawError(m_drawErrorHandler, e);
    }
}

// Fixes the level range and both mappings first, since the axes, ticks and curves are all placed
// through them.
void ctlCurveDisplay::DrawLayout(clsSpectralCurve& copy, bool oneSided, bool log)
{
    const QColor fg = m_printMode ? QColor(Qt::black) : palette().color(QPalette::WindowText);
    const print::FontSpec font = PlotFont();
    double lower = InfoNumber(QStringLiteral("YLowerDb"), -100), upper = InfoNumber(QStringLiteral("YUpperDb"), 0);
    if (InfoFlag(QStringLiteral("YAutoScale"))) {
        double hi = 0, lo = 0;
        // Widens the range by one curve between its first and last offset. A curve of -60..0 dB
        // and a limit of -80..-10 dB give -80..0.
        const auto widen = [&hi, &lo](clsSpectralCurve& c, bool first) {
            if (c.OffsetsCount() == 0 || IsNull(c.Offsets(1)) || IsNull(c.Offsets(c.OffsetsCount())))
                return;
            try {
                const double a = CDbl(c.Offsets(1)), b = CDbl(c.Offsets(c.OffsetsCount()));
                // Both values are fetched before hi or lo is changed, so a curve that throws here
                // alters neither.
                const double cmax = c.GetMaxYValueBetween(a, b), cmin = c.GetMinYValueBetween(a, b);
                hi = first ? cmax : std::max(hi, cmax);
                lo = first ? cmin : std::min(lo, cmin);
            } catch (const std::exception&) {
                // A curve without levels to compare leaves the range as it is.
            }
        };
        widen(copy, true);
        for (const auto& limit : m_cplCurves)
            if (limit)
                widen(*limit, false);
        // lower < upper passes on the direction the configuration asked for, so an axis set up the
        // other way round can stay so.
        CurvePlot::AutoLevels(lo, hi, lower < upper, lower, upper);
    }
    // Both mappings are members because the ruler later uses them to turn a mouse position back
    // into frequency and level.
    m_vmap = CurvePlot::MapLevels(m_axes, lower, upper);
    const double span = sutScale->Value();
    m_hmap = log ? CurvePlot::MapLog(m_axes, m_leftOffset, span, m_assumeSymmetric)
                 : CurvePlot::MapLinear(m_axes, m_leftOffset, span);
    CurvePlotting::DrawLevelAxis(*picCurves, m_axes, m_vmap, font, fg, log);

    double factorStore = 0, constantStore = 0;
    const double* factor = NumberOrNull(copy.Factor, factorStore);
    const double* constant = NumberOrNull(copy.Constant, constantStore);
    const QString relativeTo = InfoText(QStringLiteral("PeakRelativeTo"));
    QString centre = CurvePlot::DisplayCentreText(factor, constant, relativeTo, log);
    if (centre.isEmpty())
        centre = QStringLiteral("0");
    const CurvePlotting::Extent extent = CurvePlotting::DrawCentre(*picCurves, m_axes, m_hmap, centre, font, fg);
    const auto label = [this](double t) {
        sutFreqConverter->SetValue(t);
        return sutFreqConverter->Text();
    };
    if (log) {
        CurvePlotting::DrawDecadeTicks(*picCurves, m_axes, m_hmap, label, extent, font, fg);
    } else {
        // A tenth of the span, rounded to what the unit box shows so that the ticks fall on
        // readable numbers: a span of 123456 gives 12345.6, and if that is shown as 12.3 in kHz
        // the step is 12300. A text that is no number gives a step of 0.
        double step = span / 10;
        if (!sutScale->isHidden()) {
            sutFreqConverter->SetValue(step);
            bool ok = false;
            const double shown = sutFreqConverter->Text().toDouble(&ok);
            step = ok ? sutFreqConverter->ConvertValue(shown, sutFreqConverter->Units(),
                                                       sutFreqConverter->ProgrammerUnits(), 2)
                      : 0;
        }
        CurvePlotting::DrawLinearTicks(*picCurves, m_axes, m_hmap, step, label, extent, font, fg);
    }
    const QString caption = CurvePlot::DisplayCaption(factor, constant, relativeTo, InfoText(QStringLiteral("PeakMethod")),
                                                      InfoText(QStringLiteral("XLabel")), log);
    lblHorzAxis->setText(caption);
    lblHorzAxis->adjustSize();
    // The caption label is a widget and not part of the picture, so for print the linear caption
    // is written into the drawing itself, with its unit.
    if (!log && m_printMode) {
        const QString text = caption + QStringLiteral(" (") + sutFreqConverter->UnitsCaption() + QLatin1Char(')');
        const print::FontSpec bold = PlotFont(true);
        // Centred on the control's width: 9000 wide with a text of 3001 gives 2999. A text wider
        // than the control starts at 0.
        const double x = std::max(std::floor((PlotSurface::ToTwips(width()) - PlotSurface::TextWidth(bold, text)) / 2), 0.0);
        picCurves->Text(x, PlotSurface::GeometryTwips(lblHorzAxis).top(), text, fg, bold);
    }
    if (log) {
        // Marks where the log scale begins, kLogGap from the zero position, on both sides when the
        // curve is taken as symmetric.
        const double right = CurvePlot::Nearest(m_hmap.zeroOffsetX + CurvePlot::kLogGap);
        picCurves->Line(right, m_axes.vy1, right, m_axes.vy2, fg, true);
        if (m_assumeSymmetric) {
            const double left = CurvePlot::Nearest(m_hmap.zeroOffsetX - CurvePlot::kLogGap);
            picCurves->Line(left, m_axes.vy1, left, m_axes.vy2, fg, true);
        }
    }
    CurvePlotting::CurveStyle style;
    style.line = m_printMode ? QColor(Qt::black) : palette().color(QPalette::WindowText);
    style.selected = style.line;
    style.clamp = kDisplayClamp;
    style.oneSided = oneSided;
    style.peakAssumed = InfoFlag(QStringLiteral("PeakValueAssumed"));
    // A curve without a constant is plotted unshifted.
    style.linearShift = constant ? *constant : 0;
    style.lowerDb = m_vmap.lowerDb;
    style.upperDb = m_vmap.upperDb;
    CurvePlotting::PlotCurve(*picCurves, copy, m_axes, m_hmap, m_vmap, style, nullptr);
    // The same style object serves the limit curves, so what was specific to the main curve is
    // overwritten here; the level range and the clamp colour carry over.
    style.line = style.selected = kDisplayLimit;
    style.oneSided = false;
    for (const auto& limit : m_cplCurves) {
        if (!limit)
            continue;
        double limitConstant = 0;
        // Set anew for each limit, so one without a constant gets 0 and not the shift of the curve
        // before it.
        style.linearShift = NumberOrNull(limit->Constant, limitConstant) ? limitConstant : 0;
        CurvePlotting::PlotCurve(*picCurves, *limit, m_axes, m_hmap, m_vmap, style, nullptr);
    }
}
