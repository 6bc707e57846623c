// The whole query: the list repaired and numbered, location conditions expanded into their two
// paths, one piece per condition nested by the connectives and groups, older versions last.
#include "query/QueryBuilderCore.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "shared/DialogService.h"

namespace {

using C = clsQueryCondition;

// A condition that carries only its type. BuildConditionsSql uses it for the brackets and
// connectives it puts around the two paths of one condition.
QueryConditionPtr Marker(qint32 type)
{
    auto c = std::make_shared<clsQueryCondition>();
    c->ConditionType = type;
    return c;
}

// Why the list does not make one expression ("" when it does): every group and every
// connective must have a condition (or group) on each side. The repair of the list leaves such
// holes where removing one piece exposes another.
QString ShapeProblem(const QList<QueryConditionPtr>& conditions)
{
    // The state of one nesting level. The bottom frame stands for the list itself and each open
    // bracket adds one, so a size of 1 means that no bracket is open.
    struct Frame {
        bool hasItem = false;
        bool afterConnective = false;
    };
    QList<Frame> stack{Frame()};
    for (const QueryConditionPtr& c : conditions) {
        Frame& top = stack.last();
        switch (c->ConditionType) {
        case C::ctField:
        case C::ctGeoSelect:
        case C::ctFrequency:
            // A condition straight after another one is accepted, because BuildOneConditionSql
            // writes the AND between them itself.
            top = {true, false};
            break;
        case C::ctAnd:
        case C::ctOr:
            if (!top.hasItem || top.afterConnective)
                return QStringLiteral("an AND or OR has no condition before it.");
            top.afterConnective = true;
            break;
        case C::ctGroupStart:
            stack.append(Frame());
            break;
        case C::ctGroupEnd:
            if (stack.size() < 2)
                return QStringLiteral("a closing bracket has no opening one.");
            if (!top.hasItem)
                return QStringLiteral("a pair of brackets holds no condition.");
            if (top.afterConnective)
                return QStringLiteral("an AND or OR has no condition after it.");
            stack.removeLast();
            // A closed group counts as one item of the level around it, so "( A ) OR B" is
            // accepted. stack.last() is asked again because top referred to the frame just
            // removed.
            stack.last() = {true, false};
            break;
        default:
            break;
        }
    }
    if (stack.size() > 1)
        return QStringLiteral("an opening bracket is not closed.");
    if (stack.last().afterConnective)
        return QStringLiteral("an AND or OR has no condition after it.");
    // An empty list arrives here too: its shape is valid and it yields no condition text.
    return QString();
}

}  // namespace

// Returns "" when the list keeps both limits. Depth counts the brackets open at one time, not
// their total: "( A ) AND ( B )" has depth 1. An unmatched closing bracket is passed over here and
// reported by ShapeProblem. The counts are those of the user's list, before BuildConditionsSql
// turns a condition into two inside a further bracket.
QString QueryBuilderCore::SizeProblem(const QList<qint32>& types, int maxConditions, int maxGroupDepth)
{
    // One pass, before any SQL is built: the database reads a run of ANDs or ORs as a tree as
    // deep as it is long, and the SQL nests every bracket twice around each condition's own
    // sub-select.
    qsizetype conditions = 0, depth = 0;
    for (const qint32 type : types) {
        if (type == C::ctField || type == C::ctGeoSelect || type == C::ctFrequency) {
            if (++conditions > maxConditions)
                return QStringLiteral("it holds more than %1 conditions.").arg(maxConditions);
        } else if (type == C::ctGroupStart) {
            if (++depth > maxGroupDepth)
                return QStringLiteral("its brackets are nested more than %1 deep.").arg(maxGroupDepth);
        } else if (type == C::ctGroupEnd && depth > 0) {
            --depth;
        }
    }
    return QString();
}

// The order matters: SelectPrefix and PrimaryFieldList both take their columns from this list, so
// the keys of the outer row and of the sub-select pair up by position. "A| B|" gives A and B.
QStringList QueryBuilderCore::PrimaryFieldNames() const
{
    QStringList names;
    for (const QString& f : m_primaryFields.split(u'|', Qt::SkipEmptyParts))
        names << f.trimmed();
    return names;
}

// Throws unless the table is the base table of a record type and the fields are exactly its keys.
// Both go into the SQL as bare names, so this has to run before any text is built.
void QueryBuilderCore::CheckMainTable(const QString& mainTable, const QString& primaryFields)
{
    const auto refuse = [&](const QString& why) { throw VbError(VbError::InvalidCall, why); };
    if (!m_dd)
        refuse(QStringLiteral("The query has no dictionary."));
    const QString record = m_dd->TablenameToLogicalRecordName(mainTable);
    // The name must survive the way to its record and back: a table whose record has another base
    // table is refused.
    if (record.isEmpty() || m_dd->LogicalRecordToBaseTablename(record).compare(mainTable, Qt::CaseInsensitive) != 0)
        refuse(QStringLiteral("\"%1\" is not the main table of a type of record.").arg(mainTable));
    QStringList keys;
    RecordsetPtr rs = m_dd->TableNameToKeyFields(mainTable);
    for (ddrs::MoveFirst(rs); !ddrs::AtEnd(rs); ddrs::MoveNext(rs))
        keys << ddrs::Text(rs, QStringLiteral("FieldName")).toUpper();
    ddrs::Close(rs);
    QStringList given;
    for (const QString& f : primaryFields.split(u'|', Qt::SkipEmptyParts))
        given << f.trimmed().toUpper();
    keys.sort();
    given.sort();
    // Both lists are upper case and sorted, so "b|A" equals the keys A and B, while "A|A" does not
    // equal A. Having no keys is tested separately, because two empty lists would be equal and
    // leave the SQL without key columns.
    if (keys.isEmpty() || keys != given)
        refuse(QStringLiteral("\"%1\" are not the key fields of %2.").arg(primaryFields, mainTable));
}

QString QueryBuilderCore::ConditionsProblem()
{
    for (int i = 1; i <= m_conditions.size(); ++i) {
        clsQueryCondition& c = *m_conditions.at(i - 1);
        // The number is filled in first and the two texts together in one call, so a "%3" inside
        // the user's condition is not taken for a placeholder.
        if (const QString why = ConditionProblem(c); !why.isEmpty())
            return QStringLiteral("Condition %1 (%2) cannot be run: %3")
                .arg(i)
                .arg(QuotedText(ConditionToDisplayString(c).simplified(), 200), why);
    }
    return QString();
}

// The changed flag is cleared even when the build fails. The text is then empty, and m_sqlError
// holds the reason.
QString QueryBuilderCore::BuildSQL()
{
    const QString text = BuildConditionsSql();
    m_queryChanged = false;
    return text;
}

// An empty result means either that there was nothing to test or that the query was refused;
// m_sqlError tells the two apart. All checks of the list come before the first piece of text, and
// the expansion works on copies, so the user's list gains no markers or path names.
QString QueryBuilderCore::BuildConditionsSql()
{
    SimulateLostFocus();
    ValidateQuery();
    m_sqlError.clear();
    try {
        if (!m_loadRefusal.isEmpty())
            throw VbError(VbError::InvalidCall, m_loadRefusal);
        CheckMainTable(m_mainTable, m_primaryFields);
        // A condition the user sees in the list is run as it reads, or the query is not run.
        if (const QString why = ConditionsProblem(); !why.isEmpty())
            throw VbError(VbError::InvalidCall, why);
        QList<qint32> types;
        for (const QueryConditionPtr& c : std::as_const(m_conditions))
            types << c->ConditionType;
        QString shape = SizeProblem(types, kMaxConditions, kMaxGroupDepth);
        if (shape.isEmpty())
            shape = ShapeProblem(m_conditions);
        if (!shape.isEmpty())
            throw VbError(VbError::InvalidCall, QStringLiteral("The query cannot be built: ") + shape);
        // The numbers start at 1 in list order and choose the temporary table each map selection
        // reads: map, field, map gives 1 and 2.
        int geoIndex = 0;
        for (const QueryConditionPtr& c : m_conditions)
            if (c->ConditionType == C::ctGeoSelect)
                c->GeoselectIndex = ++geoIndex;

        QList<QueryConditionPtr> expanded;
        for (const QueryConditionPtr& c : m_conditions) {
            // p and q are the paths preferred by the first and the second copy, and e replaces the
            // entity of the second. An empty p leaves the condition single.
            QString p, q, e;
            if (m_mainTable == QLatin1String("Certification")) {
                // A condition on one of the two location entities is tested as it stands and again
                // as the other entity, so a certification is found whichever of them holds the
                // place.
                if (c->Entity == QLatin1String("Stage Location") && c->ConditionType == C::ctField) {
                    p = QStringLiteral("StageLocation"), q = QStringLiteral("StationLocation");
                    e = QStringLiteral("Station Location");
                } else if (c->Entity == QLatin1String("Station Location") && c->ConditionType == C::ctField) {
                    p = QStringLiteral("StationLocation"), q = QStringLiteral("StageLocation");
                    e = QStringLiteral("Stage Location");
                } else if (c->ConditionType == C::ctGeoSelect) {
                    p = QStringLiteral("StageLocation"), q = QStringLiteral("StationLocation");
                }
            } else if (m_mainTable == QLatin1String("Location") && c->ConditionType == C::ctField &&
                       m_dd->EntityToLogicalRecordName(c->Entity) == QLatin1String("Certification")) {
                p = QStringLiteral("StageLocation"), q = QStringLiteral("StationLocation");
            }
            QueryConditionPtr first = c->Copy();
            // The index is handed over explicitly, here and for the second copy, so that both
            // paths read the same temporary table.
            first->GeoselectIndex = c->GeoselectIndex;
            if (p.isEmpty()) {
                expanded << first;
                continue;
            }
            first->PreferedPathTableName = p;
            QueryConditionPtr second = c->Copy();
            second->GeoselectIndex = c->GeoselectIndex;
            second->PreferedPathTableName = q;
            if (!e.isEmpty())
                second->Entity = e;
            // A record matches an empty-equals test when neither path has a value; the two paths
            // form their own group so that the user's OR groups keep their meaning.
            const bool both = c->ConditionType == C::ctField && NeedsNotExists(*c);
            expanded << Marker(C::ctGroupStart) << first << Marker(both ? C::ctAnd : C::ctOr) << second
                     << Marker(C::ctGroupEnd);
        }

        bool hasAnd = false, hasOr = false;
        for (const QueryConditionPtr& c : expanded) {
            hasAnd = hasAnd || c->ConditionType == C::ctAnd;
            hasOr = hasOr || c->ConditionType == C::ctOr;
        }
        // These brackets complete the halves that each connective writes: AND gives ")) AND (("
        // and OR gives ") OR (". "A OR B AND C" therefore becomes "((A) OR (B)) AND ((C))", where
        // a written OR binds tighter than a written AND. If the only connective stands inside a
        // group, the outer pair is redundant but still balanced.
        const QString open = hasAnd ? QStringLiteral("((") : hasOr ? QStringLiteral("(") : QString();
        const QString close = hasAnd ? QStringLiteral("))") : hasOr ? QStringLiteral(")") : QString();
        QString text;
        // Zero tells BuildOneConditionSql that nothing stands before the next piece, so it writes
        // no implied AND.
        qint32 previous = 0;
        for (const QueryConditionPtr& c : expanded)
            text += BuildOneConditionSql(*c, previous);
        if (!text.isEmpty())
            text = open + text + close;

        if (OlderRecordsOnly) {
            if (!text.isEmpty())
                text = u'(' + text + QStringLiteral(") AND ");
            // Without the IN-test the prefix opens no bracket of its own, so one less closes.
            const bool prefixOpens = m_sql89 && !OneConditionAtATime;
            // The empty condition only fills the parameter; SelectPrefix does not read it.
            text += u'(' + SelectPrefix(clsQueryCondition()) + PrimaryFieldList() + u' ' +
                    m_dd->GetSqlToRetrieveOlderLogicalRecords(m_mainTable) +
                    (prefixOpens ? QStringLiteral("))") : QStringLiteral(")"));
        }
        return text;
    } catch (const VbError& e) {
        // A refusal at any step discards the text built so far, so no query runs with some of its
        // conditions left out.
        m_sqlError = e.Description();
        return QString();
    }
}

// Looking at the SQL must not mark the query as unchanged, but building a condition clears
// m_queryChanged. The flag is therefore saved before the build and put back after it.
QString QueryBuilderCore::SqlToView()
{
    SimulateLostFocus();
    const bool changed = m_queryChanged;
    const QString text = BuildQuerySql();
    m_queryChanged = changed;
    return m_sqlError.isEmpty() ? text : QString();
}
