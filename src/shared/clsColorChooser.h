#pragma once
// The colour dialog: set the properties, call ShowColor, read Color back.
#include <QString>

class clsColorChooser
{
public:
    QString DialogTitle() const { return m_title; }
    void DialogTitle(const QString& title) { m_title = title; }
    bool CancelError() const { return m_cancelError; }
    void CancelError(bool value) { m_cancelError = value; }
    // RGB (red in the lowest byte) or a system colour (top bit set).
    qint32 Color() const { return m_color; }
    void Color(qint32 color) { m_color = color; }
    qintptr hWnd() const { return m_hWnd; }
    void hWnd(qintptr window) { m_hWnd = window; }

    // OK with another colour sets Color; a colour left as it was (a system colour too) stays.
    // Cancel keeps Color and, with CancelError, throws VbError 32755 "User Canceled".
    void ShowColor();

private:
    QString m_title;
    bool m_cancelError = false;
    qint32 m_color = qint32(0x80000008u);  // system colour: window text
    qintptr m_hWnd = 0;
};
