#pragma once
// "Select Stage": at which of the four certification stages a location will be used. The opener
// sets Stage, shows the dialog modally and reads Canceled and Stage.
#include "platform/dialog/DialogBase.h"
#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

class frmSelectStage : public DialogBase
{
    Q_OBJECT

public:
    explicit frmSelectStage(QWidget* parent = nullptr);

    // "1" to "4", or "0" when no stage is chosen. Setting takes the number the text starts with;
    // a number outside 1 to 4 changes nothing.
    QString Stage() const;
    void SetStage(const QString& stage);
    QString Message() const;
    void SetMessage(const QString& text);

    QRadioButton* StageOption(int index) const { return m_optStage.at(index); }
    QPushButton* OkButton() const { return m_cmdOK; }
    QPushButton* CancelButton() const { return m_cmdCancel; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void reject() override;

private:
    void Close(bool canceled);

    QLabel* m_lblStage = nullptr;
    std::array<QRadioButton*, 4> m_optStage{};
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};
