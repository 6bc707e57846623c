// The upgrade wizard as a user meets it, on two installations whose programs are stand-ins that
// behave as KAVLO's unattended runs do: the window, its questions, the captions of the kinds, the
// messages; the quiet mode with and without /K; the refusals; failures of single kinds.
#include "TamblinFixture.h"
#include "upgrade/ui/frmMain.h"
#include "platform/db/Connection.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class TamblinWindowTest : public TamblinFixture
{
protected:
    // This override hides the fixture's own SetUp, so it has to call it, and call it first: the
    // folder paths passed to PlaceStandIn are the fixture's.
    void SetUp() override
    {
        TamblinFixture::SetUp();
        PlaceStandIn(oldProgram);
        PlaceStandIn(newProgram);
    }
    // The agency's code changed in the data folder's database, as another installation may have it.
    static void RenameAgency(const QString& data, const char* from, const char* to)
    {
        // The names are pasted into the statement as they are, so pass plain words without quotes.
        // The new name fills %1 and the old one %2, the reverse of the parameter order. Calling
        // again with the two names swapped undoes the change.
        db::Connection c;
        c.Open("Data Source=" + data + "/KAVLO.mdb;");
        c.Execute(QStringLiteral("update Agency set Agency = '%1' where Agency = '%2'").arg(to, from));
        c.Close();
    }
    // Gives the query files the old program was called with, in call order. A logged call such as
    // "/Q C:/t/All Certifications.txt /X D:/Tamblin_tmp.kvl" is cut before " /X ", then after "/Q
    // ", and the folder is dropped, leaving "All Certifications.txt". Cutting at the switches
    // rather than at spaces matters because the file names hold spaces themselves.
    QStringList Exports() const
    {
        QStringList names;
        for (const QString& line : Lines(oldProgram + "/calls.log"))
            names << QFileInfo(line.section(" /X ", 0, 0).section("/Q ", 1)).fileName();
        return names;
    }
};

}  // namespace

TEST_F(TamblinWindowTest, UserTypesFoldersChoosesKindsAndConfirms)
{
    frmMain window(tamblinFolder);
    // Load returns true when the window is to be shown and false when the command line asked for a
    // quiet run, which is then already over.
    ASSERT_TRUE(window.Load(QString()));
    EXPECT_TRUE(window.windowTitle().startsWith("KAVLO Database Upgrade Wizard (v"));
    EXPECT_EQ(window.txtOldPath->text(), QString());
    EXPECT_EQ(window.txtNewPath->text(), newProgram) << "the folder above the wizard's";
    window.show();
    // The blanks around the path are deliberate: the run below has to find the old program in
    // spite of them.
    QTest::keyClicks(window.txtOldPath, " " + oldProgram + " ");
    // Compliance checks are switched on and receivers off, so five kinds run here as in the
    // default choice, but not the same five.
    window.chkComplianceCheck->setChecked(true);
    window.chkReceiver->setChecked(false);
    window.optApprovedAndUnapproved->setChecked(true);
    QStringList captions;
    // The window's own handler is kept and called from the replacement. Without that call the
    // title would no longer follow the captions, and the title check after the run would prove
    // nothing.
    auto shown = window.Wizard().onCaption;
    window.Wizard().onCaption = [&](const QString& c) {
        captions << c;
        EXPECT_FALSE(window.isEnabled()) << "the window takes no input while the programs run";
        shown(c);
    };
    // Read before the run, because the last caption sent has to put exactly this title back.
    const QString saved = window.windowTitle();
    // A transfer file an interrupted run left behind is never imported.
    WriteTamblinFile(newData + "/Tamblin_tmp.kvl", "PK leftover\n");
    // Answers are queued before the click, since the click returns only when the whole run is
    // over. They are used up in the order the questions come.
    dialogs.Answer(vbYes);  // approved locations take long: go on
    dialogs.Answer(vbOK);   // the programs will run
    QTest::mouseClick(window.cmdOK, Qt::LeftButton);

    // One caption per chosen kind in the order of transfer, then the saved title. Receivers were
    // unchecked and so have no caption.
    EXPECT_EQ(captions, (QStringList{"Certifications transfering...", "Transmitters transfering...",
                                     "Antennas transfering...", "Locations transfering...",
                                     "Compliance Checks transfering...", saved}));
    EXPECT_EQ(window.windowTitle(), saved);
    EXPECT_TRUE(dialogs.AllAnswered());
    // Stops the test here if no message came, because the next line reads the first one by index.
    ASSERT_FALSE(dialogs.Shown().isEmpty());
    EXPECT_TRUE(dialogs.Shown()[0].text.contains("VERY LONG TIME"));
    EXPECT_EQ(dialogs.Last()->text, "All transfers completed.");
    EXPECT_EQ(dialogs.Last()->title, "KavloTamblin");
    EXPECT_FALSE(window.cmdOK->isVisible());
    EXPECT_EQ(window.cmdCancel->text(), "Close");
    // All records, certifications chosen: the standalone files for the equipment and locations.
    EXPECT_EQ(Exports(), (QStringList{"All Certifications.txt", "All Standalone Transmitters.txt",
                                      "All Standalone Antennas.txt", "All Standalone Locations.txt",
                                      "All Compliance Checks.txt"}));
    EXPECT_EQ(Lines(newProgram + "/imported.log").size(), 5);
    EXPECT_FALSE(Lines(newProgram + "/imported.log").contains("PK leftover"));
    // The old program exports into the new data folder, the new one imports from there.
    const QString transfer = newData + "/Tamblin_tmp.kvl";
    // value(0) gives an empty string when the log has no lines, so a run that started nothing
    // fails the check instead of reading past the end.
    EXPECT_TRUE(Lines(oldProgram + "/calls.log").value(0).endsWith("/X " + transfer));
    EXPECT_EQ(Lines(newProgram + "/calls.log").value(0), "/L DARE " + transfer + " /N");
    EXPECT_FALSE(QFileInfo::exists(transfer));
    EXPECT_FALSE(QFileInfo::exists(newData + "/stestfolder"));
    EXPECT_EQ(CompactDbOf(oldData), "True");
    EXPECT_EQ(CompactDbOf(newData), "True") << "a missing key ends as the default it was read with";
}

TEST_F(TamblinWindowTest, QuestionsAndBrowsingChangeNothingUntilConfirmed)
{
    frmMain window(tamblinFolder);
    ASSERT_TRUE(window.Load(QString()));
    window.txtOldPath->setText(oldProgram);
    window.optApprovedAndUnapproved->setChecked(true);
    // Taken after Load and after the fields are set, so the comparison covers only what the two
    // clicks on OK do.
    const auto before = TamblinTreeState({oldProgram, oldData, newProgram, newData});
    // The first attempt stops at the first question. The second passes it with Yes and stops at
    // the next with Cancel, so both ways out are covered.
    dialogs.Answer(vbNo);
    window.cmdOK_Click();
    dialogs.Answer(vbYes);
    dialogs.Answer(vbCancel);
    window.cmdOK_Click();
    EXPECT_EQ(TamblinTreeState({oldProgram, oldData, newProgram, newData}), before);
    // The window is never shown in this test, so isVisible would be false whatever the button's
    // state. isVisibleTo asks whether the button would show along with its window.
    EXPECT_TRUE(window.cmdOK->isVisibleTo(&window));

    // A folder chosen by browsing is checked at once; a cancelled dialog changes nothing.
    dialogs.ClearShown();
    // The data folder holds no KAVLO program, so choosing it brings a second dialog, the message.
    // Two are counted here, and the cancelled choice below adds only its own, making three.
    dialogs.AnswerFolder(oldData);
    window.cmdOldPathBrowse_Click();
    EXPECT_EQ(window.txtOldPath->text(), oldData);
    ASSERT_EQ(dialogs.Shown().size(), 2);
    EXPECT_TRUE(dialogs.Last()->text.startsWith("kavlo does not exist in the specified old KAVLO folder."));
    dialogs.AnswerFolder(QString());
    window.cmdOldPathBrowse_Click();
    EXPECT_EQ(window.txtOldPath->text(), oldData);
    EXPECT_EQ(dialogs.Shown().size(), 3);
}

TEST_F(TamblinWindowTest, QuietModeMovesTheDefaultKindsAndDeletesTheOldFolderOnRequest)
{
    // The pass without /K has to come first: the one with /K removes the old program folder, and
    // nothing could be exported after it.
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "/K" : "without /K");
        QFile::remove(oldProgram + "/calls.log");
        frmMain window(tamblinFolder);
        // The switch is written "/q" in one pass and "/Q" in the other, so both spellings have to
        // start the quiet mode.
        const QString line = QString(keep ? "/Q /K" : "/q") + " /O " + oldProgram + " /N " + newProgram;
        EXPECT_FALSE(window.Load(line)) << "no window in quiet mode";
        EXPECT_EQ(window.QuietExitCode(), 0);
        EXPECT_TRUE(dialogs.Shown().isEmpty()) << ShownTexts().join("\n").toStdString();
        // The calls log lies in the old program folder and goes with it under /K, so the exported
        // files can be checked only in the other pass.
        if (keep) {
            EXPECT_FALSE(QFileInfo::exists(oldProgram));
            EXPECT_TRUE(QFileInfo::exists(oldData + "/KAVLO.mdb")) << "the data folder elsewhere stays";
        } else {
            EXPECT_EQ(Exports(), (QStringList{"All Unapproved Certifications.txt",
                                              "All Unapproved Standalone Transmitters.txt",
                                              "All Unapproved Standalone Receivers.txt",
                                              "All Unapproved Standalone Antennas.txt",
                                              "All Unapproved Standalone Locations.txt"}));
        }
    }
}

TEST_F(TamblinWindowTest, OldVersionBelowFiveOneTakesTheOtherLocationsFile)
{
    PlaceStandIn(oldProgram, QByteArray(KAVLO_VERSION_MARK_PREFIX) + "5.0.0.0");
    TamblinWizard w(tamblinFolder);
    Prepare(w);
    // The flags follow the order of the kinds: certifications, transmitters, receivers, antennas,
    // locations, compliance checks. Only the fifth is set. With certifications off, the expected
    // file name also lacks the word "Standalone".
    w.chosen = {false, false, false, false, true, false};
    ASSERT_TRUE(w.TransferRecords());
    EXPECT_EQ(Exports(), QStringList{"All Unapproved Locations v5_0.txt"});
}

TEST_F(TamblinWindowTest, RefusalsChangeNothing)
{
    // Each case arranges its fault and gives back what puts the installations right again.
    using Undo = std::function<void()>;
    // Declared outside the cases so that the instance stays held after the arranging function
    // returns, until the undo releases it.
    std::unique_ptr<StartupLogic::SingleInstance> running;
    const QString oldIni = oldProgram + "/KAVLO.ini";
    const QByteArray oldIniText = ReadTamblinFile(oldIni);
    // The folder "n data" in the folder "new ": its path holds the word "/n", a switch of KAVLO.
    const QString oddData = tmp.filePath("new /n data");
    // The message is a part of the text to be found, not the whole, so that paths and versions in
    // it need not be spelled out. A case that only changes the wizard object returns an empty
    // undo, since each case gets a new wizard.
    struct Case {
        const char* name;
        std::function<Undo(TamblinWizard&)> arrange;
        const char* message;
    } const cases[] = {
        {"no old folder", [](TamblinWizard& w) { w.oldPath.clear(); return Undo([] {}); },
         "Path to old KAVLO folder not specified."},
        {"a data folder named", [this](TamblinWizard& w) { w.oldPath = oldData; return Undo([] {}); },
         "kavlo does not exist in the specified old KAVLO folder."},
        {"same installation", [this](TamblinWizard& w) { w.oldPath = newProgram + "/"; return Undo([] {}); },
         "The old and the new KAVLO program folders are the same installation."},
        {"same data folder",
         [&](TamblinWizard&) {
             // The trailing slash makes the two settings differ as text, so the refusal has to
             // come from comparing folders and not strings.
             WriteTamblinFile(oldIni, "[Startup]\nDataPath=" + newData.toUtf8() + "/\n");
             // The undo runs after this function has returned. Capturing by reference works
             // because the names it uses belong to the test itself, which outlives the whole
             // table.
             return Undo([&] { WriteTamblinFile(oldIni, oldIniText); });
         },
         "The old and the new KAVLO use the same data folder"},
        {"old version",
         [this](TamblinWizard&) {
             PlaceStandIn(oldProgram, QByteArray(KAVLO_VERSION_MARK_PREFIX) + "1.5.0.0");
             return Undo([this] { PlaceStandIn(oldProgram); });
         },
         "The Database Upgrade Wizard does not support versions of KAVLO prior to version 2.0."},
        {"data folder KAVLO would not use",
         [this](TamblinWizard&) {
             QDir(oldData + "/Map").removeRecursively();
             return Undo([this] { QDir(oldData).mkdir("Map"); });
         },
         "The data folder "},
        {"query file missing",
         [this](TamblinWizard&) {
             // This name is local to the arranging function, so the undo takes a copy of it. A
             // reference would be dangling by the time the undo runs.
             const QString f = tamblinFolder + "/All Unapproved Standalone Antennas.txt";
             QFile::rename(f, f + ".away");
             return Undo([f] { QFile::rename(f + ".away", f); });
         },
         "The query file \"All Unapproved Standalone Antennas.txt\" is missing"},
        {"agency DARE missing from the new data folder",
         [this](TamblinWizard&) {
             RenameAgency(newData, "DARE", "DARX");
             return Undo([this] { RenameAgency(newData, "DARX", "DARE"); });
         },
         "The agency DARE does not exist in the data database "},
        {"agency DARE missing from the old data folder",
         [this](TamblinWizard&) {
             RenameAgency(oldData, "DARE", "DARX");
             return Undo([this] { RenameAgency(oldData, "DARX", "DARE"); });
         },
         "of the old KAVLO. The wizard runs both KAVLO programs as DARE"},
        {"KAVLO running",
         [&](TamblinWizard&) {
             running = std::make_unique<StartupLogic::SingleInstance>();
             EXPECT_TRUE(running->TryAcquire());
             return Undo([&] { running.reset(); });
         },
         "KAVLO is running."},
        {"path KAVLO's command line would split",
         [&](TamblinWizard&) {
             // A rename does not create missing parents, so the folder "new " has to exist before
             // the data folder can move below it.
             QDir().mkpath(tmp.filePath("new "));
             EXPECT_TRUE(QDir().rename(newData, oddData));
             // The ini has to follow the move. Otherwise the new program's data folder would
             // simply be missing and a different refusal would come first.
             WriteTamblinFile(newProgram + "/KAVLO.ini", "[Startup]\nDataPath=" + oddData.toUtf8() + "\n");
             // The order matters: the data folder is moved out before "new " is removed with all
             // it holds. The other way round the new installation's data would be deleted.
             return Undo([&] {
                 QDir().rename(oddData, newData);
                 QDir(tmp.filePath("new ")).removeRecursively();
                 WriteTamblinFile(newProgram + "/KAVLO.ini", "[Startup]\nDataPath=" + newData.toUtf8() + "\n");
             });
         },
         "cannot be handed to KAVLO on its command line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TamblinWizard w(tamblinFolder);
        // Comes before the case's own arrangement, which may overwrite the old path set here.
        Prepare(w);
        w.deleteOldFolderRequest = true;
        const Undo undo = c.arrange(w);
        const QStringList folders{oldProgram, oldData, newProgram, newData, oddData};
        // The state is taken with the fault already in place, so the comparison shows what the
        // wizard changed and not what the case arranged.
        const auto before = TamblinTreeState(folders);
        dialogs.ClearShown();
        // Both ways in are tried, the plain transfer and the quiet run. Each has to show its
        // refusal once, which gives the two messages counted below.
        EXPECT_FALSE(w.TransferRecords());
        EXPECT_EQ(w.RunQuiet(), 1);
        ASSERT_EQ(dialogs.Shown().size(), 2) << ShownTexts().join("\n").toStdString();
        EXPECT_TRUE(dialogs.Shown()[0].text.contains(QLatin1String(c.message))) << dialogs.Shown()[0].text.toStdString();
        EXPECT_EQ(dialogs.Shown()[0].title, "KavloTamblin");
        EXPECT_EQ(TamblinTreeState(folders), before) << "byte for byte as before";
        EXPECT_TRUE(QFileInfo::exists(oldProgram)) << "/K deletes nothing after a refusal";
        EXPECT_FALSE(QFileInfo::exists(oldProgram + "/calls.log")) << "no program was started";
        undo();
    }
}

TEST_F(TamblinWindowTest, AKindThatFailsIsReportedTheOthersMove)
{
    struct Case {
        const char* name;
        const char* mode;          // how the old program's export of Receivers goes
        bool fails;
        const char* reason;
    } const cases[] = {
        {"export ends with 1", "fail", true, "the old KAVLO program reported: Error exexuting query."},
        {"export writes a broken file", "broken", true, "the new KAVLO program reported: The file is no exchange file."},
        {"export runs past the time limit", "hang", true,
         "the old KAVLO program was still running after 2 seconds and was stopped."},
        {"nothing to move", "nothing", false, ""},
    };
    // A short limit for the stand-ins; the real default is generous.
    WriteTamblinFile(tamblinFolder + "/tamblin.ini", "[Transfer]\nProgramTimeLimitSeconds=2\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The modes file names a query file and how its export shall go. Kinds it does not name
        // run normally.
        WriteTamblinFile(oldProgram + "/modes",
                         QByteArray("All Unapproved Standalone Receivers.txt=") + c.mode + "\n");
        // The log grows with each import, so it is cleared to count this case alone. Of the five
        // default kinds four arrive; receivers are missing whether their export failed or had
        // nothing to give.
        QFile::remove(newProgram + "/imported.log");
        dialogs.ClearShown();
        frmMain window(tamblinFolder);
        EXPECT_FALSE(window.Load("/Q /K /O " + oldProgram + " /N " + newProgram));
        EXPECT_EQ(window.QuietExitCode(), c.fails ? 1 : 0);
        EXPECT_EQ(Lines(newProgram + "/imported.log").size(), 4) << "the other kinds moved";
        EXPECT_FALSE(QFileInfo::exists(newData + "/Tamblin_tmp.kvl"));
        EXPECT_EQ(CompactDbOf(oldData), "True");
        if (c.fails) {
            ASSERT_EQ(dialogs.Shown().size(), 1);
            const QString text = dialogs.Last()->text;
            // The reason follows the heading directly, so this also shows that receivers are the
            // first kind listed as failed.
            EXPECT_TRUE(text.startsWith("These records were not transferred:\r\n\r\nReceivers: " + QString::fromLatin1(c.reason)))
                << text.toStdString();
            EXPECT_TRUE(QFileInfo::exists(oldProgram)) << "/K keeps the old folder after a failed kind";
        } else {
            EXPECT_TRUE(dialogs.Shown().isEmpty());
            EXPECT_FALSE(QFileInfo::exists(oldProgram)) << "every kind moved what it had";
            return;  // the old installation is gone
        }
    }
}

// Each kind's line says what its import did, in the counts the new KAVLO reports: how many moved
// and how many were there already; a kind of which every record was there moved nothing.
TEST_F(TamblinWindowTest, TheReportSaysHowManyRecordsMovedAndHowManyWereAlreadyPresent)
{
    // Zero counts of skipped records are left out of the line. "all 4 already present" is used
    // only when nothing was added and nothing skipped otherwise; one record skipped otherwise
    // turns it into "4 skipped as already present". Without a count of added records the line says
    // "moved" and no number.
    const struct {
        const char* output;   // what the new program's import writes
        const char* line;     // the certifications' line of the report
    } cases[] = {
        {"Added or replaced: 5\nSkipped as already present: 0\n", "Certifications: 5 moved"},
        {"Added or replaced: 3\nSkipped as already present: 2\n", "Certifications: 3 moved, 2 skipped as already present"},
        {"Added or replaced: 0\nSkipped as already present: 4\n",
         "Certifications: nothing moved, all 4 already present in the new database"},
        {"Added or replaced: 0\nSkipped as already present: 0\n", "Certifications: nothing moved"},
        // Records the new database holds in a newer version are counted on a line of their own.
        {"Added or replaced: 0\nSkipped as already present: 4\nSkipped otherwise: 1\n",
         "Certifications: nothing moved, 4 skipped as already present, 1 skipped otherwise"},
        {"Added or replaced: 3\nSkipped as already present: 1\nSkipped otherwise: 2\n",
         "Certifications: 3 moved, 1 skipped as already present, 2 skipped otherwise"},
        // A program that counts only what it skipped.
        {"Skipped as already present: 2\n", "Certifications: moved, 2 skipped as already present"},
        {"", "Certifications: moved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        WriteTamblinFile(newProgram + "/import-output", c.output);
        dialogs.ClearShown();
        frmMain window(tamblinFolder);
        // Runs without /K, so the old program is still there for the next case.
        EXPECT_FALSE(window.Load("/Q /O " + oldProgram + " /N " + newProgram));
        EXPECT_EQ(window.QuietExitCode(), 0) << "every record is in the new database";
        const QStringList report = window.Wizard().ReportLines();
        // Every import prints the same prepared output, so checking the certifications' line is
        // enough; the count makes sure that there is a line for each default kind.
        ASSERT_EQ(report.size(), 5) << report.join("\n").toStdString();
        EXPECT_EQ(report[0], QLatin1String(c.line));
    }
}

TEST_F(TamblinWindowTest, ATimeLimitAboveTheMostIsTakenAsTheMostAndTheOutcomeSaysSo)
{
    // One second above the limit of 864000, which is 10 days of 86400 seconds.
    WriteTamblinFile(tamblinFolder + "/tamblin.ini", "[Transfer]\nProgramTimeLimitSeconds=864001\n");
    // With a kind that fails, and with all moved (a quiet run then shows nothing else).
    for (const char* mode : {"fail", "nothing"}) {
        SCOPED_TRACE(mode);
        WriteTamblinFile(oldProgram + "/modes", QByteArray("All Unapproved Standalone Receivers.txt=") + mode + "\n");
        dialogs.ClearShown();
        frmMain window(tamblinFolder);
        EXPECT_FALSE(window.Load("/Q /K /O " + oldProgram + " /N " + newProgram));
        EXPECT_EQ(window.QuietExitCode(), QByteArray(mode) == "fail" ? 1 : 0);
        // A single message in both modes: with a failed kind the note on the limit closes the
        // report of failures, which is why only the end of the text is compared.
        ASSERT_EQ(dialogs.Shown().size(), 1);
        EXPECT_TRUE(dialogs.Last()->text.endsWith("more than the most a KAVLO may run; 864000 seconds (10 days) were taken."))
            << dialogs.Last()->text.toStdString();
    }
}

TEST_F(TamblinWindowTest, OldFolderKeptWhenItHoldsMoreThanTheOldProgram)
{
    // The old data folder inside the old program folder: /K must not take the records along.
    const QString inside = oldProgram + "/data";
    // A move and not a copy, so the records exist only inside the folder that /K asks to delete.
    // The ini is then pointed at the new place.
    QDir().rename(oldData, inside);
    WriteTamblinFile(oldProgram + "/KAVLO.ini", "[Startup]\nDataPath=" + inside.toUtf8() + "\n");
    frmMain window(tamblinFolder);
    EXPECT_FALSE(window.Load("/Q /K /O " + oldProgram + " /N " + newProgram));
    // Keeping the folder does not count as a failure: the transfer succeeded, and the message
    // alone tells that the request was not carried out.
    EXPECT_EQ(window.QuietExitCode(), 0);
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_TRUE(dialogs.Last()->text.endsWith("was kept: it holds a data folder.")) << dialogs.Last()->text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(inside + "/KAVLO.mdb"));
}

TEST_F(TamblinWindowTest, QuietProgramSaysOnItsErrorOutputWhyItStopped)
{
    // The built wizard, as a script starts it: a refusal must end it, not wait for a click.
    const QString tamblin = testsupport::BinaryDir() + "/src/app/Tamblin/tamblin";
    if (!QFileInfo(tamblin).isFile())
        GTEST_SKIP() << "the tamblin program is not built";
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // Lets the program start on a machine without a display.
    e.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(e);
    // The old folder's switch is left out on purpose, which leads straight to a refusal before any
    // KAVLO program is needed.
    p.start(tamblin, {"/Q", "/N", newProgram});
    const bool ended = p.waitForFinished(20000);
    // A program that hangs is ended and waited for before the assertion below can leave the test,
    // so no process outlives it.
    if (!ended) {
        p.kill();
        p.waitForFinished();
    }
    ASSERT_TRUE(ended) << "the quiet run waited for an answer";
    const QString errors = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(errors.contains("KavloTamblin: Path to old KAVLO folder not specified.")) << errors.toStdString();
}
