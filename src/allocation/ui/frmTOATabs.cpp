// The editor's tabs: leaving one validates it or takes its matrix back, showing one fills it anew.
#include "allocation/ui/frmTOA.h"

#include "allocation/ToaSave.h"
#include "allocation/ui/ctlGenericMatrix.h"
#include "editors/ui/ctlGridEditor.h"
#include "platform/core/Variant.h"
#include "platform/grid/FlexGrid.h"
#include "shared/CWaitCursor.h"
#include "shared/modAdoUtilities.h"

#include <QLabel>
#include <QTabWidget>

namespace {

// One grid row per recordset row in its order, the row's bookmark as the row data.
void ToaFillBandRows(FlexGrid& g, db::Recordset& rs)
{
    // One row more than there are records, for the header: 12 records give 13 rows. The lower
    // bound keeps the header row in place whatever the count says.
    g.SetRows(1 + std::max(0L, rs.RecordCount()));
    if (rs.RecordCount() > 0)
        rs.MoveFirst();
    for (int row = 1; !rs.IsEOF(); rs.MoveNext(), ++row) {
        // The bookmark ties the grid row to its record. StoreRadioServiceBand uses it to find the
        // record again, so it must be renewed whenever the order changes.
        g.SetRowData(row, rs.Bookmark());
        for (int c = 0; c < rs.Fields().Count(); ++c) {
            const Variant v = rs.Fields(c).Value();
            // Null and empty values show as blank cells, and floating-point values go through
            // NumberToText instead of the general CStr.
            g.SetTextMatrix(row, c, IsNull(v) || IsEmpty(v) ? QString()
                                    : v.metaType().id() == QMetaType::Double ? NumberToText(v.toDouble())
                                                                             : CStr(v));
        }
    }
}

}  // namespace

// Leaves one tab, tidies up, then fills the one now selected. If Bands refuses when the user
// clicks Links, LeaveTab selects Bands again, which runs a nested call with m_sendingBack set.
// That call shows Bands, and the outer one shows it again and returns false. Before Setup has made
// a workspace there is nothing to do, which counts as passed.
bool frmTOA::TabChanged(int previousTab)
{
    if (!m_toa)
        return true;
    CWaitCursor wait;
    wait.SetCursor(11);
    // What the tab left removed takes the rows that named it along, as the save would: the tab
    // shown next and the check see the table OK would save. Not while a refused tab is selected
    // again: what it holds is still being corrected.
    const bool passed = LeaveTab(previousTab);
    // A negative index means that no tab was left, and a read-only table is not to be changed, so
    // neither removes any rows.
    if (passed && previousTab >= 0 && !m_readOnly && !m_sendingBack)
        m_toa->DeleteOrphans();
    // Read again: a failed validation has sent the user back to the tab it left.
    ShowTab(m_tabs->currentIndex());
    // Speaks of the tab that was left, not of the one now shown. cmdOK_Click passes it on to the
    // save.
    return passed;
}

// Editor tabs commit what is being typed and then validate. Matrix tabs cannot fail: they just
// hand their recordset back to the workspace.
bool frmTOA::LeaveTab(int tab)
{
    // Turns the result of a validation into the return value. OK and Check leave the tab that is
    // still selected, so for them no tab has to be selected again.
    const auto passed = [this, tab](bool ok) {
        // A failed validation sends the user back to the tab it left.
        if (!ok && m_tabs->currentIndex() != tab) {
            // The former value is restored instead of false, because this can run inside another
            // sending back, which must stay marked until it is finished.
            const bool was = m_sendingBack;
            m_sendingBack = true;
            m_tabs->setCurrentIndex(tab);
            m_sendingBack = was;
        }
        return ok;
    };
    switch (tab) {
    case ToaTabStationTypes: {
        // The row still being edited has to be in the working table before the validation reads
        // it. The same holds for the other editor tabs below.
        CommitEditors();
        // Both results are worked out before they are combined. Joining the two calls directly
        // with && would skip the station types whenever the palette failed.
        const bool palette = ToaSave::ValidateStationPalette(*m_toa);
        const bool types = ToaSave::ValidateStationTypes(*m_toa);
        return passed(palette && types);
    }
    case ToaTabRadioServices:
        CommitEditors();
        return passed(ToaSave::ValidateRadioServices(*m_toa));
    case ToaTabStationClasses:
        CommitEditors();
        return passed(ToaSave::ValidateStationClasses(*m_toa));
    case ToaTabBands:
        CommitEditors();
        return passed(ToaSave::ValidateBands(*m_toa));
    case ToaTabLinks:
        // The workspace has to point at the recordset the matrix holds, so that whatever works on
        // the workspace next uses the boxes as ticked. The other matrix tabs do the same with
        // their own sets.
        if (!m_readOnly)
            m_toa->StationTypeLinkRecordSet = Matrix(tab)->MatrixRecordSet();
        return true;
    case ToaTabPairRadioServices:
        if (!m_readOnly)
            m_toa->StationTypePairRadioServiceRecordSet = Matrix(tab)->MatrixRecordSet();
        return true;
    case ToaTabLinkStationClasses:
        if (!m_readOnly)
            m_toa->RSStnClassRecordSet = Matrix(tab)->MatrixRecordSet();
        return true;
    case ToaTabStationClassBands:
        if (!m_readOnly)
            m_toa->AllocationStationClassRecordSet = Matrix(tab)->MatrixRecordSet();
        return true;
    default: return true;
    }
}

// Matrices, radio service bands and bands are refreshed at each showing, because edits on other
// tabs affect them. The remaining tabs keep what SetupEditors put into their editors.
void frmTOA::ShowTab(int tab)
{
    if (Matrix(tab))
        ConfigureMatrix(tab);
    else if (tab == ToaTabRadioServiceBands)
        ShowRadioServiceBands();
    else if (tab == ToaTabBands)
        ShowBands();
}

void frmTOA::ShowBands()
{
    // The band check works the lower edges and numbers out in the working rows: the grid shows
    // them as they now are, on the band that was current.
    ctlGridEditor* e = m_editors[4];
    // Reached on an empty or closed set as well, for instance when the table has no bands; the
    // grid is then left alone.
    const RecordsetPtr& rs = m_toa->AllocationFrequencyRecordSet;
    if (!e || !rs || rs->State() != db::adStateOpen || rs->RecordCount() <= 0)
        return;
    // The row is read before ShowRecord fills the grid again. Its bookmark moves the recordset to
    // the band the user was on; a row that is not a data row leaves the position unchanged.
    const int row = e->Grid()->Row();
    if (e->IsDataRow(row)) {
        try {
            rs->SetBookmark(e->Grid()->RowData(row));
        } catch (const std::exception&) {
            rs->MoveFirst();   // a band deleted meanwhile: the first one is current
        }
    }
    e->ClearSelectionBookmarks();
    e->ShowRecord();
}

// Picks the recordsets for the left side, the top and the ticked combinations, then passes them on
// with the fixed names for that tab. Since this runs at each showing, rows added or removed on
// other tabs appear.
void frmTOA::ConfigureMatrix(int tab)
{
    // Names joined by "|" are lists of fields, and the key lists pair up by position. On the
    // Station Pair matrix, TxStationType|RxStationType matches StnType1|StnType2, so the first key
    // of a left row is looked for in StnType1.
    struct Config {
        const char *leftTitle, *leftTable, *leftKeys, *leftDesc, *topTitle, *topTable, *topKeys, *topLabels, *matrixTable,
            *leftMatrixKeys, *topMatrixKeys, *leftDelimiter;
        int maxLeftTitleWidth;
    };
    // The order has to be that of m_matrices, as given by Matrix(), and of the index worked out
    // below.
    static const Config configs[] = {
        {"Tx Station", "TmpToa_StationType", "StationType", "Description", "Rx Station", "TmpToa_StationType",
         "StationType", "StationType", "TmpToa_StationTypeLink", "TxStationType", "RxStationType", " - ", 0},
        {"Station Pair", "TmpToa_StationTypePair", "TxStationType|RxStationType", "", "Radio Service",
         "TmpToa_RadioService", "RadioService", "RadioService", "TmpToa_StationTypePairRadioService", "StnType1|StnType2",
         "RadioService", " / ", 0},
        {"Radio Service / Tx Station / Rx Station", "TmpToa_TxStationTypeRadioService",
         "RadioService|TxStationType|RxStationType", "", "Station Class", "TmpToa_StationClass", "StationClassCode",
         "StationClassCode|Name", "TmpToa_RSStnClass", "RadioService|StnType1|StnType2", "StationClassCode", " / ", 1400},
        {"High Freq (Hz)", "TmpToa_AllocationFrequency", "HighFreq", "", "Station Class", "TmpToa_StationClass",
         "StationClassCode", "StationClassCode|Name", "TmpToa_AllocationStationClass", "HighFreq", "StationClassCode",
         " - ", 500},
    };
    RecordsetPtr left, top, matrix;
    switch (tab) {
    case ToaTabLinks:
        left = m_toa->StationTypeRecordSet;
        // Station types stand on both sides here. A recordset has a single current row, so the top
        // gets one of its own and the two sides can be walked independently.
        top = m_toa->OpenWorking(QStringLiteral("StationType"));
        matrix = m_toa->StationTypeLinkRecordSet;
        break;
    case ToaTabPairRadioServices:
        // The pairs are made anew, then the old recordset is released and another opened, so the
        // left side reads the fresh rows.
        m_toa->MakeStationTypePairs();
        modAdoUtilities::ReleaseRecordset(m_toa->StationTypePairRecordSet);
        m_toa->StationTypePairRecordSet = m_toa->OpenWorking(QStringLiteral("StationTypePair"));
        left = m_toa->StationTypePairRecordSet;
        top = m_toa->RadioServiceRecordSet;
        matrix = m_toa->StationTypePairRadioServiceRecordSet;
        break;
    case ToaTabLinkStationClasses:
        m_toa->MakeTxStationTypeRadioService();
        // Taken after the rebuild, so that the matrix gets the set as it stands once the
        // combinations are renewed.
        left = m_toa->TxStationTypeRadioServiceRecordSet;
        top = m_toa->StationClassRecordSet;
        matrix = m_toa->RSStnClassRecordSet;
        break;
    default:
        left = m_toa->AllocationFrequencyRecordSet;
        top = m_toa->StationClassRecordSet;
        matrix = m_toa->AllocationStationClassRecordSet;
        break;
    }
    // Tabs other than the first three fall to 3, in line with the default branch above, so
    // recordsets and names belong together.
    const int index = tab == ToaTabLinks ? 0 : tab == ToaTabPairRadioServices ? 1 : tab == ToaTabLinkStationClasses ? 2 : 3;
    const Config& c = configs[index];
    ctlGenericMatrix* m = Matrix(tab);
    m->SetConnection(m_connection);
    m->SetLeftTitle(QLatin1String(c.leftTitle));
    m->SetLeftTable(QLatin1String(c.leftTable));
    m->SetLeftKeyFields(QLatin1String(c.leftKeys));
    // The key fields double as the row labels, joined by the left delimiter: a station pair reads
    // as the sending type, " / ", and the receiving type.
    m->SetLeftLabelFields(QLatin1String(c.leftKeys));
    m->SetLeftDescField(QLatin1String(c.leftDesc));
    m->SetLeftRecordSet(left);
    m->SetTopTitle(QLatin1String(c.topTitle));
    m->SetTopTable(QLatin1String(c.topTable));
    m->SetTopKeyFields(QLatin1String(c.topKeys));
    m->SetTopLabelFields(QLatin1String(c.topLabels));
    m->SetTopDescField(QStringLiteral("Description"));
    m->SetTopRecordSet(top);
    m->SetMatrixTable(QLatin1String(c.matrixTable));
    m->SetLeftMatrixKeyFields(QLatin1String(c.leftMatrixKeys));
    m->SetTopMatrixKeyFields(QLatin1String(c.topMatrixKeys));
    m->SetMatrixRecordSet(matrix);
    m->SetCheckBoxWidth(1000);
    m->SetSingleCheckBox(false);
    m->SetTopDelimiter(QStringLiteral(" - "));
    m->SetLeftDelimiter(QLatin1String(c.leftDelimiter));
    // 0 means that no limit is passed and the control keeps its own.
    if (c.maxLeftTitleWidth > 0)
        m->SetMaxLeftTitleWidth(c.maxLeftTitleWidth);
    m->SetReadOnly(m_readOnly);
    // Comes last, once every property it may draw on has been set.
    m->Setup();
}

// Rebuilds the table of services per band, opens it again and lays out the grid from its fields.
// Grid column and field index are the same number throughout, which sorting relies on.
void frmTOA::ShowRadioServiceBands()
{
    // The open recordset is let go before the table under it is rebuilt.
    modAdoUtilities::ReleaseRecordset(m_toa->AllocationRadioServiceRecordSet);
    m_toa->RebuildAllocationRadioService();
    RecordsetPtr rs = m_toa->OpenWorking(QStringLiteral("AllocationRadioService"));
    // Kept in the workspace because the edit, store and sort handlers all fetch it from there.
    m_toa->AllocationRadioServiceRecordSet = rs;
    FlexGrid* g = m_grdAllocationRadioService;
    g->SetRedraw(false);
    // The fixed counts go to 0 before the grid is resized, and the header row is fixed again
    // afterwards, so the fixed part never exceeds the grid in between.
    g->SetFixedRows(0);
    g->SetFixedCols(0);
    g->SetRows(1);
    g->SetCols(rs ? rs->Fields().Count() : 0);
    g->SetFixedRows(1);
    g->SetEditable(m_readOnly ? FlexGrid::EditNone : FlexGrid::EditKbdMouse);
    if (!rs) {
        // Redraw was switched off above, so this early way out has to switch it on again too.
        g->SetRedraw(true);
        m_lblCount->setText(QStringLiteral("0 rows"));
        return;
    }
    // The directions survive from one showing to the next as long as the number of columns stays
    // the same; otherwise all start ascending again.
    if (m_sortDescending.size() != rs->Fields().Count())
        m_sortDescending = QList<bool>(rs->Fields().Count(), false);
    if (rs->Sort().isEmpty())
        rs->SetSort(QStringLiteral("RadioService, HighFreq"));
    for (int c = 0; c < rs->Fields().Count(); ++c) {
        const QString name = rs->Fields(c).Name();
        // The field name as column key lets the edit handlers recognise PrimarySecondary whatever
        // its position.
        g->SetColKey(c, name);
        g->SetTextMatrix(0, c, name == QLatin1String("LowFreq")    ? QStringLiteral("Low Freq (Hz)")
                               : name == QLatin1String("HighFreq") ? QStringLiteral("High Freq (Hz)")
                                                                   : name);
        // These two are hidden, not left out: dropping them would shift the columns against the
        // field indexes.
        g->SetColHidden(c, name == QLatin1String("ToaID") || name == QLatin1String("AllocationSeq"));
        // Each entry pairs a stored code with the word to show: P with Primary, S with Secondary.
        if (name == QLatin1String("PrimarySecondary"))
            g->SetColComboList(c, QStringLiteral("#P;Primary|#S;Secondary"));
    }
    ToaFillBandRows(*g, *rs);
    g->AutoSize(0, g->Cols() - 1);
    g->SetRedraw(true);
    m_lblCount->setText(QString::number(rs->RecordCount()) + QStringLiteral(" rows"));
}

// Writes one choice from the grid to its record. Edits in other columns, on a read-only table or
// without a recordset are ignored.
void frmTOA::StoreRadioServiceBand(int row, int col)
{
    const RecordsetPtr& rs = m_toa ? m_toa->AllocationRadioServiceRecordSet : RecordsetPtr();
    if (!rs || m_readOnly || m_grdAllocationRadioService->ColKey(col) != QLatin1String("PrimarySecondary"))
        return;
    // Each choice is stored at once, as the code of the list entry ("P" or "S").
    QString code = m_grdAllocationRadioService->TextMatrix(row, col);
    // The cell may give the word or the code. "Primary" becomes "P", while "P" matches neither
    // word and stays as it is.
    if (code.compare(QLatin1String("Primary"), Qt::CaseInsensitive) == 0)
        code = QStringLiteral("P");
    else if (code.compare(QLatin1String("Secondary"), Qt::CaseInsensitive) == 0)
        code = QStringLiteral("S");
    m_grdAllocationRadioService->SetTextMatrix(row, col, code);
    // The record is found by bookmark, not by row number, so the right one is changed in whatever
    // order the grid is sorted.
    rs->SetBookmark(m_grdAllocationRadioService->RowData(row));
    // A cleared choice is stored as Null, not as an empty text.
    rs->Fields(QStringLiteral("PrimarySecondary")).SetValue(code.isEmpty() ? Null() : Variant(code));
    rs->Update();
}

void frmTOA::SortRadioServiceBands(int col)
{
    const RecordsetPtr& rs = m_toa ? m_toa->AllocationRadioServiceRecordSet : RecordsetPtr();
    // The list is sized to the columns in ShowRadioServiceBands, so this also keeps the field
    // index below in range.
    if (!rs || col >= m_sortDescending.size())
        return;
    try {
        // Each column alternates on its own, starting ascending.
        const bool descending = m_sortDescending[col];
        // The first click on HighFreq sorts by "HighFreq ASC" and the second by "HighFreq DESC";
        // clicks on other columns in between do not affect that.
        rs->SetSort(rs->Fields(col).Name() + (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
        // Turned only once the sort has been accepted. If SetSort throws, the next click tries the
        // same direction again.
        m_sortDescending[col] = !descending;
        // Refilling also renews the bookmarks, without which an edit would reach the record that
        // stood in that row before.
        ToaFillBandRows(*m_grdAllocationRadioService, *rs);
    } catch (const std::exception&) {
        // a sort the recordset refuses leaves the rows as they were
    }
}
