// Classification roll-up: the highest class of a row, of a row with what hangs below it, of a
// logical record with the records it uses, of a record's identifying fields; and each
// certification's overall letter (AppSecurity) with the security columns that depend on it.
// Also the small readers of super and child records these members stand on.
#include "dictionary/clsDD_Dsp.h"
#include "dictionary/SqlKeyText.h"

#include "dictionary/CascadeSupport.h"
#include "dictionary/DictionaryText.h"
#include "dictionary/RecordsetAccess.h"
#include "platform/db/Recordset.h"
#include "platform/core/ClassificationLetters.h"
#include "shared/LinkSafeFiles.h"

using ddtext::Eq;

namespace {

// Turns the class values stored per field in Field_Supp into one level for a row, a tree of rows
// or a logical record, and carries the result into the AppSecurity letter of certifications.
// Levels are numbers combined by taking the maximum; letters are converted through kLetters, so
// the order of its letters is the ranking. The readers of super and child records supply the rows,
// with the key condition checked before it goes into their SQL. CalcAppSecurity runs the whole
// path: the record's level first, then UpdateAppSecurity over the certifications concerned, inside
// one transaction.
const QString& kLetters = ClassificationLetters::Letters();

// With forUpdate the rows come back on a keyset cursor with optimistic locking, which
// UpdateAppSecurity needs for its Assign and Update calls; otherwise the recordset is read-only.
RecordsetPtr OpenRows(const ConnectionPtr& connection, const QString& sql, bool forUpdate)
{
    return forUpdate ? ddrs::Open(connection, sql, db::adOpenKeyset, db::adLockOptimistic)
                     : ddrs::OpenReadOnly(connection, sql);
}

}  // namespace

// The level is the position of the first letter in kLetters plus one, in either case. A letter not
// found there gives -1 + 1 = 0, which ranks below the 1 of an empty text.
qint32 clsDD_Dsp::AppSecurityLevelOf(const QString& letter)
{
    if (letter.isEmpty())
        return 1;
    return qint32(kLetters.indexOf(letter.left(1).toUpper())) + 1;
}

// Reverse of AppSecurityLevelOf for 1 to 4: level 3 takes the letter at index 2. A level outside
// that range, such as the 0 of an unknown letter, becomes U, so the round trip does not bring an
// unknown letter back.
QString clsDD_Dsp::AppSecurityLetterOf(qint32 level)
{
    return level >= 1 && level <= 4 ? kLetters.mid(level - 1, 1) : QStringLiteral("U");
}

bool CascadePlainName(const QString& name)
{
    // The test is made on the trimmed text, so a name with blanks around it can pass; a caller
    // that goes on to use the name has to trim it as well.
    return LinkSafeFiles::IsPlainName(name.trimmed());
}

// ---- Key texts and the records around a record ----------------------------------------------

QString clsDD_Dsp::VersionKeyCondition(const QString& table, const QString& sqlKey, const ConnectionPtr& connection)
{
    // The result is joined into where clauses as it stands, so it has to be a complete condition
    // on the columns of the given table.
    return CheckedTableKey(table, sqlKey, connection);
}

RecordsetPtr clsDD_Dsp::RollupTopRow(const QString& sqlKey, const QString& logicalRecord,
                                     const ConnectionPtr& connection, bool forUpdate)
{
    // Unlike GetLogicalRecordBySqlKey this reports nothing: a failure goes to the caller's
    // transaction, which takes back what was written.
    return OpenTopRows(logicalRecord,
                       VersionKeyCondition(TopTableOf(logicalRecord), sqlKey, connection), connection,
                       forUpdate);
}

// Finds the records one step above the given one: test cases for a certification, certifications
// for equipment and locations, compliance checks for a standard curve. Null means that the kind
// has no base table or no branch here, which differs from an open recordset without rows, so
// callers test for both.
RecordsetPtr clsDD_Dsp::RollupParentRecords(const QString& logicalRecord, const QString& sqlKey,
                                            const ConnectionPtr& connection, bool forUpdate)
{
    const QString top = LogicalRecordToBaseTablename(logicalRecord);
    if (top.isEmpty())
        return nullptr;
    const QString key = VersionKeyCondition(top, sqlKey, connection);
    QString sql;
    // Goes from equipment to certification by way of the stations. For a Transmitter, Lnk is
    // StationTransmitter and Eqp is Transmitter, joined on TxID, and the key is applied to Eqp.
    // The alias is needed because the joined tables share column names. The four-argument arg
    // fills the places in one pass, so a percent sign within the key text is not taken for a
    // placeholder.
    auto byStation = [&](const QString& link, const QString& table, const QString& column) {
        return QStringLiteral("select * from Certification where CertificationID in (select Stn.CertificationID "
                              "from (Stations Stn inner join %1 Lnk on Stn.StationID = Lnk.StationID) inner join %2 "
                              "Eqp on Lnk.%3 = Eqp.%3 where %4) order by Timestamp desc")
            .arg(link, table, column, ddtext::AddAliasToSqlKey(key, QStringLiteral("Eqp")));
    };
    if (logicalRecord == QLatin1String("Certification")) {
        // The key was made for the Certification table but is applied to TestCaseCertification, so
        // its columns have to exist under the same names in the link table.
        sql = QStringLiteral("select * from TestCase where TestCaseID in (select TestCaseID from "
                             "TestCaseCertification where ") + key + QStringLiteral(") order by Timestamp desc");
    } else if (logicalRecord == QLatin1String("Transmitter")) {
        sql = byStation(QStringLiteral("StationTransmitter"), QStringLiteral("Transmitter"), QStringLiteral("TxID"));
    } else if (logicalRecord == QLatin1String("Receiver")) {
        sql = byStation(QStringLiteral("StationReceiver"), QStringLiteral("Receiver"), QStringLiteral("RxID"));
    } else if (logicalRecord == QLatin1String("Antenna")) {
        sql = byStation(QStringLiteral("StationAntenna"), QStringLiteral("Antenna"), QStringLiteral("AntID"));
    } else if (logicalRecord == QLatin1String("Location")) {
        // A location can belong to a certification through a station or through a stage, so both
        // paths are searched with the same key. The key is applied to the link rows,
        // StationLocation and StageLocation, and the Location table itself is not read.
        sql = QStringLiteral("select * from Certification where CertificationID in (select Stn.CertificationID "
                             "from Stations Stn inner join StationLocation Lnk on Stn.StationID = Lnk.StationID "
                             "where %1) or CertificationID in (select Stg.CertificationID from CertificationStage "
                             "Stg inner join StageLocation Lnk on Stg.CertificationStageID = "
                             "Lnk.CertificationStageID where %1) order by Timestamp desc")
                  .arg(ddtext::AddAliasToSqlKey(key, QStringLiteral("Lnk")));
    } else if (logicalRecord == QLatin1String("StdCurve")) {
        sql = QStringLiteral("select * from ComplianceCheck where ComplianceCheckID in (select ComplianceCheckID "
                             "from ComplianceCheckStdCurve where ") + key + QStringLiteral(") order by Timestamp desc");
    } else if (logicalRecord == QLatin1String("ComplianceCheck") ||
               logicalRecord == QLatin1String("ComplianceMandatoryCategory") ||
               logicalRecord == QLatin1String("Recommendation") || logicalRecord == QLatin1String("TestCase")) {
        // These four kinds have no super record here and answer with their own row. The kind can
        // serve as the table name because it has just been matched against fixed names.
        sql = QStringLiteral("select * from ") + logicalRecord + QStringLiteral(" where ") + key;
    } else {
        return nullptr;
    }
    return OpenRows(connection, sql, forUpdate);
}

// Finds the records one step below a super record. A super kind without children here gives null,
// while an unknown child kind under a valid super kind throws, so the two cases reach the caller
// differently.
RecordsetPtr clsDD_Dsp::RollupChildRecords(const QString& superKind, const QString& superSqlKey,
                                           const QString& childKind, const ConnectionPtr& connection, bool forUpdate)
{
    if (superKind != QLatin1String("Certification") && superKind != QLatin1String("ComplianceCheck") &&
        superKind != QLatin1String("TestCase"))
        return nullptr;
    // The alias Cert stands for the super record's table whichever kind it is. Each select below
    // fixes that table: StdCurve goes with ComplianceCheck, Certification with TestCase, and the
    // other four kinds with Certification. The caller has to pass a matching pair.
    const QString cert = ddtext::AddAliasToSqlKey(
        VersionKeyCondition(LogicalRecordToBaseTablename(superKind), superSqlKey, connection), QStringLiteral("Cert"));
    // One row per record, however many stations use it; single-table selects stay updatable.
    auto byStation = [&](const QString& link, const QString& table, const QString& column) {
        return QStringLiteral("select * from %2 where %3 in (select Lnk.%3 from (Certification Cert inner join "
                              "Stations Stn on Cert.CertificationID = Stn.CertificationID) inner join %1 Lnk on "
                              "Stn.StationID = Lnk.StationID where %4)")
            .arg(link, table, column, cert);
    };
    QString sql;
    if (childKind == QLatin1String("Transmitter"))
        sql = byStation(QStringLiteral("StationTransmitter"), QStringLiteral("Transmitter"), QStringLiteral("TxID"));
    else if (childKind == QLatin1String("Receiver"))
        sql = byStation(QStringLiteral("StationReceiver"), QStringLiteral("Receiver"), QStringLiteral("RxID"));
    else if (childKind == QLatin1String("Antenna"))
        sql = byStation(QStringLiteral("StationAntenna"), QStringLiteral("Antenna"), QStringLiteral("AntID"));
    else if (childKind == QLatin1String("Location"))
        sql = QStringLiteral("select * from Location where LocationID in (select Loc.LocationID from (Certification "
                             "Cert inner join CertificationStage CertStage on Cert.CertificationID = "
                             "CertStage.CertificationID) inner join StageLocation Loc on CertStage.CertificationStageID "
                             "= Loc.CertificationStageID where %1) or LocationID in (select Loc.LocationID from "
                             "(Certification Cert inner join Stations Stn on Cert.CertificationID = Stn.CertificationID) "
                             "inner join StationLocation Loc on Stn.StationID = Loc.StationID where %1)")
                  .arg(cert);
    else if (childKind == QLatin1String("StdCurve"))
        sql = QStringLiteral("select * from StdCurve where StdCurveID in (select Loc.StdCurveID from ComplianceCheck "
                             "Cert inner join ComplianceCheckStdCurve Loc on Cert.ComplianceCheckID = "
                             "Loc.ComplianceCheckID where %1)")
                  .arg(cert);
    else if (childKind == QLatin1String("Certification"))
        sql = QStringLiteral("select * from Certification where CertificationID in (select Eqp.CertificationID from "
                             "TestCase Cert inner join TestCaseCertification Eqp on Cert.TestCaseID = Eqp.TestCaseID "
                             "where %1)")
                  .arg(cert);
    else
        throw VbError(VbError::InvalidCall, QStringLiteral("No child records of kind ") + childKind + ".");
    return OpenRows(connection, sql, forUpdate);
}

// ---- Field_Supp rows --------------------------------------------------------------------------

RecordsetPtr clsDD_Dsp::GetLogicalRecordSuppFieldData(const QString& logicalRecordSqlKey,
                                                      const ConnectionPtr& connection)
{
    // The match is on the stored key text of the whole logical record, so the key has to be
    // spelled as it was written to Field_Supp. This one read covers the classified fields of all
    // tables filed under that key.
    return ddrs::Open(connection,
                      QStringLiteral("select * from Field_Supp where ") +
                          Eq(QStringLiteral("LogicalRecordSqlKey"), logicalRecordSqlKey),
                      db::adOpenKeyset, db::adLockBatchOptimistic);
}

RecordsetPtr clsDD_Dsp::GetSuppFieldDataByEntity(const QString& entity, const QString& sqlKey)
{
    // The entity's items are joined from the dictionary file attached for this one query, so no
    // table is left behind in the data database whatever happens.
    const QString items = QStringLiteral("select TableName, FieldName from DD_Dsp_Item where ") +
                          Eq(QStringLiteral("ParentEntity"), entity);
    // The items are read from m_dictionary first and turned into text, one bracketed pair of
    // TableName and FieldName each. The statement that runs on m_data therefore names no
    // dictionary table, and it grows with the number of items.
    QStringList pairs;
    RecordsetPtr rows = ddrs::OpenReadOnly(m_dictionary, items);
    for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows))
        pairs << QStringLiteral("(") + Eq(QStringLiteral("TableName"), ddrs::Text(rows, QStringLiteral("TableName"))) +
                     QStringLiteral(" and ") +
                     Eq(QStringLiteral("FieldName"), ddrs::Text(rows, QStringLiteral("FieldName"))) +
                     QStringLiteral(")");
    ddrs::Close(rows);
    QString sql = QStringLiteral("select * from Field_Supp where ") + Eq(QStringLiteral("SqlKey"), sqlKey) +
                  QStringLiteral(" and ");
    // The outer brackets keep the key condition binding for every pair; without them, an "or"
    // would let in rows of other keys. An entity without items gets 1 = 0, which gives a valid
    // recordset with no rows instead of all the rows of the key.
    sql += pairs.isEmpty() ? QStringLiteral("1 = 0") : QStringLiteral("(") + pairs.join(QStringLiteral(" or ")) + ")";
    return ddrs::Open(m_data, sql, db::adOpenKeyset, db::adLockBatchOptimistic);
}

qint32 clsDD_Dsp::GetSuppFieldDataHiClassification(const RecordsetPtr& suppFieldData)
{
    // No recordset and an empty one both count as level 1, the lowest answer this method gives.
    if (!suppFieldData || ddrs::NoRows(suppFieldData))
        return 1;
    qint32 level = 1;
    // The scan starts from the first row wherever the caller left the cursor, and leaves it past
    // the last one. The recordset stays open, so closing it is up to the caller.
    for (ddrs::MoveFirst(suppFieldData); !ddrs::AtEnd(suppFieldData); ddrs::MoveNext(suppFieldData))
        level = std::max(level, CLng(ddrs::Value(suppFieldData, QStringLiteral("Class"))));
    return level;
}

// ---- Roll-ups ---------------------------------------------------------------------------------

qint32 clsDD_Dsp::GetHiClassificationOfRecordAndChildren(const QString& logicalRecord, const QString& table,
                                                         const QString& sqlKey)
{
    // A batch of one key. The result hash is indexed by upper-case keys, so the lookup has to use
    // the same form.
    return GetHiClassificationsOfRecordsAndChildren(logicalRecord, table, {sqlKey}).value(sqlKey.toUpper(), 1);
}

QHash<QString, qint32> clsDD_Dsp::GetHiClassificationsOfRecordsAndChildren(const QString& logicalRecord,
                                                                          const QString& table,
                                                                          const QStringList& sqlKeys)
{
    // The checked keys have to come back in the order of sqlKeys, because the loop below pairs the
    // two lists by index.
    const QStringList keys = CheckedTableKeys(m_data, table, sqlKeys);
    QHash<QString, RecordsetPtr> keyFields;
    QHash<QString, qint32> levels;
    RollupRowSet(logicalRecord, table, keys, levels, keyFields, 0);
    QHash<QString, qint32> bySqlKey;
    // Levels are looked up under the checked key but returned under the caller's own spelling in
    // upper case, so the caller can find them without knowing the checked form. A key with no
    // level gets 1, and keys that differ only in case share one entry.
    for (int i = 0; i < keys.size(); ++i)
        bySqlKey.insert(sqlKeys[i].toUpper(), std::max<qint32>(1, levels.value(keys[i].toUpper(), 1)));
    return bySqlKey;
}

const std::vector<clsDD_Dsp::CascadeRelation>& clsDD_Dsp::RollupTreeRelations(const QString& logicalRecord,
                                                                              const QString& table)
{
    CascadeRelationsOf(table, true);   // drops what was read from an older relation cache
    // The relations depend on the logical record as well as on the table, so both are in the cache
    // key: Certification and Stations give L:CERTIFICATION|STATIONS.
    const QString key = QStringLiteral("L:") + logicalRecord.toUpper() + QLatin1Char('|') + table.toUpper();
    auto it = m_cascadeRelations.find(key);
    if (it != m_cascadeRelations.end())
        return it->second;
    std::vector<CascadeRelation> list;
    RecordsetPtr rel = CopyOf(cLogicalRecordRelations, Eq(QStringLiteral("Table1"), table) + QStringLiteral(" and ") +
                                                           Eq(QStringLiteral("LogicalRecordName"), logicalRecord));
    for (; !ddrs::AtEnd(rel); ddrs::MoveNext(rel)) {
        CascadeRelation r;
        r.joinType = ddrs::Text(rel, QStringLiteral("JoinType")).trimmed();
        // A many-to-one relation leads from this table up to a row it belongs to. Following it
        // would count classes that do not hang below the record, and could lead back to where the
        // walk began.
        if (r.joinType.compare(QLatin1String("Many-to-one"), Qt::CaseInsensitive) == 0)
            continue;
        r.joinName = ddrs::Text(rel, QStringLiteral("JoinName")).trimmed();
        r.table1 = table;
        r.table2 = ddrs::Text(rel, QStringLiteral("Table2")).trimmed();
        ReadRelationFields(r);
        list.push_back(std::move(r));
    }
    ddrs::Close(rel);
    // An empty list is stored too, so a table with nothing below it is not looked up again. The
    // reference points into the cache and holds only until the cached lists are dropped, which the
    // next call may do.
    return m_cascadeRelations.emplace(key, std::move(list)).first->second;
}

// Depth-first maximum over one row and all that hangs below it: a row at 1 with children at 2 and
// 3 gives 3. The walk ends at rows without child rows, so the data must not lead back to a row
// already on the path. keyFields is shared by the whole walk, so the key columns of a child table
// are read once.
qint32 clsDD_Dsp::RollupRecordAndChildren(const QString& logicalRecord, const QString& table, const QString& sqlKey,
                                          QHash<QString, RecordsetPtr>& keyFields)
{
    RecordsetPtr own = GetSuppFieldData(table, sqlKey);
    qint32 level = GetSuppFieldDataHiClassification(own);
    ddrs::Close(own);
    // This is a copy on purpose: the recursion calls RollupTreeRelations again, which may drop the
    // cached lists while this loop is still running.
    const std::vector<CascadeRelation> relations = RollupTreeRelations(logicalRecord, table);
    // The key columns are qualified with the table name because the join below can bring in a
    // child column of the same name.
    const QString parent = ddtext::AddAliasToSqlKey(VersionKeyCondition(table, sqlKey, m_data), table);
    for (const CascadeRelation& rel : relations) {
        const QString& child = rel.table2;
        QStringList keys;
        // A table related to itself would appear twice in the join under one name, and a relation
        // without column pairs has nothing to join on. Both go through GetChildRecordSqlKeys,
        // which picks the relation by its join name.
        if (child.compare(table, Qt::CaseInsensitive) == 0 || rel.fields.empty()) {
            keys = GetChildRecordSqlKeys(table, sqlKey, child, m_data, rel.joinName);
        } else {
            // The child rows' key columns only, through the relation's own column pairs.
            RecordsetPtr& fields = keyFields[child.toUpper()];
            // The reference into the hash is used only before the recursion, which can add entries
            // and so invalidate it.
            if (!fields)
                fields = TableNameToKeyFields(child);
            QString columns = child + QStringLiteral(".*");
            // Without known key columns, the whole child row is selected, so the select list is
            // never empty.
            if (!ddrs::NoRows(fields)) {
                QStringList names;
                for (ddrs::MoveFirst(fields); !ddrs::AtEnd(fields); ddrs::MoveNext(fields))
                    names << child + "." + ddrs::Text(fields, QStringLiteral("FieldName"));
                columns = names.join(QStringLiteral(", "));
            }
            QStringList on;
            for (const auto& [f1, f2] : rel.fields)
                on << table + "." + f1 + QStringLiteral(" = ") + child + "." + f2;
            RecordsetPtr rows = ddrs::OpenReadOnly(
                m_data, QStringLiteral("select ") + columns + QStringLiteral(" from (") + table +
                            QStringLiteral(" inner join ") + child + QStringLiteral(" on ") +
                            on.join(QStringLiteral(" and ")) + QStringLiteral(") where ") + parent);
            // All child keys are gathered and the rows closed before the descent starts, so a deep
            // tree does not hold one open child query per level.
            for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows))
                keys << MakeSqlKeyGivenPrimaryKeys(rows, fields);
            ddrs::Close(rows);
        }
        for (const QString& key : keys)
            level = std::max(level, RollupRecordAndChildren(logicalRecord, child, key, keyFields));
    }
    return level;
}

qint32 clsDD_Dsp::GetHiClassificationOfChildren(const QString& logicalRecord, const QString& parentTable,
                                                const QString& parentSqlKey, const QString& childTable)
{
    // All the child rows rolled up together, a relation at a time.
    const QStringList keys = GetChildRecordSqlKeys(parentTable, parentSqlKey, childTable, m_data, QString());
    QHash<QString, RecordsetPtr> keyFields;
    QHash<QString, qint32> levels;
    RollupRowSet(logicalRecord, childTable, keys, levels, keyFields, 0);
    qint32 level = 1;
    for (const QString& key : keys)
        level = std::max(level, levels.value(key.toUpper(), 1));
    return level;
}

// Takes the highest class filed under the record's key, then does the same for the records it
// uses. The recursion is at most three deep: test case, certification, then equipment and
// locations, which have no kinds listed. The reads go through m_data.
qint32 clsDD_Dsp::GetHiClassificationOfLogicalRecord(const QString& logicalRecord, const QString& logicalRecordSqlKey)
{
    const Variant max = ddrs::Scalar(m_data, QStringLiteral("select max(Class) from Field_Supp where ") +
                                                 Eq(QStringLiteral("LogicalRecordSqlKey"), logicalRecordSqlKey));
    // max over no rows yields Null, not an empty result; it becomes 0 here and is raised to 1 on
    // the next line.
    qint32 level = IsNull(max) || IsEmpty(max) ? 0 : CLng(max);
    level = std::max<qint32>(level, 1);
    QStringList kinds;
    if (logicalRecord == QLatin1String("TestCase"))
        kinds << QStringLiteral("Certification");
    else if (logicalRecord == QLatin1String("Certification"))
        kinds << QStringLiteral("Transmitter") << QStringLiteral("Receiver") << QStringLiteral("Antenna")
              << QStringLiteral("Location");
    for (const QString& kind : kinds)
        for (const QString& key : GetChildLogicalRecordSqlKeys(logicalRecord, logicalRecordSqlKey, kind, m_data))
            level = std::max(level, GetHiClassificationOfLogicalRecord(kind, key));
    return level;
}

// Differs from GetHiClassificationOfLogicalRecord in how a certification counts: by its stored
// AppSecurity letter, not by its classified fields. A test case takes the higher of both views,
// and other kinds are worked out from their fields alone.
qint32 clsDD_Dsp::GetClassificationOfLogicalRecord(const QString& logicalRecord, const QString& logicalRecordSqlKey)
{
    if (logicalRecord == QLatin1String("TestCase")) {
        // A test case is never shown below a certification it runs on, as that certification
        // shows itself: its overall letter may stand above its classified fields.
        qint32 level = GetHiClassificationOfLogicalRecord(logicalRecord, logicalRecordSqlKey);
        for (const QString& key : GetChildLogicalRecordSqlKeys(logicalRecord, logicalRecordSqlKey,
                                                               QStringLiteral("Certification"), m_data)) {
            try {
                level = std::max(level, GetClassificationOfLogicalRecord(QStringLiteral("Certification"), key));
            } catch (const VbError&) {
                // A certification removed meanwhile adds nothing.
            }
        }
        return level;
    }
    if (logicalRecord != QLatin1String("Certification"))
        return GetHiClassificationOfLogicalRecord(logicalRecord, logicalRecordSqlKey);
    RecordsetPtr row = RollupTopRow(logicalRecordSqlKey, logicalRecord, m_data, false);
    if (ddrs::AtEnd(row)) {
        ddrs::Close(row);
        // A missing certification is an error and not level 1, so that it cannot pass for an
        // unclassified one. The test case branch above relies on this being a VbError.
        throw VbError(3021, QStringLiteral("No certification with ") + logicalRecordSqlKey + ".");
    }
    const qint32 level = AppSecurityLevelOf(ddrs::Text(row, QStringLiteral("AppSecurity")));
    ddrs::Close(row);
    return level;
}

qint32 clsDD_Dsp::GetClassificationOfSqlId(const QString& logicalRecord, const QString& sqlId,
                                           const ConnectionPtr& connection)
{
    // The record's top row by its identity (Null parts match Null columns).
    const QString table = LogicalRecordToBaseTablename(logicalRecord);
    QString condition = VersionKeyCondition(table, sqlId, connection);
    // In SQL a comparison with = Null is never true, so a Null part would keep the record from
    // being found.
    condition = sqlkey::NullsAsIsNull(condition);
    RecordsetPtr top = ddrs::OpenReadOnly(connection, QStringLiteral("select * from ") + table +
                                                          QStringLiteral(" where ") + condition);
    if (ddrs::AtEnd(top)) {
        ddrs::Close(top);
        throw VbError(3021, QStringLiteral("No ") + logicalRecord + QStringLiteral(" with ") + sqlId + ".");
    }
    // Field_Supp is searched by the record's own key, not by its identity, so the key is built
    // from the row just found.
    const QString key = MakeSqlKey(table, top);
    ddrs::Close(top);
    RecordsetPtr rows = GetLogicalRecordSuppFieldData(key, connection);
    // This starts at 0, unlike the roll-ups above, so an identity without a usable field name
    // returns 0.
    qint32 level = 0;
    // The parts are taken from sqlId and not from condition, because the field name is whatever
    // stands before the equals sign, which a Null part of the rewritten condition may no longer
    // have. A part without a name ends the loop.
    for (const QString& part : ddtext::KeyParts(sqlId)) {
        const QString field = part.left(part.indexOf(QLatin1Char('='))).trimmed();
        if (field.isEmpty())
            break;
        level = std::max(level, AppSecurityLevelOf(GetFieldClassification(field, rows)));
    }
    ddrs::Close(rows);
    return level;
}

bool clsDD_Dsp::MayContainClassified(const QString& logicalRecord)
{
    // These are the kinds that GetHiClassificationOfLogicalRecord starts from or descends into, so
    // a kind added there belongs here too. The match is case-sensitive.
    static const QStringList kinds = {QStringLiteral("Certification"), QStringLiteral("Transmitter"),
                                      QStringLiteral("Receiver"),      QStringLiteral("Antenna"),
                                      QStringLiteral("Location"),      QStringLiteral("TestCase")};
    return kinds.contains(logicalRecord);
}

// Brings the certifications touched by a record to the given letter and adjusts the security
// columns that go with it. Returns true if at least one row was changed, and false also when the
// kind has nothing to do with certifications.
bool clsDD_Dsp::UpdateAppSecurity(const QString& logicalRecord, const QString& sqlKey,
                                  const ConnectionPtr& connection, const QString& letter,
                                  bool keepSecurityInformation)
{
    const bool self = logicalRecord == QLatin1String("Certification");
    if (!self && !IsChildLogicalRecord(QStringLiteral("Certification"), logicalRecord))
        return false;
    const qint32 wanted = AppSecurityLevelOf(letter);
    CascadeTransaction transaction(connection);
    // A certification is opened directly, because RollupParentRecords would answer with its test
    // cases, which are not the rows to change. For a child kind it gives every certification that
    // uses the record.
    RecordsetPtr rows = self ? RollupTopRow(sqlKey, logicalRecord, connection, true)
                             : RollupParentRecords(logicalRecord, sqlKey, connection, true);
    // Nothing has been written yet, so leaving without Commit loses nothing.
    if (!rows)
        return false;
    bool changed = false;
    static const char* const kClassColumns[] = {"OrigClassAuthor", "ReasonforClass", "DeclassDate",
                                                "DeclassInstructions", "ExtendClassDate", "DIComment"};
    for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
        // A Null letter reads as unclassified, as the other readers of the column take it.
        const qint32 current = AppSecurityLevelOf(ddrs::Text(rows, QStringLiteral("AppSecurity")));
        // Raising takes the wanted level as it is. Lowering is worked out afresh, since something
        // else in the certification may still need a higher one: with current 3, wanted 1 and an
        // antenna at 2, the target is 2. The new figure may even lie above current.
        qint32 target = wanted;
        if (wanted < current)
            target = GetHiClassificationOfLogicalRecord(QStringLiteral("Certification"),
                                                        MakeSqlKey(QStringLiteral("Certification"), rows));
        // A row already at its target is left alone entirely, its security columns included.
        if (target == current)
            continue;
        ddrs::Assign(ddrs::FieldOf(rows, QStringLiteral("AppSecurity")), AppSecurityLetterOf(target));
        // What is cleared depends on the new level. Going from 3 to 2 empties only the two
        // downgrade columns; going from 3 to 1 also empties the six columns of kClassColumns and
        // deletes the certification's CertificationDCS rows. keepSecurityInformation holds all of
        // this back but not the letter.
        if (target <= 2 && !keepSecurityInformation) {
            ddrs::Assign(ddrs::FieldOf(rows, QStringLiteral("DowngradeDate")), Null());
            ddrs::Assign(ddrs::FieldOf(rows, QStringLiteral("DowngradeLevel")), Null());
        }
        if (target == 1 && !keepSecurityInformation) {
            for (const char* column : kClassColumns)
                ddrs::Assign(ddrs::FieldOf(rows, QString::fromLatin1(column)), Null());
            // The delete runs on the same connection as the transaction, so it stands or falls
            // with the row's update.
            if (current > 1)
                ddrs::Execute(connection, QStringLiteral("delete from CertificationDCS where CertificationID = ") +
                                              ddtext::SqlLiteral(ddrs::Value(rows, QStringLiteral("CertificationID"))));
        }
        // Above level 1 the code A is removed even when keepSecurityInformation is set.
        if (target > 1 && ddrs::Text(rows, QStringLiteral("SpHandCode")) == QLatin1String("A"))
            ddrs::Assign(ddrs::FieldOf(rows, QStringLiteral("SpHandCode")), Null());
        rows->Update();
        changed = true;
    }
    ddrs::Close(rows);
    // Reached only when all rows went through; an exception on a later row skips it, so the
    // earlier ones are not committed alone.
    transaction.Commit();
    return changed;
}

bool clsDD_Dsp::CalcAppSecurity(const QString& logicalRecord, const QString& sqlKey, const ConnectionPtr& connection,
                                bool keepSecurityInformation)
{
    // The letter passed on is that of the record itself, not of the certification. A transmitter
    // now at 3 lifts a certification from 2 to 3; one that has dropped to 1 makes
    // UpdateAppSecurity work out each higher certification again.
    return UpdateAppSecurity(logicalRecord, sqlKey, connection,
                             AppSecurityLetterOf(GetHiClassificationOfLogicalRecord(logicalRecord, sqlKey)),
                             keepSecurityInformation);
}
