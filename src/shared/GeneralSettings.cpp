/*
 * Turns named settings into typed values and back on top of IniFile, and resets groups of them by
 * erasing their sections. Tables built on first use pair keys with their defaults, which the read
 * functions hand to IniFile for the case of a missing key. Each function that touches the file
 * makes its own IniFile and must name the section before it reads, writes or erases. An erased
 * section goes back to the defaults because its keys are then missing.
 */
#include "shared/GeneralSettings.h"

#include "shared/IniFile.h"
#include "shared/Utilities.h"

namespace GeneralSettings {

namespace {
IniFile iniAt(const QString& section)
{
    IniFile ini;
    ini.SectionName(section);
    return ini;
}
}  // namespace

QString BoolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

bool TextToBool(const QString& text, bool fallback, bool* ok)
{
    const QString t = text.trimmed();
    if (ok)
        *ok = true;
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Numbers come after the two words: "-1" and "0.5" give true, "0" and "0.0" give false. Empty
    // text is no number and so ends at the fallback.
    bool isNumber = false;
    const double number = t.toDouble(&isNumber);
    if (isNumber)
        return number != 0;
    if (ok)
        *ok = false;
    return fallback;
}

const std::vector<BoolSetting>& DialogBooleans()
{
    static const std::vector<BoolSetting> settings = {
        {kToolbar, kLargeIcons, true, false},
        {kStartup, kCompactDb, true, false},
        {kQuery, kAutoItemSelector, true, false},
        {kStartup, kShowStartupWizard, true, true},
        {kStartup, kShowDisclaimer, true, true},
        {kCurveEditor, kShowRuler, false, false},
        {kCurveEditor, kUseMouse, false, false},
        {kTreeView, kAllowDragAndDrop, false, false},
        {kExport, kExportXmlSchema, false, false},
        {kAttachments, kWarnOnLaunch, true, true},
    };
    return settings;
}

bool ReadBool(const QString& section, const QString& key, bool defaultValue)
{
    // The default serves twice: as text for a missing key, and as the fallback for text that is no
    // boolean form. With a default of true, a missing key and "maybe" both read as true.
    return TextToBool(iniAt(section).ReadString(key, BoolText(defaultValue)), defaultValue);
}

bool ReadBool(const BoolSetting& setting)
{
    const QString text = iniAt(QLatin1String(setting.section))
                             .ReadString(QLatin1String(setting.key), BoolText(setting.defaultValue));
    return setting.trueTextOnly ? Utilities::IsTrueText(text) : TextToBool(text, setting.defaultValue);
}

bool WriteBool(const QString& section, const QString& key, bool value)
{
    IniFile ini = iniAt(section);
    // The stored word holds no quote or line break and so reads back as written; false means that
    // the save failed.
    return ini.WriteString(key, BoolText(value));
}

QString ITUPath()
{
    const QString path = iniAt(QLatin1String(kITUPath)).ReadString(QLatin1String(kPath), QLatin1String(kITUPathNotConfigured));
    return path == QLatin1String(kITUPathNotConfigured) ? QString() : path;
}

const std::vector<TextSetting>& OfficialsSettings()
{
    // The officials' names default to their roles until the review engineer sets them; an approval
    // fills a certification's empty approval block with these same texts.
    static const std::vector<TextSetting> settings = {
        {"RecommendingAuthorityName", "Recommending Authority", false},
        {"RecommendingAuthorityTitle", "Chairman Spectrum Planning Subcommittee", false},
        {"RecommendationsPreamble",
         "The Spectrum Planning Subcommittee has reviewed this system under the provisions of Chapter 10 of the "
         "DARE Manual, and recommends that:",
         true},
        {"ApprovingAuthorityName", "Approving Authority", false},
        {"ApprovingAuthorityTitle", "Deputy Associate Administrator", false},
        {"ApprovalStatement",
         "The DARE Spectrum Office concurs with the SPS recommendations in Section 4. This office certifies Stage "
         "{Stage} spectrum support for this system.",
         true},
    };
    return settings;
}

namespace {
// The result points into the static table and stays valid; an unlisted key gives nullptr, which
// the callers treat as a short text with an empty default.
const TextSetting* official(const QString& key)
{
    for (const TextSetting& s : OfficialsSettings())
        if (key.compare(QLatin1String(s.key), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}
}  // namespace

QString ReadOfficial(const QString& key)
{
    const TextSetting* s = official(key);
    const QString def = s ? QString::fromUtf8(s->defaultValue) : QString();
    IniFile ini = iniAt(QLatin1String(kOfficials));
    // Long texts lie in numbered pieces of up to 80 characters: 200 characters under key K fill
    // K_1, K_2 and K_3. Pieces that join to nothing give the default, while an empty short text
    // stays empty.
    return s && s->longText ? ini.ReadBigString(key, def) : ini.ReadString(key, def);
}

bool WriteOfficial(const QString& key, const QString& value)
{
    const TextSetting* s = official(key);
    IniFile ini = iniAt(QLatin1String(kOfficials));
    // The form must be chosen as in ReadOfficial, or the text would go under key names that the
    // reader does not look up.
    return s && s->longText ? ini.WriteBigString(key, value) : ini.WriteString(key, value);
}

const std::vector<ColorSetting>& ScreenColors()
{
    static const std::vector<ColorSetting> colors = {
        {"UnclassifiedBackgroundColor", qint32(0x80000005u)},
        {"ConfidentialBackgroundColor", 12648447},
        {"SecretBackgroundColor", 12632319},
        {"TopSecretBackgroundColor", 16777152},
        {"UnmodifiedColor", qint32(0x80000008u)},
        {"InvalidColor", 255},
        {"ModifiedValidColor", 16711680},
        {"CompatibleTxColor", 16777152},
        {"CompatibleRxColor", 12648447},
        {"IncompatibleColor", 14737632},
        {"CompatibleTxRxColor", 12648384},
        {"InvalidLegacyDataColor", 16744703},
    };
    return colors;
}

qint32 DefaultColor(const QString& key)
{
    for (const ColorSetting& c : ScreenColors())
        if (key.compare(QLatin1String(c.key), Qt::CaseInsensitive) == 0)
            return c.defaultValue;
    // No listed colour has the default 0, so 0 tells that the key is unknown.
    return 0;
}

QStringList GridLayoutSections()
{
    return {QStringLiteral("LinkSummaryGrid"), QStringLiteral("CertifyModesGrid"), QStringLiteral("ViewLinkGrid"),
            QStringLiteral("FatGrid")};
}

// A section that is already missing counts as erased, so false means that the file could not be
// saved.
bool EraseScreenSettings() { return iniAt(QLatin1String(kGeneralScreen)).EraseSection(); }

void RestoreGridDefaults()
{
    IniFile ini;
    for (const QString& section : GridLayoutSections()) {
        ini.SectionName(section);
        ini.EraseSection();
    }
}

void RestoreMapDefaults()
{
    IniFile ini;
    ini.SectionName(QStringLiteral("Map"));
    bool ok = false;
    int count = ini.ReadString(QStringLiteral("LayerCount"), QStringLiteral("0")).trimmed().toInt(&ok);
    // The snapshot keeps its parsed lines while ini rewrites the file; a plain IniFile would parse
    // the file again after each erased section.
    IniFile layers = ini.Snapshot();
    layers.SectionName(QStringLiteral("MapLayers"));
    // The list cannot name more layers than it holds keys: an edited count costs nothing.
    count = qMin(count, layers.KeyCount());
    for (int n = 1; ok && n <= count; ++n) {
        const QString layer = layers.ReadString(QStringLiteral("Layer") + QString::number(n), QString());
        if (layer.isEmpty())
            continue;
        ini.SectionName(QStringLiteral("MapLayer_") + layer);
        ini.EraseSection();
    }
    // These go last: if the run stops earlier, the file still lists the layers and a second run
    // can find them.
    for (const char* section : {"Map", "MapLayers", "MapZooms"}) {
        ini.SectionName(QLatin1String(section));
        ini.EraseSection();
    }
}

}  // namespace GeneralSettings
