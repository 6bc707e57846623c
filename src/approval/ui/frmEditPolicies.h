#pragma once
// One policy of the library: its reference, its band (shown in MHz, kept in hertz) and its text.
// OK checks that a band has a low end not above its high end and that there is a text.
#include "platform/dialog/DialogBase.h"

#include <optional>

class QPushButton;
class StdUnits2;
class ctlGenericMemoBox;
class qv7dcTextBox;

class frmEditPolicies : public DialogBase
{
    Q_OBJECT
public:
    explicit frmEditPolicies(QWidget* parent = nullptr);

    QString Reference() const;
    void SetReference(const QString& text);
    std::optional<double> LowFreq() const;
    std::optional<double> HighFreq() const;
    void SetLowFreq(const std::optional<double>& hz);
    void SetHighFreq(const std::optional<double>& hz);
    QString Policy() const;
    void SetPolicy(const QString& text);

    qv7dcTextBox* ReferenceBox() const { return m_txtRef; }
    StdUnits2* LowFreqBox() const { return m_stdLowFreq; }
    StdUnits2* HighFreqBox() const { return m_stdHighFreq; }
    ctlGenericMemoBox* PolicyBox() const { return m_ctlPolicy; }
    QPushButton* OkButton() const { return m_cmdOK; }
    QPushButton* CancelButton() const { return m_cmdCancel; }

protected:
    void reject() override;

private:
    void Ok();

    qv7dcTextBox* m_txtRef;
    StdUnits2* m_stdLowFreq;
    StdUnits2* m_stdHighFreq;
    ctlGenericMemoBox* m_ctlPolicy;
    QPushButton* m_cmdOK;
    QPushButton* m_cmdCancel;
};
