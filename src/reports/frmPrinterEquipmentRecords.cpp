// The full-record page of one transmitter, receiver or antenna. Their sections are not part of
// this build yet: each prints nothing and ends where it started.
#include "reports/frmPrinter.h"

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
