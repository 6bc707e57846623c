// Editing the approval window's modes grid: which cells may be edited, the checks of an accepted
// value applied to every mode of a merged cell, Accept All, the tool tips of narrowed values and
// the sort of "Em. Des." by necessary bandwidth.
#include "approval/ui/frmCertify.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "platform/grid/FlexGrid.h"
#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/modKavloUtilitiesUi.h"

#include <QPushButton>

namespace col = ApprovalColumns;

namespace {
// Added to a message only when the edit is cancelled and the user is still in the cell editor.
const QString kEscLine = QStringLiteral("\r\n\r\nPress Esc key to exit from editing.");
}

// Changes the mode's data first and then redraws its row from it. It does not mark the window as
// changed; OnModesCheckChanged and AcceptAll do that themselves.
void frmCertify::SetModeAccepted(int row, bool accepted)
{
    m_texts->SetModeAccepted(Mode(row), accepted);
    ShowModeRow(row);
}

// Leaving cancel untouched lets the edit go on. Accepted? is open in every mode row of a writable
// window; power and the two frequencies open only if at least one mode of the merged cell is
// accepted.
void frmCertify::OnModesBeforeEdit(int row, int col, bool& cancel)
{
    if (m_readOnly || row < m_grdModes->FixedRows() || row >= m_grdModes->Rows()) {
        cancel = true;
        return;
    }
    // Columns can be moved, so the handlers identify a column by its key. The position passed in
    // is used only to address the grid.
    const int key = m_grdModes->ColKey(col).toInt();
    if (key == col::Accepted)
        return;
    if (key != col::Power && key != col::LowFreq && key != col::HighFreq) {
        cancel = true;
        return;
    }
    int r1 = row, c1 = col, r2 = row, c2 = col;
    m_grdModes->GetMergedRange(row, col, r1, c1, r2, c2);
    // One accepted mode is enough: a cell merged over rows 2 to 4 opens when only row 3 is
    // accepted. OnModesValidateEdit then sorts out the rows one by one.
    for (int r = r1; r <= r2; ++r)
        if (ModeAt(r).accepted)
            return;
    cancel = true;
}

// Also called from OnModesAfterEdit. Once the mode holds the ticked state, a second call for the
// same tick finds both equal and returns.
void frmCertify::OnModesCheckChanged(int row)
{
    if (row < m_grdModes->FixedRows() || row >= m_grdModes->Rows() || m_readOnly)
        return;
    const bool ticked = m_grdModes->ValueMatrix(row, ModesCol(col::Accepted)).toBool();
    if (ticked == ModeAt(row).accepted)
        return;
    SetModeAccepted(row, ticked);
    MarkChanged();
}

// Checks the typed text against each mode under the merged cell and stores the values of those
// that accept it. m_editBlock carries the rows and their texts over to OnModesAfterEdit, which
// updates the cells, so the two must run in this order.
void frmCertify::OnModesValidateEdit(int row, int col, bool& cancel)
{
    m_editBlock.clear();
    const int key = m_grdModes->ColKey(col).toInt();
    if (key == col::Accepted)
        return;
    const QString text = m_grdModes->EditText().trimmed();
    // The trimmed text goes back into the editor so that the text checked and the text the grid
    // takes over are the same.
    m_grdModes->SetEditText(text);
    QStringList messages;
    try {
        if (key != col::Power && key != col::LowFreq && key != col::HighFreq) {
            Dialogs().MsgBox(QStringLiteral("Unexpected value for Col variable in frmCertify.ValidateEdit"), vbOKOnly);
            throw VbError(VbError::InvalidCall, QString());
        }
        const QString old = m_grdModes->TextMatrix(row, col).trimmed();
        int r1 = row, c1 = col, r2 = row, c2 = col;
        m_grdModes->GetMergedRange(row, col, r1, c1, r2, c2);
        // Every mode of the block converts the same text: a number that cannot be read fails
        // before any accepted value changes.
        std::vector<std::pair<int, Variant>> taken;
        bool anyTaken = false;
        for (int r = r1; r <= r2; ++r) {
            const ApprovalModeRow& m = ModeAt(r);
            QString message;
            Variant value;
            if (!m.accepted)
                message = QStringLiteral("Unaccepted modes may not be edited.");
            else if (m_texts->CheckAcceptedValue(m, key, text, value, message)) {
                taken.push_back({r, value});
                // An empty text here tells OnModesAfterEdit to show what was typed.
                m_editBlock.push_back({r, QString()});
                anyTaken = true;
                continue;
            }
            // Modes of one block often fail for the same reason, and each distinct message is
            // shown once.
            if (!messages.contains(message))
                messages << message;
            m_editBlock.push_back({r, old});
        }
        // One mode that takes the value is enough to let the edit through. With rows 2 to 4 merged
        // and only row 3 accepted and valid, row 3 gets the value, and the message for rows 2 and
        // 4 appears without the Esc line.
        if (anyTaken) {
            for (const auto& [r, value] : taken) {
                ApprovalModeRow& m = Mode(r);
                (key == col::Power ? m.accPower : key == col::LowFreq ? m.accLow : m.accHigh) = value;
            }
            // An empty upper frequency that passed the check is shown as "(fixed)"; the stored
            // value is still the one from the check.
            if (text.isEmpty() && key == col::HighFreq)
                m_grdModes->SetEditText(QStringLiteral("(fixed)"));
        } else {
            cancel = true;
            m_editBlock.clear();
        }
        QString shown = messages.join(QStringLiteral("\r\n"));
        if (cancel)
            shown += kEscLine;
        if (!messages.isEmpty())
            Dialogs().MsgBox(shown, vbOKOnly);
    } catch (const VbError&) {
        cancel = true;
        m_editBlock.clear();
        Dialogs().MsgBox(QStringLiteral("Incorrectly formatted number.") + kEscLine, vbOKOnly);
    }
}

// Writes the texts noted by OnModesValidateEdit to every row of the block, because the edit itself
// addresses one cell of the merged range.
void frmCertify::OnModesAfterEdit(int row, int col)
{
    MarkChanged();
    const int key = m_grdModes->ColKey(col).toInt();
    if (key == col::Accepted) {
        OnModesCheckChanged(row);
        return;
    }
    const QString typed = m_grdModes->TextMatrix(row, col).trimmed();
    const qint32 modified = modKavloUtilities::ModifiedValidColor();
    m_filling = true;
    for (const auto& [r, old] : m_editBlock) {
        ApprovalModeRow& m = Mode(r);
        const QString text = old.isEmpty() ? typed : old;
        // The mode's text is kept equal to the cell, as ShowModeRow later redraws the row from it.
        m.text[key] = text;
        m_grdModes->SetTextMatrix(r, col, text);
        // The accepted value was stored during validation, so IsModified already judges the new
        // one. Unaccepted rows keep their colour.
        if (m.accepted)
            m_grdModes->SetCell(FlexGrid::CellForeColor, r, col,
                                Variant(ApprovalValueTexts::IsModified(m, key) ? modified : m_grdModes->ForeColor()));
    }
    m_filling = false;
    m_editBlock.clear();
}

// The button's caption is the state: "Accept All" accepts every mode, and any other caption takes
// the acceptance back. The literal compared here must therefore stay equal to the one set at the
// end.
void frmCertify::AcceptAll()
{
    MarkChanged();
    const bool accept = m_cmdAcceptAll->text() == QLatin1String("Accept All");
    m_grdModes->SetRedraw(false);
    for (int r = m_grdModes->FixedRows(); r < m_grdModes->Rows(); ++r)
        SetModeAccepted(r, accept);
    m_grdModes->SetRedraw(true);
    m_cmdAcceptAll->setText(accept ? QStringLiteral("Unaccept All") : QStringLiteral("Accept All"));
}

// Looks the tip up only when the pointer enters another cell. The text colour decides: ShowModeRow
// and OnModesAfterEdit give modified values this colour, and other cells get an empty tip that
// clears the last one.
void frmCertify::OnModesMouseMove()
{
    const int row = m_grdModes->MouseRow();
    const int col = m_grdModes->MouseCol();
    if (row == m_mouseRow && col == m_mouseCol)
        return;
    m_mouseRow = row;
    m_mouseCol = col;
    QString tip;
    if (row >= m_grdModes->FixedRows() && row < m_grdModes->Rows() && col >= 0 &&
        m_grdModes->Cell(FlexGrid::CellForeColor, row, col).toInt() == modKavloUtilities::ModifiedValidColor())
        tip = m_texts->RequestedToolTip(ModeAt(row), m_grdModes->ColKey(col).toInt());
    if (m_grdModes->toolTip() != tip)
        m_grdModes->setToolTip(tip);
}

// Sorts by the hidden bandwidth column in place of the clicked one. The direction alternates: an
// order of 1 becomes 2, and anything else becomes 1, which is ascending.
void frmCertify::OnModesBeforeSort(int col, int& order)
{
    if (m_grdModes->ColKey(col).toInt() != col::EmDes)
        return;
    m_emDesOrder = m_emDesOrder == 1 ? 2 : 1;
    m_grdModes->SetCell(FlexGrid::CellData, 0, ModesCol(col::NecessaryBW), Variant(m_emDesOrder));
    m_grdModes->Sort(ModesCol(col::NecessaryBW),
                     m_emDesOrder == 1 ? FlexGrid::SortNumericAscending : FlexGrid::SortNumericDescending);
    // The rows are already sorted, so the grid is told not to sort the designators on top of it.
    order = FlexGrid::SortNone;
}
