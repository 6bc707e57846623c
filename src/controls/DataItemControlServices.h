#pragma once
// What the data-entry controls need from the program around them: message boxes, the open-file
// dialog, the warning form, settings of the data folder's INI file and the launching of other
// programs. The shell installs its implementations; tests install recorders. Kept to these few
// calls so that the controls do not depend on the shape of the shell's services.
#include <QString>
#include <QStringList>

class IDataItemDialogs
{
public:
    virtual ~IDataItemDialogs() = default;
    // VB message-box flags (vbExclamation 48, vbInformation 64, ...); returns the button pressed
    // (vbOK 1). An empty title means the application's title.
    virtual int MsgBox(const QString& prompt, int flags = 0, const QString& title = QString()) = 0;
    // The platform's open-file dialog. FileName is in and out; FilterIndex is 1-based, in and out.
    // Returns False on Cancel.
    virtual bool ShowOpenFileDialog(QString& FileName, const QString& filter, int& FilterIndex,
                                    const QString& defaultExt) = 0;
    // The message form with OK, an optional Cancel and an optional "Do not show this again" box.
    // Returns True when Cancel was chosen; doNotShowAgain receives the box's state.
    virtual bool ShowMessageForm(const QString& title, const QString& message, bool showCancel,
                                 bool doNotShowVisible, bool& doNotShowAgain) = 0;
    virtual void Beep() {}
};

class IDataItemSettings
{
public:
    virtual ~IDataItemSettings() = default;
    virtual QString ReadString(const QString& section, const QString& key, const QString& defaultValue) = 0;
    virtual bool WriteString(const QString& section, const QString& key, const QString& value) = 0;
};

// Starts other programs. Every path handed here lies inside a folder the program controls.
class IAttachmentLauncher
{
public:
    virtual ~IAttachmentLauncher() = default;
    // Opens the file with the program associated with its type. False when there is none.
    virtual bool OpenDocument(const QString& path) = 0;
    // Lets the user choose a program for the file (the desktop's chooser).
    virtual bool OpenWith(const QString& path) = 0;
    // Starts program with the given arguments in workingDir and waits until it ends. False when it
    // could not be started.
    virtual bool RunAndWait(const QString& program, const QStringList& arguments, const QString& workingDir) = 0;
    // True when path is a satellite registration database (a database holding a table "orbit").
    virtual bool IsRegistrationDatabase(const QString& path) = 0;
};

// The services in use. Each pointer may be replaced (the shell at start-up, a test in its set-up);
// a null pointer falls back to the built-in default (plain dialogs, an INI file in the data
// folder, the desktop's launcher).
struct DataItemControlServices
{
    IDataItemDialogs* Dialogs = nullptr;
    IDataItemSettings* Settings = nullptr;
    IAttachmentLauncher* Launcher = nullptr;

    static DataItemControlServices& Current();
};
