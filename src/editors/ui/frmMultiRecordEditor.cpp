#include "editors/ui/frmMultiRecordEditor.h"

#include <QPushButton>
#include <QResizeEvent>
#include <functional>

#include "dictionary/clsDD_Dsp.h"
#include "editors/RecordEditorRules.h"
#include "platform/core/VbError.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"
#include "platform/db/DbError.h"

namespace {

bool HasRows(const RecordsetPtr& rs)
{
    return rs && rs->State() != 0 && !(rs->IsBOF() && rs->IsEOF());
}

QString Text(const RecordsetPtr& rs, const char* column)
{
    const Variant v = rs->Fields(QString::fromLatin1(column)).Value();
    return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
}

// Runs `work` as one write transaction on the connection. When the transaction cannot begin (the
// file is in use by another program) or the work fails, nothing is kept and the user is told why.
bool InOneTransaction(const ConnectionPtr& conn, const std::function<void()>& work)
{
    bool begun = false;
    try {
        conn->BeginTrans();
        begun = true;
        work();
        conn->CommitTrans();
        return true;
    } catch (const std::exception& e) {
        try {
            if (begun)
                conn->RollbackTrans();
        } catch (const std::exception&) {
            // The message below is the one the user can act on.
        }
        Dialogs().MsgBox(db::ReasonOf(e), vbExclamation);
        return false;
    }
}

}  // namespace

frmMultiRecordEditor::frmMultiRecordEditor(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmMultiRecordEditor"));
    setWindowTitle(QStringLiteral("Add Assignments"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    // The close box is a way out as Esc is.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_editor = new ctlRecordEditor(this);
    m_editor->setObjectName(QStringLiteral("ctlRecordEditor"));
    m_grid = new FlexGrid(this);
    m_grid->setObjectName(QStringLiteral("grdRecords"));
    m_cmdAdd = new QPushButton(QStringLiteral("&Add"), this);
    m_cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    m_cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
    m_cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setAutoDefault(false);
    m_cmdAdd->setAutoDefault(false);
    m_cmdDelete->setAutoDefault(false);
    connect(m_cmdAdd, &QPushButton::clicked, this, &frmMultiRecordEditor::Add);
    connect(m_cmdDelete, &QPushButton::clicked, this, &frmMultiRecordEditor::Delete);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmMultiRecordEditor::OK);
    connect(m_grid, &FlexGrid::BeforeRowColChange, this, [this](int oldRow, int, int newRow, int, bool& cancel) {
        if (!m_selectingRow && oldRow != newRow && !StoreCurrentRecord(false))
            cancel = true;
    });
    connect(m_grid, &FlexGrid::AfterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        if (!m_selectingRow && oldRow != newRow)
            ShowSelectedRecord();
        m_selectingRow = false;
    });
    // The rows sort by a click on a heading. The row shown is stored first, so that its edits are
    // neither lost nor written unchecked by the move; a row that cannot be stored keeps the order
    // (the click on the heading has told the user why).
    m_grid->SetExplorerBar(FlexGrid::ExplorerSort | FlexGrid::ExplorerSortShow);
    connect(m_grid, &FlexGrid::BeforeSort, this, [this](int, int& order) {
        if (!StoreCurrentRecord(true))
            order = FlexGrid::SortNone;
    });
    connect(m_grid, &FlexGrid::AfterSort, this, [this](int, int) { ShowSelectedRecord(); });
    // A click stores the row shown and shows the clicked one; a row that cannot be stored stays
    // shown with its edits.
    connect(m_grid, &FlexGrid::Click, this, [this] {
        if (StoreCurrentRecord(false))
            ShowSelectedRecord();
    });
    resize(Px(8520), Px(6660));
    winId();   // the native window knows its frame, so the kept outer size fits exactly
    Utilities::RestoreFormSize(this);
    modKavloUtilities::ApplyScreenFont(this, true);
    modKavloUtilities::ApplyClassificationColors(this);
    modKavloUtilities::ApplyStateColors(this);
}

int frmMultiRecordEditor::Px(int twips) const
{
    return twips * logicalDpiY() / 1440;
}

bool frmMultiRecordEditor::IsDataRow(int row) const
{
    return row >= m_grid->FixedRows() && row < m_grid->Rows();
}

void frmMultiRecordEditor::SelectRow(int row)
{
    if (m_grid->Row() == row)
        return;
    m_selectingRow = true;
    m_grid->Select(row, m_grid->Col() < 1 ? 1 : m_grid->Col());
    m_selectingRow = false;
}

void frmMultiRecordEditor::Setup()
{
    RecordsetPtr items = m_editor->ItemList();
    RecordsetPtr records = DataRecords();
    if (HasRows(items)) {
        items->MoveFirst();
        m_editor->SetDataRecordTableName(Text(items, "TableName"));
    }
    if (HasRows(records))
        records->MoveFirst();
    m_grid->SetRows(1);
    m_grid->SetCols(1);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(0);
    m_grid->SetEditable(FlexGrid::EditNone);
    m_grid->SetColHidden(0, true);
    const QStringList headings = m_columnHeadings.split(QLatin1Char('|'));
    if (HasRows(items)) {
        for (items->MoveFirst(); !items->IsEOF(); items->MoveNext()) {
            const int col = m_grid->Cols();
            m_grid->SetCols(col + 1);
            m_grid->SetColKey(col, Text(items, "FieldName"));
            m_grid->SetTextMatrix(0, col, col < headings.size() && !m_columnHeadings.isEmpty() ? headings.at(col)
                                                                                              : Text(items, "Label"));
            m_grid->SetColHidden(col, Text(items, "VisibleConstraint") == QLatin1String("False"));
        }
        items->MoveFirst();
    }
    if (!HasRows(records)) {
        AddRecord(true);
    } else {
        for (records->MoveFirst(); !records->IsEOF(); records->MoveNext()) {
            const int row = m_grid->Rows();
            m_grid->SetRows(row + 1);
            SelectRow(row);
            m_grid->SetRowData(row, records->Bookmark());
            ShowRowOf(row);
            StoreCurrentRecord(true);
        }
        SelectRow(m_grid->FixedRows());
        ShowSelectedRecord();
    }
    UpdateButtons();
    FocusWhenShown([this] { m_editor->FocusFirstItem(); });
}

void frmMultiRecordEditor::ShowRowOf(int gridRow)
{
    clsDD_Dsp* dd = m_editor->DD_Dsp();
    const QString table = m_editor->DataRecordTableName();
    const QString key = dd->MakeSqlKey(table, DataRecords());
    // Moving off a row just added keeps it: it was stored when added.
    if (!m_newRowKey.isEmpty() && key != m_newRowKey) {
        m_newRowKey.clear();
        m_written = true;
    }
    m_editor->SetSqlKey(key);
    if (m_editor->SupportClassification())
        m_editor->SetSuppFieldData(dd->GetSuppFieldData(table, key));
    m_editor->ShowRecord();
    m_editor->setProperty("Tag", gridRow);
}

void frmMultiRecordEditor::ShowSelectedRecord()
{
    CWaitCursor wait;
    const int row = m_grid->Row();
    if (!IsDataRow(row))
        return;
    DataRecords()->SetBookmark(m_grid->RowData(row));
    ShowRowOf(row);
}

bool frmMultiRecordEditor::StoreCurrentRecord(bool quiet)
{
    CWaitCursor wait;
    RecordsetPtr records = DataRecords();
    if (!HasRows(records) || records->IsEOF() || records->IsBOF())
        return true;
    m_editor->SimulateLostFocus();
    const int gridRow = m_editor->property("Tag").toInt();
    const bool recordChanged = m_editor->RecordChanged();
    const bool classChanged = m_editor->SupportClassification() && m_editor->ClassificationChanged();
    if (recordChanged)
        m_dataChanged = true;
    QString message;
    const bool valid = m_editor->Validate(message);
    // A row and its field classifications are written together, and only when the row is valid.
    if (valid) {
        RecordsetPtr supp = m_editor->SupportClassification() ? m_editor->SuppFieldData() : nullptr;
        ConnectionPtr conn = m_editor->DD_Dsp()->DataConnection();
        const bool stored = InOneTransaction(conn, [&] {
            if (supp)
                supp->UpdateBatch();
            if (recordChanged)
                records->Update();
        });
        if (!stored)
            return false;
        m_classificationChanged = m_classificationChanged || classChanged;
        if (recordChanged || classChanged) {
            m_editor->RecordUpdated();
            m_written = true;
            m_newRowKey.clear();
        }
    } else if (!quiet) {
        Dialogs().MsgBox(message, vbOKOnly);
    }
    UpdateButtons();
    if (IsDataRow(gridRow))
        FillGridRow(gridRow);
    return valid;
}

void frmMultiRecordEditor::FillGridRow(int gridRow)
{
    RecordsetPtr records = DataRecords();
    m_grid->SetRowData(gridRow, records->Bookmark());
    // A clone sees the whole dictionary list, not just this entity's items: match the table too.
    RecordsetPtr items = m_editor->ItemList() ? m_editor->ItemList()->Clone() : nullptr;
    if (!HasRows(items))
        return;
    const QString table = m_editor->DataRecordTableName();
    clsDD_Dsp* dd = m_editor->DD_Dsp();
    RecordsetPtr supp = m_editor->SuppFieldData();
    for (int col = 1; col < m_grid->Cols(); ++col) {
        const QString key = m_grid->ColKey(col);
        bool found = false;
        for (items->MoveFirst(); !items->IsEOF(); items->MoveNext())
            if (Text(items, "FieldName") == key && Text(items, "TableName").compare(table, Qt::CaseInsensitive) == 0) {
                found = true;
                break;
            }
        if (!found)
            continue;
        m_grid->SetTextMatrix(gridRow, col, m_editor->FormatItem(items, records));
        if (supp && m_editor->SupportClassification()) {
            QString letter = dd->GetFieldClassification(key, supp);
            if (letter.isEmpty())
                letter = QStringLiteral("U");
            m_grid->SetCell(FlexGrid::CellBackColor, gridRow, col, dd->ClassLetterToColor(letter));
        }
    }
}

void frmMultiRecordEditor::AddRecord(bool quiet)
{
    // The row being edited is stored first; an invalid one keeps the user on it.
    if (!StoreCurrentRecord(quiet))
        return;
    RecordsetPtr records = DataRecords();
    clsDD_Dsp* dd = m_editor->DD_Dsp();
    const QString table = m_editor->DataRecordTableName();
    RecordsetPtr copy = HasRows(records) ? records->Clone() : nullptr;
    if (copy)
        copy->MoveFirst();
    QStringList generated;
    if (RecordsetPtr keys = dd->TableNameToKeyFields(table)) {
        if (HasRows(keys))
            for (keys->MoveFirst(); !keys->IsEOF(); keys->MoveNext()) {
                const Variant g = keys->Fields(QStringLiteral("Generated")).Value();
                if (!IsNull(g) && !IsEmpty(g) && g.toBool())
                    generated << Text(keys, "FieldName");
            }
    }
    // The new key is taken inside the write transaction that stores the row, so another program
    // on the same file cannot take it in between.
    const bool added = InOneTransaction(dd->DataConnection(), [&] {
        records->AddNew();
        for (int i = 0; i < records->Fields().Count(); ++i) {
            db::Field& f = records->Fields(i);
            if (copy && !copy->IsEOF())
                f.SetValue(copy->Fields(f.Name()).Value());
            if (generated.contains(f.Name(), Qt::CaseInsensitive))
                f.SetValue(dd->GetNextKey(table));
        }
        for (const RecordEditorRules::SqlKeyPart& part : RecordEditorRules::SplitSqlKey(m_foreignSqlKey))
            records->Fields(part.field).SetValue(part.value);
        records->Update();
    });
    if (copy)
        copy->Close();
    if (!added) {
        if (records->EditMode() != db::adEditNone)
            records->CancelUpdate();
        return;
    }
    const int row = m_grid->Rows();
    m_grid->SetRows(row + 1);
    m_grid->SetRowData(row, records->Bookmark());
    ShowRowOf(row);
    SelectRow(row);
    StoreCurrentRecord(quiet);
    m_newRowKey = m_editor->SqlKey();
    m_dataChanged = true;
    UpdateButtons();
}

void frmMultiRecordEditor::Delete()
{
    const int row = m_grid->Row();
    if (!IsDataRow(row))
        return;
    if (Dialogs().MsgBox(QStringLiteral("Delete the selected row?"), vbYesNo | vbQuestion) != vbYes)
        return;
    if (!DeleteShownRow())
        return;
    m_written = true;
    m_selectingRow = true;
    m_grid->RemoveItem(row);
    m_selectingRow = false;
    m_editor->Clear();
    m_editor->setProperty("Tag", 0);
    m_dataChanged = true;
    if (IsDataRow(row)) {
        SelectRow(row);
        ShowSelectedRecord();
    } else if (IsDataRow(row - 1)) {
        SelectRow(row - 1);
        ShowSelectedRecord();
    }
    UpdateButtons();
}

// Deletes the shown row and its field classifications together, its pending edits first given
// up; False (the user told why) when the file refused it.
bool frmMultiRecordEditor::DeleteShownRow()
{
    RecordsetPtr records = DataRecords();
    RecordsetPtr supp = m_editor->SuppFieldData();
    ConnectionPtr conn = m_editor->DD_Dsp()->DataConnection();
    if (records->EditMode() != db::adEditNone)
        records->CancelUpdate();
    // A class picked and not stored is no stored classification to delete.
    if (supp)
        supp->CancelBatch();
    bool suppDeleted = false;
    const bool deleted = InOneTransaction(conn, [&] {
        if (HasRows(supp)) {
            for (supp->MoveFirst(); !supp->IsEOF(); supp->MoveNext())
                supp->Delete();
            supp->UpdateBatch();
            suppDeleted = true;
        }
        records->Delete();
    });
    if (!deleted)
        return false;
    m_classificationChanged = m_classificationChanged || suppDeleted;
    if (m_editor->SqlKey() == m_newRowKey)
        m_newRowKey.clear();
    return true;
}

void frmMultiRecordEditor::reject()
{
    CWaitCursor wait;
    if (IsDataRow(m_editor->property("Tag").toInt())) {
        // The shown row's edits and the classes picked on it are given up, as its Reset does.
        m_editor->DoReset();
        // A row added and never left goes again, as Delete would take it.
        if (!m_newRowKey.isEmpty() && m_editor->SqlKey() == m_newRowKey && !DeleteShownRow())
            return;
    }
    // The opener is told only of what stays written.
    m_dataChanged = m_written;
    Utilities::SaveFormSize(this);
    SetCanceled(false);
    accept();
}

void frmMultiRecordEditor::OK()
{
    if (!StoreCurrentRecord(false))
        return;
    Utilities::SaveFormSize(this);
    accept();
}

void frmMultiRecordEditor::UpdateButtons()
{
    m_cmdDelete->setEnabled(m_grid->Rows() > 1);
    QString ignored;
    m_cmdAdd->setEnabled(m_editor->Validate(ignored));
}

void frmMultiRecordEditor::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int m = Px(120);
    const int half = height() / 2;
    // The buttons are as wide as the Delete caption needs in the form's font.
    const int bw = Px(Utilities::AutoSizeWidth(m_cmdDelete, this));
    const int bh = Px(350);
    m_cmdAdd->setGeometry(std::max(width() - m - bw, 0), m, bw, bh);
    m_cmdDelete->setGeometry(m_cmdAdd->x(), m + bh + m, bw, bh);
    m_editor->setGeometry(m, m, std::max(m_cmdAdd->x() - 2 * m, 0), std::max(half - Px(60) - m, 0));
    m_cmdOK->setGeometry(std::max(width() - m - bw, 0), std::max(height() - m - bh, 0), bw, bh);
    const int top = half + Px(60);
    m_grid->setGeometry(m, top, std::max(width() - 2 * m, 0), std::max(m_cmdOK->y() - m - top, 0));
    m_grid->SetAutoSizeMode(FlexGrid::AutoSizeColWidth);
    m_grid->AutoSize(m_grid->FixedCols(), m_grid->Cols() - 1);
}
