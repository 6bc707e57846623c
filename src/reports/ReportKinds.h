#pragma once
// Page kinds of the report form are short texts compared without regard to case, as a whole
// word or by containment.
#include <QString>
#include <initializer_list>

namespace reportkind {

inline bool Is(const QString& kind, const char* word)
{
    return kind.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

inline bool IsAny(const QString& kind, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (Is(kind, w))
            return true;
    return false;
}

inline bool Has(const QString& kind, const char* word)
{
    return kind.contains(QLatin1String(word), Qt::CaseInsensitive);
}

inline bool HasAny(const QString& kind, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (Has(kind, w))
            return true;
    return false;
}

} // namespace reportkind
