// The full-record page of one transmitter, receiver or antenna, on the page its caller began.
// The body always starts at y 1600; the start y given is not used.
#include "reports/RecordPage.h"

// Runs the transmitter body and hands back in finalY where it stopped. startY is passed by value,
// so a caller may give the same variable for both, as PrintEquipmentPage does with y.
void frmPrinter::PrintTransmitterRecord(const RecordsetPtr& row, const QString& logicalRecord, qint32 startY,
                                        int level, qint32 legacyDataId, const RecordsetPtr& tmpIndex, qint32& finalY)
{
    RecordPageProcedure(QStringLiteral("PrintTransmitterRecord"),
                        {logicalRecord, QString::number(startY), QString::number(level), QString::number(legacyDataId)});
    // The page object carries the row, class and current y through the body. The row must already
    // stand on a record; both callers test for the end first.
    recordpage::RecordPage page(*this, row, QStringLiteral("Transmitter"), QStringLiteral("TxID"),
                                QStringLiteral("Transmitter"), logicalRecord, level);
    // Not a constructor argument, so it has to be set before the body runs.
    page.index = tmpIndex;
    recordpage::TransmitterRecord(page);
    finalY = page.y;
}

// Same course as for a transmitter, with the receiver's table, key and body.
void frmPrinter::PrintReceiverRecord(const RecordsetPtr& row, const QString& logicalRecord, qint32 startY,
                                     int level, qint32 legacyDataId, const RecordsetPtr& tmpIndex, qint32& finalY)
{
    RecordPageProcedure(QStringLiteral("PrintReceiverRecord"),
                        {logicalRecord, QString::number(startY), QString::number(level), QString::number(legacyDataId)});
    recordpage::RecordPage page(*this, row, QStringLiteral("Receiver"), QStringLiteral("RxID"),
                                QStringLiteral("Receiver"), logicalRecord, level);
    page.index = tmpIndex;
    recordpage::ReceiverRecord(page);
    finalY = page.y;
}

// Differs in shape from the other two: the end position is the return value, and the legacy id
// arrives as a Variant, hence CStr for the text form.
qint32 frmPrinter::PrintAntennaRecord(const RecordsetPtr& row, const QString& logicalRecord, qint32 startY,
                                      int level, const Variant& legacyDataId, const RecordsetPtr& tmpIndex)
{
    RecordPageProcedure(QStringLiteral("PrintAntennaRecord"),
                        {logicalRecord, QString::number(startY), QString::number(level), CStr(legacyDataId)});
    recordpage::RecordPage page(*this, row, QStringLiteral("Antenna"), QStringLiteral("AntID"),
                                QStringLiteral("Antenna"), logicalRecord, level);
    page.index = tmpIndex;
    recordpage::AntennaRecord(page);
    return page.y;
}
