#pragma once
// A window's label letters as the keys meet them: each shown and enabled label that names a shown
// and enabled control by its access letter, pressed as Alt+letter the way X delivers it, puts the
// focus in the control it names. The window must be shown and active.
#include "XKeys.h"

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace testsupport {

// "label -> where the focus went" for each label whose letter misses its control.
inline QStringList LabelLettersThatMissTheirControls(QWidget* window)
{
    QStringList missed;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        QWidget* control = label->buddy();
        if (!control || !label->isVisible() || !label->isEnabled() || !control->isVisible() || !control->isEnabled())
            continue;
        const QKeySequence key = QKeySequence::mnemonic(label->text());
        if (key.isEmpty())
            continue;
        // From wherever the focus is not: the letter must bring it.
        if (QWidget* focus = QApplication::focusWidget(); focus && (focus == control || control->isAncestorOf(focus)))
            focus->clearFocus();
        const Qt::Key letter = key[0].key();
        XKeyClick(letter, Qt::AltModifier, QString(QChar(char16_t(letter))).toLower());
        const QWidget* focus = QApplication::focusWidget();
        if (!focus || (focus != control && !control->isAncestorOf(focus)))
            missed << QString(label->text()).remove(QLatin1Char('&')) + QStringLiteral(" -> ")
                          + (focus ? QString::fromLatin1(focus->metaObject()->className()) + QLatin1Char(' ')
                                         + focus->objectName()
                                   : QStringLiteral("nowhere"));
    }
    return missed;
}

}  // namespace testsupport
