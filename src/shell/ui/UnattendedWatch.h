#pragma once
// While an unattended run's work goes on (or one command of it), every dialog goes on to the run's
// own service; an error or a warning it shows marks the run failed with its text (such a run
// shows none when all goes well: a query that finds nothing says so only in a window), unless
// it is a note on work that was done.
#include "shared/DialogService.h"
#include "shell/ui/MDIFrmMain.h"

class UnattendedWatch : public DialogService
{
public:
    UnattendedWatch(MDIFrmMain& main, bool active) : m_main(main), m_active(active)
    {
        if (m_active) {
            m_next = &Dialogs();
            m_previous = SetDialogs(this);
        }
    }
    ~UnattendedWatch() override
    {
        if (m_active)
            SetDialogs(m_previous);
    }
    UnattendedWatch(const UnattendedWatch&) = delete;
    UnattendedWatch& operator=(const UnattendedWatch&) = delete;

    int MsgBox(const QString& text, int flags, const QString& title) override
    {
        const int icon = DialogFlags::Icon(flags);
        if ((icon == vbCritical || icon == vbExclamation) && !(flags & vbWorkDoneNote))
            m_main.FailUnattended(text);
        m_lastMessage = text;
        return m_next->MsgBox(text, flags, title);
    }
    // The last message shown, whatever its icon: the reason of a command that then gave up.
    QString LastMessage() const { return m_lastMessage; }
    LongTextResult LongText(const LongTextOptions& options) override { return m_next->LongText(options); }
    QString OpenFile(FileDialogOptions& options) override { return m_next->OpenFile(options); }
    QString SaveFile(FileDialogOptions& options) override { return m_next->SaveFile(options); }
    QString ChooseFolder(const QString& title, const QString& startFolder) override
    {
        return m_next->ChooseFolder(title, startFolder);
    }
    bool ChooseColor(qint32& color, const QString& title) override { return m_next->ChooseColor(color, title); }
    bool ChooseFont(DialogFont& font, const QString& title) override { return m_next->ChooseFont(font, title); }
    QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok) override
    {
        return m_next->InputBox(prompt, title, defaultText, ok);
    }
    int RunModal(QObject* dialog) override { return m_next->RunModal(dialog); }
    void Beep() override { m_next->Beep(); }
    using DialogService::OpenFile;
    using DialogService::SaveFile;

private:
    MDIFrmMain& m_main;
    bool m_active = false;
    DialogService* m_previous = nullptr;
    DialogService* m_next = nullptr;
    QString m_lastMessage;
};
