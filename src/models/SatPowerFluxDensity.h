#pragma once
// The satellite power-flux-density model: the flux density on the ground by elevation angle and
// the lowest limit that the standard curves chosen by frequency ranges and criteria set, moved
// from their 4 kHz reference to the reference bandwidth.
#include "models/ModelCurves.h"
#include "models/modModels.h"

#include <QList>

namespace db { class Connection; }
using ConnectionPtr = std::shared_ptr<db::Connection>;
class clsDD_Dsp;

namespace SatPowerFluxDensity {

// One row of a grid input: its cells by column.
using GridRows = QList<QList<Variant>>;

// Inputs 1 to 5 as numbers and texts, 6 the frequency ranges (lower, upper), 7 the criteria
// texts. Result elements 1 (flux density) and 2 (limit, null when no standard curve applies).
// A range cell that is not a number raises VbError 13.
modModels::VariantArray CalcSatPowerFluxDensity(clsDD_Dsp* dd, const ConnectionPtr& data,
                                                const modModels::VariantArray& inputs);
// The limit so far merged with the limit of one standard curve: the lower envelope.
clsSpectralCurve MergeStdCurveLimit(clsDD_Dsp* dd, const ConnectionPtr& data, const QString& stdCurveId,
                                    const clsSpectralCurve& limit);

}  // namespace SatPowerFluxDensity
