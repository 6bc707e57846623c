#pragma once
// The base of the program's dialogs. A dialog ends either through its OK (accept) or as cancelled
// (reject), and Canceled() says which, so an opener that reads it never takes what Esc left:
//   - Esc and the title-bar close are Cancel: they press the Cancel button when the dialog names
//     one (so its own handler runs), else they reject; while that button is hidden or disabled
//     they do nothing, as the button cannot be pressed either.
//   - A dialog whose Esc belongs to another button (an Apply, an OK) names it with
//     SetEscapeButton: Esc presses it while it is shown and enabled, and does nothing otherwise.
#include <QDialog>
#include <QPointer>

class QAbstractButton;

class DialogBase : public QDialog
{
    Q_OBJECT

public:
    explicit DialogBase(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // True when the dialog was cancelled (Cancel, Esc, the title-bar close, reject()).
    bool Canceled() const { return m_canceled; }
    void SetCanceled(bool canceled) { m_canceled = canceled; }

    void accept() override;
    void reject() override;

protected:
    // The button that Esc and the title-bar close press.
    void SetCancelButton(QAbstractButton* button) { m_cancelButton = button; }
    // The button that Esc presses in place of Cancel; the title-bar close stays Cancel.
    void SetEscapeButton(QAbstractButton* button) { m_escapeButton = button; }

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Presses the button if the user could; True when the button was set at all.
    static bool Press(const QPointer<QAbstractButton>& button);

    QPointer<QAbstractButton> m_cancelButton;
    QPointer<QAbstractButton> m_escapeButton;
    bool m_canceled = false;
    bool m_closing = false;
};
