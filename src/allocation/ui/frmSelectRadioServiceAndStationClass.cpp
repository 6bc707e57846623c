#include "allocation/ui/frmSelectRadioServiceAndStationClass.h"

#include "platform/grid/FlexGrid.h"
#include "platform/grid/FlexGridModel.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr qint32 kChosenBackColor = 0xFFFF00;   // cyan: red 0, green 255, blue 255
}  // namespace

frmSelectRadioServiceAndStationClass::frmSelectRadioServiceAndStationClass(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectRadioServiceAndStationClass"));
    setWindowTitle(QStringLiteral("Select Radio Service and Station Class"));
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 9));
    auto* layout = new QVBoxLayout(this);
    auto* link = new QHBoxLayout;
    const auto station = [this, link](QLabel*& picture, QLabel*& label, const char* pictureName, const char* labelName) {
        auto* box = new QVBoxLayout;
        picture = new QLabel;
        picture->setObjectName(QLatin1String(pictureName));
        picture->setFixedSize(36, 36);
        picture->setFrameShape(QFrame::Box);
        picture->setScaledContents(true);
        label = new QLabel;
        label->setObjectName(QLatin1String(labelName));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        label->setFixedWidth(110);
        box->addWidget(picture, 0, Qt::AlignHCenter);
        box->addWidget(label);
        link->addLayout(box);
    };
    link->addStretch(1);
    station(m_imgFromStn, m_lblFromStn, "imgFromStn", "lblFromStn");
    link->addWidget(new QLabel(QStringLiteral("\u2192")));
    station(m_imgToStn, m_lblToStn, "imgToStn", "lblToStn");
    link->addStretch(1);
    m_lblFromStn->setStyleSheet(QStringLiteral("background-color: rgb(0, 255, 0); border: 1px solid black;"));
    layout->addLayout(link);
    m_grid = new FlexGrid(this);
    m_grid->setObjectName(QStringLiteral("grdSelect"));
    m_grid->setMouseTracking(true);
    layout->addWidget(m_grid, 1);
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("txtDescription"));
    m_description->setReadOnly(true);
    m_description->setFixedHeight(73);   // 1095 twips
    layout->addWidget(m_description);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cmdOK = new QPushButton(QStringLiteral("&OK"));
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"));
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    layout->addLayout(buttons);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmSelectRadioServiceAndStationClass::cmdOK_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] {
        m_canceled = true;
        reject();
    });
    connect(m_grid, &FlexGrid::MouseDown, this,
            [this](int, int, double, double) { CellClicked(m_grid->MouseRow(), m_grid->MouseCol()); });
    connect(m_grid, &FlexGrid::MouseMove, this, [this](int, int, double, double) { MouseMoved(); });
    connect(m_grid, &FlexGrid::KeyDown, this, [this](int& key, int shift) {
        if (key == Qt::Key_Space && shift == 0) {
            CellClicked(m_grid->Row(), m_grid->Col());
            key = 0;
        }
    });
}

bool frmSelectRadioServiceAndStationClass::Setup()
{
    CWaitCursor wait;
    wait.SetCursor(11);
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
    g->SetRows(rows + 2);
    g->SetCols(cols + 2);
    g->SetFixedRows(2);
    g->SetFixedCols(2);
    g->SetWordWrap(true);
    g->SetMergeCells(FlexGrid::MergeFree);
    // The grid's selection colour, or the system's highlight where the grid keeps its default.
    m_selectionBackColor = g->BackColorSel() != grid::NoColor ? g->BackColorSel() : qint32(0x8000000D);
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
        for (int s = 0; s < cols; ++s)
            g->SetCell(FlexGrid::CellChecked, r + 2, s + 2,
                       m_matrix.box[r][s] ? (m_matrix.stored[r][s] ? grid::Checked : grid::Unchecked) : grid::NoCheckbox);
    }
    g->SetMergeCol(0, true);
    g->SetMergeCol(1, true);
    g->SetColWidth(0, 900);
    g->SetColWidth(1, 2200);
    g->SetColAlignment(0, Qt::AlignCenter);
    g->SetColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    for (int s = 0; s < cols; ++s)
        if (m_matrix.storedService[s])
            SetChosenMark(1, s + 2);
    for (int r = 0; r < rows; ++r)
        if (m_matrix.storedClass[r])
            SetChosenMark(r + 2, 1);
    if (m_matrix.headingSelection) {
        if (rows == 1)
            SetSelectionMark(2, 1);
        if (cols == 1)
            SetSelectionMark(1, 2);
        ApplyHeadingSelection();
    }
    g->SetAutoSizeMode(FlexGrid::AutoSizeRowHeight);
    g->AutoSize(0, cols + 1);
    g->SetAutoSizeMode(FlexGrid::AutoSizeColWidth);
    g->SetRedraw(true);
    int width = 0;
    for (int c = 0; c < g->Cols(); ++c)
        width += g->TwipsToPixelsX(g->ColWidth(c)) + 1;
    resize(std::min(width + 60, 1400), std::min(260 + 30 * (rows + 2), 900));
    return true;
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

void frmSelectRadioServiceAndStationClass::SetSelectionMark(int row, int col)
{
    m_grid->SetCell(FlexGrid::CellBackColor, row, col, m_selectionBackColor);
    m_grid->SetCell(FlexGrid::CellForeColor, row, col,
                    m_grid->ForeColorSel() != grid::NoColor ? m_grid->ForeColorSel() : qint32(0x8000000E));
}

void frmSelectRadioServiceAndStationClass::SetChosenMark(int row, int col)
{
    m_grid->SetCell(FlexGrid::CellBackColor, row, col, kChosenBackColor);
    m_grid->SetCell(FlexGrid::CellForeColor, row, col, m_grid->ForeColor());
}

void frmSelectRadioServiceAndStationClass::ClearMark(int row, int col)
{
    const bool heading = row == 1 || col == 1;
    m_grid->SetCell(FlexGrid::CellBackColor, row, col, heading ? m_grid->BackColorFixed() : m_grid->BackColor());
    m_grid->SetCell(FlexGrid::CellForeColor, row, col, heading ? m_grid->ForeColorFixed() : m_grid->ForeColor());
}

void frmSelectRadioServiceAndStationClass::CellClicked(int row, int col)
{
    if (row < 0 || col < 0 || row >= m_grid->Rows() || col >= m_grid->Cols())
        return;
    m_grid->Select(std::max(row, 2), std::max(col, 2));
    if (m_matrix.headingSelection && ((col == 1 && row >= 2) || (row == 1 && col >= 2))) {
        if (IsHeadingMarked(row, col))
            ClearMark(row, col);
        else
            SetSelectionMark(row, col);
        ApplyHeadingSelection();
    }
    if (row >= 2 && col >= 2 && m_matrix.box[row - 2][col - 2])
        ToggleCheckBox(row, col);
    const QString loner = RadioServiceChoice::LonerViolation(m_matrix, Ticks(), col - 2);
    if (!loner.isEmpty())
        Dialogs().MsgBox(loner, vbOKOnly | vbInformation, QStringLiteral("Loner Station Class"));
}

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
    if (unticked)
        ClearStaleChosenMarks();
}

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
    if (row < 0 || col < 0 || (row == m_lastMouseRow && col == m_lastMouseCol))
        return;
    m_description->clear();
    m_lastMouseRow = row;
    m_lastMouseCol = col;
    if (col == 1 && row >= 2)
        m_description->setPlainText(m_matrix.classDescriptions.value(row - 2));
    else if (row == 1 && col >= 2)
        m_description->setPlainText(m_matrix.serviceDescriptions.value(col - 2));
}

bool frmSelectRadioServiceAndStationClass::CheckReverseSpecialCase() const
{
    return RadioServiceChoice::CheckReverseSpecialCase(m_connection, m_lineId);
}

void frmSelectRadioServiceAndStationClass::cmdOK_Click()
{
    QList<bool> chosen;
    for (int s = 0; s < m_matrix.services.size(); ++s)
        chosen << HasChosenMark(1, s + 2);
    if (!RadioServiceChoice::StoreChoice(m_connection, m_dd, m_lineId, m_linkId, m_matrix, chosen, Ticks()))
        return;
    m_canceled = false;
    accept();
}
