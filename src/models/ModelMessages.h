#pragma once
// The message a numeric model shows when its own handler catches a run-time error.
#include "platform/core/VbError.h"
#include "shared/DialogService.h"

namespace ModelMessages {

// "Error " + number + " has occured." + gap + description + "."; most models use two blanks.
inline void ShowModelError(const VbError& e, const QString& gap = QStringLiteral("  "))
{
    Dialogs().MsgBox(QStringLiteral("Error ") + QString::number(e.Number()) + QStringLiteral(" has occured.") + gap
                         + e.Description() + QStringLiteral("."),
                     vbCritical, QStringLiteral("Error"));
}

}  // namespace ModelMessages
