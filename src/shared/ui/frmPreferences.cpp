/*
 * Builds and runs the dialog in which a user edits the program's preferences on four tabs: units,
 * general switches, certifier texts, and fonts and colours. The constructor creates the controls,
 * and Setup then fills them from the ini file, the loaded preferences and the database. Edits live
 * in the controls, the units grid and the colour entries until onOk writes them out and reloads
 * the program's preferences. The grid's hidden columns carry the data behind each visible units
 * row, and its events keep the sample text and the used-for list in step with it. The restore and
 * factory-default buttons act on the stored settings at once, without waiting for OK.
 */
#include "shared/ui/frmPreferences.h"

#include "shared/DialogService.h"
#include "shared/GeneralSettings.h"
#include "shared/IniFile.h"
#include "shared/PreferredUnitsCatalog.h"
#include "shared/Utilities.h"
#include "shared/clsColorChooser.h"
#include "shared/clsFontChooser.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"
#include "shared/modOpenOrSaveFile.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

#include "platform/dialog/TabPageKeys.h"
#include "platform/grid/FlexGrid.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using namespace GeneralSettings;

// Columns of the preferred-units grid.
enum UnitsColumn { colKind, colDisplayUnits, colStoredUnits, colSample1, colSample2, colLabel, colUnits, colDigits, colSample };

// The ten check boxes, in the settings' order, with their captions.
const char* checkCaption(const char* key)
{
    // Built once, on first use. The map only supplies captions: the order of the boxes on the tab
    // comes from DialogBooleans. The pointers are to string literals, so they stay valid for the
    // whole run.
    static const QMap<QString, const char*> captions = {
        {QStringLiteral("LargeIcons"), "&Large icons in toolbar"},
        {QStringLiteral("CompactDb"), "&Compact database on startup"},
        {QStringLiteral("AutoItemSelector"), "&Open data item selector when creating new query"},
        {QStringLiteral("ShowStartupWizard"), "Display &wizard on startup"},
        {QStringLiteral("ShowDisclaimer"), "&Display release information on startup"},
        {QStringLiteral("ShowRuler"), "Show r&ulers in curve editor"},
        {QStringLiteral("UseMouse"), "Use &mouse to enter point values in curve editor"},
        {QStringLiteral("AllowDragAndDrop"), "&Allow drag and drop in Tree View"},
        {QStringLiteral("ExportXmlSchema"), "&Include XML-Schema (export.xsd) in export files"},
        {QStringLiteral("WarnOnLaunch"), "Warn about possible &viruses when viewing attachments"},
    };
    // A setting without an entry above gets an empty caption, so a new switch needs its text added
    // here.
    return captions.value(QLatin1String(key), "");
}

// The form under which buildGeneralTab files a box in m_checks, section and key joined by a slash.
// CheckBox puts together the same text for its lookup, so the two must change together.
QString checkKey(const char* section, const char* key) { return QLatin1String(section) + QLatin1Char('/') + QLatin1String(key); }

// One row of the certifier tab. The key serves as the setting's name, the field's object name and
// the key in the memo or line-edit map.
struct OfficialRow
{
    const char* key;
    const char* label;
};
const OfficialRow kOfficialRows[] = {
    {"RecommendingAuthorityName", "&Recommending Official:"}, {"RecommendingAuthorityTitle", "&Title:"},
    {"RecommendationsPreamble", "Recommendations &Preamble:"}, {"ApprovingAuthorityName", "C&ertifying Official:"},
    {"ApprovingAuthorityTitle", "T&itle:"}, {"ApprovalStatement", "Certification State&ment:"},
};

// Decides between a memo and a one-line field by looking the key up in the settings list. A key
// the list does not hold counts as short.
bool isLongOfficial(const QString& key)
{
    for (const TextSetting& s : OfficialsSettings())
        if (key == QLatin1String(s.key))
            return s.longText;
    return false;
}

// Takes its argument by value because remove changes the string in place. "&Title:" becomes
// "Title:".
QString withoutAccelerator(QString caption) { return caption.remove(QLatin1Char('&')); }

// A button's caption as a title names it: without its access key and the dots that say it opens
// a dialog.
QString ButtonName(const QString& caption)
{
    // Spaces are trimmed before the dots are looked for, since a trailing space would hide them,
    // and once more afterwards for a space that stood before the dots. "Modified Valid..." gives
    // "Modified Valid".
    QString name = withoutAccelerator(caption).trimmed();
    while (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name.trimmed();
}

}  // namespace

// Creates the controls but loads no values; Setup does that. The tabs exist in a fixed order after
// this: units 0, general 1, certifier 2, fonts and colours 3.
frmPreferences::frmPreferences(QWidget* parent) : DialogBase(parent)
{
    // The dialog counts as cancelled from the start, and only an onOk that runs to its end changes
    // that. Leaving by any other way therefore needs no handling in the caller.
    SetCanceled(true);
    setObjectName(QStringLiteral("frmPreferences"));
    setWindowTitle(QStringLiteral("Preferred Settings"));
    // With CustomizeWindowHint the window gets just the hints listed here, so the title bar is
    // asked for without a close button. The user leaves by OK, Cancel or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // A starting font only: ShowScreenPreferences applies the user's screen font later, and Setup
    // then raises the minimum size if that font needs more room.
    setFont(QFont(QStringLiteral("Arial"), 9));
    setMinimumSize(Utilities::TwipsToPixels(10335), Utilities::TwipsToPixels(6355));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    // Each of these adds its page to m_tabs, so the order of the calls sets the tab indexes. The
    // fixed index 1 used here and in Setup relies on it.
    buildUnitsTab();
    buildGeneralTab();
    buildOfficialsTab();
    buildScreenTab();

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    ok->setToolTip(QStringLiteral("Select to leave form and save preferences"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setToolTip(QStringLiteral("Select to leave form without saving preferences"));
    connect(ok, &QPushButton::clicked, this, &frmPreferences::onOk);
    // Escape arrives at the same method, because QDialog calls the virtual reject for that key.
    connect(cancel, &QPushButton::clicked, this, &frmPreferences::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
    // Index 1 is the General tab, the second one built.
    m_tabs->setCurrentIndex(1);
}

frmPreferences::~frmPreferences() = default;

void frmPreferences::buildGeneralTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    // One box for each entry of DialogBooleans. Setup and onOk walk the same list and use the box
    // they look up without testing for null, so no entry may be left out here.
    for (const BoolSetting& s : DialogBooleans()) {
        auto* box = new QCheckBox(QLatin1String(checkCaption(s.key)), tab);
        box->setObjectName(QLatin1String("chk") + QLatin1String(s.key));
        m_checks.insert(checkKey(s.section, s.key), box);
        layout->addWidget(box);
    }
    auto* pathRow = new QHBoxLayout;
    auto* pathLabel = new QLabel(QStringLiteral("&Path to Satellite Registration (ITU):"), tab);
    m_ituPath = new QLineEdit(tab);
    m_ituPath->setObjectName(QStringLiteral("txtITUPath"));
    // The buddy makes the label's access key, Alt+P, move the focus to the path field.
    pathLabel->setBuddy(m_ituPath);
    auto* browse = new QPushButton(QStringLiteral("..."), tab);
    browse->setObjectName(QStringLiteral("cmdITUPath"));
    connect(browse, &QPushButton::clicked, this, &frmPreferences::browseITUPath);
    pathRow->addWidget(pathLabel);
    pathRow->addWidget(m_ituPath, 1);
    pathRow->addWidget(browse);
    layout->addLayout(pathRow);
    auto* resets = new QHBoxLayout;
    auto* map = new QPushButton(QStringLiteral("&Restore Map Defaults"), tab);
    map->setObjectName(QStringLiteral("cmdRestoreMapDefaults"));
    auto* grids = new QPushButton(QStringLiteral("Restore Grid Defaults"), tab);
    grids->setObjectName(QStringLiteral("cmdRestoreGridDefaults"));
    connect(map, &QPushButton::clicked, this, &frmPreferences::onRestoreMapDefaults);
    connect(grids, &QPushButton::clicked, this, &frmPreferences::onRestoreGridDefaults);
    resets->addWidget(map);
    resets->addWidget(grids);
    resets->addStretch();
    layout->addLayout(resets);
    layout->addStretch();
    m_tabs->addTab(tab, QStringLiteral("General"));
}

void frmPreferences::buildOfficialsTab()
{
    m_officialsTab = new QWidget;
    auto* form = new QFormLayout(m_officialsTab);
    form->setLabelAlignment(Qt::AlignRight);
    for (const OfficialRow& row : kOfficialRows) {
        const QString key = QLatin1String(row.key);
        auto* label = new QLabel(QLatin1String(row.label), m_officialsTab);
        QWidget* field;
        // A key goes into exactly one of the two maps, a memo for long text and a line edit
        // otherwise. Setup and onOk look in the memos first and then in the edits to find the
        // field again.
        if (isLongOfficial(key)) {
            auto* memo = new QPlainTextEdit(m_officialsTab);
            m_officialMemos.insert(key, memo);
            field = memo;
        } else {
            auto* edit = new QLineEdit(m_officialsTab);
            m_officialEdits.insert(key, edit);
            field = edit;
        }
        field->setObjectName(key);
        label->setBuddy(field);
        form->addRow(label, field);
    }
    m_tabs->addTab(m_officialsTab, QStringLiteral("Certifier Information"));
}

void frmPreferences::buildScreenTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(new QLabel(QStringLiteral("Screen font:"), tab));
    // The button stays without a caption until ShowScreenPreferences writes the description of the
    // current font on it.
    m_fontButton = new QPushButton(tab);
    m_fontButton->setObjectName(QStringLiteral("chkFont"));
    connect(m_fontButton, &QPushButton::clicked, this, &frmPreferences::ChooseFont);
    fontRow->addWidget(m_fontButton, 1);
    layout->addLayout(fontRow);

    // Adds a colour button and its entry in m_colors under the settings key. With foreground set
    // the colour is shown on the caption, otherwise on the button's background. The label column
    // stays empty when no label is given.
    const auto addColor = [this](QGridLayout* grid, int row, const QString& label, const QString& caption,
                                 const QString& key, bool foreground) {
        // Created without a parent: the button gets one when its grid belongs to a widget, at once
        // for the group boxes, and for the legacy grid when that is nested into the tab's layout
        // below.
        auto* button = new QPushButton(caption);
        button->setObjectName(key);
        // The colour 0 is a placeholder until showColor sets the loaded value.
        m_colors.insert(key, {button, foreground, 0});
        // The inner lambda holds its own copy of the key, because the parameter is a reference
        // that is gone by the time the button is clicked.
        connect(button, &QPushButton::clicked, this, [this, key] { ChooseColor(key); });
        if (!label.isEmpty())
            grid->addWidget(new QLabel(label), row, 0);
        grid->addWidget(button, row, 1);
    };
    auto* frames = new QHBoxLayout;
    auto* entry = new QGroupBox(QStringLiteral("Data entry colors"), tab);
    auto* entryGrid = new QGridLayout(entry);
    addColor(entryGrid, 0, QStringLiteral("Unmodified:"), QStringLiteral("Unmodified..."), QStringLiteral("UnmodifiedColor"), true);
    addColor(entryGrid, 1, QStringLiteral("Modified valid:"), QStringLiteral("Modified Valid..."),
             QStringLiteral("ModifiedValidColor"), true);
    addColor(entryGrid, 2, QStringLiteral("Invalid:"), QStringLiteral("Invalid..."), QStringLiteral("InvalidColor"), true);
    auto* classes = new QGroupBox(QStringLiteral("Classification colors"), tab);
    auto* classGrid = new QGridLayout(classes);
    addColor(classGrid, 0, QString(), QStringLiteral("UNCLASSIFIED..."), QStringLiteral("UnclassifiedBackgroundColor"), false);
    addColor(classGrid, 1, QString(), QStringLiteral("CONFIDENTIAL..."), QStringLiteral("ConfidentialBackgroundColor"), false);
    addColor(classGrid, 2, QString(), QStringLiteral("SECRET..."), QStringLiteral("SecretBackgroundColor"), false);
    frames->addWidget(entry);
    frames->addWidget(classes);
    layout->addLayout(frames);

    auto* palette = new QGroupBox(QStringLiteral("Stations Palette colors"), tab);
    auto* paletteGrid = new QGridLayout(palette);
    addColor(paletteGrid, 0, QString(), QStringLiteral("Linkable Tx Station:"), QStringLiteral("CompatibleTxColor"), false);
    addColor(paletteGrid, 1, QString(), QStringLiteral("Linkable Rx Station:"), QStringLiteral("CompatibleRxColor"), false);
    addColor(paletteGrid, 2, QString(), QStringLiteral("Linkable Tx and Rx:"), QStringLiteral("CompatibleTxrxColor"), false);
    addColor(paletteGrid, 3, QString(), QStringLiteral("Non-linkable Station:"), QStringLiteral("IncompatibleColor"), false);
    auto* lower = new QHBoxLayout;
    lower->addWidget(palette);
    auto* legacy = new QGridLayout;
    addColor(legacy, 0, QStringLiteral("Invalid legacy data color:"), QStringLiteral("..."),
             QStringLiteral("InvalidLegacyDataColor"), false);
    // Must come after the addColor call for this key: operator[] would otherwise insert an empty
    // entry with no button to set a width on.
    m_colors[QStringLiteral("InvalidLegacyDataColor")].button->setMaximumWidth(Utilities::TwipsToPixels(2415));
    lower->addLayout(legacy);
    layout->addLayout(lower);

    auto* factory = new QPushButton(QStringLiteral("Factory Defaults"), tab);
    factory->setObjectName(QStringLiteral("cmdFactoryDefaults"));
    connect(factory, &QPushButton::clicked, this, &frmPreferences::onFactoryDefaults);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(factory);
    layout->addStretch();
    layout->addLayout(bottom);
    m_tabs->addTab(tab, QStringLiteral("Fonts and Colors"));
}

// Wires the units grid. Moving to a cell opens its editor and lists what the row is used for,
// BeforeEdit prepares the choices, ValidateEdit checks the digits, and AfterEdit stores the pick
// and refreshes the sample. Rows and headings come later, from loadUnits.
void frmPreferences::buildUnitsTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    m_grid = new FlexGrid(tab);
    m_grid->setObjectName(QStringLiteral("grdPreferredUnits"));
    auto* label = new QLabel(QStringLiteral("Used for:"), tab);
    // The used-in list is a grid like the one above it: Tab leaves it, and it shows when it has
    // the keys.
    m_usedIn = new FlexGrid(tab);
    m_usedIn->setObjectName(QStringLiteral("grdUsedIn"));
    m_usedIn->SetCols(2);
    // No fixed rows or columns, so the list has no headings and its first row, 0, already holds
    // data.
    m_usedIn->SetFixedRows(0);
    m_usedIn->SetFixedCols(0);
    m_usedIn->SetRows(0);
    m_usedIn->SetEditable(FlexGrid::EditNone);
    m_usedIn->SetSelectionMode(FlexGrid::SelectByRow);
    // The top bit marks a system colour rather than an RGB value. The cast keeps the bits and
    // makes the number negative.
    m_usedIn->SetBackColor(qint32(0x8000000Fu));
    layout->addWidget(m_grid, 3);
    layout->addWidget(label);
    layout->addWidget(m_usedIn, 1);

    // Both grids must exist before this and the tab handler are connected, since afterUnitsMove
    // reads one and fills the other.
    connect(m_grid, &FlexGrid::AfterRowColChange, this, [this](int, int, int newRow, int newCol) {
        afterUnitsMove(newRow, newCol);
    });
    // Showing the tab again does what a move to its current cell does, so "Used for:" lists the
    // row the grid stands on.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this, tab](int index) {
        if (m_tabs->widget(index) == tab)
            afterUnitsMove(m_grid->Row(), m_grid->Col());
    });
    connect(m_grid, &FlexGrid::BeforeEdit, this, [this](int row, int col, bool& cancel) {
        // Only Units and Significant Digits can be edited, and only in data rows. Label and sample
        // are shown for reading; the sample is worked out from the other cells.
        if (!IsDataRow(row) || (col != colUnits && col != colDigits)) {
            cancel = true;
            return;
        }
        if (col == colUnits) {
            // The drop-down list belongs to the column while the possible units depend on the
            // row's kind, so it is built anew before each edit.
            QStringList names;
            if (m_catalog)
                names = m_catalog->UnitsNamesOfKind(m_grid->TextMatrix(row, colKind));
            // Without a catalogue, or for a kind it has no units for, the row's present units are
            // the single choice, so the list is not empty.
            if (names.isEmpty())
                names << m_grid->TextMatrix(row, colDisplayUnits);
            m_grid->SetColComboList(colUnits, names.join(QLatin1Char('|')));
            // The list opens on the units the row shows, not on its first entry.
            if (m_catalog)
                m_grid->SetTextMatrix(row, colUnits, m_catalog->UnitsNameToListText(m_grid->TextMatrix(row, colDisplayUnits)));
        }
    });
    connect(m_grid, &FlexGrid::ValidateEdit, this, [this](int row, int col, bool& cancel) {
        // The Units column needs no check here, as its values are picked from a list.
        if (col != colDigits || !IsDataRow(row))
            return;
        // The text still in the editor is what has to be checked; the cell itself may hold the
        // earlier value.
        const QString text = m_grid->EditText().trimmed();
        if (text.isEmpty()) {
            Dialogs().MsgBox(QStringLiteral("Please enter an integer."), vbCritical);
            cancel = true;
            return;
        }
        // The accepted range is 0 to 15 after rounding. 15 passes; 16 sets cancel without a
        // message, unlike an empty entry, which is explained to the user.
        const double digits = RoundHalfEven(Val(text));
        if (digits < 0 || digits > 15)
            cancel = true;
    });
    connect(m_grid, &FlexGrid::AfterEdit, this, [this](int row, int col) {
        if (col == colDigits) {
            m_grid->SetTextMatrix(row, colDigits, m_grid->TextMatrix(row, colDigits).trimmed());
        } else if (col == colUnits) {
            // The cell shows an abbreviation; what was picked is the units' list text.
            const QString picked = m_grid->TextMatrix(row, colUnits);
            // The list text is turned back into the units' full name within the row's kind.
            // Without a catalogue the list was made from the names themselves, so the picked text
            // is used directly.
            const QString name = m_catalog ? m_catalog->ListTextToUnitsName(m_grid->TextMatrix(row, colKind), picked) : picked;
            // An unknown pick gives an empty name. The row then keeps its earlier units, and the
            // sample refresh below puts their abbreviation back in the cell.
            if (!name.isEmpty())
                m_grid->SetTextMatrix(row, colDisplayUnits, name);
        }
        // Runs for either column, since both units and digits change the sample. It also replaces
        // the list text in the Units cell by the abbreviation.
        ShowUnitsSample(row);
    });
    m_tabs->addTab(tab, QStringLiteral("Default Units"));
}

// Called for a move within the grid and when the units tab is shown again. Both callers pass the
// grid's current cell, which matters because EditCell takes no cell of its own.
void frmPreferences::afterUnitsMove(int row, int col)
{
    if (!IsDataRow(row))
        return;
    // Arriving in an editable column starts editing at once, without a further key or click.
    if (col == colUnits || col == colDigits)
        m_grid->EditCell();
    showUsedIn(row);
}

// Gives nullptr for a section and key that have no box.
QCheckBox* frmPreferences::CheckBox(const QString& section, const QString& key) const
{
    return m_checks.value(section + QLatin1Char('/') + key);
}

// Looks up without inserting, so an unknown key gives nullptr and leaves m_colors as it was.
QPushButton* frmPreferences::ColorButton(const QString& key) const
{
    const auto it = m_colors.constFind(key);
    return it == m_colors.constEnd() ? nullptr : it->button;
}

// Searches all the dialog's descendants by object name. Colour buttons are found too, under their
// settings key.
QPushButton* frmPreferences::Button(const QString& objectName) const { return findChild<QPushButton*>(objectName); }

// A key whose setting is long text gives nullptr here and its field from OfficialMemo; for a short
// one it is the reverse.
QLineEdit* frmPreferences::OfficialEdit(const QString& key) const { return m_officialEdits.value(key); }

QPlainTextEdit* frmPreferences::OfficialMemo(const QString& key) const { return m_officialMemos.value(key); }

// Reads the check box itself, so the answer is what the dialog shows now, whether or not it has
// been stored.
bool frmPreferences::LargeIcons() const { return CheckBox(QLatin1String(kToolbar), QLatin1String(kLargeIcons))->isChecked(); }

bool frmPreferences::CompactDbOnStartup() const
{
    return CheckBox(QLatin1String(kStartup), QLatin1String(kCompactDb))->isChecked();
}

// Fills the controls. The connection, dictionary, catalogue, language code and reviewer flag are
// read here, so they have to be set beforehand. Fonts come first, then the data, and the window
// size last, as each step depends on the one before.
void frmPreferences::Setup()
{
    IniFile ini;
    ini.SectionName(QLatin1String(kITUPath));
    m_ituPath->setText(ini.ReadString(QLatin1String(kPath), QString()));
    for (const BoolSetting& s : DialogBooleans())
        CheckBox(QLatin1String(s.section), QLatin1String(s.key))
            ->setChecked(GeneralSettings::ReadBool(QLatin1String(s.section), QLatin1String(s.key), s.defaultValue));
    for (const TextSetting& s : OfficialsSettings()) {
        const QString key = QLatin1String(s.key);
        // Each key has either a memo or a line edit, as buildOfficialsTab decided, so one of the
        // two branches finds its field.
        if (auto* memo = m_officialMemos.value(key))
            memo->setPlainText(ReadOfficial(key));
        else if (auto* edit = m_officialEdits.value(key))
            edit->setText(ReadOfficial(key));
    }
    // Before loadUnits, which widens the grid's columns to their headings and has to measure them
    // in the final screen font.
    ShowScreenPreferences();
    loadUnits();
    loadUsedIn();
    m_tabs->setCurrentIndex(1);
    // The certifier page depends on the reviewer flag, the same flag under which onOk writes its
    // texts.
    TabPageKeys::ShowPage(m_tabs, m_tabs->indexOf(m_officialsTab), m_reviewEngineer);
    // Never smaller than its tabs and buttons need in the screen font they now show.
    if (layout()) {
        // Activating makes the layout take the new font and texts into account before its minimum
        // is read. expandedTo can raise the minimum size but not lower it.
        layout()->activate();
        setMinimumSize(minimumSize().expandedTo(layout()->totalMinimumSize()));
    }
    // Comes last because a saved dimension below the window's minimum is ignored, so the minimum
    // must already be final.
    Utilities::RestoreFormSize(this);
}

// Sets a colour in the entry and on its button. An unknown key does nothing.
void frmPreferences::showColor(const QString& key, qint32 color)
{
    auto it = m_colors.find(key);
    if (it == m_colors.end())
        return;
    // The number is kept as it came, and onOk writes this copy. A system colour therefore stays
    // one instead of turning into the RGB value the button happens to show.
    it->color = color;
    QPalette palette = it->button->palette();
    palette.setColor(it->foreground ? QPalette::ButtonText : QPalette::Button, Utilities::ColorToQColor(color));
    it->button->setPalette(palette);
    // A background colour needs the button to fill its own area; for a foreground colour the
    // normal background stays.
    it->button->setAutoFillBackground(!it->foreground);
    it->button->setProperty("Color", color);
}

// Shows the values held by modKavloUtilities, not those in the ini file. After a change to the
// stored settings LoadPreferences has to run first, as onFactoryDefaults does.
void frmPreferences::ShowScreenPreferences()
{
    using namespace modKavloUtilities;
    ApplyScreenFont(this, true);
    // The caption is taken from font() and so has to follow ApplyScreenFont, which sets it.
    m_fontButton->setText(Utilities::FontDescription(Utilities::QFontToSpec(font())) + QStringLiteral("..."));
    showColor(QStringLiteral("UnmodifiedColor"), UnmodifiedColor());
    showColor(QStringLiteral("ModifiedValidColor"), ModifiedValidColor());
    showColor(QStringLiteral("InvalidColor"), InvalidColor());
    // Levels 1, 2 and 3 stand for unclassified, confidential and secret, matching the three keys.
    showColor(QStringLiteral("UnclassifiedBackgroundColor"), ClassificationBackgroundColor(1));
    showColor(QStringLiteral("ConfidentialBackgroundColor"), ClassificationBackgroundColor(2));
    showColor(QStringLiteral("SecretBackgroundColor"), ClassificationBackgroundColor(3));
    showColor(QStringLiteral("CompatibleTxColor"), CompatibleTxColor());
    showColor(QStringLiteral("CompatibleRxColor"), CompatibleRxColor());
    showColor(QStringLiteral("IncompatibleColor"), IncompatibleColor());
    showColor(QStringLiteral("CompatibleTxrxColor"), CompatibleTxRxColor());
    showColor(QStringLiteral("InvalidLegacyDataColor"), InvalidLegacyDataColor());
}

// Lets the user pick a new colour for one entry. The choice is only shown here and is stored by
// onOk. If the chooser throws, the button keeps its colour.
void frmPreferences::ChooseColor(const QString& key)
{
    const auto it = m_colors.constFind(key);
    if (it == m_colors.constEnd())
        return;
    try {
        clsColorChooser chooser;
        // The title comes from the button's caption and the entry's kind: "Modified Valid..."
        // gives "Select Modified Valid Foreground Color".
        chooser.DialogTitle(QStringLiteral("Select ") + ButtonName(it->button->text())
                            + (it->foreground ? QStringLiteral(" Foreground Color") : QStringLiteral(" Background Color")));
        chooser.Color(it->color);
        chooser.ShowColor();
        showColor(key, chooser.Color());
    } catch (...) {
    }
}

void frmPreferences::ChooseFont()
{
    try {
        clsFontChooser chooser;
        chooser.DialogTitle(QStringLiteral("Select Font"));
        chooser.Flags(259);
        // Cancelling is not raised as an error, so it is tested through Canceled() after the
        // dialog returns.
        chooser.CancelError(false);
        chooser.Font(Utilities::QFontToSpec(font()));
        chooser.ShowFont();
        if (chooser.Canceled())
            return;
        // The dialog's own font is where the choice is kept: onOk saves font(), and the caption
        // below describes it. The controls follow so the user sees the effect at once.
        Utilities::SetFontRecursive(this, Utilities::SpecToQFont(chooser.Font()), true);
        // The headings may need more room in the new font.
        m_grid->WidenColsToHeadings();
        m_fontColor = chooser.Color();
        QPalette palette = m_fontButton->palette();
        palette.setColor(QPalette::ButtonText, Utilities::ColorToQColor(m_fontColor));
        m_fontButton->setPalette(palette);
        m_fontButton->setText(Utilities::FontDescription(Utilities::QFontToSpec(font())) + QStringLiteral("..."));
    } catch (...) {
    }
}

void frmPreferences::browseITUPath()
{
    QString name = m_ituPath->text();
    // With no path entered, the file dialog starts from the expected program name in this
    // program's folder.
    if (name.isEmpty())
        name = modKavloUtilities::ProgramFolder() + QLatin1Char('/') + QLatin1String(kSpaceCapExe);
    int filterIndex = 1;
    QVariant flags = 5121;
    // The form takes no input while the file dialog is open. Afterwards it is enabled before it is
    // activated, since a disabled window cannot take the focus.
    setEnabled(false);
    // name goes in as the starting path and comes back as the chosen file, so it is copied to the
    // field only when a file was chosen.
    const bool chosen = modOpenOrSaveFile::ShowOpenFileDialog(name, QStringLiteral("exe|*.exe"), filterIndex,
                                                              QStringLiteral("exe"), flags);
    setEnabled(true);
    activateWindow();
    if (chosen)
        m_ituPath->setText(name);
}

// Heading rows and rows outside the grid are not data rows. With 1 fixed row and 4 rows in all,
// rows 1 to 3 are.
bool frmPreferences::IsDataRow(int row) const { return row >= m_grid->FixedRows() && row < m_grid->Rows(); }

void frmPreferences::loadUnits()
{
    // Going back to the heading row alone drops the rows of an earlier load, so a repeated Setup
    // does not list the units twice.
    m_grid->SetRows(1);
    m_grid->SetFixedRows(1);
    // Nine columns, one for each value of UnitsColumn; a new value there needs this count raised.
    m_grid->SetCols(9);
    m_grid->SetFixedCols(0);
    m_grid->SetTextMatrix(0, colLabel, QStringLiteral("Data Item"));
    m_grid->SetTextMatrix(0, colUnits, QStringLiteral("Units"));
    m_grid->SetTextMatrix(0, colDigits, QStringLiteral("Significant Digits"));
    m_grid->SetTextMatrix(0, colSample, QStringLiteral("Sample"));
    m_grid->SetColWidth(colLabel, 3000);
    m_grid->SetColWidth(colUnits, 1200);
    m_grid->SetColWidth(colDigits, 1500);
    m_grid->SetColWidth(colSample, 2500);
    m_grid->SetColAlignment(colDigits, int(Qt::AlignLeft | Qt::AlignVCenter));
    m_grid->SetColEditMask(colDigits, QStringLiteral("99"));
    m_grid->SetEditable(FlexGrid::EditKbdMouse);
    // Without a connection the grid shows its headings and no rows.
    if (m_connection) {
        RecordsetPtr rs = modAdoUtilities::NewRecordset();
        try {
            // Rows with DisplayOrder 0 do not belong to the dialog. storeUnits leaves the same
            // rows out of its delete, so the two conditions must stay alike.
            rs->Open(QStringLiteral("select * from PreferredUnits where DisplayOrder <> 0 order by DisplayOrder"), m_connection,
                     db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
            // A Null or Empty field becomes an empty string, so a missing second sample simply
            // leaves its cell blank.
            const auto text = [&](const char* name) {
                const Variant v = rs->Fields(QLatin1String(name)).Value();
                return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
            };
            for (; !rs->IsEOF(); rs->MoveNext()) {
                const int row = m_grid->Rows();
                m_grid->SetRows(row + 1);
                m_grid->SetTextMatrix(row, colKind, text("Kind"));
                m_grid->SetTextMatrix(row, colDisplayUnits, text("DisplayUnits"));
                m_grid->SetTextMatrix(row, colStoredUnits, text("StoredUnits"));
                m_grid->SetTextMatrix(row, colSample1, text("Sample1"));
                m_grid->SetTextMatrix(row, colSample2, text("Sample2"));
                m_grid->SetTextMatrix(row, colLabel, text("Label"));
                m_grid->SetTextMatrix(row, colDigits, text("SignificantDigits"));
                m_grid->SetCell(FlexGrid::CellBackColor, row, colLabel, qint32(0x8000000Fu));
                // Needs the kind, units, samples and digits already in the row, because it works
                // from the cells and not from the recordset.
                ShowUnitsSample(row);
                m_grid->SetCell(FlexGrid::CellBackColor, row, colSample, qint32(0x8000000Fu));
            }
        } catch (const VbError& e) {
            Dialogs().MsgBox(QStringLiteral("Unable to read the preferred units.\r\n\r\n") + e.Description(), vbCritical,
                             QStringLiteral("Preferred Settings"));
        }
        // Reached after a complete read and after a reported database error alike.
        modAdoUtilities::ReleaseRecordset(rs);
    }
    // Hides columns 0 to 4, which hold the data behind the sample. The loop relies on these five
    // standing together at the start of UnitsColumn.
    for (int c = colKind; c <= colSample2; ++c)
        m_grid->SetColHidden(c, true);
    // The widths above suit the standard font; a larger screen font would cut the headings.
    m_grid->WidenColsToHeadings();
}

// Recomputes the Units and Sample cells from the row's hidden columns and its digits. It is used
// on loading and after each edit, and ignores rows that hold no data.
void frmPreferences::ShowUnitsSample(int row)
{
    if (!IsDataRow(row))
        return;
    const QString kind = m_grid->TextMatrix(row, colKind);
    const QString stored = m_grid->TextMatrix(row, colStoredUnits);
    QString display = m_grid->TextMatrix(row, colDisplayUnits);
    // The row keeps the units its sample is shown in, so OK stores a name the units control knows.
    if (m_catalog) {
        const QString shown = m_catalog->ShownUnitsName(kind, stored, display);
        if (!shown.isEmpty() && shown != display) {
            display = shown;
            m_grid->SetTextMatrix(row, colDisplayUnits, display);
        }
    }
    const int digits = int(RoundHalfEven(Val(m_grid->TextMatrix(row, colDigits))));
    const QString sample1 = m_grid->TextMatrix(row, colSample1);
    const QString sample2 = m_grid->TextMatrix(row, colSample2);
    QString abbr = display, sample;
    if (m_catalog) {
        abbr = m_catalog->UnitsToAbbr(display);
        // Whether there is a second sample is passed separately, because an empty text and a real
        // 0 would both arrive as the number 0.
        sample = m_catalog->SampleText(kind, stored, display, Val(sample1), Val(sample2), !sample2.isEmpty(), digits);
    } else {
        // Without a catalogue the stored texts are joined as they are, the second sample first.
        // Samples "5" and "10" with units "m" give "10 5 m"; without the second, "5 m".
        sample = (sample2.isEmpty() ? sample1 : sample2 + QLatin1Char(' ') + sample1) + QLatin1Char(' ') + abbr;
    }
    // The cell gets the abbreviation only. The full name stays in the hidden display-units column,
    // which is what storeUnits writes.
    m_grid->SetTextMatrix(row, colUnits, abbr);
    m_grid->SetTextMatrix(row, colSample, sample);
}

// Reads once, for all rows, which data items use which units reference; showUsedIn then filters
// this list on every move. Without a dictionary or a plain language code the list stays empty.
void frmPreferences::loadUsedIn()
{
    m_usedInRows.clear();
    m_usedIn->SetRows(0);
    // The language code names a table: only a plain code is used.
    static const QRegularExpression plainCode(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!m_dictionary || !plainCode.match(m_languageCode).hasMatch())
        return;
    // A code of EN would give the table DD_Dsp_String_EN.
    const QString strings = QStringLiteral("DD_Dsp_String_") + m_languageCode;
    RecordsetPtr rs = modAdoUtilities::NewRecordset();
    try {
        // The string table is joined twice, once for the item's label and once for the label of
        // the entity it belongs to. Items without a units reference are left out.
        rs->Open(QStringLiteral("select distinct Left(t4.ResourceString,256) as Entity, Left(t2.ResourceString,256) as Item, "
                                "t1.StdUnitsRef ")
                     + QStringLiteral("from ((DD_Dsp_Item t1 ") + QStringLiteral("inner join ") + strings
                     + QStringLiteral(" t2 on t1.LabelRef = t2.ResourceName) ")
                     + QStringLiteral("inner join DD_Dsp_Entity t3 on t1.ParentEntity = t3.Entity) ")
                     + QStringLiteral("inner join ") + strings + QStringLiteral(" t4 on t3.LabelRef = t4.ResourceName ")
                     + QStringLiteral("where not t1.StdUnitsRef is Null "),
                 m_dictionary, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
        for (; !rs->IsEOF(); rs->MoveNext())
            m_usedInRows.append({CStr(rs->Fields(0).Value()), CStr(rs->Fields(1).Value()), CStr(rs->Fields(2).Value())});
    } catch (...) {
        // A read that fails part-way leaves no list rather than an incomplete one, and no message
        // is shown.
        m_usedInRows.clear();
    }
    modAdoUtilities::ReleaseRecordset(rs);
    // Ordered by entity, then by item, ignoring case. showUsedIn keeps this order, so it does not
    // sort again.
    std::stable_sort(m_usedInRows.begin(), m_usedInRows.end(), [](const UsedIn& a, const UsedIn& b) {
        const int e = a.entity.compare(b.entity, Qt::CaseInsensitive);
        return e != 0 ? e < 0 : a.item.compare(b.item, Qt::CaseInsensitive) < 0;
    });
}

// Lists the items whose units reference equals the row's label, ignoring case. The link is the
// visible Data Item text, not the kind of units.
void frmPreferences::showUsedIn(int row)
{
    const QString label = m_grid->TextMatrix(row, colLabel);
    // Redrawing is off while the list is rebuilt row by row, and has to be switched on again at
    // the end.
    m_usedIn->SetRedraw(false);
    m_usedIn->SetRows(0);
    for (const UsedIn& u : m_usedInRows) {
        if (u.unitsRef.compare(label, Qt::CaseInsensitive) != 0)
            continue;
        const int r = m_usedIn->Rows();
        m_usedIn->SetRows(r + 1);
        m_usedIn->SetTextMatrix(r, 0, u.entity);
        m_usedIn->SetTextMatrix(r, 1, u.item);
    }
    m_usedIn->AutoSize(0, 1);
    m_usedIn->SetRedraw(true);
}

// Replaces the dialog's rows in the database with those of the grid. Returns false after a failure
// it has already reported; having no connection counts as success, so the other preferences can
// still be saved.
bool frmPreferences::storeUnits()
{
    if (!m_connection)
        return true;
    RecordsetPtr rs;
    bool inTransaction = false;
    try {
        // The dialog's rows are replaced as one: a failure part-way leaves them as they were.
        m_connection->BeginTrans();
        // Set only once the transaction has begun, so the error path does not roll back one that
        // was never started.
        inTransaction = true;
        m_connection->Execute(QStringLiteral("delete * from PreferredUnits where DisplayOrder <> 0"));
        rs = modAdoUtilities::NewRecordset();
        rs->Open(QStringLiteral("PreferredUnits"), m_connection, db::adOpenKeyset, db::adLockOptimistic, db::adCmdTable);
        // Rows are numbered afresh from 1 in grid order, so 10, 20, 30 come back as 1, 2, 3. No
        // row gets 0, which would take it out of the dialog.
        for (int row = m_grid->FixedRows(), order = 1; row < m_grid->Rows(); ++row, ++order) {
            rs->AddNew();
            rs->Fields(QStringLiteral("DisplayOrder")).SetValue(order);
            rs->Fields(QStringLiteral("Label")).SetValue(m_grid->TextMatrix(row, colLabel));
            rs->Fields(QStringLiteral("Kind")).SetValue(m_grid->TextMatrix(row, colKind));
            rs->Fields(QStringLiteral("DisplayUnits")).SetValue(m_grid->TextMatrix(row, colDisplayUnits));
            rs->Fields(QStringLiteral("StoredUnits")).SetValue(m_grid->TextMatrix(row, colStoredUnits));
            rs->Fields(QStringLiteral("SignificantDigits")).SetValue(int(std::trunc(Val(m_grid->TextMatrix(row, colDigits)))));
            rs->Fields(QStringLiteral("Sample1")).SetValue(m_grid->TextMatrix(row, colSample1));
            rs->Fields(QStringLiteral("Sample2")).SetValue(m_grid->TextMatrix(row, colSample2));
            rs->Update();
        }
        // The recordset is released before the commit, once the last row has been updated.
        modAdoUtilities::ReleaseRecordset(rs);
        m_connection->CommitTrans();
        return true;
    } catch (const VbError& e) {
        // A second failure while cleaning up is swallowed, so the user still gets the message
        // about the first one.
        try {
            modAdoUtilities::ReleaseRecordset(rs);
            if (inTransaction)
                m_connection->RollbackTrans();
        } catch (...) {
        }
        Dialogs().MsgBox(QStringLiteral("Unable to store the preferred units.\r\n\r\n") + e.Description(), vbCritical,
                         QStringLiteral("Preferred Settings"));
        return false;
    }
}

// Checks, stores and closes, in that order. A path that is not found or a failed storeUnits
// returns early and leaves the dialog open and still marked as cancelled.
void frmPreferences::onOk()
{
    const QString path = m_ituPath->text();
    // An empty path is allowed and is stored as such; only a path that names no existing file is
    // refused.
    if (!path.isEmpty() && !Utilities::FileExists(path)) {
        Dialogs().MsgBox(path + QStringLiteral(" not found.  Please select ") + QLatin1String(kSpaceCapExe)
                             + QStringLiteral(" from the directory in which the Satellite Registration is installed."),
                         vbInformation);
        return;
    }
    IniFile ini;
    ini.SectionName(QLatin1String(kITUPath));
    ini.WriteString(QLatin1String(kPath), path);

    // The certifier texts are written only for a reviewer; for others the stored ones stay
    // untouched.
    if (m_reviewEngineer) {
        for (const TextSetting& s : OfficialsSettings()) {
            const QString key = QLatin1String(s.key);
            if (auto* memo = m_officialMemos.value(key))
                WriteOfficial(key, memo->toPlainText());
            else if (auto* edit = m_officialEdits.value(key))
                WriteOfficial(key, edit->text());
        }
    }

    for (const BoolSetting& s : DialogBooleans()) {
        const bool checked = CheckBox(QLatin1String(s.section), QLatin1String(s.key))->isChecked();
        // A failed write is reported, and the loop goes on with the remaining switches.
        if (!WriteBool(QLatin1String(s.section), QLatin1String(s.key), checked))
            Dialogs().MsgBox(QStringLiteral("Error writing to IniFile"), vbOKOnly);
    }

    // The same IniFile object is turned to another section; the colours and the font below all go
    // there.
    ini.SectionName(QLatin1String(kGeneralScreen));
    // These names must match the keys used in buildScreenTab. The numbers are written in decimal:
    // pure red, with red in the lowest byte, is 255, and a system colour comes out negative.
    for (const char* key : {"UnmodifiedColor", "ModifiedValidColor", "InvalidColor", "UnclassifiedBackgroundColor",
                            "ConfidentialBackgroundColor", "SecretBackgroundColor", "CompatibleTxColor", "CompatibleRxColor",
                            "CompatibleTxrxColor", "IncompatibleColor", "InvalidLegacyDataColor"})
        ini.WriteString(QLatin1String(key), QString::number(m_colors.value(QLatin1String(key)).color));
    ini.WriteString(QLatin1String(kScreenFont), Utilities::FontToText(Utilities::QFontToSpec(font())));

    if (!storeUnits())
        return;
    Utilities::SaveFormSize(this);
    // Runs after all the settings are written, so the running program takes up the new values
    // without a restart.
    modKavloUtilities::LoadPreferences();
    // Set before accept, so whoever is told that the dialog has finished already reads it as not
    // cancelled.
    SetCanceled(false);
    accept();
}

// Cancel and Escape both end here. The window size is still kept, since it is no preference the
// user is giving up; the edits in the controls are not stored.
void frmPreferences::reject()
{
    Utilities::SaveFormSize(this);
    SetCanceled(true);
    DialogBase::reject();
}

void frmPreferences::onFactoryDefaults()
{
    // Erase, reload, show: the screen tab displays the loaded values, so without the reload in
    // between it would show the old colours and font again.
    EraseScreenSettings();
    modKavloUtilities::LoadPreferences();
    ShowScreenPreferences();
}

void frmPreferences::onRestoreGridDefaults()
{
    RestoreGridDefaults();
    Dialogs().MsgBox(QStringLiteral("Grid settings have been restored to factory defaults."), vbInformation);
}

void frmPreferences::onRestoreMapDefaults()
{
    RestoreMapDefaults();
    Dialogs().MsgBox(QStringLiteral("Map settings have been restored to factory defaults."), vbInformation);
}
