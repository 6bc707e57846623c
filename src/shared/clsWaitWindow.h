#pragma once
// A wait window for a long operation: title, two lines, an optional count against a total and an
// optional Cancel button; every update reports whether the user pressed Cancel.
#include <QString>

// The window library the class drives (the platform's wait window by default).
class WaitWindowLibrary
{
public:
    virtual ~WaitWindowLibrary() = default;
    virtual bool MakeWait(int windowType) = 0;
    virtual bool WaitInit(int total, const QString& msg1, const QString& msg2, bool cancelHidden) = 0;
    virtual bool SetWaitTitle(const QString& title) = 0;
    virtual bool SetWaitMsg1(const QString& text) = 0;
    virtual bool SetWaitMsg2(const QString& text) = 0;
    virtual bool HideCancelButton(bool hidden) = 0;
    virtual bool UpdateWait(int current, const QString& msg1, const QString& msg2) = 0;
    virtual void WaitPump() = 0;
    // Pumps with input to other windows held back; the plain pump unless a library knows better.
    virtual void WaitPumpAlone() { WaitPump(); }
    virtual bool WaitCancelled() = 0;
    virtual void WaitGoAway() = 0;
};
// Installs the library (not owned; nullptr goes back to the platform's) and returns the previous one.
WaitWindowLibrary* SetWaitWindowLibrary(WaitWindowLibrary* library);

class clsWaitWindow
{
public:
    clsWaitWindow() = default;
    ~clsWaitWindow();
    clsWaitWindow(const clsWaitWindow&) = delete;
    clsWaitWindow& operator=(const clsWaitWindow&) = delete;

    bool Canceled() const { return m_canceled; }
    void Canceled(bool value) { m_canceled = value; }
    int WaitWindowType() const { return m_type; }
    QString Msg1() const { return m_msg1; }
    void Msg1(const QString& text);
    QString Msg2() const { return m_msg2; }
    void Msg2(const QString& text);
    QString Title() const { return m_title; }
    void Title(const QString& text);
    int Total() const { return m_total; }
    int Count() const { return m_count; }
    bool CancelButtonVisible() const { return !m_cancelHidden; }
    void CancelButtonVisible(bool visible);

    // Type 0: a plain message window; type 1: a count against the total. True when made.
    bool CreateWaitWindow(int windowType, int total, const QString& message1, const QString& message2,
                          const QString& title);
    // "#" keeps a stored line. Opens a plain window when none is open. True when Cancel was pressed.
    bool UpdateWaitWindow(int current, const QString& message1 = QStringLiteral("#"),
                          const QString& message2 = QStringLiteral("#"));
    void CloseWaitWindow();
    // Lets the window see a click on Cancel without changing what it shows, while nothing else
    // of the program can be reached: for a check made from inside a running statement. True
    // when Cancel was pressed.
    bool PollCanceled();

private:
    int m_type = 0;
    bool m_open = false;
    QString m_msg1, m_msg2, m_title;
    int m_total = 0;
    int m_count = 0;
    bool m_cancelHidden = false;
    bool m_canceled = false;
};
