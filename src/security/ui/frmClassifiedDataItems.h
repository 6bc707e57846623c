#pragma once
// "Classified Data Items": a read-only list of every classified field of a certification and of
// the records it uses, with the record, the entity, the level on its colour, the item's label
// and its value as the editors show it. The opener sets Connection, DD_Dsp, ActionMgr and
// LogicalRecordSqlKey, calls Setup and shows it modally.
#include "platform/dialog/DialogBase.h"

#include <QHash>
#include <memory>

#include "platform/db/Connection.h"

class FlexGrid;
class QCheckBox;
class QPushButton;
class clsActionMgr;
class clsDD_Dsp;
class ctlGenericDataItem;

class frmClassifiedDataItems : public DialogBase
{
    Q_OBJECT

public:
    explicit frmClassifiedDataItems(QWidget* parent = nullptr);

    void SetConnection(const ConnectionPtr& connection) { m_connection = connection; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    void SetActionMgr(clsActionMgr* actions) { m_actions = actions; }
    void SetLogicalRecordSqlKey(const QString& key) { m_sqlKey = key; }
    void Setup();
    void ApplyWordWrap();

    FlexGrid* Items() const { return m_grdItems; }
    QCheckBox* WordWrap() const { return m_chkWordWrap; }
    void done(int result) override;

private:
    QString FormatValue(const RecordsetPtr& item, const RecordsetPtr& dataRow);
    struct ItemFormatter;

    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    clsActionMgr* m_actions = nullptr;
    QString m_sqlKey;
    QCheckBox* m_chkWordWrap = nullptr;
    FlexGrid* m_grdItems = nullptr;
    // A hidden control for each data item listed, set up once: its other rows only put in their values.
    QHash<QString, std::shared_ptr<ItemFormatter>> m_formatters;
    QPushButton* m_cmdOK = nullptr;
};
