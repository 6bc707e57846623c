// The top block of every page but the security summary: title block or classification box,
// page number, the page kind's title and the closing rule.
#include "reports/ReportKinds.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "shared/Utilities.h"

#include <algorithm>

using namespace reportkind;

namespace {

// Builds the top of a page at fixed positions and returns the y where the body may start.
// PrintPageHeader first settles the page's classification, because the blocks print PageClassName,
// then picks a block and a title by page kind. When the profile asks for the compliance header it
// hands that work to CompliancePageHeader, which shares the same two blocks. Steps are taken from
// the document's current y, so the order of calls decides where the page number, title and closing
// rule land. PageNumber, HeaderGrowth and the page class are members that outlast the call, so a
// second call for the same page would count it twice.
Variant CertValue(const RecordsetPtr& row, const char* field)
{
    // A missing row, or one standing before or after its records, reads as Empty, so the callers'
    // NullOrEmpty test covers it together with a blank field.
    if (!row || row->IsEOF() || row->IsBOF())
        return Empty();
    return row->Fields(QString::fromLatin1(field)).Value();
}

// An empty string does not count here. That is why the preparation date is also trimmed and tested
// below.
bool NullOrEmpty(const Variant& v)
{
    return IsNull(v) || IsEmpty(v);
}

} // namespace

// Relies on the caller having put the position at x 700, y 600 with bold Arial. The first line
// therefore starts at y 700 and needs no x of its own, while the second sets x back to 700.
void frmPrinter::PrintHeaderGeneralBlock(const QString& kind)
{
    print::PrintDoc& d = m_doc;
    // The callers send DARE and FC here, so whatever is not DARE gets the foreign wording.
    const bool dare = Is(kind, "DARE");
    d.SetFontSize(10);
    d.SetCurrentY(d.CurrentY() + 100);
    d.PrintText(dare ? QStringLiteral("APPLICATION FOR") : QStringLiteral("APPLICATION FOR FOREIGN"));
    d.SetCurrentY(d.CurrentY() + 200);
    d.SetCurrentX(700);
    d.PrintText(dare ? QStringLiteral("SPECTRUM REVIEW") : QStringLiteral("SPECTRUM SUPPORT"));
    // These two verticals and the rule at 1300 close the classification cell, 3900 to 9900 wide.
    // The text in it is set from x 4000 and y 700, whatever the left cell used.
    d.DrawLine(3900, 600, 3900, 1300);
    d.DrawLine(9900, 600, 9900, 1300);
    d.SetCurrentX(4000);
    d.SetCurrentY(700);
    d.SetFontSize(8);
    d.PrintText(QStringLiteral("CLASSIFICATION"));
    d.SetCurrentY(d.CurrentY() + 200);
    d.SetCurrentX(4700);
    d.SetFontSize(12);
    d.PrintText(PageClassName);
    d.DrawLine(BorderLeft, 1300, BorderRight, 1300);
}

// Same starting position as the general block, but with cells for the date and the coordination
// number. withDate false leaves the date cell with its caption alone, which is how the compliance
// header calls it.
void frmPrinter::PrintHeaderKyeBlock(bool withDate)
{
    print::PrintDoc& d = m_doc;
    d.SetFontSize(10);
    d.SetCurrentY(d.CurrentY() + 100);
    d.PrintText(QStringLiteral("APPLICATION FOR EQUIPMENT"));
    d.SetCurrentY(d.CurrentY() + 200);
    d.SetCurrentX(700);
    d.PrintText(QStringLiteral("FREQUENCY ALLOCATION"));
    // The verticals give a classification cell from 3900 to 7400, a date cell from 7400 to 9000
    // and a right-hand cell. The line at 950 halves the last one: coordination number above, page
    // number below.
    for (double x : {3900.0, 7400.0, 9000.0})
        d.DrawLine(x, 600, x, 1300);
    d.DrawLine(9000, 950, BorderRight, 950);
    d.SetCurrentX(4000);
    d.SetCurrentY(700);
    d.SetFontSize(8);
    d.PrintText(QStringLiteral("CLASSIFICATION"));
    d.SetCurrentX(7500);
    d.PrintText(QStringLiteral("DATE"));
    d.SetCurrentY(d.CurrentY() + 200);
    d.SetCurrentX(4700);
    d.SetFontBold(true);
    d.SetFontSize(12);
    d.PrintText(PageClassName);
    d.SetCurrentX(7600);
    d.SetFontSize(8);
    LoadItemInfoForTable(QStringLiteral("Certification"));
    const Variant prepared = CertValue(CertificationRow, "DateOfPreparation");
    // Bold goes off for the date value and is turned on again below for the coordination number.
    if (withDate && !NullOrEmpty(prepared) && !CStr(prepared).trimmed().isEmpty()) {
        d.SetFontBold(false);
        // Formatted with the certification's own key, so the date's class is found.
        const QString key = m_dd ? m_dd->MakeSqlKey(QStringLiteral("Certification"), CertificationRow) : QString();
        QString text;
        FormatField2(QStringLiteral("Certification"), QStringLiteral("DateOfPreparation"), key, CertificationRow, text);
        d.PrintText(text);
    }
    // Takes back the 200 added for the class name and date, so that the coordination number lands
    // in the upper half of the right-hand cell.
    d.SetCurrentY(d.CurrentY() - 200);
    d.SetCurrentX(9500);
    d.SetFontBold(true);
    // The number decides whether the cell is filled. A missing CoordinationID goes to
    // JoinWithSlash as empty text and does not hold the number back.
    const Variant num = CertValue(CertificationRow, "CoordinationNum");
    if (!NullOrEmpty(num)) {
        const Variant id = CertValue(CertificationRow, "CoordinationID");
        d.PrintText(JoinWithSlash(NullOrEmpty(id) ? QString() : CStr(id), CStr(num)));
    }
    d.SetFontSize(12);
    d.DrawLine(BorderLeft, 1300, BorderRight, 1300);
}

// Prints the title through PrintMemoField from the current y, so a long one wraps. It leaves the
// current y below the last line and the height used in HeaderGrowth.
void frmPrinter::PrintHeaderRecordTitle(const QString& text, bool complianceTitle)
{
    print::PrintDoc& d = m_doc;
    // The position is estimated from the character count at 110 twips a character. Up to 90
    // characters, 20 are added: 40 characters give w = 60 and x = (14000 - 6600) / 2 = 3700. For
    // 100 characters w stays 100 and x = (14000 - 11000) / 2 = 1500.
    const int length = int(text.trimmed().size());
    // The compliance report's own title is centred on a wider measure and keeps to two lines.
    const int w = length <= 90 || complianceTitle ? length + 20 : length;
    // The compliance title of 100 characters has w = 120 and x = (17000 - 13200) / 2 = 1900. The
    // lower limit of BorderLeft - 240 on x puts the text 60 twips inside the border, since
    // printing starts 300 further right.
    const qint32 centre = !complianceTitle ? 14000 : length <= 90 ? 13500 : 17000;
    // The text, 300 twips right of x, starts inside the frame however long the title.
    const qint32 x = std::max<qint32>((centre - 110 * w) / 2, qint32(BorderLeft) - 240);
    // A title above 90 characters takes more than one line, so the box is made 620 high here. It
    // has to be drawn before the text, or its fill would cover the title.
    if (length > 90) {
        d.SetFillColor(BackColor);
        d.DrawRectangle(BorderLeft, 1000, BorderRight, 1620);
    }
    int level = 1;
    QString caption;
    QString memoKind = QStringLiteral("Compliance");
    QString value = text;
    d.SetFontSize(10);
    // At most 90 characters a line, fewer where the title's letters would reach past the frame.
    const qint32 top = qint32(d.CurrentY());
    const qint32 y = PrintMemoField(top, x, value, MemoWidthToBorder(value, x, 90), level, 0, 0, caption, false,
                                    false, memoKind, false, complianceTitle ? 2 : 0);
    // Growth is measured from the y before the title and kept at zero or more. With top at 1100
    // and a returned y of 1500 it is 400.
    HeaderGrowth = std::max<qint32>(0, y - top);
    d.SetCurrentY(y);
}

// Sets up font, position and page class, prints the block, page number, title and rule, then gives
// the caller back the font it had. Kinds with no title branch, such as Legacy, still get the
// closing rule but are not counted as a page.
qint32 frmPrinter::PrintPageHeader(const QString& kind, int classLevel)
{
    print::PrintDoc& d = m_doc;
    const bool italic = d.FontItalic();
    // The saved size is a whole number, so a caller at 8.5 points gets 8 back.
    const double size = RoundHalfEven(d.FontSize());
    const bool bold = d.FontBold();
    const QString name = d.FontName();
    auto at = [&](double x, double y) { d.SetCurrentX(x); d.SetCurrentY(y); };
    auto down = [&](double dy) { d.SetCurrentY(d.CurrentY() + dy); };
    const double left = BorderLeft, right = BorderRight;

    // Cleared first because PrintHeaderRecordTitle is not reached for every kind, and growth from
    // an earlier page would otherwise remain.
    HeaderGrowth = 0;
    // The level is read back from the name, not copied from classLevel, so the stored level agrees
    // with the printed word. Anything below 1 is raised to 1.
    PageClassName = ClassificationName(classLevel);
    PageClassLevel = Utilities::ClassificationLetterToLevel(PageClassName);
    if (PageClassLevel < 1)
        PageClassLevel = 1;
    d.SetFontName(QStringLiteral("Arial"));
    d.SetFontBold(true);
    d.SetFontSize(8);
    d.SetFontItalic(false);
    // Starting point for the blocks, which step down from it.
    at(700, 600);
    auto restoreFont = [&] {
        d.SetFontName(name);
        d.SetFontSize(size);
        d.SetFontBold(bold);
        d.SetFontItalic(italic);
    };
    // Comes after the page class, font and start position are set, because CompliancePageHeader
    // relies on them and does not set them itself. Its y is taken before the font is restored.
    if (m_profile->header == FrameProfile::Header::Compliance) {
        const qint32 y = CompliancePageHeader(kind);
        restoreFont();
        return y;
    }

    // Top block.
    if (IsAny(kind, {"DARE", "FC"})) {
        PrintHeaderGeneralBlock(kind);
    } else if (Is(kind, "KYE")) {
        PrintHeaderKyeBlock(true);
    } else if (!Is(kind, "Legacy")) {
        // The plain box serves the overflow, memo and equipment pages as well as the records.
        // Legacy is left out, so its position stays at y 600.
        d.PrintText(QStringLiteral("CLASSIFICATION"));
        at(2200, 700);
        d.SetFontSize(12);
        d.PrintText(PageClassName);
        d.DrawLine(8000, 600, 8000, 1000);
        d.DrawLine(left, 1000, right, 1000);
        // Summary and Detail kinds leave this strip undrawn; PrintHeaderRecordTitle draws a taller
        // box there when their title is long.
        if (!HasAny(kind, {"Summary", "Detail"})) {
            d.SetFillColor(BackColor);
            d.DrawRectangle(left, 1000, right, 1400);
        }
    }

    d.SetCurrentX(4200);
    d.SetFontBold(true);
    d.SetFontSize(10);

    // Page number and title.
    auto pageNumber = [&](double x) {
        d.SetCurrentX(x);
        d.SetFontSize(8);
        d.SetFontBold(true);
        d.PrintText(QStringLiteral("PAGE   "));
        // Counted before printing, so PageNumber holds the number of the page now being printed: 4
        // becomes 5 and "PAGE   5" appears.
        ++PageNumber;
        d.PrintText(QString::number(PageNumber));
    };
    auto title = [&](const QString& text) {
        d.SetFontSize(10);
        d.SetFontBold(true);
        d.PrintText(text);
    };
    // Looks at the logical record, not at the page kind: an equipment record printed as Detail or
    // Summary gets its page number here but no certification title.
    const bool equipmentRecord = IsAny(m_logicalRecordName, {"Transmitter", "Receiver", "Antenna"});
    QString recordTitlePrefix;
    if (IsAny(kind, {"DARE", "DAREOF", "DAREMemo", "DARELoc"})) {
        pageNumber(10000);
        at(4000, d.CurrentY() + 500);
        title(Is(kind, "DARE") ? QStringLiteral("DARE GENERAL INFORMATION") : QStringLiteral("DARE DATA OVERFLOW PAGE"));
    } else if (IsAny(kind, {"FC", "FCOF", "FCMemo", "FCRemark"})) {
        pageNumber(10000);
        at(4000, d.CurrentY() + 500);
        title(Is(kind, "FC") ? QStringLiteral("FOREIGN COORDINATION GENERAL INFORMATION")
                             : QStringLiteral("FOREIGN COORDINATION DATA OVERFLOW PAGE"));
    } else if (IsAny(kind, {"KYE", "KYEOF", "KYEMemo", "KYERemark", "KYELoc"})) {
        // Puts the page number in the lower half of the right-hand cell, between the divider at
        // 950 and the rule at 1300. The title then steps down from 1032, not from the y the block
        // left.
        if (Is(kind, "KYE"))
            d.SetCurrentY(1032);
        pageNumber(10000);
        at(4000, d.CurrentY() + 350);
        title(Is(kind, "KYE") ? QStringLiteral("KYE GENERAL INFORMATION") : QStringLiteral("KYE DATA OVERFLOW PAGE"));
    } else if (IsAny(kind, {"TX", "Transmitter", "RX", "Receiver", "ANT", "Antenna", "TXOF", "TxRemark", "RXOF",
                            "RxRemark", "ANTOF", "AntRemark"})) {
        pageNumber(9000);
        at(4000, d.CurrentY() + 400);
        if (IsAny(kind, {"TX", "Transmitter"}))
            title(QStringLiteral("TRANSMITTER EQUIPMENT CHARACTERISTICS"));
        else if (IsAny(kind, {"RX", "Receiver"}))
            title(QStringLiteral("RECEIVER EQUIPMENT CHARACTERISTICS"));
        else if (IsAny(kind, {"ANT", "Antenna"}))
            title(QStringLiteral("ANTENNA EQUIPMENT CHARACTERISTICS"));
        else if (IsAny(kind, {"TXOF", "TxRemark"}))
            title(QStringLiteral("TRANSMITTER DATA OVERFLOW PAGE"));
        else if (IsAny(kind, {"RXOF", "RxRemark"}))
            title(QStringLiteral("RECEIVER DATA OVERFLOW PAGE"));
        else
            title(QStringLiteral("ANTENNA DATA OVERFLOW PAGE"));
    } else if (Is(kind, "Compliance")) {
        pageNumber(9000);
        at(4135, d.CurrentY() + 400);
        d.SetFontSize(12);
        d.SetFontBold(true);
        d.PrintText(QStringLiteral("COMPLIANCE CHECK REPORT"));
    } else if (IsAny(kind, {"Detail", "DetailMemo", "Summary", "SummaryMemo"})) {
        pageNumber(10000);
        down(400);
        // Setting the prefix is what asks for a title; an empty one skips the step below.
        if (!equipmentRecord)
            recordTitlePrefix = Has(kind, "Detail") ? QStringLiteral("FULL RECORD PRINT FOR ")
                                                    : QStringLiteral("SUMMARY PRINT FOR ");
    }

    if (!recordTitlePrefix.isEmpty()) {
        // A certification without a system name still gets its title, made of the prefix alone.
        const Variant system = CertValue(CertificationRow, "System");
        PrintHeaderRecordTitle(recordTitlePrefix + (NullOrEmpty(system) ? QString() : CStr(system).toUpper()), false);
    }

    // Closing rule.
    if (Has(kind, "KYE")) {
        // The rule follows the current y, so it moves down with a title of several lines. KYE
        // pages use 500 twips in all, the others 400, and the body starts at the y left here.
        down(250);
        d.DrawLine(left, d.CurrentY(), right, d.CurrentY());
        down(250);
    } else {
        down(300);
        d.DrawLine(left, d.CurrentY(), right, d.CurrentY());
        down(100);
    }
    restoreFont();
    return qint32(d.CurrentY());
}

// The compliance report form's header: only its own report pages show a head; every other kind
// still classifies the page, counts it where its kind says and hands back where its body starts.
qint32 frmPrinter::CompliancePageHeader(const QString& kind)
{
    print::PrintDoc& d = m_doc;
    auto down = [&](double dy) { d.SetCurrentY(d.CurrentY() + dy); };
    const double left = BorderLeft, right = BorderRight;
    const bool compliance = Is(kind, "Compliance");

    // These two blocks print in full even on the compliance form; just the plain box below depends
    // on the kind being Compliance.
    if (IsAny(kind, {"DARE", "FC"})) {
        PrintHeaderGeneralBlock(kind);
    } else if (Is(kind, "KYE")) {
        PrintHeaderKyeBlock(false);
    } else if (!Is(kind, "Legacy")) {
        if (compliance)
            d.PrintText(QStringLiteral("CLASSIFICATION"));
        // The position is set even when nothing is printed, because the later steps count from y
        // 700.
        d.SetCurrentX(2200);
        d.SetCurrentY(700);
        d.SetFontSize(12);
        if (compliance) {
            d.PrintText(PageClassName);
            d.DrawLine(8000, 600, 8000, 1000);
            d.DrawLine(left, 1000, right, 1000);
        }
        if (!HasAny(kind, {"Summary", "Detail"})) {
            d.SetFillColor(BackColor);
            if (compliance)
                d.DrawRectangle(left, 1000, right, 1400);
        }
    }

    d.SetCurrentX(4200);
    d.SetFontBold(true);
    d.SetFontSize(10);

    // The counter goes on; the number shows only where `shown`.
    auto pageNumber = [&](double x, bool shown) {
        d.SetCurrentX(x);
        d.SetFontSize(8);
        // Unshown pages still take a number: after page 6 a hidden page becomes 7, and the next
        // shown one prints 8.
        ++PageNumber;
        if (shown) {
            d.PrintText(QStringLiteral("PAGE   "));
            d.PrintText(QString::number(PageNumber));
        }
    };
    auto titleFont = [&](double x) {
        d.SetCurrentX(x);
        d.SetFontSize(10);
        d.SetFontBold(true);
    };
    const bool equipmentRecord = IsAny(m_logicalRecordName, {"Transmitter", "Receiver", "Antenna"});
    const Variant system = CertValue(CertificationRow, "System");
    const QString systemText = NullOrEmpty(system) ? QString() : CStr(system);
    // Detail, DetailMemo and Legacy match none of these branches, so on this form they leave
    // PageNumber as it was and add no title step.
    if (IsAny(kind, {"TX", "RX", "ANT", "Transmitter", "Receiver", "Antenna", "RXOF", "RxRemark", "ANTOF",
                     "AntRemark"})) {
        pageNumber(9000, false);
        titleFont(4000);
        down(400);
    } else if (IsAny(kind, {"TXOF", "TxRemark"})) {
        // Unlike the receiver and antenna overflow kinds above, this one shows its number and
        // title.
        pageNumber(9000, true);
        titleFont(4000);
        down(400);
        d.PrintText(QStringLiteral("TRANSMITTER DATA OVERFLOW PAGE"));
    } else if (IsAny(kind, {"DARE", "DAREOF", "DAREMemo", "DARELoc", "FC", "FCOF", "FCMemo", "FCRemark"})) {
        d.SetFontBold(true);
        pageNumber(10000, false);
        titleFont(4000);
        down(500);
    } else if (IsAny(kind, {"KYE", "KYEOF", "KYEMemo", "KYERemark", "KYELoc"})) {
        if (Is(kind, "KYE"))
            d.SetCurrentY(1032);
        d.SetFontBold(true);
        pageNumber(10000, false);
        titleFont(4000);
        down(350);
    } else if (IsAny(kind, {"Summary", "SummaryMemo"})) {
        pageNumber(10000, true);
        down(400);
        d.SetFontSize(10);
        d.SetFontBold(true);
        if (!equipmentRecord)
            PrintHeaderRecordTitle(QStringLiteral("SUMMARY PRINT FOR ") + systemText.toUpper(), false);
    } else if (compliance) {
        pageNumber(10000, true);
        down(400);
        d.SetFontSize(10);
        d.SetFontBold(true);
        if (!equipmentRecord)
            PrintHeaderRecordTitle((systemText + QStringLiteral(" - Compliance Check Report")).toUpper(), true);
    }

    // Closing: the rule under the compliance report's own pages only.
    if (Has(kind, "KYE")) {
        // Two steps with no rule between them, so that the body starts 500 twips lower, the same
        // distance as in the ordinary header.
        down(250);
        down(250);
    } else {
        down(300);
        if (compliance)
            d.DrawLine(left, d.CurrentY(), right, d.CurrentY());
        down(100);
    }
    // The title font is still set at this point; PrintPageHeader puts the caller's font back.
    return qint32(d.CurrentY());
}
