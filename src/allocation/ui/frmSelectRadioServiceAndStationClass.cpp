/*
 * Shows services as columns and station classes as rows of a check-box grid, and hands the user's
 * ticks over for storing. Setup loads the matrix and fills the grid; from then on the grid itself
 * holds the state, ticks in the check boxes and marks in the headings' background colours. Clicks
 * and the space bar go through CellClicked, which keeps ticks and heading marks in step. OK reads
 * both back from the grid and passes them to StoreChoice. Two heading rows and two heading columns
 * come first, so matrix entry [r][s] is grid cell (r + 2, s + 2).
 */
#include "allocation/ui/frmSelectRadioServiceAndStationClass.h"

#include "platform/grid/FlexGrid.h"
#include "platform/grid/FlexGridModel.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/ui/GridUtilities.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace {
// More than decoration: HasChosenMark recognises a chosen heading by this very value, so it must
// differ from the grid's selection colour.
constexpr qint32 kChosenBackColor = 0xFFFF00;   // cyan: red 0, green 255, blue 255
// The window's layout, in twips.
constexpr int kChooserMargin = 120;
// The grid's top and the frame's height hold for station labels 705 twips high; PlaceControls adds
// whatever the labels need beyond that.
constexpr int kChooserGridTop = 1560;
constexpr int kChooserFrameWidth = 4215;
constexpr int kChooserFrameHeight = 1575;
constexpr int kChooserDescriptionHeight = 1095;
constexpr int kChooserButtonWidth = 1100;
constexpr int kChooserButtonHeight = 350;

// The arrow from the transmitting station's picture to the receiving one's: a shaft and two
// head strokes, 2 pixels wide.
class ChooserArrow : public QWidget {
public:
    explicit ChooserArrow(QWidget* frame) : QWidget(frame)
    {
        setObjectName(QStringLiteral("linArrow"));
        // The arrow widget covers the whole frame and lies above the pictures made before it.
        // Without this it would catch the mouse and their tool tips would not show.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The size is taken once. The frame may grow later, but the drawing ends 480 twips from
        // the top, so it is not cut off.
        resize(frame->size());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        using Utilities::Px;
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::WindowText), 2));
        // The tip stops at 2640, short of the right picture at 3000, and 360 is the middle of that
        // picture's height from 120 to 600.
        const QPoint tip(Px(2640), Px(360));
        p.drawLine(QPoint(Px(1560), Px(360)), tip);
        p.drawLine(QPoint(Px(2520), Px(240)), tip);
        p.drawLine(QPoint(Px(2520), Px(480)), tip);
    }
};
}  // namespace

frmSelectRadioServiceAndStationClass::frmSelectRadioServiceAndStationClass(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmSelectRadioServiceAndStationClass"));
    setWindowTitle(QStringLiteral("Select Radio Service and Station Class"));
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 9));
    using Utilities::Px;
    // The station frame: the two stations' pictures with an arrow between them, names below.
    m_fraLink = new QFrame(this);
    m_fraLink->setObjectName(QStringLiteral("fraLink"));
    m_fraLink->setFrameShape(QFrame::NoFrame);
    m_fraLink->resize(Px(kChooserFrameWidth), Px(kChooserFrameHeight));
    const auto picture = [this](const char* name, int left, int size) {
        auto* p = new QLabel(m_fraLink);
        p->setObjectName(QLatin1String(name));
        p->setFrameShape(QFrame::Box);
        p->setScaledContents(true);
        p->setGeometry(Px(left), Px(120), Px(size), Px(size));
        return p;
    };
    m_imgFromStn = picture("imgFromStn", 720, 540);
    m_imgToStn = picture("imgToStn", 3000, 480);
    new ChooserArrow(m_fraLink);
    const auto label = [this](const char* name, int left) {
        auto* l = new QLabel(m_fraLink);
        l->setObjectName(QLatin1String(name));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(Px(left), Px(720), Px(1650), Px(705));
        return l;
    };
    m_lblFromStn = label("lblFromStn", 120);
    m_lblToStn = label("lblToStn", 2400);
    m_lblFromStn->setStyleSheet(QStringLiteral("background-color: rgb(0, 255, 0); border: 1px solid black;"));
    m_grid = new FlexGrid(this);
    m_grid->setObjectName(QStringLiteral("grdSelect"));
    // Qt reports moves without a pressed button only when tracking is on, and the description
    // follows the bare pointer.
    m_grid->setMouseTracking(true);
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("txtDescription"));
    m_description->setReadOnly(true);
    // The description reads like part of the window, not like a box to type into.
    {
        QPalette p = m_description->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Window));
        m_description->setPalette(p);
    }
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Needs every control above to exist. This first run works with the unfilled grid; Setup
    // repeats it once the real columns and rows are there.
    PlaceControls();
    connect(m_cmdOK, &QPushButton::clicked, this, &frmSelectRadioServiceAndStationClass::cmdOK_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] {
        SetCanceled(true);
        reject();
    });
    connect(m_grid, &FlexGrid::MouseDown, this,
            [this](int, int, double, double) { CellClicked(m_grid->MouseRow(), m_grid->MouseCol()); });
    connect(m_grid, &FlexGrid::MouseMove, this, [this](int, int, double, double) { MouseMoved(); });
    // Space acts on the current cell as a mouse press does, but only without modifier keys. key is
    // a reference, and setting it to 0 tells the grid that the key is used up.
    connect(m_grid, &FlexGrid::KeyDown, this, [this](int& key, int shift) {
        if (key == Qt::Key_Space && shift == 0) {
            CellClicked(m_grid->Row(), m_grid->Col());
            key = 0;
        }
    });
    // The user's screen font and colours, as every window of the program takes them on load.
    modKavloUtilities::ApplyScreenFont(this);
    modKavloUtilities::ApplyClassificationColors(this);
    modKavloUtilities::ApplyStateColors(this);
}

bool frmSelectRadioServiceAndStationClass::Setup()
{
    CWaitCursor wait;
    wait.SetCursor(11);
    // Loaded before anything is changed, so a failed load leaves the window and the former matrix
    // as they were.
    auto loaded = RadioServiceChoice::Load(m_connection, m_linkId, m_toaSqlKey);
    if (!loaded)
        return false;
    m_matrix = *loaded;
    m_imgFromStn->setPixmap(m_fromPicture);
    m_imgToStn->setPixmap(m_toPicture);
    m_imgFromStn->setToolTip(m_matrix.fromType + QStringLiteral(" Station"));
    m_imgToStn->setToolTip(m_matrix.toType + QStringLiteral(" Station"));
    m_lblFromStn->setText(QStringLiteral("From Station: ") + m_matrix.fromName);
    m_lblFromStn->setToolTip(m_lblFromStn->text());
    m_lblToStn->setText(QStringLiteral("To Station: ") + m_matrix.toName);
    m_lblToStn->setToolTip(m_lblToStn->text());
    const int rows = int(m_matrix.classes.size());
    const int cols = int(m_matrix.services.size());
    FlexGrid* g = m_grid;
    g->SetRedraw(false);
    g->SetFixedRows(0);
    g->SetFixedCols(0);
    // Row 0 and column 0 hold the repeated titles, row 1 the services and column 1 the classes.
    g->SetRows(rows + 2);
    g->SetCols(cols + 2);
    g->SetFixedRows(2);
    g->SetFixedCols(2);
    g->SetWordWrap(true);
    g->SetMergeCells(FlexGrid::MergeFree);
    // The grid's selection colour, or the system's highlight where the grid keeps its default.
    m_selectionBackColor = g->BackColorSel() != grid::NoColor ? g->BackColorSel() : qint32(0x8000000D);
    // The four corner cells get the same text, a single space, so that merging finds equal
    // neighbours there.
    for (int r = 0; r < 2; ++r) {
        g->SetTextMatrix(r, 0, QStringLiteral(" "));
        g->SetTextMatrix(r, 1, QStringLiteral(" "));
        g->SetMergeRow(r, true);
    }
    for (int s = 0; s < cols; ++s) {
        g->SetTextMatrix(0, s + 2, QStringLiteral("Radio Service"));
        g->SetCell(FlexGrid::CellFontBold, 0, s + 2, true);
        g->SetTextMatrix(1, s + 2, m_matrix.services[s]);
        g->SetCell(FlexGrid::CellFontItalic, 1, s + 2, m_matrix.serviceOneWay[s]);
        g->SetColWidth(s + 2, 2200);
        g->SetColAlignment(s + 2, Qt::AlignCenter);
    }
    for (int r = 0; r < rows; ++r) {
        g->SetTextMatrix(r + 2, 0, QStringLiteral("Station Class"));
        g->SetCell(FlexGrid::CellFontBold, r + 2, 0, true);
        g->SetTextMatrix(r + 2, 1, m_matrix.classes[r] + QStringLiteral(" - ") + m_matrix.classNames[r]);
        g->SetCell(FlexGrid::CellData, r + 2, 1, m_matrix.classes[r]);
        g->SetCell(FlexGrid::CellFontItalic, r + 2, 1, m_matrix.loner[r]);
        // box decides first: where it is false the cell has no check box, whatever stored says.
        // Otherwise stored sets the box ticked or clear.
        for (int s = 0; s < cols; ++s)
            g->SetCell(FlexGrid::CellChecked, r + 2, s + 2,
                       m_matrix.box[r][s] ? (m_matrix.stored[r][s] ? grid::Checked : grid::Unchecked) : grid::NoCheckbox);
    }
    g->SetMergeCol(0, true);
    g->SetMergeCol(1, true);
    // The title column holds its bold "Station Class" on one line, in whatever font the user reads.
    QFont bold = g->font();
    bold.setBold(true);
    g->SetColWidth(0, std::max(900, g->PixelsToTwipsX(QFontMetrics(bold).horizontalAdvance(QStringLiteral("Station Class")) + 12)));
    g->SetColWidth(1, 2200);
    g->SetColAlignment(0, Qt::AlignCenter);
    g->SetColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    for (int s = 0; s < cols; ++s)
        if (m_matrix.storedService[s])
            SetChosenMark(1, s + 2);
    for (int r = 0; r < rows; ++r)
        if (m_matrix.storedClass[r])
            SetChosenMark(r + 2, 1);
    // A lone class or service leaves nothing to choose on its side, so its heading starts out
    // marked. With one class and a stored service X, the class takes the selection mark, X is
    // already cyan, and ApplyHeadingSelection ticks their box and turns the class cyan too.
    if (m_matrix.headingSelection) {
        if (rows == 1)
            SetSelectionMark(2, 1);
        if (cols == 1)
            SetSelectionMark(1, 2);
        ApplyHeadingSelection();
    }
    // Row heights follow from how the text wraps, so the column widths have to be set before this.
    g->SetAutoSizeMode(FlexGrid::AutoSizeRowHeight);
    g->AutoSize(0, cols + 1);
    g->SetAutoSizeMode(FlexGrid::AutoSizeColWidth);
    g->SetRedraw(true);
    // Comes last, since it adds up the final column widths and row heights.
    PlaceControls();
    return true;
}

void frmSelectRadioServiceAndStationClass::PlaceControls()
{
    using Utilities::Px;
    using Utilities::Tw;
    // Grid, description and buttons in a column at the margin; the grid as wide as its columns
    // and as tall as its rows (with room for the scroll bars), the dialog around them, all
    // within the screen.
    const FlexGrid* g = m_grid;
    const int m = kChooserMargin;
    // The station names show whole in the user's font: their labels (and the frame and the
    // grid below them) grow to the lines the names wrap into.
    int labelHeight = 705;
    for (const QLabel* l : {m_lblFromStn, m_lblToStn})
        labelHeight = std::max(labelHeight, Tw(l->heightForWidth(l->width()) + 4));
    for (QLabel* l : {m_lblFromStn, m_lblToStn})
        l->resize(l->width(), Px(labelHeight));
    // Labels 1005 twips high add 300: the frame grows from 1575 to 1875 and the grid moves from
    // 1560 to 1860.
    const int frameHeight = kChooserFrameHeight + labelHeight - 705;
    const int gridTop = kChooserGridTop + labelHeight - 705;
    m_fraLink->resize(m_fraLink->width(), Px(frameHeight));
    const int line = Tw(g->GridLineWidth());
    int gridWidth = 2 * line + Tw(Utilities::VerticalScrollBarWidth());
    for (int c = 0; c < g->Cols(); ++c)
        gridWidth += g->ColWidth(c) + line;
    int gridHeight = 2 * line + Tw(Utilities::HorizontalScrollBarHeight());
    for (int r = 0; r < g->Rows(); ++r)
        gridHeight += g->RowHeight(r) + line;
    const QRect screenPx = screen() ? screen()->geometry() : QRect(0, 0, 1600, 1000);
    const int border = Tw(frameGeometry().height() - geometry().height());
    gridWidth = std::min(gridWidth, Tw(screenPx.width()) - 900);
    // Everything in the window's height except the grid, with four margins.
    const int around = border + frameHeight + kChooserDescriptionHeight + kChooserButtonHeight + 4 * m;
    // At 15 twips a pixel a screen 1000 pixels high has 15000 twips. With no border and labels of
    // 705, around is 3500, which leaves the grid at most 11100. The lower bound of 0 keeps a small
    // screen from giving a negative height.
    gridHeight = std::max(0, std::min(gridHeight, Tw(screenPx.height()) - 400 - around));
    m_grid->setGeometry(Px(m), Px(gridTop), Px(gridWidth), Px(gridHeight));
    m_fraLink->move(Px((m + gridWidth) / 2 - kChooserFrameWidth / 2), 0);
    const int descriptionTop = gridTop + gridHeight + m;
    m_description->setGeometry(Px(m), Px(descriptionTop), Px(gridWidth), Px(kChooserDescriptionHeight));
    const int width = 2 * m + gridWidth;
    const int buttonsTop = descriptionTop + kChooserDescriptionHeight + m;
    // Buttons are placed from the right edge: a grid 6000 wide makes the window 6240, Cancel
    // starts at 5020 and OK at 3800, leaving one margin of 120 between them.
    m_cmdCancel->setGeometry(Px(width - m - kChooserButtonWidth), Px(buttonsTop), Px(kChooserButtonWidth),
                             Px(kChooserButtonHeight));
    m_cmdOK->setGeometry(Px(width - 2 * (m + kChooserButtonWidth)), Px(buttonsTop), Px(kChooserButtonWidth),
                         Px(kChooserButtonHeight));
    // The user cannot resize the window, so the layout needs no resize handling and changes only
    // when this method runs.
    setFixedSize(Px(width), Px(buttonsTop + kChooserButtonHeight + m));
}

bool frmSelectRadioServiceAndStationClass::IsTicked(int row, int col) const
{
    return m_grid->Cell(FlexGrid::CellChecked, row, col).toInt() == grid::Checked;
}

bool frmSelectRadioServiceAndStationClass::HasSelectionMark(int row, int col) const
{
    return m_grid->Cell(FlexGrid::CellBackColor, row, col).toInt() == m_selectionBackColor;
}

bool frmSelectRadioServiceAndStationClass::HasChosenMark(int row, int col) const
{
    return m_grid->Cell(FlexGrid::CellBackColor, row, col).toInt() == kChosenBackColor;
}

// A heading has one background colour and so one mark at a time: this one says picked but not yet
// part of a tick, and SetChosenMark paints over it.
void frmSelectRadioServiceAndStationClass::SetSelectionMark(int row, int col)
{
    m_grid->SetCell(FlexGrid::CellBackColor, row, col, m_selectionBackColor);
    // Without a selection text colour of its own the grid gets the system's highlight text colour,
    // the partner of the highlight used for the background.
    m_grid->SetCell(FlexGrid::CellForeColor, row, col,
                    m_grid->ForeColorSel() != grid::NoColor ? m_grid->ForeColorSel() : qint32(0x8000000E));
}

void frmSelectRadioServiceAndStationClass::SetChosenMark(int row, int col)
{
    m_grid->SetCell(FlexGrid::CellBackColor, row, col, kChosenBackColor);
    m_grid->SetCell(FlexGrid::CellForeColor, row, col, m_grid->ForeColor());
}

// Gives the cell back the grid's default colours, the fixed ones for a heading in row 1 or column
// 1. Either kind of mark is gone afterwards.
void frmSelectRadioServiceAndStationClass::ClearMark(int row, int col)
{
    const bool heading = row == 1 || col == 1;
    m_grid->SetCell(FlexGrid::CellBackColor, row, col, heading ? m_grid->BackColorFixed() : m_grid->BackColor());
    m_grid->SetCell(FlexGrid::CellForeColor, row, col, heading ? m_grid->ForeColorFixed() : m_grid->ForeColor());
}

void frmSelectRadioServiceAndStationClass::CellClicked(int row, int col)
{
    // A press outside the cells can arrive with a negative row or column, and such a press does
    // nothing.
    if (row < 0 || col < 0 || row >= m_grid->Rows() || col >= m_grid->Cols())
        return;
    // The current cell is kept out of the headings: a click on service heading (1, 3) selects (2,
    // 3).
    m_grid->Select(std::max(row, 2), std::max(col, 2));
    // Headings react only if the matrix allows heading selection; otherwise their marks come from
    // ticks alone. A click on a heading with either mark clears it, and ApplyHeadingSelection then
    // takes away the ticks that rested on it.
    if (m_matrix.headingSelection && ((col == 1 && row >= 2) || (row == 1 && col >= 2))) {
        if (IsHeadingMarked(row, col))
            ClearMark(row, col);
        else
            SetSelectionMark(row, col);
        ApplyHeadingSelection();
    }
    if (row >= 2 && col >= 2 && m_matrix.box[row - 2][col - 2])
        ToggleCheckBox(row, col);
    // Checked after each click within the grid, once the ticks are up to date. The message only
    // informs and the tick stays. For a click in the heading columns the service index passed is
    // -1 or -2.
    const QString loner = RadioServiceChoice::LonerViolation(m_matrix, Ticks(), col - 2);
    if (!loner.isEmpty())
        Dialogs().MsgBox(loner, vbOKOnly | vbInformation, QStringLiteral("Loner Station Class"));
}

// Expects a cell that has a box. Ticking marks both headings, but unticking clears a heading only
// when its last tick is gone: a class ticked under two services stays cyan after one of them is
// cleared.
void frmSelectRadioServiceAndStationClass::ToggleCheckBox(int row, int col)
{
    if (IsTicked(row, col)) {
        m_grid->SetCell(FlexGrid::CellChecked, row, col, grid::Unchecked);
        ClearStaleChosenMarks();
    } else {
        m_grid->SetCell(FlexGrid::CellChecked, row, col, grid::Checked);
        SetChosenMark(row, 1);
        SetChosenMark(1, col);
    }
}

// Ticks each box whose class and service headings are both marked and unticks the rest. With class
// A and service X marked, A/X is ticked and both turn cyan; a click on service Y adds A/Y, since
// cyan counts as marked. Clearing A then unticks both boxes, and X and Y lose their marks as well.
void frmSelectRadioServiceAndStationClass::ApplyHeadingSelection()
{
    if (!m_matrix.headingSelection)
        return;
    bool unticked = false;
    for (int r = 2; r < m_grid->Rows(); ++r)
        for (int c = 2; c < m_grid->Cols(); ++c) {
            if (!m_matrix.box[r - 2][c - 2])
                continue;
            if (IsHeadingMarked(r, 1) && IsHeadingMarked(1, c)) {
                m_grid->SetCell(FlexGrid::CellChecked, r, c, grid::Checked);
                SetChosenMark(r, 1);
                SetChosenMark(1, c);
            } else if (IsTicked(r, c)) {
                m_grid->SetCell(FlexGrid::CellChecked, r, c, grid::Unchecked);
                unticked = true;
            }
        }
    // Left until the loop is done: clearing a heading earlier would change the IsHeadingMarked
    // answer for cells still to come.
    if (unticked)
        ClearStaleChosenMarks();
}

// Clears cyan headings that have no tick left in their row or column. A heading with the selection
// mark is left alone, so it can wait for its partner on the other side.
void frmSelectRadioServiceAndStationClass::ClearStaleChosenMarks()
{
    for (int r = 2; r < m_grid->Rows(); ++r) {
        bool any = false;
        for (int c = 2; c < m_grid->Cols() && !any; ++c)
            any = IsTicked(r, c);
        if (!any && HasChosenMark(r, 1))
            ClearMark(r, 1);
    }
    for (int c = 2; c < m_grid->Cols(); ++c) {
        bool any = false;
        for (int r = 2; r < m_grid->Rows() && !any; ++r)
            any = IsTicked(r, c);
        if (!any && HasChosenMark(1, c))
            ClearMark(1, c);
    }
}

// Reads the ticks back as [class][service], without the two heading rows and columns. A cell
// without a box counts as not ticked.
RadioServiceChoice::Ticks frmSelectRadioServiceAndStationClass::Ticks() const
{
    RadioServiceChoice::Ticks ticks(m_matrix.classes.size(), QList<bool>(m_matrix.services.size(), false));
    for (int r = 0; r < m_matrix.classes.size(); ++r)
        for (int s = 0; s < m_matrix.services.size(); ++s)
            ticks[r][s] = m_matrix.box[r][s] && IsTicked(r + 2, s + 2);
    return ticks;
}

void frmSelectRadioServiceAndStationClass::MouseMoved()
{
    const int row = m_grid->MouseRow();
    const int col = m_grid->MouseCol();
    // Moves within one cell are dropped, so the text is not set again for each pixel. Off the
    // cells the last description stays.
    if (row < 0 || col < 0 || (row == m_lastMouseRow && col == m_lastMouseCol))
        return;
    // Emptied for every new cell, so a box or a title shows no description; only class and service
    // names fill it again.
    m_description->clear();
    m_lastMouseRow = row;
    m_lastMouseCol = col;
    if (col == 1 && row >= 2)
        m_description->setPlainText(m_matrix.classDescriptions.value(row - 2));
    else if (row == 1 && col >= 2)
        m_description->setPlainText(m_matrix.serviceDescriptions.value(col - 2));
}

// Uses just the connection and the line's ID, so it does not depend on Setup.
bool frmSelectRadioServiceAndStationClass::CheckReverseSpecialCase() const
{
    return RadioServiceChoice::CheckReverseSpecialCase(m_connection, m_lineId);
}

void frmSelectRadioServiceAndStationClass::cmdOK_Click()
{
    QList<bool> chosen;
    // Only cyan counts as chosen. A service heading that merely has the selection mark, with no
    // ticked box below it, is passed on as not chosen.
    for (int s = 0; s < m_matrix.services.size(); ++s)
        chosen << HasChosenMark(1, s + 2);
    // If storing fails the dialog stays open with its ticks, and the canceled flag is not touched.
    if (!RadioServiceChoice::StoreChoice(m_connection, m_dd, m_lineId, m_linkId, m_matrix, chosen, Ticks()))
        return;
    // Set before accept closes the dialog, so the caller finds the flag ready when it gets control
    // back.
    SetCanceled(false);
    accept();
}
