#pragma once
// The frame of a second program on the same data folder, for the tests of two programs at once:
// a core application, dialogs recorded instead of shown, and an exit code for the test to read.
// `body` gets the arguments and returns its own failure code (0 when all went well); an
// exception (1) or any dialog shown (4) is a failure too, written to the error output.
#include <QCoreApplication>
#include <QTextStream>
#include <functional>

#include "shared/DialogScripted.h"

inline int RunSecondProgram(int argc, char** argv, int argumentCount,
                            const std::function<int(const QStringList&)>& body)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < argumentCount + 1)
        return 2;
    ScriptedDialogs dialogs;
    SetDialogs(&dialogs);
    QTextStream err(stderr);
    int code = 0;
    try {
        code = body(args);
    } catch (const std::exception& e) {
        err << e.what() << Qt::endl;
        code = 1;
    }
    SetDialogs(nullptr);
    for (const auto& shown : dialogs.Shown())
        err << shown.text << Qt::endl;
    return code ? code : dialogs.Shown().isEmpty() ? 0 : 4;
}
