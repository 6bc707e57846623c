/*
 * Decides whether an edited record may be saved. ValidateRecordBeforeSave runs the general checks
 * on identity and duplicates, while ValidateItemRules is a separate entry point for rules tied to
 * one entity. Both, and the checks they use, share a convention: true lets the save go on and
 * leaves message alone, false comes with a message for the user. The table and key knowledge comes
 * from the dictionary, which also builds the SQL conditions. EmissionBandwidthHz stands apart and
 * only parses a designator's text.
 */
#include "shared/modKavloUtilities.h"

#include "shared/DialogService.h"
#include "shared/RecordCheckDictionary.h"
#include "shared/StationRules.h"
#include "shared/modAdoUtilities.h"

namespace modKavloUtilities {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Fields that tell versions of one record apart. CheckUnnecessaryDuplicate passes the same three
// names as a '|' list, so the two must be changed together.
const QStringList kVersionItems = {QStringLiteral("Approved"), QStringLiteral("Timestamp"),
                                   QStringLiteral("CoordinationID")};

// The entity's table, its logical record, and whether the table is that record's top table.
struct TopTable
{
    QString table;
    QString logicalRecord;
    bool isTop = false;
};

// Goes from entity to table to logical record and back to that record's base table; only a top
// table returns to itself. The duplicate and version checks use isTop to pass rows of subordinate
// tables, which do not stand for a whole logical record.
TopTable topTable(RecordCheckDictionary& dictionary, const QString& entity)
{
    TopTable t;
    t.table = dictionary.EntityToTableName(entity);
    t.logicalRecord = dictionary.TablenameToLogicalRecordName(t.table);
    t.isTop = dictionary.LogicalRecordToBaseTablename(t.logicalRecord) == t.table;
    return t;
}

// A line per identifying item other than the version items: line break, two blanks, label.
QString itemLabels(RecordCheckDictionary& dictionary, const QString& logicalRecord, const QString& entity,
                   const QString& table)
{
    QString text;
    // Each label starts with its own line break, and the callers end their sentence with one, so a
    // blank line separates the sentence from the list.
    for (const QString& field : dictionary.LogicalRecordIdFields(logicalRecord))
        if (!kVersionItems.contains(field))
            text += kCrLf + QStringLiteral("  ") + dictionary.ItemLabel(entity, table, field);
    return text;
}

// Null and Empty count as the same missing value, and a missing value never equals a present one.
// Two present values are compared by their text.
bool sameValues(const Variant& a, const Variant& b)
{
    const bool aNull = IsNull(a) || IsEmpty(a);
    const bool bNull = IsNull(b) || IsEmpty(b);
    if (aNull || bNull)
        return aNull && bNull;
    return CStr(a) == CStr(b);
}

QString plainNumber(const Variant& v) { return NumberToText(CDbl(v)); }

}  // namespace

// The first failing check ends the chain, so message describes one problem at a time. The
// identifying items come first because the later checks build SQL conditions from the record.
bool ValidateRecordBeforeSave(RecordCheckDictionary& dictionary, const QString& entity, const RecordsetPtr& record,
                              bool isNewRecord, QString& message)
{
    if (!CheckIdentifyingItems(dictionary, entity, record, message))
        return false;
    if (!CheckExactDuplicate(dictionary, entity, record, message))
        return false;
    // Only a new record is tested for being needless; an existing one has already been accepted as
    // a version of its own.
    if (isNewRecord && !CheckUnnecessaryDuplicate(dictionary, entity, record, message))
        return false;
    return CheckOtherVersionInSuperRecord(dictionary, entity, record, message);
}

bool CheckIdentifyingItems(RecordCheckDictionary& dictionary, const QString& entity, const RecordsetPtr& record,
                           QString& message)
{
    const QString logicalRecord = dictionary.EntityToLogicalRecordName(entity);
    for (const QString& field : dictionary.LogicalRecordIdFields(logicalRecord)) {
        const Variant value = record->Fields(field).Value();
        QString reason;
        if (IsNull(value) || IsEmpty(value)) {
            reason = QStringLiteral("The following item may not be NULL:");
        } else if (value.metaType().id() == QMetaType::QString) {
            const QString text = value.toString();
            if (text.contains(QLatin1Char('|')))
                reason = QStringLiteral("The vertical bar character ('|') is not allowed in the following item:");
            // This test runs after the one for the bar and overwrites its reason, so "A|B and C"
            // is reported for ' and '. The match is case-sensitive, which is why ' AND ', as the
            // message suggests, gets through.
            if (text.contains(QLatin1String(" and ")))
                reason = QStringLiteral("The string ' and ' is not permissible in the following item.  Use ' AND ' or "
                                        "' & ' instead:");
        }
        // The first offending field ends the loop, so a record with two bad items is refused once
        // for each as the user corrects them.
        if (!reason.isEmpty()) {
            message = reason + kCrLf + kCrLf + QStringLiteral("  ")
                      + dictionary.ItemLabel(entity, dictionary.EntityToTableName(entity), field);
            return false;
        }
    }
    return true;
}

bool CheckExactDuplicate(RecordCheckDictionary& dictionary, const QString& entity, const RecordsetPtr& record,
                         QString& message)
{
    const TopTable t = topTable(dictionary, entity);
    if (!t.isTop)
        return true;
    // Same identity but not the same key: without the "and not" part, a saved record would be
    // found as a duplicate of itself.
    const QString condition = dictionary.MakeLogicalRecordSqlId(t.logicalRecord, record) + QStringLiteral(" and not ")
                              + dictionary.MakeSqlKey(t.table, record);
    if (modAdoUtilities::RecordExists(record->ActiveConnection(), t.table, condition)) {
        message = QStringLiteral("Duplicate of existing record.");
        return false;
    }
    return true;
}

bool CheckUnnecessaryDuplicate(RecordCheckDictionary& dictionary, const QString& entity, const RecordsetPtr& record,
                               QString& message)
{
    const TopTable t = topTable(dictionary, entity);
    if (!t.isTop)
        return true;
    // A recordset without an Approved column is treated as unapproved and therefore checked. A
    // column holding Null becomes empty text instead, which is not "Unapproved", so that record
    // passes just below.
    QString approved = QStringLiteral("Unapproved");
    if (record->Fields().IndexOf(QStringLiteral("Approved")) >= 0) {
        const Variant v = record->Fields(QStringLiteral("Approved")).Value();
        approved = IsNull(v) ? QString() : CStr(v);
    }
    if (approved != QLatin1String("Unapproved"))
        return true;
    // Leaves the version fields out of the identity, so a new record that differs from a stored
    // one only in Timestamp still matches. Its own key is excluded as in CheckExactDuplicate.
    const QString condition =
        dictionary.MakePartialLogicalRecordSqlId(t.logicalRecord, record, QStringLiteral("Timestamp|Approved|CoordinationID"))
        + QStringLiteral(" and not ") + dictionary.MakeSqlKey(t.table, record);
    if (!modAdoUtilities::RecordExists(record->ActiveConnection(), t.table, condition))
        return true;
    const QString d = dictionary.LogicalRecordTablenameToDisplayName(t.logicalRecord, t.table);
    message = QStringLiteral("Attempting to create an unnecessary duplicate of an existing ") + d + QStringLiteral(".")
              + QStringLiteral("  You probably should have chosen 'Get Existing ") + d + QStringLiteral("'.")
              + QStringLiteral("  If you wish to make another version of an existing ") + d
              + QStringLiteral(", first Clone it.  ") + QStringLiteral("  Otherwise, give this ") + d
              + QStringLiteral(" a unique name by changing one of the following items:") + kCrLf
              + itemLabels(dictionary, t.logicalRecord, entity, t.table);
    return false;
}

// Looks for a sibling: another record of the same kind, under the same super record, whose similar
// identity equals this one's. It walks every parent of the record and, for each, the children of
// the record's kind, stopping at the first clash.
bool CheckOtherVersionInSuperRecord(RecordCheckDictionary& dictionary, const QString& entity,
                                    const RecordsetPtr& record, QString& message)
{
    const TopTable t = topTable(dictionary, entity);
    if (!t.isTop)
        return true;
    const QString superKind = dictionary.GetSuperLogicalRecordName(t.logicalRecord);
    // A kind with no super record has no siblings to clash with.
    if (superKind.isEmpty())
        return true;
    const QString key = dictionary.MakeSqlKey(t.table, record);
    const QString similar = dictionary.MakeSimilarLogicalRecordSqlId(t.logicalRecord, record);
    const QString superTable = dictionary.LogicalRecordToBaseTablename(superKind);

    RecordsetPtr parents = dictionary.GetParentLogicalRecords(t.logicalRecord, key, dictionary.DataConnection());
    bool clash = false;
    // The clash flag stands in the loop condition because the inner break leaves only the loop
    // over children. A null recordset counts as having no rows.
    for (; parents && !parents->IsEOF() && !clash; parents->MoveNext()) {
        const QString superKey = dictionary.MakeSqlKey(superTable, parents);
        RecordsetPtr children =
            dictionary.GetChildLogicalRecords(superKind, superKey, t.logicalRecord, dictionary.DataConnection(), false);
        for (; children && !children->IsEOF(); children->MoveNext()) {
            // The record is normally among its parent's children, so its own key is skipped. With
            // keys 5 and 9 under one parent and equal similar identities, checking 5 passes over 5
            // and clashes on 9.
            if (dictionary.MakeSqlKey(t.table, children) != key
                && dictionary.MakeSimilarLogicalRecordSqlId(t.logicalRecord, children) == similar) {
                clash = true;
                break;
            }
        }
        // Runs for each parent, also after a clash, so no child recordset stays open when the
        // outer loop moves on or ends.
        modAdoUtilities::ReleaseRecordset(children);
    }
    modAdoUtilities::ReleaseRecordset(parents);
    if (!clash)
        return true;
    const QString d = dictionary.LogicalRecordTablenameToDisplayName(t.logicalRecord, t.table);
    const QString p = dictionary.LogicalRecordTablenameToDisplayName(superKind, superTable);
    message = QStringLiteral("You are attempting to create another version of this ") + d
              + QStringLiteral(" that is already part of this (or another) ") + p + QStringLiteral(".  Give this ") + d
              + QStringLiteral(" a unique name by changing one of the following items:") + kCrLf
              + itemLabels(dictionary, t.logicalRecord, dictionary.LogicalRecordToEntityName(t.logicalRecord), t.table);
    return false;
}

// Returns the refusal text, or an empty text when the band is acceptable. The edges are compared
// only when both are given: 30 to 20 is refused, while 30 with no high edge passes.
QString PolicyBandRefusal(const std::optional<double>& low, const std::optional<double>& high)
{
    if (low && high && *low > *high)
        return QStringLiteral("High Frequency must be greater than Low Frequency.");
    return QString();
}

// Picks the rule by the entity's exact name; an entity without a branch passes. Unlike the general
// checks, this one can ask the user a question and change the record, in the Approval Authority
// branch.
bool ValidateItemRules(RecordCheckDictionary& dictionary, const QString& entity, const RecordsetPtr& record,
                       bool isNewRecord, QString& message)
{
    Q_UNUSED(isNewRecord);
    const auto field = [&](const char* name) { return record->Fields(QLatin1String(name)).Value(); };
    if (entity == QLatin1String("Policy")) {
        // Turns a missing edge into nullopt, so it is not mistaken for a frequency of 0.
        const auto edge = [&](const char* name) -> std::optional<double> {
            const Variant v = field(name);
            if (IsNull(v) || IsEmpty(v))
                return std::nullopt;
            return CDbl(v);
        };
        const QString refusal = PolicyBandRefusal(edge("LowFreq"), edge("HighFreq"));
        if (refusal.isEmpty())
            return true;
        message = refusal;
        return false;
    }
    if (entity == QLatin1String("Emission Designator") || entity == QLatin1String("Sensitivity")) {
        // Both entities follow one rule, no designator twice within a frequency, and differ only
        // in table, frequency column and key column.
        const bool tx = entity == QLatin1String("Emission Designator");
        const Variant emDes = field("EmDes");
        if (IsNull(emDes) || IsEmpty(emDes))
            return true;
        const char* freqColumn = tx ? "TxFreqID" : "RxFreqID";
        const char* keyColumn = tx ? "TxEmDesID" : "SensID";
        QString sql = QStringLiteral("select * from ") + (tx ? QStringLiteral("TxEmDes") : QStringLiteral("Sensitivity"))
                      + QStringLiteral(" where EmDes = ") + modAdoUtilities::SqlLiteral(emDes) + QStringLiteral(" and ")
                      + QLatin1String(freqColumn) + QStringLiteral(" = ") + plainNumber(field(freqColumn));
        // Leaves out the row being edited, so saving it unchanged is no duplicate. With TxFreqID
        // 12 and TxEmDesID 7 the query ends in "TxFreqID = 12 and TxEmDesID <> 7". A row that has
        // no key yet has nothing to leave out, and the clause is not added.
        const Variant ownKey = field(keyColumn);
        if (!IsNull(ownKey) && !IsEmpty(ownKey))
            sql += QStringLiteral(" and ") + QLatin1String(keyColumn) + QStringLiteral(" <> ") + plainNumber(ownKey);
        if (modAdoUtilities::QueryRecordCount(dictionary.DataConnection(), sql) > 0) {
            message = QStringLiteral("Duplicate Emission Designators within a frequency are not permitted.");
            return false;
        }
        return true;
    }
    if (entity == QLatin1String("Power")) {
        const Variant power = field("Power");
        if (IsNull(power) || IsEmpty(power))
            return true;
        // The same power may occur under different transmitters; only rows with this TxID count,
        // and the row's own PowerID is left out as above.
        QString sql = QStringLiteral("select * from TxPower where Power = ") + plainNumber(power)
                      + QStringLiteral(" and TxID = ") + plainNumber(field("TxID"));
        const Variant ownKey = field("PowerID");
        if (!IsNull(ownKey) && !IsEmpty(ownKey))
            sql += QStringLiteral(" and PowerID <> ") + plainNumber(ownKey);
        if (modAdoUtilities::QueryRecordCount(dictionary.DataConnection(), sql) > 0) {
            message = QStringLiteral("Duplicate Powers within a transmitter are not permitted.");
            return false;
        }
        return true;
    }
    if (entity == QLatin1String("Station")) {
        // The rules the diagram's rename keeps hold here too: a name no other station of the
        // certification has, and a new type that the table of allocation lets keep every link.
        const Variant id = field("StationID");
        // 0 stands for a station without an id yet; such a station gets the name check but not the
        // type check.
        const qint64 stationId = IsNull(id) || IsEmpty(id) ? 0 : qint64(CDbl(id));
        const Variant cert = field("CertificationID");
        const qint64 certificationId = IsNull(cert) || IsEmpty(cert) ? 0 : qint64(CDbl(cert));
        const QString name = NzStr(field("Name")).trimmed();
        const ConnectionPtr data = dictionary.DataConnection();
        QString refusal = StationRules::NameRefusal(name, stationId, StationRules::StationsOf(data, certificationId));
        if (refusal.isEmpty() && stationId > 0) {
            const QString type = NzStr(field("SID"));
            // The record already holds the edited type, so the old one is read from the table.
            // TypeRefusal is asked only when the two differ by more than letter case, and only
            // once the name has passed.
            const Variant stored = modAdoUtilities::ScalarQuery(
                data, QStringLiteral("select SID from Stations where StationID = ") + QString::number(stationId));
            if (type.compare(NzStr(stored), Qt::CaseInsensitive) != 0)
                refusal = StationRules::TypeRefusal(data, stationId, name, type,
                                                    dictionary.CertificationToaId(certificationId));
        }
        if (refusal.isEmpty())
            return true;
        message = refusal;
        return false;
    }
    if (entity == QLatin1String("Approval Authority")) {
        if (!dictionary.IsCertifier())
            return true;
        const Variant approving = field("ApprovingDateSigned");
        if (IsNull(approving) || IsEmpty(approving))
            return true;
        if (sameValues(approving, field("RecommendingDateSigned")))
            return true;
        // The answer never blocks the save: Yes copies the approving date into
        // RecommendingDateSigned on the record, and any other answer leaves the two dates
        // different.
        if (Dialogs().MsgBox(QStringLiteral("Date Signed not identical to the Recommending Official Date Signed.  ")
                                 + QStringLiteral("Set Recommending Official Date Signed to Certifying Official Date Signed?"),
                             vbYesNo, QStringLiteral("Dates Signed Not Identical"))
            == vbYes)
            record->Fields(QStringLiteral("RecommendingDateSigned")).SetValue(approving);
        return true;
    }
    return true;
}

// Reads the bandwidth from at most the first four characters, where a letter marks both the
// decimal point and the unit. "16K0F3E" gives "16K0", read as 16.0 times 1000, so 16000. Without a
// unit letter the leading digits are taken as they are: "200" gives 200. Missing, empty or
// unreadable input gives Null, not 0.
QVariant EmissionBandwidthHz(const QVariant& emissionDesignator)
{
    if (IsNull(emissionDesignator) || IsEmpty(emissionDesignator))
        return Null();
    const QString text = CStr(emissionDesignator).toUpper();
    if (text.isEmpty())
        return Null();
    // A letter's position is its power of 1000: H is 1, K 1000, M 1000000 and so on, so the order
    // must not change.
    static const QString letters = QStringLiteral("HKMGT");
    int p = 0;  // 0-based; at most the first four characters
    while (p < 4 && p < text.size() && text[p].isDigit())
        ++p;
    int q = p;
    int letter = -1;
    // p stops at the first character that is no digit; only a unit letter there counts. In "F3E"
    // the F is none, so the number stays empty and the result is Null.
    if (p < 4 && p < text.size() && letters.contains(text[p])) {
        letter = int(letters.indexOf(text[p]));
        q = p + 1;
        while (q < 4 && q < text.size() && text[q].isDigit())
            ++q;
    }
    QString number = text.left(q);
    double multiplier = 1;
    if (letter >= 0) {
        // Exchanging the letter for a point keeps the length, so p still indexes it: "2K70"
        // becomes "2.70" and yields 2700.
        number[p] = QLatin1Char('.');
        multiplier = std::pow(1000.0, letter);
    }
    if (number == QLatin1String(".") || number.isEmpty())
        return Null();  // no digits: nothing to read
    bool ok = false;
    // A leading letter leaves no whole part, so a zero is put before the point: "K500" becomes
    // ".500", then "0.500", and yields 500.
    const double value = (number.startsWith(QLatin1Char('.')) ? QLatin1Char('0') + number : number).toDouble(&ok);
    return ok ? QVariant(value * multiplier) : Null();
}

}  // namespace modKavloUtilities
