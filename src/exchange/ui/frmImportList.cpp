/*
 * Shows the records of an ImportList in an outline grid, lets the user change their actions, and
 * applies or prints them. The list holds the decisions and the grid mirrors them: an edit is
 * handed to the list, and the Action column is then copied back from it. Row 0 is the header, so
 * grid row r is also row r of the list. The caption of the OK button is the window's state:
 * "&Apply" before the rows are applied and "&OK" afterwards, and both the click handler and the
 * edit check read it. SetApply and SetOK are therefore the places to switch it.
 */
#include "exchange/ui/frmImportList.h"

#include "dictionary/clsDD_Dsp.h"
#include "exchange/ImportList.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ui/GridPrint.h"
#include "reports/ui/frmPrintPreview.h"
#include "security/MarkingGather.h"
#include "security/ui/frmClassificationMarkings.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/modKavloUtilitiesUi.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The list's rows as the marking dialog reads a grid.
class ImportListMarkingGrid : public MarkingGrid
{
public:
    // Only a reference is kept, so the rows must outlive this adapter.
    explicit ImportListMarkingGrid(const ImportListRows& rows) : m_rows(rows) {}
    // The header is counted too: five records give 6, and rows 1 to 5 then match the list's own
    // numbering.
    int Rows() const override { return m_rows.RowCount() + 1; }
    int Cols() const override { return ImportListRows::ColumnCount; }
    QString Text(int row, int col) const override { return m_rows.CellText(row, col); }
    QString ColKey(int) const override { return QString(); }
    // The same rule as in fillGrid: the columns before Action are hidden. The two must agree for
    // the marking to see the columns the user sees.
    bool ColHidden(int col) const override { return col < ImportListRows::ColAction; }
    // Every row counts as highlighted, so the marking is worked out from the whole list and not
    // from a selection in the grid.
    bool IsHighlighted(int) const override { return true; }
    QString RowSqlKey(int row) const override { return m_rows.SourceSqlKey(row); }

private:
    const ImportListRows& m_rows;
};

QString ImportListVersionText()
{
    QStringList v = QCoreApplication::applicationVersion().split(u'.', Qt::SkipEmptyParts);
    // Missing parts are filled up: an empty version becomes v1.0 rev 0 and "2.5" becomes v2.5 rev
    // 0. A fourth part is ignored, a leading zero is lost, and a part that is no number gives 0.
    while (v.size() < 3)
        v << (v.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
    return QStringLiteral("KAVLO v") + QString::number(v[0].toInt()) + u'.' + QString::number(v[1].toInt()) +
           QStringLiteral(" rev ") + QString::number(v[2].toInt());
}

}  // namespace

frmImportList::frmImportList(ImportList& list, QWidget* parent) : DialogBase(parent), m_list(list)
{
    setObjectName(QStringLiteral("frmImportList"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Import Record List"));
    m_grdResults = new FlexGrid(this);
    m_grdResults->setObjectName(QStringLiteral("grdResults"));
    m_cmdPrint = new QPushButton(QStringLiteral("&Print List..."), this);
    m_cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    // Keeps Enter from pressing Print just because that button has the focus.
    m_cmdPrint->setAutoDefault(false);
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grdResults, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdPrint);
    buttons->addStretch(1);
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    layout->addLayout(buttons);
    connect(m_cmdOK, &QPushButton::clicked, this, [this] {
        // The caption is compared with its ampersand, so a change of the text in SetApply has to
        // be made here and in beforeEdit as well.
        if (m_cmdOK->text() == QLatin1String("&Apply")) {
            DoApply();
        } else {
            SetCanceled(false);
            hide();
            done(QDialog::Accepted);
        }
    });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    // Esc and the title-bar close are Cancel until the rows are applied, then OK (SetOK).
    SetCancelButton(m_cmdCancel);
    connect(m_cmdPrint, &QPushButton::clicked, this, [this] { PrintList(); });
    connect(m_grdResults, &FlexGrid::BeforeEdit, this, [this](int row, int col, bool& cancel) { beforeEdit(row, col, cancel); });
    connect(m_grdResults, &FlexGrid::AfterEdit, this, [this](int row, int col) { afterEdit(row, col); });
    // Every collapse is refused, so the outline stays open and no record can be hidden under its
    // parent.
    connect(m_grdResults, &FlexGrid::BeforeCollapse, this, [](int, int, bool& cancel) { cancel = true; });
    modKavloUtilities::ApplyScreenFont(this);
}

frmImportList::~frmImportList() = default;

void frmImportList::reject()
{
    SetCanceled(true);
    hide();
    DialogBase::reject();
}

void frmImportList::SetApply()
{
    m_cmdOK->setText(QStringLiteral("&Apply"));
    m_cmdCancel->setEnabled(true);
    // Cancel is the default button while rows are waiting, so an unthinking Enter does not start
    // the import.
    m_cmdCancel->setDefault(true);
    m_cmdOK->setDefault(false);
    SetCancelButton(m_cmdCancel);
}

void frmImportList::SetOK()
{
    m_cmdOK->setText(QStringLiteral("&OK"));
    m_cmdOK->setDefault(true);
    m_cmdCancel->setEnabled(false);
    // Once applied there is nothing left to cancel: every way out closes the list as OK does.
    SetCancelButton(m_cmdOK);
}

void frmImportList::fillGrid()
{
    const ImportListRows& rows = m_list.Rows();
    FlexGrid& g = *m_grdResults;
    g.SetCols(ImportListRows::ColumnCount);
    g.SetFixedCols(0);
    g.SetRows(rows.RowCount() + 1);
    g.SetFixedRows(1);
    // The header texts are indexed without a check, so the format must hold at least ColumnCount
    // parts.
    const QStringList headers = ImportListRows::HeaderFormat().split(u'|');
    for (int c = 0; c < ImportListRows::ColumnCount; ++c) {
        g.SetTextMatrix(0, c, headers[c]);
        g.SetColHidden(c, c < ImportListRows::ColAction);
    }
    // The outline is drawn in Action because that is the first column left visible.
    g.SetOutlineCol(ImportListRows::ColAction);
    g.SetWordWrap(true);
    for (int c = 0; c < ImportListRows::ColumnCount; ++c)
        g.SetColAlignment(c, int(Qt::AlignLeft | Qt::AlignVCenter));
    for (int r = 1; r <= rows.RowCount(); ++r) {
        for (int c = 0; c < ImportListRows::ColumnCount; ++c)
            g.SetTextMatrix(r, c, rows.CellText(r, c));
        g.SetRowOutlineLevel(r, rows.Level(r));
    }
}

void frmImportList::Setup()
{
    CWaitCursor wait;
    wait.SetCursor(11);
    setWindowTitle(QStringLiteral("Import Record List - ") + m_list.LogicalRecordName());
    m_grdResults->SetEditable(FlexGrid::EditKbdMouse);
    SetApply();
    // The grid has to be filled before fitColumns, which measures the texts in it.
    fillGrid();
    fitColumns();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A screen 1920 pixels wide gives 1885. Without a screen 1000 is used, and the window is never
    // made narrower than 600 here.
    const int width = screen ? screen->availableGeometry().width() - 35 : 1000;
    resize(std::max(width, 600), 500);
}

void frmImportList::fitColumns()
{
    // Action is fixed, Type and Comparison Results fit their texts, ID takes what is left; the
    // rows then grow to show their wrapped ID and comparison texts whole.
    FlexGrid& g = *m_grdResults;
    // A resize can arrive before fillGrid has set the columns; there is nothing to fit then.
    if (g.Cols() < ImportListRows::ColumnCount)
        return;
    g.SetAutoSizeMode(FlexGrid::AutoSizeColWidth);
    // Column widths are in twips, so the viewport's pixels are converted below before they are
    // compared with them.
    g.SetColWidth(ImportListRows::ColAction, 1400);
    g.AutoSize(ImportListRows::ColType);
    g.AutoSize(ImportListRows::ColComparisonResults);
    // Fitting the rows may take a scroll bar away or bring one: then fit once more.
    for (int pass = 0, used = -1; pass < 2 && used != g.viewport()->width(); ++pass) {
        used = g.viewport()->width();
        // For example, a viewport worth 15000 twips less 1400 for Action, 2000 for Type and 4000
        // for the results leaves 7600 for ID. In a narrow window the rest can be negative, and ID
        // then gets 0.
        const int rest = g.PixelsToTwipsX(used) - g.ColWidth(ImportListRows::ColAction) -
                         g.ColWidth(ImportListRows::ColType) - g.ColWidth(ImportListRows::ColComparisonResults);
        g.SetColWidth(ImportListRows::ColID, std::max(rest, 0));
        // Row heights come after the width of ID, because that width decides how its text wraps.
        // The mode is set back to column width for the next use.
        g.SetAutoSizeMode(FlexGrid::AutoSizeRowHeight);
        g.AutoSize(ImportListRows::ColID, ImportListRows::ColComparisonResults);
        g.SetAutoSizeMode(FlexGrid::AutoSizeColWidth);
        // The layout is forced now, so the loop's condition sees the viewport with its scroll bar
        // settled. An unchanged width ends the loop after one pass, and the limit of two keeps a
        // bar that comes and goes from looping forever.
        g.doItemsLayout();
    }
}

void frmImportList::resizeEvent(QResizeEvent* event)
{
    DialogBase::resizeEvent(event);
    fitColumns();
}

void frmImportList::beforeEdit(int row, int col, bool& cancel)
{
    const bool applied = m_cmdOK->text() != QLatin1String("&Apply");
    // Only Action can be edited, and the list decides for each row, also knowing whether the rows
    // were already applied.
    cancel = col != ImportListRows::ColAction || !m_list.Rows().MayEdit(row, applied);
    if (!cancel)
        m_grdResults->SetColComboList(ImportListRows::ColAction, QStringLiteral("Add|Skip"));
}

void frmImportList::afterEdit(int row, int col)
{
    if (col != ImportListRows::ColAction)
        return;
    const QString chosen = m_grdResults->TextMatrix(row, col);
    // Any other text is not passed on; the loop below then overwrites it with the action the list
    // still holds.
    if (chosen == ImportTexts::kAdd || chosen == ImportTexts::kSkip)
        m_list.Rows().UserChangedAction(row, chosen);
    // All rows are read back, since one decision may change the action of others.
    for (int r = 1; r <= m_list.Rows().RowCount(); ++r)
        m_grdResults->SetTextMatrix(r, ImportListRows::ColAction, m_list.Rows().Action(r));
}

void frmImportList::DoApply()
{
    // Disabled before the apply starts, so a second click cannot start it again while it is
    // running.
    m_cmdOK->setEnabled(false);
    m_cmdPrint->setEnabled(false);
    const bool ok = m_list.DoApply();
    for (int r = 1; r <= m_list.Rows().RowCount(); ++r)
        m_grdResults->SetTextMatrix(r, ImportListRows::ColAction, m_list.Rows().Action(r));
    // After a failed apply OK stays disabled and the caption stays "&Apply", which leaves Cancel
    // as the way out. The actions were copied back in both cases.
    if (ok) {
        m_cmdOK->setEnabled(true);
        SetOK();
    }
}

void frmImportList::PrintList()
{
    frmClassificationMarkings markings(this);
    markings.SetLogicalRecordName(m_list.LogicalRecordName());
    markings.SetDD_Dsp(&m_list.DD_Dsp());
    markings.SetConnection(m_list.SourceConnection());
    markings.Reset();
    ImportListMarkingGrid grid(m_list.Rows());
    markings.Gathering().CalcMarkingsFromImportListGrid(grid, ImportListRows::ColType, ImportListRows::ColSrcSqlId,
                                                        ImportListRows::ColSpHand);
    markings.SetLogicalRecordName(m_list.LogicalRecordName());
    markings.Setup();
    // The markings can already be cancelled after their Setup, and then they are not shown. The
    // second check catches this as well as a cancel by the user.
    if (!markings.Canceled())
        Dialogs().RunModal(&markings);
    if (markings.Canceled())
        return;
    const bool skipCover = markings.SkipCoverSheet();
    const QString cover = skipCover ? QString() : markings.Cover();
    const QString marking = markings.Marking();
    CWaitCursor wait;
    wait.SetCursor(11);
    const QString now = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat).trimmed();
    const QString title = QStringLiteral("KAVLO Import Record List (") + now + u')';
    frmPrintPreview preview(this);
    print::PrintDoc& doc = preview.VSPrinter();
    doc.SetOrientation(1);  // landscape
    // The bar at the start leaves the left part of the header empty and puts the text in the
    // middle. The sizes are RTF half points, so fs30 is 15 points.
    doc.SetHeader(QStringLiteral("|{\\fs30 ") + marking + QStringLiteral("\\line\\fs24\\qc ") + title + u'}');
    doc.SetFooter(QStringLiteral("{\\fs12 ") + ImportListVersionText() + QStringLiteral("}||{\\fs24 ") + now +
                  QStringLiteral(" , page %d\\line\\fs30 }") + marking);
    doc.StartDoc();
    // The cover gets a page of its own; an empty one, or a skipped one, adds no page.
    if (!cover.isEmpty()) {
        doc.PrintParagraph(cover);
        doc.NewPage();
    }
    print::RenderGrid(doc, *m_grdResults);
    doc.EndDoc();
    // The cursor is restored before the preview opens, as the modal window would otherwise keep
    // the wait cursor until it is closed.
    wait.Restore();
    Dialogs().RunModal(&preview);
}
