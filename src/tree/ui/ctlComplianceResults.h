#pragma once
// The compliance results pane under the record tree: the findings of the selected node, worst
// first, with buttons to step to the previous or next node that has findings, to edit the check
// behind a finding and to close the pane.
#include <QWidget>

#include "dictionary/DictionarySeams.h"

class QListWidget;
class QPushButton;

class ctlComplianceResults : public QWidget
{
    Q_OBJECT

public:
    explicit ctlComplianceResults(QWidget* parent = nullptr);

    bool ShowCompliance() const { return m_show; }
    void SetShowCompliance(bool show) { m_show = show; }
    QString LogicalRecordName() const { return m_logicalRecordName; }
    void SetLogicalRecordName(const QString& name) { m_logicalRecordName = name; }
    QString LogicalRecordSqlKey() const { return m_logicalRecordSqlKey; }
    void SetLogicalRecordSqlKey(const QString& key) { m_logicalRecordSqlKey = key; }
    void SetBackColor(qint32 color);

    // Fills the list from rows with Severity, Message (or Name), Category and ComplianceCheckID:
    // "FAILURE" and "REQUIRED VALUE MISSING" (shown as FAILURE) first, then "WARNING", "NOTE" and
    // "SYNTAX ERROR"; selects the first. Null or no rows empties it.
    void SetComplianceResults(const RecordsetPtr& results);
    // The texts listed, in order.
    QStringList Findings() const;
    QListWidget* List() const { return m_list; }

signals:
    void PrevClick();
    void NextClick();
    void CloseClick();
    void EditComplianceCheck(qint32 complianceCheckID);
    void ComplianceCheckSelected(qint32 complianceCheckID);
    void ComplianceCheckUnselected();
    void GotFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnSelectionChanged();
    qint32 CurrentCheckID() const;

    bool m_show = false;
    QString m_logicalRecordName;
    QString m_logicalRecordSqlKey;
    QListWidget* m_list = nullptr;
    QPushButton* m_prev = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_close = nullptr;
};
