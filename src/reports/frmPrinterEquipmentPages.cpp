// The equipment list of a Full Record Print and its pages: one record page for each distinct
// transmitter, receiver and antenna the list names, transmitters first.
#include "reports/ReportValues.h"
#include "reports/ReportWalk.h"
#include "reports/StationEquipment.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

void frmPrinter::MakeEquipmentList()
{
    const QString name = stationequipment::ListTable();
    if (modAdoUtilities::QueryIsValid(name, m_connection))
        m_connection->Execute(QStringLiteral("drop table ") + name);
    m_connection->Execute(QStringLiteral("create table ") + name + stationequipment::ListColumns());
}

void frmPrinter::AddToEquipmentList(const RecordsetPtr& list, const QString& entry)
{
    list->AddNew();
    list->Fields(QStringLiteral("TmpEQ")).SetValue(Variant(entry));
    list->Update();
}

void frmPrinter::PrintEquipmentPages(qint32& y, qint32 legacyDataId, const RecordsetPtr& tmpIndex, int equipmentClass)
{
    for (const reportwalk::EquipmentList::Entry& entry : reportwalk::EquipmentList::Read(m_connection)) {
        RecordsetPtr row = reportvalue::OpenRows(entry.Query(), m_connection, db::adLockReadOnly);
        struct Release {
            RecordsetPtr& rows;
            ~Release() { modAdoUtilities::ReleaseRecordset(rows); }
        } release{row};
        if (row->IsEOF())
            continue;
        const int level = equipmentClass > 0
                              ? equipmentClass
                              : m_dd->GetHiClassificationOfLogicalRecord(entry.table, m_dd->MakeSqlKey(entry.table, row));
        PrintEquipmentPage(entry.kind, entry.table, row, level, y, legacyDataId, tmpIndex);
    }
}

void frmPrinter::PrintEquipmentPage(QChar kind, const QString& word, const RecordsetPtr& row, int level, qint32& y,
                                    qint32 legacyDataId, const RecordsetPtr& tmpIndex)
{
    if (kind != u'T' || y != 1720)
        m_doc.NewPage();
    DrawPageBorder();
    PrintPageHeader(kind == u'T' ? QStringLiteral("TX") : word, level);
    if (kind == u'T')
        PrintTransmitterRecord(row, word, y, level, legacyDataId, tmpIndex, y);
    else if (kind == u'R')
        PrintReceiverRecord(row, word, y, level, legacyDataId, tmpIndex, y);
    else
        y = PrintAntennaRecord(row, word, y, level, Variant(legacyDataId), tmpIndex);
    // A record whose last line advance began a page left nothing on it: that page goes (the
    // one before carries its footer), so no page of the printout holds only its frame. The page
    // in hand is then full: what follows goes on from its foot.
    if (DropPageHoldingOnlyItsFrame())
        y = m_profile->bottomLimit;
    else
        PrintFooter(word, QString(), PageClassLevel, false);
}
