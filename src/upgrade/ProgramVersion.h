#pragma once
// The version a program file carries as its marked text (see platform/core/ProgramVersionMark.h),
// read from the file without running it.
#include <QString>

namespace ProgramVersion {
// "5.1.0.0"; "" when the file cannot be read, carries no mark or is larger than the reader reads.
QString GetProgramVersion(const QString& filePath);
// The caption's form of a version: " (v1.2 rev 4)" for "1.2.0.4".
QString CaptionSuffix(const QString& version);
}  // namespace ProgramVersion
