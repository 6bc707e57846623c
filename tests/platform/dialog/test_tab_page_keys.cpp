// The page keys of a tabbed window, sent as an X server sends them (the keysym as the native key).
#include "platform/dialog/TabPageKeys.h"
#include "platform/grid/FlexGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct XKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    quint32 keysym;
};
const XKey kTab{"Tab", Qt::Key_Tab, Qt::NoModifier, 0xff09};
const XKey kShiftTab{"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, 0xfe20};
const XKey kCtrlTab{"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 0xff09};
const XKey kCtrlShiftTab{"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0xfe20};
const XKey kCtrlPageDown{"Ctrl+Page Down", Qt::Key_PageDown, Qt::ControlModifier, 0xff56};
const XKey kCtrlPageUp{"Ctrl+Page Up", Qt::Key_PageUp, Qt::ControlModifier, 0xff55};
const XKey kDown{"Down", Qt::Key_Down, Qt::NoModifier, 0xff54};

void Press(const XKey& k)
{
    QWidget* to = QApplication::focusWidget();
    ASSERT_TRUE(to);
    QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, 0, k.keysym, 0, QString());
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, 0, k.keysym, 0, QString());
    QApplication::sendEvent(QApplication::focusWidget(), &release);
    QApplication::processEvents();
}

// A window of four pages (the third disabled) above a button: a grid between two boxes on the
// first page, a box on the second, a text on the fourth.
struct TabbedWindow : ::testing::Test {
    QWidget window;
    QTabWidget* tabs = new QTabWidget;
    QLineEdit* before = new QLineEdit;
    FlexGrid* grid = new FlexGrid;
    QLineEdit* after = new QLineEdit;
    QLineEdit* second = new QLineEdit;
    QPlainTextEdit* text = new QPlainTextEdit;
    QPushButton* button = new QPushButton(QStringLiteral("Check..."));

    void SetUp() override
    {
        auto* first = new QWidget;
        auto* firstLayout = new QVBoxLayout(first);
        firstLayout->addWidget(before);
        firstLayout->addWidget(grid);
        firstLayout->addWidget(after);
        grid->SetCols(3);
        grid->SetRows(10);
        for (int r = 1; r < 10; ++r)
            for (int c = 0; c < 3; ++c)
                grid->SetTextMatrix(r, c, QStringLiteral("%1/%2").arg(r).arg(c));
        tabs->addTab(first, QStringLiteral("Grid"));
        tabs->addTab(second, QStringLiteral("Box"));
        tabs->addTab(new QLineEdit, QStringLiteral("Off"));
        tabs->setTabEnabled(2, false);
        tabs->addTab(text, QStringLiteral("Text"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(tabs);
        layout->addWidget(button);
        TabPageKeys::Install(tabs, &window);
        window.resize(500, 400);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

}  // namespace

// Tab and Shift+Tab leave a grid for the window's next and previous control; the arrows still
// walk its cells.
TEST_F(TabbedWindow, TabLeavesAGridAndTheArrowsWalkItsCells)
{
    const struct {
        const XKey* key;
        QWidget* lands;
    } cases[] = {{&kTab, after}, {&kShiftTab, before}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key->name);
        grid->Select(2, 1);
        grid->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), grid);
        Press(*c.key);
        EXPECT_EQ(QApplication::focusWidget(), c.lands);
        EXPECT_EQ(grid->Row(), 2);
        EXPECT_EQ(grid->Col(), 1);
    }
    grid->setFocus(Qt::OtherFocusReason);
    Press(kDown);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->Row(), 3);
}

// Ctrl+Tab and Ctrl+Page Down turn to the next page, their Shift and Page Up forms to the one
// before, from a grid, a box, a text or a button below the tabs; the disabled page is passed
// over and the turn wraps around.
TEST_F(TabbedWindow, ThePageKeysTurnThePageFromEveryControl)
{
    // Where the focus goes: into the page shown ("page": its first control), or it stays.
    struct Case {
        int page;
        const char* from;
        const XKey* key;
        int lands;
        const char* focus;
    };
    const Case cases[] = {
        {0, "grid", &kCtrlTab, 1, "box"},         {0, "grid", &kCtrlPageDown, 1, "box"},
        {0, "grid", &kCtrlShiftTab, 3, "text"},   {0, "grid", &kCtrlPageUp, 3, "text"},
        {1, "box", &kCtrlTab, 3, "text"},         {1, "box", &kCtrlPageDown, 3, "text"},
        {3, "text", &kCtrlTab, 0, "before"},      {3, "text", &kCtrlPageUp, 1, "box"},
        {3, "text", &kCtrlShiftTab, 1, "box"},    {1, "button", &kCtrlPageDown, 3, "button"},
        {1, "button", &kCtrlShiftTab, 0, "button"}, {0, "tabs", &kCtrlTab, 1, "tabs"},
    };
    const auto named = [&](const QString& name) -> QWidget* {
        return name == u"grid"     ? static_cast<QWidget*>(grid)
               : name == u"box"    ? static_cast<QWidget*>(second)
               : name == u"text"   ? static_cast<QWidget*>(text)
               : name == u"before" ? static_cast<QWidget*>(before)
               : name == u"tabs"   ? static_cast<QWidget*>(tabs->tabBar())
                                   : static_cast<QWidget*>(button);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ' ' + c.key->name + " on page " + std::to_string(c.page));
        tabs->setCurrentIndex(c.page);
        QApplication::processEvents();
        QWidget* focus = named(QString::fromLatin1(c.from));
        focus->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), focus);
        const QString typed = text->toPlainText();
        Press(*c.key);
        EXPECT_EQ(tabs->currentIndex(), c.lands);
        EXPECT_EQ(QApplication::focusWidget(), named(QString::fromLatin1(c.focus)));
        EXPECT_EQ(text->toPlainText(), typed) << "the key typed nothing";
    }
}
