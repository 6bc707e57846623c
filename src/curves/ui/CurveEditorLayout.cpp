// The curve editor's layout at every resize: the left column (name, classification, model button,
// grid), the right column (maximum box, items, point buttons), the plot over the full width with
// its scale controls and axes, and the description with "Reset" at the bottom. Twips throughout.
#include "curves/ui/CurveEditor.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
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
double LayoutMax0(double v) { return std::max(0.0, std::round(v)); }
double LayoutTw(int pixels) { return PlotSurface::ToTwips(pixels); }
double LayoutTextW(const QWidget* w, const QString& text) { return LayoutTw(QFontMetrics(w->font()).horizontalAdvance(text)); }
double LayoutTextH(const QWidget* w) { return LayoutTw(QFontMetrics(w->font()).height()); }
QRectF LayoutRect(const QWidget* w) { return PlotSurface::GeometryTwips(w); }
}  // namespace

void ctlSpectralCurveEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutControls();
    DrawCurve();
}

namespace {
double LayoutHeightOf(QWidget* w)
{
    if (auto* u = qobject_cast<StdUnits2*>(w))
        return LayoutTw(u->RecommendedHeight());
    if (auto* d = qobject_cast<DataItemControl*>(w))
        return LayoutTw(d->RecommendedHeight());
    return LayoutTw(w->sizeHint().height());
}
double LayoutWidthOf(QWidget* w)
{
    if (auto* u = qobject_cast<StdUnits2*>(w))
        return LayoutTw(u->RecommendedWidth());
    if (auto* d = qobject_cast<DataItemControl*>(w))
        return LayoutTw(d->RecommendedWidth());
    return LayoutTw(w->sizeHint().width());
}
// A caption's whole text: an elided one keeps it in its tool tip.
double LayoutCaptionW(const QLabel* l)
{
    const QString whole = l->toolTip().isEmpty() ? l->text() : l->toolTip();
    return LayoutTw(l->sizeHint().width() - l->fontMetrics().horizontalAdvance(l->text()) +
                    l->fontMetrics().horizontalAdvance(whole));
}
// The warning's place in twips: one line where the room beside the right column holds it, else
// two lines split at the blank that leaves the shorter lines, so a larger font makes the warning
// taller, not the editor wider.
QSizeF LayoutWarningSize(const QLabel* l, double room)
{
    const QString text = l->text();
    const double oneLine = LayoutTextW(l, text) + 50;
    if (oneLine <= room)
        return {oneLine, LayoutTextH(l)};
    double best = oneLine;
    for (qsizetype at = text.indexOf(u' '); at >= 0; at = text.indexOf(u' ', at + 1))
        best = std::min(best, std::max(LayoutTextW(l, text.left(at)), LayoutTextW(l, text.mid(at + 1))) + 50);
    return {best, best < oneLine ? 2 * LayoutTextH(l) : LayoutTextH(l)};
}
QSize LeastPixels(double widthTwips, double heightTwips)
{
    return {PlotSurface::ToPixels(widthTwips) + 1, PlotSurface::ToPixels(heightTwips) + 1};
}
// The least length of the vertical axis, beside its rotated title.
constexpr double kLeastAxisTwips = 1500;
}  // namespace

// The designed proportions hold where the texts fit in them; where a text is wider (a larger
// font, a longer caption of another kind of curve) its column widens to its measured width, and
// the control asks for that much room.
ctlSpectralCurveEditor::LayoutNeed ctlSpectralCurveEditor::MeasureLayoutNeed() const
{
    const auto shown = [this](const QWidget* w) { return w->isVisibleTo(this); };
    LayoutNeed need;
    // Left: the name, the classification row with the model button, the points grid's columns
    // side by side beside its scroll bar.
    need.left = LayoutTw(lblCurveName->sizeHint().width());
    const double lblClassW = LayoutTextW(lblClassification, lblClassification->text()) + 50;
    const double classW = std::max(LayoutTw(fplClassification->sizeHint().width()), 615.0);
    need.left = std::max(need.left, lblClassW + 50 + classW + (shown(cmdModel) ? 100 + 495 : 0));
    const int gridW = grdPoints->horizontalHeader()->length() + 2 * grdPoints->frameWidth() +
                      grdPoints->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grdPoints);
    need.left = std::max(need.left, LayoutTw(gridW));
    // Right: each item whole, the offset and gain boxes beside the both-axes box while the mouse
    // enters points, and the two point buttons side by side.
    const double bothW = LayoutTw(chkBothXY->sizeHint().width());
    for (QWidget* w : {static_cast<QWidget*>(chkMaximum), static_cast<QWidget*>(fplMsrCalc),
                       static_cast<QWidget*>(sutFreqConstant), static_cast<QWidget*>(gtbFreqFactor),
                       static_cast<QWidget*>(fplHarmonicNum)})
        if (shown(w))
            need.right = std::max(need.right, LayoutWidthOf(w));
    const double valueW = std::max(LayoutWidthOf(sutGain), LayoutWidthOf(sutFreqOffset));
    need.right = std::max(need.right, m_useMouse ? valueW + 50 + bothW : valueW);
    if (shown(cmdDeletePoint) || shown(cmdAddPoint))
        need.right = std::max(need.right, LayoutTextW(cmdDeletePoint, cmdDeletePoint->text()) + 200 + 50 +
                                              LayoutTextW(cmdAddPoint, cmdAddPoint->text()) + 200);
    // The warning stands beside the right column where the editor has room for it there (on two
    // lines where one would not fit), else in the column above the point buttons: it never widens
    // the editor.
    need.width = need.left + 100 + need.right + need.beyond;
    // The plot's bottom rows: the scale controls, the axis caption's second line and the
    // log-scale box; above them the axis caption beside the navigation buttons.
    const double scaleRow = 50 + LayoutTextW(lblScale, lblScale->text()) + 50 + 1815 + 255 +
                            LayoutTextW(cmdAutoScale, cmdAutoScale->text()) + 200 + 50 + LayoutCaptionW(lblFc) + 50 +
                            LayoutTextW(chkLogScale, chkLogScale->text()) + 400;
    const double panRow = LayoutCaptionW(lblHorzAxis) + 50 + LayoutTextW(cmdLeft, cmdLeft->text()) + 200 + 50 +
                          LayoutTextW(cmdRight, cmdRight->text()) + 200;
    // Each control of the rows is placed in whole pixels: a few twips each are kept spare.
    need.width = std::max(need.width, std::max(scaleRow, panRow) + 100 + 150);

    // Heights: the top rows, the plot with the least axis beside its title, the description.
    const double maxH = LayoutTw(chkMaximum->sizeHint().height());
    const double classH = std::max(LayoutTw(fplClassification->sizeHint().height()), 345.0);
    const double gridTop = std::max(960.0, maxH + 100 + classH + 100);
    const double scaleH = std::max(300.0, LayoutTw(sutScale->RecommendedHeight()));
    const double panH = LayoutTw(cmdRight->sizeHint().height());
    const double axis = std::max(kLeastAxisTwips, PlotSurface::TextWidth(PlotFont(true), InfoText(QStringLiteral("YLabel"))) + 200);
    const double plotH = 150 + axis + 125 + LayoutTextH(picCurves) + panH + scaleH + 50;
    const double cancelH = std::max(350.0, LayoutTw(cmdCancel->sizeHint().height()));
    need.height = gridTop + GridHeightTwips(gridTop) + 50 + plotH + 50 + (cancelH + 50) * 2;
    return need;
}

double ctlSpectralCurveEditor::GridHeightTwips(double gridTop) const
{
    const auto shown = [this](const QWidget* w) { return w->isVisibleTo(this); };
    // The top of the right column: the maximum box, the list under it, the shared place of the
    // constant, the factor and the harmonic number.
    const double maxH = LayoutTw(chkMaximum->sizeHint().height());
    const double msrTop = shown(chkMaximum) && shown(fplMsrCalc) ? 50 + maxH + 50 : 50;
    const double fkTop = msrTop + LayoutHeightOf(fplMsrCalc) + 50;
    double top = shown(chkMaximum) ? 50 + maxH : 0;
    if (shown(fplMsrCalc))
        top = msrTop + LayoutHeightOf(fplMsrCalc);
    for (QWidget* w : {static_cast<QWidget*>(sutFreqConstant), static_cast<QWidget*>(gtbFreqFactor),
                       static_cast<QWidget*>(fplHarmonicNum)})
        if (shown(w))
            top = std::max(top, fkTop + LayoutHeightOf(w));
    // Its bottom, which ends with the grid: the point buttons, the offset and the gain.
    double bottom = LayoutHeightOf(sutGain) + 50 + LayoutHeightOf(sutFreqOffset);
    if (shown(cmdDeletePoint) || shown(cmdAddPoint))
        bottom += 80 + LayoutTw(cmdDeletePoint->sizeHint().height());
    // Above them, the room for the warning where there is none beside the column.
    if (shown(lblHalfBW))
        bottom += 50 + LayoutWarningSize(lblHalfBW, 0).height();
    return std::max(1455.0, top + 50 + bottom - gridTop);
}

QSize ctlSpectralCurveEditor::minimumSizeHint() const
{
    // Hidden (a host's pane that shows another editor) it claims no room.
    if (isHidden())
        return {0, 0};
    const LayoutNeed need = MeasureLayoutNeed();
    return LeastPixels(need.width, need.height);
}

void ctlSpectralCurveEditor::LayoutControls()
{
    using PS = PlotSurface;
    const double W = LayoutTw(width()), H = LayoutTw(height());
    const double F = font().pointSizeF() > 0 ? font().pointSizeF() : 9;
    const LayoutNeed need = MeasureLayoutNeed();
    // The designed widths, as far as the right column keeps the room its texts need.
    const double lw = std::max(need.left, std::min({std::round(F * 3000 / 9), std::max(0.0, std::floor(std::round(W) / 2) - 100),
                                                    W - 100 - need.right - need.beyond}));
    const double rx = lw + 100;
    const double rw = std::max(need.right, std::min(std::round(F * 3700 / 9), LayoutMax0(W - rx - need.beyond)));
    // A host that keeps the control at its least size (a splitter, a window) hears when the
    // shown controls need another.
    if (const QSize least = LeastPixels(need.width, need.height); least != m_leastSize) {
        m_leastSize = least;
        updateGeometry();
    }
    const auto recommendedH = [](QWidget* w) { return LayoutHeightOf(w); };

    const double nameH = LayoutTextH(lblCurveName) + 30;
    PS::Place(lblCurveName, 50, 50, lw, nameH);
    const double maxH = LayoutTw(chkMaximum->sizeHint().height());
    const double classTop = maxH + 100;
    const double classW = LayoutTw(fplClassification->sizeHint().width()), classH = LayoutTw(fplClassification->sizeHint().height());
    const double lblClassW = LayoutTextW(lblClassification, lblClassification->text()) + 50;
    PS::Place(lblClassification, 50, classTop + 50, lblClassW, LayoutTextH(lblClassification));
    PS::Place(fplClassification, 50 + lblClassW + 50, classTop, std::max(classW, 615.0), std::max(classH, 345.0));
    PS::Place(cmdModel, LayoutRect(fplClassification).right() + 100, classTop, 495, 375);
    const double gridTop = std::max(960.0, LayoutRect(fplClassification).bottom() + 100);
    PS::Place(grdPoints, 50, gridTop, lw, GridHeightTwips(gridTop));

    PS::Place(chkMaximum, rx, 50, rw, maxH);
    // The maximum box and the measured-or-calculated list share the top of the right column; where
    // both show, the list goes under the box so neither covers the other.
    const double msrTop = chkMaximum->isVisibleTo(this) && fplMsrCalc->isVisibleTo(this) ? 50 + maxH + 50 : 50;
    PS::Place(fplMsrCalc, rx, msrTop, rw, recommendedH(fplMsrCalc));
    const double fkTop = LayoutRect(fplMsrCalc).bottom() + 50;
    PS::Place(sutFreqConstant, rx, fkTop, rw, recommendedH(sutFreqConstant));
    PS::Place(gtbFreqFactor, rx, fkTop, rw, recommendedH(gtbFreqFactor));
    PS::Place(fplHarmonicNum, rx, fkTop, rw, recommendedH(fplHarmonicNum));
    const double gainH = recommendedH(sutGain);
    const double bothW = LayoutTw(chkBothXY->sizeHint().width());
    const double gainW = m_useMouse ? LayoutMax0(rw - 50 - bothW) : rw;
    PS::Place(sutGain, rx, LayoutMax0(LayoutRect(grdPoints).bottom() - gainH), gainW, gainH);
    const double offH = recommendedH(sutFreqOffset);
    PS::Place(sutFreqOffset, rx, LayoutMax0(LayoutRect(sutGain).top() - 50 - offH), gainW, offH);
    if (m_curveConfigName == QLatin1String("SpuriousEmissionCurve") || m_curveConfigName == QLatin1String("HarmonicCurve"))
        lblHalfBW->hide();
    const QRectF off = LayoutRect(sutFreqOffset), gain = LayoutRect(sutGain);
    const double bothH = LayoutTw(chkBothXY->sizeHint().height());
    const double bothTop = LayoutMax0(off.top() + std::floor(std::round(gain.height() + off.height() + 50 - bothH) / 2));
    PS::Place(chkBothXY, off.right() + 50, bothTop, bothW, bothH);
    const double y1 = off.top() + off.height() / 2, y2 = gain.top() + gain.height() / 2;
    PS::Place(linBothXY, off.right() + 10, y1, 40, std::max(1.0, y2 - y1));
    const double delW = LayoutTextW(cmdDeletePoint, cmdDeletePoint->text()) + 200;
    const double btnH = LayoutTw(cmdDeletePoint->sizeHint().height());
    PS::Place(cmdDeletePoint, rx, LayoutMax0(off.top() - 80 - btnH), delW, btnH);
    const double addW = LayoutTextW(cmdAddPoint, cmdAddPoint->text()) + 200;
    PS::Place(cmdAddPoint, LayoutMax0(lw + rw + 100 - addW), LayoutRect(cmdDeletePoint).top(), addW, btnH);
    // The warning stands beside the offset box (beside the both-axes box while the mouse enters
    // points, as two lines would reach down to it), below the row of "Add Point", which reaches
    // over it when the box leaves room for the both-axes box. Where the editor is too narrow for
    // it there, it stands in the column above the point buttons.
    const double warningLeft = (m_useMouse ? LayoutRect(chkBothXY).right() : off.right()) + 50;
    QSizeF warning = LayoutWarningSize(lblHalfBW, W - warningLeft - 50);
    if (warningLeft + warning.width() + 50 <= W) {
        PS::Place(lblHalfBW, warningLeft, std::max(off.top() - 100, LayoutRect(cmdAddPoint).bottom() + 20),
                  warning.width(), warning.height());
    } else {
        warning = LayoutWarningSize(lblHalfBW, rw);
        const bool buttons = cmdDeletePoint->isVisibleTo(this) || cmdAddPoint->isVisibleTo(this);
        const double below = buttons ? LayoutRect(cmdDeletePoint).top() - 50 : off.top() - 80;
        PS::Place(lblHalfBW, rx, LayoutMax0(below - warning.height()), warning.width(), warning.height());
    }
    lblHalfBW->setWordWrap(warning.height() > LayoutTextH(lblHalfBW));

    const double cancelW = std::max(1100.0, LayoutTextW(cmdCancel, cmdCancel->text()) + 200);
    const double cancelH = std::max(350.0, LayoutTw(cmdCancel->sizeHint().height()));
    const double descH = (cancelH + 50) * 2;
    PS::Place(txtDescription, 50, LayoutMax0(H - descH), LayoutMax0(W - 150 - cancelW), descH);
    // The description reads like part of the host's pane, not like a box to type into.
    {
        const QWidget* container = parentWidget() ? parentWidget() : this;
        QPalette p = txtDescription->palette();
        p.setColor(QPalette::Base, container->palette().color(container->backgroundRole()));
        txtDescription->setPalette(p);
    }
    PS::Place(cmdCancel, LayoutMax0(W - cancelW - 50), LayoutMax0(H - descH), cancelW, cancelH);
    const double plotTop = LayoutRect(grdPoints).bottom() + 50;
    PS::Place(picCurves, 50, plotTop, LayoutMax0(W - 100), LayoutMax0(H - plotTop - 50 - descH));

    const QRectF plot = LayoutRect(picCurves);
    const double scaleH = std::max(300.0, LayoutTw(sutScale->RecommendedHeight()));
    const double lblScaleW = LayoutTextW(lblScale, lblScale->text()) + 50;
    const double lblScaleTop = LayoutMax0(plot.height() - scaleH - 50);
    // The box stands 50 above its caption's top, which puts the caption's text on its line.
    PS::Place(lblScale, 50, lblScaleTop, lblScaleW, LayoutTextH(lblScale));
    PS::Place(sutScale, 50 + lblScaleW + 50, LayoutMax0(lblScaleTop - 50), 1815, scaleH);
    const QRectF scale = LayoutRect(sutScale);
    PS::Place(scrScale, scale.right(), scale.top(), 255, scale.height());
    PS::Place(cmdAutoScale, scale.right() + 255, scale.top(), LayoutTextW(cmdAutoScale, cmdAutoScale->text()) + 200, scale.height());
    const double logW = LayoutTextW(chkLogScale, chkLogScale->text()) + 400;
    PS::Place(chkLogScale, LayoutMax0(plot.width() - logW), scale.top() + 50, logW, LayoutTw(chkLogScale->sizeHint().height()));
    const double panH = LayoutTw(cmdRight->sizeHint().height());
    const double rightW = LayoutTextW(cmdRight, cmdRight->text()) + 200;
    const double panTop = LayoutMax0(LayoutRect(chkLogScale).top() - 50 - panH);
    PS::Place(cmdRight, LayoutMax0(plot.width() - rightW), panTop, rightW, panH);
    const double leftW = LayoutTextW(cmdLeft, cmdLeft->text()) + 200;
    PS::Place(cmdLeft, LayoutMax0(LayoutRect(cmdRight).left() - leftW - 50), panTop, leftW, panH);

    QFont bold = font();
    bold.setBold(true);
    lblVertAxis->setFont(bold);
    m_axes.vx = LayoutTextH(lblVertAxis) + 100 + LayoutTextW(picCurves, QStringLiteral("-99"));
    m_axes.vy1 = 150;
    m_axes.vy2 = LayoutMax0(LayoutRect(cmdLeft).top() - 125 - LayoutTextH(picCurves));
    m_axes.hy = m_axes.vy2;
    m_axes.hx1 = m_axes.vx;
    m_axes.hx2 = LayoutMax0(plot.width() - 50);
    // The axis captions stand centred under the axis; in a narrow plot they keep clear of the
    // scale controls at the left and of the navigation buttons and the log-scale box at the right.
    const double mid = m_axes.hx1 + (m_axes.hx2 - m_axes.hx1) / 2;
    // A caption with no room beside them (a narrow plot, a large font) is cut short with an
    // ellipsis; its tool tip keeps the whole text.
    const auto placeCaption = [&](QLabel* caption, double top, bool elide) {
        if (elide)
            caption->setText(caption->toolTip());
        caption->adjustSize();
        QRectF cap = LayoutRect(caption);
        double lo = 0, hi = plot.width();
        const auto across = [&](const QWidget* w) {
            const QRectF r = LayoutRect(w);
            return w->isVisibleTo(this) && r.top() < top + cap.height() && r.bottom() > top;
        };
        for (const QWidget* w : {static_cast<QWidget*>(lblScale), static_cast<QWidget*>(sutScale),
                                 static_cast<QWidget*>(scrScale), static_cast<QWidget*>(cmdAutoScale)})
            if (across(w))
                lo = std::max(lo, LayoutRect(w).right() + 50);
        for (const QWidget* w : {static_cast<QWidget*>(cmdLeft), static_cast<QWidget*>(cmdRight),
                                 static_cast<QWidget*>(chkLogScale)})
            if (across(w))
                hi = std::min(hi, LayoutRect(w).left() - 50);
        if (elide && cap.width() > hi - lo) {
            const int room = std::max(0, PS::ToPixels(hi - lo) - (caption->sizeHint().width() -
                                                                  caption->fontMetrics().horizontalAdvance(caption->text())));
            caption->setText(caption->fontMetrics().elidedText(caption->toolTip(), Qt::ElideRight, room));
            caption->adjustSize();
            cap = LayoutRect(caption);
        }
        double left = LayoutMax0(mid - cap.width() / 2);
        if (left + cap.width() > hi)
            left = hi - cap.width();
        left = std::max(left, lo);
        PS::Place(caption, LayoutMax0(left), top, cap.width(), cap.height());
    };
    placeCaption(lblHorzAxis, LayoutRect(cmdLeft).top(), false);
    placeCaption(lblFc, LayoutRect(lblHorzAxis).bottom(), true);
    lblRulerX->move(lblRulerX->x(), PS::ToPixels(LayoutMax0(m_axes.hy - LayoutTw(lblRulerX->sizeHint().height()) - 50)));
    lblRulerY->move(PS::ToPixels(m_axes.vx + 50), lblRulerY->y());
}
