#pragma once
// The memo box: a text item that may be longer than its one-line value box shows; "..." opens the
// long-text dialog on it.
#include "controls/ui/DataItemControlEditButton.h"

class ctlGenericMemoBox : public DataItemEditButtonBox
{
    Q_OBJECT

public:
    explicit ctlGenericMemoBox(QWidget* parent = nullptr);
    void View() override;
};
