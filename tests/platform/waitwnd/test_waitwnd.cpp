/*
 * Drives a progress window with a cancel button, and the application's override cursor, through
 * real widgets. The window functions take no handle and work on one current window, so each window
 * test closes it at the end and leaves nothing to the next. A click on the button reaches the
 * working code through WaitPump and then WaitCancelled, which has to be asked before the window is
 * closed.
 */
#include "platform/waitwnd/KavloWaitWnd.h"
#include "platform/waitwnd/MousePointer.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace KavloWaitWnd;

namespace {
// Finds a child by its object name, so the widget names are part of what these tests rely on.
// Gives null without a window or a matching child.
template <typename T>
T* Part(const char* name)
{
    return Window() ? Window()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}
} // namespace

TEST(WaitWindow, ShowsLinesTitleAndProgress)
{
    MakeWait(1);
    ASSERT_TRUE(WaitInit(10, "Importing", "file 1", false));
    SetWaitTitle("Import");
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_EQ(Window()->windowTitle(), "Import");
    EXPECT_EQ(Part<QLabel>("lblMsg1")->text(), "Importing");
    EXPECT_TRUE(Part<QPushButton>("cmdCancel")->isVisible());

    UpdateWait(4, "Importing", "file 4");
    EXPECT_EQ(Part<QLabel>("lblMsg2")->text(), "file 4");
    EXPECT_TRUE(Part<QProgressBar>("prgWait")->isVisible());
    EXPECT_EQ(Part<QProgressBar>("prgWait")->value(), 4);
    EXPECT_EQ(Part<QProgressBar>("prgWait")->maximum(), 10);

    SetWaitMsg1("one");
    SetWaitMsg2("");
    EXPECT_EQ(Part<QLabel>("lblMsg1")->text(), "one");
    EXPECT_EQ(Part<QLabel>("lblMsg2")->text(), "");
    HideCancelButton(true);
    EXPECT_FALSE(Part<QPushButton>("cmdCancel")->isVisible());
    WaitGoAway();
    EXPECT_EQ(Window(), nullptr);
    WaitGoAway(); // a second close is harmless
}

TEST(WaitWindow, CancelIsSeenAfterPumpAndClearedByTheNextWindow)
{
    MakeWait(0);
    ASSERT_TRUE(WaitInit(0, "Checking", "", false));
    // A total of 0 means the amount of work is unknown, and no bar is shown; the 10 in the test
    // above became the bar's maximum.
    EXPECT_FALSE(Part<QProgressBar>("prgWait")->isVisible());
    EXPECT_FALSE(WaitCancelled());
    Part<QPushButton>("cmdCancel")->click();
    WaitPump();
    EXPECT_TRUE(WaitCancelled());

    // The earlier window is still open and cancelled here; making the next one needs no WaitGoAway
    // and starts with the flag cleared.
    MakeWait(0);
    ASSERT_TRUE(WaitInit(0, "Again", "", true));
    EXPECT_FALSE(WaitCancelled());
    EXPECT_FALSE(Part<QPushButton>("cmdCancel")->isVisible());
    WaitGoAway();
    EXPECT_FALSE(WaitCancelled());
}

TEST(WaitWindow, CancelCanBeClickedWhileADialogIsModal)
{
    // The import runs from its modal dialog; the wait window it shows must take the user's click
    // (sent as the window system sends it, so that a window the dialog blocks would not see it).
    QDialog dialog;
    bool cancelled = false;
    // The zero timer fires once exec runs its event loop, so the wait window is made while the
    // dialog is already modal.
    QTimer::singleShot(0, &dialog, [&] {
        MakeWait(1);
        WaitInit(10, "Unpacking", "", false);
        WaitPump();
        QPushButton* cancel = Part<QPushButton>("cmdCancel");
        // The click goes to the native window, so the button's centre has to be given in that
        // window's coordinates.
        const QPoint at = cancel->mapTo(Window(), cancel->rect().center());
        QTest::mouseClick(Window()->windowHandle(), Qt::LeftButton, {}, at);
        WaitPump();
        // Read before WaitGoAway, after which the answer is false again.
        cancelled = WaitCancelled();
        WaitGoAway();
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(Window(), nullptr);
}

TEST(MousePointer, HourglassAndBack)
{
    EXPECT_EQ(MousePointer::Get(), 0);
    MousePointer::Set(11);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // The second cursor replaces the first and is not stacked on it: a single Set(0) below leaves
    // no override cursor.
    MousePointer::Set(13);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    MousePointer::Set(0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(MousePointer::Get(), 0);
}
