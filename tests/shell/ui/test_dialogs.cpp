/*
 * Drives the login, new-agency, start-up wizard and about dialogs directly and checks what they
 * return, show and save. Apart from one plain check of a label text, the tests run on a fresh copy
 * of the demo databases, with the global data path pointed at it and one open connection for the
 * dialogs that need it. A setting must be written before the dialog that reads it is built. An
 * answer to a message box or a modal window is likewise given before the click that raises it, and
 * the text is read back from the scripted dialogs afterwards.
 */
#include "ShellUiFixture.h"
#include "shared/IniFile.h"
#include "shell/RolePasswords.h"
#include "shell/clsAccessRights.h"
#include "shell/ui/frmAbout.h"
#include "shell/ui/frmLogin.h"
#include "shell/ui/frmStartupWiz.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "shared/ui/WindowFit.h"

namespace {

class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = tmp.filePath("data");
        // When this assertion fails, gtest skips the test body but still calls TearDown, so
        // TearDown must not rely on anything made below this line.
        ASSERT_TRUE(MakeDemoFolder(folder, kDemoIni));
        // IniFile is built without a path in these tests, so this global is what leads it to the
        // copied folder. TearDown empties it again because it would outlive the temporary folder.
        modKavloUtilities::SetDataPath(folder);
        conn = std::make_shared<db::Connection>();
        conn->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder + "/KAVLO.mdb;");
    }
    void TearDown() override { modKavloUtilities::SetDataPath(QString()); }
    void setIni(const QString& section, const QString& key, const QString& value)
    {
        IniFile ini;
        ini.SectionName(section);
        ini.WriteString(key, value);
    }
    // A login dialog set up on the demo data with the agency chosen.
    std::unique_ptr<frmLogin> login(const QString& code)
    {
        // The connection and the rights object are handed over before Setup(), and the agency is
        // picked after it, once the list has its entries. Code "AF" looks for an entry that begins
        // "AF - "; with no match findText gives -1 and the box is left without a selection.
        auto d = std::make_unique<frmLogin>();
        d->SetConnection(conn);
        d->SetAccessRights(&rights);
        d->Setup();
        d->cboAgency->setCurrentIndex(d->cboAgency->findText(code + " - ", Qt::MatchStartsWith));
        return d;
    }

    // Declared before the connection: members are destroyed in reverse order, so the connection is
    // let go before the folder with its database file is removed.
    QTemporaryDir tmp;
    QString folder;
    ConnectionPtr conn;
    clsAccessRights rights;
    ScopedScriptedDialogs dialogs;
};

TEST_F(DialogTest, LoginWithoutRolesOffersNoRoleAndNoNewAgency)
{
    auto d = login("AF");
    EXPECT_TRUE(d->chkPrivileged->isHidden());
    EXPECT_TRUE(d->cmdNewAgency->isHidden());
    d->cmdOK->click();
    EXPECT_FALSE(d->Canceled());
    EXPECT_EQ(d->AgencyCode(), "AF");
    EXPECT_TRUE(d->KyeLogin());
    EXPECT_TRUE(rights.Rights().isEmpty());
    // The login saves the whole entry, code and name, not the bare code.
    IniFile ini;
    ini.SectionName("Logon");
    EXPECT_EQ(ini.ReadString("Agency", ""), "AF - Department of the Air Force");
}

TEST_F(DialogTest, LoginGivesBackTheCodeAsStoredThoughItHoldsTheListsSeparator)
{
    // Stored before codes were checked: its entry reads "N - - North Range Office".
    conn->Execute("INSERT INTO Agency (Agency, AgencyName) VALUES ('N -', 'North Range Office')");
    auto d = login("N -");
    ASSERT_EQ(d->cboAgency->currentText(), "N - - North Range Office");
    d->cmdOK->click();
    EXPECT_EQ(d->AgencyCode(), "N -");
    EXPECT_FALSE(d->KyeLogin()) << "not the agency N";
    // The prefix "N - " fits both the entry of N and "N - - North Range Office". findText returns
    // the first match, so this step relies on N standing earlier in the list.
    d = login("N");
    d->cmdOK->click();
    EXPECT_EQ(d->AgencyCode(), "N");
}

TEST_F(DialogTest, LoginRefusesAnEmptyAgencyAndAsksBeforeExit)
{
    // No entry begins "nothing - ", so the box starts with no selection. Index 0 is then chosen,
    // the entry that the dialog takes as no agency.
    auto d = login("nothing");
    d->cboAgency->setCurrentIndex(0);
    d->cmdOK->click();
    EXPECT_EQ(dialogs.Last()->text, "You Must Enter an Agency Name");
    // The same dialog is cancelled twice: after No it must still count as open, after Yes as
    // canceled.
    dialogs.Answer(vbNo);
    d->cmdCancel->click();
    EXPECT_FALSE(d->Canceled());
    dialogs.Answer(vbYes);
    d->cmdCancel->click();
    EXPECT_TRUE(d->Canceled());
    EXPECT_EQ(dialogs.Last()->text, "Exit KAVLO?");
}

TEST_F(DialogTest, CertifierRoleNeedsItsPassword)
{
    // Both roles are switched on, yet the dialog has one tick box, and it offers Certifier. The
    // rights checked further down show that a certifier also counts as a review engineer.
    setIni("Logon", "CertifierLoginEnabled", "True");
    setIni("Logon", "ReviewEngineerLoginEnabled", "True");
    auto d = login("DARE");
    ASSERT_FALSE(d->chkPrivileged->isHidden());
    EXPECT_EQ(d->chkPrivileged->text(), "Login as Certifier");
    EXPECT_FALSE(d->cmdNewAgency->isHidden());
    d->chkPrivileged->setChecked(true);
    // First use: the password is set, typed twice.
    EXPECT_FALSE(d->txtConfirm->isHidden());
    QTest::keyClicks(d->txtPassword, "open sesame");
    QTest::keyClicks(d->txtConfirm, "open sesamE");
    d->cmdOK->click();
    EXPECT_TRUE(dialogs.Last()->text.startsWith("The two passwords differ."));
    EXPECT_FALSE(RolePasswords::IsSet("Certifier"));
    // keyClicks types into whatever a box holds, so this second try can match only if the refused
    // one left no old text in the way.
    QTest::keyClicks(d->txtPassword, "open sesame");
    QTest::keyClicks(d->txtConfirm, "open sesame");
    d->cmdOK->click();
    EXPECT_TRUE(rights.IsCertifier());
    EXPECT_TRUE(rights.IsReviewEngineer());
    EXPECT_EQ(dialogs.Last()->text, "The password of the role Certifier is set. Enter it whenever you log in as Certifier.")
        << "setting the password is confirmed";

    // Later logins check it.
    clsAccessRights second;
    // Built by hand because login() would hand over the fixture's rights, which already hold the
    // role. With a rights object of its own, this dialog can gain the role only through the stored
    // password.
    auto again = std::make_unique<frmLogin>();
    again->SetConnection(conn);
    again->SetAccessRights(&second);
    again->Setup();
    again->chkPrivileged->setChecked(true);
    EXPECT_TRUE(again->txtConfirm->isHidden());
    QTest::keyClicks(again->txtPassword, "guess");
    again->cmdOK->click();
    EXPECT_EQ(dialogs.Last()->text, "The password of the role Certifier is not correct.");
    EXPECT_FALSE(second.IsCertifier());
    // Counted after the refusal, so an extra message from the accepted login would raise the
    // number.
    const qsizetype shown = dialogs.Shown().size();
    QTest::keyClicks(again->txtPassword, "open sesame");
    again->cmdOK->click();
    EXPECT_TRUE(second.IsCertifier());
    EXPECT_EQ(dialogs.Shown().size(), shown) << "a known password logs in without a message";
}

TEST_F(DialogTest, KyeQuestionForTheManufacturer)
{
    auto d = login("MAN");
    // MAN is asked whether to show Kye-only items, while AF above becomes a Kye login without a
    // question.
    dialogs.Answer(vbYes);
    d->cmdOK->click();
    EXPECT_EQ(dialogs.Last()->text, "Show Kye-only items?");
    EXPECT_EQ(dialogs.Last()->title, "Kye Login?");
    EXPECT_TRUE(d->KyeLogin());
}

TEST_F(DialogTest, NewAgencyNeedsTheProvenRole)
{
    // The setting is on with "1" here and with "True" in the test above: both spellings count.
    setIni("Logon", "ReviewEngineerLoginEnabled", "1");
    auto d = login("DARE");
    d->cmdNewAgency->click();
    EXPECT_TRUE(dialogs.Last()->text.startsWith("Tick \"Login as Review Engineer\""));
    d->chkPrivileged->setChecked(true);
    QTest::keyClicks(d->txtPassword, "pw");
    QTest::keyClicks(d->txtConfirm, "pw");
    // Runs inside the second click on cmdNewAgency. The cast relies on the name given to OnModal,
    // and the blanks around the name must be trimmed for the entry "TR - Test Range" to be found.
    dialogs.OnModal("frmNewAgency", [](QObject* o) {
        auto* n = static_cast<frmNewAgency*>(o);
        n->txtAgency->setText("  Test Range  ");
        n->txtCode->setText("TR");
        n->cmdOK->click();
        return ModalAccepted;
    });
    d->cmdNewAgency->click();
    EXPECT_GE(d->cboAgency->findText("TR - Test Range"), 0);
    EXPECT_EQ(d->cboAgency->currentIndex(), 0);  // the saved agency, none here
}

TEST_F(DialogTest, StartupWizards)
{
    {
        frmStartupWiz off;
        EXPECT_TRUE(off.Canceled());  // the demo settings switch it off
    }
    setIni("Startup", "ShowStartupWizard", "true");
    // The subtype buttons follow their parent choice: they are disabled until the new antenna is
    // chosen, then refine the action to the phased array, and are disabled again once another main
    // choice is made.
    frmManStartupWiz man;
    ASSERT_FALSE(man.Canceled());
    EXPECT_EQ(man.StartupAction(), "FileNewTransmitter");
    EXPECT_FALSE(man.optFileNewAntennaLinear->isEnabled());
    man.optFileNewAntenna->click();
    EXPECT_TRUE(man.optFileNewAntennaPhasedArray->isEnabled());
    man.optFileNewAntennaPhasedArray->click();
    EXPECT_EQ(man.StartupAction(), "FileNewAntennaPhasedArray");
    man.optFileOpenReceiver->click();
    EXPECT_FALSE(man.optFileNewAntennaPhasedArray->isEnabled());
    EXPECT_EQ(man.StartupAction(), "FileOpenReceiver");
    man.chkDoNotShow->setChecked(true);
    man.cmdCancel->click();
    EXPECT_TRUE(man.Canceled());
    // The tick made in the other wizard class holds here too, so both read the same setting.
    frmStartupWiz next;
    EXPECT_TRUE(next.Canceled());
}

TEST_F(DialogTest, AboutNamesTheProgramFileAsItIs)
{
    frmAbout about;
    about.Display(0);
    EXPECT_EQ(about.lblProgname->text(), "Program: " + QFileInfo(QApplication::applicationFilePath()).fileName());
    about.close();
}

TEST_F(DialogTest, AboutShowsTheRulesVersionAndTheSplashHasNoButtons)
{
    modKavloUtilities::SetDateOfComplianceCheck("3/4/2005 1:02:03 PM");
    {
        // The inner block destroys this window before the snippet and the date change, so the
        // second one reads the new state from the start.
        frmAbout splash;
        splash.Display(0);
        EXPECT_EQ(splash.windowTitle(), "About KAVLO");
        EXPECT_EQ(splash.lbl_red_book_version->text(), "Compliance rules edition 2026.1 (January 2026)");
        EXPECT_EQ(splash.lblDataFolder->text(), "Data Folder: " + folder);
        EXPECT_EQ(splash.lblComplChecks->text(), "Compliance Checks: 3/4/2005 ");
        EXPECT_TRUE(splash.lblComplChecks->isVisible());
        EXPECT_TRUE(splash.lbl_red_book_version->isVisible());
        EXPECT_TRUE(splash.isVisible());
        EXPECT_FALSE(splash.cmdOK->isVisible());
        EXPECT_FALSE(splash.cmdSysInfo->isVisible());
        splash.close();
    }
    // Without the snippet the version stays empty and the rest is filled all the same.
    // A stored date without a blank shows no compliance label at all.
    conn->Execute("delete from ComplianceSnippet where Name = 'Red Book Version'");
    modKavloUtilities::SetDateOfComplianceCheck("3/4/2005");
    frmAbout about;
    about.Display(0);
    EXPECT_EQ(about.lbl_red_book_version->text(), "");
    EXPECT_FALSE(about.lbl_red_book_version->isVisible());
    EXPECT_FALSE(about.lblComplChecks->isVisible());
    EXPECT_TRUE(about.lblVersion->text().startsWith("Version: "));
    EXPECT_EQ(about.lblDataFolder->text(), "Data Folder: " + folder);
    about.close();
    // The date is global and would otherwise reach later tests.
    modKavloUtilities::SetDateOfComplianceCheck(QString());
    EXPECT_TRUE(dialogs.Shown().isEmpty());
}

// Shows the login over the given main window as the start-up does and says whether it stands in
// the middle of the screen.
static ::testing::AssertionResult LoginStandsInTheMiddle(QWidget& main, const ConnectionPtr& conn)
{
    WindowFit::FitDialogsWhenShown();
    frmLogin login(&main);
    login.SetConnection(conn);
    login.Setup();
    login.show();
    // The frame's place is read only after the window system has shown the window; before that its
    // position need not be final.
    if (!QTest::qWaitForWindowExposed(&login))
        return ::testing::AssertionFailure() << "the login was never shown";
    const QPoint middle = login.screen()->availableGeometry().center();
    const QPoint at = login.frameGeometry().center();
    login.hide();
    // Allows for rounding: 2 pixels off each way adds up to 4 and passes, 3 and 2 adds up to 5 and
    // fails.
    if ((at - middle).manhattanLength() > 4)
        return ::testing::AssertionFailure() << at.x() << "," << at.y() << " not " << middle.x() << "," << middle.y();
    return ::testing::AssertionSuccess();
}

TEST_F(DialogTest, TheFirstLoginStandsInTheMiddleOfTheScreen)
{
    // At start-up the login opens over a main window that is not shown yet.
    QWidget main;
    EXPECT_TRUE(LoginStandsInTheMiddle(main, conn));
}

TEST_F(DialogTest, TheLoginOverAJustMaximizedMainWindowStandsInTheMiddleOfTheScreen)
{
    // The start-up maximizes the main window and logs in at once: the window still has its
    // former, smaller size when the login is shown.
    QWidget main;
    // The middle of this window lies near (150, 100), far from that of a larger screen, so a login
    // centred on the old size would be caught.
    main.setGeometry(0, 0, 300, 200);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    main.setWindowState(Qt::WindowMaximized);
    EXPECT_TRUE(LoginStandsInTheMiddle(main, conn));
}

TEST(AboutBox, ComplianceChecksLabel)
{
    struct Case {
        const char* stored;
        const char* label;
    };
    // The label keeps the date up to and including its first blank: "3/4/2005 1:02:03 PM" gives
    // "3/4/2005 ". Without a blank there is no cut to make and the label is empty.
    const Case cases[] = {{"3/4/2005 1:02:03 PM", "Compliance Checks: 3/4/2005 "}, {"3/4/2005", ""}, {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(frmAbout::ComplianceChecksText(c.stored), c.label) << c.stored;
}

}  // namespace
