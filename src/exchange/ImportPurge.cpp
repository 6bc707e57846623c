/*
 * Replaces all records of one kind, and of the kinds below it, by those of the import file.
 * ImportPurgeReplace stages the archive's files and plans the locations on the import connection,
 * then attaches the import database to the data connection and does the purge and the copy in one
 * transaction. The plan leaves its results in members (replaced, kept and redirected locations),
 * which the steps inside the transaction and the map purge after it read, so planning has to come
 * first. References from tables outside the purge are noted before the rows go and set again once
 * the new ones are in. A failure rolls back, undoes placed attachments and is shown to the user.
 */
#include "exchange/ImportPurge.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "exchange/ExchangeText.h"
#include "exchange/ImportAttachments.h"
#include "exchange/ImportIcons.h"
#include "map/modRuroDozUtilities.h"
#include "platform/db/Connection.h"
#include "platform/db/Enums.h"
#include "platform/db/Recordset.h"
#include "platform/zip/ZipArchive.h"
#include "shared/AttachmentSwap.h"
#include "shared/DialogService.h"
#include "shared/LinkSafeFiles.h"
#include "shared/clsWaitWindow.h"
#include "shared/modAdoUtilities.h"

#include <QDir>
#include <QHash>
#include <QSet>

#include <limits>
#include <stdexcept>

namespace {

const QString kPurgeAlias = QStringLiteral("ImportFile");

QString PurgeLit(const QString& text)
{
    return clsDD_Dsp::SqlLiteral(Variant(text));
}

// The map-layer purge after the commit, through a table of the LocationIDs on the connection.
void PurgeMapFeatures(const ConnectionPtr& data, const QList<qint32>& ids, bool keepListed)
{
    // The ids travel in a temporary table, which only this connection sees, because the map
    // functions take the name of a table. One left by an earlier call is dropped first, or the
    // create would fail.
    const QString table = QStringLiteral("Tmp_PurgeMapIds");
    try {
        data->ExecuteNative(QStringLiteral("DROP TABLE IF EXISTS temp.") + table);
        data->ExecuteNative(QStringLiteral("CREATE TEMP TABLE ") + table + QStringLiteral(" (LocationID INTEGER)"));
        // Up to 500 ids go into one statement: 1200 ids make three inserts of 500, 500 and 200.
        // With no ids the table stays empty, which with keepListed means that no location is to
        // keep its features.
        for (qsizetype at = 0; at < ids.size(); at += 500) {
            QStringList values;
            for (qsizetype i = at; i < std::min(ids.size(), at + 500); ++i)
                values << QLatin1Char('(') + QString::number(ids[i]) + QLatin1Char(')');
            data->ExecuteNative(QStringLiteral("INSERT INTO temp.") + table + QStringLiteral(" VALUES ") +
                                values.join(QLatin1Char(',')));
        }
    } catch (const std::exception&) {
        return;  // no list, no purge: the start-up map check finds the features left over
    }
    // Reached only with a complete list. With a partly filled one, the keepListed branch would
    // take the features of locations that stay.
    if (keepListed)
        modRuroDozUtilities::DeleteGeometriesNotListedInTempTable(data, table);
    else
        modRuroDozUtilities::DeleteGeometriesListedInTempTable(data, table);
    try {
        data->ExecuteNative(QStringLiteral("DROP TABLE IF EXISTS temp.") + table);
    } catch (const std::exception&) {
        // the table is private to the connection and goes with it
    }
}

// A location's identity for matching: all four parts must be present.
QString LocationMatchKey(const RecordsetPtr& rs)
{
    QStringList parts;
    for (const char* field : {"StateCountry", "City", "Approved", "Timestamp"}) {
        const Variant v = ddrs::Value(rs, QLatin1String(field));
        // One missing part gives an empty key, which the callers treat as matching nothing;
        // otherwise two incomplete locations would pass for the same one.
        if (IsNull(v) || IsEmpty(v))
            return QString();
        // Texts are compared without regard to case, so "Reno" and "RENO" match; a date goes in as
        // its text.
        parts << (v.typeId() == QMetaType::QDateTime ? DateToText(CDate(v)) : CStr(v).toCaseFolded());
    }
    // The zero character between the parts keeps them apart: "ab" and "c" do not give the same key
    // as "a" and "bc".
    return parts.join(QChar(0));
}

}  // namespace

ImportPurge::ImportPurge(clsDD_Dsp& dd, ConnectionPtr data, ConnectionPtr import, const QString& importPath,
                         const QString& dataFolder, const QString& stagingFolder)
    : m_dd(dd), m_data(std::move(data)), m_import(std::move(import)), m_importPath(importPath),
      m_dataFolder(dataFolder), m_staging(stagingFolder)
{
}

ImportPurge::~ImportPurge() = default;

void ImportPurge::progressOpen(int steps, const QString& text)
{
    // Any window still standing is closed first, so there is one at a time, also when a step opens
    // its own before the last one ended. With progress switched off no window is made, and the
    // step and close calls then do nothing.
    progressClose();
    if (!m_showProgress)
        return;
    m_progress = std::make_unique<clsWaitWindow>();
    m_progress->CancelButtonVisible(false);
    // A kind without tables gives zero steps, so the range is held to at least one.
    m_progress->CreateWaitWindow(1, std::max(steps, 1), text, QString(), QString());
}

void ImportPurge::progressStep(int step)
{
    if (m_progress)
        m_progress->UpdateWaitWindow(step);
}

void ImportPurge::progressClose()
{
    if (m_progress)
        m_progress->CloseWaitWindow();
    m_progress.reset();
}

QStringList ImportPurge::ownTables(const QString& kind)
{
    QStringList tables;
    RecordsetPtr rs = m_dd.GetAllLogicalRecordTableNames();
    // A row of the list names a kind and a next kind; only rows where both are this kind give its
    // own tables, the others lead to kinds below it. A table listed twice, in whatever case, is
    // taken once, or it would be purged and copied twice.
    for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs))
        if (ddrs::Text(rs, QStringLiteral("LogicalRecordName")) == kind &&
            ddrs::Text(rs, QStringLiteral("NextLogicalRecordName")) == kind) {
            const QString table = ddrs::Text(rs, QStringLiteral("TableName"));
            if (!table.isEmpty() && !tables.contains(table, Qt::CaseInsensitive))
                tables << table;
        }
    ddrs::Close(rs);
    return tables;
}

void ImportPurge::copyTables(const QStringList& tables)
{
    int done = 0;
    for (const QString& table : tables) {
        // The old rows go before the new ones come, so that equal keys do not collide. The rows of
        // Field_Supp belonging to this table are exchanged with it, picked by TableName, and those
        // of other tables stay. The copy takes all columns by position, so both databases must
        // have the same table layout. All of it relies on the import file being attached under
        // kPurgeAlias.
        ddrs::Execute(m_data, QStringLiteral("delete from ") + table);
        ddrs::Execute(m_data, QStringLiteral("delete from Field_Supp where TableName = ") + PurgeLit(table));
        ddrs::Execute(m_data, QStringLiteral("insert into ") + table + QStringLiteral(" select * from ") + kPurgeAlias +
                                  QLatin1Char('.') + table);
        ddrs::Execute(m_data, QStringLiteral("insert into Field_Supp select * from ") + kPurgeAlias +
                                  QStringLiteral(".Field_Supp where TableName = ") + PurgeLit(table));
        progressStep(++done);
    }
}

void ImportPurge::renumberImported(const QSet<qint32>& taken, qint32 above)
{
    // On the import connection, before the data database's transaction holds the import file
    // attached (a write through another connection would wait for that lock for ever).
    qint32 maxKey = std::max(above, qint32(CLng(ddrs::Scalar(m_import, QStringLiteral("select Nz(max(LocationID), 0) "
                                                                                       "from Location")))));
    // The clashing keys are collected in full before any is changed, because the updates below
    // write to the table this recordset reads.
    QList<qint32> clashing;
    RecordsetPtr rs = ddrs::OpenReadOnly(m_import, QStringLiteral("select LocationID from Location order by LocationID"));
    for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs)) {
        const qint32 id = CLng(ddrs::Value(rs, QStringLiteral("LocationID")));
        if (taken.contains(id))
            clashing << id;
    }
    ddrs::Close(rs);
    // The room is counted before any key moves: the moved keys, and the counter above them,
    // stay below the largest whole number a key holds.
    if (!clashing.isEmpty() && qint64(maxKey) + clashing.size() >= std::numeric_limits<qint32>::max())
        throw std::runtime_error(QStringLiteral("The import file is refused: %1 of its locations hold keys the data "
                                                "database's locations hold, and moving them above the highest key "
                                                "(%2) would pass 2147483646, leaving the key counter no room.")
                                     .arg(clashing.size())
                                     .arg(maxKey)
                                     .toStdString());
    // New keys start above both the highest staying key and the highest imported one, so a moved
    // key hits neither. With 5 and 9 staying and 5 and 7 imported, maxKey is 9 and the imported 5
    // becomes 10, while 7 keeps its number.
    for (const qint32 old : std::as_const(clashing)) {
        const qint32 fresh = ++maxKey;
        // Field_Supp holds the key as text, such as "LocationID = 5", in two columns, so it is
        // rewritten here by comparing the whole text; the cascade below is given the numeric key.
        for (const char* column : {"LogicalRecordSqlKey", "SqlKey"})
            ddrs::Execute(m_import, QStringLiteral("update Field_Supp set ") + QLatin1String(column) + QStringLiteral(" = ") +
                                        PurgeLit(QStringLiteral("LocationID = %1").arg(fresh)) + QStringLiteral(" where ") +
                                        QLatin1String(column) + QStringLiteral(" = ") +
                                        PurgeLit(QStringLiteral("LocationID = %1").arg(old)));
        if (!m_dd.CascadeModify(QStringLiteral("Location"), QStringLiteral("LocationID"), Variant(old), Variant(fresh),
                                m_import, QString()))
            throw std::runtime_error("A location of the import file could not be renumbered.");
    }
}

void ImportPurge::planCertificationLocations()
{
    // Existing locations that an imported one matches exactly are replaced by it; the others
    // stay, and an imported key that one of them holds moves above both databases' keys.
    QSet<QString> imported;
    RecordsetPtr rs = ddrs::OpenReadOnly(m_import, QStringLiteral("select * from Location"));
    for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs)) {
        // Incomplete imported locations are left out of the set, so an existing location whose own
        // key is empty finds no match and stays.
        const QString key = LocationMatchKey(rs);
        if (!key.isEmpty())
            imported.insert(key);
    }
    ddrs::Close(rs);
    QSet<qint32> remaining;
    qint32 maxKey = 0;
    rs = ddrs::OpenReadOnly(m_data, QStringLiteral("select * from Location"));
    m_heldLocations = 0;
    for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs)) {
        ++m_heldLocations;
        const qint32 id = CLng(ddrs::Value(rs, QStringLiteral("LocationID")));
        // A replaced location's key counts as free, since its row goes before the imported rows
        // come in; only staying keys can clash and go into remaining.
        if (imported.contains(LocationMatchKey(rs))) {
            m_replaced << id;
        } else {
            remaining.insert(id);
            maxKey = std::max(maxKey, id);
        }
    }
    ddrs::Close(rs);
    // Here the list names the features to remove, in contrast to planLocationRoad, where it names
    // those to keep.
    m_mapLocationIds = m_replaced;
    renumberImported(remaining, maxKey);
}

void ImportPurge::certificationLocations()
{
    // The replaced rows go before the insert, because an imported location may carry the very key
    // of one of them. The imported keys were already moved clear of the staying ones by
    // planCertificationLocations.
    for (const qint32 id : std::as_const(m_replaced)) {
        ddrs::Execute(m_data, QStringLiteral("delete from Field_Supp where LogicalRecordSqlKey = ") +
                                  PurgeLit(QStringLiteral("LocationID = %1").arg(id)));
        ddrs::Execute(m_data, QStringLiteral("delete from Location where LocationID = %1").arg(id));
    }
    progressStep(4);
    ddrs::Execute(m_data, QStringLiteral("insert into Location select * from ") + kPurgeAlias + QStringLiteral(".Location"));
    ddrs::Execute(m_data, QStringLiteral("insert into Field_Supp select * from ") + kPurgeAlias +
                              QStringLiteral(".Field_Supp where TableName in ('Location')"));
    progressStep(5);
    progressClose();
}

void ImportPurge::planLocationRoad()
{
    // A location is in use when a row of StageLocation or StationLocation names it. Use decides
    // its fate: used without a match it is kept, used with a match it is replaced and its
    // references are redirected, and unused it is dropped.
    QSet<qint32> used;
    for (const char* table : {"StageLocation", "StationLocation"}) {
        RecordsetPtr rs = ddrs::OpenReadOnly(m_data, QStringLiteral("select distinct LocationID from ") + QLatin1String(table));
        for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs))
            if (!IsNull(ddrs::Value(rs, QStringLiteral("LocationID"))))
                used.insert(CLng(ddrs::Value(rs, QStringLiteral("LocationID"))));
        ddrs::Close(rs);
    }
    // The used locations, each with its match key; those without a match are kept.
    QHash<qint32, QString> usedKeys;
    QSet<QString> importedKeys;
    RecordsetPtr rs = ddrs::OpenReadOnly(m_import, QStringLiteral("select * from Location"));
    for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs))
        importedKeys.insert(LocationMatchKey(rs));
    ddrs::Close(rs);
    // The empty key of incomplete imported locations is taken out again. Left in, it would match
    // every incomplete location of the data database, and used ones would be replaced by an
    // unrelated record.
    importedKeys.remove(QString());
    rs = ddrs::OpenReadOnly(m_data, QStringLiteral("select * from Location"));
    m_heldLocations = 0;
    for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs)) {
        ++m_heldLocations;
        const qint32 id = CLng(ddrs::Value(rs, QStringLiteral("LocationID")));
        const QString key = LocationMatchKey(rs);
        if (used.contains(id) && !importedKeys.contains(key))
            m_kept.insert(id);
        else if (used.contains(id))
            usedKeys.insert(id, key);
    }
    ddrs::Close(rs);
    qint32 keptMax = 0;
    for (const qint32 id : std::as_const(m_kept))
        keptMax = std::max(keptMax, id);
    // The map list now names what stays: after the commit, the features of all locations not in it
    // go. That holds for an empty list too.
    m_mapKeepListed = true;
    m_mapLocationIds = QList<qint32>(m_kept.cbegin(), m_kept.cend());
    // Only the kept locations block an imported key; all others are deleted before the copy. This
    // must come before the lookup below, which reads the imported keys as they finally stand.
    renumberImported(m_kept, keptMax);
    // Where the references of each replaced location go: the key of its imported match.
    QHash<QString, qint32> importedByKey;
    rs = ddrs::OpenReadOnly(m_import, QStringLiteral("select * from Location order by LocationID"));
    for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs)) {
        const QString key = LocationMatchKey(rs);
        // If several imported locations share a match key, the one with the lowest LocationID gets
        // the references, as the rows come in key order.
        if (!key.isEmpty() && !importedByKey.contains(key))
            importedByKey.insert(key, CLng(ddrs::Value(rs, QStringLiteral("LocationID"))));
    }
    ddrs::Close(rs);
    // Each lookup finds a key, because usedKeys holds only locations whose match key was among the
    // imported ones.
    for (auto it = usedKeys.cbegin(); it != usedKeys.cend(); ++it)
        m_redirect.insert(it.key(), importedByKey.value(it.value()));
}

void ImportPurge::locationRoad()
{
    // Each reference moves once, by its value before the move.
    for (const char* table : {"StageLocation", "StationLocation"}) {
        // The walk goes row by row because a new key may also be the old key of another replaced
        // location. With 3 going to 8 and 8 going to 12, one update statement per pair could carry
        // a row from 3 by way of 8 to 12.
        RecordsetPtr links = ddrs::Open(m_data, QStringLiteral("select * from ") + QLatin1String(table),
                                        db::adOpenKeyset, db::adLockOptimistic);
        for (; !ddrs::AtEnd(links); ddrs::MoveNext(links)) {
            const Variant v = ddrs::Value(links, QStringLiteral("LocationID"));
            if (IsNull(v) || !m_redirect.contains(CLng(v)))
                continue;
            ddrs::Assign(ddrs::FieldOf(links, QStringLiteral("LocationID")), Variant(m_redirect.value(CLng(v))));
            links->Update();
        }
        ddrs::Close(links);
    }
    progressStep(7);
    // Every location not kept goes, with its classification rows.
    RecordsetPtr all = ddrs::OpenReadOnly(m_data, QStringLiteral("select LocationID from Location"));
    QList<qint32> gone;
    for (; !ddrs::AtEnd(all); ddrs::MoveNext(all)) {
        const qint32 id = CLng(ddrs::Value(all, QStringLiteral("LocationID")));
        if (!m_kept.contains(id))
            gone << id;
    }
    ddrs::Close(all);
    for (const qint32 id : std::as_const(gone)) {
        ddrs::Execute(m_data, QStringLiteral("delete from Field_Supp where LogicalRecordSqlKey = ") +
                                  PurgeLit(QStringLiteral("LocationID = %1").arg(id)));
        ddrs::Execute(m_data, QStringLiteral("delete from Location where LocationID = %1").arg(id));
    }
    progressStep(8);
    // The imported rows come in last, when the only keys left in the table are the kept ones,
    // which renumberImported has cleared of clashes.
    ddrs::Execute(m_data, QStringLiteral("insert into Location select * from ") + kPurgeAlias + QStringLiteral(".Location"));
    ddrs::Execute(m_data, QStringLiteral("insert into Field_Supp select * from ") + kPurgeAlias + QStringLiteral(".Field_Supp"));
    progressStep(9);
    progressClose();
}

QList<ImportPurge::OutsideLink> ImportPurge::noteOutsideLinks(const QStringList& kinds)
{
    // The tables of all purged kinds are collected before any relation is looked at, so that a
    // link between two purged kinds does not count as outside, whichever of them comes first. Rows
    // of those tables are exchanged as a whole and bring their own references.
    QStringList purged;
    for (const QString& kind : kinds)
        purged << ownTables(kind);
    QList<OutsideLink> links;
    for (const QString& kind : kinds) {
        if (kind == QLatin1String("Location"))
            continue;   // the locations' roads keep or redirect their references themselves
        const QString top = m_dd.LogicalRecordToBaseTablename(kind);
        if (top.isEmpty())
            continue;
        RecordsetPtr relations = m_dd.GetChildRelations(top);
        QList<std::tuple<QString, QString, bool>> outside;   // join name, child table, cascade
        for (; relations && !ddrs::AtEnd(relations); ddrs::MoveNext(relations)) {
            const QString child = ddrs::Text(relations, QStringLiteral("Table2"));
            // A relation is followed only if it is one-to-many, its child table is not purged
            // itself, and the dictionary says what a deleted parent means for the child: delete it
            // too or blank the field. References under other relations are left as they are.
            const bool cascade = CBool(ddrs::Value(relations, QStringLiteral("CascadeDelete")));
            if (purged.contains(child, Qt::CaseInsensitive) ||
                ddrs::Text(relations, QStringLiteral("JoinType")) != QLatin1String("One-to-many") ||
                !(cascade || CBool(ddrs::Value(relations, QStringLiteral("BlankOnDelete")))))
                continue;
            outside.append({ddrs::Text(relations, QStringLiteral("JoinName")), child, cascade});
        }
        ddrs::Close(relations);
        for (const auto& [join, child, cascade] : outside) {
            RecordsetPtr fields = m_dd.GetRelationFields(join);
            if (!fields || ddrs::AtEnd(fields))
                continue;
            // One link object is filled for the relation and then reused: each row sets only
            // rowKey and sqlId before a copy goes into the list. Only the first field pair of the
            // relation is read.
            OutsideLink link;
            link.kind = kind;
            link.table = child;
            link.field = ddrs::Text(fields, QStringLiteral("Field2"));
            link.table1 = top;
            link.field1 = ddrs::Text(fields, QStringLiteral("Field1"));
            link.cascadeDelete = cascade;
            ddrs::Close(fields);
            RecordsetPtr rows = ddrs::OpenReadOnly(m_data, QStringLiteral("select * from ") + child +
                                                               QStringLiteral(" where not IsNull(") + link.field +
                                                               QLatin1Char(')'));
            for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
                RecordsetPtr named = ddrs::OpenReadOnly(
                    m_data, QStringLiteral("select * from ") + top + QStringLiteral(" where ") + link.field1 +
                                QStringLiteral(" = ") + clsDD_Dsp::SqlLiteral(ddrs::Value(rows, link.field)));
                // A reference whose record does not exist even now is not noted, so the purge
                // leaves it unchanged.
                if (!ddrs::AtEnd(named)) {
                    link.rowKey = m_dd.MakeSqlKey(child, rows);
                    // The record is remembered by its SqlId rather than its key value, because the
                    // imported record that takes its place may have another key.
                    // followOutsideLinks uses this text as a where condition.
                    link.sqlId = m_dd.MakeLogicalRecordSqlId(kind, named);
                    links << link;
                }
                ddrs::Close(named);
            }
            ddrs::Close(rows);
        }
    }
    return links;
}

void ImportPurge::followOutsideLinks(const QList<OutsideLink>& links)
{
    for (const OutsideLink& link : links) {
        // The same condition that described the old record is now asked of the new rows. If one
        // answers, its present key goes into the referring row; if the old key was 12 and the
        // imported record has 40, the row changes from 12 to 40.
        const Variant now = ddrs::Scalar(m_data, QStringLiteral("select ") + link.field1 + QStringLiteral(" from ") +
                                                     link.table1 + QStringLiteral(" where ") + link.sqlId);
        if (!IsNull(now) && !IsEmpty(now)) {
            ddrs::Execute(m_data, QStringLiteral("update ") + link.table + QStringLiteral(" set ") + link.field +
                                      QStringLiteral(" = ") + clsDD_Dsp::SqlLiteral(now) + QStringLiteral(" where ") +
                                      link.rowKey);
        } else if (link.cascadeDelete) {
            RecordsetPtr row = ddrs::Open(m_data, QStringLiteral("select * from ") + link.table +
                                                      QStringLiteral(" where ") + link.rowKey,
                                          db::adOpenKeyset, db::adLockOptimistic);
            // A row that is no longer there is passed over, as an earlier cascade in this loop may
            // have taken it. A cascade that fails throws, and the whole purge is rolled back.
            if (!ddrs::AtEnd(row) && !m_dd.CascadeDeleteRecord(link.table, row, false))
                throw std::runtime_error("A row naming a purged record could not be deleted.");
            ddrs::Close(row);
        } else {
            // Without cascade the row itself stays and only loses its reference; noteOutsideLinks
            // let such relations in because of BlankOnDelete.
            ddrs::Execute(m_data, QStringLiteral("update ") + link.table + QStringLiteral(" set ") + link.field +
                                      QStringLiteral(" = Null where ") + link.rowKey);
        }
    }
}

QStringList ImportPurge::purgeOrder(const QString& kind)
{
    // The kind, then each child kind but Location, depth first; a kind met twice is purged once.
    QStringList order{kind};
    // The list grows while it is walked: the children of a kind are put right behind it, so they
    // come up next. For A with children B and C, and B with child D, it goes from A to A B C and
    // then A B D C. Checking against the list and the new children also ends the walk when kinds
    // refer to each other in a circle.
    for (qsizetype at = 0; at < order.size(); ++at) {
        RecordsetPtr children = m_dd.GetChildLogicalRecordNames(order[at]);
        QStringList below;
        for (; !ddrs::AtEnd(children); ddrs::MoveNext(children)) {
            const QString child = ddrs::Text(children, QStringLiteral("NextLogicalRecordName"));
            // Location is left out as a child because certificationLocations handles it together
            // with Certification; it stands in the order only when it is itself the kind asked
            // for.
            if (child != QLatin1String("Location") && !order.contains(child) && !below.contains(child))
                below << child;
        }
        ddrs::Close(children);
        for (qsizetype i = 0; i < below.size(); ++i)
            order.insert(at + 1 + i, below[i]);
    }
    return order;
}

void ImportPurge::purgeKind(const QString& kind)
{
    if (kind == QLatin1String("Location")) {
        locationRoad();
    } else {
        // The locations come ahead of Certification's own tables, and their step closes the window
        // opened for the plan, so each part shows its own progress.
        if (kind == QLatin1String("Certification"))
            certificationLocations();
        const QStringList tables = ownTables(kind);
        progressOpen(int(tables.size()), QStringLiteral("Purging and importing ") + ExchangeText::KindPlural(kind) + QStringLiteral("..."));
        copyTables(tables);
        progressClose();
    }
}

bool ImportPurge::ImportPurgeReplace(const QString& logicalRecordName)
{
    // These three flags tell the catch block how far the run got, so that it undoes exactly what
    // was done. Each is set right after its step succeeded and cleared once there is nothing left
    // to undo.
    bool attached = false;
    bool inTransaction = false;
    bool placed = false;
    const QString staged = m_staging + QStringLiteral("/PurgeFiles");
    try {
        // The archive's files are staged first (its member names were checked when it opened).
        QString error;
        // The icon names are checked before anything is staged or written, so a refused name
        // leaves both databases and the data folder as they were.
        if (const QString why = ImportIcons::NameRefusal(ImportIcons::NamedIcons(m_import)); !why.isEmpty())
                throw std::runtime_error(why.toStdString());
        if (m_archive) {
            // Files left from an earlier run are removed first, or they would be placed along with
            // this archive's.
            LinkSafeFiles::RemoveFolder(staged, error);
            QDir().mkpath(staged);
            // The attachments and icons the rows name, each under its rows' name.
            if (logicalRecordName == QLatin1String("Certification"))
                ImportAttachments::Stage(m_archive, m_import, staged + QStringLiteral("/Attachments"));
            else if (logicalRecordName == QLatin1String("TableOfAllocation"))
                ImportIcons::Stage(m_archive, m_import, staged + QStringLiteral("/Icons"));
        }
        // The import file's own keys first, on its own connection: an imported location whose key
        // a staying one holds moves above both databases' keys, its references along.
        // The icons go in beside the data folder's, never over one: a name taken by another
        // picture becomes a free one, in the file's rows too.
        QStringList icons;
        // This writes to the import database on its own connection, as the location plans below
        // do, and so has to be over before the attach and the transaction.
        if (m_archive && logicalRecordName == QLatin1String("TableOfAllocation"))
            icons = ImportIcons::Settle(m_import, staged + QStringLiteral("/Icons"), m_dataFolder + QStringLiteral("/Icons"));
        const QStringList kinds = purgeOrder(logicalRecordName);
        // The locations' window stands from their plan to their rows' copy.
        if (kinds.contains(QLatin1String("Certification"))) {
            progressOpen(6, QStringLiteral("Purging and importing Locations..."));
            planCertificationLocations();
            progressStep(3);
        } else if (logicalRecordName == QLatin1String("Location")) {
            progressOpen(9, QStringLiteral("Purging and importing Locations..."));
            planLocationRoad();
            progressStep(6);
        }
        m_data->Attach(m_importPath, kPurgeAlias);
        attached = true;
        m_data->BeginTrans();
        inTransaction = true;
        // The links are noted before the first delete, while the old records can still be found,
        // and followed after the last kind is copied, since a link may lead to any of them.
        const QList<OutsideLink> links = noteOutsideLinks(kinds);
        for (const QString& kind : kinds)
            purgeKind(kind);
        followOutsideLinks(links);
        // The new attachments stand in the data folder before the rows naming them commit; the
        // old ones go only after it (a stop in between is put right at the next start).
        const QString dataFolder = m_dataFolder;
        const QString kind = logicalRecordName;
        if (kind == QLatin1String("Certification")) {
            if (!AttachmentSwap::Place(staged + QStringLiteral("/Attachments"), dataFolder, error))
                throw std::runtime_error(error.toStdString());
            placed = true;
        }
        // The callbacks capture copies and not this object, so they do not depend on its members.
        // Icons are placed only after the commit, so a rollback leaves none behind; for kinds
        // other than TableOfAllocation the list is empty.
        m_data->AfterCommit([dataFolder, kind, icons] {
            if (kind == QLatin1String("Certification")) {
                if (const QString left = AttachmentSwap::Finish(dataFolder); !left.isEmpty())
                    Dialogs().MsgBox(left, vbOKOnly | vbExclamation | vbWorkDoneNote, QString());
            } else {
                ImportIcons::Place(icons, dataFolder + QStringLiteral("/Icons"));
            }
        });
        const ConnectionPtr data = m_data;
        const QList<qint32> ids = m_mapLocationIds;
        const bool keepListed = m_mapKeepListed;
        // An empty list means nothing to do when it names features to remove, but everything to
        // remove when it names those to keep, so the second case always registers the purge.
        if (keepListed || !ids.isEmpty())
            m_data->AfterCommit([data, ids, keepListed] { PurgeMapFeatures(data, ids, keepListed); });
        m_data->CommitTrans();
        inTransaction = false;
        // After the commit the rows name the new attachments, so a later failure, such as one in
        // Detach, must not take the files back.
        placed = false;
        m_data->Detach(kPurgeAlias);
        attached = false;
    } catch (const std::exception& e) {
        progressClose();
        // The undoing goes in the reverse order of the work: the transaction, the placed files,
        // then the attached database. Each database step has its own try, so that a second failure
        // neither skips the rest nor hides the first message.
        if (inTransaction) {
            try {
                m_data->RollbackTrans();
            } catch (const std::exception&) {
                // the message below says what went wrong first
            }
        }
        if (placed)
            AttachmentSwap::Undo(m_dataFolder);
        if (attached) {
            try {
                m_data->Detach(kPurgeAlias);
            } catch (const std::exception&) {
                // the connection is usable all the same
            }
        }
        m_dd.InitializeMaxKeys();
        Dialogs().MsgBox(QStringLiteral("Error performing Purge/Replace.\r\n\r\n") + QString::fromUtf8(e.what()),
                         vbOKOnly | vbExclamation, QStringLiteral("KAVLO Import ERROR"));
        // True means the purge failed and the user has been told; success returns false at the
        // end.
        return true;
    }
    m_dd.InitializeMaxKeys();
    if (logicalRecordName == QLatin1String("Location")) {
        const long imported = CLng(ddrs::Scalar(m_import, QStringLiteral("select count(*) from Location")));
        const long kept = long(m_kept.size()), replaced = long(m_redirect.size());
        // What was removed is worked out rather than counted: with 10 locations held, 3 kept and 2
        // replaced, 5 were removed. The imported count is read from the import database, whose
        // rows were all copied.
        m_outcome = QStringLiteral("The %1 Locations of the import file were added. Of the %2 Locations the database "
                                   "held, %3 that records use and the file does not hold were kept, %4 that records "
                                   "use were replaced by their match in the file (those records use the match now), "
                                   "and %5 that no record used were removed.")
                        .arg(imported)
                        .arg(m_heldLocations)
                        .arg(kept)
                        .arg(replaced)
                        .arg(std::max(0L, m_heldLocations - kept - replaced));
    }
    return false;
}
