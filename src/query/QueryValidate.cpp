// The silent repair of the condition list before its SQL is built: what cannot become SQL for the
// present record type goes, connectives and brackets are put into a well-formed order.
#include "query/QueryBuilderCore.h"

#include <algorithm>

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "shared/DialogService.h"

namespace {

// A value slot holding nothing: no value, a text of blanks, or the number that stands for none.
bool EmptySlot(const Variant& v)
{
    return IsEmpty(v) || IsNull(v) || (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty());
}
bool NoValue(const Variant& v, double blankNumber)
{
    return EmptySlot(v) || (IsNumeric(v) && CDbl(v) == blankNumber);
}

using C = clsQueryCondition;

bool IsConnective(const QueryConditionPtr& c)
{
    return c->ConditionType == C::ctAnd || c->ConditionType == C::ctOr;
}
bool IsOpen(const QueryConditionPtr& c) { return c->ConditionType == C::ctGroupStart; }
bool IsClose(const QueryConditionPtr& c) { return c->ConditionType == C::ctGroupEnd; }

bool IsLocationFilter(const QString& value)
{
    return value == QLatin1String("True") || value == QLatin1String("False") || value == QLatin1String("Both");
}

}  // namespace

void QueryBuilderCore::ApplyFrequencyExamineDefaults(clsQueryCondition& condition, const QString& mainTable)
{
    if (condition.ConditionType != C::ctFrequency)
        return;
    clsFrequencySelectData& f = condition.FrequencySelectData;
    bool* flags[] = {&f.ExamineTransmitters, &f.ExamineReceivers, &f.ExamineAntennas,
                     &f.ExamineSelectedModes, &f.ExamineAcceptedModes, &f.ExamineLegacyFreqs};
    if (mainTable != QLatin1String("Certification")) {
        for (bool* b : flags)
            *b = false;
        if (mainTable == QLatin1String("Transmitter"))
            f.ExamineTransmitters = true;
        else if (mainTable == QLatin1String("Receiver"))
            f.ExamineReceivers = true;
        else if (mainTable == QLatin1String("Antenna"))
            f.ExamineAntennas = true;
        return;
    }
    bool any = false;
    for (bool* b : flags)
        any = any || *b;
    if (!any)
        for (bool* b : flags)
            *b = true;
}

bool QueryBuilderCore::ValidateQuery()
{
    const int entryCurrent = m_current;
    bool changed = false;
    // Each step decides on the list as the step before left it and drops what goes in one walk,
    // so that a list of many conditions (a long pasted text) is repaired in time in step with it.
    const auto keep = [&](const std::function<bool(int)>& keeps) { changed = KeepConditions(keeps) || changed; };
    auto n = [&]() { return int(m_conditions.size()); };
    auto at = [&](int i) { return m_conditions.at(i - 1); };

    // 1. Field tests that name no item.
    keep([&](int i) {
        const QueryConditionPtr c = at(i);
        return !(c->ConditionType == C::ctField &&
                 (c->Entity.isEmpty() || c->TableName.isEmpty() || c->FieldName.isEmpty()));
    });
    // 2. Field tests whose item is unknown or lies outside the record type's reach.
    const QString mainRecord = m_dd ? m_dd->TablenameToLogicalRecordName(m_mainTable) : QString();
    keep([&](int i) {
        const QueryConditionPtr c = at(i);
        if (c->ConditionType != C::ctField)
            return true;
        c->ItemInfo = m_dd ? m_dd->GetItemInfo(c->Entity, c->TableName, c->FieldName, true) : nullptr;
        bool kept = c->ItemInfo && !mainRecord.isEmpty();
        if (kept) {
            const QString record = m_dd->TablenameToLogicalRecordName(c->TableName);
            kept = record == mainRecord ||
                   (!record.isEmpty() && (m_dd->IsChildLogicalRecord(mainRecord, record) ||
                                          m_dd->IsParentLogicalRecord(record, mainRecord)));
        }
        return kept;
    });
    // 3. Connectives and closing brackets at the start.
    int lead = 0;
    while (lead < n() && (IsConnective(at(lead + 1)) || IsClose(at(lead + 1))))
        ++lead;
    keep([&](int i) { return i > lead; });
    // 4. Field tests without an operator. A test that cannot be written as the user sees it (a
    //    value its field cannot take, an unknown operator or location filter) stays in the list:
    //    dropped, the query would run wider than it reads, so building its SQL refuses it instead.
    keep([&](int i) {
        const QueryConditionPtr c = at(i);
        return !(c->ConditionType == C::ctField && c->Operator.trimmed().isEmpty());
    });
    // 5. Frequency ranges where the record type has no frequencies.
    static const QString frequencyTables = QStringLiteral("Certification|Transmitter|Receiver|Antenna");
    keep([&](int i) { return !(at(i)->ConditionType == C::ctFrequency && !frequencyTables.contains(m_mainTable)); });
    // 6. The frequencies a range looks at, by record type.
    for (int i = 1; i <= n(); ++i)
        ApplyFrequencyExamineDefaults(*at(i), m_mainTable);
    // 7. Map selections where the record type has no locations.
    static const QString geoTables = QStringLiteral("Certification|Location");
    keep([&](int i) { return !(at(i)->ConditionType == C::ctGeoSelect && !geoTables.contains(m_mainTable)); });
    // 8. Connectives and opening brackets at the end.
    int tail = n();
    while (tail > 0 && (IsConnective(at(tail)) || IsOpen(at(tail))))
        --tail;
    keep([&](int i) { return i <= tail; });
    // 9. Runs of connectives keep their first; 10. connectives right after an opening bracket go.
    //    Each is judged against the condition kept before it.
    for (const auto after : {IsConnective, IsOpen}) {
        int previous = 0;
        keep([&](int i) {
            const bool kept = !(previous > 0 && IsConnective(at(i)) && after(at(previous)));
            if (kept)
                previous = i;
            return kept;
        });
    }
    // 11. Connectives right before a closing bracket.
    keep([&](int i) { return !(i < n() && IsConnective(at(i)) && IsClose(at(i + 1))); });
    // 12. Empty bracket pairs; the scan goes on after the pair, so an outer pair that becomes
    //     empty stays (BuildSQL refuses it).
    int pairEnd = 0;  // the closing bracket of the pair just dropped
    keep([&](int i) {
        if (i == pairEnd)
            return false;
        if (i < n() && IsOpen(at(i)) && IsClose(at(i + 1))) {
            pairEnd = i + 1;
            return false;
        }
        return true;
    });
    // 13, 14. Balance the brackets.
    int difference = 0;
    for (const QueryConditionPtr& c : m_conditions)
        difference += IsOpen(c) ? 1 : IsClose(c) ? -1 : 0;
    for (; difference > 0; --difference) {
        m_listRow = n();   // AddCondition places it after the selected row: the last one
        QueryConditionPtr c = AddCondition();
        c->ConditionType = C::ctGroupEnd;
        changed = true;
    }
    for (; difference < 0; ++difference) {
        auto c = std::make_shared<clsQueryCondition>();
        c->ConditionType = C::ctGroupStart;
        c->UserChanged = true;
        m_conditions.prepend(c);
        m_rows.prepend(QString());
        changed = true;
    }

    m_current = std::min(entryCurrent, n());
    m_listRow = m_current;
    RefreshConditionList();
    if (changed)
        emit QueryUpdated();
    return changed;
}

bool QueryBuilderCore::KeepConditions(const std::function<bool(int)>& keep)
{
    QList<QueryConditionPtr> kept;
    kept.reserve(m_conditions.size());
    for (int i = 1; i <= m_conditions.size(); ++i)
        if (keep(i))
            kept.append(m_conditions.at(i - 1));
    if (kept.size() == m_conditions.size())
        return false;
    // The decisions read the list as it stood: it changes only once all are made.
    m_conditions = std::move(kept);
    m_rows.resize(m_conditions.size());  // shown again once the list is repaired
    MarkChanged();
    const int count = int(m_conditions.size());
    m_current = std::min(m_current, count);
    m_listRow = std::min(m_listRow, count);
    return true;
}

QString QueryBuilderCore::ConditionProblem(clsQueryCondition& condition)
{
    const int type = condition.ConditionType;
    // A pasted text may name any number: a condition of no known kind would add nothing to
    // the SQL.
    if (type < C::ctField || type > C::ctGroupEnd)
        return type == 0 ? QStringLiteral("it names nothing to test.")
                         : QStringLiteral("it is of the type %1, which the query builder does not know.").arg(type);
    if (type == C::ctField || type == C::ctGeoSelect || type == C::ctFrequency) {
        if (!IsLocationFilter(condition.Accepted))
            return QStringLiteral("its filter on accepted locations \"%1\" is not True, False or Both.")
                .arg(QuotedText(condition.Accepted));
        if (!IsLocationFilter(condition.AddedByCertifier))
            return QStringLiteral("its filter on locations added by a certifier \"%1\" is not True, False or Both.")
                .arg(QuotedText(condition.AddedByCertifier));
    }
    if (type == C::ctFrequency) {
        const Variant low = condition.Values(1);
        if (NoValue(low, m_blankValue))
            return QStringLiteral("it has no lower frequency.");
        if (!IsNumeric(low))
            return QStringLiteral("its lower frequency is not a number.");
        if (condition.ValuesCount() >= 2) {
            const Variant high = condition.Values(2);
            if (!EmptySlot(high) && !IsNumeric(high))
                return QStringLiteral("its upper frequency is not a number.");
        }
        return QString();
    }
    if (condition.ValuesCount() > C::kMaxValues)
        return C::TooManyValuesMessage(condition.ValuesCount());
    if (type != C::ctField)
        return QString();
    // A field test without an operator is the repair's to drop.
    if (condition.Operator.trimmed().isEmpty())
        return QString();
    if (!C::OperatorCodes().contains(condition.Operator))
        return QStringLiteral("its operator \"%1\" is none the query builder knows.").arg(QuotedText(condition.Operator));
    // A range run with one end would test the missing one as blank, and under Not find every
    // record: an end left empty (or blanks) is as missing as one not given.
    if (condition.Operator == QLatin1String("..")) {
        if (condition.ValuesCount() < 2)
            return condition.ValuesCount() == 1 ? QStringLiteral("it is a range (Between) that holds one value, and a "
                                                                 "range needs two.")
                                                : QStringLiteral("it is a range (Between) that holds no value, and a "
                                                                 "range needs two.");
        const bool low = NoValue(condition.Values(1), m_blankValue), high = NoValue(condition.Values(2), m_blankValue);
        if (low || high)
            return low && high ? QStringLiteral("it is a range (Between) whose two values are empty, and a range needs "
                                                "both.")
                               : QStringLiteral("it is a range (Between) whose %1 value is empty, and a range needs both.")
                                     .arg(low ? QStringLiteral("first") : QStringLiteral("second"));
    }
    // A test on an item the repair drops (unknown, or out of the record type's reach) is not
    // judged here.
    if (!condition.ItemInfo || ddrs::AtEnd(condition.ItemInfo))
        return QString();
    // Every literal the test writes must be one of its field's type.
    try {
        const int rows = condition.Operator == QLatin1String("In") ? std::max<int>(1, condition.ValuesCount())
                         : condition.Operator == QLatin1String("..") ? 2
                                                                      : 1;
        for (int row = 1; row <= rows; ++row)
            ValueLiteral(condition, row);
    } catch (const VbError& e) {
        return e.Description();
    }
    return QString();
}
