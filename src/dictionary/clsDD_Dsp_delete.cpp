// Cascade delete and orphan clean-up, driven by the relation flags of the dictionary: one row
// with everything that depends on it, the top row of a whole logical record, and the set-based
// sweep of orphans, broken links and childless parents. Each call is one transaction; files and
// map features go only once the rows are gone and the outermost transaction has committed.
#include "dictionary/clsDD_Dsp.h"

#include <QPointer>

#include <optional>

#include "dictionary/CascadeSupport.h"
#include "dictionary/DictionaryText.h"
#include "dictionary/RecordsetAccess.h"
#include "platform/db/Recordset.h"
#include "shared/DialogService.h"
#include "shared/LinkSafeFiles.h"
#include "shared/modAdoUtilities.h"

// Lives for one public call and is passed by reference through the whole recursion. The walk only
// collects the folders and map features here; CascadeFinish acts on them once the rows are gone.
struct clsDD_Dsp::CascadeContext {
    ConnectionPtr connection;
    QStringList folders;                             // attachment folders to remove after commit
    QList<std::pair<QString, qint32>> mapFeatures;   // layer file, LocationID
    // Innermost table at which the walk failed. Empty means the failure came outside both phases,
    // for example while opening or committing the transaction.
    QString failedTable;
    bool parentPhase = false;
    // Counts the nested calls downwards to children and upwards to parents alike; kMaxDepth limits
    // it.
    int depth = 0;
    // Per table (upper-cased): its logical record and its key-field rows, asked once per call.
    QHash<QString, QString> logicalRecords;
    QHash<QString, RecordsetPtr> keyFields;
    // Field_Supp rows of deleted rows, per table; removed together before the commit (nothing
    // in the walk reads them).
    QHash<QString, QStringList> classified;
};

namespace {

const QString kAttachmentJoin = QStringLiteral("Certification-CertificationAttachment");

// Join names whose link column holds 0 for "no link"; such rows are no orphans.
QString ZeroLinkColumn(const QString& joinName)
{
    // The join name must match as a whole, ignoring case. For example, "txpower-requestedmodes"
    // gives PowerID, while an unlisted join gives an empty string, which OrphanCondition takes as
    // "no zero rule".
    if (joinName.compare(QLatin1String("StationReceiver-LinkEquipments"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("ReceiverID");
    if (joinName.compare(QLatin1String("StationAntenna-LinkEquipments"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("RxAntennaID");
    if (joinName.compare(QLatin1String("StationAntenna-Couplings"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("TxAntennaID");
    if (joinName.compare(QLatin1String("TxEmDes-RequestedModes"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("TxEmDesID");
    if (joinName.compare(QLatin1String("TxPower-RequestedModes"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("PowerID");
    return QString();
}

// The attachment store beside the database the connection names.
QString AttachmentFolderOf(const ConnectionPtr& connection, const QString& attachmentId)
{
    // An empty id would name the attachment store itself, so both callers test the id with
    // CascadePlainName before they ask for its path.
    return modAdoUtilities::DatabaseFolder(connection->ConnectionString()) + QStringLiteral("Attachments/") +
           attachmentId.trimmed();
}

bool SameDatabase(const ConnectionPtr& a, const ConnectionPtr& b)
{
    // Two connection objects count as the same database when their connection strings are equal.
    // The comparison is literal, so a differently written string is taken for another database; a
    // null connection matches nothing.
    return a && b && (a == b || a->ConnectionString() == b->ConnectionString());
}

// Level 64 is still walked and level 65 throws. The limit turns relations that lead back to
// themselves into an error instead of an endless recursion.
constexpr int kMaxDepth = 64;

}  // namespace

// Callers keep the returned reference while they recurse, and the recursion adds further tables to
// the map. The container must therefore leave its elements in place on insertion, and the relation
// cache must not be replaced during a walk.
const std::vector<clsDD_Dsp::CascadeRelation>& clsDD_Dsp::CascadeRelationsOf(const QString& table, bool children)
{
    // Read once per relation cache: a cleared cache (dictionary edited) is read again.
    const void* source = Cache(cRelations).get();
    if (source != m_cascadeSource) {
        // The column lists come from the dictionary too, so they are dropped together with the
        // relations; otherwise a select could still name columns from before the edit.
        m_cascadeRelations.clear();
        m_cascadeColumns.clear();
        m_cascadeSource = source;
    }
    // The prefix keeps both directions of a table apart in one map: "C:LOCATION" holds the
    // relations in which Location is the parent, "P:LOCATION" those in which it is the child.
    const QString key = (children ? QStringLiteral("C:") : QStringLiteral("P:")) + table.toUpper();
    auto it = m_cascadeRelations.find(key);
    if (it != m_cascadeRelations.end())
        return it->second;
    std::vector<CascadeRelation> list;
    RecordsetPtr rel = children ? GetChildRelations(table) : GetParentRelations(table);
    // A null recordset is an error, whereas an empty one is a valid answer: it gives an empty list
    // that is cached like the others, so a table without relations is not asked about again.
    if (!rel)
        throw VbError(VbError::InvalidCall, QStringLiteral("No relations for table ") + table + ".");
    for (; !ddrs::AtEnd(rel); ddrs::MoveNext(rel)) {
        CascadeRelation r;
        r.joinName = ddrs::Text(rel, QStringLiteral("JoinName")).trimmed();
        r.table1 = ddrs::Text(rel, QStringLiteral("Table1")).trimmed();
        r.table2 = ddrs::Text(rel, QStringLiteral("Table2")).trimmed();
        r.joinType = ddrs::Text(rel, QStringLiteral("JoinType")).trimmed();
        r.cascadeDelete = ddrs::Flag(rel, QStringLiteral("CascadeDelete"));
        r.blankOnDelete = ddrs::Flag(rel, QStringLiteral("BlankOnDelete"));
        r.parentDelete = ddrs::Flag(rel, QStringLiteral("ParentDelete"));
        ReadRelationFields(r);
        list.push_back(std::move(r));
    }
    ddrs::Close(rel);
    return m_cascadeRelations.emplace(key, std::move(list)).first->second;
}

// Each pair holds the column of table1, the parent side, first and the matching column of table2,
// the child side, second. A link over several columns gives several pairs, and the conditions
// built from them join all pairs with "and".
void clsDD_Dsp::ReadRelationFields(CascadeRelation& r)
{
    RecordsetPtr fields = GetRelationFields(r.joinName);
    if (!fields)
        throw VbError(VbError::InvalidCall, QStringLiteral("No fields for relation ") + r.joinName + ".");
    for (; !ddrs::AtEnd(fields); ddrs::MoveNext(fields))
        r.fields.emplace_back(ddrs::Text(fields, QStringLiteral("Field1")).trimmed(),
                              ddrs::Text(fields, QStringLiteral("Field2")).trimmed());
    ddrs::Close(fields);
}

// The result is false in each case, so a catch block can report and return in one statement. The
// given table is named only when the walk recorded none itself.
bool clsDD_Dsp::ReportCascadeFailure(const CascadeContext& ctx, const QString& table, const VbError& error,
                                     const QString& parentText, const QString& childText)
{
    const QString at = ctx.failedTable.isEmpty() ? table : ctx.failedTable;
    ShowError((ctx.parentPhase ? parentText : childText) + at + QStringLiteral(".\r\n\r\n") + error.Description());
    return false;
}

// Builds the select list for the rows the walk reads: key and link columns suffice to find
// dependants and to form the record's key. A table for which the dictionary names no columns is
// read with "*". The list is cached until CascadeRelationsOf sees a new relation cache.
QString clsDD_Dsp::CascadeColumnsOf(const QString& table)
{
    const QString key = table.toUpper();
    auto it = m_cascadeColumns.constFind(key);
    if (it != m_cascadeColumns.constEnd())
        return *it;
    QStringList columns;
    RecordsetPtr names = CopyOf(cKeyAndRelationNames, QStringLiteral("TableName = ") + ddtext::SqlLiteral(table));
    for (; !ddrs::AtEnd(names); ddrs::MoveNext(names)) {
        const QString name = ddrs::Text(names, QStringLiteral("FieldName")).trimmed();
        // A column can be part of the key and of several relations; it must stand in the select
        // list once.
        if (!columns.contains(name, Qt::CaseInsensitive))
            columns << name;
    }
    ddrs::Close(names);
    if (!columns.isEmpty() && table.compare(QLatin1String("CertificationAttachment"), Qt::CaseInsensitive) == 0)
        columns << QStringLiteral("FileName");
    // CascadeDeleteSingleRecord needs the layer name to find the map feature of a location. With
    // an empty list nothing is added, because "*" already brings the column along.
    if (!columns.isEmpty() && table.compare(QLatin1String("Location"), Qt::CaseInsensitive) == 0)
        columns << QStringLiteral("LayerName");
    // The ", " separator is relied on elsewhere: the parent query in CascadeDeleteRow splits the
    // list at it to put "t1." before each name.
    const QString list = columns.isEmpty() ? QStringLiteral("*") : columns.join(QStringLiteral(", "));
    m_cascadeColumns.insert(key, list);
    return list;
}

// ---- One row and its dependants ---------------------------------------------------------------

bool clsDD_Dsp::CascadeDeleteRecord(const QString& table, const RecordsetPtr& row, bool sameLogicalRecord,
                                    const QString& parentJoin)
{
    return CascadeDelete(table, row, false, sameLogicalRecord, parentJoin);
}

bool clsDD_Dsp::CascadeDeleteRecords(const QString& table, const RecordsetPtr& rows, bool sameLogicalRecord,
                                     const QString& parentJoin)
{
    // No rows means there is nothing to do and counts as success. CascadeDeleteRecord differs:
    // there a recordset without a current row is reported as a failure.
    return ddrs::AtEnd(rows) || CascadeDelete(table, rows, true, sameLogicalRecord, parentJoin);
}

// Starts at the current row of the recordset. With toTheEnd the remaining rows follow in the same
// transaction, so they are deleted together or not at all; without it the caller's recordset is
// not moved.
bool clsDD_Dsp::CascadeDelete(const QString& table, const RecordsetPtr& row, bool toTheEnd, bool sameLogicalRecord,
                              const QString& parentJoin)
{
    CascadeContext ctx;
    try {
        ctx.connection = ddrs::ActiveConnection(row);
        if (!ctx.connection || ddrs::AtEnd(row))
            throw VbError(3021, QStringLiteral("No row to delete."));
        // Declared inside the try block, so on an error the transaction object is destroyed before
        // the handler shows its message.
        CascadeTransaction transaction(ctx.connection);
        // The rows share one walk, so the dictionary is asked about each table once.
        do
            CascadeDeleteRow(ctx, table, row, sameLogicalRecord, parentJoin);
        while (toTheEnd && (ddrs::MoveNext(row), !ddrs::AtEnd(row)));
        for (auto it = ctx.classified.constBegin(); it != ctx.classified.constEnd(); ++it) {
            const QStringList& keys = it.value();
            // Keys go in groups of 200 to keep each statement short: 450 keys give three
            // statements with 200, 200 and 50 literals.
            for (qsizetype i = 0; i < keys.size(); i += 200) {
                QStringList literals;
                for (const QString& k : keys.mid(i, 200))
                    literals << ddtext::SqlLiteral(k);
                ddrs::Execute(ctx.connection, QStringLiteral("delete from Field_Supp where TableName = ") +
                                                  ddtext::SqlLiteral(it.key()) + QStringLiteral(" and SqlKey in (") +
                                                  literals.join(QStringLiteral(", ")) + QStringLiteral(")"));
            }
        }
        transaction.Commit();
    } catch (const VbError& e) {
        return ReportCascadeFailure(ctx, table, e, QStringLiteral("Error performing parent delete of table "),
                                    QStringLiteral("Error performing cascade delete of table "));
    }
    // Stands outside the try block because the rows are committed by now; a problem from here on
    // must not be reported as a failed cascade.
    CascadeFinish(ctx);
    return true;
}

// Deletes the dependants first, then the row, then those parents that have lost their last child.
// The parentJoin names the relation through which the walk came down; that parent is already being
// deleted and must not be started again from below.
void clsDD_Dsp::CascadeDeleteRow(CascadeContext& ctx, const QString& table, const RecordsetPtr& row,
                                 bool sameLogicalRecord, const QString& parentJoin)
{
    // Raised before the try blocks, so the calling level records its own table as the place of the
    // failure.
    if (++ctx.depth > kMaxDepth)
        throw VbError(VbError::InvalidCall, QStringLiteral("The relations of table ") + table + " form a loop.");
    auto recordOf = [&](const QString& t) {
        const QString key = t.toUpper();
        auto it = ctx.logicalRecords.constFind(key);
        if (it == ctx.logicalRecords.constEnd())
            it = ctx.logicalRecords.insert(key, TablenameToLogicalRecordName(t));
        return *it;
    };
    const QString logicalRecord = recordOf(table);
    const ConnectionPtr& conn = ctx.connection;
    // Children first (phase 1).
    try {
        for (const CascadeRelation& rel : CascadeRelationsOf(table, true)) {
            // A relation with neither flag is left alone: its child rows stay and keep their link
            // values.
            if (!rel.cascadeDelete && !rel.blankOnDelete)
                continue;
            if (sameLogicalRecord && recordOf(rel.table2) != logicalRecord)
                continue;
            QStringList match;
            // Takes the parent's value from the row and compares it with the child's column.
            // Fields (ID, ParentID) give "ParentID = " followed by the literal of the row's ID;
            // further pairs are added with "and".
            for (const auto& [f1, f2] : rel.fields)
                match << f2 + QStringLiteral(" = ") + ddtext::SqlLiteral(ddrs::Value(row, f1));
            const QString where = match.join(QStringLiteral(" and "));
            // Cascading wins when both flags are set, because blanking the link of a row that is
            // about to go would serve nothing.
            if (rel.cascadeDelete) {
                RecordsetPtr children = ddrs::OpenReadOnly(conn, QStringLiteral("select ") +
                                                                     CascadeColumnsOf(rel.table2) +
                                                                     QStringLiteral(" from ") + rel.table2 +
                                                                     QStringLiteral(" where ") + where);
                // Rows with nothing below them and no parent to take along go by one statement;
                // each still gets its event, classifications, files and map feature.
                bool leaf = true;
                for (const CascadeRelation& below : CascadeRelationsOf(rel.table2, true))
                    leaf = leaf && !below.cascadeDelete && !below.blankOnDelete;
                // The relation that led here does not count, as the walk skips it on the way up
                // anyway. Both loops ignore sameLogicalRecord, so a table may be walked row by row
                // although its relations are then skipped; that costs time but gives the same
                // result.
                for (const CascadeRelation& above : CascadeRelationsOf(rel.table2, false))
                    leaf = leaf && (!above.parentDelete || above.joinName == rel.joinName);
                for (; !ddrs::AtEnd(children); ddrs::MoveNext(children)) {
                    if (leaf)
                        CascadeDeleteSingleRecord(ctx, rel.table2, children, false);
                    else
                        CascadeDeleteRow(ctx, rel.table2, children, sameLogicalRecord, rel.joinName);
                }
                ddrs::Close(children);
                // Must follow the loop, which still reads the keys, attachment ids and layer names
                // of these rows. It uses the same condition as the select, so it removes the rows
                // that were just recorded.
                if (leaf)
                    ddrs::Execute(conn, QStringLiteral("delete from ") + rel.table2 + QStringLiteral(" where ") + where);
            } else {
                // The child row survives and loses only its link, so nothing below it needs a
                // visit.
                QStringList blanks;
                for (const auto& pair : rel.fields)
                    blanks << pair.second + QStringLiteral(" = NULL");
                ddrs::Execute(conn, QStringLiteral("update ") + rel.table2 + QStringLiteral(" set ") +
                                        blanks.join(QStringLiteral(", ")) + QStringLiteral(" where ") + where);
            }
        }
    } catch (const VbError&) {
        // The exception passes through every outer level on its way up. Only the innermost one
        // finds the name empty, so if A leads to B and B fails in one of its phases, the message
        // names B.
        if (ctx.failedTable.isEmpty()) {
            ctx.failedTable = table;
            ctx.parentPhase = false;
        }
        throw;
    }
    // The parents that lose their last child go after the row (phase 2).
    try {
        // The queries are built while the row's link values are at hand but run after the row is
        // deleted. Run earlier, they would find the row itself as a remaining child and no parent
        // would ever qualify.
        QList<std::pair<QString, QString>> parentQueries;   // table, query
        for (const CascadeRelation& rel : CascadeRelationsOf(table, false)) {
            if (!rel.parentDelete)
                continue;
            if (sameLogicalRecord && recordOf(rel.table1) != logicalRecord)
                continue;
            if (rel.joinName == parentJoin)
                continue;
            QStringList mine, link;
            for (const auto& [f1, f2] : rel.fields) {
                // The first condition picks the parent of this very row, the second ties the inner
                // select to that parent. If two children share a parent, deleting the first leaves
                // the parent in place, and deleting the second takes it along.
                mine << QStringLiteral("t1.") + f1 + QStringLiteral(" = ") + ddtext::SqlLiteral(ddrs::Value(row, f2));
                link << QStringLiteral("t1.") + f1 + QStringLiteral(" = t2.") + f2;
            }
            QString columns = CascadeColumnsOf(rel.table1);
            // Both tables may use the same column names, so the names are qualified: "ID,
            // LayerName" becomes "t1.ID, t1.LayerName".
            columns = columns == QLatin1String("*") ? QStringLiteral("t1.*")
                                                     : QStringLiteral("t1.") +
                                                           columns.split(QStringLiteral(", ")).join(QStringLiteral(", t1."));
            parentQueries.append({rel.table1, QStringLiteral("select ") + columns + QStringLiteral(" from ") +
                                                  rel.table1 + QStringLiteral(" t1 where ") +
                                                  mine.join(QStringLiteral(" and ")) +
                                                  QStringLiteral(" and not exists (select * from ") + table +
                                                  QStringLiteral(" t2 where ") + link.join(QStringLiteral(" and ")) +
                                                  QStringLiteral(")")});
        }
        CascadeDeleteSingleRecord(ctx, table, row);
        for (const auto& [parentTable, sql] : parentQueries) {
            RecordsetPtr parents = ddrs::OpenReadOnly(conn, sql);
            // An empty join name is passed because the walk reaches this row from below: all
            // parents of the parent have to be considered.
            for (; !ddrs::AtEnd(parents); ddrs::MoveNext(parents))
                CascadeDeleteRow(ctx, parentTable, parents, sameLogicalRecord, QString());
            ddrs::Close(parents);
        }
    } catch (const VbError&) {
        if (ctx.failedTable.isEmpty()) {
            ctx.failedTable = table;
            ctx.parentPhase = true;
        }
        throw;
    }
    // Reached only on success. After an exception the count stays raised, which does no harm
    // because the whole call ends and its context is discarded.
    --ctx.depth;
}

// Records what belongs to the row and, unless deleteRow is false, deletes it. With false the
// caller must remove the row itself afterwards, as the leaf branch of CascadeDeleteRow does.
void clsDD_Dsp::CascadeDeleteSingleRecord(CascadeContext& ctx, const QString& table, const RecordsetPtr& row,
                                          bool deleteRow)
{
    RecordsetPtr& keyFields = ctx.keyFields[table.toUpper()];
    if (!keyFields)
        keyFields = TableNameToKeyFields(table);
    // This text serves twice: as the where condition of the delete and as the SqlKey under which
    // the row's Field_Supp entries are found.
    const QString key = MakeSqlKeyGivenPrimaryKeys(row, keyFields);
    // Emitted while the row is still in its table, also for leaf rows that are deleted later by a
    // common statement.
    emit BeforeRecordDelete(table, key);
    ctx.classified[table] << key;
    if (table.compare(QLatin1String("CertificationAttachment"), Qt::CaseInsensitive) == 0) {
        // Only a plain folder name inside the attachment store is ever removed.
        const QString id = ddrs::Text(row, QStringLiteral("CertificationAttachmentID"));
        if (CascadePlainName(id))
            ctx.folders << AttachmentFolderOf(ctx.connection, id);
    }
    // Deleting locations through a connection to another database leaves the map alone. The field
    // test is needed because the top recordset comes from the caller and may lack LayerName.
    if (table.compare(QLatin1String("Location"), Qt::CaseInsensitive) == 0 && SameDatabase(ctx.connection, m_data) &&
        ddrs::HasField(row, QStringLiteral("LayerName"))) {
        const QString layer = ddrs::Text(row, QStringLiteral("LayerName")).trimmed();
        if (CascadePlainName(layer))
            ctx.mapFeatures.append({layer, CLng(ddrs::Value(row, QStringLiteral("LocationID")))});
    }
    if (deleteRow)
        ddrs::Execute(ctx.connection, QStringLiteral("delete from ") + table + QStringLiteral(" where ") + key);
}

// Called after the deletes succeeded. The lists are copied into the callback because the context
// is a local of the caller and may no longer exist when the commit comes.
void clsDD_Dsp::CascadeFinish(CascadeContext& ctx)
{
    if (ctx.folders.isEmpty() && ctx.mapFeatures.isEmpty())
        return;
    // A caller's own transaction may still roll the rows back: files and features wait for the
    // outermost commit, and are kept when it never comes.
    ctx.connection->AfterCommit([self = QPointer<clsDD_Dsp>(this), folders = ctx.folders,
                                 features = ctx.mapFeatures] {
        // Runs possibly long after the delete, when the dictionary object may be gone. The folders
        // are removed even then; the message and the map features need the living object.
        QStringList kept;
        for (const QString& folder : folders) {
            QString error;
            if (!LinkSafeFiles::RemoveFolder(folder, error))  // a linked folder is left alone
                kept << error;
        }
        // The records are gone as asked: the files left behind are a note on that work.
        if (self && !kept.isEmpty())
            Dialogs().MsgBox(QStringLiteral("The attached files of the deleted records could not all be removed.") +
                                 QStringLiteral("\r\n\r\n") + kept.join(QStringLiteral("\r\n")),
                             vbExclamation | vbWorkDoneNote, clsDD_Dsp::MessageTitle());
        // The pointer is tested anew after the message box, since events handled in the meantime
        // may have destroyed the object. Without map geometry there are no features to remove.
        if (!self || !self->m_mapGeometry)
            return;
        for (const auto& [layer, id] : features) {
            // Each feature has its own try block, so one layer that fails does not keep the
            // remaining features from being deleted.
            try {
                self->m_mapGeometry->DeleteGeometry(layer, id);
            } catch (const VbError&) {
                // The rows are gone; a layer that cannot be written keeps a stray feature.
            }
        }
    });
}

// ---- Whole logical records ------------------------------------------------------------------

void clsDD_Dsp::DeleteLogicalRecord(const QString& logicalRecord, const QString& sqlKey,
                                    const ConnectionPtr& connection)
{
    const QString table = LogicalRecordToBaseTablename(logicalRecord);
    if (table.isEmpty())
        throw VbError(VbError::InvalidCall, QStringLiteral("No top table for logical record ") + logicalRecord + ".");
    // The versioned key condition selects the row in the select and the delete, and its text is
    // also the value looked up in LogicalRecordSqlKey.
    const QString condition = VersionKeyCondition(table, sqlKey, connection);
    // Emitted before the transaction opens, so what a handler writes is not covered by this call's
    // own transaction.
    emit BeforeRecordDelete(table, sqlKey);
    CascadeContext ctx;
    ctx.connection = connection;
    {
        // Unlike the cascade calls, this one shows no message: a VbError leaves the method, and
        // CascadeFinish is then not reached, so the map feature stays.
        CascadeTransaction transaction(connection);
        if (table.compare(QLatin1String("Location"), Qt::CaseInsensitive) == 0 && SameDatabase(connection, m_data)) {
            // The layer name has to be read before the delete, because afterwards nothing links
            // the location to its feature.
            RecordsetPtr row = ddrs::OpenReadOnly(connection, QStringLiteral("select LocationID, LayerName from "
                                                                             "Location where ") + condition);
            if (!ddrs::AtEnd(row)) {
                const QString layer = ddrs::Text(row, QStringLiteral("LayerName")).trimmed();
                if (CascadePlainName(layer))
                    ctx.mapFeatures.append({layer, CLng(ddrs::Value(row, QStringLiteral("LocationID")))});
            }
            ddrs::Close(row);
        }
        ddrs::Execute(connection, QStringLiteral("delete from ") + table + QStringLiteral(" where ") + condition);
        ddrs::Execute(connection, QStringLiteral("delete from Field_Supp where LogicalRecordSqlKey = ") +
                                      ddtext::SqlLiteral(condition));
        transaction.Commit();
    }
    CascadeFinish(ctx);
}

namespace {

// The child rows (named `child`) whose link finds no row of the parent table.
QString NoParentRow(const std::vector<std::pair<QString, QString>>& fields, const QString& parent, const QString& child)
{
    QStringList link;
    for (const auto& [f1, f2] : fields)
        link << QStringLiteral("t1.") + f1 + QStringLiteral(" = ") + child + QStringLiteral(".") + f2;
    return QStringLiteral("not exists (select * from ") + parent + QStringLiteral(" t1 where ") +
           link.join(QStringLiteral(" and ")) + QStringLiteral(")");
}

}  // namespace

// With an empty parent table the search for a parent is dropped, and an empty result then means
// that all child rows are orphans. For StationAntenna-Couplings and child Couplings the condition
// starts with "Couplings.TxAntennaID <> 0"; the "not exists" part follows only if the parent has
// rows. NULL links are spared as well, since NULL <> 0 is not true.
QString clsDD_Dsp::OrphanCondition(const CascadeRelation& relation, const QString& parent, const QString& child,
                                   bool parentEmpty)
{
    QString where = parentEmpty ? QString() : NoParentRow(relation.fields, parent, child);
    const QString zero = ZeroLinkColumn(relation.joinName);
    if (!zero.isEmpty())
        where = child + "." + zero + QStringLiteral(" <> 0") + (where.isEmpty() ? QString() : QStringLiteral(" and ")) + where;
    return where;
}

QString clsDD_Dsp::CleanupOrphanCondition(const QString& parentTable, const QString& joinName, const QString& child)
{
    // Passes false for the empty table, so a match always yields a condition. An empty result
    // therefore means that the parent has no cascading relation of that name, and must not be read
    // as "all rows".
    for (const CascadeRelation& rel : CascadeRelationsOf(parentTable, true))
        if (rel.cascadeDelete && rel.joinName.compare(joinName, Qt::CaseInsensitive) == 0)
            return OrphanCondition(rel, parentTable, child, false);
    return QString();
}

// True for a parent row that no row of the table refers to. Parent P and table C with fields (ID,
// ParentID) give "not exists (select * from C t2 where P.ID = t2.ParentID)".
QString clsDD_Dsp::ChildlessCondition(const CascadeRelation& relation, const QString& table, const QString& parent)
{
    QStringList link;
    for (const auto& [f1, f2] : relation.fields)
        link << parent + QStringLiteral(".") + f1 + QStringLiteral(" = t2.") + f2;
    return QStringLiteral("not exists (select * from ") + table + QStringLiteral(" t2 where ") +
           link.join(QStringLiteral(" and ")) + QStringLiteral(")");
}

QList<clsDD_Dsp::ChildlessRule> clsDD_Dsp::CleanupChildlessConditions(const QString& table, const QString& viaJoin,
                                                                      const QString& parent)
{
    QList<ChildlessRule> rules;
    for (const CascadeRelation& rel : CascadeRelationsOf(table, false))
        if (rel.parentDelete && rel.joinName != viaJoin && !rel.fields.empty())
            rules.append({rel.table1, rel.joinName, ChildlessCondition(rel, table, parent)});
    return rules;
}

// An empty table name starts the sweep at the top table of the logical record. All levels share
// one transaction, so an error anywhere undoes the whole sweep.
bool clsDD_Dsp::CleanupOrphansAndBrokenLinks(const QString& logicalRecord, const ConnectionPtr& connection,
                                             bool sameLogicalRecord, const QString& table, const QString& parentJoin)
{
    CascadeContext ctx;
    ctx.connection = connection;
    try {
        CascadeTransaction transaction(connection);
        CascadeCleanup(ctx, logicalRecord, connection, sameLogicalRecord, table, parentJoin);
        transaction.Commit();
    } catch (const VbError& e) {
        return ReportCascadeFailure(ctx, table, e, QStringLiteral("Error performing parent cleanup at table "),
                                    QStringLiteral("Error performing orphan cleanup at table "));
    }
    CascadeFinish(ctx);
    return true;
}

// Works with statements on whole sets instead of row by row, so no BeforeRecordDelete is emitted
// for the rows it removes. It first sweeps down through the children, then up through the parents
// left childless.
void clsDD_Dsp::CascadeCleanup(CascadeContext& ctx, const QString& logicalRecord, const ConnectionPtr& connection,
                               bool sameLogicalRecord, const QString& tableName, const QString& parentJoin)
{
    const QString table = tableName.isEmpty() ? LogicalRecordToBaseTablename(logicalRecord) : tableName;
    // A table without rows leaves every row that refers to it an orphan: those go whole, without a
    // search for their parent row each (an import that skips every record empties its tables so).
    // Asked when a relation needs it; rows are only deleted here, so an empty table stays empty.
    std::optional<bool> empty;
    const auto tableEmpty = [&] {
        if (!empty)
            empty = !ddrs::Exists(connection, QStringLiteral("select * from ") + table);
        return *empty;
    };
    if (++ctx.depth > kMaxDepth)
        throw VbError(VbError::InvalidCall, QStringLiteral("The relations of table ") + table + " form a loop.");
    try {
        if (table.isEmpty())
            throw VbError(VbError::InvalidCall, QStringLiteral("No top table for logical record ") + logicalRecord + ".");
        for (const CascadeRelation& rel : CascadeRelationsOf(table, true)) {
            if (!rel.cascadeDelete && !rel.blankOnDelete)
                continue;
            const QString child = rel.table2;
            if (sameLogicalRecord && TablenameToLogicalRecordName(child) != logicalRecord)
                continue;
            // Only the link columns are cleared here. No child row disappears, so this relation
            // needs no sweep further down.
            if (!rel.cascadeDelete) {
                const QString orphan = NoParentRow(rel.fields, table, child);
                QStringList blanks;
                for (const auto& pair : rel.fields)
                    blanks << pair.second + QStringLiteral(" = NULL");
                ddrs::Execute(connection, QStringLiteral("update ") + child + QStringLiteral(" set ") +
                                              blanks.join(QStringLiteral(", ")) + QStringLiteral(" where ") + orphan);
                continue;
            }
            QString where = OrphanCondition(rel, table, child, tableEmpty());
            if (!where.isEmpty())
                where = QStringLiteral(" where ") + where;
            if (rel.joinName.compare(kAttachmentJoin, Qt::CaseInsensitive) == 0) {
                // The ids must be collected before the delete that follows, with the same
                // condition, or the folders of the removed attachments could no longer be named.
                RecordsetPtr gone = ddrs::OpenReadOnly(connection, QStringLiteral("select CertificationAttachmentID from ") +
                                                                       child + where);
                for (; !ddrs::AtEnd(gone); ddrs::MoveNext(gone)) {
                    const QString id = ddrs::Text(gone, QStringLiteral("CertificationAttachmentID"));
                    if (CascadePlainName(id))
                        ctx.folders << AttachmentFolderOf(connection, id);
                }
                ddrs::Close(gone);
            }
            ddrs::Execute(connection, QStringLiteral("delete from ") + child + where);
            // Rows deleted from the child may leave orphans one level further down. The call is
            // made even if nothing was deleted, so older orphans below are found as well. The join
            // name keeps the sweep from climbing straight back to this table.
            CascadeCleanup(ctx, TablenameToLogicalRecordName(child), connection, sameLogicalRecord, child,
                           rel.joinName);
        }
    } catch (const VbError&) {
        if (ctx.failedTable.isEmpty()) {
            ctx.failedTable = table;
            ctx.parentPhase = false;
        }
        throw;
    }
    try {
        struct Kept {
            QString table, join, statement;
        };
        QList<Kept> kept;
        for (const CascadeRelation& rel : CascadeRelationsOf(table, false)) {
            if (!rel.parentDelete)
                continue;
            if (sameLogicalRecord && TablenameToLogicalRecordName(rel.table1) != logicalRecord)
                continue;
            if (rel.joinName == parentJoin)
                continue;
            // If this table is empty, no parent can have a child in it, so all rows of the parent
            // table go without a search.
            kept.append({rel.table1, rel.joinName,
                         tableEmpty() ? QStringLiteral("delete from ") + rel.table1
                                     : QStringLiteral("delete from ") + rel.table1 + QStringLiteral(" where ") +
                                           ChildlessCondition(rel, table, rel.table1)});
        }
        for (const Kept& k : kept) {
            ddrs::Execute(connection, k.statement);
            // The deleted parents may have had children in other tables and parents of their own,
            // so their table gets a full sweep before the next statement runs.
            CascadeCleanup(ctx, logicalRecord, connection, sameLogicalRecord, k.table, k.join);
        }
    } catch (const VbError&) {
        if (ctx.failedTable.isEmpty()) {
            ctx.failedTable = table;
            ctx.parentPhase = true;
        }
        throw;
    }
    --ctx.depth;
}
