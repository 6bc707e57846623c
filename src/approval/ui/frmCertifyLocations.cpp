// The approval window's locations: the locations grid, its Accepted? boxes, the removal of a
// location the certifier added, the add and edit commands through the add-location dialog, and
// the Location column of the modes.
#include "approval/ui/frmCertify.h"

#include "dictionary/clsDD_Dsp.h"
#include "map/ui/frmAddLocation.h"
#include "platform/core/VbError.h"
#include "platform/grid/FlexGrid.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/clsWaitWindow.h"
#include "shared/modKavloUtilities.h"

#include <QPushButton>

namespace col = ApprovalColumns;

namespace {
// These values serve both as column positions and as column keys in the locations grid, and the
// headings array in ShowLocationRows follows the same order. The first five carry keys and the
// short text and stay hidden, so a new column must go on the right side of locColLocationShort,
// and the count of 9 must grow with it.
enum LocationColumn { locColLocationID, locColStationLocationID, locColStageLocationID, locColStationID,
                      locColLocationShort, locColAccepted, locColStation, locColAddedByCertifier, locColDescription };
QString LocationYesNo(bool on) { return on ? QStringLiteral("Yes") : QStringLiteral("No"); }
}  // namespace

// Replaces m_locations as a whole and rebuilds the grid from it, so a reference or row number
// taken before the call must not be used after it. The modes' Location column is not refreshed
// here; a caller that needs it calls FillLocationColumn next, as ShowAddLocation does.
void frmCertify::LoadLocations()
{
    CWaitCursor wait;
    wait.SetCursor(11);
    clsWaitWindow waitWindow;
    waitWindow.CreateWaitWindow(0, 0, QStringLiteral("Loading location information..."), QString(), QString());
    m_locations = LoadApprovalLocations(*m_dd, m_connection, *m_converter, m_sqlKey);
    ShowLocationRows();
    waitWindow.CloseWaitWindow();
}

// Rebuilds the grid so that row r shows m_locations[r - 1], a pairing the other location handlers
// index by. It ends with m_filling lowered whatever it was on entry, so it has to run before a
// caller raises that flag, as it does in Setup.
void frmCertify::ShowLocationRows()
{
    m_filling = true;
    FlexGrid* g = m_grdLocations;
    g->SetRedraw(false);
    // Cutting the grid to its heading row first drops the cells and colours of an earlier fill
    // before the new rows are added.
    g->SetRows(1);
    g->SetCols(9);
    g->SetFixedRows(1);
    g->SetFixedCols(0);
    const char* headers[] = {"", "", "", "", "", "Accepted?", "Station", "Added By Certifier?", "Location Description"};
    for (int c = 0; c < 9; ++c) {
        g->SetColKey(c, QString::number(c));
        g->SetTextMatrix(0, c, QString::fromLatin1(headers[c]));
        g->SetColHidden(c, c <= locColLocationShort);
        // A tick box is wanted only where it can be changed. In a read-only window the column
        // holds plain text, and the rows below write Yes or No instead of True or False to match.
        g->SetColDataType(c, c == locColAccepted && !m_readOnly ? grid::TypeBoolean : grid::TypeString);
    }
    g->SetEditable(m_readOnly ? FlexGrid::EditNone : FlexGrid::EditKbdMouse);
    g->SetRows(1 + int(m_locations.size()));
    for (int r = 1; r < g->Rows(); ++r) {
        const ApprovalLocationRow& l = m_locations[std::size_t(r - 1)];
        g->SetCell(FlexGrid::CellData, r, locColLocationID, Variant(l.locationId));
        g->SetCell(FlexGrid::CellData, r, locColStationLocationID, l.stationLocationId);
        g->SetCell(FlexGrid::CellData, r, locColStageLocationID, l.stageLocationId);
        g->SetCell(FlexGrid::CellData, r, locColStationID, Variant(l.stationId));
        g->SetTextMatrix(r, locColLocationShort, l.shortText);
        g->SetTextMatrix(r, locColAccepted, m_readOnly ? LocationYesNo(l.accepted) : (l.accepted ? QStringLiteral("True") : QStringLiteral("False")));
        // The data slot of the Accepted? cell carries the location's classification level,
        // separate from the tick shown in the same cell.
        g->SetCell(FlexGrid::CellData, r, locColAccepted, Variant(l.level));
        g->SetTextMatrix(r, locColStation, l.station);
        // A station level of 0 or less leaves the cell uncoloured, while the description further
        // down gets a colour for its level in every row.
        if (l.stationLevel > 0)
            g->SetCell(FlexGrid::CellBackColor, r, locColStation, Variant(modKavloUtilities::ClassLevelToColor(l.stationLevel)));
        g->SetTextMatrix(r, locColAddedByCertifier, LocationYesNo(l.addedByCertifier));
        g->SetTextMatrix(r, locColDescription, l.description);
        g->SetCell(FlexGrid::CellBackColor, r, locColDescription, Variant(modKavloUtilities::ClassLevelToColor(l.level)));
    }
    // Widths are fitted before heights because the height of a wrapped text depends on the width
    // of its column. The mode is then put back to widths, so a later AutoSize starts from that
    // setting.
    g->SetAutoSizeMode(FlexGrid::AutoSizeColWidth);
    g->AutoSize(locColAccepted, locColDescription);
    g->SetAutoSizeMode(FlexGrid::AutoSizeRowHeight);
    g->AutoSize(locColAccepted, locColDescription);
    g->SetAutoSizeMode(FlexGrid::AutoSizeColWidth);
    g->SetRedraw(true);
    // Both buttons stay off after a rebuild until OnLocationsBeforeEdit reports a row.
    m_cmdRemoveLocation->setEnabled(false);
    m_cmdEditLocation->setEnabled(false);
    m_filling = false;
}

// Besides deciding on the edit, this sets the Remove and Edit buttons for the row in question.
// That happens before the column is looked at, so a cell that refuses editing, such as the
// description, still switches the buttons.
void frmCertify::OnLocationsBeforeEdit(int row, int col, bool& cancel)
{
    // The heading row has no entry in m_locations; without this test, row 0 would index element
    // -1.
    if (row < m_grdLocations->FixedRows() || row >= m_grdLocations->Rows()) {
        cancel = true;
        return;
    }
    m_cmdRemoveLocation->setEnabled(m_locations[std::size_t(row - 1)].addedByCertifier);
    m_cmdEditLocation->setEnabled(true);
    cancel = m_readOnly || col != locColAccepted;
}

// Takes the tick over into m_locations and works out the modes' Location column again. Nothing is
// stored here; MarkChanged notes that the window holds a change.
void frmCertify::OnLocationsCheckChanged(int row)
{
    if (m_readOnly || row < 1 || row >= m_grdLocations->Rows())
        return;
    ApprovalLocationRow& l = m_locations[std::size_t(row - 1)];
    const bool ticked = m_grdLocations->ValueMatrix(row, locColAccepted).toBool();
    // A notice that brings no new state, such as one caused by writing the cell from code, ends
    // here and does not mark the window as changed.
    if (ticked == l.accepted)
        return;
    l.accepted = ticked;
    MarkChanged();
    FillLocationColumn();
}

// Gathers the station pair of each mode in grid order and gets back one text and level per pair.
// The result is matched by position: cells[0] belongs to the first row below the heading, row 1
// with one fixed row.
void frmCertify::FillLocationColumn()
{
    const int location = ModesCol(col::Location);
    // A hidden column is not computed. Setup hides it before its call, so that call only fits the
    // column sizes below.
    if (location >= 0 && !m_grdModes->ColHidden(location)) {
        std::vector<std::pair<Variant, Variant>> stations;
        for (int r = m_grdModes->FixedRows(); r < m_grdModes->Rows(); ++r)
            stations.push_back({ModeAt(r).txStationId, ModeAt(r).rxStationId});
        const std::vector<ApprovalLocationCell> cells = ApprovalLocationColumn(m_locations, stations);
        m_filling = true;
        m_grdModes->SetRedraw(false);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const int r = int(i) + m_grdModes->FixedRows();
            m_grdModes->SetTextMatrix(r, location, cells[i].text);
            // A level of 0 writes NoColor explicitly, which clears the colour an earlier fill may
            // have left in the cell.
            m_grdModes->SetCell(FlexGrid::CellBackColor, r, location,
                                Variant(cells[i].level > 0 ? modKavloUtilities::ClassLevelToColor(cells[i].level)
                                                           : grid::NoColor));
        }
        m_grdModes->SetRedraw(true);
        m_filling = false;
    }
    AutoSizeModes();
}

// An empty key means add, any other key names the location to edit.
void frmCertify::ShowAddLocation(const QString& locationSqlKey)
{
    // Add attaches a location through the dialog, which stamps and broadcasts the certification
    // itself; Edit changes an attached one through its EditLocation, which stores only the
    // Location, so the certification is stamped and broadcast here. The window reloads its lists.
    frmAddLocation dialog(this);
    dialog.SetConnection(m_connection);
    dialog.SetDD_Dsp(m_dd);
    dialog.SetUnitsConverter(m_converter);
    dialog.SetLogicalRecordSqlKey(m_sqlKey);
    dialog.SetActionMgr(m_actions);
    dialog.SetAccessRights(m_rights);
    bool canceled = true;
    if (locationSqlKey.isEmpty()) {
        dialog.Setup();
        Dialogs().RunModal(&dialog);
        canceled = dialog.Canceled();
    } else {
        canceled = dialog.EditLocation(locationSqlKey, false);
    }
    if (canceled)
        return;
    // The lists are reloaded before the stamp is tried, so the grid shows the edited location even
    // when the stamp is then refused.
    LoadLocations();
    FillLocationColumn();
    if (locationSqlKey.isEmpty()) {
        SetCaption();
        return;
    }
    // The certification shows the edited location: its classification and timestamp follow, and
    // its other open windows hear of it.
    bool changed = false;
    QString refusal;
    try {
        // False means the stamp was not made. The reason may be empty, and then no message
        // appears; the caption is refreshed either way.
        if (!StampCertificationForLocation(*m_dd, m_connection, m_sqlKey, {},
                                           QStringLiteral("The certification could not be stamped."), &changed, &refusal)) {
            if (!refusal.isEmpty())
                Dialogs().MsgBox(refusal, vbExclamation);
            SetCaption();
            return;
        }
    } catch (const VbError& e) {
        Dialogs().MsgBox(e.Description(), vbCritical, QStringLiteral("Error in module frmCertify.cmdEditLocation_Click"));
        SetCaption();
        return;
    }
    AfterLocationStored(changed);
}

// Stores the removal first and touches the list and the grid only after it succeeded, so a refusal
// or an error leaves the window as it was. As the removal is stored at once, MarkChanged is not
// called.
void frmCertify::RemoveLocation()
{
    const int row = m_grdLocations->Row();
    if (row < 1 || row >= m_grdLocations->Rows() || !m_locations[std::size_t(row - 1)].addedByCertifier)
        return;
    bool changed = false;
    QString refusal;
    try {
        if (!RemoveApprovalLocation(*m_dd, m_connection, m_sqlKey, m_locations[std::size_t(row - 1)], &changed, &refusal)) {
            if (!refusal.isEmpty())
                Dialogs().MsgBox(refusal, vbExclamation);
            return;
        }
    } catch (const VbError& e) {
        Dialogs().MsgBox(e.Description(), vbCritical, QStringLiteral("Error in module frmCertify.cmdRemoveLocation_Click"));
        return;
    }
    // List and grid must lose the same entry to keep row r on m_locations[r - 1]: removing row 3
    // erases element 2, and the old row 4 becomes row 3 on element 3 - 1 = 2.
    m_locations.erase(m_locations.begin() + (row - 1));
    m_filling = true;
    m_grdLocations->RemoveItem(row);
    m_filling = false;
    // The grid's current row is asked for again because the removal may leave another location, or
    // only the heading, under it.
    const int current = m_grdLocations->Row();
    m_cmdRemoveLocation->setEnabled(current >= 1 && current < m_grdLocations->Rows() &&
                                    m_locations[std::size_t(current - 1)].addedByCertifier);
    FillLocationColumn();
    AfterLocationStored(changed);
}

// Shared end of an edit and a removal once both are stored. The classification message goes out
// only when the classification changed, the renamed message each time, and the caption is
// refreshed last.
void frmCertify::AfterLocationStored(bool classificationChanged)
{
    if (classificationChanged)
        Broadcast(QStringLiteral("HiClassification"));
    Broadcast(QStringLiteral("BroadcastLogicalRecordRenamed"), QStringLiteral("Certification"), m_sqlKey);
    SetCaption();
}
