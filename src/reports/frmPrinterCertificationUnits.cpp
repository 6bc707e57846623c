// The middle of the certification part: control numbers, references, trunking, system
// information, attachments, target dates, use, units and cost.
#include "reports/ReportKinds.h"
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

using reportvalue::Blank;
using reportvalue::Text;

// Prints the middle sections of a certification in a fixed order and returns the height below the
// cost. The current height y is passed on from section to section; where a called method returns
// no height, it is read back from the document's pen. SectionTopY marks where the current ruled
// box began, and the vertical line at 6500 is drawn from there down to y. Sections that read other
// tables load Certification's item information again before its columns are formatted. Several
// fields appear for a Kye login only.
qint32 frmPrinter::PrintCertificationUnits(qint32 y, const QString& K, int X, const QString& S)
{
    print::PrintDoc& d = m_doc;
    const RecordsetPtr& cert = CertificationRow;
    // Memos use a kind of their own derived from the page kind: "Summary" becomes "SummaryMemo".
    const QString M = K + QStringLiteral("Memo");
    const auto field = [&](const char* name) { return cert->Fields(QLatin1String(name)).Value(); };
    const auto formatted = [&](const char* name) {
        return CStr(FormatField2(QStringLiteral("Certification"), QLatin1String(name), S, cert));
    };
    // Both helpers take the height as an argument, so a value can go on a row other than the
    // current y.
    const auto caption = [&](qint32 x, qint32 at, const QString& text) { PrintLabel(x, at, 0, text, true, false, 10); };
    const auto value = [&](qint32 x, qint32 at, const QString& text) { PrintLabel(x, at, 0, text, false, false, 10); };
    // The line ends at the present y, so it has to be drawn after the advances that close the box.
    const auto divider = [&]() { d.DrawLine(6500, SectionTopY, 6500, y); };
    // Forces an advance when fewer than 1350 units remain above 13825, that is from 12476 on. The
    // result tells the caller that y was moved this way, so that it can reset SectionTopY.
    const auto forcedIfLow = [&]() {
        if (y + 1350 > 13825) {
            AdvanceLine(y, K, X, true);
            return true;
        }
        return false;
    };

    // 10 Control numbers and predefined trunking.
    d.SetFontSize(10);
    caption(600, y, QStringLiteral("Control Numbers:"));
    caption(6600, y, QStringLiteral("Predefined Trunking?"));
    if (!IsNull(field("SPSDocketNum")) || !IsNull(field("IracNum")) || !IsNull(field("EpsNum"))) {
        // The page is turned by hand: footer on the old page, then the new page with border and
        // header. The header leaves the pen at the first free height, which becomes y.
        if (y > 13150) {
            PrintFooter(K, QString(), X, false);
            d.NewPage();
            DrawPageBorder();
            PrintPageHeader(K, X);
            y = qint32(d.CurrentY());
        }
        d.SetFontSize(10);
        PrintControlNumbers(600, y, K, X, QString());
        // PrintControlNumbers reports its end only through the pen. Without reading it back, the
        // next row would be printed over the numbers.
        y = qint32(d.CurrentY());
    } else {
        AdvanceLine(y, K, X);
    }
    // Placed from the top of the section, because the control numbers on the left may have pushed
    // y down several rows. With a top of 3000 the value goes at 3225.
    value(6600, SectionTopY + 225, formatted("PredefinedTrunkSystem"));
    AdvanceLine(y, K, X);
    Rule(y);
    divider();

    // 11 References.
    PrintReferences(y, K, X);
    // The references also end at the pen's height, and the rule and the new section top must be
    // taken from there.
    y = qint32(d.CurrentY());
    Rule(y);
    SectionTopY = y;

    // 12 Trunking.
    RecordsetPtr trunking = reportvalue::OpenRows(QStringLiteral("select * from Trunking where CertificationID = ") +
                                                      modAdoUtilities::SqlLiteral(field("CertificationID")),
                                                  m_connection);
    // Without a trunking row nothing is printed and y stays the same. With one, the item
    // information is switched to Trunking for the call and back afterwards, since the fields below
    // belong to Certification.
    if (!trunking->IsEOF()) {
        trunking->MoveFirst();
        LoadItemInfoForTable(QStringLiteral("Trunking"));
        y = PrintTrunkingSystem(y, K, trunking, X);
        LoadItemInfoForTable(QStringLiteral("Certification"));
    }
    modAdoUtilities::ReleaseRecordset(trunking);

    // 13 System information.
    if (forcedIfLow())
        SectionTopY = y;
    PrintCenteredTitle(9000, y, 12, QStringLiteral("SYSTEM INFORMATION"));
    AdvanceLine(y, K, X);
    AdvanceLine(y, K, X);
    y = CheckPageBreak(y, X, 1, K);
    d.SetFontBold(false);
    // Neither this text nor the next is tested for being blank, so both are passed to Memo with
    // their captions in every case.
    y = Memo(y, 600, formatted("SysDescript"), 110, X, 600, QStringLiteral("System Description:"), true, M, true);
    AdvanceLine(y, K, X);
    AdvanceLine(y, K, X);
    y = Memo(y, 600, formatted("SystemEssentiality"), 110, X, 600, QStringLiteral("System Relationship and Essentiality:"),
             true, M, true);
    AdvanceLine(y, K, X);
    AdvanceLine(y, K, X);
    Rule(y);

    // 14 Attachments.
    PrintAttachments(y, K, X);
    // PrintAttachments returns no height either, so y comes from the pen before it becomes the new
    // section top.
    y = qint32(d.CurrentY());
    SectionTopY = y;

    // 15 Target dates.
    forcedIfLow();
    PrintCenteredTitle(10000, y, 12, QStringLiteral("TARGET DATES"));
    AdvanceLine(y, K, X);
    AdvanceLine(y, K, X);
    caption(600, y, QStringLiteral("System Termination:"));
    caption(5000, y, QStringLiteral("System Activation:"));
    caption(8500, y, QStringLiteral("System Approval:"));
    // One date that is not Null is enough to enter. Each date is then tested for blank separately,
    // so an empty one leaves its caption without a value.
    if (!IsNull(field("TargetDateTermination")) || !IsNull(field("TargetDateActivation")) ||
        !IsNull(field("TargetDateApproval"))) {
        y = CheckPageBreak(y, X, 1, QStringLiteral("Detail"));
        if (!Blank(field("TargetDateTermination")))
            value(2600, y, formatted("TargetDateTermination"));
        if (!Blank(field("TargetDateActivation")))
            value(7000, y, formatted("TargetDateActivation"));
        if (!Blank(field("TargetDateApproval")))
            value(10200, y, formatted("TargetDateApproval"));
    }
    AdvanceLine(y, K, X);
    SectionTopY = y;
    Rule(y);

    // 16 Use and units boxes.
    const auto closeBox = [&]() {
        AdvanceLine(y, K, X);
        Rule(y);
        divider();
    };
    // A Null or blank flag counts as No. The marker comes from the column's classification and not
    // from the flag, so a missing value classified U prints "(U) No".
    const auto yesNo = [&](const char* column) {
        const Variant v = field(column);
        const int level = m_dd->GetCachedItemClassification(QStringLiteral("Certification"), S, QLatin1String(column));
        return u'(' + ClassLetter(level) + QStringLiteral(") ") +
               (!Blank(v) && CBool(v) ? QStringLiteral("Yes") : QStringLiteral("No"));
    };
    AdvanceLine(y, K, X);
    caption(600, y, QStringLiteral("NSEP Use:"));
    value(1700, y, yesNo("WarEmergencyUse"));
    caption(6600, y, QStringLiteral("ITU Waiver:"));
    value(7750, y, yesNo("ItuWaiver"));
    // closeBox does not move SectionTopY, so the divider of each later box starts again from the
    // top of the group.
    closeBox();
    AdvanceLine(y, K, X);
    caption(600, y, QStringLiteral("Number Of Units:"));
    value(2300, y, formatted("NumberOfUnits"));
    if (KyeLogin && !IsNull(field("NationalCoordinationReq"))) {
        caption(6600, y, QStringLiteral("National Coord. Required?"));
        value(9500, y, formatted("NationalCoordinationReq"));
    }
    closeBox();
    if (KyeLogin) {
        AdvanceLine(y, K, X);
        // Remembers the row of this box so that the stage list on the right starts level with the
        // unit count on the left.
        LastRowY = y;
        const Variant same = field("NumUnitsSameEnv");
        // A count of zero is left out together with its caption, just like a blank one.
        if (!Blank(same) && CDbl(same) > 0) {
            caption(600, y, QStringLiteral("Num. Units in Same Environment:"));
            value(4000, y, formatted("NumUnitsSameEnv"));
        }
        // The text ends in its where clause, because the stage queries below extend it with a
        // further "and" condition.
        const QString stages = QStringLiteral("select * from StageNumberofUnits where [StageNumberOfUnits.CertificationID] = ") +
                               modAdoUtilities::SqlLiteral(CertificationId);
        RecordsetPtr any = reportvalue::OpenRows(stages, m_connection, db::adLockReadOnly);
        if (!any->IsEOF()) {
            caption(6600, LastRowY, QStringLiteral("Number Of Units Per Stage:"));
            y = LastRowY;
            // Stages 1 to 4 are queried one by one, and the first row found for each is printed. A
            // stage without a row takes no line, so rows for stages 1 and 3 fill two lines.
            for (int n = 1; n <= 4; ++n) {
                RecordsetPtr stage = reportvalue::OpenRows(
                    stages + QStringLiteral(" and [StageNumberofUnits.Stage] = '") + QString::number(n) + u'\'',
                    m_connection, db::adLockReadOnly);
                if (!stage->IsEOF()) {
                    AdvanceLine(y, K, X);
                    caption(8000, y, QStringLiteral("Stage ") + QString::number(n));
                    const QString key = m_dd->MakeSqlKey(QStringLiteral("StageNumberOfUnits"), stage);
                    value(9500, y,
                          CStr(FormatField2(QStringLiteral("StageNumberOfUnits"), QStringLiteral("NumberOfUnits"), key, stage)));
                }
                modAdoUtilities::ReleaseRecordset(stage);
            }
        }
        modAdoUtilities::ReleaseRecordset(any);
        LoadItemInfoForTable(QStringLiteral("Certification"));
        closeBox();
        AdvanceLine(y, K, X);
    }

    // 17 Cost.
    AdvanceLine(y, K, X);
    caption(600, y, QStringLiteral("Estimated Cost of the System:"));
    // The caption stays even when the cost is Null; only the value is left out.
    if (!IsNull(field("EstInitialCost")))
        value(3500, y, formatted("EstInitialCost"));
    if (KyeLogin && !Blank(field("SystemCostComment"))) {
        const QString comment = formatted("SystemCostComment").trimmed();
        // Tested again after formatting and trimming, because a field that is not blank can still
        // give no text to print.
        if (!comment.isEmpty()) {
            d.SetFontBold(false);
            // On the line below the cost, not over it.
            AdvanceLine(y, K, X);
            // The kind is "DetailMemo" on both printouts, unlike the two system memos above, which
            // follow the page kind.
            y = Memo(y, 600, comment, 110, X, 600, QStringLiteral("System Cost Comments"), true,
                     QStringLiteral("DetailMemo"), true);
        }
    }
    AdvanceLine(y, K, X);
    return y;
}
