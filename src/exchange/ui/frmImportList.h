#pragma once
// "Import Record List": the records of an import with their comparison and decision, in the
// grid's outline. The user may change a decision to "Add" or "Skip" where the rules allow, print
// the list with its marking, and apply it ("&Apply", then "&OK" closes).
#include "platform/dialog/DialogBase.h"

class FlexGrid;
class ImportList;
class QPushButton;
class QResizeEvent;

class frmImportList : public DialogBase
{
    Q_OBJECT

public:
    explicit frmImportList(ImportList& list, QWidget* parent = nullptr);
    ~frmImportList() override;

    // Fills the grid from the list's rows (after its Setup) and puts the buttons into the
    // applying state.
    void Setup();
    void DoApply();
    void SetOK();
    void SetApply();
    void PrintList();

    FlexGrid* Grid() const { return m_grdResults; }
    QPushButton* OKButton() const { return m_cmdOK; }
    QPushButton* CancelButton() const { return m_cmdCancel; }
    QPushButton* PrintButton() const { return m_cmdPrint; }

protected:
    void reject() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillGrid();
    void fitColumns();
    void beforeEdit(int row, int col, bool& cancel);
    void afterEdit(int row, int col);

    ImportList& m_list;
    FlexGrid* m_grdResults = nullptr;
    QPushButton* m_cmdPrint = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};
