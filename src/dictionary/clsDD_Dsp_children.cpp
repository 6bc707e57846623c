// Super and child logical records: the records that use a record, the records a super record
// uses, the top row that owns a child row, legacy certifications, the rows of a child table
// under one parent row, and the list-view definitions.
#include "dictionary/clsDD_Dsp.h"

#include <QRegularExpression>

#include "dictionary/DictionaryText.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/SqlKeyText.h"
#include "platform/db/Enums.h"
#include "shared/modAdoUtilities.h"

namespace {

// Certification's equipment as the stations link it: child kind, link table, key column.
struct EquipmentLink {
    // A match with this text is exact and case-sensitive. The kind is also the name of the
    // equipment's own table, so the queries below can put a matched kind straight into their SQL.
    const char* kind;
    // GetChildLogicalRecordsOfAll also derives the link table's own key column from this name by
    // adding "ID": StationTransmitter gives StationTransmitterID.
    const char* stationTable;
    const char* alias;
    // The column has the same name in the link table and in the equipment table, so one
    // placeholder serves both sides of a join, as in StnTx.TxID = Eqp.TxID.
    const char* key;
};
const EquipmentLink equipmentLinks[] = {
    {"Transmitter", "StationTransmitter", "StnTx", "TxID"},
    {"Receiver", "StationReceiver", "StnRx", "RxID"},
    {"Antenna", "StationAntenna", "StnAnt", "AntID"},
};

// Serves both as a lookup and as the test for "is this equipment". The pointer leads into the
// constant array above, so callers must not free it; nullptr means the kind is not linked through
// stations.
const EquipmentLink* EquipmentLinkOf(const QString& kind)
{
    for (const EquipmentLink& e : equipmentLinks)
        if (kind == QLatin1String(e.kind))
            return &e;
    return nullptr;
}

// The child rows of one kind; `where` is the condition on the super record (its top table is
// "Cert") and is put in every place the query needs it.
QString ChildQuery(const QString& childKind, const QString& where)
{
    // "distinct" matters because a transmitter linked to two stations of one certification would
    // otherwise come back twice. The condition is added after arg() has run, so a percent sign in
    // a key value cannot be taken for a placeholder.
    if (const EquipmentLink* e = EquipmentLinkOf(childKind)) {
        const QString alias = QLatin1String(e->alias);
        return QStringLiteral("select distinct Eqp.* from ((Certification Cert inner join Stations Stn on "
                              "Cert.CertificationID = Stn.CertificationID) inner join %1 %2 on Stn.StationID = "
                              "%2.StationID) inner join %3 Eqp on %2.%4 = Eqp.%4 where ")
                   .arg(QLatin1String(e->stationTable), alias, childKind, QLatin1String(e->key)) +
               where;
    }
    // A location can belong to a certification through a stage or through a station. Testing
    // LocationID against two subqueries joined by "or" returns a location found on both roads
    // once. Each subquery has its own Cert, which is why the condition is written twice.
    if (childKind == QLatin1String("Location"))
        return QStringLiteral("select * from Location where LocationID in (select Eqp.LocationID from ((Certification "
                              "Cert inner join CertificationStage CertStage on Cert.CertificationID = "
                              "CertStage.CertificationID) inner join StageLocation Loc on CertStage.CertificationStageID "
                              "= Loc.CertificationStageID) inner join Location Eqp on Loc.LocationID = Eqp.LocationID "
                              "where ") +
               where +
               QStringLiteral(") or LocationID in (select Eqp.LocationID from ((Certification Cert inner join Stations "
                              "Stn on Cert.CertificationID = Stn.CertificationID) inner join StationLocation Loc on "
                              "Stn.StationID = Loc.StationID) inner join Location Eqp on Loc.LocationID = Eqp.LocationID "
                              "where ") +
               where + QLatin1Char(')');
    // Here Cert stands for ComplianceCheck and Loc for the link table. The alias stays Cert so
    // that a caller can build its condition without knowing which top table is read.
    if (childKind == QLatin1String("StdCurve"))
        return QStringLiteral("select * from StdCurve where StdCurveID in (select Eqp.StdCurveID from (ComplianceCheck "
                              "Cert inner join ComplianceCheckStdCurve Loc on Cert.ComplianceCheckID = "
                              "Loc.ComplianceCheckID) inner join StdCurve Eqp on Loc.StdCurveID = Eqp.StdCurveID where ") +
               where + QLatin1Char(')');
    // In this query Cert is the test case and Eqp is the link table, which already holds the
    // wanted CertificationID; the certifications themselves are read by the outer select.
    if (childKind == QLatin1String("Certification"))
        return QStringLiteral("select * from Certification where CertificationID in (select Eqp.CertificationID from "
                              "TestCase Cert inner join TestCaseCertification Eqp on Cert.TestCaseID = Eqp.TestCaseID "
                              "where ") +
               where + QLatin1Char(')');
    throw VbError(VbError::InvalidCall, QStringLiteral("No query reads the ") + childKind +
                                            QStringLiteral(" records of a super record."));
}

// Editing needs a keyset cursor with optimistic locking. Otherwise the rows come forward-only and
// read-only, so a caller can walk them once from start to end and cannot step back.
RecordsetPtr OpenRows(const ConnectionPtr& connection, const QString& sql, bool readWrite)
{
    return ddrs::Open(connection, sql, readWrite ? db::adOpenKeyset : db::adOpenForwardOnly,
                      readWrite ? db::adLockOptimistic : db::adLockReadOnly);
}

// Accepts a letter or underscore followed by letters, digits or underscores: "Temp_1" passes,
// while "1Temp", "My Table" and an empty name do not. It guards names that are put into SQL as
// they stand, where a quoted literal cannot be used.
bool IsPlainName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

}  // namespace

// These are the same three kinds that GetSuperLogicalRecordName can return, so a new super kind
// has to be added in both places. The child getters below answer any other kind with nullptr or an
// empty list.
bool clsDD_Dsp::IsSuperLogicalRecordName(const QString& logicalRecord)
{
    return logicalRecord == QLatin1String("Certification") || logicalRecord == QLatin1String("ComplianceCheck") ||
           logicalRecord == QLatin1String("TestCase");
}

// Climbs one step: Antenna gives Certification, and Certification in turn gives TestCase.
// ComplianceCheck and TestCase are super kinds with nothing above them and give the empty text, as
// does any unknown kind.
QString clsDD_Dsp::GetSuperLogicalRecordName(const QString& logicalRecord)
{
    if (EquipmentLinkOf(logicalRecord) || logicalRecord == QLatin1String("Location"))
        return QStringLiteral("Certification");
    if (logicalRecord == QLatin1String("StdCurve"))
        return QStringLiteral("ComplianceCheck");
    if (logicalRecord == QLatin1String("Certification"))
        return QStringLiteral("TestCase");
    return QString();
}

// Returns an open recordset that the caller must close. nullptr means either that the kind is not
// handled, which is silent, or that a VbError occurred, which has already been shown to the user.
// The callers here treat both alike.
RecordsetPtr clsDD_Dsp::GetParentLogicalRecords(const QString& logicalRecord, const QString& sqlKey,
                                                const ConnectionPtr& connection, bool forUpdate)
{
    // Set before the try block so that the error message can name the records being fetched
    // whichever step fails.
    QString fetched;
    QString sql;
    const QString newestFirst = QStringLiteral(" order by Timestamp desc");
    if (logicalRecord == QLatin1String("Certification")) {
        fetched = QStringLiteral("TestCase");
    } else if (EquipmentLinkOf(logicalRecord) || logicalRecord == QLatin1String("Location")) {
        fetched = QStringLiteral("Certification");
    } else if (logicalRecord == QLatin1String("StdCurve")) {
        fetched = QStringLiteral("ComplianceCheck");
    } else if (logicalRecord == QLatin1String("ComplianceCheck") ||
               logicalRecord == QLatin1String("ComplianceMandatoryCategory") ||
               logicalRecord == QLatin1String("Recommendation") || logicalRecord == QLatin1String("TestCase")) {
        // These kinds have no super record here, so their "parent" is their own row.
        // IsUsedInApprovedLogicalRecord relies on this to read their own approval.
        fetched = logicalRecord;
    } else {
        return nullptr;
    }
    try {
        // The key is checked inside the try block, so a VbError raised by a bad key ends in the
        // same message as a failing query instead of reaching the caller.
        const QString key = CheckedTableKey(LogicalRecordToBaseTablename(logicalRecord), sqlKey, connection);
        if (logicalRecord == QLatin1String("Certification")) {
            // The link table carries CertificationID itself, so the certification's key can be
            // used on it directly, without an alias or a join to Certification.
            sql = QStringLiteral("select * from TestCase where TestCaseID in (select TestCaseID from "
                                 "TestCaseCertification where ") +
                  key + QLatin1Char(')') + newestFirst;
        } else if (const EquipmentLink* e = EquipmentLinkOf(logicalRecord)) {
            // The subquery may list a certification several times, once for each station that uses
            // the equipment. The outer "in" still yields one row per certification, which is what
            // lets IsShared count rows as parents.
            sql = QStringLiteral("select * from Certification where CertificationID in (select Stn.CertificationID "
                                 "from (Stations Stn inner join %1 StnEq on Stn.StationID = StnEq.StationID) inner "
                                 "join %2 Eqp on StnEq.%3 = Eqp.%3 where ")
                      .arg(QLatin1String(e->stationTable), logicalRecord, QLatin1String(e->key)) +
                  AddAliasToSqlKey(key, QStringLiteral("Eqp")) + QLatin1Char(')') + newestFirst;
        } else if (logicalRecord == QLatin1String("Location")) {
            // The same aliased condition works in both subqueries because each names its own link
            // table Loc: StationLocation in the first, StageLocation in the second.
            const QString onLoc = AddAliasToSqlKey(key, QStringLiteral("Loc"));
            sql = QStringLiteral("select * from Certification where CertificationID in (select Stn.CertificationID "
                                 "from Stations Stn inner join StationLocation Loc on Stn.StationID = Loc.StationID "
                                 "where ") +
                  onLoc +
                  QStringLiteral(") or CertificationID in (select CertStage.CertificationID from CertificationStage "
                                 "CertStage inner join StageLocation Loc on CertStage.CertificationStageID = "
                                 "Loc.CertificationStageID where ") +
                  onLoc + QLatin1Char(')') + newestFirst;
        } else if (logicalRecord == QLatin1String("StdCurve")) {
            sql = QStringLiteral("select * from ComplianceCheck where ComplianceCheckID in (select ComplianceCheckID "
                                 "from ComplianceCheckStdCurve where ") +
                  key + QLatin1Char(')') + newestFirst;
        } else {
            // Just the four names accepted above reach this branch, so the record name can stand
            // in the query as a table name.
            sql = QStringLiteral("select * from ") + logicalRecord + QStringLiteral(" where ") + key;
        }
        return OpenRows(connection, sql, forUpdate);
    } catch (const VbError& e) {
        ShowError(QStringLiteral("Error getting ") + fetched + QStringLiteral("s using ") + logicalRecord +
                  QStringLiteral(" with SqlKey ") + sqlKey + ddtext::kCrLf2 + e.Description());
        return nullptr;
    }
}

// A record is shared when at least two super records use it. When no parents can be read, because
// the kind is unknown or the query failed, the answer is false, so false does not prove that the
// record has a single user.
bool clsDD_Dsp::IsShared(const QString& logicalRecord, const QString& sqlKey, const ConnectionPtr& connection)
{
    RecordsetPtr parents = GetParentLogicalRecords(logicalRecord, sqlKey, connection, false);
    if (!parents)
        return false;
    int rows = 0;
    // Counting stops at two, since further rows cannot change the answer. With five parents, the
    // loop ends at rows = 2 and leaves the other three unread.
    for (; rows < 2 && !ddrs::AtEnd(parents); ddrs::MoveNext(parents))
        ++rows;
    ddrs::Close(parents);
    return rows > 1;
}

// Tells whether an approved parent uses the record, leaving out the parent named by skipSqlKey.
// That key is compared as text with what MakeSqlKey builds, so it must be spelled the same way,
// spaces included.
bool clsDD_Dsp::IsUsedInApprovedLogicalRecord(const QString& logicalRecord, const QString& sqlKey,
                                              const ConnectionPtr& connection, const QString& skipSqlKey)
{
    RecordsetPtr parents = GetParentLogicalRecords(logicalRecord, sqlKey, connection, false);
    if (!parents)
        return false;
    QString topTable;
    if (!skipSqlKey.isEmpty()) {
        // The kinds without a super kind examine their own row, named by their own table's key.
        const QString superKind = GetSuperLogicalRecordName(logicalRecord);
        topTable = LogicalRecordToBaseTablename(superKind.isEmpty() ? logicalRecord : superKind);
    }
    bool used = false;
    try {
        // Looked up once for the whole recordset. If the fetched table has no Approved column,
        // each row counts as not approved and the answer is false.
        const bool hasApproved = ddrs::HasField(parents, QStringLiteral("Approved"));
        for (; !used && !ddrs::AtEnd(parents); ddrs::MoveNext(parents)) {
            const QString approved = hasApproved ? ddrs::Text(parents, QStringLiteral("Approved")) : QString();
            // The match is with the whole word, so "Unapproved" does not count. Without a skip
            // key, the first approved parent settles the answer; with one, the loop goes on until
            // it meets an approved parent with another key.
            if (approved == QLatin1String("Approved"))
                used = skipSqlKey.isEmpty() || MakeSqlKey(topTable, parents) != skipSqlKey;
        }
    } catch (...) {
        ddrs::Close(parents);
        throw;
    }
    ddrs::Close(parents);
    return used;
}

// Returns nullptr for a kind that is not a super kind, but throws for a bad key or an unknown
// child kind. ChildQuery picks the top table from childKind alone, so childKind must be one that
// superKind owns, for example StdCurve with ComplianceCheck.
RecordsetPtr clsDD_Dsp::GetChildLogicalRecords(const QString& superKind, const QString& superSqlKey,
                                               const QString& childKind, const ConnectionPtr& connection,
                                               bool readWrite)
{
    if (!IsSuperLogicalRecordName(superKind))
        return nullptr;
    // The key is checked in its plain form first and then qualified with Cert, because the joined
    // tables repeat column names such as CertificationID.
    const QString where =
        AddAliasToSqlKey(CheckedTableKey(LogicalRecordToBaseTablename(superKind), superSqlKey, connection),
                         QStringLiteral("Cert"));
    return OpenRows(connection, ChildQuery(childKind, where), readWrite);
}

// Reads the children of all super records at once instead of running one query per record. Each
// row carries its super record's key as ParentKey and the rows are sorted by it, so a caller can
// walk them in step with the parents. The caller must close each recordset in the list.
QList<RecordsetPtr> clsDD_Dsp::GetChildLogicalRecordsOfAll(const QString& superKind, const QString& childKind,
                                                           const ConnectionPtr& connection,
                                                           const QStringList& childFields)
{
    QList<RecordsetPtr> roads;
    if (!IsSuperLogicalRecordName(superKind))
        return roads;
    // The child's columns as the select list names them under its alias.
    const auto columnsOf = [&childFields](const QString& alias) {
        // No field list means all the child's columns. Otherwise just the named ones are read, so
        // a caller that needs the child's key must name it too; ParentKey is added in either case.
        if (childFields.isEmpty())
            return alias + QStringLiteral(".*");
        QStringList named;
        for (const QString& field : childFields)
            named << alias + u'.' + ddtext::QuoteIdentifier(field);
        return named.join(QStringLiteral(", "));
    };
    // The order of ChildQuery's rows for one record, made explicit: stations by key, then their
    // links by key; the other kinds by their own key.
    QStringList queries;
    // Unlike ChildQuery, this has no "distinct": equipment linked to two stations of one
    // certification appears twice under the same ParentKey. The last sort term joins two
    // placeholders, so for Transmitter it becomes StnTx.StationTransmitterID.
    if (const EquipmentLink* e = EquipmentLinkOf(childKind)) {
        queries << QStringLiteral("select Stn.CertificationID as ParentKey, %5 from (Stations Stn inner join %1 %2 on "
                                  "Stn.StationID = %2.StationID) inner join %3 Eqp on %2.%4 = Eqp.%4 order by "
                                  "Stn.CertificationID, Stn.StationID, %2.%1ID")
                       .arg(QLatin1String(e->stationTable), QLatin1String(e->alias), childKind, QLatin1String(e->key),
                            columnsOf(QStringLiteral("Eqp")));
    } else if (childKind == QLatin1String("Location")) {
        // Location gives two recordsets, first by stage and then by station. A location on both
        // roads appears in both, so a caller that wants each one once must merge them by key.
        queries << QStringLiteral("select CertStage.CertificationID as ParentKey, ") + columnsOf(QStringLiteral("Eqp")) +
                       QStringLiteral(" from (CertificationStage CertStage "
                                  "inner join StageLocation Loc on CertStage.CertificationStageID = "
                                  "Loc.CertificationStageID) inner join Location Eqp on Loc.LocationID = Eqp.LocationID "
                                  "order by CertStage.CertificationID, Eqp.LocationID")
                << QStringLiteral("select Stn.CertificationID as ParentKey, ") + columnsOf(QStringLiteral("Eqp")) +
                       QStringLiteral(" from (Stations Stn inner join "
                                  "StationLocation Loc on Stn.StationID = Loc.StationID) inner join Location Eqp on "
                                  "Loc.LocationID = Eqp.LocationID order by Stn.CertificationID, Eqp.LocationID");
    } else if (childKind == QLatin1String("StdCurve")) {
        queries << QStringLiteral("select Loc.ComplianceCheckID as ParentKey, ") + columnsOf(QStringLiteral("Eqp")) +
                       QStringLiteral(" from ComplianceCheckStdCurve Loc "
                                  "inner join StdCurve Eqp on Loc.StdCurveID = Eqp.StdCurveID order by "
                                  "Loc.ComplianceCheckID, Eqp.StdCurveID");
    } else if (childKind == QLatin1String("Certification")) {
        // The aliases trade places compared with ChildQuery: Cert is the certification itself, and
        // Eqp is the link table that supplies ParentKey. That is why the child's columns are asked
        // for under Cert.
        queries << QStringLiteral("select Eqp.TestCaseID as ParentKey, ") + columnsOf(QStringLiteral("Cert")) +
                       QStringLiteral(" from TestCaseCertification Eqp inner join "
                                  "Certification Cert on Eqp.CertificationID = Cert.CertificationID order by "
                                  "Eqp.TestCaseID, Cert.CertificationID");
    } else {
        throw VbError(VbError::InvalidCall, QStringLiteral("No query reads the ") + childKind +
                                                QStringLiteral(" records of a super record."));
    }
    for (const QString& sql : std::as_const(queries))
        roads << ddrs::OpenReadOnly(connection, sql);
    return roads;
}

// Does the work of GetChildLogicalRecords for a whole set of super records, whose keys stand as
// text in the SqlKey column of the given table.
RecordsetPtr clsDD_Dsp::GetChildLogicalRecordsOfTempTable(const QString& superKind, const QString& tableName,
                                                          const QString& childKind, const ConnectionPtr& connection,
                                                          bool readWrite)
{
    if (!IsSuperLogicalRecordName(superKind))
        return nullptr;
    // The name goes into the SQL unquoted, so anything but a plain name is refused before a query
    // is built.
    if (!IsPlainName(tableName))
        throw VbError(VbError::InvalidCall, QStringLiteral("\"") + tableName +
                                                QStringLiteral("\" is not the name of a table."));
    // The super record's SqlKey is built inside the query and looked up among the table's keys.
    const QString keyColumn =
        childKind == QLatin1String("StdCurve")        ? QStringLiteral("ComplianceCheckID")
        : childKind == QLatin1String("Certification") ? QStringLiteral("TestCaseID")
                                                       : QStringLiteral("CertificationID");
    // The link table already holds TestCaseID, so no join to TestCase is needed. A row with
    // TestCaseID 7 yields the text "TestCaseID = 7", which must equal a stored SqlKey to the
    // letter, including the spaces around the equals sign.
    if (childKind == QLatin1String("Certification"))
        return OpenRows(connection,
                        QStringLiteral("select * from Certification where CertificationID in (select CertificationID "
                                       "from TestCaseCertification where 'TestCaseID = ' & TestCaseID in (select "
                                       "SqlKey from ") +
                            tableName + QStringLiteral("))"),
                        readWrite);
    // For a transmitter this becomes 'CertificationID = ' & Cert.CertificationID in (select SqlKey
    // from the table). It is an ordinary condition on Cert, so ChildQuery can use it like a single
    // key, twice in the case of Location.
    const QString where = QStringLiteral("'%1 = ' & Cert.%1 in (select SqlKey from %2)").arg(keyColumn, tableName);
    return OpenRows(connection, ChildQuery(childKind, where), readWrite);
}

// An empty list can mean that there are no children or that superKind is not a super kind. The
// child kind is also passed to MakeSqlKey as the table whose key is built.
QStringList clsDD_Dsp::GetChildLogicalRecordSqlKeys(const QString& superKind, const QString& superSqlKey,
                                                    const QString& childKind, const ConnectionPtr& connection)
{
    QStringList keys;
    RecordsetPtr rows = GetChildLogicalRecords(superKind, superSqlKey, childKind, connection, false);
    if (!rows)
        return keys;
    try {
        for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows))
            keys << MakeSqlKey(childKind, rows);
    } catch (...) {
        ddrs::Close(rows);
        throw;
    }
    ddrs::Close(rows);
    return keys;
}

// The same walk as GetChildLogicalRecordSqlKeys with another text made from each row. The queries
// behind both have no "order by", so entries of the two lists should not be paired by position.
QStringList clsDD_Dsp::GetChildLogicalRecordSqlIds(const QString& superKind, const QString& superSqlKey,
                                                   const QString& childKind, const ConnectionPtr& connection)
{
    QStringList ids;
    RecordsetPtr rows = GetChildLogicalRecords(superKind, superSqlKey, childKind, connection, false);
    if (!rows)
        return ids;
    try {
        for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows))
            ids << MakeLogicalRecordSqlId(childKind, rows);
    } catch (...) {
        ddrs::Close(rows);
        throw;
    }
    ddrs::Close(rows);
    return ids;
}

// Goes from a row of a lower table up to the record that owns it, by joining the top table to
// childTable. Just the top table's columns are selected, so MakeSqlKey can later read its key from
// the row without a clash of names.
RecordsetPtr clsDD_Dsp::GetLogicalRecordByChildSqlKey(const QString& logicalRecord, const QString& childTable,
                                                      const QString& childSqlKey, const ConnectionPtr& connection,
                                                      bool forUpdate)
{
    // The key belongs to the child table, so it is checked against that table and later qualified
    // with its name, while the result comes from the top table.
    const QString key = CheckedTableKey(childTable, childSqlKey, connection);
    const QString top = LogicalRecordToBaseTablename(logicalRecord);
    const QString join = JoinSql(top, childTable, QString());
    return OpenRows(connection,
                    QStringLiteral("select ") + top + QStringLiteral(".* from ") + join + QStringLiteral(" where ") +
                        AddAliasToSqlKey(key, childTable),
                    forUpdate);
}

// Uses the first row alone, which suits a child row that has one owner.
QString clsDD_Dsp::GetLogicalRecordSqlKeyByChildSqlKey(const QString& logicalRecord, const QString& childTable,
                                                       const QString& childSqlKey, const ConnectionPtr& connection)
{
    RecordsetPtr row = GetLogicalRecordByChildSqlKey(logicalRecord, childTable, childSqlKey, connection, false);
    if (!row)
        return QString();
    QString key;
    try {
        key = MakeSqlKey(LogicalRecordToBaseTablename(logicalRecord), row);
    } catch (...) {
        ddrs::Close(row);
        throw;
    }
    ddrs::Close(row);
    return key;
}

bool clsDD_Dsp::IsPartOfLegacyRecord(const QString& logicalRecord, const QString& sqlKey)
{
    const QString certification = QStringLiteral("Certification");
    // The certification's own key is used on LegacyData unchanged, after a check against that
    // table: a row there under the same key marks the certification as legacy.
    if (logicalRecord == certification)
        return modAdoUtilities::RecordExists(m_data, QStringLiteral("LegacyData"),
                                             CheckedTableKey(QStringLiteral("LegacyData"), sqlKey, m_data));
    // The loop below builds certification keys from the parent rows. For a kind such as StdCurve
    // those rows would be compliance checks, so such kinds have to be turned away here.
    if (!IsParentLogicalRecord(certification, logicalRecord))
        return false;
    RecordsetPtr certifications = GetParentLogicalRecords(logicalRecord, sqlKey, m_data, false);
    if (!certifications)
        return false;
    bool legacy = false;
    try {
        // One legacy certification among the parents is enough, and the search stops there.
        for (; !legacy && !ddrs::AtEnd(certifications); ddrs::MoveNext(certifications))
            legacy = modAdoUtilities::RecordExists(m_data, QStringLiteral("LegacyData"),
                                                   MakeSqlKey(certification, certifications));
    } catch (...) {
        ddrs::Close(certifications);
        throw;
    }
    ddrs::Close(certifications);
    return legacy;
}

// Field1 is written with tableA and Field2 with tableB, so the tables must be passed in the
// relation's own direction. Two field pairs give "A.X = B.X and A.Y = B.Y", which covers keys of
// several columns.
QString clsDD_Dsp::RelationCondition(const QString& joinName, const QString& tableA, const QString& tableB)
{
    RecordsetPtr fields = GetRelationFields(joinName);
    QStringList pairs;
    for (; fields && !ddrs::AtEnd(fields); ddrs::MoveNext(fields))
        pairs << tableA + QLatin1Char('.') + ddrs::Text(fields, QStringLiteral("Field1")) + QStringLiteral(" = ") +
                     tableB + QLatin1Char('.') + ddrs::Text(fields, QStringLiteral("Field2"));
    ddrs::Close(fields);
    // An empty condition would leave the join with nothing after "on", so the missing definition
    // is reported by name here instead of as a syntax error later.
    if (pairs.isEmpty())
        throw VbError(3021, QStringLiteral("Relation ") + joinName + QStringLiteral(" joins no columns."));
    return pairs.join(QStringLiteral(" and "));
}

// Builds the bracketed join for a "from" clause. It uses the named relation if there is one, then
// a direct relation between the tables, then a path through one table in between; longer paths are
// not searched and end in an error.
QString clsDD_Dsp::GetChildJoinSql(const QString& parentTable, const QString& childTable,
                                   const QString& relationName)
{
    // Finds the join name for one step of the path through a middle table. The recordset is closed
    // before the throw as well as on the normal way out.
    auto firstJoinName = [&](const QString& from, const QString& to) {
        RecordsetPtr rel = GetRelation(from, to);
        if (ddrs::NoRows(rel)) {
            ddrs::Close(rel);
            throw VbError(3021, QStringLiteral("No relation joins ") + from + QStringLiteral(" to ") + to +
                                    QLatin1Char('.'));
        }
        const QString name = ddrs::Text(rel, QStringLiteral("JoinName"));
        ddrs::Close(rel);
        return name;
    };
    // A relation name given by the caller skips the lookup, which lets it choose when two tables
    // are joined by more than one relation.
    QString direct = relationName;
    if (direct.isEmpty()) {
        RecordsetPtr rel = GetRelation(parentTable, childTable);
        if (!ddrs::NoRows(rel))
            direct = ddrs::Text(rel, QStringLiteral("JoinName"));
        ddrs::Close(rel);
    }
    if (!direct.isEmpty())
        return QLatin1Char('(') + parentTable + QStringLiteral(" inner join ") + childTable + QStringLiteral(" on ") +
               RelationCondition(direct, parentTable, childTable) + QLatin1Char(')');
    // The relation table is joined to itself: t1 leads from the parent to the middle table and t2
    // from there to the child. With relations A to M and M to B, asking for A and B gives M.
    const Variant middle = ddrs::Scalar(
        m_dictionary, QStringLiteral("select t2.Table1 from DD_Dsp_Relation t1, DD_Dsp_Relation t2 where t1.Table1 = ") +
                          SqlLiteral(parentTable) + QStringLiteral(" and t2.Table1 = t1.Table2 and t2.Table2 = ") +
                          SqlLiteral(childTable));
    if (IsNull(middle) || IsEmpty(middle))
        throw VbError(3021, QStringLiteral("No relation joins ") + parentTable + QStringLiteral(" to ") + childTable +
                                QLatin1Char('.'));
    const QString m = CStr(middle);
    // The first join is nested in brackets as the left side of the second, giving ((A inner join M
    // on ...) inner join B on ...).
    return QStringLiteral("((") + parentTable + QStringLiteral(" inner join ") + m + QStringLiteral(" on ") +
           RelationCondition(firstJoinName(parentTable, m), parentTable, m) + QStringLiteral(") inner join ") +
           childTable + QStringLiteral(" on ") + RelationCondition(firstJoinName(m, childTable), m, childTable) +
           QLatin1Char(')');
}

// Returns just the child table's columns, though the condition is on the parent. When the join
// runs through a middle table, a child row reached by several middle rows appears once for each of
// them.
RecordsetPtr clsDD_Dsp::GetChildRecords(const QString& parentTable, const QString& parentSqlKey,
                                        const QString& childTable, const ConnectionPtr& connection, bool readWrite,
                                        const QString& relationName)
{
    const QString key = CheckedTableKey(parentTable, parentSqlKey, connection);
    return OpenRows(connection,
                    QStringLiteral("select ") + childTable + QStringLiteral(".* from ") +
                        GetChildJoinSql(parentTable, childTable, relationName) + QStringLiteral(" where ") +
                        AddAliasToSqlKey(key, parentTable),
                    readWrite);
}

// A missing relation or a bad key is thrown on to the caller, so an empty list here means that the
// parent row has no child rows.
QStringList clsDD_Dsp::GetChildRecordSqlKeys(const QString& parentTable, const QString& parentSqlKey,
                                             const QString& childTable, const ConnectionPtr& connection,
                                             const QString& relationName)
{
    QStringList keys;
    RecordsetPtr rows = GetChildRecords(parentTable, parentSqlKey, childTable, connection, false, relationName);
    try {
        for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows))
            keys << MakeSqlKey(childTable, rows);
    } catch (...) {
        ddrs::Close(rows);
        throw;
    }
    ddrs::Close(rows);
    return keys;
}

RecordsetPtr clsDD_Dsp::GetListViewInfo(const QString& listViewName)
{
    // The name is passed as a quoted literal, so an apostrophe in it does not end the filter text
    // early.
    RecordsetPtr rs = CopyOf(cListViews, QStringLiteral("ListViewName = ") + SqlLiteral(listViewName));
    // The order is set before moving to the first row, so that the caller starts at the lowest
    // DisplayOrder. The caller owns the returned recordset and closes it.
    rs->SetSort(QStringLiteral("DisplayOrder"));
    ddrs::MoveFirst(rs);
    return rs;
}
