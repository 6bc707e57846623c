#pragma once
// "Frequency Select": the modal dialog in which the user enters a frequency-range condition of a
// query: a discrete frequency or a range, how the records' bands count, which kinds of frequencies
// are examined and whether the condition is negated. It knows nothing of conditions: its opener
// sets the properties, shows it, and reads them back unless it was cancelled.
#include "platform/dialog/DialogBase.h"
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class StdUnits2;

class frmFrequencySelect : public DialogBase
{
    Q_OBJECT

public:
    explicit frmFrequencySelect(QWidget* parent = nullptr);

    QString MainTableName() const { return m_mainTableName; }
    void SetMainTableName(const QString& table) { m_mainTableName = table; }

    // Values in MHz; units as the units control numbers them. Setting the units sets what is shown first.
    double LowerFreqValue() const;
    void SetLowerFreqValue(double value);
    double UpperFreqValue() const;
    void SetUpperFreqValue(double value);
    QString LowerFreqText() const;
    void SetLowerFreqText(const QString& text);
    QString UpperFreqText() const;
    void SetUpperFreqText(const QString& text);
    int LowerFreqUnits() const;
    void SetLowerFreqUnits(int units);
    int UpperFreqUnits() const;
    void SetUpperFreqUnits(int units);
    // The boxes of the Examine frame: 0 transmitters, 1 receivers, 2 antennas, 3 selected modes,
    // 4 accepted modes, 5 legacy frequencies.
    bool Examine(int index) const;
    void SetExamine(int index, bool value);
    bool ConsiderBands() const;
    void SetConsiderBands(bool value);
    // False while the box is disabled, whatever its tick.
    bool BandsComplete() const;
    void SetBandsComplete(bool value);
    bool Notted() const;
    void SetNotted(bool value);

    // Children, for tests that drive the dialog as a user would.
    StdUnits2* LowerFreq() const { return m_lower; }
    StdUnits2* UpperFreq() const { return m_upper; }
    QCheckBox* BandBox() const { return m_band; }
    QCheckBox* BandsCompleteBox() const { return m_bandsComplete; }
    QCheckBox* ExamineBox(int index) const;
    QGroupBox* ExamineFrame() const { return m_examineFrame; }
    QCheckBox* NotBox() const { return m_not; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ApplyBandRule();
    void ApplyActivationRules();
    void Ok();
    void Refuse(const QString& message);

    QString m_mainTableName;
    StdUnits2* m_lower = nullptr;
    StdUnits2* m_upper = nullptr;
    QCheckBox* m_band = nullptr;
    QCheckBox* m_bandsComplete = nullptr;
    QGroupBox* m_examineFrame = nullptr;
    QLabel* m_links = nullptr;
    QCheckBox* m_examine[6] = {};
    QCheckBox* m_not = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
