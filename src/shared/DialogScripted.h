#pragma once
// A dialog service that never shows anything: it answers from queues a test (or an unattended
// run) filled beforehand, falls back to each dialog's default answer, and records every call.
#include "shared/DialogService.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>

class ScriptedDialogs : public DialogService {
public:
    // A modal form's handler may fill in the form's widgets; it returns ModalAccepted or
    // ModalRejected and must not block.
    using ModalHandler = std::function<int(QObject* dialog)>;

    ScriptedDialogs() = default;

    // Queued answers, used first in first out, each queue for its own kind of dialog. An empty
    // queue gives the default: MsgBox its default button, the choosers Cancel, LongText OK with
    // the box as it was, an input box its default text.
    void Answer(int result);
    void AnswerFile(const QString& path);                 // "" = Cancel
    void AnswerFolder(const QString& path);               // "" = Cancel
    void AnswerColor(qint32 color);
    void CancelColor();
    void AnswerFont(const DialogFont& font);
    void CancelFont();
    void AnswerInput(const QString& text);
    void CancelInput();
    void AnswerLongText(bool canceled, bool doNotShowAgain);
    // The handler for modal forms with this objectName or class name (objectName wins).
    void OnModal(const QString& nameOrClass, ModalHandler handler);

    const QList<DialogRecord>& Shown() const { return shown_; }
    const DialogRecord* Last() const { return shown_.isEmpty() ? nullptr : &shown_.last(); }
    void ClearShown() { shown_.clear(); }
    // True when every queued answer has been used.
    bool AllAnswered() const;
    // Write every dialog shown to the error output (Note); the stand-in service and the
    // programs' unattended runs do this.
    void SetWarnOnShow(bool warn) { warn_ = warn; }
    // A dialog as one line in the user's words: "Title: text" for a message (with the button
    // taken for a question), or that a window was closed without an answer.
    static QString Note(const DialogRecord& record);

    int MsgBox(const QString& text, int flags = vbOKOnly, const QString& title = {}) override;
    LongTextResult LongText(const LongTextOptions& options) override;
    QString OpenFile(FileDialogOptions& options) override;
    QString SaveFile(FileDialogOptions& options) override;
    QString ChooseFolder(const QString& title, const QString& startFolder = {}) override;
    bool ChooseColor(qint32& color, const QString& title = {}) override;
    bool ChooseFont(DialogFont& font, const QString& title = {}) override;
    QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {},
                     bool* ok = nullptr) override;
    int RunModal(QObject* dialog) override;
    void Beep() override;  // recorded as kind "Beep"
    using DialogService::OpenFile;
    using DialogService::SaveFile;

private:
    QString ChooseFile(const char* kind, FileDialogOptions& options);
    void Record(DialogRecord record);

    std::deque<int> msg_;
    std::deque<QString> files_;
    std::deque<QString> folders_;
    std::deque<std::optional<qint32>> colors_;
    std::deque<std::optional<DialogFont>> fonts_;
    std::deque<std::optional<QString>> inputs_;
    std::deque<LongTextResult> longTexts_;
    std::map<QString, ModalHandler> modal_;
    QList<DialogRecord> shown_;
    bool warn_ = false;
};

// Installs a ScriptedDialogs for the life of the object and puts the previous service back.
class ScopedScriptedDialogs : public ScriptedDialogs {
public:
    ScopedScriptedDialogs() : previous_(SetDialogs(this)) {}
    ~ScopedScriptedDialogs() override { SetDialogs(previous_); }
    ScopedScriptedDialogs(const ScopedScriptedDialogs&) = delete;
    ScopedScriptedDialogs& operator=(const ScopedScriptedDialogs&) = delete;

private:
    DialogService* previous_;
};
