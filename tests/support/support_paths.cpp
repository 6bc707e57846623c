/*
 * Returns the two tree paths, fixed by macros when compiled.
 */
#include "TestPaths.h"

#include <QDir>

namespace testsupport {

QString SourceDir() { return QStringLiteral(KAVLO_SOURCE_DIR); }
QString BinaryDir() { return QStringLiteral(KAVLO_BINARY_DIR); }

}  // namespace testsupport
