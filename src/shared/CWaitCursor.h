#pragma once
// The hourglass for the length of a procedure: the pointer in force when the object was made is
// put back when it ends, however the procedure is left.
#include <functional>

class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // Sets the screen's mouse pointer (11 is the hourglass).
    void SetCursor(int pointer = 11);
    // Puts the remembered pointer back.
    void Restore();

    // Where the screen's pointer is read and set (the platform's by default; tests replace it).
    struct Screen
    {
        std::function<int()> get;
        std::function<void(int)> set;
    };
    static void SetScreen(Screen screen);

private:
    int m_saved;
};
