/*
 * Translates Qt's keys and modifiers into numeric key, character and Shift codes. KeyCode tests
 * letters, digits and function keys by range, then fixed keys, keypad operators and punctuation,
 * and sorts what is left into typed characters and 0. KeyAscii is independent of it and relies
 * mainly on the text the key produced. Nothing is kept between calls.
 */
#include "platform/core/KeyCodes.h"

namespace KeyCodes
{
namespace
{
// Punctuation by the key that types it on the standard keyboard, shifted or not.
int PunctuationKeyCode(int key)
{
    // Shifted digits give the code of the digit on the same key, so "(" gives '9', which is 57. 0
    // tells KeyCode that the key is not listed here.
    switch (key) {
    case Qt::Key_Semicolon: case Qt::Key_Colon: return 186;
    case Qt::Key_Equal: case Qt::Key_Plus: return 187;
    case Qt::Key_Comma: case Qt::Key_Less: return 188;
    case Qt::Key_Minus: case Qt::Key_Underscore: return 189;
    case Qt::Key_Period: case Qt::Key_Greater: return 190;
    case Qt::Key_Slash: case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash: case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return 222;
    case Qt::Key_ParenRight: return '0';
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    default: return 0;
    }
}
}

int KeyCode(int key, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers & Qt::KeypadModifier;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    // The digit 5 gives 101 from the keypad and 53 from the main row.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? 96 + (key - Qt::Key_0) : '0' + (key - Qt::Key_0);
    // The range runs from 112 for F1 to 135 for F24.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Menu: return 93;  // the context-menu key
    default: break;
    }
    // This must come before PunctuationKeyCode, which would take the keypad's "*" for the 8 key
    // and its "+" for 187.
    if (keypad) {
        switch (key) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        case Qt::Key_Minus: return 109;
        case Qt::Key_Period: case Qt::Key_Comma: return 110;
        case Qt::Key_Slash: return 111;
        default: break;
        }
    }
    if (const int code = PunctuationKeyCode(key))
        return code;
    // Any other character (a letter with an accent, a symbol of another keyboard, text from an
    // input method) has no key code of its own, and must never be taken for one of the keys above.
    // Qt numbers the keys that type no character from Key_Escape up.
    const bool types = key < Qt::Key_Escape || key == Qt::Key_unknown;
    // Character keys have their Unicode value as Qt key, far below Key_Escape (0x01000000).
    // Key_unknown lies above that limit and so is named separately.
    return types ? kTypedCharacter : 0;
}

int KeyAscii(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    switch (key) {
    case Qt::Key_Tab: case Qt::Key_Backtab: return 0; // moves the focus
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    default: break;
    }
    // A character outside the basic plane takes two UTF-16 units and therefore gives 0, as does a
    // longer text from one key event.
    if (text.size() != 1 || (modifiers & (Qt::ControlModifier | Qt::AltModifier)))
        return 0;
    const ushort c = text.at(0).unicode();
    // Control characters count as typing nothing; 127 is the character that Delete can carry as
    // its text.
    return c < 32 || c == 127 ? 0 : c;
}

int ShiftState(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= 1;
    if (modifiers & Qt::ControlModifier)
        shift |= 2;
    if (modifiers & Qt::AltModifier)
        shift |= 4;
    // The bits add up, so Shift with Ctrl gives 3.
    return shift;
}
}
