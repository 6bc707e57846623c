/*
 * Lets the user pick one stored record of a logical record type from a searchable, sortable grid.
 * Setup does the work: it builds a narrowing condition, lets a chain of modal pick lists add to
 * it, opens the resulting list as a static recordset and binds the grid to it. OK follows the
 * grid's current row and is enabled only while that is a data row. The chosen key, class and
 * approval are not stored on closing but read from the current row when asked for, so grid and
 * recordset have to stay as they are until the opener has read them.
 */
#include "editors/ui/frmPickLogicalRecord.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QValidator>

#include "dictionary/clsDD_Dsp.h"
#include "editors/GridEditorListView.h"
#include "editors/ui/frmGridEditor.h"
#include "platform/db/Field.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/RecordsetDataSource.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"
#include "shell/clsAccessRights.h"
#include "platform/core/ClassificationLetters.h"

using Utilities::Px;

namespace {


// Upper-cases what is typed into the find box.
class UpperCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // The text is changed in place and then accepted, so the box holds capitals whatever was
    // typed, and no input is refused.
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

}  // namespace

frmPickLogicalRecord::frmPickLogicalRecord(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmPickLogicalRecord"));
    // Without a close button in the title bar the user leaves by OK, Cancel or Esc; the last two
    // end in reject(), which marks the dialog as cancelled.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 9));
    m_lblFind = new QLabel(QStringLiteral("&Search:"), this);
    m_lblFind->setObjectName(QStringLiteral("lblFind"));
    m_txtFind = new QLineEdit(this);
    m_txtFind->setObjectName(QStringLiteral("txtFind"));
    m_txtFind->setValidator(new UpperCaseValidator(m_txtFind));
    m_lblFind->setBuddy(m_txtFind);
    m_cmdFindFirst = new QPushButton(QStringLiteral("Find &First"), this);
    m_cmdFindNext = new QPushButton(QStringLiteral("Find Ne&xt"), this);
    m_grdRecords = new FlexGrid(this);
    m_grdRecords->setObjectName(QStringLiteral("grdRecords"));
    // One row means the heading alone. PickCount() relies on this and gives 0 before Setup has
    // filled the grid.
    m_grdRecords->SetRows(1);
    m_grdRecords->SetCols(0);
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cmdOK->setDefault(true);
    // OK waits for a data row. Setup, a click, a row change and a successful search each set its
    // state again.
    m_cmdOK->setEnabled(false);

    m_lblFind->setGeometry(Px(120), Px(180), Px(630), Px(225));
    m_txtFind->setGeometry(Px(840), Px(120), Px(2775), Px(330));
    m_cmdFindFirst->setGeometry(Px(3720), Px(120), Px(1095), Px(350));
    m_cmdFindNext->setGeometry(Px(4920), Px(120), Px(1095), Px(350));
    m_grdRecords->setGeometry(Px(120), Px(600), Px(7815), Px(5415));
    m_cmdOK->setGeometry(Px(5520), Px(6240), Px(1100), Px(350));
    m_cmdCancel->setGeometry(Px(6840), Px(6240), Px(1100), Px(350));
    resize(Px(11370), Px(6720));

    connect(m_cmdFindFirst, &QPushButton::clicked, this, [this] { FindInGrid(m_txtFind->text(), true); });
    connect(m_cmdFindNext, &QPushButton::clicked, this, [this] { FindInGrid(m_txtFind->text(), false); });
    connect(m_cmdOK, &QPushButton::clicked, this, &frmPickLogicalRecord::OnOK);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmPickLogicalRecord::reject);
    connect(m_grdRecords, &FlexGrid::Click, this, &frmPickLogicalRecord::UpdateOK);
    connect(m_grdRecords, &FlexGrid::AfterRowColChange, this, [this](int, int, int, int) { UpdateOK(); });
    connect(m_grdRecords, &FlexGrid::DblClick, this, [this] {
        // Only a double click on a record picks it: one on the headings (a divider fitting a
        // column, say) leaves the dialog open.
        if (m_cmdOK->isEnabled() && IsDataRow(m_grdRecords->MouseRow()))
            OnOK();
    });
    connect(m_grdRecords, &FlexGrid::MouseDown, this, &frmPickLogicalRecord::OnGridMouseDown);
    // While the find box has the focus, Enter runs Find First.
    Utilities::EnterFindsInBox(m_txtFind, m_cmdFindFirst);
    modKavloUtilities::ApplyScreenFont(this, true);
}

frmPickLogicalRecord::~frmPickLogicalRecord()
{
    // The members, m_source among them, are destroyed before the base class deletes the child
    // widgets. Detached here, the grid does not hold a pointer to a source that is already gone.
    m_grdRecords->SetDataSource(nullptr);
}

// Needs the connection, the dictionary and the record name to be set, and may be run again. It can
// open modal pick lists itself before this dialog is shown. If their chain stops early, the grid
// stays empty and OK disabled.
void frmPickLogicalRecord::Setup()
{
    CWaitCursor wait;
    wait.SetCursor(11);
    Utilities::RestoreFormSize(this);
    SetCanceled(false);
    setWindowTitle(QStringLiteral("Pick Existing ") + m_request.logicalRecordName);
    m_cmdOK->setEnabled(false);

    clsDD_Dsp& dd = *m_request.dd;
    // The top table of the record type. The key fields read from it build the row keys, and the
    // pick list chain queries it, so it must be known before both.
    m_table = dd.LogicalRecordToBaseTablename(m_request.logicalRecordName);
    QStringList keyTypes;
    GridEditorListView::KeyFields(dd, m_table, m_keyFields, keyTypes);
    m_idFields = frmPickLogicalRecordLogic::IdFields(dd, m_request.logicalRecordName);

    // A rerun starts from the heading row alone.
    m_grdRecords->SetDataSource(nullptr);
    // Released from the outside in: the grid has let go of the source just above, then the source
    // goes, then the recordset it reads.
    m_source.reset();
    m_list.reset();
    m_grdRecords->SetCols(0);
    m_grdRecords->SetRows(1);

    QString where = frmPickLogicalRecordLogic::NarrowingCondition(m_request, *m_services);
    if (!RunPickListChain(where, wait))
        return;
    // Kept only once the chain has run through, so it includes what the pick lists added.
    m_condition = where;

    m_list = modAdoUtilities::NewRecordset();
    // The recordset stays open behind the grid, because LogicalRecordSqlKey() returns to a row's
    // record by its bookmark.
    m_list->Open(frmPickLogicalRecordLogic::ListSql(m_request, where), m_request.connection, db::adOpenStatic,
                 db::adLockReadOnly, db::adCmdText);
    // An empty list is reported but not abandoned: the headings are still set up and OK stays
    // disabled.
    if (m_list->IsEOF())
        Dialogs().MsgBox(QStringLiteral("There are no existing ") + m_request.logicalRecordName +
                             QStringLiteral("s to choose from."),
                         vbInformation);

    const QList<GridEditorListView::Column> columns = GridEditorListView::ReadListView(dd, m_request.logicalRecordName);
    // Redrawing is off until all columns are set and sized, and must be turned on again below on
    // the way out.
    m_grdRecords->SetRedraw(false);
    m_grdRecords->SetFixedCols(0);
    m_grdRecords->SetFixedRows(1);
    m_source = std::make_unique<RecordsetDataSource>(m_list);
    m_grdRecords->SetDataSource(m_source.get(), true);
    // Settings by position: a list view row that yields no column (a class column of a record
    // kept without one) does not shift the settings of the columns after it.
    int col = 0;
    for (const auto& c : columns) {
        // With list view rows A, kavloClass, B and no Class column in the grid, A sets column 0,
        // the class row is passed over without raising col, and B sets column 1.
        if (c.colDataType.compare(QLatin1String("kavloClass"), Qt::CaseInsensitive) == 0 &&
            m_grdRecords->ColIndex(QStringLiteral("Class")) < 0)
            continue;
        // The list view may name more columns than the statement returned; the surplus has no grid
        // column to set.
        if (col >= m_grdRecords->Cols())
            break;
        m_grdRecords->SetTextMatrix(0, col, c.headerName);
        if (c.colDataType.compare(QLatin1String("flexDTDate"), Qt::CaseInsensitive) == 0 ||
            c.colDataType.compare(QLatin1String("kavloTimestamp"), Qt::CaseInsensitive) == 0)
            m_grdRecords->SetColDataType(col, 7);
        if (!c.colFormat.isEmpty())
            m_grdRecords->SetColFormat(col, c.colFormat);
        if (!c.colComboList.isEmpty())
            m_grdRecords->SetColComboList(col, c.colComboList);
        // A hidden column stays in the grid. The search passes over it, but Class, AppSecurity and
        // Approved can still be read from it by name.
        m_grdRecords->SetColHidden(col, c.hidden);
        ++col;
    }
    m_grdRecords->SetWordWrap(true);
    m_grdRecords->SetEditable(FlexGrid::EditNone);
    m_grdRecords->SetSelectionMode(FlexGrid::SelectByRow);
    // The user can sort rows and move columns, so positions do not last. That is why the key is
    // read through the row's bookmark and the special columns are looked up by name.
    m_grdRecords->SetExplorerBar(FlexGrid::ExplorerSort | FlexGrid::ExplorerSortShow | FlexGrid::ExplorerMove);
    m_grdRecords->SetAutoSizeMode(FlexGrid::AutoSizeColWidth);
    // With no columns the last index would be -1.
    if (m_grdRecords->Cols() > 0)
        m_grdRecords->AutoSize(0, m_grdRecords->Cols() - 1);
    m_grdRecords->SetRedraw(true);

    // Row 0 is the heading, so row 1 is the first record. OK is enabled here directly and does not
    // depend on the grid reporting a row change.
    if (m_grdRecords->Rows() > 1) {
        m_grdRecords->SetRow(1);
        m_cmdOK->setEnabled(true);
    }
    wait.Restore();
}

// Adds one condition to where for each list passed and returns false when the chain cannot be
// finished: an unknown pick list, a list without rows, or a user who backs out. What was added
// before that stays in where, but Setup then drops it.
bool frmPickLogicalRecord::RunPickListChain(QString& where, CWaitCursor& wait)
{
    // Each pick list of the chain narrows the list by the row chosen in it, before the next one
    // is shown with the condition gathered so far.
    clsDD_Dsp& dd = *m_request.dd;
    QString name = m_pickListName;
    while (!name.isEmpty()) {
        RecordsetPtr info = dd.GetGridEditorPickListInfo(name);
        if (!info)
            return false;
        // A database null becomes an empty string, so a null NextPickList ends the loop just as an
        // empty one does.
        const auto text = [&](const char* column) {
            const Variant v = info->Fields(QString::fromLatin1(column)).Value();
            return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
        };
        const QString boundField = text("GePlBoundField");
        const QString next = text("NextPickList");
        // Both texts have been copied out by now; the recordset is not needed while the modal
        // editor is open.
        modAdoUtilities::ReleaseRecordset(info);

        frmGridEditor editor(this);
        editor.SetMemoryMode(false);
        editor.SetConnection(m_request.connection);
        editor.SetDD_Dsp(&dd);
        editor.SetAccessRights(dynamic_cast<const clsAccessRights*>(dd.AccessRights()));
        editor.SetConfigName(name);
        editor.SetFilter(where);
        editor.Setup();
        // The normal pointer comes back before a message or the modal list waits for the user. It
        // turns to the wait pointer again once a row is chosen.
        wait.Restore();
        if (editor.RecordCount() < 1) {
            Dialogs().MsgBox(QStringLiteral("There are no existing ") + m_request.logicalRecordName +
                                 QStringLiteral("s to choose from."),
                             vbInformation);
            return false;
        }
        Dialogs().RunModal(&editor);
        const QString key = editor.SelectedSqlKey();
        // OK without a chosen row picks nothing, as Cancel does.
        SetCanceled(editor.Canceled() || key.isEmpty());
        if (Canceled())
            return false;
        wait.SetCursor(11);
        // The bound value is read from the table by the chosen row's key, so GePlBoundField must
        // be a column of m_table and the key must be a condition that holds for that table.
        const Variant value = modAdoUtilities::ScalarQuery(
            m_request.connection,
            QStringLiteral("select ") + boundField + QStringLiteral(" from ") + m_table + QStringLiteral(" where ") + key);
        // If where is "A = 1" and the chosen row has 5 in bound field B, the next list is filtered
        // by "A = 1 and B = 5". An empty where takes the first condition without "and".
        if (!where.isEmpty())
            where += QStringLiteral(" and ");
        where += boundField + QStringLiteral(" = ") + modAdoUtilities::SqlLiteral(value);
        name = next;
    }
    return true;
}

// With one fixed row and six rows in all, 1 to 5 are data rows. A negative row, meaning no
// selection, fails the first test.
bool frmPickLogicalRecord::IsDataRow(int row) const
{
    return row >= m_grdRecords->FixedRows() && row < m_grdRecords->Rows();
}

// An empty result means that no key can be given: no data row, no list, no bookmark, or an error
// while going to the record. Callers must test for it. Although const, the method moves the
// current record of m_list.
QString frmPickLogicalRecord::LogicalRecordSqlKey() const
{
    const int row = m_grdRecords->Row();
    if (!IsDataRow(row) || !m_list)
        return QString();
    // The key comes from the listed record's stored values, each as a literal: the cell text is
    // only what the grid shows (formatted, or changed on screen).
    const Variant bookmark = m_grdRecords->RowData(row);
    if (IsNull(bookmark) || IsEmpty(bookmark))
        return QString();
    try {
        m_list->SetBookmark(bookmark);
        if (m_list->IsEOF() || m_list->IsBOF())
            return QString();
        return MakeSqlKey(m_list);
    } catch (...) {
        return QString();
    }
}

// Takes the first source that exists: the Class column, the AppSecurity column, then the
// dictionary. Without a data row the result is empty, which differs from the lowest class.
QString frmPickLogicalRecord::Classification() const
{
    const int row = m_grdRecords->Row();
    if (!IsDataRow(row))
        return QString();
    const int classCol = m_grdRecords->ColIndex(QStringLiteral("Class"));
    if (classCol >= 0) {
        // The cell is read as a number and held within 1 to 4: "3" gives level 3, an empty cell or
        // "0" gives 1, and "7" gives 4.
        int n = CLng(Variant(Val(Variant(m_grdRecords->TextMatrix(row, classCol)))));
        n = qBound(1, n == 0 ? 1 : n, 4);
        return ClassificationLetters::LetterOfLevel(n);
    }
    const int appCol = m_grdRecords->ColIndex(QStringLiteral("AppSecurity"));
    // This column already holds a letter at its start, so it is returned without passing through a
    // level; an empty cell gives an empty string.
    if (appCol >= 0)
        return m_grdRecords->TextMatrix(row, appCol).left(1);
    // The record's highest field class, with the records it holds (a test case's certification,
    // a certification's equipment and locations) as the dictionary counts them.
    const int n = qBound(1, int(m_request.dd->GetHiClassificationOfLogicalRecord(m_request.logicalRecordName,
                                                                                 LogicalRecordSqlKey())),
                         4);
    return ClassificationLetters::LetterOfLevel(n);
}

// The text as the grid shows it; empty when there is no data row or the list has no such column.
QString frmPickLogicalRecord::Approved() const
{
    const int row = m_grdRecords->Row();
    const int col = m_grdRecords->ColIndex(QStringLiteral("Approved"));
    return IsDataRow(row) && col >= 0 ? m_grdRecords->TextMatrix(row, col) : QString();
}

// The heading is the one row not counted.
int frmPickLogicalRecord::PickCount() const
{
    return m_grdRecords->Rows() - 1;
}

QString frmPickLogicalRecord::MakeSqlKey(const RecordsetPtr& row) const
{
    return frmPickLogicalRecordLogic::MakeSqlKey(m_keyFields, row);
}

// Uses the id fields where MakeSqlKey uses the table's key fields. Setup fills both lists, so
// neither method is of use before it.
QString frmPickLogicalRecord::MakeVersionlessLogicalRecordSqlId(const RecordsetPtr& row) const
{
    return frmPickLogicalRecordLogic::MakeVersionlessLogicalRecordSqlId(m_idFields, row);
}

// Searches row by row, left to right within a row, for a cell that contains the text in any case.
// It stops at the last row and does not start again from the top.
void frmPickLogicalRecord::FindInGrid(const QString& text, bool first)
{
    const QString wanted = text.toUpper();
    FlexGrid* g = m_grdRecords;
    int start = g->FixedRows();
    if (!first) {
        int r1, c1, r2, c2;
        g->GetMergedRange(g->Row(), g->Col(), r1, c1, r2, c2);
        // Find Next goes on below the current row, or below the merged block it lies in: from row
        // 3 in a block of rows 3 to 5 it starts at 6. Further matches in the same row are
        // therefore passed over.
        start = qMax(g->Row(), r2) + 1;
    }
    for (int r = start; r < g->Rows(); ++r)
        for (int c = 0; c < g->Cols(); ++c) {
            if (g->ColHidden(c))
                continue;
            const QString cell = g->TextMatrix(r, c).toUpper();
            // An empty search text finds the first cell that shows something.
            if ((wanted.isEmpty() && !cell.isEmpty()) || (!wanted.isEmpty() && cell.contains(wanted))) {
                g->Select(r, c);
                g->SetRow(r);
                g->SetCol(c);
                g->ShowCell(r, c);
                UpdateOK();
                return;
            }
        }
    // Nothing matched, so the current row, and with it the choice, is left as it was.
    QApplication::beep();
}

void frmPickLogicalRecord::UpdateOK()
{
    m_cmdOK->setEnabled(IsDataRow(m_grdRecords->Row()));
}

void frmPickLogicalRecord::OnOK()
{
    // The size is saved on both ways out, here and in reject(), so the next Setup can restore it.
    Utilities::SaveFormSize(this);
    SetCanceled(false);
    hide();
    setResult(QDialog::Accepted);
    done(QDialog::Accepted);
}

void frmPickLogicalRecord::reject()
{
    Utilities::SaveFormSize(this);
    SetCanceled(true);
    DialogBase::reject();
}

void frmPickLogicalRecord::OnGridMouseDown(int button, int shift, double, double)
{
    // Right button with Alt: the list view's dictionary rows, then the list again.
    if (button == 2 && shift == 4 && modKavloUtilities::AllowEditDictionary() && m_request.dd) {
        auto rows = std::make_shared<db::Recordset>();
        rows->Open(QStringLiteral("select * from DD_Dsp_ListView where ListViewName = ") +
                       modAdoUtilities::SqlLiteral(Variant(m_request.logicalRecordName)),
                   m_request.dd->Connection(), db::adOpenStatic, db::adLockReadOnly, db::adCmdText);
        m_request.dd->DisplayDictionary(rows, QStringLiteral("DD_Dsp_ListView"));
        // Reads the list view again so that changed rows show at once. The pick list chain is
        // asked again too, and the current row returns to the first record.
        Setup();
    }
}

void frmPickLogicalRecord::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Layout();
}

void frmPickLogicalRecord::Layout()
{
    // The top of the find box serves as the margin for the whole dialog. Layout must leave that y
    // as it is, or the gaps would shift with each resize.
    const int m = m_txtFind->y();
    const int w = width();
    const int h = height();
    // The label reads level with its box at every screen font (a larger font makes it taller).
    m_lblFind->move(m_lblFind->x(), m_txtFind->y() + (m_txtFind->height() - m_lblFind->height() + 1) / 2);
    // The order matters from here: the label's right edge places the box, the fixed left edge of
    // Find First limits the box's width, and the fitted width of Find First places Find Next.
    // QRect's right() is the last pixel inside, hence the + 1.
    m_txtFind->move(m_lblFind->geometry().right() + 1 + m, m_txtFind->y());
    m_txtFind->resize(qMax(m_cmdFindFirst->x() - m - m_txtFind->x(), 0), m_txtFind->height());
    m_cmdFindFirst->resize(Px(Utilities::AutoSizeWidth(m_cmdFindFirst, this)), m_cmdFindFirst->height());
    m_cmdFindNext->resize(Px(Utilities::AutoSizeWidth(m_cmdFindNext, this)), m_cmdFindNext->height());
    m_cmdFindNext->move(m_cmdFindFirst->geometry().right() + 1 + m, m_cmdFindNext->y());
    // The grid leaves room for a margin, the buttons and another margin: with h 448, y 40, m 8 and
    // buttons 23 high it gets 369, and the buttons start at 417. The limit of 0 covers a window
    // too small for that.
    m_grdRecords->setGeometry(m, m_grdRecords->y(), qMax(w - 2 * m, 0),
                              qMax(h - m_grdRecords->y() - m - m_cmdCancel->height() - m, 0));
    const int top = m_grdRecords->geometry().bottom() + 1 + m;
    m_cmdCancel->move(w - m - m_cmdCancel->width(), top);
    m_cmdOK->move(m_cmdCancel->x() - m - m_cmdOK->width(), top);
}
