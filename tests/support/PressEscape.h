#pragma once
// Ends a modal dialog as its user does with Esc: the dialog is shown and the key goes to the
// widget that has the focus. For a scripted dialog service's modal handler.
#include <QApplication>
#include <QDialog>
#include <QTest>

#include "shared/DialogService.h"

namespace testsupport {

// What the modal show returns; a dialog that Esc left open is hidden as rejected, and
// *leftOpen (when given) says so.
inline int PressEscape(QObject* object, bool* leftOpen = nullptr)
{
    auto* dialog = qobject_cast<QDialog*>(object);
    if (!dialog)
        return ModalRejected;
    dialog->show();
    (void)QTest::qWaitForWindowExposed(dialog);
    // A modal dialog is the active window: no shortcut of the window below takes the key.
    dialog->activateWindow();
    (void)QTest::qWaitForWindowActive(dialog, 1000);
    QApplication::processEvents();
    QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(target, Qt::Key_Escape);
    QApplication::processEvents();
    const bool open = dialog->isVisible();
    if (leftOpen)
        *leftOpen = open;
    if (open) {
        dialog->hide();
        return ModalRejected;
    }
    return dialog->result() == QDialog::Accepted ? ModalAccepted : ModalRejected;
}

}  // namespace testsupport
