#include "controls/ui/ctlGenericMemoBox.h"

#include <QLineEdit>

#include "controls/ui/frmGenericMemoBox.h"
#include "shared/DialogService.h"

ctlGenericMemoBox::ctlGenericMemoBox(QWidget* parent) : DataItemEditButtonBox(parent)
{
    resize(TwipsToPixels(4800), TwipsToPixels(1200));
}

void ctlGenericMemoBox::View()
{
    frmGenericMemoBox dlg;
    const QString caption = Caption();
    if (!caption.isEmpty()) {
        // The caption's access-key marker underlines a letter on the label; a title bar would
        // show it as it stands ("&&" is a plain "&").
        QString title = caption;
        title.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
        dlg.setTitle(title);
    }
    dlg.setText(m_committed);
    dlg.setMaxLength(caption == QLatin1String("System Name (Nomenclature)") ? 100 : 0);
    const bool readOnly = !m_txtText->isEnabled() || Locked();
    dlg.setReadOnly(readOnly);
    const int result = Dialogs().RunModal(&dlg);
    if (readOnly || result != ModalAccepted || dlg.Canceled())
        return;
    // OK counts as the user's entry, changed or not; the record takes the value only when it differs.
    setText(dlg.Text());
    setUserChanged(true);
}
