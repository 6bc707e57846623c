/*
 * Declares a dialog whose state sits in two places: child widgets, held as plain pointers and
 * handed out as live objects, and a few plain settings that the opening code reads and writes
 * through accessors. Several settings are Qt properties and can be reached by name at run time,
 * while the data record and the clsDD_Dsp pointer are reached from C++. The setters written inline
 * here just store their value, so calling one changes nothing on screen by itself.
 */
#pragma once
// The emission designator wizard: builds a designator from its bandwidth, modulation, nature of
// signal and type of information, and reads a typed or given designator back into those choices.
#include "platform/dialog/DialogBase.h"
#include <QStringList>
#include <QVariant>

// Pointers are all this header needs, so the types are named without their headers. Code that
// calls into a returned widget has to include that widget's own header.
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class StdUnits2;
class clsDD_Dsp;

class frmEDWiz : public DialogBase
{
    Q_OBJECT
    Q_PROPERTY(QString EmissionDesignator READ EmissionDesignator WRITE setEmissionDesignator)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE setReadOnly)
    Q_PROPERTY(QString DisallowedEmissionDesignators READ DisallowedEmissionDesignators WRITE setDisallowedEmissionDesignators)
    Q_PROPERTY(bool TxRadar READ TxRadar WRITE setTxRadar)
    Q_PROPERTY(QString Entity READ Entity WRITE setEntity)
    Q_PROPERTY(QString TableName READ TableName WRITE setTableName)

public:
    explicit frmEDWiz(QWidget* parent = nullptr);
    ~frmEDWiz() override;

    QString EmissionDesignator() const;
    void setEmissionDesignator(const QString& text);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool v);
    // The text is put together from the list on every call: entries A and B read back as A|B, and
    // an empty list gives an empty string.
    QString DisallowedEmissionDesignators() const { return m_disallowed.join(QLatin1Char('|')); }
    void setDisallowedEmissionDesignators(const QString& text);
    bool TxRadar() const { return m_txRadar; }
    void setTxRadar(bool v) { m_txRadar = v; }
    QString Entity() const { return m_entity; }
    void setEntity(const QString& v) { m_entity = v; }
    // Returned by value, so changing the result leaves the dialog's record as it was until it is
    // handed back through setDataRecord.
    QVariant DataRecord() const { return m_dataRecord; }
    void setDataRecord(const QVariant& v) { m_dataRecord = v; }
    QString TableName() const { return m_tableName; }
    void setTableName(const QString& v) { m_tableName = v; }
    clsDD_Dsp* DD_Dsp() const { return m_ddDsp; }
    // Replaces the pointer without deleting the one held before.
    void setDD_Dsp(clsDD_Dsp* v) { m_ddDsp = v; }

    void Setup();
    // Reads the designator box into the choices; with Quiet False each unreadable part is reported.
    bool ApplyEmissionDesignatorToControls(bool Quiet);

    // The parts, for the control that opens the wizard and for tests.
    StdUnits2* BandwidthControl() const { return m_sutNecessaryBW; }
    QComboBox* ModTypeList() const { return m_cboModType; }
    QComboBox* AmplitudeList() const { return m_cboAmpMod; }
    QComboBox* PulseList() const { return m_cboPulse; }
    QComboBox* InformationList() const { return m_cboTypeInfo; }
    QTableWidget* NatureGrid() const { return m_grdNature; }
    QLineEdit* DesignatorBox() const { return m_txtEmissionDesignator; }
    QWidget* VisibleDetail() const;
    QPushButton* OkButton() const { return m_cmdOK; }
    QPushButton* CancelButton() const { return m_cmdCancel; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    // Qt calls this for objects on which this dialog was installed as a filter; returning true
    // keeps the event from reaching the watched object.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ComposeEmissionDesignator();
    void ModTypeHandling();
    void SelectModType(int index);
    void Select(QComboBox* list, int index);
    void ShowDetail(QWidget* detail);
    void OnOk();
    void Layout();

    // The widget pointers start as null, so an event handler that can run before the widgets are
    // created must test them first.
    StdUnits2* m_sutNecessaryBW = nullptr;
    QLabel* m_lblFreq = nullptr;
    QLabel* m_lblModulation = nullptr;
    QComboBox* m_cboModType = nullptr;
    QLineEdit* m_txtUnMod = nullptr;
    QComboBox* m_cboAmpMod = nullptr;
    QLineEdit* m_txtAmpAngMod = nullptr;
    QComboBox* m_cboPulse = nullptr;
    QLineEdit* m_txtCombo = nullptr;
    QLineEdit* m_txtOther = nullptr;
    QLabel* m_lblSignal = nullptr;
    QTableWidget* m_grdNature = nullptr;
    QLabel* m_lblInfoType = nullptr;
    QComboBox* m_cboTypeInfo = nullptr;
    QLabel* m_lblEmissionDesignator = nullptr;
    QLineEdit* m_txtEmissionDesignator = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;

    bool m_readOnly = false;
    bool m_busy = false;
    bool m_disallowedSet = false;
    QStringList m_disallowed;
    bool m_txRadar = false;
    QString m_entity;
    QString m_tableName;
    QVariant m_dataRecord;
    clsDD_Dsp* m_ddDsp = nullptr;
};
