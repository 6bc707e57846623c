// ctlQueryBuilder: the printout of the condition list, straight to a printer the user chooses:
// a time stamp, the query's title and one line per condition in the words of the list.
#include "query/ui/ctlQueryBuilder.h"

#include <QDateTime>
#include <QPageLayout>
#include <QPrinter>

#include <cmath>
#include <exception>

#include "platform/core/Variant.h"
#include "platform/print/PrintDoc.h"
#include "platform/print/ui/Printers.h"
#include "reports/ui/modPrinterSetup.h"
#include "shared/DialogService.h"

// Twips per line divided by 20 give points. A longer side of 15840 twips gives 198 per line, or
// 9.9 points; one of 12000 gives 150, or 7.5, and the floor of 8 applies.
int ctlQueryBuilder::QueryPrintFontSize(double printableWidth, double printableHeight, bool landscape)
{
    // The page's longer side holds 80 lines.
    const qint32 line = CLng(landscape ? printableWidth : printableHeight) / 80;
    return std::max<int>(8, CInt(line / 20.0));
}

void ctlQueryBuilder::QueryPrint()
{
    const QString builder = m_core->BuilderName();
    // Comes before ValidateQuery, so that the check and the printout see the same settled
    // conditions.
    m_core->SimulateLostFocus();
    if (m_core->ValidateQuery()) {
        SyncList();
        Dialogs().MsgBox(QStringLiteral("Automatic corrections have been made to your ") + builder + u'.',
                         vbOKOnly | vbInformation, builder + QStringLiteral(" - Corrections Made"));
    }
    // Leaving the printer dialog without a choice prints nothing, but corrections already made to
    // the query stay.
    if (!modPrinterSetup::ShowPrinterDialog(window(), 4))
        return;
    // Filled either by PrintPages or by a caught exception, so both kinds of failure end in the
    // one message below; an empty text means no message.
    QString error;
    try {
        QPrinter& printer = print::CurrentPrinter();
        const bool landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
        print::PrintDoc doc;
        // The orientation is set before the page size is read, since the font size and all
        // positions are worked out from that size.
        doc.SetOrientation(landscape ? 1 : 0);
        // Positions are in twips from the page's corner; the whole page is printable.
        const double width = doc.PageWidth();
        const double height = doc.PageHeight();
        constexpr double margin = 1440;
        const int size = QueryPrintFontSize(width, height, landscape);
        // Moves down by the text height of the font now set. The title's line is therefore ended
        // before the font goes back to the normal size.
        const auto endLine = [&doc] {
            doc.SetCurrentX(0);
            doc.SetCurrentY(doc.CurrentY() + doc.TextHeight());
        };
        doc.StartDoc();
        doc.SetFontSize(size);
        doc.SetFontBold(false);
        doc.SetFontUnderline(false);

        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
        // Placed by its width in the builder's own screen font.
        const double stampWidth = print::TextWidth(print::FontSpec{QStringLiteral("Arial"), 9}, stamp);
        doc.SetCurrentY(margin);
        doc.SetCurrentX(width - 2 * margin - stampWidth - 100);
        doc.PrintText(stamp);
        endLine();
        endLine();

        const QString title = builder + QStringLiteral(": ") + m_core->QueryName();
        doc.SetFontSize(1.5 * size);
        // Centres the title by half widths: on a page 12240 wide, a title 3001 wide starts at 6120
        // - 1500 = 4620.
        doc.SetCurrentX(std::floor(width / 2) - std::floor(doc.TextWidth(title) / 2));
        doc.PrintText(title);
        endLine();
        doc.SetFontSize(size);
        endLine();
        endLine();

        for (const QueryConditionPtr& c : m_core->Conditions()) {
            doc.SetCurrentX(margin);
            doc.PrintText(m_core->ConditionToDisplayString(*c));
            endLine();
            // Tested after a line is printed: on a page 15840 high, the new page starts once the
            // position has passed 14400.
            if (doc.CurrentY() > height - margin) {
                doc.NewPage();
                doc.SetCurrentX(margin);
                doc.SetCurrentY(margin);
            }
        }
        doc.EndDoc();
        print::PrintPages(doc, printer, 1, doc.PageCount(), &error);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    if (!error.isEmpty())
        Dialogs().MsgBox(error, vbOKOnly | vbExclamation, builder + QStringLiteral(" - Print Error"));
}
