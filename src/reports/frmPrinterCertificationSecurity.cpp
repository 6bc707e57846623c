// The security information of the certification part: derivative classification sources,
// authority and reason, declassification and downgrading instructions, replacement information
// and, for a Kye login, the remarks.
#include "reports/CertificationPrintLogic.h"
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

#include <cmath>

using reportvalue::Blank;
using reportvalue::Text;

// Prints the security block of a certification and returns the height at which the next section
// may start. The height y runs through every step: the small helpers print at its present value,
// and page checks, line advances and memos replace it. Sources, authority and reason, and
// declassification share one heading, printed by whichever comes first. Replacement information
// follows in any case, while remarks need a Kye login. Document font, pen position and members
// such as SectionTopY and UnmarkedText are shared with the other print methods, so they are set
// just before use and put back where later output depends on them.
qint32 frmPrinter::PrintCertificationSecurity(qint32 y, const QString& K, int X, const QString& S)
{
    print::PrintDoc& d = m_doc;
    const RecordsetPtr& cert = CertificationRow;
    const QString detail = QStringLiteral("Detail");
    const QString detailMemo = QStringLiteral("DetailMemo");
    const auto field = [&](const char* name) { return cert->Fields(QLatin1String(name)).Value(); };
    const auto formatted = [&](const char* name) {
        return CStr(FormatField2(QStringLiteral("Certification"), QLatin1String(name), S, cert));
    };
    // The helpers capture y by reference, so they use its value at the time of the call. A caption
    // and a plain text without an advance between them land on the same row.
    const auto caption = [&](qint32 x, qint32 colon, const QString& text) { PrintLabel(x, y, colon, text, true, false, 10); };
    const auto heading = [&](qint32 x, const QString& text) { PrintLabel(x, y, 0, text, true, true, 10); };
    const auto plain = [&](qint32 x, const QString& text) { PrintLabel(x, y, 0, text, false, false, 10); };
    const auto advance = [&](const QString& kind) { AdvanceLine(y, kind, X); };
    // The blank line is added only when ANewPage is clear after the check, so that a block opening
    // a fresh page does not start one line too low.
    const auto pageCheck = [&](int lines) {
        y = CheckPageBreak(y, X, lines, detail);
        if (!ANewPage)
            advance(K);
    };
    // Set by the sources step or by openBlock, whichever prints first. It keeps the heading from
    // appearing again above the later blocks.
    bool headed = false;
    const auto openBlock = [&](int lines) {
        if (headed)
            return;
        pageCheck(lines);
        heading(1500, QStringLiteral("Security Information"));
        headed = true;
    };
    // Four blanks take the room of a marker such as "(U) ", so raw text lines up with text that
    // carries one.
    const auto unmarked = [](const QString& text) { return QStringLiteral("    ") + text.trimmed(); };

    // 1 Derivative classification sources.
    RecordsetPtr sources = reportvalue::OpenRows(QStringLiteral("select * from CertificationDCS where [CertificationID] = ") +
                                                     modAdoUtilities::SqlLiteral(field("CertificationID")) +
                                                     QStringLiteral(" order by CertificationDcsID"),
                                                 m_connection, db::adLockReadOnly);
    if (!sources->IsEOF()) {
        sources->MoveFirst();
        pageCheck(2);
        advance(detail);
        heading(1500, QStringLiteral("Security Information"));
        headed = true;
        for (; !sources->IsEOF(); sources->MoveNext()) {
            const QString key = m_dd->MakeSqlKey(QStringLiteral("CertificationDCS"), sources);
            advance(K);
            caption(2000, 4100, QStringLiteral("Derivative Classification Source"));
            const std::pair<const char*, const char*> lines[] = {
                {"DCSDate", "Source Date"}, {"DCSTitle", "Source Title"}, {"DCSOrganization", "Source Org."}};
            for (const auto& [column, text] : lines) {
                // A Null column takes no line at all: a source with only a title prints its
                // caption and one row below it.
                if (IsNull(sources->Fields(QLatin1String(column)).Value()))
                    continue;
                advance(K);
                caption(2500, 4100, QLatin1String(text));
                plain(5000, CStr(FormatField2(QStringLiteral("CertificationDCS"), QLatin1String(column), key, sources)));
            }
        }
        // The steps below format Certification columns again, so that table's item information is
        // loaded once the source rows are done.
        LoadItemInfoForTable(QStringLiteral("Certification"));
    }
    modAdoUtilities::ReleaseRecordset(sources);

    // 2 Authority and reason.
    const std::pair<const char*, const char*> reasons[] = {{"OrigClassAuthor", "Original Classification Authority"},
                                                           {"ReasonForClass", "Reason For Classification"}};
    // Either value may be missing. The first one present opens the block, and the second then
    // finds the heading already printed.
    for (const auto& [column, text] : reasons) {
        if (Blank(field(column)))
            continue;
        openBlock(1);
        advance(detail);
        caption(2500, 5600, QLatin1String(text));
        plain(6000, formatted(column));
    }

    // 3 Declassification.
    const Variant code = field("DeclassInstructions");
    // This tests for Null only, whereas the branches below test for blank. An empty code without a
    // date therefore prints the heading and nothing under it.
    if (!IsNull(code) || !IsNull(field("DeclassDate"))) {
        openBlock(1);
        advance(detail);
        caption(2000, 0, QStringLiteral("Declassification Instructions"));
        // A date wins over the code: when both are filled, only the date is printed and the code
        // is not examined.
        if (!Blank(field("DeclassDate"))) {
            advance(detail);
            caption(2500, 4100, QStringLiteral("Declassify on"));
            plain(4500, formatted("DeclassDate"));
        } else if (!Blank(code)) {
            const QString text = Text(code);
            // Prints one entry of the exemption list, found by its number and by whether it
            // belongs to the permanently valuable set. The same number can stand in both sets, so
            // the flag has to be part of the query.
            const auto exemption = [&](bool permanent, int number, const QString& shown, bool captionLine) {
                RecordsetPtr row = reportvalue::OpenRows(
                    QStringLiteral("select * from DeclassifyExemption where [X25] = ") +
                        (permanent ? QStringLiteral("True") : QStringLiteral("false")) +
                        QStringLiteral(" and DeclassNum = ") + QString::number(number),
                    m_connection, db::adLockReadOnly);
                // A number the list lacks is left out rather than ending the printout.
                if (!row->IsEOF()) {
                    // The number is written directly at 3000 and the description starts at 3500 on
                    // the same height, which puts "4 - " and its text on one row.
                    d.SetFontBold(false);
                    d.SetCurrentX(3000);
                    d.SetCurrentY(y);
                    d.PrintText(shown + QStringLiteral(" - "));
                    // UnmarkedText is a member that Memo's callers share, so it is raised for this
                    // call only and cleared right after it. Left set, it would carry over into
                    // later memos.
                    UnmarkedText = !captionLine;
                    y = Memo(y, 3500, unmarked(Text(row->Fields(QStringLiteral("DeclassDescr")).Value())), 90, X, 0,
                             QString(), captionLine, detailMemo, true);
                    UnmarkedText = false;
                }
                modAdoUtilities::ReleaseRecordset(row);
            };
            switch (certprint::DeclassKindOf(text)) {
            case certprint::DeclassKind::Exemptions:
                advance(detail);
                caption(2500, 0, QStringLiteral("Exempt From Automatic Declassification Because Declassification Would:"));
                advance(K);
                // There is no advance between entries. Each starts at the height Memo returned for
                // the one before, and a number without a row leaves y as it was.
                for (const int n : certprint::ExemptionNumbers(text))
                    exemption(false, n, QString::number(n), false);
                break;
            case certprint::DeclassKind::PermanentlyValuable: {
                advance(K);
                caption(2500, 0, QStringLiteral("Permanantly Valuable Information - Declassification Would:"));
                advance(K);
                const int n = certprint::PermanentlyValuableNumber(text);
                // A negative result means that no number was found, and then only the caption
                // above appears. Otherwise the label is the code without its first five
                // characters, so a code of seven characters shows its last two.
                if (n >= 0)
                    exemption(true, n, text.mid(5).trimmed(), true);
                // The extended date takes precedence; the comment is printed only when that date
                // is blank.
                if (!Blank(field("ExtendClassDate"))) {
                    advance(K);
                    caption(3000, 6100, QStringLiteral("Extended Classification Date"));
                    plain(6500, formatted("ExtendClassDate"));
                } else if (!IsNull(field("DIComment"))) {
                    advance(K);
                    d.SetFontBold(false);
                    y = Memo(y, 2500, unmarked(Text(field("DIComment"))), 80, X, 1500,
                             QStringLiteral("Declassification Instruction Comment"), true, detailMemo, true, true);
                }
                break;
            }
            case certprint::DeclassKind::AgencyDetermination:
                advance(K);
                caption(2500, 0, QStringLiteral("Originating Agency Determination Required"));
                break;
            case certprint::DeclassKind::Event:
                advance(K);
                caption(2500, 6100, QStringLiteral("Declassify On Event Listed Below"));
                advance(K);
                // Here the comment is formatted as a field and printed as a single label. The
                // permanently valuable case takes the raw text instead and wraps it at 80
                // characters.
                plain(3000, formatted("DIComment"));
                break;
            case certprint::DeclassKind::None:
                break;
            }
        }
    }

    // 4 Downgrading.
    const Variant level = field("DowngradeLevel");
    // The level alone decides whether this block appears. The date is printed with it without a
    // test of its own.
    if (!IsNull(level) && !Text(level).isEmpty()) {
        // The heading takes a line of its own below what the declassification printed last.
        pageCheck(1);
        heading(2000, QStringLiteral("Downgrading Instructions"));
        advance(K);
        caption(2500, 4600, QStringLiteral("Downgrade Date"));
        plain(5000, formatted("DowngradeDate"));
        advance(K);
        caption(2500, 4600, QStringLiteral("Downgrade Level"));
        plain(5000, formatted("DowngradeLevel"));
    }

    // 5 Replacement information.
    advance(K);
    advance(K);
    Rule(y);
    // The caption is printed even when there is no replacement text, so the ruled section is
    // present in every printout.
    plain(600, QStringLiteral("Replacement Information:"));
    if (!Blank(field("ReplacementInformation"))) {
        advance(K);
        y = Memo(y, 600, formatted("ReplacementInformation"), 100, X, 1500, QString(), false, detailMemo, true);
    }
    advance(K);
    advance(K);
    // The section below needs 1350 units above the limit of 13825. A height of 12475 still fits,
    // while 12476 forces the advance.
    if (y + 1350 > 13825)
        AdvanceLine(y, K, X, true);
    // Taken after the forced advance, which may have changed y. Taken earlier, the top of the next
    // section would belong to the old position.
    SectionTopY = y;
    Rule(y);

    // 6 Remarks (Kye only).
    if (KyeLogin) {
        RecordsetPtr remarks = reportvalue::OpenRows(
            QStringLiteral("select * from CertificationRemark where [CertificationID] = ") +
                modAdoUtilities::SqlLiteral(CertificationId),
            m_connection, db::adLockReadOnly);
        if (!remarks->IsEOF()) {
            remarks->SetSort(QStringLiteral("Ord"));
            remarks->MoveFirst();
            // The caption line shows one marker for all remarks, so the highest classification is
            // worked out over the whole set before any row is printed. The cursor is put back to
            // the first row before the loop.
            const QString highest = GetHighestClassOfRows(remarks, QStringLiteral("Remark"), QStringLiteral("CertificationRemark"));
            const auto roomCheck = [&]() {
                // Rows left on the page at 225 units each, less two in reserve. At 11575 this
                // gives 10 - 2 = 8; at 12700 it gives 5 - 2 = 3, which is low enough to turn the
                // page.
                const double left = (13825 - d.CurrentY()) / 225.0 - 2;
                const int lines = int(std::nearbyint(left));
                if (lines <= 3) {
                    // The footer has to be written before NewPage, while the old page is still
                    // current. Border and header follow on the new one, and y is then read back
                    // from the pen.
                    PrintFooter(detail, QString(), X, false);
                    d.NewPage();
                    DrawPageBorder();
                    PrintPageHeader(detail, X);
                    y = qint32(d.CurrentY());
                }
                return lines;
            };
            // roomCheck measures from the document's pen and not from y, so the pen must be
            // brought to y first. The loop does the same for each remark.
            d.SetCurrentY(y);
            roomCheck();
            caption(600, 0, QStringLiteral("Remark(s)  "));
            d.SetFontBold(false);
            d.SetFontSize(8);
            d.SetCurrentY(y);
            // The marker goes 100 units to the right of where the caption left the pen, on the
            // caption's row.
            d.SetCurrentX(d.CurrentX() + 100);
            d.PrintText(u'(' + highest + QStringLiteral(") "));
            advance(K);
            remarks->MoveFirst();
            CountingLines = false;
            for (; !remarks->IsEOF(); remarks->MoveNext()) {
                d.SetCurrentY(y);
                const int lines = roomCheck();
                d.SetFontBold(false);
                const QString key = m_dd->MakeSqlKey(QStringLiteral("CertificationRemark"), remarks);
                if (Blank(remarks->Fields(QStringLiteral("Remark")).Value()))
                    continue;
                const QString v = CStr(FormatField2(QStringLiteral("CertificationRemark"), QStringLiteral("Remark"), key, remarks));
                d.SetCurrentX(1600);
                d.SetFontSize(8);
                // Remarks are set in Courier New. Arial is restored after each one, since the font
                // belongs to the shared document and would otherwise stay for the text that
                // follows.
                d.SetFontName(QStringLiteral("Courier New"));
                RecordsetPtr none;
                bool overflowed = false;
                y = PrintRemarks(2000, y, v, X, QStringLiteral("DetailRemark"), lines, none, overflowed);
                d.SetFontName(QStringLiteral("Arial"));
                AdvanceLine(y, detailMemo, X);
            }
            LoadItemInfoForTable(QStringLiteral("Certification"));
        }
        modAdoUtilities::ReleaseRecordset(remarks);
        // This line is added for every Kye login, with or without remarks.
        advance(K);
    }
    return y;
}
