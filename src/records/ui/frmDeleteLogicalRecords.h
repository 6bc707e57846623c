#pragma once
// The delete dialog: lists the records to delete with "Yes" or "No" (may this user delete it) and
// the super records each is taken from, offers the deep delete, and on Yes the opener calls
// DeleteRecords (RecordDelete: one transaction, clean-up inside).
#include "platform/dialog/DialogBase.h"

#include "dictionary/DictionarySeams.h"

class QCheckBox;
class QLabel;
class QPushButton;
class FlexGrid;
class clsAccessRights;
class clsActionMgr;
class clsDD_Dsp;

class frmDeleteLogicalRecords : public DialogBase
{
    Q_OBJECT

public:
    explicit frmDeleteLogicalRecords(QWidget* parent = nullptr);
    ~frmDeleteLogicalRecords() override;

    QString LogicalRecordName() const { return m_logicalRecordName; }
    void SetLogicalRecordName(const QString& name) { m_logicalRecordName = name; }
    RecordsetPtr LogicalRecords() const { return m_records; }
    void SetLogicalRecords(const RecordsetPtr& records) { m_records = records; }
    ConnectionPtr Connection() const { return m_connection; }
    void SetConnection(const ConnectionPtr& connection) { m_connection = connection; }
    clsDD_Dsp* DD_Dsp() const { return m_dd; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    clsActionMgr* ActionMgr() const { return m_actionMgr; }
    void SetActionMgr(clsActionMgr* actionMgr) { m_actionMgr = actionMgr; }
    bool DeepDelete() const;
    void SetDeepDelete(bool deep);
    const clsAccessRights* AccessRights() const { return m_rights; }
    void SetAccessRights(const clsAccessRights* rights) { m_rights = rights; }
    int DeleteableCount() const { return m_deleteableCount; }
    int DeletedCount() const { return m_deletedCount; }

    void Setup();
    // Deletes what the list marks "Yes" and cleans up; False after a message (nothing deleted).
    bool DeleteRecords();

    FlexGrid* Grid() const { return m_grdAffectedRecords; }
    QCheckBox* DeepDeleteBox() const { return m_chkDeepDelete; }
    QLabel* ParentInfoLabel() const { return m_lblParentInfo; }
    QLabel* ConfirmLabel() const { return m_lblConfirm; }
    QPushButton* YesButton() const { return m_cmdYes; }
    QPushButton* NoButton() const { return m_cmdNo; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void reject() override;

private:
    void Close(bool canceled);

    QLabel* m_lblParentInfo = nullptr;
    QCheckBox* m_chkDeepDelete = nullptr;
    FlexGrid* m_grdAffectedRecords = nullptr;
    QLabel* m_lblConfirm = nullptr;
    QPushButton* m_cmdYes = nullptr;
    QPushButton* m_cmdNo = nullptr;
    QString m_logicalRecordName;
    RecordsetPtr m_records;
    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    clsActionMgr* m_actionMgr = nullptr;
    const clsAccessRights* m_rights = nullptr;
    int m_deleteableCount = 0;
    int m_deletedCount = 0;
};
