// "Check...": the consistency report of the table being edited, in the general preview.
#include "allocation/ui/frmTOA.h"

#include "allocation/ToaCheck.h"
#include "controls/ui/qv7dcPickList.h"
#include "controls/ui/qv7dcTextBox.h"
#include "platform/print/HeaderText.h"
#include "reports/ui/frmPrintPreview.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/clsWaitWindow.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

// Runs the checks on the working tables and lays the resulting sections out in a preview. It
// dereferences m_toa without a test, so the caller has to make sure of it, as cmdCheck_Click does.
void frmTOA::CheckToa()
{
    CWaitCursor wait;
    wait.SetCursor(11);
    const QString headerLine = print::HeaderLiteral(m_gtbToaName->Text() + QStringLiteral(" - ") +
                                                    m_gplApproved->Text() + QStringLiteral(" - ") +
                                                    m_gtbCoordinationID->Text());
    // Padding to three parts keeps the indexes 0 to 2 valid below. "2.5" becomes 2, 5, 0 and
    // prints as "v2.5 rev 0"; an empty version becomes 1, 0, 0. A part that is not a number prints
    // as 0.
    QStringList v = QCoreApplication::applicationVersion().split(u'.', Qt::SkipEmptyParts);
    while (v.size() < 3)
        v << (v.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
    const QString versionText = QStringLiteral("KAVLO v") + QString::number(v[0].toInt()) + u'.' +
                                QString::number(v[1].toInt()) + QStringLiteral(" rev ") + QString::number(v[2].toInt());
    clsWaitWindow progress;
    progress.CreateWaitWindow(1, 16, QStringLiteral("Applying updates to temporary tables."),
                              QStringLiteral("This takes a while.  Please be patient."), QString());
    std::optional<std::vector<ToaCheck::Section>> sections;
    try {
        // The answer of the progress window is handed back to the checks at each step.
        sections = ToaCheck::Run(*m_toa, [&progress](int step, const QString& line) {
            return progress.UpdateWaitWindow(step, line, QStringLiteral("#"));
        });
    } catch (const std::exception& e) {
        progress.CloseWaitWindow();
        Dialogs().MsgBox(QString::fromUtf8(e.what()), vbOKOnly | vbExclamation);
        return;
    }
    progress.CloseWaitWindow();
    // An empty optional means the run ended without a report, so no preview opens. That differs
    // from a section without rows, which is printed as passed.
    if (!sections)
        return;
    frmPrintPreview preview(this);
    print::PrintDoc& doc = preview.VSPrinter();
    doc.SetOrientation(0);
    doc.StartDoc();
    const QString date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    // The bars divide the footer into left, centre and right, with the centre left empty. The \fs
    // codes are RTF font sizes in half points, so \fs12 is 6 points and \fs24 is 12.
    doc.SetFooter(QStringLiteral("{\\fs12 ") + versionText + QStringLiteral("}||{\\fs24 ") + date +
                  QStringLiteral(" , page %d\\line\\fs30 }UNCLASSIFIED"));
    doc.SetHeader(QStringLiteral("|{\\fs30 UNCLASSIFIED\\line\\fs24\\qc Table of Allocation Consistency Checks\\line\\fs24\\qc ") +
                  headerLine + u'}');
    for (size_t i = 0; i < sections->size(); ++i) {
        const ToaCheck::Section& s = (*sections)[i];
        if (i > 0)
            doc.PrintParagraph(QString());
        doc.PrintParagraph(s.heading);
        // The explanation is printed only when there are findings to explain.
        if (s.rows.isEmpty()) {
            doc.PrintParagraph(QString::fromUtf8(ToaCheck::Good()));
        } else {
            doc.PrintParagraph(s.explanation);
            for (const QString& r : s.rows)
                doc.PrintParagraph(QStringLiteral("    ") + r);
        }
        // Rules stand between sections only: three sections get two.
        if (i + 1 < sections->size()) {
            // At the print position: below the section's last line, above the next one's gap.
            const double y = doc.CurrentY();
            doc.DrawLine(doc.MarginLeft() + 200, y, doc.PageWidth() - doc.MarginRight() - 200, y);
        }
    }
    doc.EndDoc();
    // The normal pointer has to be back before the modal preview starts, since the destructor of
    // wait runs only after it has closed.
    wait.Restore();
    Dialogs().RunModal(&preview);
}
