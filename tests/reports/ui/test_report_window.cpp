// The report window and "Print Options" as a user works them on the demo data: the printout in
// the preview, a page range printed to a printer that writes PDF, Save as PDF, the preview's kept
// settings, the box rules, the compliance steps, unattended runs and the picture maker.
#include "../ReportFixture.h"
#include "PdfRead.h"
#include "ProgrammingErrors.h"

#include "platform/db/Connection.h"
#include "platform/print/ui/PrintPreview.h"
#include "platform/print/ui/Printers.h"
#include "RecordingWaitWindow.h"
#include "reports/PrintProgress.h"
#include "reports/ui/ReportOpeners.h"
#include "reports/ui/ReportPrint.h"
#include "compliance/clsComplianceCheck.h"
#include "curves/OffsetLevelCurve.h"
#include "reports/ui/frmPictureMaker.h"
#include "reports/ui/frmPrintSelect.h"
#include "reports/ui/frmPrintPreview.h"
#include "reports/ui/frmPrinterWindow.h"
#include "shared/IniFile.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <functional>
#include <utility>
#include <QCheckBox>
#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

namespace {

// Drives "Print Options", the report window, the general preview and the picture maker against the
// demo database, with the fixture's dialog recorder answering in the user's place. SetUp lays
// program-wide hooks over the base fixture, for the page procedures, the compliance run, its
// report and the frequency list, and TearDown takes them off again. A test either ticks boxes in
// an options window and prints, or builds a report window by hand. It then reads the print
// document, the recorded dialogs or the written PDF. Handlers and answers have to be in place
// before the call that opens the dialog, since that call blocks until it is answered.
class ReportWindowTest : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        // The preview settings go to this test's own data folder.
        modKavloUtilities::SetDataPath(dir.path());
        // The recorder holds this fixture's address and is installed for the whole program, so it
        // must be gone before the fixture is. It adds the names in the order the form reports
        // them.
        frmPrinter::SetPageProcedureRecorder([this](frmPrinter&, const QString& p, const QStringList&) {
            procedures << p;
        });
        // The program installs the compliance run, its report window and the frequency list's
        // page at start-up; here they print nothing and are never cancelled.
        ReportOpeners::SetComplianceRunner([](const ReportOpeners::ReportRecord&) { return false; });
        ReportOpeners::SetComplianceReportOpener([](const ReportOpeners::ReportRecord&, bool, bool) {});
        frmPrinter::SetFrequencyListPrinter([](frmPrinter&, const QString&, print::PrintDoc& doc) { doc.NewPage(); });
    }
    void TearDown() override
    {
        // These hooks are static and would outlive the test. They are cleared before the base
        // fixture is torn down.
        frmPrinter::SetPageProcedureRecorder(nullptr);
        ReportOpeners::SetComplianceRunner(nullptr);
        ReportOpeners::SetComplianceReportOpener(nullptr);
        frmPrinter::SetFrequencyListPrinter(nullptr);
        // The current printer is shared by the tests, so a PDF format chosen in one print dialog
        // would otherwise carry over to the next test.
        print::CurrentPrinter().setOutputFormat(QPrinter::NativeFormat);
        modKavloUtilities::SetDataPath(QString());
        ReportFixture::TearDown();
    }
    // Makes a separate options window for the record with the given key. Connection, dictionary,
    // record name and key go in before Setup(), which is called last.
    std::unique_ptr<frmPrintSelect> Options(const QString& key = "CertificationID = 1")
    {
        auto d = std::make_unique<frmPrintSelect>();
        d->SetConnection(conn);
        d->SetDD_Dsp(dd.get());
        d->SetLogicalRecordName("Certification");
        d->SetLogicalRecordSqlKey(key);
        d->Setup();
        return d;
    }
    // Joins what was drawn on one page with single spaces, in drawing order. A phrase is therefore
    // found when it was drawn in one piece, or in neighbouring pieces that break at a space.
    static QString Text(const print::PrintDoc& doc, int page)
    {
        QStringList texts;
        for (const DrawnText& t : TextsOn(doc, page))
            texts << t.text;
        return texts.join(" ");
    }
    // Counts the dialogs of one kind since the last ClearShown(), or since the test began. The
    // tests ask for "Modal" windows and "MsgBox" messages.
    int Count(const char* kind) const
    {
        int n = 0;
        for (const DialogRecord& r : dialogs.Shown())
            n += r.kind == QLatin1String(kind) ? 1 : 0;
        return n;
    }
    // The demo's check of the VHF land mobile mask, for certification 3.
    bool OpenLandMobileMaskCheck(clsComplianceCheck& check)
    {
        check.SetDD_Dsp(dd.get());
        check.SetConnection(conn);
        check.SetLogicalRecordName("Certification");
        check.SetLogicalRecordSqlKey("CertificationID = 3");
        // The check's own key goes in last, after the connection and the record it is run for. The
        // result is handed on so that a caller can stop when the check does not open.
        return check.SetComplianceSqlKey("ComplianceCheckID = 1");
    }
    // Page procedures in the order they ran. It grows over the whole test, so a test that looks at
    // a single run clears it first.
    QStringList procedures;
};

TEST_F(ReportWindowTest, OkBuildsThePrintoutAndThePreviewPrintsAndSavesIt)
{
    auto options = Options();
    for (const char* box : {"chk1494", "chkEntireApp", "chkFullPrint", "chkSummAll", "chkDiagram"})
        options->Box(box)->setChecked(true);
    const QString printed = dir.filePath("printed.pdf");
    const QString saved = dir.filePath("saved");
    int pages = 0;
    QStringList pageTexts;
    // This runs inside the cmdOK() click below, while the report window is modal. Page count and
    // texts are copied out here because the document belongs to that window's form.
    dialogs.OnModal("frmPrinter", [&](QObject* o) {
        auto* w = static_cast<frmPrinterWindow*>(o);
        const print::PrintDoc& doc = w->Form().vsPrinter();
        pages = doc.PageCount();
        for (int p = 1; p <= pages; ++p)
            pageTexts << Text(doc, p);
        EXPECT_FALSE(doc.Started()) << "the window ends the document before it shows";
        EXPECT_EQ(w->vp()->Document(), &doc);
        EXPECT_EQ(w->windowTitle(), "Print Preview");
        // A page range to a printer that writes PDF.
        dialogs.OnModal("PrintDialog", [&](QObject* d) {
            QPrinter* p = static_cast<QPrintDialog*>(d)->printer();
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(printed);
            p->setPrintRange(QPrinter::PageRange);
            // Both ends are included, so the printed PDF is expected to hold 2 pages however long
            // the printout is.
            p->setFromTo(1, 2);
            return ModalAccepted;
        });
        w->cmdPrint()->click();
        // The file answer must be waiting before the click. The name has no extension, and the
        // checks below look for it with ".pdf" added.
        dialogs.AnswerFile(saved);
        w->cmdPDF()->click();
        EXPECT_TRUE(w->isEnabled());
        return ModalAccepted;
    });
    options->cmdOK()->click();
    // Both chk1494 and chkFullPrint are ticked, and the full record kind wins.
    EXPECT_EQ(options->LastPageKind(), "FRP");
    // Stops here when there are too few pages, because the list is indexed from its end below.
    // With 4 pages, at(pages - 2) is index 2, the third page.
    ASSERT_GE(pages, 4);
    EXPECT_TRUE(pageTexts.first().contains("SECURITY SUMMARY & SPECIAL HANDLING REQUIREMENTS"));
    EXPECT_TRUE(pageTexts.first().contains("Ridgeline"));
    EXPECT_TRUE(pageTexts.first().contains("The Application Level Special Handling is : A"));
    EXPECT_TRUE(pageTexts.first().contains("Unclassified material.")) << "the shipped cover text";
    EXPECT_TRUE(pageTexts.at(pages - 2).contains("Table of Contents For"));
    EXPECT_TRUE(pageTexts.last().contains("UNCLASSIFIED")) << "the line diagram page comes last";
    EXPECT_TRUE(procedures.contains("PrintDetail") && procedures.contains("PrintSummary"));

    EXPECT_EQ(testsupport::PdfPageCount(printed), 2);
    const QString range = testsupport::PdfText(printed);
    EXPECT_TRUE(range.contains("SECURITY SUMMARY"));
    EXPECT_EQ(testsupport::PdfPageCount(saved + ".pdf"), pages);
    const QString all = testsupport::PdfText(saved + ".pdf");
    // indexOf gives -1 for a missing heading. With the security heading known to be at 0 or later,
    // the two "greater than" checks also fail when the contents or the diagram is missing.
    const int security = int(all.indexOf("SECURITY SUMMARY"));
    const int contents = int(all.indexOf("Table of Contents For"));
    const int diagram = int(all.indexOf("Line Diagram"));
    EXPECT_GE(security, 0);
    EXPECT_GT(contents, security);
    EXPECT_GT(diagram, security);
}

TEST_F(ReportWindowTest, ClosingKeepsThePreviewSettingsForTheNextOne)
{
    {
        // Opened the first time, a page reads: most of the screen's free height, a page's width.
        frmPrinterWindow first;
        const QSize area = QGuiApplication::primaryScreen()->availableGeometry().size();
        // On a screen with 1000 free pixels of height the window must be 850 to 1000 high. At 850
        // it must be at least 595 wide, as 850 * 7 / 10 is 595.
        EXPECT_GE(first.height(), area.height() * 85 / 100);
        EXPECT_LE(first.height(), area.height());
        EXPECT_GE(first.width(), first.height() * 7 / 10);
        EXPECT_LE(first.width(), area.width());
    }
    {
        frmPrinterWindow w;
        w.resize(700, 650);
        // A zoom with a fraction, so that a value kept as a whole number would show up as a
        // difference below.
        w.vp()->SetZoom(62.5);
        w.vp()->SetZoomMode(1);
        w.show();
        // The settings are kept when the window is closed by its button, so the test clicks it
        // instead of just letting the window go.
        QTest::mouseClick(w.cmdClose(), Qt::LeftButton);
    }
    IniFile ini;
    ini.SectionName("PrintPreview");
    // The default is empty, so a key that was never written fails here under its own name.
    for (const char* key : {"FormHeight", "VPHeight", "FormWidth", "VPWidth", "Zoom", "ZoomMode"})
        EXPECT_FALSE(ini.ReadString(key, "").isEmpty()) << key;
    // Never shown: size, zoom and mode must already be in place once the window is constructed.
    frmPrinterWindow next;
    EXPECT_EQ(next.size(), QSize(700, 650));
    EXPECT_EQ(next.vp()->Zoom(), 62.5) << "the zoom as it was kept";
    EXPECT_EQ(next.vp()->ZoomMode(), 1);
    // A stored mode with a fraction still gives a whole one: 2.5 is read as 2 and 0.5 as 0, where
    // rounding halves up would give 3 and 1. The setting is read at construction, so each value
    // needs a new window.
    for (auto [stored, mode] : {std::pair{"2.5", 2}, std::pair{"0.5", 0}}) {
        ini.WriteString("ZoomMode", stored);
        frmPrinterWindow w;
        EXPECT_EQ(w.vp()->ZoomMode(), mode) << stored;
    }
}

// A preview opened the first time is wide enough for a whole page at the zoom it shows, as far as
// the screen allows; under a zoom fitted to the window it keeps its readable size.
TEST_F(ReportWindowTest, PreviewsOpenWideEnoughForAPage)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // 50 and 100 are fixed zooms in percent; 0 marks the round in which the page is fitted to the
    // window instead.
    for (const double zoom : {50.0, 100.0, 0.0}) {
        SCOPED_TRACE(zoom);
        // Each time the first opening: no size kept by the last one.
        for (const char* section : {"PrintPreview", "FormSizes"}) {
            IniFile ini;
            ini.SectionName(section);
            ini.EraseSection();
        }
        frmPrinterWindow report;
        frmPrintPreview general;
        const std::pair<QDialog*, print::PrintPreview*> windows[] = {{&report, report.vp()},
                                                                     {&general, general.PreviewControl()}};
        for (auto [window, preview] : windows) {
            SCOPED_TRACE(window->objectName().toStdString());
            if (zoom > 0)
                preview->SetZoom(zoom);
            else
                preview->SetZoomMode(print::PrintPreview::ZoomWholePage);
            // Taken before show(), because showing is the step that may widen the window.
            const int readable = window->width();
            window->show();
            // The frame around the window is only known once the window system has put it on the
            // screen, and the widths below depend on it.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
            if (zoom == 0) {
                EXPECT_EQ(window->width(), readable);
            } else {
                // The widest the inside of the window may be: free screen width less the frame and
                // one pixel. With 1920 pixels and a frame of 2 that is 1917.
                const int most = area.width() - Utilities::FrameExtent(window).width() - 1;
                // The window needs the page's width plus 120 twips on each side, which is 8 pixels
                // a side at 96 dots per inch. On a screen too narrow for that, the limit is
                // enough.
                EXPECT_GE(window->width(), std::min(preview->PageFitWidth() + 2 * Utilities::TwipsToPixels(120), most));
                EXPECT_GE(preview->width(), std::min(preview->PageFitWidth(), most - 2 * Utilities::TwipsToPixels(120)));
                EXPECT_LE(window->frameGeometry().width(), area.width());
            }
            window->hide();
        }
    }
}

// One window goes through a chain of clicks, so each check rests on the boxes left by the steps
// before it. The loop at the end uses a new window for each option text.
TEST_F(ReportWindowTest, BoxRules)
{
    auto d = Options();
    auto box = [&](const char* name) { return d->Box(name); };
    // The window is never shown, so isVisible() would be false for every box. isVisibleTo() tells
    // whether the box would show along with its window.
    EXPECT_FALSE(box("chkKyePage")->isVisibleTo(d.get())) << "no Kye login";
    EXPECT_FALSE(box("chkTXPages")->isEnabled());
    box("chk1494")->setChecked(true);
    EXPECT_TRUE(box("chkTXPages")->isEnabled());
    EXPECT_FALSE(box("chkKyePage")->isEnabled());
    // Ticking the entire application ticks the page boxes with it, but leaves the disabled Kye box
    // alone.
    box("chkEntireApp")->setChecked(true);
    for (const char* n : {"chkDARE", "chkTXPages", "chkRXPages", "chkAntPages"})
        EXPECT_TRUE(box(n)->isChecked()) << n;
    EXPECT_FALSE(box("chkKyePage")->isChecked());
    box("chkCmpChkRpt")->setChecked(true);
    // Clearing chk1494 takes the boxes that hang on it along, including the compliance report box
    // ticked just before.
    box("chk1494")->setChecked(false);
    EXPECT_FALSE(box("chkTXPages")->isChecked());
    EXPECT_FALSE(box("chkCmpChkRpt")->isChecked());
    box("chkFullPrint")->setChecked(true);
    box("chkComp")->setChecked(true);
    // Off and on again: chkComp can be used once more, but its old tick was dropped and does not
    // come back.
    box("chkFullPrint")->setChecked(false);
    box("chkFullPrint")->setChecked(true);
    EXPECT_TRUE(box("chkComp")->isEnabled());
    EXPECT_FALSE(box("chkComp")->isChecked());

    struct Option { const char* text; bool ticks; };
    // The word is matched without regard to case, and a text other than "all" ticks none of the
    // listed boxes.
    for (const Option& o : {Option{"all", true}, Option{"ALL", true}, Option{"some", false}}) {
        auto fresh = Options();
        fresh->SetOption(o.text);
        for (const char* n : {"chk1494", "chkDARE", "chkTXPages", "chkFullPrint", "chkSummAll", "chkCert",
                              "chkStatusLog", "chkDiagram", "chkPrintFreqList"})
            EXPECT_EQ(fresh->Box(n)->isChecked(), o.ticks) << o.text << " " << n;
        // Even "all" leaves the two compliance boxes and the Kye box unticked, so these have to be
        // chosen one by one.
        EXPECT_FALSE(fresh->Box("chkComp")->isChecked());
        EXPECT_FALSE(fresh->Box("chkCmpChkRpt")->isChecked());
        EXPECT_FALSE(fresh->Box("chkKyePage")->isChecked());
    }
}

TEST_F(ReportWindowTest, PageKindAndWhatIsShown)
{
    // The boxes to tick, the page kind they lead to and whether a preview opens. chk1494 with
    // chkStatusLog stays "1494", while chkFullPrint beside chk1494 turns it into "FRP".
    struct Case {
        std::vector<const char*> boxes;
        const char* kind;
        bool shown;
    };
    // With nothing ticked the window is set up for the full record kind, but nothing is built or
    // shown, and nothing is said.
    const Case cases[] = {{{}, "FRP", false},
                          {{"chk1494", "chkStatusLog"}, "1494", true},
                          {{"chk1494", "chkFullPrint"}, "FRP", true},
                          {{"chkDiagram"}, "FRP", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto d = Options();
        for (const char* b : c.boxes)
            d->Box(b)->setChecked(true);
        dialogs.ClearShown();
        d->DoPrint();
        EXPECT_EQ(d->LastPageKind(), c.kind);
        EXPECT_EQ(Count("Modal"), c.shown ? 1 : 0);
        EXPECT_EQ(Count("MsgBox"), 0);
    }
}

// Takes the compliance hook through three states: none installed, one that reports a cancel, and
// one that runs to its end.
TEST_F(ReportWindowTest, ComplianceStepsRunFirstAndSayWhenTheyAreMissing)
{
    // Not installed: a programming error, nothing told the user, and the printout goes on.
    ReportOpeners::SetComplianceRunner(nullptr);
    auto d = Options();
    d->Box("chkFullPrint")->setChecked(true);
    d->Box("chkComp")->setChecked(true);
    {
        // Gathers the programming errors reported while it is in scope, so the print and the
        // checks on its reports share this block.
        testsupport::ExpectProgrammingErrors errors;
        d->DoPrint();
        // Must be an ASSERT, since the next line reads the first entry.
        ASSERT_EQ(errors.Reported().size(), 1);
        EXPECT_TRUE(errors.Reported()[0].contains("SetComplianceRunner"));
    }
    EXPECT_EQ(Count("Modal"), 1);
    EXPECT_EQ(Count("MsgBox"), 0);

    // Installed and cancelled: nothing is built.
    QStringList runs;
    // Returning true means the user cancelled. The record is written down as name and key, to show
    // that the run is given the record chosen in the window.
    ReportOpeners::SetComplianceRunner([&](const ReportOpeners::ReportRecord& r) {
        runs << r.logicalRecordName + "|" + r.logicalRecordSqlKey;
        return true;
    });
    dialogs.ClearShown();
    // The same window again with its boxes still ticked, so the hook's answer is all that differs
    // from the run above.
    d->DoPrint();
    EXPECT_EQ(runs, QStringList{"Certification|CertificationID = 1"});
    EXPECT_EQ(Count("Modal"), 0);

    // Run, then the compliance check report before the printout.
    QStringList order;
    ReportOpeners::SetComplianceRunner([&](const ReportOpeners::ReportRecord&) {
        order << "checks";
        return false;
    });
    ReportOpeners::SetComplianceReportOpener([&](const ReportOpeners::ReportRecord&, bool compliance, bool) {
        // The flag is written as 1 or 0, so "report 1" below means that the opener was called with
        // compliance set.
        order << QString("report %1").arg(compliance);
    });
    dialogs.OnModal("frmPrinter", [&](QObject* o) {
        order << QString("preview %1").arg(static_cast<frmPrinterWindow*>(o)->Form().Compliance);
        return ModalAccepted;
    });
    auto both = Options();
    both->Box("chkFullPrint")->setChecked(true);
    both->Box("chkComp")->setChecked(true);
    both->Box("chkCmpChkRpt")->setChecked(true);
    both->DoPrint();
    // One list shared by all three hooks proves the order as well as the number of calls: a second
    // run of the checks would add an entry and fail.
    EXPECT_EQ(order, (QStringList{"checks", "report 1", "preview 1"}));
}

TEST_F(ReportWindowTest, AFailedPrintIsReportedAndTheNextRunStartsFresh)
{
    // No demo certification has this key, which makes the printing fail partway.
    auto d = Options("CertificationID = 999999");
    d->Box("chkSummAll")->setChecked(true);
    d->DoPrint();
    const DialogRecord* last = dialogs.Last();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->title, "KAVLO Print Error");
    // Only the fixed opening is compared; the cause that follows it is left open.
    EXPECT_TRUE(last->text.startsWith("Error printing.\r\n\r\n"));
    EXPECT_EQ(Count("Modal"), 0);

    // A second window in the same process shows that the failed run left nothing behind.
    // ClearShown() drops the first run's message from the counts.
    auto next = Options();
    next->Box("chkSummAll")->setChecked(true);
    dialogs.ClearShown();
    next->DoPrint();
    EXPECT_EQ(Count("Modal"), 1);
    EXPECT_EQ(Count("MsgBox"), 0);
}

TEST_F(ReportWindowTest, UnattendedPrintOfEverythingWaitsOnNothing)
{
    procedures.clear();
    // "ALL" ticks the boxes as SetOption does, and the closing true makes the run unattended. The
    // message question and the preview seen in the attended runs of the next test must not appear.
    ReportPrint::PrintRecord({nullptr, conn, dd.get(), "Certification", "CertificationID = 1", "ALL", true});
    EXPECT_EQ(Count("Modal"), 0);
    EXPECT_EQ(Count("MsgBox"), 0);
    for (const char* p : {"PrintTransmitterPages", "PrintDarePage", "PrintDetail", "PrintSummary",
                          "PrintCertificationOfSpectrumSupport", "PrintLineDiagram"})
        EXPECT_TRUE(procedures.contains(p)) << p;
    EXPECT_FALSE(procedures.contains("PrintGeneralInfoPage")) << "no Kye login";
}

TEST_F(ReportWindowTest, OneTransmitterWithoutAndWithComplianceChecks)
{
    RecordsetPtr tx = Query("select TxID from Transmitter order by TxID");
    const QString key = "TxID = " + CStr(tx->Fields("TxID").Value());
    // The answer to the compliance question, whether a preview opens, and whether the table
    // CompChkTmp exists afterwards.
    struct Case { int answer; bool shown; bool table; };
    int plainPages = 0;
    for (const Case& c : {Case{vbNo, true, false}, Case{vbYes, true, true}, Case{vbCancel, false, false}}) {
        SCOPED_TRACE(c.answer);
        // The table made in the Yes round would still be there in the Cancel round, which expects
        // none, so each round starts without it.
        if (modAdoUtilities::QueryIsValid("CompChkTmp", conn))
            conn->Execute("drop table CompChkTmp");
        dialogs.ClearShown();
        procedures.clear();
        dialogs.Answer(c.answer);
        int pages = 0;
        dialogs.OnModal("frmPrinter", [&](QObject* o) {
            pages = static_cast<frmPrinterWindow*>(o)->Form().vsPrinter().PageCount();
            return ModalAccepted;
        });
        ReportPrint::PrintRecord({nullptr, conn, dd.get(), "Transmitter", key, QString(), false});
        ASSERT_FALSE(dialogs.Shown().isEmpty());
        EXPECT_EQ(dialogs.Shown().first().text, "Include Compliance Checks?");
        EXPECT_EQ(Count("Modal"), c.shown ? 1 : 0);
        EXPECT_EQ(modAdoUtilities::QueryIsValid("CompChkTmp", conn), c.table);
        if (c.shown) {
            // The security page, the record's pages, and with the checks the report on its own page.
            if (c.answer == vbNo)
                plainPages = pages;
            EXPECT_GE(pages, 2);
            EXPECT_EQ(pages, c.answer == vbYes ? plainPages + 1 : plainPages)
                << "the compliance check report has a page of its own";
            EXPECT_TRUE(procedures.contains("PrintTransmitterRecord"));
            EXPECT_EQ(procedures.contains("PrintComplianceCheckReport"), c.answer == vbYes);
        }
    }
    // A record type this printout does not handle ends in a message. The answer is set again so
    // that a compliance question, if asked, does not cancel the run.
    dialogs.Answer(vbNo);
    ReportPrint::PrintRecord({nullptr, conn, dd.get(), "Location", "LocationID = 1", QString(), false});
    EXPECT_EQ(dialogs.Last()->text, "Error in Equipment Type");
}

// Builds the diagram page in a report window without going through the options, then reads the
// position of the title and the picture from the page's drawing steps.
TEST_F(ReportWindowTest, LineDiagramPageTitleByLength)
{
    // "Line Diagram: " and the system name: up to 80 characters 100 twips below the top margin,
    // longer ones 75 above it; no system name prints no title but still places the picture.
    struct Case { int systemLength; double titleY; };
    // "Line Diagram: " is 14 characters, so 66 more make 80 and the title sits at 1440 + 100 =
    // 1540. With 67 it is 81 characters and sits at 1440 - 75 = 1365. Without a name titleY keeps
    // its starting value of -1.
    for (const Case& c : {Case{66, 1540}, Case{67, 1365}, Case{0, -1}}) {
        SCOPED_TRACE(c.systemLength);
        const QString system = c.systemLength ? QString("S").repeated(c.systemLength) : QString();
        conn->Execute("update Certification set System = " +
                      (system.isEmpty() ? QString("NULL") : modAdoUtilities::SqlLiteral(Variant(system))) +
                      " where CertificationID = 1");
        frmPrinterWindow w;
        frmPrinter& f = w.Form();
        f.SetConnection(conn);
        f.SetDD_Dsp(dd.get());
        f.SetLogicalRecordName("Certification");
        f.SetLogicalRecordSqlKey("CertificationID = 1");
        f.PrintDiagram = true;
        f.Setup();
        f.CreatePages("FRP");
        w.Display(true);
        const print::PrintDoc& doc = f.vsPrinter();
        // Pages count from 1, so PageCount() is the last page, where the diagram is.
        const print::PrintPage& page = doc.Page(doc.PageCount());
        double titleY = -1;
        bool picture = false;
        for (const print::PrintOp& op : page.ops) {
            // Takes the first text that begins with "Line"; once titleY is set, later ones are
            // passed over.
            if (op.kind == print::PrintOp::Text && op.text.startsWith("Line") && titleY < 0)
                titleY = op.y1;
            if (op.kind == print::PrintOp::Picture) {
                picture = true;
                EXPECT_EQ(op.x1, 500);
                // The picture stays 400 twips below the top margin in all three cases, whatever
                // the title does.
                EXPECT_EQ(op.y1, 1440 + 400);
            }
        }
        EXPECT_EQ(titleY, c.titleY);
        EXPECT_TRUE(picture);
        EXPECT_FALSE(doc.Started());
    }
}

TEST_F(ReportWindowTest, CancelledPrintAndLandscapePrinterWriteNothing)
{
    frmPrinterWindow w;
    w.Form().vsPrinter().StartDoc();
    w.Form().vsPrinter().PrintText("One page");
    // Display() ends the document itself, which is why there is no EndDoc() here, unlike for the
    // general preview below.
    w.Display(true);
    dialogs.OnModal("PrintDialog", [](QObject*) { return ModalRejected; });
    w.PrintDocument();
    ASSERT_TRUE(dialogs.Last());
    EXPECT_EQ(dialogs.Last()->text, "No Pages Selected For Printing");

    // The orientation question comes once a file is chosen, and Cancel there writes nothing;
    // the general preview asks for landscape.
    print::CurrentPrinter().setPageOrientation(QPageLayout::Landscape);
    frmPrintPreview preview;
    preview.VSPrinter().StartDoc();
    preview.VSPrinter().PrintText("One page");
    preview.VSPrinter().EndDoc();
    // The two lists go together by index: the report window's question names portrait, the general
    // preview's names landscape.
    const std::function<void()> saves[] = {[&w] { w.SaveAsPdf(); }, [&preview] { preview.SaveAsPdf(); }};
    const char* modes[] = {"Portrait mode.", "Landscape mode."};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(modes[i]);
        dialogs.ClearShown();
        // An empty file name is the user cancelling the file dialog. The orientation question must
        // then not come at all, so exactly one dialog is recorded.
        dialogs.AnswerFile(QString());
        saves[i]();
        ASSERT_EQ(dialogs.Shown().size(), 1);
        EXPECT_EQ(dialogs.Shown()[0].kind, "SaveFile");

        dialogs.ClearShown();
        dialogs.AnswerFile(dir.filePath("never.pdf"));
        dialogs.Answer(vbCancel);
        saves[i]();
        // File dialog first, question second. The size is asserted because both entries are read
        // by index.
        ASSERT_EQ(dialogs.Shown().size(), 2);
        EXPECT_EQ(dialogs.Shown()[0].kind, "SaveFile");
        const QString text = dialogs.Shown()[1].text;
        EXPECT_TRUE(text.startsWith("Due to a problem in the commercial PDF component used in KAVLO, you must first set "
                                    "the default orientation of the default Windows printer to ") && text.contains(modes[i]))
            << text.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath("never.pdf")));
    }
    // TearDown resets only the printer's output format, so the orientation is put back here.
    print::CurrentPrinter().setPageOrientation(QPageLayout::Portrait);
    // Both windows must be usable again after each way of cancelling.
    EXPECT_TRUE(w.isEnabled());
    EXPECT_TRUE(preview.isEnabled());
}

TEST_F(ReportWindowTest, PictureMaker)
{
    frmPictureMaker maker;
    maker.SetConnection(conn);
    maker.SetDD_Dsp(dd.get());
    for (int size : {16, 18}) {
        SCOPED_TRACE(size);
        const QImage arrow = maker.MakeDownArrow(size, size);
        EXPECT_EQ(arrow.size(), QSize(size, size));
        // The arrow is drawn in the current palette's button colours, so the expected colours are
        // read from there and not written as fixed values.
        const QColor face = QApplication::palette().color(QPalette::Button);
        const QColor text = QApplication::palette().color(QPalette::ButtonText);
        EXPECT_EQ(arrow.pixelColor(8, 8), text) << "filled from its middle";
        EXPECT_EQ(arrow.pixelColor(8, 4), text) << "the top edge";
        EXPECT_EQ(arrow.pixelColor(1, 1), face);
        EXPECT_EQ(arrow.pixelColor(8, 14), face) << "below the point";
    }
    // An empty key gives an empty picture of the size asked for.
    const QImage empty = maker.MakeCurvePicture("TxSpectrum", QString(), 4000, 3000);
    EXPECT_FALSE(empty.isNull());
    EXPECT_EQ(empty.size(), QSize(Utilities::TwipsToPixels(4000), Utilities::TwipsToPixels(3000)));
    // The picture with compliance also falls back to an empty one when the curve key is empty,
    // although the check's key is filled in.
    EXPECT_EQ(maker.MakeCurveAndComplianceCurvePicture("TxSpectrum", QString(), "Certification", "CertificationID = 1",
                                                       "ComplianceCheckID = 1", 4000, 3000)
                  .size(),
              empty.size());

    // A curve keeps its null points null and the others in dB; the curve display draws it.
    conn->Execute("update TxFundamentalCurvePt set Value = NULL where TxFundamentalCurvePtID = 2");
    const auto curve = maker.LoadCurve("RFFundamentalCurve", "TxFundamentalCurveID = 1");
    ASSERT_TRUE(curve);
    EXPECT_GE(curve->OffsetsCount(), 4);
    // Points are counted from 1, so Values(2) is the point just set to null. It has to stay in its
    // place and not be dropped, or -40 would move up to it.
    EXPECT_NEAR(CDbl(curve->Values(1)), 0, 1e-9);
    EXPECT_TRUE(IsNull(curve->Values(2)));
    EXPECT_NEAR(CDbl(curve->Values(3)), -40, 1e-9);
    QStringList drawn;
    // The drawer refers to a local list and is not cleared by TearDown, so the test removes it
    // itself after the last picture.
    frmPictureMaker::SetCurveDrawer([&](const frmPictureMaker::CurvePlot& plot) {
        drawn << QString("%1 %2 %3").arg(plot.curveSqlKey).arg(plot.withCompliance).arg(plot.complianceCheckSqlKey);
        return QImage(10, 10, QImage::Format_RGB32);
    });
    maker.MakeCurveAndComplianceCurvePicture("RFFundamentalCurve", "TxFundamentalCurveID = 1", "Certification",
                                             "CertificationID = 1", "ComplianceCheckID = 7", 4000, 3000);
    maker.MakeCurvePicture("RFFundamentalCurve", "TxFundamentalCurveID = 1", 4000, 3000);
    frmPictureMaker::SetCurveDrawer(nullptr);
    // Without compliance the flag is 0 and the check's key is empty, which leaves the trailing
    // space in the second entry.
    EXPECT_EQ(drawn, (QStringList{"TxFundamentalCurveID = 1 1 ComplianceCheckID = 7", "TxFundamentalCurveID = 1 0 "}));
    // A key that carries a further condition is refused with an exception, even though it starts
    // with a valid one.
    EXPECT_THROW(maker.LoadCurve("RFFundamentalCurve", "TxFundamentalCurveID = 1 or 1 = 1"), std::exception);
}

} // namespace

// The compliance picture's limit curves come from the curve as stored; its assumed peak is added
// for the drawing only. A curve without a point at the carrier would otherwise get a limit point
// there that the check itself never draws.
TEST_F(ReportWindowTest, PictureMakerMakesTheLimitCurvesBeforeTheAssumedPeak)
{
    // The land mobile mask over a curve of a constant and a factor, without a point at the carrier.
    conn->Execute("update TxFundamentalCurve set Constant = 0, Factor = 1 where TxFundamentalCurveID = 3");
    conn->Execute("delete from TxFundamentalCurvePt where TxFundamentalCurveID = 3 and Offset = 0");
    frmPictureMaker maker;
    maker.SetConnection(conn);
    maker.SetDD_Dsp(dd.get());
    // Writes a set of curves as one text, offsets parted by commas and curves by bars, so that two
    // sets can be compared at once.
    const auto offsets = [](const std::vector<std::shared_ptr<clsSpectralCurve>>& curves) {
        QStringList all;
        for (const auto& c : curves) {
            QStringList points;
            for (int i = 1; i <= c->OffsetsCount(); ++i)
                points << QString::number(CDbl(c->Offsets(i)));
            all << points.join(",");
        }
        return all.join(" | ");
    };
    const auto limitsOf = [&](bool peaked) {
        // Loaded anew on each call, because AddAssumedPeak() changes the curve it is called on.
        std::unique_ptr<clsSpectralCurve> curve = maker.LoadCurve("RFFundamentalCurve", "TxFundamentalCurveID = 3");
        if (peaked)
            curve->AddAssumedPeak();
        clsComplianceCheck check;
        EXPECT_TRUE(OpenLandMobileMaskCheck(check));
        std::vector<std::shared_ptr<clsSpectralCurve>> limits;
        for (auto& c : check.MakeCplCurvesGivenRecordCurve(*curve, "TxFundamentalCurveID = 3"))
            limits.push_back(std::move(c));
        return offsets(limits);
    };
    const QString stored = limitsOf(false);
    ASSERT_FALSE(stored.isEmpty());
    // Guards the test itself: if the peak made no difference to the limits, the comparison at the
    // end would pass whichever order the picture maker used.
    ASSERT_NE(stored, limitsOf(true)) << "the case shows no difference";
    QString drawnLimits;
    int drawnPeakPoints = 0;
    frmPictureMaker::SetCurveDrawer([&](const frmPictureMaker::CurvePlot& plot) {
        drawnLimits = offsets(plot.limits);
        // The stored curve has no point at offset 0 after the delete above, so a single one here
        // can only be the peak added for drawing. The count runs over all drawings, so a second
        // one would show too.
        for (int i = 1; i <= plot.curve->OffsetsCount(); ++i)
            drawnPeakPoints += CDbl(plot.curve->Offsets(i)) == 0 ? 1 : 0;
        return QImage(10, 10, QImage::Format_RGB32);
    });
    maker.MakeCurveAndComplianceCurvePicture("RFFundamentalCurve", "TxFundamentalCurveID = 3", "Certification",
                                             "CertificationID = 3", "ComplianceCheckID = 1", 4000, 3000);
    frmPictureMaker::SetCurveDrawer(nullptr);
    EXPECT_EQ(drawnLimits.toStdString(), stored.toStdString());
    EXPECT_EQ(drawnPeakPoints, 1) << "the drawn curve has its assumed peak";
}

TEST_F(ReportWindowTest, ALongPrintoutShowsTheWaitWindowWithItsPagesAShortOneDoesNot)
{
    int pages = 0;
    dialogs.OnModal("frmPrinter", [&](QObject* o) {
        pages = static_cast<frmPrinterWindow*>(o)->Form().vsPrinter().PageCount();
        return ModalAccepted;
    });
    // A delay of 1000000 ms is over 16 minutes, which the printout never reaches; with 0 the wait
    // window is due at once.
    for (const int delay : {1000000, 0}) {
        SCOPED_TRACE(delay);
        testsupport::ScopedRecordingWait wait;
        // The delay is one shared value, handed out by reference. It is put back straight after
        // the print and before the ASSERTs, which could leave the test early.
        const int saved = std::exchange(PrintProgress::DelayMs(), delay);
        auto d = Options();
        d->Box("chkFullPrint")->setChecked(true);
        d->DoPrint();
        PrintProgress::DelayMs() = saved;
        ASSERT_GT(pages, 1);
        if (delay > 0) {
            // Done before the delay is up: the wait cursor alone.
            EXPECT_TRUE(wait.calls.isEmpty()) << wait.calls.join(", ").toStdString();
            continue;
        }
        // A step per page begun, no Cancel, and the window gone before the preview shows.
        EXPECT_EQ(wait.calls, (QStringList{"make 0", "init 0 no cancel", "gone"}));
        ASSERT_FALSE(wait.updates.isEmpty());
        // The last page number announced must be the number of pages the preview then holds, so no
        // page goes uncounted.
        EXPECT_EQ(wait.updates.last(), pages);
        EXPECT_EQ(wait.last, QString("Preparing the printout... / Page %1").arg(pages));
    }
}

// A demo curve with a finding of the land mobile mask prints beside the mask in the Full Record
// Print, whether it is stored as a curve of points (over the mask at 5.6 kHz) or as a single
// level (no Factor and Constant: a stored maximum). The mask is the limit curve's levels.
TEST_F(ReportWindowTest, FullRecordPrintDrawsTheMaskBesideACurveWithAFinding)
{
    // A name for failure messages and the SQL that gives curve 3 its finding. The changes add up:
    // in the second case the raised point is still there, but the curve has neither Factor nor
    // Constant.
    struct Case {
        const char* name;
        const char* change;
    };
    const Case cases[] = {
        {"a curve of points", "update TxFundamentalCurvePt set Value = 0.1 where TxFundamentalCurvePtID = 10"},
        {"a single level",
         "update TxFundamentalCurve set Factor = NULL, Constant = NULL where TxFundamentalCurveID = 3"},
    };
    // The pictures as the program makes them: the picture maker, with the drawing recorded.
    frmPrinter::SetCurvePictureMaker(&frmPictureMaker::PrintoutPicture);
    QStringList limitLevels;
    frmPictureMaker::SetCurveDrawer([&](const frmPictureMaker::CurvePlot& plot) {
        // The full record prints other curves as well; only compliance pictures of curve 3 are
        // gathered.
        if (plot.curveSqlKey == "TxFundamentalCurveID = 3" && plot.withCompliance) {
            // Keeps each level once, in the order first met, so 0, 0, -25 becomes "0,-25" and the
            // number of points on the limit curve does not matter.
            QStringList levels;
            for (const auto& limit : plot.limits)
                for (int i = 1; i <= limit->ValuesCount(); ++i)
                    if (!levels.contains(QString::number(CDbl(limit->Values(i)))))
                        levels << QString::number(CDbl(limit->Values(i)));
            limitLevels << levels.join(",");
        }
        return QImage(10, 10, QImage::Format_RGB32);
    });
    ASSERT_TRUE(QDir(dir.path()).mkpath("User")) << "for the compliance run's log";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the findings of the case before, so that the count below is this run's alone.
        conn->Execute("delete from ComplianceResult");
        conn->Execute(c.change);
        clsComplianceCheck check;
        ASSERT_TRUE(OpenLandMobileMaskCheck(check));
        // The check stores its findings in ComplianceResult. It has to run before the pages are
        // made, as a picture beside the mask is drawn for a curve with a finding.
        check.ExecuteComplianceCheck();
        ASSERT_EQ(modAdoUtilities::QueryRecordCount(
                      conn, "select * from ComplianceResult where CplSqlKey = 'TxFundamentalCurveID = 3'"),
                  1);

        limitLevels.clear();
        // Uses the fixture's form without a window, so the test starts and ends the document
        // itself.
        form->vsPrinter().StartDoc();
        form->SetLogicalRecordName("Certification");
        form->SetLogicalRecordSqlKey("CertificationID = 3");
        form->Setup();
        form->FullPrint = true;
        form->Compliance = true;
        form->CreatePages("FRP");
        form->vsPrinter().EndDoc();
        // The loop below checks nothing when the list is empty, so a printout without the picture
        // has to fail here.
        ASSERT_FALSE(limitLevels.isEmpty()) << "the curve's compliance picture";
        for (const QString& levels : limitLevels)
            EXPECT_EQ(levels.toStdString(), "0,-25,-45,-60");
    }
    // TearDown does not know these two hooks, and the drawer refers to a local list, so both are
    // removed before the test ends.
    frmPictureMaker::SetCurveDrawer(nullptr);
    frmPrinter::SetCurvePictureMaker(nullptr);
}
