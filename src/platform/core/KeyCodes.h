#pragma once
// The key codes and character codes that the controls' hosts have always received in their
// KeyDown, KeyUp and KeyPress events. A key is told by Qt's key and modifiers, never by the
// native virtual key (on X11 that is the keysym, and the keysyms of "(" and "&" are the codes of
// Down and Up); a typed character is told by its text.
#include <QString>
#include <Qt>

namespace KeyCodes
{
// The key code of a key (65 for A, 40 for Down, 46 for Delete, ...). A punctuation key gives the
// code of its key on the standard keyboard whether or not Shift is held ("(" is Shift with 57,
// ";" and ":" are 186), keypad digits and operators their own codes; any other character key
// gives 231, the context-menu key 93, and any other key 0.
int KeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

// The character code of KeyPress for a key, 0 when the key types nothing: Backspace 8, Return
// and Enter 13, Escape 27, otherwise the one printable character the key types without Ctrl or
// Alt. Delete, the arrows, Tab and the function keys type nothing.
int KeyAscii(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

// The Shift argument of the key and mouse events: 1 Shift, 2 Ctrl, 4 Alt.
int ShiftState(Qt::KeyboardModifiers modifiers);

// The code a key whose character has no key of its own is given.
constexpr int kTypedCharacter = 231;
}
