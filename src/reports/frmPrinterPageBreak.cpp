// The page-break check before a block of lines, the centred section titles, and the small
// drawing steps the certification sections share.
#include "reports/CertificationPrintLogic.h"
#include "reports/frmPrinter.h"

// Handles the break to a new page and gathers small drawing helpers. CheckPageBreak leaves the
// page alone while the block fits; otherwise it prints the footer, opens the page and prints the
// header, as PageBreakAt does without a test. Its y comes by value, so a caller has to go on from
// the returned one, and ANewPage tells whether a break happened.
qint32 frmPrinter::CheckPageBreak(qint32 y, int classIndex, int lineCount, const QString& kind)
{
    if (certprint::FitsOnPage(y, lineCount, m_profile->bottomLimit)) {
        ANewPage = false;
        return y;
    }
    PrintFooter(kind, QString(), classIndex, false);
    if (m_profile->StartsPage(kind)) {
        m_doc.NewPage();
        DrawPageBorder();
    } else {
        SkipPageBorder();
    }
    PrintPageHeader(kind, classIndex);
    qint32 next = qint32(m_doc.CurrentY());
    AdvanceLine(next, kind, classIndex, false);
    m_doc.SetCurrentY(next);
    ANewPage = true;
    return qint32(m_doc.CurrentY());
}

void frmPrinter::PrintCenteredTitle(qint32 width, qint32 y, int fontSize, const QString& text)
{
    print::PrintDoc& d = m_doc;
    d.SetFontName(QStringLiteral("Arial"));
    d.SetFontSize(fontSize);
    d.SetFontBold(true);
    d.SetCurrentX(certprint::CenteredTitleX(width, text));
    d.SetCurrentY(y);
    d.PrintText(text);
    // The size goes back to 10 but bold stays on, so plain text printed next has to switch it off.
    d.SetFontSize(10);
}

void frmPrinter::PageBreakAt(qint32& y, const QString& kind, int level)
{
    PrintFooter(kind, QString(), level, false);
    if (m_profile->StartsPage(kind)) {
        m_doc.NewPage();
        DrawPageBorder();
    } else {
        SkipPageBorder();
    }
    PrintPageHeader(kind, level);
    // Unlike CheckPageBreak, this takes the position as the header left it, without a further
    // AdvanceLine.
    y = qint32(m_doc.CurrentY());
}

qint32 frmPrinter::Memo(qint32 y, qint32 x, const QString& text, int width, int classIndex, qint32 captionX,
                        const QString& caption, bool captionLine, const QString& kind, bool bold, bool underline,
                        int maxLines)
{
    QString value = text, cap = caption, k = kind;
    int level = classIndex;
    return PrintMemoField(y, x, value, width, level, captionX, 0, cap, underline, captionLine, k, bold, maxLines);
}

void frmPrinter::Rule(qint32 y)
{
    m_doc.DrawLine(BorderLeft, y, BorderRight, y);
}

QString frmPrinter::UnmarkedValue(const QString& table, const QString& column, const QString& sqlKey,
                                  const RecordsetPtr& row)
{
    // The separator keeps the parts apart, so "AB" + "C" and "A" + "BC" give different keys. Rows
    // with the same raw value in a column share one entry, whatever their sqlKey.
    const QString cacheKey = table + u'\x1f' + column + u'\x1f' + CStr(row->Fields(column).Value());
    const auto it = m_printCache.constFind(cacheKey);
    if (it != m_printCache.constEnd())
        return it.value();
    const QString text = certprint::WithoutClassMarker(CStr(FormatField2(table, column, sqlKey, row)));
    m_printCache.insert(cacheKey, text);
    return text;
}
