/*
 * Shows the frequencies of a certification's modes in a grid and prints the same list on request.
 * PopulateGrid is the way in: it compares the key and the stored timestamp with those of the last
 * build and leaves the grid alone when neither differs and nothing is to be printed. Otherwise
 * Build fills the grid, sizes it and tells the host the size it wants, and Print then copies the
 * finished grid into the print document. Fill and Print take the certification from m_builtKey, so
 * that key must be set before either runs.
 */
#include "certification/ui/ctlFrequencyList.h"

#include "certification/FrequencyList.h"
#include "certification/LinkModeTexts.h"
#include "certification/ui/LinkViewGrid.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/PrintDoc.h"
#include "platform/print/ui/GridPrint.h"
#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"

#include <QVBoxLayout>

#include <algorithm>

namespace {

// These values serve as grid columns and, written as text, as column keys. The constructor names
// the keys "3" and "4", that is Bandwidth and EmDes, so a column inserted before them changes what
// those literals mean. ColumnCount must stay last.
enum Column { TxStation, RxStation, Frequency, Bandwidth, EmDes, RadioService, StationClasses, ColumnCount };
// Limits in twips: a measured width of 700 becomes 1100, and 2500 becomes 1900.
constexpr int kMinColWidth = 1100, kMaxColWidth = 1900;

// Drawing stays off while the list is rebuilt and comes back on however the build ends.
struct RedrawOff
{
    explicit RedrawOff(FlexGrid* g) : grid(g) { grid->SetRedraw(false); }
    ~RedrawOff() { grid->SetRedraw(true); }
    FlexGrid* grid;
};

}  // namespace

ctlFrequencyList::ctlFrequencyList(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_grid = new FlexGrid(this);
    layout->addWidget(m_grid);
    // Columns are named by key, not position, because the user may drag them into another order.
    LinkViewGrid::Connect(m_grid, QStringLiteral("3"), QStringLiteral("4"));
}

ctlFrequencyList::~ctlFrequencyList() = default;

QFont ctlFrequencyList::Font() const { return m_grid->font(); }
void ctlFrequencyList::SetFont(const QFont& font) { m_grid->setFont(font); }

// Repeats the last key. With an unchanged timestamp only the repaint happens, and before the first
// successful key nothing is loaded.
void ctlFrequencyList::Refresh()
{
    PopulateGrid(m_logicalRecordSqlKey, false, nullptr);
    m_grid->viewport()->update();
}

// An empty key, a missing connection or dictionary, or a key without a certification number
// returns silently and leaves the grid as it is. A print request without a document is treated as
// a plain screen request.
void ctlFrequencyList::PopulateGrid(const QString& logicalRecordSqlKey, bool printTheGrid, print::PrintDoc* vp)
{
    if (logicalRecordSqlKey.isEmpty() || !m_connection || !m_dd)
        return;
    const std::optional<qint64> certification = FrequencyList::CertificationNumber(logicalRecordSqlKey);
    if (!certification)
        return;
    try {
        const bool otherKey = logicalRecordSqlKey != m_builtKey;
        // Both keys are set before the build, which reads m_builtKey. After an error only
        // m_builtKey is cleared: Refresh still knows which record to ask for, and the mismatch
        // forces the rebuild even though the timestamp was already noted.
        m_logicalRecordSqlKey = m_builtKey = logicalRecordSqlKey;
        const Variant timestamp = FrequencyList::ReadTimestamp(m_connection, *certification);
        const bool changed = otherKey || timestamp != m_lastTimestamp;
        m_lastTimestamp = timestamp;
        // A print request always prints what the database holds now.
        if (!changed && !(printTheGrid && vp))
            return;
        Build(printTheGrid && vp);
        if (printTheGrid && vp)
            Print(*vp);
        // The rows are new: the row that was current no longer means anything.
        m_grid->ClearCurrentRow();
    } catch (const VbError& e) {
        // The next call builds afresh rather than trusting a half-built list.
        m_builtKey.clear();
        Dialogs().MsgBox(e.Description(), vbCritical, QStringLiteral("Error in module ctlFrequencyList.PopulateGrid"));
    }
}

// Run at each build, because an empty list leaves a single column without a heading row. That
// shape has to be undone and keys, types and merging set again for the full set of columns.
void ctlFrequencyList::SetupGrid()
{
    m_grid->SetRows(1);
    m_grid->SetCols(ColumnCount);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(0);
    for (int c = 0; c < ColumnCount; ++c)
        for (int r = 0; r < m_grid->Rows(); ++r)
            m_grid->SetTextMatrix(r, c, QString());
    m_grid->SetEditable(FlexGrid::EditNone);
    m_grid->SetAllowSelection(false);
    m_grid->SetSelectionMode(FlexGrid::SelectFree);
    m_grid->SetExplorerBar(FlexGrid::ExplorerSort | FlexGrid::ExplorerMove | FlexGrid::ExplorerSortShow);
    m_grid->SetWordWrap(true);
    m_grid->SetMergeCells(FlexGrid::MergeFree);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (int c = 0; c < ColumnCount; ++c) {
        m_grid->SetColKey(c, QString::number(c));
        m_grid->SetColDataType(c, grid::TypeString);
        m_grid->SetMergeCol(c, true);
        // Bandwidth stays in the grid for use by its key but is not shown.
        m_grid->SetColHidden(c, c == Bandwidth);
        m_grid->SetCell(FlexGrid::CellData, 0, c, Variant());
    }
}

// The inner block decides when drawing resumes: the guard ends with it, before the screen layout
// but after the print layout. The size is reported last, since it is calculated from the final
// widths and heights. If loading throws, drawing still resumes but no size is sent.
void ctlFrequencyList::Build(bool forPrint)
{
    ++m_builds;
    {
        RedrawOff redraw(m_grid);
        Fill(forPrint);
        // A printout is laid out as it always was, its columns sized when drawing resumes.
        if (forPrint)
            LayoutGrid(true);
    }
    // On screen the layout is made with drawing on, so that the sizes the host is told are the
    // sizes shown.
    if (!forPrint)
        LayoutGrid(false);
    m_grid->SetCol(0);
    RaiseSizeMe();
}

void ctlFrequencyList::Fill(bool forPrint)
{
    LinkModeTexts texts(m_dd);
    SetupGrid();
    const QStringList headers = {QStringLiteral("Tx Station"),
                                 QStringLiteral("Rx Station"),
                                 QStringLiteral("Frequency (") + texts.Abbreviation(QStringLiteral("Frequency")) + u')',
                                 QStringLiteral("Necessary Bandwidth (Hz, Hidden)"),
                                 QStringLiteral("Em. Des."),
                                 QStringLiteral("Radio Service"),
                                 QStringLiteral("Stn. Classes")};
    for (int c = 0; c < ColumnCount; ++c)
        m_grid->SetTextMatrix(0, c, headers[c]);

    // The number is taken without a test because PopulateGrid has already parsed this same key
    // successfully.
    const FrequencyList::List list = FrequencyList::Load(m_connection, *FrequencyList::CertificationNumber(m_builtKey));
    if (list.rows.empty()) {
        // The message is an ordinary cell that replaces the first heading. No fixed rows together
        // with exactly one row is also the sign by which LayoutGrid recognises this case.
        m_grid->SetFixedRows(0);
        m_grid->SetCols(1);
        m_grid->SetRows(1);
        m_grid->SetColHidden(0, false);
        m_grid->SetTextMatrix(0, 0, list.approved ? QStringLiteral("There are no Accepted Modes for this Certification")
                                                  : QStringLiteral("There are no Selected Modes for this Certification"));
    } else {
        // One row more than the data for the headings: 12 modes make 13 rows, filled from row 1 to
        // row 12.
        m_grid->SetRows(int(list.rows.size()) + 1);
        using FrequencyList::ClassificationMark;
        const auto color = [](int level) { return Variant(modKavloUtilities::ClassificationBackgroundColor(level)); };
        int r = 1;
        for (const FrequencyList::Row& row : list.rows) {
            const QString rx = row.rxStation.value_or(QString());
            const QString band = texts.BandText(row.lowFreq, row.highFreq);
            const QString service = row.radioService.value_or(QString());
            // On paper the classification is a text mark in front of the value; on screen it is
            // the cell's background colour. A missing emission designator reads "Unknown" and gets
            // neither, as there is no value to classify.
            if (forPrint) {
                m_grid->SetTextMatrix(r, TxStation, ClassificationMark(row.txStationClaz) + row.txStation);
                m_grid->SetTextMatrix(r, RxStation, ClassificationMark(row.rxStationClaz) + rx);
                m_grid->SetTextMatrix(r, Frequency, ClassificationMark(row.freqClaz) + band);
                m_grid->SetTextMatrix(r, EmDes, row.emDes ? ClassificationMark(row.emDesClaz) + *row.emDes
                                                          : QStringLiteral("Unknown"));
                // Radio service and station classes have no level of their own in the row, so the
                // printout marks them with the fixed level 1.
                m_grid->SetTextMatrix(r, RadioService, ClassificationMark(1) + service);
                m_grid->SetTextMatrix(r, StationClasses, ClassificationMark(1) + row.stationClasses);
            } else {
                m_grid->SetTextMatrix(r, TxStation, row.txStation);
                m_grid->SetTextMatrix(r, RxStation, rx);
                m_grid->SetTextMatrix(r, Frequency, band);
                m_grid->SetTextMatrix(r, EmDes, row.emDes.value_or(QStringLiteral("Unknown")));
                m_grid->SetTextMatrix(r, RadioService, service);
                m_grid->SetTextMatrix(r, StationClasses, row.stationClasses);
                m_grid->SetCell(FlexGrid::CellBackColor, r, TxStation, color(row.txStationClaz));
                m_grid->SetCell(FlexGrid::CellBackColor, r, RxStation, color(row.rxStationClaz));
                m_grid->SetCell(FlexGrid::CellBackColor, r, Frequency, color(row.freqClaz));
                if (row.emDes)
                    m_grid->SetCell(FlexGrid::CellBackColor, r, EmDes, color(row.emDesClaz));
            }
            m_grid->SetTextMatrix(r, Bandwidth, NumberToText(row.necessaryBW.value_or(0)));
            ++r;
        }
    }
}

// Widths are settled before heights, because wrapping depends on the width. The measuring mode is
// put back after each height pass so that the next build measures widths again. For print, the
// last loop replaces the clamped widths of the visible columns with the minimum.
void ctlFrequencyList::LayoutGrid(bool forPrint)
{
    m_grid->SetRowHeightMin(forPrint ? 900 : 50);
    if (m_grid->Rows() > m_grid->FixedRows()) {
        m_grid->AutoSize(0, m_grid->Cols() - 1);
        for (int c = 0; c < m_grid->Cols(); ++c)
            m_grid->SetColWidth(c, std::clamp(m_grid->ColWidth(c), kMinColWidth, kMaxColWidth));
        // A heading or value wider than its column wraps: its row grows to its lines.
        if (!forPrint) {
            const int mode = m_grid->AutoSizeMode();
            m_grid->SetAutoSizeMode(FlexGrid::AutoSizeRowHeight);
            m_grid->AutoSize(0, m_grid->Cols() - 1);
            m_grid->SetAutoSizeMode(mode);
        }
    }
    // The message of a list without modes keeps its column's width and shows whole, wrapped
    // over as many lines as it needs.
    if (m_grid->FixedRows() == 0 && m_grid->Rows() == 1) {
        const int mode = m_grid->AutoSizeMode();
        m_grid->SetAutoSizeMode(FlexGrid::AutoSizeRowHeight);
        m_grid->AutoSize(0, 0);
        m_grid->SetAutoSizeMode(mode);
    }
    if (forPrint)
        for (int c = 0; c < m_grid->Cols(); ++c)
            if (!m_grid->ColHidden(c))
                m_grid->SetColWidth(c, kMinColWidth);
}

// Calculates in twips the size at which up to ten rows fit, taking the heading's height for each
// row. With 15 twip lines, a heading of 300 and 13 rows the height is (300 + 15) * 10 + 50 = 3200
// plus the frame. Beyond ten rows the width of a scroll bar is added.
void ctlFrequencyList::RaiseSizeMe()
{
    const int line = m_grid->PixelsToTwipsX(m_grid->GridLineWidth());
    int columns = 2 * line + 20;
    for (int c = 0; c < m_grid->Cols(); ++c)
        if (!m_grid->ColHidden(c))
            columns += m_grid->ColWidth(c) + line;
    const int counted = std::min(m_grid->Rows(), 10);
    if (m_grid->Rows() > 10)
        columns += m_grid->PixelsToTwipsX(Utilities::VerticalScrollBarWidth());
    const int rows = (m_grid->RowHeight(0) + line) * counted + 2 * line + 20;
    const int frameX = m_grid->PixelsToTwipsX(width() - contentsRect().width());
    const int frameY = m_grid->PixelsToTwipsY(height() - contentsRect().height());
    emit SizeMe(frameX + columns, frameY + rows);
}

void ctlFrequencyList::Print(print::PrintDoc& vp)
{
    // The host's page settings and font come back as they were.
    const double left = vp.MarginLeft(), bottom = vp.MarginBottom();
    const print::FontSpec font = vp.Font();
    const QString header = vp.Header(), footer = vp.Footer();
    const print::FontSpec headerFont = vp.HeaderFont();

    vp.SetMarginLeft(500.0);
    vp.SetMarginBottom(1000.0);
    vp.NewPage();
    // Remembered because the table may run over several pages, and the marking below is stamped
    // from this page on.
    const int firstPage = vp.CurrentPage();
    const QString classification =
        modKavloUtilities::ClassificationName(m_dd->GetClassificationOfLogicalRecord(QStringLiteral("Certification"), m_builtKey));
    vp.SetFontBold(true);
    vp.SetFontSize(12);
    vp.SetCurrentX(vp.MarginLeft());
    vp.SetCurrentY(2000);
    vp.PrintParagraph(QStringLiteral("Frequency List"));
    vp.SetHeader(classification);
    vp.SetFooter(classification);
    vp.HeaderFont() = print::FontSpec{QStringLiteral("Arial"), 14, true};
    vp.SetFontBold(false);
    vp.SetFontSize(font.size);

    print::PrintTable table = print::TableFromGrid(*m_grid);
    table.wordWrap = true;
    table.minRowHeight = 900;
    // The table has its own copy of the widths, so raising them here leaves the grid on screen
    // untouched.
    for (double& w : table.columnWidths)
        w = std::max(w, double(kMinColWidth));
    print::RenderTable(vp, table);

    // After the table the current page is the list's last, and the marking is drawn there by hand
    // at top and bottom.
    vp.SetFontBold(true);
    vp.SetFontSize(14);
    vp.SetCurrentX(1000);
    vp.SetCurrentY(500);
    vp.PrintText(classification);
    vp.SetCurrentX(1000);
    vp.SetCurrentY(14500);
    vp.PrintText(classification);
    // The pages the list filled before its last carry the marking as header and footer; the
    // last carries the marking drawn above, so its header and footer stay empty.
    vp.StampHeaderFooter(firstPage, vp.CurrentPage() - 1);
    vp.SetHeader(QString());
    vp.SetFooter(QString());
    vp.StampHeaderFooter(vp.CurrentPage(), vp.CurrentPage());

    // The host's header and footer may return only after the stamping, which uses the texts set at
    // that moment.
    vp.SetHeader(header);
    vp.SetFooter(footer);
    vp.HeaderFont() = headerFont;
    vp.Font() = font;
    vp.SetMarginLeft(left);
    vp.SetMarginBottom(bottom);
}
