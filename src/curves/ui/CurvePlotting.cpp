/*
 * Paints the parts of a level-against-offset plot on a PlotSurface: level axis, offset ticks,
 * centre label, title and curves, plus two overlay widgets for a ruler. The drawing functions keep
 * no state; geometry comes in through the Axes, HorizontalMap and VerticalMap arguments, so one
 * plot's parts line up only if they get the same ones. DrawCentre has to run before the tick
 * functions, because the Extent it returns tells them which stretch of the label row is taken.
 */
#include "curves/ui/CurvePlotting.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

#include "curves/OffsetLevelCurve.h"
#include "platform/canvas/PlotSurface.h"
#include "platform/core/VbError.h"
#include "shared/DialogService.h"

namespace CurvePlotting {

void ReportDrawError(const DrawErrorHandler& handler, const std::exception& error)
{
    // The pointer form of the cast gives null for other exception types instead of throwing, so
    // those fall back to what().
    const auto* vb = dynamic_cast<const VbError*>(&error);
    const QString message = vb ? vb->Description() : QString::fromUtf8(error.what());
    // An empty handler is allowed and means the user gets a message box.
    if (handler)
        handler(message);
    else
        Dialogs().MsgBox(message, vbCritical | vbOKOnly);
}

using CurvePlot::Nearest;

TextMeasures Measure(const print::FontSpec& font, const QString& heightSample)
{
    TextMeasures m;
    // One character counts as a third of the width of "-80", cut to a whole number: a width of
    // 20.4 becomes 20, then 6, and the half width 3.
    m.charW = std::trunc(Nearest(PlotSurface::TextWidth(font, QStringLiteral("-80"))) / 3);
    m.halfCharW = std::trunc(m.charW / 2);
    m.halfTextH = std::trunc(Nearest(PlotSurface::TextHeight(font, heightSample)) / 2);
    return m;
}

void DrawLevelAxis(PlotSurface& s, const CurvePlot::Axes& axes, const CurvePlot::VerticalMap& v,
                   const print::FontSpec& font, const QColor& color, bool wholeNumbers)
{
    const TextMeasures m = Measure(font, QStringLiteral("X"));
    // The scale may run downwards; the tick step then has to be negative to get from lower to
    // upper.
    const double sign = v.upperDb >= v.lowerDb ? 1 : -1;
    double lower = v.lowerDb, upper = v.upperDb;
    if (wholeNumbers) {
        lower = Nearest(lower);
        upper = Nearest(upper);
    }
    for (double level : CurvePlot::LevelTicks(lower, upper, sign * 10)) {
        const double y = v.Y(level);
        s.Line(axes.vx - kTick, y, axes.vx, y, color);
    }
    // Truncation goes towards zero, so labels sit on multiples of 20: a lower end of -73 gives
    // -60.
    double first = std::trunc(v.lowerDb / 20) * 20;
    if (wholeNumbers)
        first = Nearest(first);
    for (double level : CurvePlot::LevelTicks(first, upper, sign * 20)) {
        const QString text = CurvePlot::NumberText(level);
        // Subtracting the counted text width right-aligns the labels, so their ends line up
        // whatever their length.
        s.Text(axes.vx - text.size() * m.charW - kTick - 60, v.Y(level) - m.halfTextH, text, color, font);
    }
}

Extent DrawCentre(PlotSurface& s, const CurvePlot::Axes& axes, const CurvePlot::HorizontalMap& h,
                  const QString& text, const print::FontSpec& font, const QColor& color)
{
    Extent e;
    // Zero must lie strictly inside the axis; otherwise nothing is drawn and the caller gets a
    // default Extent.
    if (!(h.zeroOffsetX > axes.hx1 && h.zeroOffsetX < axes.hx2))
        return e;
    s.Line(h.zeroOffsetX, axes.hy + kTick, h.zeroOffsetX, axes.hy, color);
    const double width = PlotSurface::TextWidth(font, text);
    e.left = Nearest(h.zeroOffsetX - width / 2);
    s.Text(e.left, Nearest(axes.hy + kTick), text, color, font);
    e.right = e.left + width;
    return e;
}

namespace {
// A label fits where it clears the centre label and the label before it by a character's width,
// and stays on the plot. Widths are measured: the labels' digits are wider than the average
// character, so counted widths let long offsets ("-360000-180000") run into each other.
bool Fits(double x, double width, Extent centre, double lastRight, const CurvePlot::Axes& axes, double gap)
{
    // With a gap of 6 and the centre label starting at 200, a label at 150 may be 40 wide (196)
    // but not 45 (201). The right edge may overrun the axis end by up to 50.
    return (x + width + gap < centre.left || centre.right + gap < x) && lastRight + gap < x && x + width <= axes.hx2 + 50;
}
}  // namespace

void DrawLinearTicks(PlotSurface& s, const CurvePlot::Axes& axes, const CurvePlot::HorizontalMap& h, double step,
                     const LabelText& label, Extent centre, const print::FontSpec& font, const QColor& color)
{
    const TextMeasures m = Measure(font, QStringLiteral("X"));
    const double labelY = Nearest(axes.hy + kTick);
    double lastRight = 0;
    for (double t : CurvePlot::OffsetTicks(h.leftOffset, h.leftOffset + h.span, step)) {
        // With a left offset of -500, a scale of 0.5 and hx1 at 100, the tick for -250 lands at
        // 225.
        const double x = Nearest((t - h.leftOffset) * h.xScale + axes.hx1);
        s.Line(x, axes.hy + kTick, x, axes.hy, color);
        // Zero keeps its tick but gets no number here, as its place belongs to the centre label.
        if (t == 0)
            continue;
        const QString text = (t > 0 ? QStringLiteral("+") : QString()) + label(t);
        const double width = PlotSurface::TextWidth(font, text);
        const double left = Nearest(x - width / 2);
        if (Fits(left, width, centre, lastRight, axes, m.charW)) {
            s.Text(left, labelY, text, color, font);
            // Moves on only when a label was drawn, so a skipped one doesn't block the next.
            lastRight = left + width;
        }
    }
}

void DrawDecadeTicks(PlotSurface& s, const CurvePlot::Axes& axes, const CurvePlot::HorizontalMap& h,
                     const LabelText& label, Extent centre, const print::FontSpec& font, const QColor& color)
{
    const TextMeasures m = Measure(font, QStringLiteral("X"));
    const double labelY = Nearest(axes.hy + kTick);
    double lastRight = 0;
    // Adding 1.1 before flooring keeps the first tick more than a tenth of a decade from the
    // start: 2.5 gives 3, but 2.95 gives 4.
    const int first = int(std::floor(h.firstDecade + 1.1));
    const int last = int(std::floor(h.lastDecade));
    // The cap of 400 bounds the work when the decade range is extreme.
    for (int n = first; n <= last && n - first < 400; ++n) {
        // Distance from the zero position, not from the axis start, so the same value serves both
        // sides.
        const double d = Nearest((n - h.firstDecade) * h.xScale + CurvePlot::kLogGap);
        s.Line(h.zeroOffsetX + d, axes.hy + kTick, h.zeroOffsetX + d, axes.hy, color);
        if (h.twoSided)
            s.Line(h.zeroOffsetX - d, axes.hy + kTick, h.zeroOffsetX - d, axes.hy, color);
        const double value = CurvePlot::FromAxisX(n, true);
        const QString plus = QStringLiteral("+") + label(value);
        const double width = PlotSurface::TextWidth(font, plus);
        const double x = Nearest(d + h.zeroOffsetX - width / 2);
        if (!Fits(x, width, centre, lastRight, axes, m.charW))
            continue;
        s.Text(x, labelY, plus, color, font);
        lastRight = x + width;
        // The mirrored label on the left side is no wider, so it clears its neighbours as well.
        if (h.twoSided) {
            const QString minus = label(-value);
            s.Text(Nearest(h.zeroOffsetX - d - PlotSurface::TextWidth(font, minus) / 2), labelY, minus, color, font);
        }
    }
}

void DrawLevelTitle(PlotSurface& s, const CurvePlot::Axes& axes, const QString& title, const print::FontSpec& font,
                    const QColor& color)
{
    if (title.isEmpty())
        return;
    // The title is turned by 90 degrees, so its measured width counts along the vertical axis.
    const double y = Nearest((axes.vy2 - axes.vy1) / 2 + PlotSurface::TextWidth(font, title) / 2);
    s.RotatedText(0, y, title, 90, color, font);
}

// The plot owns the returned widget as its parent. It starts hidden, and mouse events pass through
// it to the plot beneath.
QWidget* MakeRulerLine(QWidget* plot)
{
    auto* w = new QWidget(plot);
    w->setStyleSheet(QStringLiteral("background: #FF00FF;"));
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->hide();
    return w;
}

QLabel* MakeRulerLabel(QWidget* plot)
{
    auto* l = new QLabel(plot);
    l->setStyleSheet(QStringLiteral("color: #FF00FF; background: transparent;"));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->hide();
    return l;
}

// Joins the usable points into a polyline and appends each circled, unclamped point to marks,
// which may be null. A mark pairs the drawn position with the curve's own unshifted values.
void PlotCurve(PlotSurface& s, const clsSpectralCurve& curve, const CurvePlot::Axes& axes,
               const CurvePlot::HorizontalMap& h, const CurvePlot::VerticalMap& v, const CurveStyle& style,
               QList<Mark>* marks)
{
    // The limits may come in either order, while the clamping below needs the smaller one first.
    const double lo = std::min(style.lowerDb, style.upperDb);
    const double hi = std::max(style.lowerDb, style.upperDb);
    // With both Factor and Constant absent, each value is a level without an offset and becomes a
    // horizontal line across the plot. With just one absent, headerNull stops any drawing.
    const bool single = (IsNull(curve.Factor) || IsEmpty(curve.Factor)) &&
                        (IsNull(curve.Constant) || IsEmpty(curve.Constant));
    const bool headerNull = IsNull(curve.Factor) || IsEmpty(curve.Factor) || IsNull(curve.Constant) ||
                            IsEmpty(curve.Constant);
    const auto present = [](const Variant& x) { return !IsNull(x) && !IsEmpty(x); };
    bool havePrevious = false;
    double px = 0, py = 0;
    int drawn = 0;
    for (int i = 1; i <= curve.OffsetsCount(); ++i) {
        const Variant ov = curve.Offsets(i);
        const Variant lv = curve.Values(i);
        if (single) {
            if (present(lv)) {
                const double y = v.Y(CDbl(lv));
                s.Line(axes.hx1, y, axes.hx2, y, style.line, true);
            }
            continue;
        }
        // A skipped point leaves the previous one in place, so the line bridges the gap.
        if (headerNull || !present(ov) || !present(lv))
            continue;
        const double offset = CDbl(ov);
        double level = CDbl(lv);
        bool clamped = false;
        // With limits -80 and 0, a level of -95 is drawn at -80 in the clamp colour and gets no
        // mark.
        if (level > hi) {
            level = hi;
            clamped = true;
        } else if (level < lo) {
            level = lo;
            clamped = true;
        }
        const double y = v.Y(level);
        const double x = h.X(offset + (h.log ? style.logShift : style.linearShift), clamped);
        if (clamped) {
            s.Circle(x, y, kMarkerRadius, style.clamp);
        } else {
            // The loop counts from 1, selectedIndex from 0.
            const bool isSelected = i - 1 == style.selectedIndex;
            // Negative offsets are hidden for one-sided curves and offset 0 for an assumed peak.
            // Selection overrides this, and hidden points still take part in the line.
            const bool plain = offset > 0 || (offset < 0 && !style.oneSided) || (offset == 0 && !style.peakAssumed);
            if (isSelected || plain) {
                s.Circle(x, y, kMarkerRadius, isSelected ? style.selected : style.line);
                if (marks)
                    marks->append({x, y, ov, lv});
            }
        }
        if (havePrevious)
            s.Line(px, py, x, y, style.line);
        havePrevious = true;
        px = x;
        py = y;
        ++drawn;
    }
    // A lone point has no segment to show, so it gets a vertical line down to the offset axis.
    if (!style.peakAssumed && drawn == 1)
        s.Line(px, py, px, axes.hy, style.line);
}

}  // namespace CurvePlotting
