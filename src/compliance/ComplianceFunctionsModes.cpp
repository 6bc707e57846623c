// clsComplianceCheck: the pass-2 functions that read the requested modes' curves, receivers and
// allocations: CURVECOMPARE, RXFREQTEST, CHECKMODEINBANDINDICATORS, DETECTASSIGNMENTSOUTOFBAND.
#include "compliance/clsComplianceCheck.h"
#include "compliance/ComplianceModeBatch.h"

#include "curves/OffsetLevelCurve.h"
#include "curves/StdCurveEngine.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"

#include <QHash>

#include <algorithm>
#include <map>

namespace {

// Null and empty count as 0. The code below relies on it: a HighFreq of 0 means a mode on the
// single frequency LowFreq, and a TxEmDesID of 0 means no emission designator.
double NumberValue(const Variant& v)
{
    return IsNull(v) || IsEmpty(v) ? 0.0 : CDbl(v);
}

bool FlagValue(const Variant& v)
{
    // A flag that was not filled in counts as not set.
    return !(IsNull(v) || IsEmpty(v)) && CBool(v);
}

// The receiver frequency overlaps the mode (RM): either end inside the band, or the band inside.
const QString kOverlap = QStringLiteral(
    " and ((IIf(RXFreq.FixedFreqInd, RXFreq.FixedFreq, RXFreq.LowTuned) between RM.LowFreq and "
    "IIf(RM.HighFreq = 0, RM.LowFreq, RM.HighFreq)) or (IIf(RXFreq.FixedFreqInd, RXFreq.FixedFreq, RXFreq.HighTuned) "
    "between RM.LowFreq and IIf(RM.HighFreq = 0, RM.LowFreq, RM.HighFreq)) or "
    "(IIf(RXFreq.FixedFreqInd, RXFreq.FixedFreq, RXFreq.LowTuned) < RM.LowFreq and "
    "IIf(RXFreq.FixedFreqInd, RXFreq.FixedFreq, RXFreq.HighTuned) > IIf(RM.HighFreq = 0, RM.LowFreq, RM.HighFreq)))");

// Leads from RXFreq over the receiver, station receiver and link equipment to the requested mode,
// named RM here. It closes three parentheses that the caller has to open in its "from", as Jet's
// nested joins need them.
const QString kReceiverChain = QStringLiteral(
    "inner join Receiver on RXFreq.RxID = Receiver.RxID) inner join StationReceiver on Receiver.RxID = "
    "StationReceiver.RxID) inner join LinkEquipments on LinkEquipments.ReceiverID = StationReceiver.StationReceiverID) "
    "inner join RequestedModes as RM on LinkEquipments.LinkEqID = RM.LinkEqID");

// Leads from a transmitter curve over transmitter, station transmitter, coupling and link
// equipment to the mode. The mode's own frequencies and emission play no part in it, which is why
// SharedModeCurveRecords can share the rows by LinkEqID.
QString TransmitterCurveSql(const QString& curveTable)
{
    return QStringLiteral("select ") + curveTable + QStringLiteral(".* from ((((") + curveTable +
           QStringLiteral(" inner join Transmitter on ") + curveTable +
           QStringLiteral(".TxID = Transmitter.TxID) inner join StationTransmitter on Transmitter.TxID = "
                          "StationTransmitter.TxID) inner join Couplings on StationTransmitter.StationTransmitterID = "
                          "Couplings.TransmitterID) inner join LinkEquipments on Couplings.CouplingID = "
                          "LinkEquipments.CouplingID) inner join RequestedModes on LinkEquipments.LinkEqID = "
                          "RequestedModes.LinkEqID where RequestedModes.@");
}

// The statement of the stored curves of one kind for a requested mode ("@": the mode's key).
QString ModeCurveTemplate(const QString& entity)
{
    // The result ends in a condition with "@" as placeholder: the key "ReqModeID = 5" turns
    // "RequestedModes.@" into "RequestedModes.ReqModeID = 5".
    if (entity == QLatin1String("RFFundamentalCurve"))
        return QStringLiteral("select TxFundamentalCurve.* from (TxFundamentalCurve inner join TxModulations on "
                              "TxFundamentalCurve.ModID = TxModulations.ModID) inner join RequestedModes on "
                              "TxModulations.TxEmDesID = RequestedModes.TxEmDesID where RequestedModes.@");
    if (entity == QLatin1String("Harmonic"))
        return TransmitterCurveSql(QStringLiteral("TxHarmonicCurve"));
    if (entity == QLatin1String("SpuriousEmission"))
        return TransmitterCurveSql(QStringLiteral("TxSpuriousEmCurve"));
    // kOverlap leaves the curves of receiver frequencies that meet the mode. For a mode from 100
    // to 200, a receiver tuned from 150 to 250 has its low end inside, and one from 50 to 300
    // encloses the mode; one from 210 to 250 is left out. "between" includes the limits, so 200 to
    // 250 still counts.
    if (entity == QLatin1String("RF Selectivity"))
        return QStringLiteral("select RfSelectCurve.* from ((((RfSelectCurve inner join RXFreq on RfSelectCurve.RxFreqID = "
                              "RXFreq.RxFreqID) ") +
               kReceiverChain + QStringLiteral(" where RM.@") + kOverlap;
    // Selectivity here hangs on a sensitivity, so besides the overlap the sensitivity's emission
    // designator must equal the mode's. Six parentheses are opened: two are closed before the
    // receiver chain, three inside it and one after it.
    if (entity == QLatin1String("IF Selectivity"))
        return QStringLiteral("select IfSelectCurve.* from ((((((IfSelectCurve inner join Sensitivity on "
                              "IfSelectCurve.SensID = Sensitivity.SensID) inner join RXFreq on Sensitivity.RxFreqID = "
                              "RXFreq.RxFreqID) ") +
               kReceiverChain +
               QStringLiteral(") inner join TxEmDes on TxEmDes.TxEmDesID = RM.TxEmDesID where RM.@ and "
                              "Sensitivity.EmDes = TxEmDes.EmDes") +
               kOverlap;
    // The empty text means a kind without a statement; OpenModeCurveRecords turns it into an
    // error.
    return QString();
}

// The number of a one-part key text ("LinkID = 5" gives 5).
qint32 KeyNumber(const QString& key)
{
    return CLng(clsDD_Dsp::ExtractValueFromSqlKey(key, 1));
}

}  // namespace

// Opens the curves of one kind for one mode; the recordset is at its end when the mode has none.
// An unknown kind throws, and CurveCompareUDF makes an error row of it.
RecordsetPtr clsComplianceCheck::OpenModeCurveRecords(const QString& entity, const QString& modeKey)
{
    const QString sqlTemplate = ModeCurveTemplate(entity);
    if (sqlTemplate.isEmpty())
        throw VbError(5, QStringLiteral("Curves of the kind \"") + entity +
                             QStringLiteral("\" cannot be compared with the curves of a requested mode."));
    const auto key = ModeKeyCondition(modeKey);
    auto rs = std::make_shared<db::Recordset>();
    // The static cursor suits the rows kept by SharedModeCurveRecords, which are handed out again
    // as clones.
    rs->Open(QString(sqlTemplate).replace(u'@', key), m_connection, db::adOpenStatic, db::adLockReadOnly);
    return rs;
}

// Reads the curves once for each group of modes that share them. Receiver curves are not shared,
// because their statements also look at the mode's frequencies. Example: modes 5 and 6 both have
// TxEmDesID 12; mode 5 runs the query and mode 6 gets a clone of its rows.
RecordsetPtr clsComplianceCheck::SharedModeCurveRecords(const QString& entity, ModeBatch& batch, const QString& modeKey,
                                                        QHash<QString, RecordsetPtr>& read)
{
    // The fundamental curves of a mode follow from its emission designator alone, the
    // transmitter's curves from its link equipment alone: modes that share it get the same rows.
    const char* by = entity == QLatin1String("RFFundamentalCurve") ? "TxEmDesID"
                     : entity == QLatin1String("Harmonic") || entity == QLatin1String("SpuriousEmission") ? "LinkEqID"
                                                                                                            : nullptr;
    const auto at = batch.positions.constFind(modeKey);
    if (!by || at == batch.positions.constEnd())
        return OpenModeCurveRecords(entity, modeKey);
    // This moves the recordset that all users of the batch share, so a caller must not count on
    // its earlier position.
    batch.rs->SetAbsolutePosition(*at);
    const QString value = NzStr(batch.rs->Fields(QString::fromLatin1(by)).Value());
    // Without a value there is nothing to share by, so the mode's own query is run.
    if (value.isEmpty())
        return OpenModeCurveRecords(entity, modeKey);
    // The kind is part of the key because both kinds of a comparison use the same map, and two
    // kinds can go by the same LinkEqID.
    const QString key = entity + QChar(0x1f) + value;
    auto it = read.constFind(key);
    if (it == read.constEnd())
        it = read.insert(key, OpenModeCurveRecords(entity, modeKey));
    // Callers walk through and close what they get. A clone keeps the stored recordset open and
    // its position untouched for the next mode.
    return (*it)->Clone();
}

// Finds the link through the mode's link equipment and coupling, with a query of its own. LinkOf
// takes the same key from the batch when the mode is in it.
QString clsComplianceCheck::ModeLinkSqlKey(const QString& modeKey)
{
    const auto key = ModeKeyCondition(modeKey);
    const Variant v = modAdoUtilities::ScalarQuery(
        m_connection, QStringLiteral("select Couplings.LinkID from (Couplings inner join LinkEquipments on "
                                     "Couplings.CouplingID = LinkEquipments.CouplingID) inner join RequestedModes on "
                                     "LinkEquipments.LinkEqID = RequestedModes.LinkEqID where RequestedModes.") +
                          key);
    // The text has the form of a key, such as "LinkID = 5": it goes into findings as it is, and
    // KeyNumber gets the number back out of it.
    return QStringLiteral("LinkID = ") + NzStr(v).trimmed();
}

// Needs one join less than the link, since the link equipment itself holds the CouplingID.
QString clsComplianceCheck::ModeCouplingSqlKey(const QString& modeKey)
{
    const auto key = ModeKeyCondition(modeKey);
    const Variant v = modAdoUtilities::ScalarQuery(
        m_connection, QStringLiteral("select LinkEquipments.CouplingID from LinkEquipments inner join RequestedModes on "
                                     "LinkEquipments.LinkEqID = RequestedModes.LinkEqID where RequestedModes.") +
                          key);
    return QStringLiteral("CouplingID = ") + NzStr(v).trimmed();
}

// Gives the mode's record and its link key, or null when no requested mode has the key; link is
// then left as it was. fromBatch tells who owns the record: true means the shared recordset, which
// the caller must leave open, false one that the caller has to close.
RecordsetPtr clsComplianceCheck::ModeOf(ModeBatch& batch, const QString& modeKey, QString& link, bool& fromBatch)
{
    const auto it = batch.positions.constFind(modeKey);
    fromBatch = it != batch.positions.constEnd();
    if (fromBatch) {
        // LinkOf also moves the batch's recordset to this mode. The record returned below is the
        // right one because of that move.
        link = LinkOf(batch, modeKey);
        return batch.rs;
    }
    RecordsetPtr mode = OpenMode(modeKey);
    if (mode->IsEOF()) {
        mode->Close();
        return nullptr;
    }
    link = ModeLinkSqlKey(modeKey);
    return mode;
}

QString clsComplianceCheck::LinkOf(ModeBatch& batch, const QString& modeKey)
{
    const auto it = batch.positions.constFind(modeKey);
    if (it == batch.positions.constEnd())
        return ModeLinkSqlKey(modeKey);
    // Moves the shared recordset and leaves it on this mode.
    batch.rs->SetAbsolutePosition(*it);
    return QStringLiteral("LinkID = ") + NzStr(batch.rs->Fields("KvLinkID").Value()).trimmed();
}

// fromBatch must be the value ModeOf gave for the same key.
QString clsComplianceCheck::CouplingOf(ModeBatch& batch, const QString& modeKey, bool fromBatch)
{
    if (!fromBatch)
        return ModeCouplingSqlKey(modeKey);
    // The recordset is positioned again because the caller may have moved it since. The position
    // is looked up without a test, so the key has to be in the batch.
    batch.rs->SetAbsolutePosition(batch.positions.value(modeKey));
    return QStringLiteral("CouplingID = ") + NzStr(batch.rs->Fields("KvCouplingID").Value()).trimmed();
}

// The argument names two curve kinds as "A;B", and each curve of A must lie at or below every
// curve of B for the same mode. A mode without curves of A gives one row for its link; one without
// curves of B gives a row for each curve of A. These rows carry the error flag, real violations do
// not.
void clsComplianceCheck::CurveCompareUDF(QString& table, const QString& argument)
{
    const QString next = NewResultTable();
    try {
        const int semicolon = int(argument.indexOf(u';'));
        const QString a = (semicolon < 0 ? argument : argument.left(semicolon)).trimmed();
        const QString b = semicolon < 0 ? QString() : argument.mid(semicolon + 1).trimmed();
        // The EditorExtra text of a kind is what the engine needs, together with a key, to build a
        // curve object.
        auto configOf = [this](const QString& entity) {
            RecordsetPtr info = m_dd->GetEntityInfo(entity, true);
            if (!info || info->IsEOF())
                throw VbError(5, QStringLiteral("The curve kind \"") + entity + QStringLiteral("\" is not in the dictionary."));
            const QString config = NzStr(info->Fields("EditorExtra").Value());
            modAdoUtilities::ReleaseRecordset(info);
            return config;
        };
        const QString configA = configOf(a);
        const QString configB = configOf(b);
        const QString tableA = m_dd->EntityToTableName(a);
        const QString tableB = m_dd->EntityToTableName(b);
        auto missing = [this](const QString& kind) {
            return QStringLiteral("Compliance with this standard cannot be determined because a required curve, ") + kind +
                   QStringLiteral(", is missing.  The standard is: ") + m_message;
        };
        clsStdSpectralCurve* engine = StdCurveEngine();
        ModeBatch batch(m_connection, table);
        // Lives for this one call and serves both kinds, so rows read for one mode can be used for
        // the modes after it.
        QHash<QString, RecordsetPtr> read;
        for (const QString& modeKey : ResultKeys(table)) {
            RecordsetPtr curvesA = SharedModeCurveRecords(a, batch, modeKey, read);
            RecordsetPtr curvesB = SharedModeCurveRecords(b, batch, modeKey, read);
            if (curvesA->IsEOF()) {
                AddResultRow(next, m_recordKey, QStringLiteral("Link"), LinkOf(batch, modeKey), m_id, m_severity, missing(a),
                             true);
            } else if (curvesB->IsEOF()) {
                // The loop starts on the first curve of A, since the test for the end has not
                // moved the recordset.
                for (; !curvesA->IsEOF(); curvesA->MoveNext())
                    AddResultRow(next, m_recordKey, a, m_dd->MakeSqlKey(tableA, curvesA), m_id, m_severity, missing(b), true);
            } else {
                // The curves of B are built once for the mode and then held against each curve of
                // A. Keys for which the engine gives no object are left out, on both sides.
                std::vector<std::unique_ptr<clsSpectralCurve>> limits;
                for (; !curvesB->IsEOF(); curvesB->MoveNext()) {
                    auto curve = engine->GetCurveObjectBySqlKey(configB, m_dd->MakeSqlKey(tableB, curvesB), true);
                    if (curve)
                        limits.push_back(std::move(curve));
                }
                for (; !curvesA->IsEOF(); curvesA->MoveNext()) {
                    const QString keyA = m_dd->MakeSqlKey(tableA, curvesA);
                    auto curve = engine->GetCurveObjectBySqlKey(configA, keyA, true);
                    if (!curve)
                        continue;
                    for (auto& limit : limits)
                        if (!curve->AtOrBelow(*limit)) {
                            AddResultRow(next, m_recordKey, a, keyA, m_id, m_severity, m_message, false);
                            // One limit exceeded is enough: a curve of A gets at most one finding
                            // per mode, however many limits it breaks.
                            break;
                        }
                }
            }
            curvesA->Close();
            curvesB->Close();
        }
    } catch (const VbError& e) {
        // Findings made before the failure stay in the new table, and the error row joins them.
        AddFunctionErrorRow(next, e.Description());
    }
    SwitchResultTable(table, next);
}

// Reports the link of each mode that the receivers' tuning ranges do not cover completely. There
// is no error row here: a failing query passes on to the stage that called.
void clsComplianceCheck::RxFreqTestUDF(QString& table)
{
    const QString next = NewResultTable();
    ModeBatch batch(m_connection, table);
    // Ranges already read, by link equipment; filled by RxFreqCoversMode and kept for the modes
    // that follow.
    ReceiverRanges known;
    for (const QString& modeKey : ResultKeys(table)) {
        QString link;
        bool fromBatch = false;
        RecordsetPtr mode = ModeOf(batch, modeKey, link, fromBatch);
        // A mode that cannot be found counts as not covered. Its link is then looked up by the key
        // below, as ModeOf gave none.
        const bool covered = mode && RxFreqCoversMode(mode, known);
        if (mode && !fromBatch)
            mode->Close();
        if (!covered)
            AddResultRow(next, m_recordKey, QStringLiteral("Link"), mode ? link : ModeLinkSqlKey(modeKey), m_id,
                         LevelToSeverity(Note), m_message, false);
    }
    SwitchResultTable(table, next);
}

// Reads the tuning ranges of all receivers on the mode's link equipment, sorted by lower and then
// by upper end.
std::vector<std::pair<double, double>> clsComplianceCheck::ReadReceiverRanges(const RecordsetPtr& mode)
{
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(QStringLiteral("select distinct RxFreq.* from (((RequestedModes inner join LinkEquipments on "
                            "RequestedModes.LinkEqID = LinkEquipments.LinkEqID) inner join StationReceiver on "
                            "LinkEquipments.ReceiverID = StationReceiver.StationReceiverID) inner join Receiver on "
                            "StationReceiver.RxID = Receiver.RxID) inner join RxFreq on Receiver.RxID = RxFreq.RxID "
                            "where RequestedModes.ReqModeID = ") +
                 QString::number(CLng(mode->Fields("ReqModeID").Value())),
             m_connection, db::adOpenForwardOnly, db::adLockReadOnly);
    std::vector<std::pair<double, double>> ranges;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        if (FlagValue(rs->Fields("FixedFreqInd").Value())) {
            // A receiver on a fixed frequency becomes a range whose two ends are equal.
            const double f = NumberValue(rs->Fields("FixedFreq").Value());
            ranges.emplace_back(f, f);
        } else {
            ranges.emplace_back(NumberValue(rs->Fields("LowTuned").Value()), NumberValue(rs->Fields("HighTuned").Value()));
        }
    }
    rs->Close();
    // RxFreqCoversMode joins the ranges in one run and needs this order: a range that starts lower
    // must not come after one that starts higher.
    std::sort(ranges.begin(), ranges.end());
    return ranges;
}

// True when a single joined range holds the whole mode. Example: 100-200, 150-180, 201-300 and
// 400-500 join to 100-300 and 400-500. A mode from 190 to 250 is covered; one from 290 to 410 is
// not, because of the gap.
bool clsComplianceCheck::RxFreqCoversMode(const RecordsetPtr& mode, ReceiverRanges& known)
{
    // The union of the receivers' ranges, ranges 1 Hz apart counting as touching, is worked out
    // in memory (no scratch table). The receivers are those of the mode's link equipment: the
    // modes on one link equipment share them.
    const QString linkEq = NzStr(mode->Fields("LinkEqID").Value());
    // A mode without link equipment is read anew each time, as there is no key to keep its ranges
    // under.
    const auto it = linkEq.isEmpty() ? known.constEnd() : known.constFind(linkEq);
    const std::vector<std::pair<double, double>> ranges =
        it != known.constEnd() ? *it : ReadReceiverRanges(mode);
    if (!linkEq.isEmpty() && it == known.constEnd())
        known.insert(linkEq, ranges);
    // No receiver frequencies means not covered. The return is also needed for front() below,
    // which requires at least one element.
    if (ranges.empty())
        return false;
    std::vector<std::pair<double, double>> joined;
    auto running = ranges.front();
    for (size_t i = 1; i < ranges.size(); ++i) {
        const auto& r = ranges[i];
        // The range ends inside the running one and adds nothing, like 150-180 inside 100-200.
        if (r.second <= running.second)
            continue;
        // The range overlaps or touches: 201-300 after 100-200 starts at 200 + 1, so the running
        // range now ends at 300.
        if (r.second == running.second + 1 || r.first <= running.second || r.first == running.second + 1) {
            running.second = r.second;
        } else {
            // There is a gap. As the list is sorted, no later range can start before this one, so
            // the running range is complete.
            joined.push_back(running);
            running = r;
        }
    }
    // The last running range is still open after the loop and has to be added here.
    joined.push_back(running);
    const double low = NumberValue(mode->Fields("LowFreq").Value());
    const double high = NumberValue(mode->Fields("HighFreq").Value());
    // With HighFreq 0 the mode is the single frequency LowFreq, so both ends are the same.
    const double upper = high == 0 ? low : high;
    return std::any_of(joined.begin(), joined.end(), [&](const auto& r) { return r.first <= low && r.second >= upper; });
}

namespace {

// What CHECKMODEINBANDINDICATORS and DETECTASSIGNMENTSOUTOFBAND read of each mode, re-read only
// when the link, the radio service or the emission designator changes.
struct ModeAllocation {
    // Set by Start and used by each reading of bands, so Start has to run before Status.
    QString toa;
    // link and radioService hold the values of the last ReadClasses call. They start out empty, so
    // the first mode's link always differs from them.
    QString link;
    QString radioService;
    QString classes;        // quoted codes joined by ","
    // The start values belong together: designator 0 has bandwidth 0, so a first mode without a
    // designator needs no query.
    qint32 emDesId = 0;
    double necessaryBW = 0;

    void Start(const ConnectionPtr& connection, clsDD_Dsp* dd, const QString& recordKey)
    {
        const Variant coordination = modAdoUtilities::ScalarQuery(
            connection, QStringLiteral("select CoordinationID from Certification where ") + recordKey);
        toa = dd->LatestToaSqlKey(coordination);
    }
    // Keeps the class lists, so a link that comes back later in the table is not read again.
    std::map<QString, QString> classesOf;  // by link and radio service
    // by class list and radio service; no value when the bands could not be read
    std::map<QString, std::optional<std::vector<modKavloUtilities::AllocationRow>>> bandsOf;

    // Sets classes for the link and service of the current mode; callers pass the member on to
    // Status.
    void ReadClasses(const QString& newLink, const QString& service, const ConnectionPtr& connection)
    {
        if (newLink != link || service != radioService) {
            // The separator keeps link and service apart in the joined key.
            const QString key = newLink + QChar(0x1f) + service;
            auto known = classesOf.find(key);
            if (known == classesOf.end())
                known = classesOf
                            .emplace(key, u'\'' +
                                              modKavloUtilities::GetStationClassesGivenLinkIDAndRadioService(
                                                  KeyNumber(newLink), service, connection)
                                                  .replace(u',', QStringLiteral("','")) +
                                              u'\'')
                            .first;
            classes = known->second;
        }
        link = newLink;
        radioService = service;
    }
    // AllocationStatus, the bands of each class list read once: nothing changes them while a
    // function runs.
    QString Status(const QString& classList, const QString& service, double low, double high,
                   const ConnectionPtr& connection)
    {
        // The frequencies and the bandwidth are not in the key: they do not affect which bands are
        // read, only how these are judged below.
        const QString key = classList + QChar(0x1f) + service;
        auto known = bandsOf.find(key);
        // A failed reading is stored as well, as an entry without a value. Later modes with the
        // same classes and service then get "ERROR" without another try.
        if (known == bandsOf.end())
            known = bandsOf.emplace(key, modKavloUtilities::AllocationRows(toa, classList, service, connection)).first;
        // necessaryBW is taken from the member, so ReadBandwidth must have been called for this
        // mode before.
        return known->second ? modKavloUtilities::AllocationStatusOf(*known->second, low, high, necessaryBW)
                             : QStringLiteral("ERROR");
    }
    void ReadBandwidth(const RecordsetPtr& mode, const ConnectionPtr& connection)
    {
        const qint32 emDes = CLng(NumberValue(mode->Fields("TxEmDesID").Value()));
        // Modes that follow each other with the same designator share one query. Designator 0
        // gives bandwidth 0 without a query.
        if (emDes != emDesId)
            necessaryBW = emDes == 0 ? 0
                                     : NumberValue(modAdoUtilities::ScalarQuery(
                                           connection, QStringLiteral("select NecessaryBW from TxEmDes where TxEmDesID = ") +
                                                           QString::number(emDes)));
        emDesId = emDes;
    }
};

}  // namespace

// Compares the in-band indicator stored with each mode with the status worked out from the
// allocations, and reports the mode's coupling where they differ. The argument can limit this to
// modes whose status is in-band or out-of-band.
void clsComplianceCheck::CheckModeInBandIndicatorsUDF(QString& table, const QString& argument)
{
    const QString next = NewResultTable();
    try {
        ModeAllocation cache;
        cache.Start(m_connection, m_dd, m_recordKey);
        const QString filter = argument.toUpper();
        ModeBatch batch(m_connection, table);
        for (const QString& modeKey : ResultKeys(table)) {
            QString link;
            bool fromBatch = false;
            RecordsetPtr mode = ModeOf(batch, modeKey, link, fromBatch);
            // A mode that is no longer there gives no finding, unlike in RxFreqTestUDF.
            if (!mode)
                continue;
            const QString service = NzStr(mode->Fields("RadioService").Value());
            // ReadClasses and ReadBandwidth fill the members that Status needs, so both come
            // before it.
            cache.ReadClasses(link, service, m_connection);
            cache.ReadBandwidth(mode, m_connection);
            const QString status = cache.Status(cache.classes, service, NumberValue(mode->Fields("LowFreq").Value()),
                                                NumberValue(mode->Fields("HighFreq").Value()), m_connection);
            // The indicator is put into the same words as the status: "No" when the mode is not
            // marked in-band, "Yes" when it is marked without a rank, "PRI" for "P" and "SEC" for
            // any other rank.
            QString indicator = QStringLiteral("No");
            if (FlagValue(mode->Fields("InBand").Value())) {
                const QString ps = NzStr(mode->Fields("PrimarySecondary").Value());
                indicator = ps.isEmpty() ? QStringLiteral("Yes") : ps == QLatin1String("P") ? QStringLiteral("PRI") : QStringLiteral("SEC");
            }
            // All fields needed have been read by now. CouplingOf below works without this record.
            if (!fromBatch)
                mode->Close();
            bool letThrough = true;
            if (!filter.isEmpty()) {
                // With a filter, a mode is let through only if a word of the filter fits its
                // status. A filter with none of the three words lets nothing through.
                letThrough = false;
                if (filter.contains(QLatin1String("IN-BAND")))
                    letThrough = status.contains(QLatin1String("PRI")) || status.contains(QLatin1String("SEC"));
                if (filter.contains(QLatin1String("OUT-OF-BAND")))
                    letThrough = status.contains(QLatin1String("No"));
                // "NOT" turns the answer round: with "NOT IN-BAND" and the status "PRI" the first
                // test gives true, which becomes false here, so the mode is passed over.
                if (filter.contains(QLatin1String("NOT")))
                    letThrough = !letThrough;
            }
            // The status "ERROR" equals none of the four indicators, so without a filter such a
            // mode is reported.
            if (status != indicator && letThrough)
                AddResultRow(next, m_recordKey, QStringLiteral("Coupling"), CouplingOf(batch, modeKey, fromBatch), m_id, m_severity,
                             m_message, false);
        }
    } catch (const VbError& e) {
        // The modes after the failing one are not looked at; findings made before it are kept.
        AddFunctionErrorRow(next, e.Description());
    }
    SwitchResultTable(table, next);
}

// Reports a mode when one of its station classes, taken alone, has another allocation status than
// all its classes together. Example: together they give "PRI", 'A' gives "PRI" and 'B' gives "No";
// 'B' differs, so the coupling is reported.
void clsComplianceCheck::DetectAssignmentsOutOfBandUDF(QString& table, const QString& argument)
{
    Q_UNUSED(argument);
    const QString next = NewResultTable();
    try {
        ModeAllocation cache;
        cache.Start(m_connection, m_dd, m_recordKey);
        ModeBatch batch(m_connection, table);
        for (const QString& modeKey : ResultKeys(table)) {
            QString link;
            bool fromBatch = false;
            RecordsetPtr mode = ModeOf(batch, modeKey, link, fromBatch);
            if (!mode)
                continue;
            const QString service = NzStr(mode->Fields("RadioService").Value());
            cache.ReadClasses(link, service, m_connection);
            // The pieces keep their quotes, so each can be passed to Status as a class list of its
            // own.
            const QStringList classes = cache.classes.split(u',');
            // With a single class the two statuses would come from the same list, so there is
            // nothing to compare.
            if (classes.size() < 2) {
                if (!fromBatch)
                    mode->Close();
                continue;
            }
            cache.ReadBandwidth(mode, m_connection);
            const double low = NumberValue(mode->Fields("LowFreq").Value());
            const double high = NumberValue(mode->Fields("HighFreq").Value());
            // Closed here because the frequencies are copied out; the queries below no longer need
            // the record.
            if (!fromBatch)
                mode->Close();
            const QString all = cache.Status(cache.classes, service, low, high, m_connection);
            for (const QString& one : classes)
                if (cache.Status(one, service, low, high, m_connection) != all) {
                    AddResultRow(next, m_recordKey, QStringLiteral("Coupling"), CouplingOf(batch, modeKey, fromBatch), m_id, m_severity,
                                 m_message, false);
                    // One differing class is enough, so a mode is reported at most once.
                    break;
                }
        }
    } catch (const VbError& e) {
        AddFunctionErrorRow(next, e.Description());
    }
    // Done after the catch, so the caller gets the new table both with findings and with an error
    // row.
    SwitchResultTable(table, next);
}
