#pragma once
// The run-time properties dialog of a units control: label, display precision, list
// behaviour, tool-tip examples and the spheroid of coordinate conversions.
#include "platform/dialog/DialogBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class StdUnits2;

class frmStdUnitsProperties : public DialogBase {
    Q_OBJECT
public:
    explicit frmStdUnitsProperties(QWidget* parent = nullptr);
    void SetStdUnitsInstance(StdUnits2* control) {
        instance_ = control;
        Fill();
    }
    StdUnits2* StdUnitsInstance() const { return instance_; }

    // Each box is checked and rewritten when the focus leaves it.
    void LeaveDisplayError();
    void LeaveDecimalPlaces();
    void LeaveSignificantDigits();

    void cmdOK_Click();
    void cmdCancel_Click() { reject(); }
    void cmdAbout_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill();
    static void AddItemWithData(QComboBox* list, const QString& text, int code);
    static int FindItemData(const QComboBox* list, int code);

    StdUnits2* instance_ = nullptr;
    bool filled_ = false;
    QLineEdit* txtLabel_;
    QLineEdit* txtDisplayError_;
    QLineEdit* txtDecimalPlaces_;
    QLineEdit* txtSignificantDigits_;
    QLabel* lblDisplayError_;
    QLabel* lblDecimalPlaces_;
    QLabel* lblSignificantDigits_;
    QCheckBox* chkDropDown_;
    QCheckBox* chkShowTooltipExamples_;
    QLabel* lblDatum_;
    QComboBox* cboDatum_;
};
