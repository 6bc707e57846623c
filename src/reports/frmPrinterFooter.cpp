// The foot of every page: classification, downgrading instructions with the declassification
// lines, application number, form designation and the program's version and date.
#include "reports/ReportKinds.h"
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

#include <QCoreApplication>
#include <QDate>

using namespace reportkind;

using reportvalue::Blank;
using reportvalue::Text;

namespace {

// Gives a blank value as an empty text, so callers can append it without a test of their own.
// Other values become eight digits, year first.
QString Ymd(const Variant& v)
{
    return Blank(v) ? QString() : CDate(v).toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

QString frmPrinter::FormDesignation()
{
    return QStringLiteral("EQUIPMENT APPLICATION FORM (EDITION 2005)");
}

QString frmPrinter::FormStockNumber()
{
    return QStringLiteral("STOCK NO. KAVLO-EAF-01");
}

// Needs three parts and fills what is lacking: a two-part version ends in rev 0, and with no
// version set the text reads 1.0 rev 0. Parts after the third are not printed.
QString frmPrinter::VersionText()
{
    // Skipping empty parts makes an empty version an empty list; otherwise it would hold one empty
    // entry and the test below would not catch it.
    QStringList v = QCoreApplication::applicationVersion().split(u'.', Qt::SkipEmptyParts);
    if (v.isEmpty())
        v.append(QStringLiteral("1"));
    while (v.size() < 3)
        v.append(QStringLiteral("0"));
    return QStringLiteral("KAVLO ver. ") + v[0] + u'.' + v[1] + QStringLiteral(" rev ") + v[2];
}

// Empty when there is no current certification row or its number is blank, so callers print the
// result without checking.
QString frmPrinter::ApplicationNumber()
{
    if (!CertificationRow || CertificationRow->IsEOF() || CertificationRow->IsBOF())
        return {};
    const Variant num = CertificationRow->Fields(QStringLiteral("CoordinationNum")).Value();
    if (Blank(num))
        return {};
    const QString id = Text(CertificationRow->Fields(QStringLiteral("CoordinationID")).Value());
    // This series is matched in any case but printed in one spelling, and blanks before the number
    // are cut: "j/f 12" with " 345" gives "J/F 12/345".
    if (id.compare(QStringLiteral("J/F 12"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("J/F 12/") + LTrim(CStr(num));
    return JoinWithSlash(id, CStr(num));
}

// Draws the foot on the current page and may then add continuation pages, so the document can
// stand on a later page on return. The application number and class name printed come from
// CertificationRow and PageClassName, not from the arguments. Bold, size and italic are put back
// at the end; the font name stays Arial.
void frmPrinter::PrintFooter(const QString& kindIn, const QString& /*applicationNumber*/, int /*classIndex*/,
                             bool isApplicationForm)
{
    print::PrintDoc& d = m_doc;
    // Notes which page has its foot; ContinueDeclassificationBlock does the same for the pages it
    // adds.
    FooterDrawnOnPage = d.CurrentPage();
    const QString kind = kindIn.isEmpty() ? m_logicalRecordName : kindIn;
    d.SetFontName(QStringLiteral("Arial"));
    const bool bold = d.FontBold();
    // The rounded size is what gets restored: a caller at 8.5 comes back to 8, and one at 9.5 to
    // 10.
    const double size = RoundHalfEven(d.FontSize());
    const bool italic = d.FontItalic();
    const bool equipment = IsAny(m_logicalRecordName, {"Antenna", "Receiver", "Transmitter"});
    auto at = [&](double x, double y) { d.SetCurrentX(x); d.SetCurrentY(y); };
    // Cleared first, because many kinds print no declassification lines and would otherwise
    // continue those left by an earlier page.
    m_declassificationRest = {};

    if (Has(kind, "Cert") && m_profile->footerCertLine)
        d.DrawLine(8000, 12800, 8000, 14400);
    const bool classificationFooter = m_profile->footerClassificationEveryKind || Is(kind, "Compliance");
    // These kinds get the large ruled box; the plain classification footer is only considered for
    // the others, so the two never share a page.
    if (HasAny(kind, {"Security", "DARE", "KYE", "FC"})) {
        d.SetFontSize(8);
        d.SetCurrentY(13400);
        d.DrawLine(440, 13400, 11810, 13400);
        d.SetFontBold(true);
        at(490, d.CurrentY() + 50);
        d.PrintText(QStringLiteral("DOWNGRADING INSTRUCTIONS"));
        d.SetCurrentY(d.CurrentY() + 300);
        // Only a certification record fills the left part of the box. The limits are the vertical
        // rule at x 8900 and the foot of the box at y 14900.
        if (Is(m_logicalRecordName, "Certification"))
            PrintDeclassificationBlock(8900, 14900);
        d.DrawLine(8900, 13400, 8900, 14900);
        d.DrawLine(8900, 14100, 11810, 14100);
        at(9500, 13600);
        d.SetFontBold(true);
        // Equipment records leave this place in the box empty.
        if (!equipment)
            d.PrintText(ApplicationNumber());
        at(9000, 14200);
        d.SetFontSize(8);
        d.SetFontBold(true);
        d.PrintText(QStringLiteral("CLASSIFICATION"));
        at(9500, 14450);
        d.SetFontSize(12);
        d.PrintText(PageClassName);
        at(440, 15000);
        d.SetFontSize(8);
        if ((Has(kind, "DARE") && m_profile->footerDareDesignation) || isApplicationForm) {
            d.PrintText(FormDesignation());
            d.SetCurrentX(5000);
            d.PrintText(FormStockNumber());
        }
    } else if (classificationFooter) {
        PrintClassificationFooter(kind);
    }
    // Runs after either branch above, so a certificate page can carry the classification footer
    // and, over it, its own downgrading block.
    if (Has(kind, "Cert")) {
        PrintCertDowngradingBlock();
        at(8200, 14500);
        d.SetFontSize(8);
        PrintDistributionBlock();
    }
    at(700, 14900);
    d.SetFontSize(8);
    // PrintEquipmentPage passes the table's name as the kind, and the Antenna test keeps such
    // pages from getting the form designation.
    if (HasAny(kind, {"AntRemark", "RxRemark", "TxRemark", "ANT", "RX", "TX"}) && !Is(kind, "Antenna") &&
        m_profile->footerFormDesignation) {
        d.PrintText(FormDesignation());
        d.SetCurrentX(5000);
        d.PrintText(FormStockNumber());
    } else {
        d.SetCurrentX(5000);
    }
    // Must come before any continuation, which leaves this page for good.
    PrintVersionLine();
    // Declassification lines the box could not hold follow on pages of their own.
    if (m_declassificationRest.Pending())
        ContinueDeclassificationBlock();
    // Restored last, since the continuation pages change the font too.
    d.SetFontBold(bold);
    d.SetFontSize(size);
    d.SetFontItalic(italic);
}

// An empty kind, as continuation pages pass, gives the bold label in capitals and no application
// number.
void frmPrinter::PrintClassificationFooter(const QString& kind)
{
    print::PrintDoc& d = m_doc;
    auto at = [&](double x, double y) { d.SetCurrentX(x); d.SetCurrentY(y); };
    d.SetFontSize(8);
    d.DrawLine(415, 14400, 11825, 14400);
    d.DrawLine(8000, 14400, 8000, 14900);
    const bool cert = Has(kind, "Cert");
    d.SetFontBold(!cert);
    at(700, 14400);
    d.PrintText(cert ? QStringLiteral("Classification") : QStringLiteral("CLASSIFICATION"));
    // The shorter name starts further right, so that names of different length sit about the
    // middle of the box. For a name not listed, x stays where the label left it.
    if (PageClassName == u"UNCLASSIFIED" || PageClassName == u"CONFIDENTIAL")
        d.SetCurrentX(3300);
    else if (PageClassName == u"SECRET")
        d.SetCurrentX(3750);
    d.SetCurrentY(14550);
    d.SetFontSize(12);
    d.SetFontBold(true);
    d.PrintText(PageClassName);
    if (IsAny(kind, {"TXOF", "TX", "RX", "RXOF", "ANT", "ANTOF"}) && m_profile->footerFormApplicationNumber) {
        at(10000, 14500);
        d.SetFontSize(8);
        d.PrintText(ApplicationNumber());
    }
}

// Leaves the font at size 6 and not bold; callers set or restore their own afterwards.
void frmPrinter::PrintVersionLine()
{
    print::PrintDoc& d = m_doc;
    d.SetCurrentX(5000);
    d.SetCurrentY(15200);
    d.SetFontBold(false);
    d.SetFontSize(6);
    d.PrintText(VersionText());
    // Only x is set again: version and date share one line because PrintText leaves y alone.
    d.SetCurrentX(7000);
    d.PrintText(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
}

// Opens the ruled area from y 12800 down to 14400, where the classification footer's line lies.
void frmPrinter::PrintCertDowngradingBlock()
{
    print::PrintDoc& d = m_doc;
    d.SetCurrentX(500);
    d.SetCurrentY(12800);
    d.DrawLine(415, 12800, 11825, 12800);
    d.SetFontBold(false);
    d.SetFontSize(8);
    d.PrintText(QStringLiteral("Downgrading Instructions"));
    d.SetCurrentY(d.CurrentY() + 200);
    // Above the line of the classification footer.
    PrintDeclassificationBlock(8000, 14400);
}

namespace {

// Used both to test for room and to move down, so the two agree.
constexpr double DeclassificationLineHeight = 200;

// Lays the lines out from the rest's place and the current y, 200 twips apart: a line's first part
// at x 700 as it stands, its wrapped and continued parts at x 900 without the blanks around them,
// all left of `right` less 60; an empty line only moves down. With a `bottom` above 0 a line is
// printed only while it ends above it, and when the lines do not all fit the last line that does
// says so; the rest is left where the lines stopped.
void LayDeclassificationLines(print::PrintDoc& d, const QStringList& lines, const QList<bool>& continued,
                              qsizetype& line, qsizetype& from, double right, double bottom)
{
    while (line < lines.size()) {
        const QString& text = lines.at(line);
        // The first part keeps its leading blanks; later parts and the trailing blanks do not show.
        qsizetype trimmed = text.size();
        // Finds where the visible text ends, so that trailing blanks alone never cause a further
        // wrapped line.
        while (trimmed > 0 && text.at(trimmed - 1).isSpace())
            --trimmed;
        // True in two cases: the layout resumes inside a line, or the line is a later piece of a
        // text that was typed with line breaks.
        const bool wrapped = from > 0 || continued.value(line);
        qsizetype start = from;
        const qsizetype stop = wrapped ? trimmed : text.size();
        if (wrapped)
            while (start < stop && text.at(start).isSpace())
                ++start;
        const double x = wrapped ? 900 : 700;
        // Measured from x to 60 short of the right limit. An empty line gives 0, so nothing is
        // printed but y still moves down.
        const qsizetype length =
            start < stop ? frmPrinter::FittingLength(d, QStringView(text).mid(start, stop - start), right - 60 - x) : 0;
        // Where the lines go on after this one.
        qsizetype nextLine = line, nextFrom = start + length;
        {
            // Looks past the blanks after this part. If only blanks are left the line counts as
            // done: "abc   " printed up to the c goes straight to the next line.
            qsizetype after = nextFrom;
            while (after < trimmed && text.at(after).isSpace())
                ++after;
            if (after >= trimmed) {
                nextLine = line + 1;
                nextFrom = 0;
            }
        }
        const bool more = nextLine < lines.size();
        if (bottom > 0) {
            // Returns with line and from untouched, so the next page starts with exactly this
            // part.
            if (d.CurrentY() + DeclassificationLineHeight > bottom)
                return;   // no room at all
            // With bottom 14400 and y 14200 one line still fits. If it is the last it is printed;
            // if more follow, two lines would end at 14600, so the note takes this place and the
            // line moves to the next page.
            if (more && d.CurrentY() + 2 * DeclassificationLineHeight > bottom) {
                d.SetCurrentX(700);
                d.PrintText(QStringLiteral("(Continued on next page)"));
                d.SetCurrentY(d.CurrentY() + DeclassificationLineHeight);
                // Resumes behind the leading blanks already skipped; line stays as it is because
                // this part was not printed.
                from = start;
                return;
            }
        }
        if (length > 0) {
            d.SetCurrentX(x);
            d.PrintText(text.mid(start, length));
        }
        d.SetCurrentY(d.CurrentY() + DeclassificationLineHeight);
        // The position moves on only after the part is printed. Both are the caller's variables,
        // which is how the rest is handed over.
        line = nextLine;
        from = nextFrom;
    }
}

} // namespace

// Collects the texts first, then lays out as many as fit from the current y. What is left goes
// into m_declassificationRest, which PrintFooter checks once the page is finished.
void frmPrinter::PrintDeclassificationBlock(double right, double bottom)
{
    print::PrintDoc& d = m_doc;
    // Kept so that the item information can be loaded again at the end if the table in force has
    // changed meanwhile.
    const QString tableBefore = m_itemInfoTable;
    // Label and value in the current font, not bold.
    d.SetFontBold(false);
    QStringList lines;
    const RecordsetPtr& c = CertificationRow;
    if (c && !c->IsEOF() && !c->IsBOF()) {
        auto f = [&](const char* name) { return c->Fields(QString::fromLatin1(name)).Value(); };
        // Without instructions neither date nor comment is printed. With them a declassification
        // date wins: it replaces the instruction text, the extended date and the comment.
        if (!Blank(f("DeclassInstructions"))) {
            if (!Blank(f("DeclassDate"))) {
                lines << QStringLiteral("Declassify On: ") + Ymd(f("DeclassDate"));
            } else {
                QString s = QStringLiteral("Declassify On: ") + Text(f("DeclassInstructions"));
                if (!IsNull(f("ExtendClassDate")) && !IsEmpty(f("ExtendClassDate")))
                    s += QStringLiteral(", ") + Ymd(f("ExtendClassDate"));
                lines << s;
                if (!IsNull(f("DIComment")) && !IsEmpty(f("DIComment")))
                    lines << QStringLiteral("Declassification Instruction Comment: ") + Text(f("DIComment"));
            }
        }
        if (m_connection) {
            RecordsetPtr dcs = std::make_shared<db::Recordset>();
            // A client-side static cursor knows its row count before it is walked, which the
            // heading for several sources needs.
            dcs->SetCursorLocation(db::adUseClient);
            dcs->Open(QStringLiteral("select * from CertificationDCS where CertificationID = ") +
                          modAdoUtilities::SqlLiteral(f("CertificationID")),
                      m_connection, db::adOpenStatic, db::adLockReadOnly, db::adCmdText);
            // The heading comes on top of the single entries: three sources give four lines, one
            // source gives one.
            if (dcs->RecordCount() > 1)
                lines << QStringLiteral("Derived From : ") + QStringLiteral("Multiple Sources");
            // A source without a date or an organisation prints those parts empty.
            for (; !dcs->IsEOF(); dcs->MoveNext())
                lines << QStringLiteral("Derived From : ") + Ymd(dcs->Fields(QStringLiteral("DCSDate")).Value()) +
                             QStringLiteral(", ") + Text(dcs->Fields(QStringLiteral("DCSTitle")).Value()).trimmed() +
                             QStringLiteral(", ") +
                             Text(dcs->Fields(QStringLiteral("DCSOrganization")).Value()).trimmed();
            modAdoUtilities::ReleaseRecordset(dcs);
        }
        if (!Text(f("OrigClassAuthor")).isEmpty()) {
            QString s = QStringLiteral("Classified By: ") + Text(f("OrigClassAuthor"));
            if (!Text(f("ReasonforClass")).isEmpty())
                s += QStringLiteral(", ") + Text(f("ReasonforClass"));
            lines << s;
        }
        if (!Blank(f("DowngradeDate")))
            lines << QStringLiteral("Downgrade To: ") + Text(f("DowngradeLevel")) + QStringLiteral(", ") +
                         Ymd(f("DowngradeDate"));
        // The empty entry sets this instruction off by one blank line.
        if (!Text(f("SpHandCode")).isEmpty())
            lines << QString() << QStringLiteral("Special Handling Instruction : ") + Text(f("SpHandCode"));
    }
    // A text typed over several lines prints them as lines of their own, never glued together.
    DeclassificationRest rest;
    // Each entry is cut at line feeds, carriage returns and pairs of both. "A", a pair, then "B"
    // gives two lines: A at x 700, and B marked as continued, so at x 900.
    for (const QString& entry : std::as_const(lines)) {
        bool first = true;
        for (QStringView part : QStringView(entry).split(u'\n')) {
            if (part.endsWith(u'\r'))
                part.chop(1);
            for (QStringView piece : part.split(u'\r')) {
                rest.lines << piece.toString();
                rest.continued << !first;
                first = false;
            }
        }
    }
    LayDeclassificationLines(d, rest.lines, rest.continued, rest.line, rest.from, right, bottom);
    // Stored even when everything fitted; Pending is then what tells PrintFooter that no page has
    // to follow.
    m_declassificationRest = rest;
    if (m_itemInfoTable.compare(tableBefore, Qt::CaseInsensitive) != 0)
        LoadItemInfoForTable(tableBefore);
}

// Draws the feet of its pages piece by piece and not through PrintFooter, which would clear the
// rest and could start this routine again.
void frmPrinter::ContinueDeclassificationBlock()
{
    print::PrintDoc& d = m_doc;
    // Works on a copy and empties the member, so no later footer finds lines that were already
    // dealt with here.
    DeclassificationRest rest = m_declassificationRest;
    m_declassificationRest = {};
    while (rest.Pending()) {
        // A page of its own, framed and classified as the page it continues, counted as a page.
        d.NewPage();
        DrawPageBorder();
        ++PageNumber;
        d.SetFontName(QStringLiteral("Arial"));
        d.SetFontBold(true);
        d.SetFontSize(8);
        d.SetCurrentX(700);
        d.SetCurrentY(700);
        d.PrintText(QStringLiteral("CLASSIFICATION"));
        d.SetCurrentX(2200);
        d.SetFontSize(12);
        d.PrintText(PageClassName);
        d.DrawLine(BorderLeft, 1000, BorderRight, 1000);
        d.SetFontSize(8);
        d.SetCurrentX(490);
        d.SetCurrentY(1100);
        d.PrintText(QStringLiteral("DOWNGRADING INSTRUCTIONS (continued)"));
        d.SetFontBold(false);
        d.SetCurrentY(1400);
        // Remembered to see whether the page took anything; without that check the loop might add
        // pages without end.
        const qsizetype lineBefore = rest.line, fromBefore = rest.from;
        LayDeclassificationLines(d, rest.lines, rest.continued, rest.line, rest.from, BorderRight, 14400);
        PrintClassificationFooter(QString());
        PrintVersionLine();
        FooterDrawnOnPage = d.CurrentPage();
        // A page that took nothing would be followed by another like it.
        if (rest.line == lineBefore && rest.from == fromBefore)
            break;
    }
}

// Called with the pen at the distribution line. The page number goes 600 above it, then position
// and size are put back for the line itself.
void frmPrinter::PrintDistributionBlock()
{
    print::PrintDoc& d = m_doc;
    // Counts calls, so it must run exactly once for each certificate page.
    ++CertificatePageNumber;
    const double x = d.CurrentX(), y = d.CurrentY(), size = d.FontSize();
    d.SetCurrentX(9500);
    d.SetCurrentY(y - 600);
    d.SetFontSize(10);
    d.SetFontBold(false);
    d.PrintText(QStringLiteral("Page ") + QString::number(CertificatePageNumber));
    d.SetCurrentX(x);
    d.SetCurrentY(y);
    d.SetFontSize(size);
    // The blanks at the end separate EPS when it is added; without it, trimming removes them and
    // the list ends in FAS.
    QString list = QStringLiteral("  IRAC  SPS  FAS  ");
    if (CertificationRow && !CertificationRow->IsEOF() && !CertificationRow->IsBOF() &&
        !IsNull(CertificationRow->Fields(QStringLiteral("EpsNum")).Value()))
        list += QStringLiteral("EPS");
    d.PrintText(QStringLiteral("Distribution ") + list.trimmed());
    d.SetFontBold(false);
}
