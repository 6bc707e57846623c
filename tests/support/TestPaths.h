#pragma once
#include <QString>

namespace testsupport {

// The source tree and the build tree the tests were built from.
QString SourceDir();
QString BinaryDir();

}  // namespace testsupport
