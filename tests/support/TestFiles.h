#pragma once
// Small file helpers shared by tests that check what the program did to files.
#include <QFile>

namespace testsupport {

// The owner's permission bits of path (links followed). The "user" bits that QFile adds depend on
// who runs the test (root may write anything), so tests compare these.
inline QFileDevice::Permissions OwnerBits(const QString& path)
{
    return QFile::permissions(path) & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                       QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                       QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
}

}  // namespace testsupport
