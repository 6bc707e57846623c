#pragma once
// A wait-window library that shows nothing and records what the program asked it to show, so a
// test can read the steps and lines of a progress window and press its Cancel.
#include "shared/clsWaitWindow.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace testsupport {

struct RecordingWaitLibrary : WaitWindowLibrary {
    QStringList calls;       // "make <type>", "init <total>[ no cancel]", "gone"
    QList<int> updates;      // the step of each update
    QStringList lines;       // the first line of each update ("#": kept)
    QString last;            // the two lines of the last update, joined by " / "
    QStringList shown;       // the two lines of each update, joined by " / "
    QString cancelAtLine2;   // an update whose second line is this answers that Cancel was pressed
    QString cancelAtLine1;   // so does one whose first line is this
    QString title;
    QStringList titles;      // each window's first line and title, joined by " | "
    int cancelAtStep = -1;   // the update of this step answers that Cancel was pressed
    bool cancelHidden = false;
    QStringList linesWithoutCancel;   // the first lines shown while the window offered no Cancel

    bool MakeWait(int type) override
    {
        calls << QStringLiteral("make ") + QString::number(type);
        return true;
    }
    bool WaitInit(int total, const QString& msg1, const QString&, bool hidden) override
    {
        calls << QStringLiteral("init %1%2").arg(total).arg(hidden ? QStringLiteral(" no cancel") : QString());
        lines << msg1;
        cancelHidden = hidden;
        if (hidden)
            linesWithoutCancel << msg1;
        return true;
    }
    bool SetWaitTitle(const QString& t) override
    {
        title = t;
        titles << (lines.isEmpty() ? QString() : lines.last()) + QStringLiteral(" | ") + t;
        return true;
    }
    bool SetWaitMsg1(const QString&) override { return true; }
    bool SetWaitMsg2(const QString&) override { return true; }
    bool HideCancelButton(bool hidden) override
    {
        cancelHidden = hidden;
        return true;
    }
    bool UpdateWait(int current, const QString& m1, const QString& m2) override
    {
        updates << current;
        lines << m1;
        if (cancelHidden)
            linesWithoutCancel << m1;
        last = m1 + QStringLiteral(" / ") + m2;
        shown << last;
        return true;
    }
    void WaitPump() override {}
    bool WaitCancelled() override
    {
        return !updates.isEmpty() &&
               (updates.last() == cancelAtStep || (!cancelAtLine2.isEmpty() && last.endsWith(" / " + cancelAtLine2)) ||
                (!cancelAtLine1.isEmpty() && last.startsWith(cancelAtLine1 + " / ")));
    }
    void WaitGoAway() override { calls << QStringLiteral("gone"); }
};

// Installs a recording library for the scope of the object.
struct ScopedRecordingWait : RecordingWaitLibrary {
    ScopedRecordingWait() : previous(SetWaitWindowLibrary(this)) {}
    ~ScopedRecordingWait() override { SetWaitWindowLibrary(previous); }
    ScopedRecordingWait(const ScopedRecordingWait&) = delete;
    ScopedRecordingWait& operator=(const ScopedRecordingWait&) = delete;
    WaitWindowLibrary* previous;
};

}  // namespace testsupport
