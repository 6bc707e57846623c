/*
 * Builds two read-only grids of stored modes, one for a single link and one for a whole
 * certification. Both use the same join and the same conversion of a record into cells, then add
 * their own columns and compare the stored in-band state with today's allocation. Headers and rows
 * match by position alone, 13 columns for the link and 17 for the certification, so a column has
 * to be changed in both places. Classifications, allocations, station classes and locations are
 * read once per call and shared by its rows.
 */
#include "certification/LinkModeViews.h"

#include "certification/FieldClassifications.h"
#include "certification/LinkModeTexts.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"

#include <QHash>

#include <algorithm>
#include <map>

namespace LinkModeViews {

namespace {

bool IsNothing(const Variant& v) { return IsEmpty(v) || IsNull(v); }
QString Text(const Variant& v) { return IsNothing(v) ? QString() : CStr(v); }
// Null becomes 0, which the code below takes as no record. The value passes through a double, so
// ids are exact up to 2 to the power of 53.
qint64 Id(const Variant& v) { return IsNothing(v) ? 0 : qint64(CDbl(v)); }
double Number(const Variant& v) { return IsNothing(v) ? 0.0 : CDbl(v); }
QString Key(const char* field, qint64 id) { return QLatin1String(field) + QStringLiteral(" = ") + QString::number(id); }

// The equipment and mode joins both views read, from the link's couplings down to its modes.
QString ModeJoin(const QString& links)
{
    // One bracket is opened here for each join except the last, so adding a join means adding a
    // bracket. The links text must supply the alias Link. Receiver, receiving antenna, power and
    // emission are outer joins, so a mode without them still gets a row; the transmitting side and
    // the mode itself must exist.
    return QStringLiteral("((((((((((((") + links + QStringLiteral(" inner join Couplings Coupling on Link.LinkID = Coupling.LinkID) "
    "inner join StationTransmitter StnTx on Coupling.TransmitterID = StnTx.StationTransmitterID) "
    "inner join Transmitter Tx on StnTx.TxID = Tx.TxID) "
    "inner join StationAntenna TxAnt on Coupling.TxAntennaID = TxAnt.StationAntennaID) "
    "inner join Antenna TxA on TxAnt.AntID = TxA.AntID) "
    "inner join LinkEquipments LinkEquip on Coupling.CouplingID = LinkEquip.CouplingID) "
    "left outer join StationReceiver StnRx on LinkEquip.ReceiverID = StnRx.StationReceiverID) "
    "left outer join Receiver Rx on StnRx.RxID = Rx.RxID) "
    "left outer join StationAntenna RxAnt on LinkEquip.RxAntennaID = RxAnt.StationAntennaID) "
    "left outer join Antenna RxA on RxAnt.AntID = RxA.AntID) "
    "inner join RequestedModes Mode on LinkEquip.LinkEqID = Mode.LinkEqID) "
    "left outer join TxPower Power on Mode.PowerID = Power.PowerID) "
    "left outer join TxEmDes EmDes on Mode.TxEmDesID = EmDes.TxEmDesID");
}

// ReadMode fetches these by name, so a field it needs has to be listed here. Antenna is joined
// twice, and the Tx and Rx aliases keep its two sets of columns apart.
const QString kModeFields = QStringLiteral(
    "Link.LinkID, Tx.TxID, Tx.TxNomenclature, Rx.RxID, Rx.RxNomenclature, TxA.AntID as TxAntID, "
    "TxA.AntNomenclature as TxAntName, TxA.AntMainBeamGain as TxGain, RxA.AntID as RxAntID, RxA.AntNomenclature as RxAntName, "
    "Coupling.CouplingLoss, Mode.ReqModeID, Mode.PowerID, Mode.TxFreqID, Mode.TxEmDesID, Mode.RadioService, Mode.LowFreq, "
    "Mode.HighFreq, Mode.InBand, Mode.PrimarySecondary, Mode.JustificationForOutOfBand, Mode.AcceptedLowFreq, "
    "Mode.AcceptedHighFreq, Mode.AcceptedPower, Power.Power, Power.PowerType, EmDes.EmDes, EmDes.NecessaryBW");

// The station classes a link lists ("A,B") as the allocation status asks for them: each code
// as a text literal; one empty code when the link has none.
QString QuotedClasses(const QString& stationClasses)
{
    return LinkModeTexts::QuotedClassList(stationClasses.isEmpty() ? QStringList() : stationClasses.split(u','));
}

Variant F(const RecordsetPtr& rs, const char* name) { return rs->Fields(QLatin1String(name)).Value(); }

// The cells both views share, from the current row of the mode join.
struct ModeCells
{
    // The cells hold display text, while the numbers below keep the stored values. The allocation
    // status is worked out from the numbers, because the texts may be in other units.
    Cell power, frequency, bandwidth, emDes, txAnt, rxAnt, receiver, transmitter, inBand, justification;
    double low = 0, high = 0, necessaryBW = 0;
    QString radioService;
};

// With "accepted" set, the band and power come from the accepted fields of the mode instead of the
// requested ones. The last flag tells the two views apart in how they treat a receiving antenna
// without a receiver.
ModeCells ReadMode(const RecordsetPtr& rs, const FieldClassifications& classes, LinkModeTexts& texts, bool accepted,
                   bool rxAntennaNeedsReceiver)
{
    ModeCells m;
    m.radioService = Text(F(rs, "RadioService"));
    m.transmitter = {Text(F(rs, "TxNomenclature")),
                     classes.Level(QStringLiteral("Transmitter"), "TxID", Id(F(rs, "TxID")), QStringLiteral("TxNomenclature"))};
    // Only the number changes with "accepted". The type word and the classification still come
    // from the linked TxPower row.
    const Variant power = accepted ? F(rs, "AcceptedPower") : F(rs, "Power");
    m.power.text = texts.PowerText(power, Text(F(rs, "PowerType")));
    // Without a power there is nothing to classify, so the level keeps its default.
    if (m.power.text != u"Unknown")
        m.power.level = classes.Level(QStringLiteral("TxPower"), "PowerID", Id(F(rs, "PowerID")), QStringLiteral("Power"));
    m.low = Number(accepted ? F(rs, "AcceptedLowFreq") : F(rs, "LowFreq"));
    m.high = Number(accepted ? F(rs, "AcceptedHighFreq") : F(rs, "HighFreq"));
    m.frequency = {texts.BandText(m.low, m.high), classes.TxFreqLevel(Id(F(rs, "TxFreqID")))};
    // A missing emission record and a null designator are treated alike: the text is "Unknown" and
    // the bandwidth 0, and that 0 is also what the allocation status is worked out with.
    const bool hasEmission = !IsNothing(F(rs, "EmDes"));
    m.necessaryBW = hasEmission ? Number(F(rs, "NecessaryBW")) : 0;
    m.bandwidth.text = NumberToText(m.necessaryBW);
    m.emDes.text = hasEmission ? Text(F(rs, "EmDes")) : QStringLiteral("Unknown");
    if (hasEmission)
        m.emDes.level = classes.Level(QStringLiteral("TxEmDes"), "TxEmDesID", Id(F(rs, "TxEmDesID")), QStringLiteral("EmDes"));
    m.txAnt = {Text(F(rs, "TxAntName")), classes.Level(QStringLiteral("Antenna"), "AntID", Id(F(rs, "TxAntID")), QStringLiteral("AntNomenclature"))};
    const bool hasReceiver = !IsNothing(F(rs, "RxNomenclature"));
    // The certification view shows the receiving antenna only next to a named receiver, while the
    // link view shows it whenever one is joined. An empty cell gets level 0 in the first and level
    // 1 in the second.
    if (!IsNothing(F(rs, "RxAntID")) && (hasReceiver || !rxAntennaNeedsReceiver))
        m.rxAnt = {Text(F(rs, "RxAntName")), classes.Level(QStringLiteral("Antenna"), "AntID", Id(F(rs, "RxAntID")), QStringLiteral("AntNomenclature"))};
    else
        m.rxAnt = {QString(), rxAntennaNeedsReceiver ? 0 : 1};
    if (hasReceiver)
        m.receiver = {Text(F(rs, "RxNomenclature")),
                      classes.Level(QStringLiteral("Receiver"), "RxID", Id(F(rs, "RxID")), QStringLiteral("RxNomenclature"))};
    m.inBand.text = LinkModeTexts::StoredInBandText(F(rs, "InBand"), F(rs, "PrimarySecondary"));
    // A justification is shown only for a mode stored as out of band. For the other states the
    // cell stays empty, even if the record still holds a text.
    if (m.inBand.text == u"No")
        m.justification = {Text(F(rs, "JustificationForOutOfBand")),
                           classes.Level(QStringLiteral("RequestedModes"), "ReqModeID", Id(F(rs, "ReqModeID")), QStringLiteral("JustificationForOutOfBand"))};
    return m;
}

// FieldClassifications is given these tables up front. They are the ones ReadMode asks levels for,
// so a level from a further table needs its name added here.
QStringList ModeTables()
{
    return {QStringLiteral("Transmitter"), QStringLiteral("TxPower"), QStringLiteral("TxFreq"), QStringLiteral("TxEmDes"),
            QStringLiteral("Antenna"), QStringLiteral("Receiver"), QStringLiteral("RequestedModes")};
}

// Today's allocation status: the allocated bands of each radio service and station-class list are
// read once for the whole view, and every mode is judged against them.
class AllocationStatuses
{
public:
    AllocationStatuses(const ConnectionPtr& connection, const QString& toaSqlKey) : m_connection(connection), m_toa(toaSqlKey) {}
    // Looks up the allocation rows for the service and class list, reading them on first use, then
    // judges this mode's band and bandwidth against them.
    QString Of(const QString& stationClasses, const ModeCells& m)
    {
        // The service is lowered so that two spellings differing only in case share an entry. The
        // control character keeps the two parts of the key distinct.
        const QString key = stationClasses + QChar(0x1F) + m.radioService.toLower();
        auto found = m_rows.find(key);
        if (found == m_rows.end())
            found = m_rows.insert(key, modKavloUtilities::AllocationRows(m_toa, QuotedClasses(stationClasses), m.radioService,
                                                                         m_connection));
        // The first star reaches the cached entry and the second the rows inside it. An entry
        // without rows to judge by gives "ERROR"; it is cached like the others, so the read is not
        // tried again for this view.
        return *found ? modKavloUtilities::AllocationStatusOf(**found, m.low, m.high, m.necessaryBW) : QStringLiteral("ERROR");
    }

private:
    ConnectionPtr m_connection;
    QString m_toa;
    QHash<QString, std::optional<std::vector<modKavloUtilities::AllocationRow>>> m_rows;
};

// The last value marks a difference: a mode stored as PRI whose status today is SEC is marked, and
// one that is still PRI is not. An "ERROR" status is marked as well, since it equals none of the
// stored texts.
Cell StatusCell(const QString& status, const Cell& stored) { return {status, 0, status != stored.text}; }

}  // namespace

// The caller owns the dictionary and must keep it alive for as long as a LinkModeTexts built on
// it, which holds only a plain pointer.
std::unique_ptr<clsDD_Dsp> PrivateDictionary(const ConnectionPtr& connection)
{
    auto dd = std::make_unique<clsDD_Dsp>();
    dd->SetConnection(connection);
    dd->SetLanguageCode(QStringLiteral("EN"));
    return dd;
}

QStringList ViewLinkHeaders(LinkModeTexts& texts)
{
    // Used for both the power and the EIRP column, because EirpText also formats its result with
    // the Power configuration.
    const QString power = texts.Abbreviation(QStringLiteral("Power"));
    return {QStringLiteral("Radio Service"),
            QStringLiteral("Transmitter"),
            QStringLiteral("Power (") + power + u')',
            QStringLiteral("Frequency (") + texts.Abbreviation(QStringLiteral("Frequency")) + u')',
            QStringLiteral("Necessary Bandwidth (Hz, Hidden)"),
            QStringLiteral("Em. Des."),
            QStringLiteral("EIRP (") + power + u')',
            QStringLiteral("TX Antenna"),
            QStringLiteral("RX Antenna"),
            QStringLiteral("Receiver"),
            QStringLiteral("In-band?"),
            QStringLiteral("Justification for Out-of-band"),
            QStringLiteral("Current FAT In-band?")};
}

std::vector<Row> ViewLinkRows(const ConnectionPtr& connection, clsDD_Dsp& dd, LinkModeTexts& texts, qint64 linkId,
                              const QString& toaSqlKey)
{
    std::vector<Row> rows;
    RecordsetPtr rs = modAdoUtilities::NewRecordset();
    rs->Open(QStringLiteral("select ") + kModeFields + QStringLiteral(" from ") + ModeJoin(QStringLiteral("Links Link")) +
                 QStringLiteral(" where Link.LinkID = ") + QString::number(linkId),
             connection, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
    // Built once before the loop, so the rows share one set of classifications.
    const FieldClassifications classes(connection, ModeTables());
    AllocationStatuses statuses(connection, toaSqlKey);
    // The link is fixed here, so the radio service alone is enough as a key.
    std::map<QString, QString> stationClasses;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // This view shows the requested values, and a receiving antenna even where no receiver is
        // named.
        ModeCells m = ReadMode(rs, classes, texts, false, false);
        // Uses the requested power, like the power cell beside it. The text is empty when power or
        // gain is missing.
        const QString eirp = texts.EirpText(Id(F(rs, "PowerID")), F(rs, "Power"), F(rs, "CouplingLoss"), F(rs, "TxGain"));
        // The order must follow ViewLinkHeaders. The allocation status is the last column and is
        // appended below, once the station classes are known.
        Row row{{m.radioService}, m.transmitter, m.power, m.frequency, m.bandwidth, m.emDes, {eirp}, m.txAnt, m.rxAnt,
                m.receiver, m.inBand, m.justification};
        auto found = stationClasses.find(m.radioService);
        // Modes of the same service reuse the list, so the lookup runs once per service and not
        // once per mode.
        if (found == stationClasses.end())
            found = stationClasses.emplace(m.radioService, modKavloUtilities::GetStationClassesGivenLinkIDAndRadioService(
                                                               qint32(linkId), m.radioService, connection)).first;
        row.push_back(StatusCell(statuses.Of(found->second, m), m.inBand));
        rows.push_back(std::move(row));
    }
    modAdoUtilities::ReleaseRecordset(rs);
    return rows;
}

QStringList SummaryHeaders(LinkModeTexts& texts)
{
    return {QStringLiteral("TX Station"),
            QStringLiteral("Radio Service"),
            QStringLiteral("Stn. Classes"),
            QStringLiteral("Transmitter"),
            QStringLiteral("Power (") + texts.Abbreviation(QStringLiteral("Power")) + u')',
            QStringLiteral("Frequency (") + texts.Abbreviation(QStringLiteral("Frequency")) + u')',
            QStringLiteral("Necessary BW (Hidden)"),
            QStringLiteral("Em. Des."),
            QStringLiteral("TX Ant. Gain (") + texts.Abbreviation(QStringLiteral("Antenna Gain")) + u')',
            QStringLiteral("TX Antenna"),
            QStringLiteral("RX Antenna"),
            QStringLiteral("Receiver"),
            QStringLiteral("RX Station"),
            QStringLiteral("Location"),
            QStringLiteral("In-band?"),
            QStringLiteral("Justification for Out-of-band"),
            QStringLiteral("Current FAT In-band?")};
}

namespace {

// The locations of one station with the highest classification among them. A stationId of -1 means
// not read yet, because 0 already stands for no station.
struct StationLocations
{
    qint64 stationId = -1;
    QStringList texts;
    int level = 1;
};

void ReadLocations(const ConnectionPtr& connection, clsDD_Dsp& dd, qint64 stationId, bool accepted, StationLocations& into)
{
    // A second call for the same station keeps what was read and runs no query.
    if (into.stationId == stationId)
        return;
    into = StationLocations{stationId, {}, 1};
    // A link without a receiving station arrives here with 0 and gets an empty list at level 1.
    if (stationId == 0)
        return;
    RecordsetPtr rs = modAdoUtilities::NewRecordset();
    // With "accepted" set, only accepted locations count. The sort matters later, since
    // StationLocationLines keeps the order of the transmitting list.
    rs->Open(QStringLiteral("select Location.LocationID, Location.City, Location.StateCountry from Location inner join "
                            "StationLocation on Location.LocationID = StationLocation.LocationID where StationLocation.StationID = ") +
                 QString::number(stationId) + (accepted ? QStringLiteral(" and StationLocation.Accepted = True") : QString()) +
                 QStringLiteral(" order by Location.City, Location.StateCountry"),
             connection, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString city = Text(F(rs, "City"));
        // A city and country are joined, as in "Rome, Italy"; without a city the country stands
        // alone, with no leading comma.
        const QString text = city.isEmpty() ? Text(F(rs, "StateCountry")) : city + QStringLiteral(", ") + Text(F(rs, "StateCountry"));
        if (!into.texts.contains(text))
            into.texts << text;
        // The level is raised even when the text was a repeat. Two records that read the same, one
        // at level 1 and one at level 3, give one line at level 3.
        into.level = std::max(into.level, int(dd.GetClassificationOfLogicalRecord(QStringLiteral("Location"),
                                                                                  Key("LocationID", Id(F(rs, "LocationID"))))));
    }
    modAdoUtilities::ReleaseRecordset(rs);
}

Cell LocationCell(const StationLocations& tx, const StationLocations& rx)
{
    // The level is set only when there is text, so an empty cell keeps its default. Otherwise the
    // higher of the two stations decides, and a station without locations takes part with 1.
    Cell c{StationLocationLines(tx.texts, rx.texts)};
    if (!c.text.isEmpty())
        c.level = std::max(tx.level, rx.level);
    return c;
}

}  // namespace

namespace {

// The station classes of every link of the certification by link and radio service (without
// regard to case), each list as the link editor writes it: the codes in order, joined by ",".
std::map<std::pair<qint64, QString>, QString> StationClassesOf(const ConnectionPtr& connection, qint64 certificationId)
{
    std::map<std::pair<qint64, QString>, QString> lists;
    RecordsetPtr rs = modAdoUtilities::NewRecordset();
    // Equal codes must come next to each other for the repeat check below to work, so the sort by
    // link, service and code is part of the logic.
    rs->Open(QStringLiteral("select Sel.LinkID, Sel.RadioService, Sel.StationClassCode from (SelStnClasses Sel inner join Links "
                            "Link on Sel.LinkID = Link.LinkID) inner join Stations TxStn on Link.TxStationID = TxStn.StationID "
                            "where TxStn.CertificationID = ") +
                 QString::number(certificationId) +
                 QStringLiteral(" order by Sel.LinkID, Sel.RadioService, Sel.StationClassCode"),
             connection, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
    QString last;
    std::pair<qint64, QString> lastKey{-1, QString()};
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // The service is lowered here, so a lookup has to lower it too.
        const std::pair<qint64, QString> key{Id(rs->Fields(0).Value()), Text(rs->Fields(1).Value()).toLower()};
        const QString code = Text(rs->Fields(2).Value());
        QString& list = lists[key];
        // Drops a repeated code within one list but not across lists. Rows A, A, B of one link
        // give "A,B", and if the next link begins with B, the changed key makes sure its B is
        // kept.
        if (key != lastKey || list.isEmpty() || code != last) {
            if (!list.isEmpty())
                list += QLatin1Char(',');
            list += code;
        }
        last = code;
        lastKey = key;
    }
    modAdoUtilities::ReleaseRecordset(rs);
    return lists;
}

}  // namespace

// Reads the modes of a certification in one query and fills one row for each. The levels come from
// the preloaded classifications, except for locations, whose levels are asked from the dictionary.
// Progress is reported before each row is filled.
std::vector<Row> SummaryRows(const ConnectionPtr& connection, clsDD_Dsp& dd, LinkModeTexts& texts, qint64 certificationId,
                             const QString& toaSqlKey, bool accepted, const std::function<bool(int, int)>& progress,
                             bool* canceled)
{
    std::vector<Row> rows;
    // The flag is optional. It is cleared at the start, so the caller can rely on it after a
    // complete run.
    if (canceled)
        *canceled = false;
    // The shared join gets certification, transmitting station and link as its starting part. The
    // receiving station is joined outside it as an outer join, so a link without one still shows
    // its modes. Sorting by link first keeps the modes of a link together, which lets the loop
    // reuse the location cell.
    const QString sql =
        QStringLiteral("select TxStn.StationID as TxStationID, TxStn.Name as TxName, RxStn.StationID as RxStationID, "
                       "RxStn.Name as RxName, ") +
        kModeFields + QStringLiteral(" from (") +
        ModeJoin(QStringLiteral("((Certification Cert inner join Stations TxStn on Cert.CertificationID = TxStn.CertificationID) "
                                "inner join Links Link on TxStn.StationID = Link.TxStationID)")) +
        QStringLiteral(") left outer join Stations RxStn on Link.RxStationID = RxStn.StationID where Cert.CertificationID = ") +
        QString::number(certificationId) + (accepted ? QStringLiteral(" and Mode.Accepted = True") : QString()) +
        QStringLiteral(" order by Link.LinkID, TxStn.Name, Mode.RadioService, Tx.TxNomenclature, Power.Power, Mode.LowFreq, "
                       "EmDes.EmDes, TxA.AntNomenclature, RxA.AntNomenclature, Rx.RxNomenclature, RxStn.Name, Mode.InBand");
    RecordsetPtr rs = modAdoUtilities::NewRecordset();
    // A static cursor is used because the row count is needed before the loop, for the progress
    // and for the empty rows after a cancel. A forward-only cursor would report -1 in ADO.
    rs->Open(sql, connection, db::adOpenStatic, db::adLockReadOnly, db::adCmdText);
    const int total = int(rs->RecordCount());
    const FieldClassifications classes(connection, ModeTables() << QStringLiteral("Stations"));
    AllocationStatuses statuses(connection, toaSqlKey);
    std::map<qint64, StationLocations> locations;
    // No station id read here equals -1 in normal data, so the first row builds its location cell.
    qint64 lastTx = -1, lastRx = -1;
    Cell lastLocation;
    // One query fetches the lists of all links, which saves a query for each link and service.
    const std::map<std::pair<qint64, QString>, QString> certificationClasses = StationClassesOf(connection, certificationId);
    int n = 0;
    bool stop = false;
    for (; !stop && !rs->IsEOF(); rs->MoveNext()) {
        // A Cancel ends the loading once the row in hand is filled.
        if (progress && progress(++n, total)) {
            stop = true;
            if (canceled)
                *canceled = true;
        }
        ModeCells m = ReadMode(rs, classes, texts, accepted, true);
        const qint64 linkId = Id(F(rs, "LinkID"));
        const qint64 txId = Id(F(rs, "TxStationID")), rxId = Id(F(rs, "RxStationID"));
        // Lowered to match how StationClassesOf builds its keys. A pair that is not found gives an
        // empty list, which the status is then asked with as one empty code.
        const auto classesFound = certificationClasses.find({linkId, m.radioService.toLower()});
        const QString linkClasses = classesFound == certificationClasses.end() ? QString() : classesFound->second;
        // The merged cell depends only on the two stations, so rows with the same pair as the row
        // before reuse it.
        if (txId != lastTx || rxId != lastRx) {
            // Returns a reference into the map, and the call below holds two of them at once. That
            // works because std::map keeps references valid when another station is inserted; a
            // container that moves its elements would break it.
            const auto stationLocations = [&](qint64 id) -> const StationLocations& {
                auto found = locations.find(id);
                if (found == locations.end()) {
                    found = locations.emplace(id, StationLocations()).first;
                    // The new entry still has station id -1, so ReadLocations does not take it for
                    // already read.
                    ReadLocations(connection, dd, id, accepted, found->second);
                }
                return found->second;
            };
            lastLocation = LocationCell(stationLocations(txId), stationLocations(rxId));
            lastTx = txId;
            lastRx = rxId;
        }
        const Variant gain = F(rs, "TxGain");
        Cell gainCell{texts.Display(gain, QStringLiteral("Antenna Gain"))};
        // The gain has a classification of its own, separate from the antenna name's, and it is
        // asked for only when a gain is shown.
        if (!gainCell.text.isEmpty())
            gainCell.level = classes.Level(QStringLiteral("Antenna"), "AntID", Id(F(rs, "TxAntID")), QStringLiteral("AntMainBeamGain"));
        // The order must follow SummaryHeaders. The station class cell also carries the link id
        // beside its text, and a row without a receiving station gets level 0 for that name.
        Row row{{Text(F(rs, "TxName")), classes.Level(QStringLiteral("Stations"), "StationID", txId, QStringLiteral("Name"))},
                {m.radioService},
                {linkClasses, 0, false, Variant(linkId)},
                m.transmitter,
                m.power,
                m.frequency,
                m.bandwidth,
                m.emDes,
                gainCell,
                m.txAnt,
                m.rxAnt,
                m.receiver,
                {Text(F(rs, "RxName")), rxId ? classes.Level(QStringLiteral("Stations"), "StationID", rxId, QStringLiteral("Name"))
                                             : 0},
                lastLocation,
                m.inBand,
                m.justification};
        row.push_back(StatusCell(statuses.Of(linkClasses, m), m.inBand));
        rows.push_back(std::move(row));
    }
    // The grid has a row for every mode found: those not reached stand empty.
    if (stop)
        rows.resize(size_t(std::max(total, int(rows.size()))), Row(17));
    modAdoUtilities::ReleaseRecordset(rs);
    return rows;
}

// Merges both lists into one text. With Bern and Rome sending and Oslo and Rome receiving, the
// lines are "Bern (Tx)", "Oslo (Rx)" and "Rome (Tx, Rx)".
QString StationLocationLines(const QStringList& tx, const QStringList& rx)
{
    QStringList lines;
    for (const QString& t : tx)
        lines << t + (rx.contains(t) ? QStringLiteral(" (Tx, Rx)") : QStringLiteral(" (Tx)"));
    for (const QString& r : rx) {
        // A location found in both lists already has its combined line from the first loop.
        if (tx.contains(r))
            continue;
        const QString line = r + QStringLiteral(" (Rx)");
        // Puts the line before the first one that sorts after it, or at the end if there is none.
        // This gives a sorted result only if the transmitting list came in sorted.
        auto after = std::find_if(lines.begin(), lines.end(), [&](const QString& l) { return l > line; });
        lines.insert(after, line);
    }
    // Lines are separated by a carriage return alone, so code that splits the text has to look for
    // that character.
    return lines.join(QLatin1Char('\r'));
}

}  // namespace LinkModeViews
