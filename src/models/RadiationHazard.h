#pragma once
// The radiation-hazard model: power density at the antenna and the main-beam distances out to
// which it exceeds the 29 CFR 1910.97 and ANSI C95.1 criteria, and the worst transmitting mode of
// a certification by that measure.
#include "models/modModels.h"
#include "platform/core/Variant.h"

#include <memory>

namespace db { class Connection; }
using ConnectionPtr = std::shared_ptr<db::Connection>;

namespace RadiationHazard {

// The ANSI C95.1 criterion in mW/cm² at a frequency in MHz.
double AnsiCriterion(double mhz);

// Power in watts, frequency in hertz, main-beam gain as a ratio. Result elements: 1 the
// assessment, 2 the 29 CFR 1910.97 distance in metres, 3 the ANSI C95.1 distance in metres.
// Raises VbError for a frequency or gain of 0 or a negative power or gain.
modModels::VariantArray CalcRadiationHazard(double power, double frequency, double gain);

// Power, frequency and gain of the certification's worst mode (elements 1 to 3; each an empty
// text when no mode qualifies), with the messages about incomplete modes shown. certify reads
// the accepted values of the accepted modes.
modModels::VariantArray WorstCaseRadHazInputs(const ConnectionPtr& data, const QString& sqlKey, bool certify,
                                              bool readOnly);

}  // namespace RadiationHazard
