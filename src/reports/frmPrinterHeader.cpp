// The top block of every page but the security summary: title block or classification box,
// page number, the page kind's title and the closing rule.
#include "reports/ReportKinds.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "shared/Utilities.h"

using namespace reportkind;

namespace {

Variant CertValue(const RecordsetPtr& row, const char* field)
{
    if (!row || row->IsEOF() || row->IsBOF())
        return Empty();
    return row->Fields(QString::fromLatin1(field)).Value();
}

bool NullOrEmpty(const Variant& v)
{
    return IsNull(v) || IsEmpty(v);
}

} // namespace

qint32 frmPrinter::PrintPageHeader(const QString& kind, int classLevel)
{
    print::PrintDoc& d = m_doc;
    const bool italic = d.FontItalic();
    const double size = RoundHalfEven(d.FontSize());
    const bool bold = d.FontBold();
    const QString name = d.FontName();
    auto at = [&](double x, double y) { d.SetCurrentX(x); d.SetCurrentY(y); };
    auto down = [&](double dy) { d.SetCurrentY(d.CurrentY() + dy); };
    const double left = BorderLeft, right = BorderRight;

    PageClassName = ClassificationName(classLevel);
    PageClassLevel = Utilities::ClassificationLetterToLevel(PageClassName);
    if (PageClassLevel < 1)
        PageClassLevel = 1;
    d.SetFontName(QStringLiteral("Arial"));
    d.SetFontBold(true);
    d.SetFontSize(8);
    d.SetFontItalic(false);
    at(700, 600);
    auto restoreFont = [&] {
        d.SetFontName(name);
        d.SetFontSize(size);
        d.SetFontBold(bold);
        d.SetFontItalic(italic);
    };

    // The pages of the compliance report's record walk carry no header: it only counts and
    // classifies them and hands back where their body would start.
    if (m_profile->QuietHeader(kind)) {
        if (!HasAny(kind, {"Summary", "Detail"}))
            d.SetFillColor(BackColor);
        qint32 bodyY = 1100;
        if (IsAny(kind, {"TX", "Transmitter", "RX", "Receiver", "ANT", "Antenna", "RXOF", "RxRemark", "ANTOF",
                         "AntRemark"})) {
            ++PageNumber;
            bodyY = 1500;
        }
        at(4200, bodyY);
        restoreFont();
        return bodyY;
    }
    const bool complianceHeader = m_profile->header == FrameProfile::Header::Compliance;

    // Top block.
    if (IsAny(kind, {"DARE", "FC"})) {
        const bool dare = Is(kind, "DARE");
        d.SetFontSize(10);
        down(100);
        d.PrintText(dare ? QStringLiteral("APPLICATION FOR") : QStringLiteral("APPLICATION FOR FOREIGN"));
        down(200);
        d.SetCurrentX(700);
        d.PrintText(dare ? QStringLiteral("SPECTRUM REVIEW") : QStringLiteral("SPECTRUM SUPPORT"));
        d.DrawLine(3900, 600, 3900, 1300);
        d.DrawLine(9900, 600, 9900, 1300);
        at(4000, 700);
        d.SetFontSize(8);
        d.PrintText(QStringLiteral("CLASSIFICATION"));
        down(200);
        d.SetCurrentX(4700);
        d.SetFontSize(12);
        d.PrintText(PageClassName);
        d.DrawLine(left, 1300, right, 1300);
    } else if (Is(kind, "KYE")) {
        d.SetFontSize(10);
        down(100);
        d.PrintText(QStringLiteral("APPLICATION FOR EQUIPMENT"));
        down(200);
        d.SetCurrentX(700);
        d.PrintText(QStringLiteral("FREQUENCY ALLOCATION"));
        for (double x : {3900.0, 7400.0, 9000.0})
            d.DrawLine(x, 600, x, 1300);
        d.DrawLine(9000, 950, right, 950);
        at(4000, 700);
        d.SetFontSize(8);
        d.PrintText(QStringLiteral("CLASSIFICATION"));
        d.SetCurrentX(7500);
        d.PrintText(QStringLiteral("DATE"));
        down(200);
        d.SetCurrentX(4700);
        d.SetFontBold(true);
        d.SetFontSize(12);
        d.PrintText(PageClassName);
        d.SetCurrentX(7600);
        d.SetFontSize(8);
        LoadItemInfoForTable(QStringLiteral("Certification"));
        const Variant prepared = CertValue(CertificationRow, "DateOfPreparation");
        if (!NullOrEmpty(prepared) && !CStr(prepared).trimmed().isEmpty()) {
            d.SetFontBold(false);
            // Formatted with the certification's own key, so the date's class is found.
            const QString key = m_dd ? m_dd->MakeSqlKey(QStringLiteral("Certification"), CertificationRow) : QString();
            QString text;
            FormatField2(QStringLiteral("Certification"), QStringLiteral("DateOfPreparation"), key, CertificationRow, text);
            d.PrintText(text);
        }
        down(-200);
        d.SetCurrentX(9500);
        d.SetFontBold(true);
        const Variant num = CertValue(CertificationRow, "CoordinationNum");
        if (!NullOrEmpty(num)) {
            const Variant id = CertValue(CertificationRow, "CoordinationID");
            d.PrintText(JoinWithSlash(NullOrEmpty(id) ? QString() : CStr(id), CStr(num)));
        }
        d.SetFontSize(12);
        d.DrawLine(left, 1300, right, 1300);
    } else if (!Is(kind, "Legacy")) {
        d.PrintText(QStringLiteral("CLASSIFICATION"));
        at(2200, 700);
        d.SetFontSize(12);
        d.PrintText(PageClassName);
        d.DrawLine(8000, 600, 8000, 1000);
        d.DrawLine(left, 1000, right, 1000);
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
        ++PageNumber;
        d.PrintText(QString::number(PageNumber));
    };
    auto title = [&](const QString& text) {
        d.SetFontSize(10);
        d.SetFontBold(true);
        d.PrintText(text);
    };
    const bool equipmentRecord = IsAny(m_logicalRecordName, {"Transmitter", "Receiver", "Antenna"});
    QString recordTitlePrefix, recordTitleSuffix;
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
    } else if (Is(kind, "Compliance") && complianceHeader) {
        // The compliance report is titled by the certification's system.
        pageNumber(10000);
        down(400);
        if (!equipmentRecord)
            recordTitleSuffix = QStringLiteral(" - COMPLIANCE CHECK REPORT");
    } else if (Is(kind, "Compliance")) {
        pageNumber(9000);
        at(4135, d.CurrentY() + 400);
        d.SetFontSize(12);
        d.SetFontBold(true);
        d.PrintText(QStringLiteral("COMPLIANCE CHECK REPORT"));
    } else if (IsAny(kind, {"Detail", "DetailMemo", "Summary", "SummaryMemo"})) {
        pageNumber(10000);
        down(400);
        if (!equipmentRecord)
            recordTitlePrefix = Has(kind, "Detail") ? QStringLiteral("FULL RECORD PRINT FOR ")
                                                    : QStringLiteral("SUMMARY PRINT FOR ");
    }

    if (!recordTitlePrefix.isEmpty() || !recordTitleSuffix.isEmpty()) {
        const Variant system = CertValue(CertificationRow, "System");
        QString text = recordTitlePrefix + (NullOrEmpty(system) ? QString() : CStr(system).toUpper()) + recordTitleSuffix;
        const int length = int(text.trimmed().size());
        // The compliance title is centred on a wider measure and keeps to two lines.
        const int w = length <= 90 || complianceHeader ? length + 20 : length;
        const qint32 centre = !complianceHeader ? 14000 : length <= 90 ? 13500 : 17000;
        const qint32 x = (centre - 110 * w) / 2;
        if (length > 90) {
            d.SetFillColor(BackColor);
            d.DrawRectangle(left, 1000, right, 1620);
        }
        int level = 1;
        QString caption;
        QString memoKind = QStringLiteral("Compliance");
        d.SetFontSize(10);
        const qint32 y = PrintMemoField(qint32(d.CurrentY()), x, text, 90, level, 0, 0, caption, false, false,
                                        memoKind, false, complianceHeader ? 2 : 0);
        d.SetCurrentY(y);
    }

    // Closing rule.
    if (Has(kind, "KYE")) {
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
