/*
 * Compares two records through RecordCompare and shows the result as an outline grid with one
 * column for each side, which can be searched, folded and printed. The opener sets the dictionary,
 * connections, record name and ids, then calls Setup, which fills the grid once; searching and
 * folding afterwards work on the grid alone, while printing reads both records again for their
 * classification markings. SizeColumns fits the columns after filling, on showing and on each
 * activation. A search runs through FindText, which selects the match, and ShowFound, which opens
 * the nodes above it and scrolls to it.
 */
#include "records/ui/frmCompareDetails.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/grid/ColorValue.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/ui/GridPrint.h"
#include "records/RecordCompare.h"
#include "reports/ui/frmPrintPreview.h"
#include "security/ui/frmClassificationMarkings.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/clsWaitWindow.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

using Utilities::Px;

namespace {

// "KAVLO v1.0 rev 0" from the program's version.
QString CompareVersionText()
{
    // Missing parts are filled up so that three can be read: "2.5" becomes 2, 5, 0 and gives
    // "KAVLO v2.5 rev 0", and an empty version becomes 1, 0, 0. A part that is not a number counts
    // as 0.
    QStringList v = QCoreApplication::applicationVersion().split(u'.', Qt::SkipEmptyParts);
    while (v.size() < 3)
        v << (v.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
    return QStringLiteral("KAVLO v") + QString::number(v[0].toInt()) + u'.' + QString::number(v[1].toInt()) +
           QStringLiteral(" rev ") + QString::number(v[2].toInt());
}

}  // namespace

frmCompareDetails::frmCompareDetails(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmCompareDetails"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Comparison Details"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    resize(Px(11385), Px(5115));
    m_lblFind = new QLabel(QStringLiteral("&Search:"), this);
    m_lblFind->setObjectName(QStringLiteral("lblFind"));
    m_txtFind = new QLineEdit(this);
    m_txtFind->setObjectName(QStringLiteral("txtFind"));
    m_lblFind->setBuddy(m_txtFind);
    m_txtFind->installEventFilter(this);
    // Each typed character is upper case.
    connect(m_txtFind, &QLineEdit::textEdited, this, [this](const QString& text) {
        // setText moves the cursor to the end, so typing in the middle of the text needs the
        // position put back. It emits textChanged but not textEdited, so this handler does not
        // call itself.
        const int at = m_txtFind->cursorPosition();
        m_txtFind->setText(text.toUpper());
        m_txtFind->setCursorPosition(at);
    });
    m_cmdFindFirst = new QPushButton(QStringLiteral("Find &First"), this);
    m_cmdFindFirst->setObjectName(QStringLiteral("cmdFindFirst"));
    m_cmdFindNext = new QPushButton(QStringLiteral("Find Ne&xt"), this);
    m_cmdFindNext->setObjectName(QStringLiteral("cmdFindNext"));
    m_grdResults = new FlexGrid(this);
    m_grdResults->setObjectName(QStringLiteral("grdResults"));
    m_grdResults->installEventFilter(this);
    m_cmdExpandCollapse = new QPushButton(QStringLiteral("&Expand All"), this);
    m_cmdExpandCollapse->setObjectName(QStringLiteral("cmdExpandCollapse"));
    // The tag holds what the next click will do; ExpandCollapseAll decides by it and not by the
    // caption.
    m_cmdExpandCollapse->setProperty("tag", QStringLiteral("Expand"));
    m_cmdPrint = new QPushButton(QStringLiteral("&Print..."), this);
    m_cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    for (QPushButton* b : {m_cmdFindFirst, m_cmdFindNext, m_cmdExpandCollapse, m_cmdPrint, m_cmdOK})
        b->resize(std::max(Px(1100), b->sizeHint().width() + Px(200)), Px(350));
    connect(m_cmdFindFirst, &QPushButton::clicked, this, &frmCompareDetails::FindFirst);
    connect(m_cmdFindNext, &QPushButton::clicked, this, &frmCompareDetails::FindNext);
    connect(m_cmdExpandCollapse, &QPushButton::clicked, this, &frmCompareDetails::ExpandCollapseAll);
    connect(m_cmdPrint, &QPushButton::clicked, this, &frmCompareDetails::PrintComparison);
    connect(m_cmdOK, &QPushButton::clicked, this, [this] {
        // The size is saved while the window is still shown; Setup restores it at the next
        // opening.
        Utilities::SaveFormSize(this);
        hide();
        accept();
    });
    // A double-click on a data row's first cell opens or closes its node.
    connect(m_grdResults, &FlexGrid::DblClick, this, [this] {
        const int row = m_grdResults->MouseRow();
        // The row bounds keep a double-click on the heading or below the last row from folding
        // anything.
        if (m_grdResults->MouseCol() == 0 && row >= m_grdResults->FixedRows() && row < m_grdResults->Rows())
            m_grdResults->SetIsCollapsed(row, m_grdResults->IsCollapsed(row) == FlexGrid::OutlineCollapsed
                                                  ? FlexGrid::OutlineExpanded
                                                  : FlexGrid::OutlineCollapsed);
    });
    modKavloUtilities::ApplyScreenFont(this, true);
    // Label and button sizes enter the layout, so it is done again once the screen font has been
    // applied.
    resizeEvent(nullptr);
}

void frmCompareDetails::reject()
{
    // Esc leaves as OK does: the window keeps the size the user gave it.
    Utilities::SaveFormSize(this);
    hide();
    DialogBase::reject();
}

// Call it after the properties are set and before the window is shown. Without a dictionary, or
// when the comparison fails, the grid keeps just its heading row, and the search, which starts at
// row 1, finds nothing.
void frmCompareDetails::Setup()
{
    Utilities::RestoreFormSize(this);
    FlexGrid* grid = m_grdResults;
    grid->SetCols(3);
    grid->SetRows(1);
    grid->SetFixedRows(1);
    grid->SetFixedCols(0);
    grid->SetOutlineCol(0);
    if (!m_dd)
        return;
    RecordCompare compare(*m_dd, m_source, m_target);
    clsWaitWindow wait;
    if (!compare.Compare(m_logicalRecordName, m_sourceSqlId, m_targetSqlId, &wait)) {
        Dialogs().MsgBox(QStringLiteral("Error retrieving source record (") + m_sourceSqlId +
                             QStringLiteral(") or target record (") + m_targetSqlId + QStringLiteral(")."),
                         vbCritical, QStringLiteral("Error in module frmCompareDetails.Setup"));
        return;
    }
    setWindowTitle(QStringLiteral("Comparison Details - ") + m_logicalRecordName);
    grid->SetTextMatrix(0, 0, QStringLiteral("Entity/Data Item"));
    grid->SetTextMatrix(0, 1, QStringLiteral("Source: ") + m_dd->SqlIdToDisplayId(m_sourceSqlId));
    grid->SetTextMatrix(0, 2, QStringLiteral("Target: ") + m_dd->SqlIdToDisplayId(m_targetSqlId));
    // A side without the row shows as the grid's fixed cells do.
    qint32 missing = grid->BackColorFixed();
    // The grid may have no fixed colour of its own; the palette's button colour then takes its
    // place.
    if (missing == grid::NoColor) {
        const QColor c = palette().color(QPalette::Button);
        // The grid's colour value has red in the lowest byte, unlike QRgb: red 1, green 2, blue 3
        // gives 1 + 512 + 196608 = 197121.
        missing = c.red() | (c.green() << 8) | (c.blue() << 16);
    }
    for (const RecordCompare::Line& line : compare.Lines()) {
        const int r = grid->Rows();
        grid->SetRows(r + 1);
        grid->SetTextMatrix(r, 0, line.label);
        grid->SetTextMatrix(r, 1, line.source);
        grid->SetTextMatrix(r, 2, line.target);
        // This line carries text only: it gets no outline level, shading or bold, and the loop
        // goes on to the next line.
        if (line.kind == RecordCompare::CanceledLine)
            continue;
        grid->SetRowOutlineLevel(r, line.level);
        if (line.sourceMissing)
            grid->SetCell(FlexGrid::CellBackColor, r, 1, Variant(missing));
        if (line.targetMissing)
            grid->SetCell(FlexGrid::CellBackColor, r, 2, Variant(missing));
        if (line.kind == RecordCompare::EntityLine)
            grid->SetCell(FlexGrid::CellFontBold, r, 0, Variant(true), r, 2);
    }
    // Entity rows deeper than the record's own children start collapsed.
    for (int r = grid->Rows() - 1; r >= 1; --r)
        if (grid->RowOutlineLevel(r) > 2 && grid->GetNodeRow(r, FlexGrid::NodeFirstChild) > 0)
            grid->SetIsCollapsed(r, FlexGrid::OutlineCollapsed);
    // Sizing comes last, as it measures the texts, headings included, and the row heights depend
    // on the final column widths.
    SizeColumns(true);
}

// Works in two passes: the widths first, then the row heights that the wrapped texts need at those
// widths. toFirstColumn tells a fresh view, which starts at the left, from a later refit, which
// keeps the scroll position.
void frmCompareDetails::SizeColumns(bool toFirstColumn)
{
    FlexGrid* grid = m_grdResults;
    // Read before any width changes, since new widths can shift the scroll bar's range and value.
    const int scrolled = grid->horizontalScrollBar()->value();
    grid->AutoSize(0, 2);
    // With a viewport of 9000 twips and a first column of 3000, 6000 remain and each side gets
    // 3000. If the first column fills the viewport, the rest is 0 and the headings alone set the
    // widths.
    const int rest = std::max(0, Utilities::Tw(grid->viewport()->width()) - grid->ColWidth(0));
    // Each side takes half the room left, and never less than its heading needs.
    QFont bold = grid->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (int c = 1; c <= 2; ++c)
        grid->SetColWidth(c, std::max(rest / 2, Utilities::Tw(metrics.horizontalAdvance(grid->TextMatrix(0, c)) + 16)));
    grid->SetWordWrap(true);
    grid->SetAutoSizeMode(FlexGrid::AutoSizeRowHeight);
    grid->AutoSize(0, 2);
    // The mode is put back because the first AutoSize of the next call relies on it to measure
    // widths.
    grid->SetAutoSizeMode(FlexGrid::AutoSizeColWidth);
    // Wider than the window, the outline still opens at its first column, the current cell in
    // it; sized again later, it stays where the user scrolled it.
    if (toFirstColumn && grid->Rows() > grid->FixedRows() && grid->Col() != 0)
        grid->SetCol(0);
    // Set last, because selecting a cell and changing the widths can both move the scroll bar.
    grid->horizontalScrollBar()->setValue(toFirstColumn ? 0 : scrolled);
}

// Looks row by row, left to right, ignoring case, and selects the first cell that contains the
// text. Rows inside collapsed nodes are searched too, hidden columns are not. Row 0, the heading,
// is skipped whatever from says. An empty text is contained in any cell, so it matches at the
// first row searched. Without a match it beeps, leaves the selection alone and returns -1.
int frmCompareDetails::FindText(const QString& text, int from)
{
    const QString wanted = text.toUpper();
    for (int r = std::max(1, from); r < m_grdResults->Rows(); ++r)
        for (int c = 0; c < m_grdResults->Cols(); ++c)
            if (!m_grdResults->ColHidden(c) && m_grdResults->TextMatrix(r, c).toUpper().contains(wanted)) {
                m_grdResults->SetRow(r);
                m_grdResults->SetCol(c);
                return r;
            }
    Dialogs().Beep();
    return -1;
}

void frmCompareDetails::ShowFound(int row)
{
    // FindText's -1 ends here, so a failed search neither folds nor scrolls anything.
    if (row < 1)
        return;
    // The nodes must be open before ShowCell, as a row inside a collapsed node has no place to
    // scroll to.
    ExpandAbove(row);
    m_grdResults->SetRow(row);
    m_grdResults->ShowCell(row, 0);
}

void frmCompareDetails::FindFirst()
{
    ShowFound(FindText(m_txtFind->text(), 1));
}

// Starts one row below the current one, so a row with several matching cells is found once, and a
// row the user clicked becomes the new starting point. After the last match it beeps and does not
// start again from the top.
void frmCompareDetails::FindNext()
{
    ShowFound(FindText(m_txtFind->text(), m_grdResults->Row() + 1));
}

// Walks upwards from the row and opens each collapsed node whose level is not deeper than the
// shallowest level met so far. Going up over levels 4, 5, 3, 4, 2 it handles 4, skips 5, handles
// 3, skips 4 and handles 2, so deeper branches beside the path keep their state. Rows of equal
// level pass the test as well, so the row itself and collapsed siblings just above it open too.
void frmCompareDetails::ExpandAbove(int row)
{
    FlexGrid* grid = m_grdResults;
    int level = grid->RowOutlineLevel(row);
    for (int r = row; r > 1; --r) {
        const int at = grid->RowOutlineLevel(r);
        if (at > level)
            continue;
        level = at;
        if (grid->IsCollapsed(r) == FlexGrid::OutlineCollapsed)
            grid->SetIsCollapsed(r, FlexGrid::OutlineExpanded);
    }
}

// Nodes opened or closed one at a time do not change the tag, so the button keeps alternating
// between its two actions whatever the user folded by hand.
void frmCompareDetails::ExpandCollapseAll()
{
    if (m_cmdExpandCollapse->property("tag").toString() == QLatin1String("Expand")) {
        m_grdResults->Outline(99);
        m_cmdExpandCollapse->setProperty("tag", QStringLiteral("Collapse"));
        m_cmdExpandCollapse->setText(QStringLiteral("Collapse &All"));
    } else {
        m_grdResults->Outline(2);
        m_cmdExpandCollapse->setProperty("tag", QStringLiteral("Expand"));
        m_cmdExpandCollapse->setText(QStringLiteral("Expand &All"));
    }
}

void frmCompareDetails::PrintComparison()
{
    if (!m_dd)
        return;
    frmClassificationMarkings markings(this);
    markings.SetLogicalRecordName(m_logicalRecordName);
    markings.SetDD_Dsp(m_dd);
    markings.SetShowSkipCoverSheet(true);
    markings.Reset();
    const QString table = m_dd->LogicalRecordToBaseTablename(m_logicalRecordName);
    // Both records feed the same gathering, so the proposed marking takes account of source and
    // target alike. A record that cannot be found adds nothing. This has to be finished before
    // markings.Setup().
    for (const auto& [connection, id] : {std::pair{m_source, m_sourceSqlId}, std::pair{m_target, m_targetSqlId}}) {
        markings.SetConnection(connection);
        RecordsetPtr record = m_dd->GetLogicalRecordBySqlId(id, m_logicalRecordName, connection, false);
        if (record && !ddrs::AtEnd(record))
            markings.Gathering().CalcMarkingsGivenRecord(record, table);
        ddrs::Close(record);
    }
    markings.Setup();
    // Canceled can already be true after Setup, and then the dialog is not run; the second test
    // covers that case and the user's own cancel.
    if (!markings.Canceled())
        Dialogs().RunModal(&markings);
    if (markings.Canceled())
        return;
    const bool skipCover = markings.SkipCoverSheet();
    // An empty cover means that no cover page is printed, so skipping and having no cover text end
    // the same way.
    const QString cover = skipCover ? QString() : markings.Cover();
    const QString marking = markings.Marking();

    // Set only now, after the markings dialog, and restored before the preview runs, so that the
    // user does not work in either window under a wait cursor.
    CWaitCursor wait;
    wait.SetCursor(11);
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat).trimmed();
    const QString title = QStringLiteral("KAVLO Comparison Details (") + today + u')';
    frmPrintPreview preview(this);
    print::PrintDoc& doc = preview.VSPrinter();
    // The font sizes in these RTF codes are in half points: fs30 is 15 points and fs24 is 12.
    doc.SetHeader(QStringLiteral("|{\\fs30 ") + marking + QStringLiteral("\\line\\fs24\\qc ") + title + u'}');
    doc.SetFooter(QStringLiteral("{\\fs12 ") + CompareVersionText() + QStringLiteral("}||{\\fs24 ") + today +
                  QStringLiteral(" , page %d\\line\\fs30 }") + marking);
    doc.StartDoc();
    if (!cover.isEmpty()) {
        doc.PrintParagraph(cover);
        doc.NewPage();
    }
    // The grid as shown, its columns narrowed to the page in proportion, texts wrapped: both
    // sides of the comparison stay on the paper.
    print::PrintTable grid = print::TableFromGrid(*m_grdResults);
    double total = 0;
    for (const double width : grid.columnWidths)
        total += width;
    const double page = print::PaperWidth - doc.MarginLeft() - doc.MarginRight();
    // Columns of 4000, 5000 and 6000 on a page 10000 wide become about 2667, 3333 and 4000. A
    // table that already fits is neither widened nor set to wrap here. The widths belong to the
    // print table, so the grid on the screen stays as it is.
    if (total > page) {
        for (double& width : grid.columnWidths)
            width = width * page / total;
        grid.wordWrap = true;
    }
    print::RenderTable(doc, grid);
    doc.EndDoc();
    wait.Restore();
    Dialogs().RunModal(&preview);
}

// The top row is laid out from the right: Find Next, then Find First, and the search box takes
// what is left up to its label. The clamps to 0 keep sizes and positions from going negative in a
// very small window. The constructor calls this with a null event, which must not reach the base
// class.
void frmCompareDetails::resizeEvent(QResizeEvent* e)
{
    if (e)
        QDialog::resizeEvent(e);
    const int m = Px(120);
    const int w = width(), h = height();
    m_lblFind->adjustSize();
    m_lblFind->move(m, m + Px(60));
    m_cmdFindNext->move(std::max(0, w - m - m_cmdFindNext->width()), m);
    m_cmdFindFirst->move(std::max(0, m_cmdFindNext->x() - m - m_cmdFindFirst->width()), m);
    const int findLeft = m_lblFind->x() + m_lblFind->width() + m;
    m_txtFind->setGeometry(findLeft, m, std::max(0, m_cmdFindFirst->x() - m - findLeft), Px(315));
    const int top = m + Px(350) + m;
    // The 240 is one margin of 120 above the buttons and one below. With a height of 5115 in
    // design units the grid starts at 590 and is 5115 - 590 - 240 - 350 = 3935 high; the buttons
    // then start at 4645 and end at 4995, which is 120 above the bottom.
    m_grdResults->setGeometry(m, top, std::max(0, w - 2 * m), std::max(0, h - top - Px(240) - m_cmdOK->height()));
    const int buttons = m_grdResults->y() + m_grdResults->height() + m;
    m_cmdOK->move(std::max(0, w - m - m_cmdOK->width()), buttons);
    m_cmdExpandCollapse->move(m, buttons);
    m_cmdPrint->move(m_cmdExpandCollapse->x() + m_cmdExpandCollapse->width() + m, buttons);
}

// Setup sized the columns while the window was still hidden, when the viewport need not have its
// final width, so they are fitted again here.
void frmCompareDetails::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    SizeColumns(true);
}

// ActivationChange arrives on losing activation as well, which isActiveWindow() filters out. The
// refit passes false so that coming back to the window does not scroll the grid.
void frmCompareDetails::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // The columns are fitted at every activation (back from the printout, say), not only once.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        SizeColumns(false);
}

// Folding keys act only on a data row with the current cell in the first column: Left closes the
// node, Shift+Right toggles it. The modifiers must match exactly, so Ctrl+Left, like a plain
// Right, goes on to the grid. Returning true keeps a handled key from also moving the current
// cell; the focus events are only observed and still reach the search box.
bool frmCompareDetails::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txtFind) {
        // While searching, Enter finds; elsewhere it closes.
        if (event->type() == QEvent::FocusIn)
            m_cmdFindFirst->setDefault(true);
        else if (event->type() == QEvent::FocusOut)
            m_cmdOK->setDefault(true);
    }
    if (watched == m_grdResults && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int row = m_grdResults->Row();
        if (m_grdResults->Col() == 0 && row >= 1) {
            if (key->key() == Qt::Key_Left && key->modifiers() == Qt::NoModifier) {
                m_grdResults->SetIsCollapsed(row, FlexGrid::OutlineCollapsed);
                return true;
            }
            if (key->key() == Qt::Key_Right && key->modifiers() == Qt::ShiftModifier) {
                m_grdResults->SetIsCollapsed(row, m_grdResults->IsCollapsed(row) == FlexGrid::OutlineCollapsed
                                                      ? FlexGrid::OutlineExpanded
                                                      : FlexGrid::OutlineCollapsed);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
