// The curve display's controls, its public members, the visible range (automatic span, zoom and
// pan), the ruler, the pop-up menus and its layout.
#include "curves/ui/ctlCurveDisplay.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

#include "controls/ui/StdUnits2.h"
#include "curves/ui/CurveAnnotations.h"
#include "dictionary/RecordsetAccess.h"
#include "platform/canvas/PlotSurface.h"
#include "platform/clipboard/Clipboard.h"
#include "shared/DialogService.h"

namespace {
// Font metrics and size hints come in pixels, while the layout and the ruler are calculated in
// twips.
double DisplayTw(int pixels) { return PlotSurface::ToTwips(pixels); }
}  // namespace

// Creates the controls as children of the plot surface, then connects them. The log box and the
// zoom bar get their first state before the connections exist, so building the control triggers no
// drawing through them.
ctlCurveDisplay::ctlCurveDisplay(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctlCurveDisplay"));
    picCurves = new PlotSurface(this);
    picCurves->setObjectName(QStringLiteral("picCurves"));
    picCurves->SetBackColor(palette().color(QPalette::Window));
    cmdLeft = new QPushButton(QStringLiteral("<<"), picCurves);
    cmdRight = new QPushButton(QStringLiteral(">>"), picCurves);
    cmdAutoScale = new QPushButton(QStringLiteral("Autoscale"), picCurves);
    chkLogScale = new QCheckBox(QStringLiteral("Log scale"), picCurves);
    scrScale = new QScrollBar(Qt::Vertical, picCurves);
    // The zoom bar rests at 10. A move away from there is a zoom step relative to the present
    // span, after which ScrollScaleChanged puts the bar back.
    scrScale->setRange(1, 15);
    scrScale->setValue(10);
    sutScale = new StdUnits2(picCurves);
    sutScale->SetLabelVisible(false);
    // This unit box stays hidden and serves as a converter: the ruler, the tick labels and the
    // range calculation set a raw frequency in it and read its text back.
    sutFreqConverter = new StdUnits2(picCurves);
    sutFreqConverter->hide();
    lblScale = new QLabel(QStringLiteral("Scale:"), picCurves);
    lblRulerX = CurvePlotting::MakeRulerLabel(picCurves);
    lblRulerY = CurvePlotting::MakeRulerLabel(picCurves);
    linVertRuler = CurvePlotting::MakeRulerLine(picCurves);
    linHorzRuler = CurvePlotting::MakeRulerLine(picCurves);
    lblHorzAxis = new QLabel(QStringLiteral("Frequency = Fc * Fx + Fk + Fo"), picCurves);
    lblVertAxis = new QLabel(QStringLiteral("dB"), picCurves);
    lblVertAxis->hide();
    QFont bold = font();
    bold.setBold(true);
    lblHorzAxis->setFont(bold);
    lblVertAxis->setFont(bold);
    m_annotations = new CurveAnnotations(picCurves);

    m_mnuCurve = new QMenu(QStringLiteral("Curve"), this);
    m_mnuCurve->addAction(QStringLiteral("Copy Drawing to Clipboard"), this, [this] { CopyDrawingToClipboard(); });
    m_mnuCurve->addAction(QStringLiteral("Add Annotation"), this, [this] { m_annotations->Add(); });

    connect(cmdAutoScale, &QPushButton::clicked, this, [this] { RedrawWithAutoScale(); });
    // clicked, unlike toggled, is not emitted by setChecked, so SetCurve can set the box from code
    // and has to redraw by itself.
    connect(chkLogScale, &QCheckBox::clicked, this, [this] { RedrawWithAutoScale(); });
    connect(sutScale, &StdUnits2::UserChangedUnits, this, [this](int&) { RedrawWithAutoScale(); });
    // A typed span is kept as it is. The left edge moves only when the new span would show none of
    // the curve's points.
    connect(sutScale, &StdUnits2::UserChangedValue, this, [this](double&, double&) {
        if (m_curve && !AnyPointInView())
            m_leftOffset = CurvePlot::DisplayLeftOffset(RangeInputNow());
        DrawCurve();
    });
    connect(scrScale, &QScrollBar::valueChanged, this, [this](int v) { ScrollScaleChanged(v); });
    connect(cmdLeft, &QPushButton::clicked, this, [this] { PanClick(false); });
    connect(cmdRight, &QPushButton::clicked, this, [this] { PanClick(true); });
    connect(picCurves, &PlotSurface::MouseMoved, this, [this](Qt::MouseButtons, QPointF p) { PlotMouseMove(p); });
    connect(picCurves, &PlotSurface::MousePressed, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers, QPointF p) {
        // The surface reports the position in twips, while the menu needs global pixels.
        if (b == Qt::RightButton)
            m_mnuCurve->popup(picCurves->mapToGlobal(QPoint(PlotSurface::ToPixels(p.x()), PlotSurface::ToPixels(p.y()))));
    });
    connect(picCurves, &PlotSurface::KeyPressed, this, [this](int key, Qt::KeyboardModifiers mods) {
        // Control must be held without Shift or Alt; other modifier bits, such as the keypad's,
        // are ignored. Ctrl+X copies like Ctrl+C and removes nothing.
        if ((mods & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier &&
            (key == Qt::Key_C || key == Qt::Key_X || key == Qt::Key_Insert))
            CopyDrawingToClipboard();
    });
    connect(picCurves, &PlotSurface::FocusLost, this, [this] { StopRulerTracking(); });
    resize(PlotSurface::ToPixels(8985), PlotSurface::ToPixels(4095));
    // Until a curve names its scale configuration the scale box shows the frequency bandwidths.
    sutScale->SetValue(30000);
    sutScale->SetSignificantDigits(3);
    sutFreqConverter->SetSignificantDigits(3);
}

ctlCurveDisplay::~ctlCurveDisplay() = default;

// Stores a copy, so later changes to the host's curve show up only after it is set again; a null
// pointer removes the curve. It redraws only if the new curve needs the other scale type, so in
// other cases the host has to call DrawCurve.
void ctlCurveDisplay::SetCurve(const clsSpectralCurve* curve)
{
    m_curve = curve ? std::make_unique<clsSpectralCurve>(curve->CopyCurve()) : nullptr;
    if (m_curve && chkLogScale->isChecked() != m_curve->InterpolateOnLog10XScale()) {
        chkLogScale->setChecked(m_curve->InterpolateOnLog10XScale());
        RedrawWithAutoScale();
    }
}

// With several limit curves set, this returns the first one alone.
std::shared_ptr<clsSpectralCurve> ctlCurveDisplay::CplCurve() const
{
    return m_cplCurves.empty() ? nullptr : m_cplCurves.front();
}

// Replaces the whole list by this one curve, or empties it on null.
void ctlCurveDisplay::SetCplCurve(std::shared_ptr<clsSpectralCurve> curve)
{
    m_cplCurves.clear();
    if (curve)
        m_cplCurves.push_back(std::move(curve));
}

// Copies the list but not the curves: they remain shared with the host, unlike the curve given to
// SetCurve. No redraw follows.
void ctlCurveDisplay::SetCplCurves(const CurveList* curves) { m_cplCurves = curves ? *curves : CurveList(); }

// The colours are not kept here; the scale box holds them. ConfigureScale sets the unmodified and
// the modified-valid colour again when the scale name changes.
uint ctlCurveDisplay::UnmodifiedColor() const { return sutScale->UnmodifiedColor(); }
void ctlCurveDisplay::SetUnmodifiedColor(uint c) { sutScale->SetUnmodifiedColor(c); }
uint ctlCurveDisplay::ModifiedValidColor() const { return sutScale->ModifiedValidColor(); }
void ctlCurveDisplay::SetModifiedValidColor(uint c) { sutScale->SetModifiedValidColor(c); }
uint ctlCurveDisplay::InvalidColor() const { return sutScale->InvalidColor(); }
void ctlCurveDisplay::SetInvalidColor(uint c) { sutScale->SetInvalidColor(c); }

QImage ctlCurveDisplay::Image(double scale) const
{
    return picCurves->Image(picCurves->WidthTwips(), picCurves->HeightTwips(), scale);
}

// Also called at the start of each drawing, because a reading taken with the old mapping would not
// fit the new picture.
void ctlCurveDisplay::StopRulerTracking()
{
    m_rulerTracking = false;
    linHorzRuler->hide();
    linVertRuler->hide();
    lblRulerX->hide();
    lblRulerY->hide();
}

// DrawCurve loads the configuration row that this and the next two methods read. Before that, or
// when the row or field is missing, the text is empty.
QString ctlCurveDisplay::InfoText(const QString& field) const
{
    return m_curveInfo && !ddrs::AtEnd(m_curveInfo) && ddrs::HasField(m_curveInfo, field)
               ? ddrs::Text(m_curveInfo, field)
               : QString();
}

// The fallback also stands in for a field that is Null or Empty, so a real 0 in the configuration
// is kept and is not mistaken for a missing value.
double ctlCurveDisplay::InfoNumber(const QString& field, double fallback) const
{
    if (!m_curveInfo || ddrs::AtEnd(m_curveInfo) || !ddrs::HasField(m_curveInfo, field))
        return fallback;
    const Variant v = ddrs::Value(m_curveInfo, field);
    return IsNull(v) || IsEmpty(v) ? fallback : CDbl(v);
}

bool ctlCurveDisplay::InfoFlag(const QString& field) const
{
    return m_curveInfo && !ddrs::AtEnd(m_curveInfo) && ddrs::HasField(m_curveInfo, field) &&
           ddrs::Flag(m_curveInfo, field);
}

// --- visible range -----------------------------------------------------------------------------

CurvePlot::RangeInput ctlCurveDisplay::RangeInputNow() const
{
    // Gathers what the range calculation needs from the curve and the controls at this moment. It
    // is a snapshot, so it has to be taken again after the span or the log box changes.
    CurvePlot::RangeInput in;
    if (m_curve)
        for (int i = 1; i <= m_curve->OffsetsCount(); ++i) {
            const Variant o = m_curve->Offsets(i);
            if (!IsNull(o) && !IsEmpty(o))
                in.offsets.append(CDbl(o));
        }
    in.log = chkLogScale->isChecked();
    // A missing constant is passed on as Blank and not as 0, which would be a valid frequency.
    in.fk = m_curve && !IsNull(m_curve->Constant) && !IsEmpty(m_curve->Constant) ? CDbl(m_curve->Constant)
                                                                                  : CurvePlot::Blank();
    in.span = sutScale->Value();
    // The size of one displayed unit in the unit the program calculates in: 1000 if the box shows
    // kHz and the program uses Hz.
    in.displayUnit = sutScale->ConvertValue(1, sutScale->Units(), sutScale->ProgrammerUnits(), 2);
    // Rounds a frequency to what the user will read. If 12345 is shown as 12.3 in kHz, the result
    // is 12300. A text that is no number or reads 0 returns the raw value. The function captures
    // this control, so it must not outlive it.
    in.shown = [this](double raw) {
        sutFreqConverter->SetValue(raw);
        bool ok = false;
        const double shown = sutFreqConverter->Text().toDouble(&ok);
        if (!ok || shown == 0)
            return raw;
        return sutFreqConverter->ConvertValue(shown, sutFreqConverter->Units(), sutFreqConverter->ProgrammerUnits(), 2);
    };
    return in;
}

// Sets the span first and the left edge last, since the edge depends on the span. A span the user
// has changed is not recalculated.
void ctlCurveDisplay::AutoScale()
{
    const CurvePlot::RangeInput in = RangeInputNow();
    if (!sutScale->UserChanged())
        sutScale->SetValue(CurvePlot::DisplayAutoSpan(in));
    // The cap holds for the linear scale alone, and it applies to a span chosen by the user too.
    if (!chkLogScale->isChecked() && sutScale->Value() > CurvePlot::kFreqCap)
        sutScale->SetValue(CurvePlot::kFreqCap);
    // The range input is collected again because the first snapshot still holds the old span.
    m_leftOffset = CurvePlot::DisplayLeftOffset(RangeInputNow());
}

// Tells the callers whether the left edge may stay. Without a curve or a constant there is no
// position to test, and true leaves the view alone.
bool ctlCurveDisplay::AnyPointInView() const
{
    if (!m_curve || IsNull(m_curve->Constant) || IsEmpty(m_curve->Constant))
        return true;
    const double fk = CDbl(m_curve->Constant);
    const double right = m_leftOffset + sutScale->Value();
    for (int i = 1; i <= m_curve->OffsetsCount(); ++i) {
        const Variant o = m_curve->Offsets(i);
        if (IsNull(o) || IsEmpty(o))
            continue;
        const double f = CDbl(o) + fk;
        // Both limits are exclusive. With a left edge of 100, a span of 50 and a constant of 90,
        // offset 20 lies at 110 and counts, while offset 10 lies exactly on the edge and does not.
        if (f > m_leftOffset && f < right)
            return true;
    }
    return false;
}

// Clearing the flag is what makes DrawCurve run AutoScale. If the plot is hidden and nothing is
// drawn, the flag stays cleared and the next drawing scales.
void ctlCurveDisplay::RedrawWithAutoScale()
{
    sutScale->SetUserChanged(false);
    DrawCurve();
}

// One zoom step. The bottom position, 1, is ignored, and so is a bar that DrawCurve has hidden
// because the configuration names no scale.
void ctlCurveDisplay::ScrollScaleChanged(int value)
{
    if (scrScale->isHidden() || m_scaleBusy || value == 1)
        return;
    // Putting the bar back to 10 below emits valueChanged again. The busy flag stops that second
    // call, which would otherwise zoom once more.
    m_scaleBusy = true;
    sutScale->SetValue(CurvePlot::ZoomSpan(sutScale->Value(), value));
    scrScale->setValue(10);
    // Without this mark DrawCurve would run AutoScale and undo the zoom.
    sutScale->SetUserChanged(true);
    if (m_curve && !AnyPointInView())
        m_leftOffset = CurvePlot::DisplayLeftOffset(RangeInputNow());
    DrawCurve();
    m_scaleBusy = false;
}

void ctlCurveDisplay::PanClick(bool right)
{
    // Moves the left edge and leaves the span unchanged. The mark below is needed here too,
    // because AutoScale would recalculate the edge.
    m_leftOffset = CurvePlot::PanLeftOffset(m_leftOffset, sutScale->Value(), chkLogScale->isChecked(), right);
    sutScale->SetUserChanged(true);
    DrawCurve();
}

// --- ruler -------------------------------------------------------------------------------------

QString ctlCurveDisplay::RulerXText() const { return lblRulerX->isHidden() ? QString() : lblRulerX->text(); }
// isHidden looks at the label's own state, so the reading is also available while the whole
// control is not on screen.
QString ctlCurveDisplay::RulerYText() const { return lblRulerY->isHidden() ? QString() : lblRulerY->text(); }

void ctlCurveDisplay::PlotMouseMove(QPointF twips)
{
    m_rulerTracking = false;
    if (!m_showRuler)
        return;
    const double x = twips.x(), y = twips.y();
    // Both scales are divisors further down, so a mapping with a zero scale shows no ruler; nor
    // does a position outside the axes.
    if (m_hmap.xScale != 0 && m_vmap.yScale != 0 && m_axes.hx1 <= x && x <= m_axes.hx2 && m_axes.vy1 <= y &&
        y <= m_axes.vy2) {
        if (!m_hmap.log) {
            m_rulerTracking = true;
        } else if (m_assumeSymmetric) {
            // The two-sided log layout has a gap around the centre in which no frequency is
            // defined, so the ruler works only at kLogGap or more from the centre.
            const double centre = m_axes.hx1 + (m_axes.hx2 - m_axes.hx1) / 2;
            m_rulerTracking = x >= centre + CurvePlot::kLogGap || x <= centre - CurvePlot::kLogGap;
        } else {
            m_rulerTracking = x > m_axes.hx1 + CurvePlot::kLogGap;
        }
    }
    if (!m_rulerTracking) {
        StopRulerTracking();
        return;
    }
    PlotSurface::Place(linVertRuler, x, m_axes.vy1, PlotSurface::TwipsPerPixel(), m_axes.vy2 - m_axes.vy1);
    linVertRuler->show();
    // The signed distance from the zero position is split: the value is found from its size and
    // the sign is put back afterwards. With zero at 3000, a linear scale of 0.1 and x = 2500, the
    // distance -500 gives 5000 and the ruler reads -5000.
    const double d = x - m_hmap.zeroOffsetX;
    // On the log scale this runs the mapping backwards: take off the gap, divide by the scale, add
    // the axis position of the left edge, then convert back to a frequency.
    const double value = m_hmap.log ? CurvePlot::FromAxisX((std::fabs(d) - CurvePlot::kLogGap) / m_hmap.xScale +
                                                               CurvePlot::ToAxisX(m_leftOffset, true), true)
                                    : std::fabs(d) / m_hmap.xScale;
    sutFreqConverter->SetValue(d < 0 ? -value : value);
    lblRulerX->setText(sutFreqConverter->Text());
    lblRulerX->adjustSize();
    // Only x follows the mouse; the height of this label comes from LayoutControls.
    lblRulerX->move(PlotSurface::ToPixels(x + 50), lblRulerX->y());
    lblRulerX->show();
    PlotSurface::Place(linHorzRuler, m_axes.hx1, y, m_axes.hx2 - m_axes.hx1, PlotSurface::TwipsPerPixel());
    linHorzRuler->show();
    // Screen y grows downwards, and the sign covers an axis whose lower level stands on top. With
    // 0 dB at y = 100 and a scale of 30, y = 1000 reads -30 dB, or +30 dB on such an axis.
    const double sign = m_vmap.upperDb >= m_vmap.lowerDb ? 1 : -1;
    const double level = (m_vmap.zeroDbY - y) * sign / m_vmap.yScale;
    // Two decimals are kept: -12.3456 becomes -1235 hundredths and reads -12.35. The 'g' format
    // drops trailing zeros, so -30 stays "-30".
    lblRulerY->setText(QString::number(CurvePlot::Nearest(level * 100) / 100, 'g', 15));
    lblRulerY->adjustSize();
    // The label sits above the line; near the top it stops at 0 so that it is not cut off.
    lblRulerY->move(lblRulerY->x(), PlotSurface::ToPixels(std::max(0.0, std::round(y - DisplayTw(lblRulerY->height()) - 50))));
    lblRulerY->show();
}

void ctlCurveDisplay::CopyDrawingToClipboard()
{
    // The clipboard is emptied first, so if no image can be made the old content is gone as well.
    Clipboard::Clear();
    Dialogs().Beep();
    const QImage image = picCurves->ScreenImage();
    if (!image.isNull())
        Clipboard::SetImage(image);
}

// --- layout ------------------------------------------------------------------------------------

void ctlCurveDisplay::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutControls();
    // The drawing stands on the axes just placed: one made at another size (before the host
    // laid the control out) would show the axes where they no longer are.
    if (m_curve)
        DrawCurve();
}

// Adds up the same rows, gaps and fixed widths that LayoutControls places, so a change there has
// to be repeated here.
QSize ctlCurveDisplay::minimumSizeHint() const
{
    const auto textW = [](const QWidget* w, const QString& t) { return DisplayTw(QFontMetrics(w->font()).horizontalAdvance(t)); };
    const double scaleH = std::max(300.0, DisplayTw(sutScale->RecommendedHeight()));
    const double panH = DisplayTw(cmdRight->sizeHint().height());
    const double textH = DisplayTw(QFontMetrics(picCurves->font()).height());
    // The axis at least as long as its rotated title, and long enough to read its ticks.
    const double axis = std::max(1500.0, PlotSurface::TextWidth(PlotFont(true), InfoText(QStringLiteral("YLabel"))) + 200);
    // The log box stands on the scale row; where its text is taller than the row leaves above the
    // plot's bottom, the rows above it rise by the difference.
    const double logH = DisplayTw(chkLogScale->sizeHint().height());
    // From top to bottom: margin, axis, tick numbers, pan buttons, scale row or log box, border.
    // With an axis of 1500, text 200, buttons 345, a scale row of 300 and a log box of 150 the sum
    // is 2720 twips.
    const double height = 100 + axis + 125 + textH + 50 + panH + 50 + std::max(scaleH, logH + 100) + 50;
    const double width = textW(lblScale, lblScale->text()) + 50 + 50 + 1815 + 255 + textW(cmdAutoScale, cmdAutoScale->text()) +
                         200 + 100 + textW(chkLogScale, chkLogScale->text()) + 400 + 50;
    // The extra pixel makes up for what the conversion from twips may round away.
    return {PlotSurface::ToPixels(width) + 1, PlotSurface::ToPixels(height) + 1};
}

// Places everything from the bottom up: scale row, log box, pan buttons, and the axes in the
// height that remains. The resulting m_axes is the frame that the drawing and the ruler both work
// in.
void ctlCurveDisplay::LayoutControls()
{
    using PS = PlotSurface;
    // In a control that is too small the differences turn negative; they are limited to 0.
    const auto max0 = [](double v) { return std::max(0.0, std::round(v)); };
    const auto textW = [](const QWidget* w, const QString& t) { return DisplayTw(QFontMetrics(w->font()).horizontalAdvance(t)); };
    const auto textH = [](const QWidget* w) { return DisplayTw(QFontMetrics(w->font()).height()); };
    const double W = DisplayTw(width()), H = DisplayTw(height());
    PS::Place(picCurves, 0, 0, max0(W - 50), max0(H - 50));
    const QRectF plot = PS::GeometryTwips(picCurves);
    const double scaleH = std::max(300.0, DisplayTw(sutScale->RecommendedHeight()));
    const double lblW = textW(lblScale, lblScale->text()) + 50;
    // The scale row stands on the plot's bottom edge: it is a child of the plot surface, which
    // would cut off a row reaching past that edge (the box's and its units' lower borders).
    const double top = max0(plot.height() - scaleH);
    PS::Place(lblScale, 0, top, lblW, textH(lblScale));
    PS::Place(sutScale, lblW + 50, top, 1815, scaleH);
    // The neighbours are placed from the geometry read back, not from the numbers asked for, so
    // they join the box where it really stands after pixel rounding.
    const QRectF scale = PS::GeometryTwips(sutScale);
    PS::Place(scrScale, scale.right(), scale.top(), 255, scale.height() - 50);
    PS::Place(cmdAutoScale, scale.right() + 255, scale.top(), textW(cmdAutoScale, cmdAutoScale->text()) + 200,
              scale.height() - 50);
    const double logW = textW(chkLogScale, chkLogScale->text()) + 400;
    // The box reads whole above the plot's bottom edge: where the scale row leaves it too little
    // room there, it rises.
    const double logH = DisplayTw(chkLogScale->sizeHint().height());
    PS::Place(chkLogScale, max0(plot.width() - logW), max0(std::min(scale.top() + 50, plot.height() - logH)), logW, logH);
    const double panH = DisplayTw(cmdRight->sizeHint().height());
    const double rightW = textW(cmdRight, cmdRight->text()) + 200;
    const double panTop = max0(PS::GeometryTwips(chkLogScale).top() - 50 - panH);
    PS::Place(cmdRight, max0(plot.width() - rightW), panTop, rightW, panH);
    const double leftW = textW(cmdLeft, cmdLeft->text()) + 200;
    PS::Place(cmdLeft, max0(plot.width() - rightW - leftW - 50), panTop, leftW, panH);
    // Leaves room on the left for the rotated level title and for level numbers as wide as "-99".
    m_axes.vx = textH(lblVertAxis) + 100 + textW(picCurves, QStringLiteral("-99"));
    m_axes.vy1 = 100;
    m_axes.vy2 = max0(panTop - 50 - 75 - textH(picCurves));
    m_axes.hy = m_axes.vy2;
    m_axes.hx1 = m_axes.vx;
    m_axes.hx2 = max0(plot.width() - 50);
    lblHorzAxis->adjustSize();
    const QRectF cap = PS::GeometryTwips(lblHorzAxis);
    // Centred under the axis: with the axis from 800 to 8800 and a caption 2000 wide, the left
    // edge is 800 + 4000 - 1000 = 3800.
    PS::Place(lblHorzAxis, max0(m_axes.hx1 + (m_axes.hx2 - m_axes.hx1) / 2 - cap.width() / 2), panTop, cap.width(),
              cap.height());
    // Each ruler label gets its fixed coordinate here, y for the frequency and x for the level;
    // PlotMouseMove sets the other one.
    lblRulerX->move(lblRulerX->x(), PS::ToPixels(max0(m_axes.hy - DisplayTw(lblRulerX->sizeHint().height()) - 50)));
    lblRulerY->move(PS::ToPixels(m_axes.vx + 50), lblRulerY->y());
}
