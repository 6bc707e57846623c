#pragma once
// The Choose Item dialog of the database pick list: lists the rows of the pick list's row set in
// a grid for the user to choose one, and where permitted adds, changes and deletes rows.
#include "platform/dialog/DialogBase.h"
#include <functional>

#include "platform/db/Recordset.h"
#include "shared/ListedRows.h"

class FlexGrid;
class QPushButton;
class clsDD_Dsp;

class frmGenericDBPickList : public DialogBase
{
    Q_OBJECT
public:
    explicit frmGenericDBPickList(QWidget* parent = nullptr);
    ~frmGenericDBPickList() override;

    RecordsetPtr DataRecord() const { return m_rows; }
    void setDataRecord(const RecordsetPtr& rows) { m_rows = rows; }
    // A distinct list's row without a value in any shown field stands for no value: not listed.
    void setSkipBlankRows(bool skip) { m_skipBlankRows = skip; }
    QString Table() const { return m_table; }
    void setTable(const QString& t) { m_table = t; }
    bool AllowAdd() const;
    void setAllowAdd(bool v);
    bool AllowDelete() const;
    void setAllowDelete(bool v);
    bool AllowModify() const { return m_allowModify; }
    void setAllowModify(bool v);
    QString DisplayFields() const { return GetListRow(1); }
    void setDisplayFields(const QString& v) { SetListRow(1, v); }
    QString DisplayHeaders() const { return GetListRow(2); }
    void setDisplayHeaders(const QString& v) { SetListRow(2, v); }
    QString DisplayWidths() const { return GetListRow(3); }
    void setDisplayWidths(const QString& v) { SetListRow(3, v); }
    QString Filters() const { return GetListRow(4); }
    void setFilters(const QString& v) { SetListRow(4, v); }
    clsDD_Dsp* DD_Dsp() const { return m_dd; }
    void setDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    // The word a refusal names a row by ("Manufacturer"); without one it says "row".
    void setRowWord(const QString& word) { m_rowWord = word; }

    static Variant GetFieldValue(const db::Field& field);
    QString DisplayField(int col) const;
    QString Filter(int col) const;
    int SelectedRecordNum() const;
    // Fills the grid and shows the dialog modally (through the dialog service).
    void ShowPickList();
    void InitGrid();
    void FillGrid();

    // Buttons, as the user presses them.
    void New();
    void Modify();
    void Delete();
    void OK();
    void CancelDialog();
    bool SaveEditedRow();

    // Steps of the record store around a row of a table that belongs to a logical record. Each
    // returns False (with a message) to refuse the store. Services that do not exist yet stay
    // unset: the store then goes on without them.
    struct StoreSteps {
        std::function<bool(const QString& table, const RecordsetPtr& rec, QString& why)> classification;
        std::function<bool(const QString& table, const RecordsetPtr& rec, QString& why)> approvalGuard;
        std::function<void(const QString& table, const RecordsetPtr& rec)> timestamp;
        std::function<void(const QString& table, const RecordsetPtr& rec, const QString& action)> statusLog;
    };
    static StoreSteps& RecordStoreSteps();

    FlexGrid* Grid() const { return m_grid; }
    int EditRow() const { return m_editRow; }
    QPushButton* NewButton() const { return m_cmdNew; }
    QPushButton* ModifyButton() const { return m_cmdModify; }
    QPushButton* DeleteButton() const { return m_cmdDelete; }
    QPushButton* OKButton() const { return m_cmdOK; }

signals:
    void RecordModified(const RecordsetPtr& Rec);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // Inside the store's write transaction: a new row's generated keys that another program has
    // used meanwhile are taken anew, and grid row `row` shows them.
    void RenewUsedKeys(int row);
    void SetListRow(int row, const QString& list);
    QString GetListRow(int row) const;
    void EditCurrentCell();
    bool SetFieldFromText(db::Field& field, const QString& text);
    void ColourRow(int row, bool editing);
    void SortBy(int col, int order);
    void RestoreCaptions();
    bool BelongsToLogicalRecord() const;
    // The default timestamp step: stamps the record (and its super records) a stored row belongs to.
    void StampLogicalRecord();
    void Fail(const QString& what, const QString& description);
    // The table's key columns when the row set holds all of them, else none.
    QStringList ListedKeys() const;
    // The row set's current record as the list read it: found by the table's key where the row
    // set holds it, else by every value read.
    ListedRows::Row ListedRowOfCurrent() const;
    // Whether the current record is still stored as read; on the row set's own connection.
    ListedRows::State StateOfCurrent() const;
    // A store, deletion or pick of a row another user or program changed or deleted since the
    // list was read: the user is told, the rows are read again and the grid shows them.
    void Refuse(ListedRows::State state, ListedRows::Use use);

    FlexGrid* m_grid = nullptr;
    QPushButton* m_cmdNew = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QPushButton* m_cmdModify = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    RecordsetPtr m_rows;
    QString m_table;
    QString m_rowWord;
    clsDD_Dsp* m_dd = nullptr;
    bool m_allowModify = false;
    bool m_allowAdd = false;
    bool m_allowDelete = false;
    int m_editRow = 0;
    bool m_activated = false;
    bool m_hasMemoColumn = false;
    bool m_skipBlankRows = false;
};
