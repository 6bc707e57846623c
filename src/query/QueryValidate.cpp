// The silent repair of the condition list before its SQL is built: what cannot become SQL for the
// present record type goes, connectives and brackets are put into a well-formed order.
#include "query/QueryBuilderCore.h"

#include <algorithm>

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"

namespace {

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
    auto remove = [&](int position) {
        RemoveCondition(position);
        changed = true;
    };
    auto n = [&]() { return int(m_conditions.size()); };
    auto at = [&](int i) { return m_conditions.at(i - 1); };

    // 1. Field tests that name no item.
    for (int i = n(); i >= 1; --i) {
        const QueryConditionPtr c = at(i);
        if (c->ConditionType == C::ctField &&
            (c->Entity.isEmpty() || c->TableName.isEmpty() || c->FieldName.isEmpty()))
            remove(i);
    }
    // 2. Field tests whose item is unknown or lies outside the record type's reach.
    const QString mainRecord = m_dd ? m_dd->TablenameToLogicalRecordName(m_mainTable) : QString();
    for (int i = n(); i >= 1; --i) {
        const QueryConditionPtr c = at(i);
        if (c->ConditionType != C::ctField)
            continue;
        c->ItemInfo = m_dd ? m_dd->GetItemInfo(c->Entity, c->TableName, c->FieldName, true) : nullptr;
        bool keep = c->ItemInfo && !mainRecord.isEmpty();
        if (keep) {
            const QString record = m_dd->TablenameToLogicalRecordName(c->TableName);
            keep = record == mainRecord ||
                   (!record.isEmpty() && (m_dd->IsChildLogicalRecord(mainRecord, record) ||
                                          m_dd->IsParentLogicalRecord(record, mainRecord)));
        }
        if (!keep)
            remove(i);
    }
    // 3. Connectives and closing brackets at the start.
    while (n() > 0 && (IsConnective(at(1)) || IsClose(at(1))))
        remove(1);
    // 4. Field tests without an operator, and conditions from outside that cannot be written
    //    safely: an unknown operator or location filter, a value that is not of its field's type,
    //    a frequency range without its lower frequency.
    for (int i = n(); i >= 1; --i) {
        const QueryConditionPtr c = at(i);
        if (c->ConditionType == C::ctField && c->Operator.trimmed().isEmpty())
            remove(i);
        else if (!ConditionIsWritable(*c))
            remove(i);
    }
    // 5. Frequency ranges where the record type has no frequencies.
    static const QString frequencyTables = QStringLiteral("Certification|Transmitter|Receiver|Antenna");
    for (int i = n(); i >= 1; --i)
        if (at(i)->ConditionType == C::ctFrequency && !frequencyTables.contains(m_mainTable))
            remove(i);
    // 6. The frequencies a range looks at, by record type.
    for (int i = 1; i <= n(); ++i)
        ApplyFrequencyExamineDefaults(*at(i), m_mainTable);
    // 7. Map selections where the record type has no locations.
    static const QString geoTables = QStringLiteral("Certification|Location");
    for (int i = n(); i >= 1; --i)
        if (at(i)->ConditionType == C::ctGeoSelect && !geoTables.contains(m_mainTable))
            remove(i);
    // 8. Connectives and opening brackets at the end.
    while (n() > 0 && (IsConnective(at(n())) || IsOpen(at(n()))))
        remove(n());
    // 9. Runs of connectives keep their first.
    for (int i = 2; i <= n();) {
        if (IsConnective(at(i)) && IsConnective(at(i - 1)))
            remove(i);
        else
            ++i;
    }
    // 10. Connectives right after an opening bracket.
    for (int i = 2; i <= n();) {
        if (IsConnective(at(i)) && IsOpen(at(i - 1)))
            remove(i);
        else
            ++i;
    }
    // 11. Connectives right before a closing bracket.
    for (int i = 1; i < n();) {
        if (IsConnective(at(i)) && IsClose(at(i + 1)))
            remove(i);
        else
            ++i;
    }
    // 12. Empty bracket pairs; the scan goes on after the pair, so an outer pair that becomes
    //     empty stays (BuildSQL refuses it).
    for (int i = 1; i < n();) {
        if (IsOpen(at(i)) && IsClose(at(i + 1))) {
            remove(i + 1);
            remove(i);
        } else {
            ++i;
        }
    }
    // 13, 14. Balance the brackets.
    int difference = 0;
    for (const QueryConditionPtr& c : m_conditions)
        difference += IsOpen(c) ? 1 : IsClose(c) ? -1 : 0;
    for (; difference > 0; --difference) {
        m_listRow = n();   // InsertCondition places it after the selected row: the last one
        QueryConditionPtr c = InsertCondition();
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

bool QueryBuilderCore::ConditionIsWritable(clsQueryCondition& condition)
{
    const int type = condition.ConditionType;
    if (type == C::ctField || type == C::ctGeoSelect || type == C::ctFrequency) {
        if (!IsLocationFilter(condition.Accepted) || !IsLocationFilter(condition.AddedByCertifier))
            return false;
    }
    if (type == C::ctFrequency) {
        const Variant low = condition.Values(1);
        if (!IsNumeric(low) || CDbl(low) == m_blankValue)
            return false;
        if (condition.ValuesCount() >= 2) {
            const Variant high = condition.Values(2);
            const bool blank = IsEmpty(high) || IsNull(high) || (high.metaType().id() == QMetaType::QString &&
                                                                  high.toString().trimmed().isEmpty());
            if (!blank && !IsNumeric(high))
                return false;
        }
        return true;
    }
    if (condition.ValuesCount() > C::kMaxValues)
        return false;
    if (type != C::ctField)
        return true;
    if (!C::OperatorCodes().contains(condition.Operator))
        return false;
    // Every literal the test writes must be one of its field's type.
    try {
        const int rows = condition.Operator == QLatin1String("In") ? std::max<int>(1, condition.ValuesCount())
                         : condition.Operator == QLatin1String("..") ? 2
                                                                      : 1;
        for (int row = 1; row <= rows; ++row)
            ValueLiteral(condition, row);
    } catch (const VbError&) {
        return false;
    }
    return true;
}
