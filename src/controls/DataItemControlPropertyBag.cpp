#include "controls/DataItemControlPropertyBag.h"

namespace
{
bool IsNumber(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}
}

QVariant DataItemMemoryPropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const
{
    const auto it = Entries.constFind(name);
    return it == Entries.constEnd() ? defaultValue : it.value();
}

void DataItemMemoryPropertyBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue)
{
    // A font is written on every save, whatever its default.
    if (value.metaType().id() != QMetaType::QFont && SameValue(value, defaultValue)) {
        Entries.remove(name);
        return;
    }
    Entries.insert(name, value);
}

bool DataItemMemoryPropertyBag::SameValue(const QVariant& a, const QVariant& b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    if (IsNumber(a) && IsNumber(b))
        return a.toDouble() == b.toDouble();
    if (a.metaType() == b.metaType())
        return a == b;
    return a.toString() == b.toString() && a.metaType().id() == QMetaType::QString;
}
