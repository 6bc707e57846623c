// The layer filter of a shapefile import: constraints on a feature's fields joined by AND and OR,
// of equal rank and grouped to the right.
#include <QStringList>

#include "map/modRuroDozUtilities.h"
#include "platform/core/Variant.h"
#include "platform/core/VbError.h"
#include "shared/DialogService.h"

namespace modRuroDozUtilities {

namespace {

// Tests a feature's record against a filter text, and checks such a text against a list of field
// names before it is used. EvaluateFilter cuts off the first constraint, hands it to
// EvaluateAConstraint and calls itself on the rest; FilterConstraints makes the same cuts but
// collects the pieces for FilterIsValid. Both paths read a piece through FilterParse into a
// FilterConstraint, so a change to the splitting has to be made in both places or the check would
// pass judgement on other pieces than the evaluation sees.
struct FilterConstraint {
    bool constant = false;
    // Starts as true because an empty text and TRUE set constant alone; FALSE is the case that
    // clears it.
    bool constantValue = true;
    QString field;
    // 0 stands for the whole field; a MID( term with a start above 0 makes EvaluateAConstraint cut
    // the field text first.
    int start = 0;
    int length = 0;
    QString op;
    QString value;
    bool valueIsField = false;
};

// Reads one constraint. False with the text the message names when it is no constraint; throws
// VbError for a term that cannot be read (a MID( without its commas, a length that is no number).
bool FilterParse(const QString& text, FilterConstraint& c, QString& invalidRest)
{
    QString rest = Trim(text);
    if (rest.isEmpty() || rest.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) {
        c.constant = true;
        return true;
    }
    if (rest.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
        c.constant = true;
        c.constantValue = false;
        return true;
    }
    // Blanks are what separate field, operator and value: "A = 5" is read, "A=5" is refused. A
    // MID( term therefore has to be written without blanks inside.
    const int blank = rest.indexOf(QLatin1Char(' '));
    if (blank < 0) {
        invalidRest = rest;
        return false;
    }
    const QString term = rest.left(blank);
    if (term.left(4).toUpper() == QLatin1String("MID(")) {
        const int comma = term.indexOf(QLatin1Char(','), 4);
        if (comma < 0)
            throw VbError(VbError::InvalidCall, QStringLiteral("Invalid procedure call or argument"));
        c.field = term.mid(4, comma - 4);
        const QString after = term.mid(comma + 1);
        const int comma2 = after.indexOf(QLatin1Char(','));
        if (comma2 < 0)
            throw VbError(VbError::InvalidCall, QStringLiteral("Invalid procedure call or argument"));
        // For MID(NAME,2,3) the field is NAME and "after" is "2,3)", which gives start 2. The
        // length text loses its last character, the closing bracket, and becomes 3.
        c.start = int(RoundHalfEven(Val(after.left(comma2))));
        const QString lengthText = after.mid(comma2 + 1).chopped(after.mid(comma2 + 1).isEmpty() ? 0 : 1);
        c.length = CLng(lengthText);
        if (c.length < 0)
            throw VbError(VbError::InvalidCall, QStringLiteral("Invalid procedure call or argument"));
    } else {
        c.field = term;
    }
    rest = Trim(rest.mid(blank + 1));
    const int blank2 = rest.indexOf(QLatin1Char(' '));
    if (blank2 < 0) {
        invalidRest = rest;
        return false;
    }
    c.op = rest.left(blank2).toUpper();
    static const QStringList ops{"=", "<>", "<", "<=", ">", ">=", "IN"};
    if (!ops.contains(c.op)) {
        invalidRest = rest;
        return false;
    }
    QString value = Trim(rest.mid(blank2 + 1));
    if (value.startsWith(QLatin1Char('"')) || value.endsWith(QLatin1Char('\''))) {
        if (value.size() < 2)
            throw VbError(VbError::InvalidCall, QStringLiteral("Invalid procedure call or argument"));
        value = value.mid(1, value.size() - 2);
    } else if (value.startsWith(QLatin1Char('['))) {
        if (value.size() < 2)
            throw VbError(VbError::InvalidCall, QStringLiteral("Invalid procedure call or argument"));
        value = value.mid(1, value.size() - 2);
        c.valueIsField = true;
    }
    c.value = value;
    return true;
}

// The constraints of a filter in the order EvaluateFilter visits them.
QStringList FilterConstraints(const QString& filter)
{
    QStringList out;
    QString t = Trim(filter);
    while (!t.isEmpty()) {
        const QString upper = t.toUpper();
        const int andAt = upper.indexOf(QLatin1String(" AND "));
        const int orAt = upper.indexOf(QLatin1String(" OR "));
        // 99999 means "not found", so the smaller number is the joiner that comes first. In "A = 1
        // OR B = 2" o is 5 and a is 99999; the rest starts at o + 4, past " OR ".
        const int a = andAt < 0 ? 99999 : andAt, o = orAt < 0 ? 99999 : orAt;
        if (o < a) {
            out << t.left(o);
            t = Trim(t.mid(o + 4));
        } else if (a == 99999) {
            out << t;
            break;
        } else {
            out << t.left(a);
            t = Trim(t.mid(a + 5));
        }
    }
    return out;
}

}  // namespace

// An empty filter accepts the record. Because the rest is evaluated as one unit, "A AND B OR C"
// means A AND (B OR C): with A and B false and C true the result is false.
bool EvaluateFilter(const QString& filter, const FilterRecord& record)
{
    const QString t = Trim(filter);
    if (t.isEmpty())
        return true;
    const QString upper = t.toUpper();
    const int andAt = upper.indexOf(QLatin1String(" AND "));
    const int orAt = upper.indexOf(QLatin1String(" OR "));
    const int a = andAt < 0 ? 99999 : andAt, o = orAt < 0 ? 99999 : orAt;
    if (o < a) {
        // Both sides are worked out before they are joined, so an invalid constraint on the right
        // is still reported when the left has already settled the result.
        const bool left = EvaluateAConstraint(t.left(o), record);
        const bool right = EvaluateFilter(t.mid(o + 4), record);
        return left || right;
    }
    if (a == 99999)
        return EvaluateAConstraint(t, record);
    const bool left = EvaluateAConstraint(t.left(a), record);
    const bool right = EvaluateFilter(t.mid(a + 5), record);
    return left && right;
}

// A constraint that FilterParse refuses is shown to the user and then counts as met. A VbError
// thrown while parsing is not caught here and reaches the caller.
bool EvaluateAConstraint(const QString& constraint, const FilterRecord& record)
{
    FilterConstraint c;
    QString invalidRest;
    if (!FilterParse(constraint, c, invalidRest)) {
        Dialogs().MsgBox(QStringLiteral("Invalid filter {") + invalidRest + QStringLiteral("}.\r\n\r\n"), vbExclamation,
                         QStringLiteral("Error in module modRuroDozUtilities.EvaluateAConstraint"));
        return true;
    }
    if (c.constant)
        return c.constantValue;
    const QString v = c.valueIsField ? record.FieldText(c.value) : c.value;
    QString f = record.FieldText(c.field);
    if (c.start > 0)
        f = Mid(f, c.start, c.length);
    // Equality compares texts, case included: "5" and "5.0" differ here, although the ordering
    // operators below see equal numbers.
    if (c.op == QLatin1String("="))
        return f == v;
    if (c.op == QLatin1String("<>"))
        return f != v;
    // The field's text is searched for inside the value, so CA passes against "CA,NY". An empty
    // field is excluded first, since an empty text is contained in any text.
    if (c.op == QLatin1String("IN"))
        return !f.isEmpty() && v.contains(f);
    // Ordering goes by number, not by text: "10" is greater than "9" here, while a text comparison
    // would say the opposite.
    const double fn = Val(f), vn = Val(v);
    if (c.op == QLatin1String("<"))
        return fn < vn;
    if (c.op == QLatin1String("<="))
        return fn <= vn;
    if (c.op == QLatin1String(">"))
        return fn > vn;
    return fn >= vn;
}

// Stops at the first problem and describes it in problem, which is left untouched when the filter
// is valid. Field names match without regard to case.
bool FilterIsValid(const QString& filter, const QStringList& fields, QString& problem)
{
    auto known = [&](const QString& name) {
        for (const QString& f : fields)
            if (f.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    for (const QString& text : FilterConstraints(filter)) {
        FilterConstraint c;
        QString invalidRest;
        // Here a term that cannot be read becomes an ordinary refusal, where EvaluateAConstraint
        // would let the exception out.
        try {
            if (!FilterParse(text, c, invalidRest)) {
                problem = QStringLiteral("Invalid filter {") + invalidRest + QStringLiteral("}.");
                return false;
            }
        } catch (const VbError&) {
            problem = QStringLiteral("Invalid filter {") + Trim(text) + QStringLiteral("}.");
            return false;
        }
        if (c.constant)
            continue;
        // The second name is the one in square brackets on the value side; for a literal value it
        // is an empty text, which the test below skips.
        for (const QString& name : {c.field, c.valueIsField ? c.value : QString()}) {
            if (!name.isEmpty() && !known(name)) {
                problem = QStringLiteral("The filter names the field ") + name +
                          QStringLiteral(", which the shape file does not have.");
                return false;
            }
        }
    }
    return true;
}

// The replacement of " and " respects case and needs the blanks around it: "Sand and gravel"
// becomes "Sand & gravel", and " AND " stays.
QString CleanImportedText(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('|'), QLatin1Char(' '));
    t.replace(QStringLiteral(" and "), QStringLiteral(" & "));
    return t;
}

// An empty text is not Null and comes back unchanged.
QVariant NullToZero(const QVariant& value) { return IsNull(value) ? QVariant(0) : value; }

}  // namespace modRuroDozUtilities
