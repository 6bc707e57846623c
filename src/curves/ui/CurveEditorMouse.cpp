// The curve editor's plot under the mouse: values that follow the pointer into the focused item,
// the click that stores them or selects a drawn point, dragging a point, the rulers and their
// read-outs, the screen-only annotations, the clipboard copy of the drawing and the dictionary
// row of the curve configuration (Alt and the right button, for dictionary editors).
#include "curves/ui/CurveEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <cmath>

#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcTextBox.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/canvas/PlotSurface.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/grid/FlexGrid.h"
#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"

namespace {
// Half the side of a point's hit box, in twips. Both edges are excluded, so a point at x = 1000
// answers to rounded positions 901 to 1099, and 1100 already misses.
constexpr double kHitRange = 100;
constexpr int suDecibelsUnits = 29;
}  // namespace

// Where hit boxes overlap, the point that comes first in m_plottedPoints wins, not the nearest
// one. The -1 for a miss can go straight into GridRowOfPlottedPoint.
int ctlSpectralCurveEditor::FindPlottedPointAt(double x, double y) const
{
    for (int i = 0; i < m_plottedPoints.size(); ++i) {
        const PlottedPoint& p = m_plottedPoints.at(i);
        if (p.x - kHitRange < x && x < p.x + kHitRange && p.y - kHitRange < y && y < p.y + kHitRange)
            return i;
    }
    return -1;
}

// Finds the grid row by comparing offset and value exactly, because a plotted index is not a row
// number. Of several rows with the same pair, the topmost is returned.
int ctlSpectralCurveEditor::GridRowOfPlottedPoint(int index) const
{
    if (index < 0 || index >= m_plottedPoints.size())
        return -1;
    const PlottedPoint& p = m_plottedPoints.at(index);
    // Points that lack a coordinate are turned away before CDbl has to convert it.
    if (IsNull(p.offset) || IsNull(p.value) || IsEmpty(p.offset) || IsEmpty(p.value))
        return -1;
    for (int r = grdPoints->FixedRows(); r < grdPoints->Rows(); ++r)
        if (RowOffset(r) == CDbl(p.offset) && RowValue(r) == CDbl(p.value))
            return r;
    return -1;
}

double ctlSpectralCurveEditor::PointerGain(double y) const
{
    return sutGain->ConvertValue(m_vmap.Level(y), suDecibelsUnits, sutGain->ProgrammerUnits(), 2);
}

// On a linear axis the pointer gives an absolute position, from which the constant is subtracted
// unless the constant itself is wanted. With hx1 = 1000, xScale = 100 and m_leftOffset = 5, x =
// 3000 gives 20 + 5 = 25; with a constant of 20 the offset is 5. On a log axis the flag makes no
// difference. xScale must not be zero, which PlotMouseMove checks first.
double ctlSpectralCurveEditor::PointerOffset(double x, bool constant) const
{
    if (!chkLogScale->isChecked()) {
        const double at = (x - m_axes.hx1) / m_hmap.xScale + m_leftOffset;
        return constant ? at : at - sutFreqConstant->Value();
    }
    return m_hmap.Coordinate(x);
}

// isVisible is also false while a parent is hidden, so the read-outs are empty then too.
QString ctlSpectralCurveEditor::RulerXText() const { return lblRulerX->isVisible() ? lblRulerX->text() : QString(); }
QString ctlSpectralCurveEditor::RulerYText() const { return lblRulerY->isVisible() ? lblRulerY->text() : QString(); }

void ctlSpectralCurveEditor::ShowVerticalRuler(double x)
{
    PlotSurface::Place(linVertRuler, x, m_axes.vy1, PlotSurface::TwipsPerPixel(), m_axes.vy2 - m_axes.vy1);
    linVertRuler->show();
    const double d = x - m_hmap.zeroOffsetX;
    // The sign is taken apart because the scaling below works on the distance from zero alone;
    // exactly on zero it makes the read-out 0.
    const double s = d > 0 ? 1 : (d < 0 ? -1 : 0);
    // The log axis starts kLogGap away from zero on either side, so the gap comes off before
    // scaling. At the gap's edge only the axis position of m_leftOffset is left to convert back.
    const double v = m_hmap.log ? CurvePlot::FromAxisX((std::fabs(d) - CurvePlot::kLogGap) / m_hmap.xScale +
                                                           CurvePlot::ToAxisX(m_leftOffset, true), true)
                                : std::fabs(d) / m_hmap.xScale;
    sutFreqConverter->SetValue(s * v);
    lblRulerX->setText(sutFreqConverter->Text());
    lblRulerX->adjustSize();
    // Only x follows the pointer; the height was set by LayoutControls, just above the horizontal
    // axis.
    lblRulerX->move(PlotSurface::ToPixels(x + 50), lblRulerX->y());
    lblRulerX->show();
    lblRulerX->raise();
}

void ctlSpectralCurveEditor::ShowHorizontalRuler(double y)
{
    PlotSurface::Place(linHorzRuler, m_axes.hx1, y, m_axes.hx2 - m_axes.hx1, PlotSurface::TwipsPerPixel());
    linHorzRuler->show();
    const double sign = m_vmap.upperDb >= m_vmap.lowerDb ? 1 : -1;
    // With zeroDbY = 2000, y = 1400, yScale = 50 and the upper level not below the lower one, the
    // level is 600 / 50 = 12. The sign turns the reading round for an inverted scale, and a zero
    // scale reads 0 instead of dividing.
    const double level = m_vmap.yScale == 0 ? 0 : (m_vmap.zeroDbY - y) * sign / m_vmap.yScale;
    lblRulerY->setText(QString::number(CurvePlot::Nearest(level * 100) / 100, 'g', 15));
    lblRulerY->adjustSize();
    // The read-out sits 50 twips above the line, but stops at the plot's top edge.
    const double top = std::max(0.0, std::round(y - 50 - PlotSurface::ToTwips(lblRulerY->height())));
    lblRulerY->move(lblRulerY->x(), PlotSurface::ToPixels(top));
    lblRulerY->show();
    lblRulerY->raise();
}

// Works in stages: decide whether the pointer is over usable plot, let the focused item follow it,
// start or move a drag, then show the rulers that the chosen mode asks for.
void ctlSpectralCurveEditor::PlotMouseMove(Qt::MouseButtons buttons, QPointF twips)
{
    const double x = twips.x(), y = twips.y();
    const bool entry = m_useMouse && !m_readOnly;
    bool active = !gtbFreqFactor->Text().isEmpty() && m_hmap.xScale != 0 && m_vmap.yScale != 0 &&
                  m_axes.hx1 <= x && x <= m_axes.hx2 && m_valueTopY <= y && y <= m_valueBottomY;
    // On a log axis the gap around zero stands for no offset, so it is inactive. It stays active
    // where the horizontal position does not matter: with the maximum box checked, or during entry
    // with the offset box disabled.
    if (active && chkLogScale->isChecked() && !chkMaximum->isChecked() && !(entry && !sutFreqOffset->isEnabled()))
        active = x <= m_hmap.zeroOffsetX - CurvePlot::kLogGap || x >= m_hmap.zeroOffsetX + CurvePlot::kLogGap;
    enum { None, Vertical, Horizontal, Both } mode = None;
    if (!active) {
        HideRulers();
        m_rulersShown = false;
    } else {
        m_rulersShown = false;
        if (entry) {
            SimulateLostFocus();
            QWidget* focus = QApplication::focusWidget();
            const auto owns = [focus](QWidget* item) { return focus && (focus == item || item->isAncestorOf(focus)); };
            // Following the pointer must not count as an edit, so the changed flag is put back
            // after SetValue. Click sets it when the value is really stored.
            const auto keep = [](StdUnits2* item, double value) {
                const bool changed = item->UserChanged();
                item->SetValue(value);
                item->SetUserChanged(changed);
            };
            if (owns(sutGain) && sutGain->isEnabled()) {
                keep(sutGain, PointerGain(y));
                m_rulersShown = true;
                if (chkBothXY->isChecked() && sutFreqOffset->isEnabled() && sutFreqOffset->isVisibleTo(this)) {
                    keep(sutFreqOffset, PointerOffset(x, false));
                    mode = Both;
                } else {
                    mode = Horizontal;
                }
            } else if (owns(sutFreqConstant) && sutFreqConstant->isEnabled()) {
                keep(sutFreqConstant, PointerOffset(x, true));
                m_rulersShown = true;
                mode = Vertical;
            } else if (owns(sutFreqOffset) && sutFreqOffset->isEnabled()) {
                keep(sutFreqOffset, PointerOffset(x, false));
                m_rulersShown = true;
                if (chkBothXY->isChecked() && sutGain->isEnabled() && sutGain->isVisibleTo(this)) {
                    keep(sutGain, PointerGain(y));
                    mode = Both;
                } else {
                    mode = Vertical;
                }
            }
        }
        // Reached without a following item, for instance when read-only or when focus is
        // elsewhere. A maximum has only a level to read, hence the single ruler.
        if (!m_rulersShown && m_showRuler) {
            m_rulersShown = true;
            mode = chkMaximum->isChecked() ? Horizontal : Both;
        }
    }
    const double half = 122;
    // The visibility of picDragPoint is the drag state: hidden means that points are searched for,
    // visible means that the marker follows the pointer.
    if (!picDragPoint->isVisible()) {
        const int found = FindPlottedPointAt(std::round(x), std::round(y));
        if (found < 0) {
            picCurves->unsetCursor();
        } else if ((buttons & Qt::LeftButton) && entry) {
            // The box's state has to be saved before it is forced on. Forcing it lets the next
            // moves carry offset and gain together; PlotMouseUp puts the saved state back.
            m_dragBothXY = chkBothXY->isChecked() ? 1 : 0;
            chkBothXY->setChecked(true);
            PlotSurface::Place(picDragPoint, x - half, y - half, 244, 244);
            picDragPoint->show();
            picDragPoint->raise();
            picCurves->setCursor(Qt::CrossCursor);
            m_rulersShown = true;
            mode = Both;
        } else {
            picCurves->setCursor(entry ? Qt::SizeAllCursor : Qt::CrossCursor);
        }
    } else if (buttons & Qt::LeftButton) {
        PlotSurface::Place(picDragPoint, x - half, y - half, 244, 244);
    }
    if (m_rulersShown) {
        if (mode == None) {
            linVertRuler->hide();
            linHorzRuler->hide();
            lblRulerX->hide();
            lblRulerY->hide();
        }
        if (mode == Vertical || mode == Both)
            ShowVerticalRuler(x);
        if (mode == Horizontal || mode == Both)
            ShowHorizontalRuler(y);
    } else {
        linVertRuler->hide();
        linHorzRuler->hide();
        lblRulerX->hide();
        lblRulerY->hide();
    }
}

void ctlSpectralCurveEditor::PlotMouseDown(Qt::MouseButton button, QPointF twips)
{
    if (button == Qt::RightButton) {
        m_mnuCurve->popup(picCurves->mapToGlobal(QPoint(PlotSurface::ToPixels(twips.x()), PlotSurface::ToPixels(twips.y()))));
        return;
    }
    Click(twips.x(), twips.y());
}

// Serves both a press and the end of a drag. A drawn point under the pointer takes precedence and
// is only selected, even in a read-only editor; elsewhere the values in the boxes are stored in
// the current row.
void ctlSpectralCurveEditor::Click(double x, double y)
{
    if (!m_useMouse)
        SimulateLostFocus();
    const int row = GridRowOfPlottedPoint(FindPlottedPointAt(std::round(x), std::round(y)));
    if (IsDataRow(row)) {
        MakeCurrentPoint(row);
        FocusFirstEmptyItem();
        return;
    }
    if (m_readOnly || !m_useMouse)
        return;
    const int r = grdPoints->Row();
    if (IsDataRow(r)) {
        const double f = sutFreqConstant->Value();
        // Compared before m_savedFreqConstant is overwritten, or the constant would never count as
        // changed.
        sutFreqConstant->SetUserChanged(f != m_savedFreqConstant);
        m_savedFreqConstant = f;
        const double g = sutGain->Value();
        // The comparison has to come before SetRowValue, after which box and row would agree; the
        // offset below follows the same order.
        bool changed = g != RowValue(r);
        grdPoints->SetCell(FlexGrid::CellForeColor, r, 3, Variant(ChangeColour(changed)));
        SetRowValue(r, g, false);
        sutGain->SetUserChanged(changed);
        const double o = sutFreqOffset->Value();
        changed = o != RowOffset(r);
        grdPoints->SetCell(FlexGrid::CellForeColor, r, 2, Variant(ChangeColour(changed)));
        SetRowOffset(r, o, false);
        sutFreqOffset->SetUserChanged(changed);
        // Drawn once both columns are written, so the curve never shows a new gain at an old
        // offset.
        DrawCurve();
        MarkChanged();
    }
    UpdateItemStates();
    FocusNextRequiredItem();
}

void ctlSpectralCurveEditor::PlotMouseUp(QPointF twips)
{
    // A release without a drag ends here, as the press has already done its work through Click.
    if (!picDragPoint->isVisible())
        return;
    // Hidden first, since PlotMouseMove would take a visible marker for a drag still under way.
    picDragPoint->hide();
    if (m_rulersShown) {
        Click(twips.x(), twips.y());
        chkBothXY->setChecked(m_dragBothXY != 0);
    }
}

void ctlSpectralCurveEditor::ShowOffsetsInUnits(int units)
{
    if (units < 1 || units > 5)
        return;
    if (!HasAValidPoint())
        AutoScale();
    // The offset box serves as formatter for the whole column, so its own value and changed flag
    // are kept here and restored after the loop.
    const double value = sutFreqOffset->Value();
    const bool changed = sutFreqOffset->UserChanged();
    for (int r = grdPoints->FixedRows(); r < grdPoints->Rows(); ++r) {
        sutFreqOffset->SetValue(RowOffset(r));
        // A blank offset becomes an empty cell rather than formatted text.
        grdPoints->SetTextMatrix(r, 2, CurvePlot::IsBlank(RowOffset(r)) ? QString() : sutFreqOffset->Text());
    }
    sutFreqOffset->SetValue(value);
    sutFreqOffset->SetUserChanged(changed);
    m_offsetUnits = units;
}

// --- clipboard and the dictionary row ----------------------------------------------------------

void ctlSpectralCurveEditor::CopyDrawingToClipboard()
{
    // Cleared before the image is taken, so a null image leaves the clipboard empty instead of
    // keeping its earlier content.
    Clipboard::Clear();
    Dialogs().Beep();
    // What the screen shows of the plot: curves, axes, rulers, annotations and the controls on it.
    const QImage image = picCurves->ScreenImage();
    if (!image.isNull())
        Clipboard::SetImage(image);
}

void ctlSpectralCurveEditor::OpenDictionaryRow()
{
    if (!m_dd || !IsInfoOpen())
        return;
    SimulateLostFocus();
    m_dd->DisplayDictionary(m_curveInfo, QStringLiteral("DD_Dsp_SpectralCurve"));
    Setup();
}

void ctlSpectralCurveEditor::mousePressEvent(QMouseEvent* event)
{
    // Permission is asked only once the button and Alt match. The handled press is not passed on
    // to QWidget; other presses are.
    if (event->button() == Qt::RightButton && (event->modifiers() & Qt::AltModifier) &&
        modKavloUtilities::AllowEditDictionary()) {
        OpenDictionaryRow();
        return;
    }
    QWidget::mousePressEvent(event);
}

void ctlSpectralCurveEditor::mouseMoveEvent(QMouseEvent* event)
{
    // A move delivered to the editor itself, rather than to the plot, takes the rulers down.
    HideRulers();
    QWidget::mouseMoveEvent(event);
}
