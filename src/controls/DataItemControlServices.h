#pragma once
// What the data-entry controls need from the platform beyond the shared dialog service: the beep,
// and the starting of other programs for attachments. The shell may install its own; tests
// install recorders.
#include <QString>
#include <QStringList>

#include <functional>

// Starts other programs. Every path handed here lies inside a folder the program controls.
class IAttachmentLauncher
{
public:
    virtual ~IAttachmentLauncher() = default;
    // Opens the file with the program associated with its type. False when there is none.
    virtual bool OpenDocument(const QString& path) = 0;
    // Lets the user choose a program for the file.
    virtual bool OpenWith(const QString& path) = 0;
    // Starts program with the given arguments in workingDir and waits until it ends. False when it
    // could not be started.
    virtual bool RunAndWait(const QString& program, const QStringList& arguments, const QString& workingDir) = 0;
    // True when path is a satellite registration database (a database holding a table "orbit").
    virtual bool IsRegistrationDatabase(const QString& path) = 0;
};

// The services in use; a null member falls back to the built-in default (the platform's beep, the
// desktop's launcher).
struct DataItemControlServices
{
    IAttachmentLauncher* Launcher = nullptr;
    std::function<void()> Beep;

    static DataItemControlServices& Current();
};
