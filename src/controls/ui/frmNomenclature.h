/*
 * Declares a modal question with a single value, which is held by the line edit and not copied
 * into a member. The child widgets belong to the dialog, so pointers taken from its accessors are
 * valid only as long as it lives.
 */
#pragma once
// Asks for the nomenclature (the name) of new equipment before its record is created.
#include "platform/dialog/DialogBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmNomenclature : public DialogBase
{
    Q_OBJECT
    Q_PROPERTY(QString Nomenclature READ Nomenclature WRITE setNomenclature)

public:
    explicit frmNomenclature(QWidget* parent = nullptr);
    ~frmNomenclature() override;

    QString Nomenclature() const;
    void setNomenclature(const QString& text);

    QLineEdit* NomenclatureBox() const { return m_txtNomen; }
    QPushButton* OkButton() const { return m_cmdOK; }
    QPushButton* CancelButton() const { return m_cmdCancel; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void OnOk();

    QLabel* m_lblNomen = nullptr;
    QLineEdit* m_txtNomen = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};
