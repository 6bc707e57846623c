// The Compliance Check Report as a user gets it: File, Print on a demo certification, the box
// ticked, the checks run, then the report's own preview (Security page and findings), a page
// range printed to a printer that writes PDF and Save as PDF. Nothing of the run stays behind,
// and a failure in the walk is reported as a print error.
#include "../ComplianceWalkStub.h"
#include "../PageTexts.h"
#include "../../shell/ui/ShellUiFixture.h"
#include "PdfRead.h"
#include "app/ProgramWindows.h"
#include "compliance/ui/frmCompliance.h"
#include "platform/print/ui/PrintPreview.h"
#include "platform/print/ui/Printers.h"
#include "reports/ui/frmPrintSelect.h"
#include "reports/ui/frmPrinterWindow.h"
#include "shell/clsActionMgr.h"
#include "shared/IniFile.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/modAdoUtilities.h"
#include "ProgrammingErrors.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <cmath>
#include <stdexcept>

namespace {

class CompliancePrintTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        loginAs("DARE");
        ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
        ProgramWindows::Install(*window);
        RecordsetPtr id = window->Connection()->Execute(
            "select CertificationID, System from Certification where System = 'Ridgeline Microwave Backbone'");
        ASSERT_FALSE(id->IsEOF());
        key = "CertificationID = " + CStr(id->Fields("CertificationID").Value());
        system = CStr(id->Fields("System").Value());
    }
    void TearDown() override
    {
        frmCompChkRpt::SetComplianceWalk(nullptr);
        print::CurrentPrinter().setOutputFormat(QPrinter::NativeFormat);
        MainWindowTest::TearDown();
    }
    // File, Print with only the compliance report ticked; the checks are run.
    void PrintReport(bool allCategories = false)
    {
        window->openTreeView("Certification", "Certification", key, QString(), QString());
        QApplication::processEvents();
        dialogs.OnModal("frmPrintSelect", [](QObject* o) {
            auto* d = static_cast<frmPrintSelect*>(o);
            for (const char* box : {"chk1494", "chkFullPrint", "chkSummAll", "chkCert", "chkStatusLog", "chkDiagram"})
                d->Box(box)->setChecked(false);
            d->Box("chkCmpChkRpt")->setChecked(true);
            d->cmdOK()->click();
            return ModalAccepted;
        });
        dialogs.OnModal("frmCompliance", [allCategories](QObject* o) {
            if (allCategories)
                static_cast<frmCompliance*>(o)->SelectAll();
            static_cast<frmCompliance*>(o)->RunOrLeave();
            return ModalAccepted;
        });
        window->ActionMgr()->DoClick("FilePrint");
    }
    bool TableLeft(const char* table) { return modAdoUtilities::QueryIsValid(table, window->Connection()); }
    QString key, system;
};

} // namespace

TEST_F(CompliancePrintTest, FilePrintShowsTheReportPrintsARangeAndSavesItAsPdf)
{
    // The hourglass while the report is built, the user's pointer while the report is read.
    const auto pointer = [] {
        return QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
    };
    Qt::CursorShape building = Qt::ArrowCursor, reading = Qt::WaitCursor;
    frmCompChkRpt::SetComplianceWalk(
        FilingWalk(NumberedFindings(12), [&](frmCompChkRpt&, const RecordsetPtr&) { building = pointer(); }));
    const QString printed = tmp.filePath("range.pdf");
    const QString saved = tmp.filePath("report");
    QStringList pages;
    QString objectName;
    int pdfX = 0;
    dialogs.OnModal("frmCompChkRpt", [&](QObject* o) {
        auto* w = static_cast<frmPrinterWindow*>(o);
        reading = pointer();
        objectName = w->objectName();
        pdfX = w->cmdPDF()->x();
        pages = PageTexts(w->Form().vsPrinter());
        w->vp()->SetZoom(63);
        dialogs.OnModal("PrintDialog", [&](QObject* d) {
            QPrinter* p = static_cast<QPrintDialog*>(d)->printer();
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(printed);
            p->setPrintRange(QPrinter::PageRange);
            p->setFromTo(2, 3);
            return ModalAccepted;
        });
        w->cmdPrint()->click();
        dialogs.AnswerFile(saved);
        w->cmdPDF()->click();
        return ModalAccepted;
    });
    QStringList ordinary;
    dialogs.OnModal("frmPrinter", [&](QObject* o) {
        ordinary = PageTexts(static_cast<frmPrinterWindow*>(o)->Form().vsPrinter());
        return ModalAccepted;
    });
    PrintReport();
    ASSERT_EQ(objectName, "frmCompChkRpt") << shownTexts().join(" | ").toStdString();
    EXPECT_EQ(building, Qt::WaitCursor);
    EXPECT_EQ(reading, Qt::ArrowCursor);
    EXPECT_EQ(pdfX, Utilities::TwipsToPixels(5880));
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages.first().contains("SECURITY SUMMARY & SPECIAL HANDLING REQUIREMENTS"));
    const QString title = system.toUpper() + " - COMPLIANCE CHECK REPORT";
    for (int p = 1; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(pages.at(p).contains("PAGE    " + QString::number(p)) || pages.at(p).contains("PAGE   "));
        EXPECT_TRUE(pages.at(p).contains(system.toUpper().section(' ', 0, 0)));
    }
    EXPECT_TRUE(pages.at(1).contains("Transmitter 1 "));
    EXPECT_TRUE(pages.last().contains("Transmitter 12"));
    EXPECT_FALSE(pages.join(" ").contains("Table of Contents"));

    // The range went to the printer; the whole report to the PDF file.
    EXPECT_EQ(testsupport::PdfPageCount(printed), 2);
    const QString pdf = saved + ".pdf";
    ASSERT_EQ(testsupport::PdfPageCount(pdf), pages.size());
    // Word boxes in points: x 20 = twips.
    for (int p = 2; p <= pages.size(); ++p) {
        SCOPED_TRACE(p);
        const auto words = testsupport::PdfWords(pdf, p);
        auto find = [&](const QString& text, double minY = 0) -> const testsupport::PdfWord* {
            for (const auto& w : words)
                if (w.text == text && w.yMin >= minY)
                    return &w;
            return nullptr;
        };
        const auto* page = find("PAGE");
        ASSERT_TRUE(page);
        EXPECT_NEAR(page->xMin * 20, 10000, 40);
        const auto* number = [&]() -> const testsupport::PdfWord* {
            for (const auto& w : words)
                if (w.xMin > page->xMax && std::abs(w.yMin - page->yMin) < 2)
                    return &w;
            return nullptr;
        }();
        ASSERT_TRUE(number);
        EXPECT_EQ(number->text, QString::number(p - 1));
        // The classification name in the header and in the footer.
        int names = 0;
        for (const auto& w : words)
            names += w.text == "UNCLASSIFIED" ? 1 : 0;
        EXPECT_EQ(names, 2);
        // The title is centred: the left of its first word where the width rule puts it.
        const auto* first = find(system.toUpper().section(' ', 0, 0));
        ASSERT_TRUE(first);
        const int length = int(title.trimmed().size());
        EXPECT_NEAR(first->xMin * 20, (13500 - (length + 20) * 110) / 2 + 300, 40) << "the memo text's offset of 300";
        // A block: its title at 600, its lines one under another, the description from 900.
        const auto* severity = find("Severity:");
        ASSERT_TRUE(severity);
        EXPECT_NEAR(severity->xMin * 20, 600, 40);
        // (A block's description may have been carried over from the page before.)
        const auto* description = find("Description:", severity->yMin);
        ASSERT_TRUE(description);
        EXPECT_NEAR((description->yMin - severity->yMin) * 20, 225, 30);
        const auto* text = find("Finding", description->yMin);
        ASSERT_TRUE(text);
        EXPECT_NEAR(text->xMin * 20, 900, 40);
        EXPECT_NEAR((text->yMin - description->yMin) * 20, 225, 30);
    }

    // After the run: the ordinary printout was not asked for, and no table of the run is left.
    EXPECT_TRUE(ordinary.isEmpty() || !ordinary.join(" ").contains("Severity:"));
    for (const char* table : {"TmpIndex", "TmpEquip", "CompChkTmp"})
        EXPECT_FALSE(TableLeft(table)) << table;
    // The zoom the user left is the next preview's.
    IniFile ini;
    ini.SectionName("PrintPreview");
    EXPECT_EQ(ini.ReadString("Zoom", QString()).toDouble(), 63);
}

TEST_F(CompliancePrintTest, AFailingWalkIsReportedAndLeavesNoTable)
{
    frmCompChkRpt::SetComplianceWalk([](frmCompChkRpt& form, qint32, int, const RecordsetPtr&) {
        form.Connection()->Execute("create table CompChkTmp (compchk_title TEXT, page_no NUMBER, compchk_category TEXT, "
                                   "compchk_name TEXT,  compchk_severity TEXT,  compchk_msg MEMO)");
        form.Connection()->Execute("create table TmpEquip (EquipType TEXT(20))");
        throw std::runtime_error("the walk stopped");
    });
    bool shown = false;
    dialogs.OnModal("frmCompChkRpt", [&](QObject*) {
        shown = true;
        return ModalAccepted;
    });
    PrintReport();
    EXPECT_FALSE(shown);
    const QStringList texts = shownTexts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& t) {
        return t.startsWith("Error printing.") && t.contains("the walk stopped");
    })) << texts.join(" | ").toStdString();
    for (const char* table : {"TmpIndex", "TmpEquip", "CompChkTmp"})
        EXPECT_FALSE(TableLeft(table)) << table;

    // The next report starts fresh.
    frmCompChkRpt::SetComplianceWalk(FilingWalk(NumberedFindings(1)));
    QStringList pages;
    dialogs.OnModal("frmCompChkRpt", [&](QObject* o) {
        pages = PageTexts(static_cast<frmPrinterWindow*>(o)->Form().vsPrinter());
        return ModalAccepted;
    });
    PrintReport();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages.at(1).contains("Transmitter 1"));
}

TEST_F(CompliancePrintTest, TheProgramsOwnWalkReportsTheDemoFindingsUnderTheirRecords)
{
    // ProgramWindows::Install put the shared walk in place: the findings of the demo rule set
    // on the coastal network come out under the titles of the records they were found on.
    QStringList pages;
    dialogs.OnModal("frmCompChkRpt", [&](QObject* o) {
        pages = PageTexts(static_cast<frmPrinterWindow*>(o)->Form().vsPrinter());
        return ModalAccepted;
    });
    RecordsetPtr id = window->Connection()->Execute(
        "select CertificationID from Certification where System = 'Coastal Tactical Radio Network'");
    key = "CertificationID = " + CStr(id->Fields("CertificationID").Value());
    PrintReport(true);
    ASSERT_GE(pages.size(), 2) << shownTexts().join(" | ").toStdString();
    const QString all = pages.mid(1).join('\n');
    EXPECT_TRUE(all.contains("Station Name: (U) Patrol Vehicles")) << all.left(3000).toStdString();
    EXPECT_TRUE(all.contains("Link/Selected Modes")) << all.left(3000).toStdString();
    EXPECT_TRUE(all.contains("Severity:")) << all.left(2000).toStdString();
    for (const char* table : {"TmpIndex", "TmpEquip", "CompChkTmp"})
        EXPECT_FALSE(TableLeft(table)) << table;
}

TEST_F(CompliancePrintTest, WithoutAWalkTheReportIsAProgrammingError)
{
    frmCompChkRpt::SetComplianceWalk(nullptr);
    bool shown = false;
    dialogs.OnModal("frmCompChkRpt", [&](QObject*) {
        shown = true;
        return ModalAccepted;
    });
    testsupport::ExpectProgrammingErrors errors;
    PrintReport();
    EXPECT_FALSE(shown);
    EXPECT_EQ(errors.Reported().size(), 1);
    EXPECT_FALSE(TableLeft("TmpIndex"));
}
