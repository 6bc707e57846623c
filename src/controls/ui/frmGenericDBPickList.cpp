/*
 * Lists the records of a record set in a grid for picking one and, where allowed, adds, modifies
 * or deletes rows in the database. Hidden grid rows 1 to 4 hold field names, headings, widths and
 * filters; they must be filled before ShowPickList, because FillGrid reads them and then appends
 * the records from row 5 on. The data of a record's first cell keeps its one-based position in the
 * record set, which is how picking, storing and deleting find it again after a sort. While
 * m_editRow is above zero a row is being added or modified, and buttons, colours and cell editing
 * follow it.
 */
#include "controls/ui/frmGenericDBPickList.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

#include "dictionary/clsDD_Dsp.h"
#include "shared/clsWaitWindow.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/grid/FlexGrid.h"
#include "shared/DialogService.h"
#include "controls/ui/frmGenericMemoBox.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

namespace
{
// Row 0 is the visible heading and rows 1 to 4 are the hidden definition rows, so listed records
// start at 5. A current row below this means that no record is selected.
constexpr int FirstDataRow = 5;
// Marks a row through a sort by way of its row data. The record position is kept elsewhere, in the
// cell data of column 0, so the mark does not overwrite it.
constexpr int SortMark = -3;
const qint32 EditColour = 0xFFC0FF;  // red 255, green 192, blue 255

// Decides what an empty value turns into: for these types it stays an empty string, for others
// GetFieldValue and SetFieldFromText use 0 or false.
bool IsTextType(int type)
{
    switch (type) {
    case 8: case 129: case 130: case 200: case 201: case 202: case 203: return true;
    default: return false;
    }
}

QString ErrorText(const std::exception& e)
{
    // A VbError carries its text as a QString; the text of other exceptions is read as UTF-8.
    if (const auto* vb = dynamic_cast<const VbError*>(&e))
        return vb->Description();
    return QString::fromUtf8(e.what());
}

// Converts at 15 twips to the pixel, which is 96 pixels to the inch, and rounds: 8055 gives 537
// and 350 gives 23.
int Twips(int twips)
{
    return qRound(twips / 15.0);
}
}

frmGenericDBPickList::frmGenericDBPickList(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmGenericDBPickList"));
    setWindowTitle(QStringLiteral("Choose Item"));
    // With CustomizeWindowHint the title bar carries just what is asked for, here a title and no
    // close button, so the dialog is normally left through OK or Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(QFont(QStringLiteral("Arial"), 9));
    resize(Twips(8055), Twips(4515));
    m_grid = new FlexGrid(this);
    m_grid->setObjectName(QStringLiteral("grdPickList"));
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // In a QDialog an auto-default button takes over the Enter key when it gets the focus.
        // Turning this off leaves Enter to OK, which is made the default below.
        b->setAutoDefault(false);
        b->resize(Twips(1100), Twips(350));
        return b;
    };
    m_cmdNew = button("cmdNew", QStringLiteral("&New..."));
    m_cmdDelete = button("cmdDelete", QStringLiteral("&Delete"));
    m_cmdModify = button("cmdModify", QStringLiteral("&Modify..."));
    m_cmdOK = button("cmdOK", QStringLiteral("&OK"));
    m_cmdCancel = button("cmdCancel", QStringLiteral("&Cancel"));
    m_cmdOK->setDefault(true);
    connect(m_cmdNew, &QPushButton::clicked, this, &frmGenericDBPickList::New);
    connect(m_cmdModify, &QPushButton::clicked, this, &frmGenericDBPickList::Modify);
    connect(m_cmdDelete, &QPushButton::clicked, this, &frmGenericDBPickList::Delete);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmGenericDBPickList::OK);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmGenericDBPickList::CancelDialog);
    connect(m_grid, &FlexGrid::AfterRowColChange, this, [this](int, int, int newRow, int) {
        // The row being edited shows its own colour, not the selection's.
        const bool editing = newRow == m_editRow && m_editRow > 0;
        m_grid->SetHighLight(editing ? 0 : 1);
        if (editing)
            EditCurrentCell();
    });
    connect(m_grid, &FlexGrid::DblClick, this, [this] {
        // A double click on a row chooses it, as in every pick dialog; only on the row being
        // added or modified does it edit the cell. One on the headings (a divider fitting a
        // column, say) leaves the current cell alone.
        if (m_grid->MouseRow() < m_grid->FixedRows() || m_grid->Row() < m_grid->FixedRows() ||
            m_grid->Col() < m_grid->FixedCols())
            return;
        if (m_editRow > 0) {
            if (m_grid->Row() == m_editRow)
                EditCurrentCell();
        } else if (m_cmdOK->isEnabled() && SelectedRecordNum() > 0) {
            OK();
        }
    });
    // Cells are typed into only on the row being added or modified: a key or a double click on
    // a listed row never renames the library entry in place.
    connect(m_grid, &FlexGrid::BeforeEdit, this, [this](int row, int, bool& cancel) {
        if (m_editRow <= 0 || row != m_editRow)
            cancel = true;
    });
    connect(m_grid, &FlexGrid::BeforeSort, this, [this](int, int&) {
        // Fixed rows stay out of a sort. Raising their number to 5 keeps the hidden definition
        // rows in place; with one fixed row they would be mixed in among the records.
        m_grid->SetFixedRows(FirstDataRow);
        // The row being edited is followed in preference to the current one, since m_editRow would
        // otherwise point at some other record after the sort.
        const int marked = m_editRow > 0 ? m_editRow : m_grid->Row();
        if (marked >= FirstDataRow)
            m_grid->SetRowData(marked, SortMark);
    });
    connect(m_grid, &FlexGrid::AfterSort, this, [this](int, int) {
        // Undoes the change made before the sort, then looks for the marked row, clears its mark
        // and makes it current again. If a row was being edited, m_editRow moves along with it.
        m_grid->SetFixedRows(1);
        for (int r = FirstDataRow; r < m_grid->Rows(); ++r) {
            if (m_grid->RowData(r).toInt() == SortMark && !IsEmpty(m_grid->RowData(r))) {
                m_grid->SetRowData(r, Empty());
                if (m_editRow > 0)
                    m_editRow = r;
                m_grid->SetRow(r);
                m_grid->ShowCell(r, 0);
                break;
            }
        }
    });
    SetCanceled(false);
    m_editRow = 0;
    try {
        // A size that cannot be restored must not keep the dialog from opening, so any failure
        // leaves the size set above.
        Utilities::RestoreFormSize(this);
    } catch (...) {
    }
    // Has to come after the buttons and the grid are created, since it hides the former and sets
    // up the latter.
    InitGrid();
}

frmGenericDBPickList::~frmGenericDBPickList() = default;

// One set of steps shared by all dialogs of this class, returned by reference so that it can be
// filled in from outside. A step left unset is skipped or replaced by the built-in handling in
// SaveEditedRow and Delete.
frmGenericDBPickList::StoreSteps& frmGenericDBPickList::RecordStoreSteps()
{
    static StoreSteps steps;
    return steps;
}

bool frmGenericDBPickList::AllowAdd() const { return m_allowAdd; }
void frmGenericDBPickList::setAllowAdd(bool v) { m_allowAdd = v; m_cmdNew->setVisible(v); }
bool frmGenericDBPickList::AllowDelete() const { return m_allowDelete; }
void frmGenericDBPickList::setAllowDelete(bool v) { m_allowDelete = v; m_cmdDelete->setVisible(v); }
// Besides showing the button, this flag decides in FillGrid whether the grid is editable, and in
// EditCurrentCell whether a cell opens. It therefore has to be set before the list is shown.
void frmGenericDBPickList::setAllowModify(bool v) { m_allowModify = v; m_cmdModify->setVisible(v); }

// Brings the grid back to an empty list with no columns and all three permissions off. Whoever
// calls it sets the permissions and the definition rows afterwards, or they are lost.
void frmGenericDBPickList::InitGrid()
{
    m_editRow = 0;
    m_grid->SetHighLight(1);
    setAllowAdd(false);
    setAllowDelete(false);
    setAllowModify(false);
    m_grid->SetBackColorBkg(m_grid->BackColor());
    m_grid->SetFixedCols(0);
    m_grid->SetFixedRows(1);
    m_grid->SetCols(0);
    m_grid->SetRows(FirstDataRow);
    for (int r = 1; r < FirstDataRow; ++r)
        m_grid->SetRowHidden(r, true);
    m_grid->SetExplorerBar(FlexGrid::ExplorerSortShow);
    m_grid->SetSelectionMode(FlexGrid::SelectByRow);
}

// Fills one definition row from a text with bars between the columns and adds columns as needed.
// Reading stops at the first empty part: "ID|NAME" fills two columns, while "ID||NAME" fills just
// the first.
void frmGenericDBPickList::SetListRow(int row, const QString& list)
{
    const QStringList parts = list.split(QLatin1Char('|'));
    for (int i = 0; i < parts.size() && !parts.at(i).isEmpty(); ++i) {
        if (i >= m_grid->Cols())
            m_grid->SetCols(i + 1);
        m_grid->SetTextMatrix(row, i, parts.at(i));
    }
}

// Returns a part for every column, empty ones included, so with three columns and one filled the
// result is "ID||".
QString frmGenericDBPickList::GetListRow(int row) const
{
    QStringList out;
    for (int c = 0; c < m_grid->Cols(); ++c)
        out << m_grid->TextMatrix(row, c);
    return out.join(QLatin1Char('|'));
}

// Row 1 holds the field name by which the column's value is read from and written to the record
// set. A column out of range gives an empty string.
QString frmGenericDBPickList::DisplayField(int col) const
{
    return col >= 0 && col < m_grid->Cols() ? m_grid->TextMatrix(1, col) : QString();
}

QString frmGenericDBPickList::Filter(int col) const
{
    return col >= 0 && col < m_grid->Cols() ? m_grid->TextMatrix(4, col) : QString();
}

// Replaces empty and null values by a default that can be shown: an empty string for text, false
// for type 11 and 0 for the rest. A null number thus reads as 0, and its row does not count as
// blank in FillGrid.
Variant frmGenericDBPickList::GetFieldValue(const db::Field& field)
{
    Variant v = field.Value();
    if (IsEmpty(v) || IsNull(v)) {
        if (IsTextType(field.Type()))
            return QString();
        if (field.Type() == 11)
            return false;
        return 0;
    }
    if (field.Type() == 11)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v;
}

// Gives the one-based position of the current row's record, or -1 when the current row is a
// heading or definition row or carries no position.
int frmGenericDBPickList::SelectedRecordNum() const
{
    const int r = m_grid->Row();
    if (r < FirstDataRow || r >= m_grid->Rows())
        return -1;
    const int n = m_grid->Cell(FlexGrid::CellData, r, 0).toInt();
    return n > 0 ? n : -1;
}

// The dots are added when a column of type 203 was met, because such a cell opens the memo box.
// The flag is set while records are read, so this runs after the reading.
void frmGenericDBPickList::RestoreCaptions()
{
    m_cmdNew->setText(m_hasMemoColumn ? QStringLiteral("&New...") : QStringLiteral("&New"));
    m_cmdModify->setText(m_hasMemoColumn ? QStringLiteral("&Modify...") : QStringLiteral("&Modify"));
}

void frmGenericDBPickList::ColourRow(int row, bool editing)
{
    // Without columns the last column index would be -1, and there is no cell to colour.
    if (m_grid->Cols() == 0)
        return;
    m_grid->SetCell(FlexGrid::CellBackColor, row, 0, editing ? Variant(EditColour) : Variant(m_grid->BackColor()),
                    row, m_grid->Cols() - 1);
}

// Sorts from code with the same preparation as a click on a heading: the signals are emitted here
// so that the handlers in the constructor protect the definition rows and keep the current row.
void frmGenericDBPickList::SortBy(int col, int order)
{
    int o = order;
    emit m_grid->BeforeSort(col, o);
    m_grid->Sort(col, order);
    emit m_grid->AfterSort(col, order);
}

void frmGenericDBPickList::FillGrid()
{
    // Filling again drops any edit in progress. The colour goes first, while m_editRow still names
    // the row.
    if (m_editRow > 0)
        ColourRow(m_editRow, false);
    m_editRow = 0;
    m_grid->SetHighLight(1);
    m_cmdNew->setEnabled(true);
    m_cmdModify->setEnabled(true);
    m_cmdOK->setEnabled(true);
    m_grid->SetEditable(m_allowModify ? FlexGrid::EditKbdMouse : FlexGrid::EditNone);
    for (int c = 0; c < m_grid->Cols(); ++c) {
        const QString header = m_grid->TextMatrix(2, c);
        // A column without a heading of its own shows its field name.
        m_grid->SetTextMatrix(0, c, header.isEmpty() ? m_grid->TextMatrix(1, c) : header);
        // A positive width is set on the column, a negative one hides it, and zero or an empty
        // text leaves the grid's own width. A hidden column is still read and stored, so it can
        // carry a key.
        const double width = Val(m_grid->TextMatrix(3, c));
        const int w = int(std::lround(width));
        if (w > 0)
            m_grid->SetColWidth(c, w);
        else if (w < 0)
            m_grid->SetColHidden(c, true);
    }
    // Cuts the grid back to its definition rows, which removes the records of an earlier fill. Row
    // 1 becomes current, meaning that nothing is selected yet.
    m_grid->SetRows(FirstDataRow);
    m_grid->SetRow(1);
    if (m_rows && m_rows->State() == db::adStateOpen && m_rows->RecordCount() > 0) {
        // Reading runs through the whole record set and moves its cursor. The position is noted
        // first so that the same record can be made current again, both in the record set and in
        // the grid.
        long remembered = -1;
        if (!m_rows->IsEOF() && !m_rows->IsBOF() && m_rows->Status() != db::adRecDeleted)
            remembered = m_rows->AbsolutePosition();
        m_rows->MoveFirst();
        const int n = int(m_rows->RecordCount());
        clsWaitWindow wait;
        wait.CancelButtonVisible(false);
        // No title of its own: the wait window is titled with the program's name.
        wait.CreateWaitWindow(1, n, QString(), QString(), QString());
        // With 250 records this is 200: the window is updated at 100 and 200, and then for each
        // record from 201 to 250.
        const int inBlocks = n / 100 * 100;
        int counter = 0;
        int current = -1;
        while (!m_rows->IsEOF()) {
            QStringList cells;
            bool blank = true;
            for (int c = 0; c < m_grid->Cols(); ++c) {
                db::Field& f = m_rows->Fields(m_grid->TextMatrix(1, c));
                if (f.Type() == 203)
                    m_hasMemoColumn = true;
                cells << CStr(GetFieldValue(f));
                blank = blank && cells.back().isEmpty();
            }
            // Taken before the blank test, since the position counts skipped rows too. If record 2
            // is skipped, record 3 still carries 3, and a later move by that number lands on the
            // right record.
            const long pos = m_rows->AbsolutePosition();
            if (!m_skipBlankRows || !blank) {
                const int row = m_grid->Rows();
                m_grid->SetRows(row + 1);
                for (int c = 0; c < cells.size(); ++c)
                    m_grid->SetTextMatrix(row, c, cells.at(c));
                m_grid->SetCell(FlexGrid::CellData, row, 0, int(pos));
                if (pos == remembered)
                    current = row;
            }
            m_rows->MoveNext();
            // Once per block of 100 while whole blocks remain, then once per record; the
            // window has no Cancel, so its answer means nothing here.
            ++counter;
            if (counter > inBlocks || counter % 100 == 0)
                wait.UpdateWaitWindow(counter, QStringLiteral("Reading Records..."),
                                      QStringLiteral("Record #") + QString::number(counter));
        }
        wait.CloseWaitWindow();
        // The loop ends past the last record. A remembered position of 7 is reached again by going
        // to the first record and moving 6 on; with none remembered, the cursor is left before the
        // first record.
        m_rows->MoveFirst();
        if (remembered > 0)
            m_rows->Move(remembered - 1);
        else
            m_rows->MovePrevious();
        // If the remembered record was skipped as blank, row 1 stays current and no record is
        // selected.
        if (current > 0)
            m_grid->SetRow(current);
    }
    if (m_grid->Cols() > 0) {
        m_grid->SetCol(0);
        // Comes after the current row is set, because the sort handlers mark that row and follow
        // it to its new place.
        SortBy(0, FlexGrid::SortGenericAscending);
    }
    RestoreCaptions();
}

void frmGenericDBPickList::ShowPickList()
{
    FillGrid();
    Dialogs().RunModal(this);
}

void frmGenericDBPickList::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The width is fitted on the first show alone; a later show keeps the size the dialog has by
    // then.
    if (m_activated)
        return;
    m_activated = true;
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1024, 768);
    const int W = screen.width() - Twips(1200);
    if (m_grid->Cols() > 0)
        m_grid->AutoSize(0, m_grid->Cols() - 1);
    // Starts with what the grid spends beside its columns, such as its frame and a scroll bar, so
    // that the last column is not cut off.
    int needed = m_grid->width() - m_grid->viewport()->width() + 2 * m_grid->GridLineWidth() + Twips(30);
    for (int c = 0; c < m_grid->Cols(); ++c)
        if (!m_grid->ColHidden(c))
            needed += m_grid->TwipsToPixelsX(m_grid->ColWidth(c)) + m_grid->GridLineWidth();
    needed = qMin(needed, W - Twips(100));
    int room = m_cmdOK->width() + m_cmdCancel->width() + Twips(150) + (frameGeometry().width() - width());
    // New, Delete and Modify keep their places whether shown or not: the room reaches to the last
    // one shown, or Modify without Delete would stand under OK.
    const QPushButton* const places[] = {m_cmdNew, m_cmdDelete, m_cmdModify};
    // Searches from the right for the last button shown. With New and Modify shown but not Delete,
    // i is 2 and the room is three places of 73 + 3 pixels, 228 in all.
    for (int i = 2; i >= 0; --i)
        if (!places[i]->isHidden()) {
            room += (i + 1) * (m_cmdNew->width() + Twips(50));
            break;
        }
    int w = qMax(needed + Twips(100), room);
    // The caption stands in the title bar beside the frame's icon and buttons: measured as every
    // small window's title is, or a short dialog shows "Se...ory" in a real window frame.
    w = qMax(w, Utilities::FitTitleWidth(this));
    // The screen limit is applied last, so it wins over the widths asked for by the columns, the
    // buttons and the title.
    w = qMin(w, W);
    setGeometry((screen.width() - w) / 2, y(), w, height());
    if (m_grid->Row() >= 1)
        m_grid->ShowCell(m_grid->Row(), 0);
    Utilities::TrySetFocus(m_grid);
}

void frmGenericDBPickList::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    const int gap = Twips(50);
    const int bw = Twips(1100), bh = Twips(350);
    // Everything is placed from the bottom edge up. At a height of 301 the buttons stand at 275
    // and the grid gets 272, the gap being 3.
    const int top = height() - gap - bh;
    m_cmdCancel->setGeometry(width() - gap - bw, top, bw, bh);
    m_cmdOK->setGeometry(m_cmdCancel->x() - gap - bw, top, bw, bh);
    m_cmdNew->setGeometry(gap, top, bw, bh);
    m_cmdDelete->setGeometry(gap + bw + gap, top, bw, bh);
    m_cmdModify->setGeometry(gap + 2 * (bw + gap), top, bw, bh);
    // Keeps the sizes from going negative when the window is smaller than the button row.
    m_grid->setGeometry(0, 0, qMax(width() - Twips(100), 0), qMax(top - gap, 0));
}

void frmGenericDBPickList::New()
{
    // While a row is being added this button reads Save, so a second press stores the row instead
    // of starting another.
    if (m_editRow > 0) {
        SaveEditedRow();
        return;
    }
    m_cmdNew->setText(QStringLiteral("&Save"));
    // OK, Modify and Delete are blocked until the row is stored, but New stays enabled:
    // SaveEditedRow tells an addition from a modification by that.
    m_cmdOK->setEnabled(false);
    m_cmdModify->setEnabled(false);
    m_cmdDelete->setEnabled(false);
    const int row = m_grid->Rows();
    m_grid->SetRows(row + 1);
    // Set before the row is selected, so that the row-change handler already treats it as the row
    // being edited and BeforeEdit does not cancel the typing.
    m_editRow = row;
    m_grid->SetHighLight(0);
    ColourRow(row, true);
    m_grid->ShowCell(row, 0);
    m_grid->Select(row, 0);
    EditCurrentCell();
}

void frmGenericDBPickList::Modify()
{
    if (m_editRow > 0) {
        SaveEditedRow();
        return;
    }
    const int row = m_grid->Row();
    // No record is current, so there is nothing to modify.
    if (row < FirstDataRow)
        return;
    m_cmdModify->setText(QStringLiteral("&Save"));
    m_cmdOK->setEnabled(false);
    // Disabling New is also the sign by which SaveEditedRow knows that a stored row is being
    // modified.
    m_cmdNew->setEnabled(false);
    m_cmdDelete->setEnabled(false);
    m_editRow = row;
    m_grid->SetHighLight(0);
    m_grid->SetCol(0);
    ColourRow(row, true);
    m_grid->ShowCell(row, 0);
    EditCurrentCell();
}

// Opens the current cell for input, in the memo box for type 203 and in the grid itself otherwise.
// Either way the text goes into the grid and reaches the record set later, in SaveEditedRow.
void frmGenericDBPickList::EditCurrentCell()
{
    if (!m_allowModify || !m_rows)
        return;
    const int col = m_grid->Col();
    const int row = m_grid->Row();
    if (col < 0 || col >= m_grid->Cols())
        return;
    db::Field& f = m_rows->Fields(m_grid->TextMatrix(1, col));
    if (f.Type() == 203) {
        frmGenericMemoBox memo(this);
        memo.setText(m_grid->TextMatrix(row, col));
        memo.setTitle(m_grid->TextMatrix(2, col));
        // On any row but the one being edited the memo can be read and not changed.
        memo.setReadOnly(row != m_editRow);
        Dialogs().RunModal(&memo);
        if (!memo.Canceled())
            m_grid->SetTextMatrix(row, col, memo.Text());
        return;
    }
    if (m_grid->isVisible()) {
        Utilities::TrySetFocus(m_grid);
        m_grid->EditCell();
    }
}

void frmGenericDBPickList::Fail(const QString& what, const QString& description)
{
    Dialogs().MsgBox(what + QStringLiteral("\r\n\r\nError Description: ") + description, vbOKOnly,
                     QStringLiteral("Error"));
}

bool frmGenericDBPickList::SetFieldFromText(db::Field& field, const QString& text)
{
    Variant value = text;
    // An empty text in a nullable field is stored as false for type 11, as 0 for other types that
    // are not text, and as an empty string for text. This matches what GetFieldValue shows for a
    // null.
    if ((field.Attributes() & db::adFldIsNullable) && text.isEmpty()) {
        if (field.Type() == 11)
            value = false;
        else if (!IsTextType(field.Type()))
            value = 0;
    }
    // Reports a failure itself and returns false instead of throwing, so the caller can go on with
    // the remaining fields.
    try {
        if (!(field.Attributes() & (db::adFldUpdatable | db::adFldUnknownUpdatable)))
            throw VbError(db::errNotUpdatable, QStringLiteral("Field is not updatable."));
        field.SetValue(value);
        return true;
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QStringLiteral("Error setting Field ") + field.Name() + QStringLiteral(" to value [") +
                             CStr(value) + QStringLiteral("].\r\nError Description: ") + ErrorText(e),
                         vbOKOnly, QStringLiteral("Error"));
        return false;
    }
}

// Tells whether the table is part of a logical record. If not, or if the look-up fails, storing
// and deleting leave out the steps tied to such a record. A true result also guarantees that m_dd
// is set, which StampLogicalRecord relies on.
bool frmGenericDBPickList::BelongsToLogicalRecord() const
{
    try {
        return m_dd && !m_table.isEmpty() && !m_dd->TablenameToLogicalRecordName(m_table).isEmpty();
    } catch (...) {
        return false;
    }
}

void frmGenericDBPickList::StampLogicalRecord()
{
    // A row of the record's own base table carries the record's key; the approval guard has
    // already run, so the stamp does not ask again.
    const QString logicalRecord = m_dd->TablenameToLogicalRecordName(m_table);
    // A table that belongs to the record without being its base table gets no stamp here; neither
    // does a row for which no key can be made.
    if (m_dd->LogicalRecordToBaseTablename(logicalRecord).compare(m_table, Qt::CaseInsensitive) != 0)
        return;
    const QString key = m_dd->MakeSqlKey(m_table, m_rows);
    if (key.isEmpty())
        return;
    m_dd->UpdateTimestamp(logicalRecord, key, Variant(), false);
}

// Runs inside the write transaction and before UpdateBatch, while the fields can still take
// another key.
void frmGenericDBPickList::RenewUsedKeys(int row)
{
    db::FieldList& fields = m_rows->Fields();
    // The values are kept by field index before the call, so that comparing afterwards shows which
    // keys were replaced. Just those cells are rewritten in the grid.
    QList<Variant> before;
    for (int i = 0; i < fields.Count(); ++i)
        before << fields.Item(i).Value();
    if (!m_dd->RenewUsedGeneratedKeys(m_table, fields))
        return;
    // The grid shows the key the row is stored under.
    for (int c = 0; c < m_grid->Cols(); ++c) {
        const int i = fields.IndexOf(m_grid->TextMatrix(1, c));
        if (i >= 0 && fields.Item(i).Value() != before.at(i))
            m_grid->SetTextMatrix(row, c, CStr(fields.Item(i).Value()));
    }
}

QStringList frmGenericDBPickList::ListedKeys() const
{
    QStringList keys;
    try {
        if (m_dd && !m_table.isEmpty())
            for (const auto& key : m_dd->SqlKeyFields(m_table))
                keys << key.first;
    } catch (const std::exception&) {
        return {};   // no key known: a row is found by its values
    }
    // The key is used whole or not at all: if one of its fields is missing from the record set,
    // the rest could match several rows, so the list comes back empty.
    for (const QString& key : keys)
        if (!m_rows || m_rows->Fields().IndexOf(key) < 0)
            return {};
    return keys;
}

ListedRows::Row frmGenericDBPickList::ListedRowOfCurrent() const
{
    return ListedRows::RowAsRead(m_table, m_rows, ListedKeys());
}

// Compares the record the cursor stands on with what is stored now, so callers move the record set
// to the listed row first.
ListedRows::State frmGenericDBPickList::StateOfCurrent() const
{
    const ConnectionPtr conn = m_rows ? m_rows->ActiveConnection() : nullptr;
    // A row set of its own, tied to no database, has no other writer.
    if (!conn || m_table.isEmpty())
        return ListedRows::State::AsRead;
    return ListedRows::StateOf(conn, ListedRowOfCurrent());
}

void frmGenericDBPickList::Refuse(ListedRows::State state, ListedRows::Use use)
{
    // Worded before the rows are read again, while the record set is still as the user saw it.
    const QString refusal = ListedRows::Refusal(state, use, m_rowWord, !ListedKeys().isEmpty());
    // The grid lists the rows as stored now, behind the message; a row being edited is left.
    try {
        m_rows->Requery();
    } catch (const std::exception& e) {
        Fail(QStringLiteral("Error reading data."), ErrorText(e));
    }
    FillGrid();
    // FillGrid enables New, Modify and OK but not Delete, which may have been disabled when an
    // edit began.
    m_cmdDelete->setEnabled(true);
    Dialogs().MsgBox(refusal, vbExclamation);
}

// Stores the row being added or modified and returns true on success. Checks come first, then a
// transaction around the write, the stamp and the log; a failure rolls all of it back and returns
// false.
bool frmGenericDBPickList::SaveEditedRow()
{
    // Text still in the cell editor has to be in the grid before the fields are set, since they
    // are filled from the grid's cells.
    if (m_grid->IsEditing())
        m_grid->FinishEditing(true);
    if (m_editRow >= 1) {
        // Modify disables New, so New being enabled here means that the row is an added one.
        const bool adding = m_cmdNew->isEnabled();
        const QString what = adding ? QStringLiteral("Error saving added data.")
                                    : QStringLiteral("Error saving modified data.");
        const int row = m_editRow;
        bool written = false;
        ConnectionPtr transaction;
        ListedRows::State refused = ListedRows::State::AsRead;
        try {
            if (!m_rows)
                throw VbError(91, QStringLiteral("No rows to store into."));
            if (adding) {
                m_rows->AddNew();
                if (m_dd) {
                    RecordsetPtr keys = m_dd->TableNameToKeyFields(m_table);
                    if (keys && keys->State() == db::adStateOpen && keys->RecordCount() > 0) {
                        keys->MoveFirst();
                        while (!keys->IsEOF()) {
                            const QString name = CStr(keys->Fields("FieldName").Value());
                            if (keys->Fields("Generated").Value().toBool()) {
                                for (int c = 0; c < m_grid->Cols(); ++c) {
                                    if (m_grid->TextMatrix(1, c) != name)
                                        continue;
                                    m_rows->Fields(name).SetValue(m_dd->GetNextKey(m_table));
                                    // The new key is also written to the grid, because the loop
                                    // further down sets every listed field from its cell and would
                                    // replace the key with an empty text.
                                    m_grid->SetTextMatrix(row, c, CStr(m_rows->Fields(name).Value()));
                                }
                            }
                            keys->MoveNext();
                        }
                    }
                    modAdoUtilities::ReleaseRecordset(keys);
                }
            } else {
                // Positions count from one: a row carrying 7 is reached by going to the first
                // record and moving 6 on.
                m_rows->MoveFirst();
                m_rows->Move(m_grid->Cell(FlexGrid::CellData, row, 0).toInt() - 1);
            }
            written = true;
            m_grid->SetCell(FlexGrid::CellData, row, 0, int(m_rows->AbsolutePosition()));
            // The field is set before allSet is looked at, so one failure does not cut the loop
            // short and each unusable value gets its own message.
            bool allSet = true;
            for (int c = 0; c < m_grid->Cols(); ++c)
                allSet = SetFieldFromText(m_rows->Fields(m_grid->TextMatrix(1, c)), m_grid->TextMatrix(row, c)) &&
                         allSet;
            if (!allSet)
                throw VbError(db::errProvider, QStringLiteral("A field of the row could not be set."));
            // Receivers get the record with its new values while it is still pending, before the
            // checks and the write.
            emit RecordModified(m_rows);
            const bool logical = BelongsToLogicalRecord();
            StoreSteps& steps = RecordStoreSteps();
            QString why;
            // The step returns false to refuse the store and gives its reason in why.
            if (logical && steps.classification && !steps.classification(m_table, m_rows, why))
                throw VbError(db::errNotPermitted, why);
            if (logical) {
                // The guard returns true when the change may go ahead, hence the negation. Without
                // a guard the dictionary is asked, and the assignment inside the condition just
                // fills in the reason; its text is not empty, so it does not alter the answer.
                const bool approved = steps.approvalGuard ? !steps.approvalGuard(m_table, m_rows, why)
                                                          : (m_dd->IsApproved(m_table, m_rows) &&
                                                             !(why = QStringLiteral("The record is approved.")).isEmpty());
                if (approved)
                    throw VbError(db::errNotPermitted, why);
            }
            // The row, the record's stamp and its log go in one write transaction. A new row's key
            // was taken before it; another program on the same file may have used it meanwhile.
            if (ConnectionPtr conn = m_rows->ActiveConnection()) {
                conn->BeginTrans();
                // Noted after BeginTrans has succeeded, so the handler below does not roll back a
                // transaction that never began. A record set without a connection is stored
                // without one.
                transaction = conn;
            }
            // Asked inside the transaction, so that no other store comes between it and this one.
            if (!adding) {
                refused = StateOfCurrent();
                // The exception carries no text because the handler looks at refused and lets
                // Refuse word the message.
                if (refused != ListedRows::State::AsRead)
                    throw VbError(db::errRowNotFound, QString());
            }
            // The keys are checked again just when this transaction is on the dictionary's own
            // connection, from which the look-up would see the same data.
            if (adding && m_dd && transaction && transaction == m_dd->DataConnection())
                RenewUsedKeys(row);
            m_rows->UpdateBatch();
            // A registered timestamp step takes the place of the built-in stamp. Both run after
            // the row is written and inside the transaction.
            if (logical && steps.timestamp)
                steps.timestamp(m_table, m_rows);
            else if (logical)
                StampLogicalRecord();
            if (logical && steps.statusLog)
                steps.statusLog(m_table, m_rows, adding ? QStringLiteral("Add") : QStringLiteral("Modify"));
            if (transaction) {
                transaction->CommitTrans();
                // Cleared after the commit succeeded. If the commit itself throws, the pointer is
                // still set and the handler rolls back.
                transaction.reset();
            }
        } catch (const std::exception& e) {
            // Nothing of a failed store may stay pending for a later store to write.
            try {
                if (transaction)
                    transaction->RollbackTrans();
            } catch (...) {
            }
            // Has its own try block, so that a failed rollback does not prevent the pending row
            // from being dropped and neither failure hides the first error.
            try {
                if (m_rows && m_rows->State() == db::adStateOpen)
                    m_rows->CancelBatch();
            } catch (...) {
            }
            Q_UNUSED(written);
            if (refused != ListedRows::State::AsRead) {
                Refuse(refused, ListedRows::Use::Store);
                return false;
            }
            m_grid->SetCell(FlexGrid::CellData, row, 0, 0);
            Fail(what, ErrorText(e));
            return false;
        }
        ColourRow(row, false);
        m_editRow = 0;
        m_grid->SetHighLight(1);
    }
    // The button still enabled is the one that was used as Save. It gets its usual caption back
    // and the other one is enabled again.
    if (m_cmdNew->isEnabled()) {
        m_cmdNew->setText(m_hasMemoColumn ? QStringLiteral("&New...") : QStringLiteral("&New"));
        m_cmdModify->setEnabled(true);
    } else {
        m_cmdModify->setText(m_hasMemoColumn ? QStringLiteral("&Modify...") : QStringLiteral("&Modify"));
        m_cmdNew->setEnabled(true);
    }
    m_cmdDelete->setEnabled(true);
    m_cmdOK->setEnabled(true);
    return true;
}

void frmGenericDBPickList::Delete()
{
    const int row = m_grid->Row();
    if (row < FirstDataRow || row >= m_grid->Rows())
        return;
    // Without a position the row has no record behind it that could be deleted.
    const int n = m_grid->Cell(FlexGrid::CellData, row, 0).toInt();
    if (n <= 0)
        return;
    ConnectionPtr transaction;
    bool written = false;
    ListedRows::State refused = ListedRows::State::AsRead;
    try {
        m_rows->MoveFirst();
        m_rows->Move(n - 1);
        const bool logical = BelongsToLogicalRecord();
        StoreSteps& steps = RecordStoreSteps();
        QString why;
        // An approved record keeps its rows: the same guard as in SaveEditedRow is asked before
        // any transaction is opened.
        if (logical) {
            const bool approved = steps.approvalGuard ? !steps.approvalGuard(m_table, m_rows, why)
                                                      : (m_dd->IsApproved(m_table, m_rows) &&
                                                         !(why = QStringLiteral("The record is approved.")).isEmpty());
            if (approved)
                throw VbError(db::errNotPermitted, why);
        }
        // The deletion and its log row go together or not at all.
        if (ConnectionPtr conn = m_rows->ActiveConnection()) {
            conn->BeginTrans();
            transaction = conn;
        }
        // Asked inside the transaction and before the deletion, so a row changed or removed by
        // someone else is refused and the list is read again.
        refused = StateOfCurrent();
        if (refused != ListedRows::State::AsRead)
            throw VbError(db::errRowNotFound, QString());
        m_rows->Delete();
        m_rows->UpdateBatch();
        written = true;
        if (logical && steps.statusLog)
            steps.statusLog(m_table, m_rows, QStringLiteral("Delete"));
        if (transaction) {
            transaction->CommitTrans();
            transaction.reset();
        }
    } catch (const std::exception& e) {
        try {
            if (transaction)
                transaction->RollbackTrans();
        } catch (...) {
        }
        try {
            if (m_rows && m_rows->State() == db::adStateOpen) {
                m_rows->CancelBatch();
                // The row set already forgot the row the rollback kept: read the rows again so
                // the grid's row numbers still point at them.
                if (written)
                    m_rows->Requery();
            }
        } catch (...) {
        }
        if (refused != ListedRows::State::AsRead) {
            Refuse(refused, ListedRows::Use::Delete);
            return;
        }
        Fail(QStringLiteral("Error deleting data."), ErrorText(e));
        return;
    }
    m_grid->RemoveItem(row);
    if (m_editRow > row)
        --m_editRow;
    // Records behind the deleted one move up by one. After deleting position 3, the rows carrying
    // 4 and 5 get 3 and 4. All rows are visited because the grid's sort order need not follow the
    // positions.
    for (int r = FirstDataRow; r < m_grid->Rows(); ++r) {
        const int k = m_grid->Cell(FlexGrid::CellData, r, 0).toInt();
        if (k >= n)
            m_grid->SetCell(FlexGrid::CellData, r, 0, k - 1);
    }
}

void frmGenericDBPickList::OK()
{
    // The row handed back is the one listed: it must still be stored as it was read.
    const int n = SelectedRecordNum();
    // With no record selected the check is skipped and the dialog still closes as accepted, so a
    // caller that needs a record has to look at SelectedRecordNum.
    if (n > 0 && m_rows) {
        ListedRows::State state = ListedRows::State::AsRead;
        try {
            m_rows->MoveFirst();
            m_rows->Move(n - 1);
            state = StateOfCurrent();
        } catch (const std::exception& e) {
            Fail(QStringLiteral("Error reading data."), ErrorText(e));
            return;
        }
        // A refused pick leaves the dialog open with the list read again, so the user can choose
        // once more.
        if (state != ListedRows::State::AsRead) {
            Refuse(state, ListedRows::Use::Pick);
            return;
        }
    }
    SetCanceled(false);
    hide();
    done(QDialog::Accepted);
}

void frmGenericDBPickList::CancelDialog()
{
    // Recorded apart from the dialog's result code, for callers that ask Canceled after the dialog
    // has closed.
    SetCanceled(true);
    hide();
    done(QDialog::Rejected);
}
