// The organisation's general information sheet: addresses and thirteen numbered items at fixed
// places of one sheet; what does not fit its box goes to the Data Overflow Page.
#include "reports/GeneralInfoSheet.h"
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "shared/modAdoUtilities.h"

using reportvalue::Blank;
using reportvalue::OpenRows;
using reportvalue::Text;

namespace {

// The ends of the sheet's horizontal rules, which PrintGeneralInfoPage passes on through its rule
// lambda.
constexpr qint32 kKyeLeft = 440;
constexpr qint32 kKyeRight = 11810;

// An address of up to five lines of 40 characters; a longer one goes on to the overflow page.
void PrintKyeAddress(GeneralInfoSheet& s, const char* field, qint32 markerX, int markerLength, qint32 textX,
                     qint32 noteX, const QString& name)
{
    // The class prefix and the address print separately, the prefix at markerX and the text at
    // textX, so that wrapped lines line up under the text and not under the prefix. Both start at
    // y 1700, which the TO and FROM halves share.
    frmPrinter& f = s.Form();
    if (IsNull(s.Field(field)) || Text(s.Field(field)).isEmpty())
        return;
    const QString formatted = s.Formatted(field);
    print::PrintDoc& d = s.Doc();
    d.SetFontBold(false);
    d.SetCurrentX(markerX);
    d.SetCurrentY(1700);
    d.PrintText(formatted.left(markerLength));
    // Both members belong to the form and are shared by its wrapped texts. MemoToPrint must be 0
    // before the call, or a position left by an earlier text would be taken for an overflow of
    // this one.
    f.CountingLines = false;
    f.MemoToPrint = 0;
    // Drops the four characters of a prefix such as "(U) ". MemoToPrint counts within this
    // shortened text, so the rest must be cut from text and not from formatted.
    const QString text = formatted.mid(4).trimmed();
    qint32 y = 1700;
    f.PrintWrappedText(textX, y, text, 40, QStringLiteral("KYE"), s.ClassIndex(), 5);
    // MemoToPrint is the 1-based position where the unprinted rest begins; 0 means that the text
    // fitted, and a value equal to the length is treated the same way. With 230 characters and
    // MemoToPrint 201, mid(200) sends the last 30 to the overflow page, behind the name and the
    // class prefix.
    if (f.MemoToPrint > 0 && f.MemoToPrint != text.size()) {
        s.Note(noteX, 1450);
        // The addresses have no item number of their own: they go first, under the sheet's first item.
        s.AddOverflow(1, QString(), Variant(), QStringLiteral("TO AND FROM ADDRESSES"),
                      name + QStringLiteral(": Cont. ") + formatted.left(4) + text.mid(f.MemoToPrint - 1));
    }
}

} // namespace

void frmPrinter::PrintGeneralInfoPage(const QString& levelName, int classIndex, qint32 legacyDataId)
{
    RecordPageProcedure(QStringLiteral("PrintGeneralInfoPage"),
                        {levelName, QString::number(classIndex), QString::number(legacyDataId)});
    // Must come before the first value is formatted: FinishFormattedValue gets class letters
    // through the dictionary's cached lookup.
    m_dd->ClearAllCaches();
    GeneralInfoSheet s(*this, classIndex);
    print::PrintDoc& d = m_doc;
    auto rule = [&](qint32 y) { s.Rule(y, kKyeLeft, kKyeRight); };

    // Addresses.
    rule(1300);
    s.Caption(490, 1700, QStringLiteral("TO"));
    PrintKyeAddress(s, "ToAddress", 800, 4, 1200, 3000, QStringLiteral("TO"));
    rule(2850);
    // Parts the TO and FROM halves and ends on the rule at 2850.
    d.DrawLine(6000, 1650, 6000, 2850);
    s.Caption(6050, 1700, QStringLiteral("FROM"));
    PrintKyeAddress(s, "FromAddress", 6800, 3, 7200, 8800, QStringLiteral("FROM"));

    // 1, 2
    qint32 y = 2900;
    s.Caption(490, y, QStringLiteral("1. APPLICATION TITLE"));
    // Each value wraps within its row, above the row's rule, where one line cannot hold it.
    if (!Blank(s.Field("Title")))
        s.Value(s.AfterCaption(100), y, s.Formatted("Title"), y + 350);
    y += 350;
    rule(y);
    y += 50;
    s.Caption(490, y, QStringLiteral("2. SYSTEM NOMENCLATURE"));
    if (!Blank(s.Field("System")))
        s.Value(3500, y, s.Formatted("System"), y + 400);

    // 3 Stage of allocation.
    y += 400;
    rule(y);
    y += 50;
    s.Caption(490, y, QStringLiteral("3. STAGE OF ALLOCATION"));
    // The rule that closes the item is drawn first, then y goes back up for the boxes. From a
    // caption at 3750 the rule is at 4350 and the boxes run from 3850 to 4250, 100 clear of both.
    y += 600;
    rule(y);
    y -= 500;
    // boxes, stages, names and labels run in parallel: index i stands for stage i + 1 in each of
    // them.
    const qint32 boxes[] = {3600, 5600, 7600, 9700};
    for (qint32 bx : boxes)
        s.Box(bx, y, bx + 400, y + 400);
    const char* stages[] = {"a. STAGE 1", "b. STAGE 2", "c. STAGE 3", "d. STAGE 4"};
    const char* names[] = {"CONCEPTUAL", "EXPERIMENTAL", "DEVELOPMENTAL", "OPERATIONAL"};
    const qint32 labels[] = {4100, 6100, 8100, 10200};
    for (int i = 0; i < 4; ++i) {
        s.Caption(labels[i], y, QLatin1String(stages[i]));
        s.Caption(labels[i], y + 200, QLatin1String(names[i]));
    }
    y += 200;
    const Variant stage = s.Field("Stage");
    if (!IsNull(stage)) {
        y -= 200;
        // Prints the class prefix alone, "(U)" from "(U) 2"; the stage is shown by the cross.
        s.Value(3100, y, s.Formatted("Stage").left(3));
        // toInt gives 0 for text that is no number, so the range test covers that case too and
        // keeps the index within boxes. Stage "3" crosses boxes[2], from 7600 to 8000. The foreign
        // sheet compares text instead: "03" is crossed here but not there.
        const int n = Text(stage).trimmed().toInt();
        if (n >= 1 && n <= 4)
            s.Cross(boxes[n - 1], y, boxes[n - 1] + 400, y + 400);
    }

    // 4 Frequency requirements.
    y += 500;
    s.Caption(490, y, QStringLiteral("4. FREQUENCY REQUIREMENTS"));
    y += 200;
    s.Caption(640, y, QStringLiteral("a. FREQUENCY(IES)"));
    s.FrequencySlots(y, 8000, 10100, legacyDataId);
    y += 300;
    s.Caption(640, y, QStringLiteral("b. EMISSION DESIGNATORS"));
    // A true result puts y at a fixed place, so the rule of item 5 is then drawn at 5500 wherever
    // the designators ended.
    if (s.DesignatorSlots(y, 10000, y, legacyDataId, false))
        y = 5200;

    // 5 Target starting dates.
    LoadItemInfoForTable(QStringLiteral("Certification"));
    y += 300;
    rule(y);
    y += 50;
    s.Caption(490, y, QStringLiteral("5. TARGET STARTING DATE FOR SUBSEQUENT STAGES"));
    y += 400;
    rule(y);
    y += 50;
    // Shared by items 5 and 8. y is captured by reference, so the row is drawn at the y of the
    // moment of the call. The dividers reach from the rule 50 above to y + 300, where both items
    // draw their next rule.
    auto threeStages = [&](qint32 first, qint32 second, qint32 third) {
        s.Caption(first, y, QStringLiteral("a. STAGE 2"));
        d.DrawLine(4100, y - 50, 4100, y + 300);
        s.Caption(second, y, QStringLiteral("b. STAGE 3"));
        d.DrawLine(8100, y - 50, 8100, y + 300);
        s.Caption(third, y, QStringLiteral("c. STAGE 4"));
    };
    threeStages(590, 4500, 8500);
    {
        RecordsetPtr starts = OpenRows(QStringLiteral("select * from StageStart where [CertificationID] = ") +
                                           modAdoUtilities::SqlLiteral(CertificationId) +
                                           QStringLiteral(" order by Stage"),
                                       m_connection, db::adLockReadOnly);
        for (; !starts->IsEOF(); starts->MoveNext()) {
            const QString st = Text(starts->Fields(QStringLiteral("Stage")).Value()).trimmed();
            // 0 means no column: a row for another stage, such as 1, is read and not printed.
            const qint32 x = st == u"2" ? 2100 : st == u"3" ? 6000 : st == u"4" ? 10000 : 0;
            if (x > 0)
                s.Value(x, y, s.Formatted(QStringLiteral("StageStart"), QStringLiteral("StartDate"), starts));
        }
        modAdoUtilities::ReleaseRecordset(starts);
        // The start dates were formatted as StageStart fields; ExtentOfUse below is a
        // Certification field again.
        LoadItemInfoForTable(QStringLiteral("Certification"));
    }

    // 6 Extent of use.
    y += 300;
    rule(y);
    y += 50;
    // e holds the item's line, so y can be set to e + 300 afterwards whatever the wrapped value
    // did. The value gets one line here, and the rest goes to the overflow page under item 6.
    const qint32 e = y;
    s.Caption(490, y, QStringLiteral("6. EXTENT OF USE"));
    if (!IsNull(s.Field("ExtentOfUse")) && !Text(s.Field("ExtentOfUse")).isEmpty()) {
        const qint32 x = s.AfterCaption(200);
        s.WrappedValue(s.Formatted("ExtentOfUse"), x, e, 80, QStringLiteral("KYEMemo"), 1, 10000, e, 6, QString(),
                       Variant(), QStringLiteral("EXTENT OF USE"));
    }
    y = e + 300;

    // 7 Geographical areas.
    rule(y);
    y += 50;
    s.Caption(490, y, QStringLiteral("7. GEOGRAPHICAL AREA FOR"));
    // Each row adds 350: 300 to its rule and 50 to its caption. After the loop y is on the stage 4
    // row, with stage 2 lying 700 higher.
    for (const char* row : {"a. STAGE 2", "b. STAGE 3", "c. STAGE 4"}) {
        y += 300;
        rule(y);
        y += 50;
        s.Caption(590, y, QLatin1String(row));
    }
    {
        qint32 certId = qint32(CLng(CertificationRow->Fields(QStringLiteral("CertificationID")).Value()));
        d.SetFontSize(8);
        // Called once the three rows are drawn, with y on the last of them. The rule of item 8 is
        // then placed from y, so this call and the step of 300 after it belong together.
        PrintStageGeographicAreas(certId, QStringLiteral("KYELoc"), s.Overflow(), y);
    }

    // 8 Number of units.
    y += 300;
    rule(y);
    LoadItemInfoForTable(QStringLiteral("Certification"));
    y += 50;
    s.Caption(490, y, QStringLiteral("8. NUMBER OF UNITS"));
    y += 250;
    rule(y);
    y += 50;
    threeStages(590, 4500, 8500);
    const std::pair<const char*, qint32> unitStages[] = {{"2", 2000}, {"3", 6100}, {"4", 10100}};
    // One query for each stage, of which the first row is printed. A stage without a row keeps its
    // caption and an empty cell.
    for (const auto& [st, x] : unitStages) {
        RecordsetPtr units = OpenRows(
            QStringLiteral("select * from StageNumberofUnits where [StageNumberOfUnits.CertificationID] = ") +
                modAdoUtilities::SqlLiteral(CertificationId) + QStringLiteral(" and [StageNumberofUnits.Stage] = '") +
                QLatin1String(st) + u'\'',
            m_connection, db::adLockReadOnly);
        if (!units->IsEOF())
            s.Value(x, y, s.Formatted(QStringLiteral("StageNumberOfUnits"), QStringLiteral("NumberOfUnits"), units));
        modAdoUtilities::ReleaseRecordset(units);
    }
    LoadItemInfoForTable(QStringLiteral("Certification"));

    // 9
    y += 300;
    rule(y);
    y += 50;
    s.Caption(490, y, QStringLiteral("9. NUMBER OF UNITS OPERATING SIMULTANEOUSLY IN THE SAME ENVIRONMENT"));
    {
        // Taken right after the caption is printed, since the value's place follows from where
        // that caption ended.
        const qint32 x = s.AfterCaption(500);
        const Variant n = s.Field("NumUnitsSameEnv");
        if (!Blank(n) && CDbl(n) > 0)
            s.Value(x, y, s.Formatted("NumUnitsSameEnv"));
    }

    // 10 Other applications (left half).
    y += 300;
    rule(y);
    // top starts on the rule above the item and moves to the box row when there are references. It
    // then serves as the base for crosses, numbers and notes, and further down as the start of the
    // divider.
    qint32 top = y;
    y += 50;
    const qint32 c = y;
    s.Caption(490, y, QStringLiteral("10. OTHER J/F 12 APPLICATION ID(S) TO BE"));
    y += 300;
    // One box split into two cells of 300: the upper one for superseded, the lower one for related
    // applications.
    s.Box(1500, y, 1800, y + 600);
    d.DrawLine(1500, y + 300, 1800, y + 300);
    {
        RecordsetPtr refs = OpenRows(QStringLiteral("select * from CertificationReference where [CertificationID] = ") +
                                         modAdoUtilities::SqlLiteral(CertificationId) +
                                         QStringLiteral(" order by TypeofReference, ReferenceID"),
                                     m_connection, db::adLockReadOnly);
        if (!refs->IsEOF()) {
            LoadItemInfoForTable(QStringLiteral("CertificationReference"));
            top = y;
            bool superseded = false, related = false;
            for (; !refs->IsEOF(); refs->MoveNext()) {
                const QString type = Text(refs->Fields(QStringLiteral("TypeofReference")).Value());
                const QString num = Text(refs->Fields(QStringLiteral("ReferenceJ12Num")).Value());
                const bool isSuperseded = type.compare(u"Superseded J12", Qt::CaseInsensitive) == 0;
                const bool isRelated = type.compare(u"Related J12", Qt::CaseInsensitive) == 0;
                // A reference of another type is neither crossed nor sent to the overflow page.
                if (!isSuperseded && !isRelated)
                    continue;
                // The reference picks the flag of the row's own type, so each type has its own
                // first entry. That one crosses its cell and prints its number; later ones of the
                // type overflow. Sorted rows Related C, Superseded A, Superseded B put C in the
                // lower cell and A in the upper one, and B goes to the overflow page.
                bool& seen = isSuperseded ? superseded : related;
                if (!seen) {
                    seen = true;
                    const qint32 boxY = isSuperseded ? top : top + 300;
                    s.Cross(1500, boxY, 1800, boxY + 300);
                    s.Value(3500, boxY, QStringLiteral("J/F 12/") + num);
                    continue;
                }
                // top was moved to the box row above, so this is 200 over the boxes; further
                // entries repeat the note at the same spot.
                s.Note(4500, top - 200);
                s.AddOverflow(10, Variant(), Variant(), QStringLiteral("OTHER J/F 12 APPLICATIONS ID(S) TO BE :"),
                              (isSuperseded ? QStringLiteral("SUPERCEDED J/F 12/") : QStringLiteral("RELATED J/F 12/")) +
                                  num);
            }
            LoadItemInfoForTable(QStringLiteral("Certification"));
        }
        modAdoUtilities::ReleaseRecordset(refs);
    }
    s.Caption(2000, y, QStringLiteral("a. SUPERSEDED  "));
    y += 300;
    d.DrawLine(6000, top, 6000, y + 200);
    s.Caption(2000, y, QStringLiteral("b. RELATED  "));
    y += 300;
    y += 200;
    rule(y);

    // 11 Operational requirement (right half; no answer is stored, so nothing is crossed).
    y = c;
    s.Caption(6100, y, QStringLiteral("11. IS THERE ANY OPERATIONAL REQUIREMENT AS DESCRIBED IN"));
    y += 200;
    s.Caption(6300, y, QStringLiteral("THE INSTRUCTIONS FOR PARAGRAPH 11?"));
    y += 300;
    const std::pair<qint32, const char*> answers[] = {{6800, "a. YES"}, {8400, "b. NO"}, {10000, "c. NAVAIL"}};
    for (const auto& [bx, text] : answers) {
        s.Box(bx, y, bx + 400, y + 400);
        s.Caption(bx + 500, y, QLatin1String(text));
    }
    y += 400;
    // y is now 950 below the rule that opens items 10 and 11 (50 + 200 + 300 + 400), so the
    // divider starts on that rule. It ends at y + 200, on the rule already drawn below item 10.
    d.DrawLine(6000, y - 950, 6000, y + 200);

    // 12 Names and telephone numbers.
    const qint32 b = y;
    y = b + 250;
    s.Caption(490, y, QStringLiteral("12. NAMES AND TELEPHONE NUMBERS"));
    rule(b + 500);
    // The loop adds 200 before it prints, which puts the first contact at b + 550, just under the
    // rule at b + 500.
    y = b + 350;
    {
        RecordsetPtr contacts = OpenRows(QStringLiteral("select * from PointOfContact where [CertificationID] = ") +
                                             modAdoUtilities::SqlLiteral(CertificationId),
                                         m_connection, db::adLockReadOnly);
        const qint32 bottomY = 10700;
        if (contacts->IsEOF()) {
            y = bottomY;
        } else {
            bool full = false;
            for (; !contacts->IsEOF(); contacts->MoveNext()) {
                if (Blank(contacts->Fields(QStringLiteral("PointOfContact")).Value()))
                    continue;
                const QString formatted =
                    s.Formatted(QStringLiteral("PointOfContact"), QStringLiteral("PointOfContact"), contacts);
                const QString marker = formatted.left(4);
                const QString text = formatted.mid(4).trimmed();
                // Reset for each contact, since the test after printing would otherwise see the
                // position left by the one before.
                MemoToPrint = 0;
                // Once the box is full, this and the later contacts go whole to the overflow page,
                // which keeps them in the order read.
                if (full) {
                    s.Note(4500, b + 350);
                    y = bottomY;
                    s.AddOverflow(12, Variant(), Variant(), QStringLiteral("NAMES AND TELEPHONE NUMBERS"),
                                  QStringLiteral("Cont. ") + marker + text);
                    continue;
                }
                y += 200;
                d.SetFontBold(true);
                d.SetCurrentX(490);
                d.SetCurrentY(y);
                d.PrintText(marker);
                CountingLines = false;
                // The text starts where the bold marker ended, so CurrentX must be read before
                // anything else prints. A contact may take two lines of 80 characters.
                PrintWrappedText(qint32(d.CurrentX()), y, text, 80, QStringLiteral("KYEMemo"), classIndex, 2);
                // The same test as for the addresses: the rest of a cut contact goes to the
                // overflow page from MemoToPrint on, with its marker repeated. The box then counts
                // as full, so no later contact prints beneath a cut one.
                if (MemoToPrint > 0 && MemoToPrint != text.size()) {
                    s.Note(4500, b + 350);
                    y = bottomY;
                    s.AddOverflow(12, Variant(), Variant(), QStringLiteral("NAMES AND TELEPHONE NUMBERS"),
                                  QStringLiteral("Cont. ") + marker + text.mid(MemoToPrint - 1));
                    full = true;
                }
                // Tested after printing: a contact that ends at 10700 or lower is still printed
                // and is the last one in the box.
                if (y >= bottomY)
                    full = true;
            }
        }
        modAdoUtilities::ReleaseRecordset(contacts);
        LoadItemInfoForTable(QStringLiteral("Certification"));
    }

    // 13 Remarks.
    y = 10900;
    rule(y);
    y += 100;
    s.Caption(490, y, QStringLiteral("13. REMARKS"));
    // CurrentX is where the caption ended, so the remarks begin on the caption's own line.
    s.Remarks(qint32(d.CurrentX()), y, 540, 13000, QStringLiteral("KYERemark"), 13);
}
