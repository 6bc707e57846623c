// The general information pages (Kye, foreign coordination, DARE). Their page writers are not
// part of this build yet: each call prints nothing and leaves no overflow rows.
#include "reports/frmPrinter.h"

void frmPrinter::PrintGeneralInfoPage(const QString& levelName, int classIndex, qint32 legacyDataId)
{
    RecordPageProcedure(QStringLiteral("PrintGeneralInfoPage"),
                        {levelName, QString::number(classIndex), QString::number(legacyDataId)});
}

void frmPrinter::PrintForeignCoordinationPage(qint32 legacyDataId)
{
    RecordPageProcedure(QStringLiteral("PrintForeignCoordinationPage"), {QString::number(legacyDataId)});
}

void frmPrinter::PrintDarePage(qint32 legacyDataId)
{
    RecordPageProcedure(QStringLiteral("PrintDarePage"), {QString::number(legacyDataId)});
}
