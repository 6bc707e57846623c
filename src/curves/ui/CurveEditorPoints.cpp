// The curve editor's point grid and items: rows and their changed marks, the item states and the
// focus rules, "Add Point", "Delete Point", maximum mode, the items' change handlers, the
// validation before the host stores the curve, and the scale controls.
#include "curves/ui/CurveEditor.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QScopeGuard>
#include <cmath>

#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcClassification.h"
#include "controls/ui/qv7dcPickList.h"
#include "controls/ui/qv7dcTextBox.h"
#include "dictionary/RecordsetAccess.h"
#include "platform/canvas/PlotSurface.h"
#include "platform/grid/FlexGrid.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

using CurvePlot::IsBlank;

// Keeps a curve's points in grdPoints and moves the current one in and out of the entry items. A
// user's edit goes from the item's handler into the current row, then through UpdateItemStates and
// DrawCurve, and MarkChanged records it. Form copies rows and header items into one CurveForm, on
// which CurveEditorRules decides validity and item states. The text colour of a grid cell doubles
// as that value's changed mark. Adding, deleting and the state update raise m_holdPointFollow
// while they move rows, so the grid's row signal does not reload the items halfway.
bool ctlSpectralCurveEditor::IsDataRow(int row) const
{
    return grdPoints->FixedRows() <= row && row < grdPoints->Rows();
}

// Column 0 holds the raw offset, whatever unit column 2 shows. A cell without a number reads as
// CurvePlot::Blank(), so an offset of 0 stays a real offset.
double ctlSpectralCurveEditor::RowOffset(int row) const
{
    const Variant v = grdPoints->Cell(FlexGrid::CellData, row, 0);
    return IsEmpty(v) || IsNull(v) ? CurvePlot::Blank() : CDbl(v);
}

double ctlSpectralCurveEditor::RowValue(int row) const
{
    const Variant v = grdPoints->Cell(FlexGrid::CellData, row, 1);
    return IsEmpty(v) || IsNull(v) ? CurvePlot::Blank() : CDbl(v);
}

// Writes the raw offset to column 0 and its display text to column 2. sutFreqOffset itself does
// the formatting, so its value and changed mark are saved first and put back after; without that,
// filling a row would replace what the user sees in the item.
void ctlSpectralCurveEditor::SetRowOffset(int row, double offset, bool changed)
{
    grdPoints->SetCell(FlexGrid::CellData, row, 0, Variant(offset));
    grdPoints->SetTextMatrix(row, 0, CurvePlot::ScaleValueText(offset));
    const double keep = sutFreqOffset->Value();
    const bool keepChanged = sutFreqOffset->UserChanged();
    sutFreqOffset->SetValue(offset);
    grdPoints->SetTextMatrix(row, 2, IsBlank(offset) ? QString() : sutFreqOffset->Text());
    sutFreqOffset->SetValue(keep);
    sutFreqOffset->SetUserChanged(keepChanged);
    // The colour is set for a change and otherwise left alone: false does not clear an earlier
    // mark.
    if (changed)
        grdPoints->SetCell(FlexGrid::CellForeColor, row, 2, Variant(m_modifiedTextColor));
}

// Works as SetRowOffset does, but formats through ValueText and its hidden sutGainConverter, so
// sutGain needs no saving and restoring.
void ctlSpectralCurveEditor::SetRowValue(int row, double value, bool changed)
{
    grdPoints->SetCell(FlexGrid::CellData, row, 1, Variant(value));
    grdPoints->SetTextMatrix(row, 1, CurvePlot::ScaleValueText(value));
    grdPoints->SetTextMatrix(row, 3, ValueText(Variant(value)));
    if (changed)
        grdPoints->SetCell(FlexGrid::CellForeColor, row, 3, Variant(m_modifiedTextColor));
}

// New rows go below the last one and start unmarked. With one header row and two points Rows() is
// 3, so the new point lands in row 3, the index returned.
int ctlSpectralCurveEditor::AppendRow(double offset, double value)
{
    const int row = grdPoints->Rows();
    grdPoints->SetRows(row + 1);
    SetRowOffset(row, offset, false);
    SetRowValue(row, value, false);
    return row;
}

// Null, empty and "" all become the items' blank value, which keeps a missing number apart from 0.
// BlankToNull is the way back.
double ctlSpectralCurveEditor::ToNumber(const Variant& v) const
{
    if (IsNull(v) || IsEmpty(v) || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
        return sutFreqConstant->BlankValue();
    return CDbl(v);
}

Variant ctlSpectralCurveEditor::BlankToNull(double x) const
{
    if (IsBlank(x))
        return Null();
    return Variant(x);
}

// Passes the level through the hidden sutGainConverter, so this const method changes that
// control's value but nothing on show. A blank level gives an empty text, which
// SelectFirstIncompleteRow takes as a gap in the row.
QString ctlSpectralCurveEditor::ValueText(const Variant& v) const
{
    const double x = ToNumber(v);
    if (IsBlank(x))
        return QString();
    sutGainConverter->SetValue(x);
    return sutGainConverter->Text();
}

qint32 ctlSpectralCurveEditor::ChangeColour(bool changed) const
{
    return changed ? m_modifiedTextColor : m_unmodifiedTextColor;
}

bool ctlSpectralCurveEditor::IsChangedColour(qint32 colour) const { return colour == m_modifiedTextColor; }

// Takes a snapshot for CurveEditorRules with the rows renumbered from 0: with one fixed row, grid
// row 3 becomes rows[2] and currentRow 2. isVisibleTo(this) asks whether an item would show inside
// the editor, so the answers are the same while the editor itself is still hidden.
CurveEditorRules::CurveForm ctlSpectralCurveEditor::Form() const
{
    CurveEditorRules::CurveForm f;
    f.peakMethod = InfoText(QStringLiteral("PeakMethod"));
    f.peakValueAssumed = InfoFlag(QStringLiteral("PeakValueAssumed"));
    f.peakValueAssumedNull = InfoIsNull(QStringLiteral("PeakValueAssumed"));
    f.allowEmptyCurve = InfoFlag(QStringLiteral("AllowEmptyCurve"));
    f.msrCalcVisible = fplMsrCalc->isVisibleTo(this);
    f.msrCalcText = fplMsrCalc->Text();
    f.maximumVisible = chkMaximum->isVisibleTo(this);
    f.maximumTicked = chkMaximum->isChecked();
    f.gain = sutGain->Value();
    f.harmonicText = fplHarmonicNum->Text();
    f.fxText = gtbFreqFactor->Text();
    f.fk = sutFreqConstant->Value();
    for (int r = grdPoints->FixedRows(); r < grdPoints->Rows(); ++r)
        f.rows.append({RowOffset(r), RowValue(r)});
    // No current point is passed as -1, since 0 is the first point.
    f.currentRow = IsDataRow(grdPoints->Row()) ? grdPoints->Row() - grdPoints->FixedRows() : -1;
    return f;
}

bool ctlSpectralCurveEditor::IsValidPoint(int row) const
{
    return CurveEditorRules::IsValidPoint(Form(), row - grdPoints->FixedRows());
}

bool ctlSpectralCurveEditor::HasAValidPoint() const { return CurveEditorRules::HasAValidPoint(Form()); }

bool ctlSpectralCurveEditor::IsValidCurve(QString& message) const
{
    return CurveEditorRules::IsValidCurve(Form(), message);
}

bool ctlSpectralCurveEditor::Validate(QString& message) { return IsValidCurve(message); }

// The enabled state of the Reset button is the change flag: MarkChanged reports to m_classPicks,
// which was given that button in BuildControls.
bool ctlSpectralCurveEditor::CurveChanged() const { return cmdCancel->isEnabled(); }

bool ctlSpectralCurveEditor::SimulateLostFocus()
{
    gtbFreqFactor->SimulateLostFocus();
    sutFreqConstant->SimulateLostFocus();
    sutFreqOffset->SimulateLostFocus();
    sutGain->SimulateLostFocus();
    sutScale->SimulateLostFocus();
    return false;
}

void ctlSpectralCurveEditor::MarkChanged()
{
    m_classPicks.Changed();
}

// Fills the level and offset items from a row and turns each cell's colour back into the item's
// changed mark. A row that holds no point leaves the items as they are.
void ctlSpectralCurveEditor::LoadPointIntoItems(int row)
{
    if (!IsDataRow(row))
        return;
    sutGain->SetValue(RowValue(row));
    sutGain->SetUserChanged(IsChangedColour(CLng(grdPoints->Cell(FlexGrid::CellForeColor, row, 3))));
    sutFreqOffset->SetValue(RowOffset(row));
    sutFreqOffset->SetUserChanged(IsChangedColour(CLng(grdPoints->Cell(FlexGrid::CellForeColor, row, 2))));
}

void ctlSpectralCurveEditor::ShowCurrentPoint()
{
    LoadPointIntoItems(grdPoints->Row());
    UpdateItemStates();
    DrawCurve();
}

// Setting the row that is already current gives the AfterRowColChange handler no new row to
// follow, so that case shows the point directly.
void ctlSpectralCurveEditor::MakeCurrentPoint(int row)
{
    if (row != grdPoints->Row())
        grdPoints->SetRow(row);  // the grid's change of row shows the point
    else
        ShowCurrentPoint();
}

// Derives the harmonic number from the factor: "3" gives 3, "2.7" is cut to 2, and "1", "0" or an
// empty text clear the number.
void ctlSpectralCurveEditor::SyncHarmonicNumber()
{
    const QString fx = gtbFreqFactor->Text().trimmed();
    const double whole = std::trunc(Val(fx));
    if (!fx.isEmpty() && whole >= 2)
        fplHarmonicNum->setValue(QString::number(int(whole)));
    else
        fplHarmonicNum->setText(QString());
}

// Brings the rows and header items into line with the configuration and the maximum box, then
// applies what CurveEditorRules finds visible and enabled. The data is settled before Form() takes
// its snapshot, since the rules judge it as it stands at that moment. In maximum mode rows are
// removed, so a row index from before the call may no longer be valid.
void ctlSpectralCurveEditor::UpdateItemStates()
{
    if (!IsInfoOpen())
        return;
    const QString p = InfoText(QStringLiteral("PeakMethod"));
    // The rows it moves are shown by what follows here, not point by point.
    ++m_holdPointFollow;
    const auto release = qScopeGuard([this] { --m_holdPointFollow; });
    if (chkMaximum->isChecked()) {
        if (!IsDataRow(grdPoints->Row()) && grdPoints->Rows() > grdPoints->FixedRows())
            grdPoints->SetRow(grdPoints->Rows() - 1);
        // A maximum curve without a row gets one, so that a typed level is kept.
        if (!IsDataRow(grdPoints->Row())) {
            AppendRow(CurvePlot::Blank(), sutGain->Value());
            grdPoints->SetRow(grdPoints->Rows() - 1);
        }
        const int current = grdPoints->Row();
        // A maximum curve keeps just its current row. Deleting from the bottom up leaves the
        // indexes still to be visited unchanged; going down from the top would skip the row that
        // moves up.
        for (int r = grdPoints->Rows() - 1; r >= grdPoints->FixedRows(); --r)
            if (r != current)
                grdPoints->RemoveItem(r);
        // The kept row is now the first data row. Its offset is 0 in the grid, but
        // BuildCurveFromEditor hands it out as Null.
        const int row = grdPoints->FixedRows();
        grdPoints->SetRow(row);
        grdPoints->SetCell(FlexGrid::CellData, row, 0, Variant(0.0));
        grdPoints->SetTextMatrix(row, 0, QStringLiteral("0"));
        grdPoints->SetTextMatrix(row, 2, QStringLiteral("0"));
        sutFreqConstant->SetValue(sutFreqConstant->BlankValue());
        gtbFreqFactor->setText(p == QLatin1String("Absolute") ? QStringLiteral("0") : QStringLiteral("1"));
        fplHarmonicNum->setText(QString());
    } else {
        const QString defaultPeak = InfoText(QStringLiteral("DefaultPeak"));
        if (p != QLatin1String("Constant") && p != QLatin1String("Absolute")) {
            if (gtbFreqFactor->Text().isEmpty() && !defaultPeak.isEmpty())
                gtbFreqFactor->setText(defaultPeak);
            // Such a curve hides its frequency constant: left blank (as maximum mode leaves it),
            // no point of the curve would count and the curve could never be stored.
            if (IsBlank(sutFreqConstant->Value())) {
                sutFreqConstant->SetValue(0);
                // HideRulers writes m_savedFreqConstant back into the item, so it has to follow
                // the 0 set here.
                m_savedFreqConstant = 0;
            }
        } else if (IsBlank(sutFreqConstant->Value()) && !defaultPeak.isEmpty()) {
            sutFreqConstant->SetValue(Val(defaultPeak));
        }
        // Runs after the factor may have been filled from the default, so number and factor agree.
        SyncHarmonicNumber();
    }
    CurveEditorRules::ItemStateInput in;
    in.form = Form();
    in.readOnly = m_readOnly;
    in.maximumEnabled = InfoFlag(QStringLiteral("MaximumEnabled"));
    in.valueEnabled = InfoFlag(QStringLiteral("ValueEnabled"));
    in.offsetEnabled = InfoFlag(QStringLiteral("OffsetEnabled"));
    in.useMouse = m_useMouse;
    const CurveEditorRules::ItemStates s = CurveEditorRules::ComputeItemStates(in);
    grdPoints->setVisible(s.gridVisible);
    const auto apply = [](QWidget* w, const CurveEditorRules::ItemState& st) {
        w->setVisible(st.visible);
        w->setEnabled(st.enabled);
    };
    apply(cmdDeletePoint, s.deletePoint);
    apply(cmdAddPoint, s.addPoint);
    apply(fplHarmonicNum, s.harmonic);
    apply(chkMaximum, s.maximum);
    apply(sutGain, s.gain);
    apply(gtbFreqFactor, s.factor);
    apply(sutFreqConstant, s.constant);
    apply(sutFreqOffset, s.offset);
    apply(chkBothXY, s.bothXY);
    linBothXY->setVisible(s.bothXY.visible);
}

// Takes the first item in the list that is empty and usable; if none is empty, the second half
// offers the first usable one. A focus already inside one of the five entry items, or inside a
// child of one, stays where it is.
void ctlSpectralCurveEditor::FocusFirstEmptyItem()
{
    if (m_loading)
        return;
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* w : {static_cast<QWidget*>(sutFreqOffset), static_cast<QWidget*>(sutGain),
                       static_cast<QWidget*>(gtbFreqFactor), static_cast<QWidget*>(fplHarmonicNum),
                       static_cast<QWidget*>(sutFreqConstant)})
        if (focus && (focus == w || w->isAncestorOf(focus)))
            return;
    const auto usable = [this](QWidget* w) { return w->isEnabled() && w->isVisibleTo(this); };
    const QList<std::pair<QWidget*, bool>> order = {
        {fplHarmonicNum, fplHarmonicNum->Text().isEmpty() && usable(fplHarmonicNum)},
        {gtbFreqFactor, gtbFreqFactor->Text().isEmpty() && usable(gtbFreqFactor)},
        {sutFreqConstant, IsBlank(sutFreqConstant->Value()) && usable(sutFreqConstant)},
        {sutFreqOffset, IsBlank(sutFreqOffset->Value()) && sutFreqOffset->isEnabled()},
        {sutGain, IsBlank(sutGain->Value()) && sutGain->isEnabled()},
        {gtbFreqFactor, usable(gtbFreqFactor)},
        {sutFreqOffset, sutFreqOffset->isEnabled()},
        {sutGain, sutGain->isEnabled()},
        {sutFreqConstant, usable(sutFreqConstant)},
        {fplHarmonicNum, usable(fplHarmonicNum)},
        {fplMsrCalc, usable(fplMsrCalc)}};
    for (const auto& [w, take] : order)
        if (take) {
            Utilities::TrySetFocus(w);
            return;
        }
}

// Unlike FocusFirstEmptyItem, it moves the focus out of an item that is already filled. When no
// listed item is both empty and usable, it looks for a row with a gap, makes that the current
// point and lets FocusFirstEmptyItem choose.
void ctlSpectralCurveEditor::FocusNextRequiredItem()
{
    if (m_loading)
        return;
    const auto usable = [this](QWidget* w) { return w->isEnabled() && w->isVisibleTo(this); };
    const QList<std::pair<QWidget*, bool>> order = {
        {fplMsrCalc, fplMsrCalc->Text().isEmpty() && usable(fplMsrCalc)},
        {fplHarmonicNum, fplHarmonicNum->Text().isEmpty() && usable(fplHarmonicNum)},
        {gtbFreqFactor, gtbFreqFactor->Text().isEmpty() && usable(gtbFreqFactor)},
        {sutFreqConstant, IsBlank(sutFreqConstant->Value()) && usable(sutFreqConstant)},
        {sutFreqOffset, IsBlank(sutFreqOffset->Value()) && sutFreqOffset->isEnabled()},
        {sutGain, IsBlank(sutGain->Value()) && sutGain->isEnabled()}};
    for (const auto& [w, take] : order)
        if (take) {
            Utilities::TrySetFocus(w);
            return;
        }
    SelectFirstIncompleteRow();
    FocusFirstEmptyItem();
}

// Tests the texts of every column, the hidden ones included, and stops at the first visible row
// with an empty one. When no row has a gap, the current point stays.
void ctlSpectralCurveEditor::SelectFirstIncompleteRow()
{
    for (int r = grdPoints->FixedRows(); r < grdPoints->Rows(); ++r) {
        if (grdPoints->RowHidden(r))
            continue;
        for (int c = 0; c < grdPoints->Cols(); ++c)
            if (grdPoints->TextMatrix(r, c).isEmpty()) {
                MakeCurrentPoint(r);
                return;
            }
    }
}

void ctlSpectralCurveEditor::AddPointClick()
{
    // The new point takes the current row's place and pushes that one down. With no current row it
    // goes to the top visible row, or to the end of a grid without points.
    int at = IsDataRow(grdPoints->Row()) ? grdPoints->Row() : grdPoints->TopRow();
    if (!IsDataRow(at))
        at = grdPoints->Rows();
    // Worked out before the row is inserted, so the form holds the old points alone.
    const double offset =
        CurveEditorRules::AddedPointOffset(Form(), ToNumber(Variant(InfoText(QStringLiteral("DefaultOffset")))));
    ++m_holdPointFollow;  // the new point is shown below, once its values are in
    const auto release = qScopeGuard([this] { --m_holdPointFollow; });
    grdPoints->AddItem(QString(), at);
    sutFreqOffset->SetValue(offset);
    // The row takes the value as the item returns it, so grid and item agree.
    SetRowOffset(at, sutFreqOffset->Value(), false);
    sutGain->SetValue(ToNumber(Variant(InfoText(QStringLiteral("DefaultValue")))));
    SetRowValue(at, sutGain->Value(), false);
    grdPoints->SetRow(at);
    cmdDeletePoint->setEnabled(true);
    UpdateItemStates();
    LoadPointIntoItems(at);
    FocusFirstEmptyItem();
    DrawCurve();
    MarkChanged();
}

void ctlSpectralCurveEditor::DeletePointClick()
{
    if (!IsDataRow(grdPoints->Row()))
        return;
    ++m_holdPointFollow;  // the point left current is shown below
    const auto release = qScopeGuard([this] { --m_holdPointFollow; });
    grdPoints->RemoveItem(grdPoints->Row());
    // A missing or hidden current row is replaced by the top visible one, and failing that by the
    // last data row. With no points left there is no current point, and LoadPointIntoItems does
    // nothing.
    const int current = grdPoints->Row();
    if ((!IsDataRow(current) || grdPoints->RowHidden(current)) && IsDataRow(grdPoints->TopRow()))
        grdPoints->SetRow(grdPoints->TopRow());
    else if (!IsDataRow(current) && grdPoints->Rows() > grdPoints->FixedRows())
        grdPoints->SetRow(grdPoints->Rows() - 1);
    // The point left current shows highlighted in the grid, as in the items and on the plot.
    if (IsDataRow(grdPoints->Row()))
        grdPoints->Select(grdPoints->Row(), grdPoints->Col());
    const int minimum = InfoFlag(QStringLiteral("AllowEmptyCurve")) ? 0 : 1;
    cmdDeletePoint->setEnabled(grdPoints->Rows() - grdPoints->FixedRows() > minimum);
    UpdateItemStates();
    LoadPointIntoItems(grdPoints->Row());
    FocusFirstEmptyItem();
    DrawCurve();
    MarkChanged();
}

// Ticking the box makes UpdateItemStates cut the grid to one row. Unticking does not bring the
// other points back; Reset reloads the stored ones.
void ctlSpectralCurveEditor::MaximumClick()
{
    MarkChanged();
    UpdateItemStates();
    FocusNextRequiredItem();
    DrawCurve();
}

void ctlSpectralCurveEditor::GainChanged(double newValue)
{
    // A level whose text comes out as "undefined" becomes blank in the item and in the row, so it
    // counts as missing and not as a number.
    if (ValueText(Variant(newValue)) == QLatin1String("undefined")) {
        sutGain->SetValue(sutGain->BlankValue());
        newValue = sutGain->BlankValue();
    }
    const int row = grdPoints->Row();
    if (IsDataRow(row)) {
        // Passing true colours the cell, which LoadPointIntoItems reads as the changed mark when
        // the user returns to this point.
        SetRowValue(row, newValue, true);
        if (AnyPointOutsideView())
            AutoScale();
        UpdateItemStates();
        DrawCurve();
    }
    MarkChanged();
}

void ctlSpectralCurveEditor::OffsetChanged(double newValue)
{
    const int row = grdPoints->Row();
    if (IsDataRow(row)) {
        const bool changed = sutFreqOffset->UserChanged();
        // The value passes through the item and the row gets what Value() returns. The changed
        // mark is saved and put back around SetValue.
        sutFreqOffset->SetValue(newValue);
        sutFreqOffset->SetUserChanged(changed);
        SetRowOffset(row, sutFreqOffset->Value(), true);
        if (AnyPointOutsideView())
            AutoScale();
        UpdateItemStates();
        DrawCurve();
    }
    MarkChanged();
}

void ctlSpectralCurveEditor::FactorChanged()
{
    if (AnyPointOutsideView())
        AutoScale();
    UpdateItemStates();
    DrawCurve();
    MarkChanged();
}

void ctlSpectralCurveEditor::ConstantChanged(double newValue)
{
    // Saved for HideRulers, which puts this value back into the item when the rulers go.
    m_savedFreqConstant = newValue;
    if (AnyPointOutsideView())
        AutoScale();
    UpdateItemStates();
    DrawCurve();
    FocusFirstEmptyItem();
    MarkChanged();
}

void ctlSpectralCurveEditor::HarmonicChanged()
{
    // The factor is set first because UpdateItemStates derives the harmonic number from it again;
    // in the other order the old number would come back. The changed mark keeps CurveToStore from
    // turning a factor that was loaded as Null back into Null.
    gtbFreqFactor->setText(CStr(fplHarmonicNum->Value()));
    gtbFreqFactor->setUserChanged(true);
    // The number gives the peak: what needs it (Add Point) is usable at once.
    UpdateItemStates();
    FocusNextRequiredItem();
    DrawCurve();
    MarkChanged();
}

// Shows the item's help text and remembers the last entry item in m_lastActiveControl, which
// RestoreFocus returns to and FkHasFocus reads. Entering the constant, or going from it straight
// to offset or level, rescales the plot, because RangeInputNow passes that focus on to the range
// arithmetic. The scale, maximum and class items change the help text alone.
void ctlSpectralCurveEditor::ItemGotFocus(QWidget* item)
{
    if (item == chkMaximum)
        txtDescription->setPlainText(chkMaximum->property("Tag").toString());
    else if (auto* d = qobject_cast<DataItemControl*>(item))
        txtDescription->setPlainText(d->Tag());
    else if (auto* u = qobject_cast<StdUnits2*>(item))
        txtDescription->setPlainText(u->Tag());
    else if (item == fplClassification)
        txtDescription->setPlainText(fplClassification->property("Tag").toString());
    if (m_loading)
        return;
    if (item == sutFreqConstant) {
        if (m_lastActiveControl != sutFreqConstant) {
            m_lastActiveControl = item;
            sutScale->SetUserChanged(false);
            AutoScale();
            DrawCurve();
        }
    } else if (item == sutFreqOffset || item == sutGain) {
        if (m_lastActiveControl != item) {
            const bool leftFk = m_lastActiveControl == sutFreqConstant;
            m_lastActiveControl = item;
            if (leftFk) {
                sutScale->SetUserChanged(false);
                AutoScale();
                DrawCurve();
            }
        }
    } else if (item == fplHarmonicNum || item == gtbFreqFactor) {
        m_lastActiveControl = item;
    }
}

void ctlSpectralCurveEditor::GridMouseDown(int button, double x, double y)
{
    if (button & 2) {
        m_mnuGrid->popup(grdPoints->mapToGlobal(QPoint(grdPoints->TwipsToPixelsX(int(x)),
                                                       grdPoints->TwipsToPixelsY(int(y)))));
        return;
    }
    // The header and the empty area give no data row, and the current point then stays.
    const int row = grdPoints->MouseRow();
    if (!IsDataRow(row))
        return;
    MakeCurrentPoint(row);
    FocusFirstEmptyItem();
}

// --- scale controls ----------------------------------------------------------------------------

void ctlSpectralCurveEditor::RestoreFocus()
{
    if (!m_loading && m_lastActiveControl)
        Utilities::TrySetFocus(m_lastActiveControl);
}

// A span marked as the user's is not recomputed on the switch, but the left end is worked out
// again for the new kind of scale.
void ctlSpectralCurveEditor::LogScaleClick()
{
    RestoreFocus();
    AutoScale();
    DrawCurve();
}

void ctlSpectralCurveEditor::AutoScaleClick()
{
    RestoreFocus();
    // Clearing the mark is what lets AutoScale replace a span set by the user.
    sutScale->SetUserChanged(false);
    AutoScale();
    DrawCurve();
}

// The span stays as typed. The left end moves when the new range shows no complete point;
// otherwise the view keeps its start.
void ctlSpectralCurveEditor::ScaleValueChanged()
{
    if (!AnyPointInView())
        m_leftOffset = ComputeLeftOffset();
    DrawCurve();
}

void ctlSpectralCurveEditor::ScaleUnitsChanged(int units)
{
    if (!HasAValidPoint())
        AutoScale();
    sutFreqOffset->SetDefaultDisplayUnits(units);
    ShowOffsetsInUnits(units);
    DrawCurve();
}

// The bar works as a zoom lever that goes back to 10. setValue(10) emits valueChanged and enters
// this method again, where m_scaleBusy stops it. The span is marked as the user's, so later edits
// do not replace it with an automatic one.
void ctlSpectralCurveEditor::ScrollScaleChanged(int value)
{
    if (m_scaleBusy || value == 1)
        return;
    m_scaleBusy = true;
    sutScale->SetValue(CurvePlot::ZoomSpan(sutScale->Value(), value));
    scrScale->setValue(10);
    sutScale->SetUserChanged(true);
    RestoreFocus();
    if (!AnyPointInView())
        m_leftOffset = ComputeLeftOffset();
    DrawCurve();
    m_scaleBusy = false;
}

void ctlSpectralCurveEditor::PanClick(bool right)
{
    RestoreFocus();
    m_leftOffset = CurvePlot::PanLeftOffset(m_leftOffset, sutScale->Value(), chkLogScale->isChecked(), right);
    DrawCurve();
}

// Ends the ruler display and takes back what the items showed meanwhile: the constant returns to
// m_savedFreqConstant with its changed mark kept, and offset and level are reloaded from the
// current row. A read-only editor restores no items. A second call returns at once.
void ctlSpectralCurveEditor::HideRulers()
{
    if (!m_rulersShown)
        return;
    linVertRuler->hide();
    linHorzRuler->hide();
    lblRulerX->hide();
    lblRulerY->hide();
    if (picDragPoint->isVisible()) {
        picDragPoint->hide();
        chkBothXY->setChecked(m_dragBothXY != 0);
    }
    m_rulersShown = false;
    if (!m_readOnly) {
        const bool changed = sutFreqConstant->UserChanged();
        sutFreqConstant->SetValue(m_savedFreqConstant);
        sutFreqConstant->SetUserChanged(changed);
        LoadPointIntoItems(grdPoints->Row());
        FocusFirstEmptyItem();
    }
    DrawCurve();
}
