// File, Print with an organisation's login: the three general information pages, the support
// certificate, the status log and the line diagram, in the preview and saved as PDF, read back
// word by word.
#include "../../shell/ui/ShellUiFixture.h"
#include "PdfRead.h"
#include "app/ProgramWindows.h"
#include "reports/ui/frmPrintSelect.h"
#include "reports/ui/frmPrinterWindow.h"
#include "shell/clsActionMgr.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

namespace {

// Runs the main window under the CG login with the program's windows installed, so the test goes
// through the same dialogs as a user.
class GeneralSupportPrintTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        loginAs("CG");
        // A fatal failure here leaves SetUp before window is used, and GoogleTest then skips the
        // test body.
        ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
        ProgramWindows::Install(*window);
    }
};

TEST_F(GeneralSupportPrintTest, OrganisationPrintsEveryPageKindToPdf)
{
    window->openTreeView("Certification", "Certification", "CertificationID = 3", QString(), QString());
    QApplication::processEvents();
    // Both dialog handlers are registered before DoClick, because the dialogs open inside that
    // call and the PDF is expected as soon as it returns.
    dialogs.OnModal("frmPrintSelect", [&](QObject* o) {
        auto* d = static_cast<frmPrintSelect*>(o);
        // The general information pages are parts of the application form printout.
        d->Box("chk1494")->setChecked(true);
        // Cleared after chk1494 is ticked, so whatever that tick may have switched on is undone.
        for (const char* box : {"chkEntireApp", "chkTXPages", "chkRXPages", "chkAntPages"})
            d->Box(box)->setChecked(false);
        for (const char* box : {"chkKyePage", "chkFCPage", "chkDARE", "chkCert", "chkStatusLog", "chkDiagram"}) {
            // setChecked also works on a disabled box, so without this check a box the user could
            // not tick would go unnoticed.
            EXPECT_TRUE(d->Box(box)->isEnabled()) << box;
            d->Box(box)->setChecked(true);
        }
        d->cmdOK()->click();
        return ModalAccepted;
    });
    const QString pdf = tmp.filePath("coastal.pdf");
    dialogs.OnModal("frmPrinter", [&](QObject* o) {
        dialogs.AnswerFile(pdf);
        static_cast<frmPrinterWindow*>(o)->SaveAsPdf();
        return ModalAccepted;
    });
    window->ActionMgr()->DoClick("FilePrint");
    ASSERT_TRUE(QFile::exists(pdf)) << shownTexts().join(" | ").toStdString();
    const int count = testsupport::PdfPageCount(pdf);
    QStringList texts;
    std::vector<std::vector<testsupport::PdfWord>> words;
    for (int p = 1; p <= count; ++p) {
        words.push_back(testsupport::PdfWords(pdf, p));
        // simplified() turns line breaks and runs of blanks into single spaces, so a caption
        // broken over two lines is still found as one phrase.
        texts << testsupport::PdfText(pdf, p, p).simplified();
    }
    // Gives the 1-based number of the first page with the phrase, or 0. The comparisons below rely
    // on the 0: with kye on page 2 and fc missing, 0 > 2 fails, so order and presence are tested
    // together.
    auto pageWith = [&](const QString& phrase) {
        for (int i = 0; i < texts.size(); ++i)
            if (texts[i].contains(phrase))
                return i + 1;
        return 0;
    };
    const int kye = pageWith("KYE GENERAL INFORMATION");
    const int fc = pageWith("FOREIGN COORDINATION GENERAL INFORMATION");
    const int dare = pageWith("DARE GENERAL INFORMATION");
    const int coss = pageWith("CERTIFICATION OF SPECTRUM SUPPORT");
    const int log = pageWith("KAVLO STATUS LOG");
    const int diagram = pageWith("Line Diagram:");
    ASSERT_GT(kye, 0) << texts.join("\n=====\n").left(3000).toStdString();
    EXPECT_GT(fc, kye);
    EXPECT_GT(dare, fc);
    EXPECT_GT(coss, dare);
    EXPECT_GT(log, coss);
    EXPECT_GT(diagram, log);
    EXPECT_TRUE(texts[kye - 1].contains("13. REMARKS"));
    EXPECT_TRUE(pageWith("KYE DATA OVERFLOW PAGE") > kye);
    // Captions at their x (points x 20 = twips).
    for (const auto& w : words[size_t(kye - 1)])
        if (w.text == "APPLICATION" && w.yMin * 20 > 2800 && w.yMin * 20 < 3100) {
            EXPECT_NEAR(w.xMin * 20, 640, 200);
        }
    // The certification is confidential: every page of these kinds is marked so.
    for (int p = kye; p <= diagram; ++p) {
        SCOPED_TRACE(p);
        // An overflow page needs the marking once, the others twice. UNCLASSIFIED does not contain
        // the word CONFIDENTIAL, so it cannot raise this count.
        EXPECT_GE(texts[p - 1].count("CONFIDENTIAL"), texts[p - 1].contains("DATA OVERFLOW") ? 1 : 2)
            << texts[p - 1].toStdString();
        EXPECT_FALSE(texts[p - 1].contains("UNCLASSIFIED"));
    }
}

} // namespace
