/*
 * Opens, copies, compares and closes recordsets, and turns values into SQL text. Small helpers
 * first sort a value by kind (null, date, number, Boolean, text), and both comparison and literal
 * writing build on them and on one plain text form. Texts are quoted by quoteText, while numbers
 * and Booleans pass through unquotedLiteral. The count, existence and scalar helpers open a
 * client-side recordset, read what they need and release it; TryOpenRecordset hands the open
 * recordset to its caller, who must release it.
 */
#include "shared/modAdoUtilities.h"

#include "shared/DialogService.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace modAdoUtilities {

namespace {

bool isTextType(int type)
{
    switch (type) {
    case db::adBSTR: case db::adChar: case db::adWChar: case db::adVarChar:
    case db::adLongVarChar: case db::adVarWChar: case db::adLongVarWChar:
        return true;
    default:
        return false;
    }
}

bool isNullish(const Variant& v) { return IsEmpty(v) || IsNull(v); }

bool isDateValue(const Variant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QDateTime || id == QMetaType::QDate || id == QMetaType::QTime;
}

// Brings the three date kinds to one type so they can be compared and formatted alike: a date gets
// midnight, and a time is placed on ZeroDate.
QDateTime asDateTime(const Variant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::QDate: return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QTime: return QDateTime(ZeroDate(), v.toTime());
    default: return v.toDateTime();
    }
}

// Boolean is left out on purpose of the callers' branches: in valuesEqual, True against the number
// 1 is compared as "True" against "1" and differs.
bool isNumber(const Variant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Char: case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// A value's ordinary text form: numbers with "." and no grouping, True/False, dates in the
// program's fixed form, Empty as "".
QString plainText(const Variant& v)
{
    if (IsEmpty(v))
        return QString();
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (isDateValue(v))
        return DateToText(asDateTime(v));
    if (isNumber(v)) {
        const int id = v.metaType().id();
        if (id == QMetaType::Double || id == QMetaType::Float)
            return NumberToText(v.toDouble());
        return v.toString();
    }
    return CStr(v);
}

// Doubles each single quote and wraps the result, so O'Neil becomes 'O''Neil' and an empty text
// becomes ''.
QString quoteText(const QString& text)
{
    // SQLite ends a statement's text at a NUL, so a literal holding one would cut the statement.
    if (text.contains(QChar(0)))
        throw VbError(VbError::InvalidCall, QStringLiteral("The text \"") + QuotedText(text) +
                                                QStringLiteral("\" holds a NUL character (U+0000), which cannot be stored or "
                                                               "looked up. Remove it and try again."));
    QString literal;
    literal.reserve(text.size() + 2);
    literal += QLatin1Char('\'');
    if (text.contains(QLatin1Char('\'')))
        literal += QString(text).replace(QLatin1Char('\''), QLatin1String("''"));
    else
        literal += text;
    literal += QLatin1Char('\'');
    return literal;
}

// The unquoted literal of a value for a column of a numeric or Boolean type: a finite number,
// True or False, or "" for an empty value. Anything else (a text that is no number, stored in
// such a column) would be read as SQL, so it is refused.
QString unquotedLiteral(const Variant& value, const QString& adoTypeName)
{
    // Accepts forms such as -12, 0.5 and 1.5e3. It rejects +5, .5, "1." and 1,5, which then end in
    // the type mismatch below.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?([eE][-+]?[0-9]+)?$"));
    if (IsEmpty(value))
        return QString();
    const int id = value.metaType().id();
    if (id == QMetaType::Bool)
        return plainText(value);
    if (isNumber(value)) {
        if ((id == QMetaType::Double || id == QMetaType::Float) && !std::isfinite(value.toDouble()))
            throw VbError(VbError::TypeMismatch, QStringLiteral("A value of type ") + adoTypeName +
                                                     QStringLiteral(" is not a finite number."));
        return plainText(value);
    }
    if (id == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        // Only a text of length zero counts as empty; one made of blanks alone goes on and is
        // refused.
        if (text.isEmpty() && value.toString().isEmpty())
            return QString();
        // The trimmed text itself is returned, not a converted double, so a long decimal keeps all
        // its digits. 1e999 fits the pattern but overflows to infinity, so it is refused.
        if (number.match(text).hasMatch() && std::isfinite(text.toDouble()))
            return text;
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("True");
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("False");
        throw VbError(VbError::TypeMismatch, QStringLiteral("The value \"") + QuotedText(value.toString()) +
                                                 QStringLiteral("\" is not a number, but its column has the type ") +
                                                 adoTypeName + QStringLiteral("."));
    }
    throw VbError(VbError::TypeMismatch, QStringLiteral("A value that is not a number cannot stand for a column of "
                                                        "the type ") + adoTypeName + QStringLiteral("."));
}

// Expects values that are neither Null nor Empty; the callers settle those first. The order of
// tests matters: numbers of different types compare as doubles, so integer 2 equals 2.0, and a
// date equals a date-time at its midnight. Only what is left with differing types is compared by
// text form, so the text "2" equals the integer 2.
bool valuesEqual(const Variant& a, const Variant& b)
{
    if (isNumber(a) && isNumber(b))
        return a.toDouble() == b.toDouble();
    if (isDateValue(a) && isDateValue(b))
        return asDateTime(a) == asDateTime(b);
    if (a.metaType() == b.metaType())
        return a == b;
    return plainText(a) == plainText(b);
}

}  // namespace

// An unlisted number gives "Unknown". SqlLiteralByAdoType handles that name like a numeric one, so
// a text that is no number is refused under it.
QString AdoTypeName(qint32 type)
{
    switch (type) {
    case 2: return QStringLiteral("adSmallInt");
    case 3: return QStringLiteral("adInteger");
    case 4: return QStringLiteral("adSingle");
    case 5: return QStringLiteral("adDouble");
    case 6: return QStringLiteral("adCurrency");
    case 7: return QStringLiteral("adDate");
    case 8: return QStringLiteral("adBSTR");
    case 11: return QStringLiteral("adBoolean");
    case 12: return QStringLiteral("adVariant");
    case 14: return QStringLiteral("adDecimal");
    case 16: return QStringLiteral("adTinyInt");
    case 17: return QStringLiteral("adUnsignedTinyInt");
    case 18: return QStringLiteral("adUnsignedSmallInt");
    case 19: return QStringLiteral("adUnsignedInt");
    case 20: return QStringLiteral("adBigInt");
    case 21: return QStringLiteral("adUnsignedBigInt");
    case 72: return QStringLiteral("adGUID");
    case 128: return QStringLiteral("adBinary");
    case 129: return QStringLiteral("adChar");
    case 130: return QStringLiteral("adWChar");
    case 131: return QStringLiteral("adNumeric");
    case 132: return QStringLiteral("adUserDefined");
    case 133: return QStringLiteral("adDBDate");
    case 134: return QStringLiteral("adDBTime");
    case 135: return QStringLiteral("adDBTimeStamp");
    case 200: return QStringLiteral("adVarChar");
    case 201: return QStringLiteral("adLongVarChar");
    case 202: return QStringLiteral("adVarWChar");
    case 203: return QStringLiteral("adLongVarWChar");
    case 204: return QStringLiteral("adVarBinary");
    case 205: return QStringLiteral("adLongVarBinary");
    default: return QStringLiteral("Unknown");
    }
}

Variant FieldValueNullToDefault(const db::Field& field, bool keepNull)
{
    Variant v = field.Value();
    // Empty is turned into Null first, so a caller with keepNull has only Null to test for.
    if (IsEmpty(v))
        v = Null();
    if (IsNull(v) && !keepNull) {
        if (isTextType(field.Type()))
            return QString();
        if (field.Type() == db::adBoolean)
            return false;
        // Types that are neither text nor Boolean end here, dates included, and get a 16-bit zero.
        return QVariant::fromValue(qint16(0));
    }
    return v;
}

bool FieldValuesEqual(const db::Field& field1, const db::Field& field2)
{
    return ValuesEqual(field1.Value(), field2.Value());
}

bool ValuesEqual(const Variant& a, const Variant& b)
{
    if (isNullish(a) && isNullish(b))
        return true;
    // Exactly one side is without a value at this point, so Null differs from 0, False and an
    // empty text.
    if (isNullish(a) || isNullish(b))
        return false;
    return valuesEqual(a, b);
}

// Applies the same rules as ValuesEqual to the current and original values: going from Null to 0
// is a change, while 3 stored again as 3.0 is not.
bool FieldChanged(const db::Field& field)
{
    try {
        const Variant now = field.Value();
        const Variant before = field.OriginalValue();
        if (isNullish(now) && isNullish(before))
            return false;
        if (isNullish(now) || isNullish(before))
            return true;
        return !valuesEqual(now, before);
    } catch (...) {
        return false;
    }
}

void CloseRecordset(const RecordsetPtr& recordset)
{
    // A null or already closed recordset is accepted, so closing twice does no harm.
    if (!recordset || recordset->State() != db::adStateOpen)
        return;
    // EditMode is asked only while there is a current row. A pending add or edit is dropped, not
    // saved, so a caller who wants to keep it must write it before closing.
    if (!recordset->IsBOF() && !recordset->IsEOF()
        && (recordset->EditMode() == db::adEditAdd || recordset->EditMode() == db::adEditInProgress))
        recordset->CancelUpdate();
    recordset->Close();
}

void ReleaseRecordset(RecordsetPtr& recordset)
{
    if (!recordset)
        return;
    // If closing throws, the caller's reference stays set. On success only this reference is
    // emptied; other holders of the same pointer are left with a closed recordset.
    CloseRecordset(recordset);
    recordset.reset();
}

// Chooses the form by the value's own kind: the number 5 gives 5, the text "5" gives '5', and a
// date gets # on both sides. Null gives the word NULL, but Empty gives no characters at all, which
// matters when the result is joined into a statement.
QString SqlLiteral(const Variant& value)
{
    if (IsNull(value))
        return QStringLiteral("NULL");
    if (isDateValue(value))
        return QLatin1Char('#') + DateToText(asDateTime(value)) + QLatin1Char('#');
    if (IsEmpty(value) || isNumber(value) || value.metaType().id() == QMetaType::Bool)
        return unquotedLiteral(value, QStringLiteral("adVariant"));
    // Texts, and any other kind of value by its text form: never unquoted.
    return quoteText(plainText(value));
}

QString SqlLiteral(const db::Field& field) { return SqlLiteral(field.Value()); }

// Here the column's type name decides, not the value's kind: the text "5" gives 5 under adInteger,
// and the number 5 gives '5' under adVarWChar.
QString SqlLiteralByAdoType(const Variant& value, const QString& adoTypeName)
{
    if (IsNull(value))
        return QStringLiteral("NULL");
    static const QStringList textTypes = {QStringLiteral("adChar"), QStringLiteral("adVarChar"),
                                          QStringLiteral("adLongVarChar"), QStringLiteral("adWChar"),
                                          QStringLiteral("adVarWChar"), QStringLiteral("adLongVarWChar")};
    // Empty input depends on the type: NULL for Boolean and the date names tested below, '' for
    // text types, and no characters for numeric ones.
    const bool emptyText =
        IsEmpty(value) || (value.metaType().id() == QMetaType::QString && value.toString().isEmpty());
    if (textTypes.contains(adoTypeName))
        return quoteText(plainText(value));
    if (adoTypeName == QLatin1String("adBoolean"))
        return emptyText ? QStringLiteral("NULL") : unquotedLiteral(value, adoTypeName);
    if (adoTypeName == QLatin1String("adDate") || adoTypeName == QLatin1String("adDBDate")
        || adoTypeName == QLatin1String("adDBTimeStamp")) {
        if (emptyText)
            return QStringLiteral("NULL");
        // A value that is not yet a date is converted first, so the SQL receives the program's own
        // date form and not the text as it was given.
        const QDateTime dt = isDateValue(value) ? asDateTime(value) : CDate(value);
        return QLatin1Char('#') + DateToText(dt).trimmed() + QLatin1Char('#');
    }
    if (adoTypeName == QLatin1String("adDBTime")) {
        const QDateTime dt = isDateValue(value) ? asDateTime(value) : CDate(value);
        // Only the time of day is kept; the value's own date is replaced by ZeroDate.
        return DateToText(QDateTime(ZeroDate(), dt.time()));
    }
    // A variant column says nothing about the form, so the choice goes back to the value's own
    // kind.
    if (adoTypeName == QLatin1String("adVariant"))
        return SqlLiteral(value);
    return unquotedLiteral(value, adoTypeName);
}

RecordsetPtr NewRecordset()
{
    auto rs = std::make_shared<db::Recordset>();
    // Set before the recordset is opened. The helpers that read RecordCount straight after Open
    // rely on it: in ADO, a forward-only cursor on the server reports -1 instead of a count.
    rs->SetCursorLocation(db::adUseClient);
    return rs;
}

qint32 QueryRecordCount(const ConnectionPtr& connection, const QString& sql)
{
    RecordsetPtr rs = NewRecordset();
    rs->Open(sql, connection, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdUnspecified);
    // The count is taken while the recordset is still open; the release below closes it.
    const qint32 count = qint32(rs->RecordCount());
    ReleaseRecordset(rs);
    return count;
}

// Fields are appended in source order, so an index into the source's fields is valid for the copy
// too. The source is only read, and its rows are not touched.
RecordsetPtr CloneRecordsetStructure(const RecordsetPtr& recordset)
{
    auto copy = std::make_shared<db::Recordset>();
    db::FieldList& source = recordset->Fields();
    for (int i = 0; i < source.Count(); ++i) {
        const db::Field& f = source.Item(i);
        copy->Fields().Append(f.Name(), f.Type(), f.DefinedSize(), f.Attributes());
        if (f.Type() == db::adDecimal || f.Type() == db::adNumeric) {
            // Append takes no precision or scale, so both are set afterwards on the field just
            // added, which is the last one, at Count - 1.
            db::Field& appended = copy->Fields().Item(copy->Fields().Count() - 1);
            appended.SetPrecision(f.Precision());
            appended.SetNumericScale(f.NumericScale());
        }
    }
    return copy;
}

// Table name and condition enter the statement unchanged, so the caller writes values in the
// condition with the literal helpers and brackets a name that needs it. An empty condition leaves
// a bare WHERE, which is not valid SQL.
bool RecordExists(const ConnectionPtr& connection, const QString& tableName, const QString& condition)
{
    RecordsetPtr rs = NewRecordset();
    rs->Open(QStringLiteral("SELECT * FROM ") + tableName + QStringLiteral(" WHERE ") + condition, connection,
             db::adOpenKeyset, db::adLockOptimistic, db::adCmdText);
    const bool exists = rs->RecordCount() > 0;
    ReleaseRecordset(rs);
    return exists;
}

RecordsetPtr TryOpenRecordset(const ConnectionPtr& connection, const QString& tableName,
                              db::CursorTypeEnum cursorType, db::LockTypeEnum lockType)
{
    // Declared outside the try block so that the handler can still reach and release it.
    RecordsetPtr rs;
    try {
        rs = NewRecordset();
        rs->Open(tableName, connection, cursorType, lockType, db::adCmdTable);
        return rs;
    } catch (...) {
        // An error while releasing must not escape either, or the caller would get an exception
        // where nullptr is promised.
        try {
            ReleaseRecordset(rs);
        } catch (...) {
        }
        return nullptr;
    }
}

QString DatabaseFolder(const QString& connectString)
{
    const QString marker = QStringLiteral("Data Source=");
    const qsizetype at = connectString.indexOf(marker);
    if (at < 0)
        return QString();
    const qsizetype from = at + marker.size();
    const qsizetype end = connectString.indexOf(QLatin1Char(';'), from);
    const QString path = end < 0 ? connectString.mid(from) : connectString.mid(from, end - from);
    qsizetype sep = -1;
    // Searches from the end for the last separator of either kind, so paths with mixed slashes
    // work.
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (path[i] == QLatin1Char('\\') || path[i] == QLatin1Char('/')) {
            sep = i;
            break;
        }
    return sep < 0 ? QString() : path.left(sep + 1);
}

Variant ScalarQuery(const ConnectionPtr& connection, const QString& sql)
{
    RecordsetPtr rs = NewRecordset();
    rs->Open(sql, connection, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
    // The value is copied out before the release, because the field belongs to the recordset. A
    // Null in the column is returned as it is.
    const Variant value = rs->Fields(0).Value();
    ReleaseRecordset(rs);
    return value;
}

bool QueryIsValid(const QString& tableName, const ConnectionPtr& connection)
{
    // Validity is tested by really opening the table, so False covers whatever stops it from
    // opening, not just a missing table.
    RecordsetPtr rs = TryOpenRecordset(connection, tableName, db::adOpenForwardOnly, db::adLockReadOnly);
    if (!rs)
        return false;
    ReleaseRecordset(rs);
    return true;
}

void DropTable(const QString& tableName, const ConnectionPtr& connection)
{
    try {
        // The name is joined in unchanged. Since errors are swallowed, a caller who must know
        // whether the table is gone has to check separately.
        connection->Execute(QStringLiteral("drop table ") + tableName, nullptr, db::adOptionUnspecified);
    } catch (...) {
    }
}

}  // namespace modAdoUtilities
