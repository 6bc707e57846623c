// The table of contents that closes a certification printout: its sections in the order they
// were printed with their first pages, the pieces of equipment under their sections, and the
// unnumbered pages after "ALSO:".
#include "dictionary/clsDD_Dsp.h"
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "shared/modAdoUtilities.h"

#include <QDate>

using reportvalue::Text;

// Turns the rows of TmpIndex into the contents pages, or, where the profile has none, just moves
// the cursor. One loop carries y, the previous page type and the "ALSO:" flag from row to row: a
// new page type prints a section heading, and equipment rows print their own line beneath it. Rows
// must arrive grouped by page type, since a type is compared with the one just before it. TmpIndex
// has to be complete by now, and PrintFooterTableofContent finishes the last page.
void frmPrinter::Print1494IndexPage()
{
    print::PrintDoc& d = m_doc;
    const bool haveRow = CertificationRow && !CertificationRow->IsEOF() && !CertificationRow->IsBOF();
    const QString appSecurity = haveRow ? Text(CertificationRow->Fields(QStringLiteral("AppSecurity")).Value()) : QString();
    // Without a row the letter is empty, which ClassIndex turns into 1, unclassified.
    const int level = ClassIndex(appSecurity);
    const QString system = haveRow ? Text(CertificationRow->Fields(QStringLiteral("System")).Value()) : QString();
    // An estimate of the title's width from the bare system name: 30 characters give 110 * 50 =
    // 5500, so the title would start at (14000 - 5500) / 2 = 4250.
    const double width = 110.0 * (system.trimmed().size() + 20);

    RecordsetPtr rows = modAdoUtilities::NewRecordset();
    rows->Open(QStringLiteral("select * from TmpIndex"), m_connection, db::adOpenKeyset, db::adLockOptimistic,
               db::adCmdText);
    if (!m_profile->tableOfContents) {
        // No contents page: the printout only ends below its last line.
        if (!rows->IsEOF())
            d.SetCurrentY(m_profile->bottomLimit + 1);
        modAdoUtilities::ReleaseRecordset(rows);
        return;
    }
    if (!rows->IsEOF()) {
        // The index row holds the formatted system cut to its column; the heading prints it whole.
        QString title = Text(rows->Fields(QStringLiteral("SystemName")).Value());
        // A length of 105 or more is taken as a sign that the text was cut. The full name replaces
        // it only if it is longer and begins with the same text, so a differing name is never
        // swapped in.
        if (haveRow && m_dd && title.size() >= 105) {
            const QString whole = CStr(FormatField2(QStringLiteral("Certification"), QStringLiteral("System"),
                                                    m_dd->MakeSqlKey(QStringLiteral("Certification"), CertificationRow),
                                                    CertificationRow));
            if (whole.size() > title.size() && whole.startsWith(title))
                title = whole;
        }
        // One more than the limit tested in the loop, so the first row opens the first page and no
        // separate code is needed for it.
        double y = 13826;
        QString previous;
        bool also = false;
        auto at = [&](double x) { d.SetCurrentX(x); d.SetCurrentY(y); };
        for (; !rows->IsEOF(); rows->MoveNext()) {
            // Room is tested once per row, before anything of it is printed, so a heading and the
            // equipment line from the same row stay on one page.
            if (y > 13825) {
                d.NewPage();
                DrawPageBorder();
                PrintPageHeader(QStringLiteral("TOC"), level);
                d.SetFontBold(true);
                d.DrawLine(BorderLeft, 14225, BorderRight, 14225);
                d.SetFontSize(8);
                d.SetCurrentX(700);
                d.SetCurrentY(14200);
                d.PrintText(QStringLiteral("CLASSIFICATION"));
                d.SetFontSize(12);
                d.SetCurrentX(3500);
                d.SetCurrentY(14400);
                d.PrintText(ClassificationName(level));
                y = 1460;
                at(5000);
                d.PrintText(QStringLiteral("Table of Contents For"));
                y += 450;
                // A title too long for its line wraps, each line centred between the borders.
                if ((14000 - width) / 2 >= BorderLeft && (14000 - width) / 2 + d.TextWidth(title) <= BorderRight - 60) {
                    at((14000 - width) / 2);
                    d.PrintText(title);
                } else {
                    const double lineHeight = print::LineHeight(d.Font());
                    // The room is 400 less than the distance between the borders, which leaves at
                    // least 200 on both sides of a centred line.
                    const QStringList lines = LinesInRoom(title, BorderRight - BorderLeft - 400);
                    for (int i = 0; i < lines.size(); ++i) {
                        // The step comes before the second and later lines, so y ends on the last
                        // line and the gap below matches that of a title on one line.
                        if (i > 0)
                            y += lineHeight;
                        at((BorderLeft + BorderRight - d.TextWidth(lines[i])) / 2);
                        d.PrintText(lines[i]);
                    }
                }
                y += 450;
                d.SetFontSize(11);
                at(700);
                d.PrintText(QStringLiteral("Page"));
                at(1350);
                d.PrintText(QStringLiteral("Section/Report"));
                at(8000);
                d.PrintText(QStringLiteral("Equipment Highest Classification"));
                y += 225;
                d.DrawLine(BorderLeft, y, BorderRight, y);
                d.SetFontSize(10);
                d.SetFontBold(false);
            }
            const Variant pageTypeValue = rows->Fields(QStringLiteral("PageType")).Value();
            const QString pageType = Text(pageTypeValue);
            // A Null page number is read as 0, and a heading whose number is 0 prints without one.
            const qint32 pageNo = qint32(CLng(IsNull(rows->Fields(QStringLiteral("PageNo")).Value())
                                                  ? Variant(0)
                                                  : rows->Fields(QStringLiteral("PageNo")).Value()));
            const QString nomen = Text(rows->Fields(QStringLiteral("EqNomen")).Value());
            // A Null type starts no section. The previous type survives a page break, so a section
            // that runs on does not repeat its heading.
            if (!IsNull(pageTypeValue) && pageType.compare(previous, Qt::CaseInsensitive) != 0) {
                const QString trimmed = pageType.trimmed();
                // The flag stays set, so "ALSO:" appears once, before whichever of these three
                // sections comes first.
                if (!also && (trimmed == u"Certification of Spectrum Support Page" || trimmed == u"Status Log" ||
                              trimmed == u"Line Diagram")) {
                    y += 450;
                    at(700);
                    d.SetFontSize(12);
                    d.SetFontBold(true);
                    d.PrintText(QStringLiteral("ALSO:"));
                    d.SetFontSize(10);
                    d.SetFontBold(false);
                    also = true;
                }
                y += 450;
                // A row that names a piece of equipment leaves its number to the equipment line
                // below; printing it here too would show it twice.
                if (pageNo != 0 && nomen.trimmed().isEmpty()) {
                    at(700);
                    d.PrintText(QString::number(pageNo));
                }
                at(1350);
                d.PrintText(pageType);
                previous = pageType;
            }
            // An empty system name marks an equipment row. The same row may have printed its
            // section heading just above, so the first piece of equipment is not lost.
            if (Text(rows->Fields(QStringLiteral("SystemName")).Value()).isEmpty() &&
                !pageType.contains(QLatin1String("Full Record Print"), Qt::CaseInsensitive) &&
                !pageType.contains(QLatin1String("Summary"), Qt::CaseInsensitive)) {
                d.SetFontBold(false);
                y += 225;
                at(700);
                d.PrintText(QString::number(pageNo));
                at(1350);
                d.PrintText(nomen);
                at(9000);
                d.PrintText(Text(rows->Fields(QStringLiteral("EqClass")).Value()));
            }
        }
        d.SetCurrentY(y);
    }
    modAdoUtilities::ReleaseRecordset(rows);
    PrintFooterTableofContent();
}

void frmPrinter::PrintFooterTableofContent()
{
    print::PrintDoc& d = m_doc;
    d.SetCurrentX(5000);
    d.SetCurrentY(15200);
    d.SetFontBold(false);
    d.SetFontSize(6);
    d.PrintText(VersionText());
    // X alone is set: the date stays on whatever Y the version text left.
    d.SetCurrentX(7000);
    d.PrintText(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
}
