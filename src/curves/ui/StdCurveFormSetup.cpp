// Loading a curve into the dialog, the read-only rule, and the commands that close or reset it.
#include "curves/ui/StdCurveForm.h"

#include <QCheckBox>
#include <QPushButton>

#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcGenericDBPickList.h"
#include "controls/ui/qv7dcPickList.h"
#include "controls/ui/qv7dcTextBox.h"
#include "curves/ui/CurveDisplayHost.h"
#include "curves/ui/frmStdCurve.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "shared/DialogService.h"
#include "shared/ui/UtilitiesUi.h"
#include "shell/clsAccessRights.h"

namespace {
// Indexed by StdCurveColumn, so the order and number of titles must match those columns.
const char* const kHeaders[] = {"XLow", "Op", "X", "Op", "XHigh", "Y", "Op", "Y Value", "Severity"};
constexpr int kLeftCenter = int(Qt::AlignLeft | Qt::AlignVCenter);
constexpr int kRightCenter = int(Qt::AlignRight | Qt::AlignVCenter);

// A template, so it serves each control type that has these two setters.
template <class Control>
void SetColors(Control* c, quint32 unmodified)
{
    c->setUnmodifiedColor(unmodified);
    c->setModifiedValidColor(StdCurveForm::kModifiedColor);
}
}  // namespace

// Builds a new store on each call from the current dictionary and connection. m_dd must be set, as
// it is dereferenced here.
StdCurveStore StdCurveForm::Store() const { return StdCurveStore(*m_dd, m_conn); }

// Runs again for each curve shown, not just once: switching, clearing and deleting all end here.
// It empties the grids, loads the curve named by m_curveID, applies the read-only rule and then
// points the helper at the first segment.
void StdCurveForm::Setup()
{
    m_unmodifiedColor = quint32(SystemColorWindowText);
    // The curve name: any name may be typed; one of the list chooses a stored curve.
    m_dd->SetupDbPickListControl(gdbplCurveName, QStringLiteral("StdCurvePickList"), m_conn);
    SetColors(gdbplCurveName, m_unmodifiedColor);
    gdbplCurveName->setLabel(QStringLiteral("Curve Name:   "));
    gdbplCurveName->setLabelVisible(true);
    gdbplCurveName->setClassificationVisible(false);
    gdbplCurveName->setPickOnly(false);

    grdEntities->SetFixedCols(0);
    grdEntities->SetCols(1);
    grdEntities->SetFixedRows(0);
    // Drops the entities of the previous curve. LoadCurve() only appends rows, so without this
    // they would pile up; the segment grid is cut back to its header for the same reason.
    grdEntities->SetRows(0);
    grdEntities->SetColWidth(0, 2500);
    grdEntities->SetEditable(FlexGrid::EditNone);
    m_dd->SetupPickListControl(gplEntity, QStringLiteral("StdCurveTypePickList"));
    SetColors(gplEntity, m_unmodifiedColor);
    gplEntity->setLabelVisible(false);
    gplEntity->setClassificationVisible(false);

    grdSegments->SetRows(1);
    grdSegments->SetFixedRows(1);
    grdSegments->SetFixedCols(0);
    grdSegments->SetCols(StdCurveColumn::Count);
    grdSegments->SetEditable(FlexGrid::EditNone);
    grdSegments->SetExplorerBar(0);
    for (int c = 0; c < StdCurveColumn::Count; ++c) {
        grdSegments->SetTextMatrix(0, c, QString::fromLatin1(kHeaders[c]));
        grdSegments->SetColAlignment(c, c == StdCurveColumn::Y ? kRightCenter : kLeftCenter);
    }

    m_dd->SetupDbPickListControl(gdbplConstantKind, QStringLiteral("DD_Dsp_StdUnits"), m_conn);
    SetColors(gdbplConstantKind, m_unmodifiedColor);
    gdbplConstantKind->setLabel(QStringLiteral("Constant:   "));
    gdbplConstantKind->setLabelVisible(true);
    gdbplConstantKind->setClassificationVisible(false);
    // The kind has to be set before SetupConstantUnits(), which looks up the units by it.
    gdbplConstantKind->setValue(QStringLiteral("Frequency"));
    SetupConstantUnits();

    SetColors(gtbFormula, m_unmodifiedColor);
    gtbFormula->setClassificationVisible(false);
    gtbFormula->setLabel(QStringLiteral("Formula:"));
    gtbFormula->setLabelVisible(true);

    // The preview's variables start empty for every curve loaded, as the other grids do.
    grdVariables->SetCols(2);
    grdVariables->SetFixedCols(0);
    grdVariables->SetRows(1);
    grdVariables->SetFixedRows(1);
    grdVariables->SetTextMatrix(0, 0, QStringLiteral("Variable"));
    grdVariables->SetTextMatrix(0, 1, QStringLiteral("Value"));
    grdVariables->SetColAlignment(1, kRightCenter);
    grdVariables->SetEditable(FlexGrid::EditKbdMouse);
    grdVariables->SetExplorerBar(0);
    ctlCurveDisplay->SetDD_Dsp(m_dd);

    // The formula list is loaded here to collect the descriptions, keyed by symbol code, that
    // VariablesMouseMove() shows as tool tips. The helper later loads the list its column needs
    // into the same control.
    m_dd->SetupPickListControl(gplPickList, QStringLiteral("StdCurveFormulaPickList"));
    m_symbolDescriptions.clear();
    for (int i = 0; i < gplPickList->ListCount(); ++i)
        m_symbolDescriptions.insert(gplPickList->ListXlatItem(i), gplPickList->ListItem(i));
    m_symbolDescriptions.insert(QStringLiteral("Fx"), QStringLiteral("Harmonic Number (Fx)"));

    LoadCurve();
    // Settled before the helper follows the first segment: the formula box must be open or shut
    // for this curve, not for the one shown before it.
    ApplyReadOnlyRule();

    // Disabled only after loading, so that filling the controls doesn't count as an edit.
    // CurveSwitch() would otherwise ask to save a curve nobody changed.
    cmdOK->setEnabled(false);
    if (grdEntities->Rows() > 0) {
        grdEntities->Select(0, 0);
        ShowEntityCell(0, 0);
    }
    // Row 0 is the header, so a segment exists only when there is more than one row.
    if (grdSegments->Rows() > 1) {
        grdSegments->AutoSize(0, StdCurveColumn::Count - 1);
        grdSegments->Select(1, 0);
        SetupExpressionHelper(1, 0);
    } else {
        // Column -1 has no helper entry, which leaves the helper empty and disabled.
        SetupExpressionHelper(0, -1);
    }
}

// Sets m_readOnly from the approved box, the use of the curve in approved checks and the user's
// rights. It needs the loaded curve, because it reads the box that LoadCurve() sets.
void StdCurveForm::ApplyReadOnlyRule()
{
    const bool certifier = m_rights && m_rights->IsCertifier();
    bool usedInApproved = false;
    try {
        usedInApproved = Store().IsUsedInApprovedCheck(m_curveID);
    } catch (const VbError& e) {
        Dialogs().MsgBox(e.Description(), vbExclamation, StdCurveStore::Title());
    }
    // Even a certifier can't change the approval while an approved check uses the curve.
    chkApproved->setEnabled(certifier && !usedInApproved);
    // A curve that an approved check relies on is as closed to a non-certifier as an approved one.
    m_readOnly = (chkApproved->isChecked() || usedInApproved) && !certifier;
    gplEntity->setControlEnabled(!m_readOnly);
    // The buttons are hidden, not disabled, so the enabled state of OK keeps its meaning as the
    // mark for unsaved changes.
    for (QPushButton* b : {cmdAddEntity, cmdDeleteEntity, cmdAddSegment, cmdDeleteSegment, cmdUpSegment, cmdDownSegment,
                           cmdApply, cmdDeleteCurve, cmdClearAll, cmdOK})
        b->setVisible(!m_readOnly);
    cmdCancel->setText(m_readOnly ? QStringLiteral("&Close") : QStringLiteral("&Cancel"));
}

// An ID of 0 stands for a new curve: the name is empty and nothing is loaded but the criteria,
// which are requested for both cases. Rows are appended, so the grids must be empty beforehand.
void StdCurveForm::LoadCurve()
{
    if (m_curveID != 0) {
        gdbplCurveName->setValue(m_curveID);
        m_curveName = gdbplCurveName->GetValueByFieldName(QStringLiteral("Name"));
    } else {
        gdbplCurveName->setText(QString());
        m_curveName.clear();
    }
    m_loadedName = m_curveName;
    StdCurveStore store = Store();
    try {
        if (m_curveID != 0) {
            const StdCurveStore::Loaded curve = store.Load(m_curveID);
            if (curve.found) {
                // The name from the store replaces the one taken from the name list above.
                m_curveName = curve.name;
                m_loadedName = curve.name;
                chkApproved->setChecked(curve.approved);
                for (const QString& code : curve.entityCodes) {
                    grdEntities->SetRows(grdEntities->Rows() + 1);
                    // The pick list serves as translator: it is given the code and returns the
                    // text shown in the grid. EntityCode() goes the other way when the curve is
                    // saved.
                    gplEntity->setValue(code);
                    grdEntities->SetTextMatrix(grdEntities->Rows() - 1, 0, gplEntity->Text());
                }
                for (const QStringList& cells : curve.segments) {
                    const int r = grdSegments->Rows();
                    grdSegments->SetRows(r + 1);
                    // value() yields an empty text for a cell that is missing, so a segment with
                    // fewer cells than columns still loads.
                    for (int c = 0; c < StdCurveColumn::Count; ++c)
                        SetCellText(*grdSegments, r, c, cells.value(c), m_unmodifiedColor);
                }
            }
            m_dialog.setWindowTitle(QStringLiteral("[Standard Curve] ") + curve.displayId);
        } else {
            m_dialog.setWindowTitle(QStringLiteral("[Standard Curve]- New"));
        }
        m_criteria = store.LoadCriteria(m_curveID);
    } catch (const VbError& e) {
        Dialogs().MsgBox(QStringLiteral("The standard curve could not be read.\r\n\r\n") + e.Description(), vbCritical,
                         StdCurveStore::Title());
    }
}

void StdCurveForm::SetCellText(FlexGrid& grid, int row, int col, const QString& text, quint32 color)
{
    grid.SetTextMatrix(row, col, text);
    grid.SetCell(FlexGrid::CellForeColor, row, col, qint32(color));
}

// Also marks the curve as changed, since CurveSwitch() reads the button's state. Each command that
// alters the curve has to call it.
void StdCurveForm::EnableOK() const { cmdOK->setEnabled(true); }

// Starts at row 0 because the entity grid has no header.
QStringList StdCurveForm::EntityTexts() const
{
    QStringList texts;
    for (int r = 0; r < grdEntities->Rows(); ++r)
        texts << grdEntities->TextMatrix(r, 0);
    return texts;
}

// Returns the cells in the order of StdCurveColumn, without the header. Validation, preview and
// saving all take the segments from here, so they see the same texts.
std::vector<QStringList> StdCurveForm::Segments() const
{
    std::vector<QStringList> rows;
    for (int r = grdSegments->FixedRows(); r < grdSegments->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < StdCurveColumn::Count; ++c)
            cells << grdSegments->TextMatrix(r, c);
        rows.push_back(cells);
    }
    return rows;
}

// Finds the code of the first list entry whose text matches exactly. A text that isn't in the list
// is returned unchanged.
QString StdCurveForm::EntityCode(const QString& text) const
{
    for (int i = 0; i < gplEntity->ListCount(); ++i)
        if (gplEntity->ListItem(i) == text)
            return gplEntity->ListXlatItem(i);
    return text;
}

bool StdCurveForm::ValidateCurve()
{
    // The leading :: picks the free function; without it the name would mean this method.
    const StdCurveCheck check = ::ValidateCurve(gdbplCurveName->Text(), EntityTexts(), Segments(), m_formulas);
    if (check.Passed())
        return true;
    // The message is shown here, so callers need only stop when the result is false.
    Dialogs().MsgBox(check.message, vbOKOnly | check.icon);
    return false;
}

// The curve in the controls, for the store.
StdCurveContents StdCurveForm::Contents()
{
    StdCurveContents c;
    // The name is whatever the box shows at this moment, which is why CurveSwitch() puts the old
    // name back before it saves.
    c.name = gdbplCurveName->Text();
    for (const QString& text : EntityTexts())
        c.entityCodes << EntityCode(text);
    c.approved = chkApproved->isChecked();
    c.segments = Segments();
    c.criteria = m_criteria;
    return c;
}

void StdCurveForm::OK()
{
    if (m_readOnly || !ValidateCurve())
        return;
    // The key follows the name in the box, not m_curveID: naming another stored curve yields that
    // curve's key, and a name that matches none yields 0.
    const qint32 target = CLng(Val(gdbplCurveName->GetValueByFieldName(QStringLiteral("StdCurveID"))));
    StdCurveStore store = Store();
    const qint32 stored = store.Save(target, Contents());
    if (stored == 0)
        return;  // refused or failed: said so, nothing written, the dialog stays open
    // The results are set before done() ends the dialog, so they are in place once the dialog has
    // returned.
    m_curveID = stored;
    m_curveName = gdbplCurveName->Text().trimmed();
    m_canceled = false;
    Utilities::SaveFormSize(&m_dialog);
    m_dialog.hide();
    m_dialog.done(QDialog::Accepted);
}

void StdCurveForm::Cancel()
{
    // Only the flag is set; m_curveID stays as it is and nothing is saved.
    m_canceled = true;
    Utilities::SaveFormSize(&m_dialog);
    m_dialog.hide();
    m_dialog.done(QDialog::Rejected);
}

// With the ID at 0, Setup() starts a new, empty curve. The stored curve isn't deleted, and unsaved
// edits are dropped without a question.
void StdCurveForm::ClearAll()
{
    m_curveID = 0;
    Setup();
}

void StdCurveForm::DeleteEntireCurve()
{
    if (m_readOnly)
        return;
    // If the deletion doesn't succeed, the ID is kept and Setup() loads the same curve again,
    // which discards unsaved edits. After a successful one it starts a new curve.
    if (Store().Delete(m_curveID)) {
        m_curveID = 0;
        m_curveName.clear();
    }
    Setup();
}
