// File, Print in the program: on an open demo certification it opens "Print Options" and, after
// OK, the preview of the printout; on an open transmitter it prints that transmitter.
#include "../../shell/ui/ShellUiFixture.h"
#include "app/ProgramWindows.h"
#include "compliance/ui/frmCompliance.h"
#include "reports/ui/frmPrintSelect.h"
#include "reports/ui/frmPrinterWindow.h"
#include "shell/clsActionMgr.h"
#include "shared/IniFile.h"
#include "shared/modAdoUtilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

#include <algorithm>

namespace {

// Runs File, Print under the DARE login and reads the result from the preview's drawing
// operations, with no PDF in between. Each test registers its dialog handlers first, then triggers
// the command and checks what the handlers captured.
class PrintCommandTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        loginAs("DARE");
        ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
        ProgramWindows::Install(*window);
    }
    // Joins the text operations of each page with single spaces, in the order they were drawn;
    // lines and other shapes are skipped. A page without text still gives an empty entry, so
    // indexes stay aligned: pages.at(1) is page 2 of the document.
    QStringList PageTexts(const print::PrintDoc& doc)
    {
        QStringList pages;
        for (int p = 1; p <= doc.PageCount(); ++p) {
            QStringList texts;
            for (const print::PrintOp& op : doc.Page(p).ops)
                if (op.kind == print::PrintOp::Text)
                    texts << op.text;
            pages << texts.join(" ");
        }
        return pages;
    }
};

TEST_F(PrintCommandTest, FilePrintOnACertificationShowsPrintOptionsThenThePreview)
{
    window->openTreeView("Certification", "Certification", "CertificationID = 1", QString(), QString());
    QApplication::processEvents();
    // Makes sure the certification is the current record before the command runs, since File,
    // Print works on whatever is open.
    ASSERT_EQ(window->GetCurrentLogicalRecordSqlKey(), "CertificationID = 1");
    QStringList pages;
    bool rulesHeld = false;
    dialogs.OnModal("frmPrintSelect", [&](QObject* o) {
        auto* d = static_cast<frmPrintSelect*>(o);
        EXPECT_EQ(d->windowTitle(), "Print Options");
        // Read before the test ticks anything, so this is the state in which the dialog opens.
        EXPECT_FALSE(d->Box("chkDARE")->isEnabled());
        d->Box("chk1494")->setChecked(true);
        d->Box("chkTXPages")->setChecked(true);
        // Ticking the transmitter pages must not tick the receiver pages as well. The flag starts
        // as false, so the expectation after the command also fails if the dialog never opened.
        rulesHeld = d->Box("chkTXPages")->isEnabled() && !d->Box("chkRXPages")->isChecked();
        d->Box("chkCert")->setChecked(true);
        d->cmdOK()->click();
        return ModalAccepted;
    });
    dialogs.OnModal("frmPrinter", [&](QObject* o) {
        // The texts are copied while the preview window is still open; the checks run on the copy
        // after the command has returned.
        pages = PageTexts(static_cast<frmPrinterWindow*>(o)->Form().vsPrinter());
        return ModalAccepted;
    });
    window->ActionMgr()->DoClick("FilePrint");
    EXPECT_TRUE(rulesHeld);
    // Stops the test when no preview came up, because first(), last() and at(1) need a list that
    // is not empty.
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages.first().contains("SECURITY SUMMARY & SPECIAL HANDLING REQUIREMENTS"));
    EXPECT_TRUE(pages.first().contains("Ridgeline"));
    EXPECT_TRUE(pages.at(1).contains("TRANSMITTER EQUIPMENT CHARACTERISTICS"));
    EXPECT_TRUE(pages.last().contains("Table of Contents For"));
    EXPECT_TRUE(pages.last().contains("1494 Transmitter Pages"));
    EXPECT_TRUE(pages.last().contains("DARE Page")) << "a transmitter page asks for the DARE page";
}

TEST_F(PrintCommandTest, FilePrintOnATransmitterPrintsItAlone)
{
    window->openTreeView("Transmitter", "Transmitter", "TxID = 1", QString(), QString());
    QApplication::processEvents();
    ASSERT_EQ(window->GetCurrentLogicalRecordName(), "Transmitter");
    // Set before the command, so a question asked during the print gets No instead of waiting for
    // a user.
    dialogs.Answer(vbNo);
    QStringList pages;
    dialogs.OnModal("frmPrinter", [&](QObject* o) {
        pages = PageTexts(static_cast<frmPrinterWindow*>(o)->Form().vsPrinter());
        return ModalAccepted;
    });
    window->ActionMgr()->DoClick("FilePrint");
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages.first().contains("The overall classification of this Transmitter is :     "));
    EXPECT_TRUE(pages.at(1).contains("TRANSMITTER EQUIPMENT CHARACTERISTICS"));
    // Its full record page: identity, frequencies and curves, over as many pages as it takes,
    // each with one footer.
    const QString all = pages.join(" ");
    for (const char* text : {"Nomenclature:", "MRL-7000", "FREQUENCIES", "EMISSION DESIGNATORS", "HARMONIC CURVE",
                             "FUNDAMENTAL CURVE"})
        EXPECT_TRUE(all.contains(text)) << text;
    // The first page, with the classification, is left out. Exactly one match is required: 0 means
    // a page lost its footer, 2 that it was drawn twice.
    for (const QString& page : pages.mid(1))
        EXPECT_EQ(page.count("KAVLO ver."), 1) << page.toStdString();
}

TEST_F(PrintCommandTest, FullRecordPrintHasTheEquipmentPages)
{
    window->openTreeView("Certification", "Certification", "CertificationID = 3", QString(), QString());
    QApplication::processEvents();
    dialogs.OnModal("frmPrintSelect", [&](QObject* o) {
        auto* d = static_cast<frmPrintSelect*>(o);
        d->Box("chkFullPrint")->setChecked(true);
        d->cmdOK()->click();
        return ModalAccepted;
    });
    dialogs.Answer(vbNo);
    QStringList pages;
    dialogs.OnModal("frmPrinter", [&](QObject* o) {
        pages = PageTexts(static_cast<frmPrinterWindow*>(o)->Form().vsPrinter());
        return ModalAccepted;
    });
    window->ActionMgr()->DoClick("FilePrint");
    ASSERT_FALSE(pages.isEmpty());
    const QString all = pages.join(" ");
    for (const char* text : {"TRANSMITTER EQUIPMENT CHARACTERISTICS", "RECEIVER EQUIPMENT CHARACTERISTICS",
                             "ANTENNA EQUIPMENT CHARACTERISTICS", "RPT-160", "Detail Transmitters", "Detail Antennas"})
        EXPECT_TRUE(all.contains(text)) << text;
    // The query is valid only while the table exists, so this fails if the print leaves TmpEquip
    // behind in the database.
    EXPECT_FALSE(modAdoUtilities::QueryIsValid("TmpEquip", window->Connection()));
}

// OK with nothing ticked builds nothing and says nothing, attended or not (an unattended print
// must never stop on a box); the dialog stays open for another choice.
TEST_F(PrintCommandTest, OkWithNothingTickedShowsNothingAndLeavesTheDialogOpen)
{
    window->openTreeView("Certification", "Certification", "CertificationID = 1", QString(), QString());
    QApplication::processEvents();
    for (const bool noPrompt : {false, true}) {
        SCOPED_TRACE(noPrompt);
        int previews = 0;
        // Registered again in each pass, because the handler captures that pass's previews by
        // reference and the variable ends with the pass.
        dialogs.OnModal("frmPrinter", [&](QObject*) {
            ++previews;
            return ModalAccepted;
        });
        bool stayedOpen = false;
        dialogs.OnModal("frmPrintSelect", [&](QObject* o) {
            auto* d = static_cast<frmPrintSelect*>(o);
            d->SetNoPrompt(noPrompt);
            // isVisible() below would be false for a dialog that was never shown, whatever OK did.
            d->show();
            // Drops the records made up to here, so the search for message boxes further down sees
            // just what the click on OK and the steps after it bring up.
            dialogs.ClearShown();
            d->cmdOK()->click();
            // Both halves are needed: a rejected dialog also has result 0 but is hidden, while an
            // accepted one has result 1.
            stayedOpen = d->isVisible() && d->result() == 0;
            // Ends the dialog as Cancel would, so the command returns without a printout.
            return ModalRejected;
        });
        window->ActionMgr()->DoClick("FilePrint");
        EXPECT_EQ(previews, 0);
        EXPECT_TRUE(stayedOpen);
        for (const DialogRecord& r : dialogs.Shown())
            EXPECT_NE(r.kind, "MsgBox") << r.text.toStdString();
        // The report window set up but never shown keeps no size for the next preview.
        IniFile ini;
        // The keys are read with an empty default, so an empty string means that no size was
        // stored.
        ini.SectionName("PrintPreview");
        for (const char* key : {"FormHeight", "VPHeight", "FormWidth", "VPWidth"})
            EXPECT_TRUE(ini.ReadString(key, "").isEmpty()) << key;
    }
}

TEST_F(PrintCommandTest, FilePrintWithoutADocumentWindowDoesNothing)
{
    // Start and login may have shown dialogs of their own; without this they would count against
    // the command.
    dialogs.ClearShown();
    window->ActionMgr()->DoClick("FilePrint");
    for (const DialogRecord& r : dialogs.Shown())
        EXPECT_NE(r.kind, "Modal") << r.text.toStdString();
}

} // namespace

TEST_F(PrintCommandTest, APrintoutPrintsTheFrequencyListAndRunsTheChecksInPrintMode)
{
    window->openTreeView("Certification", "Certification", "CertificationID = 1", QString(), QString());
    QApplication::processEvents();
    bool printMode = false;
    dialogs.OnModal("frmPrintSelect", [&](QObject* o) {
        auto* d = static_cast<frmPrintSelect*>(o);
        d->Box("chkDiagram")->setChecked(true);
        d->Box("chkPrintFreqList")->setChecked(true);
        // This tick brings up frmCompliance during the print, which the second handler answers.
        d->Box("chkComp")->setChecked(true);
        d->cmdOK()->click();
        return ModalAccepted;
    });
    dialogs.OnModal("frmCompliance", [&](QObject* o) {
        auto* d = static_cast<frmCompliance*>(o);
        // Read before RunOrLeave, so it is the mode in which the print opened the form, not one
        // left by the run.
        printMode = d->PrintMode();
        d->RunOrLeave();
        return ModalAccepted;
    });
    QStringList pages;
    dialogs.OnModal("frmPrinter", [&](QObject* o) {
        pages = PageTexts(static_cast<frmPrinterWindow*>(o)->Form().vsPrinter());
        return ModalAccepted;
    });
    window->ActionMgr()->DoClick("FilePrint");
    EXPECT_TRUE(printMode);
    const QString all = pages.join("\n");
    EXPECT_FALSE(all.contains("not available in this version")) << all.toStdString();
    // The demo backbone's first link, as the frequency list control prints it.
    EXPECT_TRUE(std::any_of(pages.begin(), pages.end(), [](const QString& p) {
        // All three conditions must hold on one page; searching the joined text would also accept
        // a heading on one page and the frequency on another.
        return p.startsWith("Frequency List") && p.contains("Bald Mountain") && p.contains("6945.000");
    })) << all.toStdString();
}
