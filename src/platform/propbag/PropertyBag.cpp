/*
 * Keeps named values in a vector, in the order of their first writing, and finds them by a linear
 * search that ignores case. Writing compares the value with its default and either stores it or
 * removes the entry; reading falls back on the default the reader passes. A control must therefore
 * give the same default for a name on both sides, or a value left out on writing comes back as a
 * different one.
 */
#include "platform/propbag/PropertyBag.h"

#include <algorithm>

namespace {

bool IsNumberLike(const Variant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool: case QMetaType::Short: case QMetaType::UShort: case QMetaType::Int:
    case QMetaType::UInt: case QMetaType::Long: case QMetaType::ULong: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float: case QMetaType::Char:
    case QMetaType::SChar: case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

double NumberOf(const Variant& v)
{
    // True counts as -1, so it equals an integer -1 but not an integer 1.
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;
    return v.toDouble();
}

bool IsPicture(const Variant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QPixmap || id == QMetaType::QImage || id == QMetaType::QIcon
        || id == QMetaType::QBitmap;
}

bool IsAbsent(const Variant& v) { return IsEmpty(v) || IsNull(v); }

} // namespace

auto PropertyBag::Find(const QString& name) -> std::vector<std::pair<QString, Variant>>::iterator
{
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const auto& e) { return e.first.compare(name, Qt::CaseInsensitive) == 0; });
}

auto PropertyBag::Find(const QString& name) const -> std::vector<std::pair<QString, Variant>>::const_iterator
{
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const auto& e) { return e.first.compare(name, Qt::CaseInsensitive) == 0; });
}

Variant PropertyBag::ReadProperty(const QString& name, const Variant& defaultValue) const
{
    // Names without an entry are logged too, which shows the full order in which a control reads.
    readLog_.append(name);
    auto it = Find(name);
    return it == entries_.end() ? defaultValue : it->second;
}

bool PropertyBag::EqualsDefault(const Variant& value, const Variant& defaultValue)
{
    // This test comes first, so a font is stored even when the default is the same font.
    if (value.metaType().id() == QMetaType::QFont)
        return false;
    // Pictures are not compared by content. An absent value with a picture as its default is
    // stored as well, so that reading it gives the absence and not the default.
    if (IsPicture(value) || IsPicture(defaultValue))
        return false;
    // Empty and Null count as the same absence here, but neither equals a real value such as 0 or
    // an empty text.
    if (IsAbsent(value) || IsAbsent(defaultValue))
        return IsAbsent(value) && IsAbsent(defaultValue);
    if (IsNumberLike(value) && IsNumberLike(defaultValue))
        return NumberOf(value) == NumberOf(defaultValue);
    if (value.metaType().id() == QMetaType::QString && defaultValue.metaType().id() == QMetaType::QString)
        return value.toString() == defaultValue.toString();
    return value == defaultValue;
}

void PropertyBag::WriteProperty(const QString& name, const Variant& value, const Variant& defaultValue)
{
    if (EqualsDefault(value, defaultValue))
        Remove(name);
    else
        Set(name, value);
}

void PropertyBag::Set(const QString& name, const Variant& value)
{
    auto it = Find(name);
    if (it == entries_.end())
        entries_.emplace_back(name, value);
    else
        it->second = value;
}

bool PropertyBag::Contains(const QString& name) const { return Find(name) != entries_.end(); }

void PropertyBag::Remove(const QString& name)
{
    auto it = Find(name);
    if (it != entries_.end())
        entries_.erase(it);
}

void PropertyBag::Clear()
{
    // The log of names read goes with the entries, so a cleared bag starts as a new one does.
    entries_.clear();
    readLog_.clear();
}

QStringList PropertyBag::Names() const
{
    QStringList names;
    for (const auto& e : entries_)
        names << e.first;
    return names;
}

bool PropertyBag::operator==(const PropertyBag& other) const
{
    if (entries_.size() != other.entries_.size())
        return false;
    // Stricter than the lookup: the order of the entries and the case of their names count here,
    // so the same values written in another order make the bags unequal.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].first != other.entries_[i].first || entries_[i].second != other.entries_[i].second)
            return false;
    return true;
}
