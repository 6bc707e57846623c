/*
 * Keeps one process-wide snapshot of debug switches, display colours and a screen font, and pushes
 * the colours onto object trees. LoadPreferences fills the snapshot from the ini file and the
 * command line; the getters and the two Apply functions read it without reloading, so before the
 * first load they give false, zero and empty text. Colours reach objects through setMembers, which
 * writes by property name and touches only objects that already have that property.
 */
#include "shared/modKavloUtilities.h"
#include "shared/modKavloUtilitiesDetail.h"

#include "shared/GeneralSettings.h"
#include "shared/IniFile.h"

#include <QCoreApplication>
#include <QObject>

#include <optional>

namespace {

struct Preferences
{
    bool showQueryViewSql = false;
    bool showTreeNodeData = false;
    bool allowEditDictionary = false;
    bool allowTestCases = false;
    qint32 unclassified = 0, confidential = 0, secret = 0, topSecret = 0;
    qint32 unmodified = 0, invalid = 0, modifiedValid = 0;
    qint32 compatibleTx = 0, compatibleRx = 0, incompatible = 0, compatibleTxRx = 0, invalidLegacy = 0;
    QString screenFont;
};

Preferences g_prefs;
// When set, this replaces the real command line; a set but empty text means no switches, which is
// not the same as nullopt.
std::optional<QString> g_commandLine;

QString commandLine()
{
    if (g_commandLine)
        return *g_commandLine;
    // QCoreApplication::arguments needs an application object, so a load that happens without one
    // sees no switches.
    if (!QCoreApplication::instance())
        return QString();
    return QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
}

// A colour key's value; a value that is no 32-bit number falls back to the default.
qint32 readColor(const IniFile& ini, const char* key)
{
    const qint32 def = GeneralSettings::DefaultColor(QLatin1String(key));
    bool ok = false;
    // Parsed as 64 bits so that an oversized number is noticed rather than cut down: 4294967295
    // parses, exceeds 2147483647 and yields the default.
    const qint64 v = ini.ReadString(QLatin1String(key), QString::number(def)).trimmed().toLongLong(&ok);
    if (!ok || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return def;
    return qint32(v);
}

// setProperty on an unknown name would add a dynamic property, so setOn asks here first. Declared
// properties and dynamic ones already present both count. The object must not be null.
bool hasMember(const QObject* object, const char* name)
{
    return object->metaObject()->indexOfProperty(name) >= 0 || object->dynamicPropertyNames().contains(name);
}

void setOn(QObject* object, const std::initializer_list<std::pair<const char*, qint32>>& members)
{
    for (const auto& [name, value] : members)
        if (hasMember(object, name))
            object->setProperty(name, value);
}

// Writes to the object and its direct children in either case; includeNested carries on to all
// descendants. For a window holding a frame that holds a box, false reaches the window and the
// frame, true the box as well. A null object is ignored.
void setMembers(QObject* object, const std::initializer_list<std::pair<const char*, qint32>>& members,
                bool includeNested)
{
    if (!object)
        return;
    setOn(object, members);
    for (QObject* child : object->children()) {
        if (includeNested)
            setMembers(child, members, true);
        else
            setOn(child, members);
    }
}

}  // namespace

namespace modKavloUtilities {

namespace detail {
// Takes effect at the next LoadPreferences, not on values already loaded; nullopt brings back the
// program's own arguments.
void SetCommandLine(std::optional<QString> line) { g_commandLine = std::move(line); }
}  // namespace detail

void LoadPreferences()
{
    IniFile ini;
    ini.SectionName(QStringLiteral("Debug"));
    const auto flag = [&](const char* key) {
        return GeneralSettings::TextToBool(ini.ReadString(QLatin1String(key), QStringLiteral("False")), false);
    };
    g_prefs.showQueryViewSql = flag("ShowQueryViewSql");
    g_prefs.showTreeNodeData = flag("ShowTreeNodeData");
    g_prefs.allowEditDictionary = flag("AllowEditDictionary");
    g_prefs.allowTestCases = flag("AllowTestCases");
    // Only the switch itself counts: "/E" inside a path or another switch ("/EXPORT") does not.
    const QStringList switches = commandLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Comes after the ini flag is read because it can only turn editing on: with
    // AllowEditDictionary=False in the file, /E or /e still allows it.
    if (switches.contains(QLatin1String("/E"), Qt::CaseInsensitive))
        g_prefs.allowEditDictionary = true;

    // SectionName selects the section for the reads that follow, so the Debug flags must be read
    // before this line and the colours and font after it.
    ini.SectionName(QLatin1String(GeneralSettings::kGeneralScreen));
    g_prefs.unclassified = readColor(ini, "UnclassifiedBackgroundColor");
    g_prefs.confidential = readColor(ini, "ConfidentialBackgroundColor");
    g_prefs.secret = readColor(ini, "SecretBackgroundColor");
    g_prefs.topSecret = readColor(ini, "TopSecretBackgroundColor");
    g_prefs.unmodified = readColor(ini, "UnmodifiedColor");
    g_prefs.invalid = readColor(ini, "InvalidColor");
    g_prefs.modifiedValid = readColor(ini, "ModifiedValidColor");
    g_prefs.compatibleTx = readColor(ini, "CompatibleTxColor");
    g_prefs.compatibleRx = readColor(ini, "CompatibleRxColor");
    g_prefs.incompatible = readColor(ini, "IncompatibleColor");
    g_prefs.compatibleTxRx = readColor(ini, "CompatibleTxRxColor");
    g_prefs.invalidLegacy = readColor(ini, "InvalidLegacyDataColor");
    g_prefs.screenFont = ini.ReadString(QLatin1String(GeneralSettings::kScreenFont),
                                        QLatin1String(GeneralSettings::kDefaultScreenFont));
}

bool ShowQueryViewSql() { return g_prefs.showQueryViewSql; }
bool ShowTreeNodeData() { return g_prefs.showTreeNodeData; }
bool AllowEditDictionary() { return g_prefs.allowEditDictionary; }
bool AllowTestCases() { return g_prefs.allowTestCases; }
qint32 UnmodifiedColor() { return g_prefs.unmodified; }
qint32 InvalidColor() { return g_prefs.invalid; }
qint32 ModifiedValidColor() { return g_prefs.modifiedValid; }
qint32 CompatibleTxColor() { return g_prefs.compatibleTx; }
qint32 CompatibleRxColor() { return g_prefs.compatibleRx; }
qint32 CompatibleTxRxColor() { return g_prefs.compatibleTxRx; }
qint32 IncompatibleColor() { return g_prefs.incompatible; }
qint32 InvalidLegacyDataColor() { return g_prefs.invalidLegacy; }
QString ScreenFontText() { return g_prefs.screenFont; }

// Levels run from 1 to 4. Any other level gives 0 rather than a default colour, and a caller
// cannot tell that from a colour configured as 0.
qint32 ClassificationBackgroundColor(int level)
{
    switch (level) {
    case 1: return g_prefs.unclassified;
    case 2: return g_prefs.confidential;
    case 3: return g_prefs.secret;
    case 4: return g_prefs.topSecret;
    default: return 0;
    }
}

void SetStateColors(QObject* object, qint32 unmodifiedColor, qint32 invalidColor, qint32 modifiedValidColor,
                    bool includeNested)
{
    setMembers(object,
               {{"UnmodifiedColor", unmodifiedColor}, {"ModifiedValidColor", modifiedValidColor},
                {"InvalidColor", invalidColor}},
               includeNested);
}

// The property names differ from the ini keys: what the file calls UnclassifiedBackgroundColor is
// set on objects as UnclassifiedColor.
void SetClassificationColors(QObject* object, qint32 unclassified, qint32 confidential, qint32 secret,
                             qint32 topSecret, bool includeNested)
{
    setMembers(object,
               {{"UnclassifiedColor", unclassified}, {"ConfidentialColor", confidential}, {"SecretColor", secret},
                {"TopSecretColor", topSecret}},
               includeNested);
}

void ApplyStateColors(QObject* object, bool includeNested)
{
    SetStateColors(object, g_prefs.unmodified, g_prefs.invalid, g_prefs.modifiedValid, includeNested);
}

void ApplyClassificationColors(QObject* object, bool includeNested)
{
    SetClassificationColors(object, g_prefs.unclassified, g_prefs.confidential, g_prefs.secret, g_prefs.topSecret,
                            includeNested);
}

}  // namespace modKavloUtilities
