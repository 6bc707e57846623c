#pragma once
// The one way the program talks to the user through dialogs: message boxes, questions, long
// texts, file/folder/colour/font choosers, input boxes and modal forms. Code at any layer asks
// Dialogs(); the program installs the Qt implementation at start, tests and unattended runs a
// scripted one, so nothing can block where no user is watching.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QObject;

// Buttons (low 4 bits), icon (bits 4-6) and default button of MsgBox.
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;
// Added to a message about work that was done (a warning of files it left behind, say): the box
// shows as the others, but an unattended run that shows it still did what was asked.
inline constexpr int vbWorkDoneNote = 0x10000;

// Results of MsgBox.
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// Modal forms: what RunModal returns (the values of QDialog::Accepted / Rejected).
inline constexpr int ModalRejected = 0;
inline constexpr int ModalAccepted = 1;

namespace DialogFlags {
int Buttons(int flags);                // vbOKOnly .. vbRetryCancel
int Icon(int flags);                   // 0, vbCritical .. vbInformation
int DefaultIndex(int flags);           // 0, 1 or 2
QList<int> ButtonResults(int flags);   // the results of the buttons, left to right
int DefaultResult(int flags);          // what pressing Enter answers
int EscapeResult(int flags);           // what pressing Escape answers (0 when the box has no way out)
}

// In and out of the file dialogs. The filter is in the common-dialog form
// "Text (*.txt)|*.txt|All (*.*)|*.*"; filterIndex counts from 1.
struct FileDialogOptions {
    QString title;
    QString filter;
    int filterIndex = 1;
    QString folder;       // where the dialog opens; empty = the platform's choice
    QString fileName;     // the name shown first; after OK the chosen path
    QString defaultExt;   // added to a typed name without an extension
};

// Splits a common-dialog filter into Qt name filters ("Text (*.txt)", "All (*.*)").
QStringList FileFilterToQt(const QString& filter);

// A text for a box, no longer than maxLength characters and maxLines lines and a little: a longer
// one (a file's own text can be megabytes or a hundred thousand lines) keeps its beginning and its
// last lines, where a box asks its question, and says in between how many characters were left
// out. It is cut between whole characters, and those are what it counts.
QString CutForBox(const QString& text, qsizetype maxLength = 2000, qsizetype maxLines = 40);
// A text as one line of the error output: its white space made single blanks, its control
// characters shown as \xNN, cut as a box's.
QString OutputLine(const QString& text, qsizetype maxLength = 2000);
// A character as every message names it: "U+000A", "U+1F4E1".
QString CharacterCode(char32_t c);
// True for a character a message must never hold as it stands: a control character (a NUL, a tab,
// a line feed, NEL), a line or paragraph separator, half of a surrogate pair, an invisible one (a
// zero-width space, a direction mark) and a space other than the plain blank (a no-break space,
// an ideographic space). Such a character breaks the message's line, shows as nothing, or cannot
// be told from a blank.
bool IsUnshowableCharacter(char32_t c);
// Outside text as a message quotes it: at most maxLength characters, never half of one ("..."
// after a cut), and each unshowable character given by its code in brackets, as in
// "Demo[U+2028]Sites".
QString QuotedText(const QString& text, qsizetype maxLength = 40);

// A colour is a 32-bit value: &H00BBGGRR, or &H800000nn for system colour nn.
inline constexpr qint32 SystemColorWindowBackground = qint32(0x80000005u);
inline constexpr qint32 SystemColorWindowText = qint32(0x80000008u);

// A font as the font dialog shows and returns it (no GUI types here, so any layer can ask).
struct DialogFont {
    QString name;
    double size = 0;        // points
    int weight = 400;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    int charset = 0;
    qint32 color = SystemColorWindowText;
    // The font dialog's flags: screen fonts (1), printer fonts (2), effects with the colour (256).
    qint32 flags = 259;
    bool operator==(const DialogFont&) const = default;
};

struct LongTextOptions {
    QString title;
    QString text;
    bool showOk = true;
    bool showCancel = false;
    bool showDoNotShow = false;   // show the "&Do not show this again" box
    bool doNotShow = false;       // its state when the dialog opens
};

struct LongTextResult {
    bool canceled = false;
    bool doNotShowAgain = false;
};

// One dialog shown, as a scripted service records it.
struct DialogRecord {
    QString kind;      // "MsgBox", "OpenFile", "SaveFile", "Folder", "Color", "Font", "InputBox", "LongText", "Modal", "Beep"
    QString title;
    QString text;      // the message, prompt, file name or the modal form's name
    int buttons = 0;   // MsgBox: the flags as given (buttons, icon, default)
    QVariant answer;   // what the dialog answered (result code, path, colour, text, ...)
    int Icon() const { return DialogFlags::Icon(buttons); }
};

class DialogService {
public:
    virtual ~DialogService() = default;

    // A message box; returns vbOK .. vbNo.
    virtual int MsgBox(const QString& text, int flags = vbOKOnly, const QString& title = {}) = 0;
    // The resizable long-text dialog; reports Cancel and the "do not show" box.
    virtual LongTextResult LongText(const LongTextOptions& options) = 0;
    // File dialogs: the chosen path, or "" when cancelled. On OK options.fileName and
    // options.filterIndex hold the choice; on cancel they are unchanged.
    virtual QString OpenFile(FileDialogOptions& options) = 0;
    virtual QString SaveFile(FileDialogOptions& options) = 0;
    // The chosen folder, or "" when cancelled.
    virtual QString ChooseFolder(const QString& title, const QString& startFolder = {}) = 0;
    // Colour and font: True on OK with the argument changed; False on cancel, argument unchanged.
    // A colour left as it was (a system colour too) comes back unchanged.
    virtual bool ChooseColor(qint32& color, const QString& title = {}) = 0;
    virtual bool ChooseFont(DialogFont& font, const QString& title = {}) = 0;
    // An input box; *ok (when given) tells OK from Cancel; Cancel returns "".
    virtual QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {},
                             bool* ok = nullptr) = 0;
    // Shows a modal form (a QDialog) and returns ModalAccepted or ModalRejected.
    virtual int RunModal(QObject* dialog) = 0;
    // The system's short audible alert.
    virtual void Beep() {}

    // Conveniences over the calls above.
    QString OpenFile(const QString& filter, const QString& fileName = {}, const QString& title = {});
    QString SaveFile(const QString& filter, const QString& fileName = {}, const QString& title = {});
};

// The process-wide current service. Never null: with none installed, a scripted service that
// answers every dialog with its default (and warns) stands in, so nothing blocks unnoticed.
DialogService& Dialogs();
// Installs a service (not owned; nullptr goes back to the stand-in) and returns the previous one.
DialogService* SetDialogs(DialogService* service);

// The question of a window with pending changes before it goes on: "Changes not saved.  Save
// now?". No goes on with nothing stored; Yes runs `store` first. False when the store did not
// take place (it has said why): the caller then stays where it is, the changes still shown.
bool OfferToSavePending(const std::function<bool()>& store);
