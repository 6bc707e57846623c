// The Full Record Print of a certification: its certification sections, the findings of its
// stations, and the Compliance Check Report. The equipment record pages are not part of this
// build: the printout goes on without them.
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

using reportvalue::Blank;
using reportvalue::Text;

void frmPrinter::PrintDetail(qint32 legacyDataId, int classIndex, const RecordsetPtr& tmpIndex)
{
    RecordPageProcedure(QStringLiteral("PrintDetail"), {QString::number(legacyDataId), QString::number(classIndex)});
    // 1 - 3
    UnmarkedText = false;
    const QString modes = ModesKind();
    // 4
    qint32 y = PrintCertificationSections(QStringLiteral("Detail"), legacyDataId, tmpIndex);
    const int X = CertificationLevel(classIndex);
    // 6 The findings of every station.
    RecordsetPtr& stations = StationRows;
    if (stations && stations->RecordCount() > 0) {
        for (stations->MoveFirst(); !stations->IsEOF(); stations->MoveNext()) {
            if (!Compliance)
                continue;
            const QString key = m_dd->MakeSqlKey(QStringLiteral("Stations"), stations);
            const Variant data = stations->Fields(QStringLiteral("Data")).Value();
            ComplianceTitle = QStringLiteral("Station Name: ") +
                              CStr(FormatField2(QStringLiteral("Stations"), QStringLiteral("Name"), key, stations)) +
                              (!Blank(data) && !CBool(data) ? QStringLiteral(" - Generic") : QString());
            PrintComplianceResults(QStringLiteral("StationID = ") + Text(stations->Fields(QStringLiteral("StationID")).Value()));
        }
        // 7
        stations->MoveFirst();
    }
    // 8
    if (y > 1700)
        PrintFooter(QStringLiteral("Detail"), QString(), X, false);
    // 11
    AdvanceLine(y, QStringLiteral("DetailMemo"), X);
    AdvanceLine(y, QStringLiteral("DetailMemo"), X);
    Rule(y);
    // 12
    if (Compliance)
        PrintComplianceCheckReport(0, QStringLiteral("Compliance"), legacyDataId, modes, tmpIndex);
}
