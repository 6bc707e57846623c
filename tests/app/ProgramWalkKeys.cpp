// The walk's look at the access keys: within the main window as it stands (its shown menus and
// the controls of the document window in front, the only one whose letters the keys reach), each
// letter leads to one command.
#include "ProgramWalk.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTabBar>

namespace {
// The letter of a caption's access key; none for a caption without one.
QChar AccessLetter(const QString& caption)
{
    const QKeySequence key = QKeySequence::mnemonic(caption);
    return key.isEmpty() ? QChar() : QChar(char16_t(key[0].key() & 0xffff)).toUpper();
}
}  // namespace

void ProgramWalk::CheckAccessKeys(const QString& where)
{
    QMap<QChar, QStringList> holders;
    const auto add = [&](const QString& caption, const QString& kind) {
        const QChar letter = AccessLetter(caption);
        if (!letter.isNull())
            holders[letter] << kind + " \"" + QString(caption).remove('&') + "\"";
    };
    for (QAction* menu : window->menuBar()->actions())
        if (menu->isVisible())
            add(menu->text(), "menu");
    const QMdiSubWindow* front = window->MdiArea()->currentSubWindow();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || window->menuBar()->isAncestorOf(w))
            continue;
        const QWidget* sub = w;
        while (sub && !qobject_cast<const QMdiSubWindow*>(sub))
            sub = sub->parentWidget();
        if (sub && sub != front)
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(button->text(), "button");
        else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
            add(label->text(), "label");
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            add(group->title(), "frame");
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    add(tabs->tabText(i), "tab");
    }
    for (auto it = holders.cbegin(); it != holders.cend(); ++it)
        Check(it->size() == 1, where + ": Alt+" + it.key() + " is " + it->join(" and "));
}
