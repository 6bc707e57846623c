#pragma once
// Internals of the program-wide helpers, open to their tests.
#include <QString>

#include <optional>

namespace modKavloUtilities::detail {

// The command line the preferences loader looks at (nothing: the program's own).
void SetCommandLine(std::optional<QString> line);

}  // namespace modKavloUtilities::detail
