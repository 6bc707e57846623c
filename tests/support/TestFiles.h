#pragma once
// Small file helpers shared by tests that check what the program did to files.
#include <QFile>

#include <utility>

#include "TestPaths.h"

namespace testsupport {

// The owner's permission bits of path (links followed). The "user" bits that QFile adds depend on
// who runs the test (root may write anything), so tests compare these.
inline QFileDevice::Permissions OwnerBits(const QString& path)
{
    return QFile::permissions(path) & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                       QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                       QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
}

// Copies the built dictionary and demo database into folder as DD_Dsp.mdb and KAVLO.mdb, writable
// by their owner. False when a copy failed.
inline bool CopyDemoDatabases(const QString& folder)
{
    const QString built = BinaryDir() + QStringLiteral("/data/");
    for (const auto& [from, to] : {std::pair{"DD_Dsp.mdb", "DD_Dsp.mdb"}, {"KAVLO.demo.mdb", "KAVLO.mdb"}}) {
        const QString target = folder + u'/' + QLatin1String(to);
        if (!QFile::copy(built + QLatin1String(from), target))
            return false;
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return true;
}

}  // namespace testsupport
