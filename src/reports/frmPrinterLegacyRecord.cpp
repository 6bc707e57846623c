// The Full Record Print of a certification that came from the legacy source as a skeleton
// record: its identifying fields, legacy frequencies and emission designators, then the
// Compliance Check Report.
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

using reportvalue::Blank;
using reportvalue::Text;

// Prints one certification as a Detail page from CertificationRow, which must stand on a record
// because its fields are read unchecked. The page header comes first, since it leaves the y from
// which the lines below run down. Most lines appear if their field has a value, while the overall
// security line is printed in any case. X, worked out once from classIndex, goes to the header,
// the line steps and the footer, so continued pages keep the same class. The footer closes the
// record before the optional compliance report begins.
void frmPrinter::PrintLegacyFullRecord(qint32 legacyDataId, int classIndex, const RecordsetPtr& tmpIndex)
{
    RecordPageProcedure(QStringLiteral("PrintLegacyFullRecord"),
                        {QString::number(legacyDataId), QString::number(classIndex)});
    print::PrintDoc& d = m_doc;
    const RecordsetPtr& cert = CertificationRow;
    const auto field = [&](const char* name) { return cert->Fields(QLatin1String(name)).Value(); };
    // 1
    ResetComplianceTable();
    // 2, 3
    SetLogicalRecordName(QStringLiteral("Certificaiton"));
    const int X = CertificationLevel(classIndex);
    // The letter is kept as stored for the title and the contents row; the upper-case copy serves
    // the comparison. So "s" gives Secret, and a blank or unknown letter gives Unclassified.
    const QString letter = Text(field("AppSecurity"));
    const QString upper = letter.toUpper();
    const QString word = upper == u"T"   ? QStringLiteral("Top Secret")
                         : upper == u"S" ? QStringLiteral("Secret")
                         : upper == u"C" ? QStringLiteral("Confidential")
                                         : QStringLiteral("Unclassified");
    const QString S = m_dd->MakeSqlKey(QStringLiteral("Certification"), cert);
    DrawPageBorder();
    PrintPageHeader(QStringLiteral("Detail"), X);
    // 4
    const QString title = Text(field("Title"));
    // Letter "S" with title "Radar" gives "(S) Radar". An empty title gives empty text, not a lone
    // "(S)".
    const QString appTitle = title.isEmpty() ? QString() : u'(' + letter + QStringLiteral(") ") + title;
    TmpIndex = tmpIndex;
    // Done after the page header, because where the header counts the page, PageNumber would still
    // name the previous one before it.
    if (tmpIndex)
        AddIndexRow(QStringLiteral("Full Record Print"), QString(), appTitle, letter, PageNumber);
    // 5, 6
    qint32 y = qint32(d.CurrentY());
    LoadItemInfoForTable(QStringLiteral("Certification"));
    // The helpers hold y by reference, so they follow it through line steps and through the memo
    // field's new y.
    const auto advance = [&]() { AdvanceLine(y, QStringLiteral("Detail"), X); };
    // The second argument is the column of the colon; 0 is used for captions that stand without
    // one.
    const auto caption = [&](qint32 x, qint32 colon, const QString& text) { PrintLabel(x, y, colon, text, true, true, 10); };
    const auto value = [&](qint32 x, const QString& text) { PrintLabel(x, y, 0, text, false, false, 10); };
    const auto formatted = [&](const char* name) {
        return CStr(FormatField2(QStringLiteral("Certification"), QLatin1String(name), S, cert));
    };
    // 7 Identifying lines.
    if (KyeLogin && !Blank(field("Title"))) {
        advance();
        caption(1500, 3600, QStringLiteral("Application Title"));
        value(4000, formatted("Title"));
    }
    // Declared outside the test because the compliance title below needs it. Without a system name
    // that title is "System Name: " with nothing after it.
    QString system;
    if (!Blank(field("System"))) {
        advance();
        system = formatted("System");
        caption(1500, 3600, QStringLiteral("System Name"));
        value(4000, system);
        advance();
        caption(1700, 0, QStringLiteral("(Nomenclature)"));
    }
    if (Compliance) {
        // Filed under the system name, as the certification sections file theirs.
        ComplianceTitle = QStringLiteral("System Name: ") + system;
        // ComplianceTitle has to be set before this call for the findings to be filed under it.
        // The two steps after it leave room before the next line.
        PrintComplianceResults(QStringLiteral("CertificationID = ") + Text(CertificationId));
        advance();
        advance();
    }
    if (!IsNull(field("CoordinationNum")) && !Text(field("CoordinationNum")).isEmpty()) {
        advance();
        caption(1500, 3600, QStringLiteral("Coord.ID/Coord. Num."));
        value(4000, JoinWithSlash(Text(field("CoordinationID")), Text(field("CoordinationNum"))));
    }
    if (!Text(field("Stage")).isEmpty()) {
        advance();
        caption(1500, 3600, QStringLiteral("Stage"));
        value(4000, formatted("Stage"));
    }
    // 8 Agency.
    if (!Text(field("Agency")).isEmpty()) {
        // The line is taken before the lookup, so an agency code with no row in the Agency table
        // leaves an empty line.
        advance();
        // The agency code is text and goes through SqlLiteral to become a quoted value, unlike the
        // numeric ids in the other queries.
        RecordsetPtr agency = reportvalue::OpenRows(QStringLiteral("select * from Agency where [Agency] = ") +
                                                        modAdoUtilities::SqlLiteral(Variant(Text(field("Agency")))),
                                                    m_connection, db::adLockReadOnly);
        if (!agency->IsEOF()) {
            const QString text = formatted("Agency") + QStringLiteral(" - ") + Text(agency->Fields(QStringLiteral("AgencyName")).Value());
            d.SetFontBold(false);
            QString t = text, cap = QStringLiteral("Agency"), kind = QStringLiteral("DetailMemo");
            int level = X;
            // The agency name may wrap at 85 characters, so y is taken from the result. Columns
            // 1500, 3600 and 4000 match the single-line captions and values above.
            y = PrintMemoField(y, 4000, t, 85, level, 1500, 3600, cap, true, false, kind, true, 0);
        }
        modAdoUtilities::ReleaseRecordset(agency);
    }
    advance();
    caption(1500, 3600, QStringLiteral("Overall Security"));
    value(4000, word);
    // 9 Legacy frequencies.
    RecordsetPtr freqs = reportvalue::OpenRows(QStringLiteral("Select * from LegacyFreq where [LegacyDataID] = ") +
                                                   QString::number(legacyDataId),
                                               m_connection, db::adLockReadOnly);
    if (!freqs->IsEOF()) {
        advance();
        caption(1500, 0, QStringLiteral("Legacy Frequencies"));
        freqs->MoveFirst();
        // The indicator comes first, so fixed and tuned frequencies stand in separate groups.
        // LegacyFreqID comes last and gives equal frequencies a steady order.
        freqs->SetSort(QStringLiteral("FixedFreqInd,FixedFreq,LowTuned,LegacyFreqID"));
        // Passing false keeps the frequency rows from filing findings; this record files its own
        // under CertificationID above.
        PrintLegacyFrequencyLines(y, freqs, QStringLiteral("Detail"), X, 2000, false);
    }
    modAdoUtilities::ReleaseRecordset(freqs);
    // 10 Legacy emission designators.
    PrintLegacyEmissionLines(y, legacyDataId, QStringLiteral("Detail"), X, 1500);
    // 11 - 13 The report writes its own single contents entry, and only when it prints.
    PrintFooter(QStringLiteral("Detail"), QString(), X, false);
    // Starts after the record's footer, since the report prints pages of its own kind. It takes
    // legacyDataId as its record and "Legacy" as the source.
    if (Compliance)
        PrintComplianceCheckReport(0, QStringLiteral("Compliance"), legacyDataId, QStringLiteral("Legacy"), tmpIndex);
    // 14
    LoadItemInfoForTable(QStringLiteral("Certification"));
}
