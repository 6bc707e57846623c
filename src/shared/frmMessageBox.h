#pragma once
// The long-text message box with OK, an optional Cancel and an optional "&Do not show this again"
// box, shown through the dialog service.
#include <QString>

class frmMessageBox
{
public:
    bool Canceled() const { return m_canceled; }
    void ShowCancel(bool show) { m_showCancel = show; }
    void ShowOk(bool show) { m_showOk = show; }
    QString Message() const { return m_message; }
    void Message(const QString& text) { m_message = text; }
    QString Title() const { return m_title; }
    void Title(const QString& text) { m_title = text; }
    bool DoNotShowVisible() const { return m_doNotShowVisible; }
    void DoNotShowVisible(bool visible) { m_doNotShowVisible = visible; }
    bool DoNotShowAgain() const { return m_doNotShowAgain; }
    void DoNotShowAgain(bool ticked) { m_doNotShowAgain = ticked; }

    // Shows the dialog modally; afterwards Canceled and DoNotShowAgain hold the answer.
    void Show();

    // The pattern of the callers that keep the user's choice in a settings key: shown only while
    // the key reads "TRUE" (default True); afterwards the key holds the negated box. Returns
    // Canceled (False when the message was not shown).
    static bool ShowUnlessSuppressed(const QString& title, const QString& message, const QString& section,
                                     const QString& key, bool showCancel);

private:
    bool m_canceled = false;
    bool m_showOk = true;
    bool m_showCancel = true;
    bool m_doNotShowVisible = false;
    bool m_doNotShowAgain = false;
    QString m_message;
    QString m_title;
};
