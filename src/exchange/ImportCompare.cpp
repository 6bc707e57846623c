/*
 * Compares the records of an import database, the source, with those of a target database and
 * fills a list whose rows carry a comparison and a proposed action. The build walks the source
 * records, adds a row for a record, descends into its child kinds, and looks the record up in the
 * target by its identity. Child rows and target rows are read once and kept in maps until the
 * outermost build ends. A separate pass over a finished list deletes dependents from the source
 * that the target already holds, and notes in a key map which target keys replace theirs.
 */
#include "exchange/ImportCompare.h"

#include "dictionary/FieldValueRules.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/SqlKeyText.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Enums.h"
#include "platform/db/Recordset.h"
#include "shared/DialogService.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"

#include <QDateTime>
#include <QSet>
#include <QTimeZone>

#include <algorithm>
#include <optional>

namespace {

const QString kCompareCrLf2 = QStringLiteral("\r\n\r\n");
// Keys in one statement's list: a few hundred, far below the engine's limit of parameters.
constexpr qsizetype kCompareBatch = 200;

// The whole number of a key text that names one field, "Field = 123", as SqlKeyFromValues writes
// it; nothing for another text.
std::optional<qint64> ImportCompareWholeKey(const QString& key, const QString& field)
{
    // The three characters after the field are the separator. With the field TxID, the digits of
    // "TxID = 123" start at index 7, and "TxID = " with nothing behind it is too short to pass.
    if (key.size() <= field.size() + 3 || !key.startsWith(field) || QStringView(key).mid(field.size(), 3) != u" = ")
        return std::nullopt;
    const QStringView digits = QStringView(key).mid(field.size() + 3);
    // A minus sign passes only in first place and only with something after it.
    for (qsizetype i = 0; i < digits.size(); ++i)
        if (!digits[i].isDigit() && !(i == 0 && digits[i] == u'-' && digits.size() > 1))
            return std::nullopt;
    bool ok = false;
    const qint64 n = digits.toLongLong(&ok);
    // The number must print back as the same text. "007" reads as 7 but is refused, because
    // callers use the key text itself as a condition and expect the one form the writer gives.
    if (!ok || QString::number(n) != digits)
        return std::nullopt;
    return n;
}

// The table's key field when it has one key field, a whole number, whose name a key text may
// carry as it stands; "" otherwise.
QString ImportCompareSingleWholeKeyField(clsDD_Dsp& dd, const QString& table)
{
    // With two key fields, or a key that is no integer, the result is empty and callers take the
    // general way of checking a key text.
    const sqlkeyfields::Fields fields = dd.SqlKeyFields(table);
    if (fields.size() != 1 || fields[0].second != QLatin1String("adInteger"))
        return QString();
    // The name is tried out in a small key. If the rebuilt text differs, or there is none, the
    // name can't stand unchanged in a statement and the short way is closed to this table.
    const QString probe = fields[0].first + QStringLiteral(" = 1");
    return sqlkey::Rebuild(probe) == probe ? fields[0].first : QString();
}

// The link tables through which the records of a dependent kind are used.
QStringList LinkTablesOf(const QString& kind)
{
    if (kind == QLatin1String("Transmitter"))
        return {QStringLiteral("StationTransmitter")};
    if (kind == QLatin1String("Receiver"))
        return {QStringLiteral("StationReceiver")};
    if (kind == QLatin1String("Antenna"))
        return {QStringLiteral("StationAntenna")};
    // A location is used through two tables, so fillKeyMap enters a changed location key once for
    // each of them.
    if (kind == QLatin1String("Location"))
        return {QStringLiteral("StageLocation"), QStringLiteral("StationLocation")};
    if (kind == QLatin1String("StdCurve"))
        return {QStringLiteral("ComplianceCheckStdCurve")};
    if (kind == QLatin1String("Certification"))
        return {QStringLiteral("TestCaseCertification")};
    // For other kinds fillKeyMap finds no link table and makes no link entries.
    return {};
}

// Reads a stored time as UTC. Setting the zone keeps the clock reading, so 14:30 stays 14:30 and
// is merely taken as UTC; this makes it comparable with the present time, which is labelled the
// same way. Null or empty gives an invalid time, which callers must test for.
QDateTime CompareTime(const Variant& v)
{
    if (IsNull(v) || IsEmpty(v))
        return QDateTime();
    QDateTime t = CDate(v);
    t.setTimeZone(QTimeZone::utc());
    return t;
}

}  // namespace

// Whether versions count is decided once, from the top kind of the list, and holds for the child
// kinds listed below it as well.
ImportCompare::ImportCompare(clsDD_Dsp& dd, ConnectionPtr source, ConnectionPtr target, const QString& logicalRecordName)
    : m_dd(dd), m_source(std::move(source)), m_target(std::move(target)), m_logicalRecordName(logicalRecordName),
      m_versioned(clsDD_Dsp::IsVersioned(logicalRecordName))
{
}

// Gives a key one text whatever type it arrives in: the integer 12 and the double 12.0 both become
// "12". Map keys and parent lookups compare these texts, so both sides must come through here.
// Null and empty give an empty text.
QString ImportCompare::KeyValueText(const Variant& value)
{
    if (IsNull(value) || IsEmpty(value))
        return QString();
    bool ok = false;
    const double d = value.toDouble(&ok);
    // Texts are left out of the number form, so "007" keeps its zeros, and a fraction such as 1.5
    // fails the comparison and goes to CStr.
    if (ok && value.typeId() != QMetaType::QString && d == double(qint64(d)))
        return QString::number(qint64(d));
    return CStr(value);
}

// Names are upper-cased so that a lookup doesn't depend on their spelling. StationTransmitter,
// TxID and 5 give "STATIONTRANSMITTER|TXID|5".
QString ImportCompare::MapKey(const QString& table, const QString& field, const Variant& value)
{
    return table.toUpper() + QLatin1Char('|') + field.toUpper() + QLatin1Char('|') + KeyValueText(value);
}

// Turns a key text into the condition of a where clause. A text that can't be rebuilt, or that
// comes out empty, throws, so no statement is made with its condition missing. Null parts are
// rewritten because "= NULL" is not true for any row in SQL.
QString ImportCompare::Condition(const QString& keyText)
{
    const std::optional<QString> rebuilt = sqlkey::Rebuild(keyText);
    if (!rebuilt || rebuilt->isEmpty())
        throw VbError(VbError::InvalidCall, QStringLiteral("\"") + keyText + QStringLiteral("\" is not a record's identity."));
    return sqlkey::NullsAsIsNull(*rebuilt);
}

// Drops the parts whose text starts with Timestamp, letter case included, and joins the rest
// again. The result is empty when nothing else was there, which compare checks before it uses it.
QString ImportCompare::RemoveTimestampFromSqlId(const QString& sqlId)
{
    QStringList kept;
    for (const QString& part : sqlkey::Parts(sqlId))
        if (!part.startsWith(QLatin1String("Timestamp")))
            kept << part;
    return kept.join(QStringLiteral(" and "));
}

// Works as the removal of the timestamp does, but hands the removed value back. An empty
// approvedValue means either that there was no such part or that its value was Null; the caller
// can't tell the two apart.
QString ImportCompare::RemoveApprovedFromSqlId(const QString& sqlId, QString& approvedValue)
{
    approvedValue.clear();
    QStringList kept;
    for (const QString& part : sqlkey::Parts(sqlId)) {
        if (part.startsWith(QLatin1String("Approved"))) {
            const Variant v = sqlkey::ValueOf(part);
            approvedValue = IsNull(v) ? QString() : CStr(v);
        } else {
            kept << part;
        }
    }
    return kept.join(QStringLiteral(" and "));
}

// Lists the records and what hangs below them, and returns false when the build was stopped,
// either by the progress callback or by a record with a time in the future. A null record set
// lists nothing and counts as success.
bool ImportCompare::BuildImportList(ImportListRows& rows, const QString& logicalRecordName, const QString& tableName,
                                    const RecordsetPtr& records, int level)
{
    // Only the outermost call owns the row maps. A call made while another is running must leave
    // them alone, since the outer one still reads from them.
    const bool outer = !m_inBuild;
    m_inBuild = true;
    m_canceled = false;
    QDateTime now = Utilities::GmtNow();
    now.setTimeZone(QTimeZone::utc());
    QStringList children, childTables;  // the child kinds and their base tables, asked once
    childKinds(logicalRecordName, children, childTables);
    const long total = records ? records->RecordCount() : 0;
    long position = 0;
    try {
        for (; records && !ddrs::AtEnd(records) && !m_canceled; ddrs::MoveNext(records)) {
            ++position;
            listRecord(rows, logicalRecordName, tableName, records, m_dd.MakeSqlKey(tableName, records), level, now,
                       children, childTables);
            // Progress counts the records handed to the outermost call; child records don't
            // advance it.
            if (outer && !m_canceled && progress)
                m_canceled = progress(position, total);
        }
    } catch (...) {
        // The flag has to be reset here too. If it stayed set, the next build would take itself
        // for a nested one and go on using the rows of the failed build.
        if (outer) {
            m_inBuild = false;
            m_childRows.clear();
            m_targetRows.clear();
        }
        throw;
    }
    // Comes after the loop, when the rows of this call are in the list. It also runs when the
    // build was cancelled.
    if (clsDD_Dsp::IsSuperLogicalRecordName(logicalRecordName))
        rows.ForceDependentsOfAddedParents();
    if (outer) {
        m_inBuild = false;
        m_childRows.clear();
        m_targetRows.clear();
    }
    return !m_canceled;
}

// Fills two lists that run side by side: tables[i] is the base table of children[i]. A kind that
// is not a super kind adds nothing, and that is what ends the descent in listRecord.
void ImportCompare::childKinds(const QString& kind, QStringList& children, QStringList& tables)
{
    if (!clsDD_Dsp::IsSuperLogicalRecordName(kind))
        return;
    RecordsetPtr names = m_dd.GetChildLogicalRecordNames(kind);
    for (; !ddrs::AtEnd(names); ddrs::MoveNext(names))
        children << ddrs::Text(names, QStringLiteral("NextLogicalRecordName"));
    ddrs::Close(names);
    for (const QString& child : std::as_const(children))
        tables << m_dd.LogicalRecordToBaseTablename(child);
}

// Collects the child rows of all parents at once and sorts them by parent key. An entry doesn't
// hold the row but where it stands: the road, the position in that road's record set, and the
// row's key. The record sets therefore stay open with the entry, and listRecord moves back to the
// position when it needs the fields.
const ImportCompare::ChildRows& ImportCompare::childRows(const QString& superKind, const QString& childKind,
                                                         const QString& childTable)
{
    const QString name = superKind + QLatin1Char('|') + childKind;
    const auto known = m_childRows.constFind(name);
    if (known != m_childRows.constEnd())
        return *known;
    // The import database does not change while the list is built: every super record's rows
    // are read in one pass per road, not one query per record.
    ChildRows found;
    found.roads = m_dd.GetChildLogicalRecordsOfAll(superKind, childKind, m_source, childFields(childKind, childTable));
    // The set spans the roads, so a record that one parent reaches by two roads is listed for the
    // first of them.
    QSet<QString> listed;  // "parent|SqlKey": a record a super record uses twice is listed once
    for (int road = 0; road < found.roads.size(); ++road) {
        const RecordsetPtr& rs = found.roads[road];
        for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs)) {
            // Must be formed by the same function as the parent text in listRecord, or the lookup
            // by parent would miss.
            const QString parent = KeyValueText(ddrs::Value(rs, QStringLiteral("ParentKey")));
            const QString sqlKey = m_dd.MakeSqlKey(childTable, rs);
            const QString seen = parent + QLatin1Char('|') + sqlKey;
            if (listed.contains(seen))
                continue;
            listed.insert(seen);
            found.byParent[parent].append({road, rs->AbsolutePosition(), sqlKey});
        }
    }
    return *m_childRows.insert(name, found);
}

// Works out which columns the child query has to bring. The list is empty when the table has no
// key fields, when the kind has no table, or when the table can't be opened.
QStringList ImportCompare::childFields(const QString& childKind, const QString& childTable)
{
    // A table without key fields names a row by all its fields.
    const sqlkeyfields::Fields keys = m_dd.SqlKeyFields(childTable);
    if (keys.isEmpty() || childTable.isEmpty())
        return {};
    QStringList columns;
    try {
        // The condition is false for all rows, so this brings the column names without reading
        // data.
        RecordsetPtr none = ddrs::OpenReadOnly(m_source, QStringLiteral("select * from ") + childTable +
                                                             QStringLiteral(" where 1 = 0"));
        for (int i = 0; i < ddrs::FieldCount(none); ++i)
            columns << ddrs::NameOf(ddrs::FieldAt(none, i));
        ddrs::Close(none);
    } catch (const std::exception&) {
        return {};  // the read of the rows says what is wrong with the table
    }
    // The fields the list reads of a row, as the table spells them; one it lacks is left to the
    // reader of the row, as with all fields.
    QStringList fields;
    // A field wanted twice, for instance as key and as part of the identity, enters the list once.
    const auto add = [&](const QString& name) {
        for (const QString& column : std::as_const(columns))
            if (column.compare(name, Qt::CaseInsensitive) == 0 && !fields.contains(column))
                fields << column;
    };
    for (const auto& key : keys)
        add(key.first);
    for (const QString& id : m_dd.LogicalRecordIdFieldNames(childKind))
        add(id);
    // The time serves the check against the present and the comparison of versions; the hand code
    // below is shown in the rows of certifications.
    add(QStringLiteral("Timestamp"));
    add(QStringLiteral("SpHandCode"));
    return fields;
}

// Adds the row of the record the record set stands on, then the rows of its children one level
// deeper, so children follow their parent in the list. The caller must have placed the record set.
// Setting m_canceled ends all the loops above without an exception.
void ImportCompare::listRecord(ImportListRows& rows, const QString& logicalRecordName, const QString& tableName,
                               const RecordsetPtr& records, const QString& sqlKey, int level, const QDateTime& now,
                               const QStringList& children, const QStringList& childTables)
{
    const bool topIsSuper = clsDD_Dsp::IsSuperLogicalRecordName(m_logicalRecordName);
    const QString sqlId = m_dd.MakeLogicalRecordSqlId(logicalRecordName, records);
    const QString displayId = m_dd.SqlIdToDisplayId(sqlId);
    if (m_versioned && ddrs::HasField(records, QStringLiteral("Timestamp"))) {
        const QDateTime stamp = CompareTime(ddrs::Value(records, QStringLiteral("Timestamp")));
        // A time equal to the present passes; one second later stops the whole build, not just
        // this record. Letting it in would put a version into the data that counts as newer than
        // what is recorded here today.
        if (stamp.isValid() && stamp > now) {
            Dialogs().MsgBox(
                QStringLiteral("At least one of the import records has a timestamp beyond the current date and time "
                               "of this machine.  Either the machine that exported the record has an incorrect "
                               "date and time, or this machine has an incorrect date and time.  Check the data and "
                               "time settings on this machine, and if correct, notify the person who exported the "
                               "record of the problem.") +
                    kCompareCrLf2 + QStringLiteral("Stopping at record ") + displayId + kCompareCrLf2 +
                    QStringLiteral("Cannot proceed."),
                vbOKOnly | vbExclamation);
            m_canceled = true;
            return;
        }
    }
    bool sibling = false;
    if (topIsSuper && logicalRecordName != m_logicalRecordName) {
        // Goes backwards from the last row and stops at the first one of another level, so only
        // the unbroken run of rows just above is searched. With levels 1, 2, 2 at the end of the
        // list, a new level 2 record is compared with the last two rows. Row numbers start at 1.
        for (int i = rows.RowCount(); i > 0; --i) {
            if (rows.Level(i) != level)
                break;
            if (rows.RowLogicalRecordName(i) == logicalRecordName && rows.SourceSqlId(i) == sqlId) {
                sibling = true;
                break;
            }
        }
    }
    // For a repeated sibling only the row is left out; its children are still walked below.
    if (!sibling) {
        ImportListRows::Row row;
        row.id = displayId;
        row.srcSqlId = sqlId;
        row.srcSqlKey = sqlKey;
        row.type = logicalRecordName;
        row.level = level;
        if (logicalRecordName == QLatin1String("Certification") && ddrs::HasField(records, QStringLiteral("SpHandCode")))
            row.spHand = ddrs::Text(records, QStringLiteral("SpHandCode"));
        // In a list of a super kind the same dependent can stand under several parents. The later
        // row copies the result of the first, which saves a query and starts both with the same
        // action. The duplicate mark keeps SkipIdenticalDependents from deleting the record again.
        const int earlier = topIsSuper ? rows.FindListedRecord(logicalRecordName, sqlId, 1) : -1;
        if (earlier > 0) {
            row.tarSqlId = rows.TargetSqlId(earlier);
            row.action = rows.Action(earlier);
            row.comparison = rows.Comparison(earlier);
            row.duplicate = true;
        } else {
            compare(row, logicalRecordName, tableName, sqlId, records);
        }
        rows.Append(row);
    }
    if (children.isEmpty())
        return;
    // Children are tied to their parent by the first field of the parent's key.
    const QString parent = KeyValueText(clsDD_Dsp::ExtractValueFromSqlKey(sqlKey, 1));
    for (qsizetype c = 0; c < children.size() && !m_canceled; ++c) {
        const QString& child = children[c];
        const ChildRows& used = childRows(logicalRecordName, child, childTables[c]);
        // A parent without children of this kind gives an empty list, and the loop below does
        // nothing.
        const QList<ChildRows::Entry> entries = used.byParent.value(parent);
        // The child kind's own children, asked once for all its rows.
        QStringList grandChildren, grandChildTables;
        childKinds(child, grandChildren, grandChildTables);
        QDateTime childNow = Utilities::GmtNow();  // each nested build takes its own present time
        childNow.setTimeZone(QTimeZone::utc());
        for (const ChildRows::Entry& entry : entries) {
            if (m_canceled)
                break;
            const RecordsetPtr& rs = used.roads[entry.road];
            // The record set is shared by all parents of the kind and may stand anywhere by now,
            // so it is placed anew for each entry.
            rs->SetAbsolutePosition(entry.position);
            listRecord(rows, child, childTables[c], rs, entry.sqlKey, level + 1, childNow, grandChildren,
                       grandChildTables);
        }
        // As a nested build of the child kind ends.
        if (clsDD_Dsp::IsSuperLogicalRecordName(child))
            rows.ForceDependentsOfAddedParents();
    }
}

// Reads the keys and identities of a target table once and maps each identity to the key of its
// row. The map is only a hint for compare, which still asks the database. Tables are remembered by
// upper-cased name until the outermost build ends.
const ImportCompare::TargetRows& ImportCompare::targetRows(const QString& logicalRecordName, const QString& tableName)
{
    const QString name = tableName.toUpper();
    const auto known = m_targetRows.constFind(name);
    if (known != m_targetRows.constEnd())
        return *known;
    TargetRows found;
    found.keyField = ImportCompareSingleWholeKeyField(m_dd, tableName);
    const QString fields = m_dd.MakeKeyAndIdSelectList(logicalRecordName, QString());
    // Without a field list no identities can be collected. Only whether the table has rows is
    // asked, and compare then searches by the full condition.
    if (fields.isEmpty()) {
        found.empty = CLng(ddrs::Scalar(m_target, QStringLiteral("select count(*) from ") + tableName)) == 0;
    } else {
        RecordsetPtr rows = ddrs::OpenReadOnly(m_target, QStringLiteral("select ") + fields +
                                                             QStringLiteral(" from ") + tableName);
        for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
            found.empty = false;
            const QString identity = identityKey(tableName, m_dd.MakeLogicalRecordSqlId(logicalRecordName, rows));
            // When several rows share an identity, the first one read gives the hint.
            if (!found.byIdentity.contains(identity))
                found.byIdentity.insert(identity, m_dd.MakeSqlKey(tableName, rows));
        }
        ddrs::Close(rows);
    }
    return *m_targetRows.insert(name, found);
}

// An empty list is remembered as well, so the dictionary is asked once for each kind.
const QString& ImportCompare::idSelectList(const QString& logicalRecordName)
{
    const auto known = m_idSelectLists.constFind(logicalRecordName);
    if (known != m_idSelectLists.constEnd())
        return *known;
    return *m_idSelectLists.insert(logicalRecordName, m_dd.MakeKeyAndIdSelectList(logicalRecordName, QString()));
}

// A target column that takes no Null holds a substitute where the source may have Null, and
// without allowance the two records would count as different. For such columns this keeps the
// literals that mean blank and a condition that meets them all. If the substitute for Power is 0,
// the condition is "(Power is NULL or Power = 0)".
const QHash<QString, ImportCompare::BlankForm>& ImportCompare::blankForms(const QString& tableName)
{
    const QString name = tableName.toUpper();
    const auto known = m_blankForms.constFind(name);
    if (known != m_blankForms.constEnd())
        return *known;
    QHash<QString, BlankForm> forms;
    RecordsetPtr shape = ddrs::OpenReadOnly(m_target, QStringLiteral("select * from ") + tableName +
                                                          QStringLiteral(" where 1 = 0"));
    for (int i = 0; i < ddrs::FieldCount(shape); ++i) {
        db::Field& field = ddrs::FieldAt(shape, i);
        const int type = ddrs::TypeOf(field);
        // What the store writes for a blank where the column takes no Null: an empty text for a
        // text column, which counts as empty wherever it stands.
        const Variant substitute = ddvalues::ValueToStore(m_dd, Null(), type, false);
        const bool text = substitute.typeId() == QMetaType::QString;
        // Text columns get a form even when they take Null; other columns only when they don't.
        if (!text && m_dd.AdoFieldIsNullable(field, tableName))
            continue;
        // For a date column the substitute is made a date first, so that its literal is written
        // from a date value.
        const bool date = type == db::adDate || type == db::adDBDate || type == db::adDBTimeStamp;
        const QString literal = modAdoUtilities::SqlLiteral(date ? Variant(CDate(substitute)) : substitute);
        const QString column = ddrs::NameOf(field);
        forms.insert(column.toUpper(), {{QStringLiteral("NULL"), literal},
                                        QLatin1Char('(') + column + QStringLiteral(" is NULL or ") + column +
                                            QStringLiteral(" = ") + literal + QLatin1Char(')')});
    }
    ddrs::Close(shape);
    return *m_blankForms.insert(name, forms);
}

// Tells whether one part of an identity, such as "Power = 0", stands for a blank, and returns the
// form of its column if so. Null means that the part has a real value or that the column has no
// form. The pointer leads into the given map and must not outlive it.
const ImportCompare::BlankForm* ImportCompare::emptyPart(const QHash<QString, BlankForm>& forms, const QString& part)
{
    const auto form = forms.constFind(sqlkey::FieldNameOf(part).toUpper());
    if (form == forms.constEnd())
        return nullptr;
    // The first equals sign ends the field name; a later one belongs to the value and stays in it.
    const int eq = int(part.indexOf(QLatin1Char('=')));
    return form->literals.contains(part.mid(eq + 1).trimmed()) ? &*form : nullptr;
}

// Builds the condition that finds a record in the target although blanks are stored differently
// there. "Name = 'A' and Power = NULL" becomes "Name = 'A' and (Power is NULL or Power = 0)" when
// 0 is the substitute for Power.
QString ImportCompare::identityCondition(const QString& tableName, const QString& sqlId)
{
    // Runs first because it throws for a text that can't be rebuilt; the rebuilt value is taken
    // below without another test.
    const QString checked = Condition(sqlId);
    const QHash<QString, BlankForm>& forms = blankForms(tableName);
    if (forms.isEmpty())
        return checked;
    QStringList parts = sqlkey::Parts(*sqlkey::Rebuild(sqlId));
    for (QString& part : parts) {
        if (const BlankForm* empty = emptyPart(forms, part))
            part = empty->condition;
        else
            part = sqlkey::NullsAsIsNull(part);
    }
    return parts.join(QStringLiteral(" and "));
}

// Makes the text under which an identity is looked up in the map of target rows; it is not meant
// as SQL. "Power = 0" and "Power = NULL" both become "POWER = NULL" where 0 means blank. Other
// parts stay as written, so a difference in their spelling misses the map and leaves the matter to
// the full query.
QString ImportCompare::identityKey(const QString& tableName, const QString& sqlId)
{
    const QHash<QString, BlankForm>& forms = blankForms(tableName);
    QStringList parts = sqlkey::Parts(sqlId);
    for (QString& part : parts)
        if (emptyPart(forms, part))
            part = sqlkey::FieldNameOf(part).toUpper() + QStringLiteral(" = NULL");
    return parts.join(QStringLiteral(" and "));
}

// Returns the identity of the first row the statement finds, or an empty text when there is none.
QString ImportCompare::foundIdentity(const QString& logicalRecordName, const QString& sql)
{
    RecordsetPtr rows = ddrs::OpenReadOnly(m_target, sql);
    const QString found = ddrs::AtEnd(rows) ? QString() : m_dd.MakeLogicalRecordSqlId(logicalRecordName, rows);
    ddrs::Close(rows);
    return found;
}

void ImportCompare::compare(ImportListRows::Row& row, const QString& logicalRecordName, const QString& tableName,
                            const QString& sqlId, const RecordsetPtr& record)
{
    // Only whether a row meets the identity counts: its key and id fields are all that is read.
    // The row that gave the same identity is asked first, by its key; the whole table only when
    // it does not meet it (or none did), so a file of records the database holds is not a scan
    // per record. The row found names the record by its own identity, as the data database
    // spells it, for the apply to find it again.
    const QString& ids = idSelectList(logicalRecordName);
    const QString select = QStringLiteral("select ") + (ids.isEmpty() ? QStringLiteral("*") : ids) +
                           QStringLiteral(" from ") + tableName + QStringLiteral(" where ");
    const QString condition = identityCondition(tableName, sqlId);
    const TargetRows& target = targetRows(logicalRecordName, tableName);
    const QString hint = target.byIdentity.value(identityKey(tableName, sqlId));
    QString found;
    if (!hint.isEmpty()) {
        // A hint that names the table's one whole-number key field is its own condition.
        const bool plain = !target.keyField.isEmpty() && ImportCompareWholeKey(hint, target.keyField).has_value();
        // The key narrows the search to one row and the identity condition confirms it, as in
        // "(TxID = 5) and (Name = 'A')". A hint that doesn't fit thus gives no wrong match, only a
        // second query.
        found = foundIdentity(logicalRecordName, select + QLatin1Char('(') + (plain ? hint : Condition(hint)) +
                                                     QStringLiteral(") and (") + condition + QLatin1Char(')'));
    }
    if (found.isEmpty() && !target.empty)
        found = foundIdentity(logicalRecordName, select + condition);
    const bool identical = !found.isEmpty();
    if (identical) {
        row.tarSqlId = found;
        row.comparison = ImportTexts::kIdentical;
        // An unversioned record with the same identity may still differ in its other fields, which
        // are not compared here, so replacing it is proposed.
        row.action = m_versioned ? ImportTexts::kSkip : ImportTexts::kReplace;
        return;
    }
    if (!m_versioned) {
        row.comparison = ImportTexts::kNoMatch;
        row.action = ImportTexts::kAdd;
        return;
    }
    QString approved;
    // What is left after both removals is common to all versions of one record, so it finds the
    // other versions in the target.
    const QString versionless = RemoveApprovedFromSqlId(RemoveTimestampFromSqlId(sqlId), approved);
    bool older = false, newer = false, newerUnapproved = false;
    // With nothing left there is no condition to search by; the record then ends as having no
    // match and is to be added.
    if (!versionless.isEmpty()) {
        const QDateTime stamp = ddrs::HasField(record, QStringLiteral("Timestamp"))
                                    ? CompareTime(ddrs::Value(record, QStringLiteral("Timestamp")))
                                    : QDateTime();
        const QString versionCondition = identityCondition(tableName, versionless);
        // An empty table holds no other version.
        RecordsetPtr others = target.empty ? nullptr
                                           : ddrs::OpenReadOnly(m_target, QStringLiteral("select * from ") + tableName +
                                                                              QStringLiteral(" where ") + versionCondition);
        for (; others && !ddrs::AtEnd(others); ddrs::MoveNext(others)) {
            const QDateTime t = CompareTime(ddrs::Value(others, QStringLiteral("Timestamp")));
            // Without two valid times nothing can be said about the order, and an equal time is
            // neither older nor newer. If the import record has no time, all rows are passed over
            // here.
            if (!t.isValid() || !stamp.isValid() || t == stamp)
                continue;
            const Variant theirs = ddrs::HasField(others, QStringLiteral("Approved"))
                                       ? ddrs::Value(others, QStringLiteral("Approved"))
                                       : Variant();
            // True when the import record carries an approval other than "Unapproved" and the
            // target row has none or a different one. Such a newer row doesn't hold the import
            // back: it sets newerUnapproved, and the record is still proposed for adding.
            const bool differs = !approved.isEmpty() && approved != QLatin1String("Unapproved") &&
                                 (IsNull(theirs) || IsEmpty(theirs) || CStr(theirs) != approved);
            if (t < stamp)
                older = true;
            else if (differs)
                newerUnapproved = true;
            else
                newer = true;
        }
        ddrs::Close(others);
    }
    // A plain newer version leads to skipping whether or not an older one exists. For an import of
    // 10:00, rows of 9:00 and 11:00 give older and newer, and the record is skipped; the 9:00 row
    // alone lets it be added. The newerUnapproved case shows only when neither of the other two
    // applies.
    if (older && newer) {
        row.comparison = ImportTexts::kOlderAndNewer;
        row.action = ImportTexts::kSkip;
    } else if (older) {
        row.comparison = ImportTexts::kOlder;
        row.action = ImportTexts::kAdd;
    } else if (newer) {
        row.comparison = ImportTexts::kNewer;
        row.action = ImportTexts::kSkip;
    } else {
        row.comparison = newerUnapproved ? ImportTexts::kNewerUnapproved : ImportTexts::kNoMatch;
        row.action = ImportTexts::kAdd;
    }
}

// Takes the kinds below parentKind from the bottom up: the children of a child kind are finished
// before the child itself, while its rows still stand in the source. Returns true as soon as step
// asks to stop, and the levels above then stop as well.
bool ImportCompare::SkipIdenticalDependents(ImportListRows& rows, ImportKeyMap& keyMap, const QString& parentKind,
                                            const std::function<bool(int row)>& step)
{
    QStringList children;
    RecordsetPtr names = m_dd.GetChildLogicalRecordNames(parentKind);
    for (; !ddrs::AtEnd(names); ddrs::MoveNext(names))
        children << ddrs::Text(names, QStringLiteral("NextLogicalRecordName"));
    ddrs::Close(names);
    for (const QString& child : std::as_const(children)) {
        if (SkipIdenticalDependents(rows, keyMap, child, step))
            return true;
        const QString childTable = m_dd.LogicalRecordToBaseTablename(child);
        // Holds the source identities of this kind that stand below a parent to be added. Those
        // parents will need links to the target's record, so only these records enter the key map.
        const QSet<QString> underAdded = rows.UnderAddedParent(parentKind, child);
        // The deletions wait and go together, until a key map reads the import database or the
        // pass ends: each record is deleted only if it still stands, as one by one.
        QStringList pending;
        for (int i = 1; i <= rows.RowCount(); ++i) {
            const ImportListRows::Row& r = rows.At(i);
            if (r.comparison == ImportTexts::kIdentical && r.type == child && r.action == ImportTexts::kSkip) {
                // A duplicate changes its action only; the row it repeats takes care of mapping
                // and deletion.
                if (!r.duplicate) {
                    // Every occurrence of the record counts: it is mapped when any stands under
                    // an added parent.
                    if (underAdded.contains(r.srcSqlId)) {
                        deleteStanding(child, childTable, pending);
                        // This reads the record from the source, so the record must still be
                        // there; its own key joins the waiting list only afterwards.
                        fillKeyMap(rows, i, child, keyMap);
                    }
                    pending << r.srcSqlKey;
                }
                // The new action no longer meets the test above, so another pass leaves the row
                // alone.
                rows.SetAction(i, ImportTexts::kSkipped);
            }
            // Called for all rows of the list, also those that were not touched. On a stop the
            // waiting deletions are carried out first, since their rows are already marked as
            // skipped.
            if (step && step(i)) {
                deleteStanding(child, childTable, pending);
                return true;
            }
        }
        deleteStanding(child, childTable, pending);
        if (!childTable.isEmpty())
            m_dd.CleanupOrphansAndBrokenLinks(child, m_source, true, childTable, QString());
    }
    return false;
}

// Deletes those of the waiting keys whose records still exist in the source and empties the list.
// Keys on a single whole number are asked for in batches; if one key has another form, all of them
// are counted one by one.
void ImportCompare::deleteStanding(const QString& kind, const QString& table, QStringList& keys)
{
    if (keys.isEmpty())
        return;
    QStringList standing;
    const QString field = ImportCompareSingleWholeKeyField(m_dd, table);
    QList<qint64> numbers;
    for (const QString& key : std::as_const(keys)) {
        const std::optional<qint64> n = field.isEmpty() ? std::nullopt : ImportCompareWholeKey(key, field);
        // Leaving early makes the two lists differ in length, which chooses the slower way below.
        if (!n)
            break;
        numbers << *n;
    }
    if (numbers.size() == keys.size()) {
        // The keys that still stand, asked by lists of numbers instead of one statement each.
        QSet<qint64> found;
        for (qsizetype from = 0; from < numbers.size(); from += kCompareBatch) {
            QStringList list;
            for (qsizetype i = from; i < std::min(numbers.size(), from + kCompareBatch); ++i)
                list << QString::number(numbers[i]);
            RecordsetPtr rows = ddrs::OpenReadOnly(m_source, QStringLiteral("select ") + field +
                                                                 QStringLiteral(" from ") + table +
                                                                 QStringLiteral(" where ") + field +
                                                                 QStringLiteral(" in (") + list.join(u',') +
                                                                 QLatin1Char(')'));
            for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows))
                found.insert(ddrs::Value(rows, field).toLongLong());
            ddrs::Close(rows);
        }
        for (qsizetype i = 0; i < keys.size(); ++i)
            if (found.remove(numbers[i]))  // a key named twice went with its first deletion
                standing << keys[i];
    } else {
        for (const QString& key : std::as_const(keys))
            if (CLng(ddrs::Scalar(m_source, QStringLiteral("select count(*) from ") + table +
                                                QStringLiteral(" where ") + Condition(key))) > 0)
                standing << key;
    }
    // Emptied before the deletion, so the caller's list is empty even when the deletion throws.
    keys.clear();
    DeleteLogicalRecords(m_dd, kind, standing, m_source);
}

// Deletes the records and their Field_Supp rows in one transaction, so either all the keys are
// gone or none. An empty list does nothing. Records that can't go this way are handed to the
// dictionary's single delete, one after the other.
void ImportCompare::DeleteLogicalRecords(clsDD_Dsp& dd, const QString& logicalRecordName, const QStringList& sqlKeys,
                                         const ConnectionPtr& connection)
{
    if (sqlKeys.isEmpty())
        return;
    const QString table = dd.LogicalRecordToBaseTablename(logicalRecordName);
    // A location of the data database also leaves its map layer: that stays with the single delete.
    const ConnectionPtr data = dd.DataConnection();
    // Two connection objects can be open on the same database, so the connection strings are
    // compared as well as the pointers.
    const bool sameAsData = data && (data == connection || data->ConnectionString() == connection->ConnectionString());
    if (table.isEmpty() || (sameAsData && table.compare(QLatin1String("Location"), Qt::CaseInsensitive) == 0)) {
        for (const QString& key : sqlKeys)
            dd.DeleteLogicalRecord(logicalRecordName, key, connection);
        return;
    }
    // A key that names the table's one whole-number key field, as SqlKeyFromValues writes it, is
    // its own condition; any other text is checked and written again.
    const QString field = ImportCompareSingleWholeKeyField(dd, table);
    // One key of another form is enough to send the whole list through the check, because the
    // conditions must all come from the same source.
    const bool plain = !field.isEmpty() && std::all_of(sqlKeys.cbegin(), sqlKeys.cend(), [&field](const QString& key) {
        return ImportCompareWholeKey(key, field).has_value();
    });
    const QStringList conditions = plain ? sqlKeys : clsDD_Dsp::CheckedTableKeys(connection, table, sqlKeys);
    // The signals go out with the keys as the caller wrote them and before the transaction begins,
    // so receivers hear of a record even if the deletion is rolled back later.
    for (const QString& key : sqlKeys)
        emit dd.BeforeRecordDelete(table, key);
    connection->BeginTrans();
    try {
        for (qsizetype from = 0; from < conditions.size(); from += kCompareBatch) {
            // 450 conditions are handled as 200, 200 and 50.
            const qsizetype to = std::min(conditions.size(), from + kCompareBatch);
            QStringList numbers, literals;
            for (qsizetype i = from; i < to; ++i) {
                const std::optional<qint64> n = field.isEmpty() ? std::nullopt : ImportCompareWholeKey(conditions[i], field);
                // Grows only while all conditions of the batch so far were numbers. If the third
                // of 200 is not, the list stays at two, the lengths differ below, and the batch is
                // deleted one statement at a time.
                if (n && numbers.size() == i - from)
                    numbers << QString::number(*n);
                literals << clsDD_Dsp::SqlLiteral(conditions[i]);
            }
            if (numbers.size() == to - from) {
                ddrs::Execute(connection, QStringLiteral("delete from ") + table + QStringLiteral(" where ") + field +
                                              QStringLiteral(" in (") + numbers.join(u',') + QLatin1Char(')'));
            } else {
                for (qsizetype i = from; i < to; ++i)
                    ddrs::Execute(connection, QStringLiteral("delete from ") + table + QStringLiteral(" where ") +
                                                  conditions[i]);
            }
            // Field_Supp refers to a record by its key text, not by number, so the texts are
            // quoted as literals. It belongs to the same transaction, or rows could remain that
            // refer to a deleted record.
            ddrs::Execute(connection, QStringLiteral("delete from Field_Supp where LogicalRecordSqlKey in (") +
                                          literals.join(QStringLiteral(", ")) + QLatin1Char(')'));
        }
        connection->CommitTrans();
    } catch (...) {
        try {
            connection->RollbackTrans();
        } catch (...) {
            // the first failure is the one to report
        }
        throw;
    }
}

// Notes for a source record that is left out which target key its links have to carry. Both
// records must be found, in the source and in the target, or the call throws. If the transmitter
// has TxID 5 in the source and 12 in the target, StationTransmitter, TxID and 5 are mapped to 12.
void ImportCompare::fillKeyMap(const ImportListRows& rows, int row, const QString& kind, ImportKeyMap& keyMap)
{
    const QString sourceKey = m_dd.ConvertLogicalRecordSqlIdToSqlKey(rows.SourceSqlId(row), kind, m_source);
    const QString targetKey = m_dd.ConvertLogicalRecordSqlIdToSqlKey(rows.TargetSqlId(row), kind, m_target);
    if (sourceKey.isEmpty() || targetKey.isEmpty())
        throw VbError(VbError::InvalidCall, QStringLiteral("The record ") + rows.SourceId(row) +
                                                QStringLiteral(" was not found to map its keys."));
    const QStringList links = LinkTablesOf(kind);
    // Fields are counted from 1, and the first number without a field name ends the key. The
    // target value is fetched by name, so the two keys may list their fields in a different order.
    for (int n = 1; !clsDD_Dsp::ExtractFieldNameFromSqlKey(sourceKey, n).isEmpty(); ++n) {
        const QString field = clsDD_Dsp::ExtractFieldNameFromSqlKey(sourceKey, n);
        const Variant from = clsDD_Dsp::ExtractValueFromSqlKey(sourceKey, n);
        const Variant to = clsDD_Dsp::ExtractValueFromSqlKeyByName(targetKey, field);
        // Equal keys get no entry; a key missing from the map is one that doesn't change.
        if (KeyValueText(from) == KeyValueText(to))
            continue;
        for (const QString& link : links)
            keyMap.insert(MapKey(link, field, from), to);
    }
    if (kind == QLatin1String("Transmitter"))
        pairTransmitterRows(sourceKey, targetKey, keyMap);
}

// Maps the ids of a transmitter's power, frequency and emission rows, which the RequestedModes
// table refers to. Rows are paired by place: the third power row here goes with the third there,
// so both sides must be read in the same order. If those two have PowerID 31 and 48, the entry for
// RequestedModes, PowerID and 31 is 48.
void ImportCompare::pairTransmitterRows(const QString& sourceKey, const QString& targetKey, ImportKeyMap& keyMap)
{
    static const std::pair<const char*, const char*> queries[] = {
        {"PowerID",
         "select TxPower.* from Transmitter inner join TxPower on Transmitter.TxID = TxPower.TxID where @ order by "
         "PowerType, Power"},
        {"TxFreqID",
         "select TxFreq.* from Transmitter inner join TxFreq on Transmitter.TxID = TxFreq.TxID where @ order by "
         "FixedFreqInd, FixedFreq, LowTuned, HighTuned"},
        {"TxEmDesID",
         "select TxEmDes.* from (Transmitter inner join TxFreq on Transmitter.TxID = TxFreq.TxID) inner join TxEmDes "
         "on TxFreq.TxFreqID = TxEmDes.TxFreqID where @ order by FixedFreqInd, FixedFreq, LowTuned, HighTuned, EmDes"},
    };
    const QString alias = QStringLiteral("Transmitter");
    for (const auto& [field, sql] : queries) {
        const QString idField = QLatin1String(field);
        QString text = QLatin1String(sql);
        // The replacement works on a copy, because replace changes the text in place and the
        // second query still needs the mark. The key field gets the table name in front, since
        // both joined tables have a TxID.
        RecordsetPtr mine = ddrs::OpenReadOnly(
            m_source, QString(text).replace(QLatin1Char('@'), clsDD_Dsp::AddAliasToSqlKey(Condition(sourceKey), alias)));
        RecordsetPtr theirs = ddrs::OpenReadOnly(
            m_target, text.replace(QLatin1Char('@'), clsDD_Dsp::AddAliasToSqlKey(Condition(targetKey), alias)));
        // The walk stops at the shorter list: a row without a partner keeps its own key.
        for (; !ddrs::AtEnd(mine) && !ddrs::AtEnd(theirs); ddrs::MoveNext(mine), ddrs::MoveNext(theirs)) {
            const Variant a = ddrs::Value(mine, idField), b = ddrs::Value(theirs, idField);
            if (KeyValueText(a) != KeyValueText(b))
                keyMap.insert(MapKey(QStringLiteral("RequestedModes"), idField, a), b);
        }
        ddrs::Close(mine);
        ddrs::Close(theirs);
    }
}
