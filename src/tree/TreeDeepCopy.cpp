/*
 * Copies one record and its subtree in two stages: the rows go with their old keys into a
 * temporary database, then come back into the target under new keys. DoCopy drives the steps in a
 * fixed order: OpenScratch, CopyRecord, CopyBack inside a target transaction, NewRowKey,
 * CloseScratch. CopyRecord itself works in two passes over m_found, which FindRows fills level by
 * level and InsertRow then walks depth first. m_scratchKeys, the appenders and the key maps last
 * from one OpenScratch or UseScratch to the next preparation or close, so several records can
 * share one scratch database.
 */
#include "tree/TreeDeepCopy.h"
#include "tree/TreeDeepCopySupport.h"
#include "tree/AttachmentPlacement.h"
#include "shared/LinkSafeFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "platform/db/Enums.h"
#include "platform/db/Recordset.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"
#include "platform/db/DbError.h"

namespace {

const QString kCrLf2 = QStringLiteral("\r\n\r\n");
// The subtree of one row is a few levels deep; a deeper walk means the dictionary loops.
constexpr int kMaxLevel = 64;
// Rows looked up together in one statement: the children of so many parents, the
// classifications of so many rows.
constexpr size_t kParentsPerQuery = 200;

// A copy that failed at one of its tables.
struct CopyFailure : std::runtime_error
{
    CopyFailure(const QString& failedTable, const char* what) : std::runtime_error(what), table(failedTable) {}
    QString table;
};

// The progress handler answered Cancel: the copy stops without a message.
struct CopyCanceled
{
};

// The classifications of the copied rows could not be copied.
struct ClassificationCopyFailure : CopyFailure
{
    using CopyFailure::CopyFailure;
};

// The source's connection string with its database file replaced by `path`.
QString WithDataSource(const QString& connectionString, const QString& path)
{
    // The match runs up to the next semicolon, so the other settings of the source survive:
    // "Provider=P;Data Source=a.mdb;Mode=M" changes only in its middle part. A string without a
    // data source is replaced as a whole.
    static const QRegularExpression source(QStringLiteral("Data Source=[^;]*"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString text = connectionString;
    const QString replacement = QStringLiteral("Data Source=") + path;
    if (text.contains(source))
        text.replace(source, replacement);
    else
        text = replacement;
    return text;
}

// Walks the target's fields, so a column that only the source has is dropped and one that only the
// target has is left untouched. That is what lets rows carrying extra helper columns be copied.
// The caller does the AddNew before and the Update after.
void CopySameNamedFields(clsDD_Dsp& dd, const RecordsetPtr& from, const RecordsetPtr& to, bool direct)
{
    const int count = ddrs::FieldCount(to);
    for (int i = 0; i < count; ++i) {
        db::Field& field = ddrs::FieldAt(to, i);
        const QString name = ddrs::NameOf(field);
        if (!ddrs::HasField(from, name))
            continue;
        const Variant value = modAdoUtilities::FieldValueNullToDefault(ddrs::FieldOf(from, name), true);
        if (direct)
            ddrs::Assign(field, value);
        else
            dd.SetFieldValue(field, value, true);
    }
}

// A recordset on no rows of the table, for appending.
RecordsetPtr OpenForAppend(const ConnectionPtr& connection, const QString& table)
{
    return ddrs::Open(connection, QStringLiteral("select * from ") + table + QStringLiteral(" where 1 = 0"),
                      db::adOpenKeyset, db::adLockOptimistic);
}
}  // namespace

TreeDeepCopy::TreeDeepCopy(clsDD_Dsp& dd, ConnectionPtr source, ConnectionPtr target)
    : m_dd(dd), m_source(std::move(source)), m_target(std::move(target))
{
}

QString TreeDeepCopy::DataFolder() const
{
    QString folder = modKavloUtilities::DataPath();
    // Takes off every trailing separator, so "C:/Data//" gives "C:/Data". A path of separators
    // alone ends up empty, which TemplatePath and TempFolder treat as no data folder.
    while (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    return folder;
}

QString TreeDeepCopy::TemplatePath() const
{
    // A path set by the caller wins. Without one and without a data folder the result is empty,
    // and OpenScratch refuses to start.
    if (!m_templatePath.isEmpty())
        return m_templatePath;
    const QString folder = DataFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/Kavlo_Empty.mdb");
}

QString TreeDeepCopy::TempFolder() const
{
    if (!m_tempFolder.isEmpty())
        return m_tempFolder;
    const QString folder = DataFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/Temp");
}

QStringList TreeDeepCopy::CopiedFiles() const
{
    return m_placement ? m_placement->Files() : QStringList();
}

std::function<void()> TreeDeepCopy::CopiedFilesRemover() const
{
    // The placement pointer and a copy of the geometry list are captured instead of this object,
    // so the function still undoes this copy after the members have been cleared or filled by a
    // later one. It has to be fetched before the next OpenScratch or UseScratch, which forget
    // both.
    return [placement = m_placement, geometries = m_copiedGeometries, store = m_dd.MapGeometry()] {
        if (placement)
            placement->Undo();
        if (store)
            for (const auto& [layer, id] : geometries)
                store->DeleteGeometry(layer, id);
    };
}

void TreeDeepCopy::RemoveCopiedFiles()
{
    // The removal has to run before the members it reads are cleared. Once they are empty, a
    // second call finds nothing to undo.
    CopiedFilesRemover()();
    m_copiedGeometries.clear();
    m_placement.reset();
    m_pendingAttachments.clear();
}

// An empty result covers both a failure and a cancelled copy. CopyRecord reports its own errors
// and returns false, so the message below is for what fails around it: the checks, the scratch
// database, the copy back or the commit.
QString TreeDeepCopy::DoCopy(const QString& logicalRecordName, const QString& tableName, const QString& sqlKey,
                             const QString& parentLogicalRecordSqlKey)
{
    CWaitCursor wait;
    wait.SetCursor(11);
    bool ok = false;
    bool inTransaction = false;
    QString result;
    try {
        // The table and key go into SQL: the table must be one of a logical record, the key a
        // key of that table.
        const QString table = KnownTable(tableName);
        const QString key = m_dd.CheckedTableKey(table, sqlKey, m_source);
        const ConnectionPtr scratch = OpenScratch();
        RecordsetPtr row =
            ddrs::OpenReadOnly(m_source, QStringLiteral("select * from ") + table + QStringLiteral(" where ") + key);
        // The row may have gone since the caller picked it; the exception turns that into the
        // ordinary error message.
        if (ddrs::AtEnd(row)) {
            ddrs::Close(row);
            throw std::runtime_error("The record no longer exists.");
        }
        // Taken while the recordset stands on the top row, because the walk in CopyRecord moves
        // its cursor. The rows enter the scratch database with unchanged keys, so this is also the
        // key under which NewRowKey looks up the copy.
        const QString topScratchKey = m_dd.MakeSqlKey(table, row);
        ok = CopyRecord(logicalRecordName, table, row, scratch, 1);
        ddrs::Close(row);
        if (ok) {
            // The target is first touched here, so a failed or cancelled CopyRecord needs no
            // rollback.
            m_target->BeginTrans();
            inTransaction = true;
            CopyBack(parentLogicalRecordSqlKey);
            // Looked up before the commit, so that a copy that cannot be found is still rolled
            // back.
            result = NewRowKey(table, topScratchKey);
            if (result.isEmpty())
                throw std::runtime_error("The copy of the record was not found.");
            m_target->CommitTrans();
            // Cleared only after the commit has succeeded; a commit that throws still leads to the
            // rollback below.
            inTransaction = false;
        }
    } catch (const std::exception& e) {
        if (inTransaction) {
            try {
                m_target->RollbackTrans();
            } catch (const std::exception&) {
                // the message below says what went wrong first
            }
        }
        // Files and map geometries are not covered by the database rollback and have to be undone
        // separately.
        RemoveCopiedFiles();
        wait.Restore();
        Dialogs().MsgBox(QStringLiteral("Error copying record ") + tableName + QStringLiteral(".") + kCrLf2 +
                             db::ReasonOf(e),
                         vbExclamation, m_settings.copyTitle);
        ok = false;
    }
    // Reached after success, failure and cancellation alike, so the working folder goes in each
    // case.
    CloseScratch();
    return ok ? result : QString();
}

QString TreeDeepCopy::KnownTable(const QString& tableName)
{
    const QStringList tables = LogicalRecordTables();
    const auto known = std::find_if(tables.cbegin(), tables.cend(), [&](const QString& t) {
        return t.compare(tableName, Qt::CaseInsensitive) == 0;
    });
    if (known == tables.cend())
        throw std::runtime_error(("Table " + tableName + " belongs to no logical record.").toStdString());
    // Returns the dictionary's entry and not the argument, so the text joined into SQL comes from
    // the dictionary even when the two differ only in case.
    return *known;
}

// Leaves a transaction open on the new database, so its rows should be read and changed through
// the returned connection. An exception can leave a folder or connection behind; the caller then
// has to call CloseScratch.
ConnectionPtr TreeDeepCopy::OpenScratch()
{
    // Removes what an earlier run left open before its folder name and connection are overwritten.
    CloseScratch();
    ForgetLastCopy();
    // Each copy works in a folder of its own inside the shared Temp folder, which the record clone
    // and the import use too: what they keep there is never removed by a copy.
    const QString shared = TempFolder();
    if (shared.isEmpty() || TemplatePath().isEmpty())
        throw std::runtime_error("The data folder is not known.");
    // A folder that does not exist yet passes this test and is made below; a link or a plain file
    // of that name stops the copy.
    if (QFileInfo(shared).isSymLink() || (QFileInfo::exists(shared) && !QFileInfo(shared).isDir()))
        throw std::runtime_error(("The folder " + QDir::toNativeSeparators(shared) +
                                  " is no folder of the data folder's own; nothing is copied there.")
                                     .toStdString());
    QDir().mkpath(shared);
    {
        QTemporaryDir own(shared + QStringLiteral("/TreeCopy-XXXXXX"));
        if (!own.isValid())
            throw std::runtime_error(
                ("No working folder could be made in " + QDir::toNativeSeparators(shared) + ".").toStdString());
        // From here on the folder outlives the QTemporaryDir object, and CloseScratch removes it
        // by m_scratchFolder. The name is stored before the template is copied, so a failure in
        // the later steps still finds the folder to clean up.
        own.setAutoRemove(false);
        m_scratchFolder = own.path();
    }
    const QString scratchPath = m_scratchFolder + QLatin1Char('/') + TempDatabaseName();
    if (!QFile::copy(TemplatePath(), scratchPath))
        throw std::runtime_error(("The empty database " + QDir::toNativeSeparators(TemplatePath()) +
                                  " could not be copied to " + QDir::toNativeSeparators(scratchPath) + ".")
                                     .toStdString());
    // A read-only template gives a writable scratch database.
    QFile::setPermissions(scratchPath, QFile::permissions(scratchPath) | QFileDevice::WriteOwner);
    m_scratch = std::make_shared<db::Connection>();
    // Built from the source's connection string so that both databases are opened with the same
    // provider and options.
    m_scratch->Open(WithDataSource(m_source->ConnectionString(), scratchPath));
    // The scratch database is thrown away afterwards: one transaction spares it a commit
    // (a write to disk) per copied row.
    m_scratch->BeginTrans();
    // The template carries the seed rows of the lookup tables, some of which are logical
    // records too: the scratch database must hold nothing but the copied rows.
    for (const QString& table : LogicalRecordTables() + QStringList{QStringLiteral("Field_Supp")})
        if (treecopy::ScratchHasRows(m_scratch, table))
            ddrs::Execute(m_scratch, QStringLiteral("delete from ") + table);
    return m_scratch;
}

// Drops the results of the previous copy without undoing them: its files and geometries stay, but
// RemoveCopiedFiles can no longer take them away.
void TreeDeepCopy::ForgetLastCopy()
{
    m_keyMap.clear();
    m_numericKeys.clear();
    m_rowKeys.clear();
    m_copiedKeys.clear();
    m_scratchKeys.clear();
    m_placement.reset();
    m_pendingAttachments.clear();
    m_copiedGeometries.clear();
}

void TreeDeepCopy::UseScratch(const ConnectionPtr& rows)
{
    // Has to come before m_ownsScratch is changed, since CloseScratch uses the flag to decide what
    // to do with the previous connection.
    CloseScratch();
    ForgetLastCopy();
    m_scratch = rows;
    m_ownsScratch = false;
}

void TreeDeepCopy::CloseScratch()
{
    // The appenders are recordsets on the scratch connection and are closed before it. Dropping
    // them also matters because they are cached by table name alone and would otherwise serve the
    // next database.
    for (RecordsetPtr& appender : m_appenders)
        ddrs::Close(appender);
    m_appenders.clear();
    // A borrowed database is only let go, not closed. The flag returns to its default so that the
    // next OpenScratch owns what it opens.
    if (m_scratch && !m_ownsScratch) {
        m_scratch.reset();
        m_ownsScratch = true;
    }
    if (m_scratch) {
        try {
            m_scratch->Close();
        } catch (const std::exception&) {
            // the file goes with its folder below
        }
        m_scratch.reset();
    }
    // Empty for a borrowed database or when OpenScratch failed before making a folder. A second
    // call therefore does nothing. The key maps are kept, as callers may still ask for them.
    if (!m_scratchFolder.isEmpty()) {
        QString ignored;
        LinkSafeFiles::RemoveFolder(m_scratchFolder, ignored);  // never follows a link planted there
        QDir().rmdir(TempFolder());                            // only when nothing else is kept there
        m_scratchFolder.clear();
    }
}

// Finds all rows before writing the first one. After false, rows already written stay in the
// scratch database, so the caller should give up the whole scratch copy.
bool TreeDeepCopy::CopyRecord(const QString& logicalRecordName, const QString& tableName, const RecordsetPtr& source,
                              const ConnectionPtr& scratch, int level)
{
    if (!source || ddrs::AtEnd(source))
        return false;
    try {
        m_found.clear();
        m_foundIndex.clear();
        FindRows(logicalRecordName, tableName, source, level);
        // Forgets the table announced last, so each record's walk announces its first table again.
        m_tableCopyingIn.clear();
        InsertRow(0, scratch, level);
        CopyClassificationsToScratch(scratch);
        m_found.clear();
        m_foundIndex.clear();
        return true;
    } catch (const CopyCanceled&) {
        // CopyCanceled is not a std::exception and needs this handler of its own. Clearing m_found
        // also lets go of the recordsets its rows were read from.
        m_found.clear();
        m_foundIndex.clear();
        return false;
    } catch (const std::exception& e) {
        // Names the table at which the copy failed when the exception carries one, otherwise the
        // table of the top row.
        const auto* failure = dynamic_cast<const CopyFailure*>(&e);
        if (dynamic_cast<const ClassificationCopyFailure*>(&e) && !m_settings.classificationsMessage.isEmpty())
            Dialogs().MsgBox(m_settings.classificationsMessage + QStringLiteral(".") + kCrLf2 + db::ReasonOf(e),
                             vbExclamation, m_settings.classificationsTitle);
        else
            Dialogs().MsgBox(m_settings.recordMessage + logicalRecordName + QStringLiteral(" at table ") +
                                 (failure ? failure->table : tableName) + QStringLiteral(".") + kCrLf2 +
                                 db::ReasonOf(e),
                             vbExclamation, m_settings.recordTitle);
        m_found.clear();
        m_foundIndex.clear();
        return false;
    }
}

// Expects `rows` to stand on the row in question and remembers its position there. A row already
// known keeps its first recordset and index. The table name is compared in upper case, so two
// spellings of a table still give one entry.
int TreeDeepCopy::AddFound(const QString& table, const QString& key, const RecordsetPtr& rows)
{
    const QString known = table.toUpper() + QLatin1Char('|') + key;
    const auto found = m_foundIndex.constFind(known);
    if (found != m_foundIndex.constEnd())
        return *found;
    m_found.push_back({table, key, rows, rows->AbsolutePosition(), {}});
    m_foundIndex.insert(known, int(m_found.size()) - 1);
    return int(m_found.size()) - 1;
}

// Searches breadth first. `frontier` holds the indexes of the rows found in the last round, and
// index 0 is the top row only because CopyRecord empties m_found beforehand.
void TreeDeepCopy::FindRows(const QString& logicalRecordName, const QString& topTable, const RecordsetPtr& top,
                            int topLevel)
{
    AddFound(topTable, m_dd.MakeSqlKey(topTable, top), top);
    std::vector<int> frontier{0};
    // Rows found below the deepest level allowed are not searched further: the copy refuses
    // them when it reaches them.
    for (int level = topLevel; !frontier.empty() && level <= kMaxLevel; ++level) {
        // Rows of one table are gathered so that FindChildren can query them together. The list
        // keeps the order in which tables were met, which the hash does not.
        QStringList tables;
        QHash<QString, std::vector<int>> byTable;
        for (const int i : frontier) {
            std::vector<int>& rows = byTable[m_found[size_t(i)].table.toUpper()];
            if (rows.empty())
                tables << m_found[size_t(i)].table;
            rows.push_back(i);
        }
        std::vector<int> next;
        for (const QString& table : std::as_const(tables)) {
            try {
                FindChildren(logicalRecordName, table, byTable.value(table.toUpper()), level, next);
            } catch (const CopyFailure&) {
                // Already names its table, so it must not be wrapped again by the handler below.
                throw;
            } catch (const std::exception& e) {
                throw CopyFailure(table, db::ReasonOf(e).toUtf8().constData());
            }
        }
        // Holds only rows not seen before, so data that loops back on itself ends the search with
        // an empty frontier.
        frontier = std::move(next);
    }
}

void TreeDeepCopy::FindChildren(const QString& logicalRecordName, const QString& table, const std::vector<int>& parents,
                                int level, std::vector<int>& next)
{
    QStringList keyFields;
    RecordsetPtr keys = m_dd.TableNameToKeyFields(table);
    for (; !ddrs::AtEnd(keys); ddrs::MoveNext(keys))
        keyFields << ddrs::Text(keys, QStringLiteral("FieldName"));
    ddrs::Close(keys);
    // Without key fields a child row could not be matched to its parent, so the table is treated
    // as having no children.
    if (keyFields.isEmpty())
        return;
    // Each parent's key values as SQL literals, which tell the parent of each child row found.
    const auto keyOf = [&](const RecordsetPtr& rows, const QStringList& fields) {
        QStringList values;
        for (const QString& field : fields)
            values << clsDD_Dsp::SqlLiteral(ddrs::Value(rows, field));
        return values;
    };
    // The aliases keep the parent's key columns apart from the child's own, which come through
    // t2.*. They stay in the recordset, and CopySameNamedFields skips them because the scratch
    // table has no such fields.
    QStringList parentColumns;
    for (int k = 0; k < keyFields.size(); ++k)
        parentColumns << QStringLiteral("CopyParentKey%1").arg(k + 1);

    RecordsetPtr children = m_dd.GetLogicalRecordChildRelations(logicalRecordName, table);
    for (; !ddrs::AtEnd(children); ddrs::MoveNext(children)) {
        // Follows a relation only when it stays in the same logical record and is marked as
        // cloned.
        if (ddrs::Text(children, QStringLiteral("NextLogicalRecordName")).trimmed() != logicalRecordName ||
            !ddrs::Flag(children, QStringLiteral("Cloned")))
            continue;
        const QString child = ddrs::Text(children, QStringLiteral("Table2"));
        // The lines of a station copied on its own lead to stations outside the copy.
        if (level == 1 && child.compare(QLatin1String("Lines"), Qt::CaseInsensitive) == 0)
            continue;
        // Field1 belongs to the parent table t1 and Field2 to the child table t2; a relation over
        // several fields needs all of them to match.
        QStringList join;
        RecordsetPtr fields = m_dd.GetRelationFields(ddrs::Text(children, QStringLiteral("JoinName")));
        for (; !ddrs::AtEnd(fields); ddrs::MoveNext(fields))
            join << QStringLiteral("t1.") + ddrs::Text(fields, QStringLiteral("Field1")) + QStringLiteral(" = t2.") +
                        ddrs::Text(fields, QStringLiteral("Field2"));
        ddrs::Close(fields);
        // Without a join condition the statement would pair each parent with every row of the
        // child table.
        if (join.isEmpty())
            continue;
        QString select = QStringLiteral("select ");
        for (int k = 0; k < keyFields.size(); ++k)
            select += QStringLiteral("t1.") + keyFields[k] + QStringLiteral(" as ") + parentColumns[k] +
                      QStringLiteral(", ");
        select += QStringLiteral("t2.* from ") + table + QStringLiteral(" t1, ") + child + QStringLiteral(" t2 where ") +
                  join.join(QStringLiteral(" and "));
        // The children of many parents in one statement, each parent named by its key.
        for (size_t from = 0; from < parents.size(); from += kParentsPerQuery) {
            // With 450 parents the batches start at 0, 200 and 400 and hold 200, 200 and 50 of
            // them. The map covers just the current batch.
            QHash<QString, int> parentByKey;
            QStringList conditions;
            for (size_t p = from; p < std::min(parents.size(), from + kParentsPerQuery); ++p) {
                const FoundRow& parent = m_found[size_t(parents[p])];
                // Many parents can share one recordset, so its cursor is moved to this row before
                // the key is read.
                parent.rows->SetAbsolutePosition(parent.position);
                const QStringList values = keyOf(parent.rows, keyFields);
                // The null character keeps composite keys apart: 1 and 23 would otherwise join to
                // the same text as 12 and 3.
                parentByKey.insert(values.join(QChar(0)), parents[p]);
                if (keyFields.size() == 1) {
                    conditions << values[0];
                } else {
                    QStringList terms;
                    for (int k = 0; k < keyFields.size(); ++k)
                        terms << QStringLiteral("t1.") + keyFields[k] + QStringLiteral(" = ") + values[k];
                    conditions << QLatin1Char('(') + terms.join(QStringLiteral(" and ")) + QLatin1Char(')');
                }
            }
            // A single key field gives "in (5, 6)"; a composite key gives one bracketed group of
            // comparisons per parent, joined by "or".
            const QString sql = select + (keyFields.size() == 1 ? QStringLiteral(" and t1.") + keyFields[0] +
                                                                      QStringLiteral(" in (") +
                                                                      conditions.join(QStringLiteral(", ")) +
                                                                      QLatin1Char(')')
                                                                : QStringLiteral(" and (") +
                                                                      conditions.join(QStringLiteral(" or ")) +
                                                                      QLatin1Char(')'));
            // Not closed after the loop, because the entries in m_found refer to it by position
            // and InsertRow reads the rows from it later.
            RecordsetPtr rows = ddrs::OpenReadOnly(m_source, sql);
            for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
                const auto parent = parentByKey.constFind(keyOf(rows, parentColumns).join(QChar(0)));
                if (parent == parentByKey.constEnd())
                    throw std::runtime_error(("A row of " + child + " was found for no row of " + table + ".")
                                                 .toStdString());
                // AddFound returns an index for known rows too; only a grown m_found shows that
                // the row is new and has to be searched itself.
                const size_t before = m_found.size();
                const int found = AddFound(child, m_dd.MakeSqlKey(child, rows), rows);
                if (m_found.size() > before)
                    next.push_back(found);
                // Indexed afresh, since AddFound may have moved the vector's elements. The link is
                // kept for a known row as well; InsertRow sorts out repeated visits.
                m_found[size_t(*parent)].children.push_back(found);
            }
        }
    }
    ddrs::Close(children);
}

void TreeDeepCopy::InsertRow(int index, const ConnectionPtr& scratch, int level)
{
    // This reference stays valid through the recursion because m_found no longer grows once
    // FindRows is done.
    const FoundRow& row = m_found[size_t(index)];
    // Announces a change of table, not each table once: a walk through tables A, B and A again
    // makes three calls.
    if (m_settings.copyingIn && row.table.compare(m_tableCopyingIn, Qt::CaseInsensitive) != 0) {
        m_tableCopyingIn = row.table;
        if (!m_settings.copyingIn(row.table))
            throw CopyCanceled{};
    }
    try {
        if (level > kMaxLevel)
            throw std::runtime_error("The record's tree is too deep; the dictionary's relations may loop.");
        // A row reached a second time (through another parent) is copied once.
        const QString known = row.table.toUpper() + QLatin1Char('|') + row.key;
        // Returning here skips the children too, as the first visit takes care of them. The set
        // outlives a single CopyRecord, so a row shared by two records is also written once.
        if (m_scratchKeys.contains(known))
            return;
        row.rows->SetAbsolutePosition(row.position);
        RecordsetPtr copy = ScratchAppender(scratch, row.table);
        copy->AddNew();
        CopySameNamedFields(m_dd, row.rows, copy, false);
        copy->Update();
        // Noted after the row is stored and before its children are visited, so a loop leading
        // back to this row stops there.
        m_scratchKeys.insert(known);
    } catch (const CopyFailure&) {
        throw;
    } catch (const std::exception& e) {
        throw CopyFailure(row.table, db::ReasonOf(e).toUtf8().constData());
    }
    // Outside the try block: each child's failure already names its own table and passes through
    // unchanged.
    for (const int child : row.children)
        InsertRow(child, scratch, level + 1);
}

// Classifications refer to their row by table name and SqlKey text, so they are looked up by those
// two. Relies on m_found still being filled, which is why CopyRecord clears it only afterwards.
void TreeDeepCopy::CopyClassificationsToScratch(const ConnectionPtr& scratch)
{
    QStringList tables;
    QHash<QString, QStringList> keys;
    for (const FoundRow& row : m_found) {
        QStringList& list = keys[row.table.toUpper()];
        if (list.isEmpty())
            tables << row.table;
        list << treecopy::Lit(row.key);
    }
    for (const QString& table : std::as_const(tables)) {
        const QStringList& list = keys[table.toUpper()];
        try {
            // For 250 keys the second round starts at 200 and mid returns the remaining 50.
            for (qsizetype from = 0; from < list.size(); from += qsizetype(kParentsPerQuery)) {
                RecordsetPtr classes = ddrs::OpenReadOnly(
                    m_source, QStringLiteral("select * from Field_Supp where TableName = ") + treecopy::Lit(table) +
                                  QStringLiteral(" and SqlKey in (") +
                                  list.mid(from, qsizetype(kParentsPerQuery)).join(QStringLiteral(", ")) +
                                  QLatin1Char(')'));
                for (; !ddrs::AtEnd(classes); ddrs::MoveNext(classes)) {
                    RecordsetPtr target = ScratchAppender(scratch, QStringLiteral("Field_Supp"));
                    target->AddNew();
                    CopySameNamedFields(m_dd, classes, target, false);
                    target->Update();
                }
                ddrs::Close(classes);
            }
        } catch (const std::exception& e) {
            // A type of its own lets CopyRecord choose the classification message. The table named
            // is the one whose rows are classified, not Field_Supp.
            throw ClassificationCopyFailure(table, db::ReasonOf(e).toUtf8().constData());
        }
    }
}

// The cache key is the table name without the connection, so all calls up to CloseScratch have to
// pass the same scratch connection.
RecordsetPtr TreeDeepCopy::ScratchAppender(const ConnectionPtr& scratch, const QString& table)
{
    RecordsetPtr& appender = m_appenders[table.toUpper()];
    if (!appender)
        appender = OpenForAppend(scratch, table);
    return appender;
}

// Queries the dictionary's connection, not the source, and does so anew on each call.
QStringList TreeDeepCopy::LogicalRecordTables()
{
    QStringList tables;
    RecordsetPtr rs = ddrs::OpenReadOnly(m_dd.Connection(),
                                         QStringLiteral("select distinct TableName from DD_Dsp_LogicalRecord_Tables "
                                                        "where TableName <> '' and TableName is not null"));
    for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs))
        tables << ddrs::Text(rs, QStringLiteral("TableName"));
    ddrs::Close(rs);
    return tables;
}

