#pragma once
// The table-of-allocation editor: nine tabs over working copies of one table (grid editors,
// check-box matrices and the radio services per band), OK that saves a new version, Cancel that
// leaves the stored tables alone, and Check that prints the consistency report.
#include "allocation/clsToaWorkspace.h"

#include "platform/dialog/DialogBase.h"
#include <functional>
#include <memory>

class clsAccessRights;
class clsDD_Dsp;
class ctlGenericMatrix;
class ctlGridEditor;
class FlexGrid;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
class qv7dcPickList;
class qv7dcTextBox;

class frmTOA : public DialogBase {
    Q_OBJECT
public:
    explicit frmTOA(QWidget* parent = nullptr);
    ~frmTOA() override;

    void SetConnection(const ConnectionPtr& c) { m_connection = c; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    void SetAccessRights(const clsAccessRights* r) { m_rights = r; }
    void SetToaSqlKey(const QString& key) { m_toaSqlKey = key; }
    QString ToaSqlKey() const { return m_toa ? m_toa->ToaSqlKey() : m_toaSqlKey; }
    bool ToaReadOnly() const { return m_readOnly; }
    // Loads everything; False (after a message) when the table cannot be opened.
    bool Setup();

    // The tab change: leaves the previous tab (validates it or takes its matrix back) and shows
    // the selected one; -1 leaves nothing. Re-entrant: a failed validation selects its tab again.
    // False when the tab left refused what it holds (and said why).
    bool TabChanged(int previousTab);

    // Parts, for the walk and the tests.
    QTabWidget* Tabs() const { return m_tabs; }
    QPushButton* OKButton() const { return m_cmdOK; }
    QPushButton* CancelButton() const { return m_cmdCancel; }
    QPushButton* CheckButton() const { return m_cmdCheck; }
    ctlGridEditor* Editor(int index) const { return m_editors[index]; }   // palette, types, services, classes, bands
    ctlGenericMatrix* Matrix(int tab) const;
    FlexGrid* RadioServiceBandsGrid() const { return m_grdAllocationRadioService; }
    QLabel* RadioServiceBandsCount() const { return m_lblCount; }
    qv7dcTextBox* NameBox() const { return m_gtbToaName; }
    qv7dcTextBox* DescriptionBox() const { return m_gtbDescription; }
    qv7dcTextBox* CoordinationBox() const { return m_gtbCoordinationID; }
    qv7dcPickList* ApprovalBox() const { return m_gplApproved; }
    clsToaWorkspace* Workspace() const { return m_toa.get(); }

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdCheck_Click();

protected:
    void reject() override;

private:
    void BuildControls();
    // The header fields from their dictionary items, showing the stored row's values.
    void SetupHeader(const RecordsetPtr& row);
    // Configures and fills the five grid editors; `step` is told after each one.
    void SetupEditors(const std::function<void(int)>& step = {});
    void CommitEditors();
    // The editor's lost focus: the cell being typed committed, its current row stored in the
    // working table.
    void CommitEditor(int index);
    void FocusChanged(QWidget* old, QWidget* now);
    // True when the tab left passed its validation (a matrix tab always does).
    bool LeaveTab(int tab);
    void ShowTab(int tab);
    void ConfigureMatrix(int tab);
    void ShowRadioServiceBands();
    void ShowBands();
    void StoreRadioServiceBand(int row, int col);
    void SortRadioServiceBands(int col);
    void CheckToa();

    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    const clsAccessRights* m_rights = nullptr;
    QString m_toaSqlKey;
    std::unique_ptr<clsToaWorkspace> m_toa;
    bool m_readOnly = true;
    int m_shownTab = -1;
    // Set while a failed validation selects its tab again.
    bool m_sendingBack = false;
    QString m_approvedAtLoad;

    QTabWidget* m_tabs = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QPushButton* m_cmdCheck = nullptr;
    ctlGridEditor* m_editors[5] = {};
    ctlGenericMatrix* m_matrices[4] = {};
    FlexGrid* m_grdAllocationRadioService = nullptr;
    QLabel* m_lblCount = nullptr;
    qv7dcTextBox* m_gtbToaName = nullptr;
    qv7dcTextBox* m_gtbDescription = nullptr;
    qv7dcTextBox* m_gtbCoordinationID = nullptr;
    qv7dcPickList* m_gplApproved = nullptr;
    QList<bool> m_sortDescending;
    QString m_caption;
};
