#pragma once
// "Equipment Replace": the user picks the equipment that takes the place of a transmitter,
// receiver or antenna; the grid lists, per certification and requested mode, what the
// replacement will do (EquipmentReplace::Analyse); "&Apply" writes exactly that in one
// transaction, "&OK" then closes. The opener sets the properties, calls Setup and, unless
// Canceled, shows the dialog modally.
#include "platform/dialog/DialogBase.h"

#include "dictionary/DictionarySeams.h"
#include "records/EquipmentReplace.h"

class QLabel;
class QPushButton;
class FlexGrid;
class clsAccessRights;
class clsActionMgr;
class clsDD_Dsp;
class frmUnitsConverter;

class frmEquipmentReplace : public DialogBase
{
    Q_OBJECT

public:
    explicit frmEquipmentReplace(QWidget* parent = nullptr);
    ~frmEquipmentReplace() override;

    ConnectionPtr Connection() const { return m_connection; }
    void SetConnection(const ConnectionPtr& connection) { m_connection = connection; }
    clsDD_Dsp* DD_Dsp() const { return m_dd; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    clsActionMgr* ActionMgr() const { return m_actionMgr; }
    void SetActionMgr(clsActionMgr* actionMgr) { m_actionMgr = actionMgr; }
    const clsAccessRights* AccessRights() const { return m_rights; }
    void SetAccessRights(const clsAccessRights* rights) { m_rights = rights; }
    // Shows powers and frequencies in the preferred units; without it, the stored values.
    void SetUnitsConverter(frmUnitsConverter* converter) { m_converter = converter; }
    QString LogicalRecordName() const { return m_logicalRecordName; }
    void SetLogicalRecordName(const QString& name) { m_logicalRecordName = name; }
    QString LogicalRecordSqlKey() const { return m_logicalRecordSqlKey; }
    void SetLogicalRecordSqlKey(const QString& key) { m_logicalRecordSqlKey = key; }
    QString CertificationSqlKey() const { return m_certificationSqlKey; }
    void SetCertificationSqlKey(const QString& key) { m_certificationSqlKey = key; }
    QString ParentTableName() const { return m_parentTableName; }
    void SetParentTableName(const QString& table) { m_parentTableName = table; }
    QString ParentRecordSqlKey() const { return m_parentRecordSqlKey; }
    void SetParentRecordSqlKey(const QString& key) { m_parentRecordSqlKey = key; }
    QString ReplacementLogicalRecordSqlKey() const { return m_replacementSqlKey; }
    // A test (or a script) names the replacement instead of picking it.
    void SetReplacementLogicalRecordSqlKey(const QString& key) { m_replacementSqlKey = key; }

    void Setup();
    void DoReplace();
    void SetOK();
    void SetApply();

    FlexGrid* Grid() const { return m_grdResults; }
    QLabel* InfoLabel() const { return m_lblReplacementInfo; }
    QPushButton* OkButton() const { return m_cmdOK; }
    QPushButton* CancelButton() const { return m_cmdCancel; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void reject() override;

private:
    bool PickReplacement();
    void FillGrid();
    QString Shown(const Variant& value, const QString& configuration);

    QLabel* m_lblReplacementInfo = nullptr;
    FlexGrid* m_grdResults = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    clsActionMgr* m_actionMgr = nullptr;
    const clsAccessRights* m_rights = nullptr;
    frmUnitsConverter* m_converter = nullptr;
    QString m_logicalRecordName, m_logicalRecordSqlKey, m_certificationSqlKey, m_parentTableName,
        m_parentRecordSqlKey, m_replacementSqlKey;
    std::unique_ptr<EquipmentReplace> m_engine;
    QList<EquipmentReplace::Row> m_rows;
};
