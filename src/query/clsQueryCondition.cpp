/*
 * Holds one query condition, gives 1-based access to its value slots and converts the whole to and
 * from text with "|" after each field. The five slot lists are sized independently, and the
 * helpers At, Put and Resize carry the slot rules for all of them. Serialize and Unserialize must
 * take the fields in the same order, because the text holds no names. Copy goes through that text
 * and then restores what the text cannot carry.
 */
#include "query/clsQueryCondition.h"

#include "query/QueryText.h"
#include "platform/db/Recordset.h"

namespace {

// Slot i sits at list index i - 1: in a list of three, slot 3 reads index 2, while slots 0 and 4
// give none.
template <typename T>
T At(const QList<T>& list, int i, const T& none)
{
    return i >= 1 && i <= list.size() ? list.at(i - 1) : none;
}

template <typename T>
void Put(QList<T>& list, int i, const T& value, const T& none)
{
    // A slot number below 1 is dropped without a sign, which keeps the index below from going
    // negative.
    if (i < 1)
        return;
    // Writing slot 3 of a one-element list appends two fillers, then replaces the second of them.
    while (list.size() < i)
        list.append(none);
    list[i - 1] = value;
}

template <typename T>
void Resize(QList<T>& list, int n, const T& none)
{
    // A negative count empties the list; a smaller one keeps the leading slots.
    n = std::max(n, 0);
    while (list.size() > n)
        list.removeLast();
    while (list.size() < n)
        list.append(none);
}

}  // namespace

// OperatorText pairs this list with OperatorTexts by index, so an operator must be added, removed
// or moved in both.
const QStringList& clsQueryCondition::OperatorCodes()
{
    static const QStringList codes = {
        QStringLiteral("=="), QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("<"),
        QStringLiteral(">"),  QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("Missing (blank)"),
        QStringLiteral("Not Exists"), QStringLiteral("In"), QStringLiteral(".."), QStringLiteral("$"),
        QStringLiteral("$$")};
    return codes;
}

const QStringList& clsQueryCondition::OperatorTexts()
{
    // The one-character operators stand two blanks before the parenthesis, to line up in the list.
    static const QStringList texts = {
        QStringLiteral("== (Exactly Equals)"), QStringLiteral("=  (Equals)"),
        QStringLiteral("<> (Not Equals)"), QStringLiteral("<  (Less Than)"),
        QStringLiteral(">  (Greater Than)"), QStringLiteral("<= (Less Than Or Equal To)"),
        QStringLiteral(">= (Greater Than Or Equal To)"), QStringLiteral("Missing (blank)"),
        QStringLiteral("Not Exists"), QStringLiteral("In (In Set)"),
        QStringLiteral(".. (Between)"), QStringLiteral("$  (Contained In)"),
        QStringLiteral("$$ (Contains)")};
    return texts;
}

QString clsQueryCondition::OperatorText(const QString& code)
{
    const qsizetype at = OperatorCodes().indexOf(code);
    // simplified() turns the padded "=  (Equals)" into "= (Equals)".
    return at < 0 ? code : OperatorTexts().at(at).simplified();
}

QString clsQueryCondition::TooManyValuesMessage(qint64 count)
{
    // arg() fills the lowest-numbered marker left, so the limit must come before the count.
    return QStringLiteral("A condition can hold at most %1 values; this one holds %2. Split the values over "
                          "several conditions joined by OR.")
        .arg(kMaxValues)
        .arg(count);
}

Variant clsQueryCondition::Values(int i) const { return At(m_values, i, Variant()); }
void clsQueryCondition::SetValues(int i, const Variant& v) { Put(m_values, i, v, Variant()); }
Variant clsQueryCondition::Values2(int i) const { return At(m_values2, i, Variant()); }
void clsQueryCondition::SetValues2(int i, const Variant& v) { Put(m_values2, i, v, Variant()); }
QString clsQueryCondition::Texts(int i) const { return At<QString>(m_texts, i, QString()); }
void clsQueryCondition::SetTexts(int i, const QString& v) { Put<QString>(m_texts, i, v, QString()); }
QString clsQueryCondition::Texts2(int i) const { return At<QString>(m_texts2, i, QString()); }
void clsQueryCondition::SetTexts2(int i, const QString& v) { Put<QString>(m_texts2, i, v, QString()); }
qint32 clsQueryCondition::Units(int i) const { return At(m_units, i, qint32(0)); }
void clsQueryCondition::SetUnits(int i, qint32 v) { Put(m_units, i, v, qint32(0)); }
void clsQueryCondition::SetValuesCount(int n) { Resize(m_values, n, Variant()); }
void clsQueryCondition::SetValues2Count(int n) { Resize(m_values2, n, Variant()); }
void clsQueryCondition::SetTextsCount(int n) { Resize<QString>(m_texts, n, QString()); }
void clsQueryCondition::SetTexts2Count(int n) { Resize<QString>(m_texts2, n, QString()); }
void clsQueryCondition::SetUnitsCount(int n) { Resize(m_units, n, qint32(0)); }

QString clsQueryCondition::Serialize() const
{
    using namespace QueryText;
    QString s;
    const auto add = [&s](const QString& field) {
        s += field;
        s += u'|';
    };
    add(QString::number(ConditionType));
    add(Escape(Entity));
    add(Escape(DisplayEntity));
    add(Escape(TableName));
    add(Escape(FieldName));
    add(Escape(PreferedPathTableName));
    add(Escape(Operator));
    add(QString::number(ProgrammerUnits));
    add(Bool(Negate));
    add(Bool(IgnoreCase));
    add(Bool(IgnorableCase));
    add(Escape(Accepted));
    add(Escape(AddedByCertifier));
    add(Bool(UserChanged));
    s += GeoselectData.Serialize();
    add(QString::number(GeoselectIndex));
    s += FrequencySelectData.Serialize();
    s += Curve.Serialize();
    // The main value list sets how many slots are written: entries that another list holds beyond
    // n are left out, and shorter lists give their empty element.
    const int n = int(m_values.size());
    add(QString::number(n));
    for (int i = 1; i <= n; ++i) {
        add(ValueField(Values(i)));
        add(ValueField(Values2(i)));
        add(Escape(Texts(i)));
        add(Escape(Texts2(i)));
        add(QString::number(Units(i)));
    }
    return s;
}

bool clsQueryCondition::Unserialize(QString& s, QString* why)
{
    QStringView rest(s);
    if (!Unserialize(rest, why))
        return false;
    // With 120 characters in s and 20 unread, the first 100 go. rest points into s, so it must not
    // be used after this.
    s.remove(0, s.size() - rest.size());
    return true;
}

bool clsQueryCondition::Unserialize(QStringView& s, QString* why)
{
    // Everything is read into a scratch condition first, so a text cut short changes nothing.
    clsQueryCondition c;
    QueryText::Reader r(s);
    bool ok = r.TakeNumber(c.ConditionType) && r.TakeText(c.Entity) && r.TakeText(c.DisplayEntity) &&
              r.TakeText(c.TableName) && r.TakeText(c.FieldName) && r.TakeText(c.PreferedPathTableName) &&
              r.TakeText(c.Operator) && r.TakeNumber(c.ProgrammerUnits) && r.TakeBool(c.Negate) &&
              r.TakeBool(c.IgnoreCase) && r.TakeBool(c.IgnorableCase) && r.TakeText(c.Accepted) &&
              r.TakeText(c.AddedByCertifier) && r.TakeBool(c.UserChanged);
    if (!ok)
        return false;
    // The nested parts move a view forward themselves, so rest passes from one to the next and a
    // new Reader starts wherever plain fields resume.
    QStringView rest = r.Rest();
    if (!c.GeoselectData.Unserialize(rest))
        return false;
    QueryText::Reader r2(rest);
    if (!r2.TakeNumber(c.GeoselectIndex))
        return false;
    rest = r2.Rest();
    if (!c.FrequencySelectData.Unserialize(rest))
        return false;
    // The curve reports bad text by throwing a VbError, turned here into the False that the other
    // parts return.
    try {
        c.Curve.Unserialize(rest);
    } catch (const VbError&) {
        return false;
    }
    QueryText::Reader r3(rest);
    qint32 n = 0;
    if (!r3.TakeNumber(n))
        return false;
    // Tested before the loop, so an excessive count builds no lists: 1000 passes, 1001 is refused.
    // The other failures leave why untouched.
    if (n > kMaxValues) {
        if (why)
            *why = TooManyValuesMessage(n);
        return false;
    }
    QList<Variant> values, values2;
    QStringList texts, texts2;
    QList<qint32> units;
    for (qint32 i = 1; i <= n; ++i) {
        QString v, v2, t, t2;
        qint32 u = 0;
        if (!r3.TakeText(v) || !r3.TakeText(v2) || !r3.TakeText(t) || !r3.TakeText(t2) || !r3.TakeNumber(u))
            return false;
        values << Variant(v);
        values2 << Variant(v2);
        texts << t;
        texts2 << t2;
        units << u;
    }
    // Nothing below returns False, so the condition changes as a whole. The fields go over singly
    // because assignment is deleted; ItemInfo is not in the text and keeps its value.
    ConditionType = c.ConditionType;
    Entity = c.Entity;
    DisplayEntity = c.DisplayEntity;
    TableName = c.TableName;
    FieldName = c.FieldName;
    PreferedPathTableName = c.PreferedPathTableName;
    Operator = c.Operator;
    ProgrammerUnits = c.ProgrammerUnits;
    Negate = c.Negate;
    IgnoreCase = c.IgnoreCase;
    IgnorableCase = c.IgnorableCase;
    Accepted = c.Accepted;
    AddedByCertifier = c.AddedByCertifier;
    UserChanged = c.UserChanged;
    GeoselectData = c.GeoselectData;
    GeoselectIndex = c.GeoselectIndex;
    FrequencySelectData = c.FrequencySelectData;
    Curve = c.Curve;
    // A condition with two slots that reads three more ends with five; start from a new one to
    // replace them.
    m_values += values;
    m_values2 += values2;
    m_texts += texts;
    m_texts2 += texts2;
    m_units += units;
    s = r3.Rest();
    return true;
}

QueryConditionPtr clsQueryCondition::Copy() const
{
    auto copy = std::make_shared<clsQueryCondition>();
    QString text = Serialize();
    copy->Unserialize(text);
    // The text keeps values as text; the copy keeps their own kinds.
    copy->m_values = m_values;
    copy->m_values2 = m_values2;
    // A recordset in state 0 is closed and is not cloned; the copy's ItemInfo then stays null.
    if (ItemInfo && ItemInfo->State() != 0) {
        copy->ItemInfo = ItemInfo->Clone();
        // The filter goes on first, because the row number below was read with that filter in
        // force.
        copy->ItemInfo->SetFilter(ItemInfo->Filter());
        const long pos = ItemInfo->AbsolutePosition();
        if (pos > 0)
            copy->ItemInfo->SetAbsolutePosition(pos);
    }
    return copy;
}
