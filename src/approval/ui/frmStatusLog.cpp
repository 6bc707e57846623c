/*
 * Shows the status log of one record and lets comments be added, edited and deleted unless the
 * window is read-only. Setup reads the log into m_list and fills the grid from it; dictionary,
 * connection, record name and key must be set before. Each row carries its stored time as cell
 * data, and that time names the row to the logger, which also decides whether it may be edited.
 * Changes go through ChangeComment, which runs Setup again so that the grid follows the stored
 * log. Positions and column widths are computed in ArrangeStatusLog rather than by a Qt layout.
 */
#include "approval/ui/frmStatusLog.h"

#include "approval/clsStatusLogger.h"
#include "controls/ui/frmGenericMemoBox.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "platform/grid/FlexGrid.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

#include <QPushButton>

#include <algorithm>
#include <QResizeEvent>

namespace {
constexpr int kStatusLogMargin = 8;   // pixels
// The two captions also serve as state: EditComment compares the button's text with kEditCaption
// to choose between editing and viewing, so they must differ.
const QString kEditCaption = QStringLiteral("&Edit Comment...");
const QString kViewCaption = QStringLiteral("&View Comment");
}  // namespace

frmStatusLog::frmStatusLog(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmStatusLog"));
    setWindowTitle(QStringLiteral("Status Log"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(QFont(QStringLiteral("Arial"), 9));
    resize(760, 420);
    m_grdStatus = new FlexGrid(this);
    m_grdStatus->setObjectName(QStringLiteral("grdStatus"));
    m_grdStatus->SetEditable(FlexGrid::EditNone);
    m_grdStatus->SetSelectionMode(FlexGrid::SelectByRow);
    m_grdStatus->SetWordWrap(true);
    m_cmdAddComment = new QPushButton(QStringLiteral("&Add Comment..."), this);
    m_cmdEditComment = new QPushButton(kEditCaption, this);
    m_cmdDeleteComment = new QPushButton(QStringLiteral("&Delete Comment"), this);
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setDefault(true);
    connect(m_cmdAddComment, &QPushButton::clicked, this, [this] { AddComment(); });
    connect(m_cmdEditComment, &QPushButton::clicked, this, [this] { EditComment(); });
    connect(m_cmdDeleteComment, &QPushButton::clicked, this, [this] { DeleteComment(); });
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_grdStatus, &FlexGrid::AfterRowColChange, this, [this](int, int, int, int) { SetButtons(); });
    modKavloUtilities::ApplyScreenFont(this);
}

// Null when there is no dictionary or its logger is of another type; callers must test for it.
clsStatusLogger* frmStatusLog::Logger() const
{
    return m_dd ? dynamic_cast<clsStatusLogger*>(m_dd->StatusLogger()) : nullptr;
}

// Runs at opening and again after each change, so it has to cope with a grid that is already
// filled.
bool frmStatusLog::Setup()
{
    CWaitCursor wait;
    wait.SetCursor(11);
    Utilities::RestoreFormSize(this);
    try {
        m_list = ReadStatusLog(*m_dd, m_connection, m_logicalRecordName, m_sqlKey);
    } catch (const VbError& e) {
        // The wait cursor would otherwise last until the return and cover the message box.
        wait.Restore();
        Dialogs().MsgBox(QStringLiteral("The status log cannot be read.\r\n\r\n") + e.Description(), vbExclamation);
        return false;
    }
    // Remembered before the grid is rebuilt, so that a refresh can stay near the same row.
    const int current = m_grdStatus->Row();
    m_grdStatus->SetRedraw(false);
    m_grdStatus->SetCols(int(m_list.fields.size()));
    m_grdStatus->SetFixedCols(0);
    m_grdStatus->SetRows(1 + int(m_list.rows.size()));
    m_grdStatus->SetFixedRows(1);
    for (int c = 0; c < m_list.fields.size(); ++c) {
        m_grdStatus->SetColKey(c, m_list.fields[c]);
        m_grdStatus->SetTextMatrix(0, c, m_list.headers[c]);
        // These columns are hidden rather than left out, so grid column c stays field c of m_list.
        m_grdStatus->SetColHidden(c, m_list.fields[c] == QLatin1String("CertificationID") ||
                                         m_list.fields[c] == QLatin1String("Ord"));
    }
    const int timestamp = m_list.Column(QStringLiteral("Timestamp"));
    // storedTimes runs parallel to rows: entry r of both belongs to grid row r + 1.
    for (std::size_t r = 0; r < m_list.rows.size(); ++r) {
        for (int c = 0; c < m_list.fields.size(); ++c)
            m_grdStatus->SetTextMatrix(int(r) + 1, c, m_list.rows[r][c]);
        // The stored time addresses the row; the shown one is only for reading.
        m_grdStatus->SetCell(FlexGrid::CellData, int(r) + 1, timestamp, Variant(m_list.storedTimes[r]));
    }
    // Keeps the old row where possible: row 5 with three rows left becomes 3, and the header row 0
    // becomes 1. An empty log must be skipped, because std::clamp needs a lower bound not above
    // the upper one.
    if (!m_list.rows.empty())
        m_grdStatus->SetRow(std::clamp(current, 1, int(m_list.rows.size())));
    m_grdStatus->SetRedraw(true);
    m_cmdAddComment->setVisible(!m_readOnly);
    m_cmdEditComment->setVisible(!m_readOnly);
    m_cmdDeleteComment->setVisible(!m_readOnly);
    // Comes after the filling, since the column widths and row heights depend on the texts.
    ArrangeStatusLog();
    SetButtons();
    return true;
}

// Gives an invalid time for the header, a row outside the grid, a missing Timestamp column or a
// cell without a value.
QDateTime frmStatusLog::StoredTime(int row) const
{
    const int timestamp = m_list.Column(QStringLiteral("Timestamp"));
    if (row < 1 || row >= m_grdStatus->Rows() || timestamp < 0)
        return QDateTime();
    const Variant stored = m_grdStatus->Cell(FlexGrid::CellData, row, timestamp);
    return IsNull(stored) || IsEmpty(stored) ? QDateTime() : CDate(stored);
}

bool frmStatusLog::IsEditableRow(int row) const
{
    clsStatusLogger* logger = Logger();
    const QDateTime time = StoredTime(row);
    if (m_readOnly || !logger || !time.isValid())
        return false;
    try {
        // The logger is asked anew on each call, and SetButtons calls this whenever the current
        // row changes.
        return logger->IsEditableStatus(QStringLiteral("Certification"), m_sqlKey, time);
    } catch (const VbError&) {
        // A row whose state cannot be read is only viewed.
        return false;
    }
}

// Viewing is possible on every data row, so the middle button only changes its caption; Delete
// needs an editable row.
void frmStatusLog::SetButtons()
{
    const int row = m_grdStatus->Row();
    const bool editable = IsEditableRow(row);
    m_cmdEditComment->setText(editable ? kEditCaption : kViewCaption);
    m_cmdEditComment->setEnabled(row >= 1 && row < m_grdStatus->Rows());
    m_cmdDeleteComment->setEnabled(editable);
}

// Runs one change with the logger and reloads the log, after a failure too. Without a logger
// neither happens. The change has finished when this returns, so callers may capture their locals
// by reference.
void frmStatusLog::ChangeComment(const std::function<void(clsStatusLogger&)>& change)
{
    clsStatusLogger* logger = Logger();
    if (!logger) {
        Dialogs().MsgBox(QStringLiteral("The status log cannot be written in this window."), vbExclamation);
        return;
    }
    try {
        change(*logger);
    } catch (const VbError& e) {
        Dialogs().MsgBox(QStringLiteral("The comment could not be stored; nothing was changed.\r\n\r\n") + e.Description(),
                         vbExclamation);
    }
    Setup();
}

void frmStatusLog::AddComment()
{
    frmGenericMemoBox box(this);
    box.setTitle(QStringLiteral("Add Comment"));
    box.setText(QString());
    box.setMaxLength(255);
    Dialogs().RunModal(&box);
    if (box.Canceled())
        return;
    const QString text = box.Text();
    ChangeComment([this, &text](clsStatusLogger& logger) { StatusLogComments::Add(logger, m_sqlKey, text); });
    // The new comment is the newest row.
    const auto newest = std::max_element(m_list.storedTimes.begin(), m_list.storedTimes.end());
    // The row is found by time, not by assuming an order of the list: with stored times 09:00,
    // 11:00 and 10:00 the largest has index 1, which is grid row 2. An empty log gives end() and
    // selects nothing.
    if (newest != m_list.storedTimes.end()) {
        m_grdStatus->SetRow(int(newest - m_list.storedTimes.begin()) + 1);
        SetButtons();
    }
}

void frmStatusLog::EditComment()
{
    const int row = m_grdStatus->Row();
    const int description = m_list.Column(QStringLiteral("Description"));
    if (row < 1 || row >= m_grdStatus->Rows())
        return;
    // SetButtons must have run for the current row, as the mode is taken from the caption it set.
    const bool edit = m_cmdEditComment->text() == kEditCaption;
    frmGenericMemoBox box(this);
    box.setTitle(edit ? QStringLiteral("Edit Comment") : QStringLiteral("View Comment"));
    box.setReadOnly(!edit);
    // A view has nothing to discard, so only OK is offered.
    box.CancelButton()->setEnabled(edit);
    if (!edit) {
        QPalette palette = box.EditBox()->palette();
        // The window's colour behind the text shows that it cannot be typed in.
        palette.setColor(QPalette::Base, box.palette().color(QPalette::Window));
        box.EditBox()->setPalette(palette);
    }
    box.setText(description >= 0 ? m_grdStatus->TextMatrix(row, description) : QString());
    box.setMaxLength(255);
    Dialogs().RunModal(&box);
    if (!edit || box.Canceled())
        return;
    // Taken before ChangeComment, whose Setup refills the grid that StoredTime reads.
    const QDateTime time = StoredTime(row);
    const QString text = box.Text();
    ChangeComment([this, &time, &text](clsStatusLogger& logger) { StatusLogComments::Edit(logger, m_sqlKey, time, text); });
}

void frmStatusLog::DeleteComment()
{
    const int row = m_grdStatus->Row();
    // Asked again rather than relying on the button, since the row's state may have changed after
    // the button was enabled.
    if (!IsEditableRow(row))
        return;
    const QDateTime time = StoredTime(row);
    ChangeComment([this, &time](clsStatusLogger& logger) { StatusLogComments::Remove(logger, m_sqlKey, time); });
}

void frmStatusLog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ArrangeStatusLog();
}

// Sizes measured before the window is on screen may not be final, so the arrangement is repeated
// here.
void frmStatusLog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ArrangeStatusLog();
}

void frmStatusLog::ArrangeStatusLog()
{
    const int m = kStatusLogMargin;
    const int buttonHeight = m_cmdOK->sizeHint().height();
    // Three margins are taken off: above the grid, below it and under the buttons. With a height
    // of 420 and buttons of 24 the grid gets 372, the buttons start at 388 and end at 412, leaving
    // 8.
    const int gridHeight = std::max(0, height() - 3 * m - buttonHeight);
    m_grdStatus->setGeometry(m, m, std::max(0, width() - 2 * m), gridHeight);
    const int top = m + gridHeight + m;
    const int okWidth = m_cmdOK->sizeHint().width();
    m_cmdOK->setGeometry(std::max(0, width() - m - okWidth), top, okWidth, buttonHeight);
    // Each button as wide as its caption needs; Edit as its wider caption, so that switching
    // between editing and viewing moves nothing.
    const auto captionWidth = [](const QPushButton* b, QString caption) {
        // The ampersand only marks the shortcut key and is not drawn, so it must not count in the
        // width.
        caption.remove(QLatin1Char('&'));
        return QFontMetrics(b->font()).horizontalAdvance(caption) + 24;
    };
    int left = m;
    for (QPushButton* b : {m_cmdAddComment, m_cmdEditComment, m_cmdDeleteComment}) {
        const int w = b == m_cmdEditComment ? std::max(captionWidth(b, kEditCaption), captionWidth(b, kViewCaption))
                                            : captionWidth(b, b->text());
        b->setGeometry(left, top, w, buttonHeight);
        left += w + m;
    }
    const int from = m_list.Column(QStringLiteral("Timestamp"));
    const int to = m_list.Column(QStringLiteral("Agency"));
    // These columns are fitted first because the description gets what they leave over.
    if (from >= 0 && to >= from)
        m_grdStatus->AutoSize(from, to);
    const int description = m_list.Column(QStringLiteral("Description"));
    if (description >= 0) {
        // The description takes the rest of the grid's width; its rows grow to its lines.
        int used = 0;
        // Hidden columns take no room on screen and must not reduce the rest.
        for (int c = 0; c < m_grdStatus->Cols(); ++c)
            if (c != description && !m_grdStatus->ColHidden(c))
                used += m_grdStatus->ColWidth(c);
        // Column widths are in twips, so the viewport's pixels are converted before subtracting.
        // With 10000 twips and 6000 used, 3940 remain; with 8000 used the 1940 left are raised to
        // 2880, and the grid may become wider than its viewport.
        const int rest = m_grdStatus->PixelsToTwipsX(m_grdStatus->viewport()->width()) - used - 60;
        m_grdStatus->SetColWidth(description, std::max(rest, 2880));
        m_grdStatus->SetAutoSizeMode(FlexGrid::AutoSizeRowHeight);
        // The row heights can only be found once the description's width is set, since that
        // decides where the text wraps.
        m_grdStatus->AutoSize(description);
    }
    // Back to column mode, or the next run's AutoSize from Timestamp to Agency would size rows
    // instead.
    m_grdStatus->SetAutoSizeMode(FlexGrid::AutoSizeColWidth);
}

// In QDialog both accept() and reject() end here, so one override is enough; Setup asks for the
// size again through RestoreFormSize.
void frmStatusLog::done(int result)
{
    // Every way out keeps the size: OK, Esc and the title-bar close.
    Utilities::SaveFormSize(this);
    DialogBase::done(result);
}
