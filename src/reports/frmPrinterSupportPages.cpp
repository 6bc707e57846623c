// The certification of spectrum support, the status log and the line diagram drawing. Their
// page writers are not part of this build yet: the certificate says so on its page, the status
// log prints nothing, and the line diagram leaves no drawing.
#include "reports/frmPrinter.h"

void frmPrinter::PrintCertificationOfSpectrumSupport(int classIndex)
{
    RecordPageProcedure(QStringLiteral("PrintCertificationOfSpectrumSupport"), {QString::number(classIndex)});
    PrintSectionNotAvailable(QStringLiteral("certification of spectrum support"));
}

void frmPrinter::PrintStatusLogPage(const RecordsetPtr& statusLog, const QString& systemText, const QString& levelName)
{
    RecordPageProcedure(QStringLiteral("PrintStatusLogPage"),
                        {QString::number(statusLog ? statusLog->RecordCount() : 0), systemText, levelName});
}

void frmPrinter::PrintLineDiagram(const QString& appSecurity)
{
    RecordPageProcedure(QStringLiteral("PrintLineDiagram"), {appSecurity});
}
