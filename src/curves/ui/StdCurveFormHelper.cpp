// The expression helper that follows the current segment cell, the events of the curve name, the
// entity pick list and the grids, the switch to another curve and the exchange of two rows.
#include "curves/ui/StdCurveForm.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcGenericDBPickList.h"
#include "controls/ui/qv7dcPickList.h"
#include "controls/ui/qv7dcTextBox.h"
#include "curves/ui/frmStdCurve.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/grid/FlexGrid.h"
#include "shared/DialogService.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

namespace {

// How the helper is set up for one segment column: which pick list it loads, where the cell's text
// appears and which constants can be inserted.
struct HelperColumn {
    const char* list;
    const char* label;
    bool showCell;        // the pick list shows the cell's text
    const char* constant; // the kind of constant offered, nullptr: none
    // The cell's text goes to the formula box, which may then be edited.
    bool formula;
};

// Returns null for a column number outside the segment columns, such as -1 when no cell is
// current; the caller then empties and disables the helper. The entries are static, so the
// returned pointers stay valid.
const HelperColumn* HelperFor(int col)
{
    static const HelperColumn formula{"StdCurveFormulaPickList", "Symbols: ", false, "Frequency", true};
    static const HelperColumn xOp{"StdCurveXOperatorPickList", "Operator: ", true, nullptr, false};
    static const HelperColumn xVar{"StdCurveXVariablePickList", "X Variable:  ", true, nullptr, false};
    static const HelperColumn yVar{"StdCurveYVariablePickList", "Y Variable:  ", true, nullptr, false};
    static const HelperColumn yOp{"StdCurveYOperatorPickList", "Operator: ", true, nullptr, false};
    static const HelperColumn y{"StdCurveFormulaPickList", "Symbols: ", false, "Gain/Loss", true};
    static const HelperColumn severity{"SeverityPickList", "Severity:", true, nullptr, false};
    switch (col) {
    case StdCurveColumn::XLow:
    case StdCurveColumn::XHigh: return &formula;
    case StdCurveColumn::XLowOp:
    case StdCurveColumn::XHighOp: return &xOp;
    case StdCurveColumn::XVariable: return &xVar;
    case StdCurveColumn::YVariable: return &yVar;
    case StdCurveColumn::YOp: return &yOp;
    case StdCurveColumn::Y: return &y;
    case StdCurveColumn::Severity: return &severity;
    default: return nullptr;
    }
}

}  // namespace

// Fills the helper for one cell in a fixed order: pick list, kind of constant, formula box, then
// the units and buttons that depend on them. A row that isn't a data row, or a negative column,
// counts as an empty cell.
void StdCurveForm::SetupExpressionHelper(int row, int col)
{
    const QString cell = IsDataRow(*grdSegments, row) && col >= 0 ? grdSegments->TextMatrix(row, col) : QString();
    const HelperColumn* h = HelperFor(col);
    gplPickList->setControlEnabled(h != nullptr);
    if (h) {
        // Columns differ in their lists, so the list is loaded before the cell's text is put into
        // the control.
        m_dd->SetupPickListControl(gplPickList, QString::fromLatin1(h->list));
        gplPickList->setLabel(QString::fromLatin1(h->label));
        gplPickList->setText(h->showCell ? cell : QString());
    } else {
        gplPickList->setText(QString());
    }
    gdbplConstantKind->setControlEnabled(h && h->constant);
    if (h && h->constant) {
        // An X limit is an angle when its segment's X variable is "deg", and a frequency
        // otherwise. The Y value column keeps "Gain/Loss" whatever the X variable is.
        const bool angle = col == StdCurveColumn::XLow || col == StdCurveColumn::XHigh
                               ? grdSegments->TextMatrix(row, StdCurveColumn::XVariable) == u"deg"
                               : false;
        gdbplConstantKind->setText(angle ? QStringLiteral("Angle") : QString::fromLatin1(h->constant));
    }
    const bool formula = h && h->formula;
    // A read-only curve still shows its formula, but the box stays shut. This uses m_readOnly, so
    // the read-only rule must be applied before the helper is filled.
    gtbFormula->setControlEnabled(formula && !m_readOnly);
    gtbFormula->setText(formula ? cell : QString());
    gplPickList->setUnmodifiedColor(m_unmodifiedColor);
    gplPickList->setModifiedValidColor(kModifiedColor);
    cmdAddPickListToFormula->setEnabled(gplPickList->Enabled());
    sutConstant->SetEnabled(gdbplConstantKind->Enabled());
    // Runs after the kind of constant has been set above, since the units are looked up from that
    // kind.
    SetupConstantUnits();
    cmdAddConstantToFormula->setEnabled(sutConstant->Enabled());
    gplPickList->Refresh();
    gtbFormula->Refresh();
    // Focus goes to the formula box when it is open, ready for typing. If the box is shut or
    // doesn't take the focus, the helper's frame gets it instead.
    if (!(gtbFormula->Enabled() && Utilities::TrySetFocus(gtbFormula)))
        Utilities::TrySetFocus(fraExpressionHelper);
}

// The pick list follows the current entity, and the preview is redrawn because ShowCurve() draws
// for the entity shown in that list.
void StdCurveForm::ShowEntityCell(int row, int col)
{
    gplEntity->setText(IsDataRow(*grdEntities, row) ? grdEntities->TextMatrix(row, std::max(0, col)) : QString());
    // The text came from the grid and not from the user, so it must not count as an edit.
    gplEntity->setUserChanged(false);
    ShowCurve();
}

void StdCurveForm::CurveNameTyped()
{
    QString text = gdbplCurveName->Text();
    // The semicolons are taken out after the message, and the rest of the name stays in the box.
    if (text.contains(u';')) {
        Dialogs().MsgBox(QStringLiteral("Semicolons (;) are not allowed in a Standard Curve name."),
                         vbExclamation | vbOKOnly);
        text.remove(u';');
        gdbplCurveName->setText(text);
    }
    m_curveName = text;
    // A name of another stored curve chooses that curve; any other name is this curve's.
    const qint32 named = CLng(Val(gdbplCurveName->GetValueByFieldName(QStringLiteral("StdCurveID"))));
    // m_loadedName is the name CurveSwitch() goes back to. If curve 7 is loaded as A and B is
    // typed, which no stored curve has, the ID is 0 and B becomes its name. If curve 9 is picked,
    // the name stays A, so curve 7 can still be saved or restored under it.
    if (named == 0 || named == m_curveID)
        m_loadedName = text;
}

// Leaves the current curve for the one chosen in the name box, after offering to save pending
// changes. Answering No drops them; Cancel or a failed save keeps the current curve.
void StdCurveForm::CurveSwitch()
{
    // A cancelled chooser chose nothing, also when the box holds a new name for this curve.
    if (m_inSwitch || gdbplCurveName->Cancel())
        return;
    const qint32 newID = CLng(Val(gdbplCurveName->GetValueByFieldName(QStringLiteral("StdCurveID"))));
    if (newID == m_curveID)
        return;
    // Blocks a second switch while the message boxes are open and the name box is being rewritten.
    // Each way out from here has to clear the flag, either through restore() or just before
    // Setup().
    m_inSwitch = true;
    // The curve being edited stays, with the name it had.
    const auto restore = [this] {
        gdbplCurveName->setText(m_loadedName);
        m_curveName = m_loadedName;
        m_inSwitch = false;
    };
    // The enabled state of OK doubles as the mark for unsaved changes: Setup() clears it and
    // EnableOK() sets it.
    if (cmdOK->isEnabled() && !m_readOnly) {
        const int answer = Dialogs().MsgBox(QStringLiteral("Changes are pending to curve ") + m_loadedName +
                                                QStringLiteral("\r\n\r\nSave?"),
                                            vbYesNoCancel);
        if (answer == vbCancel) {
            restore();
            return;
        }
        if (answer == vbYes) {
            // The curve being left keeps its own key and the name it was loaded or typed with;
            // the name box already shows the chosen curve.
            const QString chosenText = gdbplCurveName->Text();
            // ValidateCurve() and Contents() both read the name from the box. Without this
            // exchange the old curve would be checked and saved under the name of the chosen one.
            gdbplCurveName->setText(m_loadedName);
            const bool valid = ValidateCurve();
            const qint32 stored = valid ? Store().Save(m_curveID, Contents()) : 0;
            gdbplCurveName->setText(chosenText);
            // Zero means that the curve was invalid or wasn't stored. The switch is given up, so
            // the edits remain in the dialog.
            if (stored == 0) {
                restore();
                return;
            }
        }
    }
    // Set before Setup(), which loads whatever curve m_curveID names.
    m_curveID = newID;
    m_curveName = gdbplCurveName->GetValueByFieldName(QStringLiteral("Name"));
    m_inSwitch = false;
    Setup();
}

// Writes the pick list's text to the current entity row at once; entities need no Apply step.
void StdCurveForm::EntityChanged()
{
    const int r = grdEntities->Row();
    if (!IsDataRow(*grdEntities, r))
        return;
    grdEntities->SetTextMatrix(r, 0, gplEntity->Text());
    grdEntities->SetCell(FlexGrid::CellForeColor, r, 0, qint32(kModifiedColor));
    EnableOK();
    ShowCurve();
}

void StdCurveForm::ShowHelperChoice()
{
    const bool helper = optExpressionHelper->isChecked();
    // Visibility is settled before Arrange(), because ShowCurve() draws nothing while its frame is
    // hidden.
    fraShowCurve->setVisible(!helper);
    fraExpressionHelper->setVisible(helper);
    Arrange();  // also redraws the preview when it is shown
    // The curve shown may need more room than the display had before it (its axis titles).
    if (!helper)
        GrowForPreview();
}

// Exchanges text and both colours cell by cell, so a modified cell keeps its colour when its
// segment moves. The values of row1 are held back first, as they are overwritten before row2 is
// filled.
void StdCurveForm::SwapGridRows(FlexGrid& grid, int row1, int row2)
{
    for (int c = 0; c < grid.Cols(); ++c) {
        const QString text = grid.TextMatrix(row1, c);
        const Variant back = grid.Cell(FlexGrid::CellBackColor, row1, c);
        const Variant fore = grid.Cell(FlexGrid::CellForeColor, row1, c);
        grid.SetTextMatrix(row1, c, grid.TextMatrix(row2, c));
        grid.SetCell(FlexGrid::CellBackColor, row1, c, grid.Cell(FlexGrid::CellBackColor, row2, c));
        grid.SetCell(FlexGrid::CellForeColor, row1, c, grid.Cell(FlexGrid::CellForeColor, row2, c));
        grid.SetTextMatrix(row2, c, text);
        grid.SetCell(FlexGrid::CellBackColor, row2, c, back);
        grid.SetCell(FlexGrid::CellForeColor, row2, c, fore);
    }
    // Row heights aren't exchanged with the contents, so they are fitted again. The previous mode
    // is put back because other AutoSize() calls, such as the one in Apply(), rely on the mode
    // already set.
    const int mode = grid.AutoSizeMode();
    grid.SetAutoSizeMode(FlexGrid::AutoSizeRowHeight);
    grid.AutoSize(0, grid.Cols() - 1);
    grid.SetAutoSizeMode(mode);
}
