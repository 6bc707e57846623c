// The one-line text of a condition as the list, the printout and default query names show it,
// and the rewriting of the list rows.
#include "query/QueryBuilderCore.h"

#include <algorithm>

#include "controls/StdUnitsCatalog.h"
#include "controls/StdUnitsCore.h"
#include "dictionary/RecordsetAccess.h"

namespace {
using C = clsQueryCondition;
}  // namespace

QString QueryBuilderCore::UnitsAbbr(qint32 units) const
{
    // The units of a value come from query files too: a number of no units shows none.
    bool known = false;
    const QString abbr = StdUnits::UnitsToAbbr(units, &known);
    return known ? abbr : QString();
}

QString QueryBuilderCore::EntityPart(const clsQueryCondition& condition) const
{
    switch (condition.ConditionType) {
    case C::ctField:
        return condition.DisplayEntity.isEmpty() ? QStringLiteral("??") : condition.DisplayEntity;
    case C::ctAnd:
        return QStringLiteral("============= AND ==============");
    case C::ctOr:
        return QStringLiteral("============= OR  ==============");
    case C::ctGroupStart:
        return QStringLiteral("======== ( START GROUP =========");
    case C::ctGroupEnd:
        return QStringLiteral("========   END GROUP ) =========");
    case C::ctGeoSelect: {
        QString s = QStringLiteral("GEOGRAPHIC ");
        if (condition.Accepted == QLatin1String("True"))
            s += QStringLiteral("Accepted ");
        else if (condition.Accepted == QLatin1String("False"))
            s += QStringLiteral("not Accepted ");
        s += QStringLiteral("Locations ");
        if (condition.AddedByCertifier == QLatin1String("True"))
            s += QStringLiteral("added by Certifier ");
        else if (condition.AddedByCertifier == QLatin1String("False"))
            s += QStringLiteral("not added by Certifier ");
        return s + QStringLiteral("in Layers(") + condition.GeoselectData.Layers + u')';
    }
    case C::ctFrequency: {
        const clsFrequencySelectData& f = condition.FrequencySelectData;
        QString range = QStringLiteral("FREQUENCY");
        if (f.ConsiderBands)
            range += QStringLiteral(" (") + (f.BandsComplete ? QStringLiteral("ALL OF ") : QStringLiteral("PART OF ")) +
                     QStringLiteral("BAND)");
        QString kinds;
        const auto add = [&kinds](const char* word) {
            if (!kinds.isEmpty())
                kinds += u',';
            kinds += QLatin1String(word);
        };
        if (f.ExamineTransmitters && f.ExamineReceivers && f.ExamineAntennas) {
            add("Equipments");
        } else {
            if (f.ExamineTransmitters) add("Transmitters");
            if (f.ExamineReceivers) add("Receivers");
            if (f.ExamineAntennas) add("Antennas");
        }
        if (f.ExamineSelectedModes) add("Selected Modes");
        if (f.ExamineAcceptedModes) add("Accepted Modes");
        if (f.ExamineLegacyFreqs) add("Legacy Frequencies");
        return range + QStringLiteral(" of ") + kinds;
    }
    default:
        return QStringLiteral("??");
    }
}

QString QueryBuilderCore::FieldPart(const clsQueryCondition& condition) const
{
    if (condition.FieldName.isEmpty())
        return QStringLiteral("??");
    switch (condition.ConditionType) {
    case C::ctField: {
        QString label;
        if (condition.ItemInfo && !ddrs::AtEnd(condition.ItemInfo) &&
            ddrs::HasField(condition.ItemInfo, QStringLiteral("Label")))
            label = ddrs::Text(condition.ItemInfo, QStringLiteral("Label"));
        while (label.endsWith(u' '))
            label.chop(1);
        return label;
    }
    case C::ctGeoSelect:
    case C::ctFrequency:
        return QString();
    default:
        return QStringLiteral("??");
    }
}

QString QueryBuilderCore::ConditionEntityAndFieldToDisplayString(const clsQueryCondition& condition) const
{
    QString s = EntityPart(condition);
    if (condition.ConditionType == C::ctField)
        s += u'\\' + FieldPart(condition);
    return s;
}

QString QueryBuilderCore::ConditionOperatorToDisplayString(const clsQueryCondition& condition, bool words) const
{
    const QString& op = condition.Operator;
    switch (condition.ConditionType) {
    case C::ctField:
        if (op == QLatin1String("In"))
            return words ? QStringLiteral("In Set") : op;
        if (op == QLatin1String(".."))
            return words ? QStringLiteral("Between") : op;
        if (op == QLatin1String("$"))
            return words ? QStringLiteral("Contained In") : op;
        if (op == QLatin1String("$$"))
            return words ? QStringLiteral("Contains") : op;
        return op;
    case C::ctGeoSelect:
        return words ? QStringLiteral("Contains") : QStringLiteral("$$");
    case C::ctFrequency:
        if (condition.ValuesCount() >= 2)
            return words ? QStringLiteral("Between") : QStringLiteral("..");
        return QStringLiteral("==");
    default:
        return QString();
    }
}

QString QueryBuilderCore::ConditionValuesToDisplayString(const clsQueryCondition& condition) const
{
    const int type = condition.ConditionType;
    if (type == C::ctGeoSelect)
        return condition.GeoselectData.GeometryDescription.trimmed();
    if (type != C::ctField && type != C::ctFrequency)
        return QString();
    // A coordinate's value reads latitude (the second text) first, as its two boxes stand. With
    // several rows the value input gives the row's text as the second text too, so a second text
    // that only repeats the first is no second value there.
    const auto slot = [&](int i) {
        QString s = condition.Texts(i);
        const QString second = condition.Texts2(i);
        if (StdUnitsCore::IsTwoValuedDisplay(condition.Units(i)) && !second.isEmpty() &&
            (condition.TextsCount() == 1 || second != s))
            s = s.isEmpty() ? second : second + u' ' + s;
        if (!s.isEmpty() && condition.Units(i) != 0)
            s += u' ' + UnitsAbbr(condition.Units(i));
        return s;
    };
    QString s = slot(1);
    if (condition.TextsCount() == 2) {
        s += QStringLiteral(" and ") + slot(2);
    } else {
        for (int i = 2; i <= condition.TextsCount(); ++i)
            s += u',' + slot(i);
    }
    return s.trimmed();
}

QString QueryBuilderCore::ConditionToDisplayString(const clsQueryCondition& condition) const
{
    QString e = ConditionEntityAndFieldToDisplayString(condition);
    const int type = condition.ConditionType;
    if (type == C::ctField || type == C::ctGeoSelect || type == C::ctFrequency)
        e = u'[' + e + u']';
    if (condition.Negate)
        e += QStringLiteral(" Not");
    return e + u' ' + ConditionOperatorToDisplayString(condition, true) + u' ' +
           ConditionValuesToDisplayString(condition);
}

qint32 QueryBuilderCore::GroupDepth(int conditionNumber) const
{
    int d = 0;
    for (int i = 1; i < conditionNumber && i <= m_conditions.size(); ++i) {
        const int t = m_conditions.at(i - 1)->ConditionType;
        d += t == C::ctGroupStart ? 1 : t == C::ctGroupEnd ? -1 : 0;
    }
    const QueryConditionPtr c = Condition(conditionNumber);
    if (c && c->ConditionType == C::ctGroupEnd)
        --d;
    return std::max(d, 0);
}

void QueryBuilderCore::RefreshConditionRow()
{
    if (Condition(m_current))
        ShowConditionRow(m_current, GroupDepth(m_current));
}

void QueryBuilderCore::ShowConditionRow(int c, qint32 depth)
{
    const QueryConditionPtr condition = Condition(c);
    if (!condition)
        return;
    const QString t = QString(4 * depth, u' ') + ConditionToDisplayString(*condition);
    if (t.compare(QLatin1String("[Location\\City or Location Name Part 2] == ''"), Qt::CaseInsensitive) == 0)
        condition->SetTexts(1, QString());
    while (m_rows.size() < c)
        m_rows.append(QString());
    m_rows[c - 1] = t;
    m_listRow = c;
}

void QueryBuilderCore::RefreshConditionList()
{
    const int s = m_current;
    m_rows.clear();
    m_rows.reserve(m_conditions.size());
    // The depth is carried down the list rather than counted again for every row.
    int open = 0;  // brackets opened above the row, less those closed
    for (int n = 1; n <= m_conditions.size(); ++n) {
        const int type = m_conditions.at(n - 1)->ConditionType;
        m_current = n;
        ShowConditionRow(n, std::max(open - (type == C::ctGroupEnd ? 1 : 0), 0));
        open += type == C::ctGroupStart ? 1 : type == C::ctGroupEnd ? -1 : 0;
    }
    m_current = std::min(s, int(m_conditions.size()));
    m_listRow = m_current;
    if (IsConditionRow(m_listRow))
        UpdateInputControls();
}
