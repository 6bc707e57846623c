#pragma once
// The part command's small dialog: add a new part to the edited polygon, delete the current part,
// copy it to the clipboard, or paste a part from the clipboard as a new part.
#include "platform/dialog/DialogBase.h"

class QRadioButton;
class QPushButton;

class frmGeometryPart : public DialogBase
{
    Q_OBJECT
public:
    explicit frmGeometryPart(QWidget* parent = nullptr);

    // Enables or disables the option of "Add", "Delete", "Copy" or "Paste"; other names do nothing.
    void EnableAction(const QString& action, bool enabled);
    // The checked option's action name, "" when none is checked.
    QString Action() const;

    QRadioButton* optAdd() const { return m_optAdd; }
    QRadioButton* optDelete() const { return m_optDelete; }
    QRadioButton* optCopy() const { return m_optCopy; }
    QRadioButton* optPaste() const { return m_optPaste; }
    QPushButton* cmdOK() const { return m_cmdOK; }

public slots:
    void reject() override;

private:
    QRadioButton* m_optAdd = nullptr;
    QRadioButton* m_optDelete = nullptr;
    QRadioButton* m_optCopy = nullptr;
    QRadioButton* m_optPaste = nullptr;
    QPushButton* m_cmdOK = nullptr;
};
