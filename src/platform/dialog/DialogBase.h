#pragma once
// The base of the program's dialogs, and their one cancelled flag: whatever ends a dialog as
// rejected sets Canceled(), so an opener that reads it never takes what Esc left behind.
//   - Esc and the title-bar close are Cancel: they press the Cancel button when the dialog names
//     one (so its own handler runs), else they reject; while that button is hidden or disabled
//     they do nothing, as the button cannot be pressed either.
//   - A dialog whose Esc belongs to another button (an Apply, an OK) names it with
//     SetEscapeButton: Esc presses it while it is shown and enabled, and does nothing otherwise.
//   - A dialog that names either button takes Esc before the control that has the focus, as a
//     dialog's cancel button does, unless that control claims it: a box with a typed edit to
//     take back takes it first, and a dropped-down list of the dialog closes on it, alone.
#include <QDialog>
#include <QPointer>

#include <functional>

class QAbstractButton;

class DialogBase : public QDialog
{
    Q_OBJECT

public:
    explicit DialogBase(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // True once the dialog was cancelled (Cancel, Esc, the title-bar close, reject()); its OK
    // clears it.
    bool Canceled() const { return m_canceled; }
    void SetCanceled(bool canceled) { m_canceled = canceled; }

    // Ends the dialog as cancelled. OK leaves the flag to the dialog: some say by it only
    // whether anything was stored.
    void reject() override;

    // Runs a pending FocusWhenShown once the dialog stands shown.
    void setVisible(bool visible) override;

protected:
    // Places the focus once the dialog is next shown, after the dialog has handed it to its first
    // control: that focus would select a value of the user's whole, where one key would replace it.
    void FocusWhenShown(std::function<void()> place) { m_focusWhenShown = std::move(place); }
    // The button that Esc and the title-bar close press.
    void SetCancelButton(QAbstractButton* button);
    // The button that Esc presses in place of Cancel; the title-bar close stays Cancel.
    void SetEscapeButton(QAbstractButton* button);

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Presses the button if the user could; True when the button was set at all.
    static bool Press(const QPointer<QAbstractButton>& button);
    // Esc as the dialog's own key, ahead of its controls.
    void TakeEscape();
    void Escape();

    QPointer<QAbstractButton> m_cancelButton;
    QPointer<QAbstractButton> m_escapeButton;
    std::function<void()> m_focusWhenShown;
    bool m_canceled = false;
    bool m_closing = false;
    bool m_takesEscape = false;
};
