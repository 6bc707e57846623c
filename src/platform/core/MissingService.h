#pragma once
// The services a lower library calls up into (a window of a higher part, a step another part
// takes) are installed by the program when it starts. One found empty when it is used means the
// program was put together wrong: a programming error, not something to tell the user. It is
// logged under the category "kavlo.programming", which the test mains turn into a failure of
// the running test; the caller then does nothing.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcProgramming)

namespace MissingService {
// Reports that the service named (as the code names its seam) was not installed.
void Report(const QString& service);
}  // namespace MissingService
