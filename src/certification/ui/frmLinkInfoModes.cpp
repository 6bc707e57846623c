// The link information window: radio services, the coupling and the two mode grids.
#include "certification/ui/frmLinkInfo.h"

#include "certification/ui/LinkEditorServices.h"
#include "certification/ui/frmSplitBand.h"
#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcClassification.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/grid/ColorValue.h"
#include "platform/grid/FlexGrid.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"
#include "shell/clsActionMgr.h"
#include "platform/core/MissingService.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <algorithm>

using namespace LinkModes;

namespace {

// State kept for each radio service row in m_viewed. Loading sets a row to ValidMark or NoMark,
// and showing a row moves ValidMark on to ViewedMark. A row with NoMark keeps it even after it has
// been shown.
enum Mark { NoMark = 0, ValidMark = 1, ViewedMark = 2 };

QPixmap CheckMark(const QColor& color)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 2.5));
    painter.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(7, 12), QPointF(13, 4)}));
    return p;
}


} // namespace

// Filling the window touches the same controls the user edits, so a change counts only when the
// window is editable and m_loading is down.
void frmLinkInfo::MarkChanged()
{
    if (!m_readOnly && !m_loading)
        m_classPicks.Changed();
}

void frmLinkInfo::ClassPicked(qv7dcClassification* chooser)
{
    if (!m_readOnly && !m_loading)
        m_classPicks.Picked(chooser);
}

// A box reports both directions: typing makes it pending in m_classPicks, and typing that is taken
// back withdraws it there. Both are ignored during a load or in a read-only window.
void frmLinkInfo::Typed(StdUnits2* box, bool takenBack)
{
    if (m_readOnly || m_loading)
        return;
    if (takenBack)
        m_classPicks.TypingTakenBack(box);
    else
        m_classPicks.Typed(box);
}

// LoadModes calls this outside the first load, because fresh data replaces whatever was pending.
void frmLinkInfo::SetNothingPending()
{
    m_classPicks.Clear();
}

// ---- Radio services ------------------------------------------------------------------------

void frmLinkInfo::LoadRadioServices(bool firstLoad)
{
    // Loading can also write: the second argument is true only for an editable window. When
    // services.stored comes back true, the rename is broadcast and the saved event emitted just
    // below.
    const LinkEditor::RadioServices services = m_store->LoadRadioServices(m_link, !m_readOnly);
    m_grdRadioService->SetRows(int(services.rows.size()));
    // m_viewed runs parallel to the grid rows. Each reload starts it afresh, so services already
    // viewed drop back to their loaded mark.
    m_viewed.assign(services.rows.size(), NoMark);
    for (std::size_t i = 0; i < services.rows.size(); ++i) {
        m_grdRadioService->SetTextMatrix(int(i), 0, services.rows[i].radioService);
        m_viewed[i] = services.rows[i].valid ? ValidMark : NoMark;
    }
    m_grdRadioService->SetColWidth(0, std::max(3000, m_grdRadioService->PixelsToTwipsX(m_grdRadioService->viewport()->width())));
    if (services.stored) {
        if (m_actionMgr)
            m_actionMgr->DoClick(QStringLiteral("BroadcastLogicalRecordRenamed"), Variant(QStringLiteral("Certification")),
                                 Variant(m_certKey));
        emit m_events.RadioServiceOrStationClassesSaved(m_link.lineId);
    }
    m_modesEditable = services.modesEditable;
    // An empty code leaves the station class code from the earlier load in place.
    if (!services.stationClassCode.isEmpty())
        m_stationClassCode = services.stationClassCode;
    SetEditingEnabled();

    // The row to show is found by a chain of rules. Once one rule sets current, the later pick
    // calls do nothing, so their order is their priority. If the modes cannot be edited, current
    // stays -1 and no row is chosen.
    int current = -1;
    if (!m_modesEditable) {
        m_radioService.clear();
    } else {
        const std::vector<LinkEditor::StoredModeRef> modes = m_store->StoredModeRefs(m_linkId);
        // Stored modes of one radio service, matched without regard to case. With onCoupling, only
        // those on m_couplingId count.
        auto modesOf = [&](const QString& service, bool onCoupling) {
            std::vector<LinkEditor::StoredModeRef> out;
            for (const auto& m : modes)
                if (m.radioService.compare(service, Qt::CaseInsensitive) == 0 && (!onCoupling || m.couplingId == m_couplingId))
                    out.push_back(m);
            return out;
        };
        std::vector<LinkEditor::StoredModeRef> found;
        const int rows = int(services.rows.size());
        // Takes the first row that meets the rule and keeps that service's stored modes in found,
        // whose first entry later sets the equipment boxes.
        auto pick = [&](auto rule, bool onCoupling) {
            for (int i = 0; i < rows && current < 0; ++i)
                if (rule(i)) {
                    current = i;
                    found = modesOf(services.rows[std::size_t(i)].radioService, onCoupling);
                }
        };
        auto service = [&](int i) { return services.rows[std::size_t(i)].radioService; };
        // The window was opened on a coupling: prefer a service with modes on it, else take the
        // first row. With rows A, B and C and the coupling's modes on C only, C is shown. The
        // second rule accepts any row, so if there are rows at all, none of the rules below
        // applies in this case.
        if (firstLoad && m_couplingId != 0) {
            pick([&](int i) { return !modesOf(service(i), true).empty(); }, true);
            pick([&](int) { return true; }, true);
        }
        // Opened without a coupling: the first valid service that has stored modes on whatever
        // coupling.
        if (firstLoad)
            pick([&](int i) { return services.rows[std::size_t(i)].valid && !modesOf(service(i), false).empty(); }, false);
        // On a reload this rule comes first, so the service on show stays current as long as it is
        // still listed. Failing that, the first valid row is taken, then simply the first row.
        pick([&](int i) { return service(i).compare(m_radioService, Qt::CaseInsensitive) == 0; }, false);
        pick([&](int i) { return services.rows[std::size_t(i)].valid; }, true);
        pick([&](int) { return true; }, true);
        if (current >= 0) {
            m_radioService = service(current);
            if (!found.empty()) {
                const auto& m = found.front();
                // Looks the equipment up by id and moves the box and its remembered index
                // together. If the id is not in the list, both stay as they were.
                auto choose = [](QComboBox* box, const std::vector<LinkEditor::Equipment>& list, qint64 id, int& index) {
                    for (std::size_t i = 0; i < list.size(); ++i)
                        if (list[i].id == id) {
                            box->setCurrentIndex(int(i));
                            index = int(i);
                        }
                };
                choose(m_cboTX, m_link.tx, m.transmitterId, m_txIndex);
                choose(m_cboTXAnt, m_link.txAnt, m.txAntennaId, m_txAntIndex);
                if (!(m_link.to.exists && !m_link.to.data)) {  // a generic receiving station keeps its boxes
                    choose(m_cboRX, m_link.rx, m.receiverId, m_rxIndex);
                    choose(m_cboRXAnt, m_link.rxAnt, m.rxAntennaId, m_rxAntIndex);
                }
            }
        }
    }
    if (current >= 0) {
        m_grdRadioService->SetRow(current);
        m_grdRadioService->Select(current, 0);
    } else {
        m_grdRadioService->Select(-1, 0);
    }
    LoadStationClassesAndBands();
}

// Reloads all that hangs on the current radio service, in a chain: station classes, bands, then
// the coupling, which loads the modes in turn. Both a full load and a click on another service end
// here.
void frmLinkInfo::LoadStationClassesAndBands()
{
    const int row = m_grdRadioService->Row();
    const int rows = m_grdRadioService->Rows();
    // The row is remembered so that RadioServiceClicked can go back to it when saving is refused.
    // It is -1 when the grid has no usable row.
    m_radioServiceRow = row >= 0 && row < rows ? row : -1;
    if (m_radioServiceRow >= 0) {
        m_radioService = m_grdRadioService->TextMatrix(row, 0);
        if (m_viewed[std::size_t(row)] == ValidMark)
            m_viewed[std::size_t(row)] = ViewedMark;
    } else if (rows == 1) {
        // With a single service and no current row, that service is used all the same, but
        // m_radioServiceRow stays -1 and the row's mark does not advance.
        m_radioService = m_grdRadioService->TextMatrix(0, 0);
        Dialogs().Beep();
    } else {
        m_radioService.clear();
    }
    ShowRadioServiceMarks();
    QString text;
    QStringList codes = m_store->StationClasses(m_link, m_radioService, &text);
    m_rtbStationClass->setPlainText(text);
    // Bands is thus never asked with an empty list of codes.
    if (codes.isEmpty())
        codes << QStringLiteral("NONE");
    m_bands = m_store->Bands(codes, m_radioService);
    LoadCoupling();
}

void frmLinkInfo::ShowRadioServiceMarks()
{
    // Bounded by both the grid and m_viewed, so a grid with more rows than marks is not read past
    // the end of the vector.
    for (int i = 0; i < m_grdRadioService->Rows() && i < int(m_viewed.size()); ++i) {
        const int mark = m_viewed[std::size_t(i)];
        m_grdRadioService->SetCell(FlexGrid::CellPicture, i, 0,
                                   mark == NoMark      ? Variant()
                                   : mark == ValidMark ? Variant(CheckMark(QColor(192, 192, 192)))
                                                       : Variant(CheckMark(QColor(0, 255, 0))));
    }
}

void frmLinkInfo::RadioServiceClicked()
{
    // The grid has already moved to the clicked row. Pending edits belong to the service shown
    // before and must be stored first, since the load overwrites the boxes and mode lists that
    // hold them.
    if (!SavePendingChanges()) {
        // The store was refused: the window stays on the radio service it shows.
        m_grdRadioService->SetRow(m_radioServiceRow);
        m_grdRadioService->Select(m_radioServiceRow, 0);
        return;
    }
    LoadStationClassesAndBands();
}

void frmLinkInfo::ChooseRadioServiceAndStationClass()
{
    // Saved before the chooser opens, because a choice ends in a full reload that would discard
    // pending edits.
    if (!SavePendingChanges())
        return;
    LinkEditorServices* services = InstalledLinkEditorServices();
    if (!services) {
        MissingService::Report(QStringLiteral("InstalledLinkEditorServices"));
        return;
    }
    LinkEditorServices::Link link{m_connection, m_dd, m_link.lineId, m_linkId, m_store->ToaSqlKey(),
                                  m_imgFromStn->pixmap(), m_imgToStn->pixmap()};
    // The chooser stamps the certification in the transaction that stores the choice.
    if (!services->ChooseRadioServiceAndStationClass(this, link))
        return;
    if (m_actionMgr)
        m_actionMgr->DoClick(QStringLiteral("BroadcastLogicalRecordRenamed"), Variant(QStringLiteral("Certification")),
                             Variant(m_certKey));
    // With firstLoad false the service on show is kept if it is still listed. The event goes out
    // after this, when the window already holds the new state.
    LoadRadioServices(false);
    emit m_events.RadioServiceOrStationClassesSaved(m_link.lineId);
}

// ---- Coupling and modes ----------------------------------------------------------------------

void frmLinkInfo::LoadCoupling()
{
    CWaitCursor wait;
    wait.SetCursor();
    // A coupling depends on the transmitter and its antenna only, so the receiver indexes are
    // passed as 0 and their part of the result is not used.
    const LinkEditor::Combination c = CombinationOf(m_cboTX->currentIndex(), m_cboTXAnt->currentIndex(), 0, 0);
    const LinkEditor::CouplingValues v = m_store->LoadCoupling(m_linkId, c.tx, c.txAnt);
    // LoadModes and ShowPowerFluxDensity work from this id, so it must be set before the modes are
    // loaded. Zero means that no coupling is stored for this combination.
    m_shownCouplingId = v.couplingId;
    auto show = [&](StdUnits2* u, qv7dcClassification* cls, const Variant& value, const QString& letter) {
        // Null values, and both values when there is no coupling, show as blank and not as zero.
        // The changed flag is cleared after the value is set, so a loaded figure does not pass for
        // typing.
        u->SetValue(v.couplingId == 0 || IsNull(value) ? u->BlankValue() : CDbl(value));
        u->SetUserChanged(false);
        cls->setText(letter);
        cls->setUserChanged(false);
    };
    show(m_sutSpectralPowerDensity, m_qv7dcSpectralPowerDensityClass, v.spectralPowerDensity, v.spectralPowerDensityClass);
    show(m_sutCouplingLoss, m_qv7dcCouplingLossClass, v.couplingLoss, v.couplingLossClass);
    ColorTxCombos();
    LoadModes();
}

void frmLinkInfo::LoadModes()
{
    CWaitCursor wait;
    wait.SetCursor();
    // During the initial load the pending state is left alone; later, a new combination or service
    // starts with nothing pending.
    if (!m_loading)
        SetNothingPending();
    ColorRxCombos();
    const LinkEditor::Combination c = CombinationOf(m_cboTX->currentIndex(), m_cboTXAnt->currentIndex(),
                                                    m_cboRX->currentIndex(), m_cboRXAnt->currentIndex());
    const ModeLayout layout = m_store->LoadModes(m_shownCouplingId, c, m_radioService, m_stationClassCode, m_bands);
    // These two lists are the working copy of the modes. The grids are drawn from them, and moves,
    // splits and justifications are written back to them.
    m_available = layout.available;
    m_selected = layout.selected;
    ShowRows(m_grdAvailableModes, m_available, false);
    ShowRows(m_grdSelectedModes, m_selected, true);
    // The cursor is restored here and not left to the end of the method, as the message below
    // waits for the user.
    wait.Restore();
    UpdateModeControls();
    const QString message = MismatchMessage(layout.inBandMismatch, layout.bandLimitMismatch, m_readOnly);
    if (!message.isEmpty()) {
        // The mismatch itself makes an editable window pending. Changed is called directly and not
        // through MarkChanged, so it counts during m_loading too, and it must follow
        // SetNothingPending above or it would be wiped out.
        if (!m_readOnly)
            m_classPicks.Changed();
        Dialogs().MsgBox(message, vbInformation);
    }
}

void frmLinkInfo::ShowRows(FlexGrid* grid, const ModeRows& rows, bool selectedGrid)
{
    // The rows are rewritten from the lists: no row change on the way is the user's.
    const QScopedValueRollback<bool> rendering(m_rendering, true);
    if (selectedGrid)
        m_justificationRow = -1;  // the rows may stand elsewhere now
    // The former redraw state is put back at the end, so a caller that had already switched it off
    // keeps it off.
    const bool redraw = grid->Redraw();
    grid->SetRedraw(false);
    // Row 0 holds the headers, so list index i stands on grid row i + 1. The other methods convert
    // between the two in the same way.
    grid->SetRows(1 + int(rows.size()));
    const qint32 fixedColor = grid->BackColorFixed();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ModeRow& m = rows[i];
        const int r = int(i) + 1;
        grid->SetRowData(r, m.key.ToText());
        grid->SetTextMatrix(r, 0, HzText(m.key.lowFreq));
        grid->SetTextMatrix(r, 1, HzText(m.key.highFreq));
        grid->SetTextMatrix(r, 2, selectedGrid ? m.justification : QString());
        grid->SetTextMatrix(r, 3, m.powerText);
        grid->SetTextMatrix(r, 4, FrequencyText(m.key));
        grid->SetTextMatrix(r, 5, m.emission);
        // The cell shows the text while its data keeps the plain value; column 6 does the same
        // with the code.
        grid->SetCell(FlexGrid::CellData, r, 5, Variant(m.necessaryBandwidth));
        grid->SetTextMatrix(r, 6, InBandText(m.code));
        grid->SetCell(FlexGrid::CellData, r, 6, Variant(m.code));
        auto color = [&](int col, qint32 c) {
            // Colour 0 stands for no colour of its own, and the cell is left as it is.
            if (c != 0)
                grid->SetCell(FlexGrid::CellBackColor, r, col, Variant(c));
        };
        color(3, m.powerColor);
        color(4, m.frequencyColor);
        color(5, m.emissionColor);
        // Only a selected mode that is out of band carries a class, with U shown when none was
        // stored. Other rows get an empty cell in the fixed colour.
        const bool showClass = selectedGrid && m.IsOutOfBand();
        const QString letter = m.justificationClass.isEmpty() ? QStringLiteral("U") : m.justificationClass;
        grid->SetTextMatrix(r, 7, showClass ? letter : QString());
        grid->SetCell(FlexGrid::CellBackColor, r, 7,
                      Variant(showClass && m_dd ? m_dd->ClassLetterToColor(letter) : fixedColor));
    }
    grid->AutoSize(3, 7);
    grid->SetRedraw(redraw);
}

// Turns the current grid row into an index into m_selected, or -1 for the header or a row past the
// list. With three modes, row 3 gives 2 and row 0 gives -1.
int frmLinkInfo::CurrentSelectedIndex() const
{
    const int r = m_grdSelectedModes->Row();
    return r >= 1 && r - 1 < int(m_selected.size()) ? r - 1 : -1;
}

// Derives the state of every mode control from the two lists, the grid selections and the
// read-only flags, so it can be called after any change to them.
void frmLinkInfo::UpdateModeControls()
{
    const bool inBandOnly = m_chkInBandOnly->isChecked();
    const bool editable = m_modesEditable && !m_readOnly;
    bool anyVisible = false;
    for (std::size_t i = 0; i < m_available.size(); ++i) {
        const int r = int(i) + 1;
        const bool hide = inBandOnly && m_available[i].IsOutOfBand();
        m_grdAvailableModes->SetRowHidden(r, hide);
        // A hidden row must not stay selected, or it would count in SelectedRows and be moved by
        // the Select button unseen.
        if (hide)
            m_grdAvailableModes->SetIsSelected(r, false);
        anyVisible = anyVisible || !hide;
    }
    // A read-only window still lets the user look through the available modes.
    m_grdAvailableModes->setEnabled(anyVisible);
    m_cmdSelect->setEnabled(m_grdAvailableModes->SelectedRows() > 0 && editable);
    m_cmdSelectAll->setEnabled(anyVisible && editable);
    const bool anySelectedRow = !m_selected.empty();
    m_grdSelectedModes->setEnabled(anySelectedRow);
    const int selectedCount = m_grdSelectedModes->SelectedRows();
    m_cmdUnselect->setEnabled(selectedCount > 0 && editable);
    m_cmdUnselectAll->setEnabled(anySelectedRow && editable);
    const int current = CurrentSelectedIndex();
    const ModeRow* row = current >= 0 ? &m_selected[std::size_t(current)] : nullptr;
    // A justification can be edited only for the current mode, when it is out of band and at least
    // one row is selected. StoreJustification relies on the box being read-only in all other
    // cases.
    const bool boxEditable = row && row->IsOutOfBand() && selectedCount > 0 && editable;
    m_rtbJustification->setReadOnly(!boxEditable);
    // A fixed frequency has no width to divide, so splitting is offered for bands only.
    m_cmdSplitMode->setEnabled(row && !row->key.IsFixed() && selectedCount > 0 && anySelectedRow && editable);
    m_qv7dcJustificationClass->setEnabled(boxEditable);
    m_cmdPolicies->setEnabled(boxEditable);
    // A current row without any selection counts as none: the box is emptied and the class falls
    // back to U.
    const int shownRow = row && selectedCount > 0 ? current : -1;
    const QString text = shownRow >= 0 ? row->justification : QString();
    m_qv7dcJustificationClass->setText(shownRow < 0 || row->justificationClass.isEmpty() ? QStringLiteral("U")
                                                                                          : row->justificationClass);
    // The row already on show keeps its box as it stands (the caret and the undo too), as when
    // the window is activated again.
    if (shownRow != m_justificationRow || m_rtbJustification->toPlainText() != text) {
        // Signals are blocked so that filling the box is not taken for the user's typing.
        const QSignalBlocker block(m_rtbJustification);
        m_rtbJustification->setPlainText(text);
        m_justificationShown = text;
        ++m_justificationShowings;
        m_justificationRow = shownRow;
    }
    // Comes last because the colour depends on the read-only state and on the class letter set
    // above.
    PaintJustificationBox();
}

void frmLinkInfo::PaintJustificationBox()
{
    m_rtbJustification->setStyleSheet(
        !m_rtbJustification->isReadOnly() && m_dd
            ? QStringLiteral("QPlainTextEdit { background-color: %1; }")
                  .arg(grid::ToQColor(m_dd->ClassLetterToColor(m_qv7dcJustificationClass->Text())).name())
            : QStringLiteral("QPlainTextEdit { background-color: palette(button); }"));
}

// Copies the box and the class letter into the current selected mode, then into its grid row. It
// is called before modes are moved or split, while the current row still matches the text on show.
void frmLinkInfo::StoreJustification()
{
    const int r = CurrentSelectedIndex();
    if (m_readOnly || m_rendering || r < 0 || m_rtbJustification->isReadOnly())
        return;
    ModeRow& row = m_selected[std::size_t(r)];
    row.justification = m_rtbJustification->toPlainText();
    row.justificationClass = m_qv7dcJustificationClass->Text();
    m_grdSelectedModes->SetTextMatrix(r + 1, 2, row.justification);
    // The class column shows the class now held, on its colour.
    m_grdSelectedModes->SetTextMatrix(r + 1, 7, row.justificationClass);
    if (m_dd)
        m_grdSelectedModes->SetCell(FlexGrid::CellBackColor, r + 1, 7,
                                    Variant(m_dd->ClassLetterToColor(row.justificationClass)));
}

void frmLinkInfo::MoveSelected(bool toSelected, bool all)
{
    StoreJustification();
    FlexGrid* from = toSelected ? m_grdAvailableModes : m_grdSelectedModes;
    ModeRows& source = toSelected ? m_available : m_selected;
    ModeRows& target = toSelected ? m_selected : m_available;
    std::vector<int> rows;
    if (all) {
        // Rows are gathered from the bottom up, so erasing one does not shift those still to come:
        // for rows 2 and 4, row 4 goes first and row 2 is still in its place. Moving all to the
        // selected side leaves out rows hidden by the in-band filter.
        for (int r = int(source.size()); r >= 1; --r)
            if (!toSelected || !from->RowHidden(r))
                rows.push_back(r);
    } else {
        std::vector<int> chosen;
        for (int i = 0; i < from->SelectedRows(); ++i)
            chosen.push_back(from->SelectedRow(i));
        std::sort(chosen.begin(), chosen.end());
        // The same descending order for the chosen rows; the range check drops the header row.
        for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
            if (*it >= 1 && *it <= int(source.size()))
                rows.push_back(*it);
    }
    if (rows.empty())
        return;
    m_movingAll = true;
    for (int r : rows) {
        ModeRow moved = source[std::size_t(r - 1)];
        // A mode starts without justification whichever way it moves.
        moved.justification.clear();
        moved.justificationClass.clear();
        // Modes are appended in the order they are taken, so rows 2 and 4 arrive as 4, then 2.
        target.push_back(moved);
        source.erase(source.begin() + (r - 1));
    }
    ShowRows(m_grdAvailableModes, m_available, false);
    ShowRows(m_grdSelectedModes, m_selected, true);
    if (toSelected) {
        // Every row moved stays selected (so "<" sends them all back); the last is current.
        const int last = int(m_selected.size());
        // The moved modes are the last ones in the list. With three moved into a list that then
        // holds eight, rows 6 to 8 are selected and 8 is current.
        m_grdSelectedModes->SetRow(last);
        for (int r = last - int(rows.size()) + 1; r <= last; ++r)
            m_grdSelectedModes->SetIsSelected(r, true);
        m_grdSelectedModes->ShowCell(last, 3);
    }
    // Lowered before the controls are updated, when both grids match their lists again.
    m_movingAll = false;
    MarkChanged();
    UpdateModeControls();
}

void frmLinkInfo::SplitMode()
{
    const int r = CurrentSelectedIndex();
    if (r < 0 || m_selected[std::size_t(r)].key.IsFixed())
        return;
    StoreJustification();
    // A copy, because SplitBand later changes the list this key comes from.
    const ModeKey key = m_selected[std::size_t(r)].key;
    frmSplitBand dialog(this);
    dialog.SetDD_Dsp(m_dd);
    dialog.SetUnitsConverter(m_converter);
    dialog.SetLowFreqHz(key.lowFreq);
    dialog.SetHighFreqHz(key.highFreq);
    dialog.SetAllowSplitAtEndpoints(true);
    dialog.Setup();
    Dialogs().RunModal(&dialog);
    if (dialog.Canceled())
        return;
    SplitBand(m_selected, std::size_t(r), dialog.SplitFreqHz(), dialog.SplitFreqIsFixed(), m_bands);
    ShowRows(m_grdSelectedModes, m_selected, true);
    // The redraw may have lost the current row, so the place of the split mode is made current and
    // selected again.
    m_grdSelectedModes->SetRow(r + 1);
    m_grdSelectedModes->SetIsSelected(r + 1, true);
}

void frmLinkInfo::ChoosePolicy()
{
    const int r = CurrentSelectedIndex();
    LinkEditorServices* services = InstalledLinkEditorServices();
    if (!services) {
        MissingService::Report(QStringLiteral("InstalledLinkEditorServices"));
        return;
    }
    if (r < 0)
        return;
    const ModeKey key = m_selected[std::size_t(r)].key;
    QString policy;
    // Without a dictionary or access rights the user is treated as no reviewer.
    const bool reviewer = m_dd && m_dd->AccessRights() && m_dd->AccessRights()->IsReviewEngineer();
    if (!services->ChoosePolicy(this, m_connection, m_dd, key.lowFreq, key.highFreq, reviewer, &policy))
        return;
    QString text = m_rtbJustification->toPlainText();
    // The policy is added after the existing text, parted by a carriage return, and does not
    // replace it. The box, the list and the grid are then all given the same text.
    if (!text.isEmpty())
        text += QLatin1Char('\r');
    text += policy;
    m_rtbJustification->setPlainText(text);
    m_selected[std::size_t(r)].justification = text;
    m_grdSelectedModes->SetTextMatrix(r + 1, 2, text);
    MarkChanged();
}

void frmLinkInfo::ShowAllocationTable()
{
    LinkEditorServices* services = InstalledLinkEditorServices();
    if (!services) {
        MissingService::Report(QStringLiteral("InstalledLinkEditorServices"));
        return;
    }
    // The table opens at the low frequency of the current available mode, else at that of the
    // current selected one. Zero doubles as nothing found, so an available mode starting at 0 also
    // gives way to the selected mode.
    double start = 0;
    const int a = m_grdAvailableModes->Row();
    if (a >= 1 && a <= int(m_available.size()))
        start = m_available[std::size_t(a - 1)].key.lowFreq;
    if (start == 0 && CurrentSelectedIndex() >= 0)
        start = m_selected[std::size_t(CurrentSelectedIndex())].key.lowFreq;
    services->ShowAllocationTable(this, m_connection, m_dd, m_store->ToaSqlKey(), start);
}

void frmLinkInfo::ShowPowerFluxDensity()
{
    LinkEditorServices* services = InstalledLinkEditorServices();
    if (!services) {
        MissingService::Report(QStringLiteral("InstalledLinkEditorServices"));
        return;
    }
    // The filter names the coupling on show, for example CouplingID = 42, and is empty when there
    // is none.
    services->ShowModel(this, m_dd, QStringLiteral("Couplings"), QStringLiteral("PowerFluxDensityCurve"),
                        m_shownCouplingId ? QStringLiteral("CouplingID = ") + QString::number(m_shownCouplingId) : QString());
}
