/*
 * Shows the findings of a compliance run as a scrolling list in a grid without fixed rows. Each
 * finding takes a bold heading row and a message row, with an empty separator row between
 * findings, and a hidden column holds the check ID on the first two. SetComplianceResults fills
 * the grid through AddFinding; SelectFinding then marks one finding and signals its check ID to
 * the host, and EditCurrent signals the ID to edit. The row arithmetic in AddFinding and
 * SelectFinding depends on this spacing of three, so they must be changed together.
 */
#include "compliance/ui/ctlComplianceChecksDisplay.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "dictionary/RecordsetAccess.h"
#include "platform/grid/ColorValue.h"
#include "platform/grid/FlexGrid.h"

namespace {

constexpr int colCheckID = 0;
constexpr int colText = 1;
constexpr qint32 kRed = 255;

QString TextOf(const RecordsetPtr& rs, const char* field)
{
    const QString name = QString::fromLatin1(field);
    // A field the recordset does not have gives an empty text, so results with fewer columns can
    // still be shown.
    return ddrs::HasField(rs, name) ? ddrs::Text(rs, name) : QString();
}

// The grid's colour value of a palette colour (0x00BBGGRR).
qint32 ColorValue(const QColor& c)
{
    // Red is the lowest byte, so pure red gives 255, the same value as kRed; red 1, green 2, blue
    // 3 gives 1 + 512 + 196608 = 197121.
    return qint32(c.red()) | (qint32(c.green()) << 8) | (qint32(c.blue()) << 16);
}

}  // namespace

ctlComplianceChecksDisplay::ctlComplianceChecksDisplay(QWidget* parent) : CompliancePane(parent)
{
    setObjectName(QStringLiteral("ctlComplianceChecksDisplay"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    setFont(f);
    m_prev = new QPushButton(QStringLiteral("< &Prev"), this);
    m_label = new QLabel(QStringLiteral("Compliance"), this);
    m_label->setAlignment(Qt::AlignCenter);
    m_edit = new QPushButton(QStringLiteral("E&dit..."), this);
    m_next = new QPushButton(QStringLiteral("Ne&xt >"), this);
    m_close = new QPushButton(QStringLiteral("X"), this);
    QFont bold = m_close->font();
    bold.setBold(true);
    m_close->setFont(bold);
    m_prev->setObjectName(QStringLiteral("cmdPrev"));
    m_label->setObjectName(QStringLiteral("lblResults"));
    m_edit->setObjectName(QStringLiteral("cmdEdit"));
    m_next->setObjectName(QStringLiteral("cmdNext"));
    m_close->setObjectName(QStringLiteral("cmdClose"));
    m_edit->setEnabled(false);
    FitButtons();

    m_grid = new FlexGrid(this);
    m_grid->setObjectName(QStringLiteral("grdComplianceResults"));
    m_grid->SetFixedRows(0);
    m_grid->SetFixedCols(0);
    m_grid->SetRows(0);
    m_grid->SetCols(2);
    m_grid->SetColHidden(colCheckID, true);
    m_grid->SetWordWrap(true);
    m_grid->SetAutoSizeMode(FlexGrid::AutoSizeRowHeight);
    m_grid->SetEditable(FlexGrid::EditNone);
    // A message taller than the view is read by scrolling through it, not by jumping past it.
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addWidget(m_prev);
    buttons->addWidget(m_label, 1);
    buttons->addWidget(m_edit);
    buttons->addWidget(m_next);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);

    connect(m_prev, &QPushButton::clicked, this, &CompliancePane::PrevClick);
    connect(m_next, &QPushButton::clicked, this, &CompliancePane::NextClick);
    connect(m_close, &QPushButton::clicked, this, &CompliancePane::CloseClick);
    connect(m_edit, &QPushButton::clicked, this, [this] { EditCurrent(); });
    // The press that comes before a double click has already made the finding current through
    // SelectFinding, so EditCurrent can rely on the grid's row.
    connect(m_grid, &FlexGrid::DblClick, this, [this] { EditCurrent(); });
    // The pane alone decides what a press makes current (the finding's heading, or nothing): the
    // grid does not go on to move its own current cell to the pressed row.
    connect(m_grid, &FlexGrid::BeforeMouseDown, this, [this](int, int, double, double, bool& cancel) {
        SelectFinding(m_grid->MouseRow());
        cancel = true;
    });
    // Focus selects the current row again, so the host hears which check is selected, or that none
    // is, before it hears GotFocus.
    connect(m_grid, &FlexGrid::GotFocus, this, [this] {
        SelectFinding(m_grid->Row());
        emit GotFocus();
    });
    // The grid hands its keys over by their key codes: 40 Down, 38 Up, 32 Space.
    connect(m_grid, &FlexGrid::KeyDown, this, [this](int& code, int shift) {
        constexpr int kUp = 38, kDown = 40, kSpace = 32;
        // The arrows scroll the text and leave the selected finding as it is; with Shift alone
        // they move by the large step.
        if (code == kDown || code == kUp) {
            ScrollBy(code == kDown ? 1 : -1, shift == 1);
            code = 0;
        } else if (code == kSpace && shift == 0) {
            if (IsFindingRow(m_grid->Row()))
                SelectFinding(m_grid->Row());
            code = 0;
        }
    });
}

qint32 ctlComplianceChecksDisplay::BackColor() const
{
    return m_grid->BackColor();
}

void ctlComplianceChecksDisplay::SetBackColor(qint32 color)
{
    m_grid->SetBackColor(color);
    m_grid->SetBackColorBkg(color);
}

void ctlComplianceChecksDisplay::SetComplianceResults(const RecordsetPtr& results)
{
    // Redrawing stays off while the old rows are dropped and the new ones added and sized. Null or
    // empty results leave an empty list with Edit disabled, and SelectFinding is not called.
    m_grid->SetRedraw(false);
    m_grid->SetFixedRows(0);
    m_grid->SetFixedCols(0);
    m_grid->SetRows(0);
    m_grid->SetCols(2);
    m_grid->SetColHidden(colCheckID, true);
    if (results && !ddrs::NoRows(results)) {
        // One walk per severity, worst first; within a walk the host's order stands.
        const QList<QStringList> walks{{QStringLiteral("FAILURE"), QStringLiteral("REQUIRED VALUE MISSING")},
                                       {QStringLiteral("WARNING")},
                                       {QStringLiteral("NOTE")},
                                       {QStringLiteral("SYNTAX ERROR")}};
        for (const QStringList& words : walks) {
            // Each walk starts again from the first row, so the recordset must be able to move
            // back. A severity outside the four lists, or in other letter case, matches no walk
            // and is not shown.
            for (ddrs::MoveFirst(results); !ddrs::AtEnd(results); ddrs::MoveNext(results)) {
                const QString severity = TextOf(results, "Severity");
                // The heading gets the first word of the walk's list, so a "REQUIRED VALUE
                // MISSING" finding is headed "FAILURE", in red.
                if (words.contains(severity))
                    AddFinding(words.first(), results);
            }
        }
    }
    FitText();
    m_grid->SetRedraw(true);
    m_edit->setEnabled(false);
    if (m_grid->Rows() > 0)
        SelectFinding(0);
    // Comes last, so the list opens at its top wherever sizing and selecting left the scroll bar.
    m_grid->verticalScrollBar()->setValue(m_grid->verticalScrollBar()->minimum());
}

void ctlComplianceChecksDisplay::AddFinding(const QString& shownSeverity, const RecordsetPtr& row)
{
    const QString id = TextOf(row, "ComplianceCheckID");
    // The separator goes in before each finding but the first, so none trails the last one. The
    // first finding takes rows 0 and 1; for the second, row 2 becomes the separator and its
    // heading lands on row 3.
    if (m_grid->Rows() > 0)
        m_grid->AddItem(QString());
    const int heading = m_grid->Rows();
    m_grid->AddItem(QString());
    m_grid->SetTextMatrix(heading, colCheckID, id);
    m_grid->SetTextMatrix(heading, colText,
                          shownSeverity + QStringLiteral("   ") + TextOf(row, "Category") + QStringLiteral(": ") +
                              TextOf(row, "Name"));
    m_grid->SetCell(FlexGrid::CellFontBold, heading, colText, Variant(true));
    if (shownSeverity == QLatin1String("FAILURE"))
        m_grid->SetCell(FlexGrid::CellForeColor, heading, colText, Variant(kRed));
    m_grid->AddItem(QString());
    m_grid->SetTextMatrix(heading + 1, colCheckID, id);
    m_grid->SetTextMatrix(heading + 1, colText, TextOf(row, "Message"));
}

bool ctlComplianceChecksDisplay::IsFindingRow(int row) const
{
    return row >= m_grid->FixedRows() && row < m_grid->Rows();
}

// Makes the finding that contains this row the current one, or leaves none selected when the row
// is a separator or outside the grid. Edit is disabled first and comes back only when a finding is
// hit.
void ctlComplianceChecksDisplay::SelectFinding(int row)
{
    m_edit->setEnabled(false);
    // Message rows are 1, 4, 7 and so on; all are reset, so the earlier highlight need not be
    // remembered. Headings are left out, which keeps their red.
    for (int r = m_grid->FixedRows() + 1; r < m_grid->Rows(); r += 3) {
        m_grid->SetCell(FlexGrid::CellBackColor, r, colText, Variant(m_grid->BackColor()));
        m_grid->SetCell(FlexGrid::CellForeColor, r, colText, Variant(m_grid->ForeColor()));
    }
    if (IsFindingRow(row) && !m_grid->TextMatrix(row, colCheckID).isEmpty()) {
        // Integer division brings both rows of a finding to its heading: row 4 gives 4 / 3 * 3 =
        // 3, and the message to highlight is row 3 + 1 = 4.
        const int heading = row / 3 * 3;
        m_grid->SetRow(heading);
        m_grid->SetCol(colText);
        // A grid without selection colours of its own uses the palette's, converted to the grid's
        // byte order.
        const qint32 back = m_grid->BackColorSel() == grid::NoColor ? ColorValue(palette().color(QPalette::Highlight))
                                                                     : m_grid->BackColorSel();
        const qint32 fore = m_grid->ForeColorSel() == grid::NoColor
                                ? ColorValue(palette().color(QPalette::HighlightedText))
                                : m_grid->ForeColorSel();
        m_grid->SetCell(FlexGrid::CellBackColor, heading + 1, colText, Variant(back));
        m_grid->SetCell(FlexGrid::CellForeColor, heading + 1, colText, Variant(fore));
        m_edit->setEnabled(true);
        emit ComplianceCheckSelected(m_grid->TextMatrix(heading, colCheckID).toInt());
        return;
    }
    if (IsFindingRow(row))
        m_grid->ClearCurrentRow();  // a separator row: no current row
    emit ComplianceCheckUnselected();
}

void ctlComplianceChecksDisplay::EditCurrent()
{
    const int row = m_grid->Row();
    if (!IsFindingRow(row))
        return;
    const qint32 id = m_grid->TextMatrix(row, colCheckID).toInt();
    // An empty or non-numeric ID text converts to 0, and then no edit is asked for.
    if (id != 0)
        emit EditComplianceCheck(id);
}

int ctlComplianceChecksDisplay::LargeChange() const
{
    const int rows = m_grid->Rows();
    if (rows <= 0)
        return 1;
    const int line = m_grid->GridLineWidth();
    int content = line;
    for (int r = 0; r < rows; ++r)
        content += m_grid->rowHeight(r) + line;
    const int view = m_grid->viewport()->height();
    const int range = std::max(content - view, 1);
    const int share = std::max(1, int(std::lround(double(range) / rows)));
    return std::max(1, std::min(share, view / 2));
}

int ctlComplianceChecksDisplay::SmallChange() const
{
    // A tenth of the large step, so 88 gives 8; the floor of 1 keeps the arrows moving when the
    // large step is under 10.
    return std::max(LargeChange() / 10, 1);
}

void ctlComplianceChecksDisplay::ScrollBy(int steps, bool page)
{
    QScrollBar* bar = m_grid->verticalScrollBar();
    const int step = page ? LargeChange() : SmallChange();
    bar->setValue(std::clamp(bar->value() + steps * step, bar->minimum(), bar->maximum()));
}

void ctlComplianceChecksDisplay::FitText()
{
    // The width must be set before AutoSize, because the row heights depend on where the text
    // wraps in that width.
    m_grid->SetColWidth(colText, std::max(0, m_grid->PixelsToTwipsX(m_grid->viewport()->width())));
    m_grid->AutoSize(colText);
}

void ctlComplianceChecksDisplay::FitButtons()
{
    // Prev, Edit and Next are equally wide: as wide as the widest caption needs.
    int w = 0;
    for (QPushButton* b : {m_prev, m_edit, m_next})
        w = std::max(w, b->sizeHint().width());
    for (QPushButton* b : {m_prev, m_edit, m_next})
        b->setMinimumWidth(w);
}

void ctlComplianceChecksDisplay::resizeEvent(QResizeEvent* event)
{
    CompliancePane::resizeEvent(event);
    // The pane takes its host's font at every resize, its close button in bold.
    if (const QWidget* host = parentWidget()) {
        const QFont ambient = host->font();
        // Fonts are set and the buttons measured again only when the host's font has really
        // changed. The close button is left out of the loop because it gets the bold copy.
        if (font() != ambient) {
            setFont(ambient);
            for (QWidget* w : std::initializer_list<QWidget*>{m_prev, m_next, m_edit, m_label, m_grid})
                w->setFont(ambient);
            QFont bold = ambient;
            bold.setBold(true);
            m_close->setFont(bold);
            FitButtons();
        }
    }
    // Runs at every resize, even with the same font, since a new width wraps the messages
    // differently.
    FitText();
}
