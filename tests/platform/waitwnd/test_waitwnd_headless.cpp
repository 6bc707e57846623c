#include "platform/waitwnd/KavloWaitWnd.h"
#include "platform/waitwnd/MousePointer.h"

#include <gtest/gtest.h>

using namespace KavloWaitWnd;

// Long work in a program without windows runs on as if the user never pressed Cancel.
TEST(WaitWindowHeadless, ReportsAWindowThatIsNeverCancelled)
{
    EXPECT_TRUE(MakeWait(1));
    EXPECT_TRUE(WaitInit(10, "one", "two", false));
    EXPECT_TRUE(SetWaitTitle("Import"));
    EXPECT_TRUE(UpdateWait(3, "one", "three"));
    WaitPump();
    EXPECT_FALSE(WaitCancelled());
    EXPECT_EQ(Window(), nullptr);
    WaitGoAway();

    MousePointer::Set(11);
    EXPECT_EQ(MousePointer::Get(), 11);
    MousePointer::Set(0);
    EXPECT_EQ(MousePointer::Get(), 0);
}
