#pragma once
// The emission designator control: typed letters become upper case, the value is checked against
// the designator rules and the list of designators already used, and "..." opens the wizard.
#include "controls/ui/DataItemControlEditButton.h"

class clsDD_Dsp;

class ctlEmissionDesignator : public DataItemEditButtonBox
{
    Q_OBJECT
    Q_PROPERTY(QString DisallowedEmissionDesignators READ DisallowedEmissionDesignators WRITE setDisallowedEmissionDesignators)
    Q_PROPERTY(bool TxRadar READ TxRadar WRITE setTxRadar)
    Q_PROPERTY(QString Entity READ Entity WRITE setEntity)
    Q_PROPERTY(QString TableName READ TableName WRITE setTableName)

public:
    explicit ctlEmissionDesignator(QWidget* parent = nullptr);

    QString DisallowedEmissionDesignators() const { return m_disallowed; }
    void setDisallowedEmissionDesignators(const QString& v) { m_disallowed = v; }
    bool TxRadar() const { return m_txRadar; }
    void setTxRadar(bool v) { m_txRadar = v; }
    QString Entity() const { return m_entity; }
    void setEntity(const QString& v) { m_entity = v; }
    QVariant DataRecord() const { return m_dataRecord; }
    void setDataRecord(const QVariant& v) { m_dataRecord = v; }
    QString TableName() const { return m_tableName; }
    void setTableName(const QString& v) { m_tableName = v; }
    clsDD_Dsp* DD_Dsp() const { return m_ddDsp; }
    void setDD_Dsp(clsDD_Dsp* v) { m_ddDsp = v; }

    bool IsValid(QString& ErrMsg) const override;
    // The designator rules alone; shows nothing.
    bool ValidateEmissionDesignator(const QString& EmDes, QString& ErrMsg) const;
    void View() override;

protected:
    QString CleanForCommit(const QString& text) const override { return text.toUpper(); }
    void HandleCharKey(int& keyAscii) override;

private:
    QString m_disallowed;
    bool m_txRadar = false;
    QString m_entity;
    QString m_tableName;
    QVariant m_dataRecord;
    clsDD_Dsp* m_ddDsp = nullptr;
};
