#pragma once
// Recorders for the data-entry control tests: the events a host hears, the dialogs shown and the
// programs started.
#include <QApplication>
#include <ostream>
#include <QStringList>
#include <QTest>

#include "controls/AttachmentStore.h"
#include "controls/DataItemControlServices.h"
#include "shared/DialogScripted.h"
#include "controls/ui/DataItemControl.h"

#include "QtPrint.h"

// Records every protocol event of a control as one line of text.
template <class Control>
QStringList* RecordEvents(Control* c, QStringList* log)
{
    QObject::connect(c, &Control::UserChangedValue, c, [log](QWidget*, const QString& o, const QString& n) {
        log->append("UserChangedValue:" + o + ">" + n);
    });
    QObject::connect(c, &Control::UserError, c, [log](QWidget*, const QString& m) { log->append("UserError:" + m); });
    QObject::connect(c, &Control::UserNoError, c, [log](QWidget*) { log->append("UserNoError"); });
    if constexpr (requires { &Control::UserChangedClassification; })
        QObject::connect(c, &Control::UserChangedClassification, c,
                         [log](QWidget*, const QString& o, const QString& n) {
                             log->append("UserChangedClassification:" + o + ">" + n);
                         });
    return log;
}

struct RecordingLauncher : IAttachmentLauncher
{
    QStringList calls;
    bool associated = true;
    QString registrationDatabase; // a path taken for a registration database
    bool realRegistrationTest = false; // the program's own test decides instead
    bool OpenDocument(const QString& path) override
    {
        calls.append("open " + path);
        return associated;
    }
    bool OpenWith(const QString& path) override
    {
        calls.append("openwith " + path);
        return true;
    }
    bool RunAndWait(const QString& program, const QStringList& args, const QString& dir) override
    {
        calls.append("run " + program + " [" + args.join(",") + "] in " + dir);
        return true;
    }
    bool IsRegistrationDatabase(const QString& path) override
    {
        return realRegistrationTest ? AttachmentStore::IsRegistrationDatabase(path) : path == registrationDatabase;
    }
};

// Installs the recorders for one test and removes them afterwards.
struct ServicesScope
{
    ScopedScriptedDialogs dialogs;
    RecordingLauncher launcher;
    int beeps = 0;
    ServicesScope()
    {
        auto& s = DataItemControlServices::Current();
        s.Launcher = &launcher;
        s.Beep = [this] { ++beeps; };
    }
    ~ServicesScope() { DataItemControlServices::Current() = DataItemControlServices{}; }
    // The message boxes shown, as "flags|text".
    QStringList Messages() const
    {
        QStringList out;
        for (const DialogRecord& r : dialogs.Shown())
            if (r.kind == "MsgBox")
                out << QString::number(r.buttons) + "|" + r.text;
        return out;
    }
};

// Shows w in an active window so that focus changes behave as for a user.
inline void ShowActive(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w->window());
    (void)QTest::qWaitForWindowActive(w->window());
}
