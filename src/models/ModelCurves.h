#pragma once
// Curves among a model's outputs: an output value may hold a spectral curve (or none).
#include "curves/OffsetLevelCurve.h"

#include <QVariant>
#include <memory>

using ModelCurvePtr = std::shared_ptr<clsSpectralCurve>;
Q_DECLARE_METATYPE(ModelCurvePtr)

namespace ModelCurves {

inline QVariant FromCurve(const ModelCurvePtr& curve) { return QVariant::fromValue(curve); }
// The curve an output value holds; null for none or any other value.
inline ModelCurvePtr ToCurve(const QVariant& v) { return v.canConvert<ModelCurvePtr>() ? v.value<ModelCurvePtr>() : nullptr; }

}  // namespace ModelCurves
