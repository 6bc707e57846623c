// The editing commands: entities, segments, Apply, inserting symbols and constants, the units of
// the constant, and the criteria in the grid editor.
#include "curves/ui/StdCurveForm.h"

#include <QPushButton>

#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcGenericDBPickList.h"
#include "controls/ui/qv7dcPickList.h"
#include "controls/ui/qv7dcTextBox.h"
#include "curves/ui/frmStdCurve.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/frmGridEditor.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "shared/DialogService.h"
#include "shared/ui/UtilitiesUi.h"

namespace {
// The first pair is compared with the units control's Kind(), the second pair is handed to
// SetProgrammerUnits(). They are two separate numberings and must not be mixed.
constexpr int kGainLoss = 6, kGainLossIsotropic = 7;
constexpr int kDecibels = 29, kDecibelsIsotropic = 32;

// The same three columns carry the formula flag in HelperFor(). The two places must agree, because
// Apply() reads the formula box for these columns and the box is opened only where that flag is
// set.
bool IsFormulaColumn(int c)
{
    return c == StdCurveColumn::XLow || c == StdCurveColumn::XHigh || c == StdCurveColumn::Y;
}
}  // namespace

// Fixed rows are headers and don't count as data. With one fixed row and three rows in all, rows 1
// and 2 pass while 0, 3 and -1 fail; the entity grid has no fixed rows, so its row 0 is data.
bool StdCurveForm::IsDataRow(const FlexGrid& grid, int row) { return row >= grid.FixedRows() && row < grid.Rows(); }

// The new row is selected before the pick list is cleared, because EntityChanged() writes the
// list's text into whichever row is current. The choice made next therefore lands in the new row.
void StdCurveForm::AddEntity()
{
    const int r = grdEntities->Rows();
    grdEntities->SetRows(r + 1);
    grdEntities->Select(r, 0);
    grdEntities->SetCell(FlexGrid::CellForeColor, r, 0, qint32(kModifiedColor));
    grdEntities->ShowCell(r, 0);
    gplEntity->setText(QString());
    Utilities::TrySetFocus(gplEntity);
    EnableOK();
}

// Removes the current data row and makes the nearest row above current.
static int RemoveCurrentRow(FlexGrid& g)
{
    int r = g.Row();
    if (StdCurveForm::IsDataRow(g, r))
        g.RemoveItem(r);
    // After the removal r names the row that followed the removed one, so that row becomes
    // current. The loop steps up only when the last row went: with data rows 1 to 3, removing 3
    // leads to 2, while removing 1 stays at 1.
    while (r > 0 && !StdCurveForm::IsDataRow(g, r))
        --r;
    if (StdCurveForm::IsDataRow(g, r)) {
        g.Select(r, std::max(0, g.Col()));
        g.ShowCell(r, std::max(0, g.Col()));
    }
    // With no data row left this is 0, which for the segments is the header row. Callers have to
    // accept an index that isn't a data row.
    return r;
}

void StdCurveForm::DeleteEntity()
{
    RemoveCurrentRow(*grdEntities);
    EnableOK();
}

// The helper still shows the text of the removed segment, so it is filled again from the row that
// is now current. If none is left, the cell text it shows is empty.
void StdCurveForm::DeleteSegment()
{
    const int r = RemoveCurrentRow(*grdSegments);
    SetupExpressionHelper(r, grdSegments->Col());
    EnableOK();
    ShowCurve();
}

// Appends a segment whose cells NewSegmentCells() derives from the first entity and the last
// segment, then opens the helper on its upper X limit.
void StdCurveForm::AddSegment()
{
    const QString first = grdEntities->Rows() > 0 ? grdEntities->TextMatrix(0, 0) : QString();
    const int r = grdSegments->Rows();
    QStringList above;
    // When only the header exists, r is 1 and row 0 is no data row. The list then stays empty and
    // NewSegmentCells() gets a null pointer instead of a segment to follow.
    if (IsDataRow(*grdSegments, r - 1))
        for (int c = 0; c < StdCurveColumn::Count; ++c)
            above << grdSegments->TextMatrix(r - 1, c);
    const QStringList cells = NewSegmentCells(first, above.isEmpty() ? nullptr : &above);
    grdSegments->SetRows(r + 1);
    // NewSegmentCells() has to supply a cell for each column, since at() requires a valid index.
    for (int c = 0; c < StdCurveColumn::Count; ++c) {
        grdSegments->SetTextMatrix(r, c, cells.at(c));
        grdSegments->SetCell(FlexGrid::CellForeColor, r, c, qint32(kModifiedColor));
    }
    EnableOK();
    grdSegments->Select(r, StdCurveColumn::XHigh);
    grdSegments->ShowCell(r, StdCurveColumn::XHigh);
    SetupExpressionHelper(r, StdCurveColumn::XHigh);
}

// A step of -1 moves the segment up, 1 moves it down. Both rows must be data rows, so the first
// segment can't change places with the header and the last can't leave the grid.
void StdCurveForm::MoveSegment(int step)
{
    const int r = grdSegments->Row();
    if (!IsDataRow(*grdSegments, r) || !IsDataRow(*grdSegments, r + step))
        return;
    SwapGridRows(*grdSegments, r, r + step);
    // The selection goes along with the moved segment, so a repeated command keeps moving the same
    // one.
    grdSegments->Select(r + step, grdSegments->Col());
    EnableOK();
}

// Writes the helper's content into the current segment cell. The column decides the source: the
// formula box, the pick list's code or the pick list's text.
void StdCurveForm::Apply()
{
    const int r = grdSegments->Row();
    const int c = grdSegments->Col();
    if (m_readOnly || !IsDataRow(*grdSegments, r) || c < 0 || c >= StdCurveColumn::Count)
        return;
    // A formula is checked before it is stored. On an error the cell keeps its old text and the
    // typed formula stays in the box to be corrected.
    if (IsFormulaColumn(c)) {
        const QString formula = gtbFormula->Text();
        const QString error = m_formulas.Check(formula);
        if (!error.isEmpty()) {
            Dialogs().MsgBox(error, vbOKOnly);
            return;
        }
        grdSegments->SetTextMatrix(r, c, formula);
    } else if (c == StdCurveColumn::XVariable || c == StdCurveColumn::YVariable) {
        // The variables are stored as codes, not as display texts. SetupExpressionHelper() depends
        // on this when it compares the X variable with "deg".
        grdSegments->SetTextMatrix(r, c, CStr(gplPickList->Value()));
    } else {
        grdSegments->SetTextMatrix(r, c, gplPickList->Text());
    }
    EnableOK();
    grdSegments->SetCell(FlexGrid::CellForeColor, r, c, qint32(kModifiedColor));
    grdSegments->AutoSize(0, StdCurveColumn::Count - 1);
    ShowCurve();
}

// In a formula column the code replaces the selection in the formula box, or goes in at the
// cursor, and the cell waits for Apply(). In the other columns the choice is the whole cell
// content and is applied at once.
void StdCurveForm::InsertPickListEntry()
{
    const QString code = CStr(gplPickList->Value());
    if (gtbFormula->Enabled()) {
        gtbFormula->setSelText(code);
    } else {
        // For an operator, variable or severity column Apply() takes its value from the pick list,
        // not from this box. On a read-only curve it returns without storing.
        gtbFormula->setText(code);
        Apply();
    }
    gtbFormula->setUserChanged(true);
}

void StdCurveForm::InsertConstant()
{
    const double v = sutConstant->Value();
    // The blank value means that no constant has been entered, so there is nothing to insert.
    if (v == sutConstant->BlankValue())
        return;
    // A space keeps a positive number or zero apart from the symbol before it. A negative number
    // brings its own minus sign: 5 goes in after a space, -5 without one.
    gtbFormula->setSelText((v < 0 ? QString() : QStringLiteral(" ")) + StdCurveNumberText(v));
    gtbFormula->setUserChanged(true);
}

// Reads the kind from gdbplConstantKind, so that control must hold its new kind before this is
// called.
void StdCurveForm::SetupConstantUnits()
{
    // Blanked first, so that a number entered for the previous kind isn't taken over into the
    // units of the new one.
    sutConstant->SetValue(sutConstant->BlankValue());
    RecordsetPtr units = m_dd ? m_dd->GetStdUnitsInfo(CStr(gdbplConstantKind->Value())) : nullptr;
    // A kind without unit information leaves the control's units as they were.
    if (units && !units->IsEOF())
        m_dd->SetupStdUnitsControl(sutConstant, units);
    sutConstant->SetUnmodifiedColor(m_unmodifiedColor);
    sutConstant->SetModifiedValidColor(kModifiedColor);
    sutConstant->SetLabelVisible(false);
    // Gains go into formulas in dB (dBi), whatever unit the configuration stores.
    if (sutConstant->Kind() == kGainLoss)
        sutConstant->SetProgrammerUnits(kDecibels);
    else if (sutConstant->Kind() == kGainLossIsotropic)
        sutConstant->SetProgrammerUnits(kDecibelsIsotropic);
}

// The editor works on m_criteria in memory. Nothing is written to the database here; Contents()
// passes m_criteria to the store when the curve is saved.
void StdCurveForm::EditCriteria()
{
    RecordsetPtr e = m_dd->GetEntityInfo(QStringLiteral("StdCurveCriteria"));
    frmGridEditor editor(&m_dialog);
    editor.SetMemoryMode(true);
    editor.SetTitle(QStringLiteral("Edit [") + (ddrs::AtEnd(e) ? QString() : ddrs::Text(e, QStringLiteral("Label"))) +
                    QStringLiteral("]"));
    editor.SetShowCancelButton(false);
    editor.SetSmallButtons(false);
    editor.SetAllowTopSecret(false);
    editor.SetShowWordWrap(true);
    editor.SetShowRecordCount(true);
    editor.SetDD_Dsp(m_dd);
    editor.SetAccessRights(m_rights);
    editor.SetItemList(m_dd->GetItemInfoList(QStringLiteral("StdCurveCriteria")));
    editor.SetSupportClassification(false);
    editor.SetDataRecord(m_criteria);
    editor.SetMinimumRows(0);
    editor.SetAllowAdd(!m_readOnly);
    editor.SetAllowModify(!m_readOnly);
    editor.SetAllowDelete(!m_readOnly);
    editor.Setup();
    Dialogs().RunModal(&editor);
    // OK is enabled once the editor closes without being cancelled or read-only. The rows aren't
    // compared, so this also happens when no criterion was changed.
    if (!editor.ReadOnly() && !editor.Canceled())
        EnableOK();
}
