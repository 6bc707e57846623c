#include "records/RecordDelete.h"

#include <QHash>
#include <stdexcept>

#include "dictionary/DictionarySeams.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/SqlKeyText.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "records/PickListTexts.h"
#include "shared/DialogService.h"
#include "shared/Utilities.h"
#include "shared/clsWaitWindow.h"
#include "shared/modAdoUtilities.h"

RecordDelete::RecordDelete(clsDD_Dsp& dd, ConnectionPtr connection, const AccessRightsView* rights)
    : m_dd(dd), m_connection(std::move(connection)), m_rights(rights)
{
}

bool RecordDelete::Approved(const QString& topTable, const QString& sqlKey, const RecordsetPtr& row)
{
    if (ddrs::HasField(row, QStringLiteral("Approved")))
        return ddrs::Text(row, QStringLiteral("Approved")) == QLatin1String("Approved");
    // A list of keys alone (a query's highlighted rows): the stored row says.
    RecordsetPtr stored = ddrs::OpenReadOnly(m_connection, QStringLiteral("select * from ") + topTable +
                                                               QStringLiteral(" where ") + sqlKey);
    const bool approved = !ddrs::AtEnd(stored) && ddrs::HasField(stored, QStringLiteral("Approved")) &&
                          ddrs::Text(stored, QStringLiteral("Approved")) == QLatin1String("Approved");
    ddrs::Close(stored);
    return approved;
}

bool RecordDelete::Permitted(const QString& logicalRecordName, const QString& sqlKey, bool approved,
                             const QString& parentSqlKey)
{
    if (m_rights && m_rights->IsCertifier())
        return true;
    // Approved records are the certifier's: deleting one is changing it.
    if (approved)
        return false;
    return !m_dd.IsUsedInApprovedLogicalRecord(logicalRecordName, sqlKey, m_connection, parentSqlKey);
}

QString RecordDelete::ReadableId(const QString& logicalRecordName, const QString& sqlId)
{
    // Each value as SqlIdToDisplayId gives it, but a value whose item chooses from a pick list
    // (a test case's Baseline) reads as the list shows it ("No", not "False").
    QHash<QString, QString> lists;
    RecordsetPtr items = m_dd.GetItemInfoList(m_dd.LogicalRecordToEntityName(logicalRecordName));
    for (; items && !ddrs::AtEnd(items); ddrs::MoveNext(items))
        if (ddrs::Text(items, QStringLiteral("ControlType")).compare(QLatin1String("PICKLIST"), Qt::CaseInsensitive) == 0)
            lists.insert(ddrs::Text(items, QStringLiteral("FieldName")).toUpper(),
                         ddrs::Text(items, QStringLiteral("PickListRef")));
    ddrs::Close(items);
    PickListTexts texts(m_dd);
    QStringList values;
    for (const QString& part : sqlkey::Parts(sqlId))
        values << texts.Shown(lists.value(sqlkey::FieldNameOf(part).trimmed().toUpper()), m_dd.SqlIdToDisplayId(part));
    return values.join(QStringLiteral(" - "));
}

QList<RecordDelete::Line> RecordDelete::List(const QString& logicalRecordName, const RecordsetPtr& records,
                                             int& deletableCount)
{
    QList<Line> lines;
    deletableCount = 0;
    if (!records || ddrs::NoRows(records))
        return lines;
    const QString topTable = m_dd.LogicalRecordToBaseTablename(logicalRecordName);
    const QString superKind = clsDD_Dsp::GetSuperLogicalRecordName(logicalRecordName);
    for (ddrs::MoveFirst(records); !ddrs::AtEnd(records); ddrs::MoveNext(records)) {
        Line line;
        line.record = ReadableId(logicalRecordName, m_dd.MakeLogicalRecordSqlId(logicalRecordName, records));
        const QString key = m_dd.MakeSqlKey(topTable, records);
        // The list promises what the run does: the same rule for every kind.
        line.deletable = Permitted(logicalRecordName, key, Approved(topTable, key, records));
        if (line.deletable)
            ++deletableCount;
        if (superKind.isEmpty()) {
            lines << line;
            continue;
        }
        RecordsetPtr supers = m_dd.GetParentLogicalRecords(logicalRecordName, key, m_connection, false);
        if (!supers || ddrs::AtEnd(supers)) {
            line.superRecord = QStringLiteral("None");
            lines << line;
        }
        for (; supers && !ddrs::AtEnd(supers); ddrs::MoveNext(supers)) {
            line.superRecord = ReadableId(superKind, m_dd.MakeLogicalRecordSqlId(superKind, supers));
            lines << line;
        }
        ddrs::Close(supers);
    }
    ddrs::MoveFirst(records);
    return lines;
}

QStringList RecordDelete::ChildKinds(const QString& logicalRecordName)
{
    QStringList kinds;
    RecordsetPtr rows = m_dd.GetChildLogicalRecordNames(logicalRecordName);
    for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
        const QString kind = ddrs::Text(rows, QStringLiteral("NextLogicalRecordName")).trimmed();
        if (!kind.isEmpty() && !kinds.contains(kind))
            kinds << kind;
    }
    ddrs::Close(rows);
    return kinds;
}

bool RecordDelete::DeleteRecords(const QString& logicalRecordName, const RecordsetPtr& records, clsWaitWindow* wait)
{
    m_deletedCount = 0;
    m_changedClassification = false;
    bool inTransaction = false;
    try {
        m_connection->BeginTrans();
        inTransaction = true;
        if (wait)
            wait->CreateWaitWindow(1, records ? int(records->RecordCount()) : 0, QStringLiteral("Deleting records..."),
                                   QString(), QString());
        if (records && !ddrs::NoRows(records))
            DeleteRecordsRecursive(logicalRecordName, records, 1, QString(), wait);
        if (wait) {
            wait->CloseWaitWindow();
            wait->CancelButtonVisible(false);
            wait->CreateWaitWindow(0, 0, QStringLiteral("Cleaning up.  Please wait..."), QString(), QString());
        }
        QSet<QString> cleaned;
        CleanupOrphans(logicalRecordName, cleaned);
        m_connection->CommitTrans();
        inTransaction = false;
    } catch (const std::exception& e) {
        if (inTransaction) {
            try {
                m_connection->RollbackTrans();
            } catch (const std::exception&) {
                // the message below tells the first failure
            }
        }
        m_deletedCount = 0;
        m_changedClassification = false;
        if (wait)
            wait->CloseWaitWindow();
        Dialogs().MsgBox(QStringLiteral("Error deleting ") + logicalRecordName + QStringLiteral("s.\r\n\r\n") +
                             QString::fromUtf8(e.what()),
                         vbExclamation, QStringLiteral("ERROR in module frmDeleteLogicalRecords.DeleteRecords."));
        return false;
    }
    if (wait)
        wait->CloseWaitWindow();
    return true;
}

bool RecordDelete::DeleteRecordsRecursive(const QString& logicalRecordName, const RecordsetPtr& records, int level,
                                          const QString& parentSqlKey, clsWaitWindow* wait)
{
    const QString topTable = m_dd.LogicalRecordToBaseTablename(logicalRecordName);
    const QString superKind = clsDD_Dsp::GetSuperLogicalRecordName(logicalRecordName);
    // The keys first: the deletions below change what a live recordset would show.
    QStringList keys;
    QList<bool> approvedFlags;
    for (ddrs::MoveFirst(records); !ddrs::AtEnd(records); ddrs::MoveNext(records)) {
        keys << m_dd.MakeSqlKey(topTable, records);
        approvedFlags << Approved(topTable, keys.last(), records);
    }
    // Rights are decided before anything is written.
    QList<bool> permitted;
    for (qsizetype i = 0; i < keys.size(); ++i)
        permitted << Permitted(logicalRecordName, keys[i], approvedFlags[i], parentSqlKey);
    // Many records (a purge) are looked up among the few super records at once; the deletions of
    // this level take no super record away.
    const std::optional<QSet<QString>> usedKeys =
        level == 1 && !superKind.isEmpty() ? UsedKeys(logicalRecordName, superKind, keys.size()) : std::nullopt;
    bool canceled = false;
    QStringList batch;
    for (qsizetype i = 0; i < keys.size() && !canceled; ++i) {
        const QString& key = keys[i];
        bool remove = permitted[i];
        if (remove && level > 1) {
            // Children of a deep delete: only what nothing else uses, and no approved location.
            remove = !m_dd.IsShared(logicalRecordName, key, m_connection) &&
                     !(logicalRecordName == QLatin1String("Location") && approvedFlags[i]);
        }
        if (remove) {
            if (!superKind.isEmpty()) {
                ddrs::Execute(m_connection, QStringLiteral("delete from Field_Supp where LogicalRecordSqlKey = ") +
                                                modAdoUtilities::SqlLiteral(Variant(key)));
                // The classification and stamp reach the super records that lose the record; one
                // that nothing uses has nobody to tell (its own stamp goes with it).
                bool used = true;
                if (usedKeys) {
                    used = usedKeys->contains(key.toUpper());
                } else {
                    RecordsetPtr supers = m_dd.GetParentLogicalRecords(logicalRecordName, key, m_connection, false);
                    used = supers && !ddrs::AtEnd(supers);
                    ddrs::Close(supers);
                }
                if (used) {
                    if (m_dd.CalcAppSecurity(logicalRecordName, key, m_connection))
                        m_changedClassification = true;
                    QDateTime now = Utilities::GmtNow();
                    now = now.addMSecs(-now.time().msec());
                    m_dd.UpdateTimestamp(logicalRecordName, key, Variant(now), false);
                }
            }
            if (deepDelete) {
                for (const QString& childKind : ChildKinds(logicalRecordName)) {
                    RecordsetPtr children =
                        m_dd.GetChildLogicalRecords(logicalRecordName, key, childKind, m_connection, false);
                    if (children && !ddrs::NoRows(children))
                        DeleteRecordsRecursive(childKind, children, level + 1, key, nullptr);
                    ddrs::Close(children);
                }
            }
            // A record nothing uses, with no records of its own to consider, goes with the others
            // of its kind at once (a purge deletes thousands); a location takes its map feature.
            if (usedKeys && !usedKeys->contains(key.toUpper()) && ChildKinds(logicalRecordName).isEmpty() &&
                logicalRecordName != QLatin1String("Location"))
                batch << key;
            else
                m_dd.DeleteLogicalRecord(logicalRecordName, key, m_connection);
            if (level == 1)
                ++m_deletedCount;
        }
        if (level == 1 && wait)
            canceled = wait->UpdateWaitWindow(int(i + 1), QStringLiteral("Deleting records...")) || wait->Canceled();
    }
    DeleteTopRows(logicalRecordName, batch);
    return canceled;
}

void RecordDelete::DeleteTopRows(const QString& logicalRecordName, const QStringList& keys)
{
    if (keys.isEmpty())
        return;
    const QString table = m_dd.LogicalRecordToBaseTablename(logicalRecordName);
    const QStringList checked = clsDD_Dsp::CheckedTableKeys(m_connection, table, keys);
    constexpr qsizetype kKeysPerStatement = 500;
    for (qsizetype from = 0; from < checked.size(); from += kKeysPerStatement) {
        const QStringList part = checked.mid(from, kKeysPerStatement);
        // Keys of one field go into one list; a key of several fields is deleted on its own.
        QString field;
        QStringList values, literals;
        for (const QString& key : part) {
            const QStringList parts = sqlkey::Parts(key);
            const QString name = parts.size() == 1 ? sqlkey::FieldNameOf(parts.first()) : QString();
            if (name.isEmpty() || (!field.isEmpty() && name.compare(field, Qt::CaseInsensitive) != 0)) {
                m_dd.DeleteLogicalRecord(logicalRecordName, key, m_connection);
                continue;
            }
            field = name;
            emit m_dd.BeforeRecordDelete(table, key);
            values << parts.first().section(QLatin1Char('='), 1).trimmed();
            literals << modAdoUtilities::SqlLiteral(Variant(key));
        }
        if (values.isEmpty())
            continue;
        ddrs::Execute(m_connection, QStringLiteral("delete from ") + table + QStringLiteral(" where ") + field +
                                        QStringLiteral(" in (") + values.join(QStringLiteral(", ")) + QLatin1Char(')'));
        ddrs::Execute(m_connection, QStringLiteral("delete from Field_Supp where LogicalRecordSqlKey in (") +
                                        literals.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
}

std::optional<QSet<QString>> RecordDelete::UsedKeys(const QString& logicalRecordName, const QString& superKind,
                                                   qsizetype records)
{
    const QString superTable = m_dd.LogicalRecordToBaseTablename(superKind);
    if (superTable.isEmpty() || CLng(ddrs::Scalar(m_connection, QStringLiteral("select count(*) from ") + superTable)) >= records)
        return std::nullopt;
    QSet<QString> used;
    RecordsetPtr supers = ddrs::OpenReadOnly(m_connection, QStringLiteral("select * from ") + superTable);
    QStringList superKeys;
    for (; !ddrs::AtEnd(supers); ddrs::MoveNext(supers))
        superKeys << m_dd.MakeSqlKey(superTable, supers);
    ddrs::Close(supers);
    for (const QString& superKey : std::as_const(superKeys))
        for (const QString& key : m_dd.GetChildLogicalRecordSqlKeys(superKind, superKey, logicalRecordName, m_connection))
            used.insert(key.toUpper());
    return used;
}

void RecordDelete::CleanupOrphans(const QString& logicalRecordName, QSet<QString>& done)
{
    if (done.contains(logicalRecordName))
        return;
    done.insert(logicalRecordName);
    if (!m_dd.CleanupOrphansAndBrokenLinks(logicalRecordName, m_connection, false))
        throw std::runtime_error(("The clean-up after deleting " + logicalRecordName + "s failed.").toStdString());
    if (deepDelete)
        for (const QString& childKind : ChildKinds(logicalRecordName))
            CleanupOrphans(childKind, done);
}
