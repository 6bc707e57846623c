#pragma once
// A text box that refuses, whichever way it comes (typed, pasted with the keys, the menu or the
// middle button, dropped, composed by an input method), any edit that would put a character
// into it outside a set of allowed ones: the box stays as it was and the program beeps.
#include <QString>

#include <functional>

class QLineEdit;

namespace Utilities {

// allowed is asked at each edit (so it may follow a setting of the box's owner); an empty text
// allows every character. Text the program itself sets is not checked. beep is called for a
// refused edit (the program's beep when none is given).
void RefuseCharactersOutside(QLineEdit* box, std::function<QString()> allowed, std::function<void()> beep = {});

// True when every character of text is in allowed (always when allowed is empty).
bool AllCharactersAllowed(const QString& text, const QString& allowed);

}  // namespace Utilities
