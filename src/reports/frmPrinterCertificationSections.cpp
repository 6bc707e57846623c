// The full record print and summary print of a certification, and the compliance check report.
// Their sections are not part of this build yet: each call prints nothing.
#include "reports/frmPrinter.h"

void frmPrinter::PrintSummary(qint32 legacyDataId, int classIndex, const RecordsetPtr& /*tmpIndex*/)
{
    RecordPageProcedure(QStringLiteral("PrintSummary"), {QString::number(legacyDataId), QString::number(classIndex)});
}

void frmPrinter::PrintLegacyFullRecord(qint32 legacyDataId, int classIndex, const RecordsetPtr& /*tmpIndex*/)
{
    RecordPageProcedure(QStringLiteral("PrintLegacyFullRecord"),
                        {QString::number(legacyDataId), QString::number(classIndex)});
}

void frmPrinter::PrintComplianceCheckReport(qint32 startY, const QString& kind, int classIndex,
                                            const QString& selection, const RecordsetPtr& /*tmpIndex*/)
{
    RecordPageProcedure(QStringLiteral("PrintComplianceCheckReport"),
                        {QString::number(startY), kind, QString::number(classIndex), selection});
}
