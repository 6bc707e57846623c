/*
 * Asks what part of a grid to copy and puts it on the clipboard as separated text. Install
 * registers the handler that opens the dialog for a FlexGrid or an item view; Setup then fits the
 * choices to that widget, and OK runs CopyGridToClipboard. When a table is set it is used before
 * the grid. Both CopyText overloads join their lines with a temporary mark, so that the cleaning
 * functions can tell a row's end from a line break inside a cell before the real separator goes
 * in.
 */
#include "editors/ui/frmGridCopyOptions.h"
#include "shared/ui/UtilitiesUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontMetrics>
#include <QHash>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <algorithm>

#include "platform/grid/FlexGrid.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/ui/modKavloUtilitiesUi.h"

using Utilities::Px;

namespace {

QRect Twips(int left, int top, int width, int height)
{
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

const QChar kLineMark(11);   // stands for a line break between rows while the text is cleaned

// The first character separates columns, the second rows; a missing one falls back to tab or
// carriage return. A setting of "|" alone thus gives "|" and carriage return.
void Separators(const FlexGrid& grid, QChar& col, QChar& row)
{
    const QString s = grid.ClipSeparators();
    col = s.size() >= 1 ? s[0] : QChar('\t');
    row = s.size() >= 2 ? s[1] : QChar('\r');
}

// The copied lines of highlighted cells: line breaks inside a cell become ";" and ",", the row
// marks between lines the row separator.
QString CleanHighlighted(QString text, QChar rowSep)
{
    // The pair goes first: with carriage return as row separator, the next step would otherwise
    // turn its first half into "," and leave the line feed behind. The mark is replaced last, so
    // that the separators it brings in are not taken for breaks inside a cell.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(";"));
    text.replace(rowSep, QLatin1Char(','));
    text.replace(kLineMark, rowSep);
    return text;
}

// The copied lines of the entire grid: line breaks inside a cell become ";", a ";" left at the
// end of a cell is dropped, the row marks between lines become the row separator.
QString CleanEntire(QString text, QChar colSep, QChar rowSep)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(";"));
    text.replace(rowSep, QLatin1Char(';'));
    // Has to follow the two steps above, which create these ";". A cell "x" ending in a line break
    // reads "x;" before the column separator here and becomes "x" again. One ";" is dropped per
    // cell end, so "x;;" keeps one.
    text.replace(QStringLiteral(";") + colSep, QString(colSep));
    text.replace(QStringLiteral(";") + kLineMark, QString(kLineMark));
    text.replace(kLineMark, rowSep);
    return text;
}

}  // namespace

frmGridCopyOptions::frmGridCopyOptions(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmGridCopyOptions"));
    setWindowTitle(QStringLiteral("Copy Grid to Clipboard Options"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(QFont(QStringLiteral("Arial"), 9));
    m_optHighlighted = new QRadioButton(QStringLiteral("Highlighted cells only"), this);
    m_optHighlighted->setGeometry(Twips(120, 120, 2775, 255));
    m_optEntire = new QRadioButton(QStringLiteral("Entire grid"), this);
    m_optEntire->setGeometry(Twips(120, 480, 2775, 255));
    m_chkHeaders = new QCheckBox(QStringLiteral("Include column headings"), this);
    m_chkHeaders->setGeometry(Twips(360, 840, 2535, 255));
    m_chkHiddenRows = new QCheckBox(QStringLiteral("Include hidden rows"), this);
    m_chkHiddenRows->setGeometry(Twips(360, 1200, 2535, 255));
    m_chkHiddenRows->hide();
    m_chkHiddenCols = new QCheckBox(QStringLiteral("Include hidden columns"), this);
    m_chkHiddenCols->setGeometry(Twips(360, 1560, 2535, 255));
    m_chkHiddenCols->hide();
    m_lblWarning = new QLabel(
        QStringLiteral("WARNING: You are responsible for proper marking and handling of classified information."), this);
    m_lblWarning->setGeometry(Twips(120, 1200, 3135, 735));
    m_lblWarning->setAlignment(Qt::AlignCenter);
    m_lblWarning->setWordWrap(true);
    QFont bold = font();
    bold.setBold(true);
    m_lblWarning->setFont(bold);
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setGeometry(Twips(480, 2040, 1100, 350));
    m_cmdOK->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cmdCancel->setGeometry(Twips(1800, 2040, 1100, 350));
    // The user's screen font; a font larger than the one the form was drawn in spreads the
    // drawn places in proportion, so that every caption keeps its room.
    const QFont drawnFont = font();
    // The places are taken before the screen font is applied, as the scaling below starts from the
    // drawn geometry.
    QHash<QWidget*, QRect> places;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        places.insert(child, child->geometry());
    modKavloUtilities::ApplyScreenFont(this);
    // The label has a bold font of its own, so it is built anew from the form's new font.
    QFont warning = font();
    warning.setBold(true);
    m_lblWarning->setFont(warning);
    // Never below 1, so a smaller font keeps the drawn layout. A font height of 21 against a drawn
    // 14 gives 1.5, and a button 23 high becomes 35. The inner limit keeps the divisor from being
    // zero.
    const double scale =
        std::max(1.0, double(QFontMetrics(font()).height()) / std::max(1, QFontMetrics(drawnFont).height()));
    const auto scaled = [scale](const QRect& r) {
        return QRect(qRound(r.left() * scale), qRound(r.top() * scale), qRound(r.width() * scale),
                     qRound(r.height() * scale));
    };
    for (auto it = places.cbegin(); it != places.cend(); ++it) {
        const QRect place = scaled(it.value());
        // A child that is already larger than its scaled place keeps its size.
        it.key()->setGeometry(QRect(place.topLeft(), place.size().expandedTo(it.key()->size())));
    }
    // As wide as its title needs beside the title bar's buttons, so the title reads whole; the
    // controls stand centred in what is wider than the form was drawn.
    const QSize drawn = scaled(Twips(0, 0, 3330, 2535)).size();
    const int titled = Utilities::FitTitleWidth(this);
    // With a drawn width of 222 and a title needing 260, each control moves right by 19 and the
    // form becomes 260 wide; a shorter title moves nothing.
    const int shift = std::max(0, titled - drawn.width()) / 2;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->move(child->x() + shift, child->y());
    setFixedSize(std::max(drawn.width(), titled), drawn.height());
    // Neither option is checked yet; Setup makes the first choice. A switch toggles both buttons
    // and so runs OptionChosen twice, which does no harm because it only derives enabled states.
    connect(m_optHighlighted, &QRadioButton::toggled, this, [this] { OptionChosen(); });
    connect(m_optEntire, &QRadioButton::toggled, this, [this] { OptionChosen(); });
    // The dialog closes whether or not the copy succeeded; a clipboard failure has shown its
    // message by then.
    connect(m_cmdOK, &QPushButton::clicked, this, [this] {
        CopyGridToClipboard();
        accept();
    });
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmGridCopyOptions::reject);
}

// Reached by the Cancel button and by Esc alike, so both mark the dialog as canceled.
void frmGridCopyOptions::reject()
{
    SetCanceled(true);
    DialogBase::reject();
}

bool frmGridCopyOptions::EntireGrid() const { return m_optEntire->isChecked(); }

void frmGridCopyOptions::SetEntireGrid(bool entire)
{
    (entire ? m_optEntire : m_optHighlighted)->setChecked(true);
    // Called outright because checking a button that is already checked emits no toggled signal,
    // and the boxes would keep their old state.
    OptionChosen();
}

bool frmGridCopyOptions::IncludeHeaders() const { return m_chkHeaders->isChecked(); }
void frmGridCopyOptions::SetIncludeHeaders(bool v) { m_chkHeaders->setChecked(v); }
bool frmGridCopyOptions::IncludeHiddenRows() const { return m_chkHiddenRows->isChecked(); }
void frmGridCopyOptions::SetIncludeHiddenRows(bool v) { m_chkHiddenRows->setChecked(v); }
bool frmGridCopyOptions::IncludeHiddenCols() const { return m_chkHiddenCols->isChecked(); }
void frmGridCopyOptions::SetIncludeHiddenCols(bool v) { m_chkHiddenCols->setChecked(v); }

bool frmGridCopyOptions::HasHeadingRow() const
{
    if (m_table) {
        const auto* table = qobject_cast<const QTableView*>(m_table);
        // Asks isHidden, not isVisible: a header whose window is not on screen is invisible
        // without having been hidden. A view that is not a QTableView counts as having no heading
        // row.
        return table && !table->horizontalHeader()->isHidden();
    }
    return m_grid && m_grid->FixedRows() > 0;
}

bool frmGridCopyOptions::HasDataRows() const
{
    if (m_table)
        return m_table->model() && m_table->model()->rowCount() > 0;
    // Fixed rows are headings, not data: one row in all with one fixed row means nothing to copy.
    return m_grid && m_grid->Rows() > m_grid->FixedRows();
}

// The hidden flags must be set before SetEntireGrid, since it runs OptionChosen, which reads them
// and has the last word on the three check boxes. With neither widget set, nothing changes.
void frmGridCopyOptions::Setup()
{
    if (m_table) {
        // The table's rows are never hidden; its hidden columns are copied as they stand.
        m_hiddenCols = m_hiddenRows = false;
        m_chkHiddenCols->setEnabled(false);
        m_chkHiddenRows->setEnabled(false);
        m_chkHeaders->setEnabled(HasHeadingRow());
        SetEntireGrid(false);
        m_optEntire->setEnabled(HasDataRows());
        return;
    }
    if (!m_grid)
        return;
    m_hiddenCols = m_hiddenRows = false;
    // The condition stops at the first hidden column, so a later visible one cannot reset the
    // flag; the row loop works the same way.
    for (int c = 0; c < m_grid->Cols() && !m_hiddenCols; ++c)
        m_hiddenCols = m_grid->ColHidden(c);
    for (int r = 0; r < m_grid->Rows() && !m_hiddenRows; ++r)
        m_hiddenRows = m_grid->RowHidden(r);
    m_chkHiddenCols->setEnabled(m_hiddenCols);
    m_chkHiddenRows->setEnabled(m_hiddenRows);
    m_chkHeaders->setEnabled(m_grid->FixedRows() > 0);
    const bool hasData = m_grid->Rows() > m_grid->FixedRows();
    // The entire grid is preselected only where there are data rows and the grid allows no
    // selection; otherwise the dialog starts on the highlighted cells.
    SetEntireGrid(hasData && !m_grid->AllowSelection());
    m_optEntire->setEnabled(hasData);
}

// The check boxes apply to the entire grid only, so choosing the highlighted cells greys them all
// but keeps their ticks.
void frmGridCopyOptions::OptionChosen()
{
    const bool entire = EntireGrid();
    m_chkHeaders->setEnabled(HasHeadingRow() && entire);
    m_chkHiddenRows->setEnabled(m_hiddenRows && entire);
    m_chkHiddenCols->setEnabled(m_hiddenCols && entire);
}

QString frmGridCopyOptions::CopyText(const FlexGrid& grid, bool entireGrid, bool includeHeaders)
{
    QChar colSep, rowSep;
    Separators(grid, colSep, rowSep);
    // The grid builds its clip text with its own separators, so they are swapped for the call and
    // put back after it. The real row separator was read beforehand and goes in during the
    // cleaning.
    if (!entireGrid) {
        // The selection's clip text with rows marked apart from the line breaks inside cells.
        FlexGrid& g = const_cast<FlexGrid&>(grid);
        const QString saved = g.ClipSeparators();
        g.SetClipSeparators(QString(colSep) + kLineMark);
        const QString text = g.Clip();
        g.SetClipSeparators(saved);
        return CleanHighlighted(text, rowSep);
    }
    // A grid of headings alone gives an empty text, even when headings are asked for.
    if (grid.Rows() <= grid.FixedRows())
        return QString();
    QString text;
    // Only row 0 supplies headings, each in quotes, while data cells stay unquoted. An empty
    // heading still adds its two quotes, so the next one gets its separator.
    if (includeHeaders) {
        for (int c = grid.FixedCols(); c < grid.Cols(); ++c) {
            if (!text.isEmpty())
                text += colSep;
            text += QLatin1Char('"') + grid.TextMatrix(0, c) + QLatin1Char('"');
        }
        if (!text.isEmpty())
            text += kLineMark;
    }
    QStringList lines;
    // Fixed columns are left out, as they are in the headings, so both line up.
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        QStringList cells;
        for (int c = grid.FixedCols(); c < grid.Cols(); ++c)
            cells << grid.TextMatrix(r, c);
        lines << cells.join(colSep);
    }
    text += lines.join(kLineMark);
    return CleanEntire(text, colSep, rowSep);
}

QString frmGridCopyOptions::CopyText(const QAbstractItemView& table, bool entireGrid, bool includeHeaders)
{
    const QChar colSep(u'\t'), rowSep(u'\r');
    const QAbstractItemModel* model = table.model();
    if (!model)
        return QString();
    const int columns = model->columnCount();
    // Takes every column of the model, so one selected cell copies its whole row.
    const auto line = [model, columns, colSep](int row) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << model->index(row, c).data().toString();
        return cells.join(colSep);
    };
    QStringList lines;
    if (!entireGrid) {
        QList<int> rows;
        if (table.selectionModel())
            for (const QItemSelectionRange& r : table.selectionModel()->selection())
                for (int row = r.top(); row <= r.bottom(); ++row)
                    rows << row;
        // Selection ranges may share rows: 2 to 3 and 3 to 4 give 2, 3, 3, 4, then 2, 3, 4.
        // Sorting comes first because unique drops only neighbouring duplicates, and it also puts
        // the lines in table order.
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        for (int row : rows)
            lines << line(row);
        return CleanHighlighted(lines.join(kLineMark), rowSep);
    }
    if (model->rowCount() == 0)
        return QString();
    QString text;
    if (includeHeaders) {
        QStringList headers;
        for (int c = 0; c < columns; ++c)
            headers << QLatin1Char('"') + model->headerData(c, Qt::Horizontal).toString() + QLatin1Char('"');
        text = headers.join(colSep) + kLineMark;
    }
    for (int row = 0; row < model->rowCount(); ++row)
        lines << line(row);
    return CleanEntire(text + lines.join(kLineMark), colSep, rowSep);
}

// Returns false when no widget is set or the copy failed, true when the clipboard holds the text
// or the entire grid has no data rows. An empty selection is still copied and leaves the clipboard
// with an empty text.
bool frmGridCopyOptions::CopyGridToClipboard()
{
    CWaitCursor wait;
    wait.SetCursor(11);
    SetCanceled(false);
    if (!m_grid && !m_table)
        return false;
    if (EntireGrid() && !HasDataRows())
        return true;   // nothing to copy; the clipboard keeps what it held
    QString text;
    bool copied = false;
    try {
        text = m_table ? CopyText(*m_table, EntireGrid(), IncludeHeaders())
                       : CopyText(*m_grid, EntireGrid(), IncludeHeaders());
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard) {
            clipboard->clear();
            clipboard->setText(text);
            // Setting the text reports no result, so it is read back to learn whether the
            // clipboard took it.
            copied = clipboard->text() == text;
        }
    } catch (const std::exception&) {
        copied = false;
    }
    if (!copied) {
        // The wait cursor ends before the message box, which waits for the user.
        wait.Restore();
        Dialogs().MsgBox(QStringLiteral("The grid could not be copied to the clipboard."), vbExclamation,
                         windowTitle());
    }
    return copied;
}

void frmGridCopyOptions::Install()
{
    modKavloUtilities::SetGridCopyOptionsHandler([](QWidget* widget) {
        auto* grid = qobject_cast<FlexGrid*>(widget);
        auto* table = grid ? nullptr : qobject_cast<QAbstractItemView*>(widget);
        // A null widget also ends here, since both casts give null for it, before its window is
        // asked for.
        if (!grid && !table)
            return;
        frmGridCopyOptions form(widget->window());
        form.SetGrid(grid);
        form.SetTable(table);
        form.Setup();
        Dialogs().RunModal(&form);
    });
}
