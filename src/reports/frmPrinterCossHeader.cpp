// The heading block of every support certificate page, laid out like the regulator's paper form:
// department lines, title, classification and control-number boxes, recipient agency, system and
// stage of review, and on the table's pages the Section 1 title with its column heads.
#include "reports/CertificationPrintLogic.h"
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "shared/modAdoUtilities.h"

using reportvalue::Blank;
using reportvalue::OpenRows;
using reportvalue::Text;

// Draws the certificate heading at fixed places and returns the y where the page's body can start.
// The loaded item info and the font are noted first and put back at the end, so it can be called
// in the middle of other printing. PageClassName, PageClassLevel and, with column heads, the
// column positions stay set for the code that prints the body. The last three arguments are flags,
// and continued and columnHeads matter only when section1 is set.
int frmPrinter::PrintCossHeader(int classLevel, int continued, int section1, int columnHeads)
{
    print::PrintDoc& d = m_doc;
    // Formatting the certification's fields needs its own item info, which displaces what the
    // caller had loaded; the name is kept for reloading it at the end.
    const QString noted = ItemInfoTable();
    if (noted.compare(QStringLiteral("Certification"), Qt::CaseInsensitive) != 0)
        LoadItemInfoForTable(QStringLiteral("Certification"));
    // Never marked below the highest class of the certification's fields.
    const int level = std::max(classLevel >= 2 && classLevel <= 4 ? classLevel : 1, HighLevel);
    // A classLevel of 7 counts as 1, so with HighLevel 2 the page is marked at 2. The level is
    // then read back from the name's first letter, which keeps the two in step as long as each
    // name begins with its level's letter.
    PageClassName = ClassificationName(level);
    PageClassLevel = ClassIndex(PageClassName.left(1));
    const QString fontName = d.FontName();
    const bool bold = d.FontBold();
    // Halves go to the even number, so a size of 10.5 is put back as 10.
    const double size = RoundHalfEven(d.FontSize());
    d.SetFontName(QStringLiteral("Arial"));
    auto text = [&](double x, double y, const QString& t, double points, bool b) {
        d.SetFontSize(points);
        d.SetFontBold(b);
        d.SetCurrentX(x);
        d.SetCurrentY(y);
        d.PrintText(t);
    };
    // The form's texts keep their places; one too wide for its box is set smaller to stay in it.
    auto boxed = [&](double x, double y, const QString& t, double points, bool b, double boxRight) {
        // The weight is set before the size is worked out, because bold text runs wider. For the
        // department line the room is 5800 - 60 - 2400 = 3340.
        d.SetFontBold(b);
        text(x, y, t, SizeToFit(t, points, boxRight - 60 - x), b);
    };
    text(700, 700, QStringLiteral("FORM DARE-44"), 7, false);
    boxed(2400, 700, QStringLiteral("DEPARTMENT OF RADIO AFFAIRS"), 10, true, 5800);
    text(700, 900, QStringLiteral("(3/91)"), 7, false);
    boxed(2325, 900, QStringLiteral("DARE SPECTRUM AND FREQUENCY"), 10, true, 5800);
    boxed(2150, 1100, QStringLiteral("ADMINISTRATION"), 10, true, 5800);
    boxed(800, 1400, QStringLiteral("CERTIFICATION OF SPECTRUM SUPPORT"), 11, true, 5800);
    text(6000, 700, QStringLiteral("Classification"), 10, false);
    boxed(6000, 1000, PageClassName, 11, true, 7800);
    text(7900, 700, QStringLiteral("Control Numbers"), 7, false);
    d.SetFontBold(false);
    const bool haveCert = CertificationRow && !CertificationRow->IsEOF() && !CertificationRow->IsBOF();
    if (haveCert)
        PrintControlNumbers(7850, 1000, QStringLiteral("Cert"), classLevel, QStringLiteral("Cert"));
    // Set again, since printing the control numbers may leave another font behind.
    d.SetFontName(QStringLiteral("Arial"));
    // The compliance form's heading has no frame lines and no system name.
    const bool framed = m_profile->certificateHeadingFramed;
    if (framed) {
        d.DrawLine(BorderLeft, 1700, BorderRight, 1700);
        d.DrawLine(5800, 1700, 5800, 600);
        d.DrawLine(7800, 1700, 7800, 600);
        d.DrawLine(BorderLeft, 1750, BorderRight, 1750);
    }
    // Kept for the two upright lines below, which can be drawn only once the bottom of this band
    // is known.
    const qint32 agencyTop = 1750;
    text(600, 1850, QStringLiteral("Recipient Agency"), 7, false);
    text(3000, 1850, QStringLiteral("System"), 7, false);
    text(9500, 1850, QStringLiteral("Stage of Review"), 7, false);

    qint32 y = 2150;
    d.SetFontSize(10);
    d.SetFontBold(false);
    if (haveCert) {
        const QString key = m_dd->MakeSqlKey(QStringLiteral("Certification"), CertificationRow);
        auto certText = [&](const char* field) {
            return CStr(FormatField2(QStringLiteral("Certification"), QLatin1String(field), key, CertificationRow));
        };
        const Variant agency = CertificationRow->Fields(QStringLiteral("Agency")).Value();
        if (!IsNull(agency)) {
            RecordsetPtr rows = OpenRows(QStringLiteral("select * from Agency where Agency = ") +
                                             modAdoUtilities::SqlLiteral(Variant(Text(agency))),
                                         m_connection, db::adLockReadOnly);
            // No match or several leave the agency's place empty rather than print a doubtful
            // name.
            if (rows->RecordCount() == 1) {
                // The agency's class marker; a value without one prints the name alone.
                const QString formattedAgency = certText("Agency");
                // "(C) ABC" is marked and yields "(C) " with its blank. The length test comes
                // first because at() must not reach past the end. The marker is the
                // certification's own, while the name comes from the Agency row.
                const bool marked = formattedAgency.size() >= 4 && formattedAgency.at(0) == u'(' &&
                                    formattedAgency.at(2) == u')';
                const QString marker = marked ? formattedAgency.left(4) : QString();
                const QString agencyKey = m_dd->MakeSqlKey(QStringLiteral("Agency"), rows);
                const bool named = !Blank(rows->Fields(QStringLiteral("PrintName")).Value());
                const QString name = CStr(FormatField2(QStringLiteral("Agency"),
                                                       named ? QStringLiteral("PrintName") : QStringLiteral("Agency"),
                                                       agencyKey, rows));
                // Formatting the Agency row may have loaded that table's item info; the system and
                // stage below need the certification's again.
                LoadItemInfoForTable(QStringLiteral("Certification"));
                text(800, 2150, marker + name, 10, false);
            }
            modAdoUtilities::ReleaseRecordset(rows);
        }
        if (framed && !Blank(CertificationRow->Fields(QStringLiteral("System")).Value())) {
            d.SetFontSize(10);
            // The name stays in its box, the one line the page's layout gives it: its class marker
            // at 3000, the name after it set smaller, or wrapped within the box, where it is long.
            const QString system = certText("System");
            const bool marked = certprint::HasClassMarker(system);
            // "(C) RADAR" prints its marker at 3000 and "RADAR" at 3300. With UnmarkedText the
            // marker is left out, but it is still cut from the name.
            if (marked && !UnmarkedText)
                text(3000, y, system.left(4), 10, false);
            d.SetFontSize(10);
            // The bottom of the box, y + 300, is where the lower frame line is drawn next.
            PrintFittedInBox(3300, y, (marked ? system.mid(4) : system).trimmed(), 9300, y + 300);
        }
        text(9500, y, certText("Stage"), 10, false);
    }
    // From 2150 the steps lead to 2450, 2500 and 2600. The steps are taken without the frame too,
    // so the body starts at the same height on both forms.
    y += 300;
    if (framed) {
        d.DrawLine(BorderLeft, y, BorderRight, y);
        d.DrawLine(2800, y, 2800, agencyTop);
        d.DrawLine(9300, y, 9300, agencyTop);
    }
    y += 50;
    if (framed)
        d.DrawLine(BorderLeft, y, BorderRight, y);
    y += 100;
    d.SetCurrentX(3000);
    if (section1) {
        text(3000, y, QStringLiteral("Section 1:  OPERATING CHARACTERISTICS FOR WHICH SUPPORT IS CERTIFIED") +
                          (continued ? QStringLiteral(" - cont.") : QString()),
             9, true);
        y += 410;
        d.DrawLine(BorderLeft, y, BorderRight, y);
        if (columnHeads) {
            // These are the upright lines of the table; the heads below start 50 to the right of
            // them, such as 4200 beside 4150. The body has to use the same positions.
            LineFreq = 4150;
            LineED = 6400;
            LinePower = 8050;
            LineSC = 9300;
            LineSL = 0;
            y = 3050;
            text(500, y, QStringLiteral("Transmitter Nomenclature/"), 8, false);
            text(4200, y, QStringLiteral("Frequency (") + UnitsHeader + u')', 8, false);
            text(6450, y, QStringLiteral("Emission"), 8, false);
            text(8100, y, QStringLiteral("Power"), 8, false);
            text(9350, y, QStringLiteral("Station Classes"), 8, false);
            AdvanceLine(y, QStringLiteral("Cert"), classLevel);
            text(500, y, QStringLiteral("Transmitter Station"), 8, false);
            text(6450, y, QStringLiteral("Designator"), 8, false);
            text(9350, y, QStringLiteral("(Stage 4)"), 8, false);
            AdvanceLine(y, QStringLiteral("Cert"), classLevel);
            d.DrawLine(BorderLeft, y, BorderRight, y);
        }
    }
    d.SetFontName(fontName);
    d.SetFontBold(bold);
    d.SetFontSize(size);
    // Asked anew, because the calls above may have changed the table. An empty name means nothing
    // was noted, and the certification's info then stays loaded.
    if (!noted.isEmpty() && noted.compare(ItemInfoTable(), Qt::CaseInsensitive) != 0)
        LoadItemInfoForTable(noted);
    // Done after the font is put back, so the cursor and the returned y agree.
    d.SetCurrentY(y);
    return y;
}
