// The "Show curve" panel: the curve of the segments for the values typed beside it.
#include "curves/ui/StdCurveForm.h"

#include <QGroupBox>

#include "controls/ui/qv7dcPickList.h"
#include "curves/ui/CurveDisplayHost.h"
#include "curves/ui/frmStdCurve.h"
#include "platform/core/VbError.h"
#include "platform/grid/FlexGrid.h"
#include "shared/DialogService.h"

// Copies the data rows, with the name from column 0 and the value from column 1.
std::vector<PreviewVariable> StdCurveForm::Variables() const
{
    std::vector<PreviewVariable> rows;
    for (int r = grdVariables->FixedRows(); r < grdVariables->Rows(); ++r)
        rows.push_back({grdVariables->TextMatrix(r, 0), grdVariables->TextMatrix(r, 1)});
    return rows;
}

void StdCurveForm::SetVariables(const std::vector<PreviewVariable>& rows)
{
    // Sizes the grid to fit exactly: three variables below one header row make four rows, and
    // surplus old rows disappear.
    grdVariables->SetRows(grdVariables->FixedRows() + int(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = grdVariables->FixedRows() + int(i);
        grdVariables->SetTextMatrix(r, 0, rows[i].name);
        grdVariables->SetTextMatrix(r, 1, rows[i].value);
    }
}

void StdCurveForm::ShowCurve()
{
    // isHidden() tells whether the frame itself was hidden. Unlike a test for visibility, it still
    // lets the curve be drawn before the dialog is on screen.
    if (fraShowCurve->isHidden())
        return;
    try {
        // The display is cleared first, so each early return below leaves it empty instead of
        // showing an outdated curve.
        ctlCurveDisplay->SetCurve(nullptr);
        ctlCurveDisplay->DrawCurve();
        // Invalid input also brings up the message of ValidateCurve(), not only an empty display.
        if (!ValidateCurve())
            return;
        const QString entity = CStr(gplEntity->Value());
        if (entity.isEmpty() || entity.contains(QLatin1String("Antenna")))
            return;
        const PreviewCurveInfo info = StdCurvePreview::CurveInfo(*m_dd, entity);
        std::vector<PreviewVariable> rows = Variables();
        const StdCurvePreview::Result result = StdCurvePreview::Build(Segments(), entity, info, rows, m_formulas);
        // Build() works on a copy of the variables. The grid is rewritten only if that copy now
        // differs from what the grid holds.
        if (rows != Variables())
            SetVariables(rows);
        if (result.outcome != StdCurvePreview::Outcome::Drawn)
            return;
        ctlCurveDisplay->SetAssumeSymmetric(false);
        ctlCurveDisplay->SetCurve(&result.curve);
        ctlCurveDisplay->DrawCurve();
    } catch (const VbError& e) {
        Dialogs().MsgBox(e.Description(), vbCritical | vbOKOnly);
    }
}

void StdCurveForm::VariablesMouseMove()
{
    // Cleared first, so that the header and the space outside the rows show no tip. A symbol
    // without a description gives an empty tip as well.
    grdVariables->setToolTip(QString());
    const int r = grdVariables->MouseRow();
    if (IsDataRow(*grdVariables, r))
        grdVariables->setToolTip(m_symbolDescriptions.value(grdVariables->TextMatrix(r, 0)));
}
