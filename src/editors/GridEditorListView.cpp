/*
 * Turns the rows of a stored list view into the text of SELECT statements, and takes key texts
 * apart again. ReadListView yields the columns, the caller adds a Query, and GridEditorSelect or
 * PickerSelect joins the items that SelectItem makes into one statement. The pieces share the
 * table alias v1: key expressions and sort terms refer to it, so each from clause here must
 * declare it. Class lookups compare key texts, so KeyExpression has to spell a key just as
 * Field_Supp stores it. No state is kept between calls, and the builders only return strings;
 * reading the list view, the key fields and the units is what queries the database.
 */
#include "editors/GridEditorListView.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"

namespace GridEditorListView {

namespace {

// Null and Empty both become an empty string, so callers can test a missing setting with isEmpty()
// alone.
QString TextOf(db::Recordset& rs, const QString& name)
{
    const Variant v = rs.Fields(name).Value();
    return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
}

QString Lit(const QString& text)
{
    return modAdoUtilities::SqlLiteral(Variant(text));
}

}  // namespace

// The order of the returned list is the order of DisplayOrder, and the statement builders keep it
// for their items and for the sort priority.
QList<Column> ReadListView(clsDD_Dsp& dd, const QString& name)
{
    QList<Column> columns;
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(QStringLiteral("select * from DD_Dsp_ListView where ListViewName = ") + Lit(name) +
                 QStringLiteral(" order by ListViewName, DisplayOrder"),
             dd.Connection(), db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        Column c;
        c.fieldName = TextOf(*rs, QStringLiteral("FieldName"));
        c.headerName = TextOf(*rs, QStringLiteral("HeaderName"));
        c.colDataType = TextOf(*rs, QStringLiteral("ColDataType"));
        c.colFormat = TextOf(*rs, QStringLiteral("ColFormat"));
        c.colComboList = TextOf(*rs, QStringLiteral("ColComboList"));
        c.sort = TextOf(*rs, QStringLiteral("Sort"));
        // Three cases come out of this one value: Null gives hidden and listed both false, a true
        // value gives both true, and a false value gives listed only. CBool is reached only after
        // the Null and Empty tests.
        const Variant hidden = rs->Fields(QStringLiteral("ColHidden")).Value();
        c.hidden = !IsNull(hidden) && !IsEmpty(hidden) && CBool(hidden);
        c.listed = !IsNull(hidden);
        columns << c;
    }
    rs->Close();
    return columns;
}

// The two lists run in parallel, entry i of one describing entry i of the other. They are cleared
// first, so a table for which no recordset comes back leaves both empty instead of keeping the
// caller's old entries.
void KeyFields(clsDD_Dsp& dd, const QString& table, QStringList& names, QStringList& adoTypes)
{
    names.clear();
    adoTypes.clear();
    RecordsetPtr keys = dd.TableNameToKeyFields(table);
    if (!keys)
        return;
    for (; !keys->IsEOF(); keys->MoveNext()) {
        names << TextOf(*keys, QStringLiteral("FieldName"));
        adoTypes << TextOf(*keys, QStringLiteral("FieldType"));
    }
    keys->Close();
}

bool IsPlainName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name)
        if (!c.isLetterOrNumber() && c != u'_')
            return false;
    return true;
}

// The lists are filled even when the result is false, so the result must be tested before the
// names go into a statement. The table name is held to the same rule as the key names.
bool PlainKeyFields(clsDD_Dsp& dd, const QString& table, QStringList& names, QStringList& adoTypes)
{
    KeyFields(dd, table, names, adoTypes);
    bool plain = IsPlainName(table) && !names.isEmpty();
    for (const QString& k : names)
        plain = plain && IsPlainName(k);
    return plain;
}

// The result is an expression the database evaluates per row, not a finished key. For A of type
// adInteger and B of type adVarWChar, a row with A 5 and B O'Neil evaluates to the text A = 5 and
// B = 'O''Neil'. A field with no entry in keyTypes takes the unquoted form, because value(i) then
// returns an empty string.
QString KeyExpression(const QStringList& keyFields, const QStringList& keyTypes)
{
    static const QStringList textTypes = {QStringLiteral("adChar"),        QStringLiteral("adVarChar"),
                                          QStringLiteral("adLongVarChar"), QStringLiteral("adWChar"),
                                          QStringLiteral("adVarWChar"),    QStringLiteral("adLongVarWChar")};
    QString e;
    for (int i = 0; i < keyFields.size(); ++i) {
        const QString& k = keyFields[i];
        e += (i == 0 ? QStringLiteral("'") : QStringLiteral(" & ' and ")) + k;
        // The same literal form as the stored keys: text quoted, its quotes doubled.
        if (textTypes.contains(keyTypes.value(i)))
            e += QStringLiteral(" = ''' & Replace(v1.") + k + QStringLiteral(", '''', '''''') & ''''");
        else
            e += QStringLiteral(" = ' & v1.") + k;
    }
    return e;
}

namespace {

// Works on the absolute value and adds the hemisphere letter from the original sign at the end.
// For a latitude of -10.5125 the total is 37845 seconds, which gives 10, 30 and 45: 103045S in the
// plain form. Longitudes pad the degrees to three digits, zero counts as N or E, and a Null stays
// Null.
QString CoordinateItem(const QString& f, bool lon, bool latLon)
{
    // Degrees, minutes and seconds all come from the value rounded to whole seconds, so seconds
    // that round up to 60 carry into the minutes (and on into the degrees): 10.9999999 shows 11 00 00.
    const QString t = QStringLiteral("Round(Abs(") + f + QStringLiteral(") * 3600)");
    QString s = QStringLiteral("IIF(IsNull(") + f + QStringLiteral("),Null,");
    s += QStringLiteral("format(Int(") + t + QStringLiteral(" / 3600),'") +
         (lon ? QStringLiteral("000") : QStringLiteral("00")) + (latLon ? QStringLiteral(" ')") : QStringLiteral("')"));
    s += QStringLiteral(" & format(Int(") + t + QStringLiteral(" / 60) Mod 60,'00") +
         (latLon ? QStringLiteral("''')") : QStringLiteral("')"));
    s += QStringLiteral(" & format(") + t + QStringLiteral(" Mod 60,'00')");
    if (latLon)
        s += QStringLiteral(" & '\"'");
    s += QStringLiteral(" & IIF(Sgn(") + f + (lon ? QStringLiteral(") < 0,'W','E')") : QStringLiteral(") < 0,'S','N')"));
    s += QStringLiteral(") as ") + f;
    return s;
}

}  // namespace

// Derived items are aliased to the field's own name, so the result can still be addressed by that
// name. Type names are compared without regard to case.
QString SelectItem(const Column& column, const Query& query)
{
    const QString& f = column.fieldName;
    const QString type = column.colDataType;
    const QString k = KeyExpression(query.keyFields, query.keyTypes);
    if (type.compare(QLatin1String("kavloTimestamp"), Qt::CaseInsensitive) == 0)
        return Utilities::GmtToLocalSql(QStringLiteral("v1.") + f, query.timeZoneBiasMinutes) + QStringLiteral(" as [") +
               f + QStringLiteral("]");
    // Takes the highest class over all Field_Supp rows of the whole logical record, whereas
    // kavloRowClass below is limited to one row of one table. Without a matching row max gives
    // Null, the appended '' makes that an empty text, and val turns it into 0.
    if (type.compare(QLatin1String("kavloClass"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("(select val(max(Class) & '') from Field_Supp where LogicalRecordSqlKey = ") + k +
               QStringLiteral(") as ") + f;
    if (type.compare(QLatin1String("kavloRowClass"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("(select val(max(Class) & '') from Field_Supp where TableName = ") + Lit(query.table) +
               QStringLiteral(" and SqlKey = ") + k + QStringLiteral(") as ") + f;
    if (type.compare(QLatin1String("kavloLat"), Qt::CaseInsensitive) == 0 ||
        type.compare(QLatin1String("kavloLon"), Qt::CaseInsensitive) == 0)
        return CoordinateItem(f, type.compare(QLatin1String("kavloLon"), Qt::CaseInsensitive) == 0,
                              query.coordinateUnits == QLatin1String("suLatLon"));
    // The language code is part of the table name, so EN reads DD_Dsp_String_EN. The text is cut
    // to 255 characters.
    if (type.compare(QLatin1String("kavloDDString"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("(select Left(ResourceString,255) from DD_Dsp_String_") + query.languageCode +
               QStringLiteral(" where ResourceName = v1.") + f + QStringLiteral(") as ") + f;
    return f;
}

namespace {

// With filterFields "A = 1|B = 2" and filter "C = 3" the result is " where A = 1 and B = 2 and C =
// 3". With neither set it is empty, so it can be appended unconditionally.
QString Where(const Query& query)
{
    QStringList conditions;
    // The copy is needed because replace() changes the string in place and the query is const.
    if (!query.filterFields.isEmpty())
        conditions << QString(query.filterFields).replace(QLatin1Char('|'), QStringLiteral(" and "));
    if (!query.filter.isEmpty())
        conditions << query.filter;
    return conditions.isEmpty() ? QString() : QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
}

}  // namespace

// Shares Where and the alias v1 with GridEditorSelect, so a filter that mentions v1 works in both
// statements.
QString StoredRowsSelect(const Query& query)
{
    return QStringLiteral("select * from ") + query.table + QStringLiteral(" v1") + Where(query);
}

// Shown columns come first and hidden ones last, whatever their display order. With distinct, a
// shown A sorted asc and a hidden B in table T give: select distinct A, First(B) as Hidden1 from T
// v1 group by A, B order by v1.A asc.
QString GridEditorSelect(const QList<Column>& columns, const Query& query)
{
    QStringList items, orderBy, groupBy;
    const QString k = KeyExpression(query.keyFields, query.keyTypes);
    for (const Column& c : columns) {
        if (!c.hidden && c.listed) {
            // The class item goes directly before the item of its field, under the field name with
            // _Cls added.
            if (query.supportClassification)
                items << QStringLiteral("(select val(max(Class) & '') from Field_Supp where TableName = ") +
                             Lit(query.table) + QStringLiteral(" and FieldName = ") + Lit(c.fieldName) +
                             QStringLiteral(" and SqlKey = ") + k + QStringLiteral(") as ") + c.fieldName +
                             QStringLiteral("_Cls");
            items << SelectItem(c, query);
        }
        // The v1 prefix makes the sort use the stored value, not the derived item that carries the
        // same name.
        if (!c.sort.isEmpty())
            orderBy << QStringLiteral("v1.") + c.fieldName + QLatin1Char(' ') + c.sort;
        if (query.distinct)
            groupBy << c.fieldName;
    }
    int n = 0;
    for (const Column& c : columns)
        if (c.hidden) {
            ++n;
            items << (query.distinct ? QStringLiteral("First(") + c.fieldName + QStringLiteral(") as Hidden") +
                                           QString::number(n)
                                     : c.fieldName);
        }
    QString sql = (query.distinct ? QStringLiteral("select distinct ") : QStringLiteral("select ")) +
                  items.join(QStringLiteral(", ")) + QStringLiteral(" from ") + query.table + QStringLiteral(" v1") +
                  Where(query);
    if (!groupBy.isEmpty())
        sql += QStringLiteral(" group by ") + groupBy.join(QStringLiteral(", "));
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" order by ") + orderBy.join(QStringLiteral(", "));
    return sql;
}

// The query's filterFields, filter and distinct are not read here; only the where argument narrows
// the rows.
QString PickerSelect(const QList<Column>& columns, const Query& query, const QString& logicalRecord,
                     const QString& where)
{
    static const QStringList classed{QStringLiteral("Transmitter"), QStringLiteral("Receiver"),
                                     QStringLiteral("Antenna"), QStringLiteral("Location")};
    QStringList items, orderBy;
    for (const Column& c : columns) {
        const QString type = c.colDataType;
        if (type.compare(QLatin1String("kavloClass"), Qt::CaseInsensitive) == 0) {
            // For other logical records the column yields no item, so the statement can have fewer
            // items than there are columns. Its sort term still counts.
            if (classed.contains(logicalRecord, Qt::CaseInsensitive))
                items << QStringLiteral("(select val(max(Class) & '') from Field_Supp where LogicalRecordSqlKey = ") +
                             KeyExpression(query.keyFields, query.keyTypes) + QStringLiteral(") as Class");
        } else if (type.compare(QLatin1String("kavloTimestamp"), Qt::CaseInsensitive) == 0 ||
                   type.compare(QLatin1String("kavloLat"), Qt::CaseInsensitive) == 0 ||
                   type.compare(QLatin1String("kavloLon"), Qt::CaseInsensitive) == 0) {
            items << SelectItem(c, query);
        } else {
            // Types not handled above, kavloRowClass and kavloDDString among them, are selected as
            // stored.
            items << c.fieldName;
        }
        if (!c.sort.isEmpty())
            orderBy << QStringLiteral("v1.") + c.fieldName + QLatin1Char(' ') + c.sort;
    }
    QString sql = QStringLiteral("select ") + items.join(QStringLiteral(", ")) + QStringLiteral(" from ") + query.table +
                  QStringLiteral(" v1");
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" order by ") + orderBy.join(QStringLiteral(", "));
    return sql;
}

// The result is meant for Query::coordinateUnits; an empty one makes SelectItem use the plain form
// without separators.
QString CoordinateUnits(const ConnectionPtr& data)
{
    const Variant v = modAdoUtilities::ScalarQuery(
        data, QStringLiteral("select DisplayUnits from PreferredUnits where Label = 'Geographic Coordinates'"));
    return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
}

QString ExtractFieldNameFromSqlKey(const QString& sqlKey)
{
    const int at = sqlKey.indexOf(QStringLiteral(" = "));
    return at < 0 ? QString() : sqlKey.left(at).trimmed();
}

// Parts count from 1, and a number outside the range gives an empty string. For the key A = 5 and
// B = 'x and y', part 1 is the number 5 and part 2 the text x and y, since the inner " and " lies
// within quotes.
Variant ExtractValueFromSqlKey(const QString& sqlKey, int part)
{
    // Parts are separated by " and " outside quoted literals.
    QStringList parts;
    QString current;
    bool quoted = false;
    for (int i = 0; i < sqlKey.size(); ++i) {
        const QChar c = sqlKey[i];
        // A doubled quote inside a literal flips the flag twice, so the scan is still inside the
        // literal afterwards.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && sqlKey.mid(i, 5).compare(QLatin1String(" and "), Qt::CaseInsensitive) == 0) {
            parts << current;
            current.clear();
            // Together with the loop's own increment this skips the five characters of the
            // separator.
            i += 4;
            continue;
        }
        current += c;
    }
    parts << current;
    if (part < 1 || part > parts.size())
        return Variant(QString());
    const QString p = parts[part - 1];
    const int at = p.indexOf(QStringLiteral("= "));
    if (at < 0)
        return Variant(QString());
    const QString v = p.mid(at + 2).trimmed();
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')) && v.size() >= 2)
        return Variant(v.mid(1, v.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'")));
    if (v.startsWith(QLatin1Char('#')) && v.endsWith(QLatin1Char('#')) && v.size() >= 2)
        return Variant(v.mid(1, v.size() - 2));
    return Variant(Val(Variant(v)));
}

}  // namespace GridEditorListView
