/*
 * Reads and writes the Trunking, Lines and Links rows of a certification with SQL built from
 * numeric ids. OfferTable fills a temporary table with the allowed station pairs and then deletes
 * those already linked; LinkOffers copies what remains into a list while that table exists.
 * AddLinkRows writes a chosen pair, finding or making its line before the link that refers to it.
 * No transaction is begun here, so CountRepeater and AddLinkRows rely on the caller's to undo a
 * half-finished sequence.
 */
#include "tree/TreeStructure.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace TreeStructure {
namespace {

QString Num(qint64 n)
{
    return QString::number(n);
}

// Every pair of the certification's stations that the table of allocation lets link, as SQLite's
// own statement; the ids are numbers, so nothing from outside is spliced.
QString OfferSelect(qint64 certificationId, qint64 toaId)
{
    // A transmitting station with a null Data, or a pair with a null Name, is left out, since the
    // SQL comparison is then not true. The four columns must keep the order of tmpAvailableLink,
    // because the INSERT names none.
    return QStringLiteral(
               "SELECT TxStation.Name, RxStation.Name, TxStation.StationID, RxStation.StationID "
               "FROM StationTypeLink "
               "JOIN Stations TxStation ON TxStation.SID = StationTypeLink.TxStationType "
               "JOIN Stations RxStation ON RxStation.SID = StationTypeLink.RxStationType "
               "WHERE TxStation.Data <> 0 AND TxStation.Name <> RxStation.Name "
               "AND TxStation.CertificationID = %1 AND RxStation.CertificationID = %1 AND StationTypeLink.ToaID = %2")
        .arg(Num(certificationId), Num(toaId));
}

}  // namespace

QString StationNameOfType(const QString& stationType)
{
    // For "Fixed - Land" the hyphen is at 6, left(6) is "Fixed " and the trim leaves "Fixed". A
    // type without a hyphen comes back untrimmed.
    const int hyphen = stationType.indexOf(QLatin1Char('-'));
    return hyphen < 0 ? stationType : stationType.left(hyphen).trimmed();
}

bool StationCarriesEquipment(const QString& stationType, bool repeater)
{
    return !repeater && stationType.compare(QLatin1String("Target"), Qt::CaseInsensitive) != 0;
}

qint64 TrunkingIdOf(const ConnectionPtr& data, qint64 certificationId)
{
    const Variant id =
        ddrs::Scalar(data, QStringLiteral("select TrunkingID from Trunking where CertificationID = ") + Num(certificationId));
    return IsNull(id) || IsEmpty(id) ? 0 : qint64(CDbl(id));
}

void CountRepeater(clsDD_Dsp& dd, const ConnectionPtr& data, qint64 certificationId, qint64& createdId)
{
    // Stays 0 when the row already exists, which tells the caller that none was added.
    createdId = 0;
    if (TrunkingIdOf(data, certificationId) == 0) {
        createdId = dd.GetNextKey(QStringLiteral("Trunking"));
        // Starts at 0 because the update at the end counts this repeater too: a new row ends at 1.
        ddrs::Execute(data, QStringLiteral("insert into Trunking (TrunkingID, CertificationID, NumRepeaters) values (") +
                                Num(createdId) + QStringLiteral(", ") + Num(certificationId) + QStringLiteral(", 0)"));
    }
    const QString where = QStringLiteral(" where CertificationID = ") + Num(certificationId);
    // In SQL null plus 1 is null, so a null count must become 0 before the increment.
    ddrs::Execute(data, QStringLiteral("update Trunking set NumRepeaters = 0") + where +
                            QStringLiteral(" and NumRepeaters is null"));
    ddrs::Execute(data, QStringLiteral("update Trunking set NumRepeaters = NumRepeaters + 1") + where);
}

QList<LinkOffer> LinkOffers(const ConnectionPtr& data, qint64 certificationId, qint64 toaId)
{
    OfferTable table(data, certificationId, toaId);
    QList<LinkOffer> offers;
    RecordsetPtr rs = ddrs::OpenReadOnly(data, QStringLiteral("select * from ") + OfferTable::Name());
    for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs))
        offers.append({ddrs::Text(rs, QStringLiteral("TxStationName")), ddrs::Text(rs, QStringLiteral("RxStationName")),
                       qint64(CDbl(ddrs::Value(rs, QStringLiteral("TxStationID")))),
                       qint64(CDbl(ddrs::Value(rs, QStringLiteral("RxStationID"))))});
    // Closed before the end of the scope, where the destructor of table drops what this recordset
    // reads.
    ddrs::Close(rs);
    return offers;
}

// One table name serves the whole connection: a second OfferTable on it replaces the rows of the
// first, and whichever goes first drops the table for both. Keep only one alive at a time.
OfferTable::OfferTable(const ConnectionPtr& data, qint64 certificationId, qint64 toaId) : m_data(data)
{
    m_data->ExecuteNative(QStringLiteral("DROP TABLE IF EXISTS temp.tmpAvailableLink; "
                                         "CREATE TEMP TABLE tmpAvailableLink (TxStationName TEXT, RxStationName TEXT, "
                                         "TxStationID INTEGER, RxStationID INTEGER); "
                                         "INSERT INTO temp.tmpAvailableLink ") +
                          OfferSelect(certificationId, toaId));
    // Counted before the delete below: with 5 allowed pairs of which 2 are linked, m_allowed is 5
    // and m_count 3.
    m_allowed = long(CDbl(ddrs::Scalar(m_data, QStringLiteral("select count(*) from ") + Name())));
    // Links are directed: a link from A to B takes only the offer A to B.
    m_data->ExecuteNative(QStringLiteral("DELETE FROM temp.tmpAvailableLink WHERE EXISTS (SELECT 1 FROM Links "
                                         "WHERE Links.TxStationID = tmpAvailableLink.TxStationID "
                                         "AND Links.RxStationID = tmpAvailableLink.RxStationID)"));
    m_count = long(CDbl(ddrs::Scalar(m_data, QStringLiteral("select count(*) from ") + Name())));
}

OfferTable::~OfferTable()
{
    // An exception leaving a destructor would end the program.
    try {
        m_data->ExecuteNative(QStringLiteral("DROP TABLE IF EXISTS temp.tmpAvailableLink"));
    } catch (...) {
        // A scratch table of this connection; it goes with the connection at the latest.
    }
}

qint64 AddLinkRows(clsDD_Dsp& dd, const ConnectionPtr& data, qint64 txId, qint64 rxId)
{
    // A line has no direction, so both orders are searched: a link from 3 to 8 and one from 8 to 3
    // share one LineID.
    const Variant line = ddrs::Scalar(
        data, QStringLiteral("select LineID from Lines where (Station1ID = %1 and Station2ID = %2) or "
                             "(Station1ID = %2 and Station2ID = %1)")
                  .arg(Num(txId), Num(rxId)));
    qint64 lineId = IsNull(line) || IsEmpty(line) ? 0 : qint64(CDbl(line));
    if (lineId == 0) {
        lineId = dd.GetNextKey(QStringLiteral("Lines"));
        ddrs::Execute(data, QStringLiteral("insert into Lines (LineID, Station1ID, Station2ID) values (%1, %2, %3)")
                                .arg(Num(lineId), Num(txId), Num(rxId)));
    }
    // Expects a pair not linked yet, as OfferTable offers them; each call inserts another Links
    // row.
    const qint64 linkId = dd.GetNextKey(QStringLiteral("Links"));
    ddrs::Execute(data, QStringLiteral("insert into Links (LinkID, LineID, TxStationID, RxStationID, KnobLeft, KnobTop) "
                                       "values (%1, %2, %3, %4, -1, -1)")
                            .arg(Num(linkId), Num(lineId), Num(txId), Num(rxId)));
    return linkId;
}

}  // namespace TreeStructure
