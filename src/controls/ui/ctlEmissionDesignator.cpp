#include "controls/ui/ctlEmissionDesignator.h"

#include <QLineEdit>

#include "controls/modEmissionDesignator.h"
#include "controls/ui/frmEDWiz.h"
#include "shared/DialogService.h"

ctlEmissionDesignator::ctlEmissionDesignator(QWidget* parent) : DataItemEditButtonBox(parent)
{
    resize(TwipsToPixels(4800), TwipsToPixels(1020));
}

bool ctlEmissionDesignator::ValidateEmissionDesignator(const QString& EmDes, QString& ErrMsg) const
{
    const bool valid = modEmissionDesignator::ValidateEmissionDesignator(
        EmDes, m_txRadar, modEmissionDesignator::SplitDisallowed(m_disallowed), ErrMsg);
    // The duplicate is the one refusal the user could not see coming from the text alone: it is
    // said at every check of it, so the seventh character typed of a designator the frequency
    // already has says so at once.
    if (!valid && ErrMsg == modEmissionDesignator::DuplicateMessage)
        Dialogs().MsgBox(ErrMsg, vbInformation);
    return valid;
}

bool ctlEmissionDesignator::IsValid(QString& ErrMsg) const
{
    if (!DataItemRules::ValidateText(m_limits, Text(), ErrMsg))
        return false;
    if (m_txtText->text().isEmpty())
        return m_limits.AllowBlank;
    return ValidateEmissionDesignator(m_txtText->text(), ErrMsg);
}

void ctlEmissionDesignator::HandleCharKey(int& keyAscii)
{
    if (keyAscii == 27) {
        SetBoxText(m_committed);
        return;
    }
    if (keyAscii == 8 || keyAscii == 0)
        return;
    keyAscii = QChar(keyAscii).toUpper().unicode();
    if (!m_limits.AllowedChars.isEmpty() && !m_limits.AllowedChars.contains(QChar(keyAscii)))
        keyAscii = 0;
}

void ctlEmissionDesignator::View()
{
    frmEDWiz wizard;
    wizard.setDD_Dsp(m_ddDsp);
    wizard.setTxRadar(m_txRadar);
    wizard.setDisallowedEmissionDesignators(m_disallowed);
    wizard.setEntity(m_entity);
    wizard.setTableName(m_tableName);
    wizard.setDataRecord(m_dataRecord);
    wizard.Setup();
    const QString old = m_txtText->text();
    wizard.setEmissionDesignator(old);
    wizard.setReadOnly(!m_txtText->isEnabled());
    wizard.ApplyEmissionDesignatorToControls(true);
    if (Dialogs().RunModal(&wizard) != ModalAccepted || wizard.Canceled())
        return;
    const QString designator = wizard.EmissionDesignator();
    if (designator == old)
        return;
    setText(designator);
    setUserChanged(true);
    emit UserChangedValue(this, old, designator);
}
