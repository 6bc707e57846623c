// File, Print of the application form pages as a user does it: a demo certification open, the
// application-form boxes ticked, the preview shown and saved as PDF; the pages read back from the
// PDF where a printed page shows them.
#include "../../shell/ui/ShellUiFixture.h"
#include "PdfRead.h"
#include "app/ProgramWindows.h"
#include "platform/db/Connection.h"
#include "reports/ui/frmPrintSelect.h"
#include "reports/ui/frmPrinterWindow.h"
#include "shell/clsActionMgr.h"
#include "shared/modAdoUtilities.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

namespace {

class ApplicationPrintTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        loginAs("DARE");
        ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
        ProgramWindows::Install(*window);
    }
    QString CertificationKey(const QString& system)
    {
        RecordsetPtr rs = modAdoUtilities::NewRecordset();
        rs->Open("select CertificationID from Certification where System = " + modAdoUtilities::SqlLiteral(Variant(system)),
                 window->Connection(), db::adOpenStatic, db::adLockReadOnly, db::adCmdText);
        return "CertificationID = " + CStr(rs->Fields("CertificationID").Value());
    }
};

// The words of a page, in twips.
struct Word {
    QString text;
    double x, y, right;
};

std::vector<Word> WordsOf(const QString& pdf, int page)
{
    std::vector<Word> words;
    for (const testsupport::PdfWord& w : testsupport::PdfWords(pdf, page))
        words.push_back({w.text, w.xMin * 20, w.yMin * 20, w.xMax * 20});
    return words;
}

const Word* Near(const std::vector<Word>& words, const QString& text, double x, double y, double tolerance = 80)
{
    for (const Word& w : words)
        if (w.text == text && std::abs(w.x - x) <= tolerance && std::abs(w.y - y) <= tolerance)
            return &w;
    return nullptr;
}

TEST_F(ApplicationPrintTest, ApplicationFormPagesPreviewAndSaveAsPdf)
{
    const QString key = CertificationKey("Coastal Tactical Radio Network");
    window->openTreeView("Certification", "Certification", key, QString(), QString());
    QApplication::processEvents();
    ASSERT_EQ(window->GetCurrentLogicalRecordSqlKey(), key);
    dialogs.OnModal("frmPrintSelect", [&](QObject* o) {
        auto* d = static_cast<frmPrintSelect*>(o);
        for (const char* box : {"chk1494", "chkTXPages", "chkRXPages", "chkAntPages"})
            d->Box(box)->setChecked(true);
        d->cmdOK()->click();
        return ModalAccepted;
    });
    const QString saved = tmp.filePath("application");
    QStringList headings;
    std::vector<std::vector<print::PrintOp>> pages;
    dialogs.OnModal("frmPrinter", [&](QObject* o) {
        auto* w = static_cast<frmPrinterWindow*>(o);
        const print::PrintDoc& doc = w->Form().vsPrinter();
        for (int p = 1; p <= doc.PageCount(); ++p) {
            QString heading;
            for (const print::PrintOp& op : doc.Page(p).ops)
                if (op.kind == print::PrintOp::Text && (op.text.endsWith("EQUIPMENT CHARACTERISTICS") || op.text.endsWith("DATA OVERFLOW PAGE") ||
                                                        op.text.endsWith("GENERAL INFORMATION")))
                    heading = op.text;
            headings << heading;
            pages.push_back(doc.Page(p).ops);
        }
        dialogs.AnswerFile(saved);
        w->cmdPDF()->click();
        return ModalAccepted;
    });
    window->ActionMgr()->DoClick("FilePrint");
    for (const QString& t : shownTexts())
        EXPECT_FALSE(t.contains("do not match")) << t.toStdString();
    RecordsetPtr left = modAdoUtilities::NewRecordset();
    left->Open("select * from PrintOverflow", window->Connection(), db::adOpenStatic, db::adLockReadOnly, db::adCmdText);
    // The equipment pages leave no rows behind; the DARE page, printed after them, leaves its own
    // (frequencies and stage areas) until the next page empties the table.
    for (; !left->IsEOF(); left->MoveNext()) {
        const QString name = CStr(left->Fields(QStringLiteral("ItemName")).Value());
        EXPECT_TRUE(name == "FREQUENCIES" || name == "GEOGRAPHICAL AREA FOR ") << name.toStdString();
    }
    const QString pdf = saved + ".pdf";
    ASSERT_EQ(testsupport::PdfPageCount(pdf), int(pages.size()));

    // The equipment pages in their order: transmitters, receivers, antennas, each with its
    // overflow page when one follows.
    QStringList kinds;
    for (const QString& h : headings)
        if (h.endsWith("EQUIPMENT CHARACTERISTICS") && (kinds.isEmpty() || kinds.last() != h))
            kinds << h;
    EXPECT_EQ(kinds, (QStringList{"TRANSMITTER EQUIPMENT CHARACTERISTICS", "RECEIVER EQUIPMENT CHARACTERISTICS",
                                  "ANTENNA EQUIPMENT CHARACTERISTICS"}));
    for (int i = 1; i < headings.size(); ++i)
        if (headings.at(i).endsWith("DATA OVERFLOW PAGE")) {
            EXPECT_EQ(headings.at(i).section(' ', 0, 0), headings.at(i - 1).section(' ', 0, 0)) << i;
        }

    // Labels stand where the form has them; values stay inside their column.
    struct Label { const char* kind; const char* word; double x, y; };
    const Label labels[] = {
        {"TRANSMITTER", "NOMENCLATURE,", 700, 1500}, {"TRANSMITTER", "TUNING", 770, 2600},
        {"TRANSMITTER", "EMISSION", 6360, 3650}, {"TRANSMITTER", "REMARKS", 800, 10800},
        {"RECEIVER", "IF", 770, 4200}, {"RECEIVER", "SENSITIVITY", 6370, 7550},
        {"ANTENNA", "POLARIZATION", 700, 3250}, {"ANTENNA", "SCAN", 6500, 2800},
    };
    for (int p = 0; p < int(pages.size()); ++p) {
        if (!headings.at(p).endsWith("EQUIPMENT CHARACTERISTICS"))
            continue;
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const std::vector<Word> words = WordsOf(pdf, p + 1);
        for (const Label& l : labels)
            if (headings.at(p).startsWith(l.kind)) {
                EXPECT_TRUE(Near(words, l.word, l.x, l.y, 200)) << l.word;
            }
        for (const print::PrintOp& op : pages.at(size_t(p))) {
            if (op.kind != print::PrintOp::Text || op.font.bold || op.y1 < 1400 || op.y1 > 14000)
                continue;
            const QString first = op.text.trimmed().section(' ', 0, 0);
            if (first.isEmpty())
                continue;
            // Leading blanks (the harmonic levels have two) move the first word right.
            const Word* w = Near(words, first, op.x1, op.y1, op.text.startsWith(u' ') ? 150 : 80);
            ASSERT_TRUE(w) << op.text.toStdString();
            const double columnEnd = op.x1 < 5925 ? 5925 : 11825;
            EXPECT_LE(w->right, columnEnd + 40) << op.text.toStdString();
        }
        // Marking: the class name at the page's top and foot.
        bool top = false, foot = false;
        for (const Word& w : words) {
            top |= w.text == "CONFIDENTIAL" && w.y < 1000;
            foot |= w.text == "CONFIDENTIAL" && w.y > 14000;
        }
        EXPECT_TRUE(top && foot);
    }
}

} // namespace
