// SqlKeys and SqlIds: the writers, the readers that take them apart, the lookups of a logical
// record's top row by either, and the key select lists. Every key text that a member puts into
// SQL is first checked and rebuilt (RebuildKeyText), whoever made it.
#include "dictionary/clsDD_Dsp.h"
#include "dictionary/SqlKeyFieldCache.h"

#include "dictionary/DictionaryText.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/SqlKeyText.h"
#include "platform/db/SchemaMemo.h"
#include "platform/db/Enums.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// Names joined by bars, the form in which MakePartialLogicalRecordSqlId takes its excluded fields.
// ConvertSqlIdToVersionlessSqlId has its own list of the same three names. Change both together,
// or ids made without a version and ids stripped of one no longer match.
const QString versionFields = QStringLiteral("Approved|Timestamp|CoordinationID");

}  // namespace

// ---- Checking key texts from outside --------------------------------------------------------

std::optional<QString> clsDD_Dsp::RebuildKeyText(const QString& keyText, QString* message)
{
    return sqlkey::Rebuild(keyText, message);
}

// Returns the rebuilt text, and that is what belongs in the SQL, not the argument. Text that
// cannot be rebuilt throws with the reason.
QString clsDD_Dsp::CheckedKeyCondition(const QString& keyText)
{
    QString message;
    const std::optional<QString> rebuilt = sqlkey::Rebuild(keyText, &message);
    if (!rebuilt)
        throw VbError(VbError::InvalidCall, message);
    // An empty condition is refused too: it would leave a "where" with nothing behind it.
    if (rebuilt->isEmpty())
        throw VbError(VbError::InvalidCall, QStringLiteral("An empty key text names no record."));
    return *rebuilt;
}

// Here a null connection stands for m_data. The overload that takes the connection first passes it
// on as it is.
QString clsDD_Dsp::CheckedTableKey(const QString& table, const QString& keyText, const ConnectionPtr& connection)
{
    return CheckedTableKey(connection ? connection : m_data, table, keyText);
}

QString clsDD_Dsp::CheckedTableKey(const ConnectionPtr& connection, const QString& table, const QString& keyText)
{
    // first() always finds an entry, because CheckedTableKeys returns one key for each text given
    // or throws.
    return CheckedTableKeys(connection, table, {keyText}).first();
}

// Gives back the rebuilt keys in the order of the texts. One bad text fails the whole list.
QStringList clsDD_Dsp::CheckedTableKeys(const ConnectionPtr& connection, const QString& table,
                                        const QStringList& keyTexts)
{
    // All texts are rebuilt before the table is looked at, so a malformed one costs no query.
    QStringList keys;
    for (const QString& keyText : keyTexts)
        keys << CheckedKeyCondition(keyText);
    // The table name goes unquoted into the select below, so it is tested first. "Freq_2" passes;
    // "2Freq" and "dbo.Freq" are refused.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plainName.match(table).hasMatch())
        throw VbError(VbError::InvalidCall, QStringLiteral("\"") + table + QStringLiteral("\" is no table name."));
    // The columns as the database has them: the key may name any of them (a SqlId names id fields).
    // They are read once while the schema stays as it is: the import checks a key per record.
    const QString memoKey = QStringLiteral("CheckedTableKeys|") + table.toUpper();
    // The memo belongs to a connection, so without one the columns are read again on every call.
    const std::optional<QStringList> known = connection ? db::SchemaMemo(*connection, memoKey) : std::nullopt;
    QStringList names;
    if (known) {
        names = *known;
    } else {
        // The condition is true for no row: the query brings back the column list and no data.
        RecordsetPtr none = ddrs::OpenReadOnly(connection, QStringLiteral("select * from ") + table +
                                                               QStringLiteral(" where 1 = 0"));
        for (int i = 0; i < ddrs::FieldCount(none); ++i)
            names << ddrs::NameOf(ddrs::FieldAt(none, i)).toUpper();
        ddrs::Close(none);
        if (connection)
            db::SetSchemaMemo(*connection, memoKey, names);
    }
    // The columns were stored in upper case and the key's field is raised to match, so "serial =
    // 5" is accepted for a column named Serial.
    const QSet<QString> columns(names.cbegin(), names.cend());
    for (const QString& key : keys)
        for (const QString& part : sqlkey::Parts(key)) {
            const QString field = sqlkey::FieldNameOf(part);
            if (!columns.contains(field.toUpper()))
                throw VbError(VbError::InvalidCall, QStringLiteral("The key text \"") + key +
                                                        QStringLiteral("\" cannot be used: ") + field +
                                                        QStringLiteral(" is no field of ") + table + u'.');
        }
    return keys;
}

// ---- Writers --------------------------------------------------------------------------------

namespace {
// A table without key rows is named by all its fields.
QString SqlKeyOfAllFields(const RecordsetPtr& row)
{
    QStringList parts;
    for (int i = 0; i < ddrs::FieldCount(row); ++i) {
        const db::Field& f = ddrs::FieldAt(row, i);
        parts << ddrs::NameOf(f) + QStringLiteral(" = ") + clsDD_Dsp::SqlLiteral(ddrs::ValueOf(f));
    }
    return parts.join(QStringLiteral(" and "));
}
}  // namespace

// The key fields are read from their first row each time, so one keyFields recordset can serve
// many rows. It is left at its end afterwards. The literals follow the FieldType in the
// dictionary, not the type of the row's column.
QString clsDD_Dsp::MakeSqlKeyGivenPrimaryKeys(const RecordsetPtr& row, const RecordsetPtr& keyFields)
{
    QStringList parts;
    if (!ddrs::NoRows(keyFields)) {
        ddrs::MoveFirst(keyFields);
        for (; !ddrs::AtEnd(keyFields); ddrs::MoveNext(keyFields)) {
            const QString name = ddrs::Text(keyFields, QStringLiteral("FieldName"));
            parts << name + QStringLiteral(" = ") +
                         modAdoUtilities::SqlLiteralByAdoType(ddrs::Value(row, name),
                                                              ddrs::Text(keyFields, QStringLiteral("FieldType")));
        }
    }
    return parts.isEmpty() ? SqlKeyOfAllFields(row) : parts.join(QStringLiteral(" and "));
}

// Reads a table's key fields once per dictionary object. A table without key rows is stored as an
// empty list, so it is not looked up again either.
sqlkeyfields::Fields clsDD_Dsp::SqlKeyFields(const QString& table)
{
    // Find returns a pointer into the store, which a later Store can make invalid, so the list is
    // handed out as a copy.
    if (const sqlkeyfields::Fields* fields = sqlkeyfields::Find(this, table))
        return *fields;
    sqlkeyfields::Fields read;
    RecordsetPtr keys = TableNameToKeyFields(table);
    for (; keys && !ddrs::AtEnd(keys); ddrs::MoveNext(keys))
        read.append({ddrs::Text(keys, QStringLiteral("FieldName")), ddrs::Text(keys, QStringLiteral("FieldType"))});
    ddrs::Close(keys);
    sqlkeyfields::Store(this, table, read);
    return read;
}

// values[i] has to belong to fields[i]. Fields Serial and Line of type adInteger with values 12
// and 3 give "Serial = 12 and Line = 3". No fields give an empty text.
QString clsDD_Dsp::SqlKeyFromValues(const sqlkeyfields::Fields& fields, const QList<Variant>& values)
{
    QString key;
    // 32 characters a field is only an estimate that saves reallocations; a longer key still fits.
    key.reserve(32 * fields.size());
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            key += QLatin1String(" and ");
        key += fields[i].first;
        key += QLatin1String(" = ");
        // A whole-number key (most keys) is written as its digits, as the general form writes it.
        const Variant value = values.value(i);
        // The cast reads the int straight out of the variant and is valid only because the type
        // was just tested. A Null or any other type takes the general form below.
        if (value.metaType().id() == QMetaType::Int && fields[i].second == QLatin1String("adInteger"))
            key += QString::number(*static_cast<const int*>(value.constData()));
        else
            key += modAdoUtilities::SqlLiteralByAdoType(value, fields[i].second);
    }
    return key;
}

QString clsDD_Dsp::MakeSqlKey(const QString& table, const RecordsetPtr& row)
{
    // As MakeSqlKeyGivenPrimaryKeys, from the cached list.
    const sqlkeyfields::Fields fields = SqlKeyFields(table);
    if (fields.isEmpty())
        return SqlKeyOfAllFields(row);
    QList<Variant> values;
    values.reserve(fields.size());
    // The values are collected in the order of the fields, as SqlKeyFromValues pairs the two by
    // position.
    for (const auto& field : fields)
        values << ddrs::Value(row, field.first);
    return SqlKeyFromValues(fields, values);
}

namespace sqlkeyfields {

namespace {
// The lists are kept by the address of the dictionary object. They have to be dropped with Forget
// when the object goes, or a new object at the same address would find the old ones.
QHash<const clsDD_Dsp*, QHash<QString, Fields>>& SqlKeyFieldStore()
{
    static QHash<const clsDD_Dsp*, QHash<QString, Fields>> store;
    return store;
}
}  // namespace

// Null means the table has not been read yet; a pointer to an empty list means it was read and has
// no key rows. Table names match in any case. Use the pointer before the next Store or Forget.
const Fields* Find(const clsDD_Dsp* dd, const QString& table)
{
    const auto mine = SqlKeyFieldStore().constFind(dd);
    if (mine == SqlKeyFieldStore().constEnd())
        return nullptr;
    const auto it = mine->constFind(table.toUpper());
    return it == mine->constEnd() ? nullptr : &*it;
}

void Store(const clsDD_Dsp* dd, const QString& table, const Fields& fields)
{
    SqlKeyFieldStore()[dd].insert(table.toUpper(), fields);
}

// Drops the lists of all tables for this object, so the next SqlKeyFields call reads the
// dictionary again.
void Forget(const clsDD_Dsp* dd)
{
    SqlKeyFieldStore().remove(dd);
}

}  // namespace sqlkeyfields

QString clsDD_Dsp::MakeLogicalRecordSqlId(const QString& logicalRecord, const RecordsetPtr& row)
{
    return MakePartialLogicalRecordSqlId(logicalRecord, row, QString());
}

// A missing row, or one at its end, gives an empty text and no error. The fields follow the order
// of LogicalRecordIdFieldNames, so ids made for the same logical record can be compared as text.
QString clsDD_Dsp::MakePartialLogicalRecordSqlId(const QString& logicalRecord, const RecordsetPtr& row,
                                                 const QString& excludedFields)
{
    if (!row || ddrs::AtEnd(row))
        return QString();
    // Asked for every record an import lists: the names are read once, the text written in place.
    const QString excluded = excludedFields.isEmpty() ? QString() : excludedFields + QLatin1Char('|');
    QString sqlId;
    for (const QString& name : LogicalRecordIdFieldNames(logicalRecord)) {
        if (!excludedFields.isEmpty() && excluded.contains(name + QLatin1Char('|')))
            continue;
        // Tests the text and not the position, because the first field may have been left out and
        // the id must not begin with " and ".
        if (!sqlId.isEmpty())
            sqlId += QLatin1String(" and ");
        sqlId += name;
        sqlId += QLatin1String(" = ");
        // The literal is formed from the value alone, whereas a SqlKey also uses the dictionary's
        // field type.
        sqlId += SqlLiteral(ddrs::Value(row, name));
    }
    return sqlId;
}

QString clsDD_Dsp::MakeTimestamplessLogicalRecordSqlId(const QString& logicalRecord, const RecordsetPtr& row)
{
    return MakePartialLogicalRecordSqlId(logicalRecord, row, QStringLiteral("Timestamp"));
}

QString clsDD_Dsp::MakeVersionlessLogicalRecordSqlId(const QString& logicalRecord, const RecordsetPtr& row)
{
    return MakePartialLogicalRecordSqlId(logicalRecord, row, versionFields);
}

// Leaves out the same fields as MakeVersionlessLogicalRecordSqlId, so the two currently give the
// same text.
QString clsDD_Dsp::MakeSimilarLogicalRecordSqlId(const QString& logicalRecord, const RecordsetPtr& row)
{
    return MakePartialLogicalRecordSqlId(logicalRecord, row, versionFields);
}

// ---- Readers --------------------------------------------------------------------------------

Variant clsDD_Dsp::ExtractValueFromSqlKey(const QString& sqlKey, int n)
{
    const QStringList parts = sqlkey::Parts(sqlKey);
    if (n < 1 || n > parts.size())
        return QString();
    return sqlkey::ValueOf(parts.at(n - 1));
}

Variant clsDD_Dsp::ExtractValueFromSqlId(const QString& sqlId, int n)
{
    return ExtractValueFromSqlKey(sqlId, n);
}

// Case counts in the comparison, and the first matching part wins. A field that is not there gives
// empty text, which looks the same as a field holding empty text.
Variant clsDD_Dsp::ExtractValueFromSqlKeyByName(const QString& sqlKey, const QString& fieldName)
{
    // The part whose field is exactly the one named: a shorter name never picks a longer field
    // that begins with it.
    for (const QString& part : sqlkey::Parts(sqlKey))
        if (sqlkey::FieldNameOf(part) == fieldName)
            return sqlkey::ValueOf(part);
    return QString();
}

Variant clsDD_Dsp::ExtractValueFromSqlIdByName(const QString& sqlId, const QString& fieldName)
{
    return ExtractValueFromSqlKeyByName(sqlId, fieldName);
}

QString clsDD_Dsp::ExtractFieldNameFromSqlKey(const QString& sqlKey, int n)
{
    const QStringList parts = sqlkey::Parts(sqlKey);
    if (n < 1 || n > parts.size())
        return QString();
    return sqlkey::FieldNameOf(parts.at(n - 1).trimmed());
}

QString clsDD_Dsp::ExtractFieldNameFromSqlId(const QString& sqlId, int n)
{
    return ExtractFieldNameFromSqlKey(sqlId, n);
}

// With alias T, "A = 1 and B = 2" becomes "T.A = 1 and T.B = 2". The dot is added here, so the
// alias is passed without one.
QString clsDD_Dsp::AddAliasToSqlKey(const QString& sqlKey, const QString& alias)
{
    QStringList parts = sqlkey::Parts(sqlKey);
    for (QString& p : parts)
        p = alias + QLatin1Char('.') + p;
    return parts.join(QStringLiteral(" and "));
}

// For display only: the field names are dropped and dates are changed from GMT to local time, so
// the result cannot be used as a SqlId again.
QString clsDD_Dsp::SqlIdToDisplayId(const QString& sqlId) const
{
    QStringList values;
    for (const QString& part : sqlkey::Parts(sqlId)) {
        Variant v = sqlkey::ValueOf(part);
        if (v.metaType().id() == QMetaType::QDateTime)
            v = Utilities::GmtToLocal(v.toDateTime());
        values << ddtext::TextForm(v);
    }
    return values.join(QStringLiteral(" - "));
}

// The remaining parts keep their text and order: "Serial = 5 and Approved = 1" becomes "Serial =
// 5".
QString clsDD_Dsp::ConvertSqlIdToVersionlessSqlId(const QString& sqlId)
{
    static const QStringList version = {QStringLiteral("Timestamp"), QStringLiteral("Approved"),
                                        QStringLiteral("CoordinationID")};
    QStringList kept;
    for (const QString& part : sqlkey::Parts(sqlId)) {
        // The first " = " ends the field name, so another one inside the value does no harm. A
        // part without any is compared whole.
        const int at = int(part.indexOf(QStringLiteral(" = ")));
        if (!version.contains(at < 0 ? part : part.left(at)))
            kept << part;
    }
    return kept.join(QStringLiteral(" and "));
}

// ---- Lookups by key ---------------------------------------------------------------------------

RecordsetPtr clsDD_Dsp::GetLogicalRecordBySqlKey(const QString& sqlKey, const QString& logicalRecord,
                                                 const ConnectionPtr& connection, bool forUpdate)
{
    // Holds the text for the message: the one passed in if the check fails, the rebuilt one if
    // opening the rows fails.
    QString condition = sqlKey;
    try {
        condition = CheckedTableKey(TopTableOf(logicalRecord), sqlKey, connection);
        return OpenTopRows(logicalRecord, condition, connection, forUpdate);
    } catch (const VbError& e) {
        ShowError(QStringLiteral("Unable to retrieve logical record ") + logicalRecord +
                  QStringLiteral(" with SqlKey of ") + condition + QStringLiteral(".") + ddtext::kCrLf2 + e.Description());
        return nullptr;
    }
}

RecordsetPtr clsDD_Dsp::GetLogicalRecordBySqlId(const QString& sqlId, const QString& logicalRecord,
                                                const ConnectionPtr& connection, bool forUpdate)
{
    QString condition = sqlId;
    try {
        condition = CheckedTableKey(TopTableOf(logicalRecord), sqlId, connection);
        // In SQL a comparison "= Null" is true for no row, so an id with a Null field would find
        // nothing. The change is made after the check, on the rebuilt text.
        condition = sqlkey::NullsAsIsNull(condition);
        return OpenTopRows(logicalRecord, condition, connection, forUpdate);
    } catch (const VbError& e) {
        ShowError(QStringLiteral("Unable to retrieve logical record ") + logicalRecord +
                  QStringLiteral(" with SqlKey of ") + condition + QStringLiteral(".") + ddtext::kCrLf2 + e.Description());
        return nullptr;
    }
}

// For callers that are about to build SQL: an unknown logical record throws here and does not lead
// to a select without a table.
QString clsDD_Dsp::TopTableOf(const QString& logicalRecord)
{
    const QString top = LogicalRecordToBaseTablename(logicalRecord);
    if (top.isEmpty())
        throw VbError(VbError::InvalidCall, QStringLiteral("The dictionary names no top table of logical record ") +
                                                logicalRecord + QStringLiteral("."));
    return top;
}

// The condition goes into the SQL as it stands, so it must already have passed CheckedTableKey, as
// in both lookups above.
RecordsetPtr clsDD_Dsp::OpenTopRows(const QString& logicalRecord, const QString& condition,
                                    const ConnectionPtr& connection, bool forUpdate)
{
    const QString top = TopTableOf(logicalRecord);
    // Rows for updating get a dynamic cursor with optimistic locking. Otherwise the cursor is
    // read-only and moves forward only, so such rows can be read through once.
    return ddrs::Open(connection, QStringLiteral("select * from ") + top + QStringLiteral(" where ") + condition,
                      forUpdate ? db::adOpenDynamic : db::adOpenForwardOnly,
                      forUpdate ? db::adLockOptimistic : db::adLockReadOnly);
}

QString clsDD_Dsp::ConvertLogicalRecordSqlIdToSqlKey(const QString& sqlId, const QString& logicalRecord,
                                                     const ConnectionPtr& connection)
{
    RecordsetPtr row;
    try {
        const QString top = LogicalRecordToBaseTablename(logicalRecord);
        // A failed lookup has already shown its own message. The throw after it adds the one from
        // this method, so the user sees both.
        row = GetLogicalRecordBySqlId(sqlId, logicalRecord, connection, false);
        if (!row)
            throw VbError(VbError::InvalidCall, QStringLiteral("The record could not be read."));
        // 3021 is the ADO error number for having no current record. MakeSqlKey needs a row to
        // read its values from, so this test must come first.
        if (ddrs::AtEnd(row))
            throw VbError(3021, QStringLiteral("No record has this SqlId."));
        const QString key = MakeSqlKey(top, row);
        ddrs::Close(row);
        return key;
    } catch (const VbError& e) {
        ddrs::Close(row);
        ShowError(QStringLiteral("Error converting SqlId (") + sqlId + QStringLiteral(") to an SqlKey for logical record ") +
                  logicalRecord + QStringLiteral(" in routine ConvertLogicalRecordSqlIdToSqlKey") + ddtext::kCrLf2 +
                  e.Description());
        // Empty text is the sign of failure for the caller; the error itself goes no further.
        return QString();
    }
}

// Empty text comes back both when the lookup fails and when no record has the key, since
// MakeLogicalRecordSqlId gives empty text for a row at its end. Only the failed lookup shows a
// message.
QString clsDD_Dsp::ConvertLogicalRecordSqlKeyToSqlId(const QString& sqlKey, const QString& logicalRecord,
                                                     const ConnectionPtr& connection)
{
    RecordsetPtr row = GetLogicalRecordBySqlKey(sqlKey, logicalRecord, connection, false);
    if (!row)
        return QString();
    QString id;
    try {
        id = MakeLogicalRecordSqlId(logicalRecord, row);
    } catch (...) {
        // Closes the row and passes the error on; here the caller has to deal with it, unlike in
        // ConvertLogicalRecordSqlIdToSqlKey.
        ddrs::Close(row);
        throw;
    }
    ddrs::Close(row);
    return id;
}

// ---- Select lists -----------------------------------------------------------------------------

QString clsDD_Dsp::MakeKeySelectList(const QString& table, const QString& prefix)
{
    QStringList items;
    RecordsetPtr keys = TableNameToKeyFields(table);
    for (; !ddrs::AtEnd(keys); ddrs::MoveNext(keys))
        items << prefix + ddrs::Text(keys, QStringLiteral("FieldName"));
    ddrs::Close(keys);
    if (table == QLatin1String("Certification"))
        items << prefix + QStringLiteral("SpHandCode");
    return items.join(QStringLiteral(", "));
}

// Key fields come first, then the id fields. A field that is both is listed twice, so columns are
// better found by name than by position.
QString clsDD_Dsp::MakeKeyAndIdSelectList(const QString& logicalRecord, const QString& prefix)
{
    const QString top = LogicalRecordToBaseTablename(logicalRecord);
    // An unknown logical record gives an empty list and no error, so the caller has to test before
    // building a select from it.
    if (top.isEmpty())
        return QString();
    QStringList items;
    RecordsetPtr keys = TableNameToKeyFields(top);
    for (; !ddrs::AtEnd(keys); ddrs::MoveNext(keys))
        items << prefix + ddrs::Text(keys, QStringLiteral("FieldName"));
    ddrs::Close(keys);
    RecordsetPtr ids = GetLogicalRecordIdFields(logicalRecord);
    for (; ids && !ddrs::AtEnd(ids); ddrs::MoveNext(ids))
        items << prefix + ddrs::Text(ids, QStringLiteral("FieldName")).trimmed();
    ddrs::Close(ids);
    if (logicalRecord == QLatin1String("Certification"))
        items << prefix + QStringLiteral("SpHandCode");
    return items.join(QStringLiteral(", "));
}

// Each pass overwrites the literal, so the last key field supplies the number: keys of 12 and then
// 3 give 3. It suits tables whose last key field is a whole number.
qint32 clsDD_Dsp::MakeSqlKeyInteger(const QString& table, const RecordsetPtr& row)
{
    QString literal;
    bool any = false;
    RecordsetPtr keys = TableNameToKeyFields(table);
    try {
        for (; !ddrs::AtEnd(keys); ddrs::MoveNext(keys)) {
            const QString name = ddrs::Text(keys, QStringLiteral("FieldName"));
            literal = modAdoUtilities::SqlLiteralByAdoType(ddrs::Value(row, name),
                                                           ddrs::Text(keys, QStringLiteral("FieldType")));
            any = true;
        }
    } catch (...) {
        // Reading a value can throw, for instance when the row lacks the key field. The key
        // recordset is closed before the error goes on.
        ddrs::Close(keys);
        throw;
    }
    ddrs::Close(keys);
    // Val takes the number at the start of the literal and gives 0 when there is none. A table
    // without key rows also gives 0, so 0 does not prove that a key was found.
    return any ? CLng(::Val(Variant(literal))) : 0;
}
