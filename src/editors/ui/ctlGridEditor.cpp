#include "editors/ui/ctlGridEditor.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include "dictionary/clsDD_Dsp.h"
#include "editors/GridEditorListView.h"
#include "editors/GridEditorStore.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/RecordsetDataSource.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"
#include "shell/clsAccessRights.h"
#include "shell/clsActionMgr.h"

namespace {

constexpr int kTwipsPerPixel = 15;
int Px(int twips) { return twips / kTwipsPerPixel; }

QString TextOf(const RecordsetPtr& rs, const QString& field)
{
    const Variant v = rs->Fields(field).Value();
    return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
}

// A Null flag of a configuration row reads as False.
bool FlagOf(const RecordsetPtr& rs, const QString& field)
{
    const Variant v = rs->Fields(field).Value();
    return !IsNull(v) && !IsEmpty(v) && CBool(v);
}

}  // namespace

ctlGridEditor::ctlGridEditor(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctlGridEditor"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    m_lblRecordCount = new QLabel(QStringLiteral("999999 Rows"), this);
    m_chkWordWrap = new QCheckBox(QStringLiteral("&Word wrap"), this);
    m_chkWordWrap->setChecked(true);
    m_cmdAddBig = new QPushButton(QStringLiteral("&New..."), this);
    m_cmdModifyBig = new QPushButton(QStringLiteral("&Modify..."), this);
    m_cmdDeleteBig = new QPushButton(QStringLiteral("&Delete"), this);
    m_cmdUpBig = new QPushButton(QStringLiteral("&Up"), this);
    m_cmdDownBig = new QPushButton(QStringLiteral("D&own"), this);
    for (QPushButton* b : {m_cmdAddBig, m_cmdModifyBig, m_cmdDeleteBig, m_cmdUpBig, m_cmdDownBig})
        b->resize(Px(1100), Px(350));
    m_grdEditor = new FlexGrid(this);
    m_grdEditor->setObjectName(QStringLiteral("grdEditor"));
    m_grdEditor->SetWordWrap(true);
    resize(Px(9705), Px(2970));

    connect(m_cmdUpBig, &QPushButton::clicked, this, [this] { MoveRow(-1); });
    connect(m_cmdDownBig, &QPushButton::clicked, this, [this] { MoveRow(1); });
    connect(m_cmdDeleteBig, &QPushButton::clicked, this, &ctlGridEditor::DeleteRow);
    connect(m_chkWordWrap, &QCheckBox::toggled, this, [this](bool on) {
        m_grdEditor->SetWordWrap(on);
        Layout();
    });
    connect(m_grdEditor, &FlexGrid::BeforeSort, this, [this](int, int&) { SaveSelectionBookmarks(); });
    connect(m_grdEditor, &FlexGrid::AfterSort, this, [this](int, int) { RestoreSelection(); });
    connect(m_grdEditor, &FlexGrid::AfterRowColChange, this, [this](int, int, int, int) { UpdateButtons(); });
    connect(m_grdEditor, &FlexGrid::DblClick, this, [this] {
        if (!IsDataRow(m_grdEditor->MouseRow()))
            return;
        bool cancel = false;
        emit RowDblClick(cancel);
    });
    Clear();
    Layout();
}

ctlGridEditor::~ctlGridEditor()
{
    m_grdEditor->SetDataSource(nullptr);
}

void ctlGridEditor::SetEntity(const QString& entity)
{
    m_entity = entity;
}

void ctlGridEditor::SetReadOnly(bool readOnly)
{
    m_allowAdd = m_allowModify = m_allowDelete = !readOnly;
    m_readOnly = readOnly;
    Layout();
}

void ctlGridEditor::SetAllowAdd(bool v)
{
    m_allowAdd = v;
    m_readOnly = !(m_allowAdd || m_allowModify || m_allowDelete);
    Layout();
}

void ctlGridEditor::SetAllowModify(bool v)
{
    m_allowModify = v;
    m_readOnly = !(m_allowAdd || m_allowModify || m_allowDelete);
    Layout();
}

void ctlGridEditor::SetAllowDelete(bool v)
{
    m_allowDelete = v;
    m_readOnly = !(m_allowAdd || m_allowModify || m_allowDelete);
    Layout();
}

void ctlGridEditor::SetWordWrap(bool v)
{
    m_grdEditor->SetWordWrap(v);
    m_chkWordWrap->setChecked(v);
}

void ctlGridEditor::SetConfigName(const QString& name)
{
    m_configName = name;
    if (!m_dd)
        return;
    RecordsetPtr row = m_dd->GetGridEditorPickListInfo(name);
    if (!row || row->IsEOF())
        return;
    SetEntity(TextOf(row, QStringLiteral("GePlEntity")));
    SetListViewName(TextOf(row, QStringLiteral("GePlListView")));
    SetFilterFields(TextOf(row, QStringLiteral("GePlFilterFields")));
    SetAllowAdd(FlagOf(row, QStringLiteral("GePlAllowAdd")));
    SetAllowModify(FlagOf(row, QStringLiteral("GePlAllowModify")));
    SetAllowDelete(FlagOf(row, QStringLiteral("GePlAllowDelete")));
    SetSmallButtons(FlagOf(row, QStringLiteral("GePlSmallButtons")));
    SetWordWrap(FlagOf(row, QStringLiteral("GePlWordWrap")));
    SetShowWordWrap(FlagOf(row, QStringLiteral("GePlShowWordWrap")));
    SetSupportBolding(FlagOf(row, QStringLiteral("GePlSupportBolding")));
    SetSupportClassification(FlagOf(row, QStringLiteral("GePlSupportClassification")));
    SetSupportDisabling(FlagOf(row, QStringLiteral("GePlSupportDisabling")));
    SetSupportHiding(FlagOf(row, QStringLiteral("GePlSupportHiding")));
    SetDisplayFields(TextOf(row, QStringLiteral("GePlFields")));
    SetDistinct(FlagOf(row, QStringLiteral("GePlDistinct")));
    SetSortFields(TextOf(row, QStringLiteral("GePlSortFields")));
    SetOrdinalField(TextOf(row, QStringLiteral("GePlOrdinalField")));
    row->Close();
}

int ctlGridEditor::RecordCount() const
{
    return m_grdEditor->Rows() - m_grdEditor->FixedRows();
}

void ctlGridEditor::Clear()
{
    m_grdEditor->SetDataSource(nullptr);
    m_source.reset();
    m_list.reset();
    m_grdEditor->SetFixedCols(0);
    m_grdEditor->SetRows(1);
    m_grdEditor->SetFixedRows(1);
    m_grdEditor->SetCols(0);
    m_grdEditor->SetSelectionMode(FlexGrid::SelectByRow);
    m_grdEditor->SetExplorerBar(FlexGrid::ExplorerSort | FlexGrid::ExplorerSortShow | FlexGrid::ExplorerMove);
}

bool ctlGridEditor::IsDataRow(int row) const
{
    return row >= m_grdEditor->FixedRows() && row < m_grdEditor->Rows();
}

int ctlGridEditor::GridRow() const
{
    return m_grdEditor->Row();
}

void ctlGridEditor::SetGridRow(int row)
{
    if (IsDataRow(row))
        m_grdEditor->SetRow(row);
}

void ctlGridEditor::ShowError(const QString& routine, const QString& description, bool function) const
{
    Dialogs().MsgBox((function ? QStringLiteral("Error in function ") : QStringLiteral("Error in subroutine ")) +
                         routine + QStringLiteral(".\r\n\r\n") + description,
                     vbExclamation, QStringLiteral("ctlGridEditor ERROR"));
}

void ctlGridEditor::ShowRecord()
{
    CWaitCursor wait;
    wait.SetCursor(11);
    Clear();
    Layout();
    RecordsetPtr items = m_dd && !m_entity.isEmpty() ? m_dd->GetItemInfoList(m_entity) : nullptr;
    if (!items || items->IsEOF()) {
        Dialogs().MsgBox(QStringLiteral("Entity or ItemList properties not set in module ShowRecord."), vbOKOnly,
                         QStringLiteral("ctlGridEditor ERROR"));
        return;
    }
    try {
        m_tableName = TextOf(items, QStringLiteral("TableName"));
        items->Close();
        m_logicalRecordName = m_dd->TablenameToLogicalRecordName(m_tableName);
        if (m_logicalRecordName.isEmpty() && m_entity.startsWith(QLatin1String("DD_Dsp")))
            m_logicalRecordName = m_entity;
        m_baseTableName = m_dd->LogicalRecordToBaseTablename(m_logicalRecordName);
        if (m_baseTableName.isEmpty() && m_tableName.startsWith(QLatin1String("DD_Dsp")))
            m_baseTableName = m_tableName;
        GridEditorListView::KeyFields(*m_dd, m_tableName, m_keyFields, m_keyTypes);
        PopulateGridFromListView();
        if (IsDataRow(m_grdEditor->Row()))
            m_grdEditor->ShowCell(m_grdEditor->Row(), m_grdEditor->Col());
        m_recordChanged = false;
        UpdateButtons();
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("ShowRecord"), QString::fromUtf8(e.what()), false);
    }
}

void ctlGridEditor::PopulateGridFromListView()
{
    const QList<GridEditorListView::Column> columns = GridEditorListView::ReadListView(*m_dd, m_listViewName);
    if (IsDataRow(m_grdEditor->Row()))
        SaveSelectionBookmarks();
    GridEditorListView::Query q;
    q.table = m_tableName;
    q.keyFields = m_keyFields;
    q.languageCode = m_dd->LanguageCode();
    q.timeZoneBiasHours = Utilities::TimeZoneBiasHours();
    q.supportClassification = m_supportClassification;
    q.distinct = m_distinct;
    q.filterFields = m_filterFields;
    q.filter = m_filter;
    for (const auto& c : columns)
        if (c.colDataType.startsWith(QLatin1String("kavloL"), Qt::CaseInsensitive)) {
            q.coordinateUnits = GridEditorListView::CoordinateUnits(m_connection);
            break;
        }
    RecordsetPtr list = modAdoUtilities::NewRecordset();
    list->Open(GridEditorListView::GridEditorSelect(columns, q), m_connection, db::adOpenForwardOnly,
               db::adLockReadOnly, db::adCmdText);

    m_grdEditor->SetRedraw(false);
    m_grdEditor->SetDataSource(nullptr);
    m_source = std::make_unique<RecordsetDataSource>(list);
    m_list = list;
    m_grdEditor->SetFixedCols(0);
    m_grdEditor->SetFixedRows(1);
    m_grdEditor->SetDataSource(m_source.get(), true);
    int hiddenNo = 0;
    for (const auto& c : columns) {
        if (c.hidden) {
            ++hiddenNo;
            if (m_distinct) {
                const int h = m_grdEditor->ColIndex(QStringLiteral("Hidden") + QString::number(hiddenNo));
                if (h >= 0)
                    m_grdEditor->SetColKey(h, c.fieldName);
            }
        }
        const int col = m_grdEditor->ColIndex(c.fieldName);
        if (m_supportClassification) {
            const int cls = m_grdEditor->ColIndex(c.fieldName + QStringLiteral("_Cls"));
            if (cls >= 0)
                m_grdEditor->SetColHidden(cls, true);
        }
        if (col < 0)
            continue;
        if (c.hidden)
            m_grdEditor->SetColHidden(col, true);
        m_grdEditor->SetTextMatrix(0, col, c.headerName);
        if (c.colDataType.compare(QLatin1String("flexDTDate"), Qt::CaseInsensitive) == 0 ||
            c.colDataType.compare(QLatin1String("kavloTimestamp"), Qt::CaseInsensitive) == 0)
            m_grdEditor->SetColDataType(col, 7);
        if (!c.colFormat.isEmpty())
            m_grdEditor->SetColFormat(col, c.colFormat);
        if (!c.colComboList.isEmpty())
            m_grdEditor->SetColComboList(col, c.colComboList);
    }
    m_grdEditor->SetEditable(FlexGrid::EditNone);
    m_grdEditor->SetSelectionMode(FlexGrid::SelectByRow);
    m_grdEditor->SetExplorerBar(m_ordinalField.isEmpty()
                                    ? FlexGrid::ExplorerSort | FlexGrid::ExplorerSortShow | FlexGrid::ExplorerMove
                                    : FlexGrid::ExplorerMove);
    if (m_supportClassification && m_dd)
        for (int c = 0; c + 1 < m_grdEditor->Cols(); ++c) {
            if (!m_grdEditor->ColKey(c).endsWith(QLatin1String("_Cls")))
                continue;
            for (int r = m_grdEditor->FixedRows(); r < m_grdEditor->Rows(); ++r) {
                const int level = CLng(Variant(Val(Variant(m_grdEditor->TextMatrix(r, c)))));
                if (level >= 1 && level <= 4)
                    m_grdEditor->SetCell(FlexGrid::CellBackColor, r, c + 1,
                                         Variant(m_dd->ClassLetterToColor(QStringLiteral("UCST").mid(level - 1, 1))));
            }
        }
    m_grdEditor->SetRedraw(true);
    if (m_grdEditor->Cols() > 0) {
        m_grdEditor->SetAutoSizeMode(FlexGrid::AutoSizeColWidth);
        m_grdEditor->AutoSize(0, m_grdEditor->Cols() - 1);
    }
    if (!RestoreSelection() && RecordCount() > 0) {
        m_grdEditor->SetRow(m_grdEditor->FixedRows());
        m_grdEditor->ShowCell(m_grdEditor->Row(), 0);
    }
    m_lblRecordCount->setText(QString::number(RecordCount()) + QStringLiteral(" rows"));
}

QString ctlGridEditor::RowSqlKey(int row) const
{
    if (!IsDataRow(row))
        return QStringLiteral("-1");
    QStringList parts;
    for (int i = 0; i < m_keyFields.size(); ++i) {
        const int col = m_grdEditor->ColIndex(m_keyFields[i]);
        if (col < 0)
            throw std::runtime_error(("The list has no column for the key field " + m_keyFields[i]).toStdString());
        parts << m_keyFields[i] + QStringLiteral(" = ") +
                     modAdoUtilities::SqlLiteralByAdoType(Variant(m_grdEditor->TextMatrix(row, col)), m_keyTypes[i]);
    }
    return parts.join(QStringLiteral(" and "));
}

void ctlGridEditor::SetSelectedSqlKey(const QString& key)
{
    m_selection.insert(key);
}

QString ctlGridEditor::SelectedSqlKey() const
{
    return IsDataRow(m_grdEditor->Row()) ? RowSqlKey(m_grdEditor->Row()) : QString();
}

void ctlGridEditor::SaveSelectionBookmarks()
{
    m_selection.clear();
    if (IsDataRow(m_grdEditor->Row()))
        m_selection.insert(RowSqlKey(m_grdEditor->Row()));
}

bool ctlGridEditor::RestoreSelection()
{
    for (int r = m_grdEditor->FixedRows(); r < m_grdEditor->Rows(); ++r)
        if (m_selection.contains(RowSqlKey(r))) {
            m_grdEditor->SetRow(r);
            m_grdEditor->ShowCell(r, qMax(m_grdEditor->Col(), 0));
            return true;
        }
    return false;
}

RecordsetPtr ctlGridEditor::GetRowRecord(int row) const
{
    RecordsetPtr rs = modAdoUtilities::NewRecordset();
    rs->Open(QStringLiteral("select * from ") + m_tableName + QStringLiteral(" where ") + RowSqlKey(row), m_connection,
             db::adOpenKeyset, db::adLockOptimistic, db::adCmdText);
    return rs;
}

QString ctlGridEditor::LogicalRecordSqlKeyOf(const QString& rowKey) const
{
    if (m_baseTableName.isEmpty() || m_baseTableName.compare(m_tableName, Qt::CaseInsensitive) == 0)
        return rowKey;
    RecordsetPtr top = m_dd->GetRelatedRecord(m_tableName, rowKey, m_baseTableName);
    if (!top || top->IsEOF())
        return rowKey;
    const QString key = m_dd->MakeSqlKey(m_baseTableName, top);
    top->Close();
    return key;
}

bool ctlGridEditor::HasWriteAccess() const
{
    GridEditorStore::Target t{m_dd, m_connection, m_accessRights, m_tableName, m_logicalRecordName, m_baseTableName};
    return !m_readOnly && IsDataRow(m_grdEditor->Row()) &&
           GridEditorStore::MayWrite(t, LogicalRecordSqlKeyOf(RowSqlKey(m_grdEditor->Row())));
}

bool ctlGridEditor::MoveRow(int direction)
{
    if (m_ordinalField.isEmpty())
        return false;
    const int row = m_grdEditor->Row();
    const int target = row + direction;
    if (!IsDataRow(row) || !IsDataRow(target))
        return false;
    try {
        GridEditorStore::Target t{m_dd, m_connection, m_accessRights, m_tableName, m_logicalRecordName,
                                  m_baseTableName};
        const QString key = RowSqlKey(row);
        QString message;
        if (!GridEditorStore::ExchangeOrdinals(t, LogicalRecordSqlKeyOf(key), m_ordinalField, key, target,
                                               RowSqlKey(target), row, message)) {
            ShowError(QStringLiteral("MoveRow"), message, true);
            return false;
        }
        m_selection = {key};
        m_grdEditor->SetRow(-1);
        PopulateGridFromListView();
        UpdateButtons();
        return true;
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("MoveRow"), QString::fromUtf8(e.what()), true);
        return false;
    }
}

void ctlGridEditor::DeleteRow()
{
    const int row = m_grdEditor->Row();
    if (!IsDataRow(row))
        return;
    CWaitCursor wait;
    wait.SetCursor(11);
    try {
        GridEditorStore::Target t{m_dd, m_connection, m_accessRights, m_tableName, m_logicalRecordName,
                                  m_baseTableName};
        const QString key = RowSqlKey(row);
        const QString lrKey = LogicalRecordSqlKeyOf(key);
        RecordsetPtr record = GetRowRecord(row);
        wait.Restore();
        emit RowDeleted(record);
        wait.SetCursor(11);
        record->Close();
        QString message;
        if (!GridEditorStore::DeleteRow(t, lrKey, key, message)) {
            ShowError(QStringLiteral("DeleteRow"), message, false);
            return;
        }
        m_recordChanged = true;
        if (m_actionMgr) {
            m_actionMgr->DoClick(QStringLiteral("HiClassification"), Variant(QString()), Variant(QString()));
            if (m_baseTableName.compare(m_tableName, Qt::CaseInsensitive) != 0)
                m_actionMgr->DoClick(QStringLiteral("BroadcastLogicalRecordRenamed"), Variant(m_logicalRecordName),
                                     Variant(lrKey));
        }
        // The row after the deleted one, else the one before, is current after the re-listing.
        const int next = IsDataRow(row + 1) ? row + 1 : (IsDataRow(row - 1) ? row - 1 : -1);
        m_grdEditor->SetRow(next);
        m_selection.clear();
        if (next >= 0)
            m_selection.insert(RowSqlKey(next));
        m_grdEditor->SetRow(-1);
        PopulateGridFromListView();
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("DeleteRow"), QString::fromUtf8(e.what()), false);
    }
    UpdateButtons();
    m_lblRecordCount->setText(QString::number(RecordCount()) + QStringLiteral(" rows"));
}

void ctlGridEditor::UpdateButtons()
{
    const int row = m_grdEditor->Row();
    const bool data = IsDataRow(row);
    m_cmdAddBig->setEnabled(m_allowAdd);
    m_cmdModifyBig->setEnabled(data);
    m_cmdDeleteBig->setEnabled(m_allowDelete && data && RecordCount() > m_minimumRows);
    m_cmdUpBig->setEnabled(!m_readOnly && data && IsDataRow(row - 1));
    m_cmdDownBig->setEnabled(!m_readOnly && data && IsDataRow(row + 1));
}

void ctlGridEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void ctlGridEditor::Layout()
{
    // Big buttons in a row at the bottom; the count and word-wrap box above the grid.
    const int gap = Px(120);
    const int w = width();
    const int h = height();
    m_lblRecordCount->adjustSize();
    m_lblRecordCount->move(0, 0);
    m_chkWordWrap->adjustSize();
    m_chkWordWrap->move(m_lblRecordCount->geometry().right() + 1 + gap, 0);
    m_chkWordWrap->setVisible(m_showWordWrap);
    const bool ordered = !m_ordinalField.isEmpty() && !m_readOnly;
    m_cmdAddBig->setVisible(m_allowAdd);
    m_cmdModifyBig->setVisible(m_allowModify);
    m_cmdDeleteBig->setVisible(m_allowDelete);
    m_cmdUpBig->setVisible(ordered);
    m_cmdDownBig->setVisible(ordered);
    const int top = qMax(h - m_cmdAddBig->height(), 0);
    m_cmdAddBig->move(0, top);
    m_cmdModifyBig->move(m_allowAdd ? m_cmdAddBig->geometry().right() + 1 + gap : m_cmdAddBig->x(), top);
    m_cmdDeleteBig->move(m_allowModify ? m_cmdModifyBig->geometry().right() + 1 + gap : m_cmdModifyBig->x(), top);
    m_cmdUpBig->move(m_cmdDeleteBig->geometry().right() + 1 + gap, top);
    m_cmdDownBig->move(m_cmdUpBig->geometry().right() + 1 + gap, top);
    const int gridTop = m_chkWordWrap->geometry().bottom() + 1;
    const int gridHeight = m_readOnly ? qMax(h - gridTop, 0) : qMax(h - gridTop - m_cmdDeleteBig->height() - gap, 0);
    m_grdEditor->setGeometry(m_grdEditor->x(), gridTop, w, gridHeight);
}
