// The menu bar by keys, as an X server delivers them: each shown menu opens at the first
// Alt+letter, also right after a menu was closed with Esc, and no hidden menu takes a letter.
#include "ShellUiFixture.h"
#include "XKeys.h"

#include <QMenu>
#include <QMenuBar>

#include "shell/clsActionMgr.h"

using testsupport::XKeyClick;

namespace {

class MenuKeysTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        loginAs("DARE");
        ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // The top-level menus of the menu bar, shown or hidden.
    QList<QAction*> TopMenus() const
    {
        QList<QAction*> menus;
        for (QAction* a : window->menuBar()->actions())
            if (a->menu())
                menus << a;
        return menus;
    }
    static Qt::Key LetterKey(const QAction* menu)
    {
        const QKeySequence letter = QKeySequence::mnemonic(menu->text());
        return letter.isEmpty() ? Qt::Key_unknown : letter[0].key();
    }
    static QString Small(Qt::Key key) { return QString(QChar(key)).toLower(); }
};

}  // namespace

TEST_F(MenuKeysTest, EachShownMenuOpensAtTheFirstAltLetterAlsoRightAfterAMenuClosedWithEsc)
{
    int opened = 0;
    for (QAction* menu : TopMenus()) {
        if (!menu->isVisible() || !menu->isEnabled())
            continue;
        const Qt::Key key = LetterKey(menu);
        if (key == Qt::Key_unknown)
            continue;
        SCOPED_TRACE(menu->text().toStdString());
        // Twice: the second time right after Esc closed the menu the first one opened.
        for (int time = 0; time < 2; ++time) {
            XKeyClick(key, Qt::AltModifier, Small(key));
            EXPECT_EQ(QApplication::activePopupWidget(), menu->menu()) << "time " << time;
            XKeyClick(Qt::Key_Escape);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        }
        // The second Esc leaves the menu bar for the window.
        XKeyClick(Qt::Key_Escape);
        ++opened;
    }
    EXPECT_GE(opened, 4);
}

TEST_F(MenuKeysTest, AHiddenMenuHoldsNoLetterAndTakesItBackWhenShown)
{
    clsActionMgr& actions = *window->ActionMgr();
    const struct {
        const char* action;
        const char* caption;
    } cases[] = {{"Transmitter", "Transmitter"}, {"Station", "Station"}, {"Links", "Links"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        QAction* menu = nullptr;
        for (QAction* a : TopMenus())
            if (QString(a->text()).remove('&') == QLatin1String(c.caption))
                menu = a;
        ASSERT_NE(menu, nullptr);
        actions.HideAction(c.action);
        EXPECT_TRUE(QKeySequence::mnemonic(menu->text()).isEmpty()) << menu->text().toStdString();
        actions.ShowAction(c.action);
        EXPECT_FALSE(QKeySequence::mnemonic(menu->text()).isEmpty()) << menu->text().toStdString();
        actions.HideAction(c.action);
        EXPECT_TRUE(QKeySequence::mnemonic(menu->text()).isEmpty()) << menu->text().toStdString();
    }
}
