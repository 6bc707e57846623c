// The conversions between a classification level, its letter, its name and its colours.
#include "shared/modKavloUtilities.h"

#include "platform/core/ClassificationLetters.h"
#include "platform/core/Variant.h"

namespace modKavloUtilities {

namespace cl = ClassificationLetters;

qint32 ClassLetterToLevel(const QString& text)
{
    // Only the first character counts and its case matters here: a lower-case letter gets no
    // level, whereas MarkingName upper-cases it before the lookup.
    return text.isEmpty() ? 1 : cl::LevelOfFirstLetter(text);
}

QString ClassLevelToLetter(qint32 level)
{
    return cl::LetterOfLevel(level);
}

QString ClassificationName(int level)
{
    return cl::LevelName(level);
}

QString MarkingName(const QString& code)
{
    QString name = cl::LevelName(cl::LevelOfFirstLetter(code.left(1).toUpper()));
    if (code.size() >= 2 && code.at(1).toUpper() == u'X')
        name += QStringLiteral(" - SPECIAL HANDLING");
    return name;
}

QString ClassColorToLetter(qint32 color)
{
    // Order decides when the preferences give two levels the same colour: the lower level wins.
    if (color == 0 || color == 0xFFFFFF || color == ClassificationBackgroundColor(1))
        return QStringLiteral("U");
    for (int level = 2; level <= 4; ++level)
        if (color == ClassificationBackgroundColor(level))
            return cl::LetterOfLevel(level);
    return QStringLiteral("U");
}

qint32 ClassLevelToColor(const QVariant& level)
{
    if (IsEmpty(level) || IsNull(level) || !IsNumeric(level))
        return 0;
    const double value = CDbl(level);
    // Compared as a double before the cast to int, so 2.5 gives 0 instead of being cut down to
    // level 2.
    if (value != 1 && value != 2 && value != 3 && value != 4)
        return 0;
    return ClassificationBackgroundColor(int(value));
}

qint32 ClassLetterToColor(const QString& letter)
{
    // The whole text is searched for, so "CS" is found at index 1 and takes the colour of level 2,
    // while "SC" is not found and -1 + 1 gives 0.
    const int at = int(cl::Letters().indexOf(letter)) + 1;
    return at == 0 ? 0 : ClassificationBackgroundColor(at);
}

}  // namespace modKavloUtilities
