#include "shared/clsColorChooser.h"

#include "shared/DialogService.h"

#include "platform/core/VbError.h"

void clsColorChooser::ShowColor()
{
    qint32 color = m_color;
    if (Dialogs().ChooseColor(color, m_title)) {
        m_color = color;
        return;
    }
    if (m_cancelError)
        throw VbError(32755, QStringLiteral("User Canceled"));
}
