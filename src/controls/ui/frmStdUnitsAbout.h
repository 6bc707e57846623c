#pragma once
// The about box of the units control.
#include <QDialog>

class QLabel;

class frmStdUnitsAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmStdUnitsAbout(QWidget* parent = nullptr);
    QString VersionText() const;

private:
    QLabel* lblVersion_;
};
