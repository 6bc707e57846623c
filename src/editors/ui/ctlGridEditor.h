#pragma once
// The rows of one table in a grid. In list mode they come through a dictionary list view: one
// SELECT whose derived columns the database computes, bound to the grid; a listing keeps the row
// that was current (by its SqlKey) across sorts and re-listings, and every add, modify, delete
// and move is written at once, each as one transaction behind the write check (a new row reaches
// the database only when its record editor is confirmed). In memory mode the rows are those of a
// recordset (the host's DataRecord, or the whole table opened for pending changes), the columns
// the entity's items, and every row operation changes that recordset only.
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/propbag/PropertyBag.h"
#include "shared/ListedRows.h"

class FlexGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RecordsetDataSource;
class QHBoxLayout;
class QToolButton;
class QKeyEvent;
class clsAccessRights;
class clsActionMgr;
class clsDD_Dsp;
class ctlGenericDataItem;
class frmRecordEditor;

namespace GridEditorStore {
struct Target;
}
using GridEditorStoreTarget = GridEditorStore::Target;

class ctlGridEditor : public QWidget, public StoredProperties
{
    Q_OBJECT
    // The program-wide state colours reach the editor as they reach the data controls.
    Q_PROPERTY(uint UnmodifiedColor READ UnmodifiedColor WRITE SetUnmodifiedColor)
    Q_PROPERTY(uint ModifiedValidColor READ ModifiedValidColor WRITE SetModifiedValidColor)

public:
    explicit ctlGridEditor(QWidget* parent = nullptr);
    ~ctlGridEditor() override;

    void SetConnection(const ConnectionPtr& c) { m_connection = c; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    void SetAccessRights(const clsAccessRights* r) { m_accessRights = r; }
    void SetActionMgr(clsActionMgr* m) { m_actionMgr = m; }
    void SetSupportClassification(bool v) { Store(m_supportClassification, v, "SupportClassification"); }
    bool SupportClassification() const { return m_supportClassification; }
    void SetEntity(const QString& entity);
    QString Entity() const { return m_entity; }
    void SetListViewName(const QString& v) { m_listViewName = v; }
    QString ListViewName() const { return m_listViewName; }
    void SetFilterFields(const QString& v) { m_filterFields = v; }
    void SetFilter(const QString& v) { m_filter = v; }
    QString Filter() const { return m_filter; }
    void SetDistinct(bool v) { m_distinct = v; }
    void SetOrdinalField(const QString& v) { m_ordinalField = v; }
    QString OrdinalField() const { return m_ordinalField; }
    void SetDisplayFields(const QString& v) { m_displayFields = v; }
    void SetSortFields(const QString& v) { m_sortFields = v; }
    void SetMinimumRows(int v) { m_minimumRows = v; }

    void SetReadOnly(bool readOnly);
    bool ReadOnly() const { return m_readOnly; }
    void SetAllowAdd(bool v) { SetRight(m_allowAdd, v, "AllowAdd"); }
    void SetAllowModify(bool v) { SetRight(m_allowModify, v, "AllowModify"); }
    void SetAllowDelete(bool v) { SetRight(m_allowDelete, v, "AllowDelete"); }
    bool AllowAdd() const { return m_allowAdd; }
    bool AllowModify() const { return m_allowModify; }
    bool AllowDelete() const { return m_allowDelete; }
    void SetSmallButtons(bool v) { Store(m_smallButtons, v, "SmallButtons", true); }
    bool SmallButtons() const { return m_smallButtons; }
    void SetButtonsRight(bool v) { m_buttonsRight = v; }
    bool ButtonsRight() const { return m_buttonsRight; }
    void SetShowTitle(bool v) { m_showTitle = v; }
    bool ShowTitle() const { return m_showTitle; }
    void SetTitle(const QString& title);
    QString Title() const;
    // What one row is called in the title of its dialog ("Edit " + it); empty: the name of the
    // entity its items belong to.
    void SetRowName(const QString& name) { m_rowName = name; }
    // A further check of a row in its dialog before the dialog closes, from the host: the row as
    // edited and the key of the row it is (RowSqlKey; empty for a new row of a list). False with
    // the message keeps the dialog open with everything typed, at the item `field` names.
    using RowCheck =
        std::function<bool(const RecordsetPtr& edited, const QString& rowKey, QString& message, QString& field)>;
    void SetRowCheck(RowCheck check) { m_rowCheck = std::move(check); }
    void SetShowRecordCount(bool v) { Store(m_showRecordCount, v, "ShowRecordCount", true); }
    bool ShowRecordCount() const { return m_showRecordCount; }
    void SetShowFinder(bool v) { Store(m_showFinder, v, "ShowFinder", true); }
    bool ShowFinder() const { return m_showFinder; }
    bool ShowWordWrap() const { return m_showWordWrap; }
    bool WordWrap() const;
    int MinimumRows() const { return m_minimumRows; }
    // Also the dictionary's own setting, which outlives this control.
    void SetSupportNulls(bool v);
    bool SupportNulls() const { return m_supportNulls; }
    void SetAllowTopSecret(bool v) { Store(m_allowTopSecret, v, "AllowTopSecret"); }
    bool AllowTopSecret() const { return m_allowTopSecret; }
    QString FilterFields() const { return m_filterFields; }
    bool Distinct() const { return m_distinct; }
    QString DisplayFields() const { return m_displayFields; }
    clsDD_Dsp* DD_Dsp() const { return m_dd; }
    ConnectionPtr Connection() const { return m_connection; }
    const clsAccessRights* AccessRights() const { return m_accessRights; }
    clsActionMgr* ActionMgr() const { return m_actionMgr; }
    // The editor's own enabling: grid and buttons follow, the captions turn bold when disabled.
    void SetEnabled(bool enabled);
    void SetWordWrap(bool v);
    void SetShowWordWrap(bool v) { Store(m_showWordWrap, v, "ShowWordWrap", true); }
    void SetSupportBolding(bool v) { Store(m_supportBolding, v, "SupportBolding"); }
    void SetSupportDisabling(bool v) { Store(m_supportDisabling, v, "SupportDisabling"); }
    void SetSupportHiding(bool v) { Store(m_supportHiding, v, "SupportHiding"); }
    bool SupportBolding() const { return m_supportBolding; }
    bool SupportDisabling() const { return m_supportDisabling; }
    bool SupportHiding() const { return m_supportHiding; }
    bool Enabled() const { return isEnabled(); }

    // ---- memory mode ----
    void SetMemoryMode(bool v) { m_memoryMode = v; }
    bool MemoryMode() const { return m_memoryMode; }
    // Replaces the item list without loading anything (Entity loads it from the dictionary).
    void SetItemList(const RecordsetPtr& items) { m_itemList = items; }
    RecordsetPtr ItemList() const { return m_itemList; }
    // Memory mode: the rows shown. List mode: bound instead of the built SELECT.
    void SetDataRecord(const RecordsetPtr& rs) { m_dataRecord = rs; }
    RecordsetPtr DataRecord() const { return m_dataRecord; }
    void SetSuppFieldData(const RecordsetPtr& rs) { m_suppFieldData = rs; }
    RecordsetPtr SuppFieldData() const { return m_suppFieldData; }
    QString SortFields() const { return m_sortFields; }
    // Memory mode: DataRecord is put on the grid's current row.
    void SimulateLostFocus();
    void Browse(const QString&) {}
    QString SelText() const { return QString(); }
    void SetSelText(const QString&) {}
    // The dictionary's language; another code reloads the item list in it.
    QString LanguageCode() const;
    void SetLanguageCode(const QString& code);

    // ---- classification summary ----
    // The highest class (1 to 4) painted in the data cells.
    int EntityHighestClassificationIndex() const;
    QString EntityHighestClassification() const;
    // With classifications shown: whether the highest class differs from the listing's.
    bool ClassificationChanged();

    // ---- colours and font (OLE colours; 0x80000000 + index is a system colour) ----
    quint32 UnclassifiedColor() const { return m_classColors[0]; }
    quint32 ConfidentialColor() const { return m_classColors[1]; }
    quint32 SecretColor() const { return m_classColors[2]; }
    quint32 TopSecretColor() const { return m_classColors[3]; }
    void SetUnclassifiedColor(quint32 c) { SetClassColor(0, c, "UnclassifiedColor"); }
    void SetConfidentialColor(quint32 c) { SetClassColor(1, c, "ConfidentialColor"); }
    void SetSecretColor(quint32 c) { SetClassColor(2, c, "SecretColor"); }
    void SetTopSecretColor(quint32 c) { SetClassColor(3, c, "TopSecretColor"); }
    quint32 UnmodifiedColor() const { return m_unmodifiedColor; }
    quint32 ModifiedValidColor() const { return m_modifiedValidColor; }
    void SetUnmodifiedColor(quint32 c) { Store(m_unmodifiedColor, c, "UnmodifiedColor"); }
    void SetModifiedValidColor(quint32 c) { Store(m_modifiedValidColor, c, "ModifiedValidColor"); }
    QFont Font() const;
    void SetFont(const QFont& font);

    // ---- stored properties ----
    void SetPropertyHost(PropertyHost* host) { m_host = host; }
    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;

    // Applies the grid-editor configuration row of that name (a Null flag reads as False).
    void SetConfigName(const QString& name);
    QString ConfigName() const { return m_configName; }

    QString LogicalRecordName() const { return m_logicalRecordName; }
    QString DataRecordTableName() const { return m_tableName; }
    bool RecordChanged() const { return m_recordChanged; }
    int RecordCount() const;
    QString Version() const { return QStringLiteral("1.0_Qvn"); }
    FlexGrid* Grid() const { return m_grdEditor; }
    QLabel* RecordCountLabel() const { return m_lblRecordCount; }
    QPushButton* UpButton() const { return m_cmdUpBig; }
    QPushButton* DownButton() const { return m_cmdDownBig; }
    QPushButton* DeleteButton() const { return m_cmdDeleteBig; }
    QPushButton* AddButton() const { return m_cmdAddBig; }
    QPushButton* ModifyButton() const { return m_cmdModifyBig; }
    QToolButton* SmallButton(int i) const { return m_small[i]; }   // add, modify, delete, up, down
    QLineEdit* FindBox() const { return m_txtFind; }
    QPushButton* FindFirstButton() const { return m_cmdFindFirst; }
    QPushButton* FindNextButton() const { return m_cmdFindNext; }
    QLabel* TitleLabel() const { return m_lblTitle; }

    void Clear();
    void ShowRecord();
    // Preselects the row with this SqlKey at the next listing; a key held already throws VbError 457.
    void SetSelectedSqlKey(const QString& key);
    QString SelectedSqlKey() const;
    // In a pick: the chosen row (if any) is still stored. One that another user or program
    // deleted since the list was read is not handed back: the user is told, and the list is read
    // again. False then, and when the check itself failed (said too).
    bool PickedRowStored();
    void ClearSelectionBookmarks() { m_selection.clear(); }
    int GridRow() const;
    void SetGridRow(int row);
    bool IsDataRow(int row) const;
    // The row's key: in list mode its SqlKey from its key values, in memory mode its record's
    // bookmark as text; "-1" for no data row.
    QString RowSqlKey(int row) const;
    // The key of a row of the table by which the list names it.
    QString RecordSqlKey(const RecordsetPtr& record) const;

    // List mode: the row's record on the data connection (keyset, optimistic). Memory mode: a
    // one-row copy whose fields changed in the grid are pending changes.
    RecordsetPtr GetRowRecord(int row);
    // The user may change the current row: not read-only, certifier or the entity's write roles,
    // and the record not approved.
    bool HasWriteAccess();

    bool MoveRow(int direction);
    void DeleteRow();
    // Opens the current row in the record editor dialog and stores it when confirmed; True when
    // the dialog was confirmed.
    bool ModifyRow();
    // Adds and stores a row with generated keys, the parent's values from the filters and the
    // fixed defaults; True when it was added.
    bool AddRow();
    // A new row in the record editor dialog; written (as one transaction) only when confirmed.
    void NewRow();
    // The row of the first cell from the start (or after the current row) whose text holds the
    // upper-cased text; the current row, after a beep, when none does.
    int FindText(const QString& text, bool fromStart);
    // The ordinal a new row gets: one more than the largest shown, 1 for an empty list.
    int NextOrdinal() const;

signals:
    void RowDblClick(bool& cancel);
    void RowModified(const RecordsetPtr& record, const RecordsetPtr& suppFieldData, bool& changed);
    void RowAdded(const RecordsetPtr& record, const RecordsetPtr& suppFieldData, bool& changed);
    void RowDeleted(const RecordsetPtr& record);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PopulateGridFromListView();
    void PopulateGridFromDataRecord();
    bool LoadItemList();
    bool FindItem(const QString& field);
    QString ItemText(const char* column) const;
    void GoToBookmark(const Variant& bookmark);
    void PositionOn(int row);
    void ShowRowValues(int row, const RecordsetPtr& record);
    QString CellText(const RecordsetPtr& record);
    int ClassOfCell(const RecordsetPtr& record, const QString& field) const;
    RecordsetPtr DialogItemList() const;
    // Tells the host of the stored row just added at row and stores what it changed in the row
    // or its classes; True when it changed something (the list is then out of date).
    bool StoreHostChangesOfAddedRow(int row);
    // A row's record dialog as this editor opens it: the record, its classes, the rights and the
    // display options given, titled by whether it may change anything.
    void ConfigureRowDialog(frmRecordEditor& form, const QString& okCaption, const RecordsetPtr& record,
                            const RecordsetPtr& suppFieldData, bool readOnly) const;
    bool ModifyMemoryRow(int row);
    void StoreMemoryRow(const RecordsetPtr& edited);
    bool AddMemoryRow();
    void NewMemoryRow();
    void DeleteMemoryRow(int row);
    bool MayWriteMemoryRow();
    void SetClassColor(int level, quint32 color, const char* name);
    void Changed(const char* name);
    // Stores a property and tells the host; relayout when the control's layout depends on it.
    template <typename T>
    void Store(T& member, const T& value, const char* name, bool relayout = false)
    {
        member = value;
        Changed(name);
        if (relayout)
            Layout();
    }
    // Stores one of the add, modify and delete rights; read-only follows them.
    void SetRight(bool& member, bool value, const char* name);
    void OnGridBeforeMouseDown(int button, int shift, bool& cancel);
    void OnGridMouseDown(int button);
    void EditDictionary();
    void SaveSelectionBookmarks();
    bool RestoreSelection();
    void UpdateButtons();
    void Layout();
    QString LogicalRecordSqlKeyOf(const QString& rowKey) const;
    void ShowError(const QString& routine, const QString& description, bool function) const;
    // A refused store: the user's words alone when the record was deleted elsewhere, else as an error.
    void ShowStoreRefusal(const QString& routine, const QString& description, bool recordGone) const;
    GridEditorStoreTarget Target() const;
    // The rows as the listing read them, by row key: for a deletion to find whether another user
    // or program changed or deleted a row since (its stored values are read where the user may
    // delete; every listed row is known by its key).
    void ReadRowsAsListed(const QString& select);
    void NoteListedKey(const QString& key, const ListedRows::Values& keyValues);
    ListedRows::State StateOfListedRow(const QString& key) const;
    // What one row is called in the user's words.
    QString RowWord() const;
    // The key of the row after `row`, else before it ("" when there is neither).
    QString NeighbourKey(int row) const;
    // Refuses a command on the row at `row` that another user or program changed or deleted: the
    // list is read again (the row, or when gone its neighbour, current), then the user is told.
    void RefuseRow(ListedRows::State state, ListedRows::Use use, int row);
    // After a row dialog closed without a store: the list is read again when the row is no longer
    // as the dialog read it, so that it shows what is stored.
    void RelistIfChangedElsewhere(const ListedRows::Row& asRead, const QString& rowKey, int row);
    // A new row with its generated keys, the filters' values and the fixed defaults; placeholders
    // receives the key fields that only hold a stand-in value until the user gives theirs.
    RecordsetPtr NewRowRecord(QString& message, QStringList* placeholders = nullptr);
    QStringList FillNewRow(const RecordsetPtr& record);
    // Has the row dialog refuse, in the user's words and with the typing kept, a key the user did
    // not give (a placeholder left), a key another stored row holds, and what the host's row check
    // refuses. storedKey: the key the row is stored under now, empty for a new row.
    void GuardRowKey(frmRecordEditor& form, const QString& storedKey, const QStringList& placeholders) const;
    bool RowKeyRefused(frmRecordEditor& form, const QString& storedKey, const QHash<QString, QString>& standIns,
                       QString& message) const;
    RecordsetPtr GetRowSuppFieldData(int row) const;
    QString ItemListParentEntity() const;
    void Relist(const QString& selectKey);
    // Leaves no row current before a rebuild that is to select a row by its key.
    void ForgetCurrentRow();
    void OnGridDblClick();

    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    const clsAccessRights* m_accessRights = nullptr;
    clsActionMgr* m_actionMgr = nullptr;
    QString m_entity, m_listViewName, m_filterFields, m_filter, m_ordinalField, m_displayFields, m_sortFields;
    QString m_configName, m_tableName, m_logicalRecordName, m_baseTableName;
    QStringList m_keyFields, m_keyTypes;
    // The dictionary lists no keys of the table (one of its own): rows are named by name fields.
    bool m_keysByNameFields = false;
    bool m_supportClassification = false, m_distinct = false, m_readOnly = true;
    bool m_allowAdd = false, m_allowModify = false, m_allowDelete = false, m_smallButtons = false;
    bool m_showWordWrap = true, m_supportBolding = true, m_supportDisabling = false, m_supportHiding = false;
    bool m_recordChanged = false;
    bool m_buttonsRight = false, m_showTitle = false, m_showRecordCount = true, m_showFinder = false;
    QString m_rowName;
    RowCheck m_rowCheck;
    bool m_supportNulls = true, m_allowTopSecret = false;
    // The SqlKey of each listed row by its row data, built from the recordset's typed values.
    QHash<QString, QString> m_rowKeys;
    QHash<QString, ListedRows::Row> m_rowsAsListed;
    int m_minimumRows = 0;
    bool m_memoryMode = false;
    RecordsetPtr m_itemList, m_dataRecord, m_suppFieldData;
    // Memory mode: the classes of the listed rows by row SqlKey and field.
    QHash<QString, int> m_cellClasses;
    ctlGenericDataItem* m_hiddenItem = nullptr;
    int m_initialClass = 1, m_currentClass = 1;
    quint32 m_classColors[4] = {0xFFFFFFu, 0xC0FFFFu, 0xC0C0FFu, 0xFFFFC0u};
    quint32 m_unmodifiedColor = 0x80000008u, m_modifiedValidColor = 0xFF0000u;
    PropertyHost* m_host = nullptr;
    QSet<QString> m_selection;
    RecordsetPtr m_list;
    std::unique_ptr<RecordsetDataSource> m_source;

    QLabel* m_lblRecordCount;
    QLabel* m_lblTitle;
    QLabel* m_lblFind;
    QLineEdit* m_txtFind;
    QPushButton* m_cmdFindFirst;
    QPushButton* m_cmdFindNext;
    QToolButton* m_small[5];
    QCheckBox* m_chkWordWrap;
    QPushButton* m_cmdAddBig;
    QPushButton* m_cmdModifyBig;
    QPushButton* m_cmdDeleteBig;
    QPushButton* m_cmdUpBig;
    QPushButton* m_cmdDownBig;
    FlexGrid* m_grdEditor;
};
