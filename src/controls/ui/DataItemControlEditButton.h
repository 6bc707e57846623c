#pragma once
// A text-box control with a "..." button at the right end of its value box that opens a dialog on
// the value (the memo box and the emission designator control). Disabled, the control keeps its
// button and caption working, so the dialog still opens, read-only.
#include "controls/ui/qv7dcTextBox.h"

class QPushButton;

class DataItemEditButtonBox : public qv7dcTextBox
{
    Q_OBJECT

public:
    explicit DataItemEditButtonBox(QWidget* parent = nullptr);

    // Opens the dialog exactly as a click on "..." does.
    virtual void View() = 0;
    bool Enabled() const override;
    void setControlEnabled(bool v) override;
    void setControlFont(const QFont& f) override;
    QPushButton* EditButton() const { return m_cmdEdit; }

protected:
    bool BeepOnRefusal() const override { return false; }
    int ButtonsWidth() const override;
    void PlaceValuePart(int left, int width, int height) override;
    void AfterValueBoxDblClick() override { View(); }
    void showEvent(QShowEvent* e) override;

    QPushButton* m_cmdEdit = nullptr;
};
