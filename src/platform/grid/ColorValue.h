#pragma once
// Colour values as the program stores them: &H00BBGGRR, or &H800000nn for the platform's
// system colour nn (taken from the application's palette when asked for).
#include <QColor>

namespace grid {

// "The default colour" where a colour may be left unset.
inline constexpr qint32 NoColor = -1;

QColor ToQColor(qint32 color);

} // namespace grid
