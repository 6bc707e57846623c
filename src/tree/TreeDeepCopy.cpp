#include "tree/TreeDeepCopy.h"
#include "tree/TreeCopyRows.h"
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
#include "platform/db/TableInserter.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"

namespace {

const QString kCrLf2 = QStringLiteral("\r\n\r\n");
const QString kAttachmentTable = QStringLiteral("CertificationAttachment");
const QString kAttachmentId = QStringLiteral("CertificationAttachmentID");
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

QString Lit(const QString& text)
{
    return modAdoUtilities::SqlLiteral(Variant(text));
}

// The source's connection string with its database file replaced by `path`.
QString WithDataSource(const QString& connectionString, const QString& path)
{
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

// An attachment's file name must name a file inside its attachment folder and nothing else.
bool IsPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32)
            return false;
    return true;
}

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

// Whether the scratch database holds rows of the table; a table the template lacks holds none.
bool ScratchHasRows(const ConnectionPtr& scratch, const QString& table)
{
    try {
        return CLng(ddrs::Scalar(scratch, QStringLiteral("select count(*) from ") + table)) > 0;
    } catch (const VbError&) {
        return false;
    }
}

QStringList GeneratedKeyFields(clsDD_Dsp& dd, const QString& table)
{
    QStringList fields;
    RecordsetPtr keys = dd.TableNameToKeyFields(table);
    for (; !ddrs::AtEnd(keys); ddrs::MoveNext(keys))
        if (ddrs::Flag(keys, QStringLiteral("Generated")))
            fields << ddrs::Text(keys, QStringLiteral("FieldName"));
    ddrs::Close(keys);
    return fields;
}

}  // namespace

TreeDeepCopy::TreeDeepCopy(clsDD_Dsp& dd, ConnectionPtr source, ConnectionPtr target)
    : m_dd(dd), m_source(std::move(source)), m_target(std::move(target))
{
}

QString TreeDeepCopy::DataFolder() const
{
    QString folder = modKavloUtilities::DataPath();
    while (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    return folder;
}

QString TreeDeepCopy::TemplatePath() const
{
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

QString TreeDeepCopy::MapKey(const QString& table, const QString& field, const Variant& value)
{
    return MapKeyPrefix(table, field) + KeyText(value);
}

QString TreeDeepCopy::MapKeyPrefix(const QString& table, const QString& field)
{
    return table.toUpper() + QLatin1Char('|') + field.toUpper() + QLatin1Char('|');
}

QString TreeDeepCopy::KeyText(const Variant& value)
{
    // Keys are whole numbers, and most other values texts: neither needs the general conversion.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong: {
        const qint64 n = value.toLongLong();
        if (n > -(qint64(1) << 53) && n < (qint64(1) << 53))
            return QString::number(n);
        break;
    }
    case QMetaType::QString:
        return value.toString();
    default:
        break;
    }
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (ok && value.typeId() != QMetaType::QString && d == double(qint64(d)))
        return QString::number(qint64(d));
    return CStr(value);
}

bool TreeDeepCopy::WholeKey(const Variant& value, qint64& number)
{
    // KeyText's first case.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        number = value.toLongLong();
        return number > -(qint64(1) << 53) && number < (qint64(1) << 53);
    default:
        return false;
    }
}

void TreeDeepCopy::AddKeyMapping(const QString& prefix, const QString& valueText, qint32 newKey)
{
    m_keyMap.insert(prefix + valueText, newKey);
    // A whole number (whatever type it was read as) is found by its number too.
    bool ok = false;
    const qint64 number = valueText.toLongLong(&ok);
    if (ok && QString::number(number) == valueText)
        m_numericKeys[prefix].insert(number, newKey);
}

std::optional<qint32> TreeDeepCopy::MappedKey(const QString& prefix, const QHash<qint64, qint32>* numbers,
                                              const Variant& value) const
{
    qint64 number = 0;
    if (WholeKey(value, number)) {
        if (!numbers)
            return std::nullopt;
        const auto found = numbers->constFind(number);
        return found == numbers->constEnd() ? std::nullopt : std::optional<qint32>(*found);
    }
    const auto found = m_keyMap.constFind(prefix + KeyText(value));
    return found == m_keyMap.constEnd() ? std::nullopt : std::optional<qint32>(*found);
}

TreeDeepCopy::KeyFields TreeDeepCopy::KeyFieldsOf(const QString& table)
{
    KeyFields fields;
    RecordsetPtr keys = m_dd.TableNameToKeyFields(table);
    for (; keys && !ddrs::AtEnd(keys); ddrs::MoveNext(keys))
        fields.append({ddrs::Text(keys, QStringLiteral("FieldName")), ddrs::Text(keys, QStringLiteral("FieldType"))});
    ddrs::Close(keys);
    return fields;
}

QString TreeDeepCopy::SqlKeyText(const KeyFields& fields, const QList<Variant>& values)
{
    // As clsDD_Dsp::MakeSqlKey writes it.
    QString text;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            text += QStringLiteral(" and ");
        text += fields[i].first + QStringLiteral(" = ") + modAdoUtilities::SqlLiteralByAdoType(values[i], fields[i].second);
    }
    return text;
}

void TreeDeepCopy::IndexRowKeys(const QString& table) const
{
    const auto copied = m_copiedKeys.find(table.toUpper());
    if (copied == m_copiedKeys.end())
        return;
    CopiedKeys& keys = *copied;
    const QString prefix = table.toUpper() + QLatin1Char('|');
    for (; keys.indexed < keys.rows.size(); ++keys.indexed) {
        const CopiedRowKey& row = keys.rows[keys.indexed];
        if (row.oldKey.isEmpty())
            m_rowKeys.insert(prefix + row.oldText.toUpper(), row.newText);
        else
            m_rowKeys.insert(prefix + SqlKeyText(keys.fields, row.oldKey).toUpper(), SqlKeyText(keys.fields, row.newKey));
    }
}

void TreeDeepCopy::CopyGeometry(const RecordsetPtr& from, const TreeCopyRows& to)
{
    MapGeometryStore* store = m_dd.MapGeometry();
    const Variant layer = ddrs::Value(from, QStringLiteral("LayerName"));
    if (!store || IsNull(layer) || IsEmpty(layer))
        return;
    const QString newLayer = CStr(to.Value(QStringLiteral("LayerName")));
    const qint32 newId = CLng(to.Value(QStringLiteral("LocationID")));
    // A location without its map feature is still a location: the store reports its own failure.
    if (store->CopyGeometry(CStr(layer), CLng(ddrs::Value(from, QStringLiteral("LocationID"))), newLayer, newId))
        m_copiedGeometries.append({newLayer, newId});
}

std::function<void()> TreeDeepCopy::CopiedFilesRemover() const
{
    return [files = m_copiedFiles, folders = m_createdFolders, geometries = m_copiedGeometries,
            store = m_dd.MapGeometry()] {
        QString ignored;
        for (const QString& file : files)
            LinkSafeFiles::RemoveFile(file, ignored);
        for (const QString& folder : folders)
            QDir().rmdir(folder);  // only when empty: a folder that held other files keeps them
        if (store)
            for (const auto& [layer, id] : geometries)
                store->DeleteGeometry(layer, id);
    };
}

void TreeDeepCopy::RemoveCopiedFiles()
{
    CopiedFilesRemover()();
    m_copiedGeometries.clear();
    m_copiedFiles.clear();
    m_createdFolders.clear();
}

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
        if (ddrs::AtEnd(row)) {
            ddrs::Close(row);
            throw std::runtime_error("The record no longer exists.");
        }
        const QString topScratchKey = m_dd.MakeSqlKey(table, row);
        ok = CopyRecord(logicalRecordName, table, row, scratch, 1);
        ddrs::Close(row);
        if (ok) {
            m_target->BeginTrans();
            inTransaction = true;
            CopyBack(parentLogicalRecordSqlKey);
            result = NewRowKey(table, topScratchKey);
            if (result.isEmpty())
                throw std::runtime_error("The copy of the record was not found.");
            m_target->CommitTrans();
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
        RemoveCopiedFiles();
        wait.Restore();
        Dialogs().MsgBox(QStringLiteral("Error copying record ") + tableName + QStringLiteral(".") + kCrLf2 +
                             QString::fromUtf8(e.what()),
                         vbExclamation, m_settings.copyTitle);
        ok = false;
    }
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
    return *known;
}

ConnectionPtr TreeDeepCopy::OpenScratch()
{
    CloseScratch();
    ForgetLastCopy();
    // Each copy works in a folder of its own inside the shared Temp folder, which the record clone
    // and the import use too: what they keep there is never removed by a copy.
    const QString shared = TempFolder();
    if (shared.isEmpty() || TemplatePath().isEmpty())
        throw std::runtime_error("The data folder is not known.");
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
    m_scratch->Open(WithDataSource(m_source->ConnectionString(), scratchPath));
    // The scratch database is thrown away afterwards: one transaction spares it a commit
    // (a write to disk) per copied row.
    m_scratch->BeginTrans();
    // The template carries the seed rows of the lookup tables, some of which are logical
    // records too: the scratch database must hold nothing but the copied rows.
    for (const QString& table : LogicalRecordTables() + QStringList{QStringLiteral("Field_Supp")})
        if (ScratchHasRows(m_scratch, table))
            ddrs::Execute(m_scratch, QStringLiteral("delete from ") + table);
    return m_scratch;
}

void TreeDeepCopy::ForgetLastCopy()
{
    m_keyMap.clear();
    m_numericKeys.clear();
    m_rowKeys.clear();
    m_copiedKeys.clear();
    m_scratchKeys.clear();
    m_copiedFiles.clear();
    m_createdFolders.clear();
    m_copiedGeometries.clear();
}

void TreeDeepCopy::UseScratch(const ConnectionPtr& rows)
{
    CloseScratch();
    ForgetLastCopy();
    m_scratch = rows;
    m_ownsScratch = false;
}

void TreeDeepCopy::CloseScratch()
{
    for (RecordsetPtr& appender : m_appenders)
        ddrs::Close(appender);
    m_appenders.clear();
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
    if (!m_scratchFolder.isEmpty()) {
        QString ignored;
        LinkSafeFiles::RemoveFolder(m_scratchFolder, ignored);  // never follows a link planted there
        QDir().rmdir(TempFolder());                            // only when nothing else is kept there
        m_scratchFolder.clear();
    }
}

void TreeDeepCopy::CopyBack(const QString& parentLogicalRecordSqlKey)
{
    // The appenders hold rows the scratch database has not handed out yet.
    for (RecordsetPtr& appender : m_appenders)
        ddrs::Close(appender);
    m_appenders.clear();
    QStringList tables = LogicalRecordTables();
    if (!m_settings.onlyTables.isEmpty())
        tables.removeIf([this](const QString& t) { return !m_settings.onlyTables.contains(t, Qt::CaseInsensitive); });
    BuildKeyMap(tables, m_scratch);
    for (const QString& table : tables)
        CopyTableBack(table, m_scratch);
    CopyClassificationsBack(parentLogicalRecordSqlKey, m_scratch);
}

QString TreeDeepCopy::NewRowKey(const QString& table, const QString& scratchKey) const
{
    IndexRowKeys(table);
    return m_rowKeys.value(table.toUpper() + QLatin1Char('|') + scratchKey.toUpper());
}

bool TreeDeepCopy::CopyRecord(const QString& logicalRecordName, const QString& tableName, const RecordsetPtr& source,
                              const ConnectionPtr& scratch, int level)
{
    if (!source || ddrs::AtEnd(source))
        return false;
    try {
        m_found.clear();
        m_foundIndex.clear();
        FindRows(logicalRecordName, tableName, source, level);
        InsertRow(0, scratch, level);
        CopyClassificationsToScratch(scratch);
        m_found.clear();
        m_foundIndex.clear();
        return true;
    } catch (const std::exception& e) {
        const auto* failure = dynamic_cast<const CopyFailure*>(&e);
        Dialogs().MsgBox(QStringLiteral("Error copying record ") + logicalRecordName + QStringLiteral(" at table ") +
                             (failure ? failure->table : tableName) + QStringLiteral(".") + kCrLf2 +
                             QString::fromUtf8(e.what()),
                         vbExclamation, m_settings.recordTitle);
        m_found.clear();
        m_foundIndex.clear();
        return false;
    }
}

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

void TreeDeepCopy::FindRows(const QString& logicalRecordName, const QString& topTable, const RecordsetPtr& top,
                            int topLevel)
{
    AddFound(topTable, m_dd.MakeSqlKey(topTable, top), top);
    std::vector<int> frontier{0};
    // Rows found below the deepest level allowed are not searched further: the copy refuses
    // them when it reaches them.
    for (int level = topLevel; !frontier.empty() && level <= kMaxLevel; ++level) {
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
                throw;
            } catch (const std::exception& e) {
                throw CopyFailure(table, e.what());
            }
        }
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
    if (keyFields.isEmpty())
        return;
    // Each parent's key values as SQL literals, which tell the parent of each child row found.
    const auto keyOf = [&](const RecordsetPtr& rows, const QStringList& fields) {
        QStringList values;
        for (const QString& field : fields)
            values << clsDD_Dsp::SqlLiteral(ddrs::Value(rows, field));
        return values;
    };
    QStringList parentColumns;
    for (int k = 0; k < keyFields.size(); ++k)
        parentColumns << QStringLiteral("CopyParentKey%1").arg(k + 1);

    RecordsetPtr children = m_dd.GetLogicalRecordChildRelations(logicalRecordName, table);
    for (; !ddrs::AtEnd(children); ddrs::MoveNext(children)) {
        if (ddrs::Text(children, QStringLiteral("NextLogicalRecordName")).trimmed() != logicalRecordName ||
            !ddrs::Flag(children, QStringLiteral("Cloned")))
            continue;
        const QString child = ddrs::Text(children, QStringLiteral("Table2"));
        // The lines of a station copied on its own lead to stations outside the copy.
        if (level == 1 && child.compare(QLatin1String("Lines"), Qt::CaseInsensitive) == 0)
            continue;
        QStringList join;
        RecordsetPtr fields = m_dd.GetRelationFields(ddrs::Text(children, QStringLiteral("JoinName")));
        for (; !ddrs::AtEnd(fields); ddrs::MoveNext(fields))
            join << QStringLiteral("t1.") + ddrs::Text(fields, QStringLiteral("Field1")) + QStringLiteral(" = t2.") +
                        ddrs::Text(fields, QStringLiteral("Field2"));
        ddrs::Close(fields);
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
            QHash<QString, int> parentByKey;
            QStringList conditions;
            for (size_t p = from; p < std::min(parents.size(), from + kParentsPerQuery); ++p) {
                const FoundRow& parent = m_found[size_t(parents[p])];
                parent.rows->SetAbsolutePosition(parent.position);
                const QStringList values = keyOf(parent.rows, keyFields);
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
            const QString sql = select + (keyFields.size() == 1 ? QStringLiteral(" and t1.") + keyFields[0] +
                                                                      QStringLiteral(" in (") +
                                                                      conditions.join(QStringLiteral(", ")) +
                                                                      QLatin1Char(')')
                                                                : QStringLiteral(" and (") +
                                                                      conditions.join(QStringLiteral(" or ")) +
                                                                      QLatin1Char(')'));
            RecordsetPtr rows = ddrs::OpenReadOnly(m_source, sql);
            for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
                const auto parent = parentByKey.constFind(keyOf(rows, parentColumns).join(QChar(0)));
                if (parent == parentByKey.constEnd())
                    throw std::runtime_error(("A row of " + child + " was found for no row of " + table + ".")
                                                 .toStdString());
                const size_t before = m_found.size();
                const int found = AddFound(child, m_dd.MakeSqlKey(child, rows), rows);
                if (m_found.size() > before)
                    next.push_back(found);
                m_found[size_t(*parent)].children.push_back(found);
            }
        }
    }
    ddrs::Close(children);
}

void TreeDeepCopy::InsertRow(int index, const ConnectionPtr& scratch, int level)
{
    const FoundRow& row = m_found[size_t(index)];
    try {
        if (level > kMaxLevel)
            throw std::runtime_error("The record's tree is too deep; the dictionary's relations may loop.");
        // A row reached a second time (through another parent) is copied once.
        const QString known = row.table.toUpper() + QLatin1Char('|') + row.key;
        if (m_scratchKeys.contains(known))
            return;
        row.rows->SetAbsolutePosition(row.position);
        RecordsetPtr copy = ScratchAppender(scratch, row.table);
        copy->AddNew();
        CopySameNamedFields(m_dd, row.rows, copy, false);
        copy->Update();
        m_scratchKeys.insert(known);
    } catch (const CopyFailure&) {
        throw;
    } catch (const std::exception& e) {
        throw CopyFailure(row.table, e.what());
    }
    for (const int child : row.children)
        InsertRow(child, scratch, level + 1);
}

void TreeDeepCopy::CopyClassificationsToScratch(const ConnectionPtr& scratch)
{
    QStringList tables;
    QHash<QString, QStringList> keys;
    for (const FoundRow& row : m_found) {
        QStringList& list = keys[row.table.toUpper()];
        if (list.isEmpty())
            tables << row.table;
        list << Lit(row.key);
    }
    for (const QString& table : std::as_const(tables)) {
        const QStringList& list = keys[table.toUpper()];
        try {
            for (qsizetype from = 0; from < list.size(); from += qsizetype(kParentsPerQuery)) {
                RecordsetPtr classes = ddrs::OpenReadOnly(
                    m_source, QStringLiteral("select * from Field_Supp where TableName = ") + Lit(table) +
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
            throw CopyFailure(table, e.what());
        }
    }
}

RecordsetPtr TreeDeepCopy::ScratchAppender(const ConnectionPtr& scratch, const QString& table)
{
    RecordsetPtr& appender = m_appenders[table.toUpper()];
    if (!appender)
        appender = OpenForAppend(scratch, table);
    return appender;
}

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

void TreeDeepCopy::BuildKeyMap(const QStringList& tables, const ConnectionPtr& scratch)
{
    for (const QString& table : tables) {
        if (!ScratchHasRows(scratch, table))
            continue;
        const QStringList generated = GeneratedKeyFields(m_dd, table);
        if (generated.isEmpty())
            continue;
        // The distinct keys first, then one block of new keys for them: the table's maximum is
        // read once, not once per row.
        QList<std::pair<QString, QString>> fresh;  // prefix, value text
        QSet<QString> seen;
        RecordsetPtr rows = ddrs::OpenReadOnly(scratch, QStringLiteral("select ") + generated.join(QStringLiteral(", ")) +
                                                            QStringLiteral(" from ") + table);
        QStringList prefixes;
        for (const QString& field : generated)
            prefixes << MapKeyPrefix(table, field);
        for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows))
            for (qsizetype g = 0; g < generated.size(); ++g) {
                const Variant old = ddrs::ValueOf(ddrs::FieldAt(rows, int(g)));
                if (IsNull(old) || IsEmpty(old))
                    continue;
                const QString& prefix = prefixes[g];
                const QString text = KeyText(old);
                const QString key = prefix + text;
                if (!m_keyMap.contains(key) && !seen.contains(key)) {
                    seen.insert(key);
                    fresh.append({prefix, text});
                }
            }
        ddrs::Close(rows);
        if (fresh.isEmpty())
            continue;
        qint32 next = m_dd.TakeKeyBlock(table, qint32(fresh.size()));
        for (const auto& [prefix, text] : std::as_const(fresh))
            AddKeyMapping(prefix, text, next++);
    }
}

const QList<TreeDeepCopy::ForeignKey>& TreeDeepCopy::ForeignKeysOf(const QString& table) const
{
    const QString upper = table.toUpper();
    auto it = m_foreignKeys.find(upper);
    if (it != m_foreignKeys.end())
        return *it;
    QList<ForeignKey> list;
    RecordsetPtr rs = ddrs::OpenReadOnly(
        m_dd.Connection(),
        QStringLiteral("select r.Table1, f.Field1, f.Field2 from DD_Dsp_Relation r inner join DD_Dsp_Relation_Fields "
                       "f on r.JoinName = f.JoinName where r.JoinType <> 'Many-to-one' and r.Table2 = ") +
            Lit(table));
    for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs))
        list.append({ddrs::Text(rs, QStringLiteral("Table1")), ddrs::Text(rs, QStringLiteral("Field1")),
                     ddrs::Text(rs, QStringLiteral("Field2"))});
    ddrs::Close(rs);
    // A requested mode names its line without a relation: its copy must name the copied line.
    if (upper == QLatin1String("REQUESTEDMODES") &&
        std::none_of(list.cbegin(), list.cend(), [](const ForeignKey& fk) {
            return fk.foreignField.compare(QLatin1String("LineID"), Qt::CaseInsensitive) == 0;
        }))
        list.append({QStringLiteral("Lines"), QStringLiteral("LineID"), QStringLiteral("LineID")});
    return *m_foreignKeys.insert(upper, list);
}

Variant TreeDeepCopy::FindMappedKey(const QString& tableName, const QString& fieldName, const Variant& oldValue) const
{
    QSet<QString> visited;
    return FindMappedKeyStep(tableName, fieldName, KeyText(oldValue), visited);
}

Variant TreeDeepCopy::FindMappedKeyStep(const QString& tableName, const QString& fieldName, const QString& oldValue,
                                        QSet<QString>& visited) const
{
    // A relation chain that comes back to a field already followed ends there.
    const QString here = tableName.toUpper() + QLatin1Char('|') + fieldName.toUpper();
    if (visited.contains(here))
        return Variant();
    visited.insert(here);
    for (const ForeignKey& fk : ForeignKeysOf(tableName)) {
        if (fk.foreignField.compare(fieldName, Qt::CaseInsensitive) != 0)
            continue;
        const auto mapped = m_keyMap.constFind(MapKey(fk.primaryTable, fk.primaryField, oldValue));
        if (mapped != m_keyMap.constEnd())
            return Variant(*mapped);
        const Variant deeper = FindMappedKeyStep(fk.primaryTable, fk.primaryField, oldValue, visited);
        if (!IsEmpty(deeper))
            return deeper;
    }
    return Variant();
}

void TreeDeepCopy::CopyTableBack(const QString& table, const ConnectionPtr& scratch)
{
    if (!ScratchHasRows(scratch, table))
        return;
    const QStringList generated = GeneratedKeyFields(m_dd, table);
    const QList<ForeignKey>& foreignKeys = ForeignKeysOf(table);
    const bool isAttachment = table.compare(kAttachmentTable, Qt::CaseInsensitive) == 0;
    const bool isLocation = table.compare(QLatin1String("Location"), Qt::CaseInsensitive) == 0;
    RecordsetPtr rows = ddrs::OpenReadOnly(scratch, QStringLiteral("select * from ") + table);
    TreeCopyRows target(m_dd, m_target, table);
    const int columns = int(target.Columns().size());
    const auto sourceIndex = [&rows](const QString& name) { return rows->Fields().IndexOf(name); };
    // Each target column's field of the same name in the source (-1: none), found once.
    std::vector<int> sourceOf(size_t(columns), -1);
    for (int i = 0; i < columns; ++i)
        sourceOf[size_t(i)] = sourceIndex(target.Columns()[i]);
    // The generated keys and references, with the fixed parts of their map keys, made once for
    // the table, not per row.
    struct KeyColumn {
        int source, target;
        QString prefix;
        const QHash<qint64, qint32>* numbers;
        const ForeignKey* reference;
    };
    const auto keyColumn = [&](const QString& field, const QString& mapTable, const QString& mapField,
                               const ForeignKey* reference) {
        const QString prefix = MapKeyPrefix(mapTable, mapField);
        const auto numbers = m_numericKeys.constFind(prefix);
        return KeyColumn{sourceIndex(field), target.IndexOf(field), prefix,
                         numbers == m_numericKeys.constEnd() ? nullptr : &*numbers, reference};
    };
    std::vector<KeyColumn> generatedColumns, referenceColumns;
    for (const QString& field : generated) {
        generatedColumns.push_back(keyColumn(field, table, field, nullptr));
        if (generatedColumns.back().source < 0 || generatedColumns.back().target < 0)
            throw std::runtime_error(("The key " + field + " is no column of " + table + ".").toStdString());
    }
    for (const ForeignKey& fk : foreignKeys) {
        // A reference to a row outside the copy keeps the source's value; one to a copied row
        // always gets the copy's key (a failure stops the copy rather than cross-link it).
        KeyColumn k = keyColumn(fk.foreignField, fk.primaryTable, fk.primaryField, &fk);
        if (k.source >= 0 && k.target >= 0)
            referenceColumns.push_back(k);
    }
    // The target's columns that some reference of the map names: the others are not looked at
    // per row.
    QList<int> referenced;
    QStringList targetPrefix;
    if (m_settings.targetReferences && !m_settings.targetReferences->isEmpty()) {
        QSet<QString> named;
        for (auto it = m_settings.targetReferences->keyBegin(); it != m_settings.targetReferences->keyEnd(); ++it)
            named.insert(it->left(it->indexOf(QLatin1Char('|'), it->indexOf(QLatin1Char('|')) + 1) + 1));
        for (int i = 0; i < columns; ++i) {
            targetPrefix << MapKeyPrefix(table, target.Columns()[i]);
            if (named.contains(targetPrefix.back()) && sourceOf[size_t(i)] >= 0)
                referenced << i;
        }
    }
    // Each row's old and new key, made into texts only when asked for; a key that the database
    // completes (a column left to its default, a table keyed by all its columns) is read back.
    CopiedKeys& keys = m_copiedKeys[table.toUpper()];
    keys.fields = KeyFieldsOf(table);
    std::vector<int> keySource, keyTarget;
    for (const auto& [field, type] : std::as_const(keys.fields)) {
        keySource.push_back(sourceIndex(field));
        keyTarget.push_back(target.IndexOf(field));
    }
    const bool keyedByAll = keys.fields.isEmpty() ||
                            std::find(keySource.cbegin(), keySource.cend(), -1) != keySource.cend() ||
                            std::find(keyTarget.cbegin(), keyTarget.cend(), -1) != keyTarget.cend();
    const int attachmentId = isAttachment ? target.IndexOf(kAttachmentId) : -1;
    const int fileName = isAttachment ? target.IndexOf(QStringLiteral("FileName")) : -1;
    for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
        target.Clear();
        for (int i = 0; i < columns; ++i)
            if (sourceOf[size_t(i)] >= 0)
                target.SetFieldValue(i, modAdoUtilities::FieldValueNullToDefault(
                                            ddrs::FieldAt(rows, sourceOf[size_t(i)]), true));
        for (const KeyColumn& k : generatedColumns) {
            const Variant old = ddrs::ValueOf(ddrs::FieldAt(rows, k.source));
            if (IsNull(old) || IsEmpty(old))
                continue;
            const std::optional<qint32> mapped = MappedKey(k.prefix, k.numbers, old);
            target.Assign(k.target, Variant(mapped ? *mapped : 0));
        }
        for (const KeyColumn& k : referenceColumns) {
            db::Field& from = ddrs::FieldAt(rows, k.source);
            const Variant old = ddrs::ValueOf(from);
            if (IsNull(old) || IsEmpty(old))
                continue;
            if (const std::optional<qint32> mapped = MappedKey(k.prefix, k.numbers, old)) {
                target.Assign(k.target, Variant(*mapped));
            } else if (ddrs::TypeOf(from) == db::adInteger) {
                const Variant found = FindMappedKey(k.reference->primaryTable, k.reference->primaryField, old);
                if (!IsEmpty(found))
                    target.Assign(k.target, found);
            }
        }
        for (const int i : std::as_const(referenced)) {
            const Variant old = ddrs::ValueOf(ddrs::FieldAt(rows, sourceOf[size_t(i)]));
            if (IsNull(old) || IsEmpty(old))
                continue;
            const auto found = m_settings.targetReferences->constFind(targetPrefix[i] + KeyText(old));
            if (found != m_settings.targetReferences->constEnd())
                target.Assign(i, *found);
        }
        if (isAttachment)
            CopyAttachment(ddrs::Value(rows, kAttachmentId), attachmentId < 0 ? Variant() : target.Value(attachmentId),
                           fileName < 0 ? Variant() : target.Value(fileName));
        if (isLocation && m_settings.copyMapGeometry)
            CopyGeometry(rows, target);
        if (m_settings.adjustRow)
            m_settings.adjustRow(table, rows, target);
        const qint64 rowid = target.Store();
        CopiedRowKey key;
        bool readBack = keyedByAll;
        for (size_t k = 0; k < keyTarget.size() && !readBack; ++k) {
            const Variant value = target.Value(keyTarget[k]);
            readBack = IsNull(value);
            key.newKey << value;
            key.oldKey << ddrs::ValueOf(ddrs::FieldAt(rows, keySource[k]));
        }
        if (readBack) {
            key.oldKey.clear();
            key.newKey.clear();
            key.oldText = m_dd.MakeSqlKey(table, rows);
            RecordsetPtr stored = ddrs::OpenReadOnly(m_target, QStringLiteral("select * from ") + table +
                                                                   QStringLiteral(" where rowid = ") +
                                                                   QString::number(rowid));
            key.newText = m_dd.MakeSqlKey(table, stored);
            ddrs::Close(stored);
        }
        keys.rows.push_back(std::move(key));
    }
    ddrs::Close(rows);
}

void TreeDeepCopy::CopyAttachment(const Variant& oldId, const Variant& newId, const Variant& fileName)
{
    const QString name = IsNull(fileName) || IsEmpty(fileName) ? QString() : CStr(fileName);
    if (name.isEmpty())
        return;  // no file attached
    if (!IsPlainFileName(name))
        throw std::runtime_error(("The attachment's file name \"" + name + "\" is not a plain file name.").toStdString());
    const QString from = modAdoUtilities::DatabaseFolder(m_source->ConnectionString()) +
                         QStringLiteral("Attachments/") + KeyText(oldId).remove(QLatin1Char(' ')) +
                         QLatin1Char('/') + name;
    const QString folder = modAdoUtilities::DatabaseFolder(m_target->ConnectionString()) +
                           QStringLiteral("Attachments/") + KeyText(newId).remove(QLatin1Char(' '));
    if (LinkSafeFiles::IsLink(folder))
        throw std::runtime_error(LinkSafeFiles::LinkRefusal(folder).toStdString());
    if (m_settings.skipMissingAttachmentFiles && !QFileInfo(from).isFile()) {
        // The row stays: the user can attach the file again to the copy.
        Dialogs().MsgBox(QStringLiteral("The attached file ") + QDir::toNativeSeparators(from) +
                             QStringLiteral(" was not found; the copy lists it without its file."),
                         vbExclamation, m_settings.copyTitle);
        return;
    }
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(folder);
        m_createdFolders.prepend(folder);
    }
    const QString to = folder + QLatin1Char('/') + name;
    QString why;
    if (!LinkSafeFiles::RemoveFile(to, why))
        throw std::runtime_error(why.toStdString());
    if (!QFile::copy(from, to))
        throw std::runtime_error(("The attached file " + QDir::toNativeSeparators(from) + " could not be copied to " +
                                  QDir::toNativeSeparators(to) + ".")
                                     .toStdString());
    m_copiedFiles << to;
}

void TreeDeepCopy::CopyClassificationsBack(const QString& parentLogicalRecordSqlKey, const ConnectionPtr& scratch)
{
    RecordsetPtr rows =
        ddrs::OpenReadOnly(scratch, QStringLiteral("select * from Field_Supp order by TableName"));
    if (ddrs::NoRows(rows)) {
        ddrs::Close(rows);
        return;
    }
    TreeCopyRows target(m_dd, m_target, QStringLiteral("Field_Supp"));
    std::vector<int> sourceOf;
    for (const QString& column : target.Columns())
        sourceOf.push_back(rows->Fields().IndexOf(column));
    const int sqlKeyColumn = target.IndexOf(QStringLiteral("SqlKey"));
    const int recordColumn = target.IndexOf(QStringLiteral("LogicalRecordSqlKey"));
    if (sqlKeyColumn < 0 || recordColumn < 0)
        throw std::runtime_error("The classification table lacks its key columns.");
    // The rows to write, the last of several for one field of one row winning; each replaces a
    // class row left behind by a deleted row of the same key, which would block it.
    struct Classification
    {
        QList<Variant> values;
        QString table, key, field;
        bool replaced = false;
    };
    std::vector<Classification> written;
    QHash<QString, size_t> writtenIndex;
    QString previous;
    QString baseTable;
    for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
        const QString table = ddrs::Text(rows, QStringLiteral("TableName"));
        if (table.compare(previous, Qt::CaseInsensitive) != 0) {
            baseTable = m_dd.LogicalRecordToBaseTablename(m_dd.TablenameToLogicalRecordName(table));
            previous = table;
            IndexRowKeys(table);
            IndexRowKeys(baseTable);
        }
        const QString oldKey = ddrs::Text(rows, QStringLiteral("SqlKey"));
        const auto mapped = m_rowKeys.constFind(table.toUpper() + QLatin1Char('|') + oldKey.toUpper());
        if (mapped == m_rowKeys.constEnd() && m_settings.dropUnmatchedClassifications)
            continue;
        if (mapped == m_rowKeys.constEnd())
            throw std::runtime_error(("The classification of " + table + " " + oldKey +
                                      " belongs to no copied row.")
                                         .toStdString());
        // The classification belongs to the copy's own logical record when its top row was
        // copied too, otherwise to the record that receives the copy.
        const QString oldRecord = ddrs::Text(rows, QStringLiteral("LogicalRecordSqlKey"));
        const auto record = m_rowKeys.constFind(baseTable.toUpper() + QLatin1Char('|') + oldRecord.toUpper());
        // Without a receiving record a classification whose record was not copied would name an
        // unrelated record of the target.
        if (record == m_rowKeys.constEnd() && parentLogicalRecordSqlKey.isEmpty() &&
            m_settings.dropUnmatchedClassifications)
            continue;
        const QString newRecord = record != m_rowKeys.constEnd() ? *record : parentLogicalRecordSqlKey;
        const QString field = ddrs::Text(rows, QStringLiteral("FieldName"));
        target.Clear();
        for (size_t i = 0; i < sourceOf.size(); ++i)
            if (sourceOf[i] >= 0)
                target.Assign(int(i), modAdoUtilities::FieldValueNullToDefault(ddrs::FieldAt(rows, sourceOf[i]), true));
        target.Assign(sqlKeyColumn, Variant(*mapped));
        target.Assign(recordColumn, Variant(newRecord));
        const QString identity = table.toUpper() + QChar(0) + mapped->toUpper() + QChar(0) + field.toUpper();
        const auto earlier = writtenIndex.constFind(identity);
        if (earlier != writtenIndex.constEnd())
            written[*earlier].replaced = true;
        writtenIndex.insert(identity, written.size());
        written.push_back({target.Values(), table, *mapped, field});
    }
    ddrs::Close(rows);
    // Rows left behind are removed for many rows in one statement.
    constexpr size_t kClassificationsPerDelete = 50;
    for (size_t from = 0; from < written.size(); from += kClassificationsPerDelete) {
        QStringList conditions;
        for (size_t i = from; i < std::min(written.size(), from + kClassificationsPerDelete); ++i)
            if (!written[i].replaced)
                conditions << QStringLiteral("(TableName = ") + Lit(written[i].table) + QStringLiteral(" and SqlKey = ") +
                                  Lit(written[i].key) + QStringLiteral(" and FieldName = ") + Lit(written[i].field) +
                                  QLatin1Char(')');
        if (!conditions.isEmpty())
            ddrs::Execute(m_target, QStringLiteral("delete from Field_Supp where ") + conditions.join(QStringLiteral(" or ")));
    }
    for (const Classification& row : written)
        if (!row.replaced)
            target.Store(row.values);
}
