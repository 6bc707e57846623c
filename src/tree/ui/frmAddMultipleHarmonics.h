#pragma once
// "Add Multiple Harmonics": a transmitter's second, third and other harmonic in three rows, each
// with a check box, a classification and an attenuation. OK writes the rows (added, changed or
// deleted); Cancel writes nothing. The opener sets SqlKey, Connection and DD_Dsp, calls Setup,
// shows the dialog modally and reads Canceled and ClassificationChanged.
#include "platform/dialog/DialogBase.h"
#include <array>

#include "platform/db/Connection.h"
#include "tree/TreeHarmonics.h"

class QCheckBox;
class QLabel;
class QPushButton;
class StdUnits2;
class clsDD_Dsp;
class qv7dcClassification;

class frmAddMultipleHarmonics : public DialogBase
{
    Q_OBJECT

public:
    explicit frmAddMultipleHarmonics(QWidget* parent = nullptr);

    void SetSqlKey(const QString& key) { m_sqlKey = key; }
    QString SqlKey() const { return m_sqlKey; }
    void SetConnection(const ConnectionPtr& c) { m_connection = c; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    bool ClassificationChanged() const { return m_classificationChanged; }
    // True when OK added, changed or deleted a harmonic.
    bool Written() const { return m_written; }
    void Setup();

    QCheckBox* HarmonicBox(int row) const { return m_rows.at(row).check; }
    qv7dcClassification* ClassificationChooser(int row) const { return m_rows.at(row).classification; }
    StdUnits2* AttenuationBox(int row) const { return m_rows.at(row).value; }
    QLabel* DeleteLabel(int row) const { return m_rows.at(row).deleteLabel; }
    QPushButton* OkButton() const { return m_cmdOK; }
    QPushButton* CancelButton() const { return m_cmdCancel; }

protected:
    void reject() override;

private:
    struct Row {
        QCheckBox* check = nullptr;
        qv7dcClassification* classification = nullptr;
        StdUnits2* value = nullptr;
        QLabel* deleteLabel = nullptr;
    };
    void RowClicked(int row);
    void OnOk();
    void Arrange();

    std::array<Row, 3> m_rows;
    std::array<TreeHarmonics::Shown, 3> m_shown;
    QLabel* m_lblClassification = nullptr;
    QLabel* m_lblHarmonic = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QString m_sqlKey;
    ConnectionPtr m_connection;
    clsDD_Dsp* m_dd = nullptr;
    bool m_classificationChanged = false;
    bool m_written = false;
};
