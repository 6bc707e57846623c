/*
 * Tries out with real system calls whether a folder can be written to, using a test folder and a
 * file in it. The four checks share no state but the disk, so they have to be called in the order
 * create folder, create file, delete file, delete folder.
 */
#include "upgrade/clssecuritycheck.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString TestFolder(const QString& tFolder) { return QDir::cleanPath(tFolder + QStringLiteral("/stestfolder")); }
QString TestFile(const QString& tFolder) { return TestFolder(tFolder) + QStringLiteral("/test.txt"); }
// A failure must not come out as 0, which means success, so an unset errno becomes EIO.
int LastErrorNumber() { return errno != 0 ? errno : EIO; }
}  // namespace

int clssecuritycheck::Check_create_folder(const QString& tFolder)
{
    const QByteArray path = QFile::encodeName(TestFolder(tFolder));
    errno = 0;
    if (::mkdir(path.constData(), 0777) == 0)
        return 0;
    if (errno == EEXIST) {
        // Only a folder of its own counts; a file or a link of that name does not.
        const QFileInfo info(TestFolder(tFolder));
        return info.isDir() && !info.isSymLink() ? 0 : EEXIST;
    }
    return LastErrorNumber();
}

int clssecuritycheck::Check_create_file(const QString& tFolder)
{
    const QByteArray path = QFile::encodeName(TestFile(tFolder));
    errno = 0;
    // An existing file is replaced; a link there is not followed.
    if (::unlink(path.constData()) != 0 && errno != ENOENT)
        return LastErrorNumber();
    errno = 0;
    // The "x" makes the open fail if something has taken the name since the unlink.
    FILE* f = std::fopen(path.constData(), "wx");
    if (!f)
        return LastErrorNumber();
    std::fclose(f);
    return 0;
}

int clssecuritycheck::Check_delete_file(const QString& tFolder)
{
    const QByteArray path = QFile::encodeName(TestFile(tFolder));
    errno = 0;
    if (::unlink(path.constData()) == 0 || errno == ENOENT)
        return 0;
    return LastErrorNumber();
}

int clssecuritycheck::Check_delete_folder(const QString& tFolder)
{
    const QByteArray path = QFile::encodeName(TestFolder(tFolder));
    errno = 0;
    // rmdir takes an empty folder only, so the file must be gone first.
    if (::rmdir(path.constData()) == 0 || errno == ENOENT)
        return 0;
    return LastErrorNumber();
}
