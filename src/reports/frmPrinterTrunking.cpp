// The TRUNKING SYSTEM section: the trunking row's repeaters, dispatcher, expansion, required
// frequencies, justification, NSEP use and users, then one block per frequency assignment.
#include "reports/ReportKinds.h"
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

using reportvalue::Blank;
using reportvalue::Text;

// Writes one trunking record from top to bottom at a running y, which the local helpers share by
// reference and the function returns. The helpers read, test and draw the record's fields, so most
// blocks appear only when their field holds something to show. newBox stores the top of a box in
// SectionTopY, and divider later draws the vertical line from there to the current y, so a box is
// closed by advance, Rule and divider in that order. The record's assignments are then queried and
// printed row by row. Both recordsets are released at the end, the caller's included.
qint32 frmPrinter::PrintTrunkingSystem(qint32 y, const QString& kind, RecordsetPtr& trunking, int classIndex)
{
    print::PrintDoc& d = m_doc;
    const int X = classIndex;
    const QString K = kind;
    const QString key = m_dd->MakeSqlKey(QStringLiteral("Trunking"), trunking);
    const auto field = [&](const char* name) { return trunking->Fields(QLatin1String(name)).Value(); };
    // Tells null from false: a stored false counts as set and is printed, while isTrue decides
    // whether the explanation or expansion details follow.
    const auto isSet = [&](const char* name) { return !IsNull(field(name)); };
    // The Blank test comes first so that && keeps CDbl away from an empty value. Zero and negative
    // amounts count as absent, so a repeater count of 0 prints nothing.
    const auto positive = [&](const char* name) { return !Blank(field(name)) && CDbl(field(name)) > 0; };
    const auto filled = [&](const char* name) { return !Blank(field(name)); };
    const auto isTrue = [&](const char* name) { return !Blank(field(name)) && CBool(field(name)); };
    const auto formatted = [&](const char* name) {
        return CStr(FormatField2(QStringLiteral("Trunking"), QLatin1String(name), key, trunking));
    };
    const auto advance = [&]() { AdvanceLine(y, K, X); };
    const auto caption = [&](qint32 x, const QString& text) { PrintLabel(x, y, 0, text, true, false, 10); };
    const auto value = [&](qint32 x, const char* name) { PrintLabel(x, y, 0, formatted(name), false, false, 10); };
    const auto divider = [&]() { d.DrawLine(6500, SectionTopY, 6500, y); };
    const auto band = [&]() {
        d.SetFillColor(BackColor);
        d.DrawRectangle(BorderLeft, y, BorderRight, y + 450);
    };
    const auto newBox = [&]() {
        SectionTopY = y;
        Rule(y);
    };
    // The memo can run over several lines, so y is replaced by the position Memo returns and not
    // stepped by a fixed amount.
    const auto memo = [&](const QString& captionText, const char* name) {
        y = Memo(y, 600, formatted(name), 85, X, 600, captionText, true, K, true);
    };
    const bool filing = reportkind::Is(K, "Detail") && Compliance;

    // The band is drawn before the title so that the title lies on top of the fill.
    band();
    PrintCenteredTitle(9400, y, 12, QStringLiteral("TRUNKING SYSTEM"));
    advance();
    advance();
    newBox();
    if (filing) {
        ComplianceTitle = QStringLiteral("Trunking System");
        PrintComplianceResults(QStringLiteral("TrunkingID = ") + Text(field("TrunkingID")));
    }
    // Repeaters and dispatcher.
    if (positive("NumRepeaters")) {
        advance();
        caption(600, QStringLiteral("Number of Repeaters:"));
        value(3000, "NumRepeaters");
    }
    // Printed at the y of the repeater count, in the right half of the box beyond the divider at
    // 6500. The caption stays even when the value is null.
    caption(6600, QStringLiteral("Dispatcher:"));
    if (isSet("Dispatcher")) {
        value(8000, "Dispatcher");
        advance();
        Rule(y);
        divider();
        if (isTrue("Dispatcher")) {
            advance();
            caption(600, QStringLiteral("Dispatcher Explanation:"));
            if (filled("DispatcherExplanation"))
                memo(QString(), "DispatcherExplanation");
        }
    }
    advance();
    newBox();
    // Expansion.
    if (isSet("RequestForExpansion")) {
        advance();
        caption(600, QStringLiteral("Expansion Request:"));
        value(3000, "RequestForExpansion");
        if (isTrue("RequestForExpansion")) {
            advance();
            Rule(y);
            divider();
            if (filled("AdditionalChannelsRationale")) {
                advance();
                memo(QStringLiteral("Rationale For Additional Channels"), "AdditionalChannelsRationale");
                advance();
                // Starts a new box below the rationale, so that the divider drawn at the end of
                // the expansion block does not run back up through the full-width memo.
                newBox();
            }
            if (filled("ExpansionTargetDate")) {
                advance();
                caption(600, QStringLiteral("Target Expansion Date:"));
                value(3000, "ExpansionTargetDate");
            }
            // No advance here: the cost shares its line with the target date, one on each side of
            // the divider.
            if (positive("EstimatedExpansionCost")) {
                caption(6600, QStringLiteral("Est. Expansion Cost:"));
                value(9000, "EstimatedExpansionCost");
            }
        }
        advance();
        Rule(y);
        divider();
    }
    // Required frequencies.
    if (positive("FreqLow")) {
        band();
        PrintCenteredTitle(9400, y, 12, QStringLiteral("Required Frequencies"));
        advance();
        advance();
        newBox();
        advance();
        caption(600, QStringLiteral("Lower:"));
        value(2500, "FreqLow");
        if (positive("FreqHi")) {
            caption(6600, QStringLiteral("Higher"));
            value(7500, "FreqHi");
        }
        advance();
        Rule(y);
        divider();
    }
    // Tested apart from FreqLow, so the count can appear without the title above it. After a
    // frequency block it joins that block's box, because SectionTopY has not moved.
    if (positive("NumFreqsRequired")) {
        advance();
        caption(600, QStringLiteral("Number of Freqs. Required:"));
        value(3500, "NumFreqsRequired");
        advance();
        Rule(y);
        divider();
    }
    // Separate system.
    advance();
    // Unlike the other memos, this one leaves a trace when empty: the caption is printed with
    // "Unavailable" below it.
    if (filled("SeparateSystemJustification")) {
        memo(QStringLiteral("Separate System Justification:"), "SeparateSystemJustification");
        advance();
    } else {
        caption(600, QStringLiteral("Separate System Justification:"));
        advance();
        PrintLabel(600, y, 0, QStringLiteral("Unavailable"), false, false, 10);
        advance();
    }
    Rule(y);
    if (filled("WarEmergencyUse")) {
        advance();
        memo(QStringLiteral("NSEP Use"), "WarEmergencyUse");
        advance();
        newBox();
    }
    if (positive("NumUsers")) {
        advance();
        caption(600, QStringLiteral("Total Number of Users:"));
        value(3000, "NumUsers");
    }
    // Shares the line of the user count, so it does not advance; the single advance after it
    // serves both.
    if (filled("PreviousSPSDocketNum")) {
        caption(6600, QStringLiteral("Previous SPS Application Num:"));
        value(10000, "PreviousSPSDocketNum");
    }
    advance();
    newBox();

    // Assignments.
    RecordsetPtr rows = reportvalue::OpenRows(QStringLiteral("select * from TrunkingAssignments where TrunkingID = ") +
                                                  modAdoUtilities::SqlLiteral(field("TrunkingID")) +
                                                  QStringLiteral(" order by TrunkingAssignmentID"),
                                              m_connection, db::adLockReadOnly);
    // Guards MoveFirst, which raises an error on an empty ADO recordset. Without assignments the
    // title is left out too.
    if (!rows->IsEOF()) {
        rows->MoveFirst();
        PrintCenteredTitle(9400, y, 12, QStringLiteral("Trunking Assignments"));
        for (; !rows->IsEOF(); rows->MoveNext()) {
            const auto cell = [&](const char* name) { return rows->Fields(QLatin1String(name)).Value(); };
            if (filing) {
                ComplianceTitle = QStringLiteral("Trunking Assignments");
                PrintComplianceResults(QStringLiteral("TrunkingAssignmentID = ") + Text(cell("TrunkingAssignmentID")));
            }
            // Made again for each row, because the key handed to FormatField2 has to belong to the
            // row being formatted.
            const QString rowKey = m_dd->MakeSqlKey(QStringLiteral("TrunkingAssignments"), rows);
            advance();
            PrintLabel(600, y, 2500, QStringLiteral("Assignment Type"), true, false, 10);
            // Only "U" or "u" gives "Used"; other text, an empty value too, gives "Relinquished".
            PrintLabel(3000, y, 0,
                       Text(cell("AssignmentType")).compare(QStringLiteral("U"), Qt::CaseInsensitive) == 0
                           ? QStringLiteral("Used")
                           : QStringLiteral("Relinquished"),
                       false, false, 10);
            // Column names go unchanged to the recordset and to FormatField2, so they must match
            // the table's spelling. The numeric flag marks the columns whose zero means absent: a
            // FreqLow of 0 is skipped, while a serial number of "0" is printed.
            const struct {
                const char* column;
                const char* caption;
                bool numeric;
            } lines[] = {{"FreqLow", "Low Frequency", true},
                         {"FreqHi", "High Frequency", true},
                         {"AgencySerialNumber", "Agency Serial No.", false},
                         {"ReqlinquishmentDate", "Relinquishment Date", false}};
            for (const auto& line : lines) {
                const Variant v = cell(line.column);
                // CDbl runs only for numeric columns, so a serial number with letters in it is not
                // converted.
                if (Blank(v) || (line.numeric && CDbl(v) <= 0))
                    continue;
                advance();
                PrintLabel(600, y, 2500, QLatin1String(line.caption), true, false, 10);
                PrintLabel(3000, y, 0,
                           CStr(FormatField2(QStringLiteral("TrunkingAssignments"), QLatin1String(line.column), rowKey, rows)),
                           false, false, 10);
            }
            advance();
            advance();
            newBox();
        }
    }
    modAdoUtilities::ReleaseRecordset(rows);
    // Releases the recordset the caller passed by reference; it must not be read after this call.
    modAdoUtilities::ReleaseRecordset(trunking);
    return y;
}
