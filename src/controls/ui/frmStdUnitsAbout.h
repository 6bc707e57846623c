#pragma once
// The about box of the units control.
#include "platform/dialog/DialogBase.h"

class QLabel;

class frmStdUnitsAbout : public DialogBase {
    Q_OBJECT
public:
    explicit frmStdUnitsAbout(QWidget* parent = nullptr);
    QString VersionText() const;

private:
    QLabel* lblVersion_;
};
