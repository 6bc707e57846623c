#pragma once
// The font dialog: set the properties (Font above all), call ShowFont, read Font, Color and
// Canceled back.
#include "shared/Utilities.h"

#include <QString>

class clsFontChooser
{
public:
    QString DialogTitle() const { return m_title; }
    void DialogTitle(const QString& title) { m_title = title; }
    bool Canceled() const { return m_canceled; }
    bool CancelError() const { return m_cancelError; }
    void CancelError(bool value) { m_cancelError = value; }
    qint32 Color() const { return m_color; }
    void Color(qint32 color) { m_color = color; }
    qint32 Flags() const { return m_flags; }
    void Flags(qint32 flags) { m_flags = flags; }
    qintptr hWnd() const { return m_hWnd; }
    void hWnd(qintptr window) { m_hWnd = window; }

    const Utilities::FontSpec& Font() const { return m_font; }
    void Font(const Utilities::FontSpec& font) { m_font = font; }
    bool FontBold() const { return m_font.bold; }
    void FontBold(bool value);
    bool FontItalic() const { return m_font.italic; }
    void FontItalic(bool value) { m_font.italic = value; }
    bool FontStrikethru() const { return m_font.strikeThrough; }
    void FontStrikethru(bool value) { m_font.strikeThrough = value; }
    bool FontUnderline() const { return m_font.underline; }
    void FontUnderline(bool value) { m_font.underline = value; }
    QString FontName() const { return m_font.name; }
    void FontName(const QString& name) { m_font.name = name; }
    // Whole points (halves to even); setting gives a whole number of points.
    qint32 FontSize() const;
    void FontSize(qint32 points) { m_font.size = points; }

    // OK takes the chosen font and colour; Cancel sets Canceled (and throws VbError 32755
    // "User Canceled" with CancelError).
    void ShowFont();

private:
    QString m_title;
    bool m_canceled = false;
    bool m_cancelError = false;
    qint32 m_color = qint32(0x80000008u);
    qint32 m_flags = 259;
    qintptr m_hWnd = 0;
    Utilities::FontSpec m_font{QStringLiteral("Arial"), 0, 9, 400};
};
