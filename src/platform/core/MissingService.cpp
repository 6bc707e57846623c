/*
 * Writes one critical log line with the service's name unquoted, then returns normally, so the
 * caller carries on.
 */
#include "platform/core/MissingService.h"

Q_LOGGING_CATEGORY(lcProgramming, "kavlo.programming")

namespace MissingService {

void Report(const QString& service)
{
    qCCritical(lcProgramming).noquote() << "Programming error:" << service
                                        << "was not installed when the program started.";
}

}  // namespace MissingService
