#pragma once
// Asks for the nomenclature (the name) of new equipment before its record is created.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmNomenclature : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString Nomenclature READ Nomenclature WRITE setNomenclature)

public:
    explicit frmNomenclature(QWidget* parent = nullptr);
    ~frmNomenclature() override;

    bool Canceled() const { return m_canceled; }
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
    bool m_canceled = false;
};
