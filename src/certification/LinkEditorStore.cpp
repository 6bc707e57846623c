/*
 * Reads what the link information window shows and answers two questions for it: may it write, and
 * will an Apply need a point-to-point flag. The SQL here is select statements throughout. LoadLink
 * comes first: it records the certification's timestamp, against which later writes are checked,
 * and fills the LinkData whose ids the other queries use. StationClasses and Bands share the
 * table-of-allocation key that ToaSqlKey works out once and keeps, and the codes from
 * StationClasses are the input Bands expects.
 */
#include "certification/LinkEditorStore.h"

#include "certification/LinkEditorStoreDetail.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "shared/modKavloUtilities.h"

#include <QRegularExpression>

namespace LinkEditor {

using namespace detail;
using namespace LinkModes;

// Keeps dd by reference, so the dictionary must outlive this store. An empty displayText is
// allowed: Abbreviation then gives empty text and FrequencyText falls back to HzText.
LinkEditorStore::LinkEditorStore(clsDD_Dsp& dd, ConnectionPtr connection, QString certificationSqlKey,
                                 DisplayText displayText)
    : m_dd(dd), m_conn(std::move(connection)), m_certKey(std::move(certificationSqlKey)),
      m_displayText(std::move(displayText))
{
}

namespace {

// The number of a "Name = n" key; 0 when the text is no such key.
qint64 KeyNumber(const QString& sqlKey)
{
    // Anchored at both ends, so the text must be one key and nothing else: "CertificationID = 42"
    // gives 42, while "A = 1 and B = 2", a negative number or an empty text does not match.
    static const QRegularExpression re(QStringLiteral("^\\s*\\w+\\s*=\\s*(\\d+)\\s*$"));
    const auto m = re.match(sqlKey);
    // Digits too large for 64 bits also end as 0, because toLongLong returns 0 when it fails.
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

} // namespace

bool LinkEditorStore::ReadOnly() const
{
    // A certifier may write even to an approved certification, so the role is settled before any
    // read. Without an access rights object the user counts as no certifier.
    if (m_dd.AccessRights() && m_dd.AccessRights()->IsCertifier())
        return false;
    const qint64 cert = KeyNumber(m_certKey);
    RecordsetPtr rs = m_conn->Execute(QStringLiteral("select Approved from Certification where CertificationID = ") + Id(cert));
    return !rs->IsEOF() && Text(rs, QStringLiteral("Approved")) == QLatin1String("Approved");
}

// Goes from the certification to its CoordinationID and lets the dictionary pick the latest table
// for it. Callers paste the result after an alias, as in "c." + "ToaID = 7", so it must stay a
// single bare comparison.
QString LinkEditorStore::ToaSqlKey()
{
    if (m_toaRead)
        return m_toaKey;
    // The flag, not the text, marks the work as done, because an empty key is a valid result. It
    // keeps the dictionary from being asked a second time.
    m_toaRead = true;
    RecordsetPtr rs = m_conn->Execute(QStringLiteral("select CoordinationID from Certification where CertificationID = ") +
                                      Id(KeyNumber(m_certKey)));
    const QString coordination = rs->IsEOF() ? QString() : Text(rs, QStringLiteral("CoordinationID"));
    const qint64 toa = KeyNumber(m_dd.LatestToaSqlKey(Variant(coordination)));
    m_toaKey = toa > 0 ? QStringLiteral("ToaID = ") + Id(toa) : QString();
    return m_toaKey;
}

namespace {

// Builds one query for three parallel table pairs: "Receiver" gives StationReceiver joined to
// Receiver over RxID, keyed by StationReceiverID. A kind that is neither Transmitter nor Receiver
// is handled as an antenna. The inner join leaves out station rows whose equipment record does not
// exist.
std::vector<Equipment> EquipmentOf(clsDD_Dsp& dd, const ConnectionPtr& c, qint64 stationId, const QString& kind)
{
    // kind: Transmitter, Receiver or Antenna, with its station table, key and nomenclature.
    const QString link = QStringLiteral("Station") + kind;
    const QString item = kind == QLatin1String("Transmitter") ? QStringLiteral("TxID")
                         : kind == QLatin1String("Receiver")  ? QStringLiteral("RxID")
                                                              : QStringLiteral("AntID");
    const QString name = kind == QLatin1String("Transmitter") ? QStringLiteral("TXNomenclature")
                         : kind == QLatin1String("Receiver")  ? QStringLiteral("RxNomenclature")
                                                              : QStringLiteral("AntNomenclature");
    const QString key = link + QStringLiteral("ID");
    RecordsetPtr rs = c->Execute(QStringLiteral("select s.") + key + QStringLiteral(", e.") + item + QStringLiteral(", e.") +
                                 name + QStringLiteral(" from ") + link + QStringLiteral(" s inner join ") + kind +
                                 QStringLiteral(" e on e.") + item + QStringLiteral(" = s.") + item +
                                 QStringLiteral(" where s.StationID = ") + Id(stationId) + QStringLiteral(" order by s.") + key);
    std::vector<Equipment> out;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        Equipment e;
        // The id is that of the station's own row, so the same equipment entered twice stays two
        // entries; the classification below is looked up by the equipment's id instead.
        e.id = Long(rs, key);
        e.text = Text(rs, name);
        const qint32 level = dd.GetCachedItemClassification(kind, item + QStringLiteral(" = ") + Id(Long(rs, item)),
                                                            kind == QLatin1String("Transmitter") ? QStringLiteral("TxNomenclature") : name);
        // A level outside 1 to 4, such as 0, counts as 1, which keeps classLevel in its declared
        // range.
        e.classLevel = level >= 1 && level <= 4 ? level : 1;
        out.push_back(e);
    }
    return out;
}

// A station that isn't found comes back with its id set and exists false. LoadLink tells this
// apart from a generic station, where exists is true and data is false.
Station StationOf(const ConnectionPtr& c, qint64 id)
{
    Station s;
    s.id = id;
    RecordsetPtr rs = c->Execute(QStringLiteral("select Name, SID, Data from Stations where StationID = ") + Id(id));
    if (rs->IsEOF())
        return s;
    s.exists = true;
    s.name = Text(rs, QStringLiteral("Name"));
    s.sid = Text(rs, QStringLiteral("SID"));
    s.data = Bool(rs, QStringLiteral("Data"));
    return s;
}

} // namespace

// A missing link leaves *link untouched. When an equipment list is missing, *link already holds
// the stations, the flags and the lists read so far, so callers must go by the return value.
bool LinkEditorStore::LoadLink(qint64 linkId, LinkData* link, QString* message)
{
    LinkData l;
    l.linkId = linkId;
    // Read before the link itself: if another program stores between this line and the reads
    // below, the timestamps differ and the later write is refused. Read afterwards, it would hide
    // that store.
    m_readTimestamp = m_dd.RecordTimestamp(QStringLiteral("Certification"), m_certKey);
    RecordsetPtr rs = m_conn->Execute(QStringLiteral("select LineID, TxStationID, RxStationID from Links where LinkID = ") + Id(linkId));
    if (rs->IsEOF()) {
        *message = QStringLiteral("The link no longer exists.");
        return false;
    }
    l.lineId = Long(rs, QStringLiteral("LineID"));
    l.from = StationOf(m_conn, Long(rs, QStringLiteral("TxStationID")));
    l.to = StationOf(m_conn, Long(rs, QStringLiteral("RxStationID")));
    // The other link on the same line is the reverse direction. Should there be several, the
    // lowest LinkID is taken; 0 means there is none.
    RecordsetPtr other = m_conn->Execute(QStringLiteral("select LinkID from Links where LineID = ") + Id(l.lineId) +
                                         QStringLiteral(" and LinkID <> ") + Id(linkId) + QStringLiteral(" order by LinkID"));
    l.reverseLinkId = other->IsEOF() ? 0 : Long(other, QStringLiteral("LinkID"));
    l.satelliteTx = l.from.sid == QLatin1String("Satellite");
    l.radarToTarget = l.from.sid.left(5) == QLatin1String("Radar") && l.to.sid == QLatin1String("Target");
    *link = l;

    link->tx = EquipmentOf(m_dd, m_conn, l.from.id, QStringLiteral("Transmitter"));
    if (!link->tx.empty())
        link->txAnt = EquipmentOf(m_dd, m_conn, l.from.id, QStringLiteral("Antenna"));
    if (link->tx.empty() || link->txAnt.empty()) {
        *message = QStringLiteral("Please enter at least one transmitter and one antenna for transmitting station.");
        return false;
    }
    // Here rx and rxAnt stay empty although the result is true. A receiving station that was not
    // found does not take this exit and goes on to the receiver check.
    if (!l.radarToTarget && l.to.exists && !l.to.data)
        return true;  // a generic receiving station has no receivers
    // A radar receives its own echo from the target, so receivers and antennas are taken from the
    // transmitting station.
    const qint64 rxStation = l.radarToTarget ? l.from.id : l.to.id;
    link->rx = EquipmentOf(m_dd, m_conn, rxStation, QStringLiteral("Receiver"));
    if (!link->rx.empty())
        link->rxAnt = EquipmentOf(m_dd, m_conn, rxStation, QStringLiteral("Antenna"));
    if (link->rx.empty() || link->rxAnt.empty()) {
        *message = l.radarToTarget
                       ? QStringLiteral("Please enter at least one receiver and one antenna for transmitting radar station.")
                       : QStringLiteral("Please enter at least one receiver and one antenna for receiving station.");
        return false;
    }
    return true;
}

// One entry per stored mode in ReqModeID order, so a combination with three modes appears three
// times, and a coupling or link equipment without modes does not appear.
std::vector<StoredModeRef> LinkEditorStore::StoredModeRefs(qint64 linkId)
{
    RecordsetPtr rs = m_conn->Execute(
        QStringLiteral("select c.CouplingID, c.TransmitterID, c.TxAntennaID, e.ReceiverID, e.RxAntennaID, m.RadioService "
                       "from (RequestedModes m inner join LinkEquipments e on e.LinkEqID = m.LinkEqID) "
                       "inner join Couplings c on c.CouplingID = e.CouplingID where c.LinkID = ") +
        Id(linkId) + QStringLiteral(" order by m.ReqModeID"));
    std::vector<StoredModeRef> out;
    for (; !rs->IsEOF(); rs->MoveNext())
        out.push_back({Long(rs, QStringLiteral("CouplingID")), Long(rs, QStringLiteral("TransmitterID")),
                       Long(rs, QStringLiteral("TxAntennaID")), Long(rs, QStringLiteral("ReceiverID")),
                       Long(rs, QStringLiteral("RxAntennaID")), Text(rs, QStringLiteral("RadioService"))});
    return out;
}

QStringList LinkEditorStore::StationClasses(const LinkData& link, const QString& radioService, QString* text)
{
    QStringList codes, lines;
    const QString toa = ToaSqlKey();
    if (!toa.isEmpty()) {
        // The join takes the names from the applicable table of allocation, so a stored class that
        // this table lacks drops out of the result.
        RecordsetPtr rs = m_conn->Execute(
            QStringLiteral("select s.StationClassCode, c.Name from SelStnClasses s inner join StationClass c on "
                           "c.StationClassCode = s.StationClassCode where c.") + toa +
            QStringLiteral(" and s.LineID = ") + Id(link.lineId) + QStringLiteral(" and s.LinkID = ") + Id(link.linkId) +
            QStringLiteral(" and s.RadioService = ") + Literal(radioService) + QStringLiteral(" order by s.StationClassCode"));
        for (; !rs->IsEOF(); rs->MoveNext()) {
            codes << Text(rs, QStringLiteral("StationClassCode"));
            lines << codes.last() + QStringLiteral(" - ") + Text(rs, QStringLiteral("Name"));
        }
    }
    // The question marks are for display; the returned list is empty then, so callers must test
    // the list and not the text.
    if (text)
        *text = lines.isEmpty() ? QStringLiteral("???") : lines.join(QStringLiteral("\r\n"));
    return codes;
}

AllocatedBands LinkEditorStore::Bands(const QStringList& stationClasses, const QString& radioService)
{
    const QString toa = ToaSqlKey();
    // Without codes the condition below would read "in ()", which is not valid SQL, and without a
    // key the alias before it would stand alone.
    if (toa.isEmpty() || stationClasses.isEmpty())
        return {};
    QStringList literals;
    for (const QString& code : stationClasses)
        literals << Literal(code);
    RecordsetPtr rs = m_conn->Execute(
        QStringLiteral("select distinct f.LowFreq, f.HighFreq from AllocationFrequency f inner join AllocationStationClass s "
                       "on s.ToaID = f.ToaID and s.AllocationSeq = f.AllocationSeq where f.") + toa +
        QStringLiteral(" and s.StationClassCode in (") + literals.join(QLatin1Char(',')) +
        QStringLiteral(") order by f.LowFreq, f.HighFreq"));
    std::vector<BandRow> bands;
    for (; !rs->IsEOF(); rs->MoveNext())
        bands.push_back({Dbl(rs, QStringLiteral("LowFreq")), Dbl(rs, QStringLiteral("HighFreq"))});
    // This read goes by the radio service and not by the station classes, so it can hold high
    // edges that the bands read above do not have.
    RecordsetPtr ps = m_conn->Execute(
        QStringLiteral("select f.HighFreq, r.PrimarySecondary from AllocationRadioService r inner join AllocationFrequency f "
                       "on f.ToaID = r.ToaID and f.AllocationSeq = r.AllocationSeq where r.") + toa +
        QStringLiteral(" and r.RadioService = ") + Literal(radioService) + QStringLiteral(" order by f.HighFreq, r.PrimarySecondary"));
    std::vector<PrimarySecondaryRow> codes;
    for (; !ps->IsEOF(); ps->MoveNext())
        codes.push_back({Dbl(ps, QStringLiteral("HighFreq")), Text(ps, QStringLiteral("PrimarySecondary"))});
    return BuildAllocatedBands(bands, codes);
}

// With no stored coupling the defaults of CouplingValues are the answer. Should several match, the
// lowest CouplingID is taken, the same choice Apply makes, so the values shown are those Apply
// will overwrite.
CouplingValues LinkEditorStore::LoadCoupling(qint64 linkId, qint64 transmitterId, qint64 txAntennaId)
{
    CouplingValues v;
    RecordsetPtr rs = m_conn->Execute(QStringLiteral("select CouplingID, CouplingLoss, SpectralPowerDensity from Couplings "
                                                     "where LinkID = ") + Id(linkId) + QStringLiteral(" and TransmitterID = ") +
                                      Id(transmitterId) + QStringLiteral(" and TxAntennaID = ") + Id(txAntennaId) +
                                      QStringLiteral(" order by CouplingID"));
    if (rs->IsEOF())
        return v;
    v.couplingId = Long(rs, QStringLiteral("CouplingID"));
    v.couplingLoss = Value(rs, QStringLiteral("CouplingLoss"));
    v.spectralPowerDensity = Value(rs, QStringLiteral("SpectralPowerDensity"));
    const QString key = QStringLiteral("CouplingID = ") + Id(v.couplingId);
    auto letter = [&](const QString& field) {
        const QString c = m_dd.GetSingleFieldClassification(QStringLiteral("Couplings"), key, field);
        return c.isEmpty() ? QStringLiteral("U") : c;
    };
    v.couplingLossClass = letter(QStringLiteral("CouplingLoss"));
    v.spectralPowerDensityClass = letter(QStringLiteral("SpectralPowerDensity"));
    return v;
}

// The text for 1.0 is thrown away; the call is made for the abbreviation it leaves in units.
QString LinkEditorStore::Abbreviation(const QString& configuration)
{
    QString units;
    if (m_displayText)
        m_displayText(Variant(1.0), configuration, units);
    return units;
}

QString LinkEditorStore::FrequencyText(const ModeKey& key)
{
    auto shown = [&](double hz) {
        QString units;
        return m_displayText ? m_displayText(Variant(hz), QStringLiteral("Frequency"), units) : HzText(hz);
    };
    return key.IsFixed() ? shown(key.lowFreq) : shown(key.lowFreq) + QStringLiteral(" - ") + shown(key.highFreq);
}

// Looks at the station, then at the request's modes in memory, then at the station's other stored
// modes; the first band that needs the flag ends the search.
bool LinkEditorStore::PointToPointFlagMissing(const ApplyRequest& request)
{
    const QString station = Id(request.link.from.id);
    RecordsetPtr rs = m_conn->Execute(QStringLiteral("select SID, PointToPointFlag from Stations where StationID = ") + station);
    // A flag already stored, whatever its value, ends the matter, as does a kind of station that
    // needs none.
    if (rs->IsEOF() || !IsNull(Value(rs, QStringLiteral("PointToPointFlag"))) ||
        !clsDD_Dsp::PointToPointFlagStationKind(Text(rs, QStringLiteral("SID"))))
        return false;
    for (const ModeRow& row : request.selected)
        if (clsDD_Dsp::PointToPointFlagBand(row.key.lowFreq, row.key.highFreq))
            return true;
    const Combination& c = request.combination;
    // Covers the links on which the station transmits, not just this one. Without the "not (...)"
    // part, a mode the user has just removed from the selection would still ask for the flag.
    RecordsetPtr modes = m_conn->Execute(
        QStringLiteral("select m.LowFreq, m.HighFreq from ((Links l inner join Couplings c on c.LinkID = l.LinkID) "
                       "inner join LinkEquipments e on e.CouplingID = c.CouplingID) inner join RequestedModes m on "
                       "m.LinkEqID = e.LinkEqID where l.TxStationID = ") +
        station + QStringLiteral(" and not (c.LinkID = ") + Id(request.link.linkId) +
        QStringLiteral(" and c.TransmitterID = ") + Id(c.tx) + QStringLiteral(" and c.TxAntennaID = ") + Id(c.txAnt) +
        QStringLiteral(" and e.ReceiverID = ") + Id(c.rx) + QStringLiteral(" and e.RxAntennaID = ") + Id(c.rxAnt) +
        QStringLiteral(" and m.RadioService = ") + Literal(request.radioService) + QStringLiteral(")"));
    for (; !modes->IsEOF(); modes->MoveNext()) {
        // A mode with a null edge can't be placed in a band and is passed over before CDbl would
        // have to convert the null.
        const Variant low = Value(modes, QStringLiteral("LowFreq")), high = Value(modes, QStringLiteral("HighFreq"));
        if (!IsNull(low) && !IsNull(high) && clsDD_Dsp::PointToPointFlagBand(CDbl(low), CDbl(high)))
            return true;
    }
    return false;
}

} // namespace LinkEditor
