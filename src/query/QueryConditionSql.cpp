// The SQL text of one condition: a subquery that tests the outer statement's key ("v1") against
// the rows where the condition holds, with its value literals written by the field's type.
#include "query/QueryBuilderCore.h"
#include "shared/DialogService.h"

#include <QLocale>

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "shared/modAdoUtilities.h"

namespace {

using C = clsQueryCondition;

// Ends the build of the whole query: BuildConditionsSql catches the error and keeps its text in
// m_sqlError. Because it never returns, functions with a result may end in a call to it.
[[noreturn]] void Refuse(const QString& why)
{
    throw VbError(VbError::InvalidCall, why);
}

// Empty, Null and "" all read as an empty text, so the tests for a blank value need only one form.
QString PlainText(const Variant& v)
{
    return IsEmpty(v) || IsNull(v) ? QString() : CStr(v);
}

// The names are compared exactly. A type that is not listed here and has no branch of its own in
// ValueLiteral is written as a number.
bool IsTextType(const QString& t)
{
    static const QStringList types = {QStringLiteral("adChar"),     QStringLiteral("adVarChar"),
                                      QStringLiteral("adLongVarChar"), QStringLiteral("adWChar"),
                                      QStringLiteral("adVarWChar"),  QStringLiteral("adLongVarWChar")};
    return types.contains(t);
}

// Files written on a machine with other regional settings hold numbers and dates in that form;
// the program's own form is tried first.
bool RegionalNumber(const QString& text, double& number)
{
    bool ok = false;
    // On failure the number becomes 0, so the result must be checked before it is used. Under a
    // German locale "1,5" gives 1.5.
    number = QLocale().toDouble(text, &ok);
    return ok;
}

bool RegionalDate(const QString& text, QDateTime& date)
{
    // The short forms, also with the year written in full as the program has always written it.
    const QLocale locale;
    // Turns "dd.MM.yy" into "dd.MM.yyyy". A format that already has four letters is left alone, as
    // replacing each "yy" in it would make eight.
    const auto fullYear = [](QString format) {
        if (!format.contains(QLatin1String("yyyy")))
            format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
        return format;
    };
    // Forms with a time come first and those with a date alone after them. Within each pair the
    // locale's own form is tried before the one with the full year.
    for (const QString& format : {locale.dateTimeFormat(QLocale::ShortFormat),
                                  fullYear(locale.dateTimeFormat(QLocale::ShortFormat))}) {
        const QDateTime dt = locale.toDateTime(text, format);
        if (dt.isValid()) {
            date = MakeDateTime(dt.date(), dt.time());
            return true;
        }
    }
    for (const QString& format : {locale.dateFormat(QLocale::ShortFormat),
                                  fullYear(locale.dateFormat(QLocale::ShortFormat))}) {
        const QDate day = locale.toDate(text, format);
        if (day.isValid()) {
            date = MakeDateTime(day);
            return true;
        }
    }
    return false;
}

// The tests joined by " or ". A long list is grouped in pairs, pairs of pairs and so on: the
// database nests each " or " of a plain chain one level deeper and refuses a deep statement,
// while the groups nest only as deep as the list's length has binary digits.
QString OrList(QStringList tests)
{
    // Up to 16 tests stay a plain chain with no bracket around it, so the caller has to add one
    // before joining it with anything else.
    constexpr int kPlainChain = 16;
    if (tests.size() <= kPlainChain)
        return tests.join(QStringLiteral(" or "));
    // Each round halves the list and keeps its order, with an odd last test carried over as it is.
    // 17 tests shrink to 9, 5, 3, 2 and 1, which makes five levels instead of sixteen.
    while (tests.size() > 1) {
        QStringList paired;
        paired.reserve((tests.size() + 1) / 2);
        for (qsizetype i = 0; i + 1 < tests.size(); i += 2)
            paired << u'(' + tests.at(i) + QStringLiteral(" or ") + tests.at(i + 1) + u')';
        if (tests.size() % 2 != 0)
            paired << tests.last();
        tests = std::move(paired);
    }
    return tests.first();
}

// "=" becomes "like" because ValueLiteral ends its value with "%": it finds values that begin with
// the text, while "==" compares the whole value. BuildOneConditionSql writes the operator of "In",
// "$" and ".." itself, but still calls this first, so an unknown code is refused for every field
// condition that gets that far.
QString SqlOperator(const QString& code)
{
    if (code == QLatin1String("==") || code == QLatin1String("Missing (blank)") ||
        code == QLatin1String("Not Exists"))
        return QStringLiteral("=");
    if (code == QLatin1String("=") || code == QLatin1String("In") || code == QLatin1String("$") ||
        code == QLatin1String("$$"))
        return QStringLiteral("like");
    if (code == QLatin1String("<>"))
        return QStringLiteral("not like");
    if (code == QLatin1String(".."))
        return QStringLiteral("between");
    if (code == QLatin1String("<") || code == QLatin1String(">") || code == QLatin1String("<=") ||
        code == QLatin1String(">="))
        return code;
    // ValidateQuery has dropped every other code; this is the last guard.
    Refuse(QStringLiteral("The operator \"%1\" is not known.").arg(code));
}

}  // namespace

// With keys "A|B" the nested form is "(v1.A,v1.B) in ( select ", which leaves a bracket open for
// SubqueryClose. Otherwise the piece is a select of its own.
QString QueryBuilderCore::SelectPrefix(const clsQueryCondition&) const
{
    if (m_sql89 && !OneConditionAtATime) {
        QStringList keys;
        for (const QString& f : PrimaryFieldNames())
            keys << QStringLiteral("v1.") + f;
        return u'(' + keys.join(u',') + QStringLiteral(") in ( select ");
    }
    return OneConditionAtATime ? QStringLiteral("select distinct ") : QStringLiteral("select ");
}

// "mt" is the main table's alias inside the sub-select. The columns must keep the order of the
// "v1" list in SelectPrefix.
QString QueryBuilderCore::PrimaryFieldList() const
{
    QStringList keys;
    for (const QString& f : PrimaryFieldNames())
        keys << QStringLiteral("mt.") + f;
    return keys.join(u',');
}

// Closes the bracket that SelectPrefix opens. Both test m_sql89 and OneConditionAtATime in the
// same way and have to change together, or the brackets no longer balance.
QString QueryBuilderCore::SubqueryClose(const clsQueryCondition& condition) const
{
    const int t = condition.ConditionType;
    return (t == C::ctField || t == C::ctGeoSelect || t == C::ctFrequency) && m_sql89 && !OneConditionAtATime
               ? QStringLiteral(")")
               : QString();
}

// With m_sql89 the pieces are tests inside one where clause; without it they are whole selects,
// which only set operators can join.
QString QueryBuilderCore::AndKeyword() const
{
    return m_sql89 ? QStringLiteral(" AND ") : QStringLiteral(" INTERSECT ");
}

QString QueryBuilderCore::OrKeyword() const
{
    // UNION ALL keeps a key once for every select that finds it, while UNION removes the repeats.
    return m_sql89 ? QStringLiteral(" OR ") : NoUnionAll ? QStringLiteral(" UNION ") : QStringLiteral(" UNION ALL ");
}

// The main table goes by "mt" and any other table by "qt", so the alias here must agree with the
// one used in the from list.
QString QueryBuilderCore::ConditionFieldSql(const clsQueryCondition& condition) const
{
    if (!condition.ItemInfo || ddrs::AtEnd(condition.ItemInfo))
        Refuse(QStringLiteral("The condition names no data item."));
    const QString table = ddrs::Text(condition.ItemInfo, QStringLiteral("TableName"));
    const QString alias =
        table.compare(m_mainTable, Qt::CaseInsensitive) == 0 ? QStringLiteral("mt") : QStringLiteral("qt");
    const QString field = alias + u'.' + ddrs::Text(condition.ItemInfo, QStringLiteral("FieldName"));
    // "$" turns the test round: the field becomes the pattern and the value is what is searched.
    // The value "North Sea" therefore finds a field that holds "Sea".
    if (condition.Operator == QLatin1String("$"))
        return QStringLiteral("'%' & ") + field + QStringLiteral(" & '%'");
    return field;
}

// True when a condition asks for a missing value in a table other than the main one. A record
// without any row in that table has nothing a plain field test could look at, so the absence
// itself must be tested. In the main table the row always exists, and the usual test for blanks is
// enough.
bool QueryBuilderCore::NeedsNotExists(const clsQueryCondition& condition) const
{
    if (condition.TableName.compare(m_mainTable, Qt::CaseInsensitive) == 0)
        return false;
    const QString& op = condition.Operator;
    if (op == QLatin1String("Not Exists") && !condition.Negate)
        return true;
    // A negated "<>" means the same as "=". With a blank value both need the absence test; with
    // the value "X" neither does.
    const bool positiveEquality = ((op == QLatin1String("=") || op == QLatin1String("==")) && !condition.Negate) ||
                                  (op == QLatin1String("<>") && condition.Negate);
    return positiveEquality && condition.Texts(1).trimmed().isEmpty();
}

// Writes value number row, counted from 1, as a literal. The dictionary's field type decides the
// form and the operator decides the wildcards: "Sea" in a text field gives 'Sea%' for "=", '%Sea%'
// for "$$" and 'Sea' for "==". A value that does not fit the type is refused, not passed on as
// text.
QString QueryBuilderCore::ValueLiteral(const clsQueryCondition& condition, int row)
{
    if (!m_dd || !condition.ItemInfo || ddrs::AtEnd(condition.ItemInfo))
        Refuse(QStringLiteral("The condition names no data item."));
    const QString table = ddrs::Text(condition.ItemInfo, QStringLiteral("TableName"));
    const QString field = ddrs::Text(condition.ItemInfo, QStringLiteral("FieldName"));
    RecordsetPtr info = m_dd->GetDbFieldInfo(table, field);
    if (ddrs::NoRows(info) || ddrs::AtEnd(info))
        Refuse(QStringLiteral("The field %1.%2 is not described in the dictionary.").arg(table, field));
    const QString type = ddrs::Text(info, QStringLiteral("FieldType"));
    ddrs::Close(info);
    const Variant value = condition.Values(row);
    const QString text = PlainText(value).trimmed();
    const QString& op = condition.Operator;

    if (IsTextType(type)) {
        QString v = PlainText(value);
        // No literal holds a NUL: the value is named as the condition gives it, before the
        // pattern made of it adds its wildcards.
        if (v.contains(QChar(0)))
            Refuse(QStringLiteral("The value \"%1\" holds a NUL character (U+0000), which no query can look up.")
                       .arg(QuotedText(v)));
        // Goes with the LCase that BuildOneConditionSql puts around the field under the same three
        // flags. With only one of the two, a value with capitals would be compared with a field in
        // another case.
        if (CaseSensitiveDbEngine && condition.IgnorableCase && condition.IgnoreCase)
            v = v.toLower();
        v = v.trimmed();
        // One quote is taken off each end after the trim, so quotes can protect leading blanks: '
        // Sea' in quotes keeps its blank. A typed pair of quotes becomes an empty text.
        if (v.startsWith(u'\''))
            v.remove(0, 1);
        if (v.endsWith(u'\''))
            v.chop(1);
        if (op == QLatin1String("In") || op == QLatin1String("$") || op == QLatin1String("$$") ||
            op == QLatin1String("<>") || op == QLatin1String("=")) {
            // The opening bracket must be replaced first, or the brackets added for "%" and "_"
            // would be replaced in their turn. With "=" the value 50%_a becomes 50[%][_]a%, where
            // only the last sign is a wildcard.
            v.replace(u'[', QStringLiteral("[[]"));
            v.replace(u'%', QStringLiteral("[%]"));
            v.replace(u'_', QStringLiteral("[_]"));
            v += u'%';
            if (op == QLatin1String("$$"))
                v.prepend(u'%');
        }
        // The literal helper doubles the quotes and refuses what no literal can hold (a NUL).
        QString literal = modAdoUtilities::SqlLiteral(Variant(v));
        // A bare '%' would match every text that is not null, so blank values get a space.
        // BuildOneConditionSql looks for exactly the spelling ' %' when it adds its tests for
        // empty and missing values, so the two places must agree.
        if (literal == QLatin1String("''"))
            literal = QStringLiteral("' '");
        else if (literal == QLatin1String("'%'"))
            literal = QStringLiteral("' %'");
        else if (literal == QLatin1String("'%%'"))
            literal = QStringLiteral("'% %'");
        return literal;
    }
    if (type == QLatin1String("adBoolean")) {
        // BuildOneConditionSql later turns a comparison with this NULL into "is NULL", since "=
        // NULL" is true for no row.
        if (text.isEmpty())
            return QStringLiteral("NULL");
        if (value.metaType().id() == QMetaType::Bool)
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("True");
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("False");
        Refuse(QStringLiteral("\"%1\" is not True or False.").arg(QuotedText(text)));
    }
    // A date-time field counts as a date; a time alone is written as a date literal too.
    if (type == QLatin1String("adDate") || type == QLatin1String("adDBDate") ||
        type == QLatin1String("adDBTimeStamp") || type == QLatin1String("adDBTime")) {
        if (text.isEmpty())
            return QStringLiteral("NULL");
        QDateTime date;
        // The program's own reading of a date wins, and the regional forms are tried only when it
        // fails. A text both can read therefore takes the first meaning.
        if (value.metaType().id() == QMetaType::QDateTime || IsDate(value))
            date = CDate(value);
        else if (!RegionalDate(text, date))
            Refuse(QStringLiteral("\"%1\" is not a date.").arg(QuotedText(text)));
        return u'#' + DateToText(date) + u'#';
    }
    // The field has no fixed type, so the value's own type decides. Only a text is trimmed, and an
    // empty text is not written as NULL here.
    if (type == QLatin1String("adVariant")) {
        if (IsEmpty(value) || IsNull(value))
            return QStringLiteral("NULL");
        if (value.metaType().id() == QMetaType::QString)
            return modAdoUtilities::SqlLiteral(Variant(text));
        return modAdoUtilities::SqlLiteral(value);
    }
    // The remaining types count as numbers. A blank gives 0, and a blank "==" test thus finds both
    // 0 and missing values once BuildOneConditionSql has added "is NULL".
    if (text.isEmpty())
        return QStringLiteral("0");
    double number = 0;
    if (IsNumeric(value))
        number = CDbl(value);
    else if (!RegionalNumber(text, number))
        Refuse(QStringLiteral("\"%1\" is not a number.").arg(QuotedText(text)));
    return NumberToText(number);
}

// Returns the piece of SQL for one list entry. previousType links the calls: it is 0 at the start,
// after a connective and after an opening bracket, and otherwise makes the next condition or group
// begin with an implied AND. "A B" thus gives "a AND b". The entries must be passed in list order
// with the same variable.
QString QueryBuilderCore::BuildOneConditionSql(clsQueryCondition& condition, qint32& previousType)
{
    m_queryChanged = false;
    const int type = condition.ConditionType;
    switch (type) {
    // Closes and reopens two brackets, those of the OR level and those of the AND level. The
    // outermost pairs come from BuildConditionsSql or from the group around the connective.
    case C::ctAnd:
        previousType = 0;
        return QStringLiteral("))") + AndKeyword() + QStringLiteral("((");
    case C::ctOr:
        previousType = 0;
        return QStringLiteral(")") + OrKeyword() + QStringLiteral("(");
    // The implied AND is worked out before previousType is reset for the first entry inside the
    // group.
    case C::ctGroupStart: {
        const QString s = (previousType != 0 ? AndKeyword() : QString()) + QStringLiteral("((");
        previousType = 0;
        return s;
    }
    case C::ctGroupEnd:
        // A closed group counts as something that stands before, so "( A ) B" gets its AND.
        previousType = C::ctGroupEnd;
        return QStringLiteral("))");
    case C::ctField:
    case C::ctGeoSelect:
    case C::ctFrequency:
        break;
    default:
        return QString();
    }
    QString s = previousType != 0 ? AndKeyword() : QString();
    previousType = type;
    const QString where = Timestamping ? QStringLiteral("where /* TS_WHERE_BEG */ ") : QStringLiteral("where ");
    const QString endMarker = Timestamping ? QStringLiteral(" /* TS_WHERE_END */ ") : QString();

    if (type == C::ctFrequency)
        return s + FrequencySelectSql(m_pickerLogicalRecord, condition, Timestamping, QString());

    if (type == C::ctGeoSelect) {
        // The location item is set on the condition itself before FromList and JoinPredicates
        // receive it. BuildConditionsSql passes copies, so the user's own condition does not
        // change.
        condition.ItemInfo = m_dd ? m_dd->GetItemInfo(QStringLiteral("Stage Location"), QStringLiteral("Location"),
                                                      QStringLiteral("LocationType"), true)
                                  : nullptr;
        if (!condition.ItemInfo)
            Refuse(QStringLiteral("The dictionary has no location item for a map selection."));
        s += u'(' + SelectPrefix(condition) + PrimaryFieldList() + FromList(condition) + where +
             JoinPredicates(condition);
        // NOT stands after the join predicates and covers only the location test; the joins still
        // hold.
        if (condition.Negate)
            s += QStringLiteral(" NOT ");
        const QString alias = m_mainTable == QLatin1String("Location") ? QStringLiteral("mt") : QStringLiteral("qt");
        // The second map selection reads pqtTmpTable2. GeoselectIndex must therefore be set before
        // this call.
        s += u'(' + alias + QStringLiteral(".LocationID in (select TmpLocationID from pqtTmpTable") +
             QString::number(condition.GeoselectIndex) + QStringLiteral("))") + endMarker +
             SubqueryClose(condition) + u')';
        return s;
    }

    if (condition.ValuesCount() > C::kMaxValues)
        Refuse(C::TooManyValuesMessage(condition.ValuesCount()));
    const QString fieldName = ddrs::Text(condition.ItemInfo, QStringLiteral("FieldName"));
    // Selects the main records for which no related row holds a real value. For a blank "=" on a
    // text field, a related row counts only if it is not null, does not begin with a space and is
    // not ''.
    if (NeedsNotExists(condition)) {
        const QString literal = ValueLiteral(condition, 1);
        s += u'(' + SelectPrefix(condition) + PrimaryFieldList() + QStringLiteral(" from ") + m_mainTable +
             QStringLiteral(" mt ") + (Timestamping ? QStringLiteral("/* TS_FROM */ ") : QString()) + where +
             QStringLiteral("not exists (select 'x'") + FromList(condition, true) + QStringLiteral(" where ") +
             JoinPredicates(condition) + QStringLiteral(" not qt.") + fieldName + QStringLiteral(" is null");
        // A comparison with NULL is never true, so adding it would leave the inner select without
        // rows and make every record match. For a NULL literal the "is null" test alone decides.
        if (literal != QLatin1String("NULL"))
            s += QStringLiteral(" and not qt.") + fieldName +
                 (literal == QLatin1String("' %'") ? QStringLiteral(" like ") : QStringLiteral(" = ")) + literal;
        if (literal == QLatin1String("' %'"))
            s += QStringLiteral(" and not qt.") + fieldName + QStringLiteral(" = ''");
        s += u')' + endMarker + SubqueryClose(condition) + u')';
        return s;
    }

    const QString op = condition.Operator;
    const QString sqlOp = SqlOperator(op);
    QString field = ConditionFieldSql(condition);
    if (CaseSensitiveDbEngine && condition.IgnorableCase && condition.IgnoreCase)
        field = QStringLiteral("LCase(") + field + u')';
    const QString raw = PlainText(condition.Values(1)).trimmed();

    s += u'(' + SelectPrefix(condition) + PrimaryFieldList() + FromList(condition) + where + JoinPredicates(condition);
    // NOT covers the bracket opened next, which stays open until the tests for blanks have been
    // added. Closed earlier, their " or " would stand beside the join predicates and let in rows
    // that are not joined.
    if (condition.Negate)
        s += QStringLiteral(" NOT ");
    s += u'(';
    if (op == QLatin1String("$")) {
        s += ValueLiteral(condition, 1) + QStringLiteral(" like ") + field;
    } else if (op == QLatin1String("In")) {
        if (condition.ValuesCount() < 2) {
            s += field + QStringLiteral(" like ") + ValueLiteral(condition, 1);
        } else {
            QStringList tests;
            bool taken = false;
            // Runs backwards to drop only the empty values at the end of the list: "A", "", "B",
            // "" tests A, the blank and B. Prepending restores the order.
            for (int i = condition.ValuesCount(); i >= 1; --i) {
                if (!taken && condition.Texts(i).isEmpty())
                    continue;
                taken = true;
                tests.prepend(field + QStringLiteral(" like ") + ValueLiteral(condition, i));
            }
            // With every value empty, the first one still makes a blank test, so the bracket is
            // not left empty.
            if (tests.isEmpty())
                s += field + QStringLiteral(" like ") + ValueLiteral(condition, 1);
            else
                s += u'(' + OrList(tests) + u')';
        }
    } else if (op == QLatin1String("..")) {
        s += field + QStringLiteral(" between ") + ValueLiteral(condition, 1) + QStringLiteral(" and ") +
             ValueLiteral(condition, 2);
    } else {
        const QString literal = ValueLiteral(condition, 1);
        // For an engine that ignores case, StrComp with 0 as its last argument compares exactly
        // and gives 0 for equal texts. "==" then reads StrComp(field,'Sea',0) = 0, and "<" tests
        // for a result below 0.
        if (raw != QLatin1String("''") && !condition.IgnoreCase && condition.IgnorableCase && !CaseSensitiveDbEngine)
            s += QStringLiteral("StrComp(") + field + u',' + literal + QStringLiteral(",0) ") + sqlOp +
                 QStringLiteral(" 0");
        else
            s += field + u' ' + sqlOp + u' ' + literal;
    }
    // Blank values: an empty text also matches an empty or missing value.
    if (raw.isEmpty() || raw == QLatin1String("''")) {
        // The field is fetched again without the LCase, which the tests for empty and missing
        // values do not need.
        const QString plainField = ConditionFieldSql(condition);
        if (op == QLatin1String("==") || op == QLatin1String("=") || op == QLatin1String("Missing (blank)") ||
            op == QLatin1String("Not Exists") || op == QLatin1String("In")) {
            // A blank date with "==" has given "= NULL", which becomes "is NULL". A blank text
            // with "=" grows instead to: like ' %' or field = '' or field is NULL.
            if (s.contains(QLatin1String("= NULL"))) {
                s.replace(QLatin1String("= NULL"), QLatin1String("is NULL"));
            } else {
                if (s.contains(QLatin1String("like ' %'")))
                    s += QStringLiteral(" or ") + plainField + QStringLiteral("= ''");
                s += QStringLiteral(" or ") + plainField + QStringLiteral(" is NULL");
            }
        } else if (op == QLatin1String("<>")) {
            // The mirror image for "<>": the tests are joined by "and", because a filled value
            // must pass all of them. A NULL literal is again rewritten, as "not like NULL" is true
            // for no row.
            if (s.contains(QLatin1String("not like NULL"))) {
                s.replace(QLatin1String("not like NULL"), QLatin1String("is NOT NULL"));
            } else {
                if (s.contains(QLatin1String("not like ' %'")))
                    s += QStringLiteral(" and ") + plainField + QStringLiteral(" <> ''");
                s += QStringLiteral(" and ") + plainField + QStringLiteral(" is NOT NULL");
            }
        }
    }
    // Closes the value test first, then the sub-select if SelectPrefix opened one, and last the
    // bracket around the whole condition.
    s += u')' + endMarker + SubqueryClose(condition) + u')';
    return s;
}
