// The curve editor's visible offset range: the automatic span and left end from the grid's
// points, and whether the points lie inside it. The arithmetic is CurvePlot's.
#include "curves/ui/CurveEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>

#include "controls/ui/StdUnits2.h"
#include "platform/canvas/PlotSurface.h"
#include "platform/grid/FlexGrid.h"

// Works out which stretch of frequency the plot shows. RangeInputNow gathers offsets, constant,
// span and kind of scale for CurvePlot, AutoScale puts the answers into sutScale and m_leftOffset,
// and the two view tests tell the handlers when a new range is needed. The span is set before the
// left end, whose input contains it.
bool ctlSpectralCurveEditor::FkHasFocus() const { return m_lastActiveControl == sutFreqConstant; }

// Rounds a span to what the user would read: the hidden converter formats it with the three
// significant digits set in Setup, and the text is read back. An unreadable or zero text returns
// raw, so the span does not collapse to 0.
double ctlSpectralCurveEditor::ShownSpan(double raw) const
{
    sutFreqConverter->SetValue(sutFreqOffset->ConvertValue(raw, sutFreqOffset->ProgrammerUnits(),
                                                           sutFreqConverter->ProgrammerUnits(), 2));
    bool ok = false;
    const double shown = sutFreqConverter->Text().toDouble(&ok);
    if (!ok || shown == 0)
        return raw;
    return sutFreqConverter->ConvertValue(shown, sutFreqConverter->Units(), sutFreqConverter->ProgrammerUnits(), 2);
}

CurvePlot::RangeInput ctlSpectralCurveEditor::RangeInputNow() const
{
    CurvePlot::RangeInput in;
    // Rows with an offset count even while their level is still blank.
    for (int r = grdPoints->FixedRows(); r < grdPoints->Rows(); ++r)
        if (!CurvePlot::IsBlank(RowOffset(r)))
            in.offsets.append(RowOffset(r));
    in.log = chkLogScale->isChecked();
    in.fkFocus = FkHasFocus();
    in.savedFk = m_savedFreqConstant;
    in.fk = sutFreqConstant->Value();
    in.span = sutScale->Value();
    in.displayUnit = sutScale->ConvertValue(1, sutScale->Units(), sutScale->ProgrammerUnits(), 2);
    in.shown = [this](double raw) { return ShownSpan(raw); };
    return in;
}

double ctlSpectralCurveEditor::ComputeAutoSpan() const { return CurvePlot::EditorAutoSpan(RangeInputNow()); }

double ctlSpectralCurveEditor::ComputeLeftOffset() const { return CurvePlot::EditorLeftOffset(RangeInputNow()); }

void ctlSpectralCurveEditor::AutoScale()
{
    if (!sutScale->UserChanged())
        sutScale->SetValue(ComputeAutoSpan());
    // A linear scale is capped at kFreqCap, a span typed by the user included; a log scale is not.
    if (!chkLogScale->isChecked() && sutScale->Value() > CurvePlot::kFreqCap)
        sutScale->SetValue(CurvePlot::kFreqCap);
    m_leftOffset = ComputeLeftOffset();
}

namespace {
// Whether some complete point lies outside (or strictly inside) the linear reading of the range.
template <typename Test>
bool AnyCompletePoint(int first, int last, const Test& test)
{
    for (int r = first; r < last; ++r)
        if (test(r))
            return true;
    return false;
}
}  // namespace

// A point on the edge is neither outside here nor in view in AnyPointInView: with left end 0, span
// 100 and constant 0, a point at 100 gives false in both.
bool ctlSpectralCurveEditor::AnyPointOutsideView() const
{
    if (chkMaximum->isChecked())
        return false;
    const double fk = sutFreqConstant->Value(), right = m_leftOffset + sutScale->Value();
    const CurveEditorRules::CurveForm form = Form();
    return AnyCompletePoint(0, int(form.rows.size()), [&](int i) {
        const double o = form.rows.at(i).offset + fk;
        return CurveEditorRules::IsValidPoint(form, i) && (o < m_leftOffset || o > right);
    });
}

bool ctlSpectralCurveEditor::AnyPointInView() const
{
    if (chkMaximum->isChecked())
        return true;
    const double fk = sutFreqConstant->Value(), right = m_leftOffset + sutScale->Value();
    const CurveEditorRules::CurveForm form = Form();
    return AnyCompletePoint(0, int(form.rows.size()), [&](int i) {
        const double o = form.rows.at(i).offset + fk;
        return CurveEditorRules::IsValidPoint(form, i) && o > m_leftOffset && o < right;
    });
}
