// File, Print on a demo certification: the Full Record Print with its compliance results and the
// Summary Print, shown in the preview and saved as PDF, read back word by word.
#include "../../shell/ui/ShellUiFixture.h"
#include "PdfRead.h"
#include "app/ProgramWindows.h"
#include "compliance/ui/frmCompliance.h"
#include "platform/db/Connection.h"
#include "reports/ui/ReportOpeners.h"
#include "reports/ui/frmPrintSelect.h"
#include "reports/ui/frmPrinterWindow.h"
#include "shared/modAdoUtilities.h"
#include "shell/clsActionMgr.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>

namespace {

class CertificationPrintTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        loginAs("DARE");
        ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
        ProgramWindows::Install(*window);
    }
    void TearDown() override
    {
        ReportOpeners::SetComplianceRunner(nullptr);
        ReportOpeners::SetComplianceReportOpener(nullptr);
        MainWindowTest::TearDown();
    }
    // The words of every page of the PDF.
    void ReadPdf(const QString& path)
    {
        const int count = testsupport::PdfPageCount(path);
        for (int p = 1; p <= count; ++p) {
            pages.push_back(testsupport::PdfWords(path, p));
            QStringList words;
            for (const auto& w : pages.back())
                words << w.text;
            texts << words.join(' ');
        }
    }
    // The first page whose text holds that phrase, 1-based; 0 when none.
    int PageWith(const QString& phrase) const
    {
        for (int i = 0; i < texts.size(); ++i)
            if (texts[i].contains(phrase))
                return i + 1;
        return 0;
    }
    // The box of the first word on a page that begins that phrase.
    const testsupport::PdfWord* Word(int page, const QString& phrase) const
    {
        const QStringList parts = phrase.split(' ');
        const auto& words = pages[size_t(page - 1)];
        for (size_t i = 0; i + parts.size() <= words.size(); ++i) {
            bool all = true;
            for (qsizetype k = 0; k < parts.size() && all; ++k)
                all = words[i + size_t(k)].text == parts[k];
            if (all)
                return &words[i];
        }
        return nullptr;
    }
    std::vector<std::vector<testsupport::PdfWord>> pages;
    QStringList texts;
};

} // namespace

TEST_F(CertificationPrintTest, FullRecordAndSummaryPrintToPreviewAndPdf)
{
    window->openTreeView("Certification", "Certification", "CertificationID = 1", QString(), QString());
    QApplication::processEvents();
    dialogs.OnModal("frmPrintSelect", [&](QObject* o) {
        auto* d = static_cast<frmPrintSelect*>(o);
        d->Box("chkFullPrint")->setChecked(true);
        d->Box("chkComp")->setChecked(true);
        d->Box("chkSummAll")->setChecked(true);
        d->cmdOK()->click();
        return ModalAccepted;
    });
    dialogs.OnModal("frmCompliance", [&](QObject* o) {
        static_cast<frmCompliance*>(o)->RunOrLeave();
        // A finding on the certification and one on its first link, as the checker stores them.
        for (const char* cpl : {"CertificationID = 1", "LinkID = 1"})
            window->Connection()->Execute(
                QStringLiteral("insert into ComplianceResult (LogicalRecordSqlKey, CplSqlKey, ComplianceCheckID, Severity, "
                               "Message) select 'CertificationID = 1', '%1', min(ComplianceCheckID), 'WARNING', "
                               "'Seeded finding' from ComplianceCheck")
                    .arg(QLatin1String(cpl)));
        return ModalAccepted;
    });
    const QString pdf = tmp.filePath("ridgeline.pdf");
    int previewPages = 0;
    dialogs.OnModal("frmPrinter", [&](QObject* o) {
        auto* w = static_cast<frmPrinterWindow*>(o);
        previewPages = w->Form().vsPrinter().PageCount();
        dialogs.AnswerFile(pdf);
        w->SaveAsPdf();
        return ModalAccepted;
    });
    window->ActionMgr()->DoClick("FilePrint");
    ASSERT_TRUE(QFile::exists(pdf)) << shownTexts().join(" | ").toStdString();
    ReadPdf(pdf);
    ASSERT_EQ(int(pages.size()), previewPages);
    const QString all = texts.join('\n');
    EXPECT_FALSE(all.contains("not available in this version")) << all.toStdString();

    // The sections in order, the Full Record Print before the Summary Print.
    const int full = PageWith("FULL RECORD PRINT FOR RIDGELINE");
    const int report = PageWith("COMPLIANCE CHECK REPORT");
    const int summary = PageWith("SUMMARY PRINT FOR RIDGELINE");
    ASSERT_GT(full, 0);
    EXPECT_GT(report, full);
    EXPECT_GT(summary, report);
    // Titles centred by their width, captions at their x (points x 20 = twips).
    const int info = PageWith("SYSTEM INFORMATION");
    ASSERT_GT(info, 0);
    EXPECT_NEAR(Word(info, "SYSTEM INFORMATION")->xMin * 20, 4491, 20);
    const auto* caption = Word(full, "System Name (Nomenclature)");
    ASSERT_TRUE(caption);
    EXPECT_NEAR(caption->xMin * 20, 600, 20);
    // Frequencies in two columns.
    const auto* first = Word(full, "(U) 6755.000 MHz");
    const auto* second = Word(full, "(U) 6915.000 MHz");
    ASSERT_TRUE(first && second) << texts[full - 1].toStdString();
    EXPECT_NEAR(first->xMin * 20, 600, 20);
    EXPECT_NEAR(second->xMin * 20, 5500, 20);
    EXPECT_NEAR(first->yMin, second->yMin, 0.5);
    // Stations with their locations, links with their modes tables.
    const int stations = PageWith("STATIONS");
    ASSERT_GT(stations, 0);
    EXPECT_TRUE(all.contains("Station Locations"));
    EXPECT_TRUE(all.contains("Location Type"));
    EXPECT_NEAR(Word(stations, "Station Name")->xMin * 20, 2000, 20);
    for (const char* block : {"STATION INFORMATION", "LINK INFORMATION", "SELECTED MODES", "Emission Designator"}) {
        SCOPED_TRACE(block);
        EXPECT_TRUE(all.contains(block));
    }
    // The report's findings point at the page of their record.
    static const QRegularExpression pageRef(R"(Page: (\d+))");
    int findings = 0;
    for (auto it = pageRef.globalMatch(texts[report - 1]); it.hasNext(); ++findings) {
        const int page = it.next().captured(1).toInt();
        ASSERT_GT(page, 1);
        ASSERT_LE(page, int(texts.size()));
        EXPECT_TRUE(texts[page - 1].contains("PAGE " + QString::number(page))) << page;
    }
    EXPECT_GE(findings, 2) << texts[report - 1].toStdString();
    // Contents: each print and the report once.
    const QString toc = texts.last();
    for (const char* entry : {"Full Record Print", "Summary Print", "Compliance Check Report"}) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(toc.count(entry), 1) << toc.toStdString();
    }
    // Marking on every page: the class in header and footer, no marker above it.
    static const QRegularExpression marker(R"(\(([CST])\))");
    for (int p = 2; p < int(texts.size()); ++p) {
        SCOPED_TRACE(p);
        EXPECT_GE(texts[p - 1].count("UNCLASSIFIED"), 2) << texts[p - 1].toStdString();
        EXPECT_FALSE(marker.match(texts[p - 1]).hasMatch()) << texts[p - 1].toStdString();
    }
    for (const char* t : {"TmpFreq", "TmpSortFreq", "TmpSource"}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(modAdoUtilities::QueryIsValid(t, window->Connection()));
    }
}
