#pragma once
// "Comparison Details": two records of one kind side by side, as an outline of the entity rows
// and data items that differ (RecordCompare), with search, expand and collapse, and a printout
// that carries the two records' classification marking. The query window opens it on its first
// two highlighted rows.
#include "platform/dialog/DialogBase.h"

#include "dictionary/DictionarySeams.h"

class QLabel;
class QLineEdit;
class QPushButton;
class FlexGrid;
class clsDD_Dsp;
class clsFormMgr;

class frmCompareDetails : public DialogBase
{
    Q_OBJECT

public:
    explicit frmCompareDetails(QWidget* parent = nullptr);

    clsDD_Dsp* DD_Dsp() const { return m_dd; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    QString LogicalRecordName() const { return m_logicalRecordName; }
    void SetLogicalRecordName(const QString& name) { m_logicalRecordName = name; }
    ConnectionPtr TargetConnection() const { return m_target; }
    void SetTargetConnection(const ConnectionPtr& connection) { m_target = connection; }
    ConnectionPtr SourceConnection() const { return m_source; }
    void SetSourceConnection(const ConnectionPtr& connection) { m_source = connection; }
    QString SourceSqlRecordId() const { return m_sourceSqlId; }
    void SetSourceSqlRecordId(const QString& id) { m_sourceSqlId = id; }
    QString TargetSqlRecordId() const { return m_targetSqlId; }
    void SetTargetSqlRecordId(const QString& id) { m_targetSqlId = id; }
    clsFormMgr* FormMgr() const { return m_formMgr; }
    void SetFormMgr(clsFormMgr* formMgr) { m_formMgr = formMgr; }

    void Setup();
    // The first row at or after `from` holding the text (any case) in a shown column; -1 when
    // none (after a beep). The button's search also expands the rows above it.
    int FindText(const QString& text, int from);
    void FindFirst();
    void FindNext();
    void ExpandCollapseAll();
    void PrintComparison();

    FlexGrid* Grid() const { return m_grdResults; }
    QLineEdit* FindBox() const { return m_txtFind; }
    QPushButton* ExpandCollapseButton() const { return m_cmdExpandCollapse; }
    QPushButton* PrintButton() const { return m_cmdPrint; }
    QPushButton* OkButton() const { return m_cmdOK; }

    void reject() override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ExpandAbove(int row);
    // The columns fitted to the contents and the window; toFirstColumn shows the first one.
    void SizeColumns(bool toFirstColumn);
    void ShowFound(int row);

    QLabel* m_lblFind = nullptr;
    QLineEdit* m_txtFind = nullptr;
    QPushButton* m_cmdFindFirst = nullptr;
    QPushButton* m_cmdFindNext = nullptr;
    FlexGrid* m_grdResults = nullptr;
    QPushButton* m_cmdExpandCollapse = nullptr;
    QPushButton* m_cmdPrint = nullptr;
    QPushButton* m_cmdOK = nullptr;
    clsDD_Dsp* m_dd = nullptr;
    clsFormMgr* m_formMgr = nullptr;
    QString m_logicalRecordName;
    ConnectionPtr m_source;
    ConnectionPtr m_target;
    QString m_sourceSqlId;
    QString m_targetSqlId;
};
