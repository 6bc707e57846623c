#pragma once
// Screen colours that no default has, stored in a data folder's settings file as Preferences
// stores them and loaded from there as the program loads them when it starts: a test then sees
// whether a window shows the user's colours or colours of its own.
#include <QByteArray>
#include <QString>

#include <array>
#include <utility>

#include "shared/GeneralSettings.h"
#include "shared/IniFile.h"
#include "shared/modKavloUtilities.h"

namespace testsupport {

// Colours as the settings file holds them (blue, green, red from the high byte down).
struct ScreenColours
{
    qint32 unclassified = 0xE0F0D0, confidential = 0x30C0A0, secret = 0x4060E0, topSecret = 0xC08030;
    qint32 unmodified = 0x205020, invalid = 0x1030B0, modifiedValid = 0x902070;
};

namespace detail {
inline std::array<std::pair<const char*, qint32>, 7> ScreenColourKeys(const ScreenColours& c)
{
    return {{
        {"UnclassifiedBackgroundColor", c.unclassified}, {"ConfidentialBackgroundColor", c.confidential},
        {"SecretBackgroundColor", c.secret},             {"TopSecretBackgroundColor", c.topSecret},
        {"UnmodifiedColor", c.unmodified},               {"InvalidColor", c.invalid},
        {"ModifiedValidColor", c.modifiedValid}}};
}
}  // namespace detail

// The settings file's section of the colours, for a fixture that writes the whole file before
// the program starts on the folder.
inline QByteArray ScreenColoursIni(const ScreenColours& c = {})
{
    QByteArray text = QByteArray("[") + GeneralSettings::kGeneralScreen + "]\n";
    for (const auto& [key, value] : detail::ScreenColourKeys(c))
        text += QByteArray(key) + '=' + QByteArray::number(value) + '\n';
    return text;
}

// Stores a screen font of that face and size in the data folder's settings file, as Preferences
// stores it; loading the preferences then takes it.
inline void StoreScreenFont(const QString& face, int size)
{
    IniFile ini;
    ini.SectionName(QLatin1String(GeneralSettings::kGeneralScreen));
    ini.WriteString(QLatin1String(GeneralSettings::kScreenFont),
                    QStringLiteral("Name:<%1>,CharSet:0,Size:%2,Weight:400,Bold:False,Italic:False,"
                                   "StrikeThrough:False,Underline:False")
                        .arg(face)
                        .arg(size));
}

// Loads the preferences with every screen colour at its default, so that the colours one test
// gave reach no later test of the same program.
inline void LoadDefaultScreenColours()
{
    const QString previous = modKavloUtilities::DataPath();
    modKavloUtilities::SetDataPath(QString());
    modKavloUtilities::LoadPreferences();
    modKavloUtilities::SetDataPath(previous);
}

// Stores the colours in the settings file of the data folder and loads the preferences from it,
// as the program does at start-up; at the end of the scope the defaults are loaded again.
class ScopedScreenColours
{
public:
    explicit ScopedScreenColours(const QString& folder, const ScreenColours& c = {}) : colours(c)
    {
        modKavloUtilities::SetDataPath(folder);
        IniFile ini;
        ini.SectionName(QLatin1String(GeneralSettings::kGeneralScreen));
        for (const auto& [key, value] : detail::ScreenColourKeys(c))
            ini.WriteString(QLatin1String(key), QString::number(value));
        modKavloUtilities::LoadPreferences();
    }
    ~ScopedScreenColours() { LoadDefaultScreenColours(); }
    ScopedScreenColours(const ScopedScreenColours&) = delete;
    ScopedScreenColours& operator=(const ScopedScreenColours&) = delete;

    const ScreenColours colours;
};

}  // namespace testsupport
