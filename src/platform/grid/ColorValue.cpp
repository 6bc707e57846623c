/*
 * Turns a stored colour number into a QColor: a top byte of &H80 picks a role of the application's
 * current palette by the low byte, and any other value is read as plain red, green and blue.
 */
#include "platform/grid/ColorValue.h"

#include <QGuiApplication>
#include <QPalette>

namespace grid {

QColor ToQColor(qint32 color)
{
    const quint32 c = quint32(color);
    if ((c & 0xFF000000u) == 0x80000000u) {
        const QPalette pal = QGuiApplication::palette();
        switch (c & 0xFF) {
        case 0: case 4: case 15: return pal.color(QPalette::Button);
        case 1: return pal.color(QPalette::Window);
        case 2: case 13: return pal.color(QPalette::Highlight);
        case 3: case 10: case 11: return pal.color(QPalette::Mid);
        case 5: return pal.color(QPalette::Base);
        case 6: case 21: return pal.color(QPalette::Shadow);
        case 7: case 8: case 19: return pal.color(QPalette::Text);
        case 9: case 14: return pal.color(QPalette::HighlightedText);
        case 12: case 16: return pal.color(QPalette::Dark);
        case 17: return pal.color(QPalette::Disabled, QPalette::Text);
        case 18: return pal.color(QPalette::ButtonText);
        case 20: return pal.color(QPalette::Light);
        case 22: return pal.color(QPalette::Midlight);
        case 23: return pal.color(QPalette::ToolTipText);
        case 24: return pal.color(QPalette::ToolTipBase);
        default: return pal.color(QPalette::Window);
        }
    }
    // Red is the lowest byte: &H000000FF gives QColor(255, 0, 0). The top byte is dropped, so
    // NoColor (-1) would come out white and has to be tested for before the call.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

} // namespace grid
