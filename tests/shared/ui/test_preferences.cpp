// The preferences dialog, driven offscreen through its widgets.
#include "shared/DialogScripted.h"
#include "shared/IniFile.h"
#include "shared/PreferredUnitsCatalog.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"
#include "shared/modKavloUtilitiesDetail.h"
#include "shared/ui/frmPreferences.h"
#include "shared/ui/modKavloUtilitiesUi.h"

#include "platform/grid/FlexGrid.h"
#include "platform/grid/FlexGridModel.h"

#include <QCheckBox>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Frequencies in Hz, kHz and MHz; powers in W.
class FixtureCatalog : public PreferredUnitsCatalog
{
public:
    // A kind other than "Frequency" gets the single name W. The order of the names matters:
    // ShownUnitsName falls back to the first one, so Hz is the fallback for frequencies.
    QStringList UnitsNamesOfKind(const QString& kind) override
    {
        if (kind == QLatin1String("Frequency"))
            return {QStringLiteral("Hz"), QStringLiteral("kHz"), QStringLiteral("MHz")};
        return {QStringLiteral("W")};
    }
    // As the units control: a name in another spelling is the units it names; a name the kind
    // does not offer falls back to the kind's first units.
    QString ShownUnitsName(const QString& kind, const QString&, const QString& display) override
    {
        // The result is always one of the offered names in its own spelling. "mhz" for Frequency
        // gives "MHz"; "furlongs" for Power matches nothing and gives "W". Neither list is empty,
        // so value(0) always finds a name.
        const QStringList names = UnitsNamesOfKind(kind);
        for (const QString& name : names)
            if (name.compare(display, Qt::CaseInsensitive) == 0)
                return name;
        return names.value(0);
    }
    // Abbreviation and name are the same here, so the tests can expect one text for both.
    QString UnitsToAbbr(const QString& units) override { return units; }
    bool IsTwoValuedDisplay(const QString&) override { return false; }
    bool IsGeoCoordinateKind(const QString&) override { return false; }
    QString DisplayText(const QString&, const QString&, const QString& display, double value, int digits) override
    {
        // This comparison is case-sensitive, unlike the one in ShownUnitsName: "mhz" would be
        // divided by 1. The caller has to pass the name already put right. With "MHz", 150000000 /
        // 1e6 gives 150; with "kHz" it gives 150000.
        const double factor = display == QLatin1String("MHz") ? 1e6 : display == QLatin1String("kHz") ? 1e3 : 1;
        Q_UNUSED(digits);
        // QString::number keeps six significant digits by default. 150000 just fits, while
        // 150000000 shown in Hz would come out as 1.5e+08.
        return QString::number(value / factor);
    }
};

// Gives each test its own temporary folder with a units database, a dictionary database and no
// settings file. The data path, the command line and the loaded preferences are shared by the
// whole process, so SetUp puts them in a known state and TearDown takes the first two back.
class PreferencesDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The data path comes first, because the settings file is looked up through it. Loading
        // the preferences next, from a folder without such a file, replaces values that an earlier
        // test left in memory, such as an InvalidColor of 65280.
        modKavloUtilities::SetDataPath(dir.path());
        modKavloUtilities::detail::SetCommandLine(QString());
        modKavloUtilities::LoadPreferences();
        const QString data = dir.filePath(QStringLiteral("KAVLO.mdb"));
        db::Connection::CreateDatabase(data);
        conn = std::make_shared<db::Connection>();
        conn->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + data);
        // DisplayOrder decides what the grid lists: 0 keeps a row out, as with Hidden. The shown
        // rows start at 7 and 9 so that renumbering to 1 and 2 on OK can be seen. Hidden shares
        // the kind Frequency, so a mix-up between label and kind would show too.
        conn->ExecuteNative(QStringLiteral(
            "CREATE TABLE PreferredUnits (Label TEXT(70) NOT NULL PRIMARY KEY COLLATE NOCASE, Kind TEXT(30) COLLATE NOCASE, "
            "StoredUnits TEXT(30) COLLATE NOCASE, DisplayUnits TEXT(30) COLLATE NOCASE, SignificantDigits LONG, "
            "DisplayOrder LONG DEFAULT 0, Sample1 TEXT(50) COLLATE NOCASE, Sample2 TEXT(50) COLLATE NOCASE);"
            "INSERT INTO PreferredUnits VALUES ('Frequency', 'Frequency', 'Hz', 'MHz', 3, 7, '150000000', '');"
            "INSERT INTO PreferredUnits VALUES ('Power', 'Power', 'W', 'W', 2, 9, '10', '');"
            "INSERT INTO PreferredUnits VALUES ('Hidden', 'Frequency', 'Hz', 'Hz', 4, 0, '1', '');"));
        const QString dd = dir.filePath(QStringLiteral("DD_Dsp.mdb"));
        db::Connection::CreateDatabase(dd);
        dictionary = std::make_shared<db::Connection>();
        dictionary->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + dd);
        // An item points to its entity by ParentEntity and to its text by LabelRef. Frequency is
        // used by an item of Tx and one of Rx, which gives the used-in list two rows. lName has no
        // units and belongs to no row of the grid. Tx is inserted before Rx, so a list that starts
        // with Receiver has been sorted.
        dictionary->ExecuteNative(QStringLiteral(
            "CREATE TABLE DD_Dsp_Item (ParentEntity TEXT COLLATE NOCASE, LabelRef TEXT COLLATE NOCASE, StdUnitsRef TEXT COLLATE NOCASE);"
            "CREATE TABLE DD_Dsp_Entity (Entity TEXT COLLATE NOCASE, LabelRef TEXT COLLATE NOCASE);"
            "CREATE TABLE DD_Dsp_String_EN (ResourceName TEXT COLLATE NOCASE, ResourceString TEXT);"
            "INSERT INTO DD_Dsp_Entity VALUES ('Tx', 'lTx'), ('Rx', 'lRx');"
            "INSERT INTO DD_Dsp_Item VALUES ('Tx', 'lFreq', 'Frequency'), ('Rx', 'lFreq', 'Frequency'), "
            "('Tx', 'lPow', 'Power'), ('Tx', 'lName', NULL);"
            "INSERT INTO DD_Dsp_String_EN VALUES ('lTx', 'Transmitter'), ('lRx', 'Receiver'), ('lFreq', 'Frequency'), "
            "('lPow', 'Power'), ('lName', 'Name');"));
    }
    void TearDown() override
    {
        // nullopt withdraws the command line set in SetUp, whereas the empty string there stands
        // for a command line with nothing on it.
        modKavloUtilities::detail::SetCommandLine(std::nullopt);
        modKavloUtilities::SetDataPath(QString());
    }

    // Connections, language, role and catalog are handed over before Setup, which builds the
    // dialog's content from them. The dialog is shown so that the isVisible checks after OK mean
    // something. The caller owns the result and has to let it go before the fixture ends, as the
    // catalog is passed by plain pointer.
    std::unique_ptr<frmPreferences> open(bool reviewEngineer)
    {
        auto dlg = std::make_unique<frmPreferences>();
        dlg->Connection(conn);
        dlg->DictionaryConnection(dictionary);
        dlg->LanguageCode(QStringLiteral("EN"));
        dlg->IsReviewEngineer(reviewEngineer);
        dlg->UnitsCatalog(&catalog);
        dlg->Setup();
        dlg->show();
        return dlg;
    }
    QString read(const QString& section, const QString& key) const
    {
        IniFile ini;
        ini.SectionName(section);
        return ini.ReadString(key, QStringLiteral("<none>"));
    }
    // A file that does not exist reads as empty text, so comparing with QString() also covers the
    // case where nothing was ever written. The file is read anew on each call.
    QString iniText() const
    {
        QFile f(IniFile().FileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Reads the table itself, not the grid, and includes rows the grid leaves out. Sorting by
    // Label keeps the expected lists the same whatever DisplayOrder the dialog has written.
    QList<QStringList> unitsRows()
    {
        RecordsetPtr rs = modAdoUtilities::NewRecordset();
        rs->Open(QStringLiteral("SELECT Label, DisplayUnits, SignificantDigits, DisplayOrder FROM PreferredUnits ORDER BY Label"),
                 conn, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
        QList<QStringList> rows;
        for (; !rs->IsEOF(); rs->MoveNext())
            rows << QStringList{CStr(rs->Fields(0).Value()), CStr(rs->Fields(1).Value()), CStr(rs->Fields(2).Value()),
                                CStr(rs->Fields(3).Value())};
        return rows;
    }

    // Members are destroyed in reverse order, so the folder goes last, after the fixture has
    // dropped its connections to the database files in it.
    QTemporaryDir dir;
    ConnectionPtr conn;
    ConnectionPtr dictionary;
    FixtureCatalog catalog;
};

TEST_F(PreferencesDialogTest, DefaultsWithoutASettingsFile)
{
    // Stands in for message boxes and colour choosers, so a click that would wait for the user
    // returns at once. It is declared before the dialog and therefore outlives it.
    ScopedScriptedDialogs dialogs;
    auto dlg = open(false);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Preferred Settings"));
    EXPECT_EQ(dlg->Tabs()->tabText(dlg->Tabs()->currentIndex()), QStringLiteral("General"));
    struct Case { const char* section; const char* key; bool ticked; };
    for (const Case& c : {Case{"Toolbar", "LargeIcons", true}, Case{"Startup", "CompactDb", true},
                          Case{"Query", "AutoItemSelector", true}, Case{"Startup", "ShowStartupWizard", true},
                          Case{"Startup", "ShowDisclaimer", true}, Case{"CurveEditor", "ShowRuler", false},
                          Case{"CurveEditor", "UseMouse", false}, Case{"TreeView", "AllowDragAndDrop", false},
                          Case{"Export", "ExportXmlSchema", false}, Case{"Attachments", "WarnOnLaunch", true}})
        EXPECT_EQ(dlg->CheckBox(QLatin1String(c.section), QLatin1String(c.key))->isChecked(), c.ticked) << c.key;
    // The officials' tab is found through the parent of one of its edits, which avoids relying on
    // a tab number. It is hidden here because the dialog was opened for a user who is no review
    // engineer.
    EXPECT_FALSE(dlg->Tabs()->isTabVisible(dlg->Tabs()->indexOf(dlg->OfficialEdit(QStringLiteral("ApprovingAuthorityTitle"))->parentWidget())));
    // Colours are numbers with red in the lowest byte: 12648447 is hex C0FFFF, so red 255, green
    // 255, blue 192, a light yellow.
    EXPECT_EQ(dlg->ColorButton(QStringLiteral("ConfidentialBackgroundColor"))->property("Color").toInt(), 12648447);
    EXPECT_TRUE(dlg->findChild<QPushButton*>(QStringLiteral("chkFont"))->text().startsWith(QStringLiteral("Arial, 9")));

    // A path to a missing program keeps the dialog open and writes nothing.
    dlg->ITUPathEdit()->setText(dir.filePath(QStringLiteral("missing.exe")));
    dlg->Button(QStringLiteral("cmdOK"))->click();
    // Stops the test here if no message came, since the next line reads through the pointer.
    ASSERT_NE(dialogs.Last(), nullptr);
    EXPECT_EQ(dialogs.Last()->text, dir.filePath(QStringLiteral("missing.exe"))
                                        + QStringLiteral(" not found.  Please select SPACECAP.EXE from the directory in "
                                                         "which the Satellite Registration is installed."));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(iniText(), QString());

    // An empty path passes; a user who is no review engineer leaves the officials alone.
    dlg->ITUPathEdit()->clear();
    // The same dialog is used again, which shows that a refused OK leaves it fully working.
    dlg->Button(QStringLiteral("cmdOK"))->click();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(dlg->Canceled());
    EXPECT_EQ(read(QStringLiteral("ITUPath"), QStringLiteral("Path")), QString());
    EXPECT_EQ(read(QStringLiteral("Toolbar"), QStringLiteral("LargeIcons")), QStringLiteral("True"));
    EXPECT_EQ(read(QStringLiteral("Export"), QStringLiteral("ExportXmlSchema")), QStringLiteral("False"));
    EXPECT_FALSE(iniText().contains(QStringLiteral("[Officials]")));
    // Hex C0FFC0, a light green. The colour was never touched, so OK writes defaults to the file
    // as well.
    EXPECT_EQ(read(QStringLiteral("GeneralScreen"), QStringLiteral("CompatibleTxRxColor")), QStringLiteral("12648384"));
    // OK with no change renumbers the shown rows in grid order; the hidden row stays.
    EXPECT_EQ(unitsRows(), (QList<QStringList>{{"Frequency", "MHz", "3", "1"}, {"Hidden", "Hz", "4", "0"}, {"Power", "W", "2", "2"}}));
}

TEST_F(PreferencesDialogTest, ColourUnitsAndOfficialsReachTheFileAndTheTable)
{
    ScopedScriptedDialogs dialogs;
    auto dlg = open(true);
    FlexGrid* grid = dlg->UnitsGrid();
    // One heading row and the two rows with a DisplayOrder above 0. The test stops on another
    // count, because the cells below are addressed by row number.
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(1, 5), QStringLiteral("Frequency"));
    EXPECT_EQ(grid->TextMatrix(1, 6), QStringLiteral("MHz"));
    EXPECT_EQ(grid->TextMatrix(1, 8), QStringLiteral("150 MHz"));
    EXPECT_EQ(dlg->UsedInList()->Rows(), 0) << "empty until a row is chosen";

    // A colour button opens the chooser with its caption and shows the colour chosen.
    dialogs.AnswerColor(65280);
    // The scripted answer 65280 is hex 00FF00, pure green. This is a foreground colour, so the
    // button shows it in its text and not in its background.
    dlg->ColorButton(QStringLiteral("InvalidColor"))->click();
    EXPECT_EQ(dialogs.Last()->title, QStringLiteral("Select Invalid Foreground Color"));
    EXPECT_EQ(dlg->ColorButton(QStringLiteral("InvalidColor"))->palette().color(QPalette::ButtonText), QColor(0, 255, 0));
    // A cancelled chooser must leave the colour as it was: 12632319 is hex C0C0FF, red 255 with
    // green and blue 192. The same number is looked for in the file after OK.
    dialogs.CancelColor();
    dlg->ColorButton(QStringLiteral("SecretBackgroundColor"))->click();
    EXPECT_EQ(dlg->ColorButton(QStringLiteral("SecretBackgroundColor"))->property("Color").toInt(), 12632319);
    EXPECT_EQ(dialogs.Last()->title, QStringLiteral("Select SECRET Background Color"));
    dialogs.CancelColor();
    dlg->ColorButton(QStringLiteral("CompatibleTxColor"))->click();
    EXPECT_EQ(dialogs.Last()->title, QStringLiteral("Select Linkable Tx Station: Background Color"));

    // The units of the first row and the digits of the second, as the user edits them.
    dlg->Tabs()->setCurrentIndex(0);
    EXPECT_EQ(dlg->UsedInList()->Rows(), 2) << "showing the tab lists the items of the row the grid stands on";
    grid->Select(1, 6);
    EXPECT_EQ(dlg->UsedInList()->Rows(), 2);
    EXPECT_EQ(dlg->UsedInList()->TextMatrix(0, 0), QStringLiteral("Receiver"));
    EXPECT_EQ(dlg->UsedInList()->TextMatrix(1, 0), QStringLiteral("Transmitter"));
    // Selecting a cell may already have opened its editor, so one is started only when none is
    // running.
    if (!grid->IsEditing())
        grid->EditCell();
    grid->SetEditText(QStringLiteral("kHz"));
    grid->FinishEditing(true);
    EXPECT_EQ(grid->TextMatrix(1, 6), QStringLiteral("kHz"));
    // The sample is worked out again from the stored 150000000 Hz as soon as the units change:
    // divided by 1000 it is 150000.
    EXPECT_EQ(grid->TextMatrix(1, 8), QStringLiteral("150000 kHz"));

    grid->Select(2, 7);
    struct Digits { const char* typed; const char* cell; bool message; };
    // The passes build on each other, as a refused entry leaves the value from before. 16 is
    // turned down without a message and 2 stays; an empty entry is turned down with a message; 15
    // is the highest value accepted here; 5 then replaces it and is what OK saves.
    for (const Digits& d : {Digits{"16", "2", false}, Digits{"", "2", true}, Digits{"15", "15", false}, Digits{"5", "5", false}}) {
        // Forgets the messages of the pass before, so that the count below belongs to this entry
        // alone.
        dialogs.ClearShown();
        if (!grid->IsEditing())
            grid->EditCell();
        grid->SetEditText(QLatin1String(d.typed));
        grid->FinishEditing(true);
        // A refused entry can leave the editor open. Closing it without taking the text lets the
        // cell show its kept value and gives the next pass a fresh start.
        if (grid->IsEditing())
            grid->FinishEditing(false);
        EXPECT_EQ(grid->TextMatrix(2, 7), QLatin1String(d.cell)) << d.typed;
        EXPECT_EQ(dialogs.Shown().size(), d.message ? 1 : 0) << d.typed;
        if (d.message) {
            EXPECT_EQ(dialogs.Last()->text, QStringLiteral("Please enter an integer."));
        }
    }

    dlg->CheckBox(QStringLiteral("CurveEditor"), QStringLiteral("ShowRuler"))->click();
    const QString preamble = QString(130, QLatin1Char('p'));
    dlg->OfficialMemo(QStringLiteral("RecommendationsPreamble"))->setPlainText(preamble);
    dlg->OfficialEdit(QStringLiteral("ApprovingAuthorityName"))->setText(QStringLiteral("A. Official"));
    dlg->Button(QStringLiteral("cmdOK"))->click();

    EXPECT_FALSE(dlg->Canceled());
    EXPECT_EQ(read(QStringLiteral("GeneralScreen"), QStringLiteral("InvalidColor")), QStringLiteral("65280"));
    EXPECT_EQ(read(QStringLiteral("GeneralScreen"), QStringLiteral("SecretBackgroundColor")), QStringLiteral("12632319"));
    EXPECT_EQ(read(QStringLiteral("CurveEditor"), QStringLiteral("ShowRuler")), QStringLiteral("True"));
    EXPECT_TRUE(read(QStringLiteral("GeneralScreen"), QStringLiteral("ScreenFont")).startsWith(QStringLiteral("Name:<Arial>,CharSet:0,Size:9,")));
    EXPECT_EQ(read(QStringLiteral("Officials"), QStringLiteral("ApprovingAuthorityName")), QStringLiteral("A. Official"));
    IniFile officials;
    officials.SectionName(QStringLiteral("Officials"));
    // The long text is read back with ReadBigString, and all 130 characters have to be there.
    EXPECT_EQ(officials.ReadBigString(QStringLiteral("RecommendationsPreamble"), QString()), preamble);
    EXPECT_EQ(modKavloUtilities::InvalidColor(), 65280) << "the preferences in memory were reloaded";
    // Only the edited fields and the order differ from the start: Frequency has kHz, Power has 5
    // digits, and Hidden is untouched.
    EXPECT_EQ(unitsRows(), (QList<QStringList>{{"Frequency", "kHz", "3", "1"}, {"Hidden", "Hz", "4", "0"}, {"Power", "W", "5", "2"}}));
}

TEST_F(PreferencesDialogTest, OkKeepsTheSpellingOfTheKeysTheFileHolds)
{
    {
        // The block closes the file, and so writes it out, before the dialog opens. The numbers 42
        // and 7 are not checked later; what counts is how the keys are spelled.
        QFile f(IniFile().FileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[GeneralScreen]\nCompatibleTxRxColor=42\nUNMODIFIEDCOLOR=7\n");
    }
    ScopedScriptedDialogs dialogs;
    auto dlg = open(false);
    dlg->Button(QStringLiteral("cmdOK"))->click();
    ASSERT_FALSE(dlg->isVisible());
    const QString text = iniText();
    // The line break before and the equals sign after tie the match to a whole key at the start of
    // a line. The search is case-sensitive, which the test needs.
    EXPECT_TRUE(text.contains(QStringLiteral("\nCompatibleTxRxColor="))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nUNMODIFIEDCOLOR="))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("CompatibleTxrxColor"))) << text.toStdString();
}

TEST_F(PreferencesDialogTest, ResetsActAtOnceAndCancelKeepsThem)
{
    ScopedScriptedDialogs dialogs;
    IniFile ini;
    // Each section that a reset should remove gets at least one value first; otherwise its absence
    // at the end would prove nothing.
    ini.SectionName(QStringLiteral("GeneralScreen"));
    ini.WriteString(QStringLiteral("InvalidColor"), QStringLiteral("1"));
    ini.SectionName(QStringLiteral("FatGrid"));
    ini.WriteString(QStringLiteral("TotalColumns"), QStringLiteral("4"));
    ini.SectionName(QStringLiteral("Map"));
    // A count far beyond the layers listed ends at the list.
    ini.WriteString(QStringLiteral("LayerCount"), QStringLiteral("2147483647"));
    ini.SectionName(QStringLiteral("MapLayers"));
    ini.WriteString(QStringLiteral("Layer1"), QStringLiteral("Roads"));
    // The section name is built from the layer's name in MapLayers, so the map reset has to go
    // through that list before dropping it in order to find this section.
    ini.SectionName(QStringLiteral("MapLayer_Roads"));
    ini.WriteString(QStringLiteral("Visible"), QStringLiteral("True"));
    // SetUp loaded the preferences before these values existed, so they are loaded again here.
    modKavloUtilities::LoadPreferences();

    auto dlg = open(false);
    EXPECT_EQ(dlg->ColorButton(QStringLiteral("InvalidColor"))->property("Color").toInt(), 1);
    dlg->Button(QStringLiteral("cmdFactoryDefaults"))->click();
    EXPECT_EQ(dlg->ColorButton(QStringLiteral("InvalidColor"))->property("Color").toInt(), 255);
    dlg->Button(QStringLiteral("cmdRestoreGridDefaults"))->click();
    EXPECT_EQ(dialogs.Last()->text, QStringLiteral("Grid settings have been restored to factory defaults."));
    dlg->Button(QStringLiteral("cmdRestoreMapDefaults"))->click();
    EXPECT_EQ(dialogs.Last()->text, QStringLiteral("Map settings have been restored to factory defaults."));
    // Cancel does not bring back what the resets removed: the sections stay gone and the colour in
    // memory stays 255. The window's size is still saved on this way out.
    dlg->Button(QStringLiteral("cmdCancel"))->click();
    EXPECT_TRUE(dlg->Canceled());
    for (const char* section : {"[GeneralScreen]", "[FatGrid]", "[Map]", "[MapLayers]", "[MapLayer_Roads]"})
        EXPECT_FALSE(iniText().contains(QLatin1String(section))) << section;
    EXPECT_TRUE(iniText().contains(QStringLiteral("frmPreferencesHeight")));
    EXPECT_EQ(modKavloUtilities::InvalidColor(), 255);
}

TEST_F(PreferencesDialogTest, CopyKeysOpenTheGridCopyOptions)
{
    ScopedScriptedDialogs dialogs;
    auto dlg = open(false);
    dlg->Tabs()->setCurrentIndex(0);
    QList<QWidget*> asked;
    // The handler is shared by the whole process and holds a reference to the local list, so it is
    // taken off again before the list goes out of scope.
    modKavloUtilities::SetGridCopyOptionsHandler([&](QWidget* grid) { asked << grid; });
    dlg->UnitsGrid()->setFocus();
    // Each of the three keys with Ctrl should ask once. The plain C afterwards should not, which
    // leaves three entries in the list.
    for (const Qt::Key key : {Qt::Key_C, Qt::Key_X, Qt::Key_Insert})
        QTest::keyClick(dlg->UnitsGrid(), key, Qt::ControlModifier);
    QTest::keyClick(dlg->UnitsGrid(), Qt::Key_C);
    modKavloUtilities::SetGridCopyOptionsHandler(nullptr);
    EXPECT_EQ(asked, (QList<QWidget*>{dlg->UnitsGrid(), dlg->UnitsGrid(), dlg->UnitsGrid()}));
}


TEST_F(PreferencesDialogTest, ARowKeepsTheUnitsItsSampleIsShownIn)
{
    ScopedScriptedDialogs dialogs;
    // The table is changed before the dialog opens, since the grid is filled during Setup. One
    // name differs only in case; the other is not offered for its kind.
    conn->ExecuteNative(QStringLiteral("UPDATE PreferredUnits SET DisplayUnits = 'mhz' WHERE Label = 'Frequency';"
                                       "UPDATE PreferredUnits SET DisplayUnits = 'furlongs' WHERE Label = 'Power';"));
    auto dlg = open(false);
    FlexGrid* grid = dlg->UnitsGrid();
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("MHz"));
    EXPECT_EQ(grid->TextMatrix(1, 8), QStringLiteral("150 MHz"));
    EXPECT_EQ(grid->TextMatrix(2, 1), QStringLiteral("W"));
    EXPECT_EQ(grid->TextMatrix(2, 6), QStringLiteral("W"));
    dlg->Button(QStringLiteral("cmdOK"))->click();
    // OK saves the names as shown, so "mhz" becomes "MHz" and "furlongs" becomes "W" in the table,
    // even though the user edited nothing.
    EXPECT_EQ(unitsRows(), (QList<QStringList>{{"Frequency", "MHz", "3", "1"}, {"Hidden", "Hz", "4", "0"}, {"Power", "W", "2", "2"}}));
}

TEST_F(PreferencesDialogTest, TheUnitsHeadingsShowWholeInALargeScreenFont)
{
    ScopedScriptedDialogs dialogs;
    IniFile ini;
    ini.SectionName(QStringLiteral("GeneralScreen"));
    ini.WriteString(QStringLiteral("ScreenFont"), QStringLiteral("Name:<Arial>,CharSet:0,Size:12,Weight:400,Bold:False,"
                                                                 "Italic:False,StrikeThrough:False,Underline:False"));
    modKavloUtilities::LoadPreferences();
    auto dlg = open(false);
    FlexGrid* grid = dlg->UnitsGrid();
    ASSERT_EQ(grid->font().pointSize(), 12);
    for (int c = 0; c < grid->Cols(); ++c) {
        if (grid->ColHidden(c))
            continue;
        SCOPED_TRACE(grid->TextMatrix(0, c).toStdString());
        // The heading is measured in the font of its own cell, which need not be the font of the
        // grid.
        const QFontMetrics heading(grid->GridModel()->CellFont(0, c));
        // Column widths are in twips and text widths in pixels, so one is converted before
        // comparing. The width must be greater, not equal, to leave some room around the text.
        EXPECT_GT(grid->TwipsToPixelsX(grid->ColWidth(c)), heading.horizontalAdvance(grid->TextMatrix(0, c)));
    }
    // A column wide enough for its heading keeps its own width.
    int dataItem = -1;
    for (int c = 0; c < grid->Cols(); ++c)
        if (grid->TextMatrix(0, c) == QStringLiteral("Data Item"))
            dataItem = c;
    ASSERT_GE(dataItem, 0);
    // The expected width goes to pixels and back because a column is whole pixels wide. At 15
    // twips to the pixel 3000 is exactly 200 pixels, but at other resolutions the rounding would
    // make a plain 3000 fail.
    EXPECT_EQ(grid->ColWidth(dataItem), grid->PixelsToTwipsX(grid->TwipsToPixelsX(3000)));
}

}  // namespace
