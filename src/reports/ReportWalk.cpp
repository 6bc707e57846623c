/*
 * Walks one certification from top to bottom and hands each stop to a sink, passing the running y
 * through it. The sections come first, then the stations, then the distinct equipment of those
 * stations, which is collected in a work table and read back sorted. The walk moves the frame's
 * own station rows, so a sink sees the current station there. The other functions supply the id
 * texts, titles, link query and once-only filing that go with such a walk.
 */
#include "reports/ReportWalk.h"

#include "dictionary/clsDD_Dsp.h"
#include "reports/LinkModesQuery.h"
#include "reports/StationEquipment.h"
#include "reports/frmPrinter.h"
#include "shared/modAdoUtilities.h"

#include <cmath>

namespace reportwalk {

QString IdText(const Variant& value)
{
    if (reportvalue::Blank(value))
        return QString();
    // The value passes through a double and is rounded, so a key held as 12.0 gives "12" without a
    // decimal point; whole numbers stay exact up to 2^53.
    return QString::number(qint64(std::llround(CDbl(value))));
}

QString StationTitle(frmPrinter& frame, const RecordsetPtr& stations)
{
    const QString key = frame.DD_Dsp()->MakeSqlKey(QStringLiteral("Stations"), stations);
    const Variant data = stations->Fields(QStringLiteral("Data")).Value();
    // Blank is tested first, so a Null Data never reaches CBool and adds no suffix.
    return QStringLiteral("Station Name: ") +
           CStr(frame.FormatField2(QStringLiteral("Stations"), QStringLiteral("Name"), key, stations)) +
           (!reportvalue::Blank(data) && !CBool(data) ? QStringLiteral(" - Generic") : QString());
}

QString LinkSectionQuery(const QString& certificationKey, bool acceptedOnly)
{
    QString sql = linkmodes::Filled(clsDD_Dsp::AddAliasToSqlKey(certificationKey, QStringLiteral("Cert")), acceptedOnly);
    // This relies on the exact text "select Link.*, " in the query that Filled returns; if the
    // wording there changes, nothing is replaced and the rows lack CouplingID.
    sql.replace(QStringLiteral("select Link.*, "), QStringLiteral("select Link.*, Coupling.CouplingID, "));
    // The text is cut at its first " order", keeping the blank, and the new sort order is put
    // behind it: "... where a = 1 order by b" becomes "... where a = 1 order by TxStn.Name, ...".
    // The query must therefore contain " order", and nowhere before its sort clause.
    return sql.left(sql.indexOf(QStringLiteral(" order"), 0, Qt::CaseInsensitive) + 1) +
           QStringLiteral("order by TxStn.Name, RxStn.Name, Tx.TxNomenclature, TxAnt.AntNomenclature, "
                          "Rx.RxNomenclature, RxAnt.AntNomenclature, Mode.LowFreq, Mode.HighFreq, Mode.ReqModeID");
}

bool LinkFilings::Take(QSet<QString>& taken, const Variant& id)
{
    const QString text = IdText(id);
    // A blank id is refused every time, so a row without a coupling, for example, files nothing
    // for it.
    if (text.isEmpty() || taken.contains(text))
        return false;
    taken.insert(text);
    return true;
}

EquipmentList::EquipmentList(const ConnectionPtr& connection)
    : m_connection(connection), m_table(stationequipment::ListTable(), connection)
{
    // m_table is constructed before this body runs and has already dropped a leftover table of the
    // same name, so the create does not collide with it.
    m_connection->Execute(QStringLiteral("create table ") + stationequipment::ListTable() + stationequipment::ListColumns());
    m_rows = reportvalue::OpenRows(QStringLiteral("select * from ") + stationequipment::ListTable(), m_connection);
}

EquipmentList::~EquipmentList()
{
    // The rows are let go in the body because members are destroyed after it, and m_table then
    // drops the table these rows were opened on.
    modAdoUtilities::ReleaseRecordset(m_rows);
}

void EquipmentList::AddCertification(const QString& certificationId)
{
    // One query a kind over all the stations, not three for each station.
    static const struct {
        // Ends in "= " so that the certification id can be appended directly, and names its result
        // column ID for the shared loop below.
        const char* select;
        const char* prefix;
    } kinds[] = {
        {"select t3.TxID as ID from ((Stations t1 inner join StationTransmitter t2 on t1.StationID = t2.StationId) "
         "inner join Transmitter t3 on t2.TxID = t3.TxID) where t1.CertificationID = ",
         "TxID = "},
        {"select r3.RxID as ID from ((Stations r1 inner join StationReceiver r2 on r1.StationID = r2.StationId) "
         "inner join Receiver r3 on r2.RxID = r3.RxID) where r1.CertificationID = ",
         "RxID = "},
        {"select a3.AntID as ID from ((Stations a1 inner join StationAntenna a2 on a1.StationID = a2.StationId) "
         "inner join Antenna a3 on a2.AntID = a3.AntID) where a1.CertificationID = ",
         "AntID = "},
    };
    for (const auto& kind : kinds) {
        RecordsetPtr rows = reportvalue::OpenRows(QLatin1String(kind.select) + certificationId, m_connection, db::adLockReadOnly);
        for (; !rows->IsEOF(); rows->MoveNext())
            Add(QLatin1String(kind.prefix) + IdText(rows->Fields(QStringLiteral("ID")).Value()));
        modAdoUtilities::ReleaseRecordset(rows);
    }
}

QString EquipmentList::Entry::Query() const
{
    return QStringLiteral("select * from ") + table + QStringLiteral(" where [") + idField + QStringLiteral("] = ") +
           QString::number(id);
}

void EquipmentList::Add(const QString& entry)
{
    frmPrinter::AddToEquipmentList(m_rows, entry);
}

QList<EquipmentList::Entry> EquipmentList::Read(const ConnectionPtr& connection)
{
    QList<Entry> out;
    RecordsetPtr list = reportvalue::OpenRows(QStringLiteral("select * from ") + stationequipment::ListTable() +
                                                  QStringLiteral(" order by TmpEQ desc"),
                                              connection, db::adLockReadOnly);
    QString last;
    for (; !list->IsEOF(); list->MoveNext()) {
        const QString entry = reportvalue::Text(list->Fields(QStringLiteral("TmpEQ")).Value());
        // Sorting puts equal texts side by side, so comparing with the previous one is enough:
        // "TxID = 9", "TxID = 4", "TxID = 4" gives 9 and 4.
        if (entry.compare(last, Qt::CaseInsensitive) == 0)
            continue;
        last = entry;
        bool numeric = false;
        // Seven characters are the length of "TxID = " and "RxID = ". "AntID = " is one longer, so
        // "AntID = 12" leaves " 12", and trimming removes the blank.
        const qint64 id = entry.mid(7).trimmed().toLongLong(&numeric);
        // An empty entry has no first character, so it is tested before at(0).
        const stationequipment::Kind* kind = entry.isEmpty() ? nullptr : stationequipment::KindOf(entry.at(0));
        if (!numeric || !kind)
            continue;
        out.append({entry.at(0).toUpper(), QLatin1String(kind->word), QLatin1String(kind->idField), id});
    }
    modAdoUtilities::ReleaseRecordset(list);
    return out;
}

qint32 WalkCertification(frmPrinter& frame, CertificationSink& sink)
{
    qint32 y = sink.Sections(0);
    const ConnectionPtr connection = frame.Connection();
    // Lives until the walk returns, so TmpEquip exists during the station, BeforeEquipment and
    // Equipment calls, and the static Read can find it on this connection.
    EquipmentList equipment(connection);
    RecordsetPtr& stations = frame.StationRows;
    if (stations && stations->RecordCount() > 0) {
        for (stations->MoveFirst(); !stations->IsEOF(); stations->MoveNext()) {
            // Keys reach the queries only as numbers read from the row.
            const QString stationId = IdText(stations->Fields(QStringLiteral("StationID")).Value());
            if (frame.Compliance)
                frame.PrintComplianceResults(QStringLiteral("StationID = ") + stationId,
                                             [&] { return StationTitle(frame, stations); });
            sink.Station(stationId, y);
        }
        // Leaves the shared rows on the first station instead of past the end for whoever reads
        // them next.
        stations->MoveFirst();
    }
    // Without a certification row nothing is added here, yet BeforeEquipment still runs.
    if (frame.CertificationRow && !frame.CertificationRow->IsEOF())
        equipment.AddCertification(IdText(frame.CertificationRow->Fields(QStringLiteral("CertificationID")).Value()));
    sink.BeforeEquipment(y);
    // The entries are read after BeforeEquipment has returned and copied into a list, so no
    // recordset on TmpEquip opened by Read stays open while the sink works.
    for (const EquipmentList::Entry& entry : equipment.Entries()) {
        RecordsetPtr row = reportvalue::OpenRows(entry.Query(), connection, db::adLockReadOnly);
        // Releases the row at the end of each pass, also when the sink throws.
        struct Release {
            RecordsetPtr& rows;
            ~Release() { modAdoUtilities::ReleaseRecordset(rows); }
        } release{row};
        if (!row->IsEOF())
            sink.Equipment(entry, row, y);
    }
    return y;
}

QString FrequencyTitle(bool transmitter, bool fixed)
{
    if (!fixed)
        return QStringLiteral("Tuned Frequency");
    return transmitter ? QStringLiteral("Frequencies") : QStringLiteral("Fixed Frequency");
}

}  // namespace reportwalk
