#pragma once
// How clsDD_Dsp::SetFieldValue writes a value, for a writer that fills a row without a field.
#include "platform/core/Variant.h"

class clsDD_Dsp;

namespace ddvalues {

// Whether the value counts as blank: Empty, Null, an empty text, or one of the units controls'
// blank and undefined numbers.
bool IsBlankToStore(const clsDD_Dsp& dd, const Variant& value);
// What SetFieldValue writes for `value` into a field of type `adoType` (DataTypeEnum): a blank
// becomes Null where `nullable`, else the type's blank; any other value stays.
Variant ValueToStore(const clsDD_Dsp& dd, const Variant& value, int adoType, bool nullable);

}  // namespace ddvalues
