/*
 * A grid control that lists the rows of one table and lets the user find, add, modify, delete and
 * move them. ShowRecord starts it: it resolves the table and its key fields, then fills the grid
 * in one of two modes. In list mode the grid is bound to a query, changes go straight to the
 * database and the list is read again; in memory mode the grid is filled from m_dataRecord and
 * changes stay pending there. RowSqlKey names a row by its SQL key or, in memory mode, its
 * bookmark, and m_selection carries those names across a refill.
 */
#include "editors/ui/ctlGridEditor.h"

#include <algorithm>
#include "shared/ui/UtilitiesUi.h"
#include "dictionary/RecordsetAccess.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>

#include "dictionary/clsDD_Dsp.h"
#include "editors/GridEditorListView.h"
#include "editors/GridEditorStore.h"
#include "editors/RecordEditorStore.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/RecordsetDataSource.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"
#include "shell/clsAccessRights.h"
#include "shell/clsActionMgr.h"
#include "shared/ui/modKavloUtilitiesUi.h"
#include "editors/ui/frmGridCopyOptions.h"
#include "editors/ui/frmRecordEditor.h"
#include "platform/core/VbError.h"
#include "platform/db/Field.h"
#include "controls/DataItemControlRules.h"
#include "controls/ui/ctlGenericDataItem.h"
#include "platform/propbag/LateBinding.h"
#include "shared/modKavloUtilities.h"
#include "platform/core/ClassificationLetters.h"
#include "platform/db/DbError.h"

using Utilities::Px;

namespace {


// A Null flag of a configuration row reads as False.
bool FlagOf(const RecordsetPtr& rs, const QString& field)
{
    const Variant v = rs->Fields(field).Value();
    return !IsNull(v) && !IsEmpty(v) && CBool(v);
}

}  // namespace

// The child widgets are all created here, big and small buttons alike; Layout later decides which
// of them are visible and where they stand.
ctlGridEditor::ctlGridEditor(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctlGridEditor"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    m_lblRecordCount = new QLabel(QStringLiteral("999999 Rows"), this);
    // The letters stay clear of those of a record window's menu bar, its Close button and its
    // findings, beside which the editor stands: Word wrap and Down find none of theirs free.
    m_chkWordWrap = new QCheckBox(QStringLiteral("Word wrap"), this);
    m_chkWordWrap->setChecked(true);
    m_cmdAddBig = new QPushButton(QStringLiteral("&New..."), this);
    m_cmdModifyBig = new QPushButton(QStringLiteral("Mod&ify..."), this);
    m_cmdDeleteBig = new QPushButton(QStringLiteral("De&lete"), this);
    m_cmdUpBig = new QPushButton(QStringLiteral("&Up"), this);
    m_cmdDownBig = new QPushButton(QStringLiteral("Down"), this);
    for (QPushButton* b : {m_cmdAddBig, m_cmdModifyBig, m_cmdDeleteBig, m_cmdUpBig, m_cmdDownBig})
        b->resize(Px(1100), Px(350));
    m_lblTitle = new QLabel(QStringLiteral("Title"), this);
    m_lblFind = new QLabel(QStringLiteral("&Search:"), this);
    m_txtFind = new QLineEdit(this);
    m_txtFind->setObjectName(QStringLiteral("txtFind"));
    m_lblFind->setBuddy(m_txtFind);
    m_txtFind->resize(Px(1215), Px(330));
    m_cmdFindFirst = new QPushButton(QStringLiteral("Find &First"), this);
    m_cmdFindNext = new QPushButton(QStringLiteral("Find Ne&xt"), this);
    // The small buttons are numbered add, modify, delete, up, down. The connections below,
    // UpdateButtons and Layout rely on these index numbers.
    const char* tips[5] = {"Add row", "Modify row", "Delete row", "Move row up", "Move row down"};
    const char* arrows[5] = {"+", "...", "x", "^", "v"};
    for (int i = 0; i < 5; ++i) {
        m_small[i] = new QToolButton(this);
        m_small[i]->setToolTip(QString::fromLatin1(tips[i]));
        m_small[i]->setText(QString::fromLatin1(arrows[i]));
        m_small[i]->resize(Px(240) + 2, Px(240) + 2);
    }
    m_grdEditor = new FlexGrid(this);
    m_grdEditor->setObjectName(QStringLiteral("grdEditor"));
    m_grdEditor->SetWordWrap(true);
    // Tab goes from the search to the rows, then to the buttons that act on them; the
    // word-wrap box, a way of showing them, comes last.
    QWidget* order[] = {m_txtFind,    m_cmdFindFirst, m_cmdFindNext,  m_grdEditor, m_cmdAddBig,
                        m_cmdModifyBig, m_cmdDeleteBig, m_cmdUpBig,    m_cmdDownBig, m_small[0],
                        m_small[1],   m_small[2],     m_small[3],     m_small[4],  m_chkWordWrap};
    // Each call places one widget directly behind another, so the chain has to be built from its
    // front.
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    resize(Px(9705), Px(2970));

    connect(m_cmdUpBig, &QPushButton::clicked, this, [this] { MoveRow(-1); });
    connect(m_cmdDownBig, &QPushButton::clicked, this, [this] { MoveRow(1); });
    connect(m_cmdDeleteBig, &QPushButton::clicked, this, &ctlGridEditor::DeleteRow);
    connect(m_cmdAddBig, &QPushButton::clicked, this, &ctlGridEditor::NewRow);
    connect(m_cmdModifyBig, &QPushButton::clicked, this, [this] { ModifyRow(); });
    connect(m_small[0], &QToolButton::clicked, this, &ctlGridEditor::NewRow);
    connect(m_small[1], &QToolButton::clicked, this, [this] { ModifyRow(); });
    connect(m_small[2], &QToolButton::clicked, this, &ctlGridEditor::DeleteRow);
    connect(m_small[3], &QToolButton::clicked, this, [this] { MoveRow(-1); });
    connect(m_small[4], &QToolButton::clicked, this, [this] { MoveRow(1); });
    connect(m_cmdFindFirst, &QPushButton::clicked, this, [this] { FindText(m_txtFind->text(), true); });
    connect(m_cmdFindNext, &QPushButton::clicked, this, [this] { FindText(m_txtFind->text(), false); });
    // Enter in the search box finds: in a pick dialog it must not choose the row that happens to
    // be current before the search.
    Utilities::EnterFindsInBox(m_txtFind, m_cmdFindFirst);
    // The search box takes every character in its upper-case form.
    connect(m_txtFind, &QLineEdit::textEdited, this, [this](const QString& text) {
        // setText puts the cursor at the end, which would break typing in the middle of the text,
        // so the position is kept. setText does not emit textEdited, so the handler does not call
        // itself.
        const int pos = m_txtFind->cursorPosition();
        m_txtFind->setText(text.toUpper());
        m_txtFind->setCursorPosition(pos);
    });
    // Wrapping changes the row heights, and Layout sizes the columns and rows again.
    connect(m_chkWordWrap, &QCheckBox::toggled, this, [this](bool on) {
        m_grdEditor->SetWordWrap(on);
        Layout();
    });
    // Sorting gives rows new numbers, so the current row is remembered by its key before the sort
    // and looked up again after it.
    connect(m_grdEditor, &FlexGrid::BeforeSort, this, [this](int, int&) { SaveSelectionBookmarks(); });
    connect(m_grdEditor, &FlexGrid::AfterSort, this, [this](int, int) { RestoreSelection(); });
    connect(m_grdEditor, &FlexGrid::AfterRowColChange, this, [this](int, int, int, int) { UpdateButtons(); });
    connect(m_grdEditor, &FlexGrid::DblClick, this, &ctlGridEditor::OnGridDblClick);
    connect(m_grdEditor, &FlexGrid::BeforeMouseDown, this,
            [this](int button, int shift, double, double, bool& cancel) { OnGridBeforeMouseDown(button, shift, cancel); });
    connect(m_grdEditor, &FlexGrid::MouseDown, this,
            [this](int button, int, double, double) { OnGridMouseDown(button); });
    // A local static is initialised once, so the copy dialog is installed by the first editor
    // created and not again by later ones.
    static const bool copyDialogInstalled = [] {
        frmGridCopyOptions::Install();
        return true;
    }();
    Q_UNUSED(copyDialogInstalled);
    Clear();
    Layout();
}

ctlGridEditor::~ctlGridEditor()
{
    // The grid is a child widget, destroyed by the QWidget base after this class's members are
    // gone. It is detached here so that it does not hold on to a data source that m_source has
    // already deleted.
    m_grdEditor->SetDataSource(nullptr);
}

void ctlGridEditor::SetEntity(const QString& entity)
{
    m_entity = entity;
    // The old entity's items are dropped even if no new list can be read yet; LoadItemList fetches
    // it once the dictionary is there.
    m_itemList.reset();
    if (!entity.isEmpty() && m_dd)
        m_itemList = m_dd->GetItemInfoList(entity);
}

bool ctlGridEditor::LoadItemList()
{
    if (!m_itemList && m_dd && !m_entity.isEmpty())
        m_itemList = m_dd->GetItemInfoList(m_entity);
    // BOF and EOF together mean a recordset without rows, so true stands for an open list with at
    // least one item.
    return m_itemList && m_itemList->State() != 0 && !(m_itemList->IsBOF() && m_itemList->IsEOF());
}

QString ctlGridEditor::ItemText(const char* column) const
{
    // Reads the item the list is positioned on, which is why callers go through FindItem or a loop
    // over the list first.
    if (!m_itemList || m_itemList->IsEOF() || m_itemList->IsBOF())
        return QString();
    return ddrs::Text(m_itemList, QString::fromLatin1(column));
}

// Leaves the item list on the item found, for ItemText and CellText to read. After a miss the list
// stands at its end, where ItemText gives an empty text. Field names are compared exactly, upper
// and lower case included.
bool ctlGridEditor::FindItem(const QString& field)
{
    if (!m_itemList || m_itemList->State() == 0 || (m_itemList->IsBOF() && m_itemList->IsEOF()))
        return false;
    // A list already on the wanted item is not searched again; ShowRowValues and CellText ask for
    // the same item in turn.
    if (!m_itemList->IsEOF() && !m_itemList->IsBOF() && ItemText("FieldName") == field)
        return true;
    for (m_itemList->MoveFirst(); !m_itemList->IsEOF(); m_itemList->MoveNext())
        if (ItemText("FieldName") == field)
            return true;
    return false;
}

QString ctlGridEditor::LanguageCode() const
{
    return m_dd ? m_dd->LanguageCode() : QString();
}

void ctlGridEditor::SetLanguageCode(const QString& code)
{
    if (!m_dd)
        throw std::runtime_error("The dictionary must be set before the language code.");
    if (code == m_dd->LanguageCode())
        return;
    m_dd->SetLanguageCode(code);
    // The items are read again because the list held so far was fetched under the old language
    // code.
    SetEntity(m_entity);
}

void ctlGridEditor::Changed(const char* name)
{
    if (m_host)
        m_host->PropertyChanged(this, QString::fromLatin1(name));
}

void ctlGridEditor::SetRight(bool& member, bool value, const char* name)
{
    // The three rights and the read-only state are kept in step. With only AllowDelete left on the
    // control is writable; switching that off too makes it read-only. SetReadOnly goes the other
    // way and sets all three rights at once.
    member = value;
    // Without any right left the control is read-only.
    m_readOnly = !(m_allowAdd || m_allowModify || m_allowDelete);
    Changed(name);
    Layout();
}

void ctlGridEditor::SetSupportNulls(bool v)
{
    // The dictionary gets the same setting if it is already known; SetFieldValue and the dialogs
    // work through that dictionary.
    m_supportNulls = v;
    if (m_dd)
        m_dd->SetSupportNulls(v);
    Changed("SupportNulls");
}

void ctlGridEditor::SetClassColor(int level, quint32 color, const char* name)
{
    // Indexes 0 to 3 stand for Unclassified, Confidential, Secret and Top Secret, the order in
    // which WriteProperties reads the array.
    Store(m_classColors[level], color, name);
}

QFont ctlGridEditor::Font() const
{
    // The count label's font is the one reported, because SetEnabled changes the control's own
    // font to bold while it is disabled.
    return m_lblRecordCount->font();
}

void ctlGridEditor::SetFont(const QFont& font)
{
    m_lblRecordCount->setFont(font);
    setFont(font);
    for (QWidget* w : std::initializer_list<QWidget*>{m_lblTitle, m_chkWordWrap, m_lblFind, m_txtFind, m_cmdFindFirst,
                                                      m_cmdFindNext, m_grdEditor, m_cmdAddBig, m_cmdModifyBig,
                                                      m_cmdDeleteBig, m_cmdUpBig, m_cmdDownBig})
        w->setFont(font);
    Changed("Font");
    // Several button and check box widths are measured from the font, so the layout has to follow
    // a font change.
    Layout();
}

void ctlGridEditor::SetReadOnly(bool readOnly)
{
    // The members are set directly instead of one right after the other through SetRight, which
    // would work out a read-only state and lay the control out three times.
    m_allowAdd = m_allowModify = m_allowDelete = !readOnly;
    m_readOnly = readOnly;
    Changed("AllowAdd");
    Changed("AllowModify");
    Changed("AllowDelete");
    Layout();
}

void ctlGridEditor::SetWordWrap(bool v)
{
    m_grdEditor->SetWordWrap(v);
    // If this changes the box, its toggled handler sets the grid once more and lays the control
    // out.
    m_chkWordWrap->setChecked(v);
    Changed("WordWrap");
}

void ctlGridEditor::SetConfigName(const QString& name)
{
    // The name is kept even if the dictionary is not set or knows no such configuration; the other
    // properties then stay as they are. EditDictionary relies on the kept name to apply the
    // configuration again.
    m_configName = name;
    if (!m_dd)
        return;
    RecordsetPtr row = m_dd->GetGridEditorPickListInfo(name);
    if (!row || row->IsEOF())
        return;
    SetEntity(ddrs::Text(row, QStringLiteral("GePlEntity")));
    SetListViewName(ddrs::Text(row, QStringLiteral("GePlListView")));
    SetFilterFields(ddrs::Text(row, QStringLiteral("GePlFilterFields")));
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
    SetDisplayFields(ddrs::Text(row, QStringLiteral("GePlFields")));
    SetDistinct(FlagOf(row, QStringLiteral("GePlDistinct")));
    SetSortFields(ddrs::Text(row, QStringLiteral("GePlSortFields")));
    SetOrdinalField(ddrs::Text(row, QStringLiteral("GePlOrdinalField")));
    row->Close();
}

int ctlGridEditor::RecordCount() const
{
    // Heading rows are fixed rows and do not count.
    return m_grdEditor->Rows() - m_grdEditor->FixedRows();
}

void ctlGridEditor::Clear()
{
    // The grid lets go of its source before the source and the list are released; the other way
    // round it would point at a deleted object.
    m_grdEditor->SetDataSource(nullptr);
    m_source.reset();
    m_list.reset();
    m_grdEditor->SetFixedCols(0);
    // One fixed row is left for the headings, so an empty control has a row count of 0.
    m_grdEditor->SetRows(1);
    m_grdEditor->SetFixedRows(1);
    m_grdEditor->SetCols(0);
    m_grdEditor->SetSelectionMode(FlexGrid::SelectByRow);
    m_grdEditor->SetExplorerBar(FlexGrid::ExplorerSort | FlexGrid::ExplorerSortShow | FlexGrid::ExplorerMove);
    // Bookmarks mean nothing in another recordset, so they are dropped. SQL keys in list mode are
    // kept, which lets a key set before ShowRecord select its row after the fill.
    if (m_memoryMode)
        m_selection.clear();
}

bool ctlGridEditor::IsDataRow(int row) const
{
    // A current row of -1, the headings and a number past the end all fail this test, so callers
    // can pass whatever the grid returns.
    return row >= m_grdEditor->FixedRows() && row < m_grdEditor->Rows();
}

int ctlGridEditor::GridRow() const
{
    return m_grdEditor->Row();
}

void ctlGridEditor::SetGridRow(int row)
{
    // A number outside the data rows is ignored and the current row stays.
    if (IsDataRow(row))
        m_grdEditor->SetRow(row);
}

void ctlGridEditor::ShowError(const QString& routine, const QString& description, bool function) const
{
    Dialogs().MsgBox((function ? QStringLiteral("Error in function ") : QStringLiteral("Error in subroutine ")) +
                         routine + QStringLiteral(".\r\n\r\n") + description,
                     vbExclamation, QStringLiteral("ctlGridEditor ERROR"));
}

void ctlGridEditor::ShowStoreRefusal(const QString& routine, const QString& description, bool recordGone) const
{
    // A record deleted elsewhere is the user's news, not an error of the editor.
    if (recordGone)
        Dialogs().MsgBox(description, vbExclamation);
    else
        ShowError(routine, description, false);
}

void ctlGridEditor::ShowRecord()
{
    CWaitCursor wait;
    wait.SetCursor(11);
    // The old rows go first, so a failure below leaves an empty grid and not the rows of an
    // earlier entity.
    Clear();
    Layout();
    if (!LoadItemList()) {
        Dialogs().MsgBox(QStringLiteral("Entity or ItemList properties not set in module ShowRecord."), vbOKOnly,
                         QStringLiteral("ctlGridEditor ERROR"));
        return;
    }
    try {
        m_itemList->MoveFirst();
        // The first item decides the table for the whole list; items of other tables do not change
        // it.
        m_tableName = ddrs::Text(m_itemList, QStringLiteral("TableName"));
        m_logicalRecordName = m_dd->TablenameToLogicalRecordName(m_tableName);
        // The dictionary's own tables, whose names start with DD_Dsp, may belong to no logical
        // record. The entity name then serves as the record name, and below the table serves as
        // its own base table.
        if (m_logicalRecordName.isEmpty() && m_entity.startsWith(QLatin1String("DD_Dsp")))
            m_logicalRecordName = m_entity;
        m_baseTableName = m_dd->LogicalRecordToBaseTablename(m_logicalRecordName);
        if (m_baseTableName.isEmpty() && m_tableName.startsWith(QLatin1String("DD_Dsp")))
            m_baseTableName = m_tableName;
        GridEditorListView::KeyFields(*m_dd, m_tableName, m_keyFields, m_keyTypes);
        // Remembered because the row keys are then built from name fields here and not by the
        // dictionary. RecordSqlKey, MoveRow, AddRow and NewRow all ask for it, since a key in the
        // other form would not be found in the list.
        m_keysByNameFields = m_keyFields.isEmpty();
        if (m_keyFields.isEmpty()) {
            // Tables whose keys the dictionary does not list (its own tables): a row is named by
            // its entity's name fields.
            if (RecordsetPtr info = m_dd->GetEntityInfo(m_entity, true)) {
                if (!info->IsEOF())
                    m_keyFields = ddrs::Text(info, QStringLiteral("NameField")).split(QLatin1Char('|'), Qt::SkipEmptyParts);
                info->Close();
            }
            // The name fields are all treated as text, one type for each field, so the two lists
            // stay the same length.
            m_keyTypes = QStringList(m_keyFields.size(), QStringLiteral("adVarWChar"));
        }
        if (m_memoryMode) {
            // Memory mode needs rows to show: either the host's recordset or a connection from
            // which to open the table.
            if (!m_dataRecord && !m_connection) {
                Dialogs().MsgBox(QStringLiteral("Connection or DataRecord properties not set in module ShowRecord."),
                                 vbOKOnly, QStringLiteral("ctlGridEditor ERROR"));
                return;
            }
            PopulateGridFromDataRecord();
        } else {
            PopulateGridFromListView();
        }
        // A row of several lines (a station's equipment) shows all of them.
        if (m_memoryMode)
            m_grdEditor->AutoSizeColumnsThenRows();
        // The grid may have no current column yet; qMax turns -1 into the first column.
        if (IsDataRow(m_grdEditor->Row()))
            m_grdEditor->ShowCell(m_grdEditor->Row(), qMax(m_grdEditor->Col(), 0));
        // Taken after the fill, because the highest class is read from the colours of the cells.
        // ClassificationChanged compares with this starting value.
        if (m_supportClassification)
            m_initialClass = m_currentClass = EntityHighestClassificationIndex();
        m_recordChanged = false;
        UpdateButtons();
        // The rows listed take the keys at once (a host that wants the focus elsewhere takes it back).
        m_grdEditor->setFocus();
    } catch (const std::exception& e) {
        // The listing names its failure first, the routine after it.
        Dialogs().MsgBox(db::ReasonOf(e) + QStringLiteral("\r\n\r\nError in subroutine ShowRecord."),
                         vbExclamation, QStringLiteral("ctlGridEditor ERROR"));
    }
}

void ctlGridEditor::PopulateGridFromListView()
{
    // The columns are settled first, then the query is built and opened, the grid is bound to its
    // result, each row gets its key, and finally the columns are formatted and coloured. The
    // selection is saved before the rebind and restored at the end.
    QList<GridEditorListView::Column> columns = GridEditorListView::ReadListView(*m_dd, m_listViewName);
    if (columns.isEmpty() && LoadItemList()) {
        // A configuration without a list view lists its fields (or every item) as they are,
        // with the key fields hidden behind them.
        const QStringList fields = m_displayFields.split(QLatin1Char('|'), Qt::SkipEmptyParts);
        const QStringList sorted = m_sortFields.split(QLatin1Char('|'), Qt::SkipEmptyParts);
        QStringList shown;
        for (m_itemList->MoveFirst(); !m_itemList->IsEOF(); m_itemList->MoveNext())
            if (fields.isEmpty())
                shown << ItemText("FieldName");
        // With DisplayFields "Name|Size" two columns are listed, in that order; with an empty text
        // each item of the entity gives one. A field that is no item keeps its own name as
        // heading.
        for (const QString& f : fields.isEmpty() ? shown : fields) {
            GridEditorListView::Column c;
            c.fieldName = f;
            c.headerName = FindItem(f) ? ItemText("Label") : f;
            if (sorted.contains(f))
                c.sort = QStringLiteral("ASC");
            columns << c;
        }
        // The key fields have to be in the list even if the user does not see them: the row keys
        // are read from the list's columns, and a missing one is an error further down.
        for (const QString& k : m_keyFields)
            if (!fields.isEmpty() ? !fields.contains(k) : !shown.contains(k)) {
                GridEditorListView::Column c;
                c.fieldName = k;
                c.hidden = true;
                columns << c;
            }
        // The searches above leave the item list anywhere, even at its end; it is put back on its
        // first item for later readers.
        m_itemList->MoveFirst();
    }
    // Rows that keep the user's order are listed in it, unless the list sorts them otherwise.
    if (!m_ordinalField.isEmpty() &&
        std::none_of(columns.cbegin(), columns.cend(), [](const auto& c) { return !c.sort.isEmpty(); })) {
        // The ordinal column is matched without regard to case. If the list does not show it, a
        // hidden one is appended just to carry the sort.
        auto ordinal = std::find_if(columns.begin(), columns.end(), [this](const auto& c) {
            return c.fieldName.compare(m_ordinalField, Qt::CaseInsensitive) == 0;
        });
        if (ordinal == columns.end()) {
            GridEditorListView::Column c;
            c.fieldName = m_ordinalField;
            c.hidden = true;
            ordinal = columns.insert(columns.end(), c);
        }
        ordinal->sort = QStringLiteral("ASC");
    }
    // Without a current row the saved selection stays as it is. Relist, MoveRow and DeleteRow
    // count on this: they put the wanted key into m_selection and clear the current row before
    // calling.
    if (IsDataRow(m_grdEditor->Row()))
        SaveSelectionBookmarks();
    GridEditorListView::Query q;
    q.table = m_tableName;
    q.keyFields = m_keyFields;
    // A text key is quoted in the stored keys the class columns look up.
    q.keyTypes = m_keyTypes;
    q.languageCode = m_dd->LanguageCode();
    q.timeZoneBiasMinutes = Utilities::TimeZoneBiasMinutes();
    q.supportClassification = m_supportClassification;
    q.distinct = m_distinct;
    q.filterFields = m_filterFields;
    q.filter = m_filter;
    // One coordinate column is enough to need the units, so the loop stops at the first.
    for (const auto& c : columns)
        if (c.colDataType.startsWith(QLatin1String("kavloL"), Qt::CaseInsensitive)) {
            q.coordinateUnits = GridEditorListView::CoordinateUnits(m_connection);
            break;
        }
    // In this mode a recordset handed over by the host is shown in place of a query.
    RecordsetPtr list = m_dataRecord;
    // DeleteRow uses these readings to see whether a row has changed since it was listed. They are
    // skipped when the rows come from the host, are distinct values, may not be deleted or have no
    // key fields.
    m_rowsAsListed.clear();
    // Read before the listing: a store by another program in between is then refused, never
    // passed over.
    if (!list && !m_distinct && m_allowDelete && !m_keyFields.isEmpty())
        ReadRowsAsListed(GridEditorListView::StoredRowsSelect(q));
    if (!list) {
        list = modAdoUtilities::NewRecordset();
        list->Open(GridEditorListView::GridEditorSelect(columns, q), m_connection, db::adOpenForwardOnly,
                   db::adLockReadOnly, db::adCmdText);
    }

    // Drawing stays off until the columns and colours are done, so the user does not see the
    // half-built list.
    m_grdEditor->SetRedraw(false);
    m_grdEditor->SetDataSource(nullptr);
    // The assignment destroys the previous source, which is why the grid was detached just before.
    m_source = std::make_unique<RecordsetDataSource>(list);
    m_list = list;
    m_grdEditor->SetFixedCols(0);
    m_grdEditor->SetFixedRows(1);
    m_grdEditor->SetDataSource(m_source.get(), true);
    m_rowKeys.clear();
    // Each row's key is filed under its bookmark, the grid's RowData, and not under its row
    // number. The user can therefore sort the grid and RowSqlKey still finds the right key.
    if (!m_keyFields.isEmpty()) {
        QList<int> keyCols;
        for (const QString& k : m_keyFields) {
            const int c = list->Fields().IndexOf(k);
            if (c < 0)
                throw std::runtime_error(("The list has no column for the key field " + k).toStdString());
            keyCols << c;
        }
        for (int r = m_grdEditor->FixedRows(); r < m_grdEditor->Rows(); ++r) {
            const Variant mark = m_grdEditor->RowData(r);
            // The list is moved to the row's own record, so that the key is built from raw values
            // and not from the shown text.
            list->SetBookmark(mark);
            QStringList parts;
            ListedRows::Values keyValues;
            for (int i = 0; i < keyCols.size(); ++i) {
                const Variant value = list->Fields(keyCols[i]).Value();
                parts << m_keyFields[i] + QStringLiteral(" = ") + modAdoUtilities::SqlLiteral(value);
                keyValues.push_back({m_keyFields[i], value});
            }
            // A row with the key values 4 and 2 is filed as "A = 4 and B = 2", with the fields in
            // the order of m_keyFields. RecordSqlKey joins name fields in just this way.
            const QString key = parts.join(QStringLiteral(" and "));
            m_rowKeys.insert(CStr(mark), key);
            NoteListedKey(key, keyValues);
        }
    }
    int hiddenNo = 0;
    for (const auto& c : columns) {
        if (c.hidden) {
            ++hiddenNo;
            // A distinct listing returns its hidden columns as Hidden1, Hidden2 and so on, counted
            // over the hidden columns alone. If the second and the fifth column are hidden, they
            // arrive as Hidden1 and Hidden2 and get their field names back here, so ColIndex finds
            // them below.
            if (m_distinct) {
                const int h = m_grdEditor->ColIndex(QStringLiteral("Hidden") + QString::number(hiddenNo));
                if (h >= 0)
                    m_grdEditor->SetColKey(h, c.fieldName);
            }
        }
        const int col = m_grdEditor->ColIndex(c.fieldName);
        if (m_supportClassification) {
            // The class column stays in the grid without being shown; the colouring below reads
            // the level from its text.
            const int cls = m_grdEditor->ColIndex(c.fieldName + QStringLiteral("_Cls"));
            if (cls >= 0)
                m_grdEditor->SetColHidden(cls, true);
        }
        // A column that the listing did not return has nothing to format.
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
    // Rows with an ordinal show the user's own order, so sorting by a click on the heading is
    // switched off and only moving columns remains.
    m_grdEditor->SetExplorerBar(m_ordinalField.isEmpty()
                                    ? FlexGrid::ExplorerSort | FlexGrid::ExplorerSortShow | FlexGrid::ExplorerMove
                                    : FlexGrid::ExplorerMove);
    if (m_supportClassification && m_dd)
        for (int c = 0; c + 1 < m_grdEditor->Cols(); ++c) {
            // A class column stands directly before the column it describes, so its level colours
            // the cell at c + 1. With "3" in column 4, the cell in column 5 gets the colour of
            // level 3. The loop ends one column early so that c + 1 exists.
            if (!m_grdEditor->ColKey(c).endsWith(QLatin1String("_Cls")))
                continue;
            for (int r = m_grdEditor->FixedRows(); r < m_grdEditor->Rows(); ++r) {
                const int level = CLng(Variant(Val(Variant(m_grdEditor->TextMatrix(r, c)))));
                // An empty text reads as 0 and leaves the cell uncoloured, as does a number above
                // 4.
                if (level >= 1 && level <= 4)
                    m_grdEditor->SetCell(FlexGrid::CellBackColor, r, c + 1,
                                         Variant(m_dd->ClassLetterToColor(ClassificationLetters::LetterOfLevel(level))));
            }
        }
    m_grdEditor->SetRedraw(true);
    m_grdEditor->AutoSizeColumnsThenRows();
    // When the remembered row is gone, or none was remembered, the first row becomes current.
    if (!RestoreSelection() && RecordCount() > 0) {
        m_grdEditor->SetRow(m_grdEditor->FixedRows());
        m_grdEditor->ShowCell(m_grdEditor->Row(), 0);
    }
    m_lblRecordCount->setText(QString::number(RecordCount()) + QStringLiteral(" rows"));
}

QString ctlGridEditor::RecordSqlKey(const RecordsetPtr& record) const
{
    // The key of a record as it stands now, edited values included. It has to match the form of
    // the keys in m_rowKeys, or the row would not be selected after the list is read again.
    if (!m_keysByNameFields)
        return m_dd->MakeSqlKey(m_tableName, record);
    // Named as the list names its rows, so that the row stored is found again in it.
    QStringList parts;
    for (const QString& field : m_keyFields)
        parts << field + QStringLiteral(" = ") + modAdoUtilities::SqlLiteral(record->Fields(field).Value());
    return parts.join(QStringLiteral(" and "));
}

QString ctlGridEditor::RowSqlKey(int row) const
{
    // "-1" is the name for "no row"; GoToBookmark passes over the same text.
    if (!IsDataRow(row))
        return QStringLiteral("-1");
    if (m_memoryMode) {
        // Memory rows are named by their bookmark, since a new row may not have a usable key yet.
        const Variant mark = m_grdEditor->RowData(row);
        return IsNull(mark) || IsEmpty(mark) ? QStringLiteral("-1") : CStr(mark);
    }
    // Keys come from the listed values themselves, never from the formatted cell texts.
    const auto it = m_rowKeys.constFind(CStr(m_grdEditor->RowData(row)));
    // A data row without a key is reported as an error. An empty key here would end up in a
    // "where" clause.
    if (it == m_rowKeys.constEnd())
        throw std::runtime_error("The list holds no key for row " + std::to_string(row) + ".");
    return *it;
}

void ctlGridEditor::SetSelectedSqlKey(const QString& key)
{
    // The selection is a keyed set: a key held already is refused, and the caller hears of it.
    if (m_selection.contains(key))
        RaiseVbError(VbError::DuplicateKey);
    m_selection.insert(key);
}

QString ctlGridEditor::SelectedSqlKey() const
{
    // Empty in memory mode, where rows have bookmarks and no SQL key to give out.
    return !m_memoryMode && IsDataRow(m_grdEditor->Row()) ? RowSqlKey(m_grdEditor->Row()) : QString();
}

void ctlGridEditor::SaveSelectionBookmarks()
{
    // The set is replaced, not added to; with no current row it ends up empty.
    m_selection.clear();
    if (IsDataRow(m_grdEditor->Row()))
        m_selection.insert(RowSqlKey(m_grdEditor->Row()));
}

bool ctlGridEditor::RestoreSelection()
{
    // The first row from the top whose name is in the set wins, even if the set holds several.
    for (int r = m_grdEditor->FixedRows(); r < m_grdEditor->Rows(); ++r)
        if (m_selection.contains(RowSqlKey(r))) {
            m_grdEditor->SetRow(r);
            m_grdEditor->ShowCell(r, qMax(m_grdEditor->Col(), 0));
            return true;
        }
    return false;
}

// Memory mode returns a detached copy, so an edit can be cancelled without touching m_dataRecord.
// List mode returns a live, updatable record read by its key; it is at EOF if the row no longer
// exists.
RecordsetPtr ctlGridEditor::GetRowRecord(int row)
{
    if (m_memoryMode) {
        GoToBookmark(m_grdEditor->RowData(row));
        RecordsetPtr copy = modAdoUtilities::CloneRecordsetStructure(m_dataRecord);
        copy->Open();
        copy->AddNew();
        // A field marked changed in the grid starts blank, so the record editor shows it as changed.
        QStringList changed;
        for (int i = 0; i < m_dataRecord->Fields().Count(); ++i) {
            const db::Field& f = m_dataRecord->Fields(i);
            const int col = m_grdEditor->ColIndex(f.Name());
            // The text colour set by ShowRowValues is the mark of a changed field. Using
            // m_modifiedValidColor for anything else in a cell would make its field count as
            // changed here.
            const bool marked = col >= 0 && quint32(CLng(m_grdEditor->Cell(FlexGrid::CellForeColor, row, col))) ==
                                                 m_modifiedValidColor;
            if (marked) {
                changed << f.Name();
                m_dd->SetFieldValue(copy->Fields(f.Name()), Null(), true);
            } else {
                copy->Fields(f.Name()).SetValue(f.Value());
            }
        }
        // The order matters: the blank is first settled as the stored state, and then the real
        // value is put on top as a pending change. A changed field holding 5 thus has Null as its
        // base and 5 as its value, while an unchanged one has no pending difference.
        copy->UpdateBatch();
        for (const QString& name : changed)
            copy->Fields(name).SetValue(m_dataRecord->Fields(name).Value());
        return copy;
    }
    RecordsetPtr rs = modAdoUtilities::NewRecordset();
    rs->Open(QStringLiteral("select * from ") + m_tableName + QStringLiteral(" where ") + RowSqlKey(row), m_connection,
             db::adOpenKeyset, db::adLockOptimistic, db::adCmdText);
    return rs;
}

QString ctlGridEditor::LogicalRecordSqlKeyOf(const QString& rowKey) const
{
    return GridEditorStore::LogicalRecordSqlKey(Target(), rowKey);
}

GridEditorStore::Target ctlGridEditor::Target() const
{
    // Built anew at each call from the current members, so a connection or right set later is
    // taken into account.
    return GridEditorStore::Target{m_dd, m_connection, m_accessRights, m_tableName, m_logicalRecordName,
                                   m_baseTableName};
}

bool ctlGridEditor::HasWriteAccess()
{
    if (m_readOnly)
        return false;
    // Rows that belong to no database have no approval or roles to ask about; the read-only test
    // above still holds for them.
    if (m_dataRecord && m_dataRecord->State() != 0 && !m_dataRecord->ActiveConnection())
        return true;   // a recordset of its own, tied to no database
    if (m_memoryMode)
        return MayWriteMemoryRow();
    const GridEditorStore::Target t = Target();
    // In list mode the answer depends on the logical record behind the current row, so it can
    // change from one row to the next; UpdateButtons asks again each time.
    return !m_readOnly && IsDataRow(m_grdEditor->Row()) &&
           GridEditorStore::MayWrite(t, LogicalRecordSqlKeyOf(RowSqlKey(m_grdEditor->Row())));
}

bool ctlGridEditor::MoveRow(int direction)
{
    // Without an ordinal there is no place to write the new order, and memory rows are not moved.
    if (m_ordinalField.isEmpty() || m_memoryMode)
        return false;
    const int row = m_grdEditor->Row();
    const int target = row + direction;
    if (!IsDataRow(row) || !IsDataRow(target))
        return false;
    try {
        const GridEditorStore::Target t = Target();
        const QString key = RowSqlKey(row);
        QString message, moved;
        // Each key is passed with the grid row that the other one has now. Moving row 3 up passes
        // the key of row 3 with 2 and the key of row 2 with 3; as there is one heading row, the
        // data rows count from 1.
        if (!GridEditorStore::ExchangeOrdinals(t, LogicalRecordSqlKeyOf(key), m_ordinalField, key, target,
                                               RowSqlKey(target), row, moved, message)) {
            ShowError(QStringLiteral("MoveRow"), message, true);
            return false;
        }
        // The moved row is current again, under the key its new place gives it.
        m_selection = {m_keysByNameFields ? key : moved};
        // No current row: the rebuild then keeps the moved row's key instead of saving the old one.
        ForgetCurrentRow();
        // The list is read again instead of swapping two grid rows, so the keys and ordinals shown
        // are those stored.
        PopulateGridFromListView();
        UpdateButtons();
        return true;
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("MoveRow"), db::ReasonOf(e), true);
        return false;
    }
}

void ctlGridEditor::DeleteRow()
{
    const int row = m_grdEditor->Row();
    if (!IsDataRow(row))
        return;
    // Memory rows are deleted in the recordset; none of the database steps below apply to them.
    if (m_memoryMode) {
        DeleteMemoryRow(row);
        return;
    }
    CWaitCursor wait;
    wait.SetCursor(11);
    try {
        const GridEditorStore::Target t = Target();
        const QString key = RowSqlKey(row);
        // A row changed or deleted elsewhere since it was listed is not deleted: its record is
        // not even looked up, nor its hosts told.
        if (const ListedRows::State state = StateOfListedRow(key); state != ListedRows::State::AsRead) {
            wait.Restore();
            RefuseRow(state, ListedRows::Use::Delete, row);
            return;
        }
        // Worked out before the deletion, while the row can still lead to its record; the
        // broadcast needs it afterwards.
        const QString lrKey = LogicalRecordSqlKeyOf(key);
        RecordsetPtr record = GetRowRecord(row);
        wait.Restore();
        // Hosts hear of the deletion while the row still exists and can read its values from the
        // record. The wait cursor is taken off for them, as they may show a window.
        emit RowDeleted(record);
        wait.SetCursor(11);
        record->Close();
        QString message;
        ListedRows::State refused = ListedRows::State::AsRead;
        // The row as listed goes along, so the store can compare once more at the moment it
        // deletes. A change made since the first check, for example while a host was handling the
        // signal, then comes back in "refused".
        const auto listed = m_rowsAsListed.constFind(key);
        if (!GridEditorStore::DeleteRow(t, lrKey, key, message, nullptr,
                                        listed != m_rowsAsListed.constEnd() ? &*listed : nullptr, &refused)) {
            wait.Restore();
            // A refusal because of the row's state is news for the user; anything else is an error
            // with the store's message.
            if (refused != ListedRows::State::AsRead)
                RefuseRow(refused, ListedRows::Use::Delete, row);
            else
                ShowError(QStringLiteral("DeleteRow"), message, false);
            return;
        }
        m_recordChanged = true;
        if (m_actionMgr) {
            m_actionMgr->DoClick(QStringLiteral("HiClassification"), Variant(QString()), Variant(QString()));
            // Rows of a lower table are part of a record that lives on, so other windows are told
            // that this record changed. A row of the base table is the record itself, and nothing
            // is left to announce under its key.
            if (m_baseTableName.compare(m_tableName, Qt::CaseInsensitive) != 0)
                m_actionMgr->DoClick(QStringLiteral("BroadcastLogicalRecordRenamed"), Variant(m_logicalRecordName),
                                     Variant(lrKey));
        }
        // The row after the deleted one, else the one before, is current after the re-listing.
        const int next = IsDataRow(row + 1) ? row + 1 : (IsDataRow(row - 1) ? row - 1 : -1);
        // Of the rows 1 to 5, deleting 3 selects 4, deleting 5 selects 4, and deleting a single
        // row gives -1, no row.
        m_grdEditor->SetRow(next);
        m_selection.clear();
        // The neighbour's key is read while the old list is still bound; its row number will be a
        // different one after the rebuild.
        if (next >= 0)
            m_selection.insert(RowSqlKey(next));
        ForgetCurrentRow();
        PopulateGridFromListView();
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("DeleteRow"), db::ReasonOf(e), false);
    }
    UpdateButtons();
    m_lblRecordCount->setText(QString::number(RecordCount()) + QStringLiteral(" rows"));
}

void ctlGridEditor::UpdateButtons()
{
    const int row = m_grdEditor->Row();
    const bool data = IsDataRow(row);
    // Deleting stops at the minimum: with m_minimumRows at 1, a second row can be deleted and the
    // last one cannot.
    const bool del = data && RecordCount() > m_minimumRows;
    m_cmdDeleteBig->setEnabled(del);
    m_small[2]->setEnabled(del);
    m_cmdModifyBig->setEnabled(data);
    m_small[1]->setEnabled(data);
    bool writable = true;
    if (data) {
        // If the check itself fails, the row is treated as not writable, so the user can view it
        // but is not offered a change.
        try {
            writable = HasWriteAccess();
        } catch (const std::exception&) {
            writable = false;
        }
    }
    // The button stays enabled for a row that may not be changed, and its caption tells that the
    // dialog will open read-only.
    m_cmdModifyBig->setText(data && !writable ? QStringLiteral("&View") : QStringLiteral("Mod&ify"));
    // Rows move only where a move can be written: by their ordinal, in the database.
    const bool movable = data && !m_ordinalField.isEmpty() && !m_memoryMode;
    // The first data row cannot go up and the last cannot go down; MoveRow tests the same limits
    // again.
    const bool up = movable && row > m_grdEditor->FixedRows();
    const bool down = movable && row < m_grdEditor->Rows() - 1;
    m_small[3]->setEnabled(up);
    m_small[4]->setEnabled(down);
    m_cmdUpBig->setEnabled(up);
    m_cmdDownBig->setEnabled(down);
}

void ctlGridEditor::SetTitle(const QString& title)
{
    m_lblTitle->setText(title);
    m_lblTitle->adjustSize();
    Changed("Title");
}

QString ctlGridEditor::Title() const
{
    return m_lblTitle->text();
}

bool ctlGridEditor::WordWrap() const
{
    return m_chkWordWrap->isChecked();
}

void ctlGridEditor::SetEnabled(bool enabled)
{
    setEnabled(enabled);
    m_grdEditor->setEnabled(enabled);
    for (QWidget* b : {static_cast<QWidget*>(m_cmdAddBig), static_cast<QWidget*>(m_cmdDeleteBig),
                       static_cast<QWidget*>(m_cmdModifyBig), static_cast<QWidget*>(m_cmdUpBig),
                       static_cast<QWidget*>(m_cmdDownBig)})
        b->setEnabled(enabled);
    for (QToolButton* b : m_small)
        b->setEnabled(enabled);
    QFont f = font();
    f.setBold(!enabled);
    setFont(f);
    // The count label is recoloured by hand from the control's disabled text colour, and back to
    // the normal one when the control is enabled.
    QPalette p = m_lblRecordCount->palette();
    p.setColor(QPalette::WindowText, enabled ? palette().color(QPalette::WindowText)
                                             : palette().color(QPalette::Disabled, QPalette::WindowText));
    m_lblRecordCount->setPalette(p);
    if (!enabled)
        Layout();
    Changed("Enabled");
}

void ctlGridEditor::OnGridDblClick()
{
    const int mouseRow = m_grdEditor->MouseRow();
    if (IsDataRow(mouseRow)) {
        bool cancel = false;
        // A host can take the double click over by setting cancel, as a pick dialog would to
        // choose the row.
        emit RowDblClick(cancel);
        if (!cancel && m_allowModify)
            ModifyRow();
    } else if (mouseRow != 0 && m_allowAdd) {
        // A double click on neither a data row nor the heading row starts a new row.
        NewRow();
    }
}

int ctlGridEditor::FindText(const QString& text, bool fromStart)
{
    // Both sides are compared in upper case, so the search ignores case for callers that do not go
    // through the search box.
    const QString wanted = text.toUpper();
    int start = m_grdEditor->FixedRows();
    if (!fromStart) {
        int r1 = m_grdEditor->Row(), c1 = 0, r2 = m_grdEditor->Row(), c2 = 0;
        m_grdEditor->GetMergedRange(m_grdEditor->Row(), m_grdEditor->Col(), r1, c1, r2, c2);
        // The search goes on below the current row, and below the whole block if that row is part
        // of a merged cell. With row 3 merged down to row 5 it starts at 6, since row 4 would show
        // the same text again.
        start = qMax(r2, m_grdEditor->Row()) + 1;
    }
    // Row by row, and from left to right within a row. The search ends at the last row and does
    // not start over at the top.
    for (int r = qMax(start, m_grdEditor->FixedRows()); r < m_grdEditor->Rows(); ++r)
        for (int c = 0; c < m_grdEditor->Cols(); ++c) {
            if (m_grdEditor->ColHidden(c))
                continue;
            // An empty cell holds nothing, not even an empty search text.
            const QString cell = m_grdEditor->TextMatrix(r, c);
            if (!cell.isEmpty() && cell.toUpper().contains(wanted)) {
                m_grdEditor->SetRow(r);
                m_grdEditor->SetCol(c);
                m_grdEditor->ShowCell(r, c);
                return r;
            }
        }
    QApplication::beep();
    // Nothing found: the current row is returned unchanged, and the beep is the only sign of it.
    return m_grdEditor->Row();
}

int ctlGridEditor::NextOrdinal() const
{
    // One more than the largest ordinal in use, so a new row never repeats one (rows deleted
    // from the middle leave gaps, not duplicates).
    int highest = 0;
    // With -1 the ordinal is not among the grid's columns, so the largest one must be sought in
    // the recordset or in the table.
    const int col = m_ordinalField.isEmpty() ? -1 : m_grdEditor->ColIndex(m_ordinalField);
    for (int r = m_grdEditor->FixedRows(); r < m_grdEditor->Rows(); ++r)
        highest = qMax(highest, col >= 0 ? m_grdEditor->TextMatrix(r, col).toInt() : 0);
    if (m_memoryMode) {
        // The rows live in the recordset, pending ones included.
        if (col < 0 && !m_ordinalField.isEmpty() && m_dataRecord &&
            m_dataRecord->Fields().IndexOf(m_ordinalField) >= 0) {
            // A clone is walked, so that m_dataRecord keeps its position on the current or newly
            // added row.
            RecordsetPtr rows = m_dataRecord->Clone();
            if (!(rows->IsBOF() && rows->IsEOF()))
                for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
                    const Variant v = rows->Fields(m_ordinalField).Value();
                    if (!IsNull(v) && !IsEmpty(v))
                        highest = qMax(highest, int(CLng(v)));
                }
            rows->Close();
        }
        // The row count is a lower limit. Ordinals 1, 2 and 5 give 6; three rows without any
        // ordinal give 4.
        return qMax(highest, RecordCount()) + 1;
    }
    // The maximum is taken over the rows that pass the same filters as the list, so each filtered
    // group counts for itself.
    if (col < 0 && !m_ordinalField.isEmpty() && m_connection && !m_tableName.isEmpty()) {
        QStringList conditions;
        // The brackets keep an "or" inside one condition from reaching over the "and" that joins
        // it to the next.
        if (!m_filter.isEmpty())
            conditions << QStringLiteral("(") + m_filter + QStringLiteral(")");
        for (const QString& part : m_filterFields.split(QLatin1Char('|'), Qt::SkipEmptyParts))
            conditions << QStringLiteral("(") + part + QStringLiteral(")");
        const Variant v = modAdoUtilities::ScalarQuery(
            m_connection, QStringLiteral("select max(") + m_ordinalField + QStringLiteral(") from ") + m_tableName +
                              (conditions.isEmpty() ? QString() : QStringLiteral(" where ") + conditions.join(" and ")));
        if (!IsNull(v) && !IsEmpty(v))
            highest = qMax(highest, int(CLng(v)));
    }
    return qMax(highest, RecordCount()) + 1;
}

namespace {

bool IsTextType(int type)
{
    return type == 8 || type == 12 || type == 130 || type == 200 || type == 201 || type == 202 || type == 203;
}

// The "field = value" parts of a filter text; parts without exactly one "=" are passed over.
QList<QPair<QString, QString>> FilterPairs(const QString& text, const QString& separator)
{
    QList<QPair<QString, QString>> pairs;
    if (text.isEmpty())
        return pairs;
    for (const QString& part : text.split(separator)) {
        const QStringList pieces = part.split(QLatin1Char('='));
        // "Size = 3" has two pieces and is used; "Size is null" has one and is passed over.
        if (pieces.size() != 2)
            continue;
        // One quote is taken off at each end, so "Kind = 'A'" gives the pair Kind and A.
        QString value = pieces[1].trimmed();
        if (value.startsWith(QLatin1Char('\'')))
            value.remove(0, 1);
        if (value.endsWith(QLatin1Char('\'')))
            value.chop(1);
        pairs << qMakePair(pieces[0].trimmed(), value.trimmed());
    }
    return pairs;
}

}  // namespace

RecordsetPtr ctlGridEditor::NewRowRecord(QString& message, QStringList* placeholders)
{
    RecordsetPtr record = modAdoUtilities::NewRecordset();
    // The condition 1 = 0 matches no row, so only the table's structure is fetched. The row added
    // to it is pending, and nothing reaches the database until it is updated.
    record->Open(QStringLiteral("select * from ") + m_tableName + QStringLiteral(" where 1 = 0"), m_connection,
                 db::adOpenKeyset, db::adLockOptimistic, db::adCmdText);
    record->AddNew();
    const QStringList standIns = FillNewRow(record);
    if (placeholders)
        *placeholders = standIns;
    message.clear();
    return record;
}

QStringList ctlGridEditor::FillNewRow(const RecordsetPtr& record)
{
    QStringList placeholders;
    db::FieldList& fields = record->Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        db::Field& f = fields.Item(i);
        // Only a described field can be a generated key: the dictionary's own tables, which
        // its field rows do not describe, have none.
        RecordsetPtr described = m_dd->GetDbFieldInfo(m_tableName, f.Name());
        const bool known = !ddrs::NoRows(described);
        ddrs::Close(described);
        if (known && m_dd->IsGeneratedKey(m_tableName, f.Name()))
            f.SetValue(Variant(m_dd->GetNextKey(m_tableName)));
    }
    // A new row takes the values the list is filtered by. Under the filter "Kind = 'A'" it starts
    // with Kind at A, and so belongs to the rows shown after the list is read again.
    QList<QPair<QString, QString>> pairs = FilterPairs(m_filterFields, QStringLiteral("|"));
    pairs += FilterPairs(m_filter, QStringLiteral(" and "));
    for (const auto& [name, value] : pairs) {
        if (fields.IndexOf(name) < 0)
            continue;   // a pair naming no field of the table has no effect
        try {
            // A filter value that the field does not accept is passed over, and the field stays
            // open for the later steps.
            m_dd->SetFieldValue(fields.Item(name), Variant(value), true);
        } catch (const std::exception&) {
        }
    }
    for (int i = 0; i < fields.Count(); ++i) {
        db::Field& f = fields.Item(i);
        if (f.Name() == QLatin1String("Timestamp") && IsNull(f.Value())) {
            QDateTime now = Utilities::GmtNow();
            // The time is rebuilt without its milliseconds, so the timestamp holds whole seconds.
            now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
            f.SetValue(Variant(now));
        } else if (f.Name() == QLatin1String("Approved") && IsNull(f.Value())) {
            f.SetValue(Variant(QStringLiteral("Unapproved")));
        }
    }
    if (!m_ordinalField.isEmpty() && fields.IndexOf(m_ordinalField) >= 0)
        m_dd->SetFieldValue(fields.Item(m_ordinalField), Variant(NextOrdinal()), true);
    for (const QString& key : m_memoryMode ? QStringList() : m_keyFields) {
        if (fields.IndexOf(key) < 0)
            continue;
        db::Field& f = fields.Item(key);
        if (IsNull(f.Value()) || IsEmpty(f.Value())) {
            m_dd->SetFieldValue(f, IsTextType(f.Type()) ? Variant(QString::fromLatin1(DataItemRules::kStandIn)) : Variant(99),
                                true);
            placeholders << key;
        }
    }
    for (int i = 0; i < fields.Count(); ++i) {
        db::Field& f = fields.Item(i);
        // Fields with a value and fields that may be Null are left alone; the rest would make the
        // store fail.
        if (!IsNull(f.Value()) || m_dd->AdoFieldIsNullable(f, m_tableName))
            continue;
        if (IsTextType(f.Type()))
            m_dd->SetFieldValue(f, Variant(QString::fromLatin1(DataItemRules::kStandIn)), true);
        else
            m_dd->SetFieldValue(f, Null(), false);
    }
    return placeholders;
}

RecordsetPtr ctlGridEditor::GetRowSuppFieldData(int row) const
{
    // Null means that the row has no classes to edit, and the dialog receives it as such.
    if (!m_supportClassification || !IsDataRow(row))
        return nullptr;
    return m_dd->GetSuppFieldData(m_tableName, RowSqlKey(row));
}

QString ctlGridEditor::ItemListParentEntity() const
{
    QString entity = m_entity;
    if (m_itemList && m_itemList->State() != 0 && !(m_itemList->IsBOF() && m_itemList->IsEOF())) {
        // The position of the item list changes here. Callers that still need their item have to
        // find it again.
        m_itemList->MoveFirst();
        entity = ddrs::Text(m_itemList, QStringLiteral("ParentEntity"));
    }
    return m_dd->EntityToDisplayName(entity);
}

RecordsetPtr ctlGridEditor::DialogItemList() const
{
    // With DisplayFields the dialog shows every item whose field name occurs in that text.
    // Without them it gets a copy of the host's list (the dialog closes the list it is given).
    if (!m_itemList || (m_displayFields.isEmpty() && !m_entity.isEmpty()))
        return nullptr;
    // A closed copy of the structure is opened and filled row by row, so the dialog can move
    // through its list and close it while the control keeps its own.
    RecordsetPtr items = modAdoUtilities::CloneRecordsetStructure(m_itemList);
    items->Open();
    for (m_itemList->MoveFirst(); !m_itemList->IsEOF(); m_itemList->MoveNext()) {
        if (!m_displayFields.isEmpty() && !m_displayFields.contains(ddrs::Text(m_itemList, QStringLiteral("FieldName"))))
            continue;
        items->AddNew();
        for (int i = 0; i < m_itemList->Fields().Count(); ++i)
            items->Fields(m_itemList->Fields(i).Name()).SetValue(m_itemList->Fields(i).Value());
        items->Update();
    }
    m_itemList->MoveFirst();
    // Moving to the first row is an error in an empty recordset, which arises when no item matches
    // DisplayFields.
    if (items->RecordCount() > 0)
        items->MoveFirst();
    return items;
}

void ctlGridEditor::Relist(const QString& selectKey)
{
    // With an empty key, or one that is no longer listed, the first row becomes current after the
    // rebuild.
    m_selection.clear();
    if (!selectKey.isEmpty())
        m_selection.insert(selectKey);
    // No current row: the rebuild keeps selectKey instead of saving the row that was current.
    ForgetCurrentRow();
    PopulateGridFromListView();
}

void ctlGridEditor::ForgetCurrentRow()
{
    // Quietly: the buttons are not turned off meanwhile, so a button with the focus (Up, Down,
    // Delete) keeps it, and the grid does not take it and with it a first row as its current one.
    const QSignalBlocker quiet(m_grdEditor);
    m_grdEditor->ClearCurrentRow();
}

void ctlGridEditor::ConfigureRowDialog(frmRecordEditor& form, const QString& okCaption, const RecordsetPtr& record,
                                       const RecordsetPtr& suppFieldData, bool readOnly) const
{
    form.SetDD_Dsp(m_dd);
    form.SetAccessRights(m_accessRights);
    // Without an entity the dialog is described by the item list alone, which DialogItemList then
    // supplies.
    if (!m_entity.isEmpty())
        form.SetEntity(m_entity);
    form.SetActionMgr(m_actionMgr);
    form.SetDataRecordTableName(m_tableName);
    form.SetLogicalRecordName(m_logicalRecordName);
    form.SetSupportNulls(m_supportNulls);
    form.SetAllowTopSecret(m_allowTopSecret);
    if (RecordsetPtr items = DialogItemList())
        form.SetItemList(items);
    form.SetOKButtonCaption(okCaption);
    form.SetDataRecord(record);
    form.SetSupportClassification(m_supportClassification);
    form.SetSuppFieldData(suppFieldData);
    form.SetReadOnly(readOnly);
    form.SetSupportHiding(m_supportHiding);
    form.SetSupportDisabling(m_supportDisabling);
    form.SetSupportBolding(m_supportBolding);
    // The name set by the host wins; otherwise the display name of the items' parent entity is
    // used. A read-only dialog starts with "Display", a writable one with "Edit".
    form.SetTitle((readOnly ? QStringLiteral("Display ") : QStringLiteral("Edit ")) +
                  (m_rowName.isEmpty() ? ItemListParentEntity() : m_rowName));
}

// True means that the user confirmed the dialog. It is also returned when the store then refused
// or failed, so it does not tell that the row was written.
bool ctlGridEditor::ModifyRow()
{
    const int row = m_grdEditor->Row();
    if (!IsDataRow(row))
        return false;
    if (m_memoryMode)
        return ModifyMemoryRow(row);
    bool result = false;
    CWaitCursor wait;
    wait.SetCursor(11);
    try {
        const QString rowKey = RowSqlKey(row);
        // Another program may have deleted the row (with its record) since it was listed: news
        // for the user, not an error of the editor. One changed opens as it is stored now.
        RecordsetPtr record = GetRowRecord(row);
        if (record->IsEOF()) {
            record->Close();
            wait.Restore();
            RefuseRow(ListedRows::State::Gone, ListedRows::Use::Open, row);
            return false;
        }
        // The dialog's reading of the row, which its store must still find.
        const ListedRows::Row asRead = ListedRows::RowAsRead(m_tableName, record, m_keyFields);
        const QString lrKey = LogicalRecordSqlKeyOf(rowKey);
        frmRecordEditor form(this);
        ConfigureRowDialog(form, QStringLiteral("&Save"), record, GetRowSuppFieldData(row),
                           m_readOnly || !HasWriteAccess());
        form.SetSqlKey(rowKey);
        form.SetLogicalRecordSqlKey(lrKey);
        GuardRowKey(form, rowKey, {});
        form.Setup();
        wait.Restore();
        Dialogs().RunModal(&form);
        // After a cancel the live record is simply let go, and nothing of the edit is stored.
        if (form.Canceled()) {
            // The dialog may have refused a store over another program's: the list shows theirs.
            RelistIfChangedElsewhere(asRead, rowKey, row);
            UpdateButtons();
            return false;
        }
        result = true;
        m_recordChanged = true;
        wait.SetCursor(11);
        RecordStoreRequest r;
        r.dd = m_dd;
        r.dataRecord = form.DataRecord();
        r.suppFieldData = form.SuppFieldData();
        r.supportClassification = form.SupportClassification();
        r.entity = form.Entity();
        r.tableName = m_tableName;
        r.logicalRecordName = m_logicalRecordName;
        r.logicalRecordSqlKey = lrKey;
        r.sqlKey = rowKey;
        r.recordChanged = form.RecordChanged();
        // The record differs, but not through the user: the dialog only filled in defaults. Store
        // then writes the row alone or drops the values.
        r.filledOnly = r.recordChanged && !form.Editor()->ChangedByUser();
        r.classificationChanged = form.ClassificationChanged();
        r.readOnly = form.ReadOnly();
        r.accessRights = m_accessRights;
        r.readTimestamp = form.Editor()->ReadTimestamp();
        ListedRows::State rowState = ListedRows::State::AsRead;
        r.readRow = asRead;
        // With this pointer set, Store leaves the message about a changed or deleted row to this
        // method, which can show the list anew as well.
        r.readRowState = &rowState;
        const bool changed = r.recordChanged || r.classificationChanged;
        // If the user changed the key from 5 to 6, the row has to be selected under 6 after the
        // list is read again; the old key would no longer match a row.
        const QString newKey = changed ? RecordSqlKey(r.dataRecord) : rowKey;
        RecordStoreServices services;
        services.dd = m_dd;
        services.actionMgr = m_actionMgr;
        if (!RecordEditorStore::Store(r, services)) {
            wait.Restore();
            if (rowState == ListedRows::State::AsRead)
                return result;   // the store showed its message; nothing was written
            // Nothing was written. Only values the showing filled in are dropped without a word.
            if (RecordEditorStore::RowOnly(r))
                RelistIfChangedElsewhere(asRead, rowKey, row);
            else
                RefuseRow(rowState, ListedRows::Use::Store, row);
            UpdateButtons();
            return result;
        }
        // The row may have a new key, a new place in the sort order or may no longer pass the
        // filter, so the whole list is read again.
        Relist(newKey);
        const int current = m_grdEditor->Row();
        if (IsDataRow(current)) {
            // Hosts get the row as it is stored now, not the dialog's record. A host that changes
            // it sets "again", and the list is read once more under the key the row then has.
            RecordsetPtr shown = GetRowRecord(current);
            RecordsetPtr supp = GetRowSuppFieldData(current);
            bool again = false;
            wait.Restore();
            emit RowModified(shown, supp, again);
            wait.SetCursor(11);
            if (again)
                Relist(RecordSqlKey(shown));
        }
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("ModifyRow"), db::ReasonOf(e), true);
    }
    UpdateButtons();
    return result;
}

bool ctlGridEditor::AddRow()
{
    if (m_memoryMode)
        return AddMemoryRow();
    // The flag is set before the attempt, so it stays set even if the new row cannot be stored.
    m_recordChanged = true;
    try {
        QString message;
        RecordsetPtr record = NewRowRecord(message);
        QString key;
        RecordStoreServices services;
        services.dd = m_dd;
        services.actionMgr = m_actionMgr;
        bool gone = false;
        if (!GridEditorStore::StoreNewRow(Target(), record, nullptr, false, key, message, &services, &gone)) {
            ShowStoreRefusal(QStringLiteral("AddRow"), message, gone);
            return false;
        }
        // The key from the store is in the dictionary's form; where rows are listed by name fields
        // it has to be replaced by one in the list's form.
        if (m_keysByNameFields)
            key = RecordSqlKey(record);
        record->Close();
        Relist(key);
        const int row = m_grdEditor->Row();
        // Only when a host changed the new row is a second reading needed.
        if (IsDataRow(row) && StoreHostChangesOfAddedRow(row))
            Relist(key);
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("AddRow"), db::ReasonOf(e), false);
        return false;
    }
    UpdateButtons();
    return true;
}

bool ctlGridEditor::StoreHostChangesOfAddedRow(int row)
{
    RecordsetPtr shown = GetRowRecord(row);
    RecordsetPtr supp = GetRowSuppFieldData(row);
    bool changed = false;
    // The flag starts as false and a host sets it after changing either recordset. Unless it is
    // set, whatever is pending in them is not written here.
    emit RowAdded(shown, supp, changed);
    if (!changed)
        return false;
    // An editor that already called Update itself has nothing pending, and the row is then not
    // updated again.
    if (shown->EditMode() != db::adEditNone)
        shown->Update();
    if (supp)
        supp->UpdateBatch();
    return true;
}

void ctlGridEditor::NewRow()
{
    if (m_memoryMode) {
        NewMemoryRow();
        return;
    }
    // The new row lives in the dialog only; confirming stores it with its classes as one
    // transaction, cancelling leaves the database (and the record's timestamp) untouched.
    CWaitCursor wait;
    wait.SetCursor(11);
    try {
        QString message;
        QStringList placeholders;
        // Fetching the record reserves its generated keys, and the dialog shows the filled-in
        // values. The row itself is still only pending.
        RecordsetPtr record = NewRowRecord(message, &placeholders);
        const QString rowKey = m_dd->MakeSqlKey(m_tableName, record);
        // Rows listed together share their parent record, whose approval decides for the new one.
        bool writable = !m_readOnly && m_allowAdd;
        // An empty list has no neighbour to judge by, and the question is then asked without a
        // record key.
        if (writable && IsDataRow(m_grdEditor->Row()))
            writable = HasWriteAccess();
        else if (writable)
            writable = GridEditorStore::MayWrite(Target(), QString());
        frmRecordEditor form(this);
        // The classes of a row that is not stored yet have a recordset of their own, which is
        // written together with the row.
        RecordsetPtr supp = m_supportClassification ? GridEditorStore::NewRowSuppFieldData(Target()) : nullptr;
        ConfigureRowDialog(form, QStringLiteral("&Save"), record, supp, !writable);
        form.SetSqlKey(rowKey);
        form.SetLogicalRecordSqlKey(GridEditorStore::NewRowLogicalRecordSqlKey(Target(), record, rowKey));
        GuardRowKey(form, QString(), placeholders);
        form.Setup();
        wait.Restore();
        Dialogs().RunModal(&form);
        if (form.Canceled() || !writable) {
            // Both pending parts are given up: the added row and the classes entered for it. A
            // dialog that was opened without write access ends here too, however it was closed.
            if (record->EditMode() != db::adEditNone)
                record->CancelUpdate();
            if (supp)
                supp->CancelBatch();
            return;
        }
        wait.SetCursor(11);
        RecordStoreServices services;
        services.dd = m_dd;
        services.actionMgr = m_actionMgr;
        QString key;
        bool gone = false;
        if (!GridEditorStore::StoreNewRow(Target(), form.DataRecord(), form.SuppFieldData(),
                                          form.ClassificationChanged(), key, message, &services, &gone)) {
            ShowStoreRefusal(QStringLiteral("AddRow"), message, gone);
            return;
        }
        if (m_keysByNameFields)
            key = RecordSqlKey(form.DataRecord());
        // Set after the store, so a cancelled or refused row does not count as a change.
        m_recordChanged = true;
        Relist(key);
        // The messages go out once the row is stored and listed, so windows that react by reading
        // the record find it.
        services.Broadcast(QStringLiteral("BroadcastLogicalRecordRenamed"), m_logicalRecordName,
                           LogicalRecordSqlKeyOf(key));
        services.Broadcast(QStringLiteral("HiClassification"), QString(), QString());
        const int row = m_grdEditor->Row();
        if (IsDataRow(row)) {
            wait.Restore();
            // A further listing follows if a host altered the row, because the one shown was read
            // before the host's change.
            if (StoreHostChangesOfAddedRow(row))
                Relist(key);
        }
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("AddRow"), db::ReasonOf(e), false);
    }
    UpdateButtons();
    m_lblRecordCount->setText(QString::number(RecordCount()) + QStringLiteral(" rows"));
}

void ctlGridEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
}

// Places all the children from the current size and flags, from top to bottom: title row, buttons
// and grid, then the finder. Each position builds on those set before it, so the order of the
// blocks matters. Widths and positions are kept at 0 or above, which covers a control that is too
// small for its contents.
void ctlGridEditor::Layout()
{
    const int gap = Px(120);
    const int W = width();
    const int H = height();
    const QFontMetrics fm(font());
    const bool add = m_allowAdd, modify = m_allowModify, del = m_allowDelete;
    const bool ordered = !m_ordinalField.isEmpty() && !m_readOnly;
    // 1-4: finder height, then the title row.
    const int F = m_showFinder ? m_txtFind->height() + gap : 0;
    m_lblTitle->adjustSize();
    // F is the height kept for the finder, 0 without one. The title stands on the lower edge of
    // that strip, or at the very top.
    m_lblTitle->move(0, F ? qMax(F - m_lblTitle->height(), 0) : 0);
    m_lblTitle->setVisible(m_showTitle);
    m_lblRecordCount->adjustSize();
    m_lblRecordCount->move(m_showTitle ? m_lblTitle->geometry().right() + 1 + gap : 0, m_lblTitle->y());
    m_lblRecordCount->setVisible(m_showRecordCount);
    m_chkWordWrap->resize(fm.horizontalAdvance(m_chkWordWrap->text()) + Px(400), m_chkWordWrap->sizeHint().height());
    // Title, count and word-wrap box stand in one row, each behind the nearest one shown before
    // it; with nothing before it, an element moves to the left edge.
    m_chkWordWrap->move(m_showRecordCount ? m_lblRecordCount->geometry().right() + 1 + gap
                        : m_showTitle    ? m_lblTitle->geometry().right() + 1 + gap
                                         : 0,
                        m_lblTitle->y());
    m_chkWordWrap->setVisible(m_showWordWrap);
    // 5: buttons and grid.
    QWidget* big[5] = {m_cmdAddBig, m_cmdModifyBig, m_cmdDeleteBig, m_cmdUpBig, m_cmdDownBig};
    QWidget* smallButtons[5] = {m_small[0], m_small[1], m_small[2], m_small[3], m_small[4]};
    const bool shown[5] = {add, modify, del, ordered, ordered};
    // Just one of the two button sets can be visible, and in it the buttons whose right is given.
    // Up and Down also need an ordinal field and a writable control.
    for (int i = 0; i < 5; ++i) {
        big[i]->setVisible(!m_smallButtons && shown[i]);
        smallButtons[i]->setVisible(m_smallButtons && shown[i]);
    }
    QWidget** b = m_smallButtons ? smallButtons : big;
    auto right = [](QWidget* w) { return w->x() + w->width(); };
    auto bottom = [](QWidget* w) { return w->y() + w->height(); };
    const int titleRowBottom = (m_showWordWrap || m_showRecordCount) ? bottom(m_chkWordWrap) : 0;
    QRect grid;
    if (m_smallButtons && !m_buttonsRight) {
        // The small buttons share the title row and are set from the right edge inwards. With a
        // width of 600, buttons of 20 and a gap of 8, Delete stands at 580, Modify at 552 and New
        // at 524.
        const int top = m_chkWordWrap->y();
        b[2]->move(qMax(W - b[2]->width(), 0), top);
        b[1]->move(del ? qMax(b[2]->x() - gap - b[1]->width(), 0) : b[2]->x(), top);
        // New keeps its distance from the nearest visible button. If Modify and Delete are both
        // hidden, it takes the place at the right edge.
        QWidget* a = modify ? b[1] : (del ? b[2] : nullptr);
        b[0]->move(a ? qMax(a->x() - gap - b[0]->width(), 0) : b[2]->x(), top);
        b[3 + 1]->move(qMax(b[0]->x() - gap - b[4]->width(), 0), top);
        b[3]->move(qMax(b[4]->x() - gap - b[3]->width(), 0), top);
        const int gridTop = bottom(b[2]);
        grid = QRect(m_grdEditor->x(), gridTop, W, qMax(H - gridTop, 0));
    } else if (m_buttonsRight) {
        const int gridTop = titleRowBottom;
        // The grid gives up one button's width and two gaps, one on each side of the button
        // column.
        grid = QRect(m_grdEditor->x(), gridTop, qMax(W - gap - b[0]->width() - gap, 0), qMax(H - gridTop, 0));
        b[0]->move(grid.x() + grid.width() + gap, gridTop);
        // A hidden button leaves no hole: the next one takes its position. Without New, for
        // instance, Modify starts at the top of the column.
        b[1]->move(b[0]->x(), add ? bottom(b[0]) + gap : b[0]->y());
        b[2]->move(b[0]->x(), modify ? bottom(b[1]) + gap : b[1]->y());
        b[3]->move(b[0]->x(), del ? bottom(b[2]) + gap : b[2]->y());
        b[4]->move(b[0]->x(), bottom(b[3]) + gap);
    } else {
        // The buttons stand along the lower edge, left to right, and close up in the same way.
        const int top = qMax(H - b[0]->height(), 0);
        b[0]->move(0, top);
        b[1]->move(add ? right(b[0]) + gap : b[0]->x(), top);
        b[2]->move(modify ? right(b[1]) + gap : b[1]->x(), top);
        b[3]->move(right(b[2]) + gap, top);
        b[4]->move(right(b[3]) + gap, top);
        const int gridTop = titleRowBottom;
        // A read-only control shows no buttons, so the grid may use the height kept for them.
        grid = QRect(m_grdEditor->x(), gridTop, W,
                     m_readOnly ? qMax(H - gridTop, 0) : qMax(H - gridTop - b[2]->height() - gap, 0));
    }
    m_grdEditor->setGeometry(grid);
    // 6-9: the finder.
    m_lblFind->adjustSize();
    // The last visible element of the title row sets where the finder begins, so each test
    // overwrites the one before.
    int findLeft = 0;
    if (m_showTitle)
        findLeft = right(m_lblTitle) + gap;
    if (m_showRecordCount)
        findLeft = right(m_lblRecordCount) + gap;
    if (m_showWordWrap)
        findLeft = right(m_chkWordWrap) + gap;
    m_lblFind->move(findLeft, qMax(F - m_lblFind->height() - gap, 0));
    m_cmdFindNext->resize(fm.horizontalAdvance(m_cmdFindNext->text()) + Px(200), m_cmdFindNext->height());
    // E is the right limit of the finder. Small buttons lower it to the left edge of the leftmost
    // one shown among New, Modify and Delete.
    int E = W;
    if (m_smallButtons) {
        if (add)
            E = m_small[0]->x() - gap;
        else if (modify)
            E = m_small[1]->x() - gap;
        else if (del)
            E = m_small[2]->x() - gap;
    }
    m_cmdFindNext->move(qMax(E - m_cmdFindNext->width(), 0), 0);
    m_cmdFindFirst->resize(fm.horizontalAdvance(m_cmdFindFirst->text()) + Px(200), m_cmdFindFirst->height());
    m_cmdFindFirst->move(qMax(m_cmdFindNext->x() - gap - m_cmdFindFirst->width(), 0), 0);
    m_txtFind->move(right(m_lblFind) + gap, 0);
    // The search box takes what is left between its label and the Find First button, down to a
    // width of 0.
    m_txtFind->resize(qMax(m_cmdFindFirst->x() - gap - m_txtFind->x(), 0), m_txtFind->height());
    for (QWidget* w : {static_cast<QWidget*>(m_lblFind), static_cast<QWidget*>(m_txtFind),
                       static_cast<QWidget*>(m_cmdFindFirst), static_cast<QWidget*>(m_cmdFindNext)})
        w->setVisible(m_showFinder);
    // 10: the grid fits its new width, and the current row stays in sight.
    if (!m_grdEditor->isHidden()) {
        // isHidden tells whether the grid itself was hidden, unlike isVisible, which is false as
        // well while the window has not been shown. The sizes are therefore right before the first
        // display.
        m_grdEditor->AutoSizeColumnsThenRows();
        if (IsDataRow(m_grdEditor->Row()))
            m_grdEditor->ShowCell(m_grdEditor->Row(), qMax(m_grdEditor->Col(), 0));
    }
}

// ---- Memory mode ----------------------------------------------------------------------------

void ctlGridEditor::GoToBookmark(const Variant& bookmark)
{
    // Anything that names no row is passed over, including the "-1" of RowSqlKey, and so are calls
    // in list mode.
    if (!m_memoryMode || !m_dataRecord || IsNull(bookmark) || IsEmpty(bookmark) || CStr(bookmark) == QLatin1String("-1"))
        return;
    // A recordset still on a row just deleted has no bookmark of its own: it is not on the row.
    bool there = false;
    try {
        there = !m_dataRecord->IsEOF() && !m_dataRecord->IsBOF() && m_dataRecord->Bookmark() == bookmark;
    } catch (const std::exception&) {
    }
    // A bookmark that no longer leads anywhere leaves the recordset where it is.
    try {
        // A recordset that is already on the row is not moved again.
        if (!there)
            m_dataRecord->SetBookmark(bookmark);
    } catch (const std::exception&) {
    }
}

void ctlGridEditor::PositionOn(int row)
{
    // A change goes to the row's own record or nowhere.
    const Variant mark = m_grdEditor->RowData(row);
    GoToBookmark(mark);
    // GoToBookmark keeps quiet when it cannot reach the row, so the position is compared here.
    // Without this test an edit or a deletion could hit whichever record happened to be current.
    if (m_dataRecord->IsEOF() || m_dataRecord->IsBOF() || !(m_dataRecord->Bookmark() == mark))
        throw std::runtime_error("The row's record is no longer in the rows shown.");
}

int ctlGridEditor::ClassOfCell(const RecordsetPtr& record, const QString& field) const
{
    // Level 1 is the answer for a field without a class of its own.
    if (m_cellClasses.isEmpty())
        return 1;
    // The line break separates key and field just as in PopulateGridFromDataRecord; both places
    // have to build this text alike.
    const QString key = m_dd->MakeSqlKey(m_tableName, record);
    return m_cellClasses.value(key + QLatin1Char('\n') + field, 1);
}

// The item list must already be on the column's item: its field name, control type and units are
// read from there.
QString ctlGridEditor::CellText(const RecordsetPtr& record)
{
    const QString field = ItemText("FieldName");
    const QString type = ItemText("ControlType").toUpper();
    if (record->Fields().IndexOf(field) < 0)
        return QString();
    if (type == QLatin1String("MEMOBOX")) {
        const Variant v = record->Fields(field).Value();
        return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
    }
    // The item's own data-entry control formats the value, in its display units.
    if (!m_hiddenItem) {
        // One hidden control serves all cells and is set up anew for each. As a child of the grid
        // it is destroyed with it.
        m_hiddenItem = new ctlGenericDataItem(m_grdEditor);
        m_hiddenItem->setObjectName(QStringLiteral("ctlGenericDataItem"));
        m_hiddenItem->hide();
    }
    m_hiddenItem->setControlType(type);
    // An item that cannot be set up for this record shows as an empty cell.
    if (!m_dd->SetupControl(m_hiddenItem, m_itemList, record, false, true))
        return QString();
    m_hiddenItem->setDefaultDisplayUnits(m_hiddenItem->DefaultDisplayUnits());
    return m_dd->GetControlTextAsShown(m_hiddenItem);
}

void ctlGridEditor::ShowRowValues(int row, const RecordsetPtr& record)
{
    // Makes the row current as a side effect, on which AddMemoryRow's callers rely when they go on
    // with the current row.
    m_grdEditor->SetRow(row);
    for (int c = 0; c < m_grdEditor->Cols(); ++c) {
        const QString field = m_grdEditor->ColKey(c);
        if (!FindItem(field))
            continue;
        m_grdEditor->SetTextMatrix(row, c, CellText(record));
        // The text colour is more than display: GetRowRecord reads it back to tell which fields
        // are pending.
        const bool changed = record->Fields().IndexOf(field) >= 0 && modAdoUtilities::FieldChanged(record->Fields(field));
        m_grdEditor->SetCell(FlexGrid::CellForeColor, row, c,
                             Variant(qint32(changed ? m_modifiedValidColor : m_unmodifiedColor)));
        if (m_supportClassification) {
            const int level = ClassOfCell(record, field);
            // The background is read back too, by EntityHighestClassificationIndex. Level 1 is
            // written as 0, which counts there as no colour.
            m_grdEditor->SetCell(FlexGrid::CellBackColor, row, c,
                                 Variant(level > 1 ? modKavloUtilities::ClassificationBackgroundColor(level) : 0));
        }
    }
    if (m_grdEditor->Cols() > 0)
        m_grdEditor->ShowCell(row, qMax(m_grdEditor->Col(), 0));
}

void ctlGridEditor::PopulateGridFromDataRecord()
{
    if (!m_dataRecord) {
        // The whole table, its changes kept pending in the recordset until its owner writes them.
        RecordsetPtr rs = modAdoUtilities::NewRecordset();
        rs->Open(m_tableName, m_connection, m_readOnly ? db::adOpenForwardOnly : db::adOpenKeyset,
                 m_readOnly ? db::adLockReadOnly : db::adLockBatchOptimistic, db::adCmdTable);
        m_dataRecord = rs;
    }
    // The classes of every listed field, by row key and field.
    m_cellClasses.clear();
    if (m_supportClassification) {
        RecordsetPtr supp = m_suppFieldData;
        if (!supp) {
            supp = modAdoUtilities::NewRecordset();
            supp->Open(QStringLiteral("select * from Field_Supp where TableName = ") + modAdoUtilities::SqlLiteral(Variant(m_tableName)),
                       m_connection, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
        }
        // The host's recordset is read through a clone, so it stays open and keeps its position;
        // one opened here is read directly. Closing "rows" is therefore right in both cases.
        RecordsetPtr rows = supp == m_suppFieldData ? supp->Clone() : supp;
        if (rows->State() != 0 && !(rows->IsBOF() && rows->IsEOF()))
            for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
                const QString key = ddrs::Text(rows, QStringLiteral("SqlKey")) + QLatin1Char('\n') +
                                    ddrs::Text(rows, QStringLiteral("FieldName"));
                // If a field has several class rows the highest counts: 2 and 3 give 3. A field
                // without any starts from 1.
                m_cellClasses[key] = qMax(m_cellClasses.value(key, 1), int(CLng(rows->Fields(QStringLiteral("Class")).Value())));
            }
        rows->Close();
    }
    const QStringList fields = m_displayFields.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    const bool hasRows = m_dataRecord->State() != 0 && !(m_dataRecord->IsBOF() && m_dataRecord->IsEOF());
    if (hasRows && !m_dataRecord->IsEOF() && !m_dataRecord->IsBOF()) {
        // The record the host left current becomes the selected row. Its bookmark has to be taken
        // now, as the sort and the loops below move the recordset.
        m_selection.insert(CStr(m_dataRecord->Bookmark()));
        // "Name|Size" becomes the sort text "Name, Size".
        if (!m_sortFields.isEmpty())
            m_dataRecord->SetSort(QString(m_sortFields).replace(QLatin1Char('|'), QStringLiteral(", ")));
    }
    m_grdEditor->SetRedraw(false);
    m_grdEditor->SetRows(m_grdEditor->FixedRows());
    QStringList columns;
    if (!fields.isEmpty()) {
        for (const QString& f : fields) {
            // A displayed field has to be an item of the entity, since the heading, the control
            // and the units come from it.
            if (!FindItem(f))
                throw std::runtime_error(("The field " + f + " is no item of the entity.").toStdString());
            columns << f;
        }
    } else {
        // Items of other tables in the entity's list have no value in these rows.
        for (m_itemList->MoveFirst(); !m_itemList->IsEOF(); m_itemList->MoveNext())
            if (m_dataRecord->Fields().IndexOf(ItemText("FieldName")) >= 0)
                columns << ItemText("FieldName");
    }
    m_grdEditor->SetCols(int(columns.size()));
    if (hasRows)
        m_dataRecord->MoveFirst();
    for (int c = 0; c < columns.size(); ++c) {
        // Puts the item list on the column's item for the ItemText calls that follow.
        FindItem(columns[c]);
        QString header = ItemText("Label");
        // Units columns name the units they show in.
        if (ItemText("ControlType").toUpper() == QLatin1String("STDUNITS2")) {
            // Called for its effect and not its text: it creates the hidden control and sets it up
            // for this item, so that the units can be asked for in the next line. The recordset
            // stands on its first row for this.
            CellText(m_dataRecord);
            header += QStringLiteral(" (") + m_hiddenItem->UnitsToAbbr(m_hiddenItem->Units()) + QLatin1Char(')');
        }
        m_grdEditor->SetTextMatrix(0, c, header);
        m_grdEditor->SetColKey(c, columns[c]);
    }
    // Each record adds one grid row, with its bookmark as RowData. That bookmark is what leads
    // from the grid back to the record later.
    if (m_dataRecord->State() != 0 && !(m_dataRecord->IsBOF() && m_dataRecord->IsEOF()))
        for (m_dataRecord->MoveFirst(); !m_dataRecord->IsEOF(); m_dataRecord->MoveNext()) {
            const int row = m_grdEditor->Rows();
            m_grdEditor->SetRows(row + 1);
            m_grdEditor->SetRowData(row, m_dataRecord->Bookmark());
            ShowRowValues(row, m_dataRecord);
        }
    m_grdEditor->SetEditable(FlexGrid::EditNone);
    m_grdEditor->SetSelectionMode(FlexGrid::SelectByRow);
    m_grdEditor->SetRedraw(true);
    m_lblRecordCount->setText(QString::number(RecordCount()) + QStringLiteral(" rows"));
    if (m_grdEditor->Cols() > 0)
        m_grdEditor->SetCol(0);
    m_itemList->MoveFirst();
    // The first row is the fallback when the remembered record is not among the rows.
    if (!RestoreSelection() && RecordCount() > 0)
        m_grdEditor->SetRow(m_grdEditor->FixedRows());
    // The fill leaves the recordset at its end; it is brought back to the record of the current
    // grid row, on which hosts may be looking.
    if (IsDataRow(m_grdEditor->Row()))
        GoToBookmark(m_grdEditor->RowData(m_grdEditor->Row()));
}

void ctlGridEditor::SimulateLostFocus()
{
    if (!m_memoryMode || !m_dataRecord)
        return;
    // Brings the recordset back to the row shown as current, in case something else has moved it
    // since.
    if (IsDataRow(m_grdEditor->Row()))
        GoToBookmark(m_grdEditor->RowData(m_grdEditor->Row()));
}

bool ctlGridEditor::MayWriteMemoryRow()
{
    if (!IsDataRow(m_grdEditor->Row()) || !m_dataRecord)
        return false;
    // The edit state and the approval are read from the recordset, so it has to stand on the
    // current row first.
    GoToBookmark(m_grdEditor->RowData(m_grdEditor->Row()));
    if (m_dataRecord->EditMode() == db::adEditDelete)
        return false;
    // A row that is still being added has never been stored, so no approval can protect it yet.
    if (m_dataRecord->EditMode() == db::adEditAdd)
        return true;
    // The entity's write roles; then the approval the row itself carries.
    if (!GridEditorStore::MayWrite(Target(), QString()))
        return false;
    if (m_accessRights && m_accessRights->IsCertifier())
        return true;
    // A table without an Approved field counts as unapproved, which leaves the decision to the
    // write roles alone.
    const QString approved = m_dataRecord->Fields().IndexOf(QStringLiteral("Approved")) >= 0
                                 ? ddrs::Text(m_dataRecord, QStringLiteral("Approved"))
                                 : QStringLiteral("Unapproved");
    return approved != QLatin1String("Approved");
}

bool ctlGridEditor::ModifyMemoryRow(int row)
{
    bool result = false;
    CWaitCursor wait;
    wait.SetCursor(11);
    try {
        frmRecordEditor form(this);
        // The dialog works on the copy made by GetRowRecord. If it is cancelled, m_dataRecord has
        // not been touched.
        ConfigureRowDialog(form, QStringLiteral("&OK"), GetRowRecord(row), nullptr, m_readOnly || !HasWriteAccess());
        GuardRowKey(form, RowSqlKey(row), {});
        form.Setup();
        wait.Restore();
        Dialogs().RunModal(&form);
        if (form.Canceled())
            return false;
        result = true;
        m_recordChanged = true;
        wait.SetCursor(11);
        // The recordset may have been moved while the dialog was open, so it is placed again, and
        // a lost record stops the store with an error.
        PositionOn(row);
        StoreMemoryRow(form.DataRecord());
        bool again = false;
        wait.Restore();
        emit RowModified(m_dataRecord, nullptr, again);
        wait.SetCursor(11);
        // Shown after the signal, so that changes a host made to the record appear in the grid as
        // well.
        ShowRowValues(row, m_dataRecord);
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("ModifyRow"), db::ReasonOf(e), true);
    }
    UpdateButtons();
    return result;
}

void ctlGridEditor::StoreMemoryRow(const RecordsetPtr& edited)
{
    // The edited values stay pending in the recordset, on a blank base, so the grid and a later
    // edit show them as changed.
    QStringList names;
    for (int i = 0; i < edited->Fields().Count(); ++i) {
        const db::Field& f = edited->Fields(i);
        if (m_dataRecord->Fields().IndexOf(f.Name()) < 0)
            continue;
        // A field is taken over if the dialog marked it as changed or if it differs from the
        // recordset. The first test keeps fields from an earlier edit among the changed ones, even
        // if their values are the same now.
        if (modAdoUtilities::FieldChanged(f) ||
            !modAdoUtilities::FieldValuesEqual(f, m_dataRecord->Fields(f.Name())))
            names << f.Name();
    }
    // For a value edited from 5 to 7, Null is written and settled by Update, and then 7 is set as
    // the pending value. Putting 7 in directly would leave out the blank base.
    for (const QString& name : names)
        m_dd->SetFieldValue(m_dataRecord->Fields(name), Null(), true);
    // A row that is still being added is not updated, so it stays in its add state;
    // MayWriteMemoryRow depends on that state.
    if (m_dataRecord->EditMode() != db::adEditAdd)
        m_dataRecord->Update();
    for (const QString& name : names)
        m_dataRecord->Fields(name).SetValue(edited->Fields(name).Value());
}

bool ctlGridEditor::AddMemoryRow()
{
    m_recordChanged = true;
    try {
        if (!m_dataRecord)
            throw std::runtime_error("No rows are shown.");
        if (m_dataRecord->State() != 0 && !(m_dataRecord->IsBOF() && m_dataRecord->IsEOF()))
            m_dataRecord->MoveLast();
        m_dataRecord->AddNew();
        FillNewRow(m_dataRecord);
        // The new row goes to the end of the grid, and its number is the old row count.
        const int row = m_grdEditor->Rows();
        m_grdEditor->SetRows(row + 1);
        m_grdEditor->SetRow(row);
        // The bookmark is attached before the values are shown, since the row is found again
        // through it from here on.
        m_grdEditor->SetRowData(row, m_dataRecord->Bookmark());
        ShowRowValues(row, m_dataRecord);
        m_lblRecordCount->setText(QString::number(RecordCount()) + QStringLiteral(" rows"));
        RecordsetPtr copy = GetRowRecord(row);
        bool changed = false;
        emit RowAdded(copy, nullptr, changed);
        if (changed) {
            if (copy->EditMode() != db::adEditNone)
                copy->Update();
            copy->UpdateBatch();
            ShowRowValues(row, m_dataRecord);
        }
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("AddRow"), db::ReasonOf(e), false);
        return false;
    }
    UpdateButtons();
    return true;
}

void ctlGridEditor::NewMemoryRow()
{
    // Kept because adding and deleting both set the flag; a new row given up again must not count
    // as a change.
    const bool recordChanged = m_recordChanged;
    QSet<QString> previous;
    if (IsDataRow(m_grdEditor->Row()))
        previous.insert(RowSqlKey(m_grdEditor->Row()));
    if (!AddMemoryRow())
        return;
    // The row is added first and edited afterwards. If the dialog is cancelled it is removed
    // again, and the earlier flag and selection are put back.
    if (ModifyMemoryRow(m_grdEditor->Row()))
        return;
    DeleteMemoryRow(m_grdEditor->Row());
    m_recordChanged = recordChanged;
    m_selection = previous;
    RestoreSelection();
    UpdateButtons();
}

void ctlGridEditor::DeleteMemoryRow(int row)
{
    m_recordChanged = true;
    CWaitCursor wait;
    wait.SetCursor(11);
    try {
        // An unreachable record throws here, before hosts are told and before anything is deleted.
        PositionOn(row);
        wait.Restore();
        // Hosts are told while the recordset is still on the row and its values can be read.
        emit RowDeleted(m_dataRecord);
        wait.SetCursor(11);
        m_dataRecord->Delete();
        m_dataRecord->Update();
        m_grdEditor->RemoveItem(row);
        // Of the rows 1 to 4, deleting 2 makes the former row 3 current, which is now number 2;
        // deleting 4 steps back to 3. After the last remaining row no row is current.
        if (!IsDataRow(row))
            --row;
        if (IsDataRow(row)) {
            m_grdEditor->SetRow(row);
            m_grdEditor->ShowCell(row, qMax(m_grdEditor->Col(), 0));
            GoToBookmark(m_grdEditor->RowData(row));
        }
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("DeleteRow"), db::ReasonOf(e), false);
    }
    UpdateButtons();
    m_lblRecordCount->setText(QString::number(RecordCount()) + QStringLiteral(" rows"));
}

// ---- Classification summary -------------------------------------------------------------------

int ctlGridEditor::EntityHighestClassificationIndex() const
{
    // Works from the cells' background colours and not from the class data, so it holds for what
    // the grid shows at the moment. An empty grid gives 1.
    int highest = 1;
    for (int r = m_grdEditor->FixedRows(); r < m_grdEditor->Rows(); ++r)
        for (int c = m_grdEditor->FixedCols(); c < m_grdEditor->Cols(); ++c) {
            const qint32 color = qint32(CLng(m_grdEditor->Cell(FlexGrid::CellBackColor, r, c)));
            // Only levels above the highest found so far are tried, from 4 downwards; once 4 is
            // reached the remaining cells are no longer compared.
            for (int level = 4; level > highest; --level)
                if (color != 0 && color == modKavloUtilities::ClassificationBackgroundColor(level)) {
                    highest = level;
                    break;
                }
        }
    return highest;
}

QString ctlGridEditor::EntityHighestClassification() const
{
    return ClassificationLetters::LetterOfLevel(EntityHighestClassificationIndex());
}

bool ctlGridEditor::ClassificationChanged()
{
    if (!m_supportClassification)
        return false;
    // Asks the grid anew at each call and compares with the level noted by ShowRecord. Raising one
    // cell from 2 to 3 while another already has 3 changes nothing here.
    m_currentClass = EntityHighestClassificationIndex();
    return m_currentClass != m_initialClass;
}

// ---- Dictionary editing and the mouse ---------------------------------------------------------

void ctlGridEditor::OnGridBeforeMouseDown(int button, int shift, bool& cancel)
{
    // Alt with the right button belongs to dictionary editing alone: the row stays as it is.
    if (button != 2 || !(shift & 4))
        return;
    // The click is taken away from the grid even when the user may not edit the dictionary.
    cancel = true;
    if (modKavloUtilities::AllowEditDictionary() && m_dd)
        EditDictionary();
}

void ctlGridEditor::EditDictionary()
{
    try {
        RecordsetPtr row = m_configName.isEmpty() ? nullptr : m_dd->GetGridEditorPickListInfo(m_configName);
        m_dd->DisplayDictionary(row, QStringLiteral("DD_Dsp_GridEditorPickList"));
        // The dictionary window may have closed the row already.
        if (row && row->State() != 0)
            row->Close();
        // The configuration itself may have been edited, so it is applied again before the rows
        // are shown.
        SetConfigName(m_configName);
        ShowRecord();
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("grdEditor_MouseDown"), db::ReasonOf(e), false);
    }
}

void ctlGridEditor::OnGridMouseDown(int button)
{
    Q_UNUSED(button);
    const int row = m_grdEditor->MouseRow();
    if (!IsDataRow(row))
        return;
    // The clicked row becomes current whichever button was pressed, so the buttons and a menu act
    // on the row under the mouse.
    if (m_grdEditor->Row() != row)
        m_grdEditor->SetRow(row);
    if (m_memoryMode)
        GoToBookmark(m_grdEditor->RowData(row));
    UpdateButtons();
}

// ---- Stored properties ------------------------------------------------------------------------

namespace {

struct StoredDefault {
    // The name under which the value is stored; ReadProperties and WriteProperties find the
    // matching property by this text.
    const char* name;
    // Serves as the default and also fixes the type: ReadProperties chooses its branch by it, with
    // colours as 64-bit integers.
    Variant value;
};

QList<StoredDefault> StoredDefaults(const QFont& ambient)
{
    // Shared by reading and writing, so both use the same names and defaults. The font's default
    // is whatever the host uses, and it is passed in for that reason.
    return {{"UnclassifiedColor", Variant(qint64(0xFFFFFF))},  {"ConfidentialColor", Variant(qint64(0xC0FFFF))},
            {"SecretColor", Variant(qint64(0xC0C0FF))},        {"TopSecretColor", Variant(qint64(0xFFFFC0))},
            {"UnmodifiedColor", Variant(qint64(0x80000008))}, {"ModifiedValidColor", Variant(qint64(0xFF0000))},
            {"AllowTopSecret", Variant(false)},               {"Title", Variant(QString())},
            {"ShowTitle", Variant(false)},                    {"WordWrap", Variant(true)},
            {"ShowWordWrap", Variant(true)},                  {"SmallButtons", Variant(false)},
            {"ShowRecordCount", Variant(true)},               {"ShowFinder", Variant(false)},
            {"AllowAdd", Variant(false)},                     {"AllowModify", Variant(false)},
            {"AllowDelete", Variant(false)},                  {"Font", Variant(ambient)},
            {"Enabled", Variant(true)}};
}

}  // namespace

void ctlGridEditor::InitProperties()
{
    // The members are set directly, so apart from the font the host is not told of changes, and
    // one Layout at the end is enough.
    m_unmodifiedColor = 0x80000008u;
    m_modifiedValidColor = 0xFF0000u;
    m_supportNulls = true;
    m_supportClassification = m_allowTopSecret = m_supportHiding = m_supportDisabling = false;
    m_supportBolding = true;
    m_grdEditor->SetWordWrap(true);
    m_chkWordWrap->setChecked(true);
    m_showWordWrap = true;
    m_showTitle = m_smallButtons = false;
    m_showRecordCount = true;
    m_showFinder = false;
    // A new control starts without rights and therefore read-only, in line with the rule in
    // SetRight.
    m_allowAdd = m_allowModify = m_allowDelete = false;
    m_readOnly = true;
    // A new instance has no title of its own, so none is stored for it.
    m_lblTitle->setText(QString());
    if (m_host && m_host->AmbientFont().isValid())
        SetFont(m_host->AmbientFont().value<QFont>());
    Layout();
}

void ctlGridEditor::ReadProperties(const PropertyBag& bag)
{
    const QFont ambient = m_host && m_host->AmbientFont().isValid() ? m_host->AmbientFont().value<QFont>() : font();
    for (const StoredDefault& d : StoredDefaults(ambient)) {
        const Variant v = bag.ReadProperty(QString::fromLatin1(d.name), d.value);
        const QString name = QString::fromLatin1(d.name);
        // A value that cannot be read keeps what the instance has.
        const int type = d.value.metaType().id();
        // The default's type decides what is accepted. A text stored for a yes/no property that
        // cannot be converted is passed over; for the title any valid value is taken as text.
        if (!v.isValid() || (type != QMetaType::QString && !v.canConvert(d.value.metaType())))
            continue;
        bool ok = true;
        if (type == QMetaType::LongLong) {
            const qint64 color = v.toLongLong(&ok);
            // A text can count as convertible and still hold no number, so the result of the
            // conversion is tested as well.
            if (!ok)
                continue;
            const quint32 c = quint32(color);
            // The last branch takes any colour name not listed before it, and the chain for the
            // yes/no values ends the same way with Enabled. A property added to StoredDefaults
            // needs a branch of its own here.
            if (name == QLatin1String("UnclassifiedColor")) SetUnclassifiedColor(c);
            else if (name == QLatin1String("ConfidentialColor")) SetConfidentialColor(c);
            else if (name == QLatin1String("SecretColor")) SetSecretColor(c);
            else if (name == QLatin1String("TopSecretColor")) SetTopSecretColor(c);
            else if (name == QLatin1String("UnmodifiedColor")) SetUnmodifiedColor(c);
            else SetModifiedValidColor(c);
        } else if (type == QMetaType::Bool) {
            const bool b = v.toBool();
            if (name == QLatin1String("AllowTopSecret")) SetAllowTopSecret(b);
            else if (name == QLatin1String("ShowTitle")) SetShowTitle(b);
            else if (name == QLatin1String("WordWrap")) SetWordWrap(b);
            else if (name == QLatin1String("ShowWordWrap")) SetShowWordWrap(b);
            else if (name == QLatin1String("SmallButtons")) SetSmallButtons(b);
            else if (name == QLatin1String("ShowRecordCount")) SetShowRecordCount(b);
            else if (name == QLatin1String("ShowFinder")) SetShowFinder(b);
            else if (name == QLatin1String("AllowAdd")) SetAllowAdd(b);
            else if (name == QLatin1String("AllowModify")) SetAllowModify(b);
            else if (name == QLatin1String("AllowDelete")) SetAllowDelete(b);
            else SetEnabled(b);
        } else if (type == QMetaType::QFont) {
            SetFont(v.value<QFont>());
        } else {
            SetTitle(v.toString());
        }
    }
}

void ctlGridEditor::WriteProperties(PropertyBag& bag) const
{
    const QFont ambient = m_host && m_host->AmbientFont().isValid() ? m_host->AmbientFont().value<QFont>() : font();
    // Has to hold an entry for each name in StoredDefaults; a name missing here would be written
    // as an invalid value. The colours are widened to 64 bits, the type their defaults have.
    const QHash<QString, Variant> values{
        {"UnclassifiedColor", Variant(qint64(m_classColors[0]))}, {"ConfidentialColor", Variant(qint64(m_classColors[1]))},
        {"SecretColor", Variant(qint64(m_classColors[2]))},       {"TopSecretColor", Variant(qint64(m_classColors[3]))},
        {"UnmodifiedColor", Variant(qint64(m_unmodifiedColor))},  {"ModifiedValidColor", Variant(qint64(m_modifiedValidColor))},
        {"AllowTopSecret", Variant(m_allowTopSecret)},            {"Title", Variant(Title())},
        {"ShowTitle", Variant(m_showTitle)},                      {"WordWrap", Variant(WordWrap())},
        {"ShowWordWrap", Variant(m_showWordWrap)},                {"SmallButtons", Variant(m_smallButtons)},
        {"ShowRecordCount", Variant(m_showRecordCount)},          {"ShowFinder", Variant(m_showFinder)},
        {"AllowAdd", Variant(m_allowAdd)},                        {"AllowModify", Variant(m_allowModify)},
        {"AllowDelete", Variant(m_allowDelete)},                  {"Font", Variant(Font())},
        {"Enabled", Variant(isEnabled())}};
    // Each value is handed over with its default, so the bag can compare the two.
    for (const StoredDefault& d : StoredDefaults(ambient))
        bag.WriteProperty(QString::fromLatin1(d.name), values.value(QString::fromLatin1(d.name)), d.value);
}
