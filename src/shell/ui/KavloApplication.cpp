#include "shell/ui/KavloApplication.h"

#include "platform/core/VbError.h"
#include "shared/DialogService.h"

#include <QLoggingCategory>
#include <exception>

namespace {
Q_LOGGING_CATEGORY(lcDispatch, "kavlo.dispatch")
}

KavloApplication::KavloApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool KavloApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const VbError& e) {
        ShowUncaught(e.Description());
    } catch (const std::exception& e) {
        ShowUncaught(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowUncaught(QStringLiteral("An error of unknown kind."));
    }
    return false;
}

void KavloApplication::ShowUncaught(const QString& description)
{
    qCCritical(lcDispatch) << "uncaught error in an event handler:" << description;
    // An error raised while its own message is up is only logged: the message box must not
    // stack without end.
    if (m_showing)
        return;
    m_showing = true;
    try {
        Dialogs().MsgBox(QStringLiteral("An unexpected error occurred; what was being done was not completed.  "
                                        "The windows stay open.\r\n\r\n") +
                             description,
                         vbCritical);
    } catch (...) {
        qCCritical(lcDispatch) << "the error could not be shown";
    }
    m_showing = false;
}
