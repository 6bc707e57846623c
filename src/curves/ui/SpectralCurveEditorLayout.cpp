// The curve editor's layout at every resize: the left column (name, classification, model button,
// grid), the right column (maximum box, items, point buttons), the plot over the full width with
// its scale controls and axes, and the description with "Reset" at the bottom. Twips throughout.
#include "curves/ui/ctlSpectralCurveEditor.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcClassification.h"
#include "controls/ui/qv7dcPickList.h"
#include "controls/ui/qv7dcTextBox.h"
#include "platform/canvas/PlotSurface.h"
#include "platform/grid/FlexGrid.h"

namespace {
// Rounds half away from zero and cuts negatives to 0, so a position or size got by subtraction in
// a small window ends at 0: -40 gives 0, 12.5 gives 13.
double Max0(double v) { return std::max(0.0, std::round(v)); }
double Tw(int pixels) { return PlotSurface::ToTwips(pixels); }
// Measures in the widget's own font, so a font change has to come before the call.
double TextW(const QWidget* w, const QString& text) { return Tw(QFontMetrics(w->font()).horizontalAdvance(text)); }
double TextH(const QWidget* w) { return Tw(QFontMetrics(w->font()).height()); }
// Reads back what Place really set, after its conversion to pixels, so later controls line up with
// the real edges and not with the computed ones.
QRectF G(const QWidget* w) { return PlotSurface::GeometryTwips(w); }
}  // namespace

void ctlSpectralCurveEditor::resizeEvent(QResizeEvent* event)
{
    // The layout sets the size of picCurves and m_axes, so the curve is drawn only after it; the
    // other order would leave a drawing for the old size.
    QWidget::resizeEvent(event);
    LayoutControls();
    DrawCurve();
}

void ctlSpectralCurveEditor::LayoutControls()
{
    using PS = PlotSurface;
    const double W = Tw(width()), H = Tw(height());
    // Qt reports a negative point size for a font set in pixels; 9 points then stand in.
    const double F = font().pointSizeF() > 0 ? font().pointSizeF() : 9;
    // The width grows with the font, 3000 at 9 points and 4000 at 12, but stays 100 short of half
    // the window. With W = 5000 the limit is 2400, so the right column starts at 2500.
    const double lw = std::min(std::round(F * 3000 / 9), std::max(0.0, std::floor(std::round(W) / 2) - 100));
    const double rx = lw + 100;
    const double rw = std::min(std::round(F * 3700 / 9), Max0(W - rx - 50));
    const auto recommendedH = [](QWidget* w) {
        if (auto* u = qobject_cast<StdUnits2*>(w))
            return Tw(u->RecommendedHeight());
        if (auto* d = qobject_cast<DataItemControl*>(w))
            return Tw(d->RecommendedHeight());
        return Tw(w->sizeHint().height());
    };

    const double nameH = TextH(lblCurveName) + 30;
    PS::Place(lblCurveName, 50, 50, lw, nameH);
    const double maxH = Tw(chkMaximum->sizeHint().height());
    // Equals the top that fplMsrCalc gets under a visible maximum box (50 + maxH + 50), so the two
    // rows stand level across the columns.
    const double classTop = maxH + 100;
    const double classW = Tw(fplClassification->sizeHint().width()), classH = Tw(fplClassification->sizeHint().height());
    const double lblClassW = TextW(lblClassification, lblClassification->text()) + 50;
    PS::Place(lblClassification, 50, classTop + 50, lblClassW, TextH(lblClassification));
    PS::Place(fplClassification, 50 + lblClassW + 50, classTop, std::max(classW, 615.0), std::max(classH, 345.0));
    PS::Place(cmdModel, G(fplClassification).right() + 100, classTop, 495, 375);
    // A taller classification control pushes the grid down. The gain and offset boxes, the point
    // buttons and the plot hang on the grid's bottom and move with it.
    const double gridTop = std::max(960.0, G(fplClassification).bottom() + 100);
    PS::Place(grdPoints, 50, gridTop, lw, 1455);

    PS::Place(chkMaximum, rx, 50, rw, maxH);
    // The maximum box and the measured-or-calculated list share the top of the right column; where
    // both show, the list goes under the box so neither covers the other.
    const double msrTop = chkMaximum->isVisibleTo(this) && fplMsrCalc->isVisibleTo(this) ? 50 + maxH + 50 : 50;
    PS::Place(fplMsrCalc, rx, msrTop, rw, recommendedH(fplMsrCalc));
    const double fkTop = G(fplMsrCalc).bottom() + 50;
    // The three controls share one slot and would cover each other if more than one were visible.
    PS::Place(sutFreqConstant, rx, fkTop, rw, recommendedH(sutFreqConstant));
    PS::Place(gtbFreqFactor, rx, fkTop, rw, recommendedH(gtbFreqFactor));
    PS::Place(fplHarmonicNum, rx, fkTop, rw, recommendedH(fplHarmonicNum));
    const double gainH = recommendedH(sutGain);
    const double bothW = Tw(chkBothXY->sizeHint().width());
    const double gainW = m_useMouse ? Max0(rw - 50 - bothW) : rw;
    // From here the right column is built upwards from the grid's bottom: gain, offset above it,
    // then the point buttons. Each step reads the one placed before, so the order matters.
    PS::Place(sutGain, rx, Max0(G(grdPoints).bottom() - gainH), gainW, gainH);
    const double offH = recommendedH(sutFreqOffset);
    PS::Place(sutFreqOffset, rx, Max0(G(sutGain).top() - 50 - offH), gainW, offH);
    if (m_curveConfigName == QLatin1String("SpuriousEmissionCurve") || m_curveConfigName == QLatin1String("HarmonicCurve"))
        lblHalfBW->hide();
    const QRectF off = G(sutFreqOffset), gain = G(sutGain);
    PS::Place(lblHalfBW, off.right() + 50, off.top() - 100 - TextH(lblHalfBW), TextW(lblHalfBW, lblHalfBW->text()) + 50,
              TextH(lblHalfBW));
    const double bothH = Tw(chkBothXY->sizeHint().height());
    // Centres the check box on the two boxes and the gap of 50 between them: with both 375 high
    // and a check box of 255, it starts 272 below the offset box's top.
    const double bothTop = Max0(off.top() + std::floor(std::round(gain.height() + off.height() + 50 - bothH) / 2));
    PS::Place(chkBothXY, off.right() + 50, bothTop, bothW, bothH);
    // The line joins the middles of the two boxes inside the 50 wide gap before the check box, and
    // keeps a height of at least 1.
    const double y1 = off.top() + off.height() / 2, y2 = gain.top() + gain.height() / 2;
    PS::Place(linBothXY, off.right() + 10, y1, 40, std::max(1.0, y2 - y1));
    const double delW = TextW(cmdDeletePoint, cmdDeletePoint->text()) + 200;
    const double btnH = Tw(cmdDeletePoint->sizeHint().height());
    PS::Place(cmdDeletePoint, rx, Max0(off.top() - 80 - btnH), delW, btnH);
    const double addW = TextW(cmdAddPoint, cmdAddPoint->text()) + 200;
    // lw + rw + 100 is the right edge of the right column, so this button ends flush with it.
    PS::Place(cmdAddPoint, Max0(lw + rw + 100 - addW), G(cmdDeletePoint).top(), addW, btnH);

    const double cancelW = std::max(1100.0, TextW(cmdCancel, cmdCancel->text()) + 200);
    const double cancelH = std::max(350.0, Tw(cmdCancel->sizeHint().height()));
    const double descH = (cancelH + 50) * 2;
    PS::Place(txtDescription, 50, Max0(H - descH), Max0(W - 150 - cancelW), descH);
    PS::Place(cmdCancel, Max0(W - cancelW - 50), Max0(H - descH), cancelW, cancelH);
    const double plotTop = G(grdPoints).bottom() + 50;
    // The plot takes the height left between grid and description; in a window too short for both
    // it shrinks to 0.
    PS::Place(picCurves, 50, plotTop, Max0(W - 100), Max0(H - plotTop - 50 - descH));

    const QRectF plot = G(picCurves);
    const double scaleH = std::max(300.0, Tw(sutScale->RecommendedHeight()));
    const double lblScaleW = TextW(lblScale, lblScale->text()) + 50;
    const double lblScaleTop = Max0(plot.height() - scaleH - 50);
    PS::Place(lblScale, 50, lblScaleTop + 100, lblScaleW, TextH(lblScale));
    // The controls from here on are placed in the plot's own coordinates. The top equals
    // lblScaleTop but never falls below 50: a plot 3000 high with scaleH 300 gives 2650, one 320
    // high gives 50.
    PS::Place(sutScale, 50 + lblScaleW + 50, Max0(lblScaleTop - 50) + 50, 1815, scaleH);
    const QRectF scale = G(sutScale);
    PS::Place(scrScale, scale.right(), scale.top(), 255, scale.height());
    PS::Place(cmdAutoScale, scale.right() + 255, scale.top(), TextW(cmdAutoScale, cmdAutoScale->text()) + 200, scale.height());
    const double logW = TextW(chkLogScale, chkLogScale->text()) + 400;
    PS::Place(chkLogScale, Max0(plot.width() - logW), scale.top() + 50, logW, Tw(chkLogScale->sizeHint().height()));
    const double panH = Tw(cmdRight->sizeHint().height());
    const double rightW = TextW(cmdRight, cmdRight->text()) + 200;
    // The pan buttons form a row above the log check box, so that box must be placed first;
    // cmdLeft in turn is placed from cmdRight.
    const double panTop = Max0(G(chkLogScale).top() - 50 - panH);
    PS::Place(cmdRight, Max0(plot.width() - rightW), panTop, rightW, panH);
    const double leftW = TextW(cmdLeft, cmdLeft->text()) + 200;
    PS::Place(cmdLeft, Max0(G(cmdRight).left() - leftW - 50), panTop, leftW, panH);

    QFont bold = font();
    bold.setBold(true);
    // Set before TextH measures the label, as bold text can be higher. The title is drawn rotated,
    // so its text height takes up width left of the axis, next to the level labels.
    lblVertAxis->setFont(bold);
    m_axes.vx = TextH(lblVertAxis) + 100 + TextW(picCurves, QStringLiteral("-99"));
    m_axes.vy1 = 150;
    // Leaves one line of text and 125 twips between the horizontal axis and the pan buttons.
    m_axes.vy2 = Max0(G(cmdLeft).top() - 125 - TextH(picCurves));
    m_axes.hy = m_axes.vy2;
    m_axes.hx1 = m_axes.vx;
    m_axes.hx2 = Max0(plot.width() - 50);
    lblHorzAxis->adjustSize();
    // Middle of the axis, not of the plot: an axis from 700 to 6700 centres both captions on 3700.
    const double mid = m_axes.hx1 + (m_axes.hx2 - m_axes.hx1) / 2;
    const QRectF cap = G(lblHorzAxis);
    PS::Place(lblHorzAxis, Max0(mid - cap.width() / 2), G(cmdLeft).top(), cap.width(), cap.height());
    lblFc->adjustSize();
    const QRectF fc = G(lblFc);
    PS::Place(lblFc, Max0(mid - fc.width() / 2), G(lblHorzAxis).bottom(), fc.width(), fc.height());
    // Each ruler label gets only its fixed coordinate here, above the horizontal axis or right of
    // the vertical one; the other is kept as it was.
    lblRulerX->move(lblRulerX->x(), PS::ToPixels(Max0(m_axes.hy - Tw(lblRulerX->sizeHint().height()) - 50)));
    lblRulerY->move(PS::ToPixels(m_axes.vx + 50), lblRulerY->y());
}
