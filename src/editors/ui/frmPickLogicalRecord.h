/*
 * Collects what the opener asks for in one request, runs the choice and answers questions about
 * the chosen row. The setters only store their value; Setup() reads them, so they come first, then
 * Setup(), then the modal run, then the result getters. Those getters work on the grid's current
 * row at the time of the call, so a further Setup() changes their answers.
 */
#pragma once
// The modal choice of one existing record of a logical record type: one row per top-table row,
// columns from the list view bearing the type's name, narrowed by the opener.
#include "platform/dialog/DialogBase.h"
#include <QStringList>
#include <memory>

#include "editors/frmPickLogicalRecordLogic.h"

class CWaitCursor;
class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class RecordsetDataSource;
class clsDD_Dsp;

class frmPickLogicalRecord : public DialogBase
{
    Q_OBJECT

public:
    explicit frmPickLogicalRecord(QWidget* parent = nullptr);
    // Defined in the source file because RecordsetDataSource is only declared here, and the
    // unique_ptr needs the full type to delete it.
    ~frmPickLogicalRecord() override;

    void SetConnection(const ConnectionPtr& c) { m_request.connection = c; }
    // Held as a plain pointer and not owned. It must outlive the use of the results, since
    // Classification() may still ask it after the dialog has closed.
    void SetDD_Dsp(clsDD_Dsp* dd) { m_request.dd = dd; }
    void SetLogicalRecordName(const QString& v) { m_request.logicalRecordName = v; }
    QString LogicalRecordName() const { return m_request.logicalRecordName; }
    void SetParentLogicalRecordName(const QString& v) { m_request.parentLogicalRecordName = v; }
    void SetParentLogicalRecordSqlKey(const QString& v) { m_request.parentLogicalRecordSqlKey = v; }
    void SetParentTableName(const QString& v) { m_request.parentTableName = v; }
    void SetParentRecordSqlKey(const QString& v) { m_request.parentRecordSqlKey = v; }
    void SetExcludedSqlKeys(const QStringList& v) { m_request.excludedSqlKeys = v; }
    QStringList ExcludedSqlKeys() const { return m_request.excludedSqlKeys; }
    void SetReplacedSqlKey(const QString& v) { m_request.replacedSqlKey = v; }
    // The first list of the chain; left empty, no pick list is shown before this dialog.
    void SetPickListName(const QString& v) { m_pickListName = v; }
    void SetFilter(const QString& v) { m_request.filter = v; }
    // Relation services; not owned (the defaults leave nothing out for a parent).
    void SetServices(PickLogicalRecordServices* s) { m_services = s ? s : &m_defaultServices; }

    void Setup();

    QString LogicalRecordSqlKey() const;
    QString Classification() const;
    QString Approved() const;
    int PickCount() const;
    // The last narrowing condition and listing statement (what the list shows).
    QString Condition() const { return m_condition; }

    // Works on a row passed in, not on the current one, but with the key fields that Setup() read.
    QString MakeSqlKey(const RecordsetPtr& row) const;
    QString MakeVersionlessLogicalRecordSqlId(const RecordsetPtr& row) const;
    void FindInGrid(const QString& text, bool first);

    FlexGrid* Grid() const { return m_grdRecords; }
    QLineEdit* FindBox() const { return m_txtFind; }
    QPushButton* OKButton() const { return m_cmdOK; }
    QPushButton* CancelButton() const { return m_cmdCancel; }
    QPushButton* FindFirstButton() const { return m_cmdFindFirst; }
    QPushButton* FindNextButton() const { return m_cmdFindNext; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

private:
    void OnOK();
    void OnGridMouseDown(int button, int shift, double x, double y);
    void UpdateOK();
    bool IsDataRow(int row) const;
    void Layout();
    bool RunPickListChain(QString& where, CWaitCursor& wait);

    PickLogicalRecordRequest m_request;
    PickLogicalRecordServices m_defaultServices;
    // Never null: it starts at the defaults, and SetServices() turns a null back into them.
    PickLogicalRecordServices* m_services = &m_defaultServices;
    QString m_pickListName;
    QString m_table;
    QStringList m_keyFields;
    QStringList m_idFields;
    // Condition() returns this; a Setup() that stops in the pick lists leaves the earlier value in
    // place.
    QString m_condition;
    RecordsetPtr m_list;
    // Declared after m_list and so destroyed before the recordset it was made from.
    std::unique_ptr<RecordsetDataSource> m_source;

    // The widgets are created in the constructor as children of the dialog, which deletes them.
    QLabel* m_lblFind;
    QLineEdit* m_txtFind;
    QPushButton* m_cmdFindFirst;
    QPushButton* m_cmdFindNext;
    FlexGrid* m_grdRecords;
    QPushButton* m_cmdOK;
    QPushButton* m_cmdCancel;
};
