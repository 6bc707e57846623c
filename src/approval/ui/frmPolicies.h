#pragma once
// "Policies": the policies of the library that concern the opener's frequency bands; an entitled
// user adds, modifies and deletes policies (stored at once), and OK hands the chosen policy's text
// to the opener.
#include "approval/PolicyLibrary.h"
#include "dictionary/DictionarySeams.h"

#include "platform/dialog/DialogBase.h"

class FlexGrid;
class QPushButton;
class clsDD_Dsp;

class frmPolicies : public DialogBase
{
    Q_OBJECT
public:
    explicit frmPolicies(QWidget* parent = nullptr);

    void SetConnection(const ConnectionPtr& connection) { m_connection = connection; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    void SetBands(const std::vector<PolicyBand>& bands) { m_bands = bands; }
    void SetReadWrite(bool readWrite) { m_readWrite = readWrite; }
    // Lists the policies; False after a failure, which it reported.
    bool Setup();
    // The policy text of the current row; "" when no policy is current.
    QString Text() const;

    FlexGrid* Grid() const { return m_grdPolicies; }
    QPushButton* AddButton() const { return m_cmdAdd; }
    QPushButton* ModifyButton() const { return m_cmdModify; }
    QPushButton* DeleteButton() const { return m_cmdDelete; }
    QPushButton* OkButton() const { return m_cmdOK; }
    QPushButton* CancelButton() const { return m_cmdCancel; }

protected:
    void reject() override;

private:
    bool IsPolicyRow(int row) const;
    void SetButtons();
    void ShowPolicy(int row, const PolicyRow& policy);
    void Add();
    void Modify();
    void Delete();
    void Pick();
    // Lists the policies as stored now; the current one stays current while it is listed.
    bool LoadList(qint64 currentId);
    // Runs a change of the library; a failure is reported, and False then.
    bool Store(const std::function<void()>& change);
    // A change, deletion or pick refused because another user or program changed or deleted the
    // row since the list was read: the user is told, and the list shows what is stored.
    void Refuse(ListedRows::State state, ListedRows::Use use, qint64 id);

    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    std::vector<PolicyBand> m_bands;
    std::vector<PolicyRow> m_policies;   // per grid data row
    bool m_readWrite = false;
    FlexGrid* m_grdPolicies;
    QPushButton* m_cmdAdd;
    QPushButton* m_cmdModify;
    QPushButton* m_cmdDelete;
    QPushButton* m_cmdOK;
    QPushButton* m_cmdCancel;
};
