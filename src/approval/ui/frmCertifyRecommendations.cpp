// The approval window's recommendations (written, taken from the libraries, ordered, classified)
// and its side commands: the allocation table, the radiation-hazard model and the print of the
// certificate of spectrum support.
#include "approval/ui/frmCertify.h"

#include "approval/RecommendationLibrary.h"
#include "approval/ui/frmPolicies.h"
#include "certification/ui/LinkEditorServices.h"
#include "certification/ui/LinkViewGrid.h"
#include "controls/ui/frmGenericMemoBox.h"
#include "controls/ui/qv7dcClassification.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/frmGridEditor.h"
#include "platform/core/VbError.h"
#include "platform/grid/FlexGrid.h"
#include "reports/ui/frmPrinterWindow.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/ListedRows.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/GridUtilities.h"
#include "shell/clsAccessRights.h"
#include "shell/clsActionMgr.h"
#include "platform/core/MissingService.h"

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

namespace col = ApprovalColumns;

// Reads the letter SetRecommendation put into the cell's data. Null, empty or blank data counts as
// U, so callers get a letter for every row.
QString frmCertify::RecommendationLetter(int row) const
{
    const Variant v = m_grdComments->Cell(FlexGrid::CellData, row, 0);
    const QString letter = IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
    return letter.isEmpty() ? QStringLiteral("U") : letter;
}

// Text, letter and colour are written together so that they cannot drift apart. The row has no
// other store in the window: the grid itself holds the recommendations.
void frmCertify::SetRecommendation(int row, const QString& text, const QString& letter)
{
    m_grdComments->SetTextMatrix(row, 0, text);
    // The row keeps its classification; the colour only shows it.
    m_grdComments->SetCell(FlexGrid::CellData, row, 0, Variant(letter));
    m_grdComments->SetCell(FlexGrid::CellBackColor, row, 0, Variant(modKavloUtilities::ClassLetterToColor(letter)));
}

// The grid has no fixed rows, so the old row count is the new row's index: with 3 rows, the text
// goes to row 3 and the count becomes 4. The window is not marked as changed, because
// FillRecommendations loads stored rows through here too.
int frmCertify::AppendRecommendation(const QString& text, const QString& letter)
{
    const int row = m_grdComments->Rows();
    m_grdComments->SetRows(row + 1);
    SetRecommendation(row, text, letter);
    return row;
}

void frmCertify::FitRecommendationRows()
{
    // One column as wide as the grid shows, its rows as high as their texts.
    if (!m_grdComments)
        return;
    const int width = m_grdComments->viewport()->width();
    // A grid that is not laid out yet or is very narrow keeps its column width; otherwise the
    // column ends 2 pixels short of the visible width, such as 598 of 600.
    if (width > 40)
        m_grdComments->SetColWidth(0, m_grdComments->PixelsToTwipsX(width - 2));
    // Heights come after the width, since the width decides how the texts wrap.
    m_grdComments->SetAutoSizeMode(FlexGrid::AutoSizeRowHeight);
    m_grdComments->AutoSize(0);
    m_grdComments->SetAutoSizeMode(FlexGrid::AutoSizeColWidth);
}

// Brings the buttons and the classification box in line with the current row. Call it after
// adding, removing or moving a row, because the ends of the list change as well: Up is off on row
// 0 and Down on the last row.
void frmCertify::OnCommentRowChanged()
{
    const int row = m_grdComments->Row();
    const int rows = m_grdComments->Rows();
    const bool valid = row >= 0 && row < rows;
    m_cmdEditComment->setEnabled(!m_readOnly && rows > 0);
    m_cmdDeleteComment->setEnabled(!m_readOnly && rows > 0);
    m_qv7dcCommentClass->setControlEnabled(!m_readOnly && rows > 0);
    m_cmdUp->setEnabled(!m_readOnly && valid && row > 0);
    m_cmdDown->setEnabled(!m_readOnly && valid && row < rows - 1);
    // Without a valid row the box keeps its value; DeleteRecommendation empties it itself when the
    // last row goes.
    if (valid)
        m_qv7dcCommentClass->setValue(RecommendationLetter(row));
}

// Serves both New and Edit. New needs no current row and so works on an empty list, while Edit
// returns if no row is selected.
void frmCertify::EditRecommendation(bool isNew)
{
    const int current = m_grdComments->Row();
    if (!isNew && (current < 0 || current >= m_grdComments->Rows()))
        return;
    frmGenericMemoBox box(this);
    box.setText(isNew ? QString() : m_grdComments->TextMatrix(current, 0));
    box.setTitle(QStringLiteral("Enter Recommendation"));
    box.setReadOnly(m_readOnly);
    Dialogs().RunModal(&box);
    if (box.Canceled())
        return;
    MarkChanged();
    // A new recommendation starts as U. An edited one keeps its letter, which is read back before
    // the row is written again.
    const int target = isNew ? AppendRecommendation(box.Text(), QStringLiteral("U")) : current;
    if (!isNew)
        SetRecommendation(target, box.Text(), RecommendationLetter(target));
    m_qv7dcCommentClass->setValue(RecommendationLetter(target));
    m_grdComments->SetRow(target);
    OnCommentRowChanged();
    FitRecommendationRows();
    modKavloUtilities::ScrollGridToRow(m_grdComments, target, 0);
}

// Removes the row and selects the one that takes its place, or the new last row if the end was
// deleted.
void frmCertify::DeleteRecommendation()
{
    const int row = m_grdComments->Row();
    if (row < 0 || row >= m_grdComments->Rows())
        return;
    MarkChanged();
    m_grdComments->RemoveItem(row);
    const int rows = m_grdComments->Rows();
    // Of 3 rows, deleting row 2 leaves 2, and min(2, 1) selects row 1; deleting row 0 keeps row 0
    // selected.
    if (rows > 0)
        m_grdComments->SetRow(std::min(row, rows - 1));
    const int now = m_grdComments->Row();
    m_qv7dcCommentClass->setValue(now >= 0 && now < rows ? RecommendationLetter(now) : QString());
    OnCommentRowChanged();
}

// The letter travels with its text. Row A is copied first because the next write overwrites it,
// and the heights are fitted again since the longer text may now sit in the other row.
void frmCertify::SwapRecommendations(int rowA, int rowB)
{
    const QString textA = m_grdComments->TextMatrix(rowA, 0);
    const QString letterA = RecommendationLetter(rowA);
    SetRecommendation(rowA, m_grdComments->TextMatrix(rowB, 0), RecommendationLetter(rowB));
    SetRecommendation(rowB, textA, letterA);
    FitRecommendationRows();
}

// The offset is added to the current row, negative for up. A move past either end does nothing:
// row 0 with -1 gives -1 and returns before anything is marked as changed. The selection follows
// the moved text, so repeated moves carry the same recommendation along.
void frmCertify::MoveRecommendation(int by)
{
    const int row = m_grdComments->Row();
    const int other = row + by;
    if (row < 0 || other < 0 || other >= m_grdComments->Rows())
        return;
    SwapRecommendations(row, other);
    m_grdComments->SetRow(other);
    OnCommentRowChanged();
    MarkChanged();
}

// Applies the class chosen in the box to the current row, keeping the text as it is.
void frmCertify::OnCommentClassChanged()
{
    const int row = m_grdComments->Row();
    if (m_readOnly || row < 0 || row >= m_grdComments->Rows())
        return;
    m_classPicks.Picked(m_qv7dcCommentClass);
    // Only the first letter of the box's text is kept, in upper case, so "Confidential" becomes C;
    // an empty text falls back to U.
    const QString letter = m_qv7dcCommentClass->Text().left(1).toUpper();
    SetRecommendation(row, m_grdComments->TextMatrix(row, 0), letter.isEmpty() ? QStringLiteral("U") : letter);
}

// Offers the library filtered by the requested bands of the modes and appends a copy of the chosen
// text. The band preparation comes before the dialog, which needs the filter, and the bands are
// dropped only after the dialog and the reading of the pick are over.
void frmCertify::ShowRecommendationsLibrary()
{
    const int current = m_grdComments->Row();
    QString filter;
    QString preselection;
    try {
        // If a recommendation is selected, its text is looked up in the library so that the list
        // can open on the same entry. No match leaves the preselection empty.
        if (current >= 0 && current < m_grdComments->Rows())
            preselection = RecommendationSqlKeyOf(m_connection, m_grdComments->TextMatrix(current, 0));
        std::vector<std::pair<double, double>> bands;
        for (int r = m_grdModes->FixedRows(); r < m_grdModes->Rows(); ++r) {
            const ApprovalModeRow& m = ModeAt(r);
            // A missing limit counts as 0, so a mode without frequencies gives the band from 0 to
            // 0.
            const double low = IsNull(m.reqLow) || IsEmpty(m.reqLow) ? 0 : CDbl(m.reqLow);
            const double high = IsNull(m.reqHigh) || IsEmpty(m.reqHigh) ? 0 : CDbl(m.reqHigh);
            bands.push_back({low, high});
        }
        filter = PrepareRecommendationBands(m_connection, bands);
    } catch (const VbError& e) {
        Dialogs().MsgBox(QStringLiteral("The recommendations library cannot be opened.\r\n\r\n") + e.Description(),
                         vbExclamation);
        return;
    }
    frmGridEditor dialog(this);
    dialog.SetMemoryMode(false);
    dialog.SetDD_Dsp(m_dd);
    dialog.SetConnection(m_connection);
    dialog.SetAccessRights(m_rights);
    dialog.SetActionMgr(m_actions);
    dialog.SetConfigName(QStringLiteral("RecommendationPickList"));
    dialog.SetAllowTopSecret(false);
    if (!preselection.isEmpty())
        dialog.SetSelectedSqlKey(preselection);
    dialog.SetMinimumRows(0);
    dialog.SetFilter(filter);
    dialog.Setup();
    Dialogs().RunModal(&dialog);
    // A library that is only picked from (no rights to change it) is the usual case: its pick counts too.
    if (!dialog.Canceled() && !dialog.SelectedSqlKey().isEmpty()) {
        try {
            // The list checked the row on OK; one deleted since is still not taken.
            if (const std::optional<QString> text = RecommendationTextOf(m_connection, dialog.SelectedSqlKey())) {
                MarkChanged();
                // The text arrives as U whatever row was current; its class can then be set in the
                // classification box.
                AppendRecommendation(*text, QStringLiteral("U"));
                FitRecommendationRows();
                OnCommentRowChanged();
            } else {
                Dialogs().MsgBox(ListedRows::Refusal(ListedRows::State::Gone, ListedRows::Use::Pick,
                                                     QStringLiteral("Recommendation"), true, false),
                                 vbExclamation);
            }
        } catch (const VbError& e) {
            Dialogs().MsgBox(QStringLiteral("The chosen recommendation cannot be read.\r\n\r\n") + e.Description(),
                             vbExclamation);
        }
    }
    // Reached after a cancel, a pick and a failed read alike, because the read error is handled
    // above and does not leave the method.
    DropRecommendationBands(m_connection);
}

// Hands the requested bands of all modes to the policy dialog and appends the text it returns. A
// failed set-up, a cancel or an empty text leaves the recommendations as they were.
void frmCertify::ShowPolicyLibrary()
{
    std::vector<PolicyBand> bands;
    bands.push_back({0, 0});   // the heading row counts as the band from 0 to 0
    for (int r = m_grdModes->FixedRows(); r < m_grdModes->Rows(); ++r) {
        const ApprovalModeRow& m = ModeAt(r);
        bands.push_back({IsNull(m.reqLow) || IsEmpty(m.reqLow) ? 0 : CDbl(m.reqLow),
                         IsNull(m.reqHigh) || IsEmpty(m.reqHigh) ? 0 : CDbl(m.reqHigh)});
    }
    frmPolicies dialog(this);
    dialog.SetBands(bands);
    dialog.SetConnection(m_connection);
    dialog.SetDD_Dsp(m_dd);
    dialog.SetReadWrite(!m_readOnly);
    if (!dialog.Setup())
        return;
    Dialogs().RunModal(&dialog);
    if (dialog.Canceled() || dialog.Text().isEmpty())
        return;
    MarkChanged();
    AppendRecommendation(dialog.Text(), QStringLiteral("U"));
    FitRecommendationRows();
    OnCommentRowChanged();
}

// Opens the table that belongs to the certification's coordination, at the requested low frequency
// of the current mode. The installed services are checked first, so no query runs when there is
// nothing to show the table with.
void frmCertify::ShowAllocationTable()
{
    LinkEditorServices* services = InstalledLinkEditorServices();
    if (!services) {
        MissingService::Report(QStringLiteral("InstalledLinkEditorServices"));
        return;
    }
    QString toa;
    try {
        const QString key = clsDD_Dsp::CheckedTableKey(m_connection, QStringLiteral("Certification"), m_sqlKey);
        const Variant coordination =
            modAdoUtilities::ScalarQuery(m_connection, QStringLiteral("select CoordinationID from Certification where ") + key);
        // A certification without a coordination passes an empty string on instead of a null.
        toa = m_dd->LatestToaSqlKey(IsNull(coordination) || IsEmpty(coordination) ? Variant(QString()) : coordination);
    } catch (const VbError& e) {
        Dialogs().MsgBox(QStringLiteral("The table of allocation cannot be found.\r\n\r\n") + e.Description(), vbExclamation);
        return;
    }
    const int row = m_grdModes->Row();
    // The start stays 0 when the heading row is current or the mode has no low frequency.
    double start = 0;
    if (row >= m_grdModes->FixedRows() && row < m_grdModes->Rows()) {
        const Variant low = ModeAt(row).reqLow;
        start = IsNull(low) || IsEmpty(low) ? 0 : CDbl(low);
    }
    services->ShowAllocationTable(this, m_connection, m_dd, toa, start);
}

// The model receives the certification's key, not the values held in the window, so OfferToApply
// has to come before the call for pending edits to have a chance to count.
void frmCertify::ShowRadiationHazard()
{
    OfferToApply();
    LinkEditorServices* services = InstalledLinkEditorServices();
    if (!services) {
        MissingService::Report(QStringLiteral("InstalledLinkEditorServices"));
        return;
    }
    services->ShowModel(this, m_dd, QString(), QString(), m_sqlKey, QStringLiteral("RadiationHazard"), true,
                        m_readOnly);
}

// The printer form is also given only the key, hence the same offer first. The hide-stations
// choice is the one thing taken straight from the window.
void frmCertify::PrintCoSS()
{
    OfferToApply();
    CWaitCursor wait;
    wait.SetCursor(11);
    frmPrinterWindow window(this);
    frmPrinter& f = window.Form();
    f.SetConnection(m_connection);
    f.SetDD_Dsp(m_dd);
    f.SetLogicalRecordSqlKey(m_sqlKey);
    f.SetLogicalRecordName(QStringLiteral("Certification"));
    f.HideStations = m_chkHideStations->isChecked();
    f.CertofSS = true;
    f.Setup();
    f.CreatePages(QString());
    // The wait cursor ends before the window is displayed, since from there on the user works in
    // it.
    wait.Restore();
    // Without an action manager this passes false.
    window.Display(m_actions && m_actions->NoPrompt());
}
