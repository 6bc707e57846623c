/*
 * Copies the stored font, colour and flags into a dialog request, shows it through the dialog
 * service, and copies the answer back only when the user accepts, so Cancel leaves the stored
 * choice untouched.
 */
#include "shared/clsFontChooser.h"

#include "shared/DialogService.h"

#include "platform/core/VbError.h"

#include <cmath>

void clsFontChooser::FontBold(bool value)
{
    // Flag and weight move together: an earlier weight such as 600 becomes 700 or 400.
    m_font.bold = value;
    m_font.weight = value ? 700 : 400;
}

qint32 clsFontChooser::FontSize() const { return qint32(std::nearbyint(m_font.size)); }

void clsFontChooser::ShowFont()
{
    m_canceled = false;
    DialogFont font;
    font.name = m_font.name.left(31);
    font.size = std::nearbyint(m_font.size * 10) / 10;  // the dialog takes tenths of a point
    font.weight = m_font.weight;
    font.bold = m_font.bold;
    font.italic = m_font.italic;
    font.underline = m_font.underline;
    font.strikeout = m_font.strikeThrough;
    font.charset = m_font.charSet;
    font.color = m_color;
    font.flags = m_flags;
    if (!Dialogs().ChooseFont(font, m_title)) {
        m_canceled = true;
        if (m_cancelError)
            throw VbError(32755, QStringLiteral("User Canceled"));
        return;
    }
    m_font.size = std::nearbyint(font.size * 10) / 10;
    m_font.name = font.name;
    m_color = font.color;
    // Goes through the setter so that the stored weight follows the chosen flag.
    FontBold(font.bold);
    m_font.italic = font.italic;
    m_font.charSet = font.charset;
    m_font.strikeThrough = font.strikeout;
    m_font.underline = font.underline;
}
