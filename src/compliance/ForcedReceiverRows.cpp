// Forced receiver rows: written and removed on the caller's connection.
#include "compliance/ForcedReceiverRows.h"

#include "platform/core/Variant.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"

namespace ForcedReceiverRows {

namespace {

// Adds temporary rows to Couplings, LinkEquipments and RequestedModes so that receivers without a
// link take part in a run, and deletes them again by key range. The select finds the candidates,
// and each of them becomes one row in each of the three tables, with keys counted up from the
// highest existing ones. The starting keys and the row count go into ForcedCompChkPKs before the
// first insert, and the clean-up works from that record alone. The columns are read by position
// further down, so the select list must keep its order.
const QString kCandidates = QStringLiteral(
    "SELECT couplings.linkid, couplings.transmitterid, couplings.txantennaid, links.txstationid, "
    "stationreceiver.stationreceiverid, stationtransmitter.txid, txpower.powerid, txfreq.TxFreqID AS TxFreq, "
    "txemdes.txemdesid, lines.lineid, txfreq.fixedfreq, requestedmodes.highfreq, requestedmodes.radioservice, "
    "requestedmodes.inband, requestedmodes.primarysecondary, rxfreq.fixedfreq "
    "FROM (((((((((((certification INNER JOIN stations ON stations.certificationid = certification.certificationid) "
    "INNER JOIN links ON stations.stationid = links.rxstationid) INNER JOIN couplings ON couplings.linkid = links.linkid) "
    "INNER JOIN linkequipments ON linkequipments.couplingID = couplings.couplingid) INNER JOIN stationreceiver ON "
    "stationreceiver.stationid = links.txstationid) INNER JOIN stationtransmitter ON couplings.transmitterid = "
    "stationtransmitter.stationtransmitterid) INNER JOIN txpower ON txpower.txid = stationtransmitter.txid) INNER JOIN "
    "txfreq ON txfreq.txid = stationtransmitter.txid) INNER JOIN txemdes ON txemdes.txfreqid = txfreq.TxFreqID) INNER "
    "JOIN lines ON lines.station1id = links.txstationid) INNER JOIN requestedmodes ON requestedmodes.linkeqid = "
    "linkequipments.linkeqid) INNER JOIN rxfreq ON rxfreq.rxid = stationreceiver.rxid "
    "WHERE (linkequipments.receiverid = 0 AND certification.certificationid=%1)"
    " AND (stations.sid = 'Land' OR stations.sid = 'Land Mobile') AND (stationreceiver.stationreceiverid NOT IN "
    "(SELECT receiverid FROM linkequipments)) AND ((rxfreq.fixedfreq BETWEEN 2000000 AND 50000000) OR (rxfreq.fixedfreq "
    "BETWEEN 138000000 AND 150800000) OR (rxfreq.fixedfreq BETWEEN 167000000 AND 174000000) OR (rxfreq.fixedfreq "
    "BETWEEN 220000000 AND 222000000) OR (rxfreq.fixedfreq BETWEEN 406100000 AND 420000000)) "
    "GROUP BY couplings.linkid, couplings.transmitterid, couplings.txantennaid, stationreceiver.stationreceiverid, "
    "links.txstationid, stationtransmitter.txid, txpower.powerid, txfreq.TxFreqID, txemdes.txemdesid, lines.lineid, "
    "txfreq.fixedfreq, requestedmodes.radioservice, requestedmodes.highfreq, requestedmodes.inband, "
    "requestedmodes.primarysecondary, rxfreq.fixedfreq;");

// An empty table gives Null, which becomes 0, so the first forced key there is 1.
qint32 MaxKey(const ConnectionPtr& connection, const QString& field, const QString& table)
{
    // One query per table: a product of the three would be empty when one table is.
    const Variant v = modAdoUtilities::ScalarQuery(connection, QStringLiteral("select max(%1) from %2").arg(field, table));
    return IsNull(v) || IsEmpty(v) ? 0 : CLng(v);
}

// An Empty value is turned into Null first, so that the insert receives a null literal for it.
QString Lit(const Variant& v)
{
    return modAdoUtilities::SqlLiteral(IsEmpty(v) ? Null() : v);
}

}  // namespace

// For "CertificationID = 12" the text after the equals sign is " 12", which gives 12. A half is
// rounded to the even neighbour: 12.5 gives 12 and 13.5 gives 14.
qint32 GetCertificationID(const QString& sqlKey)
{
    const int equals = int(sqlKey.indexOf(u'='));
    if (equals < 0)
        return 0;
    return CLng(RoundHalfEven(Val(sqlKey.mid(equals + 1))));
}

qint32 ForceRxComplianceChkOnGeneric(qint32 certificationId, const ConnectionPtr& connection)
{
    auto candidates = std::make_shared<db::Recordset>();
    // The GROUP BY names each selected column, so identical join rows fall together. One link can
    // still give several candidates, one for each different combination of receiver, power,
    // frequency, line and requested mode.
    candidates->Open(kCandidates.arg(certificationId), connection, db::adOpenForwardOnly, db::adLockReadOnly);
    if (candidates->IsEOF()) {
        candidates->Close();
        return 0;
    }
    // The keys are read before leftover rows are removed, so the new rows are numbered above the
    // leftovers. This can leave a gap in the numbering but no clash.
    const qint32 lastCoupling = MaxKey(connection, QStringLiteral("CouplingID"), QStringLiteral("Couplings"));
    const qint32 lastLinkEq = MaxKey(connection, QStringLiteral("LinkEqID"), QStringLiteral("LinkEquipments"));
    const qint32 lastReqMode = MaxKey(connection, QStringLiteral("ReqModeID"), QStringLiteral("RequestedModes"));
    // A leftover record has to be dealt with before the new one is written, because the clean-up
    // reads a single record and would miss the ranges of a second.
    if (modAdoUtilities::QueryRecordCount(connection, QStringLiteral("select * from ForcedCompChkPKs")) > 0)
        ForcedComplianceCheckCleanUp(connection);

    const qint32 rows = candidates->RecordCount();
    // One count serves the three tables because each candidate adds one row to each. With highest
    // keys 100, 40 and 7 and 3 candidates, the record is 100, 40, 7, 3 and the new keys are 101 to
    // 103, 41 to 43 and 8 to 10.
    connection->Execute(QStringLiteral("insert into ForcedCompChkPKs (CouplingID, LinkEqID, ReqModeID, NumRowsAdded) "
                                       "values (%1, %2, %3, %4)")
                            .arg(lastCoupling)
                            .arg(lastLinkEq)
                            .arg(lastReqMode)
                            .arg(rows));
    // The rows are written parent first: the equipment refers to the new coupling by c, and the
    // requested mode refers to the new equipment by l.
    qint32 c = lastCoupling, l = lastLinkEq, r = lastReqMode;
    for (; !candidates->IsEOF(); candidates->MoveNext()) {
        // Access is by position because two selected columns are called fixedfreq, at 10 for the
        // transmitter and at 15 for the receiver.
        auto at = [&](int i) { return Lit(candidates->Fields(i).Value()); };
        ++c;
        connection->Execute(QStringLiteral("insert into Couplings (CouplingID, LinkID, TransmitterID, TxAntennaID) "
                                           "values (%1, %2, %3, %4)")
                                .arg(c)
                                .arg(at(0), at(1), at(2)));
        ++l;
        // The link's transmitting station has no column of its own here; put into the receiving
        // antenna's key it would name some other station's antenna, so the forced equipment
        // names no antenna.
        connection->Execute(QStringLiteral("insert into LinkEquipments (LinkEqID, CouplingID, ReceiverID, RxAntennaID) "
                                           "values (%1, %2, %3, 0)")
                                .arg(l)
                                .arg(c)
                                .arg(at(4)));
        ++r;
        // Qt reads place markers of two digits, so filling %1 leaves %10 and %11 alone. The nine
        // values passed together fill %3 to %11 in one pass. Position 12 comes before 10 and 11
        // because the insert names RadioService ahead of LowFreq and HighFreq, while the select
        // has it after them.
        connection->Execute(QStringLiteral("insert into RequestedModes (ReqModeID, LinkEqID, PowerID, TxFreqID, TxEmDesID, "
                                           "LineID, RadioService, LowFreq, HighFreq, InBand, PrimarySecondary) "
                                           "values (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11)")
                                .arg(r)
                                .arg(l)
                                .arg(at(6), at(7), at(8), at(9), at(12), at(10), at(11), at(13), at(14)));
    }
    candidates->Close();
    return rows;
}

void ForcedComplianceCheckCleanUp(const ConnectionPtr& connection)
{
    auto record = std::make_shared<db::Recordset>();
    record->Open(QStringLiteral("select * from ForcedCompChkPKs"), connection, db::adOpenForwardOnly, db::adLockReadOnly);
    // Without a record there is nothing to remove, so a run can call this for record types that
    // never had forced rows.
    if (record->IsEOF()) {
        record->Close();
        return;
    }
    // The four values are read in the table's own column order, which has to stay CouplingID,
    // LinkEqID, ReqModeID, NumRowsAdded.
    const qint32 c = CLng(record->Fields(0).Value());
    const qint32 l = CLng(record->Fields(1).Value());
    const qint32 r = CLng(record->Fields(2).Value());
    const qint32 n = CLng(record->Fields(3).Value());
    record->Close();
    // Deletes in the reverse order of the inserts, so that no row is left pointing at a deleted
    // parent. The lower bound is exclusive: a start of 7 with 3 rows removes 8, 9 and 10. The sum
    // is made in 64 bits so that it cannot overflow near the top of the 32-bit range.
    connection->Execute(QStringLiteral("delete from requestedmodes where reqmodeid > %1 AND reqmodeid <= %2").arg(r).arg(qint64(r) + n));
    connection->Execute(QStringLiteral("delete from linkequipments where linkeqid > %1 AND linkeqid <= %2").arg(l).arg(qint64(l) + n));
    connection->Execute(QStringLiteral("delete from couplings where couplingid > %1 AND couplingid <= %2").arg(c).arg(qint64(c) + n));
    // The record goes last, since it is what tells which rows are forced.
    connection->Execute(QStringLiteral("delete from ForcedCompChkPKs where CouplingID = %1 and LinkEqID = %2 and ReqModeID = %3")
                            .arg(c)
                            .arg(l)
                            .arg(r));
}

}  // namespace ForcedReceiverRows
