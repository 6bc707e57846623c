/*
 * Turns messages of one Qt logging category into test failures, or collects them while an
 * expecting object exists. The handler then passes every message on to the one installed before
 * it.
 */
#include "ProgrammingErrors.h"

#include <QtGlobal>
#include <gtest/gtest.h>

namespace testsupport {

namespace {
QtMessageHandler g_previous = nullptr;
ExpectProgrammingErrors* g_expecting = nullptr;

void Handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (context.category && qstrcmp(context.category, "kavlo.programming") == 0)
        ReportProgrammingError(message);
    if (g_previous)
        g_previous(type, context, message);
}
}  // namespace

void ReportProgrammingError(const QString& message)
{
    if (g_expecting)
        g_expecting->m_reported.append(message);
    else
        ADD_FAILURE() << message.toStdString();
}

// Call it once: a second call would store Handler as its own predecessor, and it would call itself
// without end.
void FailTestsOnProgrammingErrors() { g_previous = qInstallMessageHandler(Handler); }

ExpectProgrammingErrors::ExpectProgrammingErrors() : m_outer(g_expecting) { g_expecting = this; }
ExpectProgrammingErrors::~ExpectProgrammingErrors() { g_expecting = m_outer; }

}  // namespace testsupport
