/*
 * A fixed table maps each action name to a command record, which the window finds through Find and
 * dispatches on its kind, entity, field values and adds flag. The checks beside it are separate
 * functions that only read: they count complete links, look for clashing equipment versions and
 * choose a name and diagram cell for a station. They keep no state between calls apart from the
 * table, which is built on first use. Messages and results go back to the caller, who shows them
 * and decides whether to go on.
 */
#include "tree/TreeCommands.h"

#include <QMultiHash>
#include <algorithm>

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"

namespace TreeCommands {

namespace {

// Describes a command that puts a child entity under the current node. The adds flag is set here
// for every such command, so a new entry made through this helper cannot miss the guard that runs
// before records are written. Without field names the new row gets no preset values.
Command Add(const char* action, const char* entity, const char* fields = "", Variant values = Variant())
{
    return Command{QString::fromLatin1(action), Kind::AddChild, QString::fromLatin1(entity), QString::fromLatin1(fields),
                   values, QString(), QString(), true};
}
// For kinds that need no entity, fields or message. The adds flag defaults to false, so an entry
// that writes records has to pass true itself.
Command Of(const char* action, Kind kind, bool adds = false)
{
    return Command{QString::fromLatin1(action), kind, QString(), QString(), Variant(), QString(), QString(), adds};
}

// The list is built once, on the first call, and is const afterwards. Find returns pointers into
// it, so it must not be changed or rebuilt while the program runs.
const QList<Command>& Table()
{
    static const QList<Command> table = [] {
        QList<Command> t;
        // AddOnce entries are spelled out in full because they alone need the last two texts: the
        // table looked into for an existing row, and the warning when one is there. Entity and
        // table can differ, as with Trunking Information and Trunking.
        t << Command{QStringLiteral("CertificationAddTrunking"), Kind::AddOnce, QStringLiteral("Trunking Information"),
                     QString(), Variant(), QStringLiteral("Trunking"),
                     QStringLiteral("Trunking Information already exists in this Certification."), true};
        t << Command{QStringLiteral("CertificationAddLegacyData"), Kind::AddOnce, QStringLiteral("LegacyData"),
                     QString(), Variant(), QStringLiteral("LegacyData"),
                     QStringLiteral("[Legacy Data] node already exists in this Certification."), true};
        // These entries carry nothing but their name and the adds flag, so the handler has to tell
        // them apart by the action text. Renaming one here means renaming it there as well.
        for (const char* a : {"CertificationAddStationNew", "CertificationAddStationRepeater",
                              "CertificationAddStationExisting", "LocationInfoAddNew", "LocationInfoGetExisting",
                              "LocationInfoAddFromMap", "StationGeneric", "StationAddLocationExisting",
                              "StationAddLocationFromMap", "StationAddTxNew", "StationAddRxNew", "StationAddAntAperture",
                              "StationAddAntLinear", "StationAddAntPhasedArray", "StationAddAntByAntTypeCode",
                              "StationAddTxExisting", "StationAddRxExisting", "StationAddAntExisting",
                              "TrunkingAddMultipleAssignments", "TransmitterAddMultipleHarmonics", "TransmitterReplace",
                              "ReceiverReplace", "AntennaReplace", "LinksAdd", "LinkEdit", "TestCaseCertification"})
            t << Of(a, Kind::Procedure, true);
        // Kept apart from the list above because viewing a link writes nothing, so the adds flag
        // stays false.
        for (const char* a : {"LinkView"})
            t << Of(a, Kind::Procedure);
        t << Add("LegacyDataAddFreq", "LegacyFreq") << Add("LegacyDataAddEmDes", "LegacyEmDes");
        t << Of("StationRename", Kind::StationRename) << Of("StationDelete", Kind::StationDelete, true);
        t << Add("StationAddLocationNew", "Station Location", "LocationType", QStringLiteral("C"));
        t << Add("TrunkingAssignmentAdd", "Assignment");
        // Fixed and tuned frequencies are the same entity and differ only in the preset value:
        // TransmitterAddFixedFreq creates a Frequency with FixedFreqInd true,
        // TransmitterAddTunedFreq one with false. The receiver pair does the same on RxFrequency.
        t << Add("TransmitterAddFixedFreq", "Frequency", "FixedFreqInd", true)
          << Add("TransmitterAddTunedFreq", "Frequency", "FixedFreqInd", false)
          << Add("TransmitterAddPower", "Power") << Add("TransmitterAddHarmonic", "Harmonic")
          << Add("TransmitterAddSpuriousEm", "SpuriousEmission") << Add("FrequencyAddEmDes", "Emission Designator")
          << Add("EmDesAddModulation", "Modulation")
          << Add("ReceiverAddFixedFreq", "RxFrequency", "FixedFreqInd", true)
          << Add("ReceiverAddTunedFreq", "RxFrequency", "FixedFreqInd", false)
          << Add("RxFreqAddRfSelectivity", "RF Selectivity") << Add("RxFreqAddEmStageSensitivity", "Sensitivity")
          << Add("EmStageSensitivityAddRxIf", "IF Selectivity") << Add("AttachmentsAdd", "Attachment")
          << Add("ReferencesAddNew", "Reference");
        t << Of("LinksSummary", Kind::LinksSummary) << Of("CertificationLinksSummary", Kind::LinksSummary);
        t << Of("LinkDelete", Kind::Procedure, true);
        t << Of("AttachmentView", Kind::AttachmentView);
        t << Of("ReferencesExisting", Kind::AddExistingReference, true);
        t << Of("ReferenceShowReferenced", Kind::ShowReferenced);
        // The adds flag is true for deletions too, since it marks any command that writes, not
        // just those that create rows. StationDelete is not in this list because it has its own
        // kind.
        for (const char* a : {"TrunkingDelete", "AssignmentDelete", "LocationRemove", "LegacyDataDelete",
                              "LegacyFreqDelete", "LegacyEmDesDelete", "TransmitterRemove", "ReceiverRemove",
                              "AntennaRemove", "FrequencyDelete", "EmDesDelete", "ModulationDelete", "PowerDelete",
                              "HarmonicDelete", "TxSpuriousEmDelete", "RxFreqDelete", "EmStageSensitivityDelete",
                              "IfSelectivityDelete", "RfSelectivityDelete", "AttachmentDelete", "ReferenceDelete"})
            t << Of(a, Kind::Delete, true);
        return t;
    }();
    return table;
}

}  // namespace

// Walks the table in order and returns the first match, so a second entry with the same action
// name would never be reached. The comparison is case-sensitive. The pointer refers to the static
// table: it stays valid and the caller must not delete it.
const Command* Find(const QString& actionName)
{
    for (const Command& c : Table())
        if (c.action == actionName)
            return &c;
    return nullptr;
}

QStringList ActionNames()
{
    QStringList names;
    for (const Command& c : Table())
        names << c.action;
    return names;
}

// Counts a link as complete when ValidateLink returns 0; its message is dropped, since only the
// totals matter here. With three links of which one lacks its modes, the result is links 3 and
// complete 2, and the caller can compare the two numbers to decide on the warning.
LinkCheck CheckLinks(const ConnectionPtr& data, const QString& linksSqlKey)
{
    LinkCheck check;
    // The Links node's key names the certification by its key field; only a key text, each of
    // its fields taken from Stations, is put into SQL.
    const std::optional<QString> key = clsDD_Dsp::RebuildKeyText(linksSqlKey);
    // A key text that cannot be rebuilt gives the same zeros as a certification without links, so
    // the caller cannot tell the two cases apart from the result.
    if (!key || key->isEmpty())
        return check;
    // Links are reached through their transmitting station. The key's fields are prefixed with
    // Stations because the join brings in two tables and a bare field name could be ambiguous.
    RecordsetPtr links = ddrs::Open(data,
                                    QStringLiteral("select LinkID from Links inner join Stations on "
                                                   "Stations.StationID = Links.TxStationID where ") +
                                        clsDD_Dsp::AddAliasToSqlKey(*key, QStringLiteral("Stations")),
                                    /*adOpenStatic*/ 3, /*adLockReadOnly*/ 1);
    for (; !ddrs::AtEnd(links); ddrs::MoveNext(links)) {
        ++check.links;
        QString message;
        if (modKavloUtilities::ValidateLink(ddrs::Value(links, QStringLiteral("LinkID")), data, message) == 0)
            ++check.complete;
    }
    ddrs::Close(links);
    return check;
}

QString NoLinksMessage()
{
    return QStringLiteral("No links exist on this Certification.");
}

QString IncompleteLinksWarning()
{
    return QStringLiteral("WARNING: One or more of the links are missing Station Class or Selected Modes data.  ") +
           QStringLiteral("For each link, there must be 1) at least one Station Class (forward and reverse) and ") +
           QStringLiteral("2) at least one Selected Mode (forward and reverse), and ") +
           QStringLiteral("3) for links with multiple Radio Services (space), ") +
           QStringLiteral("at least one Selected Mode for each Radio Service (forward or reverse). ") +
           QStringLiteral("\r\n\r\n") +
           QStringLiteral("Click the [Diagram] node in the tree, then right-click on dotted links and select Edit.");
}

// Compares by two keys: the versionless id says that two rows are the same item, the full key says
// which version each one is. If the certification uses version 1 of a transmitter and the station
// holds version 2, the ids agree, the keys differ and a line is added. An item whose only used
// version is the station's own adds none.
QString CheckStationVersionConflicts(clsDD_Dsp& dd, const ConnectionPtr& data, const QString& certificationSqlKey,
                                     const QString& stationSqlKey)
{
    // Inside this function the name Kind means this struct and hides the enum of the namespace.
    // The key field has to exist under the same name in both the item's base table and the join
    // table, since the query below joins on it.
    struct Kind
    {
        const char* logicalRecord;
        const char* joinTable;
        const char* keyField;
    };
    static const Kind kinds[] = {
        {"Transmitter", "StationTransmitter", "TxID"},
        {"Receiver", "StationReceiver", "RxID"},
        {"Antenna", "StationAntenna", "AntID"},
        {"Location", "StationLocation", "LocationID"},
    };
    // Without a StationID in the key there is nothing to compare, and the empty result reads as no
    // conflict.
    const Variant station = clsDD_Dsp::ExtractValueFromSqlKeyByName(stationSqlKey, QStringLiteral("StationID"));
    if (IsEmpty(station) || CStr(station).isEmpty())
        return QString();
    QStringList lines;
    for (const Kind& k : kinds) {
        const QString lr = QString::fromLatin1(k.logicalRecord);
        const QString top = dd.LogicalRecordToBaseTablename(lr);
        const QString key = QString::fromLatin1(k.keyField);
        // Versions the certification uses: versionless id -> the keys of those versions.
        QMultiHash<QString, QString> used;
        RecordsetPtr rows = dd.GetChildLogicalRecords(QStringLiteral("Certification"), certificationSqlKey, lr, data, false);
        // Ids are put in upper case here and again at the lookup, because the hash compares
        // exactly. One id can hold several keys when the certification already uses more than one
        // version of an item.
        for (; rows && !ddrs::AtEnd(rows); ddrs::MoveNext(rows))
            used.insert(dd.MakeVersionlessLogicalRecordSqlId(lr, rows).toUpper(), dd.MakeSqlKey(top, rows));
        ddrs::Close(rows);
        if (used.isEmpty())
            continue;
        // A join table may name the same item for this station more than once; distinct keeps it
        // from being reported twice.
        RecordsetPtr own = ddrs::OpenReadOnly(
            data, QStringLiteral("select distinct t.* from ") + top + QStringLiteral(" t inner join ") +
                      QString::fromLatin1(k.joinTable) + QStringLiteral(" j on t.") + key + QStringLiteral(" = j.") +
                      key + QStringLiteral(" where j.StationID = ") + clsDD_Dsp::SqlLiteral(station));
        for (; !ddrs::AtEnd(own); ddrs::MoveNext(own)) {
            const QString versionless = dd.MakeVersionlessLogicalRecordSqlId(lr, own);
            const QStringList versions = used.values(versionless.toUpper());
            const QString ownKey = dd.MakeSqlKey(top, own);
            // One differing version is enough. With versions 1 and 2 already in use, a station
            // holding version 2 is still reported because of version 1.
            const bool other = std::any_of(versions.cbegin(), versions.cend(), [&](const QString& v) {
                return v.compare(ownKey, Qt::CaseInsensitive) != 0;
            });
            if (other)
                lines << lr + QStringLiteral(": ") + dd.SqlIdToDisplayId(versionless);
        }
        ddrs::Close(own);
    }
    return lines.join(QStringLiteral("\r\n"));
}

// Reads the stations once and then works on that list alone, so name and cell are free only as of
// that reading. Nothing is reserved or written; the caller has to store the result.
StationPlace FindFreeStationPosition(const ConnectionPtr& data, const Variant& certificationId, const QString& baseName,
                                     const QString& ownSqlKey)
{
    constexpr qint32 kStep = 1710;
    constexpr qint32 kNear = 855;
    constexpr qint32 kFirstTop = 11520 / 3;
    constexpr qint32 kLastLeft = 14265;
    constexpr qint32 kLastTop = 10665;
    struct Station
    {
        QString name;
        Variant left, top;
    };
    QList<Station> stations;
    QString sql = QStringLiteral("select * from Stations where CertificationID = ") +
                  modAdoUtilities::SqlLiteral(certificationId);
    // Leaves out the station being placed, which would otherwise find its own name taken and its
    // own cell occupied.
    if (!ownSqlKey.isEmpty())
        sql += QStringLiteral(" and not (") + ownSqlKey + QStringLiteral(")");
    RecordsetPtr rows = ddrs::OpenReadOnly(data, sql);
    for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows))
        stations.append({ddrs::Text(rows, QStringLiteral("Name")), ddrs::Value(rows, QStringLiteral("Left")),
                         ddrs::Value(rows, QStringLiteral("Top"))});
    ddrs::Close(rows);

    StationPlace place;
    place.name = baseName;
    auto taken = [&](const QString& name) {
        return std::any_of(stations.cbegin(), stations.cend(),
                           [&](const Station& s) { return s.name.compare(name, Qt::CaseInsensitive) == 0; });
    };
    // The number is always appended to the base, not to the last attempt: with Site and Site1
    // taken the result is Site2, not Site11. The loop ends because the station list is finite.
    for (int n = 1; taken(place.name); ++n)
        place.name = baseName + QString::number(n);

    // A station holds a cell when both its coordinates lie less than half a step from the cell's,
    // so one moved slightly off the grid still blocks it. For left 1710 that means above 855 and
    // below 2565. A station without a stored coordinate blocks nothing.
    auto within = [](const Variant& v, qint32 centre) {
        return !IsNull(v) && !IsEmpty(v) && CDbl(v) > centre - kNear && CDbl(v) < centre + kNear;
    };
    auto occupied = [&](qint32 left, qint32 top) {
        return std::any_of(stations.cbegin(), stations.cend(),
                           [&](const Station& s) { return within(s.left, left) && within(s.top, top); });
    };
    // The first station of a certification stays at left 0, top 3840. The loop below adds a step
    // before its first test, so with other stations present the search starts at left 1710.
    place.left = 0;
    place.top = kFirstTop;
    if (stations.isEmpty())
        return place;
    // Goes along a row and then down. Lefts run from 1710 to 13680, eight columns, and tops are
    // 3840, 5550, 7260 and 8970, as the next one, 10680, exceeds the limit of 10665. When all 32
    // cells are held, the search gives up and returns left 1710, top 8970 although that cell is
    // occupied.
    do {
        place.left += kStep;
        if (place.left > kLastLeft) {
            place.left = kStep;
            place.top += kStep;
            if (place.top > kLastTop) {
                place.top -= kStep;
                break;
            }
        }
    } while (occupied(place.left, place.top));
    return place;
}

}  // namespace TreeCommands
