#pragma once
// The resizable message dialog for texts too long for a message box: a read-only text, OK, an
// optional Cancel and an optional "do not show this again" box. Laid out in twips like the
// program's other forms; hidden (not closed) by its buttons so the caller reads the answer.
#include "platform/dialog/DialogBase.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class DialogLongText : public DialogBase {
    Q_OBJECT
public:
    explicit DialogLongText(QWidget* parent = nullptr);

    bool Canceled() const { return canceled_; }
    void SetShowCancel(bool show);
    void SetShowOk(bool show);
    QString Message() const;
    void SetMessage(const QString& text);
    QString Title() const { return windowTitle(); }
    void SetTitle(const QString& title);
    bool DoNotShowVisible() const;
    void SetDoNotShowVisible(bool visible);
    bool DoNotShowAgain() const;
    void SetDoNotShowAgain(bool ticked);

    QPlainTextEdit* txtMessage;
    QCheckBox* chkDoNotShow;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void LayOutOnResize();
    void LayOutOnActivate();
    int Px(int twips) const;
    bool canceled_ = false;
};
