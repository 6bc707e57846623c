/*
 * Replaces one transmitter, receiver or antenna by another in the certifications that use it, in
 * two passes over the same list of rows. Analyse reads the replacement, walks the certifications
 * and gives each requested mode an outcome without writing to the database. Apply then carries out
 * those outcomes in one transaction. The passes share the record keys, the single station choice
 * and the power and frequency IDs stored in the rows, so Apply must follow an Analyse made with
 * the same keys. For a transmitter each mode must also find its power, frequency and emission
 * designator among those of the replacement, or it is removed.
 */
#include "records/EquipmentReplace.h"

#include <QSet>
#include <stdexcept>

#include "dictionary/CascadeSupport.h"
#include "dictionary/DictionarySeams.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"

namespace {

// Null and Empty count alike as no value throughout this code.
bool ReplaceMissing(const Variant& v)
{
    return IsNull(v) || IsEmpty(v);
}

// Stored values compared as the filter of a row set compares them: Null only with Null, numbers
// by value, text without regard to case.
bool ReplaceSameValue(const Variant& a, const Variant& b)
{
    // Two missing values are equal, but a missing value never equals 0 or an empty text.
    if (ReplaceMissing(a) || ReplaceMissing(b))
        return ReplaceMissing(a) && ReplaceMissing(b);
    const bool aText = a.typeId() == QMetaType::QString;
    const bool bText = b.typeId() == QMetaType::QString;
    // Numbers are tried as soon as one side is not text, so the number 5 equals the text 5.0. Two
    // texts are compared as text even if both look like numbers, so the texts 5 and 5.0 differ.
    if (!aText || !bText) {
        bool okA = false, okB = false;
        const double x = a.toDouble(&okA);
        const double y = b.toDouble(&okB);
        if (okA && okB)
            return x == y;
    }
    return CStr(a).compare(CStr(b), Qt::CaseInsensitive) == 0;
}

// Gives 0 for a missing ID, so callers test for 0 and cover Null, Empty and a stored 0 together.
qint32 ReplaceIdOf(const Variant& v)
{
    return ReplaceMissing(v) ? 0 : CLng(v);
}

// One row per requested mode, with both ends of its link. The receiver, its antenna, the power and
// the emission designator are outer joined, so a mode lacking one still appears, while a mode
// needs a TXFreq row to be listed. The text ends in the alias and its dot because the
// certification's key is appended directly, its column name completing the condition.
const char* const kReplaceModesSql =
    "select TxStn.StationID as TxStationID, TxStn.Name as TxStationName, RxStn.StationID as RxStationID, "
    "RxStn.Name as RxStationName, Tx.TxID as TxID, Tx.TxNomenclature as TxNomenclature, TxAnt.AntID as TxAntID, "
    "TxAnt.AntNomenclature as TxAntNomenclature, RxAnt.AntID as RxAntID, RxAnt.AntNomenclature as "
    "RxAntNomenclature, Rx.RxID as RxID, Rx.RxNomenclature as RxNomenclature, Mode.ReqModeID as ReqModeID, "
    "Mode.PowerID as PowerID, Mode.TxEmDesID as TxEmDesID, Mode.LowFreq as LowFreq, Mode.HighFreq as HighFreq, "
    "Mode.InBand as InBand, Mode.JustificationForOutOfBand as JustificationForOutOfBand, Power.Power as Power, "
    "Freq.FixedFreqInd as FixedFreqInd, Freq.FixedFreq as FixedFreq, Freq.LowTuned as LowTuned, Freq.HighTuned as "
    "HighTuned, EmDes.EmDes as EmDes from (((((((((((((((Stations TxStn inner join Links Link on TxStn.StationID = "
    "Link.TxStationID) inner join Stations RxStn on Link.RxStationID = RxStn.StationID) inner join Couplings "
    "Coupling on Link.LinkID = Coupling.LinkID) inner join StationTransmitter StnTx on Coupling.TransmitterID = "
    "StnTx.StationTransmitterID) inner join Transmitter Tx on StnTx.TxID = Tx.TxID) inner join StationAntenna "
    "TxStnAnt on Coupling.TxAntennaID = TxStnAnt.StationAntennaID) inner join Antenna TxAnt on TxStnAnt.AntID = "
    "TxAnt.AntID) inner join LinkEquipments LinkEquip on Coupling.CouplingID = LinkEquip.CouplingID) left outer "
    "join StationReceiver StnRx on LinkEquip.ReceiverID = StnRx.StationReceiverID) left outer join Receiver Rx on "
    "StnRx.RxID = Rx.RxID) left outer join StationAntenna RxStnAnt on LinkEquip.RxAntennaID = "
    "RxStnAnt.StationAntennaID) left outer join Antenna RxAnt on RxStnAnt.AntID = RxAnt.AntID) inner join "
    "RequestedModes Mode on LinkEquip.LinkEqID = Mode.LinkEqID) left outer join TXPower Power on Mode.PowerID = "
    "Power.PowerID) inner join TXFreq Freq on Mode.TxFreqID = Freq.TxFreqID) left outer join TXEmDes EmDes on "
    "Mode.TxEmDesID = EmDes.TxEmDesID where TxStn.";

}  // namespace

// The dictionary is held by reference and must outlive this object. The rights may be null, and
// the user then counts as no certifier.
EquipmentReplace::EquipmentReplace(clsDD_Dsp& dd, ConnectionPtr connection, const AccessRightsView* rights)
    : m_dd(dd), m_connection(std::move(connection)), m_rights(rights)
{
}

QString EquipmentReplace::KeyField() const
{
    if (logicalRecordName == QLatin1String("Transmitter"))
        return QStringLiteral("TxID");
    if (logicalRecordName == QLatin1String("Receiver"))
        return QStringLiteral("RxID");
    // Any record name other than the two above is treated as an antenna, so the caller must set
    // one of the three types.
    return QStringLiteral("AntID");
}

// Builds the name of the table that ties equipment to stations, such as StationTransmitter. Apply
// writes the new ID there, in the column KeyField names.
QString EquipmentReplace::StationTable() const
{
    return QStringLiteral("Station") + m_dd.LogicalRecordToBaseTablename(logicalRecordName);
}

// Loads what the analysis compares against: the replacement's name, its identity without the
// version and, for a transmitter, its candidates. It throws if the replacement's record is gone.
void EquipmentReplace::ReadReplacement()
{
    // Cleared before anything can return or throw, so candidates of an earlier transmitter are not
    // matched against this replacement.
    m_candidates.clear();
    const QString table = m_dd.LogicalRecordToBaseTablename(logicalRecordName);
    const QString key = m_dd.CheckedTableKey(table, replacementSqlKey, m_connection);
    RecordsetPtr top = m_dd.GetLogicalRecordBySqlKey(key, logicalRecordName, m_connection, false);
    if (!top || ddrs::AtEnd(top))
        throw std::runtime_error("The replacement no longer exists.");
    // Two versions of the same equipment share this value, which is how the analysis recognises
    // them. It is read from the open record, so it has to be taken before the close.
    m_replacementVersionless = m_dd.MakeVersionlessLogicalRecordSqlId(logicalRecordName, top);
    const QString nameField = logicalRecordName == QLatin1String("Transmitter")  ? QStringLiteral("TxNomenclature")
                              : logicalRecordName == QLatin1String("Receiver") ? QStringLiteral("RxNomenclature")
                                                                               : QStringLiteral("AntNomenclature");
    m_replacementName = ddrs::Value(top, nameField);
    ddrs::Close(top);
    // Receivers and antennas need no matching of power or frequency, so their candidate list stays
    // empty.
    if (logicalRecordName != QLatin1String("Transmitter"))
        return;
    // Each power is combined with each frequency and its emission designators: 2 powers and 3
    // frequencies with 2 designators each give 12 candidates. Outer joins keep a transmitter
    // without powers, and frequencies without designators, in the list. A transmitter with no
    // frequency gives no candidates, so every mode that used the old one is removed.
    RecordsetPtr rows = ddrs::OpenReadOnly(
        m_connection,
        QStringLiteral("select Power.PowerID as PowerID, Power.Power as Power, Freq.TxFreqID as TxFreqID, "
                       "Freq.FixedFreqInd as FixedFreqInd, Freq.FixedFreq as FixedFreq, Freq.LowTuned as LowTuned, "
                       "Freq.HighTuned as HighTuned, EmDes.TxEmDesID as TxEmDesID, EmDes.EmDes as EmDes from "
                       "((Transmitter Tx left outer join TXPower Power on Tx.TxID = Power.TxID) inner join TXFreq "
                       "Freq on Tx.TxID = Freq.TxID) left outer join TXEmDes EmDes on Freq.TxFreqID = EmDes.TxFreqID "
                       "where Tx.") +
            key);
    for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows))
        m_candidates.append({ddrs::Value(rows, "PowerID"), ddrs::Value(rows, "Power"), ddrs::Value(rows, "TxFreqID"),
                             ddrs::Value(rows, "FixedFreqInd"), ddrs::Value(rows, "FixedFreq"),
                             ddrs::Value(rows, "LowTuned"), ddrs::Value(rows, "HighTuned"),
                             ddrs::Value(rows, "TxEmDesID"), ddrs::Value(rows, "EmDes")});
    ddrs::Close(rows);
}

// Fills the rows shown to the user, certification by certification, so rows of one certification
// stay together. Apply depends on that grouping. askSingleStation is called only if the old
// equipment is found at a second station of a certification.
QList<EquipmentReplace::Row> EquipmentReplace::Analyse(const std::function<bool()>& askSingleStation)
{
    QList<Row> rows;
    const QString table = m_dd.LogicalRecordToBaseTablename(logicalRecordName);
    const QString oldKey = m_dd.CheckedTableKey(table, logicalRecordSqlKey, m_connection);
    // Kept as a number for Outcome, which compares it with the equipment IDs of each mode.
    m_oldId = ReplaceIdOf(clsDD_Dsp::ExtractValueFromSqlKey(oldKey, 1));
    ReadReplacement();
    // Both station values are reset here, so a choice from an earlier analysis does not narrow
    // this one.
    m_stationId = 0;
    m_singleStation = false;
    // A parent key means that the replacement was started from one station, which makes a change
    // at that station alone possible.
    if (!parentRecordSqlKey.isEmpty()) {
        RecordsetPtr old = m_dd.GetLogicalRecordBySqlKey(oldKey, logicalRecordName, m_connection, false);
        const QString oldVersionless =
            old && !ddrs::AtEnd(old) ? m_dd.MakeVersionlessLogicalRecordSqlId(logicalRecordName, old) : QString();
        ddrs::Close(old);
        if (oldVersionless == m_replacementVersionless)
            parentRecordSqlKey.clear();  // another version of the same equipment: the whole certification
        else
            m_stationId = ReplaceIdOf(clsDD_Dsp::ExtractValueFromSqlKeyByName(parentRecordSqlKey, QStringLiteral("StationID")));
    }
    // A certification key limits the work to that one certification. Without it, every
    // certification that uses the old equipment is analysed.
    RecordsetPtr certifications =
        certificationSqlKey.isEmpty()
            ? m_dd.GetParentLogicalRecords(logicalRecordName, oldKey, m_connection, false)
            : m_dd.GetLogicalRecordBySqlKey(certificationSqlKey, QStringLiteral("Certification"), m_connection, false);
    for (; certifications && !ddrs::AtEnd(certifications); ddrs::MoveNext(certifications))
        AnalyseCertification(certifications, askSingleStation, rows);
    ddrs::Close(certifications);
    return rows;
}

// The keys are built by MakeSqlKey and compared as plain strings with the checked keys of the old
// and new equipment.
QStringList EquipmentReplace::StationEquipmentKeys(const QString& stationKey)
{
    const QString table = m_dd.LogicalRecordToBaseTablename(logicalRecordName);
    QStringList keys;
    RecordsetPtr equipment = m_dd.GetChildRecords(QStringLiteral("Stations"), stationKey, table, m_connection, false);
    for (; equipment && !ddrs::AtEnd(equipment); ddrs::MoveNext(equipment))
        keys << m_dd.MakeSqlKey(table, equipment);
    ddrs::Close(equipment);
    return keys;
}

void EquipmentReplace::AnalyseCertification(const RecordsetPtr& certification,
                                            const std::function<bool()>& askSingleStation, QList<Row>& rows)
{
    // Every row of this certification starts as a copy of this one, and so carries its key and
    // display ID.
    Row base;
    base.certificationSqlKey = m_dd.MakeSqlKey(QStringLiteral("Certification"), certification);
    base.certification =
        m_dd.SqlIdToDisplayId(m_dd.MakeLogicalRecordSqlId(QStringLiteral("Certification"), certification));
    // Adds a single row that speaks for the whole certification. Its mode condition stays empty,
    // and Apply uses that to pass over the work on modes.
    const auto certificationRow = [&](const QString& outcome) {
        Row row = base;
        row.outcome = outcome;
        rows << row;
    };
    // An approved certification may be changed by a certifier only. This is checked before the
    // slower reads, and the rest of the analysis is skipped.
    if (ddrs::Text(certification, QStringLiteral("Approved")) == QLatin1String("Approved") &&
        !(m_rights && m_rights->IsCertifier())) {
        certificationRow(QStringLiteral("Access denied"));
        return;
    }
    const QString table = m_dd.LogicalRecordToBaseTablename(logicalRecordName);
    const QString oldKey = m_dd.CheckedTableKey(table, logicalRecordSqlKey, m_connection);
    const QString newKey = m_dd.CheckedTableKey(table, replacementSqlKey, m_connection);
    bool blocked = false;
    RecordsetPtr used = m_dd.GetChildLogicalRecords(QStringLiteral("Certification"), base.certificationSqlKey,
                                                    logicalRecordName, m_connection, false);
    for (; used && !ddrs::AtEnd(used) && !blocked; ddrs::MoveNext(used)) {
        const QString key = m_dd.MakeSqlKey(table, used);
        // A certification may not hold two versions of one piece of equipment. If version 3 is the
        // replacement and version 2 is already used as well as the old equipment, it is blocked.
        // The old record itself does not block, since it is the one going away, and neither does
        // the exact replacement.
        blocked = key != oldKey && key != newKey &&
                  m_dd.MakeVersionlessLogicalRecordSqlId(logicalRecordName, used) == m_replacementVersionless;
    }
    ddrs::Close(used);

    QStringList stationKeys;
    if (!blocked) {
        RecordsetPtr stations =
            ddrs::OpenReadOnly(m_connection, QStringLiteral("select * from Stations where ") + base.certificationSqlKey);
        for (; !ddrs::AtEnd(stations); ddrs::MoveNext(stations))
            stationKeys << m_dd.MakeSqlKey(QStringLiteral("Stations"), stations);
        ddrs::Close(stations);
        // The choice is made afresh for each certification, and Outcome reads it for the modes
        // below.
        m_singleStation = false;
        if (!parentRecordSqlKey.isEmpty()) {
            int seen = 0;
            // The count rises only for stations that hold the old equipment. With A and C holding
            // it and B not, the question comes at C, and the break keeps it from being asked
            // again. If it is at one station only there is nothing to choose, and the whole
            // certification is handled.
            for (const QString& station : std::as_const(stationKeys))
                if (StationEquipmentKeys(station).contains(oldKey) && ++seen == 2) {
                    m_singleStation = askSingleStation && askSingleStation();
                    break;
                }
            // The list is cut down after the loop that walks it has ended, and the test for
            // duplicates below then looks at the chosen station alone.
            if (m_singleStation)
                stationKeys = {m_dd.CheckedTableKey(QStringLiteral("Stations"), parentRecordSqlKey, m_connection)};
        }
        for (const QString& station : std::as_const(stationKeys)) {
            const QStringList keys = StationEquipmentKeys(station);
            // A station holding both would end up with the replacement listed twice once the old
            // ID is overwritten, so the whole certification is refused.
            if (keys.contains(oldKey) && keys.contains(newKey)) {
                blocked = true;
                break;
            }
        }
    }
    if (blocked) {
        certificationRow(QStringLiteral("Not allowed"));
        return;
    }
    RecordsetPtr modes = ddrs::OpenReadOnly(m_connection, QLatin1String(kReplaceModesSql) + base.certificationSqlKey);
    // A certification without modes still gets a row, so that Apply has something to work from and
    // changes its stations.
    if (ddrs::AtEnd(modes))
        certificationRow(QStringLiteral("None"));
    for (; !ddrs::AtEnd(modes); ddrs::MoveNext(modes)) {
        Row row = base;
        // Identifies the mode for Apply, which turns it into a checked key before updating or
        // deleting that record.
        row.modeCondition = QStringLiteral("ReqModeID = ") + modAdoUtilities::SqlLiteral(ddrs::Value(modes, "ReqModeID"));
        row.txStation = ddrs::Text(modes, "TxStationName");
        row.tx = ddrs::Text(modes, "TxNomenclature");
        // A power ID of 0 or Null means that no power is given, and the column is shown as empty.
        // The emission designator below follows the same rule but is shown as Unknown.
        row.power = ReplaceIdOf(ddrs::Value(modes, "PowerID")) == 0 ? Null() : ddrs::Value(modes, "Power");
        row.fixedFrequency = ddrs::Flag(modes, "FixedFreqInd");
        row.lowFreq = ddrs::Value(modes, "LowFreq");
        row.highFreq = ddrs::Value(modes, "HighFreq");
        row.emDes = ReplaceIdOf(ddrs::Value(modes, "TxEmDesID")) == 0 ? QStringLiteral("Unknown") : ddrs::Text(modes, "EmDes");
        row.inBand = ddrs::Flag(modes, "InBand");
        row.justification = ddrs::Text(modes, "JustificationForOutOfBand");
        row.txAntenna = ddrs::Text(modes, "TxAntNomenclature");
        row.rxAntenna = ddrs::Text(modes, "RxAntNomenclature");
        row.rx = ddrs::Text(modes, "RxNomenclature");
        row.rxStation = ddrs::Text(modes, "RxStationName");
        // Called last because it takes the row by reference and, for a transmitter, also stores in
        // it the new IDs that Apply will write.
        row.outcome = Outcome(modes, row);
        rows << row;
    }
    ddrs::Close(modes);
}

QString EquipmentReplace::CompareNames(const Variant& a, const Variant& b) const
{
    // The comparison minds upper and lower case, unlike ReplaceSameValue, so a change of case
    // alone is reported as a new nomenclature. A missing name on either side counts as a change
    // too.
    if (ReplaceMissing(a) || ReplaceMissing(b) || CStr(a) != CStr(b))
        return QStringLiteral("Change nomenclature only");
    return QStringLiteral("No change");
}

// Decides what happens to one mode. The station test comes first, then the test that the mode uses
// the old equipment at all, and only then, for a transmitter, the search for matching values.
QString EquipmentReplace::Outcome(const RecordsetPtr& mode, Row& row)
{
    if (m_singleStation) {
        // At one station only: a transmitter's modes change only where that station transmits
        // (the transmitter of any other station stays); a receiver or antenna at either end.
        const bool tx = ReplaceIdOf(ddrs::Value(mode, "TxStationID")) == m_stationId;
        const bool rx = ReplaceIdOf(ddrs::Value(mode, "RxStationID")) == m_stationId;
        if (logicalRecordName == QLatin1String("Transmitter") ? !tx : !(tx || rx))
            return QStringLiteral("Not affected");
    }
    if (logicalRecordName == QLatin1String("Transmitter")) {
        // Other transmitters of the certification have modes in the same result, and those must
        // not be measured against the replacement's candidates.
        if (ReplaceIdOf(ddrs::Value(mode, "TxID")) != m_oldId)
            return QStringLiteral("Not affected");
        const bool hasPower = ReplaceIdOf(ddrs::Value(mode, "PowerID")) != 0;
        const Candidate* power = nullptr;
        // A mode without a power needs no match and goes on with power left null. One with a power
        // the replacement lacks cannot be kept, whatever its frequency.
        if (hasPower) {
            for (const Candidate& c : std::as_const(m_candidates))
                if (ReplaceSameValue(c.power, ddrs::Value(mode, "Power"))) {
                    power = &c;
                    break;
                }
            if (!power)
                return QStringLiteral("Remove");
        }
        const bool hasEmDes = ReplaceIdOf(ddrs::Value(mode, "TxEmDesID")) != 0;
        const Candidate* frequency = nullptr;
        // Power and frequency are looked up separately and may come from different candidates.
        // That is sound because the list holds every combination of the two.
        for (const Candidate& c : std::as_const(m_candidates)) {
            if (ReplaceSameValue(c.fixedFreqInd, ddrs::Value(mode, "FixedFreqInd")) &&
                ReplaceSameValue(c.fixedFreq, ddrs::Value(mode, "FixedFreq")) &&
                ReplaceSameValue(c.lowTuned, ddrs::Value(mode, "LowTuned")) &&
                ReplaceSameValue(c.highTuned, ddrs::Value(mode, "HighTuned")) &&
                (hasEmDes ? ReplaceSameValue(c.emDes, ddrs::Value(mode, "EmDes")) : ReplaceMissing(c.txEmDesId))) {
                frequency = &c;
                break;
            }
        }
        if (!frequency)
            return QStringLiteral("Remove");
        // These are the replacement's own IDs, since the mode's present ones point to records of
        // the old transmitter. Absent values become 0, so a mode with no power is written with
        // PowerID 0.
        row.powerId = power ? ReplaceIdOf(power->powerId) : 0;
        row.txFreqId = ReplaceIdOf(frequency->txFreqId);
        row.txEmDesId = hasEmDes ? ReplaceIdOf(frequency->txEmDesId) : 0;
        return CompareNames(ddrs::Value(mode, "TxNomenclature"), m_replacementName);
    }
    if (logicalRecordName == QLatin1String("Receiver")) {
        if (ReplaceIdOf(ddrs::Value(mode, "RxID")) == m_oldId)
            return CompareNames(ddrs::Value(mode, "RxNomenclature"), m_replacementName);
        return QStringLiteral("Not affected");
    }
    // An antenna may serve at either end of the link, so both are tried, the transmitting end
    // first.
    if (ReplaceIdOf(ddrs::Value(mode, "TxAntID")) == m_oldId)
        return CompareNames(ddrs::Value(mode, "TxAntNomenclature"), m_replacementName);
    if (ReplaceIdOf(ddrs::Value(mode, "RxAntID")) == m_oldId)
        return CompareNames(ddrs::Value(mode, "RxAntNomenclature"), m_replacementName);
    return QStringLiteral("Not affected");
}

// Carries out the analysed outcomes and returns in renamed the keys of the certifications changed.
// An exception leaves before the commit and before rows is assigned, so the caller's rows keep
// their analysed outcomes.
void EquipmentReplace::Apply(QList<Row>& rows, QStringList& renamed, bool& changedClassification)
{
    const QString table = m_dd.LogicalRecordToBaseTablename(logicalRecordName);
    const QString oldKey = m_dd.CheckedTableKey(table, logicalRecordSqlKey, m_connection);
    const QString newKey = m_dd.CheckedTableKey(table, replacementSqlKey, m_connection);
    const Variant oldId = clsDD_Dsp::ExtractValueFromSqlKey(oldKey, 1);
    const Variant newId = clsDD_Dsp::ExtractValueFromSqlKey(newKey, 1);
    QDateTime time = Utilities::GmtNow();
    // Milliseconds are dropped, so 10:15:30.480 becomes 10:15:30.000 and stamps that are one
    // second apart stay whole seconds.
    time = time.addMSecs(-time.time().msec());
    renamed.clear();
    changedClassification = false;
    // Outcomes are overwritten in this copy as the work goes on, and it reaches the caller only
    // after the commit.
    QList<Row> written = rows;
    CascadeTransaction transaction(m_connection);
    QString previous;
    QSet<QString> refused;
    for (Row& row : written) {
        if (row.outcome == QLatin1String("Not allowed") || row.outcome == QLatin1String("Access denied"))
            continue;
        // Covers the later rows of a certification whose stamp was refused. Its first row was
        // marked when the refusal came, and without this test the others would still have their
        // modes changed.
        if (refused.contains(row.certificationSqlKey)) {
            row.outcome = QStringLiteral("Access denied");
            continue;
        }
        // Work on the whole certification is done once, at its first row, which is why its rows
        // must be neighbours.
        if (row.certificationSqlKey != previous) {
            previous = row.certificationSqlKey;
            // The stamp comes first: it refuses a certification the user may not change (approved
            // since the analysis, or used by an approved test case) before anything of it is written.
            if (!m_dd.UpdateTimestamp(QStringLiteral("Certification"), row.certificationSqlKey, Variant(time), true)) {
                refused.insert(row.certificationSqlKey);
                row.outcome = QStringLiteral("Access denied");
                continue;
            }
            // The station key limits the update to one station if the user chose that in the
            // analysis. Otherwise the certification's key takes in all its stations.
            const QString stations =
                m_singleStation ? m_dd.CheckedTableKey(QStringLiteral("Stations"), parentRecordSqlKey, m_connection)
                                : m_dd.CheckedTableKey(QStringLiteral("Certification"), row.certificationSqlKey,
                                                       m_connection);
            // Swaps the equipment ID in place: going from transmitter 5 to 7 sets TxID to 7 where
            // it is 5, at the chosen stations only.
            ddrs::Execute(m_connection, QStringLiteral("update ") + StationTable() + QStringLiteral(" set ") +
                                            KeyField() + QStringLiteral(" = ") + modAdoUtilities::SqlLiteral(newId) +
                                            QStringLiteral(" where ") + KeyField() + QStringLiteral(" = ") +
                                            modAdoUtilities::SqlLiteral(oldId) +
                                            QStringLiteral(" and StationId in (select StationId from Stations where ") +
                                            stations + QLatin1Char(')'));
            // Each further certification is stamped one second earlier than the one before, so no
            // two changed in this run share a time.
            time = time.addSecs(-1);
            renamed << row.certificationSqlKey;
        }
        // The analysed outcome is saved before it is overwritten, because the branches below still
        // choose by it.
        const QString outcome = row.outcome;
        row.outcome = QStringLiteral("UPDATED");
        // Receivers and antennas are done once the station table is updated, as the modes hold no
        // IDs of theirs. A transmitter's row with no mode condition has no mode to change.
        if (logicalRecordName != QLatin1String("Transmitter") || row.modeCondition.isEmpty())
            continue;
        const QString mode = m_dd.CheckedTableKey(QStringLiteral("RequestedModes"), row.modeCondition, m_connection);
        if (outcome == QLatin1String("No change") || outcome == QLatin1String("Change nomenclature only")) {
            // The IDs are filled in before the mode's key is appended, so a percent sign within
            // the key is not taken for a placeholder.
            ddrs::Execute(m_connection, QStringLiteral("update RequestedModes set PowerID = %1, TxFreqID = %2, "
                                                       "TxEmDesID = %3 where ")
                                                .arg(row.powerId)
                                                .arg(row.txFreqId)
                                                .arg(row.txEmDesId) +
                                            mode);
        } else if (outcome == QLatin1String("Remove")) {
            // The record is opened with a keyset cursor and optimistic locking because the delete
            // works through this record set. A mode that is already gone is passed over, and its
            // row still ends as removed.
            RecordsetPtr doomed = ddrs::Open(m_connection, QStringLiteral("select * from RequestedModes where ") + mode,
                                             db::adOpenKeyset, db::adLockOptimistic);
            if (!ddrs::AtEnd(doomed) && !m_dd.CascadeDeleteRecord(QStringLiteral("RequestedModes"), doomed, true))
                throw std::runtime_error("A requested mode could not be removed.");
            ddrs::Close(doomed);
            row.outcome = QStringLiteral("REMOVED");
        }
    }
    // Only a certifier approves the replacement that an approved certification now uses.
    if (m_rights && m_rights->IsCertifier() &&
        m_dd.IsUsedInApprovedLogicalRecord(logicalRecordName, newKey, m_connection)) {
        RecordsetPtr replacement = m_dd.GetLogicalRecordBySqlKey(newKey, logicalRecordName, m_connection, false);
        const bool approved = replacement && !ddrs::AtEnd(replacement) &&
                              ddrs::Text(replacement, QStringLiteral("Approved")) == QLatin1String("Approved");
        ddrs::Close(replacement);
        // An approval that fails throws before the commit, so the replacement is not committed
        // without it.
        if (!approved && !m_dd.ApproveOrUnapproveLogicalRecord(true, logicalRecordName, newKey, m_connection, nullptr))
            throw std::runtime_error("The replacement could not be approved.");
    }
    // Worked out inside the transaction, after the approval and before the commit, so it belongs
    // to the same unit of work.
    changedClassification = m_dd.CalcAppSecurity(logicalRecordName, newKey, m_connection);
    transaction.Commit();
    rows = written;
}
