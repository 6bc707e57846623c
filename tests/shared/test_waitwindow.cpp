// Wait cursor and wait window: what reaches the window library and when.
#include "shared/CWaitCursor.h"
#include "shared/clsWaitWindow.h"
#include "shared/modKavloUtilities.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Records every call as one line of text.
class RecordingLibrary : public WaitWindowLibrary
{
public:
    // Installing itself returns the library used before, which the destructor puts back. The
    // member for it is declared last, so the others are ready before the library can be called.
    // Declare this object before the window under test, so that the window is destroyed while the
    // recorder is still installed.
    RecordingLibrary() : previous(SetWaitWindowLibrary(this)) {}
    ~RecordingLibrary() override { SetWaitWindowLibrary(previous); }

    bool MakeWait(int t) override { return log(QStringLiteral("MakeWait %1").arg(t)); }
    bool WaitInit(int total, const QString& m1, const QString& m2, bool hidden) override
    {
        // The call is recorded even when initResult makes it fail. The flag is written as 1 or 0.
        log(QStringLiteral("WaitInit %1|%2|%3|%4").arg(total).arg(m1, m2).arg(hidden));
        return initResult;
    }
    bool SetWaitTitle(const QString& t) override { return log(QStringLiteral("SetWaitTitle ") + t); }
    bool SetWaitMsg1(const QString& t) override { return log(QStringLiteral("SetWaitMsg1 ") + t); }
    bool SetWaitMsg2(const QString& t) override { return log(QStringLiteral("SetWaitMsg2 ") + t); }
    bool HideCancelButton(bool h) override { return log(QStringLiteral("HideCancelButton %1").arg(h)); }
    bool UpdateWait(int c, const QString& m1, const QString& m2) override
    {
        return log(QStringLiteral("UpdateWait %1|%2|%3").arg(c).arg(m1, m2));
    }
    // Pumping and the question for a cancel leave no line, so the expected lists do not depend on
    // how often they happen.
    void WaitPump() override {}
    bool WaitCancelled() override { return cancelled; }
    void WaitGoAway() override { log(QStringLiteral("WaitGoAway")); }

    bool log(const QString& line)
    {
        calls << line;
        return true;
    }
    // Emptying the list lets each check see only the calls made since the last one.
    QStringList take()
    {
        QStringList c = calls;
        calls.clear();
        return c;
    }

    QStringList calls;
    bool initResult = true;
    bool cancelled = false;
    WaitWindowLibrary* previous;
};

TEST(WaitWindow, CreateUpdateAndClose)
{
    RecordingLibrary lib;
    {
        clsWaitWindow w;
        // No window exists yet, so the wish is stored and arrives as the closing 1, hidden, in
        // WaitInit. The empty title below is replaced by the program's name.
        w.CancelButtonVisible(false);
        EXPECT_TRUE(w.CreateWaitWindow(1, 10, QStringLiteral("one"), QStringLiteral("two"), QString()));
        EXPECT_EQ(lib.take(), (QStringList{QStringLiteral("MakeWait 1"), QStringLiteral("WaitInit 10|one|two|1"),
                                           QStringLiteral("SetWaitTitle ") + modKavloUtilities::ProgramName()}));
        EXPECT_FALSE(w.UpdateWaitWindow(3, QStringLiteral("#"), QStringLiteral("#")));
        // "#" keeps a line as it is, while an empty text clears it: the second update sends "one"
        // and nothing after it.
        EXPECT_FALSE(w.UpdateWaitWindow(4, QStringLiteral("#"), QString()));
        EXPECT_EQ(lib.take(), (QStringList{QStringLiteral("UpdateWait 3|one|two"), QStringLiteral("UpdateWait 4|one|")}));
        EXPECT_EQ(w.Count(), 4);
        w.CancelButtonVisible(false);  // unchanged: no call
        // The library's flag is the reverse of this one, so visible arrives as HideCancelButton 0.
        w.CancelButtonVisible(true);
        w.Title(QStringLiteral("Import"));
        w.Msg1(QStringLiteral("new"));
        EXPECT_EQ(lib.take(), (QStringList{QStringLiteral("HideCancelButton 0"), QStringLiteral("SetWaitTitle Import"),
                                           QStringLiteral("SetWaitMsg1 new")}));
        lib.cancelled = true;
        // An update returns whether the user has cancelled, and Canceled() still knows it
        // afterwards.
        EXPECT_TRUE(w.UpdateWaitWindow(5));
        EXPECT_TRUE(w.Canceled());
        lib.take();
        w.CloseWaitWindow();
        // Only the first close reaches the library.
        w.CloseWaitWindow();
        EXPECT_EQ(lib.take(), QStringList{QStringLiteral("WaitGoAway")});
    }
    EXPECT_TRUE(lib.take().isEmpty()) << "the end of the object does not close again";
}

TEST(WaitWindow, UpdateWithoutWindowOpensAPlainOne)
{
    RecordingLibrary lib;
    clsWaitWindow w;
    w.Msg1(QStringLiteral("stored"));
    EXPECT_TRUE(lib.take().isEmpty()) << "a closed window gets no texts";
    // "#" stands for the text stored while no window was open, so the window opened here starts
    // with it.
    w.UpdateWaitWindow(7, QStringLiteral("#"), QStringLiteral("line 2"));
    EXPECT_EQ(lib.take(), (QStringList{QStringLiteral("MakeWait 0"), QStringLiteral("WaitInit 0|stored|line 2|0"),
                                       QStringLiteral("SetWaitTitle ") + modKavloUtilities::ProgramName(),
                                       QStringLiteral("UpdateWait 7|stored|line 2")}));
    EXPECT_EQ(w.Count(), 7);
    EXPECT_EQ(w.WaitWindowType(), 0);
    // A second create closes the open window first; the end of the object closes the last.
    w.CreateWaitWindow(1, 5, QString(), QString(), QStringLiteral("T"));
    // Only the first call counts here: the old window must be gone before the new one is made.
    EXPECT_EQ(lib.take().first(), QStringLiteral("WaitGoAway"));
}

TEST(WaitWindow, AWindowThatCannotBeMadeStaysClosed)
{
    RecordingLibrary lib;
    lib.initResult = false;
    clsWaitWindow w;
    EXPECT_FALSE(w.CreateWaitWindow(0, 0, QStringLiteral("a"), QString(), QStringLiteral("T")));
    // A failed start also counts as cancelled, so a caller that only asks Canceled() stops too.
    EXPECT_TRUE(w.Canceled());
    lib.take();
    w.Title(QStringLiteral("x"));
    w.CloseWaitWindow();
    EXPECT_TRUE(lib.take().isEmpty());
    lib.initResult = true;
    w.UpdateWaitWindow(1);
    EXPECT_EQ(lib.take().first(), QStringLiteral("MakeWait 0")) << "the next update tries again";
}

TEST(WaitCursor, TheEarlierPointerComesBackOnAnErrorExit)
{
    int pointer = 3;
    // Both functions refer to the local variable, so the last line of the test must replace them
    // before it goes out of scope.
    CWaitCursor::SetScreen({[&] { return pointer; }, [&](int p) { pointer = p; }});
    try {
        // The cursor lives inside the try block: unwinding destroys it before the handler runs,
        // and its destructor brings back 3.
        CWaitCursor cursor;
        cursor.SetCursor(11);
        EXPECT_EQ(pointer, 11);
        throw std::runtime_error("failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(pointer, 3);
    CWaitCursor::SetScreen({[] { return 0; }, [](int) {}});
}

}  // namespace
