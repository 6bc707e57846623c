// The link editor store: radio services and station classes of the link, and the modes of one
// equipment combination.
#include "certification/LinkEditorStore.h"

#include "certification/LinkEditorStoreDetail.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"

#include <QCoreApplication>
#include "platform/core/ClassificationLetters.h"

namespace LinkEditor {

using namespace detail;
using namespace LinkModes;

namespace {

// The alias brings its own dot, as in "r.", or is empty for a query on one table. The toa text is
// a finished condition on a column, so the alias can be put straight in front of it. The
// transmitting side is matched with StnType1 and the receiving side with StnType2; swapping them
// would ask for the opposite direction.
QString PairCondition(const QString& alias, const QString& toa, const QString& txType, const QString& rxType)
{
    return alias + toa + QStringLiteral(" and ") + alias + QStringLiteral("StnType1 = ") + Literal(txType) +
           QStringLiteral(" and ") + alias + QStringLiteral("StnType2 = ") + Literal(rxType);
}

// Reads from the current row to the end, so the recordset is used up afterwards. A null field
// still adds an empty string, which keeps the list as long as the number of rows read.
QStringList Column(const RecordsetPtr& rs, const QString& field)
{
    QStringList out;
    for (; !rs->IsEOF(); rs->MoveNext())
        out << Text(rs, field);
    return out;
}

// The range test comes before the lookup, so a level such as 0 or 5 gives "U" and does not reach
// LetterOfLevel.
QString LevelLetter(qint32 level)
{
    return level >= 1 && level <= 4 ? ClassificationLetters::LetterOfLevel(level) : QStringLiteral("U");
}

// A level outside 1 to 4 takes the colour of level 1, although LevelLetter shows the same level as
// "U".
qint32 LevelColor(qint32 level)
{
    return modKavloUtilities::ClassificationBackgroundColor(level >= 1 && level <= 4 ? level : 1);
}

} // namespace

// Works in three steps: find the services, settle a station class for each, then store what was
// settled and validate. A service stored for the line but not permitted for this pair of station
// types is left out of the result, while its row stays in the table.
RadioServices LinkEditorStore::LoadRadioServices(const LinkData& link, bool mayStore)
{
    RadioServices out;
    const QString toa = ToaSqlKey();
    // Without the key no condition can be built, so the default result goes back before any query
    // runs.
    if (toa.isEmpty())
        return out;
    const QString pair = PairCondition(QString(), toa, link.from.sid, link.to.sid);
    QStringList services = Column(
        m_conn->Execute(QStringLiteral("select RadioService from SelRadioSrvc where LineID = ") + Id(link.lineId) +
                        QStringLiteral(" and RadioService in (select distinct RadioService from RSStnClass where ") + pair +
                        QStringLiteral(") order by RadioService")),
        QStringLiteral("RadioService"));
    // The inserts are only collected while the choices are being made, so that one WriteStamped
    // call can run them together.
    QStringList writes;
    if (services.isEmpty() && mayStore) {
        const QStringList permitted = Column(
            m_conn->Execute(QStringLiteral("select distinct RadioService from RSStnClass where ") + pair),
            QStringLiteral("RadioService"));
        // Only a choice without alternatives is made here. With one permitted service it is taken
        // and queued for storing; with two or more the list stays empty, nothing is written, and
        // the modes end up not editable.
        if (permitted.size() == 1) {
            services = permitted;
            writes << QStringLiteral("insert into SelRadioSrvc (LineID, RadioService) values (") + Id(link.lineId) +
                          QStringLiteral(", ") + Literal(permitted[0]) + QStringLiteral(")");
        }
    }
    bool incomplete = false;
    for (const QString& service : services) {
        const QStringList stored = StationClasses(link, service, nullptr);
        if (!stored.isEmpty()) {
            // Each service with stored classes overwrites this code. If A and B both have some,
            // the first class of B is what remains.
            out.stationClassCode = stored.first();
            continue;
        }
        // A class counts as permitted only if StationClass also lists it under the same ToaID; the
        // pair table alone is not enough.
        const QStringList permitted = Column(
            m_conn->Execute(QStringLiteral("select distinct r.StationClassCode from RSStnClass r where ") +
                            PairCondition(QStringLiteral("r."), toa, link.from.sid, link.to.sid) +
                            QStringLiteral(" and r.RadioService = ") + Literal(service) +
                            QStringLiteral(" and exists (select 1 from StationClass c where c.ToaID = r.ToaID and "
                                           "c.StationClassCode = r.StationClassCode)")),
            QStringLiteral("StationClassCode"));
        // A single permitted class settles the service only when storing is allowed. With none,
        // with several, or with mayStore false, the service counts as incomplete.
        if (permitted.size() == 1 && mayStore)
            writes << QStringLiteral("insert into SelStnClasses (LineID, LinkID, RadioService, StationClassCode) values (") +
                          Id(link.lineId) + QStringLiteral(", ") + Id(link.linkId) + QStringLiteral(", ") + Literal(service) +
                          QStringLiteral(", ") + Literal(permitted[0]) + QStringLiteral(")");
        else
            incomplete = true;
    }
    if (!writes.isEmpty()) {
        out.stored = WriteStamped(
            [&] {
                for (const QString& sql : writes)
                    m_conn->Execute(sql);
                return true;
            },
            QCoreApplication::translate("LinkEditor", "The radio service or station class could not be stored."));
        // After a failed write a fresh result is returned, so the caller does not get services
        // that were chosen here but are not in the database.
        if (!out.stored)
            return RadioServices{};
    }
    // Validation looks the link up by its id over the connection, so it has to follow the inserts
    // for a newly stored service to be there. A code of 0 is the valid case.
    for (const QString& service : services) {
        const int code = modKavloUtilities::ValidateLinkRadioService(Variant(link.linkId), service, m_conn);
        out.rows.push_back({service, code == 0});
    }
    // One service without a settled class blocks editing for the whole link, and so does having no
    // service. A service that failed validation does not block it; that shows only in its row.
    out.modesEditable = !incomplete && !out.rows.empty();
    return out;
}

// Judges a frequency piece by the allocation bands around it. If the bandwidth fits the tuned
// range, the bands inside that range decide; otherwise the bands on the lower and upper side are
// judged separately and then combined.
QString LinkEditorStore::AdjacentBandsStatus(const QString& stationClassCode, double lowEdge, double highEdge,
                                             double pieceLow, double pieceHigh, double bandwidth, double lowTuned,
                                             double highTuned)
{
    const QString toa = ToaSqlKey();
    if (toa.isEmpty())
        return kTooNarrow;
    // "any" means at least one band matched, and "complete" that each matched band has an entry
    // for the station class. The values are the primary or secondary marks gathered on the way and
    // count only when the pass is complete.
    struct Pass {
        bool any = false;
        bool complete = false;
        QStringList values;
    };
    // Runs one query for the bands that meet the condition, then one per band for the marks of the
    // station class. The condition must use the alias f.
    auto pass = [&](const QString& condition) {
        Pass p;
        // The exists clause leaves out bands with no radio service row, which would otherwise make
        // the pass incomplete.
        RecordsetPtr bands = m_conn->Execute(
            QStringLiteral("select distinct f.AllocationSeq from AllocationFrequency f where f.") + toa +
            QStringLiteral(" and exists (select 1 from AllocationRadioService r where r.ToaID = f.ToaID and "
                           "r.AllocationSeq = f.AllocationSeq) and ") + condition + QStringLiteral(" order by f.AllocationSeq"));
        p.complete = true;
        for (; !bands->IsEOF(); bands->MoveNext()) {
            p.any = true;
            RecordsetPtr rows = m_conn->Execute(
                QStringLiteral("select r.PrimarySecondary from AllocationRadioService r inner join AllocationStationClass s "
                               "on s.ToaID = r.ToaID and s.AllocationSeq = r.AllocationSeq where r.") + toa +
                QStringLiteral(" and r.AllocationSeq = ") + Id(Long(bands, QStringLiteral("AllocationSeq"))) +
                QStringLiteral(" and s.StationClassCode = ") + Literal(stationClassCode));
            if (rows->IsEOF()) {
                // One band without the station class settles the pass, so the remaining bands are
                // not read. Marks from earlier bands stay in the values, which is why callers
                // check "complete" first.
                p.complete = false;
                break;
            }
            p.values << Column(rows, QStringLiteral("PrimarySecondary"));
        }
        // With no band at all the loop leaves "complete" true; this turns it false, so an empty
        // result does not pass as a full match.
        p.complete = p.complete && p.any;
        return p;
    };
    // A single secondary mark makes the whole answer secondary: P, S, P gives kSecondary, and only
    // a list without an S gives kPrimary.
    auto codeOf = [](const QStringList& values) {
        for (const QString& v : values)
            if (v.contains(QLatin1Char('S')))
                return kSecondary;
        return kPrimary;
    };
    // Equality still fits: a range from 100 to 150 takes a bandwidth of 50 here, while 60 goes on
    // to the neighbouring bands.
    if (bandwidth <= highTuned - lowTuned) {
        const Pass a = pass(QStringLiteral("f.LowFreq >= ") + Num(lowTuned) + QStringLiteral(" and f.HighFreq <= ") + Num(highTuned));
        return a.complete ? codeOf(a.values) : kTooNarrow;
    }
    Pass lower = pass(QStringLiteral("f.HighFreq >= ") + Num(lowEdge) + QStringLiteral(" and f.LowFreq < ") + Num(pieceLow));
    // The second condition is tried only when the first found no band. A pass that found bands but
    // was incomplete is kept as it is.
    if (!lower.any)
        lower = pass(QStringLiteral("f.HighFreq between ") + Num(lowEdge) + QStringLiteral(" and ") + Num(pieceLow));
    Pass upper = pass(QStringLiteral("f.HighFreq > ") + Num(pieceLow) + QStringLiteral(" and f.LowFreq <= ") + Num(highEdge));
    if (!upper.any)
        upper = pass(QStringLiteral("f.LowFreq between ") + Num(pieceHigh) + QStringLiteral(" and ") + Num(highEdge));
    // One complete side is enough for a status. If the lower side is complete with only P and the
    // upper side is incomplete, the answer is kPrimary.
    if (!lower.complete && !upper.complete)
        return kTooNarrow;
    // Only a complete pass speaks: values of a pass that stopped halfway decide nothing.
    QStringList values;
    if (lower.complete)
        values << lower.values;
    if (upper.complete)
        values << upper.values;
    return codeOf(values);
}

// Gathers three lists and hands them to PlaceModes: the transmitter's powers, its frequencies cut
// against the allocated bands, and the modes already stored. The first two depend on the
// transmitter of the combination, the stored modes on the coupling, receiver and receiving
// antenna.
ModeLayout LinkEditorStore::LoadModes(qint64 couplingId, const Combination& combination, const QString& radioService,
                                      const QString& stationClassCode, const AllocatedBands& bands)
{
    std::vector<PowerEntry> powers;
    RecordsetPtr p = m_conn->Execute(
        QStringLiteral("select p.PowerID, p.Power, p.PowerType from StationTransmitter st inner join TxPower p on "
                       "p.TxID = st.TxID where st.StationTransmitterID = ") + Id(combination.tx) + QStringLiteral(" order by p.PowerID"));
    for (; !p->IsEOF(); p->MoveNext()) {
        PowerEntry e;
        e.powerId = Long(p, QStringLiteral("PowerID"));
        QString units;
        // The display callback is optional; without it the stored number is shown unconverted. The
        // units it reports are not used in this method.
        e.text = m_displayText ? m_displayText(Value(p, QStringLiteral("Power")), QStringLiteral("Power"), units)
                               : Text(p, QStringLiteral("Power"));
        const QString type = Text(p, QStringLiteral("PowerType"));
        e.text += type == QLatin1String("M")   ? QStringLiteral(" Mean")
                  : type == QLatin1String("C") ? QStringLiteral(" Carrier")
                  : type == QLatin1String("P") ? QStringLiteral(" Peak")
                                               : QString();
        // The colour comes from the classification of the Power field in this one row, not from
        // the transmitter as a whole.
        e.color = LevelColor(m_dd.GetCachedItemClassification(QStringLiteral("TxPower"),
                                                              QStringLiteral("PowerID = ") + Id(e.powerId), QStringLiteral("Power")));
        powers.push_back(e);
    }
    // A transmitter without powers gets one entry with id 0. A stored mode whose PowerID is null
    // also reads as 0, so the two carry the same id.
    if (powers.empty())
        powers.push_back({0, QStringLiteral("Unknown"), 0});

    std::vector<FrequencyEntry> entries;
    // CutFrequency asks for the status without knowing the station class, so this wrapper adds it.
    // It refers to this call's parameters and must not be kept beyond the call.
    const LinkModes::AdjacentBandsStatus adjacent = [&](double lowEdge, double highEdge, double pieceLow, double pieceHigh, double bw,
                                             double lowTuned, double highTuned) {
        return this->AdjacentBandsStatus(stationClassCode, lowEdge, highEdge, pieceLow, pieceHigh, bw, lowTuned, highTuned);
    };
    // The left join keeps a frequency that has no emission designator. A frequency with two
    // designators comes back as two rows, and each is cut on its own.
    RecordsetPtr f = m_conn->Execute(
        QStringLiteral("select f.TxFreqID, f.FixedFreqInd, f.FixedFreq, f.LowTuned, f.HighTuned, e.TxEmDesID, e.EmDes, "
                       "e.NecessaryBW from (StationTransmitter st inner join TxFreq f on f.TxID = st.TxID) left join TxEmDes e "
                       "on e.TxFreqID = f.TxFreqID where st.StationTransmitterID = ") + Id(combination.tx) +
        QStringLiteral(" order by f.TxFreqID, e.TxEmDesID"));
    for (; !f->IsEOF(); f->MoveNext()) {
        TxFrequency t;
        t.txFreqId = Long(f, QStringLiteral("TxFreqID"));
        t.frequencyColor = LevelColor(m_dd.GetCachedTxFreqClassification(QStringLiteral("TxFreqID = ") + Id(t.txFreqId)));
        t.txEmDesId = Long(f, QStringLiteral("TxEmDesID"));
        // An id of 0 means the join found no emission. The bandwidth and the emission colour then
        // keep their defaults.
        if (t.txEmDesId == 0) {
            t.emission = QStringLiteral("Unknown");
        } else {
            t.emission = Text(f, QStringLiteral("EmDes"));
            t.necessaryBandwidth = Dbl(f, QStringLiteral("NecessaryBW"));
            t.emissionColor = LevelColor(m_dd.GetCachedItemClassification(
                QStringLiteral("TxEmDes"), QStringLiteral("TxEmDesID = ") + Id(t.txEmDesId), QStringLiteral("EmDes")));
        }
        t.fixed = Bool(f, QStringLiteral("FixedFreqInd"));
        t.fixedFreq = Dbl(f, QStringLiteral("FixedFreq"));
        t.lowTuned = Dbl(f, QStringLiteral("LowTuned"));
        t.highTuned = Dbl(f, QStringLiteral("HighTuned"));
        // The entries build up over all rows, and the sort by frequency and emission id sets the
        // order in which they are cut.
        CutFrequency(bands, t, adjacent, entries);
    }

    std::vector<StoredMode> stored;
    // Several equipment rows can match the combination. The sort makes the one with the lowest
    // LinkEqID come first, and only its modes are read.
    RecordsetPtr eq = m_conn->Execute(QStringLiteral("select LinkEqID from LinkEquipments where CouplingID = ") + Id(couplingId) +
                                      QStringLiteral(" and ReceiverID = ") + Id(combination.rx) +
                                      QStringLiteral(" and RxAntennaID = ") + Id(combination.rxAnt) + QStringLiteral(" order by LinkEqID"));
    // A coupling id of 0 gives no stored modes, whatever the query returned.
    if (couplingId != 0 && !eq->IsEOF()) {
        // No service may be stored as an empty text or as null, and a plain comparison with ''
        // would miss the null rows.
        const QString service = radioService.isEmpty()
                                    ? QStringLiteral("(RadioService = '' or RadioService is null)")
                                    : QStringLiteral("RadioService = ") + Literal(radioService);
        RecordsetPtr m = m_conn->Execute(
            QStringLiteral("select ReqModeID, PowerID, TxFreqID, TxEmDesID, LowFreq, HighFreq, InBand, PrimarySecondary, "
                           "JustificationForOutOfBand from RequestedModes where LinkEqID = ") +
            Id(Long(eq, QStringLiteral("LinkEqID"))) + QStringLiteral(" and ") + service);
        for (; !m->IsEOF(); m->MoveNext()) {
            StoredMode s;
            s.reqModeId = Long(m, QStringLiteral("ReqModeID"));
            s.powerId = Long(m, QStringLiteral("PowerID"));
            s.txFreqId = Long(m, QStringLiteral("TxFreqID"));
            s.txEmDesId = Long(m, QStringLiteral("TxEmDesID"));
            s.lowFreq = Dbl(m, QStringLiteral("LowFreq"));
            s.highFreq = Dbl(m, QStringLiteral("HighFreq"));
            s.inBand = Bool(m, QStringLiteral("InBand"));
            s.primarySecondary = Text(m, QStringLiteral("PrimarySecondary"));
            s.justification = Text(m, QStringLiteral("JustificationForOutOfBand"));
            s.justificationClass = LevelLetter(m_dd.GetCachedItemClassification(
                QStringLiteral("RequestedModes"), QStringLiteral("ReqModeID = ") + Id(s.reqModeId),
                QStringLiteral("JustificationForOutOfBand")));
            stored.push_back(s);
        }
    }
    // The stored modes are moved, so the local list must not be used after this call.
    return PlaceModes(powers, entries, std::move(stored), bands);
}

} // namespace LinkEditor
