#pragma once
// One entry of a query's condition list: a field test, a connective (AND, OR), a group bracket, a
// geographic selection or a frequency-range selection, with its value slots. Whole conditions
// travel as the QueryCondition text (Serialize / Unserialize).
#include <QList>
#include <QString>
#include <memory>

#include "curves/OffsetLevelCurve.h"
#include "platform/core/Variant.h"
#include "platform/db/Recordset.h"
#include "query/clsFrequencySelectData.h"
#include "query/clsGeoselectData.h"

class clsQueryCondition;
using QueryConditionPtr = std::shared_ptr<clsQueryCondition>;

class clsQueryCondition
{
public:
    enum Type : qint32 {
        ctNew = 0, ctField = 1, ctAnd = 2, ctOr = 3, ctGeoSelect = 4, ctFrequency = 5, ctGroupStart = 6,
        ctGroupEnd = 7
    };

    clsQueryCondition() = default;
    clsQueryCondition(const clsQueryCondition&) = delete;
    clsQueryCondition& operator=(const clsQueryCondition&) = delete;

    qint32 ConditionType = ctNew;
    QString Entity;
    QString DisplayEntity;
    QString TableName;
    QString FieldName;
    QString PreferedPathTableName;
    QString Operator;
    qint32 ProgrammerUnits = 0;
    bool Negate = false;
    bool IgnoreCase = false;
    bool IgnorableCase = false;
    QString Accepted = QStringLiteral("Both");
    QString AddedByCertifier = QStringLiteral("Both");
    bool UserChanged = false;
    RecordsetPtr ItemInfo;
    clsGeoselectData GeoselectData;
    qint32 GeoselectIndex = 0;
    clsFrequencySelectData FrequencySelectData;
    clsSpectralCurve Curve;

    // The most values one condition may hold: an In list becomes one test per value in one
    // statement, which the database must take whole.
    static constexpr int kMaxValues = 1000;
    // Why a condition of that many values is refused.
    static QString TooManyValuesMessage(qint64 count);

    // The thirteen operator codes, in the order of the operator list.
    static const QStringList& OperatorCodes();
    // Their texts in the operator list, in the same order ("$$ (Contains)"); and the text of one
    // code, blanks run together, as a message names it (the code itself when it is none).
    static const QStringList& OperatorTexts();
    static QString OperatorText(const QString& code);

    // Value slots, 1-based. Reading past the end gives Empty ("" for the texts, 0 for Units);
    // writing past the end first lengthens the list with empty elements.
    Variant Values(int i) const;
    void SetValues(int i, const Variant& v);
    Variant Values2(int i) const;
    void SetValues2(int i, const Variant& v);
    QString Texts(int i) const;
    void SetTexts(int i, const QString& v);
    QString Texts2(int i) const;
    void SetTexts2(int i, const QString& v);
    qint32 Units(int i) const;
    void SetUnits(int i, qint32 v);
    int ValuesCount() const { return int(m_values.size()); }
    int Values2Count() const { return int(m_values2.size()); }
    int TextsCount() const { return int(m_texts.size()); }
    int Texts2Count() const { return int(m_texts2.size()); }
    int UnitsCount() const { return int(m_units.size()); }
    void SetValuesCount(int n);
    void SetValues2Count(int n);
    void SetTextsCount(int n);
    void SetTexts2Count(int n);
    void SetUnitsCount(int n);

    // The QueryCondition text: every field followed by "|".
    QString Serialize() const;
    // Reads one QueryCondition text from the front of s and removes it; appends the value slots to
    // those already held. False, with s and the condition unchanged, when the text ends before its
    // last field, or when it holds more than kMaxValues values (why then says so).
    bool Unserialize(QString& s, QString* why = nullptr);
    // The same on a view of the text, which moves past what was read: a long text of many
    // conditions is read without copying what follows each one.
    bool Unserialize(QStringView& s, QString* why = nullptr);
    // A new condition read from this one's text; ItemInfo is cloned onto the same row.
    QueryConditionPtr Copy() const;

private:
    QList<Variant> m_values;
    QList<Variant> m_values2;
    QStringList m_texts;
    QStringList m_texts2;
    QList<qint32> m_units;
};
