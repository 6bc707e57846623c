// Legacy data of a certification as the Full Record Print lists it: its legacy frequencies (fixed
// or tuned) and emission designators; without legacy frequencies its requested modes instead.
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

// Prints legacy frequencies and emission designators as label and value lines on a running y.
// PrintLegacyFrequencies decides what appears: with no frequency row it prints the requested link
// modes and returns, so emission designators are not looked for. The line printers take y by
// reference and move it through AdvanceLine before printing, so on return it stands on the last
// line used. The frequency recordset belongs to the caller, who opens, sorts and releases it,
// while the emission recordset is opened and released where it is printed.
void frmPrinter::PrintLegacyFrequencyLines(qint32& y, const RecordsetPtr& freqs, const QString& kind, int classIndex,
                                           qint32 x, bool fileFindings)
{
    using reportvalue::Blank;
    const QString table = QStringLiteral("LegacyFreq");
    // MoveFirst needs a row to go to, so callers test IsEOF before coming here.
    for (freqs->MoveFirst(); !freqs->IsEOF(); freqs->MoveNext()) {
        const QString key = m_dd->MakeSqlKey(table, freqs);
        const auto formatted = [&](const char* name) { return CStr(FormatField2(table, QLatin1String(name), key, freqs)); };
        AdvanceLine(y, kind, classIndex);
        const Variant fixed = freqs->Fields(QStringLiteral("FixedFreqInd")).Value();
        // A blank indicator counts as tuned. With x = 2500 the value starts at 5000 in both cases,
        // past the colon column at 4600.
        if (!Blank(fixed) && CBool(fixed)) {
            PrintLabel(x, y, x + 2100, QStringLiteral("Fixed Frequency:"), true, true, 10);
            PrintLabel(x + 2500, y, 0, formatted("FixedFreq"), false, false, 10);
        } else {
            PrintLabel(x, y, x + 2100, QStringLiteral("Tuned Frequency"), true, true, 10);
            PrintLabel(x + 2500, y, 0, formatted("LowTuned") + QStringLiteral(" - ") + formatted("HighTuned"), false, false, 10);
            // A tuned range is followed by an extra line step; a fixed frequency is not.
            AdvanceLine(y, kind, classIndex);
        }
        // The id is turned into a whole number for the condition text, so 12 gives "LegacyFreqID =
        // 12". A row without an id files nothing.
        const Variant id = freqs->Fields(QStringLiteral("LegacyFreqID")).Value();
        if (fileFindings && !Blank(id))
            PrintComplianceResults(QStringLiteral("LegacyFreqID = ") + QString::number(qint64(CDbl(id))));
    }
}

void frmPrinter::PrintLegacyEmissionLines(qint32& y, qint32 legacyDataId, const QString& kind, int classIndex, qint32 x)
{
    RecordsetPtr emDes = reportvalue::OpenRows(QStringLiteral("Select * from LegacyEmDes where [LegacyDataID] = ") +
                                                   QString::number(legacyDataId),
                                               m_connection, db::adLockReadOnly);
    // The heading is printed inside this test, so a certification without designators gets no
    // empty section.
    if (!emDes->IsEOF()) {
        emDes->MoveFirst();
        emDes->SetSort(QStringLiteral("EmDes"));
        AdvanceLine(y, kind, classIndex);
        PrintLabel(x, y, 0, QStringLiteral("Legacy Emission Designators"), true, true, 10);
        // Goes back to the first row because the sort was set after the earlier MoveFirst.
        for (emDes->MoveFirst(); !emDes->IsEOF(); emDes->MoveNext()) {
            AdvanceLine(y, kind, classIndex);
            PrintLabel(x + 500, y, x + 2600, QStringLiteral("Emission Designator"), true, true, 10);
            PrintLabel(x + 3000, y, 0,
                       CStr(FormatField2(QStringLiteral("LegacyEmDes"), QStringLiteral("EmDes"),
                                         m_dd->MakeSqlKey(QStringLiteral("LegacyEmDes"), emDes), emDes)),
                       false, false, 10);
        }
    }
    modAdoUtilities::ReleaseRecordset(emDes);
}

qint32 frmPrinter::PrintLegacyFrequencies(qint32 legacyDataId, qint32 y, const QString& kind, int classIndex)
{
    RecordsetPtr freqs = reportvalue::OpenRows(QStringLiteral("select * from LegacyFreq where [LegacyDataID] = ") +
                                                   QString::number(legacyDataId),
                                               m_connection, db::adLockReadOnly);
    // The recordset is released before the early return, as the release further down is not
    // reached on this path.
    if (freqs->IsEOF()) {
        modAdoUtilities::ReleaseRecordset(freqs);
        return PrintLinkModes(y, kind, classIndex, QStringLiteral("Requested"));
    }
    freqs->SetSort(QStringLiteral("FixedFreq,LowTuned,HighTuned"));
    AdvanceLine(y, kind, classIndex);
    PrintLabel(1500, y, 0, QStringLiteral("Legacy Data"), true, true, 10);
    AdvanceLine(y, kind, classIndex);
    PrintLabel(2000, y, 0, QStringLiteral("Legacy Frequencies"), true, true, 10);
    // Findings are filed per frequency here when Compliance is on.
    PrintLegacyFrequencyLines(y, freqs, kind, classIndex, 2500, Compliance);
    modAdoUtilities::ReleaseRecordset(freqs);
    PrintLegacyEmissionLines(y, legacyDataId, kind, classIndex, 2000);
    return y;
}
