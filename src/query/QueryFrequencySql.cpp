// The SQL of a frequency-range condition: every place a record keeps a frequency, tested as a
// point or as a band against the range.
#include "query/QueryBuilderCore.h"

#include "controls/StdUnitsConvert.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"

namespace {

// The strings are bare column names and tests. FrequencyRangeTest puts the alias and a dot
// directly in front of them, so a test has to begin with its column and name no second one, which
// would stay unqualified.
struct FrequencyColumns {
    const char* point;
    const char* low;
    const char* high;
    const char* fixedTest;
    const char* bandTest;
};

// `accepted` matters for RequestedModes alone. A kind not matched by name does not fail but gets
// the last set of columns.
FrequencyColumns ColumnsOf(const QString& kind, bool accepted)
{
    // The lower limit doubles as the point: an antenna row with a NULL upper limit is taken as a
    // single frequency.
    if (kind == QLatin1String("Antenna"))
        return {"AntLowerFreqLimit", "AntLowerFreqLimit", "AntUpperFreqLimit", "AntUpperFreqLimit is NULL",
                "AntUpperFreqLimit is not NULL"};
    // Here a zero, not a NULL, in the high column marks a single frequency.
    if (kind == QLatin1String("RequestedModes"))
        return accepted ? FrequencyColumns{"AcceptedLowFreq", "AcceptedLowFreq", "AcceptedHighFreq",
                                           "AcceptedHighFreq = 0", "AcceptedHighFreq <> 0"}
                        : FrequencyColumns{"LowFreq", "LowFreq", "HighFreq", "HighFreq = 0", "HighFreq <> 0"};
    // Transmitter, Receiver and LegacyFreq keep the same columns.
    return {"FixedFreq", "LowTuned", "HighTuned", "FixedFreqInd = True", "FixedFreqInd = False"};
}

// Units in which the query holds frequencies when a slot names none: MHz.
constexpr int kMegahertz = 3;
constexpr int kHertz = 1;

}  // namespace

// Gives the value in slot `row` as SQL number text in hertz. An empty result means the slot is
// blank, which FrequencyRangeTest refuses for slot 1 and accepts for slot 2.
QString QueryBuilderCore::FrequencyText(const clsQueryCondition& condition, int row) const
{
    const Variant v = condition.Values(row);
    // Blank slots have to be sorted out before the numeric check, or an empty or all-spaces text
    // would raise the error instead of counting as no value.
    if (IsEmpty(v) || IsNull(v) || (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty()))
        return QString();
    if (!IsNumeric(v))
        throw VbError(VbError::InvalidCall, QStringLiteral("\"%1\" is not a frequency.").arg(CStr(v)));
    const double value = CDbl(v);
    // Compared before the conversion, because the blank marker is a raw slot value and not a
    // figure in hertz.
    if (value == m_blankValue)
        return QString();
    // The unit belongs to the slot, so the two ends of a range may differ in unit and still
    // compare once both are in hertz. A value of 2.4 with unit 0 is read as 2.4 MHz and becomes
    // 2400000.
    const int units = condition.Units(row) != 0 ? condition.Units(row) : kMegahertz;
    bool ok = true;
    const double hertz = StdUnits::ConvertValue(value, units, kHertz, 2, 0, &ok);
    if (!ok)
        throw VbError(VbError::InvalidCall, QStringLiteral("\"%1\" is not a frequency.").arg(CStr(v)));
    return NumberToText(hertz);
}

// Builds one parenthesised predicate with two branches, one for rows holding a single frequency
// and one for rows holding a band. The outer parentheses let FrequencySubquery append it after an
// "and" or wrap it in NOT without changing how the OR inside it binds.
QString QueryBuilderCore::FrequencyRangeTest(const QString& kind, const QString& alias,
                                             const clsQueryCondition& condition, bool accepted) const
{
    const FrequencyColumns c = ColumnsOf(kind, accepted);
    const QString a = alias + u'.';
    const QString f1 = FrequencyText(condition, 1);
    if (f1.isEmpty())
        throw VbError(VbError::InvalidCall, QStringLiteral("The frequency range has no lower frequency."));
    // The count is checked first so that slot 2 is read only when it exists. A missing and a blank
    // slot both mean a single frequency.
    QString f2 = condition.ValuesCount() >= 2 ? FrequencyText(condition, 2) : QString();
    const QString point = a + QLatin1String(c.point), low = a + QLatin1String(c.low), high = a + QLatin1String(c.high);
    const QString fixedTest = a + QLatin1String(c.fixedTest), bandTest = a + QLatin1String(c.bandTest);
    // When bands are not considered, a band row is judged by its low end alone: a band of 100 to
    // 200 does not match the range 150 to 250, although they overlap.
    if (!condition.FrequencySelectData.ConsiderBands) {
        const QString r = f2.isEmpty() ? QStringLiteral(" = ") + f1
                                       : QStringLiteral(" between ") + f1 + QStringLiteral(" and ") + f2;
        return QStringLiteral("((") + fixedTest + QStringLiteral(" and ") + point + r + QStringLiteral(") or (") +
               bandTest + QStringLiteral(" and ") + low + r + QStringLiteral("))");
    }
    // A lone frequency becomes a range of zero width, so the band test then asks whether the band
    // contains f1.
    if (f2.isEmpty())
        f2 = f1;
    const bool complete = condition.FrequencySelectData.BandsComplete;
    // Complete bands must lie inside the range (low >= f1, high <= f2); otherwise an overlap is
    // enough (low <= f2, high >= f1). For the range 100 to 200, a band of 150 to 250 overlaps,
    // since 150 <= 200 and 250 >= 100, but is not complete, since 250 > 200. Touching ends count
    // in both forms.
    const QString x = complete ? QStringLiteral(" >= ") + f1 + QStringLiteral(" and ")
                               : QStringLiteral(" <= ") + f2 + QStringLiteral(" and ");
    const QString y = complete ? QStringLiteral(" <= ") + f2 : QStringLiteral(" >= ") + f1;
    return QStringLiteral("((") + fixedTest + QStringLiteral(" and ") + point + QStringLiteral(" between ") + f1 +
           QStringLiteral(" and ") + f2 + QStringLiteral(") or (") + bandTest + QStringLiteral(" and (") + low + x +
           high + y + QStringLiteral(")))");
}

// The condition's ItemInfo must already name an item of the table meant by `kind`, because
// FromList and JoinPredicates take their path from it. `alias` must be the one they give that
// table: "qt" at the end of a longer path, "mt" when it is the main table itself.
QString QueryBuilderCore::FrequencySubquery(const QString& kind, const QString& alias,
                                            const clsQueryCondition& condition, bool timestamping, bool accepted)
{
    const QString where = timestamping ? QStringLiteral("where /* TS_WHERE_BEG */ ") : QStringLiteral("where ");
    const QString endMarker = timestamping ? QStringLiteral(" /* TS_WHERE_END */ ") : QString();
    // JoinPredicates leaves a trailing "and" after its last predicate, so whatever follows can be
    // appended directly.
    QString s = u'(' + SelectPrefix(condition) + PrimaryFieldList() + FromList(condition) + where +
                JoinPredicates(condition);
    if (accepted)
        s += alias + QStringLiteral(".Accepted = True and ");
    const QString test = FrequencyRangeTest(kind, alias, condition, accepted);
    // NOT covers the frequency test only; the joins and the Accepted filter still have to hold.
    s += condition.Negate ? QStringLiteral(" NOT (") + test + u')' : test;
    return s + endMarker + SubqueryClose(condition) + u')';
}

// Overwrites the caller's ItemInfo and so redirects the joins built next. Having no dictionary
// ends in the same error as an unknown item.
void QueryBuilderCore::SetFrequencyItem(clsQueryCondition& condition, const QString& entity, const QString& table,
                                        const QString& field)
{
    condition.ItemInfo = m_dd ? m_dd->GetItemInfo(entity, table, field, true) : nullptr;
    if (!condition.ItemInfo)
        throw VbError(VbError::InvalidCall,
                      QStringLiteral("The dictionary has no frequency item %1.%2.").arg(table, field));
}

// Returns an empty string for a logical record it does not handle. Certification calls back into
// this method for some of its parts, and `condition` is left with the item of the last part built.
QString QueryBuilderCore::FrequencySelectSql(const QString& logicalRecord, clsQueryCondition& condition,
                                             bool timestamping, const QString& alias)
{
    if (logicalRecord == QLatin1String("Transmitter")) {
        SetFrequencyItem(condition, QStringLiteral("Frequency"), QStringLiteral("TxFreq"), QStringLiteral("FixedFreq"));
        return FrequencySubquery(QStringLiteral("Transmitter"), QStringLiteral("qt"), condition, timestamping, false);
    }
    if (logicalRecord == QLatin1String("Receiver")) {
        SetFrequencyItem(condition, QStringLiteral("RxFrequency"), QStringLiteral("RxFreq"),
                         QStringLiteral("FixedFreq"));
        return FrequencySubquery(QStringLiteral("Receiver"), QStringLiteral("qt"), condition, timestamping, false);
    }
    if (logicalRecord == QLatin1String("Antenna")) {
        SetFrequencyItem(condition, QStringLiteral("Linear"), QStringLiteral("Antenna"),
                         QStringLiteral("AntLowerFreqLimit"));
        // With no alias given, the antenna table is taken to be the main table. The Certification
        // branch passes "qt" because the antenna is then reached through joins.
        return FrequencySubquery(QStringLiteral("Antenna"), alias.isEmpty() ? QStringLiteral("mt") : alias, condition,
                                 timestamping, false);
    }
    if (logicalRecord != QLatin1String("Certification"))
        return QString();
    const clsFrequencySelectData& f = condition.FrequencySelectData;
    QStringList parts;
    if (f.ExamineTransmitters)
        parts << FrequencySelectSql(QStringLiteral("Transmitter"), condition, timestamping, QString());
    if (f.ExamineReceivers)
        parts << FrequencySelectSql(QStringLiteral("Receiver"), condition, timestamping, QString());
    if (f.ExamineAntennas)
        parts << FrequencySelectSql(QStringLiteral("Antenna"), condition, timestamping, QStringLiteral("qt"));
    for (const bool accepted : {false, true}) {
        if (accepted ? !f.ExamineAcceptedModes : !f.ExamineSelectedModes)
            continue;
        // Both passes use the same item, since it only settles the table to join; `accepted`
        // selects the columns tested.
        SetFrequencyItem(condition, QStringLiteral("RequestedMode"), QStringLiteral("RequestedModes"),
                         QStringLiteral("LowFreq"));
        parts << FrequencySubquery(QStringLiteral("RequestedModes"), QStringLiteral("qt"), condition, timestamping,
                                   accepted);
    }
    if (f.ExamineLegacyFreqs) {
        SetFrequencyItem(condition, QStringLiteral("LegacyFreq"), QStringLiteral("LegacyFreq"),
                         QStringLiteral("LowTuned"));
        parts << FrequencySubquery(QStringLiteral("LegacyFreq"), QStringLiteral("qt"), condition, timestamping, false);
    }
    // Without this check, an empty list would come out as a bare pair of parentheses in the SQL.
    if (parts.isEmpty())
        throw VbError(VbError::InvalidCall, QStringLiteral("The frequency range looks at no frequencies."));
    for (QString& p : parts)
        p = u'(' + p + u')';
    return u'(' + parts.join(OrKeyword()) + u')';
}
