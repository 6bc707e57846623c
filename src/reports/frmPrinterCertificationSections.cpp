// The full record print and summary print of a certification, and the compliance check report.
// Their sections are not part of this build yet: the two prints say so on their page, the
// compliance check report prints nothing.
#include "reports/frmPrinter.h"

void frmPrinter::PrintSummary(qint32 legacyDataId, int classIndex, const RecordsetPtr& /*tmpIndex*/)
{
    RecordPageProcedure(QStringLiteral("PrintSummary"), {QString::number(legacyDataId), QString::number(classIndex)});
    PrintSectionNotAvailable(QStringLiteral("summary print"));
}

void frmPrinter::PrintLegacyFullRecord(qint32 legacyDataId, int classIndex, const RecordsetPtr& /*tmpIndex*/)
{
    RecordPageProcedure(QStringLiteral("PrintLegacyFullRecord"),
                        {QString::number(legacyDataId), QString::number(classIndex)});
    PrintSectionNotAvailable(QStringLiteral("full record print"));
}

void frmPrinter::PrintComplianceCheckReport(qint32 startY, const QString& kind, int classIndex,
                                            const QString& selection, const RecordsetPtr& /*tmpIndex*/)
{
    RecordPageProcedure(QStringLiteral("PrintComplianceCheckReport"),
                        {QString::number(startY), kind, QString::number(classIndex), selection});
}
