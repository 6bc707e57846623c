#pragma once
// Internals of the helpers, open to their tests.
#include <QDateTime>
#include <QTimeZone>

#include <optional>

namespace Utilities::detail {

// Minutes to add to GMT to get the zone's local time at the given moment.
int BiasMinutes(const QTimeZone& zone, const QDateTime& utcNow);
// Fixes the run's bias (nothing: work it out again at the next request).
void SetTimeZoneBiasMinutes(std::optional<int> minutes);

}  // namespace Utilities::detail
