#pragma once
// "New Certification Application": names a new system, chooses its stage, and starts the
// certification, plain or copied from a predefined trunking template by the record clone engine;
// without that engine the dialog says so and writes nothing.
#include "dictionary/DictionarySeams.h"

#include "platform/dialog/DialogBase.h"
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class clsDD_Dsp;

class frmNewSystem : public DialogBase
{
    Q_OBJECT
public:
    explicit frmNewSystem(QWidget* parent = nullptr);
    void Setup(const ConnectionPtr& connection, clsDD_Dsp* dd, const QString& agencyCode);
    QString LogicalRecordSqlKey() const { return m_key; }
    bool Canceled() const { return m_key.isEmpty(); }

    QLineEdit* SystemBox() const { return m_txtSystem; }
    QCheckBox* TrunkingBox() const { return m_chkTrunking; }
    QLineEdit* RepeatersBox() const { return m_txtRepeaters; }
    QRadioButton* StageOption(int i) const { return m_stages[size_t(i)]; }
    QPushButton* OKButton() const { return m_ok; }
    QComboBox* TemplateList() const { return m_cboTrunkingSystem; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Accept();
    void TrunkingToggled(bool on);

    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    QString m_agency, m_key;
    QLabel* m_lblSysName;
    QLineEdit* m_txtSystem;
    QGroupBox* m_fraTrunking;
    QCheckBox* m_chkTrunking;
    QLabel* m_lblRepeaters;
    QLineEdit* m_txtRepeaters;
    QLabel* m_lblTrunkList;
    QComboBox* m_cboTrunkingSystem;
    QGroupBox* m_fraStage;
    std::array<QRadioButton*, 4> m_stages{};
    QStringList m_templateSqlIds; // by list index
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
