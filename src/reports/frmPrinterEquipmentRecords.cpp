// The full record print of the stations and equipment, and the full-record page of one
// transmitter, receiver or antenna. Their sections are not part of this build yet: the full
// record print says so on its page; the others print nothing and end where they started.
#include "reports/frmPrinter.h"

void frmPrinter::PrintDetail(qint32 legacyDataId, int classIndex, const RecordsetPtr& /*tmpIndex*/)
{
    RecordPageProcedure(QStringLiteral("PrintDetail"), {QString::number(legacyDataId), QString::number(classIndex)});
    PrintSectionNotAvailable(QStringLiteral("full record print"));
}

void frmPrinter::PrintTransmitterRecord(const RecordsetPtr& /*row*/, const QString& logicalRecord, qint32 startY,
                                        int level, qint32 legacyDataId, const RecordsetPtr& /*tmpIndex*/, qint32& finalY)
{
    RecordPageProcedure(QStringLiteral("PrintTransmitterRecord"),
                        {logicalRecord, QString::number(startY), QString::number(level), QString::number(legacyDataId)});
    finalY = startY;
}

void frmPrinter::PrintReceiverRecord(const RecordsetPtr& /*row*/, const QString& logicalRecord, qint32 startY,
                                     int level, qint32 legacyDataId, const RecordsetPtr& /*tmpIndex*/, qint32& finalY)
{
    RecordPageProcedure(QStringLiteral("PrintReceiverRecord"),
                        {logicalRecord, QString::number(startY), QString::number(level), QString::number(legacyDataId)});
    finalY = startY;
}

qint32 frmPrinter::PrintAntennaRecord(const RecordsetPtr& /*row*/, const QString& logicalRecord, qint32 startY,
                                      int level, const Variant& legacyDataId, const RecordsetPtr& /*tmpIndex*/)
{
    RecordPageProcedure(QStringLiteral("PrintAntennaRecord"),
                        {logicalRecord, QString::number(startY), QString::number(level), CStr(legacyDataId)});
    return startY;
}
