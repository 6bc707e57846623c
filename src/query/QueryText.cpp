/*
 * Turns condition values into field texts and reads "|"-ended fields back. ValueField passes
 * ValueText's result through Escape, so no bare bar is left inside it. Reader's typed methods all
 * build on Take, which moves m_pos past each bar, so fields must be taken in the order they were
 * written.
 */
#include "query/QueryText.h"

#include <cmath>
#include <limits>

namespace QueryText {

namespace {
const QString kBar = QStringLiteral("|");
const QString kBarMark = QStringLiteral("_+_");
}  // namespace

QString Escape(const QString& field)
{
    QString s = field;
    s.replace(kBar, kBarMark);
    return s;
}

QString Unescape(const QString& field)
{
    QString s = field;
    s.replace(kBarMark, kBar);
    return s;
}

QString ValueText(const Variant& value)
{
    if (IsEmpty(value) || IsNull(value))
        return {};
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return NumberToText(value.toDouble());
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return DateToText(CDate(value));
    case QMetaType::Bool:
        return Bool(value.toBool());
    default:
        return CStr(value);
    }
}

QString ValueField(const Variant& value)
{
    return Escape(ValueText(value));
}

bool Reader::Take(QString& field)
{
    const qsizetype bar = m_text.indexOf(u'|', m_pos);
    // On failure neither field nor m_pos has changed.
    if (bar < 0)
        return false;
    // From "a|b|" the first call gives "a" and leaves m_pos at 2, the start of "b".
    field = m_text.mid(m_pos, bar - m_pos).toString();
    m_pos = bar + 1;
    return true;
}

bool Reader::TakeText(QString& field)
{
    if (!Take(field))
        return false;
    field = Unescape(field);
    return true;
}

bool Reader::TakeBool(bool& value)
{
    QString f;
    if (!Take(f))
        return false;
    value = f.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    return true;
}

bool Reader::TakeNumber(qint32& value)
{
    QString f;
    if (!Take(f))
        return false;
    const double d = Val(f);
    // Casting a double outside the integer's range is undefined, so such values become 0; "-3.7"
    // gives -3.
    value = std::isfinite(d) && std::fabs(d) < double(std::numeric_limits<qint32>::max()) ? qint32(std::trunc(d)) : 0;
    return true;
}

}  // namespace QueryText
