#pragma once
// The status log of one certification ("Status Log"): its rows with the times in local time, and
// the own agency's comments that no later event has sealed, which can be added, edited and
// deleted. Every change is stored at once and the list read again. The opener sets Connection,
// DD_Dsp (whose status logger writes), LogicalRecordName, LogicalRecordSqlKey and ReadOnly, calls
// Setup and shows it modally.
#include "approval/StatusLogList.h"
#include "dictionary/DictionarySeams.h"

#include "platform/dialog/DialogBase.h"

#include <functional>

class FlexGrid;
class QPushButton;
class clsDD_Dsp;
class clsStatusLogger;

class frmStatusLog : public DialogBase
{
    Q_OBJECT
public:
    explicit frmStatusLog(QWidget* parent = nullptr);

    void SetConnection(const ConnectionPtr& connection) { m_connection = connection; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    void SetLogicalRecordName(const QString& name) { m_logicalRecordName = name; }
    void SetLogicalRecordSqlKey(const QString& key) { m_sqlKey = key; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool ReadOnly() const { return m_readOnly; }

    // Reads the log and sets the buttons; False after a failure, which it has reported.
    bool Setup();

    FlexGrid* Grid() const { return m_grdStatus; }
    QPushButton* AddButton() const { return m_cmdAddComment; }
    QPushButton* EditButton() const { return m_cmdEditComment; }
    QPushButton* DeleteButton() const { return m_cmdDeleteComment; }
    QPushButton* OkButton() const { return m_cmdOK; }
    // The stored (GMT) time of a data row of the grid.
    QDateTime StoredTime(int row) const;

    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    clsStatusLogger* Logger() const;
    bool IsEditableRow(int row) const;
    void SetButtons();
    void AddComment();
    void EditComment();
    void DeleteComment();
    void ArrangeStatusLog();
    // Runs a comment change; a failure is reported and the list read again either way.
    void ChangeComment(const std::function<void(clsStatusLogger&)>& change);

    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    QString m_logicalRecordName = QStringLiteral("Certification");
    QString m_sqlKey;
    bool m_readOnly = false;
    StatusLogList m_list;

    FlexGrid* m_grdStatus;
    QPushButton* m_cmdAddComment;
    QPushButton* m_cmdEditComment;
    QPushButton* m_cmdDeleteComment;
    QPushButton* m_cmdOK;
};
