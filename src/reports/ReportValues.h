#pragma once
// Field values as the pages print them.
#include "platform/core/Variant.h"

namespace reportvalue {

// The value's text; Null and Empty give an empty text.
inline QString Text(const Variant& v)
{
    return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
}

} // namespace reportvalue
