// The application form pages of a transmitter, receiver and antenna. Their page writers are not
// part of this build yet: each call prints nothing and leaves the recordset on its row.
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"

namespace {
QString KeyOf(clsDD_Dsp* dd, const QString& table, const RecordsetPtr& row)
{
    return dd && row && !row->IsEOF() ? dd->MakeSqlKey(table, row) : QString();
}
} // namespace

void frmPrinter::PrintTransmitterPages(const RecordsetPtr& equipment)
{
    RecordPageProcedure(QStringLiteral("PrintTransmitterPages"), {KeyOf(m_dd, QStringLiteral("Transmitter"), equipment)});
}

void frmPrinter::PrintReceiverPages(const RecordsetPtr& equipment)
{
    RecordPageProcedure(QStringLiteral("PrintReceiverPages"), {KeyOf(m_dd, QStringLiteral("Receiver"), equipment)});
}

void frmPrinter::PrintAntennaPages(const RecordsetPtr& equipment)
{
    RecordPageProcedure(QStringLiteral("PrintAntennaPages"), {KeyOf(m_dd, QStringLiteral("Antenna"), equipment)});
}
