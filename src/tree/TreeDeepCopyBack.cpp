// The deep copy's way back: the copied rows from the scratch database into the target under new
// keys, their references rewritten, then their classification rows and attachment files.
#include "tree/TreeDeepCopy.h"
#include "tree/TreeCopyRows.h"
#include "tree/TreeDeepCopySupport.h"
#include "tree/AttachmentPlacement.h"
#include "shared/LinkSafeFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <stdexcept>

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "platform/db/Enums.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowReader.h"
#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"

namespace {

const QString kAttachmentTable = QStringLiteral("CertificationAttachment");
const QString kAttachmentId = QStringLiteral("CertificationAttachmentID");

// An attachment's file name must name a file inside its attachment folder and nothing else.
bool IsPlainAttachmentName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32)
            return false;
    return true;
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

void TreeDeepCopy::IndexRowKeys(const QString& table) const
{
    const auto copied = m_copiedKeys.find(table.toUpper());
    if (copied == m_copiedKeys.end())
        return;
    CopiedKeys& keys = *copied;
    const QString upperTable = table.toUpper();
    const QString prefix = upperTable + QLatin1Char('|');
    for (; keys.indexed < keys.rows.size(); ++keys.indexed) {
        const CopiedRowKey& row = keys.rows[keys.indexed];
        m_rowKeys.insert(prefix + (row.oldKey.isEmpty() ? row.oldText : clsDD_Dsp::SqlKeyFromValues(keys.fields, row.oldKey)).toUpper(),
                         CopiedRowAt{upperTable, keys.indexed});
    }
}

QString TreeDeepCopy::NewKeyText(const CopiedRowAt& at) const
{
    const CopiedKeys& keys = *m_copiedKeys.constFind(at.table);
    const CopiedRowKey& row = keys.rows[at.row];
    return row.oldKey.isEmpty() ? row.newText : clsDD_Dsp::SqlKeyFromValues(keys.fields, row.newKey);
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

void TreeDeepCopy::CopyBack(const QString& parentLogicalRecordSqlKey)
{
    // The appenders hold rows the scratch database has not handed out yet.
    for (RecordsetPtr& appender : m_appenders)
        ddrs::Close(appender);
    m_appenders.clear();
    QStringList tables = LogicalRecordTables();
    if (!m_settings.onlyTables.isEmpty())
        tables.removeIf([this](const QString& t) { return !m_settings.onlyTables.contains(t, Qt::CaseInsensitive); });
    const int count = int(tables.size());
    for (int i = 0; i < count; ++i) {
        BuildKeyMap({tables[i]}, m_scratch);
        if (m_settings.rekeyed)
            m_settings.rekeyed(i + 1, count);
    }
    for (int i = 0; i < count; ++i) {
        CopyTableBack(tables[i], m_scratch);
        if (m_settings.copied)
            m_settings.copied(i + 1, count);
    }
    if (m_settings.copyingClassifications)
        m_settings.copyingClassifications();
    CopyClassificationsBack(parentLogicalRecordSqlKey, m_scratch);
    PlaceAttachments();
}

QString TreeDeepCopy::NewRowKey(const QString& table, const QString& scratchKey) const
{
    IndexRowKeys(table);
    const auto found = m_rowKeys.constFind(table.toUpper() + QLatin1Char('|') + scratchKey.toUpper());
    return found == m_rowKeys.constEnd() ? QString() : NewKeyText(*found);
}

void TreeDeepCopy::BuildKeyMap(const QStringList& tables, const ConnectionPtr& scratch)
{
    for (const QString& table : tables) {
        if (!treecopy::ScratchHasRows(scratch, table))
            continue;
        const QStringList generated = GeneratedKeyFields(m_dd, table);
        if (generated.isEmpty())
            continue;
        // The distinct keys first, then one block of new keys for them: the table's maximum is
        // read once, not once per row. Whole numbers, most keys, are told apart by their number.
        struct FreshKey {
            qsizetype field;  // in generated
            QString text;
            bool whole;  // text is the number's own
            qint64 number;
        };
        std::vector<FreshKey> fresh;
        QSet<QString> seen;
        db::RowReader rows(scratch, QStringLiteral("select ") + generated.join(QStringLiteral(", ")) +
                                        QStringLiteral(" from ") + table);
        QStringList prefixes;
        // Per field, the whole numbers seen (a field named twice shares the first one's) and
        // those already mapped.
        std::vector<QSet<qint64>> seenNumbers(size_t(generated.size()));
        std::vector<size_t> seenSlot;
        std::vector<const QHash<qint64, qint32>*> mappedNumbers;
        for (const QString& field : generated) {
            prefixes << MapKeyPrefix(table, field);
            seenSlot.push_back(size_t(prefixes.indexOf(prefixes.back())));
            const auto numbers = m_numericKeys.constFind(prefixes.back());
            mappedNumbers.push_back(numbers == m_numericKeys.constEnd() ? nullptr : &*numbers);
        }
        while (rows.Next())
            for (qsizetype g = 0; g < generated.size(); ++g) {
                const Variant old = rows.Value(int(g));
                if (IsNull(old) || IsEmpty(old))
                    continue;
                const QString& prefix = prefixes[g];
                // A whole number's text is the number's own: mapped or seen by its number exactly
                // when by its text.
                qint64 number = 0;
                QString text;
                bool whole = WholeKey(old, number);
                if (!whole) {
                    text = KeyText(old);
                    bool ok = false;
                    number = text.toLongLong(&ok);
                    whole = ok && QString::number(number) == text;
                }
                if (whole) {
                    const QHash<qint64, qint32>* mapped = mappedNumbers[size_t(g)];
                    QSet<qint64>& seenHere = seenNumbers[seenSlot[size_t(g)]];
                    if ((!mapped || !mapped->contains(number)) && !seenHere.contains(number)) {
                        seenHere.insert(number);
                        fresh.push_back({g, text.isNull() ? QString::number(number) : text, true, number});
                    }
                    continue;
                }
                const QString key = prefix + text;
                if (!m_keyMap.contains(key) && !seen.contains(key)) {
                    seen.insert(key);
                    fresh.push_back({g, text, false, 0});
                }
            }
        if (fresh.empty())
            continue;
        // Each key into the key map, a whole number also into its field's numbers, by which
        // MappedKey finds it.
        qint32 next = m_dd.TakeKeyBlock(table, qint32(fresh.size()));
        // The fields' number maps are all made before any is held: making one moves the others.
        std::vector<char> whole(size_t(generated.size()), 0);
        for (const FreshKey& key : fresh)
            whole[size_t(key.field)] |= key.whole;
        for (qsizetype g = 0; g < generated.size(); ++g)
            if (whole[size_t(g)])
                m_numericKeys[prefixes[g]];
        std::vector<QHash<qint64, qint32>*> numbersOf(size_t(generated.size()), nullptr);
        for (qsizetype g = 0; g < generated.size(); ++g)
            if (whole[size_t(g)])
                numbersOf[size_t(g)] = &m_numericKeys[prefixes[g]];
        for (const FreshKey& key : fresh) {
            m_keyMap.insert(prefixes[key.field] + key.text, next);
            if (key.whole)
                numbersOf[size_t(key.field)]->insert(key.number, next);
            ++next;
        }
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
            treecopy::Lit(table));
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
    if (!treecopy::ScratchHasRows(scratch, table))
        return;
    if (m_settings.copyingBack)
        m_settings.copyingBack(table);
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
    keys.fields = m_dd.SqlKeyFields(table);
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
    if (!IsPlainAttachmentName(name))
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
    if (!QFileInfo(from).isFile())
        throw std::runtime_error(("The attached file " + QDir::toNativeSeparators(from) + " could not be copied to " +
                                  QDir::toNativeSeparators(folder + QLatin1Char('/') + name) + ": it was not found.")
                                     .toStdString());
    // The folder of a new number holds this attachment's file only: one left there by an earlier
    // record of that number is set aside when the file is placed, as an attachment's folder is
    // made anew. A link there is refused, not removed: it was put there by hand. The whole
    // folder is looked through now, so that a link in any attachment's folder refuses the copy
    // before any of them is touched.
    if (QFileInfo(folder).isDir()) {
        const QDir::Filters all = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
        for (QDirIterator it(folder, all, QDirIterator::Subdirectories); it.hasNext();) {
            const QString entry = it.next();
            if (LinkSafeFiles::IsLink(entry))
                throw std::runtime_error(LinkSafeFiles::LinkRefusal(QDir::toNativeSeparators(entry)).toStdString());
        }
    }
    m_pendingAttachments.append({from, folder, folder + QLatin1Char('/') + name});
}

void TreeDeepCopy::PlaceAttachments()
{
    const QList<PendingAttachment> pending = std::exchange(m_pendingAttachments, {});
    if (pending.isEmpty())
        return;
    // Each folder is made anew with the files of its rows (a second file for the same folder
    // joins the first); whatever an earlier record of that number left there goes once the rows
    // are committed.
    QList<AttachmentPlacement::Folder> folders;
    QHash<QString, qsizetype> at;
    for (const PendingAttachment& file : pending) {
        auto found = at.constFind(file.folder);
        if (found == at.constEnd()) {
            found = at.insert(file.folder, folders.size());
            folders.append({file.folder, {}});
        }
        folders[*found].files.append({file.from, QFileInfo(file.to).fileName()});
    }
    m_placement = AttachmentPlacement::Place(folders);
    // The old folders go with the commit of the rows; a rollback puts them back.
    m_target->AfterCommit([placed = m_placement] {
        // The rows stand; an old file that stays behind is told, with where it is.
        if (const QStringList left = placed->Keep(); !left.isEmpty())
            Dialogs().MsgBox(left.join(QStringLiteral("\r\n\r\n")), vbOKOnly | vbExclamation | vbWorkDoneNote, QString());
    });
    m_target->AfterRollback([placed = m_placement] { placed->Undo(); });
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
        const QString newKey = NewKeyText(*mapped);
        const QString newRecord = record != m_rowKeys.constEnd() ? NewKeyText(*record) : parentLogicalRecordSqlKey;
        const QString field = ddrs::Text(rows, QStringLiteral("FieldName"));
        target.Clear();
        for (size_t i = 0; i < sourceOf.size(); ++i)
            if (sourceOf[i] >= 0)
                target.Assign(int(i), modAdoUtilities::FieldValueNullToDefault(ddrs::FieldAt(rows, sourceOf[i]), true));
        target.Assign(sqlKeyColumn, Variant(newKey));
        target.Assign(recordColumn, Variant(newRecord));
        const QString identity = table.toUpper() + QChar(0) + newKey.toUpper() + QChar(0) + field.toUpper();
        const auto earlier = writtenIndex.constFind(identity);
        if (earlier != writtenIndex.constEnd())
            written[*earlier].replaced = true;
        writtenIndex.insert(identity, written.size());
        written.push_back({target.Values(), table, newKey, field});
    }
    ddrs::Close(rows);
    // Rows left behind are removed for many rows in one statement, unless the target holds no
    // classification of the tables written at all (a first import's).
    QStringList writtenTables;
    for (const Classification& row : written)
        if (!row.replaced && !writtenTables.contains(row.table, Qt::CaseInsensitive))
            writtenTables << row.table;
    bool anyLeft = !writtenTables.isEmpty();
    if (anyLeft) {
        QStringList literals;
        for (const QString& table : std::as_const(writtenTables))
            literals << treecopy::Lit(table);
        anyLeft = CLng(ddrs::Scalar(m_target, QStringLiteral("select count(*) from Field_Supp where TableName in (") +
                                                  literals.join(QStringLiteral(", ")) + QLatin1Char(')'))) > 0;
    }
    constexpr size_t kClassificationsPerDelete = 50;
    for (size_t from = 0; anyLeft && from < written.size(); from += kClassificationsPerDelete) {
        QStringList conditions;
        for (size_t i = from; i < std::min(written.size(), from + kClassificationsPerDelete); ++i)
            if (!written[i].replaced)
                conditions << QStringLiteral("(TableName = ") + treecopy::Lit(written[i].table) +
                                  QStringLiteral(" and SqlKey = ") + treecopy::Lit(written[i].key) +
                                  QStringLiteral(" and FieldName = ") + treecopy::Lit(written[i].field) + QLatin1Char(')');
        if (!conditions.isEmpty())
            ddrs::Execute(m_target, QStringLiteral("delete from Field_Supp where ") + conditions.join(QStringLiteral(" or ")));
    }
    for (const Classification& row : written)
        if (!row.replaced)
            target.Store(row.values);
}
