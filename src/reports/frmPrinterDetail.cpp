// The Full Record Print of a certification: its certification sections, the findings of its
// stations, one record page for each distinct transmitter, receiver and antenna of its stations,
// and the Compliance Check Report.
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

using reportvalue::Blank;
using reportvalue::Text;

namespace {

// Appends one equipment list row for each row of the station's equipment query.
void AddStationEquipment(const ConnectionPtr& connection, const RecordsetPtr& list, const QString& sql,
                         const QString& idField, const QString& prefix)
{
    RecordsetPtr rows = reportvalue::OpenRows(sql, connection, db::adLockReadOnly);
    for (; !rows->IsEOF(); rows->MoveNext()) {
        list->AddNew();
        list->Fields(QStringLiteral("TmpEQ")).SetValue(Variant(prefix + Text(rows->Fields(idField).Value())));
        list->Update();
    }
    modAdoUtilities::ReleaseRecordset(rows);
}

} // namespace

void frmPrinter::PrintDetail(qint32 legacyDataId, int classIndex, const RecordsetPtr& tmpIndex)
{
    RecordPageProcedure(QStringLiteral("PrintDetail"), {QString::number(legacyDataId), QString::number(classIndex)});
    // 1 - 3
    UnmarkedText = false;
    const QString modes = ModesKind();
    // 4
    qint32 y = PrintCertificationSections(QStringLiteral("Detail"), legacyDataId, tmpIndex);
    const int X = CertificationLevel(classIndex);
    // 2 The equipment pages are marked no lower than the certification's most classified datum,
    // also when its overall marking is stale.
    const QString appSecurity = CertificationRow && !CertificationRow->IsEOF()
                                    ? Text(CertificationRow->Fields(QStringLiteral("AppSecurity")).Value())
                                    : QString();
    const int equipmentClass = qMax(ClassIndex(appSecurity), HighLevel);
    // 5 The equipment list, dropped also when a page fails.
    const QString listName = QStringLiteral("TmpEquip");
    reportvalue::WorkTable listTable(listName, m_connection);
    m_connection->Execute(QStringLiteral("create table ") + listName + QStringLiteral("(TmpEQ Text(20))"));
    RecordsetPtr list = reportvalue::OpenRows(QStringLiteral("select * from ") + listName, m_connection);
    // 6 The findings and the equipment of every station.
    RecordsetPtr& stations = StationRows;
    if (stations && stations->RecordCount() > 0) {
        for (stations->MoveFirst(); !stations->IsEOF(); stations->MoveNext()) {
            // Keys reach the queries only as numbers read from the row.
            const QString stationId = QString::number(qint64(CDbl(stations->Fields(QStringLiteral("StationID")).Value())));
            if (Compliance) {
                const QString key = m_dd->MakeSqlKey(QStringLiteral("Stations"), stations);
                const Variant data = stations->Fields(QStringLiteral("Data")).Value();
                ComplianceTitle = QStringLiteral("Station Name: ") +
                                  CStr(FormatField2(QStringLiteral("Stations"), QStringLiteral("Name"), key, stations)) +
                                  (!Blank(data) && !CBool(data) ? QStringLiteral(" - Generic") : QString());
                PrintComplianceResults(QStringLiteral("StationID = ") + stationId);
            }
            AddStationEquipment(m_connection, list,
                                QStringLiteral("select t3.* from ((Stations t1 ") +
                                    QStringLiteral("inner join StationTransmitter t2 on t1.StationID = t2.StationId) ") +
                                    QStringLiteral("inner join Transmitter t3 on t2.TxID = t3.TxID) ") +
                                    QStringLiteral("where t1.StationID = ") + stationId,
                                QStringLiteral("TxID"), QStringLiteral("TxID = "));
            AddStationEquipment(m_connection, list,
                                QStringLiteral("select r3.* from ((Stations r1 ") +
                                    QStringLiteral("inner join StationReceiver r2 on r1.StationID = r2.StationId) ") +
                                    QStringLiteral("inner join Receiver r3 on r2.RxID = r3.RxID) ") +
                                    QStringLiteral("where r1.StationID = ") + stationId,
                                QStringLiteral("RxID"), QStringLiteral("RxID = "));
            AddStationEquipment(m_connection, list,
                                QStringLiteral("select a3.* from ((Stations a1 ") +
                                    QStringLiteral("inner join StationAntenna a2 on a1.StationID = a2.StationId) ") +
                                    QStringLiteral("inner join Antenna a3 on a2.AntID = a3.AntID) ") +
                                    QStringLiteral("where a1.StationID = ") + stationId,
                                QStringLiteral("AntID"), QStringLiteral("AntID = "));
        }
        // 7
        stations->MoveFirst();
    }
    modAdoUtilities::ReleaseRecordset(list);
    // 8
    if (y > 1700)
        PrintFooter(QStringLiteral("Detail"), QString(), X, false);
    // 9 One page for each distinct piece of equipment: transmitters, receivers, antennas.
    list = reportvalue::OpenRows(QStringLiteral("select * from ") + listName + QStringLiteral(" order by TmpEQ desc"),
                                 m_connection, db::adLockReadOnly);
    QString last;
    for (; !list->IsEOF(); list->MoveNext()) {
        const QString entry = Text(list->Fields(QStringLiteral("TmpEQ")).Value());
        if (entry.compare(last, Qt::CaseInsensitive) == 0)
            continue;
        last = entry;
        bool numeric = false;
        const qint64 id = entry.mid(7).trimmed().toLongLong(&numeric);
        if (!numeric)
            continue;
        const QChar kind = entry.isEmpty() ? QChar() : entry.at(0).toUpper();
        const char* table = kind == u'T' ? "Transmitter" : kind == u'R' ? "Receiver" : kind == u'A' ? "Antenna" : nullptr;
        if (!table)
            continue;
        const QString word = QLatin1String(table);
        const QString idField = kind == u'T' ? QStringLiteral("TxID") : kind == u'R' ? QStringLiteral("RxID")
                                                                                     : QStringLiteral("AntID");
        RecordsetPtr row = reportvalue::OpenRows(QStringLiteral("select * from ") + word + QStringLiteral(" where [") +
                                                     idField + QStringLiteral("] = ") + QString::number(id),
                                                 m_connection, db::adLockReadOnly);
        if (!row->IsEOF()) {
            if (kind != u'T' || y != 1720)
                m_doc.NewPage();
            DrawPageBorder();
            PrintPageHeader(kind == u'T' ? QStringLiteral("TX") : word, equipmentClass);
            if (kind == u'T')
                PrintTransmitterRecord(row, word, y, equipmentClass, legacyDataId, tmpIndex, y);
            else if (kind == u'R')
                PrintReceiverRecord(row, word, y, equipmentClass, legacyDataId, tmpIndex, y);
            else
                y = PrintAntennaRecord(row, word, y, equipmentClass, Variant(legacyDataId), tmpIndex);
            PrintFooter(word, QString(), PageClassLevel, false);
        }
        modAdoUtilities::ReleaseRecordset(row);
    }
    // 10
    modAdoUtilities::ReleaseRecordset(list);
    listTable.Drop();
    // 11
    AdvanceLine(y, QStringLiteral("DetailMemo"), X);
    AdvanceLine(y, QStringLiteral("DetailMemo"), X);
    Rule(y);
    // 12
    if (Compliance)
        PrintComplianceCheckReport(0, QStringLiteral("Compliance"), legacyDataId, modes, tmpIndex);
}
