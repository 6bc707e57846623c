#pragma once
// "Security Information": the security information of one certification on four tabs (sources
// and authority, declassification, downgrading, special handling). The opener sets Connection,
// DD_Dsp, ActionMgr, LogicalRecordSqlKey and ReadOnly, calls Setup, shows it modally and reads
// Canceled. OK checks and stores everything at once; Cancel drops the edits without a question.
#include "platform/dialog/DialogBase.h"
#include <optional>

#include "platform/db/Connection.h"
#include "security/SecurityInfoForm.h"

class FlexGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QCheckBox;
class StdUnits2;
class SecurityCheckGrid;
class clsActionMgr;
class clsDD_Dsp;
class qv7dcPickList;

class frmSecurityInformation : public DialogBase
{
    Q_OBJECT

public:
    explicit frmSecurityInformation(QWidget* parent = nullptr);
    ~frmSecurityInformation() override;

    void SetConnection(const ConnectionPtr& connection) { m_connection = connection; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    void SetActionMgr(clsActionMgr* actions) { m_actions = actions; }
    void SetLogicalRecordSqlKey(const QString& key) { m_sqlKey = key; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    QString AppSecurity() const { return m_form.appSecurity; }
    // Loads the certification; False (after a message) when it cannot be read.
    bool Setup();

    // What the widgets show, for tests.
    const SecurityInfoForm& Form() const { return m_form; }
    QTabWidget* Tabs() const { return m_tabs; }
    FlexGrid* SourcesGrid() const { return m_grdDcs; }
    SecurityCheckGrid* Reasons() const { return m_reasons; }
    SecurityCheckGrid* Exemptions() const { return m_exemptions; }
    SecurityCheckGrid* SpecialHandling() const { return m_spHand; }
    QLineEdit* AuthorityBox() const { return m_txtOCR; }
    QLineEdit* ReasonBox() const { return m_gtbCLR; }
    QComboBox* DeclassChoice() const { return m_cboDeclass; }
    StdUnits2* DeclassDate() const { return m_sutDeclassDate; }
    QLineEdit* EventBox() const { return m_gtbDeclassEvent; }
    qv7dcPickList* DowngradeLevel() const { return m_gplDowngradeLevel; }
    StdUnits2* DowngradeDate() const { return m_sutDowngradeDate; }
    StdUnits2* DateOfPreparation() const { return m_sutDateOfPreparation; }
    QLabel* ClassificationLabel() const { return m_lblClassification; }
    QPushButton* OkButton() const { return m_cmdOK; }
    QPushButton* CancelButton() const { return m_cmdCancel; }
    QPushButton* AddButton() const { return m_cmdDcsAdd; }
    QPushButton* EditButton() const { return m_cmdDcsEdit; }
    QPushButton* DeleteButton() const { return m_cmdDcsDelete; }
    QPushButton* ListItemsButton() const { return m_cmdListClassItems; }

protected:
    void reject() override;

private:
    void Build();
    QWidget* BuildSourcesTab();
    QWidget* BuildDeclassTab();
    QWidget* BuildDowngradeTab();
    // The widgets from the form's state.
    void Refresh();
    // The typed and chosen values into the form's state.
    void Collect();
    void CollectValues();
    void OnOK();
    void AddSource();
    void EditSource();
    void ListClassifiedItems();

    SecurityInfoForm m_form;
    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    clsActionMgr* m_actions = nullptr;
    QString m_sqlKey;
    std::optional<QString> m_readTimestamp;   // the certification's, as the dialog read it
    bool m_readOnly = false;
    bool m_filling = false;
    QString m_pickList;

    QTabWidget* m_tabs = nullptr;
    FlexGrid* m_grdDcs = nullptr;
    QLabel* m_lblSources = nullptr;
    QLabel* m_lblAuthority = nullptr;
    QLabel* m_lblReason = nullptr;
    QPushButton* m_cmdDcsAdd = nullptr;
    QPushButton* m_cmdDcsDelete = nullptr;
    QPushButton* m_cmdDcsEdit = nullptr;
    QLineEdit* m_txtOCR = nullptr;
    SecurityCheckGrid* m_reasons = nullptr;
    QLineEdit* m_gtbCLR = nullptr;
    QPushButton* m_cmdListClassItems = nullptr;
    QComboBox* m_cboDeclass = nullptr;
    SecurityCheckGrid* m_exemptions = nullptr;
    QLabel* m_lblDeclassDate = nullptr;
    StdUnits2* m_sutDeclassDate = nullptr;
    QLabel* m_lblEvent = nullptr;
    QLineEdit* m_gtbDeclassEvent = nullptr;
    StdUnits2* m_sutDateOfPreparation = nullptr;
    qv7dcPickList* m_gplDowngradeLevel = nullptr;
    StdUnits2* m_sutDowngradeDate = nullptr;
    SecurityCheckGrid* m_spHand = nullptr;
    QLabel* m_lblClassification = nullptr;
    QCheckBox* m_chkFOIA = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};
