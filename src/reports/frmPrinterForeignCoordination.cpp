// The foreign coordination sheet: thirteen numbered items on one sheet for coordination abroad,
// with the locations of the current stage outside US&P.
#include "reports/GeneralInfoSheet.h"
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "shared/modAdoUtilities.h"

using reportvalue::Blank;
using reportvalue::OpenRows;
using reportvalue::Text;

namespace {

// The lowest y the later items may start at so that the remarks still fit above the sheet's
// limit: locations below it go to the overflow page.
constexpr qint32 kForeignLocationsLastLine = 5050;

// Item 5: the locations of every stage row of the current stage, on lines of up to x 8000.
qint32 PrintForeignLocations(GeneralInfoSheet& s, qint32 y5)
{
    // Takes the y of the item's caption line and returns the y where the item ends: y5 + 400
    // without rows, otherwise 200 below the last printed line. A single line at y5 + 200 gives y5
    // + 400 as well, so an empty item is as high as one with one line.
    frmPrinter& f = s.Form();
    print::PrintDoc& d = s.Doc();
    const QString stage = Text(s.Field("Stage"));
    // The key condition gets the Certification alias because CertStage has a CertificationID too,
    // and a bare column name would be ambiguous in this join. StageLocationID settles the order of
    // places with the same StateCountry.
    RecordsetPtr rows = OpenRows(
        QStringLiteral("select Location.*, CertStage.* from ((Certification inner join CertificationStage CertStage "
                       "on Certification.CertificationID = CertStage.CertificationID) "
                       "inner join StageLocation on CertStage.CertificationStageID = StageLocation.CertificationStageID) "
                       "inner join Location on StageLocation.LocationID = Location.LocationID where ") +
            clsDD_Dsp::AddAliasToSqlKey(frmPrinter::CheckedKey(f.LogicalRecordSqlKey()), QStringLiteral("Certification")) +
            QStringLiteral(" and CertStage.Stage = ") + modAdoUtilities::SqlLiteral(Variant(stage)) +
            QStringLiteral(" order by Location.StateCountry, StageLocation.StageLocationID"),
        f.Connection(), db::adLockReadOnly);
    if (rows->IsEOF()) {
        modAdoUtilities::ReleaseRecordset(rows);
        return y5 + 400;
    }
    qint32 y = y5 + 200;
    d.SetFontBold(false);
    // first falls after a place is printed, not after a skipped row, so the list cannot start with
    // a comma. overflowed is never reset: once one place does not fit, the later ones follow it to
    // the overflow page and the sort order is kept.
    bool first = true, overflowed = false;
    for (; !rows->IsEOF(); rows->MoveNext()) {
        const Variant state = rows->Fields(QStringLiteral("StateCountry")).Value();
        // A row without StateCountry is left out even where it has a City. A row without a City
        // prints its StateCountry alone, with no comma before it.
        if (Blank(state))
            continue;
        QString place;
        if (!Blank(rows->Fields(QStringLiteral("City")).Value()))
            place = s.Formatted(QStringLiteral("Location"), QStringLiteral("City"), rows);
        if (!place.isEmpty())
            place += QStringLiteral(", ");
        place += s.Formatted(QStringLiteral("Location"), QStringLiteral("StateCountry"), rows);
        // Space runs out only when a new line is needed and that line would lie below the limit.
        // With y5 at 4050 the lines are 4250, 4450, 4650, 4850 and 5050: from 4850 the next line
        // is 5050, which still passes, and from 5050 it would be 5250, so the place overflows.
        if (!overflowed && !first && d.CurrentX() >= 8000 && y + 200 > kForeignLocationsLastLine)
            overflowed = true;
        if (overflowed) {
            s.AddOverflow(5, QString(), Variant(), QStringLiteral("PROPOSED OPERATING LOCATIONS OUTSIDE US&P"), place);
            continue;
        }
        d.SetFontBold(false);
        d.SetFontSize(8);
        // CurrentX is still where the last place ended, and it decides between the same line and a
        // new one. The test comes before printing, so a place that starts left of 8000 may end to
        // the right of it.
        if (first) {
            d.SetCurrentX(500);
            d.SetCurrentY(y);
            d.PrintText(place);
        } else if (d.CurrentX() < 8000) {
            d.SetCurrentY(y);
            d.PrintText(QStringLiteral(", ") + place);
        } else {
            y += 200;
            d.SetCurrentX(500);
            d.SetCurrentY(y);
            d.PrintText(place);
        }
        first = false;
    }
    // Set after the loop, so the caption line gets one note however many places overflowed.
    if (overflowed)
        s.Note(9300, y5);
    modAdoUtilities::ReleaseRecordset(rows);
    // The items that follow print Certification fields, so the item list goes back from Location
    // to that table.
    f.LoadItemInfoForTable(QStringLiteral("Certification"));
    return y + 200;
}

} // namespace

void frmPrinter::PrintForeignCoordinationPage(qint32 legacyDataId)
{
    RecordPageProcedure(QStringLiteral("PrintForeignCoordinationPage"), {QString::number(legacyDataId)});
    // The class index comes from the record's own AppSecurity here, whereas PrintGeneralInfoPage
    // is given it by its caller.
    const int classIndex = ClassIndex(Text(CertificationRow->Fields(QStringLiteral("AppSecurity")).Value()));
    GeneralInfoSheet s(*this, classIndex);
    print::PrintDoc& d = m_doc;
    auto rule = [&](qint32 y) { s.Rule(y); };

    // 1, 2
    qint32 y = 1850;
    s.Caption(500, y, QStringLiteral("1. APPLICATION TITLE"));
    // Each value wraps within its row, above the row's rule, where one line cannot hold it.
    if (!Blank(s.Field("Title")))
        s.Value(s.AfterCaption(100), y, s.Formatted("Title"), y + 300);
    y += 300;
    rule(y);
    y += 50;
    s.Caption(500, y, QStringLiteral("2.  SYSTEM NOMENCLATURE "));
    if (!Blank(s.Field("System")))
        s.Value(s.AfterCaption(0), y, s.Formatted("System"), y + 400);

    // 3 Stage of allocation.
    y += 400;
    rule(y);
    y += 50;
    // Boxes, captions, cross and the start of item 4 are all measured from y3, so they move
    // together when the rows above change height.
    const qint32 y3 = y;
    s.Caption(500, y, QStringLiteral("3.  STAGE OF ALLOCATION "));
    // Three characters are the class prefix: "(U) 2" prints as "(U)", and the stage itself is
    // shown by the crossed box.
    if (!Blank(s.Field("Stage")))
        s.Value(s.AfterCaption(100), y, s.Formatted("Stage").left(3));
    const qint32 boxes[] = {3300, 5300, 7300, 9300};
    for (qint32 bx : boxes)
        s.Box(bx, y3, bx + 300, y3 + 300);
    const std::pair<qint32, const char*> stages[] = {
        {3700, "a.  STAGE 1"}, {5700, "b.  STAGE 2"}, {7700, "c.  STAGE 3"}, {9700, "d.  STAGE 4"}};
    for (const auto& [x, text] : stages)
        s.Caption(x, y3 + 100, QLatin1String(text));
    const std::pair<qint32, const char*> names[] = {
        {3700, "CONCEPTUAL"}, {5700, "EXPERIMENTAL"}, {7700, "DEVELOPMENTAL"}, {9500, "OPERATIONAL"}};
    for (const auto& [x, text] : names)
        s.Caption(x, y3 + 300, QLatin1String(text));
    {
        const QString stage = Text(s.Field("Stage")).trimmed();
        // The position in this list is also the index into boxes: stage "3" gives n = 2 and a
        // cross from 7300 to 7600. Any other text gives -1 and leaves the four boxes empty.
        const int n = QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}
                          .indexOf(stage);
        if (n >= 0)
            s.Cross(boxes[n], y3, boxes[n] + 300, y3 + 300);
    }

    // 4 Frequency requirements.
    y = y3 + 550;
    rule(y);
    y += 50;
    s.Caption(500, y, QStringLiteral("4. FREQUENCY REQUIREMENTS"));
    y += 200;
    const qint32 freqLine = y;
    s.Caption(700, y, QStringLiteral("a.  FREQUENCY(IES)"));
    y += 300;
    s.Caption(700, y, QStringLiteral("b.  EMISSION DESIGNATORS"));
    s.FrequencySlots(freqLine, 7500, 10000, legacyDataId);
    s.DesignatorSlots(y, 9300, y, legacyDataId, true);
    // Measured from freqLine and not from y, so item 4 keeps its height whatever the slots print.
    y = freqLine + 550;
    LoadItemInfoForTable(QStringLiteral("Certification"));

    // 5 Locations outside US&P.
    d.SetFontBold(true);
    rule(y);
    y += 50;
    const qint32 y5 = y;
    s.Caption(500, y, QStringLiteral("5.  PROPOSED OPERATING LOCATIONS OUTSIDE US&P"));
    // The one item of variable height; what follows moves down with it. The remarks caption ends
    // up 4200 below the returned y: at 8650 for 4450 (one line), at 9450 for 5250 (five lines).
    y = PrintForeignLocations(s, y5);
    y += 50;
    rule(y);

    // 6, 7, 9: wrapped values in boxes of fixed height.
    auto wrapped = [&](const char* field, const QString& caption, int item, const QString& name, int maxLines,
                       int markerLength, bool stepFirst) {
        // y is captured by reference, so the calls must stay in the order of the items on the
        // sheet. Each call takes 950: 50 below the rule above, then a box of 900.
        y += 50;
        const qint32 top = y;
        s.Caption(500, y, caption);
        LoadItemInfoForTable(QStringLiteral("Certification"));
        if (!stepFirst)
            y += 200;
        if (!Blank(s.Field(field))) {
            if (stepFirst)
                y += 200;
            const QString formatted = s.Formatted(field);
            s.Doc().SetCurrentX(500);
            s.Doc().SetCurrentY(y);
            s.WrappedValue(formatted, 500, y, 95, QStringLiteral("FCMemo"), maxLines, 9000, top, item, QString(),
                           Variant(), name, markerLength, 200);
        }
        // Counted from top, so the next rule does not depend on how many lines the value took or
        // whether there was one.
        y = top + 900;
        rule(y);
    };
    wrapped("SysDescript", QStringLiteral("6.  PURPOSE OF SYSTEM, OPERATIONAL AND SYSTEM CONCEPTS"), 6,
            QStringLiteral("PURPOSE OF SYSTEM, OPERATIONAL AND SYSTEM CONCEPTS"), 3, 4, true);
    wrapped("InfoTransferRequirement", QStringLiteral("7.  INFORMATION TRANSFER REQUIREMENTS"), 7,
            QStringLiteral("INFORMATION TRANSFER REQUIREMENTS"), 3, 3, false);

    // 8
    y += 50;
    s.Caption(500, y, QStringLiteral("8.  NUMBER OF UNITS OPERATING SIMULTANEOUSLY IN THE SAME ENVIRONMENT"));
    {
        const Variant n = s.Field("NumUnitsSameEnv");
        // Blank is tested first so that CDbl gets a filled value. A stored 0 prints nothing, like
        // an empty field.
        if (!Blank(n) && CDbl(n) > 0)
            s.Value(s.AfterCaption(200), y, s.Formatted("NumUnitsSameEnv"));
    }
    y += 300;
    rule(y);
    wrapped("ReplacementInformation", QStringLiteral("9.  REPLACEMENT INFORMATION"), 9,
            QStringLiteral("REPLACEMENT INFORMATION"), 2, 4, false);

    // 10, 11
    y += 50;
    const qint32 y10 = y;
    s.Caption(500, y, QStringLiteral("10.  LINE DIAGRAM     "));
    s.Value(s.AfterCaption(0), y, PrintDiagram ? QStringLiteral("See Attached") : QStringLiteral("None"));
    // The divider between items 10 and 11 runs from the rule above them (y10 - 50) to the rule
    // drawn below at y10 + 400; change these heights together.
    d.DrawLine(6000, y10 - 50, 6000, y10 + 400);
    s.Caption(6200, y, QStringLiteral("11.  SPACE SYSTEMS"));

    // 12
    y += 400;
    rule(y);
    y += 50;
    s.Caption(500, y, QStringLiteral("12.  PROJECTED OPERATIONAL DEPLOYMENT DATE"));
    if (!Blank(s.Field("TargetDateActivation")))
        s.Value(s.AfterCaption(200), y, s.Formatted("TargetDateActivation"));

    // 13 Remarks.
    y += 400;
    rule(y);
    y += 50;
    s.Caption(500, y, QStringLiteral("13.  REMARKS"));
    // The remarks start where the caption left the pen, so nothing may be printed between the two
    // calls.
    s.Remarks(qint32(d.CurrentX()), y, 600, 11800, QStringLiteral("FCRemark"), 13, 200);
}
