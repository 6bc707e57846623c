#pragma once
// The general settings kept in the data folder's settings file: sections, keys, value forms and
// the defaults every reader and the preferences dialog share.
#include <QString>
#include <QStringList>

#include <vector>

namespace GeneralSettings {

// Boolean text forms.
QString BoolText(bool value);                              // "True" / "False"
// "True"/"False" in any case or a number (0 False, others True), blanks around it ignored; anything
// else gives the fallback, and *ok (when given) tells whether the text was one of those forms.
bool TextToBool(const QString& text, bool fallback, bool* ok = nullptr);

struct BoolSetting
{
    const char* section;
    const char* key;
    bool defaultValue;
    bool trueTextOnly;   // its readers count only "TRUE" (any case) as True
};
// The ten check boxes of the preferences dialog, in the order it writes them.
const std::vector<BoolSetting>& DialogBooleans();
// Reads a boolean setting by its readers' rule, with its default.
bool ReadBool(const BoolSetting& setting);
bool ReadBool(const QString& section, const QString& key, bool defaultValue);
// Writes "True"/"False"; True when it reads back.
bool WriteBool(const QString& section, const QString& key, bool value);

// Sections and keys named by more than one reader.
inline constexpr const char* kStartup = "Startup";
inline constexpr const char* kCompactDb = "CompactDb";
inline constexpr const char* kShowStartupWizard = "ShowStartupWizard";
inline constexpr const char* kShowDisclaimer = "ShowDisclaimer";
inline constexpr const char* kDataPath = "DataPath";
inline constexpr const char* kConnectString = "ConnectString";
inline constexpr const char* kToolbar = "Toolbar";
inline constexpr const char* kLargeIcons = "LargeIcons";
inline constexpr const char* kQuery = "Query";
inline constexpr const char* kAutoItemSelector = "AutoItemSelector";
inline constexpr const char* kCurveEditor = "CurveEditor";
inline constexpr const char* kShowRuler = "ShowRuler";
inline constexpr const char* kUseMouse = "UseMouse";
inline constexpr const char* kTreeView = "TreeView";
inline constexpr const char* kAllowDragAndDrop = "AllowDragAndDrop";
inline constexpr const char* kExport = "Export";
inline constexpr const char* kExportXmlSchema = "ExportXmlSchema";
inline constexpr const char* kAttachments = "Attachments";
inline constexpr const char* kWarnOnLaunch = "WarnOnLaunch";
inline constexpr const char* kITUPath = "ITUPath";
inline constexpr const char* kPath = "Path";
inline constexpr const char* kOfficials = "Officials";
inline constexpr const char* kGeneralScreen = "GeneralScreen";
inline constexpr const char* kDebug = "Debug";
inline constexpr const char* kFormSizes = "FormSizes";
inline constexpr const char* kDefaultConnectString = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%DBPath%;";
// The satellite registration program the dialog proposes, and what its readers' default means.
inline constexpr const char* kSpaceCapExe = "SPACECAP.EXE";
inline constexpr const char* kITUPathNotConfigured = "False";

// The satellite registration program's path ("" when not set).
QString ITUPath();

// Officials' texts.
struct TextSetting
{
    const char* key;
    const char* defaultValue;
    bool longText;   // kept in the long-value form
};
// In the order the dialog writes them.
const std::vector<TextSetting>& OfficialsSettings();
QString ReadOfficial(const QString& key);
bool WriteOfficial(const QString& key, const QString& value);

// Screen colours and font of section GeneralScreen.
struct ColorSetting
{
    const char* key;
    qint32 defaultValue;
};
// Keys in the order the preferences loader reads them.
const std::vector<ColorSetting>& ScreenColors();
qint32 DefaultColor(const QString& key);
inline constexpr const char* kScreenFont = "ScreenFont";
inline constexpr const char* kDefaultScreenFont =
    "Name:<Arial>,CharSet:0,Size:9,Weight:400,Bold:False,Italic:False,StrikeThrough:False,Underline:False";

// Sections of saved grid column layouts, and the resets of the preferences dialog.
QStringList GridLayoutSections();
// Erases GeneralScreen.
bool EraseScreenSettings();
// Erases the saved grid layouts.
void RestoreGridDefaults();
// Erases each listed map layer's section, then Map, MapLayers and MapZooms.
void RestoreMapDefaults();

}  // namespace GeneralSettings
