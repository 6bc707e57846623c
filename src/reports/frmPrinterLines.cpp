// Moving down the page: the line advance with the page breaks of each page kind, the page frame,
// captions, and the closing note of a support-certificate table page.
#include "reports/ReportKinds.h"
#include "reports/frmPrinter.h"

#include <algorithm>
#include <utility>

using namespace reportkind;

namespace {

// Moves the print position down the page and, when a page is full or a break is forced, closes it
// and opens the next. AdvanceLine picks the rule by report kind, with bottom and line height from
// LimitsOf; certificate kinds run their own break sequence and the other breaks go through
// BreakPage. BreakPage records how many drawing operations a fresh page holds after its heading,
// and DropPageHoldingOnlyItsFrame later uses up that record to remove a page that gained nothing
// but lines.
struct KindLimits {
    int bottom;
    int lineHeight;
};

// The first matching list decides; a kind in none of them takes the bottom limit passed in, which
// AdvanceLine reads from the profile.
KindLimits LimitsOf(const QString& kind, int bottomLimit)
{
    if (IsAny(kind, {"KYE", "KYEOF", "KYERemark", "KYELoc", "DARE", "DAREOF", "DARELoc"}))
        return {13000, 225};
    if (IsAny(kind, {"FC", "FCOF", "FCRemark"}))
        return {11800, 225};
    if (IsAny(kind, {"Cert", "CertAM"}))
        return {12000, 200};
    if (IsAny(kind, {"Summary", "TX", "TxRemark", "TXOF", "RX", "RxRemark", "RXOF", "ANT", "AntRemark", "ANTOF"}))
        return {13600, 225};
    return {bottomLimit, 225};
}

// The caller's font survives every frame operation.
class FontKeeper {
public:
    // Size, bold and name are read here and written back in the destructor, so every early return
    // of AdvanceLine restores them; underline is not kept.
    explicit FontKeeper(print::PrintDoc& d)
        : m_d(d), m_size(RoundHalfEven(d.FontSize())), m_bold(d.FontBold()), m_name(d.FontName()) {}
    ~FontKeeper()
    {
        m_d.SetFontSize(m_size);
        m_d.SetFontBold(m_bold);
        m_d.SetFontName(m_name);
    }

private:
    print::PrintDoc& m_d;
    double m_size;
    bool m_bold;
    QString m_name;
};

} // namespace

// y is changed in place and also returned. Sens, Footer and Memo kinds just move down, even when
// forceBreak is set.
qint32 frmPrinter::AdvanceLine(qint32& y, const QString& kind, int /*classLevel*/, bool forceBreak)
{
    print::PrintDoc& d = m_doc;
    FontKeeper keep(d);
    if (Is(kind, "Sens")) {
        y += 100;
        return y;
    }
    const KindLimits lim = LimitsOf(kind, m_profile->bottomLimit);
    if (Is(kind, "CertAM") || Has(kind, "Cert")) {
        // The position is tested before it moves: Cert at 11900 goes on to 12100, and the next
        // call breaks. Other certificate kinds break only when forced.
        const bool due = forceBreak || (IsAny(kind, {"Cert", "CertAM"}) && y >= 12000);
        if (!due) {
            y += lim.lineHeight;
            return y;
        }
        if (Is(kind, "CertAM")) {
            // PrintContinuedNote ignores its argument and works from SaveMaxY, so this must be set
            // first.
            SaveMaxY = y;
            PrintContinuedNote(y);
        }
        d.SetCurrentY(d.CurrentY() + lim.lineHeight);
        d.SetCurrentX(4000);
        d.SetFontBold(false);
        d.SetFontSize(10);
        PrintFooter(QStringLiteral("Cert"), QString(), PageClassLevel, false);
        ++PageNumber;
        ANewPage = true;
        if (m_profile->certBreakStartsPage) {
            d.NewPage();
            DrawPageBorder();
        } else {
            SkipPageBorder();
        }
        d.SetCurrentY(PrintCossHeader(PageClassLevel, 0, 0, 0));
        // The caller goes on from a fixed position, whatever height the header returned for
        // CurrentY.
        y = PrintCertSecHeader ? 3200 : 2700;
        if (Is(kind, "CertLoc"))
            LoadItemInfoForTable(QStringLiteral("Location"));
        return y;
    }
    if (HasAny(kind, {"Antenna", "Receiver", "Transmitter", "Security", "Summary", "Compliance", "Detail", "Remark"})) {
        // Here the next line must still fit: with bottom 13600 and height 225, y 13375 moves to
        // 13600, while 13376 breaks.
        if (!(y + lim.lineHeight > lim.bottom || forceBreak)) {
            y += lim.lineHeight;
            return y;
        }
        y = BreakPage(kind, kind);
        ANewPage = true;
        if (ContinuationMark) {
            d.SetCurrentX(500);
            d.SetCurrentY(y);
            d.PrintText(QStringLiteral("(Cont.)"));
            if (!forceBreak)
                d.SetCurrentY(d.CurrentY() + lim.lineHeight);
        }
        // Dividers drawn from SectionTopY must start on the new page, not at the old page's
        // position.
        SectionTopY = y;
        return y;
    }
    if (Is(kind, "Footer") || Has(kind, "Memo")) {
        y += lim.lineHeight;
        return y;
    }
    if (y > lim.bottom || forceBreak) {
        BreakPage(kind, kind);
        ANewPage = true;
        y = IsAny(kind, {"DARE", "DARELoc", "KYE", "KYELoc", "FC"}) ? 1800 : 1500;
        return y;
    }
    if (Has(kind, "OF") || Has(kind, "DARE") || Is(kind, "FC") || Is(kind, "KYE"))
        y += lim.lineHeight;
    return y;
}

qint32 frmPrinter::BreakPage(const QString& footerKind, const QString& headerKind, bool withFooter)
{
    // A page that already has its footer does not get a second one.
    if (withFooter && FooterDrawnOnPage != m_doc.CurrentPage())
        PrintFooter(footerKind, QString(), PageClassLevel, false);
    if (!m_profile->StartsPage(headerKind)) {
        SkipPageBorder();
        m_brokenPage = {};
        return PrintPageHeader(headerKind, PageClassLevel);
    }
    m_doc.NewPage();
    DrawPageBorder();
    // Taken before the header prints, so that dropping the page can put back the number from
    // before it.
    const int pageNumber = PageNumber;
    const qint32 y = PrintPageHeader(headerKind, PageClassLevel);
    m_brokenPage = {m_doc.CurrentPage(), m_doc.Page(m_doc.CurrentPage()).ops.size(), pageNumber};
    return y;
}

bool frmPrinter::DropPageHoldingOnlyItsFrame()
{
    // The record is cleared whatever the outcome, so one break can lead to at most one drop.
    const BrokenPage broken = std::exchange(m_brokenPage, BrokenPage{});
    const int page = m_doc.CurrentPage();
    if (page == 0 || broken.page != page || page != m_doc.PageCount() || broken.ops == 0)
        return false;
    // A rule drawn under the heading (a row's closing line) shows nothing either.
    const std::vector<print::PrintOp>& ops = m_doc.Page(page).ops;
    // The size test comes first because it keeps the start of the search within the list. With 40
    // operations recorded and 42 present, the page goes only if the last two are lines.
    if (ops.size() < broken.ops || std::any_of(ops.begin() + std::ptrdiff_t(broken.ops), ops.end(), [](const print::PrintOp& op) {
            return op.kind != print::PrintOp::Line;
        }))
        return false;
    if (!m_doc.DropLastPage())
        return false;
    PageNumber = broken.pageNumber;
    return true;
}

void frmPrinter::DrawPageBorder()
{
    print::PrintDoc& d = m_doc;
    d.SetFontBold(true);
    d.DrawLine(BorderLeft, 600, BorderLeft, 14900);
    d.DrawLine(BorderLeft, 600, BorderRight, 600);
    d.DrawLine(BorderRight, 600, BorderRight, 14900);
    d.DrawLine(BorderLeft, 14900, BorderRight, 14900);
    d.SetFontBold(false);
}

void frmPrinter::PrintLabel(qint32 x, qint32 y, qint32 tabX, const QString& caption, bool bold, bool underline,
                            int fontSize)
{
    print::PrintDoc& d = m_doc;
    d.SetCurrentX(x);
    d.SetCurrentY(y);
    d.SetFontSize(fontSize);
    d.SetFontBold(bold);
    d.SetFontUnderline(underline);
    d.PrintText(caption);
    d.SetFontUnderline(false);
    // A tabX of 0 prints the caption without a colon.
    if (tabX > 0) {
        // A caption that reaches past the colon's place keeps it behind its last word.
        d.SetCurrentX(std::max<double>(tabX, d.CurrentX()));
        d.PrintText(QStringLiteral(" :"));
    }
    d.SetFontBold(false);
}

void frmPrinter::PrintContinuedNote(qint32 /*y*/)
{
    print::PrintDoc& d = m_doc;
    d.SetFontBold(false);
    // With SaveMaxY at 12000 the note stands at 12300, and the column lines run from there up to
    // 3025.
    const qint32 noteY = SaveMaxY + 300;
    d.SetCurrentX(4000);
    d.SetCurrentY(noteY);
    d.PrintText(QStringLiteral("(Continued on next page)"));
    for (qint32 x : {LineTXNomen, LineFreq, LineED, LinePower, LineSC, LineSL})
        if (x > 0)   // a position of 0 names no column on this page
            d.DrawLine(x, noteY, x, 3025);
    d.DrawLine(BorderLeft, noteY, BorderRight, noteY);
}
