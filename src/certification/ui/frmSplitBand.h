/*
 * Keeps the band limits in hertz and the endpoint rule as plain members, while the answer is read
 * back from the widgets. The setters only store, so Setup() has to run after them, and again when
 * one of them changes, before the controls show the new values.
 */
#pragma once
// "Split Frequency Band": asks for the frequency at which a selected band is cut, and whether that
// frequency is to be a fixed frequency of its own.
#include "platform/dialog/DialogBase.h"

class QCheckBox;
class QLabel;
class QPushButton;
class StdUnits2;
class clsDD_Dsp;
class frmUnitsConverter;

class frmSplitBand : public DialogBase
{
    Q_OBJECT
public:
    explicit frmSplitBand(QWidget* parent = nullptr);

    double LowFreqHz() const { return m_low; }
    void SetLowFreqHz(double hz) { m_low = hz; }
    double HighFreqHz() const { return m_high; }
    void SetHighFreqHz(double hz) { m_high = hz; }
    bool AllowSplitAtEndpoints() const { return m_allowEndpoints; }
    void SetAllowSplitAtEndpoints(bool allow) { m_allowEndpoints = allow; }
    double SplitFreqHz() const;
    bool SplitFreqIsFixed() const;
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    void SetUnitsConverter(frmUnitsConverter* converter) { m_converter = converter; }

    void Setup();

    StdUnits2* SplitFreqEntry() const { return m_sutSplitFreq; }
    QCheckBox* FixedFreqBox() const { return m_chkFixedFreq; }
    QString BandText() const;

private:
    void Ok();
    QString RangeText() const;

    // Both pointers are borrowed and may stay null: Setup then skips the unit configuration, and
    // RangeText shows plain hertz.
    clsDD_Dsp* m_dd = nullptr;
    frmUnitsConverter* m_converter = nullptr;
    double m_low = 0;
    double m_high = 0;
    bool m_allowEndpoints = false;
    QLabel* m_lblExistingBand = nullptr;
    StdUnits2* m_sutSplitFreq = nullptr;
    QCheckBox* m_chkFixedFreq = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};
