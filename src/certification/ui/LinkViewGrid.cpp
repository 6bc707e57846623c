/*
 * Shared handling of the grids that list link modes. Setup gives each column its original index as
 * key, and the other functions find columns through that key, so they keep working after the user
 * has moved columns. SortRows orders the rows in memory before they are written, whereas Connect
 * deals with sorting by the header in the filled grid. The direction of the last bandwidth sort is
 * kept in the data of that column's header cell.
 */
#include "certification/ui/LinkViewGrid.h"

#include "certification/LinkModeTexts.h"
#include "certification/ui/LinkEditorServices.h"
#include "platform/grid/FlexGrid.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/modKavloUtilitiesUi.h"
#include "platform/core/MissingService.h"

#include <algorithm>
#include <vector>

namespace LinkViewGrid {

void Setup(FlexGrid* grid, const QStringList& headers, const QString& bandwidthKey)
{
    // Drawing is off while the columns are built and comes back on at the end; a return added in
    // between would have to turn it on again.
    grid->SetRedraw(false);
    grid->SetRows(1);
    grid->SetCols(int(headers.size()));
    grid->SetFixedRows(1);
    grid->SetFixedCols(0);
    grid->SetEditable(FlexGrid::EditNone);
    grid->SetSelectionMode(FlexGrid::SelectByRow);
    grid->SetExplorerBar(FlexGrid::ExplorerSort | FlexGrid::ExplorerMove | FlexGrid::ExplorerSortShow);
    grid->SetWordWrap(true);
    grid->SetMergeCells(FlexGrid::MergeFree);
    for (int c = 0; c < grid->Cols(); ++c) {
        grid->SetTextMatrix(0, c, headers[c]);
        grid->SetColKey(c, QString::number(c));
        grid->SetColDataType(c, grid::TypeString);
        grid->SetColHidden(c, grid->ColKey(c) == bandwidthKey);
        // Clears the remembered sort direction, so the first click on the designator header after
        // a Setup sorts ascending.
        grid->SetCell(FlexGrid::CellData, 0, c, Variant());
        grid->SetColAlignment(c, int(Qt::AlignLeft | Qt::AlignVCenter));
    }
    grid->SetRedraw(true);
}

void Fill(FlexGrid* grid, const std::vector<LinkModeViews::Row>& rows, int firstRow)
{
    grid->SetRedraw(false);
    // The row count can grow here but not shrink: a grid with only its header and five rows from
    // row 1 ends with six rows.
    grid->SetRows(std::max(grid->Rows(), firstRow + int(rows.size())));
    // Cells go to their columns by key: the user may have moved the columns.
    std::vector<int> place(size_t(grid->Cols()));
    for (int key = 0; key < grid->Cols(); ++key)
        place[size_t(key)] = grid->ColIndex(QString::number(key));
    int r = firstRow;
    for (const LinkModeViews::Row& row : rows) {
        // A row may have fewer or more cells than the grid has columns; the surplus on either side
        // is left alone.
        for (int key = 0; key < int(row.size()) && key < grid->Cols(); ++key) {
            const LinkModeViews::Cell& cell = row[size_t(key)];
            const int c = place[size_t(key)];
            if (c < 0)
                continue;
            grid->SetTextMatrix(r, c, cell.text);
            if (cell.level > 0)
                grid->SetCell(FlexGrid::CellBackColor, r, c, Variant(modKavloUtilities::ClassificationBackgroundColor(cell.level)));
            if (cell.bold)
                grid->SetCell(FlexGrid::CellFontBold, r, c, Variant(true));
            if (!IsEmpty(cell.data))
                grid->SetCell(FlexGrid::CellData, r, c, cell.data);
        }
        ++r;
    }
    grid->SetRedraw(true);
}

void KeepBandwidthBesideDesignator(FlexGrid* grid, const QString& bandwidthKey, const QString& designatorKey)
{
    const int bandwidth = grid->ColIndex(bandwidthKey);
    const int designator = grid->ColIndex(designatorKey);
    if (bandwidth < 0 || designator < 0 || bandwidth + 1 == designator)
        return;
    // Taking the bandwidth out first shifts the columns to its right one place left. With
    // bandwidth at 1 and designator at 4, the designator slides to 3, so 3 is the target and the
    // designator ends at 4. With bandwidth at 5 and designator at 2, it goes to 2 and pushes the
    // designator to 3.
    grid->SetColPosition(bandwidth, designator < bandwidth ? designator : designator - 1);
}

namespace {

// A cell as the initial sort compares it: as a number when it reads as one, else as text
// without regard to case.
struct SortKey
{
    bool isNumber = false;
    double number = 0;
    QString text;
};

int Compare(const SortKey& a, const SortKey& b)
{
    if (a.isNumber && b.isNumber)
        return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
    return QString::compare(a.text, b.text, Qt::CaseInsensitive);
}

}  // namespace

void SortRows(std::vector<LinkModeViews::Row>& rows, const FlexGrid* grid, const QString& bandwidthKey)
{
    std::vector<size_t> keys;   // the row's cell index of each column, left to right
    for (int c = 0; c < grid->Cols(); ++c) {
        // A column the user hid takes no part; the hidden bandwidth orders the designators.
        if (grid->ColHidden(c) && grid->ColKey(c) != bandwidthKey)
            continue;
        bool ok = false;
        // The column key is the index of the cell in its row, so keys collects cell indexes in the
        // order the columns now stand.
        const int key = grid->ColKey(c).toInt(&ok);
        if (ok && key >= 0)
            keys.push_back(size_t(key));
    }
    std::vector<std::pair<std::vector<SortKey>, size_t>> sortable(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        sortable[i].second = i;
        for (size_t key : keys) {
            SortKey k;
            // A row too short for a column counts as having empty text there.
            k.text = key < rows[i].size() ? rows[i][key].text : QString();
            k.number = k.text.toDouble(&k.isNumber);
            sortable[i].first.push_back(std::move(k));
        }
    }
    // The first column that differs decides. Rows equal in every column keep their former order,
    // because the sort is stable.
    std::stable_sort(sortable.begin(), sortable.end(), [](const auto& a, const auto& b) {
        for (size_t k = 0; k < a.first.size(); ++k)
            if (const int c = Compare(a.first[k], b.first[k]))
                return c < 0;
        return false;
    });
    std::vector<LinkModeViews::Row> sorted;
    sorted.reserve(rows.size());
    for (const auto& entry : sortable)
        sorted.push_back(std::move(rows[entry.second]));
    rows = std::move(sorted);
}

void Connect(FlexGrid* grid, const QString& bandwidthKey, const QString& designatorKey)
{
    // The grid is also the context object, so the connection ends with it. The keys are captured
    // by value and may outlive the caller's strings.
    QObject::connect(grid, &FlexGrid::BeforeSort, grid, [grid, bandwidthKey, designatorKey](int col, int& order) {
        if (grid->ColKey(col) != designatorKey)
            return;
        const int bandwidth = grid->ColIndex(bandwidthKey);
        if (bandwidth < 0)
            return;
        // Header data 1 means that the last sort was ascending. Starting from empty, successive
        // clicks sort ascending and store 1, descending and store 2, then ascending again.
        const bool descending = grid->Cell(FlexGrid::CellData, 0, bandwidth) == Variant(1);
        grid->Sort(bandwidth, descending ? FlexGrid::SortNumericDescending : FlexGrid::SortNumericAscending);
        grid->SetCell(FlexGrid::CellData, 0, bandwidth, Variant(descending ? 2 : 1));
        // The rows are already in order, so the grid is told not to sort by the designator's own
        // text afterwards.
        order = FlexGrid::SortNone;
        // Off and on again, so the bar follows the new order.
        const Qt::ScrollBarPolicy bar = grid->verticalScrollBarPolicy();
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setVerticalScrollBarPolicy(bar);
        grid->viewport()->update();
    });
}

void OpenAllocationTable(QWidget* parent, const FlexGrid* grid, const QString& frequencyKey, LinkModeTexts& texts,
                         const ConnectionPtr& connection, clsDD_Dsp* dd, const QString& toaSqlKey)
{
    LinkEditorServices* services = InstalledLinkEditorServices();
    if (!services) {
        MissingService::Report(QStringLiteral("InstalledLinkEditorServices"));
        return;
    }
    double start = 0;
    const int col = grid->ColIndex(frequencyKey);
    // A current row in the header or outside the grid leaves the start at 0, which the viewer
    // takes as no frequency.
    if (col >= 0 && grid->Row() >= grid->FixedRows() && grid->Row() < grid->Rows()) {
        QString text = grid->TextMatrix(grid->Row(), col);
        // A range such as "225 - 400" is cut to "225". The dash counts only with a blank on each
        // side, so other hyphens do not split the text.
        const int dash = text.indexOf(QStringLiteral(" - "));
        if (dash >= 0)
            text = text.left(dash);
        start = texts.FrequencyFromText(text.trimmed());
    }
    services->ShowAllocationTable(parent, connection, dd, toaSqlKey, start);
}


int ContentWidth(const FlexGrid* grid)
{
    const int line = grid->PixelsToTwipsX(grid->GridLineWidth());
    // Two line widths cover the outer edges and each shown column adds one more. With a line of 15
    // twips and two columns of 1000, the width is 30 + 2 * 1015 = 2060.
    int w = 2 * line;
    for (int c = 0; c < grid->Cols(); ++c)
        if (!grid->ColHidden(c))
            w += grid->ColWidth(c) + line;
    return w;
}

int ContentHeight(const FlexGrid* grid)
{
    const int line = grid->PixelsToTwipsY(grid->GridLineWidth());
    int h = 2 * line;
    for (int r = 0; r < grid->Rows(); ++r)
        if (!grid->RowHidden(r))
            h += grid->RowHeight(r) + line;
    return h;
}

}  // namespace LinkViewGrid
