// The constraint language of the dictionary's constraint columns, evaluated against one data
// record. There is no precedence: an expression is cut at its first connective, the left side is
// one term (or an opening group) and the right side is again an expression; both sides are
// always evaluated.
#include "dictionary/clsDD_Dsp.h"

#include "dictionary/DictionaryText.h"
#include "dictionary/RecordsetAccess.h"
#include "platform/db/Recordset.h"

// Evaluates a constraint text to true or false, and in its last part reads field names out of such
// texts without evaluating them. EvaluateConstraint packs its arguments into this context, which
// is handed down unchanged: EvaluateExpression cuts the text into terms, EvaluateConstraintTerm
// splits a term at its operator, and EvaluateConstraintOperand turns each side into a function
// result, a literal or a field value. Malformed text throws to the caller, whereas the record
// look-ups answer a VbError with a default. Both parts find connectives with FirstConnective, so
// they cut a text at the same places.
struct clsDD_Dsp::ConstraintContext {
    // The dictionary row of the field whose constraint is evaluated; it supplies the table and
    // field name where a function is written without an argument.
    RecordsetPtr item;
    RecordsetPtr record;
    // Class rows for CLASS. GetFieldClassification sets and then clears the filter on this
    // recordset, so a filter of the caller does not survive an evaluation.
    RecordsetPtr classifications;
    // When not empty, this is the answer of STAGE and no record is read; trunking does the same
    // for ISTRUNKING.
    QString stage;
    QString trunking;
    // Makes ISKYELOGIN true and LOGINAGENCY "AR", whatever the actual login is.
    bool assumeKyeLogin = false;

    QString ItemTable() const { return ddrs::Text(item, QStringLiteral("TableName")); }
    QString ItemField() const { return ddrs::Text(item, QStringLiteral("FieldName")); }
};

namespace {

// The values are indexes into ConstraintFunctionWords, so a new word must be added at the same
// position in both lists.
enum Word {
    wCustom, wFalse, wTrue, wLoginAgency, wIsKyeLogin, wStationPointToPointFlagNeeded, wModulationTypeValid,
    wIsTrunking, wIsApproved, wIsCertifier, wIsReviewEngineer, wJustifyShortRiseTimeNeeded, wStage, wMid, wMod,
    wClass, wIsNull, wIsAtStationType, wFreqOverlaps
};

// Indexes into ConstraintOperators, in the same order. The two spellings of "not equal" have a
// value each and share one case in the switch.
enum Operator { oEq, oLt, oLe, oGt, oGe, oNe, oNe2, oIn, oLike };

// Visual Basic's base for error numbers defined by an application; own numbers are added to it as
// offsets.
constexpr long vbObjectError = -2147221504L;

// A whole-number argument as written; a comma in the last position, which separates nothing,
// is no part of the number.
qint32 WholeNumberArgument(QString text)
{
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return CLng(Variant(text));
}

VbError TooFewArguments()
{
    return VbError(vbObjectError + 514, QStringLiteral("Too few arguments."));
}

QString StripBrackets(const QString& text)
{
    if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')) && text.size() >= 2)
        return text.mid(1, text.size() - 2);
    return text;
}

// Far deeper than any constraint the dictionary holds.
constexpr int kMaxConstraintNesting = 200;

// Position of the first connective (" AND " or " OR ", any case) within text[from, end) and its
// length; -1 when none.
int FirstConnective(const QString& text, int from, int end, int* length)
{
    auto is = [&](int i, char c) { return text.at(i).toUpper() == QLatin1Char(c); };
    // The whole connective with both its blanks must lie before end. That is why names such as
    // ORDER are not cut, and why AND, one character longer, needs a further check. Quotes and
    // brackets are not looked at here.
    for (int i = from; i + 4 <= end; ++i) {
        if (text.at(i) != u' ')
            continue;
        if (is(i + 1, 'O') && is(i + 2, 'R') && text.at(i + 3) == u' ') {
            *length = 4;
            return i;
        }
        if (i + 5 <= end && is(i + 1, 'A') && is(i + 2, 'N') && is(i + 3, 'D') && text.at(i + 4) == u' ') {
            *length = 5;
            return i;
        }
    }
    return -1;
}

// For each "(" the position of its ")" (as a count of depth from it finds it); -1 when unclosed.
std::vector<int> MatchingBrackets(const QString& text)
{
    // In "(A (B))" entry 0 becomes 6 and entry 3 becomes 5. A ")" without an open bracket is
    // passed over. Finding all pairs in one pass spares a new search for each group.
    std::vector<int> close(size_t(text.size()), -1);
    std::vector<int> open;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'(') {
            open.push_back(i);
        } else if (text.at(i) == u')' && !open.empty()) {
            close[size_t(open.back())] = i;
            open.pop_back();
        }
    }
    return close;
}

// An empty value is in no list. Pieces are compared with regard to case and without trimming, so a
// list is written without blanks after its commas: B is found in ('A','B').
bool InList(const Variant& left, const Variant& right)
{
    const QString value = ddtext::TextForm(left);
    if (value.isEmpty())
        return false;
    QString list = ddtext::TextForm(right);
    if (list.startsWith(QLatin1Char('(')))
        list = list.mid(1, list.size() - 2);
    for (QString piece : list.split(QLatin1Char(','))) {
        if (piece.startsWith(QLatin1Char('"')) || piece.startsWith(QLatin1Char('\'')))
            piece = piece.mid(1, piece.size() - 2);
        if (piece == value)
            return true;
    }
    return false;
}

}  // namespace

// Upper case, because operands are upper-cased before they are compared. The position of a word is
// its value in enum Word.
const QStringList& clsDD_Dsp::ConstraintFunctionWords()
{
    static const QStringList words = {
        QStringLiteral("CUSTOM"),          QStringLiteral("FALSE"),
        QStringLiteral("TRUE"),            QStringLiteral("LOGINAGENCY"),
        QStringLiteral("ISKYELOGIN"),      QStringLiteral("STATIONPOINTTOPOINTFLAGNEEDED"),
        QStringLiteral("MODULATIONTYPEVALID"), QStringLiteral("ISTRUNKING"),
        QStringLiteral("ISAPPROVED"),      QStringLiteral("ISCERTIFIER"),
        QStringLiteral("ISREVIEWENGINEER"), QStringLiteral("JUSTIFYSHORTRISETIMENEEDED"),
        QStringLiteral("STAGE"),           QStringLiteral("MID"),
        QStringLiteral("MOD"),             QStringLiteral("CLASS"),
        QStringLiteral("ISNULL"),          QStringLiteral("ISATSTATIONTYPE"),
        QStringLiteral("FREQOVERLAPS")};
    return words;
}

// The blanks belong to the operators: "A=B" holds none. They also keep " < " from matching inside
// " <= ", so the order of the list is free to follow enum Operator.
const QStringList& clsDD_Dsp::ConstraintOperators()
{
    static const QStringList ops = {QStringLiteral(" = "),  QStringLiteral(" < "),  QStringLiteral(" <= "),
                                    QStringLiteral(" > "),  QStringLiteral(" >= "), QStringLiteral(" <> "),
                                    QStringLiteral(" != "), QStringLiteral(" IN "), QStringLiteral(" LIKE ")};
    return ops;
}

bool clsDD_Dsp::EvaluateConstraint(const QString& expression, const RecordsetPtr& item, const RecordsetPtr& record,
                                   const RecordsetPtr& fieldClassifications, const QString& stage,
                                   const QString& trunking, bool assumeKyeLogin)
{
    // The values are assigned by position and must follow the member order of ConstraintContext.
    ConstraintContext ctx{item, record, fieldClassifications, stage, trunking, assumeKyeLogin};
    return EvaluateExpression(expression, ctx);
}

// Without precedence the right side is always taken whole: "A AND B OR C" means A AND (B OR C).
// With A false and C true the result is false, where the usual precedence would give true.
bool clsDD_Dsp::EvaluateExpression(const QString& expression, const ConstraintContext& ctx)
{
    // Read in one pass with a stack of open groups instead of recursing per group and
    // connective: each group is a chain "item op item op ... item", folded from the right once
    // all its items are known. Items are evaluated left to right, as written.
    struct Group {
        int end;                 // one past the group's last character (trailing blanks cut)
        std::vector<bool> values;
        std::vector<bool> isOr;  // the connective after each value
        int afterClose = -1;     // while an inner group is read: where this group's text goes on
    };
    const QString& text = expression;
    const std::vector<int> close = MatchingBrackets(text);
    // With trailing blanks cut, pos < end means that there is still text to read in the group.
    auto trimmedEnd = [&](int from, int end) {
        while (end > from && text.at(end - 1).isSpace())
            --end;
        return end;
    };
    std::vector<Group> open;
    // The outermost group is the whole text. It has no closing bracket, so its afterClose is never
    // used.
    open.push_back({trimmedEnd(0, int(text.size())), {}, {}, -1});
    int pos = 0;
    bool hasGroup = false;
    bool groupValue = false;
    for (;;) {
        Group& g = open.back();
        int restStart = pos;
        if (!hasGroup) {
            while (pos < g.end && text.at(pos).isSpace())
                ++pos;
            restStart = pos;
            if (pos < g.end && text.at(pos) == u'(') {
                // The bracket must close inside the current group; -1 means that it never closes.
                const int c = close[size_t(pos)];
                if (c < 0 || c >= g.end)
                    throw VbError(VbError::InvalidCall,
                                  QStringLiteral("Missing ) in constraint ") + text.mid(pos, g.end - pos));
                // The stack also holds the outermost group, so 200 nested brackets pass and the
                // 201st throws.
                if (int(open.size()) > kMaxConstraintNesting)
                    throw VbError(VbError::InvalidCall,
                                  QStringLiteral("Constraint nested more than %1 brackets deep: ").arg(kMaxConstraintNesting) +
                                      text.left(80));
                // Must be stored before the push: push_back can move the groups in memory, after
                // which g may no longer be used.
                g.afterClose = c + 1;
                open.push_back({trimmedEnd(pos + 1, c), {}, {}, -1});
                pos += 1;
                continue;
            }
        }
        bool value = true;  // an empty text holds
        int length = 0;
        // After an inner group the search starts behind its closing bracket, so connectives inside
        // the brackets are not seen by the outer chain. -1 marks the last item of the group.
        const int at = pos < g.end ? FirstConnective(text, restStart, g.end, &length) : -1;
        if (hasGroup)
            value = groupValue;
        else if (pos < g.end)
            value = EvaluateConstraintTerm(text.mid(restStart, (at < 0 ? g.end : at) - restStart), ctx);
        hasGroup = false;
        if (at >= 0) {
            g.values.push_back(value);
            // Remembers the connective by its length: 4 is OR, anything else AND.
            g.isOr.push_back(length == 4);
            pos = at + length;
            continue;
        }
        // Folds from the last item to the first. For true AND false OR true it takes false OR true
        // = true, then true AND true = true. All items have been evaluated by now, so the short
        // circuit of || and && skips no function call.
        for (size_t i = g.values.size(); i-- > 0;)
            value = g.isOr[i] ? (g.values[i] || value) : (g.values[i] && value);
        open.pop_back();
        if (open.empty())
            return value;
        // The finished group counts as one item of the group around it; the next round uses its
        // value instead of evaluating a term.
        hasGroup = true;
        groupValue = value;
        pos = open.back().afterClose;
    }
}

bool clsDD_Dsp::EvaluateConstraintTerm(const QString& termText, const ConstraintContext& ctx)
{
    QString term = termText.trimmed();
    bool negate = false;
    // NOT applies to the whole comparison, so "NOT A = B" means NOT (A = B). One NOT is taken off;
    // the connectives have already been cut away by EvaluateExpression.
    if (term.left(4).toUpper() == QLatin1String("NOT ")) {
        term = term.mid(4);
        negate = true;
    }
    const ddtext::TokenSplit split = ddtext::SplitAtToken(term, ConstraintOperators());
    // The side decides what an unquoted word means: on side 1 it is a field name, on side 2 a
    // literal.
    const Variant left = EvaluateConstraintOperand(split.left.trimmed(), 1, ctx);
    bool value = false;
    // A term without an operator is judged by its operand alone, as with a function such as
    // ISAPPROVED.
    if (split.token < 0) {
        value = ddtext::TruthValue(left);
    } else {
        const Variant right = EvaluateConstraintOperand(split.right.trimmed(), 2, ctx);
        switch (split.token) {
        // Equality compares the text forms of both sides, while the ordering operators below
        // compare them as numbers.
        case oEq: value = ddtext::TextForm(left) == ddtext::TextForm(right); break;
        case oNe: case oNe2: value = ddtext::TextForm(left) != ddtext::TextForm(right); break;
        case oLt: value = ddtext::NumericForm(left) < ddtext::NumericForm(right); break;
        case oLe: value = ddtext::NumericForm(left) <= ddtext::NumericForm(right); break;
        case oGt: value = ddtext::NumericForm(left) > ddtext::NumericForm(right); break;
        case oGe: value = ddtext::NumericForm(left) >= ddtext::NumericForm(right); break;
        case oIn: value = InList(left, right); break;
        case oLike:
            // LIKE asks whether the right text occurs anywhere in the left one, in any case. There
            // are no wildcards, and an empty right side always matches.
            value = ddtext::TextForm(left).contains(ddtext::TextForm(right), Qt::CaseInsensitive);
            break;
        default: break;
        }
    }
    return negate ? !value : value;
}

Variant clsDD_Dsp::EvaluateConstraintOperand(const QString& operand, int side, const ConstraintContext& ctx)
{
    const QString upper = operand.toUpper();
    const QStringList& words = ConstraintFunctionWords();
    int word = -1;
    for (int i = 0; i < words.size(); ++i) {
        const QString& w = words.at(i);
        // The word must be the whole operand or be followed by "(", so a field named StageDate is
        // not taken for STAGE. A field that bears exactly a function's name has to be written in
        // square brackets.
        if (upper.startsWith(w) && (upper.size() == w.size() || upper.at(w.size()) == u'(')) {
            word = i;
            break;
        }
    }
    if (word < 0) {
        // An empty operand counts as true, which makes a blank term hold.
        if (operand.isEmpty())
            return true;
        return GetConstraintOperandValue(operand, side, ctx);
    }
    // Takes the argument text from the operand as written, not from its upper-cased form:
    // "CLASS([Name])" leaves "[Name]".
    QString arg = operand.mid(words.at(word).size()).trimmed();
    if (arg.startsWith(QLatin1Char('(')))
        arg = arg.mid(1);
    if (arg.endsWith(QLatin1Char(')')))
        arg.chop(1);

    // Called only by the functions that need a record, so that constraints made of the others can
    // be evaluated without one.
    auto requireRecord = [&] {
        if (!ctx.record)
            throw VbError(VbError::InvalidCall, QStringLiteral("No data record for ") + words.at(word));
    };
    auto requireItem = [&] {
        if (!ctx.item)
            throw VbError(VbError::InvalidCall, QStringLiteral("No data item for ") + words.at(word));
    };

    switch (word) {
    case wCustom: {
        if (m_disableCustomEvents)
            return Variant();
        bool result = false;
        // The receiver answers through a pointer to a local variable, so it must be connected
        // directly and write before emit returns. With no receiver the result stays false.
        emit CustomConstraint(operand, ctx.item, ctx.record, &result);
        return result;
    }
    case wFalse: return false;
    case wTrue: return true;
    case wLoginAgency: return ctx.assumeKyeLogin ? QStringLiteral("AR") : m_agencyCode;
    case wIsKyeLogin: return ctx.assumeKyeLogin || m_isKyeLogin;
    case wStationPointToPointFlagNeeded: {
        requireRecord();
        // The look-up uses the record's own connection where it has one, and the dictionary's
        // database otherwise.
        ConnectionPtr connection = ddrs::ActiveConnection(ctx.record);
        return StationPointToPointFlagNeeded(MakeSqlKey(QStringLiteral("Stations"), ctx.record),
                                             connection ? connection : m_data);
    }
    case wModulationTypeValid: requireRecord(); return ModulationTypeValid(ctx.record);
    case wIsTrunking:
        if (!ctx.trunking.isEmpty())
            return ctx.trunking;
        requireRecord();
        requireItem();
        return IsTrunking(ctx.ItemTable(), ctx.record);
    case wIsApproved: requireRecord(); requireItem(); return IsApproved(ctx.ItemTable(), ctx.record);
    // Without access rights the user counts as holding neither role.
    case wIsCertifier: return m_accessRights ? m_accessRights->IsCertifier() : false;
    case wIsReviewEngineer: return m_accessRights ? m_accessRights->IsReviewEngineer() : false;
    case wJustifyShortRiseTimeNeeded: requireRecord(); return JustifyShortRiseTimeNeeded(ctx.record);
    case wStage:
        if (!ctx.stage.isEmpty())
            return ctx.stage;
        requireRecord();
        requireItem();
        return GetStage(ctx.ItemTable(), ctx.record);
    case wMid: {
        // MID(SID,1,2) on the value "ABCD" gives "AB". Positions start at 1, and -1 stands for a
        // length left out, which is why a negative length is refused only when it was written.
        const QStringList args = ddtext::SplitAllAtToken(arg, QStringLiteral(","));
        if (args.size() < 2)
            throw TooFewArguments();
        const QString value = ddtext::TextForm(GetConstraintOperandValue(args.at(0), side, ctx));
        const qint32 start = WholeNumberArgument(args.at(1));
        const qint32 length = args.size() > 2 ? WholeNumberArgument(args.at(2)) : -1;
        if (start < 1 || (args.size() > 2 && length < 0))
            RaiseVbError(VbError::InvalidCall);
        return Mid(value, start, length);
    }
    case wMod: {
        const QStringList args = ddtext::SplitAllAtToken(arg, QStringLiteral(","));
        if (args.size() < 2)
            throw TooFewArguments();
        const qint32 value = CLng(GetConstraintOperandValue(args.at(0), side, ctx));
        const qint32 divisor = WholeNumberArgument(args.at(1));
        if (divisor == 0)
            throw VbError(11, QStringLiteral("Division by zero"));
        if (divisor == -1)
            return 0;  // the smallest Long divided by -1 traps; every remainder by -1 is 0
        // The remainder takes the sign of the value: 12 by 5 gives 2, -7 by 3 gives -1.
        return value % divisor;
    }
    case wClass: {
        // Without an argument the item's own field is meant, so only then is an item required.
        const QString field = arg.isEmpty() ? (requireItem(), ctx.ItemField()) : StripBrackets(arg);
        // Does not throw a VbError: without class rows, GetFieldClassification reports an error
        // and answers "U".
        return GetFieldClassification(field, ctx.classifications);
    }
    case wIsNull: {
        requireRecord();
        const QString field = arg.isEmpty() ? (requireItem(), ctx.ItemField()) : StripBrackets(arg);
        // Reads the record directly, because GetConstraintOperandValue turns Null into an empty
        // text and the difference would be lost.
        return IsNull(ddrs::Value(ctx.record, field));
    }
    case wIsAtStationType:
        requireRecord();
        requireItem();
        return IsAtStationType(arg, ctx.ItemTable(), ctx.record);
    case wFreqOverlaps: {
        const QStringList args = ddtext::SplitAllAtToken(arg, QStringLiteral(","));
        if (args.size() < 3)
            throw TooFewArguments();
        requireRecord();
        return FreqOverlaps(args.at(0), ctx.record, args.at(1), args.at(2));
    }
    default: break;
    }
    return Variant();
}

// Returns a literal's text or a field's value. [Name] is a field on either side; quoted text is a
// literal on either side; a bare word is a field on side 1 and a literal on side 2. Thus A = B
// compares field A with the letter B, and A = [B] compares two fields.
Variant clsDD_Dsp::GetConstraintOperandValue(const QString& operand, int side, const ConstraintContext& ctx)
{
    QString name;
    if (operand.startsWith(QLatin1Char('['))) {
        name = operand.mid(1, operand.size() - 2);
    } else {
        QString text = operand;
        bool quoted = false;
        // Double quotes come off first and single quotes after them, so a text wrapped in both
        // loses both.
        if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'))) {
            text = text.mid(1, text.size() - 2);
            quoted = true;
        }
        if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\''))) {
            text = text.mid(1, text.size() - 2);
            quoted = true;
        }
        if (quoted || side == 2)
            return text;
        name = operand;
    }
    name = name.trimmed();
    if (!ctx.record)
        throw VbError(VbError::InvalidCall, QStringLiteral("No data record for field ") + name);
    Variant value;
    // "Stations.SID" is read as field SID of the related table Stations; a name without a dot is a
    // field of the record itself.
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        value = GetRelatedFieldValue(ctx.ItemTable(), ctx.record, name.left(dot), name.mid(dot + 1));
    else
        value = ddrs::Value(ctx.record, name);
    // Null becomes an empty text, so comparisons with a missing value work like those with an
    // empty field.
    if (IsNull(value))
        return QString();
    return value;
}

// Tells whether the frequency range of the record overlaps the band from low up to, but not
// including, high. The kind selects the fields that hold the range. An unknown kind or a VbError
// while reading gives false.
bool clsDD_Dsp::FreqOverlaps(const QString& kind, const RecordsetPtr& record, const QString& low, const QString& high)
{
    try {
        const double L = ::Val(Variant(low));
        const double H = ::Val(Variant(high));
        auto value = [&](const char* field) { return ddrs::Value(record, QString::fromLatin1(field)); };
        auto isTrue = [](const Variant& v) { return !IsNull(v) && !IsEmpty(v) && CBool(v); };
        double d = 0, u = 0;
        const QString k = kind.toUpper();
        if (k == QLatin1String("FREQUENCY") || k == QLatin1String("RXFREQUENCY") || k == QLatin1String("LEGACYFREQ")) {
            if (isTrue(value("FixedFreqInd"))) {
                d = u = CDbl(value("FixedFreq"));
            } else {
                d = CDbl(value("LowTuned"));
                const Variant hi = value("HighTuned");
                // A tuned range without an upper end is treated as the single frequency at its
                // lower end.
                u = IsNull(hi) ? d : CDbl(hi);
            }
        } else if (k == QLatin1String("REQUESTEDMODE")) {
            d = CDbl(value("LowFreq"));
            u = CDbl(value("HighFreq"));
        } else if (k == QLatin1String("ACCEPTEDMODE")) {
            const Variant lo = value("AcceptedLowFreq");
            // Without an accepted low frequency both ends stay 0 and the band test below is made
            // with 0.
            if (!IsNull(lo)) {
                d = CDbl(lo);
                u = CDbl(value("AcceptedHighFreq"));
            }
        } else if (k == QLatin1String("APERTURE") || k == QLatin1String("LINEAR") || k == QLatin1String("PHASEDARRAY") ||
                   k == QLatin1String("ANTENNA")) {
            d = CDbl(value("AntLowerFreqLimit"));
            u = CDbl(value("AntUpperFreqLimit"));
        } else if (k == QLatin1String("SENSITIVITY")) {
            // The frequencies of a sensitivity come from its related RXFreq row, not from the
            // record passed in.
            auto related = [&](const char* field) {
                return GetRelatedFieldValue(QStringLiteral("Sensitivity"), record, QStringLiteral("RXFreq"),
                                            QString::fromLatin1(field));
            };
            const Variant fixedInd = related("FixedFreqInd");
            if (IsNull(fixedInd))
                return false;
            if (CBool(fixedInd)) {
                d = u = CDbl(related("FixedFreq"));
            } else {
                d = CDbl(related("LowTuned"));
                const Variant hi = related("HighTuned");
                u = IsNull(hi) ? d : CDbl(hi);
            }
        } else {
            return false;
        }
        // An upper end of 0 counts as not given, and the range shrinks to its lower end.
        if (u == 0)
            u = d;
        // The three cases are lower end inside, upper end inside, and range around the whole band.
        // For the band 100 to 200, the ranges 150-250, 50-150 and 50-250 overlap one by one in
        // that order, while 200-300 does not, since 200 no longer belongs to the band.
        return (d >= L && d < H) || (u >= L && u < H) || (d < L && u >= H);
    } catch (const VbError&) {
        return false;
    }
}

// ---- Record look-ups ----------------------------------------------------------------------

QString clsDD_Dsp::AliasedKey(const QString& table, const RecordsetPtr& record)
{
    // The field names are qualified with the table, because the joined tables in these queries can
    // have fields of the same name.
    return AddAliasToSqlKey(MakeSqlKey(table, record), table);
}

Variant clsDD_Dsp::ScalarOn(const RecordsetPtr& record, const QString& sql)
{
    ConnectionPtr connection = ddrs::ActiveConnection(record);
    return ddrs::Scalar(connection ? connection : m_data, sql);
}

// The whole-number stage of the certification the row belongs to. 1 is the answer for a Null
// stage, for a table outside Certification and after a VbError.
qint32 clsDD_Dsp::GetStage(const QString& table, const RecordsetPtr& record)
{
    try {
        if (table == QLatin1String("Certification")) {
            const Variant stage = ddrs::Value(record, QStringLiteral("Stage"));
            // Stages can have fractions: 2.5 counts as stage 2. The query below does the same with
            // Int and takes the highest of the certifications it finds.
            return IsNull(stage) ? 1 : static_cast<qint32>(std::floor(CDbl(stage)));
        }
        if (IsChildLogicalRecord(QStringLiteral("Certification"), TablenameToLogicalRecordName(table))) {
            const Variant stage =
                ScalarOn(record, QStringLiteral("select Max(Int(Certification.Stage)) from ") +
                                     JoinSql(table, QStringLiteral("Certification")) + QStringLiteral(" where ") +
                                     AliasedKey(table, record));
            return IsNull(stage) || IsEmpty(stage) ? 1 : CLng(stage);
        }
    } catch (const VbError&) {
    }
    return 1;
}

bool clsDD_Dsp::IsApproved(const QString& table, const RecordsetPtr& record)
{
    try {
        const QString logicalRecord = TablenameToLogicalRecordName(table);
        // Records that are not versioned have no approval, so the answer is false without a query.
        if (!IsVersioned(logicalRecord))
            return false;
        const QString top = LogicalRecordToBaseTablename(logicalRecord);
        Variant approved;
        // A row of the base table carries the field itself, including a value not yet saved; any
        // other table reaches it by a join on the row's key.
        if (table == top)
            approved = ddrs::Value(record, QStringLiteral("Approved"));
        else
            approved = ScalarOn(record, QStringLiteral("select ") + top + QStringLiteral(".Approved from ") +
                                            JoinSql(table, top) + QStringLiteral(" where ") +
                                            AliasedKey(table, record));
        return !IsNull(approved) && ddtext::TextForm(approved) == QLatin1String("Approved");
    } catch (const VbError&) {
        return false;
    }
}

bool clsDD_Dsp::IsTrunking(const QString& table, const RecordsetPtr& record)
{
    try {
        if (table == QLatin1String("Trunking"))
            return true;
        const QString logicalRecord = TablenameToLogicalRecordName(table);
        // Holds for rows of Certification and of the records below it. They count as trunking when
        // at least one Trunking row belongs to their certification.
        if (logicalRecord == QLatin1String("Certification") ||
            IsChildLogicalRecord(QStringLiteral("Certification"), logicalRecord)) {
            const Variant count =
                ScalarOn(record, QStringLiteral("select Count(Trunking.TrunkingID) from (") +
                                     JoinSql(table, QStringLiteral("Certification")) +
                                     QStringLiteral(" inner join Trunking on Trunking.CertificationID = "
                                                    "Certification.CertificationID) where ") +
                                     AliasedKey(table, record));
            return CDbl(count) > 0;
        }
    } catch (const VbError&) {
    }
    return false;
}

bool clsDD_Dsp::IsAtStationType(const QString& stationType, const QString& table, const RecordsetPtr& record)
{
    try {
        if (!IsChildLogicalRecord(QStringLiteral("Certification"), TablenameToLogicalRecordName(table)))
            return false;
        // Compares only as many characters of the SID as the station type has, in upper case on
        // both sides: type "ab" asks whether the first two are "AB".
        const Variant count =
            ScalarOn(record, QStringLiteral("select Count(Stations.StationID) from ") +
                                 JoinSql(table, QStringLiteral("Stations")) + QStringLiteral(" where ") +
                                 AliasedKey(table, record) + QStringLiteral(" and UCase(Left(Stations.SID, ") +
                                 QString::number(stationType.size()) + QStringLiteral(")) = ") +
                                 SqlLiteral(stationType.toUpper()));
        return CDbl(count) > 0;
    } catch (const VbError&) {
        return false;
    }
}

// The result has three forms: the value, Null when the related row holds Null, and an empty text
// when the field is not described, no row is found or a VbError occurs.
Variant clsDD_Dsp::GetRelatedFieldValue(const QString& mainTable, const RecordsetPtr& record,
                                        const QString& targetTable, const QString& targetField)
{
    try {
        // Only a table and field the dictionary describes reach the SQL text.
        RecordsetPtr known = GetDbFieldInfo(targetTable, targetField);
        const bool described = !ddrs::NoRows(known);
        ddrs::Close(known);
        if (!described)
            return QString();
        const QString sql = QStringLiteral("select ") + ddtext::QuoteIdentifier(targetTable) + QLatin1Char('.') +
                            ddtext::QuoteIdentifier(targetField) + QStringLiteral(" from ") +
                            JoinSql(mainTable, targetTable) + QStringLiteral(" where ") + AliasedKey(mainTable, record);
        ConnectionPtr connection = ddrs::ActiveConnection(record);
        RecordsetPtr rows = ddrs::OpenReadOnly(connection ? connection : m_data, sql);
        // No related row is a failure like a missing relation, not a Null value.
        Variant value = QString();
        // If several rows are related, the first one delivered counts; the query sets no order.
        if (!ddrs::NoRows(rows) && rows->Fields().Count() > 0)
            value = rows->Fields(0).Value();
        ddrs::Close(rows);
        return value;
    } catch (const VbError&) {
        return QString();
    }
}

// Opens the related rows of the target table for the caller to read and close. Returns nullptr
// after a VbError, so the result must be tested before use.
RecordsetPtr clsDD_Dsp::GetRelatedRecord(const QString& mainTable, const QString& sqlKey, const QString& targetTable)
{
    try {
        // Different tables are joined by way of the base table of the main table's logical record;
        // a table asked for itself needs no join.
        const QString join = targetTable == mainTable
                                 ? targetTable
                                 : ComplexJoinSql(LogicalRecordToBaseTablename(TablenameToLogicalRecordName(mainTable)),
                                                  {mainTable, targetTable});
        QString sql = QStringLiteral("select ") + targetTable + QStringLiteral(".* from ") + join;
        const QString condition = AddAliasToSqlKey(sqlKey, mainTable);
        // An empty key sets no condition, and the recordset then holds all rows of the join.
        if (!condition.isEmpty())
            sql += QStringLiteral(" where ") + condition;
        return ddrs::OpenReadOnly(m_data, sql);
    } catch (const VbError&) {
        return nullptr;
    }
}

// ---- Reading expressions without evaluating them ------------------------------------------

namespace {

// The first word of the constraint text from position from on; read in place, so that walking a
// long constraint from connective to connective stays one pass.
QString FieldAt(const QString& expression, qsizetype from)
{
    QStringView text = QStringView(expression).mid(from).trimmed();
    // One opening bracket in front and one closing bracket at the very end are dropped, so
    // "(Name)" gives Name.
    if (text.startsWith(u'('))
        text = text.mid(1).trimmed();
    if (text.endsWith(u')'))
        text = text.left(text.size() - 1).trimmed();
    // These words count as no field only when they are the whole remaining text.
    for (const char* word : {"", "CUSTOM", "FALSE", "TRUE"})
        if (text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return QString();
    const qsizetype blank = text.indexOf(u' ');
    QStringView word = blank < 0 ? text : text.left(blank).trimmed();
    // For MID the field is its first argument: "MID(SID,1,2)" gives SID. The 4 is the length of
    // "MID(".
    if (word.startsWith(QLatin1String("MID("), Qt::CaseInsensitive)) {
        const qsizetype comma = word.indexOf(u',');
        word = comma < 0 ? word.mid(4) : word.mid(4, comma - 4);
    }
    return word.toString();
}

void AddName(QStringList& names, const QString& name)
{
    if (name.isEmpty())
        return;
    // Names are compared without regard to case. The first spelling and the order of appearance
    // are kept.
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return;
    names << name;
}

// Where the rest of a constraint after the first connective from position from starts; the end
// of the text when it has none.
int AfterConnective(const QString& text, int from)
{
    int length = 0;
    const int at = FirstConnective(text, from, int(text.size()), &length);
    // The result lies beyond from as long as text remains, so loops that step with it come to an
    // end.
    return at < 0 ? int(text.size()) : at + length;
}

// Keeps the walk from reading trailing blanks as one more term.
bool BlankFrom(const QString& text, int from)
{
    for (int i = from; i < text.size(); ++i)
        if (!text.at(i).isSpace())
            return false;
    return true;
}

}  // namespace

QString clsDD_Dsp::ConstraintField(const QString& expression) { return FieldAt(expression, 0); }

// Collects the names of the fields that the visibility of the items depends on, each once. A null
// recordset gives an empty list.
QStringList clsDD_Dsp::GetVisibilityConstrainingItems(const RecordsetPtr& items)
{
    QStringList names;
    if (!items)
        return names;
    // The walk moves through a clone, so the caller's current row stays where it is.
    RecordsetPtr walk = ddrs::CloneOf(items);
    for (ddrs::MoveFirst(walk); !ddrs::AtEnd(walk); ddrs::MoveNext(walk)) {
        const QString text = ddrs::Text(walk, QStringLiteral("VisibleConstraint"));
        for (int at = 0; !BlankFrom(text, at); at = AfterConnective(text, at)) {
            const QString word = FieldAt(text, at);
            const QString upper = word.toUpper();
            // Functions name no field themselves, so the fields standing behind them are listed
            // here.
            if (upper == QLatin1String("JUSTIFYSHORTRISETIMENEEDED")) {
                AddName(names, QStringLiteral("PulseRiseTime"));
                AddName(names, QStringLiteral("PulseFallTime"));
            } else if (upper == QLatin1String("ISAPPROVED")) {
                AddName(names, QStringLiteral("Approved"));
            } else if (upper.startsWith(QLatin1String("FREQOVERLAPS"))) {
                // The kind argument is not read here, so the frequency fields of all kinds are
                // added. A frequency field newly read by FreqOverlaps belongs in this list too.
                for (const char* f : {"FixedFreq", "LowTuned", "HighTuned", "LowFreq", "HighFreq", "AcceptedLowFreq",
                                      "AcceptedHighFreq", "AntLowerFreqLimit", "AntUpperFreqLimit"})
                    AddName(names, QString::fromLatin1(f));
            } else {
                AddName(names, word);
            }
        }
    }
    ddrs::Close(walk);
    return names;
}

// The counterpart of the method above: it lists the items whose own visibility depends on a field
// of the table or on FREQOVERLAPS.
QStringList clsDD_Dsp::GetVisibilityConstrainedItems(const RecordsetPtr& items)
{
    QStringList names;
    if (!items || ddrs::NoRows(items))
        return names;
    // The table is taken from the caller's current row and used for all items, so the recordset
    // should stand on a row and hold items of one table.
    const QString table = ddrs::AtEnd(items) || ddrs::AtStart(items) ? QString()
                                                                     : ddrs::Text(items, QStringLiteral("TableName"));
    RecordsetPtr walk = ddrs::CloneOf(items);
    for (ddrs::MoveFirst(walk); !ddrs::AtEnd(walk); ddrs::MoveNext(walk)) {
        const QString candidate = ddrs::Text(walk, QStringLiteral("FieldName"));
        const QString text = ddrs::Text(walk, QStringLiteral("VisibleConstraint"));
        for (int at = 0; at < text.size(); at = AfterConnective(text, at)) {
            QString word = FieldAt(text, at);
            if (word.toUpper() == QLatin1String("ISAPPROVED"))
                word = QStringLiteral("Approved");
            // A word that names no field, such as a final TRUE, ends the search in this
            // constraint.
            if (word.isEmpty())
                break;
            // Function words and other texts are told from fields by asking the dictionary whether
            // the table has a field of that name.
            RecordsetPtr field = GetDbFieldInfo(table, word);
            const bool isField = !ddrs::NoRows(field);
            ddrs::Close(field);
            if (isField || word.toUpper().startsWith(QLatin1String("FREQOVERLAPS"))) {
                AddName(names, candidate);
                // One dependency is enough to list the item, so the rest of its constraint is not
                // read.
                break;
            }
        }
    }
    ddrs::Close(walk);
    return names;
}
