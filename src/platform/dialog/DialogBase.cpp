/*
 * Routes Esc and the title-bar close to the buttons a dialog has named, and keeps one flag for a
 * rejected dialog. Naming a button sets up, once per dialog, a shortcut action and an event filter
 * on the whole application. The action, or an Esc key press that reaches the dialog, leads to
 * Escape, which tries the Esc button, then the Cancel button, then reject.
 */
#include "platform/dialog/DialogBase.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

#include <utility>

namespace
{
// A dropped-down list is a window of its own, which the dialog's Esc would reach before the list:
// while one of the dialog's lists is down, Esc is the list's key, and it closes the list alone.
class PopupKeepsEscape : public QObject
{
public:
    explicit PopupKeepsEscape(QWidget* dialog) : QObject(dialog), m_dialog(dialog) { qApp->installEventFilter(this); }
    ~PopupKeepsEscape() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QWidget* popup = QApplication::activePopupWidget();
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && popup &&
                popup->parentWidget() && popup->parentWidget()->window() == m_dialog) {
                // Accepting the ShortcutOverride makes Qt deliver Esc as an ordinary key press, so
                // the dialog's shortcut does not fire.
                event->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_dialog;
};
}  // namespace

DialogBase::DialogBase(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

void DialogBase::reject()
{
    m_canceled = true;
    QDialog::reject();
}

void DialogBase::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    // The callback is taken out of the member before it runs, so it runs once and may itself
    // register another.
    if (visible && m_focusWhenShown)
        std::exchange(m_focusWhenShown, nullptr)();
}

void DialogBase::SetCancelButton(QAbstractButton* button)
{
    m_cancelButton = button;
    TakeEscape();
}

void DialogBase::SetEscapeButton(QAbstractButton* button)
{
    m_escapeButton = button;
    TakeEscape();
}

void DialogBase::TakeEscape()
{
    if (m_takesEscape)
        return;
    m_takesEscape = true;
    auto* action = new QAction(this);
    action->setShortcut(QKeySequence::Cancel);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, &DialogBase::Escape);
    addAction(action);
    new PopupKeepsEscape(this);
}

void DialogBase::Escape()
{
    // Press returns true for a disabled or hidden button too, so such a button ends the chain and
    // Cancel is not tried.
    if (!Press(m_escapeButton) && !Press(m_cancelButton))
        reject();
}

bool DialogBase::Press(const QPointer<QAbstractButton>& button)
{
    if (!button)
        return false;
    if (button->isVisibleTo(button->window()) && button->isEnabled())
        button->click();
    return true;
}

void DialogBase::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        Escape();
        return;
    }
    QDialog::keyPressEvent(event);
}

void DialogBase::closeEvent(QCloseEvent* event)
{
    // Closing as the program closes a hidden dialog asks nothing.
    if (!isVisible() || m_closing) {
        QDialog::closeEvent(event);
        return;
    }
    if (m_cancelButton) {
        const QPointer<DialogBase> self(this);
        // A close() called by the button's handler comes back here; the flag sends it down the
        // plain path instead of pressing again. The handler may also delete the dialog, hence the
        // check of self before a member is touched.
        m_closing = true;
        Press(m_cancelButton);
        if (!self)
            return;
        m_closing = false;
        // The Cancel button's handler decides; a dialog still shown stays open.
        if (isVisible())
            event->ignore();
        else
            event->accept();
        return;
    }
    QDialog::closeEvent(event);
}
