#pragma once
// The rows of one table in a grid, listed through a dictionary list view: one SELECT whose
// derived columns the database computes, bound to the grid. A listing keeps the row that was
// current (by its SqlKey) across sorts and re-listings; moves and deletes are written at once,
// each as one transaction.
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

class FlexGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RecordsetDataSource;
class clsAccessRights;
class clsActionMgr;
class clsDD_Dsp;

class ctlGridEditor : public QWidget
{
    Q_OBJECT

public:
    explicit ctlGridEditor(QWidget* parent = nullptr);
    ~ctlGridEditor() override;

    void SetConnection(const ConnectionPtr& c) { m_connection = c; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    void SetAccessRights(const clsAccessRights* r) { m_accessRights = r; }
    void SetActionMgr(clsActionMgr* m) { m_actionMgr = m; }
    void SetSupportClassification(bool v) { m_supportClassification = v; }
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
    void SetAllowAdd(bool v);
    void SetAllowModify(bool v);
    void SetAllowDelete(bool v);
    bool AllowAdd() const { return m_allowAdd; }
    bool AllowModify() const { return m_allowModify; }
    bool AllowDelete() const { return m_allowDelete; }
    void SetSmallButtons(bool v) { m_smallButtons = v; Layout(); }
    void SetWordWrap(bool v);
    void SetShowWordWrap(bool v) { m_showWordWrap = v; Layout(); }
    void SetSupportBolding(bool v) { m_supportBolding = v; }
    void SetSupportDisabling(bool v) { m_supportDisabling = v; }
    void SetSupportHiding(bool v) { m_supportHiding = v; }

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

    void Clear();
    void ShowRecord();
    // Preselects the row with this SqlKey at the next listing; a key given twice is kept once.
    void SetSelectedSqlKey(const QString& key);
    QString SelectedSqlKey() const;
    void ClearSelectionBookmarks() { m_selection.clear(); }
    int GridRow() const;
    void SetGridRow(int row);
    bool IsDataRow(int row) const;
    // The row's SqlKey from its key cells ("-1" for no data row).
    QString RowSqlKey(int row) const;

    // The row's record on the data connection (keyset, optimistic).
    RecordsetPtr GetRowRecord(int row) const;
    // The user may change the current row: not read-only, certifier or the entity's write roles,
    // and the record not approved.
    bool HasWriteAccess() const;

    bool MoveRow(int direction);
    void DeleteRow();

signals:
    void RowDblClick(bool& cancel);
    void RowModified(const RecordsetPtr& record, const RecordsetPtr& suppFieldData, bool& changed);
    void RowAdded(const RecordsetPtr& record, const RecordsetPtr& suppFieldData, bool& changed);
    void RowDeleted(const RecordsetPtr& record);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PopulateGridFromListView();
    void SaveSelectionBookmarks();
    bool RestoreSelection();
    void UpdateButtons();
    void Layout();
    QString LogicalRecordSqlKeyOf(const QString& rowKey) const;
    void ShowError(const QString& routine, const QString& description, bool function) const;

    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    const clsAccessRights* m_accessRights = nullptr;
    clsActionMgr* m_actionMgr = nullptr;
    QString m_entity, m_listViewName, m_filterFields, m_filter, m_ordinalField, m_displayFields, m_sortFields;
    QString m_configName, m_tableName, m_logicalRecordName, m_baseTableName;
    QStringList m_keyFields, m_keyTypes;
    bool m_supportClassification = false, m_distinct = false, m_readOnly = true;
    bool m_allowAdd = false, m_allowModify = false, m_allowDelete = false, m_smallButtons = false;
    bool m_showWordWrap = true, m_supportBolding = true, m_supportDisabling = false, m_supportHiding = false;
    bool m_recordChanged = false;
    int m_minimumRows = 0;
    QSet<QString> m_selection;
    RecordsetPtr m_list;
    std::unique_ptr<RecordsetDataSource> m_source;

    QLabel* m_lblRecordCount;
    QCheckBox* m_chkWordWrap;
    QPushButton* m_cmdAddBig;
    QPushButton* m_cmdModifyBig;
    QPushButton* m_cmdDeleteBig;
    QPushButton* m_cmdUpBig;
    QPushButton* m_cmdDownBig;
    FlexGrid* m_grdEditor;
};
