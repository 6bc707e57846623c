/*
 * Answers dialog calls without showing anything. A call starts from its default answer, lets the
 * front of its own queue replace it, hands a DialogRecord to Record and returns the answer.
 * RunModal uses no queue: it runs a handler found by object name or class. Record prints the line
 * that Note builds when warnings are on, then appends the record to the shared list. Queues and
 * handlers therefore have to be filled before the call that is to use them.
 */
#include "shared/DialogScripted.h"

#include <QMetaObject>
#include <QObject>
#include <QTextStream>

namespace {
// The queue must not be empty, since front() and pop_front() on an empty deque are undefined; the
// callers test empty() first.
template <typename Q>
auto Take(Q& queue)
{
    auto value = std::move(queue.front());
    queue.pop_front();
    return value;
}
const char* ButtonName(int result)
{
    switch (result) {
    case vbOK: return "OK";
    case vbCancel: return "Cancel";
    case vbAbort: return "Abort";
    case vbRetry: return "Retry";
    case vbIgnore: return "Ignore";
    case vbYes: return "Yes";
    case vbNo: return "No";
    default: return "";
    }
}
} // namespace

QString ScriptedDialogs::Note(const DialogRecord& record)
{
    // One line, as the user would have read the box; a long text is cut as a box's.
    const QString text = OutputLine(record.text);
    const QString title = OutputLine(record.title, 200);
    const QString head = title.isEmpty() ? QString() : title + QStringLiteral(": ");
    if (record.kind == QLatin1String("MsgBox")) {
        QString note = head + text;
        // Only the button bits count: flags 36 (question with Yes and No) give 4, so the answer is
        // added, while 64 (information alone) gives 0 and adds nothing.
        if (DialogFlags::Buttons(record.buttons) != vbOKOnly)
            note += QStringLiteral(" (answered ") + QLatin1String(ButtonName(record.answer.toInt())) + u')';
        return note;
    }
    if (record.kind == QLatin1String("LongText") || record.kind == QLatin1String("InputBox"))
        return head + text;
    // Windows and choosers: in a run that no one watches nobody answers them.
    const QString what = title.isEmpty() ? text : title;
    // A Modal record holds a result code, and a rejection's 0 would read as the non-empty text
    // "0", so it is compared as a number. For choosers an empty or null answer means Cancel, and
    // the colour 0 still counts as answered.
    const bool answered = record.kind == QLatin1String("Modal") ? record.answer.toInt() == ModalAccepted
                                                                : !record.answer.toString().isEmpty();
    return QStringLiteral("The window \"") + what +
           (answered ? QStringLiteral("\" was answered.") : QStringLiteral("\" was closed without an answer."));
}

void ScriptedDialogs::Answer(int result) { msg_.push_back(result); }
void ScriptedDialogs::AnswerFile(const QString& path) { files_.push_back(path); }
void ScriptedDialogs::AnswerFolder(const QString& path) { folders_.push_back(path); }
void ScriptedDialogs::AnswerColor(qint32 color) { colors_.push_back(color); }
void ScriptedDialogs::CancelColor() { colors_.push_back(std::nullopt); }
void ScriptedDialogs::AnswerFont(const DialogFont& font) { fonts_.push_back(font); }
void ScriptedDialogs::CancelFont() { fonts_.push_back(std::nullopt); }
void ScriptedDialogs::AnswerInput(const QString& text) { inputs_.push_back(text); }
// Cancel needs its own value here: an empty string is a valid typed text, and an empty queue
// stands for the default text.
void ScriptedDialogs::CancelInput() { inputs_.push_back(std::nullopt); }
void ScriptedDialogs::AnswerLongText(bool canceled, bool doNotShowAgain)
{
    longTexts_.push_back({canceled, doNotShowAgain});
}
void ScriptedDialogs::OnModal(const QString& nameOrClass, ModalHandler handler)
{
    // A second handler under the same name replaces the first.
    modal_[nameOrClass] = std::move(handler);
}

bool ScriptedDialogs::AllAnswered() const
{
    return msg_.empty() && files_.empty() && folders_.empty() && colors_.empty() && fonts_.empty()
        && inputs_.empty() && longTexts_.empty();
}

void ScriptedDialogs::Record(DialogRecord record)
{
    // The error output of a run that no one watches says what it would have shown.
    if (warn_)
        QTextStream(stderr) << Note(record) << Qt::endl;
    // The move comes last because Note still has to read the record.
    shown_.append(std::move(record));
}

int ScriptedDialogs::MsgBox(const QString& text, int flags, const QString& title)
{
    // A queued result is passed on as it stands, so a script has to queue one that the buttons in
    // flags can give.
    int result = DialogFlags::DefaultResult(flags);
    if (!msg_.empty())
        result = Take(msg_);
    Record({QStringLiteral("MsgBox"), title, text, flags, result});
    return result;
}

LongTextResult ScriptedDialogs::LongText(const LongTextOptions& options)
{
    LongTextResult result{false, options.doNotShow};
    if (!longTexts_.empty())
        result = Take(longTexts_);
    // A scripted answer cannot report what the dialog did not offer: without a Cancel button it is
    // never canceled, and without the box the opening state stays.
    if (!options.showCancel)
        result.canceled = false;
    if (!options.showDoNotShow)
        result.doNotShowAgain = options.doNotShow;
    int buttons = options.showCancel ? vbOKCancel : vbOKOnly;
    Record({QStringLiteral("LongText"), options.title, options.text, buttons,
            QVariantList{result.canceled, result.doNotShowAgain}});
    return result;
}

QString ScriptedDialogs::ChooseFile(const char* kind, FileDialogOptions& options)
{
    QString path;
    if (!files_.empty())
        path = Take(files_);
    // Recorded before fileName is overwritten, so the record's text is the name first shown and
    // its answer the chosen path.
    Record({QString::fromLatin1(kind), options.title, options.fileName, 0, path});
    if (!path.isEmpty())
        options.fileName = path;
    return path;
}

QString ScriptedDialogs::OpenFile(FileDialogOptions& options) { return ChooseFile("OpenFile", options); }
QString ScriptedDialogs::SaveFile(FileDialogOptions& options) { return ChooseFile("SaveFile", options); }

QString ScriptedDialogs::ChooseFolder(const QString& title, const QString& startFolder)
{
    QString path;
    if (!folders_.empty())
        path = Take(folders_);
    Record({QStringLiteral("Folder"), title, startFolder, 0, path});
    return path;
}

bool ScriptedDialogs::ChooseColor(qint32& color, const QString& title)
{
    std::optional<qint32> answer;
    if (!colors_.empty())
        answer = Take(colors_);
    // The record takes the opening colour, as color changes only below. A null QVariant stands for
    // Cancel, which keeps it apart from black, 0.
    Record({QStringLiteral("Color"), title, QString::number(color), 0,
            answer ? QVariant(*answer) : QVariant()});
    if (answer)
        color = *answer;
    return answer.has_value();
}

bool ScriptedDialogs::ChooseFont(DialogFont& font, const QString& title)
{
    std::optional<DialogFont> answer;
    if (!fonts_.empty())
        answer = Take(fonts_);
    Record({QStringLiteral("Font"), title, font.name, 0, answer ? QVariant(answer->name) : QVariant()});
    if (answer)
        font = *answer;
    return answer.has_value();
}

QString ScriptedDialogs::InputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok)
{
    // With nothing queued the default text counts as OK; only a queued nullopt cancels. Cancel and
    // an empty text both return "", and ok tells them apart.
    std::optional<QString> answer = defaultText;
    if (!inputs_.empty())
        answer = Take(inputs_);
    Record({QStringLiteral("InputBox"), title, prompt, vbOKCancel, answer ? QVariant(*answer) : QVariant()});
    if (ok)
        *ok = answer.has_value();
    return answer.value_or(QString());
}

int ScriptedDialogs::RunModal(QObject* dialog)
{
    // Rejected stands for a null dialog, and for a form without a handler.
    int result = ModalRejected;
    QString name;
    QString title;
    if (dialog) {
        title = dialog->property("windowTitle").toString();
        name = dialog->objectName();
        // end() means "not found yet": a match on the object name keeps the class loop from
        // running at all.
        auto it = modal_.end();
        if (!name.isEmpty())
            it = modal_.find(name);
        // The class and then its base classes, so one handler can serve a family of forms.
        for (const QMetaObject* mo = dialog->metaObject(); it == modal_.end() && mo; mo = mo->superClass())
            it = modal_.find(QString::fromLatin1(mo->className()));
        // Done after the search, so that the record names an unnamed form by its class.
        if (name.isEmpty())
            name = QString::fromLatin1(dialog->metaObject()->className());
        // Calling an empty std::function would throw, so an empty handler counts as none.
        if (it != modal_.end() && it->second)
            result = it->second(dialog);
    }
    // Title and name were read before the handler ran. Dialogs that the handler itself opens
    // through this object stand before the form in the list.
    Record({QStringLiteral("Modal"), title, name, 0, result});
    return result;
}

void ScriptedDialogs::Beep()
{
    // An alert asks nothing, so the stand-in need not warn about it.
    shown_.append({QStringLiteral("Beep"), {}, {}, 0, {}});
}
