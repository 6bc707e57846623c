#pragma once
// The engineering calculators of the record editor's calculated items: deviation ratio, peak
// deviation and maximum modulating frequency (angle and digital), noise figure and noise
// temperature, and a radar's pulse duty cycle, width and repetition rate, each computed from
// other fields of the same record.
#include <QString>
#include <functional>

#include "dictionary/DictionarySeams.h"
#include "platform/core/Variant.h"

namespace TreeCalculators {

struct Result
{
    Variant value;        // Empty when there is none
    int classIndex = 0;   // highest classification level (1..4) of the inputs; 0 when not determined
    QString errMsg;       // why the value cannot be used; "" when it can
    QString info;         // the formula of the item
};

// The classification level (1..4) of an input field; unset when classifications do not count.
using InputLevel = std::function<int(const QString& field)>;

// The value of the calculated item `fieldName` (compared without regard to case) from `record`.
// An item that has no calculator gives an Empty value and no texts.
Result Calculate(const QString& fieldName, const RecordsetPtr& record, const InputLevel& inputLevel = {});

}  // namespace TreeCalculators
