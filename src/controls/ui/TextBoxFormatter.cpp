/*
 * Passes each text, value and length through static rules of qv7dcTextBox, so printed text matches
 * the widget's; a new length is applied at once to the text already held.
 */
#include "controls/ui/TextBoxFormatter.h"

#include "controls/ui/DataItemControl.h"
#include "controls/ui/qv7dcTextBox.h"

void TextBoxFormatter::setText(const QString& text)
{
    m_text = qv7dcTextBox::BoxText(text, m_boxLength);
}

void TextBoxFormatter::setValue(const QVariant& value)
{
    setText(DataItemControl::TextOfValue(value));
}

int TextBoxFormatter::MaxLength() const
{
    return qv7dcTextBox::MaxLengthOfBox(m_boxLength);
}

void TextBoxFormatter::setMaxLength(int v)
{
    m_boxLength = qv7dcTextBox::BoxLength(v);
    m_text = qv7dcTextBox::BoxText(m_text, m_boxLength);
}
