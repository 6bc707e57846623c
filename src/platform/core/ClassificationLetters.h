#pragma once
// The four classification levels of the program and their letters and names: 1 "U"
// UNCLASSIFIED, 2 "C" CONFIDENTIAL, 3 "S" SECRET, 4 "T" TOP SECRET. A higher level is more
// restrictive, so every roll-up takes the maximum.
#include <QString>

namespace ClassificationLetters {

// "UCST": the letter of a level is the character at its position.
inline const QString& Letters()
{
    static const QString letters = QStringLiteral("UCST");
    return letters;
}

// Position (1..4) of the text's first character in "UCST", compared as written (a lower-case
// letter is no letter); 0 for any other text and for the empty text.
int LevelOfFirstLetter(const QString& text);
// The letter of levels 1..4; "" for any other level.
QString LetterOfLevel(int level);
// "UNCLASSIFIED" .. "TOP SECRET" for levels 1..4; "" for any other level.
QString LevelName(int level);

}  // namespace ClassificationLetters
