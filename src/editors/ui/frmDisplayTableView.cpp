/*
 * Runs the query a dictionary list view describes and shows its rows in a grid, one grid column
 * per list column in list order. The opener sets connection, dictionary, table and list view
 * before Setup, which needs all of them, and reads DataRecord afterwards. The grid points to the
 * data source and the source to the row set, so they are taken apart from the grid end. Arrange
 * places everything once the constructor is done.
 */
#include "editors/ui/frmDisplayTableView.h"

#include <QPushButton>
#include <QResizeEvent>

#include "dictionary/clsDD_Dsp.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/RecordsetDataSource.h"
#include "shared/CWaitCursor.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

using Utilities::Px;

frmDisplayTableView::frmDisplayTableView(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmDisplayTableView"));
    setWindowTitle(QStringLiteral("Compliance Results"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setSizeGripEnabled(true);
    setFont(QFont(QStringLiteral("Arial"), 9));
    m_grdTable = new FlexGrid(this);
    m_grdTable->setObjectName(QStringLiteral("grdTable"));
    m_grdTable->SetRows(1);
    m_grdTable->SetCols(0);
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // The grid's left edge set here is the margin Arrange uses on every side.
    m_grdTable->setGeometry(Px(120), Px(120), Px(9495), Px(3975));
    m_cmdOK->setGeometry(Px(7200), Px(4200), Px(1100), Px(350));
    m_cmdCancel->setGeometry(Px(8520), Px(4200), Px(1100), Px(350));
    m_cmdCancel->setVisible(false);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmDisplayTableView::OK);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmDisplayTableView::Cancel);
    resize(Px(9690), Px(4620));
    modKavloUtilities::ApplyScreenFont(this);
}

frmDisplayTableView::~frmDisplayTableView()
{
    // The source is a member and is gone before the base class deletes the child grid, so the grid
    // must let go of it first.
    m_grdTable->SetDataSource(nullptr);
}

void frmDisplayTableView::SetPickMode(bool v)
{
    m_pickMode = v;
    Arrange();
}

// Columns A (sort "desc") and B over table T give "select A as [A], B as [B] from T v1 order by A
// desc". The alias keeps the field name on a converted timestamp too, and without sort columns
// there is no "order by".
QString frmDisplayTableView::BuildQuery(const QList<GridEditorListView::Column>& columns, const QString& table,
                                        int timeZoneBiasMinutes)
{
    QStringList items;
    QStringList order;
    for (const GridEditorListView::Column& c : columns) {
        const QString& f = c.fieldName;
        if (c.colDataType.compare(QLatin1String("kavloTimestamp"), Qt::CaseInsensitive) == 0)
            items << Utilities::GmtToLocalSql(QStringLiteral("v1.") + f, timeZoneBiasMinutes) + QStringLiteral(" as [") +
                         f + QStringLiteral("]");
        else
            items << f + QStringLiteral(" as [") + f + QStringLiteral("]");
        if (!c.sort.isEmpty())
            order << f + QLatin1Char(' ') + c.sort;
    }
    QString sql = QStringLiteral("select ") + items.join(QStringLiteral(", ")) + QStringLiteral(" from ") + table +
                  QStringLiteral(" v1");
    if (!order.isEmpty())
        sql += QStringLiteral(" order by ") + order.join(QStringLiteral(", "));
    return sql;
}

void frmDisplayTableView::Setup()
{
    CWaitCursor wait;
    wait.SetCursor(11);
    Utilities::RestoreFormSize(this);

    const QList<GridEditorListView::Column> columns = GridEditorListView::ReadListView(*m_dd, m_listView);
    const QString sql = BuildQuery(columns, m_tableName, Utilities::TimeZoneBiasMinutes());

    // On a repeated Setup the grid is unbound before its old source is destroyed.
    m_grdTable->SetDataSource(nullptr);
    m_source.reset();
    m_rows = modAdoUtilities::NewRecordset();
    // A static cursor, so that a picked row can be found again by its bookmark.
    m_rows->Open(sql, m_connection, db::adOpenStatic, db::adLockReadOnly, db::adCmdText);

    // Painting stops only after Open, so a query that throws does not leave the grid frozen.
    m_grdTable->SetRedraw(false);
    m_grdTable->SetEditable(FlexGrid::EditNone);
    m_grdTable->SetSelectionMode(FlexGrid::SelectByRow);
    m_grdTable->SetAllowSelection(true);
    m_grdTable->SetWordWrap(true);
    m_grdTable->SetExplorerBar(FlexGrid::ExplorerSort | FlexGrid::ExplorerSortShow | FlexGrid::ExplorerMove);
    m_grdTable->SetFixedRows(1);
    m_grdTable->SetFixedCols(0);
    m_source = std::make_unique<RecordsetDataSource>(m_rows);
    // In pick mode the grid stays bound, so each row keeps its place in the row set.
    m_grdTable->SetDataSource(m_source.get(), m_pickMode);
    // List column and grid column share an index because BuildQuery selects hidden columns too;
    // leaving one out would shift every later heading.
    int col = 0;
    for (const GridEditorListView::Column& c : columns) {
        if (col >= m_grdTable->Cols())
            break;
        m_grdTable->SetTextMatrix(0, col, c.headerName);
        m_grdTable->SetColHidden(col, c.hidden);
        ++col;
    }
    m_grdTable->SetRedraw(true);
    // The columns fit their headings and texts, except a message, which wraps in the rows
    // heightened for it (Arrange).
    const int message = m_grdTable->ColIndex(QStringLiteral("Message"));
    m_grdTable->SetAutoSizeMode(FlexGrid::AutoSizeColWidth);
    for (int c = 0; c < m_grdTable->Cols(); ++c)
        if (c != message)
            m_grdTable->AutoSize(c);
    if (m_grdTable->Rows() > 1)
        m_grdTable->SetRow(1);
    // Comes after the column sizing, since the height of a wrapped message depends on its column's
    // width.
    Arrange();
    wait.Restore();
}

// Moves the shared row set itself, so a later call also moves it for whoever kept an earlier
// result. A row without a bookmark leaves the position as it was; before Setup the result is null.
RecordsetPtr frmDisplayTableView::DataRecord() const
{
    if (!m_pickMode || !m_rows)
        return m_rows;
    const int row = m_grdTable->Row();
    if (row >= m_grdTable->FixedRows() && row < m_grdTable->Rows()) {
        const Variant bookmark = m_grdTable->RowData(row);
        if (!IsEmpty(bookmark) && !IsNull(bookmark))
            m_rows->SetBookmark(bookmark);
    }
    return m_rows;
}

void frmDisplayTableView::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Arrange();
}

// With margin 8, height 308 and a button 23 high, the grid gets 308 - 24 - 23 = 261 and the
// buttons stand at 8 + 261 + 8 = 277, leaving 8 below. The zero limits keep a tiny window from
// giving negative sizes.
void frmDisplayTableView::Arrange()
{
    const int m = m_grdTable->x();
    const int W = width(), H = height();
    m_grdTable->setGeometry(m_grdTable->x(), m, std::max(W - 2 * m, 0), std::max(H - 3 * m - m_cmdOK->height(), 0));
    const int top = std::max(m_grdTable->y() + m_grdTable->height() + m, 0);
    m_cmdCancel->move(std::max(W - m - m_cmdCancel->width(), 0), top);
    m_cmdCancel->setVisible(m_pickMode);
    m_cmdOK->move(std::max((m_pickMode ? m_cmdCancel->x() : W) - m - m_cmdOK->width(), 0), top);
    // Setup leaves the mode on column widths, so it is switched here before the message rows are
    // fitted.
    m_grdTable->SetAutoSizeMode(FlexGrid::AutoSizeRowHeight);
    const int message = m_grdTable->ColIndex(QStringLiteral("Message"));
    if (message >= 0)
        m_grdTable->AutoSize(message);
}

void frmDisplayTableView::OK()
{
    Utilities::SaveFormSize(this);
    SetCanceled(false);
    done(QDialog::Accepted);
}

void frmDisplayTableView::Cancel()
{
    Utilities::SaveFormSize(this);
    SetCanceled(true);
    // Ends through done, not reject: reject is overridden to call Cancel and would come straight
    // back here.
    done(QDialog::Rejected);
}
