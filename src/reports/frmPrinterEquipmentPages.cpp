// The equipment list of a Full Record Print and its pages: one record page for each distinct
// transmitter, receiver and antenna the list names, transmitters first.
#include "reports/ReportValues.h"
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
    using reportvalue::Text;
    RecordsetPtr list = reportvalue::OpenRows(QStringLiteral("select * from ") + stationequipment::ListTable() +
                                                  QStringLiteral(" order by TmpEQ desc"),
                                              m_connection, db::adLockReadOnly);
    QString last;
    for (; !list->IsEOF(); list->MoveNext()) {
        const QString entry = Text(list->Fields(QStringLiteral("TmpEQ")).Value());
        if (entry.compare(last, Qt::CaseInsensitive) == 0)
            continue;
        last = entry;
        // Ids reach the query only as numbers parsed back from the entry.
        bool numeric = false;
        const qint64 id = entry.mid(7).trimmed().toLongLong(&numeric);
        if (!numeric)
            continue;
        const QChar kind = entry.isEmpty() ? QChar() : entry.at(0).toUpper();
        const stationequipment::Kind* k = kind == u'T'   ? &stationequipment::Transmitters
                                          : kind == u'R' ? &stationequipment::Receivers
                                          : kind == u'A' ? &stationequipment::Antennas
                                                         : nullptr;
        if (!k)
            continue;
        const QString word = QLatin1String(k->word);
        RecordsetPtr row = reportvalue::OpenRows(QStringLiteral("select * from ") + word + QStringLiteral(" where [") +
                                                     QLatin1String(k->idField) + QStringLiteral("] = ") + QString::number(id),
                                                 m_connection, db::adLockReadOnly);
        if (!row->IsEOF()) {
            const int level = equipmentClass > 0
                                  ? equipmentClass
                                  : m_dd->GetHiClassificationOfLogicalRecord(word, m_dd->MakeSqlKey(word, row));
            PrintEquipmentPage(kind, word, row, level, y, legacyDataId, tmpIndex);
        }
        modAdoUtilities::ReleaseRecordset(row);
    }
    modAdoUtilities::ReleaseRecordset(list);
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
    PrintFooter(word, QString(), PageClassLevel, false);
}
