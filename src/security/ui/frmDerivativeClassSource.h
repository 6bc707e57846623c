#pragma once
// "Derivative Classification Source": the date, title and organization of one source of a
// certification's classification. The opener sets DCD, DCT and DCO (when editing), shows it
// modally and reads Canceled and the three values; the dialog itself reads and writes nothing.
#include <QDate>
#include "platform/dialog/DialogBase.h"

class QLineEdit;
class QPushButton;
class StdUnits2;

class frmDerivativeClassSource : public DialogBase
{
    Q_OBJECT

public:
    explicit frmDerivativeClassSource(QWidget* parent = nullptr);

    QDate DCD() const;
    void SetDCD(const QDate& date);
    QString DCT() const;
    void SetDCT(const QString& text);
    QString DCO() const;
    void SetDCO(const QString& text);

    StdUnits2* DateField() const { return m_sutDCD; }
    QLineEdit* TitleBox() const { return m_txtDCT; }
    QLineEdit* OrganizationBox() const { return m_txtDCO; }
    QPushButton* OkButton() const { return m_cmdOK; }

protected:
    void reject() override;

private:
    void OnOK();

    StdUnits2* m_sutDCD = nullptr;
    QLineEdit* m_txtDCT = nullptr;
    QLineEdit* m_txtDCO = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};
