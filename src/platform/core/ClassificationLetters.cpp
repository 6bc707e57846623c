/*
 * Converts between a level number, its letter and its name; unknown input gives 0 or an empty
 * text, not an error.
 */
#include "platform/core/ClassificationLetters.h"

namespace ClassificationLetters {

int LevelOfFirstLetter(const QString& text)
{
    // A character not found gives -1 + 1 = 0; "S" at position 2 gives 3.
    return text.isEmpty() ? 0 : int(Letters().indexOf(text.at(0))) + 1;
}

QString LetterOfLevel(int level)
{
    return level >= 1 && level <= 4 ? QString(Letters().at(level - 1)) : QString();
}

QString LevelName(int level)
{
    switch (level) {
    case 1: return QStringLiteral("UNCLASSIFIED");
    case 2: return QStringLiteral("CONFIDENTIAL");
    case 3: return QStringLiteral("SECRET");
    case 4: return QStringLiteral("TOP SECRET");
    default: return {};
    }
}

}  // namespace ClassificationLetters
